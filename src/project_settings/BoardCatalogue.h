#pragma once
// The split of an old combined board catalogue ("Board Defs/Boards.xml") into one definition file per board.
#include <QString>
#include <QByteArray>
#include <QStringList>
#include <vector>

// An element name that may become a file name: a plain XML name without separators, colons or "..".
bool IsSafeBoardFileName(const QString& elementName);

// One board of a catalogue as its own definition document.
struct TBoardFile {
    QString Name;      // the element name
    QByteArray Text;   // the document; empty when the name is not safe
};
// Every child of the catalogue's root in document order; none when the text is not XML.
std::vector<TBoardFile> BoardFilesOfCatalogue(const QByteArray& catalogue);

struct TBoardSplitResult {
    QStringList Written;  // file names written, in document order
    QStringList Skipped;  // element names skipped (file existed or unsafe name)
    bool Renamed = false; // the catalogue became "boards.old"
};

// Splits the catalogue at path into files beside it (element name + ".xml"); existing files are kept; each new
// file gets a last child "BOARD_TYPE" holding "SYSTEM". The catalogue is then renamed "boards.old" (when that
// name is taken it stays, and the next start skips the boards already written).
TBoardSplitResult SplitBoardCatalogue(const QString& path);
