/*
 * Keeps a project's image and font resources as invisible controls on the diagram of a hidden
 * screen, and shows them in two grids. While the window is open, edits touch the grids and the
 * pending lists; Ok turns these into controls and removals, and Cancel puts the saved grids back.
 * The window calls WindowShowing, then WindowActivated, and ends with Ok or Cancel, which both go
 * through FinishWindow. The collection's file is read at once or when first needed, and the
 * counters for new item names are rebuilt from the names found in it.
 */
#include "emit/ResourceCollectionModel.h"

#include "components/ComponentKinds.h"
#include "components/KvInterfaces.h"
#include "emit/PictureCode.h"
#include "emit/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "project/MyScreen.h"
#include "project/ProjectNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString NamePrefix = QStringLiteral("_Resource_Collection_");

QString KindName(const QString& className)
{
    if (className == TMyScreen::ClassName())
        return QStringLiteral("Screen");
    if (className == TDiagram::ClassName())
        return QStringLiteral("Diagram");
    // Drops the first four characters of the class name: TDgrImage gives Image and TDgrLabel gives
    // Label.
    return className.mid(4);
}

QString FolderOf(const QString& file)
{
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

// The percent of a step with its report mark: a report when it passes the mark (raised by 10 each time) or at 100.
struct TStepReporter {
    // Below zero, so that a first step of 0 percent is already due.
    int Mark = -1;
    // The mark rises by 10 for each report, not to the percent reached. Three steps of 33, 66 and
    // 100 are all reported, while 200 small steps give a report about every tenth percent.
    bool Due(int percent)
    {
        if (percent > Mark || percent == 100) {
            Mark += 10;
            return true;
        }
        return false;
    }
};

} // namespace

// --- grid

TCollectionGrid::TCollectionGrid(int columns) : FColumns(columns)
{
    // A grid starts with its blank row, so there is a row 1 to select from the beginning.
    Reset();
}

bool TCollectionGrid::IsEmpty() const
{
    // Empty means one row with blank cells and no item behind it. PutRow depends on this to tell
    // the placeholder from a real row.
    if (Rows.size() != 1 || !Rows[0].Item.isEmpty())
        return false;
    return std::all_of(Rows[0].Cells.begin(), Rows[0].Cells.end(), [](const QString& c) { return c.isEmpty(); });
}

void TCollectionGrid::Reset()
{
    // The grid keeps one blank row instead of none. The selection counts from 1, so it points at
    // that row.
    TCollectionRow empty;
    for (int i = 0; i < FColumns; ++i)
        empty.Cells << QString();
    Rows = {empty};
    Selection = {1};
}

int TCollectionGrid::PutRow(const TCollectionRow& row)
{
    // The first real row takes the place of the blank one. The number returned counts from 1, and
    // the pending lists store it as it is.
    if (IsEmpty()) {
        Rows[0] = row;
        return 1;
    }
    Rows.append(row);
    return static_cast<int>(Rows.size());
}

void TCollectionGrid::SelectOnly(int number)
{
    Selection = {number};
}

void TCollectionGrid::SelectAll()
{
    Selection.clear();
    for (int i = 1; i <= Rows.size(); ++i)
        Selection << i;
}

void TCollectionGrid::SetSelection(QList<int> numbers)
{
    // Leaves the numbers ascending, without duplicates and within the grid: with four rows, 3, 1,
    // 3, 9 becomes 1, 3. RemoveSelectedRows walks the selection backwards and needs this order to
    // remove from the bottom up.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    Selection.clear();
    for (int n : numbers)
        if (n >= 1 && n <= Rows.size())
            Selection << n;
}

// --- model

TResourceCollectionModel::TResourceCollectionModel()
{
    TScreenCreation creation;
    creation.Name = QStringLiteral("ResourceCollectionScreen");
    creation.DiagramName = QStringLiteral("ResourceCollectionDiagram");
    // The factory holds this model's address and goes through NewItem, so items made through the
    // screen get the same project settings as items made by the window.
    creation.Factory = [this](const QString& className) { return NewItem(className); };
    CollectionScreen = std::make_unique<TMyScreen>(creation);
    // The hidden screen is in no screen list and no view: nothing it raises may reach the designer.
    Diagram().DetachFromViews();
}

