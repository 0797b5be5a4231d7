/*
 * Turns the diagram's paths, pens, brushes and fonts into their Qt counterparts and draws with
 * them, or notes the calls in a list instead. A path goes through ToPainterPath, is mapped onto
 * the display and only then filled or stroked; ToQBrush and ToQPen supply the paint, and a NoBrush
 * or NoPen result tells the caller to draw nothing. The painter canvas works on a painter it does
 * not own, so its drawing methods put back the state they change. The recording canvas uses none
 * of the conversions and appends one operation for each call.
 */
#include "platform/diagram/CanvasBackends.h"

#include <QFontMetricsF>
#include <cmath>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// Paths and conversions

namespace {

// Appends an item (a path figure or a recorded operation) of the kind; the caller fills in its other fields.
template <class T>
T& Append(std::vector<T>& items, typename T::TKind kind)
{
    // The reference holds only until the next append to the same vector, which may move the items,
    // so callers fill the item in at once.
    T& item = items.emplace_back();
    item.Kind = kind;
    return item;
}

// An arc or a pie of the ellipse in rect.
void AddArcFigure(std::vector<TPathFigure>& figures, TPathFigure::TKind kind, const QRectF& rect, double startAngle,
                  double sweepAngle)
{
    TPathFigure& f = Append(figures, kind);
    f.Rect = rect;
    f.StartAngle = startAngle;
    f.SweepAngle = sweepAngle;
}

} // namespace

void TShapePath::AddPolygon(const QPolygonF& points)
{
    Append(Figures, TPathFigure::Polygon).Points = points;
}

void TShapePath::AddPolyline(const QPolygonF& points)
{
    Append(Figures, TPathFigure::Polyline).Points = points;
}

void TShapePath::AddEllipse(const QRectF& rect)
{
    Append(Figures, TPathFigure::Ellipse).Rect = rect;
}

void TShapePath::AddRoundRect(const QRectF& rect, double radiusX, double radiusY)
{
    TPathFigure& f = Append(Figures, TPathFigure::RoundRect);
    f.Rect = rect;
    f.RadiusX = radiusX;
    f.RadiusY = radiusY;
}

void TShapePath::AddArc(const QRectF& rect, double startAngle, double sweepAngle)
{
    AddArcFigure(Figures, TPathFigure::Arc, rect, startAngle, sweepAngle);
}

void TShapePath::AddPie(const QRectF& rect, double startAngle, double sweepAngle)
{
    AddArcFigure(Figures, TPathFigure::Pie, rect, startAngle, sweepAngle);
}

QPainterPath TShapePath::ToPainterPath() const
{
    QPainterPath path;
    // All figures go into one path, so the fill rule works across them: with the odd-even rule a
    // polygon inside another leaves a hole.
    path.setFillRule(FillMode == TFillMode::fmWinding ? Qt::WindingFill : Qt::OddEvenFill);
    for (const TPathFigure& f : Figures) {
        switch (f.Kind) {
        case TPathFigure::Polygon:
            if (!f.Points.isEmpty()) {
                path.moveTo(f.Points.first());
                for (qsizetype i = 1; i < f.Points.size(); ++i)
                    path.lineTo(f.Points[i]);
                // Closing adds the edge back to the first point, which a stroke would otherwise
                // lack; the polyline below stays open for that reason.
                path.closeSubpath();
            }
            break;
        case TPathFigure::Polyline:
            if (!f.Points.isEmpty()) {
                path.moveTo(f.Points.first());
                for (qsizetype i = 1; i < f.Points.size(); ++i)
                    path.lineTo(f.Points[i]);
            }
            break;
        case TPathFigure::Ellipse:
            path.addEllipse(f.Rect);
            break;
        case TPathFigure::RoundRect:
            path.addRoundedRect(f.Rect, f.RadiusX, f.RadiusY);
            break;
        case TPathFigure::Arc:
            // Moving to the arc's start begins a new subpath; without it arcTo would draw a line
            // from the end of the previous figure.
            path.arcMoveTo(f.Rect, f.StartAngle);
            path.arcTo(f.Rect, f.StartAngle, f.SweepAngle);
            break;
        case TPathFigure::Pie:
            // arcTo joins the current point to the arc's start, so starting at the centre gives
            // the first radius and closing the subpath gives the second.
            path.moveTo(f.Rect.center());
            path.arcTo(f.Rect, f.StartAngle, f.SweepAngle);
            path.closeSubpath();
            break;
        }
    }
    return path;
}

