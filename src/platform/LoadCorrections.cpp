/*
 * Checks integers against a fixed table of ranges and reports each replacement to the collector
 * active on the calling thread. The overload that takes a field name looks up its rule first and
 * returns the value untouched when the table has none. Collectors nest through FOuter, so they
 * must be destroyed in reverse order of construction, on the thread that created them.
 */
#include "platform/LoadCorrections.h"

#include <algorithm>
#include <iterator>

namespace {
// One line per field: the range a reader accepts and what it gives otherwise.
const TRangeRule RangeRules[] = {
    {"Font.Size", 1, 500, false, 8},
    {"Pen.Width", 0, 1000, false, 1},
    {"ScreenOrientation", 0, 1, true, 0},
    {"CurrentLayer", 0, 1023, true, 0},
    {"DisplayWidth", 1, 4096, true, 320},
    {"DisplayHeight", 1, 4096, true, 240},
};

thread_local TLoadCorrections* ActiveCollector = nullptr;
} // namespace

const TRangeRule* RangeRuleOf(const QString& field)
{
    const auto it = std::find_if(std::begin(RangeRules), std::end(RangeRules),
                                 [&field](const TRangeRule& r) { return field == QLatin1String(r.Field); });
    return it == std::end(RangeRules) ? nullptr : &*it;
}

int BringIntoRange(const TRangeRule& rule, int value, const QString& where)
{
    if (value >= rule.Min && value <= rule.Max)
        return value;
    // Pen.Width 1200 is clamped to 1000, while DisplayWidth 5000 becomes its default 320.
    const int result = rule.ToDefault ? rule.Default : std::clamp(value, rule.Min, rule.Max);
    TLoadCorrections::Note((where.isEmpty() ? QString() : where + QStringLiteral(": "))
                           + QStringLiteral("%1 %2 changed to %3").arg(QLatin1String(rule.Field)).arg(value).arg(result));
    return result;
}

int BringIntoRange(const QString& field, int value, const QString& where)
{
    const TRangeRule* rule = RangeRuleOf(field);
    return rule ? BringIntoRange(*rule, value, where) : value;
}

TLoadCorrections::TLoadCorrections() : FOuter(ActiveCollector)
{
    ActiveCollector = this;
}

TLoadCorrections::~TLoadCorrections()
{
    ActiveCollector = FOuter;
}

void TLoadCorrections::Note(const QString& line)
{
    // Whole lines are compared, so the same change under another "where" is listed separately.
    if (ActiveCollector && !ActiveCollector->Lines.contains(line))
        ActiveCollector->Lines << line;
}
