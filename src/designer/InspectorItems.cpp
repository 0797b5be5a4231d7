// Item operations the inspector pages share: the event items of a component or a screen with their sound
// items, and the font items (style buttons, size list, character range, the font-style row).
#include "components/KvInterfaces.h"
#include "project/MyScreen.h"
#include "designer/ObjectInspector.h"
#include "platform/diagram/Diagram.h"

namespace {

using K = TInspectorItemKind;

// One event's handler and sound fields, of a component or of a screen.
struct TEventFields {
    // An empty Handler marks an event that the owner does not know. Callers test it before using
    // any of the other functions, which are empty too in that case.
    std::function<QString()> Handler;
    std::function<QString()> Sound;
    std::function<void(const QString&)> SetSound;
    std::function<QString()> Tone;
    std::function<QString()> Pitch;
    std::function<int()> Volume;
};

// The functions read and write the component at the time they are called, not when they are made.
// They hold a bare pointer, so they must not be kept longer than the component. "OnTagChange" is
// not known here and gives empty fields.
TEventFields ComponentEvent(IKvEvents* e, const QString& name)
{
    if (name == QLatin1String("OnUp"))
        return {[e] { return e->GetOnUp(); }, [e] { return e->GetSoundUp(); },
                [e](const QString& v) { e->SetSoundUp(v); }, [e] { return e->GetToneUp(); },
                [e] { return e->GetPitchUp(); }, [e] { return e->GetVolumeUp(); }};
    if (name == QLatin1String("OnDown"))
        return {[e] { return e->GetOnDown(); }, [e] { return e->GetSoundDown(); },
                [e](const QString& v) { e->SetSoundDown(v); }, [e] { return e->GetToneDown(); },
                [e] { return e->GetPitchDown(); }, [e] { return e->GetVolumeDown(); }};
    if (name == QLatin1String("OnClick"))
        return {[e] { return e->GetOnClick(); }, [e] { return e->GetSoundClick(); },
                [e](const QString& v) { e->SetSoundClick(v); }, [e] { return e->GetToneClick(); },
                [e] { return e->GetPitchClick(); }, [e] { return e->GetVolumeClick(); }};
    if (name == QLatin1String("OnPress"))
        return {[e] { return e->GetOnPress(); }, [e] { return e->GetSoundPress(); },
                [e](const QString& v) { e->SetSoundPress(v); }, [e] { return e->GetTonePress(); },
                [e] { return e->GetPitchPress(); }, [e] { return e->GetVolumePress(); }};
    return {};
}

// The screen's version of ComponentEvent, with the same limit on lifetime. Screens know
// "OnTagChange" but not "OnClick".
TEventFields ScreenEvent(TMyScreen* s, const QString& name)
{
    // Binds five members of the screen to one event. The first four have the same type, so a
    // swapped pair would still compile; keep the order handler, sound, tone, pitch, volume.
    auto make = [s](QString TMyScreen::*handler, QString TMyScreen::*sound, QString TMyScreen::*tone,
                    QString TMyScreen::*pitch, int32_t TMyScreen::*volume) {
        return TEventFields{[s, handler] { return s->*handler; }, [s, sound] { return s->*sound; },
                            [s, sound](const QString& v) { s->*sound = v; }, [s, tone] { return s->*tone; },
                            [s, pitch] { return s->*pitch; }, [s, volume] { return int(s->*volume); }};
    };
    if (name == QLatin1String("OnUp"))
        return make(&TMyScreen::OnUp, &TMyScreen::SoundUp, &TMyScreen::ToneUp, &TMyScreen::PitchUp, &TMyScreen::VolumeUp);
    if (name == QLatin1String("OnDown"))
        return make(&TMyScreen::OnDown, &TMyScreen::SoundDown, &TMyScreen::ToneDown, &TMyScreen::PitchDown,
                    &TMyScreen::VolumeDown);
    if (name == QLatin1String("OnTagChange"))
        return make(&TMyScreen::OnTagChange, &TMyScreen::SoundTagChange, &TMyScreen::ToneTagChange,
                    &TMyScreen::PitchTagChange, &TMyScreen::VolumeTagChange);
    if (name == QLatin1String("OnPress"))
        return make(&TMyScreen::OnPress, &TMyScreen::SoundPress, &TMyScreen::TonePress, &TMyScreen::PitchPress,
                    &TMyScreen::VolumePress);
    return {};
}

// Chooses the line equal to the text (exact), or none; the item's value is the text either way.
void ChooseExact(TInspectorItem& item, const QString& text)
{
    const int index = static_cast<int>(item.Lines.indexOf(text));
    if (index >= 0)
        item.SetItemIndex(index);
    else {
        item.SetItemIndex(-1);
        item.SetValue(text);
    }
}

} // namespace

