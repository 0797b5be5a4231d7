// The main window on the offscreen platform: panels, tool bars, view commands, layouts, hand-over, drops.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QFormLayout>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include "app/HelpViewer.h"
#include "app/Splash.h"
#include "app/Themes.h"
#include "app/StartUp.h"
#include "designer/ui/DesignCursors.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProjectSettingsWindow.h"
#include "editor/UserCodeDocument.h"
#include "editor/ui/CodeEditor.h"
#include "editor/ui/UserCodeForm.h"
#include "app/ui/NewProjectWindow.h"
#include "project/MyScreen.h"
#include "designer/ui/DiagramView.h"
#include "platform/diagram/Diagram.h"
#include "app/ui/Panels.h"
#include "app/ui/SplashWindow.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"
#include "MainWindowFixture.h"
#include "../LoopbackHttp.h"
#include "app/WebAddresses.h"
#include "platform/TextCodec.h"
#include "app/ui/UpdateWindow.h"
#include <QListWidget>
#include <Qsci/qscilexer.h>

namespace {
class MainWindow : public TMainWindowFixture {
protected:
    // A writable copy of the example project in the program folder.
    QString CopyOfTheExample(const QString& name = QStringLiteral("Road.lmdk")) const
    {
        const QString file = FFolder.File(name);
        QFile::copy(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/Thermostat.lmdk"), file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return file;
    }
    // The program's board definitions in the program folder.
    void CopyTheBoards()
    {
        const QDir boards(FixturePath(QStringLiteral("../../resources/program/Board Defs")));
        for (const QString& board : boards.entryList(QDir::Files))
            FFolder.WriteFile(QStringLiteral("Board Defs/") + board, ReadAll(boards.filePath(board)));
    }
    // The window shown with the project it was started on, its commands up to date.
    void ShowWithTheProject(TfrmMain& w)
    {
        w.show();
        Settle();
        w.UpdateProjectActions();
    }
    // The window shown with the project open.
    bool ShowAndOpen(TfrmMain& w, const QString& file)
    {
        w.show();
        Settle();
        const bool opened = w.Lifecycle.OpenProject(file);
        Settle();
        return opened;
    }
    // Picks the compiler in the "Project Settings" window, lets the idle checks run a while, then presses OK once.
    void ChangeCompiler(TfrmMain& w, const QString& compiler)
    {
        TfrmOptions* o = w.frmOptions;
        int oks = 0;
        QTimer::singleShot(0, &w, [&] {
            auto* box = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("CompilerCB")));
            ASSERT_NE(box, nullptr);
            box->setCurrentIndex(box->findText(compiler));
            emit box->activated(box->currentIndex());
            QTimer::singleShot(700, &w, [&] {
                if (!qEnvironmentVariableIsEmpty("LUMIDESK_GRAB"))
                    o->grab().save(qEnvironmentVariable("LUMIDESK_GRAB") + u'-' + compiler.section(u' ', 0, 0) + QStringLiteral(".png"));
                ++oks;
                o->Ok_btn->click();
            });
        });
        w.actProjectSettings->trigger();
        EXPECT_EQ(oks, 1);
        EXPECT_FALSE(o->isVisible());
        Settle();
        w.UpdateProjectActions();
    }
    // Generate Code, the code not shown.
    void GenerateCode(TfrmMain& w)
    {
        FDialogs.Answer(mrNo);
        w.actGenerateCode->trigger();
        Settle();
        ASSERT_TRUE(w.Lifecycle.LastGenerationSucceeded);
    }
    // Whether a question about unsaved changes was shown.
    bool AskedToSave() const
    {
        for (const TTaskDialogSpec& spec : FDialogs.Shown)
            if (spec.Instruction.startsWith(QLatin1String("Save ")))
                return true;
        return false;
    }
    static QStringList FileLines(const QString& path)
    {
        QStringList lines;
        ReadTextFileLines(path, lines);
        return lines;
    }
};
} // namespace

// The eight panels in creation order (the panel commands and the saved layouts go by it), with the names the
// layout files store and the captions a user reads; only the compare list starts hidden.
TEST_F(MainWindow, EightPanelsInTheirOrderWithNamesAndCaptions)
{
    TfrmMain w;
    w.show();
    Settle();
    const QStringList names{QStringLiteral("OBJECT_INSPECTOR"), QStringLiteral("DISPLAY"), QStringLiteral("TOOLS"),
                            QStringLiteral("USER_CODE"), QStringLiteral("GENERATED_CODE"), QStringLiteral("LAYERS"),
                            QStringLiteral("WELCOME"), QStringLiteral("COMPARE_FILE_LIST")};
    const QStringList captions{QStringLiteral("Object Inspector"), QStringLiteral("Display"), QStringLiteral("Components palette"),
                               QStringLiteral("User Code"), QStringLiteral("Generated Code"), QStringLiteral("Layers"),
                               QStringLiteral("Welcome"), QStringLiteral("Compare File List")};
    QStringList foundNames;
    QStringList foundCaptions;
    // Every dock of the window is one of them.
    for (QDockWidget* dock : w.Panels) {
        foundNames << dock->objectName();
        foundCaptions << dock->windowTitle();
    }
    EXPECT_EQ(foundNames.join(u',').toStdString(), names.join(u',').toStdString());
    EXPECT_EQ(foundCaptions.join(u',').toStdString(), captions.join(u',').toStdString());
    EXPECT_EQ(w.findChildren<QDockWidget*>().size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.Panels[size_t(i)]->isHidden(), i == 7) << names[i].toStdString();
    // The panels the welcome page and the user code editor are shown in (no other test reaches them by name).
    EXPECT_EQ(w.WelcomePanel->objectName(), QStringLiteral("WELCOME"));
    EXPECT_EQ(w.UserCodePanel->objectName(), QStringLiteral("USER_CODE"));
}

// Without a project: the program's name and version in the title, the program's icon, the generated code's page
// tabs hidden.
TEST_F(MainWindow, WithoutAProjectTheTitleNamesTheProgramAndNoCodeIsShown)
{
    TfrmMain w;
    w.show();
    Settle();
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Korvanta Lumidesk v.3.9.0"));
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_TRUE(w.State.AppIconBitmap.startsWith("BM"));
    EXPECT_FALSE(w.GeneratedCodeForm->AdvOfficePager1->isVisible());
}

// The shown window is the program's main state and listens for a second start.
TEST_F(MainWindow, TheWindowIsTheMainStateAndListensForASecondStart)
{
    TfrmMain w;
    w.show();
    Settle();
    EXPECT_TRUE(w.InstanceListening());
    EXPECT_EQ(MainState(), &w.State);
}

// The pictures the window loads at start: the strike-out glyph of the inspector's font style buttons and the
// design cursors (a number without a cursor of its own gives the arrow).
TEST_F(MainWindow, TheStrikeOutGlyphAndTheDesignCursorsAreLoaded)
{
    TfrmMain w;
    ASSERT_NE(w.StrikeOutGlyph, nullptr);
    EXPECT_EQ(w.StrikeOutGlyph->size(), QSize(16, 16));
    for (int number : {100, 113, 127})
        EXPECT_EQ(ScreenCursor(number).shape(), Qt::BitmapCursor) << number;
    EXPECT_EQ(ScreenCursor(99).shape(), Qt::ArrowCursor);
}

