/*
 * Measures each component's text with the current measurer and writes the result straight into its
 * size fields. The button only grows towards its minimum, the toggle takes its height from the
 * text but only grows in width, and the text block follows its text both ways.
 */
#include "components/EveFitting.h"

#include "components/DgrComponent.h"
#include "components/TextFit.h"
#include "components/TextMeasure.h"
#include "platform/Rounding.h"

#include <algorithm>

namespace {

const TFontSpec& CellFont(TDgrComponent& c)
{
    return c.EnsureTextCell().Font;
}

} // namespace

void FitEveButton(TDgrComponent& c)
{
    const ITextMeasurer& m = TextMeasurer();
    const QString caption = c.StrProp("Caption");
    // A caption 30.4 wide gives 30 + 7 = 37; one 3 wide gives 10 and is raised to 12.
    c.MinWidth = std::max(12, RoundHalfEven(MeasureTextWidth(m, caption, CellFont(c))) + 7);
    c.MinHeight = std::max(12, RoundHalfEven(MeasureTextHeight(m, caption, CellFont(c))) + 2);
    c.Width = std::max(c.Width, c.MinWidth);
    c.Height = std::max(c.Height, c.MinHeight);
}

void FitEveKeys(TDgrComponent& c)
{
    const ITextMeasurer& m = TextMeasurer();
    const QString caption = c.StrProp("Caption");
    const double keysWidth = caption.size() * MeasureCharWidth(m, CellFont(c));
    c.MinWidth = RoundHalfEven(keysWidth);
    c.MinHeight = RoundHalfEven(MeasureTextHeight(m, caption, CellFont(c)));
    c.Width = std::max(c.Width, c.MinWidth);
    c.Height = std::max(c.Height, c.MinHeight);
    const bool autoSize = c.BoolProp("AutoSize");
    // Replaces the grown width, so the keys can also shrink here. The value stays unrounded: 52.6
    // gives MinWidth 53 but Width 52.6.
    if (autoSize)
        c.Width = keysWidth;
    c.SetHandlesVisible(!autoSize);
}

void FitEveToggle(TDgrComponent& c)
{
    const ITextMeasurer& m = TextMeasurer();
    c.EnsureTextCell();
    const double h = EveToggleTextHeight(c, m);
    const double w = ComponentTextWidth(c, m);
    // With h 16 and w 40.5 the sum 72.5 rounds to the even 72.
    c.MinWidth = RoundHalfEven(2 * h + w);
    c.Height = h;
    if (c.Width < c.MinWidth)
        c.Width = c.MinWidth;
}

void FitEveText(TDgrComponent& c)
{
    const ITextMeasurer& m = TextMeasurer();
    TTextCell& cell = c.EnsureTextCell();
    cell.WordWrap = false;
    c.Height = MeasureTextHeight(m, cell.Text, cell.Font);
    c.Width = MeasureTextWidth(m, cell.Text, cell.Font);
}
