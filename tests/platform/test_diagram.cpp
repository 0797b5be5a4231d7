/*
 * Drives a TDiagram through its public calls and checks the controls, the selection, the undo
 * steps, the streamed text and the drawing that come out of it. Most tests start from the same
 * small diagram, whose callbacks count changes and log event strings in the fixture, so a test can
 * compare both the state and the notifications. Controls are looked up by name again after an undo
 * or redo, because the step may have rebuilt them and left older pointers dangling. SaveToText is
 * the yardstick for equality: two states count as the same when their texts are the same. Painting
 * is mostly checked through a canvas that records operations, with a few tests drawing into a real
 * image.
 */
#include <gtest/gtest.h>

#include "platform/diagram/CanvasBackends.h"
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include "platform/diagram/ControlRegistry.h"
#include "platform/diagram/Diagram.h"
#include "platform/TextCodec.h"

#include <functional>
#include <optional>

namespace {

// A diagram with three named blocks and a line, recording its events.
class DiagramFixture : public ::testing::Test {
protected:
    // The blocks stand at (10,5), (20,10) and (30,15), numbers that later tests rely on. The
    // callbacks are attached after the controls are added, so Events starts without these
    // insertions. The undo stack is cleared last, which leaves this finished state as the first
    // snapshot, the one that undoing can go back to.
    void SetUp() override
    {
        for (int i = 1; i <= 3; ++i) {
            auto b = std::make_unique<TDiagramBlock>();
            b->Name = QStringLiteral("Block%1").arg(i);
            b->Left = 10 * i;
            b->Top = 5 * i;
            D.AddControl(std::move(b));
        }
        auto line = std::make_unique<TDiagramLine>();
        line->Name = "Line1";
        D.AddControl(std::move(line));
        D.OnModified = [this] { ++Modified; };
        D.OnSelectionChanged = [this] { ++SelectionChanges; };
        D.OnSelectDControl = [this](TDiagramControl& c) { Events << "select " + c.Name; };
        D.OnUnselectDControl = [this](TDiagramControl& c) { Events << "unselect " + c.Name; };
        D.OnInsertDControl = [this](TDiagramControl& c) { Events << "insert " + c.Name; };
        D.OnRemoveDControl = [this](TDiagramControl& c) { Events << "remove " + c.Name; };
        D.ClearUndoStack();
    }

    // Null when no control has the name, since dynamic_cast passes a null pointer on, and also
    // when the control found is not a block. Tests use this to check that a block is gone.
    TDiagramBlock* Block(const QString& name) { return dynamic_cast<TDiagramBlock*>(D.FindControl(name)); }

    TDiagram D;
    int Modified = 0;
    int SelectionChanges = 0;
    // One entry for each callback in the order of the calls, such as "select Block2", so a test
    // can check the order as well as the number of events.
    QStringList Events;
};

} // namespace

// The selection keeps the order in which controls were picked, not their order in the diagram:
// Block2 and then Block1 give indexes 0 and 1, and the last one picked is the one LastSelectedName
// reports.
TEST_F(DiagramFixture, OrderedSelectionAndEvents)
{
    EXPECT_TRUE(D.Select(Block("Block2")));
    EXPECT_TRUE(D.Select(Block("Block1")));
    EXPECT_EQ(D.SelectedCount(), 2);
    EXPECT_EQ(D.Selected(0)->Name, "Block2");
    EXPECT_EQ(D.Selected(1)->Name, "Block1");
    EXPECT_EQ(D.LastSelectedName(), "Block1");
    // With false the new control replaces the selection instead of joining it. The old ones are
    // released first, in the order they were selected, and Block3 is reported after them.
    D.Select(Block("Block3"), false);
    EXPECT_EQ(D.SelectedCount(), 1);
    EXPECT_EQ(Events, QStringList({"select Block2", "select Block1", "unselect Block2", "unselect Block1",
                                   "select Block3"}));
    Block("Block1")->Restrictions = Restrict(TRestriction::crNoSelect);
    EXPECT_FALSE(D.Select(Block("Block1")));
    D.ClearSelection();
    EXPECT_EQ(D.SelectedCount(), 0);
    // SelectAll passes over a control that refuses and goes on with the rest: four controls,
    // counting the line, less one give three.
    D.SelectAll();
    EXPECT_EQ(D.SelectedCount(), 3); // Block1 refuses selection
}

