/*
 * Wraps the Scintilla control as a line buffer for code, with text held as single-byte
 * Windows-1252 and lines ended by a lone LF. Whole texts go in through SetLines, which starts a
 * fresh undo history and marks nothing; single-line edits go through ReplaceRange, which can be
 * undone and passes through TextModified like typing. That handler marks the changed lines and
 * emits TextEdited. An empty document counts as zero lines throughout, although the control itself
 * reports one.
 */
#include "editor/ui/CodeEditor.h"

#include "editor/SynCustomHighlighter.h"
#include "editor/ui/SynQsciLexer.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"

#include <QFont>
#include <QKeyEvent>

namespace {
// One byte per character, which is why the byte positions of the control can serve as columns
// elsewhere in this class.
QByteArray Bytes(const QString& text)
{
    QByteArray bytes;
    EncodeWin1252(text, bytes);
    return bytes;
}
} // namespace

// Whether a key leaves the editor: 1 to the next control, -1 to the previous one, 0 when it stays a key of the
// editor.
static int LeavingDirection(const QKeyEvent& key, bool popupShown)
{
    // The keypad flag is dropped so that it cannot make a plain Escape look like a modified one.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Escape)
        return modifiers == Qt::NoModifier && !popupShown ? 1 : 0;
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    // Qt reports Shift+Tab as Key_Backtab on common platforms, so this is the backward direction
    // without a look at Shift; the Shift test below serves those that send Key_Tab.
    if (key.key() == Qt::Key_Backtab)
        return -1;
    if (key.key() == Qt::Key_Tab)
        return modifiers & Qt::ShiftModifier ? -1 : 1;
    return 0;
}

TCodeEditor::TCodeEditor(QWidget* parent) : QsciScintilla(parent)
{
    setUtf8(false);
    // Lines and SetLines split and join at a single LF, so the line ends the user types must be
    // the same.
    setEolMode(EolUnix);
    // At 96 dpi the 13 pixels below come to 9.75 points.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // 13 pixels, given in points: the control sizes its styles from the point size.
    font.setPointSizeF(13.0 * 72.0 / qMax(1, logicalDpiY()));
    setFont(font);
    setMarginsFont(font);
    setMarginType(0, NumberMargin);
    setMarginWidth(0, QStringLiteral("000000"));
    setMarginLineNumbers(0, true);
    setMarginType(1, SymbolMargin);
    setMarginWidth(1, 6);
    // This margin shows marker 1 alone; without the mask other markers could be drawn in it.
    setMarginMarkerMask(1, 1 << ModifiedMarker);
    markerDefine(LeftRectangle, ModifiedMarker);
    setMarkerBackgroundColor(QColor(0xF0, 0xC0, 0x30), ModifiedMarker);
    setMarkerForegroundColor(QColor(0xF0, 0xC0, 0x30), ModifiedMarker);
    // The line flag is kept as a marker because the control moves markers along with their lines
    // when text is inserted or deleted above. It draws nothing.
    markerDefine(Invisible, FlagMarker);
    setMarginWidth(2, 0);
    setEdgeMode(EdgeLine);
    setEdgeColumn(80);
    setEdgeColor(QColor(0xC0, 0xC0, 0xC0));
    setIndentationsUseTabs(false);
    setTabWidth(2);
    setCaretLineVisible(true);
    setCaretLineBackgroundColor(QColor(0xE8, 0xF2, 0xFF));
    setBraceMatching(NoBraceMatch);
    connect(this, &QsciScintilla::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int, int linesAdded, int, int, int, int, int) {
                TextModified(position, type, linesAdded);
            });
}

// A leaving key arrives twice: first as ShortcutOverride, where accepting it makes Qt deliver it
// as a key press instead of firing a shortcut, then as KeyPress. The focus moves on the second
// alone, otherwise it would skip a control.
bool TCodeEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const int direction = LeavingDirection(*key, isListActive() || isCallTipActive())) {
            // Taken before the window's shortcuts (Ctrl+Tab is also Next Screen) and the editor's own keys.
            if (event->type() == QEvent::KeyPress)
                QWidget::focusNextPrevChild(direction > 0);
            event->accept();
            return true;
        }
    }
    return QsciScintilla::event(event);
}

