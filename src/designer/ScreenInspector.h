#pragma once
// The screen page of the inspector form: the current screen's name, start flag, colour, orientation, flags,
// ruler and grid, with their edits on the screen and its diagram (one undo step each), the one-start-screen
// rule and the "Force Snapping" operation. In EVE projects it also fills the screen events page.
#include "designer/InspectorForm.h"
#include "designer/InspectorHost.h"

#include <functional>
#include <vector>

class TMyScreen;
class TObjectInspector;

class TScreenInspector {
public:
    TScreenInspector(TInspectorForm& form, IInspectorHost& host, TObjectInspector& object);
    ~TScreenInspector();
    TScreenInspector(const TScreenInspector&) = delete;
    TScreenInspector& operator=(const TScreenInspector&) = delete;

    // --- what the page needs of the main window (set by it; tests set them)
    std::function<std::vector<TMyScreen*>()> Screens;   // project order
    std::function<int()> ControllerKind;                // 16 FT800, 17 FT801: no "Orientation"
    // The settings size the current screen's page again from the display-size text (after an orientation).
    std::function<void()> ApplyDisplaySize;
    // A screen was renamed: the screens box, the tabs and the design panel's caption follow.
    std::function<void(const QString& oldName, const QString& newName)> ScreenRenamed;
    // The design surface's ruler timer runs exactly while both rulers are visible.
    std::function<void(bool run)> RulerTimer;

    // Fills the screen page (and in EVE projects the screen events page) for the screen.
    void FillScreenInspector(TMyScreen* screen);
    void ScreenInspectorChange(TInspectorItem& item, const QString& value);
    void CurrScreen_ChangeProperty(TInspectorItem& item, const QString& value);
    void ScreenInspectorEdit(TInspectorItem& item, const QString& value, bool& accept);
    void RemoveStartScreens();
    void PromoteStartScreen();
    // Rounds the selected components onto the grid when it is active and visible; one undo step
    // "Force Snapping" when something moved.
    void SnapSelectionToGrid();

private:
    void Rename(TInspectorItem& item, const QString& value);
    void PushStep(const QString& name, bool keptBackWhileMouseDown);
    TInspectorForm& FForm;
    IInspectorHost& FHost;
    TObjectInspector& FObject;
};
