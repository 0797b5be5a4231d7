/*
 * Checks how components size themselves to their caption and where they place it. FitToText
 * measures the caption, updates the minimum size on the component, enlarges it where it is too
 * small and reports through TTextFit whether it handled the kind and by how much it grew. The
 * fixed measurer replaces real fonts, so the expected numbers can be worked out by hand. Within a
 * test the steps build on one another, as a component keeps the size an earlier fit gave it.
 */
#include "ComponentFixture.h"
#include "components/TextFit.h"

// Sizes with the fixed measurer: every character 0.5 x the font size wide, a line 1.5 x the size high, so
// "Text" in size 8 is 16 x 12.
TEST(TextFit, ButtonsGrowToTheirCaption)
{
    TFixedTextMeasurer m;
    auto button = MakeBlock("TDgrButton");
    TTextFit fit = FitToText(*button, m);
    EXPECT_TRUE(fit.Handled);
    EXPECT_FALSE(fit.Grown);
    // The bare caption size, 4 x 4 = 16 by 12, is the minimum; the margin is added when the button
    // has to grow.
    EXPECT_EQ(button->MinWidth, 16);
    EXPECT_EQ(button->MinHeight, 12);
    button->SetText("A long caption"); // 56 wide
    button->SetFontSize(8);
    fit = FitToText(*button, m);
    EXPECT_TRUE(fit.Grown);
    // 14 characters of 4 make 56, and a margin of 4 gives 60. GrowWidth reports this margin, not
    // the distance grown.
    EXPECT_EQ(button->Width, 60);
    EXPECT_EQ(fit.GrowWidth, 4);
    EXPECT_EQ(fit.GrowHeight, 0);
    button->SetText("A");
    button->SetFontSize(20); // 30 high
    fit = FitToText(*button, m);
    // In height the margin is 2: 30 + 2 = 32.
    EXPECT_EQ(button->Height, 32);
    EXPECT_EQ(fit.GrowHeight, 2);

    auto round = MakeBlock("TDgrButtonRound");
    fit = FitToText(*round, m);
    EXPECT_EQ(round->MinWidth, 20); // round(16) + 4 over 2 r + 4 = 10
    EXPECT_EQ(round->MinHeight, 14);
    EXPECT_FALSE(fit.Grown);
    round->SetCornerRadius(11); // 26 x 26 at least
    // 2 x 11 + 4 = 26. The width of 50 is enough already, so the height alone grows.
    fit = FitToText(*round, m);
    EXPECT_EQ(round->MinWidth, 26);
    EXPECT_EQ(round->Width, 50);
    EXPECT_EQ(round->Height, 26);
    EXPECT_TRUE(fit.Grown);

    auto circle = MakeBlock("TDgrCircleButton");
    circle->SetText("ABCDEFGHIJKLM"); // 52 wide
    fit = FitToText(*circle, m);
    // 52 + 4 = 56, used for both sides to keep the circle round.
    EXPECT_EQ(circle->Width, 56);
    EXPECT_EQ(circle->Height, 56);
    EXPECT_TRUE(fit.Grown);
    Kv<IKvVerticalText>(circle.get())->SetVerticalText(true); // 13 lines: 156 high
    FitToText(*circle, m);
    // 13 x 12 = 156 is the minimum, and the block itself gets 156 + 4 = 160.
    EXPECT_EQ(circle->MinWidth, 156);
    EXPECT_EQ(circle->Width, 160);
}