TResourceCollectionModel::~TResourceCollectionModel()
{
    // The hook also runs from FinishWindow; calling it here covers a model that is destroyed while
    // its window is still open.
    if (ClearOpenFlag)
        ClearOpenFlag();
}

std::unique_ptr<TDiagramControl> TResourceCollectionModel::NewItem(const QString& className)
{
    TFactoryContext context;
    // Asked again for each item, so a change of the project's type is followed. Without the hook
    // the project counts as not EVE.
    context.IsEveProject = IsFT800Project && IsFT800Project();
    context.HasCurrentScreen = true;
    context.ProgramFolder = ProgramFolder;
    return CreateComponent(className, context);
}

TDiagram& TResourceCollectionModel::Diagram() const
{
    return *CollectionScreen->Diagram();
}

TDiagramControl* TResourceCollectionModel::Item(const QString& name) const
{
    // A blank row or one still pending has an empty item name, and it gives null here without a
    // search.
    return name.isEmpty() ? nullptr : Diagram().FindControl(name);
}

// --- IResourceCollection

void TResourceCollectionModel::OpenCollection(const QString& listFile, bool deferLoad)
{
    // Cleared before anything else so that a file opened earlier does not count as this one. With
    // deferLoad, CollectionDiagram, WindowActivated or a save reads the file later through
    // CollectionFile.
    Loaded = false;
    CollectionFile = listFile;
    LoadDeferred = deferLoad;
    if (!deferLoad)
        LoadResourceCollection(listFile, true);
}

bool TResourceCollectionModel::CollectionHasItems() const
{
    // While LoadDeferred is set the answer is true whatever the diagram holds, so an unread file
    // is not taken for an empty collection.
    return Diagram().ControlCount() > 0 || LoadDeferred;
}

const TDiagram* TResourceCollectionModel::CollectionDiagram(bool load)
{
    // A diagram that already has items is not loaded over, which keeps items added after a failed
    // read.
    if (load && !Loaded && !CollectionFile.isEmpty() && Diagram().ControlCount() == 0)
        LoadResourceCollection(CollectionFile, false);
    // The result is not null even when there are no items: a missing or unreadable file gives an
    // empty diagram, and for an unreadable one FLoadError holds the reason.
    return &Diagram();
}

void TResourceCollectionModel::ClearCollection()
{
    ImagesStringGrid.Reset();
    FontsStringGrid.Reset();
    Diagram().Clear();
    NameCounters.clear();
    PendingImageAdds.clear();
    PendingImageRemovals.clear();
    PendingFontAdds.clear();
    PendingFontRemovals.clear();
    ImageGridBackup.reset();
    FontGridBackup.reset();
    // NeedsSave is dropped too, so changes not yet written are lost; a caller that wants them must
    // save first.
    ChangedInWindow = NeedsSave = LoadDeferred = FirstActivation = OkPressed = Loaded = false;
    // With the path gone, CollectionDiagram cannot bring the old collection back.
    CollectionFile.clear();
    GridsChanged();
}

TDiagramControl* TResourceCollectionModel::SelectedImage() const
{
    // With several rows selected the first number in the list counts. A pending row has no control
    // yet, so it gives null until Ok has created one.
    if (ImagesStringGrid.Selection.isEmpty())
        return nullptr;
    return Item(ImagesStringGrid.Row(ImagesStringGrid.Selection.first()).Item);
}

TDiagramControl* TResourceCollectionModel::SelectedFont() const
{
    if (FontsStringGrid.Selection.isEmpty())
        return nullptr;
    return Item(FontsStringGrid.Row(FontsStringGrid.Selection.first()).Item);
}

// --- names

int TResourceCollectionModel::NameCounter(const QString& key) const
{
    // The result -1 means that the key is absent, which differs from the 0 stored for a name
    // without a usable number.
    for (const auto& [name, counter] : NameCounters)
        if (name == key)
            return counter;
    return -1;
}

