#pragma once
// The file compare list: the docked panel of the file pairs the merge could not settle. Its first page lists the
// pairs; each opened pair gets a page with its merge editor. Implements the merge's ICompareList over
// TCompareListModel.
#include "editor/CompareList.h"
#include "editor/CompareListModel.h"

#include <QWidget>
#include <array>

class QAction;
class QLineEdit;
class QMenu;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class TfrmMergeEdits;

class TfrmCompareList : public QWidget, public ICompareList {
    Q_OBJECT
public:
    explicit TfrmCompareList(QWidget* parent = nullptr);
    ~TfrmCompareList() override;

    // --- ICompareList
    void AddComparison(const QString& fileName1, const QString& fileName2, TDiff* diff,
                       std::unique_ptr<TfrmMerge> merge) override;
    void ClearComparisons() override;
    int ComparisonCount() const override { return int(FModel.Entries.size()); }
    void ShowPanel() override;
    void HidePanel() override;
    void OpenComparison(int index) override;
    bool ConfirmDiscardMerges() override;

    // Opens the entry's page (not activated); returns its merge editor.
    TfrmMergeEdits* OpenComparisonTab(int index);
    // Double click or Enter on the tree: opens or activates the selected entry's page.
    void OpenSelected();
    // The merge editor of the active page (null on the list page).
    TfrmMergeEdits* ActiveMergeEdits() const;
    // The actions' enabled states again.
    void UpdateActions();
    const TCompareListModel& Model() const { return FModel; }

    QTabWidget* AdvOfficePager1;
    QTreeWidget* FileTree;
    QLineEdit* Path1Edit;
    QLineEdit* Path2Edit;
    QToolBar* ToolBar;
    QMenu* TreePopup;
    std::array<QAction*, caActionCount> Actions{};

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Execute(TCompareAction action);
    void SelectEntry(int index);
    int SelectedEntry() const;
    bool SaveAll();

    TCompareListModel FModel;
    TCompareEnabling FEnabled{};
};
