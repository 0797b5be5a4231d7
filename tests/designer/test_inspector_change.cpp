// The object page's change event: rows, validators, messages, undo steps and the rule for re-entrant writes.
#include "InspectorFixture.h"

#include "components/DgrLine.h"
#include "components/KvInterfaces.h"
#include "platform/Dialogs.h"

namespace {

// Drives the object inspector as a user would and checks the result in the component, in the row
// shown and in the recorded messages or undo steps. A test calls Make for a fresh project, adds
// components, sets their starting values and then calls Build, since the rows are looked up after
// the inspector is rebuilt from the selection. Components added with a false last argument stay
// unselected and act as bystanders to the edit. Type sends text through the view's confirm step,
// while some tests call ObjInspectorChange directly to reach the change event without it.
struct TChangeFixture : TInspectorFixture {
    TScriptedDialogs Dialogs;
    // Must stay declared after Dialogs, whose address it takes: members are destroyed in reverse
    // order, so the scope ends while the dialogs object still exists.
    TDialogsScope Scope{&Dialogs};

    // Confirms a typed text in the row as the view does; the messages shown since the last call are returned.
    QStringList Type(const char* caption, const QString& text)
    {
        // Without this, messages of an earlier edit would be returned with this one. Code that
        // calls the change event directly has to clear the list itself.
        Dialogs.Shown.clear();
        TInspectorItem* item = Row(caption);
        // An EXPECT, because ASSERT macros can't be used in a function that returns a value. A
        // missing row records the failure and then gives an empty list, the same result as an
        // accepted edit.
        EXPECT_NE(item, nullptr) << caption;
        if (item)
            Form.ObjInspector.ConfirmEntry(*item, text);
        return Messages();
    }
    QStringList Messages()
    {
        QStringList out;
        // The instruction is the headline of a dialog, and the content is taken only when there is
        // none, so each dialog adds exactly one string to compare.
        for (const TTaskDialogSpec& s : Dialogs.Shown)
            out << (s.Instruction.isEmpty() ? s.Content : s.Instruction);
        return out;
    }
    QString Shown(const char* caption) { return Row(caption) ? Row(caption)->Value() : QStringLiteral("<none>"); }
    // The undo step names from the oldest to the newest (the diagram is left as it was).
    QStringList UndoNames()
    {
        // The name of a step can be read only while it is the next to undo, so the walk goes from
        // newest to oldest, prepends each name and then redoes as many steps as it undid. Call it
        // at the end of a test or look components up again afterwards.
        QStringList names;
        int undone = 0;
        while (D().CanUndo()) {
            names.prepend(D().UndoActionName());
            D().Undo();
            ++undone;
        }
        while (undone-- > 0)
            D().Redo();
        return names;
    }
    void Build() { Inspector->RebuildInspector(); }
};

// Shortens Kv for the many interface lookups here. The result can be null when the control lacks
// the interface, so a caller with mixed classes must test it, as EveWidgetRows does for IKvRange.
template <class I>
I* K(TDiagramControl* c)
{
    return Kv<I>(c);
}

} // namespace

TEST_F(TChangeFixture, NothingWhileTheInspectorIsBuilt)
{
    Make(false);
    auto* b = Add("TDgrButton", "Button1");
    Build();
    // Counted after Build, so that steps pushed by the setup can't hide or imitate one pushed by
    // the edit.
    const int steps = D().UndoStepCount();
    Host.Updating = true;
    Type("Left", "40");
    EXPECT_NE(K<IKvBounds>(b)->GetLeft(), 40);
    EXPECT_EQ(D().UndoStepCount(), steps);
}

