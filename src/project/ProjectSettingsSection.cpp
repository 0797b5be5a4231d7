#include "project/ProjectSettingsSection.h"
#include "platform/LoadCorrections.h"

#include "platform/FileUtils.h"

#include "project/ProjectBoolText.h"
#include "project/ProjectState.h"
#include "platform/Dialogs.h"
#include "project_settings/ProjectSettings.h"

#include <QRegularExpression>
#include <algorithm>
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

// The lines of the TSC2006 block with the fields they come from and go to.
const TFixedLine Tsc2006Lines[] = {{"TSC2006_CS            = ", "TSC2006_CS_Edt"},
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
                                   {"Y_MAX                 = ", "YMAX_TSC2006"}};

void Tsc2006Block(QStringList& lines, const TProjectSettings& s)
{
    lines << QStringLiteral("TP_TSC2006_START");
    for (const TFixedLine& l : Tsc2006Lines)
        lines << QLatin1String(l.Key) + s.Field(QLatin1String(l.Field)).Text();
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
    bool Tsc2006(const QStringList& block);
    bool Connections(const QStringList& block);
    // The second reading: the file's values put back as they stand, over what the rules chose.
    void RestoreConnections(const QStringList& block);
    void RestoreCombo(TSettingsField& combo, const QString& value, const QString& key);
    void RestoreSize(const QString& size);
    // The head lines of the section: values that cannot stand are taken out (and named once read), missing
    // lines are remembered.
    QStringList VetHead(const QStringList& lines);
    void NameHeadCorrections();
    // Language, architecture and source extension as the restored compiler and device say, leaving every
    // value the file gave as it stands.
    void FollowRestoredChoices();
    void RunRestoredClicks();

    TProjectState& FProject;
    TProjectSettings& FSettings;
    QString FError;
    bool FRestore = false;
    // Head keys whose value could not stand, with that value; head keys without a line.
    QList<std::pair<QString, QString>> FReplaced;
    QStringList FMissing;
};

// Every field's handlers put aside while it lives: values are set as they stand, no rule runs.
class TRulesAside {
public:
    explicit TRulesAside(TProjectSettingsForm& form) : FForm(form)
    {
        for (const auto& f : form.Fields()) {
            FHandlers.push_back({f->OnChange, f->OnClick});
            f->OnChange = nullptr;
            f->OnClick = nullptr;
        }
    }
    ~TRulesAside()
    {
        size_t n = 0;
        for (const auto& f : FForm.Fields()) {
            if (n >= FHandlers.size())
                break;
            f->OnChange = FHandlers[n].first;
            f->OnClick = FHandlers[n].second;
            ++n;
        }
    }
    TRulesAside(const TRulesAside&) = delete;
    TRulesAside& operator=(const TRulesAside&) = delete;

private:
    TProjectSettingsForm& FForm;
    std::vector<std::pair<std::function<void(TSettingsField&)>, std::function<void(TSettingsField&)>>> FHandlers;
};

// A value as a notice shows it: control characters as "?", at most 60 characters.
QString Shown(const QString& value)
{
    QString text = value.left(60);
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    if (value.size() > 60)
        text += QStringLiteral("...");
    return u'"' + text + u'"';
}

void NoteSetting(const QString& text)
{
    TLoadCorrections::Note(QStringLiteral("Project settings: ") + text);
}

// A compiler name of the program's own form ("korvaC PRO for ARM"); any other text is no compiler.
bool KnownCompiler(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^korva(C|Pascal|Basic) PRO for ([A-Za-z0-9]+)$"));
    const QRegularExpressionMatch m = form.match(name);
    return m.hasMatch() && ArchitectureOfFamily(m.captured(2), false) != Arch::_arUnknown;
}

// A clock in Hz: empty, or a whole number of at most 32 bits.
bool ValidClock(const QString& clock)
{
    if (clock.isEmpty())
        return true;
    for (QChar c : clock)
        if (c < u'0' || c > u'9')
            return false;
    bool ok = false;
    const qulonglong hz = clock.toULongLong(&ok, 10);
    return ok && hz <= 0xFFFFFFFFull;
}

