/*
 * Builds the main window and ties the program's parts together: actions, tool bars, menus, eight
 * dock panels and the single windows, around State, Lifecycle and Inspector. The constructor's
 * order matters, as bars and menus take actions made before them and the wiring needs finished
 * panels. Work that needs a shown window waits for FormShow, which runs once from the event loop
 * after the first show. Visibility changes of panels and bars come back through UpdateViewActions,
 * which sets the check marks. On closing, State may refuse; otherwise tool bars and placement are
 * stored.
 */
#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QDockWidget>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/HelpViewer.h"
#include "app/InstanceChannel.h"
#include "app/Progress.h"
#include "app/Splash.h"
#include "app/Themes.h"
#include "designer/ui/DesignCursors.h"
#include "app/ui/Panels.h"
#include "app/ui/NewProjectWindow.h"
#include "app/ui/ExportProjectWindow.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/ProjectSettingsWindow.h"
#include "app/ui/SettingsForm.h"
#include "app/ui/SingleWindows.h"
#include "app/ui/UpdateWindow.h"
#include "project/ui/ImportProjectWindow.h"
#include "emit/ui/FontSelector.h"
#include "emit/ui/ResourceCollectionWindow.h"
#include "platform/DmDialogs.h"
#include "app/ui/TipOfDay.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "project_settings/GenerationContext.h"
#include "project/MyScreen.h"
#include "project_settings/ProjectSettings.h"

namespace {
const QString FormPath = QStringLiteral("frmMain\\");

// A tool bar and the action that shows or hides it. Name becomes the bar's object name, which is
// its section in docking.ini and its key in a saved layout, so a changed name loses the stored
// arrangement.
struct TToolBarInfo {
    const char* Name;
    const char* Title;
    const char* ActionName;
    const char* ActionCaption;
};
// The order is fixed: CreateToolBars fills the bars by number (0 project, 2 help, 3 options, 4
// zoom, 5 layouts, 6 themes, 7 screens) and puts number 8 at the left edge.
const std::array<TToolBarInfo, 9> ToolBarInfos{{
    {"ToolbarProject", "Project", "actViewProjectToolbar", "View Project Toolbar"},
    {"ToolbarEdit", "Edit", "actViewEditToolbar", "View Edit Toolbar"},
    {"ToolbarHelp", "Help", "actViewHelpToolbar", "View Help Toolbar"},
    {"ToolbarOptions", "Options", "actViewOptionsToolbar", "View Options Toolbar"},
    {"ToolbarZoom", "Zoom", "actViewZoomToolbar", "View Zoom Toolbar"},
    {"ToolbarLayouts", "Layouts", "actViewLayoutToolbar", "View Layout Toolbar"},
    {"ToolbarThemes", "Themes", "actViewThemesToolbar", "View Themes Toolbar"},
    {"ToolbarScreen", "Screens", "actViewScreenToolbar", "View Screen Toolbar"},
    {"ToolBarAlign", "Align and Distribute", "actViewAlignToolbar", "View Align Toolbar"},
}};

struct TPanelAction {
    const char* Name;
    const char* Caption;
    // Empty for an action without a shortcut.
    const char* Shortcut;
};
// Entry i belongs to Panels[i], so the order must match DockPanelInfos: number 3 is the user code
// in both. A change to one table needs the same change in the other.
const std::array<TPanelAction, 8> PanelActionInfos{{
    {"actViewInspector", "Inspector", "F11"},
    {"actViewDisplay", "Display", ""},
    {"actViewTools", "Components Pallete", "Ctrl+Alt+T"},
    {"actViewUserCode", "User Code", ""},
    {"actViewGeneratedCode", "Generated Code", "Ctrl+Alt+G"},
    {"actViewLayers", "Layers", ""},
    {"actViewWelcome", "Welcome Page", ""},
    {"actViewConflictMergeList", "File Compare List", ""},
}};
} // namespace

// Name becomes the dock's object name, by which Qt finds the panel in a saved layout; renaming one
// makes stored layouts miss it. The position is the panel's number throughout this window.
const std::array<TPanelInfo, 8>& DockPanelInfos()
{
    static const std::array<TPanelInfo, 8> infos{{
        {"OBJECT_INSPECTOR", "Object Inspector", "{30CE9FC8-ECC4-40EF-A3D5-F702E5E5382B}"},
        {"DISPLAY", "Display", "{A9B3F320-8D95-460D-9BF5-579D3213FFAB}"},
        {"TOOLS", "Components palette", "{DFA851B1-03A3-4139-8D67-D26E40F197D1}"},
        {"USER_CODE", "User Code", "{E318CD69-4F7F-41BC-AC18-39D7A40434F6}"},
        {"GENERATED_CODE", "Generated Code", "{A068FA3F-6704-4BBB-BAAA-1FA7F9EFE782}"},
        {"LAYERS", "Layers", "{84CC730D-E75D-4FD5-A125-B4AFFAAD11F0}"},
        {"WELCOME", "Welcome", "{C5CFACA8-2FA9-4A4F-A44C-3333C2620871}"},
        {"COMPARE_FILE_LIST", "Compare File List", "{B8FBADF0-FF96-49DE-9454-A49A9D2054A1}"},
    }};
    return infos;
}

