#pragma once
// The forms docked in the main window's panels (the design surface, palette and layers panel are the
// designer's own). The code panels and compare list are stand-ins that implement the small interfaces the main window calls; the subsystems that build those
// windows replace them.
#include <QWidget>

#include "designer/ToolsPalette.h"
#include "designer/ui/DisplayForm.h"
#include "designer/ui/LayerSelector.h"
#include "designer/ui/ToolsForm.h"
#include "editor/CompareList.h"
#include "editor/GeneratedCodePanel.h"
#include "platform/Settings.h"
#include "designer/ui/InspectorWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QScrollArea;
class QTabBar;
class QTabWidget;

// A docked form that shows what it will hold.
class TPanelForm : public QWidget {
    Q_OBJECT
public:
    TPanelForm(const QString& formName, const QString& text, QWidget* parent = nullptr);
};


class TfrmUserCode : public TPanelForm {
    Q_OBJECT
public:
    explicit TfrmUserCode(QWidget* parent = nullptr);
};

class TfrmGeneratedCode : public QWidget, public IGeneratedCodePanel {
    Q_OBJECT
public:
    explicit TfrmGeneratedCode(QWidget* parent = nullptr);
    void SetPagesVisible(bool visible) override;
    QTabWidget* AdvOfficePager1;
};

// The welcome page: its check box says whether it shows at start-up.
class TfrmWelcome : public QWidget {
    Q_OBJECT
public:
    explicit TfrmWelcome(QWidget* parent = nullptr);
    QCheckBox* show_on_startup_cb;
};

// The file compare list: one line per file pair the merge could not settle. It keeps each pair's merge engine
// until the list is cleared; the merge editor that opens a pair comes with the code editors.
class TfrmCompareList : public TPanelForm, public ICompareList {
    Q_OBJECT
public:
    explicit TfrmCompareList(QWidget* parent = nullptr);
    ~TfrmCompareList() override;
    void AddComparison(const QString& fileName1, const QString& fileName2, TDiff* diff,
                       std::unique_ptr<TfrmMerge> merge) override;
    void ClearComparisons() override;
    int ComparisonCount() const override { return int(FEntries.size()); }
    void ShowPanel() override;
    void HidePanel() override;
    void OpenComparison(int index) override;

    QListWidget* FileList;

private:
    std::vector<TRecordingCompareList::TEntry> FEntries;
};
