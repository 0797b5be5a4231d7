/*
 * Generates the screen drawing routines of the run time as C, Pascal or Basic text, each from
 * three parallel templates of which the generator's dialect takes one. Small helpers expand the
 * parts that depend on the project (backlight steps, display size, one loop step for each drawn
 * kind, the end of the update), and EmitDrawScreenO sets them as blocks into the large DrawScreenO
 * template. In the generated code DrawScreen decides between a full switch and a repaint and calls
 * DrawScreenO, which may call SetCurrentMyScreenByIndex and hands the pressed object to
 * DrawObject. The three dialect texts of a routine have to be changed together, or the generated
 * programs behave differently.
 */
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
    // Has to match the parameter name that ScreenRoutineHead declares, because the template bodies
    // refer to it through ${Arg}.
    return gen.FHasStaticScreens ? QStringLiteral("aScreenID") : QStringLiteral("aScreen");
}
QString CurrentScreenVar(const TCodeGeneratorAbstract& gen)
{
    // The template bodies compare this variable with the parameter and also assign the parameter
    // to it, so both must have the same form: either two IDs or two pointers.
    return gen.FHasStaticScreens ? QStringLiteral("CurrentScreenID") : QStringLiteral("CurrentScreen");
}

// The head of DrawScreen or DrawScreenO (withOptions).
QString ScreenRoutineHead(const TCodeGeneratorAbstract& gen, const char* name, bool withOptions)
{
    const TEveDialect& d = gen.D;
    const bool ids = gen.FHasStaticScreens;
    const QString n = QLatin1String(name);
    // All three heads are built and Pick takes one at the end. For DrawScreenO with options and
    // static screens, C gives "void DrawScreenO(unsigned int aScreenID, char aOptions) {" and
    // Pascal gives "procedure DrawScreenO(aScreenID: word; aOptions: byte);".
    QString c = QStringLiteral("void ") + n + (ids ? QStringLiteral("(unsigned int aScreenID") : QStringLiteral("(TScreen *aScreen"));
    QString b = QStringLiteral("sub procedure ") + n + (ids ? QStringLiteral("(dim aScreenID as word") : QStringLiteral("(dim aScreen as TScreenPtr"));
    QString p = QStringLiteral("procedure ") + n + (ids ? QStringLiteral("(aScreenID: word") : QStringLiteral("(aScreen: ^TScreen"));
    // The parameter list is still open here, so the options can be appended. Pascal separates
    // parameters with a semicolon, the other two with a comma.
    if (withOptions) {
        c += QStringLiteral(", char aOptions");
        b += QStringLiteral(", dim aOptions as byte");
        p += QStringLiteral("; aOptions: byte");
    }
    // Only the C head opens the body, with its brace. The Pascal templates write "begin"
    // themselves because local variables may stand between head and body, and Basic needs no
    // opening word. A C template therefore closes a brace that its own text never opens.
    return d.Pick({.C = c + QStringLiteral(") {"), .Pascal = p + QStringLiteral(");"), .Basic = b + u')'});
}

