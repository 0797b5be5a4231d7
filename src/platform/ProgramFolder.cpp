#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
QString& CachedPath()
{
    static QString path;
    return path;
}

bool FolderWritable(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.lumidesk_probe_XXXXXX"));
    return probe.open();
}
} // namespace

bool HoldsProgramFiles(const QString& folder)
{
    return QFileInfo(folder + QStringLiteral("/Board Defs")).isDir()
        || QFileInfo::exists(folder + QStringLiteral("/UpdateVersion.ini"));
}

bool SeedProgramFolder(const QString& installed, const QString& target)
{
    if (!QDir().mkpath(target))
        return false;
    if (installed.isEmpty() || !QFileInfo(installed).isDir())
        return true;
    QDir src(installed);
    // A target inside the installed folder is no source of its own files (nor grows while it is copied).
    const QString targetPath = QDir(target).canonicalPath();
    if (targetPath == src.canonicalPath())
        return true;
    bool ok = true;
    QDirIterator it(installed, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString file = it.next();
        QFileInfo info(file);
        if (info.isSymLink() || info.isExecutable())
            continue;
        if (info.canonicalFilePath().startsWith(targetPath + u'/'))
            continue;
        QString rel = src.relativeFilePath(file);
        QString dest = target + u'/' + rel;
        if (QFileInfo::exists(dest))
            continue;
        QDir().mkpath(QFileInfo(dest).absolutePath());
        ok = QFile::copy(file, dest) && ok;
    }
    return ok;
}

QString TProgramFolder::InstalledPath()
{
    // Without an application object there is no executable folder to speak of; never fall back to the working
    // folder, which would then be taken for (and copied as) the program files.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QString();
}

QString ResolveProgramFolder(const QString& home, const QString& installed, const QString& userData)
{
    // Only an installed copy of the program files seeds a folder: it gets what it lacks, what it holds stays.
    const QString source = HoldsProgramFiles(installed) ? installed : QString();
    if (!home.isEmpty()) {
        SeedProgramFolder(source, home);
        return QDir(home).absolutePath();
    }
    if (!source.isEmpty() && FolderWritable(source))
        return QDir(source).absolutePath();
    SeedProgramFolder(source, userData);
    return QDir(userData).absolutePath();
}

QString TProgramFolder::Resolve()
{
    return ResolveProgramFolder(qEnvironmentVariable("LUMIDESK_HOME"), InstalledPath(),
                                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                    QStringLiteral("/Lumidesk"));
}

QString TProgramFolder::Path()
{
    QString& p = CachedPath();
    if (p.isEmpty())
        p = Resolve();
    return p;
}

QString TProgramFolder::File(const QString& relative)
{
    return Path() + u'/' + relative;
}

void TProgramFolder::SetPath(const QString& path)
{
    CachedPath() = path.isEmpty() ? QString() : QDir(path).absolutePath();
}

bool TProgramFolder::IsWritable()
{
    return FolderWritable(Path());
}
