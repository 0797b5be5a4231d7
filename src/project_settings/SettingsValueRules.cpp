/*
 * Decides whether the text of a settings field can be pasted into generated code, and collects the
 * refusals into one message for the user. A field name leads to a rule in a fixed table, the rule
 * and the field's text give a fault string, and an empty fault string means the text is accepted.
 * The problem collector files each fault under the page, group box and label where the user finds
 * the field, in the order the checks are made. Its message is built from what has been added so
 * far, so the checks have to run before it is asked for.
 */
#include "project_settings/SettingsValueRules.h"

#include "platform/Identifiers.h"
#include "project_settings/ProjectSettingsForm.h"

#include <QRegularExpression>

#include <limits>

namespace {

constexpr qint64 Word = 0xFFFF;
// Also steers the wording of a fault: a rule with this maximum and no negative minimum shows its
// upper bound in hexadecimal.
constexpr qint64 DWord = 0xFFFFFFFFLL;
constexpr qint64 Timing = 4095; // the display timing registers are 12 bits wide

using K = TSettingsValueKind;

// Every settings text that a generator pastes into code as it stands. Fields chosen from a list the generators
// turn into their own constants are not here.
const TSettingsValueRule Rules[] = {
    // Classic: touch panel pins and values.
    {"DRIVEX_LEFT", K::Pin},
    {"DRIVEX_RIGHT", K::Pin},
    {"DRIVEY_UP", K::Pin},
    {"DRIVEY_DOWN", K::Pin},
    {"DRIVEX_LEFT_DIRECTION", K::Pin},
    {"DRIVEX_RIGHT_DIRECTION", K::Pin},
    {"DRIVEY_UP_DIRECTION", K::Pin},
    {"DRIVEY_DOWN_DIRECTION", K::Pin},
    {"TSC2006_CS_Edt", K::Pin},
    {"TSC2006_CS_Direction_Edt", K::Pin},
    {"TSC2006_RST_Edt", K::Pin},
    {"TSC2006_RST_Direction_Edt", K::Pin},
    {"READ_X_CH_NO", K::Integer, 0, 255},
    {"READ_Y_CH_NO", K::Integer, 0, 255},
    {"ADC_THRESHOLD", K::Integer, 0, Word},
    {"XMIN_Edit", K::Integer, 0, Word},
    {"XMAX_Edit", K::Integer, 0, Word},
    {"YMIN_Edit", K::Integer, 0, Word},
    {"YMAX_Edit", K::Integer, 0, Word},
    {"STMPE610_THRESHOLD", K::Integer, 0, Word},
    {"FIFO_Threshold_Size_STMPE610", K::Integer, 0, 255},
    {"XMIN_STMPE610", K::Integer, 0, Word},
    {"XMAX_STMPE610", K::Integer, 0, Word},
    {"YMIN_STMPE610", K::Integer, 0, Word},
    {"YMAX_STMPE610", K::Integer, 0, Word},
    {"TSC2006_THRESHOLD_Edt", K::Integer, 0, Word},
    {"XMIN_TSC2006", K::Integer, 0, Word},
    {"XMAX_TSC2006", K::Integer, 0, Word},
    {"YMIN_TSC2006", K::Integer, 0, Word},
    {"YMAX_TSC2006", K::Integer, 0, Word},
    // Classic: the internal controller.
    {"CLOCK_FREQUENCY_TIVA", K::Integer, 1, DWord},
    {"HORIZONTAL_BACK_PORCH_TIVA", K::Integer, 0, Timing},
    {"HORIZONTAL_SYNC_WIDTH_TIVA", K::Integer, 0, Timing},
    {"HORIZONTAL_FRONT_PORCH_TIVA", K::Integer, 0, Timing},
    {"VERTICAL_BACK_PORCH_TIVA", K::Integer, 0, Timing},
    {"VERTICAL_SYNC_WIDTH_TIVA", K::Integer, 0, Timing},
    {"VERTICAL_FRONT_PORCH_TIVA", K::Integer, 0, Timing},
    {"MAPPED_MEMORY_SPACE_TIVA", K::Integer, 0, DWord},
    {"MEMORY_SPACE_OFFSET_TIVA", K::HexDigits, 0, DWord},
    // Both families: the device and its clock (left empty, they add nothing).
    {"DeviceCB", K::Name, 0, 0, true},
    {"deviceClock", K::Integer, 1, DWord, true},
    // EVE: module connections, display, clock, backlight and touch engine (an unchosen capacitive mode adds
    // nothing).
    {"RST_FT800", K::Pin},
    {"CS_FT800", K::Pin},
    {"RST_Direction_FT800", K::Pin},
    {"CS_Direction_FT800", K::Pin},
    {"SPI_No_FT800", K::Integer, 0, 15},
    {"Oscillator_FT800", K::Name},
    {"CTouch_Mode_FT800", K::Name, 0, 0, true},
    {"VSynch0_FT800", K::Integer, 0, Timing},
    {"VSynch1_FT800", K::Integer, 0, Timing},
    {"VOffset_FT800", K::Integer, 0, Timing},
    {"VCycle_FT800", K::Integer, 0, Timing},
    {"HSynch0_FT800", K::Integer, 0, Timing},
    {"HSynch1_FT800", K::Integer, 0, Timing},
    {"HOffset_FT800", K::Integer, 0, Timing},
    {"HCycle_FT800", K::Integer, 0, Timing},
    {"Scanline_FT800", K::Integer, 0, Timing},
    {"Clock_Frequency_FT800", K::Integer, 1, DWord},
    {"Clock_Prescaler_FT800", K::Integer, 0, 255},
    {"BackLight_Frequency_FT800", K::Integer, 0, 16383},
    {"BackLight_Intensity_FT800", K::Integer, 0, 128},
    {"Touch_Charge_FT800", K::Integer, 0, Word},
    {"Touch_Settle_FT800", K::Integer, 0, 15},
    {"Touch_Oversample_FT800", K::Integer, 0, 15},
    {"Touch_Threshold_FT800", K::Integer, 0, Word},
    {"Transform_A_FT800", K::Integer, -0x80000000LL, DWord},
    {"Transform_B_FT800", K::Integer, -0x80000000LL, DWord},
    {"Transform_C_FT800", K::Integer, -0x80000000LL, DWord},
    {"Transform_D_FT800", K::Integer, -0x80000000LL, DWord},
    {"Transform_E_FT800", K::Integer, -0x80000000LL, DWord},
    {"Transform_F_FT800", K::Integer, -0x80000000LL, DWord},
};

// The display connection edits "LabeledEdit0" to "LabeledEdit27" all hold pins.
const TSettingsValueRule DisplayPin{"LabeledEdit", K::Pin};

// A text fit to show inside a message: its first 40 characters, control characters as "?".
QString Shown(const QString& text)
{
    // The cut comes before the replacement, so only characters that will be shown are examined.
    QString shown = text.left(40);
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    // Tests the full text, not the cut one: 40 characters appear whole, 41 appear as the first 40
    // and "...".
    return text.size() > 40 ? shown + QStringLiteral("...") : shown;
}

// The text a field gives the code: a slider's position, any other field's text.
QString ValueText(const TSettingsField& field)
{
    // A slider's number goes through the same rules as typed text.
    return field.Kind() == TFieldKind::RangeSlider ? QString::number(field.Position()) : field.Text();
}

} // namespace

