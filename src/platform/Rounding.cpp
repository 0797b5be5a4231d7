/*
 * Rounds doubles to integers that stop at the type's limits instead of overflowing, and turns
 * doubles into text and back in the C locale. The int version rounds through the 64-bit one and
 * clamps afterwards, so both share one rule for ties.
 */
#include "platform/Rounding.h"

#include <QLocale>
#include <cmath>
#include <limits>

int64_t RoundHalfEven64(double value)
{
    // NaN and both infinities give 0; an infinity does not go to a limit.
    if (!std::isfinite(value))
        return 0;
    double floorValue = std::floor(value);
    double diff = value - floorValue;
    double result;
    // floor rounds downwards, so negatives need no case of their own: -2.5 has floor -3 and diff
    // 0.5, -3 is odd, and the result is -2.
    if (diff > 0.5)
        result = floorValue + 1.0;
    else if (diff < 0.5)
        result = floorValue;
    else
        result = std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
    // The cast is undefined outside the 64-bit range, which ends near 9.22e18, so values are cut
    // off just before it.
    if (result >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (result <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(result);
}

int RoundHalfEven(double value)
{
    int64_t r = RoundHalfEven64(value);
    if (r > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

QString FormatDouble(double value)
{
    // QLocale::c() never groups digits and always uses '.'.
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

double ParseDouble(const QString& text, bool* ok)
{
    bool good = false;
    double v = QLocale::c().toDouble(text.trimmed(), &good);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}
