/*
 * Checks the reading side of the board files: single definitions, the folder scan that fills the
 * board list, and the controller catalogue. Many tests write small files into a
 * TTempProgramFolder, and BoardFolder() then points to the Board Defs folder inside it, so that
 * object has to be created before the loaders run. Others read fixtures or the program's own files
 * below LUMIDESK_SOURCE_DIR. A board load ends in a board, in an error, or in neither, and the
 * tests tell these apart by Failed() and Board.
 */
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "project_settings/BoardFiles.h"
#include "project_settings/Compilers.h"
#include "project_settings/Controllers.h"
#include "project_settings/ProjectSettings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

// Wraps the elements in a root that is called B whatever the file is called. The loader takes the
// board's name from its argument, as Mini.xml shows, and not from the root.
QByteArray Board(const QByteArray& inner)
{
    return "<?xml version=\"1.0\"?>\r\n<B>\r\n" + inner + "\r\n</B>\r\n";
}

// The four elements a board cannot do without, and nothing else. The tests below add to it or cut
// from it, so an optional element placed here would hide its default.
const QByteArray kMinimal = "<SIZE>320x240</SIZE><ARHITECTURE>PIC</ARHITECTURE>"
                            "<DEFAULT_DEVICE>P18F4520</DEFAULT_DEVICE><DEFAULT_CLOCK>8000000</DEFAULT_CLOCK>";

} // namespace

TEST(BoardLoader, MinimalBoardTakesDefaults)
{
    TTempProgramFolder home;
    home.WriteFile("Board Defs/Mini.xml", Board(kMinimal));
    TBoardLoadResult result = LoadBoardDefinition(BoardFolder(), "Mini");
    ASSERT_FALSE(result.Failed()) << result.Error.toStdString();
    // Refers into the result, which must therefore outlive it.
    const TBoard& b = *result.Board;
    EXPECT_EQ(b.Name, "Mini");
    EXPECT_EQ(b.TPController, "DEFAULT");
    EXPECT_EQ(b.Calibration, "MANUAL");
    EXPECT_FALSE(b.CustomTftRoutines);
    // An index into ExtMems, so -1 means that no memory is selected.
    EXPECT_EQ(b.SelectedExtMem, -1);
    // A missing controller is no error and gives an empty string, whereas the touch controller and
    // the calibration fall back to named defaults.
    EXPECT_EQ(b.Controller, "");
    EXPECT_EQ(b.Size, "320x240");
    EXPECT_EQ(b.Arhitecture, "PIC");
    EXPECT_EQ(b.DefaultDevice, "P18F4520");
    EXPECT_EQ(b.DefaultClock, "8000000");
    EXPECT_TRUE(b.TftConnections.isEmpty());
    EXPECT_TRUE(b.ExtMems.empty());
    EXPECT_TRUE(b.McuInit.CCode.isEmpty() && b.McuInit.PascalCode.isEmpty() && b.McuInit.BasicCode.isEmpty());
    EXPECT_EQ(b.McuInit.Current(), nullptr);
}

