#pragma once
// Shared steps of the classic text components' rows (buttons, check box, radio button, progress bar).
#include "platform/diagram/DiagramTypes.h"

#include <QString>
#include <optional>

class TDgrComponent;

// The caption cell of a new component: font size 8, no style, its own font (not the block's), no word wrap,
// vertically centred, the given text and justification.
void InitCaptionCell(TTextCell& cell, const QString& text, THorzAlign alignment);
// EVE projects: the block font "Roboto", the caption font the same and size 10, characters 0..127, SystemFont.
void EveCaptionFont(TDgrComponent& c);
// The justification of a stored TextAlign (_taLeft, _taCenter, _taRight); none for any other value.
std::optional<THorzAlign> HorzAlignOf(int textAlign);
// The vertical alignment of a stored TextAlignVertical (_tavTop, _tavMiddle, _tavBottom); none otherwise.
std::optional<TVertAlign> VertAlignOf(int textAlignVertical);
