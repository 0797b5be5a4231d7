/*
 * Declares a dialog that leaves the export to its model: edits go there as they change, and the
 * model's texts come back when the window is created and whenever it is shown.
 */
#pragma once
// The export window: the project to export and the destination folder; a view over TExportProject.
#include <QDialog>

#include "app/ExportProject.h"

class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmExportProject : public QDialog {
    Q_OBJECT
public:
    TfrmExportProject(TExportProject& model, QWidget* parent = nullptr);

    QLineEdit* OutputFolderEditBtn;
    QToolButton* OutputFolderBrowseBtn;
    QLineEdit* InputPrjEdit;
    QToolButton* InputPrjBrowseBtn;
    QPushButton* ExportProjectBtn;
    QPushButton* CancelBtn;
    // Filter of the project file dialog, set by FormCreate.
    QString ProjectFilter;

    void FormCreate();
    void FormShow();
    void InputPrjEditChange();
    void OutputFolderEditBtnChange();
    void OutputFolderEditBtnClickBtn();
    void JvBrowseForFolderDialog2AcceptChange(const QString& folder);
    void InputPrjEditClickBtn();
    void ExportProjectBtnClick();
    void CancelBtnClick() { reject(); }
    void UpdateExpPrjBtn();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    // Not owned; it must outlive the window, whose handlers use it.
    TExportProject& FModel;
};
