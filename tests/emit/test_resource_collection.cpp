/*
 * Drives the resource collection model through its working cycle and checks the grids, diagram
 * items, name counters, dialogs and files that result. Rows added or removed after the window
 * shows stay pending in the grids; OK turns them into diagram controls, while Cancel puts the
 * grids back. Saving writes the diagram to a file, and loading, at once or deferred until the
 * window is activated, rebuilds items, grids and counters from it. A shared fixture supplies
 * scripted dialog answers, a temporary project folder and a record of the model's callbacks.
 * Separate tests cover the font size and character range rules and the time taken with 200 images.
 */
#include "emit/FontSelectorRules.h"
#include "emit/ResourceCollectionModel.h"

#include "EmitFixture.h"
#include "PictureMaker.h"
#include "components/KvInterfaces.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Prefix = QStringLiteral("_Resource_Collection_");

// Each test gets a fresh model wired to this object's own fields, so a test steers the model by
// changing a field and reads back what the callbacks recorded.
struct TCollectionFixture : ::testing::Test {
    TScriptedDialogs dialogs;
    // Declared after dialogs because it holds a pointer to it: members are destroyed in reverse
    // order, so the scope ends while the scripted dialogs still exist.
    TDialogsScope scope{&dialogs};
    QTemporaryDir dir;
    TResourceCollectionModel model;
    bool eve = false;
    int modifiedCount = 0;
    QStringList progress;

    TCollectionFixture()
    {
        // The callback reads the field on every call, so a test can flip eve between two model
        // calls without wiring the model again.
        model.IsFT800Project = [this] { return eve; };
        // Places the project inside the temporary folder, which is the base that relative picture
        // paths are resolved against when the grids are rebuilt.
        model.ProjectFileName = [this] { return dir.filePath(QStringLiteral("Demo.lmdk")); };
        model.OnModified = [this] { ++modifiedCount; };
        // Text and percentage are joined into one string, such as "Importing images... 33", so
        // that a single list comparison checks wording, numbers and order.
        model.OnProgress = [this](const QString& text, int percent, QObject*) {
            progress << text + QLatin1Char(' ') + QString::number(percent);
        };
    }
    // Writes a small striped bitmap, black in even columns and white in odd ones, and returns its
    // full path. The file object closes on return, so the data is on disk before the caller uses
    // the path.
    QString Bitmap(const QString& name, int w = 4, int h = 3)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(MakeBitmap(w, h, 16, [](int x, int) { return x % 2 ? White : Black; }).OriginalBytes());
        return path;
    }
    // Adds the files and presses OK.
    void AddAndApply(const QStringList& files)
    {
        // Opens the editing session first, since Ok and Cancel both work on the changes made since
        // the window was shown.
        model.WindowShowing();
        model.AddImages(files);
        model.Ok();
    }
    // Size and the character range travel as text, here 32 to 127; style is a bit mask, so 1 | 4
    // later shows as BoldUnderLine.
    TFontChoice Font(const QString& name, int style = 0, const QString& size = QStringLiteral("12"))
    {
        return {name, size, QStringLiteral("32"), QStringLiteral("127"), style};
    }
    QStringList Messages() const
    {
        QStringList out;
        // Content and instruction are joined so that a test can check the wording without knowing
        // which of the two fields carries it.
        for (const TTaskDialogSpec& s : dialogs.Shown)
            out << s.Content + s.Instruction;
        return out;
    }
    QStringList ItemNames() const
    {
        // Follows diagram order, which lets the tests check both which items exist and the
        // sequence in which Ok created them.
        QStringList out;
        for (int i = 0; i < model.Diagram().ControlCount(); ++i)
            out << model.Diagram().Control(i)->Name;
        return out;
    }
};

