// The main window's side of the project settings rules, and the settings that follow a project's compiler
// when it is opened.
#include "AppTestSupport.h"

#include <QDir>
#include <QFile>

#include "app/MainState.h"
#include "app/ProjectLifecycle.h"
#include "app/ScreenCommands.h"
#include "platform/TextCodec.h"
#include "project_settings/GenerationContext.h"

namespace {
// State has to be declared first: Screens and Life are built on it, and Settings is a reference
// into its project.
struct TOptionsHostTest : TDialogsTest {
    TMainState State;
    TScreenCommands Screens{State};
    TProjectLifecycle Life{State, Screens};
    TProjectSettings& Settings = State.Project.Settings();

    // Writes the shipped Thermostat project to Example.lmdk with its COMPILER line replaced, or
    // unchanged for an empty name. The space in the searched prefix keeps longer keys that begin
    // with COMPILER out of the match. Each call uses the same file name.
    QString Example(const QString& compiler) const
    {
        QStringList lines;
        ReadTextFileLines(FixturePath("../../resources/program/Projects/Thermostat.lmdk"), lines);
        if (!compiler.isEmpty())
            for (QString& line : lines)
                if (line.startsWith("COMPILER "))
                    line = "COMPILER      = " + compiler;
        Folder.WriteFile("Example.lmdk", JoinLinesCRLF(lines).toLatin1());
        return Folder.File("Example.lmdk");
    }
};
} // namespace

// Opens one project under four compilers and checks what follows from the name: korvaPascal PRO
// for PIC32, for instance, must give language 2, architecture 5 and the extension .kpas.
TEST_F(TOptionsHostTest, OpeningAProjectAppliesItsCompiler)
{
    const struct {
        const char* Compiler; // empty: as shipped ("korvaC PRO for ARM" with an STM32 device)
        int Language, Architecture;
        const char* Ext;
    } cases[] = {
        {"", 1, 7, ".c"},
        {"korvaC PRO for PIC", 1, 1, ".c"},
        {"korvaPascal PRO for PIC32", 2, 5, ".kpas"},
        {"korvaBasic PRO for AVR", 3, 3, ".kbas"},
    };
    for (const auto& c : cases) {
        // The store starts from another compiler than the project's.
        Settings.CompilerCB.SetText(QString(c.Compiler) == "korvaBasic PRO for AVR" ? "korvaC PRO for dsPIC"
                                                                                     : "korvaBasic PRO for AVR");
        ASSERT_TRUE(Life.OpenProject(Example(c.Compiler))) << c.Compiler;
        EXPECT_EQ(Settings.FLanguage, c.Language) << c.Compiler;
        EXPECT_EQ(Settings.FArchitecture, c.Architecture) << c.Compiler;
        EXPECT_EQ(GenerationContext().SourceFileExt, c.Ext) << c.Compiler;
        EXPECT_EQ(Settings.BoardCB.Text(), "Custom");
        // Applying the compiler changes settings, yet opening must not count as an edit by the
        // user.
        EXPECT_FALSE(State.Modified);
        EXPECT_FALSE(Settings.FBoardDefChanged);
        // Leaves no project open for the next row, which shares State and Life.
        EXPECT_FALSE(Life.DoCloseProject());
    }
}

TEST_F(TOptionsHostTest, HooksOfTheProjectAndTheHost)
{
    // Both hooks are called below, so the test stops here if one of them is not set.
    ASSERT_TRUE(State.Project.LoadCustomBoard);
    ASSERT_TRUE(State.Project.BoardForcesOrientation);
    Settings.BoardCB.SetItems({"Custom", "Other"});
    // Selects "Other", so that the "Custom" found afterwards can only come from the hook.
    Settings.BoardCB.SetItemIndex(1);
    State.Project.LoadCustomBoard();
    EXPECT_EQ(Settings.BoardCB.Text(), "Custom");
    EXPECT_FALSE(State.Project.BoardForcesOrientation());
    EXPECT_EQ(Settings.OptionsHost(), &State.OptionsHost);

    State.ProjectDimensions = "320x240";
    EXPECT_EQ(State.OptionsHost.ProjectDimensions(), "320x240");
    // Cleared first, so that the flag seen below is the work of SetModified.
    State.Modified = false;
    State.OptionsHost.SetModified();
    EXPECT_TRUE(State.Modified);

    // The code history moves aside for an open project, not while one is read.
    State.ProjectFileName = Folder.File("P.lmdk");
    // The history folder is found from the project's name: P.lmdk goes with P_Code.
    Folder.WriteFile("P_Code/History/Generated/P_main.c", "x");
    State.LoadingProject = true;
    State.OptionsHost.BackupCodeHistory();
    EXPECT_TRUE(QFile::exists(Folder.File("P_Code/History/Generated/P_main.c")));
    State.LoadingProject = false;
    State.OptionsHost.BackupCodeHistory();
    EXPECT_FALSE(QDir(Folder.File("P_Code/History")).exists());
    EXPECT_TRUE(QFile::exists(Folder.File("P_Code/__HistoryBKP/Generated/P_main.c")));

    std::vector<bool> panel;
    State.OptionsHost.OnShowResourcePanel = [&panel](bool shown) { panel.push_back(shown); };
    Settings.Field("CodeRB").SetChecked(false);
    Settings.Field("CodeRB").SetChecked(true);
    // Unchecking and checking CodeRB must together give one call, with false.
    EXPECT_EQ(panel, std::vector<bool>{false});
    // The hook holds a reference to the local panel, while State outlives this function.
    State.OptionsHost.OnShowResourcePanel = nullptr;
}
