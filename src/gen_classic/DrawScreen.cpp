// Screen switching and DrawScreen. SetCurrentMyScreenByIndex copies a screen's record (static from CScreens,
// others from DScreens) into CurrentMyScreen. DrawScreen makes a screen current; when its size differs from the
// display's it starts the controller again for the new size (the internal controller turns by a quarter
// instead) with the backlight saved and restored, and sizes the touch panel; then it fills the display with
// the screen's colour and draws the objects in increasing Order, one kind step after the other.
#include "gen_classic/DrawScreen.h"

#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"
#include "emit/RoutineTemplate.h"

#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
#include "emit/EmitEnv.h"
#include "emit/ProjectSnapshot.h"

namespace {

// ------------------------------------------------------------------------------- SetCurrentMyScreenByIndex

const char* const SetCurrentC = R"tpl(

void SetCurrentMyScreenByIndex(unsigned aScreenID) {
  memset(&CurrentMyScreen, 0, sizeof(CurrentMyScreen));
  if (aScreenID & 0x8000) {
@@Static
  }
@dynamic:  else{
@@Dynamic
@dynamic:  }
}
)tpl";

// A static screen's ID carries bit 15, so 0x8002 means CScreens[2] and plain 2 means DScreens[2].
// The record is zeroed first because each branch copies only the kinds its own screens use; a kind
// left out keeps a count of 0, and its draw step is skipped. Pascal allows no semicolon on the end
// before else. The closing "end;" ends the else block when there are dynamic screens and the
// static block when there are none.
const char* const SetCurrentPascal = R"tpl(

procedure SetCurrentMyScreenByIndex(aScreenID : word);
begin
  memset(@CurrentMyScreen, 0, sizeof(CurrentMyScreen));
  if (aScreenID and 0x8000) then
    begin
@@Static
@dynamic:    end
@dynamic:  else
@dynamic:    begin
@@Dynamic
    end;
end;
)tpl";

// Without the dynamic flag the else line goes and its block is empty, which leaves a plain if; an
// ID without bit 15 then leaves the record all zero. The "end if" carries no flag because both
// forms need it.
const char* const SetCurrentBasic = R"tpl(

sub procedure SetCurrentMyScreenByIndex(dim aScreenID as word)
  memset(@CurrentMyScreen, 0, sizeof(CurrentMyScreen))
  if (aScreenID and 0x8000) then
@@Static
@dynamic:  else
@@Dynamic
  end if
end sub
)tpl";

// One branch: the screen's own fields, then the count and array of every kind of the branch's screens (R is
// CScreens or DScreens).
const char* const CopyScreenC = R"tpl(
@static:    aScreenID ^= 0x8000;
    CurrentMyScreen.Color        =  ${R}[aScreenID]->Color;
    CurrentMyScreen.Width        =  ${R}[aScreenID]->Width;
    CurrentMyScreen.Height       =  ${R}[aScreenID]->Height;
    CurrentMyScreen.ObjectsCount =  ${R}[aScreenID]->ObjectsCount;
)tpl";

// The xor must come before the first array access: 0x8003 xor 0x8000 gives 3, the real index. The
// dynamic branch has no such line, since an ID reaches it only with the bit clear. The array holds
// pointers to screens, hence the ^ before each field.
const char* const CopyScreenPascal = R"tpl(
@static:      aScreenID := aScreenID xor 0x8000;
      CurrentMyScreen.Color        :=  ${R}[aScreenID]^.Color;
      CurrentMyScreen.Width        :=  ${R}[aScreenID]^.Width;
      CurrentMyScreen.Height       :=  ${R}[aScreenID]^.Height;
      CurrentMyScreen.ObjectsCount :=  ${R}[aScreenID]^.ObjectsCount;
)tpl";

