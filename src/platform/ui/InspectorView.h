/*
 * Presents the items of a TInspectorGrid in a Qt tree: the model turns items into indexes and
 * back, the delegate makes, fills and reads the editors, and the view adds its own key and
 * double-click handling. The model holds a reference to the grid and the delegate one to the
 * model, so the grid must outlive the model and the model the delegate. The view has no grid
 * reference of its own and reaches the grid through its model.
 */
#pragma once
// The inspector grid's view: a two-column tree (caption, value) over a TInspectorGrid, with an editor per item
// kind. User entries go back through the grid's confirmation (suffix, edit, change), so the program sees the
// same events whatever the view.
#include "platform/InspectorGrid.h"

#include <QAbstractItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

class TInspectorItemModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TInspectorItemModel(TInspectorGrid& grid, QObject* parent = nullptr);
    TInspectorGrid& Grid() const { return FGrid; }
    TInspectorItem* ItemOf(const QModelIndex& index) const;
    // The reverse of ItemOf. Without a column it gives the caption's index, so a caller that wants
    // the value cell must pass 1.
    QModelIndex IndexOf(TInspectorItem* item, int column = 0) const;
    void Reset();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Returned by value: the caller gets a list of its own, but the pointers in it own nothing and
    // last no longer than the items.
    std::vector<TInspectorItem*> VisibleChildren(const TInspectorItem* parent) const;
    TInspectorItem* VisibleParent(const TInspectorItem* item) const;
    TInspectorGrid& FGrid;
};

class TInspectorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TInspectorDelegate(TInspectorItemModel& model, QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Replaces the filter of QStyledItemDelegate, which by itself commits on Enter, Tab or loss of
    // focus and closes the editor on Escape.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The box's value widget takes its focus; the delegate watches every part of it.
    void TakeKeysAndFocus(QWidget* box) const;
    TInspectorItemModel& FModel;
};

class TInspectorView : public QTreeView {
    Q_OBJECT
public:
    TInspectorView(TInspectorGrid& grid, QWidget* parent = nullptr);
    ~TInspectorView() override;
    // Goes through FModel, so it may be called only once the model has been set.
    TInspectorGrid& Grid() const { return FModel->Grid(); }
    TInspectorItemModel* Model() const { return FModel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Rebuilt();
    void ItemChanged(TInspectorItem& item);
    void ApplyExpansion(const QModelIndex& parent);
    TInspectorItemModel* FModel;
    bool FSyncing = false;
};
