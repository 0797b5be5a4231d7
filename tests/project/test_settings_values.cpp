/*
 * Checks that the settings section of a project file survives saving and opening, and that damaged
 * input is refused, corrected with a note, or kept. A TStore holds settings filled by hand and
 * writes them as lines. Tests may alter those lines before a TRead loads them into a second TStore
 * and gathers the notes. Round trips then write the second store again and compare both outputs.
 * The notes arrive through a TLoadCorrections object that is not passed to the load, so it has to
 * exist before the load starts.
 */
#include <gtest/gtest.h>

#include "support/ProjectTestSupport.h"

#include "platform/LoadCorrections.h"
#include "project/ProjectFile.h"
#include "project/ProjectFileCheck.h"
#include "project/ProjectSettingsKeys.h"
#include "project/ProjectSettingsSection.h"
#include "project/ProjectState.h"
#include "project_settings/Board.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/SettingsValueRules.h"

namespace {

// The section is read without the rules between the choices (tested with the store).
void WithoutRules(TProjectSettings& s)
{
    // With the handlers gone, setting one combo in a test cannot change another one, so a store
    // holds just what was put into it.
    for (TSettingsField* combo : {&s.BoardCB, &s.CompilerCB, &s.DeviceCB, &s.ControllerCB, &s.SizeCB,
                                  &s.TouchPanelControllerlCB})
        combo->OnChange = nullptr;
}

// Settings filled by hand, far enough that a whole section can be written from them. Settings is
// declared before Project because Project is constructed from it.
struct TStore {
    TProjectSettings Settings;
    TProjectState Project{Settings};

    TStore(const QString& board, const QString& controller, const QString& touch)
    {
        // Comes before the first SetItems, or the change handlers would still be in place while
        // the combos are filled.
        WithoutRules(Settings);
        Settings.BoardCB.SetItems({"Custom", "Board A"});
        // The index is looked up by name, so the board has to be one of the two listed; another
        // name gives -1.
        Settings.BoardCB.SetItemIndex(Settings.BoardCB.Items().indexOf(board));
        Settings.CompilerCB.SetText("korvaC PRO for ARM");
        Settings.DeviceCB.SetItems({"STM32F407VG", "STM32F107VC"});
        Settings.DeviceCB.SetItemIndex(0);
        Settings.deviceClock.SetText("168000000");
        Select480x272(Settings, {"320x240", "480x272"});
        Settings.TouchPanelControllerlCB.SetItems({"Default", "STMPE610", "TSC2006"});
        Settings.TouchPanelControllerlCB.SetItemIndex(Settings.TouchPanelControllerlCB.Items().indexOf(touch));
        // The touch controller is set twice, as the combo's choice and by name, and both come from
        // the same argument so that they agree.
        Settings.SetTouchControllerName(touch);
        Settings.ControllerCB.SetItems({"SSD1963", "FT810", "TIVA"});
        Settings.SetControllerName(controller);
        // Gives the INIT_MCU_CODE block one known line, which the NUL test later finds by its
        // text.
        Settings.Field("InitMCU_Memo").SetLines({"init();"});
    }

    // Passes the project's kept settings along with the fields, so lines the load put aside as
    // unknown turn up again in the written section.
    QStringList Lines() const { return ProjectSettingsSectionLines(Settings, Project.ExternalResources, Project.KeptSettings); }
};

// Reads lines into a fresh store of the same lists; the corrections noted and the error, if any.
struct TRead {
    // Built only with the board of the other store; controller and touch start as SSD1963 and
    // Default. For an FT810 section the right controller can therefore only have come from the
    // lines.
    TStore Store;
    bool Ok = false;
    QString Error;
    QStringList Notes;