TEST_F(MainWindow, ToolBarsThemesAndViewCommands)
{
    TfrmMain w;
    w.show();
    Settle();
    QStringList bars;
    for (QToolBar* bar : w.ToolBars)
        bars << bar->objectName() + u'=' + bar->windowTitle();
    EXPECT_EQ(bars, (QStringList{QStringLiteral("ToolbarProject=Project"), QStringLiteral("ToolbarEdit=Edit"),
                                 QStringLiteral("ToolbarHelp=Help"), QStringLiteral("ToolbarOptions=Options"),
                                 QStringLiteral("ToolbarZoom=Zoom"), QStringLiteral("ToolbarLayouts=Layouts"),
                                 QStringLiteral("ToolbarThemes=Themes"), QStringLiteral("ToolbarScreen=Screens"),
                                 QStringLiteral("ToolBarAlign=Align and Distribute")}));
    QStringList barActions;
    for (QAction* action : w.ToolBarActions)
        barActions << action->objectName() + u'=' + action->text();
    EXPECT_EQ(barActions.join(u',').toStdString(),
              "actViewProjectToolbar=View Project Toolbar,actViewEditToolbar=View Edit Toolbar,"
              "actViewHelpToolbar=View Help Toolbar,actViewOptionsToolbar=View Options Toolbar,"
              "actViewZoomToolbar=View Zoom Toolbar,actViewLayoutToolbar=View Layout Toolbar,"
              "actViewThemesToolbar=View Themes Toolbar,actViewScreenToolbar=View Screen Toolbar,"
              "actViewAlignToolbar=View Align Toolbar");
    EXPECT_EQ(w.ColorsCB->count(), 9);
    EXPECT_EQ(w.ColorsCB->itemText(2), QStringLiteral("Office2003Olive "));
    EXPECT_EQ(w.ColorsCB->currentIndex(), 0);
    EXPECT_FALSE(w.DgrZoomSelector1->isEnabled());

    QAction* inspector = w.PanelActions[0];
    EXPECT_EQ(inspector->text(), QStringLiteral("Inspector"));
    EXPECT_EQ(inspector->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_TRUE(inspector->isChecked());
    inspector->trigger();
    EXPECT_TRUE(w.Panels[0]->isHidden());
    EXPECT_FALSE(inspector->isChecked());
    inspector->trigger();
    EXPECT_FALSE(w.Panels[0]->isHidden());
    EXPECT_FALSE(w.PanelActions[7]->isChecked());
    w.PanelActions[7]->trigger();
    EXPECT_FALSE(w.Panels[7]->isHidden());
    EXPECT_TRUE(w.PanelActions[7]->isChecked());

    w.ToolBarActions[4]->trigger();
    EXPECT_TRUE(w.ToolBars[4]->isHidden());
    EXPECT_FALSE(w.ToolBarActions[4]->isChecked());
    EXPECT_FALSE(w.actViewResourcePanel->isEnabled()); // resources are not external
}

TEST_F(MainWindow, LayoutsAreSavedSetAndKeptOnClose)
{
    {
        TfrmMain w;
        w.show();
        Settle();
        EXPECT_TRUE(QFileInfo::exists(FFolder.File(QStringLiteral("Layouts/Default.dat"))));
        EXPECT_EQ(w.layoutCB->currentText(), QStringLiteral("Default"));
        w.Panels[5]->hide();
        w.layoutCB->setEditText(QStringLiteral("NoLayers"));
        w.actSaveLayoutExecute();
        EXPECT_TRUE(QFileInfo::exists(FFolder.File(QStringLiteral("Layouts/NoLayers.dat"))));
        w.Panels[5]->show();
        w.actSetLayoutExecute();
        EXPECT_TRUE(w.Panels[5]->isHidden());
        w.Panels[0]->hide();
        EXPECT_TRUE(w.close());
    }
    EXPECT_TRUE(FDialogs.Shown.empty());
    TFormStorage storage(ProgramSettings(), QStringLiteral("frmMain\\"));
    EXPECT_EQ(storage.ReadString(QStringLiteral("LastLayout")), QStringLiteral("NoLayers"));
    {
        // The next start comes back with the last layout, as it was at closing.
        TfrmMain w;
        w.show();
        Settle();
        EXPECT_EQ(w.layoutCB->currentText(), QStringLiteral("NoLayers"));
        EXPECT_TRUE(w.Panels[0]->isHidden());
        EXPECT_TRUE(w.Panels[5]->isHidden());
    }
}

TEST_F(MainWindow, ClosingIsRefusedWhileSaving)
{
    TfrmMain w;
    w.show();
    Settle();
    w.State.SaveCompleted = false;
    EXPECT_FALSE(w.close());
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("Saving project in progress."));
    w.State.SaveCompleted = true;
    EXPECT_TRUE(w.close());
}

TEST_F(MainWindow, HandOverAndDropsReachTheOpenEntryPoint)
{
    FFolder.WriteFile(QStringLiteral("a.lmdk"), "a");
    FFolder.WriteFile(QStringLiteral("b.txt"), "b");
    TfrmMain w;
    QSignalSpy opened(&w, &TfrmMain::ProjectOpenRequested);
    const QString a = FFolder.File(QStringLiteral("a.lmdk"));
    const QString b = FFolder.File(QStringLiteral("b.txt"));
    EXPECT_EQ(w.WMCopyData(HandOverTag, BuildHandOverBlock({a, b})), 1);
    EXPECT_EQ(w.WMCopyData(HandOverTag, BuildHandOverBlock({b})), 1);
    EXPECT_EQ(w.WMCopyData(7, BuildHandOverBlock({a})), 0);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toString(), a);
    // A dropped file that is no project is told about with the dragging message and not handed over; a project
    // file is.
    FDialogs.Clear();
    w.WMDropFiles({b, a, a});
    ASSERT_EQ(opened.count(), 1);
    ASSERT_EQ(FDialogs.Shown.size(), 1u);
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("Wrong project file extension"));
    w.WMDropFiles({a, b});
    ASSERT_EQ(opened.count(), 2);
    EXPECT_EQ(opened.at(1).at(0).toString(), a);
    // A long name arrives whole.
    const QString longName = FFolder.File(QString(300, u'n') + QStringLiteral(".lmdk"));
    w.WMDropFiles({longName});
    ASSERT_EQ(opened.count(), 3);
    EXPECT_EQ(opened.at(2).at(0).toString(), longName);
}

TEST_F(MainWindow, ActivationRestoresAMinimisedWindow)
{
    TfrmMain w;
    w.showMinimized();
    Settle();
    w.WMActivateInstance();
    Settle();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
    // A maximised window comes back maximised.
    w.showMaximized();
    Settle();
    w.setWindowState(w.windowState() | Qt::WindowMinimized);
    Settle();
    w.WMActivateInstance();
    Settle();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isMaximized());
}

TEST_F(MainWindow, ALayoutFileThatIsNoArrangementIsReported)
{
    TfrmMain w;
    w.show();
    Settle();
    FFolder.WriteFile(QStringLiteral("Layouts/Broken.dat"), "not an arrangement");
    w.layoutCB->setEditText(QStringLiteral("Broken"));
    const QString before = w.State.LayoutFileName;
    w.actSetLayoutExecute();
    ASSERT_FALSE(FDialogs.Shown.empty());
    EXPECT_EQ(FDialogs.Last().Content, QStringLiteral("Failed to load \"Broken\""));
    EXPECT_EQ(w.State.LayoutFileName, before);
    EXPECT_FALSE(w.Panels[0]->isHidden());
}

TEST_F(MainWindow, EscapeEndsAPlacementOnly)
{
    TfrmMain w;
    w.show();
    Settle();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.State.PlacingComponent);
    w.State.PlacingComponent = true;
    w.ToolsForm->Palette()->Dragging = true;
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.State.PlacingComponent);
    EXPECT_FALSE(w.ToolsForm->IsDragging());
}

TEST_F(MainWindow, ThemeChoiceIsKept)
{
    {
        TfrmMain w;
        w.show();
        Settle();
        // The dark theme's light text reaches the texts inside the panels.
        w.ColorsCB->setCurrentIndex(5);
        w.ColorsCBChange(5);
        QLabel* title = w.WelcomeForm->findChild<QLabel*>();
        ASSERT_NE(title, nullptr);
        title->ensurePolished();
        EXPECT_EQ(title->palette().color(QPalette::WindowText), ThemeAt(5)->Text);
        // A disabled tool button still looks disabled.
        QWidget* save = w.ToolBars[0]->widgetForAction(w.actSaveProject);
        ASSERT_NE(save, nullptr);
        w.actSaveProject->setEnabled(false);
        save->ensurePolished();
        EXPECT_EQ(save->palette().color(QPalette::Disabled, QPalette::ButtonText), DisabledText(*ThemeAt(5)));
        w.ColorsCB->setCurrentIndex(6);
        w.ColorsCBChange(6);
        EXPECT_TRUE(qobject_cast<QApplication*>(QCoreApplication::instance())->styleSheet() == ThemeStyleSheet(*ThemeAt(6)));
        EXPECT_TRUE(w.close());
    }
    TfrmMain w;
    EXPECT_EQ(w.ColorsCB->currentIndex(), 6);
}

