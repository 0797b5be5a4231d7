/*
 * Shows the diagram of the host's current screen with zoom, scrolling and rulers, and turns mouse,
 * key, wheel and drop events into changes of that diagram or calls to the design surface. A paint
 * draws the page into a buffer, copies it to the viewport and lays frame, handles, rubber band and
 * rulers over it. Redraw drops the buffer, RefreshArea marks part of it as changed, and Refresh
 * fits and lays out the blocks first. A left press chooses the drag, moves carry it out, and
 * release or cancel ends it. While the wheel zooms, a scaled copy of the buffer stands in for the
 * page.
 */
#include "designer/ui/DiagramView.h"

#include "designer/DesignSurface.h"
#include "project/MyScreen.h"
#include "platform/diagram/CanvasBackends.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/PaintExtent.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

namespace {

// Fills what lies outside the page in the sharp drawing and in the preview alike, so that the
// switch between them does not show there.
const QColor OutsideGrey(0xA4, 0xA0, 0xA0);
// In client pixels, so a handle is 7 pixels wide at every zoom.
constexpr double HandleHalf = 3.5;

// Handles run clockwise from the top left corner: even numbers are corners, odd ones the middles
// of the sides. The Resize case of mouseMoveEvent picks the sides to move by these same numbers,
// so the order cannot change in one place alone.
QPointF HandlePoint(const QRectF& r, int handle)
{
    switch (handle) {
    case 0: return r.topLeft();
    case 1: return {r.center().x(), r.top()};
    case 2: return r.topRight();
    case 3: return {r.right(), r.center().y()};
    case 4: return r.bottomRight();
    case 5: return {r.center().x(), r.bottom()};
    case 6: return r.bottomLeft();
    default: return {r.left(), r.center().y()};
    }
}

// Distance to the segment, not to the endless line through it. For a (0,0), b (10,0) and p (13,4),
// t is 1.3 and clamped to 1, so the nearest point is b and the result is 5.
double SegmentDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    // When both ends coincide the division would be by zero; t = 0 then measures the distance to
    // a.
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * ab;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// Keyboard and mouse handlers share these bits with the design surface; other modifiers, such as
// the keypad flag, are dropped, so they do not disturb the tests on shift.
unsigned ShiftOf(Qt::KeyboardModifiers m)
{
    unsigned s = 0;
    if (m & Qt::ShiftModifier)
        s |= ssShift;
    if (m & Qt::ControlModifier)
        s |= ssCtrl;
    if (m & Qt::AltModifier)
        s |= ssAlt;
    return s;
}

} // namespace

TDiagramView::TDiagramView(TDesignSurface& surface, QWidget* parent) : QAbstractScrollArea(parent), FSurface(surface)
{
    setObjectName(QStringLiteral("DiagramView"));
    setAccessibleName(QStringLiteral("Display"));
    setFrameShape(QFrame::Box); // single border
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // Moves must arrive without a pressed button too: the ruler markers and FSurface.MouseMove
    // follow the free mouse.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A bar that is there at all times keeps the viewport's width the same when zooming changes
    // the vertical range.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(10);
    verticalScrollBar()->setSingleStep(10);
    FPreviewTimer = new QTimer(this);
    // Each wheel step starts the timer anew, so the preview ends PreviewRestMs after the last
    // step, not after the first.
    FPreviewTimer->setSingleShot(true);
    FPreviewTimer->setInterval(PreviewRestMs);
    connect(FPreviewTimer, &QTimer::timeout, this, &TDiagramView::EndPreview);
}

// FScreen is compared before it is dereferenced. Null means there is nothing to show; DrawHandles,
// DrawRulers and DrawPreview do not test for it and count on their callers having done so.
TDiagram* TDiagramView::Diagram() const
{
    // Only the host's current screen is shown: a screen freed meanwhile is never touched.
    return FScreen && FScreen == FSurface.Host().CurrentScreen() ? FScreen->Diagram() : nullptr;
}

// A drag under way is dropped without being undone: its control name and positions belong to the
// screen shown before.
void TDiagramView::SetScreen(TMyScreen* screen)
{
    FScreen = screen;
    FDrag = TDrag::None;
    Refresh();
}

// Zero for a hidden ruler, so the result serves both as the page's offset and as the test whether
// there is a strip to draw.
int TDiagramView::RulerLeft() const
{
    const TDiagram* d = Diagram();
    return d && d->LeftRuler.Visible ? RulerSize : 0;
}

int TDiagramView::RulerTop() const
{
    const TDiagram* d = Diagram();
    return d && d->TopRuler.Visible ? RulerSize : 0;
}

// Zoom is a percentage: 150 gives 1.5. Without a diagram the factor is 1, which keeps the
// divisions in ToDisplay and ControlAt valid.
double TDiagramView::ZoomFactor() const
{
    const TDiagram* d = Diagram();
    return d ? d->Zoom / 100.0 : 1.0;
}

// The page's size in display units, before zoom.
QSizeF TDiagramView::DisplaySize() const
{
    int w = 0, h = 0;
    FSurface.Host().DisplaySize(w, h);
    return {double(w), double(h)};
}

// Takes off the ruler, adds the scroll position, then undoes the zoom. With a ruler of 20, scroll
// 100 and zoom 200, client x 60 becomes (60 - 20 + 100) / 2 = 70. The result is not limited to the
// page, so callers test or clamp it.
QPointF TDiagramView::ToDisplay(const QPointF& client) const
{
    const double zf = ZoomFactor();
    return {(client.x() - RulerLeft() + horizontalScrollBar()->value()) / zf,
            (client.y() - RulerTop() + verticalScrollBar()->value()) / zf};
}

// The inverse of ToDisplay: with the same numbers, 70 * 2 + 20 - 100 gives 60 again. A change to
// one needs the matching change to the other.
QPointF TDiagramView::ToClient(const QPointF& display) const
{
    const double zf = ZoomFactor();
    return {display.x() * zf + RulerLeft() - horizontalScrollBar()->value(),
            display.y() * zf + RulerTop() - verticalScrollBar()->value()};
}

