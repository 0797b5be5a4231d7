// The output files of an EVE generation: a small golden output folder per language, the objects header's and the
// driver's own lines, the events-code file keeping the user's blocks, the main file created and patched.
#include "EveFixture.h"

#include "gen_eve/OutputFiles.h"

#include <QRegularExpression>

#include "emit/BoardQuirks.h"
#include "platform/TextCodec.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// One dynamic start screen with a button and its handler, one static screen with a constant label.
void SmallProject(TEveProject& p)
{
    // Touch is switched on here, so the main file starts out with an active ProcessLMDKStack call;
    // GenerationsWriteTheFolderThroughTheCommit later turns it off to see the call patched. The
    // handler is named on the button and again in the project's list.
    p.FillFt800Settings();
    p.Context.DisplayWidth = 480;
    p.Context.DisplayHeight = 272;
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(true);
    TMyScreen* home = p.Screen(QStringLiteral("Home"), false, true);
    TDiagramControl* button = p.Add(home, "TDgrButton", QStringLiteral("Button1"));
    Kv<IKvEvents>(button)->SetOnClick(QStringLiteral("Button1Click"));
    TMyScreen* info = p.Screen(QStringLiteral("Info"), true);
    Kv<IKvTextProperty>(p.Add(info, "TDgrLabel", QStringLiteral("Label1"), true))->SetText(QStringLiteral("Hi"));
    p.Project.EventHandlerNames = {QStringLiteral("Button1Click")};
}

// The part after the last slash, so "/out/Demo_main.c" gives "Demo_main.c"; a path without a slash
// comes back whole.
QString FileOf(const QString& path) { return path.section(u'/', -1); }

} // namespace

TEST(EveOutputFiles, EachLanguageWritesItsGoldenFolder)
{
    // Has to live through the whole loop, as the C turn needs a types header to copy.
    // AMissingTypesHeaderIsAWarning runs without this object and gets a warning in place of the
    // file.
    const TTypesHeaderFolder folder;
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        TEveProject p(language);
        SmallProject(p);
        // A fixed date and time keep the golden files comparable from one run to the next.
        p.Context.GenerationDate = QStringLiteral("17.12.2026");
        p.Context.GenerationTime = QStringLiteral("09:00:00");
        p.Generate();
        QStringList files;
        for (const QString& path : p.Output.Paths()) {
            files << FileOf(path);
            if (path.endsWith(QLatin1String(".h")) && FileOf(path).startsWith(QLatin1String("FT8")))
                continue; // the program's own types header, checked below
            ExpectGolden(QStringLiteral("output_small"), language, FileOf(path), p.Output.Bytes(path));
        }
        // For C the order of the files is checked as well as their names, which is why the lists
        // are compared as joined text; that also makes a failure readable. For Pascal and Basic
        // only the presence of the named files is checked.
        const QStringList expected =
            language == 1 ? QStringList{QStringLiteral("Demo_resources.c"), QStringLiteral("Demo_resources.h"), QStringLiteral("FT800_Types.h"),
                                        QStringLiteral("Demo_objects.h"), QStringLiteral("Demo_driver.c"), QStringLiteral("Demo_events_code.c"),
                                        QStringLiteral("Demo_main.c"), QStringLiteral("Demo.kcppi"), QStringLiteral("Demo.cfg")}
                          : QStringList();
        if (language == 1) {
            EXPECT_EQ(files.join(u' ').toStdString(), expected.join(u' ').toStdString());
            // The types header is not generated but copied, so it must equal the shipped resource
            // byte for byte. Its golden comparison was skipped in the loop above for that reason.
            QFile header(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Resources/FT800_Types.h"));
            ASSERT_TRUE(header.open(QIODevice::ReadOnly));
            EXPECT_EQ(p.Output.Bytes(QStringLiteral("/out/FT800_Types.h")), header.readAll());
        } else {
            const QString ext = language == 2 ? QStringLiteral(".kpas") : QStringLiteral(".kbas");
            for (const char* name : {"_types", "_objects", "_driver", "_events_code", "_main"})
                EXPECT_TRUE(files.contains(QStringLiteral("Demo") + QLatin1String(name) + ext)) << name;
            EXPECT_TRUE(files.contains(QStringLiteral("Demo_objects.inc")));
            EXPECT_TRUE(files.contains(QStringLiteral("Demo_driver.inc")));
        }
        EXPECT_TRUE(p.Report.Messages.filter(QStringLiteral("Types.h")).isEmpty());
        // The writers of the files leave nothing unwritten of their own.
        for (const QString& m : p.Report.Messages)
            for (const char* part : {"objects header", "types file", "objects file", "driver file", "events code file", "main file"})
                EXPECT_FALSE(m.contains(QLatin1String(part))) << m.toStdString();
    }
}

