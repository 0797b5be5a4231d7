// Golden files of the draw routines, SetCurrentMyScreenByIndex and DrawScreen per case and language.
#include "ClassicFixture.h"
#include "support/GoldenRows.h"
#include "support/TestSupport.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/DrawRoutines.h"
#include "gen_classic/DrawScreen.h"
#include "emit/LineFile.h"

#include "emit/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Runs the writers of the draw routines one by one, without a whole generation, and checks the
// text they produce. Data flows from a case's Setup into a project, through a snapshot into a
// TClassicGen, and from there through the case's Write into a line file that Generate returns as
// bytes. The golden test compares these bytes with a stored file per case and language; the plain
// tests search them for single lines. The progress bar routines are also compiled with the host's
// compiler and run against a library that records the drawing calls. Settings have to be made
// before the snapshot and generation values after it, which is why a case carries two separate
// hooks.
const QString Routines = QStringLiteral(LUMIDESK_FIXTURES "/gen_classic/routines/");

// One row of the table of golden cases. Name is also the base name of the expected file: "shapes"
// in language 2 is compared with shapes.kpas.
struct TRoutineCase {
    const char* Name;
    // 1 is C, 2 Pascal, 3 Basic; each entry becomes a test of its own.
    std::vector<int> Languages;
    std::function<void(TClassicProject&)> Setup; // settings and screens
    // Generate does not build the resources, so flags such as HasBmpImages are set here by hand.
    std::function<void(TClassicGen&)> Adjust;     // generation values the resources would set
    std::function<void(TClassicGen&, TLineFile&)> Write;
};

// Fills the Setup column of cases that keep the default settings; calling an empty std::function
// instead would throw.
void Nothing(TClassicProject&) {}
void NoAdjust(TClassicGen&) {}

// Writes the three ordinary forms first, then the three constant ones, into the same text. The
// order is part of the golden files: changing it changes every expected file of the button cases.
void AllButtons(TClassicGen& g, TLineFile& out)
{
    for (bool constant : {false, true}) {
        WriteDrawButton(g, out, constant);
        WriteDrawRoundButton(g, out, constant);
        WriteDrawCircleButton(g, out, constant);
    }
}

void AllShapes(TClassicGen& g, TLineFile& out)
{
    for (bool constant : {false, true}) {
        WriteDrawLabel(g, out, constant);
        WriteDrawCircle(g, out, constant);
        WriteDrawBox(g, out, constant);
        WriteDrawRoundBox(g, out, constant);
        WriteDrawLine(g, out, constant);
    }
}

void Images(TClassicGen& g, TLineFile& out)
{
    // The ordinary form, then the constant one. What the two contain depends on HasBmpImages,
    // HasJpegImages and the resource setting, which the images cases vary.
    WriteDrawImage(g, out, false);
    WriteDrawImage(g, out, true);
}

void CheckAndRadio(TClassicGen& g, TLineFile& out)
{
    WriteDrawCheckBox(g, out);
    WriteDrawRadioButton(g, out);
}

// The text serves twice: as golden output and as the C source that RunProgressBarScenarios
// compiles. It therefore has to hold both DrawProgressBar and UpdatePBPosition, which the
// scenarios call.
void ProgressBar(TClassicGen& g, TLineFile& out)
{
    WriteProgressBarHelpers(g, out);
    WriteDrawProgressBar(g, out);
}

void Screens(TClassicGen& g, TLineFile& out)
{
    // With dynamic screens alone the expected file begins with DrawScreen.
    if (g.HasStaticScreens)
        WriteSetCurrentScreen(g, out);
    WriteDrawScreen(g, out);
}

// The touch box set here is the one named after the display controller, TIVA, not after the chosen
// touch controller TSC2006.
void Tiva(TClassicProject& p)
{
    p.Settings.SetControllerName(QStringLiteral("TIVA"));
    p.Settings.SetTouchControllerName(QStringLiteral("TSC2006"));
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_TIVA")).SetChecked(true);
}

void Library16Bit(TClassicProject& p)
{
    p.Settings.SetControllerName(QStringLiteral("ILI9341_16bit"));
}

void StaticScreens(TClassicProject& p)
{
    TMyScreen* s = p.Screen(QStringLiteral("Main"), true);
    p.Add(s, "TDgrButton", QStringLiteral("Button1"), true);
    p.Add(s, "TDgrLabel", QStringLiteral("Label1"), true);
    // Added without the last argument that the other controls pass, so this screen holds controls
    // of both kinds.
    p.Add(s, "TDgrBox", QStringLiteral("Box1"));
    p.Add(p.Screen(QStringLiteral("Settings"), true), "TDgrImage", QStringLiteral("Image1"), true);
}

