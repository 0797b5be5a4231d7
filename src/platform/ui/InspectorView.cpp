/*
 * Shows a TInspectorGrid as a two-column tree and passes the user's edits back to it. The model
 * stores no rows: it computes them from the grid's items and keeps the item pointer in the index,
 * so a change of structure has to reach Reset, which happens through OnLayoutChanged. The delegate
 * builds a box with widgets for the item's kind, fills it in setEditorData and hands typed entries
 * to the grid in setModelData. The view keeps the expansion of rows in step with the items and
 * reports selection, keys and double clicks. The grid must outlive the view, whose destructor
 * clears the callbacks.
 */
#include "platform/ui/InspectorView.h"

#include "platform/FileUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

namespace {

using K = TInspectorItemKind;
// Marks the box that the view knows as an item's editor.
constexpr const char* EditorBoxProperty = "inspectorEditorBox";
// The box's item (a persistent index: it dies with the rows).
constexpr const char* EditorIndexProperty = "inspectorEditorIndex";

// The editor box that holds a widget (itself included); null when it lies in none.
QWidget* EditorBoxOf(QObject* object)
{
    // Focus and mouse events arrive at inner widgets, such as the line edit inside a combo box, so
    // the search climbs the parents until it meets the mark.
    for (QObject* o = object; o; o = o->parent())
        if (auto* box = qobject_cast<QWidget*>(o); box && box->property(EditorBoxProperty).toBool())
            return box;
    return nullptr;
}

// A key that starts typing a value: printable text without Ctrl, Alt or Meta.
bool StartsTyping(const QKeyEvent& event)
{
    // Shift is not in the mask, so a capital letter starts an entry as well.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

// ---------------------------------------------------------------------------------------------------- model

TInspectorItemModel::TInspectorItemModel(TInspectorGrid& grid, QObject* parent) : QAbstractItemModel(parent), FGrid(grid)
{
}

void TInspectorItemModel::Reset()
{
    // The reset makes the persistent indexes invalid, among them the one an editor box carries;
    // the delegate's event filter uses that to recognise a box whose row is gone.
    beginResetModel();
    endResetModel();
}

// Null stands for the invisible root. With HideTopLevel the children of the top items are joined
// into one list: two categories with 3 and 2 children give five top rows and no row for the
// categories themselves.
std::vector<TInspectorItem*> TInspectorItemModel::VisibleChildren(const TInspectorItem* parent) const
{
    std::vector<TInspectorItem*> out;
    if (!parent) {
        const TInspectorItem& root = FGrid.Root();
        for (int i = 0; i < root.ChildCount(); ++i) {
            TInspectorItem* top = root.Child(i);
            if (FGrid.HideTopLevel)
                for (int j = 0; j < top->ChildCount(); ++j)
                    out.push_back(top->Child(j));
            else
                out.push_back(top);
        }
        return out;
    }
    for (int i = 0; i < parent->ChildCount(); ++i)
        out.push_back(parent->Child(i));
    return out;
}

// The inverse of VisibleChildren, with null for an item in a top row. Both must treat HideTopLevel
// alike, or IndexOf would look for an item among the wrong siblings.
TInspectorItem* TInspectorItemModel::VisibleParent(const TInspectorItem* item) const
{
    TInspectorItem* p = item->Parent();
    if (!p || p == &FGrid.Root())
        return nullptr;
    if (FGrid.HideTopLevel && p->Parent() == &FGrid.Root())
        return nullptr;
    return p;
}

TInspectorItem* TInspectorItemModel::ItemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TInspectorItem*>(index.internalPointer()) : nullptr;
}

// Finds the row by searching the siblings. The root, and a top item while HideTopLevel is on, have
// no row and give an invalid index.
QModelIndex TInspectorItemModel::IndexOf(TInspectorItem* item, int column) const
{
    if (!item || item == &FGrid.Root())
        return {};
    const auto siblings = VisibleChildren(VisibleParent(item));
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == item)
            return createIndex(static_cast<int>(i), column, item);
    return {};
}

