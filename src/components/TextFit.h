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

// The width and height of the component's caption as the fitting rules measure them (first text cell, its
// font); a circle button named "CircleButton1" whose caption is aligned to an edge on both axes measures 4/3
// as wide.
double ComponentTextWidth(const TDgrComponent& c, const ITextMeasurer& m);
double ComponentTextHeight(const TDgrComponent& c, const ITextMeasurer& m);
// True when the caption is aligned to an edge on both axes (left or right, and top or bottom).
bool IsTextEdgeAligned(const TDgrComponent& c);

TTextFit FitToText(TDgrComponent& c, const ITextMeasurer& m);
