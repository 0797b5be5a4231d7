// The generated C program linked and run: the driver, resources and events-code files with the objects header,
// a test main and our recording stand-in of the controller library (tests/fixtures/gen_eve/target/
// eve_recording_fake.c), built 32-bit and run directly or, where the kernel refuses 32-bit programs, under
// qemu-i386. The main replays scripted touch frames; the trace of library calls and user handlers is checked
// per scenario.
#include "EveGcc.h"

#include "emit/FontEngine.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Given to gcc as one more source file beside the generated ones, so that the library calls in the
// generated C are linked to functions that write each call into the trace.
const QString FakeLibrary = QStringLiteral(LUMIDESK_FIXTURES "/gen_eve/target/eve_recording_fake.c");

// A failed ASSERT leaves only this function, and the caller goes on with the control unplaced.
// Width and height count pixels and the trace shows inclusive corners: 10, 10, 100, 50 appears
// there as FT800_Screen_Box(10,10,109,59), since 10+100-1 is 109 and 10+50-1 is 59.
void Place(TDiagramControl* c, double left, double top, double width, double height)
{
    IKvBounds* b = Kv<IKvBounds>(c);
    ASSERT_TRUE(b);
    b->SetLeft(left);
    b->SetTop(top);
    b->SetWidth(width);
    b->SetHeight(height);
}

// The bytes come from the same bitmap for each image; path is only the name stored with them and
// is not opened here.
void Picture(TDiagramControl* c, const QString& path)
{
    QFile bmp(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Images/no_image_TFT.bmp"));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    Kv<IKvPicture>(c)->SetPicturePath(path);
    Kv<IKvPicture>(c)->SetPicture(TPictureData{TPictureFormat::pfBitmap, bmp.readAll()});
}

// Home (dynamic, start): a button with all four events, a check box, a toggle, an image, a constant image
// and a button that switches to Second; Second: another image and a button back.
void BuildProject(TEveProject& p)
{
    p.FillFt800Settings();
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(true);
    p.Settings.Field(QStringLiteral("Preset_RB_FT800")).SetChecked(true);
    TMyScreen* home = p.Screen(QStringLiteral("Home"), false, true);
    // Button1 is added to Home before the other controls, so its place at the end of the pressed
    // frame in ThePressedObjectIsDrawnLast does not simply follow the order of adding.
    TDiagramControl* button = p.Add(home, "TDgrButton", QStringLiteral("Button1"));
    // The rectangles are tied to the taps in TestMain: (20,20) hits this button, (20,110) the
    // check box, (210,20) the toggle, (20,210) GoButton and, on Second, (310,210) BackButton.
    // Moving a control means moving its tap, and for this button also the box that the trace is
    // compared with.
    Place(button, 10, 10, 100, 50);
    IKvEvents* e = Kv<IKvEvents>(button);
    e->SetOnDown(QStringLiteral("Button1Down"));
    e->SetOnPress(QStringLiteral("Button1Press"));
    e->SetOnUp(QStringLiteral("Button1Up"));
    e->SetOnClick(QStringLiteral("Button1Click"));
    Place(p.Add(home, "TDgrCheckBox", QStringLiteral("CheckBox1")), 10, 100, 100, 30);
    Place(p.Add(home, "TDgrEveToggle", QStringLiteral("Toggle1")), 200, 10, 100, 30);
    TDiagramControl* image = p.Add(home, "TDgrImage", QStringLiteral("Image1"));
    Place(image, 200, 100, 32, 16);
    Picture(image, QStringLiteral("home.bmp"));
    TDiagramControl* cimage = p.Add(home, "TDgrImage", QStringLiteral("CImage1"), true);
    Place(cimage, 300, 150, 32, 16);
    Picture(cimage, QStringLiteral("logo.bmp"));
    TDiagramControl* go = p.Add(home, "TDgrButton", QStringLiteral("GoButton"));
    Place(go, 10, 200, 100, 50);
    Kv<IKvEvents>(go)->SetOnClick(QStringLiteral("GoSecond"));
    TMyScreen* second = p.Screen(QStringLiteral("Second"));
    TDiagramControl* image2 = p.Add(second, "TDgrImage", QStringLiteral("Image2"));
    Place(image2, 0, 0, 32, 16);
    Picture(image2, QStringLiteral("second.bmp"));
    TDiagramControl* back = p.Add(second, "TDgrButton", QStringLiteral("BackButton"));
    Place(back, 300, 200, 100, 50);
    Kv<IKvEvents>(back)->SetOnClick(QStringLiteral("GoHome"));
    // Holds every handler name set above. GoSecond and GoHome are also matched by name in
    // WithHandlerBodies, which gives them their DrawScreen call.
    p.Project.EventHandlerNames = {QStringLiteral("Button1Down"), QStringLiteral("Button1Press"), QStringLiteral("Button1Up"),
                                   QStringLiteral("Button1Click"), QStringLiteral("GoSecond"), QStringLiteral("GoHome")};
    p.Context.DisplayWidth = 480;
    p.Context.DisplayHeight = 272;
}

// The user's handlers: each records its name; the two screen buttons switch screens.
QStringList WithHandlerBodies(const QStringList& lines)
{
    // Matches a whole line such as "void GoSecond() {" and nothing looser; a head written in
    // another layout would be copied without a body, and its USER line would be absent from the
    // trace. The new statements go directly below the head, with printf first, so the USER line
    // comes before the library calls made by DrawScreen.
    static const QRegularExpression head(QStringLiteral("^void (\\w+)\\(\\) \\{$"));
    QStringList out;
    for (const QString& line : lines) {
        out << line;
        const auto m = head.match(line);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1);
        out << QStringLiteral("  printf(\"USER %1\\n\");").arg(name);
        if (name == QLatin1String("GoSecond"))
            out << QStringLiteral("  DrawScreen(&Second);");
        else if (name == QLatin1String("GoHome"))
            out << QStringLiteral("  DrawScreen(&Home);");
    }
    return out;
}

