#include "gen_eve/ScreenDrawing.h"

#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/DrawingStatements.h"
#include "gen_eve/ResourceRoutines.h"
#include "gen_eve/RunTimeLines.h"
#include "gen_eve/ScreenTables.h"

#include "emit/ObjectKinds.h"

namespace {

// The screen parameter of the routines and the run time's current screen: identifiers with static screens,
// else pointers.
QString ScreenArg(const TCodeGeneratorAbstract& gen)
{
    return gen.FHasStaticScreens ? QStringLiteral("aScreenID") : QStringLiteral("aScreen");
}
QString CurrentScreenVar(const TCodeGeneratorAbstract& gen)
{
    return gen.FHasStaticScreens ? QStringLiteral("CurrentScreenID") : QStringLiteral("CurrentScreen");
}

// The head of DrawScreen or DrawScreenO (withOptions).
QString ScreenRoutineHead(const TCodeGeneratorAbstract& gen, const char* name, bool withOptions)
{
    const TEveDialect& d = gen.D;
    const bool ids = gen.FHasStaticScreens;
    const QString n = QLatin1String(name);
    QString c = QStringLiteral("void ") + n + (ids ? QStringLiteral("(unsigned int aScreenID") : QStringLiteral("(TScreen *aScreen"));
    QString b = QStringLiteral("sub procedure ") + n + (ids ? QStringLiteral("(dim aScreenID as word") : QStringLiteral("(dim aScreen as TScreenPtr"));
    QString p = QStringLiteral("procedure ") + n + (ids ? QStringLiteral("(aScreenID: word") : QStringLiteral("(aScreen: ^TScreen"));
    if (withOptions) {
        c += QStringLiteral(", char aOptions");
        b += QStringLiteral(", dim aOptions as byte");
        p += QStringLiteral("; aOptions: byte");
    }
    return d.Pick({.C = c + QStringLiteral(") {"), .Pascal = p + QStringLiteral(");"), .Basic = b + u')'});
}

// The kinds drawn by the order loop: every used kind with a draw handler, spinners aside (they have no Order).
TObjectKindSet OrderLoopKinds(const TCodeGeneratorAbstract& gen)
{
    TObjectKindSet set;
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (gen.Env.Gen.UsedObjectsTypes.Contains(kind) && kind != 34 && HasDrawHandler(kind))
            set.Include(kind);
    return set;
}

void OrderLoopBlock(TRunTimeLines& w, int kind)
{
    const TEveDialect& d = w.D();
    const QString K = ObjectKindName(kind);
    const QString p = u'p' + K, c = QStringLiteral("cnt") + K;
    if (d.C()) {
        w << QStringLiteral("    if (") + p + QStringLiteral(") {");
        w << QStringLiteral("      while ((*") + p + QStringLiteral(")->Order == cOrder) {");
        w << "        if (actObjOrder != cOrder) // draw pressed object at the end";
        w << QStringLiteral("          Draw") + K + QStringLiteral("(*") + p + QStringLiteral(");");
        w << "        cOrder++;";
        w << QStringLiteral("        ") + p + QStringLiteral("++;");
        w << QStringLiteral("        ") + c + QStringLiteral("--;");
        w << QStringLiteral("        if (!") + c + QStringLiteral(") {");
        w << QStringLiteral("          ") + p + QStringLiteral(" = 0;");
        w.Lines3({.C = {"          break;", "        }", "      }", "      if (saveOrder != cOrder)", "        continue;", "    }"}, .Pascal = {}, .Basic = {}});
    } else if (d.Basic()) {
        w << QStringLiteral("    if (") + p + QStringLiteral(") then");
        w << QStringLiteral("      while (") + p + QStringLiteral("^^.Order = cOrder)");
        w << "        if (actObjOrder <> cOrder) then ' draw pressed object at the end";
        w << QStringLiteral("          Draw") + K + u'(' + p + QStringLiteral("^)");
        w << "        end if";
        w << "        Inc(cOrder)";
        w << QStringLiteral("        Inc(") + p + u')';
        w << QStringLiteral("        Dec(") + c + u')';
        w << QStringLiteral("        if (") + c + QStringLiteral(" = 0)  then");
        w << QStringLiteral("          ") + p + QStringLiteral(" = 0");
        w.Lines3({.C = {}, .Pascal = {}, .Basic = {"          break", "        end if", "      wend", "      if (saveOrder <> cOrder) then", "        continue",
                      "      end if", "    end if"}});
    } else {
        w << QStringLiteral("    if (") + p + QStringLiteral(") then");
        w << "    begin";
        w << QStringLiteral("      while (") + p + QStringLiteral("^^.Order = cOrder) do");
        w << "      begin";
        w << "        if (actObjOrder <> cOrder) then // draw pressed object at the end";
        w << QStringLiteral("          Draw") + K + u'(' + p + QStringLiteral("^);");
        w << "        Inc(cOrder);";
        w << QStringLiteral("        Inc(") + p + QStringLiteral(");");
        w << QStringLiteral("        Dec(") + c + QStringLiteral(");");
        w << QStringLiteral("        if (") + c + QStringLiteral(" = 0) then");
        w << "        begin";
        w << QStringLiteral("          ") + p + QStringLiteral(" := 0;");
        w.Lines3({.C = {}, .Pascal = {"          break;", "        end;", "      end;", "      if (saveOrder <> cOrder) then", "        continue;",
                          "    end;"}, .Basic = {}});
    }
    w.Empty();
}

// The backlight step before (fading out or switching off) or after drawing (fading in or switching on).
void BacklightBlock(TRunTimeLines& w, bool before)
{
    const TEveDialect& d = w.D();
    const QString P = w.P();
    const QString get = P + QStringLiteral("_PWM_Get(0, ") + d.AddrOf() + QStringLiteral("pwmDuty)") + d.StatementEnd();
    const QString fade = before ? P + d.Pick({.C = QStringLiteral("_PWM_FadeOut(pwmDuty, 0, pwmDuty/32? pwmDuty/32 : 1, 1)"),
                                           .Pascal = QStringLiteral("_PWM_FadeOut(pwmDuty, 0, (word(pwmDuty)+31) div 32, 1)"),
                                           .Basic = QStringLiteral("_PWM_FadeOut(pwmDuty, 0, (word(pwmDuty)+31) div 32, 1)")})
                                : P + QStringLiteral("_PWM_FadeIn(0, pwmDuty, 1, 3)");
    const QString duty = P + (before ? QStringLiteral("_PWM_Duty(0)") : QStringLiteral("_PWM_Duty(pwmDuty)"));
    const QString fadeTest = d.C() ? QStringLiteral("  if (aOptions & LMDK_DISPLAY_EFF_LIGHTS_FADE) {")
                                   : QStringLiteral("  if (aOptions and LMDK_DISPLAY_EFF_LIGHTS_FADE) then");
    const QString offTest = QStringLiteral("if (aOptions and LMDK_DISPLAY_EFF_LIGHTS_OFF) then");
    w << fadeTest;
    if (d.C()) {
        if (before)
            w << QStringLiteral("    ") + get;
        w << QStringLiteral("    ") + fade + u';';
        w << "  }";
        w << "  else if (aOptions & LMDK_DISPLAY_EFF_LIGHTS_OFF) {";
        if (before)
            w << QStringLiteral("    ") + get;
        w << QStringLiteral("    ") + duty + u';';
        w << "  }";
    } else if (d.Basic()) {
        if (before)
            w << QStringLiteral("    ") + get;
        w << QStringLiteral("    ") + fade;
        w << "  else";
        w << QStringLiteral("    ") + offTest;
        if (before)
            w << QStringLiteral("      ") + get;
        w << QStringLiteral("      ") + duty;
        w << "    end if";
        w << "  end if";
    } else if (before) {
        w << "  begin";
        w << QStringLiteral("    ") + get;
        w << QStringLiteral("    ") + fade + u';';
        w << "  end";
        w << QStringLiteral("  else ") + offTest;
        w << "  begin";
        w << QStringLiteral("    ") + get;
        w << QStringLiteral("    ") + duty + u';';
        w << "  end;";
    } else {
        w << QStringLiteral("    ") + fade;
        w << QStringLiteral("  else ") + offTest;
        w << QStringLiteral("    ") + duty + u';';
    }
    w.Empty();
}

// FT810 and FT811: the display size follows the current screen; a portrait screen adds 2 to the rotation.
void DisplaySizeBlock(TRunTimeLines& w)
{
    const TEveDialect& d = w.D();
    const QString P = w.P(), A = w.Gen.FScreenAccessor;
    const QString ctl = P + QStringLiteral("_Controller.Display.");
    const QString ne = d.C() ? QStringLiteral(" != ") : QStringLiteral(" <> ");
    const QString mod = d.C() ? QStringLiteral(" % 2") : QStringLiteral(" mod 2");
    const QString rotate = P + QStringLiteral("_CP_CmdSetRotate(");
    const QString config = QStringLiteral("LMDK_") + P + QStringLiteral("_CONFIG_DISPLAY.Rotate180") + mod;
    const QString end = d.StatementEnd();
    w.Empty();
    w << QStringLiteral("  if ((") + ctl + QStringLiteral("Width") + ne + A + QStringLiteral("Width)") + (d.C() ? QStringLiteral(" ||") : QStringLiteral(" or"));
    w << QStringLiteral("      (") + ctl + QStringLiteral("Height") + ne + A + QStringLiteral("Height))") + (d.C() ? QStringLiteral(" {") : QStringLiteral(" then"));
    if (d.Pascal())
        w << "  begin";
    w << QStringLiteral("    ") + ctl + QStringLiteral("Width ") + d.Assign() + u' ' + A + QStringLiteral("Width") + end;
    w << QStringLiteral("    ") + ctl + QStringLiteral("Height ") + d.Assign() + u' ' + A + QStringLiteral("Height") + end;
    w << QStringLiteral("    ") + P + QStringLiteral("_Canvas_UnClip()") + end;
    w.Empty();
    w << QStringLiteral("    if (") + ctl + QStringLiteral("Width > ") + ctl + QStringLiteral("Height)") + (d.C() ? QStringLiteral(" {") : QStringLiteral(" then"));
    if (d.C()) {
        w << QStringLiteral("      ") + rotate + config + QStringLiteral(");");
        w << "    }";
        w << "    else {";
        w << QStringLiteral("      ") + rotate + u'(' + config + QStringLiteral(") + 2);");
        w << "    }";
        w << "  }";
    } else {
        w << QStringLiteral("      ") + rotate + config + u')';
        w << "    else";
        w << QStringLiteral("      ") + rotate + u'(' + config + QStringLiteral(") + 2)") + end;
        if (d.Basic()) {
            w << "    end if";
            w << "  end if";
        } else {
            w << "  end;";
        }
    }
    w.Empty();
}

// The end of the screen update: spinners run last and may keep the display list open for their animation.
void EndOfUpdate(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const TEveDialect& d = gen.D;
    const QString P = gen.FLibraryPrefix, end = d.StatementEnd();
    auto at = [&](int level, const QString& text) {
        gen.SetIndentLevel(level);
        gen.WriteLine(file, text);
    };
    auto closeAndShow = [&](int level, bool cp) {
        at(level, P + (cp ? QStringLiteral("_CP_EndUpdate()") : QStringLiteral("_Screen_EndUpdate()")) + end);
        at(level, P + (cp ? QStringLiteral("_Display_WaitSwapComplete(2000)") : QStringLiteral("_Screen_Show()")) + end);
    };
    if (!gen.Env.Gen.UsedObjectsTypes.Contains(34)) {
        closeAndShow(1, false);
        return;
    }
    if (d.C()) {
        at(1, QStringLiteral("while(cntEveSpinner > 0) {"));
        at(2, QStringLiteral("if(DrawEveSpinner(*pEveSpinner) != 0) {"));
        at(3, QStringLiteral("break;"));
        at(2, QStringLiteral("}"));
        at(2, QStringLiteral("pEveSpinner++;"));
        at(2, QStringLiteral("cntEveSpinner--;"));
        at(1, QStringLiteral("}"));
        file.Empty();
        at(1, QStringLiteral("if(cntEveSpinner == 0) {"));
        closeAndShow(2, false);
        at(1, QStringLiteral("}"));
        at(1, QStringLiteral("else {"));
        closeAndShow(2, true);
        at(1, QStringLiteral("}"));
    } else if (d.Basic()) {
        at(1, QStringLiteral("while (cntEveSpinner > 0) "));
        at(2, QStringLiteral("if (DrawEveSpinner(pEveSpinner^) <> 0) then"));
        at(3, QStringLiteral("break"));
        at(2, QStringLiteral("end if"));
        at(2, QStringLiteral("Inc(pEveSpinner)"));
        at(2, QStringLiteral("Dec(cntEveSpinner)"));
        at(1, QStringLiteral("wend"));
        file.Empty();
        at(1, QStringLiteral("if (cntEveSpinner = 0) then"));
        closeAndShow(2, false);
        at(1, QStringLiteral("else"));
        closeAndShow(2, true);
        at(1, QStringLiteral("end if"));
    } else {
        at(1, QStringLiteral("while(cntEveSpinner > 0) do"));
        at(1, QStringLiteral("begin"));
        at(2, QStringLiteral("if(DrawEveSpinner(pEveSpinner^) <> 0) then"));
        at(3, QStringLiteral("break;"));
        at(2, QStringLiteral("Inc(pEveSpinner);"));
        at(2, QStringLiteral("Dec(cntEveSpinner);"));
        at(1, QStringLiteral("end;"));
        file.Empty();
        at(1, QStringLiteral("if (cntEveSpinner = 0) then"));
        at(1, QStringLiteral("begin"));
        closeAndShow(2, false);
        at(1, QStringLiteral("end"));
        at(1, QStringLiteral("else"));
        at(1, QStringLiteral("begin"));
        closeAndShow(2, true);
        at(1, QStringLiteral("end;"));
    }
}

} // namespace

