/*
 * Holds a tree of inspector items and reports what happens to them through handlers. Item setters
 * store first and then notify the grid, while user input goes through ConfirmEntry, where OnEdit
 * can refuse a text before SetValue stores it and OnChange follows. While FUpdateCount is above
 * zero, item notices are dropped and layout notices are merged into one that EndUpdate delivers.
 * Parents own their children, and the grid drops its selection before a selected item or an
 * ancestor of it is destroyed.
 */
#include "platform/InspectorGrid.h"

#include "platform/FileUtils.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------- item

TInspectorItem::TInspectorItem(TInspectorGrid& grid, TInspectorItemKind kind, const QString& caption)
    : FGrid(grid), FKind(kind), FCaption(caption)
{
    // The root item is built while the grid is still under construction, so this constructor calls
    // nothing on FGrid. The buttons get the indexes 0, 1 and 2 in this order, which ClickButton
    // passes on.
    if (kind == TInspectorItemKind::FontStyle) {
        for (const char* c : {"Bold", "Italic", "Underline"})
            Buttons.push_back({QString::fromLatin1(c), false, {}});
    }
    if (kind == TInspectorItemKind::TrackBar)
        Max = 100;
}

void TInspectorItem::SetCaption(const QString& caption)
{
    FCaption = caption;
    FGrid.ItemChanged(*this);
}

// Also overwrites any unconfirmed editor text. Notifies even when the value is the same, and after
// both fields are set, so handlers see the new state.
void TInspectorItem::SetValue(const QString& value)
{
    FValue = value;
    FEditorText = value;
    FGrid.ValueWritten(*this);
}

// Any text other than "True" in any case, the empty one included, counts as unchecked.
bool TInspectorItem::Checked() const
{
    return FValue.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void TInspectorItem::SetChecked(bool checked)
{
    SetValue(checked ? QStringLiteral("True") : QStringLiteral("False"));
}

QString TInspectorItem::DisplayText() const
{
    switch (FKind) {
    case TInspectorItemKind::CheckBox:
        return Checked() ? CheckedText : UncheckedText;
    case TInspectorItemKind::TrackBar:
        // With ShowText on, "40" and a ValueSuffix of "%" show as "40%"; an empty value shows no
        // lone suffix.
        return ShowText && !FValue.isEmpty() ? FValue + ValueSuffix : QString();
    case TInspectorItemKind::Category:
    case TInspectorItemKind::Plain:
    case TInspectorItemKind::FontStyle:
        return QString();
    default:
        return FValue;
    }
}

TInspectorItem* TInspectorItem::Child(int index) const
{
    return index >= 0 && index < ChildCount() ? FChildren[static_cast<size_t>(index)].get() : nullptr;
}

int TInspectorItem::IndexOf(const TInspectorItem* child) const
{
    for (int i = 0; i < ChildCount(); ++i)
        if (FChildren[static_cast<size_t>(i)].get() == child)
            return i;
    return -1;
}

// An index outside 0 to ChildCount() appends. The raw pointer is taken before the move empties the
// unique_ptr; the parent keeps ownership.
TInspectorItem* TInspectorItem::AddChild(TInspectorItemKind kind, const QString& caption, int index)
{
    auto item = std::make_unique<TInspectorItem>(FGrid, kind, caption);
    item->FParent = this;
    TInspectorItem* result = item.get();
    if (index < 0 || index > ChildCount())
        FChildren.push_back(std::move(item));
    else
        FChildren.insert(FChildren.begin() + index, std::move(item));
    FGrid.LayoutChanged();
    return result;
}

void TInspectorItem::DeleteChild(TInspectorItem* child)
{
    const int i = IndexOf(child);
    if (i < 0)
        return;
    // Must come before the erase, because it climbs the parent links from the selected item, which
    // may lie below this child.
    FGrid.ItemRemoved(child);
    FChildren.erase(FChildren.begin() + i);
    FGrid.LayoutChanged();
}

void TInspectorItem::DeleteChildren()
{
    if (FChildren.empty())
        return;
    for (auto& c : FChildren)
        FGrid.ItemRemoved(c.get());
    FChildren.clear();
    FGrid.LayoutChanged();
}

// Searches depth first, so a match inside an earlier child wins over a later sibling. The item
// itself is not tested.
TInspectorItem* TInspectorItem::FindChild(const QString& caption) const
{
    for (const auto& c : FChildren) {
        if (c->FCaption.compare(caption, Qt::CaseInsensitive) == 0)
            return c.get();
        if (TInspectorItem* found = c->FindChild(caption))
            return found;
    }
    return nullptr;
}

void TInspectorItem::SetExpanded(bool expanded)
{
    Expanded = expanded;
    FGrid.ItemChanged(*this);
}

void TInspectorItem::SetEnabled(bool enabled)
{
    FEnabled = enabled;
    FGrid.ItemChanged(*this);
}

// An index out of range becomes -1 and leaves the Suffix text as it was.
void TInspectorItem::SetSuffixIndex(int index)
{
    SuffixIndex = index >= 0 && index < SuffixLines.size() ? index : -1;
    if (SuffixIndex >= 0)
        Suffix = SuffixLines[SuffixIndex];
    FGrid.ItemChanged(*this);
}

// An index out of range clears the choice but keeps the value. Otherwise the index is set before
// SetValue, so an OnChange handler already sees it.
void TInspectorItem::SetItemIndex(int index)
{
    if (index < 0 || index >= Lines.size()) {
        FItemIndex = -1;
        FGrid.ItemChanged(*this);
        return;
    }
    FItemIndex = index;
    SetValue(Lines[index]);
}

// On a match the value takes the spelling found in Lines, not that of text; without one the value
// stays.
int TInspectorItem::SelectLine(const QString& text)
{
    const int found = IndexOfLine(Lines, text);
    if (found >= 0)
        SetItemIndex(found);
    else {
        FItemIndex = -1;
        FGrid.ItemChanged(*this);
    }
    return found;
}

// Drops characters that do not fit, then limits the number: with Min 0 and Max 10, "1a2.5" becomes
// "12.5" and gives "10". A sign counts only before the first kept character, and text that is
// still no number, such as "-", is taken as 0 before the limits apply.
QString TInspectorItem::SpinText(const QString& entry) const
{
    QString kept;
    bool point = false;
    for (QChar c : entry) {
        if (c.isDigit() && c.unicode() < 128)
            kept += c;
        else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && kept.isEmpty())
            kept += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            kept += c;
        }
    }
    bool ok = false;
    double v = kept.toDouble(&ok);
    if (!ok)
        v = 0;
    v = std::clamp(v, static_cast<double>(Min), static_cast<double>(Max));
    // A fraction is printed only when one remains, so "5.0" gives "5".
    if (point && v != static_cast<double>(static_cast<long long>(v)))
        return QString::number(v, 'g', 15);
    return QString::number(static_cast<long long>(v));
}