// The test's main: the scenarios, each opened by a line "== name", touch frames replayed one per poll.
const char* const TestMain = R"(#include "Demo_objects.h"

extern struct { char Touch; unsigned int X, Y; char Tag; } FakeFrame;

static void Poll(char touch, unsigned int x, unsigned int y)
{
  FakeFrame.Touch = touch;
  FakeFrame.X = x;
  FakeFrame.Y = y;
  FakeFrame.Tag = touch ? 255 : 0;
  ProcessLMDKStack();
}

static void Tap(unsigned int x, unsigned int y, int polls)
{
  while (polls--)
    Poll(1, x, y);
  Poll(0, x, y);
}

int main(void)
{
  puts("== init");
  InitLMDKStack();
  printf("CImage1.Source=%ld\n", (long)CImage1.Source);
  printf("Home.DynResStart=%lu\n", (unsigned long)Home.DynResStart);
  printf("Second.DynResStart=%lu\n", (unsigned long)Second.DynResStart);
  puts("== idle");
  Poll(0, 0, 0);
  Poll(0, 0, 0);
  puts("== button");
  Tap(20, 20, 3);
  puts("== checkbox");
  printf("Checked=%d\n", (int)CheckBox1.Checked);
  Tap(20, 110, 1);
  printf("Checked=%d\n", (int)CheckBox1.Checked);
  puts("== toggle");
  Tap(210, 20, 1);
  printf("State=%lu\n", (unsigned long)Toggle1.State);
  puts("== switch");
  Tap(20, 210, 1);
  printf("Image2.Source=%ld\n", (long)Image2.Source);
  puts("== back");
  Tap(310, 210, 1);
  printf("Image1.Source=%ld\n", (long)Image1.Source);
  return 0;
}
)";

// Scenarios is keyed by the name behind "== " in the trace. An empty Error is what the fixture
// takes as a successful build and run.
struct TRunResult {
    QMap<QString, QStringList> Scenarios;
    QString Error;
};