TEST(BoardLoader, FullBoardFixture)
{
    TBoardLoadResult result = LoadBoardDefinition(FixturePath("project_settings/boards"), "Full_Board");
    ASSERT_FALSE(result.Failed()) << result.Error.toStdString();
    const TBoard& b = *result.Board;
    EXPECT_EQ(b.Controller, "ILI9341_8bit");
    EXPECT_EQ(b.TPController, "TSC2006");
    EXPECT_EQ(b.Size, "320x240"); // the first of two
    EXPECT_EQ(b.Calibration, "PRESET");
    EXPECT_TRUE(b.CustomTftRoutines);
    // An element without text keeps its entry, with nothing after the equals sign, so the
    // connection is not lost from the list.
    EXPECT_EQ(b.TftConnections, (QStringList{"TFT_DataPort=1", "TFT_RST="}));
    // Only TOUCH_TRESHOLD is read in the TSC2006 group.
    EXPECT_EQ(b.Tsc2006Config.TOUCH_TRESHOLD, "222");
    EXPECT_EQ(b.Tsc2006Config.TSC2006_CS, "PD0");
    EXPECT_EQ(b.Tsc2006Config.X_MIN, "10");
    EXPECT_EQ(b.Tsc2006Config.X_MAX, "");
    EXPECT_EQ(b.Stmpe610Config.XMIN, "5");
    EXPECT_EQ(b.Stmpe610Config.INTERRUPT_TRIGGERS6, "True");
    EXPECT_EQ(b.TouchPanelConfig.TOUCH_OPERATION_MODE, "EXTENDED (MULTI-TOUCH)");
    EXPECT_EQ(b.TouchPanelConfig.TRANSFORM_F, "-12");
    // Code only in Pascal: Pascal holds the lines (an empty LINE is an empty line), Basic is selected.
    EXPECT_TRUE(b.McuInit.CCode.isEmpty());
    EXPECT_TRUE(b.McuInit.BasicCode.isEmpty());
    // Blanks at the start of a line survive, as "  end;" shows; the indentation of the user's code
    // depends on it.
    EXPECT_EQ(b.McuInit.PascalCode, (QStringList{"procedure Init_MCU();", "", "  end;"}));
    EXPECT_EQ(b.McuInit.Language, 3);
    EXPECT_EQ(b.SetIndex.CCode, (QStringList{"void Set_Index() {", "}"}));
    EXPECT_EQ(b.SetIndex.BasicCode, (QStringList{"sub procedure Set_Index()"}));
    // Three memories, two marked selected: the last one counts.
    ASSERT_EQ(b.ExtMems.size(), 3u);
    EXPECT_EQ(b.ExtMems[0]->Name, "MMC");
    EXPECT_EQ(b.ExtMems[1]->Name, "FLASH");
    // Counted from 0, so 2 is the third memory.
    EXPECT_EQ(b.SelectedExtMem, 2);
    EXPECT_EQ(b.ExtMems[0]->Decl.CCode, (QStringList{"sbit Mmc_CS;"}));
    EXPECT_EQ(b.ExtMems[1]->Init.CCode, (QStringList{"Flash_Init();"}));
}

TEST(BoardLoader, CustomTftRoutinesIsBoolean)
{
    // True and false are read without regard to case, and a number counts as true unless it is 0.
    // Other text, including an empty element, is an error for the whole board and not a silent
    // false.
    const struct {
        const char* Text;
        bool Loads;
        bool Value;
    } cases[] = {{"tRuE", true, true}, {"FALSE", true, false}, {"0", true, false},
                 {"7", true, true},    {"yes", false, false},  {"", false, false}};
    TTempProgramFolder home;
    for (const auto& c : cases) {
        // The same file is overwritten in each round, so a result kept from an earlier read would
        // show up as a wrong value.
        home.WriteFile("Board Defs/B.xml",
                       Board(kMinimal + "<CUSTOM_TFT_ROUTINES>" + QByteArray(c.Text) + "</CUSTOM_TFT_ROUTINES>"));
        TBoardLoadResult result = LoadBoardDefinition(BoardFolder(), "B");
        EXPECT_EQ(!result.Failed(), c.Loads) << c.Text;
        if (c.Loads) {
            ASSERT_TRUE(result.Board);
            EXPECT_EQ(result.Board->CustomTftRoutines, c.Value) << c.Text;
        } else {
            // A failed load hands out no half-filled board.
            EXPECT_FALSE(result.Board);
        }
    }
}

TEST(BoardLoader, FailuresAndNoBoard)
{
    TTempProgramFolder home;
    // Each required element missing in turn.
    for (const char* element : {"SIZE", "ARHITECTURE", "DEFAULT_DEVICE", "DEFAULT_CLOCK"}) {
        QByteArray inner = kMinimal;
        const QByteArray open = "<" + QByteArray(element) + ">";
        const qsizetype from = inner.indexOf(open);
        // The closing tag is one character longer than the opening one, hence the size plus 1. For
        // SIZE the closing tag is found at 13 and the opening tag has 6 characters, so to is 20
        // and the first 20 characters are removed.
        const qsizetype to = inner.indexOf("</" + QByteArray(element) + ">") + open.size() + 1;
        inner.remove(from, to - from);
        home.WriteFile("Board Defs/Req.xml", Board(inner));
        TBoardLoadResult result = LoadBoardDefinition(BoardFolder(), "Req");
        EXPECT_TRUE(result.Failed()) << element;
        // The message has to name the missing element, so the user can find it in the file.
        EXPECT_TRUE(result.Error.contains(element)) << result.Error.toStdString();
    }
    home.WriteFile("Board Defs/Bad.xml", "<B><SIZE>320x240</B>");
    EXPECT_TRUE(LoadBoardDefinition(BoardFolder(), "Bad").Failed());
    EXPECT_TRUE(LoadBoardDefinition(BoardFolder(), "Absent").Failed());
    // No board and no error for "Custom" in any case and for an empty name.
    for (const char* name : {"Custom", "custom", "CUSTOM", ""}) {
        TBoardLoadResult result = LoadBoardDefinition(BoardFolder(), name);
        EXPECT_FALSE(result.Failed());
        EXPECT_FALSE(result.Board);
    }
}

