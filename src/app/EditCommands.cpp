/*
 * Carries out the editing commands on the current screen's diagram: clipboard, delete, undo,
 * order, grouping, alignment, snapping and zoom. The Update methods tell whether a command can be
 * offered, and the Execute methods make their own checks, so a call without a diagram does
 * nothing. An edit changes the diagram first, refreshes the components list where names may have
 * changed, and ends in Changed(), which marks the project modified and tells the windows.
 * Alignment sees lines and blocks alike through TSelectionTarget, GetControlBound and
 * SetControlBound. Zoom requests meet in SetZoom, and SyncZoomViews passes the result to the
 * views.
 */
#include "app/EditCommands.h"

#include "app/MainState.h"
#include "app/ScreenCommands.h"
#include "components/KvInterfaces.h"
#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"
#include "platform/Rounding.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cmath>

namespace {

using K = TBoundKind;

// Compares the exact class name, so a subclass that reports another name does not match. Null
// gives false.
bool IsClass(const TDiagramControl* c, const char* name)
{
    return c && c->ClassName() == QLatin1String(name);
}

// The layer of a control, or null when its number names none.
const TDiagramLayer* LayerOf(const TDiagram& d, const TDiagramControl* c)
{
    // The result points into d.Layers, so it must not be kept across a change to that list.
    return c->LayerNumber >= 0 && c->LayerNumber < d.Layers.size() ? &d.Layers[c->LayerNumber] : nullptr;
}

// The selected controls as the alignment engine sees them.
class TSelectionTarget : public IAlignTarget {
public:
    explicit TSelectionTarget(TDiagram& d) : FDiagram(d)
    {
        // The selection is copied once, so the indexes the engine uses keep meaning the same
        // controls during a run.
        for (int i = 0; i < d.SelectedCount(); ++i)
            FControls << d.Selected(i);
    }
    int Count() const override { return static_cast<int>(FControls.size()); }
    double Bound(int i, K kind) const override { return TEditCommands::GetControlBound(FControls[i], kind); }
    void SetBound(int i, K kind, double v) override { TEditCommands::SetControlBound(FControls[i], kind, v); }
    bool IsGroupedMember(int i) const override
    {
        // True only when the group itself is selected too. Such a member follows its group and
        // must not be counted or placed a second time.
        const TGroupBlock* g = FDiagram.GroupOf(FControls[i]);
        return g && FDiagram.IsSelected(g);
    }

private:
    TDiagram& FDiagram;
    QList<TDiagramControl*> FControls;
};

// Shifts every point, not just the two that the bounds are taken from, so a line with more points
// keeps its shape.
void MoveLine(TDiagramLine& line, double dx, double dy)
{
    for (QPointF& p : line.Points)
        p += QPointF(dx, dy);
}

} // namespace

TEditCommands::TEditCommands(TMainState& state, TScreenCommands& screens) : FState(state), FScreens(screens)
{
    ReadClipboard = [] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // Other clipboard content, such as plain text, reads as an empty string, which the paste
        // checks take as nothing to paste.
        return data && data->hasFormat(TDiagram::ClipboardMimeType())
                   ? QString::fromUtf8(data->data(TDiagram::ClipboardMimeType()))
                   : QString();
    };
    WriteClipboard = [](const QString& text) {
        auto* data = new QMimeData;
        data->setData(TDiagram::ClipboardMimeType(), text.toUtf8());
        // The clipboard takes ownership of the data object, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    };
    ZoomText = QStringLiteral("150%");
}

TDiagram* TEditCommands::Diagram() const
{
    return FState.CurrentScreen ? FState.CurrentScreen->Diagram() : nullptr;
}

// --- bounds

