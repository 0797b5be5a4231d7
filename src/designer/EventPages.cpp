/*
 * Turns edits on the two events pages into handler names, sounds, tones, pitches and volumes on
 * the selected components or the current screen, and keeps the user-code routines in step. Grid
 * events enter through the callbacks set in the constructor, combo choices and the screen page's
 * edit event through those set in Bind. An "Action" change runs through ApplyAction, which checks
 * the name, then assigns it and moves the code editor to its routine. FForm.OldEventValue must
 * hold the item's previous name before such a change arrives, because both refusal and removal
 * work from it. FDepth is shared by both change handlers and stops an edit from re-entering them.
 */
#include "designer/EventPages.h"

#include "designer/InspectorSupport.h"
#include "designer/ObjectInspector.h"

#include "components/KvInterfaces.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"

#include <QRegularExpression>

namespace {
// The length limit matches the cut applied when a handler name is stored, so an accepted name is
// never shortened afterwards.
bool IsIdentifier(const QString& name)
{
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return name.size() <= TMyScreen::MaxTextLength && rx.match(name).hasMatch();
}
// The event an item belongs to: the parent's caption for "Action" and "Sound", the grandparent's for "Tone"
// and "Pitch".
QString EventOf(const TInspectorItem& item, TEventPages::TEventField field)
{
    // "Tone" and "Pitch" sit one level deeper, under "Sound", hence the extra step up. An item
    // without the needed ancestor yields an empty event, which the field lookups below treat as
    // unknown.
    const TInspectorItem* owner = item.Parent();
    if (owner && (field == TEventPages::TEventField::Tone || field == TEventPages::TEventField::Pitch))
        owner = owner->Parent();
    return owner ? owner->Caption() : QString();
}

// Writes one event property of a component through a setter table; an event outside the four
// listed is ignored. Only handler names are cut to the maximum length.
void SetComponentField(IKvEvents& e, const QString& event, TEventPages::TEventField field, const QString& v)
{
    using F = TEventPages::TEventField;
    const int k = QStringList{"OnUp", "OnDown", "OnClick", "OnPress"}.indexOf(event);
    if (k < 0)
        return;
    using TSetter = void (IKvEvents::*)(const QString&);
    // Rows follow the order of TEventField and columns the order of the event list above, so a
    // change to either must be made here too. Tone (2) with "OnClick" (2) picks SetToneClick.
    static const TSetter setters[4][4] = {
        {&IKvEvents::SetOnUp, &IKvEvents::SetOnDown, &IKvEvents::SetOnClick, &IKvEvents::SetOnPress},
        {&IKvEvents::SetSoundUp, &IKvEvents::SetSoundDown, &IKvEvents::SetSoundClick, &IKvEvents::SetSoundPress},
        {&IKvEvents::SetToneUp, &IKvEvents::SetToneDown, &IKvEvents::SetToneClick, &IKvEvents::SetTonePress},
        {&IKvEvents::SetPitchUp, &IKvEvents::SetPitchDown, &IKvEvents::SetPitchClick, &IKvEvents::SetPitchPress}};
    (e.*setters[int(field)][k])(field == F::Handler ? v.left(TMyScreen::MaxTextLength) : v);
}

// Gives a pointer to the screen's own member, so callers can both read and overwrite it. Screens
// have "OnTagChange" where components have "OnClick"; for any other event the result is null and
// must be checked.
QString* ScreenField(TMyScreen& s, const QString& event, TEventPages::TEventField field)
{
    const int k = QStringList{"OnUp", "OnDown", "OnTagChange", "OnPress"}.indexOf(event);
    if (k < 0)
        return nullptr;
    // Not static, unlike the component table, because it holds addresses inside this particular
    // screen. Rows again follow TEventField.
    QString* const fields[4][4] = {{&s.OnUp, &s.OnDown, &s.OnTagChange, &s.OnPress},
                                   {&s.SoundUp, &s.SoundDown, &s.SoundTagChange, &s.SoundPress},
                                   {&s.ToneUp, &s.ToneDown, &s.ToneTagChange, &s.TonePress},
                                   {&s.PitchUp, &s.PitchDown, &s.PitchTagChange, &s.PitchPress}};
    return fields[int(field)][k];
}

} // namespace

TEventPages::TEventPages(TInspectorForm& form, IInspectorHost& host) : FForm(form), FHost(host)
{
    for (TInspectorGrid* page : {&FForm.EventsInspector, &FForm.ScrEventsInspector}) {
        page->OnSelectItem = [this](TInspectorItem& item) { SelectItem(item); };
        // The page is captured by value because EditDblClick must know which grid was clicked, to
        // read its selected item and to choose the owner's name.
        page->OnDblClick = [this, page](TInspectorItem&) { EditDblClick(*page); };
        page->OnKeyUp = [this](int key) { KeyUp(key); };
    }
    FForm.EventsInspector.OnChange = [this](TInspectorItem& i, const QString& v) { EventsInspectorChange(i, v); };
    FForm.ScrEventsInspector.OnChange = [this](TInspectorItem& i, const QString& v) { ScrEventsInspectorChange(i, v); };
}

