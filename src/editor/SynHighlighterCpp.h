/*
 * Declares a highlighter for C and C++ text that works through a line token by token: StartLine
 * takes the line and its number, and NextToken moves on from there. Token kinds and range states
 * are enums one byte wide, and the display attributes are public members that callers reach
 * directly. The scanning methods without parameters share the signature TProc, which lets a table
 * of 256 member pointers hold them.
 */
#pragma once
// The highlighter of the korvaC dialect: comments with links, preprocessor lines, strings and character
// constants with backslash continuation, C numbers (octal, hexadecimal, binary, float, suffixes) and assembler
// statements and blocks.
#include "editor/SynCustomHighlighter.h"

class TSynCppSyn : public TSynCustomHighlighter {
    Q_OBJECT
public:
    // The kinds are numbered by position, from 0 for tokAsm to 18 for tokActiveComment, so a kind
    // inserted in the middle renumbers those after it.
    enum TTokenKind : uint8_t {
        tokAsm, tokComment, tokDirective, tokIdentifier, tokKey, tokNull, tokNumber, tokSpace, tokString, tokSymbol,
        tokUnknown, tokChar, tokFloat, tokHex, tokOctal, tokBinary, tokWebLink, tokImageLink, tokActiveComment
    };
    // The values are written out and leave gaps at 6, 8 and 9, so the order of the lines does not
    // matter here.
    enum TRangeState : uint8_t {
        rngNormal = 0, rngComment = 1, rngAsmComment = 2, rngAsmBlockComment = 3, rngAsm = 4, rngAsmBlock = 5,
        rngDirectiveComment = 7, rngString = 10, rngDirective = 11, rngLineComment = 12, rngLineCommentNext = 13
    };

    explicit TSynCppSyn(QObject* owner = nullptr);

    QString SampleText() const override;
    QString LanguageTitle() const override { return QStringLiteral("C/C++"); }
    void NextToken() override;
    void StartLine(const char* line, int lineNumber) override;

    static QString BuiltInFilter();
    // Words of the keyword table (for checks).
    static int KeywordCount();

    TSynHighlighterAttributes* AsmAttri;
    TSynHighlighterAttributes* CommentAttri;
    TSynHighlighterAttributes* IdentifierAttri;
    TSynHighlighterAttributes* InvalidAttri;
    TSynHighlighterAttributes* KeyAttri;
    TSynHighlighterAttributes* NumberAttri;
    TSynHighlighterAttributes* CharAttri;
    TSynHighlighterAttributes* FloatAttri;
    TSynHighlighterAttributes* HexAttri;
    TSynHighlighterAttributes* OctalAttri;
    TSynHighlighterAttributes* SpaceAttri;
    TSynHighlighterAttributes* StringAttri;
    TSynHighlighterAttributes* SymbolAttri;
    TSynHighlighterAttributes* BinaryAttri;
    TSynHighlighterAttributes* DirecAttri;
    TSynHighlighterAttributes* HttpAttri;
    TSynHighlighterAttributes* ImgAttri;
    TSynHighlighterAttributes* ACAttri;

private:
    using TProc = void (TSynCppSyn::*)();
    // With 256 entries, an index taken from an unsigned byte cannot fall outside the table.
    static const std::array<TProc, 256>& ProcTable();
    static const TKeywordTable& Keywords();
    uint8_t KeywordKind();

    void CharTable();
    void LFCProc();
    void CRCProc();
    void NullCProc() { NullProc(); }
    void SpaceCProc() { SpaceProc(); }
    void UnknownCProc() { UnknownProc(); }
    void AtProc();
    void StringProc();
    void AsciiCharProc();
    void DirectiveProc();
    void SlashProc();
    void NumberProc();
    void PointProc();
    void IdentProc();
    void BraceOpenProc();
    void BraceCloseProc();
    void SemiColonProc();
    void SymbolProc();

    void DirectiveScan();
    void LineCommentScan();
    void StringScan();
    void BlockCommentContinuation();
    void StringContinuation();
    void DirectiveContinuation();
    void LineCommentAfterLink();
    void ContinuedLineComment();
};
