#pragma once
// The numbers of the progress bars' look: the filled ratio, the caption, the segment gaps of the classic bar
// and the fill of the EVE bar. Pure functions, so that painting and the layout step agree.
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

struct TProgressValues {
    int64_t Position = 0;
    int64_t MinPos = 0;
    int64_t MaxPos = 0;
    bool ShowPosition = true;
    bool ShowPercentage = true;
};

// (Position - MinPos) / (MaxPos - MinPos) kept within 0..1; 0 when MinPos = MaxPos.
double ProgressRatio(const TProgressValues& v);
// The classic bar's caption: empty without ShowPosition; else the rounded percentage followed by "%", or the
// position without ShowPercentage.
QString ProgressCaption(const TProgressValues& v);

// One gap of a segmented bar, in pixels from the bar's left edge.
struct TProgressGap {
    double From = 0;
    double To = 0;
};
// The gaps in the filled part of a bar of the given width whose fill ratio is ratio: segments of 6 pixels
// separated by 1-pixel gaps, the first gap 6 pixels from the start (5 after the corner when rounded); the last
// gap is cut at the end of the filled part.
std::vector<TProgressGap> ProgressGaps(double width, double cornerRadius, bool rounded, double ratio);

// The filled part of the EVE bar in the rectangle of the bar.
struct TEveProgressFill {
    enum TShape { None, Circle, Bar };
    TShape Shape = None;
    QRectF Rect; // Circle: the rectangle the circle is inscribed in; Bar: the rounded bar's corners
};
// Value / Range of the bar's width, drawn as the small circle at the left end while it is not longer than
// the bar is high; nothing when Range is 0 or the value is not a finite number.
TEveProgressFill EveProgressFill(const QRectF& bar, double value, double range);
