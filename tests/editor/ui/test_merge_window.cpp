// The file compare list and the merge editor offscreen: opening an entry, the keys, the warning, the tool bar and
// pop-up, and the time to open and refresh a large pair.
#include <gtest/gtest.h>

#include "editor/UnMerge.h"
#include "editor/ui/CodeEditor.h"
#include "editor/ui/CompareListForm.h"
#include "editor/ui/MergeEditsForm.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <cstdio>

namespace {

// Compares pairs of texts, opens them as merge pages in the compare list and checks carets,
// markers, captions, saved bytes and timing. Add runs the comparison, writes both texts to the
// temporary folder and hands the result to List; OpenComparison then makes a page, which
// ActiveMergeEdits returns. Typing a new line sets SourceChanged in the page's model, and copies
// are refused from then until a refresh clears it. Warnings and questions go to the scripted
// dialogs, whose answers are queued beforehand.
class MergeWindowTest : public ::testing::Test {
protected:
    TTempProgramFolder Folder;
    TScriptedDialogs Dialogs;
    TDialogsScope Scope{&Dialogs};
    QTemporaryDir Dir;
    // Declared last so that it is destroyed first, while the dialog scope and the temporary folder
    // still exist.
    TfrmCompareList List;

    QString Write(const QString& name, const QStringList& lines)
    {
        const QString path = Dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        return path;
    }
    void Add(const QString& name, const QStringList& left, const QStringList& right)
    {
        auto engine = std::make_unique<TfrmMerge>();
        engine->CompareStrings(left, right);
        // The pointer is taken before the call, since the unique_ptr may already be moved from
        // when another argument is evaluated. The left text becomes the mod_ file, the right one
        // keeps the plain name.
        TDiff* diff = &engine->NewDiff();
        List.AddComparison(Write(QStringLiteral("mod_") + name, left), Write(name, right), diff, std::move(engine));
    }
};

TEST_F(MergeWindowTest, OpeningAnEntryShowsItsPageAtTheFirstDifference)
{
    List.resize(900, 500);
    List.show();
    Add(QStringLiteral("P_driver.c"), {"a", "b", "c", "d"}, {"a", "b", "x", "d"});
    ASSERT_EQ(List.FileTree->topLevelItemCount(), 1);
    EXPECT_EQ(List.FileTree->topLevelItem(0)->text(0), QStringLiteral("mod_P_driver.c"));
    EXPECT_EQ(List.FileTree->topLevelItem(0)->text(1), QStringLiteral("files are different"));
    EXPECT_EQ(List.Path2Edit->text(), Dir.path());
    List.OpenComparison(0);
    // Page 0 is the list itself, so one opened entry makes two pages, and clearing the comparisons
    // leaves one.
    ASSERT_EQ(List.AdvOfficePager1->count(), 2);
    EXPECT_EQ(List.AdvOfficePager1->currentIndex(), 1);
    EXPECT_EQ(List.AdvOfficePager1->tabText(1), QStringLiteral("mod_P_driver.c"));
    TfrmMergeEdits* m = List.ActiveMergeEdits();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Merge Source"));
    EXPECT_EQ(m->LeftSynEdit->CaretLine(), 2);
    EXPECT_EQ(m->RightSynEdit->CaretLine(), 2);
    EXPECT_NE(m->LeftSynEdit->markersAtLine(2) & (1u << TfrmMergeEdits::ModifyMarker), 0u);
    EXPECT_EQ(m->LeftFileEdit->text(), Dir.filePath(QStringLiteral("mod_P_driver.c")));
    List.ClearComparisons();
    EXPECT_EQ(List.AdvOfficePager1->count(), 1);
    EXPECT_EQ(List.ComparisonCount(), 0);
}

TEST_F(MergeWindowTest, AltDownMovesBothCaretsAndF5RealignsAfterANewLine)
{
    List.resize(900, 500);
    List.show();
    Add(QStringLiteral("P_main.c"), {"a", "b", "c", "d", "e", "f"}, {"a", "X", "c", "d", "Y", "f"});
    List.activateWindow();
    // Keyboard focus and window shortcuts need an active window, so the test waits for it before
    // sending keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&List));
    List.OpenComparison(0);
    TfrmMergeEdits* m = List.ActiveMergeEdits();
    ASSERT_TRUE(m);
    m->LeftSynEdit->setFocus();
    EXPECT_EQ(m->LeftSynEdit->CaretLine(), 1);
    QTest::keyClick(m->LeftSynEdit, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(m->LeftSynEdit->CaretLine(), 4);
    EXPECT_EQ(m->RightSynEdit->CaretLine(), 4);
    QTest::keyClick(m->LeftSynEdit, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(m->RightSynEdit->CaretLine(), 1);

    // A new line in one editor: copies are refused with the warning until F5.
    m->RightSynEdit->setFocus();
    // Return at the start of c gives the right side seven lines against six, so the rows below no
    // longer face their partners.
    m->RightSynEdit->setCursorPosition(2, 0);
    QTest::keyClick(m->RightSynEdit, Qt::Key_Return);
    EXPECT_TRUE(m->Model().SourceChanged);
    EXPECT_TRUE(List.Actions[caRefresh]->isEnabled());
    QTest::keyClick(m->RightSynEdit, Qt::Key_Left, Qt::AltModifier);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Content.isEmpty() ? Dialogs.Last().Instruction : Dialogs.Last().Content,
              QStringLiteral("Source changed, can not merge. Refresh compare before continuing "));
    EXPECT_EQ(Dialogs.Last().Buttons, tbOk);
    // The panel's copy is refused the same way.
    m->RightSynEdit->setCursorPosition(1, 0);
    // The enabled states are brought up to date for the new caret position; trigger does nothing
    // on a disabled action, so the state is asserted first.
    List.UpdateActions();
    ASSERT_TRUE(List.Actions[caCopyToLeft]->isEnabled());
    List.Actions[caCopyToLeft]->trigger();
    EXPECT_EQ(Dialogs.Shown.size(), 2u);
    QTest::keyClick(m->RightSynEdit, Qt::Key_F5);
    EXPECT_FALSE(m->Model().SourceChanged);
    EXPECT_EQ(m->LeftSynEdit->LineCount(), m->RightSynEdit->LineCount());
    EXPECT_FALSE(m->Model().IsModified());
    EXPECT_FALSE(List.Actions[caSave]->isEnabled());
    // Alt+Left copies the difference at the caret into the left editor.
    m->RightSynEdit->setCursorPosition(1, 0);
    QTest::keyClick(m->RightSynEdit, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(m->LeftSynEdit->Line(1), QStringLiteral("X"));
    EXPECT_TRUE(m->Model().IsModified());
}

TEST_F(MergeWindowTest, ToolBarHintsAndPopupOrder)
{
    QStringList hints;
    // The hints are read from the widgets the tool bar made for its actions, so this checks what
    // the user sees on hovering, in order.
    for (QAction* a : List.ToolBar->actions())
        hints << List.ToolBar->widgetForAction(a)->toolTip();
    EXPECT_EQ(hints, (QStringList{"Copy All To Right", "Previous Difference", "Copy to Right", "Copy to Left",
                                  "Copy All to Left", "Next Difference", "Save user merged code",
                                  "Refresh Differences", "Save All"}));
    QStringList popup;
    for (QAction* a : List.TreePopup->actions())
        popup << a->text();
    EXPECT_EQ(popup, (QStringList{"Copy Single Line To Left", "Copy Single Line To Right", "Copy All To Left",
                                  "Copy All To Right", "Copy To Left", "Copy To Right", "Next Difference",
                                  "Previous Difference", "Save Merged"}));
    EXPECT_EQ(List.AdvOfficePager1->tabText(0), QStringLiteral("File Compare List"));
}

TEST_F(MergeWindowTest, UnsavedMergeEditsAreAskedForBeforeTheListGoes)
{
    Add(QStringLiteral("P_main.c"), {"a", "b"}, {"a", "c"});
    List.OpenComparison(0);
    EXPECT_TRUE(List.ConfirmDiscardMerges()); // nothing unsaved
    List.ActiveMergeEdits()->LeftSynEdit->ReplaceLine(0, QStringLiteral("edited"));
    Dialogs.Answer(mrCancel);
    EXPECT_FALSE(List.ConfirmDiscardMerges());
    // Cancel returned false and left the edit unsaved, so this second question still has something
    // to save. Yes writes the left editor to its mod_ file.
    Dialogs.Answer(mrYes);
    EXPECT_TRUE(List.ConfirmDiscardMerges());
    EXPECT_EQ(ReadAll(Dir.filePath(QStringLiteral("mod_P_main.c"))), QByteArray("edited\r\nb\r\n"));
}

TEST_F(MergeWindowTest, ALargePairOpensAndRefreshesQuickly)
{
    QStringList left, right;
    for (int i = 0; i < 20000; ++i) {
        left << QStringLiteral("  value_%1 = compute(%1, table[%1]);").arg(i);
        right << (i % 50 == 7 ? QStringLiteral("  value_%1 = other(%1);").arg(i) : left.back());
    }
    for (int i = 0; i < 20000; i += 500)
        right.insert(i, QStringLiteral("  // added %1").arg(i)); // added lines: the pair is aligned on opening
    List.resize(1000, 700);
    List.show();
    // The best of five runs: the machine may be busy with other work.
    qint64 open = 1 << 30, refresh = 1 << 30;
    for (int run = 0; run < 5; ++run) {
        List.ClearComparisons();
        // Comparing and writing happen in Add, before the timer starts, so the open time covers
        // OpenComparison and the events it leaves.
        Add(QStringLiteral("big.c"), left, right);
        QElapsedTimer timer;
        timer.start();
        List.OpenComparison(0);
        // Pending events are handled within the timed span, so painting and layout put off by the
        // call count as well.
        QApplication::processEvents();
        open = qMin(open, timer.elapsed());
        TfrmMergeEdits* m = List.ActiveMergeEdits();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->LeftSynEdit->LineCount(), m->RightSynEdit->LineCount());
        // The inserted line sets SourceChanged, so the refresh has a real change to compare and
        // align.
        m->LeftSynEdit->InsertLine(10, QStringLiteral("typed"));
        ASSERT_TRUE(m->Model().SourceChanged);
        timer.restart();
        m->RefreshCompare();
        QApplication::processEvents();
        refresh = qMin(refresh, timer.elapsed());
        EXPECT_EQ(m->LeftSynEdit->LineCount(), m->RightSynEdit->LineCount());
    }
    std::printf("20000-line pair: open %lld ms, refresh %lld ms\n", static_cast<long long>(open),
                static_cast<long long>(refresh));
    // 200 ms is the aim on a quiet machine (LUMIDESK_STRICT_TIMING=1 checks it); the test run of a busy machine
    // only catches a change that makes opening or refreshing grow out of proportion.
    const qint64 limit = qEnvironmentVariableIsSet("LUMIDESK_STRICT_TIMING") ? 200 : 2000;
    // The limit depends on whether the variable is set, not on its value, so setting it to 0 also
    // selects 200 ms.
    EXPECT_LT(open, limit);
    EXPECT_LT(refresh, limit);
}

} // namespace
