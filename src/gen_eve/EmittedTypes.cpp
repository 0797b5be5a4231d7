/*
 * Writes the type declarations of the generated driver in C, Pascal or Basic. EmitCoreTypes sets
 * the order: base types, the event and rectangle types, then one record per used object kind. For
 * a record, FactsOf collects what is known of the kind, the MemberRows table picks the members,
 * MemberText gives them names and types, and MemberLine lays them out in a column whose width is
 * worked out beforehand. RecordMemberNames goes through the same table, so its list follows the
 * record. The project flags in the generator must not change between these calls, or names and
 * records would differ.
 */
#include "gen_eve/EmittedTypes.h"

#include "gen_eve/CodeGeneratorAbstract.h"

#include "components/ComponentKinds.h"
#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "emit/ComponentKindsOfObjects.h"
#include "emit/ObjectKinds.h"
#include "emit/TextHelpers.h"
#include "platform/diagram/DiagramControl.h"

#include <algorithm>
#include <array>

// The words that place data in code memory. C puts "const" into the text and Pascal and Basic do
// not; architectures 2 and 3 add "far", before the other words in C and after "code" in the
// others.
QString CodeQualifier(const TCodeGeneratorAbstract& gen)
{
    const bool far = gen.FArchitecture == 2 || gen.FArchitecture == 3;
    if (gen.D.C())
        return far ? QStringLiteral("far const code") : QStringLiteral("const code");
    return far ? QStringLiteral("code far") : QStringLiteral("code");
}

