// The capability matrix (the kind table's interfaces) walked through the record member table gives, for every
// component class, the members the run time's records are specified with.
#include "EveFixture.h"

#include "emit/ObjectKinds.h"
#include "gen_eve/EmittedTypes.h"

// The names are compared in order, not as a set, so moving a member within a record fails here
// just as adding or dropping one does. A deliberate change to the member table needs the same
// change in each row it touches.
TEST(EveMemberTable, EveryClassGetsItsSpecifiedMembers)
{
    // Each row pairs a kind number with its member names, separated by single spaces. The strings
    // are split over several source lines and joined by the compiler, so the space that ends a
    // piece is the separator: without it "ColorTo " and "Press_ColorTo" would become one name.
    // Rows can be checked against each other: row 13 is row 1 without the six members from Caption
    // to Source, and row 15 is row 3 without the same six. Active and the four On members appear
    // together or not at all; rows 17, 23, 24, 30, 34 and 35 lack them.
    const std::pair<int, const char*> expected[] = {
        {1, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Color Press_Color ColorTo "
            "Press_ColorTo Gradient Caption TextAlign FontName Font_Color FontHandle Source Active OnUp OnDown OnClick OnPress"},
        {3, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Color Press_Color Caption "
            "TextAlign FontName Font_Color FontHandle Source Corner_Radius Active OnUp OnDown OnClick OnPress"},
        {5, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Caption FontName Font_Color FontHandle Source "
            "Active OnUp OnDown OnClick OnPress"},
        {7, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Picture_Name Picture_Type Picture_Ratio "
            "Blend_Color Source RotationAngle RotationCenterLeft RotationCenterTop ScaleX ScaleY Active OnUp OnDown OnClick OnPress"},
        {9, "OwnerScreenID Order Visible Opacity Tag Left Top Radius Pen_Width Pen_Color Color Press_Color Active OnUp "
            "OnDown OnClick OnPress"},
        {11, "OwnerScreenID Order Visible Opacity Tag Left Top Radius Pen_Width Pen_Color Color Press_Color Caption "
             "TextAlign FontName Font_Color FontHandle Source Active OnUp OnDown OnClick OnPress"},
        {13, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Color Press_Color ColorTo "
             "Press_ColorTo Gradient Active OnUp OnDown OnClick OnPress"},
        {15, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Color Press_Color "
             "Corner_Radius Active OnUp OnDown OnClick OnPress"},
        {17, "OwnerScreenID Order Visible Opacity Tag First_Point_X First_Point_Y Second_Point_X Second_Point_Y Pen_Width Pen_Color"},
        {19, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Color Press_Color Active "
             "OnUp OnDown OnClick OnPress"},
        {21, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Background_Color Color "
             "Press_Color Caption TextAlign FontName Font_Color FontHandle Source Corner_Radius Checked Active OnUp OnDown OnClick OnPress"},
        {22, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Background_Color Color "
             "Press_Color Caption TextAlign FontName Font_Color FontHandle Source Checked Active OnUp OnDown OnClick OnPress"},
        {23, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Background_Color Color "
             "Caption FontName Font_Color FontHandle Source Corner_Radius Min Max Position Show_Position Show_Percentage Smooth"},
        {24, "OwnerScreenID Order Tag"},
        {25, "OwnerScreenID Order Visible Opacity Tag Left Top Radius Pen_Width Pen_Color Color Press_Color Hour Min Sec "
             "Flat NoBackground HandsVisible SecsVisible TicksVisible Active OnUp OnDown OnClick OnPress"},
        {26, "OwnerScreenID Order Visible Opacity Tag Left Top Radius Pen_Width Pen_Color Color Press_Color Major Minor "
             "Value Range Flat NoBackground NoPointer TicksVisible Active OnUp OnDown OnClick OnPress"},
        {27, "OwnerScreenID Order Visible Opacity Tag Left Top Radius Pen_Width Pen_Color Color Press_Color Value Flat "
             "Active OnUp OnDown OnClick OnPress"},
        {28, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Color Press_Color ColorTo Press_ColorTo "
             "Caption FontName Font_Color FontHandle Source Flat AutoSize Active OnUp OnDown OnClick OnPress"},
        {30, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Background_Color Color Value Range Flat"},
        {31, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Background_Color Color Press_Color Value "
             "Range Size Flat Active OnUp OnDown OnClick OnPress"},
        {32, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Background_Color Color "
             "Press_Color StateOFF_Caption StateON_Caption FontName Font_Color FontHandle Source State Flat Active OnUp "
             "OnDown OnClick OnPress"},
        {33, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Background_Color Thumb_Color Color "
             "Press_Color Value Range Flat Active OnUp OnDown OnClick OnPress"},
        {34, "OwnerScreenID Tag Left Top Color Style Scale"},
        {35, "OwnerScreenID Order Opacity Tag Width Height Picture_Name Picture_Type Picture_Ratio Blend_Color Source"},
        {36, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Pen_Width Pen_Color Draw_Color "
             "Background_Color Transparent ColorFormat Clear Source Active OnUp OnDown OnClick OnPress"},
        {37, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Color Press_Color ColorTo Press_ColorTo "
             "Caption FontName Font_Color FontHandle Source Flat Active OnUp OnDown OnClick OnPress"},
        {39, "OwnerScreenID Order Visible Tag Left Top Width Height Color Press_Color ColorTo Press_ColorTo Gradient "
             "Active OnUp OnDown OnClick OnPress"},
        {41, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Caption TextAlign FontName Font_Color "
             "FontHandle Source Active OnUp OnDown OnClick OnPress"},
        {43, "OwnerScreenID Order Visible Opacity Tag Left Top Width Height Text_Length TextAlign FontName Font_Color "
             "FontHandle Source Value Signed Active OnUp OnDown OnClick OnPress"},
    };
    TEveProject p;
    // Left empty on purpose: the members are asked for by kind number, so no screen or control has
    // to exist.
    const TProjectSnapshot snap;
    // env and snap are named locals declared before the generator, so they are still there for
    // each call made through it.
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, TLanguage::C);
    // The empty snapshot has no static screen that could account for this flag, so it is set by
    // hand, before the first call of RecordMemberNames. The rows describe the records with the
    // flag on.
    gen->FHasStaticScreens = true;
    for (const auto& [kind, members] : expected) {
        // Joining with a space gives the same form as the table, so a failure prints both member
        // lists in full next to the name of the kind.
        EXPECT_EQ(RecordMemberNames(*gen, kind).join(u' '), QLatin1String(members)) << ObjectKindName(kind).toStdString();
        // The constant variant has the same members.
        if (IsConstKind(kind + 1)) {
            // A constant variant has the number after its dynamic kind, which is why the table has
            // no rows of its own for these: 1 stands for 2 as well, and 43 for 44. Kinds 21 and 22
            // are neighbours but not such a pair; each has a row, and only 21 has Corner_Radius.
            EXPECT_EQ(RecordMemberNames(*gen, kind + 1), RecordMemberNames(*gen, kind)) << kind + 1;
        }
    }
    // Kind numbers run from 1 to 44. The numbers directly outside, 0 here and 45 below, must give
    // an empty list, so a caller can pass a number without a record and get no members.
    EXPECT_TRUE(RecordMemberNames(*gen, 0).isEmpty());
    EXPECT_TRUE(RecordMemberNames(*gen, 45).isEmpty());
}
