// The touch routines, the controller configuration routines and the calibration routines: golden files per
// routine group and language, the option lookups, the generated C through gcc with each touch controller, and
// one host run of the generated touch handling against a recording stand-in of the touch library.
#include "ClassicFixture.h"
#include "support/GoldenRows.h"

#include "gen_classic/Calibration.h"
#include "gen_classic/ControllerConfig.h"
#include "gen_classic/LineFile.h"
#include "gen_classic/TouchHandling.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// LUMIDESK_FIXTURES has to be a string literal macro, because it is joined to the rest at compile
// time. The path keeps its trailing slash, so users append a relative name directly.
const QString Fixtures = QStringLiteral(LUMIDESK_FIXTURES "/gen_classic/");

using TWriter = void (*)(TClassicGen&, TLineFile&);

// The lines the writers produce for the project, with the generation state as the driver file has it.
QStringList Emit(TClassicProject& p, std::initializer_list<TWriter> writers)
{
    // The snapshot is taken here, so everything a test puts into the project or its settings has
    // to be there before Emit is called. FillUsedObjectsTypes then derives from it which object
    // types are in use, before the generator is built on those values.
    const TProjectSnapshot snapshot = p.Snapshot();
    TEmitGeneration values;
    FillUsedObjectsTypes(snapshot, values);
    const TEmitEnv env{p.Settings, p.Context, values, &p.Quirks};
    TClassicGen gen(env, snapshot, p.Report);
    gen.SetLibraryNames();
    gen.CountScreens();
    gen.ScreenAccessor = gen.CurrentScreenRef();
    TLineFile out{QString()};
    // All writers share one generator and one output, so their lines follow each other in list
    // order and state left in gen by one writer is seen by the next.
    for (TWriter w : writers)
        w(gen, out);
    return out.Lines();
}

// It has the signature of a TWriter itself, so a case can name the whole group as one entry of its
// writer list. The order fixes the order of the routines in the golden files: the globals come
// first, the routines after them.
void AllTouchWriters(TClassicGen& g, TLineFile& out)
{
    WriteTouchGlobals(g, out);
    WriteGetObject(g, out);
    WriteProcessTPPress(g, out);
    WriteProcessTPUp(g, out);
    WriteProcessTPDown(g, out);
    WriteCheckTP(g, out);
}

void WithTouch(TClassicProject& p, const char* controller)
{
    p.Settings.SetTouchControllerName(QLatin1String(controller));
}

void SetText(TClassicProject& p, const char* field, const char* text)
{
    p.Settings.Field(QLatin1String(field)).SetText(QLatin1String(text));
}

// The clocks and the offset come back as text in the expected configuration: 9000000 and 120000000
// end the raster mode call, and the offset 00 is appended to the base address as 0x10000000+0x00.
// The page size is not set here, so the caller picks landscape or portrait through the project's
// constructor.
void Tiva(TClassicProject& p)
{
    p.Settings.SetControllerName(QStringLiteral("TIVA"));
    p.Settings.deviceClock.SetText(QStringLiteral("120000000"));
    SetText(p, "CLOCK_FREQUENCY_TIVA", "9000000");
    SetText(p, "HORIZONTAL_FRONT_PORCH_TIVA", "2");
    SetText(p, "HORIZONTAL_BACK_PORCH_TIVA", "2");
    SetText(p, "HORIZONTAL_SYNC_WIDTH_TIVA", "41");
    SetText(p, "VERTICAL_FRONT_PORCH_TIVA", "2");
    SetText(p, "VERTICAL_BACK_PORCH_TIVA", "2");
    SetText(p, "VERTICAL_SYNC_WIDTH_TIVA", "10");
    SetText(p, "MEMORY_SPACE_OFFSET_TIVA", "00");
}

void Stmpe610(TClassicProject& p)
{
    WithTouch(p, "STMPE610");
    SetText(p, "STMPE610_THRESHOLD", "800");
}

// The pins are given as port, dot and bit. GPIO_PORTG_DATA.B3 becomes
// GPIO_Digital_Output(&GPIO_PORTG_DATA, _GPIO_PINMASK_3), with the part before the dot as the port
// and the digit after the B as the mask number.
void Tsc2006(TClassicProject& p)
{
    WithTouch(p, "TSC2006");
    SetText(p, "TSC2006_CS_Edt", "GPIO_PORTG_DATA.B3");
    SetText(p, "TSC2006_RST_Edt", "GPIO_PORTG_DATA.B4");
    SetText(p, "TSC2006_THRESHOLD_Edt", "300");
}

// One golden case. Name is also the stem of the expected file, so renaming a case means renaming
// its files. Build may be null, which leaves the project as EmitCase made it. Writers owns no
// elements: their array lives as long as the row it initialized, here the static Cases, so rows
// are passed on by pointer and not stored elsewhere.
struct TCase {
    const char* Name;
    int Width, Height;
    std::function<void(TClassicProject&)> Build;
    std::initializer_list<TWriter> Writers;
};

// Touch handling.
void OnlyButtons(TClassicProject& p)
{
    // No labels or images are added on purpose: KeyLinesOfTheRoutines relies on this project to
    // show that nothing is written for a kind that is not used.
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    p.Add(s, "TDgrButton", QStringLiteral("Button1"));
    p.Add(s, "TDgrButton", QStringLiteral("Button2"));
}

