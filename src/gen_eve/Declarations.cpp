/*
 * Writes the declarations of a project's screens and their objects as C, Basic or Pascal text, in
 * definition or external form. EmitScreensAndObjects drives the work: for each screen it finds the
 * kinds in use, then has the screen, its objects and one pointer array per kind written, with
 * column widths taken from that set of kinds. Static screens and objects are defined as
 * initialised constants, the others as variables. Loops over controls skip those not marked
 * Generated, so counts, widths and lines agree. Handler prototypes and empty handler bodies are
 * written separately, from the names gen.GetEventNames returns.
 */
#include "gen_eve/Declarations.h"

#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/EmittedTypes.h"
#include "gen_eve/ObjectInitialisers.h"
#include "gen_eve/ScreenTables.h"

#include "components/DgrComponent.h"
#include "components/KvInterfaces.h"
#include "emit/ComponentKindsOfObjects.h"
#include "emit/ObjectKinds.h"
#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"
#include "platform/FileUtils.h"
#include "platform/diagram/DiagramControl.h"

#include <algorithm>

namespace {

// Architectures 2 and 3 need the extra far qualifier, both in Q2's Pascal text and in the C extern
// captions of EmitUserHandlerDeclarations.
bool Far(const TCodeGeneratorAbstract& gen) { return gen.FArchitecture == 2 || gen.FArchitecture == 3; }

// Pascal's qualifier with its semicolons: "code;" or "code; far;".
QString Q2(const TCodeGeneratorAbstract& gen) { return Far(gen) ? QStringLiteral("code; far;") : QStringLiteral("code;"); }

// Matches the exact class name; a class derived from the named one does not match.
bool IsClass(const TControlSnapshot& c, const char* name) { return c.ClassName == QLatin1String(name); }

// The kinds of a screen's generated objects.
TObjectKindSet KindsOfScreen(const TScreenSnapshot& screen)
{
    // Controls that are not generated add no kind, so a kind found only among them gets no array
    // and does not widen any column.
    TObjectKindSet set;
    for (const TControlSnapshot& c : screen.Controls)
        if (c.Generated)
            set.Include(c.Kind);
    return set;
}

// Turns the set into a list in ascending kind number, which fixes the order in which a screen's
// arrays are written. MaxMember is itself a valid kind, hence the inclusive bound.
std::vector<int> Members(TObjectKindSet set)
{
    std::vector<int> kinds;
    for (int k = 0; k <= TObjectKindSet::MaxMember; ++k)
        if (set.Contains(k))
            kinds.push_back(k);
    return kinds;
}

// Gives the declared size of a kind's array. It has to equal the number of entries
// gen.CollectKindAddresses supplies for the same screen and kind, or the size and the initialiser
// disagree.
int CountOfKind(const TScreenSnapshot& screen, int kind)
{
    int n = 0;
    for (const TControlSnapshot& c : screen.Controls)
        if (c.Generated && c.Kind == kind)
            ++n;
    return n;
}

// A component with a caption: the text interface, not a number widget.
bool HasCaption(const TControlSnapshot& c) { return Kv<IKvTextProperty>(c.Control) && !IsClass(c, "TDgrEveNumber"); }

// Reads a string property through the property bag. A control without a bag yields an empty
// string, so callers need no null check of their own.
QString StrProp(TDiagramControl* c, const char* name)
{
    auto* bag = ControlCast<TKvPropertyBag>(c);
    return bag ? bag->StrProp(QLatin1String(name)) : QString();
}

// One caption variable of an object: its name is the object's name plus Suffix. C and Basic
// declare Length + 1 characters to hold the terminating zero, while Pascal's string[Length] takes
// Length as it is. For "Start" with Length 5 that is char[6] against string[5].
struct TCaption {
    QString Suffix; // "_Caption", "_StateOFF_Caption", "_StateON_Caption"
    QString Text;
    int Length = 0; // the buffer length without the terminating zero
};

// Lists the caption variables an object needs: none without a caption, two for a toggle, otherwise
// one. The captions loops in EmitObjectDeclaration rely on the empty result to write nothing.
std::vector<TCaption> CaptionsOf(const TControlSnapshot& c)
{
    if (!HasCaption(c))
        return {};
    if (IsClass(c, "TDgrEveToggle")) {
        // A toggle keeps one text per state, and each buffer is exactly as long as its own text;
        // CaptionBufferLength, with its maximum length and progress bar rules, applies only to
        // single captions.
        const QString off = StrProp(c.Control, "StateOffCaption"), on = StrProp(c.Control, "StateOnCaption");
        return {{QStringLiteral("_StateOFF_Caption"), off, int(off.size())},
                {QStringLiteral("_StateON_Caption"), on, int(on.size())}};
    }
    const QString text = Kv<IKvTextProperty>(c.Control)->GetText();
    return {{QStringLiteral("_Caption"), text, CaptionBufferLength(c.Control, text)}};
}

QString Descriptor(const QString& owner, const char* event) { return owner + u'_' + QLatin1String(event); }

// Basic "const X_L as TPtr[ccc]", Pascal "const X_L: array[ccc] of TPtr", the head of a per-kind array line.
QString KindArrayHead(const TCodeGeneratorAbstract& gen, const TScreenSnapshot& screen, int kind, int nw, int tw,
                      bool definition)
{
    const QString name = screen.Name + u'_' + ObjectListName(kind);
    // Three digits keep the column fixed, so 7 objects give 007. The padding widths below count on
    // exactly three digits.
    const QString c = IntToStrZeroPad(CountOfKind(screen, kind), 3);
    const QString t = ObjectTypeName(kind);
    // The 8 added to tw covers "Ptr[", three digits and "]". Here tw is the bare type name width,
    // since "Ptr" is already within the 8.
    if (gen.D.Basic())
        return QStringLiteral("const ") + PadRight(name, nw) + QStringLiteral(" as ") + PadRight(t + QStringLiteral("Ptr[") + c + u']', tw + 8);
    // For Pascal, tw already includes the three letters of "Ptr". "array[", three digits and "] of
    // " make 14 more, so tw + 15 leaves one blank after the longest type. The other form also ends
    // in a semicolon and therefore pads to tw + 16.
    if (definition)
        return QStringLiteral("const ") + PadRight(name + u':', nw + 1) + u' '
               + PadRight(QStringLiteral("array[") + c + QStringLiteral("] of ") + t + QStringLiteral("Ptr"), tw + 15);
    return QStringLiteral("const ") + PadRight(name + u':', nw + 1) + u' '
           + PadRight(QStringLiteral("array[") + c + QStringLiteral("] of ") + t + QStringLiteral("Ptr;"), tw + 16);
}

} // namespace

