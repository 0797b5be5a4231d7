#pragma once
// Shared rules of the classic text components' rows (buttons, check box, radio button, progress bar).
#include "platform/diagram/DiagramTypes.h"

#include <optional>

// The justification of a stored TextAlign (_taLeft, _taCenter, _taRight); none for any other value.
std::optional<THorzAlign> HorzAlignOf(int textAlign);
// The vertical alignment of a stored TextAlignVertical (_tavTop, _tavMiddle, _tavBottom); none otherwise.
std::optional<TVertAlign> VertAlignOf(int textAlignVertical);
