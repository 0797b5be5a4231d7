/*
 * Builds bitmaps and JPEGs in memory, reads them back through TPicture and checks pixels, format
 * and depth, and that the original bytes survive even a failed bitmap decode. MakeContent and
 * EncodeBmp supply the good bitmaps, and most damaged ones are the same bytes cut short or with a
 * header field overwritten. Header layouts of other kinds are written by hand with PutLe. The
 * placeholder test changes the program folder between calls to show which source wins.
 */
#include <gtest/gtest.h>

#include "platform/picture/BmpCodec.h"
#include "platform/picture/JpegCodec.h"
#include "platform/picture/Picture.h"
#include "support/TestSupport.h"

#include <QFile>

namespace {

// A picture of the given depth whose pixel (x, y) takes palette entry (x + 2y) mod entries, or for direct
// colours a colour made of x and y.
TBmpContent MakeContent(int w, int h, int depth, bool topDown = false)
{
    TBmpContent s;
    s.Width = w;
    s.Height = h;
    s.Depth = depth;
    s.TopDown = topDown;
    // Palette depths store one index per element even at 1 or 4 bits; packing them is left to
    // EncodeBmp.
    if (depth <= 8) {
        const int entries = 1 << depth;
        // Red rises while green falls, so the entries differ: at depth 1 they are (0, 255, 0) and
        // (255, 0, 37). The divisor is at least 1, since depth starts at 1.
        for (int i = 0; i < entries; ++i)
            s.Palette.append(qRgb(i * 255 / (entries - 1), 255 - i * 255 / (entries - 1), (i * 37) & 0xFF));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.Indices.push_back(uint8_t((x + 2 * y) % entries));
    } else {
        // Pixels are listed from the top row down whatever TopDown says; the flag concerns only
        // the row order in the file. The masks clear the low three bits, so a colour survives five
        // bits a channel: x = 10 gives 400 & 0xF8 = 144.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                s.Colors.push_back(qRgb((x * 40) & 0xF8, (y * 70) & 0xF8, 0x88));
    }
    return s;
}

} // namespace

TEST(Picture, BitmapsKeepDepthPaletteAndRowOrder)
{
    for (int depth : {1, 4, 8, 16, 24, 32})
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << depth << (topDown ? " top-down" : " bottom-up"));
            // A width of 11 leaves padding at the end of each row at every depth but 32. At 24
            // bits, 33 bytes are padded to 36, so a wrong row length would shift the later rows.
            const TBmpContent content = MakeContent(11, 3, depth, topDown);
            const QByteArray bytes = EncodeBmp(content);
            ASSERT_FALSE(bytes.isEmpty());
            const TPicture p = TPicture::FromBytes(bytes);
            ASSERT_FALSE(p.IsNull()) << p.Error().toStdString();
            EXPECT_EQ(p.Format(), TPictureFormat::pfBitmap);
            EXPECT_EQ(p.OriginalBytes(), bytes);
            EXPECT_EQ(p.Width(), 11);
            EXPECT_EQ(p.Height(), 3);
            EXPECT_EQ(p.Depth(), depth);
            EXPECT_EQ(p.BottomUp(), !topDown);
            EXPECT_EQ(p.Palette(), content.Palette);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 11; ++x) {
                    const size_t at = size_t(y * 11 + x);
                    if (depth <= 8) {
                        EXPECT_EQ(p.PixelIndex(x, y), content.Indices[at]);
                        EXPECT_EQ(p.Pixel(x, y), content.Palette[content.Indices[at]]);
                    } else if (depth == 16) {  // five bits a channel: the top bits come back
                        EXPECT_EQ(p.Pixel(x, y) & 0xF8F8F8, content.Colors[at] & 0xF8F8F8) << x << "," << y;
                    } else {
                        EXPECT_EQ(p.Pixel(x, y), content.Colors[at]) << x << "," << y;
                    }
                }
            EXPECT_EQ(p.Image().size(), QSize(11, 3));
            EXPECT_EQ(p.Image().pixel(4, 2), p.Pixel(4, 2));
        }
}

