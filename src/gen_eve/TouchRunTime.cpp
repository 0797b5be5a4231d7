/*
 * Writes the touch part of the generated run time in C, Pascal or Basic, along with routines that
 * switch a screen's animation and reset object sources. The hit test is built line by line; the
 * other routines are mainly templates filled from TTemplateValues. In the output, ProcessLMDKStack
 * stores the touch in TouchS and calls the Process_TP routines, which share TouchS.ActObjInfo from
 * press to release and pass the object to OnEvent, which hands its event to ProcessEvent or
 * ProcessCEvent. Plain or constant pointers are chosen from the architecture and the project's
 * objects, and the emitters must agree on that choice.
 */
#include "gen_eve/TouchRunTime.h"

#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/EmittedTypes.h"
#include "gen_eve/RunTimeLines.h"

#include "components/FactoryContext.h"
#include "emit/ComponentKindsOfObjects.h"
#include "emit/ObjectKinds.h"
#include "emit/RoutineTemplate.h"

namespace {

// Tells whether ProcessIntrinsicClickEffects exists in the output. The same test sets the flag
// "click" of the release routine and guards EmitIntrinsicClickEffects, so the call and the routine
// appear or vanish together.
bool UsesClickKinds(const TCodeGeneratorAbstract& gen)
{
    // Kinds 21, 22 and 32 are the check box, radio button and toggle of the click-effect
    // templates. A further kind with a click effect needs an entry here as well as its own case in
    // those templates.
    const TObjectKindSet used = gen.Env.Gen.UsedObjectsTypes;
    return used.Contains(21) || used.Contains(22) || used.Contains(32);
}

// Run-time objects are reached through the plain pointers on 32-bit or when the project has any.
bool RamPointers(const TCodeGeneratorAbstract& gen) { return gen.Is32BitArchitecture() || gen.Env.Gen.VariableObjectsUsed; }
// Separate constant pointers exist off 32-bit only; there a project with both sorts of objects
// gets both sets, since RamPointers can hold at the same time. On 32-bit this is false and
// RamPointers is true, so constant kinds share the plain pointers.
bool ConstPointers(const TCodeGeneratorAbstract& gen) { return !gen.Is32BitArchitecture() && gen.Env.Gen.ConstantObjectsUsed; }
// A constant kind reached through its own pointer.
bool ConstAccess(const TCodeGeneratorAbstract& gen, int kind) { return IsConstKind(kind) && !gen.Is32BitArchitecture(); }

// The kinds of the switch statements: used and handling touch, ascending.
template <typename F>
void ForTouchKinds(const TCodeGeneratorAbstract& gen, F f)
{
    // The bound is inclusive because MaxMember is itself a possible kind. The ascending order
    // fixes the order of the cases in the output, so IsInsideObject and OnEvent list their kinds
    // alike.
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (gen.Env.Gen.UsedObjectsTypes.Contains(kind) && KindHandlesTouch(kind))
            f(kind);
}

// Closes a routine in the current dialect; shared by the hit test and ClearDynObjSource, whose
// bodies are not held in one template.
void RoutineEnd(TRunTimeLines& w) { w.Line({.C = "}", .Pascal = "end;", .Basic = "end sub"}); }

// IsInsideObject's press tests in C: the rectangle and circle tests of the pointers the project declares.
struct TPressTest {
    // Name of the pointer variable in the generated code. It must match the names that the
    // declarations and the switch cases of both hit-test writers spell out.
    const char* W;
    // Round selects the edge formula of EdgeTests; Const selects the pointer set whose presence
    // decides whether the test is written.
    bool Round, Const;
};
// The order here is the order of the if/else chain in the output. With both pointer sets present
// that is rectangle, constant rectangle, circle, constant circle; with the plain set alone,
// entries one and three remain.
const TPressTest PressTests[] = {{"ptrPressRect", false, false}, {"ptrPressRectC", false, true},
                                 {"ptrPressCircle", true, false}, {"ptrPressCircleC", true, true}};

// Keeps the tests in step with the declarations: a test on a pointer that was not declared would
// stop the generated program from compiling.
bool PressTestWritten(const TCodeGeneratorAbstract& gen, const TPressTest& t)
{
    return t.Const ? ConstPointers(gen) : RamPointers(gen);
}

// The right and bottom edge tests of a press test; `dot` is the field access, `left` the left member's name.
QPair<QString, QString> EdgeTests(const TPressTest& t, const QString& dot, const QString& left)
{
    // The edges are inclusive, hence the -1 in the sums. A rectangle with Left 10 and Width 20
    // covers X from 10 to 29, so X = 29 is inside and X = 30 is outside.
    const QString v = QLatin1String(t.W);
    // For a round kind the Width member counts as a radius, so the extent is twice that value on
    // both axes and Height is not read. With Left 10 and Width 5 the last X inside is 10 + 5*2 - 1
    // = 19. The test covers the square around the circle, corners included.
    if (t.Round)
        return {v + dot + left + u'+' + v + dot + QStringLiteral("Width*2-1 >= X"), v + dot + QStringLiteral("Top+") + v + dot + QStringLiteral("Width*2-1 >= Y")};
    return {v + dot + left + u'+' + v + dot + QStringLiteral("Width-1 >= X"),
            v + dot + (t.Const ? QStringLiteral("Top +") : QStringLiteral("Top+")) + v + dot + QStringLiteral("Height-1 >= Y")};
}

// Writes the C hit test. The generated function sets at most one of its pointers in a switch on
// the object's type, then runs the edge test of the pointer that is not 0. A type without a case
// leaves the pointers at 0, and the function returns 0.
void IsInsideObjectC(TRunTimeLines& w)
{
    TCodeGeneratorAbstract& gen = w.Gen;
    const bool wide = gen.Is32BitArchitecture();
    w << "static char IsInsideObject(TObjInfo *AObjInfo, unsigned int X, unsigned int Y) {";
    // The declarations follow the same conditions as RamPointers and ConstPointers, spelled out
    // per architecture. A change to those helpers has to be repeated here, or the tests below name
    // pointers that do not exist.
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
    // A point equal to the stored HitX and HitY counts as inside at once, without looking at the
    // object's rectangle.
    w << "  if ((AObjInfo->HitX == X) && (AObjInfo->HitY == Y))";
    w << "    return 1;";
    w.Empty();
    // Without a touch kind in use the switch would have no cases, so it is left out; the pointer
    // tests still follow and fail on their 0 values.
    if (UsedKindsHandleTouch(gen.Env.Gen.UsedObjectsTypes)) {
        w << "  switch (AObjInfo->Type) {";
        ForTouchKinds(gen, [&](int kind) {
            const bool c = ConstAccess(gen, kind);
            // Builds the variable name from two choices, round or not and constant or not. A round
            // constant kind off 32-bit gives ptrPressCircleC, while the same kind on 32-bit gives
            // ptrPressCircle.
            const QString v = (IsRoundKind(kind) ? QStringLiteral("ptrPressCircle") : QStringLiteral("ptrPressRect")) + (c ? QStringLiteral("C") : QString());
            w << QStringLiteral("    // ") + ObjectKindName(kind);
            w << QStringLiteral("    case ") + ObjectTypeConstantName(kind) + QStringLiteral(": {");
            // The address of the object's Left member is cast to a rectangle pointer, so the
            // members from Left onwards must lie in the object's type in the same order and sizes
            // as in TRect or TCRect. Reordering them in the emitted types would break the hit test
            // without a compile error.
            w << QStringLiteral("      ") + v + QStringLiteral(" = (") + (c ? QStringLiteral("TCRect *") : QStringLiteral("TRect *"))
                     + QStringLiteral(")&(((") + ObjectTypeName(kind) + QStringLiteral(" *)AObjInfo->Obj)->Left);");
            w << "      break;";
            w << "    }";
        });
        w << "  }";
        w.Empty();
    }
    // Counts the tests written, not the entries passed, so that the chain opens with a plain "if"
    // even when earlier entries are skipped.
    int written = 0;
    for (const TPressTest& t : PressTests) {
        if (!PressTestWritten(gen, t))
            continue;
        // The forms with and without a leading blank differ in layout only; the third and later
        // tests are indented by one more column.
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

// Writes the same hit test for Pascal and Basic, which share the ^ access and differ in block
// ends, assignment signs and some member names. The result is set to 0 first and raised to 1 by an
// early exit or by the edge tests, so falling through means outside.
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
    // In these dialects the pointers are cleared by statements, not in the declarations as in C.
    // Without this step a type that has no case would leave them undefined for the tests below.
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
    // Basic closes its block with "end if" while Pascal needs begin and end around the two
    // statements. The exit has to follow the assignment, as it leaves the routine with the result
    // set so far.
    if (basic)
        w.Lines3({.C = {}, .Pascal = {}, .Basic = {"    result = 1", "    exit", "  end if"}});
    else
        w.Lines3({.C = {}, .Pascal = {"  begin", "    Result := 1;", "    Exit;", "  end;"}, .Basic = {}});
    w.Empty();
    // The Basic text names the member Left_, with an underscore. It is used both in the cases and
    // in the edge tests, and has to match the name in the emitted Basic types.
    const QString left = basic ? QStringLiteral("Left_") : QStringLiteral("Left");
    const bool cases = UsedKindsHandleTouch(gen.Env.Gen.UsedObjectsTypes);
    if (cases) {
        // The selector is Type in Basic but Type_ in Pascal, so the member name cannot be shared
        // between the two texts.
        w << (basic ? "  select case AObjInfo^.Type " : "  case (AObjInfo^.Type_) of");
        ForTouchKinds(gen, [&](int kind) {
            const bool c = ConstAccess(gen, kind);
            const QString v = (IsRoundKind(kind) ? QStringLiteral("ptrPressCircle") : QStringLiteral("ptrPressRect")) + (c ? QStringLiteral("C") : QString());
            const QString r = c ? QStringLiteral("TCRectPtr") : QStringLiteral("TRectPtr");
            w << QStringLiteral("    ") + gen.FComment + u' ' + ObjectKindName(kind);
            w << QStringLiteral("    ") + (basic ? QStringLiteral("case ") + ObjectTypeConstantName(kind) : ObjectTypeConstantName(kind) + QStringLiteral(": begin"));
            // Takes the address of the object's Left member through TPointer and reads it as a
            // rectangle, which rests on the same member order as the cast in the C text.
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
    // Extra indentation of the Basic text, and at the same time a count of its open blocks: two
    // blanks for each test written so far. Pascal leaves it empty because its tests form a flat
    // else-if chain.
    QString s;
    int written = 0;
    for (const TPressTest& t : PressTests) {
        if (!PressTestWritten(gen, t))
            continue;
        const QString v = QLatin1String(t.W);
        const auto edges = EdgeTests(t, QStringLiteral("^."), left);
        // Basic nests each further test inside the else of the one before. The second test
        // therefore writes "else" at indent 2 and its "if" at indent 4, and the outer blocks stay
        // open until after the loop.
        if (basic) {
            if (!s.isEmpty())
                w << s + QStringLiteral("else");
            w << s + QStringLiteral("  if (") + v + QStringLiteral(") then");
        } else {
            // The begin and end around the inner ifs make the next "else if" belong to the pointer
            // test; without them it would attach to the innermost edge test.
            w << QStringLiteral("  ") + (written ? QStringLiteral("else if") : QStringLiteral("if")) + QStringLiteral(" (") + v + QStringLiteral(") then");
            w << "  begin";
        }
        // The four comparisons are nested ifs, not one joined condition as in C, so a comparison
        // is reached after the earlier ones have passed.
        w << s + QStringLiteral("    if (") + v + QStringLiteral("^.") + left + QStringLiteral(" <= X) then");
        w << s + QStringLiteral("      if (") + v + QStringLiteral("^.Top  <= Y) then");
        w << s + QStringLiteral("        if (") + edges.first + QStringLiteral(") then");
        w << s + QStringLiteral("          if (") + edges.second + QStringLiteral(") then");
        if (basic) {
            w << s + QStringLiteral("            Result = 1");
            // Closes the four nested edge ifs from the inside out, at indents 10, 8, 6 and 4. The
            // if on the pointer itself stays open, since the next test may go into its else.
            for (int in = 10; in >= 4; in -= 2)
                w << s + QString(in, u' ') + QStringLiteral("end if");
            s += QStringLiteral("  ");
        } else {
            // The "end" carries no semicolon because an else may follow it, and Pascal does not
            // allow a semicolon before else.
            w << "            Result := 1;";
            w << "  end";
        }
        ++written;
    }
    // Closes one pointer test per two blanks in s. After two tests s holds four blanks: the first
    // pass chops to two and writes "end if" at indent 4, the second chops to none and writes it at
    // indent 2.
    if (basic)
        while (!s.isEmpty()) {
            s.chop(2);
            w << s + QStringLiteral("  end if");
        }
    RoutineEnd(w);
}

// ---------------------------------------------------------------------------------------------- touch phases
// The slots of the touch phases and the event processing: P (library prefix), A (the current screen's access),
// DrawScreen (the repaint of the current screen), Blank (a blank that ends a line); the flag "ids" for projects
// with static screens, reached by screen ID.

// The screen's event ${E} for the touch phase: only while the screen is active, and (but for the tag change,
// flag "tag") when the screen sniffs object events or no object is active; ${I} indents the inner lines.
const char* const ScreenEventC = R"tpl(
  if (${A}Active)
@!tag:    if ((${A}SniffObjectEvents) || (!TouchS.ActObjInfo.Obj))
@ids:${I}    if (CurrentMyScreen.Static)
@ids:${I}      ProcessCEvent(CurrentMyScreen.${E});
@ids:${I}    else
@ids:${I}      ProcessEvent(CurrentMyScreen.${E});
@!ids:${I}    ProcessEvent(${A}${E});
)tpl";

// The else pairs with the nearest if, the one on Static, so the tests on Active and
// SniffObjectEvents need no begin and end. A second statement under either of them would need a
// block.
const char* const ScreenEventPascal = R"tpl(
  if (${A}Active) then
@!tag:    if ((${A}SniffObjectEvents) or (TouchS.ActObjInfo.Obj = 0)) then
@ids:${I}    if (CurrentMyScreen.Static) then
@ids:${I}      ProcessCEvent(CurrentMyScreen.${E})
@ids:${I}    else
@ids:${I}      ProcessEvent(CurrentMyScreen.${E});
@!ids:${I}    ProcessEvent(${A}${E});
)tpl";

// Basic ends each if explicitly, so the "end if" of the sniff test carries the same flag as its
// opening line. A change to one without the other leaves the blocks unbalanced in one of the two
// forms.
const char* const ScreenEventBasic = R"tpl(
  if (${A}Active) then
@!tag:    if ((${A}SniffObjectEvents) or (TouchS.ActObjInfo.Obj = 0)) then
@ids:${I}    if (CurrentMyScreen.Static_) then
@ids:${I}      ProcessCEvent(CurrentMyScreen.${E})
@ids:${I}    else
@ids:${I}      ProcessEvent(CurrentMyScreen.${E})
@ids:${I}    end if
@!ids:${I}    ProcessEvent(${A}${E})
@!tag:    end if
  end if
)tpl";

// The object is looked up before the screen event, because that event is held back when an object
// is active and the screen does not sniff. Tag 0 skips the search, tag 255 goes straight to the
// coordinates, and another tag falls back to the coordinates if it finds nothing. The repaint
// comes before OnEvent, so it is done by the time the object's own handler runs.
const char* const TPDownC = R"tpl(

static void Process_TP_Down() {
  // Search for active object
  if (TouchS.Tag) {        // objects must not have zero for tag value
    if (TouchS.Tag != 255) // can not search objects by default tag value
      GetActiveObjectByTag(TouchS.Tag, &TouchS.ActObjInfo);
    if (!TouchS.ActObjInfo.Obj) // object not found by tag, search by coordinates
      GetActiveObjectByXY(TouchS.X, TouchS.Y, &TouchS.ActObjInfo);
  }

  // Screen Event
@@ScreenEvent

  // Object Event
  if (!TouchS.ActObjInfo.Obj)
    return;

  if (TouchS.ActObjInfo.Flags & LMDK_INT_REPAINT_ON_DOWN)
    ${DrawScreen};

  OnEvent(&TouchS.ActObjInfo, LMDK_EVT_DOWN);
}
)tpl";

// Obj is compared with 0 here where C tests it directly. The Exit after the screen event ends the
// routine when no object was found, so the code below it may rely on a filled ActObjInfo.
const char* const TPDownPascal = R"tpl(

procedure Process_TP_Down();
begin
  // Search for active object
  if (TouchS.Tag) then        // objects must not have zero for tag value
  begin
    if (TouchS.Tag <> 255) then // can not search objects by default tag value
      GetActiveObjectByTag(TouchS.Tag, @TouchS.ActObjInfo);
    if (TouchS.ActObjInfo.Obj = 0) then // object not found by tag, search by coordinates
      GetActiveObjectByXY(TouchS.X, TouchS.Y, @TouchS.ActObjInfo);
  end;

