// The events-code file kept from the user-code editor and the main file written once.
#include "ClassicFixture.h"

#include "platform/TextCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the generator with a given text in place of the user-code editor and checks the two files
// that hold the user's own code. The events code is rebuilt on each run from the editor's lines,
// which GenerateWith hands over through the snapshot's callback; the main file is instead read
// from the output folder, so its test works in a temporary one. GenerateWith empties the output
// set before each run but not the report, so messages of several runs on one project add up. It
// returns the lines of the file with the given suffix.
QStringList GenerateWith(TClassicProject& p, const QStringList& editor, const QString& suffix)
{
    TProjectSnapshot snapshot = p.Snapshot();
    // The callback holds its own copy of the list, so it does not depend on the caller's argument.
    snapshot.UserCodeLines = [editor] { return editor; };
    p.Output = TOutputSet();
    GenerateClassic(snapshot, p.Settings, p.Context, p.Output, p.Report, &p.Quirks);
    return p.Lines(suffix);
}

} // namespace

TEST(ClassicEventsCode, UserCodeAndHandlersComeBackUnchanged)
{
    const QStringList editor{"#include \"Demo_objects.h\"",
                             "#include \"Demo_resources.h\"",
                             "",
                             "//--------------------- User code ---------------------//",
                             "int counter;",
                             "//----------------- End of User code ------------------//",
                             "",
                             "// Event Handlers",
                             "void GoBack() {",
                             "  counter++;",
                             "}"};
    TClassicProject p(1);
    p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrButton", QStringLiteral("Button1"));
    // GoBack already has its routine in the editor text, so nothing has to be added and the result
    // can equal the input.
    p.Project.EventHandlerNames = QStringList{"GoBack"};
    const QStringList first = GenerateWith(p, editor, QStringLiteral("_events_code.c"));
    // The whole file is compared, including blank lines and the two includes at the head.
    EXPECT_EQ(first, editor);
    // The output is fed back as the editor's text: a second run must not add, drop or move a line,
    // or the file would change with every generation.
    EXPECT_EQ(GenerateWith(p, first, QStringLiteral("_events_code.c")), first);
}

TEST(ClassicEventsCode, PascalFileWithStubsAfterALanguageChange)
{
    TClassicProject p(2);
    p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrButton", QStringLiteral("Button1"));
    p.Project.EventHandlerNames = QStringList{"GoBack"};
    // The three values describe a project that was generated once in C and has no events file in
    // the new language yet. The C text of the editor cannot be used in Pascal, so the handler
    // comes back as an empty Pascal routine.
    p.Context.EventsFileExisted = false;
    p.Context.PreviousLanguage = 1;
    p.Context.GenerationCount = 1;
    const QStringList lines = GenerateWith(p, {"// Event Handlers", "void GoBack() {", "}"}, QStringLiteral("_events_code.kpas"));
    EXPECT_EQ(lines, (QStringList{"unit Demo_events_code;", "", "uses Demo_objects, Demo_resources, Demo_driver;", "",
                                  "procedure GoBack();", "//--------------------- Externals ---------------------//",
                                  "//----------------- End of Externals ------------------//", "",
                                  "//-------------- User code declarations ---------------//",
                                  "//-------------- End of User code declarations --------//", "", "implementation", "",
                                  "//--------------------- User code ---------------------//", "",
                                  "//----------------- End of User code ------------------//", "", "// Event Handlers",
                                  "procedure GoBack();", "  begin", "", "  end;", "", "end."}));

    // Copied handlers that lost the final "end." get one; an editor without the handlers marker keeps what
    // follows the user code.
    p.Context.EventsFileExisted = true;
    // This editor text has no "// Event Handlers" line. What follows the end of the user code is
    // taken as the handlers, and the marker is written in front of it.
    const QStringList kept = GenerateWith(p, {"//----------------- End of User code ------------------//", "procedure GoBack();",
                                              "  begin", "  end;"},
                                          QStringLiteral("_events_code.kpas"));
    // Compared up to the last line, so there is exactly one "end." and nothing behind it.
    EXPECT_EQ(kept.mid(kept.indexOf(QStringLiteral("// Event Handlers"))),
              (QStringList{"// Event Handlers", "procedure GoBack();", "  begin", "  end;", "end."}));
}

