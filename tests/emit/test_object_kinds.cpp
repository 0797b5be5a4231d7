/*
 * Checks the tables and predicates that describe object kinds by number, and the bit set that
 * holds kinds. Kinds 1 to 44 have names; other numbers must give empty names rather than fail. The
 * set built here from lists of numbers is also the argument of the length and used-kind functions,
 * and two predicates read it from the generator state through Env. These numbers and the set's
 * byte layout are fixed by the expectations, so renumbering a kind breaks several tests at once.
 */
#include "emit/ObjectKinds.h"

#include "EmitFixture.h"

#include <gtest/gtest.h>

TEST(ObjectKinds, NamesOfEveryKind)
{
    struct Case { int kind; const char* kindName; const char* typeName; const char* listName; };
    // Names are listed in full because they follow no single rule: kind 3 is ButtonRound but its
    // type is TButton_Round, kind 31 has a small b only in TEveScrollbar, and the list name of
    // EveKeys equals its kind name. The last four rows are numbers outside the table.
    const Case cases[] = {
        {1, "Button", "TButton", "Buttons"},
        {2, "CButton", "TCButton", "CButtons"},
        {3, "ButtonRound", "TButton_Round", "Buttons_Round"},
        {4, "CButtonRound", "TCButton_Round", "CButtons_Round"},
        {5, "Label", "TLabel", "Labels"},
        {6, "CLabel", "TCLabel", "CLabels"},
        {7, "Image", "TImage", "Images"},
        {8, "CImage", "TCImage", "CImages"},
        {9, "Circle", "TCircle", "Circles"},
        {10, "CCircle", "TCCircle", "CCircles"},
        {11, "CircleButton", "TCircleButton", "CircleButtons"},
        {12, "CCircleButton", "TCCircleButton", "CCircleButtons"},
        {13, "Box", "TBox", "Boxes"},
        {14, "CBox", "TCBox", "CBoxes"},
        {15, "BoxRound", "TBox_Round", "Boxes_Round"},
        {16, "CBoxRound", "TCBox_Round", "CBoxes_Round"},
        {17, "Line", "TLine", "Lines"},
        {18, "CLine", "TCLine", "CLines"},
        {19, "Polygon", "TPolygon", "Polygons"},
        {20, "CPolygon", "TCPolygon", "CPolygons"},
        {21, "CheckBox", "TCheckBox", "CheckBoxes"},
        {22, "RadioButton", "TRadioButton", "RadioButtons"},
        {23, "ProgressBar", "TProgressBar", "ProgressBars"},
        {24, "Audio", "TAudio", "Audios"},
        {25, "EveClock", "TEveClock", "EveClocks"},
        {26, "EveGauge", "TEveGauge", "EveGauges"},
        {27, "EveDial", "TEveDial", "EveDials"},
        {28, "EveKeys", "TEveKeys", "EveKeys"},
        {29, "CEveKeys", "TCEveKeys", "CEveKeys"},
        {30, "EveProgressBar", "TEveProgressBar", "EveProgressBars"},
        {31, "EveScrollBar", "TEveScrollbar", "EveScrollBars"},
        {32, "EveToggle", "TEveToggle", "EveToggles"},
        {33, "EveSlider", "TEveSlider", "EveSliders"},
        {34, "EveSpinner", "TEveSpinner", "EveSpinners"},
        {35, "EveScreenSaver", "TEveScreenSaver", "EveScreenSavers"},
        {36, "EveSketch", "TEveSketch", "EveSketches"},
        {37, "EveButton", "TEveButton", "EveButtons"},
        {38, "CEveButton", "TCEveButton", "CEveButtons"},
        {39, "EveGradient", "TEveGradient", "EveGradients"},
        {40, "CEveGradient", "TCEveGradient", "CEveGradients"},
        {41, "EveText", "TEveText", "EveTexts"},
        {42, "CEveText", "TCEveText", "CEveTexts"},
        {43, "EveNumber", "TEveNumber", "EveNumbers"},
        {44, "CEveNumber", "TCEveNumber", "CEveNumbers"},
        {0, "", "", ""},
        {45, "", "", ""},
        {-1, "", "", ""},
        {130, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectKindName(c.kind), c.kindName) << c.kind;
        EXPECT_EQ(ObjectTypeName(c.kind), c.typeName) << c.kind;
        EXPECT_EQ(ObjectListName(c.kind), c.listName) << c.kind;
    }
    // The constant is the prefix and the kind name in capitals. It has no underscore before ROUND,
    // so it comes from ButtonRound and not from TButton_Round. An unknown kind leaves the bare
    // prefix.
    EXPECT_EQ(ObjectTypeConstantName(3), "LMDK_OT_BUTTONROUND");
    EXPECT_EQ(ObjectTypeConstantName(36), "LMDK_OT_EVESKETCH");
    EXPECT_EQ(ObjectTypeConstantName(29), "LMDK_OT_CEVEKEYS");
    EXPECT_EQ(ObjectTypeConstantName(0), "LMDK_OT_");
}

