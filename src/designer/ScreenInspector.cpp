/*
 * Fills the screen page of the inspector with one row per screen property and writes edits of
 * those rows back to the current screen and its diagram. Change events arrive in
 * ScreenInspectorChange, which sends a new name to Rename and other rows to
 * CurrScreen_ChangeProperty. Orientation goes through the edit event instead. Rows are told apart
 * by their caption text, so the captions set while filling must match those compared while
 * applying. The host's updating flag mutes the handlers during a fill, and a handler that corrects
 * its own row detaches the change event first.
 */
#include "designer/ScreenInspector.h"

#include "designer/InspectorSupport.h"
#include "designer/ObjectInspector.h"
#include "designer/UserCodeRoutines.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"
#include "platform/diagram/ColorText.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"

#include <QScopeGuard>

#include <cmath>

namespace {
using K = TInspectorItemKind;

// The text that check rows carry as their value; IsTrue reads the same text back.
QString BoolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// Ignores case, so "true" and "TRUE" count too. Anything else, including an empty text, reads as
// false.
bool IsTrue(const QString& v)
{
    return v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// Sets the flag for a scope, on every path: keep the returned guard.
[[nodiscard]] auto FlagScope(bool& flag)
{
    // The guard holds a reference to the flag, so the flag must outlive it. It ends by writing
    // false, not the former value, so two scopes on the same flag must not be nested.
    flag = true;
    return qScopeGuard([&flag] { flag = false; });
}
} // namespace

// Keeps references to the form, the host and the object inspector, so these must outlive this
// object. The handlers set here capture this, which is why the destructor has to take them off
// again.
TScreenInspector::TScreenInspector(TInspectorForm& form, IInspectorHost& host, TObjectInspector& object)
    : FForm(form), FHost(host), FObject(object)
{
    FForm.ScreenInspector.OnChange = [this](TInspectorItem& item, const QString& value) {
        ScreenInspectorChange(item, value);
    };
    FForm.ScreenInspector.OnEdit = [this](TInspectorItem& item, const QString& value, bool& accept) {
        ScreenInspectorEdit(item, value, accept);
    };
}

TScreenInspector::~TScreenInspector()
{
    // The form lives on after this object; a handler left in place would call into a destroyed
    // inspector.
    FForm.ScreenInspector.OnChange = nullptr;
    FForm.ScreenInspector.OnEdit = nullptr;
}

// Rebuilds the page from nothing each time. With a null screen both pages stay empty and the
// screen events tab is hidden.
void TScreenInspector::FillScreenInspector(TMyScreen* screen)
{
    // Held until the function returns, so a change event raised by a SetValue below is ignored by
    // ScreenInspectorChange rather than applied to the screen as a user's edit.
    const auto updating = FlagScope(FHost.InspectorUpdating());
    TInspectorGrid& page = FForm.ScreenInspector;
    TInspectorGrid& events = FForm.ScrEventsInspector;
    page.BeginUpdate();
    events.BeginUpdate();
    page.Clear();
    events.Clear();
    page.HideTopLevel = true;
    if (screen) {
        const TDiagram& d = *screen->Diagram();
        TInspectorItem* root = page.AddItem(nullptr, K::Text, screen->Name);
        root->AddChild(K::Text, QStringLiteral("Name"))->SetValue(screen->Name);
        auto check = [&](TInspectorItem* parent, const char* caption, bool on) {
            parent->AddChild(K::CheckBox, QLatin1String(caption))->SetValue(BoolText(on));
        };
        check(root, "Start Screen", screen->StartScreen);
        TInspectorItem* colour = root->AddChild(K::Button, QStringLiteral("Color"));
        colour->SetValue(ColorToText(d.Color));
        colour->OnButtonClick = FObject.ColorButtonClick;
        // Without a ControllerKind callback the kind is 0, and the Orientation row is shown.
        const int kind = ControllerKind ? ControllerKind() : 0;
        if (kind != 16 && kind != 17) {
            TInspectorItem* orientation = root->AddChild(K::Combo, QStringLiteral("Orientation"));
            orientation->Lines = {QStringLiteral("Landscape"), QStringLiteral("Portrait")};
            // ScreenInspectorChange passes this row over; a choice takes effect in
            // ScreenInspectorEdit.
            orientation->EditOnEveryChoice = true;
            orientation->SetItemIndex(screen->Portrait() != 0 ? 1 : 0);
        }
        check(root, "Static", screen->Static);
        if (FHost.IsFT800Project()) {
            check(root, "Active", screen->Active);
            check(root, "Sniff Object Events", screen->SniffObjectEvents);
        }
        // Ticked only when both rulers are visible; an edit of this row sets both together.
        check(root, "Show Ruler", d.TopRuler.Visible && d.LeftRuler.Visible);
        TInspectorItem* grid = root->AddChild(K::Plain, QStringLiteral("Grid"));
        check(grid, "Show Grid", d.SnapGrid.Visible);
        TInspectorItem* size = grid->AddChild(K::Spin, QStringLiteral("Grid Size"));
        size->Min = 1;
        size->Max = 50;
        // One number stands for both directions: the row shows SizeX, and an edit writes SizeX and
        // SizeY alike.
        size->SetValue(QString::number(d.SnapGrid.SizeX));
        check(grid, "Snap To Grid", d.SnapGrid.Force);
        TInspectorItem* gridColour = grid->AddChild(K::Button, QStringLiteral("Grid Color"));
        gridColour->SetValue(ColorToText(d.SnapGrid.PenColor));
        gridColour->OnButtonClick = FObject.ColorButtonClick;
        grid->SetExpanded(true);
        root->SetExpanded(true);
        FForm.OldScreenName = screen->Name;
    }
    if (screen && FHost.IsFT800Project()) {
        FForm.SetScreenEventsTabVisible(true);
        TInspectorItem* root = events.AddItem(nullptr, K::Text, QString());
        for (const char* event : {"OnUp", "OnDown", "OnTagChange", "OnPress"})
            FObject.AddScreenEventItems(root, screen, QLatin1String(event));
        root->SetExpanded(true);
        FillActionCombos(events, FHost.EventHandlerNames());
    } else {
        FForm.SetScreenEventsTabVisible(false);
    }
    // The object events page gets its handler names refreshed here as well, even when there is no
    // screen.
    FillActionCombos(FForm.EventsInspector, FHost.EventHandlerNames());
    events.EndUpdate();
    page.EndUpdate();
}

// Does nothing while the page is being filled or when no screen is current. Orientation is left
// out because the edit event has already dealt with it.
void TScreenInspector::ScreenInspectorChange(TInspectorItem& item, const QString& value)
{
    if (FHost.InspectorUpdating() || !FHost.CurrentScreen())
        return;
    if (item.Caption() == QLatin1String("Name"))
        Rename(item, value);
    else if (item.Caption() != QLatin1String("Orientation"))
        CurrScreen_ChangeProperty(item, value);
}

// Either gives the screen a cleaned, unused name or puts the old text back in the row. The stored
// name changes only after all checks have passed, so a refused name leaves no undo step and no
// modified mark.
void TScreenInspector::Rename(TInspectorItem& item, const QString& value)
{
    if (FForm.RenamingScreen)
        return;
    TMyScreen* screen = FHost.CurrentScreen();
    const QString old = screen->Name;
    FForm.OldScreenName = old;
    auto putBack = [&] {
        // Detached so that restoring the text does not raise the change event and start another
        // rename.
        TDetachHandler detach(FForm.ScreenInspector.OnChange);
        item.SetValue(old);
    };
    if (value == old) {
        screen->DesignPage().Refresh();
        return;
    }
    if (FHost.IsNameUsed(value)) {
        putBack();
        return;
    }
    // The cleaned name is checked again: "1 a" may become a name already in use.
    const QString cleaned = MakeValidIdentifier(value, FHost.ProjectLanguage());
    // Refuses a cleaned name that is too long or taken, and also one that cleans back to the
    // current name. In that last case there is nothing to rename, but the typed text still has to
    // be replaced in the row.
    if (cleaned.size() > TMyScreen::MaxTextLength || (cleaned != old && FHost.IsNameUsed(cleaned)) || cleaned == old) {
        putBack();
        return;
    }
    // Set before ScreenRenamed is called, so a listener that reads the screen already finds the
    // new name.
    screen->Name = cleaned;
    if (ScreenRenamed)
        ScreenRenamed(old, cleaned);
    FForm.OldScreenName = cleaned;
    {
        // While this flag is set, a nested call of Rename returns at its first check.
        const auto renaming = FlagScope(FForm.RenamingScreen);
        TDetachHandler detach(FForm.ScreenInspector.OnChange);
        item.SetValue(cleaned);
    }
    if (TInspectorItem* root = FForm.ScreenInspector.Root().Child(0)) {
        // The root row carries the screen's name as its caption, so it has to follow the rename.
        // Its first child, the Name row, is then selected.
        root->SetCaption(cleaned);
        if (root->ChildCount() > 0)
            FForm.ScreenInspector.SelectItem(root->Child(0));
    }
    screen->Diagram()->PushUndoStack(QStringLiteral("Change Name"));
    FHost.SetModified();
}

// Records an undo step on the current screen's diagram, which must exist. With
// keptBackWhileMouseDown set, no step is recorded while the design surface is busy; the change
// itself has already been made by the caller.
void TScreenInspector::PushStep(const QString& name, bool keptBackWhileMouseDown)
{
    if (keptBackWhileMouseDown && FHost.SurfaceBusy())
        return;
    FHost.CurrentScreen()->Diagram()->PushUndoStack(name);
}

// Applies one row, chosen by its caption; an unknown caption changes nothing. Most flag rows
// compare with the stored value first, so that setting the same value again does not mark the
// project modified.
void TScreenInspector::CurrScreen_ChangeProperty(TInspectorItem& item, const QString& value)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    const QString caption = item.Caption();
    const bool on = IsTrue(value);
    auto modified = [&] { FHost.SetModified(); };
    // Shared by both colour rows: turns the text into a colour, applies it through the given
    // setter, then records the step and redraws.
    auto colourRow = [&](const QString& fallback, const std::function<void(TColor)>& apply, const char* step) {
        int32_t colour = TInspectorForm::ColorFromIdent(value);
        if (colour == -1) {
            // A text that names no colour: the fallback colour is shown and applied.
            colour = TInspectorForm::ColorFromIdent(fallback);
            TDetachHandler detach(FForm.ScreenInspector.OnChange);
            item.SetValue(fallback);
        }
        apply(static_cast<TColor>(colour));
        PushStep(QLatin1String(step), true);
        modified();
        screen->DesignPage().Refresh();
    };
    if (caption == QLatin1String("Color")) {
        colourRow(FForm.ScreenColorFallback, [&](TColor c) { screen->SetColor(c); }, "Screen Color");
    } else if (caption == QLatin1String("Grid Color")) {
        // The colour is written both to the diagram's grid, which draws it, and to the screen's
        // own GridColor, so the two stay equal.
        colourRow(FForm.GridColorFallback, [&](TColor c) { d.SnapGrid.PenColor = c; screen->GridColor = c; }, "Grid Color");
    } else if (caption == QLatin1String("Show Grid")) {
        if (d.SnapGrid.Visible != on) {
            d.SnapGrid.Visible = on;
            screen->ShowGrid = on;
            PushStep(QStringLiteral("Show Grid"), false);
            modified();
            screen->DesignPage().Refresh();
        }
    } else if (caption == QLatin1String("Grid Size")) {
        bool ok = false;
        int size = value.trimmed().toInt(&ok);
        // A text that is not a whole number, such as "abc" or an empty one, leaves the grid alone
        // and brings back the present size.
        if (!ok) {
            ShowMessageBox(QStringLiteral("Error"), QStringLiteral("You must enter numeric value."), TTaskIcon::Error);
            TDetachHandler detach(FForm.ScreenInspector.OnChange);
            item.SetValue(QString::number(d.SnapGrid.SizeX));
            return;
        }
        const int pageWidth = FHost.PageWidth();
        // A size beyond the page width becomes one less than that width: with a page 320 wide, 400
        // turns into 319 and the row shows it.
        if (pageWidth > 0 && size > pageWidth) {
            size = pageWidth - 1;
            TDetachHandler detach(FForm.ScreenInspector.OnChange);
            item.SetValue(QString::number(size));
        }
        size = std::max(size, 1);
        d.SnapGrid.SizeX = d.SnapGrid.SizeY = size;
        // Ruler divisions follow the grid size, with halves rounded to the even number: size 10
        // gives 5, size 20 gives 2.5 and so 2.
        d.LeftRuler.Divisions = RoundHalfEven(50.0 / size);
        d.TopRuler.Divisions = RoundHalfEven(50.0 / size);
        PushStep(QStringLiteral("Show Grid"), false);
        modified();
        screen->DesignPage().Refresh();
    } else if (caption == QLatin1String("Snap To Grid")) {
        if (d.SnapGrid.Force != on) {
            d.SnapGrid.Force = on;
            d.SnapGrid.Active = on;
            modified();
        }
        PushStep(QStringLiteral("Snap to grid"), true);
    } else if (caption == QLatin1String("Show Ruler")) {
        if (d.TopRuler.Visible != on) {
            for (TRuler* r : {&d.TopRuler, &d.LeftRuler}) {
                r->AutoFactor = false;
                r->Visible = on;
                r->Color = clSilver;
            }
            PushStep(QStringLiteral("Show Ruler"), true);
            modified();
            screen->DesignPage().Refresh();
        }
        // Called even when the visibility did not change, so the timer always matches the rulers
        // after an edit of this row.
        if (RulerTimer)
            RulerTimer(d.TopRuler.Visible && d.LeftRuler.Visible);
    } else if (caption == QLatin1String("Start Screen")) {
        if (screen->StartScreen != on) {
            // Must be stored before the two calls below: RemoveStartScreens leaves the current
            // screen's flag alone, and PromoteStartScreen may set it back to true when there is no
            // other screen.
            screen->StartScreen = on;
            if (on)
                RemoveStartScreens();
            else
                PromoteStartScreen();
            PushStep(QStringLiteral("Start Screen"), false);
            modified();
        }
        // The only screen stays the start screen: its box shows it again.
        if (item.Checked() != screen->StartScreen) {
            TDetachHandler detach(FForm.ScreenInspector.OnChange);
            item.SetChecked(screen->StartScreen);
        }
    } else if (caption == QLatin1String("Static")) {
        if (screen->Static != on) {
            screen->Static = on;
            PushStep(QStringLiteral("Static"), false);
            modified();
        }
    } else if (caption == QLatin1String("Active") || caption == QLatin1String("Sniff Object Events")) {
        bool& flag = caption == QLatin1String("Active") ? screen->Active : screen->SniffObjectEvents;
        if (flag != on) {
            flag = on;
            modified();
        }
        PushStep(caption, true);
    }
}

