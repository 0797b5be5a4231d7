/*
 * Draws a component's non-empty text cells inside its text rectangle. The caller's look overrides
 * the text and alignment of the first cell only, and both the plain-path test and the drawing take
 * their font from CellFont, so they agree on the caption.
 */
#include "components/CaptionPainter.h"

#include "components/DgrComponent.h"
#include "components/TextMeasure.h"
#include "platform/diagram/Diagram.h"

// BlockFont cells follow the diagram's font when DiagramFont is set and a diagram is present,
// otherwise the component's.
static TFontSpec CellFont(const TDgrComponent& c, const TTextCell& cell)
{
    if (!cell.BlockFont)
        return cell.Font;
    if (c.DiagramFont && c.Diagram())
        return c.Diagram()->Font;
    return c.Font;
}

bool CaptionIsPlain(const TDgrComponent& c)
{
    if (c.TextCells.isEmpty())
        return false;
    return !TextMeasurer().IsTrueTypeFont(CellFont(c, c.TextCells.first()));
}

void PaintCaptionCells(const TDgrComponent& c, TCanvas& canvas, const TCaptionLook& look)
{
    if (c.TextCells.isEmpty())
        return;
    // The first cell decides for the whole block: later cells go plain with it whatever their own
    // font.
    const bool plain = CaptionIsPlain(c);
    const QRectF area = c.GetTextRect();
    for (qsizetype i = 0; i < c.TextCells.size(); ++i) {
        const TTextCell& cell = c.TextCells[i];
        const QString text = (i == 0 && look.Text) ? *look.Text : cell.Text;
        if (text.isEmpty())
            continue;
        const QRectF r = TextCellRect(cell, area);
        TTextOptions o;
        o.Alignment = (i == 0 && look.Alignment) ? *look.Alignment : cell.Alignment;
        o.VertAlign = (i == 0 && look.VertAlign) ? *look.VertAlign : cell.VertAlign;
        o.WordWrap = cell.WordWrap;
        o.Clip = cell.Clip;
        o.Angle = cell.RotateFont ? c.Angle : 0;
        o.Transparency = c.Transparency;
        o.Plain = plain;
        canvas.DrawText(r, text, CellFont(c, cell), o);
    }
}
