/*
 * Provides what language highlighters share: a table of text attributes, the loading of their
 * colours, and the scanning steps for common tokens. Attributes are registered for token kinds and
 * report changes to their highlighter, which emits Changed at once or, between BeginUpdate and
 * EndUpdate, once at the end. For scanning, StartLine sets the text and resets the position; the
 * token procedures then set FTokenID and move FRun past the token. They rely on a NUL at the end
 * of the text.
 */
#include "editor/SynCustomHighlighter.h"

#include "platform/IniFile.h"
#include "platform/SystemColors.h"

#include <QFileInfo>

// Turns a colour with blue in the high byte into one with red there: 0x00FF8000 becomes 0x0080FF.
// A top byte of 0xFF marks a system colour whose index, 0 to 30, is in the low byte. On false, rgb
// is left as it was.
bool SynColorToRgb(uint32_t colour, uint32_t& rgb)
{
    uint32_t bgr = 0;
    if ((colour & 0xFF000000u) == 0xFF000000u) {
        if ((colour & 0x00FFFF00u) != 0 || (colour & 0xFF) > 30)
            return false;
        bgr = SystemColorValue(int(colour & 0xFF));
    } else if ((colour & 0xFF000000u) == 0) {
        bgr = colour;
    } else {
        return false; // clNone, clDefault and other values that name no colour
    }
    rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    return true;
}

// --- attributes

TSynHighlighterAttributes::TSynHighlighterAttributes(TSynCustomHighlighter* owner, const QString& name, int style)
    : FOwner(owner), FName(name), FStyle(style)
{
}

// Setting the value already held reports nothing, so loading the same scheme twice causes no
// second repaint signal.
void TSynHighlighterAttributes::SetForeground(uint32_t colour)
{
    if (colour != FForeground) {
        FForeground = colour;
        Changed();
    }
}

void TSynHighlighterAttributes::SetBackground(uint32_t colour)
{
    if (colour != FBackground) {
        FBackground = colour;
        Changed();
    }
}

void TSynHighlighterAttributes::SetStyle(int style)
{
    // Unknown bits are dropped before the comparison, so a value that differs in those alone is no
    // change.
    style &= fsBold | fsItalic | fsUnderline | fsStrikeOut;
    if (style != FStyle) {
        FStyle = style;
        Changed();
    }
}

void TSynHighlighterAttributes::Changed()
{
    if (FOwner)
        FOwner->AttributeChanged();
}

// --- highlighter

TSynCustomHighlighter::TSynCustomHighlighter(QObject* owner, const TCommonKinds& kinds, uint8_t initialRange)
    : QObject(owner), FTokenID(kinds.Null), FRange(initialRange), FKinds(kinds), FInitialRange(initialRange)
{
}

TSynCustomHighlighter::~TSynCustomHighlighter() = default;

// Bit k of kinds gives token kind k this attribute, so one attribute can serve several kinds; a
// later call with the same bit takes the kind over. A generic index outside the table, such as -1,
// registers none.
TSynHighlighterAttributes* TSynCustomHighlighter::AddAttribute(const char* name, int style, uint32_t kinds,
                                                           int generic, uint32_t foreground)
{
    FOwned.push_back(std::make_unique<TSynHighlighterAttributes>(this, QString::fromLatin1(name), style));
    TSynHighlighterAttributes* attribute = FOwned.back().get();
    FAttributes.push_back(attribute);
    // Goes through the setter, so a colour other than the current one already notifies the
    // highlighter.
    attribute->SetForeground(foreground);
    for (int kind = 0; kind < 32; ++kind)
        if (kinds & Bit(kind))
            FKindAttributes[size_t(kind)] = attribute;
    if (generic >= 0 && generic < int(FGeneric.size()))
        FGeneric[size_t(generic)] = attribute;
    return attribute;
}

TSynHighlighterAttributes* TSynCustomHighlighter::Attribute(int index) const
{
    return index >= 0 && index < AttrCount() ? FAttributes[size_t(index)] : nullptr;
}

