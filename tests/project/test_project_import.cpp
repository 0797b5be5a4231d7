// The import of Lumiglyph projects: the events file of each dialect, the rebuilt screens, the sections, the
// file written and the refusals.
#include <gtest/gtest.h>

#include "support/ProjectTestSupport.h"

#include "components/KvInterfaces.h"
#include "platform/TextCodec.h"
#include "platform/diagram/Diagram.h"
#include "project/ProjectImport.h"
#include "project_settings/ProjectSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

namespace {

// Gives the raw bytes, so comparisons with a fixture also cover its line ends and encoding.
QByteArray Fixture(const QString& name)
{
    return ReadAll(FixturePath(QStringLiteral("project/import/") + name));
}

// Each test gets a new object with its own Settings and Import. Within one test the same Import
// serves all rows of a table, so the loops reset whatever an earlier row left behind.
struct TImportFixture : TDialogsTest {
    TProjectSettings Settings;
    // Built from Settings, which must therefore be declared before it. A later change of Settings
    // is seen by Import, as the test of the controller families shows.
    TImportProject Import{Settings};

    // The SSD1963 controller gives the classic component defaults. The output folder has to exist,
    // because a destination that is missing counts as invalid.
    void SetUp() override
    {
        Select480x272(Settings);
        Settings.SetControllerName("SSD1963");
        QDir().mkpath(Folder.File("out"));
    }

    // The Lumiglyph project "src/<name>.lmgl" with the XML given (the demo when empty), its picture and, when
    // events names a fixture, the events file of the compiler.
    QString Source(const QByteArray& xml = QByteArray(), const QString& events = "events_code.c",
                   const QString& compiler = "korvaC PRO for ARM", const QString& name = "demo")
    {
        // Empty XML selects the demo, so a case for a blank file has to pass a space instead.
        Folder.WriteFile("src/" + name + ".lmgl", xml.isEmpty() ? Fixture("demo.lmgl") : xml);
        Folder.WriteFile("src/pic.bmp", Fixture("pic.bmp"));
        // A small placeholder picture keeps the golden file short.
        Folder.WriteFile("Images/no_image_TFT.bmp", Fixture("pic.bmp"));
        // The events file lies in a folder named after the project and the compiler.
        // "events_code.kpas" for korvaPascal PRO for PIC becomes "src/demo_Code/korvaPascal PRO
        // for PIC/demo_events_code.kpas"; only the extension is taken from the fixture's name.
        // With empty events no such file is written.
        if (!events.isEmpty())
            Folder.WriteFile("src/" + name + "_Code/" + compiler + "/" + name + "_events_code"
                                 + events.mid(events.indexOf('.')),
                             Fixture(events));
        return Folder.File("src/" + name + ".lmgl");
    }
    QString Out() const { return Folder.File("out"); }

    // One text for each dialog, in the order shown. The content appears only when the dialog has
    // no instruction, so a test that cares for the content of a dialog with both must look at
    // Dialogs.Shown.
    QStringList Messages() const
    {
        QStringList list;
        for (const TTaskDialogSpec& spec : Dialogs.Shown)
            list << (spec.Instruction.isEmpty() ? spec.Content : spec.Instruction);
        return list;
    }
    // The parsed document is kept in a member so that it outlives the element returned. The next
    // call replaces it, so an element from an earlier call should not be used afterwards.
    QDomElement Root(const QByteArray& xml)
    {
        Document.setContent(xml);
        return Document.documentElement();
    }
    // Screens count from 0 in the order of the import. The caller casts the result or asks it for
    // an interface through Kv to reach its properties.
    TDiagramControl* Control(int screen, const QString& name) const
    {
        return Import.ImportScreens().at(screen)->Diagram()->FindControl(name);
    }
    QDomDocument Document;
};

// Gives only the root element around the inner XML, enough for the import steps that are called
// with an element instead of a file.
QByteArray Project(const QByteArray& inner)
{
    return "<PROJECT>" + inner + "</PROJECT>";
}

} // namespace

