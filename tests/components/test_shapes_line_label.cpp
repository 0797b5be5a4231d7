/*
 * Pins down the defaults, the interface mappings and the painting of diagram components such as
 * boxes, circles, lines, labels, audio and images. A test asks the component factory for a class
 * by name, in the classic or the EVE project family, then writes through an interface found with
 * Kv and reads the component's own fields, or the reverse. The painting tests draw on a recording
 * canvas and look at the operations it kept, so no pixels are compared. Interface pointers and
 * recorded operations are borrowed: the component or canvas behind them has to outlive their use.
 */
#include <gtest/gtest.h>

#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "components/DgrLine.h"
#include "platform/diagram/CanvasBackends.h"

#include <QBuffer>

namespace {

// Sets just the family flag; the other members of the context keep their defaults.
TFactoryContext Ctx(bool eve)
{
    TFactoryContext c;
    c.IsEveProject = eve;
    return c;
}

// Ownership leaves the factory's pointer through release() before the cast, so that exactly one
// unique_ptr of the derived type holds the object afterwards. EXPECT does not end the test: after
// a failed cast the class name is reported and the caller receives null.
std::unique_ptr<TDgrComponent> Block(const char* className, bool eve = false)
{
    auto control = CreateComponent(QLatin1String(className), Ctx(eve));
    auto* c = dynamic_cast<TDgrComponent*>(control.release());
    EXPECT_NE(c, nullptr) << className;
    return std::unique_ptr<TDgrComponent>(c);
}

// Works like Block, but casts to TDgrLine, whose Points the line test reads.
std::unique_ptr<TDgrLine> Line(bool eve = false)
{
    auto control = CreateComponent("TDgrLine", Ctx(eve));
    auto* c = dynamic_cast<TDgrLine*>(control.release());
    EXPECT_NE(c, nullptr);
    return std::unique_ptr<TDgrLine>(c);
}

} // namespace

// The classic and the EVE box are two sets of defaults under one class name. A default changed for
// one family must leave the other half of this test as it is.
TEST(Box, ClassicAndEveDefaults)
{
    auto box = Block("TDgrBox");
    EXPECT_TRUE(box->Gradient.Visible);
    EXPECT_EQ(box->Gradient.StartColor, clWhite);
    EXPECT_EQ(box->Gradient.EndColor, clSilver);
    EXPECT_EQ(box->Color, 0xC0C0C0u);
    // Compared with Color instead of a number, so the rule is that both start out equal.
    EXPECT_EQ(box->SelColor, box->Color);
    EXPECT_EQ(box->Shadow.Color, 0xE2E2E2u);
    EXPECT_TRUE(box->GetPressColorEnabled());
    EXPECT_EQ(box->Tag, 255);
    EXPECT_EQ(box->Width, 50);
    EXPECT_EQ(box->Height, 25);
    EXPECT_EQ(box->MinWidth, 1);
    EXPECT_EQ(box->MinHeight, 1);
    EXPECT_EQ(box->GetColorTo(), 0u);
    // Restrictions is compared as a whole set, so an additional restriction fails here just as a
    // missing one does.
    EXPECT_EQ(box->Restrictions, Restrict(TRestriction::crNoRotation));
    EXPECT_EQ(box->Shape, TBlockShape::bsNoShape);
    EXPECT_EQ(box->GetVisible(), 1);
    EXPECT_TRUE(box->GetActive());
    EXPECT_EQ(box->GetVolumeUp(), 0);
    EXPECT_EQ(box->GetToneClick(), "");
    EXPECT_EQ(box->GetPitchPress(), "");
    EXPECT_FALSE(box->GetStatic());
    EXPECT_EQ(box->GetOpacity(), 100);

    // The EVE box starts without a visible gradient and with sounds filled in, where the classic
    // box has volume 0 and empty tone and pitch texts.
    auto eve = Block("TDgrBox", true);
    EXPECT_FALSE(eve->Gradient.Visible);
    EXPECT_EQ(eve->GetColorTo(), clWhite);
    EXPECT_EQ(eve->GetPressColor(), clWhite);
    EXPECT_EQ(eve->GetPressColorTo(), 0xC0C0C0u);
    for (int v : {eve->GetVolumeUp(), eve->GetVolumeDown(), eve->GetVolumeClick(), eve->GetVolumePress()})
        EXPECT_EQ(v, 100);
    for (const QString& t : {eve->GetToneUp(), eve->GetToneDown(), eve->GetToneClick(), eve->GetTonePress()})
        EXPECT_EQ(t, "XYLOPHONE");
    for (const QString& p : {eve->GetPitchUp(), eve->GetPitchDown(), eve->GetPitchClick(), eve->GetPitchPress()})
        EXPECT_EQ(p, "A5");
}

