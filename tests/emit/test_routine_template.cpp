/*
 * Checks how a template text becomes output lines: slots are filled with values, flagged lines are
 * kept or dropped, and named blocks are spliced in. The values object is filled first and then
 * passed to the expansion, either directly or through a writer that picks one of three language
 * texts and appends the result to a line file.
 */
#include "emit/LineFile.h"
#include "emit/RoutineTemplate.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(RoutineTemplate, SlotsConditionalLinesAndBlocks)
{
    TTemplateValues v;
    v.Set(QStringLiteral("P"), QStringLiteral("TFT_"))
        .Flag(QStringLiteral("on"))
        .Block(QStringLiteral("Steps"), {QStringLiteral("  a"), QStringLiteral("  b")})
        .Block(QStringLiteral("None"), {});
    const QStringList lines = ExpandTemplate(R"(
head ${P}x${P}
@on:only on
@!on:only off
@@Steps
@@None

tail)",
                                             v);
    // The line break that opens the raw string yields no line, the empty block vanishes entirely,
    // and the blank line before tail is kept as an empty string.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("head TFT_xTFT_"), QStringLiteral("only on"), QStringLiteral("  a"),
                                  QStringLiteral("  b"), QString(), QStringLiteral("tail")}));
    // An unknown slot or block, an unclosed slot and a condition without its colon all throw, so a
    // mistake in a template cannot pass into the output.
    EXPECT_THROW(ExpandTemplate("${Missing}", v), std::logic_error);
    EXPECT_THROW(ExpandTemplate("@@Missing", v), std::logic_error);
    EXPECT_THROW(ExpandTemplate("${P", v), std::logic_error);
    EXPECT_THROW(ExpandTemplate("@on only", v), std::logic_error);
}

// A flag switched off again no longer shows its lines; a blank kept at a line's end stays.
TEST(RoutineTemplate, FlagOffAgainAndTrailingBlanks)
{
    TTemplateValues v;
    // The later call for the same flag wins, so the inverted line is the one shown.
    v.Flag(QStringLiteral("on")).Flag(QStringLiteral("on"), false).Set(QStringLiteral("Blank"), QStringLiteral(" "));
    EXPECT_EQ(ExpandTemplate("@on:a\n@!on:b${Blank}\n", v), (QStringList{QStringLiteral("b ")}));
}

// The dialect writes its own language's text among the three given by name.
TEST(RoutineTemplate, TheDialectsLanguageAmongTheThree)
{
    TTemplateValues v;
    v.Set(QStringLiteral("N"), QStringLiteral("Draw"));
    const TLanguageTexts texts{.C = "\nvoid ${N}() {\n}\n", .Pascal = "\nprocedure ${N}();\nend;\n", .Basic = "\nsub procedure ${N}()\nend sub\n"};
    const struct {
        TLanguage Language;
        QStringList Lines;
    } rows[] = {{TLanguage::C, {QStringLiteral("void Draw() {"), QStringLiteral("}")}},
                {TLanguage::Pascal, {QStringLiteral("procedure Draw();"), QStringLiteral("end;")}},
                {TLanguage::Basic, {QStringLiteral("sub procedure Draw()"), QStringLiteral("end sub")}}};
    for (const auto& row : rows) {
        TLineFile file(QStringLiteral("x.c"));
        WriteTemplate(file, TDialect{row.Language}, texts, v);
        EXPECT_EQ(file.Lines(), row.Lines) << int(row.Language);
    }
}
