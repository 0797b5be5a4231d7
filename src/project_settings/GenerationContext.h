#pragma once
// The values of the open project that every generation reads: project name and output folder, display size,
// generation date, source extension and the language before the last compiler change. Each project's settings
// store holds one; the project hands it to the generators.
#include <QDateTime>
#include <QString>
#include <cstdint>

struct TGenerationContext {
    QString ProjectName;          // the project file's name without folder and extension
    QString OutputFolder;         // project folder + ProjectName + "_Code/" + compiler name + "/"
    int DisplayWidth = 0;         // display size for generation (swapped for a portrait start screen)
    int DisplayHeight = 0;
    int DisplayOrientation = 0;   // the start screen's orientation (0 or 1) when the project was last saved
    QDateTime GenerationDateTime; // set before each generation
    QString SourceFileExt = QStringLiteral(".c"); // ".c", ".kpas" or ".kbas"
    uint8_t PreviousLanguage = 0; // the project language before the last compiler change (0..3)
    bool CompilerNewEnough = false; // the installed compiler is recent enough (checked at every save)
    bool EventsFileExisted = false; // the events-code file existed when the save began
    int GenerationCount = 0;      // generations since the project was created or opened
    QString GenerationDate;       // this generation's date in the short format of the system
    QString GenerationTime;       // and its time in the long format

    // ProjectName and OutputFolder from the project file's path and the compiler name.
    void SetProject(const QString& projectFileName, const QString& compilerName);
    // OutputFolder alone, for the project already named.
    void SetOutputFolder(const QString& projectFileName, const QString& compilerName);
};

// The source extension of a compiler name: ".c" for korvaC, ".kpas" for korvaPascal, ".kbas" for korvaBasic
// (case-sensitive; the last match wins); empty when none matches.
QString SourceFileExtForCompiler(const QString& compilerName);
// The language number (1 C, 2 Pascal, 3 Basic) of a source extension (".c", ".kpas", ".kbas", in any case); 0 for
// any other.
int LanguageOfSourceExt(const QString& ext);
