/*
 * Describes the settings section as data and cuts its text into items. Each table row ties a key
 * to a settings field and to the way its value is converted, and the writer and the reader both go
 * through these rows, so a row added here takes effect in both directions. SettingsSectionItems
 * splits the section into lines and blocks, SplitKeyValue takes a line apart, and KeyedBlockOf and
 * KeyedLineOf lead from the names found back to the rows. The tables are constant and shared, and
 * callers get references or pointers into them.
 */
#include "project/ProjectSettingsKeys.h"

#include "project/ProjectBoolText.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/SettingsValueRules.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

using V = TKeyedValue;

// The key text is written out as it stands, padding included, while Name() cuts it at "=" for
// look-ups. Changing the padding therefore changes the saved file but not what can be read. Rows
// are written in table order.
const TKeyedLine ResistiveLines[] = {
    {"TP_CHECKED    = ", "EnableTPCheckBox", V::BoolOr},
    {"READX_ADCHNO  = ", "READ_X_CH_NO", V::Number},
    {"READY_ADCHNO  = ", "READ_Y_CH_NO", V::Number},
    {"THRESHOLD     = ", "ADC_THRESHOLD", V::Number},
    {"XMIN          = ", "XMIN_Edit", V::Number},
    {"XMAX          = ", "XMAX_Edit", V::Number},
    {"YMIN          = ", "YMIN_Edit", V::Number},
    {"YMAX          = ", "YMAX_Edit", V::Number},
};

// The seven INTERRUPT_TRIGGERS rows share one check list field; the number at the end of the row
// picks the item, counted from 0.
const TKeyedLine Stmpe610Lines[] = {
    {"ADC_VOLT_REF        = ", "ADC_Volt_Ref_STMPE610", V::Choice},
    {"ADC_RESOLUTION      = ", "ADC_Resolution_STMPE610", V::Choice},
    {"ADC_SAMPLE_TIME     = ", "ADC_Sample_Time_STMPE610", V::Choice},
    {"AVERAGE_SAMPLE_CTRL = ", "Average_Sample_Ctrl_STMPE610", V::Choice},
    {"ADC_CLOCK           = ", "ADC_Clock_STMPE610", V::Choice},
    {"TOUCH_DETECT_DELAY  = ", "Touch_Detect_Delay_STMPE610", V::Choice},
    {"TP_SETTLING_TIME    = ", "TP_Settling_Time_STMPE610", V::Choice},
    {"TRACKING_INDEX      = ", "Tracking_Index_STMPE610", V::Choice},
    {"TP_I2C_ADDRESS      = ", "TP_I2C_Address_STMPE610", V::Choice},
    {"FIFO_THRESHOLD_SIZE = ", "FIFO_Threshold_Size_STMPE610", V::Number},
    {"TP_IDRIVE           = ", "TP_IDrive_STMPE610", V::Choice},
    {"TP_THRESHOLD        = ", "STMPE610_THRESHOLD", V::Number},
    {"ENABLE_INTERRUPTS   = ", "Enable_Interrupts_STMPE610", V::Bool},
    {"INTERRUPT_TRIGGERS0 = ", "Interrupt_Triggers_STMPE610", V::Item, 0},
    {"INTERRUPT_TRIGGERS1 = ", "Interrupt_Triggers_STMPE610", V::Item, 1},
    {"INTERRUPT_TRIGGERS2 = ", "Interrupt_Triggers_STMPE610", V::Item, 2},
    {"INTERRUPT_TRIGGERS3 = ", "Interrupt_Triggers_STMPE610", V::Item, 3},
    {"INTERRUPT_TRIGGERS4 = ", "Interrupt_Triggers_STMPE610", V::Item, 4},
    {"INTERRUPT_TRIGGERS5 = ", "Interrupt_Triggers_STMPE610", V::Item, 5},
    {"INTERRUPT_TRIGGERS6 = ", "Interrupt_Triggers_STMPE610", V::Item, 6},
    {"INTERRUPT_POLARITY  = ", "Interrupt_Polarity_STMPE610", V::Choice},
    {"INTERRUPT_TYPE      = ", "Interrupt_Type_STMPE610", V::Choice},
    {"XMIN                = ", "XMIN_STMPE610", V::Number},
    {"XMAX                = ", "XMAX_STMPE610", V::Number},
    {"YMIN                = ", "YMIN_STMPE610", V::Number},
    {"YMAX                = ", "YMAX_STMPE610", V::Number},
    {"ROTATION            = ", "Rotation_STMPE610", V::Choice},
};

