/*
 * Checks how the object inspector turns the selected controls into rows and how an edit in a row
 * travels back to them. The usual path is that Make prepares the inspector for the EVE or the
 * classic family, Add places a control and selects it unless told otherwise, and RebuildInspector
 * fills the property and event grids that Row and Rows read. Edits go through ConfirmEntry,
 * ChooseLine or ClickButton, so the handlers set during the rebuild do the work. A change made
 * directly on a control or to the selection needs another rebuild before rows are read. The last
 * tests cover the naming helpers.
 */
#include "designer/InspectorFixture.h"

#include "components/DgrLine.h"
#include "designer/InspectorSupport.h"

namespace {

TEST(InspectorForm, ColorFromIdentAndPresetPreviousValues)
{
    // Colour names are matched without regard to case, and plain decimals and hexadecimal after a
    // dollar sign are read too: clGray and 8421504 are both 0x808080. Text that cannot be read
    // gives -1, so an entry of "-1" cannot be told from a failure.
    const std::pair<const char*, int32_t> cases[] = {
        {"clGray", 8421504}, {"8421504", 8421504}, {"$00FF0000", 0xFF0000}, {"clblack", 0},
        {"nonsense", -1}, {"-1", -1}, {"", -1}};
    for (auto [text, colour] : cases)
        EXPECT_EQ(TInspectorForm::ColorFromIdent(text), colour) << text;

    TInspectorForm form;
    // A new form already has a previous value for these colour rows before anything has been
    // accepted. Nested rows are keyed by their path, as in Gradient/Start Color, so renaming a
    // category also changes the key.
    EXPECT_EQ(form.LastAccepted("Color"), "clSilver");
    EXPECT_EQ(form.LastAccepted("Press Color"), "clSilver");
    EXPECT_EQ(form.LastAccepted("Pen Color"), "clBlack");
    EXPECT_EQ(form.LastAccepted("Gradient/Start Color"), "clWhite");
    EXPECT_EQ(form.LastAccepted("Gradient/End Color"), "clGray");
    EXPECT_EQ(form.LastAccepted("Background Color"), "clGray");
    EXPECT_EQ(form.ScreenColorFallback, "clGray");
    EXPECT_EQ(form.GridColorFallback, "clBlack");
    EXPECT_FALSE(form.ScreenEventsTabVisible);
    EXPECT_TRUE(form.ObjInspector.HideTopLevel);
    EXPECT_EQ(form.EventsInspector.SplitterPos, 130);
}

TEST_F(TInspectorFixture, PickListsHaveTheirFixedEntries)
{
    Make(true);
    EXPECT_EQ(Inspector->RomFontNames, (QStringList{"Nouveau IBM", "Roboto", "Helvetica"}));
    ASSERT_EQ(Inspector->SoundEffectNames.size(), 44);
    EXPECT_EQ(Inspector->SoundEffectNames.first(), "SILENCE");
    EXPECT_EQ(Inspector->SoundEffectNames.last(), "CLICK");
    EXPECT_EQ(Inspector->SoundEffectNames[24], "SHORT_PIPS_16");
    ASSERT_EQ(Inspector->PitchNames.size(), 88);
    EXPECT_EQ(Inspector->PitchNames.first(), "A0");
    // The pitches run upwards in semitones from A0. A0, its sharp and B0 come first, which puts C1
    // at index 3 and C8 at index 87.
    EXPECT_EQ(Inspector->PitchNames[3], "C1");
    EXPECT_EQ(Inspector->PitchNames.last(), "C8");
    // The codes are not contiguous: 4 and 7 are diagonals, while 5 has no name and gives an empty
    // text, as does 13. Code that maps list positions to directions must allow for the gap.
    const std::pair<int, const char*> names[] = {{0, "Top to Bottom"}, {1, "Bottom to Top"}, {2, "Left to Right"},
                                                 {3, "Right to Left"}, {4, "Top Left Diagonal"},
                                                 {7, "Bottom Right Diagonal"}, {5, ""}, {13, ""}};
    for (auto [code, name] : names)
        EXPECT_EQ(TObjectInspector::GradientDirectionName(code), name) << code;
    // The second argument selects another spelling of the diagonals, with a small d, so the texts
    // of the two variants must not be compared with each other.
    EXPECT_EQ(TObjectInspector::GradientDirectionName(4, true), "Top Left diagonal");
    EXPECT_EQ(TObjectInspector::GradientDirectionName(7, true), "Bottom Right diagonal");
}

TEST_F(TInspectorFixture, NothingSelectedOrNoScreenLeavesBothPagesEmpty)
{
    Make(false);
    Inspector->RebuildInspector();
    EXPECT_TRUE(Rows().isEmpty() || Rows() == QStringList());
    // A control is added while the host has no screen, so the emptiness comes from the missing
    // screen. Updating must be false even when the rebuild has nothing to do, or the inspector
    // would be left in its updating state.
    Host.Screen = nullptr;
    Add("TDgrBox", "Box1");
    Inspector->RebuildInspector();
    EXPECT_EQ(Form.ObjInspector.Root().ChildCount(), 0);
    EXPECT_FALSE(Host.Updating);
}

TEST_F(TInspectorFixture, AudioCountsAsBufferSizeAloneAndEmptyIntersectionsStayEmpty)
{
    Make(true);
    Add("TDgrAudio", "Audio1");
    Inspector->RebuildInspector();
    EXPECT_EQ(Rows(), (QStringList{"Name", "Buffer Size"}));
    EXPECT_EQ(Row("Buffer Size")->Value(), "5000");
    EXPECT_FALSE(Form.ObjectEventsPageVisible);

    // Audio1 stays selected, so the rows are now what both controls share. Name belongs to a
    // single selection, and the button has no Buffer Size, which leaves nothing.
    Add("TDgrEveButton", "Button1");
    Inspector->RebuildInspector();
    EXPECT_TRUE(Rows().isEmpty()) << Rows().join(",").toStdString();
}

TEST_F(TInspectorFixture, PolygonWithBoxHasNoRows)
{
    Make(false);
    Add("TDgrPolygon", "Polygon1");
    Add("TDgrBox", "Box1");
    Inspector->RebuildInspector();
    EXPECT_TRUE(Rows().isEmpty()) << Rows().join(",").toStdString();
}

TEST_F(TInspectorFixture, EventsPageFollowsTheLastSelectedControl)
{
    Make(false);
    Add("TDgrLine", "Line1");
    Add("TDgrBox", "Box1");
    Inspector->RebuildInspector();
    EXPECT_TRUE(Form.ObjectEventsPageVisible);
    // The line was selected first and has no events, so the shared event rows are empty although
    // the page is visible. Visibility goes by the last control, the contents by the whole
    // selection.
    EXPECT_TRUE(Rows(Form.EventsInspector).isEmpty());

    // The selection in order (a line has no events, a box has); the events page follows the last control and a
    // control without events anywhere turns the inspector to its first page. The pages are told of it once, not
    // once per control: each change moves widgets in the window.
    struct TCase {
        QStringList Selection;
        bool EventsPage;
        int ActivePage;
    };
    const TCase cases[] = {
        {{"Box1", "Line1"}, false, 0},
        {{"Line1", "Box1"}, true, 0},
        {{"Box1", "Line1", "Box2", "Line2", "Box3"}, true, 0},
        {{"Line1", "Box1", "Line2"}, false, 0},
        {{"Box1", "Box2", "Box3"}, true, 1},
    };
    Add("TDgrLine", "Line2", false);
    Add("TDgrBox", "Box2", false);
    Add("TDgrBox", "Box3", false);
    int told = 0;
    Form.OnPagesChanged = [&told] { ++told; };
    for (const TCase& c : cases) {
        D().ClearSelection();
        // The second page is made active before each case. Otherwise a switch to page 0 could not
        // be told from a page that had been 0 all along; the selection of boxes alone is the one
        // that keeps 1.
        Form.SetObjectActivePage(1);
        for (const QString& name : c.Selection)
            D().Select(D().FindControl(name), true);
        // Reset after the selection has been prepared, so that notifications from the preparation
        // are not counted against the rebuild.
        told = 0;
        Inspector->RebuildInspector();
        const std::string row = c.Selection.join(',').toStdString();
        EXPECT_EQ(Form.ObjectEventsPageVisible, c.EventsPage) << row;
        EXPECT_EQ(Form.ObjectActivePage, c.ActivePage) << row;
        // The limit does not grow with the selection. Five controls that alternate between box and
        // line would exceed it if each of them switched the page in turn.
        EXPECT_LE(told, 2) << row;
    }
    // The callback holds a reference to the local counter, while the form belongs to the fixture
    // and outlives this function, so it has to be removed here.
    Form.OnPagesChanged = nullptr;
}

TEST_F(TInspectorFixture, NameFirstTagLastForOneEveButtonNeitherForTwo)
{
    Make(true);
    auto* b1 = Add("TDgrEveButton", "Button1");
    Inspector->RebuildInspector();
    QStringList rows = Rows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), "Name");
    EXPECT_EQ(rows.last(), "Tag");
    EXPECT_EQ(Row("Name")->Value(), "Button1");
    // The rebuild also records the shown name as the last accepted value.
    EXPECT_EQ(Form.LastAccepted("Name"), "Button1");

    auto* b2 = Add("TDgrEveButton", "Button2");
    // Differing captions leave the row in place with an empty value. Once both texts are equal,
    // the row shows the shared text again.
    Kv<IKvTextProperty>(b1)->SetText("One");
    Kv<IKvTextProperty>(b2)->SetText("Two");
    Inspector->RebuildInspector();
    rows = Rows();
    EXPECT_FALSE(rows.contains("Name"));
    EXPECT_FALSE(rows.contains("Tag"));
    EXPECT_EQ(Row("Caption")->Value(), "");
    Kv<IKvTextProperty>(b2)->SetText("One");
    Inspector->RebuildInspector();
    EXPECT_EQ(Row("Caption")->Value(), "One");
    EXPECT_EQ(Inspector->CommonPropertyValue(6), "One");
}

