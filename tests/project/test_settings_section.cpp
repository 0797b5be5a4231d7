/*
 * Checks the settings section of a project file in both directions: a filled settings store is
 * turned into text lines, and lines are loaded into another store and compared. The fixture
 * prepares one store with known choices, code memos and numbers; a test changes what it needs,
 * takes the written lines and either compares them directly or loads them into a fresh store that
 * offers the same entries. Exact strings are compared, so key spelling, column padding, letter
 * case and empty lines all belong to the format. Other tests hand the loader lines written by
 * hand, to fix what it does with odd, partial or broken input.
 */
#include <gtest/gtest.h>

#include "support/ProjectTestSupport.h"

#include "project/ProjectSettingsSection.h"
#include "project/ProjectState.h"
#include "platform/Dialogs.h"
#include "project_settings/ProjectSettings.h"

namespace {

// The round trip of the section is tested without the rules between the choices (tested with the store).
void WithoutRules(TProjectSettings& s)
{
    // With no handler left on these fields, selecting an entry changes that field alone, and the
    // order in which a test or the loader sets the choices does not matter.
    for (TSettingsField* combo : {&s.BoardCB, &s.CompilerCB, &s.DeviceCB, &s.ControllerCB, &s.SizeCB,
                                  &s.TouchPanelControllerlCB})
        combo->OnChange = nullptr;
}

// Settings is declared before Project because Project is built on it and works on that same store;
// swapping the two would hand Project a store that is not constructed yet.
struct TSectionFixture : TDialogsTest {
    TProjectSettings Settings;
    TProjectState Project{Settings};

    void SetUp() override
    {
        // The handlers go first, so that none of the selections below can start one.
        WithoutRules(Settings);
        Settings.BoardCB.SetItems({"Custom", "Board A"});
        // Entry 1 is "Board A". Entry 0, "Custom", is the choice the loader treats specially, and
        // a later test selects it.
        Settings.BoardCB.SetItemIndex(1);
        Settings.CompilerCB.SetItemIndex(Settings.CompilerCB.Items().indexOf("korvaPascal PRO for AVR"));
        Settings.DeviceCB.SetItems({"ATMEGA128", "ATXMEGA128A1"});
        Settings.DeviceCB.SetItemIndex(1);
        Settings.deviceClock.SetText("32000000");
        // 320x240 stands first on purpose: a later test expects that size when the DIMENSIONS line
        // can't be read as one.
        Select480x272(Settings, {"320x240", "480x272"});
        Settings.TouchPanelControllerlCB.SetItems({"Default", "STMPE610", "TSC2006"});
        Settings.TouchPanelControllerlCB.SetItemIndex(0);
        // The name is held apart from the choice in the combo box, and with the handlers gone a
        // test has to set it itself. The layout written for a touch controller follows this name.
        Settings.SetTouchControllerName("Default");
        Settings.SetControllerName("SSD1963");
        // The two leading spaces of the second line show that the indentation of user code
        // survives writing and reading.
        Settings.Field("InitMCU_Memo").SetLines({"init();", "  more();"});
        Settings.Field("ReadCodeMEMO").SetLines({"read();"});
        Settings.Field("ADC_CODE_Memo").SetLines({"adc();"});
        Settings.Field("SetIndex_Memo").SetLines({"idx();"});
        Settings.Field("READ_X_CH_NO").SetText("8");
        Settings.Field("ADC_THRESHOLD").SetText("900");
        Settings.Field("XMIN_Edit").SetText("12");
    }

    // The flag ends up in the EXT_RSRC line and comes back as ExternalResources of the loaded
    // project.
    QStringList Lines(bool externalResources = false) const
    {
        return ProjectSettingsSectionLines(Settings, externalResources);
    }

