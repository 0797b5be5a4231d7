/*
 * Holds what the main window's parts share: the open project, its screens, the current screen, and
 * flags for running operations. Constructing it connects the project to its settings and makes it
 * the state that MainState() returns; destroying it undoes both. InitProgramPaths resets the flags
 * and derives folders and file filters from the program folder. Projects are opened through the
 * OpenProject hook and closed through DoCloseProject, whose result is true when the closing was
 * cancelled.
 */
#include "app/MainState.h"

#include <QFileInfo>

#include "project_settings/BoardCatalogue.h"
#include "app/Layouts.h"
#include "app/Splash.h"
#include "app/StartUp.h"
#include "app/UpdateCheck.h"
#include "app/WebAddresses.h"
#include "emit/CompilerProject.h"
#include "emit/EmitEnv.h"
#include "platform/DmDialogs.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "project_settings/ProjectSettings.h"

namespace {
// Not owned: it points to the state constructed last and is null once that one is destroyed.
TMainState* gMainState = nullptr;
}

TMainState* MainState()
{
    return gMainState;
}

TMainState::TMainState()
{
    TProjectSettings& settings = Project.Settings();
    settings.SetProjectSettingsHost(&ProjectSettingsHost);
    // The callbacks hold a reference to the settings object, so that object must stay the same for
    // as long as the project can call them.
    Project.LoadCustomBoard = [&settings] { settings.LoadCustomBoard(); };
    Project.BoardForcesOrientation = [&settings] {
        // A fresh generation is made for each question and dropped with it, so nothing carries
        // over from one answer to the next.
        TEmitGeneration generation;
        return BoardForcesOrientation(TEmitEnv{settings, settings.Context(), generation});
    };
    // The default closes without asking; a replacement must keep the meaning of the result, true
    // for cancelled.
    DoCloseProject = [this] { return CloseProjectMinimal(); };
    gMainState = this;
}

TMainState::~TMainState()
{
    // Detached only if the host is still this object's own; otherwise the settings would keep a
    // pointer to a destroyed member, or lose a host set by someone else.
    if (Project.Settings().ProjectSettingsHost() == &ProjectSettingsHost)
        Project.Settings().SetProjectSettingsHost(nullptr);
    FreeScreens();
    // A state constructed later has taken over the pointer and must keep it.
    if (gMainState == this)
        gMainState = nullptr;
}

bool TMainState::IsFT800Project() const
{
    const int kind = Project.Settings().ControllerKind();
    // Both ends belong to the range: 16 and 19 count, while 20 is the kind tested by
    // IsTivaProject.
    return kind >= 16 && kind <= 19;
}

bool TMainState::IsTivaProject() const
{
    const int kind = Project.Settings().ControllerKind();
    return kind == 20;
}

void TMainState::InitProgramPaths()
{
    NewProjectSetup = false;
    ProjectDimensions.clear();
    SaveCompleted = true;
    LibraryFolder = TProgramFolder::File(QStringLiteral("Libs/"));
    // Uses the project name as it stands at this call: "Clock.ext" gives
    // "Projects/Clock_Code/Images/", an empty name "Projects/_Code/Images/".
    PictureDialogFolder = TProgramFolder::File(QStringLiteral("Projects/")) + QFileInfo(ProjectFileName).completeBaseName()
        + QStringLiteral("_Code/Images/");
    PictureFileFilter = QStringLiteral("Image files (*.bmp, *.jpg, *.jpeg)|*.bmp;*.jpg;*.jpeg");
    QString product = ProductName();
    product.remove(QStringLiteral("Korvanta"));
    ProjectFileFilter = product + QStringLiteral(" Project (*") + ProjectExtension() + QStringLiteral(")|*") + ProjectExtension();
    ObjectFileFilter = product + QStringLiteral(" Object (*.lmo)|*.lmo");
    LoadingProject = false;
    ClosingProject = false;
    ScreenSelecting = false;
    PlacingComponent = false;
    InspectorUpdating = false;
    CurrentZoom = 100;
    LayoutFileName = TProgramFolder::File(QStringLiteral("Layouts/Default.dat"));
}

