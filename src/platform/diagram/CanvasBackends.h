#pragma once
// The two canvas back ends: QPainter (what the designer shows and exports) and recording (what tests read).
#include "platform/diagram/Canvas.h"

#include <QSizeF>
#include <QString>
#include <vector>

// The part of a text that an area can show in lines of the given height (CR LF made LF); the rest is never
// laid out, however long the text.
QString TextShownIn(const QString& text, const QSizeF& area, double lineHeight);

class TPainterCanvas : public TCanvas {
public:
    // Draws on the painter; antialiasing is switched on.
    explicit TPainterCanvas(QPainter& painter);
    void FillPath(const TShapePath& path, const QTransform& map, const TCanvasBrush& brush) override;
    void StrokePath(const TShapePath& path, const QTransform& map, const TCanvasPen& pen) override;
    void DrawLine(const QPointF& from, const QPointF& to, const TCanvasPen& pen) override;
    void DrawText(const QRectF& rect, const QString& text, const TFontSpec& font,
                  const TTextOptions& options) override;
    void DrawImage(const QRectF& target, const QImage& image, const QTransform& map, int transparency) override;
    void Save() override;
    void Restore() override;
    void ClipRect(const QRectF& rect) override;

private:
    QPainter& FPainter;
};

// One recorded primitive.
struct TCanvasOp {
    enum TKind : uint8_t { OpFill, OpStroke, OpLine, OpText, OpImage, OpSave, OpRestore, OpClip };
    TKind Kind = OpFill;
    TShapePath Path;          // Fill, Stroke
    QTransform Map;           // Fill, Stroke, Image
    TCanvasBrush Brush;       // Fill
    TCanvasPen Pen;           // Stroke, Line
    QPointF From, To;         // Line
    QRectF Rect;              // Text, Image (target), Clip
    QString Text;             // Text
    TFontSpec Font;           // Text
    TTextOptions Options;     // Text
    QSize ImageSize;          // Image
    int Transparency = 0;     // Image
};

class TRecordingCanvas : public TCanvas {
public:
    void FillPath(const TShapePath& path, const QTransform& map, const TCanvasBrush& brush) override;
    void StrokePath(const TShapePath& path, const QTransform& map, const TCanvasPen& pen) override;
    void DrawLine(const QPointF& from, const QPointF& to, const TCanvasPen& pen) override;
    void DrawText(const QRectF& rect, const QString& text, const TFontSpec& font,
                  const TTextOptions& options) override;
    void DrawImage(const QRectF& target, const QImage& image, const QTransform& map, int transparency) override;
    void Save() override;
    void Restore() override;
    void ClipRect(const QRectF& rect) override;

    std::vector<TCanvasOp> Ops;
    // The recorded operations of one kind, in order.
    std::vector<const TCanvasOp*> OfKind(TCanvasOp::TKind kind) const;
};
