#include <gtest/gtest.h>

#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "components/EveAnchored.h"
#include "components/EveBar.h"
#include "components/EveFitting.h"
#include "components/EveKeyed.h"
#include "components/EveNumberFormat.h"
#include "components/EveSpinner.h"
#include "components/GaugeTicks.h"
#include "components/TextMeasure.h"
#include "platform/diagram/CanvasBackends.h"

#include <QPainter>
#include <cmath>

namespace {

TFactoryContext Ctx(bool eve = true, bool screen = true)
{
    TFactoryContext c;
    c.IsEveProject = eve;
    c.HasCurrentScreen = screen;
    return c;
}

template <class T = TDgrComponent>
std::unique_ptr<T> Make(const char* className, const TFactoryContext& ctx = Ctx())
{
    auto control = CreateComponent(QLatin1String(className), ctx);
    auto* typed = dynamic_cast<T*>(control.release());
    EXPECT_NE(typed, nullptr) << className;
    return std::unique_ptr<T>(typed);
}

TRecordingCanvas Paint(const TDgrComponent& c)
{
    TRecordingCanvas canvas;
    c.Paint(canvas);
    return canvas;
}

// The recorded operations of one kind of a painting, kept with the canvas that holds them.
struct TOps {
    std::shared_ptr<TRecordingCanvas> Canvas;
    std::vector<const TCanvasOp*> List;
    size_t size() const { return List.size(); }
    bool empty() const { return List.empty(); }
    const TCanvasOp* operator[](size_t i) const { return List[i]; }
    const TCanvasOp* back() const { return List.back(); }
    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }
};

TOps OpsOf(const TDgrComponent& c, TCanvasOp::TKind kind)
{
    TOps ops;
    ops.Canvas = std::make_shared<TRecordingCanvas>();
    c.Paint(*ops.Canvas);
    ops.List = ops.Canvas->OfKind(kind);
    return ops;
}

std::vector<const TCanvasOp*> Fills(const TRecordingCanvas& canvas)
{
    return canvas.OfKind(TCanvasOp::OpFill);
}

// The figure of a recorded fill, mapped onto the display.
QRectF FigureRect(const TCanvasOp& op)
{
    return op.Map.mapRect(op.Path.Figures.at(0).Rect);
}

void ExpectRect(const QRectF& actual, double x1, double y1, double x2, double y2, const char* what = "")
{
    EXPECT_NEAR(actual.left(), x1, 1e-9) << what;
    EXPECT_NEAR(actual.top(), y1, 1e-9) << what;
    EXPECT_NEAR(actual.right(), x2, 1e-9) << what;
    EXPECT_NEAR(actual.bottom(), y2, 1e-9) << what;
}