TEST(EveOutputFiles, AMissingTypesHeaderIsAWarning)
{
    // The chip and its header differ in name: an FT811 project asks for FT810_Types.h.
    TEveProject p(1, 1, "FT811");
    SmallProject(p);
    p.Generate(); // the test's program folder holds no types header
    const QStringList warned = p.Report.Messages.filter(QStringLiteral("\"FT810_Types.h\""));
    ASSERT_EQ(warned.size(), 1);
    // The missing header is left out of the output set, while the generation goes on and still
    // writes its other files.
    EXPECT_FALSE(p.Output.Contains(QStringLiteral("/out/FT810_Types.h")));
    EXPECT_TRUE(p.Output.Contains(QStringLiteral("/out/Demo_objects.h")));
}

TEST(EveOutputFiles, ObjectsHeaderAndDriverLines)
{
    TEveProject p(1, 2);
    SmallProject(p);
    // Makes three screens: Home is dynamic, Info and Settings are static. That gives the array
    // sizes checked below, DScreens[1] and CScreens[2].
    TMyScreen* settings = p.Screen(QStringLiteral("Settings"), true);
    p.Add(settings, "TDgrEveSpinner", QStringLiteral("Spinner1"));
    p.Add(settings, "TDgrPolygon", QStringLiteral("Polygon1"));
    p.Add(settings, "TDgrAudio", QStringLiteral("Audio1"));
    p.Generate();
    const QStringList h = p.Lines(QStringLiteral("_objects.h"));
    // Guards the slices below: mid() on a shorter list would just return fewer lines and give a
    // less clear failure.
    ASSERT_GE(h.size(), 5);
    EXPECT_EQ(h.mid(0, 5), QStringList({QStringLiteral("#ifndef DEMO_OBJECTS"), QStringLiteral("#define DEMO_OBJECTS"), QString(),
                                        QStringLiteral("#include \"FT800_Types.h\""), QString()}));
    EXPECT_EQ(h.mid(h.size() - 4), QStringList({QStringLiteral("void ProcessLMDKStack();"), QStringLiteral("void InitLMDKStack();"),
                                                 QString(), QStringLiteral("#endif")}));
    EXPECT_TRUE(h.contains(QStringLiteral("extern TScreen  *const code far DScreens[1];")));
    EXPECT_TRUE(h.contains(QStringLiteral("extern TCScreen *const code far CScreens[2];")));
    // With both kinds of screen in the project, DrawScreen takes a number, because one pointer
    // type cannot stand for TScreen and TCScreen alike. The project with only dynamic screens
    // further down gets the pointer form.
    EXPECT_TRUE(h.contains(QStringLiteral("void DrawScreen(unsigned int aScreenID);")));
    EXPECT_TRUE(h.contains(QStringLiteral("char DrawEveSpinner(TEveSpinner *AEveSpinner);")));
    EXPECT_TRUE(h.contains(QStringLiteral("extern const InfoScreenID;")));
    // The polygon and the audio control are on the screen, yet neither gets a draw routine
    // declared; the spinner does.
    EXPECT_FALSE(Joined(h).contains(QStringLiteral("DrawPolygon")));
    EXPECT_FALSE(Joined(h).contains(QStringLiteral("DrawAudio")));
    const QStringList d = p.Lines(QStringLiteral("_driver.c"));
    EXPECT_EQ(d.mid(0, 5), QStringList({QStringLiteral("#include \"Demo_objects.h\""), QStringLiteral("#include \"Demo_resources.h\""),
                                        QStringLiteral("#include \"built_in.h\""), QStringLiteral("#include \"FT800_Types.h\""), QString()}));
    EXPECT_TRUE(d.contains(QStringLiteral("TMyScreen    CurrentMyScreen = {0};")));
    // The two kinds are numbered apart: dynamic screens from 0, static ones from 32768. Home is 0,
    // and Settings, the second static screen, is 32768 + 1 = 32769. The names are padded to the
    // longest, so the equals signs line up.
    EXPECT_TRUE(d.contains(QStringLiteral("const HomeScreenID     = 0;")));
    EXPECT_TRUE(d.contains(QStringLiteral("const SettingsScreenID = 32769;")));

    // Only dynamic screens: the pointer forms.
    TEveProject q(1);
    q.FillFt800Settings();
    q.Add(q.Screen(QStringLiteral("Screen1"), false, true), "TDgrButton", QStringLiteral("Button1"));
    q.Generate();
    EXPECT_TRUE(q.Lines(QStringLiteral("_objects.h")).contains(QStringLiteral("void DrawScreen(TScreen *aScreen);")));
    EXPECT_TRUE(q.Lines(QStringLiteral("_driver.c")).contains(QStringLiteral("TScreen *CurrentScreen = 0;")));
}