double TEditCommands::GetControlBound(TDiagramControl* control, TBoundKind kind)
{
    // A line's bounds come from its first two points, whichever way it was drawn. From x 30 to x
    // 10 gives Left 10, Right 30 and Width 20. With fewer than two points the answer is -1, as it
    // is for null or for a control that is neither line nor block.
    if (auto* line = dynamic_cast<TDiagramLine*>(control)) {
        if (line->Points.size() < 2)
            return -1;
        const QPointF a = line->Points[0], b = line->Points[1];
        switch (kind) {
        case K::Left: return std::min(a.x(), b.x());
        case K::Top: return std::min(a.y(), b.y());
        case K::Width: return std::abs(b.x() - a.x());
        case K::Height: return std::abs(b.y() - a.y());
        case K::Right: return std::max(a.x(), b.x());
        case K::Bottom: return std::max(a.y(), b.y());
        }
        return -1;
    }
    auto* block = dynamic_cast<TDiagramBlock*>(control);
    if (!block)
        return -1;
    const bool keys = IsClass(control, "TDgrEveKeys");
    bool raised = false;
    // A control without the flat interface counts as not raised and keeps its plain bounds.
    if (keys || IsClass(control, "TDgrEveButton"))
        if (auto* flat = Kv<IKvFlat>(control))
            raised = !flat->GetFlat();
    // Raised keys with Left 10 and Width 50 report Left 10.5, Width 50.5 and Right 61, so left
    // plus width still equals right.
    const double half = raised ? 0.5 : 0;
    switch (kind) {
    case K::Left: return block->Left + half;
    case K::Top: return block->Top + half;
    case K::Width: return block->Width + half;
    case K::Height: return block->Height + half;
    case K::Right: return block->Left + block->Width + (raised ? 1 : 0);
    case K::Bottom: return block->Top + block->Height + (raised && keys ? 1 : 0);
    }
    return -1;
}

void TEditCommands::SetControlBound(TDiagramControl* control, TBoundKind kind, double v)
{
    TDiagram* d = control ? control->Diagram() : nullptr;
    if (auto* line = dynamic_cast<TDiagramLine*>(control)) {
        if (line->Points.size() < 2)
            return;
        QPointF& a = line->Points[0];
        QPointF& b = line->Points[1];
        // The ends by position, whatever order they were drawn in.
        QPointF& leftEnd = a.x() <= b.x() ? a : b;
        // On equal positions the first point is taken as left and the second as right, so the two
        // references never name the same end.
        QPointF& rightEnd = a.x() <= b.x() ? b : a;
        QPointF& upperEnd = a.y() <= b.y() ? a : b;
        QPointF& lowerEnd = a.y() <= b.y() ? b : a;
        switch (kind) {
        case K::Left: MoveLine(*line, v - leftEnd.x(), 0); break;
        case K::Top: MoveLine(*line, 0, v - upperEnd.y()); break;
        // Width and height move one end and leave the other in place, while the four edges move
        // the whole line. With ends at x 30 and x 10, a width of 50 moves the first point to x 60.
        case K::Width: rightEnd.setX(leftEnd.x() + v); break;
        case K::Height: lowerEnd.setY(upperEnd.y() + v); break;
        case K::Right: MoveLine(*line, v - rightEnd.x(), 0); break;
        case K::Bottom: MoveLine(*line, 0, v - lowerEnd.y()); break;
        }
    } else if (auto* block = dynamic_cast<TDiagramBlock*>(control)) {
        // A block inside a group is left where it is, since it has to move together with the
        // group.
        if (d && !block->IsGroup() && d->GroupOf(block))
            return;
        // For such a block width and height are both set to v, which makes it square. Groups are
        // exempt.
        const bool keepRatio = !block->IsGroup() && HasRestriction(block->Restrictions, TRestriction::crKeepRatio);
        double dx = 0, dy = 0;
        switch (kind) {
        case K::Left: dx = v - block->Left; break;
        case K::Top: dy = v - block->Top; break;
        // The edges are turned into an offset so that the size stays. With Left 50 and Width 30, a
        // Right of 100 gives dx 20 and a new Left of 70.
        case K::Right: dx = v - block->Width - block->Left; break;
        case K::Bottom: dy = v - block->Height - block->Top; break;
        case K::Width:
            block->Width = v;
            if (keepRatio)
                block->Height = v;
            break;
        case K::Height:
            block->Height = v;
            if (keepRatio)
                block->Width = v;
            break;
        }
        if (dx != 0 || dy != 0) {
            // A group moves with its members.
            if (d && block->IsGroup())
                d->MoveControl(block, dx, dy);
            else
                block->MoveBy(dx, dy);
        }
    } else {
        return;
    }
    // A control that belongs to no diagram is still changed above; there is just nobody to tell.
    if (d)
        d->Modified();
}

