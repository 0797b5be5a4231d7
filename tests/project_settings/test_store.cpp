/*
 * Drives the settings store the way its form does and checks the state it derives from each
 * choice. A compiler text is put into its combo box first, and the update calls then read
 * language, architecture and file extension from it. A board brings its memories and code, which
 * fill the media list and the memos for the current language. A fake page records what a size
 * change does to the design page, and temporary program folders supply the board, controller and
 * registry files. Integer codes stand for languages and architectures throughout, with 1 for C, 2
 * for Pascal and 3 for Basic.
 */
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "project_settings/BoardFiles.h"
#include "project_settings/DesignPage.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"
#include "support/TestSupport.h"

namespace {

// Plays both the page and its host, so one object records the calls to either. Current points at
// the object itself; setting it to null imitates a host with no open screen. A copy would still
// point at the object it was copied from, so pass it by address.
struct TFakePage : IDesignPage, IDesignPageHost {
    bool IsPortrait = false;
    QStringList Undo;
    double PaperW = 0, PaperH = 0;
    bool PortraitOrientation = false;
    int Refreshes = 0, TabPlacements = 0;
    IDesignPage* Current = this;

    bool Portrait() const override { return IsPortrait; }
    void PushUndo(const QString& name) override { Undo << name; }
    // Bevel 10 and 96 pixels per inch are the numbers behind the paper sizes expected in
    // SetDisplaySize.
    double BevelWidth() const override { return 10; }
    double PixelsPerInch() const override { return 96; }
    void SetPaper(double w, double h, bool portrait) override
    {
        PaperW = w;
        PaperH = h;
        PortraitOrientation = portrait;
    }
    void Refresh() override { ++Refreshes; }
    void PlaceScreenTabs() override { ++TabPlacements; }
    IDesignPage* CurrentDesignPage() override { return Current; }
};

// Builds a board whose code has deliberate gaps, so tests can see where default code steps in. The
// selected index goes in unchecked, and -1 stands for no selection. The first memory is MMC and
// any further one is FLASH, so a count above 2 repeats that name.
std::unique_ptr<TBoard> BoardWithMemories(int selected, int count = 2)
{
    auto board = std::make_unique<TBoard>();
    board->Name = "B";
    board->SelectedExtMem = selected;
    for (int i = 0; i < count; ++i) {
        auto mem = std::make_unique<TExtMem>();
        mem->Name = i == 0 ? "MMC" : "FLASH";
        // Declarations exist in C only, and the start-up code below in Pascal and C but not in
        // Basic.
        mem->Decl.CCode = QStringList{"decl " + mem->Name};
        board->ExtMems.push_back(std::move(mem));
    }
    board->McuInit.PascalCode = {"procedure Init_MCU();", "  begin", "  end;"};
    board->McuInit.CCode = {"void Init_MCU() {", "}"};
    return board;
}

} // namespace

TEST(Store, ControllerAndTouchKinds)
{
    TProjectSettings store;
    // Names match in any letter case. An empty or unknown name gives 0, the same kind as ILI9341,
    // so 0 alone does not tell that a name was not recognised.
    const std::pair<const char*, int> controllers[] = {
        {"ft810", 18}, {"Tiva", 20}, {"ILI9341", 0}, {"", 0}, {"hx8347-d", 1}, {"ssd1963_8BIT", 15}, {"MyCtrl", 0}};
    for (const auto& [name, kind] : controllers) {
        store.SetControllerName(name);
        EXPECT_EQ(store.ControllerKind(), kind) << name;
    }
    // Here the fallback is 1, the kind that "default" has too.
    const std::pair<const char*, int> touches[] = {{"", 1}, {"stmpe610", 2}, {"xyz", 1}, {"Tsc2006", 3}, {"default", 1}};
    for (const auto& [name, kind] : touches) {
        store.SetTouchControllerName(name);
        EXPECT_EQ(store.TouchControllerKind(), kind) << name;
    }
    // Unlike the kind lookup, the SPI test depends on letter case.
    store.SetControllerName("X_SPI_8bit");
    EXPECT_TRUE(store.IsSpiController());
    store.SetControllerName("x_spi_8bit");
    EXPECT_FALSE(store.IsSpiController());
}

