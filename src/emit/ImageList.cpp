/*
 * Collects the pictures of a generation and gives each path one identifier. FPaths leads from a
 * path to its entry, while FIdentifiers keeps identifiers apart; both use lower-case keys, so case
 * alone never separates two entries.
 */
#include "emit/ImageList.h"

#include "project/ProjectNames.h"
#include "platform/FileUtils.h"
#include "platform/Identifiers.h"

QString ImageIdentifierOf(const QString& path)
{
    QString id = FileNameOfPath(path);
    id.replace(u' ', u'_').replace(u'.', u'_');
    if (!IsIdentifier(id))
        id = MakeValidName(id);
    return id;
}

int TMyImageList::AddImage(const QString& path, TImageUser component)
{
    const QString key = path.toLower();
    const auto found = FPaths.constFind(key);
    if (found != FPaths.constEnd()) {
        TImageInfo& info = *FItems[found.value()];
        if (!info.Users.contains(component))
            info.Users.append(component);
        return 0;
    }
    const QString base = ImageIdentifierOf(path);
    QString identifier = base;
    auto clash = FIdentifiers.find(base.toLower());
    if (clash != FIdentifiers.end()) {
        // Count on until the identifier is unused ("x_bmp_1" may have been given out by a file x_bmp_1).
        do {
            // The counter stays with the base name: x.bmp from three folders gives x_bmp, x_bmp_1
            // and x_bmp_2.
            identifier = base + u'_' + QString::number(++clash.value());
        } while (FIdentifiers.contains(identifier.toLower()));
    }
    FIdentifiers.insert(identifier.toLower(), 0);
    auto info = std::make_shared<TImageInfo>();
    info->Path = path;
    info->Identifier = identifier;
    info->Users.append(component);
    // The position is taken before the append, so it is the new entry's index. It stays valid
    // because entries are only ever appended.
    FPaths.insert(key, int(FItems.size()));
    FItems.append(std::move(info));
    return 0;
}

QString TMyImageList::IdentifierOf(const QString& path) const
{
    const auto found = FPaths.constFind(path.toLower());
    return found == FPaths.constEnd() ? QString() : FItems[found.value()]->Identifier;
}