TEST_F(MainWindow, ToolBarsKeepTheirOwnArrangementAcrossLayouts)
{
    {
        TfrmMain w;
        w.show();
        Settle();
        w.ToolBarActions[8]->trigger(); // hide the align tool bar
        EXPECT_TRUE(w.close());
    }
    EXPECT_TRUE(ReadAll(FFolder.File(QStringLiteral("docking.ini"))).contains("[ToolBarAlign]"));
    TfrmMain w;
    w.show();
    Settle();
    EXPECT_TRUE(w.ToolBars[8]->isHidden());
    w.actSetLayoutExecute(); // the Default layout does not bring it back
    EXPECT_TRUE(w.ToolBars[8]->isHidden());
    EXPECT_FALSE(w.ToolBars[0]->isHidden());
}

TEST_F(MainWindow, SplashFadesInWithTheVersionAndClosesOnItsTimer)
{
    FFolder.WriteFile(QStringLiteral("UpdateVersion.ini"), "[UPDATE_VERSION]\r\nVersion=4.1.2.0\r\n");
    ProgramVersionText().clear();
    auto* splash = new TfrmSplash;
    splash->Execute();
    EXPECT_EQ(ProgramVersionText(), QStringLiteral("4.1.2"));
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(570, 270));
    EXPECT_DOUBLE_EQ(splash->windowOpacity(), 1.0);
    EXPECT_EQ(splash->Picture().format(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    while (splash->isVisible() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(splash->isVisible());
    delete splash;
    TfrmMain w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" Korvanta Lumidesk v.4.1.2"));
}

TEST_F(MainWindow, AnOpenedProjectShowsItsScreensInTheBoxTabsAndDisplay)
{
    const QString file = FFolder.File(QStringLiteral("Thermostat.lmdk"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("../../resources/program/Projects/Thermostat.lmdk")), file));
    TfrmMain w({file});
    w.show();
    Settle();
    ASSERT_EQ(w.State.ProjectFileName, file);
    QComboBox* box = w.InspectorForm->ScreensCB;
    QTabBar* tabs = w.DisplayForm->advOfficeTabSet1;
    ASSERT_EQ(box->count(), 2);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(w.DisplayPanel->windowTitle(), QStringLiteral("Display: Screen1"));
    // The display shows the current screen on the project's display size.
    ASSERT_TRUE(w.DisplayForm->View()->isVisible());
    EXPECT_EQ(w.DisplayForm->View()->Screen(), w.State.CurrentScreen);
    int displayWidth = 0, displayHeight = 0;
    w.DesignHost.DisplaySize(displayWidth, displayHeight);
    EXPECT_EQ(QSize(displayWidth, displayHeight), QSize(480, 272));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" - Thermostat.lmdk")));
    // The project's compiler ("korvaC PRO for ARM") gives the code editors the C highlighter.
    EXPECT_EQ(w.State.Project.Settings().CompilerCB.Text(), QStringLiteral("korvaC PRO for ARM"));
    EXPECT_EQ(w.EditorsLanguage, 1);
    // The welcome page shown at start-up is brought to the front of its docked group, also over the project.
    QString front;
    for (QTabBar* bar : w.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == QStringLiteral("Welcome"))
                front = bar->tabText(bar->currentIndex());
    EXPECT_EQ(front, QStringLiteral("Welcome"));
    // The tab set and the screen box stay in step.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(w.State.CurrentScreen->Name, QStringLiteral("Screen2"));
    w.actNextScreen->trigger();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(box->currentIndex(), 0);
    // Closing empties every view.
    w.actCloseProject->setEnabled(true);
    w.actCloseProject->trigger();
    EXPECT_EQ(box->count(), 0);
    EXPECT_TRUE(tabs->isHidden());
    EXPECT_TRUE(w.DisplayForm->View()->isHidden());
    EXPECT_EQ(w.DisplayForm->View()->Screen(), nullptr);
    EXPECT_TRUE(w.RecentProjectsMenu->actions().value(0)->text().endsWith(file));
}

// Select All changes no caption: the screen tabs and both boxes keep their entries (not rebuilt); a renamed
// screen is renamed in place.
TEST_F(MainWindow, SelectAllLeavesTheScreenListsAsTheyAre)
{
    const QString file = CopyOfTheExample();
    TfrmMain w;
    ASSERT_TRUE(ShowAndOpen(w, file));
    QComboBox* screens = w.InspectorForm->ScreensCB;
    QComboBox* components = w.InspectorForm->ComponentsCB;
    QTabBar* tabs = w.DisplayForm->advOfficeTabSet1;
    ASSERT_EQ(tabs->count(), 2);
    const int componentCount = components->count();
    ASSERT_GT(componentCount, 1);
    tabs->setTabData(0, QStringLiteral("kept"));
    QSignalSpy screensRemoved(screens->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy componentsRemoved(components->model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy componentsAdded(components->model(), &QAbstractItemModel::rowsInserted);
    w.findChild<QAction*>(QStringLiteral("actSelectAll"))->trigger();
    Settle();
    const int selected = w.State.CurrentScreen->Diagram()->SelectedCount();
    ASSERT_GT(selected, 1);
    EXPECT_EQ(screensRemoved.count(), 0);
    EXPECT_EQ(componentsRemoved.count(), 0);
    EXPECT_EQ(componentsAdded.count(), 0);
    EXPECT_EQ(components->count(), componentCount);
    EXPECT_EQ(tabs->tabData(0).toString(), QStringLiteral("kept"));
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(screens->currentIndex(), 0);

    // A screen renamed: its tab and its entry of the box take the new name, the other tab stays.
    w.ScreenCmds.RenameScreen(QStringLiteral("Screen2"), QStringLiteral("Setup"));
    Settle();
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Setup"));
    EXPECT_EQ(screens->itemText(1), QStringLiteral("Setup"));
    EXPECT_EQ(tabs->tabData(0).toString(), QStringLiteral("kept"));
    EXPECT_EQ(tabs->count(), 2);
}

TEST_F(MainWindow, ScreenAndProjectCommandsAsAUserRunsThem)
{
    const QString file = FFolder.File(QStringLiteral("Thermostat.lmdk"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("../../resources/program/Projects/Thermostat.lmdk")), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    TfrmMain w({file});
    w.show();
    w.activateWindow();
    Settle();
    ASSERT_EQ(w.State.ProjectFileName, file);
    QComboBox* box = w.InspectorForm->ScreensCB;
    QTabBar* tabs = w.DisplayForm->advOfficeTabSet1;
    w.UpdateProjectActions();
    EXPECT_FALSE(w.actSaveProject->isEnabled()); // nothing changed yet

    // New Screen: the third screen is shown in the box, the tabs and the display.
    w.actNewScreen->trigger();
    ASSERT_EQ(box->count(), 3);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(box->currentText(), QStringLiteral("Screen3"));
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(w.DisplayPanel->windowTitle(), QStringLiteral("Display: Screen3"));
    w.UpdateProjectActions();
    EXPECT_TRUE(w.actSaveProject->isEnabled());

    // The shortcuts step through the screens and wrap.
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(box->currentText(), QStringLiteral("Screen1"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    QTest::keyClick(&w, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->currentText(), QStringLiteral("Screen3"));
    EXPECT_EQ(tabs->currentIndex(), 2);

    // Delete Screen asks first; No keeps the screen, Yes deletes it and selects the previous one.
    FDialogs.Answer(mrNo);
    w.actDeleteScreen->trigger();
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("Delete Screen3 ?"));
    EXPECT_EQ(box->count(), 3);
    FDialogs.Answer(mrYes);
    w.actDeleteScreen->trigger();
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(box->currentText(), QStringLiteral("Screen2"));
    EXPECT_EQ(tabs->currentIndex(), 1);

    // Save writes the file; Save As writes the copy and opens it.
    w.actNewScreen->trigger();
    w.UpdateProjectActions();
    ASSERT_TRUE(w.actSaveProject->isEnabled());
    w.actSaveProject->trigger();
    EXPECT_TRUE(ReadAll(file).contains("ScreenCount=3"));
    EXPECT_FALSE(w.State.Modified);
    const QString copy = FFolder.File(QStringLiteral("Copy"));
    FDialogs.AnswerFile(copy);
    w.UpdateProjectActions();
    ASSERT_TRUE(w.actSaveProjectAs->isEnabled());
    w.actSaveProjectAs->trigger();
    EXPECT_EQ(w.State.ProjectFileName, copy + QStringLiteral(".lmdk"));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" - Copy.lmdk")));
    EXPECT_EQ(box->count(), 3);

    // Close asks about unsaved changes; Cancel keeps the project, No closes it.
    w.actNewScreen->trigger();
    w.UpdateProjectActions();
    FDialogs.Answer(mrCancel);
    w.actCloseProject->trigger();
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("Save Copy ?"));
    EXPECT_EQ(w.State.ProjectFileName, copy + QStringLiteral(".lmdk"));
    FDialogs.Answer(mrNo);
    w.actCloseProject->trigger();
    EXPECT_TRUE(w.State.ProjectFileName.isEmpty());
    EXPECT_EQ(box->count(), 0);
    EXPECT_TRUE(ReadAll(copy + QStringLiteral(".lmdk")).contains("ScreenCount=3"));
    // The recent menu names both files, newest first.
    const QList<QAction*> recent = w.RecentProjectsMenu->actions();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0]->text(), QStringLiteral("&0. ") + copy + QStringLiteral(".lmdk"));
    EXPECT_EQ(recent[1]->text(), QStringLiteral("&1. ") + file);
    recent[1]->trigger();
    EXPECT_EQ(w.State.ProjectFileName, file);
}

