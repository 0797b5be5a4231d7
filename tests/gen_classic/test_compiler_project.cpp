// The compiler project file (new from the template, existing brought up to date) and the device configuration
// file.
#include "ClassicFixture.h"

#include "platform/TextCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks two generated files, the compiler project file and the device configuration file, by
// running a whole generation and comparing the lines it puts into the output set. A test sets
// device, clock, controllers and controls on a TClassicProject, calls Generate, then looks the
// file up by its suffix. Section cuts one bracketed section out of those lines, so that a check
// covers the Count line, the numbering and the order together. The test of an existing file also
// writes to a temporary folder, because the generator compares its result with what is on disk
// there.
QStringList Section(const QStringList& lines, const QString& head)
{
    const qsizetype at = lines.indexOf(head);
    QStringList body;
    // A missing head gives at = -1; the loop condition then fails at once and the body stays
    // empty, instead of collecting lines from the start of the file. The last section has no
    // following "[" and ends with the list.
    for (qsizetype i = at + 1; at >= 0 && i < lines.size() && !lines[i].startsWith(u'['); ++i)
        body << lines[i];
    return body;
}

} // namespace

TEST(ClassicCompilerProject, NewFileFromTheTemplate)
{
    // The arguments are the language (1 is C) and the architecture; together they decide the
    // suffix looked up below.
    TClassicProject p(1, 7);
    p.Settings.DeviceCB.SetText(QStringLiteral("STM32F107VC"));
    p.Settings.deviceClock.SetText(QStringLiteral("72000000"));
    p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrProgressBar", QStringLiteral("ProgressBar1"));
    p.Generate();
    const QStringList lines = p.Lines(QStringLiteral(".kcpar"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"[DEVICE]", "Name=STM32F107VC", "Clock=72000000"}));
    EXPECT_EQ(Section(lines, QStringLiteral("[FILES]")),
              (QStringList{"Count=4", "File0=Demo_main.c", "File1=Demo_events_code.c", "File2=Demo_driver.c", "File3=Demo_resources.c"}));
    // Flags 15, 14, 5, 0 in this order.
    EXPECT_EQ(Section(lines, QStringLiteral("[Useses]")),
              (QStringList{"Count=7", "File0=Conversions", "File1=C_String", "File2=TFT", "File3=TFT_Defs", "File4=TFT_Fonts",
                           "File5=ADC", "File6=TFT_TouchPanel"}));
    // Taken from the end, so nothing may follow "Value=SWD". Here Count stands after the nodes,
    // not before them as in the other sections.
    EXPECT_EQ(lines.mid(lines.size() - 7), (QStringList{"[EXPANDED NODES]", "Node1=Sources", "Node2=Header Files",
                                                        "Node3=Output Files", "Count=3", "[PROGRAMMER_OPTIONS]", "Value=SWD"}));
}

// The touch libraries follow the chosen controller's own box; "Spi" is not added after "SPI".
TEST(ClassicCompilerProject, LibrariesOfTheChosenControllers)
{
    TClassicProject p(2, 1);
    p.Settings.SetTouchControllerName(QStringLiteral("TSC2006"));
    // This is the resistive panel's box. With it off, TSC2006 must still appear in the list below.
    p.Settings.Field(QStringLiteral("EnableTPCheckBox")).SetChecked(false);
    p.Settings.SetControllerName(QStringLiteral("SPI_ILI9341"));
    // Both fields are set, as a pair: resources leave the code and become an external binary file.
    p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(false);
    p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(true);
    p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrBox", QStringLiteral("Box1"));
    p.Generate();
    const QStringList useses = Section(p.Lines(QStringLiteral(".kpppi")), QStringLiteral("[Useses]"));
    QStringList names;
    // Skips the Count line and cuts "File3=TSC2006" to "TSC2006", so the comparison is about names
    // and their order, not the numbers.
    for (const QString& line : useses.mid(1))
        names << line.mid(line.indexOf(u'=') + 1);
    EXPECT_EQ(names, (QStringList{"TFT", "TFT_Defs", "TFT_Fonts", "TSC2006", "SPI", "Mmc", "Mmc_FAT16", "Mmc_FAT16_Config",
                                  "Mmc_FAT16_Defs", "Conversions", "C_Type", "String", "Port_Expander"}));
    // Pascal without a button, label, image or circle button: four files, no resources unit.
    EXPECT_EQ(Section(p.Lines(QStringLiteral(".kpppi")), QStringLiteral("[FILES]")).first(), QStringLiteral("Count=4"));

    // The other way round: the resistive panel's box checked, the chosen controller's not: no touch library.
    TClassicProject q(1, 1);
    q.Settings.SetTouchControllerName(QStringLiteral("STMPE610"));
    q.Settings.Field(QStringLiteral("EnableTPCheckBox")).SetChecked(true);
    q.Settings.Field(QStringLiteral("EnableTPCheckBox_STMPE610")).SetChecked(false);
    q.Add(q.Screen(QStringLiteral("Screen1")), "TDgrBox", QStringLiteral("Box1"));
    q.Generate();
    // Joined into one string, so that a library name is also found inside a longer one.
    const QString stmpe = Section(q.Lines(QStringLiteral(".kcppi")), QStringLiteral("[Useses]")).join(u' ');
    for (const char* library : {"STMPE610", "I2C", "ADC", "TFT_TouchPanel"})
        EXPECT_FALSE(stmpe.contains(QLatin1String(library))) << library;
}

