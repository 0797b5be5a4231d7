#pragma once
// File names inside stored paths, which may be Windows paths ("C:\img\logo.bmp") or ours.
#include "app/FileUtils.h"

#include <QString>

// The file name: after the last "\" or "/".
QString FileNameOfPath(const QString& path);
// The folder with its final separator ("" when the path has none).
QString FolderOfPath(const QString& path);
// The extension with its dot (".bmp"), "" when the file name has none; the file name cut before its first
// "." (ExtractFileNameWithoutExt) comes from the shared file helpers.
QString ExtensionOfPath(const QString& path);
