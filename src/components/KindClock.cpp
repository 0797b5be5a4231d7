// Row of the kind table for TDgrEveClock.
#include "components/DgrComponent.h"
#include "components/EveKindCommon.h"
#include "components/RoundFace.h"
#include "components/WidgetPaint.h"

using namespace WidgetPaint;

namespace {

// Paints in layers, so the order of calls matters: the face first, then the hour dots, then the
// hands over both. One brush, returned by PaintRoundFace, is reused for the dots and the hand
// ends.
void PaintClock(const TDgrComponent& c, TCanvas& canvas)
{
    const TRoundFace f(c);
    TCanvasBrush brush = PaintRoundFace(f, canvas, c.Color, c.BoolProp("Flat"), c.BoolProp("NoBG"),
                                        TRimLook::DarkUpperLeft);
    const double d = f.R * 0.0390625;
    // All measures scale with the face radius. With R = 64 the dots have radius 2.5 and sit 50
    // from the centre, one each 30 degrees.
    if (c.BoolProp("TicksVisible")) {
        brush.Style = TBrushStyle::bsSolid;
        brush.Color = f.PenColor;
        const double r = f.R * 0.78125;
        for (int i = 0; i < 12; ++i)
            FillDisc(canvas, f.PointAt(i * 30.0, r), d, brush);
    }
    // Hands: the brush takes the pen's colour (its mode stays as the face or the dots left it).
    brush.Color = f.PenColor;
    // Returning here leaves out the second hand too, so SecondVisible counts only while
    // HourMinuteVisible is on.
    if (!c.BoolProp("HourMinuteVisible"))
        return;
    struct THand {
        bool Shown;
        double Angle, Length, Width;
    };
    const double hh = static_cast<double>(c.IntProp("hh"));
    const double mm = static_cast<double>(c.IntProp("mm"));
    const double ss = static_cast<double>(c.IntProp("ss"));
    // Drawn in this order, so the hour hand ends up on top. At 1:15:30 the angles are 180 for
    // seconds, 90 for minutes and 30 + 7.5 = 37.5 for hours; the minute hand ignores the seconds.
    const THand hands[] = {
        {c.BoolProp("SecondVisible"), ss * 6, f.R * 0.78125, f.R * 0.0234375},
        {true, mm * 6, f.R * 0.5859375, f.R * 0.0703125},
        {true, hh * 30 + mm / 2, f.R * 0.390625, f.R * 0.09375},
    };
    for (const THand& h : hands) {
        if (!h.Shown)
            continue;
        const QPointF end = f.PointAt(h.Angle, h.Length, true);
        canvas.DrawLine(QPointF(f.Cx, f.Cy), end, LinePen(f.PenColor, h.Width, f.Transparency));
        // Circular ends, filled with the brush, no outline.
        FillDisc(canvas, end, h.Width / 2, brush);
        // Each hand adds its own disc at the centre; the hour hand's, the widest, comes last and
        // covers the others.
        FillDisc(canvas, QPointF(f.Cx, f.Cy), h.Width / 2, brush);
    }
}

} // namespace

void FillClockKind(std::vector<TComponentKind>& kinds)
{
    TComponentKind& k = KindRow(kinds, "TDgrEveClock");
    k.ClassicSet = TPropertyIdSet(0xC0000007, 0x07830806, 0x1DC38000);
    k.EveSet = k.ClassicSet;
    // ms is stored with the time, but PaintClock does not read it.
    k.Stored = {StoredProp("hh", TPropType::Byte), StoredProp("mm", TPropType::Byte),
                StoredProp("ss", TPropType::Byte), StoredProp("ms", TPropType::Byte),
                StoredProp("HourMinuteVisible", TPropType::Bool), StoredProp("SecondVisible", TPropType::Bool),
                StoredProp("TicksVisible", TPropType::Bool), StoredProp("Flat", TPropType::Bool),
                StoredProp("NoBG", TPropType::Bool), StoredProp("Static_", TPropType::Bool)};
    EveKind::Append(k.Stored, EveKind::PressTail());
    EveKind::Append(k.Stored, StoredHandlers());
    EveKind::Append(k.Stored, StoredSounds());
    k.Stored.push_back(StoredProp("GradientBackup", TPropType::Bool, false));
    k.Painter.Outline = TOutline::WidgetRect;
    k.Painter.Background = false;
    k.Painter.Content = PaintClock;
}
