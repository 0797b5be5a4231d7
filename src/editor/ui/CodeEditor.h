#pragma once
// The source editors of the code windows and the merge editor: the editor control set up as they all show code
// (Courier New 13 px, line numbers and modified-line marks in the gutter, right edge at column 80, tabs typed as
// spaces, the caret line painted), and the ICodeBuffer over it. The text is 8-bit Windows-1252: lines go in and
// out through the program's codec, never through the control's own conversion.
#include "editor/CodeBuffer.h"

#include <Qsci/qsciscintilla.h>

#include <map>

class TSynCustomHighlighter;
class TSynQsciLexer;

class TCodeEditor : public QsciScintilla, public ICodeBuffer {
    Q_OBJECT
public:
    explicit TCodeEditor(QWidget* parent = nullptr);
    void BeginUndoAction() override { beginUndoAction(); }
    void EndUndoAction() override { endUndoAction(); }

    // Markers: the modified-line mark in the gutter, and the invisible line flag.
    static constexpr int ModifiedMarker = 1;
    static constexpr int FlagMarker = 20;

    // Styles the text with the highlighter (not owned; it must outlive the editor). Each editor keeps its own
    // lexer per highlighter.
    void SetHighlighter(TSynCustomHighlighter* highlighter);
    TSynCustomHighlighter* Highlighter() const { return FHighlighter; }

    // Turns the fold margin on or off (the user-code editor folds).
    void SetFoldingShown(bool on);

    QStringList Lines() const override;
    void SetLines(const QStringList& lines) override;
    int LineCount() const override;
    QString Line(int index) const override;
    void InsertLine(int index, const QString& text) override;
    void ReplaceLine(int index, const QString& text) override;
    void DeleteLine(int index) override;
    bool Modified() const override { return isModified(); }
    void SetModified(bool modified) override;
    int CaretLine() const override;
    int CaretColumn() const override;
    void SetCaret(int line, int column) override;
    int TopLine() const override { return firstVisibleLine(); }
    void SetTopLine(int line) override { setFirstVisibleLine(qMax(0, line)); }
    int VisibleLineCount() const override;
    bool LineFlag(int index) const override;
    void SetLineFlag(int index, bool on) override;

    // The text of a position range as bytes decoded, and a range replaced (positions are byte offsets).
    void ReplaceRange(long from, long to, const QString& text);
    long LineEndPosition(int line) const;
    long LineStartPosition(int line) const;

signals:
    // The text was changed other than by loading it: typed, pasted, cut, undone or redone, or a line put in through
    // the buffer.
    void TextEdited();

protected:
    // Tab is text here, so Ctrl+Tab (Ctrl+Shift+Tab back) and Escape take the focus on to the window's next
    // control; Escape first closes a shown completion list or call tip.
    bool event(QEvent* event) override;

private:
    void TextModified(int position, int type, int linesAdded);
    bool FLoading = false;
    TSynCustomHighlighter* FHighlighter = nullptr;
    std::map<TSynCustomHighlighter*, TSynQsciLexer*> FLexers;
};

// Loads the colour schemes "Whidbey_c.col", "Whidbey_pascal.col" and "Whidbey_basic.col" of the program folder
// into the three highlighters (a missing file leaves its highlighter as it was).
void LoadCodeSchemes(TSynCustomHighlighter* c, TSynCustomHighlighter* pascal, TSynCustomHighlighter* basic);
// The highlighter of a language (1 C, 2 Pascal, 3 Basic); null for any other.
TSynCustomHighlighter* LanguageHighlighter(int language, TSynCustomHighlighter* c, TSynCustomHighlighter* pascal,
                                           TSynCustomHighlighter* basic);
