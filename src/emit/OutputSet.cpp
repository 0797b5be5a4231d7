#include "emit/OutputSet.h"

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>

bool TOutputSet::AddTextLines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    QString bad;
    if (!EncodeWin1252(JoinLinesCRLF(lines), bytes, &bad)) {
        if (error)
            *error = QCoreApplication::translate("Output", "%1: characters the code page cannot hold: %2")
                         .arg(path, bad);
        return false;
    }
    FFiles.insert(path, bytes);
    return true;
}

bool TOutputSet::WriteAll(QString* error) const
{
    for (auto it = FFiles.cbegin(); it != FFiles.cend(); ++it)
        if (!WriteFileAtomic(it.key(), it.value(), error))
            return false;
    return true;
}