void DynamicScreens(TClassicProject& p)
{
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    p.Add(s, "TDgrButtonRound", QStringLiteral("ButtonRound1"));
    p.Add(s, "TDgrLine", QStringLiteral("Line1"));
    p.Add(s, "TDgrImage", QStringLiteral("Image1"));
}

void TivaScreens(TClassicProject& p)
{
    // Settings first, then the same screens as in the screen_dynamic case, so that the two golden
    // files differ by the controller alone.
    Tiva(p);
    DynamicScreens(p);
}

// Static and dynamic screens; the resistive panel is off, the STMPE610 sized, resources external.
void MixedScreens(TClassicProject& p)
{
    p.Settings.SetTouchControllerName(QStringLiteral("STMPE610"));
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_STMPE610")).SetChecked(true);
    p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(false);
    p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(true);
    p.Settings.Field(QStringLiteral("SetActiveCB")).SetChecked(true);
    TMyScreen* s1 = p.Screen(QStringLiteral("Screen1"));
    p.Add(s1, "TDgrCircleButton", QStringLiteral("CircleButton1"));
    p.Add(s1, "TDgrLabel", QStringLiteral("Label1"));
    TMyScreen* s2 = p.Screen(QStringLiteral("Screen2"), true);
    p.Add(s2, "TDgrCircle", QStringLiteral("Circle1"), true);
    p.Add(s2, "TDgrLabel", QStringLiteral("Label2"));
}

// GoldenRows turns each row into one test per listed language: "buttons" with {1, 2, 3} gives
// buttons.c, buttons.kpas and buttons.kbas. A new row, or a new language in a row, needs its
// expected file as well. The 16-bit rows list Pascal and Basic only.
const TRoutineCase Cases[] = {
    {"buttons", {1, 2, 3}, Nothing, NoAdjust, AllButtons},
    {"buttons_tiva", {1, 2, 3}, Tiva, NoAdjust, AllButtons},
    {"buttons_16bit", {2, 3}, Library16Bit, NoAdjust, AllButtons},
    {"shapes", {1, 2, 3}, Nothing, NoAdjust, AllShapes},
    {"images_bmp", {1, 2, 3}, Nothing, [](TClassicGen& g) { g.HasBmpImages = true; }, Images},
    {"images_jpeg", {1, 2, 3}, Nothing, [](TClassicGen& g) { g.HasJpegImages = true; }, Images},
    {"images_both", {1, 2, 3}, Nothing, [](TClassicGen& g) { g.HasBmpImages = g.HasJpegImages = true; }, Images},
    {"images_none", {1, 2, 3}, Nothing, NoAdjust, Images},
    {"images_external", {1, 2, 3},
     [](TClassicProject& p) {
         p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(false);
         p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(true);
     },
     [](TClassicGen& g) { g.HasBmpImages = g.HasJpegImages = true; }, Images},
    {"check_radio", {1, 2, 3}, Nothing, NoAdjust, CheckAndRadio},
    {"check_radio_tiva", {1, 2, 3}, Tiva, NoAdjust, CheckAndRadio},
    {"progress_bar", {1, 2, 3}, Nothing, NoAdjust, ProgressBar},
    {"progress_bar_tiva", {1, 2, 3}, Tiva, NoAdjust, ProgressBar},
    {"progress_bar_16bit", {2, 3}, Library16Bit, NoAdjust, ProgressBar},
    {"screen_static", {1, 2, 3}, StaticScreens, NoAdjust, Screens},
    {"screen_dynamic", {1, 2, 3}, DynamicScreens, NoAdjust, Screens},
    {"screen_mixed", {1, 2, 3}, MixedScreens, NoAdjust, Screens},
    {"screen_tiva", {1, 2, 3}, TivaScreens, NoAdjust, Screens},
};

QString Extension(int language)
{
    // Any language other than 1 and 2 counts as Basic.
    return QString::fromLatin1(language == 1 ? ".c" : language == 2 ? ".kpas" : ".kbas");
}

