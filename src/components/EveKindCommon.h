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
// centred both ways, drawn in its own font; the block font becomes a copy of it.
void TextCell(TDgrComponent& c, const QString& text, TColor color, int size);
// Font name "Roboto" on the block and the cell, characters 0..last, SystemFont True, cell size 10.
void RobotoFont(TDgrComponent& c, int endChar);
// The stored own properties of the EVE text (the EVE number adds Value, Length and Signed): OnUp .. OnPress,
// Static_, StartChar, EndChar, TextAlign, SystemFont, then the sounds.
std::vector<TStoredProperty> EveTextTail();
} // namespace EveKind