// Returns the characters to reserve for a caption, without the terminating zero: the larger of the
// component's own maximum length and what its text needs. A text of 5 characters with a maximum
// length of 12 gives 12; without the text interface the maximum counts as 0 and the result is 5.
int CaptionBufferLength(TDiagramControl* component, const QString& text)
{
    IKvTextProperty* t = Kv<IKvTextProperty>(component);
    int n = int(text.size());
    // A progress bar reserves at least 4 characters and at least as many as MaxPos has digits,
    // however short its text is. With an empty text, MaxPos 100 gives 4 and MaxPos 65535 gives 5.
    // A missing property bag counts as MaxPos 0, which is one digit.
    if (component && component->ClassName() == QLatin1String("TDgrProgressBar")) {
        auto* bag = ControlCast<TKvPropertyBag>(component);
        const int digits = int(QString::number(bag ? bag->IntProp(QStringLiteral("MaxPos")) : 0).size());
        n = std::max({n, 4, digits});
    }
    return std::max(t ? t->GetMaxLength() : 0, n);
}

// Turns a caption into a literal of the target language. The buffer length is computed from the
// raw text, so characters added here for quoting or escaping do not count towards it.
QString CaptionLiteral(const TCodeGeneratorAbstract& gen, TDiagramControl* component, const QString& text)
{
    QString literal = QuoteStringLiteralFor(gen.D.Language, text);
    auto* bag = ControlCast<TKvPropertyBag>(component);
    // Only a progress bar that shows its percentage has % escaped, so 50% becomes 50\%. The
    // replacement follows the quoting, so the quoting step never sees the added backslash.
    if (component && component->ClassName() == QLatin1String("TDgrProgressBar") && bag
        && bag->BoolProp(QStringLiteral("ShowPercentage")))
        literal.replace(u'%', QStringLiteral("\\%"));
    return literal;
}