QString TResourceCollectionModel::NewCollectionItemName(const QString& className)
{
    // Names are the prefix, the kind, "00" and a running number. With the Image counter at 2 the
    // next name is _Resource_Collection_Image003, and with it at 11 the name ends in Image0012.
    const QString kind = KindName(className);
    auto entry = std::find_if(NameCounters.begin(), NameCounters.end(), [&](const auto& e) { return e.first == kind; });
    if (entry == NameCounters.end()) {
        NameCounters.append({kind, 0});
        // The append may move the list's storage, so the iterator is taken again.
        entry = NameCounters.end() - 1;
    }
    QString name;
    do {
        ++entry->second;
        name = NamePrefix + kind + QStringLiteral("00") + QString::number(entry->second);
    } while (NameCounter(name) >= 0);
    return name;
}

void TResourceCollectionModel::RebuildNameCounters()
{
    NameCounters.clear();
    for (int i = 0; i < Diagram().ControlCount(); ++i) {
        const TDiagramControl* c = Diagram().Control(i);
        const QString name = c->Name;
        // The number is read from the first "00" on: the tail of Label0012 is "0012", which gives
        // 12. Without a "00" the whole name is tried.
        const int at = name.indexOf(QStringLiteral("00"));
        const QString tail = (at < 0 ? name : name.mid(at)).left(255);
        bool ok = false;
        const int number = tail.toInt(&ok);
        if (!ok) {
            // A name that gives no number is stored whole, so NewCollectionItemName can see that
            // it is taken.
            NameCounters.append({name, 0});
            continue;
        }
        const QString kind = KindName(c->ClassName());
        auto entry = std::find_if(NameCounters.begin(), NameCounters.end(), [&](const auto& e) { return e.first == kind; });
        // The highest number of a kind wins, whatever the order of the items, so new names
        // continue above those loaded.
        if (entry == NameCounters.end())
            NameCounters.append({kind, number});
        else if (number > entry->second)
            entry->second = number;
    }
}

// --- the file

void TResourceCollectionModel::Report(const QString& text, int percent)
{
    if (OnProgress)
        OnProgress(text, percent, nullptr);
}

bool TResourceCollectionModel::LoadResourceCollection(const QString& path, bool progress)
{
    // Emptied before the test for the file: a missing file returns false without an error text,
    // which tells it apart from one that cannot be read.
    FLoadError.clear();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    if (progress)
        Report(QStringLiteral("Loading..."), 50);
    // Set before the reading, so a call of CollectionDiagram made while the load runs does not
    // start a second one. A failure takes it back below.
    Loaded = true;
    QByteArray bytes;
    QString why;
    bool ok = ReadFileBytes(path, bytes, &why);
    if (ok) {
        // The diagram keeps its own name whatever the loaded text says, after a failed load as
        // well.
        const QString name = Diagram().Name;
        ok = Diagram().LoadFromText(DecodeWin1252(bytes));
        if (!ok)
            why = QStringLiteral("Its items cannot be read.");
        Diagram().Name = name;
        for (int i = 0; ok && i < Diagram().ControlCount(); ++i)
            Diagram().Control(i)->Visible = false;
    }
    if (ok) {
        // Needed before the next new item, since its name must not repeat one from the file.
        RebuildNameCounters();
    } else {
        Loaded = false;
        FLoadError = QStringLiteral("The resource collection \"%1\" cannot be read: %2").arg(QDir::toNativeSeparators(path), why);
    }
    // Sent after a failure too, so a progress display is not left at 50.
    if (progress)
        Report(QStringLiteral("Loading..."), 100);
    return ok;
}

