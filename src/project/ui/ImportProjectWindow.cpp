/*
 * Shows a modal form with two paths and hands each change to the Import object, which decides
 * whether an import may start. Text typed or chosen through a browse button takes the same route:
 * the edit's textChanged signal reaches a handler, the handler informs Import, and the import
 * button then follows Import.ImportEnabled. The ways out in this class (import, Cancel, Esc, close
 * box) end in done(), where the window position is saved before the dialog closes. The constructor
 * reads that position back from the same settings path.
 */
#include "project/ui/ImportProjectWindow.h"

#include "platform/Dialogs.h"
#include "platform/Settings.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Prefix under which the placement is kept. The constructor reads and done() writes through this
// one constant, so a changed value leaves positions saved earlier unread.
const QString FormPath = QStringLiteral("frmImportProject\\");
} // namespace

// Widgets get this window as parent and the inner layouts are taken over by the outer one, so Qt
// frees them with the window. The button's enabled state is not set here but in showEvent.
TfrmImportProject::TfrmImportProject(TProjectSettings& settings, QWidget* parent)
    : QDialog(parent), Import(settings)
{
    setObjectName(QStringLiteral("frmImportProject"));
    setWindowTitle(QStringLiteral("Import Project"));
    setModal(true);

    auto* grid = new QGridLayout;
    auto* inputLabel = new QLabel(QStringLiteral("Select project to import:"), this);
    InputPrjEdit = new QLineEdit(this);
    InputPrjEdit->setObjectName(QStringLiteral("InputPrjEdit"));
    InputPrjEdit->setAccessibleName(inputLabel->text());
    InputPrjEdit->setMinimumWidth(380);
    inputLabel->setBuddy(InputPrjEdit);
    // A tool button takes no part in the dialog's default button handling, so Enter in an edit
    // goes to Import Project and does not open a browse dialog.
    InputPrjBtn = new QToolButton(this);
    InputPrjBtn->setText(QStringLiteral("..."));
    InputPrjBtn->setAccessibleName(QStringLiteral("Browse for the project to import"));
    InputPrjBtn->setToolTip(InputPrjBtn->accessibleName());
    auto* outputLabel = new QLabel(QStringLiteral("Select destination folder:"), this);
    OutputFolderEditBtn = new QLineEdit(this);
    OutputFolderEditBtn->setObjectName(QStringLiteral("OutputFolderEditBtn"));
    OutputFolderEditBtn->setAccessibleName(outputLabel->text());
    outputLabel->setBuddy(OutputFolderEditBtn);
    OutputFolderBtn = new QToolButton(this);
    OutputFolderBtn->setText(QStringLiteral("..."));
    OutputFolderBtn->setAccessibleName(QStringLiteral("Browse for folder"));
    OutputFolderBtn->setToolTip(OutputFolderBtn->accessibleName());
    grid->addWidget(inputLabel, 0, 0, 1, 2);
    grid->addWidget(InputPrjEdit, 1, 0);
    grid->addWidget(InputPrjBtn, 1, 1);
    grid->addWidget(outputLabel, 2, 0, 1, 2);
    grid->addWidget(OutputFolderEditBtn, 3, 0);
    grid->addWidget(OutputFolderBtn, 3, 1);

    NoteLabel = new QLabel(QStringLiteral("Note: Import Project works only on Lumiglyph projects (.lmgl) created by\n"
                                          "Lumiglyph Tool versions 1.80 and earlier."),
                           this);
    NoteLabel->setAccessibleName(NoteLabel->text());

    ImportProjectBtn = new QPushButton(QStringLiteral("Import Project"), this);
    ImportProjectBtn->setObjectName(QStringLiteral("ImportProjectBtn"));
    ImportProjectBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ImportProjectBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(NoteLabel);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // textChanged also fires for setText, unlike textEdited. The browse handlers depend on that:
    // they only set the text and leave it to these connections to inform Import.
    connect(InputPrjEdit, &QLineEdit::textChanged, this, &TfrmImportProject::InputPrjEditChange);
    connect(OutputFolderEditBtn, &QLineEdit::textChanged, this, &TfrmImportProject::OutputFolderEditBtnChange);
    connect(InputPrjBtn, &QToolButton::clicked, this, &TfrmImportProject::InputPrjEditClickBtn);
    connect(OutputFolderBtn, &QToolButton::clicked, this, &TfrmImportProject::OutputFolderEditBtnClickBtn);
    connect(ImportProjectBtn, &QPushButton::clicked, this, &TfrmImportProject::ImportProjectBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmImportProject::CancelBtnClick);

    // Applied after the layout is built. Without a valid stored placement the window keeps the
    // size the layout asks for.
    const TWindowPlacement placement = TFormStorage(ProgramSettings(), FormPath).ReadPlacement();
    if (placement.Valid())
        setGeometry(placement.Bounds);
}

TfrmImportProject::~TfrmImportProject() = default;

// Runs on showing, not just on creation, because one window object serves several imports. The
// button is refreshed after Import.FormShow so that it reflects the state that call leaves.
void TfrmImportProject::showEvent(QShowEvent* event)
{
    Import.FormShow();
    UpdateExpPrjBtn();
    QDialog::showEvent(event);
}

// Closing code must come through here, or the position is not saved.
void TfrmImportProject::done(int result)
{
    TWindowPlacement placement;
    // geometry() leaves out the window frame, and setGeometry in the constructor expects the same,
    // so the window does not creep by the frame's width from one session to the next.
    placement.Bounds = geometry();
    TFormStorage(ProgramSettings(), FormPath).WritePlacement(placement);
    QDialog::done(result);
}

void TfrmImportProject::UpdateExpPrjBtn()
{
    ImportProjectBtn->setEnabled(Import.ImportEnabled);
}

void TfrmImportProject::InputPrjEditChange()
{
    Import.InputPrjEditChange(InputPrjEdit->text());
    UpdateExpPrjBtn();
}

void TfrmImportProject::OutputFolderEditBtnChange()
{
    Import.OutputFolderEditBtnChange(OutputFolderEditBtn->text());
    UpdateExpPrjBtn();
}

void TfrmImportProject::InputPrjEditClickBtn()
{
    // The dialog starts in the folder of the file already entered: "C:/work/a.lmgl" opens
    // "C:/work".
    const QString folder = QFileInfo(InputPrjEdit->text()).absolutePath();
    const QString file =
        Dialogs().GetOpenFileName(QStringLiteral("Select project to import:"), folder, TImportProject::InputFilter());
    if (!file.isEmpty())
        InputPrjEdit->setText(file);
}

void TfrmImportProject::OutputFolderEditBtnClickBtn()
{
    const QString folder = Dialogs().GetExistingDirectory(QStringLiteral("Browse for folder"), OutputFolderEditBtn->text());
    // An empty answer means that no folder was chosen; the text entered before then stays.
    if (!folder.isEmpty())
        OutputFolderEditBtn->setText(folder);
}

void TfrmImportProject::ImportProjectBtnClick()
{
    const int result = Import.ImportProjectBtnClick(InputPrjEdit->text(), OutputFolderEditBtn->text());
    // mrNone keeps the window open with both paths in place, so the user can correct them and try
    // again. Other values close it and become the dialog's result.
    if (result != mrNone)
        done(result);
}
