/*
 * Builds the table of component kinds on first use and creates components from it. BuildKinds
 * turns each short row into a TComponentKind, derives its interface bits and quirk flags from the
 * class name, then has the stored properties, property sets and painters filled in, partly here
 * and partly by the Fill functions. ComponentKinds keeps the result for the life of the program,
 * and lookup and creation read it there. Stored property lists are joined from common pieces, and
 * a property's position in the finished list is the index StoredIndex returns, so the joining
 * order matters.
 */
#include "components/ComponentKinds.h"

#include "components/DgrComponent.h"
#include "components/DgrLine.h"
#include "components/KindPainters.h"
#include "components/KindRows.h"
#include "platform/diagram/ComponentText.h"

#include <algorithm>
#include <QHash>

// ---------------------------------------------------------------------------------------------------------
// Stored property lists

namespace {

// Shorthand for the usual entry: no enum names, and streamed. An entry that must not be streamed
// goes through StoredProp instead.
TStoredProperty P(const char* name, TPropType type)
{
    return TStoredProperty{QLatin1String(name), type, {}, true};
}

// The two vectors must be different objects: inserting a vector's own range into itself is
// undefined.
void Append(std::vector<TStoredProperty>& to, const std::vector<TStoredProperty>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// The common tail of the shapes: OnUp ... Static_ [CornerRadius], then the sounds.
std::vector<TStoredProperty> ShapeTail(bool cornerRadius)
{
    // The head gives 10 entries, so CornerRadius, when present, takes index 10 and pushes the 16
    // sounds from 10..25 to 11..26.
    std::vector<TStoredProperty> v = StoredCommonHead();
    if (cornerRadius)
        v.push_back(P("CornerRadius", TPropType::Integer));
    Append(v, StoredSounds());
    return v;
}

// A line stores just five properties: the four handlers at 0..3 and Static_ at 4. It has no
// colours and no sounds.
std::vector<TStoredProperty> LineProperties()
{
    std::vector<TStoredProperty> v = StoredHandlers();
    v.push_back(P("Static_", TPropType::Bool));
    return v;
}

// Not built on StoredCommonHead, because a label stores neither GradientBackup nor
// PressColorEnabled, and its character range and text settings stand between Static_ and the
// sounds.
std::vector<TStoredProperty> LabelProperties()
{
    std::vector<TStoredProperty> v = StoredHandlers();
    Append(v, {P("ColorTo", TPropType::Color), P("PressColor", TPropType::Color), P("PressColorTo", TPropType::Color),
               P("Static_", TPropType::Bool), P("StartChar", TPropType::Byte), P("EndChar", TPropType::Byte),
               TStoredProperty{QStringLiteral("TextAlign"), TPropType::Enum, TextAlignmentNames(), true},
               P("VerticalText", TPropType::Bool), P("SystemFont", TPropType::Bool)});
    Append(v, StoredSounds());
    return v;
}

// The sketch's own nine properties come first here, so its handlers start at index 9 and not at 0
// as in the other lists built in this block of helpers.
std::vector<TStoredProperty> SketchProperties()
{
    std::vector<TStoredProperty> v = {P("GradientBackup", TPropType::Bool), P("ColorTo", TPropType::Color),
                                      P("PressColor", TPropType::Color), P("PressColorTo", TPropType::Color),
                                      P("DrawColor", TPropType::Color), P("ColorFormat", TPropType::Integer),
                                      P("PressColorEnabled", TPropType::Bool), P("Enabled", TPropType::Bool),
                                      P("Clear", TPropType::Bool)};
    Append(v, StoredHandlers());
    Append(v, StoredSounds());
    return v;
}

// Used as the Create function of the TDgrLine row. It only constructs; CreateComponent applies the
// defaults afterwards.
std::unique_ptr<TDiagramControl> CreateLine(const TComponentKind& kind)
{
    return std::make_unique<TDgrLine>(kind);
}

// ---------------------------------------------------------------------------------------------------------
// Which classes have which interface

struct TInterfaceRow {
    // One interface per row. Membership is by exact class name, read either as the list of owners
    // or, with AllBut, as the list of exceptions.
    TKvId Id;
    bool AllBut; // the classes listed are the exceptions
    QStringList Classes;
};

// Bounds and CircleBounds belong together: the five circular classes listed under CircleBounds are
// also exceptions under Bounds, so a class other than the line and the audio has exactly one of
// the two. Moving a class between them means editing both rows. A misspelt name raises no error
// here: it takes the interface away in an owner row and grants it in an AllBut row.
const std::vector<TInterfaceRow>& InterfaceRows()
{
    static const std::vector<TInterfaceRow> rows = {
        {TKvId::Bounds, true, {"TDgrLine", "TDgrAudio", "TDgrCircle", "TDgrCircleButton", "TDgrEveClock", "TDgrEveDial", "TDgrEveGauge"}},
        {TKvId::CircleBounds, false, {"TDgrCircle", "TDgrCircleButton", "TDgrEveClock", "TDgrEveDial", "TDgrEveGauge"}},
        {TKvId::PropertySet, true, {"TDgrAudio"}},
        {TKvId::Visible, true, {"TDgrEveSpinner", "TDgrEveScreenSaver", "TDgrAudio"}},
        {TKvId::Opacity, true, {"TDgrEveSpinner", "TDgrAudio", "TDgrEveGradient"}},
        {TKvId::Static, false, {"TDgrLine", "TDgrPolygon", "TDgrBox", "TDgrBoxRound", "TDgrButtonRound", "TDgrButton", "TDgrEveButton", "TDgrCircle", "TDgrCircleButton", "TDgrImage", "TDgrEveKeys", "TDgrLabel", "TDgrEveGradient", "TDgrEveText", "TDgrEveNumber"}},
        {TKvId::Events, true, {"TDgrEveSpinner", "TDgrEveScreenSaver", "TDgrLine", "TDgrAudio", "TDgrProgressBar", "TDgrEveProgressBar"}},
        {TKvId::Colors, true, {"TDgrEveScreenSaver", "TDgrLine", "TDgrAudio", "TDgrImage", "TDgrLabel", "TDgrEveText", "TDgrEveNumber"}},
        {TKvId::Pen, false, {"TDgrLine", "TDgrPolygon", "TDgrBox", "TDgrBoxRound", "TDgrButtonRound", "TDgrButton", "TDgrCircle", "TDgrCircleButton", "TDgrEveClock", "TDgrEveDial", "TDgrEveGauge", "TDgrProgressBar", "TDgrRadioButton", "TDgrEveSketch", "TDgrEveToggle", "TDgrCheckBox"}},
        {TKvId::BackColor, false, {"TDgrEveSlider", "TDgrEveScrollBar", "TDgrProgressBar", "TDgrEveProgressBar", "TDgrRadioButton", "TDgrEveSketch", "TDgrEveToggle", "TDgrCheckBox"}},
        {TKvId::TextProperty, false, {"TDgrButtonRound", "TDgrButton", "TDgrEveButton", "TDgrCircleButton", "TDgrEveKeys", "TDgrLabel", "TDgrProgressBar", "TDgrRadioButton", "TDgrEveToggle", "TDgrCheckBox", "TDgrEveText", "TDgrEveNumber"}},
        {TKvId::VerticalText, false, {"TDgrButtonRound", "TDgrButton", "TDgrCircleButton", "TDgrLabel"}},
        {TKvId::CornerRadius, false, {"TDgrBoxRound", "TDgrButtonRound", "TDgrProgressBar", "TDgrCheckBox"}},
        {TKvId::Checked, false, {"TDgrRadioButton", "TDgrCheckBox"}},
        {TKvId::Enabled, false, {"TDgrEveSpinner", "TDgrEveScreenSaver", "TDgrEveSketch"}},
        {TKvId::Flat, false, {"TDgrEveSlider", "TDgrEveScrollBar", "TDgrEveButton", "TDgrEveClock", "TDgrEveDial", "TDgrEveGauge", "TDgrEveKeys", "TDgrEveProgressBar", "TDgrEveToggle"}},
        {TKvId::Value, false, {"TDgrEveSlider", "TDgrEveScrollBar", "TDgrEveDial", "TDgrEveGauge", "TDgrEveProgressBar", "TDgrEveNumber"}},
        {TKvId::Range, false, {"TDgrEveSlider", "TDgrEveScrollBar", "TDgrEveGauge", "TDgrEveProgressBar"}},
        {TKvId::Size, false, {"TDgrEveScrollBar"}},
        {TKvId::Picture, false, {"TDgrEveScreenSaver", "TDgrImage"}},
        {TKvId::BlendColor, false, {"TDgrEveScreenSaver", "TDgrImage"}},
        {TKvId::Transform, false, {"TDgrImage"}},
        {TKvId::NoBackground, false, {"TDgrEveClock", "TDgrEveGauge"}},
        {TKvId::TicksVisible, false, {"TDgrEveClock", "TDgrEveGauge"}},
        {TKvId::SecondVisible, false, {"TDgrEveClock"}},
        {TKvId::HourMinuteVisible, false, {"TDgrEveClock"}},
        {TKvId::Time, false, {"TDgrEveClock"}},
        {TKvId::Ticks, false, {"TDgrEveGauge"}},
        {TKvId::NoPointer, false, {"TDgrEveGauge"}},
        {TKvId::AutoSize, false, {"TDgrEveKeys"}},
        {TKvId::Clear, false, {"TDgrEveSketch"}},
        {TKvId::ColorFormat, false, {"TDgrEveSketch"}},
        {TKvId::DrawColor, false, {"TDgrEveSketch"}},
    };
    return rows;
}

// A class named in no row still gets the six AllBut interfaces: Bounds, PropertySet, Visible,
// Opacity, Events and Colors. A new component therefore has to be added to those rows as an
// exception where it lacks one of them.
TKvSet InterfacesOf(const QString& className)
{
    if (className == QLatin1String("TDgrAudio"))
        return 0; // the audio component answers no interface at all
    TKvSet set = 0;
    for (const TInterfaceRow& row : InterfaceRows())
        if (row.Classes.contains(className) != row.AllBut)
            set |= KvBit(row.Id);
    return set;
}

// Quirk flags by class.
uint32_t QuirksOf(const QString& c)
{
    // The tests are independent and their flags add up, so a class may appear in several lists.
    // TDgrEveKeys collects five flags, TDgrLabel four, and a class in no list keeps 0.
    uint32_t q = 0;
    auto in = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (c == QLatin1String(n))
                return true;
        return false;
    };
    if (in({"TDgrBox", "TDgrButton", "TDgrEveButton", "TDgrEveKeys", "TDgrEveGradient"}))
        q |= kqColorLinksGradientInEve;
    // The same classes as in the test above plus TDgrEveSketch, which links the gradient through
    // ColorTo but not through Color.
    if (in({"TDgrBox", "TDgrButton", "TDgrEveButton", "TDgrEveKeys", "TDgrEveSketch", "TDgrEveGradient"}))
        q |= kqColorToLinksGradientInEve;
    if (in({"TDgrEveKeys"}))
        q |= kqPressColorSetsPressColorTo;
    if (in({"TDgrPolygon"}))
        q |= kqPressColorEnabledFalse;
    if (in({"TDgrBoxRound", "TDgrButtonRound"}))
        q |= kqRoundedAlwaysTrue;
    if (in({"TDgrEveButton", "TDgrEveKeys", "TDgrLabel", "TDgrProgressBar"}))
        q |= kqTextAlignFixed;
    if (in({"TDgrButton", "TDgrButtonRound", "TDgrCircleButton", "TDgrLabel"}))
        q |= kqTextSplitVertically;
    if (in({"TDgrRadioButton", "TDgrCheckBox"}))
        q |= kqSetWidthIgnored;
    // The label is the one class here that gets two flags from a single test.
    if (in({"TDgrLabel"}))
        q |= kqSetHeightIgnored | kqNoVerticalAlign;
    if (in({"TDgrEveSketch"}))
        q |= kqBackColorIsColor;
    if (in({"TDgrProgressBar"}))
        q |= kqMaxLengthFixed5;
    if (in({"TDgrEveButton", "TDgrEveKeys"}))
        q |= kqTextInCaption;
    if (in({"TDgrEveDial"}))
        q |= kqGradientBackupFalse;
    return q;
}

// ---------------------------------------------------------------------------------------------------------
// The table

std::vector<TComponentKind> BuildKinds()
{
    using B = TBaseBlockKind;
    // Plain literals, so the table below stays readable; the loop after it converts them.
    // ObjectKind and ConstKind share one number range: across the table 1 to 44 are each used
    // once, and a nonzero ConstKind is its ObjectKind plus one, as 13 and 14 for TDgrBox. The
    // classes with a nonzero ConstKind are the same 15 that the Static row of InterfaceRows lists,
    // so a new one belongs in both places.
    struct TRow {
        const char* ClassName;
        const char* Unit;
        B Base;
        const char* Caption;
        const char* Category;
        uint8_t ObjectKind;
        uint8_t ConstKind;
    };
    // Class, unit, base block, palette entry, object kinds: in the order of the class list.
    const TRow rows[] = {
        {"TDgrBox", "unDgrBox", B::FlowchartBlock, "Box", "Basic", 13, 14},
        {"TDgrBoxRound", "unDgrBoxRound", B::UMLStateBlock, "Rounded Box", "Basic", 15, 16},
        {"TDgrCircle", "unDgrCircle", B::FlowchartBlock, "Circle", "Basic", 9, 10},
        {"TDgrPolygon", "unDgrPolygon", B::FlowchartBlock, "", "", 19, 20},
        {"TDgrLine", "unDgrLine", B::DiagramLine, "Line", "Basic", 17, 18},
        {"TDgrLabel", "unDgrLabel", B::TextBlock, "Label", "Common", 5, 6},
        {"TDgrAudio", "unDgrAudio", B::CustomDiagramBlock, "", "", 24, 0},
        {"TDgrEveSketch", "unDgrSketch", B::FlowchartBlock, "EveSketch", "EVE", 36, 0},
        {"TDgrButton", "unDgrButton", B::FlowchartBlock, "Button", "Common", 1, 2},
        {"TDgrButtonRound", "unDgrButtonRound", B::UMLStateBlock, "Rounded Button", "Common", 3, 4},
        {"TDgrCircleButton", "unDgrCircleButton", B::FlowchartBlock, "Circle Button", "Common", 11, 12},
        {"TDgrEveButton", "unDgrButton", B::CustomDiagramBlock, "EveButton", "EVE", 37, 38},
        {"TDgrEveText", "unDgrText", B::CustomDiagramBlock, "EveText", "EVE", 41, 42},
        {"TDgrCheckBox", "unDgrCheckBox", B::FlowchartBlock, "CheckBox", "Common", 21, 0},
        {"TDgrRadioButton", "unDgrRadioButton", B::FlowchartBlock, "Radio Button", "Common", 22, 0},
        {"TDgrProgressBar", "unDgrProgressBar", B::FlowchartBlock, "ProgressBar", "Common", 23, 0},
        {"TDgrEveProgressBar", "unDgrProgressBar", B::CustomDiagramBlock, "EveProgressBar", "EVE", 30, 0},
        {"TDgrImage", "unDgrImage", B::FlowchartBlock, "Image", "Common", 7, 8},
        {"TDgrEveSlider", "unDgrSlider", B::CustomDiagramBlock, "EveSlider", "EVE", 33, 0},
        {"TDgrEveScrollBar", "unDgrScrollBar", B::CustomDiagramBlock, "EveScrollBar", "EVE", 31, 0},
        {"TDgrEveToggle", "unDgrToggle", B::CustomDiagramBlock, "EveToggle", "EVE", 32, 0},
        {"TDgrEveGradient", "unDgrGradient", B::CustomDiagramBlock, "EveGradient", "EVE", 39, 40},
        {"TDgrEveSpinner", "unDgrSpinner", B::CustomDiagramBlock, "EveSpinner", "EVE", 34, 0},
        {"TDgrEveScreenSaver", "unDgrScreenSaver", B::FlowchartBlock, "EveScreenSaver", "EVE", 35, 0},
        {"TDgrEveClock", "unDgrClock", B::CustomDiagramBlock, "EveClock", "EVE", 25, 0},
        {"TDgrEveGauge", "unDgrGauge", B::CustomDiagramBlock, "EveGauge", "EVE", 26, 0},
        {"TDgrEveDial", "unDgrDial", B::CustomDiagramBlock, "EveDial", "EVE", 27, 0},
        {"TDgrEveKeys", "unDgrKeys", B::CustomDiagramBlock, "EveKeys", "EVE", 28, 29},
        {"TDgrEveNumber", "unDgrNumber", B::CustomDiagramBlock, "EveNumber", "EVE", 43, 44},
    };
    // All rows are created before any is filled in, because KindRow finds a row by name and stops
    // the program when it is not there yet.
    std::vector<TComponentKind> kinds;
    for (const TRow& r : rows) {
        TComponentKind k;
        k.ClassName = QLatin1String(r.ClassName);
        k.Unit = QLatin1String(r.Unit);
        k.Base = r.Base;
        k.PaletteCaption = QLatin1String(r.Caption);
        k.PaletteCategory = QLatin1String(r.Category);
        k.ObjectKind = r.ObjectKind;
        k.ConstObjectKind = r.ConstKind;
        // Both lookups go by class name, so ClassName has to be set before this point.
        k.Interfaces = InterfacesOf(k.ClassName);
        k.Quirks = QuirksOf(k.ClassName);
        kinds.push_back(std::move(k));
    }
    // The reference points into the vector, so nothing may be added to kinds while one is in use;
    // growth could move the rows and leave it dangling.
    auto kind = [&](const char* name) -> TComponentKind& { return KindRow(kinds, name); };

    // --- shapes
    {
        TComponentKind& k = kind("TDgrBox");
        k.ClassicSet = TPropertyIdSet(0xE000001B, 0x07830E06, 0x10000004);
        k.EveSet = TPropertyIdSet(0xE000001B, 0x07861C06, 0x10000004);
        k.Stored = ShapeTail(false);
        k.Painter.Outline = TOutline::Rectangle;
    }
    {
        TComponentKind& k = kind("TDgrBoxRound");
        k.ClassicSet = TPropertyIdSet(0xE000003B, 0x07830E06, 0x10000004);
        k.EveSet = TPropertyIdSet(0xE000003B, 0x07830806, 0x10000004);
        // The one list built here that asks for CornerRadius; the other outlines have no stored
        // radius.
        k.Stored = ShapeTail(true);
        k.Painter.Outline = TOutline::RoundRect;
    }
    {
        TComponentKind& k = kind("TDgrCircle");
        k.ClassicSet = TPropertyIdSet(0xE0000007, 0x07830E06, 0x10000004);
        k.EveSet = TPropertyIdSet(0xE0000007, 0x07830A06, 0x10000004);
        k.Stored = ShapeTail(false);
        k.Painter.Outline = TOutline::Ellipse;
    }
    {
        TComponentKind& k = kind("TDgrPolygon");
        // The polygon assigns no property sets, so both keep the value a new TComponentKind gives
        // them. Its palette caption and category are empty as well.
        k.Stored = ShapeTail(false);
        k.Painter.Outline = TOutline::Octagon;
    }
    // --- line and label
    {
        TComponentKind& k = kind("TDgrLine");
        k.ClassicSet = TPropertyIdSet(0xA0000000, 0x78000800, 0x10000004);
        // Copies the set as it is at this moment, so ClassicSet must be assigned first. A later
        // change to one does not reach the other.
        k.EveSet = k.ClassicSet;
        k.Stored = LineProperties();
        // A kind with Create set is built by that function; the kinds whose Create stays empty
        // become a plain TDgrComponent in CreateComponent.
        k.Create = CreateLine;
    }
    {
        TComponentKind& k = kind("TDgrLabel");
        k.ClassicSet = TPropertyIdSet(0x9FFA4043, 0x07800006, 0x10000004);
        k.EveSet = TPropertyIdSet(0x9FF84043, 0x07800006, 0x10000004);
        k.Stored = LabelProperties();
        k.Painter.Outline = TOutline::BlockShape;
        // The label brings its own text painter, while the shapes above set nothing but their
        // outline.
        k.Painter.Text = PaintLabelText;
    }
    // --- audio and sketch area
    {
        TComponentKind& k = kind("TDgrAudio");
        k.ClassicSet = TPropertyIdSet(0, 0, 0x00001000);
        k.EveSet = k.ClassicSet;
        // A single stored property, without handlers or sounds, in keeping with InterfacesOf,
        // which gives the audio component no interface.
        k.Stored = {P("BufferSize", TPropType::Word)};
        k.Painter.Outline = TOutline::BlockShape;
        k.Painter.Content = PaintAudioPicture;
    }
    {
        TComponentKind& k = kind("TDgrEveSketch");
        k.ClassicSet = TPropertyIdSet(0xE000001B, 0x07B80207, 0x10000002);
        k.EveSet = k.ClassicSet;
        k.Stored = SketchProperties();
        k.Painter.Outline = TOutline::Rectangle;
    }
    // The rows of the other kinds are filled by their own units.
    FillClassicButtonKinds(kinds);
    // Each Fill function works on rows that already exist in kinds, so these calls must stay after
    // the loop that creates them.
    FillEveButtonKind(kinds);
    FillEveTextKind(kinds);
    FillCheckKinds(kinds);
    FillProgressBarKinds(kinds);
    FillImageKind(kinds);
    FillSliderKinds(kinds);
    FillToggleKind(kinds);
    FillGradientKind(kinds);
    FillSpinnerKinds(kinds);
    FillClockKind(kinds);
    FillGaugeKinds(kinds);
    FillKeysKind(kinds);
    FillNumberKind(kinds);
    // Runs last and over every row, so the Defaults assigned here replace whatever a Fill function
    // may have put there.
    for (TComponentKind& k : kinds)
        k.Defaults = KindDefaultsRowOf(k.ClassName);
    return kinds;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

TComponentKind& KindRow(std::vector<TComponentKind>& kinds, const char* className)
{
    // The match is exact, including case. The reference stays valid only until the vector grows or
    // is destroyed. qFatal does not return, which is why no value follows it.
    for (TComponentKind& k : kinds)
        if (k.ClassName == QLatin1String(className))
            return k;
    qFatal("No kind row for %s", className); // a programming error: the table lists every class
}

// The public counterpart of P, with the choice of whether the property is streamed.
TStoredProperty StoredProp(const char* name, TPropType type, bool streamed)
{
    return TStoredProperty{QLatin1String(name), type, {}, streamed};
}

// The names are copied into the entry, so the caller's list need not outlive the call. Enum
// entries made here are streamed.
TStoredProperty StoredEnum(const char* name, const QStringList& names)
{
    return TStoredProperty{QLatin1String(name), TPropType::Enum, names, true};
}

// Ten entries, with the handlers at 0..3 and Static_ last at 9, so that a caller can append
// CornerRadius or the sounds directly behind it.
std::vector<TStoredProperty> StoredCommonHead()
{
    std::vector<TStoredProperty> v = StoredHandlers();
    Append(v, {P("GradientBackup", TPropType::Bool), P("ColorTo", TPropType::Color), P("PressColor", TPropType::Color),
               P("PressColorTo", TPropType::Color), P("PressColorEnabled", TPropType::Bool),
               P("Static_", TPropType::Bool)});
    return v;
}

// Gives callers outside this unit the file-local ShapeTail, so their shapes get the same order as
// the ones filled here.
std::vector<TStoredProperty> StoredShapeTail(bool cornerRadius)
{
    return ShapeTail(cornerRadius);
}

// Gives the position of the first stored property with that name, or -1 when there is none. In a
// line's list "Static_" gives 4 and "ToneUp" gives -1.
int TComponentKind::StoredIndex(QAnyStringView name) const
{
    // Names of different lengths never match, even without regard to case: most are told apart unread. An 8-bit
    // name is measured in bytes, which are its characters only when all are ASCII; any other is compared whole.
    return name.visit([this](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            // The cast matters where char is signed: a byte such as 0xC3 would be negative there,
            // pass as less than 0x80 and send a non-ASCII name down the length-based path.
            if (!std::all_of(view.begin(), view.end(), [](char b) { return uchar(b) < 0x80; })) {
                for (size_t i = 0; i < Stored.size(); ++i)
                    if (QAnyStringView::compare(Stored[i].Name, view, Qt::CaseInsensitive) == 0)
                        return static_cast<int>(i);
                return -1;
            }
        }
        // Reached by UTF-16 and Latin-1 names and by UTF-8 names that are pure ASCII. In these
        // each unit is one character, so comparing lengths first is valid.
        for (size_t i = 0; i < Stored.size(); ++i) {
            if (SameName(Stored[i].Name, view))
                return static_cast<int>(i);
        }
        return -1;
    });
}

// These four open most lists, which puts OnUp at index 0 there. An entry added here shifts
// everything behind it in each list that uses them.
std::vector<TStoredProperty> StoredHandlers()
{
    return {P("OnUp", TPropType::ShortString), P("OnDown", TPropType::ShortString),
            P("OnClick", TPropType::ShortString), P("OnPress", TPropType::ShortString)};
}

// The order is not uniform: the tones run Up, Down, Press, Click, while pitches, volumes and
// sounds run Up, Down, Click, Press. Sorting them alike would change the indexes StoredIndex
// returns for these properties.
std::vector<TStoredProperty> StoredSounds()
{
    return {P("ToneUp", TPropType::String),    P("ToneDown", TPropType::String),
            P("TonePress", TPropType::String), P("ToneClick", TPropType::String),
            P("PitchUp", TPropType::String),   P("PitchDown", TPropType::String),
            P("PitchClick", TPropType::String), P("PitchPress", TPropType::String),
            P("VolumeUp", TPropType::Integer), P("VolumeDown", TPropType::Integer),
            P("VolumeClick", TPropType::Integer), P("VolumePress", TPropType::Integer),
            P("SoundUp", TPropType::String),   P("SoundDown", TPropType::String),
            P("SoundClick", TPropType::String), P("SoundPress", TPropType::String)};
}

// Built once and returned by reference, so callers may keep the reference. An entry that takes
// these names holds its own QStringList, which Qt shares until one side is modified.
const QStringList& TextAlignmentNames()
{
    static const QStringList n = {"_taLeft", "_taCenter", "_taRight", "_taNoAlignmentObject",
                                  "_taCenterX", "_taCenterY", "_taRightX", "_taNone"};
    return n;
}

const QStringList& TextAlignmentVerticalNames()
{
    static const QStringList n = {"_tavTop", "_tavMiddle", "_tavBottom", "_tavNone"};
    return n;
}

// The static is built on the first call, and C++ guarantees that this happens once even with
// several threads. Nothing run by BuildKinds, the Fill functions included, may call this or
// FindComponentKind, since re-entering the initialisation is undefined; they use KindRow on the
// vector passed to them. Afterwards the table is const and never grows, so pointers to its rows
// stay valid.
const std::vector<TComponentKind>& ComponentKinds()
{
    static const std::vector<TComponentKind> kinds = BuildKinds();
    return kinds;
}

// A linear, case-sensitive search. Unlike KindRow, an unknown name is an ordinary result here and
// gives nullptr, which the caller has to check.
const TComponentKind* FindComponentKind(const QString& className)
{
    for (const TComponentKind& k : ComponentKinds())
        if (k.ClassName == className)
            return &k;
    return nullptr;
}

// Returns nullptr for an unknown class name. Otherwise the caller owns the new control, with its
// defaults already applied from the context.
std::unique_ptr<TDiagramControl> CreateComponent(const QString& className, const TFactoryContext& context)
{
    const TComponentKind* kind = FindComponentKind(className);
    if (!kind)
        return nullptr;
    if (!kind->Create) {
        auto component = std::make_unique<TDgrComponent>(*kind);
        component->InitDefaults(context);
        return component;
    }
    std::unique_ptr<TDiagramControl> control = kind->Create(*kind);
    // Create returns the base type, so the concrete type has to be found before its InitDefaults
    // can be called. A control that is neither of these two types is returned without defaults, so
    // a new Create function yielding another type needs a branch here.
    if (auto* c = dynamic_cast<TDgrComponent*>(control.get()))
        c->InitDefaults(context);
    else if (auto* l = dynamic_cast<TDgrLine*>(control.get()))
        l->InitDefaults(context);
    return control;
}

// Puts each character on its own line when vertical is set, and otherwise joins the text into one
// line. Thus "AB" becomes "A\r\nB" when vertical, and "A\r\nB" becomes "AB" when not.
QString SplitTextVertically(const QString& text, bool vertical)
{
    QString joined = text;
    // Old breaks go first, so splitting text that is already vertical gives the same text again
    // and not extra empty lines.
    joined.remove(QStringLiteral("\r\n"));
    if (!vertical || joined.size() <= 1)
        return joined;
    QString out;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        // The break goes before each character but the first, so the result has no leading or
        // trailing break.
        if (i > 0)
            out += QStringLiteral("\r\n");
        out += joined[i];
    }
    return out;
}
