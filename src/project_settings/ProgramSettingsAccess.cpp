#include "project_settings/ProgramSettingsAccess.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

QString ProgramDefaultLanguage()
{
    const TIniFile ini(TProgramFolder::File(QStringLiteral("Settings.ini")));
    return ini.ReadString(QStringLiteral("Settings"), QStringLiteral("DefaultLanguage"), QStringLiteral("korvaC"));
}