// Each kind is added once without and once with the last flag, so both object forms of labels and
// images appear in the same routines.
void LabelsAndImages(TClassicProject& p)
{
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    p.Add(s, "TDgrLabel", QStringLiteral("Label1"));
    p.Add(s, "TDgrLabel", QStringLiteral("Label2"), true);
    p.Add(s, "TDgrImage", QStringLiteral("Image1"));
    p.Add(s, "TDgrImage", QStringLiteral("Image2"), true);
}

// Every touch kind, a static and a dynamic screen: constant objects, so the TPointer form.
void EveryKind(TClassicProject& p)
{
    TMyScreen* d = p.Screen(QStringLiteral("Dynamic1"));
    TMyScreen* s = p.Screen(QStringLiteral("Static1"), true);
    const char* kinds[] = {"TDgrButton", "TDgrButtonRound", "TDgrLabel", "TDgrImage", "TDgrCircle",
                           "TDgrCircleButton", "TDgrBox", "TDgrBoxRound"};
    // The counter goes up twice per kind, which keeps the names unique across both screens:
    // TDgrButton gives D1 and S2, TDgrButtonRound D3 and S4, and the eighth kind ends with D15 and
    // S16.
    int n = 0;
    for (const char* kind : kinds) {
        p.Add(d, kind, QStringLiteral("D%1").arg(++n));
        p.Add(s, kind, QStringLiteral("S%1").arg(++n), true);
    }
    // These four are added without the flag and once each. The line is the counter-example: it
    // sits on a screen but takes no part in touch handling, and KeyLinesOfTheRoutines checks that
    // no local_line is written for it.
    p.Add(d, "TDgrCheckBox", QStringLiteral("CheckBox1"));
    p.Add(s, "TDgrRadioButton", QStringLiteral("RadioButton1"));
    p.Add(d, "TDgrProgressBar", QStringLiteral("ProgressBar1"));
    p.Add(d, "TDgrLine", QStringLiteral("Line1"));
}

// Variable objects only, dynamic screens: the untyped pointer form.
void Untyped(TClassicProject& p)
{
    // Adding a single constant object or static screen here would switch the output to another
    // form, and the tests that look for the void pointer casts would fail.
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    p.Add(s, "TDgrCircle", QStringLiteral("Circle1"));
    p.Add(s, "TDgrCheckBox", QStringLiteral("CheckBox1"));
}

// Each row is run per language by the golden test, so a new row needs an expected file for each of
// them. The rows with the board list quirk use the same board name and sizes as the plain
// resistive rows, so any difference between those files comes from the quirk alone.
const TCase Cases[] = {
    {"touch_buttons", 320, 240, OnlyButtons, {AllTouchWriters}},
    {"touch_labels_images", 320, 240, LabelsAndImages, {AllTouchWriters}},
    {"touch_every_kind", 320, 240, EveryKind, {AllTouchWriters}},
    {"touch_untyped", 320, 240, Untyped, {AllTouchWriters}},
    {"check_tp_stmpe610", 320, 240, [](TClassicProject& p) { WithTouch(p, "STMPE610"); }, {WriteCheckTP}},
    {"check_tp_tsc2006", 320, 240, [](TClassicProject& p) { WithTouch(p, "TSC2006"); }, {WriteCheckTP}},
    // Controller configuration.
    {"tiva_landscape", 480, 272, Tiva, {WriteInternalControllerConfig}},
    {"tiva_portrait_tsc2006", 240, 320, [](TClassicProject& p) { Tiva(p); Tsc2006(p); },
     {WriteInternalControllerConfig, WriteTSC2006Config}},
    {"stmpe610_interrupts", 320, 240,
     [](TClassicProject& p) {
         Stmpe610(p);
         // Without checked triggers the interrupt call is written with 0, as ConfigurationFacts
         // expects. Checking items 0 and 3 covers the other branch, where the constants of two
         // triggers that are not neighbours are combined.
         TSettingsField& triggers = p.Settings.Field(QStringLiteral("Interrupt_Triggers_STMPE610"));
         triggers.SetItemChecked(0, true);
         triggers.SetItemChecked(3, true);
         p.Settings.Field(QStringLiteral("TP_I2C_Address_STMPE610")).SetItemIndex(0);
     },
     {WriteSTMPE610Config}},
    {"stmpe610_no_interrupts", 320, 240,
     [](TClassicProject& p) {
         Stmpe610(p);
         // The box has to be cleared explicitly, since interrupts are on by default:
         // ConfigurationFacts finds the STMPE610_EnableInterrupt call without ever setting this
         // field.
         p.Settings.Field(QStringLiteral("Enable_Interrupts_STMPE610")).SetChecked(false);
     },
     {WriteSTMPE610Config}},
    {"tsc2006", 320, 240, Tsc2006, {WriteTSC2006Config}},
    // Calibration.
    {"calibrate_stmpe610", 320, 240, Stmpe610, {WriteCalibrate}},
    {"calibrate_tsc2006", 320, 240, Tsc2006, {WriteCalibrate}},
    {"calibrate_tiva_portrait", 272, 480, [](TClassicProject& p) { Tiva(p); Stmpe610(p); }, {WriteCalibrate}},
    {"calibrate_resistive_landscape", 320, 240, nullptr, {WriteCalibrate}},
    {"calibrate_resistive_portrait", 240, 320, nullptr, {WriteCalibrate}},
    {"calibrate_resistive_listed_landscape", 320, 240,
     [](TClassicProject& p) { p.Quirks.SetNames(QLatin1String(TBoardQuirks::CalibrationListBoards), {"Listed Board"}); },
     {WriteCalibrate}},
    {"calibrate_resistive_listed_portrait", 240, 320,
     [](TClassicProject& p) { p.Quirks.SetNames(QLatin1String(TBoardQuirks::CalibrationListBoards), {"Listed Board"}); },
     {WriteCalibrate}},
};

