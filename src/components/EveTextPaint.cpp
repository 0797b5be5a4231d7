/*
 * Measures and draws the EVE captions and the key shapes. A 3D key is a stack of fills, each
 * painted over the one before, so the order of the calls makes its look. Key captions take one of
 * two paths by font: TrueType text is laid out inside a rectangle, other text is placed at a point
 * worked out from a size that the caller passes in.
 */
#include "components/EveTextPaint.h"

#include "components/CaptionPainter.h"
#include "components/DgrComponent.h"
#include "components/TextMeasure.h"
#include "components/TrackPainter.h"
#include "components/WidgetPaint.h"

QSizeF MeasureCellText(const QString& text, const TFontSpec& font)
{
    const ITextMeasurer& m = TextMeasurer();
    return QSizeF(MeasureTextWidth(m, text, font), MeasureTextHeight(m, text, font));
}

void PaintEveCellText(const TDgrComponent& c, TCanvas& canvas)
{
    PaintCaptionCells(c, canvas);
}

void PaintKey3D(TCanvas& canvas, const QRectF& key, TColor color, TColor colorTo, bool flat, int transparency)
{
    using WidgetPaint::Corners;
    const double l = key.left(), t = key.top(), r = key.right(), b = key.bottom();
    if (!flat) {
        FillRoundRect(canvas, Corners(l - 0.5, t - 0.5, r - 0.5, b - 0.5), 4, 4, clWhite, transparency);
        FillRoundRect(canvas, Corners(l + 0.5, t + 0.5, r + 0.5, b + 0.5), 4, 4, clBlack, transparency);
        WidgetPaint::FillRoundRect(canvas, key, 4, 4, WidgetPaint::VerticalGradient(colorTo, color, key, transparency));
        // The last fill covers the same corners as the gradient, so in 3D it takes the overlay
        // transparency; a flat key keeps the caller's value.
        transparency = WidgetPaint::OverlayTransparency(transparency);
    }
    FillRoundRect(canvas, key, 4, 4, color, transparency);
}

void PaintKeyCaption(TCanvas& canvas, const QRectF& key, const QRectF& shadowRect, const QString& text,
                     const TFontSpec& font, bool flat, int transparency, const QSizeF& plainSize)
{
    if (text.isEmpty())
        return;
    TTextOptions o;
    o.Transparency = transparency;
    TFontSpec shadow = font;
    shadow.Color = clBlack;
    if (TextMeasurer().IsTrueTypeFont(font)) {
        if (!flat)
            canvas.DrawText(shadowRect, text, shadow, o);
        canvas.DrawText(key, text, font, o);
        return;
    }
    // The plain path writes the text at a point (its top-left corner).
    o.Alignment = THorzAlign::taLeftJustify;
    // Left and top, because the point below already includes the centring.
    o.VertAlign = TVertAlign::vaTop;
    o.Plain = true;
    // A key centred at (50, 20) with a text of 30 x 10 starts it at (35, 15) and its shadow at
    // (34.5, 14.5).
    const QPointF at(key.center().x() - plainSize.width() / 2, key.center().y() - plainSize.height() / 2);
    if (!flat)
        canvas.DrawText(QRectF(at - QPointF(0.5, 0.5), plainSize), text, shadow, o);
    canvas.DrawText(QRectF(at, plainSize), text, font, o);
}
