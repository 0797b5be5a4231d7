/*
 * Checks how a project text's "[Useses]" section gets the libraries a project needs, and how its
 * programmer option is set. Most tests set options on a LibraryFixture and call its Update, which
 * derives flags from those options and then writes the numbered "File" entries into the lines in
 * place. Its last argument selects between a fresh text, where entries are appended in order and
 * the result is false, and an existing one, where missing libraries go to the front and the result
 * tells whether anything changed. Two tests go past Update, reading a TLibraryList directly and
 * calling SetProgrammerOption.
 */
#include "emit/CompilerProject.h"
#include "emit/LibraryList.h"

#include "EmitFixture.h"
#include "support/TestSupport.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {

// A failed read is recorded as a test failure but does not stop the test, so the caller goes on
// with whatever lines were read.
QStringList Fixture(const QString& name)
{
    QStringList lines;
    EXPECT_TRUE(ReadTextFileLines(FixturePath("emit/" + name), lines));
    return lines;
}

// The lines of the "[Useses]" section, "Count=" first.
QStringList Section(const QStringList& lines)
{
    QStringList section;
    const int at = TLibraryList::FindLine(lines, "[Useses]");
    // The test on at covers a text without the section: FindLine then gives a negative index, i
    // would start at or before the first line, and the result stays empty instead of collecting
    // lines from the top.
    for (int i = at + 1; at >= 0 && i < lines.size() && !lines[i].startsWith(u'['); ++i)
        section << lines[i];
    return section;
}

// A C project on PIC with an FT800 and no other option.
struct LibraryFixture : TEmitFixture {
    // Sets the baseline that needs exactly five libraries: FT800 with its Defs and Types, SPI and
    // C_String. Tests change single options after construction, which works because nothing is
    // computed until Update runs.
    LibraryFixture()
    {
        Settings.FLanguage = 1;
        Settings.FArchitecture = 1;
        Controller(16);
        Text("ControllerCB", "FT800").Check("CodeRB").Check("EnableTPCheckBox");
    }
    // The flags are computed again on each call, since UpdateLibraryList works from them. Without
    // that, an option changed between two calls on the same fixture would have no effect on the
    // second.
    bool Update(QStringList& lines, bool existing)
    {
        ComputeLibraryFlags(Env);
        return UpdateLibraryList(Env, lines, existing);
    }
};

} // namespace

TEST(LibraryList, NewTextGetsTheListInOrder)
{
    LibraryFixture f;
    QStringList lines = {"[DEVICE]", "Name=P18F8520", "[Useses]"};
    // The result is false although lines are added: for a fresh text, filling the list does not
    // count as a change.
    EXPECT_FALSE(f.Update(lines, false));
    EXPECT_EQ(lines.mid(3), QStringList({"Count=5", "File0=FT800", "File1=FT800_Defs", "File2=FT800_Types",
                                          "File3=SPI", "File4=C_String"}));

    f.Settings.FLanguage = 2; // Pascal and Basic take "String"
    // Starts from an empty section again, so that C_String from the first run cannot remain beside
    // String.
    lines = QStringList{"[Useses]"};
    f.Update(lines, false);
    EXPECT_EQ(lines.last(), "File4=String");
}

TEST(LibraryList, ExistingListUnchangedThenExternalResourcesAdded)
{
    LibraryFixture f;
    const QStringList original = Fixture("ft800_pic_c.kcppi");
    QStringList lines = original;
    // The fixture text already names the five libraries in another order. Order alone is no reason
    // to rewrite it, so the text must come back identical.
    EXPECT_FALSE(f.Update(lines, true));
    EXPECT_EQ(lines, original);

    f.Check("CodeRB", false).Check("BinaryRB");
    EXPECT_TRUE(f.Update(lines, true));
    // Six libraries join the five present, giving Count=11. Each new one goes to the front, so
    // they appear in reverse of the fresh order: Mmc is added first and ends up at File5,
    // FAT32_Types is added last and becomes File0. The user's own entries keep their relative
    // order.
    EXPECT_EQ(Section(lines), QStringList({"Count=11", "File0=FAT32_Types", "File1=FAT32_Driver", "File2=FAT32_Defs",
                                           "File3=FAT32", "File4=UART", "File5=Mmc", "File6=C_String", "File7=SPI",
                                           "File8=FT800_Types", "File9=FT800_Defs", "File10=FT800"}));
    // Everything around the section stays.
    EXPECT_EQ(lines.size(), original.size() + 6);
    EXPECT_EQ(lines.mid(lines.indexOf("[EXPANDED NODES]")), original.mid(original.indexOf("[EXPANDED NODES]")));

    // A library no longer needed is never removed.
    f.Check("BinaryRB", false).Check("CodeRB");
    const QStringList before = lines;
    EXPECT_FALSE(f.Update(lines, true));
    EXPECT_EQ(lines, before);
}