TEST(Store, LanguageArchitectureAndSourceExtensionFromTheCompiler)
{
    TProjectSettings store;
    // The first word decides language and extension, the last one the architecture. PIC32 must
    // give 5 and not be taken for plain PIC, and dsPIC is found in either spelling.
    const struct {
        const char* Compiler;
        int Language;
        int Architecture;
        const char* Ext;
    } cases[] = {
        {"korvaPascal PRO for PIC32", 2, 5, ".kpas"}, {"korvaC PRO for dsPIC", 1, 2, ".c"},
        {"korvaC PRO for DSPIC", 1, 2, ".c"},         {"korvaBasic PRO for AVR", 3, 3, ".kbas"},
        {"korvaC PRO for 8051", 1, 4, ".c"},          {"korvaPascal PRO for FT90x", 2, 8, ".kpas"},
        {"korvaC PRO for ARM", 1, 6, ".c"},
    };
    for (const auto& c : cases) {
        store.CompilerCB.SetText(c.Compiler); // its change handler remembers the previous language
        store.UpdateArchitectureFromCompiler();
        store.UpdateLanguageFromCompiler();
        store.UpdateSourceFileExt();
        EXPECT_EQ(store.FLanguage, c.Language) << c.Compiler;
        EXPECT_EQ(store.FArchitecture, c.Architecture) << c.Compiler;
        EXPECT_EQ(store.Context().SourceFileExt, c.Ext) << c.Compiler;
    }
    // The last two rows go from Pascal (2) to C (1), so 2 is what the change handler kept.
    EXPECT_EQ(store.Context().PreviousLanguage, 2); // the language before the last change
    // Unknown words leave language and architecture as they are.
    store.CompilerCB.SetText("SomeCompiler for Z80");
    store.UpdateArchitectureFromCompiler();
    store.UpdateLanguageFromCompiler();
    EXPECT_EQ(store.FLanguage, 1);
    EXPECT_EQ(store.FArchitecture, 6);
}

TEST(Store, ArmWithAnStmBoardIsArchitectureSeven)
{
    TProjectSettings store;
    auto board = std::make_unique<TBoard>();
    board->DefaultDevice = "STM32F107VC";
    // The board has to be in place before the architecture is worked out, because its STM32
    // default device turns the 6 of a plain ARM compiler into 7.
    store.SetBoard(std::move(board));
    store.CompilerCB.SetText("korvaC PRO for ARM");
    store.UpdateArchitectureFromCompiler();
    EXPECT_EQ(store.FArchitecture, 7);
    TProjectSettings plain;
    plain.CompilerCB.SetText("korvaC PRO for ARM");
    plain.UpdateArchitectureFromCompiler();
    EXPECT_EQ(plain.FArchitecture, 6);
}

TEST(Store, SameFamilyAgainKeepsDevicesAndSelection)
{
    TTempProgramFolder home;
    TProjectSettings store;
    // The test writes no Registry.ini, and the lists expected below are the built-in ones.
    store.FillDevLists(TRegistry(home.File("Registry.ini")));
    store.CompilerCB.SetText("korvaC PRO for AVR"); // a new store already speaks "korvaC PRO for PIC"
    store.CompilerCB.SetText("korvaC PRO for PIC");
    store.UpdateArchitectureFromCompiler();
    EXPECT_EQ(store.DeviceCB.Items(), BuiltInDevices(1));
    EXPECT_EQ(store.DeviceCB.Text(), "P18F4520");
    // A device other than the preselected one, so that a list filled anew would show by losing it.
    // Going from C to Pascal stays within the PIC family and must keep it.
    store.DeviceCB.SetText("P18F87J60");
    store.CompilerCB.SetText("korvaPascal PRO for PIC");
    store.UpdateArchitectureFromCompiler();
    EXPECT_EQ(store.DeviceCB.Text(), "P18F87J60");
    // PIC32 is another family, so both the list and the chosen device are replaced.
    store.CompilerCB.SetText("korvaPascal PRO for PIC32");
    store.UpdateArchitectureFromCompiler();
    EXPECT_EQ(store.DeviceCB.Items(), BuiltInDevices(5));
    EXPECT_EQ(store.DeviceCB.Text(), "P32MX460F512L");
}