// Builds the items of one event under parent: "Action" and, in EVE projects, "Sound" with its children.
static TInspectorItem* AddEventItems(TObjectInspector& o, TInspectorItem* parent, const QString& eventName,
                                     const TEventFields& f, bool eve, const std::function<void(TInspectorItem&)>& action,
                                     const std::function<void(TInspectorItem&)>& sound)
{
    // The event row starts collapsed, and the callers open it when a handler is chosen. The
    // returned item is "Action"; callers reach "Sound" through its parent.
    TInspectorItem* eventItem = parent->AddChild(K::Plain, eventName);
    eventItem->Expanded = false;
    TInspectorItem* actionItem = eventItem->AddChild(K::Combo, QStringLiteral("Action"));
    actionItem->Lines = o.EventHandlerNamesForItems();
    // A name may be typed as well as chosen.
    actionItem->EditableList = true;
    actionItem->Hint = QStringLiteral("Type the name of a routine or choose one of the list. Double-click to assign "
                                      "the default name (component or screen name followed by the event).");
    actionItem->OnSelect = action;
    // A handler missing from the list chooses no line here.
    const int index = static_cast<int>(actionItem->Lines.indexOf(f.Handler()));
    if (index >= 0)
        actionItem->SetItemIndex(index);
    if (eve) {
        TInspectorItem* soundItem = eventItem->AddChild(K::Combo, QStringLiteral("Sound"));
        // The empty first line is the choice for no sound. UpdateSoundItems treats it like "Stop"
        // and removes the child rows.
        soundItem->Lines = QStringList{QString(), QStringLiteral("Play"), QStringLiteral("Stop")};
        soundItem->OnSelect = sound;
        soundItem->Expanded = false;
        // A stored "Start" is rewritten as "Play" in the component or screen itself. Without this
        // the list would have no line for it, and UpdateSoundItems would add no tone, volume or
        // pitch rows.
        QString s = f.Sound();
        if (s == QLatin1String("Start")) {
            f.SetSound(QStringLiteral("Play"));
            s = QStringLiteral("Play");
        }
        ChooseExact(*soundItem, s);
        // The editor text is set as well because UpdateSoundItems, called next, decides by it and
        // not by the value.
        soundItem->SetEditorText(s);
    }
    return actionItem;
}

QStringList TObjectInspector::EventHandlerNamesForItems()
{
    return FHost.EventHandlerNames();
}

// The sound rows come from the given component, while the action text comes from the whole
// selection. A component without events, or an event name it does not know, adds no rows.
void TObjectInspector::AddObjectEventItems(TInspectorItem* parent, TDiagramControl* component, const QString& eventName)
{
    auto* e = Kv<IKvEvents>(component);
    if (!e || !parent)
        return;
    const TEventFields f = ComponentEvent(e, eventName);
    if (!f.Handler)
        return;
    const bool eve = FHost.IsFT800Project();
    TInspectorItem* action = AddEventItems(*this, parent, eventName, f, eve, ActionSelect, SoundSelect);
    // Replaces the component's own handler with the selection's common one, so the row stays empty
    // when the selected components differ. It must run before the test that decides whether to
    // open the row.
    SetActionFromSelection(action);
    if (action->ItemIndex() >= 0)
        ExpandItemPath(action);
    // The "Sound" row was built under this same condition, so the lookup is made only where the
    // row exists.
    if (eve)
        UpdateObjectSoundItems(action->Parent()->FindChild(QStringLiteral("Sound")), eventName, component);
}

// Works like AddObjectEventItems, but there is no selection to compare, so the action keeps the
// screen's own handler.
void TObjectInspector::AddScreenEventItems(TInspectorItem* parent, TMyScreen* screen, const QString& eventName)
{
    if (!screen || !parent)
        return;
    const TEventFields f = ScreenEvent(screen, eventName);
    if (!f.Handler)
        return;
    const bool eve = FHost.IsFT800Project();
    TInspectorItem* action = AddEventItems(*this, parent, eventName, f, eve, ScreenActionSelect, ScreenSoundSelect);
    if (action->ItemIndex() >= 0)
        ExpandItemPath(action);
    if (eve)
        UpdateScreenSoundItems(action->Parent()->FindChild(QStringLiteral("Sound")), eventName, screen);
}

