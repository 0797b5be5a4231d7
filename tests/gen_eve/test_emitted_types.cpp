// Golden files of the record types, screen record members, constant blocks and per-kind locals, one case per
// behaviour, side by side in the three languages.
#include "EveFixture.h"

#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/EmittedTypes.h"

namespace {

// One project to generate from. Build only adds screens and controls; language, architecture and
// resource mode are set by the test before Build is called.
struct TTypesCase {
    const char* Name;
    int Architecture;
    bool External;
    std::function<void(TEveProject&)> Build;
};

// Kv gives a null pointer for a control without the enabled property, and such a control is left
// unchanged.
void EnableAnimation(TDiagramControl* c)
{
    if (IKvEnabled* e = Kv<IKvEnabled>(c))
        e->SetEnabled(true);
}

// The first two cases build the same project and differ only in architecture, 1 against 2, so a
// difference between their golden files is due to the architecture alone.
const TTypesCase TypesCases[] = {
    {"button_static_code", 1, false,
     [](TEveProject& p) {
         TMyScreen* s = p.Screen(QStringLiteral("Main"), true, true);
         p.Add(s, "TDgrButton", QStringLiteral("Button1"));
         p.Add(s, "TDgrButton", QStringLiteral("Button2"), true);
     }},
    {"button_static_code_dspic", 2, false,
     [](TEveProject& p) {
         TMyScreen* s = p.Screen(QStringLiteral("Main"), true, true);
         p.Add(s, "TDgrButton", QStringLiteral("Button1"));
         p.Add(s, "TDgrButton", QStringLiteral("Button2"), true);
     }},
    {"dynamic_only", 1, false,
     [](TEveProject& p) {
         // No static screen here, so the static screen records are left out and the locals go
         // through the CurrentScreen pointer.
         TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
         p.Add(s, "TDgrEveButton", QStringLiteral("EveButton1"));
         p.Add(s, "TDgrEveButton", QStringLiteral("EveButton2"), true);
         p.Add(p.Screen(QStringLiteral("Screen2")), "TDgrEveNumber", QStringLiteral("Number1"));
     }},
    {"external_resources", 6, true,
     [](TEveProject& p) {
         TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
         p.Add(s, "TDgrImage", QStringLiteral("Image1"));
         p.Add(s, "TDgrLabel", QStringLiteral("Label1"));
         p.Add(s, "TDgrEveToggle", QStringLiteral("Toggle1"));
     }},
    {"animations", 1, false,
     [](TEveProject& p) {
         // Spinner1 stays without animation beside the enabled Saver1 and Spinner2, the sketch is
         // animated on a static screen, and Screen3 is empty, so the animation table is tried with
         // mixed, single and absent entries.
         TMyScreen* s1 = p.Screen(QStringLiteral("Screen1"), false, true);
         p.Add(s1, "TDgrEveSpinner", QStringLiteral("Spinner1"));
         EnableAnimation(p.Add(s1, "TDgrEveScreenSaver", QStringLiteral("Saver1")));
         EnableAnimation(p.Add(s1, "TDgrEveSpinner", QStringLiteral("Spinner2")));
         TMyScreen* s2 = p.Screen(QStringLiteral("Screen2"), true);
         EnableAnimation(p.Add(s2, "TDgrEveSketch", QStringLiteral("Sketch1")));
         p.Screen(QStringLiteral("Screen3"));
     }},
    {"lines_audio_spinners", 1, false,
     [](TEveProject& p) {
         TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
         p.Add(s, "TDgrLine", QStringLiteral("Line1"));
         p.Add(s, "TDgrAudio", QStringLiteral("Audio1"));
         p.Add(s, "TDgrEveSpinner", QStringLiteral("Spinner1"));
     }},
};

// Every emitter of the types, constant blocks and locals, each under a heading line, into one file.
QStringList EmitAll(TEveProject& p, int language)
{
    const TProjectSnapshot snap = p.Snapshot();
    // Fills the used kinds in p.Values, which the emitters below read through g. Without this call
    // those sets would not reflect the project.
    FillUsedObjectsTypes(snap, p.Values);
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, LanguageOfNumber(language).value());
    gen->FArchitecture = p.Settings.FArchitecture;
    gen->FControllerKind = 16;
    // The resource mode is read back from the CodeRB option, so callers choose it through the
    // project's settings and not through a parameter.
    gen->FExternalResources = !p.Settings.Field(QStringLiteral("CodeRB")).Checked();
    gen->CountScreens();
    TLineFile f(QStringLiteral("types"));
    const QString coord = language == 1 ? QStringLiteral("int") : QStringLiteral("integer");
    auto head = [&](const char* text) { f << QStringLiteral("==== ") + QLatin1String(text); };
    // Forward declarations are emitted for C only; Pascal and Basic files start with the core
    // types.
    if (language == 1) {
        head("forward declarations");
        f.Append(CScreenForwardDeclarations(*gen));
    }
    head("core types");
    EmitCoreTypes(*gen, coord, f);
    const TEmitGeneration& g = p.Values;
    // The record sections depend on which sorts of screen exist. TCScreen takes the static kinds
    // and TScreen the dynamic ones, while TMyScreen takes UsedObjectsTypes and appears only when
    // there is a static screen.
    if (gen->FHasStaticScreens) {
        head("TCScreen");
        EmitScreenStructFields(*gen, f, g.UsedObjectsTypesStatic, false, true);
    }
    if (gen->FHasDynamicScreens) {
        head("TScreen");
        EmitScreenStructFields(*gen, f, g.UsedObjectsTypesDynamic, false, false);
    }
    if (gen->FHasStaticScreens) {
        head("TMyScreen");
        EmitScreenStructFields(*gen, f, g.UsedObjectsTypes, true, false);
    }
    // Both variants are written whatever the project's own resource mode is, so each golden file
    // shows them side by side.
    for (bool external : {false, true}) {
        head(external ? "constant blocks, external" : "constant blocks");
        EmitObjectTypeConstants(*gen, f, external);
        EmitEventTypeConstants(*gen, f, external);
        EmitStackFlagConstants(*gen, f, external);
        EmitDrawHandlerTable(*gen, f, external);
        EmitAnimationTable(*gen, f, external);
    }
    // CurrentMyScreen is a record and takes a plain dot. Without static screens the current screen
    // is reached through a pointer, so C needs "->" and the other two "^."; language 3 with only
    // dynamic screens gives "CurrentScreen^.".
    const QString prefix = gen->FHasStaticScreens ? QStringLiteral("CurrentMyScreen.")
                           : language == 1        ? QStringLiteral("CurrentScreen->")
                                                  : QStringLiteral("CurrentScreen^.");
    head("object pointer locals");
    EmitObjectPointerLocals(*gen, f, g.UsedObjectsTypes, false);
    head("object pointer locals with the screen saver");
    EmitObjectPointerLocals(*gen, f, g.UsedObjectsTypes, true);
    head("kind counters and array pointers");
    // Declarations first, then the initialisations of the same counters and pointers, all from one
    // set of kinds so that the two halves match.
    EmitKindCountLocals(*gen, f, g.UsedObjectsTypes);
    EmitKindArrayPointerLocals(*gen, f, g.UsedObjectsTypes);
    EmitKindCountInits(*gen, f, prefix, g.UsedObjectsTypes);
    EmitKindArrayPointerInits(*gen, f, prefix, g.UsedObjectsTypes);
    return f.Lines();
}

} // namespace

