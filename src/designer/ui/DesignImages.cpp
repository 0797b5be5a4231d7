/*
 * Paints the palette and layer icons in code instead of loading pictures. Both functions take a
 * transparent canvas, choose a drawing by name and return the result as an icon; a name they don't
 * know gets a stand-by drawing, never an empty icon. Palette names are matched without regard to
 * case, layer names exactly.
 */
#include "designer/ui/DesignImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap Canvas(int size = 24)
{
    QPixmap pm(size, size);
    // A new pixmap has undefined contents, so it must be cleared before anything is painted on it.
    pm.fill(Qt::transparent);
    return pm;
}

// Draws in the painter's current pen, so the caller sets the text colour first. The changed font
// stays on the painter afterwards.
void Caption(QPainter& p, const QRectF& r, const QString& text, int px = 8)
{
    QFont f = p.font();
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

} // namespace

QIcon PaletteImage(const QString& name)
{
    QPixmap pm = Canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x30, 0x40, 0x60);
    const QColor fill(0x7A, 0xA7, 0xD9);
    const QColor eve(0x2E, 0x9E, 0x6A);
    // The pen and brush set here are the defaults for the branches below; plain shapes such as the
    // box and circle use them unchanged. All coordinates assume the 24 by 24 canvas.
    p.setPen(QPen(ink, 1.5));
    p.setBrush(fill);
    // Lowered once, so "checkBox" and "CheckBox" reach the same branch. The names compared below
    // must therefore be all lower case.
    const QString n = name.toLower();
    const QRectF full(3, 3, 18, 18);
    if (n == "label") {
        p.setPen(ink);
        Caption(p, full, QStringLiteral("A"), 16);
    } else if (n == "button" || n == "evebutton") {
        // One shape serves both buttons, with green marking the Eve one; the progress bars are
        // told apart the same way.
        p.setBrush(n == "evebutton" ? eve : fill);
        p.drawRect(QRectF(2, 7, 20, 11));
        p.setPen(Qt::white);
        Caption(p, QRectF(2, 7, 20, 11), QStringLiteral("ok"));
    } else if (n == "rounded button") {
        p.drawRoundedRect(QRectF(2, 7, 20, 11), 5, 5);
        p.setPen(Qt::white);
        Caption(p, QRectF(2, 7, 20, 11), QStringLiteral("ok"));
    } else if (n == "circle button") {
        p.drawEllipse(full);
        p.setPen(Qt::white);
        Caption(p, full, QStringLiteral("ok"));
    } else if (n == "image") {
        p.setBrush(QColor(0xE8, 0xF1, 0xFB));
        p.drawRect(full);
        // The path is left open: filling closes it along the bottom, but no outline is drawn
        // there.
        QPainterPath hill;
        hill.moveTo(4, 20);
        hill.lineTo(10, 11);
        hill.lineTo(14, 16);
        hill.lineTo(17, 13);
        hill.lineTo(20, 20);
        p.setBrush(eve);
        p.drawPath(hill);
        p.setBrush(QColor(0xF0, 0xC0, 0x30));
        p.drawEllipse(QPointF(16, 8), 2, 2);
    } else if (n == "checkbox") {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 4, 16, 16));
        p.setPen(QPen(eve, 2.5));
        p.drawPolyline(QPolygonF({QPointF(7, 12), QPointF(11, 16), QPointF(17, 7)}));
    } else if (n == "radio button") {
        p.setBrush(Qt::white);
        p.drawEllipse(full);
        p.setBrush(ink);
        p.drawEllipse(QPointF(12, 12), 4, 4);
    } else if (n == "progressbar" || n == "eveprogressbar") {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 8, 20, 8));
        // Filled without an outline inside the frame, from x 3 to 14, so the bar looks a little
        // over half full.
        p.fillRect(QRectF(3, 9, 11, 6), n == "progressbar" ? fill : eve);
    } else if (n == "box") {
        p.drawRect(full);
    } else if (n == "rounded box") {
        p.drawRoundedRect(full, 5, 5);
    } else if (n == "circle") {
        p.drawEllipse(full);
    } else if (n == "line") {
        p.setPen(QPen(ink, 2.5));
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
    } else if (n == "audio") {
        p.setBrush(ink);
        p.drawEllipse(QPointF(8, 18), 3, 2.5);
        p.drawLine(QPointF(11, 18), QPointF(11, 4));
        p.drawLine(QPointF(11, 4), QPointF(18, 7));
    } else if (n == "eveclock") {
        p.setBrush(Qt::white);
        p.drawEllipse(full);
        p.drawLine(QPointF(12, 12), QPointF(12, 6));
        p.drawLine(QPointF(12, 12), QPointF(16, 14));
    } else if (n == "evegauge" || n == "evedial") {
        // The gauge is white with a red needle, the dial green with a white one; the needle's
        // position is the same.
        p.setBrush(n == "evedial" ? eve : Qt::white);
        p.drawEllipse(full);
        p.setPen(QPen(n == "evedial" ? Qt::white : Qt::red, 2));
        p.drawLine(QPointF(12, 12), QPointF(6, 8));
    } else if (n == "evekeys") {
        p.setBrush(eve);
        // The keys start at x 2, 9 and 16, each 6 wide, so the last one ends at 22, inside the
        // canvas.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(2 + i * 7, 8, 6, 8));
    } else if (n == "evetoggle") {
        p.setBrush(eve);
        p.drawRoundedRect(QRectF(2, 7, 20, 10), 5, 5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(17, 12), 4, 4);
    } else if (n == "eveslider") {
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.setBrush(eve);
        p.drawEllipse(QPointF(10, 12), 4, 4);
    } else if (n == "evescrollbar") {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 8, 20, 8));
        p.setBrush(eve);
        p.drawRect(QRectF(8, 9, 7, 6));
    } else if (n == "evespinner") {
        for (int i = 0; i < 8; ++i) {
            // Eight dots at steps of 45 degrees on a radius of 7: i = 0 lies at (19, 12) and i = 2
            // close to (12, 19), clockwise because y grows downwards. The brightness climbs from
            // 80 to 220, within the limit of 255, and gives the turning look.
            const double a = i * 3.14159 / 4;
            p.setBrush(QColor::fromHsv(150, 200, 80 + i * 20));
            p.drawEllipse(QPointF(12 + 7 * std::cos(a), 12 + 7 * std::sin(a)), 2, 2);
        }
    } else if (n == "evescreensaver") {
        p.setBrush(QColor(0x20, 0x20, 0x40));
        p.drawRect(full);
        p.setBrush(QColor(0xF0, 0xE0, 0x60));
        p.drawEllipse(QPointF(14, 10), 3, 3);
    } else if (n == "evesketch") {
        p.setBrush(Qt::white);
        p.drawRect(full);
        p.setPen(QPen(eve, 2));
        QPainterPath s;
        s.moveTo(5, 16);
        s.cubicTo(9, 4, 13, 22, 19, 8);
        // The brush must be off by now, or the open curve would be filled as an area.
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
    } else if (n == "evegradient") {
        // The gradient runs from y 3 to 21, the top and bottom of the square, so both end colours
        // are reached.
        QLinearGradient g(0, 3, 0, 21);
        g.setColorAt(0, Qt::white);
        g.setColorAt(1, eve);
        p.setBrush(g);
        p.drawRect(full);
    } else if (n == "evetext") {
        p.setPen(eve);
        Caption(p, full, QStringLiteral("Tx"), 13);
    } else if (n == "evenumber") {
        p.setPen(eve);
        Caption(p, full, QStringLiteral("12"), 13);
    } else {
        // Any other name, such as a library object's, gets a grey plate with its first two letters
        // in their own case: "Pump" shows "Pu".
        p.setBrush(QColor(0xD0, 0xD0, 0xD0));
        p.drawRoundedRect(full, 3, 3);
        p.setPen(ink);
        Caption(p, full, name.left(2));
    }
    // The painter has to finish before the pixmap is handed to the icon, since it must not be
    // copied while still being painted on.
    p.end();
    return QIcon(pm);
}

