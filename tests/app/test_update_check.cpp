// The update check without a window: the location, the information file, the version comparison, the check
// against a small HTTP server on the loopback, and the update window's state.
#include <gtest/gtest.h>

#include "LoopbackHttp.h"
#include "app/MainState.h"
#include "app/UpdateCheck.h"
#include "app/WebAddresses.h"
#include "support/TestSupport.h"

TEST(UpdateCheck, DefaultLocationIsBuiltFromTheBaseAddressAndTheVersionText)
{
    EXPECT_EQ(BuildUpdateUrl(QStringLiteral("https://u.example/"), QStringLiteral("4.1.0")),
              QStringLiteral("https://u.example/lmdk/4.1.00./setup.inf"));
    TTempProgramFolder folder;
    // The empty URL entry leaves the address to be built, and the version comes from this file, so
    // it must be written before the address is asked for.
    folder.WriteFile(QStringLiteral("UpdateVersion.ini"), "[UPDATE_URL]\r\nURL=\r\n[UPDATE_VERSION]\r\nVersion=3.9.0.0\r\n");
    EXPECT_EQ(TMainState::DefaultUpdateUrl(), TWebAddresses::Program().UpdateBase + QStringLiteral("lmdk/3.9.00./setup.inf"));
    // An installer's base address is taken.
    folder.WriteFile(TWebAddresses::FileName(), "[WEB]\r\nUpdateBase=https://updates.real.example/\r\n");
    TMainState state;
    // The version file still has its empty URL, so the base address just written is joined with
    // the same 3.9.00. folder.
    state.ReadUpdateUrl();
    EXPECT_EQ(state.UpdateUrl, QStringLiteral("https://updates.real.example/lmdk/3.9.00./setup.inf"));
}

TEST(UpdateCheck, VersionsCompareByNumericParts)
{
    // Expected is the exact return value, not just its sign. The first differing part decides: for
    // 10.0 against 9.99.99 that is 10 over 9, and the later parts no longer count.
    const struct {
        const char* A;
        const char* B;
        int Expected;
    } cases[] = {
        {"4.10.0", "4.9.0", 1},          // not by text
        {"4.1.0.123", "4.1.0.0", 1},
        {"4.1", "4.1.0.0", 0},           // missing parts are 0
        {"3.9.0.0", "4.1.0.123", -1},
        {"10.0", "9.99.99", 1},
    };
    for (const auto& c : cases) {
        auto a = VersionParts(QLatin1String(c.A));
        auto b = VersionParts(QLatin1String(c.B));
        // Both results are optional, so the test stops here before an empty one is dereferenced
        // below.
        ASSERT_TRUE(a && b) << c.A << " " << c.B;
        EXPECT_EQ(CompareVersions(*a, *b), c.Expected) << c.A << " " << c.B;
    }
    // Refused are an empty text, an empty part, letters before or after a number, a ten-digit part
    // (although 1234567890 fits 32 bits), nine parts and a sign. A refused text gives no value at
    // all, not a version of zeros.
    for (const char* bad : {"", "4..1", "4.1a", "v4.1", "1234567890.1", "1.2.3.4.5.6.7.8.9", "-1.0"})
        EXPECT_FALSE(VersionParts(QLatin1String(bad))) << bad;
}

TEST(UpdateCheck, InformationFileIsCheckedAndBounded)
{
    // The section with a numeric version and a web page address is the accepted form; the refused
    // inputs below depart from it.
    auto info = ParseUpdateInfo("[UPDATE]\r\nVersion=4.1.0.123\r\nPage=https://www.korvanta.example/download/\r\n");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Version, QStringLiteral("4.1.0.123"));
    EXPECT_EQ(info->Page, QStringLiteral("https://www.korvanta.example/download/"));
    for (const QByteArray& bad : {QByteArray(""), QByteArray("<html>not found</html>"),
                                  QByteArray("[UPDATE]\nVersion=4.1\nPage=file:///tmp/setup.exe\n"),
                                  QByteArray("[UPDATE]\nVersion=four\nPage=https://x.example/\n"),
                                  QByteArray("[UPDATE]\nPage=https://x.example/\n"),
                                  "[UPDATE]\nVersion=4.1\nPage=https://x.example/\n" + QByteArray(70000, ';')})
        EXPECT_FALSE(ParseUpdateInfo(bad)) << bad.left(60).constData();
}

