#pragma once
// The main window's side of the design surface, the layers panel and the palette: the project state, the
// screen commands' view models, the program settings and the editing commands on the current screen. The
// surface's keys and wheel run the same editing commands as the menu and the tool bars.
#include "designer/DesignHost.h"

#include <functional>

class TEditCommands;
class TMainState;
class TScreenCommands;

class TAppDesignHost : public IDesignHost {
public:
    TAppDesignHost(TMainState& state, TScreenCommands& screens, TEditCommands& edit);

    TMyScreen* CurrentScreen() const override;
    bool IsFT800Project() const override;
    bool Pasting() const override;
    bool LoadingProject() const override;
    bool PlacingComponent() const override;
    void SetPlacingComponent(bool on) override;
    void SetModified() override;
    void SetJustOpened(bool on) override;
    QString ProjectFileName() const override;
    void DisplaySize(int& width, int& height) const override;
    TDefaultFonts DefaultFonts() const override;
    QString NewObjectName(const QString& className) const override;
    QStringList& ComponentsItems() override;
    QString& ComponentsText() override;
    std::vector<TLayerRow>& LayerRows() override;
    int& LayerRowSelected() override;
    void ViewsChanged() override;
    void UpdateStatusBar(const QString& first, const QString& screen, const QString& project) override;
    void SetCoordinates(const QString& text) override;
    IInspectorHook& Inspector() override;
    void RunCommand(TDesignCommand command) override;
    bool ClipboardHasControls() const override;
    void SetScreenCursor(int number) override;
    void ClearPaletteDrag() override;

    // The windows' parts (each may be empty).
    std::function<void()> OnViewsChanged;
    std::function<void(const QString& first, const QString& screen, const QString& project)> OnStatus;
    std::function<void(const QString& text)> OnCoordinates;
    std::function<void(int cursor)> OnCursor;
    std::function<void()> OnClearPaletteDrag;
    std::function<void()> OnShowUserCode;
    // Told after an editing command ran from a key or the wheel (the windows follow as after a menu command).
    std::function<void()> OnCommandRun;

private:
    TMainState& FState;
    TScreenCommands& FScreens;
    TEditCommands& FEdit;
};
