/*
 * Feeds the tokens of a dialect highlighter to Scintilla as styles and fold levels, and its
 * attributes as colours and fonts. The control calls styleText with a byte range; that is widened
 * to whole lines, and each line goes through StyleLine. The highlighter is one shared scanner
 * whose state changes as it goes, so the order is fixed: RestoreRange, StartLine, tokens up to the
 * line end, then CurrentRange. The range and fold depth reached are packed into the line's state,
 * where a later call picks them up.
 */
#include "editor/ui/SynQsciLexer.h"

#include "editor/SynHighlighterCpp.h"
#include "editor/SynHighlighterPas.h"

#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// A line state holds the range at the end of the line plus one (so that 0 marks a line never styled) and the
// fold depth at the end of the line.
constexpr int RangeSpan = 512;
// The largest state is 4095 * 512 + 511 + 1 = 2097152, which fits an int with room to spare.
constexpr int MaxFoldDepth = 0xFFF;

// Range 3 at depth 2 packs to 2 * 512 + 3 + 1 = 1028; styleText takes off the one and gets 1027 %
// 512 = 3 and 1027 / 512 = 2. The range must stay below 512, or it would come back as a smaller
// range one level deeper.
int LineStateOf(int range, int depth)
{
    return depth * RangeSpan + range + 1;
}

// Only the text is lowered, so the word has to be given in lower case.
bool SameWord(std::string_view text, const char* word)
{
    if (text.size() != std::strlen(word))
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Only ASCII letters are folded; bytes above 127 compare as they are, whatever the locale.
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
        if (c != word[i])
            return false;
    }
    return true;
}

} // namespace

TSynQsciLexer::TSynQsciLexer(TSynCustomHighlighter* highlighter, QObject* parent)
    : QsciLexerCustom(parent),
      FHighlighter(highlighter),
      FLanguage(highlighter->LanguageTitle().toLatin1()),
      FBaseFont(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
    const TSynIdentChars& chars = highlighter->IdentifierCharacters();
    // Byte 0 is left out because wordCharacters hands the set out as a NUL-terminated string.
    for (int c = 1; c < 256; ++c)
        if (chars[size_t(c)])
            FWordChars.push_back(char(c));
    FUnknownStyle = StyleOf(highlighter->UnknownAttribute());
    // A negative index means that the highlighter has no such attribute in its list; both fallback
    // styles then settle on 0, since setStyling needs a real style number.
    const int space = StyleOf(highlighter->GenericAttribute(4));
    FLineBreakStyle = space < 0 ? 0 : space;
    if (FUnknownStyle < 0)
        FUnknownStyle = 0;
    // The kind of folding follows the highlighter's type. Other types keep foldNone, and styleText
    // then sets no fold levels at all.
    if (dynamic_cast<TSynCppSyn*>(highlighter))
        FFolding = foldBraces;
    else if (dynamic_cast<TSynPasSyn*>(highlighter))
        FFolding = foldBeginEnd;
    connect(highlighter, &TSynCustomHighlighter::Changed, this, &TSynQsciLexer::HighlighterChanged);
}

TSynQsciLexer::~TSynQsciLexer() = default;

void TSynQsciLexer::Attach(QsciScintilla* editor)
{
    editor->setUtf8(false);
    editor->setLexer(this);
}

void TSynQsciLexer::SetBaseFont(const QFont& font)
{
    FBaseFont = font;
    HighlighterChanged();
}

int TSynQsciLexer::StyleOf(const void* attribute) const
{
    return FHighlighter->AttributeIndex(static_cast<const TSynHighlighterAttributes*>(attribute));
}

const char* TSynQsciLexer::language() const
{
    return FLanguage.constData();
}

QString TSynQsciLexer::description(int style) const
{
    const TSynHighlighterAttributes* attribute = FHighlighter->Attribute(style);
    // QScintilla takes an empty description as a style number that is not in use.
    return attribute ? attribute->Name() : QString();
}

QColor TSynQsciLexer::color(int style) const
{
    const TSynHighlighterAttributes* attribute = FHighlighter->Attribute(style);
    uint32_t rgb = 0;
    // A colour that does not convert falls back to the default, as does a style without an
    // attribute. QColor ignores the alpha byte of a QRgb, so the result is opaque.
    if (attribute && SynColorToRgb(attribute->Foreground(), rgb))
        return QColor(QRgb(rgb));
    return defaultColor(style);
}

QColor TSynQsciLexer::paper(int style) const
{
    const TSynHighlighterAttributes* attribute = FHighlighter->Attribute(style);
    uint32_t rgb = 0;
    if (attribute && SynColorToRgb(attribute->Background(), rgb))
        return QColor(QRgb(rgb));
    return defaultPaper(style);
}

QFont TSynQsciLexer::font(int style) const
{
    QFont f = FBaseFont;
    if (const TSynHighlighterAttributes* attribute = FHighlighter->Attribute(style)) {
        const int s = attribute->Style();
        // All four flags are set either way, so a bold base font still turns regular for an
        // attribute without fsBold.
        f.setBold(s & fsBold);
        f.setItalic(s & fsItalic);
        f.setUnderline(s & fsUnderline);
        f.setStrikeOut(s & fsStrikeOut);
    }
    return f;
}

bool TSynQsciLexer::eolFill(int) const
{
    return false;
}

QColor TSynQsciLexer::defaultColor(int) const
{
    return QColor(Qt::black);
}

