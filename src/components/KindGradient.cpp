// Row of the kind table for TDgrEveGradient.
#include "components/DgrComponent.h"
#include "components/EveKindCommon.h"

namespace {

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
}