// Setting a colour through IKvColors also reaches the gradient of an EVE box, while a classic box
// keeps its white to silver gradient whatever colours it is given.
TEST(Box, ColourLinksToGradientOnlyInEveProjects)
{
    auto classic = Block("TDgrBox");
    IKvColors* colors = Kv<IKvColors>(classic.get());
    ASSERT_NE(colors, nullptr);
    colors->SetColor(clRed);
    colors->SetColorTo(clBlue);
    EXPECT_EQ(classic->Color, clRed);
    // SetColor carries the selection colour along, so a selected box does not fall back to its old
    // colour.
    EXPECT_EQ(classic->SelColor, clRed);
    EXPECT_EQ(classic->Gradient.StartColor, clWhite);
    EXPECT_EQ(classic->Gradient.EndColor, clSilver);

    auto eve = Block("TDgrBox", true);
    // The pointer is fetched again because an interface belongs to one component; the old one
    // would still write to the classic box.
    colors = Kv<IKvColors>(eve.get());
    colors->SetColor(clRed);
    colors->SetColorTo(clBlue);
    EXPECT_EQ(eve->Gradient.StartColor, clRed);
    EXPECT_EQ(eve->Gradient.EndColor, clBlue);

    // The rounded box and the circle have no gradient link in either family.
    for (const char* c : {"TDgrBoxRound", "TDgrCircle"}) {
        auto other = Block(c, true);
        Kv<IKvColors>(other.get())->SetColor(clRed);
        EXPECT_EQ(other->Gradient.StartColor, clWhite) << c;
    }
}

// Goes through the interfaces the box offers and checks which field a setter really changes.
// Several values live in fields whose names do not tell it, so code that writes those fields
// directly also changes what the interface reports.
TEST(Interfaces, CommonMappings)
{
    auto box = Block("TDgrBox");
    IKvOpacity* opacity = Kv<IKvOpacity>(box.get());
    opacity->SetOpacity(30);
    EXPECT_EQ(opacity->GetOpacity(), 30);
    // Opacity is the complement of the stored transparency: 100 - 30 = 70.
    EXPECT_EQ(box->Transparency, 70);
    opacity->SetOpacity(-20); // clamped through the transparency setter
    // 100 - (-20) would be 120, so the upper limit of 100 is what remains.
    EXPECT_EQ(box->Transparency, 100);

    // Any of a component's interfaces answers for the whole component.
    IKvUnknown* unknown = opacity;
    // The static_cast does not check anything, so the type named in it has to be the interface
    // that belongs to the id in the query.
    EXPECT_EQ(static_cast<IKvColors*>(unknown->QueryKv(TKvId::Colors)), Kv<IKvColors>(box.get()));
    EXPECT_EQ(unknown->QueryKv(TKvId::TextProperty), nullptr);

    IKvVisible* visible = Kv<IKvVisible>(box.get());
    visible->SetVisible(0);
    // A hidden box has a zero Shadow.VOffset, which ties that shadow field to visibility.
    EXPECT_EQ(box->Shadow.VOffset, 0);
    EXPECT_EQ(visible->GetVisible(), 0);

    IKvEvents* events = Kv<IKvEvents>(box.get());
    events->SetOnUp(QString(300, u'x'));
    // Of the 300 characters given, 255 are kept; the rest is dropped without an error.
    EXPECT_EQ(events->GetOnUp().size(), 255); // short string
    // The active state is kept in RotateFont of the first text cell. With the cells removed the
    // getter has to cope with an empty list, and SetActive(false) has to add a cell before it can
    // store the value.
    box->TextCells.clear();
    EXPECT_TRUE(events->GetActive()); // no text cell reads True
    events->SetActive(false);
    // ASSERT, since the next line indexes the list.
    ASSERT_EQ(box->TextCells.size(), 1);
    EXPECT_FALSE(box->TextCells[0].RotateFont);

    IKvPen* pen = Kv<IKvPen>(box.get());
    pen->SetPenWidth(3);
    pen->SetPenColor(clRed);
    pen->SetPenStyle(TPenStyle::psClear);
    // The whole pen is compared, in the order colour, width, style, so a setter that disturbs one
    // of its neighbours is noticed.
    EXPECT_EQ(box->Pen, (TPen{clRed, 3, TPenStyle::psClear}));

    IKvBounds* bounds = Kv<IKvBounds>(box.get());
    bounds->SetLeft(10.5);
    bounds->SetHeight(2); // setters ignore the minimum size
    EXPECT_EQ(box->Left, 10.5);
    EXPECT_EQ(box->Height, 2);
    // An interface that the component lacks comes back as null, so callers can use the result as
    // the test for support.
    EXPECT_EQ(Kv<IKvCircleBounds>(box.get()), nullptr);
}

