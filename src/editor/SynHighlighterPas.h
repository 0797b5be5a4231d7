#pragma once
// The highlighter of the korvaPascal dialect: brace, "(*" and "//" comments (brace and line comments with
// links), directives, character codes, decimal, hexadecimal and binary numbers, labels, the assembler section and
// the property and exports clauses with their context keywords.
#include "editor/SynCustomHighlighter.h"

class TSynPasSyn : public TSynCustomHighlighter {
    Q_OBJECT
public:
    enum TTokenKind : uint8_t {
        tokAsm, tokComment, tokIdentifier, tokKey, tokNull, tokNumber, tokSpace, tokString, tokSymbol, tokUnknown,
        tokFloat, tokHex, tokBinary, tokDirective, tokChar, tokLabel, tokWebLink, tokImageLink, tokActiveComment
    };
    enum TRangeState : uint8_t {
        rngParenComment = 1, rngParenCommentAsm = 2, rngAsm = 3, rngBraceComment = 4, rngBraceCommentAsm = 5,
        rngProperty = 6, rngExports = 7, rngBraceDirective = 8, rngBraceDirectiveAsm = 9, rngNormal = 10,
        rngLineComment = 12
    };

    explicit TSynPasSyn(QObject* owner = nullptr);

    QString SampleText() const override;
    // Whether DefaultFilter differs from the built-in one (and so is worth storing).
    bool FilterDiffersFromDefault() const { return DefaultFilter() != BuiltInFilter(); }
    QString LanguageTitle() const override { return QStringLiteral("Object Pascal"); }
    void NextToken() override;
    void StartLine(const char* line, int lineNumber) override;

    static QString BuiltInFilter();
    static int KeywordCount();

    TSynHighlighterAttributes* AsmAttri;
    TSynHighlighterAttributes* CommentAttri;
    TSynHighlighterAttributes* HttpAttri;
    TSynHighlighterAttributes* ImgAttri;
    TSynHighlighterAttributes* ACAttri;
    TSynHighlighterAttributes* DirectiveAttri;
    TSynHighlighterAttributes* IdentifierAttri;
    TSynHighlighterAttributes* KeyAttri;
    TSynHighlighterAttributes* NumberAttri;
    TSynHighlighterAttributes* FloatAttri;
    TSynHighlighterAttributes* HexAttri;
    TSynHighlighterAttributes* BinaryAttri;
    TSynHighlighterAttributes* SpaceAttri;
    TSynHighlighterAttributes* StringAttri;
    TSynHighlighterAttributes* CharAttri;
    TSynHighlighterAttributes* SymbolAttri;
    TSynHighlighterAttributes* LabelAttri;

private:
    using TProc = void (TSynPasSyn::*)();
    static const std::array<TProc, 256>& ProcTable();
    static const TKeywordTable& Keywords();
    uint8_t KeywordKind();

    void NullPProc() { NullProc(); }
    void LFPProc() { LFProc(); }
    void CRPProc() { CRProc(); }
    void SpacePProc() { SpaceProc(); }
    void UnknownPProc() { UnknownProc(); }
    void BraceProc();
    void RoundOpenProc();
    void SlashProc();
    void StringProc();
    void CharProc();
    void HexProc();
    void BinaryProc();
    void NumberProc();
    void IdentProc();
    void PointProc();
    void ColonOrGreaterProc();
    void LowerProc();
    void AtSymbolProc();
    void SemiColonProc();
    void SymbolProc();

    void BraceContinuation();
    void ParenContinuation();
    void LineCommentContinuation();

    uint8_t FSavedRange; // the range before a "//" comment, restored at its end
};
