#pragma once
// The forms docked in the main window's panels. The design surface, code panels and compare list are
// stand-ins that implement the small interfaces the main window calls; the subsystems that build those
// windows replace them.
#include <QWidget>

#include "designer/ToolsPanel.h"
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


class TfrmDisplay : public TPanelForm, public ISettingsObserver {
    Q_OBJECT
public:
    explicit TfrmDisplay(QWidget* parent = nullptr);
    ~TfrmDisplay() override;
    bool ShowHints() const { return FShowHints; }
    void SettingsChanged(TSettings& settings) override;
    // Shows a picture of the current screen (a null image: no screen).
    void ShowScreenImage(const QImage& image);

    QTabBar* advOfficeTabSet1;  // one tab per screen
    QScrollArea* ScrollBox;
    QLabel* ScreenView;

private:
    bool FShowHints = true;
};

class TfrmTools : public TPanelForm, public IToolsPanel {
    Q_OBJECT
public:
    explicit TfrmTools(QWidget* parent = nullptr);
    bool IsDragging() const override { return FDragging; }
    void EndDrag() override { FDragging = false; }
    void SetDragging(bool on) { FDragging = on; }

private:
    bool FDragging = false;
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

class TfrmLayerSelector : public TPanelForm {
    Q_OBJECT
public:
    explicit TfrmLayerSelector(QWidget* parent = nullptr);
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