// Runs the events step alone, without building screens. The compiler's name decides which dialect
// is read and in which folder the file is looked for.
TEST_F(TImportFixture, HandlerNamesOfEachDialect)
{
    struct TCase {
        const char* Compiler;
        const char* Events;
        QStringList Names;
    };
    const TCase cases[] = {
        // C: only below "// Event Handlers"; a declaration without an event word is no handler.
        {"korvaC PRO for ARM", "events_code.c", {"Button1Click", "RButton2Press", "Circle1Up"}},
        // Pascal and Basic: only above the externals line.
        {"korvaPascal PRO for PIC", "events_code.kpas", {"Button1Click", "Box2Down"}},
        {"korvaBasic PRO for AVR", "events_code.kbas", {"Button1Click", "CButton1Up"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Compiler);
        // Names and extension of the row before must not mix with those of this one.
        Import.ImportedHandlerNames.clear();
        Import.SourceExtension.clear();
        const QString input = Source(QByteArray(), c.Events, c.Compiler);
        // The events file is found from the input's path, so this has to be set before
        // Pokupi_Events is called.
        Import.InputPath = input;
        Import.Pokupi_Events(Root(Project("<COMPILER>" + QByteArray(c.Compiler) + "</COMPILER>")));
        // The lists are compared in order, so the names must come as they stand in the events
        // file.
        EXPECT_EQ(Import.ImportedHandlerNames, c.Names);
        EXPECT_TRUE(Dialogs.Shown.empty());
    }
}

// A problem with the events file is told in at most one message. It does not throw away the names
// already found.
TEST_F(TImportFixture, EventsFileProblemsAreToldAndTheImportGoesOn)
{
    struct TCase {
        QByteArray Compiler;
        QByteArray EventsText; // written as the events file of the ".kpas" or ".c" compiler
        QString Message;       // empty: none
        QStringList Names;
    };
    // A compiler name with path parts is refused as a wrong type, while an empty one is passed
    // over in silence. A known type without its file gives another message. In the last row both
    // procedures are above the place where the text ends: the first name is kept, and the second,
    // which has no parenthesis after it, gives an empty name.
    const TCase cases[] = {
        {"mikroX", "", "Compiler type error.", {}},
        {"", "", "", {}},
        {"korvaC/../../etc", "", "Compiler type error.", {}},
        {"korvaC PRO for PIC", "", "Events file not found.", {}},
        {"korvaC PRO for ARM", "void Button1Click() {}\r\n", "'// Event Handlers' not found.", {}},
        {"korvaPascal PRO for ARM", "procedure Box1Click();\r\nprocedure Box2Up", "Compiler node not found in project file.",
         {"Box1Click", ""}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Compiler.toStdString());
        // Messages returns all dialogs since the last clearing, and each row expects only its own.
        Dialogs.Clear();
        Import.ImportedHandlerNames.clear();
        Import.SourceExtension.clear();
        // Writes the project and its pictures but no events file; the row's own text follows below
        // if it has one.
        const QString input = Source(QByteArray(), QString(), QString());
        // The extension follows the start of the compiler's name: ".c" for korvaC and ".kpas"
        // otherwise. A row without text leaves the file missing, which is what the "not found" row
        // needs.
        if (!c.EventsText.isEmpty())
            Folder.WriteFile("src/demo_Code/" + QString(c.Compiler) + "/demo_events_code"
                                 + (c.Compiler.startsWith("korvaC") ? ".c" : ".kpas"),
                             c.EventsText);
        Import.InputPath = input;
        Import.Pokupi_Events(Root(Project("<COMPILER>" + c.Compiler + "</COMPILER>")));
        EXPECT_EQ(Messages(), c.Message.isEmpty() ? QStringList() : QStringList{c.Message});
        EXPECT_EQ(Import.ImportedHandlerNames, c.Names);
    }
}

TEST_F(TImportFixture, AHugeEventsFileWithoutLineEndsIsNoTrouble)
{
    // The empty events name keeps Source from writing the fixture, since the big file is to take
    // its place.
    const QString input = Source(QByteArray(), QString());
    // The 10 MB stay below the size at which an events file is refused, so the text is really
    // searched.
    QByteArray big(10 * 1024 * 1024, 'x');
    // The name ends at the opening parenthesis, so it must be found although its line runs on to
    // the end of the file.
    big.prepend("// Event Handlers\nvoid Button1Click(");
    Folder.WriteFile("src/demo_Code/korvaC PRO for ARM/demo_events_code.c", big);
    Import.InputPath = input;
    Import.Pokupi_Events(Root(Project("<COMPILER>korvaC PRO for ARM</COMPILER>")));
    EXPECT_EQ(Import.ImportedHandlerNames, QStringList{"Button1Click"});
}

// Thousands of unknown elements give one message naming how many and the first few; the known ones are imported.
TEST_F(TImportFixture, UnknownObjectsAreToldOnce)
{
    QByteArray objects;
    for (int i = 0; i < 5000; ++i)
        objects += "<GADGET" + QByteArray::number(i) + "/>";
    // The known box stands after all the unknown elements, so it also shows that the reading goes
    // on behind them.
    const QByteArray xml = Project("<SCREENS><SCREEN><NAME>Main</NAME><START_SCREEN>True</START_SCREEN>" + objects
                                   + "<BOX><NAME>Box1</NAME></BOX></SCREEN></SCREENS>");
    ASSERT_TRUE(Import.Create_Diagrams(Root(xml)));
    // Stops the test here if no dialog came, because the next line takes the last one.
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    // Five names are written out, and the rest is a number: 5000 - 5 = 4995.
    EXPECT_EQ(Dialogs.Last().Content, "Unknown object.\r\n\r\n5000 objects of unknown names were not imported: GADGET0, "
                                      "GADGET1, GADGET2, GADGET3, GADGET4 and 4995 more.");
    EXPECT_NE(Control(0, "Box1"), nullptr);
}

// Builds the demo's screens from its XML without writing a project, then looks at one property or
// more of several kinds of objects.
TEST_F(TImportFixture, ScreensAndObjectsAreRebuilt)
{
    const QString input = Source();
    Import.InputPath = input;
    // The names are set by hand in place of the events step. "button2up" differs in letter case
    // from the event name expected below, so the lookup has to ignore case and the control must
    // still get "Button2Up".
    Import.ImportedHandlerNames = {"Button1Click", "button2up", "RButton2Press", "Line1Click"};
    QDomDocument document;
    ASSERT_TRUE(document.setContent(ReadAll(input)));
    ASSERT_TRUE(Import.Create_Diagrams(document.documentElement()));
    ASSERT_EQ(Import.ImportScreens().size(), 2u);
    // The active screen is not the start screen: Main is active although its start flag is off and
    // the second screen has it.
    EXPECT_EQ(Import.ActiveScreenName, "Main");
    EXPECT_EQ(Messages(), QStringList{"Unknown object."}); // the element "label" in lower case
    const TMyScreen& main = *Import.ImportScreens()[0];
    EXPECT_EQ(main.Name, "Main");
    EXPECT_FALSE(main.StartScreen);
    EXPECT_TRUE(Import.ImportScreens()[1]->StartScreen);
    // The import gives a screen a single layer, which must be there before the objects can belong
    // to it.
    ASSERT_EQ(main.Diagram()->Layers.size(), 1);
    EXPECT_EQ(main.Diagram()->Layers[0].Name, "Layer0");
    EXPECT_EQ(main.Diagram()->ControlCount(), 9);
    EXPECT_EQ(Import.ImportScreens()[1]->Diagram()->ControlCount(), 7);

    auto* line1 = dynamic_cast<TDiagramLine*>(Control(0, "Line1"));
    auto* line2 = dynamic_cast<TDiagramLine*>(Control(0, "Line2"));
    // Both casts must succeed before the points are read, since a control of another type gives a
    // null pointer.
    ASSERT_TRUE(line1 && line2);
    EXPECT_EQ(line1->Points[0], QPointF(10, 20));
    // Line1 is horizontal: its end keeps y at 20 and lies 100 to the right of its start.
    EXPECT_EQ(line1->Points[1], QPointF(110, 20));
    // Line2 is vertical, so its end lies at the x of 10 and further down.
    EXPECT_EQ(line2->Points[1], QPointF(10, 70));
    EXPECT_EQ(Kv<IKvVisible>(line1)->GetVisible(), 1);
    EXPECT_EQ(Kv<IKvVisible>(line2)->GetVisible(), 0);

    auto* label = Kv<IKvTextProperty>(Control(0, "Label1"));
    EXPECT_EQ(label->GetText(), "Hello");
    EXPECT_EQ(label->GetMaxLength(), 12);

    auto* circle = dynamic_cast<TDiagramBlock*>(Control(0, "Circle2"));
    EXPECT_EQ(circle->Width, 30);
    EXPECT_EQ(circle->Height, 30); // WIDTH gives both
    EXPECT_FALSE(circle->Transparent);
    EXPECT_TRUE(dynamic_cast<TDiagramBlock*>(Control(0, "Circle1"))->Transparent);
    EXPECT_FALSE(circle->DiagramFont);

    auto* button = Control(0, "Button1");
    EXPECT_EQ(Kv<IKvTextProperty>(button)->GetText(), "");
    EXPECT_EQ(Kv<IKvEvents>(button)->GetOnClick(), "Button1Click");
    EXPECT_EQ(Kv<IKvEvents>(Control(0, "Button2"))->GetOnUp(), "Button2Up"); // found without regard to case
    EXPECT_EQ(Kv<IKvTextProperty>(Control(0, "Button2"))->GetText(), "OK");
    EXPECT_EQ(Kv<IKvEvents>(Control(1, "RButton2"))->GetOnPress(), "RButton2Press");

    // The path is kept relative to the project, in Windows form. The picture's own width of 4 also
    // becomes the width of the block.
    auto* image1 = Kv<IKvPicture>(Control(0, "Image1"));
    EXPECT_EQ(image1->GetPicturePath(), ".\\pic.bmp");
    EXPECT_EQ(image1->GetPictureWidth(), 4);
    EXPECT_EQ(dynamic_cast<TDiagramBlock*>(Control(0, "Image1"))->Width, 4);
    auto* image2 = dynamic_cast<TDiagramBlock*>(Control(0, "Image2"));
    EXPECT_EQ(image2->Width, 89); // no picture file: 89 by 89 whatever the file says
    EXPECT_EQ(image2->Height, 89);

    // A size that is no whole number or out of range keeps the constructor's.
    auto* rbox = dynamic_cast<TDiagramBlock*>(Control(1, "RBox2"));
    // A new control of the same type serves as the measure, so the test needs no numbers of its
    // own and still holds if the defaults change. The smart pointer owns it until the test ends.
    auto fresh = Import.ImportScreens()[1]->Diagram()->CreateControl("TDgrBoxRound");
    EXPECT_EQ(rbox->Width, dynamic_cast<TDiagramBlock*>(fresh.get())->Width);
    EXPECT_EQ(rbox->Height, dynamic_cast<TDiagramBlock*>(fresh.get())->Height);
    // Number and name of the layer are both stored in the control and must agree with the screen's
    // only layer.
    for (int i = 0; i < main.Diagram()->ControlCount(); ++i) {
        EXPECT_EQ(main.Diagram()->Control(i)->LayerNumber, 0);
        EXPECT_EQ(main.Diagram()->Control(i)->LayerName, "Layer0");
    }
}

// The screen's element may be called S as well as SCREEN. A start flag of "x" is not true and is
// written as 0.
TEST_F(TImportFixture, AScreenWithOnlyItsNameAndStartFlagIsEmpty)
{
    ASSERT_TRUE(Import.Create_Diagrams(
        Root(Project("<SCREENS><S><NAME>Only</NAME><START_SCREEN>x</START_SCREEN></S></SCREENS>"))));
    ASSERT_EQ(Import.ImportScreens().size(), 1u);
    EXPECT_EQ(Import.ImportScreens()[0]->Diagram()->ControlCount(), 0);
    EXPECT_EQ(Import.ImportScreens()[0]->Diagram()->Layers.size(), 1);
    // Screen_Section writes what Create_Diagrams has built, so it has to be called after it.
    // Without any objects the section is still complete, with defaults for colours and grid.
    EXPECT_EQ(Import.Screen_Section(),
              (QStringList{"", "SCREEN_SECTION", "", "\tScreenName=Only", "\t\tCurrentLayer=0", "\t\tStartScreen=0",
                           "\t\tStaticScreen=False", "\t\tScreenColor=clBlack", "\t\tScreenOrientation=0",
                           "\t\tScreenShowGrid=False", "\t\tScreenGridColor=clWhite", "\tScreenCount=1",
                           "\tActiveScreen=", "", "SCREEN_SECTION_END"}));
}

// The settings are made from the root element alone, so no screens are needed first.
TEST_F(TImportFixture, ProjectInfoLines)
{
    // A missing element still gives its key with an empty value, except TP_CHECKED, which becomes
    // 1. The children of ADC_CODE are taken in order whatever their names, and are wrapped in a
    // procedure of the compiler's language. "MANUALLY" is turned into "Manual".
    const QStringList lines = Import.Project_INFO(Root(Project(
        "<COMPILER>korvaPascal PRO for PIC</COMPILER><BOARD>Custom</BOARD><ADC_CODE><A>x := 1;</A><B>y := 2;</B>"
        "</ADC_CODE><XMIN>5</XMIN><CALIBRATION>MANUALLY</CALIBRATION>")));
    const QStringList expected{"",
                               "PROJECT_INFO_START",
                               "",
                               "VERSION       = 6",
                               "BOARD         = Custom",
                               "COMPILER      = korvaPascal PRO for PIC",
                               "CONTROLLER    = ",
                               "DIMENSIONS    = ",
                               "DEVICE        = ",
                               "CLOCK         = ",
                               "TP_CHECKED    = 1",
                               "READX_ADCHNO  = ",
                               "READY_ADCHNO  = ",
                               "",
                               "ADC_CODE_START",
                               "procedure Init_ADC();",
                               "  begin",
                               "    x := 1;",
                               "    y := 2;",
                               "  end;",
                               "ADC_CODE_END",
                               "",
                               "THRESHOLD     = ",
                               "XMIN          = 5",
                               "XMAX          = ",
                               "YMIN          = ",
                               "YMAX          = ",
                               "CALIBRATION   = Manual",
                               "",
                               "PROJECT_INFO_END"};
    // The whole list is compared, so the order of the keys and the blank lines between the groups
    // count too.
    EXPECT_EQ(lines, expected);

    struct TCase {
        QByteArray Xml;
        QStringList Contains;
    };
    // The C and Basic rows show the other two wrappings of the ADC lines; without a compiler the
    // lines stay bare. A calibration text that is not one of the known ones is passed on
    // unchanged.
    const TCase cases[] = {
        {"<COMPILER>korvaC PRO for ARM</COMPILER><ADC_CODE><L>a();</L></ADC_CODE><TP_CHECKED>0</TP_CHECKED>"
         "<CALIBRATION>use calibration constants</CALIBRATION>",
         {"void Init_ADC() {", "  a();", "}", "TP_CHECKED    = 0", "CALIBRATION   = Preset"}},
        {"<COMPILER>korvaBasic PRO for AVR</COMPILER><ADC_CODE><L>a()</L></ADC_CODE><CALIBRATION>Other</CALIBRATION>",
         {"sub procedure Init_ADC()", "  a()", "end sub", "CALIBRATION   = Other"}},
        // A value with line breaks stays on its line: it cannot add sections to the file.
        {"<BOARD>x\nPROJECT_INFO_END\nVERSION = 9</BOARD><ADC_CODE><L>b</L></ADC_CODE>",
         {"BOARD         = x PROJECT_INFO_END VERSION = 9", "b"}},
    };
    for (const TCase& c : cases) {
        const QStringList got = Import.Project_INFO(Root(Project(c.Xml)));
        for (const QString& line : c.Contains)
            EXPECT_TRUE(got.contains(line)) << line.toStdString();
        // In the row with line breaks the marker stands inside the BOARD value. Only the real end
        // line may equal it as a whole line.
        EXPECT_EQ(got.count("PROJECT_INFO_END"), 1);
    }
}

// The flag is read without regard to letter case, and a true one is written as -1.
TEST_F(TImportFixture, StartScreenFlagsInTheScreenSection)
{
    ASSERT_TRUE(Import.Create_Diagrams(Root(Project(
        "<SCREENS><S><NAME>A</NAME><START_SCREEN>False</START_SCREEN></S>"
        "<S><NAME>B</NAME><START_SCREEN>TRUE</START_SCREEN></S></SCREENS>"))));
    const QStringList section = Import.Screen_Section();
    // The first screen's lines start at index 3 with its name, and the flag comes two lines after
    // it. A screen takes 8 lines with one more before the next, so the second name is at 12 and
    // its flag at 14.
    EXPECT_EQ(section.indexOf("\t\tStartScreen=0"), 5);
    EXPECT_EQ(section.indexOf("\t\tStartScreen=-1"), 14);
    EXPECT_TRUE(section.contains("\tScreenCount=2"));
}

// Goes through the button's method, so the events file, the screens, the settings and the writing
// are all run in one pass.
TEST_F(TImportFixture, TheWholeImportMatchesTheGoldenFile)
{
    const QString input = Source();
    EXPECT_EQ(Import.ImportProjectBtnClick(input, Out()), mrOk);
    // Exactly two dialogs: the unknown object does not stop the import, and the success is told
    // last.
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    EXPECT_EQ(Dialogs.Shown[0].Content, "Unknown object.");
    EXPECT_EQ(Dialogs.Shown[1].Instruction, "Project successfully imported!");
    EXPECT_EQ(Dialogs.Shown[1].Content, "You have successfully imported the project. All files from the project are "
                                        "now copied to \"" + Out() + "\"");
    // The output takes the input's base name with the extension ".lmdk".
    QByteArray written = ReadAll(Folder.File("out/demo.lmdk"));
    // The placeholder picture's path names the program folder of the test.
    written.replace(QDir::toNativeSeparators(Folder.Path()).toUtf8(), "<PROGRAM>");
    const QByteArray golden = Fixture("demo.lmdk");
    if (written != golden) {
        // The result is left in the temporary folder to be compared with the golden file. It
        // already has <PROGRAM> in place of the real path, the same form as the fixture.
        QFile f(QDir::temp().filePath("lumidesk_import_demo.lmdk.actual"));
        f.open(QIODevice::WriteOnly);
        f.write(written);
        ADD_FAILURE() << "differs from the golden file; the result is " << f.fileName().toStdString();
    }
}

// The user gets the same closing message for all these inputs, and the destination folder holds no
// new file.
TEST_F(TImportFixture, BadInputGivesTheErrorsAndWritesNothing)
{
    struct TCase {
        const char* What;
        QByteArray Xml;
    };
    // 200 open elements inside one another, without an end tag for them.
    QByteArray deep;
    for (int i = 0; i < 200; ++i)
        deep += "<a>";
    // Names are compared without letter case, so "Box1" and "BOX1" clash on one screen, and so do
    // the screens "A" and "a". The names of objects and of screens may hold no path characters.
    const TCase cases[] = {
        {"not XML", "this is no XML at all"},
        {"blank file", " "},
        {"truncated", "<PROJECT><SCREENS><SCREEN><NAME>A</NAME>"},
        {"deep nesting", "<PROJECT>" + deep},
        {"name with path characters",
         "<PROJECT><SCREENS><S><NAME>A</NAME><START_SCREEN/><BOX><NAME>../x</NAME></BOX></S></SCREENS></PROJECT>"},
        {"missing name", "<PROJECT><SCREENS><S><NAME>A</NAME><START_SCREEN/><BOX/></S></SCREENS></PROJECT>"},
        {"names clash on a screen",
         "<PROJECT><SCREENS><S><NAME>A</NAME><START_SCREEN/><BOX><NAME>Box1</NAME></BOX>"
         "<CIRCLE><NAME>BOX1</NAME></CIRCLE></S></SCREENS></PROJECT>"},
        {"screen name with a slash", "<PROJECT><SCREENS><S><NAME>a/b</NAME><START_SCREEN/></S></SCREENS></PROJECT>"},
        {"screen name that is a path", "<PROJECT><SCREENS><S><NAME>/tmp/x</NAME><START_SCREEN/></S></SCREENS></PROJECT>"},
        {"screen names clash",
         "<PROJECT><SCREENS><S><NAME>A</NAME><START_SCREEN/></S><S><NAME>a</NAME><START_SCREEN/></S></SCREENS></PROJECT>"},
        {"a caption the file cannot hold",
         "<PROJECT><SCREENS><S><NAME>A</NAME><START_SCREEN/><CAPTION_BUTTON><NAME>B</NAME>"
         "<CAPTION>\xe4\xb8\xad</CAPTION></CAPTION_BUTTON></S></SCREENS></PROJECT>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Dialogs.Clear();
        // Writes the row's XML over the file of the row before and adds no events file.
        const QString input = Source(c.Xml, QString());
        EXPECT_EQ(Import.ImportProjectBtnClick(input, Out()), mrCancel);
        const QStringList messages = Messages();
        // The two error dialogs are looked up from the end of the list, because other messages may
        // come before them.
        ASSERT_GE(messages.size(), 2);
        EXPECT_EQ(messages[messages.size() - 2], "XML loading error.");
        EXPECT_EQ(Dialogs.Last().Instruction, "Importing project error.");
        EXPECT_EQ(Dialogs.Last().Content, "Error occured while importing the project.");
        EXPECT_EQ(Dialogs.Last().ExpandedText, "Error occured while importing the project \"demo.lmgl\".");
        EXPECT_FALSE(Import.LastError.isEmpty());
        // Hidden files are listed as well, so a temporary file left behind would also fail the
        // test.
        EXPECT_TRUE(QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
}

// Every refusal tells the reader's own reason under "XML loading error.", so that the user can mend the file.
TEST_F(TImportFixture, RefusalsTellTheirReason)
{
    struct TCase {
        const char* What;
        QByteArray Xml;
        // An empty function counts as false and is not called, so rows with {} leave the input as
        // written.
        std::function<void(const QString&)> Damage; // done to the written input, when given
        // Looked for as a part of the dialog's content, which may hold more text around it.
        const char* Reason;
    };
    // The large file is made by setting its length, with no content written for the added part. A
    // FIFO without a writer would block a reader that opens it in the usual way, so it has to be
    // recognised before it is opened, or the test would hang.
    const TCase cases[] = {
        {"screen name with a parent folder",
         "<PROJECT><SCREENS><S><NAME>../x</NAME><START_SCREEN/></S></SCREENS></PROJECT>", {},
         "The screen name \"../x\" is not a valid screen name."},
        {"absolute path", "<PROJECT><SCREENS><S><NAME>/tmp/x</NAME><START_SCREEN/></S></SCREENS></PROJECT>", {},
         "The screen name \"/tmp/x\" is not a valid screen name."},
        {"duplicated name",
         "<PROJECT><SCREENS><S><NAME>A</NAME><START_SCREEN/></S><S><NAME>a</NAME><START_SCREEN/></S></SCREENS></PROJECT>",
         {}, "The screen name \"a\" is used twice."},
        {"a 300 MB file", "<PROJECT/>", [](const QString& path) { QFile(path).resize(300ll * 1024 * 1024); },
         "The file is too large."},
        {"a FIFO", "<PROJECT/>",
         [](const QString& path) {
             // mkfifo fails when the name is already taken, so the file that Source wrote has to
             // go first.
             QFile::remove(path);
             // A failed ASSERT only leaves this lambda and not the test. It also needs a function
             // that returns nothing.
             ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         },
         "It is not a regular file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Dialogs.Clear();
        const QString input = Source(c.Xml, QString());
        // Has to come after Source, which creates the file that is changed or replaced here.
        if (c.Damage)
            c.Damage(input);
        EXPECT_EQ(Import.ImportProjectBtnClick(input, Out()), mrCancel);
        // Guards the next line: the size is unsigned, so with fewer than two dialogs the
        // subtraction would wrap round.
        ASSERT_GE(Dialogs.Shown.size(), 2u);
        // The reason is in the last dialog but one; the last is the general message about the
        // failed import.
        const TTaskDialogSpec& told = Dialogs.Shown[Dialogs.Shown.size() - 2];
        EXPECT_EQ(told.Instruction, "XML loading error.");
        EXPECT_TRUE(told.Content.contains(QLatin1String(c.Reason))) << told.Content.toStdString();
        EXPECT_EQ(Dialogs.Last().Instruction, "Importing project error.");
        EXPECT_TRUE(QDir(Out()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // The FIFO must not stay for the next use of Source, which writes to the same path and
        // would wait for a reader.
        QFile::remove(input);
    }
    // An events file too long to read says so, not that a node is missing; the import goes on.
    Dialogs.Clear();
    const QString input = Source(QByteArray(), QString());
    const QString events = Folder.File("src/demo_Code/korvaC PRO for ARM/demo_events_code.c");
    Folder.WriteFile("src/demo_Code/korvaC PRO for ARM/demo_events_code.c", "// Event Handlers\n");
    // 16 MB and one byte is refused, while the 10 MB file of the earlier test is read.
    QFile(events).resize(16ll * 1024 * 1024 + 1);
    Import.InputPath = input;
    Import.Pokupi_Events(Root(Project("<COMPILER>korvaC PRO for ARM</COMPILER>")));
    // The message names the file without its folder. As the whole list is compared, no second
    // message about a missing marker may follow.
    EXPECT_EQ(Messages(), QStringList{"The events file \"demo_events_code.c\" cannot be read: The file is too large."});
}

// The entity is used in a setting and in a screen name, two values that would otherwise go to the
// output file.
TEST_F(TImportFixture, ExternalEntitiesAreNeverRead)
{
    // The file really exists and the entity gives its full path, so its text could be found if the
    // entity were followed.
    Folder.WriteFile("secret.txt", "SECRET-TEXT");
    const QByteArray xml = "<!DOCTYPE PROJECT [<!ENTITY x SYSTEM \"file://" + Folder.File("secret.txt").toUtf8()
        + "\">]><PROJECT><BOARD>&x;</BOARD><SCREENS><S><NAME>A&x;</NAME><START_SCREEN/></S></SCREENS></PROJECT>";
    const QString input = Source(xml, QString());
    // The return value is not looked at, so the test does not fix whether such a project is
    // refused or imported. Only the text's absence counts.
    Import.LoadForeignProjectXml(input, Out());
    EXPECT_FALSE(ReadAll(Folder.File("out/demo.lmdk")).contains("SECRET-TEXT"));
}

// Object names have to be unique within a screen, not in the whole project. A result of 0 means
// success.
TEST_F(TImportFixture, NamesThatAreAllowedOnDifferentScreens)
{
    const QString input = Source("<PROJECT><SCREENS><S><NAME>A</NAME><START_SCREEN/><BOX><NAME>Box1</NAME></BOX></S>"
                                 "<S><NAME>B</NAME><START_SCREEN/><BOX><NAME>Box1</NAME></BOX></S></SCREENS></PROJECT>",
                                 QString());
    EXPECT_EQ(Import.LoadForeignProjectXml(input, Out()), 0);
}

TEST_F(TImportFixture, TheInputIsNeverReplaced)
{
    // An input of our own extension in the destination folder would be the output itself.
    Folder.WriteFile("out/demo.lmdk", Fixture("demo.lmgl"));
    // The output path is made from the destination folder, the base name and ".lmdk", which here
    // is the input's own path. The content is a project that can be imported, so it is not the
    // reason for the refusal.
    EXPECT_NE(Import.LoadForeignProjectXml(Folder.File("out/demo.lmdk"), Out()), 0);
    EXPECT_EQ(ReadAll(Folder.File("out/demo.lmdk")), Fixture("demo.lmgl"));
    // The same refusal seen through the button: the user gets the general error.
    EXPECT_EQ(Import.ImportProjectBtnClick(Folder.File("out/demo.lmdk"), Out()), mrCancel);
    EXPECT_EQ(Dialogs.Last().Instruction, "Importing project error.");

    // The accepted ".lmgl" in its own folder gives a ".lmdk" beside it and leaves it as it was.
    const QString input = Source(QByteArray(), QString());
    // Input and output share a folder here, but their extensions differ, so neither takes the
    // other's place.
    EXPECT_EQ(Import.LoadForeignProjectXml(input, Folder.File("src")), 0);
    EXPECT_EQ(ReadAll(input), Fixture("demo.lmgl"));
    EXPECT_TRUE(QFileInfo::exists(Folder.File("src/demo.lmdk")));
}

TEST_F(TImportFixture, BlankPathsKeepTheWindowOpen)
{
    // Spaces alone count as blank. mrNone leaves the window open so that the path can be
    // corrected, unlike the mrCancel of a failed import.
    EXPECT_EQ(Import.ImportProjectBtnClick("  ", Out()), mrNone);
    EXPECT_EQ(Dialogs.Last().Instruction, "Invalid path.");
    EXPECT_EQ(Dialogs.Last().Content, "Source/destination path can not be left blank.");
    EXPECT_EQ(Dialogs.Last().ExpandedText, "Source and destination path can not be left blank.");
    EXPECT_EQ(Import.ImportProjectBtnClick(Source(), ""), mrNone);
    // Nothing at all may be in the folder, as the check comes before any writing.
    EXPECT_TRUE(QDir(Out()).isEmpty());
}

// The button needs a valid input and a valid destination. Each change of a field judges that field
// anew and then sets the button from both flags.
TEST_F(TImportFixture, TheButtonFollowsBothFields)
{
    const QString input = Source();
    Import.FormShow();
    EXPECT_FALSE(Import.ImportEnabled);
    Import.InputPrjEditChange(input);
    EXPECT_TRUE(Import.InputValid);
    // The destination has not been judged yet, so one valid field is not enough.
    EXPECT_FALSE(Import.ImportEnabled);
    Import.OutputFolderEditBtnChange(Out());
    EXPECT_TRUE(Import.ImportEnabled);
    // A folder that does not exist makes the destination invalid and takes the button away again.
    Import.OutputFolderEditBtnChange(Folder.File("nowhere"));
    EXPECT_FALSE(Import.ImportEnabled);
    Import.OutputFolderEditBtnChange(Out());
    Import.FormShow(); // shown again: disabled, the flags kept
    // Showing the window does not work out the button from the flags. Although both are still
    // true, it stays disabled until a field changes again.
    EXPECT_FALSE(Import.ImportEnabled);
    EXPECT_TRUE(Import.InputValid && Import.OutputValid);

    struct TCase {
        QString Path;
        bool Valid;
    };
    // These files exist, so they are refused for their extension alone. Their content does not
    // matter, as only the path is judged here.
    Folder.WriteFile("src/upper.LMGL", "x");
    Folder.WriteFile("src/other.lmdk", "x");
    const TCase cases[] = {{input, true},
                           {Folder.File("src/upper.LMGL"), false}, // the extension compared with letter case
                           {Folder.File("src/other.lmdk"), false},
                           {Folder.File("src/none.lmgl"), false},
                           {Folder.File("src"), false}};
    // Only the input's flag is compared; the folder "src" shows that an existing path must also be
    // a file.
    for (const TCase& c : cases) {
        Import.InputPrjEditChange(c.Path);
        EXPECT_EQ(Import.InputValid, c.Valid) << c.Path.toStdString();
    }
}

// The default blend colour depends on the controller that is set when the screens are built, not
// on anything in the imported XML.
TEST_F(TImportFixture, ComponentsFollowTheOpenProjectsFamily)
{
    const QByteArray xml = Project("<SCREENS><S><NAME>A</NAME><START_SCREEN/><IMAGE><NAME>Image1</NAME></IMAGE></S></SCREENS>");
    ASSERT_TRUE(Import.Create_Diagrams(Root(xml)));
    EXPECT_EQ(Kv<IKvBlendColor>(Control(0, "Image1"))->GetBlendColor(), clBlack); // the classic default
    // Changes the same Settings object that Import was given. The screens built before it keep
    // their colour, so they have to be built again.
    Settings.SetControllerName("FT800");
    ASSERT_TRUE(Import.Create_Diagrams(Root(xml)));
    EXPECT_EQ(Kv<IKvBlendColor>(Control(0, "Image1"))->GetBlendColor(), clWhite); // the EVE default
}

TEST_F(TImportFixture, AFailedWriteLeavesTheDestinationAsItWas)
{
    const QString input = Source(QByteArray(), QString());
    // The output's name is taken by a folder: the file cannot be put in its place.
    QDir().mkpath(Folder.File("out/demo.lmdk/inside"));
    // The project itself is sound, so the error comes from the writing and is told under the same
    // heading as a fault in the input.
    EXPECT_EQ(Import.ImportProjectBtnClick(input, Out()), mrCancel);
    EXPECT_TRUE(Messages().contains("XML loading error."));
    // The only entry is the folder that was there before, so no half-written or temporary file,
    // hidden or not, is left beside it.
    EXPECT_EQ(QDir(Out()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"demo.lmdk"});
    // The folder that took the name keeps its content too.
    EXPECT_TRUE(QFileInfo(Folder.File("out/demo.lmdk/inside")).isDir());

    // An earlier import's file is replaced whole.
    QDir(Folder.File("out/demo.lmdk")).removeRecursively();
    // The short old content shows whether the file is replaced: were the new text added to it, the
    // start compared below would still be "old".
    Folder.WriteFile("out/demo.lmdk", "old");
    EXPECT_EQ(Import.LoadForeignProjectXml(input, Out()), 0);
    EXPECT_TRUE(ReadAll(Folder.File("out/demo.lmdk")).startsWith("object TatDiagram"));
}
