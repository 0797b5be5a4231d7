#pragma once
// Generated EVE C files as gcc reads them, and gcc's options for them: 32-bit, gnu89, our header of the
// controller library (tests/fixtures/gen_eve/target/eve_library.h) included first, the compiler's "built_in.h"
// from a folder of the caller. The target compiler takes a declaration without "extern" (the resources header's
// arrays) as one; gcc does so with -fcommon. A built 32-bit program runs directly or under qemu-i386.
#include "EveFixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

inline QString EveTargetHeader() { return QStringLiteral(LUMIDESK_FIXTURES "/gen_eve/target/eve_library.h"); }

inline QStringList EveGccOptions(const QString& builtInFolder)
{
    return {QStringLiteral("-m32"), QStringLiteral("-std=gnu89"), QStringLiteral("-funsigned-char"),
            QStringLiteral("-fno-strict-aliasing"), QStringLiteral("-fcommon"), QStringLiteral("-Wno-implicit-int"),
            QStringLiteral("-Wno-int-conversion"), QStringLiteral("-Wno-incompatible-pointer-types"),
            QStringLiteral("-Wno-main"), QStringLiteral("-Wimplicit-function-declaration"),
            QStringLiteral("-include"), EveTargetHeader(), QStringLiteral("-I") + builtInFolder,
            QStringLiteral("-I" LUMIDESK_SOURCE_DIR "/resources/program/Resources")};
}

// Writes the generated files into folder; the generated object type constants are dropped (the header's
// enumeration stands in for them: a const is no case label in C).
inline void WriteForGcc(const TOutputSet& output, const QString& folder)
{
    static const QRegularExpression constant(QStringLiteral("^(extern )?const LMDK_OT_[A-Z]+ *(= *\\d+)?;"));
    for (const QString& path : output.Paths()) {
        QFile f(folder + u'/' + path.section(u'/', -1));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QStringList kept;
        for (const QString& line : output.Lines(path))
            if (!constant.match(line).hasMatch())
                kept << line;
        f.write(path.endsWith(QLatin1String(".c")) || path.endsWith(QLatin1String(".h")) ? CrLf(kept) : output.Bytes(path));
    }
}

// gcc over one generated C file; the compiler's "built_in.h" is an empty file of its own folder. Empty when it
// passes without a warning about an undeclared routine.
inline QString GccCheck(const QString& folder, const QString& file, const QString& builtIn, const QStringList& notYetWritten)
{
    const QStringList args = EveGccOptions(builtIn) + QStringList{QStringLiteral("-c"), folder + u'/' + file, QStringLiteral("-o"),
                                                                  folder + u'/' + file + QStringLiteral(".o")};
    QProcess gcc;
    gcc.start(QStringLiteral("gcc"), args);
    if (!gcc.waitForFinished(60000))
        return QStringLiteral("gcc did not finish");
    const QString err = QString::fromLocal8Bit(gcc.readAllStandardError());
    if (gcc.exitCode() != 0)
        return err;
    // A call of a routine of the run time that this version does not write yet is no fault of the header.
    static const QRegularExpression implicit(QStringLiteral("implicit declaration of function .([A-Za-z0-9_]+)"));
    for (auto m = implicit.globalMatch(err); m.hasNext();) {
        const QString name = m.next().captured(1);
        if (!notYetWritten.contains(name))
            return err;
    }
    return {};
}

// Compiles every ".c" file of a generation; the routines the report names as not yet written may be undeclared.
inline void ExpectEveryCFileCompiles(const TOutputSet& output, const QStringList& messages)
{
    QTemporaryDir builtIn;
    {
        QFile f(builtIn.filePath(QStringLiteral("built_in.h")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList notYet;
    for (const QString& m : messages)
        if (m.startsWith(QLatin1String("Not yet written by this version: ")))
            notYet = m.mid(33).chopped(1).split(QStringLiteral(", "));
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("LUMIDESK_KEEP_GCC_INPUT"))
        dir.setAutoRemove(false);
    WriteForGcc(output, dir.path());
    for (const QString& path : output.Paths())
        if (path.endsWith(QLatin1String(".c"))) {
            EXPECT_EQ(GccCheck(dir.path(), path.section(u'/', -1), builtIn.path(), notYet).toStdString(), "") << path.toStdString();
        }
}

// Runs a 32-bit program: directly, or under qemu-i386 when the kernel cannot start it.
inline QString Run32Bit(const QString& program, QString* error)
{
    QProcess run;
    run.start(program);
    if (!run.waitForStarted(10000) || !run.waitForFinished(20000) || run.exitCode() == 126) {
        run.start(QStringLiteral("qemu-i386"), {program});
        if (!run.waitForStarted(10000)) {
            *error = QStringLiteral("neither the program nor qemu-i386 starts");
            return {};
        }
        run.waitForFinished(60000);
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        *error = QStringLiteral("the program failed: ") + QString::fromLocal8Bit(run.readAllStandardError());
    return QString::fromLatin1(run.readAllStandardOutput());
}