bool TResourceCollectionModel::SaveResourceCollection(const QString& fileName, bool force)
{
    // An unchanged collection counts as saved. With force it is written all the same, for example
    // under a new file name.
    if (!force && !NeedsSave)
        return true;
    LastSaveError.clear();
    // An unread file is loaded first, because writing the empty diagram would drop its items. If
    // that fails nothing is written, and the file keeps its content.
    if (!Loaded) {
        // A collection never read is carried into the new file; items added since a failed read stay.
        if (Diagram().ControlCount() == 0 && !CollectionFile.isEmpty() && QFileInfo::exists(CollectionFile)
            && !LoadResourceCollection(CollectionFile, false)) {
            LastSaveError = QStringLiteral("The resource collection file \"%1\" could not be read; it was not "
                                           "written again.")
                                .arg(QDir::toNativeSeparators(CollectionFile));
        }
    }
    if (LastSaveError.isEmpty()) {
        const QString name = Diagram().Name;
        QString text = Diagram().SaveToText(false);
        QByteArray bytes;
        QString unencodable;
        // The file is stored as Windows-1252. Characters outside it stop the save and are named in
        // the message, so they are not lost unnoticed.
        if (!EncodeWin1252(text, bytes, &unencodable)) {
            LastSaveError = QStringLiteral("The resource collection holds characters that cannot be written: %1")
                                .arg(unencodable);
        } else {
            QString error;
            if (!WriteFileAtomic(fileName, bytes, &error))
                LastSaveError = QStringLiteral("The resource collection could not be saved to \"%1\".\n%2")
                                    .arg(QDir::toNativeSeparators(fileName), error);
        }
        Diagram().Name = name;
    }
    // NeedsSave is left as it was, so a later save tries again.
    if (!LastSaveError.isEmpty()) {
        ShowMessageBox(QStringLiteral("Resource Collection"), LastSaveError, TTaskIcon::Error);
        return false;
    }
    NeedsSave = false;
    return true;
}

// --- grids

void TResourceCollectionModel::GridsChanged()
{
    if (OnGridsChanged)
        OnGridsChanged();
}

void TResourceCollectionModel::AddImages(const QStringList& files)
{
    // A file that fails a check is passed over and the remaining ones are still added.
    for (const QString& file : files) {
        int w = 0, h = 0;
        if (!CheckPictureFile(file, w, h))
            continue;
        if (!ValidateName(file, TNameKind::Picture))
            continue;
        AddImageRow(file, nullptr);
    }
}

// Without an item the row is a new one, entered as pending until Ok; with an item it shows a
// control that is already in the diagram.
bool TResourceCollectionModel::AddImageRow(const QString& path, TDiagramControl* item)
{
    // Paths are compared without regard to case, so C:\a.bmp and c:\A.BMP count as the same image.
    for (const TCollectionRow& row : ImagesStringGrid.Rows)
        if (row.Cells.value(ImagePathColumn).compare(path, Qt::CaseInsensitive) == 0) {
            ShowMessageBox(QStringLiteral("Resource Collection"),
                           QStringLiteral("Image path: ") + path + QStringLiteral(" is already in the list."),
                           TTaskIcon::None);
            return false;
        }
    const QFileInfo info(path);
    const QString ext = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix().toUpper();
    // An EVE project takes bitmaps alone; other projects take .jpg and .jpeg as well. An unknown
    // extension leaves the type empty and the row is refused.
    const bool eve = IsFT800Project && IsFT800Project();
    QString type;
    if (ext == QLatin1String(".BMP"))
        type = QStringLiteral("BMP");
    else if (ext == QLatin1String(".JPG") && !eve)
        type = QStringLiteral("JPG");
    else if (ext == QLatin1String(".JPEG") && !eve)
        type = QStringLiteral("JPEG");
    if (type.isEmpty()) {
        ShowMessageBox(QStringLiteral("Error"), QStringLiteral("Unsupported image format!"), TTaskIcon::Error);
        return false;
    }
    const QString fileName = info.fileName();
    // The name ends at the first dot while the type comes from the last suffix: logo.v2.bmp is
    // shown as logo with the type BMP.
    const int dot = fileName.indexOf(QLatin1Char('.'));
    TCollectionRow row;
    row.Cells = {dot < 0 ? fileName : fileName.left(dot), type, path};
    row.Item = item ? item->Name : QString();
    const int number = ImagesStringGrid.PutRow(row);
    // The pair ties the path to its row. RemoveSelectedRows must keep the number right when rows
    // above it go, since Ok uses it to find the row.
    if (!item)
        PendingImageAdds.append({path, number});
    ImagesStringGrid.SelectOnly(number);
    GridsChanged();
    return true;
}

