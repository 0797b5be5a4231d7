#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Settings.h"
#include "editor/CodeFolders.h"
#include "editor/CodeMerge.h"
#include "editor/CompareList.h"
#include "editor/UnMerge.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "support/TestSupport.h"

namespace {

// ExistingOnly makes a wrong path fail here instead of creating an empty file. The ASSERT macros
// leave only this helper, so the calling test goes on after a failure.
void SetModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// Creates the parent folders first, so a test can name a deep path in a tree that does not exist
// yet.
void WriteLines(const QString& path, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(WriteTextFileLines(path, lines));
}

// Uses EXPECT because ASSERT needs a function that returns void. After a failed read the test
// continues and the caller's comparison normally fails as well.
QStringList ReadLines(const QString& path)
{
    QStringList lines;
    EXPECT_TRUE(ReadTextFileLines(path, lines)) << path.toStdString();
    return lines;
}

} // namespace

TEST(CodeMergeFiles, NamesByLanguageAndSetting)
{
    // The setting adds the resources source file, while the resources header is in the C list
    // either way.
    EXPECT_EQ(CodeMergeFileNames("P", ".c", false),
              (QStringList{"P_main.c", "P_objects.h", "P_resources.h", "P_driver.c"}));
    // The extension is kept as given: ".C" yields P_main.C, but the headers stay ".h".
    EXPECT_EQ(CodeMergeFileNames("P", ".C", true),
              (QStringList{"P_main.C", "P_resources.C", "P_objects.h", "P_resources.h", "P_driver.C"}));
    // The Pascal and Basic objects unit stands for the C header, and is merged as it is.
    EXPECT_EQ(CodeMergeFileNames("P", ".kpas", false), (QStringList{"P_main.kpas", "P_objects.kpas", "P_driver.kpas"}));
    EXPECT_EQ(CodeMergeFileNames("P", ".kbas", true),
              (QStringList{"P_main.kbas", "P_resources.kbas", "P_objects.kbas", "P_driver.kbas"}));
}

TEST(CodeFolders, TouchFileMovesTheTimeTwoSecondsFromEvenSeconds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.c");
    WriteLines(path, {"x"});
    // An odd second with a fraction: 1700000001.4 goes down to the even second 1700000000 and then
    // up by two, giving 1700000002.000. The second touch starts on an even second and still moves
    // on, to 1700000004, so a touch makes the file newer in both cases.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000001).addMSecs(400);
    SetModified(path, base);
    TouchFile(path);
    EXPECT_EQ(QFileInfo(path).lastModified().toMSecsSinceEpoch(), 1700000002ll * 1000);
    TouchFile(path);
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), 1700000004ll);
    TouchFile(dir.filePath("missing.c")); // nothing happens
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.c")));
}

TEST(CodeFolders, DeleteDirectoryTreeRemovesEverythingButFollowsNoLink)
{
    QTemporaryDir dir;
    const QString tree = dir.filePath("History");
    WriteLines(tree + "/Generated/a.c", {"a"});
    WriteLines(tree + "/Modified/sub/b.h", {"b"});
    WriteLines(tree + "/.hidden", {"h"});
    // A read-only file must not stop the deletion of the tree around it.
    QFile::setPermissions(tree + "/Generated/a.c", QFileDevice::ReadOwner);
    WriteLines(dir.filePath("outside/keep.c"), {"keep"});
    // The link lies inside the tree and points out of it. The link has to go with the tree, while
    // the file behind it has to survive.
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), tree + "/link"));
    DeleteDirectoryTree(tree);
    EXPECT_FALSE(QFileInfo::exists(tree));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("outside/keep.c")));
    DeleteDirectoryTree(dir.filePath("missing")); // errors are ignored
    DeleteDirectoryTree(QString());
}

