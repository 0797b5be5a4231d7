/*
 * Draws a 20 by 20 pixel icon for an editing command, chosen by the action's name. Painters holds
 * drawing functions for pictures with a shape of their own, while AlignPictures holds plain data,
 * blocks and guide lines, for the alignment commands. EditCommandImage looks in both tables and
 * paints what it finds on a transparent pixmap. Both tables are built at their first use and kept
 * for the program's run.
 */
#include "app/ui/EditImages.h"

#include <QHash>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

// Side of a picture in pixels. The coordinates below are written for 20, so another size would
// need them redrawn; just the mirroring, the dot grid and the pixmap follow this value.
constexpr int Size = 20;
const QColor Ink(0x30, 0x40, 0x60);
const QColor Fill(0x7A, 0xA7, 0xD9);
const QColor Guide(0xD0, 0x30, 0x30);

// Coordinates ending in .5 put the one pixel pen on the middle of a pixel row, which keeps the
// outline sharp under antialiasing.
void Block(QPainter& p, const QRectF& r, const QColor& fill = Fill)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(fill);
    p.drawRect(r);
}

void GuideLine(QPainter& p, const QPointF& a, const QPointF& b)
{
    p.setPen(QPen(Guide, 1.5));
    p.drawLine(a, b);
}

// A curved arrow from right to left (mirrored for Redo).
void TurnArrow(QPainter& p, bool mirrored)
{
    // Saved because the mirroring changes the painter's coordinates; restore gives the next
    // drawing the plain ones back.
    p.save();
    if (mirrored) {
        // The shift comes first, so a point x lands on 20 - x: the arrow's tip at 2 moves to 18
        // for Redo.
        p.translate(Size, 0);
        p.scale(-1, 1);
    }
    QPainterPath path;
    path.moveTo(16, 15);
    path.cubicTo(16, 6, 9, 5, 5, 9);
    p.setPen(QPen(Ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPainterPath head;
    head.moveTo(2, 5);
    head.lineTo(9, 7);
    head.lineTo(4, 12);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPath(head);
    p.restore();
}

void Page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(Fill.darker(130), 1));
    // Text lines three pixels apart that stop short of the lower edge: a page from 2.5 to 14.5
    // gets lines at 5.5, 8.5 and 11.5, as 14.5 is past the limit of 13.5.
    for (double y = r.top() + 3; y < r.bottom() - 1; y += 3)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

using TPainter = std::function<void(QPainter&)>;

// A key must equal the name given to EditCommandImage letter for letter; a mismatch gives a null
// icon, not an error.
const QHash<QString, TPainter>& Painters()
{
    static const QHash<QString, TPainter> painters{
        {QStringLiteral("actUndo"), [](QPainter& p) { TurnArrow(p, false); }},
        {QStringLiteral("actRedo"), [](QPainter& p) { TurnArrow(p, true); }},
        {QStringLiteral("actCut"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1.5));
             p.drawLine(QPointF(6, 2), QPointF(13, 13));
             p.drawLine(QPointF(14, 2), QPointF(7, 13));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(5.5, 15.5), 2.8, 2.8);
             p.drawEllipse(QPointF(14.5, 15.5), 2.8, 2.8);
         }},
        {QStringLiteral("actCopy"),
         [](QPainter& p) {
             Page(p, QRectF(2.5, 2.5, 10, 12));
             Page(p, QRectF(7.5, 5.5, 10, 12));
         }},
        {QStringLiteral("actPaste"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1));
             p.setBrush(QColor(0xC8, 0x9A, 0x5A));
             p.drawRoundedRect(QRectF(2.5, 3.5, 12, 15), 1.5, 1.5);
             p.setBrush(QColor(0xA0, 0xA0, 0xA0));
             p.drawRect(QRectF(5.5, 1.5, 6, 4));
             Page(p, QRectF(8.5, 7.5, 9, 11));
         }},
        {QStringLiteral("actDeleteSelected"),
         [](QPainter& p) {
             p.setPen(QPen(Guide, 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(4, 4), QPointF(16, 16));
             p.drawLine(QPointF(16, 4), QPointF(4, 16));
         }},
        {QStringLiteral("actSelectAll"),
         [](QPainter& p) {
             Block(p, QRectF(4.5, 5.5, 5, 4));
             Block(p, QRectF(10.5, 10.5, 5, 4));
             p.setPen(QPen(Ink, 1, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(1.5, 2.5, 17, 15));
         }},
        {QStringLiteral("actBringToFront"),
         [](QPainter& p) {
             // What is drawn last lies on top: here the coloured block, in actSendToBack the grey
             // one, with the same two rectangles.
             Block(p, QRectF(2.5, 2.5, 10, 10), QColor(0xE0, 0xE0, 0xE0));
             Block(p, QRectF(7.5, 7.5, 10, 10));
         }},
        {QStringLiteral("actSendToBack"),
         [](QPainter& p) {
             Block(p, QRectF(7.5, 7.5, 10, 10));
             Block(p, QRectF(2.5, 2.5, 10, 10), QColor(0xE0, 0xE0, 0xE0));
         }},
        {QStringLiteral("actGroupSelecteds"),
         [](QPainter& p) {
             Block(p, QRectF(4.5, 4.5, 6, 5));
             Block(p, QRectF(9.5, 10.5, 6, 5));
             p.setPen(QPen(Ink, 1.2));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(1.5, 1.5, 17, 17));
         }},
        {QStringLiteral("actUngroupSelecteds"),
         [](QPainter& p) {
             Block(p, QRectF(1.5, 2.5, 7, 6));
             Block(p, QRectF(11.5, 11.5, 7, 6));
             p.setPen(QPen(Ink, 1, Qt::DotLine));
             p.drawLine(QPointF(9, 9), QPointF(11, 11));
         }},
        {QStringLiteral("actForceSnaping"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1.5));
             // Dots at 3, 8, 13 and 18 both ways, 16 in all. The block drawn after them has its
             // four corners on dots, from (8, 8) to (18, 13), which shows the snapping.
             for (int x = 3; x < Size; x += 5)
                 for (int y = 3; y < Size; y += 5)
                     p.drawPoint(QPointF(x, y));
             Block(p, QRectF(8, 8, 10, 5));
         }},
    };
    return painters;
}

