// The layers panel and the components palette over a screen.
#include "DesignTestSupport.h"

#include "components/Palette.h"
#include "designer/LayerPanel.h"
#include "designer/ToolsPalette.h"
#include "platform/diagram/ControlRegistry.h"

namespace {

// The panel is built on the fixture's Host, so what it does to rows, selection, cursor text and
// the modified count is read back from Host, while the layers themselves are read from the diagram
// through D().
struct LayerPanel : TDesignFixture {
    TLayerPanel Panel{Host};
    // Adds through the panel's own action and not through D().AddLayer, so the current layer, the
    // selected row and the modified count move along. A screen starts with Layer0, so AddLayers(2)
    // leaves three layers.
    void AddLayers(int n)
    {
        for (int i = 0; i < n; ++i)
            Panel.actAddLayerExecute();
    }
    QStringList Names() const
    {
        QStringList names;
        for (const TDiagramLayer& l : D().Layers)
            names << l.Name;
        return names;
    }
};

TEST_F(LayerPanel, NewLayerNamesSkipTakenNamesWithoutRegardToCase)
{
    // Gaps are not refilled: with Layer0 and Layer2 present, Layer1 is free, yet the next name is
    // Layer3. LAYER2 blocks Layer2 just as well, because the comparison ignores case.
    const std::pair<QStringList, QString> cases[] = {
        {{"Layer0", "Layer1"}, "Layer2"}, {{"Layer0", "Layer2"}, "Layer3"}, {{"Layer0", "LAYER2"}, "Layer3"}};
    for (const auto& [layers, expected] : cases) {
        D().Layers.clear();
        for (const QString& name : layers)
            D().AddLayer(name);
        EXPECT_EQ(Panel.NewLayerName(), expected);
    }
}

TEST_F(LayerPanel, AddingMakesTheNewLayerCurrentUpTo64)
{
    AddLayers(1);
    EXPECT_EQ(Names(), QStringList({"Layer0", "Layer1"}));
    EXPECT_EQ(Screen->CurrentLayer, 1);
    EXPECT_EQ(Host.RowSelected, 1);
    EXPECT_EQ(Host.Rows.back(), (TLayerRow{"1", "Layer1", "3"}));
    EXPECT_TRUE(D().IsLayerActive(1));
    EXPECT_EQ(Host.ModifiedCount, 1);
    // Two layers exist by now, so 62 more reach the limit of 64. The dialogs are cleared before
    // the next attempt so that the count of one below belongs to the refused layer alone.
    AddLayers(62);
    Dialogs.Clear();
    Panel.actAddLayerExecute();
    EXPECT_EQ(D().Layers.size(), 64);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Content, "Maximum supported number of layers is 64");
}

TEST_F(LayerPanel, DeletingAsksRemovesTheLayersComponentsAndRenumbersTheRest)
{
    AddLayers(2);
    // A dropped control goes to the layer of the selected row and not to CurrentLayer, which is
    // still 2 after AddLayers(2). Without this line both boxes would land on layer 2 and both
    // would survive the deletion.
    Host.RowSelected = 1;
    TDgrComponent* onOne = Drop("Box");
    Host.RowSelected = 2;
    TDgrComponent* onTwo = Drop("Box");
    D().SetLayerVisible(2, false); // hidden layer 2 stays hidden as layer 1
    Screen->CurrentLayer = 2;
    // The name is copied so that the surviving control can be looked up again after the deletion
    // instead of through the old pointer.
    const QString keep = onTwo->Name;
    (void)onOne;

    Panel.SelectOnly(1);
    // The answer has to be scripted before the action runs, because the action asks its question
    // while it executes.
    Dialogs.Answer(mrNo);
    const int modified = Host.ModifiedCount;
    Panel.actDeleteLayerExecute();
    EXPECT_EQ(D().Layers.size(), 3);
    EXPECT_GT(Host.ModifiedCount, modified); // a declined deletion still marks the project

    Dialogs.Answer(mrYes);
    Panel.actDeleteLayerExecute();
    EXPECT_EQ(Dialogs.Last().Content, "Are you sure you want to delete selected layer? All controls placed on "
                                      "selected layer will be deleted too.");
    EXPECT_EQ(Names(), QStringList({"Layer0", "Layer2"}));
    EXPECT_EQ(D().ControlCount(), 1);
    TDiagramControl* kept = D().FindControl(keep);
    ASSERT_NE(kept, nullptr);
    // Removing index 1 moves Layer2 from index 2 to 1. The control's layer number, the screen's
    // current layer and the hidden state must all move down with it, or they would point past the
    // end or at a different layer.
    EXPECT_EQ(kept->LayerNumber, 1);
    EXPECT_EQ(Screen->CurrentLayer, 1); // still the same layer
    EXPECT_FALSE(D().IsLayerActive(1)); // the active set follows the layers
    EXPECT_EQ(Host.Rows.size(), 2u);
}