// DrawScreen relies on these four fields: Width and Height are compared with the display's size,
// Color fills the background and ObjectsCount bounds the draw loop. They are copied whatever kinds
// the screen holds.
const char* const CopyScreenBasic = R"tpl(
@static:    aScreenID = aScreenID xor 0x8000
    CurrentMyScreen.Color        =  ${R}[aScreenID]^.Color
    CurrentMyScreen.Width        =  ${R}[aScreenID]^.Width
    CurrentMyScreen.Height       =  ${R}[aScreenID]^.Height
    CurrentMyScreen.ObjectsCount =  ${R}[aScreenID]^.ObjectsCount
)tpl";

// In C an assignment cannot copy an array, so the list is a pointer and the record shares the
// screen's objects with it instead of duplicating them.
const char* const CopyKindC = R"tpl(
    CurrentMyScreen.${L}Count   =  ${R}[aScreenID]->${L}Count;
    CurrentMyScreen.${L}        =  ${R}[aScreenID]->${L};
)tpl";

// Count and list go together: a draw step tests its index against the count before it asks the
// accessor for an object, so a count without its list would lead to a bad pointer.
const char* const CopyKindPascal = R"tpl(
      CurrentMyScreen.${L}Count   :=  ${R}[aScreenID]^.${L}Count;
      CurrentMyScreen.${L}        :=  ${R}[aScreenID]^.${L};
)tpl";

// ${R} keeps the value set for the branch, while ${L} changes with each kind, so one text serves
// both screen arrays.
const char* const CopyKindBasic = R"tpl(
    CurrentMyScreen.${L}Count   =  ${R}[aScreenID]^.${L}Count
    CurrentMyScreen.${L}        =  ${R}[aScreenID]^.${L}
)tpl";

// ------------------------------------------------------------------------------------------------ DrawScreen
// Flags: static (static screens exist), tiva, bled_direction (the backlight direction is saved and set),
// set_active, stmpe610, tsc2006, resistive (the enabled touch panel of that controller), ext_buffer
// (resources in external memory), ssd1963 (its backlight). A is the screen reference, Init the controller
// start, V the backlight direction value, X and Y the A/D channels of the resistive panel.

const char* const DrawScreenC = R"tpl(

@static:void DrawScreen(unsigned int aScreenID) {
@!static:void DrawScreen(TScreen *aScreen) {
 unsigned int order;
@tiva:  unsigned short rotation;
@@LoopVariables
@!tiva:  char save_bled, save_bled_direction;

  object_pressed = 0;
  order = 0;
@@ResetIndexes
@static:  SetCurrentMyScreenByIndex(aScreenID);
@static:  CurrentScreenID = aScreenID;
@!static:  CurrentScreen = aScreen;

  if ((display_width != ${A}Width) || (display_height != ${A}Height)) {
@tiva:    rotation = TFTIntern_GetDisplayRotation();
@tiva:    if (display_width > ${A}Width) {
@tiva:      if (rotation == _TFT_INTERN_ROTATE_270)
@tiva:        rotation = _TFT_INTERN_ROTATE_0;
@tiva:      else
@tiva:        rotation++;
@tiva:    } else {
@tiva:      if (rotation == _TFT_INTERN_ROTATE_0)
@tiva:        rotation = _TFT_INTERN_ROTATE_270;
@tiva:      else
@tiva:        rotation--;
@tiva:    }
@tiva:    TFTIntern_SetDisplayRotation(rotation);
@!tiva:    save_bled = ${P}BLED;
@bled_direction:    save_bled_direction = ${P}BLED_Direction;
@bled_direction:    ${P}BLED_Direction = ${V};
@!tiva:    ${P}BLED           = 0;
@set_active:    ${P}Set_Active(Set_Index, Write_Command, Write_Data);
@!tiva:    ${Init}(${A}Width, ${A}Height);
@stmpe610:    STMPE610_SetSize(${A}Width, ${A}Height);
@tsc2006:    TSC2006_SetDisplaySize(${A}Width, ${A}Height);
@ext_buffer:    ${P}Set_Ext_Buffer(TFT_Get_Data);
@resistive:    TP_TFT_Init(${A}Width, ${A}Height, ${X}, ${Y});                                  // Initialize touch panel
@resistive:    TP_TFT_Set_ADC_Threshold(ADC_THRESHOLD);                              // Set touch panel ADC threshold
    ${P}Fill_Screen(${A}Color);
@ssd1963:    ${P}Set_DBC_SSD1963(255);
    display_width = ${A}Width;
    display_height = ${A}Height;
@!tiva:    ${P}BLED           = save_bled;
@bled_direction:    ${P}BLED_Direction = save_bled_direction;
  }
  else
    ${P}Fill_Screen(${A}Color);


  while (order < ${A}ObjectsCount) {
@@DrawSteps
  }
}
)tpl";

