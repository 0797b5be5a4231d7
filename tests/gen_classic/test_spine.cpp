// The snapshot of a project (Order, ObjectsCount, name checks), the used-kind sets, library names, the
// all-or-nothing commit.
#include "ClassicFixture.h"

#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Six components are added, of which three are generated. The group block, the polygon and the EVE
// gauge stand between the others, so a count that included them would show up as a gap in the
// numbering.
TEST(ClassicSnapshot, OrderCountsOnlyGeneratedObjectsOfTheScreen)
{
    TClassicProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    p.Add(s, "TDgrButton", QStringLiteral("Button1"));
    p.Add(s, "TGroupBlock", QStringLiteral("Group1"));
    p.Add(s, "TDgrPolygon", QStringLiteral("Polygon1"));
    p.Add(s, "TDgrBox", QStringLiteral("Box1"), true);
    p.Add(s, "TDgrEveGauge", QStringLiteral("Gauge1"));
    p.Add(s, "TDgrLabel", QStringLiteral("Label1"));
    const TProjectSnapshot snap = p.Snapshot();
    ASSERT_EQ(snap.Screens.size(), 1u);
    const TScreenSnapshot& screen = snap.Screens[0];
    EXPECT_EQ(screen.ObjectsCount, 3);
    std::vector<int> orders;
    for (const TControlSnapshot& c : screen.Controls)
        orders.push_back(c.Order);
    // Controls keep the order in which they were added, and -1 marks one without a place in the
    // numbering. Button1, Box1 and Label1 get 0, 1 and 2; the static box is numbered in the same
    // sequence as the dynamic ones.
    EXPECT_EQ(orders, (std::vector<int>{0, -1, -1, 1, -1, 2}));
    // The group block also has Order -1 but is not reported, so the count is two and not three.
    EXPECT_EQ(snap.SkippedControls.size(), 2); // the polygon and the EVE gauge are named in the report
}

// Adds 256 boxes, the smallest number above the limit of 255. The snapshot alone must refuse them,
// before a writer has run.
TEST(ClassicSnapshot, MoreThan255ObjectsOnAScreenStopTheGenerationNamingIt)
{
    TClassicProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Crowded"));
    for (int i = 0; i < 256; ++i)
        p.Add(s, "TDgrBox", QStringLiteral("Box%1").arg(i));
    try {
        p.Snapshot();
        FAIL() << "no error";
    } catch (const TGenerationError& e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String("Crowded")));
    }
}

// Each row spoils one of the three kinds of name that end up as identifiers in the generated code,
// while the other names in the row stay valid.
TEST(ClassicSnapshot, NamesThatAreNoIdentifiersStopTheGenerationNamingTheFirst)
{
    struct TBad {
        const char* Screen;
        const char* Component;
        const char* Handler;
        // The text that the message has to contain, which is the spoilt name of the row.
        const char* Named;
    };
    const TBad cases[] = {
        {"Screen 1", "Button1", "", "Screen 1"},
        {"Screen1", "Button1;x", "", "Button1;x"},
        {"Screen1", "Button1", "Click(); evil", "Click(); evil"},
    };
    for (const TBad& c : cases) {
        TClassicProject p;
        TDiagramControl* b = p.Add(p.Screen(QLatin1String(c.Screen)), "TDgrButton", QLatin1String(c.Component));
        // An empty handler in the table means that the event stays unset, so those rows test the
        // screen or component name alone.
        if (*c.Handler)
            Kv<IKvEvents>(b)->SetOnUp(QLatin1String(c.Handler));
        try {
            p.Generate();
            ADD_FAILURE() << "no error for " << c.Named;
        } catch (const TGenerationError& e) {
            EXPECT_TRUE(e.Message.contains(QLatin1String(c.Named))) << e.Message.toStdString();
        }
        // The refusal must come with the output set still empty, so that no part of the project
        // can be written.
        EXPECT_EQ(p.Output.Count(), 0);
    }
}

// One label is static on a static screen, the other dynamic on a dynamic screen, so both variants
// of one component type meet in the same project.
TEST(ClassicSnapshot, KindFollowsTheComponentsOwnStaticFlag)
{
    TClassicProject p;
    p.Add(p.Screen(QStringLiteral("S1"), true), "TDgrLabel", QStringLiteral("L1"), true);
    p.Add(p.Screen(QStringLiteral("S2")), "TDgrLabel", QStringLiteral("L2"));
    TEmitGeneration gen;
    FillUsedObjectsTypes(p.Snapshot(), gen);
    // The dynamic label counts as kind 5 and the static one as kind 6. The general set holds both,
    // and the two sets below hold one each.
    EXPECT_EQ(gen.UsedObjectsTypes, (TObjectKindSet{5, 6}));
    EXPECT_EQ(gen.UsedObjectsTypesStatic, (TObjectKindSet{6}));
    EXPECT_EQ(gen.UsedObjectsTypesDynamic, (TObjectKindSet{5}));
    EXPECT_TRUE(gen.ConstantObjectsUsed);
    EXPECT_TRUE(gen.VariableObjectsUsed);
    EXPECT_TRUE(gen.HasStaticScreens);
}

