/*
 * Turns the snapshot of screens and controls into declaration text for the C, Pascal and Basic
 * dialects. For each screen, WriteScreensAndObjects writes the screen variable, its controls and
 * then one pointer array per kind in use; Pascal and Basic first get forward lines for those
 * arrays. An empty prefix gives definitions with their contents, while a non-blank one, as C needs
 * for externs, gives bare declarations. Array names are built from the one-based screen number and
 * the kind's list name in several places, so these must change together. List bodies go through
 * WriteList, which expects entries whose first comma is the separator.
 */
#include "gen_classic/Declarations.h"

#include "gen_classic/ClassicEmitters.h"
#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"
#include "gen_classic/ObjectInit.h"

#include "components/DgrComponent.h"
#include "components/KvInterfaces.h"
#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"

namespace {

// Nine spaces, the indentation of list lines; the screen pointer lists use it twice for 18
// columns.
const QString Nine = QStringLiteral("         ");

// The kinds that get object arrays, in the order they are declared per screen.
const int ArrayKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23};

// The C type texts of an object declaration (ordinary, constant) by ordinary kind.
struct TTypeText {
    // An ordinary (odd or above 20) kind; constant kinds are looked up through OrdinaryOf, so they
    // need no row of their own.
    int Kind;
    const char* C;
    // Null for kinds without a constant variant.
    const char* CConst;
};
// The spaces are part of the output, because the object name is appended directly. Kind 19 has no
// row, so controls of kinds 19 and 20 get no object declaration.
const TTypeText TypeTexts[] = {
    {1, "  TButton               ", "  TCButton                "},
    {3, "  TButton_Round          ", "  TCButton_Round          "},
    {5, "  TLabel                 ", "  TCLabel          "},
    {7, "  TImage               ", "  TCImage               "},
    {9, "  TCircle                ", "  TCCircle                "},
    {11, "  TCircleButton          ", "  TCCircleButton          "},
    {13, "  TBox                   ", "  TCBox                "},
    {15, "  TBox_Round             ", "  TCBox_Round             "},
    {17, "  TLine                  ", "  TCLine                  "},
    {21, "  TCheckBox                 ", nullptr},
    {22, "  TRadioButton                 ", nullptr},
    {23, "  TProgressBar                 ", nullptr},
};

// Up to 20 the kinds come in pairs, odd for ordinary and the next even number for constant: 12
// gives 11, while 11 stays 11. From 21 on there are no pairs, so 22 is a kind of its own and must
// not become 21.
int OrdinaryOf(int kind)
{
    return kind <= 20 && kind % 2 == 0 ? kind - 1 : kind;
}
// Has to use the same limit and parity test as OrdinaryOf, or a control would be given the type of
// one variant and the syntax of the other.
bool IsConstantKind(int kind)
{
    return kind <= 20 && kind % 2 == 0;
}
// Tests the ordinary kind, so a constant kind such as 6 answers as its partner 5 does.
bool IsCaptionKind(int kind)
{
    const int k = OrdinaryOf(kind);
    return k == 1 || k == 3 || k == 5 || k == 11 || k == 21 || k == 22 || k == 23;
}

// Counts generated controls only. The array sizes rely on this being the same test by which
// WriteScreenObjectArray picks its entries.
int CountOfKind(const TScreenSnapshot& s, int kind)
{
    int n = 0;
    for (const TControlSnapshot& c : s.Controls)
        if (c.Generated && c.Kind == kind)
            ++n;
    return n;
}

// The tokens of the lists of this pass.
struct TListTokens {
    // CodeSuffix stays empty for C, whose lists end with the closer alone.
    QString Reference, Comment, Opener, Closer, CodeSuffix;
    TListTokens(const TClassicGen& g)
    {
        const TClassicDialect& d = g.D;
        Reference = d.C() ? QStringLiteral("&") : QStringLiteral("@");
        Comment = d.Basic() ? QStringLiteral("'") : QStringLiteral("//");
        Opener = d.C() ? QStringLiteral("{") : QStringLiteral("(");
        Closer = d.Pick({.C = "};", .Pascal = ");", .Basic = ")"});
        if (d.Pascal())
            CodeSuffix = g.Far ? QStringLiteral(" code; far;") : QStringLiteral(" code;");
        else if (d.Basic())
            CodeSuffix = g.Far ? QStringLiteral(" code far") : QStringLiteral(" code");
    }
};

