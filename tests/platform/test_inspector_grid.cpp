/*
 * Drives TInspectorGrid without a view, writing values from code or confirming entries as a user
 * would, and compares what comes out. TGridLog hooks the grid's handlers and turns each call into
 * a string, so one list comparison checks which handlers ran, with what text and in what order.
 * The later tests cover combo choices, spin text, search by caption, clamped slides and the layout
 * notice held back during an update.
 */
#include <gtest/gtest.h>

#include "platform/InspectorGrid.h"

namespace {

using K = TInspectorItemKind;

struct TGridLog {
    QStringList Events;
    // The handlers keep a pointer to this log, so it must stay alive and in place while the grid
    // can raise events. With refuse set, the edit handler still records the attempt before it
    // turns accept off.
    void Attach(TInspectorGrid& g, bool refuse = false)
    {
        g.OnChange = [this](TInspectorItem& i, const QString& v) { Events << "change " + i.Caption() + "=" + v; };
        g.OnEdit = [this, refuse](TInspectorItem& i, const QString& v, bool& accept) {
            Events << "edit " + i.Caption() + "=" + v;
            accept = !refuse;
        };
        g.OnSuffixEdit = [this](TInspectorItem& i, const QString& v) { Events << "suffix " + i.Caption() + "=" + v; };
    }
};

TEST(InspectorGrid, CodeWritesRaiseChangeAndConfirmationRunsSuffixEditThenChange)
{
    TInspectorGrid g;
    TGridLog log;
    log.Attach(g);
    TInspectorItem* top = g.AddItem(nullptr, K::Text, "");
    TInspectorItem* colour = top->AddChild(K::Button, "Press Color");
    colour->SuffixLines = {"Enabled", "Disabled"};
    // Writes from code raise OnChange alone: no edit event appears in the list below.
    colour->SetValue("clRed");
    TInspectorItem* check = top->AddChild(K::CheckBox, "Visible");
    check->SetChecked(true);
    EXPECT_EQ(log.Events, (QStringList{"change Press Color=clRed", "change Visible=True"}));
    EXPECT_TRUE(check->Checked());
    // A check box keeps its state as text, and the lower-case spelling counts as checked too.
    check->SetValue("true");
    EXPECT_TRUE(check->Checked());

    log.Events.clear();
    const QString suffix = "Disabled";
    // The suffix is applied before the edit is asked and the change comes last. "Disabled" is the
    // second suffix line, hence index 1.
    EXPECT_TRUE(g.ConfirmEntry(*colour, "clBlue", &suffix));
    EXPECT_EQ(log.Events, (QStringList{"suffix Press Color=Disabled", "edit Press Color=clBlue", "change Press Color=clBlue"}));
    EXPECT_EQ(colour->SuffixIndex, 1);

    // The same text raises no edit and no change; the suffix alone is applied.
    log.Events.clear();
    const QString enabled = "Enabled";
    EXPECT_TRUE(g.ConfirmEntry(*colour, "clBlue", &enabled));
    EXPECT_EQ(log.Events, (QStringList{"suffix Press Color=Enabled"}));
}

TEST(InspectorGrid, RefusedEditKeepsValueAndRaisesNoChange)
{
    TInspectorGrid g;
    TGridLog log;
    TInspectorItem* item = g.AddItem(nullptr, K::Text, "Width");
    item->SetValue("10");
    // Attached only after the first SetValue, so the log does not start with "change Width=10".
    log.Attach(g, true);
    item->SetEditorText("abc");
    // A refusal returns false and also puts the editor text back from "abc" to the stored "10".
    EXPECT_FALSE(g.ConfirmEntry(*item, "abc"));
    EXPECT_EQ(item->Value(), "10");
    EXPECT_EQ(item->EditorText(), "10");
    EXPECT_EQ(log.Events, (QStringList{"edit Width=abc"}));
}

TEST(InspectorGrid, ComboChoosesLinesAndMayAskEditOnEveryChoice)
{
    TInspectorGrid g;
    TGridLog log;
    TInspectorItem* combo = g.AddItem(nullptr, K::Combo, "Orientation");
    combo->Lines = {"Landscape", "Portrait"};
    QStringList order;
    combo->OnSelect = [&](TInspectorItem& i) { order << "select " + i.EditorText(); };
    combo->OnCloseUp = [&](TInspectorItem&) { order << "closeup"; };
    combo->SetItemIndex(0);
    log.Attach(g);
    // Replaces the log's edit handler so that edits land in the same list as select and closeup,
    // which shows their order. It leaves accept untouched, and the choice still succeeds.
    g.OnEdit = [&](TInspectorItem& i, const QString& v, bool&) { order << "edit " + i.Caption() + "=" + v; };

    EXPECT_TRUE(g.ChooseLine(*combo, 0));   // unchanged: no edit
    combo->EditOnEveryChoice = true;
    EXPECT_TRUE(g.ChooseLine(*combo, 0));   // unchanged, but asked
    EXPECT_EQ(order, (QStringList{"select Landscape", "closeup", "select Landscape", "edit Orientation=Landscape",
                                  "closeup"}));
    // An index outside the lines chooses nothing and leaves the value.
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Value(), "Landscape");
    // Lines are matched without regard to case, and the value takes the line's own spelling.
    EXPECT_EQ(combo->SelectLine("PORTRAIT"), 1);
    EXPECT_EQ(combo->Value(), "Portrait");
}