namespace {

// Repeats the architecture test of CodeQualifier for places that spell out their own text; the two
// must be changed together.
bool Far(const TCodeGeneratorAbstract& gen) { return gen.FArchitecture == 2 || gen.FArchitecture == 3; }

// One text per language. A null entry writes no line there; an empty one a blank line.
using TTri = TByLanguage<const char*>;

// Tests the pointer and not the length, so "" still writes a blank line while nullptr writes
// nothing. This lets one table serve languages that need a different number of lines.
void WriteTri(TCodeGeneratorAbstract& gen, TLineFile& file, const TTri& row)
{
    if (const char* text = gen.D.Of(row))
        gen.WriteLine(file, QLatin1String(text));
}

// What a record member's type is; the texts per language follow from it.
enum class TTy { Char, UInt, Long, UChar, Coord, Int, Float, TextAlign, Owner, Picture, Caption, ToggleCaption, Font, Event, Value };

// What the presence conditions read of a kind.
struct TKindFacts {
    // Stays null for a kind without a component class. Has() dereferences it unchecked, so Row
    // must be tested before any member condition or width function runs.
    const TComponentKind* Row = nullptr;
    // Since a constant kind carries the ordinary name here, Is() cannot tell the two apart;
    // Constant does that.
    QString Class; // the kind name of the class's ordinary kind
    bool Constant = false;
    bool StaticScreens = false;
    bool OrderField = true, SizeFields = true, PositionFields = true;
    bool TextAligned = false;
    bool Has(TKvId id) const { return Row->Has(id); }
    bool Is(const char* name) const { return Class == QLatin1String(name); }
    template <class... A>
    bool IsAny(A... names) const { return (Is(names) || ...); }
};

// One row stands for up to four neighbouring members that share a type and a condition. Unused
// name slots are null and are skipped by Members.
struct TMemberRow {
    std::array<const char*, 4> Names;
    TTy Type;
    bool (*Present)(const TKindFacts&);
};

using K = const TKindFacts&;
// The row order is the member order in the emitted record. Some names occur in several rows, such
// as Source, Left and Min; the conditions of such rows must not hold together for one kind, or the
// record would declare a member twice.
const TMemberRow MemberRows[] = {
    {{"OwnerScreenID"}, TTy::Owner, [](K) { return true; }},
    {{"Order"}, TTy::Char, [](K f) { return f.OrderField; }},
    {{"Visible"}, TTy::Char, [](K f) { return f.Has(TKvId::Visible); }},
    {{"Opacity"}, TTy::Char, [](K f) { return f.Has(TKvId::Opacity); }},
    {{"Tag"}, TTy::Char, [](K) { return true; }},
    {{"Left", "Top"}, TTy::Coord, [](K f) { return f.Has(TKvId::Bounds) && f.PositionFields; }},
    {{"Width", "Height"}, TTy::Coord, [](K f) { return f.Has(TKvId::Bounds) && f.SizeFields; }},
    {{"First_Point_X", "First_Point_Y", "Second_Point_X", "Second_Point_Y"}, TTy::Coord, [](K f) { return f.Is("Line"); }},
    {{"Picture_Name"}, TTy::Picture, [](K f) { return f.Has(TKvId::Picture); }},
    {{"Picture_Type", "Picture_Ratio"}, TTy::Char, [](K f) { return f.Has(TKvId::Picture); }},
    {{"Blend_Color"}, TTy::UInt, [](K f) { return f.Has(TKvId::Picture); }},
    {{"Source"}, TTy::Long, [](K f) { return f.Has(TKvId::Picture); }},
    {{"Left", "Top", "Radius"}, TTy::Coord, [](K f) { return f.Has(TKvId::CircleBounds); }},
    {{"Pen_Width"}, TTy::Char, [](K f) { return f.Has(TKvId::Pen); }},
    {{"Pen_Color"}, TTy::UInt, [](K f) { return f.Has(TKvId::Pen); }},
    {{"Draw_Color"}, TTy::UInt, [](K f) { return f.Has(TKvId::DrawColor); }},
    {{"Background_Color"}, TTy::UInt, [](K f) { return f.Has(TKvId::BackColor); }},
    {{"Thumb_Color"}, TTy::UInt, [](K f) { return f.Is("EveSlider"); }},
    {{"Transparent"}, TTy::Char, [](K f) { return f.Has(TKvId::Colors) && f.Is("EveSketch"); }},
    {{"Color"}, TTy::UInt, [](K f) { return f.Has(TKvId::Colors) && !f.Is("EveSketch"); }},
    {{"Press_Color"}, TTy::UInt,
     [](K f) { return f.Has(TKvId::Colors) && !f.IsAny("EveSketch", "ProgressBar", "EveProgressBar", "EveSpinner"); }},
    {{"ColorTo", "Press_ColorTo"}, TTy::UInt,
     [](K f) { return f.Has(TKvId::Colors) && f.IsAny("EveGradient", "Box", "Button", "EveButton", "EveKeys"); }},
    {{"Gradient"}, TTy::Char, [](K f) { return f.Has(TKvId::Colors) && f.IsAny("EveGradient", "Box", "Button"); }},
    {{"ColorFormat"}, TTy::Char, [](K f) { return f.Has(TKvId::ColorFormat); }},
    {{"Clear"}, TTy::Char, [](K f) { return f.Has(TKvId::Clear); }},
    {{"Source"}, TTy::Long, [](K f) { return f.Is("EveSketch"); }},
    {{"Style", "Scale"}, TTy::Char, [](K f) { return f.Is("EveSpinner"); }},
    {{"StateOFF_Caption", "StateON_Caption"}, TTy::ToggleCaption,
     [](K f) { return f.Has(TKvId::TextProperty) && f.Is("EveToggle"); }},
    {{"Caption"}, TTy::Caption, [](K f) { return f.Has(TKvId::TextProperty) && !f.IsAny("EveToggle", "EveNumber"); }},
    {{"Text_Length"}, TTy::Char, [](K f) { return f.Is("EveNumber"); }},
    {{"TextAlign"}, TTy::TextAlign, [](K f) { return f.Has(TKvId::TextProperty) && f.TextAligned; }},
    {{"FontName"}, TTy::Font, [](K f) { return f.Has(TKvId::TextProperty); }},
    {{"Font_Color"}, TTy::UInt, [](K f) { return f.Has(TKvId::TextProperty); }},
    {{"FontHandle"}, TTy::Char, [](K f) { return f.Has(TKvId::TextProperty); }},
    {{"Source"}, TTy::Long, [](K f) { return f.Has(TKvId::TextProperty); }},
    {{"Corner_Radius"}, TTy::Char, [](K f) { return f.Has(TKvId::CornerRadius); }},
    {{"Checked"}, TTy::Char, [](K f) { return f.Has(TKvId::Checked); }},
    {{"Hour", "Min", "Sec"}, TTy::Char, [](K f) { return f.Has(TKvId::Time); }},
    {{"Major", "Minor"}, TTy::Char, [](K f) { return f.Has(TKvId::Ticks); }},
    {{"Value"}, TTy::Value, [](K f) { return f.Has(TKvId::Value); }},
    {{"Signed"}, TTy::UChar, [](K f) { return f.Has(TKvId::Value) && f.Is("EveNumber"); }},
    {{"Range"}, TTy::UInt, [](K f) { return f.Has(TKvId::Range); }},
    {{"Size"}, TTy::UInt, [](K f) { return f.Has(TKvId::Size); }},
    {{"Min", "Max", "Position"}, TTy::UInt, [](K f) { return f.Is("ProgressBar"); }},
    {{"Show_Position", "Show_Percentage", "Smooth"}, TTy::Char, [](K f) { return f.Is("ProgressBar"); }},
    {{"State"}, TTy::UInt, [](K f) { return f.Is("EveToggle"); }},
    {{"Flat"}, TTy::Char, [](K f) { return f.Has(TKvId::Flat); }},
    {{"NoBackground"}, TTy::Char, [](K f) { return f.Has(TKvId::NoBackground); }},
    {{"NoPointer"}, TTy::Char, [](K f) { return f.Has(TKvId::NoPointer); }},
    {{"AutoSize"}, TTy::Char, [](K f) { return f.Has(TKvId::AutoSize); }},
    {{"HandsVisible"}, TTy::Char, [](K f) { return f.Has(TKvId::HourMinuteVisible); }},
    {{"SecsVisible"}, TTy::Char, [](K f) { return f.Has(TKvId::SecondVisible); }},
    {{"TicksVisible"}, TTy::Char, [](K f) { return f.Has(TKvId::TicksVisible); }},
    {{"RotationAngle", "RotationCenterLeft", "RotationCenterTop"}, TTy::Int, [](K f) { return f.Has(TKvId::Transform); }},
    {{"ScaleX", "ScaleY"}, TTy::Float, [](K f) { return f.Has(TKvId::Transform); }},
    {{"Active"}, TTy::Char, [](K f) { return f.Has(TKvId::Events); }},
    {{"OnUp", "OnDown", "OnClick", "OnPress"}, TTy::Event, [](K f) { return f.Has(TKvId::Events); }},
};

// Gathers everything the table conditions ask, so that they can stay plain functions without
// access to the generator. For a kind without a class it returns early with Row null.
TKindFacts FactsOf(const TCodeGeneratorAbstract& gen, int kind)
{
    TKindFacts f;
    f.Row = KindComponentClass(kind);
    if (!f.Row)
        return f;
    // Drops the first four characters of the class name; what is left is what Is() compares with
    // names such as "EveSketch".
    f.Class = f.Row->ClassName.mid(4);
    f.Constant = IsConstKind(kind);
    f.StaticScreens = gen.FHasStaticScreens;
    // The order, size, position and alignment questions are asked of a fresh component of the class.
    std::unique_ptr<TDiagramControl> fresh = CreateComponent(f.Row->ClassName, EmitFactoryContext(gen.Env));
    // If no component could be created the defaults stand: order, size and position fields are
    // present and there is no text alignment. The component lives only until this function
    // returns.
    if (fresh) {
        f.OrderField = HasOrderField(fresh.get());
        f.SizeFields = HasSizeFields(fresh.get());
        f.PositionFields = HasPositionFields(fresh.get());
        if (IKvTextProperty* t = Kv<IKvTextProperty>(fresh.get()))
            f.TextAligned = t->GetTextAlign() != TTextAlignment::_taNoAlignmentObject;
    }
    return f;
}

// A member as written: its name (C with the star where the pointer belongs to the name) and type per language.
struct TMemberText {
    QString CName, Name;
    TByLanguage<QString> Type;
};

// Turns a table name into the spelling and type for each language. CName may carry a star, because
// in C the pointer is written at the name ("char *Caption"), whereas Pascal and Basic put "^" into
// the type. All three type texts are filled in, and MemberLine later takes the one it needs.
TMemberText MemberText(const TCodeGeneratorAbstract& gen, const TKindFacts& f, const QString& name, TTy type,
                       const QString& coord)
{
    const QString q = CodeQualifier(gen);
    TMemberText m{name, name, {}};
    // Basic alone gets the trailing underscore, and only in Name. CName keeps the plain spelling,
    // which RecordMemberNames relies on.
    if (name == QLatin1String("Left"))
        m.Name = gen.D.Basic() ? QStringLiteral("Left_") : name;
    if (name == QLatin1String("Clear") && gen.D.Basic())
        m.Name = QStringLiteral("Clear_");
    auto set = [&](const TByLanguage<QString>& types) { m.Type = types; };
    const QString star = QStringLiteral("*") + name;
    switch (type) {
    case TTy::Char: set({.C = "char", .Pascal = "byte", .Basic = "byte"}); break;
    case TTy::UInt: set({.C = "unsigned int", .Pascal = "word", .Basic = "word"}); break;
    case TTy::Long: set({.C = "long", .Pascal = "longint", .Basic = "longint"}); break;
    case TTy::UChar: set({.C = "unsigned char", .Pascal = "byte", .Basic = "byte"}); break;
    // The coordinate type is handed in by the caller already in the target language, so one text
    // fills all three entries.
    case TTy::Coord: set({.C = coord, .Pascal = coord, .Basic = coord}); break;
    case TTy::Int: set({.C = "int", .Pascal = "integer", .Basic = "integer"}); break;
    case TTy::Float: set({.C = "float", .Pascal = "real", .Basic = "float"}); break;
    case TTy::TextAlign: set({.C = "TTextAlign", .Pascal = "TTextAlign", .Basic = "TTextAlign"}); break;
    // Only EveNumber gets a signed type; the other kinds with a value hold an unsigned one.
    case TTy::Value:
        if (f.Is("EveNumber"))
            set({.C = "signed long", .Pascal = "longint", .Basic = "longint"});
        else
            set({.C = "unsigned int", .Pascal = "word", .Basic = "word"});
        break;
    case TTy::Owner:
        // With static screens the record keeps a number under the table's name OwnerScreenID.
        // Without them it keeps a pointer, and both spellings change to OwnerScreen, so code that
        // looks up this member by name must expect either.
        if (f.StaticScreens) {
            set({.C = "unsigned int", .Pascal = "word", .Basic = "word"});
        } else {
            m.CName = QStringLiteral("*OwnerScreen");
            m.Name = QStringLiteral("OwnerScreen");
            set({.C = "TScreen", .Pascal = "TPointer", .Basic = "TPointer"});
        }
        break;
    case TTy::Picture:
    case TTy::Font:
        // With external resources the member is a plain TPointer value and CName keeps no star.
        // Otherwise it points to characters in code memory, for instance "const code char
        // *FontName" in C on an architecture other than 2 and 3.
        if (gen.FExternalResources) {
            set({.C = "TPointer", .Pascal = "TPointer", .Basic = "TPointer"});
        } else {
            // The Basic type for a font ends in a blank and the one for a picture does not;
            // MemberLine puts the type last, so the blank ends the line.
            m.CName = star;
            set({.C = q + " char", .Pascal = "^" + q + " char", .Basic = "^" + q + (type == TTy::Font ? " char " : " char")});
        }
        break;
    case TTy::Caption:
        m.CName = star;
        // The caption of a constant object is in code memory and its pointer type must say so;
        // that of a variable object is an ordinary character pointer.
        if (f.Constant)
            set({.C = q + " char", .Pascal = "^" + q + " char", .Basic = "^" + q + " char "});
        else
            set({.C = "char", .Pascal = "^char", .Basic = "^char"});
        break;
    case TTy::ToggleCaption:
        m.CName = star;
        // Same split as for Caption, but the Basic type is byte instead of char, and the Pascal
        // text for variable objects has a blank after "^".
        if (f.Constant)
            set({.C = q + " char", .Pascal = "^" + q + " char", .Basic = "^" + q + " byte "});
        else
            set({.C = "char", .Pascal = "^ char", .Basic = "^byte"});
        break;
    case TTy::Event:
        m.CName = star;
        // Constant objects point to the event record kept in code memory, variable objects to the
        // one in RAM. EmitRuntimeTypes declares both.
        if (f.Constant)
            set({.C = "TCEvent", .Pascal = "^TCEvent", .Basic = "^TCEvent"});
        else
            set({.C = "TEvent", .Pascal = "^TEvent", .Basic = "^TEvent"});
        break;
    }
    return m;
}

// Expands the table for one kind, in table order. The facts must have a Row, since nearly every
// condition calls Has().
std::vector<TMemberText> Members(const TCodeGeneratorAbstract& gen, const TKindFacts& f, const QString& coord)
{
    std::vector<TMemberText> members;
    for (const TMemberRow& row : MemberRows) {
        if (!row.Present(f))
            continue;
        for (const char* name : row.Names)
            if (name)
                members.push_back(MemberText(gen, f, QLatin1String(name), row.Type, coord));
    }
    return members;
}

// The C column: 12 with static screens, else 7, raised by the type texts the kind uses.
int CWidth(const TCodeGeneratorAbstract& gen, const TKindFacts& f)
{
    // For example "const code char" has 15 characters and "far const code char" 19, so on
    // architectures 2 and 3 the column of a constant kind moves four places to the right.
    const QString qChar = CodeQualifier(gen) + QStringLiteral(" char");
    int w = gen.FHasStaticScreens ? 12 : 7;
    auto raise = [&w](const QString& text) { w = std::max(w, int(text.size())); };
    if (f.Constant)
        raise(qChar);
    // A kind with colours but no text, picture or constant storage ends at 12, the length of
    // "unsigned int", even when the project has no static screens and starts from 7.
    if (f.Has(TKvId::Colors) || f.Has(TKvId::Pen))
        raise(QStringLiteral("unsigned int"));
    if (f.Has(TKvId::TextProperty))
        raise(gen.FExternalResources ? QStringLiteral("TPointer") : qChar);
    if (f.Has(TKvId::Picture)) {
        raise(qChar);
        raise(QStringLiteral("unsigned int"));
    }
    return w;
}

// The Basic and Pascal column: 13 with static screens, else 11, raised by the names that apply.
int NameWidth(const TCodeGeneratorAbstract& gen, const TKindFacts& f)
{
    // The width comes from this fixed list and not from the members actually written. Any kind
    // with Colors is raised to 13 for "Press_ColorTo", also one whose record lacks that member,
    // and a longer member such as RotationCenterLeft has no say. A row added to MemberRows
    // therefore does not move the column by itself.
    int w = gen.FHasStaticScreens ? 13 : 11;
    auto raise = [&w](bool applies, const char* name) {
        if (applies)
            w = std::max(w, int(qstrlen(name)));
    };
    raise(f.Has(TKvId::Visible), "Visible");
    raise(f.Has(TKvId::Events), "OnPress");
    raise(f.Has(TKvId::Bounds), "Height");
    raise(f.Has(TKvId::Colors), "Press_ColorTo");
    raise(f.Has(TKvId::BackColor), "Background_Color");
    // The three names are 11, 11 and 10 characters long, so this can only matter if the starting
    // width of 11 is lowered.
    if (f.Has(TKvId::TextProperty))
        raise(true, f.Is("EveToggle") ? "Right_Color" : f.Is("EveNumber") ? "Text_Length" : "Font_Color");
    raise(f.Has(TKvId::Pen), "Pen_Color");
    raise(f.Has(TKvId::Checked), "Checked");
    raise(f.Has(TKvId::CornerRadius), "Corner_Radius");
    raise(f.Has(TKvId::CircleBounds), "Radius");
    raise(f.Has(TKvId::Opacity), "Opacity");
    raise(f.Has(TKvId::Time), "Hour");
    raise(f.Has(TKvId::Ticks), "Major");
    raise(f.Has(TKvId::Ticks), "Minor");
    raise(f.Has(TKvId::Flat), "Flat");
    raise(f.Has(TKvId::NoBackground), "NoBackground");
    raise(f.Has(TKvId::NoPointer), "NoPointer");
    raise(f.Has(TKvId::AutoSize), "AutoSize");
    raise(f.Has(TKvId::HourMinuteVisible), "HandsVisible");
    raise(f.Has(TKvId::SecondVisible), "SecsVisible");
    raise(f.Has(TKvId::TicksVisible), "TicksVisible");
    raise(f.Has(TKvId::DrawColor), "Draw_Color");
    raise(f.Has(TKvId::ColorFormat), "ColorFormat");
    raise(f.Has(TKvId::Clear), gen.D.Basic() ? "Clear_" : "Clear");
    raise(f.Is("EveSketch"), "Status");
    raise(f.Is("EveSketch"), "Source");
    raise(f.Is("EveSpinner"), "Style");
    raise(f.Is("EveSpinner"), "Scale");
    raise(f.Has(TKvId::Value), "Value");
    raise(f.Has(TKvId::Value) && f.Is("EveNumber"), "Signed");
    raise(f.Has(TKvId::Range), "Range");
    raise(f.Has(TKvId::Size), "Size");
    // Only the first matching branch counts: 14 characters for a line, otherwise 13 for a picture.
    if (f.Is("Line"))
        raise(true, "Second_Point_X");
    else if (f.Has(TKvId::Picture))
        raise(true, "Picture_Ratio");
    else if (f.Is("Audio"))
        raise(true, "Buffer_Size");
    return w;
}

// The width means the type column in C and the name column in the other two, so it must come from
// CWidth or NameWidth to match. Pascal pads to w + 1 because the colon is part of the padded text:
// with w = 11, "Visible:" is filled to 12 characters, then a blank and the type follow.
QString MemberLine(const TCodeGeneratorAbstract& gen, const TMemberText& m, int w)
{
    const QString& type = gen.D.Of(m.Type);
    if (gen.D.C())
        return QStringLiteral("  ") + PadRight(type, w) + u' ' + m.CName + u';';
    if (gen.D.Basic())
        return QStringLiteral("  dim ") + PadRight(m.Name, w) + QStringLiteral(" as ") + type;
    return QStringLiteral("  ") + PadRight(m.Name + u':', w + 1) + u' ' + type + u';';
}

} // namespace

