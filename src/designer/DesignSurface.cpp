/*
 * Reacts to selection, mouse, keys and resizing on a screen's diagram and keeps the host's views
 * in step. BindScreen connects a diagram's events to the handlers here, which write to the host's
 * components box, layer row, status bar and inspector. KeyDown passes commands on to the host but
 * carries out plain arrow steps itself, closing them with AfterMove or AfterResize, which record
 * the undo step. FitBlock brings blocks to the size their content needs and notes text growth in
 * FGrowth by control name; DControlResizing later adds that growth to the selected group and drops
 * the note.
 */
#include "designer/DesignSurface.h"

#include "components/DgrComponent.h"
#include "components/EveFitting.h"
#include "components/TextFit.h"
#include "project/MyScreen.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"
#include "platform/diagram/Diagram.h"

#include <QScopedValueRollback>
#include <Qt>
#include <algorithm>

namespace {

// WrapText splits on exactly this pair, so text meant for it has to be built with the same line
// break.
const QString CrLf = QStringLiteral("\r\n");

// Compares the exact class name, so a derived class that reports another name does not match.
bool IsClass(const TDiagramControl& c, const char* name)
{
    return c.ClassName() == QLatin1String(name);
}

// The classes described by a radius instead of width and height. The hint and the inspector's size
// rows both choose by this list, so a new round class belongs here.
bool IsRoundClass(const TDiagramControl& c)
{
    return IsClass(c, "TDgrCircle") || IsClass(c, "TDgrCircleButton") || IsClass(c, "TDgrEveClock") ||
           IsClass(c, "TDgrEveGauge") || IsClass(c, "TDgrEveDial");
}

// Whole number for display, with halves going to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
QString Num(double v)
{
    return QString::number(RoundHalfEven(v));
}

// Wraps every line longer than maxColumns at its last blank, tab or hyphen before the limit (the break
// character stays at the end of the line); line breaks are CR LF.
QString WrapText(const QString& text, int maxColumns)
{
    QStringList out;
    for (QString line : text.split(CrLf)) {
        while (line.size() > maxColumns) {
            // With a limit of 10, "alpha beta gamma" is searched backwards from position 10 and
            // cut at 6, after the first blank. That gives "alpha " and "beta gamma", which at 10
            // characters needs no further cut.
            int cut = -1;
            for (int i = std::min<int>(maxColumns, int(line.size()) - 1); i > 0; --i)
                if (line[i - 1] == u' ' || line[i - 1] == u'\t' || line[i - 1] == u'-') {
                    cut = i;
                    break;
                }
            // Without a break character inside the limit the rest of the line stays whole, however
            // long. Leaving the loop here also keeps it from running forever, as nothing would be
            // cut off.
            if (cut <= 0)
                break;
            out << line.left(cut);
            line = line.mid(cut);
        }
        out << line;
    }
    return out.join(CrLf);
}

// A layer number outside the list counts as not locked. CurrentLayerUnlocked takes the opposite
// view and refuses such a number.
bool LayerLocked(const TDiagram& d, int layer)
{
    return layer >= 0 && layer < d.Layers.size() && !d.Layers[layer].Editable;
}

} // namespace

// Turns a Qt key into the number that KeyDown expects, with 0 for a key that has none. Letters and
// digits keep their Qt value, which equals the character code, so KeyDown can compare with 'C' or
// 'Z'. F12 becomes 112 + 11 = 123.
int DesignKeyNumber(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // 65..90
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey; // 48..57
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Escape: return DesignKeys::Escape;
    case Qt::Key_Left: return DesignKeys::Left;
    case Qt::Key_Up: return DesignKeys::Up;
    case Qt::Key_Right: return DesignKeys::Right;
    case Qt::Key_Down: return DesignKeys::Down;
    case Qt::Key_Insert: return DesignKeys::Insert;
    case Qt::Key_Delete: return DesignKeys::Delete;
    // Both keys give Plus, so zooming in works whether or not the layout needs Shift for the plus
    // sign. Minus and underscore are paired in the same way.
    case Qt::Key_Equal:
    case Qt::Key_Plus: return DesignKeys::Plus;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return DesignKeys::Minus;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Space: return 32;
    default: return 0;
    }
}

