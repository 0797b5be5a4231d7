/*
 * Produces the fragments of generated source text that vary with the project, along with screen
 * numbers and output paths. The functions are free-standing and work from the TEmitEnv or the
 * plain values passed in. Quoting runs from QuoteStringLiteral, which looks up the project
 * language, through QuoteStringLiteralFor, which picks either the C escape form or the Chr(n)
 * form. Where no known language applies, the callers get unchanged text, false or an empty string
 * instead of an error. Two functions also act on the shared env.Gen: SetCaptionFieldNames stores
 * names there and CreateOutputFile adds to its output set.
 */
#include "emit/TextHelpers.h"

#include "emit/CompilerProject.h"
#include "emit/OutputSet.h"

namespace {

bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Escapes one UTF-16 unit at a time, so an empty text gives just the two quotes. Units above 0x7F
// pass through unchanged.
QString QuoteC(const QString& text)
{
    QString result = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"': case '\'': case '?': case '\\':
            result += u'\\';
            result += c;
            break;
        case '\r': result += QStringLiteral("\\r"); break;
        case '\n': result += QStringLiteral("\\n"); break;
        case '\t': result += QStringLiteral("\\t"); break;
        default:
            // C reads at most three octal digits in an escape, so padding to three keeps a
            // following digit separate: code 27 then the digit 5 gives \0335, which is still code
            // 27 and a 5.
            if (IsControl(c))
                result += QStringLiteral("\\%1").arg(c.unicode(), 3, 8, QChar(u'0'));
            else
                result += c;
        }
    }
    return result + u'"';
}

// Pascal and Basic: the quote of the language and every control character are written as Chr(n) pieces joined
// to the quoted parts by " + "; no empty quoted part is written between pieces.
QString QuotePieces(const QString& text, QChar quote)
{
    const auto needsPiece = [quote](QChar c) { return c == quote || IsControl(c); };
    const auto piece = [](QChar c) { return QStringLiteral("Chr(%1)").arg(c.unicode()); };
    const QString q(quote);
    const int n = int(text.size());
    QString result;
    bool opened = true;  // the result begins with an opening quote
    bool closed = true;  // the result ends with a closing quote
    // Each step leaves the result ready for the next character: inside an open quote, or just
    // after " + ". In Pascal a'b grows as a' +, then a' + Chr(39) + ', then b, and the missing
    // outer quotes are added at the end.
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        // Looking one character ahead decides whether to open or close a quoted part, so CR LF
        // becomes Chr(13) + Chr(10) with nothing between them.
        const bool nextNeedsPiece = i + 1 < n && needsPiece(text[i + 1]);
        if (needsPiece(c)) {
            // A piece in first place stands before any quote, so the opening quote must not be
            // prepended later.
            if (i == 0) {
                result += piece(c) + QStringLiteral(" + ");
                if (!nextNeedsPiece)
                    result += q;
                opened = false;
            } else if (i == n - 1) {
                // The quoted part before this piece was already closed by the previous step, so
                // neither a joiner nor a final quote may follow.
                result += piece(c);
                closed = false;
            } else {
                result += piece(c) + QStringLiteral(" + ");
                if (!nextNeedsPiece)
                    result += q;
            }
        } else {
            result += c;
            if (nextNeedsPiece)
                result += q + QStringLiteral(" + ");
        }
    }
    // For an empty text the loop never runs and both flags stay true, which yields an empty
    // literal of two quotes.
    if (opened)
        result.prepend(q);
    if (closed)
        result += q;
    return result;
}

} // namespace

// Tells whether a character cannot stand as it is inside a literal of the project language.
// Control characters are not reported here, although the quoting functions do rewrite them.
bool NeedsConcatenation(const TEmitEnv& env, QChar character)
{
    const std::optional<TLanguage> language = ProjectLanguage(env);
    if (!language)
        return false;
    switch (*language) {
    case TLanguage::C:
        return character == u'"' || character == u'\'' || character == u'?' || character == u'\\';
    case TLanguage::Pascal:
        return character == u'\'';
    case TLanguage::Basic:
        return character == u'"';
    default:
        return false;
    }
}

QString QuoteStringLiteralFor(TLanguage language, const QString& text)
{
    switch (language) {
    case TLanguage::C: return QuoteC(text);
    case TLanguage::Pascal: return QuotePieces(text, u'\'');
    case TLanguage::Basic: return QuotePieces(text, u'"');
    default: return text;
    }
}

// Without a project language the text comes back without quotes, so a caller cannot count on a
// quoted result.
QString QuoteStringLiteral(const TEmitEnv& env, const QString& text)
{
    const std::optional<TLanguage> language = ProjectLanguage(env);
    return language ? QuoteStringLiteralFor(*language, text) : text;
}

QString PadRight(const QString& text, int width)
{
    return text.leftJustified(width, u' ', false);
}

QString PadRight22(const QString& text)
{
    return PadRight(text, 22);
}

QString CodeMemoryQualifier(const TEmitEnv& env, TLanguage language)
{
    const int arch = env.Settings.FArchitecture;
    const bool far = arch == 2 || arch == 3;
    switch (language) {
    case TLanguage::C: return far ? QStringLiteral("far const code") : QStringLiteral("const code");
    case TLanguage::Pascal: return far ? QStringLiteral("code; far;") : QStringLiteral("code;");
    case TLanguage::Basic: return far ? QStringLiteral("code far") : QStringLiteral("code");
    default: return {};
    }
}

