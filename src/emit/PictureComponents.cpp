#include "emit/PictureComponents.h"

#include "components/KvInterfaces.h"
#include "emit/PictureCode.h"

bool GetPictureInterfaces(TDiagramControl* component, IKvBounds*& bounds, IKvPicture*& picture,
                          IKvTransform*& transform)
{
    bounds = Kv<IKvBounds>(component);
    picture = Kv<IKvPicture>(component);
    transform = nullptr;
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
        if (!kv)
            return false;
        picture = PictureOfComponent(user);
        path = kv->GetPicturePath();
        return true;
    };
}