TEST(BoardLoader, NamesThatAreNotIdentifiersCountAsAbsent)
{
    TTempProgramFolder home;
    home.WriteFile("Board Defs/Ok.xml", Board(kMinimal));
    // A complete board outside the folder. Without the name check "../outside" would find and load
    // it, so its failure cannot come from a missing file.
    home.WriteFile("outside.xml", Board(kMinimal));
    EXPECT_FALSE(LoadBoardDefinition(BoardFolder(), "Ok").Failed());
    // "Ok/../Ok" leads back to the good file and still has to fail: the name is judged as text
    // before any path is built from it.
    for (const char* name : {"../outside", "/etc/passwd", "Ok/../Ok", "1abc", "a b", "..\\outside"}) {
        TBoardLoadResult result = LoadBoardDefinition(BoardFolder(), name);
        EXPECT_TRUE(result.Failed()) << name;
        EXPECT_FALSE(result.Board);
    }
}

TEST(BoardLoader, ExternalEntitiesAreNotResolved)
{
    TTempProgramFolder home;
    home.WriteFile("secret.txt", "TOPSECRET");
    // The required elements are included, so a missing one cannot be the reason if the load fails.
    const QByteArray doc = "<?xml version=\"1.0\"?>\r\n<!DOCTYPE B [<!ENTITY ext SYSTEM \"file://" +
                           home.File("secret.txt").toUtf8() + "\">]>\r\n<B>" + kMinimal +
                           "<CONTROLLER>&ext;</CONTROLLER></B>\r\n";
    home.WriteFile("Board Defs/Ent.xml", doc);
    TBoardLoadResult result = LoadBoardDefinition(BoardFolder(), "Ent");
    // Refusing the file and loading it without the entity's content are both accepted. What must
    // not happen is that the text of the other file reaches a board field.
    if (result.Board) {
        EXPECT_FALSE(result.Board->Controller.contains("TOPSECRET"));
    }
}

TEST(BoardList, CustomFirstThenBoardFilesOfTheFolder)
{
    TTempProgramFolder home;
    home.WriteFile("Board Defs/b.xml", Board(kMinimal));
    home.WriteFile("Board Defs/CONTROLLERS.XML", "<C/>");
    // A board in a subfolder stays out of the list, as the scan covers one level.
    home.WriteFile("Board Defs/sub/c.xml", Board(kMinimal));
    home.WriteFile("Board Defs/notes.txt", "x");
    TProjectSettings store;
    store.FillBoardList();
    EXPECT_EQ(store.BoardCB.Items(), (QStringList{"Custom", "b"}));
    // The folder list runs parallel to the combo box: entry 0 belongs to "Custom" and entry 1 to
    // board b, so both have to be filled together.
    ASSERT_EQ(store.FBoardFolders.size(), 2u);
    EXPECT_EQ(store.FBoardFolders[1].Str, BoardFolder());

    // Upper-case extensions count; "Controllers.xml" in any case never does.
    std::vector<TBoardEntry> entries;
    home.WriteFile("Board Defs/Upper.XML", Board(kMinimal));
    // On a file system that ignores case this overwrites the CONTROLLERS.XML from above, elsewhere
    // it is a second file. Neither may appear as a board.
    home.WriteFile("Board Defs/controllers.xml", "<C/>");
    FindBoardFiles(entries, home.File("Board Defs"), "*.xml");
    QStringList names;
    for (const TBoardEntry& e : entries)
        names << e.Name;
    // By character code "Upper" would come before "b", so the order expected here disregards case.
    EXPECT_EQ(names, (QStringList{"b", "Upper"}));
}