void EmitDrawScreenO(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    const TObjectKindSet used = gen.Env.Gen.UsedObjectsTypes;
    const QString P = gen.FLibraryPrefix, A = gen.FScreenAccessor, c = gen.FComment + u' ', end = d.StatementEnd();
    const QString as = u' ' + d.Assign() + u' ';
    gen.SetIndentLevel(0);
    w.Empty();
    w << ScreenRoutineHead(gen, "DrawScreenO", true);
    w.Lines3({.C = {"  unsigned short cOrder, saveOrder;", "  signed   int   actObjOrder;", "  unsigned short pwmDuty;"},
             .Pascal = {"var cOrder, saveOrder: byte;", "var actObjOrder: integer;", "var pwmDuty: byte;"},
             .Basic = {"  dim cOrder, saveOrder as byte", "  dim actObjOrder as integer", "  dim pwmDuty as byte"}});
    w << QStringLiteral("  ") + c + QStringLiteral("counter variables");
    EmitKindCountLocals(gen, file, used);
    w << QStringLiteral("  ") + c + QStringLiteral("pointer variables");
    EmitKindArrayPointerLocals(gen, file, used);
    if (d.Pascal())
        w << "begin";
    else
        w.Empty();
    w << QStringLiteral("  ") + c + QStringLiteral("process screen switching effects");
    BacklightBlock(w, true);

    const QString arg = ScreenArg(gen), current = CurrentScreenVar(gen);
    w << QStringLiteral("  if (") + current + (d.C() ? QStringLiteral(" != ") : QStringLiteral(" <> ")) + arg
             + (d.C() ? QStringLiteral(") {") : QStringLiteral(") then"));
    w << QStringLiteral("    ") + c + QStringLiteral("clear active object when drawing to new screen");
    w << QStringLiteral("    memset(") + d.AddrOf() + QStringLiteral("TouchS.ActObjInfo, 0, sizeof(TObjInfo))") + end;
    if (!d.Pascal())
        w << (d.C() ? "  }" : "  end if");
    w.Empty();
    if (gen.FHasStaticScreens)
        w << QStringLiteral("  SetCurrentMyScreenByIndex(aScreenID)") + end;
    w << QStringLiteral("  ") + current + as + arg + end;
    w.Empty();
    if (LoadsScreenResources(gen)) {
        w << QStringLiteral("  LoadCurrentScreenResToGRAM(aOptions)") + end;
        w.Empty();
    }
    // The array of audio objects has no pointer of its own.
    TObjectKindSet pointers = used;
    pointers.Exclude(24);
    w << QStringLiteral("  ") + c + QStringLiteral("init counter variables");
    EmitKindCountInits(gen, file, A, used);
    w << QStringLiteral("  ") + c + QStringLiteral("init pointer variables");
    EmitKindArrayPointerInits(gen, file, A, pointers);
    w.Empty();
    w << QStringLiteral("  ") + P + QStringLiteral("_Screen_BeginUpdateCP()") + end;
    if (gen.FControllerKind == 18 || gen.FControllerKind == 19)
        DisplaySizeBlock(w);
    gen.SetIndentLevel(1);
    TEveStatements(gen, file).WriteBrushSingleColor({u'_' + P + QStringLiteral("_BRUSH_STYLE_SOLID"), A + QStringLiteral("Color"), QStringLiteral("255")});
    gen.SetIndentLevel(0);
    w << QStringLiteral("  ") + P + QStringLiteral("_Canvas_Tag(0)") + end;
    w << QStringLiteral("  ") + P + QStringLiteral("_Screen_Clear(_") + P + QStringLiteral("_CLEAR_ALL)") + end;
    w << QStringLiteral("  ") + P + QStringLiteral("_CP_CmdStop()") + end;
    w.Empty();
    w << QStringLiteral("  actObjOrder") + as + QStringLiteral("-1") + end;
    if (d.C()) {
        w.Lines3({.C = {"  if (TouchS.ActObjInfo.Obj)", "    if (TouchS.ActObjInfo.Flags & LMDK_INT_BRING_TO_FRONT)",
                  "      actObjOrder = TouchS.ActObjInfo.Order;"}, .Pascal = {}, .Basic = {}});
    } else {
        w << "  if (TouchS.ActObjInfo.Obj) then";
        w << "    if (TouchS.ActObjInfo.Flags and LMDK_INT_BRING_TO_FRONT) then";
        w << QStringLiteral("      actObjOrder") + as + QStringLiteral("TouchS.ActObjInfo.Order") + end;
        if (d.Basic()) {
            w << "    end if";
            w << "  end if";
        }
    }
    w.Empty();
    w << QStringLiteral("  cOrder") + as + QStringLiteral("0") + end;
    w << QStringLiteral("  while (cOrder < ") + A + QStringLiteral("ObjectsCount)") + d.Pick({.C = QStringLiteral(" {"), .Pascal = QStringLiteral(" do"), .Basic = QString()});
    if (d.Pascal())
        w << "  begin";
    w << QStringLiteral("    saveOrder") + as + QStringLiteral("cOrder") + end;
    const TObjectKindSet loop = OrderLoopKinds(gen);
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (loop.Contains(kind))
            OrderLoopBlock(w, kind);
    w.Line({.C = "    cOrder++;", .Pascal = "    Inc(cOrder);", .Basic = "    inc(cOrder)"});
    w.Line({.C = "  }", .Pascal = "  end;", .Basic = "  wend"});
    w.Empty();
    w << QStringLiteral("  ") + c + QStringLiteral("draw pressed object now");
    w.Line({.C = "  if (TouchS.ActObjInfo.Obj)", .Pascal = "  if (TouchS.ActObjInfo.Obj) then", .Basic = "  if (TouchS.ActObjInfo.Obj) then"});
    w.Line({.C = "    DrawObject(TouchS.ActObjInfo.Obj, TouchS.ActObjInfo.Type);",
           .Pascal = "    DrawObject(TouchS.ActObjInfo.Obj, TouchS.ActObjInfo.Type_);",
           .Basic = "    DrawObject(TouchS.ActObjInfo.Obj, TouchS.ActObjInfo.Type)"});
    if (d.Basic())
        w << "  end if";
    w.Empty();
    EndOfUpdate(gen, file);
    gen.SetIndentLevel(0);
    w.Empty();
    w << QStringLiteral("  ") + c + QStringLiteral("process screen switching effects");
    BacklightBlock(w, false);
    w.Line({.C = "}", .Pascal = "end;", .Basic = "end sub"});
}