TRExt_Font TResourceCollectionModel::FontRecord(const TFontChoice& choice)
{
    TRExt_Font font;
    font.Name = choice.Name;
    font.Size = choice.SizeText;
    font.FirstChar = choice.StartText;
    font.LastChar = choice.EndText;
    // Both forms of AddFontRow come through here, so new and loaded fonts are shown alike. A font
    // without a style suffix is shown as Regular.
    const QString suffix = FontStyleSuffix(choice.Style);
    font.StyleName = suffix.isEmpty() ? QStringLiteral("Regular") : suffix;
    return font;
}

void TResourceCollectionModel::AddFontRow(const TFontChoice& choice)
{
    const TRExt_Font font = FontRecord(choice);
    TCollectionRow row;
    // The range is written as first..last, for example 32..126, and CreateFontItem splits it again
    // at the two dots. A change of this form has to be made in both places.
    row.Cells = {font.Name, font.Size, font.FirstChar + QStringLiteral("..") + font.LastChar, font.StyleName};
    row.Style = choice.Style;
    const int number = FontsStringGrid.PutRow(row);
    PendingFontAdds.append({font.Name, number});
    FontsStringGrid.SelectOnly(number);
    GridsChanged();
}

void TResourceCollectionModel::AddFontRow(TDiagramControl* item)
{
    auto* text = Kv<IKvTextProperty>(item);
    if (!text)
        return;
    const auto* block = dynamic_cast<TDiagramBlock*>(item);
    // The font of the first text cell has precedence, as CreateFontItem stores it there too.
    // Without a cell the name and size come from the interface and the style keeps its default.
    const TFontSpec font = block && !block->TextCells.isEmpty() ? block->TextCells.first().Font
                                                                : TFontSpec{text->GetFontName(), text->GetFontSize()};
    TFontChoice choice{font.Name, QString::number(font.Size), QString::number(text->GetStartChar()),
                       QString::number(text->GetEndChar()), font.Style};
    const TRExt_Font record = FontRecord(choice);
    TCollectionRow row;
    row.Cells = {record.Name, record.Size, record.FirstChar + QStringLiteral("..") + record.LastChar,
                 record.StyleName};
    row.Style = choice.Style;
    // The row points at an existing control, so it gets no pending entry.
    row.Item = item->Name;
    FontsStringGrid.SelectOnly(FontsStringGrid.PutRow(row));
    GridsChanged();
}

void TResourceCollectionModel::RemoveSelectedRows(TCollectionGrid& grid, QList<QPair<QString, int>>& adds,
                                                  QList<QPair<QString, QString>>& removals)
{
    // A copy, because Reset and SelectOnly below change the grid's own selection.
    const QList<int> rows = grid.Selection;
    if (rows.isEmpty())
        return;
    for (int r : rows) {
        const TCollectionRow& row = grid.Row(r);
        // A row with a control is noted for Ok, so Cancel can still bring it back. A pending row
        // has nothing in the diagram, and forgetting its addition is enough.
        if (!row.Item.isEmpty()) {
            removals.append({row.Cells.value(0), row.Item});
        } else {
            auto it = std::find_if(adds.begin(), adds.end(), [r](const auto& e) { return e.second == r; });
            if (it != adds.end())
                adds.erase(it);
        }
    }
    // Bottom up, so each pending row number moves once per removed row above or at it.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        for (auto& entry : adds)
            if (entry.second >= *it)
                --entry.second;
    // Works from the bottom so that the numbers still to come stay valid. With rows 1 and 3 of
    // five removed, a pending row 5 has become 3 and a pending row 2 has become 1, which matches
    // the grid after this loop.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // The last row is blanked instead of removed, which keeps the one row that a grid must
        // have.
        if (grid.Rows.size() == 1) {
            grid.Reset();
            break;
        }
        grid.Rows.removeAt(*it - 1);
    }
    grid.SelectOnly(1);
    GridsChanged();
}

void TResourceCollectionModel::RemoveSelectedImages()
{
    RemoveSelectedRows(ImagesStringGrid, PendingImageAdds, PendingImageRemovals);
}

