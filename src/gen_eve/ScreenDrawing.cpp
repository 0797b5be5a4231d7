#include "gen_eve/ScreenDrawing.h"

#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/DrawingStatements.h"
#include "gen_eve/ResourceRoutines.h"
#include "gen_eve/RunTimeLines.h"
#include "gen_eve/ScreenTables.h"

#include "emit/ObjectKinds.h"
#include "emit/RoutineTemplate.h"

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

// One kind's step of the order loop (${K} the kind's name): draws the kind's objects of the current order but
// the pressed one, an empty line after it.
const char* const OrderLoopC = R"tpl(
    if (p${K}) {
      while ((*p${K})->Order == cOrder) {
        if (actObjOrder != cOrder) // draw pressed object at the end
          Draw${K}(*p${K});
        cOrder++;
        p${K}++;
        cnt${K}--;
        if (!cnt${K}) {
          p${K} = 0;
          break;
        }
      }
      if (saveOrder != cOrder)
        continue;
    }

)tpl";

const char* const OrderLoopPascal = R"tpl(
    if (p${K}) then
    begin
      while (p${K}^^.Order = cOrder) do
      begin
        if (actObjOrder <> cOrder) then // draw pressed object at the end
          Draw${K}(p${K}^);
        Inc(cOrder);
        Inc(p${K});
        Dec(cnt${K});
        if (cnt${K} = 0) then
        begin
          p${K} := 0;
          break;
        end;
      end;
      if (saveOrder <> cOrder) then
        continue;
    end;

)tpl";

const char* const OrderLoopBasic = R"tpl(
    if (p${K}) then
      while (p${K}^^.Order = cOrder)
        if (actObjOrder <> cOrder) then ' draw pressed object at the end
          Draw${K}(p${K}^)
        end if
        Inc(cOrder)
        Inc(p${K})
        Dec(cnt${K})
        if (cnt${K} = 0)  then
          p${K} = 0
          break
        end if
      wend
      if (saveOrder <> cOrder) then
        continue
      end if
    end if

)tpl";

void OrderLoopBlock(TRunTimeLines& w, int kind)
{
    TTemplateValues v;
    v.Set(QStringLiteral("K"), ObjectKindName(kind));
    WriteTemplate(w.File, w.D(), {.C = OrderLoopC, .Pascal = OrderLoopPascal, .Basic = OrderLoopBasic}, v);
}

// The backlight step before drawing (flag "before": fading out or switching off) or after it (fading in or
// switching on).
const char* const BacklightC = R"tpl(
  if (aOptions & LMDK_DISPLAY_EFF_LIGHTS_FADE) {
@before:    ${P}_PWM_Get(0, &pwmDuty);
@before:    ${P}_PWM_FadeOut(pwmDuty, 0, pwmDuty/32? pwmDuty/32 : 1, 1);
@!before:    ${P}_PWM_FadeIn(0, pwmDuty, 1, 3);
  }
  else if (aOptions & LMDK_DISPLAY_EFF_LIGHTS_OFF) {
@before:    ${P}_PWM_Get(0, &pwmDuty);
@before:    ${P}_PWM_Duty(0);
@!before:    ${P}_PWM_Duty(pwmDuty);
  }

)tpl";

const char* const BacklightPascal = R"tpl(
  if (aOptions and LMDK_DISPLAY_EFF_LIGHTS_FADE) then
@before:  begin
@before:    ${P}_PWM_Get(0, @pwmDuty);
@before:    ${P}_PWM_FadeOut(pwmDuty, 0, (word(pwmDuty)+31) div 32, 1);
@before:  end
@!before:    ${P}_PWM_FadeIn(0, pwmDuty, 1, 3)
  else if (aOptions and LMDK_DISPLAY_EFF_LIGHTS_OFF) then
@before:  begin
@before:    ${P}_PWM_Get(0, @pwmDuty);
@before:    ${P}_PWM_Duty(0);
@before:  end;
@!before:    ${P}_PWM_Duty(pwmDuty);

)tpl";

const char* const BacklightBasic = R"tpl(
  if (aOptions and LMDK_DISPLAY_EFF_LIGHTS_FADE) then
@before:    ${P}_PWM_Get(0, @pwmDuty)
@before:    ${P}_PWM_FadeOut(pwmDuty, 0, (word(pwmDuty)+31) div 32, 1)
@!before:    ${P}_PWM_FadeIn(0, pwmDuty, 1, 3)
  else
    if (aOptions and LMDK_DISPLAY_EFF_LIGHTS_OFF) then
