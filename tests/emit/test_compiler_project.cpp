/*
 * Checks the answers and files that emission derives from the project settings: the compiler
 * project's extension, library choice, touch options, board and device questions, page addresses,
 * the Check_TP call and the copied types header. Most tests change a TEmitFixture step by step and
 * pass its Env to the function under test. Settings and quirks carry over from one step to the
 * next, so the order of steps within a test matters. The last test covers the folder and text
 * replacement helpers on real temporary files.
 */
#include "emit/CompilerProject.h"
#include "emit/OutputSet.h"

#include "EmitFixture.h"
#include "support/TestSupport.h"

#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CompilerProject, Extension)
{
    struct Case { int language; int arch; const char* ext; };
    // The language gives the first part (".kc", ".kp" or ".kb") and the architecture the rest, so
    // 3 and 8 make ".kb" + "pf9". Architectures 6 and 7 share "par". A value of 0 drops its own
    // part only: language 0 with architecture 1 leaves "ppi", language 1 with architecture 0
    // leaves ".kc".
    const Case cases[] = {{3, 8, ".kbpf9"}, {1, 6, ".kcpar"}, {1, 7, ".kcpar"}, {2, 4, ".kpp51"}, {1, 1, ".kcppi"},
                          {2, 2, ".kppds"}, {3, 3, ".kbpav"}, {1, 5, ".kcp32"}, {0, 1, "ppi"},    {1, 0, ".kc"}};
    TEmitFixture f;
    for (const auto& c : cases) {
        f.Settings.FLanguage = c.language;
        f.Settings.FArchitecture = c.arch;
        EXPECT_EQ(CompilerProjectExtension(f.Env), c.ext) << c.language << " " << c.arch;
    }
}

TEST(CompilerProject, ControllerQuestions)
{
    TEmitFixture f;
    // Kind 0 gives the fixture's catalogue name, which belongs to no kind, so an unknown
    // controller is checked to answer no to both questions.
    for (int kind = 0; kind <= 20; ++kind) {
        f.Controller(kind);
        const bool is16 = kind == 2 || kind == 4 || kind == 6 || kind == 7 || kind == 9 || kind == 10 || kind == 14;
        EXPECT_EQ(IsController16Bit(f.Env), is16) << kind;
        EXPECT_EQ(IsHX8347DOrILI9341_8bit(kind), kind == 1 || kind == 5) << kind;
    }
    // Kind 10 is a 16-bit controller, so from here the architecture alone decides. 1, 3, 6 and 8
    // take the 16-bit library, 2 and 5 the 16-bit data port, and 0, 4 and 7 neither; no
    // architecture gets both.
    f.Controller(10);
    for (int arch = 0; arch <= 8; ++arch) {
        f.Settings.FArchitecture = arch;
        EXPECT_EQ(Uses16BitTFTLibrary(f.Env), arch == 1 || arch == 3 || arch == 6 || arch == 8) << arch;
        EXPECT_EQ(Uses16BitDataPort(f.Env), arch == 2 || arch == 5) << arch;
    }
    // A listed board takes the 16-bit library whatever the controller; the name is compared with case.
    f.Controller(1);
    // The loop left the architecture at 8, which can take the library, but controller 1 is not
    // 16-bit. Only the board name can therefore turn the answer to true.
    f.Quirks.SetNames(TBoardQuirks::Boards16BitTFT, {"WideBoard"});
    f.Text("BoardCB", "wideboard");
    EXPECT_FALSE(Uses16BitTFTLibrary(f.Env));
    f.Text("BoardCB", "WideBoard");
    EXPECT_TRUE(Uses16BitTFTLibrary(f.Env));
}