TEST_F(TInspectorFixture, ValueTextsRoundTruncateAndFormat)
{
    Make(true);
    auto* b = Add("TDgrEveButton", "Button1");
    // Halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. Rounding halves up
    // would give 11 for the first.
    b->SetLeft(10.5);
    EXPECT_EQ(Inspector->PropertyValueText(b, 0), "10");
    b->SetLeft(11.5);
    EXPECT_EQ(Inspector->PropertyValueText(b, 0), "12");
    if (auto* t = Kv<IKvTransform>(b)) {
        t->SetScaleX(1);
        EXPECT_EQ(Inspector->PropertyValueText(b, 38), "1.0000");
    }
    EXPECT_EQ(Inspector->PropertyValueText(b, 76), "nil");
    EXPECT_EQ(Inspector->PropertyValueText(b, 92), QString::number(b->Tag));

    auto* line = Add<TDgrLine>("TDgrLine", "Line1");
    ASSERT_NE(line, nullptr);
    // Line points are cut towards zero and not rounded: 10.9 gives 10 and -3.7 gives -3, where
    // rounding would give 11 and -4.
    line->Points[0] = QPointF(10.9, -3.7);
    EXPECT_EQ(Inspector->PropertyValueText(line, 59), "10");
    EXPECT_EQ(Inspector->PropertyValueText(line, 60), "-3");
    // The selection of a button and a line has no common Left.
    EXPECT_EQ(Inspector->CommonPropertyValue(0), "nil");
}

