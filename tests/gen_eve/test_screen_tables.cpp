// Screen identifiers and tables, screen initialisers, the copy into the current screen, InitObjects and the
// event descriptor declarations.
#include "EveFixture.h"

#include "gen_eve/ScreenTables.h"

namespace {

// Keeps a generator together with the snapshot and environment it was created from. Members are
// destroyed in reverse order, so Gen goes first, while the other two still exist. Keep Gen
// declared last.
struct TGenFor {
    TProjectSnapshot Snap;
    TEmitEnv Env;
    std::unique_ptr<TCodeGeneratorAbstract> Gen;
    TGenFor(TEveProject& p, int language) : Env(p.Env())
    {
        // The display size is fixed at 480 x 272 before the snapshot is taken, so the emitted
        // sizes don't depend on the fixture's defaults.
        p.Context.DisplayWidth = 480;
        p.Context.DisplayHeight = 272;
        Snap = p.Snapshot();
        // Completes the snapshot with the object types in use. It has to run after Snapshot(),
        // which replaces the whole of Snap, and before the generator is created.
        FillUsedObjectsTypes(Snap, p.Values);
        Gen = CreateEveGenerator(Env, Snap, LanguageOfNumber(language).value());
        Gen->FControllerKind = 16;
        Gen->FArchitecture = p.Settings.FArchitecture;
        Gen->SetLibraryPrefix();
        Gen->CountScreens();
    }
};

// Screens D, S, D, S named Home, Main, Other, Settings, a button on each.
void FourScreens(TEveProject& p)
{
    const char* names[] = {"Home", "Main", "Other", "Settings"};
    for (int i = 0; i < 4; ++i) {
        // Odd indexes give the static screens, Main and Settings. Only Home gets true as its last
        // argument.
        TMyScreen* s = p.Screen(QLatin1String(names[i]), i % 2 == 1, i == 0);
        p.Add(s, "TDgrButton", QStringLiteral("Button%1").arg(i + 1));
    }
}

} // namespace

