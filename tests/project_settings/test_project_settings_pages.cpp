/*
 * Checks how the settings store turns a choice of controller, size, compiler, board, medium or
 * touch option into visible, enabled and filled fields. The tests on RulesTest drive the store and
 * read the outcome through F, the recorded messages in Shown, the calls recorded by Host and files
 * in the Home folder. The plain tests cover layout and caption functions and a form fresh from the
 * builder. Setting a field can itself run handlers and produce messages, so a test clears Shown
 * right before the step it measures.
 */
#include "RulesFixture.h"

#include <QDomDocument>

#include "platform/IniFile.h"
#include "project_settings/ProjectSettingsFields.h"
#include "project_settings/GenerationContext.h"

namespace {

// Gives the visible connection edits from one number to another, both included, as "caption=text".
// Hidden edits are left out, so comparing the result with a full list also proves that no further
// edit is shown.
QStringList ShownEdits(const TProjectSettings& store, int from, int to)
{
    QStringList shown;
    for (int i = from; i <= to; ++i) {
        const TSettingsField& f = store.Field("LabeledEdit" + QString::number(i));
        if (f.Visible())
            shown << f.LabelCaption() + "=" + f.Text();
    }
    return shown;
}

} // namespace

// The controller, the size and the architecture number together pick the lines of the catalogue.
// ChangeConnections then writes them into the numbered edits and the touch pin edits.
TEST_F(RulesTest, ConnectionLinesFromTheCatalogue)
{
    Store->ControllerCB.SetText("HX8347-D");
    Store->SizeCB.SetText("320x240");
    // The expected lines below hold for architecture 1, so the test stops here if the fixture
    // starts with another.
    ASSERT_EQ(Store->FArchitecture, 1);
    Store->ChangeConnections();
    // Pin types become "Todo" in any case; other texts stay.
    EXPECT_EQ(ShownEdits(*Store, 0, 27), (QStringList{"TFT_DataPort=Todo", "TFT_RST=Todo", "TFT_RS=Todo",
                                                       "TFT_CS=RB3", "TFT_DataPort_Direction=Todo"}));
    // Each pin edit takes the text of the line named after it.
    EXPECT_EQ(F("DRIVEX_RIGHT").Text(), "RC1");
    EXPECT_EQ(F("DRIVEX_LEFT").Text(), "Todo");
    EXPECT_TRUE(F("DRIVEY_DOWN_DIRECTION").Visible());
    // The label's caption is derived from the pin's name in the way the PinCaption table below
    // shows.
    EXPECT_EQ(F("DriveY_Down_Direction_Label").Caption(), "DriveY_Down_Direction");

    // These two architectures keep the touch pins but hide their direction edits and the labels
    // beside them. The number is written straight into the store, so no compiler has to be
    // selected.
    for (int arch : {7, 8}) {
        Store->FArchitecture = static_cast<uint8_t>(arch);
        Store->ChangeConnections();
        EXPECT_TRUE(F("DRIVEX_LEFT").Visible()) << arch;
        for (const char* pin : {"DRIVEX_LEFT_DIRECTION", "DriveX_Left_Direction_Label", "DRIVEY_DOWN_DIRECTION"})
            EXPECT_FALSE(F(pin).Visible()) << arch << pin;
    }
    // Architecture 0 shows nothing of the catalogue.
    F("LabeledEdit0").SetVisible(false);
    // The edit was hidden by hand just before, so it would become visible again if this call still
    // filled in the lines.
    Store->FArchitecture = 0;
    Store->ChangeConnections();
    EXPECT_FALSE(F("LabeledEdit0").Visible());
    // Architecture 0 is not an error either: the call ends without a message.
    EXPECT_TRUE(Shown.Shown.empty());
}

// A failed lookup is reported once, whether a new size or a new compiler caused the reload.
TEST_F(RulesTest, ConnectionErrorsFromTheCatalogue)
{
    // A controller of the list that the catalogue lacks.
    Store->ControllerCB.SetText("ILI9340");
    // Setting the controller's text may already have reported something; clearing here ties the
    // next message to the size.
    Shown.Clear();
    Store->SetControllerName("ILI9340");
    Store->SizeCB.SetItems({"320x240"});
    // SetItems left the box without a selection, so choosing entry 0 is a real change of text and
    // runs its handler.
    Store->SizeCB.SetItemIndex(0);
    EXPECT_EQ(Messages(), QStringList{"Error occured while loading controller."});
    EXPECT_EQ(Shown.Last().MainIcon, TTaskIcon::Error);
    Shown.Clear();
    SelectCompiler("korvaC PRO for AVR");
    EXPECT_EQ(Messages(), QStringList{"Error occured while loading controller."});

    // An architecture without touch connections: the display lines stay, then the message.
    Shown.Clear();
    SelectCompiler("korvaC PRO for PIC");
    // The name is added as an entry first, so that SetText selects it instead of leaving it as
    // typed text. The list is cleared of messages again because the compiler choice may have
    // produced some.
    Store->ControllerCB.AddItem("NoTouch_Ctrl");
    Shown.Clear();
    Store->ControllerCB.SetText("NoTouch_Ctrl");
    // The display lines are written before the touch part is looked up, so this one line remains
    // although the load ends with an error.
    EXPECT_EQ(ShownEdits(*Store, 0, 27), QStringList{"TFT_A=1"});
    // value(0) gives an empty string when there is no message, so a missing one fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(Messages().value(0), "Error occured while loading controller.");
}

