/*
 * Keeps a screen's layers and the grid that shows them in step. Row i of the host's layer rows
 * stands for layer i of the diagram, so adding, deleting, renaming, hiding and locking change both
 * sides. Components refer to layers by number, which is why a deletion renumbers them. The
 * selected rows, the screen's current layer and the saved visibility are further state that the
 * handlers share, and they report their changes to the host at the end.
 */
#include "designer/LayerPanel.h"

#include "designer/DesignSurface.h"
#include "project/MyScreen.h"
#include "platform/Dialogs.h"
#include "platform/diagram/Diagram.h"

#include <algorithm>

namespace {
// The grid rows hold their state as these texts, and the handlers compare against them to learn
// whether a row is visible or locked.
const QString VisibleText = QStringLiteral("1");
const QString HiddenText = QStringLiteral("0");
const QString UnlockedText = QStringLiteral("3");
const QString LockedText = QStringLiteral("2");
const QString LastLayerMessage =
    QStringLiteral("You can not delete first layer. Screen must always have at least one layer.");
} // namespace

TLayerPanel::TLayerPanel(IDesignHost& host) : FHost(host) {}

void TLayerPanel::Info(const QString& text) const
{
    ShowMessageBox(QStringLiteral("Information"), text, TTaskIcon::Information);
}

void TLayerPanel::Changed()
{
    FHost.ViewsChanged();
}

// Sets the host's selected row and the panel's own selection together, because NextGrid1KeyDown
// acts only when the two agree. A negative row clears the selection.
void TLayerPanel::SelectOnly(int row)
{
    FHost.LayerRowSelected() = row;
    SelectedRows.clear();
    if (row >= 0)
        SelectedRows << row;
}