TEST_F(DiagramFixture, LayersDecideWhatIsShownAndSelectable)
{
    EXPECT_TRUE(D.IsLayerActive(0));
    EXPECT_FALSE(D.IsLayerActive(2));
    // Layer 0 is there from the start, so 63 additions fill the limit of 64 and the next one is
    // refused. The limit matches ActiveLayers, which keeps one bit for each layer number.
    for (int i = 1; i < 64; ++i)
        EXPECT_TRUE(D.AddLayer(QStringLiteral("Layer%1").arg(i)));
    EXPECT_FALSE(D.AddLayer("Layer64"));
    EXPECT_EQ(D.Layers.size(), 64);

    // Layer 63 exists but is not active yet, so the block on it cannot be selected until its bit
    // is set.
    Block("Block2")->LayerNumber = 63;
    EXPECT_FALSE(D.Select(Block("Block2")));
    D.SetLayerActive(63, true);
    // The one must be widened to 64 bits before the shift, as shifting a plain int by 63 is
    // undefined. The low bit is layer 0.
    EXPECT_EQ(D.ActiveLayers, (uint64_t(1) << 63) | 1u);
    EXPECT_TRUE(D.Select(Block("Block2")));
    // Switching a layer off also takes its controls out of the selection, so nothing hidden stays
    // selected.
    D.SetLayerActive(63, false);
    EXPECT_EQ(D.SelectedCount(), 0);
    D.SetLayerActive(0, false);
    EXPECT_TRUE(D.IsLayerActive(0)); // layer 0 always counts

    TRecordingCanvas canvas;
    D.Paint(canvas);
    // Block1 and Block3 (outline and fill each) and the line; Block2's layer is inactive.
    EXPECT_EQ(canvas.OfKind(TCanvasOp::OpFill).size(), 2u);
    EXPECT_EQ(canvas.OfKind(TCanvasOp::OpLine).size(), 1u);
}

// Brackets nest. The two changes made inside them are gathered into a single OnModified call, made
// when the outermost bracket closes.
TEST_F(DiagramFixture, UpdateBracketDefersTheModifiedNotification)
{
    D.BeginUpdate();
    D.BeginUpdate();
    D.MoveControl(Block("Block1"), 1, 1);
    D.BringToFront(Block("Block1"));
    // The count goes from 2 to 1 here, so the bracket is still open and nothing is reported.
    D.EndUpdate();
    EXPECT_EQ(Modified, 0);
    D.EndUpdate();
    EXPECT_EQ(Modified, 1);
    // The count stays at 0 instead of going to -1; otherwise the next BeginUpdate would bring it
    // just to 0 and open no bracket.
    D.EndUpdate(); // unbalanced end: ignored
    EXPECT_EQ(D.UpdateCount(), 0);
    // The front is the last index, 3 with these four controls, and the back is index 0.
    EXPECT_EQ(D.Control(D.ControlCount() - 1)->Name, "Block1");
    D.SendToBack(Block("Block1"));
    EXPECT_EQ(D.Control(0)->Name, "Block1");
}

// A step is pushed after its change and holds the state that the change led to. Undo therefore
// returns to the state of the step before, while UndoActionName gives the name of the step that
// would be undone next.
TEST_F(DiagramFixture, UndoRedoRebuildsControlsByName)
{
    Block("Block1")->Left = 100;
    D.Select(Block("Block1"));
    D.PushUndoStack("Move");
    D.RemoveControl(Block("Block2"));
    D.PushUndoStack("Delete");
    EXPECT_EQ(D.UndoActionName(), "Delete");
    EXPECT_TRUE(D.CanUndo());
    EXPECT_FALSE(D.CanRedo());

    // Takes back "Delete" and lands on the state recorded by "Move": Block2 exists again and Left
    // is still 100.
    D.Undo();
    ASSERT_NE(Block("Block2"), nullptr);
    EXPECT_EQ(Block("Block1")->Left, 100);
    EXPECT_EQ(D.UndoActionName(), "Move");
    EXPECT_EQ(D.RedoActionName(), "Delete");
    // The last selected control is selected again.
    ASSERT_EQ(D.SelectedCount(), 1);
    EXPECT_EQ(D.Selected(0)->Name, "Block1");

    // The second undo reaches the snapshot from SetUp, where Left was 10. No step lies before it,
    // so CanUndo turns false.
    D.Undo();
    EXPECT_EQ(Block("Block1")->Left, 10);
    EXPECT_FALSE(D.CanUndo());
    D.Undo(); // nothing more: no change
    EXPECT_EQ(D.ControlCount(), 4);

    D.Redo();
    D.Redo();
    EXPECT_EQ(Block("Block2"), nullptr);
    EXPECT_FALSE(D.CanRedo());

    // A new step drops the steps that could be redone.
    D.Undo();
    // One undo has left "Delete" waiting to be redone; the new step takes its place, so that
    // branch is lost.
    D.PushUndoStack("Other");
    EXPECT_FALSE(D.CanRedo());
}