// The internal controller is not started again but turned by one step, wrapping between 270 and 0.
// A 320 wide display going to a 240 wide screen steps forward, and going back it steps backward,
// so the first rotation returns. display_width and display_height are updated in the same branch;
// without that the next call would compare with the old size and turn the display again.
const char* const DrawScreenPascal = R"tpl(

@static:procedure DrawScreen(aScreenID : word);
@!static:procedure DrawScreen(aScreen : ^TScreen);
var order : word;
@tiva:var rotation : byte;
@@LoopVariables
@!tiva:var save_bled, save_bled_direction : byte;

  begin
    object_pressed := 0;
    order := 0;
@@ResetIndexes
@static:    SetCurrentMyScreenByIndex(aScreenID);
@static:    CurrentScreenID := aScreenID;
@!static:    CurrentScreen := aScreen;

    if (display_width <> ${A}Width) or (display_height <> ${A}Height) then
      begin
@tiva:      rotation := TFTIntern_GetDisplayRotation();
@tiva:      if (display_width > ${A}Width) then
@tiva:        begin
@tiva:          if (rotation = _TFT_INTERN_ROTATE_270) then
@tiva:            rotation := _TFT_INTERN_ROTATE_0
@tiva:          else
@tiva:            Inc(rotation);
@tiva:        end
@tiva:      else
@tiva:        begin
@tiva:          if (rotation = _TFT_INTERN_ROTATE_0) then
@tiva:            rotation := _TFT_INTERN_ROTATE_270
@tiva:          else
@tiva:            Dec(rotation);
@tiva:        end;
@tiva:        TFTIntern_SetDisplayRotation(rotation);
@!tiva:        save_bled := ${P}BLED;
@bled_direction:        save_bled_direction := ${P}BLED_Direction;
@bled_direction:        ${P}BLED_Direction := ${V};
@!tiva:        ${P}BLED           := 0;
@set_active:        ${P}Set_Active(@Set_Index, @Write_Command, @Write_Data);
@!tiva:        ${Init}(${A}Width, ${A}Height);
@stmpe610:        STMPE610_SetSize(${A}Width, ${A}Height);
@tsc2006:        TSC2006_SetDisplaySize(${A}Width, ${A}Height);
@ext_buffer:        ${P}Set_Ext_Buffer(@TFT_Get_Data);
@resistive:        TP_TFT_Init(${A}Width, ${A}Height, ${X}, ${Y});                                  // Initialize touch panel
@resistive:        TP_TFT_Set_ADC_Threshold(ADC_THRESHOLD);                              // Set touch panel ADC threshold
        ${P}Fill_Screen(${A}Color);
@ssd1963:        ${P}Set_DBC_SSD1963(255);
        display_width := ${A}Width;
        display_height := ${A}Height;
@!tiva:        ${P}BLED           := save_bled;
@bled_direction:        ${P}BLED_Direction := save_bled_direction;
    end
    else
      ${P}Fill_Screen(${A}Color);


    while (order < ${A}ObjectsCount) do
      begin
@@DrawSteps
    end;
end;
)tpl";

// The order inside the size branch matters. The backlight is saved and set to 0 before the
// controller starts, and restored only after the fill, so the restart stays dark. Set_Active comes
// before the start because the start already writes through the routines it installs. In Pascal
// and Basic the routines are passed with @, where C passes the bare name. object_pressed is
// cleared at the top, so a full redraw begins in the normal colours.
const char* const DrawScreenBasic = R"tpl(

