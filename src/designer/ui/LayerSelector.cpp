/*
 * Shows the host's layers as table rows with a visible icon, a name and a lock icon, and passes
 * clicks, edits and keys on to a layer panel. Attach creates that panel and makes the connections;
 * without it ShowRows returns at once. ShowRows fills the table from the host, while ReadSelection
 * carries the table's selection the other way, into the panel's SelectedRows. FShowing separates
 * the two directions: while it is set, changes made by the fill are not taken for the user's.
 */
#include "designer/ui/LayerSelector.h"

#include "designer/DesignSurface.h"
#include "designer/ui/DesignImages.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TfrmLayerSelector::TfrmLayerSelector(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLayerSelector"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->setIconSize(QSize(16, 16));
    actAddLayer = new QAction(LayerImage(QStringLiteral("page-add-icon")), QStringLiteral("Add Layer"), this);
    actAddLayer->setObjectName(QStringLiteral("actAddLayer"));
    actAddLayer->setToolTip(QStringLiteral("New"));
    actDeleteLayer = new QAction(LayerImage(QStringLiteral("Full-Trash-icon")), QStringLiteral("Delete Layer"), this);
    actDeleteLayer->setObjectName(QStringLiteral("actDeleteLayer"));
    actDeleteLayer->setToolTip(QStringLiteral("Delete layer"));
    actSetLayerVisible = new QAction(QStringLiteral("Visible"), this);
    actSetLayerVisible->setObjectName(QStringLiteral("actSetLayerVisible"));
    actSetLayerVisible->setCheckable(true);
    actLockLayer = new QAction(QStringLiteral("Locked"), this);
    actLockLayer->setObjectName(QStringLiteral("actLockLayer"));
    actLockLayer->setCheckable(true);
    RenameLayer1 = new QAction(QStringLiteral("Rename Layer"), this);
    Selectalllayerobjectes1 = new QAction(QStringLiteral("Select All Layer Objects"), this);
    bar->addAction(actAddLayer);
    bar->addAction(actDeleteLayer);
    box->addWidget(bar);

    NextGrid1 = new QTableWidget(0, 3, this);
    NextGrid1->setObjectName(QStringLiteral("NextGrid1"));
    NextGrid1->setAccessibleName(QStringLiteral("Layers"));
    NextGrid1->setHorizontalHeaderLabels({QStringLiteral("Visible"), QStringLiteral("Layer name"),
                                          QStringLiteral("Lock layer")});
    NextGrid1->verticalHeader()->hide();
    NextGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    NextGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // No click or key opens an editor by itself; the rename action and a double click on a name
    // call editItem, which works despite this setting.
    NextGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows walk the rows; Tab goes on to the next panel.
    NextGrid1->setTabKeyNavigation(false);
    NextGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    NextGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    NextGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    NextGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table's key presses pass through eventFilter before the table handles them.
    NextGrid1->installEventFilter(this);
    box->addWidget(NextGrid1, 1);

    AdvOfficeCheckBox2 = new QCheckBox(QStringLiteral("Show All Layers"), this);
    AdvOfficeCheckBox2->setObjectName(QStringLiteral("AdvOfficeCheckBox2"));
    box->addWidget(AdvOfficeCheckBox2);

    PopupMenu = new QMenu(this);
    PopupMenu->addAction(actAddLayer);
    PopupMenu->addAction(actDeleteLayer);
    PopupMenu->addAction(RenameLayer1);
    PopupMenu->addAction(actSetLayerVisible);
    PopupMenu->addAction(actLockLayer);
    PopupMenu->addAction(Selectalllayerobjectes1);
    // The actions are brought up to date before the menu opens, so that its enabled and checked
    // entries match the current rows.
    connect(NextGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        UpdateActions();
        PopupMenu->popup(NextGrid1->viewport()->mapToGlobal(pos));
    });
}

TfrmLayerSelector::~TfrmLayerSelector() = default;

void TfrmLayerSelector::Attach(IDesignHost& host)
{
    // A second call would connect every action again, and one click would then run its handler
    // twice.
    if (FPanel)
        return;
    FHost = &host;
    FPanel = std::make_unique<TLayerPanel>(host);
    TLayerPanel* panel = FPanel.get();
    connect(actAddLayer, &QAction::triggered, this, [panel] { panel->actAddLayerExecute(); });
    // The panel works from SelectedRows and not from the table, so the list is read anew before
    // the delete.
    connect(actDeleteLayer, &QAction::triggered, this, [this, panel] {
        ReadSelection();
        panel->actDeleteLayerExecute();
    });
    connect(actSetLayerVisible, &QAction::triggered, this, [panel] { panel->actSetLayerVisibleExecute(); });
    connect(actLockLayer, &QAction::triggered, this, [panel] { panel->actLockLayerExecute(); });
    // The panel gets the current column first, and its RenameEnabled is looked at only afterwards.
    // The editor opens on the name cell of the current row, whichever column the current cell is
    // in.
    connect(RenameLayer1, &QAction::triggered, this, [this, panel] {
        panel->RenameLayer1Click(NextGrid1->currentColumn());
        if (panel->RenameEnabled && NextGrid1->currentItem())
            NextGrid1->editItem(NextGrid1->item(NextGrid1->currentRow(), TLayerPanel::colName));
    });
    connect(Selectalllayerobjectes1, &QAction::triggered, this, [panel] { panel->Selectalllayerobjectes1Click(); });
    connect(AdvOfficeCheckBox2, &QCheckBox::toggled, this, [panel](bool on) { panel->AdvOfficeCheckBox2Click(on); });
    // Qt gives row then column, while the panel's handlers take column then row. A double click on
    // either icon column reaches the panel but opens no editor.
    connect(NextGrid1, &QTableWidget::cellDoubleClicked, this, [this, panel](int row, int column) {
        panel->NextGrid1CellDblClick(column, row);
        if (column == TLayerPanel::colName && panel->RenameEnabled)
            NextGrid1->editItem(NextGrid1->item(row, column));
    });
    // The row is -1 when the table has no current cell, for example once its last row is removed;
    // the panel is not told of that.
    connect(NextGrid1, &QTableWidget::currentCellChanged, this, [this, panel](int row, int column) {
        if (FShowing || row < 0)
            return;
        ReadSelection();
        panel->NextGrid1SelectCell(column, row);
        UpdateActions();
    });
    connect(NextGrid1, &QTableWidget::itemSelectionChanged, this, [this] {
        if (!FShowing)
            ReadSelection();
        UpdateActions();
    });
    // The signal comes for any change to an item, including the items ShowRows puts in. Only a
    // name changed outside a fill counts as an edit to hand to the panel.
    connect(NextGrid1, &QTableWidget::itemChanged, this, [this, panel](QTableWidgetItem* item) {
        if (FShowing || item->column() != TLayerPanel::colName)
            return;
        panel->NextGrid1EditAccept(item->row(), item->text());
    });
    UpdateActions();
}