// The alignment family: blocks and the red guide lines that show the rule.
struct TAlignPicture {
    QList<QRectF> Blocks;
    // Empty where touching blocks already show the rule, as for the two stick commands.
    QList<QLineF> Guides;
};

const QHash<QString, TAlignPicture>& AlignPictures()
{
    using R = QRectF;
    using L = QLineF;
    // A guide runs beside the edge it stands for: for actAlignRight both blocks end at 16.5 (3.5 +
    // 13 and 8.5 + 8) and the line is at 17.5. For equal spacing the two gaps are 4 wide, from 4.5
    // to 8.5 and from 11.5 to 15.5, with a mark in each.
    static const QHash<QString, TAlignPicture> pictures{
        {QStringLiteral("actAlignLeft"), {{R(3.5, 3.5, 13, 5), R(3.5, 11.5, 8, 5)}, {L(2.5, 1, 2.5, 19)}}},
        {QStringLiteral("actAlignRight"), {{R(3.5, 3.5, 13, 5), R(8.5, 11.5, 8, 5)}, {L(17.5, 1, 17.5, 19)}}},
        {QStringLiteral("actAlignTop"), {{R(3.5, 3.5, 5, 13), R(11.5, 3.5, 5, 8)}, {L(1, 2.5, 19, 2.5)}}},
        {QStringLiteral("actAlignBottom"), {{R(3.5, 3.5, 5, 13), R(11.5, 8.5, 5, 8)}, {L(1, 17.5, 19, 17.5)}}},
        {QStringLiteral("actAlignVertialCenters"), {{R(3.5, 3.5, 13, 5), R(6.5, 11.5, 7, 5)}, {L(10, 1, 10, 19)}}},
        {QStringLiteral("actAlignHorizontalCenters"),
         {{R(3.5, 3.5, 5, 13), R(11.5, 6.5, 5, 7)}, {L(1, 10, 19, 10)}}},
        {QStringLiteral("actMakeSameWidth"),
         {{R(3.5, 2.5, 13, 4), R(3.5, 8.5, 13, 4)}, {L(3, 16, 17, 16), L(3, 14, 3, 18), L(17, 14, 17, 18)}}},
        {QStringLiteral("actMakeSameHeight"),
         {{R(2.5, 3.5, 4, 13), R(8.5, 3.5, 4, 13)}, {L(16, 3, 16, 17), L(14, 3, 18, 3), L(14, 17, 18, 17)}}},
        {QStringLiteral("actMakeSameSize"), {{R(2.5, 2.5, 7, 7), R(10.5, 10.5, 7, 7)}, {L(12, 3, 17, 8)}}},
        {QStringLiteral("actSpaceEquallyVert"),
         {{R(4.5, 1.5, 11, 3), R(4.5, 8.5, 11, 3), R(4.5, 15.5, 11, 3)}, {L(2, 5, 2, 8), L(2, 12, 2, 15)}}},
        {QStringLiteral("actSpaceEquallyHorz"),
         {{R(1.5, 4.5, 3, 11), R(8.5, 4.5, 3, 11), R(15.5, 4.5, 3, 11)}, {L(5, 18, 8, 18), L(12, 18, 15, 18)}}},
        {QStringLiteral("actStickHorizontal"), {{R(1.5, 6.5, 6, 7), R(7.5, 6.5, 6, 7), R(13.5, 6.5, 6, 7)}, {}}},
        {QStringLiteral("actStickVertical"), {{R(6.5, 1.5, 7, 6), R(6.5, 7.5, 7, 6), R(6.5, 13.5, 7, 6)}, {}}},
    };
    return pictures;
}

} // namespace

QIcon EditCommandImage(const QString& actionName)
{
    const auto painter = Painters().constFind(actionName);
    const auto align = AlignPictures().constFind(actionName);
    if (painter == Painters().constEnd() && align == AlignPictures().constEnd())
        return {};
    QPixmap pm(Size, Size);
    // A new pixmap has undefined content until it is filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // After the test above one of the tables holds the name, so a miss here means that the
    // alignment entry exists.
    if (painter != Painters().constEnd()) {
        (*painter)(p);
    } else {
        for (const QRectF& r : align->Blocks)
            Block(p, r);
        for (const QLineF& l : align->Guides)
            GuideLine(p, l.p1(), l.p2());
    }
    // Painting must end before the pixmap is handed to the icon.
    p.end();
    return QIcon(pm);
}