TEST(UpdateCheck, MessagesAreWordForWordAndWrappedAtForty)
{
    EXPECT_EQ(UpdateTexts::Available(QStringLiteral("4.1.0.123")),
              QStringLiteral("Update  v.4.1.0 is available.\r\nWould you like to dowload it?"));
    // The width counts the characters of a line without its break: "aaaa bbbb" is exactly 9 and
    // fits, and the blank at the break is dropped.
    EXPECT_EQ(WrapText(QStringLiteral("aaaa bbbb cccc"), 9), QStringLiteral("aaaa bbbb\r\ncccc"));
    // A hyphen also allows a break but stays on its line and counts: "aaaa-bbbb-" fills the 10
    // exactly.
    EXPECT_EQ(WrapText(QStringLiteral("aaaa-bbbb-cccc"), 10), QStringLiteral("aaaa-bbbb-\r\ncccc"));
    // A tab breaks like a blank, and a word longer than the width is left whole: the 12 letters
    // stand alone on a line although the width is 5.
    EXPECT_EQ(WrapText(QStringLiteral("a\tbbbbbbbbbbbb c"), 5), QStringLiteral("a\r\nbbbbbbbbbbbb\r\nc"));
    // A break already in the text starts the count again: the lines have 27 and 38 characters, so
    // neither is wrapped at 40.
    EXPECT_EQ(WrapText(QStringLiteral("Downloading update files...\r\nUpdate process will close application."), 40),
              QStringLiteral("Downloading update files...\r\nUpdate process will close application."));
    for (const QString& line : WrapText(QStringLiteral("Update  v.4.1.0 is available. Would you like to dowload it "
                                                       "now or some time later-on?"),
                                        40)
                                   .split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), 40) << line.toStdString();
}

namespace {
// Finished is kept apart from Events, so a check that ends without any event can be told from one
// that never ended.
struct TCheckResult {
    QStringList Events;
    bool Finished = false;
};

// Runs one check to its end and returns its events in order of arrival. timeoutMs limits the idle
// time and totalMs the whole download, so a test can shorten one and leave the other out of play.
TCheckResult RunCheck(const QString& url, const QString& appVersion, int timeoutMs = 15000, int totalMs = 60000)
{
    TCheckResult result;
    // Declared after result and so destroyed before it: the connected lambdas hold a reference to
    // result.
    TUpdateChecker checker;
    checker.TimeoutMs = timeoutMs;
    checker.TotalTimeoutMs = totalMs;
    QObject::connect(&checker, &TUpdateChecker::Available, [&](const QString& version, const QString& page) {
        result.Events << QStringLiteral("Available ") + version + u' ' + page;
    });
    QObject::connect(&checker, &TUpdateChecker::NoUpdate, [&] { result.Events << QStringLiteral("NoUpdate"); });
    QObject::connect(&checker, &TUpdateChecker::NotOnline, [&] { result.Events << QStringLiteral("NotOnline"); });
    // The error text is left out and only the status recorded, so expectations don't depend on its
    // wording.
    QObject::connect(&checker, &TUpdateChecker::DownloadError, [&](const QString&, int status) {
        result.Events << QStringLiteral("DownloadError %1").arg(status);
    });
    QObject::connect(&checker, &TUpdateChecker::UpdateError, [&] { result.Events << QStringLiteral("UpdateError"); });
    QObject::connect(&checker, &TUpdateChecker::Finished, [&] { result.Finished = true; });
    checker.Start(url, appVersion);
    EXPECT_TRUE(result.Events.isEmpty()); // nothing arrives before Start returns
    // Finished has to come for every outcome, also when nothing is asked; otherwise this wait
    // fails.
    EXPECT_TRUE(WaitFor([&] { return result.Finished; }));
    return result;
}
} // namespace