// --- rules

int TEditCommands::UngroupedSelectedCount() const
{
    TDiagram* d = Diagram();
    if (!d)
        return 0;
    // Members of a selected group are not counted, only the group is. A selected group with its
    // three members and one loose button counts as 2.
    TSelectionTarget target(*d);
    int n = 0;
    for (int i = 0; i < target.Count(); ++i)
        if (!target.IsGroupedMember(i))
            ++n;
    return n;
}

// Looks at the first n selected controls, or at all of them when fewer are selected. A control
// whose layer number names no layer does not count as locked.
bool TEditCommands::SelectionHasLockedLayer(int n) const
{
    TDiagram* d = Diagram();
    if (!d)
        return false;
    for (int i = 0; i < std::min(n, d->SelectedCount()); ++i) {
        const TDiagramLayer* layer = LayerOf(*d, d->Selected(i));
        if (layer && !layer->Editable)
            return true;
    }
    return false;
}

// The classes named here block the commands that make widths or heights equal.
bool TEditCommands::SelectionHasFixedSize(int n) const
{
    TDiagram* d = Diagram();
    if (!d)
        return false;
    for (int i = 0; i < std::min(n, d->SelectedCount()); ++i) {
        const TDiagramControl* c = d->Selected(i);
        if (IsClass(c, "TDgrImage") || IsClass(c, "TDgrEveScreenSaver") || IsClass(c, "TDgrEveSpinner"))
            return true;
    }
    return false;
}

// One spinner in the selection refuses the whole reorder, because spinners are kept in front of
// the other controls by KeepSpinnerOnTop.
bool TEditCommands::CanReorderSelection() const
{
    TDiagram* d = Diagram();
    if (!d || d->SelectedCount() == 0)
        return false;
    for (int i = 0; i < d->SelectedCount(); ++i)
        if (IsClass(d->Selected(i), "TDgrEveSpinner"))
            return false;
    return true;
}

// The common condition of the alignment commands: enough controls that are free to move, and no
// locked layer among those examined. Without a diagram the count is 0 and the answer is false.
bool TEditCommands::RuleA(int minimum) const
{
    const int n = UngroupedSelectedCount();
    return Diagram() && n >= minimum && !SelectionHasLockedLayer(n);
}

bool TEditCommands::actCopyUpdate() const
{
    return Diagram() && Diagram()->SelectedCount() > 0;
}

bool TEditCommands::actPasteUpdate() const
{
    return Diagram() && ReadClipboard && !ReadClipboard().isEmpty();
}

bool TEditCommands::actDeleteSelectedUpdate() const
{
    return actCopyUpdate();
}

bool TEditCommands::actUndoUpdate() const
{
    return Diagram() && Diagram()->CanUndo();
}

bool TEditCommands::actRedoUpdate() const
{
    return Diagram() && Diagram()->CanRedo();
}

bool TEditCommands::actSelectAllUpdate() const
{
    return Diagram() && Diagram()->ControlCount() > 0;
}

bool TEditCommands::actGroupSelectedsUpdate() const
{
    TDiagram* d = Diagram();
    if (!d)
        return false;
    // Counts controls that are in no group at all. UngroupedSelectedCount differs: it leaves out a
    // member only when its group is selected as well.
    int free = 0;
    for (int i = 0; i < d->SelectedCount(); ++i)
        if (!d->GroupOf(d->Selected(i)))
            ++free;
    return free > 1;
}

bool TEditCommands::actUngroupSelectedsUpdate() const
{
    return Diagram() && Diagram()->SelectedCount() > 1;
}

