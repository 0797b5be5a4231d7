/*
 * Feeds short lines to the C, Basic and Pascal highlighters and compares the tokens, their kinds
 * and the range left at the line's end with tables of expected results. CheckCases drives the
 * tables through ScanLine, which gets the start range with the line, so what one row leaves as
 * EndRange can be the StartRange of another; constructs that span lines are tested that way. Other
 * tests step a highlighter by hand with RestoreRange, StartLine and NextToken to look at
 * attributes. The rest scan whole sample texts against golden files, throw random bytes at the
 * scanners and load colour scheme files.
 */
#include <gtest/gtest.h>

#include "editor/HighlighterChecks.h"
#include "editor/SynHighlighterCpp.h"
#include "editor/SynHighlighterPas.h"
#include "editor/SynHighlighterVB.h"
#include "platform/IniFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QStringList>

#include <random>

namespace {

// A row makes sense only with the highlighter it was written for, since the range and kind numbers
// belong to the dialect: a new C highlighter stands at range 0, a Basic or Pascal one at 10.
struct TCase {
    // The state the line before has left behind, such as an open comment; it is all a row says
    // about earlier text.
    int StartRange;
    // Bytes rather than a QString, so that a row can hold a byte such as E9 exactly as the scanner
    // meets it.
    std::string Line;
    // The end-of-line token is not listed, so an empty line expects an empty list. An empty token
    // before the end is listed, as the Pascal row with a link at the end of a // comment shows.
    std::vector<TScanToken> Tokens;
    int EndRange;
};

// One highlighter serves the whole table, so state that leaks from one row into the next shows up
// as a failure. The checks are EXPECT, not ASSERT, so a bad row does not hide the rows after it.
void CheckCases(TSynCustomHighlighter& h, const std::vector<TCase>& cases)
{
    for (const TCase& c : cases) {
        // A failure in the table is reported at the source lines below whatever the row; the trace
        // tells which row it was.
        SCOPED_TRACE("line '" + c.Line + "' from range " + std::to_string(c.StartRange));
        const TLineScan scan = ScanLine(h, c.StartRange, c.Line);
        EXPECT_TRUE(scan.Covered);
        EXPECT_EQ(scan.Tokens, c.Tokens);
        EXPECT_EQ(scan.EndRange, c.EndRange);
    }
}

// --- C

using C = TSynCppSyn;

TEST(CppHighlighter, KeywordsTakeLetterCaseAndSetTheAssemblerRange)
{
    TSynCppSyn h;
    // Pins the size of the keyword table, so adding or dropping a word needs a change here too.
    EXPECT_EQ(TSynCppSyn::KeywordCount(), 105);
    // In assembler the comma, the # and the digits are tokAsm, but the braces and the semicolon
    // that delimit it stay symbols. A semicolon ends a statement without braces, which is why
    // "_asm nop;" finishes in rngNormal while "__asm" alone finishes in rngAsm.
    CheckCases(h, {
        {C::rngNormal, "if", {{"if", C::tokKey}}, C::rngNormal},
        {C::rngNormal, "If IF", {{"If", C::tokIdentifier}, {" ", C::tokSpace}, {"IF", C::tokIdentifier}}, C::rngNormal},
        {C::rngNormal, "ASM", {{"ASM", C::tokIdentifier}}, C::rngNormal},
        {C::rngNormal, "sfr sbit org", {{"sfr", C::tokKey}, {" ", C::tokSpace}, {"sbit", C::tokKey}, {" ", C::tokSpace},
                                        {"org", C::tokKey}}, C::rngNormal},
        {C::rngNormal, "reinterpret_cast", {{"reinterpret_cast", C::tokKey}}, C::rngNormal},
        {C::rngNormal, "reinterpret_cast_x", {{"reinterpret_cast_x", C::tokIdentifier}}, C::rngNormal},
        {C::rngNormal, "__int8 __int81", {{"__int8", C::tokKey}, {" ", C::tokSpace}, {"__int81", C::tokIdentifier}},
         C::rngNormal},
        // The keyword that opens an assembler statement keeps its kind; what follows shows as assembler.
        {C::rngNormal, "__asm", {{"__asm", C::tokKey}}, C::rngAsm},
        {C::rngNormal, "_asm nop;", {{"_asm", C::tokKey}, {" ", C::tokSpace}, {"nop", C::tokAsm}, {";", C::tokSymbol}},
         C::rngNormal},
        {C::rngNormal, "asm { MOV R0, #1 }",
         {{"asm", C::tokKey}, {" ", C::tokSpace}, {"{", C::tokSymbol}, {" ", C::tokSpace}, {"MOV", C::tokAsm},
          {" ", C::tokSpace}, {"R0", C::tokAsm}, {",", C::tokAsm}, {" ", C::tokSpace}, {"#", C::tokAsm},
          {"1", C::tokAsm}, {" ", C::tokSpace}, {"}", C::tokSymbol}},
         C::rngNormal},
        {C::rngNormal, "asm {", {{"asm", C::tokKey}, {" ", C::tokSpace}, {"{", C::tokSymbol}}, C::rngAsmBlock},
        {C::rngAsmBlock, "  mov a, b // x", {{"  ", C::tokSpace}, {"mov", C::tokAsm}, {" ", C::tokSpace},
                                              {"a", C::tokAsm}, {",", C::tokAsm}, {" ", C::tokSpace}, {"b", C::tokAsm},
                                              {" ", C::tokSpace}, {"// x", C::tokComment}}, C::rngAsmBlock},
        {C::rngAsmBlock, "/* c http://x", {{"/* c http://x", C::tokComment}}, C::rngAsmBlockComment},
        {C::rngAsmBlockComment, "*/ }", {{"*/", C::tokComment}, {" ", C::tokSpace}, {"}", C::tokSymbol}}, C::rngNormal},
    });
}

// Only the braces carry C assembler over a line break. The rngAsm that a lone "__asm" leaves
// behind has no effect on the next line, so "x" is an identifier and not tokAsm.
TEST(CppHighlighter, AnAssemblerStatementEndsWithItsLine)
{
    TSynCppSyn h;
    // StartLine turns rngAsm into rngNormal.
    CheckCases(h, {{C::rngAsm, "x", {{"x", C::tokIdentifier}}, C::rngNormal}});
}

// A malformed number becomes one unknown token up to the character where the scanner gives up, and
// the rest is scanned afresh. "10ULL" stops after "10UL" and leaves "L" as an identifier; "0x1.5"
// stops after "0x1" and leaves ".5", a valid number. A wrong digit does not split the token:
// "0b102" and "018" are unknown as a whole.
TEST(CppHighlighter, Numbers)
{
    TSynCppSyn h;
    // The plain 0 is the normal range of C. In "1...2" the number must stop before the dots, or
    // "1." would be taken as the start of a float and the "..." symbol would be lost.
    CheckCases(h, {
        {0, "0x1F", {{"0x1F", C::tokHex}}, 0},
        {0, "0b1010", {{"0b1010", C::tokBinary}}, 0},
        {0, "0b102", {{"0b102", C::tokUnknown}}, 0},
        {0, "017", {{"017", C::tokOctal}}, 0},
        {0, "018", {{"018", C::tokUnknown}}, 0},
        {0, "1.5e-3", {{"1.5e-3", C::tokFloat}}, 0},
        {0, "10UL", {{"10UL", C::tokNumber}}, 0},
        {0, "10ULL", {{"10UL", C::tokUnknown}, {"L", C::tokIdentifier}}, 0},
        {0, "1.5f", {{"1.5f", C::tokFloat}}, 0},
        {0, "1e5e3", {{"1e5", C::tokUnknown}, {"e3", C::tokIdentifier}}, 0},
        {0, "12abc", {{"12", C::tokUnknown}, {"abc", C::tokIdentifier}}, 0},
        {0, "0x", {{"0x", C::tokUnknown}}, 0},
        {0, "0x1.5", {{"0x1", C::tokUnknown}, {".5", C::tokNumber}}, 0},
        {0, "1e+", {{"1e+", C::tokUnknown}}, 0},
        {0, "x+1", {{"x", C::tokIdentifier}, {"+", C::tokSymbol}, {"1", C::tokNumber}}, 0},
        {0, "a[1...2]", {{"a", C::tokIdentifier}, {"[", C::tokSymbol}, {"1", C::tokNumber}, {"...", C::tokSymbol},
                         {"2", C::tokNumber}, {"]", C::tokSymbol}}, 0},
    });
}

// A # opens a directive when nothing but blanks comes before it; after "x = 1; " it is an unknown
// character. The directive token runs up to a comment and keeps the blank before it, hence
// "#define X 1 " with its trailing space.
TEST(CppHighlighter, DirectivesAndTheirContinuation)
{
    TSynCppSyn h;
    CheckCases(h, {
        {0, "   #define X 1 // note", {{"   ", C::tokSpace}, {"#define X 1 ", C::tokDirective}, {"// note", C::tokComment}},
         0},
        {0, "x = 1; #", {{"x", C::tokIdentifier}, {" ", C::tokSpace}, {"=", C::tokSymbol}, {" ", C::tokSpace},
                         {"1", C::tokNumber}, {";", C::tokSymbol}, {" ", C::tokSpace}, {"#", C::tokUnknown}}, 0},
        {0, "#define A \\", {{"#define A \\", C::tokDirective}}, C::rngDirective},
        {C::rngDirective, "  B", {{"  B", C::tokDirective}}, 0},
        {C::rngDirective, "", {}, 0}, // an empty line ends the continuation
        {0, "#if A /* c", {{"#if A ", C::tokDirective}, {"/* c", C::tokComment}}, C::rngDirectiveComment},
        {C::rngDirectiveComment, "c */ B", {{"c */", C::tokComment}, {" B", C::tokDirective}}, 0},
        {C::rngDirectiveComment, "c */", {{"c */", C::tokComment}}, 0},
    });
}

TEST(CppHighlighter, CommentsAndLinks)
{
    TSynCppSyn h;
    // Empty lines behave differently by range: an open block comment stays open, but a line
    // comment continued by a backslash ends there, since an empty line has no backslash of its own
    // to carry it further.
    CheckCases(h, {
        {0, "/* see http://x */", {{"/* see http://x */", C::tokComment}}, 0},
        {0, "/* open", {{"/* open", C::tokComment}}, C::rngComment},
        {C::rngComment, "see http://x */ y", {{"see ", C::tokComment}, {"http://x", C::tokWebLink},
                                             {" */", C::tokComment}, {" ", C::tokSpace}, {"y", C::tokIdentifier}}, 0},
        {C::rngComment, "", {}, C::rngComment},
        {C::rngComment, "img://a.bmp ac:run", {{"img://a.bmp", C::tokImageLink}, {" ", C::tokComment},
                                              {"ac:run", C::tokActiveComment}}, C::rngComment},
        {0, "// see http://x c", {{"// see ", C::tokComment}, {"http://x", C::tokWebLink}, {" c", C::tokComment}}, 0},
        {0, "// HTTP://x y", {{"// ", C::tokComment}, {"HTTP://x", C::tokWebLink}, {" y", C::tokComment}}, 0},
        {0, "// https://x/y\"z", {{"// ", C::tokComment}, {"https://x/y", C::tokWebLink}, {"\"z", C::tokComment}}, 0},
        {0, "// http://x", {{"// ", C::tokComment}, {"http://x", C::tokWebLink}}, 0},
        {0, "// a \\", {{"// a \\", C::tokComment}}, C::rngLineCommentNext},
        {C::rngLineCommentNext, "b", {{"b", C::tokComment}}, 0},
        {C::rngLineCommentNext, "", {}, 0},
        {0, "x /= 2", {{"x", C::tokIdentifier}, {" ", C::tokSpace}, {"/=", C::tokSymbol}, {" ", C::tokSpace},
                       {"2", C::tokNumber}}, 0},
    });
}

// An unclosed string ends with its line and leaves range 0; a backslash as the last character
// carries it on as rngString. A backslash before a quote keeps the quote inside the token.
// Operators take the longest match, so "<<=" is one symbol rather than three.
TEST(CppHighlighter, StringsCharactersAndSymbols)
{
    TSynCppSyn h;
    // The byte E9 is an unknown token to the scanner although IdentifierCharacters, tested further
    // down, contains 233. Control characters such as 01 join the run of blanks around them.
    CheckCases(h, {
        {0, "\"a\\\"b\" c", {{"\"a\\\"b\"", C::tokString}, {" ", C::tokSpace}, {"c", C::tokIdentifier}}, 0},
        {0, "\"abc", {{"\"abc", C::tokString}}, 0},
        {0, "\"abc\\", {{"\"abc\\", C::tokString}}, C::rngString},
        {C::rngString, "de\" x", {{"de\"", C::tokString}, {" ", C::tokSpace}, {"x", C::tokIdentifier}}, 0},
        {C::rngString, "", {}, 0},
        {0, "'\\'' 'a'", {{"'\\''", C::tokChar}, {" ", C::tokSpace}, {"'a'", C::tokChar}}, 0},
        {0, "p->q<<=r", {{"p", C::tokIdentifier}, {"->", C::tokSymbol}, {"q", C::tokIdentifier}, {"<<=", C::tokSymbol},
                         {"r", C::tokIdentifier}}, 0},
        {0, "a::b&&c", {{"a", C::tokIdentifier}, {"::", C::tokSymbol}, {"b", C::tokIdentifier}, {"&&", C::tokSymbol},
                        {"c", C::tokIdentifier}}, 0},
        {0, "@$`\\\xE9", {{"@", C::tokUnknown}, {"$", C::tokUnknown}, {"`", C::tokUnknown}, {"\\", C::tokUnknown},
                          {"\xE9", C::tokUnknown}}, 0},
        {0, "\t \x01x", {{"\t \x01", C::tokSpace}, {"x", C::tokIdentifier}}, 0},
    });
}

// --- Basic

using B = TSynVBSyn;

// Basic keywords match in either letter case. "Rem" turns the rest of the line into a comment, so
// it must match as a whole word: "REMARK" stays an identifier. A Basic label leaves its colon as a
// separate symbol, whereas the Pascal one includes it.
TEST(VBHighlighter, KeywordsCommentsAndLabels)
{
    TSynVBSyn h;
    EXPECT_EQ(TSynVBSyn::KeywordCount(), 237); // 236 words and "rem"
    // After a link, the rest of a Basic comment comes one character to a token, so " now" takes
    // four entries. A doubled quote in mid-string splits the text into two string tokens, but
    // directly after the opening quote it stays inside one. Runs of < and > are taken greedily:
    // "<><<>=>>" gives "<><", "<>", "=" and ">>".
    CheckCases(h, {
        {B::rngNormal, "If iF structure", {{"If", B::tokKey}, {" ", B::tokSpace}, {"iF", B::tokKey}, {" ", B::tokSpace},
                                           {"structure", B::tokKey}}, B::rngNormal},
        {B::rngNormal, "Name REMARK", {{"Name", B::tokIdentifier}, {" ", B::tokSpace}, {"REMARK", B::tokIdentifier}},
         B::rngNormal},
        {B::rngNormal, "Rem this: x", {{"Rem this: x", B::tokComment}}, B::rngNormal},
        {B::rngNormal, "rem see http://x", {{"rem see ", B::tokComment}, {"http://x", B::tokWebLink}}, B::rngNormal},
        {B::rngNormal, "' see http://x now",
         {{"' see ", B::tokComment}, {"http://x", B::tokWebLink}, {" ", B::tokComment}, {"n", B::tokComment},
          {"o", B::tokComment}, {"w", B::tokComment}},
         B::rngNormal},
        {B::rngNormal, "'a img://b ac:c", {{"'a ", B::tokComment}, {"img://b", B::tokImageLink}, {" ", B::tokComment},
                                          {"ac:c", B::tokActiveComment}}, B::rngNormal},
        {B::rngNormal, "Start: x = 1", {{"Start", B::tokLabel}, {":", B::tokSymbol}, {" ", B::tokSpace},
                                        {"x", B::tokIdentifier}, {" ", B::tokSpace}, {"=", B::tokSymbol},
                                        {" ", B::tokSpace}, {"1", B::tokNumber}}, B::rngNormal},
        {B::rngNormal, "\"abc", {{"\"abc", B::tokString}}, B::rngNormal},
        {B::rngNormal, "\"a\"\"b\"", {{"\"a\"", B::tokString}, {"\"b\"", B::tokString}}, B::rngNormal},
        {B::rngNormal, "\"\"\"a\"", {{"\"\"\"a\"", B::tokString}}, B::rngNormal},
        {B::rngNormal, "#If X 'c", {{"#If X ", B::tokDirective}, {"'c", B::tokComment}}, B::rngNormal},
        {B::rngNormal, "#a# b", {{"#a#", B::tokDirective}, {" ", B::tokSpace}, {"b", B::tokIdentifier}}, B::rngNormal},
        {B::rngNormal, "a<=b<><<>=>>", {{"a", B::tokIdentifier}, {"<=", B::tokSymbol}, {"b", B::tokIdentifier},
                                        {"<><", B::tokSymbol}, {"<>", B::tokSymbol}, {"=", B::tokSymbol},
                                        {">>", B::tokSymbol}}, B::rngNormal},
        {B::rngNormal, "!@\xE9", {{"!", B::tokUnknown}, {"@", B::tokUnknown}, {"\xE9", B::tokUnknown}}, B::rngNormal},
    });
}

// The same text can give other kinds than in C: "0b101" counts as hexadecimal, with %101 as the
// binary form, and "0x" without digits falls apart into "0" and the identifier "x" instead of one
// unknown token. The dots of "1..5" are two symbols here, one in Pascal.
TEST(VBHighlighter, Numbers)
{
    TSynVBSyn h;
    CheckCases(h, {
        {B::rngNormal, "$FF", {{"$FF", B::tokHex}}, B::rngNormal},
        {B::rngNormal, "0x1F", {{"0x1F", B::tokHex}}, B::rngNormal},
        {B::rngNormal, "0b101", {{"0b101", B::tokHex}}, B::rngNormal},
        {B::rngNormal, "%101", {{"%101", B::tokBinary}}, B::rngNormal},
        {B::rngNormal, "1.5E+3", {{"1.5E+3", B::tokFloat}}, B::rngNormal},
        {B::rngNormal, "1+2", {{"1", B::tokNumber}, {"+", B::tokSymbol}, {"2", B::tokNumber}}, B::rngNormal},
        {B::rngNormal, "1..5", {{"1", B::tokNumber}, {".", B::tokSymbol}, {".", B::tokSymbol}, {"5", B::tokNumber}},
         B::rngNormal},
        {B::rngNormal, "0x", {{"0", B::tokNumber}, {"x", B::tokIdentifier}}, B::rngNormal},
    });
}

// A Basic assembler section lasts over line breaks until "End Asm", unlike the C statement that
// ends with its line. Inside it a semicolon starts a comment and "#10" is a number, while outside
// a # begins a directive. The section can also open after a colon in mid-line.
TEST(VBHighlighter, AssemblerSection)
{
    TSynVBSyn h;
    CheckCases(h, {
        {B::rngNormal, "asm", {{"asm", B::tokKey}}, B::rngAsm},
        // TokenKind reports the kinds as scanned; the attributes are checked below.
        {B::rngAsm, "MOV W0, #10 ; load", {{"MOV", B::tokIdentifier}, {" ", B::tokSpace}, {"W0", B::tokIdentifier},
                                           {",", B::tokSymbol}, {" ", B::tokSpace}, {"#10", B::tokNumber},
                                           {" ", B::tokSpace}, {"; load", B::tokComment}}, B::rngAsm},
        {B::rngAsm, "NOP ;", {{"NOP", B::tokIdentifier}, {" ", B::tokSpace}, {";", B::tokComment}}, B::rngAsm},
        {B::rngAsm, "End Asm", {{"End", B::tokKey}, {" ", B::tokSpace}, {"Asm", B::tokKey}}, B::rngNormal},
        {B::rngNormal, "x = 1 : asm", {{"x", B::tokIdentifier}, {" ", B::tokSpace}, {"=", B::tokSymbol},
                                       {" ", B::tokSpace}, {"1", B::tokNumber}, {" ", B::tokSpace}, {":", B::tokSymbol},
                                       {" ", B::tokSpace}, {"asm", B::tokKey}}, B::rngAsm},
    });

    // The attributes: assembler text, but comments, spaces and the opening keyword keep theirs.
    h.RestoreRange(B::rngNormal);
    // StartLine already makes the first token current, so the loop reads an attribute before it
    // moves on. The range has to be restored first, because the line is scanned from it.
    h.StartLine("asm MOV ' c", 0);
    // Holds the highlighter's own attribute objects and compares their addresses, so an attribute
    // with equal settings does not pass for the right one.
    std::vector<TSynHighlighterAttributes*> attributes;
    for (; !h.AtLineEnd(); h.NextToken())
        attributes.push_back(h.TokenAttribute());
    // The five tokens are "asm", a blank, "MOV", a blank and "' c". The table above expects MOV to
    // be scanned as an identifier, so AsmAttri here shows that TokenAttribute applies the range on
    // top of the kind.
    EXPECT_EQ(attributes, (std::vector<TSynHighlighterAttributes*>{h.KeyAttri, h.SpaceAttri, h.AsmAttri, h.SpaceAttri,
                                                                   h.CommentAttri}));
    h.RestoreRange(B::rngAsm);
    h.StartLine("' http://x", 0);
    // StartLine stands on the comment token "' "; one step reaches the link.
    h.NextToken();
    EXPECT_EQ(h.TokenKind(), B::tokWebLink);
    EXPECT_EQ(h.TokenAttribute(), h.AsmAttri); // links of an assembler section show as assembler text
}

// --- Pascal

using P = TSynPasSyn;

// Words such as read, index and name are keywords only in context, and the range holds that
// context. "property" switches to rngProperty and "exports" to rngExports; a semicolon leads back
// to rngNormal. The two contexts know different words: name is a keyword after exports but an
// identifier in a property.
TEST(PasHighlighter, KeywordsAndContextWords)
{
    TSynPasSyn h;
    EXPECT_EQ(TSynPasSyn::KeywordCount(), 125 + 9);
    // "end" closes an exports list even without a semicolon. A brace comment met in rngProperty
    // leaves rngNormal when it closes, while the // comment in a later test keeps rngProperty.
    CheckCases(h, {
        {P::rngNormal, "END end1 end_ Begin", {{"END", P::tokKey}, {" ", P::tokSpace}, {"end1", P::tokIdentifier},
                                               {" ", P::tokSpace}, {"end_", P::tokIdentifier}, {" ", P::tokSpace},
                                               {"Begin", P::tokKey}}, P::rngNormal},
        {P::rngNormal, "Resourcestring Stringresource", {{"Resourcestring", P::tokKey}, {" ", P::tokSpace},
                                                         {"Stringresource", P::tokKey}}, P::rngNormal},
        {P::rngNormal, "property Count: Integer read FCount;",
         {{"property", P::tokKey}, {" ", P::tokSpace}, {"Count", P::tokIdentifier}, {":", P::tokSymbol},
          {" ", P::tokSpace}, {"Integer", P::tokIdentifier}, {" ", P::tokSpace}, {"read", P::tokKey},
          {" ", P::tokSpace}, {"FCount", P::tokIdentifier}, {";", P::tokSymbol}},
         P::rngNormal},
        {P::rngNormal, "read index name", {{"read", P::tokIdentifier}, {" ", P::tokSpace}, {"index", P::tokIdentifier},
                                           {" ", P::tokSpace}, {"name", P::tokIdentifier}}, P::rngNormal},
        {P::rngProperty, "index name", {{"index", P::tokKey}, {" ", P::tokSpace}, {"name", P::tokIdentifier}},
         P::rngProperty},
        {P::rngNormal, "exports Foo name Bar;", {{"exports", P::tokKey}, {" ", P::tokSpace}, {"Foo", P::tokIdentifier},
                                                 {" ", P::tokSpace}, {"name", P::tokKey}, {" ", P::tokSpace},
                                                 {"Bar", P::tokIdentifier}, {";", P::tokSymbol}}, P::rngNormal},
        {P::rngExports, "Foo index 2 end", {{"Foo", P::tokIdentifier}, {" ", P::tokSpace}, {"index", P::tokKey},
                                            {" ", P::tokSpace}, {"2", P::tokNumber}, {" ", P::tokSpace},
                                            {"end", P::tokKey}}, P::rngNormal},
        {P::rngProperty, "{ c }", {{"{ c }", P::tokComment}}, P::rngNormal},
    });
}

// A Pascal label is the word and its colon in one token, taken when the colon ends the line:
// "Loop1:" is a label, "Start: x" an identifier and a symbol. This comes before the keyword
// lookup, so "else:" is a label too.
TEST(PasHighlighter, LabelsNumbersAndSymbols)
{
    TSynPasSyn h;
    // "#13#$0D" is two character tokens, with or without a blank between them. In "1..5" the
    // number leaves both dots to the symbol. A doubled apostrophe stays inside its string, and an
    // unclosed string ends with the line without changing the range.
    CheckCases(h, {
        {P::rngNormal, "Loop1:", {{"Loop1:", P::tokLabel}}, P::rngNormal},
        {P::rngNormal, "else:", {{"else:", P::tokLabel}}, P::rngNormal},
        {P::rngNormal, "x: Integer;", {{"x", P::tokIdentifier}, {":", P::tokSymbol}, {" ", P::tokSpace},
                                       {"Integer", P::tokIdentifier}, {";", P::tokSymbol}}, P::rngNormal},
        {P::rngNormal, "Start: x", {{"Start", P::tokIdentifier}, {":", P::tokSymbol}, {" ", P::tokSpace},
                                    {"x", P::tokIdentifier}}, P::rngNormal},
        {P::rngNormal, "#13#$0D", {{"#13", P::tokChar}, {"#$0D", P::tokChar}}, P::rngNormal},
        {P::rngNormal, "#13 #$0D", {{"#13", P::tokChar}, {" ", P::tokSpace}, {"#$0D", P::tokChar}}, P::rngNormal},
        {P::rngNormal, "$FF 0x1F %1010", {{"$FF", P::tokHex}, {" ", P::tokSpace}, {"0x1F", P::tokHex},
                                          {" ", P::tokSpace}, {"%1010", P::tokBinary}}, P::rngNormal},
        {P::rngNormal, "1.5E-3", {{"1.5E-3", P::tokFloat}}, P::rngNormal},
        {P::rngNormal, "1..5", {{"1", P::tokNumber}, {"..", P::tokSymbol}, {"5", P::tokNumber}}, P::rngNormal},
        {P::rngNormal, "x:=a<>b<=c>=d(.e.)@@f|", {{"x", P::tokIdentifier}, {":=", P::tokSymbol}, {"a", P::tokIdentifier},
                                                  {"<>", P::tokSymbol}, {"b", P::tokIdentifier}, {"<=", P::tokSymbol},
                                                  {"c", P::tokIdentifier}, {">=", P::tokSymbol}, {"d", P::tokIdentifier},
                                                  {"(.", P::tokSymbol}, {"e", P::tokIdentifier}, {".)", P::tokSymbol},
                                                  {"@@", P::tokSymbol}, {"f", P::tokIdentifier}, {"|", P::tokUnknown}},
         P::rngNormal},
        {P::rngNormal, "'it''s' 'open", {{"'it''s'", P::tokString}, {" ", P::tokSpace}, {"'open", P::tokString}},
         P::rngNormal},
    });
    // Unknown characters show with the symbol attribute.
    h.StartLine("\xE9", 0);
    EXPECT_EQ(h.TokenKind(), P::tokUnknown);
    EXPECT_EQ(h.TokenAttribute(), h.SymbolAttri);
}

// The three comment forms differ: brace and // comments are split at links, while "(* ... *)"
// stays one token whatever it contains. A brace followed by $ is a directive and, when left open,
// has its own range, so that "Y}" on the next line is still a directive and not a comment.
TEST(PasHighlighter, CommentsDirectivesAndLinks)
{
    TSynPasSyn h;
    // The last character of a // comment can be a token of its own: "// note" gives "// not" and
    // "e". When a link ends the line, an empty comment token follows it. Code that walks the
    // tokens must therefore ask AtLineEnd and not take empty text for the end.
    CheckCases(h, {
        {P::rngNormal, "{$R+}", {{"{$R+}", P::tokDirective}}, P::rngNormal},
        {P::rngNormal, "{$IFDEF X", {{"{$IFDEF X", P::tokDirective}}, P::rngBraceDirective},
        {P::rngBraceDirective, "Y}", {{"Y}", P::tokDirective}}, P::rngNormal},
        {P::rngNormal, "{ see http://x }", {{"{ see ", P::tokComment}, {"http://x", P::tokWebLink}, {" }", P::tokComment}},
         P::rngNormal},
        {P::rngBraceComment, "}", {{"}", P::tokComment}}, P::rngNormal},
        {P::rngBraceComment, "", {}, P::rngBraceComment},
        {P::rngNormal, "(* see http://x *) y", {{"(* see http://x *)", P::tokComment}, {" ", P::tokSpace},
                                                {"y", P::tokIdentifier}}, P::rngNormal},
        {P::rngNormal, "(*", {{"(*", P::tokComment}}, P::rngParenComment},
        {P::rngParenComment, "a *)", {{"a *)", P::tokComment}}, P::rngNormal},
        {P::rngNormal, "a //", {{"a", P::tokIdentifier}, {" ", P::tokSpace}, {"/", P::tokComment}, {"/", P::tokComment}},
         P::rngNormal},
        {P::rngNormal, "// note", {{"// not", P::tokComment}, {"e", P::tokComment}}, P::rngNormal},
        {P::rngNormal, "property P: Integer // note",
         {{"property", P::tokKey}, {" ", P::tokSpace}, {"P", P::tokIdentifier}, {":", P::tokSymbol}, {" ", P::tokSpace},
          {"Integer", P::tokIdentifier}, {" ", P::tokSpace}, {"// not", P::tokComment}, {"e", P::tokComment}},
         P::rngProperty},
        {P::rngNormal, "// see http://x", {{"// see ", P::tokComment}, {"http://x", P::tokWebLink}, {"", P::tokComment}},
         P::rngNormal},
        {P::rngNormal, "// see http://x y", {{"// see ", P::tokComment}, {"http://x", P::tokWebLink}, {" y", P::tokComment}},
         P::rngNormal},
        {P::rngNormal, "// ac:x", {{"// ", P::tokComment}, {"ac:x", P::tokActiveComment}}, P::rngNormal},
    });
}

// The section runs until "end", also over line breaks. A comment opened inside it needs its own
// range, rngBraceCommentAsm: with rngBraceComment the closing brace would lead to rngNormal and
// "nop" would become an identifier. "1234H" is split into "1234" and "H", both shown as assembler.
TEST(PasHighlighter, AssemblerSection)
{
    TSynPasSyn h;
    CheckCases(h, {
        {P::rngNormal, "asm mov AX, 1234H end;",
         {{"asm", P::tokKey}, {" ", P::tokSpace}, {"mov", P::tokAsm}, {" ", P::tokSpace}, {"AX", P::tokAsm},
          {",", P::tokAsm}, {" ", P::tokSpace}, {"1234", P::tokAsm}, {"H", P::tokAsm}, {" ", P::tokSpace},
          {"end", P::tokKey}, {";", P::tokSymbol}},
         P::rngNormal},
        {P::rngAsm, "{ c", {{"{ c", P::tokComment}}, P::rngBraceCommentAsm},
        {P::rngBraceCommentAsm, "} nop", {{"}", P::tokComment}, {" ", P::tokSpace}, {"nop", P::tokAsm}}, P::rngAsm},
        {P::rngAsm, "{$I x} (* c *) // d", {{"{$I x}", P::tokDirective}, {" ", P::tokSpace}, {"(* c *)", P::tokComment},
                                            {" ", P::tokSpace}, {"// ", P::tokComment}, {"d", P::tokComment}},
         P::rngAsm},
    });
}

// --- shared frame

TEST(Highlighters, AttributesInRegisteredOrderWithTheirDefaults)
{
    // One attribute as registered; its place in the list is the index that Attribute takes.
    struct TExpect {
        const char* Name;
        // A bit mask of fsBold, fsItalic and fsUnderline; 0 is plain text.
        int Style;
    };
    // A constant named plain B would hide the alias B of the Basic highlighter.
    const int B_ = fsBold, I_ = fsItalic, IU = fsItalic | fsUnderline;
    auto check = [](const TSynCustomHighlighter& h, const std::vector<TExpect>& expected) {
        // The loop indexes expected with the highlighter's count, so the two sizes must agree
        // first. ASSERT returns from the lambda alone, and the other dialects are still checked.
        ASSERT_EQ(h.AttrCount(), int(expected.size()));
        for (int i = 0; i < h.AttrCount(); ++i) {
            EXPECT_EQ(h.Attribute(i)->Name(), QString::fromLatin1(expected[size_t(i)].Name)) << i;
            EXPECT_EQ(h.Attribute(i)->Style(), expected[size_t(i)].Style) << expected[size_t(i)].Name;
        }
    };
    TSynCppSyn c;
    check(c, {{"Assembler", 0}, {"Comment", I_}, {"Identifier", 0}, {"Illegal Char", 0}, {"Reserved Word", B_},
              {"Number", 0}, {"Character", 0}, {"Float", 0}, {"Hexadecimal", 0}, {"Octal", 0}, {"Space", 0},
              {"String", 0}, {"Symbol", 0}, {"Binary", 0}, {"Preprocessor", 0}, {"Web link", IU}, {"Image link", IU},
              {"Active comment", IU}});
    EXPECT_EQ(c.SpaceAttri->Foreground(), clWindow);
    TSynVBSyn b;
    check(b, {{"Preprocessor", I_}, {"Comment", I_}, {"Web link", IU}, {"Assembler", B_}, {"Image link", IU},
              {"Active comment", IU}, {"Identifier", 0}, {"Reserved Word", B_}, {"Binary", 0}, {"Number", 0},
              {"Float", 0}, {"Space", 0}, {"String", 0}, {"Symbol", 0}, {"Hexadecimal", 0}, {"Label", 0}});
    TSynPasSyn p;
    check(p, {{"Assembler", 0}, {"Comment", I_}, {"Web link", IU}, {"Image link", IU}, {"Active comment", IU},
              {"Preprocessor", I_}, {"Identifier", 0}, {"Reserved Word", B_}, {"Number", 0}, {"Float", 0},
              {"Hexadecimal", 0}, {"Binary", 0}, {"Space", 0}, {"String", 0}, {"Character", 0}, {"Symbol", 0},
              {"Label", 0}});
}

TEST(Highlighters, TitlesFiltersGenericAttributesAndInitialRanges)
{
    TSynCppSyn c;
    TSynVBSyn b;
    TSynPasSyn p;
    EXPECT_EQ(c.LanguageTitle(), "C/C++");
    EXPECT_EQ(b.LanguageTitle(), "Visual Basic");
    EXPECT_EQ(p.LanguageTitle(), "Object Pascal");
    EXPECT_EQ(c.DefaultFilter(), "C/C++ Files (*.c;*.cpp;*.h;*.hpp)|*.c;*.cpp;*.h;*.hpp");
    EXPECT_EQ(b.DefaultFilter(), "Visual Basic Files (*.bas)|*.bas");
    // False until SetDefaultFilter puts another filter in place of the built-in one.
    EXPECT_FALSE(p.FilterDiffersFromDefault());
    p.SetDefaultFilter("Pascal (*.kpas)|*.kpas");
    EXPECT_TRUE(p.FilterDiffersFromDefault());

    // Written as numbers because TokenStream puts range numbers into the golden files; renumbering
    // the ranges would change those files as well.
    EXPECT_EQ(c.CurrentRange(), 0);
    EXPECT_EQ(b.CurrentRange(), 10);
    EXPECT_EQ(p.CurrentRange(), 10);
    // Moves away from the starting range, so that ClearRange has something to undo.
    p.RestoreRange(P::rngAsm);
    p.ClearRange();
    EXPECT_EQ(p.CurrentRange(), P::rngNormal);

    // Generic indexes: 0 comment, 1 identifier, 2 reserved word, 3 string, 4 space, 5 symbol, 9 web link, 11 image
    // link, 12 active comment; Basic also 6 hexadecimal, 7 label, 10 assembler; Pascal also 7 label.
    const std::vector<const char*> common = {"Comment", "Identifier", "Reserved Word", "String", "Space", "Symbol",
                                             nullptr, nullptr, nullptr, "Web link", nullptr, "Image link",
                                             "Active comment", nullptr};
    // Runs over indexes 0 to 13. An index without an attribute must give null, and 13 checks this
    // beyond the last one in use.
    for (int i = 0; i < int(common.size()); ++i) {
        // Turns a null attribute into an empty name, so that it compares equal to a null entry of
        // the table instead of being dereferenced.
        auto name = [](TSynHighlighterAttributes* a) { return a ? a->Name() : QString(); };
        const QString expected = common[size_t(i)] ? QString::fromLatin1(common[size_t(i)]) : QString();
        EXPECT_EQ(name(c.GenericAttribute(i)), expected) << i;
        const QString vb = i == 6 ? "Hexadecimal" : i == 7 ? "Label" : i == 10 ? "Assembler" : expected;
        EXPECT_EQ(name(b.GenericAttribute(i)), vb) << i;
        EXPECT_EQ(name(p.GenericAttribute(i)), i == 7 ? QString("Label") : expected) << i;
    }

    const TSynIdentChars& chars = c.IdentifierCharacters();
    // Ten digits, both letter cases, the underscore, and the accented letters 192 to 214 (23), 216
    // to 246 (31) and 248 to 255 (8): 125 characters in all.
    EXPECT_EQ(int(chars.count()), 10 + 26 + 26 + 1 + 23 + 31 + 8);
    EXPECT_TRUE(chars['_'] && chars[192] && chars[214] && chars[216] && chars[246] && chars[248] && chars[255]);
    // Code 191 lies just below the accented letters; 215 and 247 are the multiplication and
    // division signs that interrupt them.
    EXPECT_FALSE(chars[191] || chars[215] || chars[247] || chars['$']);
}

TEST(Highlighters, EndOfLineIsAnEmptyNullToken)
{
    TSynCppSyn c;
    TSynVBSyn b;
    TSynPasSyn p;
    for (TSynCustomHighlighter* h : std::initializer_list<TSynCustomHighlighter*>{&c, &b, &p}) {
        // Puts the highlighter at the normal range of its own dialect, whose number is not the
        // same for all three.
        h->ClearRange();
        h->StartLine("x", 0);
        EXPECT_FALSE(h->AtLineEnd());
        h->NextToken();
        EXPECT_TRUE(h->AtLineEnd());
        EXPECT_TRUE(h->TokenText().empty());
        // At the end the token starts at the line's length, which is 1 for "x".
        EXPECT_EQ(h->TokenStart(), 1);
        // A caller that fetches attributes must check AtLineEnd first or be ready for null.
        EXPECT_EQ(h->TokenAttribute(), nullptr);
        h->NextToken(); // stays at the end
        EXPECT_TRUE(h->AtLineEnd());
    }
}

// The token stream of each sample text, line by line with the ranges, against a small golden file.
QString TokenStream(TSynCustomHighlighter& h)
{
    QString out;
    // Makes the stream independent of what was scanned before; the first range is then 0 for C and
    // 10 for the other two.
    h.ClearRange();
    const QStringList lines = h.SampleText().split(QStringLiteral("\r\n"));
    int range = h.CurrentRange();
    for (int i = 0; i < lines.size(); ++i) {
        // One byte for each character, which is how the scanners count; fromLatin1 below turns the
        // token text back the same way.
        const QByteArray bytes = lines[i].toLatin1();
        const TLineScan scan = ScanLine(h, range, bytes.toStdString());
        // A line is written as start range, then kind:text for each token, then end range,
        // separated by bars. With k as the number of tokKey, the C line "if" becomes "0|k:if|0".
        out += QString::number(range) + u'|';
        for (const TScanToken& t : scan.Tokens)
            out += QString::number(t.Kind) + u':' + QString::fromLatin1(t.Text.c_str()) + u'|';
        out += QString::number(scan.EndRange) + u'\n';
        // Carries the state into the next line; without it a comment over several lines would be
        // scanned as code from its second line on.
        range = scan.EndRange;
    }
    return out;
}

TEST(Highlighters, SampleTextsScanAsTheGoldenFilesSay)
{
    TSynCppSyn c;
    TSynVBSyn b;
    TSynPasSyn p;
    const std::vector<std::pair<TSynCustomHighlighter*, QString>> cases = {
        {&c, "sample_c.tokens"}, {&b, "sample_basic.tokens"}, {&p, "sample_pascal.tokens"}};
    for (const auto& [h, file] : cases) {
        const QString path = FixturePath("editor/" + file);
        const QString actual = TokenStream(*h);
        // With the variable set, the golden file is rewritten from the current scan, and the
        // comparison below then holds by itself. Look at the changes in the file before keeping
        // them. The inner block also matters: f is closed at its end, so ReadAll finds the
        // complete data.
        if (qEnvironmentVariableIsSet("LUMIDESK_UPDATE_GOLDEN")) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(actual.toLatin1());
        }
        EXPECT_EQ(actual, QString::fromLatin1(ReadAll(path))) << file.toStdString();
    }
    // Lines and characters (line breaks included) of each sample.
    EXPECT_EQ(c.SampleText().count("\r\n") + 1, 21);
    EXPECT_EQ(b.SampleText().count("\r\n") + 1, 16);
    EXPECT_EQ(p.SampleText().count("\r\n") + 1, 21);
    EXPECT_EQ(c.SampleText().size(), 397);
    EXPECT_EQ(b.SampleText().size(), 267);
    EXPECT_EQ(p.SampleText().size(), 373);
}