@before:      ${P}_PWM_Get(0, @pwmDuty)
@before:      ${P}_PWM_Duty(0)
@!before:      ${P}_PWM_Duty(pwmDuty)
    end if
  end if

)tpl";

void BacklightBlock(TRunTimeLines& w, bool before)
{
    TTemplateValues v;
    v.Set(QStringLiteral("P"), w.P()).Flag(QStringLiteral("before"), before);
    WriteTemplate(w.File, w.D(), {.C = BacklightC, .Pascal = BacklightPascal, .Basic = BacklightBasic}, v);
}

// FT810 and FT811: the display size follows the current screen (${A}); a portrait screen adds 2 to the rotation.
const char* const DisplaySizeC = R"tpl(

  if ((${P}_Controller.Display.Width != ${A}Width) ||
      (${P}_Controller.Display.Height != ${A}Height)) {
    ${P}_Controller.Display.Width = ${A}Width;
    ${P}_Controller.Display.Height = ${A}Height;
    ${P}_Canvas_UnClip();

    if (${P}_Controller.Display.Width > ${P}_Controller.Display.Height) {
      ${P}_CP_CmdSetRotate(LMDK_${P}_CONFIG_DISPLAY.Rotate180 % 2);
    }
    else {
      ${P}_CP_CmdSetRotate((LMDK_${P}_CONFIG_DISPLAY.Rotate180 % 2) + 2);
    }
  }

)tpl";

const char* const DisplaySizePascal = R"tpl(

  if ((${P}_Controller.Display.Width <> ${A}Width) or
      (${P}_Controller.Display.Height <> ${A}Height)) then
  begin
    ${P}_Controller.Display.Width := ${A}Width;
    ${P}_Controller.Display.Height := ${A}Height;
    ${P}_Canvas_UnClip();

    if (${P}_Controller.Display.Width > ${P}_Controller.Display.Height) then
      ${P}_CP_CmdSetRotate(LMDK_${P}_CONFIG_DISPLAY.Rotate180 mod 2)
    else
      ${P}_CP_CmdSetRotate((LMDK_${P}_CONFIG_DISPLAY.Rotate180 mod 2) + 2);
  end;

)tpl";

const char* const DisplaySizeBasic = R"tpl(

  if ((${P}_Controller.Display.Width <> ${A}Width) or
      (${P}_Controller.Display.Height <> ${A}Height)) then
    ${P}_Controller.Display.Width = ${A}Width
    ${P}_Controller.Display.Height = ${A}Height
    ${P}_Canvas_UnClip()

    if (${P}_Controller.Display.Width > ${P}_Controller.Display.Height) then
      ${P}_CP_CmdSetRotate(LMDK_${P}_CONFIG_DISPLAY.Rotate180 mod 2)
    else
      ${P}_CP_CmdSetRotate((LMDK_${P}_CONFIG_DISPLAY.Rotate180 mod 2) + 2)
    end if
  end if

)tpl";

void DisplaySizeBlock(TRunTimeLines& w)
{
    TTemplateValues v;
    v.Set(QStringLiteral("P"), w.P()).Set(QStringLiteral("A"), w.Gen.FScreenAccessor);
    WriteTemplate(w.File, w.D(), {.C = DisplaySizeC, .Pascal = DisplaySizePascal, .Basic = DisplaySizeBasic}, v);
}

// The end of the screen update: spinners run last and may keep the display list open for their animation.
const char* const EndOfUpdateC = R"tpl(
  while(cntEveSpinner > 0) {
    if(DrawEveSpinner(*pEveSpinner) != 0) {
      break;
    }
    pEveSpinner++;
    cntEveSpinner--;
  }

  if(cntEveSpinner == 0) {
    ${P}_Screen_EndUpdate();
    ${P}_Screen_Show();
  }
  else {
    ${P}_CP_EndUpdate();
    ${P}_Display_WaitSwapComplete(2000);
  }
)tpl";

const char* const EndOfUpdatePascal = R"tpl(
  while(cntEveSpinner > 0) do
  begin
    if(DrawEveSpinner(pEveSpinner^) <> 0) then
      break;
    Inc(pEveSpinner);
    Dec(cntEveSpinner);
  end;

  if (cntEveSpinner = 0) then
  begin
    ${P}_Screen_EndUpdate();
    ${P}_Screen_Show();
  end
  else
  begin
    ${P}_CP_EndUpdate();
    ${P}_Display_WaitSwapComplete(2000);
  end;
)tpl";