  // Screen Event
@@ScreenEvent

  // Object Event
  if (TouchS.ActObjInfo.Obj = 0) then
    Exit;

  if (TouchS.ActObjInfo.Flags and LMDK_INT_REPAINT_ON_DOWN) then
    ${DrawScreen};

  OnEvent(@TouchS.ActObjInfo, LMDK_EVT_DOWN);
end;
)tpl";

// Same steps as the C and Pascal texts; a change to the search order or to the place of the
// repaint has to be made in the three of them.
const char* const TPDownBasic = R"tpl(

sub procedure Process_TP_Down()
  ' Search for active object
  if (TouchS.Tag) then          ' objects must not have zero for tag value
    if (TouchS.Tag <> 255) then ' can not search objects by default tag value
      GetActiveObjectByTag(TouchS.Tag, @TouchS.ActObjInfo)
    end if
    if (TouchS.ActObjInfo.Obj = 0) then  ' object not found by tag, search by coordinates
      GetActiveObjectByXY(TouchS.X, TouchS.Y, @TouchS.ActObjInfo)
    end if
  end if

  ' Screen Event
@@ScreenEvent

  ' Object Event
  if (TouchS.ActObjInfo.Obj = 0) then
    exit
  end if

  if (TouchS.ActObjInfo.Flags and LMDK_INT_REPAINT_ON_DOWN) then
    ${DrawScreen}
  end if
  OnEvent(@TouchS.ActObjInfo, LMDK_EVT_DOWN)
