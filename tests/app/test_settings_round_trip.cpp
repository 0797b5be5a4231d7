// Opening a project and saving it with no change keeps every value of its settings section: the shipped
// examples, "Custom" board projects with every connection line filled for each architecture, an EVE project,
// one project on each shipped board, and random sections from a fixed seed. Compared key by key (the version
// line and the padding of a line aside).
#include <gtest/gtest.h>

#include "LifecycleFixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>

#include "platform/FileUtils.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "project/ProjectSettingsSection.h"

namespace {

const QString ProgramProjects = QStringLiteral("../../resources/program/Projects/");

// The section's values by key: "BLOCK/KEY" inside a block, the joined lines for a code block; a key seen again
// gets "#2", "#3", ...
QMap<QString, QString> SectionKeys(const QStringList& file)
{
    QMap<QString, QString> keys;
    // indexOf gives -1 for a marker that is not there. Without an end marker the loop below does
    // not run and the map stays empty.
    const qsizetype start = file.indexOf(QStringLiteral("PROJECT_INFO_START"));
    const qsizetype end = file.indexOf(QStringLiteral("PROJECT_INFO_END"));
    QString block;
    // A repeated key is kept under a new name instead of replacing the first: TFT_WR, then
    // TFT_WR#2, then TFT_WR#3. A line that is written twice, or lost from a pair, therefore shows
    // up in the comparison.
    auto add = [&keys](QString key, const QString& value) {
        if (keys.contains(key)) {
            int n = 2;
            while (keys.contains(key + u'#' + QString::number(n)))
                ++n;
            key += u'#' + QString::number(n);
        }
        keys.insert(key, value);
    };
    for (qsizetype i = start + 1; i < end; ++i) {
        const QString& line = file[i];
        // This has to come before the general "_START" test, which ADC_CODE_START would also pass.
        // The lines of a code block may contain '=' and must not be read as keys.
        if (line.endsWith(QLatin1String("_CODE_START"))) {
            const QString name = line.chopped(6);
            QStringList code;
            // Stops on the block's end marker, and the ++i of the outer loop then steps past it.
            // The check against end keeps an unclosed block from running out of the section.
            while (++i < end && file[i] != name + QStringLiteral("_END"))
                code << file[i];
            add(name, code.join(u'\n'));
            continue;
        }
        // The test for '=' keeps a value that happens to end in "_START" from opening a block. The
        // six letters of "_START" are cut off, so TFT_CONNECTION_START gives the prefix
        // TFT_CONNECTION/.
        if (line.endsWith(QLatin1String("_START")) && !line.contains(u'=')) {
            block = line.chopped(6) + u'/';
            continue;
        }
        if (line.endsWith(QLatin1String("_END")) && !line.contains(u'=')) {
            block.clear();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Blank lines and remarks such as "//FONT SPACE OPTIONS" hold no value and are passed
        // over.
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key == QLatin1String("VERSION"))
            continue;
        // The line is split at its first '=', so a value may contain further ones. Trimming both
        // sides removes the padding, which is not compared.
        add(block + key, line.mid(eq + 1).trimmed());
    }
    return keys;
}

// Every key whose value differs, is missing or was added, one per line.
QString Differences(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    // The first pass finds lost and changed keys, the second the added ones, so a key is reported
    // once at most. An empty result means the two sections hold the same values, which is what the
    // tests compare with. QMap keeps its keys sorted, so the report has a stable order.
    QStringList out;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            out << it.key() + QStringLiteral(": \"") + it.value() + QStringLiteral("\" lost");
        else if (after[it.key()] != it.value())
            out << it.key() + QStringLiteral(": \"") + it.value() + QStringLiteral("\" became \"") + after[it.key()]
                       + u'"';
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            out << it.key() + QStringLiteral(": \"") + it.value() + QStringLiteral("\" added");
    return out.join(u'\n');
}

QStringList ReadLines(const QString& path)
{
    QStringList lines;
    ReadTextFileLines(path, lines);
    return lines;
}

// The file with its settings section replaced by the lines given (from "PROJECT_INFO_START" to the end).
QStringList WithSection(const QStringList& file, const QStringList& section)
{
    // The section given has to start with its own PROJECT_INFO_START, because the file is cut just
    // before that line.
    return file.mid(0, file.indexOf(QStringLiteral("PROJECT_INFO_START"))) + section;
}

// A settings section of a classic controller with the resistive touch panel.
struct TClassicSection {
    // The defaults describe a valid "Custom" board project. Compiler, Device, Connections,
    // TouchValues, TouchLines and Code have none, and the function that builds the section fills
    // them.
    QString Board = QStringLiteral("Custom");
    QString Compiler;
    QString Controller = QStringLiteral("SSD1963");
    QString Dimensions = QStringLiteral("480x272");
    QString Device;
    QString Clock = QStringLiteral("168000000");
    QStringList Connections; // "name = value"
    QStringList TouchValues; // READX_ADCHNO .. YMAX values, 7 of them
    QStringList TouchLines;  // the TP_CONNECTION lines
    // The same lines are written into each code block, so one list fills them all.
    QStringList Code;        // the lines of each code block
    bool CustomRoutines = false;
    bool Preset = false;
    bool TouchEnabled = true;
    QString Media = QStringLiteral("MMC");

