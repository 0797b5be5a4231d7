#pragma once
// The new-project window: asks for the new project's file name and makes sure its folder exists.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmNewProject : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewProject(QWidget* parent = nullptr);

    QLineEdit* FileNameEdit;
    QLineEdit* HiddenFileNameEdit;
    QPushButton* Ok_Btn;
    QPushButton* CancelBtn;
    QString PreviousName;
    QString InitialFolder;
    // The chosen project file after OK.
    QString FileName() const;

    void FileNameEditChange();
    void HiddenAdvEditChange();
    void Ok_BtnClick();
    void CancelBtnClick() { reject(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChooseFile();
};