TEST(CodeFolders, CopyCodeFilesTakesTheLanguageAndHeaderFilesWhenNewer)
{
    QTemporaryDir dir;
    const QString from = dir.filePath("out"), to = dir.filePath("History/Modified");
    // With ".kpas" the two .kpas files and the .h file are copied, the one in the subfolder too.
    // The .c file belongs to another language and the .txt file is no code, so both stay behind.
    WriteLines(from + "/P_main.kpas", {"main"});
    WriteLines(from + "/P_types.h", {"types"});
    WriteLines(from + "/sub/P_more.kpas", {"more"});
    WriteLines(from + "/P_main.c", {"c file"});
    WriteLines(from + "/notes.txt", {"notes"});
    ASSERT_TRUE(CopyCodeFiles(from, to, ".kpas"));
    EXPECT_EQ(ReadLines(to + "/P_main.kpas"), QStringList{"main"});
    EXPECT_EQ(ReadLines(to + "/P_types.h"), QStringList{"types"});
    EXPECT_EQ(ReadLines(to + "/sub/P_more.kpas"), QStringList{"more"});
    EXPECT_FALSE(QFileInfo::exists(to + "/P_main.c"));
    EXPECT_FALSE(QFileInfo::exists(to + "/notes.txt"));

    // Only a newer source replaces a file.
    const QDateTime now = QDateTime::currentDateTime();
    WriteLines(to + "/P_main.kpas", {"user copy"});
    // The times are set by hand because files written moments apart may carry nearly the same
    // time. The destination stands at +100 seconds: a source at +50 is older and leaves the user
    // copy alone, a source at +150 replaces it.
    SetModified(to + "/P_main.kpas", now.addSecs(100));
    SetModified(from + "/P_main.kpas", now.addSecs(50));
    ASSERT_TRUE(CopyCodeFiles(from, to, ".kpas"));
    EXPECT_EQ(ReadLines(to + "/P_main.kpas"), QStringList{"user copy"});
    SetModified(from + "/P_main.kpas", now.addSecs(150));
    ASSERT_TRUE(CopyCodeFiles(from, to, ".kpas"));
    EXPECT_EQ(ReadLines(to + "/P_main.kpas"), QStringList{"main"});

    // A destination that cannot be made fails.
    WriteLines(dir.filePath("blocked"), {"a file"});
    QStringList errors;
    // A folder cannot be made below a plain file, so the call must return false and also say why
    // in the error list.
    EXPECT_FALSE(CopyCodeFiles(from, dir.filePath("blocked/Modified"), ".kpas", &errors));
    EXPECT_FALSE(errors.isEmpty());
}

TEST(CodeFolders, BackupCodeHistoryDeletesHistoryOnlyAfterAVerifiedCopy)
{
    QTemporaryDir dir;
    const QString code = dir.filePath("P_Code");
    WriteLines(code + "/History/Generated/P_main.c", {"gen"});
    WriteLines(code + "/History/Modified/P_main.c", {"mod"});

    // The backup folder cannot be made (a file stands in its place): History stays.
    WriteLines(code + "/__HistoryBKP", {"in the way"});
    QStringList errors;
    EXPECT_FALSE(BackupCodeHistory(code, &errors));
    EXPECT_FALSE(errors.isEmpty());
    // The modified code is still in place after the failed backup, so the same call can be
    // repeated once the obstacle is gone.
    EXPECT_TRUE(QFileInfo::exists(code + "/History/Modified/P_main.c"));

    QFile::remove(code + "/__HistoryBKP");
    // Emptied so that a message printed by the next check comes from the second attempt and not
    // from the failed one.
    errors.clear();
    EXPECT_TRUE(BackupCodeHistory(code, &errors)) << errors.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(code + "/History"));
    // The contents of History land directly in the backup folder, without a History level between.
    EXPECT_EQ(ReadLines(code + "/__HistoryBKP/Generated/P_main.c"), QStringList{"gen"});
    EXPECT_EQ(ReadLines(code + "/__HistoryBKP/Modified/P_main.c"), QStringList{"mod"});
}

