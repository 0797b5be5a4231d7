// The shipped examples and a new project on each shipped board, as a user meets them: a program folder with the
// shipped board definitions, controller catalogue and resources, the example copied with its code folder and
// opened (or a project created and its board chosen) through the lifecycle, Generate Code with the program's
// own font engine, in C, Pascal and Basic. Every generated C file compiles with gcc against our header of the
// target; the C program, linked with our recording stand-in of the target libraries, starts up and draws every
// screen, and every visible component is drawn at its place.
#include "LifecycleFixture.h"

#include "../gen_classic/ClassicGcc.h"
#include "../gen_eve/EveGcc.h"

#include "app/FamilyGeneration.h"
#include "app/ProjectSettingsDialog.h"
#include "components/ComponentKinds.h"
#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "emit/FreeTypeFontEngine.h"
#include "gen_classic/ClassicProjectGeneration.h"
#include "gen_eve/EveProjectGeneration.h"
#include "platform/Registry.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ControlRegistry.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"
#include "project/MyScreen.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

const QString ProgramFiles = QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/");

// A generated file's lines (Windows-1252, CR LF).
QStringList FileLines(const QString& path)
{
    QStringList lines;
    ReadTextFileLines(path, lines);
    return lines;
}

// One visible component as the designer holds it: kind, name and place.
struct TPlaced {
    QString Kind, Name;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct TScreenInfo {
    QString Name;
    bool Static = false;
    std::vector<TPlaced> Components;
};

// What one generation in one language left: the code folder, its files, the messages and the error.
struct TGenerated {
    QString Folder;
    QString Error;    // the generation failed (the dialog's text)
    QStringList Messages;
};

class ShippedProjects : public TLifecycleTest {
protected:
    TClassicProjectGeneration Classic;
    TEveProjectGeneration Eve;
    TFamilyProjectGeneration Family{Classic, Eve};
    TFreeTypeFontEngine Fonts; // the program's own engine
    TFontEngineScope FontScope{Fonts};

    void SetUp() override
    {
        for (const char* folder : {"Board Defs", "Resources", "Images"}) {
            const QDir from(ProgramFiles + QLatin1String(folder));
            for (const QString& name : from.entryList(QDir::Files))
                Folder.WriteFile(QLatin1String(folder) + u'/' + name, ReadAll(from.filePath(name)));
        }
        TLifecycleTest::SetUp();
        State.Project.Settings().Initialize(TRegistry()); // as the main window does at start
        Life.Generation = &Family;
        Dialogs.Clear();
    }
    void TearDown() override { ControlRegistry().Clear(); }

    TProjectSettings& Settings() { return State.Project.Settings(); }

    // The shipped example and its code folder, copied into the program folder's "Projects".
    QString CopyExample(const QString& name)
    {
        const QString base = QFileInfo(name).completeBaseName();
        QDirIterator files(ProgramFiles + QStringLiteral("Projects"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString relative = path.mid(ProgramFiles.size() + 9);
            if (relative == name || relative.startsWith(base + QStringLiteral("_Code/")))
                Folder.WriteFile(QStringLiteral("Projects/") + relative, ReadAll(path));
        }
        return Folder.File(QStringLiteral("Projects/") + name);
    }

    // Generate Code, answering "No" to seeing the code.
    TGenerated Generate()
    {
        Dialogs.Clear();
        Dialogs.Answer(7);
        Classic.LastReport = TGenerationReport();
        Eve.LastReport = TEveGenerationReport();
        Life.GenerateCodeClick();
        TGenerated g;
        g.Folder = State.Project.Context().OutputFolder;
        for (const TTaskDialogSpec& shown : Dialogs.Shown)
            if (shown.Instruction == QLatin1String("Code generation failed") || shown.MainIcon == TTaskIcon::Error)
                g.Error += shown.Instruction + u' ' + shown.Content + u'\n';
        g.Messages << Classic.LastReport.Messages << Eve.LastReport.Messages;
        for (const TTaskDialogSpec& shown : Dialogs.Shown)
            g.Messages << shown.Instruction + u' ' + shown.Content;
        return g;
    }

    std::vector<TScreenInfo> ScreensOfProject() const
    {
        std::vector<TScreenInfo> screens;
        for (const auto& s : State.Screens) {
            TScreenInfo info;
            info.Name = s->Name;
            info.Static = s->Static;
            for (int i = 0; i < s->Diagram()->ControlCount(); ++i) {
                TDiagramControl* c = s->Diagram()->Control(i);
                IKvVisible* v = Kv<IKvVisible>(c);
                if (v && !v->GetVisible())
                    continue;
                const QRect r = c->BoundsRect().toRect();
                info.Components.push_back({c->ClassName(), c->Name, r.left(), r.top(), r.width(), r.height()});
            }
            screens.push_back(info);
        }
        return screens;
    }

    // Adds a component of the kind to the screen at the place, as a drop from the palette does.
    TDiagramControl* Drop(TMyScreen* screen, const char* kind, const QString& name, int left, int top, int width, int height)
    {
        TFactoryContext context;
        std::unique_ptr<TDiagramControl> c = CreateComponent(QLatin1String(kind), context);
        EXPECT_TRUE(c) << kind;
        if (!c)
            return nullptr;
        c->Name = name;
        auto* block = dynamic_cast<TDiagramBlock*>(c.get());
        EXPECT_TRUE(block) << kind;
        if (!block)
            return nullptr;
        block->Left = left;
        block->Top = top;
        block->Width = width;
        block->Height = height;
        TDiagramControl* added = screen->Diagram()->AddControl(std::move(c));
        State.Modified = true;
        return added;
    }
};

// ------------------------------------------------------------------------------------------------ checks

// No field left to the user: no message about missing fields, no "Todo" in any generated file.
void ExpectComplete(const TGenerated& g)
{
    EXPECT_EQ(g.Error.toStdString(), "");
    EXPECT_FALSE(g.Messages.join(u'\n').contains(QLatin1String("not declared"))) << g.Messages.join(u'\n').toStdString();
    const QDir folder(g.Folder);
    ASSERT_TRUE(folder.exists()) << g.Folder.toStdString();
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QStringList lines = FileLines(folder.filePath(name));
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains(QLatin1String("Todo"), Qt::CaseInsensitive)) << name.toStdString() << ": " << line.toStdString();
    }
}