// A list: the opener, the entries (the last without its first ","), the closer with the code suffix.
void WriteList(TLineFile& out, const TListTokens& t, QStringList entries)
{
    // The separator can't simply be chopped off the end, since a comment or padding may follow it:
    // "0 ,//  Screen1._X" has to become "0 //  Screen1._X". An entry must therefore hold no comma
    // before its separator.
    if (!entries.isEmpty()) {
        QString& last = entries.last();
        const qsizetype comma = last.indexOf(u',');
        if (comma >= 0)
            last.remove(comma, 1);
    }
    out << Nine + t.Opener;
    out.Append(entries);
    out << Nine + t.Closer + t.CodeSuffix;
}

// Writes the initialiser of a static screen as a list of values, one per record field, so the
// order of the entries is the field order and not a matter of layout.
void WriteScreenRecords(TClassicGen& g, TLineFile& out, const TScreenSnapshot& s, int number)
{
    const TListTokens t(g);
    const TGenerationContext& context = g.Env.Context;
    int width = context.DisplayWidth, height = context.DisplayHeight;
    // The context holds the size for the display's own orientation. A screen that differs from it
    // gets the two swapped, so 320 by 240 becomes 240 by 320.
    if (s.Portrait != context.DisplayOrientation)
        std::swap(width, height);
    QStringList entries;
    // The comma goes after the padding, ahead of the comment, which keeps it the first comma of
    // the line for WriteList.
    auto entry = [&](const QString& value, const QString& comment) {
        entries << Nine + PadRight22(value) + u',' + t.Comment + QStringLiteral("  ") + s.Name + comment;
    };
    entry(Hex565(s.Color), QStringLiteral(".Color"));
    entry(QString::number(width), QStringLiteral(".Width                     "));
    entry(QString::number(height), QStringLiteral(".Height                    "));
    entry(QString::number(s.ObjectsCount), QStringLiteral(".ObjectsCount             "));
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind) {
        // The set belongs to the generator and not to this screen, so static screens share one
        // field layout. A kind in the set that this screen lacks still gets its two fields, both
        // 0.
        if (!g.UsedStatic().Contains(kind))
            continue;
        const QString list = QLatin1String(ClassicKind(kind)->ListName);
        const int count = CountOfKind(s, kind);
        // Changes only the spacing in the generated comment; the same goes for the underscore
        // chosen below.
        const bool shortGap = kind == 17 || kind == 19 || kind >= 21;
        entry(QString::number(count), u'.' + list + QStringLiteral("Count") + QString(shortGap ? 9 : 14, u' '));
        const QString array = QStringLiteral("Screen") + QString::number(number) + u'_' + list;
        const bool underscore = kind == 22 || kind == 23 || (kind == 21 && count == 0);
        // In C the array name already converts to a pointer to its first element; the other
        // dialects need the @ operator.
        entry(count > 0 ? (g.D.C() ? array : u'@' + array) : QStringLiteral("0"),
              (underscore ? QStringLiteral("._") : QStringLiteral(".")) + list);
    }
    WriteList(out, t, entries);
    out.Empty();
}

// Three outcomes: a screen that isn't static is a plain TScreen variable, a static one with a
// non-blank prefix is declared without contents, and a static one without prefix is defined
// together with its record.
void WriteScreenVariables(TClassicGen& g, TLineFile& out, const TScreenSnapshot& s, int number, const QString& prefix)
{
    const TClassicDialect& d = g.D;
    if (!s.Static) {
        out << d.Pick({.C = "", .Pascal = "var ", .Basic = "dim "}) + (d.C() ? prefix + QStringLiteral("  TScreen                ") : QString())
                   + s.Name + d.Pick({.C = ";", .Pascal = "           : TScreen;", .Basic = "           as TScreen"});
        return;
    }
    if (!prefix.trimmed().isEmpty()) {
        out << prefix + QStringLiteral("  TCScreen                ") + s.Name + u';';
        return;
    }
    out << d.Pick({.C = "  TCScreen                ", .Pascal = "const ", .Basic = "const "}) + s.Name + d.Pick({.C = "=", .Pascal = "           : TCScreen =", .Basic = "           as TCScreen ="});
    WriteScreenRecords(g, out, s, number);
}

QString CaptionLiteral(const TClassicGen& g, const TControlSnapshot& c)
{
    return QuoteStringLiteralFor(g.D.Language, CaptionText(c));
}

