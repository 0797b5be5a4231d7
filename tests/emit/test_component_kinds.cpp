/*
 * Checks the object kind numbers given to diagram controls and the answers derived from those
 * numbers or from a control's interfaces. Controls are built by class name through Make, some are
 * put on a TScreenDiagram, and the functions under test then read them back. Kind tests compare
 * the component table with literal numbers, so a change in the numbering shows up here. Tests that
 * restrict the used kinds set them on the fixture's generator before they ask, since the answer is
 * read through its environment.
 */
#include "emit/ComponentKindsOfObjects.h"
#include "emit/ObjectKinds.h"

#include "EmitFixture.h"

#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

TFactoryContext Context(bool eve)
{
    TFactoryContext context;
    context.IsEveProject = eve;
    return context;
}

// The check for a created control is not fatal, so an unknown class records a failure and returns
// null. Callers use the result without testing it, so pass class names that the factory knows for
// the given project type.
std::unique_ptr<TDiagramControl> Make(const char* className, bool isStatic = false, bool eve = false)
{
    std::unique_ptr<TDiagramControl> control = CreateComponent(QLatin1String(className), Context(eve));
    EXPECT_TRUE(control) << className;
    if (control && isStatic) {
        // The interface is tried first and the property bag is only the fallback. A control with
        // neither is returned unchanged, and no failure is recorded for it.
        if (IKvStatic* s = Kv<IKvStatic>(control.get()))
            s->SetStatic(true);
        else if (auto* bag = dynamic_cast<TKvPropertyBag*>(control.get()))
            bag->SetBoolProp("Static_", true);
    }
    return control;
}

// A diagram holding the given controls, named in order.
struct TScreenDiagram {
    TDiagram Diagram;
    TDiagramControl* Add(std::unique_ptr<TDiagramControl> control, const QString& name)
    {
        // The name is set before the move, because the pointer is empty afterwards. The returned
        // raw pointer lets a test go on changing a control that has been handed to the diagram.
        control->Name = name;
        return Diagram.AddControl(std::move(control));
    }
};

} // namespace

TEST(ComponentKinds, KindOfEveryClassWithAndWithoutStatic)
{
    for (const TComponentKind& row : ComponentKinds()) {
        // The byte array is a named variable because Make and the failure messages use its raw
        // pointer throughout the loop body.
        const QByteArray name = row.ClassName.toLatin1();
        const auto plain = Make(name.constData());
        const auto constant = Make(name.constData(), true);
        EXPECT_EQ(ObjectKindOf(plain.get()), row.ObjectKind) << name.constData();
        EXPECT_FALSE(IsStaticObject(plain.get())) << name.constData();
        // A zero ConstObjectKind marks a class with no constant variant, and setting it static
        // must then leave its kind as it was.
        const int expected = row.ConstObjectKind ? row.ConstObjectKind : row.ObjectKind;
        EXPECT_EQ(ObjectKindOf(constant.get()), expected) << name.constData();
        // IsStaticObject holds exactly for the even constant kinds.
        EXPECT_EQ(IsStaticObject(constant.get()), IsConstKind(ObjectKindOf(constant.get()))) << name.constData();
        // Addresses are compared, so the lookup must hand out the row of the table itself. Two
        // rows sharing an ObjectKind would fail here.
        EXPECT_EQ(KindComponentClass(row.ObjectKind), &row) << name.constData();
    }
    // The loop above takes its expected values from the table, so these literals catch a wrong
    // number in the table. Box, label and button turn to the even kinds 14, 6 and 2, while the odd
    // 21 and 29 are not constant kinds.
    EXPECT_EQ(ObjectKindOf(Make("TDgrBox", true).get()), 14);
    EXPECT_EQ(ObjectKindOf(Make("TDgrLabel", true).get()), 6);
    EXPECT_EQ(ObjectKindOf(Make("TDgrCheckBox", true).get()), 21);
    EXPECT_EQ(ObjectKindOf(Make("TDgrButton", true).get()), 2);
    EXPECT_EQ(ObjectKindOf(Make("TDgrEveKeys", true, true).get()), 29);
    TGroupBlock group;
    EXPECT_EQ(ObjectKindOf(&group), 0);
    EXPECT_FALSE(IsStaticObject(&group));
    EXPECT_EQ(ObjectKindOf(nullptr), 0);
}

