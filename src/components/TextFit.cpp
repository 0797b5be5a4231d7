/*
 * Measures a component's caption and sizes the block around it. FitToText takes the text size from
 * ComponentTextWidth and ComponentTextHeight, stores it with margins that depend on the class as
 * MinWidth and MinHeight, and then adjusts Width and Height. For rounded and circle buttons it
 * ends by placing the caption frame; this comes last because the frame's percentages depend on the
 * final size. Text and font come from the first text cell, except that three EVE classes read
 * their text from properties.
 */
#include "components/TextFit.h"

#include "components/DgrComponent.h"
#include "platform/Rounding.h"

#include <algorithm>

namespace {

QString CaptionText(const TDgrComponent& c)
{
    return c.TextCells.isEmpty() ? QString() : c.TextCells.first().Text;
}

TFontSpec CaptionFont(const TDgrComponent& c)
{
    // A component without cells, or whose first cell has BlockFont set, uses its own font.
    if (c.TextCells.isEmpty())
        return c.Font;
    const TTextCell& cell = c.TextCells.first();
    return cell.BlockFont ? c.Font : cell.Font;
}

bool Is(const TDgrComponent& c, const char* className)
{
    return c.Kind().ClassName == QLatin1String(className);
}

void SetFrame(TTextCell& cell, double left, double top, double right, double bottom)
{
    cell.FrameLeft = left;
    cell.FrameTop = top;
    cell.FrameRight = right;
    cell.FrameBottom = bottom;
}

// The caption frame of a rounded button: given in a space 80 units wide and 40 high that covers the whole
// block, kept in percent.
void RoundButtonFrame(TDgrComponent& c)
{
    TTextCell& cell = c.EnsureTextCell();
    // Without edge alignment on both axes the caption gets the whole block; the size test also
    // keeps the divisions below from dividing by zero.
    if (!IsTextEdgeAligned(c) || c.Width <= 0 || c.Height <= 0) {
        SetFrame(cell, 0, 0, 100, 100);
        return;
    }
    const double r = static_cast<double>(c.IntProp("CornerRadius"));
    const double x = 0.2 * r / c.Width * 100; // units of the 80-wide space
    const double y = 0.1 * r / c.Height * 100; // units of the 40-high space
    // For radius 10 in a block of 80 by 40, x and y are both 2.5, which gives a frame from 3.125
    // to 96.875 percent across and 6.25 to 93.75 percent down.
    SetFrame(cell, x * 100 / 80, y * 100 / 40, (80 - x) * 100 / 80, (40 - y) * 100 / 40);
}

void CircleButtonFrame(TDgrComponent& c)
{
    TTextCell& cell = c.EnsureTextCell();
    if (!IsTextEdgeAligned(c) || c.Width <= 0 || c.Height <= 0) {
        SetFrame(cell, 0, 0, 100, 100);
        return;
    }
    // Both insets derive from half the width; in a square block they are 15 percent, leaving a
    // frame from 15 to 85.
    const double half = c.Width / 2;
    const double x = 0.3 * half / c.Width * 100, y = 0.3 * half / c.Height * 100;
    SetFrame(cell, x, y, 100 - x, 100 - y);
}

} // namespace

bool IsTextEdgeAligned(const TDgrComponent& c)
{
    const int64_t h = c.IntProp("TextAlign"), v = c.IntProp("TextAlignVertical");
    // Both properties must be 0 or 2; any other value on one axis makes the result false.
    return (h == 0 || h == 2) && (v == 0 || v == 2);
}

double ComponentTextWidth(const TDgrComponent& c, const ITextMeasurer& m)
{
    QString text = CaptionText(c);
    if (Is(c, "TDgrEveKeys") || Is(c, "TDgrEveButton"))
        text = c.StrProp("Caption");
    else if (Is(c, "TDgrEveToggle")) {
        const QString on = c.StrProp("StateOnCaption"), off = c.StrProp("StateOffCaption");
        // The longer caption is chosen by character count, not measured width, so the result does
        // not change with State; on a tie the off caption is used.
        text = on.size() > off.size() ? on : off;
    }
    double w = MeasureTextWidth(m, text, CaptionFont(c));
    // The caption of a circle button aligned to an edge on both axes sits in a narrower cell.
    if (Is(c, "TDgrCircleButton") && IsTextEdgeAligned(c))
        w = w * 4 / 3;
    return std::max(0.0, w);
}

