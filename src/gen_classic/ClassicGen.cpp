/*
 * Holds the facts that the classic writers share: the table of object kinds, the library names,
 * the kinds of screens and the screen numbers. A TClassicGen takes its language and architecture
 * from the settings when it is built. SetLibraryNames and CountScreens are separate steps that
 * must run before a writer uses the prefixes or the static and dynamic flags. Screen numbers are
 * instead worked out on first request and then kept.
 */
#include "gen_classic/ClassicGen.h"

#include "emit/CompilerProject.h"
#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"
#include "project_settings/ProjectSettingsForm.h"

namespace {

// The row position is the kind number less one, and ClassicKind relies on it, so rows may not be
// reordered or left out. The names are spelled out because they follow no fixed pattern: kind 3 is
// "Button_Round" but its accessor is "GetRoundButton", and kind 19 is "Polygon" with the list
// "Polygones".
const TClassicKind Kinds[] = {
    {1, "Button", "GetButton", "Buttons", "DrawButton", "aButton", "DrawButton", "Abutton", "TButton"},
    {2, "CButton", "GetCButton", "CButtons", "DrawCButton", "aCButton", "DrawCButton", "Abutton", "TCButton"},
    {3, "Button_Round", "GetRoundButton", "Buttons_Round", "DrawRoundButton", "Around_button", "DrawRoundButton",
     "Around_button", "TButton_Round"},
    {4, "CButton_Round", "GetCRoundButton", "CButtons_Round", "DrawCRoundButton", "ACround_button",
     "DrawCRoundButton", "Around_button", "TCButton_Round"},
    {5, "Label", "GetLabel", "Labels", "DrawLabel", "ALabel", "DrawLabel", "ALabel", "TLabel"},
    {6, "CLabel", "GetCLabel", "CLabels", "DrawCLabel", "AClabel", "DrawCLabel", "ALabel", "TCLabel"},
    {7, "Image", "GetImage", "Images", "DrawImage", "AImage", "DrawImage", "AImage", "TImage"},
    {8, "CImage", "GetCImage", "CImages", "DrawCImage", "ACimage", "DrawCImage", "AImage", "TCImage"},
    {9, "Circle", "GetCircle", "Circles", "DrawCircle", "ACircle", "DrawCircle", "ACircle", "TCircle"},
    {10, "CCircle", "GetCCircle", "CCircles", "DrawCCircle", "ACcircle", "DrawCCircle", "ACircle", "TCCircle"},
    {11, "CircleButton", "GetCircleButton", "CircleButtons", "DrawCircleButton", "ACircle_button",
     "DrawCircleButton", "ACircle_button", "TCircleButton"},
    {12, "CCircleButton", "GetCCircleButton", "CCircleButtons", "DrawCCircleButton", "ACcircle_button",
     "DrawCCircleButton", "ACircle_button", "TCCircleButton"},
    {13, "Box", "GetBox", "Boxes", "DrawBox", "ABox", "DrawBox", "ABox", "TBox"},
    {14, "CBox", "GetCBox", "CBoxes", "DrawCBox", "ACbox", "DrawCBox", "ABox", "TCBox"},
    {15, "Box_Round", "GetBox_Round", "Boxes_Round", "DrawRoundBox", "Around_box", "DrawRoundBox", "Around_box",
     "TBox_Round"},
    {16, "CBox_Round", "GetCBox_Round", "CBoxes_Round", "DrawCRoundBox", "ACround_box", "DrawCRoundBox",
     "Around_box", "TCBox_Round"},
    {17, "Line", "GetLine", "Lines", "DrawLine", "Aline", "DrawLine", "Aline", "TLine"},
    {18, "CLine", "GetCLine", "CLines", "DrawCLine", "ACline", "DrawCLine", "Aline", "TCLine"},
    {19, "Polygon", "GetPolygon", "Polygones", "DrawPolygon", "APolygon", "DrawPolygone", "APolygone", "TPolygone"},
    {20, "CPolygon", "GetCPolygon", "CPolygones", "DrawCPolygon", "ACPolygon", "DrawCPolygone", "APolygone",
     "TCPolygone"},
    {21, "CheckBox", "GetCheckBox", "CheckBoxes", "DrawCheckBox", "ACheckBox", "DrawCheckBox", "ACheckBox",
     "TCheckBox"},
    {22, "RadioButton", "GetRadioButton", "RadioButtons", "DrawRadioButton", "ARadioButton", "DrawRadioButton",
     "ARadioButton", "TRadioButton"},
    {23, "ProgressBar", "GetProgressBar", "ProgressBars", "DrawProgressBar", "AProgressBar", "DrawProgressBar",
     "AProgressBar", "TProgressBar"},
};

} // namespace

// Kind 5 reads Kinds[4], "Label". A number outside the range gives null, so callers with an
// unchecked kind must test the result.
const TClassicKind* ClassicKind(int kind)
{
    return kind >= FirstClassicKind && kind <= LastClassicKind ? &Kinds[kind - 1] : nullptr;
}

// Kinds 19 and 20, the polygons, are refused although the table has rows for them. A non-null
// ClassicKind therefore does not mean that the kind is generated.
bool IsGeneratedClassicKind(int kind)
{
    return kind >= 1 && kind <= 23 && kind != 19 && kind != 20;
}