end sub
)tpl";

// Makes no new search: the object found on the way down stays active while the panel is held, even
// if the finger slides off it. ProcessLMDKStack calls this right after Process_TP_Down as well, so
// the first poll of a touch raises both events.
const char* const TPPressC = R"tpl(

static void Process_TP_Press() {
  // Screen Event
@@ScreenEvent

  // Object Event
  if (!TouchS.ActObjInfo.Obj)
    return;

  OnEvent(&TouchS.ActObjInfo, LMDK_EVT_PRESS);
}
)tpl";

// Relies on ActObjInfo as Process_TP_Down left it; with no object active, the screen's event is
// the whole effect.
const char* const TPPressPascal = R"tpl(

procedure Process_TP_Press();
begin
  // Screen Event
@@ScreenEvent

  // Object Event
  if (TouchS.ActObjInfo.Obj = 0) then
    Exit;

  OnEvent(@TouchS.ActObjInfo, LMDK_EVT_PRESS);
end;
)tpl";

// The "exit" leaves the routine, so OnEvent is not called with an empty ActObjInfo.
const char* const TPPressBasic = R"tpl(

sub procedure Process_TP_Press()
  ' Screen Event
@@ScreenEvent

  ' Object Event
  if (TouchS.ActObjInfo.Obj = 0) then
    exit
  end if

  OnEvent(@TouchS.ActObjInfo, LMDK_EVT_PRESS)
end sub
)tpl";

// The flag "click": a check box, radio button or toggle is used, whose click has its own effect.
const char* const TPUpC = R"tpl(

static void Process_TP_Up() {
  char     isClick;
  TObjInfo actObj;

  // Screen Event
@@ScreenEvent

  actObj = TouchS.ActObjInfo;
  // Cler active object info
  memset(&TouchS.ActObjInfo, 0, sizeof(TObjInfo));

  // Object Event
  if (!actObj.Obj)
    return;

  isClick = IsInsideObject(&actObj, TouchS.X, TouchS.Y);

@click:  if (isClick) {
@click:    ProcessIntrinsicClickEffects(&actObj);
@click:  }
@click:
  if (actObj.Flags & LMDK_INT_REPAINT_ON_UP)
    ${DrawScreen};

  OnEvent(&actObj, LMDK_EVT_UP);
  if (isClick)
    OnEvent(&actObj, LMDK_EVT_CLICK);
}
)tpl";

// ActObjInfo is copied and then cleared before the object's handlers run, so they already see no
// active object, while the screen event above still does. The click test uses TouchS.X and
// TouchS.Y of the last pressed poll, because ProcessLMDKStack overwrites them after this call.
// OnUp comes before OnClick, and OnClick is raised only if that last point lies in the object.
const char* const TPUpPascal = R"tpl(

procedure Process_TP_Up();
var isClick: byte;
    actObj: TObjInfo;
begin
  // Screen Event
@@ScreenEvent

  actObj := TouchS.ActObjInfo;
  // Cler active object info
  memset(TBytePtr(@TouchS.ActObjInfo), 0, sizeof(TObjInfo));

  // Object Event
  if (actObj.Obj = 0) then
    Exit;

  isClick := IsInsideObject(@actObj, TouchS.X, TouchS.Y);

