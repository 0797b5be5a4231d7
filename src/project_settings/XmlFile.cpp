#include "project_settings/XmlFile.h"

#include "platform/AtomicFile.h"

bool ParseXmlFile(const QString& path, QDomDocument& document, QString* error)
{
    QByteArray bytes;
    QString readError;
    if (!ReadFileBytes(path, bytes, &readError)) {
        if (error)
            *error = readError.isEmpty() ? QStringLiteral("Cannot read \"%1\".").arg(path) : readError;
        return false;
    }
    // The DOM parser resolves no external entity: a reference to one stays unexpanded.
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(bytes, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not well-formed XML (line %2, column %3): %4")
                         .arg(path)
                         .arg(line)
                         .arg(column)
                         .arg(message);
        return false;
    }
    if (document.documentElement().isNull()) {
        if (error)
            *error = QStringLiteral("\"%1\" has no root element.").arg(path);
        return false;
    }
    return true;
}
