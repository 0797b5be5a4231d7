#pragma once
// What the design surface asks of the object inspector. The inspector fills it; until then every call does
// nothing (no rows, nothing rebuilt).
#include <QString>

class TDiagramControl;

class IInspectorHook {
public:
    virtual ~IInspectorHook() = default;
    // Rebuilds the object and events pages from the current screen's selection.
    virtual void RebuildInspector() {}
    // Empties the object and events pages.
    virtual void ClearInspectors() {}
    // True when the object page shows rows.
    virtual bool HasItems() const { return false; }
    // Writes a row's text (and its last accepted text) when the page has a row of that caption.
    virtual void SetRowText(const QString& caption, const QString& text) { (void)caption; (void)text; }
    // Refreshes the font rows for a component's font kind.
    virtual void FillFontNameItem(TDiagramControl& control) { (void)control; }
};

// The hook that does nothing.
IInspectorHook& NoInspector();
