// The program as a user starts it: a real window under a virtual X server, and a second start that hands its
// command line to the first. Each check has its own program and runtime folders and a time limit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QLabel>
#include <utility>

#include "app/InstanceChannel.h"
#include "platform/Settings.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

namespace {
// The path of the program under test. The environment variable wins over the folder compiled in
// under the same name, so the tests can run against another build. The compiled-in folder is used
// just when the variable is unset.
QString Executable()
{
    QString bin = qEnvironmentVariable("LUMIDESK_BIN_DIR", QStringLiteral(LUMIDESK_BIN_DIR));
    return bin + QStringLiteral("/lumidesk");
}

// Runs the built program in child processes. FHome serves as their program folder and FRuntime
// holds the socket and the lock, so starts within one test meet each other but not a designer
// already running on the machine. Start() adds each process to FStarted, and TearDown ends what is
// still running.
class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(Executable())) << Executable().toStdString();
        QFile settings(FHome.filePath(QStringLiteral("Settings.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        // Tips are turned off so that no tip window comes up in a program nobody operates.
        settings.write("[Settings]\r\nShowTipsOnStartup=0\r\n");
        settings.close();
        QFile::copy(QFileInfo(Executable()).absolutePath() + QStringLiteral("/UpdateVersion.ini"),
                    FHome.filePath(QStringLiteral("UpdateVersion.ini")));
        FPreviousRuntime = qgetenv("XDG_RUNTIME_DIR");
        // The test process needs the folder as well: in some tests it is the running instance
        // itself and must listen where the children look.
        qputenv("XDG_RUNTIME_DIR", FRuntime.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // Runs before the temporary folders are destroyed, so no child is still using them when
        // they are removed. The wait after kill() lets the process really end before its object is
        // deleted.
        for (QProcess* p : FStarted) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        qputenv("XDG_RUNTIME_DIR", FPreviousRuntime);
    }

    // The environment for a child. With offscreen false the platform choice is removed, so that Qt
    // takes the display which xvfb-run provides.
    QProcessEnvironment Environment(bool offscreen) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LUMIDESK_HOME"), FHome.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRuntime.path());
        // An inherited value would make other starts take a picture; the one test that wants it
        // puts it in again afterwards.
        env.remove(QStringLiteral("LUMIDESK_TEST_SCREENSHOT"));
        if (offscreen)
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        else
            env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }

    // Returns at once, without waiting for the process to be up. The pointer stays owned by
    // FStarted, so callers must not delete it.
    QProcess* Start(const QString& program, const QStringList& args, const QProcessEnvironment& env)
    {
        auto* p = new QProcess;
        FStarted << p;
        p->setProcessEnvironment(env);
        // The child's error output appears in the test's own output, while its standard output
        // stays with the QProcess.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(program, args);
        return p;
    }

    // Serves events while waiting (the test may itself be the running instance).
    static bool WaitFinished(QProcess* p, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        // Works in slices of about 20 ms. If the test waited without serving events, a child
        // waiting for the test's reply would hang until the time limit. A process that is already
        // over, or never started, counts as finished at once.
        while (p->state() != QProcess::NotRunning && clock.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            p->waitForFinished(20);
        }
        return p->state() == QProcess::NotRunning;
    }

    // Tries to connect until something listens on the socket. A socket file alone is not enough,
    // since a killed instance can leave one behind that refuses connections.
    bool WaitForInstance(int ms) const
    {
        QElapsedTimer clock;
        clock.start();
        const QString name = FRuntime.path() + QStringLiteral("/Korvanta.Lumidesk.socket");
        while (clock.elapsed() < ms) {
            // A new socket for each try, so no state of a failed attempt is carried over.
            QLocalSocket probe;
            probe.connectToServer(name);
            if (probe.waitForConnected(200)) {
                // The probe sends nothing; it drops the connection as soon as it is made.
                probe.abort();
                return true;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        }
        return false;
    }

    QTemporaryDir FHome;
    QTemporaryDir FRuntime;
    // The value from before SetUp, which TearDown puts back for later tests in this process.
    QByteArray FPreviousRuntime;
    QList<QProcess*> FStarted;
};
} // namespace

TEST_F(ProgramStart, MainWindowComesUpUnderAVirtualXServer)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    // The picture stays in the build folder, out of the source tree.
    const QString shot = QFileInfo(Executable()).absolutePath() + QStringLiteral("/../screenshots/main_window.png");
    QDir().mkpath(QFileInfo(shot).absolutePath());
    // A picture left by an earlier run would otherwise pass the checks although this run wrote
    // none.
    QFile::remove(shot);
    QProcessEnvironment env = Environment(false);
    env.insert(QStringLiteral("LUMIDESK_TEST_SCREENSHOT"), shot);
    // "-a" lets xvfb-run pick a free display number, and "-s" passes the screen size to the
    // server. The size must agree with the 1280 x 900 expected of the picture below.
    QProcess* p = Start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x900x24"), Executable()}, env);
    // Nobody closes the window: with the screenshot variable set, the program has to end on its
    // own.
    ASSERT_TRUE(WaitFinished(p, 90000)) << "the program did not come up and end in time";
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << shot.toStdString();
    EXPECT_EQ(picture.size(), QSize(1280, 900));
    // Not an empty screen: the window drew something of several colours.
    QSet<QRgb> colours;
    // Looks at every 16th pixel both ways, 80 columns by 57 rows or 4560 points, which is enough
    // to find five colours without reading the whole picture.
    for (int y = 0; y < picture.height(); y += 16)
        for (int x = 0; x < picture.width(); x += 16)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
}