// Audio is a component without a single interface. The loop runs over the ids from 0 up to Count,
// so an id added before Count is covered without a change here.
TEST(Interfaces, AudioAnswersNothing)
{
    auto audio = Block("TDgrAudio");
    for (int i = 0; i < static_cast<int>(TKvId::Count); ++i)
        EXPECT_EQ(audio->QueryKv(static_cast<TKvId>(i)), nullptr) << i;
    EXPECT_EQ(Kv<IKvBounds>(audio.get()), nullptr);
    // Kv takes a null component and answers null, which lets callers pass on the result of a
    // failed lookup or cast.
    EXPECT_EQ(Kv<IKvBounds>(nullptr), nullptr);
    // A bare diagram block is no component with interfaces, and asking it must give null as well.
    TDiagramBlock plain;
    EXPECT_EQ(Kv<IKvBounds>(&plain), nullptr);
}

// Covers the points where these three shapes depart from the plain box: minimum size, handles,
// outline shape, and setters that store or accept a value the getter does not report.
TEST(Shapes, RoundedBoxCirclePolygonDefaults)
{
    auto round = Block("TDgrBoxRound");
    IKvCornerRadius* corner = Kv<IKvCornerRadius>(round.get());
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetCornerRadius(), 3);
    // The minimum of 6 is twice the default radius of 3. It is not worked out again: with radius
    // 10 it stays 6 and does not become 20.
    EXPECT_EQ(round->MinWidth, 6);
    EXPECT_EQ(round->MinHeight, 6);
    corner->SetCornerRadius(10);
    EXPECT_EQ(round->MinWidth, 6); // the minimum size stays
    // The call has no effect on what is read: a rounded box reports True even after being told
    // False.
    corner->SetRounded(false);
    EXPECT_TRUE(corner->GetRounded());
    EXPECT_EQ(round->GetColorTo(), 0u);
    EXPECT_EQ(Block("TDgrBoxRound", true)->GetPressColorTo(), 0u);

    auto circle = Block("TDgrCircle");
    EXPECT_EQ(circle->Width, 37);
    EXPECT_EQ(circle->Height, 37);
    EXPECT_EQ(circle->Restrictions, Restrict(TRestriction::crNoRotation) | Restrict(TRestriction::crKeepRatio));
    // The handles with index 1, 3, 5 and 7 are hidden and the others shown. Handle 1 still has the
    // rotate style, so style and visibility have to be checked apart.
    for (int h = 0; h < BlockHandleCount; ++h)
        EXPECT_EQ(circle->Handles[h].Visible, !(h == 1 || h == 3 || h == 5 || h == 7)) << h;
    EXPECT_EQ(circle->Handles[1].Style, THandleStyle::hsRotate);
    IKvCircleBounds* cb = Kv<IKvCircleBounds>(circle.get());
    ASSERT_NE(cb, nullptr);
    // The radius sets both sides of the block: 2 x 20 = 40, which keeps the circle round.
    cb->SetRadius(20);
    EXPECT_EQ(circle->Width, 40);
    EXPECT_EQ(circle->Height, 40);
    EXPECT_EQ(cb->GetRadius(), 20);

    auto polygon = Block("TDgrPolygon");
    EXPECT_EQ(polygon->Width, 100);
    EXPECT_EQ(polygon->Height, 100);
    EXPECT_EQ(polygon->Shape, TBlockShape::bsDiamond);
    EXPECT_TRUE(polygon->PropertySet.IsEmpty());
    IKvColors* pc = Kv<IKvColors>(polygon.get());
    // The setter stores True in the property bag, but the polygon's getter answers False
    // regardless. Saving therefore keeps a value that the interface does not show.
    pc->SetPressColorEnabled(true);
    EXPECT_FALSE(pc->GetPressColorEnabled());
    EXPECT_TRUE(polygon->BoolProp("PressColorEnabled")); // stored all the same
    // Unlike the box, the polygon has no sound defaults to report, and the EVE family does not
    // change that.
    EXPECT_EQ(polygon->GetVolumeUp(), 0);
    EXPECT_EQ(Block("TDgrPolygon", true)->GetToneUp(), "");

    // In an EVE project none of the three shows a gradient; in a classic one all do.
    for (const char* c : {"TDgrBoxRound", "TDgrCircle", "TDgrPolygon"}) {
        EXPECT_TRUE(Block(c)->Gradient.Visible) << c;
        EXPECT_FALSE(Block(c, true)->Gradient.Visible) << c;
    }
}

