/*
 * Checks text measuring: the fixed measurer used for predictable tests, the Qt measurer that works
 * with real fonts, and the scope object that swaps the program's current measurer. It also covers
 * the question whether a font is TrueType and the placing of plain text under zoom and rulers.
 * Where real fonts are used, the tests compare ratios instead of absolute sizes, because those
 * depend on the machine.
 */
#include <gtest/gtest.h>

#include "components/TextMeasure.h"

namespace {

TFontSpec Font(const char* name, int size)
{
    TFontSpec f;
    f.Name = QLatin1String(name);
    f.Size = size;
    return f;
}

} // namespace

TEST(TextMeasure, FixedMeasurerAndTheFittingRules)
{
    TFixedTextMeasurer m;
    m.NonTrueType = {QStringLiteral("Terminal")};
    // The small initial in "terminal" is deliberate test input: the list above has a capital, and
    // the name must still be recognised.
    const TFontSpec tt = Font("DejaVu Sans", 10), plain = Font("terminal", 9);
    EXPECT_EQ(m.MeasureString("Text", tt), QSizeF(20, 15));
    // The width is that of the longest line, 3 x 5 = 15; the height counts both lines, 2 x 15 =
    // 30.
    EXPECT_EQ(m.MeasureString("A\r\nBCD", tt), QSizeF(15, 30));
    EXPECT_EQ(m.TextExtent("abc", plain), QSize(14, 14)); // 13.5 and 13.5 round to even
    EXPECT_TRUE(m.IsTrueTypeFont(tt));
    EXPECT_FALSE(m.IsTrueTypeFont(plain));
    EXPECT_EQ(MeasureTextWidth(m, "Text", tt), 20);  // no side bearing in fixed sizes
    EXPECT_EQ(MeasureTextHeight(m, "Text", tt), 15);
    EXPECT_EQ(MeasureTextWidth(m, "abc", plain), 14);
    EXPECT_EQ(MeasureCharWidth(m, tt), 5);
    EXPECT_EQ(MeasureTextWidth(m, "", tt), 0);
}

// Scopes nest: leaving one brings back the measurer that was current when it was entered, not the
// program's default. The addresses are compared, since a and b behave alike.
TEST(TextMeasure, ScopeInstallsAndRestores)
{
    const ITextMeasurer* program = &TextMeasurer();
    TFixedTextMeasurer a, b;
    {
        TTextMeasurerScope outer(a);
        EXPECT_EQ(&TextMeasurer(), &a);
        {
            TTextMeasurerScope inner(b);
            EXPECT_EQ(&TextMeasurer(), &b);
        }
        EXPECT_EQ(&TextMeasurer(), &a);
    }
    EXPECT_EQ(&TextMeasurer(), program);
}

TEST(TextMeasure, TrueTypeQuestionIsAFontFormatQuery)
{
    // An empty format, meaning no answer for the font, counts as not TrueType.
    struct Case {
        const char* Format;
        bool TrueType;
    };
    const Case cases[] = {{"TrueType", true}, {"CFF", true}, {"Type 1", false}, {"PCF", false}, {"", false}};
    for (const Case& k : cases) {
        // Declared per case, next to a new measurer, so an answer remembered from the case before
        // cannot be reused.
        int asked = 0;
        TQtTextMeasurer m([&](const QString&) {
            ++asked;
            return QString::fromLatin1(k.Format);
        });
        EXPECT_EQ(m.IsTrueTypeFont(Font("Some Font", 8)), k.TrueType) << k.Format;
        // Other letter case and other size, but the same family: the remembered answer must serve.
        EXPECT_EQ(m.IsTrueTypeFont(Font("some font", 12)), k.TrueType) << k.Format;
        EXPECT_EQ(asked, 1) << "answered once per family";
        // With the handling switched off the answer is False even for a family already known as
        // TrueType.
        m.SetTrueTypeHandling(false);
        EXPECT_FALSE(m.IsTrueTypeFont(Font("Some Font", 8)));
    }
}

TEST(TextMeasure, FontconfigAnswersForDejaVu)
{
    const QString format = FontconfigFontFormat(QStringLiteral("DejaVu Sans"));
    // The outcome depends on the installed fonts, so a machine without a match skips the test and
    // does not fail it.
    if (format.isEmpty())
        GTEST_SKIP() << "no font matches on this machine";
    EXPECT_TRUE(IsTrueTypeFormat(format)) << format.toStdString();
}

TEST(TextMeasure, QtMeasurerGrowsWithTextAndSize)
{
    // The format query is replaced by a constant, so this test does not depend on the font lookup.
    TQtTextMeasurer m([](const QString&) { return QStringLiteral("TrueType"); });
    const TFontSpec small = Font("DejaVu Sans", 8), large = Font("DejaVu Sans", 16);
    const QSizeF one = m.MeasureString("M", small), two = m.MeasureString("MM", small);
    EXPECT_GT(one.width(), 0);
    // Two letters are twice as wide as one within 0.01, so widths are not rounded to whole pixels.
    EXPECT_NEAR(two.width(), 2 * one.width(), 0.01);
    EXPECT_GT(m.MeasureString("M", large).width(), one.width());
    EXPECT_NEAR(m.MeasureString("A\r\nB", small).height(), 2 * one.height(), 0.01);
    EXPECT_EQ(m.TextExtent("", small).width(), 0);
}

TEST(TextMeasure, PlainTextPlacement)
{
    struct Case {
        double X, Y;
        int Size;
        TPlainTextView View;
        QPoint Device;
        int DeviceSize;
    };
    // With both rulers shown the position is 10 x 2 + 25 = 45 and 20 x 2 + 18 = 58. The font size
    // follows the zoom alone, 8 x 2 = 16. The half values are there because rounding goes to the
    // even neighbour: 10.5 gives 10 and 12.5 gives 12.
    const Case cases[] = {
        {10.5, 20.5, 8, {1.0, false, false, 0, 0}, {10, 20}, 8},   // halves to even
        {10, 20, 8, {1.5, false, false, 0, 0}, {15, 30}, 12},
        {10, 20, 10, {1.25, false, false, 0, 0}, {12, 25}, 12},    // 12.5 to 12
        {10, 20, 8, {2.0, true, true, 25, 18}, {45, 58}, 16},      // both rulers shown: moved by their sizes
        {10, 20, 8, {2.0, true, false, 25, 18}, {20, 40}, 16},     // one ruler hidden: neither is added
        {10, 20, 8, {2.0, false, true, 25, 18}, {20, 40}, 16},
    };
    for (const Case& k : cases) {
        const TPlainTextPlacement p = PlacePlainText(k.X, k.Y, k.Size, k.View);
        EXPECT_EQ(p.Device, k.Device) << k.X << "," << k.Y << " zoom " << k.View.Zoom;
        EXPECT_EQ(p.FontSize, k.DeviceSize);
    }
}
