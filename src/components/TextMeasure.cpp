/*
 * Answers how large a text is through two interchangeable measurers, one built on Qt font metrics
 * and one that computes sizes from character counts, and turns their answers into caption widths
 * and heights. The measuring functions near the end first ask the measurer whether the font is
 * TrueType, then take either its multi-line box or its single-line extent. The measurer in use is
 * a file-wide pointer that a scope object replaces and later restores; while it is null, one
 * program-wide Qt measurer serves. That measurer's font check goes through fontconfig, with the
 * answers cached by family name.
 */
#include "components/TextMeasure.h"

#include "platform/Rounding.h"
#include "platform/diagram/Canvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <algorithm>
#include <fontconfig/fontconfig.h>

// The fonts are measured on an image: 96 dots per inch, whatever screen there is.
static const QImage& MeasuringDevice()
{
    // Built once at first use and kept. 3780 dots per metre x 0.0254 metres per inch gives 96.01
    // dots per inch.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return device;
}

static QStringList Lines(const QString& text)
{
    QString t = text;
    // Done before the split so that no line keeps a CR that would be measured. An empty text still
    // yields one empty line, so it is one line high.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------------------------------------

namespace {
TQtTextMeasurer& ProgramMeasurer()
{
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised.
    static TQtTextMeasurer measurer;
    return measurer;
}
// Not owned; null stands for the program's own measurer.
const ITextMeasurer* g_Measurer = nullptr;
} // namespace

const ITextMeasurer& TextMeasurer()
{
    return g_Measurer ? *g_Measurer : ProgramMeasurer();
}

TTextMeasurerScope::TTextMeasurerScope(const ITextMeasurer& measurer) : FPrevious(g_Measurer)
{
    // Only the address is kept, so the measurer must outlive the scope.
    g_Measurer = &measurer;
}

TTextMeasurerScope::~TTextMeasurerScope()
{
    // Restores correctly when scopes end in the reverse order of their creation, as local objects
    // do.
    g_Measurer = FPrevious;
}

// ---------------------------------------------------------------------------------------------------------

QString FontconfigFontFormat(const QString& family)
{
    // May run for each query, since it does nothing once fontconfig is initialised. Every failure
    // here gives an empty format, which IsTrueTypeFormat takes as not TrueType.
    if (!FcInit())
        return {};
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    // Both substitutions must come before the match: they add the configured replacements and
    // default values that FcFontMatch works with.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString format;
    if (match) {
        FcChar8* value = nullptr;
        // The value points into the match, so it is copied to a QString before the match is
        // destroyed.
        if (FcPatternGetString(match, FC_FONTFORMAT, 0, &value) == FcResultMatch && value)
            format = QString::fromUtf8(reinterpret_cast<const char*>(value));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return format;
}

bool IsTrueTypeFormat(const QString& format)
{
    return format.compare(QLatin1String("TrueType"), Qt::CaseInsensitive) == 0 ||
           format.compare(QLatin1String("CFF"), Qt::CaseInsensitive) == 0;
}

TQtTextMeasurer::TQtTextMeasurer(TFontFormatQuery query) : FQuery(std::move(query)) {}

QSizeF TQtTextMeasurer::MeasureString(const QString& text, const TFontSpec& font) const
{
    const QFontMetricsF fm(ToQFont(font), &MeasuringDevice());
    const QStringList lines = Lines(text);
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    // A trailing line break counts as one more line: "a" followed by LF is two lines high.
    return QSizeF(width, fm.height() * lines.size());
}

QSize TQtTextMeasurer::TextExtent(const QString& text, const TFontSpec& font) const
{
    const QFontMetricsF fm(ToQFont(font), &MeasuringDevice());
    // The text is not split here, so a line break adds no height.
    return QSize(RoundHalfEven(fm.horizontalAdvance(text)), RoundHalfEven(fm.height()));
}

bool TQtTextMeasurer::IsTrueTypeFont(const TFontSpec& font) const
{
    // Tested before the cache, so switching the handling off and on again leaves the cached
    // answers usable.
    if (!FTrueTypeHandling)
        return false;
    // Names that differ only in case share one entry, while the query gets the name as written.
    const QString key = font.Name.toLower();
    auto it = FCache.constFind(key);
    if (it != FCache.constEnd())
        return *it;
    // With an empty query function every font counts as TrueType.
    const bool trueType = FQuery ? IsTrueTypeFormat(FQuery(font.Name)) : true;
    FCache.insert(key, trueType);
    return trueType;
}

// ---------------------------------------------------------------------------------------------------------

QSizeF TFixedTextMeasurer::MeasureString(const QString& text, const TFontSpec& font) const
{
    const QStringList lines = Lines(text);
    qsizetype longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    // With the default factors and font size 10, lines of 2 and 3 characters measure 3 x 0.5 x 10
    // = 15 wide and 2 x 1.5 x 10 = 30 high.
    return QSizeF(static_cast<double>(longest) * CharWidth * font.Size,
                  static_cast<double>(lines.size()) * LineHeight * font.Size);
}

QSize TFixedTextMeasurer::TextExtent(const QString& text, const TFontSpec& font) const
{
    return QSize(RoundHalfEven(static_cast<double>(text.size()) * CharWidth * font.Size),
                 RoundHalfEven(LineHeight * font.Size));
}

bool TFixedTextMeasurer::IsTrueTypeFont(const TFontSpec& font) const
{
    for (const QString& n : NonTrueType)
        if (n.compare(font.Name, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------

double MeasureTextWidth(const ITextMeasurer& m, const QString& text, const TFontSpec& font)
{
    double w;
    if (m.IsTrueTypeFont(font)) {
        // If the box adds a fixed margin to the advance, this isolates it: "M" 12 and "MM" 20 wide
        // give 2 x 12 - 20 = 4. An empty text can then fall below zero, hence the limit at the
        // end.
        const double bearing =
            2 * m.MeasureString(QStringLiteral("M"), font).width() - m.MeasureString(QStringLiteral("MM"), font).width();
        w = m.MeasureString(text, font).width() - bearing;
    } else {
        w = m.TextExtent(text, font).width();
    }
    return std::max(0.0, w);
}

double MeasureTextHeight(const ITextMeasurer& m, const QString& text, const TFontSpec& font)
{
    // No bearing is taken off the height. A TrueType text counts its lines, any other is measured
    // as one line.
    const double h = m.IsTrueTypeFont(font) ? m.MeasureString(text, font).height() : m.TextExtent(text, font).height();
    return std::max(0.0, h);
}

double MeasureCharWidth(const ITextMeasurer& m, const TFontSpec& font)
{
    return m.IsTrueTypeFont(font) ? m.MeasureString(QStringLiteral("M"), font).width()
                                  : m.TextExtent(QStringLiteral("M"), font).width();
}

TPlainTextPlacement PlacePlainText(double x, double y, int fontSize, const TPlainTextView& view)
{
    double dx = x * view.Zoom;
    double dy = y * view.Zoom;
    // With one ruler hidden neither axis is shifted. At zoom 1.5 and a left ruler of 20, x = 10
    // becomes 15, or 35 when both rulers show.
    if (view.LeftRulerVisible && view.TopRulerVisible) {
        dx += view.LeftRulerSize;
        dy += view.TopRulerSize;
    }
    TPlainTextPlacement p;
    p.Device = QPoint(RoundHalfEven(dx), RoundHalfEven(dy));
    // A size of 13 at zoom 0.5 is 6.5 and becomes 6.
    p.FontSize = RoundHalfEven(fontSize * view.Zoom);
    return p;
}
