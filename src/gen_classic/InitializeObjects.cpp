/*
 * Generates a routine in C, Pascal or Basic that fills in screen and object fields at run time.
 * Screen assignments come first, and a second pass over the screens then hands each generated
 * object of a non-constant kind to WriteRunTimeObjectInit. That second pass does not look at
 * Static, so such objects on static screens are written too.
 */
#include "gen_classic/InitializeObjects.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"
#include "gen_classic/ObjectInit.h"

#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"

namespace {

// Even kind numbers up to 20 are constant kinds, the same test by which OrdinaryKind in
// ObjectInit.cpp maps 2 to 1. The two must stay in step.
bool IsConstantKind(int kind)
{
    return kind <= 20 && kind % 2 == 0;
}

void WriteScreenValues(TClassicGen& g, TLineFile& out, const TScreenSnapshot& s, int number)
{
    const TClassicDialect& d = g.D;
    const QString indent = d.Pascal() ? QStringLiteral("    ") : QStringLiteral("  ");
    const QString assign = d.Pascal() ? QStringLiteral(":=") : QStringLiteral("=");
    auto value = [&](const QString& member, const QString& text) {
        out << indent + s.Name + u'.' + PadScreenMember(member) + assign + u' ' + text + d.End();
    };
    const TGenerationContext& context = g.Env.Context;
    int width = context.DisplayWidth, height = context.DisplayHeight;
    // The context holds one display size, so a screen turned the other way gets width and height
    // exchanged: 320 by 240 becomes 240 by 320.
    if (s.Portrait != context.DisplayOrientation)
        std::swap(width, height);
    value(QStringLiteral("Color"), Hex565(s.Color));
    value(QStringLiteral("Width"), QString::number(width));
    value(QStringLiteral("Height"), QString::number(height));
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind) {
        if (!g.UsedDynamic().Contains(kind))
            continue;
        const QString list = QLatin1String(ClassicKind(kind)->ListName);
        int count = 0;
        for (const TControlSnapshot& c : s.Controls)
            if (c.Generated && c.Kind == kind)
                ++count;
        value(list + QStringLiteral("Count"), QString::number(count));
        // A used kind with no object on this screen still gets its count of 0, but no list line.
        if (count > 0)
            value(list, (d.C() ? QString() : QStringLiteral("@")) + QStringLiteral("Screen") + QString::number(number)
                            + u'_' + list);
    }
    value(QStringLiteral("ObjectsCount"), QString::number(s.ObjectsCount));
}

} // namespace

QString PadScreenMember(const QString& member)
{
    return PadRight(member, 26);
}

void WriteInitializeObjects(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    out.Empty();
    if (d.C())
        out << QStringLiteral("static void InitializeObjects() {");
    else if (d.Pascal())
        out << QStringLiteral("procedure InitializeObjects();    // static") << QStringLiteral("  begin");
    else
        out << QStringLiteral("sub procedure InitializeObjects()    ' static");
    for (size_t i = 0; i < g.Snapshot.Screens.size(); ++i) {
        const TScreenSnapshot& s = g.Snapshot.Screens[i];
        // The number counts static screens too, so the second screen is Screen2 even when the
        // first is static.
        if (!s.Static)
            WriteScreenValues(g, out, s, int(i + 1));
        out.Empty();
    }
    // Every object that is not constant, with the one Order of its screen (group blocks and controls that
    // are not generated do not count).
    for (const TScreenSnapshot& s : g.Snapshot.Screens)
        for (const TControlSnapshot& c : s.Controls)
            if (c.Generated && !IsConstantKind(c.Kind))
                WriteRunTimeObjectInit(g, out, s.Name, c, c.Order);
    out << d.Pick({.C = "}", .Pascal = "  end;", .Basic = "end sub"});
}
