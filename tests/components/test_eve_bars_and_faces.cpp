/*
 * Tests the bar-like and round EVE widgets through their constructor values and through what they
 * draw. A test makes a component by class name, sets properties, paints it onto a recording canvas
 * and reads the recorded fills, lines and texts back by index, so the drawing order is part of
 * what is tested. One component is often changed and painted again, which makes later expectations
 * depend on earlier setters. Helpers such as GaugeTicks and SpinnerDiameter are also called
 * directly with edge values.
 */
#include "EveTestSupport.h"

// ---------------------------------------------------------------------------------------------------------
// Slider, scroll bar and toggle

TEST(EveSlider, DefaultsKnobAndRangeZero)
{
    auto s = Make("TDgrEveSlider");
    EXPECT_EQ(s->Color, 0x472901u);
    EXPECT_EQ(s->GetBackColor(), 0xD17802u);
    EXPECT_EQ(s->ColorProp("ThumbColor"), clWhite);
    EXPECT_EQ(s->GetPressColor(), 0xFEC67Au);
    EXPECT_EQ(s->GetRange(), 100);
    EXPECT_EQ(s->RotationStep, 90);
    EXPECT_EQ(s->Handles[1].Style, THandleStyle::hsRotate);
    EXPECT_EQ(s->MinWidth, 5);
    auto sb = Make("TDgrEveScrollBar");
    EXPECT_EQ(sb->Color, clWhite);
    EXPECT_EQ(sb->GetSize(), 40);
    EXPECT_EQ(sb->Handles[1].Style, THandleStyle::hsSize);

    s->Left = 10;
    s->Top = 20;
    s->SetValue(50);
    auto fills = OpsOf(*s, TCanvasOp::OpFill);
    ASSERT_EQ(fills.size(), 7u); // track 3, filled part, knob 3
    ExpectRect(FigureRect(*fills[3]), 10, 20, 60, 28, "filled part");
    const double p = 50, t = 8;
    // Value 50 of 100 ends the filled part at x = 60. The knob is twice the track thickness and
    // centred on that end: x from 52 to 68, y from 16 to 32.
    ExpectRect(FigureRect(*fills[6]), 10 + p - t, 20 - t / 2, 10 + p + t, 20 + 1.5 * t, "knob");
    EXPECT_EQ(fills[6]->Brush.Color, clWhite);
    EXPECT_EQ(fills[4]->Brush.Color, clWhite);
    EXPECT_EQ(fills[5]->Brush.Color, clBlack);

    // With a range of 0 there is no value / range to place anything by, so both bars have to leave
    // out the filled part and the knob or thumb.
    for (auto* c : {s.get(), sb.get()}) {
        c->SetRange(0);
        for (const TCanvasOp* op : OpsOf(*c, TCanvasOp::OpFill)) {
            const QRectF r = FigureRect(*op);
            EXPECT_TRUE(std::isfinite(r.left()) && std::isfinite(r.right()));
        }
        EXPECT_EQ(OpsOf(*c, TCanvasOp::OpFill).size(), 3u) << c->ClassName().toStdString(); // the track only
    }
}

TEST(EveSlider, VerticalOnlyWhenHigherThanWide)
{
    auto s = Make("TDgrEveSlider");
    s->Width = 8;
    s->Height = 8;
    EXPECT_FALSE(BarFrame(*s).Vertical);
    s->Left = 10;
    s->Top = 20;
    s->Width = 8;
    s->Height = 100;
    // For the upright 8 x 100 bar the frame gives the height as Length and the width as Thickness.
    // What is drawn must still land on the unswapped block, which the track check below confirms.
    const TBarFrame f = BarFrame(*s);
    EXPECT_TRUE(f.Vertical);
    EXPECT_EQ(f.Length, 100);
    EXPECT_EQ(f.Thickness, 8);
    // The track lands on the block's own rectangle, starting at the top.
    const auto fills = OpsOf(*s, TCanvasOp::OpFill);
    const QRectF track = FigureRect(*fills[2]);
    EXPECT_NEAR(track.left(), 10, 1e-9);
    EXPECT_NEAR(track.top(), 20, 1e-9);
    EXPECT_NEAR(track.right(), 18, 1e-9);
    EXPECT_NEAR(track.bottom(), 120, 1e-9);
    // Value 0: the knob is centred on the top end of the track.
    EXPECT_NEAR(FigureRect(*fills.back()).center().y(), 20, 1e-9);
    EXPECT_NEAR(FigureRect(*fills.back()).center().x(), 14, 1e-9);
    EXPECT_EQ(s->Width, 8); // the block is never swapped
}