QModelIndex TInspectorItemModel::index(int row, int column, const QModelIndex& parent) const
{
    const auto children = VisibleChildren(ItemOf(parent));
    if (row < 0 || row >= static_cast<int>(children.size()) || column < 0 || column > 1)
        return {};
    return createIndex(row, column, children[static_cast<size_t>(row)]);
}

QModelIndex TInspectorItemModel::parent(const QModelIndex& child) const
{
    TInspectorItem* item = ItemOf(child);
    return item ? IndexOf(VisibleParent(item)) : QModelIndex();
}

int TInspectorItemModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 carries children, as Qt's tree models do by convention.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(VisibleChildren(ItemOf(parent)).size());
}

int TInspectorItemModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant TInspectorItemModel::data(const QModelIndex& index, int role) const
{
    TInspectorItem* item = ItemOf(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (index.column() == 0)
            return item->Caption();
        // The value of a font style row is the list of its pressed buttons: with those captioned
        // Bold and Italic down it reads "Bold, Italic".
        if (item->Kind() == K::FontStyle) {
            QStringList down;
            for (const TFontStyleButton& b : item->Buttons)
                if (b.Down)
                    down << b.Caption;
            return down.join(QLatin1String(", "));
        }
        // The suffix is appended only when the item also has lines to choose it from: text "12"
        // with suffix "px" shows as "12  [px]".
        return item->Suffix.isEmpty() || item->SuffixLines.isEmpty() ? item->DisplayText()
                                                                      : item->DisplayText() + QLatin1String("  [") + item->Suffix + QLatin1Char(']');
    case Qt::EditRole:
        return item->Value();
    case Qt::CheckStateRole:
        // An empty variant, unlike Qt::Unchecked, means that no check box is drawn, so the caption
        // column and the other kinds must end below.
        if (index.column() == 1 && item->Kind() == K::CheckBox)
            return item->Checked() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        return item->Background.isValid() ? QVariant(item->Background) : QVariant();
    case Qt::FontRole:
        if (item->Kind() == K::Category) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        return item->Hint.isEmpty() ? QVariant() : QVariant(item->Hint);
    default:
        return {};
    }
}

Qt::ItemFlags TInspectorItemModel::flags(const QModelIndex& index) const
{
    TInspectorItem* item = ItemOf(index);
    if (!item)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable;
    if (item->Enabled())
        f |= Qt::ItemIsEnabled;
    // Check boxes are left out because editorEvent toggles them in the row, without an editor;
    // categories and plain rows have no value to edit.
    if (index.column() == 1 && item->Kind() != K::Category && item->Kind() != K::Plain && item->Kind() != K::CheckBox)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant TInspectorItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == 0 ? QStringLiteral("Property") : QStringLiteral("Value");
    return {};
}

// ---------------------------------------------------------------------------------------------------- delegate

TInspectorDelegate::TInspectorDelegate(TInspectorItemModel& model, QObject* parent)
    : QStyledItemDelegate(parent), FModel(model)
{
}

