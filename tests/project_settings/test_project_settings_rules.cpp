/*
 * Puts a settings store through choices of compiler, device, controller, touch controller and
 * board, and checks how each choice changes the others. A test sets a combo box or calls
 * SelectCompiler or SelectBoard, the store reacts, and the test then reads the fields, the store's
 * own members and two recorders. Host collects language notices, backups and modifications, and
 * Shown collects the message boxes. Both keep their contents between steps, so a test clears them
 * or takes a count just before the step it judges. Tests about broken or altered files write into
 * Home and then refill, rebuild or re-read what depends on them.
 */
#include "RulesFixture.h"
#include "project_settings/BoardValues.h"
#include "project_settings/CatalogueReport.h"

#include "platform/Settings.h"
#include "project_settings/GenerationContext.h"

#include <QScopeGuard>

// One store runs through the rows in order, so each row also tests the change from the row before.
// The second row must report PreviousLanguage 2, left by the Pascal row. The fourth goes from C to
// C, and the host must still be told once, with language 1.
TEST_F(RulesTest, CompilerSetsLanguageArchitectureExtensionAndHighlighter)
{
    // Language follows the first word of the compiler name (C 1, Pascal 2, Basic 3) and also
    // decides the extension. Architecture follows the target after "for", whatever the language
    // is.
    const struct {
        const char* Compiler;
        int Language, Architecture;
        const char* Ext;
    } cases[] = {
        {"korvaPascal PRO for AVR", 2, 3, ".kpas"}, {"korvaBasic PRO for PIC32", 3, 5, ".kbas"},
        {"korvaC PRO for ARM", 1, 6, ".c"},         {"korvaC PRO for dsPIC", 1, 2, ".c"},
        {"korvaBasic PRO for FT90x", 3, 8, ".kbas"},
    };
    for (const auto& c : cases) {
        Host.Languages.clear();
        // Backups and the current language are read before the selection, because both change
        // during it. The count is compared as a difference since Host.Backups grows from row to
        // row.
        const int backups = Host.Backups;
        const int previous = Store->FLanguage;
        SelectCompiler(c.Compiler);
        EXPECT_EQ(Store->FLanguage, c.Language) << c.Compiler;
        EXPECT_EQ(Store->FArchitecture, c.Architecture) << c.Compiler;
        EXPECT_EQ(Store->Context().SourceFileExt, c.Ext) << c.Compiler;
        EXPECT_EQ(Store->Context().PreviousLanguage, previous) << c.Compiler;
        // Comparing the whole vector catches a second notice as well as a missing or wrong one.
        EXPECT_EQ(Host.Languages, std::vector<int>{c.Language}) << c.Compiler;
        EXPECT_EQ(Host.Backups, backups + 1);
        // Choosing a compiler may rewrite board fields, but that is not an edit by the user and
        // must leave the changed flag down.
        EXPECT_FALSE(Store->FBoardDefChanged);
    }
}

// No test step selects a compiler here, so these values must come from construction alone. A
// handler that reacts to later changes would be too late to supply them.
TEST_F(RulesTest, ANewStoreAlreadyFollowsItsCompiler)
{
    // The default compiler was chosen before any handler existed; the store still speaks its language.
    TProjectSettings fresh;
    EXPECT_EQ(fresh.CompilerCB.Text(), "korvaC PRO for PIC");
    EXPECT_EQ(fresh.FLanguage, 1);
    EXPECT_EQ(fresh.FArchitecture, 1);
    EXPECT_FALSE(fresh.FBoardDefChanged);
    // value(0) gives an empty string for an empty memo, so a memo that was never filled fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(fresh.Field("InitMCU_Memo").Lines().value(0), "void Init_MCU() {");
}

// Each part starts on ARM, picks something the PIC compiler does not support, and then leaves ARM.
// The three cases differ in whether a message appears and in what the combo falls back to.
TEST_F(RulesTest, LeavingArmFallsBackFromArmOnlyControllers)
{
    // STMPE610: back to "Default" without a message.
    SelectCompiler("korvaC PRO for ARM");
    Store->TouchPanelControllerlCB.SetText("STMPE610");
    // Stops here if ARM refused the STMPE610. The combo would already read "Default" and the
    // fallback check further down would pass without testing anything.
    ASSERT_EQ(Store->TouchPanelControllerlCB.Text(), "STMPE610");
    // Set by hand so that there is a page to lose. It must survive the move to PIC32 and be
    // emptied once the touch controller it belongs to is dropped.
    Store->FActivePage = "STMPE610_TP_Page";
    Shown.Clear();
    SelectCompiler("korvaC PRO for PIC32");
    EXPECT_EQ(Store->FActivePage, "STMPE610_TP_Page"); // PIC32 keeps the STMPE610
    SelectCompiler("korvaC PRO for PIC");
    EXPECT_EQ(Store->TouchPanelControllerlCB.Text(), "Default");
    EXPECT_TRUE(Shown.Shown.empty()) << Messages().join(u'|').toStdString() << Shown.Last().Content.toStdString();
    EXPECT_EQ(Store->FActivePage, "");

    // TSC2006: its box.
    SelectCompiler("korvaC PRO for ARM");
    Store->TouchPanelControllerlCB.SetText("TSC2006");
    Shown.Clear();
    SelectCompiler("korvaC PRO for PIC");
    // The full list is compared, so one box and no other may appear. The TIVA case below looks at
    // the first message alone and leaves room for others after it.
    EXPECT_EQ(Messages(), QStringList{kTscBox});
    EXPECT_EQ(Store->TouchPanelControllerlCB.Text(), "Default");
    EXPECT_EQ(Shown.Last().MainIcon, TTaskIcon::Information);

    // TIVA: its box and "HX8347-D".
    SelectCompiler("korvaC PRO for ARM");
    Store->ControllerCB.SetText("TIVA");
    ASSERT_EQ(Store->FControllerName, "TIVA");
    Shown.Clear();
    SelectCompiler("korvaC PRO for PIC");
    EXPECT_EQ(Messages().value(0), kTivaBox);
    EXPECT_EQ(Store->ControllerCB.Text(), "HX8347-D");
    EXPECT_EQ(Store->FControllerName, "HX8347-D");
}