TEST_F(TCollectionFixture, ItemNamesCountPerKindAndSkipReservedWholeNames)
{
    // The kind comes from the class name without its prefix, so TDgrImage gives Image and
    // TMyScreen gives Screen. Each kind counts on its own, which is why the first label is 001
    // after an image was already named.
    EXPECT_EQ(model.NewCollectionItemName(QStringLiteral("TDgrImage")), Prefix + "Image001");
    EXPECT_EQ(model.NewCollectionItemName(QStringLiteral("TDgrLabel")), Prefix + "Label001");
    for (int i = 2; i < 10; ++i)
        model.NewCollectionItemName(QStringLiteral("TDgrImage"));
    // The two zeros are a fixed part of the name and not padding to a width: the tenth image is 00
    // followed by 10, hence Image0010.
    EXPECT_EQ(model.NewCollectionItemName(QStringLiteral("TDgrImage")), Prefix + "Image0010");
    EXPECT_EQ(model.NewCollectionItemName(QStringLiteral("TMyScreen")), Prefix + "Screen001");
    EXPECT_EQ(model.NewCollectionItemName(QStringLiteral("TatDiagram")), Prefix + "Diagram001");
    // A whole name reserved in the list is skipped.
    model.NameCounters.append({Prefix + "Label002", 0});
    EXPECT_EQ(model.NewCollectionItemName(QStringLiteral("TDgrLabel")), Prefix + "Label003");
}

TEST_F(TCollectionFixture, ReadingAFileRebuildsTheCounters)
{
    AddAndApply({Bitmap("a.bmp"), Bitmap("b.bmp"), Bitmap("c.bmp")});
    // Rename the items as a file of another session might hold them.
    model.Diagram().Control(0)->Name = Prefix + "Image003";
    // Numbers are deliberately uneven, 3 and 12, to show that the counter takes the highest one
    // found and not the number of items. The next image is therefore 13.
    model.Diagram().Control(1)->Name = Prefix + "Image0012";
    model.Diagram().Control(2)->Name = QStringLiteral("Logo00x");
    const QString ers = dir.filePath(QStringLiteral("Demo.ers"));
    ASSERT_TRUE(model.SaveResourceCollection(ers, true));

    TResourceCollectionModel other;
    ASSERT_TRUE(other.LoadResourceCollection(ers, false));
    EXPECT_TRUE(other.Loaded);
    EXPECT_EQ(other.NameCounter(QStringLiteral("Image")), 12);
    // The text after the zeros in Logo00x is not a number, so the name contributes no count.
    EXPECT_EQ(other.NameCounter(QStringLiteral("Logo00x")), 0);
    EXPECT_EQ(other.NewCollectionItemName(QStringLiteral("TDgrImage")), Prefix + "Image0013");
    // A missing or broken file leaves everything as it was.
    EXPECT_FALSE(other.LoadResourceCollection(dir.filePath(QStringLiteral("none.ers")), false));
    ASSERT_TRUE(WriteFileAtomic(dir.filePath(QStringLiteral("bad.ers")), "object X: TSomething\r\nend\r\n"));
    EXPECT_FALSE(other.LoadResourceCollection(dir.filePath(QStringLiteral("bad.ers")), false));
    // After the failed reads Loaded is false, yet the three controls from the earlier successful
    // read are still in the diagram.
    EXPECT_FALSE(other.Loaded);
    EXPECT_EQ(other.Diagram().ControlCount(), 3);
}