// Degrees clockwise from twelve o'clock of a point seen from a centre, in 0..360.
double AngleOf(const QPointF& centre, const QPointF& p)
{
    double a = std::atan2(p.x() - centre.x(), centre.y() - p.y()) * 180.0 / M_PI;
    return a < 0 ? a + 360 : a;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Sets, stored order and families

TEST(EveWidgets, PropertySetsAreTheSameInBothFamilies)
{
    struct Case {
        const char* ClassName;
        TPropertyIdSet Set;
    };
    const Case cases[] = {
        {"TDgrEveButton", {0x9FF8405B, 0x07861806, 0x14000004}}, {"TDgrEveText", {0x9FF8C043, 0x07800006, 0x10000004}},
        {"TDgrEveSlider", {0x8000081B, 0x07D30806, 0x14100000}}, {"TDgrEveScrollBar", {0x8000081B, 0x07930806, 0x14300000}},
        {"TDgrEveToggle", {0x9FF8070B, 0x07930806, 0x14000000}}, {"TDgrEveGradient", {0x8000001B, 0x07861C02, 0x10000004}},
        {"TDgrEveSpinner", {0x00000003, 0x00000801, 0x00006000}}, {"TDgrEveScreenSaver", {0x00000000, 0x80000105, 0x10000000}},
        {"TDgrEveClock", {0xC0000007, 0x07830806, 0x1DC38000}},  {"TDgrEveGauge", {0xC0000807, 0x07830806, 0x1F1C0000}},
        {"TDgrEveDial", {0xC0000807, 0x07830806, 0x14000000}},   {"TDgrEveKeys", {0x9FF840DB, 0x07821806, 0x04000004}},
        {"TDgrEveNumber", {0x9FF8B803, 0x07800006, 0x10000004}},
    };
    for (const Case& c : cases)
        for (bool eve : {false, true}) {
            auto control = CreateComponent(QLatin1String(c.ClassName), Ctx(eve));
            IKvPropertySet* set = Kv<IKvPropertySet>(control.get());
            ASSERT_NE(set, nullptr) << c.ClassName;
            EXPECT_EQ(set->GetPropertySet(), c.Set) << c.ClassName;
        }
    EXPECT_EQ(TPropertyIdSet(0x9FF840DB, 0x07821806, 0x04000004).Ids(),
              QList<int>({0, 1, 3, 4, 6, 7, 14, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 33, 34, 43, 44, 49, 55,
                          56, 57, 58, 66, 90}));
}

TEST(EveWidgets, StoredOrderOfTheirOwnProperties)
{
    auto tail = [](const char* className, const char* first) {
        auto c = CreateComponent(QLatin1String(className), Ctx());
        TPropertyList list;
        c->WriteProperties(list);
        QStringList names;
        for (const TStreamProperty& p : list.Items)
            names << p.Name;
        return names.mid(names.indexOf(QLatin1String(first)));
    };
    EXPECT_EQ(tail("TDgrEveSlider", "GradientBackup").mid(0, 8),
              QStringList({"GradientBackup", "Static_", "Flat", "Value", "Range", "PressColorEnabled", "BackColor",
                           "OnUp"}));
    EXPECT_EQ(tail("TDgrEveSlider", "SoundPress"),
              QStringList({"SoundPress", "ThumbColor", "ColorTo", "PressColor", "PressColorTo"}));
    EXPECT_EQ(tail("TDgrEveScrollBar", "BackColor").mid(0, 3), QStringList({"BackColor", "Size", "OnUp"}));
    EXPECT_EQ(tail("TDgrEveToggle", "SoundPress"),
              QStringList({"SoundPress", "StateOffCaption", "StateOnCaption", "ColorTo", "PressColor", "PressColorTo"}));
    EXPECT_EQ(tail("TDgrEveButton", "Static_").mid(0, 6),
              QStringList({"Static_", "StartChar", "EndChar", "TextAlign", "SystemFont", "ToneUp"}));
    EXPECT_EQ(tail("TDgrEveButton", "SoundPress"), QStringList({"SoundPress", "Caption", "Flat"}));
    EXPECT_EQ(tail("TDgrEveKeys", "SoundPress"), QStringList({"SoundPress", "Caption", "Flat", "AutoSize"}));
    EXPECT_EQ(tail("TDgrEveNumber", "SoundPress"), QStringList({"SoundPress", "Value", "Length", "Signed"}));
    EXPECT_EQ(tail("TDgrEveClock", "hh").mid(0, 10),
              QStringList({"hh", "mm", "ss", "ms", "HourMinuteVisible", "SecondVisible", "TicksVisible", "Flat", "NoBG",
                           "Static_"}));
    EXPECT_EQ(tail("TDgrEveDial", "Value").mid(0, 8),
              QStringList({"Value", "Flat", "ColorTo", "PressColor", "PressColorTo", "PressColorEnabled", "Static_",
                           "OnUp"}));
    EXPECT_EQ(tail("TDgrEveSpinner", "Style"), QStringList({"Style", "Scale", "Enabled", "DispWidth", "DispHeight"}));
    // Values kept but not stored.
    for (const char* c : {"TDgrEveClock", "TDgrEveGauge"})
        EXPECT_FALSE(tail(c, "OnUp").contains("GradientBackup")) << c;
    EXPECT_FALSE(tail("TDgrEveToggle", "Flat").contains("PressColorEnabled"));

    // The button and the keys store their width in lower case; it reads back whatever its case.
    for (const char* c : {"TDgrEveKeys", "TDgrEveButton"}) {
        auto keys = CreateComponent(QLatin1String(c), Ctx());
        dynamic_cast<TDiagramBlock*>(keys.get())->Width = 77;
        TPropertyList list;
        keys->WriteProperties(list);
        ASSERT_NE(list.Find("width"), nullptr);
        bool lower = false;
        for (const TStreamProperty& p : list.Items)
            lower = lower || p.Name == QLatin1String("width");
        EXPECT_TRUE(lower) << c;
        auto back = CreateComponent(QLatin1String(c), Ctx());
        TPropertyReader reader(list);
        back->ReadProperties(reader);
        EXPECT_EQ(dynamic_cast<TDiagramBlock*>(back.get())->Width, 77) << c;
    }
}

// ---------------------------------------------------------------------------------------------------------
// EVE button and keys

TEST(EveButton, DefaultsAndFixedAlignment)
{
    auto b = Make("TDgrEveButton", Ctx(false));
    EXPECT_EQ(b->Width, 100);
    EXPECT_EQ(b->Height, 15);
    EXPECT_EQ(b->GetText(), "Button");
    EXPECT_EQ(b->TextCells.at(0).Text, "");
    EXPECT_EQ(b->GetFontName(), "Roboto");
    EXPECT_EQ(b->GetFontSize(), 10);
    EXPECT_EQ(b->GetFontColor(), clWhite);
    EXPECT_EQ(b->Color, 0xD17802u);
    EXPECT_EQ(b->GetColorTo(), 0xFEC67Au);
    EXPECT_EQ(b->GetPressColor(), 0xFEC67Au);
    EXPECT_EQ(b->GetPressColorTo(), 0xD17802u);
    EXPECT_TRUE(b->Gradient.Visible);
    EXPECT_EQ(b->Gradient.Direction, TGradientDirection::grBottomTop);
    EXPECT_EQ(b->MinWidth, 10);
    EXPECT_EQ(b->MinHeight, 3);
    EXPECT_EQ(b->Pen.Color, clWhite);
    EXPECT_FALSE(b->GetFlat());
    EXPECT_EQ(b->GetStartChar(), 0);
    EXPECT_EQ(b->GetEndChar(), 127);
    EXPECT_EQ(b->GetVolumeClick(), 100);
    EXPECT_EQ(b->GetTonePress(), "XYLOPHONE");
    EXPECT_EQ(b->GetPitchUp(), "A5");
    b->SetTextAlign(TTextAlignment::_taLeft);
    EXPECT_EQ(b->IntProp("TextAlign"), 3);
    EXPECT_EQ(b->GetTextAlign(), TTextAlignment::_taNoAlignmentObject);
    EXPECT_FALSE(b->GetSystemFont()); // classic project
}

TEST(EveButton, ThreeDLookAndFlatLook)
{
    TFixedTextMeasurer fixed;
    TTextMeasurerScope scope(fixed);
    auto b = Make("TDgrEveButton");
    b->Left = 10;
    b->Top = 20;
    for (int t : {0, 40}) {
        b->Transparency = t;
        const auto canvas = Paint(*b);
        const auto fills = Fills(canvas);
        ASSERT_EQ(fills.size(), 4u);
        ExpectRect(FigureRect(*fills[0]), 9.5, 19.5, 109.5, 34.5, "white rim");
        EXPECT_EQ(fills[0]->Brush.Color, clWhite);
        ExpectRect(FigureRect(*fills[1]), 10.5, 20.5, 110.5, 35.5, "black rim");
        EXPECT_EQ(fills[1]->Brush.Color, clBlack);
        EXPECT_TRUE(fills[2]->Brush.HasGradient);
        EXPECT_EQ(fills[2]->Brush.Gradient.StartColor, 0xFEC67Au); // ColorTo at the top
        EXPECT_EQ(fills[2]->Brush.Transparency, t);
        EXPECT_EQ(fills[3]->Brush.Color, 0xD17802u);
        EXPECT_EQ(fills[3]->Brush.Transparency, t == 0 ? 50 : 70);
        EXPECT_EQ(fills[0]->Path.Figures[0].RadiusX, 2); // 4 x 4 corner ellipses
        const auto texts = canvas.OfKind(TCanvasOp::OpText);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->Font.Color, clBlack);
        ExpectRect(texts[0]->Rect, 9, 19, 110, 35, "shadow");
        EXPECT_EQ(texts[1]->Font.Color, clWhite);
        EXPECT_EQ(texts[1]->Text, "Button");
    }
    b->SetFlat(true);
    const auto canvas = Paint(*b);
    ASSERT_EQ(Fills(canvas).size(), 1u);
    EXPECT_EQ(Fills(canvas)[0]->Brush.Transparency, 40);
    EXPECT_EQ(canvas.OfKind(TCanvasOp::OpText).size(), 1u);
    EXPECT_EQ(b->TextCells[0].Font.Color, clWhite); // painting changes nothing
}