class EveEmittedTypesGolden : public testing::TestWithParam<TGoldenRow<TTypesCase>> {};

TEST_P(EveEmittedTypesGolden, TypesBlocksAndLocalsMatchTheirGoldenFiles)
{
    const TTypesCase& c = *GetParam().Case;
    const int language = GetParam().Language;
    TEveProject p(language, c.Architecture);
    // The two options are set as opposites, like a pair of radio buttons. EmitAll looks only at
    // CodeRB, but leaving both checked would be a state the settings should not have.
    p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(!c.External);
    p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(c.External);
    c.Build(p);
    ExpectGolden(QLatin1String(c.Name), language, QStringLiteral("types.txt"), CrLf(EmitAll(p, language)));
}

INSTANTIATE_TEST_SUITE_P(CasesAndLanguages, EveEmittedTypesGolden, testing::ValuesIn(GoldenRows(TypesCases)),
                         TGoldenRowName());

// The emitters fill a line file in memory, so the project's output must still hold no files after
// a full run.
TEST(EveEmittedTypes, NoFileReachesTheOutputBeforeTheCommit)
{
    TEveProject p;
    p.Add(p.Screen(QStringLiteral("Screen1"), false, true), "TDgrEveButton", QStringLiteral("B1"));
    EmitAll(p, 1);
    EXPECT_EQ(p.Output.Count(), 0);
}

// Kinds without a handler keep an entry of 0 in the table instead of being dropped, for the
// constant polygon as well as the plain one.
TEST(EveEmittedTypes, PolygonsAndAudioHaveNoDrawHandlerEntry)
{
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
    p.Add(s, "TDgrPolygon", QStringLiteral("Polygon1"));
    p.Add(s, "TDgrPolygon", QStringLiteral("Polygon2"), true);
    p.Add(s, "TDgrAudio", QStringLiteral("Audio1"));
    p.Add(s, "TDgrBox", QStringLiteral("Box1"));
    const QStringList lines = EmitAll(p, 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("  0,               // Polygon draw handler not used")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  0,               // CPolygon draw handler not used")));
    EXPECT_TRUE(lines.contains(QStringLiteral("  0,               // Audio draw handler not used")));
    // The match is on the whole line, padding included: "&DrawBox," plus 8 blanks is as wide as
    // "0," plus 15, so the remarks line up in one column.
    EXPECT_TRUE(lines.contains(QStringLiteral("  &DrawBox,        // Box draw handler")));
}
