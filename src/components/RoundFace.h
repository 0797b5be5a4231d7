#pragma once
// The round face shared by the EVE clock, gauge and dial: the geometry of a square block, points at an angle
// (degrees clockwise from twelve o'clock) and the face with its half-pixel rim.
#include "platform/diagram/Canvas.h"

class TDgrComponent;

struct TRoundFace {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    double Cx = 0, Cy = 0;
    double R = 0;      // Width / 2
    double Width = 0;
    int Transparency = 0;
    TColor PenColor = clBlack;

    explicit TRoundFace(const TDgrComponent& c);
    // The point at angle degrees and distance from the centre; rounded: both offsets brought to whole pixels
    // (halves to even) first.
    QPointF PointAt(double angle, double distance, bool rounded = false) const;
};

// Which rim edge is dark: the clock and the gauge have black on the upper left, the dial white.
enum class TRimLook : uint8_t { DarkUpperLeft, LightUpperLeft };

// Paints the face: Color, no outline; flat: one ellipse; otherwise the half-pixel rim first. A clear face
// (no background) is drawn with a clear brush. Returns the brush the face leaves (its mode matters later).
TCanvasBrush PaintRoundFace(const TRoundFace& face, TCanvas& canvas, TColor color, bool flat, bool clearBrush,
                            TRimLook rim);