void TCodeEditor::SetHighlighter(TSynCustomHighlighter* highlighter)
{
    if (!highlighter || highlighter == FHighlighter)
        return;
    // A reference into the map, so the lexer made below is stored by the assignment. Switching
    // back to an earlier highlighter finds its lexer again.
    TSynQsciLexer*& lexer = FLexers[highlighter];
    if (!lexer) {
        lexer = new TSynQsciLexer(highlighter, this);
        lexer->SetBaseFont(font());
    }
    FHighlighter = highlighter;
    lexer->Attach(this);
    // Set again after the lexer is attached, so that the line numbers end up in the editor's own
    // font.
    setMarginsFont(font());
}

void TCodeEditor::SetFoldingShown(bool on)
{
    setFolding(on ? BoxedTreeFoldStyle : NoFoldStyle, 2);
}

void TCodeEditor::TextModified(int position, int type, int linesAdded)
{
    // The type test also stops the notifications that markerAdd below raises itself, which carry
    // neither of these bits.
    if (FLoading || !(type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT)))
        return;
    const int line = int(SendScintilla(SCI_LINEFROMPOSITION, position));
    for (int l = line; l <= line + qMax(0, linesAdded); ++l)
        if (!(markersAtLine(l) & (1 << ModifiedMarker)))
            markerAdd(l, ModifiedMarker);
    emit TextEdited();
}

QStringList TCodeEditor::Lines() const
{
    // The whole text at once: the control hands out its buffer without a copy.
    const long length = SendScintilla(SCI_GETLENGTH);
    // Splitting an empty text would give one empty line and disagree with LineCount.
    if (length == 0)
        return {};
    const char* text = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
    // The array borrows the control's memory, which holds good until the text next changes, so it
    // is decoded at once and not kept.
    return DecodeWin1252(QByteArray::fromRawData(text, int(length))).split(u'\n');
}

void TCodeEditor::SetLines(const QStringList& lines)
{
    // Makes TextModified ignore the replacement: no modified marks and no TextEdited signal for a
    // load.
    FLoading = true;
    const QByteArray bytes = Bytes(lines.join(u'\n'));
    const long readOnly = SendScintilla(SCI_GETREADONLY);
    SendScintilla(SCI_SETREADONLY, 0L); // the program fills read-only editors too
    // A new text starts a new history (and keeping the old text for undo would cost as much as the text).
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_SETTEXT, bytes.constData());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    SendScintilla(SCI_SETREADONLY, readOnly);
    // Neither marks nor line flags survive a load; they belonged to lines of the former text.
    markerDeleteAll(ModifiedMarker);
    markerDeleteAll(FlagMarker);
    FLoading = false;
}

int TCodeEditor::LineCount() const
{
    if (SendScintilla(SCI_GETLENGTH) == 0)
        return 0;
    return int(SendScintilla(SCI_GETLINECOUNT));
}

long TCodeEditor::LineStartPosition(int line) const
{
    return SendScintilla(SCI_POSITIONFROMLINE, line);
}

long TCodeEditor::LineEndPosition(int line) const
{
    return SendScintilla(SCI_GETLINEENDPOSITION, line);
}

QString TCodeEditor::Line(int index) const
{
    if (index < 0 || index >= LineCount())
        return QString();
    const long from = LineStartPosition(index);
    const long to = LineEndPosition(index);
    QByteArray bytes(int(to - from), '\0');
    if (to > from) {
        // SCI_GETTEXTRANGE wants a non-const buffer it writes a NUL after.
        QByteArray buffer(int(to - from) + 1, '\0');
        struct {
            long cpMin, cpMax;
            char* text;
        } range{from, to, buffer.data()};
        SendScintilla(SCI_GETTEXTRANGE, 0, &range);
        bytes = buffer.left(int(to - from));
    }
    return DecodeWin1252(bytes);
}

// Replaces through the control's target, which leaves the selection alone, and stays in the undo
// history. from equal to to inserts, an empty text deletes. The read-only state is lifted for the
// edit and put back, as in SetLines.
void TCodeEditor::ReplaceRange(long from, long to, const QString& text)
{
    const QByteArray bytes = Bytes(text);
    const long readOnly = SendScintilla(SCI_GETREADONLY);
    SendScintilla(SCI_SETREADONLY, 0L);
    SendScintilla(SCI_SETTARGETSTART, from);
    SendScintilla(SCI_SETTARGETEND, to);
    SendScintilla(SCI_REPLACETARGET, bytes.size(), bytes.constData());
    SendScintilla(SCI_SETREADONLY, readOnly);
}