// "Custom" does not depend on a file, so the list still has an entry to select when the scan finds
// nothing.
TEST(BoardList, EmptyOrMissingFolderGivesCustomAlone)
{
    TTempProgramFolder home;
    TProjectSettings store;
    store.FillBoardList();
    EXPECT_EQ(store.BoardCB.Items(), (QStringList{"Custom"}));
}

TEST(BoardList, ProgramBoardsLoad)
{
    const QString folder = QString(LUMIDESK_SOURCE_DIR) + "/resources/program/Board Defs";
    std::vector<TBoardEntry> entries;
    FindBoardFiles(entries, folder, "*.xml");
    // Without a lower bound the loop below would pass on an empty folder and check nothing.
    ASSERT_GE(entries.size(), 3u);
    for (const TBoardEntry& entry : entries) {
        TBoardLoadResult result = LoadBoardDefinition(entry.Folder.Str, entry.Name);
        EXPECT_FALSE(result.Failed()) << result.Error.toStdString();
        ASSERT_TRUE(result.Board);
        // Each board that comes with the program marks its first memory as selected, and its
        // controller must be one that ControllerKindOf recognises.
        EXPECT_EQ(result.Board->SelectedExtMem, 0) << entry.Name.toStdString();
        EXPECT_NE(ControllerKindOf(result.Board->Controller), DisplayCtl::_ctNone) << entry.Name.toStdString();
        // Two boards are checked in detail, one with ADC touch connections and one with STMPE610
        // settings, so a reader that loses a group without reporting an error is noticed.
        if (entry.Name == "Korvanta_PIC18_TFT_Board") {
            EXPECT_EQ(result.Board->TouchConnections.size(), 8);
            EXPECT_EQ(result.Board->TouchConnections.first(), "DRIVEX_LEFT=LATA2_bit");
            EXPECT_EQ(result.Board->AdcInit.BasicCode.first(), "sub procedure Init_ADC()");
        }
        if (entry.Name == "Korvanta_STM32_TFT_Board") {
            EXPECT_EQ(result.Board->Stmpe610Config.TP_I2C_ADDRESS, "0x88");
            EXPECT_EQ(result.Board->Stmpe610Config.INTERRUPT_TRIGGERS0, "True");
        }
    }
}

// --- controller catalogue ---

TEST(Catalogue, ReadsControllersSizesAndConnections)
{
    TTempProgramFolder home;
    home.WriteFile("Board Defs/Controllers.xml", ReadAll(FixturePath("project_settings/catalogue/Controllers.xml")));
    // Message boxes go to this recorder while the scope lives, so the test can also check that
    // none was shown.
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    TProjectSettings store;
    store.LoadControllers();
    EXPECT_TRUE(dialogs.Shown.empty());
    ASSERT_EQ(store.FControllers.size(), 2u);
    const TController& c = *store.FControllers[0];
    EXPECT_EQ(c.Name, "MyCtrl_SPI_8bit");
    ASSERT_EQ(c.Sizes.size(), 2u);
    EXPECT_EQ(c.Sizes[0]->Name, "800x480");
    EXPECT_EQ(c.Sizes[1]->Name, "320x240");
    ASSERT_EQ(c.Sizes[0]->Arhitectures.size(), 2u);
    // A connection is kept as its name and its type with a semicolon between them. The semicolon
    // stays when no type is given, as in "TFT_RST;".
    EXPECT_EQ(c.Sizes[0]->Arhitectures[0]->TftConnections, (QStringList{"TFT_CS;sbit", "TFT_RST;"}));
    EXPECT_EQ(c.Sizes[0]->Arhitectures[0]->TouchConnections, (QStringList{"DRIVEX_LEFT;sbit"}));
    EXPECT_TRUE(c.Sizes[0]->Arhitectures[1]->TouchConnections.isEmpty());
    EXPECT_EQ(c.Sizes[0]->Arhitectures[1]->TftConnections, (QStringList{"TFT_DataPort;unsigned int"}));

    // The controller list adds catalogue names not yet listed (compared without case).
    store.FillControllerList(&store.ControllerCB);
    // Twenty names plus one: the new controller comes first in the catalogue but last in the list,
    // and the catalogue's second controller is already listed and not added again.
    EXPECT_EQ(store.ControllerCB.Items().size(), 21);
    EXPECT_EQ(store.ControllerCB.Items().last(), "MyCtrl_SPI_8bit");
    EXPECT_EQ(store.ControllerCB.Text(), "HX8347-D");
}