// Every handler the driver names (a component's or a screen's event) has its routine in the events code.
void ExpectHandlersDefined(const TGenerated& g, const QString& project, const QString& ext, const QStringList& handlers)
{
    const QStringList events = FileLines(g.Folder + project + QStringLiteral("_events_code") + ext);
    for (const QString& handler : handlers) {
        const QRegularExpression head(QStringLiteral("^\\s*(void|procedure|sub procedure)\\s+") + handler + QStringLiteral("\\s*\\(.*"),
                                      QRegularExpression::CaseInsensitiveOption);
        EXPECT_TRUE(events.indexOf(head) >= 0) << handler.toStdString() << " has no routine in the events code";
    }
}

// The handler names the components and screens of the project refer to.
QStringList HandlerNames(const std::vector<std::unique_ptr<TMyScreen>>& screens)
{
    QStringList names;
    for (const auto& s : screens) {
        for (const QString& h : {s->OnPress, s->OnUp, s->OnDown})
            if (!h.isEmpty() && !names.contains(h))
                names << h;
        for (int i = 0; i < s->Diagram()->ControlCount(); ++i)
            if (IKvEvents* e = Kv<IKvEvents>(s->Diagram()->Control(i)))
                for (const QString& h : {e->GetOnPress(), e->GetOnUp(), e->GetOnDown(), e->GetOnClick()})
                    if (!h.isEmpty() && !names.contains(h))
                        names << h;
    }
    return names;
}

// The numbers of a recorded call "Name(a,b,...)".
QList<int> Arguments(const QString& call)
{
    QList<int> numbers;
    const qsizetype open = call.indexOf(u'(');
    for (const QString& part : call.mid(open + 1, call.size() - open - 2).split(u',')) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok)
            numbers << n;
    }
    return numbers;
}

// Whether one of the drawing calls of a screen's trace lies at the component's place: a shape, text or image
// whose first point is inside the component's rectangle (a circle by its centre, a line by an end point).
bool DrawnAt(const QStringList& trace, const TPlaced& c)
{
    static const QRegularExpression drawing(
        QStringLiteral("(Rectangle|Rectangle_Round_Edges|Circle|Line|Write_Text|Write_Const_Text|Image|Image_Jpeg|Ext_Image|"
                       "Box|BoxRound|Bar|Text|Bitmap|Sketch|Spinner|Toggle|Button|Gauge|Slider|Clock|Dial|Progress|Scrollbar|Keys)"
                       "[A-Za-z_]*\\("));
    for (const QString& call : trace) {
        const qsizetype open = call.indexOf(u'(');
        if (open < 0 || !drawing.match(call).hasMatch())
            continue;
        const QString name = call.left(open);
        const QList<int> n = Arguments(call);
        if (name.endsWith(QLatin1String("Write_Text")) || name.endsWith(QLatin1String("Write_Const_Text"))
            || name.endsWith(QLatin1String("Text"))) {
            // "Write_Text(text,x,y)": the text may hold commas; its place is the last two numbers.
            if (n.size() < 2)
                continue;
            const int x = n[n.size() - 2], y = n[n.size() - 1];
            if (x >= c.Left && x < c.Left + c.Width && y >= c.Top && y < c.Top + c.Height)
                return true;
            continue;
        }
        if (n.size() < 2)
            continue;
        if (n[0] >= c.Left && n[0] <= c.Left + c.Width && n[1] >= c.Top && n[1] <= c.Top + c.Height)
            return true;
    }
    return false;
}

// ------------------------------------------------------------------------------------------- classic run

