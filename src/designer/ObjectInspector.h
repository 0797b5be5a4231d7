#pragma once
// The object inspector: builds the property and events pages of the inspector form from the current screen's
// selection (rows keyed by caption, one table of rows by property id), gives the selection's common value
// texts, and handles the edits that act while the user picks a value (edit event, gradient list, font size
// list, font-style buttons, press-colour suffix). Also the item operations the inspector pages share: event
// items with their sounds, the font items (style buttons, size list, character range).
#include "designer/InspectorForm.h"
#include "designer/InspectorHost.h"

#include "platform/diagram/DiagramTypes.h"

#include <QImage>
#include <functional>
#include <QString>
#include <QStringList>

class TDiagram;
class TDiagramControl;
class TMyScreen;

class TObjectInspector : public IObjectInspector {
public:
    TObjectInspector(TInspectorForm& form, IInspectorHost& host);
    ~TObjectInspector();
    TObjectInspector(const TObjectInspector&) = delete;
    TObjectInspector& operator=(const TObjectInspector&) = delete;

    TInspectorForm& Form() { return FForm; }

    // --- pick lists (filled at once by the constructor)
    QStringList RomFontNames;
    QStringList SoundEffectNames;
    QStringList PitchNames;
    void FillRomFontList();
    void FillSoundLists();
    // The strike-out button's picture.
    QImage StrikeOutGlyph;

    // --- binding
    void RebuildInspector() override;
    QString CommonPropertyValue(int id) override;
    QString PropertyValueText(TDiagramControl* control, int id);
    static QString GradientDirectionName(int code, bool variant45 = false);

    // --- edits of the object page that act while a value is picked
    void ObjInspectorEdit(TInspectorItem& item, const QString& value, bool& accept);
    void GradientComboSelect(TInspectorItem& item);
    void NxComboBoxItem1Select(TInspectorItem& item);
    void NxFontStyleItem1ToolButtonClick(TInspectorItem& item, int button);
    void ObjInspectorSuffixEdit(TInspectorItem& item, const QString& value);
    // Clears Enabled of every other spinner, sketch and screen saver of the diagram.
    static void KeepOneEnabledWidget(TDiagram& diagram, TDiagramControl* component);

    // --- the object page's change event: applies an accepted text to every selected component in turn
    // (InspectorChange.cpp). A refused text shows one message per edit and puts the row's last accepted text
    // back without raising the change event again; a text replaced by its own row (Left/Top clamped to the
    // page, Buffer Size "1") is run once more as if typed.
    void ObjInspectorChange(TInspectorItem& item, const QString& value);
    // Writes text into the item with the change event detached: text when the selection agrees on the
    // property id, else an empty value.
    void RestoreItemQuietly(TInspectorItem& item, const QString& text, int propertyId);
    // Selects the named control of the current screen when its layer is visible, else warns.
    void ComponentsCBSelect(const QString& name);
    // The row caption of a property id ("" when the id has no row of its own).
    static QString RowCaption(int id);
    // The property id of an object-page row (-1 when none).
    static int RowId(const TInspectorItem& item);

    // --- event items
    void AddObjectEventItems(TInspectorItem* parent, TDiagramControl* component, const QString& eventName);
    void AddScreenEventItems(TInspectorItem* parent, TMyScreen* screen, const QString& eventName);
    void UpdateObjectSoundItems(TInspectorItem* soundItem, const QString& eventName, TDiagramControl* component);
    void UpdateScreenSoundItems(TInspectorItem* soundItem, const QString& eventName, TMyScreen* screen);
    void SetActionFromSelection(TInspectorItem* actionItem);
    static void ExpandItemPath(TInspectorItem* item);
    // The handler names the "Action" items offer (TfrmMain.EventHandlerNames).
    QStringList EventHandlerNamesForItems();
    // The buttons of the colour items and of "Picture Name" (set by the main window).
    std::function<void(TInspectorItem&)> ColorButtonClick, PictureButtonClick;
    // Handlers that the event pages bind to their items (set by the event pages).
    std::function<void(TInspectorItem&)> ActionSelect, SoundSelect, ToneSelect, PitchSelect;
    std::function<void(TInspectorItem&)> ScreenActionSelect, ScreenSoundSelect, ScreenToneSelect, ScreenPitchSelect;

    // --- font items
    static void SetFontStyleButtons(TInspectorItem& item, int styleBits, bool romFont);
    static void FillFontSizeItem(const QString& fontName, TInspectorItem& item, bool romFont);
    static void SetCharRangeItems(TInspectorItem& item, const QString& fontName, TDiagramControl* component,
                                  bool romFont);
    void UpdateFontStyleItem(TInspectorItem* anchor, TDiagramControl* component);

private:
    struct TUpdating;
    TInspectorItem* AddRow(int id, TInspectorItem* root, TDiagramControl* last, bool single);
    TInspectorItem* Category(TInspectorItem* root, const QString& caption, bool buttonFace = false);
    void FillRow(TInspectorItem& row, int id);
    void AddFontStyleRow(TInspectorItem* parent, int index);
    void FontTypePreset(TDiagramControl* component, const QString& value);
    void FontNameChosen(TDiagramControl* component, const QString& value);
    void PushInspectorChange(TMyScreen* screen);

    struct TChangeRun;
    bool RunChange(TInspectorItem& item, const QString& value, QString& rerun);
    bool ApplyGeneralRows(TChangeRun& run);
    void ApplyThirdGroup(TChangeRun& run);
    void ApplyKindRows(TChangeRun& run);
    bool ApplyWidth(TChangeRun& run, bool height);
    bool ApplyCaption(TChangeRun& run, const QString& text);
    bool ApplyMaxLength(TChangeRun& run, int value);
    bool ApplyStartChar(TChangeRun& run, int value);
    bool ApplyEndChar(TChangeRun& run, int value);
    bool ApplyCharBound(TChangeRun& run, int value, bool start);
    bool ApplyPosition(TChangeRun& run, int64_t value);
    bool ApplyMin(TChangeRun& run, int64_t value);
    bool ApplyMax(TChangeRun& run, int64_t value);
    bool ApplyLimit(TChangeRun& run, int64_t value, bool minimum);
    bool ApplyValue(TChangeRun& run);
    bool ApplyRange(TChangeRun& run);
    bool ApplySize(TChangeRun& run);
    void Rename(TChangeRun& run);
    void ApplyTag(TChangeRun& run);
    void ApplyColor(TChangeRun& run, const std::function<void(TColor)>& setter, bool stops);
    void WriteQuietly(TInspectorItem* item, const QString& text);
    void CheckQuietly(TInspectorItem* item, bool checked);

    TInspectorForm& FForm;
    IInspectorHost& FHost;
    int FChangeDepth = 0;
};
