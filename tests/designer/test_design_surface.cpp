// The design surface's handlers: drops and insertions, adaptation, fitting, hints, selection, keys.
#include "DesignTestSupport.h"

#include "components/PropertyIdSet.h"

#include <Qt>

namespace {

QRectF Bounds(const TDiagramControl* c)
{
    // A null control gives an empty rectangle, so a failed lookup shows up as a failed comparison
    // and not as a crash.
    return c ? c->BoundsRect() : QRectF();
}

// Plus and Equal share 187, so zooming in does not depend on which of the two Qt reports. A key
// with no number of its own, such as Shift, gives 0.
TEST(DesignKeys, QtKeysMapToTheHandlersKeyNumbers)
{
    const std::pair<int, int> cases[] = {
        {Qt::Key_Escape, 27}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39}, {Qt::Key_Down, 40},
        {Qt::Key_Delete, 46}, {Qt::Key_Insert, 45}, {Qt::Key_F12, 123}, {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187}, {Qt::Key_Minus, 189}, {Qt::Key_A, 'A'}, {Qt::Key_Z, 'Z'}, {Qt::Key_C, 67},
        {Qt::Key_5, '5'}, {Qt::Key_Shift, 0}};
    for (const auto& [qt, number] : cases)
        EXPECT_EQ(DesignKeyNumber(qt), number) << qt;
}

using DesignSurface = TDesignFixture;

TEST_F(DesignSurface, ADroppedLineSpansItsDefaultExtentFromTheDropPointAtTheZoom)
{
    D().Zoom = 200;
    ASSERT_TRUE(Surface.DragDrop("Line", 40, 60));
    auto* line = dynamic_cast<TDiagramLine*>(D().Control(D().ControlCount() - 1));
    ASSERT_NE(line, nullptr);
    // At zoom 200 the drop point is halved to (20, 30). The line's default extent of 100 by 50 is
    // added in display pixels and is not scaled, which gives (120, 80).
    EXPECT_EQ(line->Points[0], QPointF(20, 30));
    EXPECT_EQ(line->Points[1], QPointF(120, 80));
    EXPECT_EQ(D().UndoActionName(), "addComponent");
    EXPECT_EQ(D().SelectedCount(), 1);
    EXPECT_GE(Host.ModifiedCount, 1);
    EXPECT_EQ(Host.Text, line->Name);
}

TEST_F(DesignSurface, ADropBeyondTheDisplayCreatesNothingAndStillClearsThePalette)
{
    // The display of 320 by 240 covers 640 by 480 at this zoom, so 641 and 481 are the first whole
    // positions outside.
    D().Zoom = 200;
    const int steps = D().UndoStepCount();
    for (const QPointF p : {QPointF(641, 10), QPointF(10, 481)}) {
        // Set to a value other than 0 so that the check below proves the cursor was reset by the
        // refused drop.
        Host.Cursor = 105;
        const int cleared = Host.PaletteCleared;
        EXPECT_FALSE(Surface.DragDrop("Label", p.x(), p.y()));
        EXPECT_EQ(Host.Cursor, 0);
        EXPECT_EQ(Host.PaletteCleared, cleared + 1);
    }
    EXPECT_EQ(D().ControlCount(), 0);
    // A refused drop must leave no undo step, or the user could undo something that never
    // happened.
    EXPECT_EQ(D().UndoStepCount(), steps);
    EXPECT_TRUE(Surface.DragDrop("Label", 640, 480)); // the edge itself is inside
}

TEST_F(DesignSurface, TheDropCountsRulersAndScrolling)
{
    D().Zoom = 200;
    // The arguments after the drop point are the ruler sizes and then the scroll offsets. The
    // rulers are subtracted, the scrolling is added and the sum is divided by the zoom, which
    // gives (70, 50).
    ASSERT_TRUE(Surface.DragDrop("Box", 60, 80, 20, 20, 100, 40));
    EXPECT_EQ(Bounds(Last()).topLeft(), QPointF((60 - 20 + 100) / 2.0, (80 - 20 + 40) / 2.0));
    // Over the ruler itself nothing is placed.
    EXPECT_FALSE(Surface.DragDrop("Box", 10, 80, 20, 20, 0, 0));
}