TDesignSurface::TDesignSurface(IDesignHost& host) : FHost(host) {}

// The handlers keep this surface and the diagram by reference, so neither may be gone while the
// diagram can still raise events. Call it for a screen before relying on any of its views being
// updated.
void TDesignSurface::BindScreen(TMyScreen& screen)
{
    TDiagram& d = *screen.Diagram();
    d.OnSelectDControl = [this, &d](TDiagramControl& c) { SelectDControl(d, c); };
    d.OnUnselectDControl = [this](TDiagramControl& c) { UnselectDControl(&c); };
    d.OnSelectionChanged = [this, &d] { SelectionChanged(&d); };
    d.OnRemoveDControl = [this](TDiagramControl& c) { RemoveDControl(c); };
    d.OnInsertDControl = [this, &d](TDiagramControl& c) { InsertDControl(d, c); };
    d.OnModified = [this] { DiagramModified(); };
    // Labels and EVE texts are fitted to their text: only their text cells are drawn.
    d.OnDrawBlock = [](const TDiagramBlock& block, TCanvas&, bool& handled) {
        handled = IsClass(block, "TDgrLabel") || IsClass(block, "TDgrEveText");
    };
}

void TDesignSurface::Repaint()
{
    if (OnRepaint)
        OnRepaint();
}

void TDesignSurface::ShowWarning(const QString& text)
{
    ShowMessageBox(QStringLiteral("Warning"), text, TTaskIcon::Warning);
}

QString TDesignSurface::StatusCount(int count) const
{
    return QString::number(count) + QStringLiteral(" objects selected");
}

// ---------------------------------------------------------------------------------------------------------
// Selection

namespace {
// Selected controls that are not members of a selected group.
QList<TDiagramControl*> SelectedNotMembers(const TDiagram& diagram)
{
    QList<TDiagramControl*> list;
    for (int i = 0; i < diagram.SelectedCount(); ++i) {
        TDiagramControl* c = diagram.Selected(i);
        // A member is left out only while its group is selected too. A member picked out of its
        // group by a double click therefore still counts as an object of its own.
        const TGroupBlock* group = diagram.GroupOf(c);
        if (!group || !diagram.IsSelected(group))
            list << c;
    }
    return list;
}
} // namespace

void TDesignSurface::ShowSelectionStatus()
{
    TMyScreen* screen = Screen();
    if (!screen)
        return;
    // The filtered list decides between no object, one name and a count, so a selected group
    // together with its members shows the group's name. The number in the count text comes from
    // the diagram's full selection.
    const TDiagram& d = *screen->Diagram();
    const QList<TDiagramControl*> selected = SelectedNotMembers(d);
    const QString first = selected.isEmpty()      ? QStringLiteral("No object selected")
                          : selected.size() == 1 ? selected.first()->Name
                                                 : StatusCount(d.SelectedCount());
    FHost.UpdateStatusBar(first, screen->Name, FHost.ProjectFileName());
}

void TDesignSurface::SelectDControl(TDiagram& diagram, TDiagramControl& control)
{
    // Events from a diagram other than the current screen's must not overwrite the views, which
    // show the current screen alone.
    TMyScreen* screen = Screen();
    if (!screen || screen->Diagram() != &diagram)
        return;
    // A control whose name is not in the components box is ignored, so the name has to be entered
    // there before its selection can show.
    if (!FHost.ComponentsItems().contains(control.Name))
        return;
    FHost.ComponentsText() = control.Name;
    FHost.UpdateStatusBar(control.Name, screen->Name, FHost.ProjectFileName());
    // The single name written just above is replaced by the count once more than one independent
    // object is selected.
    if (SelectedNotMembers(diagram).size() > 1)
        FHost.UpdateStatusBar(StatusCount(diagram.SelectedCount()), screen->Name, FHost.ProjectFileName());
    if (diagram.SelectedCount() <= 1)
        FHost.LayerRowSelected() = -1;
    // KeyDown tests this layer before it runs the editing commands, so the control selected last
    // decides whether they are allowed.
    screen->CurrentLayer = control.LayerNumber;
    // The layer number serves directly as the row index. With several controls selected, the last
    // one in the selection determines the row; -1 remains only when the selection is empty.
    if (diagram.SelectedCount() > 0)
        FHost.LayerRowSelected() = diagram.Selected(diagram.SelectedCount() - 1)->LayerNumber;
    FHost.ViewsChanged();
}