// Random bytes: the tokens cover each line exactly once and in order, the line ends with the end-of-line token,
// and no scan loops, from every start range.
TEST(Highlighters, RandomLinesAreCoveredExactlyOnce)
{
    TSynCppSyn c;
    TSynVBSyn b;
    TSynPasSyn p;
    // The standard fixes the sequence for a given seed, and the code takes plain remainders of it,
    // so each run produces the same lines and a failure can be repeated. The three highlighters
    // draw from one generator and so get different lines.
    std::mt19937 random(29);
    // Characters that matter to the scanners come more often than others.
    const std::string frequent = "/*(){}#$%'\"\\:;.0123456789eExXbBfFlLuU+-_ \tasmendproperty http://img://ac:\r\n";
    for (TSynCustomHighlighter* h : std::initializer_list<TSynCustomHighlighter*>{&c, &b, &p}) {
        for (int round = 0; round < 4000; ++round) {
            // Lengths from 0 to 39, so empty lines occur too. The random bytes below start at 1; a
            // NUL gets in only by the separate step for one round in ten.
            std::string line(size_t(random() % 40), ' ');
            for (char& ch : line)
                ch = random() % 2 ? frequent[random() % frequent.size()] : char(1 + random() % 255);
            // The test for an empty line also prevents a remainder by zero in the next statement.
            if (round % 10 == 0 && !line.empty())
                line[random() % line.size()] = '\0'; // a NUL inside the line ends the scan there
            // One round in three starts from a number between 0 and 255, the others from 0 to 13,
            // near the starting ranges 0 and 10. A range the dialect does not define must still
            // give a complete scan.
            const int range = round % 3 == 0 ? int(random() % 256) : int(random() % 14);
            const TLineScan scan = ScanLine(*h, range, line);
            // ASSERT stops at the first bad line, as one mistake in a scanner could otherwise be
            // reported thousands of times.
            ASSERT_TRUE(scan.Covered) << h->LanguageTitle().toStdString() << " range " << range << " line '" << line
                                      << "'";
        }
    }
}