TEST(EveButton, PlainTextPathForFontsThatAreNotTrueType)
{
    TFixedTextMeasurer fixed;
    fixed.NonTrueType.insert("Roboto");
    TTextMeasurerScope scope(fixed);
    auto b = Make("TDgrEveButton");
    const auto texts = OpsOf(*b, TCanvasOp::OpText);
    ASSERT_EQ(texts.size(), 2u);
    // "Button": 6 x 5 = 30 wide, 15 high; written at its top-left point, the shadow 0.5 up-left.
    EXPECT_EQ(texts[1]->Rect.topLeft(), QPointF(50 - 15, 7.5 - 7.5));
    EXPECT_EQ(texts[0]->Rect.topLeft(), QPointF(34.5, -0.5));
    EXPECT_EQ(texts[1]->Options.Alignment, THorzAlign::taLeftJustify);
}

TEST(EveKeys, LayoutOfTheKeys)
{
    const TKeyLayout five = LayoutKeys(QRectF(0, 0, 100, 15), 5);
    EXPECT_DOUBLE_EQ(five.KeyWidth, 17.6);
    ASSERT_EQ(five.Keys.size(), 5);
    EXPECT_DOUBLE_EQ(five.Keys[1].left(), 20.6);
    EXPECT_DOUBLE_EQ(five.Keys[4].right(), 100);
    EXPECT_EQ(LayoutKeys(QRectF(0, 0, 100, 15), 1).Keys[0], QRectF(0, 0, 100, 15));
    EXPECT_TRUE(LayoutKeys(QRectF(0, 0, 100, 15), 0).Keys.isEmpty());
    // 3 (n - 1) wider than the block: no key has a positive width, none is drawn.
    EXPECT_TRUE(LayoutKeys(QRectF(0, 0, 10, 15), 5).Keys.isEmpty());
    EXPECT_TRUE(LayoutKeys(QRectF(0, 0, 12, 15), 5).Keys.isEmpty());
}

