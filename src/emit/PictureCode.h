#pragma once
// Colours and pictures to code: RGB565 colours, picture-file checks and header readers, and the constant
// byte arrays of pictures in the project language. Pixels, depth and palette come from our own picture
// model (TPicture), never from an image library's conversion.
#include "emit/EmitContext.h"
#include "platform/SystemColors.h"
#include "platform/picture/Picture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A colour of the designer (0x00BBGGRR; system colours 0xFF000000 + index, resolved through our own table
// of default system colours) as RGB565.
uint16_t ColorToRGB565(uint32_t colour);
// An opaque pixel colour (0xFFRRGGBB) as RGB565.
uint16_t RgbToRGB565(QRgb rgb);

// Picture-file checks. Width and height are 0 whenever the result is false.
bool CheckPictureFile(const QString& file, int& width, int& height);
bool ReadBitmapHeader(const QString& file, int& width, int& height);
bool ReadJpegHeader(const QString& file, int& width, int& height);
// The same over bytes already read (used by the file forms and by the fuzz target).
bool ReadBitmapHeaderBytes(const QByteArray& bytes, int& width, int& height);
bool ReadJpegHeaderBytes(const QByteArray& bytes, int& width, int& height);

int ParseFixedDecimal(const QString& text);
// Distinct RGB565 values of the pixels as decimal texts, columns left to right, each top to bottom, at most
// limit values.
QStringList CountBitmapColors(const TPicture& picture, int limit);
// For 1, 4 and 8-bit pictures with a palette: in an EVE project a palette entry that is not a grey sets depth
// to 16 and gives 1; otherwise, when list is given, appends every entry's RGB565 as decimal text. 0 else.
int ReadBitmapPalette(const TEmitContext& context, const TPicture& picture, int& depth, QStringList* list);

// The bitmap record shared by code arrays and the resource file: 0x00, format, height, width, palette,
// packed pixels.
struct TBitmapRecord {
    uint8_t Format = 0;
    int Width = 0;
    int Height = 0;
    int Depth = 0;                   // 1, 4, 8 or 16 (the depth the pixels are packed in)
    std::vector<uint16_t> Palette;   // RGB565 entries
    QByteArray Pixels;               // packed as the record holds them
    QByteArray Bytes() const;        // the whole record
};
// Packs pixels rows top to bottom: below 16 bits each pixel is the index of the first palette entry equal
// to its RGB565 (index 0 when none is), first pixel in the high bits, each row starting on a byte; at 16
// bits each pixel is its RGB565, little-endian.
QByteArray PackBitmapPixels(const TPicture& picture, int depth, const std::vector<uint16_t>& palette);

// The constant array of a bitmap picture (appended to lines). Nothing for a null picture or one of an
// unknown depth. 32-bit pictures are written as 24-bit ones (alpha dropped).
void BitmapToCodeArray(const TEmitContext& context, const TPicture& picture, const QString& name,
                       QStringList& lines);
// The constant array of the picture's file bytes as stored. Nothing for a picture without bytes.
void StreamToCodeArray(const TEmitContext& context, const TPicture& picture, const QString& name,
                       QStringList& lines);

// The EVE bitmap format of an image's picture: 0 without a picture, 9 when the file is not a ".BMP",
// else 1 for 1-bit, 2 for 4-bit, 3 for 8-bit and 7 for any other depth.
uint8_t PictureFormatCodeOf(bool hasPicture, const QString& picturePath, const TPicture& picture);