// The member names in record order, without the pointer star and the same for every language:
// Basic's Left_ is listed as Left. A kind without a component class gives an empty list.
QStringList RecordMemberNames(const TCodeGeneratorAbstract& gen, int kind)
{
    QStringList names;
    const TKindFacts f = FactsOf(gen, kind);
    if (!f.Row)
        return names;
    // The coordinate type ends up only in the type texts, which are not used here, so any text
    // would do.
    for (const TMemberText& m : Members(gen, f, QStringLiteral("int")))
        names << (m.CName.startsWith(u'*') ? m.CName.mid(1) : m.CName);
    return names;
}

// The order matters because the declarations build on each other: TPointer comes before TObjInfo,
// TObjInfo before TTouchStat, which contains one, and the event types before the object records
// that point to them.
void EmitCoreTypes(TCodeGeneratorAbstract& gen, const QString& coordinateType, TLineFile& file)
{
    const TEmitGeneration& g = gen.Env.Gen;
    // False only when the project uses variable objects and no constant ones. Constant objects
    // alone, a mixture of both, or no objects at all give the general TPointer form.
    const bool pointerObj = g.ConstantObjectsUsed || !g.VariableObjectsUsed;
    static const TTri head[] = {
        {.C = "typedef unsigned long TPointer;", .Pascal = "type TPointer   = dword;", .Basic = "typedef TPointer   as longword"},
        {.C = nullptr, .Pascal = "type TBytePtr   = ^byte;", .Basic = "typedef TBytePtr   as ^byte"},
        {.C = nullptr, .Pascal = "type TTextAlign = byte;", .Basic = "typedef TTextAlign as byte"},
        {.C = "", .Pascal = "", .Basic = ""},
        {.C = "typedef struct tagObjInfo {", .Pascal = "type TObjInfo = record", .Basic = "structure TObjInfo"},
    };
    for (const TTri& row : head)
        WriteTri(gen, file, row);
    // This one member depends on the project, which is why the fixed text is split into the tables
    // head and tail around it. In Pascal both forms are the same.
    if (pointerObj)
        WriteTri(gen, file, {.C = "  TPointer Obj;", .Pascal = "  Obj:    TPointer;", .Basic = "  dim Obj   as TPointer"});
    else
        WriteTri(gen, file, {.C = "  void     *Obj;", .Pascal = "  Obj:    TPointer;", .Basic = "  dim Obj   as TBytePtr"});
    static const TTri tail[] = {
        {.C = "  char     Type;", .Pascal = "  Type_:  byte;", .Basic = "  dim Type  as byte"},
        {.C = "  char     Order;", .Pascal = "  Order:  byte;", .Basic = "  dim Order as byte"},
        {.C = "  char     Flags;", .Pascal = "  Flags:  byte;", .Basic = "  dim Flags as byte"},
        {.C = "", .Pascal = "", .Basic = ""},
        {.C = "  char     HitTag;", .Pascal = "  HitTag: byte;", .Basic = "  dim HitTag as byte"},
        {.C = "  int      HitX;", .Pascal = "  HitX:   integer;", .Basic = "  dim HitX   as integer"},
        {.C = "  int      HitY;", .Pascal = "  HitY:   integer;", .Basic = "  dim HitY   as integer"},
        {.C = "} TObjInfo;", .Pascal = "end;", .Basic = "end structure"},
        {.C = nullptr, .Pascal = "type TObjInfoPtr = ^TObjInfo;", .Basic = "typedef TObjInfoPtr as ^TObjInfo"},
        {.C = "", .Pascal = "", .Basic = ""},
        {.C = "typedef struct tagTouchStat {", .Pascal = "type TTouchStat = record", .Basic = "structure TTouchStat"},
        {.C = "  char Pressed;", .Pascal = "  Pressed: byte;", .Basic = "  dim Pressed as byte"},
        {.C = "", .Pascal = "", .Basic = ""},
        {.C = "  char Tag;", .Pascal = "  Tag: byte;", .Basic = "  dim Tag as byte"},
        {.C = "  int  X;", .Pascal = "  X:   integer;", .Basic = "  dim X   as integer"},
        {.C = "  int  Y;", .Pascal = "  Y:   integer;", .Basic = "  dim Y   as integer"},
        {.C = "", .Pascal = "", .Basic = ""},
        {.C = "  TObjInfo ActObjInfo;", .Pascal = "  ActObjInfo: TObjInfo;", .Basic = "  dim ActObjInfo as TObjInfo"},
        {.C = "} TTouchStat;", .Pascal = "end;", .Basic = "end structure"},
        {.C = "", .Pascal = "", .Basic = ""},
    };
    for (const TTri& row : tail)
        WriteTri(gen, file, row);
    EmitRuntimeTypes(gen, file);
    EmitRectTypes(gen, coordinateType, file);
    // Goes by ascending kind number with MaxMember included, so the order of the records does not
    // depend on the order in which objects were added.
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (g.UsedObjectsTypes.Contains(kind))
            EmitObjectRecordType(gen, kind, coordinateType, file);
}