QIcon LayerImage(const QString& name)
{
    QPixmap pm = Canvas(16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x30, 0x30, 0x30);
    p.setPen(QPen(ink, 1.2));
    if (name == QLatin1String("LayerVisible16") || name == QLatin1String("LayerUnvisible16")) {
        QPainterPath eye;
        // Two curves meet at the corners (1, 8) and (15, 8). Their control points lie at y 1 and
        // 15, but the lids only reach 4.5 and 11.5, halfway to them.
        eye.moveTo(1, 8);
        eye.quadTo(8, 1, 15, 8);
        eye.quadTo(8, 15, 1, 8);
        p.setBrush(Qt::white);
        p.drawPath(eye);
        p.setBrush(ink);
        p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
        if (name == QLatin1String("LayerUnvisible16")) {
            // The hidden state is the same eye with a red stroke on top, so it has to be drawn
            // last.
            p.setPen(QPen(Qt::red, 2));
            p.drawLine(QPointF(2, 14), QPointF(14, 2));
        }
    } else if (name == QLatin1String("lock-icon") || name == QLatin1String("lock-off-icon")) {
        const bool locked = name == QLatin1String("lock-icon");
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right. The
        // locked shackle spans the full 180 degrees; the open one stops after 150 and leaves a gap
        // on the left.
        p.drawArc(QRectF(4, 1, 8, 10), 0, locked ? 180 * 16 : 150 * 16);
        p.setBrush(locked ? QColor(0xD0, 0x90, 0x20) : QColor(0xC8, 0xC8, 0xC8));
        p.drawRect(QRectF(2.5, 7, 11, 8));
    } else if (name == QLatin1String("page-add-icon")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 1, 10, 13));
        p.setPen(QPen(QColor(0x20, 0x90, 0x20), 2.5));
        p.drawLine(QPointF(11, 8), QPointF(11, 15));
        p.drawLine(QPointF(7.5, 11.5), QPointF(14.5, 11.5));
    } else {
        // Every other name ends here, with a grey bin under a lid and handle.
        p.setBrush(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(QRectF(3, 4, 10, 11));
        p.drawLine(QPointF(1, 3), QPointF(15, 3));
        p.drawLine(QPointF(6, 1), QPointF(10, 1));
    }
    p.end();
    return QIcon(pm);
}
