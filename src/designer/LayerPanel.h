#pragma once
// The layers panel without its window: the layer rows of the current screen (kept in IDesignHost's layer
// rows), add, delete, rename, show, hide and lock layers, show all layers, select a layer's components.
// Layer changes push no undo step.
#include "designer/DesignHost.h"

#include <QList>
#include <QStringList>

class TDiagram;
class TMyScreen;

class TLayerPanel {
public:
    enum TColumn { colVisible = 0, colName = 1, colLock = 2 };

    explicit TLayerPanel(IDesignHost& host);

    // Rows selected in the grid (several may be); the focused row is the host's LayerRowSelected.
    QList<int> SelectedRows;
    // The "Visible" texts of all rows after the last visibility change made in the panel.
    QStringList SavedVisibility;
    bool ShowAllLayers = false;
    // The name column accepts typing.
    bool RenameEnabled = false;

    bool LayerNameExists(const QString& name) const;
    QString NewLayerName() const;

    void actAddLayerExecute();
    void actDeleteLayerExecute();
    bool actDeleteLayerUpdate() const { return !SelectedRows.isEmpty(); }
    void actSetLayerVisibleExecute();
    bool actSetLayerVisibleUpdate() const; // checked: the current layer is visible
    void actLockLayerExecute();
    bool actLockLayerUpdate() const;       // checked: the current layer is locked
    void AdvOfficeCheckBox2Click(bool checked);
    void NextGrid1CellDblClick(int column, int row);
    void NextGrid1SelectCell(int column, int row);
    // An accepted edit of a name cell: the row's layer takes the text as typed.
    void NextGrid1EditAccept(int row, const QString& text);
    // Delete and Insert keys (key numbers); true when used.
    bool NextGrid1KeyDown(int key);
    void RenameLayer1Click(int currentColumn);
    void Selectalllayerobjectes1Click();

    // Selects one row (focused and the only selected one).
    void SelectOnly(int row);

private:
    TMyScreen* Screen() const { return FHost.CurrentScreen(); }
    void ToggleVisible(int row);
    void SetRowVisible(TDiagram& d, int row, bool visible);
    void ToggleLock(int row, bool restrictControls);
    void DeleteLayer(TDiagram& d, int index);
    void SaveVisibility();
    void Info(const QString& text) const;
    void Changed();

    IDesignHost& FHost;
};
