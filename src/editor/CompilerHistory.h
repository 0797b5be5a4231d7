#pragma once
// The code history of each compiler a project has used. "History" of the code folder belongs to one compiler
// (its output folder), and says so on disk: the merge record in "History/Modified" names the compiler of the
// generation that wrote it. When the compiler changes, "History" is copied into "__HistoryBKP" as always and then
// moved, whole and in one step, to "__HistoryBKP/Compilers/<compiler>"; the history kept there for the compiler
// switched to moves back into its place. So whatever the user does after a change (closes without saving, saves,
// comes back, or the process dies), the next generation finds the history of the compiler the project file names
// and merges the edits the user made to that compiler's files since its last generation.
#include <QString>
#include <QStringList>

// The folder that keeps a compiler's history; empty for a name that cannot be a folder name of its own.
QString CompilerHistoryFolder(const QString& codeFolder, const QString& compiler);

// Moves the history of fromCompiler aside and brings back the one kept for toCompiler, if any. Each move is one
// rename; nothing of the history is deleted before its copy in "__HistoryBKP" is found whole. False when something
// could not be copied or moved (errors says what); "History" is then as it was, or absent with its copy kept.
bool SwitchCodeHistory(const QString& codeFolder, const QString& fromCompiler, const QString& toCompiler,
                       QStringList* errors = nullptr);

// The compiler whose history the code folder's "History" holds, as its merge record names it; empty when there is
// no "History" or it names none (a history of an earlier version).
QString HistoryOwner(const QString& codeFolder);

// Before a generation for the compiler: a "History" that names another compiler is moved aside and the
// compiler's own is brought back (also where "History" is missing or holds no file). False (errors says why) when
// the history of another compiler could not be moved aside.
bool BringBackCompilerHistory(const QString& codeFolder, const QString& compiler, QStringList* errors = nullptr);