// ADC_RESOLUTION stands in the STMPE610 table too. That causes no clash, because a key is looked
// up within its own block and the two rows name different fields.
const TKeyedLine Tsc2006Lines[] = {
    {"TSC2006_CS            = ", "TSC2006_CS_Edt", V::Text},
    {"TSC2006_CS_DIRECTION  = ", "TSC2006_CS_Direction_Edt", V::Text},
    {"TSC2006_RST           = ", "TSC2006_RST_Edt", V::Text},
    {"TSC2006_RST_DIRECTION = ", "TSC2006_RST_Direction_Edt", V::Text},
    {"ADC_RESOLUTION        = ", "ADC_Resolution_CB_TSC2006", V::Choice},
    {"ADC_CONVERSION_CLOCK  = ", "ADC_Conversion_Clock_CB_TSC2006", V::Choice},
    {"STABILIZATION_TIME    = ", "Stabilization_Time_CB_TSC2006", V::Choice},
    {"PRECHARGE_TIME        = ", "Precharge_Time_CB_TSC2006", V::Choice},
    {"SENSE_TIME            = ", "Sense_Time_CB_TSC2006", V::Choice},
    {"LONGER_SAMPLING_MODE  = ", "Longer_Sampling_Mode_CB_TSC2006", V::Choice},
    {"TOUCH_TRESHOLD        = ", "TSC2006_THRESHOLD_Edt", V::Number},
    {"X_MIN                 = ", "XMIN_TSC2006", V::Number},
    {"X_MAX                 = ", "XMAX_TSC2006", V::Number},
    {"Y_MIN                 = ", "YMIN_TSC2006", V::Number},
    {"Y_MAX                 = ", "YMAX_TSC2006", V::Number},
};

// Apart from the two mode rows these are Number rows, so the reader holds them to the value rule
// of their field, if it has one.
const TKeyedLine Ft800TouchLines[] = {
    {"TOUCH_MODE       = ", "Touch_Mode_FT800", V::Choice},
    {"TOUCH_ADC_MODE   = ", "Touch_ADC_Mode_FT800", V::Choice},
    {"TOUCH_CHARGE     = ", "Touch_Charge_FT800", V::Number},
    {"TOUCH_SETTLE     = ", "Touch_Settle_FT800", V::Number},
    {"TOUCH_OVERSAMPLE = ", "Touch_Oversample_FT800", V::Number},
    {"TOUCH_THRESHOLD  = ", "Touch_Threshold_FT800", V::Number},
    {"TRANSFORM_A      = ", "Transform_A_FT800", V::Number},
    {"TRANSFORM_B      = ", "Transform_B_FT800", V::Number},
    {"TRANSFORM_C      = ", "Transform_C_FT800", V::Number},
    {"TRANSFORM_D      = ", "Transform_D_FT800", V::Number},
    {"TRANSFORM_E      = ", "Transform_E_FT800", V::Number},
    {"TRANSFORM_F      = ", "Transform_F_FT800", V::Number},
};

// The last two keys are longer than the column the others are padded to. Reading does not mind,
// since the key is trimmed. The intensity is a Slider row: its value comes from the field's
// position and not from its text.
const TKeyedLine Ft800DisplayLines[] = {
    {"VSYNCH0         = ", "VSynch0_FT800", V::Number},
    {"VSYNCH1         = ", "VSynch1_FT800", V::Number},
    {"VOFFSET         = ", "VOffset_FT800", V::Number},
    {"VCYCLE          = ", "VCycle_FT800", V::Number},
    {"HSYNCH0         = ", "HSynch0_FT800", V::Number},
    {"HSYNCH1         = ", "HSynch1_FT800", V::Number},
    {"HOFFSET         = ", "HOffset_FT800", V::Number},
    {"HCYCLE          = ", "HCycle_FT800", V::Number},
    {"RENDER          = ", "Render_FT800", V::Choice},
    {"SCANLINE        = ", "Scanline_FT800", V::Number},
    {"ROTATE          = ", "Rotate_FT800", V::Choice},
    {"CLOCK_FREQUENCY = ", "Clock_Frequency_FT800", V::Number},
    {"CLOCK_PRESCALER = ", "Clock_Prescaler_FT800", V::Number},
    {"CLOCK_POLARITY  = ", "Clock_Polarity_FT800", V::Choice},
    {"CLOCK_SPREAD    = ", "Clock_Spread_FT800", V::Choice},
    {"OUT_BITS_RED    = ", "Out_Bits_Red_FT800", V::Choice},
    {"OUT_BITS_GREEN  = ", "Out_Bits_Green_FT800", V::Choice},
    {"OUT_BITS_BLUE   = ", "Out_Bits_Blue_FT800", V::Choice},
    {"RGB_ORDER       = ", "RGB_Order_FT800", V::Choice},
    {"BIT_ORDER       = ", "Bit_Order_FT800", V::Choice},
    {"BACKLIGHT_FREQUENCY = ", "BackLight_Frequency_FT800", V::Number},
    {"BACKLIGHT_INTENSITY = ", "BackLight_Intensity_FT800", V::Slider},
};