TEST_F(TChangeFixture, LeftAndTopClampToThePageAndRunAgain)
{
    Make(true);
    auto* a = Add("TDgrImage", "Image1");
    auto* b = Add("TDgrImage", "Image2");
    Build();
    // An out-of-range position is corrected silently: 5000 becomes 315 in the row and in both
    // selected images, with no message. The lower end works alike, and -3 becomes 1, not 0.
    EXPECT_TRUE(Type("Left", "5000").isEmpty());
    EXPECT_EQ(Shown("Left"), "315");
    EXPECT_EQ(K<IKvBounds>(a)->GetLeft(), 315);
    EXPECT_EQ(K<IKvBounds>(b)->GetLeft(), 315);
    Type("Left", "-3");
    EXPECT_EQ(Shown("Left"), "1");
    EXPECT_EQ(K<IKvBounds>(a)->GetLeft(), 1);
    Type("Top", "20");
    // Moving the image also moves its rotation centre, so this row has to be refreshed by an edit
    // made in another row.
    EXPECT_EQ(Shown("RotationCenterTop"), QString::number(K<IKvTransform>(b)->GetRotationCenterTop()));
    EXPECT_EQ(Type("Top", "abc"), QStringList{"You must enter numeric value."});
    EXPECT_EQ(Shown("Top"), "20");
    // One step per component and edit (the refused text's run still pushes its steps).
    EXPECT_EQ(UndoNames().mid(0, 4), QStringList({"Inspector change", "Inspector change", "Inspector change",
                                                  "Inspector change"}));
}

TEST_F(TChangeFixture, NumericRowsRefuseWithTheirMessages)
{
    struct TCase {
        const char* Class;
        const char* Row;
        const char* Text;
        const char* Message; // "" accepted
    };
    // Limits are tested from both sides where it matters: a ratio of 5000 passes and 5001 is
    // refused. The character cases also fix the order of checks: 200 is already above End Char, so
    // 300 breaks both rules, yet it must report the 255 limit.
    const TCase cases[] = {
        {"TDgrButton", "Width", "70000", "Value can not be greater then 65535."},
        {"TDgrButton", "Width", "x", "You must enter numeric value."},
        {"TDgrButton", "Width", "1", "Value can not be less then minimal possible width for this object ("},
        {"TDgrButton", "Width", "80", ""},
        {"TDgrImage", "Picture Ratio", "5000", ""},
        {"TDgrImage", "Picture Ratio", "5001", "Ratio value too high."},
        {"TDgrImage", "Picture Ratio", "0", "Value can not be less then or equal to zero."},
        {"TDgrCircle", "Radius", "70000", "Value can not be greater than 65535."},
        {"TDgrButton", "Max Length", "0", ""},
        {"TDgrButton", "Max Length", "-1", "Value can not be less then zero."},
        {"TDgrBox", "Pen Width", "-1", "Pen width can not be negative value."},
        {"TDgrLine", "Pen Width", "0", "Line width can not be zero or negative value."},
        {"TDgrButton", "Font Size", "0", "Font size can not be zero or negative value."},
        {"TDgrButton", "Start Char", "300", "Start Char can not be greater then 255."},
        {"TDgrButton", "Start Char", "200", "Start Char value can not be greater then End Char value."},
        {"TDgrButton", "End Char", "10", "End Char value can not be less then Start Char value."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Row + " " + c.Text);
        // A new project for each case keeps an accepted value, such as Width 80, from becoming the
        // starting point of the next one.
        Make(false);
        Add(c.Class, "C1");
        Build();
        TInspectorItem* row = Row(c.Row);
        ASSERT_NE(row, nullptr);
        // Defaults differ by class, so the value to be restored after a refusal is read from the
        // row and not written into the table.
        const QString before = row->Value();
        const QStringList shown = Type(c.Row, QLatin1String(c.Text));
        if (*c.Message) {
            ASSERT_EQ(shown.size(), 1);
            // Compared as a prefix because the minimum width message continues after "(" with a
            // number that the table leaves out.
            EXPECT_TRUE(shown[0].startsWith(QLatin1String(c.Message))) << shown[0].toStdString();
            EXPECT_EQ(Shown(c.Row), before);
        } else {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(Shown(c.Row), QLatin1String(c.Text));
        }
    }
}