void TResourceCollectionModel::RemoveSelectedFonts()
{
    RemoveSelectedRows(FontsStringGrid, PendingFontAdds, PendingFontRemovals);
}

void TResourceCollectionModel::RemoveAllImages()
{
    // Goes the same way as a removal by hand, so the controls stay in the diagram until Ok.
    ImagesStringGrid.SelectAll();
    RemoveSelectedImages();
}

void TResourceCollectionModel::RemoveAllFonts()
{
    FontsStringGrid.SelectAll();
    RemoveSelectedFonts();
}

QString TResourceCollectionModel::ImagePageCaption() const
{
    return QStringLiteral("Image List (%1)").arg(ImagesStringGrid.DataRowCount());
}

QString TResourceCollectionModel::FontPageCaption() const
{
    return QStringLiteral("Font List (%1)").arg(FontsStringGrid.DataRowCount());
}

void TResourceCollectionModel::RebuildGrids()
{
    ImagesStringGrid.Reset();
    FontsStringGrid.Reset();
    // Stored paths that begin with a dot and a slash are relative to the project file's folder and
    // are made full for the grid; others are shown as they stand.
    const QString folder = FolderOf(ProjectFileName ? ProjectFileName() : QString());
    for (int i = 0; i < Diagram().ControlCount(); ++i) {
        TDiagramControl* c = Diagram().Control(i);
        if (c->ClassName() == QLatin1String("TDgrImage")) {
            QString path = Kv<IKvPicture>(c) ? Kv<IKvPicture>(c)->GetPicturePath() : QString();
            if (path.startsWith(QLatin1String(".\\")) || path.startsWith(QLatin1String("./")))
                path = QDir::toNativeSeparators(MapProjectPath(path, folder));
            // AddImageRow may refuse the row, for example for a path already listed. The control
            // then stays in the diagram without a row.
            AddImageRow(path, c);
        } else if (c->ClassName() == QLatin1String("TDgrLabel")) {
            AddFontRow(c);
        }
    }
    // The calls above tell the views when a row is added; this one also covers a diagram that gave
    // none.
    GridsChanged();
}

// --- the window's life

void TResourceCollectionModel::WindowShowing()
{
    if (FillUsedObjectsTypes)
        FillUsedObjectsTypes();
    ChangedInWindow = OkPressed = false;
    // Lets the next WindowActivated do its work, which then runs once for this showing.
    FirstActivation = true;
    PendingImageAdds.clear();
    PendingImageRemovals.clear();
    PendingFontAdds.clear();
    PendingFontRemovals.clear();
    // The grids of a deferred collection are not filled yet. WindowActivated takes their backup
    // after the load.
    if (!LoadDeferred) {
        ImageGridBackup = ImagesStringGrid;
        FontGridBackup = FontsStringGrid;
    }
    GridsChanged();
}

void TResourceCollectionModel::WindowActivated()
{
    // A window is activated again when the user comes back from a dialog, and a second rebuild
    // would throw away the rows added since.
    if (!FirstActivation)
        return;
    FirstActivation = false;
    if (LoadDeferred) {
        // When the file is missing or unreadable LoadDeferred stays set, so the next opening of
        // the window tries again.
        if (LoadResourceCollection(CollectionFile, true))
            LoadDeferred = false;
        RebuildGrids();
        // Taken after the rebuild, so Cancel returns to the loaded rows and not to the blank grid.
        ImageGridBackup = ImagesStringGrid;
        FontGridBackup = FontsStringGrid;
    }
}

TDiagramControl* TResourceCollectionModel::CreateImageItem(const QString& path)
{
    if (!QFileInfo::exists(path))
        return nullptr;
    std::unique_ptr<TDiagramControl> control = NewItem(QStringLiteral("TDgrImage"));
    auto* picture = Kv<IKvPicture>(control.get());
    auto* block = dynamic_cast<TDiagramBlock*>(control.get());
    // On a failure the control is freed with its pointer. The name is taken after this test, so a
    // picture that cannot be loaded uses up no number.
    if (!picture || !block || !picture->LoadPictureFromFile(path))
        return nullptr;
    block->Left = 0;
    block->Top = 0;
    control->Visible = false;
    control->Name = NewCollectionItemName(QStringLiteral("TDgrImage"));
    picture->SetPicturePath(path);
    ChangedInWindow = true;
    // The diagram owns the control from here on; the pointer returned is for reading its name.
    return Diagram().AddControl(std::move(control));
}

