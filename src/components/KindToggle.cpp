// Row of the kind table for TDgrEveToggle.
#include "components/DgrComponent.h"
#include "components/EveKindCommon.h"
#include "components/TextMeasure.h"
#include "components/TrackPainter.h"
#include "components/WidgetPaint.h"

using WidgetPaint::Corners;

namespace {

// Draws the track over the whole block and then a round knob at its right end when State is set,
// otherwise at its left end.
void PaintToggle(const TDgrComponent& c, TCanvas& canvas)
{
    const double l = c.Left, t = c.Top, r = c.Left + c.Width, b = c.Top + c.Height, h = c.Height;
    const int tr = c.Transparency;
    const bool flat = c.BoolProp("Flat");
    PaintTrack(canvas, Corners(l, t, r, b), c.ColorProp("BackColor"), flat, tr);
    struct TKnob {
        QRectF White, Black, Fill;
    };
    // The knob is about as wide as the block is high. For a block 60 by 20 at the origin, the
    // coloured disc spans x from 40.5 to 59.5 when on and from 1 to 19 when off.
    const TKnob knob = c.BoolProp("State")
                           ? TKnob{Corners(r - h, t, r - 0.5, b - 0.5), Corners(r - h + 0.5, t + 0.5, r, b),
                                   Corners(r - h + 0.5, t + 0.5, r - 0.5, b - 0.5)}
                           : TKnob{Corners(l + 0.5, t + 0.5, l + h - 0.5, b - 0.5), Corners(l + 1, t + 1, l + h - 0.5, b),
                                   Corners(l + 1, t + 1, l + h - 1, b - 1)};
    // The white and black discs differ slightly in position from the coloured one, which is drawn
    // last and leaves them visible only as a thin light and dark edge. A flat toggle skips them.
    if (!flat) {
        FillEllipse(canvas, knob.White, clWhite, tr);
        FillEllipse(canvas, knob.Black, clBlack, tr);
    }
    FillEllipse(canvas, knob.Fill, c.Color, tr);
}

// The caption of the current state in the free part of the track.
void PaintToggleText(const TDgrComponent& c, TCanvas& canvas)
{
    // The font comes from the first text cell, so a component without cells has nothing to draw
    // with. The cell's own text is not used.
    if (c.TextCells.isEmpty())
        return;
    const bool on = c.BoolProp("State");
    const QString caption = c.StrProp(on ? "StateOnCaption" : "StateOffCaption");
    if (caption.isEmpty())
        return;
    const TFontSpec& font = c.TextCells.first().Font;
    const double l = c.Left, t = c.Top, r = c.Left + c.Width, b = c.Top + c.Height, h = c.Height;
    TTextOptions o;
    o.Transparency = c.Transparency;
    if (TextMeasurer().IsTrueTypeFont(font)) {
        // The rectangle leaves out the knob's square of side h: on the right when on, on the left
        // when off.
        const QRectF rect = on ? Corners(l + 0.5, t, r - h, b) : Corners(l + h + 0.5, t + 0.5, r - 0.5, b - 0.5);
        canvas.DrawText(rect, caption, font, o);
        return;
    }
    // The plain path writes the caption at its top-left point.
    const QSize extent = TextMeasurer().TextExtent(caption, font);
    // Centres the caption in the free width. With Width 60, h 20 and a caption 30 wide, x is l +
    // 5.5 when on; when off the knob's width is added, giving l + 25.5.
    const double x = (c.Width - h) / 2 - extent.width() / 2.0 + l + (on ? 0.5 : h + 0.5);
    const double y = h / 2 + t - extent.height() / 2.0;
    // The point computed above already centres the text, so the alignment must be left and top or
    // it would be shifted a second time.
    o.Alignment = THorzAlign::taLeftJustify;
    o.VertAlign = TVertAlign::vaTop;
    o.Plain = true;
    canvas.DrawText(QRectF(QPointF(x, y), QSizeF(extent)), caption, font, o);
}

} // namespace

void FillToggleKind(std::vector<TComponentKind>& kinds)
{
    TComponentKind& k = KindRow(kinds, "TDgrEveToggle");
    k.ClassicSet = TPropertyIdSet(0x9FF8070B, 0x07930806, 0x14000000);
    k.EveSet = k.ClassicSet;
    k.Stored = {StoredProp("Flat", TPropType::Bool),      StoredProp("GradientBackup", TPropType::Bool),
                StoredProp("SystemFont", TPropType::Bool), StoredEnum("TextAlign", TextAlignmentNames()),
                StoredProp("StartChar", TPropType::Byte),  StoredProp("EndChar", TPropType::Byte),
                StoredProp("BackColor", TPropType::Color), StoredProp("State", TPropType::Bool)};
    // The order of the appended groups is part of the row: handlers, sounds, then the captions and
    // press colours.
    EveKind::Append(k.Stored, StoredHandlers());
    EveKind::Append(k.Stored, StoredSounds());
    EveKind::Append(k.Stored, {StoredProp("StateOffCaption", TPropType::String),
                               StoredProp("StateOnCaption", TPropType::String), StoredProp("ColorTo", TPropType::Color),
                               StoredProp("PressColor", TPropType::Color), StoredProp("PressColorTo", TPropType::Color),
                               StoredProp("PressColorEnabled", TPropType::Bool, false)});
    k.Painter.Outline = TOutline::BlockShape;
    k.Painter.Background = false;
    k.Painter.Content = PaintToggle;
    k.Painter.Text = PaintToggleText;
}