namespace {

// A project with merging on: saves run PrepareCodeFolders, a "generation" writing the output files, and
// MergeWithExternalEdits, with scripted dialogs and a recording compare list. Every file written by the test
// gets a later time than the one before (the folder copies compare times).
class CodeHistoryTest : public ::testing::Test {
protected:
    TTempProgramFolder Home;
    TScriptedDialogs Dialogs;
    // Members are destroyed in reverse order, so the scope ends before the dialogs it points to.
    // Keep it declared after Dialogs.
    TDialogsScope DialogsScope{&Dialogs};
    QTemporaryDir Dir;
    TRecordingCompareList List;
    TCodeMergeHost Host;
    // Counts the calls of the host's LoadGeneratedCodeView callback.
    int Reloads = 0;
    // Starts 100 seconds ahead of the real time, so a stamped file is newer than one written just
    // now with the current time. WriteStamped moves it on by 10 seconds per file.
    QDateTime Clock = QDateTime::currentDateTime().addSecs(100);
    QString Compiler = "korvaC PRO for ARM";

    // The generator's first output. Save repeats the text of Driver1 as its default, because a
    // default argument cannot use a non-static member.
    const QStringList Main1{"// main", "void main() {", "  init();", "}"};
    const QStringList Driver1{"// driver", "int a = 1;"};

    void SetUp() override
    {
        Host.CompareList = &List;
        Host.SourceFileExt = ".c";
        Host.LoadGeneratedCodeView = [this] { ++Reloads; };
        WriteLines(ProjectFile(), {"project"});
    }

    QString ProjectFile() const { return Dir.filePath("Proj.lmdk"); }
    QString CodeFolder() const { return Dir.filePath("Proj_Code"); }
    // Without a name this gives the output folder with a trailing slash, the form
    // PrepareCodeFolders returns in OutputFolder.
    QString Output(const QString& name = QString()) const { return CodeFolder() + "/" + Compiler + "/" + name; }
    QString History(const QString& path) const { return CodeFolder() + "/History/" + path; }

    void WriteStamped(const QString& path, const QStringList& lines)
    {
        WriteLines(path, lines);
        // The time is set after the content, since writing the file would replace it with the
        // current time.
        Clock = Clock.addSecs(10);
        SetModified(path, Clock);
    }
    void UserEdit(const QString& name, const QStringList& lines) { WriteStamped(Output(name), lines); }

    // One save with code generation; the generator writes main, driver, objects header and events code.
    bool Save(const QStringList& main, const QStringList& driver = {"// driver", "int a = 1;"},
              const QStringList& resources = {})
    {
        // Must run before the files are written: the output folder still holds the user's edits at
        // this point, and the writes below overwrite them. The merge can later find them only in
        // the history.
        const TCodeFolders folders = PrepareCodeFolders(ProjectFile(), Compiler, ".c");
        QDir().mkpath(Output());
        // The files are stamped 10 seconds apart in this order. Without resources, main ends up 30
        // seconds before Clock, which a test below relies on.
        WriteStamped(Output("Proj_main.c"), main);
        WriteStamped(Output("Proj_driver.c"), driver);
        WriteStamped(Output("Proj_objects.h"), {"// objects"});
        WriteStamped(Output("Proj_events_code.c"), {"// events"});
        if (!resources.isEmpty())
            WriteStamped(Output("Proj_resources.c"), resources);
        return MergeWithExternalEdits(folders, Host);
    }

    // Takes the list by value, so the caller's list stays as it was and can be reused for the next
    // comparison.
    QStringList With(QStringList lines, const QString& line) const
    {
        lines << line;
        return lines;
    }
};

} // namespace

TEST_F(CodeHistoryTest, FirstSaveKeepsTheGeneratedCodeAndMergesNothing)
{
    // There is no earlier generation to compare with, so the merge returns false. It stores the
    // fresh files under Generated as the base for the next save. Modified is not created, because
    // the output folder held no code when the folders were prepared.
    EXPECT_FALSE(Save(Main1));
    EXPECT_TRUE(QFileInfo(History("Generated")).isDir());
    EXPECT_EQ(ReadLines(History("Generated/Proj_main.c")), Main1);
    EXPECT_EQ(ReadLines(History("Generated/Proj_objects.h")), QStringList{"// objects"});
    EXPECT_FALSE(QFileInfo::exists(History("Modified")));
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_EQ(List.ClearCount, 0);
}

