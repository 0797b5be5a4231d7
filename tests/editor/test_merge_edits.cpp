// The merge editor's model and the file compare list's model: alignment, refresh, copies, navigation, character
// runs, saving and the enabling of the actions.
#include <gtest/gtest.h>

#include "editor/CompareListModel.h"
#include "editor/MergeEdits.h"
#include "editor/UnMerge.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Drives the merge editor's page model and the list that owns its pages through real files and
// real comparisons. The fixture writes two sides to a temporary folder, compares their lines, adds
// the comparison to the list and opens it. Tests then edit text, move carets or set flags, and
// read back lines, difference kinds and saved bytes. Dialogs go to a scripted object, so a failed
// save can be checked without a window. The first and last tests need no fixture, as they call
// free functions.
QStringList L(const char* text)
{
    // Empty parts are kept: "a||c|d" is four lines with a blank second one, and "|" is two blank
    // lines. An empty string would give one blank line, so a side without lines has to be passed
    // as {}.
    return QString::fromLatin1(text).split(u'|');
}

class MergeEditsTest : public ::testing::Test {
protected:
    TScriptedDialogs Dialogs;
    // Scope holds the address of Dialogs, so it must be declared after it; members are destroyed
    // in reverse, which ends the scope while Dialogs still exists.
    TDialogsScope Scope{&Dialogs};
    QTemporaryDir Dir;
    TCompareListModel List;

    // Ends every line with CR LF, the last one too, so an empty list gives an empty file. The open
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value. The
    // file is closed on return, before anyone reads it by the path.
    QString Write(const QString& name, const QStringList& lines)
    {
        const QString path = Dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines)
            f.write(l.toLatin1() + "\r\n");
        return path;
    }
    // An entry compared as the merge leaves it, opened.
    TMergeEdits& Open(const QStringList& left, const QStringList& right)
    {
        auto engine = std::make_unique<TfrmMerge>();
        engine->CompareStrings(left, right);
        // The record list comes from the engine, so its address is taken before the engine is
        // moved into the list below, which leaves the local pointer empty.
        TDiff* diff = &engine->NewDiff();
        // The count before adding is the index the new entry gets. It also numbers the files, so a
        // second Open in one test writes l1.c and r1.c and leaves the first pair alone.
        const int n = int(List.Entries.size());
        List.AddComparison(Write(QStringLiteral("l%1.c").arg(n), left), Write(QStringLiteral("r%1.c").arg(n), right),
                           diff, std::move(engine));
        return *List.OpenComparisonTab(n);
    }
    // Gives one character for each record. The kind's number is the index into the string, so the
    // order must match the enumeration: equal, added on the right, only on the left, modified.
    static QString Kinds(const TMergeEdits& m)
    {
        QString s;
        for (int i = 0; i < m.Diff->Count(); ++i)
            s += QLatin1Char("=+-~"[m.LineKind(i)]);
        return s;
    }
};

