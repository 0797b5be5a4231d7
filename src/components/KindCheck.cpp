// Rows of the kind table for TDgrCheckBox and TDgrRadioButton: a mark (a square with a check mark, a circle
// with a dot) at one end of the block and a one-line caption beside it.
#include "components/CaptionPainter.h"
#include "components/DgrComponent.h"
#include "components/KindPainters.h"
#include "components/KindRows.h"
#include "components/KindText.h"

namespace {

// The caption lies beside the mark: a square of the block's height at one end.
class TDgrCheckMark : public TDgrComponent {
public:
    using TDgrComponent::TDgrComponent;
    QRectF GetTextRect() const override
    {
        const double l = Left, t = Top, r = Left + Width, b = Top + Height, h = Height;
        if (IntProp("TextAlign") == static_cast<int>(TTextAlignment::_taLeft))
            return QRectF(QPointF(l + h, t), QPointF(r, b));
        return QRectF(QPointF(l, t), QPointF(r - h, b));
    }
};

std::unique_ptr<TDiagramControl> CreateCheckMark(const TComponentKind& kind)
{
    return std::make_unique<TDgrCheckMark>(kind);
}

std::vector<TStoredProperty> CheckProperties(bool checkBox)
{
    std::vector<TStoredProperty> v = StoredHandlers();
    for (const TStoredProperty& p :
         {StoredProp("GradientBackup", TPropType::Bool), StoredProp("BackColor", TPropType::Color),
          StoredProp("ColorTo", TPropType::Color), StoredProp("PressColor", TPropType::Color),
          StoredProp("PressColorTo", TPropType::Color), StoredProp("PressColorEnabled", TPropType::Bool),
          StoredProp("Static_", TPropType::Bool), StoredProp("StartChar", TPropType::Byte),
          StoredProp("EndChar", TPropType::Byte), StoredEnum("TextAlign", TextAlignmentNames()),
          StoredProp("Checked", TPropType::Bool)})
        v.push_back(p);
    if (checkBox) {
        v.push_back(StoredProp("CornerRadius", TPropType::Integer));
        v.push_back(StoredProp("Rounded", TPropType::Bool));
    }
    v.push_back(StoredProp("SystemFont", TPropType::Bool));
    for (const TStoredProperty& p : StoredSounds())
        v.push_back(p);
    return v;
}
bool IsCheckBox(const TDgrComponent& c)
{
    return c.Kind().ClassName == QLatin1String("TDgrCheckBox");
}

// The caption's justification: next to the mark for the check box, at the far end for the radio button; with
// any other alignment the cell keeps its own.
TCaptionLook CheckLook(const TDgrComponent& c)
{
    TCaptionLook look;
    const int align = static_cast<int>(c.IntProp("TextAlign"));
    const bool box = IsCheckBox(c);
    if (align == static_cast<int>(TTextAlignment::_taLeft))
        look.Alignment = box ? THorzAlign::taLeftJustify : THorzAlign::taRightJustify;
    else if (align == static_cast<int>(TTextAlignment::_taRight))
        look.Alignment = box ? THorzAlign::taRightJustify : THorzAlign::taLeftJustify;
    return look;
}

void CheckLayout(TDgrComponent& c)
{
    const TCaptionLook look = CheckLook(c);
    if (look.Alignment && !c.TextCells.isEmpty())
        c.TextCells.first().Alignment = *look.Alignment;
}

void PaintCheckCaption(const TDgrComponent& c, TCanvas& canvas)
{
    PaintCaptionCells(c, canvas, CheckLook(c));
}

// --- the mark

struct TMarkTools {
    TCanvasPen Pen;
    TCanvasBrush Brush;
};

// Pen and brush set-up of both marks.
TMarkTools SetUp(const TDgrComponent& c)
{
    return {WidgetPen(c), WidgetBackBrush(c)};
}

// The mark fill: the gradient over the mark square when it is visible, else the colour; nothing when
// Transparent.
void ApplyMarkFill(const TDgrComponent& c, TCanvasBrush& brush, const QRectF& square)
{
    brush.HasGradient = false;
    brush.Style = TBrushStyle::bsSolid;
    if (c.Gradient.Visible) {
        brush.HasGradient = true;
        brush.Gradient = c.Gradient;
        brush.GradientRect = square;
    } else {
        brush.Color = c.Color;
    }
    if (c.Transparent) {
        brush.Style = TBrushStyle::bsClear;
        brush.HasGradient = false;
    }
}

void FillAndStroke(TCanvas& canvas, const TShapePath& path, const TMarkTools& t)
{
    if (t.Brush.Style != TBrushStyle::bsClear)
        canvas.FillPath(path, QTransform(), t.Brush);
    canvas.StrokePath(path, QTransform(), t.Pen);
}

// The mark square, or an empty rectangle when the alignment puts no mark.
QRectF MarkSquare(const TDgrComponent& c)
{
    const double l = c.Left, t = c.Top, r = c.Left + c.Width, b = c.Top + c.Height, h = c.Height;
    const int align = static_cast<int>(c.IntProp("TextAlign"));
    if (align == static_cast<int>(TTextAlignment::_taLeft))
        return QRectF(QPointF(l, t), QPointF(l + h, b));
    if (align == static_cast<int>(TTextAlignment::_taRight))
        return QRectF(QPointF(r - h, t), QPointF(r, b));
    return {};
}

void PaintCheckBoxMark(const TDgrComponent& c, TCanvas& canvas)
{
    const QRectF s = MarkSquare(c);
    if (s.isNull())
        return;
    TMarkTools t = SetUp(c);
    ApplyMarkFill(c, t.Brush, s);
    TShapePath square;
    if (c.BoolProp("Rounded")) {
        const double r = static_cast<double>(c.IntProp("CornerRadius"));
        square.AddRoundRect(s, r, r);
    } else {
        square.AddPolygon(QPolygonF(s));
    }
    FillAndStroke(canvas, square, t);
    if (c.BoolProp("Checked")) {
        const double h = c.Height, x0 = s.left(), top = c.Top, bottom = c.Top + c.Height;
        TCanvasPen pen = t.Pen;
        pen.Transparency = c.Transparency; // the check mark shows even when the outline pen is clear
        pen.Width = h / 8;
        TShapePath mark;
        mark.AddPolyline(QPolygonF({QPointF(x0 + h / 8, top + h / 2), QPointF(x0 + h / 2, bottom - h / 6),
                                    QPointF(x0 + h - h / 8, top + h / 8)}));
        canvas.StrokePath(mark, QTransform(), pen);
    }
}

void PaintRadioMark(const TDgrComponent& c, TCanvas& canvas)
{
    const QRectF s = MarkSquare(c);
    if (s.isNull())
        return;
    TMarkTools t = SetUp(c);
    TShapePath circle;
    circle.AddEllipse(s);
    FillAndStroke(canvas, circle, t);
    if (c.BoolProp("Checked")) {
        const double d = c.Height / 5;
        ApplyMarkFill(c, t.Brush, s);
        t.Pen.Transparency = c.Transparency;
        TShapePath dot;
        dot.AddEllipse(s.adjusted(d, d, -d, -d));
        FillAndStroke(canvas, dot, t);
    }
}

} // namespace

