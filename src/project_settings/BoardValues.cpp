/*
 * Takes snapshots of the board pages' fields, compares them and puts them back, so that values a
 * user typed can survive a change of compiler. Take records the fields, TypedMissingFrom compares
 * the snapshot with a later one and with the program's own values, AskKeepPins puts the resulting
 * names to the user, and PutBack restores the snapshot. Snapshots hold plain pointers to the
 * form's fields, so they must not be used after those fields are gone.
 */
#include "project_settings/BoardValues.h"

#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/ProjectSettingsFields.h"
#include "project_settings/SettingsValueRules.h"

namespace {

// The pages whose edits and combo boxes are board values (pins, timings, calibration).
const char* const kBoardValuePages[] = {"TFT_Connection_Page", "FT800_Connection_Page", "TIVA_Connection_Page",
                                        "Default_TP_Page",     "FT800_TP_page",         "STMPE610_TP_Page",
                                        "TIVA_TP_Page"};

bool OnBoardValuePage(const TSettingsField& field)
{
    // The walk starts at the parent and goes all the way up, so fields nested in group boxes count
    // as well.
    for (const TSettingsField* p = field.Parent(); p; p = p->Parent())
        for (const char* page : kBoardValuePages)
            if (p->Name() == QLatin1String(page))
                return true;
    return false;
}

// Combo boxes and labels never count as typed, whatever they show.
bool IsTypedEdit(TFieldKind kind, const QString& text)
{
    return kind != TFieldKind::ComboBox && kind != TFieldKind::Label && !IsSettingsPlaceholder(text);
}

} // namespace

uint8_t DeviceFamilyOf(uint8_t architecture)
{
    return architecture == Arch::_arARM_ST ? uint8_t(Arch::_arARM) : architecture;
}

uint8_t ArmArchitectureOfDevice(const QString& device, uint8_t otherwise)
{
    // Matching is case-sensitive and by prefix; a name that fits neither group leaves the caller's
    // architecture standing.
    if (device.startsWith(QLatin1String("STM")))
        return Arch::_arARM_ST;
    if (device.startsWith(QLatin1String("LM3S")) || device.startsWith(QLatin1String("LM4F")) ||
        device.startsWith(QLatin1String("TM4C")))
        return Arch::_arARM;
    return otherwise;
}

bool IsValueFieldKind(TFieldKind kind)
{
    return kind == TFieldKind::Edit || kind == TFieldKind::LabeledEdit || kind == TFieldKind::NumericEdit ||
           kind == TFieldKind::ComboBox;
}

bool IsBoardValueField(const TSettingsField& field)
{
    return IsValueFieldKind(field.Kind()) && OnBoardValuePage(field);
}

TBoardValues TBoardValues::Take(const TProjectSettings& settings)
{
    TBoardValues values;
    for (const auto& field : settings.Form.Fields()) {
        TSettingsField* f = field.get();
        // Labels are recorded too, since PutBack must restore their captions and visibility
        // together with the values.
        if (!(IsValueFieldKind(f->Kind()) || f->Kind() == TFieldKind::Label) || !OnBoardValuePage(*f))
            continue;
        // The name the user knows the value by: its label's caption.
        QString name = f->Kind() == TFieldKind::LabeledEdit ? f->LabelCaption() : QString();
        // The field's own caption goes first, then that of its separate label, and finally the
        // field name, so a value without a caption can still be named in the question.
        if (const TSettingsField* label = settings.Form.Find(OwnLabelField(f->Name())); name.isEmpty() && label)
            name = label->Caption();
        values.FValues.push_back({f, f->Text(), f->LabelCaption(), name.isEmpty() ? f->Name() : name,
                                  f->ItemIndex(), f->Visible()});
    }
    return values;
}

// This snapshot is the state before the change. If a field held "5", the program gives "7" and the
// field now holds "7", its name is listed; had the program also given "5" under the same label, it
// would be skipped as not typed.
QStringList TBoardValues::TypedMissingFrom(const TBoardValues& now, const TBoardValues& given) const
{
    auto valueOf = [](const TBoardValues& values, const TSettingsField* field) -> const TValue* {
        for (const TValue& v : values.FValues)
            if (v.Field == field)
                return &v;
        return nullptr;
    };
    QStringList names;
    for (const TValue& v : FValues) {
        if (!IsTypedEdit(v.Field->Kind(), v.Text))
            continue;
        // A field missing from the given values counts as typed, and so does the same text under a
        // different label, because it then belongs to another line.
        const TValue* program = valueOf(given, v.Field);
        if (program && program->Text == v.Text && program->Label == v.Label)
            continue;
        const TValue* n = valueOf(now, v.Field);
        // Hiding matters just for a field that was visible before. A field absent from the later
        // snapshot is not reported.
        if (n && (n->Text != v.Text || n->Label != v.Label || (v.Visible && !n->Visible)))
            names << v.Name;
    }
    return names;
}

void TBoardValues::PutBack() const
{
    for (const TValue& v : FValues) {
        TSettingsField& f = *v.Field;
        const auto handler = std::move(f.OnChange);
        // A moved-from handler is not guaranteed to be empty, so it is cleared explicitly before
        // any setter can call it.
        f.OnChange = nullptr;
        // The index is used only while it fits the present list: index 5 in a list now holding 3
        // items falls through to restoring the text.
        if (f.Kind() == TFieldKind::ComboBox && v.Index >= 0 && v.Index < f.Items().size())
            f.SetItemIndex(v.Index);
        else if (f.Kind() != TFieldKind::Label)
            f.SetText(v.Text);
        f.SetLabelCaption(v.Label);
        f.SetVisible(v.Visible);
        f.OnChange = handler;
    }
}

TBoardValues TBoardValues::ConnectionLines() const
{
    TBoardValues lines;
    for (const TValue& v : FValues) {
        const TSettingsField* group = v.Field->Parent();
        // Only the direct parent is tested here, so a field nested deeper inside these groups
        // would be left out.
        if (group && (group->Name() == QLatin1String("TFT_Connections_GB") || group->Name() == QLatin1String("TP_Connections_GB")))
            lines.FValues.push_back(v);
    }
    return lines;
}

bool AskKeepPins(const QStringList& replaced, const QString& fromFamily, const QString& toFamily)
{
    const int shownNames = 8;
    QString names = QStringList(replaced.mid(0, shownNames)).join(QStringLiteral(", "));
    // With 11 names, the first 8 are shown, followed by "and 3 more".
    if (replaced.size() > shownNames)
        names += QStringLiteral(" and %1 more").arg(replaced.size() - shownNames);
    const int answer = dmDialogs().ShowConfirmation(
        QStringLiteral("Keep your pins?"),
        QStringLiteral("You set pins or values of the board for %1: %2. The compiler for %3 comes with its own "
                       "connection lines.\r\nDo you want to keep your pins?")
            .arg(fromFamily, names, toFamily),
        QStringLiteral("If you choose \"Yes\" your values stay as they are (change them for the new device where they "
                       "need changes).\r\nChoosing \"No\" replaces them with the connection lines of the compiler for "
                       "%1; choosing a compiler for %2 again brings your values back.")
            .arg(toFamily, fromFamily));
    return answer != mrNo;
}