TEST_F(TChangeFixture, CornerRadiusFitsTheBox)
{
    Make(false);
    auto* box = Add("TDgrBoxRound", "Box1");
    K<IKvBounds>(box)->SetWidth(100);
    K<IKvBounds>(box)->SetHeight(40);
    K<IKvCornerRadius>(box)->SetCornerRadius(10);
    Build();
    // For the 100 by 40 box the limit is 18, just under half of the shorter side; half of the
    // width would be 50. So 18 passes, and 19 is refused with the limit in the message.
    EXPECT_TRUE(Type("Corner Radius", "18").isEmpty());
    EXPECT_EQ(K<IKvCornerRadius>(box)->GetCornerRadius(), 18);
    EXPECT_EQ(Type("Corner Radius", "19"), QStringList{"Value can not be greater then (18) for this object."});
    EXPECT_EQ(Shown("Corner Radius"), "18");
    EXPECT_EQ(K<IKvCornerRadius>(box)->GetCornerRadius(), 18);
}

TEST_F(TChangeFixture, CaptionAndMaxLength)
{
    Make(false);
    auto* b = Add("TDgrButton", "Button1");
    K<IKvTextProperty>(b)->SetText("Text");
    Build();
    // The two rows guard each other. "Text" has 4 characters, so a limit of 3 is refused and stays
    // 0; once the limit is 5, the 6 characters of "Longer" are refused and the old caption stays
    // in both the row and the component.
    EXPECT_EQ(Type("Max Length", "3"),
              QStringList{"Max Length value can not be less then current number of characters in caption(4)."});
    EXPECT_EQ(K<IKvTextProperty>(b)->GetMaxLength(), 0);
    Type("Max Length", "5");
    EXPECT_EQ(Type("Caption", "Longer"),
              QStringList{"Number of characters in caption (6) can not be greater then Max Length value (5)."});
    EXPECT_EQ(K<IKvTextProperty>(b)->GetText(), "Text");
    EXPECT_EQ(Shown("Caption"), "Text");

    Make(false);
    auto* label = Add("TDgrLabel", "Label1");
    Build();
    // An emptied label caption is stored as a single space, so the label never ends up with an
    // empty text here.
    Type("Caption", "");
    EXPECT_EQ(K<IKvTextProperty>(label)->GetText(), " ");
}

TEST_F(TChangeFixture, PenWidthZeroClearsTheBoxPen)
{
    Make(false);
    auto* box = Add("TDgrBox", "Box1");
    Build();
    // Zero is a valid width for a box and is expressed through the pen style; a later positive
    // width must bring the solid style back. A line refuses zero instead, as the table of numeric
    // rows shows.
    Type("Pen Width", "0");
    EXPECT_EQ(box->Pen.Style, TPenStyle::psClear);
    Type("Pen Width", "2");
    EXPECT_EQ(box->Pen.Style, TPenStyle::psSolid);
}

TEST_F(TChangeFixture, NouveauIbmCharacterHalves)
{
    Make(true);
    auto* t = Add("TDgrEveText", "Text1");
    auto* tp = K<IKvTextProperty>(t);
    tp->SetSystemFont(true);
    tp->SetFontName("Nouveau IBM");
    tp->SetStartChar(0);
    tp->SetEndChar(127);
    Build();
    // With this font the range is one of two halves, 0 to 127 or 128 to 255. Typing either end
    // selects the half and moves the other end too, so 128 sets End Char to 255, and 127 later
    // sets Start Char back to 0. Other numbers leave both ends alone.
    EXPECT_TRUE(Type("Start Char", "128").isEmpty());
    EXPECT_EQ(tp->GetStartChar(), 128);
    EXPECT_EQ(tp->GetEndChar(), 255);
    EXPECT_EQ(Shown("End Char"), "255");
    EXPECT_EQ(Type("Start Char", "5"), QStringList{"Start Char for \"Nouveau IBM\" font can be 0 or 128."});
    EXPECT_EQ(Type("End Char", "200"), QStringList{"End Char for \"Nouveau IBM\" font can be 127 or 255."});
    EXPECT_EQ(tp->GetStartChar(), 128);
    EXPECT_TRUE(Type("End Char", "127").isEmpty());
    EXPECT_EQ(tp->GetStartChar(), 0);
    EXPECT_EQ(Shown("Start Char"), "0");
}