TfrmMain::TfrmMain(const QStringList& params, QWidget* parent)
    : QMainWindow(parent), Layouts(TProgramFolder::Path()), FParams(params)
{
    setObjectName(QStringLiteral("frmMain"));
    // 1. The program settings, with the main window as an observer.
    ProgramSettings().AttachObserver(this);
    // The receiving side of the hand-over exists from the window's creation on.
    FInstanceServer = new TInstanceServer(this);
    // Both callbacks are set before Listen, so the first message from another instance already
    // finds them.
    FInstanceServer->OnCopyData = [this](quint32 tag, const QByteArray& block) { return WMCopyData(tag, block); };
    FInstanceServer->OnActivate = [this] { WMActivateInstance(); };
    FInstanceServer->Listen(InstanceClassName);

    // Entry point for requests to open a project, dropped files included. The request is noted and
    // signalled first in both cases; FHandingOver, set by WMCopyData, then decides between opening
    // at once and opening later.
    State.OpenProject = [this](const QString& fileName) {
        LastOpenRequest = fileName;
        emit ProjectOpenRequested(fileName);
        if (FHandingOver) {
            // The second instance gets its answer first; the opening (and any question it asks) follows once no
            // question or window of the program is waiting for the user.
            QTimer::singleShot(0, this, [this, fileName] { OpenWhenFree(fileName); });
        } else {
            Lifecycle.OpenProject(fileName);
        }
    };
    // Keeps the name of the layout in the settings, where LoadLayoutList reads it at the next
    // start.
    Layouts.OnLastLayout = [](const QString& name) {
        TFormStorage(ProgramSettings(), FormPath).WriteString(QStringLiteral("LastLayout"), name);
    };

    InitEmbeddedResources();
    // 3. The program icon, also kept as a bitmap.
    MakeAppIconBitmap();
    setDockNestingEnabled(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    // The actions come before the tool bars and menus, which add them by pointer. The panels may
    // follow later, as the panel actions look up Panels[i] when they are triggered.
    CreateActions();
    CreateProjectActions();
    CreateInspectorActions();
    CreateToolBars();
    CreateMenus();
    CreateDockPanels();
    WirePanelEvents();
    WireInspector();
    // 6. Files dropped on the window are opened.
    setAcceptDrops(true);
    // 7. Paths, filters, flags; the old board catalogue is split.
    State.InitProgramPaths();
    LoadDesignCursors();
    State.SplitOldBoardCatalogue();
    // 8. The tool bars as they were left.
    LoadToolBarState();
    // 11. The caption.
    setWindowTitle(QStringLiteral(" Korvanta Lumidesk v.") + ProgramVersionText());
    // 12. No generated files yet.
    GeneratedCodeForm->SetPagesVisible(false);
    // 14. Zoom box and slider wait for a screen.
    DgrZoomSelector1->setEnabled(false);
    JvxSlider1->setEnabled(false);
    // 16. The update location, the update commands and the automatic check.
    State.ReadUpdateUrl();
    CreateUpdateActions();
    // 19. The single windows.
    CreateSingleWindows();
    WireLifecycle();
    State.ProjectSettingsHost.OnEditorsLanguage = [this](uint8_t language) { EditorsLanguage = language; };
    State.ProjectSettingsHost.OnResourcePanelShown = [this] { return resourcePanel && resourcePanel->isVisible(); };
    State.ProjectSettingsHost.OnShowResourcePanel = [this](bool shown) {
        if (resourcePanel)
            resourcePanel->setVisible(shown);
    };
    State.ProjectSettingsHost.OnEnableLocateResource = [this](bool enabled) {
        if (LocateResourceBtn)
            LocateResourceBtn->setEnabled(enabled);
    };
    WireDesignSurface();
    WireProjectSettings();
    WireFocus();

    // Stored placement and boxes.
    TFormStorage storage(ProgramSettings(), FormPath);
    TWindowPlacement placement = storage.ReadPlacement();
    if (placement.Valid())
        setGeometry(placement.Bounds);
    else
        resize(1200, 800);
    int themeIndex = storage.ReadInteger(QStringLiteral("ColorsCB.ItemIndex"), 0);
    // A stored index may come from a longer list of themes, so it is brought into range: with five
    // themes, 9 becomes 4 and -1 becomes 0.
    ColorsCB->setCurrentIndex(qBound(0, themeIndex, ColorsCB->count() - 1));
    // Called directly, because the box is connected by activated, which Qt sends for a user's
    // choice and not for setCurrentIndex.
    ColorsCBChange(ColorsCB->currentIndex());
    WriteDefaultLayout();
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    // Taken off first, so that no key or mouse event reaches the filter while the windows below
    // are being freed.
    qApp->removeEventFilter(this);
    // From here on UpdateViewActions returns at once, whoever calls it.
    FDestroying = true;
    // Closing the window while it is destroyed hides the panels and tool bars; their visibility signals must not
    // reach this half-destroyed window.
    for (QDockWidget* dock : Panels)
        if (dock)
            disconnect(dock, nullptr, this, nullptr);
    for (QToolBar* bar : ToolBars)
        if (bar)
            disconnect(bar, nullptr, this, nullptr);
    delete UpdateForm;
    // The single windows, then the project, then the panel forms, then the settings.
    delete frmSettings;
    delete frmImportProject;
    delete frmExportProject;
    delete frmAbout;
    delete frmResourceCollection;
    delete frmSaveBoard;
    delete frmNewProject;
    frmNewProject = nullptr;
    // Progress reports lose their window before it is freed.
    SetProgressWindow(nullptr);
    delete frmProgress;
    // These hooks reach into this window's members; they are cut before the options window goes,
    // so that a late call cannot come through them.
    State.ProjectSettingsHost.OnResourcePanelShown = nullptr;
    State.ProjectSettingsHost.OnShowResourcePanel = nullptr;
    State.ProjectSettingsHost.OnEditorsLanguage = nullptr;
    delete frmOptions;
    State.FreeScreens();
    delete frmFontSelector;
    // A pixmap is no QObject and has no parent to free it.
    delete StrikeOutGlyph;
    // State and the inspector let go of the panel objects before the forms behind them are freed.
    State.Tools = nullptr;
    State.ObjectInspector = nullptr;
    State.InspectorHook = nullptr;
    Inspector.SurfaceBusyQuery = nullptr;
    // The docks became the parents of these forms. A form deleted here leaves its dock's children,
    // so the dock does not free it a second time.
    delete InspectorForm;
    delete DisplayForm;
    delete ToolsForm;
    delete UserCodeForm;
    delete GeneratedCodeForm;
    delete LayerSelectorForm;
    delete WelcomeForm;
    delete frmCompareList;
    // The window registered itself as an observer in the constructor and must be off the list
    // before the settings are freed.
    ProgramSettings().DetachObserver(this);
    FreeProgramSettings();
}

bool TfrmMain::InstanceListening() const
{
    // An empty server name counts as not listening.
    return FInstanceServer && !FInstanceServer->ServerName().isEmpty();
}

void TfrmMain::CreateActions()
{
    for (size_t i = 0; i < PanelActionInfos.size(); ++i) {
        auto* action = new QAction(QLatin1String(PanelActionInfos[i].Caption), this);
        action->setObjectName(QLatin1String(PanelActionInfos[i].Name));
        action->setCheckable(true);
        if (*PanelActionInfos[i].Shortcut)
            action->setShortcut(QKeySequence(QLatin1String(PanelActionInfos[i].Shortcut)));
        // Qt has already flipped the check mark when triggered arrives, so UpdateViewActions sets
        // it again from the panel's real state. This cannot loop, as setChecked does not send
        // triggered. A tabbed panel behind another one is thus brought forward by the first choice
        // and hidden by the second.
        connect(action, &QAction::triggered, this, [this, i] {
            // A page behind another page of its group counts as not shown: it comes forward with the keys, as a
            // hidden one does; only a page in front is hidden.
            QDockWidget* panel = Panels[i];
            if (panel->isHidden() || !InFront(panel))
                GiveKeysTo(panel);
            else
                panel->hide();
            UpdateViewActions();
        });
        PanelActions[i] = action;
    }
    for (size_t i = 0; i < ToolBarInfos.size(); ++i) {
        auto* action = new QAction(QLatin1String(ToolBarInfos[i].ActionCaption), this);
        action->setObjectName(QLatin1String(ToolBarInfos[i].ActionName));
        action->setCheckable(true);
        // isHidden is the bar's own state; isVisible would also be false while the whole window is
        // not shown, and the bar would then be switched the wrong way.
        connect(action, &QAction::triggered, this, [this, i] {
            ToolBars[i]->setVisible(ToolBars[i]->isHidden());
            UpdateViewActions();
        });
        ToolBarActions[i] = action;
    }
    actViewResourcePanel = new QAction(QStringLiteral("View Resource Panel"), this);
    actViewResourcePanel->setObjectName(QStringLiteral("actViewResourcePanel"));
    actViewResourcePanel->setCheckable(true);
    actViewResourcePanel->setChecked(true);
    actViewResourcePanel->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+R")));
    connect(actViewResourcePanel, &QAction::triggered, this, [this] {
        if (actViewResourcePanel->isEnabled())
            resourcePanel->setVisible(actViewResourcePanel->isChecked());
    });

    // Makes an action owned by the window, gives it its object name and connects it to a method
    // without arguments.
    const auto command = [this](const char* name, const char* caption, void (TfrmMain::*handler)()) {
        auto* action = new QAction(QLatin1String(caption), this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    actSaveLayout = command("actSaveLayout", "Save Layout", &TfrmMain::actSaveLayoutExecute);
    actSetLayout = command("actSetLayout", "Set Layout", &TfrmMain::actSetLayoutExecute);
    actRemoveLayout = command("actRemoveLayout", "Remove Layout", &TfrmMain::actRemoveLayoutExecute);
    actExit = new QAction(QStringLiteral("E&xit"), this);
    actExit->setObjectName(QStringLiteral("actExit"));
    // Leaving through close() passes closeEvent, where State can still refuse.
    connect(actExit, &QAction::triggered, this, &QWidget::close);
    actShowTipoftheDay = command("actShowTipoftheDay", "Tip of the Day", &TfrmMain::actShowTipoftheDayExecute);
    actHelp = command("actHelp", "Help", &TfrmMain::actHelpExecute);
    actHelp->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 works from the program's other windows too, not just from this one.
    actHelp->setShortcutContext(Qt::ApplicationShortcut);
    addAction(actHelp);
    actAbout = command("actAbout", "About", &TfrmMain::actAboutExecute);
}

void TfrmMain::actHelpExecute()
{
    if (!THelpViewer::ShowTableOfContents())
        dmDialogs().ShowError(QStringLiteral("Cannot open the help"),
                              QStringLiteral("The help page could not be opened in the browser."),
                              THelpViewer::ContentsPage());
}

void TfrmMain::OpenWhenFree(const QString& fileName)
{
    // While a dialog or menu is open, the method puts itself off by 100 ms and returns, so the
    // event loop keeps running; a question left open for a second means about ten tries. The name
    // is captured by value, as the caller's string is gone by then, and the timer dies with the
    // window.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(100, this, [this, fileName] { OpenWhenFree(fileName); });
        return;
    }
    Lifecycle.OpenProject(fileName);
}

void TfrmMain::ShowStatusLine(const QString& screen, const QString& file)
{
    // Without a project file the selection field is left empty instead of saying that nothing is
    // selected.
    Inspector.UpdateStatusBar(file.isEmpty() ? QString() : QStringLiteral("No object selected"), screen, file);
}

void TfrmMain::CreateToolBars()
{
    for (size_t i = 0; i < ToolBarInfos.size(); ++i) {
        auto* bar = new QToolBar(QLatin1String(ToolBarInfos[i].Title), this);
        bar->setObjectName(QLatin1String(ToolBarInfos[i].Name));
        // Two rows, so every tool shows in a window 1280 pixels wide: the layout, theme and screen bars start
        // the second; the align bar's column of pictures stands at the left edge.
        if (i == 5)
            addToolBarBreak(Qt::TopToolBarArea);
        // Bars 0 to 4 fill the first row, 5 to 7 follow the break in the second, and number 8 goes
        // to the left edge.
        addToolBar(i == 8 ? Qt::LeftToolBarArea : Qt::TopToolBarArea, bar);
        // The button that shows the tools a narrow window cannot show.
        if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
            more->setAccessibleName(QStringLiteral("More ") + bar->windowTitle() + QStringLiteral(" tools"));
        ToolBars[i] = bar;
        connect(bar, &QToolBar::visibilityChanged, this, &TfrmMain::UpdateViewActions);
    }
    // The fixed numbers from here on follow the order of ToolBarInfos.
    ToolBars[0]->addAction(actNewProject);
    ToolBars[0]->addAction(actOpenProject);
    ToolBars[0]->addAction(actSaveProject);
    ToolBars[0]->addAction(actExit);
    for (QAction* a : {actNewScreen, actDeleteScreen, actPreviousScreen, actNextScreen})
        ToolBars[7]->addAction(a);
    ToolBars[2]->addAction(actShowTipoftheDay);
    ToolBars[3]->addAction(actViewResourcePanel);

    DgrZoomSelector1 = new QComboBox(this);
    DgrZoomSelector1->setObjectName(QStringLiteral("DgrZoomSelector1"));
    DgrZoomSelector1->setEditable(true);
    // A typed zoom value is used without becoming a new entry of the list.
    DgrZoomSelector1->setInsertPolicy(QComboBox::NoInsert);
    DgrZoomSelector1->setAccessibleName(QStringLiteral("Zoom"));
    DgrZoomSelector1->lineEdit()->setAccessibleName(QStringLiteral("Zoom"));
    DgrZoomSelector1->addItems(TEditCommands::ZoomBoxItems());
    DgrZoomSelector1->setCurrentText(QStringLiteral("150%"));
    ToolBars[4]->addWidget(DgrZoomSelector1);
    JvxSlider1 = new QSlider(Qt::Horizontal, this);
    JvxSlider1->setObjectName(QStringLiteral("JvxSlider1"));
    JvxSlider1->setRange(10, TEditCommands::MaxZoomEntry);
    JvxSlider1->setAccessibleName(QStringLiteral("Zoom slider"));
    JvxSlider1->setValue(100);
    JvxSlider1->setFixedWidth(120);
    ToolBars[4]->addWidget(JvxSlider1);

    layoutCB = new QComboBox(this);
    layoutCB->setObjectName(QStringLiteral("layoutCB"));
    layoutCB->setEditable(true);
    layoutCB->setMinimumWidth(120);
    layoutCB->setAccessibleName(QStringLiteral("Layout"));
    layoutCB->lineEdit()->setAccessibleName(QStringLiteral("Layout"));
    ToolBars[5]->addWidget(layoutCB);
    ToolBars[5]->addAction(actSaveLayout);
    ToolBars[5]->addAction(actSetLayout);
    ToolBars[5]->addAction(actRemoveLayout);

    ColorsCB = new QComboBox(this);
    ColorsCB->setObjectName(QStringLiteral("ColorsCB"));
    ColorsCB->addItems(ThemeNames());
    ColorsCB->setAccessibleName(QStringLiteral("Theme"));
    // As wide as its longest theme name.
    ColorsCB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ToolBars[6]->addWidget(ColorsCB);
    connect(ColorsCB, &QComboBox::activated, this, &TfrmMain::ColorsCBChange);

    // The resource panel of projects that keep their resources in external memory.
    resourcePanel = new QWidget(this);
    resourcePanel->setObjectName(QStringLiteral("resourcePanel"));
    auto* row = new QHBoxLayout(resourcePanel);
    row->setContentsMargins(4, 0, 4, 0);
    row->addWidget(new QLabel(QStringLiteral("External resources"), resourcePanel));
    auto* closeButton = new QToolButton(resourcePanel);
    closeButton->setObjectName(QStringLiteral("AdvGlowButton40"));
    closeButton->setText(QStringLiteral("x"));
    row->addWidget(closeButton);
    // The action must lose its check mark together with the panel: UpdateViewActions shows the
    // panel again whenever the action is checked and the resources are external.
    connect(closeButton, &QToolButton::clicked, this, [this] {
        resourcePanel->hide();
        actViewResourcePanel->setChecked(false);
    });
    LocateResourceBtn = new QToolButton(resourcePanel);
    LocateResourceBtn->setObjectName(QStringLiteral("LocateResourceBtn"));
    LocateResourceBtn->setText(QStringLiteral("Locate resource  file"));
    LocateResourceBtn->setToolTip(QStringLiteral("Locates generated resource file in it's folder."));
    // Position 1 places the button between the label and the close button, although it is made
    // last.
    row->insertWidget(1, LocateResourceBtn);
    // The output folder is read at the click, so it is the one of the project open at that time.
    connect(LocateResourceBtn, &QToolButton::clicked, this,
            [this] { Inspector.LocateResourceBtnClick(Shell(), State.Project.Settings().Context().OutputFolder); });
    statusBar()->addPermanentWidget(resourcePanel);
    // The five status bar panels are permanent fields: a menu's status tips replace temporary messages only.
    static const char* const kStatusNames[] = {"StatusSelection", "StatusScreen", "StatusFile", "StatusObjects",
                                               "StatusHint"};
    static const char* const kStatusCaptions[] = {"Selection", "Screen", "Project file", "Objects on screen", "Hint"};
    for (size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(statusBar());
        StatusPanels[i]->setObjectName(QLatin1String(kStatusNames[i]));
        StatusPanels[i]->setAccessibleName(QLatin1String(kStatusCaptions[i]));
        StatusPanels[i]->setContentsMargins(6, 0, 6, 0);
        // Inserted at 0 to 4, the fields stand in front of the resource panel, which was added
        // before them and moves right. Number 2, the project file, gets the spare width through
        // its stretch of 1.
        statusBar()->insertPermanentWidget(int(i), StatusPanels[i], i == 2 ? 1 : 0);
    }
    StatusSelection = StatusPanels[0];
    StatusScreen = StatusPanels[1];
    StatusScreen->setMinimumWidth(120);
    StatusFile = StatusPanels[2];
    // The inspector keeps the texts and calls this after a change; the labels take over the whole
    // set, number by number.
    Inspector.OnStatusChanged = [this] {
        for (size_t i = 0; i < StatusPanels.size(); ++i)
            StatusPanels[i]->setText(Inspector.StatusPanels[i]);
    };
}

void TfrmMain::CreateMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(actNewProject);
    file->addAction(actOpenProject);
    file->addAction(actExamplesProject);
    RecentProjectsMenu = file->addMenu(QStringLiteral("Recent Projects"));
    RecentProjectsMenu->setObjectName(QStringLiteral("RecentProjectsMenu"));
    file->addAction(actImportProject);
    file->addSeparator();
    file->addAction(actSaveProject);
    file->addAction(actSaveProjectAs);
    file->addAction(actCloseProject);
    file->addSeparator();
    file->addAction(actExportProject);
    file->addSeparator();
    file->addAction(actExit);
    QMenu* screens = menuBar()->addMenu(QStringLiteral("&Screens"));
    for (QAction* a : {actNewScreen, actDeleteScreen, actNextScreen, actPreviousScreen, actSaveScreenToBMP})
        screens->addAction(a);
    // The project actions are brought up to date as the menu opens, before the user sees them.
    connect(file, &QMenu::aboutToShow, this, &TfrmMain::UpdateProjectActions);
    connect(screens, &QMenu::aboutToShow, this, &TfrmMain::UpdateProjectActions);
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->addAction(actProjectSettings);
    options->addAction(actGenerateCode);
    // The action keeps its old caption; the menu item reads "Start Compiler".
    QAction* startItem = options->addAction(QStringLiteral("Start Compiler"));
    // The shortcut stands here for show. Limited to the menu's own widget, it does not compete
    // with the same keys on actStartComiler, which does the work; two equal shortcuts in one
    // window would be ambiguous and Qt would run neither.
    startItem->setShortcut(actStartComiler->shortcut());
    startItem->setShortcutContext(Qt::WidgetShortcut);
    connect(startItem, &QAction::triggered, actStartComiler, &QAction::trigger);
    // A separate menu item does not follow the action by itself, so its enabled state is copied at
    // each change.
    connect(actStartComiler, &QAction::changed, startItem, [this, startItem] { startItem->setEnabled(actStartComiler->isEnabled()); });
    addAction(actStartComiler);
    addAction(actGenerateCode);
    options->addAction(actExternMemory);
    connect(options, &QMenu::aboutToShow, this, &TfrmMain::UpdateProjectActions);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    for (QAction* a : PanelActions)
        view->addAction(a);
    connect(view, &QMenu::aboutToShow, this, &TfrmMain::UpdateViewActions); // the pages in front now
    view->addSeparator();
    QMenu* bars = view->addMenu(QStringLiteral("Toolbars"));
    for (QAction* a : ToolBarActions)
        bars->addAction(a);
    view->addAction(actViewResourcePanel);
    view->addSeparator();
    QMenu* layout = view->addMenu(QStringLiteral("Layout"));
    layout->addAction(actSaveLayout);
    layout->addAction(actSetLayout);
    layout->addAction(actRemoveLayout);
    connect(view, &QMenu::aboutToShow, this, &TfrmMain::UpdateViewActions);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(actHelp);
    help->addAction(actShowTipoftheDay);
    help->addSeparator();
    help->addAction(actAbout);
}

void TfrmMain::CreateDockPanels()
{
    const auto& infos = DockPanelInfos();
    InspectorForm = new TfrmInspector(Inspector.Form);
    // State works with the inspector through these two pointers; the destructor clears them before
    // the form is freed.
    State.ObjectInspector = &Inspector.Object;
    State.InspectorHook = &Inspector.SurfaceHook;
    DisplayForm = new TfrmDisplay;
    ToolsForm = new TfrmTools;
    UserCodeForm = new TfrmUserCode;
    GeneratedCodeForm = new TfrmGeneratedCode;
    LayerSelectorForm = new TfrmLayerSelector;
    WelcomeForm = new TfrmWelcome;
    frmCompareList = new TfrmCompareList;
    // The order must match DockPanelInfos, as the loop pairs forms and docks by number; a swapped
    // pair would show a form under another one's title.
    std::array<QWidget*, 8> forms{InspectorForm, DisplayForm, ToolsForm, UserCodeForm, GeneratedCodeForm,
                                  LayerSelectorForm, WelcomeForm, frmCompareList};
    for (size_t i = 0; i < infos.size(); ++i) {
        auto* dock = new QDockWidget(QLatin1String(infos[i].Caption), this);
        dock->setObjectName(QLatin1String(infos[i].Name));
        dock->setProperty("identifier", QLatin1String(infos[i].Identifier));
        dock->setWidget(forms[i]);
        forms[i]->setVisible(true);
        Panels[i] = dock;
        connect(dock, &QDockWidget::visibilityChanged, this, &TfrmMain::UpdateViewActions);
        if (i == 0) {
            // The strike-out picture of the inspector's font style buttons.
            StrikeOutGlyph = new QPixmap(QStringLiteral(":/lumidesk/pictures/STRIKE_OUT_BMP.bmp"));
        }
    }
    Panels[0]->setMinimumWidth(InspectorForm->minimumWidth());
    Panels[1]->setMinimumWidth(320);
    Panels[2]->setMinimumSize(120, 100);
    Panels[5]->setMinimumWidth(250);
    Panels[6]->setMinimumWidth(250);
    // The first arrangement (the "Default" layout).
    addDockWidget(Qt::LeftDockWidgetArea, Panels[0]);
    // Inspector, display and palette stand side by side, with the layers below the palette. User
    // code, generated code and welcome page share the display's place as tabs, and the compare
    // list waits hidden at the bottom. A split or tab call needs its first panel already placed,
    // so the order counts.
    splitDockWidget(Panels[0], Panels[1], Qt::Horizontal);
    splitDockWidget(Panels[1], Panels[2], Qt::Horizontal);
    splitDockWidget(Panels[2], Panels[5], Qt::Vertical);
    tabifyDockWidget(Panels[1], Panels[3]);
    tabifyDockWidget(Panels[3], Panels[4]);
    tabifyDockWidget(Panels[4], Panels[6]);
    addDockWidget(Qt::BottomDockWidgetArea, Panels[7]);
    Panels[7]->hide();
    // The widths add up to 1200, the window's width when no placement is stored; in another width
    // Qt shares out the room in proportion.
    resizeDocks({Panels[0], Panels[1], Panels[2]}, {260, 700, 240}, Qt::Horizontal);
    // The palette shows its first two categories without scrolling: a classic project's twelve components, an
    // EVE project's nineteen (EVE and Basic); the layers panel takes the rest.
    resizeDocks({Panels[2], Panels[5]}, {ToolsForm->RoomFor(2, 19), 120}, Qt::Vertical);
    // Puts the welcome page in front of its tab group.
    Panels[6]->raise();
    DisplayPanel = Panels[1];
    UserCodePanel = Panels[3];
    WelcomePanel = Panels[6];
    State.Tools = ToolsForm;
}

void TfrmMain::MakeAppIconBitmap()
{
    QIcon icon(QStringLiteral(":/lumidesk/pictures/PRJ_FILE.png"));
    if (icon.isNull())
        return; // the bitmap stays empty
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
    // The format has no transparency, so the window colour is laid under the icon and shows
    // through its clear parts.
    QImage bitmap(32, 32, QImage::Format_RGB32);
    bitmap.fill(palette().color(QPalette::Window));
    QPainter painter(&bitmap);
    icon.paint(&painter, bitmap.rect());
    painter.end();
    QBuffer buffer(&State.AppIconBitmap);
    buffer.open(QIODevice::WriteOnly);
    // A failed save may leave part of a picture in the buffer; it is emptied, so that State holds
    // a whole bitmap or none.
    if (!bitmap.save(&buffer, "BMP"))
        State.AppIconBitmap.clear();
}

// Puts each bar where docking.ini says and shows or hides it. Without the file, or without a
// section for a bar, the present arrangement stays. It also runs after a layout has been set,
// since that moves the bars as well.
void TfrmMain::LoadToolBarState()
{
    const QString path = TProgramFolder::File(QStringLiteral("docking.ini"));
    if (!QFileInfo(path).isFile())
        return;
    TIniFile ini(path);
    for (QToolBar* bar : ToolBars) {
        const QString section = bar->objectName();
        if (!ini.SectionExists(section))
            continue;
        const int area = ini.ReadInteger(section, QStringLiteral("Area"), int(Qt::TopToolBarArea));
        // The number comes from a file that can be edited, so just Qt's four areas (1, 2, 4 and 8)
        // are taken. With 3 the bar keeps its place, but its visibility is still applied.
        if (area == Qt::LeftToolBarArea || area == Qt::RightToolBarArea || area == Qt::TopToolBarArea
            || area == Qt::BottomToolBarArea) {
            // A bar already in its area is left alone, as adding it again would move it behind the
            // others.
            if (toolBarArea(bar) != Qt::ToolBarArea(area))
                addToolBar(Qt::ToolBarArea(area), bar);
        }
        bar->setVisible(ini.ReadBool(section, QStringLiteral("Visible"), true));
    }
}

void TfrmMain::SaveToolBarState()
{
    if (!TProgramFolder::IsWritable())
        return;
    TIniFile ini(TProgramFolder::File(QStringLiteral("docking.ini")));
    // The values are collected in memory and written together by UpdateFile, not one at a time.
    ini.SetAutoFlush(false);
    for (QToolBar* bar : ToolBars) {
        const QString section = bar->objectName();
        ini.WriteInteger(section, QStringLiteral("Area"), int(toolBarArea(bar)));
        // The bar's own state again, independent of whether the window is on screen;
        // LoadToolBarState reads it back as Visible.
        ini.WriteBool(section, QStringLiteral("Visible"), !bar->isHidden());
    }
    ini.UpdateFile(); // a failure leaves the old arrangement
}

void TfrmMain::WirePanelEvents()
{
    // The screen tab set and the screen box are bound by the screen commands once they exist.
}

void TfrmMain::CreateSingleWindows()
{
    frmFontSelector = new TfrmFontSelector(this);
    // The settings window's lists. Without a controller catalogue the settings window reports it when it is
    // used; the start-up is not held up by a question.
    TProjectSettings& settings = State.Project.Settings();
    if (QFileInfo(TProjectSettings::CataloguePath()).isFile()) {
        settings.Initialize(TRegistry());
    } else {
        settings.FillDevLists(TRegistry());
        settings.FillBoardList();
    }
    // The options, board and resource windows are made without a parent, so the destructor has to
    // delete them itself.
    frmOptions = new TfrmOptions(State);
    frmProgress = new TfrmProgress(this);
    SetProgressWindow(frmProgress);
    frmNewProject = new TfrmNewProject(this);
    frmSaveBoard = new TSingleWindow(QStringLiteral("frmSaveBoard"), QStringLiteral("Save Board"));
    frmResourceCollection = new TfrmResourceCollection;
    CreateEditActions();
    // Comes after the resource window has been made, which it wires.
    WireResourceCollection();
    frmExportProject = new TfrmExportProject(ExportCore, this);
    frmImportProject = new TfrmImportProject(settings, this);
    // The task dialogs (dmDialogs and Dialog) are the process-wide ones of the dialogs module.
    Dialog();
    CreateSettingsWindow();
}

// An existing file is left alone, so "Default" keeps the arrangement of the first run. The
// constructor calls this before FormShow loads the last layout; later it would store the user's
// arrangement under that name. The tests run from left to right, so a folder is made just when the
// file is absent and the place writable.
void TfrmMain::WriteDefaultLayout()
{
    // The system layout is the first arrangement; it is laid down once where the program folder is writable.
    QString path = Layouts.FileOf(QStringLiteral("Default"));
    if (!QFileInfo::exists(path) && TProgramFolder::IsWritable() && QDir().mkpath(Layouts.Folder()))
        WriteFileAtomic(path, saveState());
}

int TfrmMain::WMCopyData(quint32 tag, const QByteArray& block)
{
    // While the flag is set, State.OpenProject puts the opening off to the event loop. The call
    // therefore returns its answer to the waiting instance at once, even if opening the project
    // leads to a question for the user.
    FHandingOver = true;
    const int answer = State.ReceiveHandOver(tag, block);
    FHandingOver = false;
    return answer;
}

void TfrmMain::WMActivateInstance()
{
    // Restored to the state it had before it was minimised (a maximised window stays maximised).
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (!isVisible())
        show();
    // raise puts the window above the others and activateWindow asks for the keyboard; neither
    // does the other's part.
    raise();
    activateWindow();
}

// The first file alone counts. Of two dropped projects the second is ignored, and if the first is
// no project nothing opens, even when the second is one.
void TfrmMain::WMDropFiles(const QStringList& files)
{
    if (files.isEmpty() || !State.OpenProject)
        return;
    // The whole name: a name cut to a fixed length would name another file.
    if (Lifecycle.DroppedFileIsProject(files.first()))
        State.OpenProject(files.first());
}

// Qt delivers the drop just after an accepted enter event. Any address is let in here; dropEvent
// and WMDropFiles sort out what is not a project file.
void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    QStringList files;
    // Web addresses have no local path and are left out.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    event->acceptProposedAction();
    WMDropFiles(files);
}