TEST(CompilerProject, SSD1963Backlight)
{
    struct Case { const char* board; int kind; int arch; bool expected; };
    // Board, controller kind and architecture must all fit: the third, fourth and fifth rows each
    // change one value of the first row and turn the answer to false. The last row qualifies
    // through the table entry set below, which is found inside the board name without regard to
    // case.
    const Case cases[] = {
        {"Demo Plus v2", 10, 6, true}, {"Demo Plus v2", 15, 5, true}, {"Demo Plus v2", 10, 1, false},
        {"Demo Plus v2", 2, 6, false},  {"Demo", 10, 6, false},        {"Glow7 board", 10, 7, true},
    };
    TEmitFixture f;
    f.Quirks.SetNames(TBoardQuirks::SSD1963BacklightFragments, {"glow7"});
    for (const auto& c : cases) {
        f.Text("BoardCB", c.board);
        f.Controller(c.kind);
        f.Settings.FArchitecture = c.arch;
        EXPECT_EQ(UsesSSD1963Backlight(f.Env), c.expected) << c.board << " " << c.kind << " " << c.arch;
    }
}

TEST(CompilerProject, TouchPageQuestions)
{
    struct Case { int controller; int touch; const char* preset; const char* enable; };
    // The display controller is looked at before the touch controller: kind 16 uses the FT800 page
    // although touch kind 2 alone would pick STMPE610. The two names of a page need not share an
    // ending, as TSC2006 and TIVA show in the last row.
    const Case cases[] = {{16, 2, "Preset_RB_FT800", "EnableTPCheckBox_FT800"},
                          {1, 1, "Preset_RB", "EnableTPCheckBox"},
                          {1, 2, "Preset_RB_STMPE610", "EnableTPCheckBox_STMPE610"},
                          {20, 3, "Preset_RB_TSC2006", "EnableTPCheckBox_TIVA"}};
    for (const auto& c : cases) {
        // A new fixture for each row, so that no option checked for an earlier page is still on.
        TEmitFixture f;
        f.Controller(c.controller);
        f.Touch(c.touch);
        // The other pages' options are on: only the active page counts.
        for (const char* name : {"Preset_RB_FT800", "Preset_RB", "Preset_RB_STMPE610", "Preset_RB_TSC2006",
                                 "EnableTPCheckBox_FT800", "EnableTPCheckBox", "EnableTPCheckBox_STMPE610",
                                 "EnableTPCheckBox_TIVA"})
            f.Check(name);
        // With only the active page's options off, reading a wrong page would give true here.
        // Switching them on again then shows that these two options do decide.
        f.Check(c.preset, false).Check(c.enable, false);
        EXPECT_FALSE(TouchPresetSelected(f.Env)) << c.preset;
        EXPECT_FALSE(TouchPanelEnabled(f.Env)) << c.enable;
        f.Check(c.preset).Check(c.enable);
        EXPECT_TRUE(TouchPresetSelected(f.Env)) << c.preset;
        EXPECT_TRUE(TouchPanelEnabled(f.Env)) << c.enable;
    }
    // An unknown touch controller name reads as the resistive panel.
    TEmitFixture f;
    // Nothing else is checked in this fixture, so a true answer can come only from the two plain
    // options.
    f.Settings.SetTouchControllerName("xyz");
    f.Check("Preset_RB").Check("EnableTPCheckBox");
    EXPECT_TRUE(TouchPresetSelected(f.Env));
    EXPECT_TRUE(TouchPanelEnabled(f.Env));
}