// Architecture is written straight into the store, so the acceptance rule of the combo is tested
// apart from the rules that run when a compiler changes. A refused choice must return to its
// fallback and show exactly one box.
TEST_F(RulesTest, ControllerAndTouchControllerRulesByArchitecture)
{
    // A row names either a controller or a touch controller and leaves the other null; the null
    // decides which combo is used. For example {1, nullptr, "STMPE610", false} sets the touch
    // combo on architecture 1 and expects "Default" and the STMPE610 box.
    const struct {
        int Architecture;
        const char* Controller;
        const char* Touch;
        bool Accepted;
    } cases[] = {
        {3, "TIVA", nullptr, false},     {0, "TIVA", nullptr, true},      {6, "TIVA", nullptr, true},
        {7, "TIVA", nullptr, true},      {5, nullptr, "STMPE610", true},  {1, nullptr, "STMPE610", false},
        {7, nullptr, "STMPE610", true},  {0, nullptr, "STMPE610", true},  {5, nullptr, "TSC2006", false},
        {0, nullptr, "TSC2006", true},   {6, nullptr, "TSC2006", true},   {7, nullptr, "TSC2006", true},
        {2, nullptr, "TSC2006", false},
    };
    for (const auto& c : cases) {
        // Both combos go back to their neutral entries first, so that setting the wanted text is a
        // real change even when the previous row was accepted with the same name.
        Store->ControllerCB.SetText("HX8347-D");
        Store->TouchPanelControllerlCB.SetItemIndex(0);
        Store->FArchitecture = static_cast<uint8_t>(c.Architecture);
        // Cleared after the resets and before the choice, so that the count below belongs to the
        // tested choice alone.
        Shown.Clear();
        TSettingsField& combo = c.Controller ? Store->ControllerCB : Store->TouchPanelControllerlCB;
        const QString wanted = c.Controller ? c.Controller : c.Touch;
        combo.SetText(wanted);
        const QString fallback = c.Controller ? "HX8347-D" : "Default";
        EXPECT_EQ(combo.Text(), c.Accepted ? wanted : fallback) << wanted.toStdString() << " " << c.Architecture;
        EXPECT_EQ(Shown.Shown.size(), c.Accepted ? 0u : 1u) << wanted.toStdString() << " " << c.Architecture;
        if (!c.Accepted) {
            EXPECT_EQ(Messages().value(0), c.Controller ? kTivaBox : QString(c.Touch) == "STMPE610" ? kStmBox : kTscBox);
        }
    }
}

// The device name decides by its beginning, and case matters. "STM32F429ZI" gives 7, while
// "XSTM32" has the same letters further in and "stm32f4" has them in lower case, so both leave the
// architecture at 1.
TEST_F(RulesTest, DeviceNamesSetTheArmArchitecture)
{
    const struct {
        const char* Device;
        int Architecture;
    } cases[] = {{"STM32F429ZI", 7}, {"TM4C129XNCZAD", 6}, {"LM3S9B95", 6}, {"LM4F120", 6}, {"XSTM32", 1},
                 {"stm32f4", 1}};
    for (const auto& c : cases) {
        SelectCompiler("korvaC PRO for PIC");
        // After the first row the architecture is 7 while the compiler still reads PIC. Writing 1
        // directly gives each row the same start without relying on what selecting the same
        // compiler again does.
        Store->FArchitecture = 1;
        Store->DeviceCB.SetItems({c.Device});
        // Lowered after the list is filled, so that the flag seen at the end can come from the
        // selection of the device and not from SetItems.
        Store->FBoardDefChanged = false;
        Store->DeviceCB.SetItemIndex(0);
        EXPECT_EQ(Store->FArchitecture, c.Architecture) << c.Device;
        EXPECT_TRUE(Store->FBoardDefChanged);
    }
}

TEST_F(RulesTest, OnlyVisibleEnabledValueFieldsMarkTheBoardChanged)
{
    // The first three rows edit the same field and differ in visibility and enabling: the edit
    // counts when both are true and is ignored when either is false. The other rows show that the
    // rule holds for fields of several groups.
    const struct {
        const char* Field;
        bool Visible, Enabled, Marks;
    } cases[] = {
        {"READ_X_CH_NO", true, true, true},      {"READ_X_CH_NO", false, true, false},
        {"READ_X_CH_NO", true, false, false},    {"LabeledEdit3", true, true, true},
        {"Rotation_STMPE610", true, true, true}, {"deviceClock", true, true, true},
        {"VSynch0_FT800", true, true, true},     {"TSC2006_CS_Edt", true, true, true},
    };
    for (const auto& c : cases) {
        TSettingsField& f = F(c.Field);
        f.SetVisible(c.Visible);
        f.SetEnabled(c.Enabled);
        // Lowered after visibility and enabling are set, so the result reflects the edit and
        // nothing before it.
        Store->FBoardDefChanged = false;
        // The edit must really change the value. A combo box moves to entry 1, or to 2 if it
        // already stands on 1, so it needs three entries in that case; a text field gets a "7"
        // appended.
        if (f.Kind() == TFieldKind::ComboBox)
            f.SetItemIndex(f.ItemIndex() == 1 ? 2 : 1);
        else
            f.SetText(f.Text() + "7");
        EXPECT_EQ(Store->FBoardDefChanged, c.Marks) << c.Field << c.Visible << c.Enabled;
    }
    // A check box edit is no board value by itself.
    Store->FBoardDefChanged = false;
    F("Shared_SPI_Lines_FT800").SetChecked(true);
    EXPECT_FALSE(Store->FBoardDefChanged);
}

