// Board connections and global variables, the copied settings code, InitializeTouchPanel and Start_TP.
#include "ClassicFixture.h"
#include "support/RefusedSettings.h"

#include "gen_classic/Connections.h"
#include "gen_classic/LineFile.h"
#include "gen_classic/StartUp.h"

#include "emit/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

using TWriter = void (*)(TClassicGen&, TLineFile&);

// Runs a single writer and returns its lines, without a full generation. The order matters: the
// used-kind sets are filled from the snapshot, then the caption field names, library names and
// screen count are set, and the writer comes last since it may read all of them. The checks made
// by p.Generate() on the settings are not part of this path.
QStringList Emit(TClassicProject& p, TWriter writer)
{
    const TProjectSnapshot snapshot = p.Snapshot();
    TEmitGeneration values;
    FillUsedObjectsTypes(snapshot, values);
    const TEmitEnv env{p.Settings, p.Context, values, &p.Quirks};
    SetCaptionFieldNames(env);
    TClassicGen gen(env, snapshot, p.Report);
    gen.SetLibraryNames();
    gen.CountScreens();
    // The path is empty because the lines are read straight from memory and the file is not
    // committed.
    TLineFile out{QString()};
    writer(gen, out);
    return out.Lines();
}

// Fills connection field n as the settings page would: the caption becomes the declared name and
// the text the pin it is bound to. The field must also be made visible, as hidden ones give no
// declaration.
void Pin(TClassicProject& p, int n, const char* caption, const char* pin)
{
    TSettingsField& f = p.Settings.Field(QStringLiteral("LabeledEdit%1").arg(n));
    f.SetVisible(true);
    f.SetLabelCaption(QLatin1String(caption));
    f.SetText(QLatin1String(pin));
}

// Writes any settings field by its name, without changing its visibility or caption.
void SetText(TClassicProject& p, const char* field, const char* text)
{
    p.Settings.Field(QLatin1String(field)).SetText(QLatin1String(text));
}

} // namespace

// Checks the same two connections, a single pin and the data port, in the syntax of each language
// and on two architectures.
TEST(ClassicConnections, PinDeclarationsPerDialect)
{
    struct TRow {
        int Language;
        int Architecture;
        const char* Device;
        std::vector<const char*> Lines;
    };
    // C repeats the type on each line. Pascal and Basic put "var" or "dim" on the first line and
    // indent the next by four blanks. The data port is a char on architecture 1 and an unsigned
    // int on architecture 7.
    const TRow rows[] = {
        {1, 1, "P18F87J50", {"sbit TFT_RST at LATC1_bit;", "char TFT_DataPort at PORTJ;"}},
        {1, 7, "STM32F107VC", {"unsigned int TFT_DataPort at PORTJ;"}},
        {2, 1, "P18F87J50", {"var TFT_RST : sbit  at LATC1_bit;", "    TFT_DataPort : char  at PORTJ;"}},
        {3, 1, "P18F87J50", {"dim TFT_RST as sbit  at LATC1_bit", "    TFT_DataPort as char  at PORTJ"}},
    };
    for (const TRow& r : rows) {
        TClassicProject p(r.Language, r.Architecture);
        p.Settings.DeviceCB.SetText(QLatin1String(r.Device));
        Pin(p, 0, "TFT_RST", "LATC1_bit");
        Pin(p, 1, "TFT_DataPort", "PORTJ");
        const QStringList lines = Emit(p, WriteConnectionsAndGlobals);
        for (const char* line : r.Lines)
            EXPECT_TRUE(lines.contains(QLatin1String(line))) << r.Language << " " << line;
    }
}