@click:  if (isClick) then
@click:    ProcessIntrinsicClickEffects(@actObj);
@click:
  if (actObj.Flags and LMDK_INT_REPAINT_ON_UP) then
    ${DrawScreen};

  OnEvent(@actObj, LMDK_EVT_UP);
  if (isClick) then
    OnEvent(@actObj, LMDK_EVT_CLICK);
end;
)tpl";

// The click effect runs before the repaint so that the repaint shows the new state. It receives
// the local copy actObj, and the toggle clears LMDK_INT_REPAINT_ON_UP in that copy, which makes
// the test that follows skip a further repaint.
const char* const TPUpBasic = R"tpl(

sub procedure Process_TP_Up()
  dim isClick as byte
  dim actObj  as TObjInfo

  ' Screen Event
@@ScreenEvent

  actObj = TouchS.ActObjInfo
  ' Cler active object info
  memset(@TouchS.ActObjInfo, 0, sizeof(TObjInfo))

  ' Object Event
  if (actObj.Obj = 0) then
    exit
  end if

  isClick = IsInsideObject(@actObj, TouchS.X, TouchS.Y)

@click:  if (isClick) then
@click:    ProcessIntrinsicClickEffects(@actObj)
@click:  end if
@click:
  if (actObj.Flags and LMDK_INT_REPAINT_ON_UP) then
    ${DrawScreen}
  end if

  OnEvent(@actObj, LMDK_EVT_UP)
  if (isClick) then
    OnEvent(@actObj, LMDK_EVT_CLICK)
  end if
end sub
)tpl";

// Has no object part. The flag "tag" also drops the sniff test, so an active screen gets this
// event even while an object is active.
const char* const TPTagChangeC = R"tpl(

static void Process_TP_TagChange() {
  // Screen Event
@@ScreenEvent
}
)tpl";

// The screen event is the whole body; ProcessLMDKStack calls it after the phase routines, once the
// new tag is in TouchS.
const char* const TPTagChangePascal = R"tpl(

procedure Process_TP_TagChange();
begin
  // Screen Event
@@ScreenEvent
end;
)tpl";

// With the flag "tag" set, the event block loses both the sniff test and its "end if", leaving the
// test on Active as the outer block.
const char* const TPTagChangeBasic = R"tpl(

sub procedure Process_TP_TagChange()
  ' Screen Event
@@ScreenEvent
end sub
)tpl";

// ProcessEvent or ProcessCEvent (${Name}, its event type ${Type} and parameter ${V}): the event's sound, then its
// action.
const char* const EventProcessingC = R"tpl(

static void ${Name}(${Type} *${V}) {
  if (${V}) {
    if (${V}->Sound.SndAct == LMDK_SNDACT_PLAY)${Blank}
      ${P}_Sound_SetAndPlay(${V}->Sound.Effect, ${V}->Sound.Pitch, ${V}->Sound.Volume);
    else if (${V}->Sound.SndAct == LMDK_SNDACT_STOP)${Blank}
      ${P}_Sound_Stop();
    if (${V}->Action)${Blank}
      ${V}->Action();
  }
}
)tpl";

// A null event does nothing, so callers may pass an unset event. The sound is started or stopped
// before the action is called, and an action of 0 is skipped, which allows an event with a sound
// alone.
const char* const EventProcessingPascal = R"tpl(

procedure ${Name}(${V}: ^${Type});
begin
  if (${V}) then
  begin
    if (${V}^.Sound.SndAct = LMDK_SNDACT_PLAY) then
      ${P}_Sound_SetAndPlay(${V}^.Sound.Effect, ${V}^.Sound.Pitch, ${V}^.Sound.Volume)
    else if (${V}^.Sound.SndAct = LMDK_SNDACT_STOP) then
      ${P}_Sound_Stop();
    if (${V}^.Action) then
      ${V}^.Action();
  end;
end;
)tpl";

// The stop test is nested in the else of the play test, so it needs an "end if" of its own; the
// action test stands after both and runs whatever the sound setting is.
const char* const EventProcessingBasic = R"tpl(

sub procedure ${Name}(dim ${V} as ^${Type})
  if (${V}) then
    if (${V}^.Sound.SndAct = LMDK_SNDACT_PLAY) then
      ${P}_Sound_SetAndPlay(${V}^.Sound.Effect, ${V}^.Sound.Pitch, ${V}^.Sound.Volume)
    else
      if (${V}^.Sound.SndAct = LMDK_SNDACT_STOP) then
        ${P}_Sound_Stop()
      end if
    end if
    if (${V}^.Action) then
      ${V}^.Action()
    end if
  end if
end sub
)tpl";

// The poll of the touch state: the phase routines as the panel is pressed, held and released, and the tag
// change.
const char* const ProcessStackC = R"tpl(

void ProcessLMDKStack() {
  char         Tag, oldTag;
  unsigned int X, Y;

  oldTag = TouchS.Tag;

  if (${P}_Touch_GetTagXY(&X, &Y) == 1) {
    ${P}_Touch_GetTag(&Tag);

    TouchS.Tag = Tag;
    TouchS.X = X;
    TouchS.Y = Y;

    if (!TouchS.Pressed) {
      TouchS.Pressed = 1;
      Process_TP_Down();
    }

    Process_TP_Press();
  }
  else if (TouchS.Pressed) {
    Process_TP_Up();

    TouchS.Tag = 0;
    TouchS.X   = X;
    TouchS.Y   = Y;

    TouchS.Pressed = 0;
  }

  if (oldTag != TouchS.Tag)
    Process_TP_TagChange();
}
)tpl";

// The old tag is saved first, and Tag, X and Y are stored before Process_TP_Down reads them. On
// release Process_TP_Up runs while TouchS still holds the last pressed values, and the tag is
// cleared afterwards. A touch on tag 5 thus gives down, press and tag change (0 to 5), and later
// up and tag change (5 to 0).
const char* const ProcessStackPascal = R"tpl(

procedure ProcessLMDKStack();
var Tag, oldTag: byte;
    X, Y: word;
begin
  oldTag := TouchS.Tag;

  if (${P}_Touch_GetTagXY(@X, @Y) = 1) then
  begin
    ${P}_Touch_GetTag(@Tag);

    TouchS.Tag := Tag;
    TouchS.X := X;
    TouchS.Y := Y;

    if (TouchS.Pressed = 0) then
    begin
      TouchS.Pressed := 1;
      Process_TP_Down();
    end;

    Process_TP_Press();
  end
  else if (TouchS.Pressed) then
  begin
    Process_TP_Up();

    TouchS.Tag := 0;
    TouchS.X   := X;
    TouchS.Y   := Y;

    TouchS.Pressed := 0;
  end;

  if (oldTag <> TouchS.Tag) then
    Process_TP_TagChange();
end;
)tpl";

// Here the test on Pressed guards the call of Process_TP_Up alone; Tag, X, Y and Pressed are set
// again at each poll without a touch. Tag is then already 0, so idle polls raise no tag change.
const char* const ProcessStackBasic = R"tpl(