// Language 1 is C and 2 is Pascal; every other number falls through to Basic, so the function does
// not detect a wrong number.
const char* Extension(int language)
{
    return language == 1 ? ".c" : language == 2 ? ".pas" : ".bas";
}

// Every line gets a CRLF, the last one too, so {"a", "b"} becomes a CRLF b CRLF and an empty list
// gives no bytes. The text has to be Latin-1, as toLatin1 gives no defined result for other
// characters.
QByteArray Bytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// The file is opened without text mode, so the CRLF pairs arrive unchanged and can be compared
// byte for byte. A file that cannot be opened gives empty bytes, and the comparison then reports
// all of the produced text as a difference.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList EmitCase(const TCase& c, int language)
{
    TClassicProject p(language, 7, c.Width, c.Height);
    // The board name is set for every case, but it has an effect on the calibration only where
    // Build puts the same name into the quirk list. It is set before Build runs, so a case can
    // still choose another board.
    p.Settings.BoardCB.SetText(QStringLiteral("Listed Board"));
    if (c.Build)
        c.Build(p);
    return Emit(p, c.Writers);
}

} // namespace

// The parameter pairs a pointer into Cases with a language number, so one test body covers the
// whole table and each pair is reported as a test of its own.
class ClassicTouchGolden : public testing::TestWithParam<TGoldenRow<TCase>> {};

// Set LUMIDESK_UPDATE_GOLDEN=1 to write the expected files from the current output (then review the diff).
TEST_P(ClassicTouchGolden, RoutinesMatchByteForByte)
{
    const TCase& c = *GetParam().Case;
    const int language = GetParam().Language;
    const QByteArray produced = Bytes(EmitCase(c, language));
    const QString expected = Fixtures + QStringLiteral("routines/") + QLatin1String(c.Name) + QLatin1String(Extension(language));
    // In update mode the row ends after writing, without any comparison, so a passing run with the
    // variable set says nothing about whether the output is right.
    if (qEnvironmentVariableIsSet("LUMIDESK_UPDATE_GOLDEN")) {
        WriteGoldenFile(expected, produced);
        return;
    }
    // Both sides are converted to std::string so that a failure prints the differing text, and the
    // path is added because several rows can fail in one run.
    EXPECT_EQ(produced.toStdString(), ReadFile(expected).toStdString()) << expected.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CasesAndLanguages, ClassicTouchGolden, testing::ValuesIn(GoldenRows(Cases)),
                         TGoldenRowName());

