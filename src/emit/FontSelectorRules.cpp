/*
 * Decides which text the font selector shows after a size is picked or Enter is pressed, working
 * on plain strings only. The Enter functions parse through WholeNumber and return the text to
 * show, falling back to the last valid size or to a neighbour of the other character code.
 */
#include "emit/FontSelectorRules.h"

namespace FontSelectorRules {

const QStringList& SizeItems()
{
    static const QStringList items = {
        QStringLiteral("  8"), QStringLiteral(" 10"), QStringLiteral(" 12"),  QStringLiteral(" 14"),
        QStringLiteral(" 16"), QStringLiteral(" 18"), QStringLiteral(" 20"),  QStringLiteral(" 22"),
        QStringLiteral(" 24"), QStringLiteral(" 26"), QStringLiteral(" 28"),  QStringLiteral(" 32 "),
        QStringLiteral(" 64 "), QStringLiteral(" 72"), QStringLiteral(" 85"), QStringLiteral("100"),
        QStringLiteral("120")};
    return items;
}

QString PickedSize(const QString& item)
{
    return item.trimmed();
}

QString SizeWarning()
{
    return QStringLiteral("Font size must be numeric integer value.");
}

namespace {
bool WholeNumber(const QString& text, int& value)
{
    // The text as it stands: blanks make it no number.
    if (text.isEmpty() || text.trimmed() != text)
        return false;
    bool ok = false;
    // toInt also clears ok for a number beyond the int range, so 99999999999 counts as no number.
    value = text.toInt(&ok);
    return ok;
}
} // namespace

QString SizeEnter(const QString& text, const QString& lastValid, bool& warn)
{
    warn = false;
    int size = 0;
    if (!WholeNumber(text, size)) {
        warn = true;
        return lastValid;
    }
    if (size < MinSize || size > MaxSize)
        return lastValid;
    return text;
}

QString StartCharEnter(const QString& start, const QString& end)
{
    int s = 0, e = 0;
    if (!WholeNumber(start, s) || !WholeNumber(end, e))
        return start;
    // Equality is corrected too: start 100 with end 100 gives 99.
    return e <= s ? QString::number(e - 1) : start;
}

QString EndCharEnter(const QString& start, const QString& end)
{
    int s = 0, e = 0;
    if (!WholeNumber(start, s) || !WholeNumber(end, e))
        return end;
    // Equality stands here, unlike in StartCharEnter: 100 with 100 stays, while start 100 with end
    // 90 gives 101.
    return s > e ? QString::number(s + 1) : end;
}

} // namespace FontSelectorRules
