// A Lumiglyph project imported and then opened like any project.
#include <gtest/gtest.h>

#include "LifecycleFixture.h"

#include "support/ProjectTestSupport.h"

#include "app/MainState.h"
#include "app/ProjectLifecycle.h"
#include "app/ScreenCommands.h"
#include "components/KvInterfaces.h"
#include "platform/diagram/Diagram.h"
#include "project/ProjectImport.h"
#include "project_settings/ProjectSettings.h"

#include <QDir>

namespace {
// Runs a foreign project through the importer and then opens the result through the ordinary
// project lifecycle, so both halves are checked together. Fixture files are laid out in a
// temporary source folder, the importer writes a project into a separate output folder, and the
// lifecycle loads that project into the shared state. The assertions then read screens, controls
// and settings back from that state.
struct TImportOpenFixture : TLifecycleTest {
    QByteArray Fixture(const QString& name) const
    {
        return ReadAll(FixturePath("project/import/" + name));
    }
};
} // namespace

TEST_F(TImportOpenFixture, TheImportedProjectOpensWithItsScreens)
{
    Folder.WriteFile("src/demo.lmgl", Fixture("demo.lmgl"));
    Folder.WriteFile("src/pic.bmp", Fixture("pic.bmp"));
    // The events code sits under a folder named after the compiler, the same name the opened
    // project's settings must show at the end.
    Folder.WriteFile("src/demo_Code/korvaC PRO for ARM/demo_events_code.c", Fixture("events_code.c"));
    QDir().mkpath(Folder.File("out"));
    TImportProject import(State.Project.Settings());
    ASSERT_EQ(import.LoadForeignProjectXml(Folder.File("src/demo.lmgl"), Folder.File("out")), 0);
    // Drops whatever the import displayed, so the loop below reports only dialogs raised by
    // opening.
    Dialogs.Clear();

    ASSERT_TRUE(Life.OpenProject(Folder.File("out/demo.lmdk")));
    for (const TTaskDialogSpec& spec : Dialogs.Shown)
        ADD_FAILURE() << "shown: " << spec.Instruction.toStdString() << " / " << spec.Content.toStdString();
    ASSERT_EQ(State.Screens.size(), 2u);
    EXPECT_EQ(Screens.ScreensCBItems, (QStringList{"Main", "Setup"}));
    EXPECT_EQ(State.CurrentScreen, State.Screens[0].get()); // the active screen
    // The active screen and the start screen differ here: the first is shown, the second carries
    // the start flag.
    EXPECT_FALSE(State.Screens[0]->StartScreen);
    EXPECT_TRUE(State.Screens[1]->StartScreen);
    EXPECT_EQ(State.Screens[0]->Diagram()->ControlCount(), 9);
    EXPECT_EQ(State.Screens[1]->Diagram()->ControlCount(), 7);
    TDiagramControl* button = State.Screens[0]->Diagram()->FindControl("Button1");
    ASSERT_TRUE(button);
    EXPECT_EQ(Kv<IKvEvents>(button)->GetOnClick(), "Button1Click");
    auto* image = Kv<IKvPicture>(State.Screens[0]->Diagram()->FindControl("Image1"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetPictureWidth(), 4);
    EXPECT_EQ(State.Project.Settings().ControllerKind(), DisplayCtl::_ctSSD1963);
    EXPECT_EQ(State.Project.Settings().CompilerCB.Text(), "korvaC PRO for ARM");
    EXPECT_FALSE(State.Modified);
}