namespace {

// One run of the events-code writer. Editor is the text the editor holds and Names the project's
// handlers. The last two lists are compared with whole lines, so indentation counts.
struct TEventsCase {
    const char* Name;
    int Language;
    int PreviousLanguage;
    QStringList Editor;
    QStringList Names;
    QStringList MustHave;    // lines the new file holds
    QStringList MustNotHave; // lines it does not
};

// Turns literals into a list as Latin-1, one character per byte, so the lines given here have to
// stay plain ASCII.
QStringList L(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* l : lines)
        out << QLatin1String(l);
    return out;
}

} // namespace

TEST(EveOutputFiles, EventsCodeKeepsTheUserBlocks)
{
    // In the first case moved stands before the start marker and movedToo after the end marker;
    // both must survive next to kept, which stood inside. The Pascal case brings its own closing
    // "end.", which must not be doubled by the one the writer adds.
    const TEventsCase cases[] = {
        {"user code and handlers kept, markers in any case, lines outside moved in", 1, 1,
         L({"#include \"x.h\"", "int moved;", "//--------------------- USER CODE ---------------------//", "int kept = 1;",
            "//----------------- End of User code ------------------//", "int movedToo;", "// Event Handlers", "void A() {", "  kept();", "}"}),
         L({"A"}), L({"#include \"x.h\"", "int moved;", "int kept = 1;", "int movedToo;", "void A() {", "  kept();"}), L({})},
        {"end marker before the start marker: the lines between are moved into the user code", 1, 1,
         L({"//----------------- End of User code ------------------//", "int no;", "//--------------------- User code ---------------------//"}),
         L({}), L({"int no;"}), L({})},
        {"no handler marker and no names: the text before any routine is the user's code", 1, 1, L({"int x;"}), L({}), L({"// Event Handlers", "int x;"}), L({})},
        {"no handler marker: a fresh handler per name, a repeated name once", 1, 1, L({}), L({"A", "A"}), L({"void A() {"}), L({})},
        {"a handler section ending end. gets one end.", 2, 2,
         L({"// Event Handlers", "procedure A();", "begin", "end;", "end."}), L({"A"}), L({"procedure A();"}), L({})},
        {"declarations kept in Basic", 3, 3,
         L({"'-------------- User code declarations ---------------'", "dim counter as byte",
            "'-------------- End of User code declarations --------'"}),
         L({}), L({"dim counter as byte"}), L({})},
    };
    for (const TEventsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEveProject p(c.Language);
        p.FillFt800Settings();
        p.Screen(QStringLiteral("Screen1"), false, true);
        p.Project.EventHandlerNames = c.Names;
        p.Context.PreviousLanguage = uint8_t(c.PreviousLanguage);
        QTemporaryDir dir;
        p.Context.OutputFolder = dir.path() + u'/';
        // The file exists: its own language's markers are read, from the editor's lines.
        QFile existing(p.Context.OutputFolder + QStringLiteral("Demo_events_code") + p.Context.SourceFileExt);
        // The file is created empty, so whatever the output keeps can only have come from the
        // editor's lines.
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.close();
        const QStringList editor = c.Editor;
        p.Project.UserCodeLines = [editor] { return editor; };
        TProjectSnapshot snap = p.Snapshot();
        // GenerateEve is given the snapshot and not the project, so the callback has to be on the
        // snapshot. It captures its own copy of the lines.
        snap.UserCodeLines = p.Project.UserCodeLines;
        GenerateEve(snap, p.Settings, p.Context, p.Output, p.Report);
        const QStringList out = p.Lines(QStringLiteral("_events_code") + p.Context.SourceFileExt);
        for (const QString& l : c.MustHave)
            EXPECT_TRUE(out.contains(l)) << l.toStdString();
        for (const QString& l : c.MustNotHave)
            EXPECT_FALSE(out.contains(l)) << l.toStdString();
        // Pascal and Basic units close with "end.", and it must appear once even when the kept
        // handler section already ended with it.
        if (c.Language != 1) {
            EXPECT_EQ(out.count(QStringLiteral("end.")), 1);
        }
        // Only the case with the repeated name A has two names, so this check applies to that case
        // alone.
        if (c.Names.size() == 2) {
            EXPECT_EQ(out.count(QStringLiteral("void A() {")), 1); // two would not compile
        }
        // Singles out the case whose editor text is the one line "int x;" and which has no handler
        // names.
        if (c.Names.isEmpty() && c.Editor.size() == 1) {
            // Typed before the first generation: it opens the user-code section, before the handlers.
            const qsizetype typed = out.indexOf(c.Editor.last());
            // indexOf() gives -1 for a missing line, which would pass the comparison after this
            // one, so presence is checked first.
            EXPECT_GE(typed, 0);
            EXPECT_LT(typed, out.indexOf(QStringLiteral("// Event Handlers")));
            // The pattern is anchored at both ends, so it matches the start marker in any case but
            // not the "End of User code" line.
            EXPECT_GT(typed, out.indexOf(QRegularExpression(QStringLiteral("^//-+ USER CODE -+//$"), QRegularExpression::CaseInsensitiveOption)));
        }
    }
}