// The shipped catalogue: every controller, size and architecture it names has its connection lines, so choosing
// an EVE or the internal controller (or opening such a project) shows no error.
TEST_F(RulesTest, ShippedCatalogueLoadsEveryControllerWithoutError)
{
    // The catalogue comes from the source tree and replaces the fixture's copy in the program
    // folder, so this test depends on the data that is delivered.
    const QByteArray shipped = ReadAll(QString(LUMIDESK_SOURCE_DIR) + "/resources/program/Board Defs/Controllers.xml");
    // A wrong path would otherwise go on with an empty catalogue.
    ASSERT_FALSE(shipped.isEmpty());
    Home.WriteFile("Board Defs/Controllers.xml", shipped);
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(shipped));
    // The position in this list plus one is the architecture number: PIC gives 1 and FT90x gives
    // 8. Changing the order would load the wrong lines.
    const QStringList archNames{"PIC", "DSPIC", "AVR", "_8051", "PIC32", "ARM", "ARM_ST", "FT90x"};
    int checked = 0;
    // The tree has three levels below the root: controller, size, architecture. The test parses it
    // independently of the store and asks the store for each combination found.
    for (QDomElement c = doc.documentElement().firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        for (QDomElement size = c.firstChildElement(); !size.isNull(); size = size.nextSiblingElement())
            for (QDomElement arch = size.firstChildElement(); !arch.isNull(); arch = arch.nextSiblingElement()) {
                Store->SetControllerName(c.tagName());
                // An XML element name can't start with a digit, so a size's tag has one extra
                // character in front, which mid(1) removes.
                Store->SizeCB.SetItems({size.tagName().mid(1)});
                Store->SizeCB.SetItemIndex(0);
                Store->FArchitecture = static_cast<uint8_t>(archNames.indexOf(arch.tagName()) + 1);
                // For an unknown tag indexOf gives -1 and the number becomes 0. ChangeConnections
                // shows nothing for 0 and reports nothing, so without this stop a misspelt tag
                // would pass.
                ASSERT_GT(Store->FArchitecture, 0) << arch.tagName().toStdString();
                // Selecting the size above may have run a load with the architecture of the
                // previous round; its messages must not count against this combination.
                Shown.Clear();
                Store->ChangeConnections();
                EXPECT_TRUE(Messages().isEmpty())
                    << c.tagName().toStdString() << " " << size.tagName().toStdString() << " "
                    << arch.tagName().toStdString();
                ++checked;
            }
    // Guards against a walk that finds nothing and so passes without having checked a combination.
    EXPECT_GT(checked, 100);
}

// In these cases the first letter, the letter before the first underscore and a letter after an
// underscore are upper case, the rest lower. So "LEFT_" gives "LefT_", but the N of DOWN in
// "DRIVEY_DOWN_DIRECTION" stays lower, since it stands before the second underscore.
TEST(PinCaption, Table)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DRIVEX_LEFT", "DriveX_Left"},       {"DRIVEY_DOWN_DIRECTION", "DriveY_Down_Direction"},
        {"DRIVE", "Drive"},                   {"_LEFT", "_Left"},
        {"LEFT_", "LefT_"},                   {"_", "_"},
        {"", ""},                             {"A__B", "A__B"},
        {"tsc2006_cs", "Tsc2006_Cs"},
    };
    for (const auto& [pin, caption] : cases)
        EXPECT_EQ(TProjectSettings::PinCaption(pin), caption) << pin;
}

// Edits 0 to 13 take the plain lines of a board and edits 14 to 27 its direction lines. The two
// columns are filled independently, so the n-th direction line need not stand beside the n-th
// plain one.
TEST_F(RulesTest, BoardConnectionLinesFillTwoColumns)
{
    SelectBoard("Ten_Board");
    EXPECT_EQ(ShownEdits(*Store, 0, 13).size(), 10);
    EXPECT_EQ(ShownEdits(*Store, 0, 13).value(4), "TFT_P4=R4"); // the direction line in between takes no edit
    EXPECT_EQ(ShownEdits(*Store, 14, 27),
              (QStringList{"TFT_P0_Direction=D0", "TFT_P1_Direction=D1", "TFT_P2_Direction=D2"}));
    EXPECT_TRUE(F("TFT_Connections_GB").Visible());
    EXPECT_TRUE(F("Connections_LBL").Visible());

    // Lines beyond 14 of a kind are not shown; they never take a direction edit.
    TBoard board;
    // Sixteen plain lines are two more than the column holds. If P14 and P15 ran on into the next
    // edits, they would appear in the direction column checked below.
    for (int i = 0; i < 16; ++i)
        board.TftConnections << QString("P%1=V%1").arg(i);
    board.TftConnections << "X_Direction=D";
    Store->ReArrangeConnFields(board);
    EXPECT_EQ(ShownEdits(*Store, 0, 13).size(), 14);
    // The direction line comes last in the board, after the surplus plain lines, and still gets
    // the first edit of its own column.
    EXPECT_EQ(ShownEdits(*Store, 14, 27), QStringList{"X_Direction=D"});

    // A board without lines leaves the group hidden.
    Store->ReArrangeConnFields(TBoard());
    EXPECT_FALSE(F("TFT_Connections_GB").Visible());
}