TEST(LibraryList, AvrDeviceChoosesTheLibraryVariant)
{
    LibraryFixture f;
    f.Settings.FArchitecture = 3;
    f.Controller(18);
    f.Check("BinaryRB");
    struct Case { QStringList text; QStringList expected; };
    // The "Name=" line under "[DEVICE]" picks the suffix: the XMEGA gives GT and the ATmega128
    // gives LTE, in capitals for FT810 and small letters for FAT32. The second text shows that the
    // section name is matched without regard to case. With no device known, the libraries that
    // need a suffix are left out and the four others still come.
    const Case cases[] = {
        {{"[DEVICE]", "Name=ATXMEGA256A3U", "[Useses]"},
         {"FT810_GT", "FT810_Defs_GT", "FT810_Types_GT", "SPI", "C_String", "Mmc", "UART", "FAT32_gt", "FAT32_Defs_gt",
          "FAT32_Driver_gt", "FAT32_Types_gt"}},
        {{"[device]", "Name=ATmega128", "[Useses]"},
         {"FT810_LTE", "FT810_Defs_LTE", "FT810_Types_LTE", "SPI", "C_String", "Mmc", "UART", "FAT32_lte",
          "FAT32_Defs_lte", "FAT32_Driver_lte", "FAT32_Types_lte"}},
        {{"[Useses]"}, {"SPI", "C_String", "Mmc", "UART"}},
        // A section line right after "[DEVICE]" names no device.
        {{"[DEVICE]", "[FILES]", "[Useses]"}, {"SPI", "C_String", "Mmc", "UART"}},
    };
    for (const auto& c : cases) {
        QStringList lines = c.text;
        TLibraryList expected;
        f.Update(lines, false);
        QStringList names;
        // Skips the input lines and the "Count=" line after them. This holds only while "[Useses]"
        // is the last line of each case's text.
        for (const QString& line : lines.mid(c.text.size() + 1))
            names << line.mid(line.indexOf(u'=') + 1);
        EXPECT_EQ(names, c.expected) << c.text.join('|').toStdString();
    }
}

