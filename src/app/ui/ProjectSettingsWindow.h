#pragma once
// The "Project Settings" window: a modal two-way view over the project settings form. Every field of the form
// has its widget (objectName = the field's name); the form's changes reach the widgets without echoing back,
// the user's changes reach the form and run its handlers. Its life (snapshot, Cancel, OK, Save As) is
// TProjectSettingsDialog's.
#include <QDialog>
#include <QHash>

#include "app/ProjectSettingsDialog.h"
#include "project_settings/SaveBoardName.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TMainState;
class TSettingsField;

// "Save Board As": the name edit with its check.
class TfrmSaveBoard : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaveBoard(QWidget* parent = nullptr);
    // Shows the dialog against the board list; false on Cancel. The name typed stays for the next use.
    bool Ask(const QStringList& boards, QString& name);
    TSaveBoardName Model;
    QLineEdit* BoardNameAdvEdit;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

private:
    void Sync();
};

class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOptions(TMainState& state, QWidget* parent = nullptr);
    ~TfrmOptions() override;

    // The display controller's kind of the project's settings (16..19 the FT800 family, 20 "TIVA").
    int ControllerKind() const;
    // The option "Externally" (resources in external memory) is selected.
    bool ResourcesExternal() const;

    // Shows the window modally; true for OK.
    bool Execute();

    TProjectSettingsDialog Logic;
    TfrmSaveBoard* frmSaveBoard;
    QWidget* Advpanel1;
    QTabWidget* Options_pager;
    QPushButton* AdvSettingsBTN;
    QPushButton* SaveAsBtn;
    QPushButton* Ok_btn;
    QPushButton* CancelBtn;
    // The widget of a field (null for none).
    QWidget* Widget(const QString& field) const { return FWidgets.value(field.toLower()); }
    bool Expanded() const { return FExpanded; }
    void AdvSettingsBTNClick();
    void Ok_BtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Build(TSettingsField& field, QWidget* parent);
    void BuildPages();
    // The children of a group or page as rows of a form layout on the container.
    void AddRows(TSettingsField& parent, QWidget* container);
    // The display connection group: its children without a layout, placed by PlaceConnectionEdits.
    void AddPlacedRows(TSettingsField& parent, QWidget* group);
    // The EVE display groups: labelled fields in two columns of fixed-width edits, as the classic connection
    // page places them (direction lines in the second column); other controls below them.
    void AddColumnRows(TSettingsField& parent, QWidget* group);
    // The connection edits in their two columns (the "Custom" board's placeholders or a board's lines).
    void PlaceConnectionEdits();
    // A labelled control is announced by its label's text, whatever the rules make of the label.
    static void NameByLabel(const QLabel& label);
    // An entry typed into a combo box and not yet taken (OK pressed from the keyboard, or clicked from code).
    void TakeTypedEntries();
    void FieldChanged(TSettingsField& field);
    void UpdateWidget(TSettingsField& field);
    void UpdatePages();
    void ApplyHeight();
    bool MemoFocused() const;
    // The code memos: a double click enlarges a memo over its neighbours (it floats on its page) or puts it back;
    // leaving it or Escape puts it back.
    void MemoOnDblClick(QPlainTextEdit* memo);
    void ReduceMemo(QPlainTextEdit* memo, bool byEscape);
    void FloatMemo(QPlainTextEdit* memo, const QRect& bounds);
    void DockMemo(QPlainTextEdit* memo);
    QWidget* PageContent(QWidget* w) const;
    QPlainTextEdit* FloatingMemo = nullptr;
    QWidget* FDockParent = nullptr;
    int FDockRow = -1;
    int FDockRole = 0;
    bool FMovingMemo = false;
    TMainState& FState;
    QHash<QString, QWidget*> FWidgets;    // by field name in lower case
    QHash<QString, QLabel*> FLabels;      // the label of a labelled field
    QHash<QString, TSettingsField*> FOwnLabels; // a label field shown beside its field -> that field
    QHash<QString, QWidget*> FPageTabs;   // page field -> its page (in the tabs while shown)
    int FUpdating = 0;
    bool FTakingEntries = false; // shown and not closing: a typed entry reaches the settings
    bool FExpanded = false;
    bool FInOk = false; // OK's steps are running (their questions are open)
};
