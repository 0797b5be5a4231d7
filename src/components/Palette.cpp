/*
 * Fills the registry from fixed lists of class names, taking caption and category from the
 * component kind table, and wraps CreateComponent as a factory for diagrams.
 */
#include "components/Palette.h"

#include "components/ComponentKinds.h"

void RegisterPaletteComponents(uint8_t controllerKind, TControlRegistry& registry)
{
    registry.Clear();
    auto add = [&](const char* className) {
        const TComponentKind* k = FindComponentKind(QLatin1String(className));
        // A name without a kind, or a kind with an empty caption, is skipped silently, so listing
        // a class here is not enough to show it.
        if (k && !k->PaletteCaption.isEmpty())
            registry.Register(k->ClassName, k->PaletteCaption, k->PaletteCategory);
    };
    if (controllerKind >= 16 && controllerKind <= 19) {
        for (const char* c : {"TDgrEveClock", "TDgrEveGauge", "TDgrEveDial", "TDgrEveButton", "TDgrEveKeys",
                              "TDgrEveText", "TDgrEveNumber", "TDgrEveToggle", "TDgrEveSlider", "TDgrEveScrollBar",
                              "TDgrEveProgressBar", "TDgrEveGradient", "TDgrEveSketch", "TDgrEveSpinner",
                              "TDgrEveScreenSaver"})
            add(c);
    }
    for (const char* c : {"TDgrBox", "TDgrBoxRound", "TDgrCircle", "TDgrLine", "TDgrLabel", "TDgrButton",
                          "TDgrButtonRound", "TDgrCircleButton", "TDgrImage", "TDgrCheckBox", "TDgrRadioButton",
                          "TDgrProgressBar"})
        add(c);
}

TDiagram::TControlFactory ComponentControlFactory(const TFactoryContext& context)
{
    // The lambda keeps its own copy of the context, because the returned factory can outlive the
    // caller's reference.
    return [context](const QString& className) { return CreateComponent(className, context); };
}
