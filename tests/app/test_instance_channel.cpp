// The local-socket transport of the hand-over: one process plays both sides (the sender in a thread).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <thread>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/InstanceChannel.h"

namespace {
// Every test gets its own private runtime folder, so the socket is its own.
class InstanceChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        FPrevious = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", FRuntime.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", FPrevious); }

    // Runs work in a thread while the event loop serves the server; returns when it finished.
    template <typename F>
    void RunBeside(F work, int timeoutMs = 10000)
    {
        std::atomic<bool> done{false};
        std::thread t([&] {
            work();
            done = true;
        });
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        t.join();
    }

    QTemporaryDir FRuntime;
    QByteArray FPrevious;
};
} // namespace

TEST_F(InstanceChannel, BlockIsAnsweredAndActivationArrives)
{
    TInstanceServer server;
    ASSERT_TRUE(server.Listen(InstanceClassName));
    QByteArray received;
    quint32 receivedTag = 0;
    int activations = 0;
    server.OnCopyData = [&](quint32 tag, const QByteArray& block) {
        receivedTag = tag;
        received = block;
        return 1;
    };
    server.OnActivate = [&] { ++activations; };
    bool ends = false;
    RunBeside([&] {
        TLocalInstanceFinder finder;
        ends = ActivateRunningInstance(finder, InstanceClassName, {QStringLiteral("ab"), QStringLiteral("c")});
    });
    EXPECT_TRUE(ends);
    EXPECT_EQ(receivedTag, HandOverTag);
    EXPECT_EQ(received, QByteArray("ab\0c\0\0", 6));
    QElapsedTimer clock;
    clock.start();
    while (activations == 0 && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(activations, 1);
}

TEST_F(InstanceChannel, NoRunningInstanceIsFoundQuickly)
{
    TLocalInstanceFinder finder(300);
    EXPECT_EQ(finder.FindWindow(InstanceClassName), nullptr);
}

TEST_F(InstanceChannel, ForeignTagAndOversizedBlockAreRefused)
{
    TInstanceServer server;
    ASSERT_TRUE(server.Listen(InstanceClassName));
    int calls = 0;
    server.OnCopyData = [&](quint32 tag, const QByteArray& block) {
        ++calls;
        return ReceiveHandOver(tag, block, {});
    };
    int foreign = -1;
    int oversized = -1;
    RunBeside([&] {
        TLocalInstanceFinder finder;
        auto window = finder.FindWindow(InstanceClassName);
        if (!window)
            return;
        foreign = window->SendCopyData(0xDEADBEEFu, QByteArray("x\0\0", 3));
        oversized = window->SendCopyData(HandOverTag, QByteArray(MaxHandOverBlock + 1, 'a'));
    });
    EXPECT_EQ(foreign, 0);
    EXPECT_EQ(oversized, 0);
    EXPECT_EQ(calls, 1); // the oversized block never reached the handler
}

TEST_F(InstanceChannel, StalledPeerIsDroppedAndOthersAreStillServed)
{
    TInstanceServer server;
    server.SetReadTimeout(300);
    ASSERT_TRUE(server.Listen(InstanceClassName));
    server.OnCopyData = [](quint32, const QByteArray&) { return 1; };
    QLocalSocket stalled;
    stalled.connectToServer(server.ServerName());
    ASSERT_TRUE(stalled.waitForConnected(1000));
    stalled.write(QByteArray("\x4a\0\0", 3)); // a header that never completes
    stalled.flush();
    QElapsedTimer clock;
    clock.start();
    while (stalled.state() == QLocalSocket::ConnectedState && clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        stalled.waitForDisconnected(10);
    }
    EXPECT_NE(stalled.state(), QLocalSocket::ConnectedState);
    int answer = -1;
    RunBeside([&] {
        TLocalInstanceFinder finder;
        if (auto window = finder.FindWindow(InstanceClassName))
            answer = window->SendCopyData(HandOverTag, BuildHandOverBlock({QStringLiteral("x")}));
    });
    EXPECT_EQ(answer, 1);
}

TEST_F(InstanceChannel, StaleSocketIsReplacedButALiveOneIsNot)
{
    const QString name = InstanceSocketName(InstanceClassName);
    {
        QFile leftOver(name); // what a crashed instance leaves behind
        ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    }
    TInstanceServer first;
    EXPECT_TRUE(first.Listen(InstanceClassName));
    TInstanceServer second;
    EXPECT_FALSE(second.Listen(InstanceClassName));
    EXPECT_TRUE(QFile::exists(name));
}

TEST_F(InstanceChannel, SocketLivesInThePrivateRuntimeFolder)
{
    EXPECT_EQ(InstanceSocketName(InstanceClassName), FRuntime.path() + QStringLiteral("/Korvanta.Lumidesk.socket"));
    TInstanceServer server;
    ASSERT_TRUE(server.Listen(InstanceClassName));
    QFile::Permissions p = QFileInfo(server.ServerName()).permissions();
    EXPECT_FALSE(p & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
}

TEST_F(InstanceChannel, WithoutARuntimeFolderTheSocketGoesToAPrivateTemporaryFolder)
{
    // A runtime folder that cannot exist (below a file).
    QFile blocker(FRuntime.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_RUNTIME_DIR", blocker.fileName().toLocal8Bit() + "/runtime");
    QTemporaryDir temp;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    // The platform's own fallback in the temporary folder is taken by a file.
    const passwd* account = ::getpwuid(::geteuid());
    ASSERT_NE(account, nullptr);
    QFile taken(temp.path() + QStringLiteral("/runtime-") + QString::fromLocal8Bit(account->pw_name));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const QString folder = temp.path() + QStringLiteral("/lumidesk-") + QString::number(::getuid());
    EXPECT_EQ(InstanceSocketName(InstanceClassName), folder + QStringLiteral("/Korvanta.Lumidesk.socket"));
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0) << "open to others";
    // A folder of that name that others may enter is not used.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7777)));
    EXPECT_TRUE(InstanceSocketName(InstanceClassName).isEmpty());
    TInstanceServer server;
    EXPECT_FALSE(server.Listen(InstanceClassName));
    TLocalInstanceFinder finder(200);
    EXPECT_EQ(finder.FindWindow(InstanceClassName), nullptr);
    if (previousTemp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemp);
}

TEST(InstanceMessage, HeaderDecidesEarlyAndTheBlockCompletesTheMessage)
{
    const QByteArray whole = EncodeInstanceMessage(WM_COPYDATA_MSG, HandOverTag, QByteArray("ab\0\0", 4));
    EXPECT_EQ(whole.size(), 20);
    for (int n = 0; n < whole.size(); ++n)
        EXPECT_EQ(ParseInstanceMessage(whole.left(n)).State, TInstanceMessage::Incomplete) << n;
    TInstanceMessage m = ParseInstanceMessage(whole);
    EXPECT_EQ(m.State, TInstanceMessage::Complete);
    EXPECT_EQ(m.Message, WM_COPYDATA_MSG);
    EXPECT_EQ(m.Tag, HandOverTag);
    EXPECT_EQ(m.Block, QByteArray("ab\0\0", 4));

    QByteArray huge = EncodeInstanceMessage(WM_COPYDATA_MSG, HandOverTag, QByteArray());
    huge[12] = char(0xFF); // length 0x...FF: far above the cap, refused before any data arrives
    huge[15] = char(0x7F);
    EXPECT_EQ(ParseInstanceMessage(huge).State, TInstanceMessage::Invalid);
    EXPECT_EQ(ParseInstanceMessage(EncodeInstanceMessage(0x1234, 0, QByteArray())).State, TInstanceMessage::Invalid);
    EXPECT_EQ(ParseInstanceMessage(EncodeInstanceMessage(WM_ACTIVATE_INSTANCE, 0, QByteArray())).State,
              TInstanceMessage::Complete);
    EXPECT_EQ(ParseInstanceMessage(EncodeInstanceMessage(WM_COPYDATA_MSG, 0, QByteArray(MaxHandOverBlock, 'x'))).State,
              TInstanceMessage::Complete);
}

// The start as a whole: the lock beside the socket decides who is the designer; a start that finds the lock
// held waits for the holder's socket and hands its command line over, or gives up after the wait; a lock left
// by a process that is gone is taken over.
TEST_F(InstanceChannel, OneDesignerHoldsTheLockAndALaterStartHandsOver)
{
    const QString lockName = InstanceLockName(InstanceClassName);
    EXPECT_EQ(lockName, FRuntime.path() + QStringLiteral("/Korvanta.Lumidesk.lock"));
    TLocalInstanceFinder finder(200, 5000);
    QLockFile first(lockName);
    ASSERT_EQ(StartSingleInstance(&first, finder, InstanceClassName, {}, 0), TInstanceStart::Designer);
    EXPECT_TRUE(first.isLocked());

    // The holder has not made its socket yet: a second start waits, then gives up.
    QLockFile second(lockName);
    EXPECT_EQ(StartSingleInstance(&second, finder, InstanceClassName, {}, 300), TInstanceStart::TimedOut);
    EXPECT_FALSE(second.isLocked());

    // The holder's socket comes up while the second start waits: the parameter goes over.
    QList<QByteArray> blocks;
    int activations = 0;
    TInstanceServer server;
    server.OnCopyData = [&](quint32, const QByteArray& block) {
        blocks << block;
        return 1;
    };
    server.OnActivate = [&] { ++activations; };
    std::atomic<int> result{-1};
    QTimer::singleShot(300, &server, [&server] { EXPECT_TRUE(server.Listen(InstanceClassName)); });
    RunBeside([&] {
        QLockFile third(lockName);
        TLocalInstanceFinder finderInThread(200, 5000);
        result = int(StartSingleInstance(&third, finderInThread, InstanceClassName, {QStringLiteral("p.lmdk")}, 8000));
    });
    EXPECT_EQ(result, int(TInstanceStart::HandedOver));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks.front(), QByteArray("p.lmdk\0\0", 8));
    EXPECT_EQ(activations, 1);
}

TEST_F(InstanceChannel, ALockLeftByAProcessThatIsGoneIsTakenOver)
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted(10000));
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished(10000));
    ASSERT_GT(pid, 0);
    QFile stale(InstanceLockName(InstanceClassName));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(pid) + "\nlumidesk\n\n");
    stale.close();
    QLockFile lock(stale.fileName());
    TLocalInstanceFinder finder(200);
    EXPECT_EQ(StartSingleInstance(&lock, finder, InstanceClassName, {}, 2000), TInstanceStart::Designer);
    EXPECT_TRUE(lock.isLocked());
}

