/*
 * Writes two parts of the generated driver source: a rectangle hit test, and a way to reach an
 * object of the current screen by its index. WriteIsInsideObject is the entry that writes both,
 * because after the hit test it walks the kinds and calls WriteObjectAccessors for those in use.
 * In C an accessor is a one-line macro, while Pascal and Basic get a small function put together
 * from dialect tokens.
 */
#include "gen_classic/Accessors.h"

#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"

#include "emit/TextHelpers.h"

// The emitted test includes both edges, hence the "- 1" on the far side: with Left 10 and Width 5
// it accepts X from 10 to 14 and rejects 15.
void WriteIsInsideObject(const TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    out.Empty();
    if (d.C())
        out << QStringLiteral("static char IsInsideObject (unsigned int X, unsigned int Y, unsigned int Left, "
                              "unsigned int Top, unsigned int Width, unsigned int Height) { // static")
            << QStringLiteral("  if ( (Left<= X) && (Left+ Width - 1 >= X) &&")
            << QStringLiteral("       (Top <= Y)  && (Top + Height - 1 >= Y) )") << QStringLiteral("    return 1;")
            << QStringLiteral("  else") << QStringLiteral("    return 0;") << QStringLiteral("}");
    else if (d.Pascal())
        out << QStringLiteral("function IsInsideObject (X, Y, Left, Top, Width, Height : word) : byte; // static")
            << QStringLiteral("begin") << QStringLiteral("  if ( (Left<= X) and (Left+ Width - 1 >= X) and")
            << QStringLiteral("       (Top <= Y)  and (Top + Height - 1 >= Y) ) then") << QStringLiteral("    Result := 1")
            << QStringLiteral("  else") << QStringLiteral("    Result := 0;") << QStringLiteral("end;");
    else
        out << QStringLiteral("sub function IsInsideObject (dim X, Y as word, dim Left_, Top, Width, Height as word) "
                              "as byte ' static")
            << QStringLiteral("  if ( (Left_<= X) and (Left_+ Width - 1 >= X) and")
            << QStringLiteral("       (Top <= Y)  and (Top + Height - 1 >= Y) ) then") << QStringLiteral("    Result = 1")
            << QStringLiteral("  else") << QStringLiteral("    Result = 0") << QStringLiteral("  end if")
            << QStringLiteral("end sub");
    out.Empty();
    if (d.C())
        out.Empty();
    // Accessors come out in ascending kind number. ClassicKind is dereferenced unchecked, which
    // holds because the loop stays within the range it accepts.
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind)
        if (g.Used().Contains(kind))
            WriteObjectAccessors(g, out, QLatin1String(ClassicKind(kind)->Name));
    out.Empty();
}

void WriteObjectAccessors(const TClassicGen& g, TLineFile& out, const QString& kindName)
{
    // The search stops at the first name that matches. An unknown name leaves k null, and the
    // routine then writes nothing.
    const TClassicKind* k = nullptr;
    for (int kind = FirstClassicKind; kind <= LastClassicKind && !k; ++kind)
        if (kindName.compare(QLatin1String(ClassicKind(kind)->Name), Qt::CaseInsensitive) == 0)
            k = ClassicKind(kind);
    if (!k)
        return;
    const TClassicDialect& d = g.D;
    const QString accessor = QLatin1String(k->Accessor);
    const QString list = QLatin1String(k->ListName);
    // The text depends on HasStaticScreens, so CountScreens has to run before accessors are
    // written.
    const QString screen = g.CurrentScreenRef();
    if (d.C()) {
        // For kind "Button" on dynamic screens this gives "#define GetButton(index)", padding,
        // then "CurrentScreen->Buttons[index]".
        out << PadRight(QStringLiteral("#define ") + accessor + QStringLiteral("(index)"), 38) + screen + list
                   + QStringLiteral("[index]");
        return;
    }
    if (!d.Pascal() && !d.Basic())
        return;
    // From here on only Pascal and Basic remain, so the C entries of these tokens are left empty.
    const QString H = d.Pick({.C = "", .Pascal = "function ", .Basic = "sub function "});
    const QString P = d.Pick({.C = "", .Pascal = "", .Basic = "dim "});
    const QString S = d.Pick({.C = "", .Pascal = " : ", .Basic = " as "});
    const QString E = d.End();
    const QString M = d.Pick({.C = "", .Pascal = "//", .Basic = "'"});
    const QString V = d.Pick({.C = "", .Pascal = "var ", .Basic = "dim "});
    const QString N = d.Pick({.C = "", .Pascal = "end", .Basic = "end sub"});
    const QString A = d.Pick({.C = "", .Pascal = " := ", .Basic = " = "});
    const QString I = d.Pick({.C = "", .Pascal = "  ", .Basic = ""});
    const QString J = d.Pick({.C = "", .Pascal = "    ", .Basic = "  "});
    const QString type = QStringLiteral("^T") + QLatin1String(k->Name);
    // For "Button" the head reads "function GetButton (index : byte) : ^TButton" in Pascal and
    // "sub function GetButton (dim index as byte) as ^TButton" in Basic.
    out << H + accessor + QStringLiteral(" (") + P + QStringLiteral("index") + S + QStringLiteral("byte)") + S + type + E
               + QStringLiteral(" ") + M + QStringLiteral(" static");
    // The list holds pointers to objects, so objPtr is a pointer to a pointer: a second "^" and
    // the array qualifier stand before the type.
    out << V + QStringLiteral("objPtr") + S + u'^' + g.ArrayQualifier() + type + E;
    if (d.Pascal())
        out << I + QStringLiteral("begin");
    // Adding the index to the list yields the address of the entry; the next line reads the object
    // pointer out of it.
    out << J + QStringLiteral("objPtr") + A + screen + list + QStringLiteral(" + index") + E;
    out << J + QStringLiteral("Result") + A + QStringLiteral("objPtr^") + E;
    out << I + N + E;
    out.Empty();
}
