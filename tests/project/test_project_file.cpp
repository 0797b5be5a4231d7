/*
 * Checks that a project written to disk comes back unchanged, and that the fast ways of writing
 * and reading it agree with the plain line-by-line ones. Tests build screens through a shared
 * fixture, save them into a temporary folder, then compare bytes, lines or reloaded objects.
 * Several parameterized suites edit the saved text or supply broken lines, and expect two readers
 * to give the same project or the same error. The file format under test puts the diagrams first,
 * then the screen section, then the project information, and many checks slice the file at the
 * section markers. Helpers that edit text depend on the exact screens and controls their test
 * added beforehand, so changing those counts changes which text the edits hit.
 */
#include <gtest/gtest.h>

#include "support/ProjectTestSupport.h"

#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "components/ComponentKinds.h"
#include "components/KvInterfaces.h"
#include "platform/diagram/Diagram.h"
#include "platform/Dialogs.h"
#include "platform/LoadCorrections.h"
#include "platform/TextCodec.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QThread>

#include <functional>

namespace {

// Settings is declared ahead of Project because members are initialized in declaration order and
// Project is constructed from it. Swapping the two would hand Project a settings object that does
// not exist yet.
struct TProjectFixture : TDialogsTest {
    TProjectSettings Settings;
    TProjectState Project{Settings};

    void SetUp() override
    {
        // Two sizes are offered and the second is chosen, so tests that expect 480 by 272 depend
        // on this selection. The round trip test later finds the same text, "480x272", in the
        // loaded project.
        Select480x272(Settings, {"320x240", "480x272"});
        Settings.SetControllerName("SSD1963");
    }

    // Names come from the project and not from the diagram, so numbering runs on across screens:
    // AddScreen(2) followed by AddScreen(1) gives Box1, Box2 and then Box3. Text edits further
    // down look for these exact names. The new screen also becomes the current one, so a test that
    // needs another active screen must set it afterwards.
    TMyScreen* AddScreen(int boxes = 0)
    {
        TMyScreen* screen = Project.AddScreen(Project.CreateScreen());
        for (int i = 0; i < boxes; ++i) {
            auto box = screen->Diagram()->CreateControl("TDgrBox");
            // The name has to be set here, before the next statement moves the control into the
            // diagram and leaves this variable without it.
            box->Name = Project.NewObjectName("TDgrBox");
            screen->Diagram()->AddControl(std::move(box));
        }
        Project.SetCurrentScreen(screen);
        return screen;
    }

    // The screen section's lines from the written file.
    static QStringList Section(const QStringList& lines)
    {
        // indexOf on a list compares whole lines, so the start marker cannot match the end marker
        // although it is a prefix of it. The added 1 keeps the end marker in the result: markers
        // at 10 and 25 give 16 lines.
        const int from = lines.indexOf("SCREEN_SECTION");
        const int to = lines.indexOf("SCREEN_SECTION_END");
        return lines.mid(from, to - from + 1);
    }

    QString File(const QString& name) const { return Folder.File(name); }

    // Saves the project: the file written in one pass is the lines built from the diagrams' texts, joined and
    // encoded. Returns the file's bytes.
    QByteArray SaveAsTheBuiltLines(const QString& name)
    {
        QStringList lines;
        // The lines are built through the slower path and joined and encoded below, which makes
        // them an independent reference for the bytes that SaveProject writes in one pass. A
        // difference in order, quoting or line ends between the two writers shows up in the byte
        // comparison.
        EXPECT_TRUE(BuildProjectLines(Project, {}, lines));
        EXPECT_TRUE(SaveProject(Project, File(name)));
        QByteArray expected;
        EXPECT_TRUE(EncodeWin1252(JoinLinesCRLF(lines), expected));
        EXPECT_EQ(ReadAll(File(name)), expected);
        return expected;
    }
};

// A screen with nothing set gives eight lines: the name behind one tab and seven values behind
// two. Event handlers and sounds left empty write no line, so a value that is absent from the file
// stands for its default.
TEST_F(TProjectFixture, ScreenBlockOfAPlainScreenHasNineLines)
{
    TMyScreen* screen = AddScreen();
    const QStringList block = ScreenBlockLines(*screen);
    const QStringList expected{"\tScreenName=Screen1",       "\t\tCurrentLayer=0",   "\t\tStartScreen=False",
                               "\t\tStaticScreen=False",     "\t\tScreenColor=$005C5C5C", "\t\tScreenOrientation=0",
                               "\t\tActive=True",            "\t\tSniffObjectEvents=False"};
    EXPECT_EQ(block, expected);
}

// Sets values on the second screen that differ from the defaults, so its block shows where an
// optional line goes: ScreenOnUp stands between the orientation and Active. It also fixes the
// blank lines around the section markers and the order of the sections.
TEST_F(TProjectFixture, FileOrderAndTheSecondScreensBlock)
{
    TMyScreen* first = AddScreen(1);
    first->StartScreen = true;
    TMyScreen* second = AddScreen();
    second->Static = true;
    second->SetPortrait(1);
    second->OnUp = "S2Up";
    // AddScreen left the second screen current. Going back to the first one is what makes the
    // expected line read ActiveScreen=Screen1.
    Project.SetCurrentScreen(first);

    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    const QByteArray bytes = ReadAll(File("p.lmdk"));
    EXPECT_TRUE(bytes.endsWith("PROJECT_INFO_END\r\n"));
    // An empty line in CR LF text is the sequence CR LF CR LF, so two LF bytes side by side could
    // come only from a line ended by a bare LF.
    EXPECT_FALSE(bytes.contains("\n\n")); // every line break is CR LF
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(File("p.lmdk"), lines));
    EXPECT_EQ(lines.first(), "object TatDiagram");

    const QStringList section = Section(lines);
    const int s2 = section.indexOf("\tScreenName=Screen2");
    ASSERT_GT(s2, 0);
    const QStringList expected{"\tScreenName=Screen2",
                               "\t\tCurrentLayer=0",
                               "\t\tStartScreen=False",
                               "\t\tStaticScreen=True",
                               "\t\tScreenColor=$005C5C5C",
                               "\t\tScreenOrientation=1",
                               "\t\tScreenOnUp=S2Up",
                               "\t\tActive=True",
                               "\t\tSniffObjectEvents=False",
                               "",
                               "\tScreenCount=2",
                               "\tActiveScreen=Screen1",
                               "",
                               "SCREEN_SECTION_END"};
    // The slice runs from the second block to the end marker, so it also pins down what follows
    // the last block: a blank line, the count, the active screen and another blank line.
    EXPECT_EQ(section.mid(s2), expected);
    const int start = lines.indexOf("SCREEN_SECTION");
    EXPECT_EQ(lines[start - 1], "");
    EXPECT_EQ(lines[start + 1], "");
    const int end = lines.indexOf("SCREEN_SECTION_END");
    EXPECT_EQ(lines[end + 1], "");
    EXPECT_EQ(lines[end + 2], "PROJECT_INFO_START");
}

TEST_F(TProjectFixture, NoCurrentScreenWritesAnEmptyActiveScreen)
{
    AddScreen();
    Project.SetCurrentScreen(nullptr);
    // The list is searched for a whole line, so this passes only if nothing follows the equals
    // sign. The key is still written when no screen is current.
    EXPECT_TRUE(ScreenSectionLines(Project).contains("\tActiveScreen="));
}

// An orientation of 1 swaps the two numbers of the size text: "480 x 272" gives a width of 272 and
// a height of 480. Blanks around the x are accepted.
TEST_F(TProjectFixture, DisplayValuesComeFromTheStartScreen)
{
    SetDisplayValues(Project.Context(), "480x272", 0);
    EXPECT_EQ(Project.Context().DisplayWidth, 480);
    EXPECT_EQ(Project.Context().DisplayHeight, 272);
    EXPECT_EQ(Project.Context().DisplayOrientation, 0);
    SetDisplayValues(Project.Context(), "480 x 272", 1);
    EXPECT_EQ(Project.Context().DisplayWidth, 272);
    EXPECT_EQ(Project.Context().DisplayHeight, 480);
    EXPECT_EQ(Project.Context().DisplayOrientation, 1);

    TMyScreen* screen = AddScreen();
    screen->StartScreen = true;
    screen->SetPortrait(0);
    // Called for its side effect and not for the lines it returns: building the section stores the
    // start screen's display values in the context. The context still holds 272 by 480 with
    // orientation 1 from the call above, so the checks below see a real change.
    ScreenSectionLines(Project);
    EXPECT_EQ(Project.Context().DisplayWidth, 480);
    EXPECT_EQ(Project.Context().DisplayOrientation, 0);
}