sub procedure ProcessLMDKStack()
  dim Tag, oldTag as byte
  dim X, Y as word

  oldTag = TouchS.Tag

  if (${P}_Touch_GetTagXY(@X, @Y) = 1) then
    ${P}_Touch_GetTag(@Tag)

    TouchS.Tag = Tag
    TouchS.X = X
    TouchS.Y = Y

    if (TouchS.Pressed = 0)  then
      TouchS.Pressed = 1
      Process_TP_Down()
    end if

    Process_TP_Press()
  else
    if (TouchS.Pressed) then
      Process_TP_Up()
    end if

    TouchS.Tag = 0
    TouchS.X   = X
    TouchS.Y   = Y

    TouchS.Pressed = 0
  end if

  if (oldTag <> TouchS.Tag) then
    Process_TP_TagChange()
  end if
end sub
)tpl";

// ProcessIntrinsicClickEffects: what a click does by itself to a check box (flag "check", type ${T21}), a radio
// button ("radio", ${T22}) and a toggle ("toggle", ${T32}, moved in steps with a repaint after each).
const char* const ClickEffectsC = R"tpl(

static void ProcessIntrinsicClickEffects(TObjInfo *AObjInfo) {
@toggle:  char i;
@toggle:  int  toggleStepVal;
@toggle:  const char TOGGLE_STEP_CNT = 15;

  if (!(AObjInfo->Flags & LMDK_INT_INTRINSIC_CLICK_EFF))
    return;

  switch (AObjInfo->Type) {
@check:    case LMDK_OT_CHECKBOX:
@check:    {
@check:      ((${T21} *)AObjInfo->Obj)->Checked ^= 1;
@check:      break;
@check:    }
@radio:    case LMDK_OT_RADIOBUTTON:
@radio:    {
@radio:      ((${T22} *)AObjInfo->Obj)->Checked = 1;
@radio:      break;
@radio:    }
@toggle:    case LMDK_OT_EVETOGGLE:
@toggle:    {
@toggle:      toggleStepVal = 65535/TOGGLE_STEP_CNT;
@toggle:      if (((${T32} *)AObjInfo->Obj)->State)
@toggle:      {
@toggle:        toggleStepVal = -toggleStepVal;
@toggle:      }
@toggle:      for (i=0; i<TOGGLE_STEP_CNT; i++)
@toggle:      {
@toggle:        ((${T32} *)AObjInfo->Obj)->State += toggleStepVal;
@toggle:        ${DrawScreen};
@toggle:      }
@toggle:      AObjInfo->Flags &= ~LMDK_INT_REPAINT_ON_UP;
@toggle:      break;
@toggle:    }
  }
}
)tpl";

// The toggle moves in 15 steps of 65535 / 15 = 4369, which divides evenly: State goes from 0 to
// exactly 65535, or with the negated step from 65535 back to 0. Another step count should divide
// 65535 too, or the end value is missed. Since each step repaints, the repaint on release is
// switched off afterwards.
const char* const ClickEffectsPascal = R"tpl(

procedure ProcessIntrinsicClickEffects(AObjInfo: TObjInfoPtr);${Blank}
@toggle:var i: byte;
@toggle:    toggleStepVal: integer;
@toggle:const TOGGLE_STEP_CNT: byte = 15;
begin
  if (AObjInfo^.Flags and LMDK_INT_INTRINSIC_CLICK_EFF = 0) then
    Exit;

  case (AObjInfo^.Type_) of
@check:    LMDK_OT_CHECKBOX :
@check:    begin
@check:      ${T21}Ptr(AObjInfo^.Obj)^.Checked :=${T21}Ptr(AObjInfo^.Obj)^.Checked xor 1;
@check:    end;
@radio:    LMDK_OT_RADIOBUTTON :
@radio:    begin
@radio:      ${T22}Ptr(AObjInfo^.Obj)^.Checked := 1;
@radio:    end;
@toggle:    LMDK_OT_EVETOGGLE :
@toggle:    begin
@toggle:      toggleStepVal := 65535 div TOGGLE_STEP_CNT;
@toggle:      if (${T32}Ptr(AObjInfo^.Obj)^.State) then
@toggle:        toggleStepVal := -toggleStepVal;
@toggle:      for i:=1 to TOGGLE_STEP_CNT do
@toggle:      begin
@toggle:        ${T32}Ptr(AObjInfo^.Obj)^.State := ${T32}Ptr(AObjInfo^.Obj)^.State + toggleStepVal;
@toggle:        ${DrawScreen};
@toggle:      end;
@toggle:      AObjInfo^.Flags := AObjInfo^.Flags and not LMDK_INT_REPAINT_ON_UP;
@toggle:    end;
  end;
end;
)tpl";

// A check box flips its Checked value by xor 1, whereas a radio button is set to 1 and stays set
// on a further click; other buttons are not touched here. Objects without
// LMDK_INT_INTRINSIC_CLICK_EFF leave before the select.
const char* const ClickEffectsBasic = R"tpl(

sub procedure ProcessIntrinsicClickEffects(dim AObjInfo as TObjInfoPtr)${Blank}
@toggle:  dim i as byte
@toggle:      toggleStepVal as integer
@toggle:  const TOGGLE_STEP_CNT as byte = 15

  if (AObjInfo^.Flags and LMDK_INT_INTRINSIC_CLICK_EFF = 0) then
    Exit
  end if

  select case (AObjInfo^.Type)${Blank}
@check:    case LMDK_OT_CHECKBOX
@check:      ${T21}Ptr(AObjInfo^.Obj)^.Checked =${T21}Ptr(AObjInfo^.Obj)^.Checked xor 1
@radio:    case LMDK_OT_RADIOBUTTON
@radio:      ${T22}Ptr(AObjInfo^.Obj)^.Checked = 1
@toggle:    case LMDK_OT_EVETOGGLE
@toggle:      toggleStepVal = 65535 div TOGGLE_STEP_CNT
@toggle:      if (${T32}Ptr(AObjInfo^.Obj)^.State) then
@toggle:        toggleStepVal = -toggleStepVal
@toggle:      end if
@toggle:      for i=1 to TOGGLE_STEP_CNT
@toggle:        ${T32}Ptr(AObjInfo^.Obj)^.State = ${T32}Ptr(AObjInfo^.Obj)^.State + toggleStepVal
@toggle:        ${DrawScreen}
@toggle:      next i
@toggle:      AObjInfo^.Flags = AObjInfo^.Flags and not LMDK_INT_REPAINT_ON_UP
  end select
end sub
)tpl";

// OnEvent: the event of the type AEventType of the object, found in its kind's events (@@Cases, flag "cases"),
// processed. The flags "ram" and "cst" for the run-time and the constant objects' pointers; ${Q} qualifies the
// constant events.
const char* const OnEventC = R"tpl(

static void OnEvent(TObjInfo *AObjInfo, char AEventType){
@ram:  TEvent **ppEvent;
@ram:  TEvent  *pEvent = 0;
@cst:  TCEvent *${Q} *ppEventC;
@cst:  TCEvent *pEventC = 0;
@cases:
@cases:  switch (AObjInfo->Type) {
@@Cases
@cases:  } // end switch
@ram:
@ram:  if (pEvent) {
@ram:    ProcessEvent(pEvent);
@ram:  }
@cst:
@cst:  if (pEventC) {
@cst:    ProcessCEvent(pEventC);
@cst:  }
}
)tpl";

// The event pointers are cleared at the start, so an object type without a case ends in no call.
// The address of OnUp serves as the start of a table of event pointers, which is then stepped by
// AEventType.
const char* const OnEventPascal = R"tpl(