TEST_F(TChangeFixture, RenameChecksNamesAndPushesTwoSteps)
{
    Make(false);
    auto* b = Add("TDgrButton", "Button1");
    Add("TDgrButton", "Button2", false);
    Host.OtherNames = {"Elsewhere"};
    Build();
    // Names are compared without regard to case against the host's other names, the component's
    // own name and an unselected component. A refusal shows no message; the row just returns to
    // the old name.
    for (const char* refused : {"elsewhere", "BUTTON1", "button2"}) {
        EXPECT_TRUE(Type("Name", refused).isEmpty());
        EXPECT_EQ(b->Name, "Button1");
        EXPECT_EQ(Shown("Name"), "Button1");
    }
    // A leading digit is repaired with an underscore, not refused. The host hears of this rename
    // alone, so the refused names above must not have reached it.
    Type("Name", "1abc");
    EXPECT_EQ(b->Name, "_1abc");
    EXPECT_EQ(Shown("Name"), "_1abc");
    EXPECT_EQ(Host.Renames, QStringList{"Button1>_1abc"});
    // Only the last two names are compared, since the refused attempts may have left steps of
    // their own. The rename step lies below the general one, so it is undone second.
    const QStringList names = UndoNames();
    ASSERT_GE(names.size(), 2);
    EXPECT_EQ(names.mid(names.size() - 2), QStringList({"Change Name", "Inspector change"}));
}

TEST_F(TChangeFixture, TagRangeAndDuplicates)
{
    Make(true);
    auto* other = Add("TDgrEveButton", "Button2", false);
    other->Tag = 7;
    auto* b = Add("TDgrEveButton", "Button1");
    b->Tag = 3;
    Build();
    for (const char* bad : {"0", "256"}) {
        EXPECT_EQ(Type("Tag", bad), QStringList{"Tag value must be positive integer number in [1..255] range."});
        EXPECT_EQ(b->Tag, 3);
        EXPECT_EQ(Shown("Tag"), "3");
    }
    // The answer is queued before typing because the question is asked and answered inside the
    // edit. No keeps tag 3, while Yes lets both buttons hold tag 7.
    Dialogs.Answer(mrNo);
    EXPECT_EQ(Type("Tag", "7"), QStringList{"Tag duplicate detected."});
    EXPECT_EQ(Dialogs.Last().ExpandedText, "It is recomended that you choose another tag value for this object.");
    EXPECT_EQ(b->Tag, 3);
    EXPECT_EQ(Shown("Tag"), "3");
    Dialogs.Answer(mrYes);
    Type("Tag", "7");
    EXPECT_EQ(b->Tag, 7);
    // Its own tag asks nothing.
    EXPECT_TRUE(Type("Tag", "7").isEmpty());
}

TEST_F(TChangeFixture, UnknownColourKeepsTheComponentsAndStops)
{
    Make(false);
    auto* a = Add("TDgrBox", "Box1");
    auto* b = Add("TDgrBox", "Box2");
    Build();
    Type("Color", "clRed");
    EXPECT_EQ(K<IKvColors>(a)->GetColor(), clRed);
    const int steps = D().UndoStepCount();
    Type("Color", "clNoSuch");
    EXPECT_EQ(Shown("Color"), "clRed");
    EXPECT_EQ(K<IKvColors>(a)->GetColor(), clRed);
    EXPECT_EQ(K<IKvColors>(b)->GetColor(), clRed);
    // Unlike a refused number in Left or Top, an unknown colour ends the edit before any step is
    // pushed.
    EXPECT_EQ(D().UndoStepCount(), steps);
}

