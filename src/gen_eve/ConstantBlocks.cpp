/*
 * Writes the constants, tables and local declarations that the generated run time uses to handle
 * objects by kind, in C, Pascal or Basic. The kind number ties the parts together: an object's
 * type constant is its kind minus one, which is also its position in the draw handler table. Where
 * a function takes an external flag, it chooses between a definition and a declaration of
 * something defined elsewhere. The later functions declare per-kind locals and then the statements
 * that fill them, so both must be given matching kind sets. Text goes out through WriteLine and
 * takes the generator's current indent.
 */
#include "gen_eve/ConstantBlocks.h"

#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/EmittedTypes.h"

#include "emit/ComponentKindsOfObjects.h"
#include "emit/ObjectKinds.h"
#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"

#include <algorithm>

namespace {

// Length of the draw handler table, covering kinds 1 to 44. A kind of 45 would have type constant
// 44, one past the last index, so new kinds need this number raised as well.
constexpr int DrawHandlerCount = 44;

void Comment(TCodeGeneratorAbstract& gen, TLineFile& file, const char* text)
{
    // Uses the language's own comment token. The text is read as Latin-1, so keep it to plain
    // characters.
    gen.WriteLine(file, gen.FComment + u' ' + QLatin1String(text));
}

// A named byte constant: its definition with a value, or its external form, in the generator's language.
// width pads the name (C, Basic) or the name and colon (Pascal, width + 1).
QString ByteConstant(const TCodeGeneratorAbstract& gen, const QString& name, int width, const QString& value, bool external)
{
    // The external form ignores the value, and in C also the width, as there is no equals sign to
    // line up. With width 14, LMDK_EVT_UP (11 letters) gets three spaces before " = 0;", level
    // with LMDK_EVT_CLICK.
    if (gen.D.C())
        return external ? QStringLiteral("extern const ") + name + u';'
                        : QStringLiteral("const ") + PadRight(name, width) + QStringLiteral(" = ") + value + u';';
    // The colon sits directly after the name, so name and colon are padded together to one more
    // than the width.
    if (gen.D.Pascal())
        return QStringLiteral("const ") + PadRight(name + u':', width + 1)
               + (external ? QStringLiteral(" byte; external;") : QStringLiteral(" byte = ") + value + u';');
    // A width of 0 asks for the bare name, which the external object type constants use in Basic.
    return external ? QStringLiteral("const ") + (width > 0 ? PadRight(name, width) : name) + QStringLiteral(" as byte external")
                    : QStringLiteral("const ") + PadRight(name, width) + QStringLiteral(" as byte = ") + value;
}

// The fixed constant blocks: each name with its value; the names pad to the longest one.
void FixedBlock(TCodeGeneratorAbstract& gen, TLineFile& file, bool external, const char* title, const char* usage,
                const char* end, const std::vector<std::pair<const char*, const char*>>& constants, bool shift)
{
    Comment(gen, file, title);
    Comment(gen, file, usage);
    // Measured over all names before the first line is written, since each line needs the final
    // width.
    int width = 0;
    for (const auto& c : constants)
        width = std::max(width, int(qstrlen(c.first)));
    for (const auto& [name, value] : constants) {
        QString v = QLatin1String(value);
        // Pascal has no << operator, so "1 << 2" is written as "1 shl 2"; C and Basic keep the
        // text as given.
        if (shift && gen.D.Pascal())
            v.replace(QStringLiteral("<<"), QStringLiteral("shl"));
        gen.WriteLine(file, ByteConstant(gen, QLatin1String(name), width, v, external));
    }
    Comment(gen, file, end);
}

} // namespace

// The kind is not checked for range: an unused or unknown number also gives true, so callers must
// test separately whether the kind is in use.
bool HasDrawHandler(int kind) { return kind != 19 && kind != 20 && kind != 24; }

// Gives each used kind its constant, except the few kinds skipped in the loop. The value is kind -
// 1 because DrawHandlerTable starts with kind 1 at index 0: kind 6 gets 5 and finds its handler in
// the sixth entry. Changing the offset here means changing the table as well.
void EmitObjectTypeConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    const TObjectKindSet used = gen.Env.Gen.UsedObjectsTypes;
    Comment(gen, file, "Object type constants");
    Comment(gen, file, "Usage: LMDK stack internally");
    const int w = MaxKindNameLength(used) + 8;
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        if (!used.Contains(kind) || kind == 17 || kind == 18 || kind == 23 || kind == 30 || kind == 34 || kind == 35)
            continue;
        // The Basic external form names the constant unpadded.
        gen.WriteLine(file, ByteConstant(gen, ObjectTypeConstantName(kind), external && gen.D.Basic() ? 0 : w,
                                         QString::number(kind - 1), external));
    }
    Comment(gen, file, "~Object type constants");
}

void EmitEventTypeConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    // The values equal evUp to evPress of TEveEvent, so the generated code and HasEvents number
    // events alike. evTagChange has no constant in this block.
    FixedBlock(gen, file, external, "Event type constants", "Usage: OnEvent", "~Event type constants",
               {{"LMDK_EVT_UP", "0"}, {"LMDK_EVT_DOWN", "1"}, {"LMDK_EVT_CLICK", "2"}, {"LMDK_EVT_PRESS", "3"}}, false);
}

void EmitStackFlagConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    // Each flag has its own bit (1, 2, 4 and 8), so they can be combined in one byte. The values
    // are shift expressions, which is why the last argument asks for the Pascal translation.
    FixedBlock(gen, file, external, "Stack flags", "Usage: internally used by LMDK stack", "~Stack flags",
               {{"LMDK_INT_REPAINT_ON_DOWN", "1 << 0"},
                {"LMDK_INT_REPAINT_ON_UP", "1 << 1"},
                {"LMDK_INT_BRING_TO_FRONT", "1 << 2"},
                {"LMDK_INT_INTRINSIC_CLICK_EFF", "1 << 3"}},
               true);
}

// Writes one entry per kind whether used or not, because the generated code finds a handler by
// position. Leaving out an unused kind would shift all the later ones away from their type
// constants.
void EmitDrawHandlerTable(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    const QString count = QString::number(DrawHandlerCount);
    const TEveDialect& d = gen.D;
    // The declaration is a single line without the block comments, and it repeats the same length
    // as the definition.
    if (external) {
        gen.WriteLine(file, d.Pick({.C = QStringLiteral("extern const TPointer DrawHandlerTable[") + count + QStringLiteral("];"),
                                   .Pascal = QStringLiteral("const DrawHandlerTable: array[") + count + QStringLiteral("] of TPointer; external;"),
                                   .Basic = QStringLiteral("const DrawHandlerTable as TPointer[") + count + QStringLiteral("] external")}));
        return;
    }
    Comment(gen, file, "Table of object draw handlers");
    Comment(gen, file, "Use object type constants to access coresponding object draw handler");
    const TObjectKindSet used = gen.Env.Gen.UsedObjectsTypes;
    // Width of the entry column, so that the trailing comments line up. The 6 covers a
    // one-character address sign, the word Draw and the comma; a longest used name of up to 10
    // letters gives the minimum of 16.
    const int w = std::max(MaxKindNameLength(used) + 6, 16);
    gen.WriteLine(file, d.Pick({.C = QStringLiteral("const TPointer DrawHandlerTable[") + count + QStringLiteral("] = {"),
                               .Pascal = QStringLiteral("const DrawHandlerTable: array[") + count + QStringLiteral("] of TPointer = ("),
                               .Basic = QStringLiteral("const DrawHandlerTable as TPointer[") + count + QStringLiteral("] = (")}));
    // These comments follow code on the same line and carry their own spacing, so they are put
    // together here instead of through Comment.
    const QString comment = d.Basic() ? QStringLiteral(" ' ") : QStringLiteral(" // ");
    // Starts at 1, as kind 0 has no entry; kind k lands at index k - 1.
    for (int kind = 1; kind <= DrawHandlerCount; ++kind) {
        const QString n = ObjectKindName(kind);
        // The last entry has no comma after it, since the closing bracket follows.
        const QString s = kind < DrawHandlerCount ? QStringLiteral(",") : QString();
        // Polygons and audio objects have no draw routine in the run time: their entry stays 0.
        if (used.Contains(kind) && HasDrawHandler(kind))
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(d.AddrOf() + QStringLiteral("Draw") + n + s, w) + comment + n
                                    + QStringLiteral(" draw handler"));
        else
            gen.WriteLine(file, QStringLiteral("  ") + PadRight(QStringLiteral("0") + s, w) + comment + n
                                    + QStringLiteral(" draw handler not used"));
    }
    gen.WriteLine(file, d.Pick({.C = QStringLiteral("};"), .Pascal = QStringLiteral(");"), .Basic = QStringLiteral(")")}));
    Comment(gen, file, "~Table of draw handler pointers");
}

