// The export window and the About window on the offscreen platform, and their commands in the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/Splash.h"
#include "app/WebAddresses.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/ExportProjectWindow.h"
#include "app/ui/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"
#include "MainWindowFixture.h"

namespace {
// Drives the main window, its export window and its About window with synthetic clicks and key
// events, checking enabled states, saved placement, lifetime and opened links. The fixture adds a
// recording shell to the base fixture's program folder and scripted dialogs, so an opened link
// ends up as an entry in a list. The export window is modal, so its checks run from a timer queued
// before exec(), while About is checked directly after its action is triggered. The last test
// needs no window and checks the link table alone.
class ExportAbout : public TMainWindowFixture {
protected:
    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        SetShell(&FShell);
    }
    void TearDown() override
    {
        // Unregister the recorder while it still exists: FShell is a member and is destroyed with
        // the fixture after TearDown.
        SetShell(nullptr);
        TMainWindowFixture::TearDown();
    }
    // Compares the raw title, so the caller passes the mnemonic's ampersand too, as in "&File".
    // Returns null when no menu matches, which callers assert on before use.
    static QMenu* Menu(TfrmMain& w, const QString& title)
    {
        for (QAction* a : w.menuBar()->actions())
            if (a->menu() && a->text() == title)
                return a->menu();
        return nullptr;
    }

    TRecordingShell FShell;
};
} // namespace

