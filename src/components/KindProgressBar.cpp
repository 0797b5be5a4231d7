// Rows of the kind table for TDgrProgressBar (a bar with a caption, a gradient or plain fill, rounded ends and
// optional segments) and TDgrEveProgressBar (the EVE widget: a sunken rounded track with a rounded fill).
#include "components/CaptionPainter.h"
#include "components/DgrComponent.h"
#include "components/EveKindCommon.h"
#include "components/KindPainters.h"
#include "components/KindRows.h"
#include "components/KindText.h"
#include "components/ProgressGeometry.h"
#include "components/TrackPainter.h"
#include "platform/Rounding.h"

namespace {

// The common head comes first and the bar's own properties are appended behind it, so a new
// property of this bar belongs in the loop's list, not in the shared head.
std::vector<TStoredProperty> ProgressBarProperties()
{
    std::vector<TStoredProperty> v = StoredCommonHead();
    for (const TStoredProperty& p :
         {StoredProp("StartChar", TPropType::Byte), StoredProp("EndChar", TPropType::Byte),
          StoredEnum("TextAlign", TextAlignmentNames()), StoredProp("Position", TPropType::Integer),
          StoredEnum("Orientation", {QStringLiteral("_pbHorizontal"), QStringLiteral("_pbVertical")}),
          StoredProp("MinPos", TPropType::Integer), StoredProp("MaxPos", TPropType::Integer),
          StoredProp("BackColor", TPropType::Color), StoredProp("Rounded", TPropType::Bool),
          StoredProp("CornerRadius", TPropType::Integer), StoredProp("ShowPercentage", TPropType::Bool),
          StoredProp("ShowPosition", TPropType::Bool), StoredProp("Smooth", TPropType::Bool),
          StoredProp("SystemFont", TPropType::Bool)})
        v.push_back(p);
    return v;
}

std::vector<TStoredProperty> EveProgressBarProperties()
{
    return {StoredProp("GradientBackup", TPropType::Bool), StoredProp("Static_", TPropType::Bool),
            StoredProp("Flat", TPropType::Bool),           StoredProp("Value", TPropType::Double),
            StoredProp("Range", TPropType::Word),          StoredProp("PressColorEnabled", TPropType::Bool),
            StoredProp("ColorTo", TPropType::Color),       StoredProp("PressColor", TPropType::Color),
            StoredProp("PressColorTo", TPropType::Color),  StoredProp("BackColor", TPropType::Color)};
}

// Gathers the five properties behind both the caption and the fill ratio, so that layout, caption
// painting and bar painting all work from the same numbers.
TProgressValues ValuesOf(const TDgrComponent& c)
{
    TProgressValues v;
    v.Position = c.IntProp("Position");
    v.MinPos = c.IntProp("MinPos");
    v.MaxPos = c.IntProp("MaxPos");
    v.ShowPosition = c.BoolProp("ShowPosition");
    v.ShowPercentage = c.BoolProp("ShowPercentage");
    return v;
}

// The caption follows the position at every layout (and so before painting and saving).
void ProgressBarLayout(TDgrComponent& c)
{
    c.EnsureTextCell().Text = ProgressCaption(ValuesOf(c));
}

// The component is const here, so the caption is computed afresh and handed over in the look
// instead of being written into the text cell as the layout does.
void PaintProgressBarCaption(const TDgrComponent& c, TCanvas& canvas)
{
    TCaptionLook look;
    look.Text = ProgressCaption(ValuesOf(c));
    PaintCaptionCells(c, canvas, look);
}

// Paints in layers: background, outline, filled part, segment gaps, outline again. The order
// matters, because the fill and the gaps run over the first outline and the last stroke restores
// it.
void PaintProgressBar(const TDgrComponent& c, TCanvas& canvas)
{
    const double l = c.Left, t = c.Top, w = c.Width, h = c.Height, r = l + w, b = t + h;
    const double cr = static_cast<double>(c.IntProp("CornerRadius"));
    const double pw = c.Pen.Width;
    const bool rounded = c.BoolProp("Rounded");
    const TColor back = c.ColorProp("BackColor");
    const double ratio = ProgressRatio(ValuesOf(c));

    // Set-up.
    const TCanvasPen pen = WidgetPen(c);
    const TCanvasBrush brush = WidgetBackBrush(c);
    const QRectF bar(QPointF(l, t), QPointF(r, b));
    TShapePath outline;
    if (rounded)
        outline.AddRoundRect(bar, cr, cr);
    else
        outline.AddPolygon(QPolygonF(bar));
    // Background.
    if (brush.Style != TBrushStyle::bsClear)
        canvas.FillPath(outline, QTransform(), brush);
    canvas.StrokePath(outline, QTransform(), pen);

    // Filled part.
    const TCanvasPen blockPen = [&] {
        // Unlike the pen from WidgetPen, which turns a clear style into full transparency, this
        // one carries the style itself and keeps the component's transparency.
        TCanvasPen p;
        p.Color = c.Pen.Color;
        p.Width = c.Pen.Width;
        p.Style = c.Pen.Style;
        p.Transparency = c.Transparency;
        return p;
    }();
    QRectF part;
    TCanvasBrush fill;
    fill.Transparency = c.Transparency;
    TCanvasPen fillPen = blockPen;
    // Transparent wins over the gradient: a transparent bar goes to the other branch even when its
    // gradient is visible.
    if (c.Gradient.Visible && !c.Transparent) {
        // A rounded bar keeps one corner radius free at each end. With w = 200, cr = 10 and ratio
        // = 0.25 the fill runs from l + 10 to l + 55; a square bar would fill from l to l + 50.
        part = rounded ? QRectF(QPointF(l + cr, t), QPointF(l + cr + (w - 2 * cr) * ratio, b))
                       : QRectF(QPointF(l, t), QPointF(l + w * ratio, b));
        fill.HasGradient = true;
        fill.Gradient = c.Gradient;
        // The gradient is tied to the filled part, not to the whole bar, so its rectangle grows
        // with the position.
        fill.GradientRect = part;
        fillPen = pen;
    } else {
        if (c.Transparent) {
            // A transparent bar gets no fill; only the edge of the filled part is stroked, still
            // in the pen's own colour.
            fill.Style = TBrushStyle::bsClear;
        } else {
            fill.Color = c.Color;
            // The edge takes the fill's colour, so the filled part shows no border of its own.
            fillPen.Color = c.Color;
        }
        // The square fill stays one pen width inside the top and bottom edges: with h = 20 and pw
        // = 2 it covers t + 2 to b - 2. The rounded one uses the full height.
        part = rounded ? QRectF(QPointF(l + cr, t), QPointF(l + cr + (w - 2 * cr) * ratio, b))
                       : QRectF(QPointF(l, t + pw), QPointF(l + w * ratio, b - pw));
    }
    TShapePath partPath;
    partPath.AddPolygon(QPolygonF(part));
    if (fill.Style != TBrushStyle::bsClear)
        canvas.FillPath(partPath, QTransform(), fill);
    canvas.StrokePath(partPath, QTransform(), fillPen);

    // Segments.
    if (!c.BoolProp("Smooth")) {
        // The gaps are not cut out of the fill but painted over it in BackColor, with a pen of
        // width 1 around each, so this has to follow the fill.
        TCanvasPen gapPen = blockPen;
        gapPen.Width = 1;
        gapPen.Color = back;
        TCanvasBrush gapBrush;
        gapBrush.Color = back;
        gapBrush.Transparency = c.Transparency;
        // The gap positions are offsets from the bar's left edge, hence the added l below. A
        // square bar passes 0 as its corner, whatever CornerRadius holds.
        for (const TProgressGap& g : ProgressGaps(w, rounded ? cr : 0, rounded, ratio)) {
            TShapePath gap;
            gap.AddPolygon(QPolygonF(QRectF(QPointF(l + g.From, t), QPointF(l + g.To, b))));
            canvas.FillPath(gap, QTransform(), gapBrush);
            canvas.StrokePath(gap, QTransform(), gapPen);
        }
    }
    // Outline again over everything.
    canvas.StrokePath(outline, QTransform(), blockPen);
}

// --- EVE progress bar

// The bar is never narrower than it is high.
void EveProgressBarLayout(TDgrComponent& c)
{
    // Only the minimum is set; Width itself is not touched here.
    c.MinWidth = RoundHalfEven(c.Height);
}

// The track goes first and the fill on top. EveProgressFill picks the fill's shape and rectangle
// from Value and Range; for None the bare track remains.
void PaintEveProgressBar(const TDgrComponent& c, TCanvas& canvas)
{
    const QRectF bar(c.Left, c.Top, c.Width, c.Height);
    PaintTrack(canvas, bar, c.ColorProp("BackColor"), c.BoolProp("Flat"), c.Transparency);
    const TEveProgressFill f = EveProgressFill(bar, c.FloatProp("Value"), static_cast<double>(c.IntProp("Range")));
    switch (f.Shape) {
    case TEveProgressFill::None:
        break;
    case TEveProgressFill::Circle:
        FillEllipse(canvas, f.Rect, c.Color, c.Transparency);
        break;
    case TEveProgressFill::Bar:
        // The corner size comes from the height of the whole bar, not from the fill's rectangle.
        FillRoundRect(canvas, f.Rect, bar.height(), bar.height(), c.Color, c.Transparency);
        break;
    }
}

} // namespace

void FillProgressBarKinds(std::vector<TComponentKind>& kinds)
{
    {
        TComponentKind& k = KindRow(kinds, "TDgrProgressBar");
        k.ClassicSet = TPropertyIdSet(0xFFF8003B, 0x07930E04, 0x10000FF0);
        // Differs from the classic set only in the second word, which lacks the two bits
        // 0x00000600.
        k.EveSet = TPropertyIdSet(0xFFF8003B, 0x07930804, 0x10000FF0);
        k.Stored = ProgressBarProperties();
        k.Painter.Background = false; // the bar paints everything itself
        k.Painter.Content = PaintProgressBar;
        k.Painter.Text = PaintProgressBarCaption;
        k.Layout = ProgressBarLayout;
    }
    {
        TComponentKind& k = KindRow(kinds, "TDgrEveProgressBar");
        k.ClassicSet = TPropertyIdSet(0x8000081B, 0x00100804, 0x14100000);
        k.EveSet = k.ClassicSet;
        k.Stored = EveProgressBarProperties();
        k.Painter.Outline = TOutline::WidgetRect;
        k.Painter.Background = false;
        k.Painter.Content = PaintEveProgressBar;
        k.Layout = EveProgressBarLayout;
    }
}
