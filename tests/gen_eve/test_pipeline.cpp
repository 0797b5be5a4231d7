// The EVE generator's spine: tokens and indenting, the queries, the copies of the code memos, the order of
// Generate, the checks before any text is built, and the write-back after the commit.
#include "EveFixture.h"

#include "gen_eve/CodeGeneratorFT800_Basic.h"
#include "gen_eve/CodeGeneratorFT800_C.h"
#include "gen_eve/CodeGeneratorFT800_Pascal.h"

#include <QTemporaryDir>

// Checks the tokens through the factory, so the mapping from stored language number to generator
// class is tested together with what each class sets.
TEST(EvePipeline, LanguageClassesSetTheirTokens)
{
    struct TRow {
        int Language;
        const char *AddrOf, *Comment, *Open, *Close;
    };
    // The numbers are the stored language numbers: 1 gives C tokens, 2 Pascal, 3 Basic. The
    // closing token is not just a bracket: for 2 it holds the semicolon as well, so code that ends
    // an aggregate must not add a second one.
    const TRow rows[] = {{1, "&", "//", "{", "};"}, {3, "@", "'", "(", ")"}, {2, "@", "//", "(", ");"}};
    TEveProject p;
    const TProjectSnapshot snap;
    const TEmitEnv env = p.Env();
    for (const TRow& r : rows) {
        auto gen = CreateEveGenerator(env, snap, LanguageOfNumber(r.Language).value());
        // An assert rather than an expectation, because the next lines dereference gen.
        ASSERT_TRUE(gen);
        EXPECT_EQ(gen->FAddrOf, QLatin1String(r.AddrOf));
        EXPECT_EQ(gen->FComment, QLatin1String(r.Comment));
        EXPECT_EQ(gen->FAggregateOpen, QLatin1String(r.Open));
        EXPECT_EQ(gen->FAggregateClose, QLatin1String(r.Close));
    }
    // A stored number outside the three names no language, so no generator is made for it.
    EXPECT_FALSE(LanguageOfNumber(0));
    EXPECT_FALSE(LanguageOfNumber(4));
    // Built directly instead of through the factory, since the Pascal class itself is what is
    // meant here.
    EXPECT_EQ(TCodeGeneratorFT800_Pascal(env, snap).FStatementEnd, QLatin1String(";"));
}

TEST(EvePipeline, IndentIsTwoBlanksPerLevelAndTheLineWriterPutsItFirst)
{
    TEveProject p;
    const TProjectSnapshot snap;
    const TEmitEnv env = p.Env();
    TCodeGeneratorFT800_C gen(env, snap);
    // A negative level is accepted and counts as no indent: -2 gives an empty string, while 3
    // gives six blanks.
    for (const auto& [level, width] : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {3, 6}, {-2, 0}}) {
        gen.SetIndentLevel(level);
        EXPECT_EQ(gen.FIndent, QString(width, u' ')) << level;
    }
    TLineFile file(QStringLiteral("x"));
    // The loop above leaves the level at -2. Without this reset the two Indent calls would not
    // start from the left margin and "a;" would not get its four blanks.
    gen.SetIndentLevel(0);
    gen.Indent();
    gen.Indent();
    gen.WriteLine(file, QStringLiteral("a;"));
    gen.Outdent();
    gen.WriteLine(file, QStringLiteral("b;"));
    // The level is still 1 here, as the two blanks before "b;" show, yet the raw writer puts none
    // in front. Text that carries its own layout has to go through WriteRaw.
    gen.WriteRaw(file, QStringLiteral("c;"));
    EXPECT_EQ(file.Lines(), (QStringList{QStringLiteral("    a;"), QStringLiteral("  b;"), QStringLiteral("c;")}));
}