    TRead(const TStore& like, const QStringList& lines)
        : Store(like.Settings.BoardCB.Text().isEmpty() ? QStringLiteral("Custom") : like.Settings.BoardCB.Text(),
                QStringLiteral("SSD1963"), QStringLiteral("Default"))
    {
        // Stands before the load because the load reports into it without being handed it. The
        // lines are copied to Notes before it goes out of scope.
        TLoadCorrections corrections;
        Ok = LoadProject_Settings(Store.Project, lines, &Error);
        Notes = corrections.Lines;
    }
};

// The value as it stands right after the key in a written line. Tests append it to the key to get
// the full line, and compare it between two stores.
QString Held(const TProjectSettings& s, const TKeyedLine& l)
{
    return KeyedValueText(s, l);
}

// Puts another valid value than the one it holds into the field of a keyed line.
void ChangeValue(TProjectSettings& s, const TKeyedLine& l, int turn)
{
    TSettingsField& f = s.Field(QLatin1String(l.Field));
    switch (l.Value) {
    case TKeyedValue::Text:
        // The turn becomes the last digit, so turn 0 and turn 1 write different texts.
        f.SetText(QStringLiteral("GPIOD_ODR.B%1").arg(turn));
        break;
    case TKeyedValue::Number: {
        // Dereferenced without a check: a keyed line of kind Number needs a value rule for its
        // field.
        const TSettingsValueRule& r = *SettingsValueRuleOf(QLatin1String(l.Field));
        // A wide range takes a value near its lower end, a narrow one counts down from its top.
        // For 0 to 4095 turns 0 and 1 give 17 and 18; for 0 to 255 they give 255 and 254. The
        // modulo keeps a narrow range from being left at its lower end.
        const qint64 n = r.Max > r.Min + 1000 ? r.Min + 17 + turn : r.Max - turn % (r.Max - r.Min + 1);
        f.SetText(QString::number(n));
        break;
    }
    case TKeyedValue::Choice:
        // Steps on from the current choice and wraps round: with three items and index 2, turn 0
        // gives 0 and turn 1 gives 1. No selection (-1) counts as index 0. The list must hold
        // items, as its size is the divisor.
        f.SetItemIndex((std::max(f.ItemIndex(), 0) + 1 + turn) % int(f.Items().size()));
        break;
    case TKeyedValue::Bool:
    // Both kinds of yes/no value are flipped, whatever the turn.
    case TKeyedValue::BoolOr:
        f.SetChecked(!f.Checked());
        break;
    case TKeyedValue::Item:
        // The field is a list of check boxes here, and the keyed line stands for one of them, so
        // only that item is flipped.
        f.SetItemChecked(l.Item, !f.ItemChecked(l.Item));
        break;
    case TKeyedValue::Slider:
        // Stays just below the top: a maximum of 128 gives 127 and then 126.
        f.SetPosition(int(SettingsValueRuleOf(QLatin1String(l.Field))->Max) - 1 - turn);
        break;
    }
}

// A controller and touch controller that together make the section contain the given keyed block.
struct TLayout {
    const char* Controller;
    const char* Touch;
    const TKeyedBlock* Block;
};

// Changes the fields of one keyed block, writes the section, reads it into a fresh store and
// compares value by value and then line by line.
TEST(SettingsKeys, EveryFieldOfEveryKeyedBlockSurvivesSaveAndOpenOnEveryBoard)
{
    TTempProgramFolder folder;
    TScriptedDialogs dialogs;
    // Takes the address of dialogs, so dialogs is declared first and is destroyed after it.
    TDialogsScope scope(&dialogs);
    // FT810 stands twice because its section holds two keyed blocks, touch and display. A new
    // keyed block needs a row here, or the check below fails.
    const TLayout layouts[] = {
        {"SSD1963", "Default", &ResistiveKeys()},
        {"SSD1963", "STMPE610", &Stmpe610Keys()},
        {"TIVA", "TSC2006", &Tsc2006Keys()},
        {"FT810", "Default", &Ft800TouchKeys()},
        {"FT810", "Default", &Ft800DisplayKeys()},
    };
    // Every keyed block is written by one of the layouts.
    for (const TKeyedBlock* block : KeyedBlocks())
        EXPECT_TRUE(std::any_of(std::begin(layouts), std::end(layouts), [block](const TLayout& l) { return l.Block == block; }))
            << block->Name;
    for (const char* board : {"Custom", "Board A"}) {
        for (const TLayout& layout : layouts) {
            // The second turn gives numbers and texts a different value, so a reader that returned
            // one fixed value would be noticed.
            for (int turn = 0; turn < 2; ++turn) {
                SCOPED_TRACE(std::string(board) + " " + layout.Controller + " " + layout.Touch + " " + layout.Block->Name
                             + " turn " + std::to_string(turn));
                TStore store(board, layout.Controller, layout.Touch);
                // All the fields are changed before anything is written, so two keys that got
                // mixed up would show as wrong values.
                for (const TKeyedLine& l : layout.Block->Lines)
                    ChangeValue(store.Settings, l, turn);
                const QStringList lines = store.Lines();
                // Looks for the complete line. The key of a keyed line already includes its
                // padding and equals sign, so the value is appended directly.
                for (const TKeyedLine& l : layout.Block->Lines)
                    EXPECT_TRUE(lines.contains(QLatin1String(l.Key) + Held(store.Settings, l))) << l.Key;
                TRead read(store, lines);
                // A failed load ends the whole test here, and the remaining boards and layouts are
                // not run.
                ASSERT_TRUE(read.Ok) << read.Error.toStdString();
                for (const TKeyedLine& l : layout.Block->Lines)
                    EXPECT_EQ(Held(read.Store.Settings, l), Held(store.Settings, l)) << l.Key;
                EXPECT_TRUE(read.Notes.isEmpty()) << read.Notes.join(" | ").toStdString();
                // Compares the whole section, so a value changed outside the block under test is
                // found too.
                EXPECT_EQ(read.Store.Lines(), lines);
            }
        }
    }
}

TEST(SettingsKeys, NumbersStandInTheirRangeOrAreBroughtIntoIt)
{
    const struct {
        const char* Field;
        const char* Value;
        const char* Stands; // nullptr: no number
    } cases[] = {
        {"VCycle_FT800", "0", "0"},          {"VCycle_FT800", "4095", "4095"},   {"VCycle_FT800", "0xFFF", "0xFFF"},
        {"VCycle_FT800", "", ""},            {"VCycle_FT800", "Todo", "Todo"},   {"VCycle_FT800", "-220", "0"},
        {"VCycle_FT800", "4096", "4095"},    {"VCycle_FT800", "0x1000", "4095"}, {"VCycle_FT800", "99999999999999999999", "4095"},
        {"VCycle_FT800", "-99999999999999999999", "0"}, {"VCycle_FT800", "-0x10", nullptr},
        {"VCycle_FT800", "12abc", nullptr},  {"VCycle_FT800", "1.5", nullptr},   {"VCycle_FT800", "todo", nullptr},
        {"Transform_A_FT800", "-65536", "-65536"}, {"Transform_A_FT800", "0xFFFF0000", "0xFFFF0000"},
        {"Transform_A_FT800", "4294967296", "4294967295"},
        {"RGB_Order_FT800", "whatever", "whatever"}, // no number field
    };
    for (const auto& c : cases) {
        const QString stands = NumberInRange(QLatin1String(c.Field), QString::fromLatin1(c.Value));
        // The rejected case is tested with isNull because comparing QStrings with == treats a null
        // string and an empty one as equal, and empty is a value that stands.
        if (c.Stands)
            EXPECT_EQ(stands, QString::fromLatin1(c.Stands)) << c.Field << " " << c.Value;
        else
            EXPECT_TRUE(stands.isNull()) << c.Field << " " << c.Value;
    }
}

// A project's section with one line changed, added or taken out.
struct TDamage {
    // Also becomes the name of the generated test, so it must be unique and made of letters,
    // digits or underscores.
    const char* Name;
    // Controller and touch decide which blocks the section has, and so which lines a row can
    // damage.
    const char* Controller;
    const char* Touch;
    const char* Line;        // the line of the written section to replace; nullptr: add before the section's end
    const char* Replacement; // nullptr: the line is taken out
    const char* Named;       // a part of the note that names the value; nullptr: refused
};

// Works on a copy and returns it, leaving the written lines as they were.
QStringList Damaged(const QStringList& lines, const TDamage& d)
{
    QStringList out = lines;
    if (!d.Line) {
        // One replacement may hold several lines, which lets a single row add a whole block.
        const QStringList added = QString::fromUtf8(d.Replacement).split(u'\n');
        // Each insertion goes before the last two lines. As the list grows by one each time, the
        // added lines keep their order: with ten lines the first goes to index 8 and the second to
        // index 9.
        for (const QString& line : added)
            out.insert(out.size() - 2, line);
        return out;
    }
    // Takes the first line that begins with the text. The row for CLOCK therefore ends in a blank,
    // so that a key such as CLOCK_FREQUENCY does not match.
    const qsizetype at = std::find_if(out.begin(), out.end(), [&d](const QString& l) {
                             return l.startsWith(QString::fromLatin1(d.Line));
                         }) - out.begin();
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the return below keeps the index from being used past the end.
    EXPECT_LT(at, out.size()) << d.Line;
    if (at >= out.size())
        return out;
    if (d.Replacement)
        out[at] = QString::fromUtf8(d.Replacement);
    else
        out.removeAt(at);
    return out;
}

// Each row of the table gets its own instance, and with it a new program folder and new dialogs.
// Scope points to Dialogs and is declared after it for that reason.
class DamagedValues : public ::testing::TestWithParam<TDamage> {
protected:
    TTempProgramFolder Folder;
    TScriptedDialogs Dialogs;
    TDialogsScope Scope{&Dialogs};
};

// A refused row ends after the first load. The others go through two loads: the first must name
// the damage, the second must find nothing left to correct.
TEST_P(DamagedValues, AreRefusedOrNamedAndTheSecondSaveReproducesTheFirst)
{
    const TDamage& d = GetParam();
    TStore store("Board A", d.Controller, d.Touch);
    const QStringList lines = Damaged(store.Lines(), d);
    TRead read(store, lines);
    // Refusal needs both a false result and an error text, so the user is told why the project did
    // not open.
    if (!d.Named) {
        EXPECT_FALSE(read.Ok);
        EXPECT_FALSE(read.Error.isEmpty());
        return;
    }
    ASSERT_TRUE(read.Ok) << read.Error.toStdString();
    const QString named = QString::fromUtf8(d.Named);
    // One matching note is enough; a damaged line may lead to further notes.
    EXPECT_TRUE(std::any_of(read.Notes.begin(), read.Notes.end(), [&named](const QString& n) { return n.contains(named); }))
        << read.Notes.join(" | ").toStdString();
    const QStringList first = read.Store.Lines();
    for (const QString& line : first)
        EXPECT_NE(line.trimmed(), "COMPILER      ="); // a compiler is never saved empty
    // Reads what the corrected store wrote. Without this step a correction that is itself out of
    // range, or that changes again on each save, would pass.
    TRead again(read.Store, first);
    ASSERT_TRUE(again.Ok) << again.Error.toStdString();
    EXPECT_EQ(again.Store.Lines(), first);
    EXPECT_TRUE(again.Notes.isEmpty()) << again.Notes.join(" | ").toStdString();
}

// A row whose expected note stops after "changed to" leaves the new value open. TwoVCycles
// overwrites the VOFFSET line with a second VCYCLE line, which puts the duplicate inside the
// block. The literal in NulDevice is split after \x01 because the hex escape would otherwise take
// in the F and the 4 that follow; the note shows that character as a question mark.
const TDamage Damages[] = {
    // Words the fields do not know.
    {"Checked", "SSD1963", "Default", "TP_CHECKED", "TP_CHECKED    = Maybe", R"(TP_CHECKED "Maybe" changed to "True")"},
    {"Enable", "SSD1963", "Default", "TP_ENABLE", "TP_ENABLE     = 5", R"(TP_ENABLE "5" changed to "1")"},
    {"Calibration", "SSD1963", "Default", "CALIBRATION", "CALIBRATION   = Sideways", R"(CALIBRATION "Sideways" changed to "Manual")"},
    {"Format", "SSD1963", "Default", "RSRC_FORMAT", "RSRC_FORMAT   = XYZ", R"(RSRC_FORMAT "XYZ" changed to "CODE")"},
    {"ExtRsrc", "SSD1963", "Default", "EXT_RSRC", "EXT_RSRC = Perhaps", R"(EXT_RSRC "Perhaps" changed to "False")"},
    {"Media", "SSD1963", "Default", "EXT_MEM_TYPE", "EXT_MEM_TYPE=../../etc", R"(EXT_MEM_TYPE "../../etc" changed to "MMC")"},
    {"Routines", "SSD1963", "Default", "CUSTOM_TFT_ROUTINES", "CUSTOM_TFT_ROUTINES = 2", R"(CUSTOM_TFT_ROUTINES "2" changed to)"},
    {"Interrupts", "SSD1963", "STMPE610", "ROTATION", "ROTATION            = 45", R"(ROTATION "45" changed to "0")"},
    // Numbers out of their range.
    {"XMin", "SSD1963", "Default", "XMIN", "XMIN          = -220", R"(XMIN "-220" changed to "0")"},
    {"XMax", "SSD1963", "Default", "XMAX", "XMAX          = 99999999999", R"(XMAX "99999999999" changed to "65535")"},
    {"Threshold", "SSD1963", "Default", "THRESHOLD", "THRESHOLD     = -1", R"(THRESHOLD "-1" changed to "0")"},
    {"Channel", "SSD1963", "Default", "READX_ADCHNO", "READX_ADCHNO  = 4294967296", R"(READX_ADCHNO "4294967296" changed to "255")"},
    {"NoNumber", "SSD1963", "Default", "YMAX", "YMAX          = twelve", R"(YMAX "twelve" changed to)"},
    {"Stmpe", "SSD1963", "STMPE610", "TP_THRESHOLD", "TP_THRESHOLD        = 70000", R"(TP_THRESHOLD "70000" changed to "65535")"},
    {"Fifo", "SSD1963", "STMPE610", "FIFO_THRESHOLD_SIZE", "FIFO_THRESHOLD_SIZE = 300", R"(FIFO_THRESHOLD_SIZE "300" changed to "255")"},
    {"Tsc", "TIVA", "TSC2006", "X_MAX", "X_MAX                 = 70000", R"(X_MAX "70000" changed to "65535")"},
    {"VCycle", "FT810", "Default", "VCYCLE", "VCYCLE          = -292", R"(VCYCLE "-292" changed to "0")"},
    {"HCycle", "FT810", "Default", "HCYCLE", "HCYCLE          = 99999999999", R"(HCYCLE "99999999999" changed to "4095")"},
    {"Clock", "FT810", "Default", "CLOCK_FREQUENCY", "CLOCK_FREQUENCY = 0", R"(CLOCK_FREQUENCY "0" changed to "1")"},
    {"Prescaler", "FT810", "Default", "CLOCK_PRESCALER", "CLOCK_PRESCALER = 4294967296", R"(CLOCK_PRESCALER "4294967296" changed to "255")"},
    {"Backlight", "FT810", "Default", "BACKLIGHT_INTENSITY", "BACKLIGHT_INTENSITY = 999", R"(BACKLIGHT_INTENSITY "999" changed to "128")"},
    {"TouchThreshold", "FT810", "Default", "TOUCH_THRESHOLD", "TOUCH_THRESHOLD  = -0x10", R"(TOUCH_THRESHOLD "-0x10" changed to)"},
    {"SpiNo", "FT810", "Default", "SPI_NO", "SPI_NO                  = 99", R"(SPI_NO "99" changed to "15")"},
    // Head values.
    {"EmptyDevice", "SSD1963", "Default", "DEVICE", "DEVICE        = ", R"(DEVICE "" changed to)"},
    {"NulDevice", "SSD1963", "Default", "DEVICE", "DEVICE        = STM32\x01" "F4", R"(DEVICE "STM32?F4" changed to)"},
    {"OtherDevice", "SSD1963", "Default", "DEVICE", "DEVICE        = STM32\xC3\xA9", R"(DEVICE "STM32)"},
    {"BoardCase", "SSD1963", "Default", "BOARD", "BOARD         = board a", R"(BOARD "board a" changed to "Board A")"},
    // Lines without "=", keys twice, blocks twice.
    {"NoEquals", "SSD1963", "Default", "COMPILER", "COMPILER korvaC PRO for ARM", R"(line "COMPILER korvaC PRO for ARM" has no "=")"},
    {"ClockNoEquals", "SSD1963", "Default", "CLOCK ", "CLOCK 168000000", R"(line "CLOCK 168000000" has no "=")"},
    {"TwoCompilers", "SSD1963", "Default", nullptr, "COMPILER      = korvaPascal PRO for ARM",
     R"(second COMPILER line "korvaPascal PRO for ARM" left out; "korvaC PRO for ARM" kept)"},
    {"TwoXMin", "SSD1963", "Default", nullptr, "XMIN          = 5", R"(second XMIN line "5")"},
    {"TwoVCycles", "FT810", "Default", "VOFFSET", "VCYCLE          = 1", R"(second VCYCLE line)"},
    {"TwoConnections", "SSD1963", "Default", nullptr, "TFT_CONNECTION_START\nTFT_RST = PX1\nTFT_CONNECTION_END",
     "second TFT_CONNECTION block left out"},
    {"StrayLineInBlock", "SSD1963", "STMPE610", "ROTATION", "ROTATION", R"(TP_STMPE610 line "ROTATION" has no "=")"},
    // A line the file lacks.
    {"NoThreshold", "FT810", "Default", "TOUCH_THRESHOLD", nullptr, R"(no TOUCH_THRESHOLD line in TOUCH_PANEL)"},
    // An EVE project whose controller is a classic one is not read as a classic project.
    {"EveAsClassic", "FT810", "Default", "CONTROLLER", "CONTROLLER    = SSD1963", nullptr},
    {"ClassicAsEve", "SSD1963", "Default", "CONTROLLER", "CONTROLLER    = FT810", nullptr},
};

// The generator names each test after its row, so a single one can be run by a filter ending in,
// for example, /XMin.
INSTANTIATE_TEST_SUITE_P(SettingsKeys, DamagedValues, ::testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.Name); });

