#pragma once
// Upgrading a project file with the user: the backup question and dialogue before an old project file is
// converted, and the conversion itself (ProjectUpgrader.h).
#include "project/ProjectUpgrader.h"

#include <QString>

// Copies the project file and its code folder ("<name>_Code") into the folder: 0 when both were copied (a
// project without a code folder needs only the file), 1 otherwise. An existing file of that name is replaced
// only when the user agrees.
int BackupProjectTo(const QString& fileName, const QString& folder);
// Asks for a backup folder until a copy succeeds or the user cancels (cancelled is then true).
void BackupOldProject(const QString& fileName, bool& cancelled);

// Converts a project file of an older version (ProjectUpgrader.h's results). Unless silent, with offerBackup
// and for a ".lmdk" file, the user is first offered a backup; cancelled becomes true when the backup folder
// choice was cancelled, and nothing is changed. error: the reason of a result above 0.
int UpgradeProjectFile(const QString& fileName, bool& cancelled, bool silent, bool offerBackup,
                       const TUpgradeEnv& env, QString* error = nullptr);