// --- scheme files

TEST(Highlighters, SchemeFileSetsColoursAndStylesAndTellsTheEditorsOnce)
{
    TSynCppSyn h;
    QSignalSpy changed(&h, &TSynCustomHighlighter::Changed);
    // Kept from before the load, to be compared after the file's empty section for this attribute
    // has been read.
    const uint32_t identifierBackground = h.IdentifierAttri->Background();
    EXPECT_TRUE(h.LoadSchemeFile(FixturePath("editor/scheme_c.col")));
    // The file changes several attributes, yet the signal comes once, after a load as a whole, so
    // an editor need not repaint for each of them.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(h.CommentAttri->Foreground(), 0x008000u);
    // As an unsigned 32-bit number, -16777211 is 0xFF000005; the loader has to accept the signed
    // form for the value to equal clWindow.
    EXPECT_EQ(h.CommentAttri->Background(), clWindow); // written signed: -16777211
    EXPECT_EQ(h.CommentAttri->Style(), fsItalic | fsBold);
    EXPECT_EQ(h.KeyAttri->Foreground(), 0xFF0000u); // blue in the high byte
    EXPECT_EQ(h.KeyAttri->Style(), fsBold);         // no "Style" key: kept
    EXPECT_EQ(h.StringAttri->Style(), 0);           // a bad value is ignored
    EXPECT_EQ(h.IdentifierAttri->Background(), identifierBackground); // empty section: kept
    uint32_t rgb = 0;
    ASSERT_TRUE(SynColorToRgb(h.KeyAttri->Foreground(), rgb));
    // The stored colour has blue in its high byte and the RGB value in its low one, so 0xFF0000
    // becomes 0x0000FF.
    EXPECT_EQ(rgb, 0x0000FFu);
    ASSERT_TRUE(SynColorToRgb(clWindow, rgb));
    EXPECT_EQ(rgb, 0xFFFFFFu);
    // clNone stands for no colour, so there is no RGB value to give and the caller has to test the
    // result.
    EXPECT_FALSE(SynColorToRgb(clNone, rgb));

    // A missing file changes nothing and tells nobody.
    EXPECT_FALSE(h.LoadSchemeFile(FixturePath("editor/no_such.col")));
    EXPECT_EQ(changed.count(), 1);
    // Loading the same values again changes nothing either.
    EXPECT_TRUE(h.LoadSchemeFile(FixturePath("editor/scheme_c.col")));
    EXPECT_EQ(changed.count(), 1);
    // A setter called outside a load signals by itself; gathering the changes into one signal
    // belongs to LoadSchemeFile.
    h.SymbolAttri->SetStyle(fsUnderline);
    EXPECT_EQ(changed.count(), 2);
}

} // namespace