TEST(ClassicMainFile, NewFileInTheThreeDialects)
{
    TClassicProject c(1);
    c.Settings.DeviceCB.SetText(QStringLiteral("P18F87J50"));
    c.Settings.deviceClock.SetText(QStringLiteral("48000000"));
    c.Context.GenerationDate = QStringLiteral("17.12.2026");
    c.Screen(QStringLiteral("Screen1"));
    // The editor's text is empty because the main file does not come from it.
    const QStringList lines = GenerateWith(c, {}, QStringLiteral("_main.c"));
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"/*", " * Project name:", "     Demo.lmdk"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("     MCU:             P18F87J50")));
    EXPECT_TRUE(lines.contains(QStringLiteral("     Oscillator:      48000000 Hz")));
    // From the end of the head comment to the end of the file, so the complete body is fixed. The
    // touch option is at its default here, and Check_TP is an active call.
    EXPECT_EQ(lines.mid(lines.indexOf(QStringLiteral(" */"))),
              (QStringList{" */", "", "#include \"Demo_objects.h\"", "", "void main() {", "", "  Start_TP();", "",
                           "  while (1) {", "    Check_TP();", "  }", "}"}));

    TClassicProject b(3);
    b.Settings.Field(QStringLiteral("EnableTPCheckBox")).SetChecked(false);
    b.Screen(QStringLiteral("Screen1"));
    const QStringList basic = GenerateWith(b, {}, QStringLiteral("_main.kbas"));
    // The Basic head carries an apostrophe on each of these lines, where C opens one block
    // comment.
    EXPECT_EQ(basic.first(), QStringLiteral("' *"));
    EXPECT_EQ(basic.at(1), QStringLiteral("' * Project name:"));
    // With the touch box off the call stays in the loop as a comment, so that it can be switched
    // back on later.
    EXPECT_EQ(basic.mid(basic.size() - 4), (QStringList{"    while TRUE", "      'Check_TP()", "    wend", "  end."}));

    TClassicProject pas(2);
    pas.Screen(QStringLiteral("Screen1"));
    const QStringList pascal = GenerateWith(pas, {}, QStringLiteral("_main.kpas"));
    EXPECT_EQ(pascal.mid(pascal.size() - 4), (QStringList{"       begin", "        Check_TP();", "       end;", "  end."}));
}

// An existing main file keeps the user's text; only the touch line follows the touch option, and a file
// without one is left alone.
TEST(ClassicMainFile, ExistingFileOnlyGetsItsTouchLineToggled)
{
    QTemporaryDir dir;
    TClassicProject p(1);
    // The generator looks for an existing main file in this folder, so it has to be the one the
    // test writes to.
    p.Context.OutputFolder = dir.path() + u'/';
    p.Screen(QStringLiteral("Screen1"));
    p.Settings.Field(QStringLiteral("EnableTPCheckBox")).SetChecked(false);
    const QString path = dir.filePath(QStringLiteral("Demo_main.c"));
    // The touch line is indented by two spaces here and by four in the result: the line is
    // replaced as a whole, not just given a comment sign. Start_TP stays active although the touch
    // option is off.
    ASSERT_TRUE(WriteTextFileLines(path, {"void main() {", "  Start_TP();", "  mine();", "  while (1) {", "  Check_TP();", "  }", "}"}));
    EXPECT_EQ(GenerateWith(p, {}, QStringLiteral("_main.c")),
              (QStringList{"void main() {", "  Start_TP();", "  mine();", "  while (1) {", "    //Check_TP();", "  }", "}"}));
    ASSERT_TRUE(WriteTextFileLines(path, {"void main() {", "  Start_TP();", "}"}));
    // The returned lines are of no interest; the check is that the run puts no main file into the
    // output, which leaves the one on disk as it is.
    GenerateWith(p, {}, QStringLiteral("_main.c"));
    EXPECT_FALSE(p.Output.Contains(path));
}

namespace {

// The lines between the first line equal to from and the next line equal to to.
QStringList Between(const QStringList& lines, const QString& from, const QString& to)
{
    const qsizetype a = lines.indexOf(from);
    const qsizetype b = a < 0 ? -1 : lines.indexOf(to, a + 1);
    return a < 0 || b < 0 ? QStringList() : lines.mid(a + 1, b - a - 1);
}

// One language's editor text and where its lines have to end up.
struct TMovedCase {
    int Language;
    QStringList Editor;
    // Left empty for C, whose events file has no declarations block.
    QStringList Declarations; // the declarations block expected (Pascal, Basic)
    QStringList UserCode;     // the user-code block expected
    // Such a line names a handler that is not in EventHandlerNames, as OldName in the Pascal case.
    QStringList Gone;         // the writer's own lines of the editor that do not come back
};

} // namespace

