/*
 * Draws filled rounded shapes by turning a colour and a transparency into a solid brush for the
 * WidgetPaint helpers, and builds the track from one or three such fills.
 */
#include "components/TrackPainter.h"

#include "components/WidgetPaint.h"

void FillRoundRect(TCanvas& canvas, const QRectF& corners, double ellipseW, double ellipseH, TColor color,
                   int transparency, const QTransform& map)
{
    WidgetPaint::FillRoundRect(canvas, corners, ellipseW, ellipseH, WidgetPaint::Solid(color, transparency), map);
}

void FillEllipse(TCanvas& canvas, const QRectF& corners, TColor color, int transparency, const QTransform& map)
{
    WidgetPaint::FillEllipse(canvas, corners, WidgetPaint::Solid(color, transparency), map);
}

void PaintTrack(TCanvas& canvas, const QRectF& track, TColor backColor, bool flat, int transparency,
                const QTransform& map)
{
    const double h = track.height();
    const double l = track.left(), t = track.top(), r = track.right(), b = track.bottom();
    if (!flat) {
        // The order matters, as each fill covers most of the one before. For a track (10, 10, 110,
        // 30) black starts at 9.5 and white ends at (110.5, 30.5); all use the height 20 as corner
        // ellipse.
        FillRoundRect(canvas, QRectF(QPointF(l - 0.5, t - 0.5), QPointF(r, b)), h, h, clBlack, transparency, map);
        FillRoundRect(canvas, QRectF(QPointF(l, t), QPointF(r + 0.5, b + 0.5)), h, h, clWhite, transparency, map);
    }
    FillRoundRect(canvas, QRectF(QPointF(l, t), QPointF(r, b)), h, h, backColor, transparency, map);
}