namespace {

// The closing of a record kept in code memory: Basic "end structure " + Q, Pascal "end; code;" ("end; code; far;").
QString CodeRecordClosing(const TCodeGeneratorAbstract& gen)
{
    // Serves Basic and Pascal only, which name the memory at the end of a record. C names it at
    // the start, so callers choose their own closing line there.
    if (gen.D.Basic())
        return QStringLiteral("end structure ") + CodeQualifier(gen);
    return Far(gen) ? QStringLiteral("end; code; far;") : QStringLiteral("end; code;");
}

// Shared by TCEvent and TEvent, which keeps the two records alike member for member; they differ
// only in where they are stored.
void EmitEventMembers(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const std::pair<const char*, const char*> members[] = {{"Action", "TEvtAction"}, {"Sound", "TEvtSound"}};
    // The widths fit the longest text: 10 for "TEvtAction" in C, 6 for "Action" in Basic and 7 for
    // "Action:" in Pascal.
    for (const auto& [name, type] : members) {
        const QString n = QLatin1String(name), t = QLatin1String(type);
        if (gen.D.C())
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(t, 10) + u' ' + n + u';');
        else if (gen.D.Basic())
            gen.WriteLine(file, QStringLiteral("  dim ") + PadRight(n, 6) + QStringLiteral(" as ") + t
                                    + (n == QLatin1String("Sound") ? QStringLiteral(" ") : QString()));
        else
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(n + u':', 7) + u' ' + t + u';');
    }
}

} // namespace

