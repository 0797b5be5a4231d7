/*
 * Checks the check box and the radio button through their constructor defaults, their caption
 * rectangle and a recording of what they paint. The tests make components with MakeBlock, set a
 * few properties and compare the results; for painting, MarkOps runs Paint once and sorts the
 * record into fills and strokes. A record is a snapshot, so a new one is taken after a property
 * changes. In both lists the outer square or circle comes first and the mark inside it, if
 * painted, second, which is why the tests read index 0 and index 1 separately.
 */
#include "ComponentFixture.h"

namespace {

// Recorded fills and strokes of a check mark painting (the caption is text, not counted).
struct TMarkOps {
    // Fills and Strokes hold pointers to operations stored in this canvas, so they must not be
    // read after it is gone.
    TRecordingCanvas Canvas;
    std::vector<const TCanvasOp*> Fills, Strokes;
};

// The lists are taken after Paint, because OfKind picks from what has already been recorded.
TMarkOps MarkOps(const TDgrComponent& c)
{
    TMarkOps ops;
    c.Paint(ops.Canvas);
    ops.Fills = ops.Canvas.OfKind(TCanvasOp::OpFill);
    ops.Strokes = ops.Canvas.OfKind(TCanvasOp::OpStroke);
    return ops;
}

} // namespace

TEST(CheckMarks, DefaultsInBothFamilies)
{
    for (bool eve : {false, true}) {
        for (const char* name : {"TDgrCheckBox", "TDgrRadioButton"}) {
            SCOPED_TRACE(std::string(name) + (eve ? " EVE" : " classic"));
            // Picks the expected value wherever the two classes differ; the checks that do not use
            // it hold for both.
            const bool box = QLatin1String(name) == QLatin1String("TDgrCheckBox");
            auto c = MakeBlock(name, eve);
            EXPECT_EQ(c->Width, 50);
            EXPECT_EQ(c->Height, 16);
            EXPECT_EQ(c->MinHeight, 8);
            EXPECT_EQ(c->MinWidth, box ? 50 : 10);
            EXPECT_EQ(c->Restrictions, Restrict(TRestriction::crNoRotation) | Restrict(TRestriction::crKeepRatio));
            EXPECT_EQ(c->TextCells.first().AutoFrame, box); // the check box's caption frame is automatic
            EXPECT_TRUE(c->GetChecked());
            EXPECT_EQ(c->IntProp("TextAlign"), 0);
            EXPECT_EQ(c->GetOpacity(), 100);
            EXPECT_EQ(c->GetPressColor(), 0xE2E2E2u);
            EXPECT_TRUE(c->GetPressColorEnabled());
            EXPECT_EQ(c->Color, clSilver);
            EXPECT_EQ(c->Gradient.Visible, !eve);
            EXPECT_EQ(c->GetText(), "Text");
            // The stored value is true in both families, but the getter answers true only in an
            // EVE project. Reading the property and calling the getter are therefore not
            // interchangeable in a classic one.
            EXPECT_TRUE(c->BoolProp("SystemFont"));
            EXPECT_EQ(c->GetSystemFont(), eve);
            EXPECT_EQ(c->GetFontName(), eve ? "Roboto" : "Tahoma");
            EXPECT_EQ(c->GetFontSize(), eve ? 10 : 8);
            EXPECT_EQ(c->GetStartChar(), eve ? 0 : 32);
            EXPECT_EQ(c->GetVolumeClick(), eve ? 100 : 0);
            EXPECT_EQ(c->GetPitchUp(), eve ? "A5" : "");
            // The four odd-numbered handles start hidden for both classes; the even-numbered ones
            // are not checked here.
            for (int h : {1, 3, 5, 7})
                EXPECT_FALSE(c->Handles[h].Visible);
            if (box) {
                EXPECT_EQ(c->GetCornerRadius(), 3);
                EXPECT_TRUE(c->GetRounded());
                EXPECT_EQ(c->Pen.Color, clBlack);
                EXPECT_EQ(c->GetBackColor(), 0u);
                EXPECT_FALSE(c->GetGradientBackup());
                EXPECT_EQ(c->SelColor, clWhite); // taken before the colour is set
                EXPECT_EQ(c->Shape, TBlockShape::bsRectangle);
                EXPECT_EQ(c->TextCells.first().Alignment, THorzAlign::taRightJustify);
            } else {
                EXPECT_EQ(c->GetBackColor(), clGray);
                EXPECT_TRUE(c->GetGradientBackup());
                EXPECT_EQ(c->Shape, TBlockShape::bsEllipse);
                EXPECT_EQ(c->SelColor, clSilver);
                // The radio button does not offer the corner radius interface, so a caller has to
                // test the pointer before using it.
                EXPECT_EQ(Kv<IKvCornerRadius>(c.get()), nullptr);
            }
        }
    }
    // The families differ in the second word only: the EVE sets lack the bits 0x0600, which turns
    // 0x07830E06 into 0x07830806 and 0x07930E06 into 0x07930806.
    EXPECT_EQ(MakeBlock("TDgrCheckBox")->PropertySet, TPropertyIdSet(0xFFF8C073, 0x07830E06, 0x10000808));
    EXPECT_EQ(MakeBlock("TDgrCheckBox", true)->PropertySet, TPropertyIdSet(0xFFF8C073, 0x07830806, 0x10000808));
    EXPECT_EQ(MakeBlock("TDgrRadioButton")->PropertySet, TPropertyIdSet(0xFFF8C053, 0x07930E06, 0x10000008));
    EXPECT_EQ(MakeBlock("TDgrRadioButton", true)->PropertySet, TPropertyIdSet(0xFFF8C053, 0x07930806, 0x10000008));
}

