/*
 * Translates stored alignment numbers into the diagram's alignment enums through two independent
 * switches; anything outside 0 to 2 gives an empty optional, which callers must check before use.
 */
#include "components/KindText.h"

#include "components/DgrComponent.h"

std::optional<THorzAlign> HorzAlignOf(int textAlign)
{
    switch (textAlign) {
    case 0: return THorzAlign::taLeftJustify;
    case 1: return THorzAlign::taCenter;
    case 2: return THorzAlign::taRightJustify;
    default: return std::nullopt;
    }
}

std::optional<TVertAlign> VertAlignOf(int textAlignVertical)
{
    switch (textAlignVertical) {
    case 0: return TVertAlign::vaTop;
    case 1: return TVertAlign::vaCenter;
    case 2: return TVertAlign::vaBottom;
    default: return std::nullopt;
    }
}