// The expected values are worked out from the sizes by hand, so a change of a margin or gap in the
// layout shows up here.
TEST(ProjectSettingsLayout, BoardConnectionColumns)
{
    // Ten lines of height 21 in a group 400 high: the explanation fits above them.
    TBoardConnInput in{500, 400, 30, 21, 10, 200, 150};
    TBoardConnLayout out = BoardConnectionLayout(in);
    // The 27 is the nine gaps of 3 between ten lines and the 5 is a top margin. What remains, 128,
    // is split into three equal spaces of 42: above the explanation, below it and under the edits.
    const int a = (400 - 30 - 10 * 21 - 27 - 5) / 3;
    EXPECT_TRUE(out.LabelShown);
    EXPECT_EQ(out.LabelTop, a + 5);
    // Two spaces, the explanation's 30 and the margin come before the edits: 84 + 30 + 5 = 119.
    EXPECT_EQ(out.EditsTop, 2 * a + 30 + 5);
    // The step is the line height of 21 plus the gap of 3.
    EXPECT_EQ(out.Step, 24);
    // The columns of 200 and 150 leave 150 of the width of 500, so there are 50 before, between
    // and after them. The right edges are at 250 and 450.
    EXPECT_EQ(out.PlainRight, 200 + 50);
    EXPECT_EQ(out.DirectionRight, 200 + 100 + 150);
    // A group too low for the explanation: hidden, the edits centred.
    in.GroupHeight = 260;
    // With a height of 260 the same sum gives 260 - 30 - 210 - 27 - 5 = -12, so the explanation
    // has no room. Without its 30, 18 remain, and half of that plus the margin puts the edits at
    // 14.
    out = BoardConnectionLayout(in);
    EXPECT_FALSE(out.LabelShown);
    EXPECT_EQ(out.EditsTop, (260 - 210 - 27 - 5) / 2 + 5);
}

// Covers the fixed layout of 14 lines in two columns, then the rectangle a memo grows to. The
// first argument of EnlargedMemoBounds chooses which neighbouring controls give the edges.
TEST(ProjectSettingsLayout, CustomConnectionsAndEnlargedMemos)
{
    const TCustomConnLayout c = CustomConnectionLayout(600, 400, 180, 21);
    // Fourteen lines of 21 with thirteen gaps of 3 take 294 + 39, which leaves 67 of 400. Integer
    // division puts the top at 33.
    EXPECT_EQ(c.Top, (400 - 14 * 21 - 39) / 2);
    EXPECT_EQ(c.Gap, (600 - 360) / 3);
    EXPECT_EQ(c.PlainRight, 180 + 80);
    EXPECT_EQ(c.DirectionRight, 360 + 160);
    // Edit 15 is the second of the right column, which starts at 14, so it lies one step of 24
    // below the top.
    EXPECT_EQ(c.EditTop(15), c.Top + 24);

    TMemoNeighbours n;
    n.READ_X_CH_NO = {100, 20, 80, 21};
    n.ADC_THRESHOLD = {100, 90, 80, 21};
    const TRectI adc = EnlargedMemoBounds(1, {10, 150, 300, 60}, n);
    // The memo keeps its left edge and width. It reaches from the top of READ_X_CH_NO at 20 to the
    // bottom of ADC_THRESHOLD at 90 + 21 = 111, which makes it 91 high.
    EXPECT_EQ(adc, (TRectI{10, 20, 300, 91}));
    n.MediaCB = {5, 30, 100, 21};
    n.InitCodeMEMO = {8, 200, 150, 100};
    n.ReadCodeMEMO = {170, 200, 150, 100};
    // The rectangle spans both code memos up to the media box: left 8, top 30, right 170 + 150 =
    // 320 and bottom 200 + 100 = 300. The width is therefore 312 and the height 270.
    EXPECT_EQ(EnlargedMemoBounds(0, {170, 200, 150, 100}, n), (TRectI{8, 30, 312, 270}));
    n.SetIndexLabel = {12, 40, 90, 15};
    n.SetActiveGroup = {0, 0, 500, 400};
    // The label gives the corner at 12, 40. In a group of 500 by 400 that leaves a margin of 12 on
    // the right (500 - 12 - 12 = 476) and 10 at the bottom (400 - 40 - 10 = 350).
    EXPECT_EQ(EnlargedMemoBounds(3, {300, 300, 100, 50}, n), (TRectI{12, 40, 476, 350}));
    n.SelectMcuLabel = {20, 10, 200, 15};
    n.DeviceClock = {250, 60, 100, 21};
    // The top is the label's at 10 and the bottom is the clock edit's at 60 + 21 = 81, hence the
    // height of 71.
    EXPECT_EQ(EnlargedMemoBounds(2, {20, 120, 400, 100}, n), (TRectI{12, 10, 170, 71}));
}