// Lines typed outside the kept sections (under the head's handler declarations, after the user-code end) are
// moved into the declarations or the user code and named in the report; a handler of a component or a screen
// without a routine gets an empty one before the unit's end, and the report says which.
TEST(EveOutputFiles, EventsCodeMovesStrayLinesInAndAddsMissingRoutines)
{
    TEveProject p(3);
    p.FillFt800Settings();
    TMyScreen* screen = p.Screen(QStringLiteral("Screen1"), false, true);
    // Handler names come from two places here, the screen's own OnPress and the button's OnClick.
    // Only GoBack has a routine in the editor text below, so ScreenPress is the one that needs an
    // empty routine.
    screen->OnPress = QStringLiteral("ScreenPress");
    Kv<IKvEvents>(p.Add(screen, "TDgrButton", QStringLiteral("Button1")))->SetOnClick(QStringLiteral("GoBack"));
    QTemporaryDir dir;
    p.Context.OutputFolder = dir.path() + u'/';
    // An empty file on disk is enough to have the text read with Basic's own markers; the content
    // comes from the callback.
    ASSERT_TRUE(WriteTextFileLines(p.Context.OutputFolder + QStringLiteral("Demo_events_code.kbas"), {}));
    // Three things are out of place in this text: "dim shared" stands among the handler
    // declarations, "dim between" follows the user-code end, and Renamed is declared without a
    // routine or an owner.
    const QStringList editor = L({"module Demo_events_code", "", "include Demo_types", "include Demo_resources", "",
                                  "#I Demo_driver.inc", "#I Demo_objects.inc", "", "sub procedure GoBack()",
                                  "sub procedure Renamed()", "dim shared as byte", "",
                                  "'-------------- User code declarations ---------------'",
                                  "'-------------- End of User code declarations --------'", "", "implements",
                                  "'--------------------- User code ---------------------'", "dim kept as byte",
                                  "'----------------- End of User code ------------------'", "dim between as byte", "",
                                  "' Event Handlers", "", "sub procedure GoBack()", "  back()", "end sub", "end."});
    TProjectSnapshot snap = p.Snapshot();
    snap.UserCodeLines = [editor] { return editor; };
    GenerateEve(snap, p.Settings, p.Context, p.Output, p.Report);
    const QStringList out = p.Lines(QStringLiteral("_events_code.kbas"));
    // Gives the lines strictly between two marker lines, each found as a whole line at its first
    // occurrence. Markers at 12 and 14 give 14 - 12 - 1 = 1 line, the one at 13.
    auto between = [&](const char* from, const char* to) {
        const qsizetype a = out.indexOf(QLatin1String(from));
        return out.mid(a + 1, out.indexOf(QLatin1String(to)) - a - 1);
    };
    EXPECT_EQ(between("'-------------- User code declarations ---------------'", "'-------------- End of User code declarations --------'"),
              L({"dim shared as byte"}));
    // The stray line is put after the lines that were already in the section, so the user's own
    // order is kept.
    EXPECT_EQ(between("'--------------------- User code ---------------------'", "'----------------- End of User code ------------------'"),
              L({"dim kept as byte", "dim between as byte"}));
    EXPECT_FALSE(out.contains(QStringLiteral("sub procedure Renamed()"))); // a declaration of nothing: the writer's
    // Compares the whole tail: the existing routine is unchanged, the added one follows after a
    // blank line, and "end." still closes the unit.
    EXPECT_EQ(out.mid(out.indexOf(QStringLiteral("' Event Handlers"))),
              L({"' Event Handlers", "", "sub procedure GoBack()", "  back()", "end sub", "", "sub procedure ScreenPress()", "",
                 "end sub", "end."}));
    // The head declares both handlers; the report names the routine added and the lines moved, once each.
    EXPECT_TRUE(out.contains(QStringLiteral("sub procedure ScreenPress()")));
    EXPECT_EQ(p.Report.Messages.filter(QStringLiteral("Empty routines")),
              QStringList{"Empty routines were added to the events code for the handlers that had none: ScreenPress."});
    // This stops the test if the list is empty, because first() in the next check needs an
    // element.
    ASSERT_EQ(p.Report.Messages.filter(QStringLiteral("were moved")).size(), 1);
    EXPECT_TRUE(p.Report.Messages.filter(QStringLiteral("were moved")).first().contains(QStringLiteral("dim between as byte")));
}

