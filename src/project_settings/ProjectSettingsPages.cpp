// The display, touch and pin pages: connection lines from the controller catalogue and from a board, a
// board's values into the pages, touch enabling, calibration, the FIFO size check and the font lists.
#include "project_settings/ProjectSettings.h"

#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFileInfo>

using namespace Arch;
using namespace DisplayCtl;
using namespace TouchCtl;

namespace {

// These names serve both as catalogue tags and as field names on the form; PinCaption derives the
// label names from them, so a renamed pin has to change in the catalogue and on the form as well.
const char* const kDrivePins[] = {"DRIVEX_LEFT", "DRIVEX_RIGHT", "DRIVEY_UP", "DRIVEY_DOWN"};
const char* const kDirectionPins[] = {"DRIVEX_LEFT_DIRECTION", "DRIVEX_RIGHT_DIRECTION", "DRIVEY_UP_DIRECTION",
                                      "DRIVEY_DOWN_DIRECTION"};

// Pin types of the catalogue stand for a pin still to be chosen.
QString PinText(const QString& text)
{
    for (const char* type : {"char", "sbit", "unsigned int"})
        if (text.compare(QLatin1String(type), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Todo");
    return text;
}

void SplitLine(const QString& line, QString& name, QString& value)
{
    // The split is at the first '=', so "A=B=C" gives name "A" and value "B=C". A line without '='
    // becomes a name with an empty value. Nothing is trimmed here; callers that need trimmed text
    // do it themselves.
    const qsizetype eq = line.indexOf(u'=');
    name = eq < 0 ? line : line.left(eq);
    value = eq < 0 ? QString() : line.mid(eq + 1);
}

// "True"/"False" (trimmed, any case); nothing for other texts.
std::optional<bool> BoolValue(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// A combo box or radio group selects the entry equal to the value; nothing changes when there is none.
void SelectEntry(TSettingsField& field, const QString& value)
{
    // The exact spelling is tried first, so that entries differing only in case are still told
    // apart.
    int index = field.IndexOfItem(value);
    if (index < 0)
        index = field.IndexOfItem(value, Qt::CaseInsensitive);
    if (index >= 0)
        field.SetItemIndex(index);
}

void CheckByValue(TSettingsField& field, const QString& value)
{
    // A text that is neither true nor false leaves the check box in its present state instead of
    // clearing it.
    if (const auto checked = BoolValue(value))
        field.SetChecked(*checked);
}

// A board value into the control of that name: an edit takes it, a combo box selects it, a check box reads it.
void PutValue(TSettingsField* field, const QString& value, bool trimForCombo)
{
    // Accepting null lets callers pass the result of Form.Find directly, so board lines that have
    // no control on the form are skipped.
    if (!field)
        return;
    switch (field->Kind()) {
    case TFieldKind::Edit:
    case TFieldKind::LabeledEdit:
        field->SetText(value);
        break;
    case TFieldKind::ComboBox:
        SelectEntry(*field, trimForCombo ? value.trimmed() : value);
        break;
    case TFieldKind::CheckBox:
        CheckByValue(*field, value);
        break;
    default:
        break;
    }
}

void EnableChildren(const TSettingsField& group, bool enabled, const QString& except = {})
{
    // With the default empty exception no named child is skipped.
    for (TSettingsField* child : group.Children())
        if (child->Name() != except)
            child->SetEnabled(enabled);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Connection lines

void TProjectSettings::ChangeConnections()
{
    // ReadCatalogue tests for the file too, but testing it here reports a missing catalogue even
    // when no size or controller is chosen yet and the method would otherwise end silently below.
    if (!QFileInfo(CataloguePath()).isFile()) {
        ShowMissingCatalogue();
        return;
    }
    if (SizeCB.Text().isEmpty() || FControllerName.isEmpty())
        return;
    QDomDocument catalogue;
    if (!ReadCatalogue(catalogue))
        return;
    const QDomElement controller = CatalogueController(catalogue, FControllerName);
    if (controller.isNull()) {
        ShowControllerLoadError();
        return;
    }
    // An XML element name cannot start with a digit, so sizes are stored with a leading
    // underscore: "320x240" is looked up as "_320x240".
    const QDomElement size = controller.firstChildElement(u'_' + SizeCB.Text());
    if (size.isNull() || FArchitecture == _arUnknown)
        return;
    // A size or architecture that the catalogue does not list for this controller ends quietly and
    // leaves the edits as they are. Below that level both connection elements are expected, and a
    // missing one is reported as a load error.
    const QString archName = CatalogueArchitectureName(FArchitecture);
    const QDomElement arch = archName.isEmpty() ? QDomElement() : size.firstChildElement(archName);
    if (arch.isNull())
        return;
    const QDomElement tft = arch.firstChildElement(QStringLiteral("TFT_MODULE_CONNECTIONS"));
    if (tft.isNull()) {
        ShowControllerLoadError();
        return;
    }
    // The display lines are drawn before the touch element is looked up, so a missing touch
    // element reports the error with the new display lines already in place and the old touch
    // lines still showing.
    DrawGlcdEdits(tft);
    const QDomElement touch = arch.firstChildElement(QStringLiteral("TOUCH_PANEL_MODULE_CONNECTIONS"));
    if (touch.isNull()) {
        ShowControllerLoadError();
        return;
    }
    DrawTPEdits(touch);
}

void TProjectSettings::DrawGlcdEdits(const QDomElement& connections)
{
    // Hiding the edits first removes the leftovers of a controller with more lines: going from 20
    // lines to 16 would otherwise leave edits 16 to 19 on the page.
    for (TSettingsField* child : Form["TFT_Connections_GB"].Children())
        if (child->Kind() == TFieldKind::LabeledEdit)
            child->SetVisible(false);
    int i = 0;
    // Lines go to LabeledEdit0 to LabeledEdit27 in catalogue order; from the 29th on they are
    // dropped because the form has no edit for them.
    for (QDomElement line = connections.firstChildElement(); !line.isNull(); line = line.nextSiblingElement(), ++i) {
        if (i > 27)
            break;
        TSettingsField& edit = Form[QStringLiteral("LabeledEdit") + QString::number(i)];
        edit.SetLabelCaption(line.tagName());
        // The text is set while the edit is still hidden. BoardDef_Change ignores hidden fields,
        // so filling in catalogue lines is not taken for an edit of the board by the user.
        edit.SetText(PinText(line.text()));
        edit.SetVisible(true);
    }
}

void TProjectSettings::DrawTPEdits(const QDomElement& connections)
{
    // Labels and edits are both hidden here, and an element without lines leaves the group empty.
    // Pins are then shown one at a time by showPin.
    for (TSettingsField* child : Form["TP_Connections_GB"].Children())
        child->SetVisible(false);
    if (connections.firstChildElement().isNull())
        return;
    auto showPin = [this, &connections](const char* pin) {
        const QString name = QLatin1String(pin);
        TSettingsField& edit = Form[name];
        const QDomElement line = connections.firstChildElement(name);
        // A pin the catalogue does not mention keeps its previous text but is shown all the same,
        // so the user can still fill it in.
        if (!line.isNull())
            edit.SetText(PinText(line.text()));
        edit.SetVisible(true);
        TSettingsField& label = Form[PinCaption(name) + QStringLiteral("_Label")];
        label.SetCaption(PinCaption(name));
        label.SetVisible(true);
    };
    for (const char* pin : kDrivePins)
        showPin(pin);
    // ARM_ST and FT90x show just the four drive pins; the other architectures show the four
    // direction pins as well.
    if (FArchitecture != _arARM_ST && FArchitecture != _arFT90x)
        for (const char* pin : kDirectionPins)
            showPin(pin);
}

QString TProjectSettings::PinCaption(const QString& pin)
{
    // Builds the mixed-case caption in steps. "DRIVEX_LEFT" becomes "drivex_left", then
    // "Drivex_left", then "DriveX_left" from the letter before the first underscore, and
    // "DriveX_Left" from the letter after each underscore. Label fields are found by this result
    // plus "_Label", so a change here also changes which fields are looked up.
    QString caption = pin.toLower();
    auto upper = [&caption](qsizetype i) {
        if (i >= 0 && i < caption.size())
            caption[i] = caption[i].toUpper();
    };
    upper(0);
    const qsizetype first = caption.indexOf(u'_');
    if (first > 0)
        upper(first - 1);
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == u'_')
            upper(i + 1);
    return caption;
}

TSettingsField* TProjectSettings::NextConnectionEdit(const QString& name, int& plain, int& direction)
{
    const bool isDirection = name.contains(QLatin1String("Direction"));
    int& counter = isDirection ? direction : plain;
    if (counter >= 14)
        return nullptr;
    return Form.Find(QStringLiteral("LabeledEdit") + QString::number(counter++ + (isDirection ? 14 : 0)));
}

void TProjectSettings::ReArrangeConnFields(const TBoard& board)
{
    // The group stays hidden while its edits are refilled and returns only if at least one line
    // found an edit, so a board without display lines shows no empty group.
    TSettingsField& group = Form["TFT_Connections_GB"];
    group.SetVisible(false);
    Form["Connections_LBL"].SetVisible(true);
    for (TSettingsField* child : group.Children())
        if (child->Kind() == TFieldKind::LabeledEdit)
            child->SetVisible(false);
    int plain = 0;
    int direction = 0;
    bool shown = false;
    for (const QString& line : board.TftConnections) {
        QString name;
        QString value;
        SplitLine(line, name, value);
        // Further lines are not shown.
        TSettingsField* edit = NextConnectionEdit(name, plain, direction);
        // The loop goes on after a full column, because the other column may still have room for
        // later lines.
        if (!edit)
            continue;
        edit->SetLabelCaption(name);
        edit->SetText(value);
        edit->SetVisible(true);
        shown = true;
    }
    if (shown)
        group.SetVisible(true);
    // The TSC2006 page names its edits after the line plus "_Edt" and has fixed labels. For the
    // other touch controllers the edit carries the line's own name, and its label is captioned
    // again here.
    const bool tsc2006 = TouchControllerKind() == _tpctTSC2006;
    for (const QString& line : board.TouchConnections) {
        QString name;
        QString value;
        SplitLine(line, name, value);
        if (tsc2006) {
            if (TSettingsField* f = Form.Find(name + QStringLiteral("_Edt")))
                f->SetText(value);
            continue;
        }
        if (TSettingsField* f = Form.Find(name))
            f->SetText(value);
        if (TSettingsField* label = Form.Find(name + QStringLiteral("_Label")))
            label->SetCaption(PinCaption(name));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// A board's values into the pages

void TProjectSettings::UpdateTivaTFTFields(const TBoard* board)
{
    if (!board)
        return;
    // The suffix keeps these controls apart from fields of the same parameter name on other pages;
    // names without a matching control are skipped.
    for (const QString& line : board->TivaParameters) {
        QString name;
        QString value;
        SplitLine(line, name, value);
        PutValue(Form.Find(name + QStringLiteral("_TIVA")), value, false);
    }
}

void TProjectSettings::UpdateFT800Fields(const TBoard* board)
{
    if (!board)
        return;
    // Connection lines trim the value before selecting in a combo box, whereas the parameter lines
    // below compare it untrimmed.
    for (const QString& line : board->TftConnections) {
        QString name;
        QString value;
        SplitLine(line, name, value);
        PutValue(Form.Find(name + QStringLiteral("_FT800")), value, true);
    }
    for (const QString& line : board->TftParameters) {
        QString name;
        QString value;
        SplitLine(line, name, value);
        TSettingsField* f = Form.Find(name + QStringLiteral("_FT800"));
        // A slider needs a number. A value that does not parse keeps the slider's position, and
        // the line is finished either way.
        if (f && f->Kind() == TFieldKind::RangeSlider) {
            bool ok = false;
            const int position = value.trimmed().toInt(&ok);
            if (ok)
                f->SetPosition(position);
            continue;
        }
        if (f && f->Kind() != TFieldKind::CheckBox)
            PutValue(f, value, false);
    }
    const TTPConfigure& tp = board->TouchPanelConfig;
    // The same board value is offered to the resistive and the capacitive mode list. SelectEntry
    // changes nothing in a list that lacks the entry, and ShowTouchControllerPages decides which
    // of the two groups is visible.
    SelectEntry(Form["Touch_Mode_FT800"], tp.TOUCH_MODE);
    SelectEntry(Form["CTouch_Mode_FT800"], tp.TOUCH_MODE);
    SelectEntry(Form["Touch_ADC_Mode_FT800"], tp.TOUCH_ADC_MODE);
    SelectEntry(Form["Operation_Mode_FT800"], tp.TOUCH_OPERATION_MODE);
    // Each pair ties a control name to a member of the configuration, so a new value needs one
    // more pair and no further code. The controls are reached through Form[...], which expects the
    // name to exist on the form.
    const std::pair<const char*, QString TTPConfigure::*> edits[] = {
        {"Touch_Charge_FT800", &TTPConfigure::TOUCH_CHARGE},        {"Touch_Settle_FT800", &TTPConfigure::TOUCH_SETTLE},
        {"Touch_Oversample_FT800", &TTPConfigure::TOUCH_OVERSAMPLE}, {"Touch_Threshold_FT800", &TTPConfigure::TOUCH_THRESHOLD},
        {"Transform_A_FT800", &TTPConfigure::TRANSFORM_A},          {"Transform_B_FT800", &TTPConfigure::TRANSFORM_B},
        {"Transform_C_FT800", &TTPConfigure::TRANSFORM_C},          {"Transform_D_FT800", &TTPConfigure::TRANSFORM_D},
        {"Transform_E_FT800", &TTPConfigure::TRANSFORM_E},          {"Transform_F_FT800", &TTPConfigure::TRANSFORM_F}};
    for (const auto& [field, value] : edits)
        Form[QLatin1String(field)].SetText(tp.*value);
}

void TProjectSettings::UpdateSTMPEFields(const TBoard* board)
{
    if (!board)
        return;
    using C = TTP_STMPE610_Configure;
    const C& c = board->Stmpe610Config;
    const std::pair<const char*, QString C::*> combos[] = {
        {"ADC_Volt_Ref_STMPE610", &C::ADC_VOLT_REF},          {"ADC_Resolution_STMPE610", &C::ADC_RESOLUTION},
        {"ADC_Sample_Time_STMPE610", &C::ADC_SAMPLE_TIME},    {"Average_Sample_Ctrl_STMPE610", &C::AVERAGE_SAMPLE_CTRL},
        {"ADC_Clock_STMPE610", &C::ADC_CLOCK},                {"Touch_Detect_Delay_STMPE610", &C::TOUCH_DETECT_DELAY},
        {"TP_Settling_Time_STMPE610", &C::TP_SETTLING_TIME},  {"Tracking_Index_STMPE610", &C::TRACKING_INDEX},
        {"TP_IDrive_STMPE610", &C::TP_IDRIVE},                {"Interrupt_Polarity_STMPE610", &C::INTERRUPT_POLARITY},
        {"Interrupt_Type_STMPE610", &C::INTERRUPT_TYPE},      {"Rotation_STMPE610", &C::ROTATION},
        {"TP_I2C_Address_STMPE610", &C::TP_I2C_ADDRESS}};
    // A value missing from a list leaves that combo box on its previous entry, which may still be
    // the one of the board shown before.
    for (const auto& [field, value] : combos)
        SelectEntry(Form[QLatin1String(field)], c.*value);
    const std::pair<const char*, QString C::*> edits[] = {
        {"FIFO_Threshold_Size_STMPE610", &C::FIFO_THRESHOLD_SIZE}, {"STMPE610_THRESHOLD", &C::TP_THRESHOLD},
        {"XMIN_STMPE610", &C::XMIN}, {"XMAX_STMPE610", &C::XMAX}, {"YMIN_STMPE610", &C::YMIN}, {"YMAX_STMPE610", &C::YMAX}};
    for (const auto& [field, value] : edits)
        Form[QLatin1String(field)].SetText(c.*value);
    CheckByValue(Form["Enable_Interrupts_STMPE610"], c.ENABLE_INTERRUPTS);
    // Called directly so that the interrupt group matches the check box even when the board's
    // value left its state unchanged.
    Enable_Interrupts_STMPE610Click();
    // The position in this array is the item's row in the check list, so both have to keep the
    // same order. A trigger text that is not true or false leaves its row alone.
    const QString C::*triggers[] = {&C::INTERRUPT_TRIGGERS0, &C::INTERRUPT_TRIGGERS1, &C::INTERRUPT_TRIGGERS2,
                                    &C::INTERRUPT_TRIGGERS3, &C::INTERRUPT_TRIGGERS4, &C::INTERRUPT_TRIGGERS5,
                                    &C::INTERRUPT_TRIGGERS6};
    TSettingsField& list = Form["Interrupt_Triggers_STMPE610"];
    for (int i = 0; i < 7; ++i)
        if (const auto checked = BoolValue(c.*triggers[i]))
            list.SetItemChecked(i, *checked);
}

void TProjectSettings::UpdateTSC2006Fields(const TBoard* board)
{
    if (!board)
        return;
    using T = TTP_TSC2006;
    const T& t = board->Tsc2006Config;
    // Connection pins, threshold and calibration bounds are plain texts and are taken over as the
    // board has them, empty ones included; the settings below have to match a list entry.
    const std::pair<const char*, QString T::*> edits[] = {
        {"TSC2006_CS_Edt", &T::TSC2006_CS},   {"TSC2006_CS_Direction_Edt", &T::TSC2006_CS_DIRECTION},
        {"TSC2006_RST_Edt", &T::TSC2006_RST}, {"TSC2006_RST_Direction_Edt", &T::TSC2006_RST_DIRECTION},
        {"TSC2006_THRESHOLD_Edt", &T::TOUCH_TRESHOLD},
        {"XMIN_TSC2006", &T::X_MIN}, {"XMAX_TSC2006", &T::X_MAX}, {"YMIN_TSC2006", &T::Y_MIN}, {"YMAX_TSC2006", &T::Y_MAX}};
    for (const auto& [field, value] : edits)
        Form[QLatin1String(field)].SetText(t.*value);
    const std::pair<const char*, QString T::*> combos[] = {
        {"ADC_Resolution_CB_TSC2006", &T::ADC_RESOLUTION},     {"ADC_Conversion_Clock_CB_TSC2006", &T::ADC_CONVERSION_CLOCK},
        {"Stabilization_Time_CB_TSC2006", &T::STABILIZATION_TIME}, {"Precharge_Time_CB_TSC2006", &T::PRECHARGE_TIME},
        {"Sense_Time_CB_TSC2006", &T::SENSE_TIME},             {"Longer_Sampling_Mode_CB_TSC2006", &T::LONGER_SAMPLING_MODE}};
    for (const auto& [field, value] : combos)
        SelectEntry(Form[QLatin1String(field)], t.*value);
}

// ---------------------------------------------------------------------------------------------------------------
// Touch enabling and calibration

void TProjectSettings::EnableTPCheckBoxClick()
{
    const bool on = Form["EnableTPCheckBox"].Checked();
    for (const char* pin : kDrivePins) {
        Form[QLatin1String(pin)].SetEnabled(on);
        Form[PinCaption(QLatin1String(pin)) + QStringLiteral("_Label")].SetEnabled(on);
    }
    for (const char* pin : kDirectionPins) {
        Form[QLatin1String(pin)].SetEnabled(on);
        Form[PinCaption(QLatin1String(pin)) + QStringLiteral("_Label")].SetEnabled(on);
    }
    for (const char* name : {"READ_X_CH_NO_Label", "READ_X_CH_NO", "READ_Y_CH_NO_Label", "READ_Y_CH_NO",
                             "ADC_THRESHOLD_Label", "ADC_THRESHOLD", "ADC_CODE_Memo", "ADCGroupBox", "Calibration_GB",
                             "Manual_RB", "Preset_RB"})
        Form[QLatin1String(name)].SetEnabled(on);
    // This must come after the loop above, which has just set the enabled state of Preset_RB. The
    // bounds can be edited only with touch on and preset calibration chosen; with touch on and
    // manual calibration they stay disabled.
    const TSettingsField& preset = Form["Preset_RB"];
    const bool bounds = preset.Enabled() && preset.Checked();
    for (const char* name : {"XMIN_Edit", "XMAX_Edit", "YMIN_Edit", "YMAX_Edit", "XMin_LBL", "XMax_LBL", "YMin_LBL",
                             "YMax_LBL"})
        Form[QLatin1String(name)].SetEnabled(bounds);
}

void TProjectSettings::EnableTPCheckBox_FT800Click()
{
    const bool on = Form["EnableTPCheckBox_FT800"].Checked();
    for (const char* name : {"ADCGroupBox_FT800", "CTSEGroupBox_FT800", "Touch_Mode_FT800", "Touch_ADC_Mode_FT800",
                             "Touch_Charge_FT800", "Touch_Settle_FT800", "Touch_Oversample_FT800",
                             "Touch_Threshold_FT800", "Calibration_GB_FT800", "Manual_RB_FT800", "Preset_RB_FT800"})
        Form[QLatin1String(name)].SetEnabled(on);
    // The same rule as for the default touch page: the six transform fields, Transform_A_FT800 to
    // Transform_F_FT800, follow the radio button's new enabled state together with its check mark.
    const TSettingsField& preset = Form["Preset_RB_FT800"];
    for (QChar c : QStringLiteral("ABCDEF"))
        Form[QStringLiteral("Transform_%1_FT800").arg(c)].SetEnabled(preset.Enabled() && preset.Checked());
}

void TProjectSettings::EnableTPCheckBox_STMPE610Click()
{
    const bool on = Form["EnableTPCheckBox_STMPE610"].Checked();
    EnableChildren(Form["ADC_STMPE610_GB"], on);
    // The operating mode is excepted, so it keeps whatever enabled state it has when touch is
    // switched on or off.
    EnableChildren(Form["ModuleSettings_STMPE610_GB"], on, QStringLiteral("TP_Operating_Mode_STMPE610"));
    EnableChildren(Form["Calibration_STMPE610_GB"], on);
    TSettingsField& interrupts = Form["Enable_Interrupts_STMPE610"];
    interrupts.SetEnabled(on);
    // With interrupts unchecked the group is left alone; enabling it here along with touch would
    // open the trigger settings although interrupts are off.
    if (interrupts.Checked())
        EnableChildren(Form["Interrupt_GB_STMPE610"], on);
}

void TProjectSettings::EnableTPCheckBox_TIVAClick()
{
    const bool on = Form["EnableTPCheckBox_TIVA"].Checked();
    for (const char* group : {"TSC2006_Connections", "ModuleSettings_GB_TIVA", "Calibration_GB_TIVA"})
        EnableChildren(Form[QLatin1String(group)], on);
}

void TProjectSettings::Enable_Interrupts_STMPE610Click()
{
    EnableChildren(Form["Interrupt_GB_STMPE610"], Form["Enable_Interrupts_STMPE610"].Checked());
}

void TProjectSettings::Manual_RBClick()
{
    // The two radio buttons are kept exclusive by hand: each handler clears the other button and
    // then switches the bounds and their labels to match.
    Form["Preset_RB"].SetChecked(false);
    for (const char* name : {"Preset_GB", "XMIN_Edit", "XMAX_Edit", "YMIN_Edit", "YMAX_Edit", "XMin_LBL", "XMax_LBL",
                             "YMin_LBL", "YMax_LBL"})
        Form[QLatin1String(name)].SetEnabled(false);
}

void TProjectSettings::Preset_RBClick()
{
    Form["Manual_RB"].SetChecked(false);
    for (const char* name : {"Preset_GB", "XMIN_Edit", "XMAX_Edit", "YMIN_Edit", "YMAX_Edit", "XMin_LBL", "XMax_LBL",
                             "YMin_LBL", "YMax_LBL"})
        Form[QLatin1String(name)].SetEnabled(true);
}

// Shared by the radio buttons of the FT800, STMPE610 and TSC2006 pages and by the board loader.
// The box is switched before the radio button, so the state is already right when checking the
// button runs its handler. That nested call repeats the switching, finds the button checked and
// ends the recursion.
void TProjectSettings::SetPresetCalibration(bool preset, const QString& group, const QString& presetRadio,
                                            const QString& manualRadio)
{
    TSettingsField& box = Form[group];
    box.SetEnabled(preset);
    EnableChildren(box, preset);
    TSettingsField& radio = Form[preset ? presetRadio : manualRadio];
    if (!radio.Checked())
        radio.SetChecked(true); // its click handler comes back here and finds it checked
}

void TProjectSettings::SetActiveCBClick()
{
    const TSettingsField& box = Form["SetActiveCB"];
    // A disabled check box has no say over the page. ControllerCBChange depends on this: it hides
    // the page itself after disabling the box.
    if (box.Enabled())
        Form["Set_Active_Page"].SetVisible(box.Checked());
}

void TProjectSettings::FIFO_Threshold_Size_STMPE610Change()
{
    TSettingsField& fifo = Form["FIFO_Threshold_Size_STMPE610"];
    bool ok = false;
    // 1 and 128 are accepted; 0, 129, an empty text and "12a" are each reported and replaced by
    // "1", so the field holds a usable size afterwards.
    const int size = fifo.Text().trimmed().toInt(&ok);
    if (!ok) {
        MessageBox(QStringLiteral("You must enter numeric value."), true);
        fifo.SetText(QStringLiteral("1"));
    } else if (size < 1 || size > 128) {
        MessageBox(QStringLiteral("FIFO size must be in 1-128 range."), true);
        fifo.SetText(QStringLiteral("1"));
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Font lists and font metrics

void TProjectSettings::Copy_Fonts2FontsCopy()
{
    // The copy list grows when needed but is not shortened, so it can hold more entries than the
    // project has fonts. Names and metrics are copied; columns, rows and the matrix of the copy
    // stay as they are.
    if (FProjectFontsCopy.size() < FProjectFonts.size())
        FProjectFontsCopy.resize(FProjectFonts.size());
    for (size_t i = 0; i < FProjectFonts.size(); ++i) {
        const TProjectFont& from = FProjectFonts[i];
        TProjectFont& to = FProjectFontsCopy[i];
        to.Name = from.Name;
        to.Width = from.Width;
        to.Height = from.Height;
        to.Offset = from.Offset;
        to.FileName = from.FileName;
    }
}

void TProjectSettings::Copy_FontsCopy2Fonts()
{
    // The way back stops at the shorter list and leaves Name and FileName of the project's fonts
    // untouched. Unlike the way out, it also brings columns, rows and the matrix.
    const size_t count = std::min(FProjectFonts.size(), FProjectFontsCopy.size());
    for (size_t i = 0; i < count; ++i) {
        const TProjectFont& from = FProjectFontsCopy[i];
        TProjectFont& to = FProjectFonts[i];
        to.Width = from.Width;
        to.Height = from.Height;
        to.Offset = from.Offset;
        to.Columns = from.Columns;
        to.Rows = from.Rows;
        // The matrix is rebuilt to exactly Rows by Columns, with negative sizes taken as 0. Cells
        // the source matrix does not have stay '\0': a 3 by 8 font whose source has two rows gets
        // a third row of zeros.
        to.Matrix.assign(static_cast<size_t>(std::max(0, from.Rows)), QByteArray(std::max(0, from.Columns), '\0'));
        for (size_t r = 0; r < to.Matrix.size() && r < from.Matrix.size(); ++r)
            for (int c = 0; c < from.Columns && c < from.Matrix[r].size(); ++c)
                to.Matrix[r][c] = from.Matrix[r][c];
    }
}

bool TProjectSettings::WriteFontMetricsIni(const QString& fontName, const QString& path, int index) const
{
    // The index picks the metrics in the copy list while the name picks the section in the file,
    // so the caller has to pass a pair that belongs together.
    if (index < 0 || static_cast<size_t>(index) >= FProjectFontsCopy.size() || !QFileInfo(path).isFile())
        return false;
    TIniFile ini(path);
    if (!ini.Loaded())
        return false;
    // Writing is held back so that the three values reach the file in one UpdateFile call, whose
    // result is the method's result.
    ini.SetAutoFlush(false);
    const int count = ini.ReadInteger(QStringLiteral("FontsCount"), QStringLiteral("Count"), 0);
    for (int n = 0; n < count; ++n) {
        const QString section = QStringLiteral("Font") + QString::number(n);
        // Sections run from Font0 to Font(Count - 1). Gaps in the numbering are skipped, and the
        // first section with exactly this name is the one written. Without a match the result is
        // false and nothing has been changed.
        if (!ini.SectionExists(section) || ini.ReadString(section, QStringLiteral("Name")) != fontName)
            continue;
        const TProjectFont& font = FProjectFontsCopy[static_cast<size_t>(index)];
        ini.WriteInteger(section, QStringLiteral("Width"), font.Width);
        ini.WriteInteger(section, QStringLiteral("Height"), font.Height);
        ini.WriteInteger(section, QStringLiteral("Offset"), font.Offset);
        return ini.UpdateFile();
    }
    return false;
}