// Follows one memo through its two states. The store keeps the state and the bounds to go back to;
// the caller passes the present bounds and applies those it gets back.
TEST_F(RulesTest, MemoEnlargementStateAndRestore)
{
    TMemoNeighbours n;
    n.READ_X_CH_NO = {100, 20, 80, 21};
    n.ADC_THRESHOLD = {100, 90, 80, 21};
    const TRectI home{10, 150, 300, 60};
    EXPECT_EQ(Store->MemoTag("ADC_CODE_Memo"), 1);
    EXPECT_EQ(Store->MemoTag("InitMCU_Memo"), 2);
    // A field that is not one of the enlargeable memos has the tag -1.
    EXPECT_EQ(Store->MemoTag("deviceClock"), -1);
    const TRectI big = Store->MemoOnDblClick("ADC_CODE_Memo", home, n);
    EXPECT_EQ(big.Top, 20);
    EXPECT_EQ(big.Bottom(), 111);
    // Adding 100 to the tag marks the memo as enlarged, so 1 becomes 101. Subtracting it again
    // gives back the number that selects the layout.
    EXPECT_EQ(Store->MemoTag("ADC_CODE_Memo"), 101);
    EXPECT_FALSE(Store->MemoHintShown("ADC_CODE_Memo"));
    // The first resize after the enlargement is reported once; the second call finds nothing
    // pending.
    EXPECT_TRUE(Store->MemoOnResize());
    EXPECT_FALSE(Store->MemoOnResize());
    // A second double click restores it.
    EXPECT_EQ(Store->MemoOnDblClick("ADC_CODE_Memo", big, n), home);
    EXPECT_EQ(Store->MemoTag("ADC_CODE_Memo"), 1);
    EXPECT_TRUE(Store->MemoHintShown("ADC_CODE_Memo"));
    // Escape and leaving it restore it too; a memo not enlarged stays.
    Store->MemoOnDblClick("ADC_CODE_Memo", home, n);
    EXPECT_FALSE(Store->MemoOnKeyPress("ADC_CODE_Memo", 'a'));
    // Key 27 is Escape. The handler returns the remembered bounds, while for other keys such as
    // 'a' it returns an empty result and the memo stays large.
    EXPECT_EQ(Store->MemoOnKeyPress("ADC_CODE_Memo", 27), home);
    EXPECT_EQ(Store->MemoTag("ADC_CODE_Memo"), 1);
    // Escape has already restored the memo, so leaving it has nothing to give back.
    EXPECT_FALSE(Store->MemoOnExit("ADC_CODE_Memo"));
    Store->MemoOnDblClick("ADC_CODE_Memo", home, n);
    EXPECT_EQ(Store->MemoOnExit("ADC_CODE_Memo"), home);
}

// Both limits are inside the range: 128 is accepted and 129 is not. A refused entry is replaced by
// "1" after the message.
TEST_F(RulesTest, FifoSizeCheck)
{
    const struct {
        // A null message means that none may appear. Result is the text expected in the field
        // afterwards.
        const char* Text;
        const char* Message;
        const char* Result;
    } cases[] = {{"0", "FIFO size must be in 1-128 range.", "1"}, {"129", "FIFO size must be in 1-128 range.", "1"},
                 {"abc", "You must enter numeric value.", "1"},   {" 64 ", nullptr, " 64 "},
                 {"128", nullptr, "128"},                          {"", "You must enter numeric value.", "1"}};
    for (const auto& c : cases) {
        // Resets the field to a valid value that no case uses. The text set next is then a real
        // change; an edit that already held it would not run its handler.
        F("FIFO_Threshold_Size_STMPE610").SetText("5");
        Shown.Clear();
        F("FIFO_Threshold_Size_STMPE610").SetText(c.Text);
        // An accepted text is left as typed: " 64 " passes the check and keeps its spaces.
        EXPECT_EQ(F("FIFO_Threshold_Size_STMPE610").Text(), c.Result) << c.Text;
        // The whole list is compared, so writing the corrected "1" back must not bring a second
        // message.
        EXPECT_EQ(Messages(), c.Message ? QStringList{c.Message} : QStringList()) << c.Text;
    }
    // A change of the threshold checks the FIFO size too.
    TSettingsField& fifo = F("FIFO_Threshold_Size_STMPE610");
    // The handler is taken off while 300 is put in, because it would correct the value at once.
    // With it back in place, only the change of the threshold below can start the check.
    const auto handler = fifo.OnChange;
    fifo.OnChange = nullptr;
    fifo.SetText("300");
    fifo.OnChange = handler;
    Shown.Clear();
    F("STMPE610_THRESHOLD").SetText("9");
    EXPECT_EQ(Messages(), QStringList{"FIFO size must be in 1-128 range."});
    EXPECT_EQ(fifo.Text(), "1");
}