QColor ToQColor(TColor color, int transparency)
{
    // Special values (system colours, clNone) have no RGB of their own here: show them as grey.
    if (color & 0xFF000000u)
        color = (color == clNone) ? clWhite : clGray;
    // Red comes from the low byte: 0x000080FF gives red 255, green 128 and blue 0.
    QColor c(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
             static_cast<int>((color >> 16) & 0xFF));
    const int t = std::clamp(transparency, 0, 100);
    // Alpha runs the other way from transparency, rounded to the nearest step: 0 gives 255, 50
    // gives 255 - 12800 / 100 = 127, and 100 gives 0.
    c.setAlpha(255 - (t * 255 + 50) / 100);
    return c;
}

QFont ToQFont(const TFontSpec& font)
{
    QFont f(font.Name);
    // Sizes from files are bounded so that a bad value cannot make drawing unbearably slow.
    f.setPointSize(std::clamp(font.Size, 1, 1000));
    f.setBold(font.Style & FontStyle(TFontStyle::fsBold));
    f.setItalic(font.Style & FontStyle(TFontStyle::fsItalic));
    f.setUnderline(font.Style & FontStyle(TFontStyle::fsUnderline));
    f.setStrikeOut(font.Style & FontStyle(TFontStyle::fsStrikeOut));
    return f;
}

// ---------------------------------------------------------------------------------------------------------
// QPainter back end

namespace {

Qt::PenStyle ToQtPenStyle(TPenStyle s)
{
    switch (s) {
    case TPenStyle::psDash: return Qt::DashLine;
    case TPenStyle::psDot: return Qt::DotLine;
    case TPenStyle::psDashDot: return Qt::DashDotLine;
    case TPenStyle::psDashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QPen ToQPen(const TCanvasPen& pen)
{
    // Qt draws a pen of width 0 as a line one pixel wide; here a width of zero or less means no
    // line, which callers recognise by the NoPen style.
    if (pen.Style == TPenStyle::psClear || pen.Width <= 0)
        return QPen(Qt::NoPen);
    QPen p(ToQColor(pen.Color, pen.Transparency));
    p.setWidthF(std::min(pen.Width, 1000.0));
    p.setStyle(ToQtPenStyle(pen.Style));
    return p;
}

// The gradient of a brush, in the coordinates of rect.
QBrush GradientBrush(const TCanvasBrush& brush)
{
    const QRectF r = brush.GradientRect;
    const QColor c1 = ToQColor(brush.Gradient.StartColor, brush.Transparency);
    const QColor c2 = ToQColor(brush.Gradient.EndColor, brush.Transparency);
    using D = TGradientDirection;
    // A mirrored gradient has the start colour at both ends and the end colour halfway; a plain
    // one runs once from a to b.
    auto linear = [&](QPointF a, QPointF b, bool mirrored) {
        QLinearGradient g(a, b);
        g.setColorAt(0, c1);
        if (mirrored) {
            g.setColorAt(0.5, c2);
            g.setColorAt(1, c1);
        } else {
            g.setColorAt(1, c2);
        }
        return QBrush(g);
    };
    switch (brush.Gradient.Direction) {
    case D::grTopBottom: return linear(r.topLeft(), r.bottomLeft(), false);
    case D::grBottomTop: return linear(r.bottomLeft(), r.topLeft(), false);
    case D::grLeftRight: return linear(r.topLeft(), r.topRight(), false);
    case D::grRightLeft: return linear(r.topRight(), r.topLeft(), false);
    case D::grLeftTop: return linear(r.topLeft(), r.bottomRight(), false);
    case D::grRightTop: return linear(r.topRight(), r.bottomLeft(), false);
    case D::grLeftBottom: return linear(r.bottomLeft(), r.topRight(), false);
    case D::grRightBottom: return linear(r.bottomRight(), r.topLeft(), false);
    case D::grInOut:
    case D::grOutIn: {
        // The radius is half the longer side. In a rectangle of 100 by 40 it is 50, so the middle
        // of the top edge, 20 from the centre, is only 40% of the way to the outer colour, and the
        // corners, about 54 away, have that colour in full.
        QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
        const bool inOut = brush.Gradient.Direction == D::grInOut;
        g.setColorAt(0, inOut ? c1 : c2);
        g.setColorAt(1, inOut ? c2 : c1);
        return QBrush(g);
    }
    case D::grHorzInOut: return linear(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()), false);
    case D::grHorzOutIn: return linear(r.topLeft(), r.bottomLeft(), true);
    case D::grVertInOut: return linear(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()), false);
    case D::grVertOutIn: return linear(r.topLeft(), r.topRight(), true);
    }
    // Reached only by a direction outside the cases above: the start colour then fills plainly.
    return QBrush(c1);
}

QBrush ToQBrush(const TCanvasBrush& brush)
{
    // The gradient takes precedence over the style, so a brush with HasGradient set paints even
    // when its style is bsClear.
    if (brush.HasGradient)
        return GradientBrush(brush);
    QColor c = ToQColor(brush.Color, brush.Transparency);
    switch (brush.Style) {
    case TBrushStyle::bsClear: return QBrush(Qt::NoBrush);
    case TBrushStyle::bsHorizontal: return QBrush(c, Qt::HorPattern);
    case TBrushStyle::bsVertical: return QBrush(c, Qt::VerPattern);
    case TBrushStyle::bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case TBrushStyle::bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case TBrushStyle::bsCross: return QBrush(c, Qt::CrossPattern);
    case TBrushStyle::bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c);
    }
}

} // namespace