// The kinds drawn by the order loop: every used kind with a draw handler, spinners aside (they have no Order).
TObjectKindSet OrderLoopKinds(const TCodeGeneratorAbstract& gen)
{
    TObjectKindSet set;
    // MaxMember is itself a possible kind, hence the <=. Kind 34 is the number EndOfUpdateLines
    // tests for its spinner loop, so the two places have to agree.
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

// The steps merge the kinds by Order. Say kind A has orders 0 and 3, and kind B has 1 and 2. At 0,
// A draws one object, cOrder becomes 1 and "continue" restarts the outer loop. At 1, B draws two,
// runs out and sets its pointer to 0. At 3, A draws its last. Because the test is for equality and
// cOrder only grows, the orders within a kind must ascend, and an object whose order has already
// been passed would hold back all later ones of its kind.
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

// The pointer is tested before the first read and the count only after an object is done, so a
// kind without objects on the screen must start with a null pointer. The pressed object is skipped
// for drawing, but the order, pointer and count still advance past it; otherwise the loop would
// stay on it. The double dereference is needed because the array holds pointers to objects.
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

QStringList OrderLoopLines(const TCodeGeneratorAbstract& gen, int kind)
{
    TTemplateValues v;
    // The kind's name yields every identifier of the step: the pointer p${K}, the counter cnt${K}
    // and the routine Draw${K}. It must be the same name the local declarations and
    // initialisations use.
    v.Set(QStringLiteral("K"), ObjectKindName(kind));
    return ExpandTemplate(gen.D, {.C = OrderLoopC, .Pascal = OrderLoopPascal, .Basic = OrderLoopBasic}, v);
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

// The "before" form needs begin and end because it has two statements, and neither form may put a
// semicolon ahead of "else". The fade-out step is the duty divided by 32 and rounded up: 20 gives
// 1 and 255 gives 286 div 32 = 8. The word cast is there because pwmDuty is a byte in this
// dialect, and 240 + 31 = 271 would not fit one. C instead rounds down with a minimum of 1, so 255
// gives 7.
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

// The duty read in the "before" form is what the other form restores, so both must be expanded
// into the same routine, where they share the local pwmDuty. Fading is tested first and wins when
// both options are set.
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

QStringList BacklightLines(const TCodeGeneratorAbstract& gen, bool before)
{
    TTemplateValues v;
    // The flag selects lines: those marked @before: stay when it is true, those marked @!before:
    // when it is false. Unmarked lines, the tests of aOptions, appear in both forms.
    v.Set(QStringLiteral("P"), gen.FLibraryPrefix).Flag(QStringLiteral("before"), before);
    return ExpandTemplate(gen.D, {.C = BacklightC, .Pascal = BacklightPascal, .Basic = BacklightBasic}, v);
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

// The outer comparison limits the unclipping and the rotate command to a real change of size, so
// repainting the same screen sends neither. The new size is stored first because the orientation
// test below reads it back. With 480 x 272 the rotation is 0 or 1, with 272 x 480 it is 2 or 3; a
// square screen takes the portrait branch, as the test is a strict "greater than".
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

// The rotation is computed from the configured Rotate180 each time, not from the rotation last
// set, so switching between portrait and landscape screens repeatedly does not add up the 2.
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

QStringList DisplaySizeLines(const TCodeGeneratorAbstract& gen)
{
    TTemplateValues v;
    // The accessor must already end in whatever leads to a member, because the templates write
    // ${A}Width with nothing in between.
    v.Set(QStringLiteral("P"), gen.FLibraryPrefix).Set(QStringLiteral("A"), gen.FScreenAccessor);
    return ExpandTemplate(gen.D, {.C = DisplaySizeC, .Pascal = DisplaySizePascal, .Basic = DisplaySizeBasic}, v);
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

// The count left after the loop tells the two endings apart. With two spinners of which the second
// returns nonzero, the count goes from 2 to 1 and the loop breaks before the next Dec, so the else
// branch runs. Decrementing before the test would make it 0 and choose the normal ending. Spinners
// behind the one that stopped the loop are not drawn in this pass.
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

// ${Blank} puts a space at the end of the generated line, where a literal one would be invisible
// in this source and easily lost.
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

QStringList EndOfUpdateLines(const TCodeGeneratorAbstract& gen)
{
    TTemplateValues v;
    v.Set(QStringLiteral("P"), gen.FLibraryPrefix).Set(QStringLiteral("Blank"), QStringLiteral(" "));
    // Without spinners in the project the ending shrinks to closing and showing the screen, and
    // the generated code never mentions the spinner pointer, counter or routine.
    if (!gen.Env.Gen.UsedObjectsTypes.Contains(34))
        return ExpandTemplate(gen.D,
                              {.C = "\n  ${P}_Screen_EndUpdate();\n  ${P}_Screen_Show();\n",
                               .Pascal = "\n  ${P}_Screen_EndUpdate();\n  ${P}_Screen_Show();\n",
                               .Basic = "\n  ${P}_Screen_EndUpdate()\n  ${P}_Screen_Show()\n"},
                              v);
    return ExpandTemplate(gen.D, {.C = EndOfUpdateC, .Pascal = EndOfUpdatePascal, .Basic = EndOfUpdateBasic}, v);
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

// The comparison works only because DrawScreenO is what updates the current screen: on entry the
// variable still names the screen drawn last. Setting it before this call would turn every switch
// into a mere repaint, with no resources loaded.
const char* const DrawScreenPascal = R"tpl(

${Head}
begin
  if (${Arg} <> ${Current}) then
    DrawScreenO(${Arg}, LMDK_LOAD_RES_ALL or LMDK_DISPLAY_EFF_LIGHTS_FADE)
  else
    DrawScreenO(${Arg}, LMDK_LOAD_RES_NONE);
end;
)tpl";

// Drawing screen 1 and then screen 1 again takes the first branch once, then the second; going on
// to screen 2 takes the first branch again.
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

// The table entry is cast to the handler type before the call. An entry of 0 marks a kind that is
// not drawn, and the test makes the call do nothing for it. aObjType is used directly as the
// index, so it must be a kind the table covers.
const char* const DrawObjectPascal = R"tpl(

procedure DrawObject(aObj: TPointer; aObjType: byte);
var drawHandler: TDrawHandler;
begin
  drawHandler := TDrawHandler(DrawHandlerTable[aObjType]);
  if (drawHandler) then
    drawHandler(aObj);
end;
)tpl";

// Has to do the same as the C and Pascal forms; DrawScreenO uses it for the pressed object, whose
// kind is known only at run time.
const char* const DrawObjectBasic = R"tpl(

sub procedure DrawObject(dim aObj as TPointer, dim aObjType as byte)${Blank}
  dim drawHandler as TDrawHandler

  drawHandler = DrawHandlerTable[aObjType]
  if (drawHandler) then
    drawHandler(aObj)
  end if
end sub
)tpl";

// DrawScreenO: the screen ${Arg} drawn with the options aOptions (backlight effects, resources to load): the
// objects in their order, the pressed one last. ${Current} is the run time's current screen, ${A} its access;
// the flag "ids" for static screens, "res" when screens load resources into graphics RAM.
const char* const DrawScreenOC = R"tpl(

${Head}
  unsigned short cOrder, saveOrder;
  signed   int   actObjOrder;
  unsigned short pwmDuty;
  // counter variables
@@CountLocals
  // pointer variables
@@PointerLocals

  // process screen switching effects
@@BacklightBefore
  if (${Current} != ${Arg}) {
    // clear active object when drawing to new screen
    memset(&TouchS.ActObjInfo, 0, sizeof(TObjInfo));
  }

@ids:  SetCurrentMyScreenByIndex(aScreenID);
  ${Current} = ${Arg};

@res:  LoadCurrentScreenResToGRAM(aOptions);
@res:
  // init counter variables
@@CountInits
  // init pointer variables
@@PointerInits

  ${P}_Screen_BeginUpdateCP();
@@DisplaySize
@@Brush
  ${P}_Canvas_Tag(0);
  ${P}_Screen_Clear(_${P}_CLEAR_ALL);
  ${P}_CP_CmdStop();

  actObjOrder = -1;
  if (TouchS.ActObjInfo.Obj)
    if (TouchS.ActObjInfo.Flags & LMDK_INT_BRING_TO_FRONT)
      actObjOrder = TouchS.ActObjInfo.Order;

  cOrder = 0;
  while (cOrder < ${A}ObjectsCount) {
    saveOrder = cOrder;
@@OrderLoops
    cOrder++;
  }

  // draw pressed object now
  if (TouchS.ActObjInfo.Obj)
    DrawObject(TouchS.ActObjInfo.Obj, TouchS.ActObjInfo.Type);

@@EndOfUpdate

  // process screen switching effects
@@BacklightAfter
}
)tpl";

