/*
 * Stores the state of named form fields and decides which handlers run when code changes a value.
 * The form owns the fields and finds them through a lower-cased name index, while parents hold
 * plain pointers to their children. A setter stores the new state, then raises the revision and
 * tells the form's listener, and only then runs the field's own OnChange or OnClick where the
 * rules ask for it. A handler therefore reads the finished state and may set further fields in
 * turn.
 */
#include "project_settings/ProjectSettingsForm.h"

#include "platform/TextCodec.h"

#include <stdexcept>

TSettingsField::TSettingsField(TProjectSettingsForm* form, const QString& name, TFieldKind kind, TSettingsField* parent)
    : FForm(form), FName(name), FKind(kind), FParent(parent)
{
    // Children register themselves here, so a parent lists them in the order they were created.
    if (parent)
        parent->FChildren.push_back(this);
}

void TSettingsField::Changed()
{
    ++FRevision;
    if (FForm && FForm->OnFieldChanged)
        FForm->OnFieldChanged(*this);
}

void TSettingsField::RunChange()
{
    if (OnChange)
        OnChange(*this);
}

void TSettingsField::SetItems(const QStringList& items)
{
    FItems = items;
    // The old index could point past the end of the new entries, and Text() of a radio group
    // indexes them without an upper check.
    FItemIndex = -1;
    if (FKind == TFieldKind::ComboBox)
        FText.clear();
    // One check per entry, all off: checks do not carry over to entries of the same name.
    FItemChecks.assign(static_cast<size_t>(items.size()), false);
    Changed();
}

void TSettingsField::AddItem(const QString& item)
{
    // Selection and text stay as they are, even when a combo's typed text equals the new entry.
    FItems.append(item);
    FItemChecks.push_back(false);
    Changed();
}

int TSettingsField::IndexOfItem(const QString& text, Qt::CaseSensitivity cs) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems[i].compare(text, cs) == 0)
            return i;
    return -1;
}

void TSettingsField::SetItemIndex(int index)
{
    // With three entries, 3 or -2 ends up as -1, no selection.
    if (index < -1 || index >= FItems.size())
        index = -1;
    // Taken before the index moves, since a radio group's text is derived from it. Moving between
    // two entries with equal text thus runs no handler.
    const QString before = Text();
    FItemIndex = index;
    if (FKind == TFieldKind::ComboBox)
        FText = index >= 0 ? FItems[index] : QString();
    Changed();
    if (FKind == TFieldKind::ComboBox && Text() != before)
        RunChange();
    else if (FKind == TFieldKind::RadioGroup && Text() != before && OnClick)
        OnClick(*this);
}

QString TSettingsField::Text() const
{
    switch (FKind) {
    case TFieldKind::ComboBox:
        return FText;
    case TFieldKind::RadioGroup:
        return FItemIndex >= 0 ? FItems[FItemIndex] : QString();
    case TFieldKind::Memo:
        return JoinLinesCRLF(FLines);
    case TFieldKind::RangeSlider:
        return QString::number(FPosition);
    default:
        return FText;
    }
}

void TSettingsField::SetText(const QString& text)
{
    switch (FKind) {
    case TFieldKind::ComboBox: {
        int index = IndexOfItem(text);
        // With entries "Abc" and "abc", the text "abc" selects index 1 by the exact pass, while
        // "ABC" falls through to this one and selects index 0.
        if (index < 0)
            index = IndexOfItem(text, Qt::CaseInsensitive);
        const QString before = FText;
        FItemIndex = index;
        // A match takes the entry's own spelling, so the stored text may differ in case from the
        // text passed in.
        FText = index >= 0 ? FItems[index] : text;
        Changed();
        if (FText != before)
            RunChange();
        return;
    }
    case TFieldKind::RadioGroup:
        SetItemIndex(IndexOfItem(text, Qt::CaseInsensitive));
        return;
    case TFieldKind::Memo:
        SetLines(SplitTextLines(text));
        return;
    case TFieldKind::Edit:
    case TFieldKind::LabeledEdit:
    case TFieldKind::NumericEdit: {
        // The cut comes before the comparison: with a maximum of 4, setting "12345" over "1234"
        // changes nothing and runs no handler.
        const QString value = FMaxLength > 0 ? text.left(FMaxLength) : text;
        if (value == FText)
            return;
        FText = value;
        Changed();
        RunChange();
        return;
    }
    default:
        FText = text;
        Changed();
        return;
    }
}

void TSettingsField::SetLines(const QStringList& lines)
{
    if (lines == FLines)
        return;
    FLines = lines;
    Changed();
    RunChange();
}

void TSettingsField::SetChecked(bool checked)
{
    if (FKind == TFieldKind::RadioButton) {
        if (!checked) {
            if (FChecked) {
                FChecked = false;
                Changed();
            }
            return;
        }
        // The other radio buttons of the group in the same parent are unchecked.
        const std::vector<TSettingsField*>* siblings = nullptr;
        // Declared outside the branch because siblings may point to it until the loop below ends.
        std::vector<TSettingsField*> topLevel;
        if (FParent) {
            siblings = &FParent->FChildren;
        } else if (FForm) {
            for (const auto& field : FForm->FFields)
                if (!field->FParent)
                    topLevel.push_back(field.get());
            siblings = &topLevel;
        }
        if (siblings)
            for (TSettingsField* other : *siblings)
                if (other != this && other->FKind == TFieldKind::RadioButton && other->FGroupIndex == FGroupIndex &&
                    other->FChecked) {
                    // The others go off before this one goes on, so listeners never see two
                    // checked buttons because of this call. Their OnClick does not run.
                    other->FChecked = false;
                    other->Changed();
                }
        FChecked = true;
        Changed();
        // Runs even if the button was already checked.
        if (OnClick)
            OnClick(*this);
        return;
    }
    if (FChecked == checked)
        return;
    FChecked = checked;
    Changed();
}

bool TSettingsField::ItemChecked(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < FItemChecks.size() && FItemChecks[static_cast<size_t>(index)];
}

void TSettingsField::SetItemChecked(int index, bool checked)
{
    if (index < 0 || static_cast<size_t>(index) >= FItemChecks.size())
        return;
    FItemChecks[static_cast<size_t>(index)] = checked;
    Changed();
}

TSettingsField& TProjectSettingsForm::Add(const QString& name, TFieldKind kind, TSettingsField* parent)
{
    const QString key = name.toLower();
    // Must precede construction: the constructor enters the field in its parent's list, which
    // would keep a dangling pointer if the field were then thrown away.
    if (FByName.contains(key))
        throw std::logic_error("duplicate settings field " + name.toStdString());
    FFields.push_back(std::make_unique<TSettingsField>(this, name, kind, parent));
    // The pointer stays valid as the list grows, because the vector moves only the owning
    // pointers, not the fields.
    TSettingsField* field = FFields.back().get();
    FByName.insert(key, field);
    return *field;
}

TSettingsField& TProjectSettingsForm::Add(const QString& name, TFieldKind kind, const QString& parent)
{
    // A named parent must have been added earlier, otherwise the lookup throws; an empty name
    // makes a top-level field.
    return Add(name, kind, parent.isEmpty() ? nullptr : &(*this)[parent]);
}

TSettingsField* TProjectSettingsForm::Find(const QString& name) const
{
    return FByName.value(name.toLower(), nullptr);
}

TSettingsField& TProjectSettingsForm::operator[](const QString& name) const
{
    TSettingsField* field = Find(name);
    if (!field)
        throw std::logic_error("unknown settings field " + name.toStdString());
    return *field;
}
