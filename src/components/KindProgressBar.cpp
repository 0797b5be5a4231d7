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

using namespace KindDefaults;

namespace {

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

void ProgressBarDefaults(TDgrComponent& c, const TFactoryContext& ctx)
{
    // 1., 2.
    c.EnsureTextCell();
    c.TextCells.append(TTextCell());
    TTextCell& cell = c.TextCells.first();
    InitCaptionCell(cell, QString(), THorzAlign::taCenter);
    c.DiagramFont = false;
    c.Font = cell.Font;
    // 3.
    c.SetBoolProp("SystemFont", true);
    c.Gradient.Visible = true;
    c.Gradient.StartColor = clWhite;
    c.Gradient.EndColor = clLime;
    c.SetColorProp("BackColor", clGray);
    c.Color = 0xF0CAA6;
    c.Tag = 255;
    c.Shadow.Color = 0xE2E2E2;
    c.SetBoolProp("PressColorEnabled", true);
    c.SelColor = c.Color;
    c.Shadow.VOffset = 1;
    c.Shadow.HOffset = 0;
    c.SetActive(true);
    c.Restrictions = Restrict(TRestriction::crNoRotation);
    c.MinWidth = 10;
    c.MinHeight = 10;
    c.Width = 100;
    c.Height = 50; // the flowchart block's own height
    // 4.
    c.SetIntProp("Orientation", 0);
    c.SetIntProp("Position", 50);
    c.SetIntProp("MinPos", 0);
    c.SetIntProp("MaxPos", 100);
    c.SetBoolProp("Rounded", true);
    c.SetBoolProp("ShowPercentage", true);
    c.SetBoolProp("ShowPosition", true);
    c.SetBoolProp("Smooth", true);
    c.SetIntProp("CornerRadius", 1);
    c.EnsureTextCell().Text = QString::number(c.IntProp("Position"));
    c.SetBoolProp("Static_", false);
    // 5.
    if (ctx.HasCurrentScreen) {
        c.Width = 100;
        c.Height = 12.5;
    }
    // 6.
    c.SetIntProp("StartChar", 32);
    c.SetIntProp("EndChar", 127);
    if (ctx.IsEveProject) {
        EveCaptionFont(c);
        c.SetBoolProp("Rounded", true);
    }
    // 7.
    c.SetIntProp("TextAlign", static_cast<int>(TTextAlignment::_taNoAlignmentObject));
    c.PropertySet = c.Kind().ClassicSet;
    if (ctx.IsEveProject) {
        c.PropertySet = c.Kind().EveSet;
        c.Gradient.Visible = false;
    }
}

// The caption follows the position at every layout (and so before painting and saving).
void ProgressBarLayout(TDgrComponent& c)
{
    c.EnsureTextCell().Text = ProgressCaption(ValuesOf(c));
}

void PaintProgressBarCaption(const TDgrComponent& c, TCanvas& canvas)
{
    TCaptionLook look;
    look.Text = ProgressCaption(ValuesOf(c));
    PaintCaptionCells(c, canvas, look);
}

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
    if (c.Gradient.Visible && !c.Transparent) {
        part = rounded ? QRectF(QPointF(l + cr, t), QPointF(l + cr + (w - 2 * cr) * ratio, b))
                       : QRectF(QPointF(l, t), QPointF(l + w * ratio, b));
        fill.HasGradient = true;
        fill.Gradient = c.Gradient;
        fill.GradientRect = part;
        fillPen = pen;
    } else {
        if (c.Transparent) {
            fill.Style = TBrushStyle::bsClear;
        } else {
            fill.Color = c.Color;
            fillPen.Color = c.Color;
        }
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
        TCanvasPen gapPen = blockPen;
        gapPen.Width = 1;
        gapPen.Color = back;
        TCanvasBrush gapBrush;
        gapBrush.Color = back;
        gapBrush.Transparency = c.Transparency;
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

void EveProgressBarDefaults(TDgrComponent& c, const TFactoryContext&)
{
    EveKind::TrackWidget(c, 0x472901);
    c.MinHeight = 2;
    c.MinWidth = 15;
}

// The bar is never narrower than it is high.
void EveProgressBarLayout(TDgrComponent& c)
{
    c.MinWidth = RoundHalfEven(c.Height);
}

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
        k.EveSet = TPropertyIdSet(0xFFF8003B, 0x07930804, 0x10000FF0);
        k.Stored = ProgressBarProperties();
        k.Painter.Background = false; // the bar paints everything itself
        k.Painter.Content = PaintProgressBar;
        k.Painter.Text = PaintProgressBarCaption;
        k.Defaults = ProgressBarDefaults;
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
        k.Defaults = EveProgressBarDefaults;
        k.Layout = EveProgressBarLayout;
    }
}
