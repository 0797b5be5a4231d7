#pragma once
// Read-only stand-in for the system registry: an INI file, "Registry.ini" in the program folder or the file
// named by LUMIDESK_REGISTRY. A section is a key path with its root, such as
// "HKEY_CURRENT_USER\Software\Korvanta\Lumidesk"; the value name "@" is the key's default value. Key paths
// are compared without regard to case.
#include <QString>
#include <QStringList>

enum class TRegistryRoot { CurrentUser, LocalMachine };

class TRegistry {
public:
    TRegistry();                                  // the program's registry file
    explicit TRegistry(const QString& iniFile);   // a given file (tests)

    static QString DefaultFile();
    static QString RootName(TRegistryRoot root);

    bool KeyExists(TRegistryRoot root, const QString& key) const;
    // Reads a value; an empty name reads the key's default value. found tells whether it exists.
    QString ReadString(TRegistryRoot root, const QString& key, const QString& name, bool* found = nullptr) const;
    // Looks in the user's keys first, then in the machine's.
    QString ReadStringUserThenMachine(const QString& key, const QString& name, bool* found = nullptr) const;
    QString ReadStringMachineThenUser(const QString& key, const QString& name, bool* found = nullptr) const;
    QStringList SubKeys(TRegistryRoot root, const QString& key) const;

private:
    QString FFile;
};
