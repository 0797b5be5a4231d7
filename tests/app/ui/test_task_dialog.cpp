/*
 * Checks the task dialog, the file filter conversion and the progress window on live Qt widgets.
 * Most dialog tests fill a TTaskDialogSpec, from a TdmDialogs preset or its defaults, build a
 * TTaskDialogWindow on it and read the outcome through the window's accessors. One test goes
 * through TQtDialogs instead and gets a TTaskDialogAnswer back. SetProgressWindow and
 * ReportProgress share one registration, so the progress test registers its window first and
 * clears it at the end.
 */
#include "platform/DmDialogs.h"
#include "app/Progress.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/TaskDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Keeps the order of Buttons() and the "&" of a shortcut, so the comparisons check both.
QStringList Captions(const TTaskDialogWindow& w)
{
    QStringList out;
    for (QPushButton* b : w.Buttons())
        out << b->text();
    return out;
}

TEST(TaskDialogWindow, ShowsTheButtonsOfTheSetFirstOneDefault)
{
    TTaskDialogWindow confirm(TdmDialogs::ConfirmDialog());
    EXPECT_EQ(Captions(confirm), (QStringList{"&Yes", "&No", "Cancel"}));
    EXPECT_TRUE(confirm.Buttons().first()->isDefault());
    EXPECT_EQ(confirm.windowTitle(), "Confirmation");

    TTaskDialogSpec none;
    none.Buttons = 0;
    TTaskDialogWindow noButtons(none);
    EXPECT_EQ(Captions(noButtons), QStringList{"OK"}) << "a dialog always has a way out";
}

TEST(TaskDialogWindow, ExpanderTogglesTheTextAndItsCaption)
{
    TTaskDialogSpec spec = TdmDialogs::ErrorDialog();
    spec.Instruction = QStringLiteral("Cannot save");
    spec.ExpandedText = QStringLiteral("details");
    TTaskDialogWindow w(spec);
    // isVisible() is false for any child of a hidden window, so without this the label's first
    // check would prove nothing and the later ones would fail.
    w.show();
    ASSERT_NE(w.Expander(), nullptr);
    EXPECT_EQ(w.Expander()->text(), "Show more info");
    // A visible control, not plain text.
    EXPECT_FALSE(w.Expander()->isFlat());
    EXPECT_FALSE(w.Expander()->icon().isNull());
    EXPECT_FALSE(w.ExpandedLabel()->isVisible());
    QTest::mouseClick(w.Expander(), Qt::LeftButton);
    EXPECT_EQ(w.Expander()->text(), "Hide more info");
    EXPECT_TRUE(w.ExpandedLabel()->isVisible());
    EXPECT_EQ(w.ExpandedLabel()->text(), "details");
    QTest::mouseClick(w.Expander(), Qt::LeftButton);
    EXPECT_EQ(w.Expander()->text(), "Show more info");
    EXPECT_FALSE(w.ExpandedLabel()->isVisible());

    // An empty text gives no expander at all, so users of Expander() must allow for null.
    spec.ExpandedText.clear();
    TTaskDialogWindow plain(spec);
    EXPECT_EQ(plain.Expander(), nullptr);
}