// The size is picked in three steps: the size last selected if the new controller offers it, then
// the project's size from Host.Dimensions, then the first entry of the list.
TEST_F(RulesTest, ControllerChangeFillsSizesAndPrefersTheRememberedSize)
{
    // TIVA is refused on PIC, so the switches to it below need an ARM compiler.
    SelectCompiler("korvaC PRO for ARM");
    Store->ControllerCB.SetText("ILI9341_8bit");
    EXPECT_EQ(Store->SizeCB.Items(), (QStringList{"320x240", "480x320"}));
    Store->SizeCB.SetText("480x320");
    Store->ControllerCB.SetText("TIVA"); // no 480x320: the first
    EXPECT_EQ(Store->SizeCB.Items(), (QStringList{"320x240", "800x480"}));
    EXPECT_EQ(Store->SizeCB.Text(), "320x240");
    // Must not win yet: 320x240 is the current size and the next controller offers it, so the
    // project's 800x480 is passed over.
    Host.Dimensions = "800x480";
    Store->ControllerCB.SetText("ILI9341_8bit"); // 320x240 remembered
    EXPECT_EQ(Store->SizeCB.Text(), "320x240");
    // 480x320 is missing from the TIVA list, which makes the store turn to the project's size.
    // 800x480 is the second TIVA entry, so the result cannot be mistaken for the fall back to the
    // first.
    Store->SizeCB.SetText("480x320");
    Store->ControllerCB.SetText("TIVA"); // the project's size
    EXPECT_EQ(Store->SizeCB.Text(), "800x480");
    EXPECT_GT(Host.ModifiedCount, 0);
    // TIVA on ARM: its internal-TFT devices; touch choice enabled, no custom routines.
    ASSERT_TRUE(Store->FDeviceLists.InternalTftDevices);
    // The optional list is dereferenced here, which is why its presence is asserted first.
    EXPECT_EQ(Store->DeviceCB.Items(), *Store->FDeviceLists.InternalTftDevices);
    EXPECT_TRUE(Store->TouchPanelControllerlCB.Enabled());
    EXPECT_FALSE(F("SetActiveCB").Enabled());
    EXPECT_FALSE(F("Set_Active_Page").Visible());
    EXPECT_TRUE(F("TIVA_Connection_Page").Visible());
    EXPECT_FALSE(F("TFT_Connection_Page").Visible());
}

TEST_F(RulesTest, Ft800FamilyDisablesTheTouchChoiceAndPlacesItsGroups)
{
    // Sets up the state that the FT800 family must undo. The click handler is called explicitly
    // and the assertion proves the page is showing, so its later disappearance means something.
    F("SetActiveCB").SetChecked(true);
    Store->SetActiveCBClick();
    ASSERT_TRUE(F("Set_Active_Page").Visible());
    for (const char* name : {"FT800", "FT801"}) {
        Store->ControllerCB.SetText(name);
        EXPECT_EQ(Store->TouchPanelControllerlCB.Text(), "Default");
        EXPECT_FALSE(Store->TouchPanelControllerlCB.Enabled());
        EXPECT_EQ(F("TouchControllerInfolbl").Caption(),
                  QString("\r\nDefault ") + name + " capacitive touch panel controller.");
        EXPECT_FALSE(F("SetActiveCB").Checked());
        EXPECT_FALSE(F("SetActiveCB").Enabled());
        EXPECT_FALSE(F("Set_Active_Page").Visible());
        EXPECT_TRUE(F("FT800_Connection_Page").Visible());
        EXPECT_TRUE(F("FT800_TP_page").Visible());
        EXPECT_FALSE(F("TFT_Connection_Page").Visible());
        // The two names share their pages but not the group on them: FT800 shows the ADC group and
        // FT801 the CTSE group, never both.
        const bool resistive = QString(name) == "FT800";
        EXPECT_EQ(F("ADCGroupBox_FT800").Visible(), resistive);
        EXPECT_EQ(F("CTSEGroupBox_FT800").Visible(), !resistive);
        // The group and the calibration block move in opposite directions: FT800 has them at 17
        // and 223, FT801 at 50 and 190. This checks the function that computes the positions, not
        // where the fields ended up.
        const TFt800TouchTops tops = Ft800TouchGroupTops(resistive);
        EXPECT_EQ(tops.GroupTop, resistive ? 17 : 50);
        EXPECT_EQ(tops.CalibrationTop, resistive ? 223 : 190);
    }
    // Leaving the family must lift its locks. The touch choice and the check box become usable
    // again and the default text returns.
    Store->ControllerCB.SetText("HX8347-D");
    EXPECT_TRUE(Store->TouchPanelControllerlCB.Enabled());
    EXPECT_TRUE(F("SetActiveCB").Enabled());
    EXPECT_EQ(F("TouchControllerInfolbl").Caption(), TProjectSettings::DefaultTouchInfo());
}

