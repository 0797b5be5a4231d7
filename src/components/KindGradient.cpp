// Row of the kind table for TDgrEveGradient.
#include "components/DgrComponent.h"
#include "components/EveKindCommon.h"

namespace {

void GradientDefaults(TDgrComponent& c, const TFactoryContext&)
{
    c.SelColor = c.Color;
    c.Shape = TBlockShape::bsNoShape;
    c.Shadow.VOffset = 1;
    c.SetActive(true);
    c.Restrictions = Restrict(TRestriction::crNoRotation);
    c.SetBoolProp("Static_", false);
    c.Width = 50;
    c.Height = 25;
    c.MinHeight = 1;
    c.MinWidth = 1;
    c.PropertySet = c.Kind().EveSet;
    c.SetBoolProp("PressColorEnabled", true);
    c.Tag = 255;
    c.Gradient.Visible = true;
    c.Gradient.StartColor = 0xD17802;
    c.Gradient.EndColor = 0x472901;
    c.Gradient.Direction = TGradientDirection::grRightBottom;
    c.Color = 0xD17802;
    c.SetColorProp("ColorTo", 0x472901);
    c.Shadow.Color = 0x472901;
    c.SetColorProp("PressColorTo", 0xD17802);
    c.SelColor = c.Color;
    KindDefaults::EveSounds(c);
}

// The block's own painting with the shape none: only the visible gradient over the block's rectangle.
void PaintGradient(const TDgrComponent& c, TCanvas& canvas)
{
    if (!c.Gradient.Visible)
        return;
    TCanvasBrush brush;
    brush.Color = c.Color;
    brush.Transparency = c.Transparency;
    brush.HasGradient = true;
    brush.Gradient = c.Gradient;
    brush.GradientRect = QRectF(0, 0, 100, 100);
    TShapePath path;
    path.AddPolygon(QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)}));
    canvas.FillPath(path, c.UnitMap(), brush);
}

} // namespace

void FillGradientKind(std::vector<TComponentKind>& kinds)
{
    TComponentKind& k = KindRow(kinds, "TDgrEveGradient");
    k.ClassicSet = TPropertyIdSet(0x8000001B, 0x07861C02, 0x10000004);
    k.EveSet = k.ClassicSet;
    k.Stored = StoredShapeTail(false);
    k.Painter.Outline = TOutline::BlockShape;
    k.Painter.Background = false;
    k.Painter.Content = PaintGradient;
    k.Defaults = GradientDefaults;
}
