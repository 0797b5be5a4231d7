// The project upgrader: old project files against their converted form, the steps' edge cases, the routine
// kinds and code lists, the board file update and the backup dialogue.
#include <gtest/gtest.h>

#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "project/ProjectBackup.h"
#include "project/ProjectUpgrader.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/XmlFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Uses EXPECT because the ASSERT macros return without a value and so fit only void functions.
// After a failed read the test goes on with whatever lines were read.
QStringList FixtureLines(const QString& name)
{
    QStringList lines;
    EXPECT_TRUE(ReadTextFileLines(FixturePath(QStringLiteral("project/upgrade/") + name), lines)) << name.toStdString();
    return lines;
}

struct TUpgraderTest : ::testing::Test {
    TTempProgramFolder Folder;
    TScriptedDialogs Dialogs;
    // Must stay below Dialogs: members are built in the order of declaration and destroyed in
    // reverse, so the scope never holds a pointer to a recorder that is already gone.
    TDialogsScope Scope{&Dialogs};
    QTemporaryDir Temp;
    TProjectSettings Settings; // the board list the project's board is looked up in
    TBoardQuirks Quirks;

    TUpgraderTest()
    {
        // The names and the folders below run in parallel, one folder for each item. Both folders
        // are the temporary one, with its closing slash, and tests put UserBoard.xml there.
        Settings.BoardCB.SetItems({QStringLiteral("Custom"), QStringLiteral("UserBoard")});
        Settings.FBoardFolders = {TStringObj{Temp.path() + u'/'}, TStringObj{Temp.path() + u'/'}};
        // Media_dsPIC33 is in this list and in the port D list, the other two boards only in this
        // one. That difference separates routine kind 11 from kind 1.
        Quirks.SetNames(QLatin1String(TBoardQuirks::MediaBoards),
                        {QStringLiteral("Media_dsPIC33"), QStringLiteral("Media_dsPIC33_Rev2"),
                         QStringLiteral("Media_PIC32")});
        Quirks.SetNames(QLatin1String(TBoardQuirks::MediaBoardsPortD), {QStringLiteral("Media_dsPIC33")});
        Quirks.SetNames(QLatin1String(TBoardQuirks::OrientationLockedBoards), {QStringLiteral("Locked_Board")});
    }
    // The result points to this fixture's Settings and must not outlive it. Tests build a new one
    // for each call.
    TUpgradeEnv Env() const
    {
        TUpgradeEnv env;
        env.Settings = &Settings;
        env.Boards = UpgradeBoardQuestions(Quirks);
        return env;
    }
    // Puts a fixture into the temporary folder and returns its path, so that the upgrader never
    // writes to the fixture itself. It can be called again with the same name to put the old
    // project back after a conversion.
    QString Copy(const QString& fixture, const QString& name = QStringLiteral("Project.lmdk")) const
    {
        const QString path = Temp.filePath(name);
        // QFile::copy does not overwrite, so an earlier copy has to go first. When there is none,
        // the failed removal does no harm.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(FixturePath(QStringLiteral("project/upgrade/") + fixture), path));
        // The copy takes over the permissions of its source; from a read-only source tree it could
        // not be written by the upgrader.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // For projects that a test has edited as lines. The default name is the same as that of Copy,
    // so a test with a loop works on one path.
    QString WriteLines(const QStringList& lines, const QString& name = QStringLiteral("Project.lmdk")) const
    {
        const QString path = Temp.filePath(name);
        EXPECT_TRUE(WriteTextFileLines(path, lines));
        return path;
    }
};

qsizetype IndexOf(const QStringList& lines, const QString& line, qsizetype from = 0)
{
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i] == line)
            return i;
    return -1;
}

} // namespace

// Every old version against its converted form (set LUMIDESK_UPDATE_GOLDEN to write the expected files anew).
TEST_F(TUpgraderTest, EachOldVersionGivesItsExpectedVersion6File)
{
    // In this mode each expected file is replaced by the fresh result just before the comparison,
    // so the byte check then compares equal files. The checks of version and silence still count.
    const bool update = qEnvironmentVariableIsSet("LUMIDESK_UPDATE_GOLDEN");
    for (int version = 0; version <= 5; ++version) {
        SCOPED_TRACE(version);
        const QString name = QStringLiteral("v%1").arg(version);
        const QString path = Copy(name + QStringLiteral(".lmdk"));
        bool cancelled = false;
        QString error;
        // The first flag makes the upgrade silent. It outweighs the second, which offers a backup,
        // and so no dialog may appear even though both are set.
        EXPECT_EQ(UpgradeProjectFile(path, cancelled, true, true, Env(), &error), urDone) << error.toStdString();
        EXPECT_FALSE(cancelled);
        const QString expected = FixturePath(QStringLiteral("project/upgrade/") + name + QStringLiteral(".expected"));
        // The old expected file is removed first because QFile::copy refuses to replace one.
        if (update)
            QFile::remove(expected), QFile::copy(path, expected);
        // Compares bytes and not lines, so that line ends and encoding are covered too.
        EXPECT_EQ(ReadAll(path), ReadAll(expected));
        QStringList lines;
        ASSERT_TRUE(ReadTextFileLines(path, lines));
        EXPECT_EQ(ProjectFileVersion(lines), 6);
        // The reader also accepts other spacing, as in "VERSION=3 ". This check fixes the written
        // form: the key is filled up to 14 characters before the equals sign.
        EXPECT_TRUE(lines.contains(QStringLiteral("VERSION       = 6")));
        EXPECT_TRUE(Dialogs.Shown.empty()); // silent
    }
}