TEST_F(RulesTest, TouchKindsChooseTheirPages)
{
    SelectCompiler("korvaC PRO for ARM");
    // "Default" stands last so that its row follows TSC2006 and has to bring the default page and
    // text back.
    const struct {
        const char* Touch;
        const char* Page;
    } cases[] = {{"STMPE610", "STMPE610_TP_Page"}, {"TSC2006", "TIVA_TP_Page"}, {"Default", "Default_TP_Page"}};
    for (const auto& c : cases) {
        Store->TouchPanelControllerlCB.SetText(c.Touch);
        // Each of the four pages is checked for every touch kind, so a page left open from the row
        // before fails just like a missing one. The FT800 page matches no row and must stay hidden
        // throughout.
        for (const char* page : {"STMPE610_TP_Page", "TIVA_TP_Page", "Default_TP_Page", "FT800_TP_page"})
            EXPECT_EQ(F(page).Visible(), QString(page) == c.Page) << c.Touch << " " << page;
        EXPECT_TRUE(F("TouchControllerInfolbl").Caption().startsWith(
            QString(c.Touch) == "Default" ? "Default touch panel" : QString(c.Touch) + " touch controller"));
    }
}

TEST_F(RulesTest, MissingCatalogueIsReportedAndChangesNothing)
{
    // The old store goes before the file is removed and a new one is made afterwards, so it has
    // never had this catalogue to read.
    Store.reset();
    Shown.Clear();
    QFile::remove(Home.File("Board Defs/Controllers.xml"));
    Make(false);
    // Taken before the failed choice, to show that a controller whose sizes cannot be read leaves
    // the old size list standing.
    const QStringList sizes = Store->SizeCB.Items();
    Store->ControllerCB.SetText("ILI9341_8bit");
    ASSERT_EQ(Shown.Shown.size(), 1u);
    const TTaskDialogSpec& spec = Shown.Last();
    EXPECT_EQ(spec.Instruction, "Cannot find controllers file");
    EXPECT_EQ(spec.Content, "Cannot find file with controllers descriptions.");
    EXPECT_EQ(spec.ExpandedText, "File \"" + QFileInfo(Home.File("Board Defs/Controllers.xml")).absoluteFilePath() +
                                     "\" does not exist. Back up your projects and reinstall the application.");
    EXPECT_EQ(Store->SizeCB.Items(), sizes);
    // A second action with the file still missing has to report again; having shown the message
    // once does not silence it.
    Shown.Clear();
    Store->LoadCustomBoard();
    EXPECT_EQ(Messages(), QStringList{"Cannot find controllers file"});
}

// One piece of work (the start, the opening of a project) that reads the missing catalogue again and again
// reports it once; the next user action reports it again.
TEST_F(RulesTest, MissingCatalogueIsReportedOnceWithinOnePieceOfWork)
{
    Store.reset();
    QFile::remove(Home.File("Board Defs/Controllers.xml"));
    Make(false);
    {
        // The lifetime of this object marks the piece of work. Three actions run while it lives
        // and together give one message; when the block closes, reporting is back to normal.
        const TCatalogueReportedOnce once;
        Store->LoadControllers();
        Store->ControllerCB.SetText("ILI9341_8bit");
        Store->LoadCustomBoard();
        EXPECT_EQ(Messages(), QStringList{"Cannot find controllers file"});
    }
    Shown.Clear();
    Store->LoadCustomBoard();
    EXPECT_EQ(Messages(), QStringList{"Cannot find controllers file"});
}

TEST_F(RulesTest, IllFormedCatalogueOrBoardIsReportedWithoutACrash)
{
    // The file exists but its elements are never closed, so parsing fails. That leads to a
    // different message from the one for a missing file.
    Home.WriteFile("Board Defs/Controllers.xml", "<CONTROLLERS><HX8347-D>");
    Home.WriteFile("Board Defs/Bad_Board.xml", "<Bad_Board><SIZE>");
    // The board list is filled again so that the file just written can be selected by name.
    Store->FillBoardList();
    Shown.Clear();
    Store->ControllerCB.SetText("ILI9341_8bit");
    EXPECT_EQ(Messages(), QStringList{"Error occured while loading controller."});
    Shown.Clear();
    SelectBoard("Bad_Board");
    // A board that fails to load must not remain as the current board in part.
    EXPECT_FALSE(Store->FBoard);
    EXPECT_EQ(Messages(), QStringList{"Cannot load board definition"});
}

TEST_F(RulesTest, TheCatalogueIsReadAgainOnceItsBytesChange)
{
    // The sizes of a controller come from the catalogue as it stands at each choice: a file changed to one of the
    // same length, then to an ill-formed one, is never answered from an earlier reading.
    const QString file = QStringLiteral("Board Defs/Controllers.xml");
    // The bytes are kept so that one size can be altered in place, leaving the rest of the
    // catalogue valid.
    QByteArray bytes = ReadAll(Home.File(file));
    // Goes through another controller first. Without that, choosing the controller already
    // selected would be no change and its sizes might not be looked up.
    auto choose = [this](const char* controller) {
        Store->ControllerCB.SetText("ILI9341_8bit");
        Store->ControllerCB.SetText(QLatin1String(controller));
    };
    choose("HX8347-D");
    EXPECT_TRUE(Store->SizeCB.Items().contains("480x272"));
    const qsizetype size = bytes.size();
    // Replaces each occurrence, so opening and closing tags that end this way still match and the
    // file stays well formed. One digit changes and the length does not, so a reading remembered
    // by file size alone would give the old answer.
    bytes.replace("_480x272>", "_480x273>");
    ASSERT_EQ(bytes.size(), size);
    Home.WriteFile(file, bytes);
    choose("HX8347-D");
    EXPECT_TRUE(Store->SizeCB.Items().contains("480x273"));
    EXPECT_FALSE(Store->SizeCB.Items().contains("480x272"));
    Home.WriteFile(file, "<CONTROLLERS><HX8347-D>");
    Shown.Clear();
    Store->ControllerCB.SetText("ILI9341_8bit");
    EXPECT_EQ(Messages(), QStringList{"Error occured while loading controller."});
}

