/*
 * Checks the small helpers that turn project settings into pieces of generated source: quoted
 * literals, memory qualifiers, type and constant names, screen numbers and output paths. Many of
 * them read an environment that the fixture builds, so a test changes the language, architecture,
 * controller or page size and calls the helper again. Settings stay in force until changed, which
 * makes the order of steps within a test significant.
 */
#include "emit/CompilerProject.h"
#include "emit/OutputSet.h"
#include "emit/TextHelpers.h"

#include "EmitFixture.h"

#include <gtest/gtest.h>

namespace {
// The language is kept as a plain number and cast on use: 1 is C, 2 is Pascal and 3 is Basic.
struct QuoteCase {
    int language;
    const char* text;
    const char* literal;
};
}

TEST(QuoteStringLiteral, PrintableTextPerLanguage)
{
    // Pascal and Basic cannot escape their own quote mark, so the text is split and the mark
    // joined in as Chr(39) or Chr(34). A lone mark is followed by an empty literal, while two
    // marks in a row need none. C escapes in place, including the question mark, which prevents
    // trigraphs.
    const QuoteCase cases[] = {
        {2, "ab'cd", "'ab' + Chr(39) + 'cd'"},
        {2, "'", "Chr(39) + ''"},
        {2, "''", "Chr(39) + Chr(39)"},
        {2, "a'", "'a' + Chr(39)"},
        {2, "", "''"},
        {2, "x\"'", "'x\"' + Chr(39)"},
        {2, "'a", "Chr(39) + 'a'"},
        {2, "a''b", "'a' + Chr(39) + Chr(39) + 'b'"},
        {2, "say \"hi\"?\\", "'say \"hi\"?\\'"},
        {3, "it's", "\"it's\""},
        {3, "a\"b", "\"a\" + Chr(34) + \"b\""},
        {3, "\"", "Chr(34) + \"\""},
        {3, "", "\"\""},
        {1, "a\"b?", "\"a\\\"b\\?\""},
        {1, "it's \\", "\"it\\'s \\\\\""},
        {1, "", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteStringLiteralFor(TLanguage(c.language), QString::fromLatin1(c.text)),
                  QString::fromLatin1(c.literal))
            << c.language << " " << c.text;
}

TEST(QuoteStringLiteral, ControlCharactersNeverBreakTheLiteral)
{
    // The test literal is split before the 7 so that the hex escape does not swallow it. The
    // output uses three octal digits for the same reason: \001 is complete, and the 7 after it
    // remains an ordinary character.
    EXPECT_EQ(QuoteStringLiteralFor(TLanguage::C, "a\r\n\tb\x01" "7"), "\"a\\r\\n\\tb\\0017\"");
    EXPECT_EQ(QuoteStringLiteralFor(TLanguage::Pascal, "a\r\nb"), "'a' + Chr(13) + Chr(10) + 'b'");
    EXPECT_EQ(QuoteStringLiteralFor(TLanguage::Pascal, "\n'"), "Chr(10) + Chr(39)");
    EXPECT_EQ(QuoteStringLiteralFor(TLanguage::Basic, "x\t"), "\"x\" + Chr(9)");
    EXPECT_EQ(QuoteStringLiteralFor(TLanguage::Basic, "\t"), "Chr(9) + \"\"");
}

TEST(QuoteStringLiteral, FollowsTheProjectLanguage)
{
    TEmitFixture f;
    f.Settings.FLanguage = 2;
    EXPECT_EQ(QuoteStringLiteral(f.Env, "a'"), "'a' + Chr(39)");
    EXPECT_TRUE(NeedsConcatenation(f.Env, u'\''));
    EXPECT_FALSE(NeedsConcatenation(f.Env, u'"'));
    f.Settings.FLanguage = 1;
    // For C this is also true of characters that are escaped in place, so the answer marks
    // characters needing special treatment, not only those joined with Chr.
    for (QChar c : QString("\"'?\\"))
        EXPECT_TRUE(NeedsConcatenation(f.Env, c));
    EXPECT_FALSE(NeedsConcatenation(f.Env, u'a'));
    f.Settings.FLanguage = 3;
    EXPECT_TRUE(NeedsConcatenation(f.Env, u'"'));
    EXPECT_FALSE(NeedsConcatenation(f.Env, u'?'));
}

TEST(TextHelpers, Padding)
{
    // Three letters plus 19 blanks make 22; text already longer than the width is returned whole,
    // never cut.
    EXPECT_EQ(PadRight22("abc"), "abc" + QString(19, u' '));
    EXPECT_EQ(PadRight22(QString(30, u'x')), QString(30, u'x'));
    EXPECT_EQ(PadRight("ab", 5), "ab   ");
    EXPECT_EQ(PadRight("abcdef", 5), "abcdef");
}

TEST(TextHelpers, CodeMemoryQualifierAndCoordinateTypes)
{
    TEmitFixture f;
    struct Case { int arch; int language; const char* text; };
    // Architectures 2 and 3 add the far keyword and 1 and 5 do not, with position and punctuation
    // following the language. Language numbers 0 and 4 give an empty text.
    const Case cases[] = {{3, 1, "far const code"}, {5, 1, "const code"}, {2, 2, "code; far;"}, {1, 3, "code"},
                          {2, 3, "code far"},       {1, 2, "code;"},      {3, 0, ""},           {1, 4, ""}};
    for (const auto& c : cases) {
        f.Settings.FArchitecture = c.arch;
        EXPECT_EQ(CodeMemoryQualifier(f.Env, TLanguage(c.language)), c.text) << c.arch << " " << c.language;
    }
    // A width of 320 does not fit in a byte, so the wider type is needed even though the height of
    // 240 would fit.
    f.Settings.FPageWidth = 320;
    f.Settings.FPageHeight = 240;
    EXPECT_EQ(CoordinateTypeName(f.Env, TLanguage::Pascal), "word");
    EXPECT_EQ(CoordinateTypeName(f.Env, TLanguage::C), "unsigned int");
    f.Settings.FPageWidth = 240;
    f.Settings.FPageHeight = 128;
    EXPECT_EQ(CoordinateTypeName(f.Env, TLanguage::Pascal), "byte");
    EXPECT_EQ(CoordinateTypeName(f.Env, TLanguage::Basic), "byte");
    EXPECT_EQ(CoordinateTypeName(f.Env, TLanguage::C), "char");
    EXPECT_EQ(CoordinateTypeName(f.Env, TLanguage(0)), "");
    // 256 is the first size that selects the wider type, and the height alone is enough to trigger
    // it.
    f.Settings.FPageHeight = 256;
    EXPECT_EQ(CoordinateTypeName(f.Env, TLanguage::Basic), "word");
}

TEST(TextHelpers, ConstPrefix)
{
    TEmitFixture f;
    f.Settings.FArchitecture = 6;
    f.Controller(16);
    EXPECT_EQ(ConstPrefix(f.Env, true), "");
    f.Settings.FArchitecture = 1;
    EXPECT_EQ(ConstPrefix(f.Env, true), "Const");
    f.Controller(10);
    EXPECT_EQ(ConstPrefix(f.Env, true), "Const_");
    // Checked with the same settings that just gave Const_, so the empty result comes from the
    // argument alone.
    EXPECT_EQ(ConstPrefix(f.Env, false), "");
}

TEST(TextHelpers, ConstantNames)
{
    EXPECT_EQ(GradientConstantName(5, "FT810"), "_FT810_BRUSH_GR_TOP_TO_BOTTOM");
    EXPECT_EQ(GradientConstantName(2, "FT800"), "_FT800_BRUSH_GR_LEFT_TO_RIGHT");
    EXPECT_EQ(GradientConstantName(7, "FT800"), "_FT800_BRUSH_GR_BOTTOM_RIGHT_DIAGONAL");
    // A number outside the known range falls back to the top-to-bottom name.
    EXPECT_EQ(GradientConstantName(-1, "FT800"), "_FT800_BRUSH_GR_TOP_TO_BOTTOM");
    EXPECT_EQ(BitmapFormatConstant(true), "_BITMAP_FORMAT_L8");
    EXPECT_EQ(BitmapFormatConstant(false), "_BITMAP_FORMAT_L1");
    // The style adds up bits: 1 bold, 2 italic, 4 underline, 8 strike. The names are not simply
    // joined, since 8 gives StrikeOut but 9 gives BoldStrike. 0, 16 and -1 yield an empty text.
    const std::pair<int, const char*> styles[] = {{8, "StrikeOut"}, {9, "BoldStrike"}, {10, "ItalicStrikeOut"},
                                                  {5, "BoldUnderLine"}, {15, "BoldItalicUnderLineStrike"},
                                                  {0, ""}, {16, ""}, {-1, ""}, {3, "BoldItalic"}};
    for (const auto& [style, text] : styles)
        EXPECT_EQ(FontStyleSuffix(style), text) << style;
}

TEST(TextHelpers, DefaultFontAndCaptionFieldNames)
{
    TEmitFixture f;
    f.Check("CodeRB");
    f.Controller(1); // 8-bit controller: the ordinary library
    EXPECT_EQ(MapDefaultFontName(f.Env, "Tahoma10x11_Regular"), "TFT_defaultFont");
    // The font name is matched with regard to case, so the lower-case spelling is left as it is.
    EXPECT_EQ(MapDefaultFontName(f.Env, "tahoma10x11_Regular"), "tahoma10x11_Regular");
    SetCaptionFieldNames(f.Env);
    EXPECT_EQ(f.Gen.CaptionHeightFieldName, "caption_height");
    EXPECT_EQ(f.Gen.CaptionLengthFieldName, "caption_length");

    f.Controller(2); // ILI9340 on PIC: the 16-bit library
    EXPECT_EQ(MapDefaultFontName(f.Env, "Tahoma10x11_Regular"), "TFT_16bit_defaultFont");
    SetCaptionFieldNames(f.Env);
    EXPECT_EQ(f.Gen.CaptionHeightFieldName, "caption_height"); // C keeps the plain names
    f.Settings.FLanguage = 2;
    SetCaptionFieldNames(f.Env);
    EXPECT_EQ(f.Gen.CaptionHeightFieldName, "caption_height_16bit");
    EXPECT_EQ(f.Gen.CaptionLengthFieldName, "caption_length_16bit");

    // With CodeRB off and BinaryRB on, the default font keeps its own name, even on the controller
    // that was mapped just before.
    f.Check("CodeRB", false).Check("BinaryRB");
    EXPECT_EQ(MapDefaultFontName(f.Env, "Tahoma10x11_Regular"), "Tahoma10x11_Regular");
}

TEST(TextHelpers, ScreenIdentifiers)
{
    // Static and other screens are numbered separately from 0, and static ones get 32768 added.
    // Index 3 is the second static screen, so it becomes 1 + 32768 = 32769.
    const QVector<bool> screens = {false, true, false, true};
    EXPECT_EQ(ScreenIDOf(screens, 0, false), 0);
    EXPECT_EQ(ScreenIDOf(screens, 1, true), 32768);
    EXPECT_EQ(ScreenIDOf(screens, 2, false), 1);
    EXPECT_EQ(ScreenIDOf(screens, 3, true), 32769);
    // An index of -1 gives 2 here for either flag, without the 32768, and 0 for an empty list.
    EXPECT_EQ(ScreenIDOf(screens, -1, true), 2);
    EXPECT_EQ(ScreenIDOf(screens, -1, false), 2);
    EXPECT_EQ(ScreenIDOf({}, -1, true), 0);

    struct TScreen { bool Static = false; };
    std::vector<std::unique_ptr<TScreen>> list;
    for (bool isStatic : {false, true, false, true})
        list.push_back(std::make_unique<TScreen>(TScreen{isStatic}));
    // This screen is not in the list, so its index is -1 and its identifier matches the result for
    // -1 above.
    const TScreen stray{true};
    EXPECT_EQ(ScreenID(list, list[3].get()), 32769);
    EXPECT_EQ(ScreenID(list, list[2].get()), 1);
    EXPECT_EQ(ScreenIndex(list, list[2].get()), 2);
    EXPECT_EQ(ScreenIndex(list, &stray), -1);
    EXPECT_EQ(ScreenID(list, &stray), 2);
}

TEST(TextHelpers, PortraitAndOutputFiles)
{
    TEmitFixture f;
    f.Context.DisplayWidth = 240;
    f.Context.DisplayHeight = 320;
    EXPECT_TRUE(IsPortraitDisplay(f.Env));
    // A square display does not count as portrait; the height must exceed the width.
    f.Context.DisplayWidth = 320;
    EXPECT_FALSE(IsPortraitDisplay(f.Env));

    TOutputSet output;
    // Old content is stored under the same path first, to show that creating the file empties it
    // and does not append.
    output.SetBytes("/out/Demo_main.c", "old text");
    f.Gen.Output = &output;
    f.Context.OutputFolder = "/out/";
    f.Context.ProjectName = "Demo";
    EXPECT_EQ(CreateOutputFile(f.Env, "_main.c"), "/out/Demo_main.c");
    EXPECT_TRUE(output.Contains("/out/Demo_main.c"));
    EXPECT_TRUE(output.Bytes("/out/Demo_main.c").isEmpty());
}
