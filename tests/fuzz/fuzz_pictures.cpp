// Picture readers: the bitmap and JPEG header readers, our bitmap decoder and the JPEG decoder, and the
// code array of whatever decodes. A damaged picture must give false or no array, never a crash or an
// unbounded allocation.
#include "emit/PictureCode.h"
#include "platform/picture/Picture.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    int width = 0, height = 0;
    ReadBitmapHeaderBytes(bytes, width, height);
    ReadJpegHeaderBytes(bytes, width, height);
    for (TPictureFormat format : {TPictureFormat::pfBitmap, TPictureFormat::pfJpeg}) {
        const TPicture picture = TPicture::FromBytes(format, QByteArray(bytes));
        if (picture.IsNull() || qint64(picture.Width()) * picture.Height() > 256 * 256)
            continue;
        for (bool eve : {false, true}) {
            TEmitContext context;
            context.IsFT800Project = eve;
            QStringList lines;
            BitmapToCodeArray(context, picture, QStringLiteral("fuzz"), lines);
        }
    }
    return 0;
}