// A line holds two pens, Pen and SelPen. Colour and width set through IKvPen go to both, the style
// goes to Pen alone.
TEST(Line, DefaultsAndPen)
{
    auto line = Line();
    ASSERT_EQ(line->Points.size(), 2);
    EXPECT_EQ(line->Points[0], QPointF(100, 100));
    EXPECT_EQ(line->Points[1], QPointF(150, 150));
    EXPECT_EQ(line->Pen.Width, 1);
    EXPECT_EQ(line->Pen.Color, clBlack);
    EXPECT_EQ(line->SelPen.Color, clBlack);
    EXPECT_EQ(line->Restrictions, Restrict(TRestriction::crNoLink));
    EXPECT_EQ(line->Tag, 255);
    IKvVisible* visible = Kv<IKvVisible>(line.get());
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->GetVisible(), 1);
    visible->SetVisible(0);
    EXPECT_EQ(visible->GetVisible(), 0);
    // 2 is not taken as visible: the value set before, 0, stays.
    visible->SetVisible(2);
    EXPECT_EQ(visible->GetVisible(), 0);

    IKvPen* pen = Kv<IKvPen>(line.get());
    pen->SetPenColor(clRed);
    EXPECT_EQ(line->Pen.Color, clRed);
    EXPECT_EQ(line->SelPen.Color, clRed);
    pen->SetPenWidth(4);
    EXPECT_EQ(line->SelPen.Width, 4);
    pen->SetPenStyle(TPenStyle::psDot);
    // The selection pen stays solid although a dotted style was just set.
    EXPECT_EQ(line->SelPen.Style, TPenStyle::psSolid);
    // This writes the field past the setter. SelPen is looked at after GetPenColor has run, so
    // keep the two expectations in this order.
    line->Pen.Color = clBlue;
    EXPECT_EQ(pen->GetPenColor(), clBlue);
    EXPECT_EQ(line->SelPen.Color, clBlue);
    // A line has no events, yet it does have the static flag, so support for one interface says
    // nothing about another.
    EXPECT_EQ(Kv<IKvEvents>(line.get()), nullptr);
    EXPECT_NE(Kv<IKvStatic>(line.get()), nullptr);
}