void FillCheckKinds(std::vector<TComponentKind>& kinds)
{
    {
        TComponentKind& k = KindRow(kinds, "TDgrCheckBox");
        k.ClassicSet = TPropertyIdSet(0xFFF8C073, 0x07830E06, 0x10000808);
        k.EveSet = TPropertyIdSet(0xFFF8C073, 0x07830806, 0x10000808);
        k.Stored = CheckProperties(true);
        k.Painter.Outline = TOutline::RoundRect;
        k.Painter.Background = false; // only the mark and the caption show
        k.Painter.Content = PaintCheckBoxMark;
        k.Painter.Text = PaintCheckCaption;
        k.Create = CreateCheckMark;
        k.Layout = CheckLayout;
    }
    {
        TComponentKind& k = KindRow(kinds, "TDgrRadioButton");
        k.ClassicSet = TPropertyIdSet(0xFFF8C053, 0x07930E06, 0x10000008);
        k.EveSet = TPropertyIdSet(0xFFF8C053, 0x07930806, 0x10000008);
        k.Stored = CheckProperties(false);
        k.Painter.Outline = TOutline::Ellipse;
        k.Painter.Background = false;
        k.Painter.Content = PaintRadioMark;
        k.Painter.Text = PaintCheckCaption;
        k.Create = CreateCheckMark;
        k.Layout = CheckLayout;
    }
}