TEST(EveScrollBar, ThumbCornerAndFlatTrack)
{
    auto sb = Make("TDgrEveScrollBar");
    sb->SetValue(10);
    auto fills = OpsOf(*sb, TCanvasOp::OpFill);
    ASSERT_EQ(fills.size(), 6u);
    // The thumb starts at the value and is Size long, 10 + 40 = 50, while the slider's knob is
    // centred on its value.
    ExpectRect(FigureRect(*fills[5]), 10, 0, 50, 8, "thumb");
    // The corner ellipse is as wide as the smaller of thumb length and thickness, and RadiusX is
    // half of that: min(40, 8) / 2 = 4, and min(5, 8) / 2 = 2.5 once the size is 5.
    EXPECT_EQ(fills[5]->Path.Figures[0].RadiusX, 4); // T x T
    sb->SetSize(5);                                     // s = 5 < T
    fills = OpsOf(*sb, TCanvasOp::OpFill);
    EXPECT_EQ(fills[5]->Path.Figures[0].RadiusX, 2.5);
    sb->SetFlat(true);
    fills = OpsOf(*sb, TCanvasOp::OpFill);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0]->Brush.Color, clWhite);   // Color under
    EXPECT_EQ(fills[1]->Brush.Color, 0xD17802u); // BackColor
}

TEST(EveToggle, DefaultsKnobsAndCaption)
{
    // The measurer is declared before the scope that refers to it, so C++ destroys the scope first
    // and it never outlives its measurer.
    TFixedTextMeasurer fixed;
    TTextMeasurerScope scope(fixed);
    auto t = Make("TDgrEveToggle");
    EXPECT_EQ(t->Width, 50);
    EXPECT_EQ(t->Height, 15);
    EXPECT_EQ(t->StrProp("StateOffCaption"), "Off");
    EXPECT_EQ(t->StrProp("StateOnCaption"), "On");
    EXPECT_EQ(t->GetBackColor(), 0xD17802u);
    EXPECT_EQ(t->Color, clWhite);
    EXPECT_EQ(t->GetFontColor(), clWhite);
    EXPECT_EQ(t->GetFontName(), "Roboto");
    EXPECT_TRUE(t->GetPressColorEnabled());
    EXPECT_EQ(t->IntProp("TextAlign"), 3);
    for (int i = 0; i < BlockHandleCount; ++i)
        EXPECT_EQ(t->Handles[i].Visible, i == 3 || i == 7) << i;

    auto fills = OpsOf(*t, TCanvasOp::OpFill);
    ASSERT_EQ(fills.size(), 6u);
    // The off knob is 13 x 13 with a margin of 1, the on knob below 14 x 14 with a margin of 0.5.
    // The states are not mirror images, so neither rectangle follows from the other.
    ExpectRect(FigureRect(*fills[5]), 1, 1, 14, 14, "off knob");
    auto texts = OpsOf(*t, TCanvasOp::OpText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, "Off");
    // The caption gets the part beside the knob: 15 + 0.5 to 50 - 0.5 when off, and 0.5 to 50 - 15
    // = 35 when on.
    ExpectRect(texts[0]->Rect, 15.5, 0.5, 49.5, 14.5, "off caption");

    t->SetBoolProp("State", true);
    fills = OpsOf(*t, TCanvasOp::OpFill);
    ExpectRect(FigureRect(*fills[5]), 35.5, 0.5, 49.5, 14.5, "on knob");
    texts = OpsOf(*t, TCanvasOp::OpText);
    EXPECT_EQ(texts[0]->Text, "On");
    ExpectRect(texts[0]->Rect, 0.5, 0, 35, 15, "on caption");
    t->SetFlat(true);
    EXPECT_EQ(OpsOf(*t, TCanvasOp::OpFill).size(), 2u);
}

// ---------------------------------------------------------------------------------------------------------
// Gradient, spinner and screen saver