// Dynamic and static screens are counted separately, static ones from 32768 (0x8000). So Other,
// the second dynamic screen, is 1, and Settings, the second static one, is 32768 + 1 = 32769.
TEST(EveScreenTables, IdentifiersTablesAndEntries)
{
    TEveProject p;
    FourScreens(p);
    TGenFor g(p, 1);
    EXPECT_EQ(EveScreenID(*g.Gen, 0), 0);
    EXPECT_EQ(EveScreenID(*g.Gen, 1), 32768);
    EXPECT_EQ(EveScreenID(*g.Gen, 2), 1);
    EXPECT_EQ(EveScreenID(*g.Gen, 3), 32769);
    TLineFile f(QStringLiteral("x"));
    EmitCScreenTableBlock(*g.Gen, f);
    const QStringList expected = {
        QStringLiteral("/////////////////////////"),
        QStringLiteral("TMyScreen    CurrentMyScreen = {0};"),
        QStringLiteral("unsigned int CurrentScreenID = 0xFFFF;"),
        QString(),
        QStringLiteral("const HomeScreenID     = 0;"),
        QStringLiteral("const MainScreenID     = 32768;"),
        QStringLiteral("const OtherScreenID    = 1;"),
        QStringLiteral("const SettingsScreenID = 32769;"),
        QString(),
        QStringLiteral("TScreen *const code DScreens[2] = {"),
        QStringLiteral("  &Home,           // HomeScreenID = 0,"),
    };
    const QStringList lines = f.Lines();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(lines.at(i), expected.at(i)) << i;
    // Main is the first of two rows in its table and takes a comma after the address, while
    // Settings is the last and must have none.
    EXPECT_TRUE(lines.contains(QStringLiteral("  &Main,           // MainScreenID = 32768")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  &Settings        // SettingsScreenID = 32769")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TCScreen *const code CScreens[2] = {")));

    TEveProject q(2);
    FourScreens(q);
    TGenFor h(q, 2);
    TLineFile e(QStringLiteral("x"));
    // The final true selects the static screens, so neither Home nor Other may appear among the
    // lines.
    EmitScreenArrays(*h.Gen, e, true);
    EXPECT_EQ(e.Lines(), QStringList({QStringLiteral("  @Main,           // matching ID: MainScreenID = 32768"),
                                      QStringLiteral("  @Settings        // matching ID: SettingsScreenID = 32769")}));
}

// Without a static screen there is nothing to tell apart: no identifiers and no tables, just the
// pointer to the current screen.
TEST(EveScreenTables, AllDynamicHasOnlyThePointer)
{
    TEveProject p;
    p.Screen(QStringLiteral("Screen1"), false, true);
    TGenFor g(p, 1);
    TLineFile f(QStringLiteral("x"));
    EmitCScreenTableBlock(*g.Gen, f);
    EXPECT_EQ(f.Lines(), QStringList({QStringLiteral("/////////////////////////"), QStringLiteral("TScreen *CurrentScreen = 0;"), QString()}));
}

TEST(EveScreenTables, InitCopyAndInitObjectsMatchTheirGoldenFiles)
{
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        TEveProject p(language);
        FourScreens(p);
        TMyScreen* portrait = p.Project.Screens[2].get();
        // One screen is turned to portrait so that the golden text covers both orientations.
        portrait->SetPortrait(1);
        TMyScreen* main = p.Project.Screens[1].get();
        main->OnTagChange = QStringLiteral("MainTag");
        Kv<IKvEvents>(p.Add(p.Project.Screens[0].get(), "TDgrLabel", QStringLiteral("Label1")))->SetOnClick(QStringLiteral("Clicked"));
        // A constant object on a static screen, with a sound and a tone containing "#", a
        // character that can't be part of an identifier.
        TDiagramControl* constant = p.Add(main, "TDgrButton", QStringLiteral("Static1"), true);
        Kv<IKvEvents>(constant)->SetSoundUp(QStringLiteral("Play"));
        Kv<IKvEvents>(constant)->SetToneUp(QStringLiteral("DTMF_#"));
        TGenFor g(p, language);
        TLineFile f(QStringLiteral("x"));
        for (const TScreenSnapshot& s : g.Snap.Screens) {
            EmitScreenInit(*g.Gen, f, s, s.Static);
            // Both passes over a screen share these two variables, and every screen starts again
            // from 0 and 8, so no screen depends on the one before it.
            int nw = 0, tw = 8;
            EmitScreenEventDescriptorDeclarations(*g.Gen, f, s, false, nw, tw);
            EmitScreenEventDescriptorDeclarations(*g.Gen, f, s, true, nw, tw);
        }
        int nw = 0, tw = 8;
        EmitObjectEventDescriptorDeclarations(*g.Gen, f, constant, false, nw, tw);
        EmitObjectEventDescriptorDeclarations(*g.Gen, f, constant, true, nw, tw);
        // Both variants of the copy go into the same file. Their order is part of the golden text.
        EmitCopyScreenToCurrent(*g.Gen, f, true);
        EmitCopyScreenToCurrent(*g.Gen, f, false);
        EmitInitObjects(*g.Gen, f);
        ExpectGolden(QStringLiteral("screen_tables"), language, QStringLiteral("screens.txt"), CrLf(f.Lines()));
        // A screen gets only the descriptors of its handled events; a screen never an OnClick one.
        const QString text = Joined(f.Lines());
        // Main was given only OnTagChange, so its descriptor must be there and those for the other
        // events must not.
        EXPECT_TRUE(text.contains(QStringLiteral("Main_OnTagChange")));
        EXPECT_FALSE(text.contains(QStringLiteral("Main_OnClick")));
        EXPECT_FALSE(text.contains(QStringLiteral("Main_OnUp")));
    }
}

TEST(EveScreenTables, BasicAndPascalTablesMatchTheirGoldenFiles)
{
    // Only Pascal and Basic: the C table block is checked line by line in the tests above.
    for (int language : {2, 3}) {
        for (bool withStatic : {false, true}) {
            SCOPED_TRACE(std::to_string(language) + (withStatic ? " static" : " dynamic"));
            TEveProject p(language);
            if (withStatic) {
                FourScreens(p);
            } else {
                // A single dynamic screen, holding a spinner, a polygon and a sketch in place of
                // the buttons, so the tables are also tested without static screens.
                TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
                p.Add(s, "TDgrEveSpinner", QStringLiteral("Spinner1"));
                p.Add(s, "TDgrPolygon", QStringLiteral("Polygon1"));
                p.Add(s, "TDgrEveSketch", QStringLiteral("Sketch1"));
            }
            // Set before the generator is built, so the tables are emitted with touch support on.
            p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(true);
            TGenFor g(p, language);
            TLineFile f(QStringLiteral("x"));
            EmitScreenTables(*g.Gen, f, false);
            EmitScreenTables(*g.Gen, f, true);
            // With and without static screens the tables differ in shape, so each case has its own
            // golden file for each language.
            ExpectGolden(QStringLiteral("screen_tables"), language, withStatic ? QStringLiteral("tables_static.txt") : QStringLiteral("tables_dynamic.txt"),
                         CrLf(f.Lines()));
            // Polygons have no draw routine, so no declaration of one.
            EXPECT_FALSE(Joined(f.Lines()).contains(QStringLiteral("DrawPolygon")));
        }
    }
}
