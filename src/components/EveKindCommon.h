#pragma once
// Defaults and stored tails shared by the EVE widget rows.
#include "components/KindRows.h"

class TDgrComponent;

namespace EveKind {
// The common tail of the round widgets: ColorTo, PressColor, PressColorTo, PressColorEnabled.
std::vector<TStoredProperty> PressTail();
void Append(std::vector<TStoredProperty>& to, const std::vector<TStoredProperty>& from);
// The set-up shared by the clock, gauge and dial (after their own first steps): Restrictions, size, minimum
// size, press colour flag, side handles hidden, pen black.
void RoundWidget(TDgrComponent& c);
// The first text cell for a text-drawing component: the given text, style empty, the colour, no word wrap,
// centred both ways, drawn in its own font; the block font becomes a copy of it unless copyToBlock is false.
void TextCell(TDgrComponent& c, const QString& text, TColor color, int size, bool copyToBlock = true);
// Font name "Roboto" on the block (unless onBlock is false) and the cell, characters 0..last, SystemFont True,
// cell size 10.
void RobotoFont(TDgrComponent& c, int endChar, bool onBlock = true);
// The EVE button and the EVE keys: the block set-up after the caption (press colour flag, SelColor, shape
// rectangle, no rotation, Active, not static, 100 x 15, shadow offsets 0 and 1, minimum 10 x 3).
void KeyBlock(TDgrComponent& c);
// The track widgets (slider, scroll bar, EVE progress bar): Color, BackColor $D17802, Tag 255, shape none,
// SelColor := Color, shadow offset 1, Active, no rotation, not static, pen black, 100 x 8, Range 100, Value 0,
// not Flat, the EVE property-id set (the classes exist in EVE projects only).
void TrackWidget(TDgrComponent& c, TColor color);
// Their colours: block gradient visible bottom to top, white to silver; Color $D17802, ColorTo $FEC67A, press
// colour $FEC67A, PressColorTo $D17802, SelColor := Color; then the EVE sounds.
void KeyColours(TDgrComponent& c);
// The EVE text and the EVE number up to their own values: the text cell with the text in $472901 Roboto 10,
// Tag 255, characters 0..endChar, shape none, neither resized nor rotated, 50 x 25 on a current screen, minimum
// 10 x 10, no handle, TextAlign _taNone.
void AnchoredText(TDgrComponent& c, const TFactoryContext& ctx, const QString& text, int endChar);
// The stored own properties of the EVE text (the EVE number adds Value, Length and Signed): OnUp .. OnPress,
// Static_, StartChar, EndChar, TextAlign, SystemFont, then the sounds.
std::vector<TStoredProperty> EveTextTail();
} // namespace EveKind