// Lines typed outside the kept sections (under the includes, under the head's handler declarations, between the
// externals markers, after the user-code end) are moved into the declarations or the user code in their order,
// and the user is told; the head's declaration of a handler renamed since is the writer's and goes.
TEST(ClassicEventsCode, LinesOutsideTheKeptSectionsAreMovedIn)
{
    // Moved lines keep their place relative to the kept ones. In C, mine.h stood above the user
    // code and comes before "int counter;", while "int between;" stood below and comes after it.
    // In Pascal, the lines typed before "implementation" join the declarations ahead of "var
    // counter: byte;", and Helper, typed after the end marker, goes to the end of the user code.
    const TMovedCase cases[] = {
        {1,
         {"#include \"Demo_objects.h\"", "#include \"Demo_resources.h\"", "#include \"mine.h\"", "",
          "//--------------------- User code ---------------------//", "int counter;",
          "//----------------- End of User code ------------------//", "int between;", "", "// Event Handlers",
          "void GoBack() {", "}"},
         {},
         {"#include \"mine.h\"", "int counter;", "int between;"},
         {}},
        {2,
         {"unit Demo_events_code;", "", "uses Demo_objects, Demo_resources, Demo_driver;", "", "procedure GoBack();",
          "procedure OldName();", "var shared: byte;", "//--------------------- Externals ---------------------//",
          "const Limit = 3;", "//----------------- End of Externals ------------------//", "",
          "//-------------- User code declarations ---------------//", "var counter: byte;",
          "//-------------- End of User code declarations --------//", "", "implementation", "",
          "//--------------------- User code ---------------------//", "",
          "//----------------- End of User code ------------------//", "procedure Helper(); begin end;", "",
          "// Event Handlers", "procedure GoBack();", "  begin", "  end;", "end."},
         {"var shared: byte;", "const Limit = 3;", "var counter: byte;"},
         {"", "procedure Helper(); begin end;"},
         {"procedure OldName();"}},
        {3,
         {"module Demo_events_code", "", "include Demo_objects", "include Demo_resources", "include Demo_driver", "",
          "sub procedure GoBack()", "dim shared as byte", "'--------------------- Externals ---------------------'",
          "const LIMIT = 3", "'----------------- End of Externals ------------------'", "",
          "'-------------- User code declarations ---------------'", "'----------- End of User code declarations -----------'",
          "", "implements", "", "'--------------------- User code ---------------------'", "dim counter as byte",
          "'----------------- End of User code ------------------'", "sub procedure Helper()", "end sub", "", "' Event Handlers",
          "sub procedure GoBack()", "end sub", "end."},
         {"dim shared as byte", "const LIMIT = 3"},
         {"dim counter as byte", "sub procedure Helper()", "end sub"},
         {}},
    };
    for (const TMovedCase& c : cases) {
        SCOPED_TRACE(c.Language);
        TClassicProject p(c.Language);
        p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrButton", QStringLiteral("Button1"));
        // The only handler the project knows, so a head declaration of any other name counts as
        // left over.
        p.Project.EventHandlerNames = QStringList{"GoBack"};
        const QString ext = c.Language == 1 ? ".c" : c.Language == 2 ? ".kpas" : ".kbas";
        const QStringList out = GenerateWith(p, c.Editor, QStringLiteral("_events_code") + ext);
        // The entries are start and end of the user code, then start and end of the declarations.
        // Basic has its own set because its markers open and close with an apostrophe and have
        // other numbers of dashes.
        const QStringList m = c.Language == 3
                                  ? QStringList{"'--------------------- User code ---------------------'",
                                                "'----------------- End of User code ------------------'",
                                                "'-------------- User code declarations ---------------'",
                                                "'----------- End of User code declarations -----------'"}
                                  : QStringList{"//--------------------- User code ---------------------//",
                                                "//----------------- End of User code ------------------//",
                                                "//-------------- User code declarations ---------------//",
                                                "//-------------- End of User code declarations --------//"};
        EXPECT_EQ(Between(out, m[0], m[1]), c.UserCode);
        // Without the block in C, Between would return an empty list whatever the file held.
        if (c.Language != 1) {
            EXPECT_EQ(Between(out, m[2], m[3]), c.Declarations);
        }
        for (const QString& line : c.Gone)
            EXPECT_FALSE(out.contains(line)) << line.toStdString();
        // Every other line of the editor is in the file; the handler stays as it was.
        for (const QString& line : c.Editor) {
            // Blank lines are left out, since their number may change when text moves.
            if (!line.trimmed().isEmpty() && !c.Gone.contains(line)) {
                // At least once, not exactly once: "end sub" occurs twice in the Basic text, and
                // GoBack's head line is both declaration and routine.
                EXPECT_GE(out.count(line), 1) << line.toStdString();
            }
        }
        // Pascal and Basic name the handler twice, in the head's declaration and at the routine
        // itself. In C it appears once, so the comparison takes 1 off the 2.
        EXPECT_EQ(out.count(c.Language == 1 ? "void GoBack() {" : c.Language == 2 ? "procedure GoBack();" : "sub procedure GoBack()"), 2 - (c.Language == 1));
        // Told once, naming the lines.
        ASSERT_EQ(p.Report.Messages.filter(QStringLiteral("were moved")).size(), 1);
        // The message must name the first moved line of the declarations, or of the user code
        // where no declarations are expected: "var shared: byte;" for Pascal, the include of
        // mine.h for C.
        EXPECT_TRUE(p.Report.Messages.filter(QStringLiteral("were moved")).first().contains(c.Declarations.isEmpty() ? c.UserCode.first().trimmed() : c.Declarations.first()));
    }
}