TEST(CompilerProject, SettingsAndBoardQuestions)
{
    TEmitFixture f;
    f.Settings.Field("SPI_No_FT800").SetLabelCaption("spi_no");
    f.Settings.Field("CS_FT800").SetLabelCaption("CS");
    EXPECT_TRUE(IsSpiNoPin(f.Env, "SPI_No_FT800"));
    EXPECT_FALSE(IsSpiNoPin(f.Env, "CS_FT800"));
    EXPECT_FALSE(IsSetActiveChecked(f.Env));
    f.Check("SetActiveCB");
    EXPECT_TRUE(IsSetActiveChecked(f.Env));
    // The device name is compared with case: the same name in lower case is not recognised.
    f.Text("DeviceCB", "STM32F107VC");
    EXPECT_TRUE(IsSTM32Device(f.Env));
    f.Text("DeviceCB", "stm32f107vc");
    EXPECT_FALSE(IsSTM32Device(f.Env));

    // The lists do not compare alike. Media and calibration boards are found whatever the case
    // ("MEDIA BOARD", "calboard"), while pin-select and orientation-locked boards need the exact
    // spelling. Changing one comparison to match the others would alter which boards are
    // recognised.
    f.Quirks.SetNames(TBoardQuirks::MediaBoards, {"Media Board"});
    f.Quirks.SetNames(TBoardQuirks::PinSelectBoards, {"PinBoard"});
    f.Quirks.SetNames(TBoardQuirks::OrientationLockedBoards, {"Locked"});
    f.Quirks.SetNames(TBoardQuirks::CalibrationListBoards, {"CalBoard"});
    EXPECT_TRUE(IsMediaBoardName(f.Env, "MEDIA BOARD"));
    EXPECT_TRUE(IsPinSelectBoard(f.Env, "PinBoard"));
    EXPECT_FALSE(IsPinSelectBoard(f.Env, "pinboard"));
    EXPECT_TRUE(IsOrientationLockedBoardName(f.Env, "Locked"));
    // BoardForcesOrientation takes the name from the BoardCB field, where the check before it was
    // given the name directly.
    f.Text("BoardCB", "locked");
    EXPECT_FALSE(BoardForcesOrientation(f.Env));
    f.Text("BoardCB", "Locked");
    EXPECT_TRUE(BoardForcesOrientation(f.Env));
    f.Text("BoardCB", "calboard");
    EXPECT_TRUE(IsCalibrationListBoard(f.Env));

    EXPECT_TRUE(IsLargeAvrDevice("atxmega256a3u"));
    EXPECT_TRUE(IsLargeAvrDevice("ATmega2560"));
    EXPECT_FALSE(IsLargeAvrDevice("ATmega128"));
    EXPECT_FALSE(IsLargeAvrDevice(""));
}

TEST(CompilerProject, LibraryFlags)
{
    TEmitFixture f;
    f.Controller(1);
    f.Text("ControllerCB", "HX8347-D").Check("EnableTPCheckBox");
    ComputeLibraryFlags(f.Env);
    // The whole set is compared, so a flag too many fails as well as a missing one.
    EXPECT_EQ(f.Gen.LibraryFlags, std::uint32_t(lfTouchPanel | lfTFT));

    f.Controller(18);
    f.Text("ControllerCB", "FT810").Check("BinaryRB");
    f.Gen.HasStaticScreens = true;
    // EnableTPCheckBox is still on from the first part, yet neither lfTouchPanel nor lfTFT is
    // expected: each call works out the flags anew and adds nothing to the earlier result.
    ComputeLibraryFlags(f.Env);
    EXPECT_EQ(f.Gen.LibraryFlags, std::uint32_t(lfFT810 | lfExternalResources | lfStaticScreens));

    // The 16-bit library wins over the FT8xx libraries.
    f.Controller(2);
    f.Text("ControllerCB", "ILI9340_SPI_x");
    f.Gen.HasStaticScreens = false;
    // The options of the earlier parts are cleared, otherwise their flags could join the two
    // expected below.
    f.Check("BinaryRB", false).Check("EnableTPCheckBox", false);
    ComputeLibraryFlags(f.Env);
    EXPECT_EQ(f.Gen.LibraryFlags, std::uint32_t(lfTFT16bit | lfPortExpander));
}