TEST_F(TCollectionFixture, ImageRowsCaptionsTypesAndDuplicates)
{
    EXPECT_EQ(model.ImagePageCaption(), "Image List (0)");
    EXPECT_EQ(model.FontPageCaption(), "Font List (0)");
    // An empty grid still holds one blank row, so the row count is 1 both for no images and for
    // one. IsEmpty and the page caption tell the two apart.
    EXPECT_EQ(model.ImagesStringGrid.Rows.size(), 1);

    const QString logo = Bitmap(QStringLiteral("logo.small.bmp"));
    ASSERT_TRUE(model.AddImageRow(logo, nullptr));
    // The first image fills the blank row instead of being appended after it.
    ASSERT_EQ(model.ImagesStringGrid.Rows.size(), 1);
    // The caption stops at the first dot, turning logo.small.bmp into logo, while the type is
    // taken from the last extension in upper case.
    EXPECT_EQ(model.ImagesStringGrid.Rows[0].Cells, QStringList({"logo", "BMP", logo}));
    EXPECT_EQ(model.ImagePageCaption(), "Image List (1)");
    // A pending addition pairs the path with its row number, counted from 1.
    EXPECT_EQ(model.PendingImageAdds, (QList<QPair<QString, int>>{{logo, 1}}));

    // Paths are compared without regard to case, so the upper-case spelling counts as a duplicate,
    // and the message quotes the path as it was passed in.
    EXPECT_FALSE(model.AddImageRow(logo.toUpper(), nullptr));
    EXPECT_EQ(Messages().last(), "Image path: " + logo.toUpper() + " is already in the list.");

    struct Case {
        const char* file;
        bool eve;
        const char* type; // empty: refused
    };
    // The test creates none of these files, so the extension alone decides. JPG and JPEG are
    // accepted only while eve is false, PNG is refused, and BMP passes with eve set.
    const Case cases[] = {{"/x/p.jpg", false, "JPG"},  {"/x/q.JPEG", false, "JPEG"}, {"/x/r.jpg", true, ""},
                          {"/x/s.jpeg", true, ""},     {"/x/t.png", false, ""},      {"/x/u.BMP", true, "BMP"}};
    for (const Case& c : cases) {
        eve = c.eve;
        // Drops the messages of earlier cases, because the refusal check compares the whole list
        // with a single message.
        dialogs.Shown.clear();
        const bool added = model.AddImageRow(QLatin1String(c.file), nullptr);
        EXPECT_EQ(added, *c.type != 0) << c.file;
        if (added)
            EXPECT_EQ(model.ImagesStringGrid.Rows.last().Cells[1], QLatin1String(c.type)) << c.file;
        else
            EXPECT_EQ(Messages(), QStringList("Unsupported image format!")) << c.file;
    }
}

TEST_F(TCollectionFixture, RemovingRowsMovesPendingNumbersAndKeepsTheLastRow)
{
    model.WindowShowing();
    const QStringList files = {Bitmap("a.bmp"), Bitmap("b.bmp"), Bitmap("c.bmp"), Bitmap("d.bmp")};
    model.AddImages(files);
    // Selection numbers start at 1, so this picks b. Its pending addition disappears, and c and d
    // move from 3 and 4 to 2 and 3, keeping every pending number in step with its row.
    model.ImagesStringGrid.SetSelection({2});
    model.RemoveSelectedImages();
    EXPECT_EQ(model.PendingImageAdds, (QList<QPair<QString, int>>{{files[0], 1}, {files[2], 2}, {files[3], 3}}));
    // Rows are now a, c, d, so 1 and 3 remove a and d. Both numbers refer to the grid before the
    // removal; c is left and becomes row 1.
    model.ImagesStringGrid.SetSelection({1, 3});
    model.RemoveSelectedImages();
    EXPECT_EQ(model.PendingImageAdds, (QList<QPair<QString, int>>{{files[2], 1}}));
    EXPECT_EQ(model.ImagesStringGrid.Rows[0].Cells[0], "c");
    model.RemoveAllImages();
    EXPECT_TRUE(model.ImagesStringGrid.IsEmpty());
    EXPECT_EQ(model.ImagesStringGrid.Rows.size(), 1);
    EXPECT_TRUE(model.PendingImageAdds.isEmpty());
    EXPECT_EQ(model.ImagePageCaption(), "Image List (0)");
}