// Shared by the tests on lines and values that the load has to keep although they do not fit the
// project.
struct TKeptFixture : ::testing::Test {
    TTempProgramFolder Folder;
    TScriptedDialogs Dialogs;
    TDialogsScope Scope{&Dialogs};

    // Reads the lines, saves, reads that and saves again: both saves are the same and hold every kept line.
    void ExpectKept(const TStore& store, const QStringList& lines, const QStringList& kept)
    {
        // The ASSERTs in here leave only this function; the calling test goes on after a failure.
        TRead read(store, lines);
        ASSERT_TRUE(read.Ok) << read.Error.toStdString();
        // Keeping an unknown line is not a correction, so it must not produce a note.
        EXPECT_TRUE(read.Notes.isEmpty()) << read.Notes.join(" | ").toStdString();
        const QStringList first = read.Store.Lines();
        // Compares whole lines, so changed spacing counts as a loss. Only their presence is
        // checked, not their place.
        for (const QString& line : kept)
            EXPECT_TRUE(first.contains(line)) << line.toStdString() << "\n" << first.join("\n").toStdString();
        TRead again(read.Store, first);
        ASSERT_TRUE(again.Ok) << again.Error.toStdString();
        EXPECT_EQ(again.Store.Lines(), first);
    }
};

TEST_F(TKeptFixture, UnknownKeysAndTheOtherFamilysBlocksAreWrittenBackUnchanged)
{
    TStore classic("Board A", "SSD1963", "Default");
    QStringList lines = classic.Lines();
    // A TOUCH_PANEL block is written for FT810, so here it is foreign to the SSD1963 project and
    // has to be carried along as text.
    const QStringList unknown{"FUTURE_OPTION = 7", "TOUCH_PANEL_START", "TOUCH_MODE       = FRAME", "TOUCH_PANEL_END"};
    for (const QString& line : unknown)
        lines.insert(lines.size() - 2, line);
    ExpectKept(classic, lines, unknown);

    TStore eve("Board A", "FT810", "Default");
    lines = eve.Lines();
    // The code line holds PROJECT_INFO_END inside a comment. A reader that looked for the marker
    // anywhere in a line would end the section there.
    const QStringList adc{"ADC_CODE_START", "  adc(); // PROJECT_INFO_END", "ADC_CODE_END", "TP_STMPE610_START",
                          "NEW_KEY = 1", "TP_STMPE610_END"};
    for (const QString& line : adc)
        lines.insert(lines.size() - 2, line);
    // A key a keyed block does not know stays in its block.
    lines.insert(lines.indexOf("TOUCH_PANEL_END"), "TOUCH_FUTURE     = 3");
    // The extra key was inserted before the TOUCH_PANEL_END that the FT810 section writes itself,
    // so this run covers a foreign block and a foreign key in a known block together.
    ExpectKept(eve, lines, adc + QStringList{"TOUCH_FUTURE     = 3"});
}