// Writes the lines between the brackets of a kind's array. The caller writes the opening and
// closing text, which differs by language.
void EmitScreenKindArrayEntries(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen, int kind)
{
    QStringList entries;
    gen.CollectKindAddresses(screen, entries, kind);
    if (!entries.isEmpty()) {
        // The last entry must not be followed by a separator. Its first comma is overwritten with
        // a blank instead of removed, so the entry keeps its length; the code relies on that comma
        // being there.
        QString& last = entries.last();
        last[last.indexOf(u',')] = u' ';
    }
    for (const QString& e : entries)
        file << QStringLiteral("  ") + PadRight22(e);
}

// Writes one kind's pointer array for a screen, either as an external line or as a definition with
// its entries. The entries refer to the objects, so EmitScreensAndObjects calls this after the
// objects are declared.
void EmitScreenKindArray(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen, int kind,
                         bool external)
{
    const int c = CountOfKind(screen, kind);
    // A kind the screen does not use gets no array at all, rather than one of size zero.
    if (c == 0)
        return;
    // The widths come from all kinds of the screen, not just this one, so that the lines written
    // by separate calls line up.
    const TObjectKindSet s = KindsOfScreen(screen);
    if (gen.D.C()) {
        // The qualifier stands after the star, so in C it applies to the array's pointers and not
        // to the objects they point to.
        const QString head = (external ? QStringLiteral("extern ") : QString()) + PadRight(ObjectTypeName(kind), MaxTypeNameLength(s))
                             + QStringLiteral(" *") + CodeQualifier(gen) + u' ' + screen.Name + u'_' + ObjectListName(kind) + u'['
                             + QString::number(c) + u']';
        if (external) {
            file << head + u';';
            return;
        }
        file << head + QStringLiteral(" = ") + gen.FAggregateOpen;
        EmitScreenKindArrayEntries(gen, file, screen, kind);
        file << gen.FAggregateClose;
        file.Empty();
        return;
    }
    // The 1 stands for the underscore between screen and list name: a 7-character screen name and
    // a longest list name of 10 give 18. EmitScreensAndObjects computes both widths the same way
    // for its forward lines, so a change here belongs there too.
    const int nw = int(screen.Name.size()) + 1 + MaxListNameLength(s);
    const int tw = MaxTypeNameLength(s) + (gen.D.Pascal() ? 3 : 0);
    if (external) {
        file << KindArrayHead(gen, screen, kind, nw, tw, false) + u' ' + (gen.D.Basic() ? CodeQualifier(gen) : Q2(gen))
                    + (gen.D.Basic() ? QStringLiteral(" external ") : QStringLiteral(" external;"));
        return;
    }
    file.Empty();
    file << KindArrayHead(gen, screen, kind, nw, tw, true) + QStringLiteral(" = (");
    EmitScreenKindArrayEntries(gen, file, screen, kind);
    file << (gen.D.Basic() ? QStringLiteral(") ") + CodeQualifier(gen) : QStringLiteral("); ") + Q2(gen));
}