TEST_F(LayerPanel, DeletingEveryLayerStopsAtTheLast)
{
    Dialogs.Clear();
    Panel.SelectOnly(0);
    Panel.actDeleteLayerExecute();
    EXPECT_EQ(Dialogs.Last().Content,
              "You can not delete first layer. Screen must always have at least one layer.");
    // A refusal for the last layer leaves the project unmarked, unlike a deletion the user
    // declines, which counts as a modification.
    EXPECT_EQ(Host.ModifiedCount, 0);

    AddLayers(1);
    // One question covers both rows. Layer1 is then removed and Layer0 refused, which gives two
    // dialogs in a fixed order: the question first, then the refusal.
    Panel.SelectedRows = {0, 1};
    Dialogs.Clear();
    Dialogs.Answer(mrYes);
    Panel.actDeleteLayerExecute();
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    EXPECT_EQ(Dialogs.Shown[0].Content, "Are you sure you want to delete all 2 selected layers? All controls placed "
                                        "on selected layers will be deleted too.");
    EXPECT_EQ(Dialogs.Shown[1].Content,
              "You can not delete first layer. Screen must always have at least one layer.");
    EXPECT_EQ(Names(), QStringList{"Layer0"});
    EXPECT_EQ(Screen->CurrentLayer, 0);
}

TEST_F(LayerPanel, ControlsShowExactlyWhenTheirLayerIsVisibleLayerZeroIncluded)
{
    TDgrComponent* box = Drop("Box");
    // The box is selected before its layer is hidden, to show that hiding takes it out of the
    // selection and that it cannot be selected again until the layer is visible.
    D().Select(box, false);
    Panel.SelectOnly(0);
    Panel.actSetLayerVisibleExecute();
    EXPECT_EQ(Host.Rows[0].Visible, "0");
    EXPECT_FALSE(D().IsLayerActive(0));
    EXPECT_EQ(D().SelectedCount(), 0);
    EXPECT_FALSE(D().Select(box));
    // The saved states hold one text per layer. Show All leaves them alone, and they are what
    // unchecking it goes back to, so they must follow each change of visibility made by the menu.
    EXPECT_EQ(Panel.SavedVisibility, QStringList{"0"});
    // Selecting the row only makes it current; the layer stays hidden.
    Panel.NextGrid1SelectCell(TLayerPanel::colName, 0);
    EXPECT_FALSE(D().IsLayerActive(0));

    // Show All shows everything without marking the project; unchecking restores the saved states.
    const int modified = Host.ModifiedCount;
    Panel.AdvOfficeCheckBox2Click(true);
    EXPECT_TRUE(D().IsLayerActive(0));
    Panel.actSetLayerVisibleExecute(); // does nothing while Show All is checked, but marks the project
    EXPECT_TRUE(D().IsLayerActive(0));
    EXPECT_EQ(Host.ModifiedCount, modified + 1);
    Panel.AdvOfficeCheckBox2Click(false);
    EXPECT_FALSE(D().IsLayerActive(0));
    EXPECT_EQ(Host.ModifiedCount, modified + 1);
}

TEST_F(LayerPanel, LockingByMenuOnlyLocksByDoubleClickAlsoStopsSelection)
{
    TDgrComponent* box = Drop("Box");
    Panel.SelectOnly(0);
    Panel.actLockLayerExecute();
    EXPECT_EQ(Host.Rows[0].Lock, "2");
    EXPECT_FALSE(D().Layers[0].Editable);
    EXPECT_TRUE(Panel.actLockLayerUpdate());
    // A lock from the menu clears Editable but leaves the control selectable. Running the same
    // action again unlocks the layer.
    EXPECT_TRUE(D().Select(box, false));
    Panel.actLockLayerExecute();
    EXPECT_TRUE(D().Layers[0].Editable);

    Panel.NextGrid1CellDblClick(TLayerPanel::colLock, 0);
    // The row shows the same lock code as after the menu command, so the grid does not tell the
    // two kinds of lock apart. The difference is in the selection: the double click empties it and
    // refuses new selections until a second double click.
    EXPECT_EQ(Host.Rows[0].Lock, "2");
    EXPECT_EQ(D().SelectedCount(), 0);
    EXPECT_FALSE(D().Select(box));
    Panel.NextGrid1CellDblClick(TLayerPanel::colLock, 0);
    EXPECT_TRUE(D().Select(box));
}

TEST_F(LayerPanel, RenameGoesToTheEditedRowAsTyped)
{
    AddLayers(2);
    // The current layer is deliberately a different one from the edited row, so a rename that went
    // by CurrentLayer would change the wrong name. Duplicate and empty names are both accepted,
    // and neither marks the project.
    Screen->CurrentLayer = 2;
    const int modified = Host.ModifiedCount;
    Panel.NextGrid1EditAccept(1, "Layer2");
    EXPECT_EQ(Names(), QStringList({"Layer0", "Layer2", "Layer2"}));
    Panel.NextGrid1EditAccept(0, "");
    EXPECT_EQ(D().Layers[0].Name, "");
    EXPECT_EQ(Host.Rows[0].Name, "");
    EXPECT_EQ(Host.ModifiedCount, modified);
}