TEST_F(DesignSurface, NewComponentsGetTag255TheCurrentLayerAndTheSettingsFonts)
{
    D().AddLayer("Layer1");
    Host.Rows.push_back({"1", "Layer1", "3"});
    // The selected row decides the layer of the new component, and the drop also makes it the
    // screen's current layer.
    Host.RowSelected = 1;
    TDgrComponent* button = Drop("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ClassName(), "TDgrButton");
    EXPECT_EQ(button->Tag, 255);
    EXPECT_EQ(button->LayerNumber, 1);
    EXPECT_EQ(Screen->CurrentLayer, 1);
    auto* text = Kv<IKvTextProperty>(button);
    EXPECT_EQ(text->GetFontName(), "Tahoma");
    EXPECT_EQ(text->GetFontSize(), 8);
    EXPECT_EQ(text->GetStartChar(), 32);
    EXPECT_EQ(text->GetEndChar(), 127);
    EXPECT_EQ(Host.Items, QStringList{button->Name});
}

TEST_F(DesignSurface, ANewEveTextTakesTheSystemFontAndPastedComponentsKeepTheirOwn)
{
    // Replaces the classic screen from SetUp, because the Eve components are to be created by a
    // factory that sees an Eve project.
    MakeScreen(true);
    TDgrComponent* text = Drop("EveText");
    ASSERT_NE(text, nullptr);
    auto* t = Kv<IKvTextProperty>(text);
    ASSERT_TRUE(t->GetSystemFont());
    EXPECT_EQ(t->GetFontName(), "Roboto");
    EXPECT_EQ(t->GetFontSize(), 8);
    EXPECT_EQ(t->GetStartChar(), 0);
    EXPECT_EQ(t->GetEndChar(), 127);

    // The font and tag are changed from the defaults for new components, so the paste would
    // visibly lose them if it were treated as a new drop.
    t->SetFontName("Nouveau IBM");
    text->Tag = 7;
    const QString copied = D().CopySelectionText();
    // The flag has to surround the paste, since the surface asks the host for it while components
    // are being added.
    Host.PastingNow = true;
    ASSERT_TRUE(D().PasteText(copied));
    Host.PastingNow = false;
    TDgrComponent* pasted = Last();
    EXPECT_EQ(pasted->Tag, 7);
    EXPECT_EQ(Kv<IKvTextProperty>(pasted)->GetFontName(), "Nouveau IBM");
}

TEST_F(DesignSurface, ANewSpinnerKnowsTheDisplayAndEverySpinnerIsDrawnLastInOrder)
{
    Host.Width = 480;
    Host.Height = 272;
    // The screen from SetUp was created with 320 by 240, so it is built again to take the new
    // display size.
    MakeScreen(true);
    TDgrComponent* s1 = Drop("EveSpinner");
    Drop("Box");
    TDgrComponent* s2 = Drop("EveSpinner");
    Drop("Circle");
    EXPECT_EQ(s1->FloatProp("DispWidth"), 480);
    EXPECT_EQ(s1->FloatProp("DispHeight"), 272);
    // Insertion order put the circle last; the surface moves both spinners over it, keeping their order.
    TDesignSurface::KeepSpinnerOnTop(&D());
    ASSERT_EQ(D().ControlCount(), 4);
    // The order was spinner, box, spinner, circle. Moving the spinners to the end gives box,
    // circle, first spinner, second spinner.
    EXPECT_EQ(D().Control(2), s1);
    EXPECT_EQ(D().Control(3), s2);
}

TEST_F(DesignSurface, CentringBringsBlocksInAndLinesKeepTheirExtent)
{
    TDgrComponent* box = Drop("Box");
    box->Left = 320;
    box->Top = 400;
    box->Width = 40;
    box->Height = 20;
    Surface.CenterIfOutsideDisplay(box);
    // The block is centred by its own size: Left becomes 140 and Top becomes 110.
    EXPECT_EQ(box->Left, (320 - 40) / 2.0);
    EXPECT_EQ(box->Top, (240 - 20) / 2.0);

    // This line is never added to a diagram; the surface needs only the control itself and the
    // display size.
    TDiagramLine line;
    line.Points = {QPointF(330, 250), QPointF(360, 290)};
    Surface.CenterIfOutsideDisplay(&line);
    // The line covers 30 by 40, so its first point goes to (145, 100). The second point moves by
    // the same amount, which keeps length and slope.
    EXPECT_EQ(line.Points[0], QPointF((320 - 30) / 2.0, (240 - 40) / 2.0));
    EXPECT_EQ(line.Points[1] - line.Points[0], QPointF(30, 40));
}

TEST_F(DesignSurface, EveAdaptationFixesGradientsTransparencyAndIdsButKeepsTags)
{
    TDgrComponent* box = Drop("Box");
    TDgrComponent* circle = Drop("Circle");
    TDgrComponent* label = Drop("Label");
    for (TDgrComponent* c : {box, circle}) {
        Kv<IKvColors>(c)->SetGradientVisible(true);
        Kv<IKvColors>(c)->SetTransparent(true);
        TPropertyIdSet ids = c->PropertySet;
        // These ids are added first so that their removal can be seen afterwards.
        ids.Include(42);
        ids.Include(16);
        ids.Include(17);
        c->PropertySet = ids;
    }
    box->Tag = 12;
    circle->Tag = 13;
    // Switched only after the drops, so the components start out as classic ones and the
    // adaptation has something to change.
    Host.Eve = true;
    Surface.AdaptScreenToController(*Screen);
    // A box keeps its gradient on Eve and gains ids for it, while a circle loses both the gradient
    // and id 42.
    EXPECT_TRUE(box->PropertySet.Contains(44) && box->PropertySet.Contains(50));
    EXPECT_TRUE(box->Gradient.Visible);
    EXPECT_FALSE(circle->Gradient.Visible);
    EXPECT_FALSE(circle->PropertySet.Contains(42));
    for (TDgrComponent* c : {box, circle}) {
        EXPECT_FALSE(c->Transparent);
        EXPECT_FALSE(c->PropertySet.Contains(16) || c->PropertySet.Contains(17));
    }
    // Touch tags survive a board change.
    EXPECT_EQ(box->Tag, 12);
    EXPECT_EQ(circle->Tag, 13);
    EXPECT_EQ(label->Tag, 255);
}

TEST_F(DesignSurface, EveImagesWithoutABitmapBecomeThePlaceholderWithOneWarningPerAdaptation)
{
    TDgrComponent* a = Drop("Image");
    TDgrComponent* b = Drop("Image");
    for (TDgrComponent* c : {a, b})
        c->Picture = TPictureData{TPictureFormat::pfJpeg, QByteArray("\xFF\xD8\xFF", 3)};
    Host.Eve = true;
    // Earlier messages are cleared so that the count below covers the adaptation alone: two JPEG
    // images, one message.
    Dialogs.Clear();
    Surface.AdaptScreenToController(*Screen);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Content,
              "FT8xx controller can only show Bitmaps. JPEG picture will be deleted from project. ");
    for (TDgrComponent* c : {a, b}) {
        // The placeholder name begins with a space, which belongs to the compared text.
        EXPECT_EQ(Kv<IKvPicture>(c)->GetPictureName(), " no image");
        EXPECT_EQ(c->Picture.Format, TPictureFormat::pfBitmap);
        EXPECT_EQ(c->Width, 89);
        EXPECT_EQ(c->Height, 89);
        EXPECT_EQ(c->PropertySet, TPropertyIdSet(0x80000003u, 0x878001FEu, 0x10000004u));
        EXPECT_EQ(Kv<IKvBlendColor>(c)->GetBlendColor(), 0xFFFFFFu);
        EXPECT_EQ(c->Restrictions, 0u);
    }
    // A later picture is not lost silently: the next adaptation warns again.
    a->Picture = TPictureData{TPictureFormat::pfJpeg, QByteArray("\xFF\xD8\xFF", 3)};
    Surface.AdaptScreenToController(*Screen);
    // The single warning is counted per adaptation and not per screen or session, so the second
    // call adds one more.
    EXPECT_EQ(Dialogs.Shown.size(), 2u);
}

