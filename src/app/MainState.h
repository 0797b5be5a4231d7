#pragma once
// The project state of the main window and the rules of its life (creation values, first show, closing,
// shutdown, settings changes, Esc during a palette placement), without a window: the main window is a view
// over this object and the other subsystems reach the project through it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "app/MainProjectSettingsHost.h"
#include "designer/InspectorHook.h"
#include "designer/ToolsPalette.h"
#include "platform/Settings.h"
#include "project/ProjectState.h"

class IObjectInspector;
class TLayoutStore;
class TMainState;

// The main window's state while the main window exists (nil otherwise): the other subsystems reach the
// project through it.
TMainState* MainState();

class TMainState : public ISettingsObserver {
public:
    TMainState();
    ~TMainState() override;
    TMainState(const TMainState&) = delete;
    TMainState& operator=(const TMainState&) = delete;

    // The product name and file kinds.
    static QString ProductName() { return QStringLiteral("Korvanta Lumidesk"); }
    static QString ProjectExtension() { return QStringLiteral(".lmdk"); }

    // The open project: screens, current screen, project file, flags. The names below reach into it, so the
    // other subsystems find the project state under the names they know.
    TProjectState Project;
    std::vector<std::unique_ptr<TMyScreen>>& Screens = Project.Screens; // project order; owned
    TMyScreen*& CurrentScreen = Project.CurrentScreen;                  // nil or an element of Screens
    QString& ProjectFileName = Project.ProjectFileName;
    QString& ProjectDimensions = Project.ProjectDimensions;
    bool& ExternalResources = Project.ExternalResources;
    QStringList& EventHandlerNames = Project.EventHandlerNames;
    bool& Modified = Project.Modified;
    bool& LoadingProject = Project.LoadingProject;

    // Further state of the main window.
    QString UpdateUrl;
    QString ProjectFileFilter;
    QString ObjectFileFilter;
    QString PictureFileFilter;
    bool NewProjectSetup = false;
    QString SaveAsFileName;
    QString LayoutFileName;
    bool ResourceCollectionOpen = false;
    bool SaveCompleted = true;
    bool ClosingProject = false;
    bool ScreenSelecting = false;
    bool Pasting = false;
    bool PlacingComponent = false;
    bool InspectorUpdating = false;
    // The project was just opened and the user has not yet pressed a mouse button on the display.
    bool JustOpened = false;
    // The object inspector as the design surface reaches it (not owned; nothing while unset).
    IInspectorHook* InspectorHook = nullptr;
    int CurrentZoom = 100;
    QByteArray AppIconBitmap;      // the program's icon as a bitmap file (empty when it could not be made)
    QString LibraryFolder;         // custom library objects ("Libs/")
    QString PictureDialogFolder;   // first folder of the picture dialog

    // The main window's side of the project settings rules (its view hooks are set by the main window).
    TMainProjectSettingsHost ProjectSettingsHost{*this};

    // The neighbours (not owned; set by the main window). Without the project settings window the controller
    // family comes from the project settings store.
    IToolsPanel* Tools = nullptr;
    // The object inspector (set by the main window): RebuildInspector after the selection may have changed.
    IObjectInspector* ObjectInspector = nullptr;

    // The project lifecycle's entry points (set by the lifecycle). OpenProject opens a file (closing the open
    // project first); DoCloseProject closes the open project and returns true when the user cancelled.
    std::function<void(const QString& fileName)> OpenProject;
    std::function<bool()> DoCloseProject;

    bool IsFT800Project() const;
    bool IsTivaProject() const;

    // Values set at creation and by the program paths (filters, layout file, flags, update location).
    void InitProgramPaths();
    // Reads the update location from "UpdateVersion.ini"; an empty one becomes the default and is written back
    // where the program folder is writable.
    void ReadUpdateUrl();
    static QString DefaultUpdateUrl();
    // Splits "Board Defs/Boards.xml" when present.
    void SplitOldBoardCatalogue();

    // Opens every parameter that names an existing file; true when there were none (the welcome page is then
    // the active panel). afterEach runs after each opening.
    bool OpenCommandLineProjects(const QStringList& params, const std::function<void()>& afterEach = {});

    // The close query: refused while saving; saves a layout other than "Default" (a failure is reported and
    // closing goes on); then closes the project. True when the window may close.
    bool FormCloseQuery(TLayoutStore& layouts, const QByteArray& layoutState);

    // Frees every screen from the first on.
    void FreeScreens();

    // Esc: ends a palette drag or placement; true when one was running.
    bool EscapePressed();

    // Receiver of the single-instance hand-over.
    int ReceiveHandOver(quint32 tag, const QByteArray& block);

    void SettingsChanged(TSettings& settings) override;

private:
    bool CloseProjectMinimal();
};