void TfrmMain::ColorsCBChange(int index)
{
    // An index without a theme leaves the style sheet as it is.
    if (const TTheme* theme = ThemeAt(index))
        qApp->setStyleSheet(ThemeStyleSheet(*theme));
    ApplyThemeToWelcome();
}

void TfrmMain::ApplyThemeToWelcome()
{
    // The welcome page takes the page colour of the theme for its background.
    const TTheme* theme = ThemeAt(ColorsCB->currentIndex());
    if (!theme)
        return;
    // A child widget does not paint its background colour by itself, so without this the colour
    // set below would not show.
    WelcomeForm->setAutoFillBackground(true);
    // Changes a copy of the page's own palette, so the colours for its other parts stay.
    QPalette palette = WelcomeForm->palette();
    palette.setColor(QPalette::Window, theme->Bar);
    palette.setColor(QPalette::WindowText, theme->Text);
    WelcomeForm->setPalette(palette);
}

void TfrmMain::actSaveLayoutExecute()
{
    // Layouts works on its Text, so the name typed in the box is handed over first; the load and
    // remove commands do the same.
    Layouts.Text = layoutCB->currentText();
    if (Layouts.Save(saveState())) {
        SaveToolBarState();
        // Clearing the box also empties its text, hence the name is put back after the list. A
        // failed save leaves the box untouched.
        layoutCB->clear();
        layoutCB->addItems(Layouts.Names);
        layoutCB->setCurrentText(Layouts.Text);
    }
}

