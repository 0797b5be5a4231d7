/*
 * Checks a name against plain ASCII ranges, so "_a1" passes, while "", "1a" and accented letters
 * fail.
 */
#include "platform/Identifiers.h"

bool IsIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        if (!letter && (i == 0 || !(c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}