// Accepts every value, and acts on the Orientation row only.
void TScreenInspector::ScreenInspectorEdit(TInspectorItem& item, const QString& value, bool& accept)
{
    accept = true;
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen || item.Caption() != QLatin1String("Orientation") || FHost.InspectorUpdating())
        return;
    // Any text other than "Landscape" selects portrait.
    screen->SetPortrait(value == QLatin1String("Landscape") ? 0 : 1);
    // Runs after the new orientation is stored and before the redraw and the undo step, so both
    // come after the page has been resized.
    if (ApplyDisplaySize)
        ApplyDisplaySize();
    screen->DesignPage().Refresh();
    screen->Diagram()->PushUndoStack(QStringLiteral("Orientation"));
    FHost.SetModified();
}

// Clears the flag on every screen but the current one. It neither records a step nor marks the
// project modified; the caller does that.
void TScreenInspector::RemoveStartScreens()
{
    TMyScreen* current = FHost.CurrentScreen();
    for (TMyScreen* s : Screens ? Screens() : std::vector<TMyScreen*>{})
        if (s != current)
            s->StartScreen = false;
}

// Finds a new start screen after the current one has given up the flag. A sole screen gets it
// back. Otherwise nothing happens if another screen already has it, and failing that the first
// other screen in the list takes it: with A current and B and C unflagged, B is chosen.
void TScreenInspector::PromoteStartScreen()
{
    const std::vector<TMyScreen*> screens = Screens ? Screens() : std::vector<TMyScreen*>{};
    TMyScreen* current = FHost.CurrentScreen();
    if (screens.empty())
        return;
    if (screens.size() == 1) {
        if (current)
            current->StartScreen = true;
        return;
    }
    for (TMyScreen* s : screens)
        if (s != current && s->StartScreen)
            return;
    for (TMyScreen* s : screens)
        if (s != current) {
            s->StartScreen = true;
            return;
        }
}