TEST(EveGradient, DefaultsAndColourLinks)
{
    auto g = Make("TDgrEveGradient");
    EXPECT_EQ(g->Width, 50);
    EXPECT_EQ(g->Height, 25);
    EXPECT_EQ(g->MinWidth, 1);
    EXPECT_EQ(g->Gradient.Direction, TGradientDirection::grRightBottom);
    EXPECT_EQ(g->Gradient.StartColor, 0xD17802u);
    EXPECT_EQ(g->Gradient.EndColor, 0x472901u);
    EXPECT_EQ(g->GetPressColor(), 0x472901u);
    EXPECT_EQ(Kv<IKvOpacity>(g.get()), nullptr);
    const auto fills = OpsOf(*g, TCanvasOp::OpFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_TRUE(fills[0]->Brush.HasGradient);
    Kv<IKvColors>(g.get())->SetColor(clRed);
    EXPECT_EQ(g->Gradient.StartColor, clRed);
    Kv<IKvColors>(g.get())->SetColorTo(clBlue);
    EXPECT_EQ(g->Gradient.EndColor, clBlue);
}

TEST(EveSpinner, SizeFromDisplayHeightScaleAndStyle)
{
    // Each scale step doubles the size, starting from a quarter of the display height: 272 / 4 =
    // 68, then 136, then 272.
    EXPECT_EQ(SpinnerDiameter(272, 0), 68);
    EXPECT_EQ(SpinnerDiameter(272, 1), 136);
    EXPECT_EQ(SpinnerDiameter(272, 2), 272);
    EXPECT_DOUBLE_EQ(SpinnerSize(68, 1).width(), 91.8);
    EXPECT_DOUBLE_EQ(SpinnerSize(68, 1).height(), 17);
    EXPECT_DOUBLE_EQ(SpinnerSize(68, 3).width(), 43.66875);
    EXPECT_DOUBLE_EQ(SpinnerSize(68, 3).height(), 19.86875);

    auto s = Make("TDgrEveSpinner");
    EXPECT_EQ(s->Tag, 0);
    EXPECT_EQ(s->Color, 0xD17802u);
    EXPECT_EQ(s->GetColorTo(), clNone);
    s->SetColorTo(clRed);
    EXPECT_EQ(s->GetColorTo(), clNone);
    EXPECT_EQ(Kv<IKvEvents>(s.get()), nullptr);
    // Never placed through the display panel: size 0, nothing drawn.
    s->UpdateLayout();
    EXPECT_EQ(s->Width, 0);
    EXPECT_TRUE(Paint(*s).Ops.empty());
    s->SetFloatProp("DispHeight", 272);
    s->SetIntProp("Scale", 1);
    s->UpdateLayout();
    EXPECT_EQ(s->Width, 136);
    EXPECT_EQ(s->Height, 136);
    s->Transparency = 50;
    const auto fills = OpsOf(*s, TCanvasOp::OpFill);
    ASSERT_EQ(fills.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fills[i]->Brush.Transparency, i == 6 ? 0 : 100) << i; // dimmed never above 100
    EXPECT_LT(FigureRect(*fills[6]).center().x(), 68); // the bright dot is the left one
}

TEST(EveScreenSaver, PlaceholderAndTint)
{
    auto s = Make("TDgrEveScreenSaver");
    EXPECT_EQ(s->Width, 89);
    EXPECT_EQ(s->Height, 89);
    EXPECT_EQ(s->GetPictureName(), "no image");
    EXPECT_FALSE(s->Picture.IsEmpty());
    EXPECT_EQ(s->GetPictureRatio(), 1);
    EXPECT_EQ(s->GetBlendColor(), clWhite);
    EXPECT_EQ(s->Tag, 0);
    EXPECT_EQ(Kv<IKvVisible>(s.get()), nullptr);
    EXPECT_EQ(Kv<IKvColors>(s.get()), nullptr);
    // Gives the transparency of the last fill if that fill is red. -1 stands both for no fill at
    // all and for a last fill of another colour.
    auto tint = [&] {
        const TRecordingCanvas canvas = Paint(*s);
        const auto fills = Fills(canvas);
        return fills.empty() ? -1 : (fills.back()->Brush.Color == clRed ? fills.back()->Brush.Transparency : -1);
    };
    EXPECT_EQ(tint(), -1);
    s->SetBlendColor(clRed);
    EXPECT_EQ(tint(), 50);
    s->Transparency = 100;
    EXPECT_EQ(tint(), 100);
}

// ---------------------------------------------------------------------------------------------------------
// Clock, gauge and dial

TEST(EveClock, DefaultsAndHands)
{
    auto c = Make("TDgrEveClock");
    EXPECT_EQ(c->Width, 70);
    EXPECT_EQ(c->SelColor, clWhite); // taken before the colour is set
    EXPECT_EQ(c->Color, 0xD17802u);
    EXPECT_EQ(c->MinWidth, 30);
    EXPECT_EQ(c->GetRadius(), 35);
    EXPECT_EQ(c->GetHour(), 1);
    EXPECT_EQ(c->GetMinute(), 15);
    EXPECT_EQ(c->GetSecond(), 30);
    EXPECT_FALSE(c->Handles[1].Visible);
    EXPECT_TRUE(c->Handles[0].Visible);
    const TRecordingCanvas canvas = Paint(*c);
    const auto lines = canvas.OfKind(TCanvasOp::OpLine);
    ASSERT_EQ(lines.size(), 3u);
    const QPointF centre(35, 35);
    // Angles run clockwise from the top. 30 seconds give 30 * 6 = 180 degrees and 15 minutes 90.
    // The hour hand also moves between the hours: (1 + 15 / 60) * 30 = 37.5.
    EXPECT_NEAR(AngleOf(centre, lines[0]->To), 180, 0.1);  // second
    EXPECT_NEAR(AngleOf(centre, lines[1]->To), 90, 0.1);   // minute
    EXPECT_NEAR(AngleOf(centre, lines[2]->To), 37.5, 3);   // hour (end point rounded to whole pixels)
    // The offsets are 8.3 and 10.8 before rounding. The rounded point (8, 11) lies at about 36
    // degrees, which is why the angle check above allows 3 degrees.
    EXPECT_EQ(lines[2]->To, QPointF(35 + 8, 35 - 11));     // 13.67 x (sin, cos) 37.5 degrees, rounded
    EXPECT_DOUBLE_EQ(lines[1]->Pen.Width, 35 * 0.0703125);
    EXPECT_EQ(Fills(canvas).size(), 3u + 12u + 6u); // face, dots, hand ends

    // Hiding the hour and minute hands takes the second hand away too: no line is left.
    c->SetHourMinuteVisible(false);
    EXPECT_TRUE(OpsOf(*c, TCanvasOp::OpLine).empty());
    c->SetHourMinuteVisible(true);
    c->SetNoBackground(true);
    c->SetTicksVisible(false);
    for (const TCanvasOp* op : OpsOf(*c, TCanvasOp::OpFill))
        EXPECT_EQ(op->Brush.Style, TBrushStyle::bsClear); // face and hand ends unfilled
    c->Transparency = 60;
    EXPECT_EQ(OpsOf(*c, TCanvasOp::OpLine)[0]->Pen.Transparency, 60);
}

TEST(EveGauge, TicksCountedByIndex)
{
    // Ten intervals have 11 major ticks at their ends. A minor count of 5 splits an interval into
    // five parts with 4 ticks between them, so there are 10 * 4 = 40 minors.
    const auto ticks = GaugeTicks(10, 5);
    int majors = 0;
    QList<double> majorAngles;
    for (const TGaugeTick& t : ticks)
        if (t.Major) {
            ++majors;
            majorAngles << t.Angle;
        }
    EXPECT_EQ(majors, 11);
    EXPECT_EQ(ticks.size() - majors, 40u);
    EXPECT_DOUBLE_EQ(majorAngles.first(), 225);
    // The scale sweeps 270 degrees, from 225 at the lower left over the top to 495, the same
    // direction as 135. A major step is 270 / 10 = 27 and a minor step 27 / 5 = 5.4.
    EXPECT_DOUBLE_EQ(majorAngles[1], 252);
    EXPECT_DOUBLE_EQ(majorAngles.last(), 495);
    EXPECT_NEAR(ticks[2].Angle - ticks[1].Angle, 5.4, 1e-9);
    EXPECT_TRUE(ticks.back().Major); // none after the last major tick
    // 270 / n has no exact floating-point value for these counts, so adding up angles until 495
    // could miss or repeat the last major tick. Counting by index has to give n + 1.
    for (int n : {11, 13, 19}) {
        int m = 0;
        for (const TGaugeTick& t : GaugeTicks(n, 1))
            m += t.Major ? 1 : 0;
        EXPECT_EQ(m, n + 1) << n;
    }
    EXPECT_EQ(GaugeTicks(1, 4).size(), 2u + 3u);
    EXPECT_EQ(GaugeTicks(1, 1).size(), 2u);
    EXPECT_TRUE(GaugeTicks(0, 5).empty());
    EXPECT_EQ(GaugeTicks(3, 0).size(), 4u);
    EXPECT_DOUBLE_EQ(GaugePointerAngle(0, 100), 225);
    EXPECT_DOUBLE_EQ(GaugePointerAngle(100, 100), 495);
    // A range of 0 has no pointer position, and NaN says so. Drawing code must check for it before
    // using the angle.
    EXPECT_TRUE(std::isnan(GaugePointerAngle(5, 0)));
}

TEST(EveGauge, DefaultsPointerAndRadius)
{
    auto g = Make("TDgrEveGauge");
    EXPECT_EQ(g->GetMajorTick(), 10);
    EXPECT_EQ(g->GetMinorTick(), 5);
    EXPECT_EQ(g->GetRange(), 100);
    EXPECT_TRUE(g->GetTicksVisible());
    auto lines = OpsOf(*g, TCanvasOp::OpLine);
    ASSERT_EQ(lines.size(), 52u); // 11 majors, 40 minors, the pointer
    EXPECT_NEAR(AngleOf(QPointF(35, 35), lines.back()->To), 225, 1);
    // Both settings are needed for an empty result: range 0 removes the pointer, MajorTick 0 the
    // major and minor ticks.
    g->SetRange(0);
    g->SetMajorTick(0);
    EXPECT_TRUE(OpsOf(*g, TCanvasOp::OpLine).empty());
    g->SetRadius(50);
    EXPECT_EQ(g->Width, 100);
    EXPECT_EQ(g->Height, 100);
    auto d = Make("TDgrEveDial");
    d->SetRadius(50);
    EXPECT_EQ(d->Height, 100);
}

TEST(EveDial, IndicatorAndRim)
{
    auto d = Make("TDgrEveDial");
    EXPECT_FALSE(d->GetGradientBackup());
    d->SetGradientBackup(true);
    EXPECT_FALSE(d->GetGradientBackup());
    // The lowest and the highest value tested meet at the same place, so the indicator points
    // straight down for both.
    for (double v : {0.0, 65535.0}) {
        d->SetValue(v);
        const auto lines = OpsOf(*d, TCanvasOp::OpLine);
        ASSERT_EQ(lines.size(), 2u); // shadow and indicator
        EXPECT_EQ(lines[1]->From.x(), 35);
        EXPECT_GT(lines[1]->To.y(), lines[1]->From.y()); // straight down
        EXPECT_EQ(lines[0]->Pen.Color, clBlack);
        EXPECT_EQ(lines[0]->From, lines[1]->From - QPointF(0.5, 0.5));
    }
    const auto fills = OpsOf(*d, TCanvasOp::OpFill);
    EXPECT_EQ(fills[0]->Brush.Color, clWhite); // light upper-left rim
    EXPECT_EQ(fills[1]->Brush.Color, clBlack);
    d->SetFlat(true);
    EXPECT_EQ(OpsOf(*d, TCanvasOp::OpLine).size(), 1u);
}


TEST(EveToggle, PlainTextPathForFontsThatAreNotTrueType)
{
    TFixedTextMeasurer fixed;
    // The name is in lower case although the toggle's font is "Roboto": the plain path has to be
    // taken whatever the case.
    fixed.NonTrueType.insert("roboto");
    TTextMeasurerScope scope(fixed);
    auto t = Make("TDgrEveToggle");
    auto texts = OpsOf(*t, TCanvasOp::OpText);
    ASSERT_EQ(texts.size(), 1u);
    // "Off" is 15 x 15: x = (50 - 15) / 2 - 7.5 + 15 + 0.5, y = 7.5 - 7.5.
    EXPECT_EQ(texts[0]->Rect.topLeft(), QPointF(25.5, 0));
    EXPECT_TRUE(texts[0]->Options.Plain);
    t->SetBoolProp("State", true);
    texts = OpsOf(*t, TCanvasOp::OpText);
    // "On" is 10 wide: x = 17.5 - 5 + 0.5.
    EXPECT_EQ(texts[0]->Rect.topLeft(), QPointF(13, 0));

    auto text = Make("TDgrEveText");
    const auto cells = OpsOf(*text, TCanvasOp::OpText);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_TRUE(cells[0]->Options.Plain);
    EXPECT_EQ(cells[0]->Font.Color, 0x472901u);
}