TEST(EveOutputFiles, EventsCodeSourcesWhenNoEditorHoldsTheFile)
{
    // No editor lines (the editor failed to load the file): the blocks come from the file on disk.
    TEveProject p(1);
    p.FillFt800Settings();
    p.Screen(QStringLiteral("Screen1"), false, true);
    QTemporaryDir dir;
    p.Context.OutputFolder = dir.path() + u'/';
    const QString path = p.Context.OutputFolder + QStringLiteral("Demo_events_code.c");
    // No callback is set for this project, so this file is the only source of the kept lines. It
    // holds both a user-code block and a handler, and each must come through.
    ASSERT_TRUE(WriteTextFileLines(path, {QStringLiteral("//--------------------- User code ---------------------//"),
                                          QStringLiteral("int kept;"),
                                          QStringLiteral("//----------------- End of User code ------------------//"),
                                          QStringLiteral("// Event Handlers"), QStringLiteral("void Mine() {"), QStringLiteral("}")}));
    p.Generate();
    const QStringList out = p.Lines(QStringLiteral("_events_code.c"));
    EXPECT_TRUE(out.contains(QStringLiteral("int kept;")));
    EXPECT_TRUE(out.contains(QStringLiteral("void Mine() {")));

    // A new language takes the blocks by the markers of the language before it, from the editor's lines.
    TEveProject b(3);
    b.FillFt800Settings();
    b.Screen(QStringLiteral("Screen1"), false, true);
    b.Context.PreviousLanguage = 1;
    // This folder is new and holds no events file, so the blocks are found by the markers of
    // PreviousLanguage, here C. The text is carried over as it is: a C declaration ends up in the
    // Basic unit.
    b.Context.OutputFolder = dir.path() + QStringLiteral("/basic/");
    TProjectSnapshot snap = b.Snapshot();
    snap.UserCodeLines = [] {
        return QStringList{QStringLiteral("//--------------------- User code ---------------------//"), QStringLiteral("int carried;"),
                           QStringLiteral("//----------------- End of User code ------------------//")};
    };
    GenerateEve(snap, b.Settings, b.Context, b.Output, b.Report);
    EXPECT_TRUE(b.Lines(QStringLiteral("_events_code.kbas")).contains(QStringLiteral("int carried;")));

    // A file that cannot be read stops the generation, naming it.
    TEveProject big(1);
    big.FillFt800Settings();
    big.Screen(QStringLiteral("Screen1"), false, true);
    big.Context.OutputFolder = p.Context.OutputFolder;
    // Reuses the path of the first project, whose checks are done by now, and makes the file one
    // byte larger than the limit. Resizing gives it that size without writing any content.
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(MaxEveSourceFileSize + 1));
    huge.close();
    // A plain try block is used because the message has to be examined too; reaching ADD_FAILURE
    // means that nothing was thrown.
    try {
        big.Generate();
        ADD_FAILURE() << "no error";
    } catch (const TGenerationError& e) {
        EXPECT_TRUE(e.Message.contains(path)) << e.Message.toStdString();
    }
}