TEST(ComponentKinds, ClassOfAKind)
{
    // 130 is 128 above 2, the static button's kind, and still finds the button's class. 128 is as
    // far above 0 and finds none, just as 0 does.
    ASSERT_TRUE(KindComponentClass(130));
    EXPECT_EQ(KindComponentClass(130)->ClassName, "TDgrButton");
    EXPECT_EQ(KindComponentClass(38)->ClassName, "TDgrEveButton");
    EXPECT_EQ(KindComponentClass(45), nullptr);
    EXPECT_EQ(KindComponentClass(0), nullptr);
    EXPECT_EQ(KindComponentClass(127), nullptr);
    EXPECT_EQ(KindComponentClass(128), nullptr);
    // Every kind 1..44 has a class, and its names come from it.
    for (int k = 1; k <= 44; ++k) {
        // The check is fatal because the next line dereferences the row. A constant kind takes its
        // name from the kind before it: 14 is looked up as 13.
        ASSERT_TRUE(KindComponentClass(k)) << k;
        EXPECT_TRUE(KindComponentClass(k)->ClassName.endsWith(ObjectKindName(IsConstKind(k) ? k - 1 : k))) << k;
    }
}

TEST(ComponentKinds, ResourceKinds)
{
    TEmitFixture f;
    TObjectKindSet all;
    for (int k = 0; k <= 47; ++k)
        all.Include(k);
    f.Gen.UsedObjectsTypes = all;
    // The input holds 0 to 47. Kinds without a class, 0 and 45 to 47, drop out, and so do kinds
    // such as the box's 13 and 14. The result must be the same for both project types.
    const TObjectKindSet expected{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 21, 22, 23, 28, 29, 32, 35, 36, 37, 38, 41, 42, 43, 44};
    for (bool eve : {false, true})
        EXPECT_EQ(UsedResourceKinds(f.Env, Context(eve)), expected) << eve;

    // 0 and 45 have no class, and 9 has one but is no resource kind, which leaves 7 and 36.
    f.Gen.UsedObjectsTypes = {0, 7, 9, 36, 45};
    EXPECT_EQ(UsedResourceKinds(f.Env, EmitFactoryContext(f.Env)), (TObjectKindSet{7, 36}));
    f.Gen.UsedObjectsTypes = {};
    EXPECT_TRUE(UsedResourceKinds(f.Env, EmitFactoryContext(f.Env)).IsEmpty());
}

TEST(ComponentKinds, CountsOverAScreen)
{
    TEmitFixture f;
    TScreenDiagram screen;
    screen.Add(Make("TDgrBox"), "Box1");
    screen.Add(Make("TDgrBox", true), "Box2");
    screen.Add(Make("TDgrBox", true), "Box3");
    screen.Add(Make("TDgrCircle"), "Circle1");
    // A plain block is no component from the table, so it is counted in slot 0 and not skipped.
    screen.Add(std::make_unique<TDiagramBlock>(), "Plain1");
    const TObjectKindCounts counts = CountObjectsOfKind(&screen.Diagram);
    EXPECT_EQ(counts[13], 1);
    EXPECT_EQ(counts[14], 2);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 5) << "every control counted once";
    EXPECT_EQ(CountObjectsOfKind(nullptr), TObjectKindCounts{});
    f.Gen.UsedObjectsTypes = {13, 14, 9};
    EXPECT_EQ(CountScreenObjects(f.Env, counts), 4);
    // Slot 0 counts like the others: one plain block and two static boxes give 3.
    f.Gen.UsedObjectsTypes = {0, 14};
    EXPECT_EQ(CountScreenObjects(f.Env, counts), 3);
}