void TCodeEditor::InsertLine(int index, const QString& text)
{
    const int count = LineCount();
    if (count == 0) {
        // Inserting nothing would leave the document at zero lines, so an empty line goes in as a
        // line end.
        ReplaceRange(0, 0, text.isEmpty() ? QStringLiteral("\n") : text);
        return;
    }
    if (index < count) {
        // A negative index inserts before the first line. The new line brings its own line end and
        // pushes the old one down.
        const long at = LineStartPosition(qMax(0, index));
        ReplaceRange(at, at, text + u'\n');
        return;
    }
    const long end = SendScintilla(SCI_GETLENGTH);
    // At or past the end the line end comes first: "a", "b" with "c" added becomes "a\nb\nc",
    // without a trailing LF.
    ReplaceRange(end, end, u'\n' + text);
}

void TCodeEditor::ReplaceLine(int index, const QString& text)
{
    if (index < 0 || index >= LineCount())
        return;
    // The end position lies before the line end, so the line below stays separate.
    ReplaceRange(LineStartPosition(index), LineEndPosition(index), text);
}

void TCodeEditor::DeleteLine(int index)
{
    const int count = LineCount();
    if (index < 0 || index >= count)
        return;
    // A line goes together with one line end, its own if another line follows. The last line has
    // none, so the one before it is taken: in "a\nb\nc" deleting index 2 removes bytes 3 to 5,
    // "\nc". A sole line empties the text.
    if (index + 1 < count)
        ReplaceRange(LineStartPosition(index), LineStartPosition(index + 1), QString());
    else if (index > 0)
        ReplaceRange(LineEndPosition(index - 1), LineEndPosition(index), QString());
    else
        ReplaceRange(0, SendScintilla(SCI_GETLENGTH), QString());
}

void TCodeEditor::SetModified(bool modified)
{
    setModified(modified);
    // The marks show changes since the text was last unmodified, so they go with the flag; the
    // line flags stay.
    if (!modified)
        markerDeleteAll(ModifiedMarker);
}

int TCodeEditor::CaretLine() const
{
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return line;
}

int TCodeEditor::CaretColumn() const
{
    int line = 0, index = 0;
    getCursorPosition(&line, &index);
    return index;
}

// Pulls a position outside the text to the nearest one inside, as a remembered caret may point
// beyond a file that has become shorter. Column 50 in a line of 10 characters becomes 10; an empty
// document gives 0, 0.
void TCodeEditor::SetCaret(int line, int column)
{
    line = qBound(0, line, qMax(0, LineCount() - 1));
    const long length = LineEndPosition(line) - LineStartPosition(line);
    setCursorPosition(line, int(qBound(0L, long(column), length)));
}

int TCodeEditor::VisibleLineCount() const
{
    return int(SendScintilla(SCI_LINESONSCREEN));
}

bool TCodeEditor::LineFlag(int index) const
{
    return index >= 0 && (markersAtLine(index) & (1u << FlagMarker));
}

void TCodeEditor::SetLineFlag(int index, bool on)
{
    // Leaving when the flag already has the wanted state keeps a line from collecting the marker
    // twice.
    if (index < 0 || index >= LineCount() || LineFlag(index) == on)
        return;
    if (on)
        markerAdd(index, FlagMarker);
    else
        markerDelete(index, FlagMarker);
}

// Loads the three colour schemes of the program folder into the highlighters (a missing file leaves one as it
// was).
void LoadCodeSchemes(TSynCustomHighlighter* c, TSynCustomHighlighter* pascal, TSynCustomHighlighter* basic)
{
    c->LoadSchemeFile(TProgramFolder::File(QStringLiteral("Whidbey_c.col")));
    pascal->LoadSchemeFile(TProgramFolder::File(QStringLiteral("Whidbey_pascal.col")));
    basic->LoadSchemeFile(TProgramFolder::File(QStringLiteral("Whidbey_basic.col")));
}

// The null for other numbers can be handed to SetHighlighter, which then keeps the highlighter in
// use.
TSynCustomHighlighter* LanguageHighlighter(int language, TSynCustomHighlighter* c, TSynCustomHighlighter* pascal,
                                           TSynCustomHighlighter* basic)
{
    return language == 1 ? c : language == 2 ? pascal : language == 3 ? basic : nullptr;
}