void EmitDrawScreen(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    EmitDrawScreenO(gen, file);
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    const QString arg = ScreenArg(gen), current = CurrentScreenVar(gen);
    w.Empty();
    w << ScreenRoutineHead(gen, "DrawScreen", false);
    if (d.Pascal())
        w << "begin";
    const QString call = QStringLiteral("    DrawScreenO(") + arg + QStringLiteral(", ");
    if (d.C()) {
        w << QStringLiteral("  if (") + arg + QStringLiteral(" != ") + current + u')';
        w << call + QStringLiteral("LMDK_LOAD_RES_ALL | LMDK_DISPLAY_EFF_LIGHTS_FADE);");
        w << "  else";
        w << call + QStringLiteral("LMDK_LOAD_RES_NONE);");
    } else {
        w << QStringLiteral("  if (") + arg + QStringLiteral(" <> ") + current + QStringLiteral(") then");
        w << call + QStringLiteral("LMDK_LOAD_RES_ALL or LMDK_DISPLAY_EFF_LIGHTS_FADE)");
        w << "  else";
        w << call + QStringLiteral("LMDK_LOAD_RES_NONE)") + d.StatementEnd();
        if (d.Basic())
            w << "  end if";
    }
    w.Line({.C = "}", .Pascal = "end;", .Basic = "end sub"});
}