// Each row picks a display controller, a touch controller and a place for the resources, and lists
// the names that must follow from them.
TEST(ClassicSpine, LibraryNamesFollowControllerTouchAndResourcePlace)
{
    struct TRow {
        const char* Controller;
        const char* Touch;
        bool InCode;
        const char* Display;
        const char* Suffix;
        const char* TouchPrefix;
        const char* Font;
    };
    // TIVA changes both the display prefix and the suffix, the other controller neither. A touch
    // controller's name becomes the touch prefix, except that "Default" gives TP_TFT_. Resources
    // outside the code turn Set_Font into Set_Ext_Font.
    const TRow rows[] = {
        {"TIVA", "TSC2006", true, "TFTIntern_", "_Intern", "TSC2006_", "TFTIntern_Set_Font"},
        {"HX8347-D", "STMPE610", false, "TFT_", "", "STMPE610_", "TFT_Set_Ext_Font"},
        {"HX8347-D", "Default", true, "TFT_", "", "TP_TFT_", "TFT_Set_Font"},
    };
    for (const TRow& r : rows) {
        TClassicProject p;
        p.Settings.SetControllerName(QLatin1String(r.Controller));
        p.Settings.SetTouchControllerName(QLatin1String(r.Touch));
        p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(r.InCode);
        const TProjectSnapshot snap = p.Snapshot();
        TEmitGeneration values;
        const TEmitEnv env{p.Settings, p.Context, values, &p.Quirks};
        TClassicGen gen(env, snap, p.Report);
        // The names compared below are filled in by this call, so it has to come before they are
        // read; no file needs to be generated.
        gen.SetLibraryNames();
        EXPECT_EQ(gen.DisplayLibPrefix, QLatin1String(r.Display));
        EXPECT_EQ(gen.DisplayLibSuffix, QLatin1String(r.Suffix));
        EXPECT_EQ(gen.TouchLibPrefix, QLatin1String(r.TouchPrefix));
        EXPECT_EQ(gen.FontRoutineName, QLatin1String(r.Font));
        // The image routine is built from the display prefix: in the second row "TFT_" and
        // "Ext_Image" give TFT_Ext_Image.
        EXPECT_EQ(gen.ImageRoutineName, gen.DisplayLibPrefix + (r.InCode ? "Image" : "Ext_Image"));
    }
}

// Language 0 is outside 1 to 3. Generation must then end without an exception and with an empty
// output set.
TEST(ClassicSpine, ALanguageOtherThanTheThreeWritesNoFile)
{
    TClassicProject p(0);
    p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrButton", QStringLiteral("Button1"));
    p.Generate();
    EXPECT_EQ(p.Output.Count(), 0);
}

TEST(ClassicSpine, ACharacterTheFileCannotHoldStopsTheGenerationNamingTheFile)
{
    // Nothing is created at this path: Commit hands the file to the output set, which is held in
    // memory until WriteAll.
    TLineFile file(QStringLiteral("/out/x.h"));
    file << QStringLiteral("// \u4e2d");
    TOutputSet out;
    try {
        file.Commit(out);
        FAIL();
    } catch (const TGenerationError& e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String("x.h")));
    }
    // The conversion has to fail before the file is added, otherwise the set would carry
    // incomplete content.
    EXPECT_EQ(out.Count(), 0);
}

TEST(OutputCommit, AFailureInEitherPhaseLeavesEveryOldFileAndNoTemporary)
{
    for (const char* step : {"write", "replace"}) {
        for (const char* failing : {"a.c", "b.c", "c.c"}) {
            SCOPED_TRACE(std::string(step) + " " + failing);
            QTemporaryDir dir;
            for (const char* name : {"a.c", "b.c"}) {
                // The QFile ends with each turn of the loop, which flushes and closes it before
                // the commit touches the same path.
                QFile f(dir.filePath(QLatin1String(name)));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(QByteArray("old ") + name);
            }
            TOutputSet set;
            for (const char* name : {"a.c", "b.c", "c.c"})
                set.SetBytes(dir.filePath(QLatin1String(name)), QByteArray("new ") + name);
            // Returning true makes the chosen step fail for the chosen file alone. When "replace"
            // fails at a later file, those before it may already hold new content and have to be
            // restored.
            TOutputSet::FailureHook = [&](const QString& s, const QString& path) {
                return s == QLatin1String(step) && path.endsWith(QLatin1String(failing));
            };
            QString error;
            EXPECT_FALSE(set.WriteAll(&error));
            // The hook is static and its lambda refers to loop variables, so it must be cleared
            // before they go out of scope and before another test commits.
            TOutputSet::FailureHook = nullptr;
            EXPECT_TRUE(error.contains(QLatin1String(failing))) << error.toStdString();
            // Hidden files are listed too, so that a temporary with a hidden name would not go
            // unnoticed. The list comes sorted by name, which allows a direct comparison.
            const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            EXPECT_EQ(left, (QStringList{QStringLiteral("a.c"), QStringLiteral("b.c")}));
            for (const char* name : {"a.c", "b.c"}) {
                QFile f(dir.filePath(QLatin1String(name)));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), QByteArray("old ") + name);
            }
        }
    }
}

// Covers both cases of a commit at once: a.c replaces an existing file, and b.c is created.
TEST(OutputCommit, ASuccessfulCommitReplacesEveryFileAndLeavesNothingElse)
{
    QTemporaryDir dir;
    QFile old(dir.filePath(QStringLiteral("a.c")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing writes the buffered text to disk and releases the file, which some platforms require
    // before it can be replaced.
    old.close();
    TOutputSet set;
    set.SetBytes(dir.filePath(QStringLiteral("a.c")), "new a");
    set.SetBytes(dir.filePath(QStringLiteral("b.c")), "new b");
    ASSERT_TRUE(set.WriteAll());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.c", "b.c"}));
    QFile a(dir.filePath(QStringLiteral("a.c")));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), QByteArray("new a"));
}
