// The welcome page and the update window on the offscreen platform, against a small HTTP server on the
// loopback.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QFrame>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

#include "../LoopbackHttp.h"
#include "app/ui/UpdateWindow.h"
#include "app/ui/WelcomeForm.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"

namespace {
// Gives each test its own program folder, a shell that records requests instead of opening
// anything, and a local server. The members outlive TearDown, so the global hooks are taken back
// while their targets still exist.
struct TWindowsTest : ::testing::Test {
    TTempProgramFolder Folder;
    TRecordingShell Recorder;
    TLoopbackHttp Server;
    void SetUp() override
    {
        // The settings are shared by the whole process. Freeing them before and after a test keeps
        // one test's values out of the next.
        FreeProgramSettings();
        SetShell(&Recorder);
    }
    void TearDown() override
    {
        // Recorder is destroyed with the fixture, so the shell must not go on pointing at it.
        SetShell(nullptr);
        FreeProgramSettings();
    }
};
} // namespace

TEST_F(TWindowsTest, LatestNewsDownloadsInTheBackgroundAndShowsFeedTextsAsText)
{
    // After XML decoding the title is the text "<b>Bold</b> news" and the description "<img
    // src=x>". Had the page taken them as markup, toPlainText() would have lost the tags, and the
    // checks below would fail.
    Server.Answer(QStringLiteral("/rss.xml"), 200,
                  "<rss><channel><title>t</title><link>https://x.example/</link><description>d</description>"
                  "<language>en</language><pubDate>p</pubDate>"
                  "<item><title>&lt;b&gt;Bold&lt;/b&gt; news</title><link>https://x.example/1</link>"
                  "<pubDate>Mon</pubDate><description>&lt;img src=x&gt;</description></item></channel></rss>");
    TfrmWelcome page;
    page.NewsFeedUrl = Server.Url(QStringLiteral("/rss.xml"));
    page.resize(900, 500);
    page.show();
    // Changing to this tab starts the download, so NewsFeedUrl has to be set before it.
    page.AdvOfficePager1->setCurrentWidget(page.rssListBox);
    // The window stays responsive: the download entry shows while the answer is on its way.
    EXPECT_TRUE(page.rssListBox->toPlainText().contains(QLatin1String("Downloading online content.")));
    ASSERT_TRUE(WaitFor([&] { return page.rssListBox->toPlainText().contains(QLatin1String("news")); }));
    const QString text = page.rssListBox->toPlainText();
    EXPECT_TRUE(text.contains(QLatin1String("<b>Bold</b> news"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("<img src=x>")));
    // An override cursor holds for the whole application, so one left over from the download would
    // show over the other windows too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A click on the link opens it in the browser.
    emit page.rssListBox->anchorClicked(QUrl(QStringLiteral("https://x.example/1")));
    emit page.rssListBox->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    // Two clicks, one entry: the web link is passed to the shell, the "file:" link is dropped.
    EXPECT_EQ(Recorder.Calls, QStringList{QStringLiteral("url:https://x.example/1")});

    // A 404 shows the red entry.
    page.NewsFeedUrl = Server.Url(QStringLiteral("/gone.xml"));
    // Called directly because the news tab is already current, and choosing it again would signal
    // no change.
    page.AdvOfficePager12Show();
    ASSERT_TRUE(WaitFor([&] { return page.rssListBox->toPlainText().contains(QLatin1String("Error downloading")); }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TWindowsTest, WelcomePageShowsItsPartsAndMirrorsTheStartUpSetting)
{
    TfrmWelcome page;
    for (QLabel* link : {page.Open, page.HTMLabel3, page.HTMLabel1, page.HTMLabel9})
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(page.Open->accessibleName(), QStringLiteral("Open default examples"));
    EXPECT_EQ(page.HTMLabel1->toolTip(), QStringLiteral("Create a new package"));
    EXPECT_EQ(page.AdvOfficePager1->tabText(0), QStringLiteral("Get Started"));
    EXPECT_EQ(page.AdvOfficePager1->tabText(1), QStringLiteral("Latest News"));
    EXPECT_EQ(page.AdvOfficePager2->tabText(0), QStringLiteral("Welcome"));
    EXPECT_EQ(page.AdvOfficePager2->tabText(1), QStringLiteral("Links"));
    EXPECT_EQ(page.helpLabel->accessibleName(), QStringLiteral("Korvanta Lumidesk Help"));
    EXPECT_EQ(page.rssListBox->toolTip(), QStringLiteral("Click on the link to see a ful content"));
    EXPECT_EQ(page.LinkPanels.size(), 8u);

    // A link panel lights up under the mouse; the page's background clears it.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(page.LinkPanels[3], &enter);
    EXPECT_EQ(page.CurrentPanel, page.LinkPanels[3]);
    // No leave event is sent for panel 3, so entering panel 4 must itself clear the style of the
    // panel before it.
    QCoreApplication::sendEvent(page.LinkPanels[4], &enter);
    EXPECT_EQ(page.CurrentPanel, page.LinkPanels[4]);
    EXPECT_TRUE(page.LinkPanels[3]->styleSheet().isEmpty());
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The move goes to OpenProjectBtn, which is not one of the link panels and so counts as
    // background here.
    QCoreApplication::sendEvent(page.OpenProjectBtn, &move);
    EXPECT_EQ(page.CurrentPanel, nullptr);
    EXPECT_TRUE(page.LinkPanels[4]->styleSheet().isEmpty());

    // The help link reaches the help command; a web link opens in the browser.
    QAction help;
    int helps = 0;
    QObject::connect(&help, &QAction::triggered, [&] { ++helps; });
    TWelcomeBindings bindings;
    bindings.actHelp = &help;
    // Just actHelp is filled in; the link text "help" is not opened as an address but triggers
    // this action.
    page.Bind(bindings);
    emit page.helpLabel->linkActivated(QStringLiteral("help"));
    EXPECT_EQ(helps, 1);
    emit page.compURLLab->linkActivated(TWebAddresses::Program().WebPage);
    // The single entry also proves that the help link made no shell call.
    EXPECT_EQ(Recorder.Calls, QStringList{QStringLiteral("url:") + TWebAddresses::Program().WebPage});

    // Unticking writes the setting at once; a commit with the setting on ticks the box again.
    ASSERT_TRUE(page.show_on_startup_cb->isChecked());
    // click() acts as the user does, toggling the box and emitting clicked(). The test calls no
    // Commit() before it looks into the file.
    page.show_on_startup_cb->click();
    EXPECT_FALSE(ProgramSettings().GetShowWelcomePageOnStartup());
    EXPECT_TRUE(ReadAll(Folder.File(QStringLiteral("Settings.ini"))).contains("ShowWelcomePageOnStartup=0"));
    ProgramSettings().SetShowWelcomePageOnStartup(true);
    ProgramSettings().Commit();
    EXPECT_TRUE(page.show_on_startup_cb->isChecked());
}

TEST_F(TWindowsTest, UpdateWindowSlidesInWithAnUpdateAndYesOpensTheDownloadPage)
{
    // The numbers are chosen so that the parts must be compared as numbers: 10 is greater than 9,
    // while as text "4.10" sorts before "4.9" and no update would be offered.
    Folder.WriteFile(QStringLiteral("UpdateVersion.ini"), "[UPDATE_VERSION]\r\nVersion=4.9.0.0\r\n[TOOL]\r\nname=Lumidesk\r\n");
    Server.Answer(QStringLiteral("/setup.inf"), 200,
                  "[UPDATE]\r\nVersion=4.10.0.7\r\nPage=https://www.korvanta.example/download/\r\n");
    // The second argument is the automatic mode; false is a check the user asked for.
    TfrmUpdate window(Server.Url(QStringLiteral("/setup.inf")), false);
    EXPECT_EQ(window.size(), QSize(343, 150));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.TitleLabel->text(), QStringLiteral("Lumidesk"));
    EXPECT_EQ(window.updateInfoLabel->text(), QStringLiteral("Checking for updates..."));
    EXPECT_EQ(window.AppVersion, QStringLiteral("4.9.0.0"));
    // Both conditions count: the server's answer is in, and the timer that slides the window has
    // stopped. Before that the button checks could meet a window still on its way.
    ASSERT_TRUE(WaitFor([&] { return window.State.Answered && !window.State.TimerRunning; }));
    EXPECT_EQ(window.updateInfoLabel->text(), QStringLiteral("Update  v.4.10. is available.\nWould you like to dowload it?"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.glowYesBtn->isVisible() && window.glowYesBtn->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    window.glowYesBtn->click();
    // The address is the Page entry of the server's answer, not one built into the window.
    EXPECT_EQ(Recorder.Calls, QStringList{QStringLiteral("url:https://www.korvanta.example/download/")});
    EXPECT_FALSE(window.isVisible());
    // Only the information file was asked for.
    EXPECT_EQ(Server.Requests, QStringList{QStringLiteral("/setup.inf")});
}

TEST_F(TWindowsTest, UpdateWindowInAutomaticModeStaysHiddenWhenUpToDate)
{
    Folder.WriteFile(QStringLiteral("UpdateVersion.ini"), "[UPDATE_VERSION]\r\nVersion=4.1.0.0\r\n");
    Server.Answer(QStringLiteral("/setup.inf"), 200, "[UPDATE]\r\nVersion=4.1.0.0\r\nPage=https://x.example/\r\n");
    TfrmUpdate automatic(Server.Url(QStringLiteral("/setup.inf")), true);
    ASSERT_TRUE(WaitFor([&] { return automatic.State.Answered; }));
    // The condition is never true, so this spends the full 100 ms, giving a window that wrongly
    // appears after the answer time to do so.
    WaitFor([] { return false; }, 100);
    EXPECT_FALSE(automatic.isVisible());
    EXPECT_FALSE(automatic.State.TrayIconShown);

    // A manual check of the same says so; a server error and no answer are told, and "X" slides it out.
    TfrmUpdate manual(Server.Url(QStringLiteral("/setup.inf")), false);
    ASSERT_TRUE(WaitFor([&] { return manual.State.Answered && !manual.State.TimerRunning; }));
    EXPECT_EQ(manual.updateInfoLabel->text(), QStringLiteral("Korvanta Lumidesk is up to date."));
    EXPECT_TRUE(manual.isVisible());
    manual.CloseBtn->click();
    // The click just starts the slide; the window is hidden when the timer has stopped.
    ASSERT_TRUE(WaitFor([&] { return !manual.State.TimerRunning; }));
    EXPECT_FALSE(manual.isVisible());

    Server.Answer(QStringLiteral("/broken.inf"), 503, "busy");
    TfrmUpdate failed(Server.Url(QStringLiteral("/broken.inf")), true);
    // A 503 counts as an answer too. Automatic mode is silent when up to date, but it shows its
    // window for this error.
    ASSERT_TRUE(WaitFor([&] { return failed.State.Answered && !failed.State.TimerRunning; }));
    EXPECT_EQ(failed.updateInfoLabel->text(), QStringLiteral("Download Error.\nServer connection problem."));
    EXPECT_TRUE(failed.CloseBtn->isVisible());
    // Nothing accepts the connection here, which must give another text than a server that answers
    // with an error.
    TfrmUpdate offline(TLoopbackHttp::RefusingUrl(QStringLiteral("/setup.inf")), true);
    ASSERT_TRUE(WaitFor([&] { return offline.State.Answered; }));
    EXPECT_EQ(offline.updateInfoLabel->text(),
              QStringLiteral("No internet connection available.\nUpdating application is not possible."));
    // None of the four windows in this test opened a page.
    EXPECT_TRUE(Recorder.Calls.isEmpty());
}