TEST(EveKeys, DefaultsPaintingAndPressColour)
{
    TFixedTextMeasurer fixed;
    TTextMeasurerScope scope(fixed);
    auto k = Make("TDgrEveKeys", Ctx(false));
    EXPECT_EQ(k->GetText(), "12345");
    EXPECT_EQ(k->Hint, "These are Keys");
    EXPECT_EQ(k->Tag, 255);
    EXPECT_EQ(k->Restrictions, Restrict(TRestriction::crNoRotation));
    const auto canvas = Paint(*k);
    EXPECT_EQ(Fills(canvas).size(), 20u); // four fills per key
    const auto texts = canvas.OfKind(TCanvasOp::OpText);
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[8]->Text, "5");
    ExpectRect(texts[9]->Rect, 82.4, 0, 100, 15, "last key");
    ExpectRect(texts[8]->Rect, 81.9, -0.5, 99.5, 14.5, "its shadow");

    k->SetText("");
    EXPECT_TRUE(Paint(*k).Ops.empty());
    k->SetText(QString(40, u'x'));
    EXPECT_TRUE(Paint(*k).Ops.empty());

    k->SetPressColor(0x0000FF);
    EXPECT_EQ(k->Shadow.Color, 0x0000FFu);
    EXPECT_EQ(k->GetPressColorTo(), 0x0000FFu);
    k->SetTextAlign(TTextAlignment::_taLeft);
    EXPECT_EQ(k->IntProp("TextAlign"), 3);
}

// ---------------------------------------------------------------------------------------------------------
// EVE text and number