TEST(Picture, DamagedBitmapsAreRefusedWithAReason)
{
    const QByteArray good = EncodeBmp(MakeContent(8, 8, 24));
    // Overwrites bytes in a copy without changing its length, so nothing but the named field is
    // wrong. Offsets count from the start of the file: 10 is the data offset, 14 the header size,
    // 18 the width, 28 the bit count and 30 the compression.
    auto patched = [&](int at, QByteArray with) {
        QByteArray b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    struct Case { const char* what; QByteArray bytes; };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"truncated pixels", good.left(good.size() - 1)},
        {"header only", good.left(30)},
        {"not BM", patched(0, "BA")},
        {"unknown header size", patched(14, QByteArray("\x11\x00\x00\x00", 4))},
        {"bit count 2", patched(28, QByteArray("\x02\x00", 2))},
        {"RLE compression", patched(30, QByteArray("\x01\x00\x00\x00", 4))},
        {"zero width", patched(18, QByteArray("\x00\x00\x00\x00", 4))},
        {"huge width", patched(18, QByteArray("\xFF\xFF\xFF\x7F", 4))},
        {"data offset past the end", patched(10, QByteArray("\xFF\xFF\x00\x00", 4))},
        // 65535 x 600 one-bit pixels fit in 4.9 MB of file but are more pixels than a picture may have.
        {"too many pixels", [&] {
             // Width and height are replaced together: 0xFFFF is 65535 and 0x0258 is 600. A
             // one-bit row of that width takes 8192 bytes, so the appended block supplies all the
             // rows and the file cannot be refused as truncated instead.
             QByteArray b = EncodeBmp(MakeContent(8, 8, 1));
             b.replace(18, 8, QByteArray("\xFF\xFF\x00\x00\x58\x02\x00\x00", 8));
             return b + QByteArray(8192 * 600, '\0');
         }()},
    };
    for (const Case& c : cases) {
        // The format is given rather than detected, so even the bytes without "BM" reach the
        // bitmap decoder.
        const TPicture p = TPicture::FromBytes(TPictureFormat::pfBitmap, c.bytes);
        EXPECT_TRUE(p.IsNull()) << c.what;
        // Empty input gives a null picture too, but no reason is demanded for it.
        if (!c.bytes.isEmpty()) {
            EXPECT_FALSE(p.Error().isEmpty()) << c.what;
        }
        EXPECT_EQ(p.OriginalBytes(), c.bytes) << c.what;
    }
}

TEST(Picture, JpegDecodesAndKeepsItsBytes)
{
    // One flat colour keeps the JPEG loss small, so a tolerance of 6 is enough below.
    std::vector<QRgb> colors(16 * 8, qRgb(200, 40, 40));
    for (bool progressive : {false, true}) {
        const QByteArray jpeg = EncodeJpeg(16, 8, colors, 95, progressive);
        ASSERT_FALSE(jpeg.isEmpty());
        const TPicture p = TPicture::FromBytes(jpeg);
        ASSERT_FALSE(p.IsNull()) << p.Error().toStdString();
        EXPECT_EQ(p.Format(), TPictureFormat::pfJpeg);
        EXPECT_EQ(p.OriginalBytes(), jpeg);
        EXPECT_EQ(p.Width(), 16);
        EXPECT_EQ(p.Height(), 8);
        EXPECT_EQ(p.Depth(), 24);
        EXPECT_FALSE(p.HasPalette());
        EXPECT_NEAR(qRed(p.Pixel(3, 3)), 200, 6);
        EXPECT_NEAR(qGreen(p.Pixel(3, 3)), 40, 6);
    }
    const QByteArray good = EncodeJpeg(16, 8, colors);
    // One is cut off early, one has a start and an end marker with nothing between, and one has
    // the start marker alone.
    for (const QByteArray& bad : {good.left(20), QByteArray("\xFF\xD8\xFF\xD9", 4), QByteArray("\xFF\xD8", 2)}) {
        const TPicture p = TPicture::FromBytes(TPictureFormat::pfJpeg, bad);
        EXPECT_TRUE(p.IsNull());
        EXPECT_FALSE(p.Error().isEmpty());
    }
}

TEST(Picture, UnknownBytesAndMissingFilesGiveNullPictures)
{
    EXPECT_TRUE(TPicture::FromBytes(QByteArray("GIF89a")).IsNull());
    EXPECT_EQ(TPicture::FromBytes(QByteArray("GIF89a")).Format(), TPictureFormat::pfNone);
    const TPicture missing = TPicture::FromFile("/nonexistent/x.bmp");
    EXPECT_TRUE(missing.IsNull());
    EXPECT_FALSE(missing.Error().isEmpty());
    // The format of a path comes from its extension, in upper or lower case; the file need not
    // exist.
    EXPECT_EQ(PictureFormatOfPath("a/B.JPEG"), TPictureFormat::pfJpeg);
    EXPECT_EQ(PictureFormatOfPath("a/B.Bmp"), TPictureFormat::pfBitmap);
    EXPECT_EQ(PictureFormatOfPath("a/B.png"), TPictureFormat::pfNone);
}

