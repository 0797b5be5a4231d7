// The main window's editing commands on the current screen: the actions and their enabling, the Edit menu, the
// zoom box and slider, printing, and the screen file commands (import and export).
#include "app/ui/MainWindow.h"

#include "app/LibraryObjects.h"
#include "app/ScreenImport.h"
#include "app/ui/EditImages.h"
#include "app/ui/Panels.h"
#include "app/ui/ScreenPrinting.h"
#include "designer/ui/DiagramView.h"
#include "designer/DesignSurface.h"
#include "designer/ToolsPalette.h"
#include "designer/ui/DisplayForm.h"
#include "designer/ui/ToolsForm.h"
#include "platform/Dialogs.h"
#include "platform/diagram/ControlRegistry.h"
#include "platform/diagram/Diagram.h"
#include "project/ProjectFile.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>

// The match is on the raw action text, mnemonic ampersand included, so "&Screens" finds the menu
// and "Screens" does not. An action without a submenu is passed over, and the result is null when
// nothing matches.
QMenu* TfrmMain::MenuTitled(const QString& title) const
{
    for (QAction* a : menuBar()->actions())
        if (a->menu() && a->text() == title)
            return a->menu();
    return nullptr;
}

// Builds the commands in a fixed order: the actions first, then the tool bars and the context
// menu, which look them up by object name. The menu bar, both tool bars, the zoom box, the slider
// and ToolsForm must exist by now, because they are used without a check.
void TfrmMain::CreateEditActions()
{
    EditMenu = new QMenu(QStringLiteral("&Edit"), this);
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    QMenu* screensMenu = MenuTitled(QStringLiteral("&Screens"));
    // A null position makes Qt append the menu at the end, so the Edit menu also appears when
    // there is no Screens menu.
    menuBar()->insertMenu(screensMenu ? screensMenu->menuAction() : nullptr, EditMenu);
    connect(EditMenu, &QMenu::aboutToShow, this, &TfrmMain::UpdateProjectActions);
    QMenu* align = new QMenu(QStringLiteral("Align"), EditMenu);
    QMenu* zoom = new QMenu(QStringLiteral("Zoom"), EditMenu);

    // Makes one command: an action owned by the window, with what it runs and the rule that
    // enables it. The rule is only stored here; UpdateEditActions evaluates it. A null menu leaves
    // the action reachable through a tool bar, another menu or its name.
    auto make = [this](const char* name, const char* caption, QMenu* menu, std::function<void()> run,
                       std::function<bool()> enabled, const QKeySequence& key = {}) {
        auto* a = new QAction(QLatin1String(caption), this);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        // AfterEditCommand follows whatever the command did, even when the command returned early,
        // so a command need not refresh the views itself.
        connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
            run();
            AfterEditCommand();
        });
        if (menu)
            menu->addAction(a);
        // Registering the action with the window as well means that a shortcut does not depend on
        // a menu holding the action.
        addAction(a);
        EditActionRules.emplace_back(a, std::move(enabled));
        return a;
    };
    // The lambdas below capture e by reference, which binds them to the member EditCmds and not to
    // this local name. They therefore stay valid after the function returns, for as long as the
    // window lives.
    TEditCommands& e = EditCmds;
    make("actUndo", "Undo", EditMenu, [&e] { e.actUndoExecute(); }, [&e] { return e.actUndoUpdate(); });
    make("actRedo", "Redo", EditMenu, [&e] { e.actRedoExecute(); }, [&e] { return e.actRedoUpdate(); });
    EditMenu->addSeparator();
    // Cut shares the rule of Copy, so the two are enabled and disabled together.
    make("actCut", "Cut", EditMenu, [&e] { e.actCutExecute(); }, [&e] { return e.actCopyUpdate(); });
    make("actCopy", "Copy", EditMenu, [&e] { e.actCopyExecute(); }, [&e] { return e.actCopyUpdate(); });
    make("actPaste", "Paste", EditMenu, [&e] { e.actPasteExecute(); }, [&e] { return e.actPasteUpdate(); });
    make("actDeleteSelected", "Delete Selected", EditMenu, [&e] { e.actDeleteSelectedExecute(); },
         [&e] { return e.actDeleteSelectedUpdate(); });
    make("actSelectAll", "Select All", EditMenu, [&e] { e.actSelectAllExecute(); },
         [&e] { return e.actSelectAllUpdate(); });
    EditMenu->addSeparator();
    make("actBringToFront", "Bring to Front", EditMenu, [&e] { e.actBringToFrontExecute(); },
         [&e] { return e.CanReorderSelection(); });
    make("actSendToBack", "Send To Back", EditMenu, [&e] { e.actSendToBackExecute(); },
         [&e] { return e.CanReorderSelection(); });
    make("actGroupSelecteds", "Group Selected", EditMenu, [&e] { e.actGroupSelectedsExecute(); },
         [&e] { return e.actGroupSelectedsUpdate(); });
    make("actUngroupSelecteds", "Ungroup Selected", EditMenu, [&e] { e.actUngroupSelectedsExecute(); },
         [&e] { return e.actUngroupSelectedsUpdate(); });
    make("actForceSnaping", "Force Snapping", EditMenu, [&e] { e.actForceSnapingExecute(); },
         [&e] { return e.actForceSnapingUpdate(); });
    EditMenu->addMenu(align);
    // The order of the rows is significant: the position of a row becomes its TAlignCommand value
    // in the loop below. A row added, removed or moved here needs the same change in the enum.
    const std::pair<const char*, const char*> alignNames[] = {
        {"actAlignLeft", "Align Left"},
        {"actAlignRight", "Align Right"},
        {"actAlignTop", "Align Top"},
        {"actAlignBottom", "Align Bottom"},
        {"actAlignVertialCenters", "Align Vertial Centers"},
        {"actAlignHorizontalCenters", "Align Horizontal Centers"},
        {"actMakeSameWidth", "Make Same Width"},
        {"actMakeSameHeight", "Make Same Height"},
        {"actMakeSameSize", "Make Same Size"},
        {"actSpaceEquallyVert", "Space Equally Vertical"},
        {"actSpaceEquallyHorz", "Space Equally Horizontal"},
        {"actStickHorizontal", "Stick Horizontal"},
        {"actStickVertical", "Stick Vertical"}};
    for (int i = 0; i < static_cast<int>(std::size(alignNames)); ++i) {
        // For example i = 0 gives "Align Left" the command with value 0, and i = 7 gives "Make
        // Same Height" the one with value 7. The command is captured by value, since the variable
        // ends with each pass.
        const auto command = static_cast<TAlignCommand>(i);
        make(alignNames[i].first, alignNames[i].second, align, [&e, command] { e.AlignExecute(command); },
             [&e, command] { return e.AlignUpdate(command); });
    }
    // The second "Make Same Height" runs the same command (on no menu).
    make("actSameHeight", "Make Same Height", nullptr, [&e] { e.AlignExecute(TAlignCommand::MakeSameHeight); },
         [&e] { return e.AlignUpdate(TAlignCommand::MakeSameHeight); });
    // "Move Layer Up" has its enabling rule only.
    make("actMoveLayerUp", "Move Layer Up", nullptr, [] {}, [this] { return ScreenCmds.LayerRowSelected > 0; });
    // The "Edit" and "Align and Distribute" tool bars hold the same actions as the menu, with their pictures.
    auto fillToolBar = [this](QToolBar* bar, std::initializer_list<const char*> names) {
        bar->setIconSize(QSize(20, 20)); // the pictures' own size
        for (const char* name : names) {
            // The lookup sees only actions already created. An empty name asks for a separator,
            // and a name that is not found yields one too, so a misspelt name shows up as a gap in
            // the bar.
            QAction* a = *name ? findChild<QAction*>(QLatin1String(name)) : nullptr;
            if (!a) {
                bar->addSeparator();
                continue;
            }
            a->setIcon(EditCommandImage(a->objectName()));
            bar->addAction(a);
        }
    };
    // Filled only now because the edit and align actions had to exist first; a command made
    // further down would not be found.
    fillToolBar(ToolBars[1], {"actUndo", "actRedo", "", "actCut", "actCopy", "actPaste", "actDeleteSelected",
                              "actSelectAll", "", "actBringToFront", "actSendToBack", "", "actGroupSelecteds",
                              "actUngroupSelecteds"});
    fillToolBar(ToolBars[8], {"actAlignLeft", "actAlignRight", "actAlignTop", "actAlignBottom",
                              "actAlignVertialCenters", "actAlignHorizontalCenters", "", "actMakeSameWidth",
                              "actMakeSameHeight", "actMakeSameSize", "", "actSpaceEquallyVert",
                              "actSpaceEquallyHorz", "", "actStickHorizontal", "actStickVertical", "",
                              "actForceSnaping"});
    EditMenu->addMenu(zoom);
    make("actZoomIn", "Zoom In", zoom, [&e] { e.actZoomInExecute(); }, [&e] { return e.actZoomUpdate(); });
    make("actZoomOut", "Zoom Out", zoom, [&e] { e.actZoomOutExecute(); }, [&e] { return e.actZoomUpdate(); });
    make("actFitToScreen", "Fit To Screen", zoom,
         [this] {
             // The viewport is measured rather than the whole view, so the frame and scroll bars
             // do not count as room for the screen. Without a view, 640 by 480 stands in.
             const QSize area = DisplayForm->View() ? DisplayForm->View()->viewport()->size() : QSize(640, 480);
             EditCmds.actFitToScreenExecute(area.width(), area.height());
         },
         [&e] { return e.actFitToScreenUpdate(); });

    // The screens menu: import and export of screen files, printing.
    if (screensMenu) {
        // These four commands exist only when the Screens menu was found; otherwise neither their
        // actions nor their rules are created.
        screensMenu->addSeparator();
        make("actImportScreen", "Import Screen", screensMenu,
             [this] { ScreenImport::actImportScreenExecute(State, ScreenCmds); },
             [this] { return ScreenImport::actImportScreenUpdate(State); });
        make("actExportScreen", "Export Screen", screensMenu, [this] { actExportScreenExecute(State.Project); },
             [this] { return actExportScreenUpdate(State.Project); });
        screensMenu->addSeparator();
        make("actPrint", "Print", screensMenu, [this] { PrintCurrentScreen(false); },
             [&e] { return e.actPrintUpdate(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
        make("actPrintPreview", "Print Preview", screensMenu, [this] { PrintCurrentScreen(true); },
             [&e] { return e.actPrintUpdate(); });
    }

    // The custom library objects, offered on the palette's context menu.
    QAction* importObject = make("actImportObject", "ImportObject", nullptr, [this] { actImportObjectExecute(); },
                                 [] { return true; });
    importObject->setToolTip(QStringLiteral("Import object"));
    QAction* deleteObject = make("actDeleteObject", "Delete Custom Object", nullptr,
                                 [this] { actDeleteObjectExecute(); }, [this] { return actDeleteObjectUpdate(); });
    deleteObject->setToolTip(QStringLiteral("Delete custom object"));
    // The rule and actAddObjectExecute both ask NewObjectGroup, so the command is offered just
    // when it has a group to work on.
    QAction* addObject = make("actAddObject", "Add New Object", nullptr, [this] { actAddObjectExecute(); },
                              [this] { return NewObjectGroup(State.CurrentScreen) != nullptr; });
    // The context menu holds the same action objects as the Edit menu, so one enabling state
    // serves both. The closing empty name in the list sets "Add New Object" apart from the rest.
    AdvPopupMenu1 = new QMenu(this);
    AdvPopupMenu1->setObjectName(QStringLiteral("AdvPopupMenu1"));
    for (const char* name : {"actCut", "actCopy", "actPaste", "actDeleteSelected", "", "actBringToFront",
                             "actSendToBack", "actGroupSelecteds", "actUngroupSelecteds", ""})
        if (QAction* a = *name ? findChild<QAction*>(QLatin1String(name)) : nullptr)
            AdvPopupMenu1->addAction(a);
        else
            AdvPopupMenu1->addSeparator();
    AdvPopupMenu1->addAction(addObject);
    if (DisplayForm->View())
        DisplayForm->View()->OnPopupMenu = [this](const QPoint& global) {
            // The rules run before the menu appears, so that its entries fit the selection at the
            // moment of the click.
            UpdateEditActions();
            AdvPopupMenu1->popup(global);
        };
    // The caption goes in as the suggestion and comes back as the answer. It is overwritten on a
    // cancel too, so callers must use it only when the result is true. An entry of blanks alone is
    // trimmed to nothing and counts as a cancel.
    AskObjectCaption = [this](QString& caption) {
        bool ok = false;
        caption = QInputDialog::getText(this, QStringLiteral("Add New Object"), QStringLiteral("Object caption:"),
                                        QLineEdit::Normal, caption, &ok)
                      .trimmed();
        return ok && !caption.isEmpty();
    };
    // With this policy Qt builds the context menu from the widget's own actions, which is why the
    // two commands are added to ToolsForm and no menu is made.
    ToolsForm->setContextMenuPolicy(Qt::ActionsContextMenu);
    ToolsForm->addAction(importObject);
    ToolsForm->addAction(deleteObject);
    LoadLibraryObjects();

    // The zoom box and slider.
    EditCmds.OnZoomChanged = [this] {
        {
            QSignalBlocker block(DgrZoomSelector1);
            DgrZoomSelector1->setEditText(EditCmds.ZoomText);
        }
        {
            // Without the blocker, setValue would emit valueChanged and call JvxSlider1Change,
            // turning the report of a zoom into another zoom command.
            QSignalBlocker block(JvxSlider1);
            JvxSlider1->setValue(EditCmds.SliderPosition);
        }
        if (DisplayForm)
            DisplayForm->Refresh();
    };
    // The activated signal comes from a choice by the user, not from text set by code, so
    // OnZoomChanged cannot start this handler.
    connect(DgrZoomSelector1, &QComboBox::activated, this,
            [this](int index) { EditCmds.DgrZoomSelector1Change(DgrZoomSelector1->itemText(index)); });
    // The command answers with the text to show, which replaces what was typed. The box must be
    // editable, as lineEdit() is null otherwise.
    connect(DgrZoomSelector1->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        const QString text = EditCmds.DgrZoomSelector1Enter(DgrZoomSelector1->currentText());
        QSignalBlocker block(DgrZoomSelector1);
        DgrZoomSelector1->setEditText(text);
    });
    connect(JvxSlider1, &QSlider::valueChanged, this, [this](int position) { EditCmds.JvxSlider1Change(position); });
    // So far the rules are only stored; this first evaluation gives the actions their starting
    // state.
    UpdateEditActions();
}

// Brings the window in line after a command, whether it came from an action made above or from the
// design surface through OnCommandRun. The surface may be missing, but DisplayForm must exist.
void TfrmMain::AfterEditCommand()
{
    // The component and screen lists follow the command (only changed entries are touched).
    SyncScreenViews();
    if (TDesignSurface* surface = DisplayForm->Surface())
        surface->ShowSelectionStatus();
    DisplayForm->Refresh();
    UpdateProjectActions();
}

// Evaluates every stored rule, so the rules should stay cheap and free of side effects. It can run
// with no screen open, and each rule has to cope with that.
void TfrmMain::UpdateEditActions()
{
    for (auto& [action, enabled] : EditActionRules)
        action->setEnabled(enabled());
    // The zoom controls follow each new screen.
    static const TDiagram* shown = nullptr;
    const TDiagram* current = State.CurrentScreen ? State.CurrentScreen->Diagram() : nullptr;
    DgrZoomSelector1->setEnabled(current != nullptr);
    JvxSlider1->setEnabled(current != nullptr);
    // The zoom controls are synchronised only when the diagram differs from the one last seen, not
    // on each refresh. Going from a screen to none and back synchronises again, since the null in
    // between is remembered too. With no screen the controls are disabled and keep their last
    // values.
    if (current != shown) {
        shown = current;
        if (current)
            EditCmds.SyncZoomViews();
    }
}

// The zoom box is left as it is: the call goes to the view, to cancel a mouse operation there, and
// does nothing without a current screen.
void TfrmMain::DgrZoomSelector1Escape()
{
    if (State.CurrentScreen && DisplayForm && DisplayForm->View())
        DisplayForm->View()->CancelMouseOperation();
}

void TfrmMain::PrintCurrentScreen(bool preview)
{
    if (!State.CurrentScreen)
        return;
    int width = 0, height = 0;
    ScreenCmds.DisplaySizeOf(*State.CurrentScreen, width, height);
    // The screen is drawn once into an image of its display size, and both the preview and the
    // printer get that same image.
    const QImage image = TScreenCommands::RenderScreen(*State.CurrentScreen, width, height);
    if (preview)
        ShowScreenPrintPreview(this, image, State.CurrentScreen->Name);
    else
        PrintScreen(this, image, State.CurrentScreen->Name);
}

// Reads the whole library folder again and replaces the registrations, so it is to be called after
// a change to the library's files.
void TfrmMain::LoadLibraryObjects()
{
    RegisterLibraryObjects(TLibraryStore(State.LibraryFolder).Load());
}

// Replaces the library entries in two places that must agree: the palette lists objects by
// caption, while the surface finds their text by registered name. Without a palette nothing is
// changed in either.
void TfrmMain::RegisterLibraryObjects(const QList<TLibraryObject>& objects)
{
    TToolsPalette* palette = ToolsForm->Palette();
    if (!palette)
        return;
    palette->LibraryItems.clear();
    TDesignSurface* surface = DisplayForm ? DisplayForm->Surface() : nullptr;
    if (surface)
        surface->LibraryObjects.clear();
    for (const TLibraryObject& object : objects) {
        palette->LibraryItems.append({object.Caption, QStringLiteral("Default")});
        if (surface)
            surface->LibraryObjects.insert(object.RegisteredName(), object.Text);
    }
    // The rebuild comes last, once the new list is complete.
    ToolsForm->RebuildPalette(ControlRegistry());
}

void TfrmMain::actImportObjectExecute()
{
    const QString file = Dialogs().GetOpenFileName(QStringLiteral("Import object"), QString(), State.ObjectFileFilter);
    if (file.isEmpty())
        return;
    // A failed import leaves the present registrations untouched.
    if (TLibraryStore(State.LibraryFolder).ImportObject(file))
        LoadLibraryObjects();
}

bool TfrmMain::actDeleteObjectUpdate() const
{
    const TToolsPalette* palette = ToolsForm->Palette();
    if (!palette || palette->SelectedButton.isEmpty())
        return false;
    // The first button with the selected caption decides. Buttons under "Common" and "Basic"
    // cannot be deleted, and a caption found in no category gives false.
    for (const TPaletteCategory& category : palette->Categories)
        for (const auto& button : category.Buttons)
            if (button.Caption == palette->SelectedButton)
                return category.Caption != QLatin1String("Common") && category.Caption != QLatin1String("Basic");
    return false;
}

void TfrmMain::actDeleteObjectExecute()
{
    TToolsPalette* palette = ToolsForm->Palette();
    const TLibraryStore store(State.LibraryFolder);
    // Read before the deletion, so the list still holds the object. The shortened list is
    // registered afterwards instead of a fresh reading of the folder, which could bring back an
    // object whose file remained.
    QList<TLibraryObject> registered = store.Load();
    // The rule is asked again here, and first, because it also covers a null palette; only then is
    // palette used.
    if (!actDeleteObjectUpdate() || !store.DeleteObject(palette->SelectedButton))
        return;
    // The item's registration goes (also when its file could not be deleted), then the palette is built anew.
    const int index = FindRegisteredControlIndex(registered, QStringLiteral("LIB_") + palette->SelectedButton);
    if (index >= 0)
        registered.removeAt(index);
    // Cleared only after the lookup above has used it. Left in place, it would name a button that
    // the rebuilt palette no longer has.
    palette->SelectedButton.clear();
    RegisterLibraryObjects(registered);
}

void TfrmMain::actAddObjectExecute()
{
    TGroupBlock* group = NewObjectGroup(State.CurrentScreen);
    if (!group)
        return;
    // The group's name is the suggested caption. A missing handler or a cancelled question ends
    // the command before anything is stored.
    QString caption = group->Name;
    if (!AskObjectCaption || !AskObjectCaption(caption))
        return;
    TDiagram& d = *State.CurrentScreen->Diagram();
    // What is stored is the text of the diagram's current selection; the group supplies only the
    // suggested name.
    if (!TLibraryStore(State.LibraryFolder).AddObject(caption, d.CopySelectionText()))
        return;
    if (TToolsPalette* palette = ToolsForm->Palette())
        palette->SelectedButton.clear();
    LoadLibraryObjects(); // registers "LIB_" + caption and rebuilds the palette
    // The group takes the object's caption as its name when no other object of the project has it.
    if (group->Name != caption && !State.Project.IsNameUsed(caption)) {
        // If "Group1" is stored as "Pump", the group becomes "Pump" only while that name is free;
        // otherwise it stays "Group1" and the library object is kept all the same. The project is
        // marked modified here for the rename, not for the addition to the library.
        group->Name = caption;
        ScreenCmds.FillComponentsList();
        State.Modified = true;
    }
}
