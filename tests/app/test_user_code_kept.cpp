// The user's code survives every save that generates: the first handler written before any generation, the
// handlers the design names without a routine (the shipped EVE example, compiled with gcc), and a seeded random
// walk of editor, disk and design changes through the real save path.
#include <gtest/gtest.h>

#include "UserCodeFixture.h"

#include "gen_classic/ClassicGcc.h"
#include "gen_eve/EveGcc.h"

#include "app/FamilyGeneration.h"
#include "app/MainInspector.h"
#include "components/ComponentKinds.h"
#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "editor/CodeMerge.h"
#include "editor/CompareList.h"
#include "editor/UserCodeDocument.h"
#include "emit/FontEngine.h"
#include "gen_classic/ClassicProjectGeneration.h"
#include "gen_eve/EveProjectGeneration.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <array>
#include <random>

namespace {

struct TUserCodeKept : TUserCodeFixture {
    // The project before closed without saving, and a new one of the controller and compiler with a button.
    TDiagramControl* NextProject(const QString& name, const char* controller, const char* compiler)
    {
        Dialogs.Answer(mrNo);
        Life.DoCloseProject();
        Dialogs.Clear();
        NewProject(name, controller, compiler);
        return AddButton(QStringLiteral("Button1"));
    }
    // Save Project with generation, as after a change; whether the code was generated.
    bool SaveAndGenerate()
    {
        State.Modified = true;
        Life.actSaveProjectExecute();
        return Life.LastGenerationSucceeded;
    }
    // The editor's text replaced by the user, the report cleared.
    void TypeIntoEditor(const QStringList& lines)
    {
        Doc.Buffer().SetLines(lines);
        Doc.SetModified(true);
        Reported.clear();
    }
};

// The events-code file's handler section.
QStringList Handlers(const QStringList& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed() == QLatin1String("// Event Handlers") || lines[i].trimmed() == QLatin1String("' Event Handlers"))
            return lines.mid(i + 1);
    return {};
}

struct TFirstHandlerCase {
    const char* Controller;
    const char* DriverReference; // how the driver refers to the handler (a pattern)
};

class TFirstHandler : public TUserCodeKept, public ::testing::WithParamInterface<TFirstHandlerCase> {};

} // namespace

// New project, a button, a double click on the "Action" of OnClick, a line typed into the routine, Save Project:
// the routine and the line are in the events-code file and the editor, and the objects declare the handler the
// driver refers to. The next Generate Code keeps them again, unchanged.
TEST_P(TFirstHandler, TheFirstRoutineSurvivesTheFirstGeneration)
{
    NewProject(QStringLiteral("first.lmdk"), GetParam().Controller, "korvaC PRO for PIC");
    TDiagramControl* button = AddButton(QStringLiteral("Button1"));
    TInspectorItem* action = Action(button, "OnClick");
    ASSERT_NE(action, nullptr);
    Inspector.Form.EventsInspector.DoubleClick(*action);
    ASSERT_EQ(Kv<IKvEvents>(button)->GetOnClick(), QStringLiteral("Button1OnClick"));
    const QStringList routine = Doc.Lines();
    const qsizetype header = routine.indexOf(QStringLiteral("void Button1OnClick() {"));
    ASSERT_GE(header, 0) << routine.join(u'|').toStdString();
    Doc.Replace(int(header + 1), QStringLiteral("  pressed++;"));

    Life.actSaveProjectExecute();
    ASSERT_TRUE(Life.LastGenerationSucceeded) << (Dialogs.Shown.empty() ? std::string() : Dialogs.Last().Content.toStdString());
    const QStringList kept{QStringLiteral("void Button1OnClick() {"), QStringLiteral("  pressed++;"), QStringLiteral("}")};
    const QStringList file = FileLines(EventsFile());
    EXPECT_EQ(Handlers(file).mid(Handlers(file).indexOf(kept[0]), 3), kept) << file.join(u'\n').toStdString();
    EXPECT_EQ(Handlers(Doc.Lines()).mid(Handlers(Doc.Lines()).indexOf(kept[0]), 3), kept);
    EXPECT_EQ(Reported.filter(QStringLiteral("Empty routines")), QStringList()); // the routine was there
    const TGenerationContext& c = State.Project.Context();
    EXPECT_TRUE(FileLines(c.OutputFolder + c.ProjectName + QStringLiteral("_objects.h")).contains(QStringLiteral("void Button1OnClick();")));
    EXPECT_TRUE(QString::fromLatin1(ReadAll(c.OutputFolder + c.ProjectName + QStringLiteral("_driver.c")))
                    .contains(QRegularExpression(QLatin1String(GetParam().DriverReference))));

    Life.GenerateCodeClick();
    EXPECT_EQ(FileLines(EventsFile()), file);
}

