#pragma once
// The file operations of the code history folders. The code folder of a project is the project file's folder,
// then the project name followed by "_Code"; it holds the output folder (named after the compiler), "History"
// (with "Generated", "OldGenerated" and "Modified") and, after a change of compiler or board, "__HistoryBKP".
#include <QString>
#include <QStringList>

namespace CodeHistory {
inline const QString HistoryName = QStringLiteral("History");
inline const QString GeneratedName = QStringLiteral("Generated");
inline const QString OldGeneratedName = QStringLiteral("OldGenerated");
inline const QString ModifiedName = QStringLiteral("Modified");
inline const QString BackupName = QStringLiteral("__HistoryBKP");
} // namespace CodeHistory

// Copies the code files of fromFolder into toFolder: those matching "*" + sourceFileExt, then, only when that
// copy succeeded, those matching "*.h"; sub-folders included with their structure, a file copied only when it
// is missing at the destination or the source is newer, copies made writable, the destination created when
// needed. False when something could not be copied; errors (optional) gets one line per failure.
bool CopyCodeFiles(const QString& fromFolder, const QString& toFolder, const QString& sourceFileExt,
                   QStringList* errors = nullptr);

// When the file exists: moves its last-write time two seconds on from its time cut to even seconds.
void TouchFile(const QString& path);

// Deletes the folder with everything in it (links are removed, not followed); every error is ignored.
void DeleteDirectoryTree(const QString& folder);

// Moves the history aside when the compiler or the board of the project changes: copies "History" of the code
// folder into "__HistoryBKP" (created when missing) and deletes "History" only when every file of it is
// found, byte for byte, in the copy. False (History kept) otherwise; errors (optional) says why.
bool BackupCodeHistory(const QString& codeFolder, QStringList* errors = nullptr);

// The copy of BackupCodeHistory alone: "History" is copied into "__HistoryBKP" and checked, and stays.
bool CopyCodeHistoryAside(const QString& codeFolder, QStringList* errors = nullptr);
