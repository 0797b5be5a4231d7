// Rows of the kind table for TDgrButton, TDgrButtonRound and TDgrCircleButton: one caption model, one text
// drawing and one alignment rule; the outline and a few defaults differ.
#include "components/CaptionPainter.h"
#include "components/DgrComponent.h"
#include "components/KindRows.h"
#include "components/KindText.h"

namespace {

// Lists what the three buttons store: the common head, the text properties, CornerRadius only when
// asked for, then SystemFont and the sounds. The rows share this one builder, so a change here
// reaches all three kinds.
std::vector<TStoredProperty> ButtonProperties(bool cornerRadius)
{
    std::vector<TStoredProperty> v = StoredCommonHead();
    for (const TStoredProperty& p :
         {StoredProp("StartChar", TPropType::Byte), StoredProp("EndChar", TPropType::Byte),
          StoredEnum("TextAlign", TextAlignmentNames()), StoredEnum("TextAlignVertical", TextAlignmentVerticalNames()),
          StoredProp("VerticalText", TPropType::Bool)})
        v.push_back(p);
    if (cornerRadius)
        v.push_back(StoredProp("CornerRadius", TPropType::Integer));
    v.push_back(StoredProp("SystemFont", TPropType::Bool));
    for (const TStoredProperty& p : StoredSounds())
        v.push_back(p);
    return v;
}

// The caption cell takes the alignments of TextAlign and TextAlignVertical (other values leave it as it was).
TCaptionLook ButtonLook(const TDgrComponent& c)
{
    TCaptionLook look;
    look.Alignment = HorzAlignOf(static_cast<int>(c.IntProp("TextAlign")));
    look.VertAlign = VertAlignOf(static_cast<int>(c.IntProp("TextAlignVertical")));
    return look;
}

// Copies the look into the first cell, so that the cell agrees with what PaintButtonCaption draws.
// Without cells it does nothing and creates none.
void ButtonLayout(TDgrComponent& c)
{
    if (c.TextCells.isEmpty())
        return;
    const TCaptionLook look = ButtonLook(c);
    if (look.Alignment)
        c.TextCells.first().Alignment = *look.Alignment;
    if (look.VertAlign)
        c.TextCells.first().VertAlign = *look.VertAlign;
}

// The component is const here, so the look is worked out again from its properties and handed to
// the painter instead of being written to the cell. The alignment drawn therefore does not depend
// on ButtonLayout having run.
void PaintButtonCaption(const TDgrComponent& c, TCanvas& canvas)
{
    PaintCaptionCells(c, canvas, ButtonLook(c));
}

// Takes what differs between the kinds from its arguments and hooks in the caption painter and
// layout they share. Fields not assigned here keep what the row already held.
void FillRow(TComponentKind& k, TPropertyIdSet classic, TPropertyIdSet eve, bool cornerRadius, TOutline outline)
{
    k.ClassicSet = classic;
    k.EveSet = eve;
    k.Stored = ButtonProperties(cornerRadius);
    k.Painter.Outline = outline;
    k.Painter.Text = PaintButtonCaption;
    k.Layout = ButtonLayout;
}

} // namespace

// The three classic sets differ only in their first word. CornerRadius is stored for
// TDgrButtonRound alone, the one whose outline is a rounded rectangle.
void FillClassicButtonKinds(std::vector<TComponentKind>& kinds)
{
    FillRow(KindRow(kinds, "TDgrButton"), TPropertyIdSet(0xFFFBC05B, 0x07830E06, 0x10000004),
            TPropertyIdSet(0xFFF8C05B, 0x07861C06, 0x10000004), false, TOutline::Rectangle);
    FillRow(KindRow(kinds, "TDgrButtonRound"), TPropertyIdSet(0xFFFBC07B, 0x07830E06, 0x10000004),
            TPropertyIdSet(0xFFF8C07B, 0x07830806, 0x10000004), true, TOutline::RoundRect);
    FillRow(KindRow(kinds, "TDgrCircleButton"), TPropertyIdSet(0xFFFBC047, 0x07830E06, 0x10000004),
            TPropertyIdSet(0xFFF8C047, 0x07830806, 0x10000004), false, TOutline::Ellipse);
}
