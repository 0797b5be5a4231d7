#pragma once
// The gauge's scale, counted by index: MajorTick + 1 major ticks from 225 to 495 degrees (clockwise from
// twelve o'clock) and MinorTick - 1 minor ticks inside each major interval; none after the last major tick.
// A MajorTick of 0 gives no ticks, a MinorTick of 0 or 1 no minor ticks.
#include <vector>

struct TGaugeTick {
    double Angle;
    bool Major;
};

std::vector<TGaugeTick> GaugeTicks(int majorTick, int minorTick);
// The pointer's angle for a value on the scale 0..range; NaN when the range is 0 (no pointer is drawn).
double GaugePointerAngle(double value, int range);