INSTANTIATE_TEST_SUITE_P(Families, TFirstHandler,
                         ::testing::Values(TFirstHandlerCase{"HX8347-D", "Button1\\.OnClickPtr *= Button1OnClick;"},
                                           TFirstHandlerCase{"FT810", "\\bButton1OnClick\\b"}),
                         [](const auto& info) { return std::string(info.param.Controller).substr(0, 2) == "FT" ? "Eve" : "Classic"; });

// Generate Code loads the fresh files into the code views once, with the merge on or off (the first merge with
// no history yet, then one with it) and the page shown or not.
TEST_F(TUserCodeKept, GenerateCodeLoadsTheCodeViewsOnce)
{
    int loads = 0;
    const auto load = Life.Views.LoadGeneratedCodeView;
    Life.Views.LoadGeneratedCodeView = [&loads, load] {
        ++loads;
        load();
    };
    NewProject(QStringLiteral("views.lmdk"), "HX8347-D", "korvaC PRO for PIC");
    AddButton(QStringLiteral("Button1"));
    const bool merging = ProgramSettings().GetCodeMergeEnabled();
    const auto restore = qScopeGuard([merging] { ProgramSettings().SetCodeMergeEnabled(merging); });
    for (const bool merge : {false, true})
        for (const bool shown : {false, true}) {
            SCOPED_TRACE(std::string(merge ? "merge" : "no merge") + (shown ? ", page shown" : ", page hidden"));
            ProgramSettings().SetCodeMergeEnabled(merge);
            Life.Views.GeneratedCodeVisible = [shown] { return shown; };
            Dialogs.Clear();
            Dialogs.Answer(mrYes); // see the code when asked
            loads = 0;
            Life.GenerateCodeClick();
            ASSERT_TRUE(Life.LastGenerationSucceeded);
            EXPECT_EQ(loads, 1);
            EXPECT_EQ(Doc.FileName, EventsFile());
        }
}