TEST(EveOutputFiles, MainFilePatchKeepsTheUsersCode)
{
    // One call of PatchEveMainFile: In is patched with the touch panel on or off and must equal
    // Out line by line.
    struct TCase {
        int Language;
        bool Touch;
        QStringList In, Out;
    };
    // Start_TP becomes InitLMDKStack whatever Touch says; only ProcessLMDKStack is switched. Alone
    // on its line it gets a line comment. Sharing a line in C, only the call is enclosed and the
    // semicolon stays, because a line comment after "if (ready)" would swallow it and make the
    // next statement the body. Basic has no enclosing comment, so such a call is left alone.
    const TCase cases[] = {
        {1, true, L({"  Start_TP();", "  while (1) {", "    Check_TP();", "  }"}),
         L({"    InitLMDKStack();", "  while (1) {", "       ProcessLMDKStack();", "  }"})},
        {1, false, L({"  Start_TP();", "    Check_TP();"}), L({"    InitLMDKStack();", "       //ProcessLMDKStack();"})},
        {1, true, L({"    //ProcessLMDKStack();"}), L({"    ProcessLMDKStack();"})},
        {1, false, L({"    ProcessLMDKStack();"}), L({"    //ProcessLMDKStack();"})},
        {1, false, L({"    //ProcessLMDKStack();"}), L({"    //ProcessLMDKStack();"})},
        // Code on the line of the call stays.
        {1, true, L({"  Start_TP(); led = 1;", "    Check_TP(); count++;"}), L({"  InitLMDKStack(); led = 1;", "    ProcessLMDKStack(); count++;"})},
        // A call sharing its line is switched in place and the statement keeps its shape.
        {1, false, L({"    ProcessLMDKStack(); count++;"}), L({"    /*ProcessLMDKStack()*/; count++;"})},
        {1, true, L({"    /*ProcessLMDKStack()*/; count++;"}), L({"    ProcessLMDKStack(); count++;"})},
        {1, false, L({"    if (ready) ProcessLMDKStack();", "  while (1) ProcessLMDKStack();"}),
         L({"    if (ready) /*ProcessLMDKStack()*/;", "  while (1) /*ProcessLMDKStack()*/;"})},
        {1, false, L({"    if (ready) /*ProcessLMDKStack()*/;"}), L({"    if (ready) /*ProcessLMDKStack()*/;"})},
        {1, false, L({"    if (ready) Check_TP();"}), L({"    if (ready) /*ProcessLMDKStack()*/;"})},
        {1, true, L({"    if (ready) //Check_TP();"}), L({"    if (ready) ProcessLMDKStack();"})},
        // A whole-line commented call of a classic main file turns into the whole new line.
        {1, true, L({"    //Check_TP();"}), L({"       ProcessLMDKStack();"})},
        // A call in a comment or a string is no call; a call already on keeps its indent.
        {1, false, L({"  /* ProcessLMDKStack(); */ x();", "  puts(\"ProcessLMDKStack();\");", "  x(); // ProcessLMDKStack();"}),
         L({"  /* ProcessLMDKStack(); */ x();", "  puts(\"ProcessLMDKStack();\");", "  x(); // ProcessLMDKStack();"})},
        {1, true, L({"        ProcessLMDKStack();"}), L({"        ProcessLMDKStack();"})},
        // What an earlier version wrote (the call moved behind a line comment) is switched back on.
        {1, true, L({"     count++; //ProcessLMDKStack();"}), L({"     count++; ProcessLMDKStack();"})},
        {2, false, L({"    if Ready then ProcessLMDKStack();", "  while True do ProcessLMDKStack();"}),
         L({"    if Ready then {ProcessLMDKStack()};", "  while True do {ProcessLMDKStack()};"})},
        {2, true, L({"    if Ready then {ProcessLMDKStack()};", "  (* ProcessLMDKStack(); *) x;"}),
         L({"    if Ready then ProcessLMDKStack();", "  (* ProcessLMDKStack(); *) x;"})},
        // Basic: a call followed by a comment is commented in place; a call after other code stays as it is.
        {3, false, L({"    ProcessLMDKStack() ' poll", "    if Ready then ProcessLMDKStack()", "  while True ProcessLMDKStack()"}),
         L({"    'ProcessLMDKStack() ' poll", "    if Ready then ProcessLMDKStack()", "  while True ProcessLMDKStack()"})},
        {3, true, L({"    'ProcessLMDKStack() ' poll"}), L({"    ProcessLMDKStack() ' poll"})},
        {3, true, L({"    Start_TP()", "    Check_TP()"}), L({"    InitLMDKStack()", "       ProcessLMDKStack()"})},
        {3, false, L({"    ProcessLMDKStack()"}), L({"    'ProcessLMDKStack()"})},
        // A last line holding Start_TP is replaced and the walk ends.
        {2, true, L({"begin", "  Start_TP();"}), L({"begin", "    InitLMDKStack();"})},
    };
    // The list is patched in place, so it works on a copy. The cases have no names, and the joined
    // input identifies the one that failed.
    for (const TCase& c : cases) {
        QStringList lines = c.In;
        PatchEveMainFile(lines, TLanguage(c.Language), c.Touch);
        EXPECT_EQ(lines, c.Out) << c.In.join(u'|').toStdString();
    }
}