// The limit counts snapshots, not undos. One of them is the state that undoing ends in, so 20 kept
// snapshots allow 19 undos.
TEST_F(DiagramFixture, UndoKeepsAtMostTwentySteps)
{
    for (int i = 0; i < 30; ++i) {
        Block("Block1")->Left = i;
        D.PushUndoStack(QStringLiteral("Step%1").arg(i));
    }
    EXPECT_EQ(D.UndoStepCount(), TDiagram::MaxUndoSteps);
    int undone = 0;
    while (D.CanUndo()) {
        D.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, TDiagram::MaxUndoSteps - 1);
    // Step0 to Step29 set Left to their own number. The last 20 of them are Step10 to Step29, so
    // 19 undos from Step29 end at Step10 with Left at 10.
    EXPECT_EQ(Block("Block1")->Left, 10); // the oldest kept snapshot
}

// Steps that record only what changed give back every state exactly, whether they were told which controls
// changed or compared them all, with controls added, deleted, reordered, renamed and grouped between them, and a
// control moved without being named.
TEST_F(DiagramFixture, UndoAndRedoGiveBackEveryRecordedStateExactly)
{
    // states[i] is the text expected at undo step i; entry 0 belongs to the snapshot taken by
    // SetUp.
    QStringList states{D.SaveToText()};
    // Makes the change, pushes its step and records the resulting text, in that order, so that
    // states and the undo stack grow together. A list tells the diagram which controls to look at,
    // an empty list names none, and nullopt uses the overload that gets no list.
    auto step = [&](const char* name, const std::function<void()>& change, std::optional<QList<TDiagramControl*>> changed) {
        change();
        if (changed)
            D.PushUndoStack(QLatin1String(name), *changed);
        else
            D.PushUndoStack(QLatin1String(name));
        states << D.SaveToText();
    };
    using Controls = QList<TDiagramControl*>;
    // The list is an argument and so is built before the change runs. Its pointers must still be
    // valid afterwards, which is why the step that deletes a block passes nullopt instead.
    step("Move", [&] { D.MoveControl(Block("Block1"), 1, 0); }, Controls{Block("Block1")});
    for (const char* name : {"Block1", "Block2", "Block3"})
        step("Inspector change", [&] {
            Block(name)->EnsureTextCell().Text = QStringLiteral("Text of %1").arg(name);
            Block(name)->Color = 0x123456;
            Block(name)->Left += 0.25;
        }, Controls{Block(name)});
    step("addComponent", [&] {
        auto b = std::make_unique<TDiagramBlock>();
        b->Name = "Block4";
        D.AddControl(std::move(b));
    }, std::nullopt);
    step("Delete", [&] { D.RemoveControl(Block("Block3")); }, std::nullopt);
    // No property of a control changes, just the order in the diagram. The empty list must not
    // keep the new order from being recorded.
    step("Order", [&] { D.BringToFront(Block("Block1")); }, Controls{});
    // Block2 is looked up for the list before the lambda renames it; a lookup by the old name
    // afterwards would find nothing.
    step("Change Name", [&] { Block("Block2")->Name = "Renamed"; }, Controls{Block("Block2")});
    // Besides the block's layer number, the diagram's own layer list and active mask change here,
    // and the list of controls cannot name those.
    step("Layer", [&] {
        D.AddLayer("Layer1");
        D.SetLayerActive(1, true);
        Block("Block4")->LayerNumber = 1;
    }, Controls{Block("Block4")});
    // The line is moved without being named; a picture gives the block a property it did not have.
    step("Inspector change", [&] {
        D.FindControl("Line1")->MoveBy(3, 4);
        Block("Block1")->Picture.Bytes = QByteArray("\x01\x02\x03", 3);
    }, Controls{Block("Block1")});
    step("Select", [&] { D.Select(Block("Block4"), false); }, Controls{});
    D.Select(Block("Block1"), false);
    D.Select(Block("Renamed"), true);
    D.GroupSelected("Group1");
    // GroupSelected pushes an undo step by itself, so just the text is added here. Going through
    // step() would push a second one and shift the indexes.
    states << D.SaveToText();
    // Moving the group moves its members too, so the list passed is the selection together with
    // the members.
    step("Move", [&] { D.MoveControl(D.FindControl("Group1"), 0, 2); }, D.SelectionWithMembers());
    // The first snapshot and 13 steps make 14, below the limit of 20, so none has been dropped. If
    // the counts differed, the loops below would compare against the wrong states.
    ASSERT_EQ(D.UndoStepCount(), states.size());

    // The last entry is the current state, so the first undo must give the one before it: index
    // 12, then down to 0.
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        D.Undo();
        EXPECT_EQ(D.SaveToText(), states[i]) << "undone to step " << i;
    }
    EXPECT_FALSE(D.CanUndo());
    for (int i = 1; i < states.size(); ++i) {
        D.Redo();
        EXPECT_EQ(D.SaveToText(), states[i]) << "redone to step " << i;
    }
    EXPECT_FALSE(D.CanRedo());

    // A step after undoing drops what could be redone and is undone to where it began.
    for (int i = 0; i < 4; ++i)
        D.Undo();
    // Four undos from index 13 lead to index 9, the "Layer" step, in which Block4 exists and can
    // be moved.
    const QString before = D.SaveToText();
    D.MoveControl(Block("Block4"), 5, 5);
    D.PushUndoStack("Move", {Block("Block4")});
    EXPECT_FALSE(D.CanRedo());
    D.Undo();
    EXPECT_EQ(D.SaveToText(), before);
}