TEST_F(CodeHistoryTest, AFunctionTheUserAddedIsCarriedIntoTheFreshCode)
{
    // Sets the base: the function added below is recognised as the user's because the code
    // generated here does not have it.
    Save(Main1);
    const QStringList edited = QStringList(Main1) << "void UserFn() {" << "}";
    UserEdit("Proj_main.c", edited);
    // The answer must be queued before the save that shows the dialog. Its second argument ticks
    // the check box, which turns ShowAutoMergeMsg off.
    Dialogs.Answer(mrOk, true); // "Don't show this message again."
    EXPECT_TRUE(Save(Main1));
    EXPECT_EQ(ReadLines(Output("Proj_main.c")), edited);
    EXPECT_EQ(ReadLines(History("Modified/Proj_main.c")), edited);
    // The merged file's time moved to even seconds plus two.
    const QDateTime stamp = QFileInfo(Output("Proj_main.c")).lastModified();
    // The clock normally carries the milliseconds of the real time, so an exact multiple of 2000
    // ms shows that the merge touched the file.
    EXPECT_EQ(stamp.toMSecsSinceEpoch() % 2000, 0);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    const TTaskDialogSpec& shown = Dialogs.Shown[0];
    EXPECT_EQ(shown.Title, "Code merged.");
    EXPECT_EQ(shown.Instruction, "Code merged");
    EXPECT_EQ(shown.Content, "LMDK automatically merged external modifications with fresh generated code.");
    EXPECT_EQ(shown.VerificationText, "Don't show this message again.");
    EXPECT_EQ(shown.Footer, "You can change this option later in the settings.");
    EXPECT_EQ(shown.Buttons, int(tbOk));
    EXPECT_FALSE(ProgramSettings().GetShowAutoMergeMsg());
    // The list is cleared for the merge even though no conflict follows, and is then hidden
    // because it is empty.
    EXPECT_EQ(List.ClearCount, 1);
    EXPECT_EQ(List.ComparisonCount(), 0);
    EXPECT_EQ(List.HideCount, 1);
    EXPECT_EQ(Reloads, 1);

    // The message is not shown again; the function stays through the next saves.
    UserEdit("Proj_main.c", With(edited, "// more"));
    EXPECT_TRUE(Save(Main1));
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(ReadLines(Output("Proj_main.c")), With(edited, "// more"));
}

TEST_F(CodeHistoryTest, AChangedLineTheGeneratorChangedTooGoesToTheCompareList)
{
    Save(Main1);
    // The user turns init() into init(42) and the generator turns the same line into init(1). The
    // fresh line wins in the output, the user's line stays in History/Modified, and the pair
    // becomes one comparison for the user to settle.
    UserEdit("Proj_main.c", {"// main", "void main() {", "  init(42);", "}"});
    Dialogs.Answer(mrYes);
    const QStringList main2{"// main", "void main() {", "  init(1);", "}"};
    EXPECT_TRUE(Save(main2));
    EXPECT_EQ(ReadLines(Output("Proj_main.c")), main2);
    EXPECT_EQ(ReadLines(History("Modified/Proj_main.c")), (QStringList{"// main", "void main() {", "  init(42);", "}"}));
    ASSERT_EQ(List.ComparisonCount(), 1);
    const auto& entry = List.Entries[0];
    // Canonical paths are compared because the same file may be spelled differently, for example
    // through a linked temporary folder.
    EXPECT_EQ(QFileInfo(entry.FileName1).canonicalFilePath(), QFileInfo(History("Modified/Proj_main.c")).canonicalFilePath());
    EXPECT_EQ(QFileInfo(entry.FileName2).canonicalFilePath(), QFileInfo(Output("Proj_main.c")).canonicalFilePath());
    ASSERT_TRUE(entry.Merge);
    // The entry's Diff points into its Merge object, so the Merge must live as long as the Diff is
    // used.
    EXPECT_EQ(entry.Diff, &entry.Merge->NewDiff());
    EXPECT_EQ(entry.Diff->ModifyCount(), 1);

    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    const TTaskDialogSpec& shown = Dialogs.Shown[0];
    EXPECT_EQ(shown.Title, "Code merging.");
    EXPECT_EQ(shown.Instruction, "Code has been automatically merged with external modifications.");
    EXPECT_EQ(shown.Content, "Part of external modified code need to be merged manually,if you do not merge "
                             "modification will be lost\r\nDo you want to merge it manually?");
    EXPECT_EQ(shown.VerificationText, "Remember the answer.");
    EXPECT_EQ(shown.Buttons, int(tbYes | tbNo));
    EXPECT_EQ(shown.MainIcon, TTaskIcon::Information);
    EXPECT_EQ(List.ShowCount, 1);
    EXPECT_EQ(List.Opened, std::vector<int>{0});
    // The answer is stored as a number, 6 after mrYes and 7 after mrNo. It is stored even without
    // the tick in the check box, but then the question is asked again next time.
    EXPECT_EQ(ProgramSettings().GetMergeManuallyAnswer(), 6);
    EXPECT_TRUE(ProgramSettings().GetShowMergeManuallyMsg());

    // "No" remembered: the next conflict asks nothing and opens nothing.
    UserEdit("Proj_main.c", {"// main", "void main() {", "  init(43);", "}"});
    Dialogs.Answer(mrNo, true);
    Save({"// main", "void main() {", "  init(2);", "}"});
    EXPECT_EQ(ProgramSettings().GetMergeManuallyAnswer(), 7);
    EXPECT_FALSE(ProgramSettings().GetShowMergeManuallyMsg());
    EXPECT_EQ(List.ShowCount, 1);
    // The third conflict in a row. Two dialogs in total show that it asked nothing. One comparison
    // instead of three shows that the list is refilled for each merge, even when the remembered
    // answer keeps it closed.
    UserEdit("Proj_main.c", {"// main", "void main() {", "  init(44);", "}"});
    Save({"// main", "void main() {", "  init(3);", "}"});
    EXPECT_EQ(Dialogs.Shown.size(), 2u);
    EXPECT_EQ(List.ComparisonCount(), 1);
    EXPECT_EQ(List.ShowCount, 1);
}

