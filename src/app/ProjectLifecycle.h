#pragma once
// The project commands of the main window and the procedures behind them: new, open, save, save as, close,
// the recent-project list, the examples folder and the window caption. Works on the main window's state; the
// windows are told through the view hooks.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "editor/CodeMerge.h"
#include "emit/ProjectGeneration.h"
#include "project/ProjectFile.h"
#include "project/ProjectUpgrader.h"

class ICompareList;
class IResourceCollection;
class TMainState;
class TRegistry;
class TScreenCommands;
class TUserCodeDocument;

// One entry of the welcome page's recent list.
struct TRecentProject {
    QString FileName; // without folder
    QString FullPath;
    QDateTime FileAge;
};

// What the windows do when the lifecycle changes the project (each hook may be empty).
struct TLifecycleViews {
    std::function<void(const QString& caption)> SetCaption;
    std::function<void()> RecentChanged;            // recent menus and welcome list
    std::function<void()> ActivateDisplay;
    std::function<void()> ActivateWelcome;
    std::function<void()> LoadGeneratedCodeView;
    std::function<void()> ClearGeneratedCodeView;
    std::function<bool()> GeneratedCodeVisible;     // the "Generated Code" panel is shown
    std::function<void()> ShowGeneratedCode;        // shows the "Generated Code" panel
    std::function<void()> RegisterPalette;          // the palette for the controller family, rebuilt
    std::function<void(const QString& screen, const QString& file)> ShowStatus; // "No object selected" line
    std::function<void()> ClearStatus;
    std::function<void()> ProjectSettingsChanged;   // the board list or the settings changed
    // The project settings window for a new project; false when cancelled.
    std::function<bool()> ShowProjectSettings;
    // Runs the work once the current event has been handled; empty: the work runs at once.
    std::function<void(std::function<void()>)> RunLater;
};

class TProjectLifecycle {
public:
    TProjectLifecycle(TMainState& state, TScreenCommands& screens);
    ~TProjectLifecycle();
    TProjectLifecycle(const TProjectLifecycle&) = delete;
    TProjectLifecycle& operator=(const TProjectLifecycle&) = delete;

    TLifecycleViews Views;
    IProjectGeneration* Generation = nullptr;
    IResourceCollection* Resources = nullptr;
    ICompareList* CompareList = nullptr;
    // The user-code editor's document (not owned): the save hands its lines to the generators (or, with no
    // generation, writes them to its events-code file), clears its modified flag only once its text was written,
    // and keeps its caret in the position file.
    TUserCodeDocument* UserCode = nullptr;
    // The project upgrader (project/ProjectBackup.h): (file, cancelled, error) -> its result. A cancelled backup,
    // an unreadable screen, a version that is no number and a failed write stop the opening (error is shown);
    // the other results open the project. Until one is set a file of an older version is reported and not opened.
    std::function<int(const QString& fileName, bool& cancelled, QString& error)> UpgradeProjectFile;
    // The program version shown in the caption.
    QString VersionText;

    QString Caption;
    QString OpenDialogFolder;
    bool SaveActionsEnabled = true; // actSaveProject and actGenerateCode, off while a save runs
    bool LastGenerationSucceeded = false; // the last save that asked for generation wrote its files
    std::vector<TRecentProject> RecentProjects;
    QStringList RecentMenuCaptions;

    // --- procedures
    // Opens the file, closing the open project first. While another open, a save or a close is under way the
    // request waits in order and runs after it (false is returned then).
    bool OpenProject(const QString& fileName);
    // A file dropped on the window: true for a project file's name; any other is told with the dragging message.
    bool DroppedFileIsProject(const QString& fileName);
    // Whether an open, save or close is under way.
    bool Busy() const { return FOperations > 0; }
    const QStringList& PendingOpens() const { return FPendingOpens; }
    // Asks about unsaved changes and closes; true when the user cancelled.
    bool DoCloseProject();
    void CloseProject();
    void SetProjectFileName(const QString& fileName);
    void FillEventsList();
    // Saves the project file (and, when generate is true and a generation is installed, the code). False when
    // the project file could not be written (the error was shown). When the code or the editor's text could not
    // be written the project stays modified (the error was shown), so that Close asks.
    bool SaveProject(const QString& fileName, bool reloadEventsCode, bool generate);
    // After a change of compiler, while the User Code editor holds the file of the language before (its text
    // written): writes the project language's events-code file when it is not there yet, as the next generation
    // would write it (the code it carries from the editor's file included), and tells what that generation would
    // report about it. False when nothing was written: the file is there, no generation ran before, or the
    // generation failed (the save reports it).
    bool StartEventsCodeFile();
    // The project file of the new-project window's name: ".lmdk" forced, a bare name into "Projects".
    static QString NewProjectFileName(const QString& name);
    // Creates a new project under the file name (after the new-project window said OK).
    bool CreateNewProject(const QString& fileName);

