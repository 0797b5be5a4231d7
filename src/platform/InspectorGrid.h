#pragma once
// The inspector grid: a tree of property items (text, check box, combo, spin, button, track bar, font name,
// font style, category, plain) with their values as text, without widgets. A view in platform/ui shows it as a
// two-column tree with an editor per kind; the program fills it, reads it and reacts to its events.
//
// Writing a value (or a check box's checked state) from code raises the change event as a user edit does. When
// the user confirms an entry, the grid first applies the suffix (suffix event), then raises the edit event when
// the editor's text differs from the value (the handler may refuse), and only then writes the value (change
// event). Code that must not re-enter its own handler detaches it for a scope (TDetachHandler).
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TInspectorGrid;

enum class TInspectorItemKind { Text, CheckBox, Combo, Spin, Button, TrackBar, FontName, FontStyle, Category, Plain };

// One of the four toggle buttons of a font style item.
struct TFontStyleButton {
    QString Caption;
    bool Down = false;
    QImage Glyph;
};

class TInspectorItem {
public:
    TInspectorItem(TInspectorGrid& grid, TInspectorItemKind kind, const QString& caption);
    TInspectorItem(const TInspectorItem&) = delete;
    TInspectorItem& operator=(const TInspectorItem&) = delete;

    TInspectorGrid& Grid() const { return FGrid; }
    TInspectorItemKind Kind() const { return FKind; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    // --- value (raises the change event when it changes; also the editor text follows it)
    const QString& Value() const { return FValue; }
    void SetValue(const QString& value);
    // Check box: checked when the value is "True" (letter case ignored); setting it writes "True" or "False".
    bool Checked() const;
    void SetChecked(bool checked);
    // The texts a check box shows beside its box (its value stays "True"/"False").
    QString CheckedText = QStringLiteral("True");
    QString UncheckedText = QStringLiteral("False");
    // What a view shows in the value column.
    QString DisplayText() const;

    // --- tree
    TInspectorItem* Parent() const { return FParent; }
    int ChildCount() const { return static_cast<int>(FChildren.size()); }
    TInspectorItem* Child(int index) const;
    int IndexOf(const TInspectorItem* child) const;
    // Adds a child at the end (or at index); the item owns it.
    TInspectorItem* AddChild(TInspectorItemKind kind, const QString& caption, int index = -1);
    // Deletes a child (and its descendants).
    void DeleteChild(TInspectorItem* child);
    void DeleteChildren();
    // The first item with the caption (letter case ignored) below this one, in page order.
    TInspectorItem* FindChild(const QString& caption) const;

    bool Expanded = false;
    void SetExpanded(bool expanded);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Background colour of the row (invalid: the view's own).
    QColor Background;
    // Hint shown by a view.
    QString Hint;

    // --- in-place editor
    const QString& EditorText() const { return FEditorText; }
    void SetEditorText(const QString& text) { FEditorText = text; }
    int CaretPos = 0;
    int SelStart = 0;
    int SelLength = 0;
    // A read-only editor shows the value but takes no typing (button items without typing, locked ranges).
    bool EditorEnabled = true;

    // --- suffix: a short pick list shown after the value
    QString Suffix;
    QStringList SuffixLines;
    int SuffixIndex = -1;
    void SetSuffixIndex(int index);

    // --- combo and font name
    QStringList Lines;
    int ItemIndex() const { return FItemIndex; }
    // Chooses a line: the value becomes its text; an index outside the lines chooses nothing and leaves the
    // value as it is.
    void SetItemIndex(int index);
    // Chooses the line equal to the text (letter case ignored, -1 when none), value unchanged when none.
    int SelectLine(const QString& text);
    bool EditableList = false;   // false: a drop-down list without typing
    // Asks the edit event on every confirmed choice, also an unchanged one.
    bool EditOnEveryChoice = false;
    std::function<void(TInspectorItem&)> OnSelect;   // a line was chosen
    std::function<void(TInspectorItem&)> OnCloseUp;  // the drop-down list closed

    // --- spin
    int Min = 0;
    int Max = 0;
    // What a spin item makes of an entry: every character other than digits, a leading sign and one decimal
    // point is dropped, the rest is read (nothing or a lone sign as 0) and clamped to Min..Max; the text of
    // that number, an integer or, when the entry had decimals, a decimal number.
    QString SpinText(const QString& entry) const;

    // --- track bar (Min, Max above; the value is the position as text)
    int Position() const;
    void SetPosition(int position);
    QString ValueSuffix;         // shown after the value, e.g. " %"
    bool ShowText = true;

    // --- button
    QString ButtonCaption = QStringLiteral("...");
    std::function<void(TInspectorItem&)> OnButtonClick;

    // --- font style
    std::vector<TFontStyleButton> Buttons;
    // Sets a button's pressed state without raising its click.
    void SetButtonDown(int index, bool down);
    // A user click: toggles the button, then raises the click event.
    void ClickButton(int index);
    std::function<void(TInspectorItem&, int)> OnToolButtonClick;

    // Any value the program keeps with the item.
    int Tag = 0;

private:
    friend class TInspectorGrid;
    TInspectorGrid& FGrid;
    TInspectorItemKind FKind;
    QString FCaption;
    QString FValue;
    QString FEditorText;
    bool FEnabled = true;
    int FItemIndex = -1;
    TInspectorItem* FParent = nullptr;
    std::vector<std::unique_ptr<TInspectorItem>> FChildren;
};

// Detaches a handler for a scope and puts it back at the end, on every path.
template <class F>
class TDetachHandler {
public:
    explicit TDetachHandler(F& handler) : FHandler(handler), FSaved(std::exchange(handler, F())) {}
    ~TDetachHandler() { FHandler = std::move(FSaved); }
    TDetachHandler(const TDetachHandler&) = delete;
    TDetachHandler& operator=(const TDetachHandler&) = delete;

private:
    F& FHandler;
    F FSaved;
};

class TInspectorGrid {
public:
    TInspectorGrid();
    ~TInspectorGrid();
    TInspectorGrid(const TInspectorGrid&) = delete;
    TInspectorGrid& operator=(const TInspectorGrid&) = delete;

    // The hidden root that holds the top-level items.
    TInspectorItem& Root() { return *FRoot; }
    const TInspectorItem& Root() const { return *FRoot; }
    // Adds an item under parent (the top level when null).
    TInspectorItem* AddItem(TInspectorItem* parent, TInspectorItemKind kind, const QString& caption);
    void DeleteItem(TInspectorItem* item);
    void Clear();
    // The first item with the caption (letter case ignored) in page order, children included.
    TInspectorItem* FindItem(const QString& caption) const;
    // Every item in page order (depth first).
    std::vector<TInspectorItem*> Items() const;

    // Top-level items are not drawn; their children are shown as the first level.
    bool HideTopLevel = false;
    int SplitterPos = 130;
    // Selected item (for the view and the item-selected event).
    TInspectorItem* Selected() const { return FSelected; }
    void SelectItem(TInspectorItem* item);

    // --- update bracket: views are told once at the matching end
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    // --- user actions (a view calls these)
    // Confirms an entry: the suffix first (when given and changed), then the edit event when the text differs
    // from the value (or the combo asks for it on every choice), then the value. True when the value was
    // written or already equal.
    bool ConfirmEntry(TInspectorItem& item, const QString& text, const QString* suffix = nullptr);
    // A combo line chosen by the user: select event, confirmation, close-up event.
    bool ChooseLine(TInspectorItem& item, int index);
    // A track bar moved: the position is applied while sliding (edit, then change).
    bool SlideTo(TInspectorItem& item, int position);
    void DoubleClick(TInspectorItem& item);
    void KeyDown(int key);
    void KeyUp(int key);

    // --- events
    std::function<void(TInspectorItem&, const QString&)> OnChange;
    std::function<void(TInspectorItem&, const QString&, bool&)> OnEdit;
    std::function<void(TInspectorItem&, const QString&)> OnSuffixEdit;
    std::function<void(TInspectorItem&)> OnSelectItem;
    std::function<void(TInspectorItem&)> OnDblClick;
    std::function<void(int)> OnKeyDown;
    std::function<void(int)> OnKeyUp;

    // --- for views: told after the tree changed, and after one item's look changed
    std::function<void()> OnLayoutChanged;
    std::function<void(TInspectorItem&)> OnItemChanged;

private:
    friend class TInspectorItem;
    void ItemChanged(TInspectorItem& item);
    void LayoutChanged();
    void ValueWritten(TInspectorItem& item);
    void ItemRemoved(TInspectorItem* item);

    std::unique_ptr<TInspectorItem> FRoot;
    TInspectorItem* FSelected = nullptr;
    int FUpdateCount = 0;
    bool FLayoutPending = false;
};
