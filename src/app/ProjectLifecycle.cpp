#include "app/ProjectLifecycle.h"

#include "platform/AtomicFile.h"
#include "platform/ContentDigest.h"
#include "platform/LoadCorrections.h"

#include "editor/CompareList.h"
#include "editor/CompilerHistory.h"
#include "editor/UserCodeDocument.h"
#include "emit/OutputSet.h"
#include "emit/ResourceCollection.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <exception>

#include "project_settings/CatalogueReport.h"
#include "project_settings/CompilerLookup.h"
#include "project_settings/BoardFromProject.h"
#include "platform/DmDialogs.h"
#include "platform/FileUtils.h"
#include "app/MainState.h"
#include "app/NewProject.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileCheck.h"
#include "project/ProjectNames.h"
#include "project/ProjectSettingsSection.h"
#include "app/ScreenCommands.h"
#include "components/Palette.h"
#include "platform/Settings.h"
#include "project/MyScreen.h"
#include "editor/BusyCursor.h"
#include "emit/ProjectSnapshot.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "emit/BoardQuirks.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ControlRegistry.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

namespace {
const QString FormPath = QStringLiteral("frmMain\\");
const QString DefaultController = QStringLiteral("HX8347-D");

void Run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// The project's code folder: the project file's folder, its name and "_Code".
QString CodeFolderOf(const QString& projectFile)
{
    const QFileInfo project(projectFile);
    return project.absolutePath() + u'/' + project.completeBaseName() + QStringLiteral("_Code");
}

const QString DragInstruction = QStringLiteral("Wrong project file extension");

void SetChecked(TProjectSettings& settings, const QString& field, bool checked)
{
    if (TSettingsField* f = settings.Form.Find(field))
        f->SetChecked(checked);
}
} // namespace

TProjectLifecycle::TProjectLifecycle(TMainState& state, TScreenCommands& screens) : FState(state), FScreens(screens)
{
    FState.OpenProject = [this](const QString& fileName) { OpenProject(fileName); };
    FState.DoCloseProject = [this] { return DoCloseProject(); };
}

TProjectLifecycle::~TProjectLifecycle()
{
    FState.OpenProject = nullptr;
    FState.DoCloseProject = nullptr;
}

bool TProjectLifecycle::ProjectOpen() const
{
    return !FState.ProjectFileName.isEmpty();
}

void TProjectLifecycle::SetProjectFileName(const QString& fileName)
{
    // Kept absolute: the code folders, the recent list and later saves must not depend on the working folder.
    FState.ProjectFileName = fileName.isEmpty() ? fileName : QFileInfo(fileName).absoluteFilePath();
    Caption = QStringLiteral(" Korvanta Lumidesk v.") + VersionText;
    if (!fileName.isEmpty())
        Caption += QStringLiteral(" - ") + QFileInfo(fileName).fileName();
    if (Views.SetCaption)
        Views.SetCaption(Caption);
}

// ------------------------------------------------------------------------------------------------------------
// Opening