// When a step records just its differences, an older one has to supply the rest. Dropping the
// oldest steps must therefore leave the first kept one able to rebuild the whole diagram.
TEST_F(DiagramFixture, TheOldestKeptStepIsWholeAfterManySmallSteps)
{
    QStringList states;
    for (int i = 0; i < 30; ++i) {
        // Even rounds move Block2 and odd rounds Block1, so each step names one block and the
        // position of the other has to come from earlier steps.
        D.MoveControl(Block(i % 2 ? "Block1" : "Block2"), 1, 0);
        D.PushUndoStack(QStringLiteral("Move"), {Block(i % 2 ? "Block1" : "Block2")});
        states << D.SaveToText();
    }
    // Index of the current state, 29. It falls by one with each undo, and 19 undos bring it to 10,
    // which is 30 less the 20 kept steps.
    int kept = int(states.size()) - 1;
    while (D.CanUndo()) {
        D.Undo();
        EXPECT_EQ(D.SaveToText(), states[--kept]);
    }
    EXPECT_EQ(kept, 30 - TDiagram::MaxUndoSteps);
    while (D.CanRedo())
        D.Redo();
    EXPECT_EQ(D.SaveToText(), states.last());
}

// A group holds the names of its members while the members stay controls of the diagram, so they
// can still be found, moved and removed one by one.
TEST_F(DiagramFixture, GroupsHoldMembersByNameAndStream)
{
    D.Select(Block("Block1"));
    D.Select(Block("Block3"));
    TGroupBlock* group = D.GroupSelected();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Members, QStringList({"Block1", "Block3"}));
    // The group's corner takes the smallest Left and Top of its members: Block1 is at (10,5) and
    // Block3 at (30,15), which gives (10,5).
    EXPECT_EQ(group->Left, 10);
    EXPECT_EQ(group->Top, 5);
    EXPECT_EQ(D.GroupOf(Block("Block3")), group);
    D.MoveControl(group, 5, 0);
    // The group passes its move on to the members: 30 + 5 = 35.
    EXPECT_EQ(Block("Block3")->Left, 35);

    const QString text = D.SaveToText();
    // A member is written as a reference to a control of the owner, not nested inside the group,
    // so loading has to find the control again by name.
    EXPECT_TRUE(text.contains("DControl = __DSOwner___.Block1"));
    TDiagram copy;
    ASSERT_TRUE(copy.LoadFromText(text));
    EXPECT_EQ(copy.SaveToText(), text);
    auto* g = dynamic_cast<TGroupBlock*>(copy.FindControl(group->Name));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Members, group->Members);

    D.Ungroup(group);
    EXPECT_EQ(D.GroupOf(Block("Block3")), nullptr);
    // Ungroup ends with two controls selected, whereas UngroupSelected, used in a later test, ends
    // with none.
    EXPECT_EQ(D.SelectedCount(), 2);
    // Removing a member takes it out of its group.
    D.Select(Block("Block1"), false);
    D.Select(Block("Block2"));
    TGroupBlock* g2 = D.GroupSelected();
    D.RemoveControl(Block("Block2"));
    // The group itself stays, even with a single member left.
    EXPECT_EQ(g2->Members, QStringList({"Block1"}));
}