// Declares the handler and event types that the object records refer to. C names a function
// pointer in one typedef; Pascal and Basic first name the procedure type and then a pointer to it,
// hence the null C entries. TEvtAction and TEvtSound must come before the event records, which
// hold one of each.
void EmitRuntimeTypes(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    static const TTri head[] = {
        {.C = "typedef void (*TDrawHandler)(TPointer aObj);", .Pascal = "type TDrawHandlerProc = Procedure(aObj: TPointer);",
         .Basic = "typedef TDrawHandlerProc as procedure(dim aObj as TPointer)"},
        {.C = nullptr, .Pascal = "type TDrawHandler     = ^TDrawHandlerProc;", .Basic = "typedef TDrawHandler as ^TDrawHandlerProc"},
        {.C = "", .Pascal = "", .Basic = ""},
        {.C = "typedef void (*TEvtAction)();", .Pascal = "type TEvtActionProc = procedure();", .Basic = "typedef TEvtActionProc as procedure()"},
        {.C = nullptr, .Pascal = "type TEvtAction     = ^TEvtActionProc;", .Basic = "typedef TEvtAction as ^TEvtActionProc"},
        {.C = "", .Pascal = "", .Basic = ""},
        {.C = "typedef struct tagEvtSound {", .Pascal = "type TEvtSound = record", .Basic = "structure TEvtSound"},
        {.C = "  char SndAct;", .Pascal = "  SndAct: byte;", .Basic = "  dim SndAct as byte"},
        {.C = "  char Effect;", .Pascal = "  Effect: byte;", .Basic = "  dim Effect as byte"},
        {.C = "  char Pitch;", .Pascal = "  Pitch:  byte;", .Basic = "  dim Pitch  as byte"},
        {.C = "  char Volume;", .Pascal = "  Volume: byte;", .Basic = "  dim Volume as byte"},
        {.C = "} TEvtSound;", .Pascal = "end;", .Basic = "end structure"},
        {.C = "", .Pascal = "", .Basic = ""},
    };
    for (const TTri& row : head)
        WriteTri(gen, file, row);
    // C is spelled out here because CodeQualifier would add the word "code", which this typedef
    // does not have.
    if (gen.D.C())
        gen.WriteLine(file, Far(gen) ? QStringLiteral("typedef const far struct tagCEvent {")
                                     : QStringLiteral("typedef const struct tagCEvent {"));
    else
        WriteTri(gen, file, {.C = nullptr, .Pascal = "type TCEvent = record", .Basic = "structure TCEvent "});
    EmitEventMembers(gen, file);
    gen.WriteLine(file, gen.D.C() ? QStringLiteral("} TCEvent;") : CodeRecordClosing(gen));
    gen.WriteLine(file, QString());
    WriteTri(gen, file, {.C = "typedef struct tagEvent {", .Pascal = "type TEvent = record", .Basic = "structure TEvent"});
    EmitEventMembers(gen, file);
    WriteTri(gen, file, {.C = "} TEvent;", .Pascal = "end;", .Basic = "end structure"});
    gen.WriteLine(file, QString());
}