// Many text setters of the label are accepted without effect. The test writes a value that differs
// from the default and then expects the default back, which tells an ignored setter from a working
// one.
TEST(Label, DefaultsAndTextMembers)
{
    auto label = Block("TDgrLabel");
    IKvTextProperty* text = Kv<IKvTextProperty>(label.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Text");
    EXPECT_EQ(text->GetFontSize(), 8);
    EXPECT_EQ(text->GetStartChar(), 32);
    EXPECT_EQ(text->GetEndChar(), 127);
    EXPECT_EQ(text->GetTextAlign(), TTextAlignment::_taNoAlignmentObject);
    EXPECT_EQ(text->GetMaxLength(), 0);
    EXPECT_FALSE(label->DiagramFont);
    // The label cannot be resized or rotated, and accordingly shows no handles.
    for (const THandle& h : label->Handles)
        EXPECT_FALSE(h.Visible);
    EXPECT_EQ(label->Restrictions, Restrict(TRestriction::crNoResize) | Restrict(TRestriction::crNoRotation));
    // Stored True, yet read False in a classic project.
    EXPECT_TRUE(label->BoolProp("SystemFont"));
    EXPECT_FALSE(text->GetSystemFont());

    text->SetTextAlign(TTextAlignment::_taLeft);
    EXPECT_EQ(text->GetTextAlign(), TTextAlignment::_taNoAlignmentObject);
    // The current height is remembered instead of written as a number; what matters is that
    // SetHeight leaves it alone.
    const double height = label->Height;
    Kv<IKvBounds>(label.get())->SetHeight(99);
    EXPECT_EQ(label->Height, height);

    // Font styles add up: italic followed by bold gives both, and 0 adds nothing, so it does not
    // clear them either.
    text->SetFontStyle(FontStyle(TFontStyle::fsItalic));
    text->SetFontStyle(FontStyle(TFontStyle::fsBold));
    EXPECT_EQ(text->GetFontStyle(), FontStyle(TFontStyle::fsBold) | FontStyle(TFontStyle::fsItalic));
    text->SetFontStyle(0);
    EXPECT_EQ(text->GetFontStyle(), FontStyle(TFontStyle::fsBold) | FontStyle(TFontStyle::fsItalic));

    IKvVerticalText* vertical = Kv<IKvVerticalText>(label.get());
    // Vertical text is made by rewriting the cell's text with a line break between characters, and
    // switching it off takes the breaks out again. AB becomes A, break, B and then AB.
    text->SetText("AB");
    vertical->SetVerticalText(true);
    EXPECT_EQ(label->TextCells[0].Text, "A\r\nB");
    vertical->SetVerticalText(false);
    EXPECT_EQ(label->TextCells[0].Text, "AB");
    vertical->SetTextAlignVertical(TTextAlignmentVertical::_tavTop);
    EXPECT_EQ(vertical->GetTextAlignVertical(), TTextAlignmentVertical::_tavNone);

    auto eve = Block("TDgrLabel", true);
    IKvTextProperty* eveText = Kv<IKvTextProperty>(eve.get());
    EXPECT_EQ(eveText->GetFontName(), "Roboto");
    EXPECT_EQ(eveText->GetFontSize(), 10);
    EXPECT_EQ(eveText->GetStartChar(), 0);
    EXPECT_TRUE(eveText->GetSystemFont());
    EXPECT_EQ(eve->GetVolumeClick(), 100);
    // The property set differs by family, so a list copied from the classic label would be wrong
    // for the EVE one.
    EXPECT_FALSE(eve->PropertySet.Contains(17));
    EXPECT_TRUE(label->PropertySet.Contains(17));
}

// The family is asked for when SystemFont is read, not fixed when the label is made, so one label
// changes its answer after the flag turns. The lambda refers to eveNow, which therefore is
// declared before the control and outlives it.
TEST(Label, SystemFontFollowsTheProjectFamilyNow)
{
    bool eveNow = false;
    TFactoryContext ctx;
    ctx.IsEveProjectNow = [&] { return eveNow; };
    auto control = CreateComponent("TDgrLabel", ctx);
    IKvTextProperty* text = Kv<IKvTextProperty>(control.get());
    EXPECT_FALSE(text->GetSystemFont());
    eveNow = true;
    EXPECT_TRUE(text->GetSystemFont());
}

// The sketch has one set of defaults for both families, which the loop proves by running the same
// expectations twice. Its volume stays 0 even in an EVE project, unlike that of the box.
TEST(AudioAndSketch, Defaults)
{
    auto audio = Block("TDgrAudio");
    EXPECT_EQ(audio->Width, 30);
    EXPECT_EQ(audio->Height, 30);
    EXPECT_EQ(audio->IntProp("BufferSize"), 5000);
    EXPECT_EQ(audio->Tag, 0);
    EXPECT_EQ(audio->Restrictions, Restrict(TRestriction::crNoResize) | Restrict(TRestriction::crNoRotation) |
                                       Restrict(TRestriction::crKeepRatio));
    for (const THandle& h : audio->Handles)
        EXPECT_FALSE(h.Visible);
    EXPECT_EQ(audio->Shadow.Transparency, 1);

    for (bool eve : {false, true}) {
        auto sketch = Block("TDgrEveSketch", eve);
        EXPECT_FALSE(sketch->Gradient.Visible);
        EXPECT_EQ(sketch->GetColorTo(), clWhite);
        EXPECT_EQ(sketch->GetPressColor(), clWhite);
        EXPECT_EQ(sketch->GetPressColorTo(), 0xC0C0C0u);
        EXPECT_EQ(sketch->GetDrawColor(), 0x0000FFu);
        EXPECT_EQ(sketch->GetColorFormat(), 0);
        EXPECT_FALSE(sketch->GetEnabled());
        EXPECT_FALSE(sketch->GetClear());
        EXPECT_EQ(sketch->GetVolumeUp(), 0);
        // BackColor has no store of its own to check here: it lands in Color and SelColor, and the
        // getter gives the same value back.
        Kv<IKvBackColor>(sketch.get())->SetBackColor(clRed);
        EXPECT_EQ(sketch->Color, clRed);
        EXPECT_EQ(sketch->SelColor, clRed);
        EXPECT_EQ(Kv<IKvBackColor>(sketch.get())->GetBackColor(), clRed);
    }
}

// The outline is given in a square of 100 x 100 units and a map places it on the block. Points and
// map are checked apart, so an error in one cannot be hidden by the other.
TEST(Painting, BoxFillsAndOutlinesItsUnitSquare)
{
    auto box = Block("TDgrBox");
    box->Left = 10;
    box->Top = 20;
    TRecordingCanvas canvas;
    box->Paint(canvas);
    const auto fills = canvas.OfKind(TCanvasOp::OpFill);
    const auto strokes = canvas.OfKind(TCanvasOp::OpStroke);
    // ASSERT, because the elements are used below and an empty list must end the test first.
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(strokes.size(), 1u);
    const TShapePath& path = fills[0]->Path;
    EXPECT_EQ(path.FillMode, TFillMode::fmWinding);
    ASSERT_EQ(path.Figures.size(), 1u);
    EXPECT_EQ(path.Figures[0].Points,
              QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)}));
    EXPECT_TRUE(fills[0]->Brush.HasGradient);
    EXPECT_EQ(fills[0]->Brush.Gradient.StartColor, clWhite);
    // The far corner lands at 10 + 50 = 60 across and 20 + 25 = 45 down: position plus the default
    // size.
    EXPECT_EQ(fills[0]->Map.map(QPointF(100, 100)), QPointF(60, 45));
    EXPECT_EQ(strokes[0]->Pen.Color, clBlack);

    // EVE: plain fill with the colour, with the block's transparency.
    auto eve = Block("TDgrBox", true);
    Kv<IKvOpacity>(eve.get())->SetOpacity(40);
    TRecordingCanvas eveCanvas;
    eve->Paint(eveCanvas);
    const auto eveFills = eveCanvas.OfKind(TCanvasOp::OpFill);
    ASSERT_EQ(eveFills.size(), 1u);
    EXPECT_FALSE(eveFills[0]->Brush.HasGradient);
    EXPECT_EQ(eveFills[0]->Brush.Color, clSilver);
    // Opacity 40 reaches the brush as transparency 100 - 40 = 60.
    EXPECT_EQ(eveFills[0]->Brush.Transparency, 60);
}