procedure OnEvent(AObjInfo: TObjInfoPtr; AEventType: byte);
@ram:var ppEvent: ^^TEvent;
@ram:    pEvent:   ^TEvent;
@cst:var ppEventC: ^${Q} ^TCEvent;
@cst:    pEventC:  ^TCEvent;
begin
@ram:  pEvent := 0;
@cst:  pEventC := 0;
@cases:
@cases:  case (AObjInfo^.Type_) of
@@Cases
@cases:  end; // end switch
@ram:
@ram:  if (pEvent) then
@ram:    ProcessEvent(pEvent);
@cst:
@cst:  if (pEventC) then
@cst:    ProcessCEvent(pEventC);
end;
)tpl";

// With both flags set, two pointer pairs exist but a case fills just one of them, so at most one
// of the two calls at the end takes place.
const char* const OnEventBasic = R"tpl(

sub procedure OnEvent(dim AObjInfo as TObjInfoPtr, dim AEventType as byte)
@ram:  dim ppEvent as ^^TEvent
@ram:  dim pEvent  as  ^TEvent
@cst:  dim ppEventC as ^${Q} ^TCEvent
@cst:  dim pEventC  as ^TCEvent

@ram:  pEvent = 0
@cst:  pEventC = 0
@cases:  select case AObjInfo^.Type
@@Cases
@cases:  end select ' end switch
@ram:
@ram:  if (pEvent) then
@ram:    ProcessEvent(pEvent)
@ram:  end if
@cst:
@cst:  if (pEventC) then
@cst:    ProcessCEvent(pEventC)
@cst:  end if
end sub
)tpl";

// One kind's case of OnEvent: ${N} the kind's name, ${OT} its type constant, ${T} its type; ${PP} and ${E} the
// pointers of its events, ${X} the cast of a constant kind's events on 32-bit.
const char* const OnEventCaseC = R"tpl(
    // ${N}
    case ${OT}: {
      ${PP} = ${X}&(((${T} *)AObjInfo->Obj)->OnUp);
      ${E}  = ${PP}[AEventType];
      break;
    }
)tpl";

// Steps the pointer from OnUp by AEventType and reads the event there, which the C text does by
// indexing. The object's event members must therefore follow OnUp without gaps, in the order of
// the LMDK_EVT values.
const char* const OnEventCasePascal = R"tpl(
    // ${N}
    ${OT}: begin
      ${PP} := ${X}(@${T}Ptr(AObjInfo^.Obj)^.OnUp);
      ${PP} := ${PP} + AEventType;
      ${E}  := ${PP}^;
    end;
)tpl";

// Uses the same pointer step as the Pascal text; a new event member in the emitted types has to
// keep its place in line with its event number.
const char* const OnEventCaseBasic = R"tpl(
    ' ${N}
    case ${OT}
      ${PP} = ${X}(@${T}Ptr(AObjInfo^.Obj)^.OnUp)
      ${PP} = ${PP} + AEventType
      ${E}  = ${PP}^
)tpl";

// Collects the slots shared by the poll, the phases, the event processing and the click effects.
// WritePhase and the other callers add their own slots to the copy they get back.
TTemplateValues PhaseValues(const TCodeGeneratorAbstract& gen)
{
    // One static screen in the project is enough to move the whole output to CurrentMyScreen and
    // screen IDs, for dynamic screens too. The emitted event code then tells the two sorts apart
    // at run time by the Static member.
    const bool ids = gen.FHasStaticScreens;
    TTemplateValues v;
    // CurrentMyScreen is accessed as a record with a dot in the three dialects, while
    // CurrentScreen is a pointer and needs -> in C and ^. in the others. The slot includes the
    // access sign, so templates put the member name directly after it.
    v.Set(QStringLiteral("P"), gen.FLibraryPrefix)
        .Set(QStringLiteral("A"), ids ? QStringLiteral("CurrentMyScreen.") : gen.D.C() ? QStringLiteral("CurrentScreen->") : QStringLiteral("CurrentScreen^."))
        .Set(QStringLiteral("DrawScreen"), ids ? QStringLiteral("DrawScreen(CurrentScreenID)") : QStringLiteral("DrawScreen(CurrentScreen)"))
        .Set(QStringLiteral("Blank"), QStringLiteral(" "))
        .Flag(QStringLiteral("ids"), ids);
    return v;
}

// A touch phase's routine with the screen's event `event` in it.
void WritePhase(TCodeGeneratorAbstract& gen, TLineFile& file, const TLanguageTexts& phase, const char* event)
{
    // The values are filled in two rounds: first those that the screen event's text needs, then
    // that text itself as a block for the routine around it.
    TTemplateValues v = PhaseValues(gen);
    // The event is recognised by its text, so the name passed must be spelled exactly like the
    // screen's member. It goes into the output as ${E} as well.
    const bool tagChange = qstrcmp(event, "OnTagChange") == 0;
    // The extra indent makes up for the sniff test line. OnDown puts ProcessEvent at indent 6,
    // below that test; OnTagChange has no such line and puts it at indent 4.
    v.Set(QStringLiteral("E"), QLatin1String(event))
        .Set(QStringLiteral("I"), tagChange ? QString() : QStringLiteral("  "))
        .Flag(QStringLiteral("tag"), tagChange)
        .Flag(QStringLiteral("click"), UsesClickKinds(gen));
    v.Block(QStringLiteral("ScreenEvent"), ExpandTemplate(gen.D, {.C = ScreenEventC, .Pascal = ScreenEventPascal, .Basic = ScreenEventBasic}, v));
    WriteTemplate(file, gen.D, phase, v);
}

// Writes one text under two names. Both routines are needed in a project with static screens,
// since the screen event code there calls ProcessCEvent or ProcessEvent depending on the screen.
void WriteEventProcessing(TCodeGeneratorAbstract& gen, TLineFile& file, bool constant)
{
    TTemplateValues v = PhaseValues(gen);
    v.Set(QStringLiteral("Name"), constant ? QStringLiteral("ProcessCEvent") : QStringLiteral("ProcessEvent"))
        .Set(QStringLiteral("Type"), constant ? QStringLiteral("TCEvent") : QStringLiteral("TEvent"))
        .Set(QStringLiteral("V"), constant ? QStringLiteral("pEventC") : QStringLiteral("pEvent"));
    WriteTemplate(file, gen.D, {.C = EventProcessingC, .Pascal = EventProcessingPascal, .Basic = EventProcessingBasic}, v);
}

// DisableEveAnimation or EnableEveAnimation (${Name}): the screen's animation entry set to ${Value}. With static
// screens the routine takes the screen ID, whose bit 15 marks a static screen; the flag "dyn": the project
// also has dynamic screens.
const char* const AnimationSwitchC = R"tpl(

void ${Name}(TScreen *AScreen${Extra}) {
  *AScreen->EveAnimation = ${Value};
}
)tpl";

// EveAnimation is a pointer to the entry, and the value is written through it; the pointer itself
// is unchanged. The caller must pass a screen whose EveAnimation points to an entry, as the
// routine makes no test.
const char* const AnimationSwitchPascal = R"tpl(

procedure ${Name}(AScreen : ^TScreen${Extra});
begin
  AScreen^.EveAnimation^ := ${Value};
end;
)tpl";

// ${Extra} begins with its own separator, so the parameter list stays valid when the slot is empty
// for the disabling routine.
const char* const AnimationSwitchBasic = R"tpl(