TEST_F(TUpgraderTest, Version0StepsAtTheirPlaces)
{
    // Works on the lines in memory without a project file, so that positions can be checked after
    // the upgrade.
    QStringList lines = FixtureLines(QStringLiteral("v0.lmdk"));
    const TUpgradeOutcome outcome = UpgradeProjectLines(lines, Env());
    ASSERT_EQ(outcome.Result, urDone) << outcome.Error.toStdString();
    // Screen values after the screen's name line, 16 blanks each.
    const qsizetype name = IndexOf(lines, QStringLiteral("\tScreenName=Screen1"));
    // Without the line, name would be -1 and the check below would read from the top of the file.
    ASSERT_GE(name, 0);
    const QString indent(16, u' ');
    EXPECT_EQ(lines.mid(name + 1, 4),
              (QStringList{indent + "StaticScreen=False", indent + "ScreenOrientation=1", indent + "ScreenShowGrid=-1",
                           indent + "ScreenGridColor=clRed"}));
    // The settings: VERSION second after the marker, the orientation gone, the calibration preset.
    const qsizetype start = IndexOf(lines, QStringLiteral("PROJECT_INFO_START"));
    // The place matters as much as the text: ProjectFileVersion looks only at the second line
    // after the marker, and a VERSION line elsewhere would be read as version 0.
    EXPECT_EQ(lines[start + 2], QStringLiteral("VERSION       = 6"));
    // filter looks for parts of lines with regard to case, so the ScreenOrientation value written
    // above is not counted.
    EXPECT_EQ(lines.filter(QStringLiteral("ORIENTATION")).size(), 0);
    EXPECT_TRUE(lines.contains(QStringLiteral("CALIBRATION   = Preset")));
    // Pascal: a two-line head and "  end;" around the ADC code.
    const qsizetype adc = IndexOf(lines, QStringLiteral("ADC_CODE_START"));
    // Head, begin, body and end fill adc + 1 to adc + 4. The end marker is then expected at adc +
    // 5, which shows that nothing else was put between the markers.
    EXPECT_EQ(lines.mid(adc + 1, 4), (QStringList{"procedure Init_ADC();", "  begin", "  ADC1_Init();", "  end;"}));
    EXPECT_EQ(lines[adc + 5], QStringLiteral("ADC_CODE_END"));
    // The 32-bit data reader: this file's compiler is for PIC32 whatever the open project is.
    EXPECT_TRUE(lines.contains(QStringLiteral("function TFT_Get_Data(offset: dword; count: dword; var num: dword): ^byte;")));
    EXPECT_TRUE(lines.contains(QStringLiteral("TFT_Set_Active(@Set_Index, @Write_Command, @Write_Data)")));
    const qsizetype end = IndexOf(lines, QStringLiteral("PROJECT_INFO_END"));
    // Counts back from the end marker, blank lines included: the seven lines must be the last of
    // the section, in this order and with nothing after them.
    EXPECT_EQ(lines.mid(end - 7, 7), (QStringList{"RSRC_FORMAT   = CODE", "RSRC_JPEG2BMP = True", "RSRC_FILESYS  = True", "",
                                                  "//FONT SPACE OPTIONS", "ONE_PIXEL_SPACE_WIDTH = True", ""}));
}

TEST_F(TUpgraderTest, Version2HalvesTheDesign)
{
    // The file starts at version 1, so the halving is among the steps it goes through.
    QStringList lines = FixtureLines(QStringLiteral("v1.lmdk"));
    ASSERT_EQ(UpgradeProjectLines(lines, Env()).Result, urDone);
    // Joined by line feeds so that a search can include the end of the line: "Left = 20\n" does
    // not match a line such as "Left = 205".
    const QString text = lines.join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Zoom = 200")));
    EXPECT_TRUE(text.contains(QStringLiteral("Left = 20\n"))) << "left 40 halves";
    EXPECT_TRUE(text.contains(QStringLiteral("Width = 50\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Height = 25\n")));
    // Font sizes are whole numbers, so 9 / 2 gives 4. The end points of lines keep their fraction
    // instead: an odd 41 becomes 20.5.
    EXPECT_TRUE(text.contains(QStringLiteral("Font.Size = 4\n"))) << "size 9 halves by integer division";
    EXPECT_TRUE(text.contains(QStringLiteral("X = 15\n"))) << "line end points halve";
    EXPECT_TRUE(text.contains(QStringLiteral("Y = 20.5\n")));
}

