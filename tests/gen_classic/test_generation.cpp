// Golden files of the objects and driver files per case and language, the gcc check of the generated C, and
// the behaviour of the generated hit test.
#include "ClassicFixture.h"
#include "support/TestSupport.h"

#include "emit/FreeTypeFontEngine.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "project/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString Fixtures = QStringLiteral(LUMIDESK_FIXTURES "/gen_classic/");

struct TCase {
    const char* Name;
    int Architecture;
    int Width, Height;
    std::function<void(TClassicProject&)> Build;
};

// Dynamic screens only: every kind with a record of its own shape.
void BuildDynamic(TClassicProject& p)
{
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    s->StartScreen = true;
    p.Add(s, "TDgrButton", QStringLiteral("Button1"));
    p.Add(s, "TDgrLabel", QStringLiteral("Label1"));
    p.Add(s, "TDgrBoxRound", QStringLiteral("BoxRound1"));
    p.Add(s, "TDgrCircleButton", QStringLiteral("CircleButton1"));
    p.Add(s, "TDgrLine", QStringLiteral("Line1"));
    p.Add(s, "TDgrCheckBox", QStringLiteral("CheckBox1"));
    p.Add(s, "TDgrRadioButton", QStringLiteral("RadioButton1"));
    p.Add(s, "TDgrProgressBar", QStringLiteral("ProgressBar1"));
    TMyScreen* s2 = p.Screen(QStringLiteral("Screen2"));
    p.Add(s2, "TDgrButtonRound", QStringLiteral("ButtonRound1"));
}

// Static screens only, far code memory, a 255 x 255 display.
void BuildStatic(TClassicProject& p)
{
    TMyScreen* s = p.Screen(QStringLiteral("Main"), true);
    s->StartScreen = true;
    p.Add(s, "TDgrButton", QStringLiteral("Button1"), true);
    p.Add(s, "TDgrLabel", QStringLiteral("Label1"), true);
    p.Add(s, "TDgrCircle", QStringLiteral("Circle1"), true);
    p.Add(s, "TDgrRadioButton", QStringLiteral("RadioButton1"));
}

// Dynamic and static screens, a group block, a 256-pixel display, the STMPE610 touch controller.
void BuildMixed(TClassicProject& p)
{
    p.Settings.SetTouchControllerName(QStringLiteral("STMPE610"));
    TMyScreen* s1 = p.Screen(QStringLiteral("Screen1"));
    s1->StartScreen = true;
    p.Add(s1, "TDgrButton", QStringLiteral("Button1"));
    p.Add(s1, "TGroupBlock", QStringLiteral("Group1"));
    p.Add(s1, "TDgrBox", QStringLiteral("Box1"));
    TMyScreen* s2 = p.Screen(QStringLiteral("Screen2"), true);
    p.Add(s2, "TDgrButton", QStringLiteral("Button2"), true);
    p.Add(s2, "TDgrLabel", QStringLiteral("Label2"), true);
    p.Add(s2, "TDgrButtonRound", QStringLiteral("ButtonRound2"), true);
    p.Add(s2, "TDgrBox", QStringLiteral("Box2"));
}

TDiagramControl* Picture(TClassicProject& p, TMyScreen* s, const QString& name, const char* file, bool isStatic)
{
    TDiagramControl* c = p.Add(s, "TDgrImage", name, isStatic);
    IKvPicture* picture = Kv<IKvPicture>(c);
    picture->LoadPictureFromFile(Fixtures + QStringLiteral("pictures/") + QLatin1String(file));
    picture->SetPicturePath(QStringLiteral(".\\pictures\\") + QLatin1String(file));
    picture->SetPictureRatio(2);
    return c;
}