// The empty name means that the lines stand in the section without markers; KeyedBlockOf passes
// this block over.
const TKeyedBlock Resistive{"", ResistiveLines};
const TKeyedBlock Stmpe610{"TP_STMPE610", Stmpe610Lines};
const TKeyedBlock Tsc2006{"TP_TSC2006", Tsc2006Lines};
const TKeyedBlock Ft800Touch{"TOUCH_PANEL", Ft800TouchLines};
const TKeyedBlock Ft800Display{"TFT_PARAMETERS", Ft800DisplayLines};
// Holds addresses and no copies, because the settings reader recognises the STMPE610 block by
// comparing its address.
const TKeyedBlock* const Blocks[] = {&Resistive, &Stmpe610, &Tsc2006, &Ft800Touch, &Ft800Display};

// These blocks hold free source text, so their lines are copied to and from the memo without being
// split at "=".
const TCodeBlock Codes[] = {
    {"ADC_CODE", "ADC_CODE_Memo"},
    {"INIT_MCU_CODE", "InitMCU_Memo"},
    {"AUXILIARY_CODE", "AdditionalCode_Memo"},
    {"SET_INDEX_CODE", "SetIndex_Memo"},
    {"WRITE_COMMAND_CODE", "WriteCommand_Memo"},
    {"WRITE_DATA_CODE", "WriteData_Memo"},
    {"EXT_MEM_DECL_CODE", "GlobalDeclMEMO"},
    {"INIT_EXT_MEM_CODE", "InitCodeMEMO"},
    {"GET_DATA_CODE", "ReadCodeMEMO"},
};

// Blanks in front stay, so an indented end marker does not end a block. The result points into
// line and is valid only as long as that string lives.
QStringView RightTrimmed(const QString& line)
{
    qsizetype n = line.size();
    while (n > 0 && line[n - 1].isSpace())
        --n;
    return QStringView(line).left(n);
}

} // namespace

QString TKeyedLine::Name() const
{
    // "XMIN          = " gives "XMIN". Every key in the tables holds a "=", which marks where the
    // name ends.
    QString key = QString::fromLatin1(Key);
    return key.left(key.indexOf(u'=')).trimmed();
}

const TKeyedBlock& ResistiveKeys()
{
    return Resistive;
}
const TKeyedBlock& Stmpe610Keys()
{
    return Stmpe610;
}
const TKeyedBlock& Tsc2006Keys()
{
    return Tsc2006;
}
const TKeyedBlock& Ft800TouchKeys()
{
    return Ft800Touch;
}
const TKeyedBlock& Ft800DisplayKeys()
{
    return Ft800Display;
}

std::span<const TKeyedBlock* const> KeyedBlocks()
{
    return Blocks;
}

const TKeyedBlock* KeyedBlockOf(const QString& name)
{
    // Block names are compared with regard to case, unlike the keys inside a block. The test of
    // the first character skips the block without markers, so an empty name finds nothing.
    for (const TKeyedBlock* b : Blocks)
        if (*b->Name && name == QLatin1String(b->Name))
            return b;
    return nullptr;
}