TEST(LibraryList, LibrariesPerArchitectureAndFlag)
{
    struct Case {
        int arch;
        int controller;
        const char* controllerName;
        bool binary;
        bool touch;
        QStringList expected;
    };
    // The order of names is checked too, and it differs by architecture: 7 puts FT800_Defs before
    // FT800 and ends with SDIO, while 8 has SDHost ahead of FAT32. The last case shares
    // architecture and controller number with HX8347-D, so the controller's name alone brings in
    // SPI and Port_Expander.
    const Case cases[] = {
        {6, 18, "FT810", false, false, {"FT810_Stellaris", "FT810_Defs_Stellaris", "FT810_Types_Stellaris", "SPI", "C_String"}},
        {7, 16, "FT800", true, false,
         {"FT800_Defs_STM32", "FT800_STM32", "FT800_Types_STM32", "SPI", "C_String", "Mmc", "UART", "FAT32_STM32",
          "FAT32_Defs_STM32", "FAT32_Driver_STM32", "FAT32_Types_STM32", "SDIO"}},
        {8, 16, "FT800", true, false,
         {"FT800", "FT800_Defs", "FT800_Types", "SPI", "C_String", "Mmc", "UART", "SDHost", "FAT32", "FAT32_Defs",
          "FAT32_Driver", "FAT32_Types"}},
        // A classic controller: the display library, touch and the FAT16 file system (its "Spi" is "SPI").
        {1, 1, "HX8347-D", true, true,
         {"TFT", "TFT_Defs", "TFT_Fonts", "ADC", "TFT_TouchPanel", "Mmc", "Mmc_FAT16", "Mmc_FAT16_Config",
          "Mmc_FAT16_Defs", "Conversions", "Spi", "C_Type", "C_String"}},
        {1, 2, "ILI9340", false, false, {"TFT_16bit", "TFT_16bit_Defs", "TFT_Fonts"}},
        {1, 1, "HX8347_SPI_8bit", false, false, {"TFT", "TFT_Defs", "TFT_Fonts", "SPI", "Port_Expander"}},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps options of one row from leaking into the next.
        LibraryFixture f;
        f.Settings.FArchitecture = c.arch;
        f.Controller(c.controller);
        f.Text("ControllerCB", c.controllerName).Check("BinaryRB", c.binary).Check("EnableTPCheckBox", c.touch);
        QStringList lines = {"[Useses]"};
        f.Update(lines, false);
        QStringList names;
        for (const QString& line : lines.mid(2))
            names << line.mid(line.indexOf(u'=') + 1);
        EXPECT_EQ(names, c.expected) << c.arch << " " << c.controllerName;
    }
}

TEST(LibraryList, ProgressBarsStaticScreensAndPinSelect)
{
    LibraryFixture f;
    f.Controller(1);
    f.Text("ControllerCB", "HX8347-D").Text("DeviceCB", "P24FJ256GB110").Check("BinaryRB");
    f.Check("EnableTPCheckBox", false);
    f.Gen.UsedObjectsTypes = TObjectKindSet{23};
    f.Gen.HasStaticScreens = true;
    ComputeLibraryFlags(f.Env);
    // Compares the whole mask, so an unexpected extra flag, such as one for touch, fails as well
    // as a missing one.
    EXPECT_EQ(f.Gen.LibraryFlags, std::uint32_t(lfConversions | lfString | lfExternalResources | lfTFT | lfPinSelect |
                                                lfStaticScreens));
    QStringList lines = {"[Useses]"};
    UpdateLibraryList(f.Env, lines, false);
    // Twelve is the thirteen libraries of the HX8347-D touch case above, less ADC and
    // TFT_TouchPanel, plus Peripheral_Pin_Select. Conversions and C_String are asked for twice, by
    // the flags and by the file system, but are listed once, at their first place.
    EXPECT_EQ(lines.mid(1, 3), QStringList({"Count=12", "File0=Conversions", "File1=C_String"}));
    EXPECT_EQ(lines.last(), "File11=Peripheral_Pin_Select");
}

TEST(LibraryList, UsesesAsLastSectionIsReadToTheEndAndRewritten)
{
    LibraryFixture f;
    QStringList lines = Fixture("useses_last.kcppi");
    EXPECT_TRUE(f.Update(lines, true)); // FT800 itself and FT800_Defs are missing
    EXPECT_EQ(Section(lines), QStringList({"Count=5", "File0=FT800_Defs", "File1=FT800", "File2=FT800_Types",
                                           "File3=SPI", "File4=C_String"}));
    EXPECT_EQ(lines.last(), "File4=C_String");
    const QStringList rewritten = lines;
    // A second update of its own output must find nothing to add, or saving a project repeatedly
    // would keep altering it.
    EXPECT_FALSE(f.Update(lines, true));
    EXPECT_EQ(lines, rewritten);
}