// Every kind in its constant and run-time form with values off their defaults: half-pixel coordinates,
// exchanged gradients, handlers, captions with line breaks and Max Length, a second font style, pictures of
// both types, and a static screen so that every record opens with its owner's identifier.
void BuildObjects(TClassicProject& p)
{
    p.Project.EventHandlerNames = {QStringLiteral("GoBack")};
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    s->StartScreen = true;
    TDiagramControl* box = p.Add(s, "TDgrBox", QStringLiteral("Box1"));
    Kv<IKvBounds>(box)->SetLeft(12.5);
    Kv<IKvBounds>(box)->SetTop(13.5);
    Kv<IKvColors>(box)->SetGradientDirection(TGradientDirection::grBottomTop);
    Kv<IKvEvents>(box)->SetOnUp(QStringLiteral("GoBack"));
    TDiagramControl* button = p.Add(s, "TDgrButton", QStringLiteral("Button1"));
    Kv<IKvTextProperty>(button)->SetText(QStringLiteral("Hello"));
    Kv<IKvColors>(button)->SetGradientDirection(TGradientDirection::grRightLeft);
    Kv<IKvEvents>(button)->SetOnClick(QStringLiteral("GoBack"));
    TDiagramControl* round = p.Add(s, "TDgrButtonRound", QStringLiteral("ButtonRound1"), true);
    Kv<IKvTextProperty>(round)->SetMaxLength(3); // shorter than its caption
    Kv<IKvEvents>(round)->SetOnPress(QStringLiteral("GoBack"));
    p.Add(s, "TGroupBlock", QStringLiteral("Group1"));
    TDiagramControl* label = p.Add(s, "TDgrLabel", QStringLiteral("Label1"));
    Kv<IKvTextProperty>(label)->SetText(QStringLiteral("Line1\r\nLine2"));
    Kv<IKvTextProperty>(label)->SetMaxLength(12);
    TDiagramControl* bold = p.Add(s, "TDgrLabel", QStringLiteral("Label2"), true);
    Kv<IKvTextProperty>(bold)->SetFontStyle(FontStyle(TFontStyle::fsBold));
    for (const char* name : {"Circle1", "Circle2"}) {
        TDiagramControl* circle = p.Add(s, "TDgrCircle", QLatin1String(name), name[6] == '2');
        Kv<IKvCircleBounds>(circle)->SetRadius(25.5);
        Kv<IKvColors>(circle)->SetGradientDirection(TGradientDirection::grLeftRight);
    }
    TDiagramControl* cb = p.Add(s, "TDgrCircleButton", QStringLiteral("CircleButton1"));
    Kv<IKvCircleBounds>(cb)->SetRadius(26.5);
    Kv<IKvTextProperty>(cb)->SetTextAlign(TTextAlignment::_taLeft);
    Picture(p, s, QStringLiteral("Image1"), "tiny.bmp", false);
    Picture(p, s, QStringLiteral("Image2"), "tiny.jpg", true);
    Picture(p, s, QStringLiteral("Image3"), "tiny.jpg", false);
    TDiagramControl* check = p.Add(s, "TDgrCheckBox", QStringLiteral("CheckBox1"));
    Kv<IKvTextProperty>(check)->SetText(QStringLiteral("A\r\nB"));
    Kv<IKvTextProperty>(check)->SetTextAlign(TTextAlignment::_taCenter);
    TDiagramControl* radio = p.Add(s, "TDgrRadioButton", QStringLiteral("RadioButton1"));
    Kv<IKvTextProperty>(radio)->SetText(QStringLiteral("C\r\nD"));
    p.Add(s, "TDgrProgressBar", QStringLiteral("ProgressBar1"));
    p.Add(s, "TDgrLine", QStringLiteral("Line1"), true);
    p.Add(s, "TDgrLine", QStringLiteral("Line2"));
    TMyScreen* s2 = p.Screen(QStringLiteral("Screen2"), true);
    p.Add(s2, "TDgrBox", QStringLiteral("Box2"), true);
}

// The same with fonts and pictures on external media, far code memory.
void BuildExternal(TClassicProject& p)
{
    p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(false);
    p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(true);
    BuildObjects(p);
}

const TCase Cases[] = {
    {"dynamic", 1, 320, 240, BuildDynamic},
    {"static", 3, 255, 255, BuildStatic},
    {"mixed", 1, 256, 200, BuildMixed},
    {"objects", 1, 320, 240, BuildObjects},
    {"external", 3, 320, 240, BuildExternal},
};

QString LanguageFolder(int language)
{
    return QString::fromLatin1(language == 1 ? "c" : language == 2 ? "pascal" : "basic");
}

