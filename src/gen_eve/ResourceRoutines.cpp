/*
 * Writes the routines of the generated program that bring a screen's pictures and fonts into
 * graphics memory and record their addresses in the objects, in C, Pascal or Basic. ResourceSets
 * splits the used kinds into static and dynamic ones, and the loader is then built from one loop
 * per kind plus a loop that reserves memory for sketches. After a load those loops call the two
 * SetIdentical routines, which hand the address to other objects with the same picture or font.
 * The conditions for emitting these routines must agree with the conditions for calling them, or
 * the generated program would call a routine it lacks.
 */
#include "gen_eve/ResourceRoutines.h"

#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/EmittedTypes.h"

#include "components/FactoryContext.h"
#include "emit/ComponentKindsOfObjects.h"
#include "emit/ObjectKinds.h"

namespace {

// These kinds are loaded by Picture_Name; KindBlock treats the others it handles as owners of a
// font. Kind 36, the sketch, is neither and has to be excluded separately.
bool IsPictureKind(int kind) { return kind == 7 || kind == 8 || kind == 35; }

// The texts of one routine in the generator's language.
struct TWriter {
    // The references tie a writer to the one emitting call that creates it.
    TCodeGeneratorAbstract& Gen;
    TLineFile& File;
    const TEveDialect& D;