const TKeyedLine* KeyedLineOf(const TKeyedBlock& block, const QString& key)
{
    for (const TKeyedLine& l : block.Lines)
        if (l.Name().compare(key, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QString KeyedValueText(const TProjectSettings& s, const TKeyedLine& l)
{
    // Text, Number and Choice rows share the default case: what the field shows is what gets
    // written, and no range is checked here.
    const TSettingsField& f = s.Field(QLatin1String(l.Field));
    switch (l.Value) {
    case TKeyedValue::Bool:
    case TKeyedValue::BoolOr:
        return BoolText(f.Checked());
    case TKeyedValue::Item:
        return BoolText(f.ItemChecked(l.Item));
    case TKeyedValue::Slider:
        return QString::number(f.Position());
    default:
        return f.Text();
    }
}

std::span<const TCodeBlock> CodeBlocks()
{
    return Codes;
}

bool IsCodeBlock(const QString& name)
{
    // Callers ask this before they treat a block's lines as "name = value" pairs.
    return std::any_of(std::begin(Codes), std::end(Codes),
                       [&name](const TCodeBlock& c) { return name == QLatin1String(c.Name); });
}

QString NumberInRange(const QString& field, const QString& value)
{
    const TSettingsValueRule* rule = SettingsValueRuleOf(field);
    const QString v = value.trimmed();
    // Whatever may stand is returned untouched, blanks included, and so is the value of a field
    // without an integer rule. Only text that breaks an integer rule goes on.
    if (!rule || rule->Kind != TSettingsValueKind::Integer || v.isEmpty() || v == QLatin1String("Todo")
        || SettingsInteger(v, rule->Min, rule->Max))
        return value;
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression hex(QStringLiteral("^0[xX][0-9A-Fa-f]+$"));
    qint64 n = 0;
    bool ok = false;
    if (decimal.match(v).hasMatch()) {
        n = v.toLongLong(&ok, 10);
        if (!ok) // more digits than any field holds
            n = v.startsWith(u'-') ? rule->Min : rule->Max;
    } else if (hex.match(v).hasMatch()) {
        // Compared as unsigned, so a large hexadecimal number does not turn negative. With a
        // maximum of 255, "0x1FF" is 511 and ends as "255"; one too long for 64 bits takes the
        // maximum as well.
        const qulonglong u = v.mid(2).toULongLong(&ok, 16);
        n = ok && u <= qulonglong(rule->Max) ? qint64(u) : rule->Max;
    } else {
        // Null and not merely empty: the reader's VetValue tells "no number" from an empty value
        // by isNull.
        return QString();
    }
    return QString::number(std::clamp(n, rule->Min, rule->Max));
}

bool SplitKeyValue(const QString& line, QString& name, QString& value)
{
    // The first "=" splits the line, so "A = b=c" gives "A" and "b=c". Without one the name is
    // still filled, and SettingsSectionItems uses it as the item's name.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) {
        name = line.trimmed();
        value.clear();
        return false;
    }
    name = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return true;
}

std::vector<TSectionItem> SettingsSectionItems(const QStringList& lines, qsizetype from, qsizetype* end)
{
    // Matches the whole trimmed line and capitals only, so "ADC_CODE_START" opens a block while
    // "Adc_Start" is a plain line.
    static const QRegularExpression start(QStringLiteral("^([A-Z][A-Z0-9_]*)_START$"));
    std::vector<TSectionItem> items;
    // A name whose end marker is missing after a line is missing after every later one too.
    QHash<QString, qsizetype> noEndAfter;
    qsizetype i = std::max<qsizetype>(from, 0);
    for (; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (trimmed.isEmpty())
            continue;
        // Reached only outside blocks, because a closed block is jumped over as a whole; the same
        // text inside a code block does not end the section.
        if (trimmed == QLatin1String("PROJECT_INFO_END"))
            break;
        TSectionItem item;
        // First and Last being equal is the sign below that no end marker has been found.
        item.First = item.Last = i;
        const QRegularExpressionMatch m = start.match(trimmed);
        if (m.hasMatch()) {
            const QString name = m.captured(1);
            const QString endMarker = name + QStringLiteral("_END");
            if (!noEndAfter.contains(name)) {
                // Looks for the end marker of this name alone, so start markers of other blocks in
                // between are plain text.
                for (qsizetype j = i + 1; j < lines.size(); ++j)
                    if (RightTrimmed(lines[j]) == endMarker) {
                        item.Last = j;
                        break;
                    }
                if (item.Last == i)
                    noEndAfter.insert(name, i);
            }
            // The jump goes to the end marker itself, and the loop's own step then moves past it.
            if (item.Last > i) {
                item.Name = name;
                item.Block = true;
                items.push_back(item);
                i = item.Last;
                continue;
            }
        }
        QString value;
        // A start marker without an end lands here and becomes a line item named like
        // "ADC_CODE_START", which the reader can report.
        SplitKeyValue(lines[i], item.Name, value);
        items.push_back(item);
    }
    if (end)
        *end = i;
    return items;
}