// Writes one control and, where its kind has one, its caption. C writes the caption only with an
// empty prefix; Pascal and Basic write it whatever the prefix is.
void WriteObjectDeclaration(TClassicGen& g, TLineFile& out, const TScreenSnapshot& s, const TControlSnapshot& c,
                            const QString& prefix)
{
    const int ordinary = OrdinaryOf(c.Kind);
    const TTypeText* row = nullptr;
    for (const TTypeText& r : TypeTexts)
        if (r.Kind == ordinary)
            row = &r;
    if (!row)
        return;
    const TClassicDialect& d = g.D;
    const bool constantKind = IsConstantKind(c.Kind);
    // With a prefix, a constant kind keeps its constant type in C but is written as a bare
    // declaration, because the contents belong to the definition.
    const bool constant = constantKind && prefix.trimmed().isEmpty();
    const QString N = c.Name;
    const QString type = QLatin1String(ClassicKind(c.Kind)->Name);
    QString T;
    if (d.C())
        T = QLatin1String(constantKind && row->CConst ? row->CConst : row->C);
    else
        T = (d.Pascal() ? QStringLiteral(" : T") : QStringLiteral(" as T")) + type;
    const bool caption = IsCaptionKind(c.Kind);
    const bool progress = ordinary == 23;
    // Progress bars have a fixed length instead of one measured from the caption. The Pascal and
    // Basic strings use it as their size.
    const int length = progress ? 5 : CaptionLength(g, c);
    const QString n = QString::number(length);
    const QString S = d.C() ? QString() : TListTokens(g).CodeSuffix;
    if (d.C()) {
        // With a prefix such as "extern" this gives the type, the name and a semicolon, for
        // constant kinds too.
        if (!constant)
            out << prefix + T + N + u';';
        else {
            out << T + N + QStringLiteral(" = ");
            WriteConstObjectInit(g, out, s.Name, c, c.Order);
        }
        if (prefix.isEmpty() && caption) {
            const QString Q = constant ? (g.Far ? QStringLiteral("const far ") : QStringLiteral("const ")) : QString();
            auto* bag = ControlCast<TKvPropertyBag>(c.Control);
            if (progress && bag && bag->BoolProp(QStringLiteral("ShowPercentage"))) {
                const QString t = CaptionText(c);
                // Replaces the caption's last character by an escaped percent sign. For the
                // caption 50%, the text "50" is quoted, its closing quote is chopped, and \% with
                // a new closing quote is added, giving "50\%". The escape is appended after
                // quoting so that the quoting routine can't alter it. The max keeps an empty
                // caption from passing -1 to left, which would return the whole string.
                QString quoted = QuoteStringLiteralFor(TLanguage::C, t.left(std::max<qsizetype>(0, t.size() - 1)));
                quoted.chop(1);
                out << Q + QStringLiteral("char ") + N + QStringLiteral("_Caption[5] = ") + quoted + QStringLiteral("\\%\";");
            } else if (progress) {
                out << Q + QStringLiteral("char ") + N + QStringLiteral("_Caption[6] = ") + CaptionLiteral(g, c) + u';';
            } else {
                // One more than the length, for the terminating zero of a C string: length 5 gives
                // [6].
                out << Q + QStringLiteral("char ") + N + QStringLiteral("_Caption[") + QString::number(length + 1)
                           + QStringLiteral("] = ") + CaptionLiteral(g, c) + u';';
            }
        }
    } else if (!constant) {
        // An ordinary object and its caption are declared without initial values here, unlike the
        // constant branch, which writes both with their contents.
        out << prefix + d.Pick({.C = "", .Pascal = "var ", .Basic = "dim "}) + N + T + d.End();
        if (caption)
            out << QStringLiteral("    ") + N + (d.Pascal() ? QStringLiteral("_Caption : string[") : QStringLiteral("_Caption as string["))
                       + n + u']' + d.End();
    } else {
        // The constant caption is written as a separate constant ahead of its object, and carries
        // the code suffix itself because it doesn't pass through WriteList.
        if (caption)
            out << QStringLiteral("    const ") + N
                       + (d.Pascal() ? QStringLiteral("_Caption : string[") : QStringLiteral("_Caption as string[")) + n
                       + QStringLiteral("] = ") + CaptionLiteral(g, c) + d.End() + S;
        out << prefix + QStringLiteral("    const ") + N + T + QStringLiteral(" = ");
        WriteConstObjectInit(g, out, s.Name, c, c.Order);
    }
    if (prefix.isEmpty() && caption)
        out.Empty();
}