TEST(CompilerProject, Catalogues)
{
    TEmitFixture f;
    f.Text("CompilerCB", "korvaC PRO for PIC").Text("BoardCB", "Demo");
    // With nothing in the table the answer is an empty address, not an error.
    EXPECT_EQ(CompilerPageUrl(f.Env), "");
    EXPECT_EQ(McuDatasheetUrl(f.Env), "");
    // The key is in lower case on purpose: the compiler name in the field has another case and
    // must still find it.
    f.Quirks.SetValue(TBoardQuirks::CompilerPages, "korvac pro for pic", "https://example.org/c-pic");
    f.Quirks.SetValue(TBoardQuirks::BoardPages, "Demo", "https://example.org/demo");
    f.Quirks.SetValue(TBoardQuirks::EveBoardPages, "Eve", "https://example.org/eve");
    // The PIC, AVR and ARM entries are beginnings that the device name is added to, hence the
    // closing slash; the FT90x entry is a complete address.
    f.Quirks.SetValue(TBoardQuirks::McuDatasheets, "PIC", "https://example.org/pic/");
    f.Quirks.SetValue(TBoardQuirks::McuDatasheets, "AVR", "https://example.org/avr/");
    f.Quirks.SetValue(TBoardQuirks::McuDatasheets, "ARM", "https://example.org/arm/");
    f.Quirks.SetValue(TBoardQuirks::McuDatasheets, "FT90x", "https://example.org/ft90x.pdf");
    EXPECT_EQ(CompilerPageUrl(f.Env), "https://example.org/c-pic");
    EXPECT_EQ(BoardPageUrl(f.Env), "https://example.org/demo");
    EXPECT_EQ(EveBoardPageUrl(f.Env), "");

    struct Case { int arch; const char* device; const char* url; };
    // The leading P of a device becomes "PIC" for architectures 1 and 5 and "dsPIC" for 2, so
    // "P30F6014A" ends as "dsPIC30F6014A". AVR names are kept and get ".aspx", and architecture 6
    // adds the name unchanged. The rows for 7 and 4 expect no address, and 8 gives the same
    // document whatever the device.
    const Case cases[] = {
        {1, "P18F8520", "https://example.org/pic/PIC18F8520"},
        {2, "P30F6014A", "https://example.org/pic/dsPIC30F6014A"},
        {2, "P33FJ256GP710A", "https://example.org/pic/dsPIC33FJ256GP710A"},
        {5, "P32MX460F512L", "https://example.org/pic/PIC32MX460F512L"},
        {3, "ATmega128", "https://example.org/avr/ATmega128.aspx"},
        {6, "LM3S9B95", "https://example.org/arm/LM3S9B95"},
        {7, "STM32F107VC", ""},
        {4, "AT89S8253", ""},
        {8, "FT900", "https://example.org/ft90x.pdf"},
    };
    for (const auto& c : cases) {
        f.Settings.FArchitecture = c.arch;
        f.Text("DeviceCB", c.device);
        EXPECT_EQ(McuDatasheetUrl(f.Env), c.url) << c.device;
    }
}

TEST(CompilerProject, ProgramBoardQuirksFileLoads)
{
    TTempProgramFolder folder;
    // A line starting with a semicolon is skipped even if it holds an equals sign. A name with
    // nothing after the sign still counts as listed, and spaces around the sign belong to neither
    // side.
    folder.WriteFile("BoardQuirks.ini", "; comment\r\n[MediaBoards]\r\nMedia One=\r\n; not a board = x\r\n"
                                        "[CompilerPages]\r\nkorvaC PRO for ARM = https://example.org/arm\r\n");
    // Comes after the file is written, so that the program's table is read from it.
    TBoardQuirks::ReloadProgram();
    const TBoardQuirks& quirks = TBoardQuirks::Program();
    EXPECT_EQ(quirks.Names(TBoardQuirks::MediaBoards), QStringList({"Media One"}));
    EXPECT_EQ(quirks.Value(TBoardQuirks::CompilerPages, "KORVAC PRO FOR ARM"), "https://example.org/arm");
    TBoardQuirks::ReloadProgram();

    // The shipped table loads and its catalogues are empty.
    TBoardQuirks shipped;
    // Stops the test on failure, because a table that did not load would be empty too and pass the
    // checks below.
    ASSERT_TRUE(shipped.LoadFile(QStringLiteral(LUMIDESK_SOURCE_DIR) + "/resources/program/BoardQuirks.ini"));
    EXPECT_TRUE(shipped.Names(TBoardQuirks::CompilerPages).isEmpty());
    EXPECT_TRUE(shipped.Names(TBoardQuirks::McuDatasheets).isEmpty());
}