TEST(TaskDialogWindow, EscClosesWithCancelOnlyWhereAllowed)
{
    struct TCase {
        const char* Name;
        TTaskDialogSpec Spec;
        bool Closes;
    };
    TTaskDialogSpec ownDialogOk; // the free dialog: no Esc closing, OK only
    ownDialogOk.EscapeCloses = false;
    ownDialogOk.Buttons = tbOk;
    // Differs from the case before by the Cancel button alone. EscapeCloses stays false, yet Esc
    // closes this one: a Cancel button is enough.
    TTaskDialogSpec ownDialogCancel = ownDialogOk;
    ownDialogCancel.Buttons = tbOk | tbCancel;
    const TCase cases[] = {
        {"error", TdmDialogs::ErrorDialog(), true},
        {"warning", TdmDialogs::WarningDialog(), true},
        {"add/remove", TdmDialogs::AddRemoveDialog(), false},
        {"free OK", ownDialogOk, false},
        {"free with Cancel", ownDialogCancel, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTaskDialogWindow w(c.Spec);
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(w.isVisible(), !c.Closes);
        if (c.Closes) {
            EXPECT_EQ(w.result(), mrCancel);
        }
        TTaskDialogWindow boxed(c.Spec); // the close box follows the same rule
        boxed.show();
        // close() sends the same close event as the title bar's box. A fresh window is used
        // because Esc may have closed the first one.
        boxed.close();
        EXPECT_EQ(boxed.isVisible(), !c.Closes);
        if (c.Closes) {
            EXPECT_EQ(boxed.result(), mrCancel);
        }
    }
}

TEST(TaskDialogWindow, IconsAndVerificationBox)
{
    TTaskDialogSpec spec = TdmDialogs::InfoDialog();
    spec.VerificationText = QStringLiteral("Remember the answer.");
    spec.Footer = QStringLiteral("You can change this option later in the settings.");
    TTaskDialogWindow w(spec);
    EXPECT_FALSE(w.MainIconLabel()->pixmap().isNull());
    EXPECT_FALSE(w.FooterIconLabel()->pixmap().isNull());
    ASSERT_NE(w.VerificationBox(), nullptr);
    EXPECT_EQ(w.VerificationBox()->text(), "Remember the answer.");
    EXPECT_FALSE(w.VerificationChecked());
    w.VerificationBox()->setChecked(true);
    EXPECT_TRUE(w.VerificationChecked());

    TTaskDialogSpec bare;
    TTaskDialogWindow b(bare);
    EXPECT_TRUE(b.MainIconLabel()->pixmap().isNull());
    EXPECT_EQ(b.VerificationBox(), nullptr);
}

TEST(TaskDialogWindow, RealDialogsGiveTheButtonAndTheBox)
{
    TQtDialogs dialogs;
    TTaskDialogSpec spec = TdmDialogs::WarningDialog();
    spec.VerificationText = QStringLiteral("Remember the answer.");
    // ShowTaskDialog does not return until the dialog ends, so the user's part is queued
    // beforehand. The zero timer fires inside the dialog's own event loop, when the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<TTaskDialogWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // The box comes before the button, because the click ends the dialog.
        w->VerificationBox()->setChecked(true);
        w->Button(mrNo)->click();
    });
    TTaskDialogAnswer answer = dialogs.ShowTaskDialog(spec);
    EXPECT_EQ(answer.Result, mrNo);
    EXPECT_TRUE(answer.VerificationChecked);
}

// Asked for, the dialog's top-left corner sits at the centre of the main window; else it is left to be centred.
TEST(TaskDialogWindow, TopLeftAtTheMainWindowsCentreWhenAsked)
{
    QMainWindow main;
    main.setGeometry(100, 80, 600, 400);
    TTaskDialogSpec spec = TdmDialogs::ErrorDialog();
    spec.Buttons = tbYes | tbNo;
    spec.TopLeftAtMainCentre = true;
    TTaskDialogWindow placed(spec);
    const QRect frame = main.frameGeometry();
    // Where the platform adds no frame, this is (100 + 600 / 2, 80 + 400 / 2) = (400, 280). The
    // dialog is not shown yet, so the place is set while it is built.
    EXPECT_EQ(placed.pos(), QPoint(frame.x() + frame.width() / 2, frame.y() + frame.height() / 2));
    // QDialog picks a position of its own on showing unless this attribute is set.
    EXPECT_TRUE(placed.testAttribute(Qt::WA_Moved)); // showing it keeps the place
    spec.TopLeftAtMainCentre = false;
    TTaskDialogWindow centred(spec);
    EXPECT_FALSE(centred.testAttribute(Qt::WA_Moved));
}

TEST(TaskDialogWindow, ClassicFileFiltersBecomeQtFilters)
{
    // The classic form alternates description and pattern, split by "|". A pattern already in the
    // description is not repeated, and "*.*" becomes "*", which in Qt also matches names without a
    // dot.
    EXPECT_EQ(QtFileFilter(QStringLiteral("Project files (*.lmdk)|*.lmdk|All files (*.*)|*.*")),
              "Project files (*.lmdk);;All files (*)");
    // Here the description lacks the pattern, so it is added in brackets, with ";" turned into a
    // space.
    EXPECT_EQ(QtFileFilter(QStringLiteral("Pictures|*.bmp;*.jpg")), "Pictures (*.bmp *.jpg)");
    EXPECT_EQ(QtFileFilter(QStringLiteral("Text (*.txt)")), "Text (*.txt)");
}

TEST(ProgressWindow, IsSmallBorderlessAndFollowsTheReports)
{
    QWidget main;
    main.setGeometry(100, 100, 800, 600);
    TfrmProgress progress(&main);
    EXPECT_EQ(progress.size(), QSize(248, 60));
    EXPECT_TRUE(progress.windowFlags() & Qt::FramelessWindowHint);
    // ReportProgress takes no window; it reaches the one registered here.
    SetProgressWindow(&progress);
    // A report of 40 shows the hidden window, and the one of 100 below hides it again.
    ReportProgress(QStringLiteral("Removing fonts..."), 40);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.Label()->text(), "Removing fonts...");
    EXPECT_EQ(progress.Bar()->value(), 40);
    ReportProgress(QStringLiteral("Removing fonts..."), 100);
    EXPECT_FALSE(progress.isVisible());
    // The registered window is a local of this test, so the registration ends before it is
    // destroyed.
    SetProgressWindow(nullptr);
}

} // namespace