QByteArray ReadExpected(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Set LUMIDESK_UPDATE_GOLDEN=1 to write the expected files from the current output (then review the diff).
TEST(ClassicGolden, ObjectsAndDriverFilesMatchByteForByte)
{
    const bool update = qEnvironmentVariableIsSet("LUMIDESK_UPDATE_GOLDEN");
    for (const TCase& c : Cases) {
        for (int language = 1; language <= 3; ++language) {
            SCOPED_TRACE(std::string(c.Name) + " language " + std::to_string(language));
            TClassicProject p(language, c.Architecture, c.Width, c.Height);
            p.FillBoardConnections();
            c.Build(p);
            p.Generate();
            for (const QString& suffix : {ObjectsFileSuffix(language), DriverFileSuffix(language)})
                ASSERT_TRUE(p.Output.Contains(p.Context.OutputFolder + p.Context.ProjectName + suffix)) << suffix.toStdString();
            for (const QString& produced : p.Output.Paths()) {
                const QString expected = Fixtures + QLatin1String(c.Name) + u'/' + LanguageFolder(language) + u'/'
                                         + QFileInfo(produced).fileName();
                if (update) {
                    QDir().mkpath(QFileInfo(expected).absolutePath());
                    QFile f(expected);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                    f.write(p.Output.Bytes(produced));
                    continue;
                }
                EXPECT_EQ(p.Output.Bytes(produced).toStdString(), ReadExpected(expected).toStdString()) << expected.toStdString();
            }
        }
    }
}

namespace {

// gcc over a generated C file against our header of the target library; empty when it passes. While the
// generation does not write the board connections and globals yet, a stand-in header declares them.
QString GccCheck(const QString& folder, const QString& file, const TGenerationReport& report)
{
    QStringList args{QStringLiteral("-fsyntax-only"), QStringLiteral("-x"), QStringLiteral("c"),
                     QStringLiteral("-std=gnu89"), QStringLiteral("-funsigned-char"), QStringLiteral("-m32"),
                     QStringLiteral("-Dcode="), QStringLiteral("-Dfar="), QStringLiteral("-include"),
                     Fixtures + QStringLiteral("target/korvaC.h"), QStringLiteral("-I") + folder,
                     QStringLiteral("-Wall"), QStringLiteral("-Werror"), QStringLiteral("-Wno-implicit-int"),
                     QStringLiteral("-Wno-incompatible-pointer-types"), QStringLiteral("-Wno-int-conversion"),
                     QStringLiteral("-Wno-main"), QStringLiteral("-Wno-unused-variable"),
                     QStringLiteral("-Wno-unused-but-set-variable"), QStringLiteral("-Wno-unused-function"),
                     folder + u'/' + file};
    if (report.Messages.join(u' ').contains(QLatin1String("board connections and global variables")))
        for (const QString& arg : {QStringLiteral("-include"), Fixtures + QStringLiteral("target/globals.h")})
            args.insert(args.indexOf(QStringLiteral("-I") + folder), arg);
    QProcess gcc;
    gcc.start(QStringLiteral("gcc"), args);
    if (!gcc.waitForFinished(60000))
        return QStringLiteral("gcc did not finish");
    if (gcc.exitCode() == 0)
        return {};
    return QString::fromLocal8Bit(gcc.readAllStandardError());
}

void WriteOut(const TOutputSet& output, const QString& folder)
{
    for (const QString& path : output.Paths()) {
        QFile f(folder + u'/' + QFileInfo(path).fileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(output.Bytes(path));
    }
    // The resources header and the compiler's own include are not this test's subject.
    for (const char* name : {"built_in.h", "Demo_resources.h", "Thermostat_resources.h"}) {
        QFile f(folder + u'/' + QLatin1String(name));
        if (!f.exists()) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
}

} // namespace

TEST(ClassicGcc, GeneratedCCompilesAgainstTheTargetHeader)
{
    for (const TCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        TClassicProject p(1, c.Architecture, c.Width, c.Height);
        p.FillBoardConnections();
        c.Build(p);
        p.Generate();
        QTemporaryDir dir;
        WriteOut(p.Output, dir.path());
        EXPECT_EQ(GccCheck(dir.path(), QStringLiteral("Demo_objects.h"), p.Report).toStdString(), "");
        EXPECT_EQ(GccCheck(dir.path(), QStringLiteral("Demo_driver.c"), p.Report).toStdString(), "");
        // Resources in code: the arrays, and their declarations as the driver sees them.
        if (p.Output.Contains(QStringLiteral("/out/Demo_resources.c"))) {
            EXPECT_EQ(GccCheck(dir.path(), QStringLiteral("Demo_resources.c"), p.Report).toStdString(), "");
        }
    }
}

// The example read as the program reads it: a program folder with the shipped board definitions and controller
// catalogue, the settings filled from them, the "Custom" board loaded by the settings. Its pins are the user's
// to declare: until they are, the generation says which are missing; once they are, every C file compiles.
TEST(ClassicGcc, ThermostatExampleGeneratesCThatCompiles)
{
    TTempProgramFolder folder;
    const QDir boards(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Board Defs"));
    for (const QString& name : boards.entryList(QDir::Files))
        folder.WriteFile(QStringLiteral("Board Defs/") + name, ReadAll(boards.filePath(name)));
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    TClassicProject p;
    TFreeTypeFontEngine fonts; // the program's own engine: every font of the example is an array of its own
    TFontEngineScope fontScope(fonts);
    p.Settings.Initialize(TRegistry(folder.File(QStringLiteral("Registry.ini"))));
    p.Project.LoadCustomBoard = [&p] { p.Settings.LoadCustomBoard(); };
    QString error;
    const QString file = QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/Thermostat.lmdk");
    ASSERT_TRUE(LoadProjectFile(p.Project, file, &error)) << error.toStdString();
    ASSERT_EQ(p.Settings.FLanguage, 1);
    ASSERT_EQ(p.Settings.BoardCB.Text(), "Custom");
    p.Context.ProjectName = QStringLiteral("Thermostat");
    p.Generate();
    EXPECT_TRUE(p.Report.MissingConnections.startsWith(QLatin1String("Some of the board fields are not declared.")));

    // The pins a user declares for the board.
    p.FillBoardConnections();
    for (int n = 0; n <= 27; ++n) {
        TSettingsField& edit = p.Settings.Field(QStringLiteral("LabeledEdit%1").arg(n));
        if (edit.Visible() && edit.Text().compare(QLatin1String("Todo"), Qt::CaseInsensitive) == 0)
            edit.SetText(QStringLiteral("GPIOD_PIN%1_bit").arg(n));
    }
    p.Output = TOutputSet();
    p.Report = TGenerationReport();
    p.Generate();
    EXPECT_TRUE(p.Report.MissingConnections.isEmpty()) << p.Report.MissingConnections.toStdString();
    QTemporaryDir dir;
    WriteOut(p.Output, dir.path());
    for (const char* name : {"Thermostat_objects.h", "Thermostat_driver.c", "Thermostat_resources.c",
                             "Thermostat_events_code.c", "Thermostat_main.c"})
        EXPECT_EQ(GccCheck(dir.path(), QLatin1String(name), p.Report).toStdString(), "") << name;
}

// The generated hit test, compiled and run: inside up to Left + Width - 1 and Top + Height - 1, outside one
// pixel further; the left and top edges are inside.
TEST(ClassicGcc, GeneratedIsInsideObjectHonoursItsEdges)
{
    TClassicProject p(1);
    p.Screen(QStringLiteral("Screen1"));
    p.Generate();
    const QStringList driver = p.Lines(QStringLiteral("_driver.c"));
    const qsizetype start = driver.indexOf(QRegularExpression(QStringLiteral("static char IsInsideObject .*")));
    ASSERT_GE(start, 0);
    QStringList program = driver.mid(start, 7);
    program << QStringLiteral("int main(void) {")
            << QStringLiteral("  return !(IsInsideObject(10, 20, 10, 20, 5, 6) == 1 && IsInsideObject(14, 25, 10, 20, 5, 6) == 1")
            << QStringLiteral("    && IsInsideObject(15, 25, 10, 20, 5, 6) == 0 && IsInsideObject(14, 26, 10, 20, 5, 6) == 0")
            << QStringLiteral("    && IsInsideObject(9, 20, 10, 20, 5, 6) == 0);")
            << QStringLiteral("}");
    QTemporaryDir dir;
    QFile src(dir.filePath(QStringLiteral("hit.c")));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write(program.join(u'\n').toLatin1());
    src.close();
    QProcess gcc;
    gcc.start(QStringLiteral("gcc"), {src.fileName(), QStringLiteral("-o"), dir.filePath(QStringLiteral("hit"))});
    ASSERT_TRUE(gcc.waitForFinished(60000));
    ASSERT_EQ(gcc.exitCode(), 0) << gcc.readAllStandardError().toStdString();
    QProcess run;
    run.start(dir.filePath(QStringLiteral("hit")));
    ASSERT_TRUE(run.waitForFinished(10000));
    EXPECT_EQ(run.exitCode(), 0);
}
