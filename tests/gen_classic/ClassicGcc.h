#pragma once
// Generated classic C files as gcc reads them: 32-bit, gnu89, our header of the target compiler and its
// libraries (tests/fixtures/gen_classic/target/korvaC.h) included first, every warning an error but those the
// target's own dialect causes (implicit int, the libraries' loose pointer and integer types, "void main").
#include <QProcess>
#include <QString>
#include <QStringList>

inline QString ClassicTargetFolder() { return QStringLiteral(LUMIDESK_FIXTURES "/gen_classic/target/"); }

inline QStringList ClassicGccOptions(const QString& folder)
{
    return {QStringLiteral("-std=gnu89"), QStringLiteral("-funsigned-char"), QStringLiteral("-m32"),
            QStringLiteral("-fcommon"), QStringLiteral("-Dcode="), QStringLiteral("-Dfar="), QStringLiteral("-include"),
            ClassicTargetFolder() + QStringLiteral("korvaC.h"), QStringLiteral("-I") + folder, QStringLiteral("-Wall"),
            QStringLiteral("-Werror"), QStringLiteral("-Wno-implicit-int"), QStringLiteral("-Wno-incompatible-pointer-types"),
            QStringLiteral("-Wno-int-conversion"), QStringLiteral("-Wno-main"), QStringLiteral("-Wno-unused-variable"),
            QStringLiteral("-Wno-unused-but-set-variable"), QStringLiteral("-Wno-unused-function")};
}

// gcc with the arguments; empty when it succeeds, else its messages.
inline QString RunClassicGcc(const QStringList& args)
{
    QProcess gcc;
    gcc.start(QStringLiteral("gcc"), args);
    if (!gcc.waitForFinished(120000))
        return QStringLiteral("gcc did not finish");
    if (gcc.exitStatus() == QProcess::NormalExit && gcc.exitCode() == 0)
        return {};
    return QString::fromLocal8Bit(gcc.readAllStandardError()) + QStringLiteral(" (exit %1)").arg(gcc.exitCode());
}