// The callbacks capture this object while the form is only referenced, so they are cleared here;
// otherwise a later grid event would call into a destroyed object.
TEventPages::~TEventPages()
{
    for (TInspectorGrid* page : {&FForm.EventsInspector, &FForm.ScrEventsInspector}) {
        page->OnSelectItem = nullptr;
        page->OnDblClick = nullptr;
        page->OnKeyUp = nullptr;
        page->OnChange = nullptr;
    }
    // Only the screen page gets an edit callback, and only from Bind; clearing it is harmless if
    // Bind never ran.
    FForm.ScrEventsInspector.OnEdit = nullptr;
}

void TEventPages::SelectItem(TInspectorItem& item)
{
    // This is the name a refused edit restores and the one whose routine is removed when the field
    // is emptied.
    FForm.OldEventValue = item.Value();
}

// Accepts an empty value as a removal, and otherwise only an identifier that is not in use yet. It
// does not assign a new name itself: ApplyAction does that after a false result.
bool TEventPages::CheckHandlerName(const QString& eventName, const QString& value, TInspectorItem& item,
                                   const THandlerTarget& target)
{
    bool refused = false;
    // Remove works on the previous name, not on the empty value, and may be cancelled. Without
    // editor lines or a name list there is no routine to deal with, so just the target's handler
    // is cleared.
    if (value.isEmpty()) {
        IUserCodeLines* lines = UserCode ? UserCode() : nullptr;
        if (lines && HandlerNames) {
            TEventHandlers handlers(*lines, FHost.ProjectLanguage(), HandlerNames());
            handlers.UseCount = HandlerUseCount;
            handlers.OnModified = [this] { FHost.SetModified(); };
            if (!handlers.Remove(target, FForm.OldEventValue)) {
                // Cancelled: the previous name stays.
                TInspectorGrid& page = target.Screen ? FForm.ScrEventsInspector : FForm.EventsInspector;
                // The change callback is detached while the old name is written back, so that the
                // restore is not handled as another edit.
                TDetachHandler detach(page.OnChange);
                item.SetValue(FForm.OldEventValue);
                refused = true;
            }
            FForm.RoutineTextChanged = handlers.RoutineTextChanged;
        } else {
            target.SetHandler(QString());
        }
    } else if (!IsIdentifier(value) || FHost.IsNameUsed(value)) {
        TInspectorGrid& page = target.Screen ? FForm.ScrEventsInspector : FForm.EventsInspector;
        TDetachHandler detach(page.OnChange);
        item.SetValue(FForm.OldEventValue);
        refused = true;
    }
    // The step carries the event's name, such as "OnClick". It is held back while the surface is
    // busy, whose own changes record their own step.
    if (TMyScreen* screen = FHost.CurrentScreen(); screen && !FHost.SurfaceBusy())
        screen->Diagram()->PushUndoStack(eventName);
    return refused;
}

// Returns false only when the name was refused, which lets the multi-selection loop stop instead
// of repeating the refusal for the next component.
bool TEventPages::ApplyAction(TInspectorItem& item, const QString& value, const THandlerTarget& target)
{
    FForm.KeptCodePending = false;
    if (CheckHandlerName(target.Event, value, item, target))
        return false;
    // Without the code editor or the name list the handler is still stored, but no routine is
    // looked up or shown.
    IUserCodeLines* lines = UserCode ? UserCode() : nullptr;
    if (!lines || !HandlerNames) {
        target.SetHandler(value);
        return true;
    }
    TEventHandlers handlers(*lines, FHost.ProjectLanguage(), HandlerNames());
    handlers.UseCount = HandlerUseCount;
    handlers.OnModified = [this] { FHost.SetModified(); };
    if (!FForm.RoutineTextChanged && !value.isEmpty())
        handlers.Assign(target, value, FForm.OldEventValue);
    item.SetEditorText(value);
    // A negative result means no such routine, and the caret then stays where it is. A routine
    // found at 10 leads to GoToLine(12).
    const int at = handlers.Routines.FindEventsRoutine(value);
    if (!value.isEmpty() && at >= 0) {
        lines->GoToLine(at + 2);
        if (!target.Screen)
            FHost.SetModified();
    }
    return true;
}