TEST(Catalogue, MissingIllFormedAndEmpty)
{
    TTempProgramFolder home;
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    {
        // Each case has a store of its own, so controllers or state from one load cannot affect
        // the next.
        TProjectSettings store;
        store.LoadControllers();
        ASSERT_EQ(dialogs.Shown.size(), 1u);
        EXPECT_EQ(dialogs.Last().Instruction, "Cannot find controllers file");
        EXPECT_EQ(dialogs.Last().Content, "Cannot find file with controllers descriptions.");
        // The path in the middle depends on the temporary folder, so the text is checked at its
        // start and its end.
        EXPECT_TRUE(dialogs.Last().ExpandedText.startsWith("File \""));
        EXPECT_TRUE(dialogs.Last().ExpandedText.endsWith(
            "Controllers.xml\" does not exist. Back up your projects and reinstall the application."));
        EXPECT_TRUE(store.FControllers.empty());
    }
    dialogs.Clear();
    home.WriteFile("Board Defs/Controllers.xml", "<CONTROLLERS><A></CONTROLLERS>");
    {
        TProjectSettings store;
        store.LoadControllers();
        ASSERT_EQ(dialogs.Shown.size(), 1u);
        EXPECT_EQ(dialogs.Last().Content, "Error occured during loading controllers");
        EXPECT_EQ(dialogs.Last().MainIcon, TTaskIcon::Error);
    }
    dialogs.Clear();
    home.WriteFile("Board Defs/Controllers.xml", "<CONTROLLERS/>");
    {
        TProjectSettings store;
        store.LoadControllers();
        // A catalogue without controllers is well-formed, so it counts as loaded and raises no
        // message, unlike a missing or broken file.
        EXPECT_TRUE(dialogs.Shown.empty());
        EXPECT_TRUE(store.FControllers.empty());
    }
}

TEST(Catalogue, Stm32DeviceHidesDirectionEdits)
{
    TTempProgramFolder home;
    home.WriteFile("Board Defs/Controllers.xml", "<CONTROLLERS/>");
    for (const char* device : {"STM32F107VC", "stm32f107vc"}) {
        TProjectSettings store;
        // The device has to be set before LoadControllers, because that call decides which edits
        // are visible.
        store.DeviceCB.SetText(device);
        store.LoadControllers();
        // The comparison is sensitive to case: the lower-case spelling leaves the direction edits
        // visible.
        const bool hidden = QString(device) == "STM32F107VC";
        for (const char* name : {"DRIVEX_LEFT_DIRECTION", "DRIVEY_DOWN_DIRECTION", "DriveX_Right_Direction_Label"})
            EXPECT_EQ(store.Field(name).Visible(), !hidden) << device << " " << name;
        // The connection edit itself stays; the direction edits and their labels are what the
        // device does without.
        EXPECT_TRUE(store.Field("DRIVEX_LEFT").Visible());
    }
}