// Builds the editor as a box around one or more parts. The names "value" and "suffix" given to the
// parts are how TakeKeysAndFocus, setEditorData and setModelData find them again, so they must
// match there.
QWidget* TInspectorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    TInspectorItem* item = FModel.ItemOf(index);
    if (!item || index.column() != 1)
        return nullptr;
    TInspectorGrid& grid = FModel.Grid();
    auto* box = new QWidget(parent);
    box->setProperty(EditorBoxProperty, true);
    box->setProperty(EditorIndexProperty, QVariant::fromValue(QPersistentModelIndex(index)));
    box->setAccessibleName(item->Caption());
    box->setToolTip(item->Hint);
    // Without its own background the box would let the painted row text show between its parts.
    box->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    switch (item->Kind()) {
    case K::Combo:
    case K::FontName: {
        auto* combo = new QComboBox(box);
        combo->setObjectName(QStringLiteral("value"));
        combo->setAccessibleName(item->Caption());
        combo->addItems(item->Lines);
        // A font is found by typing its name: the typed text is completed in place from the list (blanks are
        // typed like any letter), and a name the list holds is the choice.
        combo->setEditable(item->EditableList || item->Kind() == K::FontName);
        // A combo box that is not editable has no completer.
        if (QCompleter* completer = combo->completer()) {
            completer->setCompletionMode(QCompleter::InlineCompletion);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
        }
        // A typed name is the item's value, never a new line of its list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        row->addWidget(combo, 1);
        // A line chosen in the list goes through the grid at once (select, confirmation, close-up).
        QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), box, [&grid, item, combo](int i) {
            // Picking the current line again is passed on only when EditOnEveryChoice is set or
            // the value differs from that line, as after a typed entry.
            if (i != item->ItemIndex() || item->EditOnEveryChoice || item->Value() != item->Lines.value(i))
                grid.ChooseLine(*item, i);
            // Shows what the item holds after the call, so a choice that did not take effect jumps
            // back. The activated signal comes from the user only, so this does not call the
            // handler again.
            combo->setCurrentIndex(item->ItemIndex());
        });
        break;
    }
    case K::TrackBar: {
        auto* slider = new QSlider(Qt::Horizontal, box);
        slider->setObjectName(QStringLiteral("value"));
        slider->setAccessibleName(item->Caption());
        // The range is set before the signal is connected: with Min = 5 the slider moves from 0 to
        // 5 here, and that must not reach the grid as a user's move.
        slider->setRange(item->Min, item->Max);
        row->addWidget(slider, 1);
        QObject::connect(slider, &QSlider::valueChanged, box, [&grid, item](int v) { grid.SlideTo(*item, v); });
        break;
    }
    case K::FontStyle: {
        for (int i = 0; i < static_cast<int>(item->Buttons.size()); ++i) {
            const TFontStyleButton& b = item->Buttons[static_cast<size_t>(i)];
            auto* button = new QToolButton(box);
            button->setCheckable(true);
            button->setAccessibleName(b.Caption);
            button->setToolTip(b.Caption);
            if (!b.Glyph.isNull())
                button->setIcon(QIcon(QPixmap::fromImage(b.Glyph)));
            else
                button->setText(b.Caption.left(1));
            QFont f = button->font();
            // The first three buttons show their own style by position: bold, italic, underlined.
            // Further buttons keep the plain font.
            f.setBold(i == 0);
            f.setItalic(i == 1);
            f.setUnderline(i == 2);
            button->setFont(f);
            button->setChecked(b.Down);
            row->addWidget(button);
            QObject::connect(button, &QToolButton::clicked, box, [item, i, button] {
                item->ClickButton(i);
                // The click has already toggled the button, so its state is read back from the
                // item, which decides whether the style is down.
                button->setChecked(item->Buttons[static_cast<size_t>(i)].Down);
            });
        }
        row->addStretch(1);
        // This kind leaves the method here, past the suffix part, so it has to set up the keys and
        // focus itself.
        TakeKeysAndFocus(box);
        return box;
    }
    default: {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("value"));
        edit->setAccessibleName(item->Caption());
        // A read-only field still shows and selects its text, but setModelData will not take the
        // text from it.
        edit->setReadOnly(!item->EditorEnabled);
        row->addWidget(edit, 1);
        if (item->Kind() == K::Button) {
            auto* button = new QToolButton(box);
            button->setText(item->ButtonCaption);
            button->setAccessibleName(item->Caption() + QStringLiteral(" ") + item->ButtonCaption);
            row->addWidget(button);
            QObject::connect(button, &QToolButton::clicked, box, [item] {
                // The handler is copied first, so the running call does not depend on
                // OnButtonClick staying as it is.
                if (auto handler = item->OnButtonClick)
                    handler(*item);
            });
        }
        break;
    }
    }
    if (!item->SuffixLines.isEmpty()) {
        auto* suffix = new QComboBox(box);
        suffix->setObjectName(QStringLiteral("suffix"));
        suffix->setAccessibleName(item->Caption() + QStringLiteral(" state"));
        suffix->addItems(item->SuffixLines);
        row->addWidget(suffix);
    }
    TakeKeysAndFocus(box);
    return box;
}

