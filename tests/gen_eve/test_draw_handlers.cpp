// The draw handlers of shapes, buttons, labels, lines and images: golden files per language (each line ends in
// "|" so trailing blanks and indent-only lines stay visible), and the text placement checked line by line.
#include "EveFixture.h"
#include "support/TestSupport.h"

#include "gen_eve/DrawHandlers.h"
#include "gen_eve/DriverBody.h"

#include <functional>

namespace {

using TWriter = std::function<void(TCodeGeneratorAbstract&, TLineFile&)>;

// What `write` leaves in a driver file of a generator set up for the language, MCU architecture, controller and
// resource place; with static screens the run time reaches the current screen through "CurrentMyScreen.".
QStringList Written(int language, int architecture, int controllerKind, bool external, const TWriter& write, bool staticScreens = false)
{
    TEveProject p(language, architecture);
    const TProjectSnapshot snap = p.Snapshot();
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, LanguageOfNumber(language).value());
    gen->FArchitecture = architecture;
    gen->FControllerKind = controllerKind;
    gen->FExternalResources = external;
    gen->FHasStaticScreens = staticScreens;
    gen->FScreenAccessor = staticScreens ? QStringLiteral("CurrentMyScreen.") : language == 1 ? QStringLiteral("CurrentScreen->") : QStringLiteral("CurrentScreen^.");
    gen->SetLibraryPrefix();
    TLineFile file(QStringLiteral("driver"));
    write(*gen, file);
    EXPECT_EQ(gen->FIndentLevel, 0);
    return file.Lines();
}

QStringList Handlers(int language, int architecture, int controllerKind, bool external, std::initializer_list<int> kinds, bool staticScreens = false)
{
    return Written(
        language, architecture, controllerKind, external,
        [&](TCodeGeneratorAbstract& gen, TLineFile& file) {
            for (int kind : kinds) {
                EXPECT_TRUE(EmitDrawHandler(gen, file, kind)) << kind;
                EXPECT_EQ(gen.FIndentLevel, 0) << kind;
            }
        },
        staticScreens);
}

// Each line ends in "|", so trailing blanks and indent-only lines stay visible.
QByteArray Visible(QStringList lines)
{
    for (QString& l : lines)
        l += u'|';
    return CrLf(lines);
}

// On PIC with an FT800, resources in code and dynamic screens; on ARM with an FT810, external resources and (for
// the handlers with a golden file each) a static screen.
struct THandlersCase {
    const char* Name;
    int Architecture, ControllerKind;
    bool External, Static;
};
const THandlersCase HandlersCases[] = {{"handlers_pic_ft800_code", 1, 16, false, false},
                                       {"handlers_arm_ft810_external", 6, 18, true, true}};

class EveDrawHandlersGolden : public testing::TestWithParam<TGoldenRow<THandlersCase>> {};