// The order of the steps matters. The backlight goes down before anything changes. The pressed
// object is cleared while the current screen is still the old one, since after the assignment the
// comparison could never differ. Resources, counters and pointers follow the assignment because
// they belong to the new screen. The backlight comes back only after the update has ended, so the
// drawing stays hidden. The member is written Type_ here because "type" is a reserved word in
// Pascal.
const char* const DrawScreenOPascal = R"tpl(

${Head}
var cOrder, saveOrder: byte;
var actObjOrder: integer;
var pwmDuty: byte;
  // counter variables
@@CountLocals
  // pointer variables
@@PointerLocals
begin
  // process screen switching effects
@@BacklightBefore
  if (${Current} <> ${Arg}) then
    // clear active object when drawing to new screen
    memset(@TouchS.ActObjInfo, 0, sizeof(TObjInfo));

@ids:  SetCurrentMyScreenByIndex(aScreenID);
  ${Current} := ${Arg};

@res:  LoadCurrentScreenResToGRAM(aOptions);
@res:
  // init counter variables
@@CountInits
  // init pointer variables
@@PointerInits

  ${P}_Screen_BeginUpdateCP();
@@DisplaySize
@@Brush
  ${P}_Canvas_Tag(0);
  ${P}_Screen_Clear(_${P}_CLEAR_ALL);
  ${P}_CP_CmdStop();

  actObjOrder := -1;
  if (TouchS.ActObjInfo.Obj) then
    if (TouchS.ActObjInfo.Flags and LMDK_INT_BRING_TO_FRONT) then
      actObjOrder := TouchS.ActObjInfo.Order;

  cOrder := 0;
  while (cOrder < ${A}ObjectsCount) do
  begin
    saveOrder := cOrder;