// Writes the same rectangle twice, first as TCRect for code memory and then as TRect for RAM.
// Pascal and Basic also get a pointer type after each; C needs none, as it can write the star
// where the type is used.
void EmitRectTypes(TCodeGeneratorAbstract& gen, const QString& coordinateType, TLineFile& file)
{
    // One lambda writes the members of both records, so they cannot drift apart. Only Basic needs
    // the renamed Left_, as in the object records. C lines are not padded, because each has the
    // same type in front.
    auto members = [&] {
        for (const char* name : {"Left", "Top", "Width", "Height"}) {
            QString n = QLatin1String(name);
            if (gen.D.C())
                gen.WriteLine(file, QStringLiteral("  ") + coordinateType + u' ' + n + u';');
            else if (gen.D.Basic())
                gen.WriteLine(file, QStringLiteral("  dim ") + PadRight(n == QLatin1String("Left") ? QStringLiteral("Left_") : n, 6)
                                        + QStringLiteral(" as ") + coordinateType);
            else
                gen.WriteLine(file, QStringLiteral("  ") + PadRight(n + u':', 7) + u' ' + coordinateType + u';');
        }
    };
    if (gen.D.C())
        gen.WriteLine(file, Far(gen) ? QStringLiteral("typedef const far struct tagCRect {")
                                     : QStringLiteral("typedef const struct tagCRect {"));
    else
        WriteTri(gen, file, {.C = nullptr, .Pascal = "type TCRect = record", .Basic = "structure TCRect"});
    members();
    gen.WriteLine(file, gen.D.C() ? QStringLiteral("} TCRect;") : CodeRecordClosing(gen));
    WriteTri(gen, file, {.C = nullptr, .Pascal = "type TCRectPtr = ^TCRect;", .Basic = "typedef TCRectPtr as ^TCRect"});
    gen.WriteLine(file, QString());
    WriteTri(gen, file, {.C = "typedef struct tagRect {", .Pascal = "type TRect = record", .Basic = "structure TRect"});
    members();
    WriteTri(gen, file, {.C = "} TRect;", .Pascal = "end;", .Basic = "end structure"});
    WriteTri(gen, file, {.C = nullptr, .Pascal = "type TRectPtr = ^TRect;", .Basic = "typedef TRectPtr as ^TRect"});
    gen.WriteLine(file, QString());
}

