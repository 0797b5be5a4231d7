#pragma once
// The diagram view: shows the current screen's diagram at its zoom with pixel rulers, scroll bars, the grey
// area beyond the display, the display frame and the selection handles, and turns mouse, key, wheel and drop
// input into the design surface's handlers.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <functional>

class QKeyEvent;
class QTimer;
class TDesignSurface;
class TDiagram;
class TDiagramBlock;
class TDiagramControl;
class TMyScreen;

class TDiagramView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TDiagramView(TDesignSurface& surface, QWidget* parent = nullptr);

    // The MIME type of a palette item dragged onto the view (its caption as UTF-8).
    static QString PaletteMimeType() { return QStringLiteral("application/x-lumidesk-palette-item"); }
    static constexpr int RulerSize = 20;

    void SetScreen(TMyScreen* screen);
    TMyScreen* Screen() const { return FScreen; }
    // Fits the shown blocks, lays the diagram out, sizes the scroll bars and repaints (the page is drawn anew).
    void Refresh();

    int RulerLeft() const;
    int RulerTop() const;
    double ZoomFactor() const;
    // Client point of the viewport to display pixels and back.
    QPointF ToDisplay(const QPointF& client) const;
    QPointF ToClient(const QPointF& display) const;
    // The topmost shown control at a display point (a group member gives its group when groups is set); null
    // for none. Blocks without extent are never hit.
    TDiagramControl* ControlAt(const QPointF& display, bool groups = true) const;
    // Paints the diagram as the view shows it on a painter the size of the viewport; the page is always drawn
    // sharp (a wheel zoom's preview ends).
    void PaintTo(QPainter& painter, const QRect& area);
    // While the wheel zooms, the view shows the last sharp page scaled to the new zoom (the frame, handles and
    // rulers drawn as always); the page is drawn sharp once the wheel rests, or at once when a click, a key, a
    // change, a scroll or a paint through PaintTo needs it.
    bool Previewing() const { return FPreview; }
    // Ends the preview of a wheel zoom: the page is drawn sharp at the next paint.
    void EndPreview();
    static constexpr int PreviewRestMs = 150; // the wheel rests after this long without a step
    // Ends the mouse operation under way: a move, resize or line-end drag puts its controls back where the press
    // found them, a rubber band is dropped, an insertion waiting for its click is cancelled.
    void CancelMouseOperation();

    // Whether a drop of a palette item is accepted now (the palette is dragging one).
    std::function<bool()> CanAcceptDrop;
    // The right button on the diagram: the main window's pop-up menu at a global point.
    std::function<void(const QPoint& global)> OnPopupMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    enum class TDrag : uint8_t { None, Move, Resize, LineEnd, Rubber };
    TDiagram* Diagram() const;
    void UpdateScrollBars();
    // The whole page drawn anew at the next paint, the model left as it is.
    void Redraw();
    // Repaints after a change of the selected controls alone that left them inside the display rectangle: they
    // are laid out again and the page is drawn anew there alone, the rest shown from the buffer.
    void RefreshArea(const QRectF& display);
    QSizeF DisplaySize() const;
    // The handle of a selected control at a client point: 0..7 around a block, 100/101 the ends of a line.
    int HandleAt(const QPointF& client, TDiagramControl** owner) const;
    bool Locked(const TDiagramControl& control) const;
    double Snap(double value, int step) const;
    void DrawRulers(QPainter& p, const QRect& area);
    // The page with its grid and controls (what the buffer keeps); with only given, just the controls that reach
    // into that part.
    void RenderPage(QPainter& p, const QRect& area, const QRect& only = QRect());
    // The display rectangle the selected controls may draw in; null when a selected group moves members with it.
    QRectF SelectionExtent(const TDiagram& d) const;
    void DrawHandles(QPainter& p);
    // What is drawn over the page: the display's frame, the handles, the rubber band and the rulers.
    void DrawOverPage(QPainter& p, const QRect& area);
    // A wheel zoom step: keeps the sharp page shown now as the preview's picture (unless a preview is under way)
    // and waits again for the wheel to rest; false when no sharp page is at hand.
    bool ContinuePreview();
    // The preview's picture scaled from its zoom and scrolling to the view's, on the page and outside colours.
    void DrawPreview(QPainter& p, const QRect& area);
    // Enter during a placement places the component; false for any other key or without a placement.
    bool InsertByKey(const QKeyEvent& event);
    // Gives a block (a group with its members) a new rectangle.
    void ResizeBlock(TDiagram& d, TDiagramBlock& b, const QRectF& r);

    TDesignSurface& FSurface;
    TMyScreen* FScreen = nullptr;
    TDrag FDrag = TDrag::None;
    QPointF FPressDisplay;
    QPointF FLastDisplay;
    QPoint FMouseClient{-1, -1};
    QRectF FStartRect;
    QPointF FStartPoint; // the dragged line end where the press found it
    int FHandle = -1;
    QString FDragControl;
    bool FChanged = false;
    QRectF FRubber;
    QImage FBuffer;
    bool FBufferValid = false;
    QPoint FBufferScroll;
    const TDiagram* FBufferDiagram = nullptr;
    int FBufferZoom = 0;
    QImage FScratch;        // where a part of the page is drawn anew before it is copied into the buffer
    QRectF FDirty;          // display rectangle of the buffer to draw anew (RefreshArea)
    bool FHoldRefresh = false; // a key's change is under way: its refresh waits to be told what it touched
    bool FRefreshHeld = false;
    bool FPreview = false;     // a wheel zoom shows FPreviewPage scaled
    bool FWheelZoom = false;   // a wheel step is changing the zoom (its scrolling keeps the preview)
    QImage FPreviewPage;       // the sharp page the preview scales, drawn at FPreviewZoom and FPreviewScroll
    int FPreviewZoom = 0;
    QPoint FPreviewScroll;
    const TDiagram* FPreviewDiagram = nullptr;
    QTimer* FPreviewTimer = nullptr;
};
