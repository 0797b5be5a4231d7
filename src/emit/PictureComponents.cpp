/*
 * Queries components for their picture interfaces and decodes the stored bytes anew on each call;
 * nothing is cached here. PictureOfComponent does the decoding, and the format code, the resource
 * source and PictureForGeneration build on it. A component without a picture gives a null picture,
 * which only PictureForGeneration turns into an error.
 */
#include "emit/PictureComponents.h"

#include "components/KvInterfaces.h"
#include "emit/ImageList.h"
#include "emit/PictureCode.h"
#include "emit/ProjectSnapshot.h"
#include "platform/diagram/DiagramControl.h"

bool GetPictureInterfaces(TDiagramControl* component, IKvBounds*& bounds, IKvPicture*& picture,
                          IKvTransform*& transform)
{
    bounds = Kv<IKvBounds>(component);
    picture = Kv<IKvPicture>(component);
    transform = nullptr;
    // One of the two lookups may have succeeded, so both results are cleared before giving false.
    if (!bounds || !picture) {
        bounds = nullptr;
        picture = nullptr;
        return false;
    }
    transform = Kv<IKvTransform>(component);
    return true;
}

TPicture PictureOfComponent(TDiagramControl* component)
{
    IKvPicture* picture = Kv<IKvPicture>(component);
    if (!picture)
        return TPicture();
    const TPictureData data = picture->GetPicture();
    if (data.IsEmpty())
        return TPicture();
    return TPicture::FromBytes(data.Format, data.Bytes);
}

uint8_t PictureFormatCode(TDiagramControl* component)
{
    IKvPicture* picture = Kv<IKvPicture>(component);
    if (!picture)
        return 0;
    return PictureFormatCodeOf(true, picture->GetPicturePath(), PictureOfComponent(component));
}

TResource::TPictureSource ComponentPictureSource()
{
    return [](TImageUser user, TPicture& picture, QString& path) {
        IKvPicture* kv = Kv<IKvPicture>(user);
        // False means there is no picture interface at all; a component with an empty picture
        // still gives true, with a null picture and its path.
        if (!kv)
            return false;
        picture = PictureOfComponent(user);
        path = kv->GetPicturePath();
        return true;
    };
}

TPicture PictureForGeneration(const TImageInfo& entry)
{
    TDiagramControl* user = entry.Users.isEmpty() ? nullptr : entry.Users.first();
    const QString who = user ? user->Name : QString();
    // Takes the text after the last dot in upper case, so "logo.new.Jpg" gives "JPG"; the check
    // goes by name, not by content.
    const QString ext = entry.Path.section(u'.', -1).toUpper();
    if (ext != QLatin1String("BMP") && ext != QLatin1String("JPG") && ext != QLatin1String("JPEG"))
        throw TGenerationError(QStringLiteral("The picture \"%1\" of \"%2\" is neither a BMP nor a JPEG file.")
                                   .arg(entry.Path, who));
    TPicture picture = PictureOfComponent(user);
    if (picture.IsNull())
        throw TGenerationError(QStringLiteral("The picture \"%1\" of \"%2\" is missing or cannot be read.")
                                   .arg(entry.Path, who));
    return picture;
}