TEST_F(DiagramFixture, ClipboardPasteRenamesTakenNames)
{
    D.Select(Block("Block1"));
    D.Select(Block("Block2"));
    const QString text = D.CopySelectionText();
    QStringList pasted;
    QString error;
    ASSERT_TRUE(D.PasteText(text, &pasted, &error)) << error.toStdString();
    // Block1 to Block3 are taken, so the two copies get the next free numbers. The names are given
    // back in paste order, and the copies become the new selection.
    EXPECT_EQ(pasted, QStringList({"Block4", "Block5"}));
    EXPECT_EQ(D.ControlCount(), 6);
    EXPECT_EQ(D.SelectedCount(), 2);
    EXPECT_EQ(D.Selected(0)->Name, "Block4");
    // One unknown class makes the whole paste fail. The error names the class, and the count below
    // shows that no control was added.
    EXPECT_FALSE(D.PasteText("object TatDiagram\r\n  object X: TNoSuch\r\n  end\r\nend\r\n", &pasted, &error));
    EXPECT_TRUE(error.contains("TNoSuch"));
    EXPECT_EQ(D.ControlCount(), 6);
    EXPECT_FALSE(TDiagram::ClipboardMimeType().isEmpty());
}

TEST_F(DiagramFixture, DiagramSettingsStreamAndBadTextLeavesItUnchanged)
{
    D.Zoom = 200;
    D.Color = 0x5C5C5C;
    D.SnapGrid.SizeX = 5;
    D.SnapGrid.PenColor = clRed;
    D.LeftRuler.Visible = true;
    D.Page.PaperName = "320x240";
    // This value needs the full precision of a double in the text; fewer digits would read back as
    // a different number and fail the exact comparison below.
    D.Page.PaperWidthMM = 423.3333333333333;
    D.Page.Orientation = TPageOrientation::poPortrait;
    D.AddLayer("Top");
    // Sets bit 2 although the diagram has just layers 0 and 1. The mask is streamed as it is, not
    // trimmed to the existing layers.
    D.ActiveLayers = 4;
    D.Name = "Diagram1";
    const QString text = D.SaveToText();
    EXPECT_TRUE(text.startsWith("object TatDiagram\r\n")); // written with its name empty
    EXPECT_TRUE(D.SaveToText(true).startsWith("object Diagram1: TatDiagram\r\n"));

    TDiagram copy;
    ASSERT_TRUE(copy.LoadFromText(text));
    EXPECT_EQ(copy.Zoom, 200);
    EXPECT_EQ(copy.Page.PaperWidthMM, 423.3333333333333);
    EXPECT_EQ(copy.Page.Orientation, TPageOrientation::poPortrait);
    EXPECT_EQ(copy.Layers.size(), 2);
    EXPECT_EQ(copy.ActiveLayers, 4u);
    EXPECT_EQ(copy.SaveToText(), text);

    QString error;
    // QString::replace works in place, so a copy is changed and the good text is left alone.
    const QString bad = QString(text).replace("Zoom = 200", "Zoom = 'big'");
    EXPECT_FALSE(copy.LoadFromText(bad, &error));
    EXPECT_TRUE(error.contains("Zoom"));
    EXPECT_EQ(copy.ControlCount(), 4);
    EXPECT_FALSE(copy.LoadFromText("object TSomethingElse\r\nend\r\n", &error));
    // Layer numbers run from 0 to 63, so 99 makes the load fail although the text itself is well
    // formed. The four controls loaded earlier must survive each of these failures.
    EXPECT_FALSE(copy.LoadFromText("object TatDiagram\r\n  object B: TDiagramBlock\r\n    LayerNumber = 99\r\n"
                                   "  end\r\nend\r\n",
                                   &error));
    EXPECT_EQ(copy.ControlCount(), 4);
}