@static:sub procedure DrawScreen(dim aScreenID as word)
@!static:sub procedure DrawScreen(dim aScreen as ^TScreen)
dim order as word
@tiva:dim rotation as byte
@@LoopVariables
@!tiva:dim save_bled, save_bled_direction as byte

  object_pressed = 0
  order = 0
@@ResetIndexes
@static:  SetCurrentMyScreenByIndex(aScreenID)
@static:  CurrentScreenID = aScreenID
@!static:  CurrentScreen = aScreen

  if (display_width <> ${A}Width) or (display_height <> ${A}Height) then
@tiva:    rotation = TFTIntern_GetDisplayRotation()
@tiva:    if (display_width > ${A}Width) then
@tiva:      if (rotation = _TFT_INTERN_ROTATE_270) then
@tiva:        rotation = _TFT_INTERN_ROTATE_0
@tiva:      else
@tiva:        Inc(rotation)
@tiva:      end if
@tiva:    else
@tiva:      if (rotation = _TFT_INTERN_ROTATE_0) then
@tiva:        rotation = _TFT_INTERN_ROTATE_270
@tiva:      else
@tiva:        Dec(rotation)
@tiva:      end if
@tiva:    end if
@tiva:    TFTIntern_SetDisplayRotation(rotation)
@!tiva:    save_bled = ${P}BLED
@bled_direction:    save_bled_direction = ${P}BLED_Direction
@bled_direction:    ${P}BLED_Direction = ${V}
@!tiva:    ${P}BLED           = 0
@set_active:    ${P}Set_Active(@Set_Index, @Write_Command, @Write_Data)
@!tiva:    ${Init}(${A}Width, ${A}Height)
@stmpe610:    STMPE610_SetSize(${A}Width, ${A}Height)
@tsc2006:    TSC2006_SetDisplaySize(${A}Width, ${A}Height)
@ext_buffer:    ${P}Set_Ext_Buffer(@TFT_Get_Data)
@resistive:    TP_TFT_Init(${A}Width, ${A}Height, ${X}, ${Y})                                  ' Initialize touch panel
@resistive:    TP_TFT_Set_ADC_Threshold(ADC_THRESHOLD)                              ' Set touch panel ADC threshold
    ${P}Fill_Screen(${A}Color)
@ssd1963:    ${P}Set_DBC_SSD1963(255)
    display_width = ${A}Width
    display_height = ${A}Height
@!tiva:    ${P}BLED           = save_bled
@bled_direction:    ${P}BLED_Direction = save_bled_direction
  else
    ${P}Fill_Screen(${A}Color)
  end if


  while (order < ${A}ObjectsCount)
@@DrawSteps
  wend
end sub
)tpl";

// The loop variables of one kind (s the stem, T the record type).
const char* const LoopVariablesC = R"tpl(
  unsigned short ${s}_idx;
  ${T} *local_${s};
)tpl";

// The second line has no var of its own because it continues the declaration begun by the first.
// The index is a byte here, where C uses unsigned short, so it covers at most 255 objects of a
// kind on one screen.
const char* const LoopVariablesPascal = R"tpl(
var ${s}_idx : byte;
    local_${s} : ^${T};
)tpl";

// As in Pascal, the second line continues the dim above it. The stem must differ from kind to
// kind, because these variables all live in the one DrawScreen routine.
const char* const LoopVariablesBasic = R"tpl(
dim ${s}_idx as byte
    local_${s} as ^${T}
)tpl";

// One kind's draw step: the kind's next object is drawn when its Order is the running order (L the list
// name, N the accessor's name, D the draw routine's name).
const char* const DrawStepC = R"tpl(
    if (${s}_idx < ${A}${L}Count) {
      local_${s} = Get${N}(${s}_idx);
      if (order == local_${s}->Order) {
        ${s}_idx++;
        order++;
        Draw${D}(local_${s});
      }
    }

)tpl";

// A step draws at most one object in a pass of the while loop. With buttons of Order 0 and 2 and a
// label of Order 1, the first pass draws button 0 and then label 1, because order has moved on by
// the time the label's step runs; the second pass draws button 2.
const char* const DrawStepPascal = R"tpl(
      if (${s}_idx < ${A}${L}Count) then
        begin
          local_${s} := Get${N}(${s}_idx);
          if (order = local_${s}^.Order) then
            begin
              Inc(${s}_idx);
              Inc(order);
              Draw${D}(local_${s});
            end;
        end;

)tpl";