// Layouts finds the stored bytes and passes them to restoreState, whose result tells it whether
// they were accepted. When loading fails, nothing below runs. Otherwise the bars and the welcome
// page are set afterwards, because restoreState has just changed both.
void TfrmMain::actSetLayoutExecute()
{
    Layouts.Text = layoutCB->currentText();
    if (!Layouts.Load([this](const QByteArray& state) { return restoreState(state); }))
        return;
    LoadToolBarState(); // the tool bars keep their own arrangement
    State.LayoutFileName = Layouts.FileOf(Layouts.Text);
    // The user's choice on the welcome page outranks what the layout says about that panel.
    if (WelcomeForm->show_on_startup_cb->isChecked()) {
        WelcomePanel->show();
        WelcomePanel->raise();
    } else {
        WelcomePanel->hide();
    }
    UpdateViewActions();
}

void TfrmMain::actRemoveLayoutExecute()
{
    Layouts.Text = layoutCB->currentText();
    if (Layouts.Remove()) {
        layoutCB->clear();
        layoutCB->addItems(Layouts.Names);
        layoutCB->setCurrentText(Layouts.Text);
    }
}

// Fills the layout box, selects the layout used last and applies it, then restores the window's
// state. Without a stored name the box's present text serves as the default. FormShow calls it
// once the window is up, with 1 as the default state.
void TfrmMain::LoadLayoutList(int defaultShowCmd)
{
    TFormStorage storage(ProgramSettings(), FormPath);
    Layouts.Text = layoutCB->currentText();
    Layouts.LoadList(storage.ReadString(QStringLiteral("LastLayout"), layoutCB->currentText()));
    layoutCB->clear();
    layoutCB->addItems(Layouts.Names);
    layoutCB->setCurrentText(Layouts.Text);
    actSetLayoutExecute();
    // Lets Qt finish laying out the restored panels before the window may change its size below.
    QCoreApplication::processEvents();
    int showCmd = storage.ReadInteger(QStringLiteral("ShowCmd"), defaultShowCmd);
    // SavePlacement writes 1 for a normal, 2 for a minimised and 3 for a maximised window. One
    // closed while minimised thus comes back at normal size, 3 comes back maximised, and 1 changes
    // nothing here.
    if (showCmd == 2 || showCmd == 6 || showCmd == 7) {
        showNormal();
    } else if (showCmd == 3) {
        showMaximized();
    }
}

