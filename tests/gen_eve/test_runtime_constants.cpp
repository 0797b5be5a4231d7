// Run-time constant blocks, the default controller configuration from the settings, the module connections.
#include "EveFixture.h"
#include "support/RefusedSettings.h"

#include "gen_eve/RuntimeConstants.h"
#include "project_settings/ProjectSettingsForm.h"

namespace {

// Forwards to the project's own method, so the tests below can fill the controller settings with a
// plain call.
void FillFt800Settings(TEveProject& p) { p.FillFt800Settings(); }

// Builds a generator ready to emit. The caller declares snap and env before it stores the result,
// so both outlive the generator. The language must be a number LanguageOfNumber accepts, as its
// result is unwrapped with value(). In these tests controller 16 stands for FT800, 17 for FT801
// and 18 for FT810.
std::unique_ptr<TCodeGeneratorAbstract> MakeGen(TEveProject& p, TProjectSnapshot& snap, TEmitEnv& env, int language, int controller)
{
    // The snapshot is written into the caller's object before the generator is created from it. A
    // change to the screens after this point needs a new call.
    snap = p.Snapshot();
    auto gen = CreateEveGenerator(env, snap, LanguageOfNumber(language).value());
    // Set before the two calls below, so that both run with the controller the test asked for.
    gen->FControllerKind = controller;
    gen->SetLibraryPrefix();
    gen->CountScreens();
    return gen;
}

// Emits just the default configuration and returns its lines. Each call takes a new snapshot and
// builds a new generator, so a test can change a setting between two calls and compare the
// results. With external true, the declarations are written instead of the values.
QStringList Configuration(TEveProject& p, int language, int controller, bool external)
{
    TProjectSnapshot snap;
    TEmitEnv env = p.Env();
    auto gen = MakeGen(p, snap, env, language, controller);
    TLineFile f(QStringLiteral("x"));
    EmitDefaultConfiguration(*gen, f, external);
    return f.Lines();
}

} // namespace

TEST(EveRuntimeConstants, BlocksMatchTheirGoldenFiles)
{
    // Language 1 is C, 2 is Pascal and 3 is Basic. Each gets its own project and golden file.
    for (int language = 1; language <= 3; ++language) {
        TEveProject p(language);
        p.Screen(QStringLiteral("Screen1"), false, true);
        FillFt800Settings(p);
        TProjectSnapshot snap;
        TEmitEnv env = p.Env();
        auto gen = MakeGen(p, snap, env, language, 16);
        TLineFile f(QStringLiteral("x"));
        // The definitions of all five blocks come first, then their external declarations, in one
        // file. The golden text depends on this order, so swapping calls or passes changes the
        // expected result.
        for (bool external : {false, true}) {
            EmitTextAlignConstants(*gen, f, external);
            EmitSoundActionConstants(*gen, f, external);
            EmitResourceLoadingConstants(*gen, f, external);
            EmitDisplayEffectConstants(*gen, f, external);
            EmitDefaultConfiguration(*gen, f, external);
        }
        EmitModuleConnections(*gen, f);
        ExpectGolden(QStringLiteral("runtime_constants"), language, QStringLiteral("constants.txt"), CrLf(f.Lines()));
    }
}

