// The screen page: items by family, rename, property edits with their undo steps, start screens, snapping.
#include "InspectorFixture.h"

#include "components/KvInterfaces.h"
#include "designer/ScreenInspector.h"
#include "platform/Dialogs.h"

namespace {
// Scope takes the address of Dialogs, so Dialogs has to be declared first and is destroyed last.
// The remaining members record what the page reports through its callbacks, so a test can check it
// without a main window.
struct TScreenPageFixture : TInspectorFixture {
    TScriptedDialogs Dialogs;
    TDialogsScope Scope{&Dialogs};
    std::unique_ptr<TScreenInspector> Page;
    std::vector<std::unique_ptr<TMyScreen>> Others;
    int Kind = 1;
    QStringList Renamed;
    int DisplaySized = 0;

    // May be called more than once in a test; each call builds a new page for the family and the
    // given number of further screens.
    void Start(bool eve, int others = 0)
    {
        // The old page was built with the current Inspector, so it is dropped before Make sets up
        // the next one.
        Page.reset();
        Make(eve);
        Others.clear();
        for (int i = 0; i < others; ++i) {
            TScreenCreation creation;
            creation.Name = QStringLiteral("Other%1").arg(i + 1);
            creation.DiagramName = QStringLiteral("OtherDiagram%1").arg(i + 1);
            Others.push_back(std::make_unique<TMyScreen>(creation));
        }
        Page = std::make_unique<TScreenInspector>(Form, Host, *Inspector);
        // The callbacks are set before FillScreenInspector runs. They read the fixture through
        // this, so a later change to Kind is seen the next time the page asks.
        Page->ControllerKind = [this] { return Kind; };
        Page->Screens = [this] {
            // The tested screen comes first and the others follow in creation order, which decides
            // who inherits the start screen.
            std::vector<TMyScreen*> all{Screen.get()};
            for (auto& s : Others)
                all.push_back(s.get());
            return all;
        };
        Page->ScreenRenamed = [this](const QString& o, const QString& n) { Renamed << o + ">" + n; };
        Page->ApplyDisplaySize = [this] { ++DisplaySized; };
        Page->FillScreenInspector(Screen.get());
    }
    TInspectorItem* Item(const char* caption) { return Form.ScreenInspector.FindItem(QLatin1String(caption)); }
    // The item is dereferenced without a check, so the caption must exist for the chosen family.
    void Enter(const char* caption, const QString& text) { Form.ScreenInspector.ConfirmEntry(*Item(caption), text); }
};
} // namespace

TEST_F(TScreenPageFixture, ItemsByFamily)
{
    Start(false);
    EXPECT_NE(Item("Orientation"), nullptr);
    EXPECT_EQ(Item("Active"), nullptr);
    EXPECT_EQ(Item("Sniff Object Events"), nullptr);
    EXPECT_FALSE(Form.ScreenEventsTabVisible);
    TInspectorItem* grid = Item("Grid");
    ASSERT_NE(grid, nullptr);
    QStringList children;
    for (int i = 0; i < grid->ChildCount(); ++i)
        children << grid->Child(i)->Caption();
    EXPECT_EQ(children, QStringList({"Show Grid", "Grid Size", "Snap To Grid", "Grid Color"}));
    // Kind has to change before Start, because Start fills the page.
    Kind = 16;
    Start(true);
    EXPECT_EQ(Item("Orientation"), nullptr);
    EXPECT_NE(Item("Active"), nullptr);
    EXPECT_TRUE(Form.ScreenEventsTabVisible);
    EXPECT_NE(Form.ScrEventsInspector.FindItem("OnTagChange"), nullptr);
}

TEST_F(TScreenPageFixture, RenameRefusesUsedNamesAndCleansTheRest)
{
    Start(false);
    Add("TDgrButton", "Button1", false);
    for (const char* refused : {"button1", "SCREEN1", "Diagram1"}) {
        Enter("Name", refused);
        EXPECT_EQ(Screen->Name, "Screen1");
        EXPECT_EQ(Item("Name")->Value(), "Screen1");
    }
    // The space becomes an underscore, and the leading digit gets one in front. The row shows the
    // cleaned name and not the typed one.
    Enter("Name", "1 screen");
    EXPECT_EQ(Screen->Name, "_1_screen");
    EXPECT_EQ(Item("Name")->Value(), "_1_screen");
    // The list holds a single entry, so the three refused names did not reach the rename callback.
    EXPECT_EQ(Renamed, QStringList{"Screen1>_1_screen"});
    EXPECT_EQ(D().UndoActionName(), "Change Name");
    // The cleaned name is checked again.
    Add("TDgrButton", "_1_a", false);
    Enter("Name", "1 a");
    EXPECT_EQ(Screen->Name, "_1_screen");
}