// Writes the screen variable together with its event descriptors. C puts the descriptors after the
// screen, Basic and Pascal before it. Only a static screen in definition form gets an initialiser,
// from EmitScreenInit; a run-time screen is declared without values.
void EmitScreenDeclaration(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen, bool external)
{
    const QString name = screen.Name;
    if (gen.D.C()) {
        if (screen.Static) {
            if (external) {
                file << QStringLiteral("extern TCScreen ") + name + u';';
            } else {
                file << QStringLiteral("TCScreen ") + name + QStringLiteral(" = ") + gen.FAggregateOpen;
                EmitScreenInit(gen, file, screen, true);
                file << gen.FAggregateClose;
            }
        } else {
            file << (external ? QStringLiteral("extern ") : QString()) + QStringLiteral("TScreen ") + name + u';';
        }
        int nw = 0, tw = screen.Static ? 8 : 7;
        EmitScreenEventDescriptorDeclarations(gen, file, screen, external, nw, tw);
        file.Empty();
        return;
    }
    const QString t = screen.Static ? QStringLiteral("TCScreen") : QStringLiteral("TScreen");
    int nw = int(name.size()), tw = int(t.size());
    EmitScreenEventDescriptorDeclarations(gen, file, screen, external, nw, tw);
    const bool basic = gen.D.Basic();
    // These are the forms without a value: a run-time screen, or the external line of either sort.
    // "dim" and "var" are padded to the length of "const" so that the names start in the same
    // column.
    if (!screen.Static || external) {
        const QString k = screen.Static ? QStringLiteral("const") : basic ? QStringLiteral("dim  ") : QStringLiteral("var  ");
        if (basic)
            file << k + u' ' + PadRight(name + QStringLiteral(" as "), nw + 4) + u' ' + PadRight(t, tw)
                        + (external ? QStringLiteral(" external") : QString());
        else
            file << k + u' ' + PadRight(name + u':', nw + 1) + u' ' + PadRight(t + u';', tw + 1)
                        + (external ? QStringLiteral(" external;") : QString());
    } else {
        if (basic)
            file << QStringLiteral("const ") + PadRight(name + QStringLiteral(" as "), nw + 4) + u' ' + PadRight(t, tw) + QStringLiteral(" = (");
        else
            file << QStringLiteral("const ") + PadRight(name + u':', nw + 1) + u' ' + PadRight(t, tw) + QStringLiteral(" = (");
        EmitScreenInit(gen, file, screen, true);
        file << (basic ? QStringLiteral(")") : QStringLiteral(");"));
    }
    file.Empty();
}