// The range is what the zoomed page, the ruler and a margin exceed the viewport by. A page 800
// wide at zoom 150 with a ruler of 20 in a viewport of 1000 gives 1200 + 20 + 20 - 1000 = 240; a
// page that fits gives 0. A smaller range can pull the scroll value back and so lead to
// scrollContentsBy.
void TDiagramView::UpdateScrollBars()
{
    const QSizeF size = DisplaySize() * ZoomFactor();
    const QSize area = viewport()->size();
    const int margin = 20;
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.width())) + RulerLeft() + margin - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(size.height())) + RulerTop() + margin - area.height()));
}

// While FHoldRefresh is set the request is just noted, so that the handler holding it can choose a
// cheaper way to repaint once its command is done.
void TDiagramView::Refresh()
{
    if (FHoldRefresh) {
        FRefreshHeld = true;
        return;
    }
    EndPreview();
    if (TDiagram* d = Diagram()) {
        // Minimum sizes and layout before painting; painting itself changes nothing.
        FSurface.FitBlocks(*d);
        d->UpdateLayout();
    }
    Redraw();
}

// Leaves block sizes, layout and a running preview alone, which is what a change of zoom needs.
// FDirty can go, since the whole page will be drawn again.
void TDiagramView::Redraw()
{
    FBufferValid = false;
    FDirty = QRectF();
    UpdateScrollBars();
    viewport()->update();
}

// Takes display coordinates and keeps the buffer valid, so PaintTo redraws just this part. Areas
// from several calls before one paint are united. Layout is updated for the selected controls
// alone, so use it just where nothing else has changed.
void TDiagramView::RefreshArea(const QRectF& display)
{
    EndPreview();
    if (TDiagram* d = Diagram())
        for (int i = 0; i < d->SelectedCount(); ++i)
            d->Selected(i)->UpdateLayout();
    FDirty = FDirty.isNull() ? display : FDirty.united(display);
    UpdateScrollBars();
    viewport()->update();
}

// The area to redraw when the selection moves. A null result means that no such area can be given,
// either because a group is selected or because nothing is; keyPressEvent then falls back to a
// full Refresh.
QRectF TDiagramView::SelectionExtent(const TDiagram& d) const
{
    // Beyond the paint extent: room for shadows and text that reach a little further.
    constexpr double Margin = 24;
    QRectF extent;
    for (int i = 0; i < d.SelectedCount(); ++i) {
        const TDiagramControl* c = d.Selected(i);
        if (c->IsGroup())
            return {};
        const QRectF r = PaintExtent(*c).adjusted(-Margin, -Margin, Margin, Margin);
        extent = extent.isNull() ? r : extent.united(r);
    }
    return extent;
}

