#pragma once
// A user board definition written from a project file's settings section, for a project whose board is not in
// the board list of this machine.
#include <QString>
#include <QStringList>

class QDomDocument;
class QDomElement;

// Reads the board name from the project's lines ("BOARD" lines, text after the first "="); true as soon as a name
// read is an entry of the board list. boardName gets the last name read.
bool ProjectBoardKnown(const QStringList& projectLines, const QStringList& boardList, QString& boardName);

// The language element "KORVAC", "KORVAPASCAL" or "KORVABASIC" added under the parent for the first word of a
// compiler name (without regard to case); a null element for any other word.
QDomElement LanguageNodeName(QDomElement& parent, const QString& compilerWord);

// Every "name = value" line becomes the trimmed name, "=" and the trimmed value.
void NormalizeNameValueLines(QStringList& lines);

// The board definition document of a project's lines; false when the compiler's first word is none of the
// three languages (nothing to write).
bool BuildBoardDefinition(const QStringList& projectLines, const QString& boardName, QDomDocument& document);

// Writes a board definition document as the board files are kept (indented, CR LF, Windows-1252), atomically.
bool WriteBoardDocument(const QDomDocument& document, const QString& path, QString* error = nullptr);

enum class TBoardWriteResult { Written, NoLanguage, InvalidName, Exists, WriteFailed };

// Writes "<boardFolder>/<boardName>.xml". Only names made of letters, digits and "_" (beginning with a letter
// or "_") are accepted; an existing file is never replaced.
TBoardWriteResult WriteBoardDefinition(const QStringList& projectLines, const QString& boardName,
                                       const QString& boardFolder, QString* error = nullptr);
