#include "editor/CompilerHistory.h"

#include "editor/CodeFolders.h"
#include "editor/CodeMerge.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

QString HistoryOf(const QString& codeFolder)
{
    return QDir(codeFolder).filePath(CodeHistory::HistoryName);
}

// A folder with no file in it, at any depth (the folders a save makes before its first generation).
bool HoldsNoFile(const QString& folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    return !it.hasNext();
}

bool Move(const QString& from, const QString& to, QStringList* errors)
{
    if (QDir().mkpath(QFileInfo(to).absolutePath()) && QDir().rename(from, to))
        return true;
    if (errors)
        *errors << QStringLiteral("Cannot move \"%1\" to \"%2\".").arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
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
    const QString history = HistoryOf(codeFolder);
    if (QFileInfo(history).isDir() && !HoldsNoFile(history)) {
        // The copy in "__HistoryBKP" first: the history goes only when it stands.
        if (!CopyCodeHistoryAside(codeFolder, errors))
            return false;
        if (fromCompiler == toCompiler)
            return true;
        const QString kept = CompilerHistoryFolder(codeFolder, fromCompiler);
        if (kept.isEmpty()) {
            DeleteDirectoryTree(history);
        } else {
            // A copy kept from before is older than the history: the history takes its place.
            DeleteDirectoryTree(kept);
            if (!Move(history, kept, errors))
                return false;
        }
    }
    // From here "History" is absent or empty, or (restored) the new compiler's.
    const QString restored = CompilerHistoryFolder(codeFolder, toCompiler);
    if (restored.isEmpty() || !QFileInfo(restored).isDir())
        return true;
    if (QFileInfo(history).isDir()) {
        if (!HoldsNoFile(history))
            return true;
        DeleteDirectoryTree(history);
    }
    return Move(restored, history, errors);
}

QString HistoryOwner(const QString& codeFolder)
{
    return RecordedHistoryCompiler(HistoryOf(codeFolder));
}

bool BringBackCompilerHistory(const QString& codeFolder, const QString& compiler, QStringList* errors)
{
    const QString history = HistoryOf(codeFolder);
    QString owner = QFileInfo(history).isDir() ? HistoryOwner(codeFolder) : QString();
    // A history that names no compiler is taken as the compiler's own, as earlier versions kept it.
    if (owner.isEmpty())
        owner = compiler;
    if (owner == compiler && QFileInfo(history).isDir() && !HoldsNoFile(history))
        return true;
    return SwitchCodeHistory(codeFolder, owner, compiler, errors);
}