    // Reads lines into a fresh store that knows the same entries.
    struct TReadBack {
        // The same order as in the fixture, for the same reason. The pair lives on the heap, so
        // the store Project refers to keeps its address when the result is handed to the test.
        TProjectSettings Settings;
        TProjectState Project{Settings};
    };
    // Without an error pointer a failed load fails the test here. With one, the message goes to
    // the caller, who judges it, and the store is returned in either case.
    std::unique_ptr<TReadBack> ReadBack(const QStringList& lines, QString* error = nullptr)
    {
        auto r = std::make_unique<TReadBack>();
        WithoutRules(r->Settings);
        // The lists are copied before loading because the lines carry texts, which can select an
        // entry only if the list has it. The compiler list needs no copy: a new store brings its
        // own.
        r->Settings.BoardCB.SetItems(Settings.BoardCB.Items());
        r->Settings.DeviceCB.SetItems(Settings.DeviceCB.Items());
        r->Settings.SizeCB.SetItems(Settings.SizeCB.Items());
        r->Settings.TouchPanelControllerlCB.SetItems(Settings.TouchPanelControllerlCB.Items());
        r->Settings.ControllerCB.SetItems({"SSD1963", "FT810", "TIVA"});
        QString e;
        const bool ok = LoadProject_Settings(r->Project, lines, &e);
        if (error)
            *error = e;
        // The load must succeed or the caller must have asked for the error; a test that passes a
        // pointer has to check it itself.
        EXPECT_TRUE(ok || error) << e.toStdString();
        return r;
    }

