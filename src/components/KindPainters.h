#pragma once
// Painters of the component kinds (one per family of look), referred to by the kind table. Painting is
// read-only: a painter never changes the component.
#include "platform/diagram/Canvas.h"

class TDgrComponent;

// The outline pen of a classic widget: its pen's colour and width, wholly transparent for a clear pen style.
TCanvasPen WidgetPen(const TDgrComponent& c);
// The background brush of a classic widget: BackColor, clear when the component is Transparent.
TCanvasBrush WidgetBackBrush(const TDgrComponent& c);

// The label's text: its text cells, with plain text for a font that is not TrueType.
void PaintLabelText(const TDgrComponent& c, TCanvas& canvas);
// The audio component's fixed picture (the embedded 30 x 30 image), in the block rectangle.
void PaintAudioPicture(const TDgrComponent& c, TCanvas& canvas);