TEST(UpdateCheck, CheckAgainstTheLoopbackServer)
{
    TLoopbackHttp server;
    const QByteArray newer = "[UPDATE]\r\nVersion=4.10.0.1\r\nPage=https://www.korvanta.example/download/\r\n";
    server.Answer(QStringLiteral("/newer.inf"), 200, newer);
    server.Answer(QStringLiteral("/same.inf"), 200, "[UPDATE]\nVersion=3.9.0.0\nPage=https://x.example/\n");
    server.Answer(QStringLiteral("/damaged.inf"), 200, "<html>sorry</html>");
    server.Answer(QStringLiteral("/error.inf"), 500, "boom");
    TLoopbackHttp::TAnswer silent;
    silent.Silent = true;
    server.Answer(QStringLiteral("/silent.inf"), silent);

    const struct {
        const char* Name;
        QString Url;
        QString Installed;
        QString Expected;
    } cases[] = {
        {"newer by number", server.Url(QStringLiteral("/newer.inf")), QStringLiteral("4.9.0.0"),
         QStringLiteral("Available 4.10.0.1 https://www.korvanta.example/download/")},
        {"same", server.Url(QStringLiteral("/same.inf")), QStringLiteral("3.9.0.0"), QStringLiteral("NoUpdate")},
        {"installed is newer", server.Url(QStringLiteral("/same.inf")), QStringLiteral("4.0.0.0"), QStringLiteral("NoUpdate")},
        {"server error", server.Url(QStringLiteral("/error.inf")), QStringLiteral("3.9.0.0"), QStringLiteral("DownloadError 500")},
        {"not found", server.Url(QStringLiteral("/none.inf")), QStringLiteral("3.9.0.0"), QStringLiteral("DownloadError 404")},
        {"damaged", server.Url(QStringLiteral("/damaged.inf")), QStringLiteral("3.9.0.0"), QStringLiteral("UpdateError")},
        {"refused", TLoopbackHttp::RefusingUrl(QStringLiteral("/x.inf")), QStringLiteral("3.9.0.0"), QStringLiteral("NotOnline")},
        {"not a web address", QStringLiteral("file:///tmp/setup.inf"), QStringLiteral("3.9.0.0"), QStringLiteral("UpdateError")},
    };
    for (const auto& c : cases) {
        const TCheckResult result = RunCheck(c.Url, c.Installed);
        EXPECT_EQ(result.Events, QStringList{c.Expected}) << c.Name;
    }
    // The idle limit is cut to 300 ms while the total stays at 60 s, so it is the idle limit that
    // ends this check.
    EXPECT_EQ(RunCheck(server.Url(QStringLiteral("/silent.inf")), QStringLiteral("3.9.0.0"), 300).Events,
              QStringList{QStringLiteral("NotOnline")});
    // One byte at a time, never idle for long: the whole download's time-out ends it.
    TLoopbackHttp::TAnswer trickle;
    trickle.Body = newer;
    trickle.TrickleMs = 50;
    server.Answer(QStringLiteral("/trickle.inf"), trickle);
    // The 73 bytes at 50 ms each need about 3.6 s. The gaps stay far below the idle limit of 5000
    // ms, so the total of 600 ms ends the check; without it the newer version would be reported as
    // Available.
    EXPECT_EQ(RunCheck(server.Url(QStringLiteral("/trickle.inf")), QStringLiteral("3.9.0.0"), 5000, 600).Events,
              QStringList{QStringLiteral("NotOnline")});
    // Without an update location, or with the placeholder default no installer replaced, nothing is asked and
    // no event comes.
    EXPECT_TRUE(RunCheck(QString(), QStringLiteral("3.9.0.0")).Events.isEmpty());
    EXPECT_TRUE(RunCheck(TMainState::DefaultUpdateUrl(), QStringLiteral("3.9.0.0")).Events.isEmpty());
    // Confirms that the check above really met a placeholder address, and did not stay silent for
    // another reason.
    EXPECT_TRUE(TWebAddresses::IsPlaceholder(TMainState::DefaultUpdateUrl()));
    // Only the information files were asked for: nothing else is downloaded.
    for (const QString& path : server.Requests)
        EXPECT_TRUE(path.endsWith(QLatin1String(".inf"))) << path.toStdString();
}

