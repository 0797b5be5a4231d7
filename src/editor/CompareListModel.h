#pragma once
// The file compare list without its window: one entry per file pair the merge could not settle, each with the
// pair's engine and, once opened, its merge editor; the pages of the list (page 0 the list itself); the state
// text of an entry; and the enabling of the list's eleven actions.
#include "editor/MergeEdits.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDiff;
class TfrmMerge;

struct TDiffClassInfo {
    QString FileName1; // the user's copy (left)
    QString FileName2; // the output file (right)
    TDiff* Diff = nullptr;
    std::unique_ptr<TfrmMerge> Merge;
    int Page = 0; // the entry's page; 0: none yet
    std::unique_ptr<TMergeEdits> Editor;
    TDiffClassInfo();
    ~TDiffClassInfo();
    TDiffClassInfo(TDiffClassInfo&&) noexcept;
    TDiffClassInfo& operator=(TDiffClassInfo&&) noexcept;
};

// "files are different", or "files are identical" when the Diff holds no add, delete or modify record.
QString CompareStateText(const TDiffClassInfo& entry);

// The actions in the order of the enabling record.
enum TCompareAction {
    caCopyAllToLeft, caCopyAllToRight, caCopyToLeft, caCopyToRight, caCopySingleLineToLeft, caCopySingleLineToRight,
    caNextDifference, caPrevDifference, caRefresh, caSave, caSaveAll, caActionCount
};
const char* CompareActionCaption(TCompareAction action);

// What the enabling rules look at.
struct TCompareListState {
    bool ListPage = true;          // the list page is active (else a comparison page)
    int EntryCount = 0;
    bool EntrySelected = false;
    // The active page's merge editor (comparison page only).
    bool HasEditor = false;
    bool HasDifferences = false;
    bool EditorFocused = false;
    bool CaretBeyondRecords = false;
    bool CaretRecordEqual = true;
    bool SourceChanged = false;
    bool Modified = false;
    bool AnyPageModified = false; // some opened entry has a modified editor
};
using TCompareEnabling = std::array<bool, caActionCount>;
// The enabled state of every action; previous gives the states that the rules leave as they were.
TCompareEnabling CompareActionsEnabled(const TCompareListState& state, const TCompareEnabling& previous);

class TCompareListModel {
public:
    TCompareListModel();
    ~TCompareListModel();

    std::vector<TDiffClassInfo> Entries;
    int PageCount = 1; // the list page and one per opened entry

    void AddComparison(const QString& fileName1, const QString& fileName2, TDiff* diff,
                       std::unique_ptr<TfrmMerge> merge);
    void ClearComparisons();
    // Opens the entry's merge editor on a new page (nothing when it has one): makePage gives the editor its
    // buffers (the window's page), then the files are loaded, the callback bound to the entry's engine and the
    // texts aligned. Returns the editor (null for no entry).
    TMergeEdits* OpenComparisonTab(int index, const std::function<void(int page, TMergeEdits&)>& makePage = {});
    // The entry of a page (-1 for the list page or none).
    int EntryOfPage(int page) const;
    bool AnyModified() const;
};