TEST(CheckMarks, TextRectAndWidth)
{
    for (const char* name : {"TDgrCheckBox", "TDgrRadioButton"}) {
        auto c = MakeBlock(name);
        c->Left = 10;
        c->Top = 20;
        IKvBounds* bounds = Kv<IKvBounds>(c.get());
        // A new width is ignored, so 50 stays, while the height is accepted and does not pull the
        // width along.
        bounds->SetWidth(200);
        EXPECT_EQ(c->Width, 50) << name;
        bounds->SetHeight(24);
        EXPECT_EQ(c->Height, 24) << name;
        // The mark takes a square as wide as the height, and the caption gets the rest. With the
        // default alignment the square is at the left: the caption runs from 10 + 24 = 34 to 10 +
        // 50 = 60.
        EXPECT_EQ(c->GetTextRect(), QRectF(QPointF(34, 20), QPointF(60, 44))) << name;
        for (TTextAlignment a : {TTextAlignment::_taRight, TTextAlignment::_taCenter, TTextAlignment::_taNone}) {
            // Each other alignment takes the square off the right end instead, 60 - 24 = 36, even
            // the ones for which the check box paints no mark.
            c->SetTextAlign(a);
            EXPECT_EQ(c->GetTextRect(), QRectF(QPointF(10, 20), QPointF(36, 44))) << name;
        }
    }
}

TEST(CheckMarks, CheckBoxMark)
{
    auto c = MakeBlock("TDgrCheckBox");
    c->Left = 10;
    c->Top = 5;
    c->Height = 20;
    TMarkOps ops = MarkOps(*c);
    // The rounded square, filled with the gradient over the square, and the two-stroke check mark.
    ASSERT_EQ(ops.Fills.size(), 1u);
    EXPECT_EQ(ops.Fills[0]->Path.Figures[0].Kind, TPathFigure::RoundRect);
    EXPECT_EQ(FigureRect(*ops.Fills[0]), QRectF(10, 5, 20, 20));
    EXPECT_EQ(ops.Fills[0]->Path.Figures[0].RadiusX, 3);
    EXPECT_TRUE(ops.Fills[0]->Brush.HasGradient);
    // The gradient is spread over the 20 x 20 square and not over the whole component, which is 50
    // wide.
    EXPECT_EQ(ops.Fills[0]->Brush.GradientRect, QRectF(10, 5, 20, 20));
    ASSERT_EQ(ops.Strokes.size(), 2u);
    // Stroke 0 is the outline of the square, so the check mark is stroke 1.
    const TCanvasOp& mark = *ops.Strokes[1];
    EXPECT_EQ(mark.Pen.Width, 2.5);
    EXPECT_EQ(mark.Path.Figures[0].Kind, TPathFigure::Polyline);
    // The square spans 10..30 across and 5..25 down. The ends of the mark keep 2.5 from its edges
    // (12.5, 27.5 and 7.5), the first point is at half the height, and the low point is at the
    // middle, a sixth of the height above the bottom: 25 - 20 / 6, about 21.67.
    EXPECT_EQ(mark.Path.Figures[0].Points,
              QPolygonF({QPointF(12.5, 15), QPointF(20, 25 - 20.0 / 6), QPointF(27.5, 7.5)}));
    const auto texts = ops.Canvas.OfKind(TCanvasOp::OpText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Options.Alignment, THorzAlign::taLeftJustify);

    // Plain square at the right end; unchecked: no check mark; in EVE projects plain silver.
    c->SetRounded(false);
    c->SetTextAlign(TTextAlignment::_taRight);
    c->SetChecked(false);
    c->Gradient.Visible = false;
    TMarkOps ops1 = MarkOps(*c);
    ASSERT_EQ(ops1.Fills.size(), 1u);
    EXPECT_EQ(ops1.Fills[0]->Path.Figures[0].Kind, TPathFigure::Polygon);
    // The right end of the component is 10 + 50 = 60, so a square of 20 starts at 40.
    EXPECT_EQ(FigureRect(*ops1.Fills[0]), QRectF(40, 5, 20, 20));
    EXPECT_FALSE(ops1.Fills[0]->Brush.HasGradient);
    EXPECT_EQ(ops1.Fills[0]->Brush.Color, clSilver);
    // The square keeps its fill and outline when unchecked; only the second stroke disappears.
    EXPECT_EQ(ops1.Strokes.size(), 1u);
    // The temporary canvas lives until the end of this statement. The operation can be read inside
    // it, but a pointer to it must not be kept.
    EXPECT_EQ(PaintOf(*c).OfKind(TCanvasOp::OpText)[0]->Options.Alignment, THorzAlign::taRightJustify);

    // Any other alignment: no mark at all.
    c->SetTextAlign(TTextAlignment::_taCenter);
    TMarkOps ops2 = MarkOps(*c);
    EXPECT_TRUE(ops2.Fills.empty());
    EXPECT_TRUE(ops2.Strokes.empty());
}

