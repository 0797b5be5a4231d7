#pragma once
// File names inside stored paths, which may be Windows paths ("C:\img\logo.bmp") or ours.
#include <QString>

// The file name: after the last "\" or "/".
QString FileNameOfPath(const QString& path);
// The folder with its final separator ("" when the path has none).
QString FolderOfPath(const QString& path);
// The extension with its dot (".bmp"), "" when the file name has none.
QString ExtensionOfPath(const QString& path);
// The file name cut before its first "." (C:\p\a.b.c gives a).
QString ExtractFileNameWithoutExt(const QString& path);