TDiagramControl* TResourceCollectionModel::CreateFontItem(const TCollectionRow& row)
{
    // Turns the row's texts back into numbers: "12" and "32..126" give size 12, first 32 and last
    // 126. A text that is no number, or a range without exactly two parts, gives null before
    // anything is created.
    bool okSize = false, okFirst = false, okLast = false;
    const int size = row.Cells.value(1).trimmed().toInt(&okSize);
    const QStringList range = row.Cells.value(2).split(QStringLiteral(".."));
    const int first = range.value(0).trimmed().toInt(&okFirst);
    const int last = range.value(1).trimmed().toInt(&okLast);
    if (!okSize || !okFirst || !okLast || range.size() != 2)
        return nullptr;
    std::unique_ptr<TDiagramControl> control = NewItem(QStringLiteral("TDgrLabel"));
    auto* text = Kv<IKvTextProperty>(control.get());
    auto* block = dynamic_cast<TDiagramBlock*>(control.get());
    if (!text || !block)
        return nullptr;
    block->Left = 0;
    block->Top = 0;
    control->Visible = false;
    control->Name = NewCollectionItemName(QStringLiteral("TDgrLabel"));
    block->Font.Name = row.Cells.value(0);
    block->Font.Size = size;
    block->Font.Style = static_cast<TFontStyles>(row.Style);
    block->Font.Color = clBlack;
    // The font is set on the block and on its text cell, because AddFontRow reads the cell first
    // when the grids are rebuilt.
    TTextCell& cell = block->EnsureTextCell();
    cell.Font = block->Font;
    // Limited before the cast to a byte: 300 becomes 255, where the cast alone would give 44.
    text->SetStartChar(static_cast<uint8_t>(std::clamp(first, 0, 255)));
    text->SetEndChar(static_cast<uint8_t>(std::clamp(last, 0, 255)));
    text->SetSystemFont(false);
    ChangedInWindow = true;
    return Diagram().AddControl(std::move(control));
}

void TResourceCollectionModel::ApplyRemovals(const QList<QPair<QString, QString>>& removals, const QString& text)
{
    if (removals.isEmpty())
        return;
    ChangedInWindow = true;
    TStepReporter step;
    const int count = static_cast<int>(removals.size());
    // The controls are looked up first and removed in a second loop. A name that is no longer in
    // the diagram is passed over.
    QList<TDiagramControl*> doomed;
    for (int i = 0; i < count; ++i) {
        if (TDiagramControl* item = Item(removals[i].second))
            doomed << item;
        // Counts from 0, so four removals give 0, 25, 50 and 75. The 100 is sent once the controls
        // are really gone, which is why the test needs no case for it.
        const int percent = i * 100 / count;
        if (percent > step.Mark) {
            step.Mark += 10;
            Report(text, percent);
        }
    }
    for (TDiagramControl* item : doomed)
        Diagram().RemoveControl(item);
    Report(text, 100);
}