TEST_F(TChangeFixture, TransparentHidesAndRestoresTheGradient)
{
    Make(false);
    auto* box = Add("TDgrBox", "Box1");
    K<IKvColors>(box)->SetGradientVisible(true);
    Build();
    Row("Transparent")->SetChecked(true);
    EXPECT_FALSE(K<IKvColors>(box)->GetGradientVisible());
    EXPECT_TRUE(K<IKvColors>(box)->GetTransparent());
    // The gradient flag was cleared on the component by the first click, so its earlier value has
    // to be remembered elsewhere for this click to restore it.
    Row("Transparent")->SetChecked(false);
    EXPECT_TRUE(K<IKvColors>(box)->GetGradientVisible());
}

TEST_F(TChangeFixture, EnablingOneSpinnerDisablesTheOthers)
{
    Make(true);
    auto* other = Add("TDgrEveSpinner", "Spinner2", false);
    K<IKvEnabled>(other)->SetEnabled(true);
    auto* s = Add("TDgrEveSpinner", "Spinner1");
    Build();
    // The other spinner is not selected, yet it must change: the rule of one enabled spinner
    // covers more than the selection.
    Row("Enabled")->SetChecked(true);
    EXPECT_TRUE(K<IKvEnabled>(s)->GetEnabled());
    EXPECT_FALSE(K<IKvEnabled>(other)->GetEnabled());
}

// An edit of many selected components is one step per component: going back over them all and forward again gives
// every state exactly.
TEST_F(TChangeFixture, UndoAndRedoOfEditsOnManySelectedGiveBackEveryState)
{
    Make(false);
    for (int i = 1; i <= 6; ++i)
        Add("TDgrButton", QStringLiteral("Button%1").arg(i).toLatin1().constData());
    // Records the state with all six buttons, so that undoing the first edit has this state to
    // return to.
    D().PushUndoStack("addComponent");
    Build();
    QStringList states{D().SaveToText()};
    for (const auto& [row, text] : {std::pair{"Left", "40"}, std::pair{"Top", "30"}, std::pair{"Caption", "Go"}}) {
        EXPECT_TRUE(Type(row, text).isEmpty()) << row;
        states << D().SaveToText();
        EXPECT_NE(states.last(), states[states.size() - 2]) << row;
    }
    // Each of the three edits pushed six steps, one per button, so six undos must land exactly on
    // the previous saved text. After 18 undos the diagram equals states[0].
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        for (int k = 0; k < 6; ++k)
            D().Undo();
        EXPECT_EQ(D().SaveToText(), states[i]) << "undone to edit " << i;
    }
    for (int i = 1; i < states.size(); ++i) {
        for (int k = 0; k < 6; ++k)
            D().Redo();
        EXPECT_EQ(D().SaveToText(), states[i]) << "redone to edit " << i;
    }
    // After 18 redos nothing may be left over; a further step would mean that an edit pushed more
    // than six.
    EXPECT_FALSE(D().CanRedo());
}

// The edit of one component that changes others too (enabling a spinner disables the others) is undone and redone
// whole.
TEST_F(TChangeFixture, UndoAndRedoOfAnEditThatChangesOtherComponents)
{
    Make(true);
    auto* other = Add("TDgrEveSpinner", "Spinner2", false);
    K<IKvEnabled>(other)->SetEnabled(true);
    Add("TDgrEveSpinner", "Spinner1");
    D().PushUndoStack("addComponent");
    Build();
    const QString before = D().SaveToText();
    Row("Enabled")->SetChecked(true);
    const QString after = D().SaveToText();
    D().Undo();
    EXPECT_EQ(D().SaveToText(), before);
    // Looked up by name, so the check doesn't rely on the earlier pointer still being valid after
    // the undo.
    EXPECT_TRUE(K<IKvEnabled>(D().FindControl("Spinner2"))->GetEnabled());
    D().Redo();
    EXPECT_EQ(D().SaveToText(), after);
    EXPECT_FALSE(K<IKvEnabled>(D().FindControl("Spinner2"))->GetEnabled());
}

