// The object page's edits that act while the user picks a value: the edit event, the EVE gradient list, the
// font size list, the font-style buttons and the press colour's on/off suffix.
#include "components/DgrComponent.h"
#include "components/KvInterfaces.h"
#include "designer/InspectorSupport.h"
#include "project/MyScreen.h"
#include "designer/ObjectInspector.h"
#include "platform/diagram/ColorText.h"
#include "platform/diagram/Diagram.h"

#include <QScopeGuard>

namespace {

// The selected control's layer, or null when it has none.
const TDiagramLayer* LayerOf(const TDiagram& d, const TDiagramControl* c)
{
    if (!c || c->LayerNumber < 0 || c->LayerNumber >= d.Layers.size())
        return nullptr;
    return &d.Layers[c->LayerNumber];
}

// A null control, or one whose LayerNumber lies outside the layer list, counts as not editable,
// because LayerOf gives null for it.
bool OnEditableLayer(const TDiagram& d, const TDiagramControl* c)
{
    const TDiagramLayer* layer = LayerOf(d, c);
    return layer && layer->Editable;
}

// The position in the list is the alignment code, so the order is fixed. Slot 3 is an empty name
// that the loop skips: "taCenterX" gives 4, while empty text gives -1 and not 3.
int TextAlignCode(const QString& v)
{
    static const char* const names[] = {"taLeft", "taCenter", "taRight", "", "taCenterX", "taCenterY", "taRightX", "taNone"};
    for (int i = 0; i < 8; ++i)
        if (*names[i] && v == QLatin1String(names[i]))
            return i;
    return -1;
}

// The position is again the code, so "tavBottom" gives 2. The match is case-sensitive, and unknown
// text gives -1, which the caller must test before casting.
int VerticalAlignCode(const QString& v)
{
    static const char* const names[] = {"tavTop", "tavMiddle", "tavBottom"};
    for (int i = 0; i < 3; ++i)
        if (v == QLatin1String(names[i]))
            return i;
    return -1;
}

// The codes don't follow the order of the list and have a gap: "Left to Right" is 2, "Bottom to
// Top" is 1, and the diagonals are 4 and 7. GradientComboSelect produces this same set of codes
// from list positions.
int OrientationCode(const QString& v)
{
    static const std::pair<const char*, int> codes[] = {{"Top to Bottom", 0}, {"Left to Right", 2},
                                                        {"Bottom to Top", 1}, {"Right to Left", 3},
                                                        {"Top Left diagonal", 4}, {"Bottom Right diagonal", 7}};
    for (auto [name, code] : codes)
        if (v == QLatin1String(name))
            return code;
    return -1;
}

// Compares the class name exactly, so a control reporting another name fails even when it derives
// from the named class. Null gives false.
bool IsClass(const TDiagramControl* c, const char* className)
{
    return c && c->ClassName() == QLatin1String(className);
}

} // namespace

// Both callers in this group of edits have already written the new value when they call this, and
// they call it once for each control that really changed. A null screen is accepted.
void TObjectInspector::PushInspectorChange(TMyScreen* screen)
{
    if (screen && !FHost.SurfaceBusy())
        screen->Diagram()->PushUndoStack(QStringLiteral("Inspector change"));
}