namespace {

// The colour schemes shipped beside the program name every attribute of their dialect.
TEST(Highlighters, ShippedSchemesCoverEveryAttribute)
{
    TSynCppSyn c;
    TSynVBSyn b;
    TSynPasSyn p;
    const std::vector<std::pair<TSynCustomHighlighter*, QString>> cases = {
        {&c, "Whidbey_c.col"}, {&b, "Whidbey_basic.col"}, {&p, "Whidbey_pascal.col"}};
    for (const auto& [h, file] : cases) {
        // Built from the source folder set at compile time, so the test reads the schemes in the
        // source tree whatever folder it is run from.
        const QString path = QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/") + file;
        // The file is read separately because LoadSchemeFile also succeeds when a section is empty
        // and keeps the old values, so its result says nothing about missing colours.
        TIniFile ini(path);
        // Without this stop, a file that cannot be read would be reported once for each attribute.
        ASSERT_TRUE(ini.Loaded()) << file.toStdString();
        for (int i = 0; i < h->AttrCount(); ++i) {
            // The attribute's name is also the section name in the scheme file, so renaming an
            // attribute means renaming its section in the shipped schemes.
            const QString name = h->Attribute(i)->Name();
            if (name != "Space") {
                EXPECT_TRUE(ini.ValueExists(name, "Foreground")) << file.toStdString() << " " << name.toStdString();
            }
        }
        EXPECT_TRUE(h->LoadSchemeFile(path));
        // Generic index 0 is the comment attribute in all three dialects, so one check serves them
        // all and shows that the loaded values reached the attributes.
        EXPECT_EQ(h->GenericAttribute(0)->Foreground(), 0x008000u); // comments green
    }
}

} // namespace
