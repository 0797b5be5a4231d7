#include "project_settings/XmlFile.h"

#include "platform/AtomicFile.h"

#include <QXmlStreamReader>

namespace {

// The program's XML files are a few levels deep. The document parser slows down with the square of the depth,
// so a file nested deeper than the limit is refused before it is parsed.
bool NestedTooDeeply(const QByteArray& bytes, int maxDepth)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false; // a malformed file is reported by the parser itself
}

} // namespace

bool ParseXmlFile(const QString& path, QDomDocument& document, QString* error, int maxDepth)
{
    QByteArray bytes;
    QString readError;
    if (!ReadFileBytes(path, bytes, &readError)) {
        if (error)
            *error = readError.isEmpty() ? QStringLiteral("Cannot read \"%1\".").arg(path)
                                         : QStringLiteral("Cannot read \"%1\": %2").arg(path, readError);
        return false;
    }
    return ParseXmlBytes(bytes, path, document, error, maxDepth);
}

bool ParseXmlBytes(const QByteArray& bytes, const QString& path, QDomDocument& document, QString* error, int maxDepth)
{
    if (NestedTooDeeply(bytes, maxDepth)) {
        if (error)
            *error = QStringLiteral("\"%1\" is nested more than %2 elements deep.").arg(path).arg(maxDepth);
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
