/*
 * Tests the two progress bars, partly through the free geometry and caption functions and partly
 * by painting onto a recording canvas and reading back its operations. The order of the recorded
 * fills is part of what is checked: background or track first, then the filled part, then the
 * segment gaps if there are any. Expected rectangles are worked out by hand from position, range,
 * corner radius and pen width. Odd input such as NaN, an empty range or reversed limits is given
 * as well, and must still produce finite shapes or none.
 */
#include "ComponentFixture.h"
#include "components/ProgressGeometry.h"

#include <cmath>

TEST(ProgressBar, DefaultsInBothFamilies)
{
    auto c = MakeBlock("TDgrProgressBar");
    EXPECT_EQ(c->IntProp("Position"), 50);
    EXPECT_EQ(c->IntProp("MinPos"), 0);
    EXPECT_EQ(c->IntProp("MaxPos"), 100);
    EXPECT_EQ(c->Color, 0xF0CAA6u);
    EXPECT_EQ(c->GetBackColor(), clGray);
    EXPECT_TRUE(c->Gradient.Visible);
    EXPECT_EQ(c->Gradient.StartColor, clWhite);
    EXPECT_EQ(c->Gradient.EndColor, clLime);
    EXPECT_EQ(c->GetCornerRadius(), 1);
    for (const char* flag : {"Rounded", "ShowPercentage", "ShowPosition", "Smooth", "SystemFont"})
        EXPECT_TRUE(c->BoolProp(flag)) << flag;
    EXPECT_EQ(c->Width, 100);
    EXPECT_EQ(c->Height, 12.5);
    EXPECT_EQ(c->MinWidth, 10);
    EXPECT_EQ(c->TextCells.size(), 2);
    EXPECT_EQ(c->GetText(), "50"); // the constructor's caption; the layout step makes it the percentage
    c->UpdateLayout();
    EXPECT_EQ(c->GetText(), "50%");
    EXPECT_EQ(c->PropertySet, TPropertyIdSet(0xFFF8003B, 0x07930E04, 0x10000FF0));
    EXPECT_EQ(Kv<IKvEvents>(c.get()), nullptr);
    // With the last argument false the bar starts 50 high instead of 12.5.
    EXPECT_EQ(MakeBlock("TDgrProgressBar", false, false)->Height, 50);

    auto e = MakeBlock("TDgrProgressBar", true);
    EXPECT_FALSE(e->Gradient.Visible);
    EXPECT_EQ(e->GetFontName(), "Roboto");
    EXPECT_EQ(e->GetFontSize(), 10);
    EXPECT_EQ(e->GetStartChar(), 0);
    // The EVE set lacks ids 41 and 42, bits 9 and 10 of the middle word: 0x0E04 becomes 0x0804 in
    // its low half.
    EXPECT_EQ(e->PropertySet, TPropertyIdSet(0xFFF8003B, 0x07930804, 0x10000FF0));
}

TEST(ProgressBar, FixedTextMembers)
{
    auto c = MakeBlock("TDgrProgressBar");
    c->SetMaxLength(9);
    EXPECT_EQ(c->GetMaxLength(), 5);
    EXPECT_EQ(c->Shadow.HOffset, 9);
    c->SetTextAlign(TTextAlignment::_taLeft);
    EXPECT_EQ(c->GetTextAlign(), TTextAlignment::_taNoAlignmentObject);
    EXPECT_EQ(c->IntProp("TextAlign"), 3);
}