TEST_F(MainWindow, NewProjectThroughItsWindow)
{
    TfrmMain w;
    w.show();
    Settle();
    // "custom" keeps OK disabled; a bare name goes into "Projects", which is created after asking.
    FDialogs.Answer(mrYes);
    bool okWasDisabled = false;
    QTimer::singleShot(0, &w, [&w, &okWasDisabled] {
        w.frmNewProject->FileNameEdit->setText(QStringLiteral("custom"));
        okWasDisabled = !w.frmNewProject->Ok_Btn->isEnabled();
        w.frmNewProject->FileNameEdit->setText(QStringLiteral("demo"));
        w.frmNewProject->Ok_Btn->click();
    });
    // Then the project settings window: its OK sets the project up.
    bool settingsShown = false;
    QTimer settingsOk;
    QObject::connect(&settingsOk, &QTimer::timeout, &w, [&] {
        if (w.frmOptions->isVisible()) {
            settingsShown = true;
            w.frmOptions->Ok_btn->click();
        }
    });
    settingsOk.start(10);
    w.actNewProject->trigger();
    settingsOk.stop();
    EXPECT_TRUE(okWasDisabled);
    EXPECT_TRUE(settingsShown);
    EXPECT_FALSE(w.frmOptions->isVisible());
    const QString file = FFolder.File(QStringLiteral("Projects/demo.lmdk"));
    EXPECT_EQ(FDialogs.Last().Instruction,
              QStringLiteral("Directory \"") + QFileInfo(file).absolutePath() + QStringLiteral("\" does not exist."));
    ASSERT_EQ(w.State.ProjectFileName, file);
    EXPECT_EQ(w.InspectorForm->ScreensCB->currentText(), QStringLiteral("Screen1"));
    EXPECT_EQ(w.DisplayForm->advOfficeTabSet1->count(), 1);
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" - demo.lmdk")));
    EXPECT_EQ(w.Lifecycle.RecentFiles().value(0), file); // listed; shown once the file exists
    w.UpdateProjectActions();
    ASSERT_TRUE(w.actSaveProject->isEnabled());
    w.actSaveProject->trigger();
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(MainWindow, PreviousScreenAnswersCtrlShiftTabAndShowsItsName)
{
    const QString file = FFolder.File(QStringLiteral("Thermostat.lmdk"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("../../resources/program/Projects/Thermostat.lmdk")), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    TfrmMain w({file});
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    Settle();
    ASSERT_EQ(w.State.ProjectFileName, file);
    EXPECT_EQ(w.actPreviousScreen->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Shift+Tab"));
    QComboBox* box = w.InspectorForm->ScreensCB;
    ASSERT_EQ(box->currentText(), QStringLiteral("Screen1"));
    // The keys as a user presses them: Tab with Ctrl and Shift held.
    QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->currentText(), QStringLiteral("Screen2"));
    QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->currentText(), QStringLiteral("Screen1"));
}

TEST_F(MainWindow, TheStatusFieldsStayWhenAMenuShowsItsTips)
{
    const QString file = FFolder.File(QStringLiteral("Thermostat.lmdk"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("../../resources/program/Projects/Thermostat.lmdk")), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    TfrmMain w({file});
    w.show();
    Settle();
    EXPECT_EQ(w.StatusSelection->text(), QStringLiteral("No object selected"));
    EXPECT_EQ(w.StatusScreen->text(), QStringLiteral("Screen1"));
    EXPECT_EQ(w.StatusFile->text(), file);
    // Passing over a menu item: Qt shows its status tip as a temporary message, which clears such messages.
    w.actSaveProject->setStatusTip(QStringLiteral("Saves the project"));
    w.actSaveProject->hover();
    QStatusTipEvent leave{QString()};
    QCoreApplication::sendEvent(&w, &leave);
    Settle();
    EXPECT_TRUE(w.StatusFile->isVisible());
    EXPECT_EQ(w.StatusFile->text(), file);
    EXPECT_EQ(w.StatusScreen->text(), QStringLiteral("Screen1"));
    EXPECT_EQ(w.StatusSelection->text(), QStringLiteral("No object selected"));
    // Closing the project clears them.
    w.actCloseProject->trigger();
    EXPECT_TRUE(w.StatusFile->text().isEmpty());
    EXPECT_TRUE(w.StatusSelection->text().isEmpty());
}

TEST_F(MainWindow, HelpIsInTheHelpMenuAndSaysWhenItsPageCannotBeOpened)
{
    TfrmMain w;
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    Settle();
    QMenu* helpMenu = nullptr;
    for (QAction* a : w.menuBar()->actions())
        if (a->menu() && a->text() == QStringLiteral("&Help"))
            helpMenu = a->menu();
    ASSERT_NE(helpMenu, nullptr);
    EXPECT_TRUE(helpMenu->actions().contains(w.actHelp));
    EXPECT_EQ(w.actHelp->shortcut(), QKeySequence(Qt::Key_F1));
    // The browser cannot be started: F1 says so and names the page.
    FFolder.WriteFile(QStringLiteral("help/index.html"), "<html></html>");
    TRecordingShell shell;
    shell.Succeed = false;
    SetShell(&shell);
    QTest::keyClick(&w, Qt::Key_F1);
    SetShell(nullptr);
    ASSERT_EQ(shell.Calls.size(), 1);
    ASSERT_FALSE(FDialogs.Shown.empty());
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("Cannot open the help"));
    EXPECT_EQ(FDialogs.Last().ExpandedText, THelpViewer::ContentsPage());
}

