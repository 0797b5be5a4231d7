#include "components/KindPainters.h"

#include "components/DgrComponent.h"

#include <QImage>

void PaintLabelText(const TDgrComponent& c, TCanvas& canvas)
{
    // The cells carry their own font (the label does not use the block's or the diagram's font).
    c.DrawCellsInherited(canvas);
}

void PaintAudioPicture(const TDgrComponent& c, TCanvas& canvas)
{
    static const QImage picture(QStringLiteral(":/lumidesk/audio.png"));
    if (picture.isNull())
        return; // without its picture the component shows as its empty rectangle
    canvas.DrawImage(QRectF(0, 0, c.Width, c.Height), picture, c.LocalMap(), c.Transparency);
}