// Two switches act on the calibration bounds: the touch box of a page and the choice between
// preset and manual values. The test also covers the same pairing on the pages of other touch
// controllers.
TEST_F(RulesTest, TouchEnablingAndCalibrationPairs)
{
    F("EnableTPCheckBox").SetChecked(false);
    // SetChecked on a check box runs no handler, so the click method has to be called by hand
    // after it.
    Store->EnableTPCheckBoxClick();
    for (const char* name : {"DRIVEX_LEFT", "DriveX_Left_Label", "READ_X_CH_NO", "ADC_CODE_Memo", "Manual_RB", "XMIN_Edit"})
        EXPECT_FALSE(F(name).Enabled()) << name;
    F("EnableTPCheckBox").SetChecked(true);
    Store->EnableTPCheckBoxClick();
    // Switching touch on again brings back the pin edits but respects the calibration choice,
    // which is why the bounds in the next line stay disabled.
    EXPECT_TRUE(F("DRIVEX_LEFT").Enabled());
    EXPECT_FALSE(F("XMIN_Edit").Enabled()); // manual calibration
    // A radio button does run its click handler, so no separate call is needed here. It unchecks
    // the manual button and enables the bounds with their labels.
    F("Preset_RB").SetChecked(true);
    EXPECT_FALSE(F("Manual_RB").Checked());
    EXPECT_TRUE(F("XMIN_Edit").Enabled());
    EXPECT_TRUE(F("YMax_LBL").Enabled());
    F("Manual_RB").SetChecked(true);
    EXPECT_FALSE(F("Preset_GB").Enabled());

    // Each pair holds a preset button and one of the fields it controls.
    const char* pairs[][2] = {{"Preset_RB_FT800", "Transform_C_FT800"}, {"Preset_RB_STMPE610", "Rotation_STMPE610"},
                              {"Preset_RB_TSC2006", "YMAX_TSC2006"}};
    for (const auto& pair : pairs) {
        F(pair[0]).SetChecked(true);
        EXPECT_TRUE(F(pair[1]).Enabled()) << pair[0];
        // The two buttons differ in one word of the name, so "Preset_RB_FT800" leads to
        // "Manual_RB_FT800". Checking it must disable the field and uncheck its partner.
        F(QString(pair[0]).replace("Preset", "Manual")).SetChecked(true);
        EXPECT_FALSE(F(pair[1]).Enabled()) << pair[0];
        EXPECT_FALSE(F(pair[0]).Checked());
    }

    F("EnableTPCheckBox_STMPE610").SetChecked(false);
    Store->EnableTPCheckBox_STMPE610Click();
    EXPECT_FALSE(F("ADC_Clock_STMPE610").Enabled());
    EXPECT_FALSE(F("Interrupt_Type_STMPE610").Enabled());
    EXPECT_FALSE(F("Enable_Interrupts_STMPE610").Enabled());
    F("EnableTPCheckBox_STMPE610").SetChecked(true);
    // Interrupts are switched off before the touch box is applied again, so that enabling the page
    // meets an inner switch that is off.
    F("Enable_Interrupts_STMPE610").SetChecked(false);
    Store->EnableTPCheckBox_STMPE610Click();
    EXPECT_TRUE(F("FIFO_Threshold_Size_STMPE610").Enabled());
    EXPECT_FALSE(F("Interrupt_Type_STMPE610").Enabled()); // interrupts stay off

    // On this page the box controls the TSC2006 fields, whose names don't carry the suffix of the
    // box.
    F("EnableTPCheckBox_TIVA").SetChecked(false);
    Store->EnableTPCheckBox_TIVAClick();
    EXPECT_FALSE(F("TSC2006_CS_Edt").Enabled());
    EXPECT_FALSE(F("Sense_Time_CB_TSC2006").Enabled());

    F("EnableTPCheckBox_FT800").SetChecked(false);
    Store->EnableTPCheckBox_FT800Click();
    EXPECT_FALSE(F("Touch_Mode_FT800").Enabled());
    EXPECT_FALSE(F("Transform_A_FT800").Enabled());
}

// The page follows the box while the box is enabled. Once it is disabled, its state no longer has
// an effect and the page keeps its last visibility.
TEST_F(RulesTest, SetActiveFollowsItsBoxOnlyWhileEnabled)
{
    TSettingsField& box = F("SetActiveCB");
    box.SetEnabled(true);
    box.SetChecked(true);
    Store->SetActiveCBClick();
    EXPECT_TRUE(F("Set_Active_Page").Visible());
    box.SetEnabled(false);
    box.SetChecked(false);
    // The box is unchecked now, so the page would disappear if the disabled box were still
    // followed.
    Store->SetActiveCBClick();
    EXPECT_TRUE(F("Set_Active_Page").Visible());
}

// Changes are made in a copy of the font list and then taken over. Copying to the copy adjusts its
// length, while copying back keeps the length of the project's list.
TEST_F(RulesTest, FontListCopies)
{
    TProjectFont a;
    a.Name = "Tahoma11x13";
    a.Width = 11;
    a.Height = 13;
    a.Offset = 2;
    a.FileName = "tahoma.ttf";
    Store->FProjectFonts = {a, a};
    Store->FProjectFonts[1].Name = "Second";
    Store->Copy_Fonts2FontsCopy(); // the copy was empty: it grows
    ASSERT_EQ(Store->FProjectFontsCopy.size(), 2u);
    EXPECT_EQ(Store->FProjectFontsCopy[1].Name, "Second");
    EXPECT_EQ(Store->FProjectFontsCopy[0].FileName, "tahoma.ttf");

    Store->FProjectFontsCopy[0].Width = 20;
    Store->FProjectFontsCopy[0].Columns = 3;
    Store->FProjectFontsCopy[0].Rows = 2;
    // The second row is one byte shorter than Columns says, which prepares the check of the
    // padding below.
    Store->FProjectFontsCopy[0].Matrix = {QByteArray("abc"), QByteArray("de")};
    Store->FProjectFontsCopy.push_back(a); // longer than the list: the extra entry is left out
    // The copy has three entries and the list two, so the first two are taken over by position.
    Store->Copy_FontsCopy2Fonts();
    EXPECT_EQ(Store->FProjectFonts.size(), 2u);
    EXPECT_EQ(Store->FProjectFonts[0].Width, 20);
    ASSERT_EQ(Store->FProjectFonts[0].Matrix.size(), 2u);
    EXPECT_EQ(Store->FProjectFonts[0].Matrix[0], QByteArray("abc"));
    // The row "de" is filled up to 3 columns with a zero byte. The length has to be given, since
    // the literal alone would be read as two bytes.
    EXPECT_EQ(Store->FProjectFonts[0].Matrix[1], QByteArray("de\0", 3));
}

