// The object inspector's binding: the rows of the property page built from the selection's common property
// ids, and the value texts of one component and of the selection.
#include "designer/ObjectInspector.h"

#include "components/DgrComponent.h"
#include "components/DgrLine.h"
#include "components/KvInterfaces.h"
#include "designer/InspectorSupport.h"
#include "project/MyScreen.h"
#include "platform/Rounding.h"
#include "platform/diagram/ColorText.h"
#include "platform/diagram/Diagram.h"

namespace {

using K = TInspectorItemKind;

// Both spellings matter to other code here: AddFontStyleRow presses a style button only when the
// selection's text equals "True", ignoring case.
QString BoolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// Values are compared as rounded text, so two components whose positions differ only by a fraction
// that rounds away still share one value in CommonPropertyValue.
QString RoundText(double v)
{
    return QString::number(RoundHalfEven64(v));
}

// PropertyValueText and CommonPropertyValue use "nil" both for a property a component does not
// give and for a selection that disagrees; the empty text means no component was asked. Neither
// may be written into a row, so the row builders test with this before setting a value.
bool Known(const QString& v)
{
    return !v.isEmpty() && v != QLatin1String("nil");
}

const QStringList& TextAlignmentTexts()
{
    // Indexed by the numeric text alignment, so the order must not change. Number 3 has no name,
    // and its blank entry keeps taCenterX at 4; a blank turns into "nil" in PropertyValueText.
    static const QStringList names{"taLeft", "taCenter", "taRight", "", "taCenterX", "taCenterY", "taRightX", "taNone"};
    return names;
}

const QStringList& GradientNames()
{
    // Only the first four positions equal the direction codes. The two diagonals sit at 4 and 5
    // here, while their codes are 4 and 7, so go through GradientDirectionName to turn a code into
    // a name.
    static const QStringList names{"Top to Bottom", "Bottom to Top", "Left to Right", "Right to Left",
                                   "Top Left Diagonal", "Bottom Right Diagonal"};
    return names;
}

// Where a row goes: the root, a category (created when missing) or a category only when it exists.
enum class TPlace { Root, Category, CategoryIfAny };

// One table entry serves both directions: AddRow builds the row from it and RowId finds the id
// again by the caption. A caption must therefore stay unique in the table, or the later id could
// no longer be found.
struct TRowDef {
    int Id;
    const char* Caption;
    K Kind;
    // Decides the parent in AddRow; CategoryName is read for the two category placements and is
    // left empty for Root.
    TPlace Place;
    const char* CategoryName;
};

// The rows by property id (ids without a row and those with a rule of their own are absent).
const TRowDef RowDefs[] = {
    {0, "Left", K::Text, TPlace::Root, ""},
    {1, "Top", K::Text, TPlace::Root, ""},
    {2, "Radius", K::Text, TPlace::Root, ""},
    {3, "Width", K::Text, TPlace::Root, ""},
    {4, "Height", K::Text, TPlace::Root, ""},
    {5, "Corner Radius", K::Text, TPlace::Root, ""},
    {6, "Caption", K::Text, TPlace::Root, ""},
    {7, "AutoSize", K::CheckBox, TPlace::Root, ""},
    {8, "State", K::CheckBox, TPlace::Root, ""},
    {9, "State Off Caption", K::Text, TPlace::Root, ""},
    {10, "State On Caption", K::Text, TPlace::Root, ""},
    {11, "Value", K::Text, TPlace::Root, ""},
    {12, "Signed", K::CheckBox, TPlace::Root, ""},
    {13, "Text Length", K::Text, TPlace::Root, ""},
    {14, "Max Length", K::Text, TPlace::Root, ""},
    {15, "Horizontal", K::Combo, TPlace::Category, "Text Alignment"},
    {16, "Vertical", K::Combo, TPlace::CategoryIfAny, "Text Alignment"},
    {17, "Vertical Text", K::CheckBox, TPlace::Root, ""},
    {19, "Font Type", K::Combo, TPlace::Category, "Font"},
    {20, "Font Name", K::FontName, TPlace::Category, "Font"},
    {21, "Font Size", K::Combo, TPlace::CategoryIfAny, "Font"},
    {22, "Font Color", K::Button, TPlace::Category, "Font"},
    {23, "Start Char", K::Text, TPlace::CategoryIfAny, "Font"},
    {24, "End Char", K::Text, TPlace::CategoryIfAny, "Font"},
    {29, "Pen Width", K::Text, TPlace::Root, ""},
    {30, "Pen Color", K::Button, TPlace::Root, ""},
    {31, "Visible", K::CheckBox, TPlace::Root, ""},
    {32, "Enabled", K::CheckBox, TPlace::Root, ""},
    {33, "Active", K::CheckBox, TPlace::Root, ""},
    {34, "Opacity", K::TrackBar, TPlace::Root, ""},
    {35, "RotationAngle", K::Text, TPlace::Root, ""},
    {36, "RotationCenterLeft", K::Text, TPlace::Root, ""},
    {37, "RotationCenterTop", K::Text, TPlace::Root, ""},
    {38, "ScaleX", K::Text, TPlace::Root, ""},
    {39, "ScaleY", K::Text, TPlace::Root, ""},
    {40, "Blend Color", K::Button, TPlace::Root, ""},
    {41, "Transparent", K::CheckBox, TPlace::Root, ""},
    {43, "Color", K::Button, TPlace::Root, ""},
    {44, "ColorTo", K::Button, TPlace::Root, ""},
    {49, "Press Color", K::Button, TPlace::Root, ""},
    {50, "Press ColorTo", K::Button, TPlace::Root, ""},
    {51, "Draw Color", K::Button, TPlace::Root, ""},
    {52, "Background Color", K::Button, TPlace::Root, ""},
    {53, "Color Format", K::Combo, TPlace::Root, ""},
    {54, "Thumb Color", K::Button, TPlace::Root, ""},
    {59, "First Left", K::Text, TPlace::Category, "First Point"},
    {60, "First Top", K::Text, TPlace::Category, "First Point"},
    {61, "Second Left", K::Text, TPlace::Category, "Second Point"},
    {62, "Second Top", K::Text, TPlace::Category, "Second Point"},
    {63, "Picture Name", K::Button, TPlace::Root, ""},
    {64, "Picture Ratio", K::Text, TPlace::Root, ""},
    {65, "Clear", K::CheckBox, TPlace::Root, ""},
    {66, "Static", K::CheckBox, TPlace::Root, ""},
    {67, "Checked", K::CheckBox, TPlace::Root, ""},
    {68, "Position", K::Text, TPlace::Root, ""},
    {70, "Min", K::Text, TPlace::Root, ""},
    {71, "Max", K::Text, TPlace::Root, ""},
    {72, "Smooth", K::CheckBox, TPlace::Root, ""},
    {73, "Show Percentage", K::CheckBox, TPlace::Root, ""},
    {74, "Show Position", K::CheckBox, TPlace::Root, ""},
    {75, "Rounded", K::CheckBox, TPlace::Root, ""},
    {76, "Buffer Size", K::Text, TPlace::Root, ""},
    {77, "Spinner Style", K::Combo, TPlace::Root, ""},
    {78, "Spinner Scale", K::Combo, TPlace::Root, ""},
    {79, "Hour", K::Text, TPlace::Root, ""},
    {80, "Minute", K::Text, TPlace::Root, ""},
    {81, "Second", K::Text, TPlace::Root, ""},
    {82, "Major Count", K::Text, TPlace::Root, ""},
    {83, "Minor Count", K::Text, TPlace::Root, ""},
    {84, "Range", K::Text, TPlace::Root, ""},
    {85, "Size", K::Text, TPlace::Root, ""},
    {86, "Hands Visible", K::CheckBox, TPlace::Root, ""},
    {87, "Second Visible", K::CheckBox, TPlace::Root, ""},
    {88, "Ticks Visible", K::CheckBox, TPlace::Root, ""},
    {89, "No Pointer", K::CheckBox, TPlace::Root, ""},
    {90, "Flat", K::CheckBox, TPlace::Root, ""},
    {91, "No Background", K::CheckBox, TPlace::Root, ""},
    {92, "Tag", K::Text, TPlace::Root, ""},
};

// Gives null for ids outside the table, such as 42 or 25 to 28, which AddRow has to deal with
// before it gets here.
const TRowDef* RowDef(int id)
{
    for (const TRowDef& d : RowDefs)
        if (d.Id == id)
            return &d;
    return nullptr;
}

// The value a component's own class gives for an id (the first class that matches), else the empty text.
QString ClassValue(TDiagramControl* c, int id)
{
    const QString cls = c->ClassName();
    // Ids 59 to 62 are x and y of the first point, then x and y of the second. Id 62, for example,
    // picks point 1 and, being even, its y. The cast drops the fraction, so 10.7 shows as 10,
    // unlike the bounds, which go through RoundText. A point the line does not have gives the
    // empty text.
    if (auto* line = dynamic_cast<TDgrLine*>(c)) {
        if (id < 59 || id > 62)
            return {};
        const int point = id < 61 ? 0 : 1;
        if (line->Points.size() <= point)
            return {};
        const QPointF p = line->Points[point];
        return QString::number(static_cast<long long>(id % 2 == 1 ? p.x() : p.y()));
    }
    // From here on each class answers only for its own ids. An empty result is not final:
    // PropertyValueText then asks the component interfaces, so ids such as the bounds need no case
    // in these branches.
    auto* bag = dynamic_cast<TKvPropertyBag*>(c);
    if (!bag)
        return {};
    auto intText = [&](const char* name) { return QString::number(bag->IntProp(QLatin1String(name))); };
    auto boolText = [&](const char* name) { return BoolText(bag->BoolProp(QLatin1String(name))); };
    // A number outside the name list gives the empty text instead of reading past its end.
    auto enumText = [&](const char* name, const QStringList& names) {
        const int64_t v = bag->IntProp(QLatin1String(name));
        return v >= 0 && v < names.size() ? names[static_cast<int>(v)] : QString();
    };
    if (cls == QLatin1String("TDgrAudio"))
        return id == 76 ? intText("BufferSize") : QString();
    if (cls == QLatin1String("TDgrEveNumber"))
        return id == 12 ? boolText("Signed") : id == 13 ? intText("Length") : QString();
    if (cls == QLatin1String("TDgrEveSpinner")) {
        if (id == 77)
            return enumText("Style", SpinnerStyleNames());
        if (id == 78)
            return enumText("Scale", SpinnerScaleNames());
        return {};
    }
    if (cls == QLatin1String("TDgrProgressBar")) {
        switch (id) {
        case 68: return intText("Position");
        case 70: return intText("MinPos");
        case 71: return intText("MaxPos");
        case 72: return boolText("Smooth");
        case 73: return boolText("ShowPercentage");
        case 74: return boolText("ShowPosition");
        default: return {};
        }
    }
    if (cls == QLatin1String("TDgrEveKeys"))
        return id == 7 ? boolText("AutoSize") : QString();
    if (cls == QLatin1String("TDgrEveToggle")) {
        switch (id) {
        case 8: return boolText("State");
        case 9: return bag->StrProp(QStringLiteral("StateOffCaption"));
        case 10: return bag->StrProp(QStringLiteral("StateOnCaption"));
        default: return {};
        }
    }
    if (cls == QLatin1String("TDgrEveScrollBar"))
        return id == 85 ? intText("Size") : QString();
    if (cls == QLatin1String("TDgrEveSlider"))
        return id == 54 ? ColorToText(bag->ColorProp(QStringLiteral("ThumbColor"))) : QString();
    if (cls == QLatin1String("TDgrEveClock")) {
        switch (id) {
        case 79: return intText("hh");
        case 80: return intText("mm");
        case 81: return intText("ss");
        case 86: return boolText("HourMinuteVisible");
        case 87: return boolText("SecondVisible");
        default: return {};
        }
    }
    if (cls == QLatin1String("TDgrEveGauge")) {
        switch (id) {
        case 82: return intText("MajorTick");
        case 83: return intText("MinorTick");
        case 89: return boolText("NoPTR");
        default: return {};
        }
    }
    return {};
}

// The value the component interfaces give for an id, asked in their fixed order.
QString InterfaceValue(TDiagramControl* c, int id, bool eve)
{
    if (auto* i = Kv<IKvPicture>(c)) {
        if (id == 63) return i->GetPictureName();
        if (id == 64) return QString::number(i->GetPictureRatio());
    }
    if (auto* i = Kv<IKvBlendColor>(c); i && id == 40)
        return ColorToText(i->GetBlendColor());
    if (auto* i = Kv<IKvTicksVisible>(c); i && id == 88)
        return BoolText(i->GetTicksVisible());
    if (auto* i = Kv<IKvFlat>(c); i && id == 90)
        return BoolText(i->GetFlat());
    if (auto* i = Kv<IKvNoBackground>(c); i && id == 91)
        return BoolText(i->GetNoBackground());
    if (auto* i = Kv<IKvValue>(c); i && id == 11)
        return RoundText(i->GetValue());
    if (auto* i = Kv<IKvRange>(c); i && id == 84)
        return QString::number(i->GetRange());
    // Only the value 1 counts as visible; every other number shows as "False".
    if (auto* i = Kv<IKvVisible>(c); i && id == 31)
        return BoolText(i->GetVisible() == 1);
    if (auto* i = Kv<IKvVerticalText>(c)) {
        if (id == 17) return BoolText(i->GetVerticalText());
        // The names are in the order of the vertical alignment numbers, and a number past the last
        // one gives the empty text.
        if (id == 16) {
            static const QStringList names{"tavTop", "tavMiddle", "tavBottom", "tavNone"};
            const int v = static_cast<int>(i->GetTextAlignVertical());
            return v < names.size() ? names[v] : QString();
        }
    }
    if (auto* i = Kv<IKvOpacity>(c); i && id == 34)
        return QString::number(i->GetOpacity());
    if (auto* i = Kv<IKvTransform>(c)) {
        switch (id) {
        case 35: return QString::number(i->GetAngle());
        // Scales are written with four fixed decimals, so 1 shows as "1.0000" and scales that
        // differ only beyond the fourth decimal count as equal across a selection.
        case 38: return QString::number(i->GetScaleX(), 'f', 4);
        case 39: return QString::number(i->GetScaleY(), 'f', 4);
        case 36: return QString::number(i->GetRotationCenterLeft());
        case 37: return QString::number(i->GetRotationCenterTop());
        default: break;
        }
    }
    if (auto* i = Kv<IKvCornerRadius>(c); i && id == 75)
        return BoolText(i->GetRounded());
    if (auto* i = Kv<IKvStatic>(c); i && id == 66)
        return BoolText(i->GetStatic());
    if (auto* i = Kv<IKvEnabled>(c); i && id == 32)
        return BoolText(i->GetEnabled());
    if (auto* i = Kv<IKvClear>(c); i && id == 65)
        return BoolText(i->GetClear());
    if (auto* i = Kv<IKvChecked>(c); i && id == 67)
        return BoolText(i->GetChecked());
    if (auto* i = Kv<IKvCornerRadius>(c); i && id == 5)
        return QString::number(i->GetCornerRadius());
    if (auto* i = Kv<IKvDrawColor>(c); i && id == 51)
        return ColorToText(i->GetDrawColor());
    if (auto* i = Kv<IKvBackColor>(c); i && id == 52)
        return ColorToText(i->GetBackColor());
    if (auto* i = Kv<IKvColorFormat>(c); i && id == 53) {
        const int f = i->GetColorFormat();
        return f == 0 ? QStringLiteral("L1 2 Colors") : f == 1 ? QStringLiteral("L8 255 Colors") : QString();
    }
    // Asked before the circle bounds, so a component offering both interfaces takes Left and Top
    // from here. Radius, id 2, has no case here and falls through to the circle.
    if (auto* i = Kv<IKvBounds>(c)) {
        switch (id) {
        case 0: return RoundText(i->GetLeft());
        case 1: return RoundText(i->GetTop());
        case 3: return RoundText(i->GetWidth());
        case 4: return RoundText(i->GetHeight());
        default: break;
        }
    }
    if (auto* i = Kv<IKvCircleBounds>(c)) {
        switch (id) {
        case 0: return RoundText(i->GetLeft());
        case 1: return RoundText(i->GetTop());
        case 2: return RoundText(i->GetRadius());
        default: break;
        }
    }
    if (auto* i = Kv<IKvPen>(c)) {
        if (id == 29) return QString::number(i->GetPenWidth());
        if (id == 30) return ColorToText(i->GetPenColor());
        // A line's "Color" row shows its pen colour. This has to stay ahead of the IKvColors block
        // below, which would otherwise answer id 43 for a line that has that interface too.
        if (id == 43 && dynamic_cast<TDgrLine*>(c)) return ColorToText(i->GetPenColor());
    }
    if (auto* i = Kv<IKvEvents>(c)) {
        switch (id) {
        case 33: return BoolText(i->GetActive());
        case 55: return i->GetOnUp();
        case 56: return i->GetOnDown();
        case 57: return i->GetOnClick();
        case 58: return i->GetOnPress();
        default: break;
        }
    }
    if (auto* i = Kv<IKvColors>(c)) {
        const int dir = static_cast<int>(i->GetGradientDirection());
        switch (id) {
        case 41: return BoolText(i->GetTransparent());
        // The same id has two meanings. In an FT800 project it is one text holding both state and
        // direction, "None" or a direction name; otherwise it is just the on/off state, and the
        // direction is read separately as id 45.
        case 42:
            if (eve)
                return i->GetGradientVisible() ? TObjectInspector::GradientDirectionName(dir) : QStringLiteral("None");
            return BoolText(i->GetGradientVisible());
        case 43: return ColorToText(i->GetColor());
        case 44: return ColorToText(i->GetColorTo());
        case 45: return TObjectInspector::GradientDirectionName(dir, true);
        case 46: return ColorToText(i->GetGradientStartColor());
        case 47: return ColorToText(i->GetGradientEndColor());
        case 48: return i->GetPressColorEnabled() ? QStringLiteral("Enabled") : QStringLiteral("Disabled");
        case 49: return ColorToText(i->GetPressColor());
        case 50: return ColorToText(i->GetPressColorTo());
        default: break;
        }
    }
    if (auto* i = Kv<IKvTextProperty>(c)) {
        switch (id) {
        case 6: return i->GetText();
        case 14: return QString::number(i->GetMaxLength());
        case 15: {
            // The numeric alignment is the index into the name list; a number past its end gives
            // the empty text.
            const int a = static_cast<int>(i->GetTextAlign());
            return a < TextAlignmentTexts().size() ? TextAlignmentTexts()[a] : QString();
        }
        case 19: return i->GetSystemFont() ? QStringLiteral("System Font") : QStringLiteral("Windows Font");
        case 20: return i->GetFontName();
        case 21: return QString::number(i->GetFontSize());
        case 22: return ColorToText(i->GetFontColor());
        case 23: return QString::number(i->GetStartChar());
        case 24: return QString::number(i->GetEndChar());
        // Each of the four ids reads one bit of the style mask: 25 tests 1, 26 tests 2, 27 tests 4
        // and 28 tests 8. AddFontStyleRow uses the same shift to pick the button, so the two must
        // change together.
        case 25: case 26: case 27: case 28:
            return BoolText((i->GetFontStyle() & (1u << (id - 25))) != 0);
        default: break;
        }
    }
    return {};
}

// Gives the line of the "Horizontal" combo for an alignment name. One table covers lists of
// different shapes: index 2 is taRight in the list taLeft, taCenter, taRight and taCenterX in the
// list that starts with taNone. Case is ignored, and an unknown name gives -1.
int HorizontalIndex(const QString& v)
{
    // The empty strings only fill the second column and are skipped by the *n test, so an empty
    // value never matches an entry.
    static const char* const names[][2] = {{"taNone", "taLeft"}, {"taCenter", ""}, {"taCenterX", "taRight"},
                                           {"taCenterY", ""}, {"taRightX", ""}};
    for (int i = 0; i < 5; ++i)
        for (const char* n : names[i])
            if (*n && v.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

// tavNone has no line of its own in the "Vertical" combo and shares index 0 with tavTop. An
// unknown name gives -1.
int VerticalIndex(const QString& v)
{
    if (v.compare(QLatin1String("tavNone"), Qt::CaseInsensitive) == 0 ||
        v.compare(QLatin1String("tavTop"), Qt::CaseInsensitive) == 0)
        return 0;
    if (v.compare(QLatin1String("tavMiddle"), Qt::CaseInsensitive) == 0)
        return 1;
    if (v.compare(QLatin1String("tavBottom"), Qt::CaseInsensitive) == 0)
        return 2;
    return -1;
}

} // namespace

// Sets the updating flag and the object page's update bracket for a scope, on every path.
struct TObjectInspector::TUpdating {
    // Flag refers to the host's own flag, so the host sees the change at once while rows are being
    // built. The destructor sets it to false instead of putting the former value back, so these
    // scopes must not be nested: the inner one would end the outer one's protection.
    explicit TUpdating(TObjectInspector& o) : Flag(o.FHost.InspectorUpdating()), Grid(o.FForm.ObjInspector)
    {
        Flag = true;
        Grid.BeginUpdate();
    }
    ~TUpdating()
    {
        // The grid's update ends while the flag is still set, so whatever EndUpdate triggers still
        // runs under it.
        Grid.EndUpdate();
        Flag = false;
    }
    bool& Flag;
    TInspectorGrid& Grid;
};

// Form and host are kept by reference and have to outlive this object. The grid handlers capture
// this, which is why the destructor takes them off again.
TObjectInspector::TObjectInspector(TInspectorForm& form, IInspectorHost& host) : FForm(form), FHost(host)
{
    FillRomFontList();
    FillSoundLists();
    StrikeOutGlyph = LoadStrikeOutGlyph();
    TInspectorGrid& obj = FForm.ObjInspector;
    obj.OnEdit = [this](TInspectorItem& item, const QString& value, bool& accept) {
        ObjInspectorEdit(item, value, accept);
    };
    obj.OnSuffixEdit = [this](TInspectorItem& item, const QString& value) { ObjInspectorSuffixEdit(item, value); };
    obj.OnChange = [this](TInspectorItem& item, const QString& value) { ObjInspectorChange(item, value); };
}

// Ids 42, 46 and 47 belong to the gradient rows that AddRow builds by hand, so their captions are
// not in the table. An id with no caption, such as 45, gives the empty text.
QString TObjectInspector::RowCaption(int id)
{
    switch (id) {
    case 42: return QStringLiteral("Enabled"); // under "Gradient" (classic)
    case 46: return QStringLiteral("Start Color");
    case 47: return QStringLiteral("End Color");
    default: break;
    }
    const TRowDef* d = RowDef(id);
    return d ? QLatin1String(d->Caption) : QString();
}

// Finds the property id from the texts on the row, as the inverse of RowCaption. Rows that stand
// for no single id, such as "Name" or "Font Style", give -1.
int TObjectInspector::RowId(const TInspectorItem& item)
{
    const QString category = item.Parent() ? item.Parent()->Caption() : QString();
    // Two rows are captioned "Enabled", so the parent decides: under "Gradient" it is id 42,
    // anywhere else the table lookup below gives 32. This test has to come first.
    if (category == QLatin1String("Gradient") && item.Caption() == QLatin1String("Enabled"))
        return 42;
    for (int id : {46, 47})
        if (item.Caption() == RowCaption(id))
            return id;
    for (const TRowDef& d : RowDefs)
        if (item.Caption() == QLatin1String(d.Caption))
            return d.Id;
    return -1;
}

// The form's grid can outlive this object, and its handlers hold a pointer to it; clearing them
// keeps a later edit from calling into a destroyed inspector.
TObjectInspector::~TObjectInspector()
{
    FForm.ObjInspector.OnEdit = nullptr;
    FForm.ObjInspector.OnSuffixEdit = nullptr;
    FForm.ObjInspector.OnChange = nullptr;
}

// These names fill the "Font Name" row when the component uses a system font; otherwise the host's
// installed fonts are listed.
void TObjectInspector::FillRomFontList()
{
    RomFontNames << QStringLiteral("Nouveau IBM") << QStringLiteral("Roboto") << QStringLiteral("Helvetica");
}

// Both lists are appended to without clearing, so this may run only once per object, from the
// constructor. The effects come to 9 + 16 + 2 + 10 + 7 = 44 names.
void TObjectInspector::FillSoundLists()
{
    SoundEffectNames << "SILENCE" << "SQUARE_WAVE" << "SINE_WAVE" << "SAWTOOTH_WAVE" << "TRIANGLE_WAVE"
                     << "BEEPING" << "ALARM" << "WARBLE" << "CAROUSEL";
    for (int i = 1; i <= 16; ++i)
        SoundEffectNames << QStringLiteral("SHORT_PIPS_%1").arg(i);
    SoundEffectNames << "DTMF_#" << "DTMF_*";
    for (int i = 0; i <= 9; ++i)
        SoundEffectNames << QStringLiteral("DTMF_%1").arg(i);
    SoundEffectNames << "HARP" << "XYLOPHONE" << "TUBA" << "GLOCKENSPIEL" << "ORGAN" << "TRUMPET" << "CLICK";

    // The pitches rise from A0 to C8: three names below octave 1, twelve for each of seven
    // octaves, then C8, which makes 3 + 84 + 1 = 88.
    PitchNames << "A0" << "A#0" << "B0";
    static const char* const notes[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (int octave = 1; octave <= 7; ++octave)
        for (const char* n : notes)
            PitchNames << QLatin1String(n) + QString::number(octave);
    PitchNames << "C8";
}

// Codes 0 to 3 are list positions, while 4 and 7 are the diagonals; other codes give the empty
// text. The variant used for id 45 differs only in the small "d" of "diagonal", which matters
// wherever the texts are compared with case.
QString TObjectInspector::GradientDirectionName(int code, bool variant45)
{
    switch (code) {
    case 0: case 1: case 2: case 3: return GradientNames()[code];
    case 4: return variant45 ? QStringLiteral("Top Left diagonal") : QStringLiteral("Top Left Diagonal");
    case 7: return variant45 ? QStringLiteral("Bottom Right diagonal") : QStringLiteral("Bottom Right Diagonal");
    default: return {};
    }
}

// The order of the sources is a rule: the tag first, then the component's own class, and the
// interfaces only when the class gave nothing. The result is never empty, so a component whose
// caption is the empty text yields "nil" as well.
QString TObjectInspector::PropertyValueText(TDiagramControl* control, int id)
{
    if (!control)
        return QStringLiteral("nil");
    if (id == 92)
        return QString::number(control->Tag);
    QString t = ClassValue(control, id);
    if (t.isEmpty())
        t = InterfaceValue(control, id, FHost.IsFT800Project());
    return t.isEmpty() ? QStringLiteral("nil") : t;
}

// Gives the text shared by the selected components, leaving out null entries and groups. Widths of
// 40, 40 and 50 give "nil" at the third one, and the loop stops there. The empty text is returned
// only when there is no screen or no component was counted.
QString TObjectInspector::CommonPropertyValue(int id)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return {};
    TDiagram* d = screen->Diagram();
    QString result;
    for (int i = 0; i < d->SelectedCount(); ++i) {
        TDiagramControl* c = d->Selected(i);
        if (!c || c->IsGroup())
            continue;
        const QString t = PropertyValueText(c, id);
        if (result.isEmpty())
            result = t;
        else if (t != result)
            return QStringLiteral("nil");
    }
    return result;
}

// Builds both pages from nothing, so pointers to earlier rows must not be kept across a call. With
// no current screen the pages stay empty. The update scope comes first so that clearing and
// filling both happen under the flag.
void TObjectInspector::RebuildInspector()
{
    TUpdating updating(*this);
    FForm.ObjInspector.Clear();
    FForm.EventsInspector.Clear();
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return;
    screen->DesignPage().Refresh();
    TDiagram* d = screen->Diagram();

    TPropertyIdSet common;
    // Tells the first property set from the later ones. The first is taken whole, since
    // intersecting it with the empty start value would leave nothing. Sets {0, 1, 3} and {0, 1,
    // 43}, for example, end up as {0, 1}.
    bool anySet = false;
    TDiagramControl* last = nullptr;
    // The events page follows the last selected control; a control without events turns to the first page.
    // Both are told once, after the loop: each change of the pages moves widgets in the window.
    bool lastHasEvents = false;
    bool anyWithoutEvents = false;
    for (int i = 0; i < d->SelectedCount(); ++i) {
        TDiagramControl* c = d->Selected(i);
        lastHasEvents = Kv<IKvEvents>(c) != nullptr;
        anyWithoutEvents = anyWithoutEvents || !lastHasEvents;
        TPropertyIdSet set;
        bool has = false;
        if (auto* ps = Kv<IKvPropertySet>(c)) {
            set = ps->GetPropertySet();
            // TDgrAudio is given a set here when it offers no property set interface, with the
            // buffer size as its single row.
            has = true;
        } else if (c && c->ClassName() == QLatin1String("TDgrAudio")) {
            set = TPropertyIdSet::FromIds({76});
            has = true;
        }
        // A component with no set is passed over and does not narrow the common ids.
        if (has) {
            common = anySet ? (common & set) : set;
            anySet = true;
        }
        // The last selected component decides which rows and lists AddRow offers, while the values
        // shown come from the whole selection.
        last = c;
    }
    if (d->SelectedCount() > 0) {
        FForm.SetObjectEventsPageVisible(lastHasEvents);
        if (anyWithoutEvents)
            FForm.SetObjectActivePage(0);
    }

    // A name belongs to one component, so this row appears for a single selection only. It has no
    // property id and is filled by hand.
    const bool single = d->SelectedCount() == 1;
    TInspectorItem* root = nullptr;
    if (single) {
        root = FForm.ObjInspector.AddItem(nullptr, K::Text, QString());
        TInspectorItem* name = root->AddChild(K::Text, QStringLiteral("Name"));
        name->SetValue(last ? last->Name : QString());
        FForm.SetLastAccepted(*name, name->Value());
    } else {
        root = FForm.ObjInspector.AddItem(nullptr, K::Plain, QString());
    }
    // The ascending order is needed, because later rows lean on earlier ones. Id 15 creates the
    // "Text Alignment" category that 16 looks for, 17 switches the rows of 15 and 16, 21 reads the
    // font name row of 20, and 23 and 24 read the font type row of 19.
    for (int id = 0; id <= TPropertyIdSet::MaxId; ++id)
        if (common.Contains(id))
            AddRow(id, root, last, single);
}

// Returns the category already under the root, so that ids with the same category name share one.
// The background is set only on creation: "Font" gets it when id 19 comes first, but not when id
// 20 creates the category, and later calls leave it as it is.
TInspectorItem* TObjectInspector::Category(TInspectorItem* root, const QString& caption, bool buttonFace)
{
    for (int i = 0; i < root->ChildCount(); ++i)
        if (root->Child(i)->Kind() == K::Category && root->Child(i)->Caption() == caption)
            return root->Child(i);
    TInspectorItem* cat = root->AddChild(K::Category, caption);
    cat->Expanded = true;
    if (buttonFace)
        cat->Background = QColor(0xF0, 0xF0, 0xF0);
    return cat;
}

namespace {
// Unlike Category this never creates anything; null lets the caller fall back to the root.
TInspectorItem* ExistingCategory(TInspectorItem* root, const QString& caption)
{
    for (int i = 0; i < root->ChildCount(); ++i)
        if (root->Child(i)->Kind() == K::Category && root->Child(i)->Caption() == caption)
            return root->Child(i);
    return nullptr;
}
} // namespace

// The accepted text is taken from the row after the value is set, not from v, so "nil" is never
// recorded as a value the user could return to.
void TObjectInspector::FillRow(TInspectorItem& row, int id)
{
    const QString v = CommonPropertyValue(id);
    if (Known(v))
        row.SetValue(v);
    FForm.SetLastAccepted(row, row.Value());
}

// Works in two steps: the first switch drops ids or builds special rows and returns, the second
// gives a table row its list, value and limits. Null does not always mean that nothing was added,
// as font style and event ids also return it after adding their items.
TInspectorItem* TObjectInspector::AddRow(int id, TInspectorItem* root, TDiagramControl* last, bool single)
{
    const bool eve = FHost.IsFT800Project();
    const QString cls = last ? last->ClassName() : QString();
    auto* tp = Kv<IKvTextProperty>(last);
    auto* vt = Kv<IKvVerticalText>(last);

    // Ids with no row, rows built under a condition, and the rows with a shape of their own.
    switch (id) {
    case 18: case 69: case 93: case 94: case 95:
    // These gradient and press ids are shown inside other rows: 45 to 47 are filled in by id 42,
    // and 48 becomes the suffix of id 49, "Press Color".
    case 45: case 46: case 47: case 48:
        return nullptr;
    case 19: case 34: case 35: case 36: case 37: case 38: case 39: case 40:
        if (!eve)
            return nullptr;
        break;
    case 92:
        if (!eve || !single)
            return nullptr;
        break;
    case 49:
        if (cls == QLatin1String("TDgrProgressBar"))
            return nullptr;
        break;
    case 64: {
        auto* pic = Kv<IKvPicture>(last);
        // The ratio row needs a project that is not FT800 and a last selected component whose
        // picture path ends in ".bmp", in either case.
        if (eve || !pic || !pic->GetPicturePath().endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
            return nullptr;
        break;
    }
    case 75:
        if (cls != QLatin1String("TDgrProgressBar") && cls != QLatin1String("TDgrCheckBox"))
            return nullptr;
        break;
    // The four style ids share a single row, which AddFontStyleRow creates or extends. A system
    // font gets no style row.
    case 25: case 26: case 27: case 28:
        if (!tp || tp->GetSystemFont())
            return nullptr;
        AddFontStyleRow(root, id);
        return nullptr;
    case 55: case 56: case 57: case 58: {
        static const char* const events[] = {"OnUp", "OnDown", "OnClick", "OnPress"};
        TInspectorGrid& ev = FForm.EventsInspector;
        // The first event id creates the root item of the events page and the following ones reuse
        // it, so up to four events end up under one root.
        TInspectorItem* evRoot = ev.Root().ChildCount() ? ev.Root().Child(0) : ev.AddItem(nullptr, K::Text, QString());
        AddObjectEventItems(evRoot, last, QLatin1String(events[id - 55]));
        return nullptr;
    }
    case 42:
        if (!eve) {
            TInspectorItem* cat = Category(root, QStringLiteral("Gradient"));
            TInspectorItem* enabled = cat->AddChild(K::CheckBox, QStringLiteral("Enabled"));
            FillRow(*enabled, 42);
            TInspectorItem* orientation = cat->AddChild(K::Combo, QStringLiteral("Orientation"));
            // Only the four straight directions are offered here; the diagonals are left to the
            // FT800 combo below.
            orientation->Lines = GradientNames().mid(0, 4);
            FillRow(*orientation, 45);
            for (auto [caption, cid] : {std::pair{"Start Color", 46}, std::pair{"End Color", 47}}) {
                TInspectorItem* colour = cat->AddChild(K::Button, QLatin1String(caption));
                colour->OnButtonClick = ColorButtonClick;
                FillRow(*colour, cid);
                // FillRow sets no text when the selection disagrees about the gradient, and while
                // the "Enabled" row has no text the two colours cannot be edited.
                if (enabled->Value().isEmpty())
                    colour->EditorEnabled = false;
            }
            return cat;
        } else {
            TInspectorItem* row = root->AddChild(K::Combo, QStringLiteral("Gradient"));
            // For a TDgrEveGradient "None" is left out, so a gradient component is not offered the
            // choice of having no gradient.
            if (cls != QLatin1String("TDgrEveGradient"))
                row->Lines << QStringLiteral("None");
            row->Lines << GradientNames();
            row->OnCloseUp = [this](TInspectorItem& item) { GradientComboSelect(item); };
            const QString v = CommonPropertyValue(42);
            if (Known(v)) {
                row->SetValue(v);
                row->SelectLine(v);
                FForm.SetLastAccepted(*row, row->Value());
            }
            return row;
        }
    default:
        break;
    }

    const TRowDef* def = RowDef(id);
    if (!def)
        return nullptr;
    TInspectorItem* parent = root;
    const QString catName = QLatin1String(def->CategoryName);
    // With CategoryIfAny a missing category is not an error: the row then goes directly under the
    // root.
    if (def->Place == TPlace::Category)
        parent = Category(root, catName, catName == QLatin1String("Text Alignment") || id == 19);
    else if (def->Place == TPlace::CategoryIfAny)
        if (TInspectorItem* cat = ExistingCategory(root, catName))
            parent = cat;
    TInspectorItem* row = parent->AddChild(def->Kind, QLatin1String(def->Caption));
    // Every button row starts with the colour handler; the picture row, id 63, replaces it further
    // down.
    if (def->Kind == K::Button)
        row->OnButtonClick = ColorButtonClick;
    const QString v = CommonPropertyValue(id);

    switch (id) {
    case 8:
        row->CheckedText = QStringLiteral("on");
        row->UncheckedText = QStringLiteral("off");
        break;
    case 15:
        // The list depends on the last component's class and must be set before the item index,
        // which counts lines of this list.
        if (cls == QLatin1String("TDgrEveText") || cls == QLatin1String("TDgrEveNumber"))
            row->Lines = QStringList{"taNone", "taCenter", "taCenterX", "taCenterY", "taRightX"};
        else if (cls == QLatin1String("TDgrCheckBox") || cls == QLatin1String("TDgrRadioButton"))
            row->Lines = QStringList{"taLeft", "taRight"};
        else
            row->Lines = QStringList{"taLeft", "taCenter", "taRight"};
        // Horizontal alignment is filled only while the text is not vertical, and "Vertical" below
        // only while it is. A component without IKvVerticalText fills both.
        if ((!vt || !vt->GetVerticalText()) && Known(v)) {
            row->SetValue(v);
            row->SetItemIndex(HorizontalIndex(v));
        }
        FForm.SetLastAccepted(*row, row->Value());
        return row;
    case 16:
        row->Lines = QStringList{"tavTop", "tavMiddle", "tavBottom"};
        if ((!vt || vt->GetVerticalText()) && Known(v)) {
            row->SetValue(v);
            row->SetItemIndex(VerticalIndex(v));
        }
        FForm.SetLastAccepted(*row, row->Value());
        return row;
    case 17: {
        FillRow(*row, id);
        // Both rows already exist if their ids are in the common set, since 15 and 16 come before
        // 17. Exactly one of them is left enabled: "Vertical" when the box is checked,
        // "Horizontal" otherwise. With a mixed selection neither is touched.
        TInspectorItem* h = FForm.ObjInspector.FindItem(QStringLiteral("Horizontal"));
        TInspectorItem* vert = FForm.ObjInspector.FindItem(QStringLiteral("Vertical"));
        if (Known(v) && h && vert) {
            h->SetEnabled(!row->Checked());
            vert->SetEnabled(row->Checked());
        }
        return row;
    }
    case 19:
        row->Lines = QStringList{"System Font", "Windows Font"};
        if (Known(v))
            row->SetItemIndex(v.compare(QLatin1String("System Font"), Qt::CaseInsensitive) == 0 ? 0 : 1);
        FForm.SetLastAccepted(*row, row->Value());
        return row;
    case 20:
        if (tp)
            row->Lines = tp->GetSystemFont() ? RomFontNames : FHost.InstalledFonts();
        if (Known(v))
            row->SetValue(v);
        // A font that is not in the list gives index -1.
        row->SetItemIndex(static_cast<int>(row->Lines.indexOf(v)));
        FForm.SetLastAccepted(*row, row->Value());
        return row;
    case 21: {
        if (tp) {
            // The sizes offered depend on the font, so the name already shown in the "Font Name"
            // row is used, with the component's own name as the fallback when there is no such
            // row.
            TInspectorItem* fontName = FForm.ObjInspector.FindItem(QStringLiteral("Font Name"));
            FillFontSizeItem(fontName ? fontName->Value() : tp->GetFontName(), *row, tp->GetSystemFont());
            row->OnSelect = [this](TInspectorItem& item) { NxComboBoxItem1Select(item); };
        }
        if (Known(v))
            row->SetValue(v);
        row->SetItemIndex(static_cast<int>(row->Lines.indexOf(v)));
        FForm.SetLastAccepted(*row, row->Value());
        return row;
    }
    case 23: case 24: {
        FillRow(*row, id);
        if (eve && tp) {
            TInspectorItem* type = FForm.ObjInspector.FindItem(QStringLiteral("Font Type"));
            const QString t = type ? type->Value() : QString();
            // The character range items are set for any component with a system font, but with a
            // Windows font only for TDgrEveNumber.
            if (t == QLatin1String("System Font") ||
                (t == QLatin1String("Windows Font") && cls == QLatin1String("TDgrEveNumber")))
                SetCharRangeItems(*row, tp->GetFontName(), last, true);
        }
        return row;
    }
    case 34: {
        row->Min = 0;
        row->Max = 100;
        row->ValueSuffix = QStringLiteral(" %");
        FillRow(*row, id);
        auto* colors = Kv<IKvColors>(last);
        // Opacity is locked while the last selected component shows a gradient; its value is still
        // displayed.
        if (colors && colors->GetGradientVisible())
            row->SetEnabled(false);
        return row;
    }
    case 49:
        FillRow(*row, id);
        if (!eve) {
            row->SuffixLines = QStringList{"Enabled", "Disabled"};
            // Outside FT800 projects the row carries two properties: the colour, id 49, as its
            // value and the enabled state, id 48, as its suffix. A selection that disagrees on the
            // state leaves the suffix unset.
            const QString s = CommonPropertyValue(48);
            if (Known(s)) {
                row->SetSuffixIndex(s.compare(QLatin1String("Enabled"), Qt::CaseInsensitive) == 0 ? 0 : 1);
                row->Suffix = s;
            }
        }
        return row;
    case 53:
        row->Lines = QStringList{"L1 2 Colors", "L8 255 Colors"};
        if (Known(v))
            row->SetItemIndex(v.compare(QLatin1String("L1 2 Colors"), Qt::CaseInsensitive) == 0 ? 0 : 1);
        FForm.SetLastAccepted(*row, row->Value());
        return row;
    case 63:
        // The name is not typed but chosen through the button, so the editor is switched off and
        // the colour handler is replaced.
        row->EditorEnabled = false;
        row->OnButtonClick = PictureButtonClick;
        if (Known(v))
            row->SetValue(v);
        return row;
    case 77: case 78:
        row->Lines = id == 77 ? SpinnerStyleNames() : SpinnerScaleNames();
        FillRow(*row, id);
        return row;
    default:
        FillRow(*row, id);
        break;
    }
    return row;
}

// Runs once for each style id in the common set. The first call creates the row, under "Font" if
// that category exists, and the later calls find it by its caption and add their own button state.
void TObjectInspector::AddFontStyleRow(TInspectorItem* root, int id)
{
    TInspectorItem* row = FForm.ObjInspector.FindItem(QStringLiteral("Font Style"));
    if (!row) {
        TInspectorItem* parent = ExistingCategory(root, QStringLiteral("Font"));
        row = (parent ? parent : root)->AddChild(K::FontStyle, QStringLiteral("Font Style"));
    }
    // The handler is taken off while buttons are set from code, so that showing the current style
    // cannot run as if the user had clicked. It is put back at the end of every call.
    row->OnToolButtonClick = nullptr;
    // The size test keeps the second to fourth calls from adding the strike-out button again.
    if (row->Buttons.size() < 4)
        row->Buttons.push_back({QStringLiteral("StrikeOut"), false, StrikeOutGlyph});
    const QString v = CommonPropertyValue(id);
    // Only a style shared by the whole selection is pressed; "False" and "nil" both leave the
    // button alone. For id 27 the mask is 1 << 2 = 4, the bit InterfaceValue tests for the same
    // id.
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        SetFontStyleButtons(*row, 1 << (id - 25), true);
    row->OnToolButtonClick = [this](TInspectorItem& item, int button) { NxFontStyleItem1ToolButtonClick(item, button); };
}
