/*
 * Copies, touches and deletes the files of a project's code folders. The history backup chains
 * three steps: CopyCodeHistoryAside copies and compares, and only its success lets
 * BackupCodeHistory delete the original through DeleteDirectoryTree.
 */
#include "editor/CodeFolders.h"

#include "platform/FileUtils.h"
#include "platform/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

bool CopyWithMask(const QString& from, const QString& to, const QString& mask, int policy, QStringList* errors)
{
    TCopyFolderOutcome outcome;
    const bool walked = CopyFolder(from, to, mask, policy, true, false, true, &outcome);
    if (errors) {
        if (!outcome.Error.isEmpty())
            errors->append(outcome.Error);
        errors->append(outcome.Failures);
    }
    // A finished walk is not enough: single files may have failed on the way, and they count as
    // failure even when the caller passes no errors list.
    return walked && outcome.Error.isEmpty() && outcome.Failures.isEmpty();
}

bool SameBytes(const QString& a, const QString& b)
{
    QByteArray bytesA, bytesB;
    return ReadFileBytes(a, bytesA) && ReadFileBytes(b, bytesB) && bytesA == bytesB;
}

} // namespace

bool CopyCodeFiles(const QString& fromFolder, const QString& toFolder, const QString& sourceFileExt, QStringList* errors)
{
    if (!CopyWithMask(fromFolder, toFolder, QStringLiteral("*") + sourceFileExt, opReplaceIfNewer, errors))
        return false;
    return CopyWithMask(fromFolder, toFolder, QStringLiteral("*.h"), opReplaceIfNewer, errors);
}

void TouchFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    qint64 seconds = info.lastModified().toSecsSinceEpoch();
    // Takes off the odd second; the double remainder stays 0 or 1 for times before 1970 too. 1001
    // becomes 1000 and is written as 1002, while 1000 also becomes 1002.
    seconds -= ((seconds % 2) + 2) % 2;
    QFile file;
    if (OpenRegularFile(file, path))
        file.setFileTime(QDateTime::fromSecsSinceEpoch(seconds + 2), QFileDevice::FileModificationTime);
}

void DeleteDirectoryTree(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QFileInfo info(folder);
    // Tested before isDir, which follows links: a link to a folder would otherwise count as that
    // folder.
    if (info.isSymLink()) {
        QFile::remove(folder);
        return;
    }
    if (info.isDir())
        QDir(folder).removeRecursively();
}

bool CopyCodeHistoryAside(const QString& codeFolder, QStringList* errors)
{
    const QString history = QDir(codeFolder).filePath(CodeHistory::HistoryName);
    const QString backup = QDir(codeFolder).filePath(CodeHistory::BackupName);
    // No history means nothing to save, which counts as success.
    if (!QFileInfo(history).isDir())
        return true;
    // The plain copy of everything, hidden entries too: every file is checked below.
    QStringList failures = CopyDirectory(history, backup);
    bool ok = failures.isEmpty();
    if (ok) {
        // Hidden and system files are listed as well, because a file skipped here would be deleted
        // later without having been compared.
        QDirIterator it(history, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        const QDir historyDir(history);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString copy = QDir(backup).filePath(historyDir.relativeFilePath(file));
            // A copy that is missing or cannot be read counts as different. The loop goes on after
            // a mismatch, so errors names every such file.
            if (!SameBytes(file, copy)) {
                failures << QStringLiteral("Not copied: ") + QDir::toNativeSeparators(file);
                ok = false;
            }
        }
    }
    if (errors)
        errors->append(failures);
    return ok;
}

bool BackupCodeHistory(const QString& codeFolder, QStringList* errors)
{
    const QString history = QDir(codeFolder).filePath(CodeHistory::HistoryName);
    if (!QFileInfo(history).isDir())
        return true;
    // Every file of the history must be in the copy before the history goes.
    if (!CopyCodeHistoryAside(codeFolder, errors))
        return false;
    QThread::msleep(100);
    DeleteDirectoryTree(history);
    return true;
}