TEST(ComponentKinds, FirstActiveAnimation)
{
    TScreenDiagram screen;
    EXPECT_EQ(FirstActiveAnimationName(nullptr), "0");
    EXPECT_EQ(FirstActiveAnimationName(&screen.Diagram), "0");
    for (int i = 1; i <= 2; ++i) {
        TDiagramControl* spinner = screen.Add(Make("TDgrEveSpinner", false, true), QStringLiteral("Spinner%1").arg(i));
        Kv<IKvEnabled>(spinner)->SetEnabled(false);
    }
    screen.Add(Make("TDgrEveButton", false, true), "Button1");
    EXPECT_EQ(FirstActiveAnimationName(&screen.Diagram), "0");
    TDiagramControl* sketch = screen.Add(Make("TDgrEveSketch", false, true), "Sketch1");
    Kv<IKvEnabled>(sketch)->SetEnabled(true);
    // Sketch and saver are both enabled, and the one added earlier is named. The two spinners
    // before them are passed over because they are disabled.
    TDiagramControl* saver = screen.Add(Make("TDgrEveScreenSaver", false, true), "Saver1");
    Kv<IKvEnabled>(saver)->SetEnabled(true);
    EXPECT_EQ(FirstActiveAnimationName(&screen.Diagram), "Sketch1");
}

TEST(ComponentKinds, RecordFieldsAndTextQuestions)
{
    const auto spinner = Make("TDgrEveSpinner", false, true);
    const auto saver = Make("TDgrEveScreenSaver", false, true);
    const auto box = Make("TDgrBox");
    // Spinner and saver are opposites here: the spinner has a position but no order, the saver an
    // order but no position.
    EXPECT_FALSE(HasOrderField(spinner.get()));
    EXPECT_FALSE(HasSizeFields(spinner.get()));
    EXPECT_TRUE(HasPositionFields(spinner.get()));
    EXPECT_TRUE(HasOrderField(saver.get()));
    EXPECT_FALSE(HasPositionFields(saver.get()));
    EXPECT_TRUE(HasOrderField(box.get()) && HasSizeFields(box.get()) && HasPositionFields(box.get()));

    struct Case { TTextAlignment align; TTextAlignmentVertical valign; bool edge; };
    // Both directions must agree: right with bottom or left with top counts, a middle or centre in
    // either does not. _taRightX is not taken for right.
    const Case cases[] = {
        {TTextAlignment::_taRight, TTextAlignmentVertical::_tavBottom, true},
        {TTextAlignment::_taLeft, TTextAlignmentVertical::_tavTop, true},
        {TTextAlignment::_taRight, TTextAlignmentVertical::_tavMiddle, false},
        {TTextAlignment::_taCenter, TTextAlignmentVertical::_tavTop, false},
        {TTextAlignment::_taRightX, TTextAlignmentVertical::_tavBottom, false},
    };
    // A label keeps its alignment fixed, so it is never edge-aligned; a button follows its alignment.
    const auto label = Make("TDgrLabel");
    // Right and bottom make the button below edge-aligned, so the label's false answer comes from
    // its class and not from these values.
    Kv<IKvTextProperty>(label.get())->SetTextAlign(TTextAlignment::_taRight);
    Kv<IKvVerticalText>(label.get())->SetTextAlignVertical(TTextAlignmentVertical::_tavBottom);
    EXPECT_FALSE(IsTextEdgeAligned(label.get()));
    const auto button = Make("TDgrButton");
    for (const auto& c : cases) {
        Kv<IKvTextProperty>(button.get())->SetTextAlign(c.align);
        Kv<IKvVerticalText>(button.get())->SetTextAlignVertical(c.valign);
        EXPECT_EQ(IsTextEdgeAligned(button.get()), c.edge) << int(c.align) << " " << int(c.valign);
    }
    Kv<IKvVerticalText>(label.get())->SetVerticalText(true);
    EXPECT_TRUE(HasVerticalText(label.get()));
    // An EVE text has no vertical-text interface; a box has neither.
    const auto text = Make("TDgrEveText", false, true);
    Kv<IKvTextProperty>(text.get())->SetTextAlign(TTextAlignment::_taRight);
    EXPECT_FALSE(IsTextEdgeAligned(text.get()));
    EXPECT_FALSE(HasVerticalText(text.get()));
    EXPECT_FALSE(IsTextEdgeAligned(box.get()));
    EXPECT_FALSE(HasVerticalText(nullptr));
}