// The file split for its readers; a UTF-8 byte-order mark at its start is skipped (the file reads as it would
// without it).
bool TProjectLifecycle::ReadProjectFile(const QString& fileName, TFileRead& read, QString* error)
{
    read = {};
    const QFileInfo info(fileName);
    read.Size = info.size();
    read.Modified = info.lastModified();
    QByteArray bytes;
    if (!ReadFileBytes(fileName, bytes, error))
        return false;
    read.Hash = FileDigest(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    read.File = SplitProjectFileText(std::move(bytes));
    return true;
}

bool TProjectLifecycle::CheckProjectFile(const QString& fileName, TFileRead& read)
{
    QString error;
    if (!ReadProjectFile(fileName, read, &error)) {
        dmDialogs().ShowError(QStringLiteral("Cannot load project file"), error, fileName);
        return false;
    }
    TProjectFileCheck check =
        CheckProjectFileLines(read.File.Lines, ProjectFormatVersion, read.File.DiagramObjectLines());
    const bool otherVersion =
        check.Verdict == TProjectFileVerdict::Older || check.Verdict == TProjectFileVerdict::Newer;
    if (otherVersion && UpgradeProjectFile) {
        bool cancelled = false;
        QString upgradeError;
        const int result = UpgradeProjectFile(fileName, cancelled, upgradeError);
        if (cancelled)
            return false;
        if (result == urNewerVersion) {
            check.Verdict = TProjectFileVerdict::Newer;
        } else if (result != urDone) {
            if (result == urBadVersion)
                upgradeError = QStringLiteral("The file does not seem to be a valid project file: its version is not a number.");
            else if (result == urNoScreenSection)
                upgradeError = QStringLiteral("The file is damaged: its screen section is missing.");
            else if (result == urNoSettingsSection)
                upgradeError = QStringLiteral("The file is damaged: its project settings section is missing.");
            dmDialogs().ShowError(QStringLiteral("Cannot load project file"), upgradeError, fileName);
            return false;
        } else if (!ReadProjectFile(fileName, read, &error))
            check = {TProjectFileVerdict::Damaged, 0, error};
        else
            check = CheckProjectFileLines(read.File.Lines, ProjectFormatVersion, read.File.DiagramObjectLines());
    }
    if (check.Verdict == TProjectFileVerdict::Sound)
        return true;
    dmDialogs().ShowError(QStringLiteral("Cannot load project file"),
                          ProjectFileCheckMessage(check, fileName, ProjectFormatVersion), fileName);
    return false;
}

bool TProjectLifecycle::CheckBoard(const TProjectFileText& file)
{
    // Every line of the file is looked at for the board; the diagrams' lines are split out only where they hold
    // the words looked for.
    // The diagrams' bytes decode one character a byte: an ASCII word is found in them as in their text.
    const bool wholeFile = file.Cut && (file.DiagramBytes.contains("BOARD") ||
                                        file.DiagramBytes.contains("PROJECT_INFO_START"));
    const QStringList lines = wholeFile ? file.AllLines() : file.Lines;
    TProjectSettings& settings = FState.Project.Settings();
    QString board;
    if (ProjectBoardKnown(lines, settings.BoardCB.Items(), board))
        return true;
    if (board.trimmed().isEmpty() || board.trimmed().compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0)
        return true; // the free board needs no definition
    dmDialogs().ShowInformation(QStringLiteral("New Board Definition \"") + board + QStringLiteral("\" has been detected."),
                                QStringLiteral("Lumidesk will make board def file for this Board Definition."),
                                QStringLiteral("NOTE: Board Deginition file will be made just for current selected language."));
    QString error;
    const TBoardWriteResult result =
        WriteBoardDefinition(lines, board, TProgramFolder::File(QStringLiteral("Board Defs")), &error);
    switch (result) {
    case TBoardWriteResult::Written:
        settings.FillBoardList();
        settings.BoardCB.SetText(board);
        Run(Views.ProjectSettingsChanged);
        break;
    case TBoardWriteResult::NoLanguage:
        break;
    case TBoardWriteResult::InvalidName:
    case TBoardWriteResult::Exists:
    case TBoardWriteResult::WriteFailed:
        dmDialogs().ShowInformation(QStringLiteral("Board definition not written"), error, board);
        break;
    }
    return true;
}

bool TProjectLifecycle::OpenSteps(const QString& fileName, TFileRead& read)
{
    QString error;
    auto fail = [&error, &fileName] {
        dmDialogs().ShowError(QStringLiteral("Cannot load project file"), error, fileName);
        return false;
    };
    if (read.Stale && !ReadProjectFile(fileName, read, &error))
        return fail();
    const QStringList& lines = read.File.Lines;
    CheckBoard(read.File);
    TProjectState& project = FState.Project;
    TProjectSettings& settings = project.Settings();
    if (!LoadProject_Settings(project, lines, &error))
        return fail();
    RegisterPaletteComponents(settings.ControllerKind());
    Run(Views.RegisterPalette);
    RecoverCodeFolder(fileName);
    FillEventsList();
    if (!LoadProjectDiagrams(project, read.File, &error))
        return fail();
    if (!LoadScreens(project, lines, false, &error))
        return fail();
    if (project.LoadCorrupted) {
        dmDialogs().ShowError(QStringLiteral("Cannot load project file"), QStringLiteral("File corrupted."),
                              "Project file \"" + project.ProjectFileName + "\" is corrupted.");
        return false;
    }
    if (FState.Screens.empty()) {
        error = QStringLiteral("The project file holds no screen.");
        return fail();
    }
    if (!FState.CurrentScreen)
        project.SetCurrentScreen(FState.Screens.front().get());
    FScreens.RebuildViews();
    FState.CurrentZoom = FState.CurrentScreen->Diagram()->Zoom;
    FState.Modified = false;
    OpenDialogFolder = QFileInfo(fileName).absolutePath();
    return true;
}

namespace {
// The generation's set as the merge sees it.
class TGenerationFiles : public ICodeFileSet {
public:
    explicit TGenerationFiles(TOutputSet& set) : FSet(set) {}
    QStringList Paths() const override { return FSet.Paths(); }
    QByteArray Bytes(const QString& path) const override { return FSet.Bytes(path); }
    void SetBytes(const QString& path, const QByteArray& bytes) override { FSet.SetBytes(path, bytes); }

private:
    TOutputSet& FSet;
};

// Finishes what a generation cut short left in the project's code folder: the commit of its files and history
// (one journal in the code folder), then one of the output folder alone (earlier versions); what single writes
// left behind goes too. The folders seen to are added to recovered.
bool RecoverCodeFolders(const QString& projectFileName, const QString& outputFolder, QString* error,
                        QStringList* recovered = nullptr)
{
    const QFileInfo project(projectFileName);
    const QString codeFolder =
        QDir::cleanPath(project.absolutePath() + u'/' + project.completeBaseName() + QStringLiteral("_Code"));
    const QString output = QDir::cleanPath(QFileInfo(outputFolder).absoluteFilePath());
    if (!TOutputSet::RecoverFolder(codeFolder, error))
        return false;
    // The recovery of the code folder saw to every folder below it that is no link: the output folder is one,
    // unless it is a link or lies elsewhere.
    const QString below = output.startsWith(codeFolder + u'/') ? output.mid(codeFolder.size() + 1) : QString();
    const bool covered = !below.isEmpty() && !below.contains(u'/') && !QFileInfo(output).isSymLink();
    if (!covered && !TOutputSet::RecoverFolder(output, error))
        return false;
    if (recovered)
        *recovered << codeFolder << output;
    return true;
}
} // namespace

void TProjectLifecycle::RecoverCodeFolder(const QString& fileName)
{
    TGenerationContext context;
    context.SetOutputFolder(fileName, FState.Project.Settings().CompilerCB.Text());
    QString error;
    if (!RecoverCodeFolders(fileName, context.OutputFolder, &error))
        dmDialogs().ShowError(QStringLiteral("Code folder not restored"), error, fileName);
}

void TProjectLifecycle::FinishOpen(const QString& fileName)
{
    FState.LoadingProject = false;
    FScreens.RefreshDisplayCaption();
    FState.ResourceCollectionOpen = false;
    // Moved to the top of the recent projects in one write of the settings file.
    TRecentFileList(ProgramSettings(), FormPath).Add(fileName);
    TProjectSettings& settings = FState.Project.Settings();
    FState.Project.Context().SetProject(fileName, settings.CompilerCB.Text());
    Run(Views.LoadGeneratedCodeView);
    if (FState.CurrentScreen && Views.ShowStatus)
        Views.ShowStatus(FState.CurrentScreen->Name, fileName);
    Run(Views.ActivateDisplay);
    settings.FBoardDefChanged = false;
    if (FState.ExternalResources && Resources) {
        QString ers = fileName;
        ers = ers.left(ers.size() - QFileInfo(fileName).suffix().size()) + QStringLiteral("ers");
        Resources->OpenCollection(ers, true);
    }
    MRUProjectsChange();
    FState.Modified = false;
}

TProjectLifecycle::TOperation::~TOperation()
{
    if (--FOwner.FOperations > 0 || FOwner.FPendingOpens.isEmpty())
        return;
    TProjectLifecycle& owner = FOwner;
    if (owner.Views.RunLater)
        owner.Views.RunLater([&owner] { owner.RunPendingOpens(); });
    else
        owner.RunPendingOpens();
}

void TProjectLifecycle::RunPendingOpens()
{
    if (FOperations > 0 || FPendingOpens.isEmpty())
        return;
    // Each waiting open runs in turn; the last one asked for is the project left open.
    const QString next = FPendingOpens.takeFirst();
    OpenProject(next);
}

bool TProjectLifecycle::OpenProject(const QString& givenName)
{
    const QString fileName = givenName.isEmpty() ? givenName : QFileInfo(givenName).absoluteFilePath();
    if (FOperations > 0) {
        // Another open, a save or a close is under way (maybe asking a question): this one waits its turn.
        if (!fileName.isEmpty())
            FPendingOpens << fileName;
        return false;
    }
    TOperation operation(*this);
    const TCatalogueReportedOnce catalogueOnce;
    return OpenNow(fileName);
}

bool TProjectLifecycle::DroppedFileIsProject(const QString& fileName)
{
    if (ExtractFileExt(fileName) == QLatin1String(".lmdk"))
        return true;
    dmDialogs().ShowInformation(DragInstruction,
                                QStringLiteral("You are trying to drag in a file which seems not to be a valid project file."),
                                QStringLiteral("Please try drag valid project file."));
    return false;
}

bool TProjectLifecycle::OpenNow(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        // A folder, a pipe or a device under the name is never read: say so rather than nothing.
        if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
            dmDialogs().ShowError(QStringLiteral("Cannot load project file"), NotRegularFileText(), fileName);
            return false;
        }
        if (ProjectOpen())
            DoCloseProject();
        FState.SaveCompleted = true;
        return false;
    }
    if (ExtractFileExt(fileName) != QLatin1String(".lmdk")) {
        // A dropped file was told about before it came here (DroppedFileIsProject).
        dmDialogs().ShowError(QStringLiteral("Cannot load project file"),
                              QStringLiteral("\"%1\" is not a Lumidesk project file: project files end in \".lmdk\".")
                                  .arg(QFileInfo(fileName).fileName()),
                              fileName);
        return false;
    }
    // A file that is no project, of another version or damaged is refused before the open project is touched.
    // What was read for the check is what is loaded, unless the file changed meanwhile (the project closed first
    // may have been this file, saved on the way).
    TFileRead read;
    if (!CheckProjectFile(fileName, read))
        return false;
    const bool sameFileOpen = ProjectOpen() && FState.ProjectFileName == fileName;
    if (ProjectOpen() && DoCloseProject())
        return false;
    if (ProjectOpen() || !QFileInfo(fileName).isFile())
        return false;
    const QFileInfo now(fileName);
    read.Stale = sameFileOpen || now.size() != read.Size || now.lastModified() != read.Modified;
    FState.SaveCompleted = true;
    FState.Modified = false;
    SetProjectFileName(fileName);
    FState.LoadingProject = true;
    bool ok = false;
    // What the readers bring into range while this file is read, told once at the end.
    TLoadCorrections corrections;
    FLastSave = {};
    try {
        ok = OpenSteps(fileName, read);
    } catch (const std::exception& e) {
        dmDialogs().ShowError(QStringLiteral("Cannot load project file"), QString::fromLocal8Bit(e.what()), fileName);
    }
    FinishOpen(fileName);
    if (!ok) {
        // The half-read project is closed without the save question: the file on disk stays as it was.
        FState.Modified = false;
        CloseProject();
        Run(Views.ActivateWelcome);
        FState.Project.Settings().SetControllerName(DefaultController);
        return false;
    }
    FState.Project.BringLayersIntoRange();
    FKnownFile = {{fileName, read.Size, read.Modified}, read.Hash};
    // A file read as it stands, untouched while it was read, is what a save would write: a generation before
    // any change needs no save. A value the readers changed is written by the next save, as they say.
    const TSavedFile loaded{fileName, read.Size, read.Modified};
    if (corrections.Lines.isEmpty() && !FState.Modified && SavedFileOf(fileName) == loaded)
        FLastSave = loaded;
    TellLoadCorrections(fileName, corrections.Lines, FState.Project.NameCollisions());
    return true;
}

