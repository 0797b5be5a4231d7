// The main window's project and screen commands: the actions, the recent menu and the screen views.
#include "app/ui/MainWindow.h"
#include "emit/ui/ResourceCollectionWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>

#include "platform/DmDialogs.h"
#include "app/Splash.h"
#include "emit/CompilerProject.h"
#include "app/ui/NewProjectWindow.h"
#include "app/ui/Panels.h"
#include "app/ui/SingleWindows.h"
#include "project/ui/ImportProjectWindow.h"
#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
#include "project/MyScreen.h"
#include "project/ProjectBackup.h"
#include "platform/diagram/Diagram.h"
#include "platform/Registry.h"

namespace {
// The new action belongs to the owner, so Qt deletes it with that object. With the default empty
// shortcut the action gets no key at all. Both strings are read as Latin-1, so captions must stay
// within that set.
QAction* MakeAction(QObject* owner, const char* name, const char* caption, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(QLatin1String(caption), owner);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}
} // namespace

// Has to run before WireLifecycle, which hands some of these actions to the welcome page. Handlers
// that go through Lifecycle end with UpdateProjectActions, so the enabled states follow at once
// instead of at the next timer tick.
void TfrmMain::CreateProjectActions()
{
    actNewProject = MakeAction(this, "actNewProject", "New Project");
    actOpenProject = MakeAction(this, "actOpenProject", "Open Project");
    actExamplesProject = MakeAction(this, "actExamplesProject", "Open Examples");
    actImportProject = MakeAction(this, "actImportProject", "Import Project");
    actSaveProject = MakeAction(this, "actSaveProject", "Save Project");
    actSaveProjectAs = MakeAction(this, "actSaveProjectAs", "Save Project As");
    actCloseProject = MakeAction(this, "actCloseProject", "Close Project");
    actExportProject = MakeAction(this, "actExportProject", "Export Project");
    connect(actExportProject, &QAction::triggered, this, &TfrmMain::actExportProjectExecute);
    actNewScreen = MakeAction(this, "actNewScreen", "New Screen", QKeySequence(Qt::CTRL | Qt::Key_Insert));
    actDeleteScreen = MakeAction(this, "actDeleteScreen", "Delete Screen", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actNextScreen = MakeAction(this, "actNextScreen", "Next Screen", QKeySequence(Qt::CTRL | Qt::Key_Tab));
    actPreviousScreen = MakeAction(this, "actPreviousScreen", "Previous Screen");
    // Ctrl+Shift+Tab as menus name it; the window system may deliver the same keys as Backtab.
    actPreviousScreen->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
    actSaveScreenToBMP = MakeAction(this, "actSaveScreenToBMP", "Save Screen To BMP");
    // Application-wide context lets the screen keys work whichever window of the program is
    // active, not just the one that holds the action.
    for (QAction* a : {actNextScreen, actPreviousScreen})
        a->setShortcutContext(Qt::ApplicationShortcut);
    actGenerateCode = MakeAction(this, "actGenerateCode", "Generate Code", QKeySequence(Qt::CTRL | Qt::Key_F9));
    actStartComiler = MakeAction(this, "actStartComiler", "Start Comiler", QKeySequence(Qt::Key_F9));
    actProjectSettings = MakeAction(this, "actProjectSettings", "Project Settings ...");
    connect(actStartComiler, &QAction::triggered, this, [this] {
        Lifecycle.StartCompiler(TRegistry());
        UpdateProjectActions();
    });
    connect(actGenerateCode, &QAction::triggered, this, [this] {
        Lifecycle.GenerateCodeClick();
        UpdateProjectActions();
    });

    connect(actNewProject, &QAction::triggered, this, [this] {
        Lifecycle.actNewProjectExecute([this] {
            // A dismissed dialog is reported to the caller as an empty file name.
            if (frmNewProject->exec() != QDialog::Accepted)
                return QString();
            return frmNewProject->FileName();
        });
        UpdateProjectActions();
    });
    connect(actOpenProject, &QAction::triggered, this, [this] {
        Lifecycle.actOpenProjectExecute();
        UpdateProjectActions();
    });
    connect(actExamplesProject, &QAction::triggered, this, [this] {
        Lifecycle.actExamplesProjectExecute(TRegistry());
        UpdateProjectActions();
    });
    // The imported file is opened by the user like any project.
    connect(actImportProject, &QAction::triggered, this, [this] { frmImportProject->exec(); });
    connect(actSaveProject, &QAction::triggered, this, [this] {
        Lifecycle.actSaveProjectExecute();
        UpdateProjectActions();
    });
    connect(actSaveProjectAs, &QAction::triggered, this, [this] {
        Lifecycle.actSaveProjectAsExecute();
        UpdateProjectActions();
    });
    connect(actCloseProject, &QAction::triggered, this, [this] {
        Lifecycle.actCloseProjectExecute();
        UpdateProjectActions();
    });
    connect(actNewScreen, &QAction::triggered, this, [this] { ScreenCmds.actNewScreenExecute(); });
    connect(actDeleteScreen, &QAction::triggered, this, [this] { ScreenCmds.actDeleteScreenExecute(); });
    // The screen brought forward takes the keys on the surface.
    const auto stepScreen = [this](int step) {
        // Only the sign of step counts: +1 goes forward, -1 goes back, and larger values would
        // still move one screen.
        step > 0 ? ScreenCmds.actNextScreenExecute() : ScreenCmds.actPreviousScreenExecute();
        // GiveKeysTo shows the panel it is given, so without this test stepping through screens
        // would reopen a display that is hidden.
        if (!DisplayPanel->isHidden())
            GiveKeysTo(DisplayPanel);
    };
    connect(actNextScreen, &QAction::triggered, this, [stepScreen] { stepScreen(+1); });
    connect(actPreviousScreen, &QAction::triggered, this, [stepScreen] { stepScreen(-1); });
    connect(actSaveScreenToBMP, &QAction::triggered, this, [this] { ScreenCmds.actSaveScreenToBMPExecute(); });

    // The update handlers run on idle.
    auto* idle = new QTimer(this);
    // Four passes a second, as long as the event loop is running. The work on each tick must
    // therefore stay cheap and must not depend on anything having changed.
    idle->setInterval(250);
    connect(idle, &QTimer::timeout, this, &TfrmMain::UpdateProjectActions);
    connect(idle, &QTimer::timeout, this, [this] {
        // This action is made in CreateInspectorActions, so the tick copes with it not being there
        // yet.
        if (actExternMemory)
            actExternMemory->setEnabled(Inspector.actExternMemoryUpdate());
        Inspector.actStatusBarUpdate();
        ToolsForm->ShowArmed(); // a screen changed under a waiting placement
    });
    idle->start();
}

// Joins the project logic to the widgets through callbacks, so that Lifecycle, ScreenCmds and
// Inspector need not know the window. The forms, panels and project actions used here must exist
// already, because most of them are dereferenced or copied as pointers without a test.
void TfrmMain::WireLifecycle()
{
    Lifecycle.VersionText = ProgramVersionText();
    // Lifecycle and both generators point at the one model inside the resource window instead of
    // holding copies, so that window has to outlive their use of it.
    Lifecycle.Resources = &frmResourceCollection->Model;
    Lifecycle.CompareList = frmCompareList;
    Generation.Resources = &frmResourceCollection->Model;
    Generation.ShowReport = ShowClassicGenerationReport;
    EveGeneration.Resources = &frmResourceCollection->Model;
    EveGeneration.ShowReport = ShowEveGenerationReport;
    Lifecycle.Generation = &FamilyGeneration;
    TLifecycleViews& v = Lifecycle.Views;
    v.SetCaption = [this](const QString& caption) { setWindowTitle(caption); };
    // May be called while the window is going down, hence the test of FDestroying;
    // RebuildRecentMenu makes the same test itself.
    v.RecentChanged = [this] {
        RebuildRecentMenu();
        if (WelcomeForm && !FDestroying)
            WelcomeForm->RefreshProjectlist();
    };
    v.ActivateDisplay = [this] {
        DisplayPanel->show();
        DisplayPanel->raise();
    };
    // Unlike the display above, a hidden welcome page stays hidden; it is raised only if it is
    // already among the shown pages.
    v.ActivateWelcome = [this] {
        if (!WelcomePanel->isHidden())
            WelcomePanel->raise();
    };
    v.ShowStatus = [this](const QString& screen, const QString& file) {
        Inspector.UpdateStatusBar(QStringLiteral("No object selected"), screen, file);
    };
    v.ClearStatus = [this] { Inspector.UpdateStatusBar(QString(), QString(), QString()); };
    // A zero timer runs the work after control has returned to the event loop, not inside the
    // current call. With the window as context object, the work is dropped if the window is
    // destroyed first.
    v.RunLater = [this](std::function<void()> work) { QTimer::singleShot(0, this, std::move(work)); };
    // An empty slot counts as not visible. So does a panel whose main window is itself not shown,
    // since isVisible takes the parents into account.
    v.GeneratedCodeVisible = [this] { return Panels[4] && Panels[4]->isVisible(); };
    v.ShowGeneratedCode = [this] {
        if (Panels[4]) {
            Panels[4]->show();
            Panels[4]->raise();
        }
    };
    // The environment is built afresh for each upgrade and points at the settings held in State,
    // not at a copy. Cancellation and the error text go back to the caller through the two
    // references.
    Lifecycle.UpgradeProjectFile = [this](const QString& fileName, bool& cancelled, QString& error) {
        TUpgradeEnv env;
        env.Settings = &State.Project.Settings();
        env.Boards = UpgradeBoardQuestions(TBoardQuirks::Program());
        return UpgradeProjectFile(fileName, cancelled, false, true, env, &error);
    };
    ScreenCmds.OnViewsChanged = [this] { SyncScreenViews(); };
    // The surface is drawn first and the inspector refilled after it. With no current screen the
    // null pointer is passed on to both the display and the screen page.
    ScreenCmds.OnCurrentScreenChanged = [this] {
        RenderCurrentScreen();
        Inspector.ScreenPage.FillScreenInspector(State.CurrentScreen);
        Inspector.Object.RebuildInspector();
    };
    // The status panels hold the object, the screen and the file, in that order. Only the middle
    // one is replaced, and only if it shows the old name, so a rename of some other screen leaves
    // the bar alone.
    Inspector.ScreenPage.ScreenRenamed = [this](const QString& oldName, const QString& newName) {
        ScreenCmds.RenameScreen(oldName, newName);
        // The status bar names the screen by its new name.
        if (Inspector.StatusPanels[1] == oldName)
            Inspector.UpdateStatusBar(Inspector.StatusPanels[0], newName, Inspector.StatusPanels[2]);
    };
    // A component chosen in the components box becomes the selection.
    connect(InspectorForm->ComponentsCB, &QComboBox::activated, this, [this](int index) {
        // While SyncScreenViews fills the boxes, a change of index is not a choice by the user and
        // must not alter the selection.
        if (FSyncing || !State.CurrentScreen)
            return;
        // For an index outside the list, value gives an empty string instead of failing.
        Inspector.Object.ComponentsCBSelect(ScreenCmds.ComponentsCBItems.value(index));
        Inspector.Object.RebuildInspector();
    });
    // A control renamed in the inspector keeps its entry in the components box.
    Inspector.OnComponentRenamed = [this](const QString& oldName, const QString& newName) {
        // The entry is replaced in place to keep its position, and the chosen text is renamed with
        // it because SyncScreenViews looks the selection up by text. Take the items A, B, C with B
        // chosen and renamed to D: the list becomes A, D, C and the text D is found at index 1.
        // Had only the list changed, the lookup would give -1 and the box would show no selection.
        const qsizetype at = ScreenCmds.ComponentsCBItems.indexOf(oldName);
        if (at >= 0)
            ScreenCmds.ComponentsCBItems[at] = newName;
        if (ScreenCmds.ComponentsCBText == oldName)
            ScreenCmds.ComponentsCBText = newName;
        if (Inspector.StatusPanels[0] == oldName)
            Inspector.UpdateStatusBar(newName, Inspector.StatusPanels[1], Inspector.StatusPanels[2]);
        SyncScreenViews();
    };

    connect(InspectorForm->ScreensCB, &QComboBox::activated, this, [this](int index) {
        if (FSyncing)
            return;
        // ScreensCBSelect takes no argument, so the chosen index has to be stored before the call.
        ScreenCmds.ScreensCBIndex = index;
        ScreenCmds.ScreensCBSelect();
    });
    // Qt also sends this signal when code changes the current tab, and with -1 when the last tab
    // is removed; neither is a choice of screen.
    connect(DisplayForm->advOfficeTabSet1, &QTabBar::currentChanged, this, [this](int index) {
        if (!FSyncing && index >= 0)
            ScreenCmds.AdvOfficeTabSet1Change(index);
    });
    WireCodeWindows();
    // The welcome page receives pointers to the window's own actions, so they must all have been
    // created by now, actHelp included.
    TWelcomeBindings welcome;
    welcome.Lifecycle = &Lifecycle;
    welcome.actOpenProject = actOpenProject;
    welcome.actNewProject = actNewProject;
    welcome.actExamplesProject = actExamplesProject;
    welcome.actHelp = actHelp;
    welcome.ProjectIcon = windowIcon().pixmap(32, 32);
    WelcomeForm->Bind(welcome);
    // Comes after the callbacks are set and the welcome page is bound, so that a refresh of the
    // recent list finds both in place.
    Lifecycle.MRUProjectsChange();
    UpdateProjectActions();
}

namespace {

// Gives a combo box these items; a box already showing them is left as it is.
void ShowItems(QComboBox* box, const QStringList& items)
{
    // Count, texts and order must all agree: A, B against B, A is a difference and refills the
    // box.
    bool same = box->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = box->itemText(i) == items[i];
    if (same)
        return;
    // Clearing also loses the current index, so the caller has to set it again afterwards.
    box->clear();
    box->addItems(items);
}

} // namespace

// Copies the state of ScreenCmds into the boxes, tabs and panel title, in that direction only.
// Signal blockers silence each widget while it is filled, and FSyncing makes the handlers in
// WireLifecycle ignore what still reaches them; otherwise filling a widget could be taken for a
// user's choice and change the current screen.
void TfrmMain::SyncScreenViews()
{
    if (FDestroying)
        return;
    FSyncing = true;
    QComboBox* box = InspectorForm->ScreensCB;
    {
        QSignalBlocker block(box);
        ShowItems(box, ScreenCmds.ScreensCBItems);
        box->setCurrentIndex(ScreenCmds.ScreensCBIndex);
    }
    TScreenTabBar* tabs = DisplayForm->advOfficeTabSet1;
    {
        QSignalBlocker block(tabs);
        tabs->SetCaptions(ScreenCmds.Tabs);
        tabs->setCurrentIndex(ScreenCmds.ActiveTab);
        // An empty tab bar is hidden even when tabs are wanted.
        tabs->setVisible(ScreenCmds.TabsVisible && !ScreenCmds.Tabs.isEmpty());
    }
    QComboBox* components = InspectorForm->ComponentsCB;
    {
        QSignalBlocker block(components);
        ShowItems(components, ScreenCmds.ComponentsCBItems);
        // A text that is not in the list gives -1, which leaves the box without a selection.
        components->setCurrentIndex(int(ScreenCmds.ComponentsCBItems.indexOf(ScreenCmds.ComponentsCBText)));
    }
    // TabRank compares tab texts with panel titles, so the title set here also takes part in the
    // Tab order.
    DisplayPanel->setWindowTitle(ScreenCmds.DisplayCaption.isEmpty() ? QStringLiteral("Display")
                                                                      : ScreenCmds.DisplayCaption);
    FSyncing = false;
    UpdateProjectActions();
}

void TfrmMain::RenderCurrentScreen()
{
    if (FDestroying)
        return;
    TMyScreen* screen = State.CurrentScreen;
    if (!screen) {
        DisplayForm->ShowScreen(nullptr);
        return;
    }
    // During loading, or before the project has a file name, the bar keeps its text. Otherwise a
    // newly rendered screen starts with no object named.
    if (!State.LoadingProject && !State.ProjectFileName.isEmpty())
        Inspector.UpdateStatusBar(QStringLiteral("No object selected"), screen->Name, State.ProjectFileName);
    DisplayForm->ShowScreen(screen);
}

void TfrmMain::RebuildRecentMenu()
{
    if (!RecentProjectsMenu || FDestroying)
        return;
    RecentProjectsMenu->clear();
    for (const QString& caption : Lifecycle.RecentMenuCaptions) {
        QAction* item = RecentProjectsMenu->addAction(caption);
        // The caption is captured by copy, because the list it comes from can change before the
        // item is clicked.
        connect(item, &QAction::triggered, this, [this, caption] {
            Lifecycle.RecentProjectMenuClicked(caption);
            UpdateProjectActions();
        });
    }
    RecentProjectsMenu->setEnabled(!Lifecycle.RecentMenuCaptions.isEmpty());
}

// Called by the idle timer, by the command handlers and by SyncScreenViews. CreateProjectActions
// makes the project actions in one go, so testing one of them tells whether they exist; before
// that, and during destruction, nothing is touched.
void TfrmMain::UpdateProjectActions()
{
    if (FDestroying || !actSaveProject)
        return;
    actSaveProject->setEnabled(Lifecycle.actSaveProjectUpdate());
    actSaveProjectAs->setEnabled(Lifecycle.actSaveProjectAsUpdate());
    actGenerateCode->setEnabled(Lifecycle.actGenerateCodeUpdate());
    actStartComiler->setEnabled(Lifecycle.actStartComilerUpdate());
    actCloseProject->setEnabled(Lifecycle.actCloseProjectUpdate());
    actExportProject->setEnabled(Lifecycle.ProjectOpen());
    actProjectSettings->setEnabled(Lifecycle.ProjectOpen());
    actNewScreen->setEnabled(ScreenCmds.actNewScreenUpdate());
    actDeleteScreen->setEnabled(ScreenCmds.actDeleteScreenUpdate());
    actNextScreen->setEnabled(ScreenCmds.actNextScreenUpdate());
    actPreviousScreen->setEnabled(ScreenCmds.actPreviousScreenUpdate());
    actSaveScreenToBMP->setEnabled(ScreenCmds.actSaveScreenToBMPUpdate());
    UpdateResourceActions();
    UpdateEditActions();
}
