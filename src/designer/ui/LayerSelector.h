#pragma once
// The layers panel: a grid of the current screen's layers (visible, name, lock) with its tool buttons,
// pop-up menu and "Show All Layers" check box, over TLayerPanel.
#include <QWidget>
#include <memory>

#include "designer/LayerPanel.h"

class QAction;
class QCheckBox;
class QMenu;
class QTableWidget;

class TfrmLayerSelector : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLayerSelector(QWidget* parent = nullptr);
    ~TfrmLayerSelector() override;

    void Attach(IDesignHost& host);
    TLayerPanel* Panel() const { return FPanel.get(); }
    // Shows the host's layer rows again.
    void ShowRows();

    QTableWidget* NextGrid1 = nullptr;
    QCheckBox* AdvOfficeCheckBox2 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* actAddLayer = nullptr;
    QAction* actDeleteLayer = nullptr;
    QAction* actSetLayerVisible = nullptr;
    QAction* actLockLayer = nullptr;
    QAction* RenameLayer1 = nullptr;
    QAction* Selectalllayerobjectes1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateActions();
    void ReadSelection();
    std::unique_ptr<TLayerPanel> FPanel;
    IDesignHost* FHost = nullptr;
    bool FShowing = false;
};