// Selecting a board narrows the compilers to its family and locks the controller, size and touch
// choices that the board dictates.
TEST_F(RulesTest, ArmStBoardOffersTheArmCompilersAndDevices)
{
    SelectBoard("Tsc_Board");
    ASSERT_TRUE(Store->FBoard);
    EXPECT_EQ(Store->CompilerCB.Items(),
              (QStringList{"korvaC PRO for ARM", "korvaPascal PRO for ARM", "korvaBasic PRO for ARM"}));
    // The ARM devices are kept under 6 although this device sets architecture 7, so both ARM
    // architectures share one list.
    EXPECT_EQ(Store->DeviceCB.Items(), Store->FDeviceLists.List(6));
    EXPECT_EQ(Store->DeviceCB.Text(), "STM32F429ZI");
    EXPECT_EQ(Store->FArchitecture, 7);
    EXPECT_EQ(Store->deviceClock.Text(), "168000000");
    EXPECT_FALSE(Store->ControllerCB.Enabled());
    EXPECT_FALSE(Store->SizeCB.Enabled());
    EXPECT_FALSE(Store->TouchPanelControllerlCB.Enabled());
    EXPECT_EQ(Store->TouchPanelControllerlCB.Text(), "TSC2006");
    // The board's TSC2006 settings come last and hold no pins here; its touch connections fill them.
    EXPECT_EQ(F("TSC2006_CS_Edt").Text(), "");
    // Trailing blanks belong to the entries: "1 ms  " and "544 us  " match, "276 us" does not.
    EXPECT_EQ(F("Stabilization_Time_CB_TSC2006").Text(), "1 ms  ");
    EXPECT_EQ(F("Sense_Time_CB_TSC2006").Text(), "544 us  ");
    EXPECT_EQ(F("Precharge_Time_CB_TSC2006").Text(), "20 us");
    EXPECT_EQ(F("XMIN_TSC2006").Text(), "100");
    EXPECT_EQ(F("TSC2006_THRESHOLD_Edt").Text(), "50");
    EXPECT_TRUE(F("Manual_RB_TSC2006").Checked());
    // Filling the fields from a board is not an edit, even though it sets many of the fields that
    // would mark the board changed if typed into.
    EXPECT_FALSE(Store->FBoardDefChanged);
    EXPECT_EQ(Store->FActivePage, "");
    // The pins of the touch connections arrive in this separate step, which takes the two fields
    // from empty to the board's values.
    Store->ReArrangeConnFields(*Store->FBoard);
    EXPECT_EQ(F("TSC2006_CS_Edt").Text(), "GPIOD_ODR.B13");
    EXPECT_EQ(F("TSC2006_RST_Edt").Text(), "GPIOD_ODR.B14");
}

// A board's own pins stay whichever compiler of its family follows the board. The board's STM device is not
// among the installed ARM devices, so the first one (an LM3S) is taken and sets the plain ARM architecture; the
// compiler the program's default language then picks, or one the user picks later, brings the ST one back.
TEST_F(RulesTest, BoardPinsSurviveACompilerOfTheBoardsFamily)
{
    // The board's name is replaced inside the file as well as in the file name, so the two agree.
    // The new device, STM32F107VC, is missing from the list set below.
    QByteArray board = ReadAll(FixturePath("project_settings/rules/Tsc_Board.xml"));
    board.replace("Tsc_Board", "Stm107_Board").replace("STM32F429ZI", "STM32F107VC");
    Home.WriteFile("Board Defs/Stm107_Board.xml", board);
    // The default language lives in program-wide settings that outlast this test. The guard puts
    // it back even when a failed assertion leaves the function early.
    const auto restore = qScopeGuard([] { ProgramSettings().SetDefaultLanguage(QStringLiteral("korvaC")); });
    const char* const languages[] = {"korvaC", "korvaPascal", "korvaBasic"};
    for (const char* language : languages) {
        SCOPED_TRACE(language);
        Make();
        Store->FDeviceLists.Lists[6] = QStringList{"LM3S9B95", "STM32F429ZI"};
        // Starts outside the board's family, so that the board has to bring about the change to an
        // ARM compiler itself.
        SelectCompiler("korvaC PRO for PIC");
        ProgramSettings().SetDefaultLanguage(QLatin1String(language));
        SelectBoard("Stm107_Board");
        ASSERT_TRUE(Store->FBoard);
        // Confirms the setup: the board's device was not found and the first entry was taken.
        // Otherwise the passage from one ARM architecture to the other would not be exercised.
        ASSERT_EQ(Store->DeviceCB.Text(), "LM3S9B95");
        EXPECT_EQ(Store->CompilerCB.Text(), QLatin1String(language) + QStringLiteral(" PRO for ARM"));
        EXPECT_EQ(F("LabeledEdit0").LabelCaption(), "TFT_DataPort");
        EXPECT_EQ(F("LabeledEdit0").Text(), "GPIOE_ODR");
        // Goes through all three ARM compilers, including the one already chosen, and the data
        // port must hold after each.
        for (const char* other : languages) {
            SelectCompiler(QLatin1String(other) + QStringLiteral(" PRO for ARM"));
            EXPECT_EQ(F("LabeledEdit0").Text(), "GPIOE_ODR") << other;
        }
    }
    // On "Custom" a change of architecture still takes the catalogue's lines of the new one.
    SelectBoard("Custom");
    SelectCompiler("korvaC PRO for PIC");
    EXPECT_EQ(F("LabeledEdit1").LabelCaption(), "TFT_RST");
    SelectCompiler("korvaC PRO for ARM");
    EXPECT_EQ(F("LabeledEdit0").Text(), "Todo");
    EXPECT_EQ(F("LabeledEdit1").LabelCaption(), "TFT_WR");
    EXPECT_FALSE(F("LabeledEdit2").Visible());
}

