#include "components/KindPainters.h"

#include "components/CaptionPainter.h"
#include "components/DgrComponent.h"

#include <QImage>

// The embedded resources live in a static library: make sure they are registered before use.
static void RegisterEmbeddedResources()
{
    Q_INIT_RESOURCE(embedded);
}

static QImage EmbeddedImage(const QString& path)
{
    static const bool registered = [] {
        RegisterEmbeddedResources();
        return true;
    }();
    (void)registered;
    return QImage(path);
}

void PaintLabelText(const TDgrComponent& c, TCanvas& canvas)
{
    // The cells as the block draws them, on the plain path when the caption font is not TrueType.
    PaintCaptionCells(c, canvas, TCaptionLook());
}

void PaintAudioPicture(const TDgrComponent& c, TCanvas& canvas)
{
    static const QImage picture = EmbeddedImage(QStringLiteral(":/lumidesk/audio.png"));
    if (picture.isNull())
        return; // without its picture the component shows as its empty rectangle
    canvas.DrawImage(QRectF(0, 0, c.Width, c.Height), picture, c.LocalMap(), c.Transparency);
}

TCanvasPen WidgetPen(const TDgrComponent& c)
{
    TCanvasPen pen;
    pen.Color = c.Pen.Color;
    pen.Width = c.Pen.Width;
    pen.Transparency = c.Pen.Style == TPenStyle::psClear ? 100 : c.Transparency;
    return pen;
}

TCanvasBrush WidgetBackBrush(const TDgrComponent& c)
{
    TCanvasBrush brush;
    brush.Transparency = c.Transparency;
    brush.Style = c.Transparent ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
    brush.Color = c.ColorProp("BackColor");
    return brush;
}