// Compares the recorded path of each shape: which figures it holds, in which units, and what is
// drawn besides the outline.
TEST(Painting, OutlinesOfTheShapes)
{
    auto circle = Block("TDgrCircle");
    TRecordingCanvas c1;
    circle->Paint(c1);
    ASSERT_FALSE(c1.OfKind(TCanvasOp::OpFill).empty());
    const TShapePath& cp = c1.OfKind(TCanvasOp::OpFill)[0]->Path;
    ASSERT_EQ(cp.Figures.size(), 1u); // the block shape's outline is dropped
    EXPECT_EQ(cp.Figures[0].Kind, TPathFigure::Ellipse);
    EXPECT_EQ(cp.Figures[0].Rect, QRectF(0, 0, 100, 100));

    auto polygon = Block("TDgrPolygon");
    TRecordingCanvas c2;
    polygon->Paint(c2);
    const TShapePath& pp = c2.OfKind(TCanvasOp::OpFill)[0]->Path;
    ASSERT_EQ(pp.Figures.size(), 2u); // the diamond of the block shape, then the octagon
    // Under the alternate rule an area inside both figures counts as outside, so the fill mode
    // shapes the picture as much as the points do.
    EXPECT_EQ(pp.FillMode, TFillMode::fmAlternate);
    // Each corner of the square is cut by 25 units. The order starts at the bottom edge and runs
    // by way of the right side to the top.
    EXPECT_EQ(pp.Figures[1].Points,
              QPolygonF({QPointF(75, 100), QPointF(100, 75), QPointF(100, 25), QPointF(75, 0), QPointF(25, 0),
                         QPointF(0, 25), QPointF(0, 75), QPointF(25, 100)}));

    auto round = Block("TDgrBoxRound");
    round->Left = 5;
    TRecordingCanvas c3;
    round->Paint(c3);
    // OfKind returns a list of pointers. The list is gone after this statement, while the
    // operation itself stays usable as long as the canvas lives.
    const TCanvasOp* rf = c3.OfKind(TCanvasOp::OpFill)[0];
    ASSERT_EQ(rf->Path.Figures.size(), 1u);
    EXPECT_EQ(rf->Path.Figures[0].Kind, TPathFigure::RoundRect);
    // The rectangle has the block's real size, 50 x 25, so the map merely moves it and a radius of
    // 3 is not stretched.
    EXPECT_EQ(rf->Path.Figures[0].Rect, QRectF(0, 0, 50, 25));
    EXPECT_EQ(rf->Path.Figures[0].RadiusX, 3);
    EXPECT_EQ(rf->Map.map(QPointF(0, 0)), QPointF(5, 0)); // block pixels, not the unit square

    // The label draws only its text, in its own font.
    auto label = Block("TDgrLabel");
    TRecordingCanvas c4;
    label->Paint(c4);
    const auto texts = c4.OfKind(TCanvasOp::OpText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, "Text");
    EXPECT_EQ(texts[0]->Font.Size, 8);
    // No fill is recorded, so the background shows through around the letters.
    EXPECT_TRUE(c4.OfKind(TCanvasOp::OpFill).empty());

    // The audio shows its picture.
    auto audio = Block("TDgrAudio");
    TRecordingCanvas c5;
    audio->Paint(c5);
    const auto images = c5.OfKind(TCanvasOp::OpImage);
    ASSERT_EQ(images.size(), 1u);
    // The picture has the same size as the default audio block, 30 x 30.
    EXPECT_EQ(images[0]->ImageSize, QSize(30, 30));
}