// Sets single fields to known values and looks for the lines they must lead to, then switches
// controller, language and touch support on the same project to see which records come and go.
TEST(EveRuntimeConstants, ConfigurationValuesFollowTheSettings)
{
    TEveProject p(1);
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
    // Portrait belongs to the screen and Rotate_FT800 to the settings. The Rotate value 3 expected
    // below is the result of the two together.
    s->SetPortrait(1);
    FillFt800Settings(p);
    p.Settings.SizeCB.SetText(QStringLiteral("480 x 272"));
    // The item is looked up by its text "6" rather than by a fixed index, so the test holds if the
    // list of choices is reordered.
    for (const char* f : {"Out_Bits_Red_FT800", "Out_Bits_Green_FT800", "Out_Bits_Blue_FT800"})
        p.Settings.Field(QLatin1String(f)).SetItemIndex(p.Settings.Field(QLatin1String(f)).IndexOfItem(QStringLiteral("6")));
    p.Settings.Field(QStringLiteral("RGB_Order_FT800")).SetItemIndex(2);
    p.Settings.Field(QStringLiteral("Bit_Order_FT800")).SetItemIndex(1);
    p.Settings.Field(QStringLiteral("Rotate_FT800")).SetItemIndex(1);
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(true);
    p.Settings.Field(QStringLiteral("Preset_RB_FT800")).SetChecked(true);
    const QString c = Joined(Configuration(p, 1, 16, false));
    // Six bits for each of the three colours, at three bits a field: (6 << 6) + (6 << 3) + 6 = 384
    // + 48 + 6 = 438 = 0x01B6.
    EXPECT_TRUE(c.contains(QStringLiteral("  0x01B6,          // OutBits ")));
    // The value expected for RGB_Order at index 2 together with Bit_Order at index 1.
    EXPECT_TRUE(c.contains(QStringLiteral("  0x0009,          // OutSwizzle ")));
    EXPECT_TRUE(c.contains(QStringLiteral("  3,               // Rotate ")));
    EXPECT_TRUE(c.contains(QStringLiteral("  480,             // hSize ")));
    // The inner record spans two lines, its opening brace before Effect and its closing one after
    // Pitch, so the search text has to include the line break.
    EXPECT_TRUE(c.contains(QStringLiteral("  {0,              // Effect\n  0},              // Pitch\n")));
    EXPECT_TRUE(c.contains(QStringLiteral("  0xFC,            // GPIODIR")));
    // The " =" matters: CONFIG_TOUCH alone is also the beginning of CONFIG_TOUCHTRANSFORM, and
    // would be found even without a Touch record.
    EXPECT_TRUE(c.contains(QStringLiteral("LMDK_FT800_CONFIG_TOUCH =")));
    EXPECT_TRUE(c.contains(QStringLiteral("LMDK_FT800_CONFIG_TOUCHTRANSFORM =")));
    // FT801: no Touch record, the transform stays; FT810 GPIO is 16 bits wide.
    const QString ext801 = Joined(Configuration(p, 1, 17, true));
    // The semicolon keeps CONFIG_TOUCHTRANSFORM from matching, which must still be present two
    // checks further down.
    EXPECT_FALSE(ext801.contains(QStringLiteral("CONFIG_TOUCH;")));
    EXPECT_TRUE(ext801.contains(QStringLiteral("extern const TFT800PWM            LMDK_FT800_CONFIG_PWM;")));
    EXPECT_TRUE(ext801.contains(QStringLiteral("CONFIG_TOUCHTRANSFORM;")));
    EXPECT_TRUE(Joined(Configuration(p, 1, 18, false)).contains(QStringLiteral("  0xFFF0,          // GPIODIR")));
    // With the touch panel switched off the transform goes as well, so no name containing TOUCH
    // may remain.
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(false);
    EXPECT_FALSE(Joined(Configuration(p, 2, 16, true)).contains(QStringLiteral("TOUCH")));
    // Pascal: seven Audio elements, the last without comma; Basic names Format_.
    const QStringList pas = Configuration(p, 2, 16, false);
    EXPECT_FALSE(Joined(pas).contains(QStringLiteral("ReadPtr")));
    // Looked up in the list, not in the joined text, so the whole line must match. A comma after
    // the 0 would make it fail.
    EXPECT_TRUE(pas.contains(QStringLiteral("  0                // Play")));
    EXPECT_TRUE(Joined(Configuration(p, 3, 16, false)).contains(QStringLiteral("' Format_")));
}