TEST_P(EveDrawHandlersGolden, ShapesButtonsLabelsLinesImagesAndWidgetsMatchTheirGoldenFiles)
{
    const THandlersCase& c = *GetParam().Case;
    const int language = GetParam().Language;
    auto golden = [&](const char* file, std::initializer_list<int> kinds) {
        ExpectGolden(QLatin1String(c.Name), language, QLatin1String(file), Visible(Handlers(language, c.Architecture, c.ControllerKind, c.External, kinds)));
    };
    golden("handlers.txt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
    golden("widgets.txt", {25, 26, 27, 28, 29, 30, 37, 38, 39, 40, 41, 42, 43, 44});
}

// One golden file per handler: the check box, radio button and primitive progress bar, the co-processor scroll
// bar, toggle and slider, the animated kinds and the sketch's configuration routine.
TEST_P(EveDrawHandlersGolden, PrimitiveAndAnimatedWidgetsMatchTheirGoldenFiles)
{
    const THandlersCase& c = *GetParam().Case;
    const int language = GetParam().Language;
    for (int kind : {21, 22, 23, 31, 32, 33, 34, 35, 36})
        ExpectGolden(QLatin1String(c.Name), language, DrawHandlerName(kind) + QStringLiteral(".txt"),
                     Visible(Handlers(language, c.Architecture, c.ControllerKind, c.External, {kind}, c.Static)));
    ExpectGolden(QLatin1String(c.Name), language, QStringLiteral("GetEveSketchBmpCfg.txt"),
                 Visible(Written(language, c.Architecture, c.ControllerKind, c.External,
                                 [](TCodeGeneratorAbstract& gen, TLineFile& file) { EmitGetEveSketchBmpCfg(gen, file); })));
}

INSTANTIATE_TEST_SUITE_P(CasesAndLanguages, EveDrawHandlersGolden, testing::ValuesIn(GoldenRows(HandlersCases)),
                         TGoldenRowName());

// Every kind but Polygon, CPolygon and Audio has a handler, named "Draw" and the kind name.
TEST(EveDrawHandlers, EveryDrawableKindHasItsHandler)
{
    for (int language : {1, 2, 3})
        for (int kind = 1; kind <= 44; ++kind) {
            if (kind == 19 || kind == 20 || kind == 24)
                continue;
            const QStringList lines = Handlers(language, 1, 16, false, {kind});
            ASSERT_GT(lines.size(), 2) << kind;
            EXPECT_TRUE(lines[1].contains(u' ' + DrawHandlerName(kind) + u'(')) << language << ' ' << kind << ' ' << lines[1].toStdString();
        }
    QStringList none;
    Written(1, 1, 16, false, [&](TCodeGeneratorAbstract& gen, TLineFile& file) {
        for (int kind : {0, 19, 20, 24, 45})
            EXPECT_FALSE(EmitDrawHandler(gen, file, kind)) << kind;
        none = file.Lines();
    });
    EXPECT_TRUE(none.isEmpty());
}

TEST(EveDrawHandlers, ConstantButtonPlacesItsCaptionWithTheConstantRoutines)
{
    const QString text = Handlers(1, 1, 16, false, {2}).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("\nvoid DrawCButton(TCButton *ACButton) {\n  int textWidth;\n  int textHeight;\n  \n  if (ACButton->Visible) {\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("    textWidth  = FT800_Canvas_TextWidth_Const(ACButton->Caption);\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("    if (ACButton->TextAlign == taLeft)\n      FT800_Screen_TextPos_Const(ACButton->Left+(ACButton->Pen_Width)+1, "
                                             "ACButton->Top+(ACButton->Height-textHeight)/2, ACButton->Caption);\n")));
    const QString arm = Handlers(1, 6, 16, false, {2}).join(u'\n');
    EXPECT_TRUE(arm.contains(QStringLiteral("textWidth  = FT800_Canvas_TextWidth(ACButton->Caption);")));
    const QString pascal = Handlers(2, 1, 16, false, {11}).join(u'\n');
    EXPECT_TRUE(pascal.contains(QStringLiteral("ACircleButton^.Left+ACircleButton^.Radius-textWidth/2, ACircleButton^.Top+ACircleButton^.Radius-textHeight/2, ACircleButton^.Caption)\n")));
    EXPECT_TRUE(pascal.contains(QStringLiteral("ACircleButton^.Caption);\n  end;\nend;")));
}

// A C program of `declarations` and the handlers, run against a library that records its calls; the calls per
// scenario ("== name" opens one).
QMap<QString, QStringList> RunHandlers(const QStringList& declarations, const QStringList& handlers, const QString& scenarios, QString* error)
{
    QStringList program{QStringLiteral("#include \"eve_recording_library.h\"")};
    program << declarations << handlers << QStringLiteral("int main(void) {") << scenarios << QStringLiteral("  return 0;") << QStringLiteral("}");
    return CompileAndRunScenarios(program, {QStringLiteral("-I") + QStringLiteral(LUMIDESK_FIXTURES "/gen_eve/target")}, error);
}

// The C handlers of the check box, radio button and progress bar, compiled for the host with a 16-bit int like
// the small targets.
QMap<QString, QStringList> RunPrimitiveHandlers(const QString& scenarios, QString* error)
{
    const QStringList declarations{
        QStringLiteral("#define int short"), QStringLiteral("typedef struct { unsigned int Left, Top, Width, Height; } TRect;"),
        QStringLiteral("typedef struct { unsigned char Visible, Pen_Width, Opacity, Checked, Corner_Radius, FontHandle, Tag;"),
        QStringLiteral("  unsigned char Smooth, Show_Position, Show_Percentage; TTextAlign TextAlign; char *Caption;"),
        QStringLiteral("  const char *FontName; unsigned long Source; unsigned int Left, Top, Width, Height;"),
        // no int: the range stays unsigned without promotion, as a 16-bit target computes it
        QStringLiteral("  unsigned Min, Max, Position;"),
        QStringLiteral("  unsigned int Pen_Color, Color, Press_Color, Background_Color, Font_Color; } TCheckBox;"),
        QStringLiteral("typedef TCheckBox TRadioButton;"), QStringLiteral("typedef TCheckBox TProgressBar;")};
    const QStringList tail{QStringLiteral("#undef int"), QStringLiteral("static TCheckBox o;"),
                           QStringLiteral("static void Reset(void) { memset(&o, 0, sizeof o); o.Visible = 1; o.Left = 10; o.Top = 20; o.Width = 100; "
                                          "o.Height = 20; o.Caption = \"Go\"; o.FontHandle = 16; o.Max = 100; o.Show_Position = 1; o.Show_Percentage = 1; }")};
    return RunHandlers(declarations, Handlers(1, 1, 16, false, {21, 22, 23}) + tail, scenarios, error);
}