TEST(CheckMarks, RadioButtonMark)
{
    auto c = MakeBlock("TDgrRadioButton");
    c->Height = 20;
    TMarkOps ops = MarkOps(*c);
    // The gray circle, then the dot inset by a fifth of the height with the gradient.
    ASSERT_EQ(ops.Fills.size(), 2u);
    EXPECT_EQ(ops.Fills[0]->Path.Figures[0].Kind, TPathFigure::Ellipse);
    EXPECT_EQ(FigureRect(*ops.Fills[0]), QRectF(0, 0, 20, 20));
    EXPECT_EQ(ops.Fills[0]->Brush.Color, clGray);
    EXPECT_FALSE(ops.Fills[0]->Brush.HasGradient);
    // A fifth of 20 is 4 on each side, which leaves a dot of 20 - 2 * 4 = 12.
    EXPECT_EQ(FigureRect(*ops.Fills[1]), QRectF(4, 4, 12, 12));
    EXPECT_TRUE(ops.Fills[1]->Brush.HasGradient);
    EXPECT_EQ(ops.Strokes.size(), 2u);
    // The caption is justified the opposite way from the check box: right with the default
    // alignment and left with _taRight.
    EXPECT_EQ(PaintOf(*c).OfKind(TCanvasOp::OpText)[0]->Options.Alignment, THorzAlign::taRightJustify);

    c->SetChecked(false);
    TMarkOps ops3 = MarkOps(*c);
    // Without the dot, one fill and one stroke remain, both of the outer circle.
    EXPECT_EQ(ops3.Fills.size(), 1u);
    EXPECT_EQ(ops3.Strokes.size(), 1u);
    c->SetTextAlign(TTextAlignment::_taRight);
    EXPECT_EQ(PaintOf(*c).OfKind(TCanvasOp::OpText)[0]->Options.Alignment, THorzAlign::taLeftJustify);
    c->SetBackColor(clRed);
    EXPECT_EQ(MarkOps(*c).Fills[0]->Brush.Color, clRed);
}

TEST(CheckMarks, PenClearTransparentAndOpacity)
{
    for (const char* name : {"TDgrCheckBox", "TDgrRadioButton"}) {
        SCOPED_TRACE(name);
        auto c = MakeBlock(name);
        c->SetPenStyle(TPenStyle::psClear);
        c->SetOpacity(40);
        TMarkOps ops = MarkOps(*c);
        ASSERT_EQ(ops.Strokes.size(), 2u);
        // The stroke is still recorded with a clear pen, but fully transparent, so the count stays
        // at 2 and the indexes do not shift. Opacity 40 becomes transparency 100 - 40 = 60 for
        // everything else.
        EXPECT_EQ(ops.Strokes[0]->Pen.Transparency, 100); // no outline
        EXPECT_EQ(ops.Strokes[1]->Pen.Transparency, 60);  // the check mark or the dot's outline shows
        for (const TCanvasOp* f : ops.Fills)
            EXPECT_EQ(f->Brush.Transparency, 60);
        c->SetTransparent(true);
        TMarkOps ops4 = MarkOps(*c);
        // Transparent leaves the fills out altogether instead of recording them with full
        // transparency; both strokes remain.
        EXPECT_TRUE(ops4.Fills.empty());
        EXPECT_EQ(ops4.Strokes.size(), 2u);
    }
}

TEST(CheckMarks, CheckBoxBackColorIsNotPainted)
{
    auto c = MakeBlock("TDgrCheckBox");
    // With the gradient on, the plain brush colour would say little about what is seen, so it is
    // turned off first.
    c->Gradient.Visible = false;
    c->SetBackColor(clRed);
    // The canvas needs a name here: the loop reads pointers into it, and a temporary inside the
    // loop header could be gone before the body runs.
    const TRecordingCanvas canvas = PaintOf(*c);
    for (const TCanvasOp* f : canvas.OfKind(TCanvasOp::OpFill))
        EXPECT_NE(f->Brush.Color, clRed);
}