TEST(EvePipeline, LibraryPrefixAndArchitectureWidth)
{
    TEveProject p;
    const TProjectSnapshot snap;
    const TEmitEnv env = p.Env();
    TCodeGeneratorFT800_C gen(env, snap);
    EXPECT_EQ(gen.FLibraryPrefix, QLatin1String("FT810")); // the constructor runs before the controller is known
    // Only 16 and 17 give FT800. Everything else tried, including 0 for a kind that was never set,
    // falls to FT810, the same value the constructor leaves.
    for (const auto& [kind, prefix] : std::vector<std::pair<int, const char*>>{
             {16, "FT800"}, {17, "FT800"}, {18, "FT810"}, {19, "FT810"}, {0, "FT810"}}) {
        gen.FControllerKind = kind;
        gen.SetLibraryPrefix();
        EXPECT_EQ(gen.FLibraryPrefix, QLatin1String(prefix)) << kind;
    }
    // Runs past both ends of the 32-bit group 5, 6 and 7, so a range test that is off by one on
    // either side shows up.
    for (int arch = 0; arch <= 9; ++arch) {
        gen.FArchitecture = arch;
        EXPECT_EQ(gen.Is32BitArchitecture(), arch == 5 || arch == 6 || arch == 7) << arch;
    }
}

// An event counts as present when it has either a handler or a sound, so each of the two objects
// gets one event of each sort. The event numbers index the expectation arrays: 0 Up, 1 Down, 2
// Click, 3 Press, 4 TagChange.
TEST(EvePipeline, HasEventsForScreensAndComponents)
{
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
    TDiagramControl* b = p.Add(s, "TDgrEveButton", QStringLiteral("Button1"));
    s->OnTagChange = QStringLiteral("TagChanged");
    s->SoundUp = QStringLiteral("Play");
    Kv<IKvEvents>(b)->SetOnClick(QStringLiteral("Clicked"));
    Kv<IKvEvents>(b)->SetSoundPress(QStringLiteral("Stop"));
    const TProjectSnapshot snap = p.Snapshot();
    const TEmitEnv env = p.Env();
    TCodeGeneratorFT800_C gen(env, snap);
    const TScreenSnapshot& screen = snap.Screens[0];
    const bool screenExpected[] = {true, false, false, false, true}; // Up by its sound, TagChange by its handler
    const bool buttonExpected[] = {false, false, true, true, false}; // Click by its handler, Press by its sound
    for (int event = 0; event <= 4; ++event) {
        EXPECT_EQ(gen.HasEvents(screen, event), screenExpected[event]) << event;
        EXPECT_EQ(gen.HasEvents(b, event), buttonExpected[event]) << event;
    }
    // These handlers are set after the snapshot was taken, and HasEvents is still expected to see
    // them. The snapshot's screen therefore has to lead to the live screen and not to a frozen
    // copy of its handler names.
    s->OnPress = QStringLiteral("Pressed");
    s->OnDown = QStringLiteral("Downed");
    EXPECT_TRUE(gen.HasEvents(screen, evPress));
    EXPECT_TRUE(gen.HasEvents(screen, evDown));
    EXPECT_FALSE(gen.HasEvents(screen, evClick)); // a screen has no Click

    // A class without the events interface has no events, whatever it stores.
    const TComponentKind* noEvents = nullptr;
    // Looks the class up in the kind table instead of naming one, so the test follows the table
    // when kinds are added. The loop has no break: the last matching kind is used.
    for (const TComponentKind& k : ComponentKinds())
        if (k.ObjectKind && !k.Has(TKvId::Events))
            noEvents = &k;
    ASSERT_TRUE(noEvents);
    TDiagramControl* other = p.Add(s, noEvents->ClassName.toLatin1().constData(), QStringLiteral("Other1"));
    for (int event = 0; event <= 4; ++event)
        EXPECT_FALSE(gen.HasEvents(other, event));
}

// The first screen with the start flag decides and later ones are ignored. In the second case S1
// is portrait but not a start screen, S2 is both, and S3 is a landscape start screen that comes
// too late, so the answer is true. With no start screen at all the answer is false, even when each
// screen is portrait.
TEST(EvePipeline, StartScreenOrientationTakesTheFirstStartScreen)
{
    struct TCase {
        std::vector<std::pair<bool, int>> Screens; // start flag, portrait
        bool Expected;
    };
    const TCase cases[] = {
        {{{false, 1}, {false, 1}}, false},
        {{{false, 1}, {true, 1}, {true, 0}}, true},
        {{{true, 0}, {true, 1}}, false},
    };
    for (const TCase& c : cases) {
        TEveProject p;
        int n = 0;
        for (const auto& [start, portrait] : c.Screens) {
            TMyScreen* s = p.Screen(QStringLiteral("S%1").arg(++n), false, start);
            s->SetPortrait(portrait);
        }
        // Takes the snapshot straight from the screen list with an empty second argument and its
        // own kind filter, not through the fixture's Snapshot as the other tests do.
        const TProjectSnapshot snap = TakeProjectSnapshot(p.Project.Screens, {}, [](int k) { return k != 0; });
        const TEmitEnv env = p.Env();
        EXPECT_EQ(TCodeGeneratorFT800_C(env, snap).IsStartScreenPortrait(), c.Expected);
    }
}