void TProjectLifecycle::TellLoadCorrections(const QString& fileName, const QStringList& changed,
                                            const QStringList& collisions)
{
    if (changed.isEmpty() && collisions.isEmpty())
        return;
    QStringList text;
    if (!changed.isEmpty())
        text << QStringLiteral("These values could not stand and were changed (the file keeps them until it "
                               "is saved):")
             << changed << QString();
    if (!collisions.isEmpty())
        text << QStringLiteral("These names would collide in the generated code; rename them before generating:")
             << collisions;
    while (!text.isEmpty() && text.last().isEmpty())
        text.removeLast();
    dmDialogs().ShowInformation(QStringLiteral("Project values corrected"), text.join(u'\n'),
                                QStringLiteral("Project file \"%1\" was not changed.").arg(fileName));
}

// ------------------------------------------------------------------------------------------------------------
// Closing

bool TProjectLifecycle::actCloseProjectUpdate() const
{
    return ProjectOpen() && FState.SaveCompleted;
}

bool TProjectLifecycle::DoCloseProject()
{
    if (!actCloseProjectUpdate())
        return false;
    TOperation operation(*this);
    if (!FState.Screens.empty() && (FState.Modified || (UserCode && UserCode->Modified()))) {
        const QString name = ExtractFileNameWithoutExt(FState.ProjectFileName);
        const int answer = dmDialogs().ShowConfirmation(
            QStringLiteral("Save ") + name + QStringLiteral(" ?"),
            QStringLiteral("Do you want to save changes made to ") + name + QStringLiteral(" before close?"),
            QStringLiteral("If you choose \"No\" you will loose all changes made to your projecet since last Save"));
        if (answer != mrYes && answer != mrNo)
            return true;
        // A save that failed, or left something unsaved (its code not generated), keeps the project open: closing
        // now would lose the changes.
        if (answer == mrYes
            && (!SaveProject(FState.ProjectFileName, false, ProgramSettings().GetGenerateCodeOnSave())
                || FState.Modified))
            return true;
    }
    // Unsaved merge edits go with the list: the user says first.
    if (CompareList && !CompareList->ConfirmDiscardMerges())
        return true;
    CloseProject();
    Run(Views.ActivateWelcome);
    FState.Project.Settings().SetControllerName(DefaultController);
    return false;
}

