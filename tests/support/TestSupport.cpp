/*
 * Gives tests their fixture paths, a temporary program folder, and a way to build and run C
 * programs. TTempProgramFolder swaps the path held by TProgramFolder, so nested objects must end
 * in reverse order of creation. CompileAndRunScenarios takes source lines through gcc and a run to
 * captured text, which SplitScenarios turns into lines by scenario name.
 */
#include "support/TestSupport.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

QString FixturePath(const QString& relative)
{
    return QStringLiteral(LUMIDESK_FIXTURES) + u'/' + relative;
}

TTempProgramFolder::TTempProgramFolder()
    : FPrevious(TProgramFolder::Path())
{
    TProgramFolder::SetPath(FDir.path());
}

TTempProgramFolder::~TTempProgramFolder()
{
    TProgramFolder::SetPath(FPrevious);
}

void TTempProgramFolder::WriteFile(const QString& relative, const QByteArray& bytes) const
{
    QString path = File(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Success leaves `error` untouched, so the caller must clear it beforehand.
QMap<QString, QStringList> CompileAndRunScenarios(const QStringList& program, const QStringList& gccOptions, QString* error)
{
    QTemporaryDir dir;
    QFile src(dir.filePath(QStringLiteral("program.c")));
    if (!src.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write the program");
        return {};
    }
    src.write(program.join(u'\n').toLatin1());
    // Closing flushes the buffered source, so that gcc, a separate process, reads all of it.
    src.close();
    QProcess gcc;
    gcc.start(QStringLiteral("gcc"), QStringList{QStringLiteral("-w")} << gccOptions << src.fileName() << QStringLiteral("-o")
                                                                        << dir.filePath(QStringLiteral("program")));
    gcc.waitForFinished(60000);
    if (gcc.exitStatus() != QProcess::NormalExit || gcc.exitCode() != 0) {
        *error = QString::fromLocal8Bit(gcc.readAllStandardError());
        return {};
    }
    QProcess run;
    run.start(dir.filePath(QStringLiteral("program")));
    run.waitForFinished(10000);
    const QString output = QString::fromLatin1(run.readAllStandardOutput());
    // A failed run still returns the scenarios it printed, while a failed compile returns none.
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        *error = QStringLiteral("the program failed after: ") + output.right(400);
    return SplitScenarios(output);
}

QMap<QString, QStringList> SplitScenarios(const QString& output)
{
    QMap<QString, QStringList> scenarios;
    QString current;
    // Blank lines are dropped, and a scenario gets its entry with its first line: "== a", "1", "",
    // "2", "== b" gives a = [1, 2] and no b.
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("== ")))
            current = line.mid(3);
        else
            scenarios[current] << line;
    }
    return scenarios;
}