TEST_F(TInspectorFixture, HorizontalAlignmentEntriesByLastClass)
{
    Make(true);
    auto* text = Add("TDgrEveText", "Text1");
    Kv<IKvTextProperty>(text)->SetTextAlign(TTextAlignment::_taLeft);
    Inspector->RebuildInspector();
    TInspectorItem* h = Row("Horizontal");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Parent()->Caption(), "Text Alignment");
    // For this class the left alignment is shown as taNone, the first entry, so the row text is
    // not simply the name of the enumeration value.
    EXPECT_EQ(h->Value(), "taNone");
    EXPECT_EQ(h->ItemIndex(), 0);
}

TEST_F(TInspectorFixture, CheckAndRadioAlignedRightKeepTheTextWithNoEntry)
{
    Make(false);
    auto* check = Add("TDgrCheckBox", "CheckBox1");
    auto* radio = Add("TDgrRadioButton", "RadioButton1");
    Kv<IKvTextProperty>(check)->SetTextAlign(TTextAlignment::_taRight);
    Kv<IKvTextProperty>(radio)->SetTextAlign(TTextAlignment::_taRight);
    Inspector->RebuildInspector();
    TInspectorItem* h = Row("Horizontal");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Lines, (QStringList{"taLeft", "taRight"}));
    EXPECT_EQ(h->Value(), "taRight");
    // The value is kept as text while no entry is marked, even though taRight is in the list. Code
    // that reads the alignment of these two classes must use Value here, as ItemIndex says
    // nothing.
    EXPECT_EQ(h->ItemIndex(), -1);
}