// Runs a case's writer over a fresh generation of its project.
QByteArray Generate(const std::function<void(TClassicProject&)>& setup, const std::function<void(TClassicGen&)>& adjust,
                    const std::function<void(TClassicGen&, TLineFile&)>& write, int language, int architecture = 1)
{
    // Each call builds its own project, so neither settings nor quirks carry over from one case to
    // the next.
    TClassicProject p(language, architecture);
    setup(p);
    // Taken after setup, because the screens and controls that setup adds have to be in it.
    const TProjectSnapshot snapshot = p.Snapshot();
    TEmitGeneration values;
    FillUsedObjectsTypes(snapshot, values);
    const TEmitEnv env{p.Settings, p.Context, values, &p.Quirks};
    TClassicGen g(env, snapshot, p.Report);
    g.SetLibraryNames();
    g.CountScreens();
    SetCaptionFieldNames(env);
    // Runs last before the writer, so that values set by hand are not overwritten by the preparing
    // steps above.
    adjust(g);
    TLineFile out(QStringLiteral("routine"));
    write(g, out);
    // The lines are joined and closed with one more line feed, so even a writer that emits nothing
    // yields a single "\n". The bytes are Latin-1, one per character, as the golden files must be.
    return (out.Lines().join(u'\n') + u'\n').toLatin1();
}

// A file that cannot be opened reads as empty. Since Generate returns at least a line feed, a
// missing golden file makes the comparison fail rather than pass.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ClassicDrawRoutinesGolden : public testing::TestWithParam<TGoldenRow<TRoutineCase>> {};

// Set LUMIDESK_UPDATE_GOLDEN=1 to write the expected files from the current output (then review the diff).
TEST_P(ClassicDrawRoutinesGolden, TheRoutineMatchesItsGoldenFileByteForByte)
{
    const TRoutineCase& c = *GetParam().Case;
    const int language = GetParam().Language;
    const QString expected = Routines + QLatin1String(c.Name) + Extension(language);
    const QByteArray produced = Generate(c.Setup, c.Adjust, c.Write, language);
    // Only the presence of the variable counts, so a value of 0 updates the files too. This branch
    // returns before the comparison.
    if (qEnvironmentVariableIsSet("LUMIDESK_UPDATE_GOLDEN")) {
        WriteGoldenFile(expected, produced);
        return;
    }
    // Compared as std::string, so that a failure prints the text and its differing lines.
    EXPECT_EQ(produced.toStdString(), ReadFile(expected).toStdString()) << expected.toStdString();
}

// The names of the tests come from TGoldenRowName, the languages of a row from the lambda.
INSTANTIATE_TEST_SUITE_P(CasesAndLanguages, ClassicDrawRoutinesGolden,
                         testing::ValuesIn(GoldenRows(Cases, [](const TRoutineCase& c) { return c.Languages; })),
                         TGoldenRowName());

// The constant forms write text from code memory except where the target reads constants like variables
// (PIC32, ARM, ARM with an STM device); the ordinary forms never do.
TEST(ClassicDrawRoutines, ConstantTextRoutinesFollowTheArchitecture)
{
    struct TRow {
        int Architecture;
        bool CodeMemoryText;
    };
    // All eight architectures are listed; 5, 6 and 7 are the ones whose constants are read like
    // variables.
    const TRow rows[] = {{1, true}, {2, true}, {3, true}, {4, true}, {5, false}, {6, false}, {7, false}, {8, true}};
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Architecture);
        // Button and label go into one text. The checks below stay apart because each looks for
        // the parameter's own name, Abutton or ALabel.
        const QString constant = QString::fromLatin1(Generate(Nothing, NoAdjust, [](TClassicGen& g, TLineFile& out) {
            WriteDrawButton(g, out, true);
            WriteDrawLabel(g, out, true);
        }, 1, r.Architecture));
        const QString ordinary = QString::fromLatin1(Generate(Nothing, NoAdjust, [](TClassicGen& g, TLineFile& out) {
            WriteDrawButton(g, out, false);
            WriteDrawLabel(g, out, false);
        }, 1, r.Architecture));
        EXPECT_EQ(constant.contains(QLatin1String("TFT_Write_Const_Text_Return_Pos(Abutton->Caption")), r.CodeMemoryText);
        EXPECT_EQ(constant.contains(QLatin1String("TFT_Write_Const_Text(ALabel->Caption")), r.CodeMemoryText);
        // Where the code-memory call is absent, the ordinary call has to stand in its place, not
        // merely nothing.
        EXPECT_EQ(constant.contains(QLatin1String("TFT_Write_Text(ALabel->Caption")), !r.CodeMemoryText);
        // The search respects case: it catches calls such as TFT_Write_Const_Text, while a
        // lower-case const keyword would not count.
        EXPECT_FALSE(ordinary.contains(QLatin1String("Const")));
    }
}