void TResourceCollectionModel::Ok()
{
    OkPressed = true;
    // Image additions.
    {
        TStepReporter step;
        // The row numbers were kept in step by RemoveSelectedRows, so they fit the grid as it is
        // now.
        const int count = static_cast<int>(PendingImageAdds.size());
        for (int i = 0; i < count; ++i) {
            const auto& [path, row] = PendingImageAdds[i];
            // With the control's name the row stops being pending. A file that has vanished or
            // cannot be loaded is passed over and the loop goes on.
            if (TDiagramControl* item = CreateImageItem(path))
                if (row >= 1 && row <= ImagesStringGrid.Rows.size())
                    ImagesStringGrid.Rows[row - 1].Item = item->Name;
            // Uses i + 1 so that the last step gives exactly 100.
            const int percent = (i + 1) * 100 / count;
            if (step.Due(percent))
                Report(QStringLiteral("Importing images..."), percent);
        }
    }
    ApplyRemovals(PendingImageRemovals, QStringLiteral("Removing images..."));
    // Font additions.
    {
        TStepReporter step;
        const int count = static_cast<int>(PendingFontAdds.size());
        for (int i = 0; i < count; ++i) {
            const int row = PendingFontAdds[i].second;
            if (row < 1 || row > FontsStringGrid.Rows.size())
                break;
            // The font's values come from the row's cells; the pending entry contributes the row
            // number.
            TDiagramControl* item = CreateFontItem(FontsStringGrid.Rows[row - 1]);
            if (!item)
                break;
            FontsStringGrid.Rows[row - 1].Item = item->Name;
            const int percent = (i + 1) * 100 / count;
            if (step.Due(percent))
                Report(QStringLiteral("Importing fonts..."), percent);
        }
    }
    ApplyRemovals(PendingFontRemovals, QStringLiteral("Removing fonts..."));
    // Creating an item or applying removals sets the flag. An Ok without changes neither asks for
    // a save nor calls OnModified.
    if (ChangedInWindow) {
        NeedsSave = true;
        if (OnModified)
            OnModified();
    }
    FinishWindow();
}

void TResourceCollectionModel::Cancel()
{
    // Restoring the grids is enough, since the edits have not touched the diagram before Ok. A
    // window closed before its deferred load has no backup, and its grids stay as they are.
    if (ImageGridBackup)
        ImagesStringGrid = *ImageGridBackup;
    if (FontGridBackup)
        FontsStringGrid = *FontGridBackup;
    FinishWindow();
}

void TResourceCollectionModel::FinishWindow()
{
    // The common end of Ok and Cancel. It must come last in both, because they still use the
    // backups and pending lists emptied here.
    ImageGridBackup.reset();
    FontGridBackup.reset();
    PendingImageAdds.clear();
    PendingImageRemovals.clear();
    PendingFontAdds.clear();
    PendingFontRemovals.clear();
    if (ClearOpenFlag)
        ClearOpenFlag();
    GridsChanged();
}

void TResourceCollectionModel::ExportImages(const QString& folder)
{
    if (folder.isEmpty())
        return;
    for (int i = 0; i < Diagram().ControlCount(); ++i) {
        TDiagramControl* c = Diagram().Control(i);
        auto* picture = c->ClassName() == QLatin1String("TDgrImage") ? Kv<IKvPicture>(c) : nullptr;
        if (!picture)
            continue;
        QString source = picture->GetPicturePath();
        // Stored paths may use backslashes, which QFileInfo does not take as separators on every
        // platform: .\pics\logo.bmp has to give logo.bmp.
        source.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString fileName = QFileInfo(source).fileName();
        const TPictureData data = picture->GetPicture();
        // An item without a file name or without picture data is skipped without a message.
        if (fileName.isEmpty() || data.IsEmpty())
            continue;
        const QString target = QDir::toNativeSeparators(QDir(folder).filePath(fileName));
        // Images from different folders can share a file name, so this question may also concern a
        // file written earlier in the same export.
        if (QFileInfo::exists(target)) {
            TTaskDialogSpec spec;
            spec.Title = QStringLiteral("Export All Images");
            spec.Instruction = QStringLiteral("File ") + fileName + QStringLiteral(" already exists, overwite it?");
            spec.Buttons = tbYes | tbNo | tbCancel;
            spec.MainIcon = TTaskIcon::Warning;
            const int answer = Dialogs().ShowTaskDialog(spec).Result;
            // Cancel ends the export and leaves the files already written in place. An answer
            // other than Yes skips this image alone.
            if (answer == mrCancel)
                return;
            if (answer != mrYes)
                continue;
        }
        QString error;
        if (!WriteFileAtomic(target, data.Bytes, &error)) {
            ShowMessageBox(QStringLiteral("Export All Images"),
                           QStringLiteral("The image could not be written to \"%1\".\n%2").arg(target, error),
                           TTaskIcon::Error);
            // The first failed write ends the export, so a full disk gives one message and not one
            // for each image.
            return;
        }
    }
}