void TEventPages::EventsInspectorChange(TInspectorItem& item, const QString& value)
{
    TMyScreen* screen = FHost.CurrentScreen();
    // Ignores rows filled by the program, changes raised from inside another edit, and top-level
    // items, which have no parent to name an event.
    if (FHost.InspectorUpdating() || !screen || FDepth > 0 || !item.Parent())
        return;
    ++FDepth;
    // Works from a list of names and looks the control up again on each turn, rather than holding
    // control pointers across handler assignment. The first name without an editable control ends
    // the loop.
    for (const QString& name : SelectedNames(*screen)) {
        TDiagramControl* c = EditableControl(*screen, name);
        if (!c)
            break;
        const TInspectorItem* parent = item.Parent();
        // A volume belongs to the event two levels up, through "Sound". Text that is not a number
        // becomes 0 through toInt.
        if (item.Caption() == QLatin1String("Volume")) {
            if (parent->Parent())
                if (auto* e = Kv<IKvEvents>(c)) {
                    const QString ev = parent->Parent()->Caption();
                    const int v = value.toInt();
                    if (ev == QLatin1String("OnUp")) e->SetVolumeUp(v);
                    else if (ev == QLatin1String("OnDown")) e->SetVolumeDown(v);
                    else if (ev == QLatin1String("OnClick")) e->SetVolumeClick(v);
                    else if (ev == QLatin1String("OnPress")) e->SetVolumePress(v);
                    FHost.SetModified();
                }
        } else if (item.Caption() == QLatin1String("Action")) {
            if (!ApplyAction(item, value, {c, nullptr, parent->Caption()}))
                break;
        }
        // Cleared per component, because a flag left set would make ApplyAction skip Assign for
        // the next one.
        FForm.RoutineTextChanged = false;
    }
    --FDepth;
}

void TEventPages::ScrEventsInspectorChange(TInspectorItem& item, const QString& value)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (FHost.InspectorUpdating() || !screen || FDepth > 0 || !item.Parent())
        return;
    ++FDepth;
    const QString parent = item.Parent()->Caption();
    if (item.Caption() == QLatin1String("Action")) {
        // The edit event set the name already: the check and the routines see the screen as before the edit.
        if (FHandlerBeforeEdit && FHandlerBeforeEdit->Screen == screen && FHandlerBeforeEdit->Event == parent)
            if (QString* handler = ScreenField(*screen, parent, TEventField::Handler);
                handler && *handler == FHandlerBeforeEdit->Set)
                *handler = FHandlerBeforeEdit->Name;
        // The record serves one change only, and is dropped even if it did not match, so a later
        // change cannot bring back an outdated name.
        FHandlerBeforeEdit.reset();
        ApplyAction(item, value, {nullptr, screen, parent});
    } else if (item.Caption() == QLatin1String("Volume") && item.Parent()->Parent()) {
        const QString ev = item.Parent()->Parent()->Caption();
        const int v = value.toInt();
        if (ev == QLatin1String("OnUp")) screen->VolumeUp = v;
        else if (ev == QLatin1String("OnDown")) screen->VolumeDown = v;
        else if (ev == QLatin1String("OnTagChange")) screen->VolumeTagChange = v;
        else if (ev == QLatin1String("OnPress")) screen->VolumePress = v;
        FHost.SetModified();
    }
    FForm.RoutineTextChanged = false;
    --FDepth;
}

void TEventPages::EditDblClick(TInspectorGrid& page)
{
    TInspectorItem* item = page.Selected();
    TMyScreen* screen = FHost.CurrentScreen();
    if (!item || !screen || item->Caption() != QLatin1String("Action") || !item->Parent())
        return;
    const QString event = item->Parent()->Caption();
    QString name = !item->EditorText().isEmpty() ? item->EditorText() : item->Value();
    // With no name yet, one is built from owner and event: "Button1" and "OnClick" give
    // "Button1OnClick". On the object page the first selected component lends its name, and the
    // change handler then applies the result to the whole selection.
    if (name.isEmpty()) {
        const bool screenPage = &page == &FForm.ScrEventsInspector;
        const TDiagram& d = *screen->Diagram();
        const QString owner = screenPage ? screen->Name : (d.SelectedCount() > 0 ? d.Selected(0)->Name : QString());
        name = owner + event;
    }
    // Must come before SetValue, which overwrites the value that a refusal would have to restore.
    FForm.OldEventValue = item->Value();
    {
        TDetachHandler detach(page.OnChange);
        item->SetValue(name);
    }
    // SetValue ran with the callback detached, so the change is raised here by hand, exactly once
    // and even when the name is the same as before.
    if (page.OnChange)
        page.OnChange(*item, name);
    if (Switch2UserCode)
        Switch2UserCode();
}