void TScreenInspector::SnapSelectionToGrid()
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    bool moved = false;
    // The size checks also keep the divisions below from dividing by zero.
    if (d.SnapGrid.Active && d.SnapGrid.Visible && d.SnapGrid.SizeX > 0 && d.SnapGrid.SizeY > 0) {
        for (int i = 0; i < d.SelectedCount(); ++i) {
            TDiagramControl* c = d.Selected(i);
            const QRectF r = c->BoundsRect();
            // Rounds to the nearest grid multiple, halves going to the even one: on a grid of 8,
            // left 13 is 1.625 cells and becomes 16, a move of 3; left 12 becomes 16 and left 4
            // becomes 0.
            const double left = double(RoundHalfEven64(r.left() / d.SnapGrid.SizeX)) * d.SnapGrid.SizeX;
            const double top = double(RoundHalfEven64(r.top() / d.SnapGrid.SizeY)) * d.SnapGrid.SizeY;
            if (left != r.left() || top != r.top()) {
                d.MoveControl(c, left - r.left(), top - r.top());
                moved = true;
            }
        }
    }
    // One step covers the whole selection, so a single undo takes back all the moves.
    if (moved) {
        d.PushUndoStack(QStringLiteral("Force Snapping"));
        FHost.SetModified();
    }
    screen->DesignPage().Refresh();
}
