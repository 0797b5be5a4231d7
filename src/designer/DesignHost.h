#pragma once
// What the design surface, the layers panel and the palette need of the main window: the current screen,
// the project's flags, the views they keep in step (components box, layer rows, status bar), the inspector
// and the main window's commands. The application implements it over its state; tests use a small fake.
#include "designer/InspectorHook.h"
#include "designer/LayerRows.h"

#include <QString>
#include <QStringList>
#include <vector>

#include "designer/DefaultFonts.h"

class TMyScreen;

// The main window's commands that keys and the mouse wheel run on the current screen.
enum class TDesignCommand : uint8_t { ZoomIn, ZoomOut, Copy, Cut, Paste, Undo, Redo, SelectAll, DeleteSelected,
                                      ShowUserCode };

class IDesignHost {
public:
    virtual ~IDesignHost() = default;

    virtual TMyScreen* CurrentScreen() const = 0;
    virtual bool IsFT800Project() const = 0;
    virtual bool Pasting() const { return false; }
    virtual bool LoadingProject() const { return false; }
    virtual bool PlacingComponent() const = 0;
    virtual void SetPlacingComponent(bool on) = 0;
    virtual void SetModified() = 0;
    virtual void SetJustOpened(bool on) { (void)on; }
    virtual QString ProjectFileName() const { return {}; }
    // The display size of the current screen in pixels (swapped for a portrait screen).
    virtual void DisplaySize(int& width, int& height) const = 0;
    virtual TDefaultFonts DefaultFonts() const { return {}; }
    // A name for a new control of the class, unique in the project (empty: the diagram picks one).
    virtual QString NewObjectName(const QString& className) const { (void)className; return {}; }

    // --- views kept in step
    virtual QStringList& ComponentsItems() = 0;
    virtual QString& ComponentsText() = 0;
    virtual std::vector<TLayerRow>& LayerRows() = 0;
    virtual int& LayerRowSelected() = 0;
    // Tells the windows that the views changed.
    virtual void ViewsChanged() {}
    // The status bar's first panels: what is selected, the screen's name, the project file's name.
    virtual void UpdateStatusBar(const QString& first, const QString& screen, const QString& project)
    {
        (void)first;
        (void)screen;
        (void)project;
    }
    // The status bar's coordinate panel (panel 4).
    virtual void SetCoordinates(const QString& text) { (void)text; }

    // --- neighbours
    virtual IInspectorHook& Inspector() { return NoInspector(); }
    virtual void RunCommand(TDesignCommand command) { (void)command; }
    // The clipboard holds the diagram's own format.
    virtual bool ClipboardHasControls() const { return false; }
    // The screen cursor during a placement (0 the default, 100..127 the component cursors).
    virtual void SetScreenCursor(int number) { (void)number; }
    // The palette's dragged item is cleared and its selected button released.
    virtual void ClearPaletteDrag() {}
};