TEST_F(DesignSurface, ClassicAdaptationGivesSystemFontComponentsAWindowsFont)
{
    MakeScreen(true);
    TDgrComponent* text = Drop("EveText");
    ASSERT_TRUE(text->BoolProp("SystemFont"));
    // Changes only the host's answer and leaves the screen in place, so the component keeps the
    // system font it was created with until it is adapted.
    Host.Eve = false;
    Surface.AdaptComponentToController(*text, false, false);
    EXPECT_FALSE(text->BoolProp("SystemFont"));
    // Nothing for a paste.
    text->SetBoolProp("SystemFont", true);
    Surface.AdaptComponentToController(*text, true, false);
    EXPECT_TRUE(text->BoolProp("SystemFont"));
}

TEST_F(DesignSurface, LabelsFitTheirTextAndRoundedBoxesTheirCorners)
{
    TDgrComponent* label = Drop("Label");
    Kv<IKvTextProperty>(label)->SetText("Hello");
    label->Width = 300;
    label->Height = 3;
    // The first fit starts too wide and too low, the second too narrow. Both must end at the same
    // size, because the result depends on the text and not on the previous size.
    Surface.FitBlocks(D());
    const double w = label->Width, h = label->Height;
    EXPECT_LT(w, 300);
    EXPECT_GT(h, 3);
    label->Width = 1;
    Surface.FitBlocks(D());
    EXPECT_EQ(label->Width, w);
    EXPECT_EQ(label->Height, h);

    TDgrComponent* box = Drop("Rounded Box");
    Kv<IKvCornerRadius>(box)->SetCornerRadius(10);
    box->Width = 5;
    box->Height = 5;
    Surface.FitBlocks(D());
    // The corners set a minimum size: for a radius of 10 it is 24, twice the radius plus 4.
    EXPECT_EQ(box->Width, 24);
    EXPECT_EQ(box->Height, 24);
}