TEST_F(ProgramStart, SecondStartHandsItsParameterToTheFirstAndEnds)
{
    QProcess* first = Start(Executable(), {}, Environment(true));
    ASSERT_TRUE(first->waitForStarted(10000));
    // Without this wait the second start could win the race and become the designer itself.
    ASSERT_TRUE(WaitForInstance(60000)) << "the first instance did not come up";
    QFile project(FHome.filePath(QStringLiteral("p.lmdk")));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    // The file exists but is empty. The test looks at the hand-over and at the first process
    // staying alive, not at what opening the file brings.
    project.close();
    QProcess* second = Start(Executable(), {project.fileName()}, Environment(true));
    ASSERT_TRUE(WaitFinished(second, 30000)) << "the second start did not end";
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(first->state(), QProcess::Running);
    // The first instance still answers.
    EXPECT_TRUE(WaitForInstance(5000));
}

// Two starts at the same moment: one designer comes up, the other hands over to it and ends.
TEST_F(ProgramStart, TwoStartsAtTheSameMomentGiveOneDesigner)
{
    QProcess* a = Start(Executable(), {}, Environment(true));
    // There is deliberately no wait between the two starts, so either may become the designer and
    // the test must not assume which.
    QProcess* b = Start(Executable(), {}, Environment(true));
    ASSERT_TRUE(a->waitForStarted(10000));
    ASSERT_TRUE(b->waitForStarted(10000));
    ASSERT_TRUE(WaitForInstance(60000)) << "no designer came up";
    QElapsedTimer clock;
    clock.start();
    // Ends as soon as one of the two is over. The wait on a paces the loop; the end of b is
    // noticed through the events served.
    while (clock.elapsed() < 60000 && a->state() != QProcess::NotRunning && b->state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        a->waitForFinished(20);
    }
    // Comparing the two states as booleans fails in both bad cases: two designers still running
    // after 60 s, or both processes gone.
    ASSERT_NE(a->state() == QProcess::NotRunning, b->state() == QProcess::NotRunning) << "not exactly one designer";
    QProcess* ended = a->state() == QProcess::NotRunning ? a : b;
    QProcess* designer = ended == a ? b : a;
    EXPECT_EQ(ended->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended->exitCode(), 0);
    // The designer stays and still answers.
    EXPECT_FALSE(WaitFinished(designer, 1000));
    EXPECT_TRUE(WaitForInstance(5000));
}

