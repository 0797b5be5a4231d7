#include "app/InstanceChannel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QThread>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int HeaderSize = 16;

void PutU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

quint32 GetU32(const QByteArray& in, int at)
{
    return qFromLittleEndian<quint32>(in.constData() + at);
}

// One message to a running instance over its own connection.
class TLocalInstanceWindow : public IInstanceWindow {
public:
    TLocalInstanceWindow(QString name, int connectTimeout, int answerTimeout)
        : FName(std::move(name)), FConnectTimeout(connectTimeout), FAnswerTimeout(answerTimeout) {}

    int SendCopyData(quint32 tag, const QByteArray& block) override
    {
        return Send(EncodeInstanceMessage(WM_COPYDATA_MSG, tag, block));
    }
    void SendActivate() override { Send(EncodeInstanceMessage(WM_ACTIVATE_INSTANCE, 0, QByteArray())); }

private:
    int Send(const QByteArray& message)
    {
        QLocalSocket socket;
        socket.connectToServer(FName);
        if (!socket.waitForConnected(FConnectTimeout))
            return 0;
        socket.write(message);
        if (!socket.waitForBytesWritten(FConnectTimeout))
            return 0;
        QByteArray answer;
        while (answer.size() < 4) {
            if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(FAnswerTimeout))
                break;
            answer += socket.read(4 - answer.size());
        }
        socket.abort();
        return answer.size() == 4 ? static_cast<qint32>(GetU32(answer, 0)) : 0;
    }

    QString FName;
    int FConnectTimeout;
    int FAnswerTimeout;
};
} // namespace

namespace {
// Without a runtime folder: a folder of our own in the temporary folder that only this user can enter; none
// when another user holds the name or it is open to others.
QString PrivateTempFolder()
{
    const uint user = ::getuid();
    const QString folder = QDir::tempPath() + QStringLiteral("/lumidesk-") + QString::number(user);
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user
        || (info.st_mode & 0077) != 0)
        return QString();
    return folder;
}
} // namespace

QString InstanceSocketName(const QString& className)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = PrivateTempFolder();
    if (folder.isEmpty())
        return QString();
    return folder + u'/' + className + QStringLiteral(".socket");
}

QString InstanceLockName(const QString& className)
{
    const QString socket = InstanceSocketName(className);
    if (socket.isEmpty())
        return QString();
    return socket.left(socket.lastIndexOf(u'/') + 1) + className + QStringLiteral(".lock");
}

namespace {
// A lock file that names no process: left by a start that was killed, or found a full disk, between making the
// file and writing its process id into it. A live start writes the id right after making the file and holds a
// native lock on it all along, so such a file is taken over once it has named nobody for UnreadableLockGraceMs.
bool NamesAProcess(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host, application;
    return lock.getLockInfo(&pid, &host, &application);
}

// Removes a lock file that names no process, unless a live process holds it. The removal lock keeps two starts
// from removing each other's fresh lock, as QLockFile's own removal of a stale lock does.
bool RemoveUnreadableLock(QLockFile& lock, const QString& lockName)
{
    QLockFile removal(lockName + QStringLiteral(".rmlock"));
    if (!removal.tryLock(0))
        return false;
    return !NamesAProcess(lock) && lock.removeStaleLockFile();
}
} // namespace

TInstanceStart StartSingleInstance(QLockFile* lock, IInstanceFinder& finder, const QString& className,
                                   const QStringList& params, int waitMs)
{
    if (lock)
        lock->setStaleLockTime(0); // only a lock whose process is gone is stale, however old
    const QString lockName = InstanceLockName(className);
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer unreadable; // since when the lock file has named no process
    for (;;) {
        if (std::unique_ptr<IInstanceWindow> window = finder.FindWindow(className))
            return ForwardCommandLine(*window, params) ? TInstanceStart::HandedOver : TInstanceStart::Further;
        if (!lock || lock->tryLock(0))
            return TInstanceStart::Designer;
        if (lock->error() != QLockFile::LockFailedError)
            return TInstanceStart::Designer; // no lock can be made there: the designer runs on its own
        const bool named = NamesAProcess(*lock);
        if (named)
            unreadable.invalidate();
        else if (!unreadable.isValid())
            unreadable.start();
        else if (unreadable.elapsed() >= UnreadableLockGraceMs && !lockName.isEmpty()
                 && RemoveUnreadableLock(*lock, lockName))
            continue; // nobody answers and nobody holds it: the next round takes it
        if (clock.elapsed() >= waitMs)
            return named ? TInstanceStart::TimedOut : TInstanceStart::LockBlocked;
        // The holder is starting: its socket is not up yet.
        QThread::msleep(50);
    }
}

