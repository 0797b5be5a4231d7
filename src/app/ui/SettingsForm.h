#pragma once
// "Lumidesk Settings": the editor of the program settings. A page tree on the left chooses one of four pages;
// OK writes every page into the program settings and commits, so the observers are told. The state and the
// rules are TProgramSettingsPages'; this window shows and edits them. Every showing reloads the pages.
#include "app/ProgramSettingsPages.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// A colour choice: a list of named colours, a button for any colour and a button for none (the default
// black). Colours are Windows colour values (red in the low byte).
class TColorPicker : public QWidget {
public:
    TColorPicker(const QString& accessibleName, QWidget* parent);
    int Color() const { return FColor; }
    void SetColor(int color);
    std::function<void(int color)> OnChange;
    QComboBox* Names = nullptr;
    QToolButton* ColorsBtn = nullptr;
    QToolButton* NoneBtn = nullptr;

private:
    void Pick(int color);
    int FColor = 0;
};

class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    using TFamilyList = std::function<QStringList()>;
    // families: the installed TrueType fonts offered for the Windows font (injectable for tests).
    explicit TfrmSettings(QWidget* parent = nullptr, TFamilyList families = {});

    TProgramSettingsPages Pages;

    QTreeWidget* settingsTreeView = nullptr;
    QStackedWidget* PageControl = nullptr;
    // Page 0
    QCheckBox* EnableAutoUpdateChkBox = nullptr;
    QCheckBox* ShowWelcomePageChkBox = nullptr;
    QCheckBox* ShowTipsOnStartupChkBox = nullptr;
    // Page 1
    QComboBox* LangComboBox = nullptr;
    QCheckBox* EnableCodeMergeChkBox = nullptr;
    QCheckBox* ShowAutoMergeMsgChkBox = nullptr;
    QCheckBox* ShowMergeManuallyMsgChkBox = nullptr;
    QCheckBox* MergeResChkBox = nullptr;
    QCheckBox* GenerateCfgChkBox = nullptr;
    QCheckBox* GenerateCodeOnSaveChkBox = nullptr;
    QCheckBox* DontShowMsgOnCodeGenChkBox = nullptr;
    QCheckBox* ShowCodeEditMsgChkBox = nullptr;
    QCheckBox* ShowHintOnUnselObjChkBox = nullptr;
    QCheckBox* ShowWarnExtChangeChkBox = nullptr;
    // Page 2
    QComboBox* FontSelector = nullptr;
    QComboBox* FontSizeSelector = nullptr;
    TColorPicker* FontColorPicker = nullptr;
    QSpinBox* StartChar = nullptr;
    QSpinBox* EndChar = nullptr;
    QToolButton* BoldFontBtn = nullptr;
    QToolButton* ItalicFontBtn = nullptr;
    QToolButton* UnderlineFontBtn = nullptr;
    QToolButton* StrikeoutFontBtn = nullptr;
    QLabel* PreviewText = nullptr;
    // Page 3
    QComboBox* SystemFontSelector = nullptr;
    QComboBox* SystemFontSize = nullptr;
    TColorPicker* SystemFontColor = nullptr;
    QComboBox* SystemFontChrSetComboBox = nullptr;
    QLabel* SystemFontPreview = nullptr;

    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The pages from the program settings (each showing does this first).
    void FormActivate();
    void OkBtnClick();
    void CancelBtnClick() { done(2); }
    void HelpBtnClick();
    void reject() override { CancelBtnClick(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildEnvironmentPage();
    QWidget* BuildProjectsPage();
    QWidget* BuildWindowsFontPage();
    QWidget* BuildSystemFontPage();
    void BuildTree();
    void FillFontFamilies();
    // The widgets from the model (no change handlers run meanwhile).
    void ShowPages();
    void ShowSelectedNode();
    void ShowPreviews();
    void ReadChecks();
    void RestorePlacement();
    void StorePlacement();
    std::vector<QTreeWidgetItem*> FItems; // by absolute index
    TFamilyList FFamilies;
    bool FFamiliesFilled = false;
    bool FSyncing = false;
};