TEST(EvePipeline, CollectKindAddressesListsTheKindInDiagramOrder)
{
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
    p.Add(s, "TDgrEveButton", QStringLiteral("B1"));
    // Added as a static button between two run-time ones. The expected list still has it last,
    // because the static kind is collected by the second call, with 38, after 37 has delivered B1
    // and B2.
    p.Add(s, "TDgrEveButton", QStringLiteral("CB1"), true);
    auto* b2 = dynamic_cast<TDiagramBlock*>(p.Add(s, "TDgrEveButton", QStringLiteral("B2")));
    ASSERT_TRUE(b2 && !b2->TextCells.isEmpty());
    // A block still drawn with the diagram's font, its first cell in another.
    b2->DiagramFont = true;
    b2->TextCells.first().Font.Name = QStringLiteral("Cell Font");
    b2->TextCells.first().Font.Size = 17;
    // Kept so that the loop can show the font is untouched as long as only the addresses have been
    // collected.
    const TFontSpec blockFont = b2->Font;
    const TProjectSnapshot snap = p.Snapshot();
    const TEmitEnv env = p.Env();
    for (int language : {1, 2}) {
        auto gen = CreateEveGenerator(env, snap, LanguageOfNumber(language).value());
        QStringList list;
        // The list is passed in and appended to, so two calls build one list. Each entry already
        // carries the language's address token in front and a comma behind.
        gen->CollectKindAddresses(snap.Screens[0], list, 37);
        gen->CollectKindAddresses(snap.Screens[0], list, 38);
        const QString a = language == 1 ? QStringLiteral("&") : QStringLiteral("@");
        EXPECT_EQ(list, (QStringList{a + "B1,", a + "B2,", a + "CB1,"}));
        // The block leaves the diagram's font only once the files are written.
        EXPECT_TRUE(b2->DiagramFont);
        EXPECT_EQ(b2->Font, blockFont);
        ASSERT_FALSE(gen->WriteBack.empty());
        // The steps run only in the last round. Run in the first, they would clear DiagramFont and
        // the second round's check that the block is still unchanged would fail. The first
        // generator's steps are simply dropped with it.
        if (language == 2)
            for (const auto& step : gen->WriteBack)
                step();
    }
    EXPECT_FALSE(b2->DiagramFont);
    EXPECT_EQ(b2->Font, b2->TextCells.first().Font);
}

namespace {

// One row of the memo test. Name is also the golden folder's name, so rows that share a name
// differ by language.
struct TMemoCase {
    const char* Name;
    int Language;
    bool External;
    bool NewEnough;
};

// Spells the file name placeholder in three letter cases and both inside and outside quotes, so
// the golden files fix how each form is replaced. The MCU memo has no placeholder and shows a
// plain copy.
void SetMemos(TEveProject& p)
{
    p.Settings.Field(QStringLiteral("InitCodeMEMO")).SetLines({QStringLiteral("void Init_Ext_Mem() {"),
                                                               QStringLiteral("  Open(\"%file_name\");"),
                                                               QStringLiteral("}")});
    p.Settings.Field(QStringLiteral("ReadCodeMEMO")).SetLines({QStringLiteral("  Read(%FILE_NAME, Ext_Data_Buffer);"),
                                                               QStringLiteral("  Seek(%File_Name);")});
    p.Settings.Field(QStringLiteral("GlobalDeclMEMO")).SetLines({QStringLiteral("char Ext_Data_Buffer[512];"),
                                                                 QStringLiteral("char name[] = \"%FILE_NAME\";")});
    p.Settings.Field(QStringLiteral("InitMCU_Memo")).SetLines({QStringLiteral("void Init_MCU() {"), QStringLiteral("}")});
}

} // namespace

