// Rows of the kind table for TDgrEveSlider and TDgrEveScrollBar.
#include "components/DgrComponent.h"
#include "components/EveKindCommon.h"
#include "components/EveBar.h"
#include "components/TrackPainter.h"
#include "components/WidgetPaint.h"

using WidgetPaint::Corners;

// Describes the bar as a horizontal one, with Map turning it upright where needed. The painters
// compute in this horizontal frame and must pass Map to each drawing call. The test is strict, so
// a square block counts as horizontal and keeps the identity map.
TBarFrame BarFrame(const TDiagramBlock& b)
{
    TBarFrame f;
    f.X0 = b.Left;
    f.Y0 = b.Top;
    if (b.Height > b.Width) {
        // Vertical: drawn as a horizontal bar of length Height and thickness Width, turned 90 degrees clockwise
        // about (Left + Width / 2, Top + Width / 2), so that the track starts at the top.
        f.Vertical = true;
        f.Length = b.Height;
        f.Thickness = b.Width;
        const double c = b.Width / 2;
        // Points pass through these calls in reverse order: pivot to origin, turn, back. With Left
        // 10, Top 20, Width 20 and Height 100 the pivot is (20, 30), and the bar's far corner
        // (110, 40) lands on (10, 120), the block's bottom left.
        f.Map.translate(b.Left + c, b.Top + c);
        f.Map.rotate(90);
        f.Map.translate(-(b.Left + c), -(b.Top + c));
    } else {
        f.Length = b.Width;
        f.Thickness = b.Height;
    }
    return f;
}

namespace {

void PaintSlider(const TDgrComponent& c, TCanvas& canvas)
{
    const TBarFrame f = BarFrame(c);
    const double x0 = f.X0, y0 = f.Y0, l = f.Length, t = f.Thickness;
    const int tr = c.Transparency;
    const bool flat = c.BoolProp("Flat");
    PaintTrack(canvas, Corners(x0, y0, x0 + l, y0 + t), c.ColorProp("BackColor"), flat, tr, f.Map);
    const int range = static_cast<int>(c.IntProp("Range"));
    // The track is already drawn at this point; returning here also avoids the division by zero
    // below.
    if (range == 0)
        return; // no value position without a range
    // Value is a double, so the division keeps its fraction: 25 of 100 on a length of 200 gives
    // 50.
    const double p = c.FloatProp("Value") / range * l;
    FillRoundRect(canvas, Corners(x0, y0, x0 + p, y0 + t), t, t, c.Color, tr, f.Map);
    // The thumb's box is 2t square, centred on the value position and on the track's middle line.
    // With t = 10 it reaches 5 beyond the track on both long sides.
    const double x1 = x0 + p - t, y1 = y0 - t / 2, x2 = x0 + p + t, y2 = y0 + 1.5 * t;
    if (!flat) {
        // White sticks out half a pixel towards the start and black half a pixel towards the end.
        // The coloured thumb drawn last covers the rest, leaving a thin raised edge.
        FillEllipse(canvas, Corners(x1 - 0.5, y1 - 0.5, x2, y2), clWhite, tr, f.Map);
        FillEllipse(canvas, Corners(x1, y1, x2 + 0.5, y2 + 0.5), clBlack, tr, f.Map);
    }
    FillEllipse(canvas, Corners(x1, y1, x2, y2), c.ColorProp("ThumbColor"), tr, f.Map);
}

void PaintScrollBar(const TDgrComponent& c, TCanvas& canvas)
{
    const TBarFrame f = BarFrame(c);
    const double x0 = f.X0, y0 = f.Y0, l = f.Length, t = f.Thickness;
    const int tr = c.Transparency;
    const bool flat = c.BoolProp("Flat");
    const QRectF track = Corners(x0, y0, x0 + l, y0 + t);
    if (flat)
        FillRoundRect(canvas, track, t, t, c.Color, tr, f.Map);
    PaintTrack(canvas, track, c.ColorProp("BackColor"), flat, tr, f.Map);
    const int range = static_cast<int>(c.IntProp("Range"));
    if (range == 0)
        return; // no thumb without a range
    // The cast is needed: in integer division a Size of 25 in a Range of 100 would give 0, instead
    // of 50 on a length of 200.
    const double s = c.IntProp("Size") / static_cast<double>(range) * l;
    // Value marks where the thumb begins, not its centre as in the slider.
    const double x1 = x0 + c.FloatProp("Value") / range * l;
    // A thumb shorter than the track is thick takes its own length as corner size: s = 6 and t =
    // 10 give 6.
    const double corner = s < t ? s : t;
    if (!flat) {
        FillRoundRect(canvas, Corners(x1 - 0.5, y0 - 0.5, x1 + s, y0 + t), corner, corner, clWhite, tr, f.Map);
        FillRoundRect(canvas, Corners(x1, y0, x1 + s + 0.5, y0 + t + 0.5), corner, corner, clBlack, tr, f.Map);
    }
    FillRoundRect(canvas, Corners(x1, y0, x1 + s, y0 + t), corner, corner, c.Color, tr, f.Map);
}

// One list serves both bars, but their own entries sit at different places: Size before the
// handlers, ThumbColor after the sounds.
std::vector<TStoredProperty> BarStored(bool scrollBar)
{
    std::vector<TStoredProperty> v = {StoredProp("GradientBackup", TPropType::Bool), StoredProp("Static_", TPropType::Bool),
                                      StoredProp("Flat", TPropType::Bool),           StoredProp("Value", TPropType::Double),
                                      StoredProp("Range", TPropType::Word),
                                      StoredProp("PressColorEnabled", TPropType::Bool),
                                      StoredProp("BackColor", TPropType::Color)};
    if (scrollBar)
        v.push_back(StoredProp("Size", TPropType::Word));
    EveKind::Append(v, StoredHandlers());
    EveKind::Append(v, StoredSounds());
    if (!scrollBar)
        v.push_back(StoredProp("ThumbColor", TPropType::Color));
    EveKind::Append(v, {StoredProp("ColorTo", TPropType::Color), StoredProp("PressColor", TPropType::Color),
                        StoredProp("PressColorTo", TPropType::Color)});
    return v;
}

} // namespace

void FillSliderKinds(std::vector<TComponentKind>& kinds)
{
    struct TBarRow {
        const char* ClassName;
        TPropertyIdSet Set;
        bool ScrollBar;
        void (*Content)(const TDgrComponent&, TCanvas&);
    };
    // What differs between the two kinds stands in this table; the loop below sets everything they
    // share.
    const TBarRow rows[] = {
        {"TDgrEveSlider", TPropertyIdSet(0x8000081B, 0x07D30806, 0x14100000), false, PaintSlider},
        {"TDgrEveScrollBar", TPropertyIdSet(0x8000081B, 0x07930806, 0x14300000), true, PaintScrollBar},
    };
    for (const TBarRow& row : rows) {
        TComponentKind& k = KindRow(kinds, row.ClassName);
        k.ClassicSet = row.Set;
        k.EveSet = k.ClassicSet;
        k.Stored = BarStored(row.ScrollBar);
        k.Painter.Outline = TOutline::WidgetRect;
        k.Painter.Background = false;
        k.Painter.Content = row.Content;
    }
}