// The controller start after a change of screen size: the first of the four forms that applies.
TEST(ClassicDrawRoutines, DrawScreenStartsTheControllerByBoardKindAndSize)
{
    struct TRow {
        const char* Controller;
        const char* Size;
        bool HX8347DBoard;
        const char* Start;
    };
    // The rows show what decides. A listed board wins over its controller, so ILI9341_8bit starts
    // as HX8347D; the controller name HX8347-D without a listed board gets the plain TFT_Init. For
    // SSD1963 the size chooses: "800X480", with a capital X, gives the 7-inch form, 480x272 the
    // other.
    const TRow rows[] = {
        {"ILI9341_8bit", "320x240", true, "    TFT_Init_HX8347D(CurrentScreen->Width, CurrentScreen->Height);"},
        {"HX8347-D", "320x240", false, "    TFT_Init(CurrentScreen->Width, CurrentScreen->Height);"},
        {"SSD1963", "800X480", false, "    TFT_Init_SSD1963_7Inch_800x480(CurrentScreen->Width, CurrentScreen->Height);"},
        {"SSD1963", "480x272", false, "    TFT_Init_SSD1963(CurrentScreen->Width, CurrentScreen->Height);"},
        {"ST7715R", "160x128", false, "    TFT_Init_ST7715R(CurrentScreen->Width, CurrentScreen->Height);"},
    };
    for (const TRow& r : rows) {
        SCOPED_TRACE(r.Start);
        // Captures the row by reference, which holds because Generate calls it within the same
        // pass of the loop.
        const auto setup = [&](TClassicProject& p) {
            p.Settings.SetControllerName(QLatin1String(r.Controller));
            p.Settings.Field(QStringLiteral("SizeCB")).SetText(QLatin1String(r.Size));
            // The board is the same in all rows; whether it counts as an HX8347D board depends on
            // the quirk names set next.
            p.Settings.BoardCB.SetText(QStringLiteral("Board A"));
            if (r.HX8347DBoard)
                p.Quirks.SetNames(QLatin1String(TBoardQuirks::Hx8347dBoardName), {QStringLiteral("Board A")});
            DynamicScreens(p);
        };
        const QStringList lines = QString::fromLatin1(Generate(setup, NoAdjust, Screens, 1)).split(u'\n');
        // All lines that start with TFT_Init are joined, so a second controller start would break
        // the equality as well as a wrong one.
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^ *TFT_Init"))).join(u'|').toStdString(), r.Start);
    }
}

// The backlight direction: "0" on PIC, dsPIC, 8051 and PIC32, "1" on AVR and ARM; neither saved nor set on
// ARM with an STM device and FT90x; the internal controller has no backlight lines.
TEST(ClassicDrawRoutines, DrawScreenKeepsTheBacklightByArchitecture)
{
    // Indexed by architecture, so entry 0 is only a filler. A null entry from 1 on means that no
    // line about the direction may appear: 3 expects "1", 7 expects none.
    const char* values[] = {nullptr, "0", "0", "1", "0", "0", "1", nullptr, nullptr};
    for (int arch = 1; arch <= 8; ++arch) {
        SCOPED_TRACE(arch);
        const QString text = QString::fromLatin1(Generate(DynamicScreens, NoAdjust, Screens, 1, arch));
        EXPECT_TRUE(text.contains(QLatin1String("    save_bled = TFT_BLED;")));
        EXPECT_TRUE(text.contains(QLatin1String("    TFT_BLED           = save_bled;")));
        if (values[arch])
            EXPECT_TRUE(text.contains(QStringLiteral("    TFT_BLED_Direction = %1;").arg(QLatin1String(values[arch]))));
        else
            EXPECT_FALSE(text.contains(QLatin1String("BLED_Direction =")));
    }
    // Uses the default architecture 1, for which the loop above found the backlight lines; their
    // absence here is due to the controller.
    const QString tiva = QString::fromLatin1(
        Generate(TivaScreens, NoAdjust, Screens, 1));
    EXPECT_FALSE(tiva.contains(QLatin1String("BLED")));
}