// Texts from the settings end up in source code, so one that doesn't fit its place must raise
// TGenerationError, and the message must quote it under the label the user sees.
TEST(EveRuntimeConstants, SettingsTextsPastedIntoCodeAreChecked)
{
    struct TBad {
        const char* Field;
        const char* Text;
        const char* Named; // as the window shows it
    };
    // One text that would add a statement, one that is empty and one with a stray parenthesis.
    // Each is tried in a new project, so the message can't come from an earlier case.
    for (const TBad& b : {TBad{"Clock_Frequency_FT800", "1; int x", "\"TFT\" page: Clock Frequency (\"1; int x\")"},
                          TBad{"HCycle_FT800", "", "\"TFT\" page: Display Parameters HCycle (\"\")"},
                          TBad{"Clock_Prescaler_FT800", "5)", "\"TFT\" page: Clock Prescaler (\"5)\")"}}) {
        TEveProject p(1);
        p.Screen(QStringLiteral("Screen1"), false, true);
        FillFt800Settings(p);
        p.Settings.Field(QLatin1String(b.Field)).SetText(QLatin1String(b.Text));
        // Caught by hand because the message is examined too, which EXPECT_THROW doesn't allow.
        try {
            Configuration(p, 1, 16, false);
            ADD_FAILURE() << b.Field;
        } catch (const TGenerationError& e) {
            EXPECT_TRUE(e.Message.contains(QLatin1String(b.Named))) << b.Field << ": " << e.Message.toStdString();
        }
    }
    TEveProject p(1);
    p.Screen(QStringLiteral("Screen1"), false, true);
    FillFt800Settings(p);
    // A size without its "x height" part can't give both dimensions.
    p.Settings.SizeCB.SetText(QStringLiteral("480"));
    EXPECT_THROW(Configuration(p, 1, 16, false), TGenerationError);
    // A pin that is no identifier stops the generation; "SPI_No" in any case writes no line.
    p.Settings.Field(QStringLiteral("CS_FT800")).SetText(QStringLiteral("RB1_bit; x"));
    TProjectSnapshot snap;
    TEmitEnv env = p.Env();
    auto gen = MakeGen(p, snap, env, 1, 16);
    TLineFile f(QStringLiteral("x"));
    EXPECT_THROW(EmitModuleConnections(*gen, f), TGenerationError);
    // The generator isn't rebuilt, yet the corrected pin must appear below: pin texts are read
    // when the connections are emitted. The size is still the refused "480", which doesn't disturb
    // this block.
    p.Settings.Field(QStringLiteral("CS_FT800")).SetText(QStringLiteral("RB1_bit"));
    // A new file, so lines written before the exception can't count towards the checks.
    TLineFile g(QStringLiteral("x"));
    EmitModuleConnections(*gen, g);
    EXPECT_TRUE(g.Lines().contains(QStringLiteral("sbit FT800_CS at RB1_bit;")));
    EXPECT_FALSE(Joined(g.Lines()).contains(QStringLiteral("SPI_No")));
}

// Every value of the settings that would go into the code as it stands and cannot is named in one message, page by
// page; a connection still "Todo" is named among them.
TEST(EveRuntimeConstants, RefusedSettingsStopTheGenerationNamingEveryField)
{
    // Fields named one after the other for one reason share it: the reason follows the last of them.
    const std::vector<TRefusedSetting> bad = {
        {"CS_FT800", "GPIOF_ODR.B14; system(\"rm -rf /\"); //", "CS (\"GPIOF_ODR.B14; system(\"rm -rf /\"); //\"), "},
        {"RST_FT800", "Todo", "RST (\"Todo\"): not filled in"},
        {"RST_Direction_FT800", "RB0_bit */ int evil; /*", "RST_Direction (\"RB0_bit */ int evil; /*\"): not a pin name"},
        {"VCycle_FT800", "-292", "VCycle (\"-292\"), "},
        {"HCycle_FT800", "99999999999", "HCycle (\"99999999999\"): not a whole number from 0 to 4095"},
        {"Clock_Frequency_FT800", "0", "Frequency (\"0\"): not a whole number from 1"},
        {"Clock_Prescaler_FT800", "4294967296", "Prescaler (\"4294967296\"): not a whole number from 0 to 255"},
        {"SPI_No_FT800", "99", "SPI_No (\"99\"): not a whole number from 0 to 15"},
        {"DeviceCB", "P18F87K22\n*/", "(\"P18F87K22?*/\"): not a name"},
    };
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        TEveProject p(language);
        p.Screen(QStringLiteral("Screen1"), false, true);
        p.FillFt800Settings();
        // All the bad values are set at once, because the generation has to collect them into one
        // message instead of stopping at the first.
        for (const TRefusedSetting& b : bad)
            p.Settings.Field(QLatin1String(b.Field)).SetText(QString::fromUtf8(b.Text));
        // The intensity is a position and not a text, so it can't stand in the table above and its
        // expected part is appended separately.
        p.Settings.Field(QStringLiteral("BackLight_Intensity_FT800")).SetPosition(999);
        // The line break inside the device name is expected back as "?", which keeps the quoted
        // value on one line.
        ExpectSettingsRefused([&] { p.Generate(); },
                              NamedOf(bad) << QStringLiteral("(\"999\"): not a whole number from 0 to 128"));
    }
}

