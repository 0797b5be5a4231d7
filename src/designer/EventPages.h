#pragma once
// The events pages of the inspector form: the "Action" edits of the object events page (every selected
// component) and of the screen events page (the current screen), with the handler-name checks, the undo step
// named after the event, the routines of the user code, double click and Enter.
#include "designer/InspectorForm.h"
#include "designer/InspectorHost.h"
#include "designer/UserCodeRoutines.h"

#include <functional>
#include <optional>

class TDiagramControl;
class TMyScreen;
class TObjectInspector;

class TEventPages {
public:
    TEventPages(TInspectorForm& form, IInspectorHost& host);
    ~TEventPages();
    TEventPages(const TEventPages&) = delete;
    TEventPages& operator=(const TEventPages&) = delete;

    // --- what the pages need of the main window (set by it; tests set them)
    std::function<IUserCodeLines*()> UserCode;            // the user-code editor's lines
    std::function<QStringList&()> HandlerNames;           // TfrmMain.EventHandlerNames
    std::function<int(const QString& name)> HandlerUseCount;
    std::function<void()> Switch2UserCode;                // activates the "USER_CODE" dock

    void SelectItem(TInspectorItem& item);
    // True when the handler name is refused (the item shows the previous name again).
    bool CheckHandlerName(const QString& eventName, const QString& value, TInspectorItem& item,
                          const THandlerTarget& target);
    void EventsInspectorChange(TInspectorItem& item, const QString& value);
    void ScrEventsInspectorChange(TInspectorItem& item, const QString& value);
    void EditDblClick(TInspectorGrid& page);
    void KeyUp(int key);

    // --- the select handlers of the combo items (a line chosen in the list; the value is the edit text)
    enum class TEventField : uint8_t { Handler, Sound, Tone, Pitch };
    // Every selected component of the current screen with events; the project is marked modified once per
    // component. Sound and Tone rebuild the "Sound" item's children.
    void ObjectComboSelect(TInspectorItem& item, TEventField field);
    // The current screen.
    void ScreenComboSelect(TInspectorItem& item, TEventField field);
    // The screen events page's edit event (before its change event): the value goes into the screen's field of
    // the item's event (a handler name cut to 255 characters; "Sound" rebuilds its children); the project is
    // modified. The change event then checks and assigns a handler name as the object page does, from the
    // name the screen had before the edit (a refused name leaves the screen's handler as it was).
    void ScrEventsInspectorEdit(TInspectorItem& item, const QString& value);
    // Binds the object inspector's combo select handlers and the screen page's edit event to these handlers,
    // and the rebuild of the "Sound" items to the object inspector.
    void Bind(TObjectInspector& object);

private:
    TObjectInspector* FObject = nullptr;
    TInspectorItem* SoundToRebuild(TInspectorItem& item, TEventField field) const;
    bool ApplyAction(TInspectorItem& item, const QString& value, const THandlerTarget& target);
    TInspectorForm& FForm;
    IInspectorHost& FHost;
    int FDepth = 0;
    // The screen's handler name of an event before the edit event set it, until the change event.
    struct THandlerBeforeEdit {
        TMyScreen* Screen = nullptr;
        QString Event, Name, Set; // the name before and the name the edit set
    };
    std::optional<THandlerBeforeEdit> FHandlerBeforeEdit;
};
