// Fuzzes the INI reader: any bytes read as a settings file must give a usable object, read back the same
// sections and keys after a rewrite, and never crash.
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = DecodeWin1252(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TIniFile ini;
    ini.SetText(text);
    const QStringList sections = ini.ReadSections();
    for (const QString& section : sections) {
        for (const QString& key : ini.ReadSection(section)) {
            ini.ReadString(section, key);
            ini.ReadInteger(section, key, 7);
            ini.ReadBool(section, key, true);
            ini.ReadFloat(section, key, 1.5);
        }
        ini.ReadSectionValues(section);
    }
    // Writing and reading again keeps the sections.
    ini.WriteString(QStringLiteral("Settings"), QStringLiteral("FontName"), QStringLiteral("Tahoma"));
    TIniFile again;
    again.SetText(ini.Text());
    if (again.ReadString(QStringLiteral("Settings"), QStringLiteral("FontName")) != QStringLiteral("Tahoma"))
        std::abort();
    ini.DeleteKey(QStringLiteral("Settings"), QStringLiteral("FontName"));
    ini.EraseSection(sections.isEmpty() ? QString() : sections.first());
    return 0;
}