TEST(Catalogue, ProgramCatalogueListsTheBuiltInControllers)
{
    TControllerList controllers;
    ASSERT_EQ(ReadControllerCatalogue(QString(LUMIDESK_SOURCE_DIR) + "/resources/program/Board Defs/Controllers.xml",
                                      controllers),
              TCatalogueLoad::Loaded);
    QStringList names;
    for (const auto& c : controllers)
        names << c->Name;
    // One direction only: the catalogue may hold further controllers, but each built-in one must
    // have an entry.
    for (const QString& builtIn : CompatibleControllerNames())
        EXPECT_TRUE(names.contains(builtIn)) << builtIn.toStdString();
    // The lookup functions work on the XML document and not on the controller list read above, so
    // the file is parsed again here.
    QDomDocument doc;
    QFile file(QString(LUMIDESK_SOURCE_DIR) + "/resources/program/Board Defs/Controllers.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(doc.setContent(file.readAll()));
    EXPECT_EQ(CatalogueSizes(doc, "SSD1963"), (QStringList{"480x272", "800x480"}));
    const QDomElement arch = FindCatalogueElement(doc, "HX8347-D", "320x240", Arch::_ar8051);
    ASSERT_FALSE(arch.isNull());
    // An XML element name cannot start with a digit, so sizes and this architecture carry a
    // leading underscore in the file. CatalogueSizes returns the sizes without it.
    EXPECT_EQ(arch.tagName(), "_8051");
    // With no known architecture the search stops one level higher and returns the element of the
    // size.
    EXPECT_TRUE(FindCatalogueElement(doc, "HX8347-D", "320x240", Arch::_arUnknown).tagName() == "_320x240");
    EXPECT_TRUE(FindCatalogueElement(doc, "NoSuch").isNull());
}

TEST(BoardLoader, TruncatedFilesNeverCrash)
{
    TTempProgramFolder home;
    const QByteArray full = ReadAll(FixturePath("project_settings/boards/Full_Board.xml"));
    ASSERT_FALSE(full.isEmpty());
    int loaded = 0;
    // Cuts the file at 0, 7, 14 and so on, which hits tags, text and attributes at varying places
    // without running the loader for each length.
    for (qsizetype length = 0; length < full.size() - 2; length += 7) { // short of the closing tag
        home.WriteFile("Board Defs/Cut.xml", full.left(length));
        TBoardLoadResult result = LoadBoardDefinition(BoardFolder(), "Cut");
        // Holds for each cut: a load that does not fail has a board, and one that fails has none.
        // "Custom" and the empty name are the exceptions, and neither is used here.
        EXPECT_EQ(result.Failed(), result.Board == nullptr);
        loaded += result.Board ? 1 : 0;
    }
    EXPECT_EQ(loaded, 0); // a file cut before its closing tag is never well-formed
}

// A hostile file nested a hundred thousand levels deep is refused at once (the document parser would take
// minutes over it); the few levels of real files still load.
TEST(XmlFiles, DeeplyNestedFilesAreRefusedQuickly)
{
    TTempProgramFolder home;
    // Repeats the opening tag and then the closing tag, so depth 2 gives an element within an
    // element of the same name. The result is well-formed at any depth, and a refusal must come
    // from the nesting.
    auto nested = [](const QByteArray& tag, int depth) {
        return QByteArray("<" + tag + ">").repeated(depth) + QByteArray("</" + tag + ">").repeated(depth);
    };
    QElapsedTimer timer;
    timer.start();
    home.WriteFile("Board Defs/Deep.xml", Board(kMinimal + "<MCU_INIT>" + nested("KORVAC", 100000) + "</MCU_INIT>"));
    TBoardLoadResult deep = LoadBoardDefinition(BoardFolder(), "Deep");
    EXPECT_TRUE(deep.Failed());
    // The text of the error shows that the depth was the reason and not some other fault in the
    // file.
    EXPECT_TRUE(deep.Error.contains("nested")) << deep.Error.toStdString();

    home.WriteFile("Board Defs/Controllers.xml", "<C><X>" + nested("_1", 100000) + "</X></C>");
    TControllerList controllers;
    // The catalogue reader applies the same limit, and the result is Failed: the file was found
    // but not accepted.
    EXPECT_EQ(ReadControllerCatalogue(BoardFolder() + "Controllers.xml", controllers), TCatalogueLoad::Failed);

    home.WriteFile("dev/LM3S1.klk", "<D><LIBRARIES>" + nested("L", 100000) + "</LIBRARIES></D>");
    // The device files have no error result; a refused one just contributes no libraries.
    EXPECT_TRUE(ReadDeviceLibraries({home.File("dev/LM3S1.klk")}).isEmpty());
    // The limit in milliseconds covers writing and reading the three deep files together.
    EXPECT_LT(timer.elapsed(), 5000);

    // The counterpart: 20 levels are still accepted, so the limit lies somewhere above that.
    home.WriteFile("Board Defs/Shallow.xml", Board(kMinimal + "<MCU_INIT>" + nested("KORVAC", 20) + "</MCU_INIT>"));
    EXPECT_FALSE(LoadBoardDefinition(BoardFolder(), "Shallow").Failed());
}
