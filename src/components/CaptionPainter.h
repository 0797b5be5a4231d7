#pragma once
// The caption drawing of the text components: the block's text cells drawn as the diagram draws them, with the
// caption cell's justification and text as the component shows them now, and on the plain path when the
// caption font is not a TrueType font (the canvas then draws the text without anti-aliasing; everything drawn
// after it is anti-aliased again).
#include "platform/diagram/Canvas.h"

#include <QString>
#include <optional>

class TDgrComponent;

struct TCaptionLook {
    std::optional<THorzAlign> Alignment; // the caption cell's justification (none: as stored)
    std::optional<TVertAlign> VertAlign;
    std::optional<QString> Text;         // the caption text (none: the cell's text)
};

// True when the caption font (the first text cell's font) is drawn on the plain path.
bool CaptionIsPlain(const TDgrComponent& c);
void PaintCaptionCells(const TDgrComponent& c, TCanvas& canvas, const TCaptionLook& look = {});