// The resistive panel is sized with the A/D channels; an empty channel edit gives its placeholder.
TEST(ClassicDrawRoutines, DrawScreenSizesTheResistivePanelWithTheChannelsOrTheirPlaceholders)
{
    const auto setup = [](TClassicProject& p) {
        p.Settings.Field(QStringLiteral("EnableTPCheckBox")).SetChecked(true);
        p.Settings.Field(QStringLiteral("READ_X_CH_NO")).SetText(QStringLiteral("12"));
        // The emptied edit is the Y channel: the call below ends in "12, 1", the 12 typed for X
        // and the placeholder 1 for Y.
        p.Settings.Field(QStringLiteral("READ_Y_CH_NO")).SetText(QString());
        DynamicScreens(p);
    };
    const QString text = QString::fromLatin1(Generate(setup, NoAdjust, Screens, 3));
    EXPECT_TRUE(text.contains(QLatin1String("    TP_TFT_Init(CurrentScreen^.Width, CurrentScreen^.Height, 12, 1)   ")));
}

namespace {

// The C progress bar routines and the record type, compiled for the host with a 16-bit int like the small
// targets and run against the recording library; returns the calls per scenario ("== name" opens one).
QMap<QString, QStringList> RunProgressBarScenarios(const QString& scenarios, QString* error)
{
    // A whole generation is needed for the record type, which is cut out of the objects header;
    // the routines themselves come from Generate.
    TClassicProject p(1);
    p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrProgressBar", QStringLiteral("ProgressBar1"));
    p.Generate();
    const QStringList objects = p.Lines(QStringLiteral("_objects.h"));
    const qsizetype typeStart = objects.indexOf(QStringLiteral("typedef struct ProgressBar {"));
    const qsizetype typeEnd = objects.indexOf(QStringLiteral("} TProgressBar;"));
    const QByteArray routines = Generate(Nothing, NoAdjust, ProgressBar, 1);
    // The order matters. The define that makes int a short comes after the include, so the
    // library's header keeps the real int, and it is undone before main, which must return one.
    // Record and routines stand between the two.
    QStringList program{QStringLiteral("#include \"recording_library.h\""),
                        QStringLiteral("typedef struct Screen TScreen;"),
                        QStringLiteral("typedef enum {_pbsClearSector, _pbsFillSector} TProgressBarSector;"),
                        QStringLiteral("#define int short"),
                        QStringLiteral("char object_pressed;")};
    // The caption buffer has five bytes, just enough for "100%" and its terminator. The guard lies
    // directly behind it, so a longer text would change the word printed as the last scenario.
    // Reset gives every scenario the same bar: 100 by 20 pixels at (10, 20), range 0 to 100, not
    // smooth.
    program << objects.mid(typeStart, typeEnd - typeStart + 1) << QString::fromLatin1(routines)
            << QStringLiteral("#undef int")
            << QStringLiteral("static struct { char caption[5]; char guard[8]; } text = {\"\", \"guard\"};")
            << QStringLiteral("static TProgressBar bar;")
            << QStringLiteral("static void Reset(void) { memset(&bar, 0, sizeof bar); bar.Caption = text.caption; "
                              "bar.Visible = 1; bar.Left = 10; bar.Top = 20; bar.Width = 100; bar.Height = 20; "
                              "bar.Max = 100; bar.Show_Position = 1; bar.Show_Percentage = 1; }")
            << QStringLiteral("int main(void) {") << scenarios
            << QStringLiteral("  printf(\"== guard\\n%s\\n\", text.guard);") << QStringLiteral("  return 0;")
            << QStringLiteral("}");
    // Plain char is unsigned, as in ClassicGccOptions; the include folder is where
    // recording_library.h is found.
    return CompileAndRunScenarios(program, {QStringLiteral("-funsigned-char"), QStringLiteral("-I") + QStringLiteral(LUMIDESK_FIXTURES "/gen_classic/target")},
                                  error);
}

QStringList Rectangles(const QStringList& calls)
{
    // The anchor and the bracket keep out other recorded calls whose names merely contain the
    // word.
    return calls.filter(QRegularExpression(QStringLiteral("^Rectangle\\(")));
}

} // namespace