// One entry per screen, in the snapshot's screen order, so a screen's position is its index in the
// table. C gets an initialised array. Pascal and Basic get one assignment per entry instead, so
// this part must be written where statements are allowed and the array itself has to be declared
// elsewhere.
void EmitAnimationTable(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    const auto& screens = gen.FSnapshot.Screens;
    Comment(gen, file, "Table of animations");
    if (gen.D.C()) {
        const QString n = QString::number(screens.size());
        if (external) {
            gen.WriteLine(file, QStringLiteral("extern void *ScreensEveAnimationTable[") + n + QStringLiteral("];"));
        } else {
            gen.WriteLine(file, QStringLiteral("void *ScreensEveAnimationTable[") + n + QStringLiteral("] = {"));
            for (size_t i = 0; i < screens.size(); ++i) {
                const QString a = FirstActiveAnimationName(screens[i].Diagram);
                const QString s = i + 1 < screens.size() ? QStringLiteral(",") : QString();
                // The name "0" stands for no animation and is written bare as a null pointer;
                // taking its address would not compile. Three screens with Anim1, 0 and Anim3 give
                // "&Anim1,", "0," and "&Anim3".
                gen.WriteLine(file, QStringLiteral("  ") + (a.compare(QLatin1String("0"), Qt::CaseInsensitive) == 0 ? a : u'&' + a) + s);
            }
            gen.WriteLine(file, QStringLiteral("};"));
        }
    } else if (!external) {
        // In these languages the external form leaves only the two comment lines and the empty
        // line.
        for (size_t i = 0; i < screens.size(); ++i) {
            const QString a = FirstActiveAnimationName(screens[i].Diagram);
            const QString value = a.compare(QLatin1String("0"), Qt::CaseInsensitive) == 0 ? a : u'@' + a;
            gen.WriteLine(file, QStringLiteral("  ScreensEveAnimationTable[") + QString::number(i) + u']'
                                    + (gen.D.Pascal() ? QStringLiteral(" := ") : QStringLiteral(" = ")) + value
                                    + gen.D.StatementEnd());
        }
    }
    Comment(gen, file, "~Table of animations");
    gen.WriteLine(file, QString());
}

void EmitObjectPointerLocals(TCodeGeneratorAbstract& gen, TLineFile& file, TObjectKindSet kinds, bool withScreenSaver)
{
    const TEveDialect& d = gen.D;
    const QString q = CodeQualifier(gen);
    // C puts the type first, so the type column is padded; Pascal and Basic put the variable first
    // and pad its name instead.
    const int w = d.C() ? MaxTypeNameLength(kinds) : MaxKindNameLength(kinds);
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        // The kinds named here get no typed pointer even when they are in the set; kind 35 gets
        // one only when the caller asks for the screen saver.
        if (!kinds.Contains(kind) || kind == 17 || kind == 18 || kind == 24 || kind == 34 || (kind == 35 && !withScreenSaver))
            continue;
        const QString n = ObjectKindName(kind), t = ObjectTypeName(kind);
        gen.WriteLine(file, d.Pick({.C = QStringLiteral("  ") + PadRight(t, w) + QStringLiteral(" *p") + n + u';',
                                   .Pascal = QStringLiteral("var p") + PadRight(n + u':', w + 1) + QStringLiteral(" ^") + t + u';',
                                   .Basic = QStringLiteral("  dim p") + PadRight(n, w) + QStringLiteral(" as ") + t + QStringLiteral("Ptr")}));
    }
    // A pointer into a list of object pointers. The qualifier applies to the list entries, not to
    // the objects they lead to.
    const QString ptrO = d.Pick({.C = QStringLiteral("  void *") + q + QStringLiteral(" *ptrO;"),
                                .Pascal = QStringLiteral("var ptrO: ^") + q + QStringLiteral(" ^byte;"),
                                .Basic = QStringLiteral("  dim ptrO as ^") + q + QStringLiteral(" ^byte")});
    // A 32-bit target gets this one pointer for constant and variable objects alike, whichever of
    // them the project uses.
    if (gen.Is32BitArchitecture()) {
        gen.WriteLine(file, ptrO);
        return;
    }
    // Other targets need a separate type for constant objects, because there the object carries
    // the qualifier as well as the list entry. Each pointer is declared only when its sort of
    // object is used, so a project with both gets two and one with neither gets none.
    if (gen.Env.Gen.ConstantObjectsUsed)
        gen.WriteLine(file, d.Pick({.C = QStringLiteral("  ") + q + QStringLiteral(" void *") + q + QStringLiteral(" *ptrCO;"),
                                   .Pascal = QStringLiteral("var ptrCO: ^") + q + QStringLiteral(" ^") + q + QStringLiteral(" byte;"),
                                   .Basic = QStringLiteral("  dim ptrCO as ^") + q + QStringLiteral(" ^") + q + QStringLiteral(" byte")}));
    if (gen.Env.Gen.VariableObjectsUsed)
        gen.WriteLine(file, ptrO);
}

