/*
 * Shows the files to be merged as a list on the first tab and a merge editor for each opened file
 * on the tabs after it. The entries live in FModel, and a row of the tree has the same index as
 * its entry. Toolbar, popup menu and their shared actions all lead to Execute, which works on the
 * merge editor in front or, from the list page, on the selected entry or the whole list.
 * UpdateActions then collects the state again and sets which actions are enabled.
 */
#include "editor/ui/CompareListForm.h"

#include "editor/UnMerge.h"
#include "editor/ui/CodeEditor.h"
#include "editor/ui/MergeEditsForm.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Indexed by TCompareAction in the constructor, so the order must follow the enumeration. The
// strings become the object names of the actions.
const char* const ActionNames[caActionCount] = {
    "actCopyAllToLeft", "actCopyAllToRight", "actCopyToLeft", "actCopyToRight", "actCopySingleLineToLeft",
    "actCopySingleLineToRight", "actNextDiffernce", "actPrevDiff", "actRefresh", "actSave", "actSaveAll"};

struct TToolButton {
    TCompareAction Action;
    const char* Hint;
};
// The order of the buttons on the toolbar. The single-line copies are not among them and are
// reached from the popup menu.
const TToolButton ToolButtons[] = {
    {caCopyAllToRight, "Copy All To Right"}, {caPrevDifference, "Previous Difference"},
    {caCopyToRight, "Copy to Right"},        {caCopyToLeft, "Copy to Left"},
    {caCopyAllToLeft, "Copy All to Left"},   {caNextDifference, "Next Difference"},
    {caSave, "Save user merged code"},       {caRefresh, "Refresh Differences"},
    {caSaveAll, "Save All"},
};
// The order of the popup menu, which uses the same QAction objects as the toolbar, so enabling or
// disabling one shows in both.
const TCompareAction PopupOrder[] = {caCopySingleLineToLeft, caCopySingleLineToRight, caCopyAllToLeft,
                                     caCopyAllToRight,       caCopyToLeft,            caCopyToRight,
                                     caNextDifference,       caPrevDifference,        caSave};
} // namespace