// The painter must outlive the canvas, which keeps only a reference to it. The hints are set
// outside any save, so they stay on the painter after the canvas is gone.
TPainterCanvas::TPainterCanvas(QPainter& painter) : FPainter(painter)
{
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    FPainter.setRenderHint(QPainter::TextAntialiasing, true);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void TPainterCanvas::FillPath(const TShapePath& path, const QTransform& map, const TCanvasBrush& brush)
{
    QBrush b = ToQBrush(brush);
    if (b.style() == Qt::NoBrush)
        return;
    // The gradient is laid out in the path's coordinates and moved with it.
    if (brush.HasGradient)
        b.setTransform(map);
    // The path is mapped before the fill, and only a gradient takes the map too: a hatch pattern
    // therefore keeps its spacing however much the map scales the shape.
    FPainter.fillPath(map.map(path.ToPainterPath()), b);
}

void TPainterCanvas::StrokePath(const TShapePath& path, const QTransform& map, const TCanvasPen& pen)
{
    const QPen p = ToQPen(pen);
    if (p.style() == Qt::NoPen)
        return;
    // The outline is mapped first and stroked afterwards: where the map makes 400 pixels of 100
    // units, a pen of width 2 stays 2 wide instead of becoming 8.
    FPainter.strokePath(map.map(path.ToPainterPath()), p);
}

void TPainterCanvas::DrawLine(const QPointF& from, const QPointF& to, const TCanvasPen& pen)
{
    const QPen p = ToQPen(pen);
    if (p.style() == Qt::NoPen)
        return;
    // drawLine uses the painter's current pen, unlike strokePath, which is given one; the caller's
    // pen has to be put back.
    FPainter.save();
    FPainter.setPen(p);
    FPainter.drawLine(from, to);
    FPainter.restore();
}

// Works out an upper bound of characters from the area, with one spare row and column. For an area
// of 160 by 45 and lines of 16, rows are 3 + 1 = 4 and columns 80 + 1 = 81, so at most 4 * 83 =
// 332 characters are kept; the 2 added to each row leave room for its CR LF.
QString TextShownIn(const QString& text, const QSizeF& area, double lineHeight)
{
    // A line height below 1 counts as 1, which keeps the divisions below from dividing by zero. A
    // negative width or height counts as 0.
    const double line = qMax(1.0, lineHeight);
    const double rows = std::ceil(qMax(0.0, area.height()) / line) + 1;
    const double columns = std::ceil(qMax(0.0, area.width()) / qMax(1.0, line / 8)) + 1;
    // Every line break of the text may begin a row of its own.
    const qsizetype limit = qsizetype(qMin(rows * (columns + 2), double(text.size())));
    // The cut comes before the replacement, so a very long text is never searched whole.
    QString shown = text.left(limit);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void TPainterCanvas::DrawText(const QRectF& rect, const QString& text, const TFontSpec& font,
                              const TTextOptions& options)
{
    if (text.isEmpty())
        return;
    // Hints, font, pen, transform and clip are all changed below; the restore at the end undoes
    // them together.
    FPainter.save();
    if (options.Plain)
        FPainter.setRenderHint(QPainter::TextAntialiasing, false);
    FPainter.setFont(ToQFont(font));
    FPainter.setPen(ToQColor(font.Color, options.Transparency));
    QRectF r = rect;
    if (options.Angle != 0) {
        // The origin moves to the rectangle's centre, so that the rotation turns around it, and
        // the rectangle is laid out again around the origin: one at (10, 20) of 100 by 40 becomes
        // (-50, -20) of the same size, with the origin at (60, 40).
        FPainter.translate(rect.center());
        FPainter.rotate(options.Angle);
        r = QRectF(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height());
    }
    int flags = 0;
    switch (options.Alignment) {
    case THorzAlign::taLeftJustify: flags |= Qt::AlignLeft; break;
    case THorzAlign::taRightJustify: flags |= Qt::AlignRight; break;
    case THorzAlign::taCenter: flags |= Qt::AlignHCenter; break;
    }
    switch (options.VertAlign) {
    case TVertAlign::vaTop: flags |= Qt::AlignTop; break;
    case TVertAlign::vaBottom: flags |= Qt::AlignBottom; break;
    case TVertAlign::vaCenter: flags |= Qt::AlignVCenter; break;
    }
    if (options.WordWrap)
        flags |= Qt::TextWordWrap;
    // Set after the rotation, the clip turns with the text, and it only narrows a clip already in
    // force.
    if (options.Clip)
        FPainter.setClipRect(r, Qt::IntersectClip);
    else
        flags |= Qt::TextDontClip;
    // No more text is laid out than the area can show: no glyph is narrower than an eighth of the line height.
    const QFontMetricsF metrics(FPainter.font());
    // Unclipped text may run past its rectangle, so the bound is the whole viewport, brought back
    // into the painter's present coordinates. Under a rotation mapRect gives the box around the
    // turned viewport, which is larger and so cuts off nothing visible.
    const QRectF area =
        options.Clip ? r : FPainter.combinedTransform().inverted().mapRect(QRectF(FPainter.viewport()));
    const QString shown = TextShownIn(text, area.size(), metrics.height());
    FPainter.drawText(r, flags, shown);
    FPainter.restore();
}

void TPainterCanvas::DrawImage(const QRectF& target, const QImage& image, const QTransform& map, int transparency)
{
    if (image.isNull())
        return;
    FPainter.save();
    // With true the map is combined with the painter's transform instead of replacing it; target
    // is thus in the map's source coordinates, and the image scales and turns with the map.
    FPainter.setTransform(map, true);
    // setOpacity replaces the painter's opacity and does not multiply it; a transparency of 25
    // gives 0.75.
    FPainter.setOpacity(1.0 - std::clamp(transparency, 0, 100) / 100.0);
    FPainter.drawImage(target, image);
    FPainter.restore();
}

void TPainterCanvas::Save() { FPainter.save(); }
void TPainterCanvas::Restore() { FPainter.restore(); }
// A clip can only shrink the area. To get the wider one back, callers put Save before it and
// Restore after it.
void TPainterCanvas::ClipRect(const QRectF& rect) { FPainter.setClipRect(rect, Qt::IntersectClip); }

// ---------------------------------------------------------------------------------------------------------
// Recording back end

void TRecordingCanvas::FillPath(const TShapePath& path, const QTransform& map, const TCanvasBrush& brush)
{
    // Recorded even when the painter canvas would draw nothing, as with a clear brush. The path is
    // copied, so the caller may change it afterwards.
    TCanvasOp& op = Append(Ops, TCanvasOp::OpFill);
    op.Path = path;
    op.Map = map;
    op.Brush = brush;
}

void TRecordingCanvas::StrokePath(const TShapePath& path, const QTransform& map, const TCanvasPen& pen)
{
    TCanvasOp& op = Append(Ops, TCanvasOp::OpStroke);
    op.Path = path;
    op.Map = map;
    op.Pen = pen;
}

void TRecordingCanvas::DrawLine(const QPointF& from, const QPointF& to, const TCanvasPen& pen)
{
    TCanvasOp& op = Append(Ops, TCanvasOp::OpLine);
    op.From = from;
    op.To = to;
    op.Pen = pen;
}

void TRecordingCanvas::DrawText(const QRectF& rect, const QString& text, const TFontSpec& font,
                                const TTextOptions& options)
{
    // The text is kept whole, with its CR LF, and an empty one is recorded too.
    TCanvasOp& op = Append(Ops, TCanvasOp::OpText);
    op.Rect = rect;
    op.Text = text;
    op.Font = font;
    op.Options = options;
}

void TRecordingCanvas::DrawImage(const QRectF& target, const QImage& image, const QTransform& map,
                                 int transparency)
{
    TCanvasOp& op = Append(Ops, TCanvasOp::OpImage);
    op.Rect = target;
    op.Map = map;
    // Only the size is kept, not the pixels; a null image is recorded with size 0 by 0.
    op.ImageSize = image.size();
    op.Transparency = transparency;
}

void TRecordingCanvas::Save() { Append(Ops, TCanvasOp::OpSave); }
void TRecordingCanvas::Restore() { Append(Ops, TCanvasOp::OpRestore); }
void TRecordingCanvas::ClipRect(const QRectF& rect) { Append(Ops, TCanvasOp::OpClip).Rect = rect; }

// The pointers lead into Ops: recording another operation or clearing the list may leave them
// dangling, so use them before drawing goes on.
std::vector<const TCanvasOp*> TRecordingCanvas::OfKind(TCanvasOp::TKind kind) const
{
    std::vector<const TCanvasOp*> out;
    for (const TCanvasOp& op : Ops)
        if (op.Kind == kind)
            out.push_back(&op);
    return out;
}
