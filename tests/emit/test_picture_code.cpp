/*
 * Checks how pictures become source code: colours are reduced to 16 bits, file headers are read
 * for their size, and pixels or raw file bytes are written as constant arrays in the project's
 * language. Small pictures are built in memory, encoded and passed to the writers, and the
 * resulting lines are compared by position. A bitmap array is a declaration, three header lines,
 * the palette if there is one, the pixel data, a closing line and an empty line, so the line
 * indexes in the cases follow from the palette size. EVE projects take their palette from the
 * picture and turn coloured palettes into direct colours.
 */
#include <gtest/gtest.h>

#include "PictureMaker.h"
#include "emit/PictureCode.h"
#include "platform/picture/JpegCodec.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

namespace {

// Language numbers are 1 for C, 2 for Pascal and 3 for Basic; the defaults give a C or other
// project without far arrays and with the classic palette rules.
TEmitContext Context(int language, int architecture = 1, bool eve = false)
{
    TEmitContext c;
    c.Language = TLanguage(language);
    c.Architecture = architecture;
    c.IsFT800Project = eve;
    return c;
}

QStringList ToCode(const TEmitContext& c, const TPicture& p, const QString& name = "w_bmp")
{
    QStringList lines;
    BitmapToCodeArray(c, p, name, lines);
    return lines;
}

} // namespace

TEST(PictureCode, ColorToRGB565)
{
    struct Case { uint32_t colour; uint16_t rgb565; };
    // Red sits in the low byte of these colours. 0x00F0CAA6 has red A6, green CA and blue F0,
    // which shrink to 20, 50 and 30; 20 << 11 plus 50 << 5 plus 30 is 0xA65E. A value with its top
    // bit set is looked up as a system colour, while 0x1FFFFFFF has that bit clear and is read by
    // its low three bytes.
    const Case cases[] = {{0x00FFFFFF, 0xFFFF}, {0x000000FF, 0xF800}, {0x0000FF00, 0x07E0}, {0x00FF0000, 0x001F},
                          {0x00808080, 0x8410}, {0x00F0CAA6, 0xA65E}, {0x00000000, 0x0000},
                          {0xFF000005, 0xFFFF} /* clWindow: white */, {0xFF000008, 0x0000} /* clWindowText */,
                          {0x1FFFFFFF, 0xFFFF} /* clNone keeps its low bytes */};
    for (const Case& c : cases)
        EXPECT_EQ(ColorToRGB565(c.colour), c.rgb565) << std::hex << c.colour;
    // A QRgb keeps red in its high colour byte, the opposite of the colours above, so it needs its
    // own conversion; mixing the two would swap red and blue.
    EXPECT_EQ(RgbToRGB565(qRgb(255, 0, 0)), 0xF800);
}

