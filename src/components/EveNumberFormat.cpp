/*
 * Builds the digits from the rounded magnitude, fits them to the length and adds the sign last, so
 * -42 with length 4 becomes -0042.
 */
#include "components/EveNumberFormat.h"

#include "platform/Rounding.h"

#include <cmath>

QString FormatEveNumber(double value, int length)
{
    const int64_t v = RoundHalfEven64(value);
    // Adding 1 before negating keeps the lowest int64 value from overflowing.
    const uint64_t magnitude = v < 0 ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
    QString text = QString::number(magnitude);
    if (text.size() < length)
        text = QString(length - text.size(), u'0') + text;
    else if (length > 0)
        text = text.right(length);
    if (value < 0)
        text.prepend(u'-');
    return text;
}