TEST_F(LayerPanel, SelectAllLayerObjectsSelectsTheCurrentLayersComponents)
{
    Panel.Selectalllayerobjectes1Click();
    EXPECT_EQ(Dialogs.Last().Content, "There is no objects placed on this layer");
    Drop("Box");
    Drop("Box");
    AddLayers(1);
    Drop("Box"); // on layer 1
    // The third box sits on layer 1, so going back to layer 0 must select two of the three
    // controls.
    Screen->CurrentLayer = 0;
    Panel.Selectalllayerobjectes1Click();
    EXPECT_EQ(D().SelectedCount(), 2);
    EXPECT_EQ(Host.Text, "2 objects selected");
}

struct Palette : TDesignFixture {
    TToolsPalette Tools{Host};
};

TEST_F(Palette, CategoriesFollowTheRegistrationWithTheNamedImages)
{
    TControlRegistry registry;
    RegisterPaletteComponents(16, registry);
    Tools.RebuildPalette(registry);
    QStringList categories;
    for (const TPaletteCategory& c : Tools.Categories)
        categories << c.Caption;
    EXPECT_EQ(categories, QStringList({"EVE", "Basic", "Common"}));
    EXPECT_EQ(PaletteImageNames().size(), 28);
    for (const TPaletteCategory& c : Tools.Categories)
        for (const TPaletteButton& b : c.Buttons)
            EXPECT_FALSE(b.ImageName.isEmpty()) << b.Caption.toStdString();
    // The same registry is filled again for another kind and the categories drop from three to
    // two, so a new registration and rebuild must replace the earlier result and not add to it.
    RegisterPaletteComponents(1, registry);
    Tools.RebuildPalette(registry);
    EXPECT_EQ(Tools.Categories.size(), 2);
    EXPECT_EQ(PaletteCursor("EveNumber"), 127);
    EXPECT_EQ(PaletteCursor("Button"), 100);
    // A name with no cursor of its own gives 0.
    EXPECT_EQ(PaletteCursor("Mine"), 0);
}

TEST_F(Palette, LockedOrHiddenLayersRefusePressAndClick)
{
    const std::pair<bool, QString> cases[] = {
        {true, "You can not add objects to locked layer. Unlock layer first than add object."},
        {false, "You can not add objects to unvisible  layer. Make layer visible first than add object."}};
    for (const auto& [lock, message] : cases) {
        // One flag drives both properties in opposite directions, so each case breaks exactly one
        // condition: true gives a locked but visible layer, false an editable but hidden one.
        D().Layers[0].Editable = !lock;
        D().Layers[0].Visible = lock;
        Dialogs.Clear();
        // The value -1 is a marker. If it is still there after the press, the refusal came before
        // the cursor was touched.
        Host.Cursor = -1;
        EXPECT_FALSE(Tools.MouseDown("Box"));
        EXPECT_EQ(Dialogs.Last().Content, message);
        EXPECT_EQ(Host.Cursor, -1);
        EXPECT_FALSE(Host.Placing);
        // ButtonClicked returns nothing, so its refusal is read from the insertion mode, which
        // must stay imNone.
        Tools.ButtonClicked("Box");
        EXPECT_EQ(D().InsertionMode, TInsertionMode::imNone);
    }
    D().Layers[0] = TDiagramLayer{"Layer0", true, true};
    EXPECT_TRUE(Tools.MouseDown("Box"));
    EXPECT_EQ(Host.Cursor, 106);
    EXPECT_TRUE(Host.Placing);
    Tools.ButtonClicked("Box");
    EXPECT_EQ(D().InsertionMode, TInsertionMode::imClass);
    EXPECT_EQ(D().InsertClassName, "TDgrBox");
    // A built-in component is inserted by its class, Box becoming TDgrBox, while a name that is
    // not built in gets the LIB_ prefix and the mode imRegisteredName. Whoever reads
    // InsertClassName has to look at InsertionMode as well.
    Tools.ButtonClicked("Mine");
    EXPECT_EQ(D().InsertClassName, "LIB_Mine");
    EXPECT_EQ(D().InsertionMode, TInsertionMode::imRegisteredName);
    Tools.EndDrag();
    EXPECT_EQ(D().InsertionMode, TInsertionMode::imNone);
    EXPECT_EQ(Host.Cursor, 0);
    EXPECT_FALSE(Host.Placing);
}

TEST_F(Palette, OneAudioComponentPerScreen)
{
    EXPECT_TRUE(Tools.StartDrag("Audio"));
    Drop("Audio");
    EXPECT_EQ(TToolsPalette::CountComponents(*Screen, "TDgrAudio"), 1);
    Dialogs.Clear();
    EXPECT_FALSE(Tools.StartDrag("Audio"));
    EXPECT_TRUE(Tools.DraggedItem.isEmpty());
    Tools.ButtonClicked("Audio");
    // The drag and the click are each refused with their own dialog, hence two. The first
    // StartDrag was allowed because no Audio had been placed yet.
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    for (const TTaskDialogSpec& spec : Dialogs.Shown)
        EXPECT_EQ(spec.Content, "You can only have one Audio component per screen.");
    EXPECT_EQ(D().InsertionMode, TInsertionMode::imNone);
}

} // namespace