TEST(ProgressBar, Captions)
{
    struct Case {
        int64_t Min, Max, Position;
        bool ShowPosition, ShowPercentage;
        const char* Caption;
    };
    // The percentage is (Position - Min) / (Max - Min), held between 0 and 100 and with halves
    // rounded to even: 1 of 8 is 12.5 and gives 12%, 3 of 8 is 37.5 and gives 38%. Reversed limits
    // work too, (25 - 100) / (0 - 100) = 75%, and an empty range gives 0%. Without the percentage
    // the raw position is shown unlimited, so 300 stays 300. With ShowPosition off there is no
    // caption, whatever ShowPercentage says.
    const Case cases[] = {
        {0, 100, 50, true, true, "50%"},  {0, 200, 50, true, true, "25%"}, {0, 200, 50, true, false, "50"},
        {0, 200, 50, false, true, ""},    {0, 8, 1, true, true, "12%"},    {0, 8, 3, true, true, "38%"},
        {5, 5, 5, true, true, "0%"},      {0, 100, 300, true, true, "100%"}, {0, 100, -5, true, true, "0%"},
        {0, 100, 300, true, false, "300"}, {100, 0, 25, true, true, "75%"},
    };
    for (const Case& k : cases) {
        // The position comes first in TProgressValues but last of the three in Case, so the order
        // here is deliberate.
        const TProgressValues v{k.Position, k.Min, k.Max, k.ShowPosition, k.ShowPercentage};
        EXPECT_EQ(ProgressCaption(v), k.Caption) << k.Min << ".." << k.Max << " at " << k.Position;
        // The same values then go through the component, which ties the painted text to the result
        // of the free function.
        auto c = MakeBlock("TDgrProgressBar");
        c->SetIntProp("MinPos", k.Min);
        c->SetIntProp("MaxPos", k.Max);
        c->SetIntProp("Position", k.Position);
        c->SetBoolProp("ShowPosition", k.ShowPosition);
        c->SetBoolProp("ShowPercentage", k.ShowPercentage);
        const TRecordingCanvas canvas = PaintOf(*c);
        const auto texts = canvas.OfKind(TCanvasOp::OpText);
        // An empty caption must record no text operation at all, not an empty one.
        ASSERT_EQ(texts.size(), k.Caption[0] ? 1u : 0u);
        if (!texts.empty()) {
            EXPECT_EQ(texts[0]->Text, k.Caption);
        }
    }
}

TEST(ProgressBar, SegmentGaps)
{
    // Not rounded, W 100, full: one-pixel gaps at 6, 13, ..., 97.
    const auto full = ProgressGaps(100, 1, false, 1.0);
    ASSERT_EQ(full.size(), 14u);
    for (size_t i = 0; i < full.size(); ++i) {
        // Gaps repeat every 7 pixels, 6 of bar and 1 of gap. The fourteenth starts at 6 + 7 * 13 =
        // 97.
        EXPECT_EQ(full[i].From, 6 + 7.0 * i);
        EXPECT_EQ(full[i].To, 7 + 7.0 * i);
    }
    // Half: the last gap is the full one at 48; at 0.486 it is cut at 48.6.
    const auto half = ProgressGaps(100, 1, false, 0.5);
    ASSERT_EQ(half.size(), 7u);
    EXPECT_EQ(half.back().From, 48);
    EXPECT_EQ(half.back().To, 49);
    // The filled part ends at 100 * 0.486 = 48.6, inside the gap from 48 to 49, so that gap is
    // shortened rather than dropped.
    const auto cut = ProgressGaps(100, 1, false, 0.486);
    ASSERT_EQ(cut.size(), 7u);
    EXPECT_EQ(cut.back().From, 48);
    EXPECT_DOUBLE_EQ(cut.back().To, 48.6);
    // Rounded: the first gap 5 pixels after the corner; nothing for an empty bar.
    const auto rounded = ProgressGaps(100, 1, true, 1.0);
    ASSERT_FALSE(rounded.empty());
    EXPECT_EQ(rounded.front().From, 6);
    // The gaps stop before the right corner, at 100 - 1 = 99; the tiny allowance is for
    // floating-point error.
    EXPECT_LT(rounded.back().To, 99.0 + 1e-9);
    EXPECT_TRUE(ProgressGaps(100, 1, false, 0).empty());
    // A width that is not a number gives no gaps.
    EXPECT_TRUE(ProgressGaps(std::nan(""), 1, false, 1).empty());
    // A corner radius far below 0 (a damaged file) cannot make more gaps than the bar has room for.
    EXPECT_LE(ProgressGaps(100, -2e9, true, 1.0).size(), 17u);
}