// The buffer need not be dropped here: PaintTo compares its size with the viewport's and draws it
// anew.
void TDiagramView::resizeEvent(QResizeEvent* event)
{
    EndPreview();
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// No pixels are shifted; PaintTo finds that the buffer's scroll position differs and draws the
// page again at the new one.
void TDiagramView::scrollContentsBy(int, int)
{
    // A wheel step's new scroll range keeps its preview; any other scrolling shows the page sharp.
    if (!FWheelZoom)
        EndPreview();
    viewport()->update();
}

// A layer number outside the diagram's list counts as not locked.
bool TDiagramView::Locked(const TDiagramControl& control) const
{
    const TDiagram* d = Diagram();
    const int layer = control.LayerNumber;
    return d && layer >= 0 && layer < d->Layers.size() && !d->Layers[layer].Editable;
}

// Searches from the last control to the first, so where controls overlap the later one wins.
// Groups are never hit themselves: with groups set, a hit member yields its group, and the empty
// space between members yields whatever else lies there.
TDiagramControl* TDiagramView::ControlAt(const QPointF& display, bool groups) const
{
    TDiagram* d = Diagram();
    if (!d)
        return nullptr;
    // Four client pixels in display units, 2 at zoom 200 and 8 at zoom 50, so a line is equally
    // easy to catch at each zoom.
    const double tolerance = 4 / ZoomFactor();
    for (int i = d->ControlCount() - 1; i >= 0; --i) {
        TDiagramControl* c = d->Control(i);
        if (c->IsGroup() || !c->Visible || !d->IsLayerActive(c->LayerNumber))
            continue;
        bool hit = false;
        if (c->IsLine()) {
            const auto* line = static_cast<const TDiagramLine*>(c);
            for (int k = 0; k + 1 < line->Points.size() && !hit; ++k)
                hit = SegmentDistance(display, line->Points[k], line->Points[k + 1]) <= tolerance;
        } else {
            const QRectF r = c->BoundsRect();
            // A block without extent (an empty spinner) is never hit.
            hit = !r.isEmpty() && r.contains(display);
        }
        if (!hit)
            continue;
        if (TGroupBlock* group = groups ? d->GroupOf(c) : nullptr)
            return group;
        return c;
    }
    return nullptr;
}

// Gives 0 to 7 for a block's handle, 100 or 101 for a line's point and -1 for none; owner is
// written on a hit alone. The control selected last is tried first. Locked controls and blocks
// that may not be resized are passed over, so a press there falls through to ControlAt.
int TDiagramView::HandleAt(const QPointF& client, TDiagramControl** owner) const
{
    TDiagram* d = Diagram();
    if (!d)
        return -1;
    for (int i = d->SelectedCount() - 1; i >= 0; --i) {
        TDiagramControl* c = d->Selected(i);
        if (Locked(*c))
            continue;
        if (c->IsLine()) {
            const auto* line = static_cast<const TDiagramLine*>(c);
            for (int k = 0; k < std::min<int>(2, int(line->Points.size())); ++k) {
                const QPointF p = ToClient(line->Points[k]);
                // One pixel more than the drawn square on each side makes the handle easier to
                // catch.
                if (std::abs(p.x() - client.x()) <= HandleHalf + 1 && std::abs(p.y() - client.y()) <= HandleHalf + 1) {
                    *owner = c;
                    // Numbers from 100 up keep line points apart from block handles; the press and
                    // move code subtracts 100 to get the point's index.
                    return 100 + k;
                }
            }
            continue;
        }
        const auto* b = dynamic_cast<const TDiagramBlock*>(c);
        if (!b || HasRestriction(b->Restrictions, TRestriction::crNoResize))
            continue;
        // The corners are converted first and the handles placed in client pixels, as DrawHandles
        // does, so the squares drawn and the squares hit agree at each zoom.
        const QRectF r(ToClient(b->BoundsRect().topLeft()), ToClient(b->BoundsRect().bottomRight()));
        for (int h = 0; h < 8; ++h) {
            if (!b->Handles[h].Visible)
                continue;
            const QPointF p = HandlePoint(r, h);
            if (std::abs(p.x() - client.x()) <= HandleHalf + 1 && std::abs(p.y() - client.y()) <= HandleHalf + 1) {
                *owner = c;
                return h;
            }
        }
    }
    return -1;
}

// Rounds to the nearest multiple of step: with 10, 14 becomes 10 and 15 becomes 20. This depends
// on the grid being active, not on its being visible, and a step of 0 leaves the value alone
// instead of dividing by it.
double TDiagramView::Snap(double value, int step) const
{
    const TDiagram* d = Diagram();
    if (!d || !d->SnapGrid.Active || step <= 0)
        return value;
    return std::round(value / step) * step;
}

// ---------------------------------------------------------------------------------------------------------
// Painting

void TDiagramView::RenderPage(QPainter& p, const QRect& area, const QRect& only)
{
    // The whole area is filled first, so nothing of a new or reused image shows through; without a
    // diagram it stays at that.
    p.fillRect(area, OutsideGrey);
    TDiagram* d = Diagram();
    if (!d)
        return;
    const double zf = ZoomFactor();
    const QSizeF display = DisplaySize();
    const QPointF corner = ToClient(QPointF(display.width(), display.height()));
    const QPointF origin = ToClient(QPointF(0, 0));
    const QRectF page(origin, corner);
    p.save();
    // Keeps a page that is scrolled under the rulers off their strips.
    p.setClipRect(QRectF(RulerLeft(), RulerTop(), area.width(), area.height()));
    p.fillRect(page, ToQColor(d->Color));
    // Translating before scaling means that a point is scaled first and then shifted by an offset
    // already in client pixels, the same order as in ToClient. From here on the painter works in
    // display units.
    p.translate(origin);
    p.scale(zf, zf);
    // Intersecting keeps the ruler clip set above; replacing it would let controls paint into the
    // strips.
    p.setClipRect(QRectF(0, 0, display.width(), display.height()), Qt::IntersectClip);
    // Lines closer than 3 client pixels are left out: a grid of 5 shows at zoom 100 but not at 50,
    // where it would be 2.5. The tests for sizes above 0 also keep the loops below from running
    // for ever.
    if (d->SnapGrid.Visible && d->SnapGrid.SizeX > 0 && d->SnapGrid.SizeY > 0 && zf * d->SnapGrid.SizeX >= 3) {
        QPen pen(ToQColor(d->SnapGrid.PenColor));
        // A pen of width 0 is cosmetic: it stays one pixel wide whatever the scale.
        pen.setWidthF(0);
        p.setPen(pen);
        for (double x = 0; x <= display.width(); x += d->SnapGrid.SizeX)
            p.drawLine(QPointF(x, 0), QPointF(x, display.height()));
        for (double y = 0; y <= display.height(); y += d->SnapGrid.SizeY)
            p.drawLine(QPointF(0, y), QPointF(display.width(), y));
    }
    TPainterCanvas canvas(p);
    // Only what the viewport shows (of the part asked for: the controls that reach into it, drawn whole as the
    // full page draws them, so that its pixels come out the same).
    QRectF shown(ToDisplay(QPointF(RulerLeft(), RulerTop())), ToDisplay(QPointF(area.width(), area.height())));
    // QRect's bottomRight is the last pixel inside, so one is added to reach the outer edge: a
    // part starting at 0 and 10 wide has right 9 but ends at 10.
    if (!only.isNull())
        shown = shown.intersected(QRectF(ToDisplay(only.topLeft()), ToDisplay(only.bottomRight() + QPoint(1, 1))));
    d->Paint(canvas, shown.intersected(QRectF(0, 0, display.width(), display.height())));
    p.restore();
}

void TDiagramView::PaintTo(QPainter& p, const QRect& area)
{
    EndPreview();
    // The page is drawn once into a buffer and shown from it until the diagram, zoom, scrolling or size change.
    const TDiagram* d = Diagram();
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Size, scroll, diagram and zoom are compared here, so changing one of them needs no call to
    // drop the buffer. A change to the controls is not noticed here and has to go through Redraw
    // or RefreshArea.
    if (!FBufferValid || FBuffer.size() != area.size() || FBufferScroll != scroll || FBufferDiagram != d ||
        FBufferZoom != (d ? d->Zoom : 0)) {
        // A new image, not the old one painted over, because a preview may still share the old
        // pixels.
        FBuffer = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter bp(&FBuffer);
        RenderPage(bp, QRect(QPoint(0, 0), area.size()));
        FBufferValid = true;
        FBufferScroll = scroll;
        FBufferDiagram = d;
        FBufferZoom = d ? d->Zoom : 0;
    } else if (!FDirty.isNull()) {
        // Whole pixels around the part that changed.
        const QRect only = QRectF(ToClient(FDirty.topLeft()), ToClient(FDirty.bottomRight())).toAlignedRect()
                               .adjusted(-2, -2, 2, 2)
                               .intersected(QRect(QPoint(0, 0), area.size()));
        // Empty when the changed part is scrolled out of view; the visible buffer is then still
        // right.
        if (!only.isEmpty()) {
            // Drawn on a page of its own, never clipped (a clip would move the pixels of slanted edges), and
            // copied from there.
            if (FScratch.size() != area.size())
                FScratch = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            {
                // The inner block ends this painter before FScratch is read as a source.
                // RenderPage fills the whole image first, so nothing from an earlier use is left
                // in it.
                QPainter sp(&FScratch);
                RenderPage(sp, QRect(QPoint(0, 0), area.size()), only);
            }
            QPainter bp(&FBuffer);
            // Replaces the old pixels instead of blending the new ones over them.
            bp.setCompositionMode(QPainter::CompositionMode_Source);
            bp.drawImage(only.topLeft(), FScratch, only);
        }
    }
    // Cleared after a full drawing as well, which has covered the changed part anyway.
    FDirty = QRectF();
    p.drawImage(area.topLeft(), FBuffer);
    DrawOverPage(p, area);
}

void TDiagramView::DrawOverPage(QPainter& p, const QRect& area)
{
    // These parts are drawn on each paint and never enter the buffer, so a changed selection,
    // rubber band or mouse marker needs no more than viewport()->update(). Over a preview they
    // stay sharp for the same reason.
    if (!Diagram())
        return;
    const QSizeF display = DisplaySize();
    const QPointF corner = ToClient(QPointF(display.width(), display.height()));
    const QPointF origin = ToClient(QPointF(0, 0));
    // The display's frame: a black pen of width 2.
    p.save();
    p.setClipRect(QRectF(RulerLeft(), RulerTop(), area.width(), area.height()));
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(origin, corner));
    DrawHandles(p);
    // FRubber is kept in display units and converted here, so it stays on the page when the view
    // scrolls.
    if (FDrag == TDrag::Rubber) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(QRectF(ToClient(FRubber.topLeft()), ToClient(FRubber.bottomRight())));
    }
    p.restore();
    // After restore, because the clip above shuts out the ruler strips.
    DrawRulers(p, area);
}

