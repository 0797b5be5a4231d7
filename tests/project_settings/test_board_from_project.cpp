// User board definitions written from a project's settings section.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFileInfo>

#include "project_settings/BoardFromProject.h"
#include "platform/TextCodec.h"
#include "project_settings/XmlFile.h"
#include "support/TestSupport.h"

namespace {
// A settings section: the key lines, then the blocks.
QStringList Section(const QString& controller, const QString& touch, const QString& compiler,
                    const QStringList& extra = {})
{
    // Holds the blocks of several controller families at once, so what a layout test finds in the
    // result shows what the builder picked by controller and touch type, not what the input
    // happened to contain. The blanks around the equals signs and around the device value matter
    // too: the tests expect the values without them.
    QStringList lines{"object TatDiagram", "end", "", "PROJECT_INFO_START", "", "VERSION       = 6",
                      "BOARD         = MyBoard", "COMPILER      = " + compiler, "CONTROLLER    = " + controller,
                      "TPCONTROLLER  = " + touch, "DIMENSIONS    = 480x272", "DEVICE        =  STM32F407VG ",
                      "CLOCK         = 168000000", "", "READX_ADCHNO  = 8", "READY_ADCHNO  = 9",
                      "THRESHOLD     = 900", "XMIN          = 1", "XMAX          = 2", "YMIN          = 3",
                      "YMAX          = 4", "", "TFT_CONNECTION_START", "TFT_DATAPORT = GPIOE_ODR", "TFT_CONNECTION_END",
                      "TFT_PARAMETERS_START", "VSYNCH0 = 0", "BACKLIGHT_INTENSITY = 100", "TFT_PARAMETERS_END",
                      "TFT_TIVA_PARAMETERS_START", "TIVA_CLK = 1", "TFT_TIVA_PARAMETERS_END",
                      "TOUCH_PANEL_START", "TOUCH_RZTHRESH = 1200", "TOUCH_PANEL_END",
                      "TP_TSC2006_START", "TSC_CS = GPIOA", "TP_TSC2006_END", "TP_CONNECTION_START",
                      "DRIVEX_LEFT = GPIOB_ODR.B1", "TP_CONNECTION_END", "ADC_CODE_START", "ADC_Init();",
                      "ADC_CODE_END", "INIT_MCU_CODE_START", "GPIO_Init();", "INIT_MCU_CODE_END",
                      "EXT_MEM_TYPE=", "EXT_MEM_DECL_CODE_START", "char f;", "EXT_MEM_DECL_CODE_END",
                      "INIT_EXT_MEM_CODE_START", "Mmc_Init();", "INIT_EXT_MEM_CODE_END", "GET_DATA_CODE_START",
                      "Read();", "GET_DATA_CODE_END", "CALIBRATION   = Manual", "", "PROJECT_INFO_END"};
    lines << extra;
    return lines;
}

// Lists the direct child elements in document order and passes over text and comments, so a
// comparison checks order, number and names together.
QStringList ChildNames(const QDomElement& e)
{
    QStringList names;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}
} // namespace

TEST(BoardFromProject, KnownBoardIsTheLastNameReadThatIsListed)
{
    QString name;
    EXPECT_TRUE(ProjectBoardKnown({"BOARD = Custom"}, {"Custom", "X"}, name));
    EXPECT_EQ(name, QStringLiteral("Custom"));
    // The name comes back trimmed, and it is set even when the answer is false, so a caller can
    // still tell which board was not found.
    EXPECT_FALSE(ProjectBoardKnown({"  BOARD         =   MyBoard  ", "COMPILER = c"}, {"Custom"}, name));
    EXPECT_EQ(name, QStringLiteral("MyBoard"));
    EXPECT_FALSE(ProjectBoardKnown({"BOARD = X"}, {}, name)); // an empty list knows nothing
}