TEST(ClassicCompilerProject, ExistingFileChangesOnlyWhatTheSettingsChanged)
{
    QTemporaryDir dir;
    TClassicProject p(1);
    // The folder ends in a slash because file names are appended to it; the result must equal the
    // dir.filePath used as the key below.
    p.Context.OutputFolder = dir.path() + u'/';
    p.Settings.DeviceCB.SetText(QStringLiteral("P18F87J50"));
    p.Settings.deviceClock.SetText(QStringLiteral("48000000"));
    p.Screen(QStringLiteral("Screen1"));
    p.Generate();
    const QString path = dir.filePath(QStringLiteral("Demo.kcppi"));
    QStringList lines = p.Output.Lines(path);
    // A section the generator does not know goes in before [PLDS]. The index is looked up again
    // for the second line, which therefore lands between [MINE] and [PLDS].
    lines.insert(lines.indexOf(QStringLiteral("[PLDS]")), QStringLiteral("[MINE]"));
    lines.insert(lines.indexOf(QStringLiteral("[PLDS]")), QStringLiteral("Keep=1"));
    ASSERT_TRUE(WriteTextFileLines(path, lines));

    // Output and report start afresh, so that the two checks below speak of the second run alone.
    p.Output = TOutputSet();
    p.Report = TGenerationReport();
    p.Generate();
    EXPECT_FALSE(p.Output.Contains(path)); // unchanged settings: the file stays as it is
    EXPECT_FALSE(p.Report.LibrariesChanged);

    p.Settings.deviceClock.SetText(QStringLiteral("8000000"));
    p.Output = TOutputSet();
    p.Generate();
    ASSERT_TRUE(p.Output.Contains(path));
    QStringList expected = lines;
    expected[2] = QStringLiteral("Clock=8000000");
    EXPECT_EQ(p.Output.Lines(path), expected);
    EXPECT_TRUE(p.Report.LibrariesChanged);

    // A first progress bar adds its libraries; the section is written back reversed.
    p.Add(p.Project.Screens[0].get(), "TDgrProgressBar", QStringLiteral("ProgressBar1"));
    // The file on disk now has the new clock, so the added progress bar is the one difference
    // left.
    ASSERT_TRUE(WriteTextFileLines(path, expected));
    p.Output = TOutputSet();
    p.Generate();
    const QStringList useses = Section(p.Output.Lines(path), QStringLiteral("[Useses]"));
    // A new file lists Conversions first and C_String second; here the two have changed places.
    EXPECT_EQ(useses.mid(0, 3), (QStringList{"Count=7", "File0=C_String", "File1=Conversions"}));
}

TEST(ClassicDeviceConfig, TemplatesByDevice)
{
    TClassicProject p(1);
    p.Screen(QStringLiteral("Screen1"));
    p.Settings.DeviceCB.SetText(QStringLiteral("P18F87J50"));
    p.Generate();
    const QStringList lines = p.Lines(QStringLiteral(".cfg"));
    // Six head lines, six values of three lines each and three closing lines make 27. The test
    // stops here on another size, because at(22) below needs the line to exist.
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"<?xml version=\"1.0\"?>", "<MCU_DEVICE_FLAGS>", "  <DEVICE>",
                                            "    <DEVICE_NAME>P18F87J50</DEVICE_NAME>", "    <VALUE>", "      <COUNT>6</COUNT>"}));
    EXPECT_EQ(lines.mid(6, 3), (QStringList{"      <VALUE0>", "        <VAL>$01FFF8:$00AC</VAL>", "      </VALUE0>"}));
    EXPECT_EQ(lines.at(22), QStringLiteral("        <VAL>$01FFFD:$00FF</VAL>"));

    TClassicProject lm(1, 6);
    lm.Screen(QStringLiteral("Screen1"));
    lm.Settings.DeviceCB.SetText(QStringLiteral("LM4F120H5QR"));
    lm.Generate();
    const QStringList l = lm.Lines(QStringLiteral(".cfg"));
    // The name in the file is the template's, which can differ from the device chosen in the
    // settings.
    EXPECT_TRUE(l.contains(QStringLiteral("    <DEVICE_NAME>TM4C1233H6PM</DEVICE_NAME>")));
    EXPECT_EQ(l.at(l.size() - 2), QStringLiteral("  <DATA_TYPE_SIZE>0</DATA_TYPE_SIZE>"));

    TClassicProject unknown(1);
    unknown.Screen(QStringLiteral("Screen1"));
    unknown.Settings.DeviceCB.SetText(QStringLiteral("P16F877"));
    unknown.Generate();
    // A device without a template gives no configuration file at all, not an empty one.
    EXPECT_FALSE(unknown.Output.Contains(QStringLiteral("/out/Demo.cfg")));
}