@@OrderLoops
    Inc(cOrder);
  end;

  // draw pressed object now
  if (TouchS.ActObjInfo.Obj) then
    DrawObject(TouchS.ActObjInfo.Obj, TouchS.ActObjInfo.Type_);

@@EndOfUpdate

  // process screen switching effects
@@BacklightAfter
end;
)tpl";

// actObjOrder starts at -1, which no cOrder can equal, so without a pressed object that is to be
// brought to the front the loop skips nothing. The final increment in the outer loop is reached
// only when no kind had an object at this order; it steps over such a gap, which would otherwise
// keep the loop running forever. After a match, "continue" bypasses it because the order has
// already advanced.
const char* const DrawScreenOBasic = R"tpl(

${Head}
  dim cOrder, saveOrder as byte
  dim actObjOrder as integer
  dim pwmDuty as byte
  ' counter variables
@@CountLocals
  ' pointer variables
@@PointerLocals

  ' process screen switching effects
@@BacklightBefore
  if (${Current} <> ${Arg}) then
    ' clear active object when drawing to new screen
    memset(@TouchS.ActObjInfo, 0, sizeof(TObjInfo))
  end if

@ids:  SetCurrentMyScreenByIndex(aScreenID)
  ${Current} = ${Arg}

@res:  LoadCurrentScreenResToGRAM(aOptions)
@res:
  ' init counter variables
@@CountInits
  ' init pointer variables
@@PointerInits

  ${P}_Screen_BeginUpdateCP()
@@DisplaySize
@@Brush
  ${P}_Canvas_Tag(0)
  ${P}_Screen_Clear(_${P}_CLEAR_ALL)
  ${P}_CP_CmdStop()

  actObjOrder = -1
  if (TouchS.ActObjInfo.Obj) then
    if (TouchS.ActObjInfo.Flags and LMDK_INT_BRING_TO_FRONT) then
      actObjOrder = TouchS.ActObjInfo.Order
    end if
  end if

  cOrder = 0
  while (cOrder < ${A}ObjectsCount)
    saveOrder = cOrder
