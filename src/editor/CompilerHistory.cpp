#include "editor/CompilerHistory.h"

#include "editor/CodeFolders.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>

namespace {

QHash<QString, QString>& Owners()
{
    static QHash<QString, QString> owners;
    return owners;
}

QString OwnerKey(const QString& codeFolder)
{
    return QDir::cleanPath(QFileInfo(codeFolder).absoluteFilePath());
}

// Every file of the source folder is found, byte for byte, in the copy.
bool CopiedWhole(const QString& source, const QString& copy, QStringList* errors)
{
    const QDir from(source);
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    bool whole = true;
    while (it.hasNext()) {
        const QString file = it.next();
        QByteArray a, b;
        if (!ReadFileBytes(file, a) || !ReadFileBytes(QDir(copy).filePath(from.relativeFilePath(file)), b) || a != b) {
            if (errors)
                *errors << QStringLiteral("Not copied: ") + QDir::toNativeSeparators(file);
            whole = false;
        }
    }
    return whole;
}

// Replaces target with a whole copy of source; false (target removed) when it cannot be made whole.
bool CopyWhole(const QString& source, const QString& target, QStringList* errors)
{
    DeleteDirectoryTree(target);
    const QStringList failures = CopyDirectory(source, target);
    if (errors)
        *errors << failures;
    if (failures.isEmpty() && CopiedWhole(source, target, errors))
        return true;
    DeleteDirectoryTree(target);
    return false;
}

} // namespace

QString CompilerHistoryFolder(const QString& codeFolder, const QString& compiler)
{
    const QString name = compiler.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/')
        || name.contains(u'\\') || name.contains(QChar(0)))
        return QString();
    return QDir(codeFolder).filePath(CodeHistory::BackupName + QStringLiteral("/Compilers/") + name);
}

bool SwitchCodeHistory(const QString& codeFolder, const QString& fromCompiler, const QString& toCompiler,
                       QStringList* errors)
{
    const QString history = QDir(codeFolder).filePath(CodeHistory::HistoryName);
    if (QFileInfo(history).isDir()) {
        // The compiler's own copy first: the history goes only when both copies stand.
        const QString kept = CompilerHistoryFolder(codeFolder, fromCompiler);
        if (!kept.isEmpty() && !CopyWhole(history, kept, errors))
            return false;
        if (!BackupCodeHistory(codeFolder, errors))
            return false;
    }
    // From here "History" is absent, or (restored) the new compiler's.
    SetHistoryOwner(codeFolder, toCompiler);
    const QString restored = CompilerHistoryFolder(codeFolder, toCompiler);
    if (restored.isEmpty() || !QFileInfo(restored).isDir() || QFileInfo::exists(history))
        return true;
    return CopyWhole(restored, history, errors);
}

QString HistoryOwner(const QString& codeFolder)
{
    return Owners().value(OwnerKey(codeFolder));
}

void SetHistoryOwner(const QString& codeFolder, const QString& compiler)
{
    Owners().insert(OwnerKey(codeFolder), compiler);
}