TEST_F(TChangeFixture, DraggingPushesNoStepAndLockedLayerStops)
{
    Make(false);
    auto* a = Add("TDgrButton", "Button1");
    Build();
    const int steps = D().UndoStepCount();
    // While the host is busy the value is still written, but no undo step is pushed, so a drag
    // doesn't add one for every move.
    Host.Busy = true;
    Type("Left", "30");
    EXPECT_EQ(K<IKvBounds>(a)->GetLeft(), 30);
    EXPECT_EQ(D().UndoStepCount(), steps);
    Host.Busy = false;
    D().Layers[0].Editable = false;
    // Calls the change event itself, so the locked layer is shown to stop the write there,
    // whatever the view does before it.
    Inspector->ObjInspectorChange(*Row("Left"), "50");
    EXPECT_EQ(K<IKvBounds>(a)->GetLeft(), 30);
    EXPECT_EQ(D().UndoStepCount(), steps);
}

TEST_F(TChangeFixture, ComponentsBoxRefusesHiddenLayers)
{
    Make(false);
    auto* a = Add("TDgrButton", "Button1", false);
    Add("TDgrButton", "Button2");
    ASSERT_TRUE(D().AddLayer("Hidden"));
    a->LayerNumber = 1;
    D().Layers[1].Visible = false;
    // The refusal must leave the selection on Button2. Once the component is back on the visible
    // layer 0, the lower-case name finds it, so the lookup ignores case.
    Inspector->ComponentsCBSelect("Button1");
    EXPECT_EQ(Messages(), QStringList{"You can not add objects to layer that is not visible. Please make layer "
                                      "visible first, then add component."});
    EXPECT_EQ(D().Selected(0)->Name, "Button2");
    a->LayerNumber = 0;
    Inspector->ComponentsCBSelect("button1");
    EXPECT_EQ(D().Selected(0), a);
}

TEST_F(TChangeFixture, ProgressBarLimitsDragThePosition)
{
    struct TCase {
        const char* Row;
        const char* Text;
        const char* Message;
        int Min, Max, Position;
    };
    // Each case starts from 0, 100 and 50. A limit that passes the position drags it along: Min 60
    // lifts it to 60 and Max 40 lowers it to 40. Min 100 is refused because it equals Max, and a
    // refusal changes none of the three.
    const TCase cases[] = {
        {"Min", "60", "", 60, 100, 60},
        {"Max", "40", "", 0, 40, 40},
        {"Min", "100", "Minimum numeric value can not be greater then or equal to maximum numeric value.", 0, 100, 50},
        {"Position", "101", "Position numeric value can not be greater then maximum numeric value.", 0, 100, 50},
        {"Max", "70000", "Maximum numeric value can not be greater then 65535.", 0, 100, 50},
        {"Max", "-1", "Can not input negative numeric value.", 0, 100, 50},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Row) + " " + c.Text);
        Make(false);
        auto* bar = Add<TKvPropertyBag>("TDgrProgressBar", "ProgressBar1");
        bar->SetIntProp("MinPos", 0);
        bar->SetIntProp("MaxPos", 100);
        bar->SetIntProp("Position", 50);
        Build();
        const QStringList shown = Type(c.Row, QLatin1String(c.Text));
        EXPECT_EQ(shown, *c.Message ? QStringList{QLatin1String(c.Message)} : QStringList());
        EXPECT_EQ(bar->IntProp("MinPos"), c.Min);
        EXPECT_EQ(bar->IntProp("MaxPos"), c.Max);
        EXPECT_EQ(bar->IntProp("Position"), c.Position);
        EXPECT_EQ(Shown("Position"), QString::number(c.Position));
    }
}