// A lock file left empty or holding garbage by an earlier start never keeps the designer from coming up.
TEST_F(ProgramStart, ADamagedLockFileDoesNotHoldTheDesignerBack)
{
    for (const QByteArray& content : {QByteArray(), QByteArray("\x03#garbage\n\x7f")}) {
        // Names the round in a failure message: 0 bytes for the empty file, 11 for the garbage.
        SCOPED_TRACE(content.size());
        QFile lock(FRuntime.path() + QStringLiteral("/Korvanta.Lumidesk.lock"));
        // Truncate matters in the second round, where the lock of the killed first designer may
        // still lie in the same folder.
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(content);
        lock.close();
        QProcess* p = Start(Executable(), {}, Environment(true));
        ASSERT_TRUE(p->waitForStarted(10000));
        // A guard against a hang only: the start takes the lock over within a few seconds.
        EXPECT_TRUE(WaitForInstance(40000)) << "the designer did not come up";
        EXPECT_EQ(p->state(), QProcess::Running);
        p->kill();
        // The old designer must be gone before the next round, or its socket could answer the
        // probe meant for the new one.
        p->waitForFinished(5000);
    }
}

TEST_F(ProgramStart, SecondStartSendsTheBlockAndTheActivation)
{
    TInstanceServer running;
    // The test plays the running designer. It listens under the program's own name in FRuntime, so
    // the child finds it and hands over instead of opening a window.
    ASSERT_TRUE(running.Listen(InstanceClassName));
    QList<QByteArray> blocks;
    int activations = 0;
    // Runs while WaitFinished serves events. Returning 1 accepts the block and lets the sender
    // end; 0 refuses it.
    running.OnCopyData = [&](quint32 tag, const QByteArray& block) {
        blocks << block;
        return tag == HandOverTag ? 1 : 0;
    };
    running.OnActivate = [&] { ++activations; };
    QProcess* second = Start(Executable(), {QStringLiteral("x.lmdk"), QStringLiteral("y")}, Environment(true));
    ASSERT_TRUE(WaitFinished(second, 30000));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_EQ(blocks.size(), 1);
    // Each parameter ends with a zero byte and one more closes the list: 6 + 1 + 1 + 1 + 1 = 10
    // bytes. The length is given because QByteArray would otherwise stop at the first zero.
    EXPECT_EQ(blocks.front(), QByteArray("x.lmdk\0y\0\0", 10));
    EXPECT_EQ(activations, 1);

    // Without parameters only the activation is sent.
    blocks.clear();
    QProcess* third = Start(Executable(), {}, Environment(true));
    ASSERT_TRUE(WaitFinished(third, 30000));
    EXPECT_EQ(third->exitCode(), 0);
    EXPECT_TRUE(blocks.isEmpty());
    // The counter was not reset, so 2 means one more activation than before.
    EXPECT_EQ(activations, 2);
}

TEST_F(ProgramStart, RefusedHandOverStartsAFurtherInstance)
{
    TInstanceServer running;
    ASSERT_TRUE(running.Listen(InstanceClassName));
    // Refuses whatever is sent.
    running.OnCopyData = [](quint32, const QByteArray&) { return 0; };
    int activations = 0;
    running.OnActivate = [&] { ++activations; };
    // This process is meant to stay up; TearDown kills it.
    QProcess* second = Start(Executable(), {QStringLiteral("x.lmdk")}, Environment(true));
    // It goes on starting: still running after the hand-over was refused.
    EXPECT_FALSE(WaitFinished(second, 3000));
    // The activation follows an accepted block, so a refusal must leave the counter at 0.
    EXPECT_EQ(activations, 0);
}