TEST(UpdateCheck, StopBeforeTheStartKeepsTheCheckFromRunning)
{
    TLoopbackHttp server;
    TUpdateChecker checker;
    bool finished = false;
    QObject::connect(&checker, &TUpdateChecker::Finished, [&] { finished = true; });
    checker.Start(server.Url(QStringLiteral("/x.inf")), QStringLiteral("1.0"));
    // Start only schedules the check, so a Stop before the event loop runs again still cancels it.
    checker.Stop();
    // The condition is never true, so this runs the event loop for the full 200 ms and gives a
    // start that was not cancelled time to show itself.
    WaitFor([] { return false; }, 200);
    // A stopped check doesn't report Finished, so nothing may wait for that signal after Stop.
    EXPECT_FALSE(finished);
    EXPECT_TRUE(server.Requests.isEmpty());
}

TEST(UpdateCheck, WindowStateFollowsTheEvents)
{
    const QRect screen(0, 0, 1280, 800);
    const QRect available(0, 0, 1280, 760); // a task bar of 40 pixels at the bottom
    // The thickness is what the available area lacks of the screen: 800 - 760 = 40 for a bar at
    // the bottom, 1280 - 1232 = 48 for one at the left.
    EXPECT_EQ(TUpdateWindowState::TaskBarThickness(screen, available), 40);
    EXPECT_EQ(TUpdateWindowState::TaskBarThickness(screen, QRect(48, 0, 1232, 800)), 48);
    EXPECT_EQ(TUpdateWindowState::TaskBarThickness(screen, screen), 0);

    // Automatic mode, no newer version: nothing shown, the tray icon removed.
    TUpdateWindowState automatic(true);
    automatic.Place(screen, available);
    automatic.AddTrayIcon();
    automatic.OnNoUpdate();
    // Finished also follows a check that had an event; here it must not bring up the window that
    // OnNoUpdate left hidden.
    automatic.OnFinished();
    EXPECT_FALSE(automatic.TimerRunning);
    EXPECT_FALSE(automatic.Visible);
    EXPECT_FALSE(automatic.TrayIconShown);

    // Manual mode: slides in with the message.
    TUpdateWindowState manual(false);
    manual.Place(screen, available);
    // Placed 343 pixels from the right edge, with its top at the screen's bottom edge, so it
    // starts just out of view.
    EXPECT_EQ(manual.Left, 1280 - 343);
    EXPECT_EQ(manual.Top, 800);
    manual.AddTrayIcon();
    manual.OnNoUpdate();
    EXPECT_EQ(manual.Message, QStringLiteral("Korvanta Lumidesk is up to date."));
    EXPECT_TRUE(manual.TimerRunning);
    // Up by 6 pixels a tick until above the target (800 - 150 - 40 = 610).
    manual.Timer1Timer();
    EXPECT_EQ(manual.Top, 794);
    EXPECT_TRUE(manual.Visible);
    int ticks = 1;
    // The limit of 1000 turns a timer that never stops into a failed test instead of a hang. From
    // 800, 31 ticks give 614 and the 32nd gives 608, the first value above the target.
    while (manual.TimerRunning && ticks < 1000) {
        manual.Timer1Timer();
        ++ticks;
    }
    EXPECT_LT(manual.Top, 610);
    EXPECT_GE(manual.Top, 610 - 6);
    // No: down by 4 pixels a tick until out of view.
    manual.glowNoBtnClick();
    const int top = manual.Top;
    manual.Timer1Timer();
    EXPECT_EQ(manual.Top, top + 4);
    while (manual.TimerRunning)
        manual.Timer1Timer();
    // From 608, 48 ticks reach 800, which is not yet past the edge; the 49th gives 804.
    EXPECT_GT(manual.Top, 800);
    EXPECT_FALSE(manual.Visible);

    // An update: Yes and No; Yes gives the download page and closes the window.
    TUpdateWindowState update(true);
    update.AddTrayIcon();
    update.OnAvailable(QStringLiteral("4.1.0.123"), QStringLiteral("https://x.example/dl"));
    EXPECT_EQ(update.Message, QStringLiteral("Update  v.4.1.0 is available.\r\nWould you like to dowload it?"));
    EXPECT_TRUE(update.ButtonsVisible);
    EXPECT_TRUE(update.TrayIconShown);
    // The click returns the page's address and leaves opening it to the caller, so the state can
    // be tested without a browser.
    EXPECT_EQ(update.glowYesBtnClick(), QStringLiteral("https://x.example/dl"));
    EXPECT_TRUE(update.Closed);
    EXPECT_FALSE(update.TrayIconShown);

    // Not online and a download error show "X" and slide in; a manual check without any event says it
    // cannot update, an automatic one stays quiet.
    TUpdateWindowState offline(true);
    offline.OnNotOnline();
    EXPECT_EQ(offline.Message, QStringLiteral("No internet connection available.\r\nUpdating application is not possible."));
    EXPECT_TRUE(offline.CloseVisible && offline.TimerRunning);
    TUpdateWindowState failed(true);
    failed.OnDownloadError();
    EXPECT_EQ(failed.Message, QStringLiteral("Download Error.\r\nServer connection problem."));
    TUpdateWindowState quietAuto(true);
    quietAuto.AddTrayIcon();
    // Finished without an event before it is what a check without an update location gives.
    quietAuto.OnFinished();
    EXPECT_FALSE(quietAuto.TimerRunning);
    EXPECT_FALSE(quietAuto.TrayIconShown);
    TUpdateWindowState quietManual(false);
    quietManual.OnFinished();
    EXPECT_EQ(quietManual.Message, QStringLiteral("Update Error. Updating application is not possible."));
    EXPECT_TRUE(quietManual.TimerRunning);
}

