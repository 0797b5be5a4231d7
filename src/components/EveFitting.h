#pragma once
// The design surface's fitting of the EVE text components to their text, run before it draws them. The
// components themselves never call these (painting is read-only); the display panel does, with the measurer in
// use.
class TDgrComponent;

// EVE button: MinWidth := max(12, round(caption width) + 7), MinHeight := max(12, round(caption height) + 2);
// the button grows to them when it is not larger.
void FitEveButton(TDgrComponent& c);
// EVE keys: MinWidth := n x width of "M" (rounded), MinHeight := caption height (rounded), the keys grow to
// them; with AutoSize the width is n x width of "M" and every handle is hidden, else every handle is shown.
void FitEveKeys(TDgrComponent& c);
// EVE toggle: with h the height of the current state's caption and w the width of the longer caption,
// MinWidth := round(2h + w), Height := h, and the width grows to MinWidth.
void FitEveToggle(TDgrComponent& c);
// EVE text: no word wrap; Height and Width := the text's height and width; Left and Top stay.
void FitEveText(TDgrComponent& c);