TEST_F(TKeptFixture, AConnectionTheBoardListsAndTheFileLacksComesBackAndIsNamed)
{
    TStore store("Custom", "SSD1963", "Default");
    auto board = std::make_unique<TBoard>();
    // Each entry is a connection name and the value it takes if the file does not give one.
    board->TftConnections = {"TFT_RST=Todo", "TFT_BLED=Todo"};
    QStringList lines{"PROJECT_INFO_START", "VERSION       = 6", "BOARD         = Custom", "CONTROLLER    = SSD1963",
                      "TFT_CONNECTION_START", "TFT_RST                 = GPIOE_ODR.B8", "TFT_CONNECTION_END"};
    TStore read("Custom", "SSD1963", "Default");
    // Ownership of the board passes to the settings, so the local pointer is not used after this.
    read.Settings.SetBoard(std::move(board));
    TLoadCorrections corrections;
    ASSERT_TRUE(LoadProject_Settings(read.Project, lines));
    EXPECT_TRUE(corrections.Lines.contains(R"(Project settings: no TFT_BLED line in TFT_CONNECTION; "Todo" taken)"))
        << corrections.Lines.join(" | ").toStdString();
    const QStringList written = read.Lines();
    EXPECT_TRUE(written.contains("TFT_RST                 = GPIOE_ODR.B8"));
    EXPECT_TRUE(written.contains("TFT_BLED                = Todo"));
}