void TDiagramView::DrawHandles(QPainter& p)
{
    TDiagram* d = Diagram();
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < d->SelectedCount(); ++i) {
        const TDiagramControl* c = d->Selected(i);
        // Grey tells that HandleAt will not take hold of this control's handles.
        const QBrush fill = Locked(*c) ? QBrush(Qt::gray) : QBrush(QColor(0x00, 0xC0, 0x00));
        p.setBrush(fill);
        if (c->IsLine()) {
            const auto* line = static_cast<const TDiagramLine*>(c);
            for (const QPointF& pt : line->Points) {
                const QPointF q = ToClient(pt);
                p.drawRect(QRectF(q.x() - HandleHalf, q.y() - HandleHalf, 2 * HandleHalf, 2 * HandleHalf));
            }
            continue;
        }
        const auto* b = dynamic_cast<const TDiagramBlock*>(c);
        if (!b)
            continue;
        const QRectF r(ToClient(b->BoundsRect().topLeft()), ToClient(b->BoundsRect().bottomRight()));
        // Saving around the dashed outline brings back the solid pen and the fill for the handle
        // squares.
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        p.drawRect(r);
        p.restore();
        for (int h = 0; h < 8; ++h) {
            if (!b->Handles[h].Visible)
                continue;
            const QPointF q = HandlePoint(r, h);
            p.drawRect(QRectF(q.x() - HandleHalf, q.y() - HandleHalf, 2 * HandleHalf, 2 * HandleHalf));
        }
        // The ninth handle: the rotation handle of blocks that may turn.
        if (b->Handles[8].Visible && CanRotateByMouse(*b)) {
            // r is in client pixels, so the circle sits 12 pixels above the block at each zoom.
            const QPointF q(r.center().x(), r.top() - 12);
            p.drawEllipse(q, HandleHalf, HandleHalf);
        }
    }
}

void TDiagramView::DrawRulers(QPainter& p, const QRect& area)
{
    TDiagram* d = Diagram();
    const int rl = RulerLeft();
    const int rt = RulerTop();
    if (!rl && !rt)
        return;
    const double zf = ZoomFactor();
    const QColor color = ToQColor(d->TopRuler.Color);
    p.save();
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    // Doubles the distance until ticks are far enough apart: 5 divisions at zoom 50 would be 2.5
    // pixels, so 10 is used, giving 5 pixels. A count of 0 or less starts from 1, as doubling 0
    // would never end.
    auto step = [zf](int divisions) {
        // Ticks at least 4 client pixels apart, labels every ten ticks.
        int s = std::max(1, divisions);
        while (s * zf < 4)
            s *= 2;
        return s;
    };
    if (rt) {
        p.fillRect(QRect(0, 0, area.width(), rt), color);
        const int s = step(d->TopRuler.Divisions);
        // The multiple of s at or before the visible edge: with the edge at 37 and s = 10 it is
        // 30. Starting from a multiple keeps the ticks at fixed display positions while the view
        // scrolls.
        const double first = std::floor(ToDisplay(QPointF(rl, 0)).x() / s) * s;
        // The loop has no condition of its own; it ends at the break once a tick lies past the
        // strip.
        for (double x = std::max(0.0, first);; x += s) {
            const double cx = ToClient(QPointF(x, 0)).x();
            if (cx > area.width())
                break;
            // x is a whole multiple of a whole number here, so comparing the remainder with 0 is
            // exact. With s = 4 the long, labelled ticks stand at 0, 40 and 80.
            const bool major = std::fmod(x, 10.0 * s) == 0;
            p.setPen(Qt::black);
            p.drawLine(QPointF(cx, rt), QPointF(cx, major ? 0 : rt - 5));
            if (major)
                p.drawText(QPointF(cx + 2, 9), QString::number(int(x)));
        }
    }
    if (rl) {
        p.fillRect(QRect(0, 0, rl, area.height()), color);
        const int s = step(d->LeftRuler.Divisions);
        const double first = std::floor(ToDisplay(QPointF(0, rt)).y() / s) * s;
        for (double y = std::max(0.0, first);; y += s) {
            const double cy = ToClient(QPointF(0, y)).y();
            if (cy > area.height())
                break;
            const bool major = std::fmod(y, 10.0 * s) == 0;
            p.setPen(Qt::black);
            p.drawLine(QPointF(rl, cy), QPointF(major ? 0 : rl - 5, cy));
            if (major)
                p.drawText(QPointF(1, cy - 2), QString::number(int(y)));
        }
    }
    // Clears the corner where the strips cross, which ticks and labels of both may have reached.
    if (rl && rt)
        p.fillRect(QRect(0, 0, rl, rt), color);
    // The markers of the mouse position, while nothing is dragged and the mouse is over the display.
    const QSizeF display = DisplaySize();
    const QPoint m = FMouseClient;
    if (!FSurface.ControlMouseDown && !FSurface.Resizing && rl && rt && hasFocus() && m.x() >= rl && m.y() >= rt &&
        m.x() <= zf * display.width() + rl && m.y() <= zf * display.height() + rt) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(m.x(), 0), QPointF(m.x(), rt));
        p.drawLine(QPointF(0, m.y()), QPointF(rl, m.y()));
    }
    p.restore();
}

