/*
 * Draws each design cursor once into a table and looks it up by number. LoadDesignCursors must run
 * after the GUI application exists, because QPixmap needs it; before that ScreenCursor gives the
 * arrow for every number.
 */
#include "designer/ui/DesignCursors.h"

#include <QFont>
#include <QMap>
#include <QPainter>
#include <QPixmap>

#include "designer/DesignCursors.h"

namespace {
QMap<int, QCursor>& Table()
{
    static QMap<int, QCursor> table;
    return table;
}

// A cross hair with the component's mark below right of it; the hot spot is the cross's centre.
QCursor MakeCursor(const QString& mark)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // The wide white stroke lies under the thin black one, so the cross shows on dark and light
    // ground.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(7, 0, 7, 14);
    p.drawLine(0, 7, 14, 7);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(7, 0, 7, 14);
    p.drawLine(0, 7, 14, 7);
    QRect box(9, 17, 22, 12);
    p.fillRect(box, QColor(255, 255, 225));
    p.drawRect(box);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(8);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, mark);
    p.end();
    return QCursor(picture, 7, 7);
}
} // namespace

void LoadDesignCursors()
{
    for (const TDesignCursor& c : DesignCursorTable())
        Table().insert(c.Number, MakeCursor(QLatin1String(c.Mark)));
}

QCursor ScreenCursor(int number)
{
    return Table().value(number, QCursor(Qt::ArrowCursor));
}