int TInspectorItem::Position() const
{
    return FValue.toInt();
}

void TInspectorItem::SetPosition(int position)
{
    // The inner max keeps the bounds of clamp in order, which it requires; with Max below Min the
    // result is Min.
    SetValue(QString::number(std::clamp(position, Min, std::max(Min, Max))));
}

// Sets the state without calling OnToolButtonClick, unlike ClickButton.
void TInspectorItem::SetButtonDown(int index, bool down)
{
    if (index < 0 || index >= static_cast<int>(Buttons.size()))
        return;
    Buttons[static_cast<size_t>(index)].Down = down;
    FGrid.ItemChanged(*this);
}

void TInspectorItem::ClickButton(int index)
{
    if (index < 0 || index >= static_cast<int>(Buttons.size()))
        return;
    Buttons[static_cast<size_t>(index)].Down = !Buttons[static_cast<size_t>(index)].Down;
    FGrid.ItemChanged(*this);
    // The handler runs last, on a local copy, so it sees the toggled state and may reassign
    // OnToolButtonClick while running.
    if (auto handler = OnToolButtonClick)
        handler(*this, index);
}

// ---------------------------------------------------------------------------------------------------- grid

TInspectorGrid::TInspectorGrid() : FRoot(std::make_unique<TInspectorItem>(*this, TInspectorItemKind::Plain, QString()))
{
}

TInspectorGrid::~TInspectorGrid()
{
    OnLayoutChanged = nullptr;
    OnItemChanged = nullptr;
}

TInspectorItem* TInspectorGrid::AddItem(TInspectorItem* parent, TInspectorItemKind kind, const QString& caption)
{
    return (parent ? parent : FRoot.get())->AddChild(kind, caption);
}

// The root has no parent and so cannot be deleted here. The pointer is dead after a successful
// call.
void TInspectorGrid::DeleteItem(TInspectorItem* item)
{
    if (item && item->Parent())
        item->Parent()->DeleteChild(item);
}

void TInspectorGrid::Clear()
{
    FRoot->DeleteChildren();
}

TInspectorItem* TInspectorGrid::FindItem(const QString& caption) const
{
    return FRoot->FindChild(caption);
}