// Every placeholder the generation would paste ("Todo" in any case, or nothing) stops it in every language with one
// message naming each such field by page, group and label; filled in, the same project generates. One family of
// fields a row: the module connections, the resistive touch engine and its preset transform.
TEST(EveRuntimeConstants, PlaceholdersStopTheGenerationNamingEachFieldByPageGroupAndLabel)
{
    struct TFamily {
        const char* Controller;
        // The fields in the order the message names them. Only the last row carries "not filled
        // in", since fields refused for one reason share it.
        std::vector<TRefusedSetting> Placeholders;
    };
    const TFamily families[] = {
        {"FT800",
         {{"RST_FT800", "todo", "\"TFT\" page: Connections RST (\"todo\")"},
          {"CS_FT800", "TODO", "Connections CS (\"TODO\")"},
          {"RST_Direction_FT800", "", "Connections RST_Direction (\"\")"},
          {"CS_Direction_FT800", "Todo", "Connections CS_Direction (\"Todo\"): not filled in"}}},
        {"FT810",
         {{"Touch_Charge_FT800", "Todo", "\"Touch Panel\" page: A/D Settings TouchCharge (\"Todo\")"},
          {"Touch_Settle_FT800", "", "A/D Settings TouchSettle (\"\")"},
          {"Touch_Threshold_FT800", "todo", "A/D Settings Threshold (\"todo\")"},
          {"Transform_A_FT800", "TODO", "Calibration A (\"TODO\")"},
          {"Transform_F_FT800", "Todo", "Calibration F (\"Todo\"): not filled in"}}},
    };
    for (const TFamily& family : families)
        for (int language = 1; language <= 3; ++language) {
            SCOPED_TRACE(testing::Message() << family.Controller << " language " << language);
            TEveProject p(language, 1, family.Controller);
            p.Screen(QStringLiteral("Screen1"), false, true);
            p.FillFt800Settings();
            // The transform fields are needed only with the preset chosen. Without it their
            // placeholders would not be pasted and the FT810 row would not be refused for them.
            p.Settings.Field(QStringLiteral("Preset_RB_FT800")).SetChecked(true);
            // Shows that the project is complete beforehand, so the refusal below can only come
            // from the placeholders set next.
            p.Generate(); // filled in, the project generates
            for (const TRefusedSetting& b : family.Placeholders)
                p.Settings.Field(QLatin1String(b.Field)).SetText(QLatin1String(b.Text));
            ExpectSettingsRefused([&] { p.Generate(); }, NamedOf(family.Placeholders));
        }
}

// In C the connections are followed by the constants and the global variables. In Basic the block
// stops at its end marker.
TEST(EveRuntimeConstants, CConnectionsGoOnWithTheConstantsAndGlobals)
{
    TEveProject p(1);
    p.Screen(QStringLiteral("Screen1"), false, true);
    FillFt800Settings(p);
    TProjectSnapshot snap;
    TEmitEnv env = p.Env();
    auto gen = MakeGen(p, snap, env, 1, 16);
    TLineFile f(QStringLiteral("x"));
    EmitConnectionsAndGlobals(*gen, f);
    const QStringList lines = f.Lines();
    EXPECT_EQ(lines.first(), QStringLiteral("// TFT module connections"));
    // The touch state must be the very end of the C output, after its heading and one blank line.
    EXPECT_EQ(lines.mid(lines.size() - 3), QStringList({QStringLiteral("// Global variables"), QString(), QStringLiteral("TTouchStat TouchS = {0};")}));
    const QString text = Joined(lines);
    EXPECT_LT(text.indexOf(QStringLiteral("// Sound action constants")), text.indexOf(QStringLiteral("// Default configuration parameters")));
    TEveProject q(3);
    q.Screen(QStringLiteral("Screen1"), false, true);
    FillFt800Settings(q);
    TEmitEnv envq = q.Env();
    // This overwrites snap, from which the C generator was made, so gen is not used from here on.
    auto genq = MakeGen(q, snap, envq, 3, 16);
    TLineFile b(QStringLiteral("x"));
    EmitConnectionsAndGlobals(*genq, b);
    EXPECT_EQ(b.Lines().last(), QString());
    EXPECT_EQ(b.Lines().at(b.Lines().size() - 2), QStringLiteral("' End TFT module connections"));
}
