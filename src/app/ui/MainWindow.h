#pragma once
// The main window: a view over the project state (TMainState) with the eight docked panels, the tool bars,
// the themes, the panel layouts and the receiving side of the single-instance hand-over.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>

#include "app/AppDesignHost.h"
#include "app/Layouts.h"
#include "app/MainInspector.h"
#include "app/EditCommands.h"
#include "app/ExportProject.h"
#include "app/MainState.h"
#include "app/FamilyGeneration.h"
#include "gen_classic/ClassicProjectGeneration.h"
#include "gen_eve/EveProjectGeneration.h"
#include "app/ProjectLifecycle.h"
#include "app/ScreenCommands.h"
#include "platform/Settings.h"

class QAction;
class QComboBox;
class QDockWidget;
class QLabel;
class QMenu;
class QSlider;
class QToolBar;
class QToolButton;
struct TLibraryObject;
class TInstanceServer;
class TSingleWindow;
class TfrmImportProject;
class TfrmCompareList;
class TfrmDisplay;
class TfrmGeneratedCode;
class TfrmInspector;
class TfrmNewProject;
class TfrmLayerSelector;
class TfrmOptions;
class TfrmResourceCollection;
class TfrmFontSelector;
class TfrmTools;
class TfrmUserCode;
class TfrmWelcome;
class TfrmSettings;

// A docked panel: name, caption and the fixed identifier that saved layouts find it by.
struct TPanelInfo {
    const char* Name;
    const char* Caption;
    const char* Identifier;
};
const std::array<TPanelInfo, 8>& DockPanelInfos();