double ComponentTextHeight(const TDgrComponent& c, const ITextMeasurer& m)
{
    // The height, unlike the width, follows the caption of the current state, enlarged by a
    // quarter: a text 16 high gives 20.
    if (Is(c, "TDgrEveToggle"))
        return std::max(0.0, EveToggleTextHeight(c, m) * 20 / 16);
    QString text = CaptionText(c);
    if (Is(c, "TDgrEveKeys") || Is(c, "TDgrEveButton"))
        text = c.StrProp("Caption");
    return std::max(0.0, MeasureTextHeight(m, text, CaptionFont(c)));
}

double EveToggleTextHeight(const TDgrComponent& c, const ITextMeasurer& m)
{
    const QString text = c.BoolProp("State") ? c.StrProp("StateOnCaption") : c.StrProp("StateOffCaption");
    return MeasureTextHeight(m, text, CaptionFont(c));
}

TTextFit FitToText(TDgrComponent& c, const ITextMeasurer& m)
{
    TTextFit fit;
    const bool button = Is(c, "TDgrButton"), round = Is(c, "TDgrButtonRound"), circle = Is(c, "TDgrCircleButton");
    const bool radio = Is(c, "TDgrRadioButton"), check = Is(c, "TDgrCheckBox"), bar = Is(c, "TDgrProgressBar");
    // For other classes the component stays untouched and Handled keeps its default, which tells
    // the caller that nothing was fitted here.
    if (!(button || round || circle || radio || check || bar))
        return fit;
    fit.Handled = true;
    const double tw = ComponentTextWidth(c, m), th = ComponentTextHeight(c, m);
    // The least size that holds two corners plus 4 pixels, for example 24 for radius 10; it is a
    // lower bound for rounded buttons, progress bars and check boxes.
    const double corners = 2.0 * static_cast<double>(c.IntProp("CornerRadius")) + 4;
    if (button) {
        c.MinWidth = RoundHalfEven(tw);
        c.MinHeight = RoundHalfEven(th);
        // An equal size grows as well: a text 40 wide in a block 40 wide gives 44. The margin is
        // not part of MinWidth but is reported in GrowWidth.
        if (c.MinWidth >= c.Width) {
            c.Width = c.MinWidth + 4;
            fit.Grown = true;
            fit.GrowWidth = 4;
        }
        if (c.MinHeight >= c.Height) {
            c.Height = c.MinHeight + 2;
            fit.Grown = true;
            fit.GrowHeight = 2;
        }
    } else if (round || bar) {
        // Here the margins are already inside the minimum, so the block is set to exactly that
        // size and GrowWidth and GrowHeight are left alone.
        c.MinWidth = std::max<double>(RoundHalfEven(tw) + 4, corners);
        c.MinHeight = std::max<double>(RoundHalfEven(th) + 2, corners);
        if (c.MinWidth >= c.Width) {
            c.Width = c.MinWidth;
            fit.Grown = true;
        }
        if (c.MinHeight >= c.Height) {
            c.Height = c.MinHeight;
            fit.Grown = true;
        }
        if (round)
            RoundButtonFrame(c);
    } else if (circle) {
        // One text dimension decides both sides, the text height when VerticalText is set, and
        // growth makes the block square.
        c.MinWidth = RoundHalfEven(c.BoolProp("VerticalText") ? th : tw);
        c.MinHeight = c.MinWidth;
        if (c.MinWidth >= c.Width) {
            c.Width = c.MinWidth + 4;
            c.Height = c.Width;
            fit.Grown = true;
        }
        CircleButtonFrame(c);
    } else if (radio) {
        c.MinWidth = RoundHalfEven(tw + c.Height + 4);
        c.MinHeight = RoundHalfEven(th);
        if (c.MinHeight > c.Height) {
            c.Height = c.MinHeight;
            fit.Grown = true;
        }
        // The width is set to the minimum unconditionally, so the block can also shrink to its
        // text; Grown reports only a change in height.
        c.Width = c.MinWidth;
    } else { // check box
        c.MinWidth = std::max<double>(RoundHalfEven(tw + c.Height) + 4, corners);
        c.MinHeight = std::max<double>(RoundHalfEven(th) + 2, corners);
        if (c.MinHeight >= c.Height) {
            c.Height = c.MinHeight;
            fit.Grown = true;
        }
        c.Width = c.MinWidth;
    }
    return fit;
}