// Lists each parent before its children, without the root and regardless of Expanded. The pointers
// do not own the items.
std::vector<TInspectorItem*> TInspectorGrid::Items() const
{
    std::vector<TInspectorItem*> out;
    std::function<void(const TInspectorItem&)> walk = [&](const TInspectorItem& item) {
        for (int i = 0; i < item.ChildCount(); ++i) {
            out.push_back(item.Child(i));
            walk(*item.Child(i));
        }
    };
    walk(*FRoot);
    return out;
}

void TInspectorGrid::SelectItem(TInspectorItem* item)
{
    if (FSelected == item)
        return;
    // Stored before the handler runs, so selecting the same item again from inside it returns at
    // once. Selecting null gives no notice.
    FSelected = item;
    if (item && OnSelectItem)
        OnSelectItem(*item);
}

// From a count of 2, the first call is silent and the second delivers one pending layout notice.
// Surplus calls do nothing.
void TInspectorGrid::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FLayoutPending) {
        FLayoutPending = false;
        if (OnLayoutChanged)
            OnLayoutChanged();
    }
}

bool TInspectorGrid::ConfirmEntry(TInspectorItem& item, const QString& text, const QString* suffix)
{
    // The suffix is settled first and stays changed even if OnEdit then refuses the text. One not
    // found in SuffixLines gets index -1.
    if (suffix && *suffix != item.Suffix) {
        item.Suffix = *suffix;
        item.SuffixIndex = static_cast<int>(item.SuffixLines.indexOf(*suffix));
        ItemChanged(item);
        if (auto handler = OnSuffixEdit)
            handler(item, *suffix);
    }
    const bool differs = text != item.Value();
    if (!differs && !item.EditOnEveryChoice)
        return true;
    bool accept = true;
    if (auto handler = OnEdit)
        handler(item, text, accept);
    // A refusal puts the stored value back into the editor; without an OnEdit handler the text is
    // accepted.
    if (!accept) {
        item.FEditorText = item.Value();
        ItemChanged(item);
        return false;
    }
    if (differs || item.EditOnEveryChoice)
        item.SetValue(text);
    return true;
}

// OnSelect sees the new index and editor text but still the old value. If OnEdit refuses, the old
// index returns; OnCloseUp runs in both cases.
bool TInspectorGrid::ChooseLine(TInspectorItem& item, int index)
{
    if (index < 0 || index >= item.Lines.size())
        return false;
    const int old = item.FItemIndex;
    item.FItemIndex = index;
    item.FEditorText = item.Lines[index];
    if (auto handler = item.OnSelect)
        handler(item);
    const bool ok = ConfirmEntry(item, item.Lines[index]);
    if (!ok)
        item.FItemIndex = old;
    if (auto handler = item.OnCloseUp)
        handler(item);
    ItemChanged(item);
    return ok;
}

// Unlike SetPosition this asks OnEdit first. With Min 0 and Max 100, position 130 is offered as
// "100".
bool TInspectorGrid::SlideTo(TInspectorItem& item, int position)
{
    return ConfirmEntry(item, QString::number(std::clamp(position, item.Min, std::max(item.Min, item.Max))));
}

void TInspectorGrid::DoubleClick(TInspectorItem& item)
{
    if (auto handler = OnDblClick)
        handler(item);
}

void TInspectorGrid::KeyDown(int key)
{
    if (auto handler = OnKeyDown)
        handler(key);
}

void TInspectorGrid::KeyUp(int key)
{
    if (auto handler = OnKeyUp)
        handler(key);
}

// A notice dropped during an update is not repeated later, unlike a layout change.
void TInspectorGrid::ItemChanged(TInspectorItem& item)
{
    if (FUpdateCount == 0 && OnItemChanged)
        OnItemChanged(item);
}

void TInspectorGrid::LayoutChanged()
{
    if (FUpdateCount > 0) {
        FLayoutPending = true;
        return;
    }
    if (OnLayoutChanged)
        OnLayoutChanged();
}

// OnChange is not held back by an open update, so handlers run for each value written even then;
// the root never raises it.
void TInspectorGrid::ValueWritten(TInspectorItem& item)
{
    ItemChanged(item);
    if (&item == FRoot.get())
        return;
    if (auto handler = OnChange)
        handler(item, item.Value());
}

// Climbs from the selection to the root, so removing an ancestor of the selected item also clears
// it. OnSelectItem is not called.
void TInspectorGrid::ItemRemoved(TInspectorItem* item)
{
    if (!FSelected)
        return;
    for (TInspectorItem* p = FSelected; p; p = p->Parent())
        if (p == item) {
            FSelected = nullptr;
            return;
        }
}
