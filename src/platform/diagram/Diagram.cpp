/*
 * Owns an ordered list of controls, whose order is the drawing order, and ties selection, layers,
 * undo, clipboard and stored text to it. The selection holds raw pointers into that list, while
 * groups, undo steps and the last selection go by name and so survive a rebuild. Loaded, pasted
 * and undone states are first read into new controls, which enter through AddControl once the
 * whole input has proved readable. Edits report through Modified, and an update bracket gathers
 * several reports into one. Undo compares written properties with a recorded copy and restores by
 * rebuilding the controls.
 */
#include "platform/diagram/Diagram.h"
#include "platform/LoadCorrections.h"
#include "platform/diagram/PaintExtent.h"

#include "platform/diagram/CanvasBackends.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <variant>

TDiagram::TDiagram()
{
    // The layer has to exist before ClearUndoStack, which writes the layers into the base undo
    // step.
    Layers.append(TDiagramLayer{QStringLiteral("Layer0"), true, true});
    ClearUndoStack();
}

TDiagram::~TDiagram()
{
    // Controls go without events: the owner is being destroyed.
    FSelection.clear();
    // The selection holds plain pointers into this list, so it is emptied before the controls are
    // destroyed.
    FControls.clear();
}

// The factory is asked first and may replace even the built-in classes; when it returns null the
// names below are tried. An unknown class gives null, which ReadControl turns into an error.
std::unique_ptr<TDiagramControl> TDiagram::CreateControl(const QString& className) const
{
    if (FFactory) {
        if (auto c = FFactory(className))
            return c;
    }
    if (className == QLatin1String("TDiagramBlock") || className == QLatin1String("TCustomDiagramBlock"))
        return std::make_unique<TDiagramBlock>();
    if (className == QLatin1String("TDiagramLine"))
        return std::make_unique<TDiagramLine>();
    if (className == QLatin1String("TGroupBlock"))
        return std::make_unique<TGroupBlock>();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Controls

TDiagramControl* TDiagram::Control(int index) const
{
    return index >= 0 && index < ControlCount() ? FControls[index].get() : nullptr;
}

// Compares addresses only and does not look inside the control, so other methods use it to test
// whether a pointer still belongs to this diagram.
int TDiagram::IndexOf(const TDiagramControl* control) const
{
    for (int i = 0; i < ControlCount(); ++i)
        if (FControls[i].get() == control)
            return i;
    return -1;
}

// Names match regardless of case and the first match in drawing order wins. An empty name finds
// nothing, so unnamed controls cannot be reached this way.
TDiagramControl* TDiagram::FindControl(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (const auto& c : FControls)
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

// Takes ownership and puts the control on top of the drawing order. The insertion event comes
// after the control is in the list, so a handler can already find it, and is held back while a
// load is running.
TDiagramControl* TDiagram::AddControl(std::unique_ptr<TDiagramControl> control)
{
    if (!control)
        return nullptr;
    control->FDiagram = this;
    // Serials only count upwards, so a new control is told apart from a removed one even if it has
    // the same name or address; SameControlsAsRecorded relies on this.
    control->FSerial = ++FLastSerial;
    TDiagramControl* c = control.get();
    FControls.push_back(std::move(control));
    if (OnInsertDControl && FLoadingControls == 0)
        OnInsertDControl(*c);
    Modified();
    return c;
}

// Destroys the control, so the caller's pointer is dangling afterwards. A removed group leaves its
// members in the diagram.
void TDiagram::RemoveControl(TDiagramControl* control)
{
    const int index = IndexOf(control);
    if (index < 0)
        return;
    // The control must stay alive through the unselect and remove events, which receive a
    // reference to it; that is why the erase comes last.
    if (IsSelected(control))
        Unselect(control);
    for (const auto& c : FControls)
        if (c->IsGroup())
            static_cast<TGroupBlock*>(c.get())->Members.removeAll(control->Name);
    if (OnRemoveDControl)
        OnRemoveDControl(*control);
    FControls.erase(FControls.begin() + index);
    Modified();
}

// The selection is dropped in one go with no unselect event per control, but each control still
// gets its remove event while it exists. SelectionChanged follows only if something had been
// selected.
void TDiagram::Clear()
{
    const bool hadSelection = !FSelection.isEmpty();
    FSelection.clear();
    while (!FControls.empty()) {
        if (OnRemoveDControl)
            OnRemoveDControl(*FControls.back());
        FControls.pop_back();
    }
    if (hadSelection)
        SelectionChanged();
    Modified();
}

namespace {
// Moves the control at index to the end (front) or to the start (back) of the drawing order.
void MoveToEnd(std::vector<std::unique_ptr<TDiagramControl>>& controls, int index, bool front)
{
    // Only the owning pointer moves, so the control keeps its address and the selection stays
    // valid. The emptied slot is erased before the insert: with A, B, C and index 0, front gives
    // B, C, A.
    auto owned = std::move(controls[index]);
    controls.erase(controls.begin() + index);
    controls.insert(front ? controls.end() : controls.begin(), std::move(owned));
}
} // namespace

void TDiagram::BringToFront(TDiagramControl* control)
{
    const int index = IndexOf(control);
    if (index < 0)
        return;
    MoveToEnd(FControls, index, true);
    Modified();
}

void TDiagram::SendToBack(TDiagramControl* control)
{
    const int index = IndexOf(control);
    if (index < 0)
        return;
    MoveToEnd(FControls, index, false);
    Modified();
}

// Counts up from 1 to the first free number: with GroupBlock1 and GroupBlock2 present, the base
// GroupBlock gives GroupBlock3. Case is ignored, as in FindControl.
QString TDiagram::UniqueName(const QString& base) const
{
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!FindControl(name))
            return name;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Layers

bool TDiagram::IsLayerActive(int number) const
{
    // Numbers past the end of Layers but below MaxLayers are let through, and for them the bit in
    // ActiveLayers decides alone.
    if (number < 0 || number >= MaxLayers)
        return false;
    // A hidden layer is never shown, layer 0 included; otherwise layer 0 always counts.
    if (number < Layers.size() && !Layers[number].Visible)
        return false;
    if (number == 0)
        return true;
    return (ActiveLayers >> number) & 1u;
}

// Sets the stored flag and the active bit together. Hiding a layer also takes its controls out of
// the selection, since Select would not accept them any more.
void TDiagram::SetLayerVisible(int number, bool visible)
{
    if (number < 0 || number >= Layers.size())
        return;
    Layers[number].Visible = visible;
    SetLayerActive(number, visible);
    // SetLayerActive drops the selection for the other layers but returns early for layer 0, so
    // that layer is handled here. The loop runs over a copy because Unselect changes FSelection.
    if (!visible && number == 0) {
        const QList<TDiagramControl*> selection = FSelection;
        for (TDiagramControl* c : selection)
            if (c->LayerNumber == 0)
                Unselect(c);
    }
}

// Rebuilds the active bits from the visible flags: three layers with the middle one hidden give
// binary 101, which is 5. Without layers the old bits stay and bit 0 is added. The selection is
// not adjusted.
void TDiagram::SyncActiveLayers()
{
    uint64_t set = 0;
    for (int i = 0; i < Layers.size() && i < MaxLayers; ++i)
        if (Layers[i].Visible)
            set |= uint64_t(1) << i;
    ActiveLayers = Layers.isEmpty() ? (ActiveLayers | 1u) : set;
}

// Changes only the bit, not the layer's Visible flag. Switching a layer off unselects its
// controls.
void TDiagram::SetLayerActive(int number, bool active)
{
    if (number < 0 || number >= MaxLayers)
        return;
    if (active) {
        ActiveLayers |= uint64_t(1) << number;
        return;
    }
    ActiveLayers &= ~(uint64_t(1) << number);
    // Layer 0 counts as active whatever its bit says, so clearing the bit gives no reason to
    // unselect its controls.
    if (number == 0)
        return;
    const QList<TDiagramControl*> selection = FSelection;
    for (TDiagramControl* c : selection)
        if (c->LayerNumber == number)
            Unselect(c);
}

// Fails once MaxLayers is reached, as each layer needs its own bit in the 64-bit mask. The mask is
// left alone here, so a layer after layer 0 becomes active only when its bit is set.
bool TDiagram::AddLayer(const QString& name)
{
    if (Layers.size() >= MaxLayers)
        return false;
    Layers.append(TDiagramLayer{name, true, true});
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Selection

TDiagramControl* TDiagram::Selected(int index) const
{
    return index >= 0 && index < FSelection.size() ? FSelection[index] : nullptr;
}

bool TDiagram::IsSelected(const TDiagramControl* control) const
{
    return FSelection.contains(const_cast<TDiagramControl*>(control));
}

// Refuses a control that is not in this diagram, is restricted, hidden or on an inactive layer,
// and then leaves the selection as it was. Without addToSelection the others are dropped first,
// each with its own event.
bool TDiagram::Select(TDiagramControl* control, bool addToSelection)
{
    if (!control || IndexOf(control) < 0 || HasRestriction(control->Restrictions, TRestriction::crNoSelect) ||
        !control->Visible || !IsLayerActive(control->LayerNumber))
        return false;
    if (!addToSelection) {
        const QList<TDiagramControl*> old = FSelection;
        for (TDiagramControl* c : old)
            if (c != control) {
                FSelection.removeAll(c);
                if (OnUnselectDControl)
                    OnUnselectDControl(*c);
            }
    }
    // A control that is already selected keeps its place and gets no second select event, but
    // SelectionChanged below is still raised and the result is true.
    if (!FSelection.contains(control)) {
        FSelection.append(control);
        FLastSelected = control->Name;
        if (OnSelectDControl)
            OnSelectDControl(*control);
    }
    SelectionChanged();
    return true;
}

// removeAll returns how many entries went, so a control that was not selected raises no events.
void TDiagram::Unselect(TDiagramControl* control)
{
    if (!FSelection.removeAll(control))
        return;
    if (OnUnselectDControl)
        OnUnselectDControl(*control);
    SelectionChanged();
}

void TDiagram::ClearSelection()
{
    if (FSelection.isEmpty())
        return;
    const QList<TDiagramControl*> old = FSelection;
    // Emptied before the events go out, so a handler that asks for the selection finds it already
    // empty.
    FSelection.clear();
    for (TDiagramControl* c : old)
        if (OnUnselectDControl)
            OnUnselectDControl(*c);
    SelectionChanged();
}

// Applies the same conditions as Select but adds directly, which gives a single SelectionChanged
// for the whole run instead of one per control. Controls already selected keep their position.
void TDiagram::SelectAll()
{
    for (const auto& c : FControls)
        if (!FSelection.contains(c.get()) && !HasRestriction(c->Restrictions, TRestriction::crNoSelect) &&
            c->Visible && IsLayerActive(c->LayerNumber)) {
            FSelection.append(c.get());
            FLastSelected = c->Name;
            if (OnSelectDControl)
                OnSelectDControl(*c);
        }
    SelectionChanged();
}

void TDiagram::SelectionChanged()
{
    if (OnSelectionChanged)
        OnSelectionChanged();
}

// Drops the callbacks so that later changes, including removals, no longer reach the views that
// set them. The controls and the selection are kept.
void TDiagram::DetachFromViews()
{
    Enabled = false;
    OnModified = nullptr;
    OnInsertDControl = nullptr;
    OnRemoveDControl = nullptr;
    OnSelectionChanged = nullptr;
    OnSelectDControl = nullptr;
    OnUnselectDControl = nullptr;
    OnDrawBlock = nullptr;
}

// With nothing selected, the name remembered from the last selection or load is returned. It may
// belong to a control that is gone, so it has to be looked up before use.
QString TDiagram::LastSelectedName() const
{
    return FSelection.isEmpty() ? FLastSelected : FSelection.last()->Name;
}

// Expands one level only: the loop runs over FSelection and not over the growing result, so a
// group inside a selected group is added without its own members. A control that is both selected
// and a member appears once.
QList<TDiagramControl*> TDiagram::SelectionWithMembers() const
{
    QList<TDiagramControl*> controls = FSelection;
    for (const TDiagramControl* c : FSelection)
        if (c->IsGroup())
            for (const QString& name : static_cast<const TGroupBlock*>(c)->Members)
                if (TDiagramControl* m = FindControl(name); m && !controls.contains(m))
                    controls.append(m);
    return controls;
}

// ---------------------------------------------------------------------------------------------------------
// Groups

TGroupBlock* TDiagram::GroupOf(const TDiagramControl* control) const
{
    // Membership is kept in the groups as names, not in the control, so this searches the groups
    // in drawing order and returns the first that lists it.
    if (!control)
        return nullptr;
    for (const auto& c : FControls)
        if (c->IsGroup() && static_cast<TGroupBlock*>(c.get())->Members.contains(control->Name))
            return static_cast<TGroupBlock*>(c.get());
    return nullptr;
}

// Needs at least two selected controls, otherwise returns null and changes nothing. The group
// stores its members by name and covers their common bounds; the members stay in the diagram as
// controls of their own.
TGroupBlock* TDiagram::GroupSelected(const QString& name)
{
    if (FSelection.size() < 2)
        return nullptr;
    auto group = std::make_unique<TGroupBlock>();
    group->Name = name.isEmpty() ? UniqueName(QStringLiteral("GroupBlock")) : name;
    // The first control seeds the bounds, since starting from zero would pull the origin into
    // them. Controls spanning (10,10)-(30,20) and (40,5)-(60,50) give left 10, top 5, width 50 and
    // height 45.
    double l = 0, t = 0, r = 0, b = 0;
    bool first = true;
    for (TDiagramControl* c : FSelection) {
        group->Members.append(c->Name);
        const QRectF cb = c->BoundsRect();
        l = first ? cb.left() : std::min(l, cb.left());
        t = first ? cb.top() : std::min(t, cb.top());
        r = first ? cb.right() : std::max(r, cb.right());
        b = first ? cb.bottom() : std::max(b, cb.bottom());
        first = false;
    }
    const QRectF bounds(QPointF(l, t), QPointF(r, b));
    group->Left = bounds.left();
    group->Top = bounds.top();
    group->Width = bounds.width();
    group->Height = bounds.height();
    group->LayerNumber = FSelection.last()->LayerNumber;
    group->LayerName = FSelection.last()->LayerName;
    auto* g = static_cast<TGroupBlock*>(AddControl(std::move(group)));
    // The group replaces its members as the selection before the step is recorded, so the step
    // remembers the group's name and a redo can select it again.
    Select(g, false);
    const QString groupName = g->Name;
    PushUndoStack(QStringLiteral("Group"));
    return static_cast<TGroupBlock*>(FindControl(groupName));
}

// Names are collected first because Ungroup removes controls and changes FSelection, which would
// break a loop over it. Ungroup leaves the members selected, so the selection is cleared at the
// end. No undo step is recorded here, unlike in GroupSelected.
void TDiagram::UngroupSelected()
{
    QStringList groups;
    for (TDiagramControl* c : FSelection)
        if (c->IsGroup())
            groups.append(c->Name);
    for (const QString& name : groups)
        Ungroup(static_cast<TGroupBlock*>(FindControl(name)));
    ClearSelection();
}

void TDiagram::DeleteSelected()
{
    // The bracket turns the removals into one OnModified. The loop ends because RemoveControl
    // takes each control out of the selection, and it goes from the back because events may change
    // the list in between.
    BeginUpdate();
    while (!FSelection.isEmpty())
        RemoveControl(FSelection.last());
    EndUpdate();
}

// Covers only what Paint would draw, so hidden controls and inactive layers do not count. A null
// rectangle means there was nothing to measure.
QRectF TDiagram::ControlsBounds() const
{
    double l = 0, t = 0, r = 0, b = 0;
    bool first = true;
    for (const auto& c : FControls) {
        if (!c->Visible || !IsLayerActive(c->LayerNumber))
            continue;
        const QRectF cb = c->BoundsRect();
        l = first ? cb.left() : std::min(l, cb.left());
        t = first ? cb.top() : std::min(t, cb.top());
        r = first ? cb.right() : std::max(r, cb.right());
        b = first ? cb.bottom() : std::max(b, cb.bottom());
        first = false;
    }
    return first ? QRectF() : QRectF(QPointF(l, t), QPointF(r, b));
}

// Measures from the diagram's origin to the right and bottom edges, so empty space left of and
// above the controls counts too. With edges at 400 and 300 and an area of 800 by 450 the scales
// are 2 and 1.5; the smaller fits both ways and gives 150 percent.
int TDiagram::FitZoom(const QSizeF& area) const
{
    const QRectF bounds = ControlsBounds();
    // At least 1, so that controls lying at or left of the origin cannot cause a division by zero
    // or a negative zoom.
    const double w = std::max(bounds.right(), 1.0);
    const double h = std::max(bounds.bottom(), 1.0);
    if (ControlCount() == 0 || area.width() <= 0 || area.height() <= 0)
        return Zoom;
    const double scale = std::min(area.width() / w, area.height() / h);
    return std::clamp(static_cast<int>(scale * 100), 1, 1000);
}

// The members are added to the selection as far as Select accepts them; names that no longer match
// a control are skipped.
void TDiagram::Ungroup(TGroupBlock* group)
{
    if (!group || IndexOf(group) < 0)
        return;
    // Resolved before RemoveControl, which destroys the group and its Members list with it.
    QList<TDiagramControl*> members;
    for (const QString& name : group->Members)
        if (TDiagramControl* c = FindControl(name))
            members.append(c);
    RemoveControl(group);
    for (TDiagramControl* c : members)
        Select(c, true);
}

// A group takes its members along by the same distance. The test against control keeps a group
// that lists itself from moving twice. Members that are groups are moved with MoveBy, so their own
// members are not followed from here.
void TDiagram::MoveControl(TDiagramControl* control, double dx, double dy)
{
    if (!control)
        return;
    control->MoveBy(dx, dy);
    if (control->IsGroup())
        for (const QString& name : static_cast<TGroupBlock*>(control)->Members)
            if (TDiagramControl* m = FindControl(name); m && m != control)
                m->MoveBy(dx, dy);
    Modified();
}

// ---------------------------------------------------------------------------------------------------------
// Update bracket

void TDiagram::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count cannot fall below zero.
    if (FUpdateCount == 0)
        return;
    // Only the outermost bracket reports, and only if Modified was called inside: three changes in
    // two nested brackets give one OnModified. The flag is cleared before the call so that a
    // handler may open a bracket of its own.
    if (--FUpdateCount == 0 && FModifiedPending) {
        FModifiedPending = false;
        if (OnModified)
            OnModified();
    }
}

void TDiagram::Modified()
{
    if (FUpdateCount > 0) {
        FModifiedPending = true;
        return;
    }
    if (OnModified)
        OnModified();
}

// ---------------------------------------------------------------------------------------------------------
// Undo

namespace {

// Declared ahead because the two comparisons call each other: a value may be a collection whose
// items again hold property lists.
bool SameProperties(const TPropertyList& a, const TPropertyList& b);

// Equal values, doubles to the bit (a stored value is written as its shortest exact text).
bool SameValue(const TStreamValue& a, const TStreamValue& b)
{
    // Comparing bits makes 0.0 and -0.0 different and a NaN equal to itself, both unlike ==. With
    // == a NaN would look changed at each step.
    if (a.Kind != b.Kind || a.Int != b.Int || std::bit_cast<uint64_t>(a.Float) != std::bit_cast<uint64_t>(b.Float) ||
        a.Text != b.Text || a.Items != b.Items || a.Bytes != b.Bytes || a.Collection.size() != b.Collection.size())
        return false;
    for (qsizetype i = 0; i < a.Collection.size(); ++i)
        if (!SameProperties(a.Collection[i].Properties, b.Collection[i].Properties))
            return false;
    return true;
}

// Lists are equal only with the same names in the same order, since undo addresses a property by
// its position.
bool SameProperties(const TPropertyList& a, const TPropertyList& b)
{
    if (a.Items.size() != b.Items.size())
        return false;
    for (qsizetype i = 0; i < a.Items.size(); ++i)
        if (a.Items[i].Name != b.Items[i].Name || !SameValue(a.Items[i].Value, b.Items[i].Value))
            return false;
    return true;
}

// What changed between the recorded and the current properties of the control at index; false when nothing did.
bool DiffControl(int index, const TPropertyList& before, const TPropertyList& after, TUndoControlChange& change)
{
    // If both lists carry the same names in the same order, only the differing values are kept,
    // each with its position. Otherwise positions would not agree between the lists, so both are
    // kept whole.
    change = TUndoControlChange();
    change.Index = index;
    bool sameNames = before.Items.size() == after.Items.size();
    for (qsizetype i = 0; sameNames && i < before.Items.size(); ++i)
        sameNames = before.Items[i].Name == after.Items[i].Name;
    if (!sameNames) {
        change.Whole = true;
        change.Before = before;
        change.After = after;
        return true;
    }
    // If only the third of twenty properties differs, the change holds one entry with index 2 and
    // its old and new value.
    for (qsizetype i = 0; i < before.Items.size(); ++i)
        if (!SameValue(before.Items[i].Value, after.Items[i].Value))
            change.Properties.append({int(i), before.Items[i].Value, after.Items[i].Value});
    return !change.Properties.isEmpty();
}

} // namespace

TUndoControl TDiagram::RecordedControl(const TDiagramControl& control) const
{
    TUndoControl recorded;
    recorded.Name = control.Name;
    recorded.ClassName = control.ClassName();
    control.WriteProperties(recorded.Properties);
    return recorded;
}

// Tells whether the recorded list still lines up, index by index, with the live controls. The
// serial catches a control that was replaced by another with the same name and class; a rename or
// a new drawing order fails the test as well.
bool TDiagram::SameControlsAsRecorded() const
{
    if (FControls.size() != FRecordedSerials.size() || FRecorded.size() != qsizetype(FControls.size()))
        return false;
    for (size_t i = 0; i < FControls.size(); ++i) {
        const TDiagramControl& c = *FControls[i];
        if (c.FSerial != FRecordedSerials[i] || c.Name != FRecorded[qsizetype(i)].Name ||
            c.ClassName() != FRecorded[qsizetype(i)].ClassName)
            return false;
    }
    return true;
}

// Has to run whenever FRecorded is replaced by the current controls, as serials, bounds and
// recorded properties are read by the same index.
void TDiagram::KeepRecordedSerials()
{
    FRecordedSerials.clear();
    FRecordedBounds.clear();
    for (const auto& c : FControls) {
        FRecordedSerials.push_back(c->FSerial);
        FRecordedBounds.push_back(c->BoundsRect());
    }
}

// Compares every control with its recorded state, so it suits changes whose extent is not known.
void TDiagram::PushUndoStack(const QString& name)
{
    RecordStep(name, nullptr);
}

// Compares only the listed controls and those whose bounds changed. A different change to an
// unlisted control is missed by this step and shows up in a later one that compares it, so the
// list has to be complete.
void TDiagram::PushUndoStack(const QString& name, const QList<TDiagramControl*>& changed)
{
    RecordStep(name, &changed);
}

void TDiagram::RecordStep(const QString& name, const QList<TDiagramControl*>* changed)
{
    // A new step ends the redo branch: with five steps and the index at 2, steps 3 and 4 are
    // dropped.
    if (FUndoIndex + 1 < static_cast<int>(FUndo.size()))
        FUndo.erase(FUndo.begin() + FUndoIndex + 1, FUndo.end());
    TUndoStep s;
    s.Name = name;
    s.LastSelected = LastSelectedName();
    // Layers, active bits and last selection are stored whole in each step, unlike controls, which
    // are stored as differences.
    WriteLayerProperties(s.Head);
    // The quick way, open only while the recorded list lines up with the controls; it avoids
    // writing out the properties of controls that did not change.
    if (changed && SameControlsAsRecorded()) {
        std::vector<bool> compare(FControls.size(), false);
        for (const TDiagramControl* c : *changed)
            if (const int index = IndexOf(c); index >= 0)
                compare[index] = true;
        for (size_t i = 0; i < FControls.size(); ++i) {
            const TDiagramControl& c = *FControls[i];
            const QRectF bounds = c.BoundsRect();
            const QRectF& was = FRecordedBounds[i];
            // Moved controls are noticed even when not listed, such as the members MoveControl
            // takes along. The parts are compared one by one because QRectF's own == tolerates
            // small differences.
            if (!compare[i] && bounds.x() == was.x() && bounds.y() == was.y() && bounds.width() == was.width() &&
                bounds.height() == was.height())
                continue;
            FRecordedBounds[i] = bounds;
            TPropertyList now;
            c.WriteProperties(now);
            TUndoControlChange change;
            // The change copies the old values out of FRecorded, so it has to be built before the
            // new properties are moved in.
            if (DiffControl(int(i), FRecorded[qsizetype(i)].Properties, now, change)) {
                s.Changes.append(std::move(change));
                FRecorded[qsizetype(i)].Properties = std::move(now);
            }
        }
    } else {
        QList<TUndoControl> now;
        now.reserve(ControlCount());
        for (const auto& c : FControls)
            now.append(RecordedControl(*c));
        // Name and class are enough here, as undo rebuilds controls from their properties anyway.
        // If the lists agree, differences per control suffice; an added, removed, renamed or
        // reordered control makes the step keep both complete lists.
        bool sameControls = now.size() == FRecorded.size();
        for (qsizetype i = 0; sameControls && i < now.size(); ++i)
            sameControls = now[i].Name == FRecorded[i].Name && now[i].ClassName == FRecorded[i].ClassName;
        if (sameControls) {
            for (qsizetype i = 0; i < now.size(); ++i) {
                TUndoControlChange change;
                if (DiffControl(int(i), FRecorded[i].Properties, now[i].Properties, change))
                    s.Changes.append(std::move(change));
            }
        } else {
            s.Rebuilt = true;
            // Taken before FRecorded is overwritten below. QList shares its data until one side
            // changes, so these copies cost little.
            s.Before = FRecorded;
            s.After = now;
        }
        FRecorded = std::move(now);
        KeepRecordedSerials();
    }
    FUndo.push_back(std::move(s));
    // The limit counts the base step too. With a limit of 3, a fourth push drops the oldest step
    // and the next one becomes the base, leaving two steps above it.
    while (static_cast<int>(FUndo.size()) > MaxUndoSteps)
        FUndo.erase(FUndo.begin());
    // The first step is the base: what it changed is never gone back over.
    TUndoStep& base = FUndo.front();
    // Its layers and last selection stay, because undoing the step above it restores them.
    base.Changes.clear();
    base.Rebuilt = false;
    base.Before.clear();
    base.After.clear();
    FUndoIndex = static_cast<int>(FUndo.size()) - 1;
}

QString TDiagram::UndoActionName() const
{
    // The step at FUndoIndex is the one Undo takes back, while Redo applies the one after it.
    return CanUndo() ? FUndo[FUndoIndex].Name : QString();
}

QString TDiagram::RedoActionName() const
{
    return CanRedo() ? FUndo[FUndoIndex + 1].Name : QString();
}

// The current step's changes are taken back first, and only then does the index drop, because
// RestoreRecorded reads layers and selection from the step arrived at. From index 2, step 2 is
// reversed and the layers of step 1 come back. Pointers to controls are invalid afterwards.
void TDiagram::Undo()
{
    if (!CanUndo())
        return;
    ApplyStep(FUndo[FUndoIndex], false);
    --FUndoIndex;
    RestoreRecorded();
}

void TDiagram::Redo()
{
    if (!CanRedo())
        return;
    // The reverse order of Undo: the index moves first, since the step to apply is the one being
    // entered.
    ++FUndoIndex;
    ApplyStep(FUndo[FUndoIndex], true);
    RestoreRecorded();
}

// Makes the present state the new base. Loading does not do this by itself, so until it is called
// the steps still describe the controls from before the load.
void TDiagram::ClearUndoStack()
{
    FUndo.clear();
    TUndoStep base;
    WriteLayerProperties(base.Head);
    base.LastSelected = LastSelectedName();
    FUndo.push_back(std::move(base));
    FUndoIndex = 0;
    FRecorded.clear();
    for (const auto& c : FControls)
        FRecorded.append(RecordedControl(*c));
    KeepRecordedSerials();
}

// Works on the recorded properties only, and RestoreRecorded then brings them into the diagram.
// Indexes fit because steps are applied one after another, so FRecorded holds the state next to
// the step.
void TDiagram::ApplyStep(const TUndoStep& step, bool forward)
{
    if (step.Rebuilt) {
        FRecorded = forward ? step.After : step.Before;
        return;
    }
    for (const TUndoControlChange& change : step.Changes) {
        TPropertyList& list = FRecorded[change.Index].Properties;
        if (change.Whole) {
            list = forward ? change.After : change.Before;
            continue;
        }
        for (const TUndoControlChange::TProperty& p : change.Properties)
            list.Items[p.Index].Value = forward ? p.After : p.Before;
    }
}

void TDiagram::RestoreRecorded()
{
    // Puts the recorded controls and the step's layers into the form of a stored diagram and loads
    // that. Colour, font, zoom, grid, rulers and page are outside undo and keep their present
    // values. The rebuilt controls get new serials, so these are recorded again after the load.
    const TUndoStep& step = FUndo[FUndoIndex];
    TStreamObject object;
    object.ClassName = ClassName();
    object.Properties = step.Head;
    object.Children.reserve(FRecorded.size());
    for (const TUndoControl& c : FRecorded) {
        TStreamObject child;
        child.Name = c.Name;
        child.ClassName = c.ClassName;
        child.Properties = c.Properties;
        object.Children.append(std::move(child));
    }
    // Every control is built anew from what was recorded, as a diagram read from its text.
    if (LoadFromStreamObject(object, nullptr, true))
        KeepRecordedSerials();
    else
        FRecordedSerials.clear(); // cannot happen short of a fault: the next step compares every control
    // The load emptied the selection; only the control selected last comes back, not the whole
    // former selection.
    if (TDiagramControl* c = FindControl(step.LastSelected))
        Select(c, false);
}

// ---------------------------------------------------------------------------------------------------------
// Clipboard

QString TDiagram::CopySelectionText() const
{
    // Walks the controls in drawing order and not in the order of selection, so a paste stacks the
    // copies as the originals were. The root carries the diagram's class but no name.
    TStreamObject root;
    root.ClassName = ClassName();
    for (const auto& c : FControls) {
        if (!FSelection.contains(c.get()))
            continue;
        TStreamObject child;
        child.Name = c->Name;
        child.ClassName = c->ClassName();
        c->WriteProperties(child.Properties);
        root.Children.append(child);
        // A copied group takes its members along.
        if (c->IsGroup())
            for (const QString& m : static_cast<TGroupBlock*>(c.get())->Members)
                if (TDiagramControl* member = FindControl(m); member && !FSelection.contains(member)) {
                    // A member that is selected as well is written by the outer loop, so only the
                    // others are added here.
                    TStreamObject mc;
                    mc.Name = member->Name;
                    mc.ClassName = member->ClassName();
                    member->WriteProperties(mc.Properties);
                    // The group is the last child at this point, so each member goes right before
                    // it: A, G becomes A, M, G and then A, M, N, G. Pasted members therefore lie
                    // below their group.
                    root.Children.insert(root.Children.size() - 1, mc);
                }
    }
    return WriteComponentText(root);
}

// Text and controls are read completely before the diagram is touched, so a failure leaves it and
// its selection unchanged. The pasted controls end up as the selection, and no undo step is
// recorded here.
bool TDiagram::PasteText(const QString& text, QStringList* pastedNames, QString* error)
{
    TStreamObject root;
    qsizetype pos = 0;
    if (!ReadComponentText(text, pos, root, error))
        return false;
    std::vector<std::unique_ptr<TDiagramControl>> controls;
    if (!ReadControls(root.Children, controls, error))
        return false;
    // Rename controls whose names are taken, and follow the renames in group members.
    QHash<QString, QString> renamed;
    // Names already given out in this paste. These controls are not in the diagram yet, so
    // FindControl cannot see them.
    QStringList taken;
    for (auto& c : controls) {
        QString name = c->Name;
        if (name.isEmpty() || FindControl(name) || taken.contains(name, Qt::CaseInsensitive)) {
            QString base = name;
            // Trailing digits are cut off and counting starts again at 1: if Block7 and Block1 are
            // taken, a pasted Block7 becomes Block2. A name without other characters falls back to
            // the class name without its first letter, so TDiagramLine gives DiagramLine1.
            while (!base.isEmpty() && base.back().isDigit())
                base.chop(1);
            if (base.isEmpty())
                base = c->ClassName().mid(1);
            int n = 1;
            do {
                name = base + QString::number(n++);
            } while (FindControl(name) || taken.contains(name, Qt::CaseInsensitive));
            renamed.insert(c->Name, name);
        }
        taken.append(name);
        c->Name = name;
    }
    // Done after all names are settled, because a member may come later in the text than its
    // group. A name that was not changed maps to itself.
    for (auto& c : controls)
        if (c->IsGroup())
            for (QString& m : static_cast<TGroupBlock*>(c.get())->Members)
                m = renamed.value(m, m);
    ClearSelection();
    BeginUpdate();
    QList<TDiagramControl*> added;
    for (auto& c : controls) {
        // The text may come from a diagram with more layers; a number this one does not have goes
        // to layer 0.
        if (c->LayerNumber >= Layers.size())
            c->LayerNumber = 0;
        added.append(AddControl(std::move(c)));
    }
    EndUpdate();
    // Selecting waits until all controls are in the list, as Select refuses a control the diagram
    // does not own.
    for (TDiagramControl* c : added)
        Select(c, true);
    if (pastedNames)
        for (TDiagramControl* c : added)
            pastedNames->append(c->Name);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Streaming

namespace {

// The diagram's own settings as they are stored, before its layers and controls.
struct TDiagramHead {
    // The order of these fields must match the brace lists in WriteOwnProperties and LoadParts.
    // Both rulers have the same type, so swapping them would compile unnoticed.
    TColor Color = clWhite;
    TFontSpec Font;
    int Zoom = 100;
    TSnapGrid SnapGrid;
    TRuler LeftRuler;
    TRuler TopRuler;
    TDiagramPage Page;
};

// The stored keys of the head, in their stored order, each with its field and the form of its value: the one list
// the writer and the reader both follow.
template <class T>
using THeadField = T& (*)(TDiagramHead&);
// Wrapped in types of their own because the fields inside are plain int and bool; the variant
// could not otherwise tell them from ordinary values of those types.
struct TGridPenWidth { THeadField<int> Field; };  // brought into range when read
struct TGridStyle { THeadField<bool> Lines; };    // gsLines / gsDots
struct TPageOrientationKey { THeadField<TPageOrientation> Field; };
using THeadValue = std::variant<THeadField<bool>, THeadField<int>, THeadField<TColor>, THeadField<double>,
                                THeadField<QString>, THeadField<TFontSpec>, TGridPenWidth, TGridStyle,
                                TPageOrientationKey>;
struct THeadKey {
    const char* Name;
    THeadValue Value;
};

// Turns a lambda without captures into a function pointer. T is given at the call because it
// cannot be deduced from a lambda.
template <class T>
THeadValue Field(T& (*field)(TDiagramHead&))
{
    return field;
}

// A new setting needs its line here, a field in TDiagramHead if it is not part of an existing one,
// and in that case also its place in WriteOwnProperties and LoadParts.
const THeadKey HeadKeys[] = {
    {"Color", Field<TColor>([](TDiagramHead& h) -> TColor& { return h.Color; })},
    {"Font", Field<TFontSpec>([](TDiagramHead& h) -> TFontSpec& { return h.Font; })},
    {"Zoom", Field<int>([](TDiagramHead& h) -> int& { return h.Zoom; })},
    {"SnapGrid.Active", Field<bool>([](TDiagramHead& h) -> bool& { return h.SnapGrid.Active; })},
    {"SnapGrid.Force", Field<bool>([](TDiagramHead& h) -> bool& { return h.SnapGrid.Force; })},
    {"SnapGrid.Visible", Field<bool>([](TDiagramHead& h) -> bool& { return h.SnapGrid.Visible; })},
    {"SnapGrid.SizeX", Field<int>([](TDiagramHead& h) -> int& { return h.SnapGrid.SizeX; })},
    {"SnapGrid.SizeY", Field<int>([](TDiagramHead& h) -> int& { return h.SnapGrid.SizeY; })},
    {"SnapGrid.Pen.Color", Field<TColor>([](TDiagramHead& h) -> TColor& { return h.SnapGrid.PenColor; })},
    {"SnapGrid.Pen.Width", TGridPenWidth{[](TDiagramHead& h) -> int& { return h.SnapGrid.PenWidth; }}},
    {"SnapGrid.Style", TGridStyle{[](TDiagramHead& h) -> bool& { return h.SnapGrid.Lines; }}},
    {"LeftRuler.Visible", Field<bool>([](TDiagramHead& h) -> bool& { return h.LeftRuler.Visible; })},
    {"LeftRuler.AutoFactor", Field<bool>([](TDiagramHead& h) -> bool& { return h.LeftRuler.AutoFactor; })},
    {"LeftRuler.Divisions", Field<int>([](TDiagramHead& h) -> int& { return h.LeftRuler.Divisions; })},
    {"LeftRuler.Color", Field<TColor>([](TDiagramHead& h) -> TColor& { return h.LeftRuler.Color; })},
    {"TopRuler.Visible", Field<bool>([](TDiagramHead& h) -> bool& { return h.TopRuler.Visible; })},
    {"TopRuler.AutoFactor", Field<bool>([](TDiagramHead& h) -> bool& { return h.TopRuler.AutoFactor; })},
    {"TopRuler.Divisions", Field<int>([](TDiagramHead& h) -> int& { return h.TopRuler.Divisions; })},
    {"TopRuler.Color", Field<TColor>([](TDiagramHead& h) -> TColor& { return h.TopRuler.Color; })},
    {"Page.PaperName", Field<QString>([](TDiagramHead& h) -> QString& { return h.Page.PaperName; })},
    {"Page.PaperId", Field<int>([](TDiagramHead& h) -> int& { return h.Page.PaperId; })},
    {"Page.PaperWidth", Field<double>([](TDiagramHead& h) -> double& { return h.Page.PaperWidthMM; })},
    {"Page.PaperHeight", Field<double>([](TDiagramHead& h) -> double& { return h.Page.PaperHeightMM; })},
    {"Page.Orientation", TPageOrientationKey{[](TDiagramHead& h) -> TPageOrientation& { return h.Page.Orientation; }}},
};

// Positions matter in both lists: WriteHead and ReadHead take 0 for lines and portrait and 1 for
// dots and landscape.
const QStringList GridStyleNames{"gsLines", "gsDots"};
const QStringList PageOrientationNames{"poPortrait", "poLandscape"};

// Joins several lambdas into one visitor with a call operator for each value form. A form added to
// THeadValue without a matching lambda stops the build.
template <class... F>
struct TOverloaded : F... {
    using F::operator()...;
};
template <class... F>
TOverloaded(F...) -> TOverloaded<F...>;

// Takes the head by value because the table's functions return non-const references, which a const
// object could not supply.
void WriteHead(TPropertyWriter& w, TDiagramHead head)
{
    for (const THeadKey& key : HeadKeys) {
        const char* name = key.Name;
        std::visit(TOverloaded{
                       [&](THeadField<bool> f) { w.AddBool(name, f(head)); },
                       [&](THeadField<int> f) { w.AddInt(name, f(head)); },
                       [&](THeadField<TColor> f) { w.AddColor(name, f(head)); },
                       [&](THeadField<double> f) { w.AddFloat(name, f(head)); },
                       [&](THeadField<QString> f) { w.AddString(name, f(head)); },
                       [&](THeadField<TFontSpec> f) { WriteFont(w, name, f(head)); },
                       [&](TGridPenWidth k) { w.AddInt(name, k.Field(head)); },
                       [&](TGridStyle k) { w.AddIdent(name, GridStyleNames[k.Lines(head) ? 0 : 1]); },
                       [&](TPageOrientationKey k) {
                           w.AddIdent(name, PageOrientationNames[k.Field(head) == TPageOrientation::poPortrait ? 0 : 1]);
                       },
                   },
                   key.Value);
    }
}

// gridOwner: the name under which a grid pen width brought into range is noted.
void ReadHead(TPropertyReader& r, TDiagramHead& head, const QString& gridOwner)
{
    // The head arrives filled with the diagram's current settings, so a key that yields no value
    // leaves the present setting in place.
    for (const THeadKey& key : HeadKeys) {
        const char* name = key.Name;
        std::visit(TOverloaded{
                       [&](THeadField<bool> f) { r.Bool(name, f(head)); },
                       [&](THeadField<int> f) { r.Int(name, f(head)); },
                       [&](THeadField<TColor> f) { r.Color(name, f(head)); },
                       [&](THeadField<double> f) { r.Float(name, f(head)); },
                       [&](THeadField<QString> f) { r.String(name, f(head)); },
                       [&](THeadField<TFontSpec> f) { ReadFont(r, name, f(head)); },
                       [&](TGridPenWidth k) {
                           int& width = k.Field(head);
                           // Only a width that was really read is corrected and noted; the current
                           // one is left alone.
                           if (r.Int(name, width))
                               width = BringIntoRange(QStringLiteral("Pen.Width"), width, gridOwner);
                       },
                       [&](TGridStyle k) {
                           int style = k.Lines(head) ? 0 : 1;
                           if (r.Enum(name, GridStyleNames, style))
                               k.Lines(head) = style == 0;
                       },
                       [&](TPageOrientationKey k) {
                           int orientation = k.Field(head) == TPageOrientation::poPortrait ? 0 : 1;
                           if (r.Enum(name, PageOrientationNames, orientation))
                               k.Field(head) = orientation == 0 ? TPageOrientation::poPortrait
                                                                : TPageOrientation::poLandscape;
                       },
                   },
                   key.Value);
    }
}

} // namespace

// With controlsOnly the head is left out, but layers, active bits and last selection are still
// written.
void TDiagram::WriteOwnProperties(TPropertyWriter& w, bool controlsOnly) const
{
    if (!controlsOnly)
        WriteHead(w, TDiagramHead{Color, Font, Zoom, SnapGrid, LeftRuler, TopRuler, Page});
    WriteLayers(w);
}

// Serves both stored diagrams and undo steps, so anything added here becomes part of undo as well.
void TDiagram::WriteLayers(TPropertyWriter& w) const
{
    w.BeginCollection("Layers");
    for (const TDiagramLayer& layer : Layers) {
        w.BeginItem();
        w.AddString("LayerName", layer.Name);
        w.AddBool("Visible", layer.Visible);
        w.AddBool("Editable", layer.Editable);
        w.EndItem();
    }
    w.EndCollection();
    // The mask is written as a signed number, so an active layer 63 makes it negative. LoadParts
    // casts it back without losing a bit.
    w.AddInt("ActiveLayers", static_cast<int64_t>(ActiveLayers));
    w.AddString("LastSelControl", LastSelectedName());
}

void TDiagram::WriteLayerProperties(TPropertyList& l) const
{
    TPropertyListWriter w(l);
    WriteLayers(w);
}

// Builds the same content as WriteText, but as a tree in memory. A change to what is stored
// belongs in both.
TStreamObject TDiagram::ToStreamObject(bool writeName, bool controlsOnly) const
{
    TStreamObject o;
    o.Name = writeName ? Name : QString();
    o.ClassName = ClassName();
    TPropertyListWriter own(o.Properties);
    WriteOwnProperties(own, controlsOnly);
    for (const auto& c : FControls) {
        TStreamObject child;
        child.Name = c->Name;
        child.ClassName = c->ClassName();
        c->WriteProperties(child.Properties);
        o.Children.append(std::move(child));
    }
    return o;
}

// Writes straight into the text without building the tree first. Each BeginObject needs its
// EndObject, with the controls enclosed in the diagram's block.
void TDiagram::WriteText(TComponentTextWriter& w, bool writeName, bool controlsOnly) const
{
    w.BeginObject(writeName ? QStringView(Name) : QStringView(), ClassName());
    WriteOwnProperties(w, controlsOnly);
    for (const auto& c : FControls) {
        w.BeginObject(c->Name, c->ClassName());
        c->StreamProperties(w);
        w.EndObject();
    }
    w.EndObject();
}

QString TDiagram::SaveToText(bool writeName) const
{
    QString text;
    TComponentTextWriter writer(text);
    WriteText(writer, writeName);
    return text;
}

template <class Object>
bool TDiagram::ReadControl(const Object& child, std::unique_ptr<TDiagramControl>& out, QString* error) const
{
    // Handles parsed objects and raw ones from the text reader alike. The result is handed out
    // only on success, so out stays untouched on failure.
    std::unique_ptr<TDiagramControl> c = CreateControl(child.ClassName);
    if (!c) {
        if (error)
            *error = QStringLiteral("Unknown class %1 of control %2.").arg(child.ClassName, child.Name);
        return false;
    }
    // A control may not contain objects of its own; groups refer to their members by name instead.
    // The two object types report children differently, hence the choice at compile time.
    bool nested = false;
    if constexpr (std::is_same_v<Object, TRawObject>)
        nested = child.HasChildren;
    else
        nested = !child.Children.isEmpty();
    if (nested) {
        if (error)
            *error = QStringLiteral("Control %1 holds nested objects.").arg(child.Name);
        return false;
    }
    c->Name = child.Name;
    TPropertyReader reader = [&child] {
        if constexpr (std::is_same_v<Object, TRawObject>)
            return TPropertyReader(child);
        else
            return TPropertyReader(child.Properties);
    }();
    c->ReadProperties(reader);
    // The reader keeps its error until asked, so one check after all properties is enough.
    if (!reader.Ok()) {
        if (error)
            *error = QStringLiteral("Control %1: %2").arg(child.Name, reader.Error());
        return false;
    }
    out = std::move(c);
    return true;
}

bool TDiagram::ReadControls(const QList<TStreamObject>& children, std::vector<std::unique_ptr<TDiagramControl>>& out,
                            QString* error) const
{
    // Stops at the first control that fails. Those read before it stay in out, so a caller has to
    // discard the list on false.
    for (const TStreamObject& child : children) {
        std::unique_ptr<TDiagramControl> c;
        if (!ReadControl(child, c, error))
            return false;
        out.push_back(std::move(c));
    }
    return true;
}

// The stored name is not applied here; LoadFromText does that itself. The undo stack is left alone
// too, because RestoreRecorded loads this way and would otherwise wipe its own history.
bool TDiagram::LoadFromStreamObject(const TStreamObject& o, QString* error, bool controlsOnly)
{
    if (o.ClassName != ClassName()) {
        if (error)
            *error = QStringLiteral("A diagram was expected, found %1.").arg(o.ClassName);
        return false;
    }
    // Read everything into temporaries first: on failure the diagram stays as it was.
    std::vector<std::unique_ptr<TDiagramControl>> controls;
    if (!ReadControls(o.Children, controls, error))
        return false;
    return LoadParts(o.Properties, controls, error, controlsOnly);
}

bool TDiagram::LoadFromComponentText(const QString& text, qsizetype& pos, TDiagramTextRead& result,
                                     TComponentTextNames* names)
{
    result = {};
    // Each control is built as soon as its block is read; the first control that cannot be built is named once
    // the whole block is known to be sound component text.
    std::vector<std::unique_ptr<TDiagramControl>> controls;
    QString controlError;
    TStreamObject head;
    // Ignores objects that are not direct children of a diagram, and skips building once one
    // control has failed, while the text itself is still read to its end.
    auto onChild = [&](const TStreamObject& parent, const TRawObject& child) {
        if (parent.ClassName != ClassName() || !controlError.isEmpty())
            return;
        std::unique_ptr<TDiagramControl> c;
        if (ReadControl(child, c, &controlError))
            controls.push_back(std::move(c));
    };
    if (!ReadComponentText(text, pos, head, &result.Error, TComponentTextLimits(), onChild, names)) {
        result.Fault = TDiagramTextRead::BadText;
        return false;
    }
    // Set before the class is checked, so the caller can tell what was found instead. Text errors
    // are reported ahead of a wrong class, and that ahead of a bad control.
    result.ClassName = head.ClassName;
    if (head.ClassName != ClassName()) {
        result.Fault = TDiagramTextRead::OtherClass;
        return false;
    }
    if (!controlError.isEmpty()) {
        result.Fault = TDiagramTextRead::BadValue;
        result.Error = controlError;
        return false;
    }
    if (!LoadParts(head.Properties, controls, &result.Error, false)) {
        result.Fault = TDiagramTextRead::BadValue;
        return false;
    }
    return true;
}

// Works in two halves: everything is read and checked in local variables first, and the diagram is
// changed only once nothing can be refused any more. On success the controls are moved out of the
// caller's vector.
bool TDiagram::LoadParts(const TPropertyList& own, std::vector<std::unique_ptr<TDiagramControl>>& controls,
                         QString* error, bool controlsOnly)
{
    TPropertyReader r(own);
    TDiagramHead head{Color, Font, Zoom, SnapGrid, LeftRuler, TopRuler, Page};
    if (!controlsOnly)
        ReadHead(r, head, Name + QStringLiteral(" grid"));
    // Without a stored collection the current layers stay. A stored but empty one gives a single
    // Layer0, so the diagram does not end up without layers.
    QList<TDiagramLayer> layers = Layers;
    if (const std::optional<TCollectionItems> items = r.Collection("Layers")) {
        if (items->size() > MaxLayers) {
            r.Fail(QStringLiteral("Too many layers."));
        } else {
            layers.clear();
            for (qsizetype i = 0; i < items->size(); ++i) {
                TDiagramLayer layer;
                TPropertyReader lr = items->Item(i);
                lr.String("LayerName", layer.Name);
                lr.Bool("Visible", layer.Visible);
                lr.Bool("Editable", layer.Editable);
                // Each item has a reader of its own, so its error must be passed on or the check
                // further down would miss it.
                if (!lr.Ok())
                    r.Fail(lr.Error());
                layers.append(layer);
            }
            if (layers.isEmpty())
                layers.append(TDiagramLayer{QStringLiteral("Layer0"), true, true});
        }
    }
    int64_t active = static_cast<int64_t>(ActiveLayers);
    if (r.Int64("ActiveLayers", active)) {
        // One bit per layer: bits of layers the diagram does not have are cleared (the first three bits always
        // stand: a new screen marks layer 2 active before it has one).
        const qsizetype bits = std::max<qsizetype>(layers.size(), 3);
        // Shifting a 64-bit value by 64 is undefined, so a full set of layers gets all ones
        // directly. With two layers bits is 3 and the mask 7, so a stored 13 (binary 1101) becomes
        // 5 (binary 101).
        const uint64_t all = bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
        if (static_cast<uint64_t>(active) & ~all) {
            const int64_t kept = static_cast<int64_t>(static_cast<uint64_t>(active) & all);
            TLoadCorrections::Note(QStringLiteral("%1: ActiveLayers %2 changed to %3").arg(Name).arg(active).arg(kept));
            active = kept;
        }
    }
    QString lastSelected;
    r.String("LastSelControl", lastSelected);
    if (head.Zoom < 1 || head.Zoom > 10000)
        r.Fail(QStringLiteral("Zoom %1 is out of range.").arg(head.Zoom));
    // Gathers the failures from head, layers and zoom; this is the last point at which the load
    // can be refused.
    if (!r.Ok()) {
        if (error)
            *error = QStringLiteral("Diagram: %1").arg(r.Error());
        return false;
    }
    for (auto& c : controls)
        if (c->LayerNumber >= layers.size())
            c->LayerNumber = 0;

    // Clear and each AddControl report a change, and the bracket joins these into one OnModified,
    // sent when the new state is complete.
    BeginUpdate();
    Clear();
    Color = head.Color;
    Font = head.Font;
    Zoom = head.Zoom;
    SnapGrid = head.SnapGrid;
    LeftRuler = head.LeftRuler;
    TopRuler = head.TopRuler;
    Page = head.Page;
    Layers = layers;
    ActiveLayers = static_cast<uint64_t>(active);
    ++FLoadingControls; // loaded controls are not new: no insertion event
    for (auto& c : controls)
        AddControl(std::move(c));
    --FLoadingControls;
    // Only the name is remembered and nothing is selected. It is set after Clear and the
    // insertions, and LastSelectedName returns it until something is selected.
    FLastSelected = lastSelected;
    EndUpdate();
    return true;
}

bool TDiagram::LoadFromText(const QString& text, QString* error)
{
    TStreamObject object;
    qsizetype pos = 0;
    if (!ReadComponentText(text, pos, object, error))
        return false;
    if (!LoadFromStreamObject(object, error))
        return false;
    // The name changes only after a successful load, and text without a name keeps the present
    // one.
    if (!object.Name.isEmpty())
        Name = object.Name;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Painting

void TDiagram::UpdateLayout()
{
    for (const auto& c : FControls)
        c->UpdateLayout();
}

void TDiagram::Paint(TCanvas& canvas) const
{
    // A null rectangle stands for no limit, so everything visible is drawn.
    Paint(canvas, QRectF());
}

void TDiagram::Paint(TCanvas& canvas, const QRectF& area) const
{
    // Goes from first to last, so later controls cover earlier ones; BringToFront and SendToBack
    // rely on this order.
    for (const auto& c : FControls) {
        if (!c->Visible || !IsLayerActive(c->LayerNumber))
            continue;
        if (!area.isNull() && !PaintExtent(*c).intersects(area))
            continue;
        c->Paint(canvas);
    }
}

QRectF PaintExtent(const TDiagramControl& control)
{
    // Must not be smaller than what the control really paints, or a partial repaint would leave it
    // out. A rotated block reaches beyond its bounds, so its longer side is added: 100 by 20 with
    // pen width 1 grows by 8 + 1 + 100 = 109 on each side.
    const QRectF r = control.BoundsRect();
    double grow = 8 + control.Pen.Width;
    if (const auto* b = dynamic_cast<const TDiagramBlock*>(&control); b && b->Angle != 0)
        grow += std::max(r.width(), r.height());
    return r.adjusted(-grow, -grow, grow, grow);
}

QImage TDiagram::RenderToImage(int width, int height, double scale) const
{
    // A page size read from a file may be absurd: the picture is kept within 16M pixels (64 MB), drawn smaller
    // when it would be larger.
    constexpr double kMaxPixels = 4096.0 * 4096.0;
    if (!std::isfinite(scale) || scale <= 0)
        scale = 1.0;
    double wf = std::clamp(width * scale, 1.0, 16384.0);
    double hf = std::clamp(height * scale, 1.0, 16384.0);
    if (wf * hf > kMaxPixels) {
        // The factor applies to both sides, so the area shrinks by its square, hence the root. For
        // 8192 by 4096, twice the limit, it is about 0.707 and gives 5793 by 2896. The scale
        // shrinks with it so that the drawing still fits the picture.
        const double shrink = std::sqrt(kMaxPixels / (wf * hf));
        wf *= shrink;
        hf *= shrink;
        scale *= shrink;
    }
    const int w = std::max(1, static_cast<int>(wf + 0.5));
    const int h = std::max(1, static_cast<int>(hf + 0.5));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // An image that could not be allocated is returned as null, which the caller has to check; a
    // painter could not draw on it.
    if (image.isNull())
        return image;
    // Paint draws only the controls, so the background colour has to be laid down first.
    image.fill(ToQColor(Color));
    QPainter painter(&image);
    painter.scale(scale, scale);
    TPainterCanvas canvas(painter);
    Paint(canvas);
    // Ends drawing before the image is handed out, so the painter no longer holds on to it.
    painter.end();
    return image;
}