TEST(TextFit, CaptionFramesOfRoundedAndCircleButtons)
{
    TFixedTextMeasurer m;
    auto round = MakeBlock("TDgrButtonRound");
    FitToText(*round, m);
    const TTextCell& cell = round->TextCells.first();
    EXPECT_EQ(QRectF(QPointF(cell.FrameLeft, cell.FrameTop), QPointF(cell.FrameRight, cell.FrameBottom)),
              QRectF(0, 0, 100, 100)); // the whole block
    round->SetTextAlign(TTextAlignment::_taLeft);
    round->SetTextAlignVertical(TTextAlignmentVertical::_tavTop);
    // Frames are percentages of the block: 1.2 / 80 is 1.5 across and 1.2 / 40 is 3 down, mirrored
    // as 98.5 and 97.
    FitToText(*round, m); // 50 x 25, radius 3: 1.2 units of 80 across, 1.2 units of 40 down
    EXPECT_DOUBLE_EQ(round->TextCells.first().FrameLeft, 1.5);
    EXPECT_DOUBLE_EQ(round->TextCells.first().FrameTop, 3);
    EXPECT_DOUBLE_EQ(round->TextCells.first().FrameRight, 98.5);
    EXPECT_DOUBLE_EQ(round->TextCells.first().FrameBottom, 97);

    auto circle = MakeBlock("TDgrCircleButton");
    circle->SetTextAlign(TTextAlignment::_taRight);
    circle->SetTextAlignVertical(TTextAlignmentVertical::_tavBottom);
    FitToText(*circle, m);
    // An edge-aligned caption is kept 15 percent away from the sides, hence 15 and 100 - 15 = 85.
    EXPECT_DOUBLE_EQ(circle->TextCells.first().FrameLeft, 15);
    EXPECT_DOUBLE_EQ(circle->TextCells.first().FrameBottom, 85);
    // Every circle button measures its edge-aligned caption 4/3 as wide, whatever its name.
    for (const char* name : {"", "circlebutton1", "CircleButton7"}) {
        circle->Name = QLatin1String(name);
        EXPECT_DOUBLE_EQ(ComponentTextWidth(*circle, m), 16 * 4.0 / 3) << name;
    }
    // Centred text needs no widening, so the plain 4 x 4 = 16 comes back.
    circle->SetTextAlign(TTextAlignment::_taCenter);
    EXPECT_EQ(ComponentTextWidth(*circle, m), 16);
}

TEST(TextFit, CheckMarksAndProgressBar)
{
    TFixedTextMeasurer m;
    auto radio = MakeBlock("TDgrRadioButton");
    FitToText(*radio, m);
    EXPECT_EQ(radio->Width, 36); // 16 + 16 + 4
    EXPECT_EQ(radio->Height, 16);
    radio->SetFontSize(12); // "Text": 24 x 18
    // The height follows the text to 18, while the width is 24 + 16 + 4 = 44.
    EXPECT_TRUE(FitToText(*radio, m).Grown);
    EXPECT_EQ(radio->Height, 18);
    EXPECT_EQ(radio->Width, 44);

    auto check = MakeBlock("TDgrCheckBox");
    EXPECT_FALSE(FitToText(*check, m).Grown);
    EXPECT_EQ(check->Width, 36);
    EXPECT_EQ(check->MinHeight, 14);
    check->SetFontSize(12);
    EXPECT_TRUE(FitToText(*check, m).Grown);
    // The check box adds 2 to the text height: 18 + 2 = 20.
    EXPECT_EQ(check->Height, 20);
    EXPECT_EQ(check->Width, 44); // round(24 + 16) + 4: measured with the height before it grew

    auto bar = MakeBlock("TDgrProgressBar");
    // Layout has to run before the fit, as the caption measured here is the percentage. That gives
    // 12 + 4 = 16 as minimum width and 12 + 2 = 14 as height.
    bar->UpdateLayout(); // caption "50%": 12 x 12
    EXPECT_TRUE(FitToText(*bar, m).Grown);
    EXPECT_EQ(bar->MinWidth, 16);
    EXPECT_EQ(bar->Height, 14);
    EXPECT_EQ(bar->Width, 100);

    // A kind without fitting rules reports that it was not handled.
    EXPECT_FALSE(FitToText(*MakeBlock("TDgrBox"), m).Handled);
}
