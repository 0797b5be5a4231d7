// Board definitions written from the settings form: the new-file writer, the update writer and the name check
// of "Save Board As".
#include "RulesFixture.h"

#include "platform/TextCodec.h"
#include "project_settings/BoardFiles.h"
#include "project_settings/BoardWriter.h"
#include "project_settings/SaveBoardName.h"
#include "project_settings/XmlFile.h"

namespace {

// Gives the names of the root's child elements in file order. The parse is checked with EXPECT
// because ASSERT cannot be used in a function that returns a value; after a failed parse the list
// is simply empty.
QStringList RootNames(const QString& path)
{
    QDomDocument doc;
    EXPECT_TRUE(ParseXmlFile(path, doc));
    QStringList names;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// QDomElement is a counted handle to its node, so the returned root and its children stay usable
// after the local document is gone.
QDomElement Root(const QString& path)
{
    QDomDocument doc;
    EXPECT_TRUE(ParseXmlFile(path, doc));
    return doc.documentElement();
}

} // namespace

TEST(SaveBoardName, OkStateCaptionAndRefusedKeys)
{
    TSaveBoardName name({"Custom", "Demo", "Ten_Board"});
    // Runs the check on a name that was never typed: OK has to start out disabled.
    name.HiddenAdvEditChange();
    EXPECT_FALSE(name.OkEnabled()); // empty
    // "Custom" stands for no board file, so it cannot be saved under in any case. This differs
    // from an existing board, which may be overwritten.
    for (const char* custom : {"custom", "CUSTOM", "Custom"}) {
        name.BoardNameAdvEditChange(QLatin1String(custom));
        EXPECT_FALSE(name.OkEnabled()) << custom;
    }
    // The return value is the text the edit should show: the input itself when it is accepted, the
    // last accepted name when it is not.
    EXPECT_EQ(name.BoardNameAdvEditChange("my_board"), "my_board");
    EXPECT_TRUE(name.OkEnabled());
    EXPECT_EQ(name.OkCaption(), "OK");
    // A space, hyphen, dot or leading digit is undone: the last accepted name comes back.
    for (const char* bad : {"my_board ", "my-board", "my.board", "9my_board"}) {
        EXPECT_EQ(name.BoardNameAdvEditChange(QLatin1String(bad)), "my_board") << bad;
        EXPECT_EQ(name.Name(), "my_board");
        EXPECT_TRUE(name.OkEnabled());
        EXPECT_EQ(name.OkCaption(), "OK");
    }
    // An existing board in another case: "Overwrite".
    name.BoardNameAdvEditChange("demo");
    EXPECT_EQ(name.OkCaption(), "Overwrite");
    // The caption is worked out anew on each change; it must not stay at "Overwrite" once the name
    // no longer matches a board.
    name.BoardNameAdvEditChange("demo2");
    EXPECT_EQ(name.OkCaption(), "OK");
}

TEST_F(RulesTest, ArchitectureNames)
{
    // The position in the table is the numeric value of the architecture, so the order must not
    // change, and the loop's 9 has to grow with the table.
    const char* names[] = {"UNKNOWN", "PIC", "DSPIC", "AVR", "8051", "PIC32", "ARM", "ARM_ST", "FT90X"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ArchitectureName(uint8_t(i)), QLatin1String(names[i]));
}

TEST_F(RulesTest, NewBoardFileOrderAndReadBack)
{
    SelectBoard("Ten_Board");
    SelectCompiler("korvaPascal PRO for PIC");
    // The code is set after the board and the compiler are chosen, so whatever those selections
    // put in the memo is replaced by this line.
    F("InitMCU_Memo").SetLines({"ANSEL := 0;"});
    const QString path = Home.File("Board Defs/My_Board.xml");
    QString error;
    ASSERT_TRUE(WriteBoardDefinitionFile(*Store, path, &error)) << error.toStdString();
    const QStringList names = RootNames(path);
    ASSERT_GE(names.size(), 7);
    // The list is compared in two parts: seven leading elements that describe the board, then the
    // groups for this kind of controller and touch panel.
    EXPECT_EQ(names.mid(0, 7), (QStringList{"BOARD_TYPE", "CONTROLLER", "TPCONTROLLER", "SIZE", "ARHITECTURE",
                                            "DEFAULT_DEVICE", "DEFAULT_CLOCK"}));
    EXPECT_EQ(names.mid(7), (QStringList{"TFT_MODULE_CONNECTIONS", "TOUCH_PANEL_MODULE_CONNECTIONS", "READ_X_CH_NO",
                                         "READ_Y_CH_NO", "ADC_THRESHOLD", "X_MIN", "X_MAX", "Y_MIN", "Y_MAX",
                                         "ADC_INIT", "MCU_INIT", "CUSTOM_TFT_ROUTINES", "SET_INDEX", "WRITE_COMMAND",
                                         "WRITE_DATA", "ADDITIONAL_CODE", "EXT_MEM", "CALIBRATION"}));
    const QDomElement root = Root(path);
    EXPECT_EQ(root.tagName(), "My_Board");
    EXPECT_EQ(root.firstChildElement("BOARD_TYPE").text(), "USER");
    EXPECT_EQ(root.firstChildElement("ARHITECTURE").text(), "PIC");
    // Pascal code only; exactly one memory, MMC, selected.
    const QDomElement init = root.firstChildElement("MCU_INIT");
    EXPECT_EQ(init.firstChildElement().tagName(), "KORVAPASCAL");
    EXPECT_TRUE(init.firstChildElement("KORVAC").isNull());
    EXPECT_EQ(init.firstChildElement("KORVAPASCAL").firstChildElement("LINE").text(), "ANSEL := 0;");
    const QDomElement mem = root.firstChildElement("EXT_MEM");
    // childNodes counts nodes of any kind, so a second memory, even an unselected one, would show
    // up here.
    EXPECT_EQ(mem.childNodes().count(), 1);
    EXPECT_EQ(mem.firstChildElement().tagName(), "MMC");
    EXPECT_EQ(mem.firstChildElement().attribute("SELECTED"), "TRUE");
    // The board loader reads it back.
    const TBoardLoadResult loaded = LoadBoardDefinition(Home.File("Board Defs/"), "My_Board");
    ASSERT_FALSE(loaded.Failed()) << loaded.Error.toStdString();
    ASSERT_TRUE(loaded.Board);
    EXPECT_EQ(loaded.Board->Controller, Store->FControllerName);

    // Updating it from C adds KORVAC next to the Pascal code; an empty memo leaves an empty KORVAC element.
    SelectCompiler("korvaC PRO for PIC");
    F("InitMCU_Memo").OnChange = nullptr; // no default code for the emptied memo here
    F("InitMCU_Memo").SetLines({});
    ASSERT_EQ(UpdateBoardDefinitionFile(*Store, path, false, false, &error), TBoardUpdate::Written);
    const QDomElement updated = Root(path).firstChildElement("MCU_INIT");
    EXPECT_EQ(updated.firstChildElement("KORVAPASCAL").firstChildElement("LINE").text(), "ANSEL := 0;");
    ASSERT_FALSE(updated.firstChildElement("KORVAC").isNull());
    EXPECT_FALSE(updated.firstChildElement("KORVAC").hasChildNodes());
    // An update leaves the board type as it was written the first time.
    EXPECT_EQ(Root(path).firstChildElement("BOARD_TYPE").text(), "USER");
}

TEST_F(RulesTest, UpdateToDefaultTouchOverAnStmpe610Board)
{
    const QString path = Home.File("Board Defs/Stm_Board.xml");
    // Read before the update, since the update rewrites this file. The last check then shows that
    // ADC_INIT is neither added nor dropped when the touch type changes.
    const bool hadAdcInit = !Root(path).firstChildElement("ADC_INIT").isNull();
    SelectBoard("Ten_Board"); // a "Default" touch board in the form
    QString error;
    ASSERT_EQ(UpdateBoardDefinitionFile(*Store, path, false, false, &error), TBoardUpdate::Written)
        << error.toStdString();
    const QStringList names = RootNames(path);
    EXPECT_FALSE(names.contains("TOUCH_PANEL_MODULE_STMPE610"));
    // Exactly one of each: the elements for the plain touch panel replace the STMPE610 group, and
    // none of them may be appended a second time.
    for (const char* name : {"TOUCH_PANEL_MODULE_CONNECTIONS", "READ_X_CH_NO", "READ_Y_CH_NO", "ADC_THRESHOLD", "X_MIN",
                             "X_MAX", "Y_MIN", "Y_MAX"})
        EXPECT_EQ(names.count(QLatin1String(name)), 1) << name;
    EXPECT_EQ(names.contains("ADC_INIT"), hadAdcInit);
}

TEST_F(RulesTest, UpdateRefusesLeavingTheFt800FamilyAndReportsBadFiles)
{
    // An FT801 board written over with a classic controller: refused, the file unchanged.
    const QString path = Home.File("Board Defs/Eve_Board.xml");
    const QByteArray before = ReadAll(path);
    SelectBoard("Ten_Board");
    // The refusal is reported in a dialog and by its own result, which keeps it apart from Failed,
    // where the error text is filled in.
    EXPECT_EQ(UpdateBoardDefinitionFile(*Store, path, false, false), TBoardUpdate::Refused);
    EXPECT_EQ(Messages(), QStringList{"Cannot override board definition file"});
    // Messages gives the instruction when there is one, so the longer content has to be read from
    // the dialog itself.
    EXPECT_EQ(Shown.Last().Content, "It is not possible to change board definition file back from FT800 controller.");
    EXPECT_EQ(ReadAll(path), before);
    // A file that does not parse is never rewritten.
    Home.WriteFile("Board Defs/Broken.xml", "<Broken><CONTROLLER>");
    QString error;
    // The update reads the old file before it writes. When that read fails it has to stop, or the
    // user's damaged file would be lost for good.
    EXPECT_EQ(UpdateBoardDefinitionFile(*Store, Home.File("Board Defs/Broken.xml"), false, false, &error),
              TBoardUpdate::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(Home.File("Board Defs/Broken.xml")), QByteArray("<Broken><CONTROLLER>"));
    // A folder that does not exist: nothing is written.
    EXPECT_FALSE(WriteBoardDefinitionFile(*Store, Home.File("missing/New_Board.xml"), &error));
}

TEST_F(RulesTest, Ft800FamilyBoardSavedOverAnotherFamilyMember)
{
    SelectBoard("Eve_Board");
    // The checks below hold for the whole controller family, so the test first makes sure that the
    // form has switched to it.
    ASSERT_TRUE(Store->IsFT800Project());
    const QString path = Home.File("Board Defs/Eve_Copy.xml");
    ASSERT_TRUE(WriteBoardDefinitionFile(*Store, path));
    QStringList names = RootNames(path);
    EXPECT_EQ(names.count("TFT_PARAMETERS"), 1);
    EXPECT_EQ(names.count("TOUCH_PANEL"), 1);
    EXPECT_FALSE(names.contains("CUSTOM_TFT_ROUTINES"));
    const QDomElement touch = Root(path).firstChildElement("TOUCH_PANEL");
    EXPECT_FALSE(touch.firstChildElement("TOUCH_OPERATION_MODE").isNull()); // the capacitive engine
    EXPECT_FALSE(touch.firstChildElement("TRANSFORM_F").isNull());
    // The same board now saved as "FT810": the update goes ahead and keeps one of each group.
    Store->SetControllerName("FT810");
    // Both the file and the form are within the family now, so the refusal for leaving it does not
    // apply.
    ASSERT_EQ(UpdateBoardDefinitionFile(*Store, path, true, false), TBoardUpdate::Written);
    names = RootNames(path);
    EXPECT_EQ(names.count("TFT_PARAMETERS"), 1);
    EXPECT_EQ(names.count("TOUCH_PANEL"), 1);
    EXPECT_EQ(Root(path).firstChildElement("CONTROLLER").text(), "FT810");
    // A field that belongs to the new controller's touch engine is there, so the touch group was
    // built anew for FT810 and did not merely survive from the old file.
    EXPECT_FALSE(Root(path).firstChildElement("TOUCH_PANEL").firstChildElement("TOUCH_ADC_MODE").isNull());
}