// The road of one component: a palette button pressed and dragged onto the display at zoom 200, dropped,
// listed, selected, saved and read again.
TEST_F(MainWindow, APaletteButtonDraggedOntoTheDisplayBecomesAComponentThatIsSaved)
{
    const QString file = CopyOfTheExample();
    TfrmMain w;
    ASSERT_TRUE(ShowAndOpen(w, file));
    TMyScreen* screen = w.State.CurrentScreen;
    ASSERT_NE(screen, nullptr);
    TDiagram& d = *screen->Diagram();
    d.Zoom = 200;
    d.LeftRuler.Visible = false;
    d.TopRuler.Visible = false;
    TDiagramView* view = w.DisplayForm->View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    const int before = d.ControlCount();
    const int layer = screen->CurrentLayer;

    // The drag ends over the display at client (40, 60).
    w.ToolsForm->RunDrag = [view](QMimeData* data) {
        QDragEnterEvent enter(QPoint(40, 60), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(40, 60), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &drop);
        delete data;
    };
    QToolButton* button = w.ToolsForm->Button(QStringLiteral("Button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), "Button");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    EXPECT_TRUE(w.State.PlacingComponent);
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 5), button->mapToGlobal(QPointF(15, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &move);
    Settle();

    ASSERT_EQ(d.ControlCount(), before + 1);
    auto* made = dynamic_cast<TDiagramBlock*>(d.Control(d.ControlCount() - 1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "TDgrButton");
    EXPECT_EQ(made->Left, 20);
    EXPECT_EQ(made->Top, 30);
    EXPECT_EQ(made->LayerNumber, layer);
    EXPECT_EQ(made->Tag, 255);
    const QString name = made->Name;
    EXPECT_EQ(w.InspectorForm->ComponentsCB->currentText(), name);
    EXPECT_EQ(d.UndoActionName(), "addComponent");
    EXPECT_TRUE(w.StatusSelection->text().startsWith(name));
    EXPECT_TRUE(w.State.Modified);
    EXPECT_FALSE(w.State.PlacingComponent);
    EXPECT_TRUE(w.ToolsForm->Palette()->DraggedItem.isEmpty());

    // Saved and read again: the same component in the same place.
    ASSERT_TRUE(w.Lifecycle.SaveProject(file, false, false));
    EXPECT_FALSE(w.State.Modified);
    w.Lifecycle.CloseProject();
    ASSERT_TRUE(w.Lifecycle.OpenProject(file));
    bool found = false;
    for (const auto& s : w.State.Screens) {
        auto* c = dynamic_cast<TDiagramBlock*>(s->Diagram()->FindControl(name));
        if (!c)
            continue;
        found = true;
        EXPECT_EQ(c->ClassName(), "TDgrButton");
        EXPECT_EQ(c->Left, 20);
        EXPECT_EQ(c->Top, 30);
        EXPECT_EQ(c->Tag, 255);
    }
    EXPECT_TRUE(found);
}

TEST_F(MainWindow, ProjectSettingsWindowOnTheExample)
{
    const QDir boards(FixturePath(QStringLiteral("../../resources/program/Board Defs")));
    QDir().mkpath(FFolder.File(QStringLiteral("Board Defs")));
    for (const QString& board : boards.entryList(QDir::Files))
        QFile::copy(boards.filePath(board), FFolder.File(QStringLiteral("Board Defs/") + board));
    const QString file = FFolder.File(QStringLiteral("Thermostat.lmdk"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("../../resources/program/Projects/Thermostat.lmdk")), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    TfrmMain w({file});
    w.show();
    Settle();
    w.UpdateProjectActions();
    ASSERT_TRUE(w.actProjectSettings->isEnabled());
    TfrmOptions* o = w.frmOptions;
    bool walked = false;
    QTimer::singleShot(0, &w, [&] {
        ASSERT_TRUE(o->isVisible());
        // Every control has an accessible name.
        for (QWidget* child : o->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(child) || qobject_cast<QComboBox*>(child) ||
                                 qobject_cast<QLineEdit*>(child);
            if (control && !child->objectName().startsWith(QLatin1String("qt_"))) {
                EXPECT_FALSE(child->accessibleName().isEmpty() && child->property("text").toString().isEmpty())
                    << child->objectName().toStdString() << " " << child->metaObject()->className();
            }
        }
        auto* compiler = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("CompilerCB")));
        ASSERT_NE(compiler, nullptr);
        EXPECT_EQ(compiler->currentText(), QStringLiteral("korvaC PRO for ARM"));
        // Collapsed, then expanded: the page control is 432 high and the window follows.
        EXPECT_FALSE(o->Options_pager->isVisible());
        o->AdvSettingsBTN->click();
        EXPECT_EQ(o->Options_pager->height(), 432);
        EXPECT_EQ(o->height(), 64 + 432 + 64);
        // The user picks another compiler: the form follows.
        compiler->setCurrentIndex(compiler->findText(QStringLiteral("korvaPascal PRO for ARM")));
        emit compiler->activated(compiler->currentIndex());
        EXPECT_EQ(w.State.Project.Settings().FLanguage, 2);
        // A board chosen: its controller shows on the "General" page.
        auto* board = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("BoardCB")));
        const int pic = board->findText(QStringLiteral("Korvanta_PIC18_TFT_Board"));
        ASSERT_GE(pic, 0);
        board->setCurrentIndex(pic);
        emit board->activated(pic);
        auto* controller = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("ControllerCB")));
        EXPECT_EQ(controller->currentText(), w.State.Project.Settings().ControllerCB.Text());
        if (!qEnvironmentVariableIsEmpty("LUMIDESK_GRAB"))
            o->grab().save(qEnvironmentVariable("LUMIDESK_GRAB"));
        walked = true;
        o->CancelBtn->click();
    });
    w.actProjectSettings->trigger();
    EXPECT_TRUE(walked);
    EXPECT_FALSE(o->isVisible());
    // Cancel put the compiler back.
    EXPECT_EQ(w.State.Project.Settings().CompilerCB.Text(), QStringLiteral("korvaC PRO for ARM"));
}

