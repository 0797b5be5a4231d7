#pragma once
// The resource collection: the project's extra images and fonts, kept as the items of one hidden screen's
// diagram (an invisible TDgrImage per image, a TDgrLabel per font) and in the project's ".ers" file. Two grids
// show the items with pending changes that reach the diagram only on "OK"; "Cancel" gives the grids back as they
// were shown. The window is a view over this model; every rule here runs without one.
#include "emit/ResourceCollection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TMyScreen;
class TDiagramControl;

// A font row as a record: a leading text the collection leaves empty, name, size, first and last character
// and style name as texts, a trailing integer set to 0.
struct TRExt_Font {
    QString Reserved;
    QString Name;
    QString Size;
    QString FirstChar;
    QString LastChar;
    QString StyleName;
    int Tail = 0;
};

// What the font selector hands back after its OK: its texts unchanged and the style set (bold 1, italic 2,
// underline 4, strike-out 8).
struct TFontChoice {
    QString Name;
    QString SizeText;
    QString StartText;
    QString EndText;
    int Style = 0;
};

// One grid row: its cells, the name of the item it refers to (empty while pending) and, for fonts, the style
// set the style cell keeps.
struct TCollectionRow {
    QStringList Cells;
    QString Item;
    int Style = 0;
    bool operator==(const TCollectionRow&) const = default;
};

// A grid with a header and at least one data row (the empty grid is one row of empty cells). Row numbers
// count data rows from 1, as below the header.
class TCollectionGrid {
public:
    explicit TCollectionGrid(int columns);
    QList<TCollectionRow> Rows;
    QList<int> Selection; // selected row numbers, ascending

    int Columns() const { return FColumns; }
    bool IsEmpty() const;
    // Data rows shown with content: 0 for the empty grid.
    int DataRowCount() const { return IsEmpty() ? 0 : static_cast<int>(Rows.size()); }
    void Reset();
    // Fills the empty row or appends one; the row's number.
    int PutRow(const TCollectionRow& row);
    const TCollectionRow& Row(int number) const { return Rows[number - 1]; }
    void SelectOnly(int number);
    void SelectAll();
    void SetSelection(QList<int> numbers);
    bool operator==(const TCollectionGrid&) const = default;

private:
    int FColumns;
};

class TResourceCollectionModel : public IResourceCollection {
public:
    // The grid columns: images Name, Type, (hidden) full path; fonts Name, Size, Char Range, Style.
    enum { ImagePathColumn = 2 };
    enum TPage { ImagePage = 0, FontPage = 1 };

    TResourceCollectionModel();
    ~TResourceCollectionModel() override;
    TResourceCollectionModel(const TResourceCollectionModel&) = delete;
    TResourceCollectionModel& operator=(const TResourceCollectionModel&) = delete;

    // --- what the model asks of the program
    // The project's controller is of the EVE family (JPEG refused).
    std::function<bool()> IsFT800Project;
    // The open project's file (its folder re-bases ".\" paths of the collection file).
    std::function<QString()> ProjectFileName;
    // Recomputes the component kinds the project uses (before the window shows).
    std::function<void()> FillUsedObjectsTypes;
    // Clears the main window's "collection open" flag (on OK, Cancel, close and destruction).
    std::function<void()> ClearOpenFlag;
    // The program folder handed to new components.
    QString ProgramFolder;

    // --- state
    std::unique_ptr<TMyScreen> CollectionScreen;
    bool ChangedInWindow = false;
    bool NeedsSave = false;
    bool LoadDeferred = false;
    bool FirstActivation = false;
    bool OkPressed = false;
    QString CollectionFile;
    bool Loaded = false;
    QList<QPair<QString, int>> NameCounters;
    QList<QPair<QString, int>> PendingImageAdds;       // full path, row number
    QList<QPair<QString, QString>> PendingImageRemovals; // name cell, item
    QList<QPair<QString, int>> PendingFontAdds;        // font name, row number
    QList<QPair<QString, QString>> PendingFontRemovals;  // name cell, item
    std::optional<TCollectionGrid> ImageGridBackup, FontGridBackup;
    TCollectionGrid ImagesStringGrid{3};
    TCollectionGrid FontsStringGrid{4};
    TPage ActivePage = ImagePage;

    // --- IResourceCollection
    void OpenCollection(const QString& listFile, bool deferLoad) override;
    bool SaveResourceCollection(const QString& fileName, bool force) override;
    bool CollectionHasItems() const override;
    const TDiagram* CollectionDiagram(bool load = true) override;
    void MarkToWriteAgain() override { NeedsSave = true; }
    void ClearCollection() override;
    void ShowImagePage() override { ActivePage = ImagePage; }
    void ShowFontPage() override { ActivePage = FontPage; }
    TDiagramControl* SelectedImage() const override;
    TDiagramControl* SelectedFont() const override;
    bool IsLoaded() const override { return Loaded; }

    TDiagram& Diagram() const;
    TDiagramControl* Item(const QString& name) const;

    // --- names
    QString NewCollectionItemName(const QString& className);
    // The counter of a kind or whole name; -1 when it has no entry.
    int NameCounter(const QString& key) const;

    // --- the file
    // Reads the collection file into the diagram (cleared first); false when it is missing or unreadable.
    bool LoadResourceCollection(const QString& path, bool progress);
    // The message of the last failed save (empty after a good one).
    QString LastSaveError;
    // Why the collection's file could not be read the last time; empty when it was read or there is none.
    QString LoadError() const override { return FLoadError; }

    // --- the grids
    // Checks each file (picture check, picture name) and adds a pending row for each one accepted.
    void AddImages(const QStringList& files);
    bool AddImageRow(const QString& path, TDiagramControl* item);
    void AddFontRow(TDiagramControl* item);
    void AddFontRow(const TFontChoice& choice);
    static TRExt_Font FontRecord(const TFontChoice& choice);
    void RemoveSelectedImages();
    void RemoveSelectedFonts();
    void RemoveAllImages();
    void RemoveAllFonts();
    QString ImagePageCaption() const;
    QString FontPageCaption() const;
    // Rebuilds both grids from the diagram's items.
    void RebuildGrids();

    // --- the window's life
    // Showing the window: flags reset, pending lists emptied, grids snapshotted (unless the load is deferred).
    void WindowShowing();
    // Activation: the first after showing reads a deferred file and rebuilds the grids.
    void WindowActivated();
    // "OK": applies the pending changes (image additions, image removals, font additions, font removals).
    void Ok();
    // "Cancel", Esc or the close box: the grids as they were shown.
    void Cancel();
    // Saves each image item's picture into the folder in its own format; asks before overwriting.
    void ExportImages(const QString& folder);

    // Called after every change of a grid (rows, selection, captions).
    std::function<void()> OnGridsChanged;

private:
    std::unique_ptr<TDiagramControl> NewItem(const QString& className);
    TDiagramControl* CreateImageItem(const QString& path);
    TDiagramControl* CreateFontItem(const TCollectionRow& row);
    void RebuildNameCounters();
    void RemoveSelectedRows(TCollectionGrid& grid, QList<QPair<QString, int>>& adds,
                            QList<QPair<QString, QString>>& removals);
    void ApplyRemovals(const QList<QPair<QString, QString>>& removals, const QString& text);
    void Report(const QString& text, int percent);
    void GridsChanged();
    void FinishWindow();

    QString FLoadError;
};