TEST(BoardFromProject, ResistiveTouchLayoutInOrder)
{
    QDomDocument doc;
    // The controller selects the display group, the touch type selects the touch group, and the
    // compiler name supplies both the architecture and the language element for the code.
    ASSERT_TRUE(BuildBoardDefinition(Section("SSD1963", "Default", "korvaC PRO for ARM"), "MyBoard", doc));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("MyBoard"));
    // The whole list is compared because the order is part of the layout. The section gives XMIN,
    // XMAX, YMIN, YMAX, while here both minimums come before both maximums.
    EXPECT_EQ(ChildNames(root),
              (QStringList{"BOARD_TYPE", "CONTROLLER", "TPCONTROLLER", "SIZE", "ARHITECTURE", "DEFAULT_DEVICE",
                           "DEFAULT_CLOCK", "TFT_MODULE_CONNECTIONS", "TOUCH_PANEL_MODULE_CONNECTIONS", "READ_X_CH_NO",
                           "READ_Y_CH_NO", "ADC_INIT", "ADC_THRESHOLD", "X_MIN", "Y_MIN", "X_MAX", "Y_MAX", "MCU_INIT",
                           "EXT_MEM", "CALIBRATION"}));
    EXPECT_EQ(root.firstChildElement("BOARD_TYPE").text(), QStringLiteral("USER"));
    // The section says "Default"; touch controller names are written in upper case.
    EXPECT_EQ(root.firstChildElement("TPCONTROLLER").text(), QStringLiteral("DEFAULT"));
    EXPECT_EQ(root.firstChildElement("ARHITECTURE").text(), QStringLiteral("ARM"));
    EXPECT_EQ(root.firstChildElement("DEFAULT_DEVICE").text(), QStringLiteral("STM32F407VG"));
    EXPECT_EQ(root.firstChildElement("ADC_THRESHOLD").text(), QStringLiteral("900"));
    EXPECT_EQ(root.firstChildElement("Y_MAX").text(), QStringLiteral("4"));
    EXPECT_EQ(root.firstChildElement("TOUCH_PANEL_MODULE_CONNECTIONS").firstChildElement("DRIVEX_LEFT").text(),
              QStringLiteral("GPIOB_ODR.B1"));
    // Code blocks become one LINE element per line below an element for the language, here KORVAC
    // because the compiler is a korvaC one.
    EXPECT_EQ(root.firstChildElement("ADC_INIT").firstChildElement("KORVAC").firstChildElement("LINE").text(),
              QStringLiteral("ADC_Init();"));
    // The external memory code is regrouped by purpose: the declaration block goes to DECL, the
    // init block to INIT and the get-data block to READ, all under an element named after the
    // memory type.
    const QDomElement mem = root.firstChildElement("EXT_MEM").firstChildElement();
    EXPECT_EQ(mem.tagName(), QStringLiteral("MMC")); // empty type
    EXPECT_EQ(mem.attribute("SELECTED"), QStringLiteral("TRUE"));
    EXPECT_EQ(ChildNames(mem), (QStringList{"DECL", "INIT", "READ"}));
    EXPECT_EQ(mem.firstChildElement("READ").firstChildElement("KORVAC").firstChildElement("LINE").text(),
              QStringLiteral("Read();"));
    EXPECT_EQ(root.firstChildElement("CALIBRATION").text(), QStringLiteral("Manual"));
}

TEST(BoardFromProject, EveAndTivaLayouts)
{
    QDomDocument eve;
    ASSERT_TRUE(BuildBoardDefinition(Section("FT800", "Default", "korvaPascal PRO for PIC32"), "B", eve));
    const QDomElement e = eve.documentElement();
    EXPECT_FALSE(e.firstChildElement("TFT_PARAMETERS_START").isNull());
    EXPECT_EQ(ChildNames(e.firstChildElement("TFT_PARAMETERS_START")),
              (QStringList{"VSYNCH0", "BACKLIGHT_INTENSITY"}));
    EXPECT_EQ(ChildNames(e.firstChildElement("TOUCH_PANEL")), QStringList{"TOUCH_RZTHRESH"});
    // The section does carry READX_ADCHNO and ADC code, but a board of this family gets neither;
    // its touch settings come from the TOUCH_PANEL group.
    EXPECT_TRUE(e.firstChildElement("READ_X_CH_NO").isNull());
    EXPECT_TRUE(e.firstChildElement("ADC_INIT").isNull());
    // The same code block lands under KORVAPASCAL once the compiler is a Pascal one.
    EXPECT_FALSE(e.firstChildElement("MCU_INIT").firstChildElement("KORVAPASCAL").isNull());

    // An FT81x board is of the EVE family too; it still names its touch controller.
    QDomDocument eveTouch;
    ASSERT_TRUE(BuildBoardDefinition(Section("FT810", "STMPE610", "korvaC PRO for ARM"), "B", eveTouch));
    const QDomElement et = eveTouch.documentElement();
    EXPECT_EQ(et.firstChildElement("TPCONTROLLER").text(), QStringLiteral("STMPE610"));
    EXPECT_FALSE(et.firstChildElement("TOUCH_PANEL").isNull());
    // The touch controller is named in TPCONTROLLER, yet the family decides the layout:
    // TOUCH_PANEL is written and no group for the STMPE610 is added.
    EXPECT_TRUE(et.firstChildElement("TOUCH_PANEL_MODULE_STMPE610").isNull());
    EXPECT_FALSE(et.firstChildElement("TFT_PARAMETERS_START").isNull());
    EXPECT_TRUE(et.firstChildElement("READ_X_CH_NO").isNull());

    QDomDocument tiva;
    // The touch type is given in lower case here and must still be recognised, since both the
    // upper-case name and the TSC2006 group are expected.
    ASSERT_TRUE(BuildBoardDefinition(Section("TIVA", "tsc2006", "korvaBasic PRO for ARM"), "B", tiva));
    const QDomElement t = tiva.documentElement();
    EXPECT_EQ(t.firstChildElement("TPCONTROLLER").text(), QStringLiteral("TSC2006"));
    // The section has a TFT_CONNECTION block, but for TIVA the TFT_TIVA_PARAMETERS group takes the
    // place of the connections.
    EXPECT_TRUE(t.firstChildElement("TFT_MODULE_CONNECTIONS").isNull());
    EXPECT_FALSE(t.firstChildElement("TFT_TIVA_PARAMETERS").isNull());
    EXPECT_EQ(ChildNames(t.firstChildElement("TOUCH_PANEL_MODULE_TSC2006")), QStringList{"TSC_CS"});
}