void TDesignSurface::SelectionChanged(TDiagram* diagram)
{
    // While a component is being placed, the inspector and the views are left as they are.
    if (!diagram || FHost.PlacingComponent())
        return;
    int count = 0;
    for (int i = 0; i < diagram->SelectedCount(); ++i) {
        TDiagramControl* c = diagram->Selected(i);
        if (c->IsGroup()) {
            auto* group = static_cast<TGroupBlock*>(c);
            // One member that keeps its ratio binds the whole group, since stretching the group in
            // one direction would distort that member. Member names that find no control are
            // passed over.
            const bool keepRatio = std::any_of(group->Members.begin(), group->Members.end(), [&](const QString& m) {
                TDiagramControl* member = diagram->FindControl(m);
                return member && HasRestriction(member->Restrictions, TRestriction::crKeepRatio);
            });
            if (keepRatio) {
                group->Restrictions |= Restrict(TRestriction::crKeepRatio);
                // Handles are numbered from 1 but stored from 0, so 2, 4, 6 and 8 hide the entries
                // 1, 3, 5 and 7.
                for (int handle : {2, 4, 6, 8})
                    group->Handles[handle - 1].Visible = false;
            }
        }
        // Members are skipped here whether or not their group is selected. The text is rewritten
        // at each counted control, so the last and highest count stays; with a single control the
        // text is not touched.
        if (!diagram->GroupOf(c)) {
            ++count;
            if (diagram->SelectedCount() > 1)
                FHost.ComponentsText() = StatusCount(count);
        }
    }
    if (diagram->SelectedCount() >= 1)
        FHost.Inspector().RebuildInspector();
    TMyScreen* screen = Screen();
    if (diagram->SelectedCount() == 0 && screen)
        FHost.UpdateStatusBar(QStringLiteral("No object selected"), screen->Name, FHost.ProjectFileName());
    FHost.ViewsChanged();
}

void TDesignSurface::UnselectDControl(TDiagramControl* control)
{
    if (!control)
        return;
    FHost.Inspector().ClearInspectors();
    FHost.ComponentsText().clear();
}

void TDesignSurface::RemoveDControl(TDiagramControl& control)
{
    // Growth is kept by name, so a note left behind could be applied to a later control that takes
    // the same name.
    FGrowth.remove(control.Name);
    if (FHost.ComponentsItems().removeAll(control.Name) > 0)
        FHost.Inspector().ClearInspectors();
    if (FHost.ComponentsText() == control.Name)
        FHost.ComponentsText().clear();
}

void TDesignSurface::DiagramModified()
{
    // Changes made while a project loads are not the user's and must not mark it as modified, but
    // they still have to be drawn.
    if (!FHost.LoadingProject())
        FHost.SetModified();
    Repaint();
}

// ---------------------------------------------------------------------------------------------------------
// Mouse

void TDesignSurface::DControlMouseDown()
{
    ControlMouseDown = true;
}

void TDesignSurface::DControlMouseUp(TDiagramControl* control)
{
    ControlMouseDown = false;
    if (control && IsClass(*control, "TDgrImage"))
        FHost.Inspector().RebuildInspector();
}

void TDesignSurface::DControlClick(TDiagramControl& control)
{
    if (TMyScreen* screen = Screen())
        screen->CurrentLayer = control.LayerNumber;
}