// Declares a one-byte counter for each kind in the set, without leaving any out.
// EmitKindCountInits assigns to the same names, so give both the same set.
void EmitKindCountLocals(TCodeGeneratorAbstract& gen, TLineFile& file, TObjectKindSet kinds)
{
    const int w = MaxKindNameLength(kinds);
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        if (!kinds.Contains(kind))
            continue;
        const QString n = ObjectKindName(kind);
        // The padding allows for what is added to the kind name: 3 for "cnt", and 1 more in Pascal
        // for the colon. The C form needs none, as nothing follows the name but the semicolon.
        gen.WriteLine(file, gen.D.Pick({.C = QStringLiteral("  char cnt") + n + u';',
                                       .Pascal = QStringLiteral("var ") + PadRight(QStringLiteral("cnt") + n + u':', w + 4) + QStringLiteral(" byte;"),
                                       .Basic = QStringLiteral("  dim ") + PadRight(QStringLiteral("cnt") + n, w + 3) + QStringLiteral(" as byte")}));
    }
}

// Declares, for each kind, a pointer to that kind's list of object pointers, one level deeper than
// the pointers of EmitObjectPointerLocals. Both use "p" and the kind name, so a single routine can
// take only one of the two forms for a kind.
void EmitKindArrayPointerLocals(TCodeGeneratorAbstract& gen, TLineFile& file, TObjectKindSet kinds)
{
    const QString q = CodeQualifier(gen);
    const int w = MaxKindNameLength(kinds);
    const int tw = MaxTypeNameLength(kinds);
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        if (!kinds.Contains(kind) || kind == 24)
            continue;
        const QString n = ObjectKindName(kind), t = ObjectTypeName(kind);
        // C pads the type in front; Pascal pads by 2 for "p" and the colon, Basic by 1 for "p".
        gen.WriteLine(file, gen.D.Pick({.C = QStringLiteral("  ") + PadRight(t, tw) + QStringLiteral(" *") + q + QStringLiteral(" *p") + n + u';',
                                       .Pascal = QStringLiteral("var ") + PadRight(u'p' + n + u':', w + 2) + QStringLiteral(" ^") + q + QStringLiteral(" ^") + t + u';',
                                       .Basic = QStringLiteral("  dim ") + PadRight(u'p' + n, w + 1) + QStringLiteral(" as ^") + q + QStringLiteral(" ^") + t}));
    }
}

namespace {

// Shared by the counter and the pointer assignments, which differ only in the local's prefix and
// the Count ending. The given prefix is joined directly to the list name, so it must bring its own
// separator. With local "cnt", prefix "S.", kind name Box and list name Boxes, C would get "cntBox
// = S.BoxesCount;".
void KindInits(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& prefix, TObjectKindSet kinds,
               const QString& local, bool counts)
{
    const int w = MaxKindNameLength(kinds);
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        if (!kinds.Contains(kind))
            continue;
        gen.WriteLine(file, QStringLiteral("  ") + local + PadRight(ObjectKindName(kind), w) + u' ' + gen.D.Assign() + u' '
                                + prefix + ObjectListName(kind) + (counts ? QStringLiteral("Count") : QString())
                                + gen.D.StatementEnd());
    }
}

} // namespace

void EmitKindCountInits(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& prefix, TObjectKindSet kinds)
{
    // "cnt" must stay the same as in EmitKindCountLocals, or the assignments would name undeclared
    // variables.
    KindInits(gen, file, prefix, kinds, QStringLiteral("cnt"), true);
}

void EmitKindArrayPointerInits(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& prefix, TObjectKindSet kinds)
{
    // Without the Count ending the right side is the list itself, which suits the pointers
    // declared by EmitKindArrayPointerLocals.
    KindInits(gen, file, prefix, kinds, QStringLiteral("p"), false);
}