// Writes the complete record of one kind, or nothing at all when the kind has no component class.
// CWidth and Members must get the same facts, which is why FactsOf is called once at the top.
void EmitObjectRecordType(TCodeGeneratorAbstract& gen, int kind, const QString& coordinateType, TLineFile& file)
{
    const TKindFacts f = FactsOf(gen, kind);
    if (!f.Row)
        return;
    const QString t = ObjectTypeName(kind);
    const QString q = CodeQualifier(gen);
    // The struct tag is the type name with its first letter replaced by "tag", so TBox would
    // become tagBox. In C the storage words of a constant kind stand before "struct", whereas the
    // other languages put them on the closing line.
    if (gen.D.C())
        gen.WriteLine(file, QStringLiteral("typedef ") + (f.Constant ? q + u' ' : QString()) + QStringLiteral("struct tag")
                                + t.mid(1) + QStringLiteral(" {"));
    else if (gen.D.Basic())
        gen.WriteLine(file, QStringLiteral("structure ") + t);
    else
        gen.WriteLine(file, QStringLiteral("type ") + t + QStringLiteral(" = record"));
    const int w = gen.D.C() ? CWidth(gen, f) : NameWidth(gen, f);
    for (const TMemberText& m : Members(gen, f, coordinateType))
        gen.WriteLine(file, MemberLine(gen, m, w));
    if (gen.D.C()) {
        gen.WriteLine(file, QStringLiteral("} ") + t + u';');
    } else if (gen.D.Basic()) {
        // The pointer type can only follow the closed record, since it refers to it by name.
        gen.WriteLine(file, f.Constant ? QStringLiteral("end structure ") + q : QStringLiteral("end structure"));
        gen.WriteLine(file, QStringLiteral("typedef ") + t + QStringLiteral("Ptr as ^") + t);
    } else {
        // The closing line of a variable record keeps the blank after "end;", which belongs to the
        // text written.
        gen.WriteLine(file, f.Constant ? QStringLiteral("end; ") + (Far(gen) ? QStringLiteral("code; far;") : QStringLiteral("code;"))
                                       : QStringLiteral("end; "));
        gen.WriteLine(file, QStringLiteral("type ") + t + QStringLiteral("Ptr = ^") + t + u';');
    }
    gen.WriteLine(file, QString());
}