TEST_F(ProgramStart, ARelativeProjectNameIsHandedOverAbsolute)
{
    TInstanceServer running;
    ASSERT_TRUE(running.Listen(InstanceClassName));
    QList<QByteArray> blocks;
    running.OnCopyData = [&](quint32 tag, const QByteArray& block) {
        blocks << block;
        return tag == HandOverTag ? 1 : 0;
    };
    QTemporaryDir folder;
    QFile project(folder.filePath(QStringLiteral("MyProject.lmdk")));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.close();
    // Started from the project's folder with the bare name, as "./run.sh MyProject.lmdk" there does.
    auto* second = new QProcess;
    // Start() cannot set a working folder, so the process is built by hand and must be put on the
    // list for TearDown to end and delete it.
    FStarted << second;
    second->setProcessEnvironment(Environment(true));
    second->setWorkingDirectory(folder.path());
    second->start(Executable(), {QStringLiteral("MyProject.lmdk"), QStringLiteral("no-such-file")});
    ASSERT_TRUE(WaitFinished(second, 30000));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_EQ(blocks.size(), 1);
    // The existing file arrives with its full path, since the receiver has another working folder
    // and could not resolve the bare name. The name without a file stays as typed: 12 characters
    // and two zero bytes make 14.
    const QByteArray expected = QFile::encodeName(QFileInfo(project.fileName()).absoluteFilePath()) + '\0'
                                + QByteArray("no-such-file\0\0", 14);
    EXPECT_EQ(blocks.front(), expected);
}

