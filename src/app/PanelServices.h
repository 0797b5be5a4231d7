#pragma once
// What the main window asks of the design surface, the project settings, the resources and the code panels.
// The subsystems that build those windows implement these small interfaces; until then the main window
// shows placeholders that implement them.
#include <QString>
#include <functional>

class QObject;
class TDiagram;

// One screen of the project (the design surface's screen class).
class IProjectScreen {
public:
    virtual ~IProjectScreen() = default;
    virtual QString Name() const = 0;
    // Whether a hint with a component's name and position shows when the mouse rests on it.
    virtual void SetShowHints(bool on) = 0;
};

// The components palette: its buttons may be dragged onto a screen.
class IToolsPanel {
public:
    virtual ~IToolsPanel() = default;
    virtual bool IsDragging() const = 0;
    // Ends a drag of the palette buttons without a drop and cancels a pending insertion.
    virtual void EndDrag() = 0;
};

// The project settings window, which is also the store of the project's settings.
class IProjectOptions {
public:
    virtual ~IProjectOptions() = default;
    // The display controller's number: 16..19 the FT800 family, 20 "TIVA", 0 unknown.
    virtual int ControllerKind() const = 0;
    // The option "Externally" (resources in external memory) is selected.
    virtual bool ResourcesExternal() const = 0;
};

// The generated-code panel.
class IGeneratedCodePanel {
public:
    virtual ~IGeneratedCodePanel() = default;
    virtual void SetPagesVisible(bool visible) = 0;
};

// The resource collection window's two events.
class IResourceCollection {
public:
    virtual ~IResourceCollection() = default;
    std::function<void(const QString& text, int percent, QObject* sender)> OnProgress;
    std::function<void()> OnChange;
    // The project's resource list (".ers"): remembered and loaded, written after a save, emptied on close.
    virtual void OpenCollection(const QString& listFile, bool loadNow) { (void)listFile; (void)loadNow; }
    virtual bool SaveResourceCollection(const QString& fileName, bool force)
    {
        (void)fileName;
        (void)force;
        return true;
    }
    virtual bool CollectionHasItems() const { return false; }
    // The collection's diagram, loaded first when it is not yet; null when there is none.
    virtual const TDiagram* CollectionDiagram() { return nullptr; }
    virtual void MarkToWriteAgain() {}
    virtual void ClearCollection() {}
};