// Generates the project, builds the program and runs it; the trace split by scenario.
TRunResult GenerateBuildAndRun(TEveProject& p)
{
    TRunResult result;
    // Named locals, so that they last through GenerateEve. The engine is declared before the scope
    // built from it and is therefore destroyed after it.
    const TTypesHeaderFolder types;
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    TOutputSet output;
    TEveGenerationReport report;
    // The project name becomes the start of the output file names: the Demo_ files passed to gcc
    // below and the Demo_objects.h that TestMain includes all depend on it.
    p.Context.ProjectName = QStringLiteral("Demo");
    GenerateEve(p.Snapshot(), p.Settings, p.Context, output, report);
    QTemporaryDir dir;
    // With this variable set the folder stays after the run, so the sources and the program can be
    // examined or built by hand.
    if (qEnvironmentVariableIsSet("LUMIDESK_KEEP_GCC_INPUT"))
        dir.setAutoRemove(false);
    WriteForGcc(output, dir.path());
    // Written after WriteForGcc, so the text with the handler bodies is what gcc reads under this
    // name.
    const QString events = dir.filePath(QStringLiteral("Demo_events_code.c"));
    {
        // The inner block matters: its end destroys the three QFile objects, which flushes and
        // closes them before gcc opens the files.
        QFile f(events);
        if (!f.open(QIODevice::WriteOnly)) {
            result.Error = QStringLiteral("cannot write the events code");
            return result;
        }
        f.write(CrLf(WithHandlerBodies(output.Lines(p.Context.OutputFolder + QStringLiteral("Demo_events_code.c")))));
        QFile m(dir.filePath(QStringLiteral("test_main.c")));
        // Opening for writing is enough to create the file. Nothing is written to it, so
        // built_in.h is an empty header.
        QFile b(dir.filePath(QStringLiteral("built_in.h")));
        if (!m.open(QIODevice::WriteOnly) || !b.open(QIODevice::WriteOnly)) {
            result.Error = QStringLiteral("cannot write the test main");
            return result;
        }
        m.write(TestMain);
    }
    QStringList args = EveGccOptions(dir.path());
    // Forces stdio.h into each source file. The inserted handler bodies call printf and TestMain
    // calls puts and printf, but neither text includes the header itself.
    args << QStringLiteral("-include") << QStringLiteral("stdio.h");
    for (const char* file : {"Demo_driver.c", "Demo_resources.c", "Demo_events_code.c", "test_main.c"})
        args << dir.filePath(QLatin1String(file));
    args << FakeLibrary << QStringLiteral("-o") << dir.filePath(QStringLiteral("program"));
    QProcess gcc;
    gcc.start(QStringLiteral("gcc"), args);
    // Compiling and linking together get two minutes. On a compile error gcc's own messages become
    // the Error text, which SetUp then shows.
    if (!gcc.waitForFinished(120000) || gcc.exitCode() != 0) {
        result.Error = QString::fromLocal8Bit(gcc.readAllStandardError());
        return result;
    }
    const QString trace = Run32Bit(dir.filePath(QStringLiteral("program")), &result.Error);
    result.Scenarios = SplitScenarios(trace);
    return result;
}

// The lines of a trace that start with one of the prefixes.
QStringList Only(const QStringList& trace, const QStringList& prefixes)
{
    // Keeps the order of the trace, and the break keeps a line once even when two prefixes fit it.
    // The comparison is case-sensitive: "FT800_Res_" takes FT800_Res_LoadBitmap but not
    // FT800_RES_BeginLoad.
    QStringList kept;
    for (const QString& l : trace)
        for (const QString& p : prefixes)
            if (l.startsWith(p)) {
                kept << l;
                break;
            }
    return kept;
}