bool TEditCommands::actForceSnapingUpdate() const
{
    return Diagram() && Diagram()->SnapGrid.Active && Diagram()->SnapGrid.Visible;
}

bool TEditCommands::AlignUpdate(TAlignCommand command) const
{
    switch (command) {
    case TAlignCommand::MakeSameWidth:
    case TAlignCommand::MakeSameHeight:
    case TAlignCommand::MakeSameSize:
        return RuleA() && !SelectionHasFixedSize(UngroupedSelectedCount());
    // Spacing needs three controls, because the outer two leave at least one in between to
    // distribute.
    case TAlignCommand::SpaceEquallyVert:
    case TAlignCommand::SpaceEquallyHorz:
        return RuleA(3);
    case TAlignCommand::StickHorizontal:
    case TAlignCommand::StickVertical: {
        if (!RuleA(1))
            return false;
        // Not null here, since RuleA has already tested it. Lines do not count for sticking, so
        // one line and one block are not enough.
        TDiagram* d = Diagram();
        int blocks = 0;
        for (int i = 0; i < d->SelectedCount(); ++i)
            if (!d->Selected(i)->IsLine())
                ++blocks;
        return blocks >= 2;
    }
    default:
        return RuleA();
    }
}

bool TEditCommands::actZoomUpdate() const
{
    return !FState.ProjectFileName.isEmpty() && !FState.Screens.empty();
}

bool TEditCommands::actFitToScreenUpdate() const
{
    return Diagram() != nullptr;
}

// --- commands

void TEditCommands::Changed()
{
    FState.Modified = true;
    if (OnDiagramChanged)
        OnDiagramChanged();
}

// A layer number outside the list counts as visible, so it does not block the clipboard commands.
// The screen must have a diagram, which the callers test first.
static bool CurrentLayerVisible(const TMyScreen& screen)
{
    const TDiagram& d = *screen.Diagram();
    const int layer = screen.CurrentLayer;
    return layer < 0 || layer >= d.Layers.size() || d.Layers[layer].Visible;
}

void TEditCommands::actCopyExecute()
{
    TDiagram* d = Diagram();
    if (!d || !CurrentLayerVisible(*FState.CurrentScreen) || d->SelectedCount() == 0)
        return;
    if (WriteClipboard)
        WriteClipboard(d->CopySelectionText());
}

void TEditCommands::actCutExecute()
{
    TDiagram* d = Diagram();
    if (!d || !CurrentLayerVisible(*FState.CurrentScreen) || d->SelectedCount() == 0)
        return;
    // The copy has to come before the deletion, because the text is made from the selection.
    actCopyExecute();
    d->DeleteSelected();
    // The diagram keeps each change of its controls as one undo step.
    d->PushUndoStack(QStringLiteral("Cut"));
    if (FState.InspectorHook)
        FState.InspectorHook->ClearInspectors();
    FScreens.FillComponentsList();
    Changed();
}

// The spinners are collected first because BringToFront changes the order that the index loop
// walks through. Raising them in list order keeps their order among themselves.
void TEditCommands::KeepSpinnerOnTop(TDiagram& d)
{
    QList<TDiagramControl*> spinners;
    for (int i = 0; i < d.ControlCount(); ++i)
        if (IsClass(d.Control(i), "TDgrEveSpinner"))
            spinners << d.Control(i);
    for (TDiagramControl* s : spinners)
        d.BringToFront(s);
}

