/*
 * Turns the control registry into categories of buttons and carries a press, click or drag on one
 * of them to the current screen. A press checks the layer, then sets the cursor and the placing
 * flag; the click after it arms the diagram with a class or library name, while a drag only
 * records its caption here. The state is split: captions and the drag flag are kept in the
 * palette, the insertion mode and class name on the screen's diagram, so EndDrag has to reset
 * both.
 */
#include "designer/ToolsPalette.h"

#include "designer/DesignSurface.h"
#include "project/MyScreen.h"
#include "platform/Dialogs.h"
#include "platform/diagram/ControlRegistry.h"
#include "platform/diagram/Diagram.h"

namespace {

struct TCaptionCursor {
    const char* Caption;
    int Cursor;
};

// Matched letter for letter against the button captions, so case counts: "CheckBox" gives 109,
// while "checkBox", as the image list spells it, would give 0.
constexpr TCaptionCursor CaptionCursors[] = {
    {"Button", 100}, {"Rounded Button", 101}, {"Circle", 102}, {"Circle Button", 103}, {"Image", 104},
    {"Label", 105}, {"Box", 106}, {"Rounded Box", 107}, {"Line", 108}, {"CheckBox", 109},
    {"Radio Button", 110}, {"ProgressBar", 111}, {"Audio", 112}, {"EveClock", 113}, {"EveGauge", 114},
    {"EveDial", 115}, {"EveToggle", 116}, {"EveProgressBar", 117}, {"EveSlider", 118}, {"EveScrollBar", 119},
    {"EveKeys", 120}, {"EveSpinner", 121}, {"EveScreenSaver", 122}, {"EveSketch", 123}, {"EveButton", 124},
    {"EveGradient", 125}, {"EveText", 126}, {"EveNumber", 127},
};

} // namespace

// Built on the first call and kept, so the returned reference stays valid. Some spellings differ
// in case from the captions ("label", "EveProgressbar"), so a lookup here has to ignore case.
const QStringList& PaletteImageNames()
{
    static const QStringList names{
        "label", "button", "Rounded Button", "Circle Button", "Image", "checkBox", "Radio Button", "ProgressBar",
        "Box", "Rounded Box", "Circle", "Line", "Audio", "EveClock", "EveGauge", "EveKeys", "EveProgressbar",
        "EveToggle", "EveSlider", "EveScrollbar", "EveDial", "EveSpinner", "EveScreenSaver", "EveSketch",
        "EveButton", "EveGradient", "EveText", "EveNumber"};
    return names;
}

int PaletteCursor(const QString& caption)
{
    for (const TCaptionCursor& entry : CaptionCursors)
        if (caption == QLatin1String(entry.Caption))
            return entry.Cursor;
    return 0;
}

TToolsPalette::TToolsPalette(IDesignHost& host) : FHost(host) {}

void TToolsPalette::Warn(const QString& text)
{
    ShowMessageBox(QStringLiteral("Warning"), text, TTaskIcon::Warning);
}

void TToolsPalette::RebuildPalette(const TControlRegistry& registry)
{
    Categories.clear();
    ImageNames = PaletteImageNames();
    // One known class stands for the whole set of standard controls: without it the palette keeps
    // its image names but has no categories, and library objects are left out too.
    const bool registered = registry.Find(QStringLiteral("TDgrBox")) != nullptr;
    if (!registered)
        return;
    // The categories must exist before the buttons are added, because add drops a caption whose
    // category it can't find.
    for (const QString& category : registry.Categories())
        Categories.append({category, {}});
    for (const TLibraryItem& item : LibraryItems)
        ImageNames << item.Caption;
    // Returns the name as the image list spells it, not as the caption does: "EveProgressBar"
    // finds "EveProgressbar". The first match wins, so the standard images come before a library
    // glyph of the same name.
    auto imageOf = [this](const QString& caption) {
        for (const QString& name : ImageNames)
            if (name.compare(caption, Qt::CaseInsensitive) == 0)
                return name;
        return QString();
    };
    auto add = [&](const QString& category, const QString& caption) {
        for (TPaletteCategory& c : Categories)
            if (c.Caption == category) {
                c.Buttons.append({caption, imageOf(caption)});
                return;
            }
    };
    for (const TRegisteredControl& entry : registry.Entries())
        add(entry.Category, entry.Caption);
    // Library objects sit in the category they were registered under (a new one at the end when needed).
    for (const TLibraryItem& item : LibraryItems) {
        // Tested again for each item, so two library objects of one new category create it once
        // and share it.
        const bool known = std::any_of(Categories.begin(), Categories.end(),
                                       [&item](const TPaletteCategory& c) { return c.Caption == item.Category; });
        if (!known)
            Categories.append({item.Category, {}});
        add(item.Category, item.Caption);
    }
}

int TToolsPalette::CountComponents(const TMyScreen& screen, const QString& className)
{
    const TDiagram& d = *screen.Diagram();
    int n = 0;
    for (int i = 0; i < d.ControlCount(); ++i)
        if (d.Control(i)->ClassName() == className)
            ++n;
    return n;
}