TEST_F(TInspectorFixture, SystemFontOffersRomFontsAndNoFontStyle)
{
    Make(true);
    auto* label = Add("TDgrEveText", "Text1");
    auto* tp = Kv<IKvTextProperty>(label);
    ASSERT_NE(tp, nullptr);
    // The system font flag decides which rows exist as well as their contents: the name list
    // switches to the ROM fonts and the style row disappears.
    tp->SetSystemFont(true);
    Inspector->RebuildInspector();
    ASSERT_NE(Row("Font Name"), nullptr);
    EXPECT_EQ(Row("Font Name")->Lines, Inspector->RomFontNames);
    EXPECT_EQ(Row("Font Style"), nullptr);
    EXPECT_EQ(Row("Font Type")->Value(), "System Font");

    tp->SetSystemFont(false);
    tp->SetFontName("Tahoma");
    // Each style button stands for one bit, button n for 1 shifted left by n. The value 5
    // therefore presses buttons 0 and 2 and leaves button 1 up.
    tp->SetFontStyle(1 | 4);
    Inspector->RebuildInspector();
    TInspectorItem* style = Row("Font Style");
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->Buttons.size(), 4u);
    EXPECT_TRUE(style->Buttons[0].Down);
    EXPECT_FALSE(style->Buttons[1].Down);
    EXPECT_TRUE(style->Buttons[2].Down);
    EXPECT_FALSE(style->Buttons[3].Glyph.isNull());
    EXPECT_EQ(Row("Font Name")->Lines, Host.Installed);
    EXPECT_EQ(Row("Font Name")->Value(), "Tahoma");
}

TEST_F(TInspectorFixture, PictureRatioOnlyForClassicBitmapsAndNoPressColorForProgressBar)
{
    Make(false);
    auto* image = Add("TDgrImage", "Image1");
    Kv<IKvPicture>(image)->SetPicturePath("/some/where/logo.bmp");
    Inspector->RebuildInspector();
    EXPECT_NE(Row("Picture Ratio"), nullptr);
    // The row depends on the extension of the path: with a bmp it is offered, with a JPG it is
    // gone after the next rebuild.
    Kv<IKvPicture>(image)->SetPicturePath("/some/where/logo.JPG");
    Inspector->RebuildInspector();
    EXPECT_EQ(Row("Picture Ratio"), nullptr);

    // Without clearing, the image would stay selected and the rows would be the intersection of
    // image and progress bar, which proves nothing about the progress bar alone.
    D().ClearSelection();
    Add("TDgrProgressBar", "ProgressBar1");
    Inspector->RebuildInspector();
    EXPECT_EQ(Row("Press Color"), nullptr);
    EXPECT_NE(Row("Rounded"), nullptr);
}