// Sets the check marks from the real state of panels and bars, whichever way it changed: by menu,
// close button, tab or layout. Visibility signals arrive while the constructor is still at work,
// hence the tests for null. A panel behind another tab counts as not shown.
void TfrmMain::UpdateViewActions()
{
    if (FDestroying)
        return;
    for (size_t i = 0; i < Panels.size(); ++i)
        if (PanelActions[i] && Panels[i])
            PanelActions[i]->setChecked(!Panels[i]->isHidden() && InFront(Panels[i]));
    for (size_t i = 0; i < ToolBars.size(); ++i)
        if (ToolBarActions[i] && ToolBars[i])
            ToolBarActions[i]->setChecked(!ToolBars[i]->isHidden());
    // The options window is made late in the constructor; until then it is not known whether
    // resources are external, and the panel is left alone.
    if (actViewResourcePanel && frmOptions) {
        bool external = frmOptions->ResourcesExternal();
        actViewResourcePanel->setEnabled(external);
        // The resource panel belongs to projects that keep their resources in external memory.
        resourcePanel->setVisible(external && actViewResourcePanel->isChecked());
    }
}

void TfrmMain::SettingsChanged(TSettings& settings)
{
    // State takes the change first, then the display panel. The window observes the settings from
    // the start of its constructor, so a change may come before the panel exists.
    State.SettingsChanged(settings);
    if (DisplayForm)
        DisplayForm->SetShowHints(ProgramSettings().GetShowHintOnUselected());
}