// A mismatch with the board leads to a note only. Changing the value instead would alter the
// project just by opening it.
TEST_F(TKeptFixture, ACompilerOrControllerTheBoardDoesNotTakeIsNamedAndKept)
{
    struct TCase {
        const char* Compiler;
        const char* Controller;
        QStringList Named;
    };
    // The board's architecture is ARM_ST, and the note speaks of compilers "for ARM". The Pascal
    // compiler for ARM therefore passes and only its controller is named, while the one for PIC is
    // named itself.
    const TCase cases[] = {
        {"korvaC PRO for ARM", "SSD1963", {}},
        {"korvaBasic PRO for PIC", "SSD1963",
         {R"(Project settings: COMPILER "korvaBasic PRO for PIC" is not one of the board "Board A"'s compilers (for ARM); kept as the file holds it)"}},
        {"korvaPascal PRO for ARM", "TIVA",
         {R"(Project settings: CONTROLLER "TIVA" is not the board "Board A"'s controller "SSD1963"; kept as the file holds it)"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Compiler + std::string(" / ") + c.Controller);
        // A new board for each case, since SetBoard takes over the one it is given.
        auto board = std::make_unique<TBoard>();
        board->Name = QStringLiteral("Board A");
        board->Controller = QStringLiteral("SSD1963");
        board->Arhitecture = QStringLiteral("ARM_ST");
        const QStringList lines{"PROJECT_INFO_START", "VERSION       = 6", "BOARD         = Board A",
                                QStringLiteral("COMPILER      = ") + QLatin1String(c.Compiler),
                                QStringLiteral("CONTROLLER    = ") + QLatin1String(c.Controller)};
        TStore read("Board A", "SSD1963", "Default");
        read.Settings.SetBoard(std::move(board));
        TLoadCorrections corrections;
        ASSERT_TRUE(LoadProject_Settings(read.Project, lines));
        // These short sections lack many lines and may cause other notes, so only those that
        // mention the board are compared.
        const QStringList named = corrections.Lines.filter(QStringLiteral("the board"));
        EXPECT_EQ(named, c.Named) << corrections.Lines.join(" | ").toStdString();
        EXPECT_EQ(read.Settings.CompilerCB.Text(), QLatin1String(c.Compiler));
        EXPECT_EQ(read.Settings.FControllerName, QLatin1String(c.Controller));
    }
}

TEST_F(TKeptFixture, ANulInACodeBlockIsTakenOutAndNamed)
{
    TStore store("Board A", "SSD1963", "Default");
    QStringList lines = store.Lines();
    // Replaces the line that TStore put into the block. Taking out just the NUL must give
    // "init();" again.
    lines[lines.indexOf("init();")] = QStringLiteral("init(") + QChar(0) + QStringLiteral(");");
    TRead read(store, lines);
    ASSERT_TRUE(read.Ok);
    // The joined text is compared in full, so a second note would fail the test as well.
    EXPECT_EQ(read.Notes.join(" | ").toStdString(), "Project settings: INIT_MCU_CODE held NUL characters; taken out");
    EXPECT_EQ(read.Store.Settings.Field("InitMCU_Memo").Lines(), QStringList{"init();"});
}

// Every marker line the project file knows, as a code block may hold it.
const char* const MarkerLines[] = {
    "PROJECT_INFO_START", "PROJECT_INFO_END", "SCREEN_SECTION", "SCREEN_SECTION_END", "TFT_CONNECTION_START",
    "TFT_CONNECTION_END", "TP_CONNECTION_START", "TP_CONNECTION_END", "TP_STMPE610_START", "TP_STMPE610_END",
    "TP_TSC2006_START", "TP_TSC2006_END", "TOUCH_PANEL_START", "TOUCH_PANEL_END", "TFT_PARAMETERS_START",
    "TFT_PARAMETERS_END", "TFT_TIVA_PARAMETERS_START", "TFT_TIVA_PARAMETERS_END", "ADC_CODE_START", "ADC_CODE_END",
    "INIT_MCU_CODE_START", "INIT_MCU_CODE_END", "AUXILIARY_CODE_START", "AUXILIARY_CODE_END", "SET_INDEX_CODE_START",
    "SET_INDEX_CODE_END", "WRITE_COMMAND_CODE_START", "WRITE_COMMAND_CODE_END", "WRITE_DATA_CODE_START",
    "WRITE_DATA_CODE_END", "EXT_MEM_DECL_CODE_START", "EXT_MEM_DECL_CODE_END", "INIT_EXT_MEM_CODE_START",
    "INIT_EXT_MEM_CODE_END", "GET_DATA_CODE_START", "GET_DATA_CODE_END", "ScreenCount=3", "ScreenName=X",
    "object Screen9: TDgrBox", "BOARD         = Other", "VERSION       = 7", "TP_ENABLE     = 1",
};

// Marker lines inside a code block are plain text. The whole project file is written, checked and
// loaded, because the diagrams and the other sections use markers of their own.
TEST(SettingsKeys, AProjectWhoseCodeBlocksHoldEveryMarkerLineOpensAgainUnchanged)
{
    TTempProgramFolder folder;
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    TStore store("Board A", "SSD1963", "Default");
    // Gives the project one real screen, so that the screens counted after loading can be told
    // from the screen lines in the code.
    store.Project.SetCurrentScreen(store.Project.AddScreen(store.Project.CreateScreen()));
    for (const TCodeBlock& code : CodeBlocks()) {
        // The first line names the field, so text that ended up in the wrong block is recognised.
        QStringList text{QStringLiteral("// %1").arg(code.Memo)};
        // Each marker goes in twice, bare and indented by two blanks. Only the block's own end
        // marker is left out: INIT_MCU_CODE, for example, does not get INIT_MCU_CODE_END, which
        // would look just like its real end.
        for (const char* marker : MarkerLines)
            if (QLatin1String(marker) != QLatin1String(code.Name) + QLatin1String("_END"))
                text << QLatin1String(marker) << QStringLiteral("  ") + QLatin1String(marker);
        store.Settings.Field(QLatin1String(code.Memo)).SetLines(text);
    }
    QStringList lines;
    ASSERT_TRUE(BuildProjectLines(store.Project, {}, lines));
    // The check runs on the lines before they are loaded, as it too must not take the markers in
    // the code for structure.
    EXPECT_EQ(CheckProjectFileLines(lines, ProjectFormatVersion).Verdict, TProjectFileVerdict::Sound)
        << CheckProjectFileLines(lines, ProjectFormatVersion).Problem.toStdString();
    TStore read("Board A", "SSD1963", "Default");
    QString error;
    TLoadCorrections corrections;
    ASSERT_TRUE(LoadProjectLines(read.Project, lines, &error)) << error.toStdString();
    EXPECT_TRUE(corrections.Lines.isEmpty()) << corrections.Lines.join(" | ").toStdString();
    for (const TCodeBlock& code : CodeBlocks())
        EXPECT_EQ(read.Settings.Field(QLatin1String(code.Memo)).Lines(), store.Settings.Field(QLatin1String(code.Memo)).Lines())
            << code.Name;
    // The code blocks contain ScreenCount=3 and an object line for Screen9; one screen shows that
    // neither was read as a screen.
    EXPECT_EQ(read.Project.Screens.size(), 1u);
    QStringList again;
    ASSERT_TRUE(BuildProjectLines(read.Project, {}, again));
    // The sections after the diagrams are written again as they were read.
    const auto after = [](const QStringList& l) { return l.mid(l.indexOf("SCREEN_SECTION")).join("\n").toStdString(); };
    // Compares from the first line that is exactly SCREEN_SECTION to the end; what stands before
    // it is not part of this comparison.
    EXPECT_EQ(after(again), after(lines));
}

} // namespace