TEST_F(TInspectorFixture, ClassicGradientCategoryAndPressColorSuffix)
{
    Make(false);
    auto* box = Add("TDgrBox", "Box1");
    Kv<IKvColors>(box)->SetPressColorEnabled(false);
    Inspector->RebuildInspector();
    TInspectorItem* grad = Row("Gradient");
    ASSERT_NE(grad, nullptr);
    EXPECT_EQ(grad->Kind(), TInspectorItemKind::Category);
    QStringList children;
    for (int i = 0; i < grad->ChildCount(); ++i)
        children << grad->Child(i)->Caption();
    EXPECT_EQ(children, (QStringList{"Enabled", "Orientation", "Start Color", "End Color"}));
    TInspectorItem* press = Row("Press Color");
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->SuffixLines, (QStringList{"Enabled", "Disabled"}));
    EXPECT_EQ(press->Suffix, "Disabled");
    EXPECT_EQ(press->SuffixIndex, 1);

    // The suffix switches the press colour and pushes one undo step per changed component.
    const int steps = D().UndoStepCount();
    // The entry is confirmed with its value unchanged and a new suffix, so the edit concerns the
    // switch and not the colour. One changed component means one undo step.
    const QString enabled = "Enabled";
    Form.ObjInspector.ConfirmEntry(*press, press->Value(), &enabled);
    EXPECT_TRUE(Kv<IKvColors>(box)->GetPressColorEnabled());
    EXPECT_EQ(D().UndoStepCount(), steps + 1);
    EXPECT_EQ(D().UndoActionName(), "Inspector change");
}

TEST_F(TInspectorFixture, EveGradientListSetsDirectionsAndOpacity)
{
    Make(true);
    auto* box = Add("TDgrBox", "Box1");
    Inspector->RebuildInspector();
    TInspectorItem* grad = Row("Gradient");
    TInspectorItem* opacity = Row("Opacity");
    ASSERT_NE(grad, nullptr);
    ASSERT_NE(opacity, nullptr);
    EXPECT_EQ(grad->Lines.size(), 7);
    EXPECT_EQ(opacity->ValueSuffix, " %");
    // For a box, entry 0 turns the gradient off and the six directions follow. Entry 6 is
    // therefore the sixth direction, whose code is 7 because 5 and 6 are not offered.
    Form.ObjInspector.ChooseLine(*grad, 6);
    EXPECT_EQ(static_cast<int>(Kv<IKvColors>(box)->GetGradientDirection()), 7);
    EXPECT_TRUE(Kv<IKvColors>(box)->GetGradientVisible());
    EXPECT_EQ(opacity->Value(), "100");
    // While the gradient is on, opacity reads 100 and cannot be edited. Turning the gradient off
    // with entry 0 makes it editable again.
    EXPECT_FALSE(opacity->Enabled());
    Form.ObjInspector.ChooseLine(*grad, 0);
    EXPECT_FALSE(Kv<IKvColors>(box)->GetGradientVisible());
    EXPECT_TRUE(opacity->Enabled());

    D().ClearSelection();
    auto* gradient = Add("TDgrEveGradient", "Gradient1");
    Inspector->RebuildInspector();
    grad = Row("Gradient");
    ASSERT_NE(grad, nullptr);
    EXPECT_EQ(grad->Lines.first(), "Top to Bottom");
    // A gradient control has no entry for off, so its list starts with the first direction and the
    // same code 7 is found one position earlier, at 5.
    Form.ObjInspector.ChooseLine(*grad, 5);
    EXPECT_EQ(static_cast<int>(Kv<IKvColors>(gradient)->GetGradientDirection()), 7);
}

