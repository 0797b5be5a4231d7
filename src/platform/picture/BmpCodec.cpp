/*
 * Turns bitmap file bytes into picture data, and pixel content back into file bytes. Decoding is a
 * chain of checks in the order header, size, bit masks, palette and extent of the pixel rows. The
 * output record is written only after they have passed, so a failed decode leaves it as it was.
 * Both directions hold pixels in memory with the top row first, whichever order the file uses, and
 * both pad each stored row to whole 4-byte units.
 */
#include "platform/picture/BmpCodec.h"

#include <QCoreApplication>

#include <bit>

namespace {

// Takes an offset from the start of the array and checks no bounds, so the caller must compare it
// with the file size first. The bytes are widened to quint32 before the shift, which keeps a high
// byte out of an int's sign bit.
quint32 Le32(const QByteArray& b, qint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 Le16(const QByteArray& b, qint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

quint32 Le16Raw(const uchar* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8;
}

// A colour channel taken through a bit mask and scaled to 8 bits.
struct TChannel {
    quint32 Mask = 0;
    int Shift = 0;
    int Bits = 0;
    explicit TChannel(quint32 mask) : Mask(mask)
    {
        // Mask 0x03E0 gives Shift 5 and Bits 5. The ten-bit mask 0x3FF00000 starts as Shift 20 and
        // Bits 10 and ends as Shift 22 and Bits 8, losing its two lowest bits. A zero mask must
        // skip this, since it would lead to a shift by 32.
        if (mask) {
            Shift = std::countr_zero(mask);
            Bits = std::popcount(mask >> Shift);
            if (Bits > 8) {  // keep the top eight bits
                Shift += Bits - 8;
                Bits = 8;
            }
        }
    }
    int Value(quint32 pixel) const
    {
        if (!Mask || Bits == 0)
            return 0;
        quint32 v = (pixel >> Shift) & ((1u << Bits) - 1);
        // Widen to 8 bits by repeating the top bits, so that the full value stays the full value.
        int result = int(v << (8 - Bits));
        // With five bits, v = 16 gives 128 and then adds 128 >> 5 = 4, for 132; v = 31 gives 248
        // and then 7, for 255.
        for (int have = Bits; have < 8; have += Bits)
            result |= int(v << (8 - Bits)) >> have;
        return result & 0xFF;
    }
};

bool Fail(QString& error, const char* text)
{
    error = QCoreApplication::translate("Picture", text);
    return false;
}

void PutLe16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void PutLe32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

bool DecodeBmp(const QByteArray& bytes, TPicture::TData& data, QString& error)
{
    const qint64 size = bytes.size();
    // These 26 bytes cover the file header and the smallest information header, enough for the
    // reads up to the header size.
    if (size < 14 + 12)
        return Fail(error, "The bitmap file is too short.");
    if (bytes[0] != 'B' || bytes[1] != 'M')
        return Fail(error, "The file is not a bitmap (it does not begin with \"BM\").");
    const quint32 dataOffset = Le32(bytes, 10);
    const quint32 headerSize = Le32(bytes, 14);
    static const quint32 knownHeaders[] = {12, 40, 52, 56, 64, 108, 124};
    if (std::find(std::begin(knownHeaders), std::end(knownHeaders), headerSize) == std::end(knownHeaders))
        return Fail(error, "The bitmap has an information header of an unknown size.");
    if (14 + qint64(headerSize) > size)
        return Fail(error, "The bitmap file is too short.");

    qint64 width = 0;
    qint64 height = 0;
    int depth = 0;
    quint32 compression = 0;
    quint32 colorsUsed = 0;
    int paletteEntrySize = 4;
    // The 12-byte header has 16-bit sizes, three-byte palette entries and no compression or colour
    // count, so those two stay 0: uncompressed, with a full palette.
    if (headerSize == 12) {
        width = Le16(bytes, 18);
        height = qint16(Le16(bytes, 20));
        depth = Le16(bytes, 24);
        paletteEntrySize = 3;
    } else {
        width = qint32(Le32(bytes, 18));
        height = qint32(Le32(bytes, 22));
        depth = Le16(bytes, 28);
        compression = Le32(bytes, 30);
        colorsUsed = Le32(bytes, 46);
    }
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return Fail(error, "The bitmap has an unsupported number of bits per pixel.");
    // The sign of the height carries the row order, so it must be read before abs removes it.
    const bool bottomUp = height > 0;
    height = std::abs(height);
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
        return Fail(error, "The bitmap has an invalid size.");
    if (width * height > MaxPicturePixels)
        return Fail(error, "The bitmap has more pixels than a picture may have.");

    // Bit masks of 16 and 32-bit pictures.
    quint32 masks[3] = {0, 0, 0};
    if (depth == 16)
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    else if (depth == 32)
        masks[0] = 0x00FF0000, masks[1] = 0x0000FF00, masks[2] = 0x000000FF;
    qint64 paletteAt = 14 + headerSize;
    if (compression == 3 || compression == 6) {
        if (depth != 16 && depth != 32)
            return Fail(error, "The bitmap's bit fields do not fit its depth.");
        // Offset 54 fits both layouts: after a 40-byte header the masks follow it and push the
        // palette back, while longer headers hold them inside at the same place.
        qint64 masksAt = 14 + 40;
        if (headerSize == 40) {
            paletteAt += compression == 6 ? 16 : 12;
            if (paletteAt > size)
                return Fail(error, "The bitmap file is too short.");
        }
        for (int i = 0; i < 3; ++i)
            masks[i] = Le32(bytes, masksAt + 4 * i);
    } else if (compression != 0) {
        return Fail(error, "Compressed bitmaps are not supported.");
    }

    QList<QRgb> palette;
    if (depth <= 8) {
        const quint32 maxEntries = 1u << depth;
        quint32 entries = colorsUsed == 0 || colorsUsed > maxEntries ? maxEntries : colorsUsed;
        // A palette that runs into the pixels or past the file's end is cut where it stops.
        const qint64 paletteEnd = std::min<qint64>(size, dataOffset > paletteAt ? dataOffset : size);
        // With a 40-byte header and pixels at offset 254, (254 - 54) / 4 leaves 50 entries even if
        // 256 were asked for. A pixel offset at or before the palette start gives no limit, so the
        // file's end serves instead.
        entries = quint32(std::min<qint64>(entries, (paletteEnd - paletteAt) / paletteEntrySize));
        if (entries == 0)
            return Fail(error, "The bitmap has no palette.");
        palette.reserve(entries);
        for (quint32 i = 0; i < entries; ++i) {
            const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + paletteAt + i * paletteEntrySize;
            palette.append(qRgb(p[2], p[1], p[0]));
        }
    }

    // Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes with one of padding.
    const qint64 stride = ((width * depth + 31) / 32) * 4;
    // The pixel loop reads without bounds checks and relies on this test. It also precedes the
    // pixel allocations, so a short file that claims a huge picture stops here.
    if (dataOffset < 14 + headerSize || dataOffset > size || stride * height > size - qint64(dataOffset))
        return Fail(error, "The bitmap file is truncated.");

    data.Width = int(width);
    data.Height = int(height);
    data.Depth = depth;
    data.BottomUp = bottomUp;
    data.Palette = palette;
    const size_t pixels = size_t(width * height);
    data.Colors.assign(pixels, qRgb(0, 0, 0));
    if (depth <= 8)
        data.Indices.assign(pixels, 0);
    const TChannel red(masks[0]), green(masks[1]), blue(masks[2]);
    const auto* base = reinterpret_cast<const uchar*>(bytes.constData()) + dataOffset;
    for (qint64 y = 0; y < height; ++y) {
        // Output runs from the top row down: in a bottom-up file of 3 rows, y = 0 reads stored row
        // 2.
        const uchar* row = base + (bottomUp ? height - 1 - y : y) * stride;
        const size_t out = size_t(y * width);
        for (qint64 x = 0; x < width; ++x) {
            QRgb color = qRgb(0, 0, 0);
            if (depth <= 8) {
                // The leftmost pixel sits in the highest bits: at 4 bits the byte 0x3A holds index
                // 3, then 10; at 1 bit, x = 0 is bit 7.
                int index = 0;
                if (depth == 8)
                    index = row[x];
                else if (depth == 4)
                    index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
                else
                    index = (row[x / 8] >> (7 - x % 8)) & 1;
                // The index is kept as stored even when the palette is too short for it; the
                // colour then stays black.
                data.Indices[out + x] = uint8_t(index);
                if (index < palette.size())
                    color = palette[index];
            } else if (depth == 24) {
                const uchar* p = row + x * 3;
                color = qRgb(p[2], p[1], p[0]);
            } else {
                quint32 v = depth == 16 ? Le16Raw(row + x * 2) : 0;
                if (depth == 32)
                    v = quint32(row[x * 4]) | quint32(row[x * 4 + 1]) << 8 | quint32(row[x * 4 + 2]) << 16 |
                        quint32(row[x * 4 + 3]) << 24;
                color = qRgb(red.Value(v), green.Value(v), blue.Value(v));
            }
            data.Colors[out + x] = color;
        }
    }
    return true;
}

QByteArray EncodeBmp(const TBmpContent& content)
{
    const int w = content.Width, h = content.Height, depth = content.Depth;
    if (w <= 0 || h <= 0 || w > MaxPictureSide || h > MaxPictureSide)
        return {};
    const size_t pixels = size_t(w) * size_t(h);
    const bool indexed = depth == 1 || depth == 4 || depth == 8;
    if (indexed) {
        // A palette may have at most one entry per index value, so 16 at 4 bits. The pixel count
        // must match exactly because the row loop indexes the arrays without checks.
        if (content.Indices.size() != pixels || content.Palette.isEmpty() || content.Palette.size() > (1 << depth))
            return {};
    } else if (depth == 16 || depth == 24 || depth == 32) {
        if (content.Colors.size() != pixels)
            return {};
    } else {
        return {};
    }
    const int stride = ((w * depth + 31) / 32) * 4;
    const quint32 paletteBytes = indexed ? quint32(content.Palette.size()) * 4 : 0;
    const quint32 offset = 14 + 40 + paletteBytes;
    QByteArray b;
    b.reserve(int(offset + quint32(stride) * quint32(h)));
    b.append("BM");
    PutLe32(b, offset + quint32(stride) * quint32(h));
    PutLe32(b, 0);
    PutLe32(b, offset);
    PutLe32(b, 40);
    PutLe32(b, quint32(w));
    // A negative height marks rows stored from the top; the cast keeps its bits, which DecodeBmp
    // reads back as a signed number.
    PutLe32(b, quint32(content.TopDown ? -h : h));
    PutLe16(b, 1);
    PutLe16(b, quint16(depth));
    PutLe32(b, 0);
    PutLe32(b, quint32(stride) * quint32(h));
    PutLe32(b, 2835);
    PutLe32(b, 2835);
    PutLe32(b, indexed ? quint32(content.Palette.size()) : 0);
    PutLe32(b, 0);
    // A palette left in content of 16 bits or more is not written, in step with the paletteBytes
    // of 0 already counted into offset.
    for (QRgb c : content.Palette) {
        if (!indexed)
            break;
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append('\0');
    }
    for (int i = 0; i < h; ++i) {
        const int y = content.TopDown ? i : h - 1 - i;
        // The row must start zeroed: the 4-bit and 1-bit cases OR several pixels into one byte,
        // and bytes past the last pixel remain as padding.
        QByteArray row(stride, '\0');
        auto* r = reinterpret_cast<uchar*>(row.data());
        for (int x = 0; x < w; ++x) {
            const size_t at = size_t(y) * size_t(w) + size_t(x);
            if (depth == 8) {
                r[x] = content.Indices[at];
            } else if (depth == 4) {
                r[x / 2] |= uchar((content.Indices[at] & 0x0F) << (x % 2 ? 0 : 4));
            } else if (depth == 1) {
                r[x / 8] |= uchar((content.Indices[at] & 1) << (7 - x % 8));
            } else {
                const QRgb c = content.Colors[at];
                if (depth == 24) {
                    r[x * 3] = uchar(qBlue(c));
                    r[x * 3 + 1] = uchar(qGreen(c));
                    r[x * 3 + 2] = uchar(qRed(c));
                } else if (depth == 32) {
                    r[x * 4] = uchar(qBlue(c));
                    r[x * 4 + 1] = uchar(qGreen(c));
                    r[x * 4 + 2] = uchar(qRed(c));
                    r[x * 4 + 3] = 0xFF;
                } else {
                    // Drops the low three bits of each channel: red 255 becomes 31 << 10 = 0x7C00,
                    // the red mask DecodeBmp assumes. A channel of 130 is stored as 16 and decodes
                    // as 132.
                    const quint16 v = quint16((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3));
                    r[x * 2] = uchar(v & 0xFF);
                    r[x * 2 + 1] = uchar(v >> 8);
                }
            }
        }
        b.append(row);
    }
    return b;
}