TEST(InspectorGrid, SpinEntriesAreCleanedAndClamped)
{
    TInspectorGrid g;
    TInspectorItem* spin = g.AddItem(nullptr, K::Spin, "Grid Size");
    spin->Min = 1;
    spin->Max = 50;
    // Characters that cannot belong to a number are dropped, then the result is held between Min
    // and Max: " 1x2 " gives 12, 99 gives 50 and -5 gives 1. Only the first point counts, so
    // "1.2.3" becomes 1.23, and an entry with no digits falls back to Min.
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"}, {" 1x2 ", "12"}, {"", "1"}, {"-", "1"}, {"99", "50"}, {"-5", "1"},
        {"12.5", "12.5"}, {"7.0", "7"}, {"1.2.3", "1.23"}, {"abc", "1"}};
    for (auto [entry, expected] : cases)
        EXPECT_EQ(spin->SpinText(entry), expected) << entry;
}

TEST(InspectorGrid, FindByCaptionInPageOrderIgnoringCase)
{
    TInspectorGrid g;
    TInspectorItem* root = g.AddItem(nullptr, K::Text, "");
    TInspectorItem* font = root->AddChild(K::Category, "Font");
    TInspectorItem* inner = font->AddChild(K::Text, "Size");
    root->AddChild(K::Text, "Size");
    // Two items are called "Size"; the one nested under Font is met first in page order.
    EXPECT_EQ(g.FindItem("size"), inner);
    EXPECT_EQ(g.FindItem("FONT"), font);
    EXPECT_EQ(g.FindItem("none"), nullptr);
    // Deleting the child leaves inner dangling, so from here the test goes by the parent alone.
    font->DeleteChild(inner);
    EXPECT_EQ(g.FindItem("Size")->Parent(), root);
}

TEST(InspectorGrid, TrackBarSlidesFontStyleButtonsAndDetachedHandlers)
{
    TInspectorGrid g;
    TGridLog log;
    log.Attach(g);
    TInspectorItem* bar = g.AddItem(nullptr, K::TrackBar, "Opacity");
    bar->ValueSuffix = " %";
    // No Max is set here, and 140 stops at 100. The suffix belongs to DisplayText and stays out of
    // Value.
    EXPECT_TRUE(g.SlideTo(*bar, 140));
    EXPECT_EQ(bar->Value(), "100");
    EXPECT_EQ(bar->DisplayText(), "100 %");

    TInspectorItem* style = g.AddItem(nullptr, K::FontStyle, "Font Style");
    style->Buttons.push_back({"StrikeOut", false, {}});
    int clicks = 0;
    // The button is already down when the handler runs, so the handler can read the new state.
    style->OnToolButtonClick = [&](TInspectorItem& i, int b) {
        ++clicks;
        EXPECT_TRUE(i.Buttons[static_cast<size_t>(b)].Down);
    };
    style->SetButtonDown(0, true); // from code: no click
    style->ClickButton(3);
    EXPECT_EQ(clicks, 1);
    {
        // OnChange is silent while detach lives and works again after the closing brace: 5 is
        // stored unseen, 6 is logged.
        TDetachHandler detach(g.OnChange);
        bar->SetValue("5");
    }
    bar->SetValue("6");
    EXPECT_EQ(log.Events.last(), "change Opacity=6");
    EXPECT_FALSE(log.Events.contains("change Opacity=5"));
}

TEST(InspectorGrid, UpdateBracketTellsTheViewOnce)
{
    TInspectorGrid g;
    int layouts = 0;
    g.OnLayoutChanged = [&] { ++layouts; };
    g.BeginUpdate();
    TInspectorItem* root = g.AddItem(nullptr, K::Text, "");
    root->AddChild(K::Text, "A");
    root->AddChild(K::Text, "B");
    // Three items were added, yet the notice waits for EndUpdate and then comes once.
    EXPECT_EQ(layouts, 0);
    g.EndUpdate();
    EXPECT_EQ(layouts, 1);
    g.SelectItem(root->Child(1));
    // Clear must drop the selection as well, or Selected would point at a deleted item.
    g.Clear();
    EXPECT_EQ(g.Selected(), nullptr);
}

} // namespace
