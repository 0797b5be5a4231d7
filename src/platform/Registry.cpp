/*
 * Answers registry-style queries from an ini file, where a section named root, backslash, key path
 * stands for a key. Each query builds its own TIniFile on FFile and normalises the key before
 * composing the section name. The two-root readers call ReadString once per root and differ only
 * in which root takes precedence.
 */
#include "platform/Registry.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

namespace {
// Callers add the separators themselves, so outer ones are stripped: "/Soft/App/" becomes
// "Soft\App". Doubled separators inside the key stay.
QString NormaliseKey(QString key)
{
    key.replace(u'/', u'\\');
    while (key.startsWith(u'\\'))
        key.remove(0, 1);
    while (key.endsWith(u'\\'))
        key.chop(1);
    return key;
}
} // namespace

TRegistry::TRegistry()
    : FFile(DefaultFile())
{
}

TRegistry::TRegistry(const QString& iniFile)
    : FFile(iniFile)
{
}

QString TRegistry::DefaultFile()
{
    // Checked first because TProgramFolder::File may resolve the program folder, which can create
    // it and copy files into it.
    QString env = qEnvironmentVariable("LUMIDESK_REGISTRY");
    if (!env.isEmpty())
        return env;
    return TProgramFolder::File(QStringLiteral("Registry.ini"));
}

QString TRegistry::RootName(TRegistryRoot root)
{
    return root == TRegistryRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER") : QStringLiteral("HKEY_LOCAL_MACHINE");
}

bool TRegistry::KeyExists(TRegistryRoot root, const QString& key) const
{
    TIniFile ini(FFile);
    return ini.SectionExists(RootName(root) + u'\\' + NormaliseKey(key));
}

QString TRegistry::ReadString(TRegistryRoot root, const QString& key, const QString& name, bool* found) const
{
    TIniFile ini(FFile);
    QString section = RootName(root) + u'\\' + NormaliseKey(key);
    // An empty name means the key's default value, stored under "@".
    QString valueName = name.isEmpty() ? QStringLiteral("@") : name;
    bool exists = ini.ValueExists(section, valueName);
    if (found)
        *found = exists;
    return exists ? ini.ReadString(section, valueName) : QString();
}

QString TRegistry::ReadStringUserThenMachine(const QString& key, const QString& name, bool* found) const
{
    bool f = false;
    QString v = ReadString(TRegistryRoot::CurrentUser, key, name, &f);
    // The fallback depends on f, not on the text, so an existing but empty user value still hides
    // the machine's.
    if (!f)
        v = ReadString(TRegistryRoot::LocalMachine, key, name, &f);
    if (found)
        *found = f;
    return v;
}

QString TRegistry::ReadStringMachineThenUser(const QString& key, const QString& name, bool* found) const
{
    bool f = false;
    QString v = ReadString(TRegistryRoot::LocalMachine, key, name, &f);
    if (!f)
        v = ReadString(TRegistryRoot::CurrentUser, key, name, &f);
    if (found)
        *found = f;
    return v;
}

QStringList TRegistry::SubKeys(TRegistryRoot root, const QString& key) const
{
    TIniFile ini(FFile);
    // The closing backslash keeps "App" from matching "Application" and leaves out the key's own
    // section.
    QString prefix = RootName(root) + u'\\' + NormaliseKey(key) + u'\\';
    QStringList out;
    for (const QString& s : ini.ReadSections()) {
        if (s.startsWith(prefix, Qt::CaseInsensitive)) {
            QString rest = s.mid(prefix.size());
            // Only the next level counts: for key "A", a section ending in "A\B\C" yields "B".
            // Names differing only in case are listed once, in the first spelling met.
            QString first = rest.section(u'\\', 0, 0);
            if (!first.isEmpty() && !out.contains(first, Qt::CaseInsensitive))
                out << first;
        }
    }
    return out;
}
