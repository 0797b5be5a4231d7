#pragma once
// Shared drawing of the EVE widgets' rounded shapes: the sunken track with its half-pixel edges (slider, scroll
// bar, toggle, EVE progress bar) and plain filled rounded rectangles and ellipses. Shapes are given by their
// corners in display pixels; map places them on the display (the identity, or a rotation for a vertical bar).
// Nothing here is outlined: every shape is a fill with no pen.
#include "platform/diagram/Canvas.h"

#include <QRectF>
#include <QTransform>

// Fills the rounded rectangle with corners (x1, y1)-(x2, y2) whose corner ellipse is ellipseW x ellipseH.
void FillRoundRect(TCanvas& canvas, const QRectF& corners, double ellipseW, double ellipseH, TColor color,
                   int transparency, const QTransform& map = QTransform());
// Fills the ellipse inscribed in the rectangle.
void FillEllipse(TCanvas& canvas, const QRectF& corners, TColor color, int transparency,
                 const QTransform& map = QTransform());

// The track (L, T, R, B) with half-round ends (corner ellipse H x H). Flat: one fill in backColor. Otherwise
// three fills: black (L - 0.5, T - 0.5, R, B), white (L, T, R + 0.5, B + 0.5), then backColor (L, T, R, B),
// which leaves a dark edge at the top left and a light edge at the bottom right (a sunken track).
void PaintTrack(TCanvas& canvas, const QRectF& track, TColor backColor, bool flat, int transparency,
                const QTransform& map = QTransform());