TEST(PictureCode, ParseFixedDecimal)
{
    struct Case { const char* text; int value; };
    // Leading blanks are passed over. Six digits give 0 rather than a number cut to five digits,
    // and empty text gives 0 too, so a caller cannot tell it from a written "0".
    const Case cases[] = {{"65535", 65535}, {"31", 31}, {"  31", 31}, {"123456", 0}, {"", 0}, {"0", 0}, {"2016", 2016}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseFixedDecimal(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(PictureCode, BitmapHeaderRules)
{
    const QByteArray good = EncodeBmp([] {
        TBmpContent s;
        s.Width = 3;
        s.Height = 2;
        s.Colors.assign(6, qRgb(1, 2, 3));
        return s;
    }());
    // Overwrites bytes in a copy of the good file without changing its length, so one header field
    // differs per case: the info header size is at 14, the width at 18, the height at 22 and the
    // bit count at 28. Patches with zero bytes need the explicit length, since a plain literal
    // would end at the first zero.
    auto patched = [&](int at, const QByteArray& with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    struct Case { const char* what; QByteArray bytes; bool ok; int w; int h; };
    // The height bytes FE FF FF FF are -2, which marks a top-down picture and is reported as 2.
    // The width bytes 00 00 01 00 are 65536, which is refused. The two usual headers take 14 + 40
    // = 54 bytes, so 53 is too short, but a 12-byte info header with 16-bit sizes is accepted in a
    // file of 26 bytes.
    const Case cases[] = {
        {"plain", good, true, 3, 2},
        {"info size 124", patched(14, QByteArray("\x7C\0\0\0", 4)), true, 3, 2},
        {"info size 108", patched(14, QByteArray("\x6C\0\0\0", 4)), true, 3, 2},
        {"info size 40", patched(14, QByteArray("\x28\0\0\0", 4)), true, 3, 2},
        {"bit count 2", patched(28, QByteArray("\x02\0", 2)), false, 0, 0},
        {"bit count 32", patched(28, QByteArray("\x20\0", 2)), true, 3, 2},
        {"BA", patched(0, "BA"), false, 0, 0},
        {"top-down", patched(22, QByteArray("\xFE\xFF\xFF\xFF", 4)), true, 3, 2},
        {"height 0", patched(22, QByteArray("\0\0\0\0", 4)), false, 0, 0},
        {"width 65536", patched(18, QByteArray("\0\0\1\0", 4)), false, 0, 0},
        {"short", good.left(53), false, 0, 0},
        // Every header our reader decodes, the newer ones at every depth, plain or with bit fields.
        {"newer header, 32 bits", Bitmap32WithNewerHeader(5, 4, qRgb(1, 2, 3), false), true, 5, 4},
        {"newer header, 32 bits in bit fields", Bitmap32WithNewerHeader(5, 4, qRgb(1, 2, 3), true), true, 5, 4},
        {"info size 108, 32 bits", patched(28, QByteArray("\x20\0", 2)).replace(14, 4, QByteArray("\x6C\0\0\0", 4)), true, 3, 2},
        {"newer header, 16 bits", Bitmap32WithNewerHeader(5, 4, qRgb(1, 2, 3), true).replace(28, 2, QByteArray("\x10\0", 2)), true, 5, 4},
        {"info size 12 in a short file", QByteArray("BM", 2) + QByteArray(12, '\0') + QByteArray("\x0C\0\0\0\x02\0\x01\0\x01\0\x01\0", 12), true, 2, 1},
        {"info size 40 in a short file", QByteArray("BM", 2) + QByteArray(12, '\0') + QByteArray("\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x01\0", 16), false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that a refused header sets both sizes to 0 instead of leaving the
        // caller's old values.
        int w = -1, h = -1;
        EXPECT_EQ(ReadBitmapHeaderBytes(c.bytes, w, h), c.ok) << c.what;
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
    }
}

// A 32-bit picture with the newest header decodes, plain and in bit fields, to its colours and its depth.
TEST(PictureCode, ThirtyTwoBitPicturesWithTheNewestHeaderDecode)
{
    for (bool bitFields : {false, true}) {
        const TPicture picture = TPicture::FromBytes(Bitmap32WithNewerHeader(3, 2, qRgb(200, 100, 50), bitFields));
        ASSERT_FALSE(picture.IsNull()) << bitFields << picture.Error().toStdString();
        EXPECT_EQ(picture.Depth(), 32);
        EXPECT_EQ(picture.Width(), 3);
        EXPECT_EQ(picture.Pixel(2, 1), qRgb(200, 100, 50));
    }
}

// A 16-bit picture in bit fields, RGB565 or RGB555, with any of the headers drawing programs write: the header
// rules take it at its size and our reader decodes its colours.
TEST(PictureCode, SixteenBitPicturesInBitFieldsDecode)
{
    struct Masks { const char* what; quint32 red, green, blue; quint16 pixel; QRgb colour; };
    // The masks tell the two layouts apart, as the depth is 16 in both. Pixel 0x4210 under the 555
    // masks holds 16 in each channel, and 16 * 255 / 31 = 131.6 gives the 132 expected.
    const Masks masks[] = {
        {"565 red", 0xF800, 0x07E0, 0x001F, 0xF800, qRgb(255, 0, 0)},
        {"565 green", 0xF800, 0x07E0, 0x001F, 0x07E0, qRgb(0, 255, 0)},
        {"555 blue", 0x7C00, 0x03E0, 0x001F, 0x001F, qRgb(0, 0, 255)},
        {"555 grey", 0x7C00, 0x03E0, 0x001F, 0x4210, qRgb(132, 132, 132)},
    };
    for (quint32 header : {40u, 108u, 124u})
        for (const Masks& m : masks) {
            const std::string what = std::string(m.what) + ", header " + std::to_string(header);
            const QByteArray bytes = Bitmap16WithBitFields(3, 2, m.red, m.green, m.blue, header, m.pixel);
            int w = -1, h = -1;
            EXPECT_TRUE(ReadBitmapHeaderBytes(bytes, w, h)) << what;
            EXPECT_EQ(QSize(w, h), QSize(3, 2)) << what;
            const TPicture picture = TPicture::FromBytes(bytes);
            ASSERT_FALSE(picture.IsNull()) << what << ": " << picture.Error().toStdString();
            EXPECT_EQ(picture.Depth(), 16) << what;
            EXPECT_EQ(picture.Pixel(2, 1), m.colour) << what;
        }
}

TEST(PictureCode, JpegHeaderRules)
{
    auto jpeg = [](QByteArray body) { return QByteArray("\xFF\xD8", 2) + body; };
    // The segment length 4 counts its own two bytes, so two bytes of content follow before the
    // next marker.
    const QByteArray app0("\xFF\xE0\x00\x04\xAA\xBB", 6);
    // A frame segment after its marker: length 17, 8 bits a sample, height 0x0030 = 48, then width
    // 0x0040 = 64, and three components of three bytes each. Height comes before width, so reading
    // them in the wrong order would give 48 by 64.
    const QByteArray frame = QByteArray("\x00\x11\x08\x00\x30\x00\x40\x03", 8) + QByteArray(9, '\x01');
    struct Case { const char* what; QByteArray bytes; bool ok; int w; int h; };
    // Segments are skipped by their length until a frame marker turns up. Markers D0 and 01 carry
    // no length and must be stepped over alone, or the next marker would be taken for one. A
    // length below 2 cannot even cover itself, and a scan met before a frame ends the search
    // without a size.
    const Case cases[] = {
        {"baseline", jpeg(app0 + "\xFF\xC0" + frame), true, 64, 48},
        {"progressive", jpeg("\xFF\xC2" + frame), true, 64, 48},
        {"lossless", jpeg("\xFF\xC3" + frame + "\xFF\xD9"), false, 0, 0},
        {"no start", app0 + "\xFF\xC0" + frame, false, 0, 0},
        {"restart markers skipped", jpeg(QByteArray("\xFF\xD0\xFF\x01", 4) + "\xFF\xC0" + frame), true, 64, 48},
        {"length below 2", jpeg(QByteArray("\xFF\xE0\x00\x01", 4) + "\xFF\xC0" + frame), false, 0, 0},
        {"length past the end", jpeg(QByteArray("\xFF\xE0\x7F\x00\x01", 5)), false, 0, 0},
        {"frame cut", jpeg(QByteArray("\xFF\xC0\x00\x11\x08\x00", 6)), false, 0, 0},
        {"scan before frame", jpeg("\xFF\xDA" + frame), false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = -1, h = -1;
        EXPECT_EQ(ReadJpegHeaderBytes(c.bytes, w, h), c.ok) << c.what;
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
    }
    // A real file made by libjpeg.
    const QByteArray real = EncodeJpeg(33, 17, std::vector<QRgb>(33 * 17, White));
    int w = 0, h = 0;
    EXPECT_TRUE(ReadJpegHeaderBytes(real, w, h));
    EXPECT_EQ(w, 33);
    EXPECT_EQ(h, 17);
}

TEST(PictureCode, CheckPictureFileGoesByExtension)
{
    QTemporaryDir dir;
    const QByteArray bmp = MakeBitmap(4, 3, 24, [](int, int) { return White; }).OriginalBytes();
    const QByteArray jpg = EncodeJpeg(5, 6, std::vector<QRgb>(30, White));
    struct Case { const char* name; QByteArray bytes; bool ok; int w; int h; };
    // The extension, in either case, chooses which header rules apply, and the content must then
    // satisfy them: JPEG bytes named .bmp fail, and so do good bitmap bytes under .png or with no
    // extension.
    const Case cases[] = {{"a.BMP", bmp, true, 4, 3}, {"b.jpeg", jpg, true, 5, 6}, {"c.Jpg", jpg, true, 5, 6},
                          {"d.png", bmp, false, 0, 0}, {"e.bmp", jpg, false, 0, 0}, {"f", bmp, false, 0, 0}};
    for (const Case& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        int w = -1, h = -1;
        EXPECT_EQ(CheckPictureFile(f.fileName(), w, h), c.ok) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
    }
    int w = -1, h = -1;
    EXPECT_FALSE(CheckPictureFile(dir.filePath("missing.bmp"), w, h));
    EXPECT_EQ(w, 0);

    // A large picture (6000 x 4000, 24 bits: 72 MB) is checked by its header alone.
    QByteArray header = bmp.left(54);
    // Little-endian 0x1770 is 6000 and 0x0FA0 is 4000; the two fields lie side by side, so one
    // replacement of 8 bytes sets both.
    header.replace(18, 8, QByteArray("\x70\x17\x00\x00\xA0\x0F\x00\x00", 8));
    QFile large(dir.filePath("large.bmp"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write(header);
    // A row of 6000 * 3 = 18000 bytes divides by 4 and needs no padding, so this is the exact
    // length of such a file, reached without building the pixels in memory.
    ASSERT_TRUE(large.resize(54 + 6000ll * 4000 * 3));
    large.close();
    EXPECT_TRUE(CheckPictureFile(large.fileName(), w, h));
    EXPECT_EQ(w, 6000);
    EXPECT_EQ(h, 4000);
}

TEST(PictureCode, WhiteTwentyFourBitPictureInEveryLanguage)
{
    const TPicture p = MakeBitmap(2, 2, 24, [](int, int) { return White; });
    // The second header byte is the depth, 16 here because the pixels are written as RGB565. The
    // next two lines hold the sizes, low byte first. That makes 6 header bytes plus 4 pixels of 2
    // bytes, the 14 in the declaration, and the last value carries no comma.
    const QStringList body = {"0x00,0x10,", "0x02,0x00,", "0x02,0x00,", "0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF"};
    struct Case { int language; int arch; QString decl; QString close; };
    // Architectures 2 and 3 put the array in far memory. C says so in the declaration, Pascal and
    // Basic after the closing bracket; the blank after Basic's plain "code" is part of the
    // expected text.
    const Case cases[] = {
        {1, 1, "const code char w_bmp[14] = {", "};"},
        {1, 2, "const code far char w_bmp[14] = {", "};"},
        {1, 3, "const code far char w_bmp[14] = {", "};"},
        {2, 6, "const w_bmp : array[14] of byte = (", "); code;"},
        {2, 3, "const w_bmp : array[14] of byte = (", "); code; far;"},
        {3, 1, "const w_bmp as byte[14] = (", ") code "},
        {3, 2, "const w_bmp as byte[14] = (", ") code far"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToCode(Context(c.language, c.arch), p), (QStringList{c.decl} + body + QStringList{c.close, ""}))
            << c.language << " " << c.arch;
    // 32-bit pictures are written as 24-bit ones.
    const TPicture p32 = MakeBitmap(2, 2, 32, [](int, int) { return White; });
    EXPECT_EQ(ToCode(Context(1), p32), ToCode(Context(1), p));
}

TEST(PictureCode, OneBitPaletteInColumnOrderAndRowPadding)
{
    // First column white then black; the rest black.
    const TPicture p = MakeBitmap(16, 2, 1, [](int x, int y) { return x == 0 && y == 0 ? White : Black; },
                                  {Black, White});
    const QStringList lines = ToCode(Context(1), p);
    ASSERT_GE(lines.size(), 8);
    // The 14 bytes are 6 of header, 2 palette entries of 2 bytes and 2 rows of 2 bytes. Entries
    // are numbered as the colours are met, so white comes first here although the picture's own
    // palette starts with black.
    EXPECT_EQ(lines[0], "const code char w_bmp[14] = {");
    EXPECT_EQ(lines[1], "0x00,0x01,");
    EXPECT_EQ(lines[4], "0xFF,0xFF,");  // white first
    EXPECT_EQ(lines[5], "0x00,0x00,");
    EXPECT_EQ(lines[6], "0x7F,0xFF,0xFF,0xFF");  // white is index 0: row 1 starts 0111 1111
    EXPECT_EQ(lines[7], "};");

    // Ten pixels a row take two bytes; the second holds pixels 9 and 10 in its top bits.
    const TPicture ten = MakeBitmap(10, 1, 1, [](int x, int) { return x == 8 ? Black : White; }, {Black, White});
    EXPECT_EQ(ToCode(Context(1), ten)[6], "0x00,0x80");

    // A picture of one colour: the second entry is 0.
    const TPicture plain = MakeBitmap(3, 1, 1, [](int, int) { return White; }, {Black, White});
    const QStringList plainLines = ToCode(Context(1), plain);
    EXPECT_EQ(plainLines[4], "0xFF,0xFF,");
    EXPECT_EQ(plainLines[5], "0x00,0x00,");
}

TEST(PictureCode, FourBitAndEightBitPackingAndSizes)
{
    const QList<QRgb> palette = {Black, White, qRgb(255, 0, 0)};
    const QList<QRgb> sixteen = palette + QList<QRgb>(13, qRgb(0, 0, 255));
    const TPicture p4 = MakeBitmap(3, 1, 4, [&](int x, int) { return palette[x]; }, sixteen);
    const QStringList l4 = ToCode(Context(1), p4);
    // The size is 6 header bytes, 16 entries of 2 bytes and one row of 2 bytes: 6 + 32 + 2 = 40.
    // The palette is written at its full length however few colours are used, and the thirteen
    // blue entries no pixel uses become 0.
    EXPECT_EQ(l4[0], "const code char w_bmp[40] = {");  // 2 entries + 38
    EXPECT_EQ(l4[1], "0x00,0x04,");
    EXPECT_EQ(l4[4], "0x00,0x00,");   // black found first
    EXPECT_EQ(l4[5], "0xFF,0xFF,");
    EXPECT_EQ(l4[6], "0x00,0xF8,");
    EXPECT_EQ(l4[7], "0x00,0x00,");   // entries not found are 0
    EXPECT_EQ(l4[20], "0x01,0x20");
    const TPicture p8 = MakeBitmap(3, 1, 8, [&](int x, int) { return palette[x]; }, palette);
    const QStringList l8 = ToCode(Context(1), p8);
    // At 8 bits the sum is 6 + 256 * 2 + 3 = 521: one byte a pixel, with the row of three not
    // padded to four as it would be in a bitmap file.
    EXPECT_EQ(l8[0], "const code char w_bmp[521] = {");
    EXPECT_EQ(l8[1], "0x00,0x08,");
    EXPECT_EQ(l8.size(), 1 + 3 + 256 + 1 + 2);
    EXPECT_EQ(l8[260], "0x00,0x01,0x02");
}

TEST(PictureCode, FiftyEntriesMakeTwoFullLinesAndAnEmptyOne)
{
    const TPicture p = MakeBitmap(8, 50, 1, [](int x, int y) { return (x + y) % 3 ? White : Black; }, {Black, White});
    const QStringList lines = ToCode(Context(1), p);
    // Eight pixels at 1 bit make one byte a row, so 50 rows give 50 values, 25 to a line. The
    // count is the declaration, 3 header lines, 2 entries, 3 data lines, the closing line and an
    // empty one.
    ASSERT_EQ(lines.size(), 1 + 3 + 2 + 3 + 2);
    EXPECT_EQ(lines[6].count(u','), 25);
    EXPECT_TRUE(lines[6].endsWith(u',')) << lines[6].toStdString();
    // Each value with its comma takes 5 characters. The length stays at 125 because the last comma
    // has turned into a blank, not because a blank was added after it.
    EXPECT_EQ(lines[7].size(), 25 * 5);
    EXPECT_TRUE(lines[7].endsWith(u' '));
    EXPECT_FALSE(lines[7].endsWith(", "));
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(lines[9], "};");
    EXPECT_EQ(lines[10], "");
}

TEST(PictureCode, EvePalettesAndFormats)
{
    const QList<QRgb> greys = {Black, qRgb(0x80, 0x80, 0x80)};
    const QList<QRgb> coloured = {Black, qRgb(0xFF, 0, 0), White};
    const TPicture grey8 = MakeBitmap(2, 1, 8, [&](int x, int) { return greys[x]; }, greys);
    const TPicture colour8 = MakeBitmap(2, 1, 8, [&](int x, int) { return coloured[x]; }, coloured);

    const QStringList g = ToCode(Context(1, 1, true), grey8);
    EXPECT_EQ(g[1], "0x00,0x03,");
    EXPECT_EQ(g[5], "0x10,0x84,");  // the picture's own palette
    // A coloured palette is dropped and the pixels are written directly: 6 header bytes plus 2
    // pixels of 2 bytes make 10, and red 0xF800 appears low byte first as 0x00,0xF8.
    const QStringList c = ToCode(Context(1, 1, true), colour8);
    EXPECT_EQ(c[0], "const code char w_bmp[10] = {");
    EXPECT_EQ(c[1], "0x00,0x07,");
    EXPECT_EQ(c[4], "0x00,0x00,0x00,0xF8");

    // The depth goes in and out: for an EVE project the coloured palette returns 1, raises the
    // depth to 16 and leaves the list empty.
    int depth = 8;
    QStringList list;
    EXPECT_EQ(ReadBitmapPalette(Context(1, 1, true), colour8, depth, &list), 1);
    EXPECT_EQ(depth, 16);
    EXPECT_TRUE(list.isEmpty());
    depth = 8;
    // The classic rules keep the depth and list the entries as decimal text, 63488 being 0xF800.
    // White is listed although neither pixel uses it.
    EXPECT_EQ(ReadBitmapPalette(Context(1), colour8, depth, &list), 0);
    EXPECT_EQ(depth, 8);
    EXPECT_EQ(list, (QStringList{"0", "63488", "65535"}));

    // A pixel whose index lies beyond the palette (black, in no entry) is written as entry 0, so that the
    // pixels after it keep their places.
    TBmpContent beyond;
    beyond.Width = 3;
    beyond.Height = 1;
    beyond.Depth = 8;
    beyond.Palette = {White, qRgb(0x80, 0x80, 0x80)};
    beyond.Indices = {1, 2, 1};
    const QStringList b = ToCode(Context(1, 1, true), TPicture::FromBytes(EncodeBmp(beyond)));
    EXPECT_EQ(b[0], "const code char w_bmp[521] = {");
    EXPECT_EQ(b[4 + 256], "0x01,0x00,0x01");

    const TPicture one = MakeBitmap(2, 1, 1, [&](int x, int) { return greys[x]; }, greys);
    EXPECT_EQ(ToCode(Context(1, 1, true), one)[1], "0x00,0x01,");
    const TPicture rgb = MakeBitmap(2, 1, 24, [](int, int) { return White; });
    EXPECT_EQ(ToCode(Context(1, 1, true), rgb)[1], "0x00,0x07,");
}

TEST(PictureCode, StreamArraysHoldTheFileBytes)
{
    QByteArray bytes;
    for (int i = 0; i < 20; ++i)
        bytes.append(char(0xF0 + i % 16));
    const TPicture jpeg = TPicture::FromBytes(TPictureFormat::pfJpeg, bytes);  // damaged, but its bytes stay
    QStringList lines;
    StreamToCodeArray(Context(3), jpeg, "N", lines);
    // Sixteen bytes go on a line, so 20 bytes take two data lines between the declaration, the
    // closing line and the empty one. A full line keeps its ", " while more bytes follow.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "const N as byte[20] = (");
    EXPECT_EQ(lines[1].count("0x"), 16);
    EXPECT_TRUE(lines[1].startsWith("0xF0, 0xF1, "));
    EXPECT_TRUE(lines[1].endsWith("0xFF, "));
    EXPECT_EQ(lines[2], "0xF0, 0xF1, 0xF2, 0xF3");
    EXPECT_EQ(lines[3], ") code");
    EXPECT_EQ(lines[4], "");

    lines.clear();
    StreamToCodeArray(Context(1), TPicture::FromBytes(TPictureFormat::pfJpeg, bytes.left(16)), "N", lines);
    // Exactly 16 bytes end without a separator and without the empty data line that a full last
    // line gets in a pixel array.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].endsWith("0xFF"));
    lines.clear();
    // An empty picture adds no lines at all from either writer, so the caller gets no declaration
    // for it.
    StreamToCodeArray(Context(1), TPicture(), "N", lines);
    BitmapToCodeArray(Context(1), TPicture(), "N", lines);
    EXPECT_TRUE(lines.isEmpty());
}

TEST(PictureCode, PictureFormatCodes)
{
    const QList<QRgb> pal = {Black, White};
    // The first argument overrides the rest: false gives 0 whatever the path says.
    EXPECT_EQ(PictureFormatCodeOf(false, "a.bmp", TPicture()), 0);
    // A .jpg path decides the code before the picture is looked at, so an empty picture still
    // gives 9. The dot in the folder name must not be taken for the start of the extension.
    EXPECT_EQ(PictureFormatCodeOf(true, "C:\\x.y\\a.JPG", TPicture()), 9);
    EXPECT_EQ(PictureFormatCodeOf(true, "a.BMP", MakeBitmap(2, 2, 1, [](int, int) { return White; }, pal)), 1);
    EXPECT_EQ(PictureFormatCodeOf(true, "a.bmp", MakeBitmap(2, 2, 4, [](int, int) { return White; }, pal)), 2);
    EXPECT_EQ(PictureFormatCodeOf(true, "a.bmp", MakeBitmap(2, 2, 8, [](int, int) { return White; }, pal)), 3);
    EXPECT_EQ(PictureFormatCodeOf(true, "a.bmp", MakeBitmap(2, 2, 16, [](int, int) { return White; })), 7);
}