void TToolsPalette::WarnOnePerScreen(const QString& caption)
{
    if (TMyScreen* screen = Screen()) {
        // The diagram is disarmed before the message shows. SelectedButton keeps its caption, but
        // ArmedCaption still reports none because the mode is reset.
        screen->Diagram()->InsertionMode = TInsertionMode::imNone;
        screen->Diagram()->InsertClassName.clear();
    }
    FHost.SetScreenCursor(0);
    Warn(QStringLiteral("You can only have one ") + caption + QStringLiteral(" component per screen."));
}

void TToolsPalette::StartInserting(const QString& className)
{
    TMyScreen* screen = Screen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    d.BeginUpdate();
    d.ClearSelection();
    // The prefix alone decides how the diagram is to read the name: "LIB_Pump" is a registered
    // name, "TDgrAudio" a class.
    d.InsertionMode = className.startsWith(QLatin1String("LIB_")) ? TInsertionMode::imRegisteredName
                                                                   : TInsertionMode::imClass;
    d.InsertClassName = className;
    d.EndUpdate();
}

bool TToolsPalette::LayerAcceptsObjects()
{
    TMyScreen* screen = Screen();
    if (!screen)
        return false;
    const TDiagram& d = *screen->Diagram();
    const int layer = screen->CurrentLayer;
    // The index has to be checked before Layers is read. A missing screen or layer is refused
    // without a message, and a layer that is both locked and hidden gives only the first warning.
    if (layer < 0 || layer >= d.Layers.size())
        return false;
    if (!d.Layers[layer].Editable) {
        Warn(QStringLiteral("You can not add objects to locked layer. Unlock layer first than add object."));
        return false;
    }
    if (!d.Layers[layer].Visible) {
        Warn(QStringLiteral(
            "You can not add objects to unvisible  layer. Make layer visible first than add object."));
        return false;
    }
    return true;
}

void TToolsPalette::ButtonClicked(const QString& caption)
{
    TMyScreen* screen = Screen();
    if (!screen)
        return;
    // A click on a locked or hidden layer is refused as its mouse-down is (the mouse-down warned already).
    const TDiagram& d = *screen->Diagram();
    const int layer = screen->CurrentLayer;
    if (layer < 0 || layer >= d.Layers.size() || !d.Layers[layer].Editable || !d.Layers[layer].Visible) {
        // The placing flag and cursor may still be set from an earlier press, so both are put
        // back; the diagram and SelectedButton are left as they were.
        FHost.SetPlacingComponent(false);
        FHost.SetScreenCursor(0);
        return;
    }
    SelectedButton = caption;
    if (caption == QLatin1String("Audio")) {
        if (CountComponents(*screen, QStringLiteral("TDgrAudio")) > 0)
            WarnOnePerScreen(caption);
        else
            StartInserting(QStringLiteral("TDgrAudio"));
        return;
    }
    const QString className = ClassOfCaption(caption);
    // A caption without a class is taken for a library object: "Pump" becomes "LIB_Pump", the form
    // StartInserting looks for.
    StartInserting(className.isEmpty() ? QStringLiteral("LIB_") + caption : className);
}

bool TToolsPalette::MouseDown(const QString& caption)
{
    TMyScreen* screen = Screen();
    if (!screen)
        return false;
    const int layer = screen->CurrentLayer;
    if (layer < 0 || layer >= screen->Diagram()->Layers.size())
        return false;
    if (!LayerAcceptsObjects())
        return false;
    // A press beside the buttons is accepted but starts nothing, so the cursor and the placing
    // flag stay as they are.
    if (caption.isEmpty())
        return true;
    FHost.SetScreenCursor(PaletteCursor(caption));
    FHost.SetPlacingComponent(true);
    return true;
}

bool TToolsPalette::StartDrag(const QString& caption)
{
    DraggedItem = caption;
    if (caption.isEmpty())
        return false;
    TMyScreen* screen = Screen();
    // The audio limit is tested here as well as in ButtonClicked, since a drag doesn't pass
    // through the click. Without a current screen there is nothing to count and the drag may
    // start.
    if (caption == QLatin1String("Audio") && screen && CountComponents(*screen, QStringLiteral("TDgrAudio")) > 0) {
        Warn(QStringLiteral("You can only have one Audio component per screen."));
        DraggedItem.clear();
        Dragging = false;
        FHost.SetScreenCursor(0);
        return false;
    }
    Dragging = true;
    return true;
}

void TToolsPalette::EndDrag()
{
    Dragging = false;
    DraggedItem.clear();
    SelectedButton.clear();
    // Without a current screen only the diagram part is skipped; the palette's own state, the
    // cursor and the placing flag are still reset.
    if (TMyScreen* screen = Screen()) {
        screen->Diagram()->InsertionMode = TInsertionMode::imNone;
        screen->Diagram()->InsertClassName.clear();
    }
    FHost.SetScreenCursor(0);
    FHost.SetPlacingComponent(false);
}

QString TToolsPalette::ArmedCaption() const
{
    const TMyScreen* screen = Screen();
    // SelectedButton outlives a refused insertion, so the diagram's mode decides whether it still
    // counts.
    if (!screen || screen->Diagram()->InsertionMode == TInsertionMode::imNone)
        return QString();
    return SelectedButton;
}
