/*
 * Lets the user pick a project and a destination folder and starts the export. The model holds
 * both texts and decides: the edits send it their text on each change, and its answer switches the
 * export button. Showing the window takes the model's texts back into the edits, and closing it
 * writes the placement through done. The export itself runs in the model, whose result tells
 * whether the window closes.
 */
#include "app/ui/ExportProjectWindow.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/Settings.h"

namespace {
const QString PlacementPath = QStringLiteral("frmExportProject\\");

// An edit with its browse button, as one row of the grid.
QToolButton* BrowseButton(QWidget* parent, const QString& accessibleName)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    return button;
}
} // namespace

TfrmExportProject::TfrmExportProject(TExportProject& model, QWidget* parent) : QDialog(parent), FModel(model)
{
    setObjectName(QStringLiteral("frmExportProject"));
    setWindowTitle(QStringLiteral("Export Project"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* folderLabel = new QLabel(QStringLiteral("Select destination folder:"), this);
    OutputFolderEditBtn = new QLineEdit(this);
    OutputFolderEditBtn->setObjectName(QStringLiteral("OutputFolderEditBtn"));
    OutputFolderEditBtn->setAccessibleName(folderLabel->text());
    folderLabel->setBuddy(OutputFolderEditBtn);
    OutputFolderBrowseBtn = BrowseButton(this, QStringLiteral("Browse for folder"));
    auto* projectLabel = new QLabel(QStringLiteral("Select project to export:"), this);
    InputPrjEdit = new QLineEdit(this);
    InputPrjEdit->setObjectName(QStringLiteral("InputPrjEdit"));
    InputPrjEdit->setAccessibleName(projectLabel->text());
    projectLabel->setBuddy(InputPrjEdit);
    InputPrjBrowseBtn = BrowseButton(this, QStringLiteral("Select project to export:"));
    grid->addWidget(projectLabel, 0, 0, 1, 2);
    grid->addWidget(InputPrjEdit, 1, 0);
    grid->addWidget(InputPrjBrowseBtn, 1, 1);
    grid->addWidget(folderLabel, 2, 0, 1, 2);
    grid->addWidget(OutputFolderEditBtn, 3, 0);
    grid->addWidget(OutputFolderBrowseBtn, 3, 1);
    layout->addLayout(grid);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ExportProjectBtn = new QPushButton(QStringLiteral("Export Project"), this);
    ExportProjectBtn->setObjectName(QStringLiteral("ExportProjectBtn"));
    ExportProjectBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Keeps Export Project the button for Enter, even while Cancel has the focus.
    CancelBtn->setAutoDefault(false);
    buttons->addWidget(ExportProjectBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    resize(525, 178);

    connect(InputPrjEdit, &QLineEdit::textChanged, this, &TfrmExportProject::InputPrjEditChange);
    connect(OutputFolderEditBtn, &QLineEdit::textChanged, this, &TfrmExportProject::OutputFolderEditBtnChange);
    connect(OutputFolderBrowseBtn, &QToolButton::clicked, this, &TfrmExportProject::OutputFolderEditBtnClickBtn);
    connect(InputPrjBrowseBtn, &QToolButton::clicked, this, &TfrmExportProject::InputPrjEditClickBtn);
    connect(ExportProjectBtn, &QPushButton::clicked, this, &TfrmExportProject::ExportProjectBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmExportProject::CancelBtnClick);
    // Runs after the connections, so the texts it sets go through the change handlers to the model
    // as typed text does.
    FormCreate();
}

void TfrmExportProject::FormCreate()
{
    // Caption and pattern, parted by a bar, as the file dialog is given them.
    ProjectFilter = QStringLiteral("Lumidesk Project (*.lmdk)|*.lmdk");
    InputPrjEdit->setText(FModel.InputPrjText);
    OutputFolderEditBtn->setText(FModel.OutputFolderText);
    // Called directly too, since setText sends no signal when the text stays the same, for
    // instance empty.
    UpdateExpPrjBtn();
}

void TfrmExportProject::FormShow()
{
    // The model goes first, as it may set the texts that are read next.
    FModel.FormShow();
    InputPrjEdit->setText(FModel.InputPrjText);
    OutputFolderEditBtn->setText(FModel.OutputFolderText);
    UpdateExpPrjBtn();
    InputPrjEdit->setFocus();
    InputPrjEdit->deselect();
    InputPrjEdit->setCursorPosition(InputPrjEdit->text().size());
}

void TfrmExportProject::showEvent(QShowEvent* event)
{
    // The stored placement; without one (or off every screen) the window sits centred on the main window.
    const TWindowPlacement placement = TFormStorage(ProgramSettings(), PlacementPath).ReadPlacement();
    // One overlapping screen is enough. Bounds from x = 2000 on, saved on a second screen, meet
    // nothing when a single screen 1920 wide is left, and the window is centred instead.
    bool placed = false;
    if (placement.Valid())
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(placement.Bounds)) {
                setGeometry(placement.Bounds);
                placed = true;
                break;
            }
    // Half the window is taken off the parent's centre: for 525 by 178 and a centre of (600, 400)
    // the corner goes to (338, 312).
    if (!placed && parentWidget())
        move(parentWidget()->window()->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
    FormShow();
    // The dialog's first focus selects the whole edit once it is shown: the caret goes to the end after it.
    QTimer::singleShot(0, this, [this] {
        InputPrjEdit->deselect();
        InputPrjEdit->setCursorPosition(InputPrjEdit->text().size());
    });
}

// QDialog's accept and reject both end here, so the placement is kept for either outcome. It holds
// geometry(), without the frame, to match the setGeometry in showEvent; with frame positions the
// window would creep from one opening to the next.
void TfrmExportProject::done(int result)
{
    TWindowPlacement placement;
    placement.Bounds = geometry();
    TFormStorage(ProgramSettings(), PlacementPath).WritePlacement(placement);
    QDialog::done(result);
}

void TfrmExportProject::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmExportProject::UpdateExpPrjBtn()
{
    ExportProjectBtn->setEnabled(FModel.UpdateExpPrjBtn());
}

void TfrmExportProject::InputPrjEditChange()
{
    FModel.InputPrjEditChange(InputPrjEdit->text());
    UpdateExpPrjBtn();
}

void TfrmExportProject::OutputFolderEditBtnChange()
{
    FModel.OutputFolderEditBtnChange(OutputFolderEditBtn->text());
    UpdateExpPrjBtn();
}

void TfrmExportProject::OutputFolderEditBtnClickBtn()
{
    // Starts in the folder already entered; an empty answer leaves the edit as it was.
    const QString folder = Dialogs().GetExistingDirectory(QStringLiteral("Browse for folder"), OutputFolderEditBtn->text());
    if (!folder.isEmpty())
        JvBrowseForFolderDialog2AcceptChange(folder);
}

void TfrmExportProject::JvBrowseForFolderDialog2AcceptChange(const QString& folder)
{
    // The edit's change signal carries the folder on to the model, so no second call is needed.
    OutputFolderEditBtn->setText(folder);
}

void TfrmExportProject::InputPrjEditClickBtn()
{
    const QString file = Dialogs().GetOpenFileName(QStringLiteral("Select project to export:"),
                                                   QFileInfo(InputPrjEdit->text()).absolutePath(), ProjectFilter);
    if (!file.isEmpty())
        InputPrjEdit->setText(file);
}

void TfrmExportProject::ExportProjectBtnClick()
{
    // mrNone keeps the window open for another try. mrOk closes it as accepted and other results
    // as rejected; the result is shown after done, when the window is out of the way.
    const int result = FModel.ExportProjectBtnClick();
    if (result == mrNone)
        return;
    done(result == mrOk ? Accepted : Rejected);
    FModel.ShowExportResult();
}
