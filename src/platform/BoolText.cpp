/*
 * Turns text into a boolean, trying the two words first and then a decimal integer, so " -1 "
 * gives true and "0" false.
 */
#include "platform/BoolText.h"

std::optional<bool> ParseBoolWord(const QString& text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

bool ParseBool(const QString& text, bool& value)
{
    const QString t = text.trimmed();
    if (const std::optional<bool> word = ParseBoolWord(t)) {
        value = *word;
        return true;
    }
    // A number beyond 64 bits fails here too.
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok, 10);
    if (ok)
        value = n != 0;
    return ok;
}