// Entries follow the order of the controls in the snapshot. The comma is inside the padded text
// here, with nothing but spaces after it.
void WriteScreenObjectArray(TClassicGen& g, TLineFile& out, const TScreenSnapshot& s, int kind)
{
    const TListTokens t(g);
    QStringList entries;
    for (const TControlSnapshot& c : s.Controls)
        if (c.Generated && c.Kind == kind)
            entries << Nine + PadRight22(t.Reference + c.Name + u',');
    if (!entries.isEmpty())
        WriteList(out, t, entries);
}

} // namespace

// The order within a screen matters: the screen record refers to the arrays, and the arrays refer
// to the objects, so the objects come before the arrays.
void WriteScreensAndObjects(TClassicGen& g, TLineFile& out, const QString& prefix)
{
    const TClassicDialect& d = g.D;
    const QString q = g.ArrayQualifier();
    const QString forward = d.Pascal() ? (g.Far ? QStringLiteral("; code; far; forward;") : QStringLiteral("; code; forward;"))
                                       : (g.Far ? QStringLiteral(" code far forward") : QStringLiteral(" code forward"));
    for (size_t i = 0; i < g.Snapshot.Screens.size(); ++i) {
        const TScreenSnapshot& s = g.Snapshot.Screens[i];
        const QString number = QString::number(i + 1);
        // A static screen's record takes the addresses of arrays that are defined further down, so
        // Pascal and Basic get forward declarations first. Type, size and name must match the
        // later definitions.
        if (!d.C()) {
            for (int kind : ArrayKinds) {
                const int count = CountOfKind(s, kind);
                if (count == 0)
                    continue;
                const TClassicKind* k = ClassicKind(kind);
                const QString name = QStringLiteral("const Screen") + number + u'_' + QLatin1String(k->ListName);
                if (d.Pascal())
                    out << name + QStringLiteral("  : array[") + QString::number(count) + QStringLiteral("] of ^")
                               + k->TypeName() + forward;
                else
                    out << name + QStringLiteral(" as ") + k->TypeName() + QStringLiteral("Ptr[") + QString::number(count)
                               + QStringLiteral("] ") + forward;
            }
            out.Empty();
        }
        WriteScreenVariables(g, out, s, int(i + 1), prefix);
        for (const TControlSnapshot& c : s.Controls)
            if (c.Generated)
                WriteObjectDeclaration(g, out, s, c, prefix);
        // An equals sign when WriteScreenObjectArray adds the list right after, a semicolon when
        // the line is a complete declaration.
        const QString terminator = prefix.isEmpty() ? QStringLiteral("=") : QStringLiteral(";");
        for (int kind : ArrayKinds) {
            const int count = CountOfKind(s, kind);
            if (count == 0)
                continue;
            const TClassicKind* k = ClassicKind(kind);
            const QString array = QStringLiteral("Screen") + number + u'_' + QLatin1String(k->ListName);
            const QString c = QString::number(count);
            // In C a qualifier placed after the star applies to the pointers stored in the array,
            // not to the objects they point to.
            if (d.C())
                out << prefix + QStringLiteral("  ") + PadRight(k->TypeName(), 23) + u'*' + q + array + u'[' + c + u']'
                           + terminator;
            else if (d.Pascal())
                out << QStringLiteral("      const ") + array + QStringLiteral("  : array[") + c + QStringLiteral("] of ^")
                           + k->TypeName() + u' ' + terminator;
            else
                out << QStringLiteral("      const ") + array + QStringLiteral("  as ") + k->TypeName() + QStringLiteral("Ptr[")
                           + c + QStringLiteral("] ") + terminator;
            if (prefix.isEmpty())
                WriteScreenObjectArray(g, out, s, kind);
        }
        out.Empty();
    }
    // Static and other screens have different types, so their pointers go into two arrays. The
    // sizes come from the generator's counters and must agree with the entries
    // WriteScreenIdsAndArrays selects by each screen's Static flag.
    if (g.HasStaticScreens && !d.C()) {
        const QString dynamicCount = QString::number(g.DynamicScreenCount);
        const QString staticCount = QString::number(g.StaticScreenCount);
        if (g.HasDynamicScreens) {
            if (d.Pascal())
                out << QStringLiteral("const DScreens : array[") + dynamicCount
                           + (g.Far ? QStringLiteral("] of ^TScreen =") : QStringLiteral("] of ^TScreen = "));
            else
                out << QStringLiteral("const DScreens as TScreenPtr[") + dynamicCount + QStringLiteral("] = ");
            WriteScreenIdsAndArrays(g, out, false);
        }
        if (d.Pascal())
            out << QStringLiteral("const CScreens : array[") + staticCount + QStringLiteral("] of ^TCScreen = ");
        else
            out << QStringLiteral("const CScreens as TCScreenPtr[") + staticCount + QStringLiteral("] = ");
        WriteScreenIdsAndArrays(g, out, true);
        out.Empty();
    }
    if (g.HasStaticScreens)
        out << d.Pick({.C = "", .Pascal = "var CurrentMyScreen : TMyScreen;", .Basic = "dim CurrentMyScreen as TMyScreen"})
                   + (d.C() ? prefix + QStringLiteral("  TMyScreen        CurrentMyScreen;") : QString())
            << QString();
    // Pascal and Basic units have their implementation part in the same text, so it's opened here,
    // once the declarations are finished, and the touch panel routine follows directly.
    if (!d.C()) {
        out << d.Pick({.C = "", .Pascal = "implementation", .Basic = "implements"}) << QString();
        g.Call(ClassicEmitters().InitializeTouchPanel, "InitializeTouchPanel", out);
    }
}