// The recording canvas keeps operations in the order of the calls, so the indexes give the order
// from bottom to top: each later operation is drawn over the earlier ones.
TEST_F(DiagramFixture, BlockPaintOrderAndDrawBlockHook)
{
    TDiagramBlock* b = Block("Block1");
    b->TextCells.append(TTextCell());
    b->TextCells[0].Text = "Hi";
    b->Shadow.Visible = true;
    TRecordingCanvas canvas;
    b->Paint(canvas);
    ASSERT_EQ(canvas.Ops.size(), 4u);
    EXPECT_EQ(canvas.Ops[0].Kind, TCanvasOp::OpFill); // shadow
    EXPECT_EQ(canvas.Ops[0].Brush.Color, clGray);
    EXPECT_EQ(canvas.Ops[1].Kind, TCanvasOp::OpFill); // background
    EXPECT_EQ(canvas.Ops[2].Kind, TCanvasOp::OpStroke); // outline
    EXPECT_EQ(canvas.Ops[3].Kind, TCanvasOp::OpText); // text cells
    // The position is the block's own (10,5), and the size is the 50 by 50 a block has when none
    // is set.
    EXPECT_EQ(canvas.Ops[3].Rect, QRectF(10, 5, 50, 50));

    int hookCalls = 0;
    // Setting handled replaces the shadow, the background and the outline. The text is still drawn
    // by the block, so one operation remains of the four.
    D.OnDrawBlock = [&](const TDiagramBlock&, TCanvas&, bool& handled) {
        ++hookCalls;
        handled = true;
    };
    TRecordingCanvas hooked;
    b->Paint(hooked);
    EXPECT_EQ(hookCalls, 1);
    ASSERT_EQ(hooked.Ops.size(), 1u);
    EXPECT_EQ(hooked.Ops[0].Kind, TCanvasOp::OpText);
}

TEST(DiagramPainting, UnitSquareMapsOntoTheRotatedBlock)
{
    TDiagramBlock b;
    b.Left = 100;
    b.Top = 50;
    b.Width = 40;
    b.Height = 20;
    EXPECT_EQ(b.UnitMap().map(QPointF(0, 0)), QPointF(100, 50));
    // The mapped square runs from 0 to 100 on each side, so (100,100) is the lower right corner:
    // 100 + 40 and 50 + 20.
    EXPECT_EQ(b.UnitMap().map(QPointF(100, 100)), QPointF(140, 70));
    b.Angle = 90; // clockwise around the centre (120, 60)
    // The corner (100,50) lies at (-20,-10) from the centre. A clockwise quarter turn with y
    // pointing down makes that (10,-20), which is the point (130,40). The comparison allows a tiny
    // difference because the sine and cosine are rounded.
    const QPointF p = b.UnitMap().map(QPointF(0, 0));
    EXPECT_NEAR(p.x(), 130, 1e-9);
    EXPECT_NEAR(p.y(), 40, 1e-9);
}

TEST(DiagramPainting, RendersToAnImage)
{
    TDiagram d;
    d.Color = clBlack;
    auto b = std::make_unique<TDiagramBlock>();
    b->Left = 10;
    b->Top = 10;
    b->Width = 20;
    b->Height = 20;
    b->Color = clRed;
    b->Pen.Style = TPenStyle::psClear;
    d.AddControl(std::move(b));
    // A scale of 2 doubles both sides to 80 pixels. Pixel (40,40) is then the point (20,20), the
    // middle of the red block, and pixel (5,5) lies at about (2.5,2.5), outside it.
    const QImage image = d.RenderToImage(40, 40, 2.0);
    ASSERT_EQ(image.size(), QSize(80, 80));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(40, 40)), QColor(Qt::red));

    // An absurd page size from a file is drawn smaller, within 16M pixels, keeping its shape.
    const QImage huge = d.RenderToImage(100000, 50000, 1.0);
    // The product is taken in 64 bits, since two large int sides could overflow when multiplied.
    EXPECT_LE(qint64(huge.width()) * huge.height(), 4096ll * 4096ll);
    EXPECT_NEAR(double(huge.width()) / huge.height(), 16384.0 / 16384.0 * 1.0, 0.01); // both sides hit 16384 first
    // A comparison with NaN is false, so a simple range check can let it through; the call must
    // still give an image.
    EXPECT_FALSE(d.RenderToImage(40, 40, std::nan("")).isNull());
}