void TProjectLifecycle::CloseProject()
{
    FState.ClosingProject = true;
    FKnownFile = {};
    FScreens.LayerRows.clear();
    FState.FreeScreens();
    SetChecked(FState.Project.Settings(), QStringLiteral("SetActiveCB"), false);
    FScreens.EraseScreensCB();
    FScreens.ComponentsCBItems.clear();
    FScreens.ComponentsCBText.clear();
    FScreens.DisplayCaption.clear();
    FScreens.SetCurrentScreen(nullptr);
    SetProjectFileName(QString());
    FScreens.Tabs.clear();
    FScreens.ActiveTab = -1;
    FScreens.TabsVisible = false;
    FScreens.RefreshDisplayCaption();
    Run(Views.ClearGeneratedCodeView);
    Run(Views.ClearStatus);
    FState.EventHandlerNames.clear();
    FState.Modified = false;
    MRUProjectsChange();
    if (Resources)
        Resources->ClearCollection();
    FState.ClosingProject = false;
    FState.Project.Settings().FBoardDefChanged = false;
    ControlRegistry().Clear();
    if (CompareList)
        CompareList->ClearComparisons();
    if (FScreens.OnViewsChanged)
        FScreens.OnViewsChanged();
}

// ------------------------------------------------------------------------------------------------------------
// Events code

void TProjectLifecycle::FillEventsList()
{
    FState.EventHandlerNames.clear();
    TProjectSettings& settings = FState.Project.Settings();
    int language = settings.FLanguage;
    if (language == 0) {
        // The language follows the compiler's name while the settings have not derived it.
        language = LanguageOfSourceExt(SourceFileExtForCompiler(settings.CompilerCB.Text()));
    }
    const QString file = EventsCodeFileName(FState.ProjectFileName, settings.CompilerCB.Text(), language);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    QStringList lines;
    if (!ReadTextFileLines(file, lines))
        return;
    const int kind = settings.ControllerKind();
    FState.EventHandlerNames = ReadEventHandlerNames(lines, language, kind >= DisplayCtl::_ctFT800 && kind <= DisplayCtl::_ctFT811);
}

// ------------------------------------------------------------------------------------------------------------
// Saving

TProjectLifecycle::TSavedFile TProjectLifecycle::SavedFileOf(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return {};
    return {fileName, info.size(), info.lastModified()};
}

