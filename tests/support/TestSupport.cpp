#include "support/TestSupport.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
