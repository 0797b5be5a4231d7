#include "gen_eve/TouchRunTime.h"

#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/EmittedTypes.h"
#include "gen_eve/RunTimeLines.h"

#include "components/FactoryContext.h"
#include "emit/ComponentKindsOfObjects.h"
#include "emit/ObjectKinds.h"

namespace {

bool UsesClickKinds(const TCodeGeneratorAbstract& gen)
{
    const TObjectKindSet used = gen.Env.Gen.UsedObjectsTypes;
    return used.Contains(21) || used.Contains(22) || used.Contains(32);
}

// Run-time objects are reached through the plain pointers on 32-bit or when the project has any.
bool RamPointers(const TCodeGeneratorAbstract& gen) { return gen.Is32BitArchitecture() || gen.Env.Gen.VariableObjectsUsed; }
bool ConstPointers(const TCodeGeneratorAbstract& gen) { return !gen.Is32BitArchitecture() && gen.Env.Gen.ConstantObjectsUsed; }
// A constant kind reached through its own pointer.
bool ConstAccess(const TCodeGeneratorAbstract& gen, int kind) { return IsConstKind(kind) && !gen.Is32BitArchitecture(); }

// The kinds of the switch statements: used and handling touch, ascending.
template <typename F>
void ForTouchKinds(const TCodeGeneratorAbstract& gen, F f)
{
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (gen.Env.Gen.UsedObjectsTypes.Contains(kind) && KindHandlesTouch(kind))
            f(kind);
}

// The screen's event E for the touch phase: only while the screen is active, and (but for the tag change) when
// the screen sniffs object events or no object is active.
void ScreenEventBlock(TRunTimeLines& w, const char* event)
{
    const TEveDialect& d = w.D();
    const QString E = QLatin1String(event);
    const bool tagChange = E == QLatin1String("OnTagChange");
    const QString I = tagChange ? QString() : QStringLiteral("  ");
    const bool ids = w.Gen.FHasStaticScreens;
    const QString A = ids ? QStringLiteral("CurrentMyScreen.") : d.C() ? QStringLiteral("CurrentScreen->") : QStringLiteral("CurrentScreen^.");
    const QString end = d.StatementEnd();
    w << QStringLiteral("  if (") + A + QStringLiteral("Active)") + (d.C() ? QString() : QStringLiteral(" then"));
    if (!tagChange)
        w << QStringLiteral("    if ((") + A + QStringLiteral("SniffObjectEvents) ")
                 + (d.C() ? QStringLiteral("|| (!TouchS.ActObjInfo.Obj))") : QStringLiteral("or (TouchS.ActObjInfo.Obj = 0)) then"));
    if (ids) {
        w << I + QStringLiteral("    if (CurrentMyScreen.") + (d.Basic() ? QStringLiteral("Static_") : QStringLiteral("Static"))
                 + (d.C() ? QStringLiteral(")") : QStringLiteral(") then"));
        w << I + QStringLiteral("      ProcessCEvent(CurrentMyScreen.") + E + u')' + (d.C() ? QStringLiteral(";") : QString());
        w << I + QStringLiteral("    else");
        w << I + QStringLiteral("      ProcessEvent(CurrentMyScreen.") + E + u')' + end;
        if (d.Basic())
            w << I + QStringLiteral("    end if");
    } else {
        w << I + QStringLiteral("    ProcessEvent(") + A + E + u')' + end;
    }
    if (d.Basic()) {
        if (!tagChange)
            w << "    end if";
        w << "  end if";
    }
}

// "if (<flag test>) <DrawScreen>" of a touch phase.
void RepaintOn(TRunTimeLines& w, const char* object, const char* flag)
{
    const TEveDialect& d = w.D();
    w << QStringLiteral("  if (") + QLatin1String(object) + QStringLiteral(".Flags") + d.BitAnd().trimmed().prepend(u' ').append(u' ')
             + QLatin1String(flag) + (d.C() ? QStringLiteral(")") : QStringLiteral(") then"));
    w << w.DrawScreenLine(QStringLiteral("    "));
    if (d.Basic())
        w << "  end if";
}

void ObjectEventGuard(TRunTimeLines& w, const char* object)
{
    const TEveDialect& d = w.D();
    const QString o = QLatin1String(object);
    w << QStringLiteral("  ") + w.Gen.FComment + QStringLiteral(" Object Event");
    if (d.C()) {
        w << QStringLiteral("  if (!") + o + QStringLiteral(".Obj)");
        w << "    return;";
    } else {
        w << QStringLiteral("  if (") + o + QStringLiteral(".Obj = 0) then");
        w << (d.Basic() ? "    exit" : "    Exit;");
        if (d.Basic())
            w << "  end if";
    }
    w.Empty();
}

void PhaseHead(TRunTimeLines& w, const char* name)
{
    const TEveDialect& d = w.D();
    const QString n = QLatin1String(name);
    w.Empty();
    w << d.Pick({.C = QStringLiteral("static void ") + n + QStringLiteral("() {"), .Pascal = QStringLiteral("procedure ") + n + QStringLiteral("();"),
                .Basic = QStringLiteral("sub procedure ") + n + QStringLiteral("()")});
    if (d.Pascal())
        w << "begin";
}

void RoutineEnd(TRunTimeLines& w) { w.Line({.C = "}", .Pascal = "end;", .Basic = "end sub"}); }

// IsInsideObject's press tests in C: the rectangle and circle tests of the pointers the project declares.
struct TPressTest {
    const char* W;
    bool Round, Const;
};
const TPressTest PressTests[] = {{"ptrPressRect", false, false}, {"ptrPressRectC", false, true},
                                 {"ptrPressCircle", true, false}, {"ptrPressCircleC", true, true}};

bool PressTestWritten(const TCodeGeneratorAbstract& gen, const TPressTest& t)
{
    return t.Const ? ConstPointers(gen) : RamPointers(gen);
}

// The right and bottom edge tests of a press test; `dot` is the field access, `left` the left member's name.
QPair<QString, QString> EdgeTests(const TPressTest& t, const QString& dot, const QString& left)
{
    const QString v = QLatin1String(t.W);
    if (t.Round)
        return {v + dot + left + u'+' + v + dot + QStringLiteral("Width*2-1 >= X"), v + dot + QStringLiteral("Top+") + v + dot + QStringLiteral("Width*2-1 >= Y")};
    return {v + dot + left + u'+' + v + dot + QStringLiteral("Width-1 >= X"),
            v + dot + (t.Const ? QStringLiteral("Top +") : QStringLiteral("Top+")) + v + dot + QStringLiteral("Height-1 >= Y")};
}

void IsInsideObjectC(TRunTimeLines& w)
{
    TCodeGeneratorAbstract& gen = w.Gen;
    const bool wide = gen.Is32BitArchitecture();
    w << "static char IsInsideObject(TObjInfo *AObjInfo, unsigned int X, unsigned int Y) {";
    if (wide) {
        w << "  TRect *ptrPressRect = 0;";
        w << "  TRect *ptrPressCircle = 0;";
    } else {
        if (gen.Env.Gen.VariableObjectsUsed) {
            w << "  TRect  *ptrPressRect = 0;";
            w << "  TRect  *ptrPressCircle = 0;";
        }
        if (gen.Env.Gen.ConstantObjectsUsed) {
            w << "  TCRect *ptrPressRectC = 0;";
            w << "  TCRect *ptrPressCircleC = 0;";
        }
    }
    w.Empty();
    w << "  if ((AObjInfo->HitX == X) && (AObjInfo->HitY == Y))";
    w << "    return 1;";
    w.Empty();
    if (UsedKindsHandleTouch(gen.Env.Gen.UsedObjectsTypes)) {
        w << "  switch (AObjInfo->Type) {";
        ForTouchKinds(gen, [&](int kind) {
            const bool c = ConstAccess(gen, kind);
            const QString v = (IsRoundKind(kind) ? QStringLiteral("ptrPressCircle") : QStringLiteral("ptrPressRect")) + (c ? QStringLiteral("C") : QString());
            w << QStringLiteral("    // ") + ObjectKindName(kind);
            w << QStringLiteral("    case ") + ObjectTypeConstantName(kind) + QStringLiteral(": {");
            w << QStringLiteral("      ") + v + QStringLiteral(" = (") + (c ? QStringLiteral("TCRect *") : QStringLiteral("TRect *"))
                     + QStringLiteral(")&(((") + ObjectTypeName(kind) + QStringLiteral(" *)AObjInfo->Obj)->Left);");
            w << "      break;";
            w << "    }";
        });
        w << "  }";
        w.Empty();
    }
    int written = 0;
    for (const TPressTest& t : PressTests) {
        if (!PressTestWritten(gen, t))
            continue;
        const QString k = written == 0 ? QStringLiteral("if") : written == 1 ? QStringLiteral("else if") : QStringLiteral(" else if");
        const QString v = QLatin1String(t.W);
        const auto edges = EdgeTests(t, QStringLiteral("->"), QStringLiteral("Left"));
        w << QStringLiteral("  ") + k + QStringLiteral(" (") + v + QStringLiteral(") {");
        w << QStringLiteral("    if ((") + v + QStringLiteral("->Left <= X) && (") + edges.first + QStringLiteral(") &&");
        w << QStringLiteral("        (") + v + QStringLiteral("->Top  <= Y) && (") + edges.second + QStringLiteral("))");
        w << "      return 1;";
        w << "  }";
        ++written;
    }
    w.Empty();
    w << "  return 0;";
    w << "}";
}

void IsInsideObjectBasicPascal(TRunTimeLines& w)
{
    TCodeGeneratorAbstract& gen = w.Gen;
    const TEveDialect& d = w.D();
    const bool basic = d.Basic();
    const bool ram = RamPointers(gen), cst = ConstPointers(gen);
    const QString as = basic ? QStringLiteral(" = ") : QStringLiteral(" := ");
    const QString end = d.StatementEnd();
    if (basic) {
        w << "sub function IsInsideObject(dim AObjInfo as TObjInfoPtr, dim X as word, dim Y as word) as byte";
        if (ram)
            w.Lines3({.C = {}, .Pascal = {}, .Basic = {"  dim ptrPressRect   as TRectPtr", "  dim ptrPressCircle as TRectPtr"}});
        if (cst)
            w.Lines3({.C = {}, .Pascal = {}, .Basic = {"  dim ptrPressRectC   as TCRectPtr", "  dim ptrPressCircleC as TCRectPtr"}});
        w.Empty();
        w << "  Result = 0";
        w.Empty();
    } else {
        w << "function IsInsideObject(AObjInfo: TObjInfoPtr; X: word; Y: word): byte;";
        if (ram)
            w.Lines3({.C = {}, .Pascal = {"var ptrPressRect:   TRectPtr;", "    ptrPressCircle: TRectPtr;"}, .Basic = {}});
        if (cst)
            w.Lines3({.C = {}, .Pascal = {"var ptrPressRectC:   TCRectPtr;", "    ptrPressCircleC: TCRectPtr;"}, .Basic = {}});
        w << "begin";
        w << "  Result := 0;";
        w.Empty();
    }
    if (ram) {
        w << QStringLiteral("  ptrPressRect  ") + as + u'0' + end;
        w << QStringLiteral("  ptrPressCircle") + as + u'0' + end;
        w.Empty();
    }
    if (cst) {
        w << QStringLiteral("  ptrPressRectC  ") + as + u'0' + end;
        w << QStringLiteral("  ptrPressCircleC") + as + u'0' + end;
        w.Empty();
    }
    w << "  if ((AObjInfo^.HitX = X) and (AObjInfo^.HitY = Y)) then";
    if (basic)
        w.Lines3({.C = {}, .Pascal = {}, .Basic = {"    result = 1", "    exit", "  end if"}});
    else
        w.Lines3({.C = {}, .Pascal = {"  begin", "    Result := 1;", "    Exit;", "  end;"}, .Basic = {}});
    w.Empty();
    const QString left = basic ? QStringLiteral("Left_") : QStringLiteral("Left");
    const bool cases = UsedKindsHandleTouch(gen.Env.Gen.UsedObjectsTypes);
    if (cases) {
        w << (basic ? "  select case AObjInfo^.Type " : "  case (AObjInfo^.Type_) of");
        ForTouchKinds(gen, [&](int kind) {
            const bool c = ConstAccess(gen, kind);
            const QString v = (IsRoundKind(kind) ? QStringLiteral("ptrPressCircle") : QStringLiteral("ptrPressRect")) + (c ? QStringLiteral("C") : QString());
            const QString r = c ? QStringLiteral("TCRectPtr") : QStringLiteral("TRectPtr");
            w << QStringLiteral("    ") + gen.FComment + u' ' + ObjectKindName(kind);
            w << QStringLiteral("    ") + (basic ? QStringLiteral("case ") + ObjectTypeConstantName(kind) : ObjectTypeConstantName(kind) + QStringLiteral(": begin"));
            w << QStringLiteral("      ") + v + as + r + QStringLiteral("(TPointer(@") + ObjectTypeName(kind)
                     + QStringLiteral("Ptr(AObjInfo^.Obj)^.") + left + QStringLiteral("))") + end;
            if (!basic)
                w << "    end;";
        });
        w << (basic ? "  end select" : "  end;");
        if (basic)
            w.Empty();
    }
    if (!basic)
        w.Empty();
    QString s;
    int written = 0;
    for (const TPressTest& t : PressTests) {
        if (!PressTestWritten(gen, t))
            continue;
        const QString v = QLatin1String(t.W);
        const auto edges = EdgeTests(t, QStringLiteral("^."), left);
        if (basic) {
            if (!s.isEmpty())
                w << s + QStringLiteral("else");
            w << s + QStringLiteral("  if (") + v + QStringLiteral(") then");
        } else {
            w << QStringLiteral("  ") + (written ? QStringLiteral("else if") : QStringLiteral("if")) + QStringLiteral(" (") + v + QStringLiteral(") then");
            w << "  begin";
        }
        w << s + QStringLiteral("    if (") + v + QStringLiteral("^.") + left + QStringLiteral(" <= X) then");
        w << s + QStringLiteral("      if (") + v + QStringLiteral("^.Top  <= Y) then");
        w << s + QStringLiteral("        if (") + edges.first + QStringLiteral(") then");
        w << s + QStringLiteral("          if (") + edges.second + QStringLiteral(") then");
        if (basic) {
            w << s + QStringLiteral("            Result = 1");
            for (int in = 10; in >= 4; in -= 2)
                w << s + QString(in, u' ') + QStringLiteral("end if");
            s += QStringLiteral("  ");
        } else {
            w << "            Result := 1;";
            w << "  end";
        }
        ++written;
    }
    if (basic)
        while (!s.isEmpty()) {
            s.chop(2);
            w << s + QStringLiteral("  end if");
        }
    RoutineEnd(w);
}

// ProcessEvent or ProcessCEvent: the event's sound, then its action.
void EmitEventProcessing(TCodeGeneratorAbstract& gen, TLineFile& file, bool constant)
{
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    const QString v = constant ? QStringLiteral("pEventC") : QStringLiteral("pEvent");
    const QString type = constant ? QStringLiteral("TCEvent") : QStringLiteral("TEvent");
    const QString name = constant ? QStringLiteral("ProcessCEvent") : QStringLiteral("ProcessEvent");
    const QString P = gen.FLibraryPrefix;
    const QString play = P + QStringLiteral("_Sound_SetAndPlay(") + v + d.Deref() + QStringLiteral("Sound.Effect, ") + v + d.Deref()
                         + QStringLiteral("Sound.Pitch, ") + v + d.Deref() + QStringLiteral("Sound.Volume)");
    const QString snd = v + d.Deref() + QStringLiteral("Sound.SndAct");
    w.Empty();
    if (d.C()) {
        w << QStringLiteral("static void ") + name + u'(' + type + QStringLiteral(" *") + v + QStringLiteral(") {");
        w << QStringLiteral("  if (") + v + QStringLiteral(") {");
        w << QStringLiteral("    if (") + snd + QStringLiteral(" == LMDK_SNDACT_PLAY) ");
        w << QStringLiteral("      ") + play + u';';
        w << QStringLiteral("    else if (") + snd + QStringLiteral(" == LMDK_SNDACT_STOP) ");
        w << QStringLiteral("      ") + P + QStringLiteral("_Sound_Stop();");
        w << QStringLiteral("    if (") + v + QStringLiteral("->Action) ");
        w << QStringLiteral("      ") + v + QStringLiteral("->Action();");
        w << "  }";
        w << "}";
    } else if (d.Basic()) {
        w << QStringLiteral("sub procedure ") + name + QStringLiteral("(dim ") + v + QStringLiteral(" as ^") + type + u')';
        w << QStringLiteral("  if (") + v + QStringLiteral(") then");
        w << QStringLiteral("    if (") + snd + QStringLiteral(" = LMDK_SNDACT_PLAY) then");
        w << QStringLiteral("      ") + play;
        w << "    else";
        w << QStringLiteral("      if (") + snd + QStringLiteral(" = LMDK_SNDACT_STOP) then");
        w << QStringLiteral("        ") + P + QStringLiteral("_Sound_Stop()");
        w << "      end if";
        w << "    end if";
        w << QStringLiteral("    if (") + v + QStringLiteral("^.Action) then");
        w << QStringLiteral("      ") + v + QStringLiteral("^.Action()");
        w << "    end if";
        w << "  end if";
        w << "end sub";
    } else {
        w << QStringLiteral("procedure ") + name + u'(' + v + QStringLiteral(": ^") + type + QStringLiteral(");");
        w << "begin";
        w << QStringLiteral("  if (") + v + QStringLiteral(") then");
        w << "  begin";
        w << QStringLiteral("    if (") + snd + QStringLiteral(" = LMDK_SNDACT_PLAY) then");
        w << QStringLiteral("      ") + play;
        w << QStringLiteral("    else if (") + snd + QStringLiteral(" = LMDK_SNDACT_STOP) then");
        w << QStringLiteral("      ") + P + QStringLiteral("_Sound_Stop();");
        w << QStringLiteral("    if (") + v + QStringLiteral("^.Action) then");
        w << QStringLiteral("      ") + v + QStringLiteral("^.Action();");
        w << "  end;";
        w << "end;";
    }
}

// DisableEveAnimation (value "0") or EnableEveAnimation, through the indenting line writer.
void EmitAnimationSwitch(TCodeGeneratorAbstract& gen, TLineFile& file, bool enable)
{
    const TEveDialect& d = gen.D;
    const QString value = enable ? QStringLiteral("AEveAnimation") : QStringLiteral("0");
    const QString name = enable ? QStringLiteral("EnableEveAnimation") : QStringLiteral("DisableEveAnimation");
    const QString as = u' ' + d.Assign() + u' ';
    const QString end = d.StatementEnd();
    auto at = [&](int level, const QString& text) {
        gen.SetIndentLevel(level);
        gen.WriteLine(file, text);
    };
    gen.SetIndentLevel(0);
    file.Empty();
    if (!gen.FHasStaticScreens) {
        if (d.C()) {
            at(0, QStringLiteral("void ") + name + QStringLiteral("(TScreen *AScreen") + (enable ? QStringLiteral(", void * AEveAnimation") : QString())
                      + QStringLiteral(") {"));
            at(1, QStringLiteral("*AScreen->EveAnimation = ") + value + u';');
        } else if (d.Basic()) {
            at(0, QStringLiteral("sub procedure ") + name + QStringLiteral("(dim AScreen as ^TScreen")
                      + (enable ? QStringLiteral(", dim AEveAnimation as TBytePtr") : QString()) + u')');
            at(1, QStringLiteral("AScreen^.EveAnimation^ = ") + value);
        } else {
            at(0, QStringLiteral("procedure ") + name + QStringLiteral("(AScreen : ^TScreen")
                      + (enable ? QStringLiteral("; AEveAnimation : TBytePtr") : QString()) + QStringLiteral(");"));
            at(0, QStringLiteral("begin"));
            at(1, QStringLiteral("AScreen^.EveAnimation^ := ") + value + u';');
        }
        at(0, d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end sub")}));
        return;
    }
    const QString table = d.C() ? QStringLiteral("*%1[aScreenID]->EveAnimation") : QStringLiteral("%1[aScreenID]^.EveAnimation^");
    if (d.C()) {
        at(0, QStringLiteral("void ") + name + (enable ? QStringLiteral("(unsigned long aScreenID, void * AEveAnimation) {")
                                                       : QStringLiteral("(unsigned int aScreenID) {")));
        at(1, QStringLiteral("if (aScreenID & 0x8000) {"));
        at(2, QStringLiteral("aScreenID ^= 0x8000;"));
    } else if (d.Basic()) {
        at(0, QStringLiteral("sub procedure ") + name + QStringLiteral("(dim aScreenID as word")
                  + (enable ? QStringLiteral(", dim AEveAnimation as TBytePtr") : QString()) + u')');
        at(1, QStringLiteral("if (aScreenID and 0x8000) then"));
        at(2, QStringLiteral("aScreenID = aScreenID xor 0x8000"));
    } else {
        at(0, QStringLiteral("procedure ") + name + (enable ? QStringLiteral("(aScreenID : dword; AEveAnimation : TBytePtr);")
                                                            : QStringLiteral("(aScreenID : word);")));
        at(0, QStringLiteral("begin"));
        at(1, QStringLiteral("if (aScreenID and 0x8000) then"));
        at(1, QStringLiteral("begin"));
        at(2, QStringLiteral("aScreenID := aScreenID xor 0x8000;"));
    }
    at(2, table.arg(QStringLiteral("CScreens")) + as + value + end);
    if (d.C())
        at(1, QStringLiteral("}"));
    else if (d.Pascal())
        at(1, QStringLiteral("end"));
    if (gen.FHasDynamicScreens) {
        at(1, d.C() ? QStringLiteral("else {") : QStringLiteral("else"));
        at(2, table.arg(QStringLiteral("DScreens")) + as + value + end);
        if (d.C())
            at(1, QStringLiteral("}"));
    }
    if (d.Basic())
        at(1, QStringLiteral("end if"));
    at(0, d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end sub")}));
}

} // namespace

void EmitProcessStack(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    const QString P = gen.FLibraryPrefix;
    w.Empty();
    if (gen.D.C()) {
        w.Lines3({.C = {"void ProcessLMDKStack() {", "  char         Tag, oldTag;", "  unsigned int X, Y;", "", "  oldTag = TouchS.Tag;", ""}, .Pascal = {}, .Basic = {}});
        w << QStringLiteral("  if (") + P + QStringLiteral("_Touch_GetTagXY(&X, &Y) == 1) {");
        w << QStringLiteral("    ") + P + QStringLiteral("_Touch_GetTag(&Tag);");
        w.Lines3({.C = {"", "    TouchS.Tag = Tag;", "    TouchS.X = X;", "    TouchS.Y = Y;", "", "    if (!TouchS.Pressed) {",
                  "      TouchS.Pressed = 1;", "      Process_TP_Down();", "    }", "", "    Process_TP_Press();", "  }",
                  "  else if (TouchS.Pressed) {", "    Process_TP_Up();", "", "    TouchS.Tag = 0;", "    TouchS.X   = X;",
                  "    TouchS.Y   = Y;", "", "    TouchS.Pressed = 0;", "  }", "", "  if (oldTag != TouchS.Tag)",
                  "    Process_TP_TagChange();", "}"},
                 .Pascal = {}, .Basic = {}});
    } else if (gen.D.Basic()) {
        w.Lines3({.C = {}, .Pascal = {}, .Basic = {"sub procedure ProcessLMDKStack()", "  dim Tag, oldTag as byte", "  dim X, Y as word", "", "  oldTag = TouchS.Tag", ""}});
        w << QStringLiteral("  if (") + P + QStringLiteral("_Touch_GetTagXY(@X, @Y) = 1) then");
        w << QStringLiteral("    ") + P + QStringLiteral("_Touch_GetTag(@Tag)");
        w.Lines3({.C = {}, .Pascal = {},
                 .Basic = {"", "    TouchS.Tag = Tag", "    TouchS.X = X", "    TouchS.Y = Y", "", "    if (TouchS.Pressed = 0)  then",
                      "      TouchS.Pressed = 1", "      Process_TP_Down()", "    end if", "", "    Process_TP_Press()", "  else",
                      "    if (TouchS.Pressed) then", "      Process_TP_Up()", "    end if", "", "    TouchS.Tag = 0",
                      "    TouchS.X   = X", "    TouchS.Y   = Y", "", "    TouchS.Pressed = 0", "  end if", "",
                      "  if (oldTag <> TouchS.Tag) then", "    Process_TP_TagChange()", "  end if", "end sub"}});
    } else {
        w.Lines3({.C = {}, .Pascal = {"procedure ProcessLMDKStack();", "var Tag, oldTag: byte;", "    X, Y: word;", "begin", "  oldTag := TouchS.Tag;", ""}, .Basic = {}});
        w << QStringLiteral("  if (") + P + QStringLiteral("_Touch_GetTagXY(@X, @Y) = 1) then");
        w << "  begin";
        w << QStringLiteral("    ") + P + QStringLiteral("_Touch_GetTag(@Tag);");
        w.Lines3({.C = {}, .Pascal = {"", "    TouchS.Tag := Tag;", "    TouchS.X := X;", "    TouchS.Y := Y;", "", "    if (TouchS.Pressed = 0) then",
                          "    begin", "      TouchS.Pressed := 1;", "      Process_TP_Down();", "    end;", "", "    Process_TP_Press();",
                          "  end", "  else if (TouchS.Pressed) then", "  begin", "    Process_TP_Up();", "", "    TouchS.Tag := 0;",
                          "    TouchS.X   := X;", "    TouchS.Y   := Y;", "", "    TouchS.Pressed := 0;", "  end;", "",
                          "  if (oldTag <> TouchS.Tag) then", "    Process_TP_TagChange();", "end;"}, .Basic = {}});
    }
}

void EmitProcessTPDown(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    PhaseHead(w, "Process_TP_Down");
    w.Lines3({.C = {"  // Search for active object", "  if (TouchS.Tag) {        // objects must not have zero for tag value",
              "    if (TouchS.Tag != 255) // can not search objects by default tag value",
              "      GetActiveObjectByTag(TouchS.Tag, &TouchS.ActObjInfo);",
              "    if (!TouchS.ActObjInfo.Obj) // object not found by tag, search by coordinates",
              "      GetActiveObjectByXY(TouchS.X, TouchS.Y, &TouchS.ActObjInfo);", "  }"},
             .Pascal = {"  // Search for active object", "  if (TouchS.Tag) then        // objects must not have zero for tag value", "  begin",
              "    if (TouchS.Tag <> 255) then // can not search objects by default tag value",
              "      GetActiveObjectByTag(TouchS.Tag, @TouchS.ActObjInfo);",
              "    if (TouchS.ActObjInfo.Obj = 0) then // object not found by tag, search by coordinates",
              "      GetActiveObjectByXY(TouchS.X, TouchS.Y, @TouchS.ActObjInfo);", "  end;"},
             .Basic = {"  ' Search for active object", "  if (TouchS.Tag) then          ' objects must not have zero for tag value",
              "    if (TouchS.Tag <> 255) then ' can not search objects by default tag value",
              "      GetActiveObjectByTag(TouchS.Tag, @TouchS.ActObjInfo)", "    end if",
              "    if (TouchS.ActObjInfo.Obj = 0) then  ' object not found by tag, search by coordinates",
              "      GetActiveObjectByXY(TouchS.X, TouchS.Y, @TouchS.ActObjInfo)", "    end if", "  end if"}});
    w.Empty();
    w << QStringLiteral("  ") + gen.FComment + QStringLiteral(" Screen Event");
    ScreenEventBlock(w, "OnDown");
    w.Empty();
    ObjectEventGuard(w, "TouchS.ActObjInfo");
    RepaintOn(w, "TouchS.ActObjInfo", "LMDK_INT_REPAINT_ON_DOWN");
    if (!d.Basic())
        w.Empty();
    w << QStringLiteral("  OnEvent(") + d.AddrOf() + QStringLiteral("TouchS.ActObjInfo, LMDK_EVT_DOWN)") + d.StatementEnd();
    RoutineEnd(w);
}

void EmitProcessTPPress(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    PhaseHead(w, "Process_TP_Press");
    w << QStringLiteral("  ") + gen.FComment + QStringLiteral(" Screen Event");
    ScreenEventBlock(w, "OnPress");
    w.Empty();
    ObjectEventGuard(w, "TouchS.ActObjInfo");
    w << QStringLiteral("  OnEvent(") + gen.D.AddrOf() + QStringLiteral("TouchS.ActObjInfo, LMDK_EVT_PRESS)") + gen.D.StatementEnd();
    RoutineEnd(w);
}

void EmitProcessTPUp(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    const QString end = d.StatementEnd(), as = u' ' + d.Assign() + u' ', c = gen.FComment + u' ';
    w.Empty();
    w.Lines3({.C = {"static void Process_TP_Up() {", "  char     isClick;", "  TObjInfo actObj;", ""},
             .Pascal = {"procedure Process_TP_Up();", "var isClick: byte;", "    actObj: TObjInfo;", "begin"},
             .Basic = {"sub procedure Process_TP_Up()", "  dim isClick as byte", "  dim actObj  as TObjInfo", ""}});
    w << QStringLiteral("  ") + c + QStringLiteral("Screen Event");
    ScreenEventBlock(w, "OnUp");
    w.Empty();
    w << QStringLiteral("  actObj") + as + QStringLiteral("TouchS.ActObjInfo") + end;
    w << QStringLiteral("  ") + c + QStringLiteral("Cler active object info");
    w.Line({.C = "  memset(&TouchS.ActObjInfo, 0, sizeof(TObjInfo));", .Pascal = "  memset(TBytePtr(@TouchS.ActObjInfo), 0, sizeof(TObjInfo));",
           .Basic = "  memset(@TouchS.ActObjInfo, 0, sizeof(TObjInfo))"});
    w.Empty();
    ObjectEventGuard(w, "actObj");
    w << QStringLiteral("  isClick") + as + QStringLiteral("IsInsideObject(") + d.AddrOf() + QStringLiteral("actObj, TouchS.X, TouchS.Y)") + end;
    w.Empty();
    if (UsesClickKinds(gen)) {
        w.Lines3({.C = {"  if (isClick) {", "    ProcessIntrinsicClickEffects(&actObj);", "  }", ""},
                 .Pascal = {"  if (isClick) then", "    ProcessIntrinsicClickEffects(@actObj);", ""},
                 .Basic = {"  if (isClick) then", "    ProcessIntrinsicClickEffects(@actObj)", "  end if", ""}});
    }
    RepaintOn(w, "actObj", "LMDK_INT_REPAINT_ON_UP");
    w.Empty();
    w.Lines3({.C = {"  OnEvent(&actObj, LMDK_EVT_UP);", "  if (isClick)", "    OnEvent(&actObj, LMDK_EVT_CLICK);"},
             .Pascal = {"  OnEvent(@actObj, LMDK_EVT_UP);", "  if (isClick) then", "    OnEvent(@actObj, LMDK_EVT_CLICK);"},
             .Basic = {"  OnEvent(@actObj, LMDK_EVT_UP)", "  if (isClick) then", "    OnEvent(@actObj, LMDK_EVT_CLICK)", "  end if"}});
    RoutineEnd(w);
}

void EmitProcessTPTagChange(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    PhaseHead(w, "Process_TP_TagChange");
    w << QStringLiteral("  ") + gen.FComment + QStringLiteral(" Screen Event");
    ScreenEventBlock(w, "OnTagChange");
    RoutineEnd(w);
}

void EmitIsInsideObject(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    w.Empty();
    if (gen.D.C())
        IsInsideObjectC(w);
    else
        IsInsideObjectBasicPascal(w);
}

void EmitProcessEvent(TCodeGeneratorAbstract& gen, TLineFile& file) { EmitEventProcessing(gen, file, false); }

void EmitProcessCEvent(TCodeGeneratorAbstract& gen, TLineFile& file) { EmitEventProcessing(gen, file, true); }

void EmitOnEvent(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    const bool ram = RamPointers(gen), cst = ConstPointers(gen);
    const QString q = CodeQualifier(gen);
    const bool cases = UsedKindsHandleTouch(gen.Env.Gen.UsedObjectsTypes);
    w.Empty();
    auto slot = [&](int kind, QString& pp, QString& e, QString& x) {
        const bool c = ConstAccess(gen, kind);
        pp = c ? QStringLiteral("ppEventC") : QStringLiteral("ppEvent");
        e = c ? QStringLiteral("pEventC") : QStringLiteral("pEvent");
        x = IsConstKind(kind) && gen.Is32BitArchitecture() ? d.Pick({.C = QStringLiteral("(void*)"), .Pascal = QStringLiteral("TPointer"), .Basic = QStringLiteral("longword")})
                                                          : QString();
    };
    if (d.C()) {
        w << "static void OnEvent(TObjInfo *AObjInfo, char AEventType){";
        if (ram) {
            w << "  TEvent **ppEvent;";
            w << "  TEvent  *pEvent = 0;";
        }
        if (cst) {
            w << QStringLiteral("  TCEvent *") + q + QStringLiteral(" *ppEventC;");
            w << "  TCEvent *pEventC = 0;";
        }
        if (cases) {
            w.Empty();
            w << "  switch (AObjInfo->Type) {";
            ForTouchKinds(gen, [&](int kind) {
                QString pp, e, x;
                slot(kind, pp, e, x);
                w << QStringLiteral("    // ") + ObjectKindName(kind);
                w << QStringLiteral("    case ") + ObjectTypeConstantName(kind) + QStringLiteral(": {");
                w << QStringLiteral("      ") + pp + QStringLiteral(" = ") + x + QStringLiteral("&(((") + ObjectTypeName(kind)
                         + QStringLiteral(" *)AObjInfo->Obj)->OnUp);");
                w << QStringLiteral("      ") + e + QStringLiteral("  = ") + pp + QStringLiteral("[AEventType];");
                w << "      break;";
                w << "    }";
            });
            w << "  } // end switch";
        }
        if (ram)
            w.Lines3({.C = {"", "  if (pEvent) {", "    ProcessEvent(pEvent);", "  }"}, .Pascal = {}, .Basic = {}});
        if (cst)
            w.Lines3({.C = {"", "  if (pEventC) {", "    ProcessCEvent(pEventC);", "  }"}, .Pascal = {}, .Basic = {}});
        w << "}";
        return;
    }
    const bool basic = d.Basic();
    const QString as = basic ? QStringLiteral(" = ") : QStringLiteral(" := ");
    const QString end = d.StatementEnd();
    if (basic) {
        w << "sub procedure OnEvent(dim AObjInfo as TObjInfoPtr, dim AEventType as byte)";
        if (ram)
            w.Lines3({.C = {}, .Pascal = {}, .Basic = {"  dim ppEvent as ^^TEvent", "  dim pEvent  as  ^TEvent"}});
        if (cst) {
            w << QStringLiteral("  dim ppEventC as ^") + q + QStringLiteral(" ^TCEvent");
            w << "  dim pEventC  as ^TCEvent";
        }
        w.Empty();
    } else {
        w << "procedure OnEvent(AObjInfo: TObjInfoPtr; AEventType: byte);";
        if (ram)
            w.Lines3({.C = {}, .Pascal = {"var ppEvent: ^^TEvent;", "    pEvent:   ^TEvent;"}, .Basic = {}});
        if (cst) {
            w << QStringLiteral("var ppEventC: ^") + q + QStringLiteral(" ^TCEvent;");
            w << "    pEventC:  ^TCEvent;";
        }
        w << "begin";
    }
    if (ram)
        w << QStringLiteral("  pEvent") + as + u'0' + end;
    if (cst)
        w << QStringLiteral("  pEventC") + as + u'0' + end;
    if (cases) {
        if (!basic)
            w.Empty();
        w << (basic ? "  select case AObjInfo^.Type" : "  case (AObjInfo^.Type_) of");
        ForTouchKinds(gen, [&](int kind) {
            QString pp, e, x;
            slot(kind, pp, e, x);
            w << QStringLiteral("    ") + gen.FComment + u' ' + ObjectKindName(kind);
            w << QStringLiteral("    ") + (basic ? QStringLiteral("case ") + ObjectTypeConstantName(kind) : ObjectTypeConstantName(kind) + QStringLiteral(": begin"));
            w << QStringLiteral("      ") + pp + as + x + QStringLiteral("(@") + ObjectTypeName(kind) + QStringLiteral("Ptr(AObjInfo^.Obj)^.OnUp)") + end;
            w << QStringLiteral("      ") + pp + as + pp + QStringLiteral(" + AEventType") + end;
            w << QStringLiteral("      ") + e + u' ' + as + pp + u'^' + end;
            if (!basic)
                w << "    end;";
        });
        w << (basic ? "  end select ' end switch" : "  end; // end switch");
    }
    if (ram) {
        w.Empty();
        w << "  if (pEvent) then";
        w << QStringLiteral("    ProcessEvent(pEvent)") + end;
        if (basic)
            w << "  end if";
    }
    if (cst) {
        w.Empty();
        w << "  if (pEventC) then";
        w << QStringLiteral("    ProcessCEvent(pEventC)") + end;
        if (basic)
            w << "  end if";
    }
    RoutineEnd(w);
}

void EmitIntrinsicClickEffects(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    if (!UsesClickKinds(gen))
        return;
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    const TObjectKindSet used = gen.Env.Gen.UsedObjectsTypes;
    const QString t21 = ObjectTypeName(21), t22 = ObjectTypeName(22), t32 = ObjectTypeName(32);
    w.Empty();
    if (d.C()) {
        w << "static void ProcessIntrinsicClickEffects(TObjInfo *AObjInfo) {";
        if (used.Contains(32))
            w.Lines3({.C = {"  char i;", "  int  toggleStepVal;", "  const char TOGGLE_STEP_CNT = 15;"}, .Pascal = {}, .Basic = {}});
        w.Lines3({.C = {"", "  if (!(AObjInfo->Flags & LMDK_INT_INTRINSIC_CLICK_EFF))", "    return;", "", "  switch (AObjInfo->Type) {"}, .Pascal = {}, .Basic = {}});
        if (used.Contains(21)) {
            w.Lines3({.C = {"    case LMDK_OT_CHECKBOX:", "    {"}, .Pascal = {}, .Basic = {}});
            w << QStringLiteral("      ((") + t21 + QStringLiteral(" *)AObjInfo->Obj)->Checked ^= 1;");
            w.Lines3({.C = {"      break;", "    }"}, .Pascal = {}, .Basic = {}});
        }
        if (used.Contains(22)) {
            w.Lines3({.C = {"    case LMDK_OT_RADIOBUTTON:", "    {"}, .Pascal = {}, .Basic = {}});
            w << QStringLiteral("      ((") + t22 + QStringLiteral(" *)AObjInfo->Obj)->Checked = 1;");
            w.Lines3({.C = {"      break;", "    }"}, .Pascal = {}, .Basic = {}});
        }
        if (used.Contains(32)) {
            const QString o = QStringLiteral("((") + t32 + QStringLiteral(" *)AObjInfo->Obj)->State");
            w.Lines3({.C = {"    case LMDK_OT_EVETOGGLE:", "    {", "      toggleStepVal = 65535/TOGGLE_STEP_CNT;"}, .Pascal = {}, .Basic = {}});
            w << QStringLiteral("      if (") + o + u')';
            w.Lines3({.C = {"      {", "        toggleStepVal = -toggleStepVal;", "      }", "      for (i=0; i<TOGGLE_STEP_CNT; i++)", "      {"}, .Pascal = {}, .Basic = {}});
            w << QStringLiteral("        ") + o + QStringLiteral(" += toggleStepVal;");
            w << w.DrawScreenLine(QStringLiteral("        "));
            w.Lines3({.C = {"      }", "      AObjInfo->Flags &= ~LMDK_INT_REPAINT_ON_UP;", "      break;", "    }"}, .Pascal = {}, .Basic = {}});
        }
        w << "  }";
        w << "}";
        return;
    }
    const bool basic = d.Basic();
    const QString as = basic ? QStringLiteral(" = ") : QStringLiteral(" := ");
    const QString end = d.StatementEnd();
    if (basic) {
        w << "sub procedure ProcessIntrinsicClickEffects(dim AObjInfo as TObjInfoPtr) ";
        if (used.Contains(32))
            w.Lines3({.C = {}, .Pascal = {}, .Basic = {"  dim i as byte", "      toggleStepVal as integer", "  const TOGGLE_STEP_CNT as byte = 15"}});
        w.Lines3({.C = {}, .Pascal = {}, .Basic = {"", "  if (AObjInfo^.Flags and LMDK_INT_INTRINSIC_CLICK_EFF = 0) then", "    Exit", "  end if", "",
                      "  select case (AObjInfo^.Type) "}});
    } else {
        w << "procedure ProcessIntrinsicClickEffects(AObjInfo: TObjInfoPtr); ";
        if (used.Contains(32))
            w.Lines3({.C = {}, .Pascal = {"var i: byte;", "    toggleStepVal: integer;", "const TOGGLE_STEP_CNT: byte = 15;"}, .Basic = {}});
        w.Lines3({.C = {}, .Pascal = {"begin", "  if (AObjInfo^.Flags and LMDK_INT_INTRINSIC_CLICK_EFF = 0) then", "    Exit;", "",
                          "  case (AObjInfo^.Type_) of"}, .Basic = {}});
    }
    auto caseHead = [&](const char* constant) {
        if (basic) {
            w << QStringLiteral("    case ") + QLatin1String(constant);
        } else {
            w << QStringLiteral("    ") + QLatin1String(constant) + QStringLiteral(" :");
            w << "    begin";
        }
    };
    auto caseEnd = [&]() {
        if (!basic)
            w << "    end;";
    };
    if (used.Contains(21)) {
        caseHead("LMDK_OT_CHECKBOX");
        w << QStringLiteral("      ") + t21 + QStringLiteral("Ptr(AObjInfo^.Obj)^.Checked") + as.trimmed().prepend(u' ') + t21
                 + QStringLiteral("Ptr(AObjInfo^.Obj)^.Checked xor 1") + end;
        caseEnd();
    }
    if (used.Contains(22)) {
        caseHead("LMDK_OT_RADIOBUTTON");
        w << QStringLiteral("      ") + t22 + QStringLiteral("Ptr(AObjInfo^.Obj)^.Checked") + as + QStringLiteral("1") + end;
        caseEnd();
    }
    if (used.Contains(32)) {
        const QString o = t32 + QStringLiteral("Ptr(AObjInfo^.Obj)^.State");
        caseHead("LMDK_OT_EVETOGGLE");
        w << QStringLiteral("      toggleStepVal") + as + QStringLiteral("65535 div TOGGLE_STEP_CNT") + end;
        w << QStringLiteral("      if (") + o + QStringLiteral(") then");
        w << QStringLiteral("        toggleStepVal") + as + QStringLiteral("-toggleStepVal") + end;
        if (basic) {
            w << "      end if";
            w << "      for i=1 to TOGGLE_STEP_CNT";
        } else {
            w << "      for i:=1 to TOGGLE_STEP_CNT do";
            w << "      begin";
        }
        w << QStringLiteral("        ") + o + as + o + QStringLiteral(" + toggleStepVal") + end;
        w << w.DrawScreenLine(QStringLiteral("        "));
        w << (basic ? "      next i" : "      end;");
        w << QStringLiteral("      AObjInfo^.Flags") + as + QStringLiteral("AObjInfo^.Flags and not LMDK_INT_REPAINT_ON_UP") + end;
        caseEnd();
    }
    w << (basic ? "  end select" : "  end;");
    RoutineEnd(w);
}

void EmitDisableEveAnimation(TCodeGeneratorAbstract& gen, TLineFile& file) { EmitAnimationSwitch(gen, file, false); }

void EmitEnableEveAnimation(TCodeGeneratorAbstract& gen, TLineFile& file) { EmitAnimationSwitch(gen, file, true); }

TObjectKindSet ClearSourceKinds(const TCodeGeneratorAbstract& gen)
{
    TObjectKindSet s = UsedResourceKinds(gen.Env, EmitFactoryContext(gen.Env));
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (IsConstKind(kind) || (gen.FNoCustomFonts && kind != 7 && kind != 35 && kind != 36))
            s.Exclude(kind);
    s.Exclude(36);
    return s;
}

void EmitClearDynObjSource(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const TObjectKindSet s = ClearSourceKinds(gen);
    if (s.IsEmpty())
        return;
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    const QString A = gen.FScreenAccessor, end = d.StatementEnd();
    const QString as = d.Pascal() ? QStringLiteral(" := ") : QStringLiteral(" = ");
    gen.SetIndentLevel(0);
    w.Empty();
    w.Lines3({.C = {"static void ClearDynObjSource() {", "  char i;"}, .Pascal = {"procedure ClearDynObjSource();", "var i: byte;"},
             .Basic = {"sub procedure ClearDynObjSource()", " dim i as byte"}});
    EmitObjectPointerLocals(gen, file, s, true);
    if (d.Pascal())
        w << "begin";
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        if (!s.Contains(kind) || kind == 24 || kind == 34)
            continue;
        const QString N = ObjectKindName(kind), L = ObjectListName(kind), T = ObjectTypeName(kind), p = u'p' + N;
        w.Empty();
        w << QStringLiteral("  ") + gen.FComment + u' ' + N;
        w << QStringLiteral("  i   ") + as + A + L + QStringLiteral("Count") + end;
        w << QStringLiteral("  ptrO") + as + A + L + end;
        if (d.C()) {
            w << "  while (i--) {";
            w << QStringLiteral("    ") + p + QStringLiteral(" = (") + T + QStringLiteral(" *)(*ptrO);");
            w << QStringLiteral("    ") + p + QStringLiteral("->Source = 0xFFFFFFFF;");
            w << "    ptrO++;";
            w << "  }";
        } else {
            w << (d.Basic() ? "  while (i)" : "  while (i) do");
            if (d.Pascal())
                w << "  begin";
            w << QStringLiteral("    ") + p + as + T + QStringLiteral("Ptr(ptrO^)") + end;
            w << QStringLiteral("    ") + p + QStringLiteral("^.Source") + as + QStringLiteral("-1") + end;
            w << QStringLiteral("    Inc(ptrO)") + end;
            w << QStringLiteral("    Dec(i)") + end;
            w << (d.Basic() ? "  wend" : "  end;");
        }
    }
    RoutineEnd(w);
}
