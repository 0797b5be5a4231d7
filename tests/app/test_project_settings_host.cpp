// The main window's side of the project settings rules.
#include "support/ProjectTestSupport.h"

#include <QDir>
#include <QFile>

#include "app/MainState.h"
#include "app/ProjectLifecycle.h"
#include "app/ScreenCommands.h"
#include "platform/TextCodec.h"
#include "project_settings/GenerationContext.h"

namespace {
// Screens and Life are built on State, and Settings refers into it, so State has to stay the first
// member.
struct TProjectSettingsHostTest : TDialogsTest {
    TMainState State;
    TScreenCommands Screens{State};
    TProjectLifecycle Life{State, Screens};
    TProjectSettings& Settings = State.Project.Settings();
};
} // namespace

TEST_F(TProjectSettingsHostTest, HooksOfTheProjectAndTheHost)
{
    // Building the fixture must be enough to install both hooks; nothing in the test sets them.
    ASSERT_TRUE(State.Project.LoadCustomBoard);
    ASSERT_TRUE(State.Project.BoardForcesOrientation);
    Settings.BoardCB.SetItems({"Custom", "Other"});
    Settings.BoardCB.SetItemIndex(1);
    // Starting from index 1, "Other", the hook has to move the choice to "Custom".
    State.Project.LoadCustomBoard();
    EXPECT_EQ(Settings.BoardCB.Text(), "Custom");
    EXPECT_FALSE(State.Project.BoardForcesOrientation());
    EXPECT_EQ(Settings.ProjectSettingsHost(), &State.ProjectSettingsHost);

    State.ProjectDimensions = "320x240";
    EXPECT_EQ(State.ProjectSettingsHost.ProjectDimensions(), "320x240");
    State.Modified = false;
    State.ProjectSettingsHost.SetModified();
    EXPECT_TRUE(State.Modified);

    // The code history moves aside for an open project, not while one is read.
    State.ProjectFileName = Folder.File("P.lmdk");
    Folder.WriteFile("P_Code/History/Generated/P_main.c", "x");
    // While a project is being read the call must leave the history where it is. Once the flag is
    // cleared, the same call renames History to __HistoryBKP and takes its subfolders along.
    State.LoadingProject = true;
    State.ProjectSettingsHost.BackupCodeHistory();
    EXPECT_TRUE(QFile::exists(Folder.File("P_Code/History/Generated/P_main.c")));
    State.LoadingProject = false;
    State.ProjectSettingsHost.BackupCodeHistory();
    EXPECT_FALSE(QDir(Folder.File("P_Code/History")).exists());
    EXPECT_TRUE(QFile::exists(Folder.File("P_Code/__HistoryBKP/Generated/P_main.c")));

    std::vector<bool> panel;
    State.ProjectSettingsHost.OnShowResourcePanel = [&panel](bool shown) { panel.push_back(shown); };
    // Unchecking first makes the second call a real change. The two calls together give one
    // notice, false.
    Settings.Field("CodeRB").SetChecked(false);
    Settings.Field("CodeRB").SetChecked(true);
    EXPECT_EQ(panel, std::vector<bool>{false});
    // The callback refers to the local panel, while State outlives this test body.
    State.ProjectSettingsHost.OnShowResourcePanel = nullptr;
}
