// The user-code document (file, stamp, change check, caret file), the generated-code view's files and the
// generated-code key policy.
#include <gtest/gtest.h>

#include "editor/CodeViews.h"
#include "editor/GeneratedCodePanel.h"
#include "editor/UserCodeDocument.h"
#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Checks how the user-code document follows a file that another program may change. The tests of
// the check write the file with a chosen time, load it, rewrite it and call the check, while a
// scripted dialog gives the answer; the load must come first, because the check compares the file
// with what the load remembered. Whether the question is shown, and the remembered answer, are
// kept in the shared program settings. Further tests cover the caret file, the choice of files for
// the generated-code view, and the keys that offer to start the compiler.
class UserCodeTest : public ::testing::Test {
protected:
    TTempProgramFolder Folder;
    TScriptedDialogs Dialogs;
    // Declared after Dialogs, whose address it holds, so it is destroyed before it.
    TDialogsScope Scope{&Dialogs};
    QTemporaryDir Dir;
    // The initializer uses Dir, so Dir has to stay declared above.
    QString Path = Dir.filePath(QStringLiteral("Demo_events_code.c"));
    TUserCodeDocument Doc;

    // The settings outlive a test object. Without this, an answer remembered in one test could
    // silence the question in the next. It runs before the members are destroyed, so Folder still
    // exists.
    void TearDown() override { FreeProgramSettings(); }

    // Writes the file and gives it a modification time (local), as another program saving it would.
    void Write(const QByteArray& bytes, const QDateTime& time = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)))
    {
        QFile f(Path);
        // ASSERT leaves only this helper; the calling test goes on after a failure here.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // Opened again because the time can only be set on an open file, and only after the bytes
        // are flushed, or the late write would replace it. ReadWrite does not truncate, so the
        // content stays.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    TUserCodeCheck Check() { return Doc.CheckUserCodeFileChanged(Path, QStringLiteral("Demo")); }
};

TEST_F(UserCodeTest, FileStampIsThePackedDateAndTimeAndZeroWithoutAFile)
{
    EXPECT_EQ(FileStamp(Path), 0u);
    EXPECT_EQ(FileStamp(QString()), 0u);
    Write("x\r\n", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 31)));
    // The year counts from 1980, so 2024 is 44. It sits above four bits of month and five bits of
    // day.
    const uint32_t date = (44u << 9) | (3u << 5) | 5u;
    // 31 seconds become 15 steps, so the odd second is lost.
    const uint32_t time = (10u << 11) | (20u << 5) | 15u; // two-second steps
    // The date is the high half, so a later day gives a larger number whatever the time.
    EXPECT_EQ(FileStamp(Path), date << 16 | time);
}

TEST_F(UserCodeTest, LoadTakesTextStampAndClearsTheModifiedFlag)
{
    Write("void a() {\r\n}\r\n");
    // Gives the load something to replace and a modified flag to clear.
    Doc.Add(QStringLiteral("old"));
    EXPECT_TRUE(Doc.Modified());
    ASSERT_TRUE(Doc.LoadFromFile(Path));
    // The line break at the end of the file does not add a blank third line.
    EXPECT_EQ(Doc.Lines(), (QStringList{QStringLiteral("void a() {"), QStringLiteral("}")}));
    EXPECT_FALSE(Doc.Modified());
    EXPECT_EQ(Doc.LoadedFileStamp, FileStamp(Path));
    EXPECT_EQ(Doc.FileName, Path);
}

// The generation takes the editor's text for the events-code file when the editor holds that file, or no file but
// text (routines added before the first generation); blank lines alone or another file are not that text.
TEST_F(UserCodeTest, WhetherTheEditorHoldsTheEventsCodeOfAFile)
{
    EXPECT_FALSE(Doc.HoldsEventsCode(Path));
    Doc.Add(QString());
    Doc.Add(QStringLiteral("  "));
    EXPECT_FALSE(Doc.HoldsEventsCode(Path));
    Doc.Add(QStringLiteral("void Button1OnClick() {"));
    // No file has been loaded, so the text counts for any path asked about.
    EXPECT_TRUE(Doc.HoldsEventsCode(Path));
    Write("// file\r\n");
    ASSERT_TRUE(Doc.LoadFromFile(Path));
    // The extra "./" shows that paths are compared as locations, not as plain strings.
    EXPECT_TRUE(Doc.HoldsEventsCode(Dir.filePath(QStringLiteral("./Demo_events_code.c"))));
    EXPECT_FALSE(Doc.HoldsEventsCode(Dir.filePath(QStringLiteral("Other_events_code.c"))));
    // Clearing also ends the claim on the loaded file; the path that matched before no longer
    // does.
    Doc.Clear();
    EXPECT_FALSE(Doc.HoldsEventsCode(Path));
}

