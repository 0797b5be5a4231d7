#pragma once
// Our own bitmap reader and writer. The reader keeps the depth, the palette and the row order of the file;
// the writer makes uncompressed bitmaps of any of those depths (the placeholder picture and test pictures).
#include "platform/picture/Picture.h"

// Decodes a bitmap file. Uncompressed (and bit-field) bitmaps of 1, 4, 8, 16, 24 and 32 bits per pixel with
// an information header of 12, 40, 52, 56, 64, 108 or 124 bytes. Damaged or truncated files give false and
// a reason; nothing larger than the file can hold, and no picture beyond MaxPicturePixels, is allocated.
bool DecodeBmp(const QByteArray& bytes, TPicture::TData& data, QString& error);

struct TBmpContent {
    int Width = 0;
    int Height = 0;
    int Depth = 24;              // 1, 4, 8, 16 (5-5-5), 24 or 32
    bool TopDown = false;        // rows stored top to bottom (negative height)
    QList<QRgb> Palette;         // depth 1, 4, 8: written as given
    std::vector<uint8_t> Indices;  // depth 1, 4, 8: one index per pixel, rows top to bottom
    std::vector<QRgb> Colors;      // depth 16, 24, 32: one colour per pixel, rows top to bottom
};
// Encodes a bitmap file with a 40-byte information header; inconsistent content gives an empty array.
QByteArray EncodeBmp(const TBmpContent& content);
