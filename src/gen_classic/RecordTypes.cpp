#include "gen_classic/RecordTypes.h"

#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"

#include "emit/TextHelpers.h"

#include <cstring>

namespace {

// One field line per dialect; "%1" stands for the coordinate type. Null: the kind gives its own line.
struct TFieldLine {
    const char* Name;
    const char* C;
    const char* Pascal;
    const char* Basic;
};

const TFieldLine FieldLines[] = {
    {"OwnerID", "  unsigned int  OwnerScreenID;", "  OwnerScreenID        : word;", "  dim OwnerScreenID        as word"},
    {"OwnerPtr", "  TScreen*  OwnerScreen;", "  OwnerScreenAddress   : ^byte;", "  dim OwnerScreenAddress   as ^byte"},
    {"Order", "  char          Order;", "  Order                : byte;", "  dim Order                as byte"},
    {"Left", "  %1  Left;", "  Left                 : %1;", "  dim Left_                as %1"},
    {"Top", "  %1  Top;", "  Top                  : %1;", "  dim Top                  as %1"},
    {"Width", "  %1  Width;", "  Width                : %1;", "  dim Width                as %1"},
    {"Height", "  %1  Height;", "  Height               : %1;", "  dim Height               as %1"},
    {"Radius", "  %1  Radius;", "  Radius               : %1;", "  dim Radius               as %1"},
    {"First_Point_X", "  %1  First_Point_X;", "  First_Point_X        : %1;", "  dim First_Point_X        as %1"},
    {"First_Point_Y", "  %1  First_Point_Y;", "  First_Point_Y        : %1;", "  dim First_Point_Y        as %1"},
    {"Second_Point_X", "  %1  Second_Point_X;", "  Second_Point_X       : %1;", "  dim Second_Point_X       as %1"},
    {"Second_Point_Y", "  %1  Second_Point_Y;", "  Second_Point_Y       : %1;", "  dim Second_Point_Y       as %1"},
    {"Pen_Width", "  char          Pen_Width;", "  Pen_Width            : byte;", "  dim Pen_Width            as byte"},
    {"Pen_Color", "  unsigned int  Pen_Color;", "  Pen_Color            : word;", "  dim Pen_Color            as word"},
    {"Visible", "  char          Visible;", "  Visible              : byte;", "  dim Visible              as byte"},
    {"Active", "  char          Active;", "  Active               : byte;", "  dim Active               as byte"},
    {"Checked", "  char          Checked;", "  Checked               : byte;", "  dim Checked               as byte"},
    {"Transparent", "  char          Transparent;", "  Transparent          : byte;", "  dim Transparent          as byte"},
    {"Caption", "  char          *Caption;", "  Caption              : ^char;", "  dim Caption              as ^char"},
    {"CaptionConst", nullptr, "  Caption              : ^ const char;", "  dim Caption              as ^ const char"},
    {"CaptionConstFar", nullptr, "  Caption              : ^ const far char;", "  dim Caption              as ^ const far char"},
    {"TextAlign", "  TTextAlign    TextAlign;", "  TextAlign            : byte;", "  dim TextAlign            as byte"},
    {"TextAlignVertical", "  TTextAlignVertical TextAlignVertical;", "  TextAlignVertical    : byte;", "  dim TextAlignVertical    as byte"},
    {"FontName", "  const char    *FontName;", "  Fontname             : ^ const byte;", "  dim Fontname             as ^ const byte"},
    {"FontNameFar", "  const far char    *FontName;", "  Fontname             : ^ const far byte;", "  dim Fontname             as ^ const far byte"},
    {"Font_Color", "  unsigned int  Font_Color;", "  Font_Color           : word;", "  dim Font_Color           as word"},
    {"VerticalText", "  char          VerticalText;", "  VerticalText         : byte;", "  dim VerticalText         as byte"},
    {"Picture_Name", "  const char    *Picture_Name;", "  Picture_Name         : ^ const byte;", "  dim Picture_Name         as ^ const byte"},
    {"Picture_NameFar", "  const far char    *Picture_Name;", "  Picture_Name         : ^ const far byte;", "  dim Picture_Name         as ^ const far byte"},
    {"Picture_Type", "  char          Picture_Type;", "  Picture_Type         : byte;", "  dim Picture_Type         as byte"},
    {"Picture_Ratio", "  char          Picture_Ratio;", "  Picture_Ratio        : byte;", "  dim Picture_Ratio        as byte"},
    {"Gradient", "  char          Gradient;", "  Gradient             : byte;", "  dim Gradient             as byte"},
    {"Gradient_Orientation", "  char          Gradient_Orientation;", "  Gradient_Orientation : byte;", "  dim Gradient_Orientation as byte"},
    {"Gradient_Start_Color", "  unsigned int  Gradient_Start_Color;", "  Gradient_Start_Color : word;", "  dim Gradient_Start_Color as word"},
    {"Gradient_End_Color", "  unsigned int  Gradient_End_Color;", "  Gradient_End_Color   : word;", "  dim Gradient_End_Color   as word"},
    {"Color", "  unsigned int  Color;", "  Color                : word;", "  dim Color                as word"},
    {"Background_Color", "  unsigned int  Background_Color;", "  Background_Color     : word;", "  dim Background_Color     as word"},
    {"Rounded", "  char          Rounded;", nullptr, "  dim Rounded              as byte"},
    {"Corner_Radius", "  char          Corner_Radius;", nullptr, "  dim Corner_Radius        as byte"},
    {"PressColEnabled", "  char          PressColEnabled;", "  PressColEnabled      : byte;", "  dim PressColEnabled      as byte"},
    {"Press_Color", "  unsigned int  Press_Color;", "  Press_Color          : word;", "  dim Press_Color          as word"},
    {"Min", "  unsigned int  Min;", nullptr, "  dim Min                  as word"},
    {"Max", "  unsigned int  Max;", "  Max                  : word;", "  dim Max                  as word"},
    {"Position", "  unsigned int  Position;", nullptr, "  dim Position             as word"},
    {"Prev_Position", "  unsigned int  Prev_Position;", nullptr, "  dim Prev_Position        as word"},
    {"Show_Position", "  char          Show_Position;", nullptr, "  dim Show_Position        as byte"},
    {"Show_Percentage", "  char          Show_Percentage;", nullptr, "  dim Show_Percentage      as byte"},
    {"Smooth", "  char          Smooth;", nullptr, "  dim Smooth               as byte"},
    {"OnUpPtr", "  void          (*OnUpPtr)();", "  OnUpPtr              : ^TOnEventPtr;", "  dim OnUpPtr              as ^TOnEventPtr"},
    {"OnDownPtr", "  void          (*OnDownPtr)();", "  OnDownPtr            : ^TOnEventPtr;", "  dim OnDownPtr            as ^TOnEventPtr"},
    {"OnClickPtr", "  void          (*OnClickPtr)();", "  OnClickPtr           : ^TOnEventPtr;", "  dim OnClickPtr           as ^TOnEventPtr"},
    {"OnPressPtr", "  void          (*OnPressPtr)();", "  OnPressPtr           : ^TOnEventPtr;", "  dim OnPressPtr           as ^TOnEventPtr"},
};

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
    int Language;
    const char* Line;
};