// A lock file that names no process (a start killed, or a full disk, between making it and writing the process id)
// and whose socket nobody answers is taken over after a short wait; one that a live process holds is not, and
// then the start is not told that another designer is starting.
TEST_F(InstanceChannel, ALockThatNamesNoProcessIsTakenOverUnlessALiveProcessHoldsIt)
{
    const QString lockName = InstanceLockName(InstanceClassName);
    for (const QByteArray& content : {QByteArray(), QByteArray("\x01garbage\xff\n\n"), QByteArray("lumidesk\n12\n")}) {
        SCOPED_TRACE(content.toStdString());
        QFile damaged(lockName);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(content);
        damaged.close();
        QLockFile lock(lockName);
        TLocalInstanceFinder finder(200);
        // The wait is only a guard against a hang: the takeover comes long before it.
        EXPECT_EQ(StartSingleInstance(&lock, finder, InstanceClassName, {}, 30000), TInstanceStart::Designer);
        EXPECT_TRUE(lock.isLocked());
        qint64 pid = 0;
        QString host, application;
        EXPECT_TRUE(lock.getLockInfo(&pid, &host, &application));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
        lock.unlock();
    }

    // The same garbage, but a live process has the file open and locked: it stays, and the start ends without
    // claiming that a designer is starting.
    QFile held(lockName);
    ASSERT_TRUE(held.open(QIODevice::WriteOnly | QIODevice::Truncate));
    held.write("garbage\n");
    held.flush();
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    QLockFile lock(lockName);
    TLocalInstanceFinder finder(200);
    EXPECT_EQ(StartSingleInstance(&lock, finder, InstanceClassName, {}, UnreadableLockGraceMs + 1000),
              TInstanceStart::LockBlocked);
    EXPECT_FALSE(lock.isLocked());
    EXPECT_TRUE(QFile::exists(lockName));
}
