/*
 * Passes on the default language, so callers need not include the application's settings.
 */
#include "project_settings/ProgramSettingsAccess.h"

#include "app/Settings.h"

QString ProgramDefaultLanguage()
{
    return ProgramSettings().GetDefaultLanguage();
}