TEST(LibraryList, TextWithoutUsesesGetsTheSection)
{
    LibraryFixture f;
    QStringList lines = Fixture("no_useses.kcppi");
    const int expanded = lines.indexOf("[EXPANDED_NODES]");
    EXPECT_TRUE(f.Update(lines, true));
    EXPECT_EQ(lines[expanded], "[Useses]");
    EXPECT_EQ(lines[expanded + 1], "Count=5");
    // The new section takes seven lines, its heading, the count and five files, and pushes the old
    // heading from expanded to expanded + 7. Without such a heading, as below, the section goes at
    // the end.
    EXPECT_EQ(lines[expanded + 7], "[EXPANDED_NODES]");

    lines = QStringList{"[DEVICE]", "Name=P18F8520"};
    EXPECT_TRUE(f.Update(lines, true));
    EXPECT_EQ(lines.mid(2, 2), QStringList({"[Useses]", "Count=5"}));
}

TEST(LibraryList, OddTextsNeverCrash)
{
    const QStringList texts[] = {
        {},
        {"[Useses]"},
        {"[Useses]", "Count=2"},
        {"[Useses]", "[EXPANDED NODES]"},
        {"[EXPANDED NODES]", "[Useses]"},
        {"[Useses]", "Count=x", "garbage", "", "=", "File0"},
        {"[DEVICE]"},
        {"[PROGRAMMER_OPTIONS]"},
        {"[Useses]", "Count=1", "File0=SPI", "[Useses]", "Count=1", "File0=TFT"},
        {"]]]", "[[[", "[Useses]", "File0=FT800"},
    };
    // Ten texts by nine architectures, 0 included. Whatever the input, the section must exist
    // afterwards and a second update must report no change.
    for (const auto& text : texts)
        for (int arch = 0; arch <= 8; ++arch) {
            LibraryFixture f;
            f.Settings.FArchitecture = arch;
            f.Check("BinaryRB");
            QStringList lines = text;
            f.Update(lines, true);
            EXPECT_EQ(TLibraryList::FindLine(lines, "[Useses]") >= 0, true);
            QStringList again = lines;
            EXPECT_FALSE(f.Update(again, true)) << text.join('|').toStdString() << " " << arch;
        }
}

TEST(LibraryList, ReadingTheSection)
{
    TLibraryList libs;
    // Names are trimmed, so " Mmc " is read as "Mmc"; "mmc" is then a duplicate because case is
    // ignored. The blank line is passed over, "Count=3" is not taken as a name, and "[Next]" ends
    // the section before X.
    libs.Read({"[Useses]", "Count=3", "File0= Mmc ", "File1=mmc", "", "File2=SPI", "[Next]", "File0=X"});
    EXPECT_EQ(libs.Names(), QStringList({"Mmc", "SPI"}));
    libs.Existing = true;
    EXPECT_FALSE(libs.AddOnce("spi"));
    EXPECT_FALSE(libs.Changed);
    EXPECT_TRUE(libs.AddOnce("TFT"));
    EXPECT_TRUE(libs.Changed);
}

TEST(LibraryList, ProgrammerOptions)
{
    struct Case { int arch; QStringList text; QStringList expected; };
    // Architecture 6 takes JTAG and 7 takes SWD, while 1 leaves the value alone. A value that
    // differs only in case is kept as written, and a section without a value gets one.
    const Case cases[] = {
        {6, {"[PROGRAMMER_OPTIONS]", "Value=SWD"}, {"[PROGRAMMER_OPTIONS]", "Value=JTAG"}},
        {7, {"[PROGRAMMER_OPTIONS]", "Value=JTAG"}, {"[PROGRAMMER_OPTIONS]", "Value=SWD"}},
        {7, {"[PROGRAMMER_OPTIONS]", "value=swd"}, {"[PROGRAMMER_OPTIONS]", "value=swd"}},
        {1, {"[PROGRAMMER_OPTIONS]", "Value=SWD"}, {"[PROGRAMMER_OPTIONS]", "Value=SWD"}},
        {6, {"[PROGRAMMER_OPTIONS]"}, {"[PROGRAMMER_OPTIONS]", "Value=JTAG"}},
    };
    for (const auto& c : cases) {
        QStringList lines = c.text;
        SetProgrammerOption(lines, c.arch);
        EXPECT_EQ(lines, c.expected) << c.arch;
    }
}