TEST_F(TChangeFixture, LinePointsStayApartAndWithinThePage)
{
    Make(false);
    auto* line = Add<TDgrLine>("TDgrLine", "Line1");
    line->Points = {QPointF(10, 10), QPointF(50, 50)};
    Build();
    EXPECT_TRUE(Type("Second Left", "300").isEmpty());
    EXPECT_EQ(line->Points[1].x(), 300);
    // The page size is read at the time of the edit, so no rebuild is needed. With a 240 by 240
    // page the limit reported is 255, not the page size.
    Host.PageW = Host.PageH = 240;
    EXPECT_EQ(Type("Second Left", "256"), QStringList{"Value can not be greater then 255."});
    EXPECT_EQ(line->Points[1].x(), 300);
    Host.PageW = 320;
    // This puts the first point at (300, 10) above the second at (300, 50). Second Top 10 would
    // make them meet, so the second lands on 11; First Top 11 meets it again and pushes it to 12.
    Type("First Left", "300");
    // The points would coincide: the second moves one pixel down, whichever row made them meet.
    EXPECT_EQ(Type("Second Top", "10"), QStringList{"First point and second point values can not be the same."});
    EXPECT_EQ(line->Points[1].y(), 11);
    EXPECT_EQ(Shown("Second Top"), "11");
    EXPECT_EQ(Type("First Top", "11"), QStringList{"First point and second point values can not be the same."});
    EXPECT_EQ(line->Points[1].y(), 12);
    EXPECT_EQ(Shown("Second Top"), "12");
}

TEST_F(TChangeFixture, EveNumberValueAndSigned)
{
    Make(true);
    auto* n = Add<TKvPropertyBag>("TDgrEveNumber", "Number1");
    TDiagramControl* c = D().FindControl("Number1");
    n->SetBoolProp("Signed", true);
    Build();
    // 3000000000 is above the signed 32-bit maximum of 2147483647 but fits unsigned, so Signed is
    // cleared to make room. 4294967296 is one more than unsigned holds and is refused. Signed
    // can't return while the value needs the unsigned range, and typing -5 sets it again.
    EXPECT_TRUE(Type("Value", "3000000000").isEmpty());
    EXPECT_FALSE(n->BoolProp("Signed"));
    EXPECT_FALSE(Row("Signed")->Checked());
    EXPECT_EQ(K<IKvValue>(c)->GetValue(), 3000000000.0);
    EXPECT_EQ(Type("Value", "4294967296"), QStringList{"Value out of range."});
    EXPECT_EQ(Type("Signed", "True"), QStringList{"Can not change signed, value property would be out of range."});
    EXPECT_FALSE(n->BoolProp("Signed"));
    EXPECT_FALSE(Row("Signed")->Checked());
    Type("Value", "-5");
    EXPECT_TRUE(n->BoolProp("Signed"));
    EXPECT_EQ(Type("Text Length", "10"), QStringList());
    EXPECT_EQ(Type("Text Length", "11"), QStringList{"Length can not be greater than 10."});
}

TEST_F(TChangeFixture, EveWidgetRows)
{
    struct TCase {
        const char* Class;
        const char* Row;
        const char* Text;
        const char* Message;
    };
    const TCase cases[] = {
        {"TDgrEveClock", "Hour", "0", "Value can not be less then or equal to one."},
        {"TDgrEveClock", "Hour", "13", "Hour can not be greater than 12."},
        {"TDgrEveClock", "Hour", "12", ""},
        {"TDgrEveClock", "Minute", "0", ""},
        {"TDgrEveClock", "Minute", "59", ""},
        {"TDgrEveClock", "Minute", "60", "Minute can not be greater than 59."},
        {"TDgrEveGauge", "Major Count", "11", "Major count can not be greater than 10."},
        {"TDgrEveGauge", "Minor Count", "0", "Minor count can not be less then 1."},
        {"TDgrEveDial", "Value", "70000", "Value can not be greater than 65535."},
        {"TDgrEveScrollBar", "Size", "100", "Size must be less then range value.100"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Class) + " " + c.Row + " " + c.Text);
        Make(true);
        TDiagramControl* w = Add<TDiagramControl>(c.Class, "W1");
        // Gives ranged widgets a known limit: the scroll bar's Size of 100 is refused because it
        // must stay below the range, and the message ends with that same 100.
        if (auto* r = K<IKvRange>(w))
            r->SetRange(100);
        Build();
        const QString before = Shown(c.Row);
        const QStringList shown = Type(c.Row, QLatin1String(c.Text));
        EXPECT_EQ(shown, *c.Message ? QStringList{QLatin1String(c.Message)} : QStringList());
        EXPECT_EQ(Shown(c.Row), *c.Message ? before : QLatin1String(c.Text));
    }
}