QColor TSynQsciLexer::defaultPaper(int) const
{
    return QColor(Qt::white);
}

QFont TSynQsciLexer::defaultFont(int) const
{
    return FBaseFont;
}

const char* TSynQsciLexer::wordCharacters() const
{
    return FWordChars.c_str();
}

void TSynQsciLexer::HighlighterChanged()
{
    for (int style = 0; style < FHighlighter->AttrCount(); ++style) {
        emit colorChanged(color(style), style);
        emit paperChanged(paper(style), style);
        emit fontChanged(font(style), style);
    }
}

// How the current token moves the fold depth.
int TSynQsciLexer::FoldDelta() const
{
    // The attribute is tested along with the text, so the same characters under another attribute
    // do not fold.
    const TSynHighlighterAttributes* attribute = FHighlighter->TokenAttribute();
    const std::string_view text = FHighlighter->TokenText();
    if (FFolding == foldBraces && attribute == FHighlighter->GenericAttribute(5) && text.size() == 1)
        return text[0] == '{' ? 1 : text[0] == '}' ? -1 : 0;
    if (FFolding == foldBeginEnd && attribute == FHighlighter->GenericAttribute(2)) {
        if (SameWord(text, "end"))
            return -1;
        for (const char* word : {"begin", "case", "record", "try", "asm"})
            if (SameWord(text, word))
                return 1;
    }
    return 0;
}

// Styles one line (without its line break) from the range set before; returns the range at its end.
int TSynQsciLexer::StyleLine(const char* text, int length, int& depth)
{
    // The document's buffer runs on past the line, so the scan gets a copy with its own NUL; the
    // extra byte also gives an empty line a valid buffer.
    FLine.resize(size_t(length) + 1);
    if (length > 0)
        std::memcpy(FLine.data(), text, size_t(length));
    FLine[size_t(length)] = 0;
    FHighlighter->StartLine(FLine.data(), 0);
    int position = 0;
    // A token moves the scan on or changes the range; the bound only guards against a scanner fault.
    for (int guard = 4 * length + 16; !FHighlighter->AtLineEnd() && guard > 0; --guard) {
        const int start = FHighlighter->TokenStart();
        const int size = int(FHighlighter->TokenText().size());
        // setStyling only moves forward by a length, so a token that leaves a gap or runs past the
        // line would shift the styles after it. The scan stops there and the rest gets the unknown
        // style below.
        if (start != position || start + size > length)
            break;
        const int style = StyleOf(FHighlighter->TokenAttribute());
        if (size > 0)
            setStyling(size, style < 0 ? FUnknownStyle : style);
        // A surplus closing token leaves the depth at 0; a negative depth could not be packed into
        // the line state.
        if (FFolding != foldNone)
            depth = std::clamp(depth + FoldDelta(), 0, MaxFoldDepth);
        position += size;
        FHighlighter->NextToken();
    }
    // A NUL byte inside the line ends its scan: the rest shows as unknown characters.
    if (position < length)
        setStyling(length - position, FUnknownStyle);
    return FHighlighter->CurrentRange();
}

void TSynQsciLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || end <= start)
        return;
    const int lineCount = int(ed->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    const int docLength = int(ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    int line = int(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    // The end is exclusive. When it is the first byte of the next line, end - 1 keeps that line
    // out.
    const int lastLine = int(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1));
    // The pointer holds only while the text is unchanged; the calls below set styles, levels and
    // states but no text.
    const char* doc = static_cast<const char*>(ed->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    if (!doc)
        return;

    int range = FHighlighter->InitialRange();
    int depth = 0;
    if (line > 0) {
        const int state = int(ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line - 1));
        // A state of 0 leaves the initial range and depth 0 in place, as on the first line.
        if (state > 0) {
            range = (state - 1) % RangeSpan;
            depth = (state - 1) / RangeSpan;
        }
    }
    const int lineStart = int(ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
    // Styling begins at the line's first byte even when the start lies inside the line, because a
    // range is known only at line ends.
    startStyling(lineStart);
    for (; line < lineCount; ++line) {
        const int from = int(ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
        const int to = int(ed->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
        const int next =
            line + 1 < lineCount ? int(ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1)) : docLength;
        FHighlighter->RestoreRange(range);
        // A line's level is the depth at its start. For "if (x) {" at depth 0 the line is a header
        // at the base level, the body is at base + 1, and so is the closing "}", which therefore
        // folds away with the body.
        const int startDepth = depth;
        range = StyleLine(doc + from, to - from, depth);
        if (next > to)
            setStyling(next - to, FLineBreakStyle);
        if (FFolding != foldNone) {
            // Fold levels hold 12 bits above their base.
            int level = QsciScintillaBase::SC_FOLDLEVELBASE + std::min(startDepth, 0xBFF);
            // Only a line that ends deeper than it starts is a header: "} else {" goes from 1 to 0
            // and back to 1, so it is none.
            if (depth > startDepth)
                level |= QsciScintillaBase::SC_FOLDLEVELHEADERFLAG;
            ed->SendScintilla(QsciScintillaBase::SCI_SETFOLDLEVEL, line, level);
        }
        const int newState = LineStateOf(range, depth);
        if (int(ed->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line)) != newState)
            ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, newState);
        // The lines below stay for later: the editor asks for them when they come into view (or a fold needs
        // them), starting from the state stored here.
        if (line >= lastLine)
            break;
    }
}
