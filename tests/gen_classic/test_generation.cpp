// Golden files of the objects and driver files per case and language, the gcc check of the generated C, and
// the behaviour of the generated hit test.
#include "ClassicFixture.h"
#include "ClassicGcc.h"
#include "support/GoldenRows.h"
#include "support/TestSupport.h"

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
    // The case whose expected files stand for the files this case writes alike (its folder holds only the files
    // that differ); none for the first case.
    const char* Base;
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

// Each case adds what its base does not cover: static screens and far code memory; static beside dynamic
// screens, a group and another touch controller; every kind's values off their defaults; the same on external
// media (fonts and pictures by address, the external memory interface and the resource file).
const TCase Cases[] = {
    {"dynamic", 1, 320, 240, BuildDynamic, nullptr},
    {"static", 3, 255, 255, BuildStatic, "dynamic"},
    {"mixed", 1, 256, 200, BuildMixed, "dynamic"},
    {"objects", 1, 320, 240, BuildObjects, "dynamic"},
    {"external", 3, 320, 240, BuildExternal, "objects"},
};

const TCase* FindCase(const char* name)
{
    for (const TCase& c : Cases)
        if (name && qstrcmp(c.Name, name) == 0)
            return &c;
    return nullptr;
}

QString LanguageFolder(int language)
{
    return QString::fromLatin1(language == 1 ? "c" : language == 2 ? "pascal" : "basic");
}

QString CaseFile(const TCase& c, int language, const QString& fileName)
{
    return Fixtures + QLatin1String(c.Name) + u'/' + LanguageFolder(language) + u'/' + fileName;
}

// The expected file: the case's own, else the nearest base case's; the case's own path when none has it.
QString ExpectedFile(const TCase& c, int language, const QString& fileName)
{
    for (const TCase* k = &c; k; k = FindCase(k->Base))
        if (QFileInfo::exists(CaseFile(*k, language, fileName)))
            return CaseFile(*k, language, fileName);
    return CaseFile(c, language, fileName);
}

QByteArray ReadExpected(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the case's own expected file where it differs from its base's (and removes it where it does not).
void UpdateExpected(const TCase& c, int language, const QString& fileName, const QByteArray& produced)
{
    const QString own = CaseFile(c, language, fileName);
    const TCase* base = FindCase(c.Base);
    if (base && QFileInfo::exists(ExpectedFile(*base, language, fileName))
        && ReadExpected(ExpectedFile(*base, language, fileName)) == produced) {
        QFile::remove(own);
        return;
    }
    WriteGoldenFile(own, produced);
}

void PrintTo(const TCase* c, std::ostream* os)
{
    *os << c->Name;
}

} // namespace

class ClassicGolden : public testing::TestWithParam<TGoldenRow<TCase>> {};

// Set LUMIDESK_UPDATE_GOLDEN=1 to write the expected files from the current output (then review the diff).
TEST_P(ClassicGolden, ObjectsAndDriverFilesMatchByteForByte)
{
    const TCase& c = *GetParam().Case;
    const int language = GetParam().Language;
    const bool update = qEnvironmentVariableIsSet("LUMIDESK_UPDATE_GOLDEN");
    TClassicProject p(language, c.Architecture, c.Width, c.Height);
    p.FillBoardConnections();
    c.Build(p);
    p.Generate();
    const TLanguage named = LanguageOfNumber(language).value();
    for (const QString& suffix : {ObjectsFileSuffix(named), DriverFileSuffix(named)})
        ASSERT_TRUE(p.Output.Contains(p.Context.OutputFolder + p.Context.ProjectName + suffix)) << suffix.toStdString();
    for (const QString& produced : p.Output.Paths()) {
        const QString fileName = QFileInfo(produced).fileName();
        if (update) {
            UpdateExpected(c, language, fileName, p.Output.Bytes(produced));
            continue;
        }
        const QString expected = ExpectedFile(c, language, fileName);
        EXPECT_EQ(p.Output.Bytes(produced).toStdString(), ReadExpected(expected).toStdString()) << expected.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(CasesAndLanguages, ClassicGolden, testing::ValuesIn(GoldenRows(Cases)),
                         TGoldenRowName());

namespace {

// gcc over a generated C file against our header of the target library; empty when it passes. While the
// generation does not write the board connections and globals yet, a stand-in header declares them.
QString GccCheck(const QString& folder, const QString& file, const TGenerationReport& report)
{
    QStringList args = ClassicGccOptions(folder);
    args << QStringLiteral("-fsyntax-only") << QStringLiteral("-x") << QStringLiteral("c") << folder + u'/' + file;
    if (report.Messages.join(u' ').contains(QLatin1String("board connections and global variables")))
        for (const QString& arg : {QStringLiteral("-include"), Fixtures + QStringLiteral("target/globals.h")})
            args.insert(args.indexOf(QStringLiteral("-I") + folder), arg);
    return RunClassicGcc(args);
}

void WriteOut(const TOutputSet& output, const QString& folder)
{
    for (const QString& path : output.Paths()) {
        QFile f(folder + u'/' + QFileInfo(path).fileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(output.Bytes(path));
    }
    // The resources header and the compiler's own include are not this test's subject.
    for (const char* name : {"built_in.h", "Demo_resources.h"}) {
        QFile f(folder + u'/' + QLatin1String(name));
        if (!f.exists()) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
}

} // namespace

class ClassicGccPerCase : public testing::TestWithParam<const TCase*> {};

TEST_P(ClassicGccPerCase, GeneratedCCompilesAgainstTheTargetHeader)
{
    const TCase& c = *GetParam();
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

INSTANTIATE_TEST_SUITE_P(Cases, ClassicGccPerCase,
                         testing::Values(&Cases[0], &Cases[1], &Cases[2], &Cases[3], &Cases[4]),
                         [](const testing::TestParamInfo<const TCase*>& info) { return std::string(info.param->Name); });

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