// Writes one object with its captions and event descriptors. typeWidth aligns the C lines only;
// for Basic and Pascal the widths are worked out below, and the caller passes 0. In C the object
// comes first, in the other two languages its captions and descriptors precede it.
void EmitObjectDeclaration(TCodeGeneratorAbstract& gen, TLineFile& file, const TControlSnapshot& control, bool external,
                           int typeWidth, const QString& screenName)
{
    TDiagramControl* c = control.Control;
    const QString name = control.Name;
    const QString t = ObjectTypeName(control.Kind);
    const bool isStatic = IsStaticObject(c);
    const std::vector<TCaption> captions = CaptionsOf(control);
    if (gen.D.C()) {
        const int w = typeWidth;
        if (isStatic && !external) {
            file << PadRight(t, w) + u' ' + name + QStringLiteral(" = ") + gen.FAggregateOpen;
            EmitObjectFieldLines(gen, file, screenName, control, true);
            file << gen.FAggregateClose;
        } else {
            file << (external ? QStringLiteral("extern ") : QString()) + PadRight(t, w) + u' ' + name + u';';
        }
        int nw = 0, tw = w;
        EmitObjectEventDescriptorDeclarations(gen, file, c, external, nw, tw);
        // C's external form writes no captions here, because EmitUserHandlerDeclarations has its
        // own extern caption lines. In the definition form both static and run-time captions carry
        // their text, and only the static ones take the code qualifier.
        if (!external) {
            const QString a = isStatic ? CodeQualifier(gen) + QStringLiteral(" char") : QStringLiteral("char");
            for (const TCaption& cap : captions)
                file << PadRight(a, w) + u' ' + name + cap.Suffix + u'[' + QString::number(cap.Length + 1) + QStringLiteral("] = ")
                            + CaptionLiteral(gen, c, cap.Text) + u';';
        }
        return;
    }
    const bool basic = gen.D.Basic();
    const bool toggle = IsClass(control, "TDgrEveToggle");
    // The string type with the longest caption is the widest one, so it sets the Pascal type
    // column for both toggle states. Captions of 3 and 12 characters make it "string[12]", 10
    // characters wide.
    int longest = 0;
    for (const TCaption& cap : captions)
        longest = std::max(longest, cap.Length);
    const QString stringType = QStringLiteral("string[") + QString::number(longest) + u']';
    int nw = basic ? 0 : int(name.size());
    int tw = basic ? 0 : int(t.size());
    if (!captions.empty()) {
        // 17 is the length of "_StateOFF_Caption", the longer of the two toggle suffixes, and 8
        // that of "_Caption". A Pascal toggle with a 7-character name thus gets a name column of
        // 24. A new or renamed suffix in CaptionsOf needs these numbers changed.
        nw += toggle ? 17 : 8;
        tw = std::max(tw, int(stringType.size()));
    }
    const QString p = isStatic ? QStringLiteral("const ") : basic ? QStringLiteral("dim   ") : QStringLiteral("var   ");
    file.Empty();
    // Only a static object's definition puts the caption text into the line. Run-time captions in
    // Basic and Pascal merely reserve the space, unlike in C, where they are initialised too.
    for (const TCaption& cap : captions) {
        const QString literal = CaptionLiteral(gen, c, cap.Text);
        if (basic) {
            const QString head = p + name + cap.Suffix + QStringLiteral(" as char[") + QString::number(cap.Length + 1) + u']';
            if (isStatic && !external)
                file << head + QStringLiteral(" = ") + literal + u' ' + CodeQualifier(gen);
            else
                file << head + u' ' + (isStatic ? CodeQualifier(gen) + u' ' : QString()) + (external ? QStringLiteral(" external") : QString());
        } else {
            const QString own = QStringLiteral("string[") + QString::number(cap.Length) + u']';
            const QString head = p + PadRight(name + cap.Suffix + u':', nw + 1) + u' ';
            if (isStatic && !external)
                file << head + PadRight(own, tw) + QStringLiteral(" = ") + literal + QStringLiteral("; ") + Q2(gen);
            else
                file << head + PadRight(own + u';', tw + 1) + (isStatic ? u' ' + Q2(gen) : QString())
                            + (external ? QStringLiteral(" external;") : QString());
        }
    }
    EmitObjectEventDescriptorDeclarations(gen, file, c, external, nw, tw);
    if (basic) {
        if (isStatic && !external) {
            file << QStringLiteral("const ") + name + QStringLiteral(" as ") + t + QStringLiteral("  = (");
            EmitObjectFieldLines(gen, file, screenName, control, true);
            file << QStringLiteral(")");
        } else {
            file << QStringLiteral("dim ") + name + QStringLiteral(" as ") + t + (external ? QStringLiteral(" external") : QString());
        }
        return;
    }
    if (isStatic && !external) {
        file << p + PadRight(name + u':', nw + 1) + u' ' + PadRight(t, tw) + QStringLiteral(" = (");
        EmitObjectFieldLines(gen, file, screenName, control, true);
        file << QStringLiteral("); ") + Q2(gen);
    } else {
        file << p + PadRight(name + u':', nw + 1) + u' ' + PadRight(t + u';', tw + 1) + (isStatic ? u' ' + Q2(gen) : QString())
                    + (external ? QStringLiteral(" external;") : QString());
    }
}