    // Builds the section in the order and spacing of a saved file, from the start marker to the
    // end marker. The remaining settings, such as the resource format, are fixed here.
    QStringList Lines() const
    {
        // The key comes with its padding and '=' already in place, so the value is simply
        // appended.
        auto line = [](const char* key, const QString& value) { return QString::fromLatin1(key) + value; };
        // With an empty Code the two markers follow each other directly, which is the empty block
        // that the second custom project checks.
        auto code = [this](const char* name) {
            return QStringList{QLatin1String(name) + QStringLiteral("_START")} + Code
                   + QStringList{QLatin1String(name) + QStringLiteral("_END")};
        };
        QStringList l{QStringLiteral("PROJECT_INFO_START"), QString(), QStringLiteral("VERSION       = 6"),
                      line("BOARD         = ", Board), line("COMPILER      = ", Compiler),
                      line("CONTROLLER    = ", Controller), QStringLiteral("TPCONTROLLER  = Default"),
                      line("DIMENSIONS    = ", Dimensions), line("DEVICE        = ", Device),
                      line("CLOCK         = ", Clock), QString(),
                      line("TP_CHECKED    = ", TouchEnabled ? QStringLiteral("True") : QStringLiteral("False"))};
        const char* touchKeys[] = {"READX_ADCHNO  = ", "READY_ADCHNO  = ", "THRESHOLD     = ", "XMIN          = ",
                                   "XMAX          = ", "YMIN          = ", "YMAX          = "};
        // The order of TouchValues has to match touchKeys. value(n) gives an empty string past the
        // end of the list, so a short list leaves the last keys empty.
        for (int n = 0; n < 7; ++n)
            l << line(touchKeys[n], TouchValues.value(n));
        l << QString() << QStringLiteral("TFT_CONNECTION_START") << Connections << QStringLiteral("TFT_CONNECTION_END");
        l << QString() << QStringLiteral("TP_CONNECTION_START") << TouchLines << QStringLiteral("TP_CONNECTION_END");
        l << QString() << code("ADC_CODE") << QString() << code("INIT_MCU_CODE") << QString();
        l << line("CUSTOM_TFT_ROUTINES = ", CustomRoutines ? QStringLiteral("True") : QStringLiteral("False"));
        for (const char* block : {"AUXILIARY_CODE", "SET_INDEX_CODE", "WRITE_COMMAND_CODE", "WRITE_DATA_CODE"})
            l << code(block) << QString();
        l << line("EXT_MEM_TYPE=", Media);
        for (const char* block : {"EXT_MEM_DECL_CODE", "INIT_EXT_MEM_CODE", "GET_DATA_CODE"})
            l << code(block) << QString();
        l << line("CALIBRATION   = ", Preset ? QStringLiteral("Preset") : QStringLiteral("Manual"))
          << line("TP_ENABLE     = ", TouchEnabled ? QStringLiteral("1") : QStringLiteral("0")) << QString()
          << QStringLiteral("RSRC_FORMAT   = CODE") << QStringLiteral("RSRC_JPEG2BMP = True")
          << QStringLiteral("RSRC_FILESYS  = False") << QStringLiteral("EXT_RSRC = False") << QString()
          << QStringLiteral("//FONT SPACE OPTIONS") << QStringLiteral("ONE_PIXEL_SPACE_WIDTH = False") << QString()
          << QStringLiteral("PROJECT_INFO_END");
        return l;
    }
};

QString Padded(const QString& key, const QString& value)
{
    // Padding to 24 columns leaves a longer key whole. DRIVEX_RIGHT_DIRECTION has 22 characters
    // and gets two spaces before the '='.
    return key.leftJustified(24) + QStringLiteral("= ") + value;
}

// Four pins and their directions. Both FilledClassic and the random sections write one
// TP_CONNECTION line for each name, in this order.
const char* const TouchPins[] = {"DRIVEX_LEFT",           "DRIVEX_RIGHT",          "DRIVEY_UP",
                                 "DRIVEY_DOWN",           "DRIVEX_LEFT_DIRECTION", "DRIVEX_RIGHT_DIRECTION",
                                 "DRIVEY_UP_DIRECTION",   "DRIVEY_DOWN_DIRECTION"};

// A section with every connection line of the SSD1963 filled, pins named after the port word.
TClassicSection FilledClassic(const QString& family, const QString& device, const QString& port)
{
    TClassicSection s;
    s.Compiler = QStringLiteral("korvaC PRO for ") + family;
    s.Device = device;
    const char* lines[] = {"TFT_DataPort_Hi", "TFT_DataPort_Lo", "TFT_WR", "TFT_RD", "TFT_CS", "TFT_RS", "TFT_RST"};
    // The counter runs on through all three loops, so no two lines share a value and a swap
    // between them is noticed. For port LATE, TFT_WR gets LATE.B2, TFT_WR_Direction gets
    // LATE_DIR.B9 and DRIVEX_LEFT gets LATE_TP.B14.
    int bit = 0;
    for (const char* name : lines)
        s.Connections << Padded(QLatin1String(name), port + QStringLiteral(".B%1").arg(bit++));
    for (const char* name : lines)
        s.Connections << Padded(QLatin1String(name) + QStringLiteral("_Direction"), port + QStringLiteral("_DIR.B%1").arg(bit++));
    // In the order of touchKeys: channels 8 and 9, threshold 1500, then 220 to 3800 for X and 300
    // to 3700 for Y. All seven differ, so a mix-up shows.
    s.TouchValues = {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("1500"), QStringLiteral("220"),
                     QStringLiteral("3800"), QStringLiteral("300"), QStringLiteral("3700")};
    for (const char* pin : TouchPins)
        s.TouchLines << Padded(QLatin1String(pin), port + QStringLiteral("_TP.B%1").arg(bit++));
    // The middle line is indented and holds '=' twice, so it comes back changed if a block is
    // trimmed or read as a key and a value.
    s.Code = {QStringLiteral("void Routine() {"), QStringLiteral("  x = 1; // = keeps"), QStringLiteral("}")};
    return s;
}

// Adds the shipped boards and initialised settings to the lifecycle fixture. Its two helpers carry
// the tests: Write puts a project file in the test folder, and OpenAndSave sends it through
// opening and saving and returns the differences.
struct TRoundTripTest : TLifecycleTest {
    void SetUp() override
    {
        // The copies have to be in place before Initialize, and the settings are initialised
        // before the base SetUp runs. The test on each shipped board takes its list from BoardCB
        // after this.
        const QDir boards(FixturePath("../../resources/program/Board Defs"));
        for (const QString& file : boards.entryList(QDir::Files))
            Folder.WriteFile("Board Defs/" + file, ReadAll(boards.filePath(file)));
        State.Project.Settings().Initialize(TRegistry(Folder.File("Registry.ini")));
        TLifecycleTest::SetUp();
    }