QByteArray EncodeInstanceMessage(quint32 message, quint32 tag, const QByteArray& data)
{
    QByteArray out;
    PutU32(out, message);
    PutU32(out, 0);
    PutU32(out, tag);
    PutU32(out, static_cast<quint32>(data.size()));
    out += data;
    return out;
}

TInstanceMessage ParseInstanceMessage(const QByteArray& received)
{
    TInstanceMessage m;
    if (received.size() < HeaderSize)
        return m;
    m.Message = GetU32(received, 0);
    m.Tag = GetU32(received, 8);
    const quint32 length = GetU32(received, 12);
    if ((m.Message != WM_COPYDATA_MSG && m.Message != WM_ACTIVATE_INSTANCE) || length > quint32(MaxHandOverBlock)) {
        m.State = TInstanceMessage::Invalid;
        return m;
    }
    if (received.size() < HeaderSize + qsizetype(length))
        return m;
    m.Block = received.mid(HeaderSize, length);
    m.State = TInstanceMessage::Complete;
    return m;
}

TInstanceServer::TInstanceServer(QObject* parent) : QObject(parent), FServer(new QLocalServer(this))
{
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(FServer, &QLocalServer::newConnection, this, &TInstanceServer::NewConnection);
}

TInstanceServer::~TInstanceServer()
{
    FServer->close();
}

QString TInstanceServer::ServerName() const
{
    return FServer->fullServerName();
}

bool TInstanceServer::Listen(const QString& className)
{
    QString name = InstanceSocketName(className);
    if (name.isEmpty())
        return false; // no private place for the socket: this instance stays on its own
    // A live instance answers on the name; listening would take the name from it.
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
    }
    if (FServer->listen(name))
        return true;
    // A crashed instance left its socket behind.
    QLocalServer::removeServer(name);
    return FServer->listen(name);
}

void TInstanceServer::NewConnection()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        FBuffers.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            FBuffers.remove(socket);
            socket->deleteLater();
        });
        // A peer that stalls is dropped.
        QPointer<QLocalSocket> guard(socket);
        QTimer::singleShot(FReadTimeout, this, [this, guard] {
            if (guard && FBuffers.contains(guard.data())) {
                FBuffers.remove(guard.data());
                guard->abort();
                guard->deleteLater();
            }
        });
        if (socket->bytesAvailable() > 0)
            ReadFrom(socket);
    }
}

void TInstanceServer::ReadFrom(QLocalSocket* socket)
{
    auto it = FBuffers.find(socket);
    if (it == FBuffers.end())
        return;
    it.value() += socket->readAll();
    const TInstanceMessage m = ParseInstanceMessage(it.value());
    if (m.State == TInstanceMessage::Incomplete)
        return;
    if (m.State == TInstanceMessage::Invalid) {
        Answer(socket, 0);
        return;
    }
    FBuffers.remove(socket); // complete: no further reads, no time-out
    QPointer<QLocalSocket> guard(socket);
    qint32 result = 0;
    if (m.Message == WM_COPYDATA_MSG) {
        result = OnCopyData ? OnCopyData(m.Tag, m.Block) : 0;
    } else if (OnActivate) {
        OnActivate();
    }
    if (guard)
        Answer(guard.data(), result);
}

void TInstanceServer::Answer(QLocalSocket* socket, qint32 result)
{
    FBuffers.remove(socket);
    QByteArray answer;
    PutU32(answer, static_cast<quint32>(result));
    socket->write(answer);
    socket->flush();
    socket->disconnectFromServer();
}

std::unique_ptr<IInstanceWindow> TLocalInstanceFinder::FindWindow(const QString& className)
{
    QString name = InstanceSocketName(className);
    if (name.isEmpty())
        return nullptr;
    QLocalSocket probe;
    probe.connectToServer(name);
    if (!probe.waitForConnected(FConnectTimeout))
        return nullptr;
    probe.abort();
    return std::make_unique<TLocalInstanceWindow>(name, FConnectTimeout, FAnswerTimeout);
}