void TDesignSurface::DControlDblClick(TDiagram& diagram, TDiagramControl& control)
{
    // Double click moves between a group and its member. A selected group gives way to the member,
    // a selected member is unselected, and otherwise the member is selected. Controls outside a
    // group are not affected.
    TGroupBlock* group = diagram.GroupOf(&control);
    if (!group)
        return;
    if (diagram.IsSelected(group)) {
        diagram.Unselect(group);
        diagram.Select(&control, true);
    } else if (diagram.IsSelected(&control)) {
        diagram.Unselect(&control);
    } else {
        diagram.Select(&control, true);
    }
}

void TDesignSurface::DiagramMouseDown()
{
    if (Screen())
        FHost.SetJustOpened(false);
}

void TDesignSurface::MouseMove(double x, double y, int rulerLeft, int rulerTop, int scrollX, int scrollY)
{
    TMyScreen* screen = Screen();
    if (!screen || !screen->Diagram()->LeftRuler.Visible)
        return;
    const TDiagram& d = *screen->Diagram();
    // Turns window pixels into display pixels: at zoom 200 with a ruler 20 wide and no scrolling,
    // x = 120 gives px = 100 and shows X=50.
    const double zf = d.Zoom / 100.0;
    int w = 0, h = 0;
    FHost.DisplaySize(w, h);
    const double px = x - rulerLeft + scrollX;
    const double py = y - rulerTop + scrollY;
    // The display's size is scaled up for the comparison, because px and py are still zoomed. Over
    // the rulers or beyond the display the panel is emptied, so no stale position remains.
    if (px > zf * w || py > zf * h || x < rulerLeft || y < rulerTop) {
        FHost.SetCoordinates(QString());
        return;
    }
    // Whole display pixels, whatever their size.
    FHost.SetCoordinates(QStringLiteral("X=") + Num(px / zf) + QStringLiteral(" Y=") + Num(py / zf));
}

QString TDesignSurface::HintText(TDiagram& diagram, TDiagramControl& control, TDiagramControl** hintTarget) const
{
    // Cleared before the first return, so a caller that gets an empty text also gets no target.
    if (hintTarget)
        *hintTarget = nullptr;
    if (!ShowHints || diagram.IsSelected(&control))
        return {};
    QString text;
    TDiagramControl* target = &control;
    // A member shows the hint of its group, and the target becomes the group. This test has to
    // come before the tests by kind, or the member would describe itself.
    if (TGroupBlock* group = diagram.GroupOf(&control)) {
        target = group;
        text = group->Name + CrLf + CrLf + QStringLiteral("Left : ") + Num(group->Left) + CrLf +
               QStringLiteral("Top  : ") + Num(group->Top);
    } else if (control.IsLine()) {
        const auto& line = static_cast<const TDiagramLine&>(control);
        // The text reads points 0 and 1, so a line with fewer has no hint.
        if (line.Points.size() < 2)
            return {};
        text = control.Name + CrLf + CrLf + QStringLiteral("First Left  : ") + Num(line.Points[0].x()) + CrLf +
               QStringLiteral("First Top   : ") + Num(line.Points[0].y()) + CrLf + QStringLiteral("Second Left : ") +
               Num(line.Points[1].x()) + CrLf + QStringLiteral("Second Top  : ") + Num(line.Points[1].y());
    } else if (!control.IsGroup()) {
        const auto* b = dynamic_cast<const TDiagramBlock*>(&control);
        if (!b)
            return {};
        const QString head = control.Name + CrLf + CrLf;
        if (IsClass(control, "TDgrImage") || IsClass(control, "TDgrLabel")) {
            text = head + QStringLiteral("Left : ") + Num(b->Left) + CrLf + QStringLiteral("Top  : ") + Num(b->Top);
        } else if (IsRoundClass(control)) {
            // The radius is taken as half the height and rounded after the division: a height of
            // 49 gives 24.5 and shows 24.
            text = head + QStringLiteral("Left   : ") + Num(b->Left) + CrLf + QStringLiteral("Top    : ") +
                   Num(b->Top) + CrLf + QStringLiteral("Radius : ") + Num(b->Height / 2);
        } else if (IsClass(control, "TDgrCheckBox") || IsClass(control, "TDgrRadioButton")) {
            text = head + QStringLiteral("Left   : ") + Num(b->Left) + CrLf + QStringLiteral("Top    : ") +
                   Num(b->Top) + CrLf + QStringLiteral("Height : ") + Num(b->Height);
        } else if (IsClass(control, "TDgrAudio")) {
            const auto* c = dynamic_cast<const TDgrComponent*>(&control);
            text = head + QStringLiteral("Buffer size : ") + QString::number(c ? c->IntProp("BufferSize") : 0) + CrLf;
        } else {
            text = head + QStringLiteral("Left   : ") + Num(b->Left) + CrLf + QStringLiteral("Top    : ") +
                   Num(b->Top) + CrLf + QStringLiteral("Width  : ") + Num(b->Width) + CrLf +
                   QStringLiteral("Height : ") + Num(b->Height);
        }
    } else {
        // Reached for a group that is itself the control under the pointer and belongs to no other
        // group.
        return {};
    }
    if (hintTarget)
        *hintTarget = target;
    return WrapText(text, 40);
}