TEST(ProgressBar, Painting)
{
    // One bar serves all three blocks below, and each builds on the settings left by the one
    // before. Their order therefore matters.
    auto c = MakeBlock("TDgrProgressBar");
    c->Left = 10;
    c->Top = 20;
    c->SetIntProp("MinPos", 0);
    c->SetIntProp("MaxPos", 200);
    {
        // Rounded gradient fill over a quarter of the bar between the corners; no segments when smooth.
        const TRecordingCanvas canvas = PaintOf(*c);
        const auto fills = canvas.OfKind(TCanvasOp::OpFill);
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(fills[0]->Path.Figures[0].Kind, TPathFigure::RoundRect);
        EXPECT_EQ(fills[0]->Brush.Color, clGray);
        // Rounded, the part runs between the corners: it starts at 10 + 1 = 11 and has 100 - 2 * 1
        // = 98 pixels to fill. Position 50 of 200 takes a quarter of that, 24.5, so it ends at
        // 35.5.
        EXPECT_EQ(FigureRect(*fills[1]), QRectF(QPointF(11, 20), QPointF(11 + 98 * 0.25, 32.5)));
        EXPECT_TRUE(fills[1]->Brush.HasGradient);
        EXPECT_EQ(canvas.OfKind(TCanvasOp::OpStroke).size(), 3u); // background, part, outline
    }
    {
        // Plain: the part in Color inside the pen, then the gaps in BackColor.
        c->SetBoolProp("Rounded", false);
        c->SetBoolProp("Smooth", false);
        c->Gradient.Visible = false;
        c->Pen.Width = 2;
        const TRecordingCanvas canvas = PaintOf(*c);
        const auto fills = canvas.OfKind(TCanvasOp::OpFill);
        ASSERT_EQ(fills.size(), 2u + 3u); // background, part, gaps at 6, 13 and 20 (the part ends at 25)
        // Without rounding the full width counts, 10 + 100 * 0.25 = 35. The pen of 2 is taken off
        // above and below, so the height runs from 20 + 2 to 32.5 - 2.
        EXPECT_EQ(FigureRect(*fills[1]), QRectF(QPointF(10, 22), QPointF(35, 30.5)));
        EXPECT_EQ(fills[1]->Brush.Color, 0xF0CAA6u);
        EXPECT_EQ(fills[2]->Brush.Color, clGray);
        // The first gap, 6 pixels in, lies at 10 + 6 = 16. Unlike the part, it covers the full
        // height, 20 to 32.5, without room for the pen.
        EXPECT_EQ(FigureRect(*fills[2]), QRectF(QPointF(16, 20), QPointF(17, 32.5)));
    }
    {
        // Transparent: the background and the part are not filled.
        c->SetTransparent(true);
        // Smooth goes back on so that no segment gaps enter the count of fills.
        c->SetBoolProp("Smooth", true);
        const TRecordingCanvas canvas = PaintOf(*c);
        EXPECT_TRUE(canvas.OfKind(TCanvasOp::OpFill).empty());
    }
}

TEST(EveProgressBar, Defaults)
{
    for (bool eve : {false, true}) {
        auto c = MakeBlock("TDgrEveProgressBar", eve);
        EXPECT_EQ(c->Color, 0x472901u);
        EXPECT_EQ(c->GetBackColor(), 0xD17802u);
        EXPECT_EQ(c->Width, 100);
        EXPECT_EQ(c->Height, 8);
        EXPECT_EQ(c->GetRange(), 100);
        EXPECT_EQ(c->GetValue(), 0);
        EXPECT_EQ(c->MinWidth, 15);
        EXPECT_EQ(c->MinHeight, 2);
        EXPECT_FALSE(c->GetFlat());
        EXPECT_EQ(c->Pen.Color, clBlack);
        EXPECT_EQ(c->Shape, TBlockShape::bsNoShape);
        EXPECT_EQ(c->PropertySet, TPropertyIdSet(0x8000081B, 0x00100804, 0x14100000));
        EXPECT_EQ(c->Shadow.Color, clGray); // the pack's defaults
        EXPECT_EQ(c->Shadow.HOffset, 2);
    }
    auto c = MakeBlock("TDgrEveProgressBar", true);
    c->Height = 20;
    // The minimum width is brought up to date in the layout step: at height 20 it is 20, where the
    // default bar of height 8 has 15.
    c->UpdateLayout();
    EXPECT_EQ(c->MinWidth, 20);
}