TEST_F(CodeHistoryTest, WithoutUserEditsNothingIsMergedAndTheHistoryMovesOn)
{
    Save(Main1);
    const QStringList main2{"// main", "void main() {", "  init(1);", "}"};
    EXPECT_FALSE(Save(main2));
    // Save stamps main, driver, objects and events at 10 second steps, so main lies three steps
    // before Clock. Finding that time unchanged shows that the merge neither rewrote nor touched
    // the file.
    const QDateTime generatedAt = Clock.addSecs(-30); // main was written first of the four files
    EXPECT_EQ(QFileInfo(Output("Proj_main.c")).lastModified().toSecsSinceEpoch(), generatedAt.toSecsSinceEpoch());
    EXPECT_EQ(ReadLines(Output("Proj_main.c")), main2);
    // After the second save OldGenerated holds the second generation, not the first.
    EXPECT_EQ(ReadLines(History("OldGenerated/Proj_main.c")), main2);
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_EQ(List.HideCount, 1);
    EXPECT_EQ(List.ComparisonCount(), 0);
}

TEST_F(CodeHistoryTest, LetterCaseAndBlanksAreNoChangeAndDeletedLinesComeBack)
{
    Save(Main1);
    // Differs from Main1 in letter case, in doubled blanks and in the missing init() line. None of
    // this counts as a user change to keep, so the output is exactly the fresh code and the list
    // stays empty.
    UserEdit("Proj_main.c", {"// MAIN", "void  main()  {", "}"});
    const QStringList main2{"// main", "void main() {", "  init(1);", "}"};
    Save(main2);
    EXPECT_EQ(ReadLines(Output("Proj_main.c")), main2);
    EXPECT_EQ(List.ComparisonCount(), 0);
}

TEST_F(CodeHistoryTest, TheResourcesFileIsMergedOnlyWithItsSetting)
{
    const QStringList resources{"// resources", "const char img[] = {0};"};
    Save(Main1, Driver1, resources);
    // With the setting off, the added line is lost from the output: the file ends up as the
    // generator wrote it.
    UserEdit("Proj_resources.c", With(resources, "// mine"));
    Save(Main1, Driver1, resources);
    EXPECT_EQ(ReadLines(Output("Proj_resources.c")), resources);

    ProgramSettings().SetMergeResources(true);
    // The edit has to be made again, because the save before replaced the file with the generated
    // one.
    UserEdit("Proj_resources.c", With(resources, "// mine"));
    Save(Main1, Driver1, resources);
    EXPECT_EQ(ReadLines(Output("Proj_resources.c")), With(resources, "// mine"));
}

