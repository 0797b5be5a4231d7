/*
 * Chooses the font engine in use and builds the array text around a font's bytes. FontEngine
 * returns the engine set by the innermost TFontEngineScope, or a built-in one when no scope is
 * active; both go through one shared pointer that is not locked. The conversion functions turn
 * languages, characters and font styles into the engine's arguments. TFakeFontEngine uses the same
 * identifier and text builders that are declared for real engines, so its answers have the same
 * shape.
 */
#include "emit/FontEngine.h"

#include "emit/FreeTypeFontEngine.h"

namespace {

// Returns a reference to the pointer so that the scope can assign through it. Null means that no
// scope is active.
IFontEngine*& CurrentEngine()
{
    static IFontEngine* engine = nullptr;
    return engine;
}

// Masks to one byte and pads to two digits, so 10 gives 0A. The caller adds the 0x prefix, which
// keeps its x in lower case.
QString Hex2(int value)
{
    return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

IFontEngine& FontEngine()
{
    if (CurrentEngine())
        return *CurrentEngine();
    // Built on the first call made without a scope and then kept, so code that runs wholly under a
    // scope never creates it.
    static TFreeTypeFontEngine standIn;
    return standIn;
}

// The engine is borrowed, not owned, and must outlive the scope. Scopes may nest if they end in
// reverse order, since each one puts back the pointer it found.
TFontEngineScope::TFontEngineScope(IFontEngine& engine) : FPrevious(CurrentEngine())
{
    CurrentEngine() = &engine;
}

TFontEngineScope::~TFontEngineScope()
{
    CurrentEngine() = FPrevious;
}

TFontEngineDialect FontEngineDialect(TLanguage language)
{
    switch (language) {
    case TLanguage::C: return TFontEngineDialect::C;
    case TLanguage::Pascal: return TFontEngineDialect::Pascal;
    default: return TFontEngineDialect::Basic;
    }
}

int Ft800FirstCharArgument(int startChar)
{
    // A start of 32 is passed as 31, while 0 stays 0 because there is no character below it.
    return startChar > 0 ? startChar - 1 : startChar;
}

int GetAttribsForDll(const QFont* font)
{
    if (!font)
        throw TFontNotAssigned();
    // The flags are added up bit by bit: bold and underlined gives 2 + 4 = 6.
    return (font->italic() ? 1 : 0) | (font->bold() ? 2 : 0) | (font->underline() ? 4 : 0) |
           (font->strikeOut() ? 8 : 0);
}

int GetAttribsForDll(const TFontSpec* font)
{
    if (!font)
        throw TFontNotAssigned();
    // The style set is tested flag by flag and mapped anew, so the engine's mask does not depend
    // on how TFontStyle orders its values.
    const auto has = [font](TFontStyle style) { return (font->Style & FontStyle(style)) != 0; };
    return (has(TFontStyle::fsItalic) ? 1 : 0) | (has(TFontStyle::fsBold) ? 2 : 0) |
           (has(TFontStyle::fsUnderline) ? 4 : 0) | (has(TFontStyle::fsStrikeOut) ? 8 : 0);
}

QString FontEngineIdentifier(const QString& family, int cellWidth, int cellHeight)
{
    QString id;
    for (QChar c : family)
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            id += c;
    // Keeps a digit at the end of the family apart from the width: Roboto2 with a 10 by 11 cell
    // gives Roboto2_10x11, not Roboto210x11. Only ASCII letters and digits of the family are kept.
    if (!id.isEmpty() && id.back().isDigit())
        id += u'_';
    return id + QString::number(cellWidth) + u'x' + QString::number(cellHeight);
}

QStringList FontEngineText(TFontEngineDialect dialect, const QString& identifier, const QStringList& headerNotes,
                           const QByteArray& bytes)
{
    const QString comment = dialect == TFontEngineDialect::Basic ? QStringLiteral("' ") : QStringLiteral("// ");
    // A note holds names from outside (a font family); a line break in one would move every later line.
    const auto oneLine = [](QString note) {
        for (QChar& c : note)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                c = u' ';
        return note;
    };
    QStringList lines;
    for (int i = 0; i < 8; ++i) {
        if (i == 5)
            lines << comment + QStringLiteral("Identifier: ") + identifier;
        else
            lines << (comment + oneLine(headerNotes.value(i < 5 ? i : i - 1))).trimmed();
    }
    const QString n = QString::number(bytes.size());
    switch (dialect) {
    case TFontEngineDialect::C:
        lines << QStringLiteral("const unsigned short ") + identifier + u'[' + n + QStringLiteral("] = {");
        break;
    case TFontEngineDialect::Pascal:
        lines << QStringLiteral("const ") + identifier + QStringLiteral(" : array[") + n + QStringLiteral("] of byte = (");
        break;
    default:
        lines << QStringLiteral("const ") + identifier + QStringLiteral(" as byte[") + n + QStringLiteral("] = (");
        break;
    }
    constexpr int PerLine = 16;
    // Twenty bytes give a line of 16 values ending in a comma and a line of 4 without one. With no
    // bytes the closing line follows the declaration directly.
    for (qsizetype i = 0; i < bytes.size(); i += PerLine) {
        QStringList values;
        for (qsizetype j = i; j < std::min<qsizetype>(bytes.size(), i + PerLine); ++j)
            values << QStringLiteral("0x") + Hex2(uchar(bytes[j]));
        lines << values.join(u',') + (i + PerLine < bytes.size() ? QStringLiteral(",") : QString());
    }
    lines << (dialect == TFontEngineDialect::C ? QStringLiteral("};") : dialect == TFontEngineDialect::Pascal ? QStringLiteral(");") : QStringLiteral(")"));
    return lines;
}

int TFakeFontEngine::FontEngineImport2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size, int style,
                                       int firstChar, int lastChar, int reserved, int onePixelSpace)
{
    // Recorded before Result is looked at, so a test sees failed calls too. On failure the text is
    // left untouched.
    Calls.append({false, dialect, fontName, size, style, firstChar, lastChar, reserved, onePixelSpace, 0});
    if (Result != 0)
        return Result;
    QByteArray bytes;
    // One byte per character: 65 to 67 gives 0x41, 0x42 and 0x43, which lets a test read the
    // requested range from the text.
    for (int c = firstChar; c <= lastChar; ++c)
        bytes.append(char(c));
    text = FontEngineText(dialect, FontEngineIdentifier(fontName, CellWidth, CellHeight), {"Fake font engine"}, bytes)
               .join(QStringLiteral("\r\n"));
    return 0;
}

int TFakeFontEngine::FontEngineImport_FT800_2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size,
                                              int style, int firstChar, int lastChar, int reserved,
                                              int onePixelSpace, int eveLayout)
{
    Calls.append({true, dialect, fontName, size, style, firstChar, lastChar, reserved, onePixelSpace, eveLayout});
    if (Result != 0)
        return Result;
    // The size is fixed, whatever range of characters is asked for; the range can be checked in
    // Calls.
    QByteArray bytes(152, '\0');
    text = FontEngineText(dialect, FontEngineIdentifier(fontName, CellWidth, CellHeight), {"Fake font engine"}, bytes)
               .join(QStringLiteral("\r\n"));
    return 0;
}