// The test's main of a classic program: start-up, then every screen drawn.
QString ClassicMain(const QString& project, const std::vector<TScreenInfo>& screens)
{
    bool anyStatic = false;
    for (const TScreenInfo& s : screens)
        anyStatic = anyStatic || s.Static;
    QString main = QStringLiteral("#include \"%1_objects.h\"\nint puts(const char *text);\nint main(void)\n{\n"
                                  "  puts(\"== start\");\n  Start_TP();\n").arg(project);
    for (const TScreenInfo& s : screens)
        main += QStringLiteral("  puts(\"== %1\");\n  DrawScreen(%2);\n")
                    .arg(s.Name, anyStatic ? s.Name + QStringLiteral("ScreenID") : u'&' + s.Name);
    return main + QStringLiteral("  return 0;\n}\n");
}

// Compiles every C file of the folder on its own, then links the program with the recording stand-in and runs
// it; the trace, or the error.
QString BuildAndRunClassic(const QString& folder, const QString& project, const std::vector<TScreenInfo>& screens,
                           QString* error)
{
    QTemporaryDir dir;
    const QString work = dir.path();
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        QFile::copy(QDir(folder).filePath(name), work + u'/' + name);
    QFile builtIn(work + QStringLiteral("/built_in.h"));
    builtIn.open(QIODevice::WriteOnly);
    builtIn.close();
    for (const QString& name : QDir(work).entryList({QStringLiteral("*.c"), QStringLiteral("*.h")}, QDir::Files)) {
        if (name == QLatin1String("built_in.h"))
            continue;
        QStringList args = ClassicGccOptions(work);
        args << QStringLiteral("-fsyntax-only") << QStringLiteral("-x") << QStringLiteral("c") << work + u'/' + name;
        const QString failed = RunClassicGcc(args);
        if (!failed.isEmpty()) {
            *error += name + QStringLiteral(": ") + failed;
        }
    }
    if (!error->isEmpty())
        return {};
    QFile main(work + QStringLiteral("/test_main.c"));
    main.open(QIODevice::WriteOnly);
    main.write(ClassicMain(project, screens).toLatin1());
    main.close();
    QStringList args = ClassicGccOptions(work);
    for (const char* suffix : {"_driver.c", "_resources.c", "_events_code.c"})
        if (QFileInfo::exists(work + u'/' + project + QLatin1String(suffix)))
            args << work + u'/' + project + QLatin1String(suffix);
    // The stand-in defines what the header declares: it is built on its own, without the header forced in.
    *error = RunClassicGcc({QStringLiteral("-std=gnu89"), QStringLiteral("-funsigned-char"), QStringLiteral("-m32"),
                            QStringLiteral("-fcommon"), QStringLiteral("-Dcode="), QStringLiteral("-Dfar="), QStringLiteral("-c"),
                            ClassicTargetFolder() + QStringLiteral("classic_recording_fake.c"), QStringLiteral("-o"),
                            work + QStringLiteral("/fake.o")});
    if (!error->isEmpty())
        return {};
    args << work + QStringLiteral("/test_main.c") << work + QStringLiteral("/fake.o") << QStringLiteral("-o")
         << work + QStringLiteral("/program");
    *error = RunClassicGcc(args);
    if (!error->isEmpty())
        return {};
    return Run32Bit(work + QStringLiteral("/program"), error);
}

// ---------------------------------------------------------------------------------------------- EVE run

QString EveMain(const QString& project, const std::vector<TScreenInfo>& screens, bool byId)
{
    QString main = QStringLiteral("#include \"%1_objects.h\"\nint puts(const char *text);\nint main(void)\n{\n"
                                  "  puts(\"== start\");\n  InitLMDKStack();\n").arg(project);
    for (const TScreenInfo& s : screens)
        main += QStringLiteral("  puts(\"== %1\");\n  DrawScreen(%2);\n").arg(s.Name, byId ? s.Name + QStringLiteral("ScreenID") : u'&' + s.Name);
    return main + QStringLiteral("  return 0;\n}\n");
}