// A preview is used just for the diagram and viewport size it was made for; otherwise PaintTo ends
// it and draws the page sharp.
void TDiagramView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    if (FPreview && FPreviewDiagram == Diagram() && FPreviewPage.size() == area.size()) {
        DrawPreview(p, area);
        DrawOverPage(p, area);
        return;
    }
    PaintTo(p, area);
}

// ---------------------------------------------------------------------------------------------------------
// The preview of a wheel zoom

bool TDiagramView::ContinuePreview()
{
    // Has to be called before the zoom changes, since it records the zoom and scroll that the
    // buffer was drawn with. Returns false when there is no fitting picture to scale, and the
    // caller must then redraw.
    const TDiagram* d = Diagram();
    if (!d)
        return false;
    // Later steps keep the first picture, so each is scaled from the sharp page and the loss does
    // not add up.
    if (!FPreview) {
        // Only a buffer that holds the page exactly as shown now is scaled.
        const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
        if (!FBufferValid || !FDirty.isNull() || FBufferDiagram != d || FBufferZoom != d->Zoom ||
            FBufferScroll != scroll || FBuffer.size() != viewport()->size())
            return false;
        FPreviewPage = FBuffer; // shared: the next drawing of the page makes a buffer of its own
        FPreviewZoom = d->Zoom;
        FPreviewScroll = scroll;
        FPreviewDiagram = d;
        FPreview = true;
    }
    FPreviewTimer->start();
    return true;
}

// Does nothing when no preview runs, so handlers can call it freely. The buffer still has the zoom
// from before the wheel turned, so the next paint sees the difference and draws the page sharp.
void TDiagramView::EndPreview()
{
    if (!FPreview)
        return;
    FPreview = false;
    FPreviewTimer->stop();
    FPreviewPage = QImage();
    FPreviewDiagram = nullptr;
    viewport()->update();
}

void TDiagramView::DrawPreview(QPainter& p, const QRect& area)
{
    // Not null: paintEvent has found it equal to FPreviewDiagram, which is set while a preview
    // runs.
    const TDiagram* d = Diagram();
    const QPointF rulers(RulerLeft(), RulerTop());
    const QRectF client(rulers, QPointF(area.width(), area.height()));
    // The display point at client point c of the picture is now at rulers - scroll + k * (c - rulers + its scroll).
    const double k = double(d->Zoom) / FPreviewZoom;
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QTransform scaled;
    // The calls act on a point in reverse order: the last takes off the ruler and adds the old
    // scroll, then comes the scaling, then ruler and new scroll. With a ruler of 20, old scroll 0,
    // new scroll 50 and k = 1.5, picture point 120 lands at 20 - 50 + 1.5 * 100 = 120.
    scaled.translate(rulers.x() - scroll.x(), rulers.y() - scroll.y());
    scaled.scale(k, k);
    scaled.translate(FPreviewScroll.x() - rulers.x(), FPreviewScroll.y() - rulers.y());
    // The page and outside colours only where the picture leaves whole pixels uncovered.
    const QRectF covered = scaled.mapRect(client).intersected(client);
    // Rounded inwards, so half covered pixels still get a background. A picture from 20.4 to 99.6
    // covers the pixels 21 to 98 fully; the 1 is taken off because QRect names its last pixel, not
    // the edge after it.
    const QRect inside(QPoint(int(std::ceil(covered.left())), int(std::ceil(covered.top()))),
                       QPoint(int(std::floor(covered.right())) - 1, int(std::floor(covered.bottom())) - 1));
    p.save();
    // Cutting out the covered part avoids painting most pixels twice; when nothing is covered the
    // whole area is filled.
    p.setClipRegion(QRegion(area).subtracted(inside.isValid() ? inside : QRect()));
    p.fillRect(area, OutsideGrey);
    p.setClipRect(client, Qt::IntersectClip);
    const QSizeF display = DisplaySize();
    p.fillRect(QRectF(ToClient(QPointF(0, 0)), ToClient(QPointF(display.width(), display.height()))),
               ToQColor(d->Color));
    // Replaces the cut-out region, which shut out exactly the place where the picture goes. It is
    // set before the transform and so is meant in client pixels.
    p.setClipRect(client);
    p.setTransform(scaled, true);
    // Pixels picked, not blended: the page is opaque, and a step must cost less than a frame.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Taking the client rectangle as the source too leaves out the buffer's ruler strips, which
    // would otherwise be scaled into the page.
    p.drawImage(client, FPreviewPage, client);
    p.restore();
}

// ---------------------------------------------------------------------------------------------------------
// Mouse

