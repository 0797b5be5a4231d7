#pragma once
// Writing the settings of the project settings form as a board definition file: a new user board, or the
// update of an existing board file. Every value comes from the form and the store's fields at the moment of
// saving; files are written whole (a failure leaves the old file).
#include <QString>
#include <QStringList>
#include <cstdint>

class QDomElement;
class TProjectSettings;

// The board file's name of an architecture 0..8 ("UNKNOWN", "PIC", ..., "FT90X").
QString ArchitectureName(uint8_t architecture);

// Writes the lines under the element as code of the store's language (KORVAC, KORVAPASCAL or KORVABASIC): the
// language element is found or appended, emptied, and gets one LINE per line. The other languages' elements
// stay. Nothing for a null element or a language other than 1..3.
void WriteCodeList(const TProjectSettings& settings, QDomElement element, const QStringList& lines);

// A new board file at the path; the board and its root element are named after the file. False with an error
// text when the file could not be written.
bool WriteBoardDefinitionFile(const TProjectSettings& settings, const QString& path, QString* error = nullptr);

enum class TBoardUpdate {
    Written,
    Refused, // an FT800-family board turned into another controller (the error was shown)
    Failed,  // the file does not parse, lacks what the update needs, or could not be written (error text)
};
// Updates the board file at the path from the form; elements the update does not name stay as they are.
// projectFt800 and projectTiva: the main window's project family.
TBoardUpdate UpdateBoardDefinitionFile(const TProjectSettings& settings, const QString& path, bool projectFt800,
                                       bool projectTiva, QString* error = nullptr);