TEST_F(TInspectorFixture, FontTypePresetLoadsTheSettings)
{
    Make(true);
    // This name is in no ROM list on purpose. The component takes it from the settings as it is,
    // while the row, which offers the ROM fonts alone, shows Roboto.
    Host.Fonts.SystemFontName = "NoSuchRom";
    Host.Fonts.SystemFontSize = 12;
    auto* label = Add("TDgrEveText", "Text1");
    auto* tp = Kv<IKvTextProperty>(label);
    tp->SetSystemFont(false);
    Inspector->RebuildInspector();
    TInspectorItem* type = Row("Font Type");
    ASSERT_NE(type, nullptr);
    Form.ObjInspector.ChooseLine(*type, 0);
    EXPECT_TRUE(tp->GetSystemFont());
    EXPECT_EQ(tp->GetFontName(), "NoSuchRom");
    // Rows are looked up afresh after the choice, because switching the font type changes which
    // rows there are and what they list.
    EXPECT_EQ(Row("Font Name")->Lines, Inspector->RomFontNames);
    EXPECT_EQ(Row("Font Name")->Value(), "Roboto");
    EXPECT_EQ(Row("Font Style"), nullptr);
    EXPECT_FALSE(Host.Updating);

    D().ClearSelection();
    auto* number = Add("TDgrEveNumber", "Number1");
    Inspector->RebuildInspector();
    // For a number control neither font type may widen the character range; it stays 0 to 57
    // whichever preset is loaded.
    for (int choice : {0, 1}) {
        Form.ObjInspector.ChooseLine(*Row("Font Type"), choice);
        EXPECT_EQ(Kv<IKvTextProperty>(number)->GetStartChar(), 0) << choice;
        EXPECT_EQ(Kv<IKvTextProperty>(number)->GetEndChar(), 57) << choice;
    }
}

TEST_F(TInspectorFixture, FontSizeListsAndCharacterRanges)
{
    Make(true);
    TInspectorGrid& g = Form.ObjInspector;
    // The item is added straight to the grid, since the static fill functions need no selection
    // and no rebuild.
    TInspectorItem* size = g.AddItem(nullptr, TInspectorItemKind::Combo, "Font Size");
    TObjectInspector::FillFontSizeItem("Nouveau IBM", *size, true);
    EXPECT_EQ(size->Lines, (QStringList{"10", "12"}));
    TObjectInspector::FillFontSizeItem("Roboto", *size, true);
    EXPECT_EQ(size->Lines, (QStringList{"8", "10", "12", "14", "18", "24"}));
    EXPECT_FALSE(size->EditableList);
    // A free size is entered before the list changes to an ordinary font. Refilling must keep the
    // text, and the list becomes editable so that such sizes can be typed.
    size->SetValue("13");
    TObjectInspector::FillFontSizeItem("Tahoma", *size, false);
    EXPECT_EQ(size->Lines.size(), 17);
    EXPECT_EQ(size->Lines.last(), "120");
    EXPECT_EQ(size->Value(), "13");
    EXPECT_TRUE(size->EditableList);

    auto* number = Add("TDgrEveNumber", "Number1", false);
    auto* text = Add("TDgrEveText", "Text1", false);
    TInspectorItem* start = g.AddItem(nullptr, TInspectorItemKind::Text, "Start Char");
    // The two calls below differ in nothing but the item they are given, so the caption tells
    // start from end. The small letters here show that its case does not matter.
    TInspectorItem* end = g.AddItem(nullptr, TInspectorItemKind::Text, "end char");
    struct TCase {
        TDiagramControl* Component;
        const char* Font;
        bool Rom;
        const char* Start;
        const char* End;
        bool Editable;
    } cases[] = {{number, "Tahoma", false, "0", "57", false},
                 {text, "Tahoma", false, "32", "127", true},
                 {text, "Roboto", true, "0", "127", false}};
    // A number control is fixed at 0 to 57 even with an ordinary font. Text gets an editable 32 to
    // 127 with an ordinary font, but a fixed 0 to 127 with Roboto as a ROM font.
    for (const TCase& c : cases) {
        TObjectInspector::SetCharRangeItems(*start, c.Font, c.Component, c.Rom);
        TObjectInspector::SetCharRangeItems(*end, c.Font, c.Component, c.Rom);
        EXPECT_EQ(start->Value(), c.Start) << c.Font;
        EXPECT_EQ(end->Value(), c.End) << c.Font;
        EXPECT_EQ(start->EditorEnabled, c.Editable) << c.Font;
    }
    // Nouveau IBM differs from Roboto although both are ROM fonts: the entered start is kept and
    // the editor is enabled.
    start->SetValue("5");
    TObjectInspector::SetCharRangeItems(*start, "Nouveau IBM", text, true);
    EXPECT_EQ(start->Value(), "5");
    EXPECT_TRUE(start->EditorEnabled);
}