    // --- commands
    bool actOpenProjectExecute();
    void actSaveProjectExecute();
    bool actSaveProjectAsExecute();
    void actCloseProjectExecute() { DoCloseProject(); }
    bool actExamplesProjectExecute(const TRegistry& registry);
    // The new-project command: showWindow shows the new-project window and gives the chosen file, empty when
    // cancelled.
    bool actNewProjectExecute(const std::function<QString()>& showWindow);
    bool actSaveProjectUpdate() const;
    // Generate Code: saves and generates, then shows the code or offers to.
    void GenerateCodeClick();
    bool actGenerateCodeUpdate() const;
    // Start Compiler: saves a modified project with its code, then opens the compiler project in the installed
    // compiler's IDE, or offers its download page, or says it is not installed.
    void StartCompiler(const TRegistry& registry);
    bool actStartComilerUpdate() const;
    bool actSaveProjectAsUpdate() const;
    bool actCloseProjectUpdate() const;
    bool ProjectOpen() const;

    // --- recent projects
    QStringList RecentFiles() const;
    void MRUProjectsChange();
    // Opens the file of a recent menu caption ("&<n>. <path>").
    bool RecentProjectMenuClicked(const QString& caption);
    bool OpenRecentProject(int index);
    void RemoveRecentProject(int index);

private:
    // One project operation at a time: open, save and close hold this while they run.
    class TOperation {
    public:
        explicit TOperation(TProjectLifecycle& owner) : FOwner(owner) { ++FOwner.FOperations; }
        ~TOperation();
        TOperation(const TOperation&) = delete;
        TOperation& operator=(const TOperation&) = delete;

    private:
        TProjectLifecycle& FOwner;
    };
    void TellLoadCorrections(const QString& fileName, const QStringList& changed, const QStringList& collisions);
    bool OpenNow(const QString& fileName);
    void RunPendingOpens();
    // A project file read once for its check and its load.
    struct TFileRead {
        TProjectFileText File; // the diagrams' bytes given up to their reader
        qint64 Size = -1;  // the file as it was read
        QDateTime Modified;
        QByteArray Hash;    // of the bytes read
        bool Stale = false; // the file may have changed since: read again before the load
    };
    bool ReadProjectFile(const QString& fileName, TFileRead& read, QString* error);
    bool CheckProjectFile(const QString& fileName, TFileRead& read);
    bool OpenSteps(const QString& fileName, TFileRead& read);
    void FinishOpen(const QString& fileName);
    // Finishes a commit of the project's code folder that was cut short (a failure is shown).
    void RecoverCodeFolder(const QString& fileName);
    // With no generation: writes the user-code editor's modified text to its events-code file. False (shown)
    // when it could not be written; its flag stays.
    bool SaveUserCodeText(const QString& fileName, const QString& eventsFile);
    bool CheckBoard(const TProjectFileText& file);
    // The values a generation reads that a save sets before anything is written: the compiler's age, the start
    // screen's display, the project's names and folders.
    void SetGenerationValues(const QString& fileName);
    // Whether the generators take the events code from the editor's lines (else from the file on disk).
    bool EditorTakesEventsCode(const QString& eventsFile, bool fileExisted) const;
    // The project file as this session's last save of it left it: a generation of the project unchanged since
    // then (neither in memory nor on disk) does not write the same file again.
    struct TSavedFile {
        QString Name;
        qint64 Size = -1;
        QDateTime Modified;
        bool operator==(const TSavedFile&) const = default;
    };
    static TSavedFile SavedFileOf(const QString& fileName);
    // The project file as this session last read or wrote it: a save over it that finds it changed since asks
    // first (overwrite, save under another name, or cancel). False when the file is not to be written.
    struct TKnownFile {
        TSavedFile State;
        QByteArray Hash;
    };
    static TKnownFile KnownFileOf(const QString& fileName);
    // written: the digest of the bytes just written (empty: the file is read for it).
    void RememberKnownFile(const QString& fileName, const QByteArray& written = {});
    bool ConfirmOverwrite(const QString& fileName);
    TKnownFile FKnownFile;
    TMainState& FState;
    TScreenCommands& FScreens;
    int FOperations = 0;
    QStringList FPendingOpens;
    TSavedFile FLastSave;
};
