#pragma once
// Pictures made by the tests with our bitmap writer.
#include "platform/picture/BmpCodec.h"
#include "platform/picture/Picture.h"

#include <functional>

// A bitmap whose pixels are given by colour; for depths up to 8 the palette is given and color(x, y) must
// name one of its entries.
inline TPicture MakeBitmap(int w, int h, int depth, const std::function<QRgb(int, int)>& color,
                           const QList<QRgb>& palette = {}, bool topDown = false)
{
    TBmpContent s;
    s.Width = w;
    s.Height = h;
    s.Depth = depth;
    s.TopDown = topDown;
    s.Palette = palette;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = color(x, y);
            if (depth <= 8)
                s.Indices.push_back(uint8_t(std::max<qsizetype>(0, palette.indexOf(c))));
            else
                s.Colors.push_back(c);
        }
    return TPicture::FromBytes(EncodeBmp(s));
}

inline const QRgb White = qRgb(255, 255, 255);
inline const QRgb Black = qRgb(0, 0, 0);

// The low bytes of a number, least significant first, as bitmap headers hold them.
inline void AppendLittleEndian(QByteArray& b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// A 32-bit bitmap with the newest (124-byte) information header, as drawing programs write one: with bit fields
// (alpha, red, green, blue masks) or plain. Every pixel has the colour.
inline QByteArray Bitmap32WithNewerHeader(int w, int h, QRgb color, bool bitFields)
{
    QByteArray b;
    auto le32 = [&b](quint32 v) { AppendLittleEndian(b, v, 4); };
    auto le16 = [&b](quint16 v) { AppendLittleEndian(b, v, 2); };
    const quint32 pixels = quint32(w * h * 4);
    const quint32 offset = 14 + 124;
    b.append("BM");
    le32(offset + pixels);
    le32(0);
    le32(offset);
    le32(124);
    le32(quint32(w));
    le32(quint32(h));
    le16(1);
    le16(32);
    le32(bitFields ? 3 : 0);
    le32(pixels);
    le32(2835);
    le32(2835);
    le32(0);
    le32(0);
    for (quint32 mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        le32(mask);
    le32(0x73524742); // "sRGB"
    b.append(QByteArray(36 + 12, '\0')); // end points and gamma
    le32(4);                              // intent
    le32(0);
    le32(0);
    le32(0);
    for (int i = 0; i < w * h; ++i) {
        b.append(char(qBlue(color)));
        b.append(char(qGreen(color)));
        b.append(char(qRed(color)));
        b.append(char(0xFF));
    }
    return b;
}

// A 16-bit bitmap in bit fields (BI_BITFIELDS) with the given red, green and blue masks and information header
// (40 bytes with the masks after it, or the newer 108 and 124-byte headers that hold them), as drawing programs
// write RGB565 and RGB555 pictures. Every pixel has the value.
inline QByteArray Bitmap16WithBitFields(int w, int h, quint32 red, quint32 green, quint32 blue, quint32 header,
                                        quint16 pixel)
{
    QByteArray b;
    auto le32 = [&b](quint32 v) { AppendLittleEndian(b, v, 4); };
    auto le16 = [&b](quint16 v) { AppendLittleEndian(b, v, 2); };
    const int stride = ((w * 16 + 31) / 32) * 4;
    const quint32 masksAfter = header == 40 ? 12 : 0;
    const quint32 offset = 14 + header + masksAfter;
    b.append("BM");
    le32(offset + quint32(stride * h));
    le32(0);
    le32(offset);
    le32(header);
    le32(quint32(w));
    le32(quint32(h));
    le16(1);
    le16(16);
    le32(3);
    le32(quint32(stride * h));
    le32(2835);
    le32(2835);
    le32(0);
    le32(0);
    for (quint32 mask : {red, green, blue})
        le32(mask);
    if (header > 40)
        b.append(QByteArray(int(header - 40 - 12), '\0')); // alpha mask, colour space, end points, gamma, ...
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            le16(pixel);
        b.append(QByteArray(stride - 2 * w, '\0'));
    }
    return b;
}