namespace {

const TMemoCase MemoCases[] = {
    {"memo_in_code", 1, false, false},
    {"memo_external", 1, true, false},
    {"memo_external_new_compiler", 1, true, true},
    {"memo_external", 3, true, false},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TMemoCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TMemoCase& c, std::ostream* os)
{
    *os << c.Name << ' ' << GoldenLanguageName(c.Language);
}

class EvePipelineMemos : public testing::TestWithParam<TMemoCase> {};

} // namespace

TEST_P(EvePipelineMemos, MemoCopiesMatchTheirGoldenFiles)
{
    const TMemoCase& c = GetParam();
    TEveProject p(c.Language);
    SetMemos(p);
    // The two radio buttons are set to opposite values by hand, because setting one field here
    // does not switch the other the way a button group in a dialog would.
    p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(!c.External);
    p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(c.External);
    p.Context.CompilerNewEnough = c.NewEnough;
    const TProjectSnapshot snap;
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, LanguageOfNumber(c.Language).value());
    gen->SetResourceFileName(QStringLiteral("DEMO.RES"));
    gen->SetIndentLevel(2); // the raw writer ignores the indent
    TLineFile file(QStringLiteral("memo"));
    // The marker lines separate the four emitters' output in the golden file, so an emitter that
    // writes nothing still shows as an empty section.
    file << QStringLiteral("// init");
    gen->EmitExtMemInitCode(file);
    file << QStringLiteral("// read");
    gen->EmitExtMemReadCode(file);
    file << QStringLiteral("// interface");
    gen->EmitExtMemInterface(file);
    file << QStringLiteral("// mcu");
    gen->EmitInitMcuCode(file);
    ExpectGolden(QLatin1String(c.Name), c.Language, QStringLiteral("memos.txt"), CrLf(file.Lines()));
}

// GoogleTest needs unique test names made of letters, digits and underscores. The language is
// appended because memo_external occurs for both 1 and 3.
INSTANTIATE_TEST_SUITE_P(CasesAndLanguages, EvePipelineMemos, testing::ValuesIn(MemoCases),
                         [](const testing::TestParamInfo<TMemoCase>& info) {
                             return std::string(info.param.Name) + '_' + GoldenLanguageName(info.param.Language);
                         });

namespace {

// Records the steps Generate takes, in order.
template <class TBase>
class TRecordingGenerator : public TBase {
public:
    using TBase::TBase;
    QStringList Steps;
    // Notes the prefix as well, which proves that SetLibraryPrefix has run before the resources
    // are prepared. The explicit this is needed because FLibraryPrefix belongs to a base that
    // depends on the template parameter.
    void PrepareResources() override { Steps << "PrepareResources:" + this->FLibraryPrefix; }
    void WriteObjectsHeader() override { Steps << "ObjectsHeader"; }
    void WriteTypesFile() override { Steps << "Types"; }
    void WriteObjectsFile() override { Steps << "Objects"; }
    void WriteDriverFile() override { Steps << "Driver"; }
    void WriteEventsCodeFile() override { Steps << "EventsCode"; }
    void WriteMainFile() override { Steps << "Main"; }
    bool WriteCompilerProject() override
    {
        Steps << "CompilerProject";
        return false;
    }
};

} // namespace

// C writes one objects header where Basic and Pascal write a types file and an objects file; the
// other steps and their order are the same. Kind 17 must show up as FT800 in the very first step.
// Two of the three screens are static, hence the counts 2 and 1.
TEST(EvePipeline, GenerateRunsItsStepsInTheFixedOrder)
{
    TEveProject p;
    p.Screen(QStringLiteral("S1"), true, true);
    p.Screen(QStringLiteral("D1"));
    p.Screen(QStringLiteral("S2"), true);
    const TProjectSnapshot snap = p.Snapshot();
    const TEmitEnv env = p.Env();
    TRecordingGenerator<TCodeGeneratorFT800_C> c(env, snap);
    c.FControllerKind = 17;
    c.Generate();
    EXPECT_EQ(c.Steps.join(u' '),
              QLatin1String("PrepareResources:FT800 ObjectsHeader Driver EventsCode Main CompilerProject"));
    EXPECT_TRUE(c.FHasStaticScreens);
    EXPECT_TRUE(c.FHasDynamicScreens);
    EXPECT_EQ(c.FStaticScreenCount, 2);
    EXPECT_EQ(c.FDynamicScreenCount, 1);
    TRecordingGenerator<TCodeGeneratorFT800_Basic> basic(env, snap);
    basic.FControllerKind = 18;
    basic.Generate();
    EXPECT_EQ(basic.Steps.join(u' '),
              QLatin1String("PrepareResources:FT810 Types Objects Driver EventsCode Main CompilerProject"));
    // The controller kind is left unset here, so the FT810 in the first step is the prefix for an
    // unknown kind.
    TRecordingGenerator<TCodeGeneratorFT800_Pascal> pascal(env, snap);
    pascal.Generate();
    EXPECT_EQ(pascal.Steps.join(u' '),
              QLatin1String("PrepareResources:FT810 Types Objects Driver EventsCode Main CompilerProject"));
}

