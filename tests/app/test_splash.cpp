// Version text, fade-in steps, premultiplication and the embedded pictures.
#include <gtest/gtest.h>

#include "app/Splash.h"
#include "support/TestSupport.h"

// Section and key are found whatever their case, and with either kind of line ending. A text of
// one character is kept whole instead of being cut to nothing, and a missing key, section or file
// all give an empty text.
TEST(SplashVersion, VersionWithoutItsLastTwoCharacters)
{
    TTempProgramFolder folder;
    struct Case {
        const char* ini;
        const char* expected;
    };
    const Case cases[] = {
        {"[UPDATE_VERSION]\r\nVersion=3.9.0.0\r\n", "3.9.0"},
        {"[update_version]\nversion=10.2.1.17\n", "10.2.1."},
        {"[UPDATE_VERSION]\r\nVersion=5\r\n", "5"},
        {"[UPDATE_VERSION]\r\nOther=1\r\n", ""},
        {"[OTHER]\r\nVersion=3.9.0.0\r\n", ""},
    };
    for (const Case& c : cases) {
        folder.WriteFile(QStringLiteral("UpdateVersion.ini"), c.ini);
        EXPECT_EQ(ReadProgramVersionText(folder.File(QStringLiteral("UpdateVersion.ini"))), QString::fromLatin1(c.expected)) << c.ini;
    }
    EXPECT_EQ(ReadProgramVersionText(folder.File(QStringLiteral("missing.ini"))), QString());
}

// Each step adds (255 - alpha) / 32 + 1 in whole numbers: 0 gives 255 / 32 + 1 = 8, and 32 gives
// 223 / 32 + 1 = 7, hence 39. The + 1 keeps the fade moving once the division yields 0, and below
// 255 the sum can't pass 255.
TEST(SplashFade, StepsRiseByAShrinkingAmountAndEndExactlyAt255)
{
    std::vector<int> steps = SplashAlphaSteps();
    const std::vector<int> start{0, 8, 16, 24, 32, 39, 46};
    // std::equal reads as many steps as start holds, so the length has to be settled first.
    ASSERT_GT(steps.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), steps.begin()));
    EXPECT_EQ(steps.back(), 255);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GT(steps[i], steps[i - 1]);
        EXPECT_LE(steps[i], 255);
        EXPECT_EQ(steps[i] - steps[i - 1], (255 - steps[i - 1]) / 32 + 1);
    }
    // From 224 on the remainder is under 32, so alpha climbs by one per step.
    EXPECT_EQ(NextSplashAlpha(224), 225);
    EXPECT_EQ(NextSplashAlpha(254), 255);
}

TEST(PremultiplyAlpha, ChannelsTimesAlphaDividedBy255Truncated)
{
    struct Case {
        int a, c, expected;
    };
    // The pair 1, 254 tells truncation from rounding: 254 / 255 is just under 1 and has to become
    // 0.
    const Case cases[] = {{128, 255, 128}, {127, 3, 1}, {1, 254, 0}, {255, 200, 200}, {0, 255, 0}, {254, 255, 254}};
    for (const Case& k : cases) {
        QImage picture(1, 1, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgba(k.c, k.c / 2, 3, k.a));
        ASSERT_TRUE(PremultiplyAlpha(picture));
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
        // Reads the stored bytes themselves, so that no format conversion can alter the values
        // under test.
        const QRgb p = reinterpret_cast<const QRgb*>(picture.constScanLine(0))[0];
        EXPECT_EQ(qRed(p), k.expected) << k.a << " " << k.c;
        EXPECT_EQ(qGreen(p), (k.a * (k.c / 2)) / 255);
        EXPECT_EQ(qBlue(p), (k.a * 3) / 255);
        EXPECT_EQ(qAlpha(p), k.a);
    }
}

TEST(PremultiplyAlpha, RefusesPicturesWithoutAlpha)
{
    // 32 bits per pixel is not enough: RGB32 has the depth but no alpha channel.
    QImage rgb(2, 2, QImage::Format_RGB32);
    EXPECT_FALSE(PremultiplyAlpha(rgb));
    QImage gray(2, 2, QImage::Format_Grayscale8);
    EXPECT_FALSE(PremultiplyAlpha(gray));
    QImage none;
    EXPECT_FALSE(PremultiplyAlpha(none));
}

TEST(SplashPictures, EmbeddedPicturesAre32BitWithAlphaAndTakeTheTexts)
{
    // DrawSplashTexts takes the version from this shared text, so it is set before drawing and
    // emptied afterwards for the tests that follow.
    ProgramVersionText() = QStringLiteral("3.9.0");
    for (const char* name : {"SPLASH_SCREEN", "ABOUT_SCREEN"}) {
        QImage picture = LoadPictureResource(QLatin1String(name));
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_TRUE(picture.hasAlphaChannel());
        EXPECT_EQ(picture.depth(), 32);
        QImage before = picture.copy();
        DrawSplashTexts(QStringLiteral("TfrmSplash"), picture);
        if (QLatin1String(name) == QLatin1String("SPLASH_SCREEN")) {
            EXPECT_NE(picture, before); // the version was drawn
        }
    }
    ProgramVersionText().clear();
}

namespace {
// The columns of a band of rows that hold light text (the picture's own or the drawn one).
std::vector<int> LightColumns(const QImage& picture, int top, int bottom)
{
    // Each column is entered once, in ascending order, so front() is the left edge of the text and
    // back() the right one. The bottom row itself is not searched.
    std::vector<int> columns;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (qGray(picture.pixel(x, y)) > 200 && qAlpha(picture.pixel(x, y)) == 255) {
                columns.push_back(x);
                break;
            }
    return columns;
}
} // namespace

// The version is written at a fixed place (338, 85): the picture's title stands just above it, beginning in the
// same column, and the picture leaves the version's line free, so the two read as one block.
TEST(SplashPictures, TitleStandsAboveTheVersionInItsColumn)
{
    QImage picture = LoadPictureResource(QStringLiteral("SPLASH_SCREEN")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());
    // The title is measured before anything is drawn; the version's band must be empty at that
    // point, or the later measurement could pick up the picture's own pixels.
    const std::vector<int> title = LightColumns(picture, 45, 82);
    ASSERT_FALSE(title.empty());
    EXPECT_NEAR(title.front(), 338, 4);
    EXPECT_LT(title.back(), picture.width() - 20);
    EXPECT_TRUE(LightColumns(picture, 85, 100).empty()); // nothing of the picture under the version text
    ProgramVersionText() = QStringLiteral("3.9.0");
    DrawSplashTexts(QStringLiteral("TfrmSplash"), picture);
    ProgramVersionText().clear();
    const std::vector<int> version = LightColumns(picture, 85, 100);
    ASSERT_FALSE(version.empty());
    EXPECT_NEAR(version.front(), title.front(), 4);
    EXPECT_LT(version.back(), picture.width() - 20);
}