bool ValidDisplaySize(const QString& text)
{
    int w = 0, h = 0;
    if (!ParseDisplaySize(text, w, h))
        return false;
    const TRangeRule& rw = *RangeRuleOf(QStringLiteral("DisplayWidth"));
    const TRangeRule& rh = *RangeRuleOf(QStringLiteral("DisplayHeight"));
    return w >= rw.Min && w <= rw.Max && h >= rh.Min && h <= rh.Max;
}

// The display controller's name a "CONTROLLER" value stands for ("ILI9341_8BIT" is "ILI9341_8bit").
QString ControllerNameOf(const QString& value)
{
    if (!value.contains(QLatin1String("_8BIT")) && !value.contains(QLatin1String("_16BIT")))
        return value;
    QString name = value;
    name.replace(name.indexOf(QLatin1String("BIT")), 3, QStringLiteral("bit"));
    return name;
}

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
            if (f->Kind() == TFieldKind::LabeledEdit || FRestore)
                f->SetText(value);
            break;
        case TFieldKind::ComboBox:
            if (FRestore)
                RestoreCombo(*f, value, name);
            else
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
            if (FRestore)
                RestoreCombo(*f, value, name);
            else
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

bool TSettingsReader::Tsc2006(const QStringList& block)
{
    for (const QString& line : block) {
        QString name;
        QString value;
        SplitNameValue(line, name, value);
        for (const TFixedLine& l : Tsc2006Lines) {
            if (name != QLatin1String(l.Key).trimmed().chopped(1).trimmed())
                continue;
            TSettingsField& f = FSettings.Field(QLatin1String(l.Field));
            if (f.Kind() == TFieldKind::ComboBox)
                FRestore ? RestoreCombo(f, value, name) : SelectEqual(f, value, false);
            else
                f.SetText(value);
        }
    }
    return true;
}

void TSettingsReader::RestoreCombo(TSettingsField& combo, const QString& value, const QString& key)
{
    const int index = combo.Items().indexOf(value);
    if (index >= 0 || value.isEmpty()) {
        combo.SetItemIndex(index);
        return;
    }
    // A choice the box does not offer: the box keeps its choice, and the change is named.
    NoteSetting(QStringLiteral("%1 %2 changed to %3").arg(key, Shown(value), Shown(combo.Text())));
}

void TSettingsReader::RestoreConnections(const QStringList& block)
{
    if (IsFt800(FSettings)) {
        for (const QString& line : block) {
            QString name;
            QString value;
            SplitNameValue(line, name, value);
            TSettingsField* f = name.isEmpty() ? nullptr : FSettings.Form.Find(name + QStringLiteral("_FT800"));
            if (!f || f->Parent() != FSettings.Form.Find(QStringLiteral("TFT_Connections_GB_FT800"))) {
                if (!name.isEmpty())
                    NoteSetting(QStringLiteral("TFT_CONNECTION line %1 has no field; left out").arg(Shown(line)));
                continue;
            }
            if (f->Kind() == TFieldKind::LabeledEdit) {
                f->SetText(value);
                f->SetVisible(true);
            } else if (f->Kind() == TFieldKind::ComboBox) {
                RestoreCombo(*f, value, name);
                f->SetVisible(true);
            } else if (f->Kind() == TFieldKind::CheckBox) {
                bool flag = false;
                if (ParseBool(value, flag))
                    f->SetChecked(flag);
                else
                    NoteSetting(QStringLiteral("%1 %2 changed to %3")
                                    .arg(name, Shown(value), Shown(UpperBoolText(f->Checked()))));
            }
        }
        return;
    }
    for (int n = 0; n <= 27; ++n)
        FSettings.Field(QStringLiteral("LabeledEdit%1").arg(n)).SetVisible(false);
    int plain = 0;
    int direction = 0;
    for (const QString& line : block) {
        QString name;
        QString value;
        SplitNameValue(line, name, value);
        if (name.isEmpty())
            continue;
        TSettingsField* edit = FSettings.NextConnectionEdit(name, plain, direction);
        if (!edit) {
            NoteSetting(QStringLiteral("TFT_CONNECTION line %1 is one too many; left out").arg(Shown(line)));
            continue;
        }
        edit->SetLabelCaption(name);
        edit->SetText(value);
        edit->SetVisible(true);
    }
}