bool TProjectLifecycle::SaveProject(const QString& requested, bool reloadEventsCode, bool generate)
{
    if (requested.trimmed().isEmpty())
        return false; // no project file named: nothing to write (never a nameless ".lmdk" in the working folder)
    // The merge of this save clears the compare list: unsaved merge edits are saved or given up first.
    if (generate && Generation && CompareList && ProgramSettings().GetCodeMergeEnabled()
        && !CompareList->ConfirmDiscardMerges())
        return false;
    if (!ConfirmOverwrite(ForceExtension(requested, QStringLiteral(".lmdk"))))
        return false;
    TOperation operation(*this);
    TProjectSettings& settings = FState.Project.Settings();
    const QString fileName = ForceExtension(requested, QStringLiteral(".lmdk"));
    FState.SaveCompleted = false;
    SaveActionsEnabled = false;
    const auto end = qScopeGuard([this] {
        SaveActionsEnabled = true;
        FState.SaveCompleted = true;
    });

    TBusyCursor hourglass;
    SetGenerationValues(fileName);
    // A commit of the code folder that was cut short is finished before any of its files is read.
    QString recoveryError;
    QStringList recoveredFolders;
    const bool recovered =
        RecoverCodeFolders(fileName, FState.Project.Context().OutputFolder, &recoveryError, &recoveredFolders);
    const QString eventsFile = FState.Project.Context().OutputFolder + FState.Project.Context().ProjectName
                               + QStringLiteral("_events_code") + FState.Project.Context().SourceFileExt;
    FState.Project.Context().EventsFileExisted = QFileInfo::exists(eventsFile);
    // What was unsaved stays marked until it is written: the editor's flag is cleared only once its text is.
    const bool unsaved = FState.Modified || (UserCode && UserCode->Modified());
    if (UserCode && reloadEventsCode && FState.Project.Context().EventsFileExisted)
        UserCode->LoadFromFile(eventsFile);

    // Generating an unmodified project whose file this session saved and nobody touched since: the file on disk
    // is already what would be written.
    const bool unchanged = generate && !FState.Modified && FState.ProjectFileName == fileName
                           && FLastSave.Name == fileName && SavedFileOf(fileName) == FLastSave;
    if (!unchanged) {
        QString error;
        FLastSave = {};
        QByteArray written;
        if (!::SaveProject(FState.Project, fileName, &error, &written)) {
            dmDialogs().ShowError(QStringLiteral("Cannot save project file"),
                                  QStringLiteral("\"%1\" could not be written: %2").arg(QFileInfo(fileName).fileName(), error),
                                  fileName);
            return false;
        }
        FLastSave = SavedFileOf(fileName);
        RememberKnownFile(fileName, written);
        // A save killed at its final rename left its complete temporary beside the project: it goes now.
        RemoveStaleTemporaries(fileName);
    }
    // The code folders are made once the project file stands: a failed save leaves nothing behind. Their files
    // are written with the generation's, as one. The history is the one of the compiler the file names: another
    // compiler's goes aside first, and this one's comes back.
    const TCodeFolders folders = LocateCodeFolders(fileName, settings.CompilerCB.Text());
    QStringList historyErrors;
    const bool historyInPlace =
        !folders.Valid() || BringBackCompilerHistory(CodeFolderOf(fileName), settings.CompilerCB.Text(), &historyErrors);
    if (folders.Valid() && historyInPlace)
        QDir().mkpath(folders.HistoryFolder);
    if (Resources) {
        QString ers = fileName.left(fileName.size() - 4) + QStringLiteral("ers");
        Resources->SaveResourceCollection(ers, false);
    }
    if (FState.ProjectFileName != fileName)
        SetProjectFileName(fileName);
    FState.Modified = false;
    FState.ResourceCollectionOpen = false;
    if (!generate || !Generation) {
        if (recovered)
            SaveUserCodeText(fileName, eventsFile);
        else
            dmDialogs().ShowError(QStringLiteral("Code folder not restored"), recoveryError, fileName);
        FState.Modified = UserCode && UserCode->Modified(); // the editor's text not written: Close asks
        return true;
    }

    FState.Project.Context().SetProject(fileName, settings.CompilerCB.Text());
    bool generated = false;
    LastGenerationSucceeded = false;
    const bool merging = ProgramSettings().GetCodeMergeEnabled();
    TCodeMergePlan plan;
    try {
        // A project read before the compiler's change handler ran still has language and architecture 0.
        settings.DeriveLanguageAndArchitecture();
        StampGenerationTime(FState.Project.Context(), QDateTime::currentDateTime());
        FState.Project.UserCodeLines = nullptr;
        if (EditorTakesEventsCode(eventsFile, FState.Project.Context().EventsFileExisted))
            FState.Project.UserCodeLines = [this] { return UserCode->Lines(); };
        const auto noLines = qScopeGuard([this] { FState.Project.UserCodeLines = nullptr; });
        const bool editorHandedOver = bool(FState.Project.UserCodeLines);
        // An editor that holds another file of the project (the language's before a compiler change) keeps its
        // text there: the views loaded after the generation show this language's file in its place.
        if (UserCode && !editorHandedOver && UserCode->Modified() && !UserCode->FileName.isEmpty())
            SaveUserCodeText(fileName, eventsFile);
        if (!recovered)
            throw TGenerationError(recoveryError);
        if (!historyInPlace)
            throw TGenerationError(QStringLiteral("The code history of another compiler could not be put aside:\n")
                                   + historyErrors.join(u'\n'));
        TOutputSet output;
        // The code folders were put right at the start of this save, and nothing has written into them since.
        for (const QString& folder : recoveredFolders)
            output.FolderRecovered(folder);
        Generation->Generate(FState.Project, FState.Project.Context(), output);
        // The user's edits are merged in memory and the merged files, the user's copies and the history are
        // written with the fresh files as one: whatever step is cut short, nothing the user saved is lost.
        QString writeError;
        TGenerationFiles files(output);
        if (merging && CompareList
            && !PlanCodeMerge(folders, FState.Project.Context().SourceFileExt, files, plan, &writeError))
            throw TGenerationError(writeError);
        if (plan.Active())
            output.CommitTogetherUnder(plan.CodeFolder);
        if (!output.WriteAll(&writeError))
            throw TGenerationError(writeError);
        if (UserCode) {
            if (editorHandedOver)
                UserCode->SetModified(false); // its text is in the events-code file now
            UserCode->SaveCaret(UserCodePositionFile(eventsFile));
        }
        ++FState.Project.Context().GenerationCount;
        FState.ProjectSettingsHost.UpdateLocateResource(FState.Project.Context().OutputFolder);
        generated = true;
    } catch (const TGenerationError& e) {
        dmDialogs().ShowError(QStringLiteral("Code generation failed"), e.Message, fileName);
    } catch (const std::exception& e) {
        dmDialogs().ShowError(QStringLiteral("Code generation failed"), QString::fromLocal8Bit(e.what()), fileName);
    }
    LastGenerationSucceeded = generated;
    if (!generated) {
        // The project file was written, the code was not: what was unsaved stays marked, so Close asks.
        FState.Modified = unsaved;
        return true;
    }
    // The files and the history stand: the generation's report, then the merge's questions.
    Generation->Written();
    const QStringList kept = KeptEditsReport(plan);
    if (!kept.isEmpty()) {
        dmDialogs().ShowInformation(QStringLiteral("Your edits were kept"), kept.join(QStringLiteral("\r\n")), QString());
        KeptEditsShown(plan);
    }
    // The code views show the fresh files once: the merge loads them itself when it ran; they are loaded again
    // only when it did not, or when it left files to merge by hand (the user may have merged some since).
    if (!merging)
        Run(Views.LoadGeneratedCodeView);
    bool mergeLoadedViews = false;
    TCodeMergeHost host;
    host.CompareList = CompareList;
    host.SourceFileExt = FState.Project.Context().SourceFileExt;
    if (Views.LoadGeneratedCodeView)
        host.LoadGeneratedCodeView = [this, &mergeLoadedViews] {
            Views.LoadGeneratedCodeView();
            mergeLoadedViews = true;
        };
    if (CompareList)
        FinishCodeMerge(plan, host);
    if (merging && (!mergeLoadedViews || (CompareList && CompareList->ComparisonCount() > 0)))
        Run(Views.LoadGeneratedCodeView);
    // Text the editor holds that went into no file is still unsaved.
    FState.Modified = UserCode && UserCode->Modified();
    return true;
}