TEST_F(ExportAbout, TheExportWindowFollowsItsEditsAndKeepsItsPlacement)
{
    TfrmMain w;
    w.show();
    Settle();
    QMenu* file = Menu(w, QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->actions().contains(w.actExportProject));
    EXPECT_EQ(w.actExportProject->text(), QStringLiteral("Export Project"));
    w.UpdateProjectActions();
    EXPECT_FALSE(w.actExportProject->isEnabled()); // no project open

    TfrmExportProject& form = *w.frmExportProject;
    EXPECT_EQ(form.objectName(), QStringLiteral("frmExportProject"));
    EXPECT_TRUE(form.ExportProjectBtn->isDefault());
    // The element type is spelled out because a braced list of edits and buttons has no common
    // pointer type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{form.OutputFolderEditBtn, form.InputPrjEdit,
                                                            form.OutputFolderBrowseBtn, form.InputPrjBrowseBtn})
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    // The file has to exist for the export button to turn on later, but its content is never
    // parsed: the name goes straight into State without opening a project.
    FFolder.WriteFile(QStringLiteral("demo/demo.lmdk"), "x");
    w.State.ProjectFileName = FFolder.File(QStringLiteral("demo/demo.lmdk"));
    w.UpdateProjectActions();
    EXPECT_TRUE(w.actExportProject->isEnabled());

    // Shown: the open project in its edit, the button off until a folder is chosen; Esc closes with Cancel.
    int result = -1;
    // exec() blocks in its own event loop, so the checks are queued first and run inside it.
    // Capturing locals by reference works because exec() returns before they leave scope.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_EQ(form.InputPrjEdit->text(), w.State.ProjectFileName);
        EXPECT_EQ(form.InputPrjEdit->cursorPosition(), form.InputPrjEdit->text().size());
        EXPECT_FALSE(form.ExportProjectBtn->isEnabled());
        // The answer must be waiting before the click, since the folder is asked for while click()
        // runs.
        FDialogs.AnswerFile(FFolder.Path());
        form.OutputFolderBrowseBtn->click();
        // value(0) yields an empty string if nothing was asked, so the check fails instead of
        // indexing out of range. The expected prefix is 17 characters long.
        EXPECT_EQ(FDialogs.FileRequests.value(0).left(17), QStringLiteral("Browse for folder"));
        EXPECT_EQ(form.OutputFolderEditBtn->text(), FFolder.Path());
        EXPECT_TRUE(form.ExportProjectBtn->isEnabled());
        // The output folder is still set here, so the missing project file alone turns the button
        // off.
        form.InputPrjEdit->setText(FFolder.File(QStringLiteral("demo/missing.lmdk")));
        EXPECT_FALSE(form.ExportProjectBtn->isEnabled());
        form.move(40, 30);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&form, &esc);
    });
    result = form.exec();
    EXPECT_EQ(result, QDialog::Rejected);
    const QRect closedAt = form.geometry();
    // Opened only after the window has closed, so that it reads the placement written by then.
    TIniFile ini(FFolder.File(QStringLiteral("Settings.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("frmExportProject"), QStringLiteral("Left")), QString::number(closedAt.left()));
    EXPECT_EQ(ini.ReadString(QStringLiteral("frmExportProject"), QStringLiteral("Width")), QString::number(closedAt.width()));
    // The edits keep their texts; the next showing takes the open project again.
    QTimer::singleShot(0, &form, [&] {
        // The first showing left missing.lmdk in this edit, so a match proves that it was filled
        // again.
        EXPECT_EQ(form.InputPrjEdit->text(), w.State.ProjectFileName);
        EXPECT_EQ(form.OutputFolderEditBtn->text(), FFolder.Path());
        EXPECT_EQ(form.geometry(), closedAt);
        form.CancelBtn->click();
    });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    w.State.ProjectFileName.clear();
}

TEST_F(ExportAbout, AboutShowsOnceClosesOnAClickOrEscAndOpensItsLinks)
{
    TfrmMain w;
    w.show();
    Settle();
    QMenu* help = Menu(w, QStringLiteral("&Help"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->actions().contains(w.actAbout));
    EXPECT_EQ(w.actAbout->text(), QStringLiteral("About"));

    w.actAbout->trigger();
    // A QPointer turns null when the window is deleted, which lets the checks below observe its
    // destruction without a dangling pointer.
    QPointer<TfrmAbout> about = w.frmAbout;
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(about->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(about->size(), LoadPictureResource(QStringLiteral("ABOUT_SCREEN")).size());
    EXPECT_DOUBLE_EQ(about->windowOpacity(), 1.0);
    w.actAbout->trigger(); // a second About while one is shown does nothing
    EXPECT_EQ(w.frmAbout, about);
    EXPECT_EQ(QApplication::topLevelWidgets().count(about.data()), 1);

    // The links: the addresses of the program file, the e-mail one as "mailto:"; hot while the mouse is over.
    const TWebAddresses addresses = TWebAddresses::Program();
    // The order of this list is also the order of the calls expected below.
    for (TAboutLink* link : {about->WebLink, about->MailLink, about->ForumLink}) {
        EXPECT_FALSE(link->accessibleName().isEmpty());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(link, Qt::LeftButton);
    }
    // Comparing whole lists checks order and number together: three clicks must give exactly three
    // calls.
    EXPECT_EQ(FShell.Calls, (QStringList{"url:" + addresses.WebPage, "url:mailto:" + addresses.SupportMail,
                                         "url:" + addresses.Forum}));
    EXPECT_EQ(about->MailLink->text(), addresses.SupportMail);
    EXPECT_TRUE(about->isVisible()); // a link's click opens its address, the window stays
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(about->WebLink, &enter);
    EXPECT_TRUE(about->WebLink->Hot());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(about->WebLink, &leave);
    EXPECT_FALSE(about->WebLink->Hot());

    // Esc closes and frees it; a click anywhere else does the same.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(about, &esc);
    // Deferred deletion waits for an event loop, and none is running here, so the pending delete
    // is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
    // The main window's own pointer must clear as well, as a second About is ignored while one is
    // shown.
    EXPECT_TRUE(w.frmAbout.isNull());
    w.actAbout->trigger();
    about = w.frmAbout;
    ASSERT_FALSE(about.isNull());
    // The point has to lie off the three links, because a click on a link leaves the window open.
    QTest::mouseClick(about, Qt::LeftButton, Qt::NoModifier, QPoint(20, 400));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
}

TEST(AboutLinks, TextsAndAddressesFromTheWebAddresses)
{
    TWebAddresses addresses;
    addresses.WebPage = QStringLiteral("https://www.korvanta.example/");
    addresses.SupportMail = QStringLiteral("support@korvanta.example");
    addresses.Forum = QStringLiteral("https://forum.korvanta.example/lumidesk/");
    const std::vector<TAboutLinkInfo> links = AboutLinks(addresses);
    // Fatal on a mismatch, since the lines below index three entries.
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].Text, QStringLiteral("www.korvanta.example"));
    EXPECT_EQ(links[0].Address, addresses.WebPage);
    EXPECT_EQ(links[1].Text, QStringLiteral("support@korvanta.example"));
    EXPECT_EQ(links[1].Address, QStringLiteral("mailto:support@korvanta.example"));
    // With a path after the host the closing slash stays.
    EXPECT_EQ(links[2].Text, QStringLiteral("forum.korvanta.example/lumidesk/"));
    // y grows downwards, so rising values put the web link above the mail link and the forum link
    // lowest.
    EXPECT_LT(links[0].Position.y(), links[1].Position.y());
    EXPECT_LT(links[1].Position.y(), links[2].Position.y());
}