// Makes the rows below "Sound" fit the chosen text: "Play" needs tone, volume and pitch, while
// "Stop" or empty text needs none. Any other text leaves the rows as they are.
static void UpdateSoundItems(TObjectInspector& o, TInspectorItem* soundItem, const TEventFields& f,
                             const std::function<void(TInspectorItem&)>& tone,
                             const std::function<void(TInspectorItem&)>& pitch)
{
    if (!soundItem || !f.Handler)
        return;
    TInspectorGrid& grid = soundItem->Grid();
    // Must be paired with the EndUpdate at the end, so nothing in between may return.
    grid.BeginUpdate();
    // The edit text: during a select handler it already holds the chosen line, the value only after it.
    const QString sound = soundItem->EditorText();
    if (sound == QLatin1String("Play")) {
        TObjectInspector::ExpandItemPath(soundItem);
        // The rows are built only when there are none, so a second call with "Play" keeps the
        // existing rows and what they show.
        if (soundItem->ChildCount() == 0) {
            TInspectorItem* toneItem = soundItem->AddChild(K::Combo, QStringLiteral("Tone"));
            toneItem->Lines = o.SoundEffectNames;
            toneItem->OnSelect = tone;
            ChooseExact(*toneItem, f.Tone());
            TInspectorItem* volume = soundItem->AddChild(K::TrackBar, QStringLiteral("Volume"));
            volume->Min = 0;
            volume->Max = 100;
            volume->ShowText = true;
            volume->ValueSuffix = QStringLiteral(" %");
            volume->SetPosition(f.Volume());
            TInspectorItem* pitchItem = soundItem->AddChild(K::Combo, QStringLiteral("Pitch"));
            pitchItem->Lines = o.PitchNames;
            pitchItem->OnSelect = pitch;
            ChooseExact(*pitchItem, f.Pitch());
        }
        // Looks the row up again because it may come from an earlier call. A tone containing
        // "DTMF", or exactly "CLICK", takes no pitch, so the pitch row is removed, even if it was
        // added just above.
        TInspectorItem* toneItem = soundItem->FindChild(QStringLiteral("Tone"));
        const QString toneText = toneItem ? toneItem->EditorText() : QString();
        if (toneText.contains(QLatin1String("DTMF")) || toneText == QLatin1String("CLICK"))
            if (TInspectorItem* pitchItem = soundItem->FindChild(QStringLiteral("Pitch")))
                soundItem->DeleteChild(pitchItem);
    } else if (sound == QLatin1String("Stop") || sound.isEmpty()) {
        soundItem->DeleteChildren();
    }
    grid.EndUpdate();
}

// Reads the fields afresh from the component, so the rows show its current tone, pitch and volume.
// An unknown event name ends in UpdateSoundItems without effect.
void TObjectInspector::UpdateObjectSoundItems(TInspectorItem* soundItem, const QString& eventName, TDiagramControl* component)
{
    auto* e = Kv<IKvEvents>(component);
    if (!e)
        return;
    UpdateSoundItems(*this, soundItem, ComponentEvent(e, eventName), ToneSelect, PitchSelect);
}

void TObjectInspector::UpdateScreenSoundItems(TInspectorItem* soundItem, const QString& eventName, TMyScreen* screen)
{
    if (!screen)
        return;
    UpdateSoundItems(*this, soundItem, ScreenEvent(screen, eventName), ScreenToneSelect, ScreenPitchSelect);
}

// Shows the handler that the selected components share. The row is cleared first and stays empty
// when the common value is empty or "nil".
void TObjectInspector::SetActionFromSelection(TInspectorItem* actionItem)
{
    if (!actionItem || !actionItem->Parent())
        return;
    actionItem->SetValue(QString());
    static const char* const events[] = {"OnUp", "OnDown", "OnClick", "OnPress"};
    for (int i = 0; i < 4; ++i)
        if (actionItem->Parent()->Caption() == QLatin1String(events[i])) {
            // The property ids run in the order of the list above: "OnUp" is 55, "OnDown" 56,
            // "OnClick" 57 and "OnPress" 58. Reordering the names would fetch another event's
            // handler.
            const QString v = CommonPropertyValue(55 + i);
            if (!v.isEmpty() && v != QLatin1String("nil"))
                actionItem->SetValue(v);
            return;
        }
}

// Opens the item itself and every ancestor, since an open row inside a closed one would stay
// hidden.
void TObjectInspector::ExpandItemPath(TInspectorItem* item)
{
    for (TInspectorItem* p = item; p; p = p->Parent())
        p->SetExpanded(true);
}

// ---------------------------------------------------------------------------------------------------- fonts

void TObjectInspector::SetFontStyleButtons(TInspectorItem& item, int styleBits, bool romFont)
{
    // At most four buttons are used, one for each style bit, and fewer when the row has fewer.
    const int count = std::min<int>(4, static_cast<int>(item.Buttons.size()));
    if (!romFont) {
        // Every button is set from its bit, so old states are overwritten: bits 5 put buttons 0
        // and 2 down and the others up.
        for (int b = 0; b < count; ++b)
            item.SetButtonDown(b, (styleBits & (1 << b)) != 0);
        return;
    }
    // For a ROM font only the lowest set bit puts its button down: bits 6 press button 1 and not
    // button 2. The other buttons are not written, and with no bit set nothing changes.
    for (int b = 0; b < count; ++b)
        if (styleBits & (1 << b)) {
            item.SetButtonDown(b, true);
            return;
        }
}