void TInspectorDelegate::TakeKeysAndFocus(QWidget* box) const
{
    // The view gives the focus to the box it knows as the editor; the value widget in it takes the keys. Its
    // loss of the focus is the box's: a click elsewhere commits the entry.
    auto* self = const_cast<TInspectorDelegate*>(this);
    const QList<QWidget*> parts = box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Font style boxes have no part named "value"; their first button takes the focus instead.
    if (QWidget* value = box->findChild<QWidget*>(QStringLiteral("value"), Qt::FindDirectChildrenOnly))
        box->setFocusProxy(value);
    else if (!parts.isEmpty())
        box->setFocusProxy(parts.first());
    for (QWidget* part : parts) {
        part->installEventFilter(self);
        // An editable combo box hands its focus to an inner line edit, which is no direct child of
        // the box and needs the filter as well.
        if (auto* combo = qobject_cast<QComboBox*>(part); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(self);
    }
}

bool TInspectorDelegate::eventFilter(QObject* object, QEvent* event)
{
    QWidget* box = EditorBoxOf(object);
    if (!box)
        return QStyledItemDelegate::eventFilter(object, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click in an item's editor is the item's double click, as on its row.
        const auto index = box->property(EditorIndexProperty).value<QPersistentModelIndex>();
        TInspectorItem* item = index.isValid() ? FModel.ItemOf(index) : nullptr;
        // Without a handler in the grid the event goes on to the widget, so a double click in a
        // line edit selects a word as usual.
        if (item && FModel.Grid().OnDblClick) {
            FModel.Grid().DoubleClick(*item);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut && object != box) {
        // A part of the box lost the focus: the box decides as the editor (commit unless the focus stayed
        // inside it or went to the part's own pop-up).
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            return false; // the part's own pop-up
        // An editor that the view closed already (its parts lose the focus as it goes) has nothing to commit.
        const auto index = box->property(EditorIndexProperty).value<QPersistentModelIndex>();
        // The delegate's parent is the view, and indexWidget returns this box only while it is
        // still the editor of that row.
        auto* view = qobject_cast<QAbstractItemView*>(parent());
        if (!view || !index.isValid() || view->indexWidget(index) != box)
            return false;
        // The base class commits and closes the widget it is given, so it gets the box and not the
        // part that lost the focus.
        return QStyledItemDelegate::eventFilter(box, event);
    }
    // The parts' keys reach the box by propagation; the box is the editor the base class knows.
    return object == box ? QStyledItemDelegate::eventFilter(object, event) : false;
}

void TInspectorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    TInspectorItem* item = FModel.ItemOf(index);
    if (!item)
        return;
    if (auto* edit = editor->findChild<QLineEdit*>(QStringLiteral("value"))) {
        // A changed item makes the view call this for an open editor too. Text in a focused field
        // may be half typed, so only an empty or unfocused field is refilled.
        if (!edit->hasFocus() || edit->text().isEmpty()) {
            edit->setText(item->EditorText());
            // What the user types first replaces the value.
            edit->selectAll();
        }
    }
    if (auto* combo = editor->findChild<QComboBox*>(QStringLiteral("value"))) {
        // An entry under way is kept; what the user types first replaces the value.
        const bool typing = combo->isEditable() && combo->hasFocus() && !combo->currentText().isEmpty() &&
                            combo->currentText() != item->Value();
        if (!typing) {
            combo->setCurrentIndex(item->ItemIndex());
            if (combo->isEditable()) {
                // Comes after setCurrentIndex, which replaces the text with the line's: a value
                // that is not in the list would otherwise be lost from view.
                combo->setEditText(item->Value());
                combo->lineEdit()->selectAll();
            }
        }
    }
    if (auto* slider = editor->findChild<QSlider*>(QStringLiteral("value"))) {
        // Without the blocker, setting the position would come back through valueChanged as a call
        // of SlideTo.
        const QSignalBlocker block(slider);
        slider->setValue(item->Position());
    }
    if (auto* suffix = editor->findChild<QComboBox*>(QStringLiteral("suffix")))
        suffix->setCurrentIndex(item->SuffixIndex);
}

// Takes the entry from whichever part is named "value". Sliders, style buttons and lists without
// typing fall through, since their signals have already passed the change on.
void TInspectorDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    TInspectorItem* item = FModel.ItemOf(index);
    if (!item)
        return;
    TInspectorGrid& grid = FModel.Grid();
    QString suffixText;
    // Stays null when the editor has no suffix part, which differs from a suffix whose text is
    // empty.
    const QString* suffix = nullptr;
    if (auto* s = editor->findChild<QComboBox*>(QStringLiteral("suffix"))) {
        suffixText = s->currentText();
        suffix = &suffixText;
    }
    if (auto* edit = editor->findChild<QLineEdit*>(QStringLiteral("value"))) {
        // The text cannot have changed here, so the item's own value is confirmed again together
        // with the chosen suffix, or nothing is done without one.
        if (edit->isReadOnly()) {
            if (suffix)
                grid.ConfirmEntry(*item, item->Value(), suffix);
            return;
        }
        QString text = edit->text();
        // SpinText may alter the typed text; the item and the grid must both receive its result.
        if (item->Kind() == K::Spin)
            text = item->SpinText(text);
        item->SetEditorText(text);
        grid.ConfirmEntry(*item, text, suffix);
        return;
    }
    if (auto* combo = editor->findChild<QComboBox*>(QStringLiteral("value")); combo && combo->isEditable()) {
        if (item->Kind() == K::FontName) {
            // Only a font of the list: a typed name is its line (letter case aside); another name changes
            // nothing.
            const QString typed = combo->currentText().trimmed();
            // The exact spelling is tried first, so of two lines that differ only in letter case
            // the typed one is chosen.
            int chosen = static_cast<int>(item->Lines.indexOf(typed));
            if (chosen < 0)
                chosen = IndexOfLine(item->Lines, typed);
            // Leaving the editor without a new name must not count as a choice, hence the
            // comparison with the current value.
            if (chosen >= 0 && item->Value() != item->Lines[chosen])
                grid.ChooseLine(*item, chosen);
            return;
        }
        item->SetEditorText(combo->currentText());
        grid.ConfirmEntry(*item, combo->currentText(), suffix);
    }
}