const char* const EndOfUpdateBasic = R"tpl(
  while (cntEveSpinner > 0)${Blank}
    if (DrawEveSpinner(pEveSpinner^) <> 0) then
      break
    end if
    Inc(pEveSpinner)
    Dec(cntEveSpinner)
  wend

  if (cntEveSpinner = 0) then
    ${P}_Screen_EndUpdate()
    ${P}_Screen_Show()
  else
    ${P}_CP_EndUpdate()
    ${P}_Display_WaitSwapComplete(2000)
  end if
)tpl";

void EndOfUpdate(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TTemplateValues v;
    v.Set(QStringLiteral("P"), gen.FLibraryPrefix).Set(QStringLiteral("Blank"), QStringLiteral(" "));
    if (!gen.Env.Gen.UsedObjectsTypes.Contains(34))
        WriteTemplate(file, gen.D,
                      {.C = "\n  ${P}_Screen_EndUpdate();\n  ${P}_Screen_Show();\n", .Pascal = "\n  ${P}_Screen_EndUpdate();\n  ${P}_Screen_Show();\n",
                       .Basic = "\n  ${P}_Screen_EndUpdate()\n  ${P}_Screen_Show()\n"},
                      v);
    else
        WriteTemplate(file, gen.D, {.C = EndOfUpdateC, .Pascal = EndOfUpdatePascal, .Basic = EndOfUpdateBasic}, v);
}

// DrawScreen: the whole drawing with the backlight fading in and the resources loaded for another screen, only a
// repaint for the current one. ${Head} is the routine's head, ${Arg} the screen parameter, ${Current} the run
// time's current screen.
const char* const DrawScreenC = R"tpl(

${Head}
  if (${Arg} != ${Current})
    DrawScreenO(${Arg}, LMDK_LOAD_RES_ALL | LMDK_DISPLAY_EFF_LIGHTS_FADE);
  else
    DrawScreenO(${Arg}, LMDK_LOAD_RES_NONE);
}
)tpl";

const char* const DrawScreenPascal = R"tpl(

${Head}
begin
  if (${Arg} <> ${Current}) then
    DrawScreenO(${Arg}, LMDK_LOAD_RES_ALL or LMDK_DISPLAY_EFF_LIGHTS_FADE)
  else
    DrawScreenO(${Arg}, LMDK_LOAD_RES_NONE);
end;
)tpl";

const char* const DrawScreenBasic = R"tpl(

${Head}
  if (${Arg} <> ${Current}) then
    DrawScreenO(${Arg}, LMDK_LOAD_RES_ALL or LMDK_DISPLAY_EFF_LIGHTS_FADE)
  else
    DrawScreenO(${Arg}, LMDK_LOAD_RES_NONE)
  end if
end sub
)tpl";

// DrawObject: the object drawn by the handler of its kind.
const char* const DrawObjectC = R"tpl(

void DrawObject(TPointer aObj, char aObjType) {
  TDrawHandler drawHandler;

  drawHandler = DrawHandlerTable[aObjType];
  if (drawHandler)
    drawHandler(aObj);
}
)tpl";

const char* const DrawObjectPascal = R"tpl(

procedure DrawObject(aObj: TPointer; aObjType: byte);
var drawHandler: TDrawHandler;
begin
  drawHandler := TDrawHandler(DrawHandlerTable[aObjType]);
  if (drawHandler) then
    drawHandler(aObj);
end;
)tpl";

const char* const DrawObjectBasic = R"tpl(

sub procedure DrawObject(dim aObj as TPointer, dim aObjType as byte)${Blank}
  dim drawHandler as TDrawHandler

  drawHandler = DrawHandlerTable[aObjType]
  if (drawHandler) then
    drawHandler(aObj)
  end if
end sub
)tpl";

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
    TTemplateValues v;
    v.Set(QStringLiteral("Head"), ScreenRoutineHead(gen, "DrawScreen", false))
        .Set(QStringLiteral("Arg"), ScreenArg(gen))
        .Set(QStringLiteral("Current"), CurrentScreenVar(gen));
    WriteTemplate(file, gen.D, {.C = DrawScreenC, .Pascal = DrawScreenPascal, .Basic = DrawScreenBasic}, v);
}

void EmitDrawObject(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TTemplateValues v;
    v.Set(QStringLiteral("Blank"), QStringLiteral(" "));
    WriteTemplate(file, gen.D, {.C = DrawObjectC, .Pascal = DrawObjectPascal, .Basic = DrawObjectBasic}, v);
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