TEST_F(DesignSurface, AGroupGrowsByItsOwnMembersGrowthNotTheLastFitted)
{
    TDgrComponent* a = Drop("Button", 10, 10);
    TDgrComponent* other = Drop("Button", 100, 100);
    Drop("Box", 200, 150);
    D().ClearSelection();
    D().Select(a, true);
    // Index 2 is the box dropped last, so the group holds the first button and the box, and the
    // other button stays outside.
    D().Select(D().Control(2), true);
    TGroupBlock* group = D().GroupSelected();
    ASSERT_NE(group, nullptr);
    Kv<IKvTextProperty>(a)->SetText("A much longer caption than fits");
    a->Width = 10;
    a->Height = 5;
    Surface.FitBlocks(D());
    // The other button is fitted after it and does not grow.
    EXPECT_EQ(Surface.GrowthOf(other->Name).Width, 0);
    // Growth is kept by control name, so fitting the second button later does not overwrite the
    // first one's value.
    const TBlockGrowth g = Surface.GrowthOf(a->Name);
    EXPECT_EQ(g.Width, 4);
    EXPECT_EQ(g.Height, 2);
    const double w = group->Width, h = group->Height;
    D().ClearSelection();
    D().Select(group, false);
    // The selected group takes over the growth of its member. The growth is used up by this, so
    // the repeated call below must not enlarge the group again.
    Surface.DControlResizing(D());
    EXPECT_EQ(group->Width, w + 4);
    EXPECT_EQ(group->Height, h + 2);
    Surface.DControlResizing(D()); // once
    EXPECT_EQ(group->Width, w + 4);
}