// Applies one row's new text to every selected control, choosing the action by the row's caption
// and, where needed, its parent's caption. The first control that is not on an editable layer
// clears accept and ends the edit before SetModified is reached.
void TObjectInspector::ObjInspectorEdit(TInspectorItem& item, const QString& value, bool& accept)
{
    TMyScreen* screen = FHost.CurrentScreen();
    // The parent caption narrows the match for the gradient and font rows: "Orientation" counts
    // only under "Gradient". A row without a parent compares as empty text.
    const QString parent = item.Parent() ? item.Parent()->Caption() : QString();
    const QString caption = item.Caption();
    if (screen) {
        TDiagram& d = *screen->Diagram();
        for (int i = 0; i < d.SelectedCount(); ++i) {
            TDiagramControl* c = d.Selected(i);
            if (!OnEditableLayer(d, c)) {
                accept = false;
                return;
            }
            // Each of these is null when the control does not offer the interface, so every branch
            // tests its pointer before writing. This lets a mixed selection pass through the same
            // loop.
            auto* colors = Kv<IKvColors>(c);
            auto* tp = Kv<IKvTextProperty>(c);
            auto* vt = Kv<IKvVerticalText>(c);
            if (parent == QLatin1String("Gradient") && caption == QLatin1String("Orientation")) {
                const int code = OrientationCode(value);
                if (colors && code >= 0)
                    colors->SetGradientDirection(static_cast<TGradientDirection>(code));
            } else if (caption == QLatin1String("Press Color") && !FHost.IsFT800Project()) {
                // the colour is applied by the change event, its on/off state by the suffix
            } else if (parent == QLatin1String("Font") && caption == QLatin1String("Font Type")) {
                if (tp)
                    FontTypePreset(c, value);
            } else if (parent == QLatin1String("Font") && caption == QLatin1String("Font Name")) {
                // FontNameChosen uses the text property without testing it, so this check is its
                // precondition. FontTypePreset looks the property up again and tests it itself.
                if (tp)
                    FontNameChosen(c, value);
            } else if (parent == QLatin1String("Font") && caption == QLatin1String("Font Color")) {
                // -1 means that the text names no colour. Such text leaves the font colour as it
                // is.
                const int32_t colour = TInspectorForm::ColorFromIdent(value);
                if (tp && colour != -1)
                    tp->SetFontColor(static_cast<TColor>(colour));
            } else if (caption == QLatin1String("Horizontal")) {
                const int code = TextAlignCode(value);
                // Horizontal alignment is written only while the text is not vertical, and the
                // "Vertical" branch below only while it is. A control without IKvVerticalText
                // counts as horizontal.
                if (tp && (!vt || !vt->GetVerticalText()) && code >= 0) {
                    tp->SetTextAlign(static_cast<TTextAlignment>(code));
                    screen->DesignPage().Refresh();
                }
            } else if (caption == QLatin1String("Vertical")) {
                const int code = VerticalAlignCode(value);
                if (vt && vt->GetVerticalText() && code >= 0) {
                    vt->SetTextAlignVertical(static_cast<TTextAlignmentVertical>(code));
                    screen->DesignPage().Refresh();
                }
            } else if (caption == QLatin1String("Spinner Style") || caption == QLatin1String("Spinner Scale")) {
                const bool style = caption == QLatin1String("Spinner Style");
                // The position in the name list is stored as the property value, so reordering
                // SpinnerStyleNames or SpinnerScaleNames would change what a choice means.
                // Unlisted text gives -1 and is dropped by the test below.
                const int code = static_cast<int>((style ? SpinnerStyleNames() : SpinnerScaleNames()).indexOf(value));
                auto* bag = dynamic_cast<TKvPropertyBag*>(c);
                const QString prop = style ? QStringLiteral("Style") : QStringLiteral("Scale");
                if (bag && bag->HasProp(prop) && code >= 0) {
                    bag->SetIntProp(prop, code);
                    screen->DesignPage().Refresh();
                }
            } else if (caption == QLatin1String("Color Format")) {
                // Only "L1 2 Colors", in any letter case, gives format 0; every other text gives
                // 1.
                if (auto* f = Kv<IKvColorFormat>(c))
                    f->SetColorFormat(value.compare(QLatin1String("L1 2 Colors"), Qt::CaseInsensitive) == 0 ? 0 : 1);
            }
        }
    }
    FHost.SetModified();
}