// The two screens get opposite or different values for most properties, so a value that is
// dropped, or given to the wrong screen, does not pass unnoticed. The second screen is current and
// has a name that cannot be kept as it is, which tests the renaming and the active screen
// together.
TEST_F(TProjectFixture, WritingAndReadingGiveBackTheSameProject)
{
    TMyScreen* a = AddScreen(3);
    a->StartScreen = true;
    a->SetColor(0x00FF00);
    a->CurrentLayer = 0;
    a->OnDown = "ADown";
    a->ToneDown = "Click";
    a->PitchDown = "C4";
    a->VolumeDown = 40;
    a->SoundDown = "Play";
    a->SniffObjectEvents = true;
    TMyScreen* b = AddScreen(2);
    b->Static = true;
    b->SetPortrait(1);
    b->Active = false;
    b->OnTagChange = "BTag";
    b->VolumePress = 7;
    b->Name = QStringLiteral("Menu ") + QChar(0xE9); // a Windows-1252 letter
    Project.SetCurrentScreen(b);
    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    // The name is checked in the raw bytes: the accented letter takes the single byte E9, as
    // Windows-1252 has it, and not the two bytes of UTF-8.
    EXPECT_TRUE(ReadAll(File("p.lmdk")).contains("ScreenName=Menu \xE9\r\n"));

    // These settings are fresh and no display size is selected in them, so the "480x272" found at
    // the end must have come out of the file.
    TProjectSettings settings2;
    TProjectState loaded(settings2);
    QString error;
    ASSERT_TRUE(LoadProjectFile(loaded, File("p.lmdk"), &error)) << error.toStdString();
    ASSERT_EQ(loaded.Screens.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const TMyScreen& w = *Project.Screens[i];
        // Names are the one property compared with a fixed text and not with the written screen.
        // In "Menu " plus an accented e, the blank and the letter are each replaced by an
        // underscore, which gives "Menu__".
        const TMyScreen& r = *loaded.Screens[i];
        // A screen name that is no identifier of the generated code is read in its identifier form.
        EXPECT_EQ(r.Name, i == 1 ? QStringLiteral("Menu__") : w.Name);
        EXPECT_EQ(r.StartScreen, w.StartScreen);
        EXPECT_EQ(r.Static, w.Static);
        EXPECT_EQ(r.Color, w.Color);
        // The colour is held by the screen and by its diagram, and loading has to set both from
        // the one value in the file.
        EXPECT_EQ(r.Diagram()->Color, w.Color);
        EXPECT_EQ(r.Portrait(), w.Portrait());
        EXPECT_EQ(r.Active, w.Active);
        EXPECT_EQ(r.SniffObjectEvents, w.SniffObjectEvents);
        EXPECT_EQ(r.OnDown, w.OnDown);
        EXPECT_EQ(r.OnTagChange, w.OnTagChange);
        EXPECT_EQ(r.ToneDown, w.ToneDown);
        EXPECT_EQ(r.PitchDown, w.PitchDown);
        EXPECT_EQ(r.VolumeDown, w.VolumeDown);
        EXPECT_EQ(r.VolumePress, w.VolumePress);
        EXPECT_EQ(r.SoundDown, w.SoundDown);
        ASSERT_EQ(r.Diagram()->ControlCount(), w.Diagram()->ControlCount());
        for (int c = 0; c < r.Diagram()->ControlCount(); ++c) {
            EXPECT_EQ(r.Diagram()->Control(c)->Name, w.Diagram()->Control(c)->Name);
            EXPECT_EQ(r.Diagram()->Control(c)->ClassName(), w.Diagram()->Control(c)->ClassName());
        }
    }
    ASSERT_NE(loaded.CurrentScreen, nullptr);
    EXPECT_EQ(loaded.CurrentScreen->Name, QStringLiteral("Menu__")); // the active screen follows its new name
    // Loading leaves nothing to undo on any screen (an undo must never empty a loaded screen).
    for (const auto& screen : loaded.Screens) {
        EXPECT_FALSE(screen->Diagram()->CanUndo()) << screen->Name.toStdString();
        // A count of 1 while CanUndo is false means that the single step held is not one that can
        // be undone.
        EXPECT_EQ(screen->Diagram()->UndoStepCount(), 1);
    }
    EXPECT_EQ(loaded.ProjectDimensions, "480x272");
    // This looks at the project that was saved, not at the loaded one: after a successful save it
    // does not count as modified.
    EXPECT_FALSE(Project.Modified);
}

// Opening and saving again keeps every screen's page orientation, whatever the screens' order and orientations
// (the display size applied while a screen is read turns no other screen's page).
TEST_F(TProjectFixture, EveryScreenKeepsItsPageOrientationThroughOpenAndSave)
{
    using O = TPageOrientation;
    // The table pairs both screen orientations with both page orientations, including the pairs
    // that disagree, such as a portrait screen with a landscape page. A reader that derived the
    // page from the screen's orientation would fail on the third and fourth rows.
    const struct {
        int Portrait;
        O Page;
    } screens[] = {{1, O::poPortrait}, {0, O::poLandscape}, {1, O::poLandscape}, {0, O::poPortrait}, {1, O::poPortrait}};
    for (const auto& s : screens) {
        TMyScreen* screen = AddScreen(1);
        screen->SetPortrait(s.Portrait);
        // The display size is applied before the page orientation is set, so that the value from
        // the table is the one that stands when the project is saved.
        Settings.SetDisplaySize(Settings.SizeCB.Text(), false); // the page as the shown screen has it
        screen->Diagram()->Page.Orientation = s.Page;
    }
    Project.Screens.front()->StartScreen = true;
    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    TProjectSettings settings2;
    Select480x272(settings2, {"320x240", "480x272"});
    TProjectState loaded(settings2);
    QString error;
    ASSERT_TRUE(LoadProjectFile(loaded, File("p.lmdk"), &error)) << error.toStdString();
    ASSERT_EQ(loaded.Screens.size(), std::size(screens));
    for (size_t i = 0; i < std::size(screens); ++i) {
        EXPECT_EQ(loaded.Screens[i]->Portrait(), screens[i].Portrait) << i;
        EXPECT_EQ(loaded.Screens[i]->Diagram()->Page.Orientation, screens[i].Page) << i;
    }
    ASSERT_TRUE(SaveProject(loaded, File("q.lmdk")));
    // Keeps the lines that mention an orientation, in file order, so two screens that exchanged
    // their values would still differ. Splitting at LF leaves a CR at the end of each line, which
    // trimming removes together with the indentation.
    auto orientations = [](const QByteArray& file) {
        QList<QByteArray> kept;
        for (const QByteArray& line : file.split('\n'))
            if (line.contains("Orientation"))
                kept << line.trimmed();
        return kept;
    };
    EXPECT_EQ(orientations(ReadAll(File("q.lmdk"))), orientations(ReadAll(File("p.lmdk"))));
}

// Covers values that could make the two writers part: a hint that contains a CR LF and a bare LF
// at its end, a letter beyond ASCII, and a screen without controls between two that have some.
TEST_F(TProjectFixture, TheWrittenFileIsTheBuiltLinesJoined)
{
    TMyScreen* a = AddScreen(2);
    a->Diagram()->Control(0)->Hint = "two\r\nlines\n";
    a->OnUp = QStringLiteral("Caf") + QChar(0xE9);
    AddScreen(0);
    AddScreen(3);
    SaveAsTheBuiltLines("p.lmdk");
}