TProjectLifecycle::TKnownFile TProjectLifecycle::KnownFileOf(const QString& fileName)
{
    TKnownFile known{SavedFileOf(fileName), {}};
    QByteArray bytes;
    if (!known.State.Name.isEmpty() && ReadFileBytes(fileName, bytes))
        known.Hash = FileDigest(bytes);
    return known;
}

void TProjectLifecycle::RememberKnownFile(const QString& fileName, const QByteArray& written)
{
    if (written.isEmpty()) {
        FKnownFile = KnownFileOf(fileName);
        return;
    }
    FKnownFile = {SavedFileOf(fileName), written};
    if (FKnownFile.State.Name.isEmpty())
        FKnownFile.Hash.clear();
}

bool TProjectLifecycle::ConfirmOverwrite(const QString& fileName)
{
    // Only the open project's own file, as this session last read or wrote it, is compared: another program (or
    // another designer) may have written it since.
    if (fileName != FState.ProjectFileName || FKnownFile.State.Name != fileName)
        return true;
    const TSavedFile now = SavedFileOf(fileName);
    if (now.Name.isEmpty() || now == FKnownFile.State)
        return true;
    const TKnownFile current = KnownFileOf(fileName);
    if (current.Hash.isEmpty() || current.Hash == FKnownFile.Hash) {
        FKnownFile = current; // touched, not changed
        return true;
    }
    TTaskDialogSpec spec;
    spec.Title = QStringLiteral("Lumidesk");
    spec.Instruction = QStringLiteral("Project file changed by another program");
    spec.Content = QStringLiteral("\"%1\" was changed on disk after Lumidesk read it (by another program, or by "
                                  "another Lumidesk).\r\nDo you want to overwrite it with your project?")
                       .arg(QFileInfo(fileName).fileName());
    spec.ExpandedText = QStringLiteral("Choose \"Yes\" to overwrite the file: the changes made to it elsewhere are "
                                       "lost.\r\nChoose \"No\" to save your project under another name.\r\n"
                                       "Choose \"Cancel\" to save nothing.");
    spec.Buttons = tbYes | tbNo | tbCancel;
    spec.MainIcon = TTaskIcon::Warning;
    const int answer = Dialogs().ShowTaskDialog(spec).Result;
    if (answer == mrYes)
        return true;
    if (answer == mrNo)
        actSaveProjectAsExecute();
    return false;
}

bool TProjectLifecycle::SaveUserCodeText(const QString& fileName, const QString& eventsFile)
{
    if (!UserCode || !UserCode->Modified())
        return true;
    // The editor's own file when it is one of this project's code files; else the project's events-code file when
    // there is none yet (the text starts it). A file the editor did not load is never written over.
    const QFileInfo project(fileName);
    const QString codeFolder = project.absolutePath() + u'/' + project.completeBaseName() + QStringLiteral("_Code/");
    QString target;
    if (!UserCode->FileName.isEmpty() && QFileInfo(UserCode->FileName).absoluteFilePath().startsWith(codeFolder))
        target = UserCode->FileName;
    else if (!QFileInfo::exists(eventsFile))
        target = eventsFile;
    QString error;
    if (target.isEmpty())
        error = QStringLiteral("The User Code editor holds \"%1\", not this project's events code, and \"%2\" is "
                               "there already. Generate the code to merge the editor's text into it.")
                    .arg(QDir::toNativeSeparators(UserCode->FileName), QDir::toNativeSeparators(eventsFile));
    else if (QDir().mkpath(QFileInfo(target).absolutePath()) && UserCode->SaveToFile(target, &error))
        return true;
    else if (error.isEmpty())
        error = QStringLiteral("The folder \"%1\" cannot be made.").arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
    dmDialogs().ShowError(QStringLiteral("Cannot save the events code"), error, fileName);
    return false;
}