// Does not trim, so callers that tolerate surrounding blanks must trim first.
bool IsSettingsName(const QString& text)
{
    return text.size() <= MaxSettingsIdentifier && IsIdentifier(text);
}

bool IsSettingsPlaceholder(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || (t.contains(QLatin1String("TODO"), Qt::CaseInsensitive) && IsSettingsName(t));
}

// Accepts one name, or two joined by a dot. The split is at the first dot, so "A.B.C" is tested as
// "A" and "B.C", and the length limit applies to each half separately.
bool IsPinName(const QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return IsSettingsName(text);
    return IsSettingsName(text.left(dot)) && IsSettingsName(text.mid(dot + 1));
}

// Reads a decimal number with an optional minus, or an unsigned hexadecimal one with "0x". Both
// bounds are inclusive, and no value is returned for anything malformed, too large or out of
// range.
std::optional<qint64> SettingsInteger(const QString& text, qint64 min, qint64 max)
{
    // 19 digits can still exceed 64 bits: 9999999999999999999 matches here, but the conversion
    // then clears ok.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,19}$"));
    static const QRegularExpression hex(QStringLiteral("^0[xX][0-9A-Fa-f]{1,16}$"));
    const QString t = text.trimmed();
    bool ok = false;
    qint64 value = 0;
    if (decimal.match(t).hasMatch())
        value = t.toLongLong(&ok, 10);
    else if (hex.match(t).hasMatch()) {
        // Read as unsigned because 16 digits can exceed the signed range; 0x8000000000000000 is
        // refused before the cast could turn it negative.
        const quint64 u = t.mid(2).toULongLong(&ok, 16);
        ok = ok && u <= quint64(std::numeric_limits<qint64>::max());
        value = qint64(u);
    }
    // ok is still false when neither pattern matched.
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// The result points into static data, so the caller must not delete it. Null means that the field
// has no rule.
const TSettingsValueRule* SettingsValueRuleOf(const QString& field)
{
    for (const TSettingsValueRule& rule : Rules)
        if (field.compare(QLatin1String(rule.Field), Qt::CaseInsensitive) == 0)
            return &rule;
    // Anchored and limited to 0 to 27, so "LabeledEdit28" and "LabeledEdit07" get no rule from it.
    static const QRegularExpression displayPin(QStringLiteral("^LabeledEdit([0-9]|1[0-9]|2[0-7])$"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (displayPin.match(field).hasMatch())
        return &DisplayPin;
    return nullptr;
}

QString SettingsValueFault(const TSettingsValueRule& rule, const QString& text)
{
    if (IsSettingsPlaceholder(text))
        return rule.MayBeEmpty && text.isEmpty() ? QString() : QStringLiteral("not filled in");
    switch (rule.Kind) {
    case K::Pin:
        return IsPinName(text.trimmed()) ? QString() : QStringLiteral("not a pin name");
    case K::Name:
        return IsSettingsName(text.trimmed()) ? QString() : QStringLiteral("not a name");
    case K::Integer:
    case K::HexDigits: {
        QString t = text.trimmed();
        // Without the prefix, "4000" would be read as decimal; with it the value is 0x4000, which
        // is 16384. A minus sign ends up behind the prefix and matches no number pattern.
        if (rule.Kind == K::HexDigits && !t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            t.prepend(QStringLiteral("0x"));
        // Tests whether there is a value, not what it is, so an accepted 0 passes.
        if (SettingsInteger(t, rule.Min, rule.Max))
            return {};
        // Gives "1 to 0xffffffff" for a clock, but "-2147483648 to 4294967295" for the transform
        // values, whose minimum is negative.
        const QString range = rule.Max == DWord && rule.Min >= 0
                                  ? QStringLiteral("%1 to 0x%2").arg(rule.Min).arg(rule.Max, 0, 16)
                                  : QStringLiteral("%1 to %2").arg(rule.Min).arg(rule.Max);
        return (rule.Kind == K::HexDigits ? QStringLiteral("not a hexadecimal number from ")
                                          : QStringLiteral("not a whole number from "))
               + range;
    }
    }
    return {};
}

// Climbs from the field outwards and stops at the first page. The innermost group box with a
// caption wins, as one without leaves the group empty for the next.
TSettingsFieldPlace PlaceOfSettingsField(const TSettingsField& field)
{
    TSettingsFieldPlace place;
    place.Label = field.LabelCaption().trimmed();
    for (const TSettingsField* p = field.Parent(); p; p = p->Parent()) {
        if (p->Kind() == TFieldKind::Page) {
            place.Page = p->Caption().trimmed();
            break;
        }
        if (place.Group.isEmpty() && p->Kind() == TFieldKind::GroupBox)
            place.Group = p->Caption().trimmed();
    }
    // A field without a caption is still identifiable in the message.
    if (place.Label.isEmpty())
        place.Label = field.Name();
    return place;
}

void TSettingsValueProblems::Add(const TSettingsField& field, const QString& reason)
{
    // One report per field name: the first reason stays and later ones are dropped.
    if (FFields.contains(field.Name()))
        return;
    FFields << field.Name();
    const TSettingsFieldPlace place = PlaceOfSettingsField(field);
    // FPages and FEntries run in parallel, so a new page must be appended to both.
    qsizetype page = FPages.indexOf(place.Page);
    if (page < 0) {
        FPages << place.Page;
        FEntries.append(QList<TGroup>());
        page = FPages.size() - 1;
    }
    // Both arguments go in with one call, so a "%2" typed by the user is shown as it stands and
    // not replaced.
    const QString named = QStringLiteral("%1 (\"%2\")")
                              .arg((place.Group.isEmpty() ? QString() : place.Group + u' ') + place.Label, Shown(ValueText(field)));
    // Fields named one after the other for the same reason share it: "RST ("Todo"), CS ("Todo"): not filled in".
    QList<TGroup>& groups = FEntries[page];
    // Only the last group is compared: reasons A, B, A on one page give three groups, which keeps
    // the fields in order.
    if (groups.isEmpty() || groups.last().Reason != reason)
        groups.append(TGroup{reason, {}});
    groups.last().Fields << named;
}

// Takes the rule from the caller, so a field outside the table can be checked too. False means
// refused, even if the field was already reported.
bool TSettingsValueProblems::Check(const TSettingsField& field, const TSettingsValueRule& rule)
{
    const QString fault = SettingsValueFault(rule, ValueText(field));
    if (fault.isEmpty())
        return true;
    Add(field, fault);
    return false;
}

// A field without a rule passes unchecked.
bool TSettingsValueProblems::Check(const TSettingsField& field)
{
    const TSettingsValueRule* rule = SettingsValueRuleOf(field.Name());
    return !rule || Check(field, *rule);
}

QString TSettingsValueProblems::Message() const
{
    QStringList text{QStringLiteral("These settings cannot go into the generated code; correct them in Project Settings "
                                    "and generate again:")};
    for (qsizetype i = 0; i < FPages.size(); ++i) {
        QStringList groups;
        for (const TGroup& g : FEntries[i])
            groups << g.Fields.join(QStringLiteral(", ")) + QStringLiteral(": ") + g.Reason;
        text << QStringLiteral("\"%1\" page: %2").arg(FPages[i], groups.join(QStringLiteral("; ")));
    }
    return text.join(u'\n');
}
