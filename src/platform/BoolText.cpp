#include "platform/BoolText.h"

bool ParseBool(const QString& text, bool& value)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok, 10);
    if (ok)
        value = n != 0;
    return ok;
}