// Loads the default font of the chosen kind from the settings into the control, then fills the
// font rows by reading the control back. The order matters: the size list needs the font name row,
// and the character range, colour and style rows need the values written before them.
void TObjectInspector::FontTypePreset(TDiagramControl* c, const QString& value)
{
    // The change events of the items written here do nothing; the flag is cleared at the end on every path.
    bool& updatingFlag = FHost.InspectorUpdating();
    updatingFlag = true;
    const auto updating = qScopeGuard([&updatingFlag] { updatingFlag = false; });

    TInspectorGrid& obj = FForm.ObjInspector;
    auto* tp = Kv<IKvTextProperty>(c);
    // The row is required because the size list further down is chosen by the name it shows.
    TInspectorItem* fontName = obj.FindItem(QStringLiteral("Font Name"));
    if (!fontName || !tp)
        return;
    fontName->Lines.clear();
    const TInspectorFontSettings s = FHost.FontSettings();
    if (value == QLatin1String("System Font")) {
        fontName->Lines = RomFontNames;
        int index = static_cast<int>(fontName->Lines.indexOf(s.SystemFontName));
        fontName->SetItemIndex(index >= 0 ? index : 1);
        tp->SetSystemFont(true);
        tp->SetFontName(s.SystemFontName);
        tp->SetFontSize(s.SystemFontSize);
        tp->SetFontColor(s.SystemFontColor);
        tp->SetStartChar(static_cast<uint8_t>(s.SystemFontStartChar));
        tp->SetEndChar(static_cast<uint8_t>(s.SystemFontEndChar));
        // The style bits are cleared because a system font has no style row to change them with:
        // UpdateFontStyleItem deletes that row below.
        if (auto* block = dynamic_cast<TDiagramBlock*>(c))
            block->EnsureTextCell().Font.Style = 0;
    } else if (value == QLatin1String("Windows Font")) {
        fontName->Lines = FHost.InstalledFonts();
        int index = static_cast<int>(fontName->Lines.indexOf(s.FontName));
        // The choice falls back in steps: the settings' font, then Tahoma, then the first
        // installed font. With no installed fonts the index stays -1 and no line is chosen.
        if (index < 0)
            index = static_cast<int>(fontName->Lines.indexOf(QStringLiteral("Tahoma")));
        if (index < 0 && !fontName->Lines.isEmpty())
            index = 0;
        fontName->SetItemIndex(index);
        tp->SetSystemFont(false);
        tp->SetFontName(s.FontName);
        tp->SetFontSize(s.FontSize);
        tp->SetFontColor(s.FontColor);
        tp->SetFontStyle(static_cast<TFontStyles>(s.FontStyle));
        tp->SetStartChar(static_cast<uint8_t>(s.FontStartChar));
        tp->SetEndChar(static_cast<uint8_t>(s.FontEndChar));
    }
    // This class has a fixed range of 0 to 57 whichever font kind was chosen. It must come after
    // the presets, since both of them write the start and end characters.
    const bool number = IsClass(c, "TDgrEveNumber");
    if (number) {
        tp->SetStartChar(0);
        tp->SetEndChar(57);
    }
    if (TInspectorItem* size = obj.FindItem(QStringLiteral("Font Size"))) {
        const bool sys = tp->GetSystemFont();
        // Must follow the choice of the font name, because a ROM font's size list depends on that
        // name.
        FillFontSizeItem(fontName->Value(), *size, sys);
        int fontSize = sys ? s.SystemFontSize : s.FontSize;
        // A size that the list lacks is replaced by the first line in both the row and the
        // control. For example, a system font size of 16 with the list 8, 10, 12, 14, 18, 24
        // becomes 8.
        if (size->SelectLine(QString::number(fontSize)) < 0 && !size->Lines.isEmpty()) {
            size->SetItemIndex(0);
            fontSize = size->Lines[0].toInt();
        }
        tp->SetFontSize(fontSize);
    }
    // The range can be edited for Windows fonts and for "Nouveau IBM" only, and never for
    // TDgrEveNumber. SetCharRangeItems applies the same rule when a font name is chosen, so the
    // two must stay in step.
    const bool locked = number || (tp->GetSystemFont() && tp->GetFontName() != QLatin1String("Nouveau IBM"));
    for (auto [caption, code] : {std::pair{"Start Char", 0}, std::pair{"End Char", 1}}) {
        if (TInspectorItem* item = obj.FindItem(QLatin1String(caption))) {
            item->SetValue(QString::number(code == 0 ? tp->GetStartChar() : tp->GetEndChar()));
            item->EditorEnabled = !locked;
        }
    }
    if (TInspectorItem* colour = obj.FindItem(QStringLiteral("Font Color")))
        colour->SetValue(ColorToText(tp->GetFontColor()));
    // Adds or removes the style row according to the system font flag set above, so it has to run
    // after the preset.
    UpdateFontStyleItem(obj.FindItem(QStringLiteral("Font")), c);
}