// Painting must not change what would be saved. For every kind in the registry the stored
// properties are written out before and after a paint and compared as text, which covers a newly
// registered kind without a change here.
TEST(Painting, IsReadOnly)
{
    for (const TComponentKind& k : ComponentKinds()) {
        auto control = CreateComponent(k.ClassName, Ctx(true));
        TPropertyList before;
        control->WriteProperties(before);
        TRecordingCanvas canvas;
        control->Paint(canvas);
        TPropertyList after;
        control->WriteProperties(after);
        TStreamObject a, b;
        // Both stream objects carry the same class name, so that a difference in the text can come
        // from the properties alone.
        a.ClassName = b.ClassName = k.ClassName;
        a.Properties = before;
        b.Properties = after;
        EXPECT_EQ(WriteComponentText(a), WriteComponentText(b)) << k.ClassName.toStdString();
    }
}

// Reading a picture decodes a copy for display, and the stored bytes must stay as they were. JPEG
// is used because it is lossy: a getter that encoded the picture again would give different bytes.
TEST(PictureMembers, GettersNeverChangeTheStoredPicture)
{
    QImage source(8, 4, QImage::Format_RGB32);
    source.fill(Qt::red);
    QByteArray jpeg;
    {
        // The inner scope closes the buffer before the bytes are used.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(source.save(&buffer, "JPG"));
    }
    auto image = Block("TDgrImage");
    IKvPicture* picture = Kv<IKvPicture>(image.get());
    ASSERT_NE(picture, nullptr);
    picture->SetPicture(TPictureData{TPictureFormat::pfJpeg, jpeg});
    const QImage shown = picture->GetGraphic();
    // Size is compared and colours are not, since JPEG does not keep them exactly.
    EXPECT_EQ(shown.size(), QSize(8, 4));
    EXPECT_EQ(picture->GetPictureWidth(), 8);
    EXPECT_EQ(image->Picture.Format, TPictureFormat::pfJpeg);
    EXPECT_EQ(image->Picture.Bytes, jpeg);
    EXPECT_EQ(picture->GetPicture().Bytes, jpeg);
}

