#include "project/ProjectSettingsSection.h"
#include "platform/LoadCorrections.h"

#include "platform/FileUtils.h"

#include "project/ProjectBoolText.h"
#include "project/ProjectState.h"
#include "platform/Dialogs.h"
#include "project_settings/ProjectSettings.h"

#include <utility>

namespace {

QString UpperBoolText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

bool IsFt800(const TProjectSettings& s)
{
    const int kind = s.ControllerKind();
    return kind >= DisplayCtl::_ctFT800 && kind <= DisplayCtl::_ctFT811;
}

QString ConnectionLine(const QString& key, const QString& value)
{
    return key.leftJustified(24) + QStringLiteral("= ") + value;
}

void CodeBlock(QStringList& lines, const TProjectSettings& s, const char* block, const char* memo)
{
    const QString name = QLatin1String(block);
    lines << name + QStringLiteral("_START");
    lines << s.Field(QLatin1String(memo)).Lines();
    lines << name + QStringLiteral("_END");
}

struct TFixedLine {
    const char* Key; // with its padding and "= "
    const char* Field;
};

void FixedLines(QStringList& lines, const TProjectSettings& s, const std::initializer_list<TFixedLine>& table)
{
    for (const TFixedLine& l : table)
        lines << QLatin1String(l.Key) + s.Field(QLatin1String(l.Field)).Text();
}

void Ft800Blocks(QStringList& lines, const TProjectSettings& s)
{
    lines << QString() << QStringLiteral("TFT_CONNECTION_START");
    for (const TSettingsField* f : s.Field("TFT_Connections_GB_FT800").Children()) {
        switch (f->Kind()) {
        case TFieldKind::LabeledEdit:
        case TFieldKind::ComboBox:
            if (f->Visible())
                lines << ConnectionLine(f->LabelCaption().toUpper(), f->Text());
            break;
        case TFieldKind::CheckBox: {
            QString key = f->Name();
            key.remove(QStringLiteral("_FT800"));
            lines << ConnectionLine(key.toUpper(), UpperBoolText(f->Checked()));
            break;
        }
        default:
            break;
        }
    }
    lines << QStringLiteral("TFT_CONNECTION_END");

    lines << QString() << QStringLiteral("TOUCH_PANEL_START");
    FixedLines(lines, s,
               {{"TOUCH_MODE       = ", "Touch_Mode_FT800"},
                {"TOUCH_ADC_MODE   = ", "Touch_ADC_Mode_FT800"},
                {"TOUCH_CHARGE     = ", "Touch_Charge_FT800"},
                {"TOUCH_SETTLE     = ", "Touch_Settle_FT800"},
                {"TOUCH_OVERSAMPLE = ", "Touch_Oversample_FT800"},
                {"TOUCH_THRESHOLD  = ", "Touch_Threshold_FT800"},
                {"TRANSFORM_A      = ", "Transform_A_FT800"},
                {"TRANSFORM_B      = ", "Transform_B_FT800"},
                {"TRANSFORM_C      = ", "Transform_C_FT800"},
                {"TRANSFORM_D      = ", "Transform_D_FT800"},
                {"TRANSFORM_E      = ", "Transform_E_FT800"},
                {"TRANSFORM_F      = ", "Transform_F_FT800"}});
    lines << QStringLiteral("TOUCH_PANEL_END");

    lines << QString() << QStringLiteral("TFT_PARAMETERS_START");
    FixedLines(lines, s,
               {{"VSYNCH0         = ", "VSynch0_FT800"},
                {"VSYNCH1         = ", "VSynch1_FT800"},
                {"VOFFSET         = ", "VOffset_FT800"},
                {"VCYCLE          = ", "VCycle_FT800"},
                {"HSYNCH0         = ", "HSynch0_FT800"},
                {"HSYNCH1         = ", "HSynch1_FT800"},
                {"HOFFSET         = ", "HOffset_FT800"},
                {"HCYCLE          = ", "HCycle_FT800"},
                {"RENDER          = ", "Render_FT800"},
                {"SCANLINE        = ", "Scanline_FT800"},
                {"ROTATE          = ", "Rotate_FT800"},
                {"CLOCK_FREQUENCY = ", "Clock_Frequency_FT800"},
                {"CLOCK_PRESCALER = ", "Clock_Prescaler_FT800"},
                {"CLOCK_POLARITY  = ", "Clock_Polarity_FT800"},
                {"CLOCK_SPREAD    = ", "Clock_Spread_FT800"},
                {"OUT_BITS_RED    = ", "Out_Bits_Red_FT800"},
                {"OUT_BITS_GREEN  = ", "Out_Bits_Green_FT800"},
                {"OUT_BITS_BLUE   = ", "Out_Bits_Blue_FT800"},
                {"RGB_ORDER       = ", "RGB_Order_FT800"},
                {"BIT_ORDER       = ", "Bit_Order_FT800"},
                {"BACKLIGHT_FREQUENCY = ", "BackLight_Frequency_FT800"}});
    lines << QStringLiteral("BACKLIGHT_INTENSITY = ") +
                 QString::number(s.Field("BackLight_Intensity_FT800").Position());
    lines << QStringLiteral("TFT_PARAMETERS_END");
}

void TivaBlock(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TFT_TIVA_PARAMETERS_START");
    for (const char* group : {"DisplayandTimings_Tiva_GB", "DMAandEPI_Tiva_GB"}) {
        for (const TSettingsField* f : s.Field(QLatin1String(group)).Children()) {
            QString key = f->Name();
            key.remove(QStringLiteral("_TIVA"));
            key = key.toUpper();
            if ((f->Kind() == TFieldKind::LabeledEdit || f->Kind() == TFieldKind::ComboBox) && f->Visible())
                lines << ConnectionLine(key, f->Text());
            else if (f->Kind() == TFieldKind::CheckBox)
                lines << ConnectionLine(key, UpperBoolText(f->Checked()));
        }
    }
    lines << QStringLiteral("TFT_TIVA_PARAMETERS_END");
}

void Tsc2006Block(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TP_TSC2006_START");
    FixedLines(lines, s,
               {{"TSC2006_CS            = ", "TSC2006_CS_Edt"},
                {"TSC2006_CS_DIRECTION  = ", "TSC2006_CS_Direction_Edt"},
                {"TSC2006_RST           = ", "TSC2006_RST_Edt"},
                {"TSC2006_RST_DIRECTION = ", "TSC2006_RST_Direction_Edt"},
                {"ADC_RESOLUTION        = ", "ADC_Resolution_CB_TSC2006"},
                {"ADC_CONVERSION_CLOCK  = ", "ADC_Conversion_Clock_CB_TSC2006"},
                {"STABILIZATION_TIME    = ", "Stabilization_Time_CB_TSC2006"},
                {"PRECHARGE_TIME        = ", "Precharge_Time_CB_TSC2006"},
                {"SENSE_TIME            = ", "Sense_Time_CB_TSC2006"},
                {"LONGER_SAMPLING_MODE  = ", "Longer_Sampling_Mode_CB_TSC2006"},
                {"TOUCH_TRESHOLD        = ", "TSC2006_THRESHOLD_Edt"},
                {"X_MIN                 = ", "XMIN_TSC2006"},
                {"X_MAX                 = ", "XMAX_TSC2006"},
                {"Y_MIN                 = ", "YMIN_TSC2006"},
                {"Y_MAX                 = ", "YMAX_TSC2006"}});
    lines << QStringLiteral("TP_TSC2006_END");
}

void ResistiveLines(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TP_CHECKED    = ") + BoolText(s.Field("EnableTPCheckBox").Checked());
    FixedLines(lines, s,
               {{"READX_ADCHNO  = ", "READ_X_CH_NO"},
                {"READY_ADCHNO  = ", "READ_Y_CH_NO"},
                {"THRESHOLD     = ", "ADC_THRESHOLD"},
                {"XMIN          = ", "XMIN_Edit"},
                {"XMAX          = ", "XMAX_Edit"},
                {"YMIN          = ", "YMIN_Edit"},
                {"YMAX          = ", "YMAX_Edit"}});
}

void Stmpe610Block(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TP_STMPE610_START");
    FixedLines(lines, s,
               {{"ADC_VOLT_REF        = ", "ADC_Volt_Ref_STMPE610"},
                {"ADC_RESOLUTION      = ", "ADC_Resolution_STMPE610"},
                {"ADC_SAMPLE_TIME     = ", "ADC_Sample_Time_STMPE610"},
                {"AVERAGE_SAMPLE_CTRL = ", "Average_Sample_Ctrl_STMPE610"},
                {"ADC_CLOCK           = ", "ADC_Clock_STMPE610"},
                {"TOUCH_DETECT_DELAY  = ", "Touch_Detect_Delay_STMPE610"},
                {"TP_SETTLING_TIME    = ", "TP_Settling_Time_STMPE610"},
                {"TRACKING_INDEX      = ", "Tracking_Index_STMPE610"},
                {"TP_I2C_ADDRESS      = ", "TP_I2C_Address_STMPE610"},
                {"FIFO_THRESHOLD_SIZE = ", "FIFO_Threshold_Size_STMPE610"},
                {"TP_IDRIVE           = ", "TP_IDrive_STMPE610"},
                {"TP_THRESHOLD        = ", "STMPE610_THRESHOLD"}});
    lines << QStringLiteral("ENABLE_INTERRUPTS   = ") + BoolText(s.Field("Enable_Interrupts_STMPE610").Checked());
    const TSettingsField& triggers = s.Field("Interrupt_Triggers_STMPE610");
    for (int n = 0; n <= 6; ++n)
        lines << QStringLiteral("INTERRUPT_TRIGGERS%1 = ").arg(n) + BoolText(triggers.ItemChecked(n));
    FixedLines(lines, s,
               {{"INTERRUPT_POLARITY  = ", "Interrupt_Polarity_STMPE610"},
                {"INTERRUPT_TYPE      = ", "Interrupt_Type_STMPE610"},
                {"XMIN                = ", "XMIN_STMPE610"},
                {"XMAX                = ", "XMAX_STMPE610"},
                {"YMIN                = ", "YMIN_STMPE610"},
                {"YMAX                = ", "YMAX_STMPE610"},
                {"ROTATION            = ", "Rotation_STMPE610"}});
    lines << QStringLiteral("TP_STMPE610_END");
}

void ClassicConnectionBlocks(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TFT_CONNECTION_START");
    for (const TSettingsField* f : s.Field("TFT_Connections_GB").Children())
        if (f->Kind() == TFieldKind::LabeledEdit && f->Visible())
            lines << ConnectionLine(f->LabelCaption(), f->Text());
    lines << QStringLiteral("TFT_CONNECTION_END");
}

void TouchConnectionBlock(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TP_CONNECTION_START");
    for (const TSettingsField* f : s.Field("TP_Connections_GB").Children())
        if (f->Kind() == TFieldKind::Edit && f->Visible())
            lines << ConnectionLine(f->Name(), f->Text());
    lines << QStringLiteral("TP_CONNECTION_END");
}

const char* TouchFieldOf(const TProjectSettings& s, const char* ft800, const char* kind1, const char* kind2,
                         const char* kind3)
{
    if (IsFt800(s))
        return ft800;
    switch (s.TouchControllerKind()) {
    case TouchCtl::_tpctDefault:
        return kind1;
    case TouchCtl::_tpctSTMPE610:
        return kind2;
    case TouchCtl::_tpctTSC2006:
        return kind3;
    default:
        return nullptr;
    }
}

} // namespace

