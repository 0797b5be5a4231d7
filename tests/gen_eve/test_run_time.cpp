// The emitted run time: screen drawing, stack initialisation, object lookups, touch and events. Golden files per
// part and language on small projects (each line ends in "|" so trailing blanks stay visible), and the rules
// that decide single lines checked on their own.
#include "EveFixture.h"

#include "emit/ObjectKinds.h"
#include "gen_eve/DriverBody.h"
#include "gen_eve/RunTimeRoutines.h"
#include "gen_eve/StackInit.h"
#include "gen_eve/TouchRunTime.h"

namespace {

// The routines of each golden file.
const QStringList DrawingRoutines = {QStringLiteral("SetCurrentMyScreenByIndex"), QStringLiteral("DrawObject"),
                                     QStringLiteral("DrawScreen")};
// The only routine in this part, so the SPI, clock and touch-mode tests below also use this list
// to see nothing but the initialisation code.
const QStringList StackRoutines = {QStringLiteral("InitLMDKStack")};
const QStringList LookupRoutines = {QStringLiteral("GetActiveObjectByXY"), QStringLiteral("GetActiveObjectByTag")};
// The order of names here has no effect: RunTime only asks whether a name is in the list, and the
// text follows the order of the driver body. A name the driver body never offers is silently left
// out.
const QStringList TouchRoutines = {QStringLiteral("IsInsideObject"),      QStringLiteral("DisableEveAnimation"),
                                   QStringLiteral("EnableEveAnimation"),  QStringLiteral("ClearDynObjSource"),
                                   QStringLiteral("ProcessEvent"),        QStringLiteral("ProcessCEvent"),
                                   QStringLiteral("OnEvent"),             QStringLiteral("ProcessIntrinsicClickEffects"),
                                   QStringLiteral("Process_TP_Press"),    QStringLiteral("Process_TP_Up"),
                                   QStringLiteral("Process_TP_Down"),     QStringLiteral("Process_TP_TagChange"),
                                   QStringLiteral("ProcessLMDKStack")};

// One golden project. Controller and ControllerKind describe the same chip twice, as text for the
// project and as a number for the generator, so they must agree: FT800 is 16, FT801 is 17, FT810
// is 18 and FT811 is 19.
struct TRunTimeCase {
    const char* Name;
    int Architecture;
    const char* Controller;
    int ControllerKind;
    // Runs on a new project before RunTime takes its snapshot, so it has to add every screen,
    // object and setting the case needs.
    std::function<void(TEveProject&)> Build;
};

// The driver body's routines of `names` for a project, in the body's order and under its gates.
QStringList RunTime(TEveProject& p, int language, int architecture, int controllerKind, const QStringList& names,
                    bool noCustomFonts = true)
{
    // The screens are read here once, so a test must finish building its project before it calls
    // RunTime. The used object types are then filled into p.Values from this same snapshot, ahead
    // of p.Env().
    const TProjectSnapshot snap = p.Snapshot();
    FillUsedObjectsTypes(snap, p.Values);
    // The architecture goes to two places, the settings and, further down, the generator. Both get
    // the same number so that code reading either one takes the same branch.
    p.Settings.FArchitecture = uint8_t(architecture);
    const TEmitEnv env = p.Env();
    // Languages are numbered: 1 is C and 2 is Pascal. A number without a language fails at value()
    // instead of producing text for a wrong one.
    auto gen = CreateEveGenerator(env, snap, LanguageOfNumber(language).value());
    gen->FArchitecture = architecture;
    gen->FControllerKind = controllerKind;
    // Resources count as external exactly when CodeRB is unchecked. StaticPicCapacitive unchecks
    // it and so is the golden case that asks for external resources.
    gen->FExternalResources = !FieldChecked(env, QStringLiteral("CodeRB"));
    gen->FNoCustomFonts = noCustomFonts;
    gen->SetLibraryPrefix();
    // Must come before the accessor below is chosen, since that choice reads FHasStaticScreens. A
    // project that mixes static and dynamic screens counts as having static ones.
    gen->CountScreens();
    // With static screens the current screen is reached as a record, "CurrentMyScreen.", in every
    // language. With dynamic screens only it is a pointer, written "CurrentScreen->" in C and
    // "CurrentScreen^." otherwise.
    gen->FScreenAccessor = gen->FHasStaticScreens ? QStringLiteral("CurrentMyScreen.")
                                                  : language == 1 ? QStringLiteral("CurrentScreen->") : QStringLiteral("CurrentScreen^.");
    TLineFile file(QStringLiteral("driver"));
    // The driver body calls this for the steps its own gates let through, which is why tests can
    // check that a routine is absent. A step without a routine name is a draw handler and gets its
    // name from the object kind. Steps outside `names` write nothing, and a listed name that the
    // emitter does not know fails the test but lets the run continue.
    EmitDriverBody(*gen, file, [&](const TDriverStep& step, TLineFile& f) {
        const QString name = step.Routine ? QLatin1String(step.Routine) : DrawHandlerName(step.Kind);
        if (names.contains(name)) {
            EXPECT_TRUE(EmitRunTimeRoutine(*gen, name, f)) << name.toStdString();
        }
    });
    return file.Lines();
}

// Settings are addressed by field name, the same names the generator looks up. Field sets text and
// Check sets a tick; both must run before RunTime to have an effect.
void Field(TEveProject& p, const char* name, const QString& text) { p.Settings.Field(QLatin1String(name)).SetText(text); }
void Check(TEveProject& p, const char* name, bool on) { p.Settings.Field(QLatin1String(name)).SetChecked(on); }

// Dynamic screens on an 8-bit PIC with an FT800: RAM objects of the touch kinds, resistive touch with the
// preset transform, a screen saver for the animation routines, an image for the resource loading.
void DynamicPic(TEveProject& p)
{
    // The second argument of Screen makes the screen static and the third makes it the start
    // screen. "Setup" below leaves both off, so it is a further dynamic screen that is not the
    // start.
    TMyScreen* s = p.Screen(QStringLiteral("Main"), false, true);
    p.Screen(QStringLiteral("Setup"));
    // Object names come from the class name without its first four letters, plus a 1:
    // "TDgrEveKeys" gives "EveKeys1".
    for (const char* cls : {"TDgrButton", "TDgrCircleButton", "TDgrLabel", "TDgrImage", "TDgrCheckBox", "TDgrEveToggle",
                            "TDgrLine", "TDgrEveScreenSaver", "TDgrEveKeys"})
        p.Add(s, cls, QLatin1String(cls).mid(4) + u'1');
    Check(p, "EnableTPCheckBox_FT800", true);
    Check(p, "Preset_RB_FT800", true);
    Field(p, "Clock_Frequency_FT800", QStringLiteral("48000000"));
    Field(p, "SPI_No_FT800", QStringLiteral("1"));
    Field(p, "Oscillator_FT800", QStringLiteral("INTERNAL"));
}

// A static start screen and a dynamic one on ARM (32-bit) with an FT810: constant and RAM objects, a spinner,
// manual calibration with a portrait start screen, an MCU memo that starts the SPI module itself.
void StaticArm(TEveProject& p)
{
    TMyScreen* s = p.Screen(QStringLiteral("Home"), true, true);
    // Only the start screen is turned to portrait; "Graph" keeps its default. Manual calibration
    // is switched on below, so this case covers it together with a portrait start screen.
    s->SetPortrait(1);
    TMyScreen* d = p.Screen(QStringLiteral("Graph"));
    // The last argument true makes a constant object, and such objects carry a leading C in their
    // names. The objects on the dynamic screen omit it and are RAM objects.
    p.Add(s, "TDgrButton", QStringLiteral("CButton1"), true);
    p.Add(s, "TDgrCircle", QStringLiteral("CCircle1"), true);
    p.Add(d, "TDgrBox", QStringLiteral("Box1"));
    p.Add(d, "TDgrEveSpinner", QStringLiteral("Spinner1"));
    p.Add(d, "TDgrRadioButton", QStringLiteral("Radio1"));
    Check(p, "EnableTPCheckBox_FT800", true);
    Check(p, "Manual_RB_FT800", true);
    Field(p, "SPI_No_FT800", QStringLiteral("2"));
    Field(p, "Oscillator_FT800", QStringLiteral("EXTERNAL"));
    // The memo calls the init routine of module 2, the same number as SPI_No_FT800 above. The
    // lower-case spelling is deliberate input: TheMcuCodeDecidesHowTheSpiModuleStarts shows that
    // case does not matter for this match.
    p.Settings.Field(QStringLiteral("InitMCU_Memo")).SetLines({QStringLiteral("void Init_MCU() {"), QStringLiteral("  spi2_init();"), QStringLiteral("}")});
}

// Static screens only on an 8-bit PIC with an FT811 (capacitive): both constant and RAM objects, manual
// calibration with a landscape start screen, resources in external memory with a shared SPI.
void StaticPicCapacitive(TEveProject& p)
{
    // Both screens are static, so this is the golden case with no dynamic screen at all. Each
    // screen holds a constant object next to RAM objects, so both storage kinds appear on both
    // screens.
    TMyScreen* s = p.Screen(QStringLiteral("Main"), true, true);
    TMyScreen* t = p.Screen(QStringLiteral("Second"), true);
    p.Add(s, "TDgrButton", QStringLiteral("CButton1"), true);
    p.Add(s, "TDgrButton", QStringLiteral("Button2"));
    p.Add(t, "TDgrCircleButton", QStringLiteral("CCircleButton1"), true);
    p.Add(t, "TDgrEveGauge", QStringLiteral("Gauge1"));
    p.Add(t, "TDgrEveSketch", QStringLiteral("Sketch1"));
    Check(p, "EnableTPCheckBox_FT800", true);
    Check(p, "Manual_RB_FT800", true);
    Field(p, "CTouch_Mode_FT800", QStringLiteral("CONTINUOUS"));
    Field(p, "Operation_Mode_FT800", QStringLiteral("EXTENDED (MULTI-TOUCH)"));
    // RunTime derives its external-resources flag from this field alone; BinaryRB is set beside it
    // to keep the settings consistent with that choice.
    Check(p, "CodeRB", false);
    Check(p, "BinaryRB", true);
    Check(p, "Shared_SPI_Lines_FT800", true);
    Field(p, "SPI_No_FT800", QStringLiteral("1"));
    Field(p, "Oscillator_FT800", QStringLiteral("INTERNAL"));
    p.Settings.Field(QStringLiteral("InitCodeMEMO")).SetLines({QStringLiteral("void Init_Ext_Mem() {}")});
    p.Settings.Field(QStringLiteral("ReadCodeMEMO")).SetLines({QStringLiteral("void LMDK_GetExtData() {}")});
}

// No touch panel on an AVR (far code memory) with an FT801: constant objects only on a dynamic screen.
void NoTouchAvr(TEveProject& p)
{
    TMyScreen* s = p.Screen(QStringLiteral("Main"), false, true);
    // Both objects are constant although the screen is dynamic, so this case has no RAM objects.
    p.Add(s, "TDgrButton", QStringLiteral("CButton1"), true);
    p.Add(s, "TDgrEveText", QStringLiteral("CEveText1"), true);
    // Touch is switched off explicitly instead of relying on a default. The lookup and touch
    // golden files are still compared for this case and hold whatever the gates leave over.
    Check(p, "EnableTPCheckBox_FT800", false);
    Field(p, "Clock_Frequency_FT800", QStringLiteral("30000000"));
    Field(p, "SPI_No_FT800", QStringLiteral("3"));
    Field(p, "Oscillator_FT800", QStringLiteral("INTERNAL"));
}

// Each name is also handed to ExpectGolden to find the stored files, so renaming a row means
// moving its golden files too. The architecture numbers used here are 1 for the 8-bit PIC, 3 for
// the AVR and 6 for ARM.
const TRunTimeCase Cases[] = {
    {"runtime_dynamic_pic_ft800", 1, "FT800", 16, DynamicPic},
    {"runtime_static_arm_ft810", 6, "FT810", 18, StaticArm},
    {"runtime_static_pic_ft811", 1, "FT811", 19, StaticPicCapacitive},
    {"runtime_notouch_avr_ft801", 3, "FT801", 17, NoTouchAvr},
};

// A parameter pairs a pointer into Cases with a language number, so one row of the table is tested
// once per language that GoldenRows supplies.
class EveRunTimeGolden : public testing::TestWithParam<TGoldenRow<TRunTimeCase>> {};

TEST_P(EveRunTimeGolden, RoutinesMatchTheirGoldenFiles)
{
    const TRunTimeCase& c = *GetParam().Case;
    const int language = GetParam().Language;
    // Builds a new project for every file, because RunTime writes to the project's values and
    // settings. One part therefore cannot influence the text of the next. Custom fonts stay off
    // here, by RunTime's default.
    auto golden = [&](const char* file, const QStringList& names) {
        TEveProject p(language, c.Architecture, c.Controller);
        c.Build(p);
        QStringList lines = RunTime(p, language, c.Architecture, c.ControllerKind, names);
        // The bar is added before the lines are joined, so it marks the true end of each line: an
        // empty line becomes a single "|", and trailing blanks show up before it.
        for (QString& l : lines)
            l += u'|';
        ExpectGolden(QLatin1String(c.Name), language, QLatin1String(file), CrLf(lines));
    };
    // The four parts are compared separately, so a change in the touch code leaves the drawing,
    // stack and lookup files untouched.
    golden("screen_drawing.txt", DrawingRoutines);
    golden("init_stack.txt", StackRoutines);
    golden("lookup.txt", LookupRoutines);
    golden("touch.txt", TouchRoutines);
}

INSTANTIATE_TEST_SUITE_P(CasesAndLanguages, EveRunTimeGolden, testing::ValuesIn(GoldenRows(Cases)),
                         TGoldenRowName());

} // namespace