TEST_F(TScreenPageFixture, PropertyEditsAndTheirSteps)
{
    Start(true);
    struct TCase {
        const char* Item;
        const char* Text;
        const char* Step;
    };
    const TCase cases[] = {{"Color", "$00FF0000", "Screen Color"}, {"Show Grid", "True", "Show Grid"},
                           {"Grid Color", "clRed", "Grid Color"},    {"Snap To Grid", "True", "Snap to grid"},
                           {"Show Ruler", "True", "Show Ruler"},      {"Static", "True", "Static"},
                           {"Active", "False", "Active"},             {"Sniff Object Events", "True", "Sniff Object Events"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        Enter(c.Item, QLatin1String(c.Text));
        EXPECT_EQ(D().UndoActionName(), QLatin1String(c.Step));
    }
    EXPECT_EQ(Screen->Color, 0xFF0000u);
    // The screen and its diagram each hold the colour, and one edit must set both.
    EXPECT_EQ(D().Color, 0xFF0000u);
    EXPECT_TRUE(D().SnapGrid.Force && D().SnapGrid.Active && D().SnapGrid.Visible);
    EXPECT_TRUE(D().TopRuler.Visible && D().LeftRuler.Visible);
    // No colour: the fallback is shown and applied.
    Enter("Color", "NoColour");
    EXPECT_EQ(Item("Color")->Value(), "clGray");
    EXPECT_EQ(Screen->Color, clGray);
}

TEST_F(TScreenPageFixture, GridSizeRules)
{
    Start(false);
    TInspectorItem* size = Item("Grid Size");
    struct TCase {
        const char* Entry;
        int Step;
    };
    for (TCase c : {TCase{"0", 1}, TCase{"-5", 1}, TCase{"abc", 1}, TCase{"120", 50}, TCase{"4", 4}, TCase{"20", 20}}) {
        SCOPED_TRACE(c.Entry);
        // SpinText brings the entry into the range 1 to 50 before it is confirmed: 0, -5 and abc
        // give 1, and 120 gives 50. Enter skips this step, which is why 2.5 further down reaches
        // the check that shows the dialog and restores 4.
        Form.ScreenInspector.ConfirmEntry(*size, size->SpinText(QLatin1String(c.Entry)));
        EXPECT_EQ(D().SnapGrid.SizeX, c.Step);
    }
    // The divisions match 50 divided by the step with the fraction dropped: 50 / 20 gives 2, and
    // 50 / 4 gives 12.
    EXPECT_EQ(D().LeftRuler.Divisions, 2);
    Enter("Grid Size", "4");
    EXPECT_EQ(D().TopRuler.Divisions, 12);
    Enter("Grid Size", "2.5");
    EXPECT_EQ(Dialogs.Last().Content, "You must enter numeric value.");
    EXPECT_EQ(size->Value(), "4");
    // The step must also stay below the page width, so a width of 30 turns 40 into 29.
    Host.PageW = 30;
    Enter("Grid Size", "40");
    EXPECT_EQ(D().SnapGrid.SizeX, 29);
}

TEST_F(TScreenPageFixture, OneStartScreen)
{
    Start(false);
    Screen->StartScreen = true;
    Page->FillScreenInspector(Screen.get());
    // With a single screen there is nobody to hand the role to, so the flag stays and the row is
    // checked again.
    Enter("Start Screen", "False");
    EXPECT_TRUE(Screen->StartScreen);
    EXPECT_TRUE(Item("Start Screen")->Checked());

    Start(false, 2);
    Screen->StartScreen = true;
    Page->FillScreenInspector(Screen.get());
    // Unchecking passes the role to the first other screen and leaves the second alone. Checking
    // it again takes the role back, so one screen holds it at a time.
    Enter("Start Screen", "False");
    EXPECT_TRUE(Others[0]->StartScreen);
    EXPECT_FALSE(Others[1]->StartScreen);
    Enter("Start Screen", "True");
    EXPECT_TRUE(Screen->StartScreen);
    EXPECT_FALSE(Others[0]->StartScreen);
}

TEST_F(TScreenPageFixture, OrientationOnEveryChoiceAndForceSnapping)
{
    Start(false);
    TInspectorItem* orientation = Item("Orientation");
    const int steps = D().UndoStepCount();
    Form.ScreenInspector.ChooseLine(*orientation, 0);
    // One of the two choices repeats the orientation the screen already has, yet each choice
    // applies the display size and pushes a step.
    Form.ScreenInspector.ChooseLine(*orientation, 1);
    EXPECT_EQ(Screen->Portrait(), 1);
    EXPECT_EQ(DisplaySized, 2);
    EXPECT_EQ(D().UndoStepCount(), steps + 2);
    EXPECT_EQ(D().UndoActionName(), "Orientation");

    auto* b = Add("TDgrButton", "Button1");
    Kv<IKvBounds>(b)->SetLeft(13);
    Kv<IKvBounds>(b)->SetTop(17);
    D().SnapGrid.SizeX = D().SnapGrid.SizeY = 10;
    D().SnapGrid.Active = true;
    // Snapping needs the grid to be visible as well as active, so the first call leaves 13 alone.
    // Once visible, positions go to the nearest multiple of 10: 13 to 10 and 17 to 20.
    D().SnapGrid.Visible = false;
    Page->SnapSelectionToGrid();
    EXPECT_EQ(Kv<IKvBounds>(b)->GetLeft(), 13);
    D().SnapGrid.Visible = true;
    Page->SnapSelectionToGrid();
    EXPECT_EQ(Kv<IKvBounds>(b)->GetLeft(), 10);
    EXPECT_EQ(Kv<IKvBounds>(b)->GetTop(), 20);
    EXPECT_EQ(D().UndoActionName(), "Force Snapping");
}