TSynHighlighterAttributes* TSynCustomHighlighter::AttributeByName(const QString& name) const
{
    for (TSynHighlighterAttributes* attribute : FAttributes)
        if (attribute->Name().compare(name, Qt::CaseInsensitive) == 0)
            return attribute;
    return nullptr;
}

int TSynCustomHighlighter::AttributeIndex(const TSynHighlighterAttributes* attribute) const
{
    for (size_t i = 0; i < FAttributes.size(); ++i)
        if (FAttributes[i] == attribute)
            return int(i);
    return -1;
}

void TSynCustomHighlighter::BeginUpdate()
{
    ++FUpdateCount;
}

// Calls may nest; the signal waits for the outermost end and is sent only if something changed. An
// end without a begin is ignored. The flag is cleared before the signal, so an update started by a
// receiver begins afresh.
void TSynCustomHighlighter::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FChangedInUpdate) {
        FChangedInUpdate = false;
        emit Changed();
    }
}

void TSynCustomHighlighter::AttributeChanged()
{
    if (FUpdateCount > 0)
        FChangedInUpdate = true;
    else
        emit Changed();
}

// Looks for one section per attribute, named like it. Missing or unreadable values keep the
// current setting, and the result is true once the file is loaded, even if no section matches.
bool TSynCustomHighlighter::LoadSchemeFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    TIniFile ini(path);
    if (!ini.Loaded())
        return false;
    // A colour value as the file stores it: a signed or unsigned decimal integer (system colours are
    // negative when written signed), or "$" / "0x" and hexadecimal digits. False for anything else.
    auto readColour = [&ini](const QString& section, const QString& key, uint32_t& value) {
        if (!ini.ValueExists(section, key))
            return false;
        const QString text = ini.ReadString(section, key).trimmed();
        bool ok = false;
        qlonglong number = 0;
        if (text.startsWith(u'$'))
            number = text.mid(1).toLongLong(&ok, 16);
        else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            number = text.mid(2).toLongLong(&ok, 16);
        else
            number = text.toLongLong(&ok, 10);
        // The range covers both ways of writing 32 bits: -16777211 and 4278190085 both become
        // 0xFF000005, system colour 5.
        if (!ok || number < -0x80000000LL || number > 0xFFFFFFFFLL)
            return false;
        value = uint32_t(number);
        return true;
    };
    // Groups all the setters below into at most one Changed signal.
    BeginUpdate();
    for (TSynHighlighterAttributes* attribute : FAttributes) {
        const QString& section = attribute->Name();
        if (!ini.SectionExists(section))
            continue;
        uint32_t colour = 0;
        if (readColour(section, QStringLiteral("Background"), colour))
            attribute->SetBackground(colour);
        if (readColour(section, QStringLiteral("Foreground"), colour))
            attribute->SetForeground(colour);
        if (ini.ValueExists(section, QStringLiteral("Style"))) {
            bool ok = false;
            const int style = ini.ReadString(section, QStringLiteral("Style")).trimmed().toInt(&ok);
            if (ok)
                attribute->SetStyle(style);
        }
    }
    EndUpdate();
    return true;
}