TEST_F(TUpgraderTest, CurrentAndNewerVersionsAreNotWritten)
{
    QStringList lines = FixtureLines(QStringLiteral("v5.lmdk"));
    const qsizetype start = IndexOf(lines, QStringLiteral("PROJECT_INFO_START"));
    // The rows differ only in the version line, so the result depends on it alone. The current
    // version counts as done, a higher one and one that is no number have results of their own.
    for (const auto& [text, result] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("VERSION       = 6"), urDone},
             {QStringLiteral("VERSION       = 7"), urNewerVersion},
             {QStringLiteral("VERSION       = six"), urBadVersion}}) {
        SCOPED_TRACE(text.toStdString());
        // Overwrites the line the version is read from; each row replaces the text of the row
        // before.
        lines[start + 2] = text;
        const QString path = WriteLines(lines);
        const QByteArray before = ReadAll(path);
        bool cancelled = false;
        // Silence is off and a backup is offered, yet no question may come: the version is judged
        // before the user is asked. The error text is left out here, as it is optional.
        EXPECT_EQ(UpgradeProjectFile(path, cancelled, false, true, Env()), result);
        // Holds for the version 6 row as well: urDone does not mean that the file was written.
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_TRUE(Dialogs.Shown.empty()) << "no backup question";
    }
}

// A version-0 file without one of its sections stays as it was.
TEST_F(TUpgraderTest, MissingSectionsLeaveTheFile)
{
    const QStringList v0 = FixtureLines(QStringLiteral("v0.lmdk"));
    const struct {
        const char* Removed;
        int Result;
    } cases[] = {{"SCREEN_SECTION", urNoScreenSection},
                 {"SCREEN_SECTION_END", urNoScreenSection},
                 {"PROJECT_INFO_START", urNoSettingsSection},
                 {"PROJECT_INFO_END", urNoSettingsSection}};
    // Each row starts from the full version 0 lines and loses one marker. A missing start and a
    // missing end give the same result, which names the section.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Removed);
        QStringList lines = v0;
        // Removes only lines equal to the marker, so taking out SCREEN_SECTION leaves
        // SCREEN_SECTION_END in place.
        lines.removeAll(QLatin1String(c.Removed));
        const QString path = WriteLines(lines);
        // Read after the marker was removed, so the comparison below is with the file as the
        // upgrader found it.
        const QByteArray before = ReadAll(path);
        bool cancelled = false;
        QString error;
        EXPECT_EQ(UpgradeProjectFile(path, cancelled, true, true, Env(), &error), c.Result);
        EXPECT_EQ(ReadAll(path), before);
    }
}

