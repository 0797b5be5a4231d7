// Golden files of the objects and driver files per case and language, the gcc check of the generated C, and
// the behaviour of the generated hit test.
#include "ClassicFixture.h"
#include "support/TestSupport.h"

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

const TCase Cases[] = {
    {"dynamic", 1, 320, 240, BuildDynamic},
    {"static", 3, 255, 255, BuildStatic},
    {"mixed", 1, 256, 200, BuildMixed},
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
            c.Build(p);
            p.Generate();
            for (const QString& suffix : {ObjectsFileSuffix(language), DriverFileSuffix(language)}) {
                const QString produced = p.Context.OutputFolder + p.Context.ProjectName + suffix;
                ASSERT_TRUE(p.Output.Contains(produced)) << suffix.toStdString();
                const QString expected =
                    Fixtures + QLatin1String(c.Name) + u'/' + LanguageFolder(language) + QStringLiteral("/Demo") + suffix;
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
        c.Build(p);
        p.Generate();
        QTemporaryDir dir;
        WriteOut(p.Output, dir.path());
        EXPECT_EQ(GccCheck(dir.path(), QStringLiteral("Demo_objects.h"), p.Report).toStdString(), "");
        // The screen arrays after the DScreens and CScreens heads are written by the declarations' emitter.
        if (!p.Report.Messages.join(u' ').contains(QLatin1String("screen arrays"))) {
            EXPECT_EQ(GccCheck(dir.path(), QStringLiteral("Demo_driver.c"), p.Report).toStdString(), "");
        }
    }
}

TEST(ClassicGcc, ThermostatExampleGeneratesCThatCompiles)
{
    TProjectSettings settings;
    TProjectState project(settings);
    QString error;
    const QString file = QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/Thermostat.lmdk");
    ASSERT_TRUE(LoadProjectFile(project, file, &error)) << error.toStdString();
    settings.FLanguage = 1;
    settings.DeriveLanguageAndArchitecture();
    TGenerationContext context;
    context.ProjectName = QStringLiteral("Thermostat");
    context.OutputFolder = QStringLiteral("/out/");
    TOutputSet output;
    TGenerationReport report;
    TBoardQuirks quirks;
    GenerateClassic(TakeProjectSnapshot(project.Screens, project.EventHandlerNames, IsGeneratedClassicKind), settings,
                    context, output, report, &quirks);
    QTemporaryDir dir;
    WriteOut(output, dir.path());
    EXPECT_EQ(GccCheck(dir.path(), QStringLiteral("Thermostat_objects.h"), report).toStdString(), "");
    if (!report.Messages.join(u' ').contains(QLatin1String("screen arrays"))) {
        EXPECT_EQ(GccCheck(dir.path(), QStringLiteral("Thermostat_driver.c"), report).toStdString(), "");
    }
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