TEST(EveText, DefaultsAndAnchors)
{
    auto t = Make<TDgrEveAnchored>("TDgrEveText");
    EXPECT_EQ(t->GetText(), "Text");
    EXPECT_EQ(t->GetFontColor(), 0x472901u);
    EXPECT_EQ(t->GetFontName(), "Roboto");
    EXPECT_EQ(t->GetFontSize(), 10);
    EXPECT_EQ(t->GetEndChar(), 127);
    EXPECT_EQ(t->GetTextAlign(), TTextAlignment::_taNone);
    EXPECT_EQ(t->Restrictions, Restrict(TRestriction::crNoResize) | Restrict(TRestriction::crNoRotation));
    for (const THandle& h : t->Handles)
        EXPECT_FALSE(h.Visible);
    EXPECT_EQ(t->Width, 50);
    EXPECT_EQ(Make("TDgrEveText", Ctx(true, false))->Width, 50);
    EXPECT_EQ(Make("TDgrEveText", Ctx(true, false))->Height, 50);

    struct Case {
        TTextAlignment Align;
        QPointF Anchor;
    };
    const Case cases[] = {
        {TTextAlignment::_taCenter, {30, 28}}, {TTextAlignment::_taCenterX, {30, 20}},
        {TTextAlignment::_taCenterY, {10, 28}}, {TTextAlignment::_taRightX, {50, 20}},
        {TTextAlignment::_taRight, {10, 20}},  {TTextAlignment::_taLeft, {10, 20}},
        {TTextAlignment::_taNone, {10, 20}},   {TTextAlignment::_taNoAlignmentObject, {10, 20}},
    };
    for (const char* className : {"TDgrEveText", "TDgrEveNumber"})
        for (const Case& c : cases) {
            auto a = Make<TDgrEveAnchored>(className);
            a->Left = 10;
            a->Top = 20;
            a->Width = 40;
            a->Height = 16;
            a->SetIntProp("TextAlign", static_cast<int>(c.Align));
            EXPECT_EQ(QPointF(a->GetLeft(), a->GetTop()), c.Anchor) << className << int(c.Align);
            // Setting the anchor back leaves the box where it is.
            a->SetLeft(c.Anchor.x());
            a->SetTop(c.Anchor.y());
            EXPECT_EQ(QPointF(a->Left, a->Top), QPointF(10, 20));
        }

    t->Width = 40;
    t->SetIntProp("TextAlign", static_cast<int>(TTextAlignment::_taRightX));
    Kv<IKvBounds>(t.get())->SetLeft(100);
    EXPECT_EQ(t->Left, 60);
    EXPECT_EQ(t->GetLeft(), 100);

    // Changing the alignment keeps the anchor: from none to centre the box moves up-left by half its size.
    auto m = Make<TDgrEveAnchored>("TDgrEveText");
    m->Left = 10, m->Top = 20, m->Width = 40, m->Height = 16;
    Kv<IKvTextProperty>(m.get())->SetTextAlign(TTextAlignment::_taCenter);
    EXPECT_EQ(QPointF(m->Left, m->Top), QPointF(-10, 12));
    EXPECT_EQ(QPointF(m->GetLeft(), m->GetTop()), QPointF(10, 20));

    m->SetText("A\r\nB");
    EXPECT_EQ(m->TextCells[0].Text, "A\r\nB");
}