TEST(Store, ControllerListsWithAnEmptyCatalogue)
{
    TProjectSettings store;
    // With no catalogue loaded the list holds just the built-in names, and the first one is
    // preselected.
    store.FillControllerList(&store.ControllerCB);
    EXPECT_EQ(store.ControllerCB.Items(), CompatibleControllerNames());
    EXPECT_EQ(store.ControllerCB.Items().first(), "HX8347-D");
    EXPECT_EQ(store.ControllerCB.Items().last(), "TIVA");
    EXPECT_EQ(store.ControllerCB.ItemIndex(), 0);
    store.FillTouchControllerList(&store.TouchPanelControllerlCB);
    EXPECT_EQ(store.TouchPanelControllerlCB.Items(), (QStringList{"Default", "STMPE610", "TSC2006"}));
    EXPECT_EQ(store.TouchPanelControllerlCB.Text(), "Default");
    store.FillControllerList(nullptr); // ignored
    store.FillTouchControllerList(nullptr);
}

TEST(Store, SetDisplaySize)
{
    TProjectSettings store;
    // Without a current screen only the two fields change.
    store.SetDisplaySize("320x240");
    EXPECT_EQ(store.FPageWidth, 320);
    EXPECT_EQ(store.FPageHeight, 240);

    TFakePage page;
    store.SetDesignPageHost(&page);
    // A portrait page swaps the two numbers, so "320x240" is stored as 240 by 320. The paper is
    // given in millimetres without the bevel: 240 / 96 * 25.4 = 63.5.
    page.IsPortrait = true;
    store.SetDisplaySize("320x240");
    EXPECT_EQ(store.FPageWidth, 240);
    EXPECT_EQ(store.FPageHeight, 320);
    EXPECT_TRUE(page.Undo.isEmpty());
    EXPECT_FALSE(page.PortraitOrientation);
    EXPECT_DOUBLE_EQ(page.PaperW, 240 / 96.0 * 25.4);
    EXPECT_DOUBLE_EQ(page.PaperH, 320 / 96.0 * 25.4);

    // In landscape the numbers keep their order and the bevel is added to both sides: 320 + 10 =
    // 330 and 240 + 10 = 250 pixels before the change to millimetres. This path also takes an undo
    // snapshot, with an empty name.
    page.IsPortrait = false;
    store.SetDisplaySize("320x240");
    EXPECT_EQ(store.FPageWidth, 320);
    EXPECT_EQ(store.FPageHeight, 240);
    EXPECT_EQ(page.Undo, (QStringList{""}));
    EXPECT_TRUE(page.PortraitOrientation);
    EXPECT_DOUBLE_EQ(page.PaperW, 330 / 96.0 * 25.4);
    EXPECT_DOUBLE_EQ(page.PaperH, 250 / 96.0 * 25.4);
    // Two size changes have reached the page so far; the one made before the host was set does not
    // count.
    EXPECT_EQ(page.Refreshes, 2);
    EXPECT_EQ(page.TabPlacements, 2);
    // Without undo the page is sized the same and no snapshot is kept.
    page.PaperW = page.PaperH = 0;
    // The paper was zeroed first, so the sizes checked below must come from this call and not from
    // the one before.
    store.SetDisplaySize("320x240", false);
    EXPECT_EQ(page.Undo, (QStringList{""}));
    EXPECT_DOUBLE_EQ(page.PaperW, 330 / 96.0 * 25.4);
    EXPECT_DOUBLE_EQ(page.PaperH, 250 / 96.0 * 25.4);
    EXPECT_EQ(page.Refreshes, 3);

    // Texts that are no size change nothing.
    for (const char* text : {"", "320", "axb", "320x", "x240", "-5x3"}) {
        store.SetDisplaySize(text);
        EXPECT_EQ(store.FPageWidth, 320) << text;
        EXPECT_EQ(store.FPageHeight, 240) << text;
    }
    page.Current = nullptr; // no current screen
    // The new size is still stored, but no page is there to take a snapshot, so the undo count
    // stays at 1.
    store.SetDisplaySize("800x480");
    EXPECT_EQ(store.FPageWidth, 800);
    EXPECT_EQ(page.Undo.size(), 1);
}

