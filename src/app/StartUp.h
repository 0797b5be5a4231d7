#pragma once
// Start-up of the program as a single instance: a second start hands its command line over to the running
// main window and ends. The transport is hidden behind IInstanceWindow so the decisions run in tests without
// a second process.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The name under which the main window makes itself known to later starts.
inline const QString InstanceClassName = QStringLiteral("Korvanta.Lumidesk");
// The program's own tag of a command-line hand-over block ("LMDK").
constexpr quint32 HandOverTag = 0x4C4D444Bu;
// The request to come to the front.
constexpr quint32 WM_ACTIVATE_INSTANCE = 0x0401u;
constexpr quint32 WM_COPYDATA_MSG = 0x004Au;
// A hand-over block larger than this is refused.
constexpr int MaxHandOverBlock = 64 * 1024;

// A running main window found by its class name.
class IInstanceWindow {
public:
    virtual ~IInstanceWindow() = default;
    // Sends the block synchronously; the window's answer (0 when it did not answer).
    virtual int SendCopyData(quint32 tag, const QByteArray& block) = 0;
    virtual void SendActivate() = 0;
};

class IInstanceFinder {
public:
    virtual ~IInstanceFinder() = default;
    // The running main window of that class, or none.
    virtual std::unique_ptr<IInstanceWindow> FindWindow(const QString& className) = 0;
};

// Each parameter as 8-bit text followed by a zero byte, then one more zero byte.
QByteArray BuildHandOverBlock(const QStringList& params);
// The first zero-terminated text of a block (the whole block when it holds no zero byte).
QString FirstHandOverText(const QByteArray& block);

// The parameters with every one that names an existing file made absolute (against this process's working
// folder), so a running instance elsewhere finds the same file.
QStringList ResolveExistingFiles(const QStringList& params);

bool SendCommandLine(IInstanceWindow& window, const QStringList& params);
// True (and the window is asked to come to the front) when there are no parameters or the block was accepted.
bool ForwardCommandLine(IInstanceWindow& window, const QStringList& params);
// True when a running instance took over and this process must end now.
bool ActivateRunningInstance(IInstanceFinder& finder, const QString& className, const QStringList& params);

// Receiver of a hand-over block: 0 for a foreign tag; otherwise opens the first text through openProject when it
// names an existing file whose extension is exactly ".lmdk", and answers 1 (also when it opened nothing).
int ReceiveHandOver(quint32 tag, const QByteArray& block, const std::function<void(const QString&)>& openProject);