TEST(EveNumber, Formatting)
{
    struct Case {
        double Value;
        int Length;
        const char* Text;
    };
    const Case cases[] = {
        {42, 3, "042"}, {-42, 3, "-042"}, {567, 2, "67"}, {-7, 0, "-7"}, {2.5, 0, "2"}, {3.5, 0, "4"},
        {0, 0, "0"},    {0, 4, "0000"},   {-1e300, 3, "-808"}, {9223372036854775807.0, 0, "9223372036854775807"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatEveNumber(c.Value, c.Length), c.Text) << c.Value << " " << c.Length;
}

TEST(EveNumber, DefaultsAndLayout)
{
    TFixedTextMeasurer fixed;
    TTextMeasurerScope scope(fixed);
    auto n = Make<TDgrEveAnchored>("TDgrEveNumber");
    EXPECT_EQ(n->GetText(), "0");
    EXPECT_EQ(n->GetEndChar(), 57);
    EXPECT_EQ(n->GetFontColor(), 0x472901u);
    EXPECT_EQ(n->GetTextAlign(), TTextAlignment::_taNone);
    EXPECT_FALSE(n->BoolProp("Signed"));

    n->SetValue(-42);
    n->SetIntProp("Length", 3);
    n->SetText("ignored");
    const TRecordingCanvas before = Paint(*n); // painting alone changes nothing
    EXPECT_EQ(n->GetText(), "ignored");
    n->UpdateLayout();
    EXPECT_EQ(n->GetText(), "-042");
    EXPECT_DOUBLE_EQ(n->Width, 20);  // 4 characters of 0.5 x 10
    EXPECT_DOUBLE_EQ(n->Height, 15);
    // Growing from 9 to 10 under a centred anchor moves the anchor right by half the growth.
    n->SetIntProp("Length", 0);
    n->SetValue(9);
    n->UpdateLayout();
    n->SetIntProp("TextAlign", static_cast<int>(TTextAlignment::_taCenter));
    const double before9 = n->GetLeft();
    n->SetValue(10);
    n->UpdateLayout();
    EXPECT_DOUBLE_EQ(n->GetLeft() - before9, 2.5);
    const auto texts = OpsOf(*n, TCanvasOp::OpText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, "10");
    EXPECT_EQ(texts[0]->Font.Name, "Roboto");
}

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
    ExpectRect(FigureRect(*fills[6]), 10 + p - t, 20 - t / 2, 10 + p + t, 20 + 1.5 * t, "knob");
    EXPECT_EQ(fills[6]->Brush.Color, clWhite);
    EXPECT_EQ(fills[4]->Brush.Color, clWhite);
    EXPECT_EQ(fills[5]->Brush.Color, clBlack);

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
    ExpectRect(FigureRect(*fills[5]), 10, 0, 50, 8, "thumb");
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
    ExpectRect(FigureRect(*fills[5]), 1, 1, 14, 14, "off knob");
    auto texts = OpsOf(*t, TCanvasOp::OpText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, "Off");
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
    EXPECT_NEAR(AngleOf(centre, lines[0]->To), 180, 0.1);  // second
    EXPECT_NEAR(AngleOf(centre, lines[1]->To), 90, 0.1);   // minute
    EXPECT_NEAR(AngleOf(centre, lines[2]->To), 37.5, 3);   // hour (end point rounded to whole pixels)
    EXPECT_EQ(lines[2]->To, QPointF(35 + 8, 35 - 11));     // 13.67 x (sin, cos) 37.5 degrees, rounded
    EXPECT_DOUBLE_EQ(lines[1]->Pen.Width, 35 * 0.0703125);
    EXPECT_EQ(Fills(canvas).size(), 3u + 12u + 6u); // face, dots, hand ends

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
    EXPECT_DOUBLE_EQ(majorAngles[1], 252);
    EXPECT_DOUBLE_EQ(majorAngles.last(), 495);
    EXPECT_NEAR(ticks[2].Angle - ticks[1].Angle, 5.4, 1e-9);
    EXPECT_TRUE(ticks.back().Major); // none after the last major tick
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

TEST(EveFitting, TextComponentsFitTheirText)
{
    TFixedTextMeasurer fixed; // 5 x 15 per character at size 10
    TTextMeasurerScope scope(fixed);
    auto keys = Make("TDgrEveKeys");
    keys->Width = 20;
    keys->SetAutoSize(true);
    FitEveKeys(*keys);
    EXPECT_EQ(keys->MinWidth, 25);
    EXPECT_EQ(keys->Width, 25);
    EXPECT_EQ(keys->MinHeight, 15);
    for (const THandle& h : keys->Handles)
        EXPECT_FALSE(h.Visible);
    keys->SetAutoSize(false);
    keys->Width = 100;
    FitEveKeys(*keys);
    EXPECT_EQ(keys->Width, 100);
    EXPECT_TRUE(keys->Handles[8].Visible);

    auto button = Make("TDgrEveButton");
    FitEveButton(*button);
    EXPECT_EQ(button->MinWidth, 37);  // "Button" 30 + 7
    EXPECT_EQ(button->MinHeight, 17); // 15 + 2
    EXPECT_EQ(button->Width, 100);
    EXPECT_EQ(button->Height, 17);

    auto toggle = Make("TDgrEveToggle");
    toggle->Width = 20;
    FitEveToggle(*toggle);
    EXPECT_EQ(toggle->MinWidth, 45); // 2 x 15 + "Off" 15
    EXPECT_EQ(toggle->Height, 15);
    EXPECT_EQ(toggle->Width, 45);

    auto text = Make<TDgrEveAnchored>("TDgrEveText");
    text->Left = 7;
    text->SetText("Hello");
    FitEveText(*text);
    EXPECT_EQ(text->Width, 25);
    EXPECT_EQ(text->Height, 15);
    EXPECT_EQ(text->Left, 7);
}

TEST(EveWidgets, OwnValuesSurviveTheComponentText)
{
    auto toggle = Make("TDgrEveToggle");
    toggle->SetStrProp("StateOnCaption", "Yes 'sure'");
    toggle->SetBoolProp("State", true);
    toggle->SetPressColorEnabled(false); // kept, not stored
    auto clock = Make("TDgrEveClock");
    clock->SetHour(13);
    clock->SetGradientBackup(true); // kept, not stored
    auto slider = Make("TDgrEveSlider");
    slider->SetValue(12.5);
    slider->SetRange(65535);
    auto spinner = Make("TDgrEveSpinner");
    spinner->SetIntProp("Style", 3);
    spinner->SetFloatProp("DispHeight", 480);
    for (TDgrComponent* c : {toggle.get(), clock.get(), slider.get(), spinner.get()}) {
        TPropertyList list;
        c->WriteProperties(list);
        auto back = CreateComponent(c->ClassName(), Ctx());
        TPropertyReader reader(list);
        back->ReadProperties(reader);
        ASSERT_TRUE(reader.Ok()) << reader.Error().toStdString();
        TPropertyList again;
        back->WriteProperties(again);
        TStreamObject a, b;
        a.ClassName = b.ClassName = c->ClassName();
        a.Properties = list;
        b.Properties = again;
        EXPECT_EQ(WriteComponentText(a), WriteComponentText(b)) << c->ClassName().toStdString();
    }
    TPropertyList list;
    toggle->WriteProperties(list);
    auto back = Make("TDgrEveToggle");
    TPropertyReader reader(list);
    back->ReadProperties(reader);
    EXPECT_EQ(back->StrProp("StateOnCaption"), "Yes 'sure'");
    EXPECT_TRUE(back->BoolProp("State"));
    EXPECT_TRUE(back->GetPressColorEnabled()); // the constructor's value again
    EXPECT_EQ(Kv<IKvTextProperty>(Make("TDgrEveNumber", Ctx(false)).get())->GetSystemFont(), false);
    EXPECT_EQ(Kv<IKvTextProperty>(Make("TDgrEveNumber", Ctx(true)).get())->GetSystemFont(), true);
}

TEST(EveWidgets, ExtremeValuesPaintWithoutFailing)
{
    TFixedTextMeasurer fixed;
    TTextMeasurerScope scope(fixed);
    EXPECT_EQ(SpinnerDiameter(-5, 0), 0);
    EXPECT_EQ(SpinnerDiameter(1e300, 2), 65535);
    QImage image(64, 64, QImage::Format_ARGB32);
    for (const char* className : {"TDgrEveButton", "TDgrEveText", "TDgrEveSlider", "TDgrEveScrollBar",
                                  "TDgrEveToggle", "TDgrEveGradient", "TDgrEveSpinner", "TDgrEveScreenSaver",
                                  "TDgrEveClock", "TDgrEveGauge", "TDgrEveDial", "TDgrEveKeys", "TDgrEveNumber"}) {
        auto c = Make(className);
        c->SetFloatProp("Value", 1e300);
        c->SetIntProp("Range", 1);
        c->SetIntProp("Size", 65535);
        c->SetFloatProp("DispHeight", 1e300);
        c->SetIntProp("MajorTick", 255);
        c->SetIntProp("MinorTick", 255);
        c->SetIntProp("Length", 255);
        c->UpdateLayout();
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        c->Paint(canvas);
        SUCCEED() << className;
    }
}