TEST_F(RulesTest, BoardIntoTheControls)
{
    const int backups = Host.Backups;
    SelectBoard("Ten_Board");
    ASSERT_TRUE(Store->FBoard);
    // Compared as "more than before" because applying a board may lead to more than one backup.
    EXPECT_GT(Host.Backups, backups);
    EXPECT_EQ(Store->ControllerCB.Text(), "HX8347-D");
    EXPECT_EQ(Store->SizeCB.Text(), "320x240");
    EXPECT_EQ(Store->DeviceCB.Text(), "P18F4520");
    EXPECT_EQ(F("READ_X_CH_NO").Text(), "0");
    EXPECT_EQ(F("ADC_THRESHOLD").Text(), "900");
    EXPECT_EQ(F("YMAX_Edit").Text(), "44");
    EXPECT_TRUE(F("Preset_RB").Checked());
    EXPECT_FALSE(F("Manual_RB").Checked());
    EXPECT_TRUE(F("XMIN_Edit").Enabled());
    EXPECT_TRUE(F("SetActiveCB").Checked());
    EXPECT_TRUE(F("Set_Active_Page").Visible());
    EXPECT_EQ(F("DRIVEX_LEFT").Text(), "LATA0_bit");
    EXPECT_EQ(F("DRIVEY_DOWN_DIRECTION").Text(), "TRISA3_bit");
    EXPECT_EQ(F("InitMCU_Memo").Lines(), (QStringList{"void Init_MCU() {", "  ANSEL = 0;", "}"}));
    EXPECT_EQ(F("GlobalDeclMEMO").Lines(), QStringList{"sbit Mmc_Chip_Select;"});
    // Applying the board filled text fields, check boxes and memos, and none of that may count as
    // a change by the user.
    EXPECT_FALSE(Store->FBoardDefChanged);
}

TEST_F(RulesTest, StmpeBoardWithoutInterruptsLeavesTheInterruptGroupDisabled)
{
    SelectBoard("Stm_Board");
    ASSERT_TRUE(Store->FBoard);
    EXPECT_EQ(Store->FArchitecture, 5);
    EXPECT_EQ(Store->TouchPanelControllerlCB.Text(), "STMPE610");
    EXPECT_FALSE(F("Enable_Interrupts_STMPE610").Checked());
    // The children are checked one by one, since each must be disabled itself and not merely sit
    // in a group whose check box is off.
    for (TSettingsField* f : F("Interrupt_GB_STMPE610").Children())
        EXPECT_FALSE(f->Enabled()) << f->Name().toStdString();
    // Entries 0 and 5 are set and 1 is not, so triggers must be matched individually rather than
    // ticked as a run.
    EXPECT_TRUE(F("Interrupt_Triggers_STMPE610").ItemChecked(0));
    EXPECT_TRUE(F("Interrupt_Triggers_STMPE610").ItemChecked(5));
    EXPECT_FALSE(F("Interrupt_Triggers_STMPE610").ItemChecked(1));
    EXPECT_EQ(F("ADC_Clock_STMPE610").ItemIndex(), 2);
    EXPECT_EQ(F("TP_I2C_Address_STMPE610").Text(), "0x82");
    EXPECT_EQ(F("Rotation_STMPE610").Text(), "270");
    EXPECT_EQ(F("Tracking_Index_STMPE610").Text(), "No window tracking"); // "33" is no entry
    EXPECT_EQ(F("FIFO_Threshold_Size_STMPE610").Text(), "64");
    EXPECT_EQ(F("XMIN_STMPE610").Text(), "7");
    EXPECT_TRUE(F("Preset_RB_STMPE610").Checked()); // "PRESET..." counts as preset
    EXPECT_TRUE(F("XMIN_STMPE610").Enabled());
    // The tracking value that matches no entry was replaced quietly; such a mismatch must not
    // raise a message.
    EXPECT_TRUE(Shown.Shown.empty());
}

