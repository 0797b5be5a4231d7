#pragma once
// What the object inspector needs of the program around it (the main window's state, the program settings, the
// installed fonts), and the entry the design surface and the main window call after the selection may have
// changed. The main window implements the host; tests use a small fake.
#include "designer/DefaultFonts.h"
#include "platform/diagram/DiagramTypes.h"

#include <QString>
#include <QStringList>

class TDiagramControl;
class TMyScreen;

// The program settings' default fonts (system ROM font and Windows font).
using TInspectorFontSettings = TDefaultFonts;

class IInspectorHost {
public:
    virtual TMyScreen* CurrentScreen() = 0;
    virtual bool IsFT800Project() = 0;
    // TfrmMain.InspectorUpdating: the pages' change events do nothing while it is set.
    virtual bool& InspectorUpdating() = 0;
    virtual void SetModified() = 0;
    virtual QStringList EventHandlerNames() = 0;
    virtual bool ResourceCollectionOpen() = 0;
    virtual TInspectorFontSettings FontSettings() = 0;
    // Family names of the installed fonts.
    virtual QStringList InstalledFonts() = 0;
    // The display panel is dragging or resizing a component: edits push no undo step then.
    virtual bool SurfaceBusy() = 0;
    // The design page size of the project settings.
    virtual int PageWidth() = 0;
    virtual int PageHeight() = 0;
    // The project language (1 C, 2 Pascal, 3 Basic).
    virtual int ProjectLanguage() = 0;
    // True when a screen, a screen's diagram or a control on any screen has the name (case ignored).
    virtual bool IsNameUsed(const QString& name) = 0;
    // True when another control of the current screen than except has the tag (tags 0 and 255 never count).
    virtual bool IsTagUsed(int tag, const TDiagramControl* except) = 0;
    // A control of the current screen was renamed (the components box follows).
    virtual void ComponentRenamed(const QString& oldName, const QString& newName) = 0;

protected:
    ~IInspectorHost() = default;
};

// The object inspector as the design surface, the layers panel and the main window call it.
class IObjectInspector {
public:
    // Rebuilds the property and events pages from the current screen's selection.
    virtual void RebuildInspector() = 0;
    // The selection's common text of a property id ("" no component counted, "nil" no common value).
    virtual QString CommonPropertyValue(int id) = 0;

protected:
    ~IObjectInspector() = default;
};