// The control must offer IKvTextProperty; the caller checks this. While the resource collection is
// open the name is not written, but the size list is still refilled for it.
void TObjectInspector::FontNameChosen(TDiagramControl* c, const QString& value)
{
    auto* tp = Kv<IKvTextProperty>(c);
    TInspectorGrid& obj = FForm.ObjInspector;
    if (!FHost.ResourceCollectionOpen())
        tp->SetFontName(value);
    if (TInspectorItem* size = obj.FindItem(QStringLiteral("Font Size"))) {
        FillFontSizeItem(value, *size, tp->GetSystemFont());
        // A chosen line means that the earlier size exists in the new list. Otherwise the first
        // size is taken: 16 under the ROM font "Nouveau IBM", which offers 10 and 12, becomes 10.
        if (size->ItemIndex() >= 0)
            tp->SetFontSize(size->Value().toInt());
        else if (!size->Lines.isEmpty()) {
            tp->SetFontSize(size->Lines[0].toInt());
            size->SetItemIndex(0);
        }
    }
    if (FHost.IsFT800Project())
        for (const char* caption : {"Start Char", "End Char"})
            if (TInspectorItem* item = obj.FindItem(QLatin1String(caption)))
                SetCharRangeItems(*item, value, c, tp->GetSystemFont());
}

void TObjectInspector::GradientComboSelect(TInspectorItem& item)
{
    TMyScreen* screen = FHost.CurrentScreen();
    const int index = item.ItemIndex();
    if (screen && index >= 0) {
        TDiagram& d = *screen->Diagram();
        for (int i = 0; i < d.SelectedCount(); ++i) {
            TDiagramControl* c = d.Selected(i);
            auto* colors = Kv<IKvColors>(c);
            if (!colors)
                continue;
            colors->SetGradientVisible(true);
            if (IsClass(c, "TDgrEveGradient")) {
                // Positions 0 to 4 are the direction codes themselves, and position 5 jumps to
                // code 7, since 5 and 6 are not offered.
                colors->SetGradientDirection(static_cast<TGradientDirection>(index == 5 ? 7 : index));
            } else {
                if (index == 0)
                    colors->SetGradientVisible(false);
                else
                    colors->SetGradientDirection(static_cast<TGradientDirection>(index == 6 ? 7 : index - 1));
                FForm.PreviousGradient = item.Lines.value(index);
            }
            // A visible gradient forces the row to 100 and locks it. There is one row for the
            // whole selection, so the last control with colours decides its state.
            if (TInspectorItem* opacity = FForm.ObjInspector.FindItem(QStringLiteral("Opacity"))) {
                if (colors->GetGradientVisible()) {
                    opacity->SetValue(QStringLiteral("100"));
                    opacity->SetEnabled(false);
                } else {
                    opacity->SetEnabled(true);
                }
            }
        }
    }
    FHost.SetModified();
}

