/*
 * Hands addresses, documents and folders to the desktop through Qt, and gives callers one shell
 * service that can be replaced. Shell() returns the installed service, or a built-in desktop one
 * when none is set.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool TDesktopShell::OpenUrl(const QString& url)
{
    QUrl u(url);
    // A text without a scheme, such as a bare file name, is refused here.
    if (!u.isValid() || u.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(u);
}

bool TDesktopShell::OpenDocument(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool TDesktopShell::StartProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool TDesktopShell::RevealFile(const QString& path)
{
    QFileInfo info(path);
    // A folder opens itself and a file its parent. Only the folder has to exist, so a file already
    // deleted can still be revealed.
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

namespace {
IShellService*& InstalledShell()
{
    static IShellService* shell = nullptr;
    return shell;
}
} // namespace

IShellService& Shell()
{
    static TDesktopShell desktop;
    IShellService* s = InstalledShell();
    return s ? *s : desktop;
}

// The service is not owned and must outlive its use; null brings back the desktop one.
void SetShell(IShellService* shell)
{
    InstalledShell() = shell;
}