// The program is generated, built and run once for the whole suite, and the tests only read the
// stored trace, so they can run in any order or alone. What one scenario leaves behind does carry
// over to the next, because all of them belong to a single run of TestMain.
class EveRun : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Language 1 is C and architecture 1 is PIC.
        Project = new TEveProject(1, 1, "FT800");
        BuildProject(*Project);
        Result = new TRunResult(GenerateBuildAndRun(*Project));
    }
    static void TearDownTestSuite()
    {
        delete Result;
        delete Project;
    }
    // A fatal failure here keeps the test body from running, so a broken build is reported with
    // its error text and not as a series of missing trace lines.
    void SetUp() override { ASSERT_EQ(Result->Error.toStdString(), ""); }
    // operator[] gives an empty list for an unknown name instead of failing, so the name must be
    // spelled exactly as in the "== " line of TestMain.
    static const QStringList& Trace(const char* scenario) { return Result->Scenarios[QLatin1String(scenario)]; }
    static inline TEveProject* Project = nullptr;
    static inline TRunResult* Result = nullptr;
};

TEST_F(EveRun, TheStartScreenIsDrawnOnceWithTheFade)
{
    const QStringList init = Trace("init");
    EXPECT_EQ(Only(init, {QStringLiteral("FT800_Screen_BeginUpdateCP")}).size(), 1);
    // The whole list of PWM calls is compared, so an additional, missing or reordered one fails;
    // other calls between them are ignored.
    EXPECT_EQ(Only(init, {QStringLiteral("FT800_PWM_")}),
              QStringList({QStringLiteral("FT800_PWM_SetConfig(*)"), QStringLiteral("FT800_PWM_Get(0)"),
                           QStringLiteral("FT800_PWM_FadeOut(128,0,4,1)"), QStringLiteral("FT800_PWM_FadeIn(0,128,1,3)")}));
    EXPECT_LT(init.indexOf(QStringLiteral("FT800_Init()")), init.indexOf(QStringLiteral("FT800_Screen_BeginUpdateCP()")));
    // Nothing is drawn while nobody touches the screen.
    EXPECT_TRUE(Trace("idle").isEmpty()) << Trace("idle").join(u'\n').toStdString();
}

TEST_F(EveRun, ATouchOnAButtonRunsDownPressUpAndClickInOrder)
{
    // Tap(20, 20, 3) makes three polls with a touch and one without. The first gives Down and
    // Press, the next two one Press each, and the release Up and then Click: six lines.
    EXPECT_EQ(Only(Trace("button"), {QStringLiteral("USER ")}),
              QStringList({QStringLiteral("USER Button1Down"), QStringLiteral("USER Button1Press"), QStringLiteral("USER Button1Press"),
                           QStringLiteral("USER Button1Press"), QStringLiteral("USER Button1Up"), QStringLiteral("USER Button1Click")}));
}

TEST_F(EveRun, ThePressedObjectIsDrawnLast)
{
    // The press repaints the screen (the button's press colour differs); the button comes after everything
    // else, once, in its press colour.
    const QStringList button = Trace("button");
    const int begin = button.indexOf(QStringLiteral("FT800_Screen_BeginUpdateCP()"));
    // The search starts at begin, so this is the end of the same frame. The slice below leaves the
    // EndUpdate line itself out.
    const int end = button.indexOf(QStringLiteral("FT800_Screen_EndUpdate()"), begin);
    ASSERT_GE(begin, 0);
    ASSERT_GT(end, begin);
    const QStringList frame = button.mid(begin, end - begin);
    const QStringList shapes = Only(frame, {QStringLiteral("FT800_Screen_Box"), QStringLiteral("FT800_Screen_ToggleCP"),
                                            QStringLiteral("FT800_Screen_Bitmap")});
    ASSERT_FALSE(shapes.isEmpty());
    EXPECT_EQ(shapes.last(), QStringLiteral("FT800_Screen_Box(10,10,109,59)")) << frame.join(u'\n').toStdString();
    // No other control on Home has its corner at (10,10), so a count of one shows that the button
    // was not also drawn at its usual place in the order.
    EXPECT_EQ(shapes.filter(QStringLiteral("(10,10,")).size(), 1);
    const int last = frame.lastIndexOf(QStringLiteral("FT800_Screen_Box(10,10,109,59)"));
    // The colour is expected exactly three calls before the box; another call emitted between them
    // shifts it and fails the test. value() gives an empty string for an index outside the list.
    EXPECT_EQ(frame.value(last - 3), QStringLiteral("FT800_Canvas_BrushSingleColor(8,65535,255)"));
}