namespace {

// Every line, including the last, ends in a newline, so the expected strings can anchor a match at
// the end of a line. No lines at all gives "\n" and not an empty text, which the ClearDynObjSource
// test relies on.
QString Text(TEveProject& p, int language, int architecture, int controllerKind, const QStringList& names, bool noCustomFonts = true)
{
    return RunTime(p, language, architecture, controllerKind, names, noCustomFonts).join(u'\n') + u'\n';
}

TEST(EveRunTime, TheMcuCodeDecidesHowTheSpiModuleStarts)
{
    // With SPI_No set to 1, three outcomes are covered. A memo that starts SPI1 on architecture 1
    // leaves only the call that makes the module active. The same on architecture 8 leaves no SPI
    // line. A memo that starts SPI2 does not count, so SPI1_Init is still written.
    struct {
        QStringList Memo;
        int Architecture;
        const char* Expected; // the SPI line; empty: none
        bool InitMcu;
    } cases[] = {
        // (The settings store never holds an empty MCU memo: it puts the empty routine back.)
        {{QStringLiteral("void Init_MCU() {"), QStringLiteral("  SPI1_INIT();"), QStringLiteral("}")}, 1,
         "\n  SPI_Set_Active(SPI1_Read, SPI1_Write);\n", true},
        {{QStringLiteral("void Init_MCU() { spi1_init(); }")}, 8, nullptr, true},
        {{QStringLiteral("void Init_MCU() { SPI2_Init(); }")}, 1, "\n  SPI1_Init();\n", true},
    };
    for (const auto& c : cases) {
        TEveProject p(1, c.Architecture);
        p.Screen(QStringLiteral("Main"), false, true);
        Field(p, "SPI_No_FT800", QStringLiteral("1"));
        // The memo and the architecture are the only things that differ between the rows, so a
        // different SPI line can only come from them.
        p.Settings.Field(QStringLiteral("InitMCU_Memo")).SetLines(c.Memo);
        const QString text = Text(p, 1, c.Architecture, 16, StackRoutines);
        EXPECT_EQ(text.contains(QStringLiteral("  Init_MCU();\n")), c.InitMcu) << c.Memo.join(u' ').toStdString();
        if (c.Expected) {
            EXPECT_TRUE(text.contains(QLatin1String(c.Expected))) << text.toStdString();
        } else {
            // Looks for "SPI" anywhere, which works because the stack routine calls Init_MCU by
            // name and does not repeat the memo's body.
            EXPECT_FALSE(text.contains(QStringLiteral("SPI"))) << text.toStdString();
        }
    }
}

TEST(EveRunTime, TheClockTextChoosesThePllOnTheFt800Only)
{
    // The field is free text and is matched as written: "48000000" selects the 48 MHz constant,
    // while "48 MHz" means the same to a reader but selects no PLL line.
    const std::pair<const char*, const char*> cases[] = {{"48000000", "  FT800_Core_ClockPLL(_FT800_CLK_PLL_48MHz);\n"},
                                                         {"36000000", "  FT800_Core_ClockPLL(_FT800_CLK_PLL_36MHz);\n"},
                                                         {"24000000", "  FT800_Core_ClockPLL(_FT800_CLK_PLL_24MHz);\n"},
                                                         {"48 MHz", nullptr}};
    for (const auto& [clock, line] : cases) {
        TEveProject p;
        p.Screen(QStringLiteral("Main"), false, true);
        Field(p, "Clock_Frequency_FT800", QLatin1String(clock));
        const QString text = Text(p, 1, 1, 16, StackRoutines);
        if (line) {
            EXPECT_TRUE(text.contains(QLatin1String(line))) << clock;
        } else {
            EXPECT_FALSE(text.contains(QStringLiteral("ClockPLL"))) << clock;
        }
    }
    // The same text "48000000" on an FT810 writes no PLL call. The frequency is taken from the
    // display configuration record instead, so the clock text does not show up in this line.
    TEveProject p(1, 1, "FT810");
    p.Screen(QStringLiteral("Main"), false, true);
    Field(p, "Clock_Frequency_FT800", QStringLiteral("48000000"));
    const QString text = Text(p, 1, 1, 18, StackRoutines);
    EXPECT_TRUE(text.contains(QStringLiteral("  FT810_Core_SetFrequency(LMDK_FT810_CONFIG_DISPLAY.Frequency);\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("ClockPLL")));
}

TEST(EveRunTime, CapacitiveControllersSetTheTouchModeInsteadOfTheTouchRecord)
{
    // The flag tells whether the chip reads a resistive panel. FT800 and FT810 do, FT801 and FT811
    // do not, so each library family is tested with both panel types.
    for (const auto& [controller, kind, resistive] : {std::tuple{"FT800", 16, true}, std::tuple{"FT801", 17, false},
                                                      std::tuple{"FT810", 18, true}, std::tuple{"FT811", 19, false}}) {
        TEveProject p(1, 1, controller);
        p.Screen(QStringLiteral("Main"), false, true);
        Check(p, "EnableTPCheckBox_FT800", true);
        Field(p, "CTouch_Mode_FT800", QStringLiteral("ONESHOT"));
        Field(p, "Operation_Mode_FT800", QStringLiteral("COMPATIBILITY (SINGLE-TOUCH)"));
        const QString text = Text(p, 1, 1, kind, StackRoutines);
        // The three checks belong together: a resistive chip declares the touch record and passes
        // it to the library, and a capacitive chip has neither but sets the touch mode. Checking
        // both directions catches a chip that gets both or none.
        EXPECT_EQ(text.contains(QStringLiteral("Touch     Touch;")), resistive) << controller;
        EXPECT_EQ(text.contains(QStringLiteral("_Touch_SetConfig(&cfg.Touch);")), resistive) << controller;
        // The pattern starts at the underscore because the library prefix differs: an FT801 is
        // expected to use its own, while the FT811 shares the FT810 one.
        EXPECT_EQ(text.contains(QStringLiteral("_Touch_Mode(_FT8")), !resistive) << controller;
        if (!resistive) {
            EXPECT_TRUE(text.contains(QStringLiteral("_TOUCH_SMPL_MODE_ONESHOT, _FT8"))) << controller;
            // Only the first word of the setting reaches the constant: "COMPATIBILITY
            // (SINGLE-TOUCH)" ends in COMPATIBILITY, without the part in brackets.
            EXPECT_TRUE(text.contains(QStringLiteral("_TOUCH_OP_MODE_COMPATIBILITY);\n"))) << controller;
        }
    }
}

TEST(EveRunTime, WithoutAStartScreenNoEmptyNameReachesTheStartScreenLines)
{
    TEveProject p(1, 1, "FT810");
    // Neither flag is passed, so the project has a screen but no start screen. Manual calibration
    // is on as well, since it too depends on the start screen's data.
    p.Screen(QStringLiteral("Main"));
    Check(p, "EnableTPCheckBox_FT800", true);
    Check(p, "Manual_RB_FT800", true);
    // The generation stops before any file ...
    EXPECT_THROW(p.Generate(), TGenerationError);
    // Nothing may have been written when the error is raised, so a failed generation leaves no
    // partial set of files behind.
    EXPECT_TRUE(p.Output.Paths().isEmpty());
    // ... and the routine itself refuses a screen list without a start screen rather than write "DrawScreen(&);".
    const TProjectSnapshot snap = TakeProjectSnapshot(p.Project.Screens, {}, [](int kind) { return kind != 0; });
    FillUsedObjectsTypes(snap, p.Values);
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, TLanguage::C);
    gen->FControllerKind = 18;
    gen->SetLibraryPrefix();
    gen->CountScreens();
    TLineFile file(QStringLiteral("driver"));
    // Called directly and not through RunTime, so the exception comes from this routine alone. The
    // empty file afterwards shows that the check precedes the first written line; a later throw
    // would leave half a routine.
    EXPECT_THROW(EmitInitStack(*gen, file), TGenerationError);
    EXPECT_TRUE(file.Lines().isEmpty());
}

TEST(EveRunTime, DrawScreenOWritesOnlyWhatTheProjectNeeds)
{
    {
        // FT801 with a spinner and no image kind: no display-size block, no resource loading, no order-loop
        // block for the spinner but the spinner loop that may keep the display list open.
        TEveProject p(1, 1, "FT801");
        TMyScreen* s = p.Screen(QStringLiteral("Main"), false, true);
        p.Add(s, "TDgrBox", QStringLiteral("Box1"));
        p.Add(s, "TDgrEveSpinner", QStringLiteral("Spinner1"));
        const QString text = Text(p, 1, 1, 17, DrawingRoutines);
        EXPECT_FALSE(text.contains(QStringLiteral("_Controller.Display")));
        EXPECT_FALSE(text.contains(QStringLiteral("LoadCurrentScreenResToGRAM")));
        // The counter is still declared and the spinner list still fetched, because the separate
        // spinner loop needs them. Only the test inside the order loop is missing.
        EXPECT_TRUE(text.contains(QStringLiteral("  char cntEveSpinner;\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("  pEveSpinner = CurrentScreen->EveSpinners;\n")));
        EXPECT_FALSE(text.contains(QStringLiteral("if (pEveSpinner)")));
        EXPECT_TRUE(text.contains(QStringLiteral("    FT800_CP_EndUpdate();\n    FT800_Display_WaitSwapComplete(2000);\n")));
        // This routine selects static screens, so a project with dynamic screens only must not
        // contain it.
        EXPECT_FALSE(text.contains(QStringLiteral("SetCurrentMyScreenByIndex")));
    }
    {
        // Static screens only on an FT811: the display-size block, screen identifiers, no else branch when
        // choosing the screen table; text kinds with custom fonts load resources.
        TEveProject p(1, 1, "FT811");
        TMyScreen* s = p.Screen(QStringLiteral("Main"), true, true);
        p.Add(s, "TDgrEveText", QStringLiteral("Text1"));
        const QString text = Text(p, 1, 1, 19, DrawingRoutines, false);
        // The expected name is FT810_Controller although the chip is an FT811, because both use
        // the same library prefix.
        EXPECT_TRUE(text.contains(QStringLiteral("  if ((FT810_Controller.Display.Width != CurrentMyScreen.Width) ||\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("  LoadCurrentScreenResToGRAM(aOptions);\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("void SetCurrentMyScreenByIndex(unsigned aScreenID){\n")));
        // An else branch would serve dynamic screens, and this project has none.
        EXPECT_FALSE(text.contains(QStringLiteral("else{")));
        // Drawing by identifier does nothing when that screen is already current, so repeated
        // calls do not reload its resources.
        EXPECT_TRUE(text.contains(QStringLiteral("  if (aScreenID != CurrentScreenID)\n    DrawScreenO(aScreenID, LMDK_LOAD_RES_ALL | LMDK_DISPLAY_EFF_LIGHTS_FADE);\n")));
        // Same project with only the custom-fonts flag changed. The load call disappears, which
        // shows that the text object needs resources for its font and for nothing else.
        EXPECT_FALSE(Text(p, 1, 1, 19, DrawingRoutines, true).contains(QStringLiteral("LoadCurrentScreenResToGRAM")));
    }
    {
        // Polygons and audio objects have no draw routine: the order loop steps over them.
        TEveProject p;
        TMyScreen* s = p.Screen(QStringLiteral("Main"), false, true);
        p.Add(s, "TDgrPolygon", QStringLiteral("Polygon1"));
        p.Add(s, "TDgrAudio", QStringLiteral("Audio1"));
        const QString text = Text(p, 1, 1, 16, DrawingRoutines);
        EXPECT_FALSE(text.contains(QStringLiteral("DrawPolygon")));
        EXPECT_FALSE(text.contains(QStringLiteral("DrawAudio")));
        EXPECT_FALSE(text.contains(QStringLiteral("pAudio")));
        // The counter remains although the pointer is gone: the object still occupies a place in
        // the drawing order, and the loop has to count it to get past it.
        EXPECT_TRUE(text.contains(QStringLiteral("  char cntAudio;\n")));
    }
}

TEST(EveRunTime, KindsWithoutTouchTakeNoPartInLookupsAndEvents)
{
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Main"), false, true);
    // Six kinds that cannot be pressed and nothing else, so a single loop or case branch in the
    // output would mean that one of them was treated as touchable.
    for (const char* cls : {"TDgrLine", "TDgrEveSpinner", "TDgrEveScreenSaver", "TDgrAudio", "TDgrEveProgressBar", "TDgrProgressBar"})
        p.Add(s, cls, QLatin1String(cls).mid(4) + u'1');
    Check(p, "EnableTPCheckBox_FT800", true);
    for (int language : {1, 2, 3}) {
        const QString lookup = Text(p, language, 1, 16, LookupRoutines);
        // The lookups walk the objects in while loops, so a text without "while" has no kind left
        // to search.
        EXPECT_FALSE(lookup.contains(QStringLiteral("while"))) << language;
        const QString touch = Text(p, language, 1, 16, TouchRoutines);
        // "switch" and "select case" cover two of the three languages; the Pascal form is checked
        // by its exact text after the loop.
        EXPECT_FALSE(touch.contains(QStringLiteral("switch"))) << language;
        EXPECT_FALSE(touch.contains(QStringLiteral("select case"))) << language;
        EXPECT_FALSE(touch.contains(QStringLiteral("ProcessIntrinsicClickEffects"))) << language;
        // The press rectangle does not depend on any object kind, so it has to survive when all
        // the kind-specific code is gone. This also proves that the text is not simply empty.
        EXPECT_TRUE(touch.contains(QStringLiteral("ptrPressRect"))) << language;
    }
    // Pascal writes the empty line after the (absent) case statement all the same.
    EXPECT_TRUE(Text(p, 2, 1, 16, TouchRoutines).contains(QStringLiteral("    Exit;\n  end;\n\n\n  if (ptrPressRect) then\n")));
}

TEST(EveRunTime, ClearDynObjSourceCoversTheDynamicResourceKinds)
{
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Main"), false, true);
    p.Add(s, "TDgrButton", QStringLiteral("Button1"));
    // A constant twin of Button1, added to show that only RAM objects are cleared: "CButtons" must
    // not appear in the text even when custom fonts are on.
    p.Add(s, "TDgrButton", QStringLiteral("CButton1"), true);
    p.Add(s, "TDgrEveSketch", QStringLiteral("Sketch1"));
    const QStringList clear = {QStringLiteral("ClearDynObjSource")};
    // Without custom fonts only pictures take dynamic resources; sketches never.
    EXPECT_EQ(Text(p, 1, 1, 16, clear), QStringLiteral("\n"));
    // Turning on custom fonts is the only change, and it is enough to make the button a kind with
    // a dynamic resource.
    const QString fonts = Text(p, 1, 1, 16, clear, false);
    EXPECT_TRUE(fonts.contains(QStringLiteral("  // Button\n  i    = CurrentScreen->ButtonsCount;\n")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("    pButton->Source = 0xFFFFFFFF;\n")));
    EXPECT_FALSE(fonts.contains(QStringLiteral("CButtons")));
    EXPECT_FALSE(fonts.contains(QStringLiteral("EveSketches")));
    // The cleared value is written as 0xFFFFFFFF in C and as -1 in the other two languages. In 32
    // bits both have every bit set, so the marker is the same.
    EXPECT_TRUE(Text(p, 2, 1, 16, clear, false).contains(QStringLiteral("    pButton^.Source := -1;\n")));
    EXPECT_TRUE(Text(p, 3, 1, 16, clear, false).contains(QStringLiteral("    pButton^.Source = -1\n")));
}

} // namespace
