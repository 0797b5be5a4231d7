#pragma once
// The installed compilers as the Generate and Start Compiler commands see them: the compiler table, the
// install folder from the registry, the executable's file version and whether it is recent enough.
#include <QString>

class TRegistry;

struct TCompilerRow {
    const char* Name;             // as the project settings show it
    const char* ShortName;        // the name without "for"; the executable is ShortName + ".exe"
    const char* ProjectExtension; // the compiler project file Start Compiler opens
    bool VersionKnown;            // the version look-up knows this row
};
// The row of a compiler name (compared without case); null when it is not in the table.
const TCompilerRow* FindCompilerRow(const QString& compilerName);

// The install folder: the default value of "Software\Korvanta\" + name + "\" of the machine, else the user's.
QString CompilerInstallFolder(const TRegistry& registry, const QString& compilerName);
// The file version ("5.3.0.0") of a program's version block; empty when it has none or cannot be read.
QString ReadFileVersion(const QString& executable);
// The version of the selected compiler's executable; empty when unknown.
QString ReadCompilerFileVersion(const TRegistry& registry, const QString& compilerName);
// The version test of an architecture (TArhitecture).
bool CompilerIsRecent(const QString& version, int architecture);
