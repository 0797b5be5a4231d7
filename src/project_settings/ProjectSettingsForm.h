#pragma once
// The project settings as a form model: named fields (combo, edit, check, radio, memo, ...) with their items,
// text, check state, enabled and visible flags, kept in parent/child order. A window mirrors it; the project
// file, the designer and the generators read it with no window.
//
// Change rules: setting a combo's selection, an edit's text or a memo's lines from code runs the field's
// OnChange only when its text really changes; checking a radio button unchecks the radio buttons of the same
// group inside the same parent and runs its OnClick (unchecking runs nothing); setting a check box runs nothing.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

enum class TFieldKind {
    ComboBox,
    Edit,
    LabeledEdit,
    NumericEdit,
    CheckBox,
    RadioButton,
    Memo,
    CheckList,
    RadioGroup,
    RangeSlider,
    Label,
    GroupBox,
    Page,
};

class TProjectSettingsForm;

class TSettingsField {
public:
    TSettingsField(TProjectSettingsForm* form, const QString& name, TFieldKind kind, TSettingsField* parent);
    TSettingsField(const TSettingsField&) = delete;
    TSettingsField& operator=(const TSettingsField&) = delete;

    const QString& Name() const { return FName; }
    TFieldKind Kind() const { return FKind; }
    TSettingsField* Parent() const { return FParent; }
    const std::vector<TSettingsField*>& Children() const { return FChildren; }

    // Combo boxes, radio groups and check lists: the entries.
    const QStringList& Items() const { return FItems; }
    // Replaces the entries; a combo keeps no selection (its text empties without running OnChange, as a
    // refill of a list does not change the user's choice).
    void SetItems(const QStringList& items);
    void AddItem(const QString& item);
    void ClearItems() { SetItems({}); }
    int IndexOfItem(const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    // Combo boxes and radio groups: the selected entry, -1 for none.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);

    // The field's value text: a combo's selected entry (or typed text), an edit's text, a memo's lines joined
    // by CR LF, a radio group's selected entry, a label's or box's caption.
    QString Text() const;
    // Combo: selects the entry equal to the text (case-sensitive first, then without case); a text with no
    // entry becomes the box's typed text. Edits: the text, cut to MaxLength when it is set. Memo: the lines.
    void SetText(const QString& text);

    // Memos.
    const QStringList& Lines() const { return FLines; }
    void SetLines(const QStringList& lines);

    // Check boxes and radio buttons.
    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int group) { FGroupIndex = group; }

    // Check lists: the check of each entry.
    bool ItemChecked(int index) const;
    void SetItemChecked(int index, bool checked);

    // Range slider: its left (lower) position.
    int Position() const { return FPosition; }
    void SetPosition(int position) { FPosition = position; }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled) { SetFlag(FEnabled, enabled); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { SetFlag(FVisible, visible); }
    // Labelled edits and labelled combos: the label's caption. Other kinds: their caption.
    const QString& LabelCaption() const { return FLabelCaption; }
    void SetLabelCaption(const QString& caption) { SetCaptionText(caption); }
    const QString& Caption() const { return FLabelCaption; }
    void SetCaption(const QString& caption) { SetCaptionText(caption); }
    // The tool tip a window shows over the control.
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& hint) { FHint = hint; }
    // Edits: the placeholder an empty edit shows, and the value the generators take for it.
    const QString& EmptyText() const { return FEmptyText; }
    void SetEmptyText(const QString& text) { FEmptyText = text; }
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int length) { FMaxLength = length; }

    // Handlers, run by the rules above.
    std::function<void(TSettingsField&)> OnChange;
    std::function<void(TSettingsField&)> OnClick;

    // Views are told after every change of the field's state (no handler rules involved).
    int Revision() const { return FRevision; }

private:
    void Changed();
    // Flags and captions are shown, not values: a change tells the window (no OnChange).
    void SetFlag(bool& flag, bool value)
    {
        if (flag != value) {
            flag = value;
            Changed();
        }
    }
    void SetCaptionText(const QString& caption)
    {
        if (FLabelCaption != caption) {
            FLabelCaption = caption;
            Changed();
        }
    }
    void RunChange();

    TProjectSettingsForm* FForm;
    QString FName;
    TFieldKind FKind;
    TSettingsField* FParent;
    std::vector<TSettingsField*> FChildren;
    QStringList FItems;
    int FItemIndex = -1;
    QString FText;
    QStringList FLines;
    bool FChecked = false;
    int FGroupIndex = 0;
    std::vector<bool> FItemChecks;
    int FPosition = 0;
    bool FEnabled = true;
    bool FVisible = true;
    QString FLabelCaption;
    QString FHint;
    QString FEmptyText;
    int FMaxLength = 0;
    int FRevision = 0;

    friend class TProjectSettingsForm;
};

class TProjectSettingsForm {
public:
    TProjectSettingsForm() = default;
    TProjectSettingsForm(const TProjectSettingsForm&) = delete;
    TProjectSettingsForm& operator=(const TProjectSettingsForm&) = delete;

    // Adds a field; names are unique without regard to case.
    TSettingsField& Add(const QString& name, TFieldKind kind, TSettingsField* parent = nullptr);
    TSettingsField& Add(const QString& name, TFieldKind kind, const QString& parent);
    // The field of that name (without regard to case), or null.
    TSettingsField* Find(const QString& name) const;
    // The field of that name; the name must exist (a programming error otherwise).
    TSettingsField& operator[](const QString& name) const;
    const std::vector<std::unique_ptr<TSettingsField>>& Fields() const { return FFields; }

    // Called after any field changed its state (for a window that mirrors the model).
    std::function<void(TSettingsField&)> OnFieldChanged;

private:
    std::vector<std::unique_ptr<TSettingsField>> FFields;
    QHash<QString, TSettingsField*> FByName;

    friend class TSettingsField;
};