TEST_F(RulesTest, TivaAndEveBoardValues)
{
    SelectBoard("Tiva_Board");
    ASSERT_TRUE(Store->FBoard);
    EXPECT_EQ(F("CLOCK_FREQUENCY_TIVA").Text(), "30000000");
    EXPECT_EQ(F("PALLETE_TIVA").Text(), "24 Bit Packed");
    EXPECT_EQ(F("DMA_BURST_SIZE_TIVA").Text(), "4");
    EXPECT_EQ(F("DMA_FIFO_SIZE_TIVA").Text(), "512"); // "1024" is no entry
    EXPECT_FALSE(F("DMA_PING_PONG_TRANSFER_TIVA").Checked());
    EXPECT_TRUE(F("TFT_RESTART_UNDERFLOW_TIVA").Checked()); // "maybe" is no Boolean
    EXPECT_EQ(Store->DeviceCB.Text(), "TM4C129XNCZAD");

    // Loaded into the same store right after the TIVA board, so the FT800 values are also tested
    // against what another controller left behind.
    SelectBoard("Eve_Board");
    ASSERT_TRUE(Store->FBoard);
    EXPECT_TRUE(Store->IsFT800Project());
    EXPECT_EQ(F("RST_FT800").Text(), "LATA0_bit");
    EXPECT_EQ(F("Oscillator_FT800").Text(), "EXTERNAL");
    EXPECT_TRUE(F("Shared_SPI_Lines_FT800").Checked());
    EXPECT_EQ(F("VSynch0_FT800").Text(), "0");
    EXPECT_EQ(F("Rotate_FT800").ItemIndex(), -1); // "90" is no entry
    EXPECT_EQ(F("BackLight_Intensity_FT800").Position(), 77);
    EXPECT_EQ(F("Touch_Mode_FT800").Text(), "CONTINUOUS");
    // The FT801 style touch fields receive values too, so they are filled whichever touch group
    // the controller shows.
    EXPECT_EQ(F("CTouch_Mode_FT800").Text(), "CONTINUOUS");
    EXPECT_EQ(F("Operation_Mode_FT800").Text(), "EXTENDED (MULTI-TOUCH)");
    EXPECT_EQ(F("Transform_A_FT800").Text(), "123");
    EXPECT_TRUE(F("Preset_RB_FT800").Checked());
    EXPECT_TRUE(F("Transform_A_FT800").Enabled());
}

TEST_F(RulesTest, CustomBoardPlaceholders)
{
    SelectBoard("Ten_Board");
    SelectBoard("Custom");
    // The TIVA controller and the TSC2006 chosen below are both refused on PIC.
    SelectCompiler("korvaC PRO for ARM");
    EXPECT_FALSE(Store->FBoard);
    EXPECT_TRUE(Store->ControllerCB.Enabled());
    EXPECT_FALSE(F("Connections_LBL").Visible());
    Store->ControllerCB.SetText("TIVA");
    EXPECT_EQ(F("PALLETE_TIVA").Text(), "16 Bit Palettized");
    EXPECT_EQ(F("DATA_LOADING_TIVA").Text(), "Load Pallete and Data");
    EXPECT_EQ(F("DMA_BURST_SIZE_TIVA").Text(), "8");
    EXPECT_EQ(F("DMA_FIFO_SIZE_TIVA").Text(), "512");
    EXPECT_EQ(F("DMA_PRIORITY_TIVA").Text(), "DMA priority 7");
    EXPECT_EQ(F("CLOCK_FREQUENCY_TIVA").Text(), "Todo");
    EXPECT_EQ(F("LabeledEdit27").LabelCaption(), "Label_27");
    EXPECT_EQ(F("LabeledEdit27").Text(), "Todo");
    EXPECT_EQ(F("READ_X_CH_NO").Text(), "Todo");
    EXPECT_EQ(F("SetIndex_Memo").Lines().value(0), "void Set_Index(unsigned short index) {");

    Store->TouchPanelControllerlCB.SetText("TSC2006");
    EXPECT_EQ(F("TSC2006_CS_Edt").Text(), "Todo");
    EXPECT_EQ(F("Stabilization_Time_CB_TSC2006").Text(), "500 us");
    EXPECT_EQ(F("ADC_Resolution_CB_TSC2006").Text(), "12-bit resolution");

    Store->ControllerCB.SetText("FT801");
    EXPECT_EQ(F("CTouch_Mode_FT800").Text(), "CONTINUOUS");
    EXPECT_EQ(F("Operation_Mode_FT800").Text(), "COMPATIBILITY (SINGLE-TOUCH)");
    EXPECT_EQ(F("Render_FT800").Text(), "NORMAL");
    EXPECT_EQ(F("Transform_F_FT800").Text(), "Todo");
}

TEST_F(RulesTest, CustomBoardLoadSelectsTheControllerOrTheDefault)
{
    // Sets the name the custom board is to start from. A known name is selected as it is, and an
    // unknown one ends at HX8347-D instead of leaving the combo without a valid controller.
    Store->SetControllerName("ILI9341_8bit");
    Store->LoadCustomBoard();
    EXPECT_EQ(Store->BoardCB.Text(), "Custom");
    EXPECT_EQ(Store->ControllerCB.Text(), "ILI9341_8bit");
    EXPECT_FALSE(F("SetActiveCB").Checked());
    Store->SetControllerName("NoSuchController");
    Store->LoadCustomBoard();
    EXPECT_EQ(Store->ControllerCB.Text(), "HX8347-D");
}