TEST_F(TCollectionFixture, OkAppliesInOrderWithProgressAndCancelRestores)
{
    AddAndApply({Bitmap("a.bmp"), Bitmap("b.bmp"), Bitmap("c.bmp")});
    // Percentages are cut down to whole numbers: one of three gives 33 and two of three give 66.
    EXPECT_EQ(progress, QStringList({"Importing images... 33", "Importing images... 66", "Importing images... 100"}));
    EXPECT_EQ(ItemNames(), QStringList({Prefix + "Image001", Prefix + "Image002", Prefix + "Image003"}));
    // The whole batch raises a single modification notice, not one per image.
    EXPECT_EQ(modifiedCount, 1);
    EXPECT_TRUE(model.NeedsSave);
    const TDiagramControl* first = model.Diagram().Control(0);
    EXPECT_FALSE(first->Visible);
    EXPECT_EQ(Kv<IKvPicture>(model.Diagram().Control(0))->GetPicturePath(), dir.filePath("a.bmp"));
    // Applying also writes the new control's name into its row, which links the grid row to the
    // diagram item.
    EXPECT_EQ(model.ImagesStringGrid.Rows[1].Item, Prefix + "Image002");
    EXPECT_EQ(model.SelectedImage(), model.Diagram().Control(2));

    // Cancel after adding and removing: diagram untouched, grids as shown.
    const TCollectionGrid shownImages = model.ImagesStringGrid;
    // Cleared here so that the later OK without changes can be seen to leave it false.
    model.NeedsSave = false;
    model.WindowShowing();
    model.AddImages({Bitmap("d.bmp")});
    model.ImagesStringGrid.SetSelection({1, 2});
    model.RemoveSelectedImages();
    model.AddFontRow(Font("DejaVu Sans"));
    model.Cancel();
    EXPECT_EQ(model.ImagesStringGrid, shownImages);
    EXPECT_TRUE(model.FontsStringGrid.IsEmpty());
    EXPECT_EQ(model.Diagram().ControlCount(), 3);
    EXPECT_EQ(modifiedCount, 1);

    // OK with nothing changed.
    model.WindowShowing();
    model.Ok();
    EXPECT_EQ(modifiedCount, 1);
    EXPECT_FALSE(model.NeedsSave);

    // Removals and font additions: image removals come before font additions.
    progress.clear();
    model.WindowShowing();
    // Rows 1 and 3 are Image001 and Image003, so only Image002 survives next to the new label.
    model.ImagesStringGrid.SetSelection({1, 3});
    model.RemoveSelectedImages();
    model.AddFontRow(Font("DejaVu Sans", 1 | 4));
    model.Ok();
    EXPECT_EQ(ItemNames(), QStringList({Prefix + "Image002", Prefix + "Label001"}));
    // Two removals produce three reports because removing starts with a report of 0, whereas
    // importing reports only after each item.
    EXPECT_EQ(progress, QStringList({"Removing images... 0", "Removing images... 50", "Removing images... 100",
                                     "Importing fonts... 100"}));
    EXPECT_EQ(model.FontsStringGrid.Rows[0].Cells,
              QStringList({"DejaVu Sans", "12", "32..127", "BoldUnderLine"}));
    EXPECT_EQ(modifiedCount, 2);
}

TEST_F(TCollectionFixture, FontItemsCarryTheRowAndComeBackFromTheFile)
{
    model.WindowShowing();
    model.AddFontRow(Font("DejaVu Serif"));
    EXPECT_EQ(model.FontsStringGrid.Rows[0].Cells[3], "Regular");
    // The padded size " 32 " must arrive as the number 32 in the font, while the range 48 to 57
    // and the style bits 2 | 8 pass through unchanged.
    model.AddFontRow(TFontChoice{"DejaVu Sans", " 32 ", "48", "57", 2 | 8});
    model.Ok();
    ASSERT_EQ(model.Diagram().ControlCount(), 2);
    // A font is held as a text block: its first text cell carries name, size and style, and the
    // text property interface carries the character range.
    auto* block = dynamic_cast<TDiagramBlock*>(model.Diagram().Control(1));
    ASSERT_TRUE(block);
    auto* text = Kv<IKvTextProperty>(block);
    EXPECT_EQ(block->TextCells.first().Font.Name, "DejaVu Sans");
    EXPECT_EQ(block->TextCells.first().Font.Size, 32);
    EXPECT_EQ(block->TextCells.first().Font.Style, 2 | 8);
    EXPECT_EQ(text->GetStartChar(), 48);
    EXPECT_EQ(text->GetEndChar(), 57);
    EXPECT_FALSE(text->GetSystemFont());
    EXPECT_EQ(block->Font.Color, clBlack);

    const QString ers = dir.filePath(QStringLiteral("Demo.ers"));
    ASSERT_TRUE(model.SaveResourceCollection(ers, false));
    EXPECT_FALSE(model.NeedsSave);
    QString stored;
    ASSERT_TRUE(ReadTextFile(ers, stored));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("object TatDiagram"))) << stored.left(40).toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("object ") + Prefix + "Label002: TDgrLabel"));

    TResourceCollectionModel other;
    // Opening in deferred mode only remembers the file. The collection already reports items, but
    // Loaded stays false until the window has been shown and activated.
    other.OpenCollection(ers, true);
    EXPECT_TRUE(other.CollectionHasItems());
    EXPECT_FALSE(other.Loaded);
    other.WindowShowing();
    other.WindowActivated();
    EXPECT_TRUE(other.Loaded);
    EXPECT_FALSE(other.LoadDeferred);
    EXPECT_EQ(other.FontsStringGrid.Rows.size(), 2);
    // The row is rebuilt from the stored item, so the size returns without the blanks it was
    // entered with.
    EXPECT_EQ(other.FontsStringGrid.Rows[1].Cells, QStringList({"DejaVu Sans", "32", "48..57", "ItalicStrikeOut"}));
    EXPECT_EQ(other.FontPageCaption(), "Font List (2)");
}

