/*
 * Writes two search functions of the generated program as C, Pascal or Basic source text.
 * EmitLookup chooses the pointer type, lets Head write the declaration and the clearing of
 * AObjInfo, adds one loop per used object kind in ascending kind number, and lets Tail write the
 * return value. Each loop is put together from BlockHead, a tag or position test, Record, Repaint
 * and BlockTail, which share one writer and one TKindNames. The generated loops pass their
 * findings on through AObjInfo and, in the position search, hiOrder. FScreenAccessor must hold the
 * current screen's prefix before anything is emitted, because the list names are built from it.
 */
#include "gen_eve/ObjectLookup.h"

#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/RunTimeLines.h"

#include "emit/ObjectKinds.h"

namespace {

// The names of one kind's block.
struct TKindNames {
    // Pieces of generated source text, not values of the run time: K, T, L and OT come from the
    // kind tables, p is the local object pointer and R the local that walks the list.
    QString K, T, L, OT, p, R;
    int Kind;
};

// Gathers the names once per block, so the block functions agree on the locals they declare,
// assign and step.
TKindNames NamesOf(const TCodeGeneratorAbstract& gen, int kind)
{
    TKindNames n;
    n.Kind = kind;
    n.K = ObjectKindName(kind);
    n.T = ObjectTypeName(kind);
    n.L = ObjectListName(kind);
    n.OT = ObjectTypeConstantName(kind);
    n.p = u'p' + n.K;
    // Constant kinds walk their list with ptrCO, except on a 32-bit architecture, where they share
    // ptrO with the variable kinds. BlockHead casts the start address in just that case, so the
    // two conditions have to change together.
    n.R = IsConstKind(kind) && !gen.Is32BitArchitecture() ? QStringLiteral("ptrCO") : QStringLiteral("ptrO");
    return n;
}

// Which fields the generated code compares to decide whether pressing the object changes its look
// and so calls for a repaint.
enum class TRepaint { None, PressOrGradient, PressOrPressTo, Background, Press };

// Sorts kinds by number: 5 to 8 get no test, 1 compares colours and gradient, 40 compares both
// colour pairs, 32 compares the background. A number in none of the lists, such as 9, ends at
// Press, and its generated code then reads Press_Color and Color. A new kind without those two
// fields therefore needs a place in an earlier group.
TRepaint RepaintOf(int kind)
{
    if ((kind >= 5 && kind <= 8) || kind == 36 || (kind >= 41 && kind <= 44))
        return TRepaint::None;
    if (kind == 1 || kind == 2 || kind == 13 || kind == 14)
        return TRepaint::PressOrGradient;
    if (kind == 28 || kind == 29 || (kind >= 37 && kind <= 40))
        return TRepaint::PressOrPressTo;
    if (kind == 32)
        return TRepaint::Background;
    return TRepaint::Press;
}

// Kinds for which Record adds the LMDK_INT_INTRINSIC_CLICK_EFF flag on top of the usual one.
bool HasIntrinsicClick(int kind) { return kind == 21 || kind == 22 || kind == 32; }

// The repaint test of a kind and the flags line under it. `in` is the test's indent; Basic's position search
// writes the one-line tests with two blanks before "then".
void Repaint(TRunTimeLines& w, const TKindNames& n, const QString& in, bool basicXY)
{
    const TEveDialect& d = w.D();
    const TRepaint r = RepaintOf(n.Kind);
    // With no look to compare, the object keeps just the flags that Record gave it.
    if (r == TRepaint::None)
        return;
    const QString ne = d.C() ? QStringLiteral(" != ") : QStringLiteral(" <> ");
    const QString orOp = d.C() ? QStringLiteral(" ||") : QStringLiteral(" or");
    const QString andOp = d.C() ? QStringLiteral(" &&") : QStringLiteral(" and");
    const QString then = d.C() ? QStringLiteral(")") : QStringLiteral(") then");
    const QString thenOne = d.C() ? QStringLiteral(")") : basicXY ? QStringLiteral(")  then") : QStringLiteral(") then");
    auto f = [&](const char* field) { return n.p + d.Deref() + QLatin1String(field); };
    const QString press = u'(' + f("Press_Color") + ne + f("Color") + u')';
    const QString pressTo = u'(' + f("Press_ColorTo") + ne + f("ColorTo") + u')';
    switch (r) {
    case TRepaint::PressOrGradient:
        // The second colour pair counts only when a gradient is set, hence the inner bracket
        // around the gradient test and the ColorTo test. The bracket opened after "if" stays open
        // over three lines and is closed by `then` on the last, so the pieces balance only as a
        // set.
        w << in + QStringLiteral("if (") + press + orOp;
        w << in + QStringLiteral("    ((") + f("Gradient") + ne + u'_' + w.P() + QStringLiteral("_BRUSH_GR_NONE)") + andOp;
        w << in + QStringLiteral("     ") + pressTo + QStringLiteral(")") + then;
        break;
    case TRepaint::PressOrPressTo:
        w << in + QStringLiteral("if (") + press + orOp;
        w << in + QStringLiteral("    ") + pressTo + then;
        break;
    case TRepaint::Background:
        w << in + QStringLiteral("if (") + f("Background_Color") + ne + f("Color") + thenOne;
        break;
    // Only Press arrives here, since None has already returned.
    default:
        w << in + QStringLiteral("if (") + f("Press_Color") + ne + f("Color") + thenOne;
        break;
    }
    // The two flags are or-ed into Flags, so this text must come after Record's plain assignment,
    // which would otherwise wipe them out.
    const QString flags = d.Pick({.C = QStringLiteral("AObjInfo->Flags |= LMDK_INT_REPAINT_ON_DOWN | LMDK_INT_REPAINT_ON_UP;"),
                                 .Pascal = QStringLiteral("AObjInfo^.Flags := AObjInfo^.Flags or LMDK_INT_REPAINT_ON_DOWN or LMDK_INT_REPAINT_ON_UP;"),
                                 .Basic = QStringLiteral("AObjInfo^.Flags = AObjInfo^.Flags or LMDK_INT_REPAINT_ON_DOWN or LMDK_INT_REPAINT_ON_UP")});
    // In C and Pascal this one line is the whole body of the test, without braces or begin. A
    // second statement here would run unconditionally unless a block were added; Basic closes its
    // test with "end if" below.
    w << in + QStringLiteral("  ") + flags;
    if (d.Basic())
        w << in + QStringLiteral("end if");
}

// The lines recording the found object: Obj, Type, Order, Flags and the intrinsic click flag.
void Record(TRunTimeLines& w, const TKindNames& n, const QString& in, const QString& pointerType)
{
    const TEveDialect& d = w.D();
    const QString a = d.Pick({.C = QStringLiteral("AObjInfo->"), .Pascal = QStringLiteral("AObjInfo^."), .Basic = QStringLiteral("AObjInfo^.")});
    const QString as = d.Pascal() ? QStringLiteral(" := ") : QStringLiteral(" = ");
    const QString end = d.StatementEnd();
    // C puts the type in front in brackets, as in "(void *)p...", while Pascal and Basic write the
    // cast like a call, "TPointer(p...)".
    const QString obj = d.C() ? u'(' + pointerType + u')' + n.p : pointerType + u'(' + n.p + u')';
    w << in + a + QStringLiteral("Obj  ") + as + obj + end;
    // "type" is a reserved word in Pascal, so the record member has an underscore there.
    w << in + a + (d.Pascal() ? QStringLiteral("Type_") : QStringLiteral("Type ")) + as + n.OT + end;
    w << in + a + QStringLiteral("Order") + as + n.p + d.Deref() + QStringLiteral("Order") + end;
    // A plain assignment rather than an or: when a later kind's loop finds a better object, no
    // flag of the earlier find is left over. Repaint and the click flag add to this value.
    w << in + a + QStringLiteral("Flags") + as + QStringLiteral("LMDK_INT_BRING_TO_FRONT") + end;
    if (HasIntrinsicClick(n.Kind))
        w << in + d.Pick({.C = QStringLiteral("AObjInfo->Flags |= LMDK_INT_INTRINSIC_CLICK_EFF;"),
                         .Pascal = QStringLiteral("AObjInfo^.Flags := AObjInfo^.Flags or LMDK_INT_INTRINSIC_CLICK_EFF;"),
                         .Basic = QStringLiteral("AObjInfo^.Flags = AObjInfo^.Flags or LMDK_INT_INTRINSIC_CLICK_EFF")});
}

// The first lines of a kind's block: its comment, the count, the pointer to the list's last entry, the loop
// head and the object pointer.
void BlockHead(TRunTimeLines& w, const TKindNames& n)
{
    const TEveDialect& d = w.D();
    const QString a = w.Gen.FScreenAccessor;
    // Address of the last entry, as the walk runs backwards. With a count of 3 it is entry 2, and
    // the loop visits 2, 1, 0. With a count of 0 it lies before the list, but the loop body is not
    // entered and the address is not read.
    const QString last = a + n.L + u'+' + a + n.L + QStringLiteral("Count-1");
    // On a 32-bit architecture the list of a constant kind is walked through the shared ptrO, so
    // its address needs a cast to fit that pointer's type.
    const bool cast = IsConstKind(n.Kind) && w.Gen.Is32BitArchitecture();
    const QString as = d.Pascal() ? QStringLiteral(" := ") : QStringLiteral(" = ");
    w << QStringLiteral("  ") + w.Gen.FComment + u' ' + n.K;
    w << QStringLiteral("  i   ") + as + a + n.L + QStringLiteral("Count") + d.StatementEnd();
    QString start = last;
    if (cast)
        start = d.Pick({.C = QStringLiteral("(void *)("), .Pascal = QStringLiteral("TPointer("), .Basic = QStringLiteral("TBytePtr(")}) + last + u')';
    w << QStringLiteral("  ") + n.R + as + start + d.StatementEnd();
    // The countdown sits in a different place per language: C decrements i in the loop condition,
    // Basic in the first line of the body, and Pascal at the end of the body, written by
    // BlockTail.
    if (d.C()) {
        w << "  while (i--) {";
        w << QStringLiteral("    ") + n.p + QStringLiteral(" = (") + n.T + QStringLiteral(" *)(*") + n.R + QStringLiteral(");");
    } else if (d.Basic()) {
        w << "  while (i)";
        w << "    dec(i)";
        w << QStringLiteral("    ") + n.p + QStringLiteral(" = ") + n.T + QStringLiteral("Ptr(") + n.R + QStringLiteral("^)");
    } else {
        w << "  while (i) do";
        w << "  begin";
        w << QStringLiteral("    ") + n.p + QStringLiteral(" := ") + n.T + QStringLiteral("Ptr(") + n.R + QStringLiteral("^);");
    }
}

// Closes the loop opened by BlockHead and steps the list pointer back one entry. A break skips
// these steps, which does no harm because the next block loads both i and the list pointer afresh.
void BlockTail(TRunTimeLines& w, const TKindNames& n)
{
    const TEveDialect& d = w.D();
    if (d.C()) {
        w << QStringLiteral("    ") + n.R + QStringLiteral("--;");
        w << "  }";
    } else if (d.Basic()) {
        w << QStringLiteral("    dec(") + n.R + u')';
        w << "  wend";
    } else {
        w << QStringLiteral("    Dec(") + n.R + QStringLiteral(");");
        w << "    Dec(i);";
        w << "  end;";
    }
    w.Empty();
}

// Writes the search of one kind's list for ATag. The generated break leaves this kind's loop only,
// so the later kinds are still searched, and a match there overwrites the one recorded here.
void TagBlock(TRunTimeLines& w, int kind, const QString& pointerType)
{
    const TEveDialect& d = w.D();
    const TKindNames n = NamesOf(w.Gen, kind);
    BlockHead(w, n);
    const QString f = n.p + d.Deref();
    if (d.C()) {
        w << QStringLiteral("    if (") + f + QStringLiteral("Tag == ATag) {");
        w << QStringLiteral("      if (") + f + QStringLiteral("Active) {");
    } else {
        w << QStringLiteral("    if (") + f + QStringLiteral("Tag = ATag) then");
        if (d.Pascal())
            w << "    begin";
        w << QStringLiteral("      if (") + f + QStringLiteral("Active) then");
        if (d.Pascal())
            w << "      begin";
    }
    Record(w, n, QStringLiteral("        "), pointerType);
    Repaint(w, n, QStringLiteral("        "), false);
    // Sets the repaint test off from the closing brace; without such a test there is nothing to
    // separate.
    if (d.C() && RepaintOf(kind) != TRepaint::None)
        w.Empty();
    // The break stands after the end of the Active test but inside the tag test. The kind's loop
    // thus ends at the first entry with the tag, and only an active one has been recorded by then.
    w.Lines3({.C = {"      }", "      break;", "    }"}, .Pascal = {"      end;", "      break;", "    end;"},
             .Basic = {"      end if", "      break", "    end if"}});
    BlockTail(w, n);
}

// Writes the search of one kind's list for the point X, Y. Unlike in TagBlock, the break sits
// inside all the tests, so the walk goes on past objects that are inactive or missed by the point.
void XYBlock(TRunTimeLines& w, int kind, const QString& pointerType)
{
    const TEveDialect& d = w.D();
    const TKindNames n = NamesOf(w.Gen, kind);
    BlockHead(w, n);
    const QString f = n.p + d.Deref();
    const bool round = IsRoundKind(kind);
    // The right and bottom edges belong to the object, hence the -1: Left 10 and Width 20 cover X
    // from 10 to 29. A round kind uses twice its radius for both sides, so Left 10 and Radius 5
    // cover 10 to 19; the corners of that square count as hits too.
    const QString right = round ? QStringLiteral("Radius*2-1 >= X") : QStringLiteral("Width-1 >= X");
    const QString bottom = round ? QStringLiteral("Radius*2-1 >= Y") : QStringLiteral("Height-1 >= Y");
    const QString roundComment = w.Gen.FComment + QStringLiteral(" for circle objects common object width is its radius property");
    const QString in14(14, u' ');
    if (d.C()) {
        // Lists ascend by order and are walked from the end, so orders only fall. After a hit of
        // order 7 in an earlier kind, a list with 2, 5, 9 has 9 tested, and the 5 ends the loop,
        // because nothing below it can win.
        w << QStringLiteral("    if (") + f + QStringLiteral("Order < hiOrder)");
        w << "      break;";
        w << QStringLiteral("    if (") + f + QStringLiteral("Active) {");
        if (round)
            w << QStringLiteral("      ") + roundComment;
        w << QStringLiteral("      if ((") + f + QStringLiteral("Left <= X) && (") + f + QStringLiteral("Left+") + f + right + QStringLiteral(") &&");
        w << QStringLiteral("          (") + f + QStringLiteral("Top  <= Y) && (") + f + QStringLiteral("Top+") + f + bottom + QStringLiteral(")) {");
        Record(w, n, QStringLiteral("        "), pointerType);
        Repaint(w, n, QStringLiteral("        "), false);
        w.Empty();
        // Carries the best order into the next kinds' loops. The break that follows is enough for
        // this kind, as the entries still ahead lie no higher.
        w << QStringLiteral("        hiOrder         = ") + f + QStringLiteral("Order;");
        w.Empty();
        w << "        break;";
        w << "      }";
        w << "    }";
        BlockTail(w, n);
        return;
    }
    // The Basic record names this member Left_, unlike Top, which is the same in the three
    // languages.
    const QString left = d.Basic() ? QStringLiteral("Left_") : QStringLiteral("Left");
    const QString then = QStringLiteral(") then");
    w << QStringLiteral("    if (") + f + QStringLiteral("Order < hiOrder) then");
    w << QStringLiteral("      break") + d.StatementEnd();
    if (d.Basic())
        w << "    end if";
    w << QStringLiteral("    if (") + f + QStringLiteral("Active) then");
    if (d.Pascal())
        w << "    begin";
    if (round)
        w << QStringLiteral("      ") + roundComment;
    // Four nested tests in place of one condition joined by "and"; the closing lines below depend
    // on this depth.
    w << QStringLiteral("      if (") + f + left + QStringLiteral(" <= X") + then;
    w << QStringLiteral("        if (") + f + QStringLiteral("Top  <= Y") + then;
    w << QStringLiteral("          if (") + f + left + u'+' + f + right + then;
    w << QStringLiteral("            if (") + f + QStringLiteral("Top+") + f + bottom + then;
    if (d.Pascal())
        w << "            begin";
    Record(w, n, in14, pointerType);
    Repaint(w, n, in14, d.Basic());
    w.Empty();
    w << in14 + QStringLiteral("hiOrder         ") + (d.Pascal() ? QStringLiteral(":= ") : QStringLiteral("= ")) + f
             + QStringLiteral("Order") + d.StatementEnd();
    w.Empty();
    w << in14 + QStringLiteral("break") + d.StatementEnd();
    if (d.Basic()) {
        // Indents 12, 10, 8, 6 and 4 give five "end if" lines, one for each of the four position
        // tests and one for the Active test.
        for (int indent = 12; indent >= 4; indent -= 2)
            w << QString(indent, u' ') + QStringLiteral("end if");
    } else {
        // The first end closes the innermost position test, the second the Active test; the
        // position tests between them hold a single statement and have no begin.
        w << "            end;";
        w << "    end;";
    }
    BlockTail(w, n);
}

// The function's head, its locals and the clearing of the result.
void Head(TRunTimeLines& w, bool xy)
{
    const TEveDialect& d = w.D();
    w.Empty();
    if (xy) {
        w.Lines3({.C = {"char GetActiveObjectByXY(int X, int Y, TObjInfo *AObjInfo) {", "  char i;", "  int  hiOrder;"},
                 .Pascal = {"function GetActiveObjectByXY(X: integer; Y: integer; AObjInfo: TObjInfoPtr): byte;", "var i: byte;",
                  "    hiOrder: integer;"},
                 .Basic = {"sub function GetActiveObjectByXY(dim X as integer, dim Y as integer, dim AObjInfo as TObjInfoPtr) as byte",
                  "  dim i as byte", "  dim hiOrder as integer"}});
    } else {
        w.Lines3({.C = {"char GetActiveObjectByTag(char ATag, TObjInfo *AObjInfo) {", "  char i;"},
                 .Pascal = {"function GetActiveObjectByTag(ATag: byte; AObjInfo: TObjInfoPtr): byte;", "var i: byte;"},
                 .Basic = {"sub function GetActiveObjectByTag(dim ATag as byte, dim AObjInfo as TObjInfoPtr) as byte", "  dim i as byte"}});
    }
    // The whole set of used kinds is passed, without the KindTakesPartInLookup filter that
    // EmitLookup applies to the loops.
    EmitObjectPointerLocals(w.Gen, w.File, w.Gen.Env.Gen.UsedObjectsTypes, false);
    if (d.Pascal())
        w << "begin";
    else
        w.Empty();
    const QString c = w.Gen.FComment + u' ';
    w << QStringLiteral("  ") + c + QStringLiteral("clear current object info");
    // The clearing is what makes a failed search visible: Tail's code takes an Obj of zero as
    // nothing found.
    w.Line({.C = "  memset(AObjInfo, 0, sizeof(TObjInfo));", .Pascal = "  memset(TBytePtr(AObjInfo), 0, sizeof(TObjInfo));",
           .Basic = "  memset(AObjInfo, 0, sizeof(TObjInfo))"});
    w.Empty();
    if (xy) {
        w << QStringLiteral("  ") + c + QStringLiteral("Find object with highest order at specified position.");
        w << QStringLiteral("  ") + c + QStringLiteral("Objects lists are sorted by object order ascending.");
        // Starts below the lowest order, so an object of order 0 is not cut off by the "Order <
        // hiOrder" test.
        w.Line({.C = "  hiOrder = -1;", .Pascal = "  hiOrder := -1;", .Basic = "  hiOrder = -1"});
    } else {
        w << QStringLiteral("  ") + c + QStringLiteral("Find object with specified tag value.");
    }
    w.Empty();
}

// Writes the result. The hit position or tag is stored only when Obj was set, so a miss leaves
// AObjInfo fully cleared and returns 0.
void Tail(TRunTimeLines& w, bool xy)
{
    const TEveDialect& d = w.D();
    QStringList hit;
    if (xy)
        hit << QStringLiteral("X") << QStringLiteral("Y");
    if (d.C()) {
        w << "  if (AObjInfo->Obj) {";
        for (const QString& h : hit)
            w << QStringLiteral("    AObjInfo->Hit") + h + QStringLiteral(" = ") + h + u';';
        if (!xy)
            w << "    AObjInfo->HitTag = ATag;";
        w.Lines3({.C = {"    return 1;", "  }", "  else {", "    return 0;", "  }", "}"}, .Pascal = {}, .Basic = {}});
    } else if (d.Basic()) {
        w << "  if (AObjInfo^.Obj) then";
        for (const QString& h : hit)
            w << QStringLiteral("    AObjInfo^.Hit") + h + QStringLiteral(" = ") + h;
        if (!xy)
            w << "    AObjInfo^.HitTag = ATag";
        w.Lines3({.C = {}, .Pascal = {}, .Basic = {"    result = 1", "  else ", "    result = 0", "  end if", "end sub"}});
    } else {
        w << "  if (AObjInfo^.Obj) then";
        w << "  begin";
        for (const QString& h : hit)
            w << QStringLiteral("    AObjInfo^.Hit") + h + QStringLiteral(" := ") + h + u';';
        if (!xy)
            w << "    AObjInfo^.HitTag := ATag;";
        w.Lines3({.C = {}, .Pascal = {"    Result := 1;", "  end", "  else ", "  begin", "    Result := 0;", "  end;", "end;"}, .Basic = {}});
    }
}

void EmitLookup(TCodeGeneratorAbstract& gen, TLineFile& file, bool xy)
{
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    const TEmitGeneration& g = gen.Env.Gen;
    // TPointer is used when constant objects exist or no variable ones do. With variable objects
    // alone, C casts to "void *" and Basic's tag search to TBytePtr; Pascal and Basic's position
    // search keep TPointer.
    const bool pointerObj = g.ConstantObjectsUsed || !g.VariableObjectsUsed;
    QString pointerType = QStringLiteral("TPointer");
    if (d.C() && !pointerObj)
        pointerType = QStringLiteral("void *");
    else if (d.Basic() && !xy && !pointerObj)
        pointerType = QStringLiteral("TBytePtr");
    Head(w, xy);
    // The order of the loops matters to the result: for a tag found in two kinds, or for equal
    // orders under a point, the kind with the higher number is recorded last and wins.
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (g.UsedObjectsTypes.Contains(kind) && KindTakesPartInLookup(kind)) {
            if (xy)
                XYBlock(w, kind, pointerType);
            else
                TagBlock(w, kind, pointerType);
        }
    Tail(w, xy);
}

} // namespace

bool KindTakesPartInLookup(int kind)
{
    // Kinds are left out by number, so a new kind joins both lookups unless it is added here. Its
    // generated loop then needs a list with a count, and the members Active, Order, Tag and the
    // position or radius fields.
    return kind != 17 && kind != 18 && kind != 23 && kind != 24 && kind != 30 && kind != 34 && kind != 35;
}

void EmitGetActiveObjectByTag(TCodeGeneratorAbstract& gen, TLineFile& file) { EmitLookup(gen, file, false); }

void EmitGetActiveObjectByXY(TCodeGeneratorAbstract& gen, TLineFile& file) { EmitLookup(gen, file, true); }