// The calls of one name, joined, for readable comparisons.
std::string Starting(const QStringList& calls, const char* call)
{
    QStringList found;
    for (const QString& c : calls)
        if (c.startsWith(QLatin1String(call)))
            found << c;
    return found.join(u' ').toStdString();
}

std::string J(const QStringList& calls) { return calls.join(u' ').toStdString(); }

// The bar's share: a position below Min draws no bar (in unsigned arithmetic it wrapped into a bar), a range
// with Max <= Min draws none (it divided by zero), a position above Max a full one; the segments of a bar 21
// pixels wide are 8, 8 and 1.
TEST(EveDrawHandlers, ProgressBarDrawsItsShareOfTheRangeOnASixteenBitTarget)
{
    QString error;
    const QMap<QString, QStringList> calls = RunPrimitiveHandlers(QStringLiteral(R"(
  Reset(); o.Position = 50; o.Smooth = 1; puts("== half"); DrawProgressBar(&o);
  Reset(); o.Min = 50; o.Position = 10; puts("== below"); DrawProgressBar(&o);
  Reset(); o.Min = 655; o.Max = 656; o.Position = 0; puts("== far below"); DrawProgressBar(&o);
  Reset(); o.Min = 5; o.Max = 5; o.Position = 5; puts("== no range"); DrawProgressBar(&o);
  Reset(); o.Min = 10; o.Max = 5; o.Position = 7; puts("== reversed"); DrawProgressBar(&o);
  Reset(); o.Max = 1; o.Position = 1000; o.Smooth = 1; puts("== over"); DrawProgressBar(&o);
  Reset(); o.Width = 21; o.Position = 100; o.Show_Percentage = 0; puts("== segments"); DrawProgressBar(&o);
  Reset(); o.Position = 50; o.Show_Position = 0; o.Pen_Width = 3; o.Corner_Radius = 4; o.Smooth = 1; puts("== inset"); DrawProgressBar(&o);
)"),
                                                                  &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(Starting(calls["half"], "Bar"), "Bar(10,20,59,39)");
    EXPECT_EQ(Starting(calls["half"], "Text"), "Text(51,25,50%)");
    for (const char* none : {"below", "far below", "no range", "reversed"}) {
        EXPECT_EQ(Starting(calls[QLatin1String(none)], "Bar"), "") << none;
        EXPECT_EQ(Starting(calls[QLatin1String(none)], "BoxRound"), "BoxRound(10,20,109,39)") << none;
        EXPECT_EQ(Starting(calls[QLatin1String(none)], "Text"), "Text(54,25,0%)") << none;
    }
    EXPECT_EQ(Starting(calls["over"], "Bar"), "Bar(10,20,109,39)");
    EXPECT_EQ(Starting(calls["over"], "Text"), "Text(48,25,100%)");
    EXPECT_EQ(Starting(calls["segments"], "Bar"), "Bar(10,20,17,39) Bar(20,20,27,39) Bar(30,20,30,39)");
    EXPECT_EQ(Starting(calls["segments"], "Text"), "Text(11,25,100)");
    // Inset by half the pen width rounded up, between the rounded corners: (100-2*(4+2))*50/100 = 44 pixels.
    EXPECT_EQ(J(calls["inset"]), "Brush(0) Pen(3) BoxRound(10,20,109,39) Brush(0) Bar(16,22,59,37)");
}

// The box of a check box and the circle of a radio button sit at the left edge with left alignment and at the
// right edge with any other; the caption takes the other side.
TEST(EveDrawHandlers, CheckBoxAndRadioButtonLayOutEveryAlignment)
{
    QString error;
    const QMap<QString, QStringList> calls = RunPrimitiveHandlers(QStringLiteral(R"(
  Reset(); o.TextAlign = taLeft; o.Checked = 1; puts("== check taLeft"); DrawCheckBox(&o);
  Reset(); o.TextAlign = taRight; puts("== check taRight"); DrawCheckBox(&o);
  Reset(); o.TextAlign = taCenter; puts("== check taCenter"); DrawCheckBox(&o);
  Reset(); o.TextAlign = taNone; puts("== check taNone"); DrawCheckBox(&o);
  Reset(); o.TextAlign = taLeft; puts("== radio taLeft"); DrawRadioButton(&o);
  Reset(); o.TextAlign = taRight; puts("== radio taRight"); DrawRadioButton(&o);
  Reset(); o.TextAlign = taCenterX; o.Checked = 1; puts("== radio taCenterX"); DrawRadioButton(&o);
)"),
                                                                  &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(J(calls["check taLeft"].mid(2)), "BoxRound(10,20,29,39) Pen(2) Line(15,30,20,35) Line(20,35,25,25) Text(34,25,Go)");
    for (const char* other : {"check taRight", "check taCenter", "check taNone"})
        EXPECT_EQ(J(calls[QLatin1String(other)].mid(2)), "BoxRound(90,20,109,39) Text(10,25,Go)") << other;
    EXPECT_EQ(J(calls["radio taLeft"].mid(2)), "Circle(20,30,10) Text(34,25,Go)");
    EXPECT_EQ(J(calls["radio taRight"].mid(2)), "Circle(100,30,10) Text(10,25,Go)");
    EXPECT_EQ(J(calls["radio taCenterX"].mid(2)), "Circle(100,30,10) Brush(0) Circle(100,30,6) Text(10,25,Go)");
}

// The animated kinds against the recording library: each draws its animated part only while it is the screen's
// animation; the sketch clears its memory when asked and draws a filled frame, only its border lines or, with pen
// width 0, no frame at all, its drawing area inside the frame.
TEST(EveDrawHandlers, AnimatedKindsDrawWhileTheyAreTheScreensAnimation)
{
    const QStringList declarations{
        QStringLiteral("typedef struct { unsigned char Visible, Tag, Clear, Transparent, Pen_Width, Opacity, ColorFormat, Style, Scale;"),
        QStringLiteral("  unsigned int Left, Top, Width, Height, Background_Color, Pen_Color, Draw_Color, Color, Blend_Color;"),
        QStringLiteral("  unsigned long Source; char Picture_Type; const char *Picture_Name; } TEveSketch;"),
        QStringLiteral("typedef TEveSketch TEveSpinner;"), QStringLiteral("typedef TEveSketch TEveScreenSaver;"),
        QStringLiteral("typedef struct { unsigned short **EveAnimation; } TScreen;"), QStringLiteral("static void *animation;"),
        QStringLiteral("static TScreen screen = {(unsigned short **)&animation};"), QStringLiteral("static TScreen *CurrentScreen = &screen;")};
    const QStringList handlers = Written(1, 1, 16, false, [](TCodeGeneratorAbstract& gen, TLineFile& file) {
        EmitGetEveSketchBmpCfg(gen, file);
        for (int kind : {34, 35, 36})
            EmitDrawHandler(gen, file, kind);
    });
    const QStringList tail{QStringLiteral("static TEveSketch o;"),
                           QStringLiteral("static void Reset(void) { memset(&o, 0, sizeof o); animation = 0; o.Visible = 1; o.Left = 10; o.Top = 20; "
                                          "o.Width = 100; o.Height = 50; o.Pen_Width = 2; o.Source = 1000; }")};
    QString error;
    const QMap<QString, QStringList> calls = RunHandlers(declarations, handlers + tail, QStringLiteral(R"(
  Reset(); o.Clear = 1; puts("== opaque"); DrawEveSketch(&o);
  Reset(); o.Transparent = 1; animation = &o; puts("== border"); DrawEveSketch(&o);
  Reset(); o.Transparent = 1; o.Pen_Width = 0; puts("== bare"); DrawEveSketch(&o);
  Reset(); o.Visible = 0; puts("== hidden"); DrawEveSketch(&o);
  Reset(); puts("== spinner idle"); printf("%d\n", DrawEveSpinner(&o));
  Reset(); animation = &o; puts("== spinner running"); printf("%d\n", DrawEveSpinner(&o));
  Reset(); o.Picture_Type = 1; puts("== saver idle"); DrawEveScreenSaver(&o);
  Reset(); o.Picture_Type = 1; animation = &o; puts("== saver running"); DrawEveScreenSaver(&o);
  Reset(); o.Picture_Type = 9; animation = &o; puts("== saver jpeg"); DrawEveScreenSaver(&o);
)"),
                                                         &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(J(calls["opaque"]), "Cfg(96,46) MemZero(1000,8832) Brush(0) Pen(2) Box(10,20,109,69) Bitmap Show(12,22)");
    EXPECT_EQ(J(calls["border"]),
              "Cfg(96,46) Pen(2) Line(10,20,110,20) Line(110,20,110,70) Line(10,70,110,70) Line(10,20,10,70) Bitmap Sketch(12,22,96,46) Show(12,22)");
    EXPECT_EQ(J(calls["bare"]), "Cfg(98,48) Bitmap Show(11,21)");
    EXPECT_EQ(J(calls["hidden"]), "Cfg(96,46)");
    EXPECT_EQ(J(calls["spinner idle"]), "0");
    EXPECT_EQ(J(calls["spinner running"]), "Brush(0) Spinner(10,20) 1");
    EXPECT_EQ(J(calls["saver idle"]), "");
    EXPECT_EQ(J(calls["saver running"]), "FullSize ScreenSaver");
    EXPECT_EQ(J(calls["saver jpeg"]), "");
}

} // namespace