// The loop ends only when order reaches ObjectsCount. Order must therefore run from 0 without gaps
// or duplicates over the screen's objects, and rise within each kind's list, since a step looks
// only at the object under its index. A value that no step can match would keep the loop running.
const char* const DrawStepBasic = R"tpl(
    if (${s}_idx < ${A}${L}Count) then
      local_${s} = Get${N}(${s}_idx)
      if (order = local_${s}^.Order) then
        Inc(${s}_idx)
        Inc(order)
        Draw${D}(local_${s})
      end if
    end if

)tpl";

// One row of the draw-step table. The names are held apart because they do not follow from each
// other: kind 15 is read with GetBox_Round, drawn with DrawRoundBox and uses round_box_idx. The
// order of the rows does not change the order of painting, which Order decides, but only how many
// passes the loop takes.
struct TDrawStep {
    // The classic kind number, the key into ClassicKind() and the used-kind sets.
    int Kind;
    const char* Name;     // the accessor is "Get" + Name
    const char* DrawName; // the draw routine is "Draw" + DrawName
    const char* Stem;     // the loop variables are Stem + "_idx" and "local_" + Stem
};

// In draw-step order. Constant polygons have no step (no polygon is ever generated).
const TDrawStep DrawSteps[] = {
    {1, "Button", "Button", "button"},
    {2, "CButton", "CButton", "cbutton"},
    {3, "RoundButton", "RoundButton", "round_button"},
    {4, "CRoundButton", "CRoundButton", "round_cbutton"},
    {5, "Label", "Label", "label"},
    {6, "CLabel", "CLabel", "clabel"},
    {9, "Circle", "Circle", "circle"},
    {10, "CCircle", "CCircle", "ccircle"},
    {11, "CircleButton", "CircleButton", "circle_button"},
    {12, "CCircleButton", "CCircleButton", "ccircle_button"},
    {13, "Box", "Box", "box"},
    {14, "CBox", "CBox", "cbox"},
    {15, "Box_Round", "RoundBox", "round_box"},
    {16, "CBox_Round", "CRoundBox", "round_cbox"},
    {17, "Line", "Line", "line"},
    {18, "CLine", "CLine", "cline"},
    {7, "Image", "Image", "image"},
    {8, "CImage", "CImage", "cimage"},
    {19, "Polygon", "Polygon", "polygon"},
    {21, "CheckBox", "CheckBox", "checkbox"},
    {22, "RadioButton", "RadioButton", "radio_button"},
    {23, "ProgressBar", "ProgressBar", "progress_bar"},
};

// The stem of a kind's loop variables (kinds 1..23; constant polygons too).
QString Stem(int kind)
{
    // Kind 20 has no row in the table, yet WriteDrawScreen asks for a stem for each used kind when
    // it writes the loop variables, so it is answered here.
    if (kind == 20)
        return QStringLiteral("cpolygon");
    // A linear search is needed because the rows are not sorted by kind; images, for example, come
    // after lines.
    for (const TDrawStep& step : DrawSteps)
        if (step.Kind == kind)
            return QLatin1String(step.Stem);
    // Reached only for a number outside 1..23, as the table and the test above cover that whole
    // range.
    return {};
}