    // The caption becomes the key and the text the value of one connection line: edit 0 with
    // "TFT_DataPort" and "PORTE" gives "TFT_DataPort            = PORTE".
    void SetConnection(int edit, const QString& caption, const QString& value)
    {
        TSettingsField& f = Settings.Field(QStringLiteral("LabeledEdit%1").arg(edit));
        f.SetLabelCaption(caption);
        f.SetText(value);
        f.SetVisible(true);
    }
};

TEST_F(TSectionFixture, HeadAndTailLinesOfAClassicProject)
{
    const QStringList lines = Lines(true);
    // Keys are padded to 14 characters before the equals sign: VERSION has 7 and gets 7 spaces,
    // READX_ADCHNO has 12 and gets 2. The section starts with an empty line, so its start marker
    // is the second entry.
    const QStringList head{"",
                           "PROJECT_INFO_START",
                           "",
                           "VERSION       = 6",
                           "BOARD         = Board A",
                           "COMPILER      = korvaPascal PRO for AVR",
                           "CONTROLLER    = SSD1963",
                           "TPCONTROLLER  = Default",
                           "DIMENSIONS    = 480x272",
                           "DEVICE        = ATXMEGA128A1",
                           "CLOCK         = 32000000",
                           "",
                           "TP_CHECKED    = True",
                           "READX_ADCHNO  = 8"};
    EXPECT_EQ(lines.mid(0, head.size()), head);
    // Compared from the end, so the blocks in between may grow without touching this list.
    // EXT_RSRC and ONE_PIXEL_SPACE_WIDTH are not padded like their neighbours, and a tidied key
    // would fail here.
    const QStringList tail{"",
                           "CALIBRATION   = Manual",
                           "TP_ENABLE     = 1",
                           "",
                           "RSRC_FORMAT   = CODE",
                           "RSRC_JPEG2BMP = True",
                           "RSRC_FILESYS  = True",
                           "EXT_RSRC = True",
                           "",
                           "//FONT SPACE OPTIONS",
                           "ONE_PIXEL_SPACE_WIDTH = False",
                           "",
                           "PROJECT_INFO_END"};
    EXPECT_EQ(lines.mid(lines.size() - tail.size()), tail);
    EXPECT_TRUE(lines.contains("EXT_MEM_TYPE=MMC"));
    EXPECT_TRUE(lines.contains("CUSTOM_TFT_ROUTINES = False"));
    // If the marker were missing, the index would be -1 and the slice could not match, so no
    // separate check is needed.
    const int init = lines.indexOf("INIT_MCU_CODE_START");
    EXPECT_EQ(lines.mid(init, 4), (QStringList{"INIT_MCU_CODE_START", "init();", "  more();", "INIT_MCU_CODE_END"}));
    EXPECT_TRUE(lines.contains("TP_CONNECTION_START"));
    EXPECT_TRUE(lines.contains("ADC_CODE_START"));
}

TEST_F(TSectionFixture, ConnectionLinesArePaddedTo24)
{
    SetConnection(0, "TFT_DataPort", "PORTE");
    // Edit 14 holds the direction that belongs to edit 0. The writer puts the two next to each
    // other, although their numbers lie 14 apart.
    SetConnection(14, "TFT_DataPort_Direction", "TRISE");
    Settings.Field("DRIVEX_LEFT").SetText("RB2");
    QStringList lines = Lines();
    const int conn = lines.indexOf("TFT_CONNECTION_START");
    EXPECT_EQ(lines.mid(conn, 4), (QStringList{"TFT_CONNECTION_START", "TFT_DataPort            = PORTE",
                                               "TFT_DataPort_Direction  = TRISE", "TFT_CONNECTION_END"}));
    EXPECT_TRUE(lines.contains("DRIVEX_LEFT             = RB2"));

    // The same store now gives another layout: the lines depend on the controller name at the time
    // of the call, so they have to be fetched again. FT810 uses the fields whose names end in
    // _FT800.
    Settings.SetControllerName("FT810");
    Settings.Field("SPI_No_FT800").SetText("1");
    Settings.Field("Shared_SPI_Lines_FT800").SetChecked(true);
    lines = Lines();
    EXPECT_TRUE(lines.contains("SPI_NO                  = 1"));
    // Check boxes in this block are written as TRUE in capitals, while the head and tail use True.
    // The comparison is case-sensitive, so the difference is part of the format.
    EXPECT_TRUE(lines.contains("SHARED_SPI_LINES        = TRUE"));
    // An empty field still gets its line, with the space after the equals sign kept.
    EXPECT_TRUE(lines.contains("OSCILLATOR              = "));
    EXPECT_FALSE(lines.contains("CUSTOM_TFT_ROUTINES = False"));
    EXPECT_FALSE(lines.contains("TP_CONNECTION_START"));
    EXPECT_TRUE(lines.contains("BACKLIGHT_INTENSITY = 0"));
}

TEST_F(TSectionFixture, TivaLayoutWithTsc2006)
{
    Settings.SetControllerName("TIVA");
    Settings.SetTouchControllerName("TSC2006");
    // Entry 2 of the list set up by the fixture is TSC2006, so the choice and the name above
    // agree.
    Settings.TouchPanelControllerlCB.SetItemIndex(2);
    Settings.Field("TSC2006_CS_Edt").SetText("PD1");
    const QStringList lines = Lines();
    const int tiva = lines.indexOf("TFT_TIVA_PARAMETERS_START");
    // Stops the test when the block is missing, since the next line reads the entry before it.
    ASSERT_GT(tiva, 0);
    EXPECT_EQ(lines[tiva - 1], "");
    // PALLETE is the key as the file spells it; correcting it would change the format.
    EXPECT_EQ(lines[tiva + 2], "PALLETE                 = 16 Bit Palettized");
    EXPECT_TRUE(lines.contains("DMA_PING_PONG_TRANSFER  = TRUE"));
    const int tsc = lines.indexOf("TP_TSC2006_START");
    EXPECT_EQ(lines[tsc - 1], "");
    // This block pads its keys to 22 characters, not to 24 as the TIVA block does: TSC2006_CS has
    // 10 and gets 12 spaces.
    EXPECT_EQ(lines[tsc + 1], "TSC2006_CS            = PD1");
    EXPECT_FALSE(lines.contains("TFT_CONNECTION_START"));
}

// Fields of all three layouts are filled on each pass, but a layout writes just its own, so the
// comparison at the end branches by controller.
TEST_F(TSectionFixture, WritingAndReadingGiveBackTheSettingsForEachLayout)
{
    for (const char* controller : {"SSD1963", "FT810", "TIVA"}) {
        SCOPED_TRACE(controller);
        Settings.SetControllerName(controller);
        // Entry 2 is the one shown as FRAME, which the FT810 branch expects after reading.
        Settings.Field("Touch_Mode_FT800").SetItemIndex(2);
        Settings.Field("BackLight_Intensity_FT800").SetPosition(77);
        Settings.Field("DMA_PING_PONG_TRANSFER_TIVA").SetChecked(false);
        Settings.Field("BinaryRB").SetChecked(true);
        Settings.Field("Jpeg2BmpCHB").SetChecked(false);
        Settings.Field("onePixelSpaceCB").SetChecked(true);
        Settings.Field("SetActiveCB").SetChecked(true);
        auto r = ReadBack(Lines(true));
        TProjectSettings& s = r->Settings;
        EXPECT_EQ(s.BoardCB.Text(), "Board A");
        // The loader must also record the board as applied, not just show it in the combo box.
        EXPECT_EQ(s.FAppliedBoardIndex, 1);
        EXPECT_EQ(s.CompilerCB.Text(), "korvaPascal PRO for AVR");
        EXPECT_EQ(s.FControllerName, controller);
        EXPECT_EQ(s.TouchPanelControllerlCB.Text(), "Default");
        EXPECT_EQ(s.SizeCB.Text(), "480x272");
        EXPECT_EQ(r->Project.ProjectDimensions, "480x272");
        EXPECT_EQ(s.DeviceCB.Text(), "ATXMEGA128A1");
        EXPECT_EQ(s.deviceClock.Text(), "32000000");
        EXPECT_EQ(s.Field("InitMCU_Memo").Lines(), (QStringList{"init();", "  more();"}));
        EXPECT_EQ(s.Field("ReadCodeMEMO").Lines(), QStringList{"read();"});
        EXPECT_TRUE(s.Field("BinaryRB").Checked());
        EXPECT_FALSE(s.Field("Jpeg2BmpCHB").Checked());
        EXPECT_TRUE(s.Field("onePixelSpaceCB").Checked());
        EXPECT_TRUE(r->Project.ExternalResources);
        if (QString(controller) == "SSD1963") {
            EXPECT_EQ(s.Field("ADC_CODE_Memo").Lines(), QStringList{"adc();"});
            EXPECT_EQ(s.Field("SetIndex_Memo").Lines(), QStringList{"idx();"});
            EXPECT_EQ(s.Field("READ_X_CH_NO").Text(), "8");
            EXPECT_EQ(s.Field("ADC_THRESHOLD").Text(), "900");
            EXPECT_EQ(s.Field("XMIN_Edit").Text(), "12");
            EXPECT_TRUE(s.Field("SetActiveCB").Checked());
        } else if (QString(controller) == "FT810") {
            EXPECT_EQ(s.Field("Touch_Mode_FT800").Text(), "FRAME");
            EXPECT_EQ(s.Field("BackLight_Intensity_FT800").Position(), 77);
        } else {
            EXPECT_FALSE(s.Field("DMA_PING_PONG_TRANSFER_TIVA").Checked());
        }
    }
}

TEST_F(TSectionFixture, ReaderQuirks)
{
    // The section has no end marker here and the load still succeeds. Neither "maybe" is an error:
    // the JPEG option ends up checked, external resources end up off, and an unknown touch
    // controller leaves nothing selected.
    auto r = ReadBack({"PROJECT_INFO_START", "CONTROLLER    = ILI9341_8BIT", "RSRC_JPEG2BMP = maybe",
                       "EXT_RSRC = maybe", "TPCONTROLLER  = Nothing"});
    // The file's ILI9341_8BIT becomes the store's spelling with a small "bit", in both the current
    // and the applied name.
    EXPECT_EQ(r->Settings.FControllerName, "ILI9341_8bit");
    EXPECT_EQ(r->Settings.FAppliedControllerName, "ILI9341_8bit");
    EXPECT_TRUE(r->Settings.Field("Jpeg2BmpCHB").Checked());
    EXPECT_FALSE(r->Project.ExternalResources);
    EXPECT_EQ(r->Settings.TouchPanelControllerlCB.ItemIndex(), -1);

    // The digit at the end of the key is the index of the item in the check list, so
    // INTERRUPT_TRIGGERS3 ticks item 3 and leaves item 0 alone.
    r = ReadBack({"PROJECT_INFO_START", "TP_STMPE610_START", "INTERRUPT_TRIGGERS3 = True",
                  "TP_I2C_ADDRESS      = 0x82", "ADC_CLOCK           = 99 MHz", "TP_STMPE610_END"});
    const TSettingsField& triggers = r->Settings.Field("Interrupt_Triggers_STMPE610");
    EXPECT_TRUE(triggers.ItemChecked(3));
    EXPECT_FALSE(triggers.ItemChecked(0));
    EXPECT_EQ(r->Settings.Field("TP_I2C_Address_STMPE610").Text(), "0x82");
    EXPECT_EQ(r->Settings.Field("ADC_Clock_STMPE610").ItemIndex(), 0); // first entry when not listed
}

// The direction line comes first in the input, yet it lands in edit 14 and the plain line in edit
// 0: the key's ending decides the edit, not the order in the file.
TEST_F(TSectionFixture, ClassicConnectionsFillTheEditsByDirection)
{
    auto board = std::make_unique<TBoard>();
    board->TftConnections = {"a=1", "b=2", "c=3"};
    QStringList lines{"PROJECT_INFO_START", "TFT_CONNECTION_START", "TFT_RST_Direction = TRISB",
                      "TFT_RST                 = RB1", "TFT_CONNECTION_END"};
    auto r = std::make_unique<TReadBack>();
    // The board has to be in the store before loading, because the connection block is skipped
    // without one. That is why ReadBack can't be used here.
    r->Settings.SetBoard(std::move(board));
    ASSERT_TRUE(LoadProject_Settings(r->Project, lines));
    const TSettingsField& e14 = r->Settings.Field("LabeledEdit14");
    EXPECT_EQ(e14.LabelCaption(), "TFT_RST_Direction");
    EXPECT_EQ(e14.Text(), "TRISB");
    EXPECT_TRUE(e14.Visible());
    EXPECT_EQ(r->Settings.Field("LabeledEdit0").LabelCaption(), "TFT_RST");
    EXPECT_EQ(r->Settings.Field("LabeledEdit0").Text(), "RB1");
}

TEST_F(TSectionFixture, WithoutABoardOnlyTheConnectionBlockIsSkipped)
{
    Settings.BoardCB.SetItemIndex(0); // "Custom"
    // Declared before the store, whose callback refers to it, so it outlives the callback.
    int customLoads = 0;
    auto r = std::make_unique<TReadBack>();
    r->Settings.BoardCB.SetItems({"Custom"});
    // The callback counts the call and supplies no board, so the load goes on without one; the
    // code memos must arrive all the same.
    r->Project.LoadCustomBoard = [&customLoads] { ++customLoads; };
    ASSERT_TRUE(LoadProject_Settings(r->Project, Lines()));
    EXPECT_EQ(customLoads, 1);
    EXPECT_EQ(r->Settings.Field("ReadCodeMEMO").Lines(), QStringList{"read();"});
    EXPECT_EQ(r->Settings.Field("InitMCU_Memo").Lines(), (QStringList{"init();", "  more();"}));
    EXPECT_TRUE(Dialogs.Shown.empty());

    // Another board without its definition is told, and the rest is read too.
    Settings.BoardCB.SetItemIndex(1);
    auto r2 = ReadBack(Lines());
    // The first load showed no dialog, so this one entry comes from the second. Without it there
    // would be no last dialog to look at.
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Content, "Board def not found. ");
    EXPECT_EQ(r2->Settings.Field("ReadCodeMEMO").Lines(), QStringList{"read();"});
}