TEST_F(DesignSurface, HintsNameThePositionsByClass)
{
    TDgrComponent* label = Drop("Label", 10.5, 20);
    TDgrComponent* circle = Drop("Circle", 30, 40);
    TDgrComponent* box = Drop("Box", 11.5, 12);
    Drop("Line", 5, 6);
    auto* line = static_cast<TDiagramLine*>(D().Control(3));
    // A drop leaves the new control selected, and a selected control shows no hint.
    D().ClearSelection();
    circle->Height = 50;
    box->Width = 7;
    box->Height = 8;
    const QString crlf = "\r\n";
    // Halves go to the even neighbour: 10.5 is shown as 10 here, while the box at 11.5 is shown as
    // 12.
    EXPECT_EQ(Surface.HintText(D(), *label), label->Name + crlf + crlf + "Left : 10" + crlf + "Top  : 20");
    // The radius is half the height, so the height of 50 set above gives 25.
    EXPECT_EQ(Surface.HintText(D(), *circle), circle->Name + crlf + crlf + "Left   : 30" + crlf + "Top    : 40" +
                                                  crlf + "Radius : 25");
    EXPECT_EQ(Surface.HintText(D(), *box), box->Name + crlf + crlf + "Left   : 12" + crlf + "Top    : 12" + crlf +
                                               "Width  : 7" + crlf + "Height : 8");
    // The line was dropped at (5, 6) with the default extent of 100 by 50, so it ends at (105,
    // 56).
    EXPECT_EQ(Surface.HintText(D(), *line), line->Name + crlf + crlf + "First Left  : 5" + crlf +
                                                "First Top   : 6" + crlf + "Second Left : 105" + crlf +
                                                "Second Top  : 56");
    D().Select(box, false);
    EXPECT_TRUE(Surface.HintText(D(), *box).isEmpty()); // a selected control shows none
    Surface.ShowHints = false;
    EXPECT_TRUE(Surface.HintText(D(), *label).isEmpty());
}

TEST_F(DesignSurface, SelectionUpdatesTheComponentsBoxStatusBarAndLayerRow)
{
    TDgrComponent* a = Drop("Box", 10, 10);
    TDgrComponent* b = Drop("Box", 50, 10);
    TDgrComponent* c = Drop("Box", 90, 10);
    D().ClearSelection();
    // Clearing the selection also updates the status bar; no separate refresh is needed.
    EXPECT_EQ(Host.Status, "No object selected | Screen1");
    D().Select(a, true);
    EXPECT_EQ(Host.Text, a->Name);
    EXPECT_EQ(Host.Status, a->Name + " | Screen1");
    D().Select(b, true);
    D().GroupSelected();
    D().Select(c, true);
    // The group, its two members and the box: 3 outside groups in the box... the status counts them all.
    int all = D().SelectedCount();
    EXPECT_EQ(Host.Status, QString::number(all) + " objects selected | Screen1");
    int outside = 0;
    for (int i = 0; i < all; ++i)
        outside += D().GroupOf(D().Selected(i)) ? 0 : 1;
    EXPECT_EQ(Host.Text, QString::number(outside) + " objects selected");
}

TEST_F(DesignSurface, KeysRunTheMainWindowsCommandsOnlyWhereTheyMayAct)
{
    TDgrComponent* box = Drop("Box", 10, 10);
    // The drop has left an undo step, which would let Ctrl+Z through below.
    D().ClearUndoStack();
    EXPECT_TRUE(Surface.KeyDown(D(), 187, ssCtrl | ssShift));
    EXPECT_TRUE(Surface.KeyDown(D(), 189, 0));
    EXPECT_FALSE(Surface.KeyDown(D(), 'Z', ssCtrl)); // empty undo stack
    EXPECT_FALSE(Surface.KeyDown(D(), 'V', ssCtrl)); // nothing of ours on the clipboard
    D().Select(box, false);
    // The box is selected already, so the pending insertion is the only reason why copying is
    // refused here.
    D().InsertionMode = TInsertionMode::imClass;
    EXPECT_FALSE(Surface.KeyDown(D(), 'C', ssCtrl)); // an insertion is pending
    D().InsertionMode = TInsertionMode::imNone;
    EXPECT_TRUE(Surface.KeyDown(D(), 'C', ssCtrl));
    EXPECT_TRUE(Surface.KeyDown(D(), 'A', ssCtrl));
    // The host only records commands, so the box is still selected; the refusals that follow come
    // from the locked layer.
    D().Layers[0].Editable = false;
    for (int key : {'C', 'X', 'A'})
        EXPECT_FALSE(Surface.KeyDown(D(), key, ssCtrl));
    EXPECT_FALSE(Surface.KeyDown(D(), DesignKeys::Delete, 0));
    const QList<TDesignCommand> expected{TDesignCommand::ZoomIn, TDesignCommand::ZoomOut, TDesignCommand::Copy,
                                         TDesignCommand::SelectAll};
    // Refused keys must not reach the host at all, so the list holds just the four accepted
    // commands, in key order.
    EXPECT_EQ(Host.Commands, expected);
}