void TDiagramView::mousePressEvent(QMouseEvent* event)
{
    EndPreview(); // a click works on the page drawn sharp
    TDiagram* d = Diagram();
    if (!d)
        return;
    setFocus();
    const QPointF client = event->position();
    const QPointF at = ToDisplay(client);
    const unsigned shift = ShiftOf(event->modifiers());
    if (event->button() == Qt::RightButton) {
        FSurface.DiagramMouseDown();
        if (OnPopupMenu)
            OnPopupMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // In insertion mode a left press places a component and starts no drag; a press outside the
    // page is swallowed.
    if (d->InsertionMode != TInsertionMode::imNone) {
        const QSizeF display = DisplaySize();
        if (at.x() >= 0 && at.y() >= 0 && at.x() <= display.width() && at.y() <= display.height()) {
            const QPointF snapped(Snap(at.x(), d->SnapGrid.SizeX), Snap(at.y(), d->SnapGrid.SizeY));
            FSurface.InsertAt(*d, snapped, shift & ssShift);
            Refresh();
        }
        return;
    }
    // FPressDisplay stays where the drag began, while FLastDisplay advances by the movement really
    // applied. Their difference is the total shift, which CancelMouseOperation takes back.
    FPressDisplay = at;
    FLastDisplay = at;
    FChanged = false;
    TDiagramControl* owner = nullptr;
    // Handles come before controls, because their squares reach beyond their own control and may
    // lie over another.
    const int handle = HandleAt(client, &owner);
    if (handle >= 0 && owner) {
        // Kept by name, not by pointer: resize and line drags look the control up on each move and
        // do nothing when it is gone.
        FDragControl = owner->Name;
        FHandle = handle;
        if (handle >= 100) {
            FDrag = TDrag::LineEnd;
            if (auto* line = dynamic_cast<TDiagramLine*>(owner); line && handle - 100 < line->Points.size())
                FStartPoint = line->Points[handle - 100];
        } else {
            FDrag = TDrag::Resize;
            // Each resize step, and the undo, starts from this rectangle. It is read again below
            // because DControlResizing may change the bounds.
            FStartRect = owner->BoundsRect();
            FSurface.DControlResizing(*d);
            FStartRect = owner->BoundsRect(); // a group may have grown
        }
        return;
    }
    TDiagramControl* hit = ControlAt(at);
    // A press on the empty page starts a rubber band; with Shift the present selection is kept and
    // added to.
    if (!hit) {
        FSurface.DiagramMouseDown();
        if (!(shift & ssShift))
            d->ClearSelection();
        FDrag = TDrag::Rubber;
        FRubber = QRectF(at, at);
        viewport()->update();
        return;
    }
    FSurface.DControlMouseDown();
    // Shift switches the control in or out of the selection. Without it, pressing a control that
    // is already selected keeps the whole selection, so that several can be dragged together.
    if (shift & ssShift) {
        if (d->IsSelected(hit))
            d->Unselect(hit);
        else
            d->Select(hit, true);
    } else if (!d->IsSelected(hit)) {
        d->Select(hit, false);
    }
    FSurface.DControlClick(*hit);
    FDragControl = hit->Name;
    // Asked again, since a Shift press may just have taken the control out of the selection; then
    // nothing is dragged.
    FDrag = d->IsSelected(hit) ? TDrag::Move : TDrag::None;
    viewport()->update();
}

void TDiagramView::mouseMoveEvent(QMouseEvent* event)
{
    TDiagram* d = Diagram();
    const QPointF client = event->position();
    const QPoint oldMouse = FMouseClient;
    FMouseClient = client.toPoint();
    if (!d)
        return;
    const QPointF at = ToDisplay(client);
    const QSizeF display = DisplaySize();
    switch (FDrag) {
    case TDrag::None: {
        FSurface.MouseMove(client.x(), client.y(), RulerLeft(), RulerTop(), horizontalScrollBar()->value(),
                           verticalScrollBar()->value());
        // The ruler strips show the markers at the new mouse position.
        if (RulerLeft() && RulerTop()) {
            viewport()->update(QRect(0, 0, viewport()->width(), RulerTop()));
            viewport()->update(QRect(0, 0, RulerLeft(), viewport()->height()));
        }
        (void)oldMouse;
        return;
    }
    case TDrag::Move: {
        double dx = at.x() - FLastDisplay.x();
        double dy = at.y() - FLastDisplay.y();
        // The whole distance since the press is snapped, not the position, so controls keep their
        // offset from the grid. With a grid of 10, 14 units of travel move them 10; at 16 the
        // total is 20, and the 10 already applied are taken off.
        if (d->SnapGrid.Active) {
            dx = Snap(at.x() - FPressDisplay.x(), d->SnapGrid.SizeX) - (FLastDisplay.x() - FPressDisplay.x());
            dy = Snap(at.y() - FPressDisplay.y(), d->SnapGrid.SizeY) - (FLastDisplay.y() - FPressDisplay.y());
        }
        // The selection stays inside the page; locked layers stay where they are.
        QRectF united;
        for (int i = 0; i < d->SelectedCount(); ++i)
            if (!Locked(*d->Selected(i)))
                united = united.united(d->Selected(i)->BoundsRect());
        if (united.isNull())
            return;
        // One limit for the whole selection keeps the controls' distances from each other. With
        // the leftmost edge at 30, dx cannot go below -30; with the rightmost at 750 on a page of
        // 800, it cannot exceed 50.
        dx = std::clamp(dx, -united.left(), display.width() - united.right());
        dy = std::clamp(dy, -united.top(), display.height() - united.bottom());
        if (dx == 0 && dy == 0)
            return;
        for (int i = 0; i < d->SelectedCount(); ++i) {
            TDiagramControl* c = d->Selected(i);
            // A member whose group is selected as well is left to the move of its group.
            if (!Locked(*c) && !(d->GroupOf(c) && d->IsSelected(d->GroupOf(c))))
                d->MoveControl(c, dx, dy);
        }
        // Advances by what was applied, not to the mouse. Travel held back by the grid or the
        // page's edge stays in the difference and counts in the next step.
        FLastDisplay += QPointF(dx, dy);
        FChanged = true;
        Refresh();
        return;
    }
    case TDrag::Resize: {
        auto* b = dynamic_cast<TDiagramBlock*>(d->FindControl(FDragControl));
        if (!b)
            return;
        // Snapping comes before clamping, so the page's edge can be reached even off the grid: on
        // a page 805 wide with a grid of 10, 808 snaps to 810 and is clamped to 805.
        const double x = std::clamp(Snap(at.x(), d->SnapGrid.SizeX), 0.0, display.width());
        const double y = std::clamp(Snap(at.y(), d->SnapGrid.SizeY), 0.0, display.height());
        // Built from the starting rectangle each time, so rounding and limits of earlier steps do
        // not pile up.
        QRectF r = FStartRect;
        // A dragged side stops at the opposite one, so width and height can shrink to 0 but not
        // turn negative. Corner handles pass two of these four tests, side handles one.
        if (FHandle == 0 || FHandle == 6 || FHandle == 7)
            r.setLeft(std::min(x, r.right()));
        if (FHandle == 2 || FHandle == 3 || FHandle == 4)
            r.setRight(std::max(x, r.left()));
        if (FHandle == 0 || FHandle == 1 || FHandle == 2)
            r.setTop(std::min(y, r.bottom()));
        if (FHandle == 4 || FHandle == 5 || FHandle == 6)
            r.setBottom(std::max(y, r.top()));
        // Compared with the current bounds after the constraints, so a move that they cancel out
        // costs no refresh.
        r = ConstrainMouseResize(*b, r);
        if (r == b->BoundsRect())
            return;
        ResizeBlock(*d, *b, r);
        FChanged = true;
        Refresh();
        return;
    }
    case TDrag::LineEnd: {
        auto* line = dynamic_cast<TDiagramLine*>(d->FindControl(FDragControl));
        const int k = FHandle - 100;
        if (!line || k >= line->Points.size())
            return;
        line->Points[k] = QPointF(std::clamp(Snap(at.x(), d->SnapGrid.SizeX), 0.0, display.width()),
                                  std::clamp(Snap(at.y(), d->SnapGrid.SizeY), 0.0, display.height()));
        FChanged = true;
        Refresh();
        return;
    }
    case TDrag::Rubber:
        // Normalized, because dragging up or left would give a negative width or height.
        FRubber = QRectF(FPressDisplay, at).normalized();
        viewport()->update();
        return;
    }
}

void TDiagramView::ResizeBlock(TDiagram& d, TDiagramBlock& b, const QRectF& r)
{
    // Members are scaled about the group's old top left corner. For a group at x 10 that grows
    // from 100 to 200 wide, a member at 30 and 20 wide goes to 10 + 20 * 2 = 50 and becomes 40
    // wide.
    if (b.IsGroup()) {
        // Members follow their group's new rectangle.
        const QRectF old = b.BoundsRect();
        // A group without width or height has no ratio to scale by; a factor of 1 avoids the
        // division by zero.
        const double sx = old.width() > 0 ? r.width() / old.width() : 1;
        const double sy = old.height() > 0 ? r.height() / old.height() : 1;
        for (const QString& m : static_cast<TGroupBlock&>(b).Members)
            if (auto* mb = dynamic_cast<TDiagramBlock*>(d.FindControl(m))) {
                mb->Left = r.left() + (mb->Left - old.left()) * sx;
                mb->Top = r.top() + (mb->Top - old.top()) * sy;
                mb->Width *= sx;
                mb->Height *= sy;
            }
    }
    // Set after the members, whose new places are worked out from the group's old bounds.
    b.Left = r.left();
    b.Top = r.top();
    b.Width = r.width();
    b.Height = r.height();
}

void TDiagramView::CancelMouseOperation()
{
    TDiagram* d = Diagram();
    const TDrag drag = FDrag;
    // Cleared first, so that mouse moves after the cancel are treated as free ones although the
    // button may still be down.
    FDrag = TDrag::None;
    if (d && FChanged) {
        switch (drag) {
        case TDrag::Move: {
            // The reverse of all the movement applied since the press.
            const QPointF back = FPressDisplay - FLastDisplay;
            for (int i = 0; i < d->SelectedCount(); ++i) {
                TDiagramControl* c = d->Selected(i);
                // The same test as in the move itself, so just those controls go back that were
                // moved.
                if (!Locked(*c) && !(d->GroupOf(c) && d->IsSelected(d->GroupOf(c))))
                    d->MoveControl(c, back.x(), back.y());
            }
            break;
        }
        case TDrag::Resize:
            if (auto* b = dynamic_cast<TDiagramBlock*>(d->FindControl(FDragControl)))
                ResizeBlock(*d, *b, FStartRect);
            FSurface.Resizing = false;
            break;
        case TDrag::LineEnd:
            if (auto* line = dynamic_cast<TDiagramLine*>(d->FindControl(FDragControl));
                line && FHandle - 100 < line->Points.size())
                line->Points[FHandle - 100] = FStartPoint;
            break;
        default:
            break;
        }
    }
    FChanged = false;
    FRubber = QRectF();
    FSurface.ControlMouseDown = false;
    FSurface.FormEscape();
    Refresh();
}

void TDiagramView::mouseReleaseEvent(QMouseEvent* event)
{
    TDiagram* d = Diagram();
    const TDrag drag = FDrag;
    FDrag = TDrag::None;
    if (!d || event->button() != Qt::LeftButton)
        return;
    switch (drag) {
    case TDrag::Move:
        // A click without movement skips AfterMove but still reports the mouse button going up.
        if (FChanged)
            FSurface.AfterMove(*d);
        FSurface.DControlMouseUp(d->FindControl(FDragControl));
        break;
    case TDrag::Resize:
        FSurface.AfterResize(*d);
        if (!FChanged)
            FSurface.Resizing = false;
        break;
    case TDrag::LineEnd:
        if (FChanged)
            FSurface.AfterResize(*d);
        break;
    case TDrag::Rubber: {
        // A click on the empty page without dragging leaves a band without extent, which selects
        // nothing.
        if (FRubber.width() > 0 || FRubber.height() > 0) {
            d->BeginUpdate();
            for (int i = 0; i < d->ControlCount(); ++i) {
                TDiagramControl* c = d->Control(i);
                // Members are passed over: their group is a control in this list too and is
                // selected as a whole.
                if (d->GroupOf(c) || !c->Visible || !d->IsLayerActive(c->LayerNumber))
                    continue;
                if (FRubber.intersects(c->BoundsRect()) || FRubber.contains(c->BoundsRect()))
                    d->Select(c, true);
            }
            d->EndUpdate();
        }
        FRubber = QRectF();
        break;
    }
    case TDrag::None:
        FSurface.DControlMouseUp(d->FindControl(FDragControl));
        break;
    }
    FSurface.ControlMouseDown = false;
    FChanged = false;
    Refresh();
}

void TDiagramView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click here instead of to mousePressEvent, so no drag
    // starts with it.
    EndPreview();
    TDiagram* d = Diagram();
    if (!d || event->button() != Qt::LeftButton)
        return;
    // The member under the mouse, not its group.
    if (TDiagramControl* c = ControlAt(ToDisplay(event->position()), false))
        FSurface.DControlDblClick(*d, *c);
    Refresh();
}