QString BuildAndRunEve(const QString& folder, const QString& project, const std::vector<TScreenInfo>& screens,
                       QString* error)
{
    QTemporaryDir dir;
    const QString work = dir.path();
    // The generated object type constants give way to the header's enumeration (a const is no case label in C).
    static const QRegularExpression constant(QStringLiteral("^(extern )?const LMDK_OT_[A-Z]+ *(= *\\d+)?;"));
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile out(work + u'/' + name);
        out.open(QIODevice::WriteOnly);
        if (name.endsWith(QLatin1String(".c")) || name.endsWith(QLatin1String(".h"))) {
            QStringList kept;
            for (const QString& line : FileLines(QDir(folder).filePath(name)))
                if (!constant.match(line).hasMatch())
                    kept << line;
            out.write(kept.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        } else {
            out.write(ReadAll(QDir(folder).filePath(name)));
        }
    }
    QFile builtIn(work + QStringLiteral("/built_in.h"));
    builtIn.open(QIODevice::WriteOnly);
    builtIn.close();
    const bool byId = FileLines(work + u'/' + project + QStringLiteral("_objects.h")).contains(QStringLiteral("void DrawScreen(unsigned int aScreenID);"));
    QFile main(work + QStringLiteral("/test_main.c"));
    main.open(QIODevice::WriteOnly);
    main.write(EveMain(project, screens, byId).toLatin1());
    main.close();
    QStringList args = EveGccOptions(work);
    args << QStringLiteral("-Werror=implicit-function-declaration");
    for (const char* suffix : {"_driver.c", "_resources.c", "_events_code.c"})
        args << work + u'/' + project + QLatin1String(suffix);
    // The stand-in records the FT800 library; the FT81x controllers' library is the same under its own prefix.
    QByteArray fake = ReadAll(QStringLiteral(LUMIDESK_FIXTURES "/gen_eve/target/eve_recording_fake.c"));
    if (FileLines(work + u'/' + project + QStringLiteral("_driver.c")).join(u'\n').contains(QLatin1String("FT810_")))
        fake.replace("FT800_", "FT810_").replace("TFT800", "TFT810");
    QFile fakeFile(work + QStringLiteral("/eve_recording_fake.c"));
    fakeFile.open(QIODevice::WriteOnly);
    fakeFile.write(fake);
    fakeFile.close();
    args << work + QStringLiteral("/test_main.c") << fakeFile.fileName() << QStringLiteral("-o") << work + QStringLiteral("/program");
    *error = RunClassicGcc(args);
    if (!error->isEmpty())
        return {};
    return Run32Bit(work + QStringLiteral("/program"), error);
}

} // namespace

// ------------------------------------------------------------------------------------------------ tests

const char* const Languages[] = {"korvaC", "korvaPascal", "korvaBasic"};

QString SourceExt(const QString& compiler)
{
    return compiler.startsWith(QLatin1String("korvaPascal")) ? QStringLiteral(".kpas")
           : compiler.startsWith(QLatin1String("korvaBasic")) ? QStringLiteral(".kbas")
                                                               : QStringLiteral(".c");
}

// Generates the open project in its compiler's language and checks it; for C builds and runs the program:
// start-up, then every screen with every visible component at its place.
class ShippedRun : public ShippedProjects {
protected:
    void GenerateCheckAndRun(const QString& project)
    {
        const std::vector<TScreenInfo> screens = ScreensOfProject();
        const QStringList handlers = HandlerNames(State.Screens);
        const bool eve = Settings().ControllerKind() >= DisplayCtl::_ctFT800 && Settings().ControllerKind() <= DisplayCtl::_ctFT811;
        const QString ext = SourceExt(Settings().CompilerCB.Text());
        const TGenerated g = Generate();
        ExpectComplete(g);
        ExpectHandlersDefined(g, project, ext, handlers);
        if (ext != QLatin1String(".c"))
            return;
        QString error;
        const QString trace = eve ? BuildAndRunEve(g.Folder, project, screens, &error)
                                  : BuildAndRunClassic(g.Folder, project, screens, &error);
        ASSERT_EQ(error.toStdString(), "");
        const QMap<QString, QStringList> runs = SplitScenarios(trace);
        EXPECT_FALSE(runs.value(QStringLiteral("start")).isEmpty()) << trace.toStdString();
        for (const TScreenInfo& s : screens) {
            const QStringList drawn = runs.value(s.Name);
            for (const TPlaced& c : s.Components)
                EXPECT_TRUE(DrawnAt(drawn, c)) << s.Name.toStdString() << "." << c.Name.toStdString() << " ("
                                              << c.Kind.toStdString() << " at " << c.Left << "," << c.Top
                                              << ") is not drawn:\n"
                                              << drawn.join(u'\n').toStdString();
        }
    }

