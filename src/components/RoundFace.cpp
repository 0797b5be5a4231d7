/*
 * Takes the geometry of a block once, then serves points around its centre and paints the face
 * from those stored numbers.
 */
#include "components/RoundFace.h"

#include "components/DgrComponent.h"
#include "components/WidgetPaint.h"
#include "platform/Rounding.h"

#include <cmath>

using namespace WidgetPaint;

// Cx and Cy are computed from the members Left to Bottom, so those must stay declared before them.
TRoundFace::TRoundFace(const TDgrComponent& c)
    : Left(c.Left), Top(c.Top), Right(c.Left + c.Width), Bottom(c.Top + c.Height), Cx((Left + Right) / 2),
      Cy((Top + Bottom) / 2), R(c.Width / 2), Width(c.Width), Transparency(c.Transparency), PenColor(c.Pen.Color)
{
}

QPointF TRoundFace::PointAt(double angle, double distance, bool rounded) const
{
    const double rad = angle * M_PI / 180.0;
    double dx = distance * std::sin(rad);
    double dy = distance * std::cos(rad);
    // The offsets are rounded, not the final point, so a centre at a half pixel keeps its
    // fraction.
    if (rounded) {
        dx = RoundHalfEven(dx);
        dy = RoundHalfEven(dy);
    }
    // The vertical offset is subtracted because y grows downwards: angle 0 lies above the centre,
    // 90 to its right.
    return QPointF(Cx + dx, Cy - dy);
}

TCanvasBrush PaintRoundFace(const TRoundFace& f, TCanvas& canvas, TColor color, bool flat, bool clearBrush,
                            TRimLook rim)
{
    TCanvasBrush brush = Solid(color, f.Transparency);
    if (clearBrush)
        brush.Style = TBrushStyle::bsClear;
    auto with = [&](TColor c) {
        TCanvasBrush b = brush;
        b.Color = c;
        return b;
    };
    // The order matters: the second ellipse covers most of the first, and the face then covers
    // both except for the thin edges sticking out at the upper left and lower right.
    if (!flat) {
        const TColor first = rim == TRimLook::DarkUpperLeft ? clBlack : clWhite;
        const TColor second = rim == TRimLook::DarkUpperLeft ? clWhite : clBlack;
        FillEllipse(canvas, Corners(f.Left - 0.5, f.Top - 0.5, f.Right, f.Bottom), with(first));
        FillEllipse(canvas, Corners(f.Left, f.Top, f.Right + 0.5, f.Bottom + 0.5), with(second));
    }
    FillEllipse(canvas, Corners(f.Left, f.Top, f.Right, f.Bottom), brush);
    return brush;
}
