/*
 * Turns progress values into text and coordinates without drawing anything. ProgressRatio is the
 * base for the percentage caption, while ProgressGaps takes a ratio as an argument and
 * EveProgressFill works out its own from value and range. Degenerate input gives an empty result:
 * no gaps, or a fill whose shape stays None.
 */
#include "components/ProgressGeometry.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>

double ProgressRatio(const TProgressValues& v)
{
    if (v.MinPos == v.MaxPos)
        return 0.0;
    // A reversed range works too, since both differences are negative: position 5 between 10 and 0
    // gives -5 / -10 = 0.5.
    const double r = static_cast<double>(v.Position - v.MinPos) / static_cast<double>(v.MaxPos - v.MinPos);
    if (!(r >= 0))
        return 0.0;
    return r > 1 ? 1.0 : r;
}

QString ProgressCaption(const TProgressValues& v)
{
    if (!v.ShowPosition)
        return QString();
    // Halves go to the even number, so position 1 of 0..8 is 12.5 and shows as 12%.
    if (v.ShowPercentage)
        return QString::number(RoundHalfEven(ProgressRatio(v) * 100)) + QLatin1Char('%');
    return QString::number(v.Position);
}

std::vector<TProgressGap> ProgressGaps(double width, double cornerRadius, bool rounded, double ratio)
{
    constexpr int S = 6;
    std::vector<TProgressGap> gaps;
    if (!std::isfinite(width) || !std::isfinite(cornerRadius) || !std::isfinite(ratio))
        return gaps;
    double start, x, span;
    if (rounded) {
        start = cornerRadius;
        x = cornerRadius + S - 1;
        span = RoundHalfEven64(width - 2 * cornerRadius);
    } else {
        start = 0;
        x = S;
        span = RoundHalfEven64(width);
    }
    const double filled = span * ratio;
    const double limit = static_cast<double>(RoundHalfEven64(filled));
    // A bar has at most one gap per 7 pixels of its width (a corner radius from a damaged file cannot make
    // more).
    const double most = std::max(0.0, width) / (S + 1) + 2;
    while (x - start < limit && static_cast<double>(gaps.size()) < most) {
        // With width 20 and ratio 0.68, filled is 13.6 and limit 14: the gap at 6 is whole (6 to
        // 7), the one at 13 is cut to 13..13.6.
        if (x - start + 1 < filled)
            gaps.push_back({x, x + 1});
        else
            gaps.push_back({x, start + filled});
        x += S + 1;
    }
    return gaps;
}

TEveProgressFill EveProgressFill(const QRectF& bar, double value, double range)
{
    TEveProgressFill f;
    if (range == 0)
        return f;
    const double w = bar.width(), h = bar.height();
    const double l = bar.left(), t = bar.top(), b = bar.bottom();
    const double a = value / range * w;
    if (!std::isfinite(a))
        return f;
    // Zero and negative values also land here, so an empty bar still shows the circle.
    if (a <= h) {
        f.Shape = TEveProgressFill::Circle;
        // Past the circle, half the height is added to the length while that stays short of the
        // full width: with width 100, height 20 and a = 50 the right edge is at 59.5.
        f.Rect = QRectF(QPointF(l + 1, t + 1), QPointF(l + h - 1, b - 1));
    } else if (a + h / 2 < w) {
        f.Shape = TEveProgressFill::Bar;
        f.Rect = QRectF(QPointF(l + 1, t + 0.5), QPointF(l + a + h / 2 - 0.5, b - 0.5));
    } else {
        f.Shape = TEveProgressFill::Bar;
        f.Rect = QRectF(QPointF(l + 1, t + 0.5), QPointF(l + a - 0.5, b - 0.5));
    }
    return f;
}