@@OrderLoops
    inc(cOrder)
  wend

  ' draw pressed object now
  if (TouchS.ActObjInfo.Obj) then
    DrawObject(TouchS.ActObjInfo.Obj, TouchS.ActObjInfo.Type)
  end if

@@EndOfUpdate

  ' process screen switching effects
@@BacklightAfter
end sub
)tpl";

// SetCurrentMyScreenByIndex: the screen of the ID copied into CurrentMyScreen from the static screens (@@Static,
// bit 15 set) or, the flag "dyn", from the dynamic ones (@@Dynamic).
const char* const SetCurrentScreenC = R"tpl(

void SetCurrentMyScreenByIndex(unsigned aScreenID){
  memset(&CurrentMyScreen, 0, sizeof(CurrentMyScreen));

  if (aScreenID & 0x8000){
@@Static
@dyn:  }
@dyn:  else{
@@Dynamic
  }
}
)tpl";

// The last "end;" closes whichever branch is open: the "else" part when there are dynamic screens,
// otherwise the "if" itself. The "end" ahead of "else" therefore belongs to the "dyn" lines and
// carries no semicolon.
const char* const SetCurrentScreenPascal = R"tpl(

procedure SetCurrentMyScreenByIndex(aScreenID: word);
begin
  memset(TBytePtr(@CurrentMyScreen), 0, sizeof(CurrentMyScreen));

  if (aScreenID and 0x8000) then
  begin
@@Static
@dyn:  end
@dyn:  else
@dyn:  begin
@@Dynamic
  end;
end;
)tpl";

// ID 0x8003 has bit 15 set and goes to the static screens, 0x0003 to the dynamic ones. Since
// CurrentMyScreen is cleared first, an ID without the bit leaves it all zero when the project has
// no dynamic screens.
const char* const SetCurrentScreenBasic = R"tpl(

sub procedure SetCurrentMyScreenByIndex(dim aScreenID as word)
  memset(@CurrentMyScreen, 0, sizeof(CurrentMyScreen))

  if (aScreenID and 0x8000) then
@@Static
@dyn:  else
@@Dynamic
  end if
end sub
)tpl";

} // namespace

void EmitDrawScreenO(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const TObjectKindSet used = gen.Env.Gen.UsedObjectsTypes;
    const QString P = gen.FLibraryPrefix, A = gen.FScreenAccessor;
    // The array of audio objects has no pointer of its own.
    TObjectKindSet pointers = used;
    // Affects only the pointer initialisations; the counters are still set up from the full set of
    // used kinds.
    pointers.Exclude(24);
    QStringList orderLoops;
    const TObjectKindSet loop = OrderLoopKinds(gen);
    // The steps are emitted by ascending kind number, but that does not decide what is drawn
    // first: the Order values do, as every match restarts the generated loop.
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (loop.Contains(kind))
            orderLoops << OrderLoopLines(gen, kind);
    // The templates bring their own indentation, so the generator's level starts from zero and
    // cannot shift the captured lines.
    gen.SetIndentLevel(0);
    TTemplateValues v;
    // The names set here must match the placeholders of all three DrawScreenO templates. Blocks
    // written by emitters of other units go through LinesOf, which collects their lines for the
    // template instead of letting them reach the output file ahead of the routine's head.
    v.Set(QStringLiteral("Head"), ScreenRoutineHead(gen, "DrawScreenO", true))
        .Set(QStringLiteral("Arg"), ScreenArg(gen))
        .Set(QStringLiteral("Current"), CurrentScreenVar(gen))
        .Set(QStringLiteral("A"), A)
        .Set(QStringLiteral("P"), P)
        .Flag(QStringLiteral("ids"), gen.FHasStaticScreens)
        .Flag(QStringLiteral("res"), LoadsScreenResources(gen))
        .Block(QStringLiteral("CountLocals"), LinesOf(file, [&](TLineFile& f) { EmitKindCountLocals(gen, f, used); }))
        .Block(QStringLiteral("PointerLocals"), LinesOf(file, [&](TLineFile& f) { EmitKindArrayPointerLocals(gen, f, used); }))
        .Block(QStringLiteral("CountInits"), LinesOf(file, [&](TLineFile& f) { EmitKindCountInits(gen, f, A, used); }))
        .Block(QStringLiteral("PointerInits"), LinesOf(file, [&](TLineFile& f) { EmitKindArrayPointerInits(gen, f, A, pointers); }))
        .Block(QStringLiteral("BacklightBefore"), BacklightLines(gen, true))
        .Block(QStringLiteral("DisplaySize"), gen.FControllerKind == 18 || gen.FControllerKind == 19 ? DisplaySizeLines(gen) : QStringList())
        .Block(QStringLiteral("Brush"), LinesOf(file, [&](TLineFile& f) {
                   // The brush statement is written at the generator's current indent level, not
                   // by a template, so it is raised to the depth of the routine body for this one
                   // call.
                   gen.SetIndentLevel(1);
                   TEveStatements(gen, f).WriteBrushSingleColor({u'_' + P + QStringLiteral("_BRUSH_STYLE_SOLID"), A + QStringLiteral("Color"), QStringLiteral("255")});
                   // Put back at once, because the level is state of the generator and would
                   // otherwise indent what is emitted later.
                   gen.SetIndentLevel(0);
               }))
        .Block(QStringLiteral("OrderLoops"), orderLoops)
        .Block(QStringLiteral("EndOfUpdate"), EndOfUpdateLines(gen))
        .Block(QStringLiteral("BacklightAfter"), BacklightLines(gen, false));
    WriteTemplate(file, gen.D, {.C = DrawScreenOC, .Pascal = DrawScreenOPascal, .Basic = DrawScreenOBasic}, v);
}

