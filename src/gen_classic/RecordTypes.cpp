/*
 * Writes the type definitions of the generated objects in C, Pascal or Basic: a record per used
 * kind and the members of a screen record. WriteObjectTypes hands the used kinds to
 * WriteRecordType, which takes the ordered names of FieldList and has FieldLine turn them into
 * text. FieldLine asks Overrides first, then picks a key by screen form, constant kind and far
 * memory, and reads the line from FieldLines. Kinds 1 to 20 come in pairs, an odd ordinary kind
 * and the even constant one after it, sharing one field list; 21 to 23 stand alone.
 */
#include "gen_classic/RecordTypes.h"

#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"

#include "emit/TextHelpers.h"

#include <cstring>

namespace {

// One field line per dialect; "%1" stands for the coordinate type. Null: the kind gives its own line.
struct TFieldLine {
    // The lookup key, matched exactly and not always the member's name in the output: CaptionConst
    // still writes a member called Caption, and FontName writes Fontname in Pascal and Basic.
    const char* Name;
    TByLanguage<const char*> Line;
};

// FindField returns the first match, so a second row with the same key would never be reached.
// FieldLine builds the keys FontNameFar and Picture_NameFar by adding Far to the field name;
// renaming such a row here alone would drop the member from the records without an error.
const TFieldLine FieldLines[] = {
    {"OwnerID",
     {.C = "  unsigned int  OwnerScreenID;", .Pascal = "  OwnerScreenID        : word;", .Basic = "  dim OwnerScreenID        as word"}},
    {"OwnerPtr",
     {.C = "  TScreen*  OwnerScreen;", .Pascal = "  OwnerScreenAddress   : ^byte;", .Basic = "  dim OwnerScreenAddress   as ^byte"}},
    {"Order",
     {.C = "  char          Order;", .Pascal = "  Order                : byte;", .Basic = "  dim Order                as byte"}},
    {"Left",
     {.C = "  %1  Left;", .Pascal = "  Left                 : %1;", .Basic = "  dim Left_                as %1"}},
    {"Top",
     {.C = "  %1  Top;", .Pascal = "  Top                  : %1;", .Basic = "  dim Top                  as %1"}},
    {"Width",
     {.C = "  %1  Width;", .Pascal = "  Width                : %1;", .Basic = "  dim Width                as %1"}},
    {"Height",
     {.C = "  %1  Height;", .Pascal = "  Height               : %1;", .Basic = "  dim Height               as %1"}},
    {"Radius",
     {.C = "  %1  Radius;", .Pascal = "  Radius               : %1;", .Basic = "  dim Radius               as %1"}},
    {"First_Point_X",
     {.C = "  %1  First_Point_X;", .Pascal = "  First_Point_X        : %1;", .Basic = "  dim First_Point_X        as %1"}},
    {"First_Point_Y",
     {.C = "  %1  First_Point_Y;", .Pascal = "  First_Point_Y        : %1;", .Basic = "  dim First_Point_Y        as %1"}},
    {"Second_Point_X",
     {.C = "  %1  Second_Point_X;", .Pascal = "  Second_Point_X       : %1;", .Basic = "  dim Second_Point_X       as %1"}},
    {"Second_Point_Y",
     {.C = "  %1  Second_Point_Y;", .Pascal = "  Second_Point_Y       : %1;", .Basic = "  dim Second_Point_Y       as %1"}},
    {"Pen_Width",
     {.C = "  char          Pen_Width;", .Pascal = "  Pen_Width            : byte;", .Basic = "  dim Pen_Width            as byte"}},
    {"Pen_Color",
     {.C = "  unsigned int  Pen_Color;", .Pascal = "  Pen_Color            : word;", .Basic = "  dim Pen_Color            as word"}},
    {"Visible",
     {.C = "  char          Visible;", .Pascal = "  Visible              : byte;", .Basic = "  dim Visible              as byte"}},
    {"Active",
     {.C = "  char          Active;", .Pascal = "  Active               : byte;", .Basic = "  dim Active               as byte"}},
    {"Checked",
     {.C = "  char          Checked;", .Pascal = "  Checked               : byte;", .Basic = "  dim Checked               as byte"}},
    {"Transparent",
     {.C = "  char          Transparent;", .Pascal = "  Transparent          : byte;", .Basic = "  dim Transparent          as byte"}},
    {"Caption",
     {.C = "  char          *Caption;", .Pascal = "  Caption              : ^char;", .Basic = "  dim Caption              as ^char"}},
    {"CaptionConst",
     {.C = nullptr, .Pascal = "  Caption              : ^ const char;", .Basic = "  dim Caption              as ^ const char"}},
    {"CaptionConstFar",
     {.C = nullptr, .Pascal = "  Caption              : ^ const far char;", .Basic = "  dim Caption              as ^ const far char"}},
    {"TextAlign",
     {.C = "  TTextAlign    TextAlign;", .Pascal = "  TextAlign            : byte;", .Basic = "  dim TextAlign            as byte"}},
    {"TextAlignVertical",
     {.C = "  TTextAlignVertical TextAlignVertical;", .Pascal = "  TextAlignVertical    : byte;", .Basic = "  dim TextAlignVertical    as byte"}},
    {"FontName",
     {.C = "  const char    *FontName;", .Pascal = "  Fontname             : ^ const byte;", .Basic = "  dim Fontname             as ^ const byte"}},
    {"FontNameFar",
     {.C = "  const far char    *FontName;", .Pascal = "  Fontname             : ^ const far byte;", .Basic = "  dim Fontname             as ^ const far byte"}},
    {"Font_Color",
     {.C = "  unsigned int  Font_Color;", .Pascal = "  Font_Color           : word;", .Basic = "  dim Font_Color           as word"}},
    {"VerticalText",
     {.C = "  char          VerticalText;", .Pascal = "  VerticalText         : byte;", .Basic = "  dim VerticalText         as byte"}},
    {"Picture_Name",
     {.C = "  const char    *Picture_Name;", .Pascal = "  Picture_Name         : ^ const byte;", .Basic = "  dim Picture_Name         as ^ const byte"}},
    {"Picture_NameFar",
     {.C = "  const far char    *Picture_Name;", .Pascal = "  Picture_Name         : ^ const far byte;", .Basic = "  dim Picture_Name         as ^ const far byte"}},
    {"Picture_Type",
     {.C = "  char          Picture_Type;", .Pascal = "  Picture_Type         : byte;", .Basic = "  dim Picture_Type         as byte"}},
    {"Picture_Ratio",
     {.C = "  char          Picture_Ratio;", .Pascal = "  Picture_Ratio        : byte;", .Basic = "  dim Picture_Ratio        as byte"}},
    {"Gradient",
     {.C = "  char          Gradient;", .Pascal = "  Gradient             : byte;", .Basic = "  dim Gradient             as byte"}},
    {"Gradient_Orientation",
     {.C = "  char          Gradient_Orientation;", .Pascal = "  Gradient_Orientation : byte;", .Basic = "  dim Gradient_Orientation as byte"}},
    {"Gradient_Start_Color",
     {.C = "  unsigned int  Gradient_Start_Color;", .Pascal = "  Gradient_Start_Color : word;", .Basic = "  dim Gradient_Start_Color as word"}},
    {"Gradient_End_Color",
     {.C = "  unsigned int  Gradient_End_Color;", .Pascal = "  Gradient_End_Color   : word;", .Basic = "  dim Gradient_End_Color   as word"}},
    {"Color",
     {.C = "  unsigned int  Color;", .Pascal = "  Color                : word;", .Basic = "  dim Color                as word"}},
    {"Background_Color",
     {.C = "  unsigned int  Background_Color;", .Pascal = "  Background_Color     : word;", .Basic = "  dim Background_Color     as word"}},
    {"Rounded",
     {.C = "  char          Rounded;", .Pascal = nullptr, .Basic = "  dim Rounded              as byte"}},
    {"Corner_Radius",
     {.C = "  char          Corner_Radius;", .Pascal = nullptr, .Basic = "  dim Corner_Radius        as byte"}},
    {"PressColEnabled",
     {.C = "  char          PressColEnabled;", .Pascal = "  PressColEnabled      : byte;", .Basic = "  dim PressColEnabled      as byte"}},
    {"Press_Color",
     {.C = "  unsigned int  Press_Color;", .Pascal = "  Press_Color          : word;", .Basic = "  dim Press_Color          as word"}},
    {"Min",
     {.C = "  unsigned int  Min;", .Pascal = nullptr, .Basic = "  dim Min                  as word"}},
    {"Max",
     {.C = "  unsigned int  Max;", .Pascal = "  Max                  : word;", .Basic = "  dim Max                  as word"}},
    {"Position",
     {.C = "  unsigned int  Position;", .Pascal = nullptr, .Basic = "  dim Position             as word"}},
    {"Prev_Position",
     {.C = "  unsigned int  Prev_Position;", .Pascal = nullptr, .Basic = "  dim Prev_Position        as word"}},
    {"Show_Position",
     {.C = "  char          Show_Position;", .Pascal = nullptr, .Basic = "  dim Show_Position        as byte"}},
    {"Show_Percentage",
     {.C = "  char          Show_Percentage;", .Pascal = nullptr, .Basic = "  dim Show_Percentage      as byte"}},
    {"Smooth",
     {.C = "  char          Smooth;", .Pascal = nullptr, .Basic = "  dim Smooth               as byte"}},
    {"OnUpPtr",
     {.C = "  void          (*OnUpPtr)();", .Pascal = "  OnUpPtr              : ^TOnEventPtr;", .Basic = "  dim OnUpPtr              as ^TOnEventPtr"}},
    {"OnDownPtr",
     {.C = "  void          (*OnDownPtr)();", .Pascal = "  OnDownPtr            : ^TOnEventPtr;", .Basic = "  dim OnDownPtr            as ^TOnEventPtr"}},
    {"OnClickPtr",
     {.C = "  void          (*OnClickPtr)();", .Pascal = "  OnClickPtr           : ^TOnEventPtr;", .Basic = "  dim OnClickPtr           as ^TOnEventPtr"}},
    {"OnPressPtr",
     {.C = "  void          (*OnPressPtr)();", .Pascal = "  OnPressPtr           : ^TOnEventPtr;", .Basic = "  dim OnPressPtr           as ^TOnEventPtr"}},
};

// Compares the names with their case. FieldLine turns a null result into no line, while
// WriteRecordType dereferences the result for the four event pointers, whose rows must therefore
// stay in the table.
const TFieldLine* FindField(const char* name)
{
    for (const TFieldLine& f : FieldLines)
        if (std::strcmp(f.Name, name) == 0)
            return &f;
    return nullptr;
}

// Lines of one kind that differ from the dictionary.
struct TFieldOverride {
    int Kind;      // the ordinary kind; its constant kind shares the override
    const char* Field;
    TLanguage Language;
    const char* Line;
};

// Where FieldLines has a null Pascal line, the row here is the sole source of the member: a kind
// that gains Corner_Radius, Rounded or Min needs its own Pascal row, or the member is left out
// without an error. The tabs and blanks are output text. A row is returned whole, so a %1 in it
// would not be replaced by the coordinate type.
const TFieldOverride Overrides[] = {
    {3, "TextAlign", TLanguage::Basic, "  dim TextAlign            as  byte"},
    {11, "TextAlign", TLanguage::C, "  TTextAlign     TextAlign;"},
    {3, "Corner_Radius", TLanguage::Pascal, "  Corner_Radius\t    \t: byte;"},
    {15, "Corner_Radius", TLanguage::Pascal, "  Corner_Radius\t\t   \t: byte;"},
    {21, "Rounded", TLanguage::Pascal, "  Rounded\t\t\t    \t  : byte;"},
    {21, "Corner_Radius", TLanguage::Pascal, "  Corner_Radius\t\t\t  : byte;"},
    {23, "Corner_Radius", TLanguage::Pascal, "  Corner_Radius\t\t\t  : byte;"},
    {23, "Min", TLanguage::Pascal, "  Min\t\t\t\t\t\t\t\t\t: word;"},
    {23, "Position", TLanguage::Pascal, "  Position\t\t\t\t\t\t\t: word;"},
    {23, "Prev_Position", TLanguage::Pascal, "  Prev_Position  \t\t\t: word;"},
    {23, "Show_Position", TLanguage::Pascal, "  Show_Position\t\t\t\t: byte;"},
    {23, "Show_Percentage", TLanguage::Pascal, "  Show_Percentage\t  \t: byte;"},
    {23, "Smooth", TLanguage::Pascal, "  Smooth\t\t\t\t\t\t  \t: byte;"},
    {23, "Rounded", TLanguage::Pascal, "  Rounded\t\t\t\t      : byte;"},
};

// The C caption line of a constant kind (ordinary form, far form).
struct TConstCaption {
    int Kind;
    const char* Line;
    const char* FarLine;
};
// The rows are the constant partners of 1, 3, 5 and 11, the paired kinds whose field list holds
// Caption. A further constant kind with a caption needs a row too: without one FieldLine falls
// back to CaptionConst or CaptionConstFar, whose C line is null, and the C record loses its
// caption.
const TConstCaption ConstCaptions[] = {
    {2, "  const char          *Caption;", "  const far char      *Caption;"},
    {4, "  const char          *Caption;", "  const far char          *Caption;"},
    {6, "  const char          *Caption;", "  const far char          *Caption;"},
    {12, "  const char          *Caption;", "  const far char      *Caption;"},
};

// The fields of each ordinary kind, in order ("Owner" and "Caption" choose their form; "Events" the four
// event pointers; "BasicBackground" a Background_Color field that only Basic writes).
const char* FieldList(int kind)
{
    // The order of the names is the order of the members in the generated record, so moving one
    // changes the layout for both kinds of a pair. The list is split at blanks: a string piece
    // that continues on the next line must end with one, or two names would run together and both
    // members would be lost.
    switch (kind) {
    case 1:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Active Transparent Caption TextAlign "
               "TextAlignVertical FontName Font_Color VerticalText Gradient Gradient_Orientation Gradient_Start_Color "
               "Gradient_End_Color Color PressColEnabled Press_Color Events";
    case 3:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Active Transparent Caption TextAlign "
               "TextAlignVertical FontName Font_Color VerticalText Gradient Gradient_Orientation Gradient_Start_Color "
               "Gradient_End_Color Color Corner_Radius PressColEnabled Press_Color Events";
    case 5:
        return "Owner Order Left Top Width Height Caption FontName Font_Color VerticalText Visible Active Events";
    case 7:
        return "Owner Order Left Top Width Height Picture_Name Visible Active Picture_Type Picture_Ratio Events";
    case 9:
        return "Owner Order Left Top Radius Pen_Width Pen_Color Visible Active Transparent Gradient "
               "Gradient_Orientation Gradient_Start_Color Gradient_End_Color Color PressColEnabled Press_Color Events";
    case 11:
        return "Owner Order Left Top Radius Pen_Width Pen_Color Visible Active Transparent Caption TextAlign "
               "TextAlignVertical FontName Font_Color VerticalText Gradient Gradient_Orientation Gradient_Start_Color "
               "Gradient_End_Color Color PressColEnabled Press_Color Events";
    case 13:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Active Transparent Gradient "
               "Gradient_Orientation Gradient_Start_Color Gradient_End_Color Color PressColEnabled Press_Color Events";
    case 15:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Active Transparent Gradient "
               "Gradient_Orientation Gradient_Start_Color Gradient_End_Color Color Corner_Radius PressColEnabled "
               "Press_Color Events";
    case 17:
        return "Owner Order First_Point_X First_Point_Y Second_Point_X Second_Point_Y Pen_Width Visible Color";
    case 19:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Active Transparent Gradient "
               "Gradient_Orientation Gradient_Start_Color Gradient_End_Color Color Press_Color Events";
    // BasicBackground stands here because this kind has a Background_Color member in Basic alone;
    // kind 22 lists Background_Color itself and gets it in the three languages.
    case 21:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Active Checked Transparent Caption "
               "TextAlign FontName Font_Color Gradient Gradient_Orientation Gradient_Start_Color Gradient_End_Color "
               "Color BasicBackground Rounded Corner_Radius PressColEnabled Press_Color Events";
    // 22 is even but not the constant partner of 21: pairing stops at 20, so it needs a list of
    // its own.
    case 22:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Active Checked Transparent Caption "
               "TextAlign FontName Font_Color Gradient Gradient_Orientation Gradient_Start_Color Gradient_End_Color "
               "Color Background_Color PressColEnabled Press_Color Events";
    case 23:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Transparent Caption FontName Font_Color "
               "Gradient Gradient_Orientation Gradient_Start_Color Gradient_End_Color Color Background_Color Min Max "
               "Position Prev_Position Show_Position Show_Percentage Smooth Rounded Corner_Radius";
    // An even kind up to 20, other than through its ordinary partner, also lands here, so callers
    // must pass the ordinary kind. The empty list gives a record with a head and a tail but no
    // members.
    default: return "";
    }
}

QString Pick(const TClassicDialect& d, const TFieldLine& f)
{
    const char* line = d.Of(f.Line);
    return line ? QString::fromLatin1(line) : QString();
}

// Turns one name of FieldList into the line for this language and memory form, or a null string
// when the record has no such member there. The order of the steps matters: an override wins over
// the dictionary, and it is looked up by the list name, before that name is changed into a key.
QString FieldLine(const TClassicGen& g, int kind, const QString& field, const QString& coordinate)
{
    // Folds a constant kind onto its ordinary one: 12 gives 11 with constant true, 11 stays 11
    // with constant false, and 22 stays 22 with constant false because the pairs end at 20.
    const int ordinary = (kind <= 20 && kind % 2 == 0) ? kind - 1 : kind;
    const bool constant = ordinary != kind;
    const QByteArray name = field.toLatin1();
    for (const TFieldOverride& o : Overrides)
        if (o.Kind == ordinary && o.Language == g.D.Language && name == o.Field)
            return QString::fromLatin1(o.Line);
    QByteArray key = name;
    if (field == QLatin1String("Owner"))
        key = g.HasStaticScreens ? "OwnerID" : "OwnerPtr";
    else if (field == QLatin1String("Caption") && constant) {
        // C takes the caption line of a constant kind from ConstCaptions because the spacing of
        // the far form differs between kinds; Pascal and Basic use one line for them, from the
        // dictionary. The caption of an ordinary kind keeps the plain Caption key even when g.Far
        // is set, unlike FontName and Picture_Name.
        if (g.D.C()) {
            for (const TConstCaption& c : ConstCaptions)
                if (c.Kind == kind)
                    return QString::fromLatin1(g.Far ? c.FarLine : c.Line);
        }
        key = g.Far ? "CaptionConstFar" : "CaptionConst";
    } else if ((field == QLatin1String("FontName") || field == QLatin1String("Picture_Name")) && g.Far)
        key += "Far";
    else if (field == QLatin1String("BasicBackground")) {
        if (!g.D.Basic())
            return QString();
        key = "Background_Color";
    }
    const TFieldLine* f = FindField(key.constData());
    if (!f)
        return QString();
    QString line = Pick(g.D, *f);
    // arg is called only when the marker is there, since Qt warns about a string without one. With
    // the coordinate type word, the C line of Left becomes a member of type word named Left.
    return line.contains(QLatin1String("%1")) ? line.arg(coordinate) : line;
}

// Writes one whole definition and an empty line after it. The head, the caption and the tail
// depend on the kind as passed, so only FieldList is asked with the ordinary kind. The kind must
// be one that ClassicKind knows, as its result is read straight away.
void WriteRecordType(const TClassicGen& g, TLineFile& out, int kind, const QString& coordinate)
{
    const TClassicKind* k = ClassicKind(kind);
    const bool constant = kind <= 20 && kind % 2 == 0;
    const int ordinary = constant ? kind - 1 : kind;
    const QString type = k->TypeName();
    // In C the memory words stand in the head: kind 2 begins with typedef const struct, or typedef
    // const far struct when g.Far is set. Pascal and Basic put them in the tail. The C head
    // carries the tag and leaves the type name to the closing brace, while the other two name the
    // type at once.
    if (g.D.C()) {
        if (constant)
            out << (g.Far ? QStringLiteral("typedef const far struct  ") : QStringLiteral("typedef const struct  "))
                       + k->Tag() + QStringLiteral(" {");
        else if (kind >= 21)
            out << QStringLiteral("typedef struct ") + k->Tag() + QStringLiteral(" {");
        else
            out << QStringLiteral("typedef struct  ") + k->Tag() + QStringLiteral(" {");
    } else if (g.D.Pascal()) {
        out << QStringLiteral("type ") + type + QStringLiteral(" = record");
    } else {
        out << QStringLiteral("structure ") + type;
    }
    for (const QString& field : QString::fromLatin1(FieldList(ordinary)).split(u' ', Qt::SkipEmptyParts)) {
        if (field == QLatin1String("Events")) {
            // Events expands to four members in this fixed order. They are read straight from the
            // dictionary, so a row in Overrides for an event pointer would have no effect.
            for (const char* e : {"OnUpPtr", "OnDownPtr", "OnClickPtr", "OnPressPtr"})
                out << Pick(g.D, *FindField(e));
            continue;
        }
        const QString line = FieldLine(g, kind, field, coordinate);
        if (!line.isNull())
            out << line;
    }
    // Only a constant kind gets the memory words in its Pascal or Basic tail; an ordinary kind
    // closes plainly whatever g.Far says.
    if (g.D.C())
        out << QStringLiteral("} ") + type + QStringLiteral(";");
    else if (g.D.Pascal())
        out << (!constant ? QStringLiteral("end;") : g.Far ? QStringLiteral("end; code; far;") : QStringLiteral("end; code;"));
    else
        out << (!constant ? QStringLiteral("end structure")
                          : g.Far ? QStringLiteral("end structure code far") : QStringLiteral("end structure code"));
    out.Empty();
}

} // namespace

