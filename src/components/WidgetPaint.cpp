/*
 * Makes brush and pen values and fills simple shapes with them. Each fill builds a path in the
 * shape's own coordinates and hands it to the canvas together with the transform and the brush, so
 * nothing is kept between calls.
 */
#include "components/WidgetPaint.h"

namespace WidgetPaint {

TCanvasBrush Solid(TColor color, int transparency)
{
    TCanvasBrush b;
    b.Color = color;
    b.Style = TBrushStyle::bsSolid;
    b.Transparency = transparency;
    return b;
}

TCanvasBrush Clear()
{
    TCanvasBrush b;
    b.Style = TBrushStyle::bsClear;
    return b;
}

TCanvasBrush VerticalGradient(TColor top, TColor bottom, const QRectF& rect, int transparency)
{
    // The plain colour is set as well, to the bottom colour, and the transparency comes with it.
    TCanvasBrush b = Solid(bottom, transparency);
    b.HasGradient = true;
    b.Gradient.Visible = true;
    b.Gradient.Direction = TGradientDirection::grTopBottom;
    b.Gradient.StartColor = top;
    b.Gradient.EndColor = bottom;
    // The blend spans this rectangle, which is given apart from the shape filled later, so the
    // caller has to keep the two in step.
    b.GradientRect = rect;
    return b;
}

TCanvasPen LinePen(TColor color, double width, int transparency)
{
    TCanvasPen p;
    p.Color = color;
    p.Width = width;
    p.Transparency = transparency;
    return p;
}

void FillEllipse(TCanvas& canvas, const QRectF& rect, const TCanvasBrush& brush, const QTransform& map)
{
    TShapePath path;
    path.AddEllipse(rect);
    canvas.FillPath(path, map, brush);
}

void FillRoundRect(TCanvas& canvas, const QRectF& rect, double ew, double eh, const TCanvasBrush& brush,
                   const QTransform& map)
{
    TShapePath path;
    // The path takes radii while callers give the whole ellipse: ew = 20 becomes a radius of 10.
    path.AddRoundRect(rect, ew / 2, eh / 2);
    canvas.FillPath(path, map, brush);
}

void FillRect(TCanvas& canvas, const QRectF& rect, const TCanvasBrush& brush, const QTransform& map)
{
    TShapePath path;
    path.AddPolygon(QPolygonF(rect));
    canvas.FillPath(path, map, brush);
}

void FillDisc(TCanvas& canvas, const QPointF& centre, double r, const TCanvasBrush& brush)
{
    // A radius of 5 around (10, 10) gives the corners (5, 5) and (15, 15). No transform is passed,
    // so the centre is used as it stands.
    FillEllipse(canvas, Corners(centre.x() - r, centre.y() - r, centre.x() + r, centre.y() + r), brush);
}

} // namespace WidgetPaint