TEST(Store, SetBoardFillsTheMediaAndTheExternalMemory)
{
    TProjectSettings store;
    // The language is set before the board, since SetBoard hands it on to the code lists of the
    // board and its memory.
    store.FLanguage = 1;
    store.SetBoard(BoardWithMemories(1));
    EXPECT_EQ(store.MediaCB.Items(), (QStringList{"MMC", "FLASH"}));
    EXPECT_EQ(store.MediaCB.Text(), "FLASH");
    ASSERT_NE(store.FExtMem, nullptr);
    EXPECT_EQ(store.FExtMem->Name, "FLASH");
    EXPECT_EQ(store.FExtMem->Decl.Language, 1);
    EXPECT_EQ(store.FBoard->McuInit.Language, 1);
    EXPECT_FALSE(store.FBoardDefChanged);

    // Index -1 still fills the media list but selects nothing, so there is no external memory.
    store.SetBoard(BoardWithMemories(-1));
    EXPECT_EQ(store.MediaCB.Items(), (QStringList{"MMC", "FLASH"}));
    EXPECT_EQ(store.MediaCB.ItemIndex(), -1);
    EXPECT_EQ(store.FExtMem, nullptr);

    // Raised by hand so that the check below can see SetBoard clear it, even when it is given no
    // board.
    store.FBoardDefChanged = true;
    store.SetBoard(nullptr);
    EXPECT_TRUE(store.MediaCB.Items().isEmpty());
    EXPECT_EQ(store.FExtMem, nullptr);
    EXPECT_FALSE(store.FBoard);
    EXPECT_FALSE(store.FBoardDefChanged);
}

TEST(Store, BoardCodeIntoTheMemosWithDefaults)
{
    TProjectSettings store;
    // Language 0: no default code; memos stay empty.
    store.SetLanguage(0);
    store.ShowBoardCode();
    EXPECT_TRUE(store.Field("InitMCU_Memo").Lines().isEmpty());
    // Without a board, the six board memos get their default code.
    store.SetLanguage(1);
    EXPECT_EQ(store.Field("InitMCU_Memo").Lines(), (QStringList{"void Init_MCU() {", "  // Place your code here", "}"}));
    EXPECT_EQ(store.Field("WriteData_Memo").Lines().first(), "void Write_Data(unsigned int _data) {");
    EXPECT_EQ(store.Field("GlobalDeclMEMO").Lines(), (QStringList{"// Place your global declarations here"}));
    EXPECT_EQ(store.Field("ReadCodeMEMO").Lines().first(),
              "char* TFT_Get_Data(unsigned long offset, unsigned int count, unsigned int *num) {");
    EXPECT_TRUE(store.FBoardDefChanged);

    // A board: its code of the language; a language it has no code for gets the default code.
    store.SetBoard(BoardWithMemories(0));
    // In Pascal the board has its own start-up code, but none for Set_Index and no memory
    // declarations, so those two memos show defaults.
    store.SetLanguage(2);
    EXPECT_EQ(store.Field("InitMCU_Memo").Lines(), (QStringList{"procedure Init_MCU();", "  begin", "  end;"}));
    EXPECT_EQ(store.Field("SetIndex_Memo").Lines(),
              (QStringList{"procedure Set_Index(index : byte);", "  begin", "    // Place your code here", "  end;"}));
    EXPECT_EQ(store.Field("GlobalDeclMEMO").Lines(), (QStringList{"// Place your global declarations here"}));
    // The Pascal default shown in between has not replaced the C declarations of the memory.
    store.SetLanguage(1);
    EXPECT_EQ(store.Field("GlobalDeclMEMO").Lines(), (QStringList{"decl MMC"}));
    // The board has no Basic code, so even the start-up memo falls back to the default.
    store.SetLanguage(3);
    EXPECT_EQ(store.Field("InitMCU_Memo").Lines(),
              (QStringList{"sub procedure Init_MCU()", "  ' Place your code here", "end sub"}));
    EXPECT_EQ(store.Field("GlobalDeclMEMO").Lines(), (QStringList{"' Place your global declarations here"}));

    // Emptying a memo from code gives it its default code again.
    store.Field("WriteCommand_Memo").SetLines({});
    EXPECT_EQ(store.Field("WriteCommand_Memo").Lines().first(), "sub procedure Write_Command(dim cmd as byte)");
    EXPECT_EQ(TProjectSettings::DefaultCode("ReadCodeMEMO", 2, Arch::_arPIC32).first(),
              "function TFT_Get_Data(offset: dword; count: dword; var num: dword): ^byte;");
}