// The name selects the section in the file and the index selects the font in FProjectFontsCopy
// whose metrics are written. The other contents of the file must survive.
TEST_F(RulesTest, FontMetricsChangeOnlyTheMatchingSection)
{
    TProjectFont font;
    font.Name = "Tahoma";
    font.Width = 9;
    font.Height = 14;
    font.Offset = 3;
    Store->FProjectFontsCopy = {font};
    // Count is 2, so Font0 and Font1 are searched. Font0 differs in case and Font2 lies beyond the
    // count, which leaves Font1 as the one match.
    const QByteArray original = "; kept\r\n[FontsCount]\r\nCount=2\r\n[Font0]\r\nName=tahoma\r\nWidth=1\r\n"
                                "[Font1]\r\nName=Tahoma\r\nWidth=1\r\nHeight=1\r\nExtra=x\r\n[Font2]\r\nName=Tahoma\r\n";
    Home.WriteFile("f.ini", original);
    EXPECT_TRUE(Store->WriteFontMetricsIni("Tahoma", Home.File("f.ini"), 0));
    TIniFile ini(Home.File("f.ini"));
    EXPECT_EQ(ini.ReadString("Font1", "Width"), "9");
    // Height is overwritten and Offset, which the section lacked, is added, while the unrelated
    // key Extra stays.
    EXPECT_EQ(ini.ReadString("Font1", "Height"), "14");
    EXPECT_EQ(ini.ReadString("Font1", "Offset"), "3");
    EXPECT_EQ(ini.ReadString("Font1", "Extra"), "x");
    EXPECT_EQ(ini.ReadString("Font0", "Width"), "1"); // the name's case counts
    EXPECT_FALSE(ini.ValueExists("Font2", "Width")); // beyond Count
    EXPECT_EQ(ini.ReadString("FontsCount", "Count"), "2");
    // The comment line before the first section and its CR LF are still there, so the file is
    // edited and not written anew.
    EXPECT_TRUE(ReadAll(Home.File("f.ini")).startsWith("; kept\r\n"));

    // No file, no such font, a bad index: nothing is written or created.
    EXPECT_FALSE(Store->WriteFontMetricsIni("Tahoma", Home.File("none.ini"), 0));
    EXPECT_FALSE(QFileInfo::exists(Home.File("none.ini")));
    // The contents are kept here to compare them byte for byte after the two refused calls. The
    // copy holds one font, so index 1 is out of range.
    const QByteArray now = ReadAll(Home.File("f.ini"));
    EXPECT_FALSE(Store->WriteFontMetricsIni("Arial", Home.File("f.ini"), 0));
    EXPECT_FALSE(Store->WriteFontMetricsIni("Tahoma", Home.File("f.ini"), 1));
    EXPECT_EQ(ReadAll(Home.File("f.ini")), now);
}

// The choice between code memory and an external resource file decides which fields are enabled
// and what the host is told about its panel and locate button.
TEST_F(RulesTest, ResourceStorageChoices)
{
    // Binary is chosen first so that checking CodeRB is a real change, with a partner to uncheck.
    F("BinaryRB").SetChecked(true);
    F("CodeRB").SetChecked(true);
    EXPECT_FALSE(F("BinaryRB").Checked());
    EXPECT_EQ(Host.PanelChanges.back(), false);
    EXPECT_TRUE(F("Jpeg2BmpCHB").Enabled());
    for (const char* name : {"FileSystemCHB", "MediaCB", "ReadCodeMEMO", "ResourceNameLBL"})
        EXPECT_FALSE(F(name).Enabled()) << name;

    // The resource file is looked for in this folder under the first eight characters of the
    // project's name: "MyDisplayProject" leads to "MyDispla.RES".
    Store->Context().OutputFolder = Home.Path() + "/out/";
    Host.ProjectFile = Home.File("MyDisplayProject.lmdk");
    Host.PanelShown = true;
    F("BinaryRB").SetChecked(true);
    EXPECT_TRUE(F("MediaCB").Enabled());
    EXPECT_FALSE(F("CodeRB").Checked());
    // The file does not exist yet, so the button is told to be off.
    EXPECT_EQ(Host.LocateChanges.back(), false);
    Home.WriteFile("out/MyDispla.RES", "x");
    // The radio button is already checked, so the method is called directly to look for the file
    // again.
    Store->BinaryRBClick();
    EXPECT_EQ(Host.LocateChanges.back(), true);
    // The panel hidden: the button is left alone.
    Host.PanelShown = false;
    // The file still exists, so an entry in the emptied list could come from nothing but the
    // hidden panel being ignored.
    Host.LocateChanges.clear();
    Store->BinaryRBClick();
    EXPECT_TRUE(Host.LocateChanges.empty());
}

// The medium's text selects one of the board's external memories, whose code then fills the memos.
// "Custom" has no such memory and uses default code.
TEST_F(RulesTest, MediumChoice)
{
    SelectBoard("Ten_Board");
    // The board has to offer both media; otherwise the text set next would not be one of its
    // entries.
    ASSERT_EQ(Store->MediaCB.Items(), (QStringList{"MMC", "FLASH"}));
    Store->MediaCB.SetText("FLASH");
    Store->MediaCBSelect();
    EXPECT_EQ(Store->FExtMem->Name, "FLASH");
    EXPECT_EQ(F("GlobalDeclMEMO").Lines(), QStringList{"sbit Flash_CS;"});
    EXPECT_EQ(F("InitCodeMEMO").Lines().value(0), "void Init_Ext_Mem() {");

    // On "Custom" no memory changes; the memos get their default code.
    SelectBoard("Custom");
    // The marker text shows that the default code replaces what was in the memo instead of being
    // kept out by it.
    F("GlobalDeclMEMO").SetLines({"x"});
    Store->MediaCBSelect();
    EXPECT_EQ(Store->FExtMem, nullptr);
    EXPECT_EQ(F("GlobalDeclMEMO").Lines(), QStringList{"// Place your global declarations here"});
    EXPECT_EQ(F("ReadCodeMEMO").Lines().value(0),
              "char* TFT_Get_Data(unsigned long offset, unsigned int count, unsigned int *num) {");
}

