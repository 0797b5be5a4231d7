/*
 * Connects the design surface to the rest of the program by forwarding its questions and requests
 * to TMainState, TScreenCommands and TEditCommands. The three are held by reference and not owned,
 * so they must outlive this object. News for the windows leaves through std::function members,
 * which are tested before the call, so the host also works while none of them is set. RunCommand
 * turns a key or wheel command into a TEditCommands call and then reports it through OnCommandRun.
 */
#include "app/AppDesignHost.h"
#include "app/EditCommands.h"
#include "app/MainInspector.h"

#include "app/MainState.h"
#include "app/ScreenCommands.h"
#include "platform/Settings.h"
#include "project/MyScreen.h"

TAppDesignHost::TAppDesignHost(TMainState& state, TScreenCommands& screens, TEditCommands& edit)
    : FState(state), FScreens(screens), FEdit(edit)
{
}

TMyScreen* TAppDesignHost::CurrentScreen() const { return FState.CurrentScreen; }
bool TAppDesignHost::IsFT800Project() const { return FState.IsFT800Project(); }
// actPasteExecute raises this flag while it inserts the clipboard's controls and lowers it before
// it shows an error message.
bool TAppDesignHost::Pasting() const { return FState.Pasting; }
bool TAppDesignHost::LoadingProject() const { return FState.LoadingProject; }
bool TAppDesignHost::PlacingComponent() const { return FState.PlacingComponent; }
void TAppDesignHost::SetPlacingComponent(bool on) { FState.PlacingComponent = on; }
void TAppDesignHost::SetModified() { FState.Modified = true; }
void TAppDesignHost::SetJustOpened(bool on) { FState.JustOpened = on; }
QString TAppDesignHost::ProjectFileName() const { return FState.ProjectFileName; }
// This and the next three getters hand out references into TScreenCommands, so what the caller
// writes through them changes the shared view models directly.
QStringList& TAppDesignHost::ComponentsItems() { return FScreens.ComponentsCBItems; }
QString& TAppDesignHost::ComponentsText() { return FScreens.ComponentsCBText; }
std::vector<TLayerRow>& TAppDesignHost::LayerRows() { return FScreens.LayerRows; }
int& TAppDesignHost::LayerRowSelected() { return FScreens.LayerRowSelected; }

void TAppDesignHost::DisplaySize(int& width, int& height) const
{
    // Set before the screen is tested, so the caller gets 320 by 240 when no screen is current.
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
    // Calling an empty std::function throws, hence this test before the callbacks here and below.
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
    // With no hook installed the caller gets the NoInspector() object, so it has a reference to
    // use and need not test for null.
    return FState.InspectorHook ? *FState.InspectorHook : NoInspector();
}

bool TAppDesignHost::ClipboardHasControls() const
{
    // The editing commands read only the diagram's own format from the clipboard.
    return FEdit.ReadClipboard && !FEdit.ReadClipboard().isEmpty();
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
    // Handled ahead of the screen test because it works without a current screen. It returns
    // early, so OnCommandRun is not told about it.
    if (command == TDesignCommand::ShowUserCode) {
        if (OnShowUserCode)
            OnShowUserCode();
        return;
    }
    if (!FState.CurrentScreen)
        return;
    switch (command) {
    case TDesignCommand::ZoomIn: FEdit.actZoomInExecute(); break;
    case TDesignCommand::ZoomOut: FEdit.actZoomOutExecute(); break;
    case TDesignCommand::Copy: FEdit.actCopyExecute(); break;
    case TDesignCommand::Cut: FEdit.actCutExecute(); break;
    case TDesignCommand::Paste: FEdit.actPasteExecute(); break;
    case TDesignCommand::Undo: FEdit.actUndoExecute(); break;
    case TDesignCommand::Redo: FEdit.actRedoExecute(); break;
    case TDesignCommand::SelectAll: FEdit.actSelectAllExecute(); break;
    case TDesignCommand::DeleteSelected: FEdit.actDeleteSelectedExecute(); break;
    // Not reached, since this command returned above; the label keeps the switch complete for the
    // enum values used here.
    case TDesignCommand::ShowUserCode: break;
    }
    // Told even when the command found nothing to do, for example Undo with no step left.
    if (OnCommandRun)
        OnCommandRun();
}