TEST_F(DesignSurface, ArrowsMoveAndResizeByOnePixelWithANamedUndoStepExceptOnLockedLayers)
{
    TDgrComponent* box = Drop("Box", 10, 10);
    const QRectF r = box->BoundsRect();
    D().Select(box, false);
    ASSERT_TRUE(Surface.KeyDown(D(), DesignKeys::Right, 0));
    EXPECT_EQ(box->Left, r.left() + 1);
    EXPECT_EQ(D().UndoActionName(), "Move");
    // With Shift the same arrow keys change the size: Down makes the box one pixel higher, and the
    // undo step gets its own name.
    ASSERT_TRUE(Surface.KeyDown(D(), DesignKeys::Down, ssShift));
    EXPECT_EQ(box->Height, r.height() + 1);
    EXPECT_EQ(D().UndoActionName(), "Resize");
    D().Layers[0].Editable = false;
    EXPECT_FALSE(Surface.KeyDown(D(), DesignKeys::Left, 0));
    // The left arrow is refused on the locked layer, so the box keeps the position from the first
    // move.
    EXPECT_EQ(box->Left, r.left() + 1);
}

TEST_F(DesignSurface, CoordinatesAreWholeDisplayPixelsAtAnySize)
{
    // The surface asks the host for the display size, so the screen does not have to be built
    // again.
    Host.Width = 2000;
    Host.Height = 2000;
    D().LeftRuler.Visible = true;
    D().TopRuler.Visible = true;
    D().Zoom = 200;
    // Written as ruler plus zoom factor times display position, so the surface must work back to
    // 1234.5 and 7 and show whole numbers.
    Surface.MouseMove(20 + 2 * 1234.5, 20 + 2 * 7, 20, 20, 0, 0);
    EXPECT_EQ(Host.Coordinates, "X=1234 Y=7");
    // An x of 10 is within the ruler's 20, and the old coordinates must vanish there and not
    // remain on show.
    Surface.MouseMove(10, 50, 20, 20, 0, 0); // over the left ruler
    EXPECT_TRUE(Host.Coordinates.isEmpty());
}

TEST_F(DesignSurface, LibraryObjectsArePlacedFromTheirTextAndBadTextIsReported)
{
    // The library is searched for "LIB_" plus the caption. The text for Button is unreadable on
    // purpose: if it were used, the drop would fail or show a message.
    Surface.LibraryObjects.insert("LIB_Button", "garbage");
    TDgrComponent* button = Drop("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->ClassName(), "TDgrButton"); // a caption matches its class first
    EXPECT_TRUE(Dialogs.Shown.empty());

    Surface.LibraryObjects.insert("LIB_Broken", "object X: TNoSuchClass\nend");
    const int count = D().ControlCount();
    // The class in the text does not exist, so the drop is refused, the diagram stays as it was
    // and one error dialog appears.
    EXPECT_FALSE(Surface.DragDrop("Broken", 10, 10));
    EXPECT_EQ(D().ControlCount(), count);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Title, "Error");

    // A good library object: its own text at the drop point.
    D().ClearSelection();
    D().Select(button, false);
    // The unusual width shows later that the new component came from the stored text and not from
    // the defaults of its class.
    button->Width = 77;
    const QString text = D().CopySelectionText();
    Surface.LibraryObjects.insert("LIB_Wide", text);
    EXPECT_FALSE(Surface.DragDrop("Nothing", 10, 10));
    Dialogs.Clear();
    TDgrComponent* wide = Drop("Wide", 30, 40);
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(Dialogs.Shown.empty()) << (Dialogs.Shown.empty() ? "" : Dialogs.Last().Content.toStdString());
    EXPECT_NE(wide, button);
    EXPECT_EQ(wide->Width, 77);
    // The button was copied at 10, so 30 shows that the drop point replaces the stored position.
    EXPECT_EQ(wide->Left, 30);
}

