// Rows of the kind table for TDgrEveSpinner and TDgrEveScreenSaver.
#include "components/DgrComponent.h"
#include "components/EveKindCommon.h"
#include "components/EveSpinner.h"
#include "components/WidgetPaint.h"

#include <algorithm>
#include <cmath>

using namespace WidgetPaint;

// The negated comparison also turns NaN into 0. A height of 480 gives 120, 240 or 480 for scales
// 0, 1 and 2; an unknown scale gives 0, for which PaintSpinner draws nothing.
double SpinnerDiameter(double dispHeight, int scale)
{
    // The display height comes from the project file: a display is at most 65535 pixels high.
    if (!(dispHeight > 0))
        return 0;
    dispHeight = std::min(dispHeight, 65535.0);
    switch (scale) {
    case 0: return dispHeight / 4;
    case 1: return dispHeight / 2;
    case 2: return dispHeight;
    default: return 0;
    }
}

// These formulas must agree with the dot positions in PaintSpinner, or the dots would leave the
// block.
QSizeF SpinnerSize(double d, int style)
{
    switch (style) {
    // Four steps of 11d/40 plus one dot of d/4: d = 160 gives 4 * 44 + 40 = 216 wide and 40 high.
    case 1: return QSizeF(4 * (11 * d / 40) + d / 4, d / 4);                 // line dots
    // The second dot's offset plus one dot: d = 640 gives 224 + 187 = 411 wide and 187 high.
    case 3: return QSizeF(187 * d / 640 + 7 * d / 20, 187 * d / 640);        // orbiting dots
    default: return QSizeF(d, d);                                            // circle dots, rotating clock
    }
}

namespace {

class TDgrEveSpinnerImpl : public TDgrComponent {
public:
    using TDgrComponent::TDgrComponent;
    // Reports clNone whatever the ColorTo property holds; this override is the reason the kind has
    // its own class and Create function.
    TColor GetColorTo() override { return clNone; }
};

std::unique_ptr<TDiagramControl> CreateSpinner(const TComponentKind& kind)
{
    return std::make_unique<TDgrEveSpinnerImpl>(kind);
}

// Used by both layout and painting, so the block's size and the drawing start from the same
// diameter.
double Diameter(const TDgrComponent& c)
{
    return SpinnerDiameter(c.FloatProp("DispHeight"), static_cast<int>(c.IntProp("Scale")));
}

// The spinner's size follows the display height, the scale and the style.
void SpinnerLayout(TDgrComponent& c)
{
    const QSizeF size = SpinnerSize(Diameter(c), static_cast<int>(c.IntProp("Style")));
    c.Width = size.width();
    c.Height = size.height();
}

void PaintSpinner(const TDgrComponent& c, TCanvas& canvas)
{
    const double d = Diameter(c);
    if (!(d > 0))
        return;
    const double l = c.Left, t = c.Top;
    const int tr = c.Transparency;
    // Dimmed dots are 70 more transparent than the component, up to the limit: 20 becomes 90, and
    // from 30 on they reach 100 and vanish.
    const int dimmed = std::min(tr + 70, 100);
    const TColor color = c.Color;
    // Every dot is outlined with the block's pen, which the spinner's own pen (clear) leaves invisible.
    auto dot = [&](const QRectF& rect, const TCanvasBrush& brush) {
        FillEllipse(canvas, rect, brush);
        if (c.Pen.Style == TPenStyle::psClear)
            return;
        TShapePath path;
        path.AddEllipse(rect);
        TCanvasPen pen = LinePen(c.Pen.Color, c.Pen.Width, tr);
        pen.Style = c.Pen.Style;
        canvas.StrokePath(path, QTransform(), pen);
    };
    switch (c.IntProp("Style")) {
    case 0: { // circle dots: dot 0 at the top, clockwise; the left one (6) bright
        const double cx = l + d / 2, cy = t + d / 2;
        for (int i = 0; i < 8; ++i) {
            // Sine for x and minus cosine for y start at the top and run clockwise: i = 2 is on
            // the right, i = 6 on the left. Centres lie 3d/8 from the middle and dots have radius
            // d/8, so the ring just touches the block's edges.
            const double a = 45.0 * i * M_PI / 180.0;
            const QPointF centre(cx + std::sin(a) * 3 * d / 8, cy - std::cos(a) * 3 * d / 8);
            dot(Corners(centre.x() - d / 8, centre.y() - d / 8, centre.x() + d / 8, centre.y() + d / 8),
                Solid(color, i == 6 ? 0 : dimmed));
        }
        break;
    }
    case 1: { // line dots
        // s is the step and h the dot's diameter: d = 160 gives 44 and 40, so 4 remain between
        // dots. The first dot keeps the component's transparency, the others are dimmed.
        const double s = 11 * d / 40, h = d / 4;
        for (int k = 0; k < 5; ++k)
            dot(Corners(l + k * s, t, l + k * s + h, t + h), Solid(color, k == 0 ? tr : dimmed));
        break;
    }
    case 2: { // rotating clock
        // The dimmed face goes first, then a hub 2 across and a tip dot 1 across, centred 4 above
        // the bottom edge.
        dot(Corners(l, t, l + d, t + d), Solid(color, dimmed));
        dot(Corners(l + d / 2 - 1, t + d / 2 - 1, l + d / 2 + 1, t + d / 2 + 1), Solid(color, 0));
        dot(Corners(l + d / 2 - 0.5, t + d - 4.5, l + d / 2 + 0.5, t + d - 3.5), Solid(color, 0));
        // The hand runs from the hub straight down to the tip dot. Its width scales with the face:
        // d = 256 gives 9.
        canvas.DrawLine(QPointF(l + d / 2, t + d / 2), QPointF(l + d / 2, t + d - 4),
                        LinePen(color, d / 2 * 9 / 128, 0));
        break;
    }
    case 3: { // orbiting dots
        // e is the outer and g the inner diameter, f the distance between the two dots, and r the
        // inset that centres the inner disc. For d = 640 they are 187, 176, 224 and 5.5. The black
        // discs come first, so that a black rim stays around each coloured one.
        const double e = 187 * d / 640, f = 7 * d / 20, g = 11 * d / 40, r = (e - g) / 2;
        dot(Corners(l, t, l + e, t + e), Solid(clBlack, 0));
        dot(Corners(l + f, t, l + f + e, t + e), Solid(clBlack, 0));
        dot(Corners(l + r, t + r, l + r + g, t + r + g), Solid(color, 0));
        dot(Corners(l + f + r, t + r, l + f + r + g, t + r + g), Solid(color, 0));
        break;
    }
    default: break;
    }
}

// The tint of the blend colour, at most half opaque; white means no tint.
void PaintScreenSaverTint(const TDgrComponent& c, TCanvas& canvas)
{
    const TColor blend = c.ColorProp("BlendColor");
    if (blend == clWhite)
        return;
    FillRect(canvas, QRectF(c.Left, c.Top, c.Width, c.Height), Solid(blend, OverlayTransparency(c.Transparency)));
}

} // namespace

