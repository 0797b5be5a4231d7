// The editing commands on the current screen and the screen import, over the main window's state.
#include <gtest/gtest.h>

#include "support/ProjectTestSupport.h"

#include "app/EditCommands.h"
#include "app/MainState.h"
#include "app/ScreenCommands.h"
#include "app/ScreenImport.h"
#include "components/KvInterfaces.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"
#include "project/MyScreen.h"
#include "project/ProjectFile.h"
#include "project_settings/ProjectSettings.h"

namespace {

// The editing tests share one in-memory project with a current screen. The helpers put controls
// straight into the diagram and select them, so a command under test starts from a known state and
// none of its own steps have run before it.
struct TEditFixture : TDialogsTest {
    // The order of these members matters: Screens is built on State, and Edit on both, so each
    // must be declared after what it refers to.
    TMainState State;
    TScreenCommands Screens{State};
    TEditCommands Edit{State, Screens};
    QString Clipboard;

    void SetUp() override
    {
        // The project starts on a classic controller. Tests of EVE controls set "FT810" themselves
        // before they add or import anything.
        Select480x272(State.Project.Settings());
        State.Project.Settings().SetControllerName("SSD1963");
        State.ProjectFileName = Folder.File("p.lmdk");
        // The clipboard is a plain string of the fixture, so copy and paste neither depend on the
        // desktop's clipboard nor change it, and a test can put broken text there.
        Edit.ReadClipboard = [this] { return Clipboard; };
        Edit.WriteClipboard = [this](const QString& text) { Clipboard = text; };
        // The current screen comes from this call. D() and Add() dereference it without a check,
        // so it has to run before either is used.
        Screens.actNewScreenExecute();
    }
    // The diagram is looked up on each call, so after a change of current screen the helpers work
    // on the new one.
    TDiagram& D() { return *State.CurrentScreen->Diagram(); }
    // The position is applied to blocks only; for a control of another class left and top are
    // ignored.
    TDiagramControl* Add(const QString& className, double left = 0, double top = 0)
    {
        TDiagramControl* c = D().AddControl(D().CreateControl(className));
        // Cutting four characters drops "TDgr", so the first "TDgrBox" is named "Box1". The dialog
        // texts expected below rely on these names.
        c->Name = D().UniqueName(className.mid(4));
        if (auto* b = dynamic_cast<TDiagramBlock*>(c)) {
            b->Left = left;
            b->Top = top;
        }
        return c;
    }
    // The old selection is dropped first, so exactly the given controls are asked for; the flag
    // lets each call add to the ones before it.
    void Select(std::initializer_list<TDiagramControl*> controls)
    {
        D().ClearSelection();
        for (TDiagramControl* c : controls)
            D().Select(c, true);
    }
};

TEST_F(TEditFixture, ControlBoundsOfBlocksRaisedEveControlsAndLines)
{
    auto* box = dynamic_cast<TDiagramBlock*>(Add("TDgrBox", 10, 20));
    box->Width = 30;
    box->Height = 40;
    // The values follow the numeric order of TBoundKind, which the loop casts from 0 to 5. The far
    // edges are sums: right is 10 + 30 = 40 and bottom is 20 + 40 = 60. Reordering the enumeration
    // breaks this table.
    const double expected[] = {10, 20, 30, 40, 40, 60};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(TEditCommands::GetControlBound(box, TBoundKind(k)), expected[k]) << k;

    State.Project.Settings().SetControllerName("FT810");
    auto* keys = dynamic_cast<TDiagramBlock*>(Add("TDgrEveKeys", 10, 20));
    auto* button = dynamic_cast<TDiagramBlock*>(Add("TDgrEveButton", 10, 20));
    ASSERT_TRUE(keys && button);
    for (TDiagramBlock* b : {keys, button}) {
        // Not flat means raised, and a raised EVE control has bounds that differ from its stored
        // numbers. The difference depends on the class and the edge, so both classes get the same
        // position and size here.
        Kv<IKvFlat>(b)->SetFlat(false);
        b->Width = 30;
        b->Height = 40;
    }
    // The raised keys start half a unit in, at 10.5, and end one unit further out: right is 10 +
    // 30 + 1 = 41, bottom is 20 + 40 + 1 = 61.
    EXPECT_EQ(TEditCommands::GetControlBound(keys, TBoundKind::Left), 10.5);
    EXPECT_EQ(TEditCommands::GetControlBound(keys, TBoundKind::Right), 41);
    EXPECT_EQ(TEditCommands::GetControlBound(keys, TBoundKind::Bottom), 61);
    // For the raised button the height grows by a half to 40.5, while its bottom stays at the
    // plain 20 + 40 = 60. The bottom is therefore not simply top plus the reported height.
    EXPECT_EQ(TEditCommands::GetControlBound(button, TBoundKind::Height), 40.5);
    EXPECT_EQ(TEditCommands::GetControlBound(button, TBoundKind::Bottom), 60);
    // Once flat, the button reads its stored left again, with no correction.
    Kv<IKvFlat>(button)->SetFlat(true);
    EXPECT_EQ(TEditCommands::GetControlBound(button, TBoundKind::Left), 10);

    // A line drawn upward and leftward is read by its smaller and larger ends.
    auto* line = dynamic_cast<TDiagramLine*>(D().AddControl(std::make_unique<TDiagramLine>()));
    ASSERT_TRUE(line);
    line->Points = {QPointF(50, 80), QPointF(20, 10)};
    EXPECT_EQ(TEditCommands::GetControlBound(line, TBoundKind::Left), 20);
    EXPECT_EQ(TEditCommands::GetControlBound(line, TBoundKind::Top), 10);
    EXPECT_EQ(TEditCommands::GetControlBound(line, TBoundKind::Right), 50);
    EXPECT_EQ(TEditCommands::GetControlBound(line, TBoundKind::Height), 70);
    // Setting the left bound moves the whole line and does not stretch it. The smaller x goes from
    // 20 to 0, so both points shift by -20: 50 becomes 30, the y values stay, and so does the
    // order of the points.
    TEditCommands::SetControlBound(line, TBoundKind::Left, 0);
    EXPECT_EQ(line->Points[1], QPointF(0, 10));
    EXPECT_EQ(line->Points[0], QPointF(30, 80));
}

TEST_F(TEditFixture, AlignCommandsPushTheirStepAndHonourTheEnablingRules)
{
    TDiagramControl* a = Add("TDgrBox", 0, 0);
    TDiagramControl* b = Add("TDgrBox", 30, 5);
    Select({a, b});
    EXPECT_TRUE(Edit.AlignUpdate(TAlignCommand::AlignTop));
    // Two controls are enough to align but not to space equally, so the enabling rule differs by
    // command.
    EXPECT_FALSE(Edit.AlignUpdate(TAlignCommand::SpaceEquallyVert));
    Edit.AlignExecute(TAlignCommand::AlignTop);
    // The second box started at 5 and is brought to the first one's top, 0. The command itself
    // records the undo step under its own name and marks the project modified.
    EXPECT_EQ(TEditCommands::GetControlBound(b, TBoundKind::Top), 0);
    EXPECT_EQ(D().UndoActionName(), "AlignTop");
    EXPECT_TRUE(State.Modified);

    TDiagramControl* image = Add("TDgrImage", 50, 50);
    Select({a, image});
    // An image in the selection rules out resizing to the same width, yet aligning, which only
    // moves controls, stays enabled.
    EXPECT_FALSE(Edit.AlignUpdate(TAlignCommand::MakeSameWidth));
    EXPECT_TRUE(Edit.AlignUpdate(TAlignCommand::AlignLeft));
    // A locked layer among the selection disables rule A.
    D().Layers[0].Editable = false;
    EXPECT_FALSE(Edit.AlignUpdate(TAlignCommand::AlignLeft));
}

TEST_F(TEditFixture, DeleteAsksWithTheNamesAndDeletesOnlyThose)
{
    TDiagramControl* a = Add("TDgrBox");
    TDiagramControl* b = Add("TDgrCircle");
    Select({a});
    Dialogs.Answer(mrNo);
    Edit.actDeleteSelectedExecute();
    EXPECT_EQ(Dialogs.Last().Instruction, "Delete Box1 ?");
    EXPECT_EQ(Dialogs.Last().Content, "Are you sure you want to delete Box1 ?");
    EXPECT_EQ(Dialogs.Last().ExpandedText, "If you choose \"Yes\" selected object will be deleted");
    // After the answer No both controls are still there. A single name is shown without quotes,
    // unlike the list of names further down.
    EXPECT_EQ(D().ControlCount(), 2);

    // Several: a control on a locked layer is neither named nor deleted.
    D().AddLayer(QStringLiteral("Locked"));
    D().SetLayerVisible(1, true);
    D().Layers[1].Editable = false;
    TDiagramControl* c = Add("TDgrBox");
    c->LayerNumber = 1;
    Select({a, b, c});
    // The control on the locked layer is really selected, so its absence from the question below
    // comes from the lock and not from the selection.
    ASSERT_EQ(D().SelectedCount(), 3);
    Dialogs.Answer(mrYes);
    Edit.actDeleteSelectedExecute();
    EXPECT_EQ(Dialogs.Last().Instruction, "Delete \"Box1\", \"Circle1\" ?");
    EXPECT_EQ(Dialogs.Last().Content, "Are you sure you want to delete \"Box1\", \"Circle1\"  ?");
    EXPECT_EQ(Dialogs.Last().ExpandedText, "If you choose \"Yes\" all of the selected objects will be deleted.");
    // Of the three selected controls the two named ones go, and the one on the locked layer stays.
    ASSERT_EQ(D().ControlCount(), 1);
    EXPECT_EQ(D().Control(0)->Name, c->Name);
    // Nothing named: no question.
    Select({D().Control(0)});
    D().Select(D().Control(0));
    // The number of dialogs is noted first, as both controls selected next are on the locked layer
    // and the command must end without adding one.
    const size_t asked = Dialogs.Shown.size();
    TDiagramControl* d = Add("TDgrBox");
    d->LayerNumber = 1;
    Select({D().Control(0), d});
    Edit.actDeleteSelectedExecute();
    EXPECT_EQ(Dialogs.Shown.size(), asked);
}

TEST_F(TEditFixture, GroupingNamesTheGroupAndRefusesMixedLayers)
{
    TDiagramControl* a = Add("TDgrBox");
    TDiagramControl* b = Add("TDgrBox");
    Select({a, b});
    EXPECT_TRUE(Edit.actGroupSelectedsUpdate());
    Edit.actGroupSelectedsExecute();
    ASSERT_NE(D().FindControl("GroupObj1"), nullptr);
    // Grouping leaves nothing selected, so the next part has to make its own selection.
    EXPECT_EQ(D().SelectedCount(), 0);

    TDiagramControl* c = Add("TDgrBox");
    D().AddLayer(QStringLiteral("Top"));
    D().SetLayerVisible(1, true);
    TDiagramControl* e = Add("TDgrBox");
    e->LayerNumber = 1;
    Select({c, e});
    // Two selected controls would be enough for a group, as shown above, so the refusal that
    // follows can only come from their different layers.
    ASSERT_EQ(D().SelectedCount(), 2);
    Edit.actGroupSelectedsExecute();
    ASSERT_FALSE(Dialogs.Shown.empty());
    EXPECT_EQ(Dialogs.Last().Instruction, "Grouping objects");
    EXPECT_EQ(Dialogs.Last().Content, "You can not group objects placed on different layers.");
    EXPECT_EQ(D().FindControl("GroupObj2"), nullptr);
}

TEST_F(TEditFixture, PasteRefusesHiddenLayersAndFixesEveControls)
{
    State.Project.Settings().SetControllerName("FT810");
    TDiagramControl* saver = Add("TDgrEveScreenSaver");
    TDiagramControl* spinner = Add("TDgrEveSpinner");
    // The box is not copied. It makes the diagram hold three controls, so a full paste of two
    // gives the five expected below.
    Add("TDgrBox");
    Select({saver, spinner});
    Edit.actCopyExecute();
    ASSERT_FALSE(Clipboard.isEmpty());

    D().Layers[0].Visible = false;
    EXPECT_FALSE(Edit.actPasteExecute());
    EXPECT_EQ(Dialogs.Last().Content, "You can not paste object to layer if it is not visible. Make a layer visible "
                                      "first then paste an object.");
    D().Layers[0].Visible = true;
    ASSERT_TRUE(Edit.actPasteExecute());
    EXPECT_EQ(D().ControlCount(), 5);
    // The spinner was selected last and is last again after the paste, so the copied order is
    // kept.
    EXPECT_EQ(D().Control(D().ControlCount() - 1)->ClassName(), "TDgrEveSpinner");
    for (int i = 0; i < D().SelectedCount(); ++i) {
        // A screen saver found among the selected controls after the paste must be disabled.
        if (D().Selected(i)->ClassName() == "TDgrEveScreenSaver") {
            EXPECT_FALSE(Kv<IKvEnabled>(D().Selected(i))->GetEnabled());
        }
    }

    // Text that holds no readable object makes the paste return false, and the diagram keeps its
    // five controls.
    Clipboard = QStringLiteral("object : garbage");
    EXPECT_FALSE(Edit.actPasteExecute());
    EXPECT_EQ(D().ControlCount(), 5);
}

TEST_F(TEditFixture, UndoRedoRefillTheComponentsBoxAndRedoTakesTheLastLayer)
{
    // The stack is emptied so that the box's insertion is the step undone below. The step is
    // pushed after the box is added, under the name of the change just made.
    D().ClearUndoStack();
    Add("TDgrBox");
    D().PushUndoStack(QStringLiteral("Insert"));
    D().AddLayer(QStringLiteral("Second"));
    State.CurrentScreen->CurrentLayer = 0;
    // Add() goes straight to the diagram and leaves the components box alone, so it is filled by
    // hand here. Undo has to refill it by itself.
    Screens.FillComponentsList();
    EXPECT_EQ(Screens.ComponentsCBItems.size(), 1);
    Edit.actUndoExecute();
    EXPECT_EQ(D().ControlCount(), 0);
    EXPECT_TRUE(Screens.ComponentsCBItems.isEmpty());
    EXPECT_EQ(State.CurrentScreen->CurrentLayer, 0);
    Edit.actRedoExecute();
    EXPECT_EQ(D().ControlCount(), 1);
    // Undo left the current layer at 0, while redo moves it to the last layer the diagram then
    // has. The index is computed from the layer count at that moment.
    EXPECT_EQ(State.CurrentScreen->CurrentLayer, D().Layers.size() - 1);
}

TEST_F(TEditFixture, ZoomEntries)
{
    EXPECT_EQ(TEditCommands::ZoomBoxItems().first(), "500%");
    EXPECT_EQ(TEditCommands::ZoomBoxItems().last(), "10%");
    EXPECT_EQ(Edit.ZoomText, "150%");
    D().SetZoom(995);
    // A zoom step is 10, as the step from 75 to 65 below shows, so 995 would become 1005 and is
    // held at the maximum of 999.
    Edit.actZoomInExecute();
    EXPECT_EQ(D().Zoom, 999);
    EXPECT_EQ(Edit.ZoomText, "999%");
    EXPECT_TRUE(Edit.ScrollBarsVisible);
    // The diagram is set back to 100 directly, so the 999 expected next must come from limiting
    // the typed 1500.
    D().SetZoom(100);
    EXPECT_EQ(Edit.DgrZoomSelector1Enter("1500"), "999%");
    EXPECT_EQ(Edit.DgrZoomSelector1Enter("abc"), "999%"); // the previous zoom
    EXPECT_EQ(D().Zoom, 999);
    Edit.DgrZoomSelector1Change("75%");
    EXPECT_EQ(D().Zoom, 75);
    EXPECT_EQ(D().UndoActionName(), "Zoom");
    // Picking an entry records an undo step and remembers the zoom that was in force before, 999.
    EXPECT_EQ(Edit.PreviousZoom, 999);
    Edit.actZoomOutExecute();
    EXPECT_EQ(D().Zoom, 65);
    EXPECT_EQ(Edit.SliderPosition, 65);
}

TEST_F(TEditFixture, TagsInUse)
{
    TDiagramControl* a = Add("TDgrBox");
    a->Tag = 255;
    TDiagramControl* b = Add("TDgrBox");
    b->Tag = 7;
    EXPECT_TRUE(State.Project.IsTagUsed(State.CurrentScreen, 7));
    // A control does carry 255, yet it is not counted as a used tag. Zero is not counted either,
    // and without a screen no tag is in use.
    EXPECT_FALSE(State.Project.IsTagUsed(State.CurrentScreen, 255));
    EXPECT_FALSE(State.Project.IsTagUsed(State.CurrentScreen, 0));
    EXPECT_FALSE(State.Project.IsTagUsed(nullptr, 7));
}

TEST(ScreenImportLines, NamesGetTheDiagramAndScreensStayUnique)
{
    const QStringList lines = {"object Button1: TDgrButton",      "  DControl = __DSOwner___.Button1",
                               "object GroupObj1: TGroupBlock",   "\t\tObjectName=Button1",
                               "\tScreenName=Screen1",            "  Caption = 'object Button1: x'",
                               "object Box: TDgrBox"};
    // The names are stored in lower case and the check lowers its argument, so case does not
    // matter. "Screen1" and "Screen1_" are both taken, which leads to "Screen1__".
    const QStringList used = {"screen1", "screen1_"};
    const QStringList out = ScreenImport::AdjustImportedLines(lines, "D", [&](const QString& name) {
        return used.contains(name.toLower());
    });
    // The prefix goes to declared names and to what refers to them, after the owner's dot and in
    // ObjectName, so the links still match. Indentation is kept, and a caption that merely reads
    // like a declaration is untouched.
    EXPECT_EQ(out, (QStringList{"object D_Button1: TDgrButton", "  DControl = __DSOwner___.D_Button1",
                                "object D_GroupObj1: TGroupBlock", "\t\tObjectName=D_Button1",
                                "\tScreenName=Screen1__", "  Caption = 'object Button1: x'", "object D_Box: TDgrBox"}));

    QStringList eve = {"object Clock1: TDgrClock", "  Kind = TDgrClock"};
    // The list is changed in place, in the declaration and in the property value alike.
    EXPECT_TRUE(ScreenImport::ConvertOldEveClassNames(eve));
    EXPECT_EQ(eve, (QStringList{"object Clock1: TDgrEveClock", "  Kind = TDgrEveClock"}));
    EXPECT_TRUE(ScreenImport::ContainsEveObjects(eve));
    // Only a declared object counts; an EVE class name in a property value does not.
    EXPECT_FALSE(ScreenImport::ContainsEveObjects({"  Class = TDgrEveClock"}));
}

TEST_F(TEditFixture, ImportedScreenIsAddedWithUniqueNames)
{
    Add("TDgrButton");
    const QString scr = Folder.File("one.scr");
    // The screen is exported and read back into the same project, so its screen name and its
    // button name both clash with existing ones.
    ASSERT_TRUE(WriteTextFileLines(scr, ExportScreenLines(State.Project, *State.CurrentScreen)));
    ASSERT_TRUE(ScreenImport::ImportScreenFile(State, Screens, scr));
    ASSERT_EQ(State.Screens.size(), 2u);
    TMyScreen* imported = State.Screens[1].get();
    EXPECT_EQ(imported->Name, "Screen1_");
    // The control's prefix is taken from the imported diagram's own name, so the second "Button1"
    // differs from the first.
    const QString prefix = imported->Diagram()->Name + "_";
    ASSERT_EQ(imported->Diagram()->ControlCount(), 1);
    EXPECT_EQ(imported->Diagram()->Control(0)->Name, prefix + "Button1");
    EXPECT_EQ(Screens.ScreensCBItems, (QStringList{"Screen1", "Screen1_"}));

    // A classic project refuses EVE components; a bad file adds nothing.
    QStringList eveLines = {"object Diagram9: TatDiagram", "  object Clock1: TDgrEveClock", "  end", "end"};
    ASSERT_TRUE(WriteTextFileLines(scr, eveLines));
    EXPECT_FALSE(ScreenImport::ImportScreenFile(State, Screens, scr));
    EXPECT_EQ(Dialogs.Last().Content,
              "FT800 component detected. In order to use FT800 component change controller to FT800 (EVE).");
    ASSERT_TRUE(WriteTextFileLines(scr, {"object nothing"}));
    EXPECT_FALSE(ScreenImport::ImportScreenFile(State, Screens, scr));
    // Both refused files leave the project with the two screens it had.
    EXPECT_EQ(State.Screens.size(), 2u);
}

TEST_F(TEditFixture, EveImportConvertsTheFileToo)
{
    State.Project.Settings().SetControllerName("FT810");
    const QString scr = Folder.File("old.scr");
    ASSERT_TRUE(WriteTextFileLines(scr, {"object : TatDiagram", "  object Text1: TDgrText", "  end", "end"}));
    // What matters here is the file and not the import's result: it is read again from disk, and
    // the old class name in it must have been rewritten.
    ScreenImport::ImportScreenFile(State, Screens, scr);
    QStringList after;
    ASSERT_TRUE(ReadTextFileLines(scr, after));
    EXPECT_EQ(after[1], "  object Text1: TDgrEveText");
}

} // namespace
