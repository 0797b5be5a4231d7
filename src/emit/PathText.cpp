/*
 * Cuts a path after its last "\" or "/"; with neither, -1 + 1 leaves the folder empty and the name
 * whole.
 */
#include "emit/PathText.h"

namespace {
qsizetype LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}
} // namespace

QString FileNameOfPath(const QString& path)
{
    return path.mid(LastSeparator(path) + 1);
}

QString FolderOfPath(const QString& path)
{
    return path.left(LastSeparator(path) + 1);
}

QString ExtensionOfPath(const QString& path)
{
    return ExtractFileExt(path);
}