void EmitDrawScreen(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    // DrawScreenO goes first because the body of DrawScreen calls it. Callers of this function
    // therefore get both routines and must not emit DrawScreenO again.
    EmitDrawScreenO(gen, file);
    TTemplateValues v;
    // The same three helpers as in EmitDrawScreenO supply head, parameter and current screen,
    // which keeps the call between the two routines consistent in passing an ID or a pointer.
    v.Set(QStringLiteral("Head"), ScreenRoutineHead(gen, "DrawScreen", false))
        .Set(QStringLiteral("Arg"), ScreenArg(gen))
        .Set(QStringLiteral("Current"), CurrentScreenVar(gen));
    WriteTemplate(file, gen.D, {.C = DrawScreenC, .Pascal = DrawScreenPascal, .Basic = DrawScreenBasic}, v);
}

void EmitDrawObject(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TTemplateValues v;
    // Used only by the Basic text, for a space at the end of its head line.
    v.Set(QStringLiteral("Blank"), QStringLiteral(" "));
    WriteTemplate(file, gen.D, {.C = DrawObjectC, .Pascal = DrawObjectPascal, .Basic = DrawObjectBasic}, v);
}

void EmitSetCurrentScreen(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    // Decides both the "dyn" lines and the content of the Dynamic block; the two must go together,
    // or the dynamic copy would land inside the branch for static screens.
    const bool dynamic = gen.FHasDynamicScreens;
    TTemplateValues v;
    // The static branch is filled in regardless of the project. DrawScreenO calls this routine
    // only when FHasStaticScreens is set, which is also when screens are passed by ID.
    v.Flag(QStringLiteral("dyn"), dynamic)
        .Block(QStringLiteral("Static"), LinesOf(file, [&](TLineFile& f) { EmitCopyScreenToCurrent(gen, f, true); }))
        .Block(QStringLiteral("Dynamic"), dynamic ? LinesOf(file, [&](TLineFile& f) { EmitCopyScreenToCurrent(gen, f, false); }) : QStringList());
    WriteTemplate(file, gen.D, {.C = SetCurrentScreenC, .Pascal = SetCurrentScreenPascal, .Basic = SetCurrentScreenBasic}, v);
}