TEST(CompilerProject, UpdateCheckTPCall)
{
    struct Case { bool checked; int language; QStringList lines; QStringList expected; };
    // A call alone on its line is rewritten with fixed indentation: in C "  Check_TP();" becomes
    // four spaces and "//Check_TP();", in Basic an enabled call gets six spaces and loses its
    // quote mark. The Pascal rows with Start_TP but no call gain a last line, commented out when
    // unchecked. On a shared line C and Pascal can close a comment before the statement ends; a
    // Basic comment runs to the end of the line, so that row stays as it is. Language 0 changes
    // nothing.
    const Case cases[] = {
        {false, 1, {"  Start_TP();", "  Check_TP();", "}"}, {"  Start_TP();", "    //Check_TP();", "}"}},
        {true, 3, {"  'Check_TP()", "end."}, {"      Check_TP()", "end."}},
        {true, 2, {"Start_TP();", "end."}, {"Start_TP();", "end.", "        Check_TP();"}},
        {false, 2, {"Start_TP();", "end."}, {"Start_TP();", "end.", "        //Check_TP();"}},
        // A call sharing its line with the user's code is switched in place; the statement keeps its shape.
        {false, 1, {"  while (1) Check_TP();", "}"}, {"  while (1) /*Check_TP()*/;", "}"}},
        {true, 1, {"  if (ready) /*Check_TP()*/;", "}"}, {"  if (ready) Check_TP();", "}"}},
        {false, 2, {"    if Ready then Check_TP();", "end."}, {"    if Ready then {Check_TP()};", "end."}},
        {false, 3, {"    if Ready then Check_TP()", "end."}, {"    if Ready then Check_TP()", "end."}},
        // The last line is never searched.
        {true, 1, {"x", "Check_TP();"}, {"x", "Check_TP();"}},
        {true, 1, {"Start_TP();"}, {"Start_TP();"}},
        {true, 1, {}, {}},
        {true, 0, {"Check_TP();", "}"}, {"Check_TP();", "}"}},
    };
    for (const auto& c : cases) {
        // The call edits the list in place, so it gets a copy and the row stays intact for the
        // failure message.
        QStringList lines = c.lines;
        UpdateCheckTPCall(c.checked, TLanguage(c.language), &lines);
        EXPECT_EQ(lines, c.expected) << c.lines.join('|').toStdString();
    }
    // A null list must be accepted; the test passes here if the call simply returns.
    UpdateCheckTPCall(true, TLanguage::C, nullptr);
}

TEST(CompilerProject, ControllerTypesHeader)
{
    TTempProgramFolder folder;
    // Each header has its own content, so the checks below can tell which of the two was copied.
    folder.WriteFile("Resources/FT800_Types.h", "// 800\r\n");
    folder.WriteFile("Resources/FT810_Types.h", "// 810\r\n");
    TEmitFixture f;
    TOutputSet output;
    // The copy goes into this set and not to disk, under the output folder joined with the
    // header's name.
    f.Gen.Output = &output;
    f.Context.OutputFolder = "/out/";
    f.Settings.FLanguage = 1;
    f.Controller(17);
    EXPECT_TRUE(CopyControllerTypesHeader(f.Env));
    EXPECT_EQ(output.Bytes("/out/FT800_Types.h"), "// 800\r\n");
    f.Controller(19);
    EXPECT_TRUE(CopyControllerTypesHeader(f.Env));
    EXPECT_EQ(output.Bytes("/out/FT810_Types.h"), "// 810\r\n");

    f.Settings.FLanguage = 2; // nothing to copy in Pascal
    // Emptied so that the count shows what the next call writes; having nothing to copy still
    // counts as success.
    output.Clear();
    EXPECT_TRUE(CopyControllerTypesHeader(f.Env));
    EXPECT_EQ(output.Count(), 0);

    f.Settings.FLanguage = 1;
    // With its source gone the copy must fail, name the header in the error and add nothing to the
    // output, which is still empty from the Pascal step.
    QFile::remove(folder.File("Resources/FT810_Types.h"));
    QString error;
    EXPECT_FALSE(CopyControllerTypesHeader(f.Env, &error));
    EXPECT_TRUE(error.contains("FT810_Types.h"));
    EXPECT_EQ(output.Count(), 0);
}

