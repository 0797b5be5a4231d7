#pragma once
// The editor control's lexer over a dialect highlighter: one style per attribute of the highlighter, whole lines
// styled from the range stored at the end of the line before (the line state). Only the lines the editor asks
// for are styled (those shown, and those before them not styled yet): a large file opens at the cost of one
// screen, and the rest is styled as the user scrolls or jumps to it. Documents are 8-bit (Windows-1252), so
// every byte value scans as the dialect says. Attribute and scheme changes restyle the editor. Fold levels come
// with the styling: from the braces in C, from begin, case, record, try and asm up to their end in Pascal, none
// in Basic.
#include <Qsci/qscilexercustom.h>

#include <QFont>

#include <string>
#include <vector>

class QsciScintilla;
class TSynCustomHighlighter;

class TSynQsciLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    // The highlighter is not owned; it must live as long as the lexer.
    explicit TSynQsciLexer(TSynCustomHighlighter* highlighter, QObject* parent = nullptr);
    ~TSynQsciLexer() override;

    TSynCustomHighlighter* Highlighter() const { return FHighlighter; }
    // Puts the editor in 8-bit mode and sets this lexer on it.
    void Attach(QsciScintilla* editor);
    // The font that the attribute styles (bold, italic, underline, strike-out) are applied to.
    void SetBaseFont(const QFont& font);
    const QFont& BaseFont() const { return FBaseFont; }

    const char* language() const override;
    QString description(int style) const override;
    QColor color(int style) const override;
    QColor paper(int style) const override;
    QFont font(int style) const override;
    bool eolFill(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    const char* wordCharacters() const override;
    void styleText(int start, int end) override;

    // The style of an attribute of the highlighter (its index), of the characters after a NUL byte and of the
    // line breaks.
    int StyleOf(const void* attribute) const;

private:
    enum TFolding { foldNone, foldBraces, foldBeginEnd };
    void HighlighterChanged();
    // Styles one line from the range set before; returns the range at its end and moves the fold depth.
    int StyleLine(const char* text, int length, int& depth);
    int FoldDelta() const;

    TSynCustomHighlighter* FHighlighter;
    QByteArray FLanguage;
    std::string FWordChars;
    QFont FBaseFont;
    std::vector<char> FLine; // the line being styled, NUL-terminated (reused)
    TFolding FFolding = foldNone;
    int FUnknownStyle = 0;
    int FLineBreakStyle = 0;
};
