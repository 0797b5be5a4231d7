/*
 * Splits one XML catalogue into a file per board, written to the catalogue's own folder, and then
 * renames the catalogue to boards.old. A board's tag name becomes its file name, so
 * IsSafeBoardFileName checks it before anything is written.
 */
#include "app/BoardCatalogue.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

#include "platform/AtomicFile.h"

bool IsSafeBoardFileName(const QString& elementName)
{
    if (elementName.isEmpty() || elementName.size() > 200 || elementName.contains(QStringLiteral("..")))
        return false;
    // The first character is stricter than the rest: "_a-1.b" passes, while "-a" and "1a" fail.
    QChar first = elementName.front();
    if (!(first.isLetter() || first == u'_'))
        return false;
    for (QChar c : elementName) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

TBoardSplitResult SplitBoardCatalogue(const QString& path)
{
    TBoardSplitResult result;
    QString folder = QFileInfo(path).absolutePath();
    QByteArray bytes;
    QDomDocument catalogue;
    if (ReadFileBytes(path, bytes, nullptr, 64ll * 1024 * 1024) && catalogue.setContent(bytes)) {
        QDomElement root = catalogue.documentElement();
        for (QDomElement board = root.firstChildElement(); !board.isNull(); board = board.nextSiblingElement()) {
            QString name = board.tagName();
            QString target = folder + u'/' + name + QStringLiteral(".xml");
            // An existing file is kept. This also means that of two boards with the same tag name
            // the first is written and the second is skipped.
            if (!IsSafeBoardFileName(name) || QFileInfo::exists(target)) {
                result.Skipped << name;
                continue;
            }
            QDomDocument doc;
            doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                            QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
            // A DOM node belongs to its document, so the board is imported as a deep copy before
            // it is appended to the new one.
            QDomElement copy = doc.importNode(board, true).toElement();
            doc.appendChild(copy);
            QDomElement type = doc.createElement(QStringLiteral("BOARD_TYPE"));
            type.appendChild(doc.createTextNode(QStringLiteral("SYSTEM")));
            copy.appendChild(type);
            if (WriteFileAtomic(target, doc.toByteArray(2)))
                result.Written << name + QStringLiteral(".xml");
            else
                result.Skipped << name;
        }
    }
    // QFile::rename does not overwrite, so Renamed is false when boards.old already exists.
    result.Renamed = QFile::rename(path, folder + QStringLiteral("/boards.old"));
    return result;
}
