#pragma once
// Stored tails shared by the EVE widget rows.
#include "components/KindRows.h"

class TDgrComponent;

namespace EveKind {
// The common tail of the round widgets: ColorTo, PressColor, PressColorTo, PressColorEnabled.
std::vector<TStoredProperty> PressTail();
void Append(std::vector<TStoredProperty>& to, const std::vector<TStoredProperty>& from);
// The stored own properties of the EVE text (the EVE number adds Value, Length and Signed): OnUp .. OnPress,
// Static_, StartChar, EndChar, TextAlign, SystemFont, then the sounds.
std::vector<TStoredProperty> EveTextTail();
} // namespace EveKind