TEST(UpdateCheck, UpdateVersionFileIsReadBoundedAndRollBackIsFound)
{
    TTempProgramFolder folder;
    // A missing file is a normal result with Exists false, not an error.
    EXPECT_FALSE(ReadUpdateVersionIni(folder.File(QStringLiteral("UpdateVersion.ini"))).Exists);
    folder.WriteFile(QStringLiteral("UpdateVersion.ini"), "[TOOL]\r\nname=Lumidesk\r\n[UPDATE_VERSION]\r\nVersion=3.9.0.0\r\n");
    const TUpdateVersionIni ini = ReadUpdateVersionIni(folder.File(QStringLiteral("UpdateVersion.ini")));
    EXPECT_TRUE(ini.Exists);
    EXPECT_EQ(ini.Name, QStringLiteral("Lumidesk"));
    EXPECT_EQ(ini.Version, QStringLiteral("3.9.0.0"));
    // The section and name are well formed, so it is the size that gets this file refused; it then
    // counts as not existing.
    folder.WriteFile(QStringLiteral("big/UpdateVersion.ini"), "[TOOL]\r\nname=x\r\n" + QByteArray(100000, ';'));
    EXPECT_FALSE(ReadUpdateVersionIni(folder.File(QStringLiteral("big/UpdateVersion.ini"))).Exists);

    // An empty path means there is nothing to roll back with; once Uninstupd is in the folder, its
    // full path is returned.
    EXPECT_TRUE(RollBackProgram(folder.Path()).isEmpty());
    folder.WriteFile(QStringLiteral("Uninstupd"), "#!/bin/sh\n");
    EXPECT_EQ(RollBackProgram(folder.Path()), folder.File(QStringLiteral("Uninstupd")));
}
