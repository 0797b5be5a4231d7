// The screen commands over the main window's state and the views that stay in step with the screen list.
#include <gtest/gtest.h>

#include "support/ProjectTestSupport.h"

#include <QFileInfo>
#include <QImage>

#include "app/MainState.h"
#include "app/ScreenCommands.h"
#include "project/MyScreen.h"
#include "platform/Dialogs.h"
#include "project_settings/ProjectSettings.h"

namespace {
// Sets up a 480x272 project with a classic controller and no screens. Tests add screens through
// the same command a user runs, so the box and the tabs are updated along with the list.
struct TScreensFixture : TDialogsTest {
    TMainState State;
    TScreenCommands Screens{State};

    void SetUp() override
    {
        Select480x272(State.Project.Settings());
        State.Project.Settings().SetControllerName("SSD1963");
        State.ProjectFileName = Folder.File("p.lmdk");
    }
    void AddScreens(int n)
    {
        for (int i = 0; i < n; ++i)
            Screens.actNewScreenExecute();
    }
    QString Current() const { return State.CurrentScreen ? State.CurrentScreen->Name : QString(); }
    // The box, the tabs and the current screen name the same screen.
    void ExpectInStep() const
    {
        EXPECT_EQ(Screens.ScreensCBItems, Screens.Tabs);
        EXPECT_EQ(Screens.ScreensCBIndex, Screens.ActiveTab);
        // Checked as a fatal assertion because the next line uses the index on the list; it would
        // be -1 if nothing were selected.
        ASSERT_GE(Screens.ScreensCBIndex, 0);
        EXPECT_EQ(Screens.ScreensCBItems[Screens.ScreensCBIndex], Current());
    }
};
} // namespace

TEST_F(TScreensFixture, NewScreensAreNamedSelectedAndMarkTheProjectModified)
{
    AddScreens(3);
    EXPECT_EQ(Screens.ScreensCBItems, (QStringList{"Screen1", "Screen2", "Screen3"}));
    EXPECT_EQ(Current(), QStringLiteral("Screen3"));
    EXPECT_TRUE(State.Modified);
    EXPECT_EQ(Screens.DisplayCaption, QStringLiteral("Display: Screen3"));
    // The first selected screen became the start screen; later ones did not.
    EXPECT_TRUE(State.Screens[0]->StartScreen);
    EXPECT_FALSE(State.Screens[2]->StartScreen);
    EXPECT_EQ(Screens.GetStartScreen(), State.Screens[0].get());
    ExpectInStep();
}

TEST_F(TScreensFixture, NextAndPreviousWrap)
{
    AddScreens(1);
    Screens.actNextScreenExecute(); // one screen: nothing
    EXPECT_EQ(Current(), QStringLiteral("Screen1"));
    // Two more screens leave Screen3 current, the position from which Next has to wrap.
    AddScreens(2);
    Screens.actNextScreenExecute(); // the last gives the first
    EXPECT_EQ(Current(), QStringLiteral("Screen1"));
    ExpectInStep();
    Screens.actPreviousScreenExecute(); // the first gives the last
    EXPECT_EQ(Current(), QStringLiteral("Screen3"));
    Screens.actPreviousScreenExecute();
    EXPECT_EQ(Current(), QStringLiteral("Screen2"));
    ExpectInStep();
}

TEST_F(TScreensFixture, DeletingSelectsTheNeighbour)
{
    struct TCase {
        int Deleted;
        const char* Selected;
    };
    // Deleting selects the screen before the deleted one, so index 1 gives Screen1 and index 2
    // gives Screen2. The first screen has none before it, so index 0 gives the one after it,
    // Screen2.
    for (const TCase c : {TCase{0, "Screen2"}, TCase{2, "Screen2"}, TCase{1, "Screen1"}}) {
        // Both the screens and the views are emptied, so the names start again at Screen1 in each
        // case.
        State.FreeScreens();
        Screens.EraseScreensCB();
        AddScreens(3);
        Screens.AdvOfficeTabSet1Change(c.Deleted); // a tab chosen
        Dialogs.Answer(mrYes);
        Screens.actDeleteScreenExecute();
        // Names count from 1 and tabs from 0: tab 2 asks "Delete Screen3 ?".
        EXPECT_EQ(Dialogs.Last().Instruction,
                  QStringLiteral("Delete Screen") + QString::number(c.Deleted + 1) + QStringLiteral(" ?"));
        EXPECT_EQ(State.Screens.size(), 2u);
        EXPECT_EQ(Current(), QString::fromUtf8(c.Selected)) << c.Deleted;
        ExpectInStep();
    }
}

