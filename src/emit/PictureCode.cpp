/*
 * Turns pictures into constant byte arrays written as Pascal, Basic or C source lines, and reads
 * picture sizes from BMP and JPEG headers without decoding any pixels. BitmapToCodeArray settles
 * the depth, collects the palette as RGB565 values, has the pixels packed against it and writes
 * header, palette and pixels as hexadecimal text. StreamToCodeArray writes the picture's original
 * bytes instead. Both append to the caller's lines only once they know there is something to
 * write. The header readers set both sizes to 0 before testing anything, so a refused file leaves
 * no old values behind.
 */
#include "emit/PictureCode.h"

#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"

#include <QFile>

namespace {

// The JPEG header reader looks for the frame marker in this much of a file at most.
constexpr qint64 MaxJpegHeadBytes = 64ll * 1024 * 1024;

// The first bytes of a file, however large it is; empty when it cannot be read.
QByteArray FileHead(const QString& path, qint64 bytes)
{
    QFile file;
    if (!OpenRegularFile(file, path))
        return {};
    // A shorter file gives just the bytes it has, so the header readers test the size before each
    // group of fields.
    return file.read(bytes);
}

// Appends "0x" and the byte's two upper-case hexadecimal digits.
void AppendHexByte(QString& text, uchar value)
{
    static const char digits[] = "0123456789ABCDEF";
    text += QLatin1String("0x");
    text += QLatin1Char(digits[value >> 4]);
    text += QLatin1Char(digits[value & 0x0F]);
}

QString Hex2(int value)
{
    // The cast keeps the low 8 bits, which lets WordLine pass a whole value and then the value
    // shifted by 8.
    QString text;
    AppendHexByte(text, uchar(value));
    return text.mid(2);
}

// "0xLL,0xHH," of a 16-bit value.
QString WordLine(int value)
{
    // Low byte first: 320 is 0x0140 and becomes "0x40,0x01,".
    return QStringLiteral("0x") + Hex2(value) + QStringLiteral(",0x") + Hex2(value >> 8) + u',';
}

QString Declaration(const TEmitContext& context, const QString& name, qsizetype size)
{
    // The size counts bytes, not lines or pixels. In C the storage words stand here, before the
    // name; in Pascal and Basic Closing adds them after the list, so the two functions must change
    // together.
    const QString n = QString::number(size);
    if (context.IsPascal())
        return QStringLiteral("const ") + name + QStringLiteral(" : array[") + n + QStringLiteral("] of byte = (");
    if (context.IsBasic())
        return QStringLiteral("const ") + name + QStringLiteral(" as byte[") + n + QStringLiteral("] = (");
    return (context.FarCode() ? QStringLiteral("const code far char ") : QStringLiteral("const code char ")) + name +
           u'[' + n + QStringLiteral("] = {");
}

QString Closing(const TEmitContext& context, bool streamForm)
{
    if (context.IsPascal())
        return context.FarCode() ? QStringLiteral("); code; far;") : QStringLiteral("); code;");
    if (context.IsBasic()) {
        if (context.FarCode())
            return QStringLiteral(") code far");
        // The two array forms differ only here, by the blank after "code".
        return streamForm ? QStringLiteral(") code") : QStringLiteral(") code ");
    }
    return QStringLiteral("};");
}

bool IsGrey(QRgb c)
{
    return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

} // namespace

uint16_t ColorToRGB565(uint32_t colour)
{
    // With the top bit set the low byte is an index of a system colour, so it has to be resolved
    // before the channels are split.
    if (colour & 0x80000000u)
        colour = SystemColorValue(int(colour & 0xFF));
    // Red is in the lowest byte here, unlike in a QRgb: 0x0000FF is pure red and gives 31 << 11 =
    // 0xF800.
    const uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

uint16_t RgbToRGB565(QRgb rgb)
{
    // The low 3, 2 and 3 bits of red, green and blue are dropped, and alpha is ignored: red 255,
    // green 128, blue 0 gives 0xF800 + (32 << 5) = 0xFC00.
    return uint16_t((uint32_t(qRed(rgb)) >> 3) << 11 | (uint32_t(qGreen(rgb)) >> 2) << 5 | (uint32_t(qBlue(rgb)) >> 3));
}

bool ReadBitmapHeaderBytes(const QByteArray& bytes, int& width, int& height)
{
    width = 0;
    height = 0;
    // 26 bytes are the file header and the smallest info header; this also covers the four bytes
    // read at offset 14 below.
    if (bytes.size() < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    auto le32 = [p](int at) { return quint32(p[at]) | quint32(p[at + 1]) << 8 | quint32(p[at + 2]) << 16 | quint32(p[at + 3]) << 24; };
    auto le16 = [p](int at) { return quint16(p[at] | p[at + 1] << 8); };
    const quint32 infoSize = le32(14);
    // The old 12-byte header makes files shorter than the others' first 40 bytes.
    if (bytes.size() < 14 + (infoSize == 12 ? 12 : 40))
        return false;
    // Every header our reader decodes, the newer ones (108, 124 bytes, which tools write for 16 and 32-bit
    // pictures with bit fields) among them: a picture that decodes is a bitmap here too.
    if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 64 && infoSize != 108
        && infoSize != 124 && infoSize != 240)
        return false;
    // 64 bits wide, so that the absolute value of the lowest 32-bit height still fits.
    qint64 w = 0, h = 0;
    int bitCount = 0;
    if (infoSize == 12) {  // the old header keeps 16-bit sizes
        w = le16(18);
        h = le16(20);
        bitCount = le16(24);
    } else {
        w = qint32(le32(18));
        h = qint32(le32(22));
        bitCount = le16(28);
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    h = std::abs(h);  // top-down files store a negative height
    if (w <= 0 || h <= 0 || w > MaxPictureSide || h > MaxPictureSide)
        return false;
    width = int(w);
    height = int(h);
    return true;
}

bool ReadJpegHeaderBytes(const QByteArray& bytes, int& width, int& height)
{
    width = 0;
    height = 0;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    if (size < 2 || p[0] != 0xFF || p[1] != 0xD8)
        return false;
    qint64 at = 2;
    auto be16 = [p](qint64 i) { return int(p[i]) << 8 | int(p[i + 1]); };
    // Each turn starts at a 0xFF and its marker byte, then steps over the segment: FF E0 at offset
    // 2 puts "at" on 4, and a length of 16 leads to the next marker at 20.
    while (at < size && p[at] == 0xFF) {
        if (at + 1 >= size)
            return false;
        const int marker = p[at + 1];
        at += 2;
        // These markers stand alone, with no length after them, so the next marker follows at
        // once.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        // End of image or start of scan: the frame header has to come before either, so there is
        // no size to find.
        if (marker == 0xD9 || marker == 0xDA)
            return false;
        if (at + 2 > size)
            return false;
        const int length = be16(at);
        // Baseline, extended and progressive frames. From "at" come two bytes of length, one of
        // precision, two of height, two of width, then the component count; other frame kinds are
        // stepped over like any segment.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            if (at + 8 > size)
                return false;
            const int h = be16(at + 3);
            const int w = be16(at + 5);
            const int components = p[at + 7];
            // Each component has three bytes of description; a frame header cut off within them is
            // refused.
            if (at + 8 + qint64(components) * 3 > size)
                return false;
            width = w;
            height = h;
            return true;
        }
        if (length < 2 || at + length > size)  // a length that cannot hold itself, or runs past the end
            return false;
        // The length counts its own two bytes but not the marker, so adding it lands just past the
        // segment.
        at += length;
    }
    return false;
}

bool ReadBitmapHeader(const QString& file, int& width, int& height)
{
    // 54 bytes are the most the header test asks for, and every field it reads lies within the
    // first 30.
    return ReadBitmapHeaderBytes(FileHead(file, 14 + 40), width, height);
}

bool ReadJpegHeader(const QString& file, int& width, int& height)
{
    return ReadJpegHeaderBytes(FileHead(file, MaxJpegHeadBytes), width, height);
}

bool CheckPictureFile(const QString& file, int& width, int& height)
{
    // The extension picks the reader and the reader checks the signature, so a JPEG named ".bmp"
    // is refused rather than measured.
    const QString ext = ExtensionOfPath(file).toUpper();
    if (ext == u".BMP")
        return ReadBitmapHeader(file, width, height);
    if (ext == u".JPG" || ext == u".JPEG")
        return ReadJpegHeader(file, width, height);
    width = height = 0;
    return false;
}

int ParseFixedDecimal(const QString& text)
{
    // There are only five weights; longer text would index past them.
    if (text.size() > 5)
        return 0;
    static const int weights[5] = {10000, 1000, 100, 10, 1};
    int sum = 0;
    for (int k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        // A character that is no digit counts as 0 but keeps its place: "1a3" gives 103.
        if (c >= u'0' && c <= u'9')
            sum += (c.unicode() - u'0') * weights[k];
    }
    // The digits were weighted from the left, so short text is scaled back: "123" sums to 12300,
    // and two divisions give 123.
    for (qsizetype missing = 5 - text.size(); missing > 0; --missing)
        sum /= 10;
    return sum;
}

QStringList CountBitmapColors(const TPicture& picture, int limit)
{
    QStringList colours;
    std::vector<bool> seen(65536, false);
    // Goes column by column, and the order in which colours are first met becomes the order of the
    // palette entries. The scan ends as soon as the limit is reached.
    for (int x = 0; x < picture.Width() && colours.size() < limit; ++x)
        for (int y = 0; y < picture.Height() && colours.size() < limit; ++y) {
            const uint16_t v = RgbToRGB565(picture.Pixel(x, y));
            if (!seen[v]) {
                seen[v] = true;
                colours.append(QString::number(v));
            }
        }
    return colours;
}

int ReadBitmapPalette(const TEmitContext& context, const TPicture& picture, int& depth, QStringList* list)
{
    if (picture.IsNull() || picture.Depth() > 8 || !picture.HasPalette())
        return 0;
    // An FT800 palette with one colour that is not grey is given up: the depth becomes 16, the
    // list stays untouched and the pixels are later written as RGB565.
    if (context.IsFT800Project)
        for (QRgb c : picture.Palette())
            if (!IsGrey(c)) {
                depth = 16;
                return 1;
            }
    if (list)
        for (QRgb c : picture.Palette())
            list->append(QString::number(RgbToRGB565(c)));
    return 0;
}

QByteArray TBitmapRecord::Bytes() const
{
    QByteArray b;
    b.reserve(6 + int(Palette.size()) * 2 + Pixels.size());
    // The layout is a zero byte, the format, height before width, the palette and the pixels, with
    // 16-bit values low byte first. BitmapToCodeArray writes the same order as text, so a change
    // to one belongs in both.
    b.append('\0');
    b.append(char(Format));
    b.append(char(Height & 0xFF));
    b.append(char((Height >> 8) & 0xFF));
    b.append(char(Width & 0xFF));
    b.append(char((Width >> 8) & 0xFF));
    for (uint16_t v : Palette) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    }
    b.append(Pixels);
    return b;
}

QByteArray PackBitmapPixels(const TPicture& picture, int depth, const std::vector<uint16_t>& palette)
{
    QByteArray out;
    const int w = picture.Width(), h = picture.Height();
    if (depth >= 16) {
        out.reserve(w * h * 2);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint16_t v = RgbToRGB565(picture.Pixel(x, y));
                out.append(char(v & 0xFF));
                out.append(char(v >> 8));
            }
        return out;
    }
    // Each row is rounded up to whole bytes: 10 pixels at 1 bit take (10 + 7) / 8 = 2.
    out.reserve(((w * depth + 7) / 8) * h);
    // The first palette entry of each RGB565 value; a colour that is in no entry is written as entry 0, so
    // that later pixels keep their places.
    std::vector<uint8_t> firstIndex(65536, 0);
    // Needed beside firstIndex, where 0 can mean both entry 0 and no entry; it keeps a repeated
    // colour at its first index.
    std::vector<bool> found(65536, false);
    for (size_t i = 0; i < palette.size() && i < 256; ++i)
        if (!found[palette[i]]) {
            found[palette[i]] = true;
            firstIndex[palette[i]] = uint8_t(i);
        }
    for (int y = 0; y < h; ++y) {
        int buffer = 0;
        int used = 0;
        for (int x = 0; x < w; ++x) {
            const int index = firstIndex[RgbToRGB565(picture.Pixel(x, y))];
            // The leftmost pixel takes the highest bits: at 4 bits, indices 3, 10 and 5 become
            // 0x3A and 0x50. The mask stops an index too large for the depth from spilling into
            // its neighbours.
            buffer |= (index & ((1 << depth) - 1)) << (8 - depth - used);
            used += depth;
            // The end of a row also flushes, with the unused low bits 0, so every row starts on a
            // new byte.
            if (used == 8 || x == w - 1) {
                out.append(char(buffer));
                buffer = 0;
                used = 0;
            }
        }
    }
    return out;
}