TEST_F(TSectionFixture, BadBlocksGiveErrors)
{
    // The first block has no end marker; the other two hold a word that is no Boolean. Inside
    // these blocks that fails the load, unlike the "maybe" of the resource lines, which is
    // tolerated.
    const QStringList cases[] = {
        {"PROJECT_INFO_START", "GET_DATA_CODE_START", "x"},
        {"PROJECT_INFO_START", "TFT_TIVA_PARAMETERS_START", "DMA_PING_PONG_TRANSFER = perhaps",
         "TFT_TIVA_PARAMETERS_END"},
        {"PROJECT_INFO_START", "TP_STMPE610_START", "ENABLE_INTERRUPTS   = perhaps", "TP_STMPE610_END"},
    };
    for (const QStringList& lines : cases) {
        QString error;
        TProjectSettings s;
        TProjectState p(s);
        EXPECT_FALSE(LoadProject_Settings(p, lines, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace

// 272x480 is not in the size list, so the loader has to find the entry with the sides swapped. The
// project keeps the dimensions as written, while the combo box shows 480x272.
TEST_F(TSectionFixture, TurnedDimensionsStillSelectTheDisplaySize)
{
    // Saved while a portrait screen was current, the page size is written turned.
    ASSERT_TRUE(Settings.SizeCB.Items().contains("480x272"));
    auto r = ReadBack({"PROJECT_INFO_START", "DIMENSIONS    = 272x480"});
    EXPECT_EQ(r->Settings.SizeCB.Text(), "480x272");
    EXPECT_EQ(r->Project.ProjectDimensions, "272x480");
    r = ReadBack({"PROJECT_INFO_START", "DIMENSIONS    = 480x272"});
    EXPECT_EQ(r->Settings.SizeCB.Text(), "480x272");
    // No size: the size the controller's choice shows, the first without one.
    r = ReadBack({"PROJECT_INFO_START", "DIMENSIONS    = 1x2x3"});
    EXPECT_EQ(r->Settings.SizeCB.Text(), "320x240");
    EXPECT_EQ(r->Project.ProjectDimensions, "320x240");
}

namespace {

TEST_F(TSectionFixture, ClassicLayoutFollowsTheTouchController)
{
    // Each row tells which parts to expect for a touch controller. The last column stands for both
    // the touch connection block and the ADC code block, which come and go together.
    const struct {
        const char* Touch;
        bool Resistive, Stmpe610, TouchConnections;
    } cases[] = {
        {"Default", true, false, true},
        {"STMPE610", false, true, false},
        {"TSC2006", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Touch);
        Settings.SetTouchControllerName(c.Touch);
        const QStringList lines = Lines();
        // Either value will do, since only the presence of the line depends on the touch
        // controller.
        EXPECT_EQ(lines.contains("TP_CHECKED    = False") || lines.contains("TP_CHECKED    = True"), c.Resistive);
        EXPECT_EQ(lines.contains("TP_STMPE610_START"), c.Stmpe610);
        EXPECT_EQ(lines.contains("TP_CONNECTION_START"), c.TouchConnections);
        EXPECT_EQ(lines.contains("ADC_CODE_START"), c.TouchConnections);
        // Even with TSC2006 chosen, the classic layout has no such block; the TIVA layout does
        // write it.
        EXPECT_FALSE(lines.contains("TP_TSC2006_START"));
        // Whatever the touch part, the classic connection block stands between two empty lines.
        const int conn = lines.indexOf("TFT_CONNECTION_START");
        ASSERT_GT(conn, 0);
        EXPECT_EQ(lines[conn - 1], "");
        EXPECT_EQ(lines[lines.indexOf("TFT_CONNECTION_END") + 1], "");
        if (c.Stmpe610) {
            const int s = lines.indexOf("TP_STMPE610_START");
            // The offsets count from the start marker: seven trigger lines for items 0 to 6 follow
            // the enable line, at 14 to 20. A line added earlier in the block shifts them all.
            EXPECT_TRUE(lines[s + 13].startsWith("ENABLE_INTERRUPTS   = "));
            EXPECT_EQ(lines[s + 14], "INTERRUPT_TRIGGERS0 = False");
            EXPECT_EQ(lines[s + 20], "INTERRUPT_TRIGGERS6 = False");
            EXPECT_EQ(lines[lines.indexOf("TP_STMPE610_END") + 1], "");
        }
    }
}

TEST_F(TSectionFixture, LinesTheReaderDoesNotTakeLeaveTheSettingsAlone)
{
    // An empty list loads without error and gives a plain store. The values set next are marks
    // that show which fields the second load touches.
    auto r = ReadBack({});
    TProjectSettings& s = r->Settings;
    s.MediaCB.SetText("MMC");
    s.Field("TSC2006_CS_Edt").SetText("PA0");
    s.deviceClock.SetText("8000000");
    s.Field("ADC_THRESHOLD").SetText("900");
    s.Field("XMIN_Edit").SetText("12");
    s.Field("onePixelSpaceCB").SetChecked(false);
    QString error;
    ASSERT_TRUE(LoadProject_Settings(
        r->Project,
        {"PROJECT_INFO_START", "VERSION       = 9", "EXT_MEM_TYPE=SD", "TP_TSC2006_START",
         "TSC2006_CS            = PX1", "ADC_CONVERSION_CLOCK  = 2", "TOUCH_TRESHOLD        = 5",
         "X_MIN                 = 77", "TP_TSC2006_END", "//FONT SPACE OPTIONS", "CLOCK_FREQUENCY = 3"},
        &error))
        << error.toStdString();
    EXPECT_EQ(s.MediaCB.Text(), "MMC");
    EXPECT_EQ(s.Field("TSC2006_CS_Edt").Text(), "PX1"); // the TSC2006 block is read as it is written
    EXPECT_EQ(s.deviceClock.Text(), "8000000"); // a CLOCK line with "_" is not the clock
    EXPECT_EQ(s.Field("ADC_THRESHOLD").Text(), "900");
    EXPECT_EQ(s.Field("XMIN_Edit").Text(), "12");
    EXPECT_FALSE(s.Field("onePixelSpaceCB").Checked());
}

TEST_F(TSectionFixture, CalibrationAndTouchEnableGoToTheTouchControllersPage)
{
    Settings.Field("Preset_RB").SetChecked(true);
    Settings.Field("EnableTPCheckBox").SetChecked(false);
    QStringList lines = Lines();
    EXPECT_TRUE(lines.contains("CALIBRATION   = Preset"));
    EXPECT_TRUE(lines.contains("TP_ENABLE     = 0"));
    // The reader has to clear Manual_RB as well as check Preset_RB, so both buttons are compared.
    auto r = ReadBack(lines);
    EXPECT_TRUE(r->Settings.Field("Preset_RB").Checked());
    EXPECT_FALSE(r->Settings.Field("Manual_RB").Checked());
    EXPECT_FALSE(r->Settings.Field("EnableTPCheckBox").Checked());

    // The opposite values go into another fresh store, so both states of the calibration choice
    // and of the touch switch are covered.
    r = ReadBack({"PROJECT_INFO_START", "TPCONTROLLER  = Default", "CALIBRATION   = Manual", "TP_ENABLE     = 1"});
    EXPECT_TRUE(r->Settings.Field("Manual_RB").Checked());
    EXPECT_FALSE(r->Settings.Field("Preset_RB").Checked());
    EXPECT_TRUE(r->Settings.Field("EnableTPCheckBox").Checked());
}

} // namespace

namespace {

// The keys are in capitals, such as SPI_NO, while the field is named SPI_No_FT800; a
// case-sensitive search would miss it.
TEST_F(TSectionFixture, Ft800ConnectionLinesFindTheirControlsWithoutRegardToCase)
{
    Settings.SetControllerName("FT810");
    Settings.Field("SPI_No_FT800").SetText("2");
    Settings.Field("Shared_SPI_Lines_FT800").SetChecked(true);
    QStringList lines = Lines();
    auto read = [](const QStringList& fileLines, TReadBack& r, QString* error) {
        auto board = std::make_unique<TBoard>();
        // A board must be present or the connection block would be skipped and the test would
        // prove nothing. The entries themselves are placeholders.
        board->TftConnections = QStringList(10, "x=1");
        r.Settings.SetBoard(std::move(board));
        return LoadProject_Settings(r.Project, fileLines, error);
    };
    TReadBack r;
    QString error;
    ASSERT_TRUE(read(lines, r, &error)) << error.toStdString();
    EXPECT_EQ(r.Settings.Field("SPI_No_FT800").Text(), "2");
    EXPECT_TRUE(r.Settings.Field("Shared_SPI_Lines_FT800").Checked());

    // A check box line that is no Boolean is an error.
    lines.replace(lines.indexOf("SHARED_SPI_LINES        = TRUE"), "SHARED_SPI_LINES        = YES");
    // A new store, because the first one already has the box checked from the good load.
    TReadBack bad;
    EXPECT_FALSE(read(lines, bad, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
