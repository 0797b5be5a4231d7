/*
 * Holds the compare list's entries and works out what the window shows for them. An entry starts
 * without a page; opening it creates its merge editor, assigns the next page number and binds the
 * editor to the entry's comparison and engine. The editor borrows both through raw pointers, so
 * the entry must outlive any use of its editor. The enabling rules are a pure function of a state
 * snapshot and the previous result.
 */
#include "editor/CompareListModel.h"

#include "editor/UnMerge.h"

// Defined here because the unique_ptr to TfrmMerge needs the complete type, which the header only
// declares.
TDiffClassInfo::TDiffClassInfo() = default;
TDiffClassInfo::~TDiffClassInfo() = default;
TDiffClassInfo::TDiffClassInfo(TDiffClassInfo&&) noexcept = default;
TDiffClassInfo& TDiffClassInfo::operator=(TDiffClassInfo&&) noexcept = default;

QString CompareStateText(const TDiffClassInfo& entry)
{
    // An entry without a Diff reads as identical.
    const bool different =
        entry.Diff && (entry.Diff->AddCount() != 0 || entry.Diff->DeleteCount() != 0 || entry.Diff->ModifyCount() != 0);
    return different ? QStringLiteral("files are different") : QStringLiteral("files are identical");
}

const char* CompareActionCaption(TCompareAction action)
{
    // Indexed by the action, so the order must follow TCompareAction.
    static const char* const captions[caActionCount] = {
        "Copy All To Left", "Copy All To Right", "Copy To Left", "Copy To Right", "Copy Single Line To Left",
        "Copy Single Line To Right", "Next Difference", "Previous Difference", "Refresh", "Save Merged", "Save All"};
    return captions[action];
}

TCompareEnabling CompareActionsEnabled(const TCompareListState& s, const TCompareEnabling& previous)
{
    // Starting from previous matters on a comparison page: Copy All keeps its state while the
    // editor is unfocused, and Copy To Left and Right keep theirs while the caret is beyond the
    // records.
    TCompareEnabling e = previous;
    e[caCopySingleLineToLeft] = e[caCopySingleLineToRight] = true;
    e[caRefresh] = !s.ListPage && s.HasEditor && s.SourceChanged;
    e[caSave] = !s.ListPage && s.HasEditor && s.Modified;
    e[caSaveAll] = s.AnyPageModified;
    if (s.ListPage) {
        const bool entries = s.EntryCount > 0;
        e[caPrevDifference] = e[caNextDifference] = e[caCopyAllToLeft] = e[caCopyAllToRight] = entries;
        e[caCopyToLeft] = e[caCopyToRight] = s.EntrySelected;
        return e;
    }
    if (!s.HasEditor)
        return e;
    e[caPrevDifference] = e[caNextDifference] = s.HasDifferences;
    if (s.EditorFocused) {
        e[caCopyAllToLeft] = e[caCopyAllToRight] = s.HasDifferences;
        if (!s.CaretBeyondRecords)
            e[caCopyToLeft] = e[caCopyToRight] = !s.CaretRecordEqual;
    } else {
        e[caCopyToLeft] = e[caCopyToRight] = false;
    }
    return e;
}

TCompareListModel::TCompareListModel() = default;
TCompareListModel::~TCompareListModel() = default;

void TCompareListModel::AddComparison(const QString& fileName1, const QString& fileName2, TDiff* diff,
                                      std::unique_ptr<TfrmMerge> merge)
{
    TDiffClassInfo entry;
    entry.FileName1 = fileName1;
    entry.FileName2 = fileName2;
    entry.Diff = diff;
    entry.Merge = std::move(merge);
    Entries.push_back(std::move(entry));
}

void TCompareListModel::ClearComparisons()
{
    // Editors first: they point into their engines' comparisons.
    for (TDiffClassInfo& e : Entries)
        e.Editor.reset();
    Entries.clear();
    PageCount = 1;
}

TMergeEdits* TCompareListModel::OpenComparisonTab(int index, const std::function<void(int, TMergeEdits&)>& makePage)
{
    if (index < 0 || index >= int(Entries.size()))
        return nullptr;
    TDiffClassInfo& entry = Entries[size_t(index)];
    if (entry.Page > 0 && entry.Editor)
        return entry.Editor.get();
    entry.Editor = std::make_unique<TMergeEdits>();
    // PageCount starts at 1 for the list page, so the first entry opened gets page 1 and the count
    // becomes 2.
    entry.Page = PageCount++;
    TMergeEdits& m = *entry.Editor;
    if (makePage)
        makePage(entry.Page, m);
    m.Diff = entry.Diff;
    // The raw pointer stays good when Entries grows, since moving an entry moves only the
    // unique_ptr, not the engine behind it.
    if (TfrmMerge* engine = entry.Merge.get())
        m.CompareCallback = [engine](const QStringList& a, const QStringList& b) { engine->CompareStrings(a, b); };
    m.OpenFiles(entry.FileName1, entry.FileName2);
    return &m;
}

int TCompareListModel::EntryOfPage(int page) const
{
    // Unopened entries also hold page 0, so without this test the list page would match the first
    // of them.
    if (page <= 0)
        return -1;
    for (size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i].Page == page)
            return int(i);
    return -1;
}

bool TCompareListModel::AnyModified() const
{
    for (const TDiffClassInfo& e : Entries)
        if (e.Editor && e.Editor->IsModified())
            return true;
    return false;
}

