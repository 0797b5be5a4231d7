#pragma once
// The code history of each compiler a project has used. "History" of the code folder belongs to one compiler
// (its output folder); when the compiler changes it is moved aside into "__HistoryBKP" as always, and a copy is
// also kept under "__HistoryBKP/Compilers/<compiler>". When the project comes back to a compiler that has such a
// copy, it becomes "History" again, so the next generation merges the edits the user made to that compiler's
// files since its last generation instead of writing over them.
#include <QString>
#include <QStringList>

// The folder that keeps a compiler's history; empty for a name that cannot be a folder name of its own.
QString CompilerHistoryFolder(const QString& codeFolder, const QString& compiler);

// Moves the history of fromCompiler aside (keeping its copy) and brings back the one kept for toCompiler, if
// any. Nothing of the history is deleted before its copies are found whole. False when something could not be
// copied (errors says what); "History" is then either as it was or absent, never half restored.
bool SwitchCodeHistory(const QString& codeFolder, const QString& fromCompiler, const QString& toCompiler,
                       QStringList* errors = nullptr);

// The compiler whose history a code folder's "History" holds, as this process last set it; empty when unknown.
// SwitchCodeHistory sets it; a generation sets it to its compiler.
QString HistoryOwner(const QString& codeFolder);
void SetHistoryOwner(const QString& codeFolder, const QString& compiler);