TEST_F(TCollectionFixture, SavingCarriesAnUnreadCollectionAndNeverLosesIt)
{
    AddAndApply({Bitmap("a.bmp")});
    const QString oldErs = dir.filePath(QStringLiteral("Old.ers"));
    ASSERT_TRUE(model.SaveResourceCollection(oldErs, false));

    // A project opened with the collection deferred: a plain save writes nothing.
    TResourceCollectionModel opened;
    opened.OpenCollection(oldErs, true);
    const QString newErs = dir.filePath(QStringLiteral("New.ers"));
    // Nothing is waiting to be written, so the save succeeds without creating a file.
    EXPECT_TRUE(opened.SaveResourceCollection(newErs, false));
    EXPECT_FALSE(QFile::exists(newErs));
    // Save As: the old file's items reach the new one.
    opened.MarkToWriteAgain();
    // The items are still unread at this point, so the save has to load them from the old file
    // before writing, which is why Loaded turns true.
    ASSERT_TRUE(opened.SaveResourceCollection(newErs, false));
    EXPECT_TRUE(opened.Loaded);
    QString text;
    ASSERT_TRUE(ReadTextFile(newErs, text));
    EXPECT_TRUE(text.contains(Prefix + "Image001"));

    // An old file that cannot be read is not replaced by an empty collection.
    ASSERT_TRUE(WriteFileAtomic(oldErs, "garbage"));
    TResourceCollectionModel broken;
    broken.OpenCollection(oldErs, true);
    broken.MarkToWriteAgain();
    // Source and target are the same file here. The failed read must stop the save before it
    // writes, or the old content would be lost; NeedsSave stays set so that a later save tries
    // again.
    EXPECT_FALSE(broken.SaveResourceCollection(oldErs, false));
    EXPECT_TRUE(broken.NeedsSave);
    QByteArray bytes;
    ASSERT_TRUE(ReadFileBytes(oldErs, bytes));
    EXPECT_EQ(bytes, "garbage");
    // The dialog list has been growing since the test began, so a count of one also shows that the
    // earlier opens and saves raised no message.
    EXPECT_EQ(dialogs.Shown.size(), 1u);

    // A write that fails keeps NeedsSave and says so once.
    dialogs.Shown.clear();
    model.NeedsSave = true;
    // The folder does not exist, which makes the write itself fail after the collection was read
    // successfully.
    EXPECT_FALSE(model.SaveResourceCollection(dir.filePath(QStringLiteral("missing/dir/x.ers")), false));
    EXPECT_TRUE(model.NeedsSave);
    EXPECT_EQ(dialogs.Shown.size(), 1u);

    // Closing the project empties everything.
    model.ClearCollection();
    EXPECT_FALSE(model.CollectionHasItems());
    EXPECT_TRUE(model.CollectionFile.isEmpty());
    EXPECT_TRUE(model.ImagesStringGrid.IsEmpty());
    EXPECT_TRUE(model.NameCounters.isEmpty());
}

TEST_F(TCollectionFixture, ProjectRelativePathsAreRebasedOnRebuild)
{
    AddAndApply({Bitmap("a.bmp")});
    // A path relative to the project, with a backslash and different letter case. Rebuilding has
    // to turn it into the full path with the name as it is on disk.
    Kv<IKvPicture>(model.Diagram().Control(0))->SetPicturePath(QStringLiteral(".\\A.BMP"));
    model.RebuildGrids();
    ASSERT_FALSE(model.ImagesStringGrid.IsEmpty());
    EXPECT_EQ(QDir::fromNativeSeparators(model.ImagesStringGrid.Rows[0].Cells[2]), dir.filePath("a.bmp"));
}