void BitmapToCodeArray(const TEmitContext& context, const TPicture& picture, const QString& name,
                       QStringList& lines)
{
    if (picture.IsNull())
        return;
    int depth = picture.Depth();
    if (depth == 32)
        depth = 24;
    QStringList colours;
    // Has to run before the switch, since it may raise the depth to 16 and so change the format
    // and leave the record without a palette.
    if (context.IsFT800Project)
        ReadBitmapPalette(context, picture, depth, &colours);
    TBitmapRecord record;
    record.Width = picture.Width();
    record.Height = picture.Height();
    std::vector<uint16_t> matchList;
    auto paletteOf = [&](int entries) {
        if (!context.IsFT800Project)
            colours = CountBitmapColors(picture, entries);
        // The record gets exactly this many entries, padded with 0, whatever number of colours was
        // found; matchList holds the found ones alone.
        for (int i = 0; i < entries; ++i) {
            const int v = i < colours.size() ? ParseFixedDecimal(colours[i]) : 0;
            record.Palette.push_back(uint16_t(v));
            if (i < colours.size())
                matchList.push_back(uint16_t(v));
        }
    };
    switch (depth) {
    case 1:
        paletteOf(2);
        record.Format = 0x01;
        break;
    case 4:
        paletteOf(16);
        record.Format = context.IsFT800Project ? 0x02 : 0x04;
        break;
    case 8:
        paletteOf(256);
        record.Format = context.IsFT800Project ? 0x03 : 0x08;
        break;
    case 16:
    case 24:
        record.Format = context.IsFT800Project ? 0x07 : 0x10;
        break;
    default:
        // No line has been added yet, so an unsupported depth leaves the caller's list as it was.
        return;
    }
    // At 8 bits the pixels are matched against the found colours only, so padding is never chosen;
    // at 1 and 4 bits a black pixel may match a padding entry.
    record.Depth = depth >= 16 ? 16 : depth;
    // A classic single-colour picture finds one colour only: the second entry stays 0.
    record.Pixels = PackBitmapPixels(picture, record.Depth, depth == 8 ? matchList : record.Palette);

    const QByteArray& px = record.Pixels;
    // For 10 by 2 pixels at 1 bit this is 6 + 2 * 2 + 4 = 14, the same count as
    // TBitmapRecord::Bytes returns.
    const qsizetype size = 6 + qsizetype(record.Palette.size()) * 2 + px.size();
    lines.append(Declaration(context, name, size));
    lines.append(QStringLiteral("0x00,0x") + Hex2(record.Format) + u',');
    lines.append(WordLine(record.Height));
    lines.append(WordLine(record.Width));
    for (uint16_t v : record.Palette)
        lines.append(WordLine(v));
    // Entries of one byte (two at 16 bits, as "0xLL,0xHH"), each ended by a comma, the last by a blank; 25 a
    // line (8 at 16 bits), then a last line with the rest, even when it is empty. The last line loses its
    // final character.
    const int bytesPerEntry = record.Depth == 16 ? 2 : 1;
    const int perLine = record.Depth == 16 ? 8 : 25;
    QString line;
    line.reserve(perLine * bytesPerEntry * 5);
    int inLine = 0;
    for (qsizetype i = 0; i < px.size(); ++i) {
        AppendHexByte(line, uchar(px[i]));
        line += i + 1 == px.size() ? u' ' : u',';
        // The count goes up only when an entry is complete, so at 16 bits a line breaks after 8
        // pairs and never between the two bytes of a pixel.
        if ((i + 1) % bytesPerEntry == 0 && ++inLine == perLine) {
            lines.append(line);
            line.clear();
            inLine = 0;
        }
    }
    lines.append(line);
    // 30 one-byte entries leave 5 on the last line, which loses its blank. With exactly 25 the
    // last line is empty, and the full line before it keeps its blank.
    if (!lines.last().isEmpty())
        lines.last().chop(1);
    lines.append(Closing(context, false));
    lines.append(QString());
}