// ---------------------------------------------------------------------------------------------------------
// Moving and resizing

void TDesignSurface::DControlResizing(TDiagram& diagram)
{
    ControlMouseDown = false;
    // Stays set until AfterResize clears it, so a resize begun here has to end there.
    Resizing = true;
    FHost.SetJustOpened(false);
    for (int i = 0; i < diagram.SelectedCount(); ++i) {
        TDiagramControl* c = diagram.Selected(i);
        if (!c->IsGroup())
            continue;
        auto* group = static_cast<TGroupBlock*>(c);
        // The group follows the growth that the fitting gave a member (once).
        for (const QString& m : group->Members) {
            // FitBlock left this note when text made the member larger. A width growth of 6 turns
            // a group width of 100 into 106. Erasing the note keeps the next resize from adding
            // the same 6 again.
            auto it = FGrowth.find(m);
            if (it == FGrowth.end() || (it->Width == 0 && it->Height == 0))
                continue;
            group->Width = RoundHalfEven(it->Width + group->Width);
            group->Height = RoundHalfEven(it->Height + group->Height);
            FGrowth.erase(it);
            break;
        }
        // Only the first group in the selection is adjusted.
        break;
    }
}

void TDesignSurface::AfterResize(TDiagram& diagram)
{
    // The inspector rows are refreshed only when exactly one control is selected; with several,
    // there is no single size to show.
    if (diagram.SelectedCount() == 1) {
        RefreshPositionItems(*diagram.Selected(0));
        RefreshSizeItems(*diagram.Selected(0));
    }
    // Recorded after the new bounds are in place, and with the members of selected groups, as they
    // change along with their group.
    diagram.PushUndoStack(QStringLiteral("Resize"), diagram.SelectionWithMembers());
    FHost.SetModified();
    Resizing = false;
}

void TDesignSurface::AfterMove(TDiagram& diagram)
{
    if (diagram.SelectedCount() == 1)
        RefreshPositionItems(*diagram.Selected(0));
    diagram.PushUndoStack(QStringLiteral("Move"), diagram.SelectionWithMembers());
    FHost.SetModified();
}

void TDesignSurface::RefreshPositionItems(TDiagramControl& control)
{
    IInspectorHook& inspector = FHost.Inspector();
    if (!inspector.HasItems())
        return;
    // A line is described by its points and not by Left and Top, so its rows are built anew
    // instead of being overwritten.
    if (control.IsLine()) {
        inspector.RebuildInspector();
        return;
    }
    int left = 0, top = 0, rcLeft = 0, rcTop = 0;
    // Position comes from whichever bounds interface the control offers, the rectangular one
    // first. A control with neither shows 0.
    if (auto* b = Kv<IKvBounds>(&control)) {
        left = RoundHalfEven(b->GetLeft());
        top = RoundHalfEven(b->GetTop());
    } else if (auto* cb = Kv<IKvCircleBounds>(&control)) {
        left = RoundHalfEven(cb->GetLeft());
        top = RoundHalfEven(cb->GetTop());
    }
    if (auto* t = Kv<IKvTransform>(&control)) {
        rcLeft = t->GetRotationCenterLeft();
        rcTop = t->GetRotationCenterTop();
    }
    inspector.SetRowText(QStringLiteral("Left"), QString::number(left));
    inspector.SetRowText(QStringLiteral("Top"), QString::number(top));
    inspector.SetRowText(QStringLiteral("RotationCenterLeft"), QString::number(rcLeft));
    inspector.SetRowText(QStringLiteral("RotationCenterTop"), QString::number(rcTop));
}

