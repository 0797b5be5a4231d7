#include "app/AppDesignHost.h"
#include "app/MainInspector.h"

#include "app/MainState.h"
#include "app/ScreenCommands.h"
#include "platform/Settings.h"
#include "project/MyScreen.h"
#include "platform/diagram/Diagram.h"

TAppDesignHost::TAppDesignHost(TMainState& state, TScreenCommands& screens) : FState(state), FScreens(screens) {}

TMyScreen* TAppDesignHost::CurrentScreen() const { return FState.CurrentScreen; }
bool TAppDesignHost::IsFT800Project() const { return FState.IsFT800Project(); }
bool TAppDesignHost::Pasting() const { return FState.Pasting; }
bool TAppDesignHost::LoadingProject() const { return FState.LoadingProject; }
bool TAppDesignHost::PlacingComponent() const { return FState.PlacingComponent; }
void TAppDesignHost::SetPlacingComponent(bool on) { FState.PlacingComponent = on; }
void TAppDesignHost::SetModified() { FState.Modified = true; }
void TAppDesignHost::SetJustOpened(bool on) { FState.JustOpened = on; }
QString TAppDesignHost::ProjectFileName() const { return FState.ProjectFileName; }
QStringList& TAppDesignHost::ComponentsItems() { return FScreens.ComponentsCBItems; }
QString& TAppDesignHost::ComponentsText() { return FScreens.ComponentsCBText; }
std::vector<TLayerRow>& TAppDesignHost::LayerRows() { return FScreens.LayerRows; }
int& TAppDesignHost::LayerRowSelected() { return FScreens.LayerRowSelected; }

void TAppDesignHost::DisplaySize(int& width, int& height) const
{
    width = 320;
    height = 240;
    if (FState.CurrentScreen)
        FScreens.DisplaySizeOf(*FState.CurrentScreen, width, height);
}

TDefaultFonts TAppDesignHost::DefaultFonts() const
{
    return ProgramDefaultFonts();
}

QString TAppDesignHost::NewObjectName(const QString& className) const
{
    return FState.Project.NewObjectName(className);
}

void TAppDesignHost::ViewsChanged()
{
    if (OnViewsChanged)
        OnViewsChanged();
}

void TAppDesignHost::UpdateStatusBar(const QString& first, const QString& screen, const QString& project)
{
    if (OnStatus)
        OnStatus(first, screen, project);
}

void TAppDesignHost::SetCoordinates(const QString& text)
{
    if (OnCoordinates)
        OnCoordinates(text);
}

IInspectorHook& TAppDesignHost::Inspector()
{
    return FState.InspectorHook ? *FState.InspectorHook : NoInspector();
}

bool TAppDesignHost::ClipboardHasControls() const
{
    return ClipboardText && ClipboardText().trimmed().startsWith(QLatin1String("object "), Qt::CaseInsensitive);
}

void TAppDesignHost::SetScreenCursor(int number)
{
    if (OnCursor)
        OnCursor(number);
}

void TAppDesignHost::ClearPaletteDrag()
{
    if (OnClearPaletteDrag)
        OnClearPaletteDrag();
}

void TAppDesignHost::RunCommand(TDesignCommand command)
{
    TMyScreen* screen = FState.CurrentScreen;
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    auto lockedLayer = [&d](const TDiagramControl* c) {
        return c->LayerNumber >= 0 && c->LayerNumber < d.Layers.size() && !d.Layers[c->LayerNumber].Editable;
    };
    auto deleteSelected = [&] {
        // Controls of locked layers stay.
        for (int i = d.SelectedCount() - 1; i >= 0; --i)
            if (lockedLayer(d.Selected(i)))
                d.Unselect(d.Selected(i));
        if (d.SelectedCount() == 0)
            return false;
        d.DeleteSelected();
        return true;
    };
    switch (command) {
    case TDesignCommand::ZoomIn:
    case TDesignCommand::ZoomOut:
        d.SetZoom(command == TDesignCommand::ZoomIn ? std::min(999, d.Zoom + 10) : std::max(10, d.Zoom - 10));
        FState.CurrentZoom = d.Zoom;
        if (OnZoomChanged)
            OnZoomChanged();
        return;
    case TDesignCommand::Copy:
        if (SetClipboardText)
            SetClipboardText(d.CopySelectionText());
        return;
    case TDesignCommand::Cut:
        if (SetClipboardText)
            SetClipboardText(d.CopySelectionText());
        if (deleteSelected())
            d.PushUndoStack(QStringLiteral("Cut"));
        break;
    case TDesignCommand::Paste:
        if (ClipboardText) {
            FState.Pasting = true;
            if (d.PasteText(ClipboardText()))
                d.PushUndoStack(QStringLiteral("Paste"));
            FState.Pasting = false;
        }
        break;
    case TDesignCommand::Undo: d.Undo(); break;
    case TDesignCommand::Redo: d.Redo(); break;
    case TDesignCommand::SelectAll: d.SelectAll(); return;
    case TDesignCommand::DeleteSelected:
        if (deleteSelected())
            d.PushUndoStack(QStringLiteral("Delete"));
        break;
    case TDesignCommand::ShowUserCode:
        if (OnShowUserCode)
            OnShowUserCode();
        return;
    }
    FState.Modified = true;
    FScreens.FillComponentsList();
    ViewsChanged();
}
