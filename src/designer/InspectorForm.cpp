/*
 * Sets up and keeps the inspector's state apart from any window. The constructor prepares the four
 * grids and then calls FormCreate, which resets only the state fields and the remembered texts.
 * The page setters store the new state before calling OnPagesChanged, so a listener that reads the
 * form sees the new values; without a listener they only store. RowKey builds the keys under which
 * accepted texts are remembered.
 */
#include "designer/InspectorForm.h"

#include "platform/diagram/ColorText.h"

TInspectorForm::TInspectorForm()
{
    for (TInspectorGrid* g : {&ScreenInspector, &ScrEventsInspector, &ObjInspector, &EventsInspector}) {
        g->HideTopLevel = true;
        g->SplitterPos = 130;
    }
    FormCreate();
}

void TInspectorForm::FormCreate()
{
    OldEventValue.clear();
    RoutineTextChanged = false;
    KeptCodePending = false;
    OldScreenName.clear();
    RenamingScreen = false;
    ScreenColorFallback = QStringLiteral("clGray");
    GridColorFallback = QStringLiteral("clBlack");
    // Earlier texts are dropped before the defaults go in. The keys must match what RowKey builds,
    // hence "Gradient/Start Color" for a row inside the "Gradient" category.
    FLastAccepted.clear();
    FLastAccepted.insert(QStringLiteral("Color"), QStringLiteral("clSilver"));
    FLastAccepted.insert(QStringLiteral("Press Color"), QStringLiteral("clSilver"));
    FLastAccepted.insert(QStringLiteral("Pen Color"), QStringLiteral("clBlack"));
    FLastAccepted.insert(QStringLiteral("Gradient/Start Color"), QStringLiteral("clWhite"));
    FLastAccepted.insert(QStringLiteral("Gradient/End Color"), QStringLiteral("clGray"));
    FLastAccepted.insert(QStringLiteral("Background Color"), QStringLiteral("clGray"));
}

void TInspectorForm::SetObjectEventsPageVisible(bool visible)
{
    ObjectEventsPageVisible = visible;
    if (OnPagesChanged)
        OnPagesChanged();
}

void TInspectorForm::SetObjectActivePage(int page)
{
    ObjectActivePage = page;
    if (OnPagesChanged)
        OnPagesChanged();
}

void TInspectorForm::SetScreenEventsTabVisible(bool visible)
{
    ScreenEventsTabVisible = visible;
    if (OnPagesChanged)
        OnPagesChanged();
}

QString TInspectorForm::RowKey(const TInspectorItem& item)
{
    const TInspectorItem* parent = item.Parent();
    if (parent && parent->Kind() == TInspectorItemKind::Category && !parent->Caption().isEmpty())
        return parent->Caption() + QLatin1Char('/') + item.Caption();
    return item.Caption();
}

int32_t TInspectorForm::ColorFromIdent(const QString& text)
{
    bool ok = false;
    const TColor c = TextToColor(text, &ok);
    return ok ? static_cast<int32_t>(c) : -1;
}