void EmitDrawObject(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    w.Empty();
    w.Lines3({.C = {"void DrawObject(TPointer aObj, char aObjType) {", "  TDrawHandler drawHandler;", "",
              "  drawHandler = DrawHandlerTable[aObjType];", "  if (drawHandler)", "    drawHandler(aObj);", "}"},
             .Pascal = {"procedure DrawObject(aObj: TPointer; aObjType: byte);", "var drawHandler: TDrawHandler;", "begin",
              "  drawHandler := TDrawHandler(DrawHandlerTable[aObjType]);", "  if (drawHandler) then", "    drawHandler(aObj);",
              "end;"},
             .Basic = {"sub procedure DrawObject(dim aObj as TPointer, dim aObjType as byte) ", "  dim drawHandler as TDrawHandler", "",
              "  drawHandler = DrawHandlerTable[aObjType]", "  if (drawHandler) then", "    drawHandler(aObj)", "  end if", "end sub"}});
}

void EmitSetCurrentScreen(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    w.Empty();
    w.Lines3({.C = {"void SetCurrentMyScreenByIndex(unsigned aScreenID){", "  memset(&CurrentMyScreen, 0, sizeof(CurrentMyScreen));", "",
              "  if (aScreenID & 0x8000){"},
             .Pascal = {"procedure SetCurrentMyScreenByIndex(aScreenID: word);", "begin",
              "  memset(TBytePtr(@CurrentMyScreen), 0, sizeof(CurrentMyScreen));", "", "  if (aScreenID and 0x8000) then", "  begin"},
             .Basic = {"sub procedure SetCurrentMyScreenByIndex(dim aScreenID as word)", "  memset(@CurrentMyScreen, 0, sizeof(CurrentMyScreen))", "",
              "  if (aScreenID and 0x8000) then"}});
    EmitCopyScreenToCurrent(gen, file, true);
    if (gen.FHasDynamicScreens) {
        w.Lines3({.C = {"  }", "  else{"}, .Pascal = {"  end", "  else", "  begin"}, .Basic = {"  else"}});
        EmitCopyScreenToCurrent(gen, file, false);
    }
    w.Lines3({.C = {"  }", "}"}, .Pascal = {"  end;", "end;"}, .Basic = {"  end if", "end sub"}});
}