// Writes only the members of a screen structure; its opening and closing lines are up to the
// caller. After the fixed size fields comes a count and a list for each kind in the set, then the
// resource, animation and event fields.
void EmitScreenStructFields(TCodeGeneratorAbstract& gen, TLineFile& file, TObjectKindSet kinds, bool withStatic,
                            bool constantEvents)
{
    const QString q = CodeQualifier(gen);
    const TEveDialect& d = gen.D;
    // The minimum is the longest fixed text of the column: 14 for "unsigned short" in C, 17 for
    // "SniffObjectEvents" in Basic and 18 with the colon in Pascal. List names add 5 for "Count"
    // or 6 for "Count:", so a Basic list name of 15 characters widens the column to 20.
    const int w = d.C() ? std::max(14, MaxTypeNameLength(kinds))
                 : d.Basic() ? std::max(17, MaxListNameLength(kinds) + 5)
                              : std::max(18, MaxListNameLength(kinds) + 6);
    // One member of a plain type, its type per language.
    auto plain = [&](const QString& name, const TByLanguage<const char*>& types) {
        const QLatin1String type(d.Of(types));
        if (d.C())
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(type, w) + u' ' + name + u';');
        else if (d.Basic())
            gen.WriteLine(file, QStringLiteral("  dim ") + PadRight(name, w) + QStringLiteral(" as ") + type);
        else
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(name + u':', w) + u' ' + type + u';');
    };
    // Present only when the caller asks for the static form; Basic writes the name with an
    // underscore.
    if (withStatic)
        plain(d.Basic() ? QStringLiteral("Static_") : QStringLiteral("Static"), {.C = "unsigned short", .Pascal = "byte", .Basic = "byte"});
    plain(QStringLiteral("Color"), {.C = "unsigned int", .Pascal = "word", .Basic = "word"});
    plain(QStringLiteral("Width"), {.C = "unsigned int", .Pascal = "word", .Basic = "word"});
    plain(QStringLiteral("Height"), {.C = "unsigned int", .Pascal = "word", .Basic = "word"});
    plain(QStringLiteral("ObjectsCount"), {.C = "unsigned short", .Pascal = "byte", .Basic = "byte"});
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        if (!kinds.Contains(kind))
            continue;
        const QString l = ObjectListName(kind), t = ObjectTypeName(kind);
        if (d.C()) {
            // Padding to w + 1 replaces the separate blank that plain() writes, so the name starts
            // in the same column as the others.
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(QStringLiteral("unsigned short"), w + 1) + l + QStringLiteral("Count;"));
            // Reads as a pointer to a table in code memory whose entries point to the objects. The
            // qualifier between the stars belongs to the table of pointers, not to the objects.
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(t, w + 1) + u'*' + q + QStringLiteral(" *") + l + u';');
        } else {
            // The C entry is empty because this branch is never taken for C; the same goes for
            // EveAnimation below.
            plain(l + QStringLiteral("Count"), {.C = "", .Pascal = "byte", .Basic = "byte"});
            if (d.Basic())
                gen.WriteLine(file, QStringLiteral("  dim ") + PadRight(l, w + 1) + QStringLiteral(" as ^") + q + QStringLiteral(" ^") + t);
            else
                gen.WriteLine(file, QStringLiteral("  ") + PadRight(l + u':', w + 1) + QStringLiteral(" ^") + q + QStringLiteral(" ^") + t + u';');
        }
    }
    plain(QStringLiteral("DynResStart"), {.C = "unsigned long", .Pascal = "dword", .Basic = "longword"});
    plain(QStringLiteral("Active"), {.C = "unsigned short", .Pascal = "byte", .Basic = "byte"});
    // The field exists only if a kind that needs animation is used, so code that accesses it has
    // to be generated under the same condition.
    if (UsesEveAnimationKinds(gen.Env)) {
        if (d.C())
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(QStringLiteral("unsigned short"), w) + QStringLiteral(" **EveAnimation;"));
        else
            plain(QStringLiteral("EveAnimation"), {.C = "", .Pascal = "^^byte", .Basic = "^^byte"});
    }
    plain(QStringLiteral("SniffObjectEvents"), {.C = "unsigned short", .Pascal = "byte", .Basic = "byte"});
    const QString event = constantEvents ? QStringLiteral("TCEvent") : QStringLiteral("TEvent");
    for (const char* name : {"OnUp", "OnDown", "OnTagChange", "OnPress"}) {
        const QString n = QLatin1String(name);
        // The static form takes precedence: its event fields are plain TPointer values and
        // constantEvents has no effect. Otherwise the flag chooses between pointers to TCEvent and
        // to TEvent.
        if (withStatic) {
            plain(n, {.C = "TPointer", .Pascal = "TPointer", .Basic = "TPointer"});
        } else if (d.C()) {
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(event, w) + QStringLiteral(" *") + n + u';');
        } else if (d.Basic()) {
            gen.WriteLine(file, QStringLiteral("  dim ") + PadRight(n, w) + QStringLiteral(" as ^") + event);
        } else {
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(n + u':', w) + QStringLiteral(" ^") + event + u';');
        }
    }
}

// C needs these names before the structures are complete, for instance for the member "TScreen
// *OwnerScreen" in the object records. Each line depends on its own flag, so a project with both
// sorts of screen gets all three and one with neither gets an empty list.
QStringList CScreenForwardDeclarations(const TCodeGeneratorAbstract& gen)
{
    QStringList lines;
    if (gen.FHasStaticScreens)
        lines << QStringLiteral("typedef ") + CodeQualifier(gen) + QStringLiteral(" struct CScreen TCScreen;");
    if (gen.FHasDynamicScreens)
        lines << QStringLiteral("typedef struct Screen TScreen;");
    if (gen.FHasStaticScreens)
        lines << QStringLiteral("typedef struct MyScreen TMyScreen;");
    return lines;
}

QString CTextAlignEnumeration()
{
    // C numbers the names from 0, so taNone is 0 and taRightX is 6; inserting a name would shift
    // those after it. EmitCoreTypes declares TTextAlign as a byte for Pascal and Basic and writes
    // nothing for C, so this line has to come before any C record with a TextAlign member.
    return QStringLiteral("typedef enum {taNone, taLeft, taCenter, taRight, taCenterX, taCenterY, taRightX} TTextAlign;");
}
