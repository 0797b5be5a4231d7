/*
 * Checks the three classic buttons, plain, rounded and circular, in both project families:
 * defaults, sizes, the interfaces they offer, caption and colour links, and outlines. Most tests
 * run the same steps over ButtonClasses or a table of cases and branch where one class differs.
 * Property changes are followed from the setter to the caption cell, the gradient or a recorded
 * painting; UpdateLayout is the step after which the cell itself is checked for the alignment. The
 * last test goes beyond the buttons and covers how several component kinds draw captions in a font
 * that is not TrueType.
 */
#include "ComponentFixture.h"
#include "components/TextMeasure.h"

namespace {

const char* const ButtonClasses[] = {"TDgrButton", "TDgrButtonRound", "TDgrCircleButton"};

} // namespace

TEST(ClassicButtons, DefaultsInBothFamilies)
{
    for (const char* name : ButtonClasses) {
        SCOPED_TRACE(name);
        // The plain button is the odd one out: its text cells, its stored SystemFont and its EVE
        // colours differ from those of the other two.
        const bool plain = QLatin1String(name) == QLatin1String("TDgrButton");
        auto c = MakeBlock(name);
        EXPECT_TRUE(c->Gradient.Visible);
        EXPECT_EQ(c->Gradient.StartColor, clWhite);
        EXPECT_EQ(c->Gradient.EndColor, clSilver);
        EXPECT_EQ(c->Color, clSilver);
        EXPECT_EQ(c->GetPressColor(), 0xE2E2E2u);
        EXPECT_EQ(c->GetText(), "Text");
        EXPECT_EQ(c->GetFontSize(), 8);
        EXPECT_EQ(c->GetStartChar(), 32);
        EXPECT_EQ(c->GetEndChar(), 127);
        EXPECT_EQ(c->GetVolumeUp(), 0);
        EXPECT_EQ(c->GetToneDown(), "");
        EXPECT_EQ(c->GetTextAlign(), TTextAlignment::_taCenter);
        EXPECT_EQ(c->GetTextAlignVertical(), TTextAlignmentVertical::_tavMiddle);
        EXPECT_EQ(c->GetVisible(), 1);
        EXPECT_EQ(c->GetMaxLength(), 0);
        EXPECT_EQ(c->GetOpacity(), 100);
        EXPECT_TRUE(c->GetActive());
        EXPECT_TRUE(c->GetPressColorEnabled());
        EXPECT_EQ(c->Tag, 255);
        // SystemFont is stored True for the rounded and circle button, yet classic projects read False.
        EXPECT_EQ(c->BoolProp("SystemFont"), !plain);
        EXPECT_FALSE(c->GetSystemFont());
        // The rounded and the circle button have a second text cell. The caption is in the first
        // one for all three, which is why the tests read TextCells.first().
        EXPECT_EQ(c->TextCells.size(), plain ? 1 : 2);

        auto e = MakeBlock(name, true);
        EXPECT_FALSE(e->Gradient.Visible);
        EXPECT_EQ(e->GetFontName(), "Roboto");
        EXPECT_EQ(e->Font.Name, "Roboto");
        EXPECT_EQ(e->GetFontSize(), 10);
        EXPECT_EQ(e->GetStartChar(), 0);
        EXPECT_EQ(e->GetEndChar(), 127);
        EXPECT_TRUE(e->GetSystemFont());
        // In an EVE project all four volumes start at 100, while the classic check above finds 0
        // for VolumeUp.
        for (int v : {e->GetVolumeUp(), e->GetVolumeDown(), e->GetVolumeClick(), e->GetVolumePress()})
            EXPECT_EQ(v, 100);
        EXPECT_EQ(e->GetTonePress(), "XYLOPHONE");
        EXPECT_EQ(e->GetPitchClick(), "A5");
        // Only the button gets the EVE colours.
        EXPECT_EQ(e->GetColorTo(), plain ? clWhite : 0u);
        EXPECT_EQ(e->GetPressColor(), plain ? clWhite : 0xE2E2E2u);
        EXPECT_EQ(e->GetPressColorTo(), plain ? 0xC0C0C0u : 0u);
        // These ids agree with the sets in the next test: 44 - 32 = 12 and 50 - 32 = 18, and
        // 0x07861C06 has both bits 12 and 18, while 0x07830806 has neither.
        EXPECT_EQ(e->PropertySet.Contains(44), plain);
        EXPECT_EQ(e->PropertySet.Contains(50), plain);
    }
}