const TFieldOverride Overrides[] = {
    {3, "TextAlign", 3, "  dim TextAlign            as  byte"},
    {11, "TextAlign", 1, "  TTextAlign     TextAlign;"},
    {3, "Corner_Radius", 2, "  Corner_Radius\t    \t: byte;"},
    {15, "Corner_Radius", 2, "  Corner_Radius\t\t   \t: byte;"},
    {21, "Rounded", 2, "  Rounded\t\t\t    \t  : byte;"},
    {21, "Corner_Radius", 2, "  Corner_Radius\t\t\t  : byte;"},
    {23, "Corner_Radius", 2, "  Corner_Radius\t\t\t  : byte;"},
    {23, "Min", 2, "  Min\t\t\t\t\t\t\t\t\t: word;"},
    {23, "Position", 2, "  Position\t\t\t\t\t\t\t: word;"},
    {23, "Prev_Position", 2, "  Prev_Position  \t\t\t: word;"},
    {23, "Show_Position", 2, "  Show_Position\t\t\t\t: byte;"},
    {23, "Show_Percentage", 2, "  Show_Percentage\t  \t: byte;"},
    {23, "Smooth", 2, "  Smooth\t\t\t\t\t\t  \t: byte;"},
    {23, "Rounded", 2, "  Rounded\t\t\t\t      : byte;"},
};

// The C caption line of a constant kind (ordinary form, far form).
struct TConstCaption {
    int Kind;
    const char* Line;
    const char* FarLine;
};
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
    case 21:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Active Checked Transparent Caption "
               "TextAlign FontName Font_Color Gradient Gradient_Orientation Gradient_Start_Color Gradient_End_Color "
               "Color BasicBackground Rounded Corner_Radius PressColEnabled Press_Color Events";
    case 22:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Active Checked Transparent Caption "
               "TextAlign FontName Font_Color Gradient Gradient_Orientation Gradient_Start_Color Gradient_End_Color "
               "Color Background_Color PressColEnabled Press_Color Events";
    case 23:
        return "Owner Order Left Top Width Height Pen_Width Pen_Color Visible Transparent Caption FontName Font_Color "
               "Gradient Gradient_Orientation Gradient_Start_Color Gradient_End_Color Color Background_Color Min Max "
               "Position Prev_Position Show_Position Show_Percentage Smooth Rounded Corner_Radius";
    default: return "";
    }
}

QString Pick(const TClassicDialect& d, const TFieldLine& f)
{
    const char* line = d.C() ? f.C : d.Pascal() ? f.Pascal : f.Basic;
    return line ? QString::fromLatin1(line) : QString();
}

QString FieldLine(const TClassicGen& g, int kind, const QString& field, const QString& coordinate)
{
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
    return line.contains(QLatin1String("%1")) ? line.arg(coordinate) : line;
}

void WriteRecordType(const TClassicGen& g, TLineFile& out, int kind, const QString& coordinate)
{
    const TClassicKind* k = ClassicKind(kind);
    const bool constant = kind <= 20 && kind % 2 == 0;
    const int ordinary = constant ? kind - 1 : kind;
    const QString type = k->TypeName();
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
            for (const char* e : {"OnUpPtr", "OnDownPtr", "OnClickPtr", "OnPressPtr"})
                out << Pick(g.D, *FindField(e));
            continue;
        }
        const QString line = FieldLine(g, kind, field, coordinate);
        if (!line.isNull())
            out << line;
    }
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
    if (g.D.Language < 1 || g.D.Language > 3)
        return;
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind)
        if (g.Used().Contains(kind))
            WriteRecordType(g, out, kind, coordinateType);
}

void WriteScreenType(const TClassicGen& g, TLineFile& out, TObjectKindSet kinds, bool codeMemory)
{
    const TClassicDialect& d = g.D;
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
    const QString q = g.ArrayQualifier();
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind) {
        if (!kinds.Contains(kind))
            continue;
        const TClassicKind* k = ClassicKind(kind);
        const QString list = QLatin1String(k->ListName);
        const QString type = k->TypeName();
        if (d.C()) {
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
