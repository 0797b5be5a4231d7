// Rows of the kind table for TDgrEveGauge and TDgrEveDial.
#include "components/DgrComponent.h"
#include "components/EveKindCommon.h"
#include "components/GaugeTicks.h"
#include "components/RoundFace.h"
#include "components/WidgetPaint.h"

#include <cmath>

using namespace WidgetPaint;

namespace {

// Paints two round widgets, a gauge with ticks and a pointer and a dial with a short indicator,
// and registers their rows. Both painters take their geometry from a face object built anew for
// each paint, draw the face first and the marks over it. The gauge gets its angles from two free
// functions that know nothing of the component, so the scale and the pointer share one sweep of
// 270 degrees starting at 225.
void PaintGauge(const TDgrComponent& c, TCanvas& canvas)
{
    const TRoundFace f(c);
    PaintRoundFace(f, canvas, c.Color, c.BoolProp("Flat"), c.BoolProp("NoBG"), TRimLook::DarkUpperLeft);
    const int majors = static_cast<int>(c.IntProp("MajorTick"));
    const int minors = static_cast<int>(c.IntProp("MinorTick"));
    if (c.BoolProp("TicksVisible")) {
        // Ticks share the outer end and differ at the inner one: with R at 128 they start at 100
        // and run in to 85 for a major tick and 90 for a minor one.
        const double e = f.R * 0.78125;
        const double d = f.R * 0.6640625;
        const double cMinor = f.R * 0.703125;
        for (const TGaugeTick& t : GaugeTicks(majors, minors)) {
            const double inner = t.Major ? d : cMinor;
            const double width = f.Width * (t.Major ? 0.0234375 : 0.0078125);
            canvas.DrawLine(f.PointAt(t.Angle, e), f.PointAt(t.Angle, inner),
                            LinePen(f.PenColor, width, f.Transparency));
        }
    }
    const double angle = GaugePointerAngle(c.FloatProp("Value"), static_cast<int>(c.IntProp("Range")));
    // The angle is not a number when Range is 0; the face and ticks are then drawn without a
    // pointer.
    if (c.BoolProp("NoPTR") || std::isnan(angle))
        return;
    // The pointer reaches three eighths of the width from the centre, 96 for a width of 256.
    const QPointF end = f.PointAt(angle, f.Width / 2 - f.Width / 8, true);
    canvas.DrawLine(QPointF(f.Cx, f.Cy), end, LinePen(f.PenColor, f.Width * 0.015625, f.Transparency));
}

void PaintDial(const TDgrComponent& c, TCanvas& canvas)
{
    const TRoundFace f(c);
    const bool flat = c.BoolProp("Flat");
    PaintRoundFace(f, canvas, c.Color, flat, false, TRimLook::LightUpperLeft);
    const double w = f.R * 0.046875;
    // The whole range is one full turn from 180 degrees: 0 gives 180, 65535 gives 540, which is
    // the same direction.
    const double angle = (c.FloatProp("Value") / 65535.0 * 100.0) * 360.0 / 100.0 + 180.0;
    const QPointF p1 = f.PointAt(angle, f.R * 0.546875, true);
    const QPointF p2 = f.PointAt(angle, f.R * 0.8203125, true);
    auto indicator = [&](TColor color, const QPointF& shift) {
        // A line of width 2w with a disc of radius w on each end makes a mark with round ends.
        canvas.DrawLine(p1 - shift, p2 - shift, LinePen(color, 2 * w, f.Transparency));
        FillDisc(canvas, p1 - shift, w, Solid(color, f.Transparency));
        FillDisc(canvas, p2 - shift, w, Solid(color, f.Transparency));
    };
    // The black copy, half a unit up and to the left, must come first so that the pen colour
    // covers it.
    if (!flat)
        indicator(clBlack, QPointF(0.5, 0.5));
    indicator(f.PenColor, QPointF(0, 0));
}

// The tail both round kinds share; each puts its own properties in front of it.
std::vector<TStoredProperty> RoundTail()
{
    std::vector<TStoredProperty> v = EveKind::PressTail();
    v.push_back(StoredProp("Static_", TPropType::Bool));
    EveKind::Append(v, StoredHandlers());
    EveKind::Append(v, StoredSounds());
    return v;
}

} // namespace

// Divides the sweep into majorTick sections and each section into minorTick parts. With 3 and 2
// the majors stand at 225, 315, 405 and 495 and the minors at 270, 360 and 450. Without a positive
// majorTick the list is empty.
std::vector<TGaugeTick> GaugeTicks(int majorTick, int minorTick)
{
    std::vector<TGaugeTick> ticks;
    if (majorTick <= 0)
        return ticks;
    const double s = 270.0 / majorTick;
    for (int k = 0; k <= majorTick; ++k) {
        const double g = 225.0 + k * 270.0 / majorTick;
        ticks.push_back({g, true});
        // No section follows the last major tick, so it gets no minors.
        if (k == majorTick || minorTick <= 0)
            continue;
        // Starting at 1 keeps minors off the major ticks; a minorTick of 1 therefore adds none.
        for (int j = 1; j < minorTick; ++j)
            ticks.push_back({g + j * s / minorTick, false});
    }
    return ticks;
}

// Maps 0 to 225 degrees and the full range to 495; 50 of 100 gives 360. A range of 0 returns NaN,
// which the caller must test for.
double GaugePointerAngle(double value, int range)
{
    if (range == 0)
        return std::nan("");
    return (value / range * 100.0) * 270.0 / 100.0 + 225.0;
}

void FillGaugeKinds(std::vector<TComponentKind>& kinds)
{
    {
        TComponentKind& k = KindRow(kinds, "TDgrEveGauge");
        k.ClassicSet = TPropertyIdSet(0xC0000807, 0x07830806, 0x1F1C0000);
        k.EveSet = k.ClassicSet;
        k.Stored = {StoredProp("MajorTick", TPropType::Byte), StoredProp("MinorTick", TPropType::Byte),
                    StoredProp("Value", TPropType::Double),   StoredProp("Range", TPropType::Word),
                    StoredProp("TicksVisible", TPropType::Bool), StoredProp("Flat", TPropType::Bool),
                    StoredProp("NoBG", TPropType::Bool),      StoredProp("NoPTR", TPropType::Bool)};
        EveKind::Append(k.Stored, RoundTail());
        k.Stored.push_back(StoredProp("GradientBackup", TPropType::Bool, false));
        k.Painter.Outline = TOutline::WidgetRect;
        k.Painter.Background = false;
        k.Painter.Content = PaintGauge;
    }
    {
        TComponentKind& k = KindRow(kinds, "TDgrEveDial");
        k.ClassicSet = TPropertyIdSet(0xC0000807, 0x07830806, 0x14000000);
        k.EveSet = k.ClassicSet;
        k.Stored = {StoredProp("Value", TPropType::Double), StoredProp("Flat", TPropType::Bool)};
        EveKind::Append(k.Stored, RoundTail());
        k.Painter.Outline = TOutline::WidgetRect;
        k.Painter.Background = false;
        k.Painter.Content = PaintDial;
    }
}