TEST(ClassicButtons, SizesRestrictionsAndSets)
{
    // Sizes and restrictions are compared for the classic component only; the EVE one is made just
    // for its property set.
    struct Case {
        const char* Name;
        bool Screen;
        double W, H, MinW, MinH;
        TRestrictions Restrictions;
        TPropertyIdSet Classic, Eve;
    };
    const TRestrictions noRot = Restrict(TRestriction::crNoRotation);
    // The plain button has two rows because its start size depends on the current screen: 50 x 25
    // with one, 100 x 50 without. The other two keep 50 x 25 and 50 x 50 although their rows have
    // no screen. The circle also keeps its ratio and may not go below 40.
    const Case cases[] = {
        {"TDgrButton", true, 50, 25, 10, 10, noRot, {0xFFFBC05B, 0x07830E06, 0x10000004}, {0xFFF8C05B, 0x07861C06, 0x10000004}},
        {"TDgrButton", false, 100, 50, 10, 10, noRot, {0xFFFBC05B, 0x07830E06, 0x10000004}, {0xFFF8C05B, 0x07861C06, 0x10000004}},
        {"TDgrButtonRound", false, 50, 25, 10, 10, noRot, {0xFFFBC07B, 0x07830E06, 0x10000004}, {0xFFF8C07B, 0x07830806, 0x10000004}},
        {"TDgrCircleButton", false, 50, 50, 40, 40, noRot | Restrict(TRestriction::crKeepRatio),
         {0xFFFBC047, 0x07830E06, 0x10000004}, {0xFFF8C047, 0x07830806, 0x10000004}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.Name) + (k.Screen ? " with a screen" : " without a screen"));
        auto c = MakeBlock(k.Name, false, k.Screen);
        EXPECT_EQ(c->Width, k.W);
        EXPECT_EQ(c->Height, k.H);
        EXPECT_EQ(c->MinWidth, k.MinW);
        EXPECT_EQ(c->MinHeight, k.MinH);
        EXPECT_EQ(c->Restrictions, k.Restrictions);
        EXPECT_EQ(c->PropertySet, k.Classic);
        EXPECT_EQ(MakeBlock(k.Name, true, k.Screen)->PropertySet, k.Eve);
    }
}

TEST(ClassicButtons, CircleAndRoundedMembers)
{
    auto circle = MakeBlock("TDgrCircleButton");
    // The circle is sized by its radius alone. Code that looks only for IKvBounds gets null here
    // and has to ask for IKvCircleBounds as well.
    ASSERT_EQ(Kv<IKvBounds>(circle.get()), nullptr);
    IKvCircleBounds* bounds = Kv<IKvCircleBounds>(circle.get());
    ASSERT_NE(bounds, nullptr);
    // The radius sets both sides to its double, 2 * 30 = 60, so the component stays square.
    bounds->SetRadius(30);
    EXPECT_EQ(circle->Width, 60);
    EXPECT_EQ(circle->Height, 60);
    EXPECT_EQ(bounds->GetRadius(), 30);
    for (int h = 0; h < BlockHandleCount; ++h)
        EXPECT_EQ(circle->Handles[h].Visible, h != 1 && h != 3 && h != 5 && h != 7) << h;

    auto round = MakeBlock("TDgrButtonRound");
    IKvCornerRadius* corner = Kv<IKvCornerRadius>(round.get());
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetCornerRadius(), 3);
    // Rounding is fixed for this class: switching it off has no effect, whereas the check box
    // turns into a plain square.
    corner->SetRounded(false);
    EXPECT_TRUE(corner->GetRounded());
    // The temporary button is destroyed at the end of the statement, so the pointer is compared
    // and not kept.
    EXPECT_EQ(Kv<IKvCornerRadius>(MakeBlock("TDgrButton").get()), nullptr);
}