TEST(Store, CodeListsWithoutALanguage)
{
    TCodeList code;
    // A new list has no language chosen: reading gives nothing, and writing or appending is
    // dropped without touching any of the three texts.
    code.CCode = {"x"};
    EXPECT_TRUE(code.CurrentLines().isEmpty());
    code.SetCurrentLines({"y"}); // nothing to write into
    code.AppendCurrent("z");
    EXPECT_EQ(code.CCode, (QStringList{"x"}));
    EXPECT_TRUE(code.PascalCode.isEmpty() && code.BasicCode.isEmpty());
    // A number that stands for no language makes Current return null, so callers must check it.
    // Going back to 1 finds the C text unchanged.
    code.SetLanguage(9);
    EXPECT_EQ(code.Current(), nullptr);
    code.SetLanguage(1);
    EXPECT_EQ(code.CurrentLines(), (QStringList{"x"}));
}

TEST(Store, LoadsTheSelectedBoardFromItsFolder)
{
    TTempProgramFolder home;
    // The XML holds no name; the board gets "Tiny" from the file name.
    home.WriteFile("Board Defs/Tiny.xml", "<B><SIZE>320x240</SIZE><ARHITECTURE>PIC</ARHITECTURE>"
                                          "<DEFAULT_DEVICE>P18F4520</DEFAULT_DEVICE><DEFAULT_CLOCK>1</DEFAULT_CLOCK></B>");
    TProjectSettings store;
    store.FillBoardList();
    store.BoardCB.SetText("Tiny");
    auto result = store.LoadBoardDefinition("Tiny");
    ASSERT_FALSE(result.Failed()) << result.Error.toStdString();
    ASSERT_TRUE(result.Board);
    EXPECT_EQ(result.Board->Name, "Tiny");
    // "Custom" is a listed choice without a definition, so no board comes back and callers must
    // test Board as well as Failed.
    EXPECT_FALSE(store.LoadBoardDefinition("Custom").Board);
    // A name with a path in it is an error, which keeps loading inside the board folder.
    EXPECT_TRUE(store.LoadBoardDefinition("../Tiny").Failed());
}

TEST(Store, InitializeFillsListsFromTheProgramFiles)
{
    TTempProgramFolder home;
    // Uses the real catalogue from the source tree, so a change to that file can alter the count
    // checked below.
    home.WriteFile("Board Defs/Controllers.xml", ReadAll(QString(LUMIDESK_SOURCE_DIR) +
                                                         "/resources/program/Board Defs/Controllers.xml"));
    home.WriteFile("Board Defs/One.xml", "<B/>");
    TScriptedDialogs dialogs;
    // The scripted dialogs must be in place before Initialize, so that a message it puts up is
    // recorded in Shown. Declared after the dialogs, the scope is also destroyed before them.
    TDialogsScope scope(&dialogs);
    TProjectSettings store;
    store.Initialize(TRegistry(home.File("Registry.ini")));
    EXPECT_TRUE(dialogs.Shown.empty());
    // "Custom" comes first although no file of that name was written, and Controllers.xml in the
    // same folder is not taken for a board.
    EXPECT_EQ(store.BoardCB.Items(), (QStringList{"Custom", "One"}));
    EXPECT_EQ(store.ControllerCB.Items().size(), 21); // the built-in ones and one SPI controller of the catalogue
    EXPECT_EQ(store.ControllerCB.Text(), "HX8347-D");
    EXPECT_EQ(store.TouchPanelControllerlCB.Text(), "Default");
    EXPECT_EQ(store.FDeviceLists.List(1), BuiltInDevices(1));
}

TEST(GenerationContextTest, ProjectAndOutputFolder)
{
    TGenerationContext context;
    // The output folder is the project path without its extension, then "_Code", then a folder
    // named after the compiler. The closing slash belongs to the result, so a file name can be
    // appended directly.
    context.SetProject("/home/u/Projects/Demo.lmdk", "korvaC PRO for ARM");
    EXPECT_EQ(context.ProjectName, "Demo");
    EXPECT_EQ(context.OutputFolder, "/home/u/Projects/Demo_Code/korvaC PRO for ARM/");
    EXPECT_EQ(SourceFileExtForCompiler("korvaBasic PRO for PIC"), ".kbas");
    // An unknown compiler gives an empty extension and not a default one.
    EXPECT_EQ(SourceFileExtForCompiler("other"), "");
}