// With the first field hidden, the first visible field's line carries "var" (a line of four blanks alone
// would not compile).
TEST(ClassicConnections, FirstVisibleFieldCarriesTheKeyword)
{
    TClassicProject p(2);
    // Fields 3 and 4 are filled while the lower numbers stay hidden, so the keyword has to go with
    // the first line written and not with field 0.
    Pin(p, 3, "TFT_CS", "LATC2_bit");
    Pin(p, 4, "TFT_RS", "LATC3_bit");
    const QStringList lines = Emit(p, WriteConnectionsAndGlobals);
    EXPECT_TRUE(lines.contains(QStringLiteral("var TFT_CS : sbit  at LATC2_bit;")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    TFT_RS : sbit  at LATC3_bit;")));
}

// Three projects show which sections appear: TIVA with an STMPE610, architecture 7 with the
// default touch panel, and Basic with a TSC2006.
TEST(ClassicConnections, SectionsFollowControllersAndArchitecture)
{
    TClassicProject tiva(1, 6);
    tiva.Settings.SetControllerName(QStringLiteral("TIVA"));
    tiva.Settings.SetTouchControllerName(QStringLiteral("STMPE610"));
    // The lines are joined into one text so that a heading can be searched for anywhere, even
    // inside a longer line.
    const QString t = Emit(tiva, WriteConnectionsAndGlobals).join(u'\n');
    EXPECT_FALSE(t.contains(QLatin1String("TFT module connections")));
    EXPECT_FALSE(t.contains(QLatin1String("Touch Panel module connections")));
    EXPECT_FALSE(t.contains(QLatin1String("caption_length")));
    // With both connection sections left out, the output opens with two empty lines and then the
    // global variables.
    EXPECT_TRUE(t.startsWith(QLatin1String("\n\n// Global variables")));

    TClassicProject stm(1, 7);
    // Emit does not go through the check for unfilled fields that p.Generate() makes, so the empty
    // text reaches the writer and the declaration shows nothing in its place.
    SetText(stm, "DRIVEY_DOWN", "");
    SetText(stm, "ADC_THRESHOLD", "");
    const QString s = Emit(stm, WriteConnectionsAndGlobals).join(u'\n');
    EXPECT_TRUE(s.contains(QLatin1String("sbit DriveY_Down at ;")));
    // On this architecture no direction declarations are written at all, so the word must be
    // absent from the whole text.
    EXPECT_FALSE(s.contains(QLatin1String("Direction")));
    EXPECT_TRUE(s.contains(QLatin1String("const ADC_THRESHOLD = ;")));

    TClassicProject tsc(3);
    tsc.Settings.SetTouchControllerName(QStringLiteral("TSC2006"));
    // A dotted register bit is pasted exactly as entered.
    SetText(tsc, "TSC2006_CS_Edt", "GPIO_PORTG_DATA.B3");
    const QStringList lines = Emit(tsc, WriteConnectionsAndGlobals);
    EXPECT_TRUE(lines.contains(QStringLiteral("dim TSC2006_CS as sbit at GPIO_PORTG_DATA.B3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("dim PressedObject as TPointer")));
}

// Every placeholder the generation would paste ("Todo" in any case, or nothing) stops it in every language with one
// message naming each such field by page, group and label; filled in, the same project generates. One family of
// fields a row: the display connections, the resistive panel, the STMPE610 and the TSC2006.
TEST(ClassicConnections, PlaceholdersStopTheGenerationNamingEachFieldByPageGroupAndLabel)
{
    struct TPlaceholder {
        // The field, the text to be refused and the part of the message that names it.
        TRefusedSetting Setting;
        const char* Filled; // a value that stands
    };
    struct TFamily {
        const char* Touch;  // the touch controller
        const char* Preset; // the preset calibration radio, checked so that the bounds are pasted
        std::vector<TPlaceholder> Fields;
    };
    const TFamily families[] = {
        {"Default", nullptr,
         {{{"LabeledEdit0", "Todo", "\"TFT\" page: Connections TFT_BLED (\"Todo\")"}, "LATA0_bit"},
          {{"LabeledEdit1", "", "Connections TFT_BLED_Direction (\"\")"}, "TRISA0_bit"}}},
        {"Default", "Preset_RB",
         {{{"DRIVEX_LEFT", "Todo", "\"Touch Panel\" page: "}, "LATB0_bit"},
          {{"DRIVEY_DOWN_DIRECTION", "", "Connections DriveY_Down_Direction (\"\")"}, "TRISB3_bit"},
          {{"ADC_THRESHOLD", "TODO", "A/D Settings ADC Threshold Value (\"TODO\")"}, "900"},
          {{"READ_Y_CH_NO", "todo", "A/D Settings READ-Y: A/D Channel (\"todo\")"}, "12"},
          {{"XMAX_Edit", "Todo", "Calibration XMax (\"Todo\")"}, "3600"}}},
        {"STMPE610", "Preset_RB_STMPE610",
         {{{"STMPE610_THRESHOLD", "Todo", "\"Touch Panel\" page: Module Settings Touch Threshold (\"Todo\")"}, "20"},
          {{"XMAX_STMPE610", " ", "Calibration XMax (\" \")"}, "3700"},
          {{"XMIN_STMPE610", "Todo", "Calibration XMin (\"Todo\")"}, "100"},
          {{"YMAX_STMPE610", "", "Calibration YMax (\"\")"}, "3800"}}},
        {"TSC2006", "Preset_RB_TSC2006",
         {{{"TSC2006_CS_Edt", "Todo", "\"Touch Panel\" page: Connections TSC2006_CS (\"Todo\")"}, "LATC2_bit"},
          {{"TSC2006_RST_Direction_Edt", "", "Connections TSC2006_RST_Direction (\"\")"}, "TRISC3_bit"},
          {{"TSC2006_THRESHOLD_Edt", "Todo", "A/D Settings: Touch Threshold (\"Todo\")"}, "20"},
          {{"YMIN_TSC2006", "TODO", "Calibration YMin (\"TODO\")"}, "200"}}},
    };
    for (const TFamily& family : families)
        for (int language = 1; language <= 3; ++language) {
            SCOPED_TRACE(testing::Message() << family.Fields.front().Setting.Field << " language " << language);
            TClassicProject p(language);
            // Fills the board's connections first, so that just the fields of the row can turn up
            // in the message.
            p.FillBoardConnections();
            p.Settings.SetTouchControllerName(QLatin1String(family.Touch));
            p.Screen(QStringLiteral("Screen1"));
            if (family.Preset)
                p.Settings.Field(QLatin1String(family.Preset)).SetChecked(true);
            // The calibration bounds of all three touch controllers get a number, whichever
            // controller is chosen, so that a bound outside the row cannot be reported as well.
            for (const char* bound : {"XMIN_Edit", "XMAX_Edit", "YMIN_Edit", "YMAX_Edit", "XMIN_STMPE610", "XMAX_STMPE610",
                                      "YMIN_STMPE610", "YMAX_STMPE610", "XMIN_TSC2006", "XMAX_TSC2006", "YMIN_TSC2006",
                                      "YMAX_TSC2006"})
                SetText(p, bound, "1000");
            for (const TPlaceholder& f : family.Fields)
                SetText(p, f.Setting.Field, f.Filled);
            // The counter-check: if this call threw, the refusal below would prove nothing about
            // the fields of the row.
            p.Generate(); // filled in, the project generates
            std::vector<TRefusedSetting> placeholders;
            for (const TPlaceholder& f : family.Fields) {
                // Puts the refused text back in all fields of the family before the next call,
                // since one message has to name them together.
                SetText(p, f.Setting.Field, f.Setting.Text);
                placeholders.push_back(f.Setting);
            }
            // The reason follows once after the last field, so the fields of a family are listed
            // together and not each with its own reason.
            ExpectSettingsRefused([&] { p.Generate(); }, NamedOf(placeholders) << QStringLiteral("): not filled in"));
        }
}

// A filled-in value that is no pin, no number in its range or no name stops the generation in every language with one
// message naming each such field, the placeholders among them.
TEST(ClassicConnections, RefusedSettingsStopTheGenerationNamingEveryField)
{
    const std::vector<TRefusedSetting> bad = {
        {"LabeledEdit0", "GPIOF_ODR.B14; system(\"rm -rf /\"); //", "TFT_BLED (\"GPIOF_ODR.B14; system(\"rm -rf /\"); //\")"},
        {"DRIVEX_LEFT", "RB0_bit */ int evil; /*", "(\"RB0_bit */ int evil; /*\"), "},
        {"DRIVEY_UP", "LATB2_bit; // todo", "(\"LATB2_bit; // todo\"): not a pin name"},
        {"ADC_THRESHOLD", "-220", "ADC Threshold Value (\"-220\"): not a whole number from 0 to 65535"},
        {"READ_X_CH_NO", "4294967296", "READ-X: A/D Channel (\"4294967296\"): not a whole number from 0 to 255"},
        {"DeviceCB", "P18F87K22 */", "(\"P18F87K22 */\"): not a name"},
    };
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        TClassicProject p(language);
        p.FillBoardConnections();
        p.Screen(QStringLiteral("Screen1"));
        for (const TRefusedSetting& b : bad)
            SetText(p, b.Field, b.Text);
        // Adds one unfilled field to the invalid ones: both kinds of refusal have to arrive in the
        // same message, each with its own reason.
        SetText(p, "LabeledEdit1", "Todo");
        ExpectSettingsRefused([&] { p.Generate(); }, NamedOf(bad) << QStringLiteral("TFT_BLED_Direction (\"Todo\"): not filled in"));
    }
    // The dotted pin of an ARM compiler generates.
    TClassicProject arm(1, 7);
    arm.FillBoardConnections();
    arm.Screen(QStringLiteral("Screen1"));
    arm.Settings.DeviceCB.SetText(QStringLiteral("STM32F407VG"));
    // Has the same dotted form as the start of the refused value above, but with nothing after it,
    // and so it passes.
    SetText(arm, "LabeledEdit0", "GPIOE_ODR.B9");
    arm.Generate();
    EXPECT_TRUE(arm.Lines(QStringLiteral("_driver.c")).contains(QStringLiteral("sbit TFT_BLED at GPIOE_ODR.B9;")));
}

// Empty A/D channel fields take their placeholders (an empty argument would not compile).
TEST(ClassicStartUp, InitializeTouchPanelOfTheResistivePanel)
{
    TClassicProject c(1, 5);
    c.Settings.SetControllerName(QStringLiteral("ILI9341_16bit"));
    // In C the function is written along with the connections and globals, so it is looked for in
    // that writer's output.
    const QStringList lines = Emit(c, WriteConnectionsAndGlobals);
    const qsizetype head = lines.indexOf(QStringLiteral("static void InitializeTouchPanel() {"));
    // Fatal, because a missing head gives -1 and the lines compared next would then be taken from
    // the start of the output.
    ASSERT_GE(head, 0);
    // The two lines right after the head: the data port direction is set before the A/D converter
    // is initialised.
    EXPECT_EQ(lines.mid(head + 1, 2), (QStringList{"  TFT_DataPort_Direction = 0;", "  Init_ADC();"}));
    // 320 and 240 are the display's size; the 0 and 1 after them are what the empty X and Y
    // channel fields turn into.
    EXPECT_TRUE(lines.contains(QStringLiteral("  TP_TFT_Init(320, 240, 0, 1);") + QString(34, u' ') + QStringLiteral("// Initialize touch panel")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  TP_TFT_Set_ADC_Threshold(ADC_THRESHOLD);") + QString(30, u' ')
                               + QStringLiteral("// Set touch panel ADC threshold")));

    TClassicProject pas(2);
    SetText(pas, "READ_X_CH_NO", "13");
    SetText(pas, "READ_Y_CH_NO", "12");
    // With the touch panel switched off, the channels set above must not be used: TFT_Init takes
    // the place of TP_TFT_Init.
    pas.Settings.Field(QStringLiteral("EnableTPCheckBox")).SetChecked(false);
    const QStringList p = Emit(pas, WriteInitializeTouchPanel);
    EXPECT_TRUE(p.contains(QStringLiteral("procedure InitializeTouchPanel(); // static")));
    EXPECT_TRUE(p.contains(QStringLiteral("    TFT_Init(320, 240);")));
    EXPECT_TRUE(p.contains(QStringLiteral("    PressedObjectType := -1;"))); // always in Pascal
    EXPECT_FALSE(p.join(u'\n').contains(QLatin1String("TP_TFT_Init")));
    TClassicProject none(1);
    EXPECT_TRUE(Emit(none, WriteInitializeTouchPanel).isEmpty()); // C writes it in the connections
}

// Covers three ways to calibrate: preset constants on the resistive panel in C, a preset structure
// for the STMPE610 in Basic, and manual calibration in Pascal.
TEST(ClassicStartUp, StartTPPresetAndManualCalibration)
{
    TClassicProject resistive(1);
    resistive.Settings.Field(QStringLiteral("Preset_RB")).SetChecked(true);
    // The first element is spelt as std::pair because the list's type is deduced from it; the
    // plain braces after it could not be deduced on their own.
    for (auto [field, value] : {std::pair{"XMIN_Edit", "76"}, {"XMAX_Edit", "907"}, {"YMIN_Edit", "77"}, {"YMAX_Edit", "915"}})
        SetText(resistive, field, value);
    resistive.Screen(QStringLiteral("Screen1"))->StartScreen = true;
    const QStringList r = Emit(resistive, WriteStartTP);
    EXPECT_TRUE(r.contains(QStringLiteral("  // You can get calibration constants using touch panel calibration example")));
    // The constants are passed as X minimum, X maximum, Y minimum, Y maximum. The four values
    // differ, so a swap would be noticed.
    EXPECT_TRUE(r.contains(QStringLiteral("  TP_TFT_Set_Calibration_Consts(76, 907, 77, 915);    // Set calibration constants")));
    // A dynamic start screen is passed by address in C; the static one in the Basic project below
    // is passed as a number.
    EXPECT_TRUE(r.contains(QStringLiteral("  DrawScreen(&Screen1);")));
    EXPECT_EQ(r.last(), QStringLiteral("}"));

    // Basic on a display of 240 by 320, higher than it is wide, unlike the 320 by 240 of the tests
    // above.
    TClassicProject stm(3, 1, 240, 320);
    stm.Settings.SetTouchControllerName(QStringLiteral("STMPE610"));
    stm.Settings.Field(QStringLiteral("Preset_RB_STMPE610")).SetChecked(true);
    stm.Screen(QStringLiteral("Main"), true)->StartScreen = true;
    const QStringList s = Emit(stm, WriteStartTP);
    // Read by position, because the local declaration of the constants has to follow directly
    // after the procedure's head.
    EXPECT_EQ(s.at(1), QStringLiteral("sub procedure Start_TP() "));
    EXPECT_EQ(s.at(2), QStringLiteral("dim TPConstsStruct as TTPConstants"));
    EXPECT_TRUE(s.contains(QStringLiteral("  TPConstsStruct.Rotate = 3")));
    EXPECT_TRUE(s.contains(QStringLiteral("  STMPE610_SetCalibrationConsts(@TPConstsStruct)")));
    EXPECT_TRUE(s.contains(QStringLiteral("  if (STMPE610_Config() = STMPE610_OK) then")));
    EXPECT_TRUE(s.contains(QStringLiteral("  DrawScreen(32768)")));
    // The Basic output closes with "end.", where the C output above closes with the brace of the
    // function.
    EXPECT_EQ(s.last(), QStringLiteral("end."));

    // No preset is checked here, so the start code has to call Calibrate.
    TClassicProject manual(2);
    const QStringList m = Emit(manual, WriteStartTP);
    const qsizetype delay = m.indexOf(QStringLiteral("    Delay_ms(1000);"));
    ASSERT_GE(delay, 0);
    // The screen is cleared before the calibration and once more after it, so the order of these
    // three lines matters and they are compared as a block.
    EXPECT_EQ(m.mid(delay + 1, 3), (QStringList{"    TFT_Fill_Screen(0);", "    Calibrate();", "    TFT_Fill_Screen(0);"}));
}

TEST(ClassicStartUp, ExternalMemoryCodeOnlyWithExternalResources)
{
    // Builds a C project whose three memos hold user code. The first argument chooses external
    // resources, the second tells the generation whether the compiler is new enough. The marker
    // for the file name is spelt in two different cases, to show that it is replaced in either.
    auto project = [](bool external, bool recent) {
        auto p = std::make_unique<TClassicProject>(1);
        p->Settings.Field(QStringLiteral("CodeRB")).SetChecked(!external);
        p->Settings.Field(QStringLiteral("BinaryRB")).SetChecked(external);
        p->Context.CompilerNewEnough = recent;
        p->Settings.Field(QStringLiteral("GlobalDeclMEMO")).SetLines({"char Ext_Data_Buffer[512];", "const char *name = \"%file_NAME\";"});
        p->Settings.Field(QStringLiteral("ReadCodeMEMO")).SetLines({"  Mmc_Read(Ext_Data_Buffer);", "  Open(\"%FILE_NAME\");"});
        p->Settings.Field(QStringLiteral("InitCodeMEMO")).SetLines({"void Init_Ext_Mem() {}"});
        return p;
    };
    // The memos are filled here too, so empty output shows that the place of the resources decides
    // and not whether there is code to copy.
    auto internal = project(false, true);
    EXPECT_TRUE(Emit(*internal, WriteExtMemInterface).isEmpty());
    EXPECT_TRUE(Emit(*internal, WriteExtMemReadCode).isEmpty());
    EXPECT_TRUE(Emit(*internal, WriteExtMemInitCode).isEmpty());
    // The start code must not call Init_Ext_Mem either, since its definition is not written in
    // this case.
    EXPECT_FALSE(Emit(*internal, WriteStartTP).join(u'\n').contains(QLatin1String("Init_Ext_Mem")));

    auto recent = project(true, true);
    // With a new enough compiler the line declaring Ext_Data_Buffer is left out and the marker
    // becomes Demo_res.RES. The whole list is compared, including the empty line at its end.
    EXPECT_EQ(Emit(*recent, WriteExtMemInterface),
              (QStringList{"// Extern memory interface", "const char *name = \"Demo_res.RES\";", "// End of extern memory interface", ""}));
    // As the buffer is no longer declared, its use in the read code must change with it, to
    // f16_sector.fSect.
    EXPECT_EQ(Emit(*recent, WriteExtMemReadCode), (QStringList{"", "  Mmc_Read(f16_sector.fSect);", "  Open(\"Demo_res.RES\");"}));
    EXPECT_TRUE(Emit(*recent, WriteStartTP).contains(QStringLiteral("  Init_Ext_Mem();")));

    auto old = project(true, false);
    // An older compiler keeps the user's own buffer: its declaration stands right after the
    // heading, and the read code goes on using that name. The two must agree, or the generated
    // code would refer to an undeclared buffer.
    EXPECT_EQ(Emit(*old, WriteExtMemInterface).at(1), QStringLiteral("char Ext_Data_Buffer[512];"));
    EXPECT_EQ(Emit(*old, WriteExtMemReadCode).at(1), QStringLiteral("  Mmc_Read(Ext_Data_Buffer);"));
}
