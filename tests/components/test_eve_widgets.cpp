/*
 * Tests what the EVE widgets share, which is their property sets, stored property order and
 * reading back, and then the text-bearing ones in detail: button, keys, text and number. Stored
 * state goes from a component through WriteProperties into a list and through a reader into a
 * fresh component. Drawing is checked on a recording canvas, where ops are addressed by their
 * order. Layout is a separate step: the size changes in UpdateLayout or a Fit function, not in
 * painting, so a test has to call that step after setting a value. Where text sizes matter, a
 * fixed measurer gives 5 x 15 per character at size 10.
 */
#include "EveTestSupport.h"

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
    // A set is three 32-bit words, and property id n is bit n % 32 of word n / 32. Here the third
    // word, 0x04000004, has bits 2 and 26 set, which are the ids 64 + 2 = 66 and 64 + 26 = 90.
    EXPECT_EQ(TPropertyIdSet(0x9FF840DB, 0x07821806, 0x04000004).Ids(),
              QList<int>({0, 1, 3, 4, 6, 7, 14, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 31, 33, 34, 43, 44, 49, 55,
                          56, 57, 58, 66, 90}));
}

TEST(EveWidgets, StoredOrderOfTheirOwnProperties)
{
    // Gives the stored names from first to the end, in the order WriteProperties adds them. A
    // comparison without mid(0, n) therefore also proves that nothing is stored after the last
    // name listed; one with it checks only that run. If first is not found, indexOf gives -1 and
    // mid(-1) returns the whole list, so an equality check fails.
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
        // Comparing a QString is case sensitive, so this loop proves the exact spelling, which a
        // successful Find does not have to.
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
    // The button ignores this setter: TextAlign stays at 3, which is _taNoAlignmentObject, as the
    // getter below shows.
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
    // Painting at 0 and at 40 shows which fills follow Transparency: the gradient takes the value
    // as it is, while the colour laid over it starts at 50 and gets 50 + 40 / 2 = 70.
    for (int t : {0, 40}) {
        b->Transparency = t;
        const auto canvas = Paint(*b);
        const auto fills = Fills(canvas);
        ASSERT_EQ(fills.size(), 4u);
        // The block spans 10 to 110 and 20 to 35. The light rim is that rectangle moved half a
        // unit up and left, the dark one half a unit down and right. Both are painted before the
        // face, so only their edges stay visible around it.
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
    // The loop left Transparency at 40, and the single fill of the flat look has to show that
    // value unchanged.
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
    EXPECT_TRUE(texts[1]->Options.Plain);
    EXPECT_TRUE(texts[0]->Options.Plain);
}

TEST(EveKeys, LayoutOfTheKeys)
{
    // Keys are 3 apart, so five of them share 100 - 4 * 3 = 88 and get 17.6 each. Key 1 starts at
    // 17.6 + 3 = 20.6, and the last one ends at 4 * 20.6 + 17.6 = 100.
    const TKeyLayout five = LayoutKeys(QRectF(0, 0, 100, 15), 5);
    EXPECT_DOUBLE_EQ(five.KeyWidth, 17.6);
    ASSERT_EQ(five.Keys.size(), 5);
    EXPECT_DOUBLE_EQ(five.Keys[1].left(), 20.6);
    EXPECT_DOUBLE_EQ(five.Keys[4].right(), 100);
    EXPECT_EQ(LayoutKeys(QRectF(0, 0, 100, 15), 1).Keys[0], QRectF(0, 0, 100, 15));
    EXPECT_TRUE(LayoutKeys(QRectF(0, 0, 100, 15), 0).Keys.isEmpty());
    // 3 (n - 1) wider than the block: no key has a positive width, none is drawn.
    EXPECT_TRUE(LayoutKeys(QRectF(0, 0, 10, 15), 5).Keys.isEmpty());
    // At width 12 the four gaps use up everything and a key would be exactly 0 wide, which counts
    // as no room as well.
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
    // A key writes its shadow first and then its character, so five keys give ten texts, and the
    // last two, [8] and [9], both belong to "5".
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts[8]->Text, "5");
    ExpectRect(texts[9]->Rect, 82.4, 0, 100, 15, "last key");
    ExpectRect(texts[8]->Rect, 81.9, -0.5, 99.5, 14.5, "its shadow");

    k->SetText("");
    EXPECT_TRUE(Paint(*k).Ops.empty());
    // 40 keys need 39 * 3 = 117 for the gaps alone, more than the width of 100, so the layout is
    // empty and nothing is drawn.
    k->SetText(QString(40, u'x'));
    EXPECT_TRUE(Paint(*k).Ops.empty());

    // Setting PressColor also overwrites the shadow colour and PressColorTo, so a value given to
    // either of them earlier is lost.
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
    // The box is at (10, 20) and 40 x 16 in size. Centring moves the anchor by half a side, 10 +
    // 20 = 30 and 20 + 8 = 28, and _taRightX moves it by the full width to 50. _taRight does not
    // move it: like _taLeft, it keeps the top-left corner.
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
            // Set as a plain property, the alignment leaves the box in place and moves the anchor.
            // SetTextAlign, used further down, does the reverse. GetLeft and GetTop give the
            // anchor, Left and Top the box.
            a->SetIntProp("TextAlign", static_cast<int>(c.Align));
            EXPECT_EQ(QPointF(a->GetLeft(), a->GetTop()), c.Anchor) << className << int(c.Align);
            // Setting the anchor back leaves the box where it is.
            a->SetLeft(c.Anchor.x());
            a->SetTop(c.Anchor.y());
            EXPECT_EQ(QPointF(a->Left, a->Top), QPointF(10, 20));
        }

    t->Width = 40;
    t->SetIntProp("TextAlign", static_cast<int>(TTextAlignment::_taRightX));
    // Left in the interface means the anchor, here the right edge, so the box has to start at 100
    // - 40 = 60.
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
    // Length 0 writes the number as it is. Another length pads with zeros or keeps only the last
    // digits, and the minus sign is not counted. Halves round to the even neighbour. Values
    // outside the signed 64-bit range are held at its ends: -1e300 becomes -9223372036854775808,
    // whose last three digits are 808. As a double, 9223372036854775807.0 is 2^63, one more than
    // the largest 64-bit value, so it is held back too.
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
    // This text lasts only until UpdateLayout, which writes the formatted value over it. Painting
    // in between must not store anything.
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
    // At this point the box for "9" is 5 wide and its centre lies 2.5 from the left edge. For "10"
    // the box is 10 wide with the centre at 5. The layout leaves Left alone, so the anchor moves
    // by 2.5.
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