// The generated progress bar on a 16-bit target: the empty and the full bar, the gaps of a segmented bar,
// positions outside Min..Max and a bar without a range, and a position update over a range wider than 655.
TEST(ClassicProgressBarRun, GeneratedRoutinesDrawAndUpdateWithinTheBar)
{
    QString error;
    // Each scenario resets the bar, prints its heading and then draws. The two "setup" headings
    // collect the calls of a first draw, so that "wide" and "same" hold only what the update after
    // it does.
    const QMap<QString, QStringList> calls = RunProgressBarScenarios(QStringLiteral(R"(
  Reset(); bar.Position = 0; printf("== min\n"); DrawProgressBar(&bar);
  Reset(); bar.Position = 100; bar.Smooth = 1; printf("== max\n"); DrawProgressBar(&bar);
  Reset(); bar.Position = 30; printf("== gaps\n"); DrawProgressBar(&bar);
  Reset(); bar.Position = 10; printf("== narrow\n"); DrawProgressBar(&bar);
  Reset(); bar.Position = 25; printf("== end\n"); DrawProgressBar(&bar);
  Reset(); bar.Position = 150; bar.Smooth = 1; printf("== over\n"); DrawProgressBar(&bar);
  Reset(); bar.Min = 50; bar.Position = 10; printf("== below\n"); DrawProgressBar(&bar);
  Reset(); bar.Min = 5; bar.Max = 5; bar.Position = 5; printf("== norange\n"); DrawProgressBar(&bar);
  Reset(); bar.Left = 0; bar.Width = 700; bar.Max = 1000; bar.Smooth = 1; bar.Show_Position = 0;
  printf("== setup\n"); DrawProgressBar(&bar); bar.Position = 1000; printf("== wide\n"); UpdatePBPosition(&bar);
  printf("prev %u\n", bar.Prev_Position);
  Reset(); bar.Position = 40; bar.Smooth = 1; printf("== setup\n"); DrawProgressBar(&bar);
  printf("== same\n"); UpdatePBPosition(&bar);
)"),
                                                                     &error);
    // Stops here when the program did not compile or run, since every lookup below would then find
    // an empty list.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // The one rectangle is the background, from (10, 20) to (10 + 100, 20 + 20).
    EXPECT_EQ(Rectangles(calls["min"]), QStringList{QStringLiteral("Rectangle(10,20,110,40)")});
    // The text is centred on x = 60: "0%" starts at 52 and "100%" at 44, which fits 8 pixels per
    // character.
    EXPECT_TRUE(calls["min"].contains(QStringLiteral("Write_Text(0%,52,24)")));
    // Entry 0 is the background and entry 1 the fill. value() gives an empty string when there is
    // no second rectangle, so the check fails without an access out of range.
    EXPECT_EQ(Rectangles(calls["max"]).value(1), QStringLiteral("Rectangle(10,20,110,40)"));
    // Gaps of 3 after every 10 pixels of the filled width; none in a fill of 10; none past the filled end.
    EXPECT_EQ(Rectangles(calls["gaps"]).mid(1), (QStringList{QStringLiteral("Rectangle(10,20,40,40)"),
                                                             QStringLiteral("Rectangle(20,20,23,40)"),
                                                             QStringLiteral("Rectangle(33,20,36,40)")}));
    // Background and fill only: the fill runs from 10 to 20, and the first gap would begin at 20,
    // where it ends.
    EXPECT_EQ(Rectangles(calls["narrow"]).size(), 2);
    // Position 25 fills 10 to 35. The second gap starts at 33 and would reach 36, so it is cut off
    // at 35.
    EXPECT_EQ(Rectangles(calls["end"]).last(), QStringLiteral("Rectangle(33,20,35,40)"));
    // A position above Max draws the full bar and "100%"; below Min the empty bar; without a range, empty.
    EXPECT_EQ(Rectangles(calls["over"]).value(1), QStringLiteral("Rectangle(10,20,110,40)"));
    EXPECT_TRUE(calls["over"].contains(QStringLiteral("Write_Text(100%,44,24)")));
    // Only the background is drawn: position 10 lies below Min 50 and gives no fill.
    EXPECT_EQ(Rectangles(calls["below"]).size(), 1);
    EXPECT_TRUE(calls["below"].contains(QStringLiteral("Write_Text(0%,52,24)")));
    EXPECT_EQ(Rectangles(calls["norange"]).size(), 1);
    // Still intact after all scenarios, so no caption ran past its five bytes.
    EXPECT_EQ(calls["guard"], QStringList{QStringLiteral("guard")});
    // The sector of 0 -> 1000 over 698 inner pixels ends at the inner right edge, not at a wrapped product.
    EXPECT_EQ(Rectangles(calls["wide"]).join(u' ').toStdString(), "Rectangle(1,21,699,40)");
    // The update has to remember the position it has drawn, as the next update starts from it.
    EXPECT_TRUE(calls["wide"].contains(QStringLiteral("prev 1000")));
    // The position is the one just drawn, so the update makes no call at all. This needs the draw
    // itself to store the position too.
    EXPECT_TRUE(calls["same"].isEmpty());
}