// Returns true only when controls were inserted. A hidden current layer or unusable clipboard text
// is reported in a message box and leaves the project unmarked.
bool TEditCommands::actPasteExecute()
{
    TDiagram* d = Diagram();
    if (!d)
        return false;
    if (!CurrentLayerVisible(*FState.CurrentScreen)) {
        ShowMessageBox(TMainState::ProductName(),
                       QStringLiteral("You can not paste object to layer if it is not visible. Make a layer visible "
                                      "first then paste an object."),
                       TTaskIcon::Information);
        return false;
    }
    const QString text = ReadClipboard ? ReadClipboard() : QString();
    // Other code can see this flag through TAppDesignHost::Pasting(), so it must be lowered again
    // on success and on failure alike.
    FState.Pasting = true;
    QString error;
    const bool ok = !text.isEmpty() && d->PasteText(text, nullptr, &error);
    // PasteText is expected to leave the new controls selected, and this loop relies on that to
    // find them. Spinners, sketches and screen savers arrive disabled.
    if (ok)
        for (int i = 0; i < d->SelectedCount(); ++i) {
            TDiagramControl* c = d->Selected(i);
            if (IsClass(c, "TDgrEveSpinner") || IsClass(c, "TDgrEveSketch") || IsClass(c, "TDgrEveScreenSaver"))
                if (auto* enabled = Kv<IKvEnabled>(c))
                    enabled->SetEnabled(false);
        }
    FState.Pasting = false;
    if (!ok) {
        ShowMessageBox(TMainState::ProductName(),
                       QStringLiteral("The clipboard holds no components that can be pasted.")
                           + (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
                       TTaskIcon::Error);
        return false;
    }
    KeepSpinnerOnTop(*d);
    // A control may come from a screen with more layers. With three layers, last is 2, so a
    // control numbered 5 moves to layer 2 and takes that layer's name. With no layers the loop
    // does not run.
    const int last = static_cast<int>(d->Layers.size()) - 1;
    for (int i = 0; i < d->ControlCount() && last >= 0; ++i) {
        TDiagramControl* c = d->Control(i);
        if (c->LayerNumber >= last) {
            c->LayerNumber = last;
            c->LayerName = d->Layers[last].Name;
        }
    }
    d->PushUndoStack(QStringLiteral("Paste"));
    FScreens.FillComponentsList();
    Changed();
    return true;
}

// Asks first, then deletes the controls named in the question. Controls on locked layers are left
// out, and if nothing remains there is no question at all.
void TEditCommands::actDeleteSelectedExecute()
{
    TDiagram* d = Diagram();
    if (!d || d->SelectedCount() == 0)
        return;
    const int current = FState.CurrentScreen->CurrentLayer;
    // Besides answering, this moves a control with an unknown layer number to the current layer,
    // if that one exists. The move stays even when the user then answers No.
    auto layerEditable = [&](TDiagramControl* c) {
        if (!LayerOf(*d, c) && current >= 0 && current < d->Layers.size()) {
            c->LayerNumber = current;
            c->LayerName = d->Layers[current].Name;
        }
        const TDiagramLayer* layer = LayerOf(*d, c);
        return !layer || layer->Editable;
    };
    const QChar q = QLatin1Char('"');
    QList<TDiagramControl*> named;
    int answer = mrNo;
    if (d->SelectedCount() == 1) {
        TDiagramControl* c = d->Selected(0);
        if (!layerEditable(c))
            return;
        named << c;
        answer = dmDialogs().ShowConfirmation(
            QStringLiteral("Delete ") + c->Name + QStringLiteral(" ?"),
            QStringLiteral("Are you sure you want to delete ") + c->Name + QStringLiteral(" ?"),
            QStringLiteral("If you choose ") + q + QStringLiteral("Yes") + q + QStringLiteral(" selected object will be deleted"));
    } else {
        QStringList names;
        for (int i = 0; i < d->SelectedCount(); ++i) {
            TDiagramControl* c = d->Selected(i);
            // A member is not named by itself when several controls are selected; it goes only if
            // its group does.
            if (d->GroupOf(c) || !layerEditable(c))
                continue;
            named << c;
            names << q + c->Name + q;
        }
        if (named.isEmpty())
            return;
        const QString list = QStringLiteral(" ") + names.join(QStringLiteral(", ")) + QStringLiteral(" ");
        answer = dmDialogs().ShowConfirmation(
            QStringLiteral("Delete") + list + QStringLiteral("?"),
            QStringLiteral("Are you sure you want to delete") + list + QStringLiteral(" ?"),
            QStringLiteral("If you choose ") + q + QStringLiteral("Yes") + q
                + QStringLiteral(" all of the selected objects will be deleted."));
    }
    if (answer != mrYes)
        return;
    // Only what the question named, with the members of named groups.
    QStringList doomed;
    // The name is recorded before the members are visited, so a repeated or circular membership
    // ends the recursion.
    std::function<void(TDiagramControl*)> collect = [&](TDiagramControl* c) {
        if (!c || doomed.contains(c->Name))
            return;
        doomed << c->Name;
        if (auto* g = dynamic_cast<TGroupBlock*>(c))
            for (const QString& member : g->Members)
                collect(d->FindControl(member));
    };
    for (TDiagramControl* c : named)
        collect(c);
    d->BeginUpdate();
    // Each control is looked up again by name, so one that disappeared along with an earlier
    // removal is passed over.
    for (const QString& name : doomed)
        if (TDiagramControl* c = d->FindControl(name))
            d->RemoveControl(c);
    d->EndUpdate();
    d->PushUndoStack(QStringLiteral("Delete"));
    if (FState.InspectorHook)
        FState.InspectorHook->ClearInspectors();
    FScreens.FillComponentsList();
    Changed();
}

// Brings the selection and the views back in line with the restored diagram. The callers have made
// sure that there is one.
void TEditCommands::AfterUndoRedo()
{
    TDiagram* d = Diagram();
    // The components box is refilled also when no control is left, so no stale name stays.
    FScreens.FillComponentsList();
    if (d->ControlCount() > 0) {
        // The control is found by name, ignoring case. An empty name skips the search, and then
        // nothing is selected here.
        const QString last = d->LastSelectedName();
        for (int i = 0; i < d->ControlCount() && !last.isEmpty(); ++i) {
            TDiagramControl* c = d->Control(i);
            if (c->Name.compare(last, Qt::CaseInsensitive) != 0)
                continue;
            if (c->IsGroup())
                c->Restrictions |= Restrict(TRestriction::crNoRotation);
            d->Select(c, false);
            FScreens.ComponentsCBText = c->Name;
            break;
        }
    }
    // The zoom is read from the diagram again, because zoom changes are undo steps too.
    SyncZoomViews();
    FScreens.RefreshLayerGrid(FState.CurrentScreen);
    Changed();
}

void TEditCommands::actUndoExecute()
{
    TDiagram* d = Diagram();
    if (!d || !d->CanUndo())
        return;
    d->Undo();
    AfterUndoRedo();
}

void TEditCommands::actRedoExecute()
{
    TDiagram* d = Diagram();
    if (!d || !d->CanRedo())
        return;
    d->Redo();
    // Redo makes the last layer current. With no layers this gives -1, which CurrentLayerVisible
    // accepts.
    FState.CurrentScreen->CurrentLayer = static_cast<int>(d->Layers.size()) - 1;
    AfterUndoRedo();
}

void TEditCommands::actSelectAllExecute()
{
    if (TDiagram* d = Diagram())
        d->SelectAll();
}

void TEditCommands::actBringToFrontExecute() { ReorderSelection(true); }

void TEditCommands::actSendToBackExecute() { ReorderSelection(false); }

void TEditCommands::ReorderSelection(bool toFront)
{
    TDiagram* d = Diagram();
    // Also covers a missing diagram, so d can be used below without another test.
    if (!CanReorderSelection())
        return;
    // Works on a copy, so reordering the diagram cannot disturb the walk through the selection.
    QList<TDiagramControl*> selected;
    for (int i = 0; i < d->SelectedCount(); ++i)
        selected << d->Selected(i);
    for (TDiagramControl* c : selected) {
        if (toFront)
            d->BringToFront(c);
        else
            d->SendToBack(c);
    }
    // Raised controls would otherwise cover the spinners.
    if (toFront)
        KeepSpinnerOnTop(*d);
    Changed();
}

void TEditCommands::actGroupSelectedsExecute()
{
    TDiagram* d = Diagram();
    if (!d || d->SelectedCount() < 2)
        return;
    // Comparing neighbours is enough: if each pair is equal, all the layers are equal.
    for (int i = 0; i + 1 < d->SelectedCount(); ++i)
        if (d->Selected(i)->LayerNumber != d->Selected(i + 1)->LayerNumber) {
            dmDialogs().ShowInformation(QStringLiteral("Grouping objects"),
                                        QStringLiteral("You can not group objects placed on different layers."),
                                        QStringLiteral("Move objects on the same layer and then try to group them."));
            return;
        }
    // The layer is noted before grouping, so the new group can be put on the layer of its members.
    TDiagramControl* first = d->Selected(0);
    const int layer = first->LayerNumber;
    const QString layerName = first->LayerName;
    TGroupBlock* group = d->GroupSelected(FState.Project.NewObjectName(QStringLiteral("GroupObj")));
    if (!group)
        return;
    group->Restrictions = Restrict(TRestriction::crNoRotation) | Restrict(TRestriction::crNoEdit);
    if (LayerOf(*d, first)) {
        group->LayerNumber = layer;
        group->LayerName = layerName;
    }
    d->ClearSelection();
    FScreens.FillComponentsList();
    Changed();
}

void TEditCommands::actUngroupSelectedsExecute()
{
    TDiagram* d = Diagram();
    if (!d)
        return;
    d->UngroupSelected();
    // Ungrouping can change the stacking order, so the spinners are raised again.
    KeepSpinnerOnTop(*d);
    FScreens.FillComponentsList();
    Changed();
}

void TEditCommands::actForceSnapingExecute()
{
    TDiagram* d = Diagram();
    if (!d || d->SelectedCount() == 0)
        return;
    // At least 1, so a grid size of zero cannot cause a division by zero below.
    const double sx = std::max(1, d->SnapGrid.SizeX);
    const double sy = std::max(1, d->SnapGrid.SizeY);
    for (int i = 0; i < d->SelectedCount(); ++i) {
        TDiagramControl* c = d->Selected(i);
        // The selected group is snapped as a whole and takes this member along.
        if (d->GroupOf(c) && d->IsSelected(d->GroupOf(c)))
            continue;
        const double left = GetControlBound(c, K::Left), top = GetControlBound(c, K::Top);
        // Skips controls that GetControlBound answers with -1 for both edges, and also those lying
        // beyond both the left and the top edge.
        if (left < 0 && top < 0)
            continue;
        // Halves go to the even grid step. With a step of 8, a left of 12 is 1.5 steps and goes to
        // 16, while 20 is 2.5 steps and also goes to 16.
        SetControlBound(c, K::Left, RoundHalfEven(left / sx) * sx);
        SetControlBound(c, K::Top, RoundHalfEven(top / sy) * sy);
    }
    Changed();
}

void TEditCommands::AlignExecute(TAlignCommand command)
{
    TDiagram* d = Diagram();
    if (!d || d->SelectedCount() < AlignEngine::MinimumCount(command))
        return;
    const QString undo = QLatin1String(AlignEngine::UndoName(command));
    // The engine decides whether the step is pushed before or after the change. The two tests are
    // opposites, so a run pushes exactly one step.
    if (AlignEngine::PushesUndoFirst(command))
        d->PushUndoStack(undo);
    TSelectionTarget target(*d);
    d->BeginUpdate();
    AlignEngine::Run(command, target);
    d->EndUpdate();
    if (!AlignEngine::PushesUndoFirst(command))
        d->PushUndoStack(undo);
    Changed();
}

// --- zoom

QStringList TEditCommands::ZoomBoxItems()
{
    return {QStringLiteral("500%"), QStringLiteral("400%"), QStringLiteral("200%"), QStringLiteral("150%"),
            QStringLiteral("100%"), QStringLiteral("75%"),  QStringLiteral("50%"),  QStringLiteral("25%"),
            QStringLiteral("10%")};
}

void TEditCommands::SetZoom(int zoom)
{
    TDiagram* d = Diagram();
    if (!d)
        return;
    d->SetZoom(zoom);
    // Read back from the diagram instead of using the argument, so the state holds the zoom that
    // was really applied.
    FState.CurrentZoom = d->Zoom;
    SyncZoomViews();
}

void TEditCommands::SyncZoomViews()
{
    if (TDiagram* d = Diagram()) {
        ZoomText = QString::number(d->Zoom) + QLatin1Char('%');
        // The slider stays within its range even when the zoom lies outside it; the text shows the
        // true value.
        SliderPosition = std::clamp(d->Zoom, 10, MaxZoomEntry);
        // From 120 percent up the scroll bars are switched on. A smaller zoom leaves them as they
        // are.
        if (d->Zoom >= 120)
            ScrollBarsVisible = true;
    }
    if (OnZoomChanged)
        OnZoomChanged();
}

void TEditCommands::actZoomInExecute()
{
    TDiagram* d = Diagram();
    if (!d)
        return;
    SetZoom(std::min(d->Zoom + 10, MaxZoomEntry));
}

void TEditCommands::actZoomOutExecute()
{
    TDiagram* d = Diagram();
    if (!d)
        return;
    SetZoom(d->Zoom - 10);
    // SetZoom has just refreshed ZoomText, so this applies the same zoom again and adds the undo
    // step that SetZoom does not push.
    DgrZoomSelector1Change(ZoomText);
}

namespace {
// The text before the first "%" as a whole number.
bool ZoomNumber(const QString& text, int& value)
{
    bool ok = false;
    // "150%" and " 150 %" both give 150. An empty text or "12.5%" is not a whole number and gives
    // false.
    value = text.section(QLatin1Char('%'), 0, 0).trimmed().toInt(&ok);
    return ok;
}
} // namespace

void TEditCommands::DgrZoomSelector1Change(const QString& text)
{
    TDiagram* d = Diagram();
    if (!d)
        return;
    PreviousZoom = d->Zoom;
    int zoom = 0;
    if (!ZoomNumber(text, zoom))
        return;
    SetZoom(zoom);
    d->PushUndoStack(QStringLiteral("Zoom"), {}); // the zoom changes no control
}

QString TEditCommands::DgrZoomSelector1Enter(const QString& entered)
{
    TDiagram* d = Diagram();
    if (!d)
        return entered;
    PreviousZoom = d->Zoom;
    QString text = entered;
    const int percent = text.indexOf(QLatin1Char('%'));
    // A typed "80" becomes "80%". A lone "%" has no number before it and is rejected below.
    if (percent <= 0)
        text += QLatin1Char('%');
    int zoom = 0;
    if (!ZoomNumber(text, zoom)) {
        // Puts the current zoom back in the box in place of the unreadable entry.
        ZoomText = QString::number(PreviousZoom) + QLatin1Char('%');
        if (OnZoomChanged)
            OnZoomChanged();
        return ZoomText;
    }
    SetZoom(std::min(zoom, MaxZoomEntry));
    return ZoomText;
}

void TEditCommands::JvxSlider1Change(int position)
{
    TDiagram* d = Diagram();
    // When SyncZoomViews has moved the slider to the current zoom, the slider's own change report
    // ends here and adds no undo step.
    if (!d || d->Zoom == position)
        return;
    SetZoom(position);
    d->PushUndoStack(QStringLiteral("Zoom"), {}); // the zoom changes no control
}

void TEditCommands::actFitToScreenExecute(double areaWidth, double areaHeight)
{
    TDiagram* d = Diagram();
    if (!d || d->ControlCount() == 0)
        return;
    SetZoom(d->FitZoom(QSizeF(areaWidth, areaHeight)));
    // Must follow SetZoom, which switches the scroll bars on when the fitted zoom is 120 or more.
    // The windows are told again because this changed after their first call.
    ScrollBarsVisible = false;
    if (OnZoomChanged)
        OnZoomChanged();
}