// The test is the running designer; two later starts hand over one project each, the second while the first
// open asks its question.
TEST_F(ProgramStart, TwoHandOversWithAQuestionPendingEndWithTheSecondProjectAlone)
{
    // The designer runs inside the test process here, so it needs its own program folder; FHome
    // serves the children alone.
    TTempProgramFolder folder;
    folder.WriteFile(QStringLiteral("Settings.ini"), "[Settings]\r\nShowTipsOnStartup=0\r\n");
    // Settings loaded earlier in this process would hide the file just written.
    FreeProgramSettings();
    QByteArray sound = ReadAll(FixturePath(QStringLiteral("app/open/sound.lmdk")));
    const QString first = FHome.filePath(QStringLiteral("First.lmdk"));
    const QString second = FHome.filePath(QStringLiteral("Second.lmdk"));
    QByteArray unknownBoard = sound;
    // An unknown board is what raises the question. The text must match the fixture exactly,
    // spaces included; otherwise nothing is replaced, no question comes, and the check of asked
    // fails.
    unknownBoard.replace("BOARD         = Custom", "BOARD         = Board Nobody Knows");
    // Each QFile closes at the end of its round, so the contents are on disk before a child is
    // started with the name.
    for (const auto& [file, bytes] : {std::pair{first, unknownBoard}, std::pair{second, sound}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    bool asked = false;
    dialogs.OnShow = [&](const TTaskDialogSpec& spec) {
        // Lets the hand-over happen once. The flag is set before the child starts, because serving
        // events in here can bring up another dialog and enter this handler again.
        if (asked || !spec.Instruction.startsWith(QLatin1String("New Board Definition")))
            return;
        asked = true;
        // While the question is up, the second start hands its project over.
        QProcess* handOver = Start(Executable(), {second}, Environment(true));
        // The window lives in this process, so it receives the second project during this wait,
        // while the first open is still held up by the question.
        EXPECT_TRUE(WaitFinished(handOver, 30000));
        EXPECT_EQ(handOver->exitCode(), 0);
        QElapsedTimer settle;
        settle.start();
        // Gives anything the hand-over has queued time to run while the question is still open,
        // which is when a second open could break into the first.
        while (settle.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    {
        // The inner block destroys the window before the files are read back and the settings are
        // freed.
        TfrmMain window;
        window.show();
        // If the window were not listening, the child would come up as a designer of its own and
        // not end.
        ASSERT_TRUE(window.InstanceListening());
        QProcess* handOver = Start(Executable(), {first}, Environment(true));
        ASSERT_TRUE(WaitFinished(handOver, 30000));
        EXPECT_EQ(handOver->exitCode(), 0);
        QElapsedTimer clock;
        clock.start();
        // Waits for the question, for the second project to be the open one, for the lifecycle to
        // be idle and for its queue to be empty. The name alone could be set while an open is
        // still under way.
        while (clock.elapsed() < 20000 && (!asked || window.State.ProjectFileName != second || window.Lifecycle.Busy()
                                           || !window.Lifecycle.PendingOpens().isEmpty()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(asked);
        EXPECT_EQ(window.State.ProjectFileName, second);
        // Both files hold the same screens, so a number above 2 would mean that the first
        // project's were kept beside the second's.
        EXPECT_EQ(window.State.Screens.size(), 2u);
        EXPECT_TRUE(window.windowTitle().endsWith(QLatin1String(" - Second.lmdk")));
        EXPECT_EQ(window.StatusFile->text(), second);
        EXPECT_FALSE(window.State.Modified);
    }
    // Neither file may be rewritten, not even the one whose board was unknown.
    EXPECT_EQ(ReadAll(first), unknownBoard);
    EXPECT_EQ(ReadAll(second), sound);
    FreeProgramSettings();
}

// The start script's layout of the user's projects folder: the examples are copied once, a user's saved edits
// survive every later build and start, and the registry stand-in names the user's folder.
namespace {
// Runs the script as a start of the program would and returns what it prints, without the line
// end; the test expects the projects folder there. The checks are EXPECT because ASSERT cannot be
// used in a function that returns a value.
QString RunUserProjects(const QString& buildDir, const QString& projects)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMIDESK_PROJECTS"), projects);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {QStringLiteral(LUMIDESK_SOURCE_DIR) + QStringLiteral("/scripts/user-projects.sh"),
                                     buildDir});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Creates missing folders on the way and replaces an existing file. A failed ASSERT leaves this
// helper, not the test that called it.
void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A file that cannot be opened gives an empty array, so a missing copy shows up as a failed
// comparison.
QByteArray ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(UserProjectsFolder, ExamplesAreCopiedOnceAndUserEditsSurviveRebuilds)
{
    QTemporaryDir tmp;
    const QString build = tmp.filePath(QStringLiteral("build"));
    const QString projects = tmp.filePath(QStringLiteral("home/Projects"));
    const QString original = build + QStringLiteral("/bin/Projects/Thermostat.lmdk");
    const QString copy = projects + QStringLiteral("/Thermostat.lmdk");
    WriteText(original, "original\r\n");
    // An entry left by an older start names the originals; it must move to the user's folder.
    WriteText(build + QStringLiteral("/bin/Registry.ini"),
              QByteArray("[HKEY_CURRENT_USER\\Software\\Korvanta\\Lumidesk]\r\nProjects=")
                  + build.toLocal8Bit() + "/bin/Projects\r\n");

    // The projects folder does not exist yet, so the first run has to create it before copying.
    EXPECT_EQ(RunUserProjects(build, projects), projects);
    EXPECT_EQ(ReadText(copy), QByteArray("original\r\n"));

    // The user saves the example; the next build lays the originals anew and the next start runs the script again.
    WriteText(copy, "user's edit\r\n");
    // The rebuilt original differs from both the first one and the user's edit, so a second copy
    // would be noticed.
    WriteText(original, "original, rebuilt\r\n");
    RunUserProjects(build, projects);
    EXPECT_EQ(ReadText(copy), QByteArray("user's edit\r\n"));

    const QByteArray registry = ReadText(build + QStringLiteral("/bin/Registry.ini"));
    // After two runs the section still stands once: the script changes the entry in place instead
    // of adding another.
    EXPECT_EQ(registry.count("[HKEY_CURRENT_USER\\Software\\Korvanta\\Lumidesk]"), 1);
    EXPECT_TRUE(registry.contains("Projects=" + projects.toLocal8Bit() + "\r\n")) << registry.toStdString();
    // The user's folder ends in "home/Projects", so a match could come just from the old entry
    // naming the build folder.
    EXPECT_FALSE(registry.contains("/bin/Projects")) << registry.toStdString();
}