// A screen that cannot be read in step 2 or 5 stops the upgrade with the file untouched (it was lost or half
// converted before); so does a count larger than the diagrams.
TEST_F(TUpgraderTest, UnreadableScreensStopTheUpgrade)
{
    // The rows break a screen in four ways: a word where a number belongs, a count of two screens
    // with one diagram, a set without its closing bracket, and an object without its last "end".
    const struct {
        const char* Fixture;
        const char* From;
        const char* To;
    } cases[] = {
        {"v2.lmdk", "Left = 40", "Left = forty"},
        {"v2.lmdk", "ScreenCount=1", "ScreenCount=2"},
        {"v5.lmdk", "Restrictions = [crNoRotation, crNoResize]", "Restrictions = [crNoRotation"},
        {"v5.lmdk", "end\r\n\r\nSCREEN_SECTION", "\r\n\r\nSCREEN_SECTION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.To);
        const QString path = Copy(QLatin1String(c.Fixture));
        QByteArray bytes = ReadAll(path);
        // Stops if the text to be broken is not in the fixture. The replacement would then change
        // nothing and the row would test an intact file.
        ASSERT_TRUE(bytes.contains(c.From));
        bytes.replace(c.From, c.To);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing writes out what is buffered, so the upgrader reads the whole broken file.
        f.close();
        bool cancelled = false;
        QString error;
        EXPECT_EQ(UpgradeProjectFile(path, cancelled, true, true, Env(), &error), urScreenUnreadable);
        // The caller gets a text besides the result code, though nothing is shown to the user.
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(ReadAll(path), bytes);
    }
}

TEST_F(TUpgraderTest, EveNamesAndControllerOfVersion3)
{
    QStringList lines = FixtureLines(QStringLiteral("v3.lmdk"));
    ASSERT_EQ(UpgradeProjectLines(lines, Env()).Result, urDone);
    EXPECT_TRUE(lines.contains(QStringLiteral("  object Clock1: TDgrEveClock")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CONTROLLER    = FT800")));
    // Looks for the key in any line, so an entry with the value False would fail as well.
    EXPECT_TRUE(lines.filter(QStringLiteral("CUSTOM_TFT_ROUTINES")).isEmpty()) << "an FT8 controller has no routines";
    EXPECT_TRUE(lines.contains(QStringLiteral("  LastSelControl = 'Box1'")));
}

TEST(ProjectUpgrader, ReplaceInLinesAndSelectedControlNames)
{
    QStringList lines{"TDgrText TDgrText", "none", "xTDgrTextx"};
    // The lines are changed in place, at every occurrence and inside longer words: "xTDgrTextx"
    // becomes "xTDgrEveTextx".
    ReplaceInLines(lines, QStringLiteral("TDgrText"), QStringLiteral("TDgrEveText"));
    EXPECT_EQ(lines, (QStringList{"TDgrEveText TDgrEveText", "none", "xTDgrEveTextx"}));
    ReplaceInLines(lines, QStringLiteral("none"), QStringLiteral("NONE"));
    ReplaceInLines(lines, QStringLiteral("tdgr"), QStringLiteral("x"));
    EXPECT_EQ(lines[1], QStringLiteral("NONE"));
    EXPECT_EQ(lines[0], QStringLiteral("TDgrEveText TDgrEveText")) << "with regard to case";

    // Version 4: the selected control's name keeps what follows its screen's name; without a full stop the value
    // is quoted whole.
    QStringList v4{"object TatDiagram", "    LastSelControl = Screen1.Box1", "  LastSelControl = Box2",
                   "  LastSelControl = 'Box3'", "end", "", "PROJECT_INFO_START", "", "VERSION = 4",
                   "COMPILER = korvaC PRO for PIC", "CONTROLLER = FT810", "  LastSelControl = Screen1.Box1",
                   "PROJECT_INFO_END"};
    // Left at its defaults, without settings or board questions: the conversion of lines must also
    // work when the caller supplies neither.
    TUpgradeEnv env;
    ASSERT_EQ(UpgradeProjectLines(v4, env).Result, urDone);
    // The leading blanks stay and the screen's name goes, full stop included. The fixed indexes
    // here and below also show that no line was added or removed before the settings.
    EXPECT_EQ(v4[1], QStringLiteral("    LastSelControl = 'Box1'"));
    EXPECT_EQ(v4[2], QStringLiteral("  LastSelControl = 'Box2'"));
    // Already quoted, so no second pair of quotes is added.
    EXPECT_EQ(v4[3], QStringLiteral("  LastSelControl = 'Box3'"));
    EXPECT_EQ(v4[11], QStringLiteral("  LastSelControl = Screen1.Box1")) << "the settings section is not touched";
    EXPECT_EQ(v4[8], QStringLiteral("VERSION       = 6"));
}

// The marker is found whatever its case, and then only the second line after it is looked at. No
// marker, too few lines or another key there all give 0 with valid set, which means an old file
// without a version. Only a VERSION value that is no whole number is invalid: "4a" gives 0 and
// false, while "-2" is read as it stands.
TEST(ProjectUpgrader, VersionReader)
{
    const struct {
        QStringList Lines;
        int Version;
        bool Valid;
    } cases[] = {
        {{"PROJECT_INFO_START", "", "VERSION       = 5"}, 5, true},
        {{"project_info_start", "", "VERSION=3 "}, 3, true},
        {{"PROJECT_INFO_START", "VERSION = 5", ""}, 0, true},
        {{"PROJECT_INFO_START", "", "BOARD = x"}, 0, true},
        {{"PROJECT_INFO_START"}, 0, true},
        {{"", "", "VERSION = 4"}, 0, true},
        {{"PROJECT_INFO_START", "", "VERSION = 4a"}, 0, false},
        {{"PROJECT_INFO_START", "", "VERSION = -2"}, -2, true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check below passes only if the
        // reader has set it.
        bool valid = !c.Valid;
        EXPECT_EQ(ProjectFileVersion(c.Lines, &valid), c.Version) << c.Lines.join(u'|').toStdString();
        EXPECT_EQ(valid, c.Valid) << c.Lines.join(u'|').toStdString();
    }
}

TEST(ProjectUpgrader, CustomRoutineKind)
{
    TBoardQuirks quirks;
    quirks.SetNames(QLatin1String(TBoardQuirks::MediaBoards),
                    {QStringLiteral("Media_dsPIC33"), QStringLiteral("Media_dsPIC33_Rev2"), QStringLiteral("Media_PIC32")});
    quirks.SetNames(QLatin1String(TBoardQuirks::MediaBoardsPortD), {QStringLiteral("Media_dsPIC33")});
    quirks.SetNames(QLatin1String(TBoardQuirks::OrientationLockedBoards), {QStringLiteral("Locked_Board")});
    const TUpgradeBoards boards = UpgradeBoardQuestions(quirks);
    // Rows in pairs show what decides. Media boards are found whatever their case, so
    // "media_dspic33" gives 11, while "locked_board" in small letters misses its list and gives 0.
    // A board name is not enough: Media_PIC32 gives 2 with HX8347-D and 0 with SSD1963. For the
    // PIC compiler the controller decides: ILI9481 gives 3 and ILI9481_8bit gives 0.
    const struct {
        const char* Board;
        const char* Compiler;
        const char* Device;
        const char* Controller;
        // 0 stands for no custom routines; FillCustomRoutines then gives bodies with only a
        // placeholder comment.
        int Kind;
    } cases[] = {
        {"Media_dsPIC33_Rev2", "korvaC PRO for dsPIC", "P33FJ256", "SSD1963", 1},
        {"media_dspic33", "korvaC PRO for dsPIC", "P33FJ256", "SSD1963", 11},
        {"Media_PIC32", "korvaC PRO for PIC32", "P32MX", "HX8347-D", 2},
        {"Media_PIC32", "korvaC PRO for PIC32", "P32MX", "ILI9341_8bit", 2},
        {"Media_PIC32", "korvaC PRO for PIC32", "P32MX", "SSD1963", 0},
        {"Other", "korvaC PRO for PIC32", "P32MX", "HX8347-D", 0},
        {"Locked_Board", "korvaC PRO for AVR", "ATMEGA", "SSD1963", 2},
        {"locked_board", "korvaC PRO for AVR", "ATMEGA", "SSD1963", 0},
        {"EasyPIC", "korvaC PRO for PIC", "P18F", "ILI9341_16bit", 3},
        {"Any", "korvaC PRO for PIC", "P18F", "ILI9340", 3},
        {"Any", "korvaC PRO for PIC", "P18F", "ILI9342", 3},
        {"Any", "korvaC PRO for PIC", "P18F", "ILI9481", 3},
        {"Any", "korvaC PRO for PIC", "P18F", "HX8352A", 3},
        {"Any", "korvaC PRO for PIC", "P18F", "ILI9481_8bit", 0},
        {"Any", "korvaC PRO for PIC", "P18F", "TIVA", 0},
        {"Mikro_Plus_STM32", "korvaC PRO for ARM", "STM32F407", "SSD1963", 4},
        {"Mikro_Plus_TIVA", "korvaC PRO for ARM", "TM4C129", "SSD1963", 0},
        {"Media_dsPIC33", "korvaC PRO for PIC32", "P32MX", "SSD1963", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomRoutineKind(QLatin1String(c.Board), QLatin1String(c.Compiler), QLatin1String(c.Device),
                                    QLatin1String(c.Controller), boards),
                  c.Kind)
            << c.Board << " " << c.Compiler << " " << c.Controller;
    // The same board and compiler give 11 with the table. Board questions that were never filled
    // in must count as a no.
    EXPECT_EQ(CustomRoutineKind("Media_dsPIC33", "korvaC PRO for dsPIC", "", "SSD1963", TUpgradeBoards{}), 0)
        << "without the table no board is a media board";
}

// The four code lists per kind and language: first and telling lines of the table.
TEST(ProjectUpgrader, FillCustomRoutines)
{
    const struct {
        int Kind;
        // 1 is C, 2 is Pascal and 3 is Basic, as the expected texts show.
        uint8_t Language;
        QStringList Auxiliary, SetIndex;
        // One line that tells the kinds apart, looked for anywhere in the routine: the low byte
        // goes to LATA in kind 1 and to LATD in kind 11, while kind 2 writes to PMDIN and kind 3
        // to TFT_DataPort.
        QString WriteDataLine;
    } cases[] = {
        {0, 1, {"void Auxiliary_Code() {", "  // Place your code here", "}"},
         {"void Set_Index(unsigned short index) {", "  // Place your code here", "}"}, "void Write_Data(unsigned int _data) {"},
        {0, 3, {"sub procedure Auxiliary_Code()", "  'Place your code here", "end sub"},
         {"sub procedure Set_Index(dim index as byte)", "  ' Place your code here", "end sub"},
         "sub procedure Write_Data(dim _data as word)"},
        {1, 2, {"procedure Auxiliary_Code();", "  begin", "    // Place your code here", "  end;"},
         {"// set index", "procedure Set_Index(index : byte);", "  begin", "    TFT_RS := 0;", "    Lo(LATA) := index;",
          "    TFT_WR := 0;", "    TFT_WR := 1;", "  end;"},
         "    Lo(LATA) := Lo(_data);"},
        {11, 3, {"sub procedure Auxiliary_Code()", "  'Place your code here", "end sub"},
         {"' set index", "sub procedure Set_Index(dim index as byte)", "  TFT_RS = 0", "  Lo(LATD) = index",
          "  TFT_WR = 0", "  TFT_WR = 1", "end sub"},
         "  Lo(LATD) = Lo(_data)"},
        {2, 1, {"void PMPWaitBusy() {", "  while(PMMODEbits.BUSY);", "}"},
         {"void Set_Index(unsigned short index) {", "  TFT_RS = 0;", "  PMDIN = index;", "  PMPWaitBusy();", "}"},
         "  PMDIN = _data;"},
        {3, 3, {"sub procedure Auxiliary_Code()", "  'Place your code here", "end sub"},
         {"sub procedure Set_Index(dim index as byte)", "  TFT_RS = 0", "  TFT_DataPort = index", "  TFT_WR = 0",
          "  asm nop end asm", "  TFT_WR = 1", "end sub"},
         "  TFT_DataPort = _data"},
        {4, 2,
         {"procedure Write_to_Data_Lines(_hi, _lo : byte);", "var temp : word;", "begin", "  temp := GPIOE_ODR;",
          "  temp := temp and 0x00FF;", "  GPIOE_ODR := temp or (_hi shl 8);", "  temp := GPIOG_ODR;",
          "  temp := temp and 0xFF00;", "  GPIOG_ODR := temp or _lo;", "end;"},
         {"procedure Set_Index(index : byte);", "begin", "  TFT_RS := 0;", "  Write_to_Data_Lines(0, index);",
          "  TFT_WR := 0;", "  asm nop end;", "  TFT_WR := 1;", "end;"},
         "  Write_to_Data_Lines(Hi(_data), Lo(_data));"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        const TCustomRoutines r = FillCustomRoutines(c.Kind, c.Language);
        // CurrentLines gives the text in the language passed to FillCustomRoutines, LinesOf that
        // of a given language.
        EXPECT_EQ(r.Auxiliary.CurrentLines(), c.Auxiliary);
        EXPECT_EQ(r.SetIndex.CurrentLines(), c.SetIndex);
        EXPECT_TRUE(r.WriteData.CurrentLines().contains(c.WriteDataLine));
        // Kind 0 still has texts in its routines, but the switch that says they are in use stays
        // off.
        EXPECT_EQ(r.CustomRoutines, c.Kind != 0);
        EXPECT_EQ(r.WriteCommand.Language, c.Language);
        // All three languages are filled whatever is selected.
        for (uint8_t l = 1; l <= 3; ++l)
            EXPECT_FALSE(r.WriteCommand.LinesOf(l).isEmpty());
    }
    EXPECT_EQ(FillCustomRoutines(1, 1).WriteData.LinesOf(1).filter("LATE").size(), 1) << "LATE stays in kind 11 too";
    EXPECT_EQ(FillCustomRoutines(11, 1).WriteData.LinesOf(1).filter("LATE").size(), 1);
}

// Version 4 on a user board: the project gets the kind's routines and the board file its missing code; a
// system board is shared and stays as it is.
TEST_F(TUpgraderTest, Version4FillsTheUserBoardFile)
{
    // The name must be that of the item in the fixture's board list, as the upgrader finds the
    // file through that list and its folder.
    const QString board = Temp.filePath(QStringLiteral("UserBoard.xml"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("project/upgrade/UserBoard.xml")), board));
    // The upgrader is to write this file, so the copy must not stay read-only.
    QFile(board).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString path = Copy(QStringLiteral("v4.lmdk"));
    bool cancelled = false;
    QString error;
    ASSERT_EQ(UpgradeProjectFile(path, cancelled, true, true, Env(), &error), urDone) << error.toStdString();
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(path, lines));
    // The new settings belong right behind the start-up code, so the key is looked for at a fixed
    // distance from its end marker.
    const qsizetype end = IndexOf(lines, QStringLiteral("INIT_MCU_CODE_END"));
    EXPECT_EQ(lines[end + 2], QStringLiteral("CUSTOM_TFT_ROUTINES = True")) << "ILI9341_16bit on a PIC board: kind 3";
    EXPECT_TRUE(lines.contains(QStringLiteral("  TFT_DataPort = index;")));

    QDomDocument doc;
    ASSERT_TRUE(ParseXmlFile(board, doc));
    const QDomElement root = doc.documentElement();
    // Collects the names of the child elements in the order of the file. The routines have to
    // stand between MCU_INIT and EXT_MEM; their presence alone would not be enough.
    QStringList order;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        order << e.tagName();
    EXPECT_EQ(order, (QStringList{"BOARD_TYPE", "CONTROLLER", "SIZE", "ARHITECTURE", "DEFAULT_DEVICE", "DEFAULT_CLOCK", "MCU_INIT", "CUSTOM_TFT_ROUTINES", "SET_INDEX",
                                  "WRITE_COMMAND", "WRITE_DATA", "ADDITIONAL_CODE", "EXT_MEM"}));
    EXPECT_EQ(root.firstChildElement("CUSTOM_TFT_ROUTINES").text(), QStringLiteral("True"));
    // The user's own C routine stays; the empty languages are filled.
    const QDomElement setIndex = root.firstChildElement("SET_INDEX");
    EXPECT_EQ(setIndex.firstChildElement("KORVAC").firstChildElement("LINE").text(), QStringLiteral("my own"));
    EXPECT_EQ(setIndex.firstChildElement("KORVAPASCAL").firstChildElement("LINE").text(),
              QStringLiteral("procedure Set_Index(index : byte);"));
    // One child for each line of code. The Basic write routine of kind 3 has seven, the same
    // number as its Set_Index in the table of the test above.
    EXPECT_EQ(root.firstChildElement("WRITE_DATA").firstChildElement("KORVABASIC").childNodes().size(), 7);
    // Checked on the raw bytes because the parsed document no longer shows the carriage returns,
    // and the indent of two blanks is part of the expected form.
    EXPECT_TRUE(ReadAll(board).contains("\r\n  <CUSTOM_TFT_ROUTINES>True</CUSTOM_TFT_ROUTINES>\r\n"));

    // A system board is not written.
    QByteArray system = ReadAll(FixturePath(QStringLiteral("project/upgrade/UserBoard.xml")));
    // Only the board type differs from the file that was filled above, so the type alone must keep
    // the upgrader from writing.
    system.replace("<BOARD_TYPE>USER</BOARD_TYPE>", "<BOARD_TYPE>SYSTEM</BOARD_TYPE>");
    QFile f(board);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(system);
    f.close();
    // The project is at version 6 by now and would be left alone. Putting version 4 back makes the
    // upgrade run again, without which an unchanged board file would prove nothing.
    Copy(QStringLiteral("v4.lmdk"));
    ASSERT_EQ(UpgradeProjectFile(path, cancelled, true, true, Env(), &error), urDone);
    EXPECT_EQ(ReadAll(board), system);
}

// A board file is written only after the project file: a failed upgrade leaves both.
TEST_F(TUpgraderTest, AFailedUpgradeLeavesTheBoardFile)
{
    const QString board = Temp.filePath(QStringLiteral("UserBoard.xml"));
    ASSERT_TRUE(QFile::copy(FixturePath(QStringLiteral("project/upgrade/UserBoard.xml")), board));
    const QByteArray before = ReadAll(board);
    QStringList lines = FixtureLines(QStringLiteral("v4.lmdk"));
    // The order counts: this turns the controller's name into FT800_X everywhere, and the next
    // line finds that text in the CONTROLLER line and makes it XFT800 there only.
    lines.replaceInStrings(QStringLiteral("ILI9341_16bit"), QStringLiteral("FT800_X"));
    lines.replaceInStrings(QStringLiteral("CONTROLLER    = FT800_X"), QStringLiteral("CONTROLLER    = XFT800"));
    // The value that makes the screen unreadable and so the upgrade fail.
    lines.replaceInStrings(QStringLiteral("Left = 40"), QStringLiteral("Left = forty"));
    const QString path = WriteLines(lines);
    bool cancelled = false;
    EXPECT_EQ(UpgradeProjectFile(path, cancelled, true, true, Env()), urScreenUnreadable);
    EXPECT_EQ(ReadAll(board), before);
}

// --- backup

TEST_F(TUpgraderTest, BackupCopiesTheFileAndItsCodeFolder)
{
    const QString path = Copy(QStringLiteral("v2.lmdk"));
    // Creates both levels, as opening a file does not create missing folders. The code folder is
    // found by its name: the project's base name with "_Code", beside the project.
    QDir(Temp.path()).mkpath(QStringLiteral("Project_Code/sub"));
    {
        // The block ends the life of the file object, which closes the file and writes it out
        // before the backup reads it.
        QFile code(Temp.filePath(QStringLiteral("Project_Code/sub/main.c")));
        ASSERT_TRUE(code.open(QIODevice::WriteOnly));
        code.write("int x;");
    }
    QTemporaryDir target;
    // 0 means that the backup was made, 1 that it was not, be it by the user's choice or by a
    // failure.
    EXPECT_EQ(BackupProjectTo(path, target.path()), 0);
    EXPECT_EQ(ReadAll(target.filePath(QStringLiteral("Project.lmdk"))), ReadAll(path));
    EXPECT_EQ(ReadAll(target.filePath(QStringLiteral("Project_Code/sub/main.c"))), QByteArray("int x;"));
    // An existing file: replaced only on Yes.
    Dialogs.Answer(mrNo);
    // The file is there from the first backup, so the question comes up. No gives 1, just like a
    // failure.
    EXPECT_EQ(BackupProjectTo(path, target.path()), 1);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("File already exists"));
    EXPECT_EQ(Dialogs.Last().Content, QStringLiteral("File Project.lmdk already exists in folder. Do you want to override it?"));
    Dialogs.Answer(mrYes);
    EXPECT_EQ(BackupProjectTo(path, target.path()), 0);
    // An empty project path or an empty target gives 1 as well.
    EXPECT_EQ(BackupProjectTo(QString(), target.path()), 1);
    EXPECT_EQ(BackupProjectTo(path, QString()), 1);
}

// A project without a code folder is backed up by its file alone (it could never be backed up before); a file
// that cannot be copied is a failure (it was reported as success).
TEST_F(TUpgraderTest, BackupWithoutCodeFolderAndFailedCopy)
{
    const QString path = Copy(QStringLiteral("v2.lmdk"));
    QTemporaryDir target;
    // No Project_Code folder was made in this test; its absence must not turn the result into a
    // failure.
    EXPECT_EQ(BackupProjectTo(path, target.path()), 0);
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("Project.lmdk"))));
    // The target folder does not exist and is not created. The function only returns 1 and shows
    // nothing, which leaves the message to its caller.
    EXPECT_EQ(BackupProjectTo(path, target.filePath(QStringLiteral("missing/folder"))), 1);
    EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(TUpgraderTest, BackupQuestionAndDialogue)
{
    // Yes, then a folder that fails, then a good one: the warning, then the success message.
    const QString path = Copy(QStringLiteral("v2.lmdk"));
    QTemporaryDir target;
    // The answers are queued in the order in which they will be asked for: the question, the first
    // folder, the warning, the second folder, the success message.
    Dialogs.Answer(mrYes);
    Dialogs.AnswerFile(target.filePath(QStringLiteral("missing/folder")));
    Dialogs.Answer(mrOk);
    Dialogs.AnswerFile(target.path());
    Dialogs.Answer(mrOk);
    // Starts as true to show that the upgrader itself clears it.
    bool cancelled = true;
    EXPECT_EQ(UpgradeProjectFile(path, cancelled, false, true, Env()), urDone);
    EXPECT_FALSE(cancelled);
    // Question, warning and success message. The two folder choices take answers from the queue
    // but do not count as shown dialogs.
    ASSERT_EQ(Dialogs.Shown.size(), 3u);
    EXPECT_EQ(Dialogs.Shown[0].Content,
              QStringLiteral("Lumidesk has detected old project file below 3.9.0.0 version. Would you like to backup "
                             "the old project before coverting to new version?"));
    // There is no cancel button here; the user can cancel only in the folder choice that follows
    // Yes.
    EXPECT_EQ(Dialogs.Shown[0].Buttons, tbYes | tbNo);
    // The text speaks of an existing project, but it comes up for a failed copy too, as here with
    // a folder that is missing. The folder is then asked for again.
    EXPECT_EQ(Dialogs.Shown[1].Content, QStringLiteral("Can not backup over existing project. Choose another folder."));
    EXPECT_EQ(Dialogs.Shown[2].Content, QStringLiteral("Backup complete successfully."));
    // The backup holds the old bytes and the project the converted ones, so the copy was made
    // before the conversion.
    EXPECT_EQ(ReadAll(target.filePath(QStringLiteral("Project.lmdk"))),
              ReadAll(FixturePath(QStringLiteral("project/upgrade/v2.lmdk"))));
    EXPECT_EQ(ReadAll(path), ReadAll(FixturePath(QStringLiteral("project/upgrade/v2.expected"))));

    // Cancelling the folder choice cancels the opening; nothing changes.
    Dialogs.Clear();
    // The first part has converted the project, and a version 6 file would bring no question. This
    // puts version 2 back.
    Copy(QStringLiteral("v2.lmdk"));
    Dialogs.Answer(mrYes);
    // The result is urDone although nothing was converted. A caller has to look at cancelled as
    // well before it goes on to open the project.
    EXPECT_EQ(UpgradeProjectFile(path, cancelled, false, true, Env()), urDone);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Backup canceled."));
    EXPECT_EQ(ReadAll(path), ReadAll(FixturePath(QStringLiteral("project/upgrade/v2.lmdk"))));

    // No: converted without a backup. Not offered: no question; another extension: no question.
    Dialogs.Clear();
    Dialogs.Answer(mrNo);
    // Needs no new copy, as the cancelled run above left the version 2 file in place. cancelled is
    // still true from that run and has to be cleared.
    EXPECT_EQ(UpgradeProjectFile(path, cancelled, false, true, Env()), urDone);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
    Dialogs.Clear();
    // The run before has converted the file, so version 2 is needed again; otherwise the missing
    // question would be due to the version.
    Copy(QStringLiteral("v2.lmdk"));
    EXPECT_EQ(UpgradeProjectFile(path, cancelled, false, false, Env()), urDone);
    // The extension is compared with regard to case: ".LMDK" counts as another extension, so no
    // backup is offered even though the flag asks for it.
    const QString other = Copy(QStringLiteral("v2.lmdk"), QStringLiteral("Project.LMDK"));
    EXPECT_EQ(UpgradeProjectFile(other, cancelled, false, true, Env()), urDone);
    // Covers both calls since the last Clear.
    EXPECT_TRUE(Dialogs.Shown.empty());
}