    void Line(const QString& text) { Gen.WriteLine(File, text); }
    void Empty() { Gen.WriteLine(File, QString()); }
    // A statement: ";" after it in C and Pascal.
    void Stmt(const QString& indent, const QString& text) { Line(indent + text + D.StatementEnd()); }
    QString Assign(const QString& target, const QString& value) const { return target + u' ' + D.Assign() + u' ' + value; }
    QString Field(const QString& object, const QString& field) const { return object + D.Deref() + field; }
    QString Cast(const QString& type, const QString& pointer) const
    {
        // The list pointer points at an entry that is itself a pointer, so it is followed once
        // before the cast. For a type TFoo and ptrO this gives "(TFoo *)(*ptrO)" in C and
        // "TFooPtr(ptrO^)" in the other two.
        return D.C() ? QStringLiteral("(") + type + QStringLiteral(" *)(*") + pointer + u')' : type + QStringLiteral("Ptr(") + pointer + QStringLiteral("^)");
    }
    QString Comment(const QString& text) const { return Gen.FComment + u' ' + text; }
    // "if (<c>) {" / "if (<c>) then" with "begin" in Pascal.
    void If(const QString& indent, const QString& condition, bool block = true)
    {
        // Without block, C and Pascal write no opening brace or "begin", so exactly one statement
        // may follow and EndIf must not be called for them. Basic still needs its "end if" in that
        // case.
        Line(indent + QStringLiteral("if (") + condition + (D.C() ? (block ? QStringLiteral(") {") : QStringLiteral(")")) : QStringLiteral(") then")));
        if (D.Pascal() && block)
            Line(indent + QStringLiteral("begin"));
    }
    void EndIf(const QString& indent) { Line(indent + D.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end if")})); }
    void While(const QString& indent)
    {
        // C counts down in the test itself, while Pascal and Basic test i and leave the counting
        // to EndWhile. A count of 0 gives no pass in all three. The value of i inside the body
        // differs between them, so a body must not rely on it.
        Line(indent + D.Pick({.C = QStringLiteral("while (i--) {"), .Pascal = QStringLiteral("while (i) do"), .Basic = QStringLiteral("while (i)")}));
        if (D.Pascal())
            Line(indent + QStringLiteral("begin"));
    }
    // Moves the list pointer to the next entry and ends the loop. The pointer must be the one the
    // body reads. In Pascal and Basic the Dec(i) written here is what ends the loop, so a body
    // that already counts down cannot use this.
    void EndWhile(const QString& indent, const QString& pointer)
    {
        if (D.C()) {
            Line(indent + QStringLiteral("  ") + pointer + QStringLiteral("++;"));
            Line(indent + u'}');
            return;
        }
        Stmt(indent + QStringLiteral("  "), QStringLiteral("Inc(") + pointer + u')');
        Stmt(indent + QStringLiteral("  "), QStringLiteral("Dec(i)"));
        Line(indent + (D.Basic() ? QStringLiteral("wend") : QStringLiteral("end;")));
    }
    // An address with all 32 bits set marks a resource that has not been loaded yet; C writes it
    // as an unsigned pattern, the others as -1.
    QString NotLoaded() const { return D.C() ? QStringLiteral(" == 0xFFFFFFFF") : QStringLiteral(" = -1"); }
};

struct TResourceSets {
    // Static kinds come with an address that is already fixed, dynamic ones get theirs while the
    // program runs. Resource is the whole set before the split. DynamicFonts says that a dynamic
    // font kind exists, and with it the routine SetIdenticalFontSources.
    TObjectKindSet Static, Dynamic, Resource;
    bool DynamicFonts = false;
};

TResourceSets ResourceSets(const TCodeGeneratorAbstract& gen)
{
    TResourceSets r;
    r.Resource = UsedResourceKinds(gen.Env, EmitFactoryContext(gen.Env));
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        if (!r.Resource.Contains(kind))
            continue;
        // Kind 8 carries a picture, so it stays when custom fonts are switched off. The other
        // constant kinds are here for their font alone and drop out.
        if (IsConstKind(kind)) {
            if (kind == 8 || !gen.FNoCustomFonts)
                r.Static.Include(kind);
        } else if (kind == 7 || kind == 35 || kind == 36) {
            // These kinds do not depend on a font, so the custom font setting does not touch them.
            r.Dynamic.Include(kind);
        } else if (!gen.FNoCustomFonts) {
            r.Dynamic.Include(kind);
            r.DynamicFonts = true;
        }
    }
    return r;
}

// The first set is passed by value and filled up, so the caller's sets stay as they are.
TObjectKindSet Union(TObjectKindSet a, TObjectKindSet b)
{
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (b.Contains(kind))
            a.Include(kind);
    return a;
}

// Writes the loop that goes through one kind's object list and loads what is not loaded yet. It
// relies on the emitted locals i, currSource and the pointers being declared by the routine around
// it.
void KindBlock(TWriter& w, int kind, bool dynamicFonts)
{
    TCodeGeneratorAbstract& gen = w.Gen;
    const TEveDialect& d = w.D;
    // No loop is written for these kinds; the sketches of kind 36 have their own in SketchLoop.
    if (kind == 24 || kind == 34 || kind == 36)
        return;
    const QString n = ObjectKindName(kind), l = ObjectListName(kind), t = ObjectTypeName(kind);
    const QString p = u'p' + n;
    const QString acc = gen.FScreenAccessor;
    const QString x = gen.FLibraryPrefix;
    const bool constant = IsConstKind(kind);
    // Constant objects are walked with ptrCO, except on 32-bit targets, which use ptrO for them
    // too. That is why the list address is cast to a plain pointer in that case.
    const QString v = constant && !gen.Is32BitArchitecture() ? QStringLiteral("ptrCO") : QStringLiteral("ptrO");
    // With external resources the library's loading calls carry the suffix Ext, as in
    // _Res_LoadBitmapExt.
    const QString e = gen.FExternalResources ? QStringLiteral("Ext") : QString();
    w.Empty();
    w.Line(QStringLiteral("    ") + w.Comment(n));
    w.Stmt(QStringLiteral("    "), w.Assign(QStringLiteral("i   "), acc + l + QStringLiteral("Count")));
    if (constant && gen.Is32BitArchitecture())
        w.Stmt(QStringLiteral("    "), w.Assign(v, (d.C() ? QStringLiteral("(void *)(") : QStringLiteral("TPointer(")) + acc + l + u')'));
    else
        w.Stmt(QStringLiteral("    "), w.Assign(v, acc + l));
    w.While(QStringLiteral("    "));
    w.Stmt(QStringLiteral("      "), w.Assign(p, w.Cast(t, v)));
    const QString source = w.Field(p, QStringLiteral("Source"));
    if (IsPictureKind(kind)) {
        const QString picture = w.Field(p, QStringLiteral("Picture_Name"));
        if (kind == 8) {
            // The address of a static picture is known beforehand, so comparing it with the last
            // one loaded is enough to skip repeats. When currSource is 4096, another object at
            // 4096 is passed over and one at 8192 is loaded. This needs the objects in rising
            // order of address.
            w.If(QStringLiteral("      "), source + QStringLiteral(" > currSource"));
            w.Stmt(QStringLiteral("        "), w.Assign(QStringLiteral("currSource"), x + QStringLiteral("_Res_LoadBitmapAddr") + e + u'('
                                                         + source + QStringLiteral(", ") + picture + u')'));
        } else {
            // The address is stored in the object at once, and the call below copies it to the
            // others with the same picture. Of three objects sharing a picture the first one loads
            // it, and the other two then fail this test.
            w.If(QStringLiteral("      "), source + w.NotLoaded());
            w.Stmt(QStringLiteral("        "), w.Assign(QStringLiteral("currSource"), x + QStringLiteral("_Res_LoadBitmap") + e + u'(' + picture + u')'));
            w.Stmt(QStringLiteral("        "), w.Assign(source, QStringLiteral("currSource")));
        }
        // The same kinds decide whether SetIdenticalImageSources is emitted at all. The call also
        // follows a static load, so a dynamic object with the same picture takes over that address
        // and is not loaded a second time.
        if (gen.Env.Gen.UsedObjectsTypes.ContainsAny({7, 35}))
            w.Stmt(QStringLiteral("        "), QStringLiteral("SetIdenticalImageSources(") + picture + QStringLiteral(", currSource)"));
        w.EndIf(QStringLiteral("      "));
    } else {
        const QString font = w.Field(p, QStringLiteral("FontName"));
        // Handles from 16 up are built-in fonts of the EVE chip and need no loading. The if is
        // written without a block because in C the inner if is its single statement; Pascal gets
        // its "begin" separately below.
        w.If(QStringLiteral("      "), w.Field(p, QStringLiteral("FontHandle")) + QStringLiteral(" < 16"), false);
        if (d.Pascal())
            w.Line(QStringLiteral("      begin"));
        if (constant) {
            // Works like the static pictures: a font address not above the last one loaded counts
            // as already present.
            w.If(QStringLiteral("        "), source + QStringLiteral(" > currSource"));
            w.Stmt(QStringLiteral("          "), w.Assign(QStringLiteral("currSource"), x + QStringLiteral("_Res_LoadFontAddr") + e + u'(' + source
                                                           + QStringLiteral(", ") + font + u')'));
        } else {
            w.If(QStringLiteral("        "), source + w.NotLoaded());
            w.Stmt(QStringLiteral("          "), w.Assign(QStringLiteral("currSource"), x + QStringLiteral("_Res_LoadFont") + e + u'(' + font + u')'));
            w.Stmt(QStringLiteral("          "), w.Assign(source, QStringLiteral("currSource")));
        }
        // The call stays inside the inner if, so it runs after an actual load and not for each
        // object. dynamicFonts guards it because the routine is not emitted without dynamic font
        // kinds.
        if (dynamicFonts)
            w.Stmt(QStringLiteral("          "), QStringLiteral("SetIdenticalFontSources(") + font + QStringLiteral(", currSource)"));
        w.EndIf(QStringLiteral("        "));
        // The outer if has no brace in C, so it needs no closing line there.
        if (!d.C())
            w.EndIf(QStringLiteral("      "));
    }
    w.EndWhile(QStringLiteral("    "), v);
}

// A sketch has no stored picture to load. The loop gives each one a stretch of graphics memory,
// one after the other from tmpDynResStart, and clears it.
void SketchLoop(TWriter& w)
{
    TCodeGeneratorAbstract& gen = w.Gen;
    const TEveDialect& d = w.D;
    const QString acc = gen.FScreenAccessor, x = gen.FLibraryPrefix;
    const QString source = w.Field(QStringLiteral("pEveSketch"), QStringLiteral("Source"));
    w.Empty();
    w.Stmt(QStringLiteral("    "), w.Assign(QStringLiteral("i "), acc + QStringLiteral("EveSketchesCount")));
    w.Stmt(QStringLiteral("    "), w.Assign(QStringLiteral("ptrO"), acc + QStringLiteral("EveSketches")));
    w.While(QStringLiteral("    "));
    w.Stmt(QStringLiteral("      "), w.Assign(QStringLiteral("pEveSketch"), w.Cast(QStringLiteral("TEveSketch"), QStringLiteral("ptrO"))));
    // The sketch takes the current free address before that address is moved on.
    w.Stmt(QStringLiteral("      "), w.Assign(source, QStringLiteral("tmpDynResStart")));
    w.Empty();
    w.Stmt(QStringLiteral("      "), QStringLiteral("GetEveSketchBmpCfg(pEveSketch, 0, 0, ") + d.AddrOf() + QStringLiteral("bmpCfg)"));
    // The size is line stride times height. The stride is widened to 32 bits before the product,
    // since 480*272 = 130560 would not fit in 16 bits.
    w.Stmt(QStringLiteral("      "), w.Assign(QStringLiteral("eveSketchRawBmpSize"),
                                              d.Pick({.C = QStringLiteral("(unsigned long)"), .Pascal = QStringLiteral("dword("), .Basic = QStringLiteral("longword(")})
                                                  + QStringLiteral("bmpCfg.Layout.LineStride") + (d.C() ? QString() : QStringLiteral(")"))
                                                  + QStringLiteral(" * bmpCfg.Layout.Height")));
    w.Empty();
    // The next sketch begins where this one ends: a start of 10000 and a size of 8192 give 18192.
    // After the last pass the variable holds the first address free for the other dynamic
    // resources.
    w.Stmt(QStringLiteral("      "), d.C() ? QStringLiteral("tmpDynResStart += eveSketchRawBmpSize")
                                            : w.Assign(QStringLiteral("tmpDynResStart"), QStringLiteral("tmpDynResStart + eveSketchRawBmpSize")));
    w.Empty();
    // The memory is zeroed so that a new sketch does not show what was stored there before. The
    // command stands between the begin and the end of an update.
    w.Stmt(QStringLiteral("      "), x + QStringLiteral("_CP_BeginUpdate()"));
    w.Stmt(QStringLiteral("      "), x + QStringLiteral("_CP_CmdMemZero(") + source + QStringLiteral(", eveSketchRawBmpSize)"));
    w.Stmt(QStringLiteral("      "), x + QStringLiteral("_CP_EndUpdate()"));
    w.Empty();
    w.EndWhile(QStringLiteral("    "), QStringLiteral("ptrO"));
    w.Empty();
}

} // namespace

// Makes the same test that EmitLoadScreenResToGram begins with, so a caller can tell whether the
// routine will exist before it writes a call to it. The two tests must be kept alike.
bool LoadsScreenResources(const TCodeGeneratorAbstract& gen)
{
    const TResourceSets sets = ResourceSets(gen);
    return !sets.Static.IsEmpty() || !sets.Dynamic.IsEmpty();
}

void EmitLoadScreenResToGram(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const TResourceSets sets = ResourceSets(gen);
    if (sets.Static.IsEmpty() && sets.Dynamic.IsEmpty())
        return;
    TWriter w{gen, file, gen.D};
    const TEveDialect& d = gen.D;
    const QString x = gen.FLibraryPrefix, acc = gen.FScreenAccessor;
    const bool sketch = gen.Env.Gen.UsedObjectsTypes.Contains(36);
    // Sketches get their address from SketchLoop and not from a resource load, so the clearing
    // step and the load bracket below depend on the remaining kinds alone.
    TObjectKindSet otherDynamic = sets.Dynamic;
    otherDynamic.Exclude(36);
    w.Empty();
    w.Line(d.Pick({.C = QStringLiteral("void LoadCurrentScreenResToGRAM(char loadOptions) {"),
                  .Pascal = QStringLiteral("procedure LoadCurrentScreenResToGRAM(loadOptions: byte);"),
                  .Basic = QStringLiteral("sub procedure LoadCurrentScreenResToGRAM(dim loadOptions as byte)")}));
    // C can set currSource in its declaration; Basic and Pascal get the same -1 as a statement
    // after all the locals. In Pascal one "var" opens the section and the later declarations
    // continue it, so they have to come before "begin".
    if (d.C())
        for (const char* l : {"  char i;", "  long currSource = -1;", "  long tmpDynResStart;"})
            w.Line(QLatin1String(l));
    else if (d.Basic())
        for (const char* l : {"  dim i as byte", "  dim currSource as longint", "  dim tmpDynResStart as longword"})
            w.Line(QLatin1String(l));
    else
        for (const char* l : {"var i: byte;", "    currSource: longint;", "    tmpDynResStart: dword;"})
            w.Line(QLatin1String(l));
    // One set of locals serves both parts of the routine, so it is made from the static and
    // dynamic kinds together.
    EmitObjectPointerLocals(gen, file, Union(sets.Static, sets.Dynamic), true);
    if (sketch) {
        w.Line(d.Pick({.C = QStringLiteral("  T") + x + QStringLiteral("BmpConfig bmpCfg;"), .Pascal = QStringLiteral("  bmpCfg     : T") + x + QStringLiteral("BmpConfig;"),
                      .Basic = QStringLiteral("  bmpCfg     as T") + x + QStringLiteral("BmpConfig")}));
        w.Line(d.Pick({.C = QStringLiteral("  unsigned long eveSketchRawBmpSize;"), .Pascal = QStringLiteral("  eveSketchRawBmpSize : dword;"),
                      .Basic = QStringLiteral("  eveSketchRawBmpSize as longword")}));
    }
    if (d.Basic()) {
        w.Empty();
        w.Line(QStringLiteral("  currSource = -1"));
    } else if (d.Pascal()) {
        w.Line(QStringLiteral("begin"));
        w.Line(QStringLiteral("  currSource := -1;"));
    }
    const QString dynamicTest = QStringLiteral("loadOptions") + d.BitAnd() + QStringLiteral("LMDK_LOAD_RES_DYNAMIC");
    // Clearing has to come before the static part, because a static load may already hand its
    // address to dynamic objects with the same picture. Cleared afterwards, those objects would
    // lose it and load the picture again.
    if (!otherDynamic.IsEmpty()) {
        w.Empty();
        w.Line(QStringLiteral("  ") + w.Comment(QStringLiteral("clear dynamic resource addresses first, if necessary")));
        w.If(QStringLiteral("  "), d.C() ? QStringLiteral("loadOptions & LMDK_LOAD_RES_DYNAMIC") : dynamicTest, false);
        w.Stmt(QStringLiteral("    "), QStringLiteral("ClearDynObjSource()"));
        if (d.Basic())
            w.Line(QStringLiteral("  end if"));
    }
    if (!sets.Static.IsEmpty()) {
        w.Empty();
        w.Line(QStringLiteral("  ") + w.Comment(QStringLiteral("static resources are allocated by LMDK tool,")));
        w.Line(QStringLiteral("  ") + w.Comment(QStringLiteral("starting from address 0 in G Ram")));
        w.If(QStringLiteral("  "), d.C() ? QStringLiteral("loadOptions & LMDK_LOAD_RES_STATIC")
                                         : QStringLiteral("loadOptions and LMDK_LOAD_RES_STATIC"));
        // currSource runs on from one static block to the next, so the order of blocks matters: a
        // block whose addresses lie below the last one loaded would be skipped. Pictures of kind 8
        // go first, then the font kinds by number.
        if (sets.Static.Contains(8))
            KindBlock(w, 8, sets.DynamicFonts);
        for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
            if (kind != 8 && sets.Static.Contains(kind))
                KindBlock(w, kind, sets.DynamicFonts);
        w.EndIf(QStringLiteral("  "));
    }
    if (!sets.Dynamic.IsEmpty()) {
        w.Empty();
        w.Line(QStringLiteral("  ") + w.Comment(QStringLiteral("dynamic resources allocation")));
        w.If(QStringLiteral("  "), d.C() ? QStringLiteral("loadOptions & LMDK_LOAD_RES_DYNAMIC") : dynamicTest);
        w.Empty();
        // The dynamic area begins at the address the screen gives. The sketches move it on, and
        // the load that follows starts from what they leave.
        w.Stmt(QStringLiteral("    "), w.Assign(QStringLiteral("tmpDynResStart"), acc + QStringLiteral("DynResStart")));
        if (sketch)
            SketchLoop(w);
        if (!otherDynamic.IsEmpty()) {
            // A nonzero result leaves the routine before anything else is loaded. C wraps the exit
            // in braces, Pascal takes it as a single statement without "begin", and Basic needs
            // its "end if"; this explains the uneven flags here and in the closing test.
            w.If(QStringLiteral("    "), x + QStringLiteral("_RES_BeginLoad(tmpDynResStart)"), d.C());
            w.Line(QStringLiteral("      ") + d.Exit());
            if (!d.Pascal())
                w.EndIf(QStringLiteral("    "));
            // Pictures are loaded before fonts, as in the static part, and the second loop leaves
            // these two kinds out so that they are not written twice.
            for (int kind : {7, 35})
                if (otherDynamic.Contains(kind))
                    KindBlock(w, kind, sets.DynamicFonts);
            for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
                if (kind != 7 && kind != 35 && otherDynamic.Contains(kind))
                    KindBlock(w, kind, sets.DynamicFonts);
            w.Empty();
            // Ends the load opened by _RES_BeginLoad, so it must stay under the same condition.
            w.Stmt(QStringLiteral("    "), x + QStringLiteral("_RES_EndLoad()"));
        }
        w.EndIf(QStringLiteral("  "));
    }
    w.Line(d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end sub")}));
}

namespace {

// Writes a routine that walks the object list of each given kind and stores ASource in the objects
// whose name field equals the parameter. The flag fonts switches the routine name, the parameter
// and the field together.
void SetIdenticalSources(TCodeGeneratorAbstract& gen, TLineFile& file, TObjectKindSet kinds, bool fonts)
{
    TWriter w{gen, file, gen.D};
    const TEveDialect& d = gen.D;
    const QString routine = fonts ? QStringLiteral("SetIdenticalFontSources") : QStringLiteral("SetIdenticalImageSources");
    const QString param = fonts ? QStringLiteral("AFontName") : QStringLiteral("APictureName");
    const QString field = fonts ? QStringLiteral("FontName") : QStringLiteral("Picture_Name");
    const QString q = CodeQualifier(gen);
    w.Empty();
    // The parameter type follows the way resources are stored: a plain pointer when they are
    // external, otherwise a pointer to a qualified character, or byte in Basic.
    if (d.C())
        w.Line(QStringLiteral("void ") + routine + u'(' + (gen.FExternalResources ? QStringLiteral("TPointer ") : q + QStringLiteral(" char *"))
               + param + QStringLiteral(", unsigned long ASource) {"));
    else if (d.Basic())
        w.Line(QStringLiteral("sub procedure ") + routine
               + (gen.FExternalResources ? QStringLiteral("(dim ") + param + QStringLiteral(" as TPointer")
                                         : QStringLiteral("( dim ") + param + QStringLiteral(" as ^") + q + QStringLiteral(" byte"))
               + QStringLiteral(", dim ASource as longword)"));
    else
        w.Line(QStringLiteral("procedure ") + routine + u'(' + param + QStringLiteral(": ")
               + (gen.FExternalResources ? (fonts ? QStringLiteral("TPointer") : QStringLiteral("TPointer ")) : u'^' + q + QStringLiteral(" char"))
               + QStringLiteral("; ASource: dword);"));
    w.Line(d.Pick({.C = QStringLiteral("  char i;"), .Pascal = QStringLiteral("var i: byte;"), .Basic = QStringLiteral("  dim i as byte")}));
    EmitObjectPointerLocals(gen, file, kinds, true);
    if (d.Pascal())
        w.Line(QStringLiteral("begin"));
    const QString acc = gen.FScreenAccessor;
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        if (!kinds.Contains(kind))
            continue;
        const QString n = ObjectKindName(kind), p = u'p' + n;
        w.Empty();
        w.Line(QStringLiteral("  ") + w.Comment(n));
        w.Stmt(QStringLiteral("  "), w.Assign(QStringLiteral("i   "), acc + ObjectListName(kind) + QStringLiteral("Count")));
        w.Stmt(QStringLiteral("  "), w.Assign(QStringLiteral("ptrO"), acc + ObjectListName(kind)));
        w.While(QStringLiteral("  "));
        // In Basic the font version counts down at the top of the loop. Its end is therefore
        // written by hand below, since EndWhile would count a second time and skip half of the
        // objects.
        if (d.Basic() && fonts)
            w.Line(QStringLiteral("    dec(i)"));
        w.Stmt(QStringLiteral("    "), w.Assign(p, w.Cast(ObjectTypeName(kind), QStringLiteral("ptrO"))));
        // The emitted test compares pointers and not the characters behind them, so two objects
        // share an address when both refer to the same name constant.
        w.If(QStringLiteral("    "), w.Field(p, field) + QStringLiteral(" ") + d.Equals() + u' ' + param, false);
        w.Stmt(QStringLiteral("      "), w.Assign(w.Field(p, QStringLiteral("Source")), QStringLiteral("ASource")));
        if (d.Basic())
            w.Line(QStringLiteral("    end if"));
        if (d.C()) {
            w.Line(QStringLiteral("    ptrO++;"));
            w.Line(QStringLiteral("  }"));
        } else if (d.Basic() && fonts) {
            w.Line(QStringLiteral("    inc(ptrO)"));
            w.Line(QStringLiteral("  wend"));
        } else {
            w.EndWhile(QStringLiteral("  "), QStringLiteral("ptrO"));
        }
    }
    w.Line(d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end sub")}));
}

} // namespace

void EmitSetIdenticalFontSources(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    // Without custom fonts there are no font loads to share, and ResourceSets leaves DynamicFonts
    // false in the same case, so no call is written either.
    if (gen.FNoCustomFonts)
        return;
    TObjectKindSet k;
    const TObjectKindSet r = UsedResourceKinds(gen.Env, EmitFactoryContext(gen.Env));
    // Constant kinds are left out because the emitted routine writes to the Source field of its
    // objects.
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (r.Contains(kind) && !IsPictureKind(kind) && kind != 36 && !IsConstKind(kind))
            k.Include(kind);
    if (!k.IsEmpty())
        SetIdenticalSources(gen, file, k, true);
}

void EmitSetIdenticalImageSources(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TObjectKindSet m;
    // Tests the same set and kinds as the call in KindBlock, which keeps routine and calls in
    // step.
    for (int kind : {7, 35})
        if (gen.Env.Gen.UsedObjectsTypes.Contains(kind))
            m.Include(kind);
    if (!m.IsEmpty())
        SetIdenticalSources(gen, file, m, false);
}
