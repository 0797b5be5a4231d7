// The EVE example project, and its generated C compiled with gcc against our header of the controller library
// (tests/fixtures/gen_eve/target/eve_library.h) for a PIC and an ARM project.
#include "EveGcc.h"

#include "emit/FontEngine.h"
#include "emit/ObjectKindTable.h"
#include "emit/ObjectKinds.h"
#include "gen_eve/DriverBody.h"
#include "project/ProjectFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const QString ExampleFile = QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/EveDemo.lmdk");

TDiagramControl* Text(TEveProject& p, TMyScreen* s, const char* cls, const QString& name, const QString& text, bool isStatic = false)
{
    TDiagramControl* c = p.Add(s, cls, name, isStatic);
    Kv<IKvTextProperty>(c)->SetText(text);
    return c;
}

// The example: an FT810 project with a dynamic start screen (buttons, labels, an EVE button and text, a toggle, a
// check box, a BMP image, a ROM and a custom font) and a static screen with a constant button and label, events
// on objects and screens.
void BuildExample(TEveProject& p)
{
    p.FillFt800Settings();
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(true);
    TMyScreen* home = p.Screen(QStringLiteral("Home"), false, true);
    TDiagramControl* start = Text(p, home, "TDgrButton", QStringLiteral("StartButton"), QStringLiteral("Start"));
    Kv<IKvEvents>(start)->SetOnClick(QStringLiteral("StartButtonClick"));
    Text(p, home, "TDgrButton", QStringLiteral("StopButton"), QStringLiteral("Stop"));
    TDiagramControl* title = Text(p, home, "TDgrLabel", QStringLiteral("TitleLabel"), QStringLiteral("Lumidesk EVE demo"));
    IKvTextProperty* font = Kv<IKvTextProperty>(title);
    font->SetSystemFont(false);
    font->SetFontName(QStringLiteral("Tahoma"));
    font->SetFontSize(12);
    Text(p, home, "TDgrLabel", QStringLiteral("StatusLabel"), QStringLiteral("Ready"));
    Kv<IKvEvents>(Text(p, home, "TDgrEveButton", QStringLiteral("MenuButton"), QStringLiteral("Menu")))
        ->SetOnPress(QStringLiteral("MenuButtonPress"));
    Text(p, home, "TDgrEveText", QStringLiteral("Greeting"), QStringLiteral("Hello \"EVE\"\r\n100%"));
    p.Add(home, "TDgrEveToggle", QStringLiteral("LightToggle"));
    Text(p, home, "TDgrCheckBox", QStringLiteral("SoundCheck"), QStringLiteral("Sound"));
    TDiagramControl* logo = p.Add(home, "TDgrImage", QStringLiteral("Logo"));
    QFile bmp(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Images/no_image_TFT.bmp"));
    if (bmp.open(QIODevice::ReadOnly)) {
        Kv<IKvPicture>(logo)->SetPicturePath(QStringLiteral("no_image_TFT.bmp"));
        Kv<IKvPicture>(logo)->SetPicture(TPictureData{TPictureFormat::pfBitmap, bmp.readAll()});
    }
    TMyScreen* settings = p.Screen(QStringLiteral("Settings"), true);
    settings->OnPress = QStringLiteral("SettingsPress");
    TDiagramControl* back = Text(p, settings, "TDgrButton", QStringLiteral("BackButton"), QStringLiteral("Back"), true);
    Kv<IKvEvents>(back)->SetOnClick(QStringLiteral("BackButtonClick"));
    Kv<IKvEvents>(back)->SetSoundClick(QStringLiteral("Play"));
    Text(p, settings, "TDgrLabel", QStringLiteral("SettingsLabel"), QStringLiteral("Settings"), true);
    p.Project.EventHandlerNames = {QStringLiteral("StartButtonClick"), QStringLiteral("MenuButtonPress"),
                                   QStringLiteral("SettingsPress"), QStringLiteral("BackButtonClick")};
}

// One object of every kind that has a draw handler, on one screen (a constant kind as a static object); the
// pictures of the image kinds and the screen saver from a bitmap file; touch on.
void BuildEveryDrawableKind(TEveProject& p)
{
    p.FillFt800Settings();
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(true);
    TMyScreen* screen = p.Screen(QStringLiteral("Kinds"), false, true);
    QFile bmp(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Images/no_image_TFT.bmp"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const QByteArray picture = bmp.readAll();
    for (int kind = 1; kind <= 44; ++kind) {
        if (kind == 19 || kind == 20 || kind == 24)
            continue;
        TDiagramControl* c = p.Add(screen, ObjectKindInfo(kind)->ClassName.toLatin1().constData(), ObjectKindName(kind) + u'1', IsConstKind(kind));
        ASSERT_TRUE(c) << kind;
        if (IKvPicture* pic = Kv<IKvPicture>(c)) {
            pic->SetPicturePath(QStringLiteral("no_image_TFT.bmp"));
            pic->SetPicture(TPictureData{TPictureFormat::pfBitmap, picture});
        }
    }
}

} // namespace

// Writes the example project file (LUMIDESK_UPDATE_GOLDEN=1), else checks that the shipped file loads whole.
TEST(EveExample, ShippedProjectLoads)
{
    if (qEnvironmentVariableIsSet("LUMIDESK_UPDATE_GOLDEN")) {
        TEveProject p(1, 1, "FT810");
        BuildExample(p);
        p.Settings.CompilerCB.SetText(QStringLiteral("korvaC PRO for PIC"));
        QString error;
        ASSERT_TRUE(SaveProject(p.Project, ExampleFile, &error)) << error.toStdString();
    }
    TProjectSettings settings;
    TProjectState project(settings);
    QString error;
    ASSERT_TRUE(LoadProjectFile(project, ExampleFile, &error)) << error.toStdString();
    ASSERT_EQ(project.Screens.size(), 2u);
    EXPECT_EQ(int(settings.ControllerKind()), 18);
    EXPECT_EQ(project.Screens[0]->Diagram()->ControlCount(), 9);
    EXPECT_TRUE(project.Screens[1]->Static);
}

TEST(EveGcc, ExampleCompilesForPicArmAndDsPic)
{
    const TTypesHeaderFolder folder;
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    // PIC and ARM as the example stands, and the FT800 on a dsPIC (far code memory).
    const std::pair<int, const char*> targets[] = {{1, "FT810"}, {6, "FT810"}, {2, "FT800"}};
    for (const auto& [architecture, controller] : targets) {
        SCOPED_TRACE(std::to_string(architecture) + controller);
        TProjectSettings settings;
        TProjectState project(settings);
        QString error;
        ASSERT_TRUE(LoadProjectFile(project, ExampleFile, &error)) << error.toStdString();
        settings.FLanguage = 1;
        settings.FArchitecture = uint8_t(architecture);
        settings.SetControllerName(QLatin1String(controller));
        // The connections of the file need the board's definition, which the test's program folder lacks.
        FillFt800Fields(settings);
        // No events-code file lists the handlers: the generation declares the design's and gives each a routine.
        TGenerationContext context;
        context.ProjectName = QStringLiteral("EveDemo");
        context.OutputFolder = QStringLiteral("/out/");
        context.DisplayWidth = 480;
        context.DisplayHeight = 272;
        TOutputSet output;
        TEveGenerationReport report;
        GenerateEve(TakeEveSnapshot(project), settings, context, output, report);
        ExpectEveryCFileCompiles(output, report.Messages);
    }
}

// Every kind on a dynamic and on a static screen, the constant variants with an event: the declarations, tables
// and initialisers of every kind compile.
TEST(EveGcc, EveryKindCompilesOnBothScreenForms)
{
    const TTypesHeaderFolder folder;
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    const char* classes[] = {"TDgrAudio",        "TDgrBox",         "TDgrBoxRound",       "TDgrButton",         "TDgrButtonRound",
                             "TDgrCheckBox",     "TDgrCircle",      "TDgrCircleButton",   "TDgrEveButton",      "TDgrEveClock",
                             "TDgrEveDial",      "TDgrEveGauge",    "TDgrEveGradient",    "TDgrEveKeys",        "TDgrEveNumber",
                             "TDgrEveProgressBar", "TDgrEveScreenSaver", "TDgrEveScrollBar", "TDgrEveSketch",   "TDgrEveSlider",
                             "TDgrEveSpinner",   "TDgrEveText",     "TDgrEveToggle",      "TDgrLabel",          "TDgrLine",
                             "TDgrPolygon",      "TDgrProgressBar", "TDgrRadioButton"};
    for (bool firstStatic : {false, true}) {
        SCOPED_TRACE(firstStatic);
        TEveProject p(1, 1, "FT800");
        p.FillFt800Settings();
        p.Context.DisplayWidth = 480;
        p.Context.DisplayHeight = 272;
        TMyScreen* s = p.Screen(QStringLiteral("Screen1"), firstStatic, true);
        TMyScreen* t = p.Screen(QStringLiteral("Screen2"), !firstStatic);
        int i = 0;
        for (const char* c : classes) {
            p.Add(s, c, QStringLiteral("A%1").arg(i));
            if (IKvEvents* e = Kv<IKvEvents>(p.Add(t, c, QStringLiteral("B%1").arg(i), true)))
                e->SetOnClick(QStringLiteral("Clicked"));
            ++i;
        }
        p.Project.EventHandlerNames = {QStringLiteral("Clicked")};
        p.Generate();
        ExpectEveryCFileCompiles(p.Output, p.Report.Messages);
    }
}

// Every draw handler in one driver file: PIC with an FT800, ARM with an FT810.
TEST(EveGcc, EveryDrawableKindCompilesForPicAndArm)
{
    const TTypesHeaderFolder folder;
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    const struct {
        int Architecture;
        const char* Controller;
    } cases[] = {{1, "FT800"}, {6, "FT810"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Architecture);
        TEveProject p(1, c.Architecture, c.Controller);
        BuildEveryDrawableKind(p);
        TGenerationContext context;
        context.ProjectName = QStringLiteral("Kinds");
        context.OutputFolder = QStringLiteral("/out/");
        context.DisplayWidth = 480;
        context.DisplayHeight = 272;
        TOutputSet output;
        TEveGenerationReport report;
        GenerateEve(TakeEveSnapshot(p.Project), p.Settings, context, output, report);
        ExpectEveryCFileCompiles(output, report.Messages);
        const QStringList driver = output.Lines(QStringLiteral("/out/Kinds_driver.c"));
        for (int kind = 1; kind <= 44; ++kind) {
            const QString head = (kind == 34 ? QStringLiteral("char ") : QStringLiteral("void ")) + DrawHandlerName(kind) + u'(';
            EXPECT_EQ(driver.filter(QRegularExpression(u'^' + QRegularExpression::escape(head))).size(), kind == 19 || kind == 20 || kind == 24 ? 0 : 1)
                << kind;
        }
    }
}

// A Custom-board project on an STM32 device: the connections written as the ARM compilers write their pins, a
// bit of a port register, generate in the three languages, and the C compiles against the MCU's registers.
TEST(EveGcc, ArmPinsOfTheDottedFormGenerateInEveryLanguage)
{
    const TTypesHeaderFolder folder;
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    const char* const pins[][2] = {{"RST_FT800", "GPIOD_ODR.B13"}, {"CS_FT800", "GPIOD_ODR.B14"},
                                   {"RST_Direction_FT800", "GPIOD_ODR.B11"}, {"CS_Direction_FT800", "GPIOD_ODR.B12"}};
    const char* const expected[] = {"sbit FT810_CS at GPIOD_ODR.B14;", "var FT810_CS: sbit at GPIOD_ODR.B14;",
                                    "dim FT810_CS as sbit at GPIOD_ODR.B14"};
    const char* const driver[] = {"_driver.c", "_driver.kpas", "_driver.kbas"};
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        TEveProject p(language, 7, "FT810");
        p.FillFt800Settings();
        p.Settings.DeviceCB.SetText(QStringLiteral("STM32F407VG"));
        p.Settings.deviceClock.SetText(QStringLiteral("168000000"));
        for (const auto& pin : pins)
            p.Settings.Field(QLatin1String(pin[0])).SetText(QLatin1String(pin[1]));
        p.Context.DisplayWidth = 480;
        p.Context.DisplayHeight = 272;
        p.Screen(QStringLiteral("Screen1"), false, true);
        p.Generate();
        EXPECT_TRUE(p.Lines(QLatin1String(driver[language - 1])).contains(QLatin1String(expected[language - 1])));
        if (language == 1)
            ExpectEveryCFileCompiles(p.Output, p.Report.Messages);
    }
}