TEST_F(MainWindow, UpdateCommandsAndTheAutomaticCheckAtStartUp)
{
    FFolder.WriteFile(QStringLiteral("UpdateVersion.ini"), "[UPDATE_URL]\r\nURL=\r\n[UPDATE_VERSION]\r\nVersion=3.9.0.0\r\n");
    {
        TfrmMain w;
        // The placeholder default location: the automatic check asks nothing and shows nothing.
        ASSERT_TRUE(w.UpdateForm);
        EXPECT_TRUE(w.UpdateForm->State.AutoMode);
        ASSERT_TRUE(WaitFor([&] { return !w.UpdateForm->Checker.Running() && !w.UpdateForm->State.TrayIconShown; }));
        EXPECT_FALSE(w.UpdateForm->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Without the roll-back program beside the executable its command is hidden.
        EXPECT_FALSE(w.actUnBackup->isVisible());
        // "Check For Updates" replaces the window with one of its own.
        QPointer<TfrmUpdate> first = w.UpdateForm;
        w.actCheckForUpdates->trigger();
        EXPECT_TRUE(first.isNull());
        EXPECT_FALSE(w.UpdateForm->State.AutoMode);
        TRecordingShell shell;
        SetShell(&shell);
        w.actKorvantaWebPage->trigger();
        w.actKorvantaSupportForums->trigger();
        SetShell(nullptr);
        EXPECT_EQ(shell.Calls, (QStringList{QStringLiteral("url:") + TWebAddresses::Program().WebPage,
                                            QStringLiteral("url:") + TWebAddresses::Program().Forum}));
    }
    // Without EnableAutoUpdate no check runs at start-up.
    ProgramSettings().SetEnableAutoUpdate(false);
    TfrmMain w;
    EXPECT_FALSE(w.UpdateForm);
}

TEST_F(MainWindow, WelcomePageFirstStepsRunTheProjectCommands)
{
    TfrmMain w;
    // "Open default examples": the open dialog starts in the examples folder.
    w.WelcomeForm->OpenDblClick();
    EXPECT_EQ(w.Lifecycle.OpenDialogFolder, FFolder.File(QStringLiteral("Projects")));
    EXPECT_EQ(FDialogs.FileRequests, QStringList{QStringLiteral("Open Project")});
    w.WelcomeForm->OpenProjectBtn->click();
    emit w.WelcomeForm->HTMLabel3->linkActivated(QStringLiteral("open"));
    EXPECT_EQ(FDialogs.FileRequests.size(), 3);
    // The recent list follows the lifecycle: an opened project shows with its file name.
    const QString file = FFolder.File(QStringLiteral("Mine.lmdk"));
    QFile::copy(FixturePath(QStringLiteral("../../resources/program/Projects/Thermostat.lmdk")), file);
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(w.Lifecycle.OpenProject(file));
    ASSERT_EQ(w.WelcomeForm->AdvSmoothImageListBox1->count(), 1);
    EXPECT_EQ(w.WelcomeForm->AdvSmoothImageListBox1->item(0)->text(), QStringLiteral("Mine.lmdk"));
    EXPECT_TRUE(w.WelcomeForm->AdvSmoothImageListBox1->item(0)->toolTip().startsWith("Location: " + file + "\nDate: "));
    // Remove Recent Project from the page's menu empties it.
    w.WelcomeForm->projectItemClicked(0, true);
    ASSERT_TRUE(w.WelcomeForm->actRemoveRecentProject->isEnabled());
    w.WelcomeForm->actRemoveRecentProject->trigger();
    EXPECT_EQ(w.WelcomeForm->AdvSmoothImageListBox1->count(), 0);
    EXPECT_FALSE(w.WelcomeForm->actRemoveRecentProject->isEnabled());
}

// Esc typed into the zoom box ends the diagram's mouse operation: a control being dragged goes back to where the
// press found it, and the release after it changes nothing. Add New Object keeps a selected group in the library
// under the caption the user types; the palette offers it and a drop places the group with its members.
TEST_F(MainWindow, ZoomBoxEscapeCancelsADragAndAGroupBecomesALibraryObject)
{
    const QString file = CopyOfTheExample();
    TfrmMain w;
    ASSERT_TRUE(ShowAndOpen(w, file));
    TDiagram& d = *w.State.CurrentScreen->Diagram();
    d.Zoom = 100;
    d.LeftRuler.Visible = false;
    d.TopRuler.Visible = false;
    d.SnapGrid.Active = false;
    TDiagramView* view = w.DisplayForm->View();
    view->Refresh();
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(0);
    Settle();
    // A small block well inside the display, the topmost at its centre.
    TDiagramBlock* block = nullptr;
    for (int i = 0; i < d.ControlCount() && !block; ++i)
        if (auto* b = dynamic_cast<TDiagramBlock*>(d.Control(i));
            b && !b->IsGroup() && !d.GroupOf(b) && b->Width < 150 && b->Height < 100 && b->Left > 40 && b->Top > 40
            && view->ControlAt(b->BoundsRect().center()) == b)
            block = b;
    ASSERT_NE(block, nullptr);
    const QRectF start = block->BoundsRect();
    const QPoint at = view->ToClient(start.center()).toPoint();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent move(QEvent::MouseMove, QPointF(at - QPoint(20, 15)), view->viewport()->mapToGlobal(QPointF(at - QPoint(20, 15))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    ASSERT_NE(block->BoundsRect(), start);
    const int steps = d.UndoStepCount();
    QTest::keyClick(w.DgrZoomSelector1->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(block->BoundsRect(), start);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at - QPoint(20, 15));
    EXPECT_EQ(block->BoundsRect(), start);
    EXPECT_EQ(d.UndoStepCount(), steps);

    // Two controls grouped, the group selected: Add New Object asks for the caption and keeps the group.
    QAction* add = w.findChild<QAction*>(QStringLiteral("actAddObject"));
    ASSERT_NE(add, nullptr);
    d.ClearSelection();
    d.Select(block, true);
    w.UpdateProjectActions();
    EXPECT_FALSE(add->isEnabled()); // no group
    TDiagramControl* other = nullptr;
    for (int i = 0; i < d.ControlCount() && !other; ++i)
        if (d.Control(i) != block && !d.Control(i)->IsGroup() && !d.GroupOf(d.Control(i)))
            other = d.Control(i);
    ASSERT_NE(other, nullptr);
    d.Select(other, true);
    TGroupBlock* group = d.GroupSelected(QStringLiteral("GroupObj1"));
    ASSERT_NE(group, nullptr);
    d.ClearSelection();
    d.Select(group, false);
    w.UpdateProjectActions();
    ASSERT_TRUE(add->isEnabled());
    EXPECT_TRUE(w.AdvPopupMenu1->actions().contains(add));
    QStringList asked;
    w.AskObjectCaption = [&asked](QString& caption) {
        asked << caption;
        caption = QStringLiteral("Thermo_Pair");
        return true;
    };
    add->trigger();
    EXPECT_EQ(asked, QStringList{"GroupObj1"});
    EXPECT_TRUE(QFileInfo::exists(FFolder.File(QStringLiteral("Libs/dlib_Default/Thermo_Pair.lmo"))));
    EXPECT_EQ(group->Name, "Thermo_Pair");
    ASSERT_NE(w.ToolsForm->Button(QStringLiteral("Thermo_Pair")), nullptr);

    const int before = d.ControlCount();
    ASSERT_TRUE(w.DisplayForm->Surface()->DragDrop(QStringLiteral("Thermo_Pair"), 10, 10));
    EXPECT_EQ(d.ControlCount(), before + 3);
    auto* placed = dynamic_cast<TGroupBlock*>(d.Selected(0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Members.size(), 2);
}

// The Project Settings window as a user works it with keys: a double click enlarges a code memo over its page,
// Escape puts it back without closing the window, Ctrl+A selects its text; a key on a closed combo box opens its
// list and Escape only closes the list; Save As writes the board under the typed name into the board list.
TEST_F(MainWindow, ProjectSettingsMemosCombosAndSaveBoardAs)
{
    CopyTheBoards();
    TfrmMain w({CopyOfTheExample()});
    ShowWithTheProject(w);
    TfrmOptions* o = w.frmOptions;
    bool walked = false;
    QTimer::singleShot(0, &w, [&] {
        o->AdvSettingsBTN->click();
        Settle();
        auto* memo = qobject_cast<QPlainTextEdit*>(o->Widget(QStringLiteral("InitMCU_Memo")));
        ASSERT_NE(memo, nullptr);
        o->Options_pager->setCurrentIndex(o->Options_pager->indexOf(o->Widget(QStringLiteral("General_Page"))));
        Settle();
        ASSERT_TRUE(memo->isVisible());
        QWidget* group = memo->parentWidget();
        auto* form = qobject_cast<QFormLayout*>(group->layout());
        ASSERT_NE(form, nullptr);
        auto inLayout = [form, memo] {
            int row = -1;
            QFormLayout::ItemRole role;
            form->getWidgetPosition(memo, &row, &role);
            return row >= 0;
        };
        const QSize small = memo->size();
        QTest::mouseDClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        Settle();
        EXPECT_FALSE(inLayout());
        EXPECT_TRUE(memo->width() >= small.width() && memo->height() >= small.height());
        EXPECT_TRUE(memo->width() > small.width() || memo->height() > small.height());
        EXPECT_TRUE(memo->toolTip().isEmpty());
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Escape);
        Settle();
        EXPECT_TRUE(o->isVisible());
        EXPECT_EQ(memo->parentWidget(), group);
        EXPECT_TRUE(inLayout());
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(memo->textCursor().selectedText().size(), memo->toPlainText().size());
        EXPECT_FALSE(memo->toPlainText().isEmpty());

        auto* touch = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("TouchPanelControllerlCB")));
        ASSERT_NE(touch, nullptr);
        o->Options_pager->setCurrentIndex(o->Options_pager->indexOf(o->Widget(QStringLiteral("General_Page"))));
        touch->setFocus();
        QTest::keyClick(touch, Qt::Key_S);
        Settle();
        EXPECT_TRUE(touch->view()->isVisible());
        QTest::keyClick(touch, Qt::Key_Escape);
        Settle();
        EXPECT_FALSE(touch->view()->isVisible());
        EXPECT_TRUE(o->isVisible());

        // Save As: the name dialog takes "My_Board" and OK.
        QTimer::singleShot(0, o, [o] {
            QTest::keyClicks(o->frmSaveBoard->BoardNameAdvEdit, QStringLiteral("My_Board"));
            QTest::keyClick(o->frmSaveBoard->BoardNameAdvEdit, Qt::Key_Return);
        });
        o->SaveAsBtn->click();
        Settle();
        EXPECT_TRUE(QFileInfo::exists(FFolder.File(QStringLiteral("Board Defs/My_Board.xml"))));
        auto* board = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("BoardCB")));
        EXPECT_GE(board->findText(QStringLiteral("My_Board")), 0);
        walked = true;
        o->CancelBtn->click();
    });
    w.actProjectSettings->trigger();
    EXPECT_TRUE(walked);
}