// A handler the design names without a routine in the events code gets an empty one after the user's routines
// (before the unit's end), and the user is told which; a routine the user code holds counts.
TEST(ClassicEventsCode, HandlersWithoutARoutineGetAnEmptyOne)
{
    TClassicProject p(1);
    TDiagramControl* button = p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrButton", QStringLiteral("Button1"));
    // Two handlers are set on the control and not listed in EventHandlerNames: Button1OnClick has
    // no routine anywhere, InUserCode has one inside the user code block.
    Kv<IKvEvents>(button)->SetOnClick(QStringLiteral("Button1OnClick"));
    Kv<IKvEvents>(button)->SetOnPress(QStringLiteral("InUserCode"));
    p.Project.EventHandlerNames = QStringList{"GoBack"};
    const QStringList out = GenerateWith(
        p,
        {"//--------------------- User code ---------------------//", "void InUserCode() {", "}",
         "//----------------- End of User code ------------------//", "// Event Handlers", "void GoBack() {", "  back();", "}"},
        QStringLiteral("_events_code.c"));
    // GoBack keeps its body, and the empty routine follows after a blank line. InUserCode gets
    // none here.
    EXPECT_EQ(out.mid(out.indexOf(QStringLiteral("// Event Handlers"))),
              (QStringList{"// Event Handlers", "void GoBack() {", "  back();", "}", "", "void Button1OnClick() {", "", "}"}));
    // Exactly one message, and it names Button1OnClick alone.
    EXPECT_EQ(p.Report.Messages.filter(QStringLiteral("Empty routines")),
              QStringList{"Empty routines were added to the events code for the handlers that had none: Button1OnClick."});
    // The objects header declares every handler the driver refers to.
    const QStringList objects = p.Lines(QStringLiteral("_objects.h"));
    for (const char* name : {"GoBack", "Button1OnClick", "InUserCode"})
        EXPECT_TRUE(objects.contains(QStringLiteral("void %1();").arg(QLatin1String(name)))) << name;

    // Without the end marker and the handlers marker the user code runs to the end: a routine there is written once.
    const QStringList open = GenerateWith(p, {"//--------------------- User code ---------------------//", "int a;", "void GoBack() {", "}"},
                                          QStringLiteral("_events_code.c"));
    // The open user code already holds GoBack, so it is neither copied a second time as a handler
    // nor given an empty routine.
    EXPECT_EQ(open.count(QStringLiteral("void GoBack() {")), 1);
    EXPECT_EQ(open.count(QStringLiteral("int a;")), 1);

    TClassicProject b(3);
    button = b.Add(b.Screen(QStringLiteral("Screen1")), "TDgrButton", QStringLiteral("Button1"));
    // Differs from the name in the list only in case. The result must hold a single empty routine,
    // spelled as in EventHandlerNames.
    Kv<IKvEvents>(button)->SetOnClick(QStringLiteral("button1onclick"));
    b.Project.EventHandlerNames = QStringList{"Button1OnClick"}; // Basic names are one without regard to case
    const QStringList basic = GenerateWith(b, {"' Event Handlers", "sub procedure Other()", "end sub", "end."}, QStringLiteral("_events_code.kbas"));
    // The new routine goes in front of "end.", which has to remain the last line of the module.
    EXPECT_EQ(basic.mid(basic.indexOf(QStringLiteral("' Event Handlers"))),
              (QStringList{"' Event Handlers", "sub procedure Other()", "end sub", "", "sub procedure Button1OnClick()", "",
                           "end sub", "", "end."}));
}