// The two shapes of a call sharing its line, patched with touch off, compile and run as the user wrote them:
// the loop still counts to three and the while statement still has its body.
TEST(EveOutputFiles, MainFilePatchKeepsTheStatementsShapeUnderGcc)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With ready at 1 the loop polls three times and the while body does not run. If switching off
    // lost the semicolon after the while, the printf would become its body and nothing would be
    // printed, so the output shows whether the shape was kept.
    const QStringList original = L({"#include <stdio.h>", "static int polls;", "void ProcessLMDKStack(void) { polls++; }",
                                    "int main(void) {", "  int i, ready = 1, count = 0;", "  for (i = 0; i < 3; i++) {",
                                    "    if (ready) ProcessLMDKStack();", "    count++;", "  }", "  while (!ready) ProcessLMDKStack();",
                                    "  printf(\"%d %d\\n\", count, polls);", "  return 0;", "}"});
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch);
        QStringList lines = original;
        // Both turns start by switching the calls off. The second then switches them on again and
        // must get back the original text exactly, so the pair of patches leaves no trace.
        PatchEveMainFile(lines, TLanguage::C, false);
        if (touch) {
            PatchEveMainFile(lines, TLanguage::C, true);
            EXPECT_EQ(lines, original); // switched back on, the file is the user's again
        }
        const QString source = dir.filePath(QStringLiteral("main.c"));
        ASSERT_TRUE(WriteTextFileLines(source, lines));
        const QString program = dir.filePath(QStringLiteral("main"));
        QProcess gcc;
        // The calls that are switched off leave empty statements as bodies, so that warning is
        // disabled; other warnings of -Wall fail the build. The test needs gcc on the search path.
        gcc.start(QStringLiteral("gcc"), {QStringLiteral("-Wall"), QStringLiteral("-Werror"), QStringLiteral("-Wno-empty-body"),
                                          source, QStringLiteral("-o"), program});
        ASSERT_TRUE(gcc.waitForFinished(60000));
        ASSERT_EQ(gcc.exitCode(), 0) << gcc.readAllStandardError().toStdString() << lines.join(u'\n').toStdString();
        QProcess run;
        run.start(program, {});
        ASSERT_TRUE(run.waitForFinished(10000));
        // The loop counts to 3 either way. The second number is the polls: 3 with the calls on, 0
        // with them off.
        EXPECT_EQ(run.readAllStandardOutput().trimmed(), touch ? QByteArray("3 3") : QByteArray("3 0"));
    }
}

TEST(EveOutputFiles, NewMainFileAndItsDownloadAddresses)
{
    TEveProject p(1);
    p.FillFt800Settings();
    p.Screen(QStringLiteral("Screen1"), false, true);
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(false);
    // The quirks go into the environment by address, so this object has to outlive the generator.
    // That is also why the generator is built by hand here instead of through Generate().
    TBoardQuirks quirks;
    quirks.SetValue(QLatin1String(TBoardQuirks::DownloadPages), QStringLiteral("EveLibrary"), QStringLiteral("https://example.org/lib/"));
    TEmitEnv env = p.Env();
    env.Quirks = &quirks;
    const TProjectSnapshot snap = p.Snapshot();
    FillUsedObjectsTypes(snap, p.Values);
    auto gen = CreateEveGenerator(env, snap, TLanguage::C);
    gen->FControllerKind = 16;
    gen->FProjectName = QStringLiteral("Demo");
    gen->FOutputFolder = QStringLiteral("/out/");
    // The generator's project name, folder, screen counts and library prefix are set before
    // WriteMainFile(), since no full generation runs here to do it.
    gen->CountScreens();
    gen->SetLibraryPrefix();
    gen->WriteMainFile();
    const QStringList m = p.Lines(QStringLiteral("_main.c"));
    ASSERT_GE(m.size(), 5);
    EXPECT_EQ(m.mid(0, 5), QStringList({QStringLiteral("/*"), QStringLiteral(" * Project name:"), QStringLiteral("     Demo"),
                                        QStringLiteral(" * Generated by:"), QStringLiteral("     Lumidesk")}));
    // The chip's name is appended to the configured base address, and the line is indented by 22
    // spaces like its heading.
    EXPECT_TRUE(m.contains(QString(22, u' ') + QStringLiteral("https://example.org/lib/FT800")));
    // The FAT32 address is empty: its line is left out.
    const int fat = m.indexOf(QStringLiteral("                      Download (if using external memory storage) FAT32 library at"));
    ASSERT_GE(fat, 0);
    // The heading line stays even though the address is missing, so the end of the opening comment
    // follows it directly.
    EXPECT_EQ(m.at(fat + 1), QStringLiteral(" */"));
    // Touch was switched off above, so a new file has the call commented out, indented by 4
    // spaces. A Check_TP line replaced by the patch gets 7.
    EXPECT_EQ(m.mid(m.size() - 5), QStringList({QStringLiteral("  while (1) {"), QStringLiteral("    //ProcessLMDKStack();"),
                                                 QStringLiteral("  }"), QString(), QStringLiteral("}")}));
}