TEST_F(MainWindow, ProjectSettingsConnectionEditsStandInTheirColumns)
{
    CopyTheBoards();
    TfrmMain w({CopyOfTheExample()});
    ShowWithTheProject(w);
    bool walked = false;
    TfrmOptions* o = w.frmOptions;
    QTimer::singleShot(0, &w, [&] {
        auto* board = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("BoardCB")));
        o->AdvSettingsBTN->click();
        auto choose = [&](const QString& name) {
            const int index = board->findText(name);
            ASSERT_GE(index, 0) << name.toStdString();
            board->setCurrentIndex(index);
            emit board->activated(index);
            o->Options_pager->setCurrentIndex(o->Options_pager->indexOf(o->Widget(QStringLiteral("TFT_Connection_Page"))));
            Settle();
        };
        QWidget* group = o->Widget(QStringLiteral("TFT_Connections_GB"));
        ASSERT_NE(group, nullptr);
        auto edit = [o](int i) { return o->Widget(QStringLiteral("LabeledEdit") + QString::number(i)); };
        // The shown edits of a column: one right edge, one below the other three pixels apart, each with its
        // label just left of it, all inside the group.
        struct TColumn {
            int Right = -1, Left = 1 << 20, Count = 0;
        };
        auto column = [&](int from) {
            TColumn c;
            QWidget* previous = nullptr;
            for (int i = from; i < from + 14; ++i) {
                QWidget* e = edit(i);
                if (!e->isVisible())
                    continue;
                if (c.Right < 0)
                    c.Right = e->geometry().right() + 1;
                EXPECT_EQ(e->geometry().right() + 1, c.Right) << i;
                if (previous) {
                    EXPECT_EQ(e->y(), previous->y() + previous->height() + 3) << i;
                }
                EXPECT_TRUE(group->rect().contains(e->geometry())) << i;
                for (QLabel* l : group->findChildren<QLabel*>())
                    if (l->buddy() == e) {
                        EXPECT_TRUE(l->isVisible());
                        EXPECT_LE(l->geometry().right(), e->x());
                        EXPECT_EQ(l->y(), e->y());
                        EXPECT_GE(l->x(), 0) << i;
                        c.Left = std::min(c.Left, l->x());
                    }
                previous = e;
                ++c.Count;
            }
            return c;
        };
        // A board: eight lines and eight direction lines (the backlight's among them), the columns spread evenly
        // over the group.
        choose(QStringLiteral("Korvanta_PIC18_TFT_Board"));
        ASSERT_TRUE(group->isVisible());
        TColumn plain = column(0);
        TColumn direction = column(14);
        EXPECT_EQ(plain.Count, 8);
        EXPECT_EQ(direction.Count, 8);
        EXPECT_EQ(qobject_cast<QLineEdit*>(edit(14))->text(), QStringLiteral("TRISD"));
        const int left = plain.Left, middle = direction.Left - plain.Right, rightGap = group->width() - direction.Right;
        EXPECT_LE(std::abs(left - middle), 2);
        EXPECT_LE(std::abs(rightGap - middle), 3);
        EXPECT_EQ(edit(0)->y(), edit(14)->y());
        // The explanation stands above the edits when there is room for it.
        QWidget* explanation = o->Widget(QStringLiteral("Connections_LBL"));
        if (explanation->isVisible()) {
            EXPECT_LE(explanation->geometry().bottom(), edit(0)->y());
        }

        // "Custom": the controller's lines in the columns of the 28 placeholders, whose block of fourteen rows
        // is centred in the group; no explanation.
        choose(QStringLiteral("Custom"));
        plain = column(0);
        EXPECT_GT(plain.Count, 0);
        const int h = edit(0)->height();
        EXPECT_EQ(edit(0)->y(), (group->height() - 14 * h - 39) / 2);
        EXPECT_FALSE(explanation->isVisible());
        EXPECT_GT(edit(14)->x(), edit(0)->geometry().right());
        walked = true;
        o->CancelBtn->click();
    });
    w.actProjectSettings->trigger();
    EXPECT_TRUE(walked);
}