TEST(MergeRuns, ChangedCharactersAreRunsOutsideTheText)
{
    struct TCase {
        const char* Left;
        const char* Right;
        std::vector<TCharRun> LeftRuns;
        std::vector<TCharRun> RightRuns;
    };
    // A run is start, length and kind, counted from 0. In "#include <x.h>" the x is at 10, after
    // nine characters and the bracket. A deletion has a run only on the left and an addition only
    // on the right.
    const TCase cases[] = {
        {"abc", "abd", {{2, 1, dkModify}}, {{2, 1, dkModify}}},
        {"#include <x.h>", "#include <y.h>", {{10, 1, dkModify}}, {{10, 1, dkModify}}},
        {"a < b", "a < bc", {}, {{5, 1, dkAdd}}},
        {"abcd", "ad", {{1, 2, dkDelete}}, {}},
        {"same", "same", {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Left);
        const TLineRuns runs = MarkLineDifferences(QLatin1String(c.Left), QLatin1String(c.Right));
        EXPECT_EQ(runs.Left, c.LeftRuns);
        EXPECT_EQ(runs.Right, c.RightRuns);
    }
    EXPECT_EQ(MergeKindColor(dkAdd), 0xFFAAAAu);
    EXPECT_EQ(MergeKindColor(dkDelete), 0xAAAAFFu);
    EXPECT_EQ(MergeKindColor(dkModify), 0xAAFFAAu);
    EXPECT_EQ(MergeKindColor(dkEqual), 0u);
    // A run has its own colour: for a modified line the middle byte is 00 instead of FF, so the
    // changed characters differ from the line around them.
    EXPECT_EQ(MergeRunColor(dkModify), 0xAA00AAu);
}

TEST_F(MergeEditsTest, APairOfModifiedLinesOpensAsItIsAndPaintsItsLines)
{
    TMergeEdits& m = Open(L("a|b|c"), L("a|B2|c"));
    EXPECT_EQ(Kinds(m), QStringLiteral("=~="));
    EXPECT_EQ(m.Left().Lines(), L("a|b|c"));
    EXPECT_FALSE(m.SourceChanged);
    EXPECT_FALSE(m.IsModified());
    EXPECT_EQ(m.LineColor(1), 0xAAFFAAu);
    EXPECT_EQ(m.LineColor(0), 0u);
    // "b" against "B2" is one changed character followed by one added; touching runs of different
    // kinds stay separate.
    EXPECT_EQ(m.LineRuns(1, TMergeSide::Right), (std::vector<TCharRun>{{0, 1, dkModify}, {1, 1, dkAdd}}));
    EXPECT_TRUE(m.LineRuns(0, TMergeSide::Right).empty());
    EXPECT_EQ(CompareStateText(List.Entries[0]), QStringLiteral("files are different"));
}

TEST_F(MergeEditsTest, APairWithAddedLinesIsAlignedWithFillersOnOpening)
{
    TMergeEdits& m = Open(L("a|c|d"), L("a|b|c"));
    EXPECT_EQ(m.Left().LineCount(), m.Right().LineCount());
    EXPECT_EQ(m.Left().LineCount(), m.Diff->Count());
    // b exists only on the right and d only on the left, so each side gets one filler and both
    // reach four lines, one for each record.
    EXPECT_EQ(m.Left().Lines(), L("a||c|d"));
    EXPECT_EQ(m.Right().Lines(), L("a|b|c|"));
    // The flag marks a filler. The text alone can't tell, as a real line may be blank as well.
    EXPECT_TRUE(m.Left().LineFlag(1));
    EXPECT_TRUE(m.Right().LineFlag(3));
    EXPECT_FALSE(m.Left().LineFlag(0));
    // Fillers put in on opening are not edits, so an untouched pair has nothing to save.
    EXPECT_FALSE(m.IsModified());
    EXPECT_FALSE(m.SourceChanged);
}

TEST_F(MergeEditsTest, ANewLineNeedsARefreshAndTypingInsideALineDoesNot)
{
    TMergeEdits& m = Open(L("a|b|c"), L("a|x|c"));
    m.Left().ReplaceLine(1, QStringLiteral("bb"));
    m.TextChanged();
    EXPECT_FALSE(m.SourceChanged);
    m.Left().InsertLine(2, QStringLiteral("new"));
    // The left side now has four lines against three records, so line numbers no longer match the
    // records until a refresh.
    m.TextChanged();
    EXPECT_TRUE(m.SourceChanged);
    m.RefreshCompare();
    EXPECT_FALSE(m.SourceChanged);
    EXPECT_EQ(m.Left().LineCount(), m.Diff->Count());
    EXPECT_EQ(m.Right().LineCount(), m.Diff->Count());
    EXPECT_FALSE(m.IsModified()); // Save Merged is off until the next change
    EXPECT_TRUE(m.Left().Lines().contains(QStringLiteral("new")));
}

TEST_F(MergeEditsTest, ARefreshAgainstAnEmptySideKeepsEveryLine)
{
    TMergeEdits& m = Open(L("a|b"), L("a|b"));
    m.Right().SetLines({});
    // SetLines is not followed by TextChanged here, so the flag is raised by hand.
    m.SourceChanged = true;
    m.RefreshCompare();
    EXPECT_EQ(m.Left().Lines(), L("a|b"));
    // Both right lines are fillers, one for each line found only on the left.
    EXPECT_EQ(m.Right().Lines(), L("|"));
    EXPECT_EQ(Kinds(m), QStringLiteral("--"));
    EXPECT_TRUE(m.Right().LineFlag(0));
}

TEST_F(MergeEditsTest, CopiesTakeTheCaretsRunOrOneLine)
{
    TMergeEdits& m = Open(L("a|b|c|d|e"), L("a|x|y|w|e"));
    ASSERT_EQ(Kinds(m), QStringLiteral("=~~~="));
    // One line into the left: only its record turns equal.
    m.Right().SetCaret(2, 1);
    // The first argument is the side that receives, and the caret is the one set on the other
    // side. True limits the copy to the caret's line, so y replaces c while the neighbours stay
    // modified.
    m.CopyDifference(TMergeSide::Left, true);
    EXPECT_EQ(m.Left().Lines(), L("a|b|y|d|e"));
    EXPECT_EQ(Kinds(m), QStringLiteral("=~=~="));
    EXPECT_EQ(m.Left().CaretColumn(), 0);
    EXPECT_TRUE(m.Left().Modified());
    // The copy updates the record itself and keeps the line count, so no refresh is needed.
    EXPECT_FALSE(m.SourceChanged);
    // The run at the caret into the right.
    m.Left().SetCaret(1, 0);
    m.CopyDifference(TMergeSide::Right, false);
    EXPECT_EQ(m.Right().Lines(), L("a|b|y|w|e"));
    EXPECT_EQ(Kinds(m), QStringLiteral("===~="));
    // An equal caret line copies nothing.
    m.Left().SetCaret(0, 0);
    m.CopyDifference(TMergeSide::Right, false);
    EXPECT_EQ(m.Right().Lines(), L("a|b|y|w|e"));
    // 0 makes the left side receive, so d becomes w.
    m.CopyAllDifferences(0);
    EXPECT_EQ(m.Left().Lines(), L("a|b|y|w|e"));
    EXPECT_EQ(Kinds(m), QStringLiteral("====="));
}

TEST_F(MergeEditsTest, CopyingAnAddBlockReplacesTheFillersAndADeleteBlockBringsThem)
{
    TMergeEdits& m = Open(L("a|z"), L("a|b|c|z"));
    ASSERT_EQ(m.Left().Lines(), L("a|||z"));
    m.Right().SetCaret(1, 0);
    m.CopyDifference(TMergeSide::Left, false);
    EXPECT_EQ(m.Left().Lines(), L("a|b|c|z"));
    // The copied lines are real text now and must lose the filler flag, or a save could take them
    // for padding.
    EXPECT_FALSE(m.Left().LineFlag(1));
    TMergeEdits& d = Open(L("a|b|z"), L("a|z"));
    ASSERT_EQ(d.Right().Lines(), L("a||z"));
    // The caret stands on the filler opposite b, so the run is found from the side without text.
    d.Right().SetCaret(1, 0);
    d.CopyDifference(TMergeSide::Left, false); // the deletion is taken over: the left line becomes a filler
    EXPECT_EQ(d.Left().Lines(), L("a||z"));
    EXPECT_TRUE(d.Left().LineFlag(1));
}

TEST_F(MergeEditsTest, NavigationSkipsRunsAndStopsAtTheEnds)
{
    TMergeEdits& m = Open(L("a|b|c|d|e|g"), L("a|b|X|Y|e|f|g"));
    ASSERT_EQ(Kinds(m), QStringLiteral("==~~=+="));
    m.FirstDifference(TMergeSide::Left);
    EXPECT_EQ(m.Left().CaretLine(), 2);
    EXPECT_EQ(m.Right().CaretLine(), 2);
    m.NextDifference(TMergeSide::Left);
    EXPECT_EQ(m.Left().CaretLine(), 5);
    m.NextDifference(TMergeSide::Left);
    EXPECT_EQ(m.Left().CaretLine(), 6);
    m.NextDifference(TMergeSide::Left); // the last line: nothing
    EXPECT_EQ(m.Left().CaretLine(), 6);
    m.PrevDifference(TMergeSide::Left);
    EXPECT_EQ(m.Right().CaretLine(), 5);
    m.PrevDifference(TMergeSide::Right);
    EXPECT_EQ(m.Left().CaretLine(), 2); // back to the first of the modified run
    m.Left().SetCaret(0, 0);
    m.PrevDifference(TMergeSide::Left);
    EXPECT_EQ(m.Left().CaretLine(), 0);

    TMergeEdits& one = Open(L("a"), L("b"));
    one.Left().SetCaret(0, 0);
    one.FirstDifference(TMergeSide::Left); // a single record: nothing
    EXPECT_EQ(one.Left().CaretLine(), 0);
}

TEST_F(MergeEditsTest, SaveWritesModifiedSidesWithoutUntouchedFillersAndReportsAMissingFile)
{
    TMergeEdits& m = Open(L("a|z"), L("a|b|z"));
    ASSERT_EQ(m.Left().Lines(), L("a||z"));
    m.Right().ReplaceLine(0, QStringLiteral("A"));
    EXPECT_TRUE(m.SaveFiles());
    EXPECT_EQ(ReadAll(m.RightFileName), QByteArray("A\r\nb\r\nz\r\n"));
    // The file keeps its two lines although the editor shows three.
    EXPECT_EQ(ReadAll(m.LeftFileName), QByteArray("a\r\nz\r\n")); // not modified: not written
    EXPECT_FALSE(m.IsModified());
    // A filler typed into is a real line; one left empty is dropped.
    m.Left().ReplaceLine(1, QStringLiteral("typed"));
    // This blank line is inserted at the end as an edit and carries no filler flag, so it is
    // written as the final CR LF.
    m.Left().InsertLine(3, QString());
    EXPECT_TRUE(m.SaveFiles());
    EXPECT_EQ(ReadAll(m.LeftFileName), QByteArray("a\r\ntyped\r\nz\r\n\r\n"));
    // A file gone: said, and the edits stay.
    QFile::remove(m.LeftFileName);
    m.Left().ReplaceLine(0, QStringLiteral("x"));
    EXPECT_FALSE(m.SaveFiles());
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_TRUE(Dialogs.Last().Content.contains(m.LeftFileName));
    EXPECT_TRUE(m.Left().Modified());
}

TEST_F(MergeEditsTest, AMissingFileOpensAsAnEmptySideWithItsError)
{
    TMergeEdits m;
    m.LoadFiles(Dir.filePath(QStringLiteral("none.c")), Write(QStringLiteral("r.c"), L("x")));
    EXPECT_EQ(m.Left().LineCount(), 0);
    // The failure of one side does not stop the other from loading.
    EXPECT_EQ(m.Right().Lines(), L("x"));
    EXPECT_TRUE(m.LoadError.contains(QStringLiteral("none.c")));
}

TEST_F(MergeEditsTest, TheListKeepsEntriesPagesAndStates)
{
    // Built by hand instead of through Open, so that this entry stays without a page until later.
    auto engine = std::make_unique<TfrmMerge>();
    engine->CompareStrings(L("a|b"), L("a|b"));
    TDiff* diff = &engine->NewDiff();
    List.AddComparison(Write(QStringLiteral("x.c"), L("a|b")), Write(QStringLiteral("y.c"), L("a|b")), diff,
                       std::move(engine));
    EXPECT_EQ(CompareStateText(List.Entries[0]), QStringLiteral("files are identical"));
    Open(L("a"), L("b"));
    // 0 means that no page is open, since page 0 belongs to no entry; opened entries are numbered
    // from 1.
    EXPECT_EQ(List.Entries[0].Page, 0);
    EXPECT_EQ(List.Entries[1].Page, 1);
    int made = -1;
    List.OpenComparisonTab(0, [&](int page, TMergeEdits&) { made = page; });
    EXPECT_EQ(made, 2);
    EXPECT_EQ(List.EntryOfPage(2), 0);
    EXPECT_EQ(List.EntryOfPage(0), -1);
    // The callback runs only when a page is created; a second run would have set 102.
    List.OpenComparisonTab(0, [&](int page, TMergeEdits&) { made = page + 100; });
    EXPECT_EQ(made, 2); // opened once
    List.ClearComparisons();
    EXPECT_TRUE(List.Entries.empty());
    // The page that remains is page 0.
    EXPECT_EQ(List.PageCount, 1);
}

TEST(CompareActions, EnablingFollowsThePageFocusCaretAndFlags)
{
    // The second argument is the previous enabling, which supplies the value of an action the
    // state does not decide.
    TCompareEnabling none{};
    TCompareListState list;
    list.EntryCount = 2;
    TCompareEnabling e = CompareActionsEnabled(list, none);
    EXPECT_TRUE(e[caNextDifference] && e[caPrevDifference] && e[caCopyAllToLeft] && e[caCopyAllToRight]);
    EXPECT_FALSE(e[caCopyToLeft] || e[caRefresh] || e[caSave] || e[caSaveAll]);
    EXPECT_TRUE(e[caCopySingleLineToLeft] && e[caCopySingleLineToRight]);
    list.EntrySelected = true;
    EXPECT_TRUE(CompareActionsEnabled(list, none)[caCopyToRight]);

    TCompareListState page;
    page.ListPage = false;
    page.HasEditor = true;
    page.HasDifferences = true;
    e = CompareActionsEnabled(page, none);
    EXPECT_TRUE(e[caNextDifference]);
    EXPECT_FALSE(e[caCopyToLeft]); // no editor focused
    EXPECT_FALSE(e[caCopyAllToLeft]); // left as it was
    page.EditorFocused = true;
    page.CaretRecordEqual = false;
    e = CompareActionsEnabled(page, none);
    EXPECT_TRUE(e[caCopyToLeft] && e[caCopyAllToRight]);
    page.CaretBeyondRecords = true;
    page.CaretRecordEqual = true;
    // e has the copy enabled. The equal record would turn it off if the caret were still within
    // the records.
    EXPECT_TRUE(CompareActionsEnabled(page, e)[caCopyToLeft]); // beyond the records: kept
    page.SourceChanged = true;
    page.Modified = true;
    page.AnyPageModified = true;
    e = CompareActionsEnabled(page, none);
    EXPECT_TRUE(e[caRefresh] && e[caSave] && e[caSaveAll]);
    EXPECT_STREQ(CompareActionCaption(caNextDifference), "Next Difference");
}

} // namespace