TEST_F(UserCodeTest, AFileTooLargeOrMissingIsNotLoadedAndTheTextStays)
{
    Doc.Add(QStringLiteral("kept"));
    EXPECT_FALSE(Doc.LoadFromFile(Path));
    Write("");
    QFile f(Path);
    // One byte over the limit. The file is grown without writing content, so the test stays quick
    // however large the limit is.
    ASSERT_TRUE(f.resize(MaxUserCodeFileSize + 1)); // sparse
    QString error;
    // The error text is optional: the first call above passes no place for it.
    EXPECT_FALSE(Doc.LoadFromFile(Path, &error));
    EXPECT_FALSE(error.isEmpty());
    // Neither failure touches the lines, so a refused load can't cost the user text.
    EXPECT_EQ(Doc.Lines(), QStringList{QStringLiteral("kept")});
}

struct TCheckCase {
    const char* Name;
    bool Show;          // ShowWarningOnExtChange
    int Remembered;     // WarnExtChangeAnswer
    int Answer;         // the button the user presses (when asked)
    bool Ticked;        // "Remember the answer."
    TUserCodeCheck Result;
    bool Reloaded;      // the editor shows the new text
    bool AskedAgain;    // the next check asks again
};

// The last two rows turn the question off, so the remembered answer decides and Answer is unused.
// Only "closed" is asked again, because closing the question settles nothing.
const TCheckCase CheckCases[] = {
    {"yes", true, 7, mrYes, false, TUserCodeCheck::Reloaded, true, false},
    {"no", true, 7, mrNo, false, TUserCodeCheck::Kept, false, false},
    {"closed", true, 7, mrCancel, false, TUserCodeCheck::Undecided, false, true},
    {"yes remembered", true, 7, mrYes, true, TUserCodeCheck::Reloaded, true, false},
    {"silent yes", false, mrYes, 0, false, TUserCodeCheck::Reloaded, true, false},
    {"silent no", false, mrNo, 0, false, TUserCodeCheck::Kept, false, false},
};