TEST(ObjectKinds, LongestNames)
{
    // "EveSketch" has 9 letters against 6 for "Button". Kinds without a name count as length 0,
    // the same as an empty set.
    EXPECT_EQ(MaxKindNameLength({1, 36}), 9);
    EXPECT_EQ(MaxKindNameLength({}), 0);
    EXPECT_EQ(MaxKindNameLength({0, 45, 47}), 0);
    EXPECT_EQ(MaxTypeNameLength({3, 13}), 13);  // "TButton_Round"
    EXPECT_EQ(MaxListNameLength({16, 1}), 12);  // "CBoxes_Round"
}

TEST(ObjectKinds, KindPredicates)
{
    const TObjectKindSet consts{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 29, 38, 40, 42, 44};
    const TObjectKindSet round{9, 10, 11, 12, 25, 26, 27};
    const TObjectKindSet noTouch{17, 18, 23, 24, 30, 34, 35};
    // Runs past both ends of what a set can hold. Contains is false out there, so unknown numbers
    // are expected to be neither constant nor round, yet to handle touch.
    for (int k = -1; k <= 130; ++k) {
        EXPECT_EQ(IsConstKind(k), consts.Contains(k)) << k;
        EXPECT_EQ(IsRoundKind(k), round.Contains(k)) << k;
        EXPECT_EQ(KindHandlesTouch(k), !noTouch.Contains(k)) << k;
        // Every constant kind follows its ordinary kind and shares its class.
        if (consts.Contains(k)) {
            EXPECT_EQ(ObjectKindName(k), u'C' + ObjectKindName(k - 1)) << k;
        }
    }
}

TEST(ObjectKinds, SetPredicates)
{
    // One kind that handles touch is enough, and kind 0 counts as one. An empty set has none, so
    // it gives false.
    EXPECT_TRUE(UsedKindsHandleTouch({0}));
    EXPECT_FALSE(UsedKindsHandleTouch({17, 18, 23, 24, 30, 34, 35}));
    EXPECT_TRUE(UsedKindsHandleTouch({17, 1}));
    EXPECT_FALSE(UsedKindsHandleTouch({}));
    EXPECT_TRUE(UsedKindsRepaintOnPress({22}));
    EXPECT_FALSE(UsedKindsRepaintOnPress({5, 6, 7, 8, 17, 23}));

    TEmitFixture f;
    // The ordinary EveKeys and EveButton do not count as text align kinds, but the constant
    // CEveKeys, 29, does: here a constant kind does not behave like its ordinary one.
    f.Gen.UsedObjectsTypes = {28, 37};
    EXPECT_FALSE(UsesTextAlignKinds(f.Env));
    f.Gen.UsedObjectsTypes = {29};
    EXPECT_TRUE(UsesTextAlignKinds(f.Env));
    EXPECT_FALSE(UsesEveAnimationKinds(f.Env));
    f.Gen.UsedObjectsTypes = {36};
    EXPECT_TRUE(UsesEveAnimationKinds(f.Env));
}

TEST(ObjectKinds, KindSetLayout)
{
    TObjectKindSet set{0, 9, 47};
    // Kind k is bit k % 8 of byte k / 8: 0 gives 0x01 in byte 0, 9 gives 0x02 in byte 1, and 47
    // gives 0x80 in byte 5.
    EXPECT_EQ(set.Bytes()[0], 0x01);
    EXPECT_EQ(set.Bytes()[1], 0x02);
    EXPECT_EQ(set.Bytes()[5], 0x80);
    // 48 would fall in a seventh byte, so it must be ignored, as must negative numbers, leaving
    // the set equal to what it was.
    set.Include(48);
    set.Include(-1);
    EXPECT_EQ(set, (TObjectKindSet{0, 9, 47}));
    set.Exclude(9);
    EXPECT_FALSE(set.Contains(9));
    EXPECT_FALSE(set.Contains(48));
    // Six bytes hold the 48 kinds 0 to 47 with nothing added. A change of size stops the build.
    static_assert(sizeof(TObjectKindSet) == 6);
}