// Covers the pixel matrix when it is missing, when a cell lies outside it, and when the block has
// another size than the matrix.
TEST(PictureMembers, PixelMatrixIgnoresCellsOutside)
{
    auto image = Block("TDgrImage");
    IKvPicture* picture = Kv<IKvPicture>(image.get());
    ASSERT_NE(picture, nullptr);
    picture->SetPixel(3, 3, 7); // no matrix yet: nothing happens
    picture->ClearPixelMatrix();
    // A 4 x 2 matrix has columns 0 to 3 and rows 0 to 1, so (3, 1) below is its last cell and the
    // three calls after it are one step too far right, left and down.
    image->PixelMatrix.Resize(4, 2);
    image->Width = 4;
    image->Height = 2;
    picture->SetPixel(3, 1, 9);
    picture->SetPixel(4, 0, 9);
    picture->SetPixel(-1, 0, 9);
    picture->SetPixel(0, 2, 9);
    EXPECT_EQ(picture->GetPixelMatrix()->At(3, 1), 9);
    // Exactly one cell holds 9. A stray write that wrapped into another cell would raise this
    // count, which reading (3, 1) alone would miss.
    EXPECT_EQ(picture->GetPixelMatrix()->Cells.count('\x09'), 1);
    image->Width = 10; // a block larger than the matrix clears only the matrix
    picture->ClearPixelMatrix();
    EXPECT_EQ(picture->GetPixelMatrix()->At(3, 1), 0);
}
