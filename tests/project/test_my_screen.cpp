/*
 * Checks how the project state creates screens, names objects and passes display settings on to
 * the current screen. Each test starts from page settings of 320 by 240 and asks the project for a
 * screen, which arrives with its diagram already configured. CreateScreen hands over a
 * free-standing object, and AddScreen puts it in the project, where it counts for naming. Only the
 * screen made current follows later changes of the display size.
 */
#include <gtest/gtest.h>

#include "project/ProjectState.h"
#include "project/MyScreen.h"
#include "project_settings/ProjectSettings.h"
#include "support/TestSupport.h"

namespace {

struct TScreenFixture : ::testing::Test {
    TTempProgramFolder Folder;
    TProjectSettings Settings;
    // Built on Settings, so it must be declared after it: members are constructed in order and
    // destroyed in reverse.
    TProjectState Project{Settings};

    void SetUp() override
    {
        Settings.SetPageWidth(320);
        Settings.SetPageHeight(240);
    }
};

TEST_F(TScreenFixture, NewScreenHasItsCreationValuesAndConfiguredDiagram)
{
    auto screen = Project.CreateScreen();
    EXPECT_EQ(screen->Name, "Screen1");
    EXPECT_FALSE(screen->StartScreen);
    EXPECT_EQ(screen->Color, 0x5C5C5Cu);
    EXPECT_EQ(screen->CurrentLayer, 0);
    EXPECT_EQ(screen->Portrait(), 0);
    EXPECT_FALSE(screen->Static);
    EXPECT_FALSE(screen->ShowGrid);
    EXPECT_EQ(screen->GridColor, 0u);
    EXPECT_TRUE(screen->Active);
    EXPECT_FALSE(screen->SniffObjectEvents);
    EXPECT_TRUE(screen->OnUp.isEmpty() && screen->OnDown.isEmpty() && screen->OnPress.isEmpty() &&
                screen->OnTagChange.isEmpty());
    EXPECT_EQ(screen->VolumeUp + screen->VolumeDown + screen->VolumeTagChange + screen->VolumePress, 0);
    EXPECT_EQ(screen->DynResStart, 0u);

    const TDiagram& d = *screen->Diagram();
    EXPECT_EQ(d.Name, "Diagram1");
    EXPECT_EQ(d.Page.PaperName, "320x240");
    EXPECT_EQ(d.Page.PaperId, 1);
    // The page is five times the display, converted from pixels at 96 per inch to millimetres: 320
    // * 5 / 96 * 25.4 is about 423.33, and the height comes to 317.5.
    EXPECT_NEAR(d.Page.PaperWidthMM, 320 * 5 / 96.0 * 25.4, 1e-9);
    EXPECT_NEAR(d.Page.PaperHeightMM, 240 * 5 / 96.0 * 25.4, 1e-9);
    EXPECT_EQ(d.Page.Orientation, TPageOrientation::poLandscape);
    EXPECT_EQ(d.Zoom, 200);
    EXPECT_FALSE(d.SnapGrid.Visible);
    EXPECT_FALSE(d.SnapGrid.Active);
    EXPECT_TRUE(d.SnapGrid.Lines);
    EXPECT_EQ(d.SnapGrid.SizeX, 5);
    EXPECT_EQ(d.SnapGrid.SizeY, 5);
    EXPECT_FALSE(d.LeftRuler.Visible);
    EXPECT_FALSE(d.TopRuler.Visible);
    EXPECT_EQ(d.LeftRuler.Divisions, 5);
    EXPECT_EQ(d.LeftRuler.Color, clSilver);
    EXPECT_EQ(d.ActiveLayers, 4u);
    EXPECT_EQ(d.Color, 0x5C5C5Cu);
}

TEST_F(TScreenFixture, NameIsTheFirstFreeNumberAmongScreensDiagramsAndControls)
{
    Project.AddScreen(Project.CreateScreen());
    // This screen is never added and is gone after the line, so the number 2 is free again for the
    // control below.
    EXPECT_EQ(Project.CreateScreen()->Name, "Screen2");

    // A control named like the next screen takes that number.
    auto box = Project.Screens[0]->Diagram()->CreateControl("TDgrBox");
    ASSERT_TRUE(box);
    // The lower-case spelling shows that names are compared without regard to letter case.
    box->Name = "screen2";
    Project.Screens[0]->Diagram()->AddControl(std::move(box));
    EXPECT_EQ(Project.CreateScreen()->Name, "Screen3");
    EXPECT_EQ(Project.NewObjectName("TDgrButton"), "Button1");
    // Diagram1 is taken by the first screen's own diagram, so the next free number is 2.
    EXPECT_EQ(Project.NewObjectName("TatDiagram"), "Diagram2");
}

TEST_F(TScreenFixture, SetPortraitStoresTheValueAndTurnsThePage)
{
    auto screen = Project.CreateScreen();
    // The value 2 is kept as given and not reduced to 1, while the page itself knows only portrait
    // or landscape.
    screen->SetPortrait(2);
    EXPECT_EQ(screen->Portrait(), 2);
    EXPECT_EQ(screen->Diagram()->Page.Orientation, TPageOrientation::poPortrait);
    EXPECT_TRUE(screen->DesignPage().Portrait());
    screen->SetPortrait(0);
    EXPECT_EQ(screen->Diagram()->Page.Orientation, TPageOrientation::poLandscape);
}

TEST_F(TScreenFixture, SettingsSizeTheCurrentScreensPage)
{
    TMyScreen* screen = Project.AddScreen(Project.CreateScreen());
    Settings.SetDisplaySize("480x272");
    EXPECT_EQ(screen->Diagram()->Page.PaperName, "320x240"); // no current screen: nothing sized
    Project.SetCurrentScreen(screen);
    screen->SetPortrait(1);
    // The same size is set a second time and must still take effect, now that a current screen
    // exists. Its portrait value swaps the sides to 272 by 480, and the page ends with landscape
    // orientation because the turn is already in the numbers.
    Settings.SetDisplaySize("480x272");
    EXPECT_EQ(Settings.FPageWidth, 272);
    EXPECT_EQ(Settings.FPageHeight, 480);
    EXPECT_NEAR(screen->Diagram()->Page.PaperWidthMM, 272 / 96.0 * 25.4, 1e-9);
    EXPECT_EQ(screen->Diagram()->Page.Orientation, TPageOrientation::poLandscape);
}

TEST_F(TScreenFixture, DestructionDetachesTheDiagramBeforeFreeingIt)
{
    auto screen = Project.CreateScreen();
    auto box = screen->Diagram()->CreateControl("TDgrBox");
    box->Name = "Box1";
    screen->Diagram()->AddControl(std::move(box));
    int removed = 0;
    // Both callbacks raise one counter, so either of them firing would show. They are set after
    // the box was added, which keeps that step out of the count.
    screen->Diagram()->OnRemoveDControl = [&removed](TDiagramControl&) { ++removed; };
    screen->Diagram()->OnModified = [&removed] { ++removed; };
    // Destroys the screen here, while the counter still exists and can be checked. It stays 0
    // although the diagram still holds a control.
    screen.reset();
    EXPECT_EQ(removed, 0);
}

} // namespace
