/*
 * Holds sections of ordered names with their values, filled from an INI file or by the setters,
 * and answers lookups in them. Section names are lowered on storing and on asking, and a section's
 * two lists run in parallel, so each change must keep them equally long.
 */
#include "emit/BoardQuirks.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <memory>

void TBoardQuirks::LoadFrom(const TIniFile& ini)
{
    FSections.clear();
    for (const QString& section : ini.ReadSections()) {
        // Sections whose names differ only in case end up in one entry.
        TSection& s = FSections[section.toLower()];
        for (const QString& line : ini.ReadSectionValues(section)) {
            // The first "=" splits the line: "a = b=c" gives key "a" and value "b=c". A line
            // without one is a name with an empty value.
            const int eq = line.indexOf(u'=');
            const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
            if (key.isEmpty() || key.startsWith(u';'))
                continue;
            s.keys << key;
            s.values << (eq < 0 ? QString() : line.mid(eq + 1).trimmed());
        }
    }
}

bool TBoardQuirks::LoadFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        FSections.clear();
        return false;
    }
    TIniFile ini(path);
    LoadFrom(ini);
    return ini.Loaded();
}

namespace {
std::unique_ptr<TBoardQuirks>& ProgramQuirks()
{
    static std::unique_ptr<TBoardQuirks> quirks;
    return quirks;
}
}

const TBoardQuirks& TBoardQuirks::Program()
{
    auto& quirks = ProgramQuirks();
    // The table is kept even when the file is missing, so the file is not tried again until
    // ReloadProgram.
    if (!quirks) {
        quirks = std::make_unique<TBoardQuirks>();
        quirks->LoadFile(TProgramFolder::File(QStringLiteral("BoardQuirks.ini")));
    }
    return *quirks;
}

void TBoardQuirks::ReloadProgram()
{
    // The next Program() call reads the file anew; references obtained earlier end here.
    ProgramQuirks().reset();
}

QStringList TBoardQuirks::Names(const QString& section) const
{
    return FSections.value(section.toLower()).keys;
}

bool TBoardQuirks::HasName(const QString& section, const QString& name, Qt::CaseSensitivity cs) const
{
    const auto it = FSections.constFind(section.toLower());
    if (it == FSections.constEnd())
        return false;
    for (const QString& key : it->keys)
        if (key.compare(name, cs) == 0)
            return true;
    return false;
}

QString TBoardQuirks::Value(const QString& section, const QString& key) const
{
    const auto it = FSections.constFind(section.toLower());
    if (it == FSections.constEnd())
        return {};
    // With duplicate keys the first one counts, as in SetValue.
    for (int i = 0; i < it->keys.size(); ++i)
        if (it->keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return it->values[i];
    return {};
}

void TBoardQuirks::SetNames(const QString& section, const QStringList& names)
{
    TSection& s = FSections[section.toLower()];
    s.keys = names;
    s.values = QStringList();
    for (int i = 0; i < names.size(); ++i)
        s.values << QString();
}

void TBoardQuirks::SetValue(const QString& section, const QString& key, const QString& value)
{
    TSection& s = FSections[section.toLower()];
    for (int i = 0; i < s.keys.size(); ++i)
        if (s.keys[i].compare(key, Qt::CaseInsensitive) == 0) {
            s.values[i] = value;
            return;
        }
    s.keys << key;
    s.values << value;
}