// Builds the body of one branch of SetCurrentMyScreenByIndex: the screen's own fields first, then
// a count and list pair for each kind used by that branch's screens, in rising kind number.
QStringList CopyScreenLines(const TClassicGen& g, bool staticScreens)
{
    // The same value set is used for all the texts below, so R stays in force while L is replaced
    // for each kind.
    TTemplateValues v;
    v.Set(QStringLiteral("R"), staticScreens ? QStringLiteral("CScreens") : QStringLiteral("DScreens"))
        .Flag(QStringLiteral("static"), staticScreens);
    QStringList lines = ExpandTemplate(g.D, {.C = CopyScreenC, .Pascal = CopyScreenPascal, .Basic = CopyScreenBasic}, v);
    // The two sets are kept apart so that a branch names only lists its own screens use. If images
    // occur only on dynamic screens, the static branch does not mention them, and the zeroed
    // record gives them a count of 0.
    const TObjectKindSet kinds = staticScreens ? g.UsedStatic() : g.UsedDynamic();
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind)
        if (kinds.Contains(kind)) {
            // ListName is the stem of both field names: the text appends Count to it for the
            // number of objects.
            v.Set(QStringLiteral("L"), QLatin1String(ClassicKind(kind)->ListName));
            lines << ExpandTemplate(g.D, {.C = CopyKindC, .Pascal = CopyKindPascal, .Basic = CopyKindBasic}, v);
        }
    return lines;
}