void TDesignSurface::RefreshSizeItems(TDiagramControl& control)
{
    IInspectorHook& inspector = FHost.Inspector();
    if (!inspector.HasItems() || control.IsLine() || IsClass(control, "TDgrLabel") || IsClass(control, "TDgrAudio"))
        return;
    int width = 0, height = 0, radius = 0;
    if (auto* b = Kv<IKvBounds>(&control)) {
        width = RoundHalfEven(b->GetWidth());
        height = RoundHalfEven(b->GetHeight());
    }
    // Asked independently of the rectangular bounds, unlike in RefreshPositionItems. Which of the
    // values is shown depends on the class test further down.
    if (auto* cb = Kv<IKvCircleBounds>(&control))
        radius = RoundHalfEven(cb->GetRadius());
    if (auto* t = Kv<IKvTransform>(&control)) {
        inspector.SetRowText(QStringLiteral("RotationCenterLeft"), QString::number(t->GetRotationCenterLeft()));
        inspector.SetRowText(QStringLiteral("RotationCenterTop"), QString::number(t->GetRotationCenterTop()));
        // Scales are fractions and keep four decimals, so 1.5 is shown as 1.5000, while sizes are
        // whole numbers.
        inspector.SetRowText(QStringLiteral("ScaleX"), QString::number(t->GetScaleX(), 'f', 4));
        inspector.SetRowText(QStringLiteral("ScaleY"), QString::number(t->GetScaleY(), 'f', 4));
    }
    if (IsRoundClass(control)) {
        inspector.SetRowText(QStringLiteral("Radius"), QString::number(radius));
    } else {
        inspector.SetRowText(QStringLiteral("Width"), QString::number(width));
        inspector.SetRowText(QStringLiteral("Height"), QString::number(height));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Keys

bool TDesignSurface::CurrentLayerUnlocked(const TDiagram& diagram) const
{
    TMyScreen* screen = Screen();
    if (!screen || diagram.Layers.isEmpty())
        return false;
    // The current layer may lie outside this diagram's list, so the range is checked before the
    // index is used. Such a layer counts as locked.
    const int layer = screen->CurrentLayer;
    return layer >= 0 && layer < diagram.Layers.size() && diagram.Layers[layer].Editable;
}

// Returns true when the key was used. The order of the tests matters: zoom, user code and arrows
// come before the check of the current layer, and everything after that check needs an unlocked
// one.
bool TDesignSurface::KeyDown(TDiagram& diagram, int key, unsigned shift)
{
    using namespace DesignKeys;
    if (key == Plus) {
        FHost.RunCommand(TDesignCommand::ZoomIn);
        return true;
    }
    if (key == Minus) {
        FHost.RunCommand(TDesignCommand::ZoomOut);
        return true;
    }
    // A range test, which holds only while the four arrow numbers in DesignKeys follow one another
    // with Left first and Down last.
    const bool arrow = key >= Left && key <= Down;
    if ((shift & ssCtrl) && arrow && diagram.SelectedCount() > 0) {
        FHost.Inspector().RebuildInspector();
        FHost.SetModified();
        return true;
    }
    if (key == F12) {
        FHost.RunCommand(TDesignCommand::ShowUserCode);
        return true;
    }
    if (arrow && !(shift & (ssCtrl | ssAlt))) {
        // One pixel per press: arrows move the selection, Shift with an arrow resizes it; locked layers stay.
        bool changed = false;
        const double dx = key == Left ? -1 : key == Right ? 1 : 0;
        // Vertical positions grow downwards, so Up is -1. With Shift the same step is added to the
        // height, and Up makes the block lower.
        const double dy = key == Up ? -1 : key == Down ? 1 : 0;
        for (int i = 0; i < diagram.SelectedCount(); ++i) {
            TDiagramControl* c = diagram.Selected(i);
            // The lock is tested for each control's own layer, so a mixed selection moves in part.
            // A group member stays put even when it is selected alone.
            if (LayerLocked(diagram, c->LayerNumber) || diagram.GroupOf(c))
                continue;
            if (!(shift & ssShift)) {
                diagram.MoveControl(c, dx, dy);
                changed = true;
            } else if (auto* b = dynamic_cast<TDiagramBlock*>(c)) {
                // Shift with Right asks for a block of width 100 to become 101, but the rectangle
                // first goes through the same constraint as a mouse resize. If the present bounds
                // come back, nothing counts as changed and no undo step is made.
                const QRectF r = ConstrainMouseResize(*b, QRectF(b->Left, b->Top, b->Width + dx, b->Height + dy));
                if (r != b->BoundsRect()) {
                    b->Left = r.left();
                    b->Top = r.top();
                    b->Width = r.width();
                    b->Height = r.height();
                    changed = true;
                }
            }
        }
        if (changed) {
            // One undo step per press: the position and size rows shown anew add none.
            const QScopedValueRollback<bool> keyStep(FKeyStep, true);
            if (shift & ssShift)
                AfterResize(diagram);
            else
                AfterMove(diagram);
            Repaint();
        }
        // False when the selection is empty, or when locks, membership or constraints left every
        // control as it was.
        return changed;
    }
    // From here on a locked or invalid current layer ends the handling, for undo and Escape as
    // well as for Delete.
    if (!CurrentLayerUnlocked(diagram))
        return false;
    if (key == Delete) {
        if (diagram.SelectedCount() > 0) {
            FHost.RunCommand(TDesignCommand::DeleteSelected);
            return true;
        }
        return false;
    }
    const bool inserting = diagram.InsertionMode != TInsertionMode::imNone;
    // Compared for equality and not as a bit test, so Ctrl with Shift passes by and reaches the
    // redo test below.
    if (shift == ssCtrl) {
        switch (key) {
        case 'C':
        case 'X':
            // Copy and cut wait until a pending insertion is over.
            if (diagram.SelectedCount() > 0 && !inserting) {
                FHost.RunCommand(key == 'C' ? TDesignCommand::Copy : TDesignCommand::Cut);
                return true;
            }
            return false;
        case 'V':
            // No text is ever edited in place on the surface.
            if (!inserting && FHost.ClipboardHasControls()) {
                FHost.RunCommand(TDesignCommand::Paste);
                return true;
            }
            return false;
        case 'Z':
            if (diagram.CanUndo()) {
                FHost.RunCommand(TDesignCommand::Undo);
                return true;
            }
            return false;
        case 'A':
            if (diagram.ControlCount() > 0) {
                FHost.RunCommand(TDesignCommand::SelectAll);
                return true;
            }
            return false;
        default: break;
        }
    }
    if (shift == (ssCtrl | ssShift) && key == 'Z') {
        if (diagram.CanRedo()) {
            FHost.RunCommand(TDesignCommand::Redo);
            return true;
        }
        return false;
    }
    if (key == Escape) {
        // The selection is copied first, because unselecting shrinks the list and walking it by
        // index would skip controls.
        const QList<TDiagramControl*> selected = [&] {
            QList<TDiagramControl*> list;
            for (int i = 0; i < diagram.SelectedCount(); ++i)
                list << diagram.Selected(i);
            return list;
        }();
        for (TDiagramControl* c : selected)
            diagram.Unselect(c);
        return !selected.isEmpty();
    }
    return false;
}

void TDesignSurface::FormEscape()
{
    TMyScreen* screen = Screen();
    if (!screen)
        return;
    // Mode, class name and cursor are reset together. Otherwise the next click could still insert
    // the old class, or the pointer could still announce it.
    screen->Diagram()->InsertionMode = TInsertionMode::imNone;
    screen->Diagram()->InsertClassName.clear();
    FHost.SetScreenCursor(0);
}

// ---------------------------------------------------------------------------------------------------------
// Minimum sizes

bool TDesignSurface::FitBlock(TDiagramBlock& block)
{
    // Blocks that are not components have no fitting rule and keep their size.
    auto* c = dynamic_cast<TDgrComponent*>(&block);
    if (!c)
        return false;
    const QString cls = c->ClassName();
    TBlockGrowth growth;
    bool grown = false;
    const double oldW = c->Width, oldH = c->Height;
    if (cls == QLatin1String("TDgrLabel")) {
        // Always its text's size, on one line.
        const ITextMeasurer& m = TextMeasurer();
        // Wrapping is switched off before measuring, so that both sizes are taken from the text on
        // a single line.
        c->EnsureTextCell().WordWrap = false;
        c->Height = ComponentTextHeight(*c, m);
        c->Width = ComponentTextWidth(*c, m);
        // Only enlargement is reported. A label that shrank to a shorter text has its new size,
        // yet the result is false.
        grown = c->Width > oldW || c->Height > oldH;
    } else if (cls == QLatin1String("TDgrEveText")) {
        FitEveText(*c);
        grown = c->Width > oldW || c->Height > oldH;
    } else if (cls == QLatin1String("TDgrEveButton")) {
        FitEveButton(*c);
        grown = c->Width > oldW || c->Height > oldH;
    } else if (cls == QLatin1String("TDgrEveKeys")) {
        FitEveKeys(*c);
        grown = c->Width > oldW || c->Height > oldH;
    } else if (cls == QLatin1String("TDgrEveToggle")) {
        FitEveToggle(*c);
        grown = c->Width > oldW || c->Height > oldH;
    } else if (cls == QLatin1String("TDgrBoxRound")) {
        IKvCornerRadius* radius = Kv<IKvCornerRadius>(c);
        // Leaves room for a corner at either end plus 4 pixels: radius 10 gives a minimum of 24.
        // The minimum is stored on the block even when it is already large enough.
        const double min = 2.0 * (radius ? radius->GetCornerRadius() : 0) + 4;
        c->MinWidth = min;
        c->MinHeight = min;
        if (min > c->Height) {
            c->Height = min;
            grown = true;
        }
        if (min >= c->Width) {
            c->Width = min;
            grown = true;
        }
    } else {
        const TTextFit fit = FitToText(*c, TextMeasurer());
        // A class without a text rule is left alone, and an earlier note in FGrowth stays as it
        // is.
        if (!fit.Handled)
            return false;
        grown = fit.Grown;
        growth.Width = fit.GrowWidth;
        growth.Height = fit.GrowHeight;
    }
    // Only the text branch fills in the growth, so the classes handled above never leave a note
    // for DControlResizing. A newer note replaces the older one of the same name.
    if (grown && (growth.Width != 0 || growth.Height != 0))
        FGrowth.insert(c->Name, growth);
    return grown;
}

void TDesignSurface::FitBlocks(TDiagram& diagram)
{
    for (int i = 0; i < diagram.ControlCount(); ++i) {
        TDiagramControl* c = diagram.Control(i);
        // Hidden controls and those on inactive layers are not fitted, so they may still be too
        // small when they are shown again. Call this once more after making them visible.
        if (c->IsLine() || c->IsGroup() || !c->Visible || !diagram.IsLayerActive(c->LayerNumber))
            continue;
        if (auto* b = dynamic_cast<TDiagramBlock*>(c))
            FitBlock(*b);
    }
}

void TDesignSurface::KeepSpinnerOnTop(TDiagram* diagram)
{
    if (!diagram)
        return;
    // Gathered before anything moves, as bringing a control to the front reorders the list being
    // walked. From A, S1, B, S2 the first step gives A, B, S2, S1 and the second A, B, S1, S2.
    QList<TDiagramControl*> spinners;
    for (int i = 0; i < diagram->ControlCount(); ++i)
        if (IsClass(*diagram->Control(i), "TDgrEveSpinner"))
            spinners << diagram->Control(i);
    // Each to the end in turn: the spinners end last, in their own order.
    for (TDiagramControl* s : spinners)
        diagram->BringToFront(s);
}