void TfrmMain::ShowTipOfTheDay(bool)
{
    // Whole days since 1970 in UTC: 1,700,000,000 seconds give 19675. The number stays the same
    // for a day, so opening the dialog again that day hands it the same value.
    auto* dialog = new TTipOfDayDialog(int(QDateTime::currentSecsSinceEpoch() / 86400), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->ShowOnStartup->setChecked(ProgramSettings().GetShowTipsOnStartup());
    // finished comes before the dialog is freed, so the box can still be read; the choice is
    // stored however the dialog was closed.
    connect(dialog, &QDialog::finished, this, [dialog] {
        ProgramSettings().SetShowTipsOnStartup(dialog->ShowOnStartup->isChecked());
    });
    // open() returns at once, unlike exec(), so the start-up in FormShow goes on behind the tip.
    dialog->open();
}

void TfrmMain::actShowTipoftheDayExecute()
{
    ShowTipOfTheDay(false);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events come again whenever the window reappears, but the start-up work must run once.
    // The timer lets this first event finish, so FormShow works on a window that is already up.
    if (!FShown) {
        FShown = true;
        QTimer::singleShot(0, this, &TfrmMain::FormShow);
    }
}

// The rest of the start-up, in an order that counts: the layout is restored first, since it would
// undo a later choice of the page in front. The projects from the command line follow, and then
// the welcome page's own setting has its say. The tip comes after the panels have settled.
void TfrmMain::FormShow()
{
    ScreenCmds.RefreshDisplayCaption();
    SyncScreenViews();
    LoadLayoutList(1);
    if (State.OpenCommandLineProjects(FParams, [this] { DisplayPanel->raise(); }))
        WelcomePanel->raise();
    if (WelcomeForm->show_on_startup_cb->isChecked()) {
        // A floating or hidden welcome page is left as the layout had it.
        if (!WelcomePanel->isFloating() && !WelcomePanel->isHidden())
            WelcomePanel->raise();
    } else {
        WelcomePanel->hide();
    }
    if (ProgramSettings().GetShowTipsOnStartup())
        ShowTipOfTheDay(true);
    frmResourceCollection->Model.OnProgress = [](const QString& text, int percent, QObject* sender) {
        ReportProgress(text, percent, sender);
    };
    UpdateViewActions();
    // Sent last, so a receiver finds the layout loaded and the command line dealt with.
    emit FirstShown();
}

void TfrmMain::SavePlacement()
{
    TFormStorage storage(ProgramSettings(), FormPath);
    TWindowPlacement placement;
    // State counts 0, 1, 2 for normal, minimised and maximised, whereas ShowCmd below uses 1, 2, 3
    // for the same; LoadLayoutList reads the second.
    placement.State = isMaximized() ? 2 : (isMinimized() ? 1 : 0);
    // The normal size is stored even for a maximised window: one that is 1200 by 800 when not
    // maximised keeps these numbers and returns to them later. geometry() steps in where Qt has no
    // normal size yet.
    placement.Bounds = normalGeometry().isValid() ? normalGeometry() : geometry();
    storage.WritePlacement(placement);
    storage.WriteInteger(QStringLiteral("ShowCmd"), isMaximized() ? 3 : (isMinimized() ? 2 : 1));
    storage.WriteStrings(QStringLiteral("ColorsCB.Items"), ThemeNames());
    storage.WriteInteger(QStringLiteral("ColorsCB.ItemIndex"), ColorsCB->currentIndex());
    storage.WriteString(QStringLiteral("ColorsCB.Text"), ColorsCB->currentText());
    storage.WriteStrings(QStringLiteral("layoutCB.Items"), Layouts.Names);
    storage.WriteInteger(QStringLiteral("layoutCB.ItemIndex"), layoutCB->currentIndex());
    storage.WriteString(QStringLiteral("layoutCB.Text"), layoutCB->currentText());
    storage.WriteString(QStringLiteral("LastProject"), State.ProjectFileName);
    // The name in the box at closing is what LoadLayoutList picks at the next start.
    storage.WriteString(QStringLiteral("LastLayout"), layoutCB->currentText());
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    Layouts.Text = layoutCB->currentText();
    // State receives the layouts and the present arrangement and may refuse to close. In that case
    // the event is ignored and neither the tool bars nor the placement are written.
    if (!State.FormCloseQuery(Layouts, saveState())) {
        event->ignore();
        return;
    }
    SaveToolBarState();
    SavePlacement();
    event->accept();
}

// Installed on the application, so it sees events of the other windows and controls too. It
// watches and passes on: the base class gives the answer, and the event still reaches its
// receiver.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Tab bars of docked panels are direct children of the main window, which tells them from tab
    // bars inside the panels. FTabPressed is true from the press on such a bar until the release.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == this &&
        watched->inherits("QTabBar"))
        FTabPressed = event->type() == QEvent::MouseButtonPress; // a tab of the docked panels
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        State.EscapePressed(); // not marked handled
        // Esc in the zoom box's own edit gets its extra handling after State has been told.
        if (DgrZoomSelector1 && watched == DgrZoomSelector1->lineEdit())
            DgrZoomSelector1Escape();
    }
    return QMainWindow::eventFilter(watched, event);
}