TEST(ControlRegistry, ReusesEntriesByClassName)
{
    TControlRegistry r;
    r.Register("TA", "A", "One");
    r.Register("TB", "B", "Two");
    // Registering a class name again changes the caption of the existing entry instead of adding a
    // third, and its category is still listed once.
    r.Register("TA", "A2", "One");
    ASSERT_EQ(r.Entries().size(), 2);
    EXPECT_EQ(r.Find("TA")->Caption, "A2");
    EXPECT_EQ(r.FindByCaption("B")->ClassName, "TB");
    EXPECT_EQ(r.Categories(), QStringList({"One", "Two"}));
}

TEST(MouseRules, RestrictionsLimitOnlyTheMouse)
{
    TDiagramBlock b;
    b.Width = 40;
    b.Height = 20;
    b.MinWidth = 6;
    b.MinHeight = 6;
    // Width and height are raised to their minimum separately: 2 and 3 both become 6.
    EXPECT_EQ(ConstrainMouseResize(b, QRectF(0, 0, 2, 3)), QRectF(0, 0, 6, 6));
    b.Restrictions = Restrict(TRestriction::crKeepRatio);
    // The ratio comes from the block's current size, 40 to 20. The new width of 80 decides, so the
    // height becomes 40 and the 10 asked for is ignored.
    EXPECT_EQ(ConstrainMouseResize(b, QRectF(0, 0, 80, 10)), QRectF(0, 0, 80, 40));
    // A width of 7 would give a height of 3.5, below the minimum of 6. The height is raised to 6
    // and the width follows to 12, which keeps both rules.
    EXPECT_EQ(ConstrainMouseResize(b, QRectF(0, 0, 7, 10)), QRectF(0, 0, 12, 6));
    b.Restrictions = Restrict(TRestriction::crNoResize) | Restrict(TRestriction::crNoRotation);
    // With resizing barred the block's present rectangle comes back, so the new position is
    // refused along with the new size.
    EXPECT_EQ(ConstrainMouseResize(b, QRectF(5, 5, 80, 10)), QRectF(0, 0, 40, 20));
    EXPECT_FALSE(CanRotateByMouse(b));
    EXPECT_TRUE(CanLinkByMouse(b));
    // A setter is never limited.
    b.Width = 1;
    EXPECT_EQ(b.Width, 1);
}

TEST_F(DiagramFixture, GroupPushesItsUndoStepAndCommandsOnTheSelection)
{
    D.Select(Block("Block1"));
    D.Select(Block("Block2"));
    TGroupBlock* g = D.GroupSelected("GroupObj1");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Name, "GroupObj1");
    EXPECT_EQ(D.UndoActionName(), "Group");
    // Undoing removes the group, so g is not used from here on and the group is looked up by name.
    D.Undo();
    EXPECT_EQ(D.FindControl("GroupObj1"), nullptr);
    D.Redo();
    ASSERT_NE(D.FindControl("GroupObj1"), nullptr);

    D.Select(D.FindControl("GroupObj1"), false);
    D.UngroupSelected();
    EXPECT_EQ(D.FindControl("GroupObj1"), nullptr);
    EXPECT_EQ(D.SelectedCount(), 0);

    D.Select(Block("Block1"));
    D.Select(Block("Block3"));
    D.DeleteSelected();
    // Block2 and the line are left.
    EXPECT_EQ(D.ControlCount(), 2);
    EXPECT_EQ(D.SelectedCount(), 0);

    D.SetZoom(5000);
    // SetZoom keeps the zoom within 1 to 1000.
    EXPECT_EQ(D.Zoom, 1000);
    D.SetZoom(0);
    EXPECT_EQ(D.Zoom, 1);
    // Block2 (20,10)-(70,60) and the line (0,0)-(100,100): fit into 50 x 200.
    EXPECT_EQ(D.ControlsBounds(), QRectF(0, 0, 100, 100));
    // The width allows 50 / 100, the height 200 / 100. The smaller factor wins, since the larger
    // would push the drawing out of the area; as a percentage it is 50.
    EXPECT_EQ(D.FitZoom(QSizeF(50, 200)), 50);
}