// The test library finds this by argument lookup, so it must stay in the namespace of TCheckCase.
// Failures then show the row's name instead of raw bytes.
void PrintTo(const TCheckCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Joins the fixture with the row, which GetParam returns in the test below.
struct UserCodeCheck : UserCodeTest, testing::WithParamInterface<TCheckCase> {};

TEST_P(UserCodeCheck, AnExternalChangeIsAskedOnceAndAnsweredAsTheRowSays)
{
    const TCheckCase& c = GetParam();
    Dialogs.Clear();
    ProgramSettings().SetShowWarningOnExtChange(c.Show);
    ProgramSettings().SetWarnExtChangeAnswer(c.Remembered);
    Write("old\r\n", QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    ASSERT_TRUE(Doc.LoadFromFile(Path));
    // Right after a load nothing differs, so the later result comes from the rewrite alone.
    EXPECT_EQ(Check(), TUserCodeCheck::Unchanged);
    Write("new\r\nline\r\n", QDateTime(QDate(2024, 3, 5), QTime(11, 0, 0)));
    // An answer is queued only when a question is expected, and the count of dialogs below
    // confirms that silent rows show none.
    if (c.Show)
        Dialogs.Answer(c.Answer, c.Ticked);
    EXPECT_EQ(Check(), c.Result);
    EXPECT_EQ(Dialogs.Shown.size(), c.Show ? 1u : 0u);
    // value(0) gives an empty string when there are no lines, so a failed load fails the
    // comparison instead of stopping the run.
    EXPECT_EQ(Doc.Lines().value(0), c.Reloaded ? QStringLiteral("new") : QStringLiteral("old"));
    // Ticking the box turns the question off for later changes, whichever button was pressed.
    EXPECT_EQ(ProgramSettings().GetShowWarningOnExtChange(), c.Show && !c.Ticked);
    // The button is stored whenever the question was shown, even without the tick: "closed" leaves
    // mrCancel here. Without the tick the question is still shown next time.
    EXPECT_EQ(ProgramSettings().GetWarnExtChangeAnswer(), c.Show ? c.Answer : c.Remembered);
    // No also takes over the new stamp while keeping the old text, which is what stops the same
    // change from being asked about twice. An undecided check is left out because its question has
    // to return.
    if (c.Result != TUserCodeCheck::Undecided) {
        EXPECT_EQ(Doc.LoadedFileStamp, FileStamp(Path));
    }
    // Queued in case the second check asks; in the other rows it goes unused.
    Dialogs.Answer(mrNo);
    const size_t before = Dialogs.Shown.size();
    Check();
    EXPECT_EQ(Dialogs.Shown.size() > before, c.AskedAgain);
}

INSTANTIATE_TEST_SUITE_P(Answers, UserCodeCheck, testing::ValuesIn(CheckCases),
                         [](const testing::TestParamInfo<TCheckCase>& info) {
                             // Test names may hold only letters, digits and underscores, so "yes
                             // remembered" becomes "yes_remembered".
                             return QString::fromLatin1(info.param.Name).replace(u' ', u'_').toStdString();
                         });

TEST_F(UserCodeTest, TheQuestionSaysWhichFileChanged)
{
    Write("a\r\n", QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    ASSERT_TRUE(Doc.LoadFromFile(Path));
    Write("b\r\n", QDateTime(QDate(2024, 3, 5), QTime(10, 5, 0)));
    Dialogs.Answer(mrNo);
    Check();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    const TTaskDialogSpec& s = Dialogs.Last();
    EXPECT_EQ(s.Title, QStringLiteral("File changed"));
    // The short name passed to the check appears here, while the content below gives the full
    // path.
    EXPECT_EQ(s.Instruction, QStringLiteral("File \"Demo\" has changed."));
    EXPECT_EQ(s.Content, QStringLiteral("File \"") + Path
                             + QStringLiteral("\" has changed outside of Lumidesk.\r\nDo you want to load new content?"));
    EXPECT_EQ(s.ExpandedText,
              QStringLiteral("Choose \"Yes\" to load new file content. Existing content will be lost.\r\n"
                             "Choose \"No\" to keep current content and to ignore external changes."));
    EXPECT_EQ(s.VerificationText, QStringLiteral("Remember the answer."));
    EXPECT_EQ(s.Footer, QStringLiteral("You can change this option later in the settings."));
    EXPECT_EQ(s.Buttons, tbYes | tbNo);
}

TEST_F(UserCodeTest, NoFileNoQuestionAndAChangeWithinTwoSecondsIsSeen)
{
    EXPECT_EQ(Check(), TUserCodeCheck::NoFile);
    EXPECT_TRUE(Dialogs.Shown.empty());
    const QDateTime t(QDate(2024, 3, 5), QTime(10, 0, 0));
    Write("a\r\n", t);
    ASSERT_TRUE(Doc.LoadFromFile(Path));
    const uint32_t stamp = Doc.LoadedFileStamp;
    // 10:00:00.900 packs to the same stamp as 10:00:00, so comparing stamps alone would miss this
    // change.
    Write("ab\r\n", t.addMSecs(900)); // the same packed stamp
    EXPECT_EQ(FileStamp(Path), stamp);
    Dialogs.Answer(mrYes);
    EXPECT_EQ(Check(), TUserCodeCheck::Reloaded);
    EXPECT_EQ(Doc.Lines(), QStringList{QStringLiteral("ab")});
}

TEST_F(UserCodeTest, TheCheckIsNotReenteredWhileItsQuestionIsOpen)
{
    Write("a\r\n", QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    ASSERT_TRUE(Doc.LoadFromFile(Path));
    Write("b\r\n", QDateTime(QDate(2024, 3, 5), QTime(10, 5, 0)));
    std::vector<TUserCodeCheck> inner;
    // Runs while the outer check waits for its answer. The nested call has to return Busy at once,
    // as a second question about the same change would otherwise open on top of the first.
    Dialogs.OnShow = [&](const TTaskDialogSpec&) { inner.push_back(Check()); };
    Dialogs.Answer(mrYes);
    EXPECT_EQ(Check(), TUserCodeCheck::Reloaded);
    EXPECT_EQ(inner, std::vector<TUserCodeCheck>{TUserCodeCheck::Busy});
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
}

TEST_F(UserCodeTest, YesKeepsTheFirstVisibleLineAndAFileNowUnreadableChangesNothing)
{
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QString::number(i);
    Write((many.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
    TMemoryCodeBuffer buffer;
    // The document now works on this local buffer, so it must be detached before the test ends;
    // Doc outlives the local.
    Doc.SetBuffer(&buffer);
    ASSERT_TRUE(Doc.LoadFromFile(Path));
    buffer.SetTopLine(40);
    many[0] = QStringLiteral("changed");
    Write((many.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1(), QDateTime(QDate(2024, 3, 5), QTime(10, 9, 0)));
    Dialogs.Answer(mrYes);
    EXPECT_EQ(Check(), TUserCodeCheck::Reloaded);
    EXPECT_EQ(buffer.TopLine(), 40);
    EXPECT_EQ(Doc.Line(0), QStringLiteral("changed"));

    // Grown past the limit: Yes loads nothing, the stamp stays and the question returns.
    const uint32_t stamp = Doc.LoadedFileStamp;
    QFile f(Path);
    ASSERT_TRUE(f.resize(MaxUserCodeFileSize + 1));
    f.close();
    Dialogs.Answer(mrYes);
    EXPECT_EQ(Check(), TUserCodeCheck::Failed);
    EXPECT_EQ(Doc.Line(0), QStringLiteral("changed"));
    // Keeping the old stamp leaves the file different from what was loaded, so the next check sees
    // the change again.
    EXPECT_EQ(Doc.LoadedFileStamp, stamp);
    Doc.SetBuffer(nullptr);
}

TEST_F(UserCodeTest, TheCaretGoesToAndComesFromThePositionFile)
{
    const QString ini = UserCodePositionFile(Path);
    EXPECT_EQ(ini, Dir.filePath(QStringLiteral("Demo_events_code.ini")));
    for (int i = 0; i < 10; ++i)
        Doc.Add(QStringLiteral("line %1").arg(i));
    // Defaults: Line 0 and Column 1 put the caret at the start.
    Doc.Buffer().SetCaret(5, 3);
    Doc.RestoreCaret(ini);
    EXPECT_EQ(Doc.Buffer().CaretLine(), 0);
    EXPECT_EQ(Doc.Buffer().CaretColumn(), 0);

    TIniFile other(ini);
    // A key that saving never writes, put in the section that saving does write, and another in a
    // foreign section.
    other.WriteString(QStringLiteral("POSITION"), QStringLiteral("Stale"), QStringLiteral("1"));
    other.WriteString(QStringLiteral("Other"), QStringLiteral("Key"), QStringLiteral("v"));
    ASSERT_TRUE(other.UpdateFile());
    Doc.Buffer().SetCaret(7, 4);
    ASSERT_TRUE(Doc.SaveCaret(ini));
    const TIniFile written(ini);
    // The file counts from 1 and the caret from 0, so caret 7, 4 is stored as 8 and 5.
    EXPECT_EQ(written.ReadInteger(QStringLiteral("POSITION"), QStringLiteral("Line")), 8);
    EXPECT_EQ(written.ReadInteger(QStringLiteral("POSITION"), QStringLiteral("Column")), 5);
    // The section is replaced as a whole, so its stale key goes, while other sections are kept.
    EXPECT_FALSE(written.ValueExists(QStringLiteral("POSITION"), QStringLiteral("Stale")));
    EXPECT_EQ(written.ReadString(QStringLiteral("Other"), QStringLiteral("Key")), QStringLiteral("v"));
    Doc.Buffer().SetCaret(0, 0);
    Doc.RestoreCaret(ini);
    EXPECT_EQ(Doc.Buffer().CaretLine(), 7);
    EXPECT_EQ(Doc.Buffer().CaretColumn(), 4);

    // The same position again leaves the file as it is (its time kept); another one is written.
    const QDateTime old(QDate(2024, 1, 1), QTime(9, 0));
    // Makes a new QFileInfo on each call, since one object may return a cached time.
    const auto age = [&ini] { return QFileInfo(ini).lastModified(); };
    {
        // The block closes the file before the save below looks at it.
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(Doc.SaveCaret(ini));
    // The write is skipped when the stored position already matches.
    EXPECT_EQ(age(), old);
    Doc.Buffer().SetCaret(2, 1);
    ASSERT_TRUE(Doc.SaveCaret(ini));
    EXPECT_NE(age(), old);
    EXPECT_EQ(TIniFile(ini).ReadInteger(QStringLiteral("POSITION"), QStringLiteral("Line")), 3);
    EXPECT_EQ(TIniFile(ini).ReadInteger(QStringLiteral("POSITION"), QStringLiteral("Column")), 2);
}

TEST_F(UserCodeTest, TheEventRoutinesEditTheLinesThroughTheInterface)
{
    IUserCodeLines& lines = Doc;
    lines.Add(QStringLiteral("a"));
    lines.Add(QStringLiteral("c"));
    // The lines go from a, c to a, b, c, then a, b, C, and after the delete b, C.
    lines.Insert(1, QStringLiteral("b"));
    lines.Replace(2, QStringLiteral("C"));
    lines.Delete(0);
    lines.Delete(5); // beyond: nothing
    EXPECT_EQ(Doc.Lines(), (QStringList{QStringLiteral("b"), QStringLiteral("C")}));
    lines.GoToLine(2);
    EXPECT_EQ(Doc.Buffer().CaretLine(), 1);
}

// Keeps the last list and counts the calls, so a test can tell a call with no files from no call
// at all.
class TRecordingPanel : public IGeneratedCodePanel {
public:
    QStringList Shown;
    int Calls = 0;
    void SetPagesVisible(bool) override {}
    void ShowGeneratedFiles(const QStringList& paths) override
    {
        Shown = paths;
        ++Calls;
    }
    void ClearGeneratedCode() override {}
};

TEST_F(UserCodeTest, TheViewTakesTheProjectsFilesOfTheLanguage)
{
    const QDir dir(Dir.path());
    // Mixes project files with foreign ones, both languages and a name in another case.
    // Demo_x.kpas has the right prefix and extension but is still not taken, so the prefix alone
    // is not enough.
    for (const char* name : {"Demo_main.c", "Demo_events_code.c", "Demo_driver.c", "Demo_objects.h", "__T6963C.h",
                             "other.c", "Demo_types.c", "demo_RESOURCES.c", "Demo_resources.h", "Demo_main.kpas",
                             "Demo_events_code.kpas", "Demo_x.kpas"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\r\n");
    }
    const TCodeViewFiles c = CodeViewFiles(Dir.path(), QStringLiteral("Demo"), 1);
    // The events code is returned separately and is absent from Generated, as it goes to the
    // editable document and not to the panel.
    EXPECT_EQ(c.EventsCode, dir.filePath(QStringLiteral("Demo_events_code.c")));
    QStringList names;
    for (const QString& p : c.Generated)
        names << QFileInfo(p).fileName();
    // Sources come before headers. Within each group capitals sort first, so demo_RESOURCES.c
    // follows Demo_types.c, although its name was matched without regard to case.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Demo_driver.c"), QStringLiteral("Demo_main.c"),
                                  QStringLiteral("Demo_types.c"), QStringLiteral("demo_RESOURCES.c"),
                                  QStringLiteral("Demo_objects.h"), QStringLiteral("Demo_resources.h")}));
    const TCodeViewFiles p = CodeViewFiles(Dir.path(), QStringLiteral("Demo"), 2);
    EXPECT_EQ(p.Generated, QStringList{dir.filePath(QStringLiteral("Demo_main.kpas"))});
    // No file in the folder belongs to language 3, so the list is empty.
    EXPECT_TRUE(CodeViewFiles(Dir.path(), QStringLiteral("Demo"), 3).Generated.isEmpty());

    // Loading: the events code with its caret, the others into the panel; none leaves the panel alone.
    TIniFile ini(UserCodePositionFile(c.EventsCode));
    ini.WriteInteger(QStringLiteral("POSITION"), QStringLiteral("Line"), 1);
    ini.WriteInteger(QStringLiteral("POSITION"), QStringLiteral("Column"), 2);
    // The position must be on disk first, because the view finds it through the name of the
    // events-code file.
    ASSERT_TRUE(ini.UpdateFile());
    TRecordingPanel panel;
    LoadGeneratedCodeView(c, panel, Doc);
    EXPECT_EQ(Doc.Lines(), QStringList{QStringLiteral("x")});
    // Column 2 in the file is caret column 1.
    EXPECT_EQ(Doc.Buffer().CaretColumn(), 1);
    EXPECT_EQ(panel.Shown, c.Generated);
    LoadGeneratedCodeView(CodeViewFiles(Dir.path(), QStringLiteral("Demo"), 3), panel, Doc);
    // Still the one call from the first load: an empty list does not reach the panel, so its
    // content stays.
    EXPECT_EQ(panel.Calls, 1);
}

TEST(CodeEditKeys, EditingKeysWithoutCtrlOrAlt)
{
    struct TKey {
        int Key;
        Qt::KeyboardModifiers Mods;
        bool Editing;
    };
    // Shift and the keypad flag do not stop a key from counting, while Ctrl and Alt do. Plus
    // counts only from the keypad, and moving keys such as Home do not count even there.
    const TKey keys[] = {
        {Qt::Key_A, Qt::NoModifier, true},        {Qt::Key_Z, Qt::ShiftModifier, true},
        {Qt::Key_5, Qt::NoModifier, true},        {Qt::Key_Backspace, Qt::NoModifier, true},
        {Qt::Key_Return, Qt::NoModifier, true},   {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Space, Qt::NoModifier, true},    {Qt::Key_Delete, Qt::NoModifier, true},
        {Qt::Key_Plus, Qt::KeypadModifier, true}, {Qt::Key_7, Qt::KeypadModifier, true},
        {Qt::Key_C, Qt::ControlModifier, false},  {Qt::Key_X, Qt::AltModifier, false},
        {Qt::Key_Left, Qt::NoModifier, false},    {Qt::Key_F5, Qt::NoModifier, false},
        {Qt::Key_Home, Qt::KeypadModifier, false}, {Qt::Key_Plus, Qt::NoModifier, false},
    };
    for (const TKey& k : keys)
        EXPECT_EQ(IsCodeEditKey(k.Key, k.Mods), k.Editing) << k.Key;
}

TEST_F(UserCodeTest, AnEditingKeyOffersTheCompilerAndYesStartsIt)
{
    int started = 0;
    Dialogs.Answer(mrYes, true);
    // The answer is returned as well as acted on: Yes has already run the callback by the time the
    // call returns.
    EXPECT_EQ(CodeEditKeyPressed(QStringLiteral("korvaC PRO for ARM"), [&] { ++started; }), mrYes);
    EXPECT_EQ(started, 1);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Title, QStringLiteral("Code edit."));
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("You can not edit code here"));
    EXPECT_EQ(Dialogs.Last().Content, QStringLiteral("Would you like to run korvaC PRO for ARM?"));
    EXPECT_TRUE(Dialogs.Last().ExpandedText.isEmpty());
    // The tick turned the question off, which the second call relies on.
    EXPECT_FALSE(ProgramSettings().GetShowCodeEditMsg());
    // Remembered: no question, the compiler starts again.
    EXPECT_EQ(CodeEditKeyPressed(QStringLiteral("x"), [&] { ++started; }), mrYes);
    EXPECT_EQ(started, 2);
    // Still the first dialog only, although the compiler was started twice.
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
}

} // namespace
