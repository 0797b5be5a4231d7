/*
 * Breaks one XML catalogue into separate documents, first in memory and then on disk. Each child
 * of the root is copied into a document of its own if its tag can serve as a file name, and the
 * split writes those whose target does not exist yet. Renaming the catalogue comes last, so a run
 * interrupted before that can be repeated.
 */
#include "project_settings/BoardCatalogue.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

#include "platform/AtomicFile.h"

bool IsSafeBoardFileName(const QString& elementName)
{
    if (elementName.isEmpty() || elementName.size() > 200 || elementName.contains(QStringLiteral("..")))
        return false;
    // "Board-1.2" passes, while "-x" fails here, "ns:x" fails on the colon in the loop and "a..b"
    // was already refused above.
    QChar first = elementName.front();
    if (!(first.isLetter() || first == u'_'))
        return false;
    for (QChar c : elementName) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

std::vector<TBoardFile> BoardFilesOfCatalogue(const QByteArray& catalogue)
{
    std::vector<TBoardFile> files;
    QDomDocument source;
    if (!source.setContent(catalogue))
        return files;
    QDomElement root = source.documentElement();
    for (QDomElement board = root.firstChildElement(); !board.isNull(); board = board.nextSiblingElement()) {
        TBoardFile file{board.tagName(), QByteArray()};
        if (IsSafeBoardFileName(file.Name)) {
            QDomDocument doc;
            doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                            QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
            // A node belongs to the document that created it, so a deep copy is imported before it
            // is appended.
            QDomElement copy = doc.importNode(board, true).toElement();
            doc.appendChild(copy);
            QDomElement type = doc.createElement(QStringLiteral("BOARD_TYPE"));
            type.appendChild(doc.createTextNode(QStringLiteral("SYSTEM")));
            copy.appendChild(type);
            file.Text = doc.toByteArray(2);
        }
        // Unsafe names are passed on too, with empty Text, so that the caller can report them.
        files.push_back(std::move(file));
    }
    return files;
}

TBoardSplitResult SplitBoardCatalogue(const QString& path)
{
    TBoardSplitResult result;
    const QString folder = QFileInfo(path).absolutePath();
    QByteArray bytes;
    if (ReadFileBytes(path, bytes, nullptr, 64ll * 1024 * 1024)) {
        for (const TBoardFile& board : BoardFilesOfCatalogue(bytes)) {
            const QString target = folder + u'/' + board.Name + QStringLiteral(".xml");
            // Checked from left to right, so nothing is written for an unsafe name or over an
            // existing file. If the catalogue holds the same element twice, the first is written
            // and the second is skipped. A failed write is listed as skipped as well.
            if (board.Text.isEmpty() || QFileInfo::exists(target) || !WriteFileAtomic(target, board.Text))
                result.Skipped << board.Name;
            else
                result.Written << board.Name + QStringLiteral(".xml");
        }
    }
    result.Renamed = QFile::rename(path, folder + QStringLiteral("/boards.old"));
    return result;
}
