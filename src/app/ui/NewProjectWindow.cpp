/*
 * Lets the user type or browse for a project file name and closes with OK only when NewProjectOk
 * agrees. Text flows one way: a change in FileNameEdit is copied to the hidden mirror edit, and
 * the mirror's own change signal then decides whether OK is enabled. Browsing sets the visible
 * edit and so takes the same path. The caller reads FileName after the dialog was accepted.
 */
#include "app/ui/NewProjectWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/NewProject.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/AccessibleTree.h"

TfrmNewProject::TfrmNewProject(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewProject"));
    setWindowTitle(QStringLiteral("New Project"));
    auto* layout = new QVBoxLayout(this);
    for (const char* note : {"Due to compiler requirements:",
                             "   -  Project names can not start with spaces, numbers or puncuation marks.",
                             "   -  Project names can not contain punctuation marks. (.  ,  /  *  -  + ...)",
                             "   -  Project names can not contain spaces. (use underscore instead)"})
        layout->addWidget(new QLabel(QLatin1String(note), this));
    auto* label = new QLabel(QStringLiteral("Project File Name"), this);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    FileNameEdit->setPlaceholderText(QStringLiteral("Click button to choose project file folder and name"));
    label->setBuddy(FileNameEdit);
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("BrowseBtn"));
    browse->setText(QStringLiteral("..."));
    browse->setAccessibleName(QStringLiteral("Choose project file"));
    browse->setToolTip(QStringLiteral("Choose the folder and name of the project file"));
    row->addWidget(FileNameEdit, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    // The mirror holds the last text taken over from the visible edit. It is hidden but still
    // sends textChanged, which is what drives the OK button.
    HiddenFileNameEdit = new QLineEdit(this);
    HiddenFileNameEdit->setObjectName(QStringLiteral("HiddenFileNameEdit"));
    HiddenFileNameEdit->hide();
    // The mirror edit is no control of the user's.
    ListShownChildrenOnly(*this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    Ok_Btn = new QPushButton(QStringLiteral("OK"), this);
    Ok_Btn->setObjectName(QStringLiteral("Ok_Btn"));
    Ok_Btn->setEnabled(false);
    // Without auto-default a focused button leaves Enter to the dialog, and keyPressEvent swallows
    // it there.
    Ok_Btn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    buttons->addWidget(Ok_Btn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(529, 165);
    InitialFolder = TProgramFolder::File(QStringLiteral("Projects"));

    // Connected after both edits exist and are empty, so OK starts disabled until the first change
    // of text.
    connect(FileNameEdit, &QLineEdit::textChanged, this, &TfrmNewProject::FileNameEditChange);
    connect(HiddenFileNameEdit, &QLineEdit::textChanged, this, &TfrmNewProject::HiddenAdvEditChange);
    connect(FileNameEdit, &QLineEdit::returnPressed, this, &TfrmNewProject::Ok_BtnClick);
    connect(Ok_Btn, &QPushButton::clicked, this, &TfrmNewProject::Ok_BtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmNewProject::CancelBtnClick);
    connect(browse, &QToolButton::clicked, this, &TfrmNewProject::ChooseFile);
}

QString TfrmNewProject::FileName() const
{
    return FileNameEdit->text();
}

void TfrmNewProject::ChooseFile()
{
    const QString file = Dialogs().GetSaveFileName(QStringLiteral("New Project Location"), InitialFolder,
                                                   QStringLiteral("Lumidesk Project (*.lmdk)|*.lmdk"));
    // An empty result means that no file was chosen, and the text already typed stays.
    if (!file.isEmpty())
        FileNameEdit->setText(file);
}

// The mirror's old text is saved before it is overwritten. Going from "a" to "ab" leaves "a" in
// PreviousName and "ab" in the mirror.
void TfrmNewProject::FileNameEditChange()
{
    if (FileNameEdit->text() != HiddenFileNameEdit->text()) {
        PreviousName = HiddenFileNameEdit->text();
        HiddenFileNameEdit->setText(FileNameEdit->text());
    }
}

void TfrmNewProject::HiddenAdvEditChange()
{
    Ok_Btn->setEnabled(NewProjectOkEnabled(HiddenFileNameEdit->text()));
}

// Enter in the edit arrives here without asking whether the button is enabled, so the result of
// NewProjectOk alone decides. A result other than mrOk or mrCancel keeps the dialog open.
void TfrmNewProject::Ok_BtnClick()
{
    QString name = FileNameEdit->text();
    const int result = NewProjectOk(name);
    // NewProjectOk may change the name it is given. The changed name is shown before closing,
    // since FileName reads the edit, but a blank one never replaces what the user typed.
    if (name != FileNameEdit->text() && !name.trimmed().isEmpty())
        FileNameEdit->setText(name);
    if (result == mrOk)
        accept();
    else if (result == mrCancel)
        reject();
}

void TfrmNewProject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FileNameEdit->setFocus();
}

void TfrmNewProject::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // Enter acts only in the file edit
    QDialog::keyPressEvent(event);
}