TEST_F(TInspectorFixture, FontStyleClickPushesUndoAndLockedLayerSwitchesBackOnce)
{
    Make(false);
    auto* a = Add("TDgrButton", "Button1");
    auto* b = Add("TDgrButton", "Button2");
    Inspector->RebuildInspector();
    TInspectorItem* style = Row("Font Style");
    ASSERT_NE(style, nullptr);
    const int steps = D().UndoStepCount();
    style->ClickButton(0);
    EXPECT_EQ(a->Font.Style & 1, 1);
    EXPECT_EQ(b->Font.Style & 1, 1);
    // Each changed component pushes its own step, so one click on a selection of two adds two.
    EXPECT_EQ(D().UndoStepCount(), steps + 2);

    D().Layers[0].Editable = false;
    int clicks = 0;
    // The installed handler is copied before it is replaced, and the wrapper calls the copy. That
    // way the real work still happens while the calls are counted.
    auto handler = style->OnToolButtonClick;
    style->OnToolButtonClick = [&](TInspectorItem& i, int button) {
        ++clicks;
        handler(i, button);
    };
    style->ClickButton(1);
    EXPECT_FALSE(style->Buttons[1].Down);
    // Putting the button back after the refusal must not raise another click. A second call would
    // be refused again and could repeat without end.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(a->Font.Style & 2, 0);
}

TEST_F(TInspectorFixture, EditOnLockedLayerIsRefused)
{
    Make(false);
    auto* label = Add("TDgrButton", "Button1");
    Inspector->RebuildInspector();
    TInspectorItem* h = Row("Horizontal");
    ASSERT_NE(h, nullptr);
    D().Layers[0].Editable = false;
    const auto before = Kv<IKvTextProperty>(label)->GetTextAlign();
    // The target must differ from the current entry; otherwise an unchanged alignment would not
    // show that the edit was refused.
    const int target = h->ItemIndex() == 2 ? 0 : 2;
    EXPECT_FALSE(Form.ObjInspector.ChooseLine(*h, target));
    EXPECT_EQ(Kv<IKvTextProperty>(label)->GetTextAlign(), before);
    D().Layers[0].Editable = true;
    EXPECT_TRUE(Form.ObjInspector.ChooseLine(*h, 2));
    EXPECT_EQ(Kv<IKvTextProperty>(label)->GetTextAlign(), TTextAlignment::_taRight);
}