TEST_F(TChangeFixture, GaugeValueScrollBarRangeToggleAndAudio)
{
    Make(true);
    auto* g = Add<TDiagramControl>("TDgrEveGauge", "Gauge1");
    K<IKvRange>(g)->SetRange(100);
    Build();
    EXPECT_EQ(Type("Value", "120"), QStringList{"Value can not be greater than 100."});

    Make(true);
    auto* s = Add<TDiagramControl>("TDgrEveScrollBar", "Scroll1");
    K<IKvRange>(s)->SetRange(100);
    K<IKvValue>(s)->SetValue(0);
    K<IKvSize>(s)->SetSize(40);
    Build();
    // The range must stay above the size of 40, so 30 is refused and the old 100 remains.
    EXPECT_EQ(Type("Range", "30"), QStringList{"Range can not be less then or equal to Size."});
    EXPECT_EQ(K<IKvRange>(s)->GetRange(), 100);

    Make(true);
    auto* t = Add<TKvPropertyBag>("TDgrEveToggle", "Toggle1");
    t->SetStrProp("StateOnCaption", "on");
    Build();
    Type("State On Caption", "");
    EXPECT_EQ(t->StrProp("StateOnCaption"), "on");
    EXPECT_EQ(Shown("State On Caption"), "on");
    for (const char* off : {"off", "FALSE"}) {
        // Set on the component directly before each text, so that "FALSE" is tested from the on
        // state too and can't pass on the result of "off".
        t->SetBoolProp("State", true);
        Inspector->ObjInspectorChange(*Row("State"), QLatin1String(off));
        EXPECT_FALSE(t->BoolProp("State")) << off;
    }

    Make(false);
    auto* audio = Add<TKvPropertyBag>("TDgrAudio", "Audio1");
    Build();
    // A negative size is replaced by 1, while one above 65535 is refused with a message and leaves
    // that 1 in place.
    Type("Buffer Size", "-1");
    EXPECT_EQ(Shown("Buffer Size"), "1");
    EXPECT_EQ(audio->IntProp("BufferSize"), 1);
    EXPECT_EQ(Type("Buffer Size", "70000"), QStringList{"Value can not be greater then 65535."});
    EXPECT_EQ(audio->IntProp("BufferSize"), 1);
}

TEST_F(TChangeFixture, OneMessagePerEditAndEarlierComponentsKeepTheValue)
{
    Make(false);
    auto* a = Add("TDgrButton", "Button1");
    auto* b = Add("TDgrButton", "Button2");
    K<IKvTextProperty>(a)->SetText("ab");
    K<IKvTextProperty>(b)->SetText("abcdef");
    Build();
    Dialogs.Shown.clear();
    // The limit of 3 fits the 2 characters of Button1 but not the 6 of Button2. The edit stops
    // there with a single message, and the value already given to Button1 is not rolled back.
    Inspector->ObjInspectorChange(*Row("Max Length"), "3");
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(K<IKvTextProperty>(a)->GetMaxLength(), 3);
    EXPECT_EQ(K<IKvTextProperty>(b)->GetMaxLength(), 0);
}

TEST_F(TChangeFixture, BadNumbersInTransformRows)
{
    Make(true);
    auto* img = Add("TDgrImage", "Image1");
    Build();
    // Read beforehand, so the test holds whatever angle a new image starts with.
    const int angle = K<IKvTransform>(img)->GetAngle();
    EXPECT_EQ(Type("RotationAngle", "abc"), QStringList{"You must enter numeric value."});
    EXPECT_EQ(K<IKvTransform>(img)->GetAngle(), angle);
    EXPECT_EQ(Type("ScaleX", "0"), QStringList{"Value can not be less then or equal to zero."});
    EXPECT_TRUE(Type("ScaleX", "2").isEmpty());
    EXPECT_DOUBLE_EQ(K<IKvTransform>(img)->GetScaleX(), 2.0);
}
