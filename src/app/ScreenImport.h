#pragma once
// Importing an exported screen file (".scr"): class names converted between the controller families, EVE
// components refused in a classic project, object and screen names made unique, the screen added.
#include <QString>
#include <QStringList>
#include <functional>

class TMainState;
class TScreenCommands;

namespace ScreenImport {

// The old class names and their EVE names, in the order they are applied.
const QList<QPair<QString, QString>>& OldEveClassNames();
// The EVE class names that mark a file as holding FT800-family components.
const QStringList& EveClassNames();

// True when a line holds "object " and one of the EVE class names.
bool ContainsEveObjects(const QStringList& lines);
// Each old class name replaced by its EVE name in the lines that hold it; true when a line changed.
bool ConvertOldEveClassNames(QStringList& lines);
// The same on a file, written back whole when it changed. False with an error when it could not be written (the
// converted lines are still given).
bool ConvertOldEveClassNames(const QString& fileName, QStringList& lines, QString* error = nullptr);

// The name adjustments of an imported screen's lines: object names, group references and "ObjectName=" values
// get the new diagram's name and "_" in front; the screen's name gets "_" appended while screenNameUsed says
// it is taken.
QStringList AdjustImportedLines(const QStringList& lines, const QString& diagramName,
                                const std::function<bool(const QString&)>& screenNameUsed);

// The import procedure; false when nothing was imported (refused, unreadable or bad file: reported).
bool ImportScreenFile(TMainState& state, TScreenCommands& screens, const QString& fileName);
// The Import Screen command: asks for the file ("Screen files(*.scr)|*.scr", ".scr" appended when missing).
bool actImportScreenExecute(TMainState& state, TScreenCommands& screens);
bool actImportScreenUpdate(const TMainState& state);

} // namespace ScreenImport