// Pins the wording and the place of fields from several pages. Texts are compared exactly,
// trailing spaces and odd spellings included, so a correction in the builder has to be made here
// as well.
TEST(ProjectSettingsFields, PagesHoldTheirCaptionsEntriesAndDefaults)
{
    TProjectSettingsForm form;
    BuildProjectSettingsFields(form);
    const struct {
        const char* Name;
        const char* Parent;
        const char* Caption; // label or caption
        const char* Items;   // entries joined by "|", null to skip
        // An empty string is not the same as null here: it requires the value to be empty, while
        // null leaves it unchecked.
        const char* Text;    // the default value text, null to skip
    } cases[] = {
        {"TFT_Connections_GB", "TFT_Connection_Page", "Connections ", nullptr, nullptr},
        {"RST_Direction_FT800", "TFT_Connections_GB_FT800", "RST_Direction", nullptr, ""},
        {"Oscillator_FT800", "TFT_Connections_GB_FT800", "Oscillator", "INTERNAL|EXTERNAL", ""},
        {"VSynch1_FT800", "TFT_DisplayParameters_GB_FT800", "VSync1", nullptr, ""},
        {"TFT_DisplayClock_GB_FT800", "TFT_DisplayParameters_GB_FT800", "Clock ", nullptr, nullptr},
        {"Clock_Spread_FT800", "TFT_DisplayClock_GB_FT800", "Clock Spread", "DISABLED|ENABLED", ""},
        {"Out_Bits_Green_FT800", "TFT_DisplayRGBColor_GB_FT800", "G", "0|1|2|3|4|5|6", ""},
        {"RGB_Order_FT800", "TFT_DisplayRGBColor_GB_FT800", "RGB Order", "RGB|BGR|GBR|GRB|BRG|RBG", ""},
        {"BackLight_Intensity_FT800", "TFT_BackLight_GB_FT800", "Intensity ", nullptr, nullptr},
        {"TIMING_SYNC_TIVA", "DisplayandTimings_Tiva_GB", "Timing Sync",
         "On Opposite Pixclk|On Falling Pixclk|On Rising Pixclk", "On Opposite Pixclk"},
        {"HORIZONTAL_FRONT_PORCH_TIVA", "DisplayandTimings_Tiva_GB", "Horizontal Front Porch ", nullptr, ""},
        {"DMA_BURST_SIZE_TIVA", "DMAandEPI_Tiva_GB", "DMA Burst Size", "1|2|4|8|16", "16"},
        {"MEMORY_SPACE_OFFSET_TIVA", "DMAandEPI_Tiva_GB", "Address Offset (hex)", nullptr, ""},
        {"ADC_THRESHOLD", "ADCGroupBox", "ADC Threshold Value", nullptr, ""},
        {"DriveY_Up_Direction_Label", "TP_Connections_GB", "DriveY_Up_Direction", nullptr, nullptr},
        {"YMin_LBL", "Preset_GB", "YMin", nullptr, nullptr},
        {"Touch_Mode_FT800", "ADCGroupBox_FT800", "TouchMode", "OFF|ONESHOT|FRAME|CONTINUOUS", ""},
        {"CTouch_Mode_FT800", "CTSEGroupBox_FT800", "TouchMode", "OFF|ONESHOT|CONTINUOUS", ""},
        {"Transform_D_FT800", "Preset_GB_FT800", "D", nullptr, ""},
        {"ADC_Clock_STMPE610", "ADC_STMPE610_GB", "ADC Clock", "1.625 MHz|3.25 MHz|6.5 MHz|6.5 MHz", "3.25 MHz"},
        {"Touch_Detect_Delay_STMPE610", "ADC_STMPE610_GB", "Touch Det. Delay",
         "10 us|50 us|100 us|500 us|1 ms|5 ms|10 ms|50 ms", "500 us"},
        {"TP_Settling_Time_STMPE610", "ADC_STMPE610_GB", "Touch Settle Time",
         "10 us|100 us|500 us|1 ms|5 ms|10 ms|50 ms|100 ms", "1 ms"},
        {"Average_Sample_Ctrl_STMPE610", "ADC_STMPE610_GB", "ADC average sample",
         "1 sample|2 samples|4 samples|8 samples", "4 samples"},
        {"TP_I2C_Address_STMPE610", "ModuleSettings_STMPE610_GB", "Module I2C address", "0x82|0x88", "0x88"},
        {"FIFO_Threshold_Size_STMPE610", "ModuleSettings_STMPE610_GB", "FIFO Size", nullptr, "1"},
        {"Rotation_STMPE610", "Preset_GB_STMPE610", "Rotation", "0|90|180|270", "0"},
        {"Interrupt_Triggers_STMPE610", "Interrupt_GB_STMPE610", "Interrupt triggers",
         "Touch Detected|FIFO Treshold|FIFO Overflowed|FIFO Full|FIFO Empty|ADC|GPIO", nullptr},
        {"TSC2006_RST_Direction_Edt", "TSC2006_Connections", "TSC2006_RST_Direction", nullptr, ""},
        {"Precharge_Time_CB_TSC2006", "ModuleSettings_GB_TIVA", "Precharge Time",
         "20 us|84 us|276 us  |340 us|1044 us|1108 us|1300 us|1364 us", "20 us"},
        {"Sense_Time_CB_TSC2006", "ModuleSettings_GB_TIVA", "Sense Time",
         "32 us|96 us|544 us  |608 us|2080 us|2144 us|2592 us|2656 us|", "32 us"},
        {"Longer_Sampling_Mode_CB_TSC2006", "ModuleSettings_GB_TIVA", "Longer Sampling", "True|False", "True"},
        {"ADC_Conversion_Clock_CB_TSC2006", "ModuleSettings_GB_TIVA", "ADC Coversion Clock", "1 MHz|2 MHz|4 MHz",
         "2 MHz"},
        {"XMAX_TSC2006", "Preset_GB_TSC2006", "XMax", nullptr, ""},
        {"InitMCU_Memo", "General_Page", "Init Code:", nullptr, ""},
        {"InitMCU_LBL", "General_Page", "Optionally add your MCU specific initialization code", nullptr, nullptr},
        {"SelectMCU_LBL", "General_Page", "Select your microcontroller and set clock frequency", nullptr, nullptr},
        {"SetActiveRoutines_GB", "Set_Active_Page", "Set Active Routines", nullptr, nullptr},
        {"SetIndex_LBL", "SetActiveRoutines_GB", "Set Index Code:", nullptr, nullptr},
        {"AdditionalCode_Memo", "SetActiveRoutines_GB", "Additional Code and Procedures:", nullptr, ""},
        {"WriteDataInfo_LBL", "SetActiveRoutines_GB",
         "Write Data routine sends data to TFT DataPort. Writing to 8bit or 16bit TFT DataPort should be taken into "
         "account here.",
         nullptr, nullptr},
        {"SetIndexInfo_LBL", "SetActiveRoutines_GB",
         "Set Index routine contains code that sets  address of controller's register to be written afterwards with "
         "Write Command procedure.",
         nullptr, nullptr},
        {"ReadCodeLBL", "ExternallyGB", "Get Data Code:", nullptr, nullptr},
        {"GlobalDeclLBL", "ExternallyGB", "Global Declarations:", nullptr, nullptr},
        {"FileSystemCHB", "ExternallyGB", "Use KV file system", nullptr, nullptr},
        {"ResourceNameLBL", "ExternallyGB", "* Use %FILE_NAME for resource file name      in code", nullptr, nullptr},
        {"StoreInfo_LBL", "StoreGB",
         "Resource file is used to store fonts and images to microcontroller code memory (internal FLASH) or "
         "external media (such as MMC/SD cards, serial FLASH/EEPROM...)",
         nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const TSettingsField* f = form.Find(c.Name);
        // The pointer is used right below, so a missing field has to end the test. The parent
        // needs the same check, as a field added without one has none.
        ASSERT_NE(f, nullptr) << c.Name;
        ASSERT_NE(f->Parent(), nullptr) << c.Name;
        EXPECT_EQ(f->Parent()->Name(), c.Parent) << c.Name;
        EXPECT_EQ(f->Caption(), c.Caption) << c.Name;
        if (c.Items) {
            // split keeps empty parts, so the "|" at the end of the Sense_Time_CB_TSC2006 row
            // requires an empty last entry.
            EXPECT_EQ(f->Items(), QString(c.Items).split('|')) << c.Name;
        }
        if (c.Text) {
            EXPECT_EQ(f->Text(), c.Text) << c.Name;
        }
    }
    // Hints.
    EXPECT_EQ(form["ADC_CODE_Memo"].Hint(), "Write code for A/D module setup");
    for (const char* memo : {"InitMCU_Memo", "SetIndex_Memo", "GlobalDeclMEMO", "ReadCodeMEMO"})
        EXPECT_EQ(form[memo].Hint(), "Double click to enlarge/reduce size") << memo;
    EXPECT_EQ(form["CodeRB"].Hint(), "Internal MCU flash");
    EXPECT_EQ(form["BinaryRB"].Hint(), "External media (MMC/SD cards, serial FLASH...)");
    EXPECT_EQ(form["Jpeg2BmpCHB"].Hint(), "Convert and store JPEGs as bitmaps");
    // Maximum lengths: the resistive page and the TSC2006 connections take 50 characters.
    for (const char* edit : {"READ_Y_CH_NO", "DRIVEX_RIGHT_DIRECTION", "XMAX_Edit", "TSC2006_CS_Direction_Edt"})
        EXPECT_EQ(form[edit].MaxLength(), 50) << edit;
    // The calibration bounds start disabled.
    for (const char* f : {"Preset_GB", "XMIN_Edit", "Transform_B_FT800", "XMAX_STMPE610", "Rotation_STMPE610"})
        EXPECT_FALSE(form[f].Enabled()) << f;
    // The beginning is enough to recognise this text; the rest may change without breaking the
    // test.
    EXPECT_TRUE(form["TouchControllerInfolbl"].Caption().startsWith("Default touch panel controllers"));
}