    // The device, the display and touch connection lines and the resistive panel's values of the file, put over
    // what the board and controller rules left while the file was read: what opening a project is to restore. A
    // device the list does not hold is taken as the window takes a typed one (its rule sets the architecture).
    void RestoreStoredValues(const QStringList& lines)
    {
        TProjectSettings& s = Settings();
        const bool eve = s.ControllerKind() >= DisplayCtl::_ctFT800 && s.ControllerKind() <= DisplayCtl::_ctFT811;
        const std::pair<const char*, const char*> resistive[] = {{"READX_ADCHNO", "READ_X_CH_NO"}, {"READY_ADCHNO", "READ_Y_CH_NO"},
                                                                 {"THRESHOLD", "ADC_THRESHOLD"}, {"XMIN", "XMIN_Edit"},
                                                                 {"XMAX", "XMAX_Edit"}, {"YMIN", "YMIN_Edit"}, {"YMAX", "YMAX_Edit"}};
        QString block;
        QList<std::pair<QString, QString>> values[2]; // before and after the connection lines are placed
        for (const QString& line : lines) {
            if (line.endsWith(QLatin1String("_START")) || line.endsWith(QLatin1String("_END"))) {
                block = line.endsWith(QLatin1String("_START")) ? line.chopped(6) : QStringLiteral("PROJECT_INFO");
                continue;
            }
            const QString key = line.section(u'=', 0, 0).trimmed();
            const QString value = line.section(u'=', 1).trimmed();
            if (line.indexOf(u'=') < 0 || value.isEmpty())
                continue;
            const bool top = block == QLatin1String("PROJECT_INFO");
            if (top && key == QLatin1String("DEVICE")) {
                const int index = s.DeviceCB.IndexOfItem(value);
                if (index >= 0)
                    s.DeviceCB.SetItemIndex(index);
                else
                    s.DeviceCB.SetText(value);
            }
            for (const auto& [stored, field] : resistive)
                if (top && key == QLatin1String(stored))
                    values[1] << std::pair{QLatin1String(field), value};
            if (block == QLatin1String("TP_CONNECTION"))
                values[1] << std::pair{key, value};
            if (block == QLatin1String("TFT_CONNECTION"))
                values[0] << std::pair{key, value};
        }
        for (const auto& [key, value] : values[0]) {
            if (eve) {
                for (TSettingsField* f : s.Field("TFT_Connections_GB_FT800").Children())
                    if (f->Name().compare(key + QStringLiteral("_FT800"), Qt::CaseInsensitive) == 0) {
                        if (f->Kind() == TFieldKind::CheckBox)
                            f->SetChecked(value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0);
                        else
                            f->SetText(value);
                    }
                continue;
            }
            for (int n = 0; n <= 27; ++n) {
                TSettingsField& edit = s.Field(QStringLiteral("LabeledEdit%1").arg(n));
                if (edit.Visible() && edit.LabelCaption() == key)
                    edit.SetText(value);
            }
        }
        for (const auto& [key, value] : values[1])
            if (TSettingsField* f = s.Form.Find(key))
                f->SetText(value);
    }

    // The example as a user of each compiler of its family keeps it: the shipped file, its compiler line naming
    // that language's compiler (the C example as shipped), opened with its code folder.
    void Example(const QString& name, bool restore)
    {
        const QString base = QFileInfo(name).completeBaseName();
        for (const char* language : Languages) {
            SCOPED_TRACE(language);
            const QString file = CopyExample(name);
            QStringList lines = FileLines(file);
            const qsizetype at = lines.indexOf(QRegularExpression(QStringLiteral("^COMPILER +=.*")));
            ASSERT_GE(at, 0);
            lines[at].replace(QRegularExpression(QStringLiteral("korva(C|Pascal|Basic) ")), QLatin1String(language) + u' ');
            Folder.WriteFile(QStringLiteral("Projects/") + name, JoinLinesCRLF(lines).toLatin1());
            ASSERT_TRUE(Life.OpenProject(file));
            if (restore)
                RestoreStoredValues(lines);
            ASSERT_TRUE(Settings().CompilerCB.Text().startsWith(QLatin1String(language) + u' '));
            GenerateCheckAndRun(base);
            EXPECT_FALSE(Life.DoCloseProject());
        }
    }
};

// Opened as the program opens it.
TEST_F(ShippedRun, Thermostat) { Example(QStringLiteral("Thermostat.lmdk"), false); }

// The same with the values the file stores put back after opening, as the fixed opening will leave them.
TEST_F(ShippedRun, ThermostatWithItsStoredValues) { Example(QStringLiteral("Thermostat.lmdk"), true); }

TEST_F(ShippedRun, EveDemo) { Example(QStringLiteral("EveDemo.lmdk"), false); }

TEST_F(ShippedRun, EveDemoWithItsStoredValues) { Example(QStringLiteral("EveDemo.lmdk"), true); }

// ----------------------------------------------------------------------------- compiler changes on a board

