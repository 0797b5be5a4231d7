/*
 * Turns the bytes of a picture file into a shared, read-only decoding and answers questions about
 * its pixels. FromFile reads the bytes and takes the format from the extension, or else from the
 * signature; both ways end in the two-argument FromBytes, which runs the bitmap or JPEG reader and
 * attaches the result only when that reader succeeded. The accessors therefore test the data
 * pointer first and give zero, black or an empty palette for a null picture. The placeholder comes
 * from the program folder, with a bitmap embedded as a Qt resource behind it.
 */
#include "platform/picture/Picture.h"

#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "platform/picture/BmpCodec.h"
#include "platform/picture/JpegCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// The program's built-in files live in the core library, which is linked statically: register them once.
static void RegisterEmbeddedFiles()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(embedded);
        return true;
    }();
    (void)registered;
}

namespace {
// Picture files larger than this are refused when read.
constexpr qint64 MaxPictureFileBytes = 64ll * 1024 * 1024;
} // namespace

const QList<QRgb>& TPicture::Palette() const
{
    // The caller gets a reference, so the empty list must outlive the call.
    static const QList<QRgb> none;
    return FData ? FData->Palette : none;
}

int TPicture::PixelIndex(int x, int y) const
{
    // Indices stays empty for pictures without a palette, so this test also keeps the lookup below
    // inside the vector.
    if (!FData || FData->Indices.empty() || x < 0 || y < 0 || x >= FData->Width || y >= FData->Height)
        return 0;
    // Rows follow each other without gaps: at width 89, x = 3 and y = 2 give 2 * 89 + 3 = 181.
    return FData->Indices[size_t(y) * size_t(FData->Width) + size_t(x)];
}

QRgb TPicture::Pixel(int x, int y) const
{
    if (!FData || x < 0 || y < 0 || x >= FData->Width || y >= FData->Height)
        return qRgb(0, 0, 0);
    return FData->Colors[size_t(y) * size_t(FData->Width) + size_t(x)];
}

void TPicture::BuildImage(TData& data)
{
    QImage image(data.Width, data.Height, QImage::Format_RGB32);
    // Without memory for the image the picture still counts as decoded; only Image() stays null.
    if (image.isNull())
        return;
    for (int y = 0; y < data.Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QRgb* from = data.Colors.data() + size_t(y) * size_t(data.Width);
        std::copy(from, from + data.Width, line);
    }
    data.Image = image;
}

TPicture TPicture::FromBytes(const QByteArray& bytes)
{
    TPictureFormat format = TPictureFormat::pfNone;
    if (bytes.startsWith("BM"))
        format = TPictureFormat::pfBitmap;
    else if (bytes.startsWith("\xFF\xD8"))
        format = TPictureFormat::pfJpeg;
    return FromBytes(format, bytes);
}

TPicture TPicture::FromBytes(TPictureFormat format, const QByteArray& bytes)
{
    TPicture picture;
    // Set before decoding, so a failed picture still knows its format and bytes.
    picture.FFormat = format;
    picture.FBytes = bytes;
    auto data = std::make_shared<TData>();
    bool ok = false;
    switch (format) {
    case TPictureFormat::pfBitmap:
        ok = DecodeBmp(bytes, *data, picture.FError);
        break;
    case TPictureFormat::pfJpeg:
        ok = DecodeJpeg(bytes, *data, picture.FError);
        break;
    case TPictureFormat::pfNone:
        // No bytes and no format make a null picture without an error text.
        if (!bytes.isEmpty())
            picture.FError = QCoreApplication::translate("Picture", "The file is neither a bitmap nor a JPEG picture.");
        break;
    }
    if (ok) {
        // The image has to be built now: once moved into FData the data is const.
        BuildImage(*data);
        picture.FData = std::move(data);
    }
    return picture;
}

TPicture TPicture::FromFile(const QString& path)
{
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(path, bytes, &error, MaxPictureFileBytes)) {
        TPicture picture;
        picture.FError = error;
        return picture;
    }
    TPictureFormat format = PictureFormatOfPath(path);
    // A known extension wins over the signature: JPEG bytes in a ".bmp" file go to the bitmap
    // reader.
    if (format == TPictureFormat::pfNone)
        return FromBytes(bytes);
    return FromBytes(format, bytes);
}

TPictureFormat PictureFormatOfPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"bmp")
        return TPictureFormat::pfBitmap;
    if (suffix == u"jpg" || suffix == u"jpeg")
        return TPictureFormat::pfJpeg;
    return TPictureFormat::pfNone;
}

QString PlaceholderPicturePath()
{
    return TProgramFolder::File(QStringLiteral("Images/no_image_TFT.bmp"));
}

TPicture PlaceholderPicture()
{
    TPicture picture = TPicture::FromFile(PlaceholderPicturePath());
    if (picture.IsNull()) {
        RegisterEmbeddedFiles();
        QFile embedded(QStringLiteral(":/lumidesk/pictures/NO_IMAGE.bmp"));
        if (embedded.open(QIODevice::ReadOnly))
            picture = TPicture::FromBytes(TPictureFormat::pfBitmap, embedded.readAll());
    }
    return picture;
}

QByteArray EmbeddedNoImageBitmap()
{
    RegisterEmbeddedFiles();
    QFile embedded(QStringLiteral(":/lumidesk/pictures/NO_IMAGE.bmp"));
    return embedded.open(QIODevice::ReadOnly) ? embedded.readAll() : QByteArray();
}