void TfrmLayerSelector::ReadSelection()
{
    if (!FPanel)
        return;
    // The list is built anew each time, with one entry for each fully selected row; with no
    // selection it ends up empty.
    FPanel->SelectedRows.clear();
    for (const QModelIndex& index : NextGrid1->selectionModel()->selectedRows())
        FPanel->SelectedRows << index.row();
}

// Safe to call from the handlers: setChecked emits toggled but not triggered, and the panel's
// commands hang on triggered, so updating a check mark does not run them. Without a panel delete
// is disabled and both marks are off.
void TfrmLayerSelector::UpdateActions()
{
    const bool panel = FPanel != nullptr;
    actDeleteLayer->setEnabled(panel && FPanel->actDeleteLayerUpdate());
    actSetLayerVisible->setChecked(panel && FPanel->actSetLayerVisibleUpdate());
    actLockLayer->setChecked(panel && FPanel->actLockLayerUpdate());
}

void TfrmLayerSelector::ShowRows()
{
    if (!FHost)
        return;
    // Raised before the first change to the table, since resizing, filling and selecting all emit
    // signals; otherwise a half-filled table would be read into SelectedRows.
    FShowing = true;
    const auto& rows = FHost->LayerRows();
    NextGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        // The flags are text codes: only "1" counts as visible and only "2" as locked; any other
        // value, an empty one included, shows as hidden or unlocked.
        const bool visible = rows[r].Visible == QLatin1String("1");
        const bool locked = rows[r].Lock == QLatin1String("2");
        auto* v = new QTableWidgetItem(LayerImage(visible ? QStringLiteral("LayerVisible16")
                                                          : QStringLiteral("LayerUnvisible16")), QString());
        v->setData(Qt::UserRole, rows[r].Visible);
        // The cell has an icon and no text, so its state is given in words for assistive tools.
        v->setData(Qt::AccessibleTextRole, visible ? QStringLiteral("Visible") : QStringLiteral("Hidden"));
        v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* n = new QTableWidgetItem(rows[r].Name);
        // Only the name item is editable; the icon items leave that flag out, so editItem has no
        // effect on them.
        n->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        auto* l = new QTableWidgetItem(LayerImage(locked ? QStringLiteral("lock-icon")
                                                         : QStringLiteral("lock-off-icon")), QString());
        l->setData(Qt::UserRole, rows[r].Lock);
        l->setData(Qt::AccessibleTextRole, locked ? QStringLiteral("Locked") : QStringLiteral("Unlocked"));
        l->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The table takes ownership of the new items and deletes those they replace.
        NextGrid1->setItem(r, 0, v);
        NextGrid1->setItem(r, 1, n);
        NextGrid1->setItem(r, 2, l);
    }
    // The selection: the panel's selected rows, else the focused row.
    NextGrid1->clearSelection();
    // A copy, so that adding the focused row here leaves the panel's list as it is. With an empty
    // list and focus on row 2, row 2 is selected; with rows 1 and 5 listed and four rows in the
    // table, only row 1 is.
    QList<int> selected = FPanel ? FPanel->SelectedRows : QList<int>();
    const int focused = FHost->LayerRowSelected();
    if (selected.isEmpty() && focused >= 0)
        selected << focused;
    for (int r : selected)
        if (r >= 0 && r < NextGrid1->rowCount())
            NextGrid1->selectionModel()->select(NextGrid1->model()->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without touching the selection just made; a plain
    // setCurrentCell would reduce several selected rows to one.
    if (focused >= 0 && focused < NextGrid1->rowCount())
        NextGrid1->setCurrentCell(focused, 1, QItemSelectionModel::NoUpdate);
    // The selection handler did not run ReadSelection during the fill, so the focused row is
    // entered in the panel's list by hand.
    if (FPanel && FPanel->SelectedRows.isEmpty() && focused >= 0)
        FPanel->SelectedRows << focused;
    FShowing = false;
    UpdateActions();
}

bool TfrmLayerSelector::eventFilter(QObject* watched, QEvent* event)
{
    // Delete and Insert are offered to the panel with a freshly read selection. If it returns true
    // the key stops here; otherwise, and for other keys, the table handles it as usual.
    if (watched == NextGrid1 && event->type() == QEvent::KeyPress && FPanel) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int number = DesignKeyNumber(key->key());
        if (number == DesignKeys::Delete || number == DesignKeys::Insert) {
            ReadSelection();
            if (FPanel->NextGrid1KeyDown(number))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