sub procedure ${Name}(dim AScreen as ^TScreen${Extra})
  AScreen^.EveAnimation^ = ${Value}
end sub
)tpl";

// Bit 15 of the ID picks the table and is removed before indexing: 0x8003 becomes 3 and addresses
// CScreens[3], while 3 addresses DScreens[3]. Without dynamic screens an ID that lacks the bit
// does nothing, and the text does not mention DScreens, which such a project may lack.
const char* const AnimationSwitchByIdC = R"tpl(

void ${Name}(${Params}) {
  if (aScreenID & 0x8000) {
    aScreenID ^= 0x8000;
    *CScreens[aScreenID]->EveAnimation = ${Value};
  }
@dyn:  else {
@dyn:    *DScreens[aScreenID]->EveAnimation = ${Value};
@dyn:  }
}
)tpl";

// The inner "end" has no semicolon, so the optional else can follow it; without that else the
// routine's own end comes next, which Pascal accepts too.
const char* const AnimationSwitchByIdPascal = R"tpl(

procedure ${Name}(${Params});
begin
  if (aScreenID and 0x8000) then
  begin
    aScreenID := aScreenID xor 0x8000;
    CScreens[aScreenID]^.EveAnimation^ := ${Value};
  end
@dyn:  else
@dyn:    DScreens[aScreenID]^.EveAnimation^ := ${Value};
end;
)tpl";

// The else lines are optional but the "end if" is not, so it stands outside the flag "dyn".
const char* const AnimationSwitchByIdBasic = R"tpl(

sub procedure ${Name}(${Params})
  if (aScreenID and 0x8000) then
    aScreenID = aScreenID xor 0x8000
    CScreens[aScreenID]^.EveAnimation^ = ${Value}
@dyn:  else
@dyn:    DScreens[aScreenID]^.EveAnimation^ = ${Value}
  end if
end sub
)tpl";

// Both routines store a value through EveAnimation, so one emitter serves them: disabling writes
// 0, enabling writes its parameter AEveAnimation. The parameter's name in the lists below must
// stay the same as the one in ${Value}.
void EmitAnimationSwitch(TCodeGeneratorAbstract& gen, TLineFile& file, bool enable)
{
    const TEveDialect& d = gen.D;
    TTemplateValues v;
    v.Set(QStringLiteral("Name"), enable ? QStringLiteral("EnableEveAnimation") : QStringLiteral("DisableEveAnimation"))
        .Set(QStringLiteral("Value"), enable ? QStringLiteral("AEveAnimation") : QStringLiteral("0"))
        .Flag(QStringLiteral("dyn"), gen.FHasDynamicScreens);
    gen.SetIndentLevel(0);
    // Without static screens the routine takes a screen pointer and needs no tables; otherwise the
    // ID form is used for the static and dynamic screens alike.
    if (!gen.FHasStaticScreens) {
        v.Set(QStringLiteral("Extra"), !enable ? QString()
                                               : d.Pick({.C = QStringLiteral(", void * AEveAnimation"), .Pascal = QStringLiteral("; AEveAnimation : TBytePtr"),
                                                         .Basic = QStringLiteral(", dim AEveAnimation as TBytePtr")}));
        WriteTemplate(file, d, {.C = AnimationSwitchC, .Pascal = AnimationSwitchPascal, .Basic = AnimationSwitchBasic}, v);
        return;
    }
    // The whole parameter list is replaced here, not just extended, because the first parameter is
    // an ID in place of the screen pointer.
    v.Set(QStringLiteral("Params"), enable ? d.Pick({.C = QStringLiteral("unsigned long aScreenID, void * AEveAnimation"),
                                                     .Pascal = QStringLiteral("aScreenID : dword; AEveAnimation : TBytePtr"),
                                                     .Basic = QStringLiteral("dim aScreenID as word, dim AEveAnimation as TBytePtr")})
                                           : d.Pick({.C = QStringLiteral("unsigned int aScreenID"), .Pascal = QStringLiteral("aScreenID : word"),
                                                     .Basic = QStringLiteral("dim aScreenID as word")}));
    WriteTemplate(file, d, {.C = AnimationSwitchByIdC, .Pascal = AnimationSwitchByIdPascal, .Basic = AnimationSwitchByIdBasic}, v);
}

// One kind's step of ClearDynObjSource (${N} the kind's name, ${T} its type, ${L} its list in the screen ${A}): every
// object's source marked as not loaded.
const char* const ClearSourceC = R"tpl(

  // ${N}
  i    = ${A}${L}Count;
  ptrO = ${A}${L};
  while (i--) {
    p${N} = (${T} *)(*ptrO);
    p${N}->Source = 0xFFFFFFFF;
    ptrO++;
  }
)tpl";

// The count is loaded into i and run down to 0, so an empty list skips the loop. Source gets -1,
// which in 32 bits is the same pattern as the 0xFFFFFFFF of the C text.
const char* const ClearSourcePascal = R"tpl(

  // ${N}
  i    := ${A}${L}Count;
  ptrO := ${A}${L};
  while (i) do
  begin
    p${N} := ${T}Ptr(ptrO^);
    p${N}^.Source := -1;
    Inc(ptrO);
    Dec(i);
  end;
)tpl";

// ptrO walks the list of object pointers while i counts down; both steps must stay at the end of
// the loop, after the object has been read.
const char* const ClearSourceBasic = R"tpl(

  ' ${N}
  i    = ${A}${L}Count
  ptrO = ${A}${L}
  while (i)
    p${N} = ${T}Ptr(ptrO^)
    p${N}^.Source = -1
    Inc(ptrO)
    Dec(i)
  wend
)tpl";

} // namespace

// Writes the poll that drives the touch run time. In C the phase routines it calls are static, so
// their text has to go into the same source file.
void EmitProcessStack(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    WriteTemplate(file, gen.D, {.C = ProcessStackC, .Pascal = ProcessStackPascal, .Basic = ProcessStackBasic}, PhaseValues(gen));
}

// The event name selects the screen member that the routine raises; it belongs to the phase text
// passed beside it, and the two must be changed together.
void EmitProcessTPDown(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    WritePhase(gen, file, {.C = TPDownC, .Pascal = TPDownPascal, .Basic = TPDownBasic}, "OnDown");
}

// Passes OnPress, which takes the sniff test and the deeper indent, like the down and up phases.
void EmitProcessTPPress(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    WritePhase(gen, file, {.C = TPPressC, .Pascal = TPPressPascal, .Basic = TPPressBasic}, "OnPress");
}

// The one phase whose text uses the flag "click", for the call of ProcessIntrinsicClickEffects.
void EmitProcessTPUp(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    WritePhase(gen, file, {.C = TPUpC, .Pascal = TPUpPascal, .Basic = TPUpBasic}, "OnUp");
}

// The name OnTagChange is what makes WritePhase drop the sniff test from the event block.
void EmitProcessTPTagChange(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    WritePhase(gen, file, {.C = TPTagChangeC, .Pascal = TPTagChangePascal, .Basic = TPTagChangeBasic}, "OnTagChange");
}

// Writes the hit test that the release routine calls to tell a click from a release outside the
// object. The blank line is written here because this text is not a template with a blank line of
// its own.
void EmitIsInsideObject(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TRunTimeLines w{gen, file};
    w.Empty();
    if (gen.D.C())
        IsInsideObjectC(w);
    else
        IsInsideObjectBasicPascal(w);
}