TEST(Picture, PlaceholderComesFromTheProgramFolderOrTheBuiltInCopy)
{
    const QByteArray shipped = ReadAll(QStringLiteral(LUMIDESK_SOURCE_DIR) + "/resources/program/Images/no_image_TFT.bmp");
    const TPicture fromFile = TPicture::FromBytes(shipped);
    ASSERT_FALSE(fromFile.IsNull());
    EXPECT_EQ(fromFile.Width(), 89);
    EXPECT_EQ(fromFile.Height(), 89);

    // From here on the placeholder is looked up in this folder instead.
    TTempProgramFolder folder;  // holds no Images folder
    const TPicture fallback = PlaceholderPicture();
    ASSERT_FALSE(fallback.IsNull());
    EXPECT_EQ(fallback.Width(), 89);
    EXPECT_EQ(fallback.Height(), 89);

    // The odd size tells this file from the built-in 89 x 89 copy. The picture is looked up anew
    // on each call, so both the new file and the damaged one take effect at once.
    folder.WriteFile("Images/no_image_TFT.bmp", EncodeBmp(MakeContent(5, 4, 8)));
    EXPECT_EQ(PlaceholderPicture().Width(), 5);
    folder.WriteFile("Images/no_image_TFT.bmp", "damaged");
    EXPECT_EQ(PlaceholderPicture().Width(), 89);
}

namespace {
// Appends the low bytes of v, lowest first, as bitmap headers need: PutLe(b, 0x07E0, 2) adds E0
// 07.
void PutLe(QByteArray& b, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
} // namespace

TEST(Picture, OldHeadersAndBitFields)
{
    // A 12-byte header, 1 bit, 3-byte palette entries: 2 x 1 pixels, black then white.
    QByteArray core("BM");
    // File header, info header, palette and one padded row make 36 bytes; the pixels start at 32.
    PutLe(core, 14 + 12 + 6 + 4, 4);
    PutLe(core, 0, 4);
    PutLe(core, 14 + 12 + 6, 4);
    PutLe(core, 12, 4);
    // Width and height take two bytes each in this header, not four.
    PutLe(core, 2, 2);
    PutLe(core, 1, 2);
    PutLe(core, 1, 2);
    PutLe(core, 1, 2);
    core.append(QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6));
    // The leftmost pixel is the highest bit: 0x40 is 01000000, so pixel 0 has index 0 and pixel 1
    // has index 1. The other three bytes pad the row to four.
    core.append(QByteArray("\x40\x00\x00\x00", 4));
    const TPicture p = TPicture::FromBytes(core);
    ASSERT_FALSE(p.IsNull()) << p.Error().toStdString();
    EXPECT_EQ(p.Depth(), 1);
    EXPECT_EQ(p.Palette(), (QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    EXPECT_EQ(p.PixelIndex(0, 0), 0);
    EXPECT_EQ(p.PixelIndex(1, 0), 1);

    // 16 bits with 5-6-5 bit fields: pure red and pure green.
    QByteArray fields("BM");
    PutLe(fields, 14 + 40 + 12 + 4, 4);
    PutLe(fields, 0, 4);
    PutLe(fields, 14 + 40 + 12, 4);
    PutLe(fields, 40, 4);
    PutLe(fields, 2, 4);
    PutLe(fields, 1, 4);
    PutLe(fields, 1, 2);
    PutLe(fields, 16, 2);
    // Compression 3 means that channel masks follow the header, which is why the pixels start 12
    // bytes later, at 66.
    PutLe(fields, 3, 4);
    // Fills the rest of the 40-byte header, of which 20 bytes are written so far.
    fields.append(QByteArray(20, '\0'));
    // The masks go in the order red, green, blue. A channel with all its bits set must come back
    // as 255, whether it has five bits or six.
    PutLe(fields, 0xF800, 4);
    PutLe(fields, 0x07E0, 4);
    PutLe(fields, 0x001F, 4);
    PutLe(fields, 0xF800, 2);
    PutLe(fields, 0x07E0, 2);
    const TPicture q = TPicture::FromBytes(fields);
    ASSERT_FALSE(q.IsNull()) << q.Error().toStdString();
    EXPECT_EQ(q.Depth(), 16);
    EXPECT_EQ(q.Pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(q.Pixel(1, 0), qRgb(0, 255, 0));
}
