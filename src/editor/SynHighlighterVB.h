/*
 * Breaks source text into tokens a line at a time: StartLine takes the line, then NextToken steps
 * through it. The scanning procedures share one signature, so a table indexed by byte can hold
 * them. That table and the keyword table are reached through static functions and serve every
 * instance, while the attribute pointers belong to each object.
 */
#pragma once
// The highlighter of the korvaBasic dialect: comments (apostrophe and "rem") with links, strings, directives,
// decimal, hexadecimal and binary numbers, labels and the assembler section.
#include "editor/SynCustomHighlighter.h"

class TSynVBSyn : public TSynCustomHighlighter {
    Q_OBJECT
public:
    enum TTokenKind : uint8_t {
        // Values count up from 0, so an insertion shifts those after it. tokAsm is 10, the same
        // number as rngNormal: kinds and range states must not be mixed.
        tokComment, tokIdentifier, tokKey, tokNull, tokNumber, tokHex, tokSpace, tokString, tokSymbol, tokLabel,
        tokAsm, tokFloat, tokBinary, tokDirective, tokUnknown, tokWebLink, tokImageLink, tokActiveComment
    };
    enum TRangeState : uint8_t { rngAsm = 3, rngNormal = 10 };

    explicit TSynVBSyn(QObject* owner = nullptr);

    QString SampleText() const override;
    QString LanguageTitle() const override { return QStringLiteral("Visual Basic"); }
    void NextToken() override;
    void StartLine(const char* line, int lineNumber) override;

    static QString BuiltInFilter();
    static int KeywordCount();

    // These pointers have no initializer here, so the constructor must set them before any is
    // read.
    TSynHighlighterAttributes* DirectiveAttri;
    TSynHighlighterAttributes* CommentAttri;
    TSynHighlighterAttributes* HttpAttri;
    TSynHighlighterAttributes* AsmAttri;
    TSynHighlighterAttributes* IdentifierAttri;
    TSynHighlighterAttributes* KeyAttri;
    TSynHighlighterAttributes* BinaryAttri;
    TSynHighlighterAttributes* NumberAttri;
    TSynHighlighterAttributes* FloatAttri;
    TSynHighlighterAttributes* SpaceAttri;
    TSynHighlighterAttributes* StringAttri;
    TSynHighlighterAttributes* SymbolAttri;
    TSynHighlighterAttributes* HexAttri;
    TSynHighlighterAttributes* LabelAttri;

private:
    using TProc = void (TSynVBSyn::*)();
    // The 256 entries cover every unsigned byte; a plain char can be negative and needs a cast to
    // uint8_t before indexing.
    static const std::array<TProc, 256>& ProcTable();
    static const TKeywordTable& Keywords();
    uint8_t KeywordKind();

    // These forwards give inherited procedures the member pointer type TProc.
    void NullVProc() { NullProc(); }
    void LFVProc() { LFProc(); }
    void CRVProc() { CRProc(); }
    void SpaceVProc() { SpaceProc(); }
    void UnknownVProc() { UnknownProc(); }
    void ApostropheProc();
    void StringProc();
    void HashProc();
    void NumberProc();
    void BinaryProc();
    void IdentProc();
    void LowerProc();
    void GreaterProc();
    void SymbolProc();
    void SemiColonProc();
    void CommentProc();

    TSynHighlighterAttributes* FImageLinkAttri;
    TSynHighlighterAttributes* FActiveCommentAttri;
};
