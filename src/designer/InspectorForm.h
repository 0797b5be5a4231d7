#pragma once
// The inspector form's state without widgets (`TfrmInspector`): its four inspector grids, the page visibility
// of the two pagers, the state fields the inspector pages keep between events, and the last accepted text of
// the object page's rows. The window in designer/ui shows it.
#include "platform/InspectorGrid.h"

#include <QHash>
#include <QString>
#include <cstdint>

class TInspectorForm {
public:
    TInspectorForm();
    // Sets the state fields to their values after creation (and nothing else).
    void FormCreate();

    // The screen page and its events page (upper half), the object page and its events page (lower half).
    TInspectorGrid ScreenInspector;
    TInspectorGrid ScrEventsInspector;
    TInspectorGrid ObjInspector;
    TInspectorGrid EventsInspector;

    // The screens group's pager: the "Events" tab (hidden at start).
    bool ScreenEventsTabVisible = false;
    int ScreenActivePage = 0;
    // The components group's pager: the "Events" page and the active page (0 "Properties", 1 "Events").
    bool ObjectEventsPageVisible = true;
    int ObjectActivePage = 0;
    // Told when the pagers' state changed (the window shows it again).
    std::function<void()> OnPagesChanged;
    void SetObjectEventsPageVisible(bool visible);
    void SetObjectActivePage(int page);
    void SetScreenEventsTabVisible(bool visible);

    QString OldEventValue;
    bool RoutineTextChanged = false;
    bool KeptCodePending = false;
    QString OldScreenName;
    bool RenamingScreen = false;
    QString ScreenColorFallback;
    QString GridColorFallback;
    // The object page's previous gradient value (set by the EVE gradient list).
    QString PreviousGradient;

    // Last accepted text of an object-page row: the row's caption, after its category's caption and "/" when
    // it sits in a category ("Gradient/Start Color", "Font/Font Name").
    static QString RowKey(const TInspectorItem& item);
    QString LastAccepted(const QString& key) const { return FLastAccepted.value(key); }
    QString LastAccepted(const TInspectorItem& item) const { return LastAccepted(RowKey(item)); }
    void SetLastAccepted(const TInspectorItem& item, const QString& text) { FLastAccepted[RowKey(item)] = text; }
    void SetLastAccepted(const QString& key, const QString& text) { FLastAccepted[key] = text; }

    // The colour a text names: a colour identifier, else the text read as an integer (decimal, or hexadecimal
    // after "$"), else -1 (so the text "-1" cannot be told from no colour).
    static int32_t ColorFromIdent(const QString& text);

private:
    QHash<QString, QString> FLastAccepted;
};
