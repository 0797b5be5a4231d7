/*
 * Exercises the registry, program folder, dialog and shell layers without touching the real ones.
 * Registry values come from a Registry.ini in a temporary program folder, dialogs are answered
 * from a queue, and shell calls are only recorded. The folder tests fill a target from an
 * installed folder and check that files already there are kept.
 */
#include <gtest/gtest.h>

#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

TEST(Registry, ReadsUserThenMachineWithDefaultValues)
{
    TTempProgramFolder home;
    // Each section is a full key path, and @ holds the key's default value, which is read with an
    // empty name. The second section is in another case than the lookups, so keys must match
    // regardless of case.
    home.WriteFile("Registry.ini",
                   "[HKEY_LOCAL_MACHINE\\Software\\Korvanta\\korvaC PRO for ARM]\r\n@=/opt/machine\r\n"
                   "[hkey_current_user\\software\\korvanta\\LUMIDESK]\r\nProjects=/home/u/Projects\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Korvanta\\korvaC PRO for ARM]\r\n@=/opt/user\r\n");
    TRegistry reg;
    bool found = false;
    EXPECT_EQ(reg.ReadString(TRegistryRoot::CurrentUser, "Software\\Korvanta\\Lumidesk", "Projects", &found),
              "/home/u/Projects");
    EXPECT_TRUE(found);
    // The key exists under both roots, so the answer shows which root is asked first. The trailing
    // backslash makes no difference.
    EXPECT_EQ(reg.ReadStringUserThenMachine("Software\\Korvanta\\korvaC PRO for ARM\\", ""), "/opt/user");
    EXPECT_EQ(reg.ReadStringMachineThenUser("Software\\Korvanta\\korvaC PRO for ARM", ""), "/opt/machine");
    // found is still true from the first read, so this also checks that a miss sets it to false.
    reg.ReadString(TRegistryRoot::LocalMachine, "Software\\Nothing", "", &found);
    EXPECT_FALSE(found);
    // Names come back as the file spells them, not as the caller does.
    EXPECT_EQ(reg.SubKeys(TRegistryRoot::CurrentUser, "Software\\Korvanta"),
              (QStringList{"LUMIDESK", "korvaC PRO for ARM"}));
}

TEST(ProgramFolder, LumideskHomeWins)
{
    TTempProgramFolder home;
    EXPECT_EQ(TProgramFolder::File("Settings.ini"), home.Path() + "/Settings.ini");
    EXPECT_TRUE(TProgramFolder::IsWritable());
}

TEST(ProgramFolder, SeedingKeepsExistingFiles)
{
    TTempProgramFolder installed;
    installed.WriteFile("Board Defs/a.xml", "installed");
    installed.WriteFile("Settings.ini", "installed");
    QTemporaryDir target;
    QFile f(target.filePath("Settings.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();
    EXPECT_TRUE(HoldsProgramFiles(installed.Path()));
    // Only what the target lacks is copied: Settings.ini stays "mine", while the nested a.xml
    // arrives together with its folder.
    EXPECT_TRUE(SeedProgramFolder(installed.Path(), target.path()));
    EXPECT_EQ(ReadAll(target.filePath("Settings.ini")), "mine");
    EXPECT_EQ(ReadAll(target.filePath("Board Defs/a.xml")), "installed");
}

// LUMIDESK_HOME, empty or partial, gets the installed files it lacks and keeps its own, as the user's data
// folder does; a home inside the installed folder is no source of its own files.
TEST(ProgramFolder, AnEmptyOrPartialHomeIsSeededFromTheInstalledFiles)
{
    QTemporaryDir installed;
    // The parent folder is made first because opening a file for writing does not create it. A
    // failed ASSERT leaves only this lambda, and the test goes on.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(installed.filePath("Board Defs/Controllers.xml"), "<CONTROLLERS/>");
    write(installed.filePath("UpdateVersion.ini"), "installed");
    write(installed.filePath("Settings.ini"), "installed");
    QTemporaryDir data;
    struct TCase {
        const char* What;
        QString Home;
        QByteArray Settings; // the home's own Settings.ini, none when empty
    } cases[] = {{"empty", data.filePath("empty"), {}},
                 {"partial", data.filePath("partial"), "mine"},
                 {"inside the installed folder", installed.filePath("home"), {}}};
    for (const TCase& c : cases) {
        // The homes without settings of their own are not created here, so resolving has to make
        // the folder as well.
        if (!c.Settings.isEmpty())
            write(c.Home + "/Settings.ini", c.Settings);
        EXPECT_EQ(ResolveProgramFolder(c.Home, installed.path(), data.filePath("user")), QDir(c.Home).absolutePath())
            << c.What;
        EXPECT_EQ(ReadAll(c.Home + "/Board Defs/Controllers.xml"), "<CONTROLLERS/>") << c.What;
        EXPECT_EQ(ReadAll(c.Home + "/Settings.ini"), c.Settings.isEmpty() ? QByteArray("installed") : c.Settings)
            << c.What;
        // For the home inside the installed folder, copying everything would put the home into
        // itself as home/home.
        EXPECT_FALSE(QFileInfo::exists(c.Home + "/home")) << c.What;
        // The user's folder is only the third choice and must not appear when a home is given.
        EXPECT_FALSE(QFileInfo::exists(data.filePath("user"))) << c.What << ": the user's folder was made";
    }

    // Without installed files the home is made and left as it is.
    QTemporaryDir bare;
    const QString home = bare.filePath("home");
    EXPECT_EQ(ResolveProgramFolder(home, bare.filePath("nothing"), data.filePath("user")), home);
    EXPECT_TRUE(QFileInfo(home).isDir());
    EXPECT_TRUE(QDir(home).isEmpty());
}

TEST(Dialogs, ScriptedAnswersAndRecords)
{
    TScriptedDialogs scripted;
    // Declared after scripted, so the scope ends before the object it points to is destroyed.
    TDialogsScope scope(&scripted);
    // Queues a single answer: the button and the state of the verification box.
    scripted.Answer(mrYes, true);
    TTaskDialogSpec spec;
    spec.Instruction = "Question";
    TTaskDialogAnswer a = Dialogs().ShowTaskDialog(spec);
    EXPECT_EQ(a.Result, mrYes);
    EXPECT_TRUE(a.VerificationChecked);
    // The queue is used up by now, but the call is still recorded, so Shown holds two entries.
    EXPECT_EQ(Dialogs().ShowTaskDialog(spec).Result, mrCancel) << "an empty queue answers Cancel";
    ASSERT_EQ(scripted.Shown.size(), 2u);
    EXPECT_EQ(scripted.Last().Instruction, "Question");
}

TEST(Shell, RecordingShellRecordsArgumentLists)
{
    TRecordingShell rec;
    SetShell(&rec);
    Shell().StartProgram("/usr/bin/ide", {"a b.kc"});
    Shell().OpenUrl("https://example.invalid/");
    // rec lives on this test's stack, so the shell must let go of it before the test returns.
    SetShell(nullptr);
    // The record joins the program and its arguments with spaces.
    EXPECT_EQ(rec.Calls, (QStringList{"start:/usr/bin/ide a b.kc", "url:https://example.invalid/"}));
}