// The FT810 display page of a "Custom" project: its connection, timing, clock and touch fields are shown and
// can be filled in; generating names the "Todo" fields with their page, and once filled the project generates.
TEST_F(MainWindow, Ft810DisplayPageFieldsAreShownAndFilledIn)
{
    CopyTheBoards();
    QStringList lines;
    ReadTextFileLines(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/EveDemo.lmdk"), lines);
    const QString file = FFolder.File(QStringLiteral("Eve.lmdk"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(JoinLinesCRLF(lines).toLatin1());
    out.close();
    TfrmMain w({file});
    ShowWithTheProject(w);
    TProjectSettings& s = w.State.Project.Settings();
    // A new "Custom" EVE project: the controller chosen, every EVE value a placeholder.
    s.ControllerCB.SetItemIndex(s.ControllerCB.IndexOfItem("HX8347-D"));
    s.ControllerCB.SetItemIndex(s.ControllerCB.IndexOfItem("FT810"));
    ASSERT_EQ(s.Field("Clock_Frequency_FT800").Text(), "Todo");
    FDialogs.Clear();
    w.Lifecycle.GenerateCodeClick();
    ASSERT_FALSE(FDialogs.Shown.empty());
    EXPECT_EQ(FDialogs.Shown[0].Instruction, QStringLiteral("Code generation failed"));
    EXPECT_TRUE(FDialogs.Shown[0].Content.contains(
        QStringLiteral("\"TFT\" page: Connections RST (\"Todo\"), Connections CS (\"Todo\")")))
        << FDialogs.Shown[0].Content.toStdString();
    EXPECT_TRUE(FDialogs.Shown[0].Content.contains(QStringLiteral("Clock Frequency (\"Todo\")")));
    EXPECT_TRUE(FDialogs.Shown[0].Content.contains(QStringLiteral("\"Touch Panel\" page: A/D Settings TouchCharge")));

    TfrmOptions* o = w.frmOptions;
    bool walked = false;
    int filled = 0;
    QTimer::singleShot(0, &w, [&] {
        o->AdvSettingsBTN->click();
        for (const char* page : {"FT800_Connection_Page", "FT800_TP_page"}) {
            o->Options_pager->setCurrentIndex(o->Options_pager->indexOf(o->Widget(QLatin1String(page))));
            Settle();
            if (!qEnvironmentVariableIsEmpty("LUMIDESK_GRAB"))
                o->grab().save(qEnvironmentVariable("LUMIDESK_GRAB") + QLatin1String(page) + ".png");
            // Every placeholder stands in a shown edit with its label; the user types a value over it.
            for (QLineEdit* edit : o->findChildren<QLineEdit*>()) {
                if (edit->text() != QLatin1String("Todo") || !edit->isVisibleTo(o))
                    continue;
                if (!o->Widget(QLatin1String(page))->isAncestorOf(edit))
                    continue;
                EXPECT_TRUE(edit->isVisible()) << edit->objectName().toStdString();
                EXPECT_TRUE(edit->isEnabled() || edit->objectName().startsWith(QLatin1String("Transform")))
                    << edit->objectName().toStdString();
                const bool pin = edit->objectName().contains(QLatin1String("RST")) ||
                                 edit->objectName().startsWith(QLatin1String("CS"));
                edit->selectAll();
                QTest::keyClicks(edit, pin ? QStringLiteral("RB%1_bit").arg(filled) : QStringLiteral("12"));
                ++filled;
            }
        }
        walked = true;
        o->Ok_btn->click();
    });
    w.actProjectSettings->trigger();
    EXPECT_TRUE(walked);
    EXPECT_GE(filled, 20);
    EXPECT_EQ(s.Field("RST_FT800").Text().left(2), "RB");
    EXPECT_EQ(s.Field("Clock_Frequency_FT800").Text(), "12");
    FDialogs.Clear();
    w.Lifecycle.GenerateCodeClick();
    for (const auto& d : FDialogs.Shown)
        EXPECT_NE(d.Instruction, QStringLiteral("Code generation failed")) << d.Content.toStdString();
    EXPECT_TRUE(w.Lifecycle.LastGenerationSucceeded);
}

// The compiler change in the real window: with another language chosen the idle check of the events code asks
// nothing (no file changed), one OK closes the window, and a line typed before the change is in its file after.
TEST_F(MainWindow, CompilerChangeAsksNothingClosesOnOneOkAndKeepsTheTypedLine)
{
    CopyTheBoards();
    TfrmMain w({CopyOfTheExample()});
    w.show();
    Settle();
    TUserCodeDocument& editor = w.UserCodeForm->Document();
    auto asked = [this] {
        for (const TTaskDialogSpec& spec : FDialogs.Shown)
            if (spec.Content.contains(QLatin1String("has changed outside")))
                return true;
        return false;
    };
    auto change = [&](const QString& compiler) { ChangeCompiler(w, compiler); };
    auto generate = [&] { GenerateCode(w); };
    generate();
    change(QStringLiteral("korvaPascal PRO for ARM"));
    generate();
    change(QStringLiteral("korvaC PRO for ARM"));
    const QString cFile = editor.FileName;
    ASSERT_TRUE(cFile.endsWith(QLatin1String("_events_code.c"))) << cFile.toStdString();
    int end = 0;
    while (end < editor.Count() && !editor.Line(end).contains(QLatin1String("End of User code"), Qt::CaseInsensitive))
        ++end;
    editor.Insert(end, QStringLiteral("int typedBeforeTheChange;"));
    ASSERT_TRUE(editor.Modified());
    FDialogs.Clear();
    change(QStringLiteral("korvaPascal PRO for ARM"));
    EXPECT_FALSE(asked());
    EXPECT_TRUE(editor.FileName.endsWith(QLatin1String("_events_code.kpas"))) << editor.FileName.toStdString();
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(cFile, lines));
    EXPECT_TRUE(lines.contains(QStringLiteral("int typedBeforeTheChange;")));
    // Back to C: the line is in the editor again.
    change(QStringLiteral("korvaC PRO for ARM"));
    EXPECT_TRUE(editor.Lines().contains(QStringLiteral("int typedBeforeTheChange;")));
    EXPECT_FALSE(asked());
}

// A save clears the modified mark whatever was changed before it: after a change of compiler (in a project never
// generated, or generated before) as after an ordinary edit, Save is disabled again, keys that only read the User
// Code page leave it so, and Close asks nothing.
TEST_F(MainWindow, ASaveAfterACompilerChangeLeavesNothingToAskOnClose)
{
    CopyTheBoards();
    const struct {
        const char* Case;
        bool GeneratedBefore;
        bool CompilerChanged;
    } cases[] = {{"compiler, never generated", false, true}, {"compiler, generated before", true, true}, {"new screen", true, false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TfrmMain w({CopyOfTheExample(QStringLiteral("Saved%1.lmdk").arg(++n))});
        ShowWithTheProject(w);
        if (c.GeneratedBefore)
            GenerateCode(w);
        if (c.CompilerChanged)
            ChangeCompiler(w, QStringLiteral("korvaPascal PRO for ARM"));
        else
            w.actNewScreen->trigger();
        w.UpdateProjectActions();
        ASSERT_TRUE(w.actSaveProject->isEnabled());
        FDialogs.Clear();
        w.actSaveProject->trigger();
        Settle();
        w.UpdateProjectActions();
        EXPECT_TRUE(w.Lifecycle.LastGenerationSucceeded);
        EXPECT_FALSE(w.State.Modified);
        EXPECT_FALSE(w.UserCodeForm->Document().Modified());
        EXPECT_FALSE(w.actSaveProject->isEnabled());
        // The code read on the User Code page with the keys (and the menu's Alt key pressed there): nothing changed.
        w.Panels[3]->raise();
        w.UserCodeForm->SrcEditor->setFocus();
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Alt})
            QTest::keyClick(w.UserCodeForm->SrcEditor, key);
        w.UpdateProjectActions();
        EXPECT_FALSE(w.actSaveProject->isEnabled());
        FDialogs.Clear();
        w.actCloseProject->trigger();
        Settle();
        EXPECT_FALSE(AskedToSave());
        EXPECT_FALSE(w.Lifecycle.ProjectOpen());
    }
}

// Right after a change of compiler the User Code page edits the new language's events code: written as the next
// generation writes it when it is not there yet (the panel's caption names it, its own highlighter paints it), loaded
// when it is. A line typed there is saved into it, and the file of the language before keeps its own text.
TEST_F(MainWindow, AfterACompilerChangeTheUserCodePageEditsTheNewLanguagesFile)
{
    CopyTheBoards();
    TfrmMain w({CopyOfTheExample()});
    ShowWithTheProject(w);
    TfrmUserCode* page = w.UserCodeForm;
    TUserCodeDocument& editor = page->Document();
    QDockWidget* panel = w.Panels[3];
    GenerateCode(w);
    const QString cFile = editor.FileName;
    ASSERT_TRUE(cFile.endsWith(QLatin1String("Road_events_code.c"))) << cFile.toStdString();
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("User Code: Road_events_code.c"));
    const QStringList cLines = FileLines(cFile);

    ChangeCompiler(w, QStringLiteral("korvaPascal PRO for ARM"));
    const QString pasFile = editor.FileName;
    EXPECT_TRUE(pasFile.endsWith(QLatin1String("Road_events_code.kpas"))) << pasFile.toStdString();
    ASSERT_TRUE(QFileInfo(pasFile).isFile());
    EXPECT_NE(QFileInfo(pasFile).absolutePath(), QFileInfo(cFile).absolutePath());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("User Code: Road_events_code.kpas"));
    EXPECT_EQ(page->SrcEditor->accessibleDescription(), QDir::toNativeSeparators(pasFile));
    ASSERT_NE(page->SrcEditor->lexer(), nullptr);
    EXPECT_STREQ(page->SrcEditor->lexer()->language(), "Object Pascal");
    EXPECT_FALSE(editor.Modified());
    EXPECT_TRUE(editor.Lines().contains(QStringLiteral("implementation"))) << editor.Lines().join(u'\n').toStdString();
    // As the generation writes it: generating now leaves the file as it stands.
    const QByteArray written = ReadAll(pasFile);
    GenerateCode(w);
    EXPECT_EQ(ReadAll(pasFile), written);
    EXPECT_EQ(editor.FileName, pasFile);

    // A line typed on the page, then the project saved: it is in the Pascal file, the C file is as it was.
    int end = 0;
    while (end < editor.Count() && !editor.Line(end).contains(QLatin1String("End of User code"), Qt::CaseInsensitive))
        ++end;
    ASSERT_LT(end, editor.Count());
    page->SrcEditor->setFocus();
    page->SrcEditor->SetCaret(end, 0);
    QTest::keyClicks(page->SrcEditor, QStringLiteral("var typedHere: byte;"));
    QTest::keyClick(page->SrcEditor, Qt::Key_Return);
    ASSERT_TRUE(editor.Modified());
    w.UpdateProjectActions();
    EXPECT_TRUE(w.actSaveProject->isEnabled());
    w.actSaveProject->trigger();
    Settle();
    EXPECT_TRUE(FileLines(pasFile).contains(QStringLiteral("var typedHere: byte;")));
    EXPECT_EQ(FileLines(cFile), cLines);

    // To Basic and back: the Pascal file is there, so it is loaded with the typed line.
    ChangeCompiler(w, QStringLiteral("korvaBasic PRO for ARM"));
    EXPECT_TRUE(editor.FileName.endsWith(QLatin1String("Road_events_code.kbas"))) << editor.FileName.toStdString();
    EXPECT_STREQ(page->SrcEditor->lexer()->language(), "Visual Basic");
    ChangeCompiler(w, QStringLiteral("korvaPascal PRO for ARM"));
    EXPECT_EQ(editor.FileName, pasFile);
    EXPECT_TRUE(editor.Lines().contains(QStringLiteral("var typedHere: byte;")));
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("User Code: Road_events_code.kpas"));
    if (!qEnvironmentVariableIsEmpty("LUMIDESK_GRAB"))
        w.grab().save(qEnvironmentVariable("LUMIDESK_GRAB") + QStringLiteral("-usercode.png"));
    // Closed: the page names no file.
    FDialogs.Answer(mrNo);
    w.actCloseProject->trigger();
    Settle();
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("User Code"));
}