void TSettingsReader::RestoreSize(const QString& size)
{
    int w = 0, h = 0;
    if (!ParseDisplaySize(size, w, h))
        return;
    FProject.ProjectDimensions = size;
    FSettings.SetPageWidth(w);
    FSettings.SetPageHeight(h);
    const QString turned = QString::number(h) + u'x' + QString::number(w);
    const QString plainSize = QString::number(w) + u'x' + QString::number(h);
    int index = FSettings.SizeCB.Items().indexOf(plainSize);
    if (index < 0)
        index = FSettings.SizeCB.Items().indexOf(turned);
    if (index >= 0)
        FSettings.SizeCB.SetItemIndex(index);
    else
        FSettings.SizeCB.SetText(plainSize); // a size the controller does not list: kept as the file says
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
    int plain = 0;
    int direction = 0;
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
        TSettingsField* edit = FSettings.NextConnectionEdit(name, plain, direction);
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
        if (!value.isEmpty() || FRestore)
            FSettings.Field(QLatin1String(field)).SetText(value);
        return true;
    };

    if (begins("BOARD")) {
        const int index = FSettings.BoardCB.Items().indexOf(value);
        if (FRestore) {
            if (index >= 0) {
                FSettings.BoardCB.SetItemIndex(index);
                FSettings.FAppliedBoardIndex = index;
            } else if (!value.isEmpty()) {
                FSettings.BoardCB.SetText(value); // a board without a definition here: its name is kept
            }
            return true;
        }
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
        if (FRestore && FSettings.CompilerCB.Items().indexOf(value) < 0)
            FSettings.CompilerCB.SetText(value); // a compiler of the program's form the board does not list
        else
            SelectEqual(FSettings.CompilerCB, value, false);
        return true;
    }
    if (begins("CONTROLLER")) {
        if (!value.contains(QLatin1String("_8BIT")) && !value.contains(QLatin1String("_16BIT"))) {
            FSettings.SetControllerName(value);
            FSettings.FAppliedControllerName = value;
            SelectEqual(FSettings.ControllerCB, value, !FRestore);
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
        if (FRestore)
            FSettings.SetTouchControllerName(FSettings.TouchPanelControllerlCB.Text());
        return true;
    }
    if (has("DIMENSIONS") && FRestore) {
        RestoreSize(value);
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
        if (FRestore && FSettings.DeviceCB.Items().indexOf(value) < 0)
            FSettings.DeviceCB.SetText(value); // a device the list does not know: kept as the file says
        else
            SelectEqual(FSettings.DeviceCB, value, false);
        return true;
    }
    if (has("CLOCK") && !has("_")) {
        if (!value.isEmpty() || FRestore)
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
        if (!Block(lines, i, QStringLiteral("TFT_CONNECTION"), block))
            return false;
        if (!FRestore)
            return Connections(block);
        RestoreConnections(block);
        return true;
    }
    if (has("TP_CONNECTION_START")) {
        QStringList block;
        if (!Block(lines, i, QStringLiteral("TP_CONNECTION"), block))
            return false;
        TSettingsField& group = FSettings.Field("TP_Connections_GB");
        if (FRestore)
            for (TSettingsField* f : group.Children())
                if (f->Kind() == TFieldKind::Edit)
                    f->SetVisible(false);
        for (const QString& l : block) {
            QString name;
            QString v;
            SplitNameValue(l, name, v);
            TSettingsField* f = name.isEmpty() ? nullptr : FSettings.Form.Find(name);
            if (!FRestore) {
                if (f && f->Parent() == &group)
                    f->SetText(v);
            } else if (f && f->Parent() == &group && f->Kind() == TFieldKind::Edit) {
                f->SetText(v);
                f->SetVisible(true);
            } else if (!name.isEmpty()) {
                NoteSetting(QStringLiteral("TP_CONNECTION line %1 has no field; left out").arg(Shown(l)));
            }
        }
        return true;
    }
    if (has("TP_TSC2006_START")) {
        QStringList block;
        return Block(lines, i, QStringLiteral("TP_TSC2006"), block) && Tsc2006(block);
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
                                        "EnableTPCheckBox_STMPE610", "EnableTPCheckBox_TIVA");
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

QStringList TSettingsReader::VetHead(const QStringList& lines)
{
    static const char* const keys[] = {"BOARD", "COMPILER", "CONTROLLER", "TPCONTROLLER", "DIMENSIONS", "DEVICE", "CLOCK"};
    QStringList vetted = lines;
    const qsizetype start = IndexOfLine(lines, QStringLiteral("PROJECT_INFO_START")) + 1;
    QStringList seen;
    // The head ends where the first block or value line of the controller part begins.
    for (qsizetype i = start; i < vetted.size(); ++i) {
        QString name;
        QString value;
        SplitNameValue(vetted[i], name, value);
        if (name.isEmpty() || name == QLatin1String("VERSION"))
            continue;
        if (std::find_if(std::begin(keys), std::end(keys), [&name](const char* k) { return name == QLatin1String(k); })
            == std::end(keys))
            break;
        seen << name;
        value = LineValue(vetted[i]);
        bool stands = true;
        if (name == QLatin1String("COMPILER"))
            stands = KnownCompiler(value);
        else if (name == QLatin1String("CONTROLLER"))
            stands = ControllerKindOf(ControllerNameOf(value)) != DisplayCtl::_ctNone
                     || FSettings.ControllerCB.IndexOfItem(value, Qt::CaseInsensitive) >= 0;
        else if (name == QLatin1String("TPCONTROLLER"))
            stands = value.isEmpty() || FSettings.TouchPanelControllerlCB.Items().indexOf(value) >= 0
                     || QStringList{QStringLiteral("Default"), QStringLiteral("STMPE610"), QStringLiteral("TSC2006")}
                            .contains(value);
        else if (name == QLatin1String("DIMENSIONS"))
            stands = ValidDisplaySize(value);
        else if (name == QLatin1String("CLOCK"))
            stands = ValidClock(value);
        if (!stands) {
            FReplaced << std::pair{name, vetted[i].mid(vetted[i].indexOf(u'=') + 1).trimmed()};
            vetted[i] = QString(); // read as if the line were not there; the rules' choice stands and is named
        }
    }
    // Without these lines the rules' choice is taken, and named; the others keep what the store has.
    for (const char* key : {"COMPILER", "CONTROLLER", "DIMENSIONS", "DEVICE"})
        if (!seen.contains(QLatin1String(key)))
            FMissing << QLatin1String(key);
    return vetted;
}

void TSettingsReader::NameHeadCorrections()
{
    auto current = [this](const QString& key) -> QString {
        if (key == QLatin1String("BOARD"))
            return FSettings.BoardCB.Text();
        if (key == QLatin1String("COMPILER"))
            return FSettings.CompilerCB.Text();
        if (key == QLatin1String("CONTROLLER"))
            return FSettings.FControllerName;
        if (key == QLatin1String("TPCONTROLLER"))
            return FSettings.TouchPanelControllerlCB.Text();
        if (key == QLatin1String("DIMENSIONS"))
            return QString::number(FSettings.FPageWidth) + u'x' + QString::number(FSettings.FPageHeight);
        if (key == QLatin1String("DEVICE"))
            return FSettings.DeviceCB.Text();
        return FSettings.deviceClock.Text();
    };
    // A display size that cannot stand gives the size the controller's choice shows (320x240 without one).
    const bool sizeReplaced = FMissing.contains(QLatin1String("DIMENSIONS"))
                              || std::any_of(FReplaced.begin(), FReplaced.end(),
                                             [](const auto& r) { return r.first == QLatin1String("DIMENSIONS"); });
    if (sizeReplaced) {
        const TRulesAside aside(FSettings.Form);
        const QString shown = FSettings.SizeCB.Text();
        RestoreSize(ValidDisplaySize(shown) ? shown : QStringLiteral("320x240"));
    }
    for (const auto& [key, old] : FReplaced)
        NoteSetting(QStringLiteral("%1 %2 changed to %3").arg(key, Shown(old), Shown(current(key))));
    for (const QString& key : FMissing)
        NoteSetting(QStringLiteral("no %1 line; %2 taken").arg(key, Shown(current(key))));
}

void TSettingsReader::FollowRestoredChoices()
{
    const QString compiler = FSettings.CompilerCB.Text();
    const qsizetype blank = compiler.lastIndexOf(u' ');
    const QString device = FSettings.DeviceCB.Text();
    // The architecture as the compiler's change gives it (a device beginning with "STM" makes it 7 only when
    // the user picks that device).
    const bool stm = FSettings.FBoard && FSettings.FBoard->DefaultDevice.contains(QLatin1String("STM"));
    const uint8_t arch = ArchitectureOfFamily(blank < 0 ? compiler : compiler.mid(blank + 1), stm);
    auto arm = [](uint8_t a) { return a == Arch::_arARM || a == Arch::_arARM_ST; };
    // ARM stays ARM as the device made it (STM devices 7, others 6).
    if (arch != Arch::_arUnknown && arch != FSettings.FArchitecture && !(arm(arch) && arm(FSettings.FArchitecture))) {
        const TRulesAside aside(FSettings.Form);
        FSettings.FArchitecture = arch;
        FSettings.FillDevicesCB(arch == Arch::_arARM_ST ? Arch::_arARM : arch);
        const int index = FSettings.DeviceCB.Items().indexOf(device);
        if (index >= 0)
            FSettings.DeviceCB.SetItemIndex(index);
        else
            FSettings.DeviceCB.SetText(device);
    }
    // An ARM device sets the architecture as it does when the user picks it (STM devices 7, Stellaris and Tiva
    // devices 6); only the number follows, the restored fields stay as the file holds them.
    if (arm(FSettings.FArchitecture)) {
        if (device.startsWith(QLatin1String("STM")))
            FSettings.FArchitecture = Arch::_arARM_ST;
        else if (device.startsWith(QLatin1String("LM3S")) || device.startsWith(QLatin1String("LM4F"))
                 || device.startsWith(QLatin1String("TM4C")))
            FSettings.FArchitecture = Arch::_arARM;
    }
    // The language's change gives empty code memos their default code: the memos keep the file's lines.
    std::vector<std::pair<TSettingsField*, QStringList>> memos;
    for (const QString& memo : TProjectSettings::CodeMemoNames())
        memos.push_back({&FSettings.Field(memo), FSettings.Field(memo).Lines()});
    const bool changed = FSettings.FBoardDefChanged;
    FSettings.UpdateLanguageFromCompiler();
    FSettings.UpdateSourceFileExt();
    const TRulesAside aside(FSettings.Form);
    for (auto& [memo, lines] : memos)
        memo->SetLines(lines);
    FSettings.FBoardDefChanged = changed;
}

void TSettingsReader::RunRestoredClicks()
{
    // The handlers that only enable and show fields by the restored radio buttons and check boxes.
    for (const char* suffix : {"", "_FT800", "_STMPE610", "_TSC2006"}) {
        for (const char* radio : {"Preset_RB", "Manual_RB"}) {
            TSettingsField& r = FSettings.Field(QLatin1String(radio) + QLatin1String(suffix));
            if (r.Checked() && r.Enabled() && r.OnClick)
                r.OnClick(r);
        }
    }
    for (const char* name : {"EnableTPCheckBox", "EnableTPCheckBox_FT800", "EnableTPCheckBox_STMPE610",
                             "EnableTPCheckBox_TIVA", "Enable_Interrupts_STMPE610", "SetActiveCB"}) {
        TSettingsField& box = FSettings.Field(QLatin1String(name));
        if (box.OnClick)
            box.OnClick(box);
    }
}

bool TSettingsReader::Read(const QStringList& fileLines, QString* error)
{
    const QStringList lines = VetHead(fileLines);
    const qsizetype start = IndexOfLine(lines, QStringLiteral("PROJECT_INFO_START")) + 1; // 0 without the line
    auto pass = [&]() {
        for (qsizetype i = start; i < lines.size(); ++i)
            if (!Line(lines, i)) {
                if (error)
                    *error = FError;
                return false;
            }
        return true;
    };
    // First the rules fill the lists (compilers, devices, sizes, connection lines) as the choices say; then
    // every value is put back as the file holds it: reading a project changes none of its settings.
    if (!pass())
        return false;
    {
        const TRulesAside aside(FSettings.Form);
        FRestore = true;
        const bool restored = pass();
        FRestore = false;
        if (!restored)
            return false;
    }
    FollowRestoredChoices();
    RunRestoredClicks();
    NameHeadCorrections();
    return true;
}

} // namespace

bool LoadProject_Settings(TProjectState& project, const QStringList& fileLines, QString* error)
{
    TSettingsReader reader(project);
    return reader.Read(fileLines, error);
}