TEST_F(CodeHistoryTest, TheFirstSeedsModifiedFromExistingCodeUnlessABackupExists)
{
    // Code that was there before any history existed. Preparing the folders is enough to copy it
    // to Modified; no generation or merge runs in this test.
    WriteStamped(Output("Proj_main.c"), With(Main1, "// old user code"));
    PrepareCodeFolders(ProjectFile(), Compiler, ".c");
    EXPECT_EQ(ReadLines(History("Modified/Proj_main.c")), With(Main1, "// old user code"));

    DeleteDirectoryTree(History(""));
    // An empty backup folder is enough: its presence alone stops the copy. The output still holds
    // the user's file, yet History is made without Modified.
    QDir().mkpath(CodeFolder() + "/__HistoryBKP");
    PrepareCodeFolders(ProjectFile(), Compiler, ".c");
    EXPECT_TRUE(QFileInfo(History("")).isDir());
    EXPECT_FALSE(QFileInfo::exists(History("Modified")));
}

TEST_F(CodeHistoryTest, NothingHappensWithMergingOffOrABadCompilerName)
{
    ProgramSettings().SetCodeMergeEnabled(false);
    EXPECT_FALSE(PrepareCodeFolders(ProjectFile(), Compiler, ".c").Valid());
    EXPECT_FALSE(QFileInfo::exists(History("")));
    // Filled in by hand, because PrepareCodeFolders gives no valid folders while merging is off.
    // This way the merge has to check the setting itself.
    TCodeFolders folders{"Proj", History(""), Output()};
    EXPECT_FALSE(MergeWithExternalEdits(folders, Host));
    EXPECT_FALSE(QFileInfo::exists(History("Generated")));

    ProgramSettings().SetCodeMergeEnabled(true);
    // None of these names is a single folder below the code folder: two lead out of it, the empty
    // one means the code folder itself, and the last holds a backslash, a separator on Windows.
    // The name must be refused before a folder is made, as the check after the loop shows.
    for (const QString& bad : {QString("../escape"), QString(".."), QString(""), QString("a\\b")})
        EXPECT_FALSE(PrepareCodeFolders(ProjectFile(), bad, ".c").Valid()) << bad.toStdString();
    EXPECT_FALSE(QFileInfo::exists(History("")));
    const TCodeFolders good = PrepareCodeFolders(ProjectFile(), Compiler, ".c");
    EXPECT_EQ(good.ProjectName, "Proj");
    EXPECT_EQ(good.OutputFolder, Output());
    // The history folder comes without a trailing slash, unlike the output folder.
    EXPECT_EQ(good.HistoryFolder, CodeFolder() + "/History");
}

// The backup copies everything the history holds, hidden files and folders too, so that the history can go.
TEST(CodeFolders, BackupCodeHistoryKeepsHiddenEntries)
{
    QTemporaryDir dir;
    const QString code = dir.filePath("P_Code");
    WriteLines(code + "/History/Generated/P_main.c", {"gen"});
    // On Unix a leading dot hides an entry, and a QDir listing leaves hidden entries out unless
    // asked for them. An entry missed by the copy would be lost when History is deleted. RECYCLED
    // is an ordinary folder here and must be copied as well.
    WriteLines(code + "/History/Modified/.P_main.c.swp", {"editor state"});
    WriteLines(code + "/History/.notes/todo.txt", {"keep"});
    WriteLines(code + "/History/RECYCLED/old.c", {"old"});
    QStringList errors;
    EXPECT_TRUE(BackupCodeHistory(code, &errors)) << errors.join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(code + "/History"));
    EXPECT_EQ(ReadLines(code + "/__HistoryBKP/Modified/.P_main.c.swp"), QStringList{"editor state"});
    EXPECT_EQ(ReadLines(code + "/__HistoryBKP/.notes/todo.txt"), QStringList{"keep"});
    EXPECT_EQ(ReadLines(code + "/__HistoryBKP/RECYCLED/old.c"), QStringList{"old"});
}