// Writes all screens in snapshot order. Within a screen the order is fixed: the screen, its
// objects, then the kind arrays that list those objects. The external form ends with the variables
// for the current screen.
void EmitScreensAndObjects(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    for (const TScreenSnapshot& screen : gen.FSnapshot.Screens) {
        const TObjectKindSet s = KindsOfScreen(screen);
        const std::vector<int> kinds = Members(s);
        if (gen.D.C()) {
            // The widest type name among the screen's kinds, handed to each object so that the C
            // declarations share one type column.
            const int w = MaxTypeNameLength(s);
            file.Empty();
            EmitScreenDeclaration(gen, file, screen, external);
            for (const TControlSnapshot& c : screen.Controls)
                if (c.Generated)
                    EmitObjectDeclaration(gen, file, c, external, w, screen.Name);
            file.Empty();
            for (int k : kinds)
                EmitScreenKindArray(gen, file, screen, k, external);
            continue;
        }
        // The same widths as in EmitScreenKindArray, so the lines written ahead of the screen
        // align with the arrays written after it.
        const int nw = int(screen.Name.size()) + 1 + MaxListNameLength(s);
        const int tw = MaxTypeNameLength(s) + (gen.D.Pascal() ? 3 : 0);
        if (gen.D.Basic()) {
            // The arrays are defined only after the screen and the objects, so a static screen's
            // initialiser would come before them. The forward lines make the array names known
            // first; a run-time screen has no initialiser here and Basic does without them.
            if (screen.Static && !external && !kinds.empty()) {
                file.Empty();
                for (int k : kinds)
                    file << KindArrayHead(gen, screen, k, nw, tw, false) + u' ' + CodeQualifier(gen) + QStringLiteral(" forward");
            }
        } else {
            if (!kinds.empty()) {
                file.Empty();
                for (int k : kinds)
                    file << KindArrayHead(gen, screen, k, nw, tw, false) + u' ' + Q2(gen)
                                + (external ? QStringLiteral(" external;") : QStringLiteral(" forward;"));
            }
            file.Empty();
        }
        EmitScreenDeclaration(gen, file, screen, external);
        for (const TControlSnapshot& c : screen.Controls)
            if (c.Generated)
                EmitObjectDeclaration(gen, file, c, external, 0, screen.Name);
        if (!kinds.empty()) {
            for (int k : kinds)
                EmitScreenKindArray(gen, file, screen, k, external);
            file.Empty();
        }
    }
    // The current-screen variables are declared once, after all screens, and only in the external
    // form. If the project has static screens they are a TMyScreen and a numeric screen ID,
    // otherwise a single pointer to a TScreen.
    if (!external)
        return;
    file.Empty();
    if (gen.D.C()) {
        if (gen.FHasStaticScreens)
            file << QStringLiteral("extern TMyScreen    CurrentMyScreen;") << QStringLiteral("extern unsigned int CurrentScreenID;");
        else
            file << QStringLiteral("extern TScreen *CurrentScreen;");
    } else if (gen.D.Basic()) {
        if (gen.FHasStaticScreens)
            file << QStringLiteral("dim CurrentMyScreen as TMyScreen external ") << QStringLiteral("dim CurrentScreenID as word external ");
        else
            file << QStringLiteral("dim CurrentScreen as TScreenPtr  external ");
    } else {
        if (gen.FHasStaticScreens)
            file << QStringLiteral("var CurrentMyScreen: TMyScreen; external;") << QStringLiteral("var CurrentScreenID: word; external;");
        else
            file << QStringLiteral("var CurrentScreen: TScreenPtr; external;");
    }
    file.Empty();
}