bool TInspectorDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    TInspectorItem* item = FModel.ItemOf(index);
    // Toggles on the release of the mouse button or on Space, in the value column only. The new
    // state goes to the grid as text, like a typed entry: a checked item sends "False".
    if (item && index.column() == 1 && item->Kind() == K::CheckBox && item->Enabled() &&
        (event->type() == QEvent::MouseButtonRelease ||
         (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space))) {
        FModel.Grid().ConfirmEntry(*item, item->Checked() ? QStringLiteral("False") : QStringLiteral("True"));
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QSize TInspectorDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Gives the editors room: a row is at least 22 pixels high, and higher if the font needs it.
    s.setHeight(std::max(s.height(), 22));
    return s;
}

// ---------------------------------------------------------------------------------------------------- view

TInspectorView::TInspectorView(TInspectorGrid& grid, QWidget* parent)
    : QTreeView(parent), FModel(new TInspectorItemModel(grid, this))
{
    setModel(FModel);
    setItemDelegate(new TInspectorDelegate(*FModel, this));
    // With CurrentChanged among the triggers, a row's editor opens as soon as its value cell
    // becomes current.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(false);
    // The view measures one row and uses its height for the others, so the delegate must not give
    // rows different heights.
    setUniformRowHeights(true);
    setIndentation(12);
    header()->setStretchLastSection(true);
    header()->resizeSection(0, grid.SplitterPos);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    header()->hide();
    // The grid has one slot for each callback, so a second view on the same grid would take them
    // over from this one.
    grid.OnLayoutChanged = [this] { Rebuilt(); };
    grid.OnItemChanged = [this](TInspectorItem& item) { ItemChanged(item); };
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) {
        // Only the user's own expanding is written to the item; FSyncing marks changes that the
        // view makes from the items.
        if (!FSyncing)
            if (TInspectorItem* item = FModel->ItemOf(i))
                item->Expanded = true;
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) {
        if (!FSyncing)
            if (TInspectorItem* item = FModel->ItemOf(i))
                item->Expanded = false;
    });
    // Must follow setModel, which creates the selection model. An invalid index, as after a reset,
    // selects the null item.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        FModel->Grid().SelectItem(FModel->ItemOf(current));
    });
    // The grid may hold items already, and their expansion and style buttons have to be applied
    // once without waiting for a callback.
    Rebuilt();
}