TEST(PainterCanvas, NoMoreTextIsLaidOutThanTheAreaCanShow)
{
    EXPECT_EQ(TextShownIn(QStringLiteral("a\r\nb"), QSizeF(100, 40), 10), QStringLiteral("a\nb"));
    // In an area 100 wide and 20 high with a line height of 16, 20 / 16 rounds up to 2 rows, and
    // glyphs at least 2 wide fit 50 to a row. With the margins added, the bound is 3 * 53 = 159
    // characters out of more than eight million.
    const QString huge(8 * 1024 * 1024, u'x');
    // Rows of at least the line height, glyphs at least an eighth of it wide, one break per row.
    EXPECT_LE(TextShownIn(huge, QSizeF(100, 20), 16).size(), (2 + 1) * (50 + 1 + 2));
    // An empty area and a line height of zero must neither divide by zero nor let the whole text
    // through.
    EXPECT_TRUE(TextShownIn(huge, QSizeF(0, 0), 0).size() <= 4);

    // Painting a block with a caption of millions of characters takes no longer than a short one.
    QImage image(200, 100, QImage::Format_ARGB32);
    QPainter painter(&image);
    TPainterCanvas canvas(painter);
    TFontSpec font;
    TTextOptions options;
    options.WordWrap = true;
    QElapsedTimer clock;
    clock.start();
    canvas.DrawText(QRectF(0, 0, 200, 100), huge, font, options);
    options.Clip = true;
    canvas.DrawText(QRectF(0, 0, 200, 100), huge, font, options);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(DiagramFixture, TheTextWriterGivesTheTextOfThePropertyLists)
{
    // Written straight from the controls or from their property lists, the component text is the same.
    Block("Block1")->Hint = QStringLiteral("it's\r\n'quoted' #9") + QChar(0x20AC);
    Block("Block2")->Picture.Bytes = QByteArray(70, '\x5A');
    Block("Block3")->Angle = 12.5;
    // Negative zero compares equal to zero but can be printed with a sign, so both ways of writing
    // have to treat it alike.
    Block("Block3")->Top = -0.0;
    auto group = std::make_unique<TGroupBlock>();
    group->Name = "GroupObj1";
    group->Members = {"Block1", "Block2"};
    D.AddControl(std::move(group));
    D.Page.PaperWidthMM = 423.3333333333333;
    D.SnapGrid.Lines = false;
    D.AddLayer("Top");
    D.Name = "Diagram1";
    // Both switches change what is written, so the two ways are compared in each of the four
    // combinations.
    for (const bool writeName : {false, true})
        for (const bool controlsOnly : {false, true}) {
            QString direct;
            TComponentTextWriter writer(direct);
            D.WriteText(writer, writeName, controlsOnly);
            EXPECT_EQ(direct, WriteComponentText(D.ToStreamObject(writeName, controlsOnly)))
                << writeName << controlsOnly;
        }
    EXPECT_EQ(D.SaveToText(), WriteComponentText(D.ToStreamObject()));

    // Into bytes the text is encoded on the way; what the code page lacks and line breaks of its own are told.
    QByteArray bytes;
    {
        TComponentTextWriter writer(bytes);
        D.WriteText(writer);
        // Both answers are read after WriteText, when the whole text has passed through the
        // writer.
        EXPECT_TRUE(writer.Encodable());
        EXPECT_TRUE(writer.WholeLines());
    }
    QByteArray expected;
    // The euro sign in the hint is part of Windows-1252, so encoding succeeds although the
    // character lies far above 255.
    ASSERT_TRUE(EncodeWin1252(D.SaveToText(), expected));
    EXPECT_EQ(bytes, expected);
    // A line break inside a name splits a line of the text, which WholeLines reports. The
    // character given to the layer name below has no place in Windows-1252, which Encodable
    // reports.
    Block("Block1")->Name = "Block\n1";
    Block("Block2")->LayerName = QString(QChar(0x4E2D));
    QByteArray more;
    TComponentTextWriter writer(more);
    D.WriteText(writer);
    EXPECT_FALSE(writer.WholeLines());
    EXPECT_FALSE(writer.Encodable());
}