void FillSpinnerKinds(std::vector<TComponentKind>& kinds)
{
    {
        TComponentKind& k = KindRow(kinds, "TDgrEveSpinner");
        k.ClassicSet = TPropertyIdSet(0x00000003, 0x00000801, 0x00006000);
        k.EveSet = k.ClassicSet;
        // The names stand in the order of the case numbers in PaintSpinner and SpinnerDiameter, so
        // _scNone goes with the quarter-height case. Reordering them means changing those switches
        // too.
        k.Stored = {StoredEnum("Style", {"_ssCircle_Dots", "_ssLine_Dots", "_ssRotating_Clock", "_ssOrbiting_Dots"}),
                    StoredEnum("Scale", {"_scNone", "_scHalf_Screen", "_scFull_Screen"}),
                    StoredProp("Enabled", TPropType::Bool), StoredProp("DispWidth", TPropType::Double),
                    StoredProp("DispHeight", TPropType::Double),
                    StoredProp("PressColorEnabled", TPropType::Bool, false),
                    StoredProp("PressColorTo", TPropType::Color, false),
                    StoredProp("GradientBackup", TPropType::Bool, false),
                    StoredProp("ColorTo", TPropType::Color, false)};
        k.Painter.Outline = TOutline::WidgetRect;
        k.Painter.Background = false;
        k.Painter.Content = PaintSpinner;
        k.Layout = SpinnerLayout;
        k.Create = CreateSpinner;
    }
    {
        // This kind sets no Layout, so its size is not derived from its properties as the
        // spinner's is.
        TComponentKind& k = KindRow(kinds, "TDgrEveScreenSaver");
        k.ClassicSet = TPropertyIdSet(0x00000000, 0x80000105, 0x10000000);
        k.EveSet = k.ClassicSet;
        k.Stored = {StoredProp("PictureName", TPropType::String), StoredProp("Enabled", TPropType::Bool),
                    StoredProp("BlendColor", TPropType::Color),  StoredProp("PicturePath", TPropType::String),
                    StoredProp("PictureWidth", TPropType::Integer), StoredProp("PictureHeight", TPropType::Integer),
                    StoredProp("OriginalWidth", TPropType::Integer), StoredProp("OriginalHeight", TPropType::Integer)};
        k.Painter.Outline = TOutline::Rectangle;
        k.Painter.Content = PaintScreenSaverTint;
    }
}
