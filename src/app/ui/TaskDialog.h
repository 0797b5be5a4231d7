#pragma once
// The real task dialog: a QDialog with title, main icon, instruction, content, expandable text behind a
// "Show more info" / "Hide more info" expander (in the footer area or the content area), an optional
// verification check box, the common buttons, and a footer with its own icon. TQtDialogs installs it as the
// program's dialogs implementation, with the file dialogs.
#include "platform/Dialogs.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TTaskDialogWindow : public QDialog {
    Q_OBJECT
public:
    explicit TTaskDialogWindow(const TTaskDialogSpec& spec, QWidget* parent = nullptr);

    bool VerificationChecked() const;
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool expanded);
    // The buttons in their order (OK, Yes, No, Cancel); the first is the default button.
    QList<QPushButton*> Buttons() const { return FButtons; }
    QPushButton* Button(int modalResult) const;
    QPushButton* Expander() const { return FExpander; }
    QCheckBox* VerificationBox() const { return FVerification; }
    QLabel* ExpandedLabel() const { return FExpandedLabel; }
    QLabel* MainIconLabel() const { return FMainIcon; }
    QLabel* FooterIconLabel() const { return FFooterIcon; }
    // Whether Esc and the close box close the dialog (with Cancel).
    bool CanEscape() const;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TTaskDialogSpec FSpec;
    QList<QPushButton*> FButtons;
    QPushButton* FExpander = nullptr;
    QCheckBox* FVerification = nullptr;
    QLabel* FExpandedLabel = nullptr;
    QLabel* FMainIcon = nullptr;
    QLabel* FFooterIcon = nullptr;
    bool FExpanded = false;
};

class TQtDialogs : public IDialogs {
public:
    TTaskDialogAnswer ShowTaskDialog(const TTaskDialogSpec& spec) override;
    QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString GetSaveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString GetExistingDirectory(const QString& caption, const QString& folder) override;
    void RestoreApplication() override;
};

// A file filter in the classic "Text (*.txt)|*.txt|All (*.*)|*.*" form becomes Qt's "Text (*.txt);;All (*)";
// a filter without "|" is taken as Qt's form.
QString QtFileFilter(const QString& filter);