// The shipped EVE example names four handlers and ships no events code: opened and generated as a user does, its
// events code gets an empty routine for each (the user is told once), and every C file compiles with gcc.
TEST_F(TUserCodeKept, TheShippedEveExampleGetsItsRoutinesAndCompiles)
{
    const TTypesHeaderFolder types;
    const QString file = Folder.File(QStringLiteral("EveDemo.lmdk"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/EveDemo.lmdk"), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(Life.OpenProject(file));
    FillFt800Fields(State.Project.Settings()); // the board's definition is not in the test's program folder
    Dialogs.Clear();
    Dialogs.Answer(mrNo); // do not show the code
    Life.GenerateCodeClick();
    ASSERT_TRUE(Life.LastGenerationSucceeded) << (Dialogs.Shown.empty() ? std::string() : Dialogs.Last().Content.toStdString());
    const QStringList names{"StartButtonClick", "MenuButtonPress", "BackButtonClick", "SettingsPress"};
    const QStringList events = FileLines(EventsFile());
    for (const QString& name : names) {
        EXPECT_EQ(Handlers(events).count(QStringLiteral("void %1() {").arg(name)), 1) << name.toStdString();
        EXPECT_TRUE(Doc.Lines().contains(QStringLiteral("void %1() {").arg(name))) << name.toStdString();
    }
    ASSERT_EQ(Reported.filter(QStringLiteral("Empty routines")).size(), 1);
    for (const QString& name : names)
        EXPECT_TRUE(Reported.filter(QStringLiteral("Empty routines")).first().contains(name));

    // Every C file of the folder compiles.
    TOutputSet output;
    const QString folder = State.Project.Context().OutputFolder;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.c"), QStringLiteral("*.h")}, QDir::Files)) {
        output.Create(folder + name);
        output.SetLines(folder + name, FileLines(folder + name));
    }
    ExpectEveryCFileCompiles(output, Reported);

    // The next generation adds nothing and says nothing more about the routines.
    Reported.clear();
    Life.GenerateCodeClick();
    EXPECT_EQ(FileLines(EventsFile()), events);
    EXPECT_EQ(Reported.filter(QStringLiteral("Empty routines")), QStringList());
}

namespace {

// A line the user types, unique by its number, in the language's form.
QString UserLine(int language, int id)
{
    switch (language) {
    case 2: return QStringLiteral("var u%1: byte;").arg(id);
    case 3: return QStringLiteral("dim u%1 as byte").arg(id);
    default: return QStringLiteral("int u%1;").arg(id);
    }
}

bool IsUserLine(const QString& line)
{
    static const QRegularExpression re(QStringLiteral("\\bu\\d+\\b"));
    return re.match(line).hasMatch();
}

// The header of a routine of the name, in the language.
bool HasRoutine(const QStringList& lines, int language, const QString& name)
{
    const QString header = language == 1 ? QStringLiteral("void ") + name + QStringLiteral("() {")
                           : language == 2 ? QStringLiteral("procedure ") + name + QStringLiteral("();")
                                           : QStringLiteral("sub procedure ") + name + QStringLiteral("()");
    const QStringList handlers = Handlers(lines);
    const QStringList section = handlers.isEmpty() ? lines : handlers;
    for (const QString& line : section)
        if (line.trimmed().compare(header, language == 1 ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// A seeded random walk through the real save path, in C, Pascal and Basic, classic and EVE: lines typed at random
// places of the events-code editor and into the driver, main and objects files on disk; components added, renamed
// and deleted; handlers added, renamed and removed through the events page, or named by the design alone;
// sometimes the History folder removed. After every save each line the user typed is in the code folder (a line of
// a file on disk at least in the compare list's copy of that file, or for a file the merge leaves alone in the
// History's copy), and every handler of the design has a routine.
// LUMIDESK_PROPERTY_ROUNDS sets the number of rounds (one project each; six by default, one per family and
// language), LUMIDESK_PROPERTY_SEED the first seed.
TEST_F(TUserCodeKept, NoLineTheUserTypedIsLostUnderRandomEditsAndSaves)
{
    const int rounds = qEnvironmentVariableIsSet("LUMIDESK_PROPERTY_ROUNDS") ? qEnvironmentVariableIntValue("LUMIDESK_PROPERTY_ROUNDS") : 6;
    const unsigned seed = qEnvironmentVariableIsSet("LUMIDESK_PROPERTY_SEED") ? unsigned(qEnvironmentVariableIntValue("LUMIDESK_PROPERTY_SEED")) : 50u;
    const char* const compilers[] = {"korvaC PRO for PIC", "korvaPascal PRO for PIC", "korvaBasic PRO for PIC"};
    QStringList losses;
    int id = 0;
    for (int round = 0; round < rounds; ++round) {
        std::mt19937 rng(seed + unsigned(round));
        auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        const bool eve = round % 2 == 1;
        const int language = round / 2 % 3 + 1;
        const QString where = QStringLiteral("round %1 (seed %2, %3, language %4)").arg(round).arg(seed + unsigned(round)).arg(eve ? "EVE" : "classic").arg(language);
        SCOPED_TRACE(where.toStdString());
        Dialogs.Answer(mrNo); // a modified project before: not saved
        Life.DoCloseProject();
        Dialogs.Clear();
        NewProject(QStringLiteral("walk%1.lmdk").arg(round), eve ? "FT810" : "HX8347-D", compilers[language - 1]);
        std::vector<std::pair<QString, QString>> onDisk; // file, line typed there since the last save
        bool generated = false;
        for (int step = 0; step < 4; ++step) {
            const int operations = 1 + pick(4);
            for (int o = 0; o < operations; ++o) {
                TDiagram& d = *State.CurrentScreen->Diagram();
                std::vector<TDiagramControl*> buttons;
                for (int i = 0; i < d.ControlCount(); ++i)
                    if (Kv<IKvEvents>(d.Control(i)))
                        buttons.push_back(d.Control(i));
                TDiagramControl* some = buttons.empty() ? nullptr : buttons[size_t(pick(int(buttons.size())))];
                const char* event = pick(2) ? "OnClick" : "OnPress";
                switch (pick(10)) {
                case 0:
                case 1: // a line typed anywhere in the editor
                    Doc.Insert(pick(Doc.Count() + 1), UserLine(language, ++id));
                    break;
                case 2: AddButton(QStringLiteral("B%1").arg(++id)); break;
                case 3: // a component deleted (its routine stays in the code)
                    if (some) {
                        d.ClearSelection();
                        d.RemoveControl(some);
                    }
                    break;
                case 4:
                    if (some)
                        some->Name = QStringLiteral("R%1").arg(++id);
                    break;
                case 5: // a handler typed into the "Action" item: assigned, or renamed with its routine
                    if (TInspectorItem* action = some ? Action(some, event) : nullptr)
                        Inspector.Form.EventsInspector.ConfirmEntry(*action, QStringLiteral("H%1").arg(++id));
                    break;
                case 6: // a handler cleared: the routine kept, deleted or the change cancelled
                    if (TInspectorItem* action = some ? Action(some, event) : nullptr) {
                        Dialogs.Answer(std::array{mrYes, mrNo, mrCancel}[size_t(pick(3))]);
                        Inspector.Form.EventsInspector.ConfirmEntry(*action, QString());
                    }
                    break;
                case 7: // a handler named by the design without a routine: a component's, or an EVE screen's
                    if (eve && pick(3) == 0)
                        State.CurrentScreen->OnPress = QStringLiteral("S%1").arg(++id);
                    else if (some)
                        (pick(2) ? Kv<IKvEvents>(some)->SetOnClick(QStringLiteral("D%1").arg(++id))
                                 : Kv<IKvEvents>(some)->SetOnPress(QStringLiteral("D%1").arg(++id)));
                    break;
                case 8: // a line typed into a generated file on disk
                    if (generated) {
                        const TGenerationContext& c = State.Project.Context();
                        const QString ext = c.SourceFileExt;
                        const QString suffix = std::array{QStringLiteral("_driver") + ext, QStringLiteral("_main") + ext,
                                                          language == 1 ? QStringLiteral("_objects.h") : QStringLiteral("_objects") + ext}[size_t(pick(3))];
                        const QString path = c.OutputFolder + c.ProjectName + suffix;
                        QStringList lines = FileLines(path);
                        const QString line = UserLine(language, ++id);
                        lines.insert(pick(int(lines.size()) + 1), line);
                        ASSERT_TRUE(WriteTextFileLines(path, lines));
                        onDisk.emplace_back(path, line);
                    }
                    break;
                default: // the History folder removed
                    if (generated)
                        QDir(Folder.File(QStringLiteral("walk%1_Code/History").arg(round))).removeRecursively();
                    break;
                }
            }
            QStringList typed;
            for (const QString& line : Doc.Lines())
                if (IsUserLine(line))
                    typed << line;
            Dialogs.Clear();
            Life.actSaveProjectExecute();
            ASSERT_TRUE(Life.LastGenerationSucceeded) << where.toStdString() << " step " << step << ": "
                                                      << (Dialogs.Shown.empty() ? std::string() : Dialogs.Last().Content.toStdString());
            generated = true;
            const QStringList events = FileLines(EventsFile());
            for (const QString& line : typed)
                if (!events.contains(line))
                    losses << QStringLiteral("%1 step %2: editor line \"%3\"").arg(where).arg(step).arg(line);
            for (const auto& [path, line] : onDisk) {
                bool kept = FileLines(path).contains(line);
                for (const auto& entry : Compare.Entries)
                    kept = kept || (entry.FileName2 == path && FileLines(entry.FileName1).contains(line));
                // A file the merge leaves alone (a Pascal or Basic objects unit) keeps the user's copy in History.
                kept = kept || FileLines(Folder.File(QStringLiteral("walk%1_Code/History/Modified/").arg(round)) + QFileInfo(path).fileName()).contains(line);
                if (!kept)
                    losses << QStringLiteral("%1 step %2: line \"%3\" of %4").arg(where).arg(step).arg(line, QFileInfo(path).fileName());
            }
            onDisk.clear();
            const TMyScreen& screen = *State.CurrentScreen;
            QStringList named = eve ? QStringList{screen.OnUp, screen.OnDown, screen.OnPress, screen.OnTagChange} : QStringList();
            for (int i = 0; i < screen.Diagram()->ControlCount(); ++i)
                if (IKvEvents* e = Kv<IKvEvents>(screen.Diagram()->Control(i)))
                    named << e->GetOnUp() << e->GetOnDown() << e->GetOnClick() << e->GetOnPress();
            for (const QString& handler : named)
                if (!handler.isEmpty() && !HasRoutine(events, language, handler))
                    losses << QStringLiteral("%1 step %2: no routine for %3").arg(where).arg(step).arg(handler);
        }
    }
    EXPECT_TRUE(losses.isEmpty()) << losses.join(u'\n').toStdString();
}

namespace {

// A handler's routine as a user writes it: its lines, "@" standing for the user's body line.
struct THeadCase {
    int Language;
    const char* Routine;
};

const char* const CompilerOf[] = {"", "korvaC PRO for PIC", "korvaPascal PRO for PIC", "korvaBasic PRO for PIC"};

QString BodyLine(int language)
{
    return language == 1 ? QStringLiteral("  int kept = 0;") : language == 2 ? QStringLiteral("  kept := 0;") : QStringLiteral("  kept = 0");
}

QStringList RoutineLines(const THeadCase& c)
{
    return QString::fromLatin1(c.Routine).replace(u'@', BodyLine(c.Language)).split(u'\n');
}

// The C files of the code folder compile with gcc against our header of the target (EVE: every one; classic:
// the events code).
void ExpectTheCodeFolderCompiles(const QString& folder, bool eve, const QStringList& reported)
{
    if (eve) {
        TOutputSet output;
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.c"), QStringLiteral("*.h")}, QDir::Files)) {
            QStringList lines;
            ReadTextFileLines(folder + name, lines);
            output.Create(folder + name);
            output.SetLines(folder + name, lines);
        }
        ExpectEveryCFileCompiles(output, reported);
        return;
    }
    QTemporaryDir builtIn;
    QFile(builtIn.filePath(QStringLiteral("built_in.h"))).open(QIODevice::WriteOnly);
    // The events code: the driver of a new project still waits for its connections.
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*_events_code.c")}, QDir::Files)) {
        QStringList args = ClassicGccOptions(folder);
        args << QStringLiteral("-I") + builtIn.path() << QStringLiteral("-fsyntax-only") << folder + name;
        EXPECT_EQ(RunClassicGcc(args).toStdString(), "") << name.toStdString();
    }
}

} // namespace

// The routine of a handler the design names, written by the user in the forms the dialect allows (a comment after
// the head, the body's brace or "begin" on a later line, a blank line before the body, "(void)", another letter
// case in Pascal and Basic): every save with generation keeps it as the one routine of the handler, body and
// all, adds no empty routine, and the C code compiles. Classic and EVE.
TEST_F(TUserCodeKept, AHandlerRoutineIsOneRoutineHoweverItsHeadIsWritten)
{
    const THeadCase cases[] = {
        {1, "void GoNext(void) // go to the next screen\n{\n@\n}"},
        {1, "void GoNext() /* go */ {\n@\n}"},
        {1, "void GoNext(void)\n\n{\n@\n}"},
        {1, "void\nGoNext()\n/* next */\n{\n@\n}"},
        {2, "procedure GoNext(); // go to the next screen\nbegin\n@\nend;"},
        {2, "PROCEDURE GONEXT;\n\nBEGIN\n@\nEND;"},
        {2, "procedure GoNext() { go };\n(* body *)\nbegin\n@\nend;"},
        {2, "procedure\n  goNext();\nbegin\n@\nend;"},
        {3, "sub procedure GoNext() ' go to the next screen\n@\nend sub"},
        {3, "SUB PROCEDURE GONEXT()\n\n@\nEND SUB"},
        {3, "Sub Procedure goNext() rem go\n@\nend sub"},
    };
    int round = 0;
    for (const char* controller : {"HX8347-D", "FT810"})
        for (const THeadCase& c : cases) {
            const bool eve = controller[0] == 'F';
            SCOPED_TRACE(std::string(controller) + ": " + c.Routine);
            TDiagramControl* button = NextProject(QStringLiteral("heads%1.lmdk").arg(++round), controller, CompilerOf[c.Language]);
            Kv<IKvEvents>(button)->SetOnClick(QStringLiteral("GoNext"));
            ASSERT_TRUE(SaveAndGenerate());
            EXPECT_EQ(Handlers(FileLines(EventsFile())).filter(QStringLiteral("GoNext")).size(), 1); // an empty one

            // The generated routine replaced by the user's.
            QStringList lines = Doc.Lines();
            const qsizetype marker = lines.indexOf(QRegularExpression(QStringLiteral("^(//|') Event Handlers$")));
            ASSERT_GE(marker, 0) << lines.join(u'\n').toStdString();
            lines = lines.mid(0, marker + 1) << RoutineLines(c);
            if (c.Language != 1)
                lines << QStringLiteral("end.");
            TypeIntoEditor(lines);
            for (int save = 0; save < 2; ++save) {
                SCOPED_TRACE(save);
                ASSERT_TRUE(SaveAndGenerate());
                const QStringList handlers = Handlers(FileLines(EventsFile()));
                EXPECT_EQ(handlers.filter(QStringLiteral("GoNext"), Qt::CaseInsensitive).size(), 1) << handlers.join(u'\n').toStdString();
                const QStringList routine = RoutineLines(c);
                EXPECT_EQ(handlers.mid(handlers.indexOf(routine.first()), routine.size()), routine) << handlers.join(u'\n').toStdString();
                EXPECT_EQ(Reported.filter(QStringLiteral("Empty routines")), QStringList());
            }
            if (c.Language == 1)
                ExpectTheCodeFolderCompiles(State.Project.Context().OutputFolder, eve, Reported);
        }
}

// A unit the user adds to the head of a Pascal or Basic events code stays in the head, after the generated ones,
// through every save with generation; nothing is said of it. Classic and EVE.
TEST_F(TUserCodeKept, AUnitAddedToTheHeadStaysThere)
{
    int round = 0;
    for (const char* controller : {"HX8347-D", "FT810"})
        for (const int language : {2, 3}) {
            SCOPED_TRACE(std::string(controller) + (language == 2 ? " Pascal" : " Basic"));
            NextProject(QStringLiteral("units%1.lmdk").arg(++round), controller, CompilerOf[language]);
            ASSERT_TRUE(SaveAndGenerate());
            QStringList lines = Doc.Lines();
            qsizetype at = -1;
            if (language == 2) {
                at = lines.indexOf(QRegularExpression(QStringLiteral("^uses .*;$")));
                ASSERT_GE(at, 0) << lines.join(u'\n').toStdString();
                lines[at].chop(1);
                lines[at] += QStringLiteral(", MyUnit;");
            } else {
                for (qsizetype i = 0; i < lines.size(); ++i)
                    if (lines[i].startsWith(QLatin1String("include ")))
                        at = i;
                ASSERT_GE(at, 0) << lines.join(u'\n').toStdString();
                lines.insert(++at, QStringLiteral("include MyModule"));
            }
            const QStringList head = lines.mid(0, at + 1);
            TypeIntoEditor(lines);
            for (int save = 0; save < 2; ++save) {
                SCOPED_TRACE(save);
                ASSERT_TRUE(SaveAndGenerate());
                const QStringList file = FileLines(EventsFile());
                EXPECT_EQ(file.mid(0, head.size()), head) << file.join(u'\n').toStdString();
                EXPECT_EQ(file.filter(language == 2 ? QStringLiteral("MyUnit") : QStringLiteral("MyModule")).size(), 1);
                EXPECT_EQ(Reported.filter(QStringLiteral("moved")), QStringList());
            }
        }
}

// With touch off, a polling call the switch cannot comment out (a Basic call after other code on its line) stays
// as the user wrote it and the generation's report names it. Classic and EVE.
TEST_F(TUserCodeKept, APollingCallTheSwitchCannotChangeIsNamed)
{
    struct TCase {
        const char* Controller;
        const char* Call;
        const char* Box;
    };
    int round = 0;
    for (const TCase& c : {TCase{"HX8347-D", "Check_TP()", "EnableTPCheckBox"}, TCase{"FT810", "ProcessLMDKStack()", "EnableTPCheckBox_FT800"}}) {
        SCOPED_TRACE(c.Controller);
        NextProject(QStringLiteral("poll%1.lmdk").arg(++round), c.Controller, CompilerOf[3]);
        TSettingsField* box = State.Project.Settings().Form.Find(QLatin1String(c.Box));
        ASSERT_NE(box, nullptr);
        box->SetChecked(true);
        ASSERT_TRUE(SaveAndGenerate());
        const TGenerationContext& context = State.Project.Context();
        const QString main = context.OutputFolder + context.ProjectName + QStringLiteral("_main.kbas");
        QStringList lines = FileLines(main);
        const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("^\\s*") + QRegularExpression::escape(QLatin1String(c.Call)) + u'$'));
        ASSERT_GE(at, 0) << lines.join(u'\n').toStdString();
        const QString shared = QStringLiteral("    if Ready then ") + QLatin1String(c.Call);
        lines[at] = shared;
        ASSERT_TRUE(WriteTextFileLines(main, lines));

        box->SetChecked(false);
        Reported.clear();
        ASSERT_TRUE(SaveAndGenerate());
        EXPECT_TRUE(FileLines(main).contains(shared));
        const QStringList named = Reported.filter(QStringLiteral("still call the touch polling"));
        ASSERT_EQ(named.size(), 1) << Reported.join(u'\n').toStdString();
        EXPECT_TRUE(named.first().contains(QStringLiteral("line %1: ").arg(at + 1) + shared.trimmed())) << named.first().toStdString();
        EXPECT_TRUE(named.first().contains(context.ProjectName + QStringLiteral("_main.kbas")));
    }
}