void WriteObjectTypes(const TClassicGen& g, TLineFile& out, const QString& coordinateType)
{
    // Kinds go out in ascending order, so an ordinary type precedes its constant partner. The two
    // are separate types: if only kind 2 is used, the type of kind 1 is not written.
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind)
        if (g.Used().Contains(kind))
            WriteRecordType(g, out, kind, coordinateType);
}

// kinds alone decides which lists the screen has; g.Used() is not consulted here, so the caller
// must pass kinds whose types are also written by WriteObjectTypes. In C codeMemory changes
// nothing, and the memory has to be stated in the head that the caller writes.
void WriteScreenType(const TClassicGen& g, TLineFile& out, TObjectKindSet kinds, bool codeMemory)
{
    const TClassicDialect& d = g.D;
    // The four fixed members come before the lists, whose number varies with kinds. For a language
    // outside these three the function returns with neither members nor tail, which is why the
    // plain else branches further down can stand for Basic.
    if (d.C())
        out << QStringLiteral("  unsigned int           Color;") << QStringLiteral("  unsigned int           Width;")
            << QStringLiteral("  unsigned int           Height;") << QStringLiteral("  unsigned int           ObjectsCount;");
    else if (d.Pascal())
        out << QStringLiteral("  Color                      : word;") << QStringLiteral("  Width                      : word;")
            << QStringLiteral("  Height                     : word;")
            << QStringLiteral("  ObjectsCount               : word;");
    else if (d.Basic())
        out << QStringLiteral("  dim Color                     as word") << QStringLiteral("  dim Width                     as word")
            << QStringLiteral("  dim Height                    as word")
            << QStringLiteral("  dim ObjectsCount              as word");
    else
        return;
    // In C the qualifier lands between the two stars and so describes the pointers in the list,
    // not the objects they lead to; in Pascal and Basic it lands between the two carets.
    const QString q = g.ArrayQualifier();
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind) {
        if (!kinds.Contains(kind))
            continue;
        const TClassicKind* k = ClassicKind(kind);
        const QString list = QLatin1String(k->ListName);
        const QString type = k->TypeName();
        if (d.C()) {
            // The widths 23, 27 and 26 match the fixed lines above: in C, unsigned int has 12
            // characters and 11 blanks follow it there, which puts the name in the same column as
            // Color.
            out << QStringLiteral("  ") + PadRight(QStringLiteral("unsigned int"), 23) + list + QStringLiteral("Count;");
            out << QStringLiteral("  ") + PadRight(type, 23) + u'*' + q + u'*' + list + u';';
        } else if (d.Pascal()) {
            out << QStringLiteral("  ") + PadRight(list + QStringLiteral("Count"), 27) + QStringLiteral(": word;");
            out << QStringLiteral("  ") + PadRight(list, 27) + QStringLiteral(": ^") + q + u'^' + type + u';';
        } else {
            out << QStringLiteral("  dim ") + PadRight(list + QStringLiteral("Count"), 26) + QStringLiteral("as word");
            out << QStringLiteral("  dim ") + PadRight(list, 26) + QStringLiteral("as ^") + q + u'^' + type;
        }
    }
    if (d.C())
        out << QStringLiteral("};");
    else if (d.Pascal())
        out << (!codeMemory ? QStringLiteral("end;") : g.Far ? QStringLiteral("end; code; far;") : QStringLiteral("end; code;"));
    else
        out << (!codeMemory ? QStringLiteral("end structure")
                            : g.Far ? QStringLiteral("end structure code far") : QStringLiteral("end structure code"));
    out.Empty();
}