// A library object kept from a group: the group and its members come back together, renamed where their names
// are taken, the group's top-left corner at the drop point and the members where they were towards it.
TEST_F(DesignSurface, LibraryGroupIsPlacedWithItsMembers)
{
    TDgrComponent* a = Drop("Button", 10, 10);
    TDgrComponent* b = Drop("Button", 60, 30);
    ASSERT_TRUE(a && b && a != b);
    D().ClearSelection();
    D().Select(a, true);
    D().Select(b, true);
    TGroupBlock* group = D().GroupSelected(QStringLiteral("GroupObj1"));
    ASSERT_NE(group, nullptr);
    D().ClearSelection();
    D().Select(group, false);
    const QRectF groupRect = group->BoundsRect();
    // Taken before the drop, as the reference for where the second member must sit within the
    // placed group.
    const QPointF bOffset = b->BoundsRect().topLeft() - groupRect.topLeft();
    Surface.LibraryObjects.insert("LIB_Pair", D().CopySelectionText());
    const int before = D().ControlCount();
    const int steps = D().UndoStepCount();

    // DragDrop is called directly here, so the zoom is set by hand to make the drop point equal to
    // display pixels.
    D().Zoom = 100;
    ASSERT_TRUE(Surface.DragDrop("Pair", 100, 120));
    EXPECT_TRUE(Dialogs.Shown.empty());
    // The group counts as a control of its own, so one drop adds three: the group and two buttons.
    ASSERT_EQ(D().ControlCount(), before + 3);
    ASSERT_EQ(D().SelectedCount(), 1);
    auto* placed = dynamic_cast<TGroupBlock*>(D().Selected(0));
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, group);
    EXPECT_EQ(placed->BoundsRect().topLeft(), QPointF(100, 120));
    ASSERT_EQ(placed->Members.size(), 2);
    QStringList names{a->Name, b->Name, group->Name};
    for (const QString& m : placed->Members) {
        TDiagramControl* member = D().FindControl(m);
        ASSERT_NE(member, nullptr) << m.toStdString();
        EXPECT_EQ(D().GroupOf(member), placed);
        // Group membership goes by name, so copies that kept their names would be mixed up with
        // the members of the original group.
        EXPECT_FALSE(names.contains(m));
        EXPECT_EQ(member->LayerNumber, Screen->CurrentLayer);
    }
    EXPECT_EQ(D().FindControl(placed->Members[1])->BoundsRect().topLeft() - placed->BoundsRect().topLeft(), bOffset);
    EXPECT_EQ(group->BoundsRect(), groupRect); // the kept group stays where it was
    // The three new controls share one undo step, so a single undo removes the whole group.
    EXPECT_EQ(D().UndoStepCount(), steps + 1);
    EXPECT_EQ(D().UndoActionName(), "addComponent");
}

TEST_F(DesignSurface, ClickPlacementCreatesTheClassAndShiftKeepsInserting)
{
    D().InsertionMode = TInsertionMode::imClass;
    D().InsertClassName = "TDgrBox";
    // The last argument stands for the Shift key. With true the insertion mode stays on, so the
    // next call can place another box without any setup.
    ASSERT_TRUE(Surface.InsertAt(D(), QPointF(15, 25), true));
    EXPECT_EQ(Last()->ClassName(), "TDgrBox");
    EXPECT_EQ(Last()->Left, 15);
    EXPECT_EQ(D().InsertionMode, TInsertionMode::imClass);
    ASSERT_TRUE(Surface.InsertAt(D(), QPointF(50, 25), false));
    EXPECT_EQ(D().InsertionMode, TInsertionMode::imNone);
    EXPECT_EQ(D().ControlCount(), 2);
    EXPECT_EQ(D().UndoActionName(), "addComponent");
    // A placement beyond the display is brought in.
    D().InsertionMode = TInsertionMode::imClass;
    // The placement without Shift ended the insertion mode, so the mode and class are set again.
    D().InsertClassName = "TDgrBox";
    // The point (400, 300) lies outside the 320 by 240 display. Unlike a palette drop there, this
    // placement succeeds and the box is moved inside.
    ASSERT_TRUE(Surface.InsertAt(D(), QPointF(400, 300), false));
    EXPECT_LT(Last()->Left, 320);
    EXPECT_LT(Last()->Top, 240);
}

} // namespace