void TEventPages::KeyUp(int key)
{
    // Accepts the platform's key code 13 as well as Qt's two Enter keys.
    if ((key == 13 || key == Qt::Key_Return || key == Qt::Key_Enter) && Switch2UserCode)
        Switch2UserCode();
}

// Reads the editor text, not the item's value, and writes it straight to the components, without
// the name check or routine work of ApplyAction. Selected components without events are skipped.
void TEventPages::ObjectComboSelect(TInspectorItem& item, TEventField field)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return;
    const QString text = item.EditorText();
    const QString event = EventOf(item, field);
    TDiagram& d = *screen->Diagram();
    for (int i = 0; i < d.SelectedCount(); ++i) {
        TDiagramControl* c = d.Selected(i);
        auto* e = Kv<IKvEvents>(c);
        if (!e)
            continue;
        SetComponentField(*e, event, field, text);
        FHost.SetModified();
        if (TInspectorItem* sound = SoundToRebuild(item, field))
            FObject->UpdateObjectSoundItems(sound, event, c);
    }
}

void TEventPages::ScreenComboSelect(TInspectorItem& item, TEventField field)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return;
    const QString event = EventOf(item, field);
    if (QString* target = ScreenField(*screen, event, field))
        *target = field == TEventField::Handler ? item.EditorText().left(TMyScreen::MaxTextLength) : item.EditorText();
    FHost.SetModified();
    if (TInspectorItem* sound = SoundToRebuild(item, field))
        FObject->UpdateScreenSoundItems(sound, event, screen);
}

// For a sound choice the item itself is rebuilt, for a tone choice its parent; handler and pitch
// choices need no rebuild. Null as well until Bind has supplied the object inspector.
TInspectorItem* TEventPages::SoundToRebuild(TInspectorItem& item, TEventField field) const
{
    if (!FObject)
        return nullptr;
    // A sound or tone choice changes which children the "Sound" item has.
    return field == TEventField::Sound ? &item : field == TEventField::Tone ? item.Parent() : nullptr;
}

void TEventPages::ScrEventsInspectorEdit(TInspectorItem& item, const QString& value)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen || !item.Parent())
        return;
    FHost.SetModified();
    const QString caption = item.Caption();
    const TEventField field = caption == QLatin1String("Action") ? TEventField::Handler
                              : caption == QLatin1String("Sound") ? TEventField::Sound
                              : caption == QLatin1String("Tone")  ? TEventField::Tone
                              : caption == QLatin1String("Pitch") ? TEventField::Pitch
                                                                  : TEventField(255);
    // Captions such as "Volume" get the value 255 and must stop here, since ScreenField uses the
    // field as an index into four rows. Volumes are stored by the change event instead.
    if (int(field) > 3)
        return;
    const QString event = EventOf(item, field);
    QString* target = ScreenField(*screen, event, field);
    if (!target)
        return;
    if (field == TEventField::Handler) {
        // Keeps both names for the change event. If "OldUp" is edited to "NewUp", the screen holds
        // "NewUp" now; the change event puts "OldUp" back, checks "NewUp", and assigns it only if
        // accepted.
        FHandlerBeforeEdit = THandlerBeforeEdit{screen, event, *target, value.left(TMyScreen::MaxTextLength)};
        *target = FHandlerBeforeEdit->Set;
        return;
    }
    *target = value;
    if (field == TEventField::Sound && FObject) {
        item.SetEditorText(value);
        FObject->UpdateScreenSoundItems(&item, event, screen);
    }
}

void TEventPages::Bind(TObjectInspector& object)
{
    // Kept as a plain pointer without ownership, so the inspector must stay alive as long as sound
    // items can be rebuilt through it.
    FObject = &object;
    using F = TEventField;
    object.ActionSelect = [this](TInspectorItem& i) { ObjectComboSelect(i, F::Handler); };
    object.SoundSelect = [this](TInspectorItem& i) { ObjectComboSelect(i, F::Sound); };
    object.ToneSelect = [this](TInspectorItem& i) { ObjectComboSelect(i, F::Tone); };
    object.PitchSelect = [this](TInspectorItem& i) { ObjectComboSelect(i, F::Pitch); };
    object.ScreenActionSelect = [this](TInspectorItem& i) { ScreenComboSelect(i, F::Handler); };
    object.ScreenSoundSelect = [this](TInspectorItem& i) { ScreenComboSelect(i, F::Sound); };
    object.ScreenToneSelect = [this](TInspectorItem& i) { ScreenComboSelect(i, F::Tone); };
    object.ScreenPitchSelect = [this](TInspectorItem& i) { ScreenComboSelect(i, F::Pitch); };
    FForm.ScrEventsInspector.OnEdit = [this](TInspectorItem& i, const QString& v, bool&) { ScrEventsInspectorEdit(i, v); };
}