bool TouchPresetSelected(const TProjectSettings& s)
{
    const char* name = TouchFieldOf(s, "Preset_RB_FT800", "Preset_RB", "Preset_RB_STMPE610", "Preset_RB_TSC2006");
    return name && s.Field(QLatin1String(name)).Checked();
}

bool TouchPanelEnabled(const TProjectSettings& s)
{
    const char* name = TouchFieldOf(s, "EnableTPCheckBox_FT800", "EnableTPCheckBox", "EnableTPCheckBox_STMPE610",
                                    "EnableTPCheckBox_TIVA");
    return name && s.Field(QLatin1String(name)).Checked();
}

QStringList ProjectSettingsSectionLines(const TProjectSettings& s, bool externalResources)
{
    QStringList lines{QString(), QStringLiteral("PROJECT_INFO_START"), QString()};
    lines << QStringLiteral("VERSION       = ") + QString::number(ProjectFormatVersion);
    lines << QStringLiteral("BOARD         = ") + s.BoardCB.Text();
    lines << QStringLiteral("COMPILER      = ") + s.CompilerCB.Text();
    lines << QStringLiteral("CONTROLLER    = ") + s.FControllerName;
    lines << QStringLiteral("TPCONTROLLER  = ") + s.TouchPanelControllerlCB.Text();
    lines << QStringLiteral("DIMENSIONS    = ") + QString::number(s.FPageWidth) + u'x' +
                 QString::number(s.FPageHeight);
    lines << QStringLiteral("DEVICE        = ") + s.DeviceCB.Text();
    lines << QStringLiteral("CLOCK         = ") + s.deviceClock.Text();

    const bool ft800 = IsFt800(s);
    if (ft800) {
        Ft800Blocks(lines, s);
    } else if (s.ControllerKind() == DisplayCtl::_ctTIVA) {
        lines << QString();
        TivaBlock(lines, s);
        lines << QString();
        if (s.TouchControllerKind() == TouchCtl::_tpctTSC2006)
            Tsc2006Block(lines, s);
    } else {
        lines << QString();
        const int touch = s.TouchControllerKind();
        if (touch == TouchCtl::_tpctDefault)
            ResistiveLines(lines, s);
        else if (touch == TouchCtl::_tpctSTMPE610)
            Stmpe610Block(lines, s);
        lines << QString();
        ClassicConnectionBlocks(lines, s);
        lines << QString();
        if (touch != TouchCtl::_tpctSTMPE610) {
            TouchConnectionBlock(lines, s);
            lines << QString();
            CodeBlock(lines, s, "ADC_CODE", "ADC_CODE_Memo");
        }
    }

    lines << QString();
    CodeBlock(lines, s, "INIT_MCU_CODE", "InitMCU_Memo");

    if (!ft800) {
        lines << QString();
        lines << QStringLiteral("CUSTOM_TFT_ROUTINES = ") + BoolText(s.Field("SetActiveCB").Checked());
        CodeBlock(lines, s, "AUXILIARY_CODE", "AdditionalCode_Memo");
        lines << QString();
        CodeBlock(lines, s, "SET_INDEX_CODE", "SetIndex_Memo");
        lines << QString();
        CodeBlock(lines, s, "WRITE_COMMAND_CODE", "WriteCommand_Memo");
        lines << QString();
        CodeBlock(lines, s, "WRITE_DATA_CODE", "WriteData_Memo");
    }

    lines << QString();
    lines << QStringLiteral("EXT_MEM_TYPE=") + s.MediaCB.Text();
    CodeBlock(lines, s, "EXT_MEM_DECL_CODE", "GlobalDeclMEMO");
    lines << QString();
    CodeBlock(lines, s, "INIT_EXT_MEM_CODE", "InitCodeMEMO");
    lines << QString();
    CodeBlock(lines, s, "GET_DATA_CODE", "ReadCodeMEMO");

    lines << QString();
    lines << (TouchPresetSelected(s) ? QStringLiteral("CALIBRATION   = Preset") : QStringLiteral("CALIBRATION   = Manual"));
    lines << (TouchPanelEnabled(s) ? QStringLiteral("TP_ENABLE     = 1") : QStringLiteral("TP_ENABLE     = 0"));

    lines << QString();
    lines << (s.Field("CodeRB").Checked() ? QStringLiteral("RSRC_FORMAT   = CODE")
                                          : QStringLiteral("RSRC_FORMAT   = BINARY"));
    lines << QStringLiteral("RSRC_JPEG2BMP = ") + BoolText(s.Field("Jpeg2BmpCHB").Checked());
    lines << QStringLiteral("RSRC_FILESYS  = ") + BoolText(s.Field("FileSystemCHB").Checked());
    lines << QStringLiteral("EXT_RSRC = ") + BoolText(externalResources);

    lines << QString() << QStringLiteral("//FONT SPACE OPTIONS");
    lines << QStringLiteral("ONE_PIXEL_SPACE_WIDTH = ") + BoolText(s.Field("onePixelSpaceCB").Checked());

    lines << QString() << QStringLiteral("PROJECT_INFO_END");
    return lines;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

bool ParseDisplaySize(const QString& text, int& width, int& height)
{
    const qsizetype x = text.indexOf(u'x', 0, Qt::CaseInsensitive);
    if (x < 0)
        return false;
    bool okW = false;
    bool okH = false;
    const int w = text.left(x).trimmed().toInt(&okW, 10);
    const int h = text.mid(x + 1).trimmed().toInt(&okH, 10);
    if (!okW || !okH)
        return false;
    width = w;
    height = h;
    return true;
}

namespace {

class TSettingsReader {
public:
    explicit TSettingsReader(TProjectState& project) : FProject(project), FSettings(project.Settings()) {}
    bool Read(const QStringList& lines, QString* error);

private:
    bool Fail(const QString& message)
    {
        FError = message;
        return false;
    }
    // The value as a Boolean; false, with the error, for text that does not convert.
    bool BoolValue(const QString& value, bool& flag)
    {
        return ParseBool(value, flag) || Fail(QStringLiteral("'%1' is not a valid Boolean value.").arg(value));
    }
    // Checks or clears the box by the value; false, with the error, for text that does not convert.
    bool CheckByValue(TSettingsField& box, const QString& value)
    {
        bool flag = false;
        if (!BoolValue(value, flag))
            return false;
        box.SetChecked(flag);
        return true;
    }
    // Collects the lines after lines[i] up to the first that begins with the end marker; i moves onto it.
    bool Block(const QStringList& lines, qsizetype& i, const QString& name, QStringList& out);
    bool Line(const QStringList& lines, qsizetype& i);
    void SelectEqual(TSettingsField& combo, const QString& value, bool firstWhenMissing)
    {
        const int index = combo.Items().indexOf(value);
        if (index >= 0)
            combo.SetItemIndex(index);
        else if (firstWhenMissing && !combo.Items().isEmpty())
            combo.SetItemIndex(0);
    }
    static void CheckOrDefault(TSettingsField& box, const QString& value, bool fallback)
    {
        bool flag = fallback;
        if (!ParseBool(value, flag))
            flag = fallback;
        box.SetChecked(flag);
    }
    bool NamedBlock(const QStringList& block, const QString& suffix, bool checkBoxes);
    bool Stmpe610(const QStringList& block);
    bool Connections(const QStringList& block);

    TProjectState& FProject;
    TProjectSettings& FSettings;
    QString FError;
};

void SplitNameValue(const QString& line, QString& name, QString& value)
{
    const qsizetype eq = line.indexOf(u'=');
    name = (eq < 0 ? line : line.left(eq)).trimmed();
    value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
}

QString LineValue(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1, 255).trimmed();
}

bool TSettingsReader::Block(const QStringList& lines, qsizetype& i, const QString& name, QStringList& out)
{
    const QString end = name + QStringLiteral("_END");
    for (qsizetype j = i + 1; j < lines.size(); ++j) {
        if (lines[j].startsWith(end)) {
            i = j;
            return true;
        }
        out << lines[j];
    }
    return Fail(QStringLiteral("The block %1_START has no end marker %2.").arg(name, end));
}

bool TSettingsReader::NamedBlock(const QStringList& block, const QString& suffix, bool checkBoxes)
{
    for (const QString& line : block) {
        QString name;
        QString value;
        SplitNameValue(line, name, value);
        if (name.isEmpty())
            continue;
        TSettingsField* f = FSettings.Form.Find(name + suffix);
        if (!f)
            continue;
        switch (f->Kind()) {
        case TFieldKind::LabeledEdit:
        case TFieldKind::Edit:
            if (f->Kind() == TFieldKind::LabeledEdit)
                f->SetText(value);
            break;
        case TFieldKind::ComboBox:
            SelectEqual(*f, value, false);
            break;
        case TFieldKind::RangeSlider: {
            bool ok = false;
            const int n = value.toInt(&ok, 10);
            if (ok)
                f->SetPosition(n);
            break;
        }
        case TFieldKind::CheckBox:
            if (checkBoxes && !CheckByValue(*f, value))
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool TSettingsReader::Stmpe610(const QStringList& block)
{
    TSettingsField& triggers = FSettings.Field("Interrupt_Triggers_STMPE610");
    for (int n = 0; n < triggers.Items().size(); ++n)
        triggers.SetItemChecked(n, false);
    for (const QString& line : block) {
        QString name;
        QString value;
        SplitNameValue(line, name, value);
        if (name.isEmpty())
            continue;
        if (name.startsWith(QLatin1String("INTERRUPT_TRIGGERS"))) {
            bool isInt = false;
            const int n = name.mid(18).toInt(&isInt, 10);
            bool flag = false;
            if (!BoolValue(value, flag))
                return false;
            if (isInt && n >= 0 && n < triggers.Items().size())
                triggers.SetItemChecked(n, flag);
            continue;
        }
        TSettingsField* f = FSettings.Form.Find(name + QStringLiteral("_STMPE610"));
        if (!f)
            continue;
        switch (f->Kind()) {
        case TFieldKind::ComboBox:
        case TFieldKind::RadioGroup:
            SelectEqual(*f, value, true);
            break;
        case TFieldKind::CheckBox: {
            if (!CheckByValue(*f, value))
                return false;
            if (f->Name() == QLatin1String("Enable_Interrupts_STMPE610") && f->Enabled() && f->OnClick)
                f->OnClick(*f);
            break;
        }
        case TFieldKind::Edit:
        case TFieldKind::LabeledEdit:
            f->SetText(value);
            break;
        default:
            break;
        }
    }
    return true;
}

bool TSettingsReader::Connections(const QStringList& block)
{
    if (!FSettings.FBoard) {
        // Without a board definition the connection lines cannot be placed: only this block is skipped.
        if (FSettings.BoardCB.Text().compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0) {
            if (FProject.LoadCustomBoard)
                FProject.LoadCustomBoard();
        } else {
            TTaskDialogSpec spec;
            spec.Content = QStringLiteral("Board def not found. ");
            spec.Buttons = tbOk;
            spec.MainIcon = TTaskIcon::Error;
            Dialogs().ShowTaskDialog(spec);
        }
        return true;
    }
    const qsizetype count = std::min<qsizetype>(FSettings.FBoard->TftConnections.size(), block.size());
    const bool ft800 = IsFt800(FSettings);
    int plain = 0;      // next of LabeledEdit0, 1, ...
    int direction = 14; // next of LabeledEdit14, 15, ...
    for (qsizetype j = 0; j < count; ++j) {
        QString name;
        QString value;
        SplitNameValue(block[j], name, value);
        if (ft800) {
            TSettingsField* f = FSettings.Form.Find(name + QStringLiteral("_FT800"));
            if (!f)
                continue;
            if (f->Kind() == TFieldKind::LabeledEdit) {
                f->SetText(value);
            } else if (f->Kind() == TFieldKind::ComboBox) {
                SelectEqual(*f, value, false);
            } else if (f->Kind() == TFieldKind::CheckBox) {
                if (!CheckByValue(*f, value))
                    return false;
            }
            continue;
        }
        int& next = name.contains(QLatin1String("Direction")) ? direction : plain;
        if (next > 27)
            continue;
        TSettingsField* edit = FSettings.Form.Find(QStringLiteral("LabeledEdit%1").arg(next++));
        if (!edit)
            continue;
        edit->SetLabelCaption(name);
        edit->SetText(value);
        edit->SetVisible(true);
    }
    return true;
}

bool TSettingsReader::Line(const QStringList& lines, qsizetype& i)
{
    const QString& line = lines[i];
    const QString value = LineValue(line);
    auto begins = [&line](const char* key) { return line.startsWith(QLatin1String(key)); };
    auto has = [&line](const char* key) { return line.contains(QLatin1String(key)); };
    auto memoBlock = [&](const char* name, const char* memo) {
        QStringList block;
        if (!Block(lines, i, QLatin1String(name), block))
            return false;
        FSettings.Field(QLatin1String(memo)).SetLines(block);
        return true;
    };
    auto setNonEmpty = [&](const char* field) {
        if (!value.isEmpty())
            FSettings.Field(QLatin1String(field)).SetText(value);
        return true;
    };

    if (begins("BOARD")) {
        const int index = FSettings.BoardCB.Items().indexOf(value);
        if (index >= 0) {
            const bool unchanged = FSettings.BoardCB.ItemIndex() == index;
            FSettings.BoardCB.SetItemIndex(index);
            FSettings.FAppliedBoardIndex = index;
            // The "Custom" board shown already (a new store shows it) did not run the board change: its
            // compilers are offered before the project's compiler is looked up among them.
            if (unchanged && value.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0 && FProject.LoadCustomBoard)
                FProject.LoadCustomBoard();
        }
        return true;
    }
    if (begins("COMPILER")) {
        SelectEqual(FSettings.CompilerCB, value, false);
        return true;
    }
    if (begins("CONTROLLER")) {
        if (!value.contains(QLatin1String("_8BIT")) && !value.contains(QLatin1String("_16BIT"))) {
            FSettings.SetControllerName(value);
            FSettings.FAppliedControllerName = value;
            SelectEqual(FSettings.ControllerCB, value, true);
        } else {
            QString name = value;
            name.replace(name.indexOf(QLatin1String("BIT")), 3, QStringLiteral("bit"));
            FSettings.SetControllerName(name);
            FSettings.FAppliedControllerName = name;
        }
        return true;
    }
    if (begins("TPCONTROLLER")) {
        FSettings.TouchPanelControllerlCB.SetItemIndex(FSettings.TouchPanelControllerlCB.Items().indexOf(value));
        return true;
    }
    if (has("DIMENSIONS")) {
        // A side out of range gives the field's default size.
        QString size = value;
        int w = 0, h = 0;
        if (ParseDisplaySize(size, w, h)) {
            const TRangeRule& rw = *RangeRuleOf(QStringLiteral("DisplayWidth"));
            const TRangeRule& rh = *RangeRuleOf(QStringLiteral("DisplayHeight"));
            const bool widthOk = BringIntoRange(rw, w) == w;
            const bool heightOk = BringIntoRange(rh, h) == h;
            if (!widthOk || !heightOk)
                size = QString::number(rw.Default) + u'x' + QString::number(rh.Default);
        }
        FProject.ProjectDimensions = size;
        // A project saved while a portrait screen was current holds the page size turned ("272x480"): the size
        // box still selects its display size then.
        const QStringList sides = size.split(u'x');
        if (FSettings.SizeCB.Items().indexOf(size) < 0 && sides.size() == 2)
            SelectEqual(FSettings.SizeCB, sides[1] + u'x' + sides[0], false);
        else
            SelectEqual(FSettings.SizeCB, size, false);
        return true;
    }
    if (has("DEVICE")) {
        SelectEqual(FSettings.DeviceCB, value, false);
        return true;
    }
    if (has("CLOCK") && !has("_")) {
        if (!value.isEmpty())
            FSettings.deviceClock.SetText(value);
        return true;
    }
    if (has("RSRC_FORMAT")) {
        if (!value.isEmpty()) {
            if (has("CODE"))
                FSettings.Field("CodeRB").SetChecked(true);
            else if (has("BINARY"))
                FSettings.Field("BinaryRB").SetChecked(true);
        }
        return true;
    }
    // Check boxes checked unless the value reads as false, by the key the line holds.
    static const std::pair<const char*, const char*> checkedByDefault[] = {
        {"RSRC_JPEG2BMP", "Jpeg2BmpCHB"}, {"RSRC_FILESYS", "FileSystemCHB"}, {"TP_CHECKED", "EnableTPCheckBox"}};
    for (const auto& [key, box] : checkedByDefault)
        if (has(key)) {
            CheckOrDefault(FSettings.Field(QLatin1String(box)), value, true);
            return true;
        }
    if (has("READX_ADCHNO"))
        return setNonEmpty("READ_X_CH_NO");
    if (has("READY_ADCHNO"))
        return setNonEmpty("READ_Y_CH_NO");
    if (has("ADC_CODE_START")) {
        FSettings.Field("ADC_CODE_Memo").SetLines({});
        return memoBlock("ADC_CODE", "ADC_CODE_Memo");
    }
    if (has("TFT_CONNECTION_START")) {
        QStringList block;
        return Block(lines, i, QStringLiteral("TFT_CONNECTION"), block) && Connections(block);
    }
    if (has("TP_CONNECTION_START")) {
        QStringList block;
        if (!Block(lines, i, QStringLiteral("TP_CONNECTION"), block))
            return false;
        for (const QString& l : block) {
            QString name;
            QString v;
            SplitNameValue(l, name, v);
            if (TSettingsField* f = name.isEmpty() ? nullptr : FSettings.Form.Find(name))
                f->SetText(v);
        }
        return true;
    }
    if (has("TOUCH_PANEL_START")) {
        QStringList block;
        return Block(lines, i, QStringLiteral("TOUCH_PANEL"), block) && NamedBlock(block, "_FT800", false);
    }
    if (has("TFT_PARAMETERS_START") && !has("TFT_TIVA_PARAMETERS_START")) {
        QStringList block;
        return Block(lines, i, QStringLiteral("TFT_PARAMETERS"), block) && NamedBlock(block, "_FT800", false);
    }
    if (has("TFT_TIVA_PARAMETERS_START")) {
        QStringList block;
        return Block(lines, i, QStringLiteral("TFT_TIVA_PARAMETERS"), block) && NamedBlock(block, "_TIVA", true);
    }
    if (has("TP_STMPE610_START")) {
        QStringList block;
        return Block(lines, i, QStringLiteral("TP_STMPE610"), block) && Stmpe610(block);
    }
    if (has("CUSTOM_TFT_ROUTINES")) {
        bool flag = false;
        if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            ParseBool(value, flag);
            TSettingsField& box = FSettings.Field("SetActiveCB");
            box.SetChecked(flag);
            if (box.OnClick)
                box.OnClick(box);
        }
        return true;
    }
    // Code blocks ("<name>_START" .. "<name>_END") and the memos they are read into, tried in this order.
    static const std::pair<const char*, const char*> codeBlocks[] = {
        {"AUXILIARY_CODE", "AdditionalCode_Memo"}, {"SET_INDEX_CODE", "SetIndex_Memo"},
        {"WRITE_COMMAND_CODE", "WriteCommand_Memo"}, {"WRITE_DATA_CODE", "WriteData_Memo"},
        {"INIT_MCU_CODE", "InitMCU_Memo"},           {"EXT_MEM_DECL_CODE", "GlobalDeclMEMO"},
        {"INIT_EXT_MEM_CODE", "InitCodeMEMO"},       {"GET_DATA_CODE", "ReadCodeMEMO"},
    };
    for (const auto& [name, memo] : codeBlocks)
        if (line.contains(QString::fromLatin1(name) + QLatin1String("_START")))
            return memoBlock(name, memo);
    // Touch panel values kept only when not empty, by the key the line holds, tried in this order.
    static const std::pair<const char*, const char*> touchValues[] = {
        {"THRESHOLD", "ADC_THRESHOLD"}, {"XMIN", "XMIN_Edit"}, {"XMAX", "XMAX_Edit"},
        {"YMIN", "YMIN_Edit"},          {"YMAX", "YMAX_Edit"},
    };
    for (const auto& [key, field] : touchValues)
        if (has(key))
            return setNonEmpty(field);
    if (has("CALIBRATION")) {
        if (value.isEmpty())
            return true;
        const bool manual = has("Manual");
        if (!manual && !has("Preset"))
            return true;
        const char* name = manual ? TouchFieldOf(FSettings, "Manual_RB_FT800", "Manual_RB", "Manual_RB_STMPE610",
                                                 "Manual_RB_TSC2006")
                                  : TouchFieldOf(FSettings, "Preset_RB_FT800", "Preset_RB", "Preset_RB_STMPE610",
                                                 "Preset_RB_TSC2006");
        if (name)
            FSettings.Field(QLatin1String(name)).SetChecked(true);
        return true;
    }
    if (has("TP_ENABLE")) {
        if (value.isEmpty())
            return true;
        const char* name = TouchFieldOf(FSettings, "EnableTPCheckBox_FT800", "EnableTPCheckBox",
                                        "EnableTPCheckBox_STMPE610", nullptr);
        if (!name)
            return true;
        TSettingsField& box = FSettings.Field(QLatin1String(name));
        if (value == QLatin1String("0"))
            box.SetChecked(false);
        else if (value == QLatin1String("1"))
            box.SetChecked(true);
        if (box.OnClick)
            box.OnClick(box);
        return true;
    }
    if (has("EXT_RSRC")) {
        bool flag = false;
        if (!ParseBool(value, flag))
            flag = false;
        FProject.ExternalResources = flag;
        return true;
    }
    if (has("ONE_PIXEL_SPACE_WIDTH")) {
        CheckOrDefault(FSettings.Field("onePixelSpaceCB"), value, true);
        return true;
    }
    return true;
}

bool TSettingsReader::Read(const QStringList& lines, QString* error)
{
    const qsizetype start = IndexOfLine(lines, QStringLiteral("PROJECT_INFO_START")) + 1; // 0 without the line
    for (qsizetype i = start; i < lines.size(); ++i)
        if (!Line(lines, i)) {
            if (error)
                *error = FError;
            return false;
        }
    return true;
}

} // namespace

bool LoadProject_Settings(TProjectState& project, const QStringList& fileLines, QString* error)
{
    TSettingsReader reader(project);
    return reader.Read(fileLines, error);
}
