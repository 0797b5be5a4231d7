#pragma once
// The program folder: where the program files live ("Settings.ini", "Board Defs", "Layouts", "Resources",
// "Images", help, examples). It is LUMIDESK_HOME when set; else the executable's folder when it holds the
// program files and is writable; else the user's data folder. LUMIDESK_HOME and the user's data folder are
// seeded from the installed copy: the files they lack are copied, the ones they hold are kept.
#include <QString>

class TProgramFolder {
public:
    // The folder, ending without a separator; resolved once.
    static QString Path();
    // A path inside the program folder ("Board Defs/Controllers.xml").
    static QString File(const QString& relative);
    // For tests and for the start-up: use this folder from now on.
    static void SetPath(const QString& path);
    // The folder the executable runs from (the installed program files).
    static QString InstalledPath();
    static bool IsWritable();

private:
    static QString Resolve();
};

// Marker that a folder holds the program files.
bool HoldsProgramFiles(const QString& folder);
// The program folder for a home folder (LUMIDESK_HOME, empty for none), the installed program files and the
// user's data folder, seeded as above.
QString ResolveProgramFolder(const QString& home, const QString& installed, const QString& userData);
// Copies the missing files of an installed program folder into a user folder (existing files are kept).
bool SeedProgramFolder(const QString& installed, const QString& target);
