#pragma once
// Board definition files: the board folder "Board Defs" beside the executable, the loader of one board, and
// the listing of the board files.
#include "project_settings/Board.h"

#include <QDomElement>

// The board folder, ending with a path separator.
QString BoardFolder();

// Board names become file names: only identifiers (a letter or "_", then letters, digits and "_") are accepted.
bool IsValidBoardName(const QString& name);

struct TBoardLoadResult {
    std::unique_ptr<TBoard> Board; // null for "Custom", an empty name, or a failure
    QString Error;                 // non-empty on failure
    bool Failed() const { return !Error.isEmpty(); }
};

// Loads folder + name + ".xml". An empty name or "Custom" (any case) gives no board and no error. A name that
// is not an identifier counts as a missing file.
TBoardLoadResult LoadBoardDefinition(const QString& folder, const QString& name);

// Appends, for each language C, Pascal, Basic, the LINE texts of the element's KORVAC, KORVAPASCAL and
// KORVABASIC children to the code list; leaves Basic selected. Does nothing for a null element.
void ReadCodeList(const QDomElement& element, TCodeList& code);
// Appends the text of every child element of the element to the lines.
void ReadCodeLines(const QDomElement& element, QStringList& lines);
// Appends one "name=text" line per child element.
void ReadNameValueLines(const QDomElement& element, QStringList& lines);

// The touch parts of a board: name=value lines into TouchConnections; the fields of the three touch
// configurations (a child that is absent leaves its field as it is). Null elements read nothing.
void ReadTouchConnections(TBoard& board, const QDomElement& element);
void ReadTouchPanelConfig(TBoard& board, const QDomElement& element);
void ReadStmpe610Config(TBoard& board, const QDomElement& element);
void ReadTsc2006Config(TBoard& board, const QDomElement& element);

// A board list entry: the board name and the folder it lives in.
struct TBoardEntry {
    QString Name;
    TStringObj Folder;
};

// Appends an entry for every file (no sub-folder) of the folder matching the mask, except "Controllers.xml"
// (any case) and names that are not identifiers: the file name without its extension. The mask is matched
// without regard to case. Entries are sorted by name.
void FindBoardFiles(std::vector<TBoardEntry>& entries, const QString& folder, const QString& mask);