TInspectorView::~TInspectorView()
{
    // Both callbacks capture this view and would be called on a destroyed object if they stayed in
    // the grid.
    Grid().OnLayoutChanged = nullptr;
    Grid().OnItemChanged = nullptr;
}

void TInspectorView::Rebuilt()
{
    // A reset makes the view forget open rows and editors, so the expansion is put back from the
    // items right after it.
    FModel->Reset();
    ApplyExpansion({});
}

// Copies Expanded from the items to the rows below parent; an invalid index stands for the whole
// tree.
void TInspectorView::ApplyExpansion(const QModelIndex& parent)
{
    FSyncing = true;
    for (int r = 0; r < FModel->rowCount(parent); ++r) {
        const QModelIndex i = FModel->index(r, 0, parent);
        TInspectorItem* item = FModel->ItemOf(i);
        if (item->ChildCount() > 0) {
            setExpanded(i, item->Expanded);
            // Done for collapsed rows too, so that their inner rows are already right when the
            // user opens them.
            ApplyExpansion(i);
        }
        // Style buttons stay in their row all the time, so a single click presses one without
        // first opening an editor.
        if (item->Kind() == TInspectorItemKind::FontStyle)
            openPersistentEditor(FModel->index(r, 1, parent));
    }
    FSyncing = false;
}

void TInspectorView::ItemChanged(TInspectorItem& item)
{
    // An item without a row, such as a category hidden by HideTopLevel, has nothing to refresh.
    const QModelIndex i0 = FModel->IndexOf(&item, 0);
    if (!i0.isValid())
        return;
    // The signal spans both columns; it repaints the row and refills an open editor through
    // setEditorData.
    emit FModel->dataChanged(i0, FModel->IndexOf(&item, 1));
    if (item.ChildCount() > 0 && isExpanded(i0) != item.Expanded) {
        // Keeps the expanded and collapsed handlers from writing back the state just read from the
        // item.
        FSyncing = true;
        setExpanded(i0, item.Expanded);
        FSyncing = false;
    }
}

void TInspectorView::keyPressEvent(QKeyEvent* event)
{
    // The grid hears of the key first, before an editor can open and take it.
    Grid().KeyDown(event->key());
    // Typing (or F2) on a row edits its value, whichever column of the row is current; the typed key goes
    // into the editor.
    const QModelIndex current = currentIndex();
    if (state() != EditingState && current.isValid()) {
        const QModelIndex value = current.siblingAtColumn(1);
        // edit offers the key to the delegate's editorEvent before it opens an editor, so Space
        // toggles a check box even while the caption column is current. It returns false for rows
        // that cannot be edited, and the key goes on.
        if (StartsTyping(*event) && edit(value, AnyKeyPressed, event))
            return;
        if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && edit(value, EditKeyPressed, event))
            return;
    }
    // Keys not used above, such as the arrows, keep their usual meaning in the tree.
    QTreeView::keyPressEvent(event);
}

void TInspectorView::keyReleaseEvent(QKeyEvent* event)
{
    Grid().KeyUp(event->key());
    QTreeView::keyReleaseEvent(event);
}

void TInspectorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Below the last row indexAt gives an invalid index and so no item; the grid is then not told.
    if (TInspectorItem* item = FModel->ItemOf(indexAt(event->pos())))
        Grid().DoubleClick(*item);
    QTreeView::mouseDoubleClickEvent(event);
}