bool TProjectLifecycle::actSaveProjectUpdate() const
{
    return FState.CurrentScreen != nullptr && FState.Modified && SaveActionsEnabled;
}

bool TProjectLifecycle::actSaveProjectAsUpdate() const
{
    return ProjectOpen() && !FState.Screens.empty();
}

void TProjectLifecycle::actSaveProjectExecute()
{
    SaveProject(FState.ProjectFileName, false, ProgramSettings().GetGenerateCodeOnSave());
}

bool TProjectLifecycle::actSaveProjectAsExecute()
{
    const QString chosen = Dialogs().GetSaveFileName(QStringLiteral("Save Project As"), OpenDialogFolder,
                                                     FState.ProjectFileFilter);
    if (chosen.isEmpty())
        return false;
    FState.SaveAsFileName = ForceExtension(chosen, QStringLiteral(".lmdk"));
    if (!ValidateName(FState.SaveAsFileName, TNameKind::Project))
        return false;
    if (Resources && Resources->CollectionHasItems())
        Resources->MarkToWriteAgain();
    if (QFileInfo::exists(FState.SaveAsFileName)) {
        const int answer = dmDialogs().ShowAddRemoveWarning(
            QStringLiteral("File ") + FState.SaveAsFileName + QStringLiteral(" already exists. Do you want to overwrite it?"),
            QString(), QString());
        if (answer != mrYes)
            return false;
    }
    if (!SaveProject(FState.SaveAsFileName, false, ProgramSettings().GetGenerateCodeOnSave()))
        return false;
    return OpenProject(FState.SaveAsFileName);
}

// ------------------------------------------------------------------------------------------------------------
// Open commands

bool TProjectLifecycle::actOpenProjectExecute()
{
    const QString file = Dialogs().GetOpenFileName(QStringLiteral("Open Project"), OpenDialogFolder,
                                                   FState.ProjectFileFilter);
    const bool opened = !file.isEmpty() && OpenProject(file);
    if (opened)
        SetProjectFileName(file);
    FState.Project.Settings().CompilerCB.SetEnabled(true);
    return opened;
}

bool TProjectLifecycle::actExamplesProjectExecute(const TRegistry& registry)
{
    const QString folder = ReadProjectsFolder(registry);
    if (folder.isEmpty())
        return false;
    const QString file = Dialogs().GetOpenFileName(QStringLiteral("Open Example"), folder, FState.ProjectFileFilter);
    if (file.isEmpty())
        return false;
    const bool opened = OpenProject(file);
    if (opened)
        SetProjectFileName(file);
    return opened;
}

// ------------------------------------------------------------------------------------------------------------
// New project

QString TProjectLifecycle::NewProjectFileName(const QString& name)
{
    return ::NewProjectFileName(name);
}

bool TProjectLifecycle::actNewProjectExecute(const std::function<QString()>& showWindow)
{
    FState.NewProjectSetup = true;
    FState.ResourceCollectionOpen = false;
    FState.ExternalResources = false;
    FState.Project.KeptSettings.clear();
    QString file = showWindow ? showWindow() : QString();
    if (file.isEmpty())
        return false;
    if (ProjectOpen()) {
        DoCloseProject();
        if (ProjectOpen())
            return false;
    }
    while (!ValidateName(file, TNameKind::Project)) {
        file = showWindow();
        if (file.isEmpty())
            return false;
    }
    return CreateNewProject(file);
}

void TProjectLifecycle::GenerateCodeClick()
{
    if (FState.ProjectFileName.isEmpty())
        return;
    if (!SaveProject(FState.ProjectFileName, false, true) || !LastGenerationSucceeded)
        return; // the failure was shown; no word of success
    // A successful generation has loaded the fresh files into the code views already.
    if (Views.GeneratedCodeVisible && Views.GeneratedCodeVisible())
        return;
    if (!ProgramSettings().GetShowMsgOnCodeGen())
        return;
    // A question of its own: the confirmation dialog's look with Yes and No, the answer not remembered.
    TTaskDialogSpec question = TdmDialogs::ConfirmDialog();
    question.Title = TMainState::ProductName();
    question.Instruction = QStringLiteral("Your code has been succesfully generated, Would you like to see your code?");
    question.Buttons = tbYes | tbNo;
    Dialogs().RestoreApplication();
    if (Dialogs().ShowTaskDialog(question).Result == mrYes)
        Run(Views.ShowGeneratedCode);
}

