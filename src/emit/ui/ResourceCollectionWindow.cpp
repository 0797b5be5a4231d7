/*
 * Shows the resource collection as two grids, images and fonts, with a preview beside each. The
 * Model holds the data and the selections: buttons call it, and its OnGridsChanged callback leads
 * to RefreshGrids, which rebuilds both grids, the tab captions and the previews. In the other
 * direction a selection made by the user goes through SelectionToModel into the model. FRefreshing
 * separates the two directions, so a rebuild is not mistaken for user input. Closing ends in
 * Model.Ok or Model.Cancel before done is called.
 */
#include "emit/ui/ResourceCollectionWindow.h"

#include "components/KvInterfaces.h"
#include "emit/ui/FontSelector.h"
#include "platform/Dialogs.h"
#include "platform/diagram/DiagramControl.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Hourglass for the time of a scope: keep the returned guard.
[[nodiscard]] auto BusyCursor()
{
    // Qt keeps override cursors on a stack, so each set needs its own restore. The guard does this
    // on every way out of the scope, and nested uses stay balanced.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QApplication::restoreOverrideCursor(); });
}

QTableWidget* MakeGrid(QWidget* parent, const QString& name, const QString& accessible, const QStringList& headers)
{
    auto* t = new QTableWidget(parent);
    t->setObjectName(name);
    t->setAccessibleName(accessible);
    t->setColumnCount(static_cast<int>(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::ExtendedSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// "Bitmaps files (*.bmp)|*.bmp;" as a file dialog filter.
QString QtFilter(const QString& filter)
{
    // Uses the first description and pattern pair only. The patterns in the description are
    // dropped and rebuilt from the second part, since Qt wants them in parentheses, separated by
    // blanks: "Pictures|*.bmp;*.png" becomes "Pictures (*.bmp *.png)".
    const QString description = filter.section(QLatin1Char('|'), 0, 0);
    QString patterns = filter.section(QLatin1Char('|'), 1, 1);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return description.section(QLatin1Char('('), 0, 0).trimmed() + QStringLiteral(" (") + patterns.trimmed()
         + QStringLiteral(")");
}

// Selection numbers in the model count from 1 and table rows from 0, hence the subtraction. The
// calls here fire itemSelectionChanged, so the caller has to hold FRefreshing while this runs.
void FillGrid(QTableWidget* table, const TCollectionGrid& grid)
{
    table->clearSelection();
    table->setRowCount(static_cast<int>(grid.Rows.size()));
    for (int r = 0; r < grid.Rows.size(); ++r)
        for (int c = 0; c < grid.Columns(); ++c) {
            // A row with too few cells shows blanks, because value() returns an empty string past
            // the end. The table takes ownership of the item and deletes the one it replaces.
            auto* item = new QTableWidgetItem(grid.Rows[r].Cells.value(c));
            table->setItem(r, c, item);
        }
    for (int number : grid.Selection)
        table->selectRow(number - 1);
    // selectRow replaces the selection in single steps; add the others explicitly.
    QItemSelection selection;
    // Each range spans all columns, hidden ones included, because selectedRows() reports only
    // fully selected rows. For numbers 1 and 3 the loop above may leave just the last one; this
    // selects table rows 0 and 2 in one step.
    for (int number : grid.Selection)
        selection.select(table->model()->index(number - 1, 0),
                         table->model()->index(number - 1, table->columnCount() - 1));
    table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

} // namespace

TfrmResourceCollection::TfrmResourceCollection(QWidget* parent, TfrmFontSelector* fontSelector)
    : QDialog(parent), FontSelector(fontSelector)
{
    setObjectName(QStringLiteral("frmResourceCollection"));
    setWindowTitle(QStringLiteral("Resource Collection"));
    resize(640, 440);
    // A selector passed in is shared and keeps its own parent; one made here is a child and is
    // deleted with this window. Either way its button caption and OK check are changed for good.
    if (!FontSelector)
        FontSelector = new TfrmFontSelector(this);
    FontSelector->Ok_btn->setText(QStringLiteral("Add"));
    FontSelector->ValidateOnOk = true;

    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    auto* imagePage = new QWidget(PageControl);
    auto* imageLayout = new QHBoxLayout(imagePage);
    auto* imageLeft = new QVBoxLayout;
    ImagesStringGrid = MakeGrid(imagePage, QStringLiteral("ImagesStringGrid"), QStringLiteral("Image List"),
                                {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Path")});
    // The column is hidden, not left out, so table columns keep the same numbers as the model's.
    ImagesStringGrid->setColumnHidden(TResourceCollectionModel::ImagePathColumn, true);
    imageLeft->addWidget(ImagesStringGrid, 1);
    auto* imageButtons = new QHBoxLayout;
    AddImagesBtn = MakeButton(imagePage, QStringLiteral("AddImagesBtn"), QStringLiteral("Add Images"));
    ClearImagesListBtn = MakeButton(imagePage, QStringLiteral("ClearImagesListBtn"), QStringLiteral("Remove Image"));
    RemoveAllImagesBtn = MakeButton(imagePage, QStringLiteral("RemoveAllImagesBtn"), QStringLiteral("Remove All Images"));
    ExportImagesButton = MakeButton(imagePage, QStringLiteral("ExportImagesButton"), QStringLiteral("Export All Images"));
    for (QPushButton* b : {AddImagesBtn, ClearImagesListBtn, RemoveAllImagesBtn, ExportImagesButton})
        imageButtons->addWidget(b);
    imageLeft->addLayout(imageButtons);
    imageLayout->addLayout(imageLeft, 3);
    PreviewImage = new QLabel(imagePage);
    PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
    PreviewImage->setAccessibleName(QStringLiteral("Image preview"));
    PreviewImage->setAlignment(Qt::AlignCenter);
    PreviewImage->setMinimumSize(180, 180);
    PreviewImage->setFrameShape(QFrame::StyledPanel);
    imageLayout->addWidget(PreviewImage, 2);
    // The zero is a placeholder; RefreshGrids puts the model's caption here before the constructor
    // ends.
    PageControl->addTab(imagePage, QStringLiteral("Image List (0)"));

    auto* fontPage = new QWidget(PageControl);
    auto* fontLayout = new QHBoxLayout(fontPage);
    auto* fontLeft = new QVBoxLayout;
    FontsStringGrid = MakeGrid(fontPage, QStringLiteral("FontsStringGrid"), QStringLiteral("Font List"),
                               {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Char Range"),
                                QStringLiteral("Style")});
    fontLeft->addWidget(FontsStringGrid, 1);
    auto* fontButtons = new QHBoxLayout;
    AddFontBtn = MakeButton(fontPage, QStringLiteral("AddFontBtn"), QStringLiteral("Add Font"));
    ClearFontsList = MakeButton(fontPage, QStringLiteral("ClearFontsList"), QStringLiteral("Remove Font"));
    RemoveAllFontsBtn = MakeButton(fontPage, QStringLiteral("RemoveAllFontsBtn"), QStringLiteral("Remove All Fonts"));
    for (QPushButton* b : {AddFontBtn, ClearFontsList, RemoveAllFontsBtn})
        fontButtons->addWidget(b);
    fontButtons->addStretch();
    fontLeft->addLayout(fontButtons);
    fontLayout->addLayout(fontLeft, 3);
    FontPreviewLabel = new QLabel(QStringLiteral("Abc"), fontPage);
    FontPreviewLabel->setObjectName(QStringLiteral("FontPreviewLabel"));
    FontPreviewLabel->setAlignment(Qt::AlignCenter);
    FontPreviewLabel->setMinimumSize(180, 120);
    // Stays hidden until a font with a text cell is selected; RefreshPreviews shows it.
    FontPreviewLabel->hide();
    fontLayout->addWidget(FontPreviewLabel, 2);
    PageControl->addTab(fontPage, QStringLiteral("Font List (0)"));

    auto* bottom = new QHBoxLayout;
    WhatIsThisBtn = MakeButton(this, QStringLiteral("WhatIsThisBtn"), QStringLiteral("What is this?"));
    bottom->addWidget(WhatIsThisBtn);
    bottom->addStretch();
    OkBtn = MakeButton(this, QStringLiteral("OkBtn"), QStringLiteral("OK"));
    CancelBtn = MakeButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"));
    bottom->addWidget(OkBtn);
    bottom->addWidget(CancelBtn);
    layout->addLayout(bottom);

    connect(AddImagesBtn, &QPushButton::clicked, this, &TfrmResourceCollection::AddImagesBtnClick);
    connect(ClearImagesListBtn, &QPushButton::clicked, this, [this] {
        const auto busy = BusyCursor();
        Model.RemoveSelectedImages();
    });
    connect(RemoveAllImagesBtn, &QPushButton::clicked, this, [this] {
        const auto busy = BusyCursor();
        Model.RemoveAllImages();
    });
    connect(ExportImagesButton, &QPushButton::clicked, this, &TfrmResourceCollection::ExportImagesButtonClick);
    connect(AddFontBtn, &QPushButton::clicked, this, &TfrmResourceCollection::AddFontBtnClick);
    connect(ClearFontsList, &QPushButton::clicked, this, [this] {
        const auto busy = BusyCursor();
        Model.RemoveSelectedFonts();
    });
    connect(RemoveAllFontsBtn, &QPushButton::clicked, this, [this] {
        const auto busy = BusyCursor();
        Model.RemoveAllFonts();
    });
    connect(OkBtn, &QPushButton::clicked, this, &TfrmResourceCollection::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TfrmResourceCollection::reject);
    connect(WhatIsThisBtn, &QPushButton::clicked, this, &TfrmResourceCollection::WhatIsThisBtnClick);
    connect(ImagesStringGrid, &QTableWidget::itemSelectionChanged, this,
            [this] { SelectionToModel(ImagesStringGrid, Model.ImagesStringGrid); });
    connect(FontsStringGrid, &QTableWidget::itemSelectionChanged, this,
            [this] { SelectionToModel(FontsStringGrid, Model.FontsStringGrid); });
    // Connected after both tabs were added, because adding the first tab already changes the
    // current index and would overwrite ActivePage.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        Model.ActivePage = index == 1 ? TResourceCollectionModel::FontPage : TResourceCollectionModel::ImagePage;
    });

    // The callback captures this window, so the destructor has to clear it.
    Model.OnGridsChanged = [this] { RefreshGrids(); };
    // Kept as a replaceable function that receives the filter in its original form; the conversion
    // for Qt belongs to this default only.
    ChooseImageFiles = [this](const QString& filter) {
        return QFileDialog::getOpenFileNames(this, QStringLiteral("Add Images"), QString(), QtFilter(filter));
    };
    RefreshGrids();
}

TfrmResourceCollection::~TfrmResourceCollection()
{
    // From here on the widgets are being torn down, and a late change in the model must not call
    // RefreshGrids on them.
    Model.OnGridsChanged = nullptr;
}

void TfrmResourceCollection::RefreshGrids()
{
    // Filling a grid clears and reselects rows step by step. Without the flag each step would
    // write a partial selection back into the list that FillGrid is still reading.
    FRefreshing = true;
    FillGrid(ImagesStringGrid, Model.ImagesStringGrid);
    FillGrid(FontsStringGrid, Model.FontsStringGrid);
    PageControl->setTabText(0, Model.ImagePageCaption());
    PageControl->setTabText(1, Model.FontPageCaption());
    // This may fire currentChanged, which writes the same page back to the model and so does no
    // harm.
    PageControl->setCurrentIndex(Model.ActivePage == TResourceCollectionModel::FontPage ? 1 : 0);
    FRefreshing = false;
    // SelectionToModel was silenced during the fill, so the previews are brought up to date once
    // here, after the flag is down.
    RefreshPreviews();
}

void TfrmResourceCollection::SelectionToModel(QTableWidget* table, TCollectionGrid& grid)
{
    if (FRefreshing)
        return;
    QList<int> rows;
    // Table rows 0 and 2 become the numbers 1 and 3, the reverse of the step in FillGrid.
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows << index.row() + 1;
    grid.SetSelection(rows);
    RefreshPreviews();
}

// Handles the image first and the font second, because the font part returns early when there is
// nothing to show.
void TfrmResourceCollection::RefreshPreviews()
{
    QImage image;
    if (auto* picture = Kv<IKvPicture>(Model.SelectedImage()))
        image = picture->GetGraphic();
    if (image.isNull()) {
        PreviewImage->clear();
    } else {
        // The fit uses the label's size at this moment, less its frame.
        const QSize area = PreviewImage->contentsRect().size();
        QPixmap pixmap = QPixmap::fromImage(image);
        // Pictures are only ever shrunk: in an area of 180 by 180 one of 360 by 180 becomes 180 by
        // 90, while a 32 by 32 icon keeps its size.
        if (pixmap.width() > area.width() || pixmap.height() > area.height())
            pixmap = pixmap.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        PreviewImage->setPixmap(pixmap);
    }
    TDiagramControl* fontItem = Model.SelectedFont();
    // The cast gives null both for no selected font and for an item that is not a block, so one
    // test covers both cases.
    auto* block = dynamic_cast<TDiagramBlock*>(fontItem);
    if (!block || block->TextCells.isEmpty()) {
        FontPreviewLabel->hide();
        return;
    }
    // Only the first text cell counts. Its name and style are shown, but the size is fixed at 24
    // points whatever the font's own size is.
    const TFontSpec spec = block->TextCells.first().Font;
    QFont font(spec.Name);
    font.setPointSize(24);
    font.setBold(spec.Style & 1);
    font.setItalic(spec.Style & 2);
    font.setUnderline(spec.Style & 4);
    font.setStrikeOut(spec.Style & 8);
    FontPreviewLabel->setFont(font);
    FontPreviewLabel->setAccessibleName(QStringLiteral("Abc"));
    FontPreviewLabel->show();
}

void TfrmResourceCollection::AddImagesBtnClick()
{
    // An unset chooser counts as a cancelled dialog.
    const QStringList files = ChooseImageFiles ? ChooseImageFiles(ImageFilter) : QStringList();
    if (files.isEmpty())
        return;
    // Set after the file dialog has closed, so the hourglass covers only the loading.
    const auto busy = BusyCursor();
    Model.AddImages(files);
}

void TfrmResourceCollection::AddFontBtnClick()
{
    // The selector's widgets keep their values after it closes, so Choice still returns what was
    // accepted. Because ValidateOnOk is set, OK comes back only with a valid size.
    if (FontSelector->exec() == mrOk)
        Model.AddFontRow(FontSelector->Choice());
}

void TfrmResourceCollection::OkBtnClick()
{
    {
        // The inner block ends before done, so the normal cursor is back before the window closes.
        const auto busy = BusyCursor();
        Model.Ok();
    }
    done(mrOk);
}

void TfrmResourceCollection::ExportImagesButtonClick()
{
    const QString folder = Dialogs().GetExistingDirectory(QStringLiteral("Select Folder"), QString());
    // An empty folder means the user cancelled, and nothing is exported.
    if (folder.isEmpty())
        return;
    const auto busy = BusyCursor();
    Model.ExportImages(folder);
}

void TfrmResourceCollection::WhatIsThisBtnClick()
{
    // The help handler is optional; without one the button does nothing.
    if (OnHelp)
        OnHelp(QStringLiteral("Resource Collection"));
}

// The Cancel button, Esc and the window's close button all arrive here, so the model is told to
// cancel before the dialog ends with mrCancel.
void TfrmResourceCollection::reject()
{
    Model.Cancel();
    done(mrCancel);
}

void TfrmResourceCollection::showEvent(QShowEvent* event)
{
    // The model is told before the base class handles the event, so its preparations come before
    // the rest of the showing.
    Model.WindowShowing();
    QDialog::showEvent(event);
    // The first activation reads a deferred collection; offscreen and in tests activation may never come.
    QTimer::singleShot(0, this, [this] {
        // The zero timer runs once control is back in the event loop. If an activation has already
        // lowered the flag, only the previews are drawn again, now against the shown window's
        // layout. The timer is tied to this window and is dropped if the window is deleted first.
        if (Model.FirstActivation)
            Model.WindowActivated();
        RefreshPreviews();
    });
}

void TfrmResourceCollection::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The same event type also arrives when the window loses activation, so the second test lets
    // only the gain through. This runs at each activation, not just the first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Model.WindowActivated();
        RefreshPreviews();
    }
}

void TfrmResourceCollection::keyPressEvent(QKeyEvent* event)
{
    // F1 discards the changes and closes the window before asking for help. It does not go through
    // reject(), because the result here has to be mrNone and not mrCancel.
    if (event->key() == Qt::Key_F1) {
        Model.Cancel();
        done(mrNone);
        WhatIsThisBtnClick();
        return;
    }
    QDialog::keyPressEvent(event); // Esc ends in reject(): Cancel
}