TEST_F(EveRun, ACheckBoxFlipsOnClick)
{
    const QStringList checked = Only(Trace("checkbox"), {QStringLiteral("Checked=")});
    // One line is printed before the tap and one after it. Only the change is checked, so the test
    // does not depend on the initial state of the check box.
    ASSERT_EQ(checked.size(), 2);
    EXPECT_NE(checked[0], checked[1]);
}

TEST_F(EveRun, AToggleReaches65535InFifteenRedraws)
{
    const QStringList toggle = Trace("toggle");
    const QStringList states = Only(toggle, {QStringLiteral("FT800_Screen_ToggleCP")});
    EXPECT_EQ(Only(toggle, {QStringLiteral("State=")}), QStringList{QStringLiteral("State=65535")});
    ASSERT_GE(states.size(), 15) << toggle.join(u'\n').toStdString();
    // The last fifteen frames move the state in steps of 4369.
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(states[states.size() - 15 + i].contains(QStringLiteral(",%1,").arg(4369 * (i + 1)))) << states[states.size() - 15 + i].toStdString();
}

TEST_F(EveRun, AScreenSwitchClearsTheDynamicSourcesAndLoadsBehindDynResStart)
{
    // 19 is the length of "Second.DynResStart=" and 17 that of "Home.DynResStart=", so the rest is
    // the address as text. A missing line gives an empty string.
    const QString second = Only(Trace("init"), {QStringLiteral("Second.DynResStart=")}).value(0).mid(19);
    const QString home = Only(Trace("init"), {QStringLiteral("Home.DynResStart=")}).value(0).mid(17);
    ASSERT_FALSE(second.isEmpty());
    const QStringList switched = Trace("switch");
    EXPECT_TRUE(switched.contains(QStringLiteral("USER GoSecond")));
    // Each screen has one dynamic image, so its load lands exactly on the screen's DynResStart,
    // and one number appears as the start of loading, the result of the load and the Source of the
    // image. Another dynamic image on a screen could break that equality.
    EXPECT_TRUE(switched.contains(QStringLiteral("FT800_RES_BeginLoad(") + second + u')')) << switched.join(u'\n').toStdString();
    EXPECT_TRUE(switched.contains(QStringLiteral("FT800_Res_LoadBitmap()=") + second));
    EXPECT_TRUE(switched.contains(QStringLiteral("Image2.Source=") + second));
    // Back home the image loaded at the start was cleared and is loaded again, behind Home's start.
    const QStringList back = Trace("back");
    EXPECT_TRUE(back.contains(QStringLiteral("FT800_RES_BeginLoad(") + home + u')')) << back.join(u'\n').toStdString();
    EXPECT_TRUE(back.contains(QStringLiteral("FT800_Res_LoadBitmap()=") + home));
    EXPECT_TRUE(back.contains(QStringLiteral("Image1.Source=") + home));
}

TEST_F(EveRun, ConstantResourcesLoadAtTheirPlannedAddressesOnce)
{
    const QStringList init = Trace("init");
    // Source is what the program holds as the image's address, and the load call shows where the
    // data was put; the two must agree. 15 is the length of "CImage1.Source=".
    const QString planned = Only(init, {QStringLiteral("CImage1.Source=")}).value(0).mid(15);
    ASSERT_FALSE(planned.isEmpty());
    EXPECT_EQ(Only(init, {QStringLiteral("FT800_Res_LoadBitmapAddr(")}),
              QStringList{QStringLiteral("FT800_Res_LoadBitmapAddr(") + planned + u')'});
    // Redraws of the same screen load nothing.
    EXPECT_TRUE(Only(Trace("button"), {QStringLiteral("FT800_Res_")}).isEmpty());
}

} // namespace