TEST(CompilerProject, LibrariesChangedMessage)
{
    TScriptedDialogs dialogs;
    // While the scope lives, messages go to the scripted dialogs, which record them in the order
    // shown.
    TDialogsScope scope(&dialogs);
    ShowLibrariesChangedMessage(16, false);
    EXPECT_TRUE(dialogs.Shown.empty());
    ShowLibrariesChangedMessage(16, true);
    ShowLibrariesChangedMessage(1, true);
    // Must hold before the entries are read by index. The call with false left no record, so entry
    // 0 belongs to 16 and entry 1 to 1.
    ASSERT_EQ(dialogs.Shown.size(), 2u);
    EXPECT_EQ(dialogs.Shown[0].Content,
              "Project and code generated successfully. Library selection in compilers project have been changed. "
              "\r\nIf you have already opened project in compiler, close it and reopen again to properly load library "
              "selection.");
    EXPECT_EQ(dialogs.Shown[0].MainIcon, TTaskIcon::Information);
    EXPECT_EQ(dialogs.Shown[0].Buttons, int(tbOk));
    EXPECT_EQ(dialogs.Shown[1].Title, "Korvanta Lumidesk");
}

TEST(FileHelpers, FoldersAndReplaceText)
{
    QTemporaryDir dir;
    // None of the three levels exists yet, so ForceFolder has to create the parents as well.
    // Calling it again on the existing folder succeeds too, while an empty path is refused.
    const QString deep = dir.filePath("a/b/c");
    EXPECT_FALSE(FolderExists(deep));
    EXPECT_TRUE(ForceFolder(deep));
    EXPECT_TRUE(FolderExists(deep));
    EXPECT_TRUE(ForceFolder(deep));
    EXPECT_FALSE(FolderExists(""));
    EXPECT_FALSE(ForceFolder(""));

    const QString file = dir.filePath("p.lmdk");
    {
        // The inner block closes the file, so its bytes are on disk before the replacement reads
        // it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Demo_Code\r\ndemo_code caf\xe9\r\n");
    }
    QString error;
    // The search ignores case, so both spellings are replaced. The byte 0xE9 is not valid UTF-8 in
    // this place and must come through unchanged, which a conversion through UTF-8 would not
    // allow.
    ASSERT_TRUE(ReplaceTextInFile(file, "DEMO_code", "Copy_Code", &error)) << error.toStdString();
    EXPECT_EQ(ReadAll(file), QByteArray("Copy_Code\r\nCopy_Code caf\xe9\r\n"));

    // A missing file and a text that cannot be written leave everything as it was and say why.
    EXPECT_FALSE(ReplaceTextInFile(dir.filePath("none.lmdk"), "a", "b", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("none.lmdk")));
    // Cleared so that the next check sees the message of the second failure and not the one left
    // by the first.
    error.clear();
    // The new text is a Chinese character that the file's 8-bit text cannot hold. The call must
    // refuse before it touches the file, as the comparison of the bytes shows.
    EXPECT_FALSE(ReplaceTextInFile(file, "Copy", QString::fromUtf8("\u4e2d"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(file), QByteArray("Copy_Code\r\nCopy_Code caf\xe9\r\n"));
    // An empty old text replaces nothing.
    EXPECT_TRUE(ReplaceTextInFile(file, "", "x"));
    EXPECT_EQ(ReadAll(file), QByteArray("Copy_Code\r\nCopy_Code caf\xe9\r\n"));
}