// Writes the routine for TEvent, called by OnEvent through the plain pointers and by the screen
// events.
void EmitProcessEvent(TCodeGeneratorAbstract& gen, TLineFile& file) { WriteEventProcessing(gen, file, false); }

// Writes the routine for TCEvent. It makes no check whether the project needs it, so that decision
// lies with the caller.
void EmitProcessCEvent(TCodeGeneratorAbstract& gen, TLineFile& file) { WriteEventProcessing(gen, file, true); }

// Writes the step from an object to its event: one case per touch kind, expanded first, then set
// into the routine as a block. The flags declare the same pointer sets that the cases assign to.
void EmitOnEvent(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const TEveDialect& d = gen.D;
    // Decides both the switch's frame and its cases; with no touch kind in use neither is written,
    // and the emitted routine ends without raising an event.
    const bool cases = UsedKindsHandleTouch(gen.Env.Gen.UsedObjectsTypes);
    TTemplateValues v;
    v.Set(QStringLiteral("Q"), CodeQualifier(gen))
        .Flag(QStringLiteral("ram"), RamPointers(gen))
        .Flag(QStringLiteral("cst"), ConstPointers(gen))
        .Flag(QStringLiteral("cases"), cases);
    QStringList caseLines;
    if (cases)
        ForTouchKinds(gen, [&](int kind) {
            // A constant kind takes ppEventC off 32-bit. On 32-bit the same kind goes through
            // ppEvent, and as its event members have a constant type, the X slot adds a cast
            // there; for other kinds that slot is empty.
            const bool c = ConstAccess(gen, kind);
            TTemplateValues k;
            k.Set(QStringLiteral("N"), ObjectKindName(kind))
                .Set(QStringLiteral("OT"), ObjectTypeConstantName(kind))
                .Set(QStringLiteral("T"), ObjectTypeName(kind))
                .Set(QStringLiteral("PP"), c ? QStringLiteral("ppEventC") : QStringLiteral("ppEvent"))
                .Set(QStringLiteral("E"), c ? QStringLiteral("pEventC") : QStringLiteral("pEvent"))
                .Set(QStringLiteral("X"), IsConstKind(kind) && gen.Is32BitArchitecture()
                                              ? d.Pick({.C = QStringLiteral("(void*)"), .Pascal = QStringLiteral("TPointer"), .Basic = QStringLiteral("longword")})
                                              : QString());
            caseLines << ExpandTemplate(d, {.C = OnEventCaseC, .Pascal = OnEventCasePascal, .Basic = OnEventCaseBasic}, k);
        });
    // The block is set even when the list is empty, so that the @@Cases line of the template has a
    // value in both situations.
    v.Block(QStringLiteral("Cases"), caseLines);
    WriteTemplate(file, d, {.C = OnEventC, .Pascal = OnEventPascal, .Basic = OnEventBasic}, v);
}

// Writes nothing when no kind with a click effect is used; the release routine then has no call to
// it, as both ask UsesClickKinds.
void EmitIntrinsicClickEffects(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    if (!UsesClickKinds(gen))
        return;
    const TObjectKindSet used = gen.Env.Gen.UsedObjectsTypes;
    TTemplateValues v = PhaseValues(gen);
    // The three type names are set whether or not the kind is used. The flags below decide which
    // case lines reach the output, so an unused kind's type name does not appear there.
    v.Set(QStringLiteral("T21"), ObjectTypeName(21))
        .Set(QStringLiteral("T22"), ObjectTypeName(22))
        .Set(QStringLiteral("T32"), ObjectTypeName(32))
        .Flag(QStringLiteral("check"), used.Contains(21))
        .Flag(QStringLiteral("radio"), used.Contains(22))
        .Flag(QStringLiteral("toggle"), used.Contains(32));
    WriteTemplate(file, gen.D, {.C = ClickEffectsC, .Pascal = ClickEffectsPascal, .Basic = ClickEffectsBasic}, v);
}

// Passes false, which gives the routine without an animation parameter and with 0 as the stored
// value.
void EmitDisableEveAnimation(TCodeGeneratorAbstract& gen, TLineFile& file) { EmitAnimationSwitch(gen, file, false); }

// Passes true, which adds the AEveAnimation parameter and stores it in the screen's entry.
void EmitEnableEveAnimation(TCodeGeneratorAbstract& gen, TLineFile& file) { EmitAnimationSwitch(gen, file, true); }

// Gives the kinds whose Source the generated ClearDynObjSource may reset. It starts from the used
// kinds with a resource and takes away those that must not be written to or have nothing to reset.
TObjectKindSet ClearSourceKinds(const TCodeGeneratorAbstract& gen)
{
    TObjectKindSet s = UsedResourceKinds(gen.Env, EmitFactoryContext(gen.Env));
    // Constant kinds go because the routine writes to the object. Without custom fonts just kinds
    // 7, 35 and 36 survive this loop, if used and not constant: from 7, 10 and 36 the loop leaves
    // 7 and 36.
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind)
        if (IsConstKind(kind) || (gen.FNoCustomFonts && kind != 7 && kind != 35 && kind != 36))
            s.Exclude(kind);
    // Kind 36 is removed in any case, so its exception in the loop above has no effect on the
    // result; the example there ends with 7 alone.
    s.Exclude(36);
    return s;
}

// Writes a routine that walks the lists of the current screen, one loop per kind, and marks the
// objects' sources. With no kind left nothing is written, so a caller of ClearDynObjSource in the
// output must depend on the same set.
void EmitClearDynObjSource(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const TObjectKindSet s = ClearSourceKinds(gen);
    if (s.IsEmpty())
        return;
    TRunTimeLines w{gen, file};
    const TEveDialect& d = gen.D;
    gen.SetIndentLevel(0);
    w.Empty();
    w.Lines3({.C = {"static void ClearDynObjSource() {", "  char i;"}, .Pascal = {"procedure ClearDynObjSource();", "var i: byte;"},
             .Basic = {"sub procedure ClearDynObjSource()", " dim i as byte"}});
    // The loops use ptrO and one pointer per kind named p plus the kind's name, which the header
    // above does not declare. The call must come before "begin", as Pascal puts its variables
    // ahead of the body.
    EmitObjectPointerLocals(gen, file, s, true);
    if (d.Pascal())
        w << "begin";
    TTemplateValues v;
    // The screen access is the same for the loops, so it is set once; the name, list and type
    // slots are overwritten for each kind.
    v.Set(QStringLiteral("A"), gen.FScreenAccessor);
    for (int kind = 0; kind <= TObjectKindSet::MaxMember; ++kind) {
        // Kinds 24 and 34 get no loop although they may be in the set; they still count in the
        // test for an empty set above.
        if (!s.Contains(kind) || kind == 24 || kind == 34)
            continue;
        v.Set(QStringLiteral("N"), ObjectKindName(kind)).Set(QStringLiteral("L"), ObjectListName(kind)).Set(QStringLiteral("T"), ObjectTypeName(kind));
        WriteTemplate(file, d, {.C = ClearSourceC, .Pascal = ClearSourcePascal, .Basic = ClearSourceBasic}, v);
    }
    // Closes the routine opened by hand above, since the loop texts end with their own loop.
    RoutineEnd(w);
}
