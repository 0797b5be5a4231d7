#pragma once
// The merge of regenerated code with the user's edits, run by the save command while the program setting
// CodeMergeEnabled is on:
//   PrepareCodeFolders   before anything is saved: sets up "History" and copies the output folder's code (with
//                        the user's edits) into "History/Modified";
//   (the generator writes the fresh code into the output folder)
//   MergeWithExternalEdits  after generation: keeps the previous generation as "OldGenerated", the fresh one
//                        as "Generated", merges every code file three-way and asks about what is left to merge
//                        by hand (the file compare list).
#include <QString>
#include <QStringList>
#include <functional>

class ICompareList;

// What the merge needs from the main window and the project settings.
struct TCodeMergeHost {
    ICompareList* CompareList = nullptr;           // required by the merge
    QString SourceFileExt;                         // of the project language: ".c", ".kpas" or ".kbas"
    std::function<void()> LoadGeneratedCodeView;   // reloads the generated-code view (may be empty)
    std::function<void()> ProcessMessages;         // keeps the window alive during long comparisons (may be empty)
};

// The folders of one save.
struct TCodeFolders {
    QString ProjectName;   // the project file's name without folder and extension
    QString HistoryFolder; // <project folder>/<ProjectName>_Code/History
    QString OutputFolder;  // <project folder>/<ProjectName>_Code/<compiler name>/ (with its separator)
    bool Valid() const { return !HistoryFolder.isEmpty(); }
};

// The names of the merged files, in merge order: "_main" + ext, "_resources" + ext (mergeResources),
// "_objects.h" and "_resources.h" (C only), "_driver" + ext.
QStringList CodeMergeFileNames(const QString& projectName, const QString& sourceFileExt, bool mergeResources);

// Merges the project's code files: oldFolder holds the previous generation, modifiedFolder the user's copies,
// outputFolder the fresh code. Clears the compare list first and lists every file left to merge by hand;
// touches every file the user had edited. True when any file had user edits. errors (optional) gets the
// files that could not be read or written.
bool RunCodeMerge(const QString& projectName, const QString& oldFolder, const QString& modifiedFolder,
                  const QString& outputFolder, const TCodeMergeHost& host, QStringList* errors = nullptr);

// Only while CodeMergeEnabled is on (else it returns empty folders and does nothing). compilerName is the
// compiler chosen in the project settings; a name that is not a plain folder name gives empty folders.
TCodeFolders PrepareCodeFolders(const QString& projectFileName, const QString& compilerName,
                                const QString& sourceFileExt);

// Only while CodeMergeEnabled is on and the folders are valid. Returns whether any file had user edits.
bool MergeWithExternalEdits(const TCodeFolders& folders, const TCodeMergeHost& host);