// The controller start after a change of size: the board that starts its display as HX8347D, the HX8347-D,
// the 7-inch SSD1963, or the routine named after the controller.
QString ControllerStart(const TClassicGen& g)
{
    // The tests below run from the most special to the general case, and the first match wins.
    const TProjectSettings& s = g.Env.Settings;
    // The environment's quirks are optional; with a null pointer the set from
    // TBoardQuirks::Program() is used.
    const TBoardQuirks& quirks = g.Env.Quirks ? *g.Env.Quirks : TBoardQuirks::Program();
    // The board test comes before the controller tests, so a listed board gets this routine
    // whatever controller kind the settings give. The name must match in case.
    if (quirks.HasName(QLatin1String(TBoardQuirks::Hx8347dBoardName), s.BoardCB.Text(), Qt::CaseSensitive))
        return QStringLiteral("TFT_Init_HX8347D");
    // This controller's routine has no name suffix, so the general rule at the end would build a
    // wrong name for it.
    if (s.ControllerKind() == DisplayCtl::_ctHX8347_D)
        return QStringLiteral("TFT_Init");
    // Only the 800x480 size has a start routine of its own. An SSD1963 of another size, say
    // 480x272, falls through to the general name.
    if (s.ControllerKind() == DisplayCtl::_ctSSD1963
        && FieldText(g.Env, QStringLiteral("SizeCB")).compare(QLatin1String("800x480"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TFT_Init_SSD1963_7Inch_800x480");
    return QStringLiteral("TFT_Init_") + s.FControllerName;
}

} // namespace

// Writes the routine that DrawScreen calls when there are static screens. The two branch bodies
// are expanded first and then placed as blocks into the frame of the chosen language.
void WriteSetCurrentScreen(TClassicGen& g, TLineFile& out)
{
    TTemplateValues v;
    // The flag and the Dynamic block must agree: without dynamic screens the else is dropped, and
    // lines left in the block would land in the static branch and read DScreens there.
    v.Flag(QStringLiteral("dynamic"), g.HasDynamicScreens)
        .Block(QStringLiteral("Static"), CopyScreenLines(g, true))
        .Block(QStringLiteral("Dynamic"), g.HasDynamicScreens ? CopyScreenLines(g, false) : QStringList());
    WriteTemplate(out, g.D, {.C = SetCurrentC, .Pascal = SetCurrentPascal, .Basic = SetCurrentBasic}, v);
}

// Collects the per-kind pieces (loop variables, index resets, draw steps) as line lists and then
// expands the frame around them. The three must cover the same kinds, since a step uses the
// variables declared and reset by the other two.
void WriteDrawScreen(TClassicGen& g, TLineFile& out)
{
    const TEmitEnv& env = g.Env;
    const int touch = env.Settings.TouchControllerKind();
    const bool tiva = env.Settings.ControllerKind() == DisplayCtl::_ctTIVA;
    // The reference includes the member operator, as the texts write ${A}Width with nothing
    // between. It has to fit the static flag below, which decides whether the routine sets
    // CurrentMyScreen or CurrentScreen.
    const QString A = g.CurrentScreenRef();

    TTemplateValues v;
    QStringList loopVariables, resetIndexes, drawSteps;
    // This loop goes by kind number and not by the table, so it also covers kind 20, which has no
    // row there.
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind)
        if (g.Used().Contains(kind)) {
            v.Set(QStringLiteral("s"), Stem(kind)).Set(QStringLiteral("T"), ClassicKind(kind)->TypeName());
            loopVariables << ExpandTemplate(g.D, {.C = LoopVariablesC, .Pascal = LoopVariablesPascal, .Basic = LoopVariablesBasic}, v);
            // Each text begins with a line break like the raw texts above, so that ExpandTemplate
            // gets them all in the same shape.
            resetIndexes << ExpandTemplate(g.D, {.C = "\n  ${s}_idx = 0;\n", .Pascal = "\n    ${s}_idx := 0;\n", .Basic = "\n  ${s}_idx = 0\n"}, v);
        }
    // Needed before the draw steps, which compare their index with a count of the current screen;
    // it stays set for the frame.
    v.Set(QStringLiteral("A"), A);
    // The table is walked here instead of the kind numbers because it fixes the sequence of the
    // steps and holds the accessor and routine names.
    for (const TDrawStep& step : DrawSteps)
        if (g.Used().Contains(step.Kind)) {
            v.Set(QStringLiteral("s"), QLatin1String(step.Stem))
                .Set(QStringLiteral("L"), QLatin1String(ClassicKind(step.Kind)->ListName))
                .Set(QStringLiteral("N"), QLatin1String(step.Name))
                .Set(QStringLiteral("D"), QLatin1String(step.DrawName));
            drawSteps << ExpandTemplate(g.D, {.C = DrawStepC, .Pascal = DrawStepPascal, .Basic = DrawStepBasic}, v);
        }

    // The backlight direction is a plain output ("0") except on AVR and ARM; the STM32 and FT90x targets
    // leave it alone.
    const int arch = g.Architecture;
    // The A/D channels are read only where the resistive panel's lines use them.
    const bool resistive = touch == 1 && FieldChecked(env, QStringLiteral("EnableTPCheckBox"));
    // Several flags exclude each other: touch has one value, so at most one of resistive, stmpe610
    // and tsc2006 is set, and with tiva both bled_direction and set_active are off. X and Y may be
    // empty because the line that uses them is dropped without the resistive flag.
    v.Block(QStringLiteral("LoopVariables"), loopVariables)
        .Block(QStringLiteral("ResetIndexes"), resetIndexes)
        .Block(QStringLiteral("DrawSteps"), drawSteps)
        .Set(QStringLiteral("P"), g.DisplayLibPrefix)
        .Set(QStringLiteral("V"), arch == 3 || arch == 6 ? QStringLiteral("1") : QStringLiteral("0"))
        .Set(QStringLiteral("Init"), ControllerStart(g))
        .Set(QStringLiteral("X"), resistive ? SettingText(g, QStringLiteral("READ_X_CH_NO"), true) : QString())
        .Set(QStringLiteral("Y"), resistive ? SettingText(g, QStringLiteral("READ_Y_CH_NO"), true) : QString())
        .Flag(QStringLiteral("static"), g.HasStaticScreens)
        .Flag(QStringLiteral("tiva"), tiva)
        .Flag(QStringLiteral("bled_direction"), !tiva && arch != 7 && arch != 8)
        .Flag(QStringLiteral("set_active"), !tiva && IsSetActiveChecked(env))
        .Flag(QStringLiteral("stmpe610"), touch == 2 && FieldChecked(env, QStringLiteral("EnableTPCheckBox_STMPE610")))
        .Flag(QStringLiteral("tsc2006"), touch == 3 && FieldChecked(env, QStringLiteral("EnableTPCheckBox_TIVA")))
        .Flag(QStringLiteral("ext_buffer"), FieldChecked(env, QStringLiteral("BinaryRB")))
        .Flag(QStringLiteral("resistive"), resistive)
        .Flag(QStringLiteral("ssd1963"), UsesSSD1963Backlight(env));
    WriteTemplate(out, g.D, {.C = DrawScreenC, .Pascal = DrawScreenPascal, .Basic = DrawScreenBasic}, v);
}