TEST_F(TCollectionFixture, ExportAsksBeforeOverwriting)
{
    // The second bitmap has another size, so its bytes differ from those of the first and a mix-up
    // in the export would show.
    AddAndApply({Bitmap("a.bmp"), Bitmap("b.bmp", 2, 2)});
    QTemporaryDir target;
    ASSERT_TRUE(WriteFileAtomic(target.filePath("a.bmp"), "old"));
    // No skips only the file asked about: a.bmp keeps its old content and b.bmp is still exported,
    // byte for byte as stored.
    dialogs.Answer(mrNo);
    model.ExportImages(target.path());
    EXPECT_EQ(dialogs.Last().Instruction, "File a.bmp already exists, overwite it?");
    QByteArray a, b;
    ASSERT_TRUE(ReadFileBytes(target.filePath("a.bmp"), a));
    EXPECT_EQ(a, "old");
    ASSERT_TRUE(ReadFileBytes(target.filePath("b.bmp"), b));
    EXPECT_EQ(b, Kv<IKvPicture>(model.Diagram().Control(1))->GetPicture().Bytes);
    // Cancel ends the export at once.
    dialogs.Answer(mrCancel);
    // Both targets exist now. Cancel is the answer for a.bmp, the first conflict, so b.bmp must
    // not be reached at all.
    ASSERT_TRUE(WriteFileAtomic(target.filePath("b.bmp"), "keep"));
    model.ExportImages(target.path());
    ASSERT_TRUE(ReadFileBytes(target.filePath("b.bmp"), b));
    EXPECT_EQ(b, "keep");
}

TEST(FontSelectorRules, SizeAndCharacterEnter)
{
    using namespace FontSelectorRules;
    EXPECT_EQ(SizeItems().size(), 17);
    EXPECT_EQ(SizeItems()[11], " 32 ");
    EXPECT_EQ(PickedSize(" 32 "), "32");
    struct Case {
        const char* text;
        const char* last;
        const char* result;
        bool warn;
    };
    // Sizes from 3 to 120 are kept. 2 and 121 fall back to the last size silently, while text that
    // is not a plain number, including " 12" with its blank, falls back with a warning.
    const Case cases[] = {{"abc", "", "", true},       {"abc", "32", "32", true}, {"2", "14", "14", false},
                          {"121", "14", "14", false},  {"3", "14", "3", false},   {"120", "", "120", false},
                          {" 12", "14", "14", true}};
    for (const Case& c : cases) {
        bool warn = false;
        EXPECT_EQ(SizeEnter(QLatin1String(c.text), QLatin1String(c.last), warn), QLatin1String(c.result)) << c.text;
        EXPECT_EQ(warn, c.warn) << c.text;
    }
    // The start must stay below the end, so 100 against 100 becomes 99. The end may equal the
    // start, but 200 with 150 is raised to 201, one above the first argument.
    EXPECT_EQ(StartCharEnter("100", "100"), "99");
    EXPECT_EQ(EndCharEnter("100", "100"), "100");
    EXPECT_EQ(EndCharEnter("200", "150"), "201");
    EXPECT_EQ(StartCharEnter("30", "127"), "30");
}

} // namespace

namespace {

TEST_F(TCollectionFixture, TwoHundredImagesOpenShowAndSaveQuickly)
{
    QStringList files;
    for (int i = 0; i < 200; ++i)
        files << Bitmap(QStringLiteral("img%1.bmp").arg(i), 32, 32);
    AddAndApply(files);
    const QString ers = dir.filePath(QStringLiteral("Many.ers"));
    QElapsedTimer timer;
    // Started after the images were imported, so only saving, opening and showing count towards
    // the limit.
    timer.start();
    ASSERT_TRUE(model.SaveResourceCollection(ers, false));
    TResourceCollectionModel other;
    other.OpenCollection(ers, true);
    other.WindowShowing();
    other.WindowActivated();
    const qint64 elapsed = timer.elapsed();
    // Confirms that the deferred read really took place within the measured time.
    EXPECT_EQ(other.ImagePageCaption(), "Image List (200)");
    EXPECT_LT(elapsed, 3000) << elapsed << " ms";
    RecordProperty("SaveOpenShowMs", static_cast<int>(elapsed));
}

} // namespace