bool TDiagramView::viewportEvent(QEvent* event)
{
    // For a scroll area, tooltip requests come through the viewport, so help->pos() is already a
    // client position.
    if (event->type() == QEvent::ToolTip) {
        TDiagram* d = Diagram();
        auto* help = static_cast<QHelpEvent*>(event);
        // The control itself, not its group: the hint of a member names its group.
        TDiagramControl* c = d ? ControlAt(ToDisplay(help->pos()), false) : nullptr;
        // Stays null unless HintText names a control to keep the text in its Hint.
        TDiagramControl* target = nullptr;
        const QString text = c ? FSurface.HintText(*d, *c, &target) : QString();
        if (!text.isEmpty()) {
            if (target)
                target->Hint = text;
            QToolTip::showText(help->globalPos(), text, viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---------------------------------------------------------------------------------------------------------
// Keys and wheel

bool TDiagramView::InsertByKey(const QKeyEvent& event)
{
    // False tells keyPressEvent to go on with its normal handling; Enter is taken here just while
    // a component waits to be placed.
    TDiagram* d = Diagram();
    if (!d || d->InsertionMode == TInsertionMode::imNone ||
        (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter))
        return false;
    // Enter places the component where the mouse points on the display, else in the middle of the display's
    // visible part.
    const QSizeF display = DisplaySize();
    const QRectF page(QPointF(0, 0), display);
    // The pointer can be anywhere on the desktop, so it must be inside the viewport and over the
    // page to count.
    const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
    QPointF at = ToDisplay(mouse);
    if (!viewport()->rect().contains(mouse) || !page.contains(at)) {
        const QRectF shown = QRectF(ToDisplay(QPointF(0, 0)), ToDisplay(QPointF(viewport()->rect().bottomRight())))
                                 .intersected(page);
        // With the page scrolled wholly out of view there is no middle to use, so its top left
        // corner is taken.
        at = shown.isEmpty() ? QPointF(0, 0) : shown.center();
    }
    const QPointF snapped(Snap(at.x(), d->SnapGrid.SizeX), Snap(at.y(), d->SnapGrid.SizeY));
    FSurface.InsertAt(*d, snapped, event.modifiers() & Qt::ShiftModifier);
    Refresh();
    return true;
}

void TDiagramView::keyPressEvent(QKeyEvent* event)
{
    EndPreview(); // a key works on the page drawn sharp
    TDiagram* d = Diagram();
    if (!d) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (InsertByKey(*event)) {
        event->accept();
        return;
    }
    const int key = DesignKeyNumber(event->key());
    // Escape is not used up here; it goes on to KeyDown below.
    if (key == DesignKeys::Escape)
        FSurface.FormEscape();
    // An arrow moving the selection touches only the selected controls: the page is drawn anew where they
    // were and where they are.
    const unsigned shift = ShiftOf(event->modifiers());
    const bool move = key >= DesignKeys::Left && key <= DesignKeys::Down && !(shift & (ssShift | ssCtrl | ssAlt));
    // Has to be measured before KeyDown moves the controls, or the place they left would not be
    // redrawn.
    const QRectF before = move ? SelectionExtent(*d) : QRectF();
    // A Refresh called while the key is handled would repaint the whole page. It is held until the
    // result shows whether a smaller area is enough, and the hold is lifted before the calls
    // below, which would otherwise just be noted too.
    FHoldRefresh = true;
    FRefreshHeld = false;
    const bool handled = key && FSurface.KeyDown(*d, key, shift);
    FHoldRefresh = false;
    if (handled) {
        // The key may have changed the screen, so d is compared with the current diagram before it
        // is read again.
        const QRectF after = !before.isNull() && Diagram() == d ? SelectionExtent(*d) : QRectF();
        if (!after.isNull())
            RefreshArea(before.united(after));
        else
            Refresh();
        event->accept();
        return;
    }
    // The surface did not take the key, but something asked for a repaint meanwhile.
    if (FRefreshHeld)
        Refresh();
    if (key == DesignKeys::Left || key == DesignKeys::Right || key == DesignKeys::Up || key == DesignKeys::Down) {
        event->accept(); // the arrows never scroll the view
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TDiagramView::wheelEvent(QWheelEvent* event)
{
    // Every wheel step zooms (the main window's Zoom In and Zoom Out); the view never scrolls by wheel.
    const int delta = event->angleDelta().y();
    if (delta != 0 && Diagram()) {
        // The zoom changes no control: the page is drawn anew at the new scale without fitting the blocks again.
        // While the wheel turns the page shown is the last sharp one scaled; it is drawn sharp once the wheel
        // rests.
        const bool preview = ContinuePreview();
        // Keeps a Refresh called during the zoom command from fitting the blocks and ending the
        // preview. The held request is not looked at afterwards, since both branches below
        // repaint.
        FHoldRefresh = true;
        FWheelZoom = true;
        FSurface.Host().RunCommand(delta > 0 ? TDesignCommand::ZoomIn : TDesignCommand::ZoomOut);
        // FPreview is asked again because the command may have led to EndPreview.
        if (preview && FPreview) {
            // FWheelZoom must still be set here: the new range can move the scroll value, and
            // scrollContentsBy would then end the preview.
            UpdateScrollBars();
            viewport()->update();
        } else {
            Redraw();
        }
        FWheelZoom = false;
        FHoldRefresh = false;
    }
    // Accepted even for a sideways turn or without a diagram, so the event does not go on to a
    // parent widget.
    event->accept();
}

// ---------------------------------------------------------------------------------------------------------
// Drops from the palette

void TDiagramView::dragEnterEvent(QDragEnterEvent* event)
{
    // Without a CanAcceptDrop callback, palette drops are accepted.
    if (event->mimeData()->hasFormat(PaletteMimeType()) && (!CanAcceptDrop || CanAcceptDrop()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDiagramView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(PaletteMimeType()) && (!CanAcceptDrop || CanAcceptDrop()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TDiagramView::dropEvent(QDropEvent* event)
{
    // Asked once more, as the answer may have changed since the last move.
    if (!event->mimeData()->hasFormat(PaletteMimeType()) || (CanAcceptDrop && !CanAcceptDrop())) {
        event->ignore();
        return;
    }
    const QString caption = QString::fromUtf8(event->mimeData()->data(PaletteMimeType()));
    const QPointF pos = event->position();
    // The position goes out in client pixels, along with the ruler and scroll offsets needed to
    // turn it into a place on the page.
    FSurface.DragDrop(caption, pos.x(), pos.y(), RulerLeft(), RulerTop(), horizontalScrollBar()->value(),
                      verticalScrollBar()->value());
    event->acceptProposedAction();
    // The drag began in another widget; taking the focus lets the next keys act on this view.
    setFocus();
    Refresh();
}