TEST(EveOutputFiles, GenerationsWriteTheFolderThroughTheCommit)
{
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        TEveProject p(language);
        SmallProject(p);
        QTemporaryDir dir;
        p.Context.OutputFolder = dir.path() + u'/';
        const QString ext = p.Context.SourceFileExt;
        // One object serves all the generations of a language, as it has to remember the compiler
        // project's text between them. The order is Generate(), then WriteAll() to put the files
        // on disk, then Written().
        TEveProjectGeneration generation;
        TOutputSet first;
        generation.Generate(p.Project, p.Context, first);
        ASSERT_TRUE(first.WriteAll());
        generation.Written();
        for (const QString& path : first.Paths())
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        // Only the part before the first dot is compared, so "Demo.cfg" passes while "Demo_main.c"
        // would not.
        EXPECT_EQ(first.Paths().last().section(u'/', -1).section(u'.', 0, 0), QStringLiteral("Demo")); // the compiler project last
        // Without changes the next generation writes the same files; the compiler project is registered only when
        // its text changes.
        TOutputSet again;
        generation.Generate(p.Project, p.Context, again);
        for (const QString& path : first.Paths()) {
            // Only the compiler project, whose name ends in "ppi", may be absent from the repeated
            // set; any other file has to be there with the same bytes.
            if (!again.Contains(path)) {
                EXPECT_TRUE(path.endsWith(QLatin1String("ppi"))) << path.toStdString();
                continue;
            }
            EXPECT_EQ(first.Bytes(path).toStdString(), again.Bytes(path).toStdString()) << path.toStdString();
        }
        // The user edits the events code and the main file on disk; the next generation keeps both.
        const QString events = p.Context.OutputFolder + QStringLiteral("Demo_events_code") + ext;
        QStringList lines;
        ASSERT_TRUE(ReadTextFileLines(events, lines));
        const TEveMarkers m = EveMarkers(TLanguage(language));
        // insert() puts the line before the end marker, so it lands inside the kept user-code
        // section.
        lines.insert(lines.indexOf(m.UserEnd), QStringLiteral("  mine"));
        ASSERT_TRUE(WriteTextFileLines(events, lines));
        const QString main = p.Context.OutputFolder + QStringLiteral("Demo_main") + ext;
        QStringList mainLines;
        ASSERT_TRUE(ReadTextFileLines(main, mainLines));
        // Index 1 is the place right after the first line. In C that line opens the header
        // comment, so the note does not disturb the code.
        mainLines.insert(1, QStringLiteral("  my note"));
        ASSERT_TRUE(WriteTextFileLines(main, mainLines));
        // SmallProject had touch on, so the next generation finds an active call in the existing
        // main file and has to switch it off without losing the note.
        p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(false);
        TOutputSet second;
        generation.Generate(p.Project, p.Context, second);
        ASSERT_TRUE(second.WriteAll());
        ASSERT_TRUE(ReadTextFileLines(events, lines));
        EXPECT_TRUE(lines.contains(QStringLiteral("  mine")));
        // Presence alone would not show a line that was both kept and moved in, so the count must
        // be one.
        EXPECT_EQ(lines.count(QStringLiteral("  mine")), 1);
        ASSERT_TRUE(ReadTextFileLines(main, lines));
        EXPECT_TRUE(lines.contains(QStringLiteral("  my note")));
        // Pascal takes the same line comment as C here, while Basic has its own sign and no
        // semicolon after the call.
        EXPECT_TRUE(lines.contains(language == 3 ? QStringLiteral("    'ProcessLMDKStack()") : QStringLiteral("    //ProcessLMDKStack();")));
    }
}