// Writes just the list; the caller must already have written the array head. The ID in the comment
// is looked up by the screen's index among all screens, not by its position in this list. If no
// screen matches, nothing is written, not even the brackets.
void WriteScreenIdsAndArrays(TClassicGen& g, TLineFile& out, bool staticScreens)
{
    const TListTokens t(g);
    QStringList entries;
    for (size_t i = 0; i < g.Snapshot.Screens.size(); ++i) {
        const TScreenSnapshot& s = g.Snapshot.Screens[i];
        if (s.Static != staticScreens)
            continue;
        entries << Nine + Nine + PadRight22(t.Reference + s.Name) + u',' + t.Comment + QStringLiteral("   ") + s.Name
                       + QStringLiteral("ScreenID = ") + QString::number(g.ScreenIdAt(int(i)));
    }
    if (!entries.isEmpty())
        WriteList(out, t, entries);
}

// Writes prototypes and externs for C and returns at once for the other dialects, which take their
// handler headings from WriteEventExternals.
void WriteEventAndCaptionDeclarations(TClassicGen& g, TLineFile& out)
{
    if (!g.D.C())
        return;
    const QString slashes25(25, u'/');
    const QString slashes33(33, u'/');
    out << slashes25 << QStringLiteral("// Events Code Declarations");
    for (const QString& name : g.Snapshot.EventHandlerNames)
        out << QStringLiteral("void ") + name + QStringLiteral("();");
    out << slashes25 << QString();
    out << slashes33 << QStringLiteral("// Caption variables Declarations");
    for (const TScreenSnapshot& s : g.Snapshot.Screens)
        for (const TControlSnapshot& c : s.Controls) {
            if (!c.Generated)
                continue;
            // The qualifiers have to match those of the caption definitions in
            // WriteObjectDeclaration. The empty brackets leave the size to the definition, so a
            // changed caption length needs no change here. The control's kind isn't tested for
            // having a caption; C accepts an extern without a definition as long as it isn't used.
            if (IsConstantKind(c.Kind))
                out << (g.Far ? QStringLiteral("extern const far char ") : QStringLiteral("extern const char ")) + c.Name
                           + QStringLiteral("_Caption[];");
            else
                out << QStringLiteral("extern char ") + c.Name + QStringLiteral("_Caption[];");
        }
    out << slashes33 << QString();
}

// Gives the handler headings for Pascal and Basic, either marked external or plain; for C it
// writes nothing.
void WriteEventExternals(TClassicGen& g, TLineFile& out, bool external)
{
    const TClassicDialect& d = g.D;
    for (const QString& name : g.Snapshot.EventHandlerNames) {
        if (d.Pascal())
            out << QStringLiteral("procedure ") + name + (external ? QStringLiteral("(); external;") : QStringLiteral("();"));
        else if (d.Basic())
            out << QStringLiteral("sub procedure ") + name + (external ? QStringLiteral("() external") : QStringLiteral("()"));
    }
}