TEST(ClassicButtons, VerticalTextAndColourLinks)
{
    for (const char* name : ButtonClasses) {
        auto c = MakeBlock(name);
        IKvVerticalText* vertical = Kv<IKvVerticalText>(c.get());
        ASSERT_NE(vertical, nullptr) << name;
        vertical->SetVerticalText(true);
        // The text is set after the switch, so the stacking has to apply to new text too: each
        // character gets its own line in the cell.
        c->SetText("OK");
        EXPECT_EQ(c->TextCells.first().Text, "O\r\nK") << name;
        // Switching back gives the text in one line again without setting it anew, so the line
        // break must exist only in the cell.
        vertical->SetVerticalText(false);
        EXPECT_EQ(c->TextCells.first().Text, "OK") << name;
    }
    // In an EVE project only the button's colour follows into the gradient.
    auto button = MakeBlock("TDgrButton", true);
    auto round = MakeBlock("TDgrButtonRound", true);
    // Both get the same two colours through the same interface, so a difference in the gradients
    // can come only from the class.
    for (TDgrComponent* c : {button.get(), round.get()}) {
        Kv<IKvColors>(c)->SetColor(clRed);
        Kv<IKvColors>(c)->SetColorTo(clBlue);
    }
    EXPECT_EQ(button->Gradient.StartColor, clRed);
    EXPECT_EQ(button->Gradient.EndColor, clBlue);
    // The gradient keeps the white and silver of the constructor, although Color and SelColor
    // below do follow.
    EXPECT_EQ(round->Gradient.StartColor, clWhite);
    EXPECT_EQ(round->Gradient.EndColor, clSilver);
    EXPECT_EQ(round->Color, clRed);
    EXPECT_EQ(round->SelColor, clRed);
}

TEST(ClassicButtons, AlignmentReachesTheCaptionCell)
{
    // The first two fields are what is set, the last two what the caption cell must then hold.
    struct Case {
        TTextAlignment Align;
        TTextAlignmentVertical Vertical;
        THorzAlign Cell;
        TVertAlign CellVertical;
    };
    // Starting from left / top, values outside 0..2 leave the cell as it was.
    const Case cases[] = {
        {TTextAlignment::_taLeft, TTextAlignmentVertical::_tavTop, THorzAlign::taLeftJustify, TVertAlign::vaTop},
        {TTextAlignment::_taCenter, TTextAlignmentVertical::_tavMiddle, THorzAlign::taCenter, TVertAlign::vaCenter},
        {TTextAlignment::_taRight, TTextAlignmentVertical::_tavBottom, THorzAlign::taRightJustify, TVertAlign::vaBottom},
        {TTextAlignment::_taNone, TTextAlignmentVertical::_tavNone, THorzAlign::taLeftJustify, TVertAlign::vaTop},
        {TTextAlignment::_taCenterX, TTextAlignmentVertical::_tavNone, THorzAlign::taLeftJustify, TVertAlign::vaTop},
    };
    for (const char* name : ButtonClasses) {
        for (const Case& k : cases) {
            auto c = MakeBlock(name);
            // The default is centre and middle, so left and top are set first. A value that
            // changes nothing then shows up as left and top, not as the default.
            c->SetTextAlign(TTextAlignment::_taLeft);
            c->SetTextAlignVertical(TTextAlignmentVertical::_tavTop);
            // Runs the layout step for left and top before the alignment under test is set, so
            // that the cases that change nothing have a settled start.
            c->UpdateLayout();
            c->SetTextAlign(k.Align);
            c->SetTextAlignVertical(k.Vertical);
            // The painting shows the alignment at once ...
            const TRecordingCanvas canvas = PaintOf(*c);
            // These pointers lead into the canvas above, which is why it is held in a variable.
            const auto texts = canvas.OfKind(TCanvasOp::OpText);
            ASSERT_EQ(texts.size(), 1u) << name;
            // No layout step has run since the change, so Paint has to work out the alignment
            // itself and may not rely on an earlier UpdateLayout.
            EXPECT_EQ(texts[0]->Options.Alignment, k.Cell) << name << " " << int(k.Align);
            EXPECT_EQ(texts[0]->Options.VertAlign, k.CellVertical) << name;
            // ... and the layout step keeps it in the cell (which is stored).
            c->UpdateLayout();
            EXPECT_EQ(c->TextCells.first().Alignment, k.Cell) << name;
            EXPECT_EQ(c->TextCells.first().VertAlign, k.CellVertical) << name;
        }
    }
}

