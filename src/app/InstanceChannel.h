#pragma once
// The transport of the single-instance hand-over: a local socket that only the same user can reach, named
// after the main window's class name. A message is a 16-byte header (message, wParam, tag, data length; each
// 32 bits, little endian) followed by the data; the receiver answers with one 32-bit result and closes.
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/StartUp.h"

class QLocalServer;
class QLocalSocket;
class QLockFile;

// The socket path for a class name: in the user's private runtime folder, else in a folder of the temporary
// folder that only the user can enter; empty when there is no such place (no single instance then).
QString InstanceSocketName(const QString& className);

// The lock file beside the socket that makes one designer per user; empty when the socket has no place.
QString InstanceLockName(const QString& className);

// How a start goes on.
enum class TInstanceStart {
    Designer,   // this process is the user's designer (it holds the lock, or there is no place for one)
    HandedOver, // the running designer took the command line over: end now
    Further,    // a running window refused the hand-over: start as a further instance
    TimedOut,   // another start holds the lock and did not come up in time: end now
    LockBlocked // the lock file names no process, yet it could not be taken over in time: end now
};
// How long a lock file that names no process and whose socket nobody answers is left before it is taken over.
constexpr int UnreadableLockGraceMs = 1500;
// Decides the start: a running designer that answers takes the command line over; otherwise the lock is taken
// (a lock left by a process that is gone is taken over, and so is one that names no process once it has stayed
// so for UnreadableLockGraceMs while no live process holds it). While another start holds it, its socket is
// awaited for up to waitMs, so two starts at the same moment give one designer. lock is held on Designer.
TInstanceStart StartSingleInstance(QLockFile* lock, IInstanceFinder& finder, const QString& className,
                                   const QStringList& params, int waitMs);

QByteArray EncodeInstanceMessage(quint32 message, quint32 tag, const QByteArray& data);

// One message as read so far from a peer.
struct TInstanceMessage {
    enum TState { Incomplete, Invalid, Complete };
    TState State = Incomplete;
    quint32 Message = 0;
    quint32 Tag = 0;
    QByteArray Block;
};
// Reads a message from the bytes received so far: Invalid for an unknown message or a block larger than
// MaxHandOverBlock (known from the header alone), Incomplete until the whole block is there.
TInstanceMessage ParseInstanceMessage(const QByteArray& received);

// The receiving side, owned by the main window.
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit TInstanceServer(QObject* parent = nullptr);
    ~TInstanceServer() override;

    // Starts listening; a stale socket of a crashed instance is removed. False when another live instance
    // already listens or the socket cannot be made.
    bool Listen(const QString& className);
    QString ServerName() const;
    void SetReadTimeout(int ms) { FReadTimeout = ms; }

    // Handlers: the copy-data handler gives the answer; the activation request has none.
    std::function<int(quint32 tag, const QByteArray& block)> OnCopyData;
    std::function<void()> OnActivate;

private:
    void NewConnection();
    void ReadFrom(QLocalSocket* socket);
    void Answer(QLocalSocket* socket, qint32 result);

    QLocalServer* FServer;
    QHash<QLocalSocket*, QByteArray> FBuffers;
    int FReadTimeout = 3000;
};

// The sending side: finds a running instance by connecting to its socket.
class TLocalInstanceFinder : public IInstanceFinder {
public:
    explicit TLocalInstanceFinder(int connectTimeoutMs = 1000, int answerTimeoutMs = 60000)
        : FConnectTimeout(connectTimeoutMs), FAnswerTimeout(answerTimeoutMs) {}
    std::unique_ptr<IInstanceWindow> FindWindow(const QString& className) override;

private:
    int FConnectTimeout;
    int FAnswerTimeout;
};
