#pragma once
// A picture as the designer keeps it: the bytes of the file it came from, kept unchanged so that they are
// streamed and emitted as they are, and the decoding of those bytes. Bitmaps are decoded by our own reader,
// which keeps what the generated code needs and an image library would lose: the bit depth (1, 4, 8, 16, 24
// or 32), the palette and whether the rows are stored bottom-up. JPEG pictures are decoded by libjpeg.
// The QImage serves display only; code generation reads Depth, Palette, PixelIndex and Pixel.
//
// A value class: copies share the decoded data. A picture that could not be decoded is null and says why.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QtGui/qrgb.h>

#include "platform/diagram/DiagramTypes.h"  // TPictureFormat: pfNone, pfBitmap, pfJpeg

#include <cstdint>
#include <memory>
#include <vector>

// Upper bound of the pixels a decoded picture may have (a small file cannot make us allocate more).
constexpr qint64 MaxPicturePixels = 32ll * 1024 * 1024;
// Width and height are stored in 16 bits wherever a picture is emitted.
constexpr int MaxPictureSide = 65535;

class TPicture {
public:
    TPicture() = default;

    // Decodes the bytes by their signature ("BM" bitmap, FF D8 JPEG). A failure gives a null picture whose
    // Error() says why; the bytes are kept even then.
    static TPicture FromBytes(const QByteArray& bytes);
    // Decodes the bytes as the given format (a stored picture says which it is).
    static TPicture FromBytes(TPictureFormat format, const QByteArray& bytes);
    // Reads and decodes a file; a missing or unreadable file gives a null picture with the reason.
    static TPicture FromFile(const QString& path);

    bool IsNull() const { return !FData; }
    QString Error() const { return FError; }
    TPictureFormat Format() const { return FFormat; }
    const QByteArray& OriginalBytes() const { return FBytes; }

    int Width() const { return FData ? FData->Width : 0; }
    int Height() const { return FData ? FData->Height : 0; }
    // Bits per pixel of the picture as stored: 1, 4, 8, 16 (15 and 16-bit bitmaps), 24 or 32; a JPEG
    // picture decodes to 24.
    int Depth() const { return FData ? FData->Depth : 0; }
    // True when the bitmap's rows are stored bottom-up (the usual order); pixels are always addressed
    // with y = 0 at the top.
    bool BottomUp() const { return FData && FData->BottomUp; }
    // The palette of a 1, 4 or 8-bit bitmap as stored in the file (may be shorter than 2^depth).
    const QList<QRgb>& Palette() const;
    bool HasPalette() const { return FData && !FData->Palette.isEmpty(); }

    // The palette index of a pixel of a 1, 4 or 8-bit bitmap (0 otherwise or outside the picture).
    int PixelIndex(int x, int y) const;
    // The colour of a pixel, opaque (0xFFRRGGBB); black outside the picture.
    QRgb Pixel(int x, int y) const;

    // For display only.
    QImage Image() const { return FData ? FData->Image : QImage(); }

    // What a decoder fills (used by the readers of this folder).
    struct TData {
        int Width = 0;
        int Height = 0;
        int Depth = 0;
        bool BottomUp = false;
        QList<QRgb> Palette;
        std::vector<uint8_t> Indices;   // per pixel, rows top to bottom (palette pictures only)
        std::vector<QRgb> Colors;       // per pixel, rows top to bottom
        QImage Image;
    };

private:
    static void BuildImage(TData& data);

    TPictureFormat FFormat = TPictureFormat::pfNone;
    QByteArray FBytes;
    QString FError;
    std::shared_ptr<const TData> FData;
};

// The format of a picture file by its extension: ".bmp" bitmap, ".jpg"/".jpeg" JPEG, else none.
TPictureFormat PictureFormatOfPath(const QString& path);

// Our own placeholder picture ("Images/no_image_TFT.bmp" in the program folder, 89 x 89). When the file is
// missing or damaged the copy built into the program is used, so this never fails.
TPicture PlaceholderPicture();
QString PlaceholderPicturePath();
// The built-in 89 x 89 placeholder bitmap "NO_IMAGE" as file bytes.
QByteArray EmbeddedNoImageBitmap();
