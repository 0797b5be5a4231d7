/*
 * Turns a Boolean into the fixed, untranslated words for project files.
 */
#include "project/ProjectBoolText.h"

QString BoolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