QString CoordinateTypeName(const TEmitEnv& env, TLanguage language)
{
    // 255 is the largest value one byte holds, so a page of 255 by 200 stays narrow while 256 by
    // 200 switches both coordinates to the wide type.
    const bool wide = env.Settings.FPageWidth > 255 || env.Settings.FPageHeight > 255;
    switch (language) {
    case TLanguage::C: return wide ? QStringLiteral("unsigned int") : QStringLiteral("char");
    case TLanguage::Pascal:
    case TLanguage::Basic: return wide ? QStringLiteral("word") : QStringLiteral("byte");
    default: return {};
    }
}

QString ConstPrefix(const TEmitEnv& env, bool constant)
{
    const int arch = env.Settings.FArchitecture;
    // These architectures get no prefix at all, even for a constant object.
    if (!constant || arch == 5 || arch == 6 || arch == 7)
        return {};
    const int kind = env.Settings.ControllerKind();
    // Kinds 16 to 19 join the prefix directly to the name; the others put an underscore between.
    return kind >= 16 && kind <= 19 ? QStringLiteral("Const") : QStringLiteral("Const_");
}

QString GradientConstantName(int direction, const QString& prefix)
{
    // Direction 0, 5, 6 and values out of range keep this top-to-bottom name.
    const char* suffix = "_BRUSH_GR_TOP_TO_BOTTOM";
    switch (direction) {
    case 1: suffix = "_BRUSH_GR_BOTTOM_TO_TOP"; break;
    case 2: suffix = "_BRUSH_GR_LEFT_TO_RIGHT"; break;
    case 3: suffix = "_BRUSH_GR_RIGHT_TO_LEFT"; break;
    case 4: suffix = "_BRUSH_GR_TOP_LEFT_DIAGONAL"; break;
    case 7: suffix = "_BRUSH_GR_BOTTOM_RIGHT_DIAGONAL"; break;
    default: break;
    }
    return u'_' + prefix + QLatin1String(suffix);
}

QString BitmapFormatConstant(bool flag)
{
    return flag ? QStringLiteral("_BITMAP_FORMAT_L8") : QStringLiteral("_BITMAP_FORMAT_L1");
}

QString FontStyleSuffix(int style)
{
    // The index is the style bit set: bold 1, italic 2, underline 4, strike-out 8, so 5 gives
    // BoldUnderLine. The spelling of strike-out varies between entries, so the names cannot be
    // built from their parts.
    static const char* const names[16] = {
        "", "Bold", "Italic", "BoldItalic", "UnderLine", "BoldUnderLine", "ItalicUnderLine",
        "BoldItalicUnderLine", "StrikeOut", "BoldStrike", "ItalicStrikeOut", "BoldItalicStrike",
        "UnderLineStrike", "BoldUnderLineStrike", "ItalicUnderLineStrike", "BoldItalicUnderLineStrike"};
    if (style < 0 || style > 15)
        return {};
    return QLatin1String(names[style]);
}

QString MapDefaultFontName(const TEmitEnv& env, const QString& name)
{
    if (name == QLatin1String("Tahoma10x11_Regular") && FieldChecked(env, QStringLiteral("CodeRB")))
        return Uses16BitTFTLibrary(env) ? QStringLiteral("TFT_16bit_defaultFont") : QStringLiteral("TFT_defaultFont");
    return name;
}

void SetCaptionFieldNames(const TEmitEnv& env)
{
    // A project without a language compares unequal to C, so it takes the 16-bit names when that
    // library is in use.
    if (Uses16BitTFTLibrary(env) && ProjectLanguage(env) != TLanguage::C) {
        env.Gen.CaptionHeightFieldName = QStringLiteral("caption_height_16bit");
        env.Gen.CaptionLengthFieldName = QStringLiteral("caption_length_16bit");
    } else {
        env.Gen.CaptionHeightFieldName = QStringLiteral("caption_height");
        env.Gen.CaptionLengthFieldName = QStringLiteral("caption_length");
    }
}

int ScreenIDOf(const QVector<bool>& screensStatic, int position, bool isStatic)
{
    // A negative position or one past the end counts the whole list.
    const int end = position < 0 || position > screensStatic.size() ? int(screensStatic.size()) : position;
    int id = 0;
    for (int i = 0; i < end; ++i)
        if (screensStatic[i] == isStatic)
            ++id;
    // For flags true, false, true, position 2 and a static screen, one static screen comes before
    // it and the result is 0x8001. A negative position gives the plain count without bit 15.
    return isStatic && position >= 0 ? id | 0x8000 : id;
}

bool IsPortraitDisplay(const TEmitEnv& env)
{
    return env.Context.DisplayWidth < env.Context.DisplayHeight;
}

QString CreateOutputFile(const TEmitEnv& env, const QString& suffix)
{
    // The three parts are joined without a separator, so OutputFolder must already end in one for
    // the file to land inside it.
    const QString path = env.Context.OutputFolder + env.Context.ProjectName + suffix;
    // With no output set nothing is registered, yet the caller still gets the path.
    if (env.Gen.Output)
        env.Gen.Output->Create(path);
    return path;
}