TEST_F(TScreensFixture, DeleteAnswersAndTheLastScreen)
{
    AddScreens(2);
    Dialogs.Answer(mrNo);
    Screens.actDeleteScreenExecute();
    EXPECT_EQ(State.Screens.size(), 2u);
    Dialogs.Answer(mrYes);
    Screens.actDeleteScreenExecute();
    ASSERT_EQ(State.Screens.size(), 1u);
    // The command itself holds the limit of one screen, so no answer is queued for this call.
    Screens.actDeleteScreenExecute(); // refused
    EXPECT_EQ(State.Screens.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Content,
              QStringLiteral("You can not delete this screen. Projects must contain at least one screen."));
    // The procedure itself may empty the list: every view empties.
    Screens.DeleteScreen();
    EXPECT_TRUE(State.Screens.empty());
    EXPECT_EQ(State.CurrentScreen, nullptr);
    EXPECT_TRUE(Screens.ScreensCBItems.isEmpty());
    EXPECT_TRUE(Screens.Tabs.isEmpty());
    EXPECT_FALSE(Screens.DisplayVisible);
    EXPECT_FALSE(Screens.actNextScreenUpdate());
    EXPECT_FALSE(Screens.actDeleteScreenUpdate());
}

TEST_F(TScreensFixture, LayerGridAndComponentsBox)
{
    AddScreens(1);
    TMyScreen* screen = State.CurrentScreen;
    // A screen without layers gets "Layer0".
    screen->Diagram()->Layers.clear();
    // Index 5 points past the end of the emptied list. The refresh has to bring it back to 0, the
    // layer it has just added.
    screen->CurrentLayer = 5;
    Screens.RefreshLayerGrid(screen);
    ASSERT_EQ(Screens.LayerRows.size(), 1u);
    EXPECT_EQ(Screens.LayerRows[0], (TLayerRow{"1", "Layer0", "3"}));
    EXPECT_EQ(screen->CurrentLayer, 0);
    screen->Diagram()->AddLayer("Top");
    // With both flags off, the first cell changes from "1" to "0" and the last from "3" to "2",
    // compared with the row of Layer0.
    screen->Diagram()->Layers[1].Visible = false;
    screen->Diagram()->Layers[1].Editable = false;
    Screens.RefreshLayerGrid(screen);
    ASSERT_EQ(Screens.LayerRows.size(), 2u);
    EXPECT_EQ(Screens.LayerRows[1], (TLayerRow{"0", "Top", "2"}));
    // The selected row is that of the layer just added.
    EXPECT_EQ(Screens.LayerRowSelected, 1);

    for (int i = 0; i < 3; ++i) {
        auto box = screen->Diagram()->CreateControl("TDgrBox");
        // The name drops the "TDgr" prefix and adds a number: Box1, Box2, Box3. It has to be given
        // before AddControl, so that the next call finds it taken.
        box->Name = State.Project.NewObjectName("TDgrBox");
        screen->Diagram()->AddControl(std::move(box));
    }
    screen->Diagram()->SelectAll();
    Screens.ScreensCBSelect();
    EXPECT_EQ(Screens.ComponentsCBItems, (QStringList{"Box1", "Box2", "Box3"}));
    // Several selected controls show as a count and a single one as its name; Control(1) below is
    // the second, Box2.
    EXPECT_EQ(Screens.ComponentsCBText, QStringLiteral("3 objects selected"));
    screen->Diagram()->ClearSelection();
    screen->Diagram()->Select(screen->Diagram()->Control(1), false);
    Screens.ScreensCBSelect();
    EXPECT_EQ(Screens.ComponentsCBText, QStringLiteral("Box2"));
}

TEST_F(TScreensFixture, SaveScreenToBmpForcesTheExtension)
{
    AddScreens(1);
    // Red sits in the low byte of this colour value, so 0x0000FF must read back as QColor(255, 0,
    // 0).
    State.CurrentScreen->SetColor(0x0000FF); // red
    State.CurrentScreen->Diagram()->Zoom = 200; // drawn at zoom 100 all the same
    Dialogs.AnswerFile(Folder.File("x.png"));
    ASSERT_TRUE(Screens.actSaveScreenToBMPExecute());
    // The wrong extension is replaced, not added to: x.png becomes x.bmp. A name without one gets
    // it, so y becomes y.bmp.
    EXPECT_FALSE(QFileInfo::exists(Folder.File("x.png")));
    QImage written(Folder.File("x.bmp"), "BMP");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), QSize(480, 272));
    EXPECT_EQ(written.pixelColor(10, 10), QColor(255, 0, 0));
    // The bit count follows the 14-byte file header at offset 14 of the info header, hence byte
    // 28. Read through QImage alone, a 32-bit file would look the same.
    EXPECT_EQ(quint8(ReadAll(Folder.File("x.bmp")).at(28)), 24u); // 24 bits per pixel
    Dialogs.AnswerFile(Folder.File("y"));
    ASSERT_TRUE(Screens.actSaveScreenToBMPExecute());
    EXPECT_TRUE(QFileInfo::exists(Folder.File("y.bmp")));
    // A portrait screen is drawn upright.
    State.CurrentScreen->SetPortrait(1);
    Dialogs.AnswerFile(Folder.File("z.bmp"));
    ASSERT_TRUE(Screens.actSaveScreenToBMPExecute());
    EXPECT_EQ(QImage(Folder.File("z.bmp")).size(), QSize(272, 480));
    // An empty file name stands for Cancel, and the command then returns false.
    Dialogs.AnswerFile(QString()); // cancelled
    EXPECT_FALSE(Screens.actSaveScreenToBMPExecute());
}
