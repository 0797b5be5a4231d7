#pragma once
// Text measuring for component painting and for the display panel's fitting rules.
//
// ITextMeasurer is the one way components and the design surface ask how large a text is and whether its font
// is a TrueType font. The program uses TQtTextMeasurer (QFontMetricsF at 96 dots per inch, fontconfig for the
// font format); tests install TFixedTextMeasurer, whose sizes follow from the font size and the character
// count alone, so that no test depends on the fonts a machine has.
//
// Fonts are named as the user named them (Tahoma, Roboto); fontconfig substitutes a font the machine has, and
// the format asked is the format of that substitute.
#include "platform/diagram/DiagramTypes.h"

#include <QHash>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // The box that the anti-aliased string measuring gives the text (every line; CR LF separates lines), in
    // display pixels.
    virtual QSizeF MeasureString(const QString& text, const TFontSpec& font) const = 0;
    // The extent of the text on the plain canvas (one line, whole pixels).
    virtual QSize TextExtent(const QString& text, const TFontSpec& font) const = 0;
    // True when the font is a TrueType (or TrueType-flavoured OpenType) font and TrueType handling is on.
    virtual bool IsTrueTypeFont(const TFontSpec& font) const = 0;
};

// The measurer in use (the Qt measurer unless a TTextMeasurerScope has installed another).
const ITextMeasurer& TextMeasurer();

// Installs a measurer for the lifetime of the scope (tests); scopes nest.
class TTextMeasurerScope {
public:
    explicit TTextMeasurerScope(const ITextMeasurer& measurer);
    ~TTextMeasurerScope();
    TTextMeasurerScope(const TTextMeasurerScope&) = delete;
    TTextMeasurerScope& operator=(const TTextMeasurerScope&) = delete;

private:
    const ITextMeasurer* FPrevious;
};

// The font-format question: the format fontconfig reports for the font it picks for a family name
// ("TrueType", "CFF", "Type 1", "PCF", ...); empty when nothing matches.
using TFontFormatQuery = std::function<QString(const QString& family)>;
QString FontconfigFontFormat(const QString& family);
// "TrueType" and "CFF" (OpenType) count as TrueType fonts.
bool IsTrueTypeFormat(const QString& format);

// QFontMetricsF at 96 dots per inch; the format query is injectable and answered once per family.
class TQtTextMeasurer : public ITextMeasurer {
public:
    explicit TQtTextMeasurer(TFontFormatQuery query = FontconfigFontFormat);
    QSizeF MeasureString(const QString& text, const TFontSpec& font) const override;
    QSize TextExtent(const QString& text, const TFontSpec& font) const override;
    bool IsTrueTypeFont(const TFontSpec& font) const override;
    // The program's switch for TrueType handling: when off, every font counts as not TrueType.
    void SetTrueTypeHandling(bool on) { FTrueTypeHandling = on; }

private:
    TFontFormatQuery FQuery;
    bool FTrueTypeHandling = true;
    mutable QHash<QString, bool> FCache;
};

// Deterministic sizes: every character (also a blank) is CharWidth x font size wide, every line
// LineHeight x font size high; the plain extent is the same, rounded. Fonts named in NonTrueType (compared
// without regard to case) are not TrueType.
class TFixedTextMeasurer : public ITextMeasurer {
public:
    double CharWidth = 0.5;
    double LineHeight = 1.5;
    QSet<QString> NonTrueType;

    QSizeF MeasureString(const QString& text, const TFontSpec& font) const override;
    QSize TextExtent(const QString& text, const TFontSpec& font) const override;
    bool IsTrueTypeFont(const TFontSpec& font) const override;
};

// The width and height of a text as the fitting rules measure them: with a TrueType font the measured box,
// its width less the side bearing (twice the width of "M" less the width of "MM"); otherwise the plain
// extent. Negative results become 0.
double MeasureTextWidth(const ITextMeasurer& m, const QString& text, const TFontSpec& font);
double MeasureTextHeight(const ITextMeasurer& m, const QString& text, const TFontSpec& font);
// The width of "M" in the font (measured box or plain extent, as above).
double MeasureCharWidth(const ITextMeasurer& m, const TFontSpec& font);

// The plain-text path of text in a font that is not TrueType, where a component writes a text at a point of
// its own: the point and font size are turned into device pixels of the design surface. x and y are display
// pixels; the point is multiplied by the zoom factor and, only when both rulers are shown, moved by the left
// ruler's width and the top ruler's height; the result and the zoomed font size are rounded (halves to even).
struct TPlainTextView {
    double Zoom = 1.0;            // 1 at 100 %
    bool LeftRulerVisible = false;
    bool TopRulerVisible = false;
    double LeftRulerSize = 0;
    double TopRulerSize = 0;
};
struct TPlainTextPlacement {
    QPoint Device;   // where the text's top-left corner is written, device pixels
    int FontSize = 0;
};
TPlainTextPlacement PlacePlainText(double x, double y, int fontSize, const TPlainTextView& view);
