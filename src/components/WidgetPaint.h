#pragma once
// Small drawing helpers of the EVE widget painters: filled ellipses and rounded rectangles given by their
// corners (x1, y1, x2, y2) in display pixels, solid brushes with a transparency, and lines.
#include "platform/diagram/Canvas.h"

#include <QTransform>

namespace WidgetPaint {

// The rectangle with corners (x1, y1) and (x2, y2) (never normalised: a negative extent stays as given).
inline QRectF Corners(double x1, double y1, double x2, double y2) { return QRectF(QPointF(x1, y1), QPointF(x2, y2)); }

TCanvasBrush Solid(TColor color, int transparency);
TCanvasBrush Clear();
// A brush blending from one colour at the top to another at the bottom of rect.
TCanvasBrush VerticalGradient(TColor top, TColor bottom, const QRectF& rect, int transparency);
TCanvasPen LinePen(TColor color, double width, int transparency);

void FillEllipse(TCanvas& canvas, const QRectF& rect, const TCanvasBrush& brush, const QTransform& map = {});
// A rounded rectangle whose corner ellipse is ew wide and eh high.
void FillRoundRect(TCanvas& canvas, const QRectF& rect, double ew, double eh, const TCanvasBrush& brush,
                   const QTransform& map = {});
void FillRect(TCanvas& canvas, const QRectF& rect, const TCanvasBrush& brush, const QTransform& map = {});
// A disc of radius r around a point.
void FillDisc(TCanvas& canvas, const QPointF& centre, double r, const TCanvasBrush& brush);

// The transparency of the 3D look's colour layer over the gradient: T x 50 div 100 + 50.
inline int OverlayTransparency(int transparency) { return transparency * 50 / 100 + 50; }

} // namespace WidgetPaint