TEST(EveFitting, TextComponentsFitTheirText)
{
    TFixedTextMeasurer fixed; // 5 x 15 per character at size 10
    TTextMeasurerScope scope(fixed);
    auto keys = Make("TDgrEveKeys");
    // 20 is less than the 5 * 5 = 25 that "12345" needs, so fitting has to raise the width. With
    // AutoSize on, it also hides the handles, and it shows handle 8 again once AutoSize is off.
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
    // Fitting the button changes only a side that is below its minimum: the width of 100 stays,
    // the height goes from 15 to 17.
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
    // Fitting gives the text box the size of its text, so it shrinks from 50 to 25 here, where the
    // button kept its larger width. With no alignment set, the left edge stays at 7.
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
    // The copy is filled from the property list, not from the component text; the text only serves
    // to compare the first and second listing as a whole. Values that are kept but not stored
    // appear in neither listing, so they do not upset the comparison.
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
    // The diameter is held between 0 and 65535, so neither a negative nor a huge display height
    // gives a size outside that range.
    EXPECT_EQ(SpinnerDiameter(-5, 0), 0);
    EXPECT_EQ(SpinnerDiameter(1e300, 2), 65535);
    QImage image(64, 64, QImage::Format_ARGB32);
    for (const char* className : {"TDgrEveButton", "TDgrEveText", "TDgrEveSlider", "TDgrEveScrollBar",
                                  "TDgrEveToggle", "TDgrEveGradient", "TDgrEveSpinner", "TDgrEveScreenSaver",
                                  "TDgrEveClock", "TDgrEveGauge", "TDgrEveDial", "TDgrEveKeys", "TDgrEveNumber"}) {
        auto c = Make(className);
        // The same values go to each class in the list, whether or not it has such a property, so
        // the setters have to put up with names that a component does not know.
        c->SetFloatProp("Value", 1e300);
        c->SetIntProp("Range", 1);
        c->SetIntProp("Size", 65535);
        c->SetFloatProp("DispHeight", 1e300);
        c->SetIntProp("MajorTick", 255);
        c->SetIntProp("MinorTick", 255);
        c->SetIntProp("Length", 255);
        c->UpdateLayout();
        // The painter is local to one pass and ends with it, because Qt allows only one active
        // painter on an image at a time.
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        c->Paint(canvas);
        // Nothing is checked about the picture itself: a class passes by getting through layout
        // and painting without a crash.
        SUCCEED() << className;
    }
}