TEST_F(TInspectorFixture, EventItemsWithSounds)
{
    Make(true);
    Host.Handlers = {"DoClick", "DoPress"};
    auto* button = Add("TDgrEveButton", "Button1");
    auto* ev = Kv<IKvEvents>(button);
    ASSERT_NE(ev, nullptr);
    ev->SetOnClick("DoClick");
    // Start is not kept as a click sound: after the rebuild both the row and the component say
    // Play. A rebuild can therefore write to the control and not just read from it.
    ev->SetSoundClick("Start");
    ev->SetToneClick("HARP");
    ev->SetSoundUp("Play");
    ev->SetToneUp("DTMF_5");
    ev->SetSoundDown("Stop");
    Inspector->RebuildInspector();
    const QStringList rows = Rows(Form.EventsInspector);
    EXPECT_TRUE(rows.contains("OnClick/Action")) << rows.join(",").toStdString();
    TInspectorItem* click = Form.EventsInspector.FindItem("OnClick");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Child(0)->Value(), "DoClick");
    EXPECT_TRUE(click->Expanded);
    TInspectorItem* sound = click->FindChild("Sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Value(), "Play");
    EXPECT_EQ(ev->GetSoundClick(), "Play");
    // The child rows depend on the sound and the tone. Playing HARP offers tone, volume and pitch,
    // playing DTMF_5 has no pitch, and Stop has no children at all.
    EXPECT_NE(sound->FindChild("Tone"), nullptr);
    EXPECT_NE(sound->FindChild("Volume"), nullptr);
    EXPECT_NE(sound->FindChild("Pitch"), nullptr);

    TInspectorItem* up = Form.EventsInspector.FindItem("OnUp")->FindChild("Sound");
    EXPECT_NE(up->FindChild("Tone"), nullptr);
    EXPECT_EQ(up->FindChild("Pitch"), nullptr);
    EXPECT_EQ(Form.EventsInspector.FindItem("OnDown")->FindChild("Sound")->ChildCount(), 0);

    // The entry is set directly on the item, so the child rows are then brought into line by an
    // explicit call. Changing from Play to Stop must remove the ones that were there.
    sound->SetItemIndex(2); // "Stop"
    Inspector->UpdateObjectSoundItems(sound, "OnClick", button);
    EXPECT_EQ(sound->ChildCount(), 0);
}

TEST_F(TInspectorFixture, KeepOneEnabledWidgetClearsTheOthers)
{
    Make(true);
    auto* spinner = Add("TDgrEveSpinner", "Spinner1", false);
    auto* sketch = Add("TDgrEveSketch", "Sketch1", false);
    Kv<IKvEnabled>(sketch)->SetEnabled(true);
    Kv<IKvEnabled>(spinner)->SetEnabled(true);
    // The widget passed in is the one that stays enabled; the sketch loses its flag although it
    // was enabled first. Neither is selected, so the function works on the diagram and not on the
    // selection.
    TObjectInspector::KeepOneEnabledWidget(D(), spinner);
    EXPECT_FALSE(Kv<IKvEnabled>(sketch)->GetEnabled());
    EXPECT_TRUE(Kv<IKvEnabled>(spinner)->GetEnabled());
}

TEST(ValidIdentifier, MakeValidIdentifierByLanguage)
{
    struct TCase {
        const char* Name;
        int Language;
        // Unusable characters are dropped before the reserved words are checked: "i-nt" becomes
        // int and then _int. A name with nothing left becomes a single underscore. Reserved words
        // depend on the language, so int passes unchanged for 2, and for 1 they match in any case,
        // as Int shows.
        const char* Result;
    } cases[] = {{"int", 1, "_int"}, {"Int", 1, "_Int"}, {"my button", 1, "my_button"}, {"2nd", 1, "_2nd"},
                 {"\u00e9\u00e8\u00e0", 1, "_"}, {"i-nt", 1, "_int"}, {"begin", 2, "_begin"}, {"dim", 3, "_dim"},
                 {"int", 2, "int"}, {"Box1", 1, "Box1"}};
    for (const TCase& c : cases)
        EXPECT_EQ(MakeValidIdentifier(QString::fromUtf8(c.Name), c.Language), c.Result) << c.Name;
    // Calibrate is reserved in all three languages.
    for (int language : {1, 2, 3})
        EXPECT_EQ(MakeValidIdentifier("Calibrate", language), "_Calibrate");
}

TEST_F(TInspectorFixture, NameUsedOnScreenIgnoresCase)
{
    Make(false);
    Add("TDgrButton", "Button1", false);
    EXPECT_TRUE(IsNameUsedOnScreen("button1", Screen.get()));
    // The names of the screen and of its diagram count as used too, not just those of the controls
    // on it.
    EXPECT_TRUE(IsNameUsedOnScreen("SCREEN1", Screen.get()));
    EXPECT_TRUE(IsNameUsedOnScreen("diagram1", Screen.get()));
    EXPECT_FALSE(IsNameUsedOnScreen("Button2", Screen.get()));
}

} // namespace