// Reads the editor's text and not the row's value, because the value follows only after the select
// handler has run.
void TObjectInspector::NxComboBoxItem1Select(TInspectorItem& item)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    for (int i = 0; i < d.SelectedCount(); ++i)
        if (auto* tp = Kv<IKvTextProperty>(d.Selected(i)))
            tp->SetFontSize(item.EditorText().trimmed().toInt());
}

// Rebuilds the whole style from the buttons that are down, so the clicked button matters only when
// it has to be put back. Button b stands for bit b: buttons 0 and 2 down give 1 + 4 = 5.
void TObjectInspector::NxFontStyleItem1ToolButtonClick(TInspectorItem& item, int button)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return;
    TFontStyles style = 0;
    for (size_t b = 0; b < item.Buttons.size() && b < 4; ++b)
        if (item.Buttons[b].Down)
            style |= static_cast<TFontStyles>(1u << b);
    TDiagram& d = *screen->Diagram();
    bool switchBack = false;
    for (int i = 0; i < d.SelectedCount(); ++i) {
        TDiagramControl* c = d.Selected(i);
        auto* block = dynamic_cast<TDiagramBlock*>(c);
        if (!block || c->IsGroup())
            continue;
        if (!OnEditableLayer(d, c)) {
            switchBack = true;
            continue;
        }
        // The comparison must come before the write. It also takes in the text cells that have
        // their own font, so a cell differing from its block still counts as a change; cells with
        // BlockFont set are left alone.
        bool changed = block->Font.Style != style;
        block->Font.Style = style;
        for (TTextCell& cell : block->TextCells)
            if (!cell.BlockFont) {
                changed = changed || cell.Font.Style != style;
                cell.Font.Style = style;
            }
        // A control that already had this style adds no undo step and does not mark the project as
        // modified.
        if (changed) {
            FHost.SetModified();
            PushInspectorChange(screen);
        }
    }
    // A locked component keeps its style: the clicked button goes back once, whatever the number of them.
    if (switchBack && button >= 0 && button < static_cast<int>(item.Buttons.size()))
        item.SetButtonDown(button, !item.Buttons[static_cast<size_t>(button)].Down);
    screen->DesignPage().Refresh();
}

// The counterpart of the empty "Press Color" branch in ObjInspectorEdit: here the suffix "Enabled"
// switches the press colour on, and any other text switches it off.
void TObjectInspector::ObjInspectorSuffixEdit(TInspectorItem& item, const QString& value)
{
    if (FHost.IsFT800Project() || item.Caption() != QLatin1String("Press Color"))
        return;
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    const bool on = value == QLatin1String("Enabled");
    for (int i = 0; i < d.SelectedCount(); ++i) {
        TDiagramControl* c = d.Selected(i);
        if (!c)
            break;
        // The row's editor follows the suffix even when the control already has that state. With
        // nothing selected the loop does not run and the editor stays as it was.
        item.EditorEnabled = on;
        // Only a real change of state is written, so choosing the same suffix again adds no undo
        // step.
        if (auto* colors = Kv<IKvColors>(c); colors && colors->GetPressColorEnabled() != on) {
            colors->SetPressColorEnabled(on);
            FHost.SetModified();
            PushInspectorChange(screen);
        }
    }
    screen->DesignPage().Refresh();
}

// Disables every other spinner, sketch and screen saver of the diagram. The given component is
// skipped by pointer and is neither checked nor enabled here; passing null would disable all of
// them.
void TObjectInspector::KeepOneEnabledWidget(TDiagram& diagram, TDiagramControl* component)
{
    for (int i = 0; i < diagram.ControlCount(); ++i) {
        TDiagramControl* c = diagram.Control(i);
        if (c == component)
            continue;
        if (IsClass(c, "TDgrEveSpinner") || IsClass(c, "TDgrEveSketch") || IsClass(c, "TDgrEveScreenSaver"))
            if (auto* e = Kv<IKvEnabled>(c))
                e->SetEnabled(false);
    }
}