// A "Custom" board on an ST device with typed pins and calibration. Every compiler for ARM keeps the device, its
// architecture and every value without a word. A compiler for PIC asks before it replaces typed pins: "Yes"
// keeps them, "No" takes the PIC lines; either way a compiler for ARM again brings the device and the pins back.
TEST_F(RulesTest, CustomBoardKeepsItsDeviceAndTypedPinsThroughCompilerChanges)
{
    // Five of these are pins or a channel, and XMIN_Edit is a calibration value. The difference
    // matters below, because replacing the pins must leave the calibration alone.
    const std::pair<const char*, const char*> typed[] = {{"LabeledEdit0", "GPIOE_ODR"},    {"LabeledEdit1", "GPIOF_ODR.B11"},
                                                         {"DRIVEX_LEFT", "GPIOB_ODR.B1"},  {"DRIVEY_DOWN", "GPIOB_ODR.B0"},
                                                         {"READ_X_CH_NO", "8"},            {"XMIN_Edit", "220"}};
    // True when every typed text is still there and the ARM layout is too: the second line is
    // TFT_WR, the third is hidden and there are no direction fields. Keeping the pins therefore
    // means keeping their captions and visibility as well.
    auto keepsPins = [&] {
        for (const auto& [field, text] : typed)
            if (F(QLatin1String(field)).Text() != QLatin1String(text))
                return false;
        return F("LabeledEdit1").LabelCaption() == "TFT_WR" && F("LabeledEdit1").Visible() &&
               !F("LabeledEdit2").Visible() && !F("DRIVEX_LEFT_DIRECTION").Visible();
    };
    // Counts this one question by its instruction, so other boxes shown by the same step do not
    // disturb the result.
    auto pinQuestions = [this] {
        return std::count_if(Shown.Shown.begin(), Shown.Shown.end(),
                             [](const TTaskDialogSpec& d) { return d.Instruction == "Keep your pins?"; });
    };
    // The whole path runs once for each answer on a newly made store, so nothing kept from the
    // "Yes" run can help the "No" run.
    for (const int answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer == mrYes ? "Yes" : "No");
        Make();
        SelectBoard("Custom");
        SelectCompiler("korvaC PRO for PIC");
        SelectCompiler("korvaC PRO for ARM"); // placeholders only: nothing to ask
        // The device is selected by its index in the list, which makes it an ST device and sets
        // architecture 7. The checks below depend on that.
        Store->DeviceCB.SetItemIndex(Store->DeviceCB.IndexOfItem("STM32F429ZI"));
        ASSERT_EQ(Store->FArchitecture, 7);
        for (const auto& [field, text] : typed)
            F(QLatin1String(field)).SetText(QLatin1String(text));
        ASSERT_TRUE(keepsPins());
        EXPECT_EQ(Messages(), QStringList());

        for (const char* compiler : {"korvaPascal PRO for ARM", "korvaBasic PRO for ARM", "korvaC PRO for ARM"}) {
            SelectCompiler(QLatin1String(compiler));
            EXPECT_EQ(Store->DeviceCB.Text(), "STM32F429ZI") << compiler;
            EXPECT_EQ(Store->FArchitecture, 7) << compiler;
            EXPECT_TRUE(keepsPins()) << compiler;
        }
        EXPECT_EQ(Messages(), QStringList());

        // The answer has to be in place before the compiler is chosen, because the question comes
        // up during the selection.
        Shown.Answer(answer);
        SelectCompiler("korvaPascal PRO for PIC");
        ASSERT_EQ(pinQuestions(), 1);
        // The text names the lines by their captions and starts with the family they were typed
        // for, so the user can see which pins are at stake.
        for (const char* name : {"for ARM: TFT_DataPort, TFT_WR, ", "DriveX_Left", "DriveY_Down"})
            EXPECT_TRUE(Shown.Last().Content.contains(QLatin1String(name))) << Shown.Last().Content.toStdString();
        EXPECT_FALSE(Shown.Last().Content.contains("XMin")); // kept: not named
        EXPECT_TRUE(Shown.Last().Content.contains("The compiler for PIC")) << Shown.Last().Content.toStdString();
        // The answer concerns the pins alone. Architecture and device list change to PIC after
        // "No" and "Yes" alike.
        EXPECT_EQ(Store->FArchitecture, 1);
        EXPECT_EQ(Store->DeviceCB.Items(), Store->FDeviceLists.List(1));
        // After "Yes" even the ARM captions stay while a PIC compiler is selected; after "No" the
        // PIC lines take their place.
        EXPECT_EQ(keepsPins(), answer == mrYes);
        if (answer == mrNo) {
            EXPECT_EQ(F("LabeledEdit1").LabelCaption(), "TFT_RST");
            EXPECT_EQ(F("LabeledEdit0").Text(), "Todo");
            EXPECT_EQ(F("DRIVEX_LEFT").Text(), "Todo");
        }
        EXPECT_EQ(F("XMIN_Edit").Text(), "220"); // no compiler has calibration values of its own

        Shown.Clear();
        SelectCompiler("korvaC PRO for ARM");
        // Nothing was typed while on PIC, so the way back has nothing to ask about, and the device
        // and pins return in both runs.
        EXPECT_EQ(pinQuestions(), 0);
        EXPECT_EQ(Store->DeviceCB.Text(), "STM32F429ZI");
        EXPECT_EQ(Store->FArchitecture, 7);
        EXPECT_TRUE(keepsPins());
    }
    // Pins typed on PIC are asked about on the way back to ARM too; "No" brings back the ARM pins as the user left
    // them.
    F("LabeledEdit0").SetText("PORTD");
    Shown.Clear();
    Shown.Answer(mrNo);
    SelectCompiler("korvaC PRO for PIC");
    ASSERT_EQ(pinQuestions(), 1);
    // A pin typed on PIC now competes with the ARM pins kept from before. Answering "No" gives up
    // PORTB and brings PORTD back.
    F("LabeledEdit0").SetText("PORTB");
    Shown.Clear();
    Shown.Answer(mrNo);
    SelectCompiler("korvaC PRO for ARM");
    EXPECT_EQ(pinQuestions(), 1);
    // The full stop right after the first caption shows that one pin is named: the other PIC lines
    // still hold placeholders and are not worth a question.
    EXPECT_TRUE(Shown.Last().Content.contains("for PIC: TFT_DataPort.")) << Shown.Last().Content.toStdString();
    EXPECT_EQ(F("LabeledEdit0").Text(), "PORTD");
    // A board applied brings its own values: nothing of the "Custom" board's comes back later.
    SelectBoard("Ten_Board");
    SelectBoard("Custom");
    // Going back to "Custom" must start afresh, so the values kept for each family have to be gone
    // once a board has been applied.
    EXPECT_TRUE(Store->FFamilyBoards.empty());
}