TEST(EveProgressBar, TrackAndFill)
{
    struct Case {
        double Value;
        int Range;
        TPathFigure::TKind Kind; // of the fill (Polygon: no fill)
        QRectF Rect;
    };
    // W 100, H 8 at (0, 0).
    const Case cases[] = {
        {0, 100, TPathFigure::Ellipse, QRectF(QPointF(1, 1), QPointF(7, 7))},
        {8, 100, TPathFigure::Ellipse, QRectF(QPointF(1, 1), QPointF(7, 7))},
        {50, 100, TPathFigure::RoundRect, QRectF(QPointF(1, 0.5), QPointF(53.5, 7.5))},
        {100, 100, TPathFigure::RoundRect, QRectF(QPointF(1, 0.5), QPointF(99.5, 7.5))},
        {10, 0, TPathFigure::Polygon, {}},
        {std::nan(""), 100, TPathFigure::Ellipse, QRectF(QPointF(1, 1), QPointF(7, 7))}, // stored as 0
    };
    for (const Case& k : cases) {
        auto c = MakeBlock("TDgrEveProgressBar", true);
        c->SetValue(k.Value);
        c->SetRange(static_cast<uint16_t>(k.Range));
        const TRecordingCanvas canvas = PaintOf(*c);
        const auto fills = canvas.OfKind(TCanvasOp::OpFill);
        EXPECT_TRUE(canvas.OfKind(TCanvasOp::OpStroke).empty()); // nothing is outlined
        // The track takes three fills: a black one shifted up and left by half a pixel, a white
        // one shifted down and right, and the back colour on top, which leaves the other two
        // visible as edges.
        const size_t track = 3;
        ASSERT_EQ(fills.size(), track + (k.Kind == TPathFigure::Polygon ? 0 : 1)) << k.Value << "/" << k.Range;
        EXPECT_EQ(fills[0]->Brush.Color, clBlack);
        EXPECT_EQ(FigureRect(*fills[0]), QRectF(QPointF(-0.5, -0.5), QPointF(100, 8)));
        EXPECT_EQ(fills[1]->Brush.Color, clWhite);
        EXPECT_EQ(FigureRect(*fills[1]), QRectF(QPointF(0, 0), QPointF(100.5, 8.5)));
        EXPECT_EQ(fills[2]->Brush.Color, 0xD17802u);
        // The radius is half the height of 8, which makes the ends of the track semicircles.
        EXPECT_EQ(fills[2]->Path.Figures[0].RadiusX, 4);
        if (k.Kind != TPathFigure::Polygon) {
            EXPECT_EQ(fills[3]->Path.Figures[0].Kind, k.Kind);
            EXPECT_EQ(FigureRect(*fills[3]), k.Rect) << k.Value;
            EXPECT_EQ(fills[3]->Brush.Color, 0x472901u);
        }
        for (const TCanvasOp* f : fills)
            for (const TPathFigure& fig : f->Path.Figures)
                EXPECT_TRUE(std::isfinite(fig.Rect.right()));
    }
    // The free function answers None for NaN, whereas the component above stores NaN as 0 and so
    // still paints the circle.
    EXPECT_EQ(EveProgressFill(QRectF(0, 0, 100, 8), std::nan(""), 100).Shape, TEveProgressFill::None);
    // The quotient 1e308 / 1e-308 overflows to infinity, which must not reach a rectangle.
    EXPECT_EQ(EveProgressFill(QRectF(0, 0, 100, 8), 1e308, 1e-308).Shape, TEveProgressFill::None);
    // Flat: one track fill, no edges; the transparency follows the opacity.
    auto flat = MakeBlock("TDgrEveProgressBar", true);
    flat->SetFlat(true);
    flat->SetOpacity(70);
    const TRecordingCanvas canvas = PaintOf(*flat);
    const auto fills = canvas.OfKind(TCanvasOp::OpFill);
    // One track fill and one for the value, since the default value of 0 still draws its circle.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0]->Brush.Color, 0xD17802u);
    // Transparency is the rest of the opacity, 100 - 70 = 30.
    EXPECT_EQ(fills[0]->Brush.Transparency, 30);
}
