#pragma once
// The drawing canvas of the diagram: an abstract set of primitives in floating-point display pixels, with a
// QPainter back end (antialiased, on a QImage or a widget) and a recording back end that tests read.
// Pens and brushes carry a transparency from 0 (opaque) to 100 (invisible). Shape paths are built in any
// coordinate space and given with the transform that maps them onto the display (for blocks: the unit square
// 0..100 onto the block's rectangle and rotation), so pen widths never scale with the block.
#include "platform/diagram/DiagramTypes.h"

#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <vector>

class QPainter;

enum class TFillMode : uint8_t { fmAlternate, fmWinding };

struct TPathFigure {
    enum TKind : uint8_t { Polygon, Polyline, Ellipse, RoundRect, Arc, Pie };
    TKind Kind = Polygon;
    QPolygonF Points;        // Polygon (closed), Polyline (open)
    QRectF Rect;             // Ellipse, RoundRect, Arc, Pie
    double RadiusX = 0;      // RoundRect: corner ellipse half-sizes
    double RadiusY = 0;
    double StartAngle = 0;   // Arc, Pie: degrees counter-clockwise from three o'clock
    double SweepAngle = 0;
    bool operator==(const TPathFigure&) const = default;
};

struct TShapePath {
    TFillMode FillMode = TFillMode::fmAlternate;
    std::vector<TPathFigure> Figures;

    void Clear() { Figures.clear(); }
    bool IsEmpty() const { return Figures.empty(); }
    void AddPolygon(const QPolygonF& points);
    void AddPolyline(const QPolygonF& points);
    void AddEllipse(const QRectF& rect);
    void AddRoundRect(const QRectF& rect, double radiusX, double radiusY);
    void AddArc(const QRectF& rect, double startAngle, double sweepAngle);
    void AddPie(const QRectF& rect, double startAngle, double sweepAngle);
    QPainterPath ToPainterPath() const;
};

struct TCanvasPen {
    TColor Color = clBlack;
    double Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    int Transparency = 0;
    bool operator==(const TCanvasPen&) const = default;
};

struct TCanvasBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    int Transparency = 0;
    bool HasGradient = false;
    TGradient Gradient;      // in the path's own coordinates, over GradientRect
    QRectF GradientRect;
    bool operator==(const TCanvasBrush&) const = default;
};

struct TTextOptions {
    THorzAlign Alignment = THorzAlign::taCenter;
    TVertAlign VertAlign = TVertAlign::vaCenter;
    bool WordWrap = false;
    bool Clip = false;
    double Angle = 0;        // degrees clockwise around the rectangle's centre
    int Transparency = 0;
    bool Plain = false;      // the plain path for fonts that are not TrueType: no anti-aliasing of the text
};

class TCanvas {
public:
    virtual ~TCanvas() = default;
    virtual void FillPath(const TShapePath& path, const QTransform& map, const TCanvasBrush& brush) = 0;
    virtual void StrokePath(const TShapePath& path, const QTransform& map, const TCanvasPen& pen) = 0;
    virtual void DrawLine(const QPointF& from, const QPointF& to, const TCanvasPen& pen) = 0;
    virtual void DrawText(const QRectF& rect, const QString& text, const TFontSpec& font,
                          const TTextOptions& options) = 0;
    virtual void DrawImage(const QRectF& target, const QImage& image, const QTransform& map, int transparency) = 0;
    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void ClipRect(const QRectF& rect) = 0;
};

// Converts model values to Qt values (red in the low byte of TColor; transparency to alpha).
QColor ToQColor(TColor color, int transparency = 0);
QFont ToQFont(const TFontSpec& font);