// Writes the C declarations that go with the handlers: prototypes, extern captions and extern
// event descriptors. Basic and Pascal get nothing from it; their handler headings come from
// EmitHandlerExternals.
void EmitUserHandlerDeclarations(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    if (!gen.D.C())
        return;
    file << QStringLiteral("/////////////////////////") << QStringLiteral("// User Event Handlers");
    for (const QString& name : gen.GetEventNames())
        file << QStringLiteral("void ") + name + QStringLiteral("();");
    file << QStringLiteral("/////////////////////////");
    file.Empty();
    const QString rule = QStringLiteral("/////////////////////////////////");
    file << rule << QStringLiteral("// Captions");
    const QString constChar = Far(gen) ? QStringLiteral("extern const code far char ") : QStringLiteral("extern const code char ");
    // Descriptors are found in the same walk as the captions but belong in a block of their own,
    // so they are collected here and written after the loop.
    QStringList descriptors;
    // A constant owner's descriptor is a TCEvent, as its definition says; a run-time owner's a TEvent.
    auto descriptor = [&](bool constant, const QString& d) {
        descriptors << (constant ? QStringLiteral("extern TCEvent ") : QStringLiteral("extern TEvent ")) + d + u';';
    };
    for (const TScreenSnapshot& screen : gen.FSnapshot.Screens) {
        for (const TControlSnapshot& c : screen.Controls) {
            if (!c.Generated)
                continue;
            const bool isStatic = IsStaticObject(c.Control);
            if (isStatic && !IsClass(c, "TDgrEveNumber"))
                file << constChar + c.Name + QStringLiteral("_Caption[];");
            else if (IsClass(c, "TDgrEveToggle"))
                file << QStringLiteral("extern char ") + c.Name + QStringLiteral("_StateOFF_Caption[];")
                     << QStringLiteral("extern char ") + c.Name + QStringLiteral("_StateON_Caption[];");
            else if (HasCaption(c))
                file << QStringLiteral("extern char ") + c.Name + QStringLiteral("_Caption[];");
            // Objects are asked about OnClick, screens below about OnTagChange instead; the other
            // three events are common to both. A descriptor line appears only for an event that
            // HasEvents confirms, named like Button1_OnPress.
            if (Kv<IKvEvents>(c.Control)) {
                const std::pair<const char*, int> events[] = {{"OnUp", evUp}, {"OnDown", evDown}, {"OnClick", evClick}, {"OnPress", evPress}};
                for (const auto& [event, number] : events)
                    if (gen.HasEvents(c.Control, number))
                        descriptor(isStatic, Descriptor(c.Name, event));
            }
        }
        const std::pair<const char*, int> events[] = {{"OnUp", evUp}, {"OnDown", evDown}, {"OnTagChange", evTagChange}, {"OnPress", evPress}};
        for (const auto& [event, number] : events)
            if (gen.HasEvents(screen, number))
                descriptor(screen.Static, Descriptor(screen.Name, event));
    }
    file.Empty();
    // Without any descriptor the heading and the closing rule are left out as well.
    if (descriptors.isEmpty())
        return;
    file << rule << QStringLiteral("// Event Descriptors ");
    file.Append(descriptors);
    file << rule;
    file.Empty();
}

// Writes an empty body for each event handler of the project; EmitEmptyHandlers takes a chosen
// list of names instead.
void EmitEmptyHandler(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    EmitEmptyHandlers(gen, file, gen.GetEventNames());
}

// Writes a body without statements per name, in the order given and without looking for
// duplicates, so a name listed twice is defined twice. An empty list writes nothing.
void EmitEmptyHandlers(TCodeGeneratorAbstract& gen, TLineFile& file, const QStringList& names)
{
    for (const QString& name : names) {
        file.Empty();
        if (gen.D.C())
            file << QStringLiteral("void ") + name + QStringLiteral("() {") << QString() << QStringLiteral("}");
        else if (gen.D.Basic())
            file << QStringLiteral("sub procedure ") + name + QStringLiteral("()") << QString() << QStringLiteral("end sub");
        else
            file << QStringLiteral("procedure ") + name + QStringLiteral("();") << QStringLiteral("begin") << QStringLiteral("end;");
    }
}

// Writes the bare headings of the handlers for Basic and Pascal. They must stay identical to the
// first lines EmitEmptyHandlers writes, since both describe the same procedures. C returns early
// because its prototypes come from EmitUserHandlerDeclarations.
void EmitHandlerExternals(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    if (gen.D.C())
        return;
    for (const QString& name : gen.GetEventNames())
        file << (gen.D.Basic() ? QStringLiteral("sub procedure ") + name + QStringLiteral("()")
                               : QStringLiteral("procedure ") + name + QStringLiteral("();"));
}