TEST(EvePipeline, BadInputStopsBeforeAnyTextNamingTheItem)
{
    // Named is a piece of text the error message must contain, so that the user can find the item.
    // Build puts a single fault into an otherwise empty project.
    struct TCase {
        const char* Named;
        std::function<void(TEveProject&)> Build;
    };
    const TCase cases[] = {
        {"start screen", [](TEveProject& p) { p.Screen(QStringLiteral("Screen1")); }},
        {"Up(); x",
         [](TEveProject& p) { p.Screen(QStringLiteral("Screen1"), false, true)->OnUp = QStringLiteral("Up(); x"); }},
        {"Button 1",
         [](TEveProject& p) { p.Add(p.Screen(QStringLiteral("Screen1"), false, true), "TDgrEveButton", QStringLiteral("Button 1")); }},
        {"Crowded",
         [](TEveProject& p) {
             TMyScreen* s = p.Screen(QStringLiteral("Crowded"), false, true);
             // 256 components on one screen are already too many. The message has to name the
             // screen, not one of the components.
             for (int i = 0; i < 256; ++i)
                 p.Add(s, "TDgrEveText", QStringLiteral("T%1").arg(i));
         }},
        {"language",
         [](TEveProject& p) {
             // The start screen is valid on purpose: without it the missing start screen would be
             // a second fault and could be reported instead of the language.
             p.Screen(QStringLiteral("Screen1"), false, true);
             p.Settings.FLanguage = 0;
         }},
        {"architecture",
         [](TEveProject& p) {
             p.Screen(QStringLiteral("Screen1"), false, true);
             p.Settings.FArchitecture = 9;
         }},
    };
    for (const TCase& c : cases) {
        TEveProject p;
        c.Build(p);
        try {
            p.Generate();
            ADD_FAILURE() << "no error for " << c.Named;
        } catch (const TGenerationError& e) {
            EXPECT_TRUE(e.Message.contains(QLatin1String(c.Named))) << e.Message.toStdString();
        }
        // Stands after the try block so it is checked in either outcome: a refused project must
        // leave no file behind in the output set, not even a partial one.
        EXPECT_EQ(p.Output.Count(), 0) << c.Named;
    }
}

TEST(EvePipeline, WriteBackRunsOnlyAfterTheFilesAreWritten)
{
    TEveProject p;
    p.FillFt800Settings();
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
    TEveProjectGeneration generation;
    QTemporaryDir dir;
    // The generator joins folder and file name by plain concatenation, so the folder has to end
    // with a slash.
    p.Context.OutputFolder = dir.path() + u'/';
    bool shown = false;
    generation.ShowReport = [&](const TEveGenerationReport&) { shown = true; };
    TOutputSet output;
    generation.Generate(p.Project, p.Context, output);
    // Adds a step of the test's own behind those the generation queued. The value must stay 0
    // after Generate and change only in Written, which the caller invokes once WriteAll has
    // succeeded. This way a failed write leaves the project as it was.
    generation.LastReport.WriteBack.push_back([s] { s->DynResStart = 1234; });
    EXPECT_EQ(s->DynResStart, 0u);
    ASSERT_TRUE(output.WriteAll());
    generation.Written();
    EXPECT_EQ(s->DynResStart, 1234u);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QFileInfo::exists(dir.path() + QStringLiteral("/Demo.kcppi")));
}