class TfrmMain : public QMainWindow, public ISettingsObserver {
    Q_OBJECT
public:
    explicit TfrmMain(const QStringList& params = {}, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TMainState State;
    TScreenCommands ScreenCmds{State};
    TEditCommands EditCmds{State, ScreenCmds};
    TProjectLifecycle Lifecycle{State, ScreenCmds};
    // The export window's state and the export itself.
    TExportProject ExportCore{State, Lifecycle};
    TClassicProjectGeneration Generation;
    TEveProjectGeneration EveGeneration;
    TFamilyProjectGeneration FamilyGeneration{Generation, EveGeneration};
    TLayoutStore Layouts;
    // The inspector form's state, the object inspector and the status bar panels.
    TMainInspector Inspector{State};
    TAppDesignHost DesignHost{State, ScreenCmds, EditCmds};

    // The docked panels in creation order, and their forms.
    std::array<QDockWidget*, 8> Panels{};
    QDockWidget* WelcomePanel = nullptr;
    QDockWidget* DisplayPanel = nullptr;
    QDockWidget* UserCodePanel = nullptr;
    TfrmInspector* InspectorForm = nullptr;
    TfrmDisplay* DisplayForm = nullptr;
    TfrmTools* ToolsForm = nullptr;
    TfrmUserCode* UserCodeForm = nullptr;
    TfrmGeneratedCode* GeneratedCodeForm = nullptr;
    TfrmLayerSelector* LayerSelectorForm = nullptr;
    TfrmWelcome* WelcomeForm = nullptr;
    TfrmCompareList* frmCompareList = nullptr;

    // The single windows, created at start-up and kept to the end.
    TfrmOptions* frmOptions = nullptr;
    class TfrmProgress* frmProgress = nullptr;
    TfrmNewProject* frmNewProject = nullptr;
    TSingleWindow* frmSaveBoard = nullptr;
    TfrmResourceCollection* frmResourceCollection = nullptr;
    class TfrmExportProject* frmExportProject = nullptr;
    TfrmImportProject* frmImportProject = nullptr;
    TfrmSettings* frmSettings = nullptr;
    // "Settings ...": the program settings window, shown modally.
    QAction* actSettings = nullptr;
    TfrmFontSelector* frmFontSelector = nullptr;

    QPixmap* StrikeOutGlyph = nullptr;
    QComboBox* ColorsCB = nullptr;
    QComboBox* layoutCB = nullptr;
    QComboBox* DgrZoomSelector1 = nullptr;
    // The design surface's pop-up menu (right button on the diagram): the editing commands and "Add New Object".
    QMenu* AdvPopupMenu1 = nullptr;
    // Asks the caption of a new library object; false when the user cancels (tests answer it).
    std::function<bool(QString& caption)> AskObjectCaption;
    QSlider* JvxSlider1 = nullptr;
    QWidget* resourcePanel = nullptr;
    // The highlighter language (1 C, 2 Pascal, 3 Basic) the code editors take; 0 until a compiler is chosen.
    int EditorsLanguage = 0;
    QToolButton* LocateResourceBtn = nullptr;
    std::array<class QLabel*, 5> StatusPanels{};
    std::array<QToolBar*, 9> ToolBars{};
    std::array<QAction*, 8> PanelActions{};
    std::array<QAction*, 9> ToolBarActions{};
    QAction* actViewResourcePanel = nullptr;
    QAction* actSaveLayout = nullptr;
    QAction* actSetLayout = nullptr;
    QAction* actRemoveLayout = nullptr;
    QAction* actExit = nullptr;
    QAction* actShowTipoftheDay = nullptr;
    QAction* actHelp = nullptr;
    QAction* actAbout = nullptr;
    // The About window while it is shown (it frees itself when it closes).
    QPointer<class TfrmAbout> frmAbout;
    QAction* actImportProject = nullptr;
    // The status bar's fixed fields: selection, screen and project file.
    QLabel* StatusSelection = nullptr;
    QLabel* StatusScreen = nullptr;
    QLabel* StatusFile = nullptr;
    // Project and screen commands.
    QAction* actNewProject = nullptr;
    QAction* actOpenProject = nullptr;
    QAction* actExamplesProject = nullptr;
    QAction* actSaveProject = nullptr;
    QAction* actSaveProjectAs = nullptr;
    QAction* actCloseProject = nullptr;
    QAction* actExportProject = nullptr;
    QAction* actNewScreen = nullptr;
    QAction* actDeleteScreen = nullptr;
    QAction* actNextScreen = nullptr;
    QAction* actPreviousScreen = nullptr;
    QAction* actSaveScreenToBMP = nullptr;
    QAction* actGenerateCode = nullptr;
    QAction* actStartComiler = nullptr;
    QAction* actLoadImgFromResColl = nullptr;
    QAction* actLoadFontFromResColl = nullptr;
    QAction* actBatchTool = nullptr;
    QMenu* EditMenu = nullptr;
    QAction* actExternMemory = nullptr;
    QAction* actProjectSettings = nullptr;
    QMenu* RecentProjectsMenu = nullptr;
    // The update window (none until a check runs) and the Help menu's update and web-page commands.
    QPointer<class TfrmUpdate> UpdateForm;
    QAction* actCheckForUpdates = nullptr;
    QAction* actUnBackup = nullptr;
    QAction* actKorvantaSupportForums = nullptr;
    QAction* actKorvantaWebPage = nullptr;
    // Frees an existing update window and starts a check in a new one.
    void actCheckForUpdatesExecute();
    void StartUpdateCheck(bool autoMode);
    bool actUnBackupUpdate();
    void actUnBackupExecute();

    // The enabled states of the project and screen actions (run on idle).
    void UpdateProjectActions();
    // The screen box, the tab set and the display caption from the screen commands' models.
    void SyncScreenViews();
    // The display shows the current screen.
    void RenderCurrentScreen();
    void RebuildRecentMenu();

    bool InstanceListening() const;
    // The last file handed to the open entry point.
    QString LastOpenRequest;

    // Receiving side of the single-instance hand-over.
    int WMCopyData(quint32 tag, const QByteArray& block);
    void WMActivateInstance();
    void WMDropFiles(const QStringList& files);

    void ColorsCBChange(int index);
    void ApplyThemeToWelcome();
    void actSaveLayoutExecute();
    void actSetLayoutExecute();
    void actRemoveLayoutExecute();
    void LoadLayoutList(int defaultShowCmd);
    void actShowTipoftheDayExecute();
    // F1: the help's table of contents; a page that cannot be opened is reported.
    void actHelpExecute();
    // Shows the About window unless it is already shown.
    void actAboutExecute();
    // Shows the export window modally.
    void actExportProjectExecute();
    // The status bar's "No object selected / screen / file" fields; empty texts clear them.
    void ShowStatusLine(const QString& screen, const QString& file);
    void UpdateViewActions();
    void SettingsChanged(TSettings& settings) override;
    // The first showing (runs once, right after the window is shown).
    void FormShow();
    // Whether a control is in front: not on a panel that lies behind another page of its tab group.
    bool InFront(const QWidget* widget) const;
    // Shows a panel in front and gives its content the keys: the design surface, the user-code editor, else the
    // panel's first control.
    void GiveKeysTo(QDockWidget* panel);

signals:
    void ProjectOpenRequested(const QString& fileName);
    void FirstShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab: the shown controls panel by panel (tool bars, inspector, the page in front, palette,
    // layers, compare list); nothing on a page behind another one.
    bool focusNextPrevChild(bool next) override;

private:
    // The keys follow the pages brought forward; the focus frame follows the keys.
    void WireFocus();
    bool TabStop(const QWidget* widget) const;
    int TabRank(const QWidget* widget) const;
    QWidget* KeysTargetOf(QDockWidget* panel) const;
    // Opens a handed-over file once no modal window or question waits for the user.
    void OpenWhenFree(const QString& fileName);
    void CreateActions();
    void CreateProjectActions();
    // The inspector's commands and hooks (colour dialog, Extern Memory, the idle check of the user code).
    void CreateInspectorActions();
    void WireInspector();
    void WireLifecycle();
    // The user-code and generated-code windows: their hooks, the view loading after a generation, the idle
    // check of the events-code file and the language of their highlighters.
    void WireCodeWindows();
    void CheckUserCodeFileChanged();
    void SetEditorsLanguage();
    // The User Code panel names the file its editor holds, painted in that file's language.
    void UserCodeFileChanged();
    // The design surface, palette and layers panel over the design host.
    void WireDesignSurface();
    // The "Project Settings" window: its command and the views its OK refreshes.
    void WireProjectSettings();
    void CreateToolBars();
    void CreateMenus();
    void CreateDockPanels();
    void WirePanelEvents();
    void CreateSingleWindows();
    // The update commands in the Help menu; the automatic check at start-up.
    void CreateUpdateActions();
    // The program settings window and its command on the tool bar and in the menu.
    void CreateSettingsWindow();
    // The resource collection's wiring, its three commands and their menu entries.
    void WireResourceCollection();
    void UpdateResourceActions();
    void ResourceCollectionModified();
    void actLoadImgFromResCollExecute();
    void actLoadFontFromResCollExecute();
    void actBatchToolExecute();
    // The editing commands on the current screen, the zoom controls, printing and the screen file commands.
    void CreateEditActions();
    // The menu bar's menu of that title ("&Edit"); null when there is none.
    QMenu* MenuTitled(const QString& title) const;
    void UpdateEditActions();
    // What follows every editing command, from the menu, a tool bar or a key of the design surface: the status
    // bar from the selection, the display repainted, the commands' enabled states.
    void AfterEditCommand();
    void PrintCurrentScreen(bool preview);
    // The custom library objects: read from the library folder onto the palette and the design surface.
    void LoadLibraryObjects();
    void RegisterLibraryObjects(const QList<TLibraryObject>& objects);
    // Esc in the zoom box: the diagram cancels its mouse operation.
    void DgrZoomSelector1Escape();
    void actImportObjectExecute();
    void actDeleteObjectExecute();
    bool actDeleteObjectUpdate() const;
    void actAddObjectExecute();
    std::vector<std::pair<QAction*, std::function<bool()>>> EditActionRules;
    void MakeAppIconBitmap();
    // The tool bars' arrangement in "docking.ini" (visibility and side of each tool bar).
    void LoadToolBarState();
    void SaveToolBarState();
    void WriteDefaultLayout();
    void ShowTipOfTheDay(bool startUp);
    void SavePlacement();
    QStringList FParams;
    TInstanceServer* FInstanceServer = nullptr;
    bool FShown = false;
    bool FDestroying = false;
    bool FSyncing = false;
    bool FViewsPending = false; // the design host's views follow at the next turn of the event loop
    bool FHandingOver = false;
    QPointer<QWidget> FFocusFrame;
    bool FTabPressed = false; // a panel's tab is under the mouse button
};