TfrmCompareList::TfrmCompareList(QWidget* parent)
    : QWidget(parent), AdvOfficePager1(new QTabWidget(this)), FileTree(new QTreeWidget), Path1Edit(new QLineEdit),
      Path2Edit(new QLineEdit), ToolBar(new QToolBar(this)), TreePopup(new QMenu(this))
{
    setObjectName(QStringLiteral("frmCompareList"));
    setAccessibleName(QStringLiteral("File Compare List"));
    for (int a = 0; a < caActionCount; ++a) {
        Actions[size_t(a)] = new QAction(QLatin1String(CompareActionCaption(TCompareAction(a))), this);
        Actions[size_t(a)]->setObjectName(QLatin1String(ActionNames[a]));
        // The number is captured by value; a reference would leave the actions with the loop
        // variable after its end.
        connect(Actions[size_t(a)], &QAction::triggered, this, [this, a] { Execute(TCompareAction(a)); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setAccessibleName(QStringLiteral("Compare tools"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const TToolButton& b : ToolButtons) {
        QAction* action = Actions[b.Action];
        // Replaces the tip Qt would derive from the caption, and the same text names the button
        // for screen readers.
        action->setToolTip(QLatin1String(b.Hint));
        ToolBar->addAction(action);
        if (QWidget* button = ToolBar->widgetForAction(action))
            button->setAccessibleName(QLatin1String(b.Hint));
    }
    layout->addWidget(ToolBar);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    AdvOfficePager1->setAccessibleName(QStringLiteral("Compared files"));
    layout->addWidget(AdvOfficePager1, 1);

    // This page must stay tab 0: elsewhere an index above 0 means a merge editor, and clearing the
    // list removes tabs down to a count of one.
    auto* listPage = new QWidget;
    auto* pageLayout = new QVBoxLayout(listPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    FileTree->setObjectName(QStringLiteral("FileTree"));
    FileTree->setAccessibleName(QStringLiteral("Files to merge"));
    FileTree->setColumnCount(2);
    FileTree->setHeaderLabels({QStringLiteral("File"), QStringLiteral("State")});
    FileTree->setRootIsDecorated(false);
    FileTree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter see Return and Enter before the tree does.
    FileTree->installEventFilter(this);
    pageLayout->addWidget(FileTree, 1);
    auto* paths = new QHBoxLayout;
    for (QLineEdit* e : {Path1Edit, Path2Edit}) {
        e->setReadOnly(true);
        paths->addWidget(e, 1);
    }
    Path1Edit->setObjectName(QStringLiteral("Path1Edit"));
    Path2Edit->setObjectName(QStringLiteral("Path2Edit"));
    Path1Edit->setAccessibleName(QStringLiteral("Folder of your copies"));
    Path2Edit->setAccessibleName(QStringLiteral("Folder of the generated files"));
    pageLayout->addLayout(paths);
    AdvOfficePager1->addTab(listPage, QStringLiteral("File Compare List"));

    for (TCompareAction a : PopupOrder)
        TreePopup->addAction(Actions[a]);
    connect(FileTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { TreePopup->popup(FileTree->viewport()->mapToGlobal(at)); });
    // A double click opens the row just as Return does, by way of the selection that its first
    // click made.
    connect(FileTree, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelected(); });
    connect(FileTree, &QTreeWidget::itemSelectionChanged, this, &TfrmCompareList::UpdateActions);
    connect(AdvOfficePager1, &QTabWidget::currentChanged, this, &TfrmCompareList::UpdateActions);
    // Gives the actions their state for the empty list, as no signal has done so yet.
    UpdateActions();
}

// Member FModel is destroyed before the QWidget base deletes the child widgets, so pages left to
// the base would outlive the editors they show. removeTab does not delete a page, hence the
// explicit delete.
TfrmCompareList::~TfrmCompareList()
{
    // The pages go before the entries whose editors they show.
    while (AdvOfficePager1->count() > 1) {
        QWidget* page = AdvOfficePager1->widget(1);
        AdvOfficePager1->removeTab(1);
        delete page;
    }
}

// Appends one entry to the model and one row to the tree, which keeps their indexes equal; sorting
// the tree or removing a row alone would break that. The two path fields show the folders of the
// pair added last, not of the selected row.
void TfrmCompareList::AddComparison(const QString& fileName1, const QString& fileName2, TDiff* diff,
                                    std::unique_ptr<TfrmMerge> merge)
{
    FModel.AddComparison(fileName1, fileName2, diff, std::move(merge));
    auto* item = new QTreeWidgetItem(FileTree);
    item->setText(0, QFileInfo(fileName1).fileName());
    item->setText(1, CompareStateText(FModel.Entries.back()));
    Path1Edit->setText(QFileInfo(fileName1).absolutePath());
    Path2Edit->setText(QFileInfo(fileName2).absolutePath());
    UpdateActions();
}

// Goes back to the list page, then removes pages, rows and entries in that order, so that no page
// is left showing an editor already gone. Nothing is asked here: unsaved merges are lost unless
// ConfirmDiscardMerges was called before.
void TfrmCompareList::ClearComparisons()
{
    AdvOfficePager1->setCurrentIndex(0);
    while (AdvOfficePager1->count() > 1) {
        QWidget* page = AdvOfficePager1->widget(AdvOfficePager1->count() - 1);
        AdvOfficePager1->removeTab(AdvOfficePager1->count() - 1);
        delete page;
    }
    FileTree->clear();
    FModel.ClearComparisons();
    UpdateActions();
}

void TfrmCompareList::ShowPanel()
{
    // The parent widget is taken as the dock that holds this list; without a parent there is
    // nothing to show.
    if (QWidget* dock = parentWidget()) {
        dock->show();
        dock->raise();
    }
}

void TfrmCompareList::HidePanel()
{
    if (QWidget* dock = parentWidget())
        dock->hide();
}

void TfrmCompareList::OpenComparison(int index)
{
    SelectEntry(index);
    OpenSelected();
}

// True means the list may be cleared: nothing was modified, the user chose No, or Yes and the
// saving succeeded. Cancel and a failed save give false, so the merges stay.
bool TfrmCompareList::ConfirmDiscardMerges()
{
    if (!FModel.AnyModified())
        return true;
    TTaskDialogSpec spec;
    spec.Title = QStringLiteral("Merged files");
    spec.Instruction = QStringLiteral("Save the merged files?");
    spec.Content = QStringLiteral("The file compare list holds merge edits that are not saved; they are lost when the "
                                  "list is cleared.\r\nChoose \"Yes\" to save them all, \"No\" to discard them.");
    spec.Buttons = tbYes | tbNo | tbCancel;
    spec.MainIcon = TTaskIcon::Warning;
    const int answer = Dialogs().ShowTaskDialog(spec).Result;
    if (answer == mrYes)
        return SaveAll();
    return answer == mrNo;
}

// Gives the merge editor of an entry, making it at the first call. The model runs the callback
// when it needs a new page, and made then tells the two cases apart. Null means the comparison
// could not be opened, so callers test for it. The tab is added but not brought to the front.
TfrmMergeEdits* TfrmCompareList::OpenComparisonTab(int index)
{
    TfrmMergeEdits* made = nullptr;
    TMergeEdits* model = FModel.OpenComparisonTab(index, [this, index, &made](int, TMergeEdits& m) {
        made = new TfrmMergeEdits(m);
        const QString caption = QFileInfo(FModel.Entries[size_t(index)].FileName1).fileName();
        AdvOfficePager1->addTab(made, caption);
        connect(made, &TfrmMergeEdits::StateChanged, this, &TfrmCompareList::UpdateActions);
    });
    if (!model)
        return nullptr;
    if (made) {
        // Called once the model's own opening has returned, since the page was made in the middle
        // of it.
        made->ModelLoaded();
        return made;
    }
    // Page serves as the index of the tab, so open tabs must keep their positions.
    return qobject_cast<TfrmMergeEdits*>(AdvOfficePager1->widget(FModel.Entries[size_t(index)].Page));
}

void TfrmCompareList::OpenSelected()
{
    const int index = SelectedEntry();
    if (index < 0)
        return;
    // Read before the opening, which changes Page. A newly made editor jumps to its first
    // difference, while one opened earlier keeps the place where the user left it.
    const bool opened = FModel.Entries[size_t(index)].Page > 0;
    TfrmMergeEdits* editor = OpenComparisonTab(index);
    if (!editor)
        return;
    AdvOfficePager1->setCurrentWidget(editor);
    if (!opened)
        editor->FirstDifference();
    UpdateActions();
}

// Null while the list page is in front; Execute and UpdateActions tell their two modes apart by
// that.
TfrmMergeEdits* TfrmCompareList::ActiveMergeEdits() const
{
    return AdvOfficePager1->currentIndex() > 0 ? qobject_cast<TfrmMergeEdits*>(AdvOfficePager1->currentWidget())
                                                : nullptr;
}

void TfrmCompareList::SelectEntry(int index)
{
    // An index outside the list yields no item, and the selection stays as it is.
    if (QTreeWidgetItem* item = FileTree->topLevelItem(index)) {
        FileTree->setCurrentItem(item);
        item->setSelected(true);
    }
}

int TfrmCompareList::SelectedEntry() const
{
    const QList<QTreeWidgetItem*> selected = FileTree->selectedItems();
    return selected.isEmpty() ? -1 : FileTree->indexOfTopLevelItem(selected.first());
}

bool TfrmCompareList::SaveAll()
{
    bool ok = true;
    // Goes through the entries by way of their tabs, so comparisons not opened before get one
    // here.
    for (int i = 0; i < int(FModel.Entries.size()); ++i)
        if (TfrmMergeEdits* e = OpenComparisonTab(i))
            ok = e->SaveFiles() && ok;
    UpdateActions();
    return ok;
}

void TfrmCompareList::Execute(TCompareAction action)
{
    TfrmMergeEdits* active = ActiveMergeEdits();
    switch (action) {
    case caCopyAllToLeft:
    case caCopyAllToRight: {
        // The side CopyAllDifferences copies to, 0 for left and 1 for right.
        const int direction = action == caCopyAllToLeft ? 0 : 1;
        if (active) {
            active->CopyAllDifferences(direction);
        } else {
            // From the list page the copy covers the whole list, opening a tab for entries that
            // had none; the list stays in front.
            for (int i = 0; i < int(FModel.Entries.size()); ++i)
                if (TfrmMergeEdits* e = OpenComparisonTab(i))
                    e->CopyAllDifferences(direction);
        }
        break;
    }
    case caCopyToLeft:
    case caCopyToRight:
    case caCopySingleLineToLeft:
    case caCopySingleLineToRight: {
        const bool single = action == caCopySingleLineToLeft || action == caCopySingleLineToRight;
        // From the list page the selected file is opened first, and a newly made editor then
        // stands at its first difference, which is the one copied. A single-line copy depends on a
        // caret the user has placed, so it does nothing here.
        if (!active && !single) {
            OpenSelected();
            active = ActiveMergeEdits();
        }
        if (!active)
            break;
        const TMergeSide target =
            action == caCopyToLeft || action == caCopySingleLineToLeft ? TMergeSide::Left : TMergeSide::Right;
        active->CopyDifference(target, single);
        break;
    }
    case caNextDifference:
    case caPrevDifference: {
        const bool next = action == caNextDifference;
        // In a merge editor these two walk its differences; on the list page they walk the rows.
        if (active) {
            next ? active->NextDifference() : active->PrevDifference();
            break;
        }
        const int count = FileTree->topLevelItemCount();
        if (count == 0)
            break;
        const int selected = SelectedEntry();
        // With five rows and none selected, Next starts at row 0 and Previous at row 4. From row 4
        // Next gives 5, which the test below rejects, so the selection stops at the ends and does
        // not wrap.
        int target = selected < 0 ? (next ? 0 : count - 1) : selected + (next ? 1 : -1);
        if (target >= 0 && target < count) {
            FileTree->clearSelection();
            SelectEntry(target);
        }
        break;
    }
    case caRefresh:
        if (active)
            active->RefreshCompare();
        break;
    case caSave:
        if (active)
            active->SaveFiles();
        break;
    case caSaveAll:
        SaveAll();
        break;
    case caActionCount:
        break;
    }
    // Saving, copying and moving can each change what is possible next, so the states are worked
    // out after every action.
    UpdateActions();
}

// Gathers the facts, lets CompareActionsEnabled decide and applies the result. On the list page
// the fields about the editor keep the defaults of TCompareListState.
void TfrmCompareList::UpdateActions()
{
    TCompareListState s;
    TfrmMergeEdits* active = ActiveMergeEdits();
    s.ListPage = !active;
    s.EntryCount = FileTree->topLevelItemCount();
    s.EntrySelected = SelectedEntry() >= 0;
    s.AnyPageModified = FModel.AnyModified();
    if (active) {
        const TMergeEdits& m = active->Model();
        s.HasEditor = m.Diff != nullptr;
        s.HasDifferences = m.HasDifferences();
        s.EditorFocused = active->EditorFocused();
        const int kind = active->FocusedCaretKind();
        // A negative kind means no record at the caret, and it counts only while an editor has the
        // focus.
        s.CaretBeyondRecords = s.EditorFocused && kind < 0;
        s.CaretRecordEqual = kind == dkEqual;
        s.SourceChanged = m.SourceChanged;
        s.Modified = m.IsModified();
    }
    // The former states go in as well, so a result may depend on what was enabled before.
    FEnabled = CompareActionsEnabled(s, FEnabled);
    for (int a = 0; a < caActionCount; ++a)
        Actions[size_t(a)]->setEnabled(FEnabled[size_t(a)]);
}

void TfrmCompareList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Widens the file column to half the panel but never narrows it: at a width of 600 a column of
    // 200 grows to 300, while one the user dragged to 400 stays.
    if (FileTree->columnWidth(0) < width() / 2)
        FileTree->setColumnWidth(0, width() / 2);
}

bool TfrmCompareList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FileTree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Enter is the one on the keypad. Returning true ends the event here, so the tree does
        // not act on the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenSelected();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