void TProjectLifecycle::StartCompiler(const TRegistry& registry)
{
    if (FState.ProjectFileName.isEmpty())
        return;
    if (FState.Modified)
        SaveProject(FState.ProjectFileName, false, true);
    const QString compiler = FState.Project.Settings().CompilerCB.Text();
    const TCompilerRow* row = FindCompilerRow(compiler);
    const QString folder = CompilerInstallFolder(registry, compiler);
    if (row && !folder.isEmpty()
        && QFileInfo::exists(folder + u'/' + QLatin1String(row->ShortName) + QStringLiteral(".exe"))) {
        const QFileInfo project(FState.ProjectFileName);
        const QString name = project.completeBaseName();
        Shell().OpenDocument(project.absolutePath() + u'/' + name + QStringLiteral("_Code/") + compiler + u'/' + name
                             + QLatin1String(row->ProjectExtension));
        return;
    }
    const QString page =
        row ? TBoardQuirks::Program().Value(QLatin1String(TBoardQuirks::CompilerPages), compiler) : QString();
    TDialog dialog;
    if (!page.isEmpty()) {
        const int answer = dialog.ShowTaskDialog(
            1 | 2, 1, TMainState::ProductName(),
            QStringLiteral("Registry entry for '") + compiler + QStringLiteral("' not found.\r\nWould you like to download ")
                + compiler + QStringLiteral(" ?"),
            QString(), QString(), QString(), QString(), true);
        if (answer == 6)
            Shell().OpenUrl(page);
        return;
    }
    dialog.ShowTaskDialog(4, 1, TMainState::ProductName(),
                          QStringLiteral("Registry entry for compiler not found. Please install ") + compiler
                              + QStringLiteral(" and then try again."),
                          QString(), QString(), QString(), QString());
}

bool TProjectLifecycle::actStartComilerUpdate() const
{
    return !FState.ProjectFileName.isEmpty();
}

bool TProjectLifecycle::actGenerateCodeUpdate() const
{
    return SaveActionsEnabled && !FState.ProjectFileName.isEmpty();
}

bool TProjectLifecycle::CreateNewProject(const QString& fileName)
{
    TProjectSettings& settings = FState.Project.Settings();
    FState.Project.Context().GenerationCount = 0;
    settings.BoardCB.SetText(QStringLiteral("Custom"));
    settings.FAppliedControllerName = DefaultController;
    settings.ControllerCB.SetText(DefaultController);
    settings.SetControllerName(DefaultController);
    SetChecked(settings, QStringLiteral("CodeRB"), true);
    TSettingsField* touch = settings.Form.Find(QStringLiteral("EnableTPCheckBox"));
    const bool touchBefore = touch && touch->Checked();
    SetChecked(settings, QStringLiteral("EnableTPCheckBox"), true);
    SetChecked(settings, QStringLiteral("onePixelSpaceCB"), false);
    if (touch && touch->OnClick)
        touch->OnClick(*touch);
    if (Views.ShowProjectSettings && !Views.ShowProjectSettings()) {
        if (touch && !touchBefore) {
            touch->SetChecked(false);
            if (touch->OnClick)
                touch->OnClick(*touch);
        }
    }
    RegisterPaletteComponents(settings.ControllerKind());
    Run(Views.RegisterPalette);
    if (TSettingsField* compiler = settings.Form.Find(QStringLiteral("CompilerCB")))
        compiler->SetEnabled(true);
    if (settings.FPageWidth <= 0 || settings.FPageHeight <= 0) {
        // No size chosen yet: the controller's usual size.
        settings.SetPageWidth(320);
        settings.SetPageHeight(240);
    }
    SetProjectFileName(fileName);
    if (FState.CurrentScreen) {
        FState.CurrentScreen->Diagram()->ClearSelection();
        FState.CurrentScreen->Diagram()->Clear();
    }
    FScreens.AddScreen(nullptr);
    TRecentFileList(ProgramSettings(), FormPath).Add(fileName);
    MRUProjectsChange();
    Run(Views.ActivateDisplay);
    if (FState.CurrentScreen)
        FState.CurrentScreen->Diagram()->ClearUndoStack();
    settings.FBoardDefChanged = false;
    FState.Project.Context().SetProject(fileName, settings.CompilerCB.Text());
    return true;
}

// ------------------------------------------------------------------------------------------------------------
// Recent projects

QStringList TProjectLifecycle::RecentFiles() const
{
    return TRecentFileList(ProgramSettings(), FormPath).Items();
}

void TProjectLifecycle::MRUProjectsChange()
{
    RecentMenuCaptions.clear();
    RecentProjects.clear();
    const QStringList files = RecentFiles();
    for (int n = 0; n < files.size(); ++n) {
        const QFileInfo info(files[n]);
        if (!info.isFile())
            continue; // kept in the list, shown nowhere
        RecentMenuCaptions << u'&' + QString::number(n) + QStringLiteral(". ") + files[n];
        RecentProjects.push_back({info.fileName(), files[n], info.lastModified()});
    }
    Run(Views.RecentChanged);
}

bool TProjectLifecycle::RecentProjectMenuClicked(const QString& caption)
{
    const qsizetype at = caption.indexOf(QLatin1String(". "));
    if (at < 0)
        return false;
    const QString file = caption.mid(at + 2);
    if (!QFileInfo(file).isFile() || ExtractFileExt(file).compare(QLatin1String(".lmdk"), Qt::CaseInsensitive) != 0)
        return false;
    return OpenProject(file);
}

bool TProjectLifecycle::OpenRecentProject(int index)
{
    if (index < 0 || index >= int(RecentProjects.size()))
        return false;
    const QString file = RecentProjects[size_t(index)].FullPath;
    return QFileInfo(file).isFile() && OpenProject(file);
}

void TProjectLifecycle::RemoveRecentProject(int index)
{
    if (index < 0 || index >= int(RecentProjects.size()))
        return;
    TRecentFileList(ProgramSettings(), FormPath).Remove(RecentProjects[size_t(index)].FullPath);
    MRUProjectsChange();
}