// Changes only the row: the size list, whether a size may be typed, and the chosen line. The
// callers carry the resulting size over to the component.
void TObjectInspector::FillFontSizeItem(const QString& fontName, TInspectorItem& item, bool romFont)
{
    // Read before the list is replaced, so that the old size can be looked for in the new list.
    const QString remembered = item.Value().trimmed();
    static const QStringList nouveau{"10", "12"};
    static const QStringList rom{"8", "10", "12", "14", "18", "24"};
    static const QStringList other{"8", "10", "12", "14", "16", "18", "20", "22", "24", "26", "28", "32", "64",
                                   "72", "85", "100", "120"};
    item.Lines = romFont ? (fontName == QLatin1String("Nouveau IBM") ? nouveau : rom) : other;
    item.EditableList = !romFont;
    const int index = static_cast<int>(item.Lines.indexOf(remembered));
    if (index >= 0) {
        item.SetItemIndex(index);
        return;
    }
    item.SetItemIndex(-1);
    // A whole number outside the list is not cleared for a Windows font, whose sizes may be typed,
    // such as 15. For a ROM font it is: 16 is not in either ROM list, so the row becomes empty.
    bool whole = false;
    remembered.toInt(&whole);
    if (romFont || !whole)
        item.SetValue(QString());
}

// Handles both range rows, telling them apart by caption in any letter case; other rows are left
// alone. The class test comes first, so TDgrEveNumber keeps its fixed range whatever the font.
void TObjectInspector::SetCharRangeItems(TInspectorItem& item, const QString& fontName, TDiagramControl* component,
                                         bool romFont)
{
    const bool start = item.Caption().compare(QLatin1String("Start Char"), Qt::CaseInsensitive) == 0;
    if (!start && item.Caption().compare(QLatin1String("End Char"), Qt::CaseInsensitive) != 0)
        return;
    if (component && component->ClassName() == QLatin1String("TDgrEveNumber")) {
        item.SetValue(start ? QStringLiteral("0") : QStringLiteral("57"));
        item.EditorEnabled = false;
    } else if (!romFont) {
        item.SetValue(start ? QStringLiteral("32") : QStringLiteral("127"));
        item.EditorEnabled = true;
    } else if (fontName != QLatin1String("Nouveau IBM")) {
        item.SetValue(start ? QStringLiteral("0") : QStringLiteral("127"));
        item.EditorEnabled = false;
    } else {
        // "Nouveau IBM" is the one ROM font whose range can be edited, so the row is unlocked and
        // its current value kept.
        item.EditorEnabled = true;
    }
}

// Keeps the rule that a "Font Style" row exists only while the component uses no system font.
// Calling it again is harmless: an existing row is kept with its buttons unchanged, and a null
// anchor adds none.
void TObjectInspector::UpdateFontStyleItem(TInspectorItem* anchor, TDiagramControl* component)
{
    auto* tp = Kv<IKvTextProperty>(component);
    if (!tp)
        return;
    TInspectorGrid& obj = FForm.ObjInspector;
    TInspectorItem* row = obj.FindItem(QStringLiteral("Font Style"));
    if (tp->GetSystemFont()) {
        if (row)
            obj.DeleteItem(row);
        return;
    }
    if (row || !anchor)
        return;
    // A category takes the row as a child. Any other anchor gets it as the next sibling, so an
    // anchor at position 2 puts the row at 3; an anchor without a parent adds nothing.
    if (anchor->Kind() == K::Category)
        row = anchor->AddChild(K::FontStyle, QStringLiteral("Font Style"));
    else if (TInspectorItem* parent = anchor->Parent())
        row = parent->AddChild(K::FontStyle, QStringLiteral("Font Style"), parent->IndexOf(anchor) + 1);
    else
        return;
    // A button's position decides its style bit, both when it is shown and when it is clicked, so
    // buttons added here must keep their order.
    row->Buttons.push_back({QStringLiteral("StrikeOut"), false, StrikeOutGlyph});
    int bits = 0;
    // Property ids 25 to 28 map to bits 0 to 3: with 25 and 27 "True" the bits are 1 + 4 = 5. A
    // style that the selection does not share is not "True", so its button stays up.
    for (int id = 25; id <= 28; ++id)
        if (CommonPropertyValue(id) == QLatin1String("True"))
            bits |= 1 << (id - 25);
    SetFontStyleButtons(*row, bits, false);
    row->OnToolButtonClick = [this](TInspectorItem& item, int button) { NxFontStyleItem1ToolButtonClick(item, button); };
    // Stored after the buttons are set, so the remembered text is the row's value for the styles
    // now shown.
    FForm.SetLastAccepted(*row, row->Value());
}