TEST(ClassicButtons, OutlinesOfTheThreeShapes)
{
    // The component ends with the lambda. Path and map are returned by value, so they can be read
    // after it is gone.
    auto outline = [](const char* name) {
        auto c = MakeBlock(name);
        TShapePath path;
        QTransform map;
        c->AddOutlinePath(path, map);
        return std::make_pair(path, map);
    };
    const auto [button, buttonMap] = outline("TDgrButton");
    EXPECT_EQ(button.FillMode, TFillMode::fmWinding);
    // Guards the call of back() below, which is undefined for an empty list.
    ASSERT_FALSE(button.Figures.empty());
    // The last figure spans 0..100 on both axes, although the button is 50 x 25. The circle below
    // uses the same range, while the rounded button gives block pixels, so the coordinates of the
    // three cannot be compared directly.
    EXPECT_EQ(button.Figures.back().Points.boundingRect(), QRectF(0, 0, 100, 100));

    const auto [round, roundMap] = outline("TDgrButtonRound");
    ASSERT_EQ(round.Figures.size(), 1u);
    EXPECT_EQ(round.Figures[0].Kind, TPathFigure::RoundRect);
    EXPECT_EQ(round.Figures[0].Rect, QRectF(0, 0, 50, 25)); // block pixels, corner ellipses 2 x 3
    EXPECT_EQ(round.Figures[0].RadiusX, 3);

    const auto [circle, circleMap] = outline("TDgrCircleButton");
    ASSERT_EQ(circle.Figures.size(), 1u);
    EXPECT_EQ(circle.Figures[0].Kind, TPathFigure::Ellipse);
    EXPECT_EQ(circle.Figures[0].Rect, QRectF(0, 0, 100, 100));
}

TEST(CaptionDrawing, FontsThatAreNotTrueTypeTakeThePlainPath)
{
    // Declared before the scope that uses it: locals are destroyed in reverse order, so the
    // measurer is still there when the scope ends.
    TFixedTextMeasurer measurer;
    measurer.NonTrueType = {QStringLiteral("Terminal")};
    TTextMeasurerScope scope(measurer);
    for (const char* name : {"TDgrButton", "TDgrButtonRound", "TDgrCircleButton", "TDgrCheckBox",
                             "TDgrRadioButton", "TDgrProgressBar", "TDgrLabel"}) {
        auto c = MakeBlock(name);
        // Written in lower case although the measurer lists "Terminal", so the match must ignore
        // case.
        c->SetFontName("terminal");
        TRecordingCanvas canvas;
        c->Paint(canvas);
        // Painted onto the same canvas, so text 0 belongs to the component under test and text 1
        // to this button. A plain setting that stuck after the first painting would show in text
        // 1.
        MakeBlock("TDgrButton")->Paint(canvas); // the next block paints anti-aliased again
        const auto texts = canvas.OfKind(TCanvasOp::OpText);
        ASSERT_EQ(texts.size(), 2u) << name;
        EXPECT_TRUE(texts[0]->Options.Plain) << name;
        EXPECT_FALSE(texts[1]->Options.Plain) << name;
    }
}
