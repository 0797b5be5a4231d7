// The main window's wiring of the design surface, the components palette and the layers panel.
#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "designer/DesignSurface.h"
#include "app/ui/ProjectSettingsWindow.h"
#include "editor/ui/UserCodeForm.h"
#include "designer/ui/DesignCursors.h"
#include "app/ui/Panels.h"
#include "project/MyScreen.h"
#include "designer/ui/DiagramView.h"
#include "platform/diagram/ControlRegistry.h"
#include "platform/diagram/Diagram.h"

void TfrmMain::WireDesignSurface()
{
    TAppDesignHost& host = DesignHost;
    DisplayForm->Attach(host);
    ToolsForm->Attach(host);
    LayerSelectorForm->Attach(host);
    DisplayForm->SetShowHints(ProgramSettings().GetShowHintOnUselected());

    // The coordinate panel of the status bar.
    auto* coordinates = new QLabel(this);
    coordinates->setObjectName(QStringLiteral("CoordinatesPanel"));
    coordinates->setAccessibleName(QStringLiteral("Coordinates"));
    coordinates->setMinimumWidth(110);
    statusBar()->insertPermanentWidget(0, coordinates);

    // A selection of many components reports each one: the views follow once, when the event loop turns.
    host.OnViewsChanged = [this] {
        if (FViewsPending)
            return;
        FViewsPending = true;
        QTimer::singleShot(0, this, [this] {
            FViewsPending = false;
            if (FDestroying)
                return;
            SyncScreenViews();
            LayerSelectorForm->ShowRows();
            DisplayForm->Refresh();
        });
    };
    Inspector.SurfaceBusyQuery = [this] {
        const TDesignSurface* surface = DisplayForm->Surface();
        return surface && surface->Busy();
    };
    host.OnStatus = [this](const QString& first, const QString& screen, const QString& project) {
        Inspector.UpdateStatusBar(first, screen, project);
    };
    host.OnCoordinates = [coordinates](const QString& text) { coordinates->setText(text); };
    host.OnCursor = [this](int number) {
        const QCursor cursor = number ? ScreenCursor(number) : QCursor(Qt::ArrowCursor);
        if (number)
            QApplication::setOverrideCursor(cursor);
        else
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
        if (TDiagramView* view = DisplayForm->View())
            view->viewport()->setCursor(number ? cursor : QCursor(Qt::ArrowCursor));
        ToolsForm->ShowArmed(); // a placement starts or ends with its cursor
    };
    host.OnClearPaletteDrag = [this] {
        if (TToolsPalette* palette = ToolsForm->Palette()) {
            palette->DraggedItem.clear();
            palette->SelectedButton.clear();
            palette->Dragging = false;
        }
    };
    host.OnShowUserCode = [this] { GiveKeysTo(UserCodePanel); };
    host.OnCommandRun = [this] { AfterEditCommand(); };

    // The layers grid follows the screen views.
    ScreenCmds.OnViewsChanged = [this] {
        SyncScreenViews();
        LayerSelectorForm->ShowRows();
    };
    // Every screen's diagram reports to the surface.
    State.Project.OnScreenCreated = [this](TMyScreen& screen) { DisplayForm->BindScreen(screen); };
    DisplayForm->View()->CanAcceptDrop = [this] {
        return ToolsForm->Palette() && !ToolsForm->Palette()->DraggedItem.isEmpty();
    };
    ToolsForm->DisplayVisible = [this] { return DisplayPanel && DisplayPanel->isVisible(); };
    ToolsForm->FocusDisplay = [this] {
        if (DisplayPanel && DisplayPanel->isVisible()) {
            DisplayPanel->raise();
            DisplayForm->View()->setFocus(Qt::OtherFocusReason);
        }
    };
    Lifecycle.Views.RegisterPalette = [this] { ToolsForm->RebuildPalette(ControlRegistry()); };
    LoadLibraryObjects(); // the palette with the library objects

    // The zoom box and slider: see CreateEditActions.
}

void TfrmMain::WireProjectSettings()
{
    TProjectSettingsViews& v = frmOptions->Logic.Views;
    v.AdaptScreenToController = [this](TMyScreen& screen) {
        if (TDesignSurface* surface = DisplayForm->Surface())
            surface->AdaptScreenToController(screen);
    };
    v.RebuildPalette = [this] { ToolsForm->RebuildPalette(ControlRegistry()); };
    v.RepaintScreens = [this] { RenderCurrentScreen(); };
    // After a change of compiler: the new language's events code, written when it is not there yet, is loaded.
    v.LoadGeneratedCodeView = [this] {
        Lifecycle.StartEventsCodeFile();
        if (Lifecycle.Views.LoadGeneratedCodeView)
            Lifecycle.Views.LoadGeneratedCodeView();
    };
    v.ProjectSettingsChanged = [this] {
        if (Lifecycle.Views.ProjectSettingsChanged)
            Lifecycle.Views.ProjectSettingsChanged();
    };
    v.ResourcePanelActionChecked = [this] { return actViewResourcePanel && actViewResourcePanel->isChecked(); };
    v.UserCode = &UserCodeForm->Document();
    Lifecycle.Views.ShowProjectSettings = [this] { return frmOptions->Execute(); };
    connect(actProjectSettings, &QAction::triggered, this, [this] {
        if (!Lifecycle.ProjectOpen())
            return;
        frmOptions->Execute();
        UpdateProjectActions();
        UpdateViewActions();
    });
}
