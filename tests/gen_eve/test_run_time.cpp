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
const QStringList StackRoutines = {QStringLiteral("InitLMDKStack")};
const QStringList LookupRoutines = {QStringLiteral("GetActiveObjectByXY"), QStringLiteral("GetActiveObjectByTag")};
const QStringList TouchRoutines = {QStringLiteral("IsInsideObject"),      QStringLiteral("DisableEveAnimation"),
                                   QStringLiteral("EnableEveAnimation"),  QStringLiteral("ClearDynObjSource"),
                                   QStringLiteral("ProcessEvent"),        QStringLiteral("ProcessCEvent"),
                                   QStringLiteral("OnEvent"),             QStringLiteral("ProcessIntrinsicClickEffects"),
                                   QStringLiteral("Process_TP_Press"),    QStringLiteral("Process_TP_Up"),
                                   QStringLiteral("Process_TP_Down"),     QStringLiteral("Process_TP_TagChange"),
                                   QStringLiteral("ProcessLMDKStack")};

struct TRunTimeCase {
    const char* Name;
    int Architecture;
    const char* Controller;
    int ControllerKind;
    std::function<void(TEveProject&)> Build;
};

// The driver body's routines of `names` for a project, in the body's order and under its gates.
QStringList RunTime(TEveProject& p, int language, int architecture, int controllerKind, const QStringList& names,
                    bool noCustomFonts = true)
{
    const TProjectSnapshot snap = p.Snapshot();
    FillUsedObjectsTypes(snap, p.Values);
    p.Settings.FArchitecture = uint8_t(architecture);
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, language);
    gen->FArchitecture = architecture;
    gen->FControllerKind = controllerKind;
    gen->FExternalResources = !FieldChecked(env, QStringLiteral("CodeRB"));
    gen->FNoCustomFonts = noCustomFonts;
    gen->SetLibraryPrefix();
    gen->CountScreens();
    gen->FScreenAccessor = gen->FHasStaticScreens ? QStringLiteral("CurrentMyScreen.")
                                                  : language == 1 ? QStringLiteral("CurrentScreen->") : QStringLiteral("CurrentScreen^.");
    TLineFile file(QStringLiteral("driver"));
    EmitDriverBody(*gen, file, [&](const TDriverStep& step, TLineFile& f) {
        const QString name = step.Routine ? QLatin1String(step.Routine) : DrawHandlerName(step.Kind);
        if (names.contains(name)) {
            EXPECT_TRUE(EmitRunTimeRoutine(*gen, name, f)) << name.toStdString();
        }
    });
    return file.Lines();
}

void Field(TEveProject& p, const char* name, const QString& text) { p.Settings.Field(QLatin1String(name)).SetText(text); }
void Check(TEveProject& p, const char* name, bool on) { p.Settings.Field(QLatin1String(name)).SetChecked(on); }

// Dynamic screens on an 8-bit PIC with an FT800: RAM objects of the touch kinds, resistive touch with the
// preset transform, a screen saver for the animation routines, an image for the resource loading.
void DynamicPic(TEveProject& p)
{
    TMyScreen* s = p.Screen(QStringLiteral("Main"), false, true);
    p.Screen(QStringLiteral("Setup"));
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
    s->SetPortrait(1);
    TMyScreen* d = p.Screen(QStringLiteral("Graph"));
    p.Add(s, "TDgrButton", QStringLiteral("CButton1"), true);
    p.Add(s, "TDgrCircle", QStringLiteral("CCircle1"), true);
    p.Add(d, "TDgrBox", QStringLiteral("Box1"));
    p.Add(d, "TDgrEveSpinner", QStringLiteral("Spinner1"));
    p.Add(d, "TDgrRadioButton", QStringLiteral("Radio1"));
    Check(p, "EnableTPCheckBox_FT800", true);
    Check(p, "Manual_RB_FT800", true);
    Field(p, "SPI_No_FT800", QStringLiteral("2"));
    Field(p, "Oscillator_FT800", QStringLiteral("EXTERNAL"));
    p.Settings.Field(QStringLiteral("InitMCU_Memo")).SetLines({QStringLiteral("void Init_MCU() {"), QStringLiteral("  spi2_init();"), QStringLiteral("}")});
}

// Static screens only on an 8-bit PIC with an FT811 (capacitive): both constant and RAM objects, manual
// calibration with a landscape start screen, resources in external memory with a shared SPI.
void StaticPicCapacitive(TEveProject& p)
{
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
    p.Add(s, "TDgrButton", QStringLiteral("CButton1"), true);
    p.Add(s, "TDgrEveText", QStringLiteral("CEveText1"), true);
    Check(p, "EnableTPCheckBox_FT800", false);
    Field(p, "Clock_Frequency_FT800", QStringLiteral("30000000"));
    Field(p, "SPI_No_FT800", QStringLiteral("3"));
    Field(p, "Oscillator_FT800", QStringLiteral("INTERNAL"));
}

const TRunTimeCase Cases[] = {
    {"runtime_dynamic_pic_ft800", 1, "FT800", 16, DynamicPic},
    {"runtime_static_arm_ft810", 6, "FT810", 18, StaticArm},
    {"runtime_static_pic_ft811", 1, "FT811", 19, StaticPicCapacitive},
    {"runtime_notouch_avr_ft801", 3, "FT801", 17, NoTouchAvr},
};

TEST(EveRunTime, RoutinesMatchTheirGoldenFilesPerLanguage)
{
    for (const TRunTimeCase& c : Cases)
        for (int language : {1, 2, 3}) {
            auto golden = [&](const char* file, const QStringList& names) {
                TEveProject p(language, c.Architecture, c.Controller);
                c.Build(p);
                QStringList lines = RunTime(p, language, c.Architecture, c.ControllerKind, names);
                for (QString& l : lines)
                    l += u'|';
                ExpectGolden(QLatin1String(c.Name), language, QLatin1String(file), CrLf(lines));
            };
            golden("screen_drawing.txt", DrawingRoutines);
            golden("init_stack.txt", StackRoutines);
            golden("lookup.txt", LookupRoutines);
            golden("touch.txt", TouchRoutines);
        }
}

} // namespace