TEST(BoardFromProject, WritingIsConfinedToNewFilesOfValidNamesInTheBoardFolder)
{
    TTempProgramFolder folder;
    const QString boards = folder.File("Board Defs");
    const QStringList lines = Section("SSD1963", "STMPE610", "korvaC PRO for ARM");
    QString error;
    EXPECT_EQ(WriteBoardDefinition(lines, "MyBoard", boards, &error), TBoardWriteResult::Written) << error.toStdString();
    const QByteArray written = ReadAll(boards + "/MyBoard.xml");
    // Matched without the closing bracket, because the section has no block for this touch
    // controller and the element may come out with no children.
    EXPECT_TRUE(written.contains("<TOUCH_PANEL_MODULE_STMPE610"));
    EXPECT_TRUE(written.contains("\r\n"));
    // The file reads back with the board reader, also with a character beyond ASCII in the user's code.
    QStringList degrees = lines;
    // The degree sign is one byte in some encodings and two in UTF-8, so it comes back intact only
    // if the writer and the reader agree on the encoding.
    degrees.replaceInStrings(QStringLiteral("GPIO_Init();"), QStringLiteral("GPIO_Init(); // 25\u00B0C"));
    ASSERT_EQ(WriteBoardDefinition(degrees, "Degrees", boards, &error), TBoardWriteResult::Written);
    QDomDocument back;
    ASSERT_TRUE(ParseXmlFile(boards + "/Degrees.xml", back, &error)) << error.toStdString();
    EXPECT_EQ(back.documentElement().firstChildElement("MCU_INIT").firstChildElement("KORVAC").firstChildElement("LINE").text(),
              QStringLiteral("GPIO_Init(); // 25\u00B0C"));
    // An existing file (a system board, or the one just written) is never replaced.
    folder.WriteFile("Board Defs/Sys.xml", "<Sys><BOARD_TYPE>SYSTEM</BOARD_TYPE></Sys>");
    // The check is on the file, not on its board type. Comparing the bytes afterwards shows that
    // it was not opened for writing and cut short either.
    EXPECT_EQ(WriteBoardDefinition(lines, "Sys", boards, &error), TBoardWriteResult::Exists);
    EXPECT_EQ(ReadAll(boards + "/Sys.xml"), QByteArray("<Sys><BOARD_TYPE>SYSTEM</BOARD_TYPE></Sys>"));
    // Names that would leave the folder or are no element names.
    for (const char* bad : {"../evil", "a/b", "", "1x", "My Board"})
        EXPECT_EQ(WriteBoardDefinition(lines, QString::fromUtf8(bad), boards, &error), TBoardWriteResult::InvalidName)
            << bad;
    // Seen from the board folder, "../evil" would have landed here, one level up.
    EXPECT_FALSE(QFileInfo::exists(folder.File("evil.xml")));
    // A compiler of no known language writes nothing.
    EXPECT_EQ(WriteBoardDefinition(Section("SSD1963", "Default", "gcc for ARM"), "Other", boards, &error),
              TBoardWriteResult::NoLanguage);
    EXPECT_FALSE(QFileInfo::exists(boards + "/Other.xml"));
}

// Works on the list in place: blanks around the name and the value go, so "  A   =  1 " becomes
// "A=1". A line without an equals sign stays as it is.
TEST(BoardFromProject, NormalizeNameValueLines)
{
    QStringList lines{"  A   =  1 ", "B=2", "no value"};
    NormalizeNameValueLines(lines);
    EXPECT_EQ(lines, (QStringList{"A=1", "B=2", "no value"}));
}