TClassicGen::TClassicGen(const TEmitEnv& env, const TProjectSnapshot& snapshot, TGenerationReport& report)
    : Env(env), Snapshot(snapshot), Report(report)
{
    D.Language = GenerationLanguage(env.Settings);
    Architecture = env.Settings.FArchitecture;
    Far = Architecture == 2 || Architecture == 3;
}

// A field that does not exist gives an empty string and records no refusal.
QString SettingText(const TClassicGen& g, const QString& field, bool emptyText)
{
    const TSettingsField* f = g.Env.Settings.Form.Find(field);
    if (!f)
        return {};
    // With emptyText set, a blank field is replaced by its EmptyText before the rule is applied,
    // so the rule judges the text that will be used.
    const QString text = emptyText && f->Text().isEmpty() ? f->EmptyText() : f->Text();
    // What breaks the field's rule, a placeholder left empty or "Todo" among it, stops the generation named.
    if (const TSettingsValueRule* rule = SettingsValueRuleOf(f->Name())) {
        // A fault is only recorded in RefusedSettings. The text is still returned, so the caller
        // carries on and later faults can be collected too.
        const QString fault = SettingsValueFault(*rule, text);
        if (!fault.isEmpty())
            g.RefusedSettings.Add(*f, fault);
    }
    return text;
}

QString TClassicGen::CoordinateType() const
{
    return CoordinateTypeName(Env, D.Language);
}

// One static screen in the project is enough to select CurrentMyScreen, even when there are
// dynamic screens as well. The result ends in the member operator, so a list name can be appended
// directly.
QString TClassicGen::CurrentScreenRef() const
{
    if (HasStaticScreens)
        return QStringLiteral("CurrentMyScreen.");
    return D.C() ? QStringLiteral("CurrentScreen->") : QStringLiteral("CurrentScreen^.");
}

void TClassicGen::SetLibraryNames()
{
    // Controller kind 20 is tested first and so wins over the 16-bit library.
    if (Env.Settings.ControllerKind() == 20) {
        DisplayLibPrefix = QStringLiteral("TFTIntern_");
        DisplayLibSuffix = QStringLiteral("_Intern");
    } else if (Uses16BitTFTLibrary(Env)) {
        DisplayLibPrefix = QStringLiteral("TFT_16bit_");
        DisplayLibSuffix = QStringLiteral("_16bit");
    } else {
        DisplayLibPrefix = QStringLiteral("TFT_");
        DisplayLibSuffix.clear();
    }
    switch (Env.Settings.TouchControllerKind()) {
    case 3: TouchLibPrefix = QStringLiteral("TSC2006_"); break;
    case 2: TouchLibPrefix = QStringLiteral("STMPE610_"); break;
    // Any kind other than 2 and 3 gets the resistive panel's prefix.
    default: TouchLibPrefix = QStringLiteral("TP_TFT_"); break;
    }
    const bool inCode = FieldChecked(Env, QStringLiteral("CodeRB"));
    // Built from DisplayLibPrefix, so this must stay below the choice of library. With
    // "TFT_16bit_" and CodeRB not checked the names are TFT_16bit_Set_Ext_Font and
    // TFT_16bit_Ext_Image.
    FontRoutineName = DisplayLibPrefix + (inCode ? QStringLiteral("Set_Font") : QStringLiteral("Set_Ext_Font"));
    ImageRoutineName = DisplayLibPrefix + (inCode ? QStringLiteral("Image") : QStringLiteral("Ext_Image"));
}

void TClassicGen::CountScreens()
{
    // Flags and counts are cleared first, so a repeated call does not add to the earlier result.
    HasStaticScreens = HasDynamicScreens = false;
    StaticScreenCount = DynamicScreenCount = 0;
    for (const TScreenSnapshot& s : Snapshot.Screens) {
        if (s.Static) {
            HasStaticScreens = true;
            ++StaticScreenCount;
        } else {
            HasDynamicScreens = true;
            ++DynamicScreenCount;
        }
    }
}

int TClassicGen::ScreenIdAt(int index) const
{
    // The numbers are rebuilt only when the count of screens differs from the stored one. Changing
    // a screen's Static flag while the count stays the same would leave old numbers in place, so
    // the snapshot must be final before the first request.
    if (FScreenIds.size() != Snapshot.Screens.size()) {
        QVector<bool> statics;
        for (const TScreenSnapshot& s : Snapshot.Screens)
            statics << s.Static;
        FScreenIds.clear();
        // ScreenIDOf is given the flags of all screens, so the whole list has to be gathered
        // before the first number can be worked out.
        for (int i = 0; i < statics.size(); ++i)
            FScreenIds.push_back(ScreenIDOf(statics, i, statics.at(i)));
    }
    // An index outside the list gives 0, which also covers a negative index from a failed search.
    // The sign is tested before the cast to size_t, which would turn -1 into a huge value.
    return index >= 0 && size_t(index) < FScreenIds.size() ? FScreenIds[size_t(index)] : 0;
}

int TClassicGen::ScreenIdOf(const QString& screenName) const
{
    // The objects of a screen come one after another: the screen asked last is mostly the one asked again.
    if (FLastScreenIndex < 0 || FLastScreenName != screenName) {
        // Index and name are stored together, since the test above trusts the index only for the
        // stored name. A negative index is searched again on the next call.
        FLastScreenIndex = Snapshot.IndexOfScreen(screenName);
        FLastScreenName = screenName;
    }
    return ScreenIdAt(FLastScreenIndex);
}
