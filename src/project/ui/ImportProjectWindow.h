#pragma once
// The "Import Project" window: the Lumiglyph project to import and the destination folder; the import itself
// is TImportProject (project/ProjectImport.h). Created once with the main window and shown modally; its result
// is 1 (OK) after a successful import and 2 (Cancel) otherwise.
#include "platform/Dialogs.h"
#include "project/ProjectImport.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TProjectSettings;

class TfrmImportProject : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportProject(TProjectSettings& settings, QWidget* parent = nullptr);
    ~TfrmImportProject() override;

    TImportProject Import;

    QLineEdit* InputPrjEdit;
    QToolButton* InputPrjBtn;
    QLineEdit* OutputFolderEditBtn;
    QToolButton* OutputFolderBtn;
    QPushButton* ImportProjectBtn;
    QPushButton* CancelBtn;
    QLabel* NoteLabel;

    void InputPrjEditChange();
    void OutputFolderEditBtnChange();
    void InputPrjEditClickBtn();
    void OutputFolderEditBtnClickBtn();
    void ImportProjectBtnClick();
    void CancelBtnClick() { done(mrCancel); }

    // Esc and the close box give Cancel (2).
    void reject() override { done(mrCancel); }
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateExpPrjBtn();
};
