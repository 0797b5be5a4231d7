#pragma once
// The screen commands of the main window over the project's screens: add, delete, find, select and step
// through screens, and the models of the views that stay in step with the screen list (the screens box, the
// display's tab set, the layer grid, the components box). Windows show these models; nothing here needs one.
#include "designer/LayerRows.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TMainState;
class TMyScreen;


class TScreenCommands {
public:
    explicit TScreenCommands(TMainState& state);

    // --- view models
    QStringList ScreensCBItems;    // screen names in the order the screens were added
    int ScreensCBIndex = -1;
    QStringList Tabs;              // the display tab set: one tab per screen, same order
    int ActiveTab = -1;
    bool TabsVisible = false;
    QStringList ComponentsCBItems; // controls of the current screen, diagram order
    QString ComponentsCBText;      // the selected control's name or "<n> objects selected"
    std::vector<TLayerRow> LayerRows;
    int LayerRowSelected = -1;
    QString DisplayCaption = QStringLiteral("Display");
    bool DisplayVisible = true;
    QString SaveBMPInitialDir;

    // Told after the views changed (the windows then show the models again).
    std::function<void()> OnViewsChanged;
    // Told after the current screen changed (the display shows it).
    std::function<void()> OnCurrentScreenChanged;

    // --- operations
    // Adds a screen; null creates a new one (unique name, portrait where the board forces it).
    TMyScreen* AddScreen(TMyScreen* screen = nullptr);
    // Registers a screen read from the project file in the views.
    void InitScreen(TMyScreen* screen);
    // The views from the project's screens after a project was read; the current screen is selected.
    void RebuildViews();
    TMyScreen* GetCurrentScreen() const; // the screen named by the screens box's text
    TMyScreen* GetStartScreen() const;
    void ScreensCBSelect();
    void AdvOfficeTabSet1Change(int tabIndex);
    void SetCurrentScreen(TMyScreen* screen);
    void FillComponentsList();
    void RefreshLayerGrid(TMyScreen* screen);
    void RefreshDisplayCaption();
    // A screen was renamed: its line in the screens box, its tab and the display caption follow.
    void RenameScreen(const QString& oldName, const QString& newName);
    // Deletes the screen named in the screens box.
    void DeleteScreen();
    void EraseScreensCB();
    void SetDiagramModified();

    // --- actions
    void actNewScreenExecute() { AddScreen(nullptr); }
    // Asks before deleting; refuses the only screen.
    void actDeleteScreenExecute();
    void actNextScreenExecute() { Step(+1); }
    void actPreviousScreenExecute() { Step(-1); }
    // Asks for a file name (".bmp" forced) and writes the current screen at zoom 100 without rulers; false when
    // nothing was written (failures are shown).
    bool actSaveScreenToBMPExecute();
    bool actNewScreenUpdate() const;
    bool actDeleteScreenUpdate() const;
    bool actNextScreenUpdate() const;
    bool actPreviousScreenUpdate() const { return actNextScreenUpdate(); }
    bool actSaveScreenToBMPUpdate() const { return actDeleteScreenUpdate(); }

    // The current screen drawn as the device shows it (display size, zoom 100, no rulers).
    static QImage RenderScreen(const TMyScreen& screen, int displayWidth, int displayHeight);
    // Writes that picture as a bitmap file; false with an error.
    bool SaveScreenToBmp(const TMyScreen& screen, const QString& fileName, QString* error = nullptr) const;
    // The display size of a screen: the project's page size, swapped for a portrait screen.
    void DisplaySizeOf(const TMyScreen& screen, int& width, int& height) const;

private:
    void Step(int direction);
    void Changed();
    TMainState& FState;
};
