/*
 * Checks the text a font engine produces and the helpers that prepare its arguments. An engine
 * call returns 0 on success and writes source code for one byte array into its text argument.
 * CheckShape tests that text line by line for its dialect and returns the parsed bytes, which the
 * tests then decode as the classic or the EVE layout. Cell sizes are read back from the
 * identifier, so most expected byte counts follow from the text itself and not from fixed font
 * metrics.
 */
#include <gtest/gtest.h>

#include "emit/FontEngine.h"
#include "emit/FreeTypeFontEngine.h"
#include "emit/Resource.h"

#include <QRegularExpression>

namespace {

// DeclaredCount is the number in the declaration's brackets and ValueCount the number of values
// found. The -1 remains when the text is too short for its declaration to be read.
struct TShape {
    QString Identifier;
    int DeclaredCount = -1;
    int ValueCount = 0;
    QByteArray Bytes;
};

// Checks the text's shape for a dialect and reads it back.
TShape CheckShape(const QString& text, TFontEngineDialect dialect)
{
    TShape shape;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Eight header lines, a declaration, at least one data line and the closing bracket need not
    // all be there, but ten lines are the least that can be indexed below. The expectation does
    // not stop the function, hence the return after it.
    EXPECT_GE(lines.size(), 10);
    if (lines.size() < 10)
        return shape;
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(lines[i].startsWith(dialect == TFontEngineDialect::Basic ? "'" : "//")) << lines[i].toStdString();
    // The identifier is whatever follows the colon of the sixth line, so a second colon would make
    // the reading ambiguous.
    EXPECT_EQ(lines[5].count(u':'), 1);
    shape.Identifier = lines[5].mid(lines[5].indexOf(u':') + 1).trimmed();
    const QString decl = lines[8];
    EXPECT_TRUE(decl.contains(shape.Identifier));
    // The order must follow the dialect numbers, Basic 0, Pascal 1 and C 2, because the dialect is
    // used as the index.
    static const QRegularExpression forms[3] = {
        QRegularExpression(R"(^const (\w+) as byte\[(\d+)\] = \($)"),
        QRegularExpression(R"(^const (\w+) : array\[(\d+)\] of byte = \($)"),
        QRegularExpression(R"(^const unsigned short (\w+)\[(\d+)\] = \{$)")};
    const auto m = forms[int(dialect)].match(decl);
    EXPECT_TRUE(m.hasMatch()) << decl.toStdString();
    EXPECT_EQ(m.captured(1), shape.Identifier);
    shape.DeclaredCount = m.captured(2).toInt();
    EXPECT_EQ(lines.last(), dialect == TFontEngineDialect::C ? "};" : dialect == TFontEngineDialect::Pascal ? ");" : ")");
    static const QRegularExpression value(R"(^0x[0-9A-F]{2}$)");
    for (int i = 9; i < lines.size() - 1; ++i) {
        EXPECT_LT(lines[i].size(), 300);
        // Each data line but the last ends in a comma. Splitting such a line leaves an empty last
        // part, which SkipEmptyParts drops so that it is not checked as a value.
        const bool lastData = i == lines.size() - 2;
        EXPECT_EQ(lines[i].endsWith(u','), !lastData) << lines[i].toStdString();
        for (const QString& v : lines[i].split(u',', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(value.match(v).hasMatch()) << v.toStdString();
            // The first two characters are the 0x prefix: 0x1F is read as 1F and stored as 31.
            shape.Bytes.append(char(v.mid(2).toInt(nullptr, 16)));
            ++shape.ValueCount;
        }
    }
    EXPECT_EQ(shape.ValueCount, shape.DeclaredCount);
    return shape;
}

} // namespace

TEST(FontEngine, ArgumentHelpers)
{
    // The engine numbers its dialects C 2, Pascal 1, Basic 0.
    EXPECT_EQ(int(FontEngineDialect(TLanguage::C)), 2);
    EXPECT_EQ(int(FontEngineDialect(TLanguage::Pascal)), 1);
    EXPECT_EQ(int(FontEngineDialect(TLanguage::Basic)), 0);
    // A number outside the language enumeration falls back to 0, the same as Basic.
    EXPECT_EQ(int(FontEngineDialect(TLanguage(7))), 0);
    // The EVE call takes the character before the first one wanted, so 32 becomes 31. Zero has
    // nothing before it and stays 0.
    EXPECT_EQ(Ft800FirstCharArgument(32), 31);
    EXPECT_EQ(Ft800FirstCharArgument(0), 0);

    QFont font("DejaVu Sans");
    EXPECT_EQ(GetAttribsForDll(&font), 0);
    font.setItalic(true);
    font.setBold(true);
    font.setUnderline(true);
    font.setStrikeOut(true);
    // The styles add up as bits: bold 2, underline 4, italic with strikeout 9, together 15.
    EXPECT_EQ(GetAttribsForDll(&font), 15);
    // A component's font: bold is its first style bit, italic its second.
    TFontSpec spec;
    EXPECT_EQ(GetAttribsForDll(&spec), 0);
    spec.Style = FontStyle(TFontStyle::fsBold);
    EXPECT_EQ(GetAttribsForDll(&spec), 2);
    spec.Style = FontStyle(TFontStyle::fsItalic) | FontStyle(TFontStyle::fsStrikeOut);
    EXPECT_EQ(GetAttribsForDll(&spec), 9);
    spec.Style = FontStyle(TFontStyle::fsUnderline);
    EXPECT_EQ(GetAttribsForDll(&spec), 4);
    // The cast picks the overload, since a bare nullptr would fit both pointer types.
    EXPECT_THROW(GetAttribsForDll(static_cast<const TFontSpec*>(nullptr)), TFontNotAssigned);
    try {
        GetAttribsForDll(static_cast<const QFont*>(nullptr));
        FAIL();
    } catch (const TFontNotAssigned& e) {
        EXPECT_STREQ(e.what(), "Font not assigned in function GetAttribsForDll(...)");
    }
}

TEST(FontEngine, Identifiers)
{
    EXPECT_EQ(FontEngineIdentifier("Tahoma", 10, 11), "Tahoma10x11");
    EXPECT_EQ(FontEngineIdentifier("DejaVu Sans Mono", 8, 15), "DejaVuSansMono8x15");
    // A name ending in a digit gets an underscore before the width. Without it the result would be
    // Font76x9, which reads as a width of 76.
    EXPECT_EQ(FontEngineIdentifier("Font 7", 6, 9), "Font7_6x9");
}

TEST(FontEngine, StandInTextHasTheShapeTheGeneratorsRead)
{
    TFreeTypeFontEngine engine;
    for (TFontEngineDialect dialect : {TFontEngineDialect::Basic, TFontEngineDialect::Pascal, TFontEngineDialect::C})
        for (int style : {0, 1, 2, 3, 4, 8, 15}) {
            SCOPED_TRACE(testing::Message() << "dialect " << int(dialect) << " style " << style);
            QString text;
            ASSERT_EQ(engine.FontEngineImport2(text, dialect, "DejaVu Sans", 12, style, 32, 127, 0, 0), 0);
            const TShape shape = CheckShape(text, dialect);
            const auto m = QRegularExpression(R"(^DejaVuSans(\d+)x(\d+)$)").match(shape.Identifier);
            ASSERT_TRUE(m.hasMatch()) << shape.Identifier.toStdString();
            const int height = m.captured(2).toInt();
            // 12 points at 96 DPI are 16 pixels: the cell is about that high.
            EXPECT_GE(height, 14);
            EXPECT_LE(height, 24);
            // Classic layout: first, last, height, 96 widths, then each glyph's rows.
            ASSERT_GT(shape.Bytes.size(), 3 + 96);
            EXPECT_EQ(uchar(shape.Bytes[0]), 32);
            EXPECT_EQ(uchar(shape.Bytes[1]), 127);
            EXPECT_EQ(uchar(shape.Bytes[2]), height);
            // Each glyph row is padded to whole bytes. A glyph 9 wide in a cell 16 high takes (9 +
            // 7) / 8 = 2 bytes a row, 32 in all.
            int glyphBytes = 0;
            for (int i = 0; i < 96; ++i)
                glyphBytes += (uchar(shape.Bytes[3 + i]) + 7) / 8 * height;
            EXPECT_EQ(shape.Bytes.size(), 3 + 96 + glyphBytes);
        }
}

TEST(FontEngine, SameInputSameText)
{
    TFreeTypeFontEngine engine;
    QString a, b;
    ASSERT_EQ(engine.FontEngineImport2(a, TFontEngineDialect::C, "DejaVu Sans", 10, 2, 32, 90, 0, 1), 0);
    ASSERT_EQ(engine.FontEngineImport2(b, TFontEngineDialect::C, "DejaVu Sans", 10, 2, 32, 90, 0, 1), 0);
    EXPECT_EQ(a, b);
    // Two equal texts would also come from an engine that ignores its arguments, so another style
    // must give a different text.
    QString plain;
    ASSERT_EQ(engine.FontEngineImport2(plain, TFontEngineDialect::C, "DejaVu Sans", 10, 0, 32, 90, 0, 1), 0);
    EXPECT_NE(a, plain);
}

TEST(FontEngine, SubstitutedFamiliesKeepTheirName)
{
    TFreeTypeFontEngine engine;
    QString text;
    ASSERT_EQ(engine.FontEngineImport2(text, TFontEngineDialect::C, "Tahoma", 8, 0, 32, 127, 0, 0), 0);
    EXPECT_EQ(CheckShape(text, TFontEngineDialect::C).Identifier, "Tahoma10x11");
    ASSERT_EQ(engine.FontEngineImport2(text, TFontEngineDialect::Pascal, "Tahoma", 12, 0, 32, 127, 0, 0), 0);
    EXPECT_TRUE(CheckShape(text, TFontEngineDialect::Pascal).Identifier.startsWith("Tahoma"));
    // The identifier's sizes read back from its end after a suffix.
    const QString id = CheckShape(text, TFontEngineDialect::Pascal).Identifier + "_Regular";
    EXPECT_TRUE(QRegularExpression(R"(^Tahoma\d+x\d+_Regular$)").match(id).hasMatch());
}

TEST(FontEngine, EveLayoutFitsTheGraphicsRamSize)
{
    TFreeTypeFontEngine engine;
    struct Case { int start; int last; };
    // The ranges cover the usual set, a start at 0 where the argument cannot be lowered, the
    // digits alone, and a single glyph.
    const Case cases[] = {{32, 127}, {0, 127}, {48, 57}, {65, 65}};
    for (const Case& c : cases) {
        QString text;
        ASSERT_EQ(engine.FontEngineImport_FT800_2(text, TFontEngineDialect::C, "DejaVu Sans", 14, 0, Ft800FirstCharArgument(c.start),
                                                  c.last, 0, 0, 1), 0);
        const TShape shape = CheckShape(text, TFontEngineDialect::C);
        const auto m = QRegularExpression(R"((\d+)x(\d+)$)").match(shape.Identifier);
        ASSERT_TRUE(m.hasMatch());
        const int w = m.captured(1).toInt(), h = m.captured(2).toInt();
        const int stride = (w + 7) / 8;
        // Glyphs are counted from the start wanted and not from the lowered argument: 48 to 57
        // passes 47 but must yield 10.
        const int glyphs = c.last - c.start + 1;
        // The 148 bytes before the glyphs are 128 widths, one for each character code, and five
        // 32-bit words. The words at 128 to 140 are checked below.
        EXPECT_EQ(shape.Bytes.size(), 148 + stride * h * glyphs) << c.start;
        EXPECT_LE(shape.Bytes.size(), stride * h * glyphs + 152);
        // The words are little-endian. The uchar casts keep a byte of 0x80 or more from being
        // sign-extended into the higher bytes.
        auto le32 = [&](int at) {
            return quint32(uchar(shape.Bytes[at])) | quint32(uchar(shape.Bytes[at + 1])) << 8 |
                   quint32(uchar(shape.Bytes[at + 2])) << 16 | quint32(uchar(shape.Bytes[at + 3])) << 24;
        };
        EXPECT_EQ(le32(128), 1u);
        EXPECT_EQ(le32(132), quint32(stride));
        EXPECT_EQ(le32(136), quint32(w));
        EXPECT_EQ(le32(140), quint32(h));
        if (c.start > 0) {
            EXPECT_EQ(uchar(shape.Bytes[c.start - 1]), 0);  // below the range: no width
        }
        // Codes up to 32 are control characters and the space, so the check moves on to 33. Every
        // range in the table contains the code it ends up with.
        EXPECT_GT(uchar(shape.Bytes[std::max(c.start, 33)]), 0);
    }
}

TEST(FontEngine, BadArgumentsFail)
{
    TFreeTypeFontEngine engine;
    // The start value shows that a failed call leaves the caller's text untouched, which is
    // checked after the last failure.
    QString text = "kept";
    EXPECT_NE(engine.FontEngineImport2(text, TFontEngineDialect::C, "DejaVu Sans", 0, 0, 32, 127, 0, 0), 0);
    EXPECT_NE(engine.FontEngineImport2(text, TFontEngineDialect::C, "DejaVu Sans", 10, 0, 90, 32, 0, 0), 0);
    EXPECT_NE(engine.FontEngineImport2(text, TFontEngineDialect::C, "", 10, 0, 32, 127, 0, 0), 0);
    // A cell higher than 255 pixels does not fit the classic layout's height byte.
    EXPECT_NE(engine.FontEngineImport2(text, TFontEngineDialect::C, "DejaVu Sans", 200, 0, 65, 66, 0, 0), 0);
    EXPECT_EQ(text, "kept");
}

TEST(FontEngine, LineBreaksInAFontNameKeepTheHeaderInPlace)
{
    TFreeTypeFontEngine engine;
    QString text;
    // A line break copied into the header would push the declaration off the ninth line, where
    // CheckShape looks for it.
    ASSERT_EQ(engine.FontEngineImport2(text, TFontEngineDialect::C, "DejaVu\r\nSans\n", 10, 0, 48, 57, 0, 0), 0);
    EXPECT_TRUE(CheckShape(text, TFontEngineDialect::C).Identifier.startsWith("DejaVuSans"));
}

TEST(FontEngine, FakeEngineAndScope)
{
    // The fake is declared outside the inner block because it must outlive the scope that installs
    // it, and its recorded calls are read afterwards. When the scope ends, FontEngine() no longer
    // returns the fake.
    TFakeFontEngine fake;
    {
        TFontEngineScope scope(fake);
        QString text;
        EXPECT_EQ(FontEngine().FontEngineImport_FT800_2(text, TFontEngineDialect::Basic, "Roboto", 10, 2, 31, 127, 0, 1, 1), 0);
        EXPECT_EQ(CheckShape(text, TFontEngineDialect::Basic).Identifier, "Roboto10x11");
    }
    ASSERT_EQ(fake.Calls.size(), 1);
    EXPECT_TRUE(fake.Calls[0].Eve);
    EXPECT_EQ(fake.Calls[0].FirstChar, 31);
    EXPECT_EQ(fake.Calls[0].EveLayout, 1);
    EXPECT_NE(&FontEngine(), &fake);
}

TEST(FontEngine, FontCodeGoesIntoTheResourceFile)
{
    // The engine's text after the generators' clean-up (header lines dropped) parses into its bytes.
    TFreeTypeFontEngine engine;
    QString text;
    ASSERT_EQ(engine.FontEngineImport2(text, TFontEngineDialect::Basic, "DejaVu Sans", 9, 0, 48, 57, 0, 0), 0);
    QStringList lines = text.split("\r\n");
    const TShape shape = CheckShape(text, TFontEngineDialect::Basic);
    // Eight lines are the whole header, so the list now starts at the declaration.
    lines = lines.mid(8);
    // The closing bracket becomes ") code", and the parser must not take a byte from the added
    // word.
    lines.last() += " code";
    QByteArray data;
    TResource::ParseCodeBytes(data, lines, TLanguage::Basic);
    EXPECT_EQ(data, shape.Bytes);
}