// The values of the project file's settings that describe the board (device, clock, pins, calibration), by key;
// a connection line's key names its block.
QMap<QString, QString> BoardLines(const QStringList& lines)
{
    QMap<QString, QString> values;
    QString block;
    for (const QString& line : lines.mid(lines.indexOf(QStringLiteral("PROJECT_INFO_START")) + 1)) {
        if (line == QLatin1String("ADC_CODE_START"))
            break;
        if (line.endsWith(QLatin1String("_START")) || line.endsWith(QLatin1String("_END"))) {
            block = line.endsWith(QLatin1String("_START")) && line != QLatin1String("PROJECT_INFO_START") ? line.chopped(6) + u'.' : QString();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        const QString key = line.left(eq).trimmed();
        if (eq > 0 && key != QLatin1String("COMPILER") && key != QLatin1String("VERSION"))
            values[block + key] = line.mid(eq + 1).trimmed();
    }
    return values;
}

class CompilerChangeOnBoard : public ShippedRun {
protected:
    // The compiler chosen in the "Project Settings" window as the user does it (every question answered "Yes"),
    // OK, then Save (which generates); the questions the change asked.
    QStringList ChangeCompilerAndSave(const QString& compiler)
    {
        TProjectSettingsDialog window(State);
        window.Views.AskBoardName = [](QString&) { return false; };
        window.Views.LoadGeneratedCodeView = Life.Views.LoadGeneratedCodeView;
        Settings().FOpenedLanguage = Settings().FLanguage;
        Settings().FOpenedArchitecture = Settings().FArchitecture;
        window.FormShow();
        Dialogs.Clear();
        Dialogs.OnShow = [this](const TTaskDialogSpec&) { Dialogs.Answer(mrYes); };
        const int index = Settings().CompilerCB.IndexOfItem(compiler);
        EXPECT_GE(index, 0) << compiler.toStdString();
        Settings().CompilerCB.SetItemIndex(index);
        QStringList asked;
        for (const TTaskDialogSpec& shown : Dialogs.Shown)
            asked << shown.Instruction;
        Dialogs.OnShow = nullptr;
        EXPECT_EQ(window.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::Closed);
        Dialogs.Clear();
        Life.actSaveProjectExecute();
        EXPECT_TRUE(Life.LastGenerationSucceeded) << compiler.toStdString();
        return asked;
    }
    // The compiler project file of the compiler's code folder.
    QStringList CompilerProject(const QString& compiler, const QString& extension) const
    {
        const QFileInfo project(State.ProjectFileName);
        return FileLines(project.absolutePath() + u'/' + project.completeBaseName() + QStringLiteral("_Code/") + compiler + u'/'
                         + project.completeBaseName() + extension);
    }
};

// The shipped Thermostat, a "Custom" board on an STM32F407VG with typed pins, through every compiler for ARM, OK
// and Save each time: only its own Init_MCU and Init_ADC are asked about (kept), never its pins; the saved file
// keeps the device, clock, every pin and the calibration, the architecture stays the ST one; the C it then
// generates compiles and draws.
TEST_F(CompilerChangeOnBoard, ThermostatKeepsItsBoardThroughEveryCompilerForArm)
{
    const QString file = CopyExample(QStringLiteral("Thermostat.lmdk"));
    const QMap<QString, QString> shipped = BoardLines(FileLines(file));
    ASSERT_EQ(shipped.value(QStringLiteral("DEVICE")), "STM32F407VG");
    ASSERT_EQ(shipped.value(QStringLiteral("TFT_CONNECTION.TFT_DataPort_Hi")), "GPIOE_ODR");
    ASSERT_TRUE(Life.OpenProject(file));
    ASSERT_EQ(Settings().FArchitecture, 7);
    for (const char* compiler : {"korvaPascal PRO for ARM", "korvaBasic PRO for ARM", "korvaC PRO for ARM"}) {
        SCOPED_TRACE(compiler);
        EXPECT_EQ(ChangeCompilerAndSave(QLatin1String(compiler)), QStringList{"Keep your code?"});
        EXPECT_EQ(Settings().FArchitecture, 7);
        const QStringList saved = FileLines(file);
        EXPECT_TRUE(saved.contains(QStringLiteral("COMPILER      = ") + QLatin1String(compiler)));
        const QMap<QString, QString> board = BoardLines(saved);
        for (auto it = shipped.begin(); it != shipped.end(); ++it)
            EXPECT_EQ(board.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    }
    GenerateCheckAndRun(QStringLiteral("Thermostat"));
    EXPECT_TRUE(CompilerProject(QStringLiteral("korvaC PRO for ARM"), QStringLiteral(".kcpar")).contains(QStringLiteral("Name=STM32F407VG")));
}

// A new EVE project on the "Custom" board with an FT810 and an STM32F407VG: through C, Pascal and back to C, each
// compiler project names the STM32 device and lists the STM32 libraries only.
TEST_F(CompilerChangeOnBoard, EveCustomBoardCompilerProjectsNameTheDeviceOfTheirLibraries)
{
    const QString file = Folder.File(QStringLiteral("Projects/EveStm.lmdk"));
    QDir().mkpath(Folder.File(QStringLiteral("Projects")));
    Life.Views.ShowProjectSettings = [&] {
        TProjectSettingsDialog window(State);
        window.Views.AskBoardName = [](QString&) { return false; };
        window.FormShow();
        TProjectSettings& s = Settings();
        s.BoardCB.SetItemIndex(s.BoardCB.IndexOfItem(QStringLiteral("Custom")));
        s.CompilerCB.SetItemIndex(s.CompilerCB.IndexOfItem(QStringLiteral("korvaC PRO for ARM")));
        s.ControllerCB.SetItemIndex(s.ControllerCB.IndexOfItem(QStringLiteral("FT810")));
        s.SizeCB.SetItemIndex(s.SizeCB.IndexOfItem(QStringLiteral("480x272")));
        s.DeviceCB.SetItemIndex(s.DeviceCB.IndexOfItem(QStringLiteral("STM32F407VG")));
        s.deviceClock.SetText(QStringLiteral("168000000"));
        const std::pair<const char*, const char*> values[] = {
            {"Clock_Frequency_FT800", "60000000"}, {"Scanline_FT800", "0"}, {"HCycle_FT800", "548"}, {"HOffset_FT800", "43"},
            {"HSynch0_FT800", "0"}, {"HSynch1_FT800", "41"}, {"VCycle_FT800", "292"}, {"VOffset_FT800", "12"},
            {"VSynch0_FT800", "0"}, {"VSynch1_FT800", "10"}, {"Clock_Prescaler_FT800", "5"}, {"Touch_Charge_FT800", "6000"},
            {"Touch_Settle_FT800", "3"}, {"Touch_Oversample_FT800", "7"}, {"Touch_Threshold_FT800", "1200"},
            {"Transform_A_FT800", "0"}, {"Transform_B_FT800", "0"}, {"Transform_C_FT800", "0"}, {"Transform_D_FT800", "0"},
            {"Transform_E_FT800", "0"}, {"Transform_F_FT800", "0"}, {"BackLight_Frequency_FT800", "250"},
            {"RST_FT800", "GPIOD_ODR.B14"}, {"CS_FT800", "GPIOD_ODR.B13"}, {"RST_Direction_FT800", "GPIOD_ODR.B14"},
            {"CS_Direction_FT800", "GPIOD_ODR.B13"}, {"SPI_No_FT800", "3"}};
        for (const auto& [field, text] : values)
            s.Field(QLatin1String(field)).SetText(QLatin1String(text));
        return window.Ok_BtnClick() == TProjectSettingsDialog::TOkResult::Closed;
    };
    ASSERT_TRUE(Life.actNewProjectExecute([file] { return file; }));
    ASSERT_TRUE(Settings().IsFT800Project());
    ASSERT_EQ(Settings().DeviceCB.Text(), "STM32F407VG");
    ASSERT_EQ(Settings().FArchitecture, 7);
    Drop(State.CurrentScreen, "TDgrEveButton", QStringLiteral("EveButton1"), 150, 100, 100, 40);
    Life.actSaveProjectExecute();
    ASSERT_TRUE(Life.LastGenerationSucceeded);
    const struct {
        const char* Compiler;
        const char* Extension;
    } steps[] = {{"korvaC PRO for ARM", ".kcpar"}, {"korvaPascal PRO for ARM", ".kppar"}, {"korvaC PRO for ARM", ".kcpar"}};
    bool first = true;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Compiler);
        if (!first) {
            EXPECT_EQ(ChangeCompilerAndSave(QLatin1String(step.Compiler)), QStringList());
        }
        first = false;
        EXPECT_EQ(Settings().DeviceCB.Text(), "STM32F407VG");
        const QStringList project = CompilerProject(QLatin1String(step.Compiler), QLatin1String(step.Extension));
        ASSERT_FALSE(project.isEmpty());
        EXPECT_TRUE(project.contains(QStringLiteral("Name=STM32F407VG"))) << project.join(u'\n').toStdString();
        const QString text = project.join(u'\n');
        EXPECT_TRUE(text.contains(QLatin1String("FT810_Types_STM32"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Stellaris"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("LM3S"))) << text.toStdString();
    }
}

// A new project on each shipped board, in each language: in the project settings of the new project the
// compiler of the language is chosen, then the board; a few components of the kinds the board's family offers
// are dropped on the screen; then the same as for the examples.
class NewProjectOnBoard : public ShippedRun, public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {};

TEST_P(NewProjectOnBoard, GeneratesBuildsAndDraws)
{
    const QString board = QLatin1String(std::get<0>(GetParam()));
    const QString language = QLatin1String(std::get<1>(GetParam()));
    // The board's compiler family, as its definition names the architecture ("ARM_ST" is an ARM).
    static const QRegularExpression architecture(QStringLiteral("<ARHITECTURE>([A-Z0-9]+)(_ST)?</ARHITECTURE>"));
    const QString family = architecture.match(QString::fromLatin1(ReadAll(ProgramFiles + QStringLiteral("Board Defs/") + board
                                                                           + QStringLiteral(".xml")))).captured(1);
    ASSERT_FALSE(family.isEmpty());
    // The user's language is the program's default language (Options, Settings): a board offers its compiler.
    ProgramSettings().SetDefaultLanguage(language);
    const auto defaultLanguage = qScopeGuard([] { ProgramSettings().SetDefaultLanguage(QStringLiteral("korvaC")); });
    Life.Views.ShowProjectSettings = [&] {
        TProjectSettingsDialog window(State);
        window.Views.AskBoardName = [](QString&) { return false; };
        window.FormShow();
        const int index = Settings().BoardCB.IndexOfItem(board);
        EXPECT_GE(index, 0);
        Settings().BoardCB.SetItemIndex(index);
        return window.Ok_BtnClick() == TProjectSettingsDialog::TOkResult::Closed;
    };
    const QString file = Folder.File(QStringLiteral("Projects/OnBoard.lmdk"));
    QDir().mkpath(Folder.File(QStringLiteral("Projects")));
    ASSERT_TRUE(Life.actNewProjectExecute([file] { return file; }));
    ASSERT_EQ(Settings().BoardCB.Text(), board);
    // The board's own device, and so its architecture, whatever compiler of its family follows.
    static const QRegularExpression defaultDevice(QStringLiteral("<DEFAULT_DEVICE>([^<]+)</DEFAULT_DEVICE>"));
    const QString device = defaultDevice.match(QString::fromLatin1(ReadAll(ProgramFiles + QStringLiteral("Board Defs/") + board
                                                                           + QStringLiteral(".xml")))).captured(1);
    if (!device.isEmpty()) {
        EXPECT_EQ(Settings().DeviceCB.Text(), device);
    }
    ASSERT_TRUE(Settings().CompilerCB.Text().startsWith(language + u' ')) << Settings().CompilerCB.Text().toStdString();
    ASSERT_TRUE(State.CurrentScreen);
    TMyScreen* screen = State.CurrentScreen;
    const bool eve = Settings().ControllerKind() >= DisplayCtl::_ctFT800 && Settings().ControllerKind() <= DisplayCtl::_ctFT811;
    Drop(screen, "TDgrButton", QStringLiteral("Button1"), 10, 10, 100, 40);
    Drop(screen, "TDgrLabel", QStringLiteral("Label1"), 10, 60, 80, 20);
    Drop(screen, "TDgrBox", QStringLiteral("Box1"), 150, 10, 60, 60);
    Drop(screen, "TDgrCheckBox", QStringLiteral("CheckBox1"), 10, 100, 100, 20);
    if (eve) {
        Drop(screen, "TDgrEveButton", QStringLiteral("EveButton1"), 150, 100, 100, 40);
        Drop(screen, "TDgrEveToggle", QStringLiteral("Toggle1"), 150, 160, 80, 20);
    } else {
        Drop(screen, "TDgrCircle", QStringLiteral("Circle1"), 250, 10, 40, 40);
        Drop(screen, "TDgrProgressBar", QStringLiteral("ProgressBar1"), 150, 100, 120, 20);
    }
    GenerateCheckAndRun(QStringLiteral("OnBoard"));
}

std::string BoardAndLanguage(const ::testing::TestParamInfo<std::tuple<const char*, const char*>>& info)
{
    return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(ShippedBoards, NewProjectOnBoard,
                         ::testing::Combine(::testing::Values("Korvanta_PIC18_TFT_Board", "Korvanta_Tiva_TFT_Board",
                                                              "Korvanta_STM32_TFT_Board", "Korvanta_EVE_FT810_Board"),
                                            ::testing::ValuesIn(Languages)),
                         BoardAndLanguage);

// Generate Code right after opening an example, again, after a component moved and back, and again: the same
// files every time, the start-up taking the start screen's size.
struct TSameFilesCase {
    const char* Example;
    const char* File;     // the generated file that holds the start-up
    const char* StartUp;  // what it holds there (a pattern)
};

class SameFiles : public ShippedProjects, public ::testing::WithParamInterface<TSameFilesCase> {
protected:
    // The files of the code folder (not those of its history) and their bytes.
    static QMap<QString, QByteArray> CodeFiles(const QString& folder)
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            files[name] = ReadAll(folder + name);
        return files;
    }
};

TEST_P(SameFiles, AnUnchangedProjectGeneratesTheSameFilesEveryTime)
{
    const TSameFilesCase& c = GetParam();
    ASSERT_TRUE(Life.OpenProject(CopyExample(QLatin1String(c.Example))));
    const TGenerated first = Generate();
    ASSERT_EQ(first.Error.toStdString(), "");
    const QMap<QString, QByteArray> files = CodeFiles(first.Folder);
    const QString startUp = QString::fromLatin1(files.value(QLatin1String(c.File)));
    EXPECT_TRUE(startUp.contains(QRegularExpression(QLatin1String(c.StartUp)))) << startUp.toStdString();

    Generate();
    EXPECT_EQ(CodeFiles(first.Folder), files) << "generated twice";

    auto* block = dynamic_cast<TDiagramBlock*>(State.CurrentScreen->Diagram()->Control(0));
    ASSERT_TRUE(block);
    block->Left = block->Left + 8;
    State.Modified = true;
    block->Left = block->Left - 8;
    for (const char* when : {"after a change undone", "and again"}) {
        Generate();
        EXPECT_EQ(CodeFiles(first.Folder), files) << when;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, SameFiles,
                         ::testing::Values(TSameFilesCase{"Thermostat.lmdk", "Thermostat_driver.c", "TFT_Init_SSD1963\\(480, 272\\);"},
                                           TSameFilesCase{"EveDemo.lmdk", "EveDemo_driver.c", "\\bHome\\.Width *= *480;"}),
                         [](const auto& info) { return QFileInfo(QLatin1String(info.param.Example)).completeBaseName().toStdString(); });