void StreamToCodeArray(const TEmitContext& context, const TPicture& picture, const QString& name,
                       QStringList& lines)
{
    const QByteArray& bytes = picture.OriginalBytes();
    if (bytes.isEmpty())
        return;
    QStringList body;
    QString line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        AppendHexByte(line, uchar(bytes[i]));
        line += QLatin1String(", ");
        // Unlike the bitmap form, no empty last line is added: 32 bytes give two lines, 33 give a
        // third with one byte.
        if ((i + 1) % 16 == 0) {
            body.append(line);
            line.clear();
        }
    }
    if (!line.isEmpty())
        body.append(line);
    // The body has at least one line, as empty input returned above. Only the final ", " goes;
    // earlier lines keep theirs as separators.
    body.last().chop(2);
    lines.append(Declaration(context, name, bytes.size()));
    lines.append(body);
    lines.append(Closing(context, true));
    lines.append(QString());
}

uint8_t PictureFormatCodeOf(bool hasPicture, const QString& picturePath, const TPicture& picture)
{
    if (!hasPicture)
        return 0;
    // The extension is tested before the depth, so any picture not named ".bmp" gets 9 whatever
    // its depth.
    if (ExtensionOfPath(picturePath).compare(u".bmp", Qt::CaseInsensitive) != 0)
        return 9;
    // The same numbers as the format byte BitmapToCodeArray writes for an FT800 project: 1, 2 and
    // 3 for 1, 4 and 8 bits, 7 for RGB565.
    switch (picture.Depth()) {
    case 1: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return 7;
    }
}