QString TMainState::DefaultUpdateUrl()
{
    QString version = ProgramVersionText();
    // The version file is consulted only when the program itself yields no version text.
    if (version.isEmpty())
        version = ReadProgramVersionText(TProgramFolder::File(QStringLiteral("UpdateVersion.ini")));
    return BuildUpdateUrl(TWebAddresses::Program().UpdateBase, version);
}

// An address found in the file wins over the built one. If the file is absent or too large,
// UpdateUrl keeps the value it had.
void TMainState::ReadUpdateUrl()
{
    QString path = TProgramFolder::File(QStringLiteral("UpdateVersion.ini"));
    // A program file of a few lines; anything else is left alone.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > UpdateVersionMaxBytes)
        return;
    TIniFile ini(path);
    UpdateUrl = ini.ReadString(QStringLiteral("UPDATE_URL"), QStringLiteral("URL"));
    if (UpdateUrl.isEmpty()) {
        UpdateUrl = DefaultUpdateUrl();
        // Written back only where the program folder may be written; a failure changes nothing.
        if (TProgramFolder::IsWritable())
            ini.WriteString(QStringLiteral("UPDATE_URL"), QStringLiteral("URL"), UpdateUrl);
    }
}

void TMainState::SplitOldBoardCatalogue()
{
    QString catalogue = TProgramFolder::File(QStringLiteral("Board Defs/Boards.xml"));
    if (QFileInfo(catalogue).isFile() && TProgramFolder::IsWritable())
        SplitBoardCatalogue(catalogue);
}

// True means that no parameters were given at all. One parameter is enough for false, even if it
// names no file and nothing was opened.
bool TMainState::OpenCommandLineProjects(const QStringList& params, const std::function<void()>& afterEach)
{
    if (params.isEmpty())
        return true;
    for (const QString& p : params) {
        if (!QFileInfo(p).isFile())
            continue;
        if (OpenProject)
            OpenProject(p);
        // Runs after each parameter that is an existing file, whether or not an OpenProject hook
        // is set.
        if (afterEach)
            afterEach();
    }
    return false;
}

bool TMainState::FormCloseQuery(TLayoutStore& layouts, const QByteArray& layoutState)
{
    if (!SaveCompleted) {
        dmDialogs().ShowError(QStringLiteral("Saving project in progress."),
                              QStringLiteral("Saving project in progress. Please whait until it finishes and then try to close it again."),
                              QString());
        return false;
    }
    // The layout is saved before the project is asked to close, so it is kept even if the closing
    // is then cancelled.
    layouts.SaveOnClose(layoutState);
    bool cancelled = DoCloseProject ? DoCloseProject() : false;
    return !cancelled;
}

// Drops the project without asking about unsaved changes. The false result means not cancelled,
// which lets FormCloseQuery go on.
bool TMainState::CloseProjectMinimal()
{
    ClosingProject = true;
    CurrentScreen = nullptr;
    FreeScreens();
    ProjectFileName.clear();
    Modified = false;
    EventHandlerNames.clear();
    ClosingProject = false;
    return false;
}

void TMainState::FreeScreens()
{
    // Cleared before the screens go, so code running during their destruction finds no pointer to
    // a freed screen.
    CurrentScreen = nullptr;
    while (!Screens.empty())
        Screens.erase(Screens.begin());
}

// True only when a drag or a placement was in progress, which tells the caller whether the key had
// an effect.
bool TMainState::EscapePressed()
{
    bool dragging = Tools && Tools->IsDragging();
    if (!dragging && !PlacingComponent)
        return false;
    if (Tools)
        Tools->EndDrag();
    PlacingComponent = false;
    return true;
}

int TMainState::ReceiveHandOver(quint32 tag, const QByteArray& block)
{
    // The leading :: selects the free function; without it the name would mean this method. File
    // names it delivers are dropped when no OpenProject hook is set.
    return ::ReceiveHandOver(tag, block, [this](const QString& fileName) {
        if (OpenProject)
            OpenProject(fileName);
    });
}

void TMainState::SettingsChanged(TSettings& settings)
{
    bool hints = settings.ReadBool(QStringLiteral("ShowHintOnUselected"), true);
    // Reaches only the screens that exist at the time of the call.
    for (auto& screen : Screens)
        screen->ShowHints = hints;
}