// Names the lines that matter in the routines, so a failure says what broke and not just that a
// file differs. Lines that must be present are looked up as whole list entries, where indentation
// and double spaces count. Names that must be absent are searched in the joined text, where even a
// part of a line is found.
TEST(ClassicTouch, KeyLinesOfTheRoutines)
{
    TClassicProject p;
    OnlyButtons(p);
    const QStringList c = Emit(p, {AllTouchWriters});
    for (const char* line : {"int _object_count;", "unsigned short object_pressed;", "TButton *local_button;",
                             "TButton *exec_button;", "int button_order;", "  button_order        = -1;",
                             "  for ( _object_count = 0 ; _object_count < CurrentScreen->ButtonsCount ; _object_count++ ) {",
                             "  if (button_order >  _object_count )", "  if (TP_TFT_Press_Detect()) {",
                             "    if (TP_TFT_Get_Coordinates(&Xcoord, &Ycoord) == 0) {", "    case 0: {",
                             "        PressedObject = (void *)exec_button;"})
        EXPECT_TRUE(c.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(c.join(u'\n').contains(QLatin1String("exec_label")));

    // With a static screen in the project the generated loops run over CurrentMyScreen and the
    // owner is compared by OwnerScreenID, whereas the first project reads
    // CurrentScreen->ButtonsCount. A circle is hit-tested by its bounding square, with Radius * 2
    // for width and height: a radius of 10 gives 20 by 20.
    TClassicProject rounds;
    EveryKind(rounds);
    const QStringList r = Emit(rounds, {AllTouchWriters});
    for (const char* line : {"int box_round_order;", "int cbox_round_order;", "TCBox_Round *exec_round_cbox;",
                             "                        (local_circle->Radius * 2), (local_circle->Radius * 2)) == 1) {",
                             "    // Check Box", "    case 16: {", "  exec_clabel          = 0;", "  exec_label          = 0;",
                             "        if ((exec_button->PressColEnabled != 0) && (exec_button->OwnerScreenID == CurrentScreenID)) {",
                             "TProgressBar *local_progress_bar;", "  for ( _object_count = 0 ; _object_count < CurrentMyScreen.CBoxes_RoundCount ; _object_count++ ) {"})
        EXPECT_TRUE(r.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(r.join(u'\n').contains(QLatin1String("local_line")));

    // This project has only variable objects, so the pressed object is stored and compared as a
    // void pointer, both for a kind with a shape of its own and for the check box.
    TClassicProject untyped;
    Untyped(untyped);
    const QStringList u = Emit(untyped, {AllTouchWriters});
    EXPECT_TRUE(u.contains(QStringLiteral("        PressedObject = (void *)exec_circle;")));
    EXPECT_TRUE(u.contains(QStringLiteral("        if (PressedObject == (void *)exec_checkbox) {")));

    // The check box has the same type number 16 as in the C output above, here in front of a
    // Pascal begin. The numbers are shared by the languages, and only the syntax around them
    // changes.
    TClassicProject pascal(2);
    EveryKind(pascal);
    const QStringList pas = Emit(pascal, {AllTouchWriters});
    for (const char* line : {"      // CheckBox", "      16 : begin", "                  exec_button^.OnUpPtr();",
                             "                    exec_button^.OnClickPtr^();", "                  exec_button^.OnDownPtr^();"})
        EXPECT_TRUE(pas.contains(QLatin1String(line))) << line;
}

// The second argument changes only how a routine is opened and closed: for C, 1 gives a head that
// returns char and 3 gives a void head. The spaces inside the tokens are part of them, because the
// writers put tokens and names together without adding any.
TEST(ClassicTouch, LanguageTokensAreColumnsOfTheDialects)
{
    const TLanguageTokens c = SetLanguageTokens(TLanguage::C, 1), pas = SetLanguageTokens(TLanguage::Pascal, 2),
                          bas = SetLanguageTokens(TLanguage::Basic, 3);
    EXPECT_EQ(c.Or, QStringLiteral(" | "));
    EXPECT_EQ(pas.Or, QStringLiteral(" or "));
    EXPECT_EQ(c.LongPointerCast, QStringLiteral("(unsigned long *)"));
    EXPECT_EQ(pas.LongPointerCast, QStringLiteral("^dword"));
    EXPECT_EQ(bas.LongPointerCast, QStringLiteral("^longword"));
    EXPECT_EQ(pas.Result, QStringLiteral("Result := "));
    EXPECT_EQ(bas.Result, QStringLiteral("Result = "));
    EXPECT_EQ(c.RoutineHead, QStringLiteral("char "));
    EXPECT_EQ(bas.RoutineHead, QStringLiteral("sub procedure "));
    EXPECT_EQ(SetLanguageTokens(TLanguage::C, 3).RoutineHead, QStringLiteral("void "));
    EXPECT_EQ(SetLanguageTokens(TLanguage::Pascal, 3).RoutineHeadEnd, QStringLiteral(";"));
    // A stored number outside the three names no language, so no tokens are set for it.
    EXPECT_FALSE(LanguageOfNumber(0));
}

// A choice without a table entry (an item the table lacks, nothing selected, a missing field) writes the
// table's first entry instead of reading past the table.
TEST(ClassicTouch, ChoicesWithoutTableEntryWriteTheFirstEntry)
{
    TClassicProject p(1, 7, 480, 272);
    Tiva(p);
    Tsc2006(p);
    p.Settings.Field(QStringLiteral("DATA_LOADING_TIVA")).SetItemIndex(2); // "Load Pallete and Data"
    p.Settings.Field(QStringLiteral("Sense_Time_CB_TSC2006")).SetItemIndex(8); // the empty ninth item
    p.Settings.Field(QStringLiteral("ADC_Conversion_Clock_CB_TSC2006")).SetItemIndex(-1);
    const QString text = Emit(p, {WriteInternalControllerConfig, WriteTSC2006Config}).join(u'\n');
    // Each expected piece belongs to one of the three choices above. Item 2 of the data loading
    // falls back to _RASTER_LOAD_DATA_ONLY, item 8 of the sense time to _TSC2006_CFR0_SNS_32us,
    // and the empty selection of the conversion clock to _TSC2006_CFR0_CLK_1MHz.
    EXPECT_TRUE(text.contains(QLatin1String("_RASTER_FMT_ACTIVE_PALETTIZED_16BIT | _RASTER_LOAD_DATA_ONLY, 0);")));
    EXPECT_TRUE(text.contains(QLatin1String("_TSC2006_CFR0_PRE_20us | _TSC2006_CFR0_SNS_32us | _TSC2006_CFR0_LSM_ON));")));
    EXPECT_TRUE(text.contains(QLatin1String("_TSC2006_CFR0_RM_12_BIT | _TSC2006_CFR0_CLK_1MHz | ")));

    // The lookup is also called directly with settings that do not know the field. The caller gets
    // A, the first of the two entries, so a misspelled field name shows up as a default choice and
    // not as an error.
    TProjectSettings empty;
    TEmitGeneration values;
    TGenerationContext context;
    const TEmitEnv env{empty, context, values};
    const char* const table[] = {"A", "B"};
    EXPECT_EQ(OptionConstant(env, "NoSuchField", table), QStringLiteral("A"));
}

TEST(ClassicTouch, ConfigurationFacts)
{
    TClassicProject tiva(1, 7, 480, 272);
    Tiva(tiva);
    const QStringList t = Emit(tiva, {WriteInternalControllerConfig});
    EXPECT_EQ(t.first(), QStringLiteral("char TFTIntern_Config()  {"));
    // The buffer size is width times height times two bytes: 480 * 272 * 2 = 261120. Ping-pong
    // transfer is on by default, so buffer 1 is set as well, at the same address and with the same
    // size.
    EXPECT_TRUE(t.contains(QStringLiteral("  TFTIntern_RasterFrameBufferSet(0, (unsigned long *)(0x10000000+0x00),261120);")));
    EXPECT_TRUE(t.contains(QStringLiteral("  TFTIntern_RasterFrameBufferSet(1, (unsigned long *)(0x10000000+0x00),261120);")));
    // The page is wider than high, so no rotation variable is declared. The portrait project below
    // needs one.
    EXPECT_FALSE(t.join(u'\n').contains(QLatin1String("rotation")));

    TClassicProject portrait(1, 7, 240, 320);
    Tiva(portrait);
    Tsc2006(portrait);
    portrait.Settings.Field(QStringLiteral("DMA_PING_PONG_TRANSFER_TIVA")).SetChecked(false);
    portrait.Settings.Field(QStringLiteral("TFT_RESTART_UNDERFLOW_TIVA")).SetChecked(true);
    const QStringList q = Emit(portrait, {WriteInternalControllerConfig, WriteTSC2006Config});
    EXPECT_EQ(q.first(), QStringLiteral("void TFTIntern_Config()  {"));
    // A portrait page of 240 by 320 is driven as a landscape panel, so the internal controller
    // gets 320 by 240 and a buffer of 320 * 240 * 2 = 153600 bytes. The touch controller keeps the
    // page's own orientation, which is why TSC2006_SetDisplaySize still has 240 first.
    for (const char* line : {"unsigned short rotation;", "  Timings.displayWidth  = 320;", "  TFTIntern_SetDisplaySize(320, 240);",
                             "  TFTIntern_RasterFrameBufferSet(0, (unsigned long *)(0x10000000+0x00),153600);",
                             "void TSC2006_Config()  {", "  GPIO_Digital_Output(&GPIO_PORTG_DATA, _GPIO_PINMASK_3);",
                             "  TSC2006_SetDisplaySize(240, 320);"})
        EXPECT_TRUE(q.contains(QLatin1String(line))) << line;
    const QString text = q.join(u'\n');
    // The restart box sets the mode's flag; without ping-pong there is one frame buffer and no DMA flag.
    EXPECT_TRUE(text.contains(QLatin1String("_TFT_INTERN_MODE_RASTER | _TFT_INTERN_MODE_AUTO_UFLOW_RESTART, 9000000, 120000000);")));
    EXPECT_FALSE(text.contains(QLatin1String("_TFT_INTERN_DMA_PING_PONG")));
    EXPECT_FALSE(text.contains(QLatin1String("RasterFrameBufferSet(1")));

    TClassicProject pin(1);
    Tsc2006(pin);
    SetText(pin, "TSC2006_CS_Edt", "PB5");
    EXPECT_TRUE(Emit(pin, {WriteTSC2006Config}).contains(QStringLiteral("  GPIO_Digital_Output(&, _GPIO_PINMASK_B5);")));

    TClassicProject stm(2);
    Stmpe610(stm);
    const QStringList s = Emit(stm, {WriteSTMPE610Config});
    // One line stands before the head of this routine, so the head is at index 1. This
    // controller's routine is a function with a byte result, whereas the TSC2006 routine above has
    // no result.
    EXPECT_EQ(s.at(1), QStringLiteral("function STMPE610_Config()  : byte;"));
    // count compares whole entries, so the enable call has to appear exactly twice with this
    // spelling; a third call or other spacing fails the check.
    EXPECT_EQ(s.count(QStringLiteral("    STMPE610_Module(STMPE610_MODULE_TS or STMPE610_MODULE_ADC, STMPE610_ENABLE);")), 2);
    EXPECT_TRUE(s.contains(QStringLiteral("    STMPE610_EnableInterrupt(0, STMPE610_ENABLE);")));
    EXPECT_TRUE(s.contains(QStringLiteral("    STMPE610_SetSize(320,240);")));
    EXPECT_TRUE(s.contains(QStringLiteral("    Delay_10ms(); Delay_10ms();")));
}

TEST(ClassicTouch, CalibrationFacts)
{
    TClassicProject stm(1);
    Stmpe610(stm);
    const QStringList s = Emit(stm, {WriteCalibrate});
    // The expected positions fit texts 230 and 210 pixels wide, centred on a 320 by 240 page: (320
    // - 230) / 2 = 45 and (320 - 210) / 2 = 55. The lines stand 15 above and below the middle, at
    // 120 - 15 = 105 and 120 + 15 = 135.
    EXPECT_TRUE(s.contains(QStringLiteral("  TFT_Write_Text(\"Touch points on the screen as they\", 45, 105);")));
    EXPECT_TRUE(s.contains(QStringLiteral("  TFT_Write_Text(\"appear to calibrate touchscreen.\", 55, 135);")));
    EXPECT_EQ(s.count(QStringLiteral("  STMPE610_ClearInterruptFlagsAndFIFO();")), 4);

    // Narrow displays: the texts start at the left edge.
    TClassicProject narrow(1, 1, 220, 20);
    Stmpe610(narrow);
    const QStringList n = Emit(narrow, {WriteCalibrate});
    // The same sums on a 220 by 20 page give (220 - 230) / 2 = -5 and 10 - 15 = -5 for the first
    // line, and both are limited to 0. The second line fits and keeps (220 - 210) / 2 = 5 and 10 +
    // 15 = 25.
    EXPECT_TRUE(n.contains(QStringLiteral("  TFT_Write_Text(\"Touch points on the screen as they\", 0, 0);")));
    EXPECT_TRUE(n.contains(QStringLiteral("  TFT_Write_Text(\"appear to calibrate touchscreen.\", 5, 25);")));

    // Preset calibration or a disabled panel: no routine.
    TClassicProject preset(1);
    preset.Settings.Field(QStringLiteral("Preset_RB")).SetChecked(true);
    EXPECT_TRUE(Emit(preset, {WriteCalibrate}).isEmpty());
    TClassicProject off(1);
    off.Settings.Field(QStringLiteral("EnableTPCheckBox")).SetChecked(false);
    EXPECT_TRUE(Emit(off, {WriteCalibrate}).isEmpty());

    // The maximum-first board swaps the calls, not the arrows.
    TClassicProject plain(1);
    const QStringList normal = Emit(plain, {WriteCalibrate});
    TClassicProject maxFirst(1);
    maxFirst.Settings.BoardCB.SetText(QStringLiteral("Max Board"));
    maxFirst.Quirks.SetNames(QLatin1String(TBoardQuirks::MaxFirstCalibrationBoardName), {"Max Board"});
    const QStringList swapped = Emit(maxFirst, {WriteCalibrate});
    // The padding before the remark goes with the position as well as the call. The maximum has 23
    // spaces when it comes second and 22 when it comes first, so its two spellings have to be kept
    // apart for the exact lookups below.
    const QString min = QStringLiteral("  TP_TFT_Calibrate_Min();") + QString(22, u' ') + QStringLiteral("// Calibration of TP minimum");
    const QString max22 = QStringLiteral("  TP_TFT_Calibrate_Max();") + QString(22, u' ') + QStringLiteral("// Calibration of TP maximum");
    const QString max23 = QStringLiteral("  TP_TFT_Calibrate_Max();") + QString(23, u' ') + QStringLiteral("// Calibration of TP maximum");
    // The loop below reads both lists with one index, so it must not start when the lengths
    // differ; ASSERT ends the test here.
    ASSERT_EQ(normal.size(), swapped.size());
    EXPECT_LT(normal.indexOf(min), normal.indexOf(max23));
    EXPECT_LT(swapped.indexOf(max22), swapped.indexOf(min));
    for (qsizetype i = 0; i < normal.size(); ++i) {
        // Only the lines that draw arrows or texts have to agree. The calibration calls are left
        // out, as they are exactly what the quirk exchanges.
        if (normal[i].contains(QLatin1String("Line(")) || normal[i].contains(QLatin1String("Write_Text("))) {
            EXPECT_EQ(normal[i], swapped[i]);
        }
    }
}

namespace {

// The C of a generated project that the touch routines need around them and that other emitters write: the
// globals of the connections block, the current screen; then the touch globals and the driver from the hit test
// on (accessors, touch routines, the STMPE610 configuration), and the set-up routines of this controller.
QStringList TouchTranslationUnit(TClassicProject& p, const QStringList& prelude)
{
    // Generate has to run first, because the driver lines are read from its output. It also leaves
    // Demo_objects.h there, which the callers write to disk after this function returns.
    p.Generate();
    const QStringList driver = p.Lines(QStringLiteral("_driver.c"));
    // indexOf with a regular expression matches a whole list entry, so the pattern needs the
    // trailing .* to accept the rest of the line.
    const qsizetype start = driver.indexOf(QRegularExpression(QStringLiteral("static char IsInsideObject .*")));
    const qsizetype startTP = driver.indexOf(QStringLiteral("void Start_TP() {"));
    QStringList unit{QStringLiteral("#include \"Demo_objects.h\"")};
    unit << prelude;
    const QStringList globals = Emit(p, {WriteTouchGlobals});
    unit << QStringLiteral("unsigned int Xcoord, Ycoord;") << QStringLiteral("char PenDown;")
         << QStringLiteral("int PressedObjectType;");
    const TProjectSnapshot snapshot = p.Snapshot();
    // Emit keeps its generation values to itself, so they are worked out again here. They decide
    // which declarations the routines expect for the pressed object and the current screen, and a
    // wrong choice would stop the unit from compiling.
    TEmitGeneration values;
    FillUsedObjectsTypes(snapshot, values);
    // Typed applies as soon as one constant object is used, and also when the project has no
    // objects at all. Only a project with nothing but variable objects gets the void pointer.
    const bool typed = values.ConstantObjectsUsed || !values.VariableObjectsUsed;
    unit << (typed ? QStringLiteral("typedef unsigned long TPointer;\nTPointer PressedObject;") : QStringLiteral("void *PressedObject;"));
    unit << (values.HasStaticScreens ? QStringLiteral("TMyScreen CurrentMyScreen;\nunsigned int CurrentScreenID;")
                                     : QStringLiteral("TScreen *CurrentScreen;"));
    // The hit test and accessors, then the touch routines; the draw routines and DrawScreen between them are
    // other tests' subject (the host run puts its own recording draw routines in their place).
    const qsizetype draw = driver.indexOf(QRegularExpression(QStringLiteral("void (Draw|SetCurrentMyScreenByIndex).*")), start);
    const qsizetype getObject = driver.indexOf(QRegularExpression(QStringLiteral("void Get_Object.*")), start);
    const qsizetype hitEnd = draw >= 0 && draw < getObject ? draw : getObject;
    unit << globals << driver.mid(start, hitEnd - start) << driver.mid(getObject, startTP - getObject);
    unit << Emit(p, {[](TClassicGen& g, TLineFile& out) {
        // The STMPE610 configuration is not written here, because the driver range above already
        // contains it and a second copy would define the function twice. WriteCalibrate is called
        // in every case and adds nothing when the calibration is preset.
        if (g.Env.Settings.ControllerKind() == 20)
            WriteInternalControllerConfig(g, out);
        if (g.Env.Settings.TouchControllerKind() == 3)
            WriteTSC2006Config(g, out);
        WriteCalibrate(g, out);
    }});
    return unit;
}

// An empty result means success, so callers compare it with the empty string and a failure prints
// gcc's own messages. A gcc that cannot be started or runs longer than 60 seconds is reported by
// the fixed text.
QString RunGcc(const QStringList& args)
{
    QProcess gcc;
    gcc.start(QStringLiteral("gcc"), args);
    if (!gcc.waitForFinished(60000))
        return QStringLiteral("gcc did not finish");
    return gcc.exitCode() == 0 ? QString() : QString::fromLocal8Bit(gcc.readAllStandardError());
}

// The function returns void because ASSERT_TRUE needs it. A failed open ends only this helper; the
// calling test goes on with the failure recorded.
void WriteTo(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The touch routines, configuration and calibration of each touch controller (and the internal controller)
// compile against the declarations of the target libraries.
TEST(ClassicTouchGcc, RoutinesOfEachTouchControllerCompile)
{
    const struct {
        const char* Name;
        int Width, Height;
        std::function<void(TClassicProject&)> Build;
    } cases[] = {
        {"resistive", 320, 240, nullptr},
        {"stmpe610", 320, 240, Stmpe610},
        {"tsc2006", 320, 240, Tsc2006},
        {"tiva portrait", 272, 480, [](TClassicProject& p) { Tiva(p); Tsc2006(p); }},
        {"tiva stmpe610", 480, 272, [](TClassicProject& p) { Tiva(p); Stmpe610(p); }},
    };
    for (const auto& c : cases) {
        // Each of the five controllers is compiled with both object sets, ten units in all, so the
        // typed and the void pointer form meet every configuration.
        for (auto build : {EveryKind, Untyped}) {
            SCOPED_TRACE(c.Name);
            TClassicProject p(1, 7, c.Width, c.Height);
            if (c.Build)
                c.Build(p);
            build(p);
            const QStringList unit = TouchTranslationUnit(p, {});
            QTemporaryDir dir;
            WriteTo(dir.filePath(QStringLiteral("Demo_objects.h")), p.Output.Bytes(QStringLiteral("/out/Demo_objects.h")));
            WriteTo(dir.filePath(QStringLiteral("touch.c")), Bytes(unit));
            // Only the syntax and types are checked, nothing is linked. The empty code and far
            // macros remove the memory qualifiers of the target compiler, the included header
            // supplies the library declarations, and -Werror turns each remaining warning into a
            // failure.
            const QString error = RunGcc(
                {QStringLiteral("-fsyntax-only"), QStringLiteral("-x"), QStringLiteral("c"), QStringLiteral("-std=gnu89"),
                 QStringLiteral("-funsigned-char"), QStringLiteral("-Dcode="), QStringLiteral("-Dfar="),
                 QStringLiteral("-include"), Fixtures + QStringLiteral("target/korvaC.h"), QStringLiteral("-Wall"),
                 QStringLiteral("-Werror"), QStringLiteral("-Wno-unused-function"), QStringLiteral("-Wno-main"),
                 QStringLiteral("-Wno-implicit-int"),
                 dir.filePath(QStringLiteral("touch.c"))});
            EXPECT_EQ(error.toStdString(), "");
        }
    }
}

// The generated touch handling run on the host against a recording touch library: press, hold, release and
// click order, the check-box toggle, and a press that moves to another object before the release.
TEST(ClassicTouchGcc, PressHoldReleaseAndClickOrder)
{
    TClassicProject p(1);
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    p.Add(s, "TDgrButton", QStringLiteral("Button1"));
    p.Add(s, "TDgrCheckBox", QStringLiteral("CheckBox1"));
    p.Settings.Field(QStringLiteral("Preset_RB")).SetChecked(true); // no calibration screen on the host
    for (const auto& [bound, value] : {std::pair{"XMIN_Edit", "0"}, std::pair{"XMAX_Edit", "4095"},
                                       std::pair{"YMIN_Edit", "0"}, std::pair{"YMAX_Edit", "4095"}})
        p.Settings.Field(QLatin1String(bound)).SetText(QLatin1String(value));
    // These lines go in front of the touch routines. object_pressed is declared extern because its
    // definition follows with the touch globals. Each recording draw routine notes whether the
    // flag was set and then clears it, so only the draw caused by a press is journaled as pressed.
    // The journal is static and starts empty, which strcat relies on.
    const QStringList prelude{
        QStringLiteral("#include <stdio.h>"), QStringLiteral("#include <string.h>"),
        QStringLiteral("static char journal[4000];"),
        QStringLiteral("static void rec(const char *s) { strcat(journal, s); strcat(journal, \";\"); }"),
        QStringLiteral("static int touching; static unsigned int tx, ty;"),
        QStringLiteral("char TP_TFT_Press_Detect(void) { return touching; }"),
        QStringLiteral("char TP_TFT_Get_Coordinates(unsigned int *x, unsigned int *y) { *x = tx; *y = ty; return 0; }"),
        QStringLiteral("extern unsigned short object_pressed;"),
        QStringLiteral("void DrawButton(TButton *b) { rec(object_pressed ? \"draw button pressed\" : \"draw button\"); object_pressed = 0; }"),
        QStringLiteral("void DrawCheckBox(TCheckBox *c) { rec(object_pressed ? \"draw checkbox pressed\" : c->Checked ? \"draw checkbox checked\" : \"draw checkbox\"); object_pressed = 0; }"),
    };
    // The unit leaves out the generated draw routines, so the two in the prelude take their place
    // without a double definition.
    QStringList unit = TouchTranslationUnit(p, prelude);
    // The button covers the point (20, 20) and the check box (20, 110), while (300, 200) hits
    // neither. Each poll sets the simulated touch and runs Check_TP once, and a bar in the journal
    // closes each of the first three rounds. The check box has no press or down handler, so its
    // rounds show that missing handlers are skipped.
    unit << QStringLiteral("static void OnPress(void) { rec(\"press\"); }") << QStringLiteral("static void OnDown(void) { rec(\"down\"); }")
         << QStringLiteral("static void OnUp(void) { rec(\"up\"); }") << QStringLiteral("static void OnClick(void) { rec(\"click\"); }")
         << QStringLiteral("static void CbUp(void) { rec(\"cb up\"); }") << QStringLiteral("static void CbClick(void) { rec(\"cb click\"); }")
         << QStringLiteral("TButton Button1; TCheckBox CheckBox1; TScreen Screen1;")
         << QStringLiteral("TButton * const Screen1_Buttons[1] = {&Button1};")
         << QStringLiteral("TCheckBox * const Screen1_CheckBoxes[1] = {&CheckBox1};")
         << QStringLiteral("static void poll(int touch, unsigned int x, unsigned int y) { touching = touch; tx = x; ty = y; Check_TP(); }")
         << QStringLiteral("int main(void) {")
         << QStringLiteral("  Button1.OwnerScreen = &Screen1; Button1.Order = 0; Button1.Left = 10; Button1.Top = 10;")
         << QStringLiteral("  Button1.Width = 100; Button1.Height = 40; Button1.Active = 1; Button1.PressColEnabled = 1;")
         << QStringLiteral("  Button1.OnPressPtr = OnPress; Button1.OnDownPtr = OnDown; Button1.OnUpPtr = OnUp; Button1.OnClickPtr = OnClick;")
         << QStringLiteral("  CheckBox1.OwnerScreen = &Screen1; CheckBox1.Order = 1; CheckBox1.Left = 10; CheckBox1.Top = 100;")
         << QStringLiteral("  CheckBox1.Width = 100; CheckBox1.Height = 30; CheckBox1.Active = 1; CheckBox1.PressColEnabled = 1;")
         << QStringLiteral("  CheckBox1.OnUpPtr = CbUp; CheckBox1.OnClickPtr = CbClick;")
         << QStringLiteral("  Screen1.ButtonsCount = 1; Screen1.Buttons = Screen1_Buttons;")
         << QStringLiteral("  Screen1.CheckBoxesCount = 1; Screen1.CheckBoxes = Screen1_CheckBoxes; CurrentScreen = &Screen1;")
         << QStringLiteral("  poll(1, 20, 20); poll(1, 20, 20); poll(1, 20, 20); poll(0, 0, 0); poll(0, 0, 0); rec(\"|\");")
         << QStringLiteral("  poll(1, 20, 110); poll(0, 0, 0); rec(\"|\");")
         << QStringLiteral("  poll(1, 20, 20); poll(1, 20, 110); poll(0, 0, 0); rec(\"|\");")
         << QStringLiteral("  poll(1, 300, 200); poll(0, 0, 0);")
         << QStringLiteral("  printf(\"%s %d\", journal, CheckBox1.Checked);") << QStringLiteral("  return 0;") << QStringLiteral("}");
    QTemporaryDir dir;
    WriteTo(dir.filePath(QStringLiteral("Demo_objects.h")), p.Output.Bytes(QStringLiteral("/out/Demo_objects.h")));
    WriteTo(dir.filePath(QStringLiteral("touch.c")), Bytes(unit));
    // Unlike the compile test, this call links a program that can run. The prelude defines the
    // touch functions itself, so no declarations of the target libraries are included.
    const QString error = RunGcc({QStringLiteral("-x"), QStringLiteral("c"), QStringLiteral("-Dcode="), QStringLiteral("-Dfar="),
                                  dir.filePath(QStringLiteral("touch.c")), QStringLiteral("-o"), dir.filePath(QStringLiteral("touch"))});
    ASSERT_EQ(error.toStdString(), "");
    QProcess run;
    run.start(dir.filePath(QStringLiteral("touch")));
    ASSERT_TRUE(run.waitForFinished(10000));
    // Round one: press repeats on every poll while held, down comes once, and the second release
    // adds nothing. Round two: the box toggles between up and the redraw. Round three: the button
    // is redrawn, up goes to the check box under the last contact, and no click or toggle follows
    // because the press began elsewhere. Round four leaves no entry, and the final 1 shows the box
    // still checked.
    EXPECT_EQ(run.readAllStandardOutput().toStdString(),
              "press;draw button pressed;down;press;press;draw button;up;click;|;"
              "draw checkbox pressed;cb up;draw checkbox checked;cb click;|;"
              "press;draw button pressed;down;draw button;cb up;|; 1");
}