const TSynIdentChars& TSynCustomHighlighter::IdentifierCharacters() const
{
    // Built on first use. The upper ranges take in the accented letters of Windows-1252 and leave
    // out 215 and 247, the multiplication and division signs. IsIdentChar itself accepts ASCII
    // alone.
    static const TSynIdentChars chars = [] {
        TSynIdentChars set;
        for (int c = 0; c < 256; ++c)
            set[size_t(c)] = IsIdentChar(uchar(c)) || (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
        return set;
    }();
    return chars;
}

// Keeps the pointer and does not copy the text, so the line must outlive its scanning. FRange is
// not reset, which lets a state carry over from the line before.
void TSynCustomHighlighter::StartLine(const char* line, int lineNumber)
{
    FLine = reinterpret_cast<const unsigned char*>(line ? line : "");
    FRun = 0;
    FLineNumber = lineNumber;
}

bool TSynCustomHighlighter::IsIdentChar(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

bool TSynCustomHighlighter::IsHexDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

uint8_t TSynCustomHighlighter::LinkKindAt(int pos) const
{
    const unsigned char* p = FLine + pos;
    // Letters compared in either case; a NUL never matches, so no test reads past the line's end.
    auto is = [](unsigned char c, char lower) { return (c | 0x20) == lower; };
    if (is(p[0], 'h') && is(p[1], 't') && is(p[2], 't') && is(p[3], 'p')) {
        const int at = is(p[4], 's') ? 5 : 4;
        if (p[at] == ':' && p[at + 1] == '/' && p[at + 2] == '/')
            return FKinds.WebLink;
    }
    if (is(p[0], 'i') && is(p[1], 'm') && is(p[2], 'g') && p[3] == ':' && p[4] == '/' && p[5] == '/')
        return FKinds.ImageLink;
    if (is(p[0], 'a') && is(p[1], 'c') && p[2] == ':')
        return FKinds.ActiveComment;
    return 0xFF;
}

// The caller must stand on the first character of a link: on a blank, a quote or a line end FRun
// would not move and the token would be empty.
void TSynCustomHighlighter::LinkProc(uint8_t kind)
{
    FTokenID = kind;
    for (;;) {
        const unsigned char c = FLine[FRun];
        if (IsLineEnd(c) || c == ' ' || c == '"' || c == '\'')
            break;
        ++FRun;
    }
}

void TSynCustomHighlighter::LFProc()
{
    FTokenID = FKinds.Space;
    ++FRun;
}

void TSynCustomHighlighter::CRProc()
{
    FTokenID = FKinds.Space;
    ++FRun;
    // Takes CR and LF as one token; after a lone CR this reads the next character or the closing
    // NUL.
    if (FLine[FRun] == 10)
        ++FRun;
}

void TSynCustomHighlighter::SpaceProc()
{
    FTokenID = FKinds.Space;
    ++FRun;
    // The first character is taken unchecked. After it, tabs and other control characters join the
    // token, while NUL, LF and CR end it.
    for (;;) {
        const unsigned char c = FLine[FRun];
        if (c == 0 || c == 10 || c == 13 || c > 32)
            break;
        ++FRun;
    }
}

void TSynCustomHighlighter::UnknownProc()
{
    // Windows-1252 has no lead bytes: an unknown character is always one character.
    FTokenID = FKinds.Unknown;
    ++FRun;
}

// Anything other than 0 or 10 is handled as a CR, so it must be called with line-end characters
// only.
void TSynCustomHighlighter::LineEndProc(unsigned char c)
{
    if (c == 0)
        NullProc();
    else if (c == 10)
        LFProc();
    else
        CRProc();
}

int TSynCustomHighlighter::TKeywordTable::WordCount() const
{
    int count = 0;
    for (const auto& bucket : FBuckets)
        count += int(bucket.size());
    return count;
}

// The length is passed in because the word lies inside a line and has no end mark of its own. Case
// is folded for a to z alone: "Begin" matches "BEGIN", while accented letters must be the same
// byte.
bool TSynCustomHighlighter::KeywordCompare(const unsigned char* word, int length, std::string_view keyword,
                                           bool ignoreCase)
{
    if (int(keyword.size()) != length)
        return false;
    for (int i = 0; i < length; ++i) {
        unsigned char a = word[i];
        unsigned char b = uchar(keyword[size_t(i)]);
        if (ignoreCase) {
            if (a >= 'a' && a <= 'z')
                a = uchar(a - 32);
            if (b >= 'a' && b <= 'z')
                b = uchar(b - 32);
        }
        if (a != b)
            return false;
    }
    return true;
}