    QString Write(const QString& name, const QStringList& lines) const
    {
        // The text is stored as Windows-1252 with CRLF line ends. Writing into the test folder
        // also means that the save in OpenAndSave overwrites this copy and not the shipped
        // example.
        QByteArray bytes;
        EncodeWin1252(JoinLinesCRLF(lines), bytes);
        Folder.WriteFile(name, bytes);
        return Folder.File(name);
    }

    // Opens the file as a user does, saves it and gives back what differs in its settings; no notice is expected.
    // With addScreen a screen is added first, as a user's first edit.
    QString OpenAndSave(const QString& file, bool addScreen = false)
    {
        // Read before the project is opened, because the save goes to the same path and replaces
        // the content.
        const QStringList before = ReadLines(file);
        Dialogs.Clear();
        if (!Life.OpenProject(file))
            return QStringLiteral("not opened: ") + (Dialogs.Shown.empty() ? QString() : Dialogs.Last().Content);
        // Each dialog shown while opening becomes part of the result, so an unexpected notice
        // fails the comparison with "" even when no value changed.
        QString notices;
        for (const auto& shown : Dialogs.Shown)
            notices += shown.Instruction + QStringLiteral(": ") + shown.Content + u'\n';
        if (addScreen) {
            // Without this count, a command that did nothing would pass for a successful edit.
            const size_t screens = State.Screens.size();
            Screens.actNewScreenExecute();
            if (State.Screens.size() != screens + 1)
                return QStringLiteral("no screen added");
        }
        if (!Life.SaveProject(file, false, false))
            return QStringLiteral("not saved");
        const QString differences = Differences(SectionKeys(before), SectionKeys(ReadLines(file)));
        // Closed before returning, so the next call in a loop opens its file with no project left
        // over.
        Life.DoCloseProject();
        return notices + differences;
    }
};

TEST_F(TRoundTripTest, EveryShippedExampleKeepsItsSettings)
{
    const QDir projects(FixturePath(ProgramProjects));
    const QStringList examples = projects.entryList({QStringLiteral("*.lmdk")}, QDir::Files);
    // An empty folder would let the loop pass with nothing checked.
    ASSERT_FALSE(examples.isEmpty());
    for (const QString& example : examples) {
        SCOPED_TRACE(example.toStdString());
        const QString file = Write(example, ReadLines(projects.filePath(example)));
        // Comparing with "" instead of testing for emptiness makes a failure print the list of
        // differences.
        EXPECT_EQ("", OpenAndSave(file).toStdString());
        // A user's first edit: a screen added, then saved; the settings still read as the example's.
        const QString edited = Write(QStringLiteral("Edited") + example, ReadLines(projects.filePath(example)));
        EXPECT_EQ("", OpenAndSave(edited, true).toStdString());
    }
}

// One target: the compiler family, a device of it and the word its port names begin with.
struct TArchitectureCase {
    const char* Family;
    const char* Device;
    const char* Port;
};

// ARM appears twice because its two devices name their ports differently, GPIO_PORTE and
// GPIOE_ODR.
const TArchitectureCase Architectures[] = {
    {"PIC", "P18F87K22", "LATE"},        {"DSPIC", "P33FJ256GP710A", "LATD"}, {"AVR", "ATMEGA128", "PORTC"},
    {"8051", "AT89S8253", "P2"},         {"PIC32", "P32MX795F512L", "LATE"},  {"ARM", "LM3S9B95", "GPIO_PORTE"},
    {"ARM", "STM32F407VG", "GPIOE_ODR"}, {"FT90x", "FT900", "GPIO_PORT1"},
};

TEST_F(TRoundTripTest, CustomBoardClassicProjectsKeepEveryConnectionLine)
{
    // Thermostat supplies everything before the settings section; the section itself is replaced
    // in each case.
    const QStringList thermostat = ReadLines(FixturePath(ProgramProjects + QStringLiteral("Thermostat.lmdk")));
    for (const TArchitectureCase& c : Architectures) {
        SCOPED_TRACE(c.Device);
        TClassicSection section = FilledClassic(QLatin1String(c.Family), QLatin1String(c.Device), QLatin1String(c.Port));
        EXPECT_EQ("", OpenAndSave(Write(QStringLiteral("custom.lmdk"), WithSection(thermostat, section.Lines()))).toStdString());
        // The preset calibration, the touch panel off and the board's own routines come back too.
        section.Preset = true;
        section.TouchEnabled = false;
        section.CustomRoutines = true;
        // An empty clock and empty code blocks have to come back empty, not filled in with a
        // default or a template.
        section.Clock = QString();
        section.Code.clear();
        EXPECT_EQ("", OpenAndSave(Write(QStringLiteral("custom2.lmdk"), WithSection(thermostat, section.Lines()))).toStdString());
    }
}

// The EVE example's section with every value filled (combo boxes with one of their entries).
QStringList FilledEveSection(const QStringList& eve, const QString& controller)
{
    // Works on a copy that runs from the start marker to the end of the file, so each controller
    // starts from the example's own values.
    QStringList lines = eve.mid(eve.indexOf(QStringLiteral("PROJECT_INFO_START")));
    // Each entry pairs the beginning of a line with the whole line that replaces it. The beginning
    // includes the padding and has to match the example's spacing exactly; an entry that matches
    // no line changes nothing.
    const std::pair<const char*, const char*> values[] = {
        {"CONTROLLER    = ", "CONTROLLER    = %1"}, {"TPCONTROLLER  = ", "TPCONTROLLER  = Default"},
        {"COMPILER      = ", "COMPILER      = korvaPascal PRO for PIC32"}, {"DEVICE        = ", "DEVICE        = P32MX795F512L"},
        {"TOUCH_MODE       = ", "TOUCH_MODE       = FRAME"}, {"TOUCH_ADC_MODE   = ", "TOUCH_ADC_MODE   = DIFFERENTIAL"},
        {"RENDER          = ", "RENDER          = SINGLE_LINE"}, {"ROTATE          = ", "ROTATE          = 180"},
        {"CLOCK_POLARITY  = ", "CLOCK_POLARITY  = FALL"}, {"CLOCK_SPREAD    = ", "CLOCK_SPREAD    = ENABLED"},
        {"OUT_BITS_RED    = ", "OUT_BITS_RED    = 6"}, {"OUT_BITS_GREEN  = ", "OUT_BITS_GREEN  = 5"},
        {"OUT_BITS_BLUE   = ", "OUT_BITS_BLUE   = 4"}, {"RGB_ORDER       = ", "RGB_ORDER       = GRB"},
        {"BIT_ORDER       = ", "BIT_ORDER       = REVERSE"}, {"TRANSFORM_C      = ", "TRANSFORM_C      = -12345"},
        {"RST                     = ", "RST                     = LATD2_bit"},
        {"SHARED_SPI_LINES        = ", "SHARED_SPI_LINES        = TRUE"},
        {"OSCILLATOR              = ", "OSCILLATOR              = EXTERNAL"},
    };
    // The match is on the start of the line, so "CONTROLLER" does not hit the TPCONTROLLER line.
    // The %1 occurs in the CONTROLLER entry alone, and the replacement leaves the other values as
    // they are.
    for (QString& line : lines)
        for (const auto& [begin, value] : values)
            if (line.startsWith(QLatin1String(begin)))
                line = QString::fromLatin1(value).replace(QStringLiteral("%1"), controller);
    return lines;
}

TEST_F(TRoundTripTest, CustomBoardEveProjectsKeepTheirConnectionsAndTimings)
{
    const QStringList eve = ReadLines(FixturePath(ProgramProjects + QStringLiteral("EveDemo.lmdk")));
    for (const char* controller : {"FT800", "FT801", "FT810", "FT811"}) {
        SCOPED_TRACE(controller);
        const QStringList file = WithSection(eve, FilledEveSection(eve, QLatin1String(controller)));
        EXPECT_EQ("", OpenAndSave(Write(QStringLiteral("eve.lmdk"), file)).toStdString());
    }
}

TEST_F(TRoundTripTest, AProjectOnEachShippedBoardKeepsItsSettings)
{
    TProjectSettings& settings = State.Project.Settings();
    QStringList boards = settings.BoardCB.Items();
    // "Custom" is not a shipped definition and has tests of its own above.
    boards.removeAll(QStringLiteral("Custom"));
    ASSERT_GE(boards.size(), 4);
    for (const QString& board : boards) {
        SCOPED_TRACE(board.toStdString());
        // A new project on the board, as the New Project window makes it, saved once.
        Life.Views.ShowProjectSettings = [&settings, &board] {
            settings.BoardCB.SetItemIndex(settings.BoardCB.IndexOfItem(board));
            return true;
        };
        const QString file = Folder.File(QStringLiteral("board.lmdk"));
        // The same name is used for each board, so the file of the previous one is removed first.
        QFile::remove(file);
        ASSERT_TRUE(Life.CreateNewProject(file));
        // This first save gives the reference, and OpenAndSave then compares a second save with
        // it.
        ASSERT_TRUE(Life.SaveProject(file, false, false));
        Life.DoCloseProject();
        Life.Views.ShowProjectSettings = nullptr;
        const QStringList saved = ReadLines(file);
        // Confirms that the project really is on this board. One that had fallen back to "Custom"
        // could otherwise pass the round trip.
        ASSERT_TRUE(saved.contains(QStringLiteral("BOARD         = ") + board));
        EXPECT_EQ("", OpenAndSave(file).toStdString());
    }
}

// Random valid sections: random pin texts, list choices and code lines must come back exactly.
TEST_F(TRoundTripTest, RandomSectionsRoundTripExactly)
{
    const QStringList thermostat = ReadLines(FixturePath(ProgramProjects + QStringLiteral("Thermostat.lmdk")));
    // With a fixed seed each run produces the same sections, so a failing round can be repeated.
    // An added or removed draw shifts all the values after it.
    QRandomGenerator random(4906);
    // Both limits are included: word(4, 14) gives 4 to 14 characters. The alphabet has no blank
    // and no '=', so trimming or splitting a line cannot alter a word.
    auto word = [&random](int min, int max) {
        static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.");
        QString text;
        const int length = min + int(random.bounded(max - min + 1));
        for (int n = 0; n < length; ++n)
            text += alphabet[int(random.bounded(alphabet.size()))];
        return text;
    };
    const QStringList families{"PIC", "DSPIC", "PIC32", "AVR", "ARM", "FT90x"};
    const QStringList languages{"korvaC", "korvaPascal", "korvaBasic"};
    const QStringList controllers{"SSD1963", "HX8347-D", "ILI9340", "ILI9481", "R61526", "ST7715R", "SSD1963_8bit"};
    const QStringList sizes{"320x240", "480x272", "800x480", "220x176"};
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        TClassicSection s;
        // The bounds 3 and 6 are the sizes of the two lists and have to follow them when an entry
        // is added.
        s.Compiler = languages[int(random.bounded(3))] + QStringLiteral(" PRO for ") + families[int(random.bounded(6))];
        s.Controller = controllers[int(random.bounded(controllers.size()))];
        s.Dimensions = sizes[int(random.bounded(sizes.size()))];
        // The device is a made-up name, so the value has to be kept even when it matches no known
        // device.
        s.Device = word(4, 14).toUpper();
        // The upper bound is excluded, so the clock lies between 1 and 399999999.
        s.Clock = QString::number(random.bounded(1u, 400000000u));
        const int plain = 1 + int(random.bounded(14));
        // The length may be 0, so a connection line with no pin has to survive as well.
        for (int n = 0; n < plain; ++n)
            s.Connections << Padded(QStringLiteral("TFT_Line%1").arg(n), word(0, 20));
        for (int n = 0; n < int(random.bounded(15)); ++n)
            s.Connections << Padded(QStringLiteral("TFT_Line%1_Direction").arg(n), word(1, 20));
        // Each value is drawn independently from 0 to 255, so a minimum may lie above its maximum;
        // the numbers are to be kept, not put in order.
        for (int n = 0; n < 7; ++n)
            s.TouchValues << QString::number(random.bounded(256)); // A/D channels, threshold and calibration
        for (const char* pin : TouchPins)
            s.TouchLines << Padded(QLatin1String(pin), word(0, 12));
        // If the first word is empty, the line begins with a blank, which has to be kept because
        // code lines are compared untrimmed.
        for (int n = 0; n < int(random.bounded(5)); ++n)
            s.Code << word(0, 3) + QStringLiteral(" = ") + word(0, 30);
        s.Preset = random.bounded(2) == 1;
        s.TouchEnabled = random.bounded(2) == 1;
        s.CustomRoutines = random.bounded(2) == 1;
        EXPECT_EQ("", OpenAndSave(Write(QStringLiteral("random.lmdk"), WithSection(thermostat, s.Lines()))).toStdString());
    }
}

} // namespace

