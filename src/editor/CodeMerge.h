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

// The files of a generation, in memory before they are written (paths as the set gives them).
class ICodeFileSet {
public:
    virtual ~ICodeFileSet() = default;
    virtual QStringList Paths() const = 0;
    virtual QByteArray Bytes(const QString& path) const = 0;
    virtual void SetBytes(const QString& path, const QByteArray& bytes) = 0;
};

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
// "_objects.h" and "_resources.h" (C only; the Pascal and Basic "_objects" + ext that stands for the header),
// "_driver" + ext.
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

// The folders of a save as PrepareCodeFolders finds them, with nothing made or copied (empty while merging is off
// or the compiler name is no plain folder name).
TCodeFolders LocateCodeFolders(const QString& projectFileName, const QString& compilerName);

// A generation's merge, worked out in memory before anything of the generation is written. The history and the
// merged files go into the generation's set of files, which is then committed as one under CodeFolder: a
// generation cut short at any step leaves the user's copies and the previous history, or every file of the new
// generation.
struct TCodeMergePlan {
    TCodeFolders Folders;
    QString SourceFileExt;
    bool Merged = false;      // a merged file had user edits
    QStringList Conflicts;    // output files left to merge by hand (the user's version in History/Modified)
    QStringList Changed;      // output files that took lines of the user's
    QStringList Kept;         // output files whose user edits were kept in History/Modified, not merged
    QString CodeFolder;       // the folder that holds the output folder and the history
    bool Active() const { return Folders.Valid(); }
};

// Only while CodeMergeEnabled is on and the folders are valid (else the plan is inactive and the set unchanged).
// For every code file of the set in the output folder: the user's copy (the output folder's file, or the user's
// version of a conflict still open) is merged three-way with the previous generation ("History/Generated") and
// the fresh file; the set then holds the merged file, the user's copy in "Modified", the previous generation in
// "OldGenerated" and the fresh one in "Generated". The compiler project files and the files no merge covers keep
// an edit the user made since the last generation in "Modified"; so does every file, merged ones too, when there
// is no previous generation to merge against after a change of compiler or board (an output file that differs
// from the fresh one). Those files are named in Kept. The history records the compiler of the output folder.
// False, with the reason, when a file of the history or the user's copies cannot be read (a folder, a pipe or a
// device is never read): nothing was added.
bool PlanCodeMerge(const TCodeFolders& folders, const QString& sourceFileExt, ICodeFileSet& output,
                   TCodeMergePlan& plan, QString* error = nullptr, const std::function<void()>& processMessages = {});

// After the set of the plan was written: touches the files that took user lines, lists the conflicts in the
// compare list, reloads the code view and asks about the manual merge, as MergeWithExternalEdits. Returns
// whether any file had user edits.
bool FinishCodeMerge(const TCodeMergePlan& plan, const TCodeMergeHost& host);

// The lines the generation's report adds for the plan: the files whose edits were kept, and where. Until
// KeptEditsShown records that the report was shown, the history keeps the list and the next generation names
// those files again.
QStringList KeptEditsReport(const TCodeMergePlan& plan);
bool KeptEditsShown(const TCodeMergePlan& plan);

// The compiler whose generation wrote the history folder, as the merge record in its "Modified" names it; empty
// when it names none.
QString RecordedHistoryCompiler(const QString& historyFolder);

// The record of the merge in "History/Modified" (a name only this program writes).
inline const QString MergeStateName = QStringLiteral(".lumidesk-merge-state");