bool TLayerPanel::LayerNameExists(const QString& name) const
{
    TMyScreen* screen = Screen();
    if (!screen)
        return false;
    const auto& layers = screen->Diagram()->Layers;
    // Letter case is ignored, so "layer1" blocks "Layer1" as a new name.
    return std::any_of(layers.begin(), layers.end(), [&name](const TDiagramLayer& l) {
        return l.Name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString TLayerPanel::NewLayerName() const
{
    TMyScreen* screen = Screen();
    // Starts at the layer count and goes up until the name is free. With Layer0, Layer1 and
    // Layer3, the first try is Layer3, which is taken, so the result is Layer4.
    int n = screen ? int(screen->Diagram()->Layers.size()) : 0;
    QString name = QStringLiteral("Layer") + QString::number(n);
    while (LayerNameExists(name))
        name = QStringLiteral("Layer") + QString::number(++n);
    return name;
}

void TLayerPanel::actAddLayerExecute()
{
    TMyScreen* screen = Screen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    if (d.Layers.size() >= TDiagram::MaxLayers) {
        Info(QStringLiteral("Maximum supported number of layers is 64"));
        return;
    }
    const QString name = NewLayerName();
    // Taken before the layer is added: the old count is the number of the layer appended next and
    // also that of the new grid row.
    const int index = int(d.Layers.size());
    d.AddLayer(name);
    d.SetLayerVisible(index, true);
    FHost.LayerRows().push_back({VisibleText, name, UnlockedText});
    screen->CurrentLayer = index;
    SelectOnly(int(FHost.LayerRows().size()) - 1);
    FHost.SetModified();
    Changed();
}

// Removes the layer's components, then the layer and its row, and finally closes the gap in the
// numbers. Deleting layer 1 of 0 to 3 turns components on 2 and 3 into 1 and 2. Components are
// scanned from the end, so a removal does not make the loop skip one. They must go before the
// renumbering, or those moving down into this number could no longer be told apart.
void TLayerPanel::DeleteLayer(TDiagram& d, int index)
{
    // The layer's components go with it.
    for (int i = d.ControlCount() - 1; i >= 0; --i)
        if (d.Control(i)->LayerNumber == index)
            d.RemoveControl(d.Control(i));
    d.Layers.removeAt(index);
    auto& rows = FHost.LayerRows();
    if (index < int(rows.size()))
        rows.erase(rows.begin() + index);
    // The others keep their layers under the new numbers; the active set follows the visible flags.
    for (int i = 0; i < d.ControlCount(); ++i) {
        TDiagramControl* c = d.Control(i);
        if (c->LayerNumber > index)
            --c->LayerNumber;
    }
    d.SyncActiveLayers();
    TMyScreen* screen = Screen();
    // A current layer above the deleted one moves down with its components. If it was the deleted
    // one, the number stays and now means the following layer; the clamp below covers the case
    // where it was the last.
    if (screen->CurrentLayer > index)
        --screen->CurrentLayer;
    screen->CurrentLayer = std::clamp(screen->CurrentLayer, 0, std::max(0, int(d.Layers.size()) - 1));
}

void TLayerPanel::actDeleteLayerExecute()
{
    TMyScreen* screen = Screen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    auto& rows = FHost.LayerRows();
    // Stops before any question is asked, since a screen must keep one layer.
    if (rows.size() == 1) {
        Info(LastLayerMessage);
        return;
    }
    auto ask = [](const QString& text) {
        TTaskDialogSpec spec;
        spec.Title = QStringLiteral("Confirmation");
        spec.Content = text;
        spec.MainIcon = TTaskIcon::Question;
        spec.Buttons = tbYes | tbNo;
        return Dialogs().ShowTaskDialog(spec).Result == mrYes;
    };
    // Works on a sorted copy without duplicates. SelectOnly replaces SelectedRows, and a row
    // listed twice would otherwise delete a second layer that had moved into its place.
    QList<int> selected = SelectedRows;
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    // Paired with EndUpdate below; the paths in between must not return early, or the diagram
    // would stay in its update state.
    d.BeginUpdate();
    if (selected.size() == 1) {
        if (ask(QStringLiteral("Are you sure you want to delete selected layer? All controls placed on selected "
                               "layer will be deleted too."))) {
            DeleteLayer(d, selected.first());
            SelectOnly(int(rows.size()) - 1);
        }
    } else if (selected.size() > 1) {
        if (ask(QStringLiteral("Are you sure you want to delete all ") + QString::number(selected.size()) +
                QStringLiteral(" selected layers? All controls placed on selected layers will be deleted too."))) {
            bool complete = true;
            // Goes from the highest row down, so the numbers still to be deleted stay valid. With
            // 1 and 3 selected, deleting 3 first leaves 1 where it was.
            for (int k = int(selected.size()) - 1; k >= 0; --k) {
                DeleteLayer(d, selected[k]);
                // Ends the loop when one layer is left. With all three layers selected, 2 and 1
                // are deleted and 0 is kept as the current layer.
                if (rows.size() == 1) {
                    screen->CurrentLayer = 0;
                    Info(LastLayerMessage);
                    complete = false;
                    break;
                }
            }
            SelectOnly(complete ? int(rows.size()) - 1 : 0);
        }
    }
    d.EndUpdate();
    FHost.SetModified();
    Changed();
}

// Writes the grid text and the diagram's flag together so that they cannot drift apart. A row
// outside the grid is ignored.
void TLayerPanel::SetRowVisible(TDiagram& d, int row, bool visible)
{
    auto& rows = FHost.LayerRows();
    if (row < 0 || row >= int(rows.size()))
        return;
    rows[row].Visible = visible ? VisibleText : HiddenText;
    d.SetLayerVisible(row, visible);
}

// Takes a snapshot of the rows' visibility, which AdvOfficeCheckBox2Click puts back when showing
// all layers is switched off.
void TLayerPanel::SaveVisibility()
{
    SavedVisibility.clear();
    for (const TLayerRow& r : FHost.LayerRows())
        SavedVisibility << r.Visible;
}

void TLayerPanel::ToggleVisible(int row)
{
    TMyScreen* screen = Screen();
    if (!screen)
        return;
    auto& rows = FHost.LayerRows();
    // While all layers are being shown, a single row cannot be toggled. Otherwise the snapshot
    // taken next would record that forced state and lose the user's own choice.
    if (!ShowAllLayers && row >= 0 && row < int(rows.size())) {
        SetRowVisible(*screen->Diagram(), row, rows[row].Visible != VisibleText);
        SaveVisibility();
    }
    FHost.SetModified();
    Changed();
}

void TLayerPanel::actSetLayerVisibleExecute()
{
    ToggleVisible(FHost.LayerRowSelected());
}

bool TLayerPanel::actSetLayerVisibleUpdate() const
{
    TMyScreen* screen = Screen();
    if (!screen)
        return false;
    const auto& layers = screen->Diagram()->Layers;
    const int layer = screen->CurrentLayer;
    // The bounds come first, so a current layer outside the list gives false instead of a bad
    // index.
    return layer >= 0 && layer < layers.size() && layers[layer].Visible;
}

// Flips the lock in the grid row and the layer's Editable flag. With restrictControls, the layer's
// components also become unselectable or selectable again; a double click on the lock column asks
// for that, while the lock action changes only the layer.
void TLayerPanel::ToggleLock(int row, bool restrictControls)
{
    TMyScreen* screen = Screen();
    auto& rows = FHost.LayerRows();
    if (!screen || row < 0 || row >= int(rows.size()))
        return;
    TDiagram& d = *screen->Diagram();
    const bool lock = rows[row].Lock != LockedText;
    rows[row].Lock = lock ? LockedText : UnlockedText;
    if (row < d.Layers.size())
        d.Layers[row].Editable = !lock;
    if (restrictControls)
        for (int i = 0; i < d.ControlCount(); ++i) {
            TDiagramControl* c = d.Control(i);
            if (c->LayerNumber != row)
                continue;
            if (lock) {
                // Components already selected are dropped from the selection, since the
                // restriction set next concerns selecting and is not what clears an existing
                // selection here.
                d.Unselect(c);
                c->Restrictions |= Restrict(TRestriction::crNoSelect);
            } else {
                // Clears this one restriction bit and leaves the component's others in place.
                c->Restrictions &= ~Restrict(TRestriction::crNoSelect);
            }
        }
    FHost.SetModified();
    Changed();
}

void TLayerPanel::actLockLayerExecute()
{
    ToggleLock(FHost.LayerRowSelected(), false);
}

bool TLayerPanel::actLockLayerUpdate() const
{
    TMyScreen* screen = Screen();
    if (!screen)
        return false;
    const auto& layers = screen->Diagram()->Layers;
    const int layer = screen->CurrentLayer;
    return layer >= 0 && layer < layers.size() && !layers[layer].Editable;
}

void TLayerPanel::AdvOfficeCheckBox2Click(bool checked)
{
    ShowAllLayers = checked;
    TMyScreen* screen = Screen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    auto& rows = FHost.LayerRows();
    if (checked) {
        for (int row = 0; row < int(rows.size()); ++row)
            SetRowVisible(d, row, true);
    } else {
        // Bounded by both lists because rows may have been added or deleted since the snapshot.
        // With two saved entries and three rows, the third row stays visible.
        for (int row = 0; row < int(SavedVisibility.size()) && row < int(rows.size()); ++row)
            SetRowVisible(d, row, SavedVisibility[row] == VisibleText);
    }
    Changed();
}

void TLayerPanel::NextGrid1CellDblClick(int column, int row)
{
    // The two toggles notify the host themselves, so these branches return before the shared
    // notification at the end.
    if (column == colVisible) {
        ToggleVisible(row);
        return;
    }
    if (column == colLock) {
        ToggleLock(row, true);
        return;
    }
    if (column == colName)
        RenameEnabled = true;
    FHost.SetModified();
    Changed();
}

void TLayerPanel::NextGrid1SelectCell(int column, int row)
{
    // Selecting a name cell ends rename mode; a double click on it or the rename command turns the
    // mode on again.
    if (column == colName)
        RenameEnabled = false;
    TMyScreen* screen = Screen();
    if (!screen || row < 0 || row >= int(FHost.LayerRows().size()))
        return;
    // Selecting a row only chooses the layer that receives new components; it shows nothing hidden.
    FHost.LayerRowSelected() = row;
    screen->CurrentLayer = row;
}

// A layer's name is held in three places: the diagram's layer, the grid row and the LayerName of
// each component on it. All are updated here, and components are matched by layer number, so equal
// names do not mix them up.
void TLayerPanel::NextGrid1EditAccept(int row, const QString& text)
{
    TMyScreen* screen = Screen();
    auto& rows = FHost.LayerRows();
    if (!screen || row < 0 || row >= int(rows.size()))
        return;
    TDiagram& d = *screen->Diagram();
    if (row < d.Layers.size())
        d.Layers[row].Name = text;
    rows[row].Name = text;
    for (int i = 0; i < d.ControlCount(); ++i)
        if (d.Control(i)->LayerNumber == row)
            d.Control(i)->LayerName = text;
    RenameEnabled = false;
    Changed();
}

bool TLayerPanel::NextGrid1KeyDown(int key)
{
    // Keys count only when the host's selected row is also in the panel's selection. False tells
    // the caller that the key was not used.
    if (FHost.LayerRowSelected() < 0 || !SelectedRows.contains(FHost.LayerRowSelected()))
        return false;
    if (key == DesignKeys::Delete)
        actDeleteLayerExecute();
    else if (key == DesignKeys::Insert)
        actAddLayerExecute();
    else
        return false;
    // Both actions end on the last row, and its layer becomes the current one, so the grid and the
    // target for new components match.
    SelectOnly(int(FHost.LayerRows().size()) - 1);
    if (TMyScreen* screen = Screen())
        screen->CurrentLayer = FHost.LayerRowSelected();
    Changed();
    return true;
}

void TLayerPanel::RenameLayer1Click(int currentColumn)
{
    if (currentColumn == colName)
        RenameEnabled = true;
}

void TLayerPanel::Selectalllayerobjectes1Click()
{
    TMyScreen* screen = Screen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    int count = 0;
    d.BeginUpdate();
    for (int i = 0; i < d.ControlCount(); ++i) {
        TDiagramControl* c = d.Control(i);
        if (c->LayerNumber == screen->CurrentLayer) {
            // Counts only the components that Select accepts; one that it refuses is left out of
            // the number shown.
            if (d.Select(c, true))
                ++count;
        } else {
            d.Unselect(c);
        }
    }
    d.EndUpdate();
    // The inspector is rebuilt for several objects only when more than one is selected at the end.
    if (d.SelectedCount() > 1) {
        FHost.ComponentsText() = QString::number(count) + QStringLiteral(" objects selected");
        FHost.Inspector().RebuildInspector();
    }
    if (count == 0)
        Info(QStringLiteral("There is no objects placed on this layer"));
    Changed();
}
