#pragma once
// The design surface's fitting of the classic text components to their captions: before a block is drawn the
// display panel recomputes its minimum size from the caption's extent and grows it (buttons, rounded and
// circle buttons, check box, radio button, progress bar), and insets the caption of a rounded or circle
// button from the corners when the caption is aligned to an edge on both axes.
//
// The display panel calls FitToText in its layout step, never while painting.
#include "components/TextMeasure.h"

class TDgrComponent;

struct TTextFit {
    bool Handled = false; // the class has a fitting rule
    bool Grown = false;   // the block was made larger
    double GrowWidth = 0;
    double GrowHeight = 0;
};

// The width and height of the component's caption as the fitting rules and the display panel measure them
// (the first text cell's text and font; the EVE keys and buttons their own caption; an EVE toggle, for the
// height its text of the current state, for the width the longer of its two texts, the "off" text when both
// are as long); a circle button whose caption is aligned to an edge on both axes measures 4/3 as wide, an EVE
// toggle 20/16 as high. Never negative.
double ComponentTextWidth(const TDgrComponent& c, const ITextMeasurer& m);
double ComponentTextHeight(const TDgrComponent& c, const ITextMeasurer& m);
// An EVE toggle's text height without the 20/16 (the toggle's own fitting).
double EveToggleTextHeight(const TDgrComponent& c, const ITextMeasurer& m);
// True when the caption is aligned to an edge on both axes (left or right, and top or bottom).
bool IsTextEdgeAligned(const TDgrComponent& c);

TTextFit FitToText(TDgrComponent& c, const ITextMeasurer& m);