// The same content is read with CR LF, with bare LF, and without an end on its last line. The
// second part checks that a reading error is reported with the same text, line number included,
// from the file and from its lines.
TEST_F(TProjectFixture, AnyLineEndingsReadTheSame)
{
    AddScreen(2)->OnUp = "AUp";
    AddScreen(3);
    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    const QByteArray crlf = ReadAll(File("p.lmdk"));
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    QByteArray noLastEnd = crlf;
    // Two bytes are the final CR LF, so the last line of the file ends with the file.
    noLastEnd.chop(2);
    for (const QByteArray& bytes : {crlf, lf, noLastEnd}) {
        // The same file name is used in each turn, so the old content is truncated, and the file
        // is closed before loading so that the written bytes have reached it.
        QFile f(File("q.lmdk"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        TProjectSettings settings2;
        TProjectState loaded(settings2);
        QString error;
        ASSERT_TRUE(LoadProjectFile(loaded, File("q.lmdk"), &error)) << error.toStdString();
        ASSERT_EQ(loaded.Screens.size(), 2u);
        EXPECT_EQ(loaded.Screens[0]->OnUp, "AUp");
        ASSERT_EQ(loaded.Screens[1]->Diagram()->ControlCount(), 3);
        EXPECT_EQ(loaded.Screens[1]->Diagram()->Control(2)->Name, Project.Screens[1]->Diagram()->Control(2)->Name);
    }
    // A broken diagram names the same line whichever way the file is read.
    QByteArray broken = crlf;
    // All occurrences are replaced, so each written Left value now starts with a question mark and
    // cannot be read as a number. The error names one line, and the two readers must agree on
    // which.
    broken.replace("Left = ", "Left = ?");
    QFile f(File("b.lmdk"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(broken);
    f.close();
    // Each load has its own settings and its own project, so nothing that the first load stores
    // can help or disturb the second.
    TProjectSettings s1, s2;
    TProjectState fromFile(s1), fromLines(s2);
    QString fileError, linesError;
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(File("b.lmdk"), lines));
    EXPECT_FALSE(LoadProjectFile(fromFile, File("b.lmdk"), &fileError));
    EXPECT_FALSE(LoadProjectLines(fromLines, lines, &linesError));
    EXPECT_TRUE(fileError.contains("Line ")) << fileError.toStdString();
    EXPECT_EQ(fileError, linesError);
}

// A project file is read from its text as it stands where its diagrams allow it and line by line otherwise:
// either way, a file reads as its lines read, with the same project or the same error.
struct TFileEdit {
    // Serves both as the suffix of the test name and as the text printed for the parameter, so it
    // may hold only characters that googletest accepts in names and must be unique in its suite.
    const char* Name;
    // Changes the decoded text of the saved file in place. The result must still be encodable as
    // Windows-1252, since the test asserts that before it writes the file.
    std::function<void(QString&)> Apply;
};

// googletest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type. Without it a failing row would be printed as raw bytes.
void PrintTo(const TFileEdit& edit, std::ostream* os)
{
    *os << edit.Name;
}

// Adds the parameter to a fixture that is not parameterized itself, so plain tests and
// parameterized ones share the same setup. The other parameterized fixtures here are put together
// in the same way.
struct ReadFromText : TProjectFixture, testing::WithParamInterface<TFileEdit> {};

// Saves two screens, applies the row's edit and reads the result once as a file and once as split
// lines. Rows that damage the file are as welcome as rows that do not: what counts is that both
// ways succeed or fail together, with equal errors and equal projects.
TEST_P(ReadFromText, ReadsAsTheLinesRead)
{
    TMyScreen* a = AddScreen(2);
    a->OnUp = QStringLiteral("Caf") + QChar(0xE9);
    a->Diagram()->Control(1)->Hint = "two\r\nlines";
    AddScreen(3)->StartScreen = true;
    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    // The edit works on decoded text, so the bytes are decoded here and encoded again afterwards.
    // The unedited row therefore also shows that this round trip does no harm to a file as it was
    // written.
    QString text = DecodeWin1252(ReadAll(File("p.lmdk")));
    GetParam().Apply(text);
    QByteArray bytes;
    ASSERT_TRUE(EncodeWin1252(text, bytes));
    QFile f(File("q.lmdk"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    TProjectSettings s1, s2;
    TProjectState fromFile(s1), fromLines(s2);
    // LoadProjectLines receives no file name, so the name is set by hand to match what the other
    // reader is given.
    fromLines.ProjectFileName = File("q.lmdk");
    QString fileError, linesError;
    const bool fileRead = LoadProjectFile(fromFile, File("q.lmdk"), &fileError);
    const bool linesRead = LoadProjectLines(fromLines, SplitTextLines(text), &linesError);
    ASSERT_EQ(fileRead, linesRead) << fileError.toStdString() << " / " << linesError.toStdString();
    // The scan that cuts the diagrams from the rest decides the same in any number of stretches side by side.
    std::vector<qsizetype> starts, startsInStretches;
    // One stretch serves as the reference, and two to nine stretches must find the same end.
    // Changing the number of stretches moves their borders through the text, so a marker may be
    // split between two of them. The block starts are compared only when the end is not negative.
    const qsizetype end = DiagramTextEnd(bytes, starts, 1);
    for (int stretches = 2; stretches <= 9; ++stretches) {
        EXPECT_EQ(DiagramTextEnd(bytes, startsInStretches, stretches), end) << stretches;
        if (end >= 0) {
            EXPECT_EQ(startsInStretches, starts) << stretches;
        }
    }
    EXPECT_EQ(fileError, linesError);
    ASSERT_EQ(fromFile.Screens.size(), fromLines.Screens.size());
    // Nothing is left to compare by saving: a failed read has already been matched by its error,
    // and a project without screens is refused by SaveProject.
    if (!fileRead || fromFile.Screens.empty())
        return;
    // Saving both projects and comparing the bytes covers all properties that the format stores,
    // without listing them here.
    ASSERT_TRUE(SaveProject(fromFile, File("file.lmdk")));
    ASSERT_TRUE(SaveProject(fromLines, File("lines.lmdk")));
    EXPECT_EQ(ReadAll(File("file.lmdk")), ReadAll(File("lines.lmdk")));
}

// The assertion keeps a row from passing without testing anything: if the text to replace is no
// longer in the file, the test fails. An ASSERT in a helper returns from the helper only, so the
// calling test goes on with the text unchanged.
void ReplaceFirst(QString& text, const QString& what, const QString& with)
{
    const qsizetype at = text.indexOf(what);
    ASSERT_GE(at, 0) << what.toStdString();
    text.replace(at, what.size(), with);
}

// Gives every "ActiveLayers = " of the text the digits before its value, a mask beyond the layers a diagram has.
void WidenActiveLayers(QString& text, const QString& digits)
{
    // The digits go between the key and the old value, so with "1024" a value of 1 would become
    // 10241. Searching on from one character past the last match cannot find the same key again,
    // so the loop ends after the last one.
    const QString key = QStringLiteral("ActiveLayers = ");
    for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + 1))
        text.insert(at + key.size(), digits);
}

// Used to reach the last screen's block, since the same line opens the block of each screen and a
// search from the front would hit the first.
void ReplaceLast(QString& text, const QString& what, const QString& with)
{
    const qsizetype at = text.lastIndexOf(what);
    ASSERT_GE(at, 0) << what.toStdString();
    text.replace(at, what.size(), with);
}

// The rows disturb what the quick way of reading relies on: uniform CR LF line ends, no section or
// count lines among the diagrams, and a recognizable section marker. The marker rows vary case,
// surrounding blanks and the characters before it. The rows that change ScreenCount=2 depend on
// the two screens added by the test, and ReplaceFirst fails if that text is not there.
INSTANTIATE_TEST_SUITE_P(
    ProjectFile, ReadFromText,
    testing::Values(
        TFileEdit{"AsWritten", [](QString&) {}},
        TFileEdit{"LfLineEnds", [](QString& t) { t.replace("\r\n", "\n"); }},
        TFileEdit{"ALoneCrAmongTheDiagrams", [](QString& t) { ReplaceFirst(t, "\r\n  object", "\r  object"); }},
        TFileEdit{"ALoneLfAmongTheDiagrams", [](QString& t) { ReplaceFirst(t, "\r\n  object", "\n  object"); }},
        TFileEdit{"ACountLineAmongTheDiagrams",
                  [](QString& t) { ReplaceFirst(t, "object TatDiagram\r\n", "object TatDiagram\r\n  ScreenCount=1\r\n"); }},
        TFileEdit{"ASettingsStartAmongTheDiagrams",
                  [](QString& t) { ReplaceFirst(t, "\r\nend\r\n", "\r\nend\r\nPROJECT_INFO_START\r\n"); }},
        TFileEdit{"NoSettingsStart", [](QString& t) { ReplaceFirst(t, "PROJECT_INFO_START\r\n", ""); }},
        TFileEdit{"NoScreenSectionLine", [](QString& t) { ReplaceFirst(t, "\r\nSCREEN_SECTION\r\n", "\r\n"); }},
        TFileEdit{"ScreenSectionLineInLowerCaseWithBlanks",
                  [](QString& t) { ReplaceFirst(t, "\r\nSCREEN_SECTION\r\n", "\r\n \u00A0screen_section\t\r\n"); }},
        TFileEdit{"ScreenSectionLineAfterALetterBeyondAscii",
                  [](QString& t) { ReplaceFirst(t, "\r\nSCREEN_SECTION\r\n", "\r\n\u00C9SCREEN_SECTION\r\n"); }},
        TFileEdit{"ScreenSectionLineAfterAFormFeed",
                  [](QString& t) { ReplaceFirst(t, "\r\nSCREEN_SECTION\r\n", "\r\n\f\vSCREEN_SECTION\r\n"); }},
        TFileEdit{"ACrBeforeACrLf", [](QString& t) { ReplaceFirst(t, "\r\n  object", "\r\r\n  object"); }},
        TFileEdit{"NoScreenCount", [](QString& t) { ReplaceFirst(t, "\tScreenCount=2\r\n", ""); }},
        TFileEdit{"ABadValue", [](QString& t) { ReplaceFirst(t, "Left = ", "Left = ?"); }},
        TFileEdit{"ADiagramBeyondTheCount", [](QString& t) { ReplaceFirst(t, "ScreenCount=2", "ScreenCount=1"); }},
        TFileEdit{"NoEndOfTheLastLine", [](QString& t) { t.chop(2); }}),
    [](const testing::TestParamInfo<TFileEdit>& info) { return std::string(info.param.Name); });

// The diagrams cut from a file's text are read one block at a time where each block reads whole on its own; any
// other file is read as one text. Either way a file reads as its whole text reads: the same screens or the same
// error, with the line the whole text shows.
struct TBlockEdit {
    const char* Name;
    // Edits the text of a file with three screens, which hold two boxes, a box with a label, and
    // three boxes. ReplaceFirst and ReplaceLast pick their screen by this order.
    std::function<void(QString&)> Apply;
    bool ByBlock;             // the blocks are read one at a time
    // This and the next field have defaults, so a row that expects no particular error text can
    // stop after ByBlock. Such a row still requires both readers to give the same error.
    const char* Error = "";     // when not empty: the start of the error (%1: the line where ErrorLine stands)
    const char* ErrorLine = ""; // the start of the line that the error names
};

void PrintTo(const TBlockEdit& edit, std::ostream* os)
{
    *os << edit.Name;
}

struct ReadByBlock : TProjectFixture, testing::WithParamInterface<TBlockEdit> {};

// Reads the same edited text block by block where possible, and as one whole text for reference,
// then compares result, error, corrections and screens. It also checks which way was taken,
// because a reader that always fell back to the whole text would otherwise pass all the
// comparisons.
TEST_P(ReadByBlock, ReadsAsTheWholeText)
{
    AddScreen(2)->Diagram()->Control(1)->Hint = "two\r\nlines";
    // The label is added without a name, so its line reads "object TDgrLabel" with no name and
    // colon. One of the rows searches for exactly that text, and the label's caption is the target
    // of two others.
    AddScreen(1)->Diagram()->AddControl(Project.Screens[1]->Diagram()->CreateControl("TDgrLabel"));
    AddScreen(3);
    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    QString text = DecodeWin1252(ReadAll(File("p.lmdk")));
    GetParam().Apply(text);
    QByteArray bytes;
    ASSERT_TRUE(EncodeWin1252(text, bytes));

    TProjectFileText file = SplitProjectFileText(bytes);
    // All rows must leave a text whose diagrams can be told from the rest. An edit that prevents
    // this belongs in the suite above, which accepts files that are read line by line.
    ASSERT_TRUE(file.Cut);
    TProjectState byFile(Settings), whole(Settings);
    QString fileError, wholeError;
    // Has to exist before the read, because it collects the corrections made while it is in place.
    // The second read gets a collector of its own in an inner block, so its notes do not mix with
    // these.
    TLoadCorrections fileNotes;
    const bool fileRead = LoadProjectDiagrams(byFile, file, &fileError);
    QStringList wholeNotes;
    bool wholeRead = false;
    {
        TLoadCorrections notes;
        wholeRead = LoadDiagramsFromFile(whole, SplitTextLines(text), &wholeError);
        // The notes are copied out here because their collector ends with this block, while the
        // comparison comes later.
        wholeNotes = notes.Lines;
    }
    EXPECT_EQ(file.ReadByBlock, GetParam().ByBlock);
    ASSERT_EQ(fileRead, wholeRead) << fileError.toStdString() << " / " << wholeError.toStdString();
    EXPECT_EQ(fileError, wholeError);
    // What the reads corrected is told in the order of the screens, by whichever thread read them.
    EXPECT_EQ(fileNotes.Lines, wholeNotes);
    // Tests the first character, so an empty text means that the row names no expected error.
    if (*GetParam().Error) {
        QString expected = QString::fromUtf8(GetParam().Error);
        if (*GetParam().ErrorLine) {
            const qsizetype at = text.indexOf(QString::fromUtf8(GetParam().ErrorLine));
            ASSERT_GE(at, 0);
            // A line number is one more than the count of LF characters before the position: text
            // on the third line has two in front of it and gives 3. Computing it spares the rows
            // fixed numbers that would shift whenever the format gains a line.
            expected = expected.arg(1 + text.left(at).count(u'\n'));
        }
        EXPECT_TRUE(fileError.startsWith(expected)) << fileError.toStdString() << " / " << expected.toStdString();
    }
    ASSERT_EQ(byFile.Screens.size(), whole.Screens.size());
    for (size_t i = 0; i < whole.Screens.size(); ++i) {
        EXPECT_EQ(byFile.Screens[i]->Name, whole.Screens[i]->Name);
        EXPECT_EQ(byFile.Screens[i]->Diagram()->Name, whole.Screens[i]->Diagram()->Name);
        // The text of the whole diagram is compared, so a control that is lost, reordered or read
        // with another value shows up without a check of its own.
        EXPECT_EQ(byFile.Screens[i]->Diagram()->SaveToText(true), whole.Screens[i]->Diagram()->SaveToText(true));
    }
}

// Rows with true change things that a single block can absorb, such as blanks, capitals, other
// letters or values that get corrected. Rows with false have blocks that do not each read whole on
// their own, or whose number does not match the screen count, so the text must be read as one.
// Where an error is given, its wording and line are those of the whole text.
INSTANTIATE_TEST_SUITE_P(
    ProjectFile, ReadByBlock,
    testing::Values(
        TBlockEdit{"AsWritten", [](QString&) {}, true},
        TBlockEdit{"CaptionAndNameBeyondAscii",
                   [](QString& t) {
                       // Windows-1252 bytes 0x8C, 0x80, 0x9A, 0x9F and Latin-1 ones.
                       ReplaceFirst(t, "Text = 'Text'", "Text = '\u0152\u20AC\u0161\u0178 \u00E9\u00FF'");
                       // Box3 is the one box of the second screen, which also holds the label, so
                       // the changed name and the changed caption stand in the same block.
                       ReplaceFirst(t, "object Box3:", "object \u0152\u0161\u00E9\u00FFBox3:");
                   },
                   true},
        TBlockEdit{"BlockInCapitals", [](QString& t) { ReplaceLast(t, "\r\nobject TatDiagram", "\r\nOBJECT TatDiagram"); },
                   true},
        TBlockEdit{"BlanksBetweenAndAfterTheBlocks",
                   [](QString& t) {
                       // Puts a blank and a tab behind the first block's end and then two blank
                       // lines, one of them with spaces in it. The next edit does much the same
                       // behind the last block, where the section marker follows.
                       ReplaceFirst(t, "\r\nend\r\nobject", "\r\nend \t\r\n\r\n  \r\nobject");
                       ReplaceFirst(t, "\r\nend\r\n\r\nSCREEN_SECTION", "\r\nend\r\n\t\r\n\r\nSCREEN_SECTION");
                   },
                   true},
        TBlockEdit{"BlankLinesBeforeTheFirstBlock", [](QString& t) { t.prepend("\r\n  \r\n"); }, true},
        // The screens' diagrams are read side by side, each with the names its turn would give: a control named
        // as a later screen or diagram would be gives that screen other names, and corrections name them.
        TBlockEdit{"ControlsNamedAsLaterScreensAndDiagrams",
                   [](QString& t) {
                       // Both boxes belong to the first screen. With these names taken, the second
                       // diagram cannot become Diagram2 and the third screen cannot become
                       // Screen3, which a block read by itself would not know.
                       ReplaceFirst(t, "object Box1:", "object Diagram2:");
                       ReplaceFirst(t, "object Box2:", "object Screen3:");
                       // Makes the reader correct values, so that the notes about the corrections,
                       // which name the screens, are compared as well.
                       WidenActiveLayers(t, "1024");
                   },
                   true},
        TBlockEdit{"CorrectionsInSeveralScreens", [](QString& t) { WidenActiveLayers(t, "2048"); }, true},
        // A line at column 0 that begins with "object " inside a block, with a block indented so that the blocks
        // cut still number as many as the screens: the first block cut short does not read.
        TBlockEdit{"NestedObjectAtColumn0",
                   [](QString& t) {
                       // Traced by count: three blocks start at column 0, this edit adds a fourth
                       // start, and the next one indents the last block, which leaves three again.
                       // The count alone therefore cannot reveal the wrong cut; it shows when the
                       // first piece ends before its own end line.
                       ReplaceFirst(t, "\r\n  object Box2:", "\r\nobject Box2:");
                       ReplaceLast(t, "\r\nobject TatDiagram", "\r\n  object TatDiagram");
                   },
                   false},
        TBlockEdit{"NestedObjectAtColumn0AloneInTheCount",
                   [](QString& t) { ReplaceFirst(t, "\r\n  object Box2:", "\r\nobject Box2:"); }, false},
        TBlockEdit{"SetElementObjectAtColumn0",
                   [](QString& t) {
                       // A set may be spread over several lines, so a line that begins with
                       // "object " can also be one of its elements. The second edit again brings
                       // the number of starts back to three.
                       ReplaceFirst(t, "[crNoRotation]", "[crNoRotation,\r\nobject ,crNoResize]");
                       ReplaceLast(t, "\r\nobject TatDiagram", "\r\n  object TatDiagram");
                   },
                   false},
        TBlockEdit{"ItemPropertyNamedObjectAtColumn0",
                   [](QString& t) {
                       // Here the misleading line is a property of an item inside a control, so
                       // the word is followed by a value and not by a class.
                       ReplaceFirst(t, "\r\n      Visible = True", "\r\nobject = True\r\n      Visible = True");
                       ReplaceLast(t, "\r\nobject TatDiagram", "\r\n  object TatDiagram");
                   },
                   false},
        TBlockEdit{"FirstBlockIndentedAndNestedObjectAtColumn0InTheNext",
                   [](QString& t) {
                       // Indenting the first block takes one start away and moving the label to
                       // column 0 adds one, so three starts are found although two of the blocks
                       // are cut in the wrong places.
                       ReplaceFirst(t, "object TatDiagram", "  object TatDiagram");
                       ReplaceFirst(t, "\r\n  object TDgrLabel", "\r\nobject TDgrLabel");
                   },
                   false},
        TBlockEdit{"InheritedBlock", [](QString& t) { ReplaceLast(t, "\r\nobject TatDiagram", "\r\ninherited TatDiagram"); },
                   false},
        TBlockEdit{"BlockOfAnotherClass", [](QString& t) { ReplaceLast(t, "\r\nobject TatDiagram", "\r\nobject TOther"); },
                   false, "A screen diagram was expected, not \"TOther\"."},
        TBlockEdit{"BlockWithoutItsEnd", [](QString& t) { ReplaceFirst(t, "\r\nend\r\nobject", "\r\nobject"); },
                   false},
        TBlockEdit{"LastBlockWithoutItsEnd",
                   [](QString& t) { ReplaceFirst(t, "\r\nend\r\n\r\nSCREEN_SECTION", "\r\n\r\nSCREEN_SECTION"); }, false,
                   "Screen diagram 3 of 3: Line %1: Unexpected end of text", "SCREEN_SECTION\r\n"},
        TBlockEdit{"DamagedMiddleBlock", [](QString& t) { ReplaceFirst(t, "Text = 'Text'", "Text = 'Text"); }, false,
                   "Screen diagram 2 of 3: Line %1:", "Text = 'Text\r\n"},
        TBlockEdit{"MoreBlocksThanTheCount", [](QString& t) { ReplaceFirst(t, "ScreenCount=3", "ScreenCount=2"); },
                   false, "The file holds more screen diagrams than its screen count (2)."},
        TBlockEdit{"FewerBlocksThanTheCount", [](QString& t) { ReplaceFirst(t, "ScreenCount=3", "ScreenCount=4"); },
                   false, "Screen diagram 4 of 4: Line %1: 'object' expected.", "SCREEN_SECTION\r\n"},
        TBlockEdit{"TextAfterTheLastBlock",
                   [](QString& t) { ReplaceFirst(t, "\r\nend\r\n\r\nSCREEN_SECTION", "\r\nend\r\nstray\r\n\r\nSCREEN_SECTION"); },
                   false, "The file holds more screen diagrams than its screen count (3)."},
        TBlockEdit{"NoBreakSpaceBetweenBlocks",
                   [](QString& t) { ReplaceFirst(t, "\r\nend\r\nobject", "\r\nend\r\n\u00A0\r\nobject"); }, false,
                   "Screen diagram 2 of 3: Line %1:", "\u00A0"}),
    [](const testing::TestParamInfo<TBlockEdit>& info) { return std::string(info.param.Name); });

// The screens read side by side are told to the project's listener (the design surface binds their diagrams) on
// the thread that reads the file, once each and in their order, before they join the project.
TEST_F(TProjectFixture, ScreensReadSideBySideAreAnnouncedOnTheReadingThreadInTheirOrder)
{
    // The remainder gives 0, 1, 2, 0, 1 and 2 boxes. Neighbouring screens thus differ in their
    // control count, and the first and last entries checked at the end are 0 and 2.
    for (int n = 0; n < 6; ++n)
        AddScreen(n % 3);
    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    TProjectSettings settings;
    TProjectState read(settings);
    QStringList announced;
    bool elsewhere = false;
    // Runs while the file is being read, once for each screen announced. The texts are recorded at
    // that moment, so the later comparison also proves that a screen had its final name, diagram
    // name and controls when it was announced.
    read.OnScreenCreated = [&](TMyScreen& screen) {
        announced << screen.Name + "/" + screen.Diagram()->Name + "/" + QString::number(screen.Diagram()->ControlCount());
        // Once set, the flag stays set, so one wrong call among the six is enough to fail the
        // test. A screen that can already be found in the project counts as wrong too, since the
        // announcement must come before it joins.
        elsewhere = elsewhere || QThread::currentThread() != qApp->thread() || read.IndexOf(&screen) >= 0;
    };
    QString error;
    ASSERT_TRUE(LoadProjectFile(read, File("p.lmdk"), &error)) << error.toStdString();
    EXPECT_FALSE(elsewhere);
    QStringList expected;
    for (const auto& screen : read.Screens)
        expected << screen->Name + "/" + screen->Diagram()->Name + "/" + QString::number(screen->Diagram()->ControlCount());
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(expected.first(), "Screen1/Diagram1/0");
    EXPECT_EQ(expected.last(), "Screen6/Diagram6/2");
}

// The fixture starts without screens, so the save has nothing to write. It must report an error
// and must not touch the target, shown here by old content that is not even a project.
TEST_F(TProjectFixture, SavingWithNoScreenIsRefusedAndKeepsTheFile)
{
    Folder.WriteFile("p.lmdk", "old\r\n");
    QString error;
    EXPECT_FALSE(SaveProject(Project, File("p.lmdk"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(File("p.lmdk")), "old\r\n");
}

// A save is made of a diagram step and a section step, and each can fail on its own. The part that
// failed is taken over from the file on disk while the other is written anew, so a false result
// does not mean that the file is unchanged.
TEST_F(TProjectFixture, FailedStepsFallBackToThePreviousFilesParts)
{
    AddScreen(1);
    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    QStringList old;
    ReadTextFileLines(File("p.lmdk"), old);
    const int oldSection = old.indexOf("SCREEN_SECTION");

    // The section step fails (a text the code page cannot hold): new diagrams, old sections.
    auto box = Project.Screens[0]->Diagram()->CreateControl("TDgrBox");
    box->Name = "Box9";
    Project.Screens[0]->Diagram()->AddControl(std::move(box));
    // This character has no place in Windows-1252, so encoding the section fails. The same
    // character serves below to make the diagram step fail.
    Project.Screens[0]->OnUp = QString::fromUtf8("\u4E2D");
    EXPECT_FALSE(SaveProject(Project, File("p.lmdk")));
    QStringList now;
    ReadTextFileLines(File("p.lmdk"), now);
    EXPECT_EQ(now.mid(now.indexOf("SCREEN_SECTION")), old.mid(oldSection));
    // Box9 was added after the first save, so finding it proves that the diagrams were written
    // again although the save returned false.
    EXPECT_TRUE(now.join('\n').contains("Box9"));

    // The diagram step fails: old diagrams, new sections.
    Project.Screens[0]->OnUp = "Fine";
    Project.Screens[0]->Diagram()->Control(0)->Hint = QString::fromUtf8("\u4E2D");
    // The comparison needs the file as it stands now, with Box9 in it, and not the one from the
    // first save.
    QStringList before;
    ReadTextFileLines(File("p.lmdk"), before);
    EXPECT_FALSE(SaveProject(Project, File("p.lmdk")));
    ReadTextFileLines(File("p.lmdk"), now);
    EXPECT_EQ(now.mid(0, now.indexOf("SCREEN_SECTION")), before.mid(0, before.indexOf("SCREEN_SECTION")));
    EXPECT_TRUE(now.contains("\t\tScreenOnUp=Fine"));

    // Both fail: the file stays as it was.
    Project.Screens[0]->OnUp = QString::fromUtf8("\u4E2D");
    // Both texts cannot be encoded at this point: the hint is still the one set for the previous
    // step, and the handler has just been changed back.
    const QByteArray bytes = ReadAll(File("p.lmdk"));
    EXPECT_FALSE(SaveProject(Project, File("p.lmdk")));
    EXPECT_EQ(ReadAll(File("p.lmdk")), bytes);
}

// The screens' diagrams are written side by side: one that cannot be written, wherever it stands, fails the save
// as it would alone, named in the error, and the file keeps its old diagrams.
TEST_F(TProjectFixture, ADiagramThatCannotBeWrittenAmongSeveralKeepsTheOldDiagrams)
{
    for (int n = 0; n < 6; ++n)
        AddScreen(2);
    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    QStringList before;
    ReadTextFileLines(File("p.lmdk"), before);
    // The last and the first screen are tried in turn, so the result may not depend on which
    // diagram is finished first or on the others having been written.
    for (const int bad : {5, 0}) {
        Project.Screens[size_t(bad)]->Diagram()->Control(1)->Hint = QString::fromUtf8("\u4E2D");
        Project.Screens[size_t(bad)]->OnUp = "Changed";
        QString error;
        EXPECT_FALSE(SaveProject(Project, File("p.lmdk"), &error));
        // The error must point to the screen at fault, which gives the user a place to look among
        // several diagrams.
        EXPECT_TRUE(error.contains(Project.Screens[size_t(bad)]->Name)) << error.toStdString();
        QStringList now;
        ReadTextFileLines(File("p.lmdk"), now);
        EXPECT_EQ(now.mid(0, now.indexOf("SCREEN_SECTION")), before.mid(0, before.indexOf("SCREEN_SECTION")));
        EXPECT_TRUE(now.contains("\t\tScreenOnUp=Changed"));
        // Restores this diagram so that the next turn has exactly one that cannot be written, and
        // the name in the error is unambiguous.
        Project.Screens[size_t(bad)]->Diagram()->Control(1)->Hint.clear();
    }
}

// A project file made of n empty diagrams and the given screen section lines.
QStringList ProjectLines(int diagrams, const QStringList& section)
{
    // Each diagram is just its opening line and its end, so the tests that use this look at the
    // section's handling alone. The caller decides about the count and the active screen, because
    // leaving them out is part of several cases.
    QStringList lines;
    for (int i = 0; i < diagrams; ++i)
        lines << "object TatDiagram" << "end";
    lines << "" << "SCREEN_SECTION" << "" << section << "" << "SCREEN_SECTION_END";
    return lines;
}

// Each block below loads into a new project, so the cases do not depend on each other. They record
// how tolerant the reader is: these files load, with values that are dropped, cut or overruled.
TEST_F(TProjectFixture, ReaderEdgeCases)
{
    QString error;
    {
        SCOPED_TRACE("no ScreenCount gives no screens");
        TProjectState p(Settings);
        // The diagram is there, but the number of screens comes from the count line, so without it
        // the load succeeds and gives none.
        EXPECT_TRUE(LoadProjectLines(p, ProjectLines(1, {"\tScreenName=A"}), &error));
        EXPECT_TRUE(p.Screens.empty());
    }
    {
        SCOPED_TRACE("a last block without an end is not applied");
        TProjectState p(Settings);
        // Block A is closed by the ScreenName line of B. Nothing closes B: no further ScreenName
        // and no ActiveScreen line follows, and neither the count nor the blank line behind it
        // does the job. Its name and static value are therefore never applied, while the handler
        // name is stored as soon as its line is read.
        ASSERT_TRUE(LoadProjectLines(
            p, ProjectLines(2, {"\tScreenName=A", "\t\tStaticScreen=True", "", "\tScreenName=B",
                                "\t\tStaticScreen=True", "\t\tScreenOnUp=BUp", "\tScreenCount=2"}),
            &error))
            << error.toStdString();
        ASSERT_EQ(p.Screens.size(), 2u);
        EXPECT_EQ(p.Screens[0]->Name, "A");
        EXPECT_TRUE(p.Screens[0]->Static);
        EXPECT_EQ(p.Screens[1]->Name, "Screen2"); // kept its creation name
        EXPECT_FALSE(p.Screens[1]->Static);
        EXPECT_EQ(p.Screens[1]->OnUp, "BUp");     // stored at once
    }
    {
        SCOPED_TRACE("ActiveScreen naming no screen leaves the last applied one current");
        TProjectState p(Settings);
        // The ActiveScreen line closes block B even though it names a screen that does not exist,
        // so B is applied and stays current.
        ASSERT_TRUE(LoadProjectLines(
            p, ProjectLines(2, {"\tScreenName=A", "\tScreenName=B", "\tScreenCount=2", "\tActiveScreen=Zed"}),
            &error));
        ASSERT_NE(p.CurrentScreen, nullptr);
        EXPECT_EQ(p.CurrentScreen->Name, "B");
    }
    {
        SCOPED_TRACE("a long handler name is cut to 255 characters");
        TProjectState p(Settings);
        ASSERT_TRUE(LoadProjectLines(p,
                                     ProjectLines(1, {"\tScreenName=A", "\t\tScreenOnPress=" + QString(300, 'h'),
                                                      "\tScreenCount=1", "\tActiveScreen=A"}),
                                     &error));
        EXPECT_EQ(p.Screens[0]->OnPress.size(), 255);
    }
    {
        SCOPED_TRACE("a board that forces portrait screens reads every orientation as 1");
        TProjectState p(Settings);
        // With this callback answering true, the 0 in the file is overruled: the screen reads as 1
        // and its page becomes portrait to match.
        p.BoardForcesOrientation = [] { return true; };
        ASSERT_TRUE(LoadProjectLines(p,
                                     ProjectLines(1, {"\tScreenName=A", "\t\tScreenOrientation=0", "\tScreenCount=1",
                                                      "\tActiveScreen=A"}),
                                     &error));
        EXPECT_EQ(p.Screens[0]->Portrait(), 1);
        EXPECT_EQ(p.Screens[0]->Diagram()->Page.Orientation, TPageOrientation::poPortrait);
    }
}

// Screen names made identifiers on open are unique among the names given before and after them, without regard to
// case, numbered as new component names are.
TEST_F(TProjectFixture, ScreenNamesMadeIdentifiersStayUnique)
{
    // In the third case "My Screen" becomes My_Screen. "My-Screen" would become the same, and
    // My_Screen1 is taken by my_screen1 when case is ignored, so it gets My_Screen2. In the first
    // case the second name is already an identifier and is kept, and the earlier screen has to
    // take a number.
    const struct {
        QStringList Names;
        QStringList Read;
    } cases[] = {
        {{"My Screen", "My_Screen"}, {"My_Screen1", "My_Screen"}},
        {{"My_Screen", "My Screen"}, {"My_Screen", "My_Screen1"}},
        {{"My Screen", "My-Screen", "my_screen1"}, {"My_Screen", "My_Screen2", "my_screen1"}},
        {{"A B", "a_b"}, {"A_B1", "a_b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Names.join(u',').toStdString());
        QStringList section;
        for (const QString& name : c.Names)
            section << "\tScreenName=" + name;
        // The empty ActiveScreen line is needed to close the last block. Without it the last name
        // would not be applied and that screen would keep the name it was created with.
        section << QStringLiteral("\tScreenCount=%1").arg(c.Names.size()) << "\tActiveScreen=";
        TProjectState p(Settings);
        QString error;
        ASSERT_TRUE(LoadProjectLines(p, ProjectLines(int(c.Names.size()), section), &error)) << error.toStdString();
        QStringList read;
        for (const auto& screen : p.Screens)
            read << screen->Name;
        EXPECT_EQ(read, c.Read);
        EXPECT_TRUE(p.NameCollisions().isEmpty()) << p.NameCollisions().join(u'\n').toStdString();
    }
}

struct TMalformedCase {
    const char* Name;
    QStringList Lines;
};

// Each row is one way to break a file: counts and blocks that do not match the diagrams, values
// that do not convert, and text that ends too early. The rows that do not use ProjectLines write
// their lines out, because the damage lies in the diagram or in the settings, which that helper
// does not vary.
std::vector<TMalformedCase> MalformedCases()
{
    return {
        {"count larger than the diagrams", ProjectLines(1, {"\tScreenName=A", "\tScreenCount=3"})},
        {"count not a number", ProjectLines(1, {"\tScreenCount=x"})},
        {"surplus screen blocks", ProjectLines(1, {"\tScreenName=A", "\tScreenName=B", "\tScreenCount=1",
                                                   "\tActiveScreen=A"})},
        {"surplus block values", ProjectLines(1, {"\tScreenName=A", "\tScreenName=B", "\t\tActive=True",
                                                  "\tScreenCount=1"})},
        {"Boolean that does not convert", ProjectLines(1, {"\tScreenName=A", "\t\tStartScreen=maybe",
                                                           "\tScreenCount=1"})},
        {"integer that does not convert", ProjectLines(1, {"\tScreenName=A", "\t\tScreenVolumeUp=loud",
                                                           "\tScreenCount=1"})},
        {"orientation that does not convert", ProjectLines(1, {"\tScreenName=A", "\t\tScreenOrientation=up",
                                                               "\tScreenCount=1"})},
        {"colour that does not convert", ProjectLines(1, {"\tScreenName=A", "\t\tScreenColor=clNothing",
                                                          "\tScreenCount=1", "\tActiveScreen=A"})},
        {"malformed diagram", QStringList{"object TatDiagram", "  Zoom = ", "", "SCREEN_SECTION",
                                          "\tScreenCount=1", "SCREEN_SECTION_END"}},
        {"diagram without end", QStringList{"object TatDiagram", "\tScreenCount=1"}},
        {"settings block without end", QStringList{"PROJECT_INFO_START", "INIT_MCU_CODE_START", "x"}},
    };
}

void PrintTo(const TMalformedCase& c, std::ostream* os)
{
    *os << c.Name;
}

struct TMalformedFile : TProjectFixture, testing::WithParamInterface<TMalformedCase> {};

// The wording of the error is left open; what must hold is that the load fails and that there is
// something to show the user.
TEST_P(TMalformedFile, GivesAnError)
{
    TProjectState p(Settings);
    QString error;
    EXPECT_FALSE(LoadProjectLines(p, GetParam().Lines, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Rows are named after their descriptions, words joined by underscores.
INSTANTIATE_TEST_SUITE_P(Rows, TMalformedFile, testing::ValuesIn(MalformedCases()),
                         [](const testing::TestParamInfo<TMalformedCase>& info) {
                             // googletest allows only letters, digits and underscores in the names
                             // of test instances, so the blanks of the descriptions must go.
                             return QString::fromLatin1(info.param.Name).replace(u' ', u'_').toStdString();
                         });

// The object block has no ClassName line, so it does not say which kind of control its values
// belong to. The load still returns true, and the damage is told through LoadCorrupted, so a
// caller that checks just the result would miss it.
TEST_F(TProjectFixture, OlderLayoutWithoutClassNameIsFlaggedAsCorrupted)
{
    TProjectState p(Settings);
    p.ProjectFileName = "/x/old.lmdk";
    QString error;
    EXPECT_TRUE(LoadProjectLines(
        p, ProjectLines(1, {"\tScreenName=A", "\tObjectName=Box1", "\tOnUp=Go", "\tScreenCount=1"}), &error));
    EXPECT_TRUE(p.LoadCorrupted);
    EXPECT_TRUE(Dialogs.Shown.empty()); // the reader shows nothing; the command that called it does
    EXPECT_EQ(p.CurrentScreen, nullptr);
}

// Screens and unnamed diagrams read from a file take the first free names, skipping those of the screens,
// diagrams and controls read before them (compared without regard to case).
TEST_F(TProjectFixture, ReadScreensTakeTheFirstFreeNames)
{
    QStringList lines;
    lines << "object TatDiagram" << "  object Diagram2: TDgrBox" << "  end" << "  object SCREEN2: TDgrLabel"
          << "  end" << "end";
    lines << "object TatDiagram" << "end";
    lines << "object TatDiagram" << "  object Screen5: TDgrBox" << "  end" << "  object diagram5: TDgrLabel" << "  end"
          << "end";
    lines << "object TatDiagram" << "end";
    lines << "" << "SCREEN_SECTION" << "\tScreenCount=4" << "SCREEN_SECTION_END";
    TProjectState p(Settings);
    QString error;
    ASSERT_TRUE(LoadProjectLines(p, lines, &error)) << error.toStdString();
    ASSERT_EQ(p.Screens.size(), 4u);
    // Traced through the lines: the first screen takes number 1, and its controls occupy Diagram2
    // and SCREEN2. The next two screens take 3 and 4, the third one's controls occupy number 5 in
    // both series, and the fourth screen gets 6.
    const QStringList screens{"Screen1", "Screen3", "Screen4", "Screen6"};
    const QStringList diagrams{"Diagram1", "Diagram3", "Diagram4", "Diagram6"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.Screens[i]->Name, screens[i]);
        EXPECT_EQ(p.Screens[i]->Diagram()->Name, diagrams[i]);
    }
    // Names made afterwards see every screen read.
    EXPECT_EQ(p.NewObjectName(TMyScreen::ClassName()), "Screen7");
    EXPECT_EQ(p.NewObjectName(TDiagram::ClassName()), "Diagram7");
}

TEST_F(TProjectFixture, OlderLayoutSetsTheObjectsValues)
{
    TProjectState p(Settings);
    QStringList lines;
    lines << "object TatDiagram" << "  object Box1: TDgrBox" << "  end" << "  object Lbl1: TDgrLabel" << "  end"
          << "end";
    // In this layout the values of the controls stand in the screen section, below an ObjectName
    // line. The handlers of Box1 come before its ClassName and other values after it, so the
    // reader must cope with both. StartChar is also given for the box, and that does not make the
    // load fail.
    lines << "" << "SCREEN_SECTION"
          << "\tScreenName=A"
          << "\tObjectName=Box1"
          << "\t\tOnUp=GoUp"
          << "\t\tOnClick=Clicked"
          << "\t\tClassName=TDgrBox"
          << "\t\tPressColEnabled=1"
          << "\t\tStartChar=40"
          << "\t\tStatic=True"
          << "\tObjectName=Lbl1"
          << "\t\tClassName=TDgrLabel"
          << "\t\tPressColEnabled=1"
          << "\t\tStartChar=40"
          << "\t\tEndChar=90"
          << "\tScreenCount=1"
          << "\tActiveScreen=A"
          << "SCREEN_SECTION_END";
    QString error;
    ASSERT_TRUE(LoadProjectLines(p, lines, &error)) << error.toStdString();
    // The lookup needs class, name and screen index to agree. The two checks after it show that a
    // wrong class gives null, and so does an index beyond the one screen there is.
    TDiagramControl* box = FindControlByClassAndName(p, "TDgrBox", "Box1", 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(FindControlByClassAndName(p, "TDgrLabel", "Box1", 0), nullptr);
    EXPECT_EQ(FindControlByClassAndName(p, "TDgrBox", "Box1", 5), nullptr);
    EXPECT_EQ(Kv<IKvEvents>(box)->GetOnUp(), "GoUp");
    EXPECT_EQ(Kv<IKvEvents>(box)->GetOnClick(), "Clicked");
    EXPECT_TRUE(Kv<IKvColors>(box)->GetPressColorEnabled());
    EXPECT_TRUE(Kv<IKvStatic>(box)->GetStatic());
    auto* block = dynamic_cast<TDiagramBlock*>(box);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->DiagramFont); // the old layout's objects keep their own font
    ASSERT_FALSE(block->TextCells.isEmpty());
    // The text cells carry fonts of their own, so the first one is compared with the block's font
    // to show that both name the same typeface.
    EXPECT_EQ(block->TextCells[0].Font.Name, block->Font.Name);
    TDiagramControl* label = FindControlByClassAndName(p, "TDgrLabel", "Lbl1", 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Kv<IKvTextProperty>(label)->GetStartChar(), 40);
    EXPECT_EQ(Kv<IKvTextProperty>(label)->GetEndChar(), 90);
    // The list is in sorted order and not in file order: GoUp is read first but stands behind
    // Clicked.
    EXPECT_EQ(p.EventHandlerNames, (QStringList{"Clicked", "GoUp"}));
}

// The text is split at the first equals sign, so later ones belong to the value, and a line
// without one gives an empty value. Values are cut at 255 characters. SortUnique ignores case and
// here keeps the spelling that came first: "beta" stays and "Beta" goes.
TEST(ProjectFileHelpers, ValueAfterEqualsAndSortUnique)
{
    EXPECT_EQ(ValueAfterEquals("a=b=c"), "b=c");
    EXPECT_EQ(ValueAfterEquals("none"), "");
    EXPECT_EQ(ValueAfterEquals("k=" + QString(400, 'v')).size(), 255);
    QStringList list{"beta", "Alpha", "alpha", "Beta", "gamma"};
    SortUnique(list);
    EXPECT_EQ(list, (QStringList{"Alpha", "beta", "gamma"}));
}

TEST_F(TProjectFixture, ExportWritesOneScreenWithTheGridLines)
{
    TMyScreen* screen = AddScreen(1);
    screen->ShowGrid = true;
    screen->GridColor = clRed;
    // The chosen name has no extension, and the export adds one: the file is read back as x.scr.
    Dialogs.AnswerFile(File("x"));
    ASSERT_TRUE(actExportScreenExecute(Project));
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(File("x.scr"), lines));
    const QStringList section = Section(lines);
    // Unlike the section of a project, an exported one has no count and no active screen line. The
    // grid lines stand between the orientation and Active.
    const QStringList expected{"SCREEN_SECTION",
                               "",
                               "\tScreenName=Screen1",
                               "\t\tCurrentLayer=0",
                               "\t\tStartScreen=False",
                               "\t\tStaticScreen=False",
                               "\t\tScreenColor=$005C5C5C",
                               "\t\tScreenOrientation=0",
                               "\t\tScreenShowGrid=True",
                               "\t\tScreenGridColor=clRed",
                               "\t\tActive=True",
                               "\t\tSniffObjectEvents=False",
                               "",
                               "SCREEN_SECTION_END"};
    EXPECT_EQ(section, expected);
    EXPECT_EQ(lines.last(), "SCREEN_SECTION_END");
    EXPECT_EQ(lines.count("object TatDiagram"), 1);

    // An existing file and the answer No leave it untouched.
    Folder.WriteFile("x.scr", "keep");
    Dialogs.AnswerFile(File("x.scr"));
    // The export asks two questions, first for the file and then whether to overwrite it, so both
    // answers are prepared before the call.
    Dialogs.Answer(mrNo);
    EXPECT_FALSE(actExportScreenExecute(Project));
    EXPECT_EQ(ReadAll(File("x.scr")), "keep");
    EXPECT_EQ(Dialogs.Last().Instruction, "Screen with name \"x.scr\" already exist. Do you want to override it?");

    // Without a current screen there is nothing to export, and the update function reports the
    // command as not available.
    Project.SetCurrentScreen(nullptr);
    EXPECT_FALSE(actExportScreenUpdate(Project));
}

} // namespace

namespace {

TEST_F(TProjectFixture, ImportedScreenLinesApplyToTheLastScreen)
{
    TMyScreen* source = AddScreen();
    source->OnPress = "Pressed";
    source->SoundPress = "Play";
    source->Active = false;
    source->SniffObjectEvents = true;
    source->SetPortrait(1);
    source->ShowGrid = true;
    source->GridColor = clRed;
    const QStringList lines = ExportScreenLines(Project, *source);

    // The import fills the last screen of the project, so the target is added after the source has
    // been exported. Its values start at the defaults, which makes the imported ones visible.
    TMyScreen* imported = AddScreen();
    QString error;
    ASSERT_TRUE(LoadScreens(Project, lines, true, &error)) << error.toStdString();
    EXPECT_EQ(imported->OnPress, "Pressed");
    EXPECT_EQ(imported->SoundPress, "Play");
    EXPECT_FALSE(imported->Active);
    EXPECT_TRUE(imported->SniffObjectEvents);
    EXPECT_EQ(imported->Portrait(), 1);
    EXPECT_FALSE(imported->ShowGrid);          // the grid lines are not read back
    EXPECT_EQ(imported->GridColor, clBlack);
    EXPECT_EQ(imported->Name, "Screen2");      // the block has no end: its name is not applied
}

} // namespace

// One path is relative and differs from the disk in case, the other is absolute and comes from
// another machine's drive. Both must end at the file beside the project, spelled as it is on disk.
// The project's file name is set before loading because the search starts from its folder.
TEST_F(TProjectFixture, OlderLayoutPicturePathsAreMappedOntoThisMachine)
{
    Folder.WriteFile("proj/Images/Logo.BMP", "BM");
    TProjectState p(Settings);
    p.ProjectFileName = Folder.File("proj/old.lmdk");
    QStringList lines;
    lines << "object TatDiagram" << "  object Image1: TDgrImage" << "  end" << "  object Image2: TDgrImage" << "  end"
          << "end";
    lines << "" << "SCREEN_SECTION" << "\tScreenName=A" << "\tObjectName=Image1" << "\t\tPictureName=.\\images\\logo.bmp"
          << "\t\tClassName=TDgrImage" << "\tObjectName=Image2" << "\t\tPictureName=C:\\Work\\proj\\Images\\Logo.bmp"
          << "\t\tClassName=TDgrImage" << "\tScreenCount=1" << "\tActiveScreen=A" << "SCREEN_SECTION_END";
    QString error;
    ASSERT_TRUE(LoadProjectLines(p, lines, &error)) << error.toStdString();
    for (const char* name : {"Image1", "Image2"}) {
        TDiagramControl* image = FindControlByClassAndName(p, "TDgrImage", name, 0);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(Kv<IKvPicture>(image)->GetPicturePath(), Folder.File("proj/Images/Logo.BMP")) << name;
    }
}

TEST_F(TProjectFixture, DerivedValuesAreUpToDateInTheSavedFile)
{
    // A progress bar's caption is derived by the layout step: a bar saved before any painting stores "50%".
    TMyScreen* screen = AddScreen();
    // The bar is added but never painted, so its caption is still to be derived when the save
    // begins. The save and the export must see to that themselves.
    auto bar = screen->Diagram()->CreateControl("TDgrProgressBar");
    bar->Name = Project.NewObjectName("TDgrProgressBar");
    screen->Diagram()->AddControl(std::move(bar));
    ASSERT_TRUE(SaveProject(Project, File("p.lmdk")));
    EXPECT_TRUE(ReadAll(File("p.lmdk")).contains("'50%'"));
    EXPECT_TRUE(ExportScreenLines(Project, *screen).join('\n').contains("'50%'"));
}

TEST_F(TProjectFixture, TheWrittenFileIsTheBuiltLinesJoinedForEveryKind)
{
    // The file is written in one pass straight from the controls; the lines built from their texts are the
    // reference, for every kind with its own properties, a group, a picture and texts that need quoting. Several
    // screens hold every kind, so that each kind is written and read on several threads at once.
    constexpr int FullScreens = 4;
    for (int n = 0; n < FullScreens; ++n) {
        TDiagram& d = *AddScreen()->Diagram();
        QStringList members;
        for (const TComponentKind& kind : ComponentKinds()) {
            auto c = d.CreateControl(kind.ClassName);
            ASSERT_NE(c, nullptr) << kind.ClassName.toStdString();
            c->Name = Project.NewObjectName(kind.ClassName);
            // The hint gathers what a text writer has to quote: an apostrophe, double quotes, a CR
            // LF, the literal characters #13 that look like an escape, and the euro sign, which
            // Windows-1252 stores as the byte 80.
            c->Hint = QStringLiteral("it's a \"hint\"\r\n#13 ") + QChar(0x20AC);
            members << c->Name;
            d.AddControl(std::move(c));
        }
        auto group = std::make_unique<TGroupBlock>();
        group->Name = Project.NewObjectName(QStringLiteral("GroupObj"));
        // The group refers to its members by name, here the first two controls of the diagram, so
        // the names have to be collected while the controls are created.
        group->Members = members.mid(0, 2);
        d.AddControl(std::move(group));
        auto* block = dynamic_cast<TDiagramBlock*>(d.Control(0));
        ASSERT_NE(block, nullptr);
        block->Picture.Bytes = QByteArray(100, '\x5A');
        // A negative zero and, below, a number with 17 significant digits are values on which two
        // ways of formatting numbers can easily differ.
        block->Left = -0.0;
        block->Top = 12.345678901234567;
    }
    AddScreen(2)->Static = true;
    SaveAsTheBuiltLines("p.lmdk");

    // Read back, every control is there again, as the file's lines read one screen after the other give it.
    TProjectSettings settings2, settings3;
    TProjectState loaded(settings2), fromLines(settings3);
    QString error;
    ASSERT_TRUE(LoadProjectFile(loaded, File("p.lmdk"), &error)) << error.toStdString();
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(File("p.lmdk"), lines));
    // The lines carry no file name, so it is set by hand and both projects start from the same
    // location.
    fromLines.ProjectFileName = File("p.lmdk");
    ASSERT_TRUE(LoadProjectLines(fromLines, lines, &error)) << error.toStdString();
    ASSERT_EQ(loaded.Screens.size(), size_t(FullScreens + 1));
    ASSERT_EQ(fromLines.Screens.size(), loaded.Screens.size());
    for (size_t n = 0; n < loaded.Screens.size(); ++n) {
        EXPECT_EQ(loaded.Screens[n]->Diagram()->ControlCount(), Project.Screens[n]->Diagram()->ControlCount());
        // The two readers are compared with each other by full text, while the original project is
        // compared by control count only.
        EXPECT_EQ(loaded.Screens[n]->Diagram()->SaveToText(true), fromLines.Screens[n]->Diagram()->SaveToText(true));
    }
}

// A damaged diagram is named as a reader that first reads the whole block would name it: bad text before a
// diagram of another class, that before a control's bad value, that before a bad value of the diagram itself.
struct TDamagedDiagram {
    // Each row combines up to two kinds of damage, so that the error shows which of them takes
    // precedence. Reporting the first one met while reading would give other answers for some
    // rows.
    const char* Name;
    QStringList Diagram;
    const char* Error; // the start of the error
};

class DamagedDiagram : public TProjectFixture, public ::testing::WithParamInterface<TDamagedDiagram> {};

TEST_P(DamagedDiagram, IsNamedAsTheWholeBlockShowsIt)
{
    QStringList lines = GetParam().Diagram;
    lines << "" << "SCREEN_SECTION" << "" << "\tScreenName=A" << "\tScreenCount=1" << "\tActiveScreen=A" << ""
          << "SCREEN_SECTION_END";
    TProjectState p(Settings);
    QString error;
    EXPECT_FALSE(LoadProjectLines(p, lines, &error));
    EXPECT_TRUE(error.startsWith(QLatin1String(GetParam().Error))) << error.toStdString();
    // The failed load must not leave a half-read screen behind in the project.
    EXPECT_TRUE(p.Screens.empty());
}

// The three controls differ in when they fail. This one is well-formed text with a layer number
// that is refused, the next one is fine, and the last has no value after the equals sign, so its
// text cannot be read at all.
const QStringList BadControl{"  object B: TDgrBox", "    LayerNumber = 99", "  end"};
const QStringList GoodControl{"  object C: TDgrBox", "    Left = 1", "  end"};
const QStringList BadTextControl{"  object D: TDgrBox", "    Left = ", "  end"};

INSTANTIATE_TEST_SUITE_P(
    ProjectFile, DamagedDiagram,
    ::testing::Values(
        TDamagedDiagram{"BadControl", QStringList{"object TatDiagram"} << GoodControl << BadControl << "end",
                        "Control B: Layer number 99"},
        TDamagedDiagram{"BadTextAfterABadControl",
                        QStringList{"object TatDiagram"} << BadControl << BadTextControl << "end",
                        "Screen diagram 1 of 1: Line 6:"},
        TDamagedDiagram{"OtherClassWithABadControl", QStringList{"object TOther"} << BadControl << "end",
                        "A screen diagram was expected, not \"TOther\"."},
        TDamagedDiagram{"BadDiagramValueAndBadControl",
                        QStringList{"object TatDiagram", "  Zoom = 'big'"} << BadControl << "end", "Control B:"},
        TDamagedDiagram{"BadDiagramValue", QStringList{"object TatDiagram", "  Zoom = 'big'"} << GoodControl << "end",
                        "Diagram: Property Zoom is not an integer."},
        TDamagedDiagram{"UnknownClassOfAControl",
                        QStringList{"object TatDiagram", "  object X: TNoSuchThing", "  end"} << BadControl << "end",
                        "Unknown class TNoSuchThing of control X."}),
    [](const ::testing::TestParamInfo<TDamagedDiagram>& info) { return std::string(info.param.Name); });
