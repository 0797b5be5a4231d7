/*
 * Writes the touch handling of the generated program in C, Pascal or Basic. Check_TP polls the
 * panel and calls Process_TP_Press, Process_TP_Down and Process_TP_Up, which use Get_Object to
 * find the object under the point. The generated routines pass their results in global variables:
 * _object_count, and an order variable and exec_ pointer for each kind, while PressedObject and
 * PressedObjectType carry the pressed object from Down to Up. The blocks for each kind come from
 * one table, narrowed by UsedKinds to the kinds in the project, so declarations and uses cover the
 * same kinds.
 */
#include "gen_classic/TouchHandling.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"

#include "emit/ObjectKinds.h"
#include "emit/TextHelpers.h"

namespace {

// The kinds that take part in touch handling, in the order every per-kind block is written. The record type,
// count field, accessor and repaint routine come from the classic kind table.
struct TTouchKind {
    // Key into the classic kind table, which must have an entry for it, as TKindText uses the
    // result of the lookup without a test.
    int Kind;
    const char* Short;     // the stem of local_ and exec_
    // Kept apart from the stem because the two do not always agree: round_box goes with
    // box_round_order.
    const char* Order;     // the order variable
    // Written after a comment sign and a blank, so the leading blank in most entries gives two
    // blanks in the generated comment.
    const char* Title;     // Get_Object's comment
    const char* UpTitle;   // Process_TP_Up's comment
    const char* CaseTitle; // the repaint switch's comment; empty: no case
    // Stored by Process_TP_Down and used as the case label in Process_TP_Up, so it has to be
    // different for each kind. Up to kind 16, odd kinds have (Kind - 1) / 2 and even ones 7 + Kind
    // / 2: kind 9 gives 4, kind 10 gives 12.
    int Code;              // PressedObjectType
};

// The table order is also the order of the generated blocks and decides ties: when two kinds
// report the same order value, the earlier row is tested first.
const TTouchKind TouchKinds[] = {
    {1, "button", "button_order", " Buttons", "Buttons", "Button", 0},
    {2, "cbutton", "cbutton_order", " CButtons", "CButtons", "CButton", 8},
    {3, "round_button", "round_button_order", " Buttons with Round Edges", "Buttons with Round Edges", "Round Button", 1},
    {4, "round_cbutton", "round_cbutton_order", " CButtons with Round Edges", "CButtons with Round Edges", "Round CButton", 9},
    {5, "label", "label_order", " Labels", "Labels", "", 2},
    {6, "clabel", "clabel_order", " CLabels", "CLabels", "", 10},
    {7, "image", "image_order", " Images", "Images", "", 3},
    {8, "cimage", "cimage_order", " CImages", "CImages", "", 11},
    {9, "circle", "circle_order", " Circles", "Circles", "Circle", 4},
    {10, "ccircle", "ccircle_order", " CCircles", "CCircles", "CCircle", 12},
    {11, "circle_button", "circle_button_order", " Circle Buttons", "Circle Buttons", "Circle Button", 5},
    {12, "ccircle_button", "ccircle_button_order", " CCircle Buttons", "CCircle Buttons", "CCircle Button", 13},
    {13, "box", "box_order", " Boxes", "Boxes", "Box", 6},
    {14, "cbox", "cbox_order", " CBoxes", "CBoxes", "CBox", 14},
    {15, "round_box", "box_round_order", " Boxes with Round Edges", "Boxes with Round Edges", "Round Box", 7},
    {16, "round_cbox", "cbox_round_order", " CBoxes with Round Edges", "CBoxes with Round Edges", "CRound Box", 15},
    {21, "checkbox", "checkbox_order", "CheckBoxes", "CheckBoxes", "", 16},
    {22, "radio_button", "radio_button_order", "RadioButtons", "RadioButtons", "Radio Button", 17},
};
// The progress bar has touch variables but no touch handling.
const TTouchKind ProgressBarTouch = {23, "progress_bar", "progress_bar_order", "", "", "", -1};

// One used kind with its names in generated code.
struct TKindText {
    // A reference into the constant tables of this file, which live as long as the program, so
    // copies of this struct inside a vector stay valid.
    const TTouchKind& T;
    QString Local, Exec, Order, Type, Count, Getter, Draw;
    bool Round, Label; // hit-tested on the bounding square; a label or image (no press colours)
    // Label is true for kinds 5 to 8, the labels and images with their C variants. It leaves out
    // the code for press colours and the repaint case.
    explicit TKindText(const TTouchKind& t)
        : T(t), Local(QStringLiteral("local_") + QLatin1String(t.Short)),
          Exec(QStringLiteral("exec_") + QLatin1String(t.Short)), Order(QLatin1String(t.Order)),
          Type(ClassicKind(t.Kind)->TypeName()), Count(QLatin1String(ClassicKind(t.Kind)->ListName) + QStringLiteral("Count")),
          Getter(QLatin1String(ClassicKind(t.Kind)->Accessor)), Draw(QLatin1String(ClassicKind(t.Kind)->DrawRoutine)),
          Round(IsRoundKind(t.Kind)), Label(t.Kind >= 5 && t.Kind <= 8)
    {
    }
};

// The touch kinds the project uses, in table order.
std::vector<TKindText> UsedKinds(const TClassicGen& g)
{
    // Built anew on each call from the used kinds, so each writer sees the same kinds in the same
    // order. A project without touchable objects gives an empty list, and the routines are then
    // written without blocks.
    std::vector<TKindText> kinds;
    for (const TTouchKind& t : TouchKinds)
        if (g.Used().Contains(t.Kind))
            kinds.emplace_back(t);
    return kinds;
}

// The regular pieces of the three dialects in these routines.
struct TTok {
    // Ind is the indentation of a routine's body, Term the end of a statement, Ne the unequal sign
    // and Open what follows the condition of an if.
    QString Ind, Assign, Term, Ne, Open;
    explicit TTok(const TClassicDialect& d)
        : Ind(d.Pick({.C = "  ", .Pascal = "    ", .Basic = "  "})), Assign(d.Pick({.C = "=", .Pascal = ":=", .Basic = "="})), Term(d.End()), Ne(d.Pick({.C = "!=", .Pascal = "<>", .Basic = "<>"})),
          Open(d.Pick({.C = " {", .Pascal = " then", .Basic = " then"}))
    {
    }
    // Indentation + name padded to 20 (at least one blank after it) + assignment + value + terminator.
    QString Set(const QString& name, const char* value) const
    {
        // In C, exec_button is padded to 20 columns and then gets "= 0;". A name of 20 characters,
        // such as ccircle_button_order, is 21 long with its blank and so goes past the column but
        // stays apart from the sign.
        return Ind + PadRight(name + u' ', 20) + Assign + u' ' + QLatin1String(value) + Term;
    }
};

// The static mark is only a trailing comment in Pascal and Basic; the C heading ignores the flag.
// For C the opening brace is part of the heading, while Pascal's begin is left to the caller, as
// Get_Object has a local variable to declare before it.
QString Head(const TClassicDialect& d, const char* routine, bool isStatic)
{
    const QString name = QLatin1String(routine);
    if (d.C())
        return QStringLiteral("void ") + name + QStringLiteral("(unsigned int X, unsigned int Y) {");
    if (d.Pascal())
        return QStringLiteral("procedure ") + name + QStringLiteral("( X : word; Y : word);")
               + (isStatic ? QStringLiteral(" // static") : QString());
    return QStringLiteral("sub procedure ") + name + QStringLiteral("(dim X as word, dim Y as word)")
           + (isStatic ? QStringLiteral(" ' static") : QString());
}

// "(TPointer)" / "TPointer(" or "(void *)" / "TBytePtr(" before an exec pointer.
QString Cast(const TClassicGen& g, const QString& exec)
{
    // PressedObject holds a pointer to any kind of object, so an exec_ pointer is converted before
    // it is stored there or compared with it. Both uses go through this function, which keeps the
    // pointer type on the two sides equal.
    if (g.D.C())
        return (UsesTPointer(g) ? QStringLiteral("(TPointer)") : QStringLiteral("(void *)")) + exec;
    return (UsesTPointer(g) ? QStringLiteral("TPointer(") : QStringLiteral("TBytePtr(")) + exec + u')';
}

void WriteExecResets(const TClassicGen& g, TLineFile& out)
{
    // Get_Object sets an exec_ pointer only on a hit. Clearing them first keeps an object from an
    // earlier touch out of this one.
    const TTok t(g.D);
    for (const TKindText& k : UsedKinds(g))
        out << t.Set(k.Exec, "0");
}

// The dispatch frame of Press, Down and Up after the resets: Get_Object and the test of its result.
void WriteGetObjectCall(const TClassicGen& g, TLineFile& out, bool up)
{
    // The caller goes on to write the blocks for each kind inside this if. Get_Object leaves -1 in
    // _object_count when nothing was hit, and all blocks are then skipped.
    const TTok t(g.D);
    out << QString() << t.Ind + QStringLiteral("Get_Object(X, Y)") + t.Term << QString();
    if (up && g.D.C())
        out.Empty();
    out << t.Ind + QStringLiteral("if (_object_count ") + t.Ne + QStringLiteral(" -1)") + t.Open;
    if (g.D.Pascal())
        out << QStringLiteral("      begin");
}

// Closes what WriteGetObjectCall opened and then the routine itself, so it has to be the last
// thing written for Press and Down. WriteProcessTPUp closes by itself, as it has statements
// between the two ends.
void WriteDispatchEnd(const TClassicDialect& d, TLineFile& out)
{
    out << d.Pick({.C = "  }", .Pascal = "      end;", .Basic = "  end if"}) << d.Pick({.C = "}", .Pascal = "  end;", .Basic = "end sub"}) << QString();
}

void WriteSearchLoop(const TClassicGen& g, const TKindText& k, TLineFile& out)
{
    // The loop runs over the current screen's objects of one kind and does not stop at a hit. Each
    // later hit overwrites the order variable and the exec_ pointer, so the last active object in
    // the list that contains the point is the one kept for this kind.
    const QString& l = k.Local;
    const QString count = g.ScreenAccessor + k.Count;
    if (g.D.C()) {
        // Round kinds have no width and height of their own here; twice the radius serves for
        // both. With Left 10 and Radius 15 a square 30 wide is tested, so its corners count as
        // hits too.
        out << QStringLiteral("  // ") + QLatin1String(k.T.Title)
            << QStringLiteral("  for ( _object_count = 0 ; _object_count < ") + count + QStringLiteral(" ; _object_count++ ) {")
            << QStringLiteral("    ") + l + QStringLiteral(" = ") + k.Getter + QStringLiteral("(_object_count);")
            << QStringLiteral("    if (") + l + QStringLiteral("->Active != 0) {")
            << QStringLiteral("      if (IsInsideObject(X, Y, ") + l + QStringLiteral("->Left, ") + l + QStringLiteral("->Top,")
            << (k.Round ? QStringLiteral("                        (") + l + QStringLiteral("->Radius * 2), (") + l
                              + QStringLiteral("->Radius * 2)) == 1) {")
                        : QStringLiteral("                         ") + l + QStringLiteral("->Width, ") + l
                              + QStringLiteral("->Height) == 1) {"))
            << QStringLiteral("        ") + k.Order + QStringLiteral(" = ") + l + QStringLiteral("->Order;")
            << QStringLiteral("        ") + k.Exec + QStringLiteral(" = ") + l + u';' << QStringLiteral("      }")
            << QStringLiteral("    }") << QStringLiteral("  }") << QString();
    } else if (g.D.Pascal()) {
        // The count goes into the local variable counter first. For an empty list the upper bound
        // becomes -1 and the loop body is not entered, which needs counter to be a signed integer.
        out << QStringLiteral("    // ") + QLatin1String(k.T.Title) << QStringLiteral("    counter := ") + count + u';'
            << QStringLiteral("    for _object_count := 0 to counter - 1 do") << QStringLiteral("      begin")
            << QStringLiteral("        ") + l + QStringLiteral(" := ") + k.Getter + QStringLiteral("(_object_count);")
            << QStringLiteral("        if (") + l + QStringLiteral("^.Active <> 0) then")
            << QStringLiteral("          if (IsInsideObject(X, Y, ") + l + QStringLiteral("^.Left, ") + l + QStringLiteral("^.Top,")
            << (k.Round ? QStringLiteral("                            (") + l + QStringLiteral("^.Radius * 2), (") + l
                              + QStringLiteral("^.Radius * 2)) = 1) then")
                        : QStringLiteral("                             ") + l + QStringLiteral("^.Width, ") + l
                              + QStringLiteral("^.Height) = 1) then"))
            << QStringLiteral("            begin")
            << QStringLiteral("              ") + k.Order + QStringLiteral(" := ") + l + QStringLiteral("^.Order;")
            << QStringLiteral("              ") + k.Exec + QStringLiteral(" := ") + l + u';' << QStringLiteral("            end;")
            << QStringLiteral("      end;") << QString();
    } else {
        // The same search with the Basic record's names: its left edge is the field Left_, not
        // Left as in the other two languages.
        out << QStringLiteral("  ' ") + QLatin1String(k.T.Title) << QStringLiteral("  counter = ") + count
            << QStringLiteral("  for _object_count = 0 to counter - 1")
            << QStringLiteral("    ") + l + QStringLiteral(" = ") + k.Getter + QStringLiteral("(_object_count)")
            << QStringLiteral("    if (") + l + QStringLiteral("^.Active <> 0) then")
            << QStringLiteral("      if IsInsideObject(X, Y, ") + l + QStringLiteral("^.Left_, ") + l + QStringLiteral("^.Top,")
            << QStringLiteral("                        ") + l
                   + (k.Round ? QStringLiteral("^.Radius * 2, ") + l + QStringLiteral("^.Radius * 2) = 1 then")
                              : QStringLiteral("^.Width, ") + l + QStringLiteral("^.Height) = 1 then"))
            << QStringLiteral("        ") + k.Order + QStringLiteral(" = ") + l + QStringLiteral("^.Order")
            << QStringLiteral("        ") + k.Exec + QStringLiteral(" = ") + l << QStringLiteral("      end if")
            << QStringLiteral("    end if") << QStringLiteral("  next _object_count") << QString();
    }
}

void WriteOnPressBlock(const TClassicDialect& d, const TKindText& k, TLineFile& out)
{
    // Only the kind whose order variable equals _object_count, the winning value from Get_Object,
    // runs its block. Kinds without a hit hold -1 and cannot match, because the enclosing if has
    // already ruled out -1. After the handler the routine returns; without a handler it goes on to
    // the tests of the other kinds.
    const QString& e = k.Exec;
    if (d.C())
        out << QStringLiteral("    if (_object_count == ") + k.Order + QStringLiteral(") {")
            << QStringLiteral("      if (") + e + QStringLiteral("->Active != 0) {")
            << QStringLiteral("        if (") + e + QStringLiteral("->OnPressPtr != 0) {")
            << QStringLiteral("          ") + e + QStringLiteral("->OnPressPtr();") << QStringLiteral("          return;")
            << QStringLiteral("        }") << QStringLiteral("      }") << QStringLiteral("    }") << QString();
    else if (d.Pascal())
        out << QStringLiteral("        if (_object_count = ") + k.Order + QStringLiteral(") then")
            << QStringLiteral("          if (") + e + QStringLiteral("^.Active <> 0) then")
            << QStringLiteral("            if (") + e + QStringLiteral("^.OnPressPtr <> 0) then")
            << QStringLiteral("              begin") << QStringLiteral("                ") + e + QStringLiteral("^.OnPressPtr^();")
            << QStringLiteral("                exit;") << QStringLiteral("              end;") << QString();
    else
        out << QStringLiteral("    if (_object_count = ") + k.Order + QStringLiteral(") then")
            << QStringLiteral("      if (") + e + QStringLiteral("^.Active <> 0) then")
            << QStringLiteral("        if (") + e + QStringLiteral("^.OnPressPtr <> 0) then")
            << QStringLiteral("          ") + e + QStringLiteral("^.OnPressPtr^()") << QStringLiteral("          exit")
            << QStringLiteral("        end if") << QStringLiteral("      end if") << QStringLiteral("    end if") << QString();
}

void WriteOnDownBlock(const TClassicGen& g, const TKindText& k, TLineFile& out)
{
    // Three steps in a fixed order: show the pressed look, remember the object, call the handler.
    // The object is remembered before OnDownPtr because the block returns straight after that
    // call, and it is remembered without a handler too, since Process_TP_Up needs it to recognise
    // a click.
    const TClassicDialect& d = g.D;
    const QString& e = k.Exec;
    const QString code = QString::number(k.T.Code);
    if (d.C()) {
        out << QStringLiteral("    if (_object_count == ") + k.Order + QStringLiteral(") {")
            << QStringLiteral("      if (") + e + QStringLiteral("->Active != 0) {");
        // object_pressed is set before the draw call, so that the flag is already 1 while the
        // routine paints. An object without press colours is not redrawn and leaves the flag at 0.
        if (!k.Label)
            out << QStringLiteral("        if (") + e + QStringLiteral("->PressColEnabled != 0) {")
                << QStringLiteral("          object_pressed = 1;") << QStringLiteral("          ") + k.Draw + u'(' + e + QStringLiteral(");")
                << QStringLiteral("        }");
        // The type code tells Process_TP_Up which record type to convert the untyped pointer back
        // to.
        out << QStringLiteral("        PressedObject = ") + Cast(g, e) + u';'
            << QStringLiteral("        PressedObjectType = ") + code + u';'
            << QStringLiteral("        if (") + e + QStringLiteral("->OnDownPtr != 0) {")
            << QStringLiteral("          ") + e + QStringLiteral("->OnDownPtr();") << QStringLiteral("          return;")
            << QStringLiteral("        }") << QStringLiteral("      }") << QStringLiteral("    }") << QString();
    } else if (d.Pascal()) {
        out << QStringLiteral("        if (_object_count = ") + k.Order + QStringLiteral(") then")
            << QStringLiteral("          if (") + e + QStringLiteral("^.Active <> 0) then") << QStringLiteral("            begin");
        // Same steps as in C. The drawing sits in a begin and end of its own, because the flag and
        // the call both depend on the test for press colours.
        if (!k.Label)
            out << QStringLiteral("              if (") + e + QStringLiteral("^.PressColEnabled <> 0) then")
                << QStringLiteral("                begin") << QStringLiteral("                  object_pressed := 1;")
                << QStringLiteral("                  ") + k.Draw + u'(' + e + QStringLiteral(");") << QStringLiteral("                end;");
        out << QStringLiteral("              PressedObject := ") + Cast(g, e) + u';'
            << QStringLiteral("              PressedObjectType := ") + code + u';'
            << QStringLiteral("              if (") + e + QStringLiteral("^.OnDownPtr <> 0) then")
            << QStringLiteral("                begin") << QStringLiteral("                  ") + e + QStringLiteral("^.OnDownPtr^();")
            << QStringLiteral("                  exit;") << QStringLiteral("                end;") << QStringLiteral("            end;")
            << QString();
    } else {
        // Basic closes each if with its own end if, and exit leaves the routine as return does in
        // C.
        out << QStringLiteral("    if (_object_count = ") + k.Order + QStringLiteral(") then")
            << QStringLiteral("      if (") + e + QStringLiteral("^.Active <> 0) then");
        if (!k.Label)
            out << QStringLiteral("        if (") + e + QStringLiteral("^.PressColEnabled <> 0) then")
                << QStringLiteral("          object_pressed = 1") << QStringLiteral("          ") + k.Draw + u'(' + e + u')'
                << QStringLiteral("        end if");
        out << QStringLiteral("        PressedObject = ") + Cast(g, e) << QStringLiteral("        PressedObjectType = ") + code
            << QStringLiteral("        if (") + e + QStringLiteral("^.OnDownPtr <> 0) then")
            << QStringLiteral("          ") + e + QStringLiteral("^.OnDownPtr^()") << QStringLiteral("          exit")
            << QStringLiteral("        end if") << QStringLiteral("      end if") << QStringLiteral("    end if") << QString();
    }
}

// One case of Process_TP_Up's repaint switch: the pressed object is repainted when it is on the current screen.
void WriteRepaintCase(const TClassicGen& g, const TKindText& k, TLineFile& out)
{
    // The case label is the code that WriteOnDownBlock stored for the same kind, so the conversion
    // from PressedObject to the record type is the right one.
    const TClassicDialect& d = g.D;
    const QString& e = k.Exec;
    const QString code = QString::number(k.T.Code);
    // A check box gets a case that only loads its pointer. Its drawing is left to the release
    // block, which repaints it after changing its state.
    const bool check = k.T.Kind == 21;
    // The check box title differs between the languages, so it is chosen here and its entry in the
    // table stays empty.
    const QString title = check ? d.Pick({.C = "Check Box", .Pascal = "CheckBox", .Basic = "Check Box"}) : QLatin1String(k.T.CaseTitle);
    // A handler may have changed the screen while the pen was down. The test on the owner keeps
    // the old object from being painted over the new screen. With static screens it compares
    // numbers, otherwise the screen pointer or, in Pascal and Basic, its address.
    const QString owner = g.HasStaticScreens ? d.Pick({.C = "->OwnerScreenID == CurrentScreenID", .Pascal = "^.OwnerScreenID = CurrentScreenID",
                                                      .Basic = "^.OwnerScreenID = CurrentScreenID"})
                                             : d.Pick({.C = "->OwnerScreen == CurrentScreen",
                                                      .Pascal = "^.OwnerScreenAddress = ^byte(CurrentScreen)",
                                                      .Basic = "^.OwnerScreenAddress = ^byte(CurrentScreen)"});
    if (d.C()) {
        out << QStringLiteral("    // ") + title << QStringLiteral("    case ") + code + QStringLiteral(": {")
            << QStringLiteral("      if (PressedObject != 0) {")
            << QStringLiteral("        ") + e + QStringLiteral(" = (") + k.Type + QStringLiteral("*)PressedObject;");
        // Objects without press colours were not redrawn on the press either, so they need no
        // repaint to get back their normal look.
        if (!check)
            out << QStringLiteral("        if ((") + e + QStringLiteral("->PressColEnabled != 0) && (") + e + owner + QStringLiteral(")) {")
                << QStringLiteral("          ") + k.Draw + u'(' + e + QStringLiteral(");") << QStringLiteral("        }");
        out << QStringLiteral("        break;") << QStringLiteral("      }") << QStringLiteral("      break;") << QStringLiteral("    }");
    } else if (d.Pascal()) {
        out << QStringLiteral("      // ") + title << QStringLiteral("      ") + code + QStringLiteral(" : begin")
            << QStringLiteral("            if (PressedObject <> 0) then") << QStringLiteral("              begin")
            << QStringLiteral("                ") + e + QStringLiteral(" := ^") + k.Type + QStringLiteral("(PressedObject);");
        if (!check)
            out << QStringLiteral("                if ((") + e + QStringLiteral("^.PressColEnabled <> 0) and (") + e + owner
                       + QStringLiteral(")) then")
                << QStringLiteral("                  ") + k.Draw + u'(' + e + QStringLiteral(");");
        out << QStringLiteral("              end;") << QStringLiteral("          end;");
    } else {
        out << QStringLiteral("    ' ") + title << QStringLiteral("    case ") + code << QStringLiteral("      if (PressedObject <> 0) then")
            << QStringLiteral("        ") + e + QStringLiteral(" = ^") + k.Type + QStringLiteral("(PressedObject)");
        if (!check)
            out << QStringLiteral("        if ((") + e + QStringLiteral("^.PressColEnabled <> 0) and (") + e + owner
                       + QStringLiteral(")) then")
                << QStringLiteral("          ") + k.Draw + u'(' + e + u')' << QStringLiteral("        end if");
        out << QStringLiteral("      end if") << QString();
    }
}

// The release block of one kind: OnUp for the object under the point, and when it is the pressed one (a check
// box toggled and repainted first) OnClick.
void WriteReleaseBlock(const TClassicGen& g, const TKindText& k, TLineFile& out)
{
    // OnUp goes to the object under the point at release, OnClick only if that object is also the
    // pressed one. Press one button, slide to a second and let go: the second gets OnUp, and
    // neither gets OnClick.
    const TClassicDialect& d = g.D;
    const QString& e = k.Exec;
    const bool check = k.T.Kind == 21;
    if (d.C()) {
        out << QStringLiteral("  // ") + QLatin1String(k.T.UpTitle)
            << QStringLiteral("    if (_object_count == ") + k.Order + QStringLiteral(") {")
            << QStringLiteral("      if (") + e + QStringLiteral("->Active != 0) {")
            << QStringLiteral("        if (") + e + QStringLiteral("->OnUpPtr != 0)")
            << QStringLiteral("          ") + e + QStringLiteral("->OnUpPtr();")
            << QStringLiteral("        if (PressedObject == ") + Cast(g, e) + (check ? QStringLiteral(") {") : QStringLiteral(")"));
        // The check box is toggled and drawn before OnClickPtr is called, so its handler finds the
        // new state in Checked. An object that is not the pressed one is not toggled.
        if (check)
            out << QStringLiteral("          if (exec_checkbox->Checked != 0)") << QStringLiteral("            exec_checkbox->Checked = 0;")
                << QStringLiteral("          else") << QStringLiteral("            exec_checkbox->Checked = 1;")
                << QStringLiteral("          DrawCheckBox(exec_checkbox);")
                << QStringLiteral("          if (exec_checkbox->OnClickPtr != 0)")
                << QStringLiteral("            exec_checkbox->OnClickPtr();") << QStringLiteral("        }");
        else
            out << QStringLiteral("          if (") + e + QStringLiteral("->OnClickPtr != 0)")
                << QStringLiteral("            ") + e + QStringLiteral("->OnClickPtr();");
        // The pressed object is cleared after the comparison and the handlers, and before the
        // return, because the return skips the clearing at the end of Process_TP_Up.
        out << QStringLiteral("        PressedObject = 0;") << QStringLiteral("        PressedObjectType = -1;")
            << QStringLiteral("        return;") << QStringLiteral("      }") << QStringLiteral("    }") << QString();
    } else if (d.Pascal()) {
        out << QStringLiteral("        // ") + QLatin1String(k.T.UpTitle)
            << QStringLiteral("        if (_object_count = ") + k.Order + QStringLiteral(") then") << QStringLiteral("          begin")
            << QStringLiteral("            if (") + e + QStringLiteral("^.Active <> 0) then") << QStringLiteral("              begin")
            << QStringLiteral("                if (") + e + QStringLiteral("^.OnUpPtr <> 0) then")
            << QStringLiteral("                  ") + e + QStringLiteral("^.OnUpPtr();")
            << QStringLiteral("                if PressedObject = ") + Cast(g, e) + QStringLiteral(" then");
        // The check box needs a begin and end around its steps, while for other kinds the single
        // if statement for OnClickPtr is the whole body.
        if (check)
            out << QStringLiteral("                  begin") << QStringLiteral("                    if exec_checkbox^.Checked <> 0 then")
                << QStringLiteral("                      exec_checkbox^.Checked := 0") << QStringLiteral("                    else")
                << QStringLiteral("                      exec_checkbox^.Checked := 1;")
                << QStringLiteral("                    DrawCheckBox(exec_checkbox);")
                << QStringLiteral("                    if (exec_checkbox^.OnClickPtr <> 0) then")
                << QStringLiteral("                      exec_checkbox^.OnClickPtr^();") << QStringLiteral("                  end;");
        else
            out << QStringLiteral("                  if (") + e + QStringLiteral("^.OnClickPtr <> 0) then")
                << QStringLiteral("                    ") + e + QStringLiteral("^.OnClickPtr^();");
        // The check box's Exit and the other kinds' exit mean the same, as Pascal does not tell
        // upper from lower case.
        out << QStringLiteral("                PressedObject := 0;") << QStringLiteral("                PressedObjectType := -1;")
            << (check ? QStringLiteral("                Exit;") : QStringLiteral("                exit;"))
            << QStringLiteral("              end;") << QStringLiteral("          end;") << QString();
    } else {
        out << QStringLiteral("  ' ") + QLatin1String(k.T.UpTitle)
            << QStringLiteral("    if (_object_count = ") + k.Order + QStringLiteral(") then")
            << QStringLiteral("      if (") + e + QStringLiteral("^.Active <> 0) then")
            << QStringLiteral("        if (") + e + QStringLiteral("^.OnUpPtr <> 0) then")
            << QStringLiteral("          ") + e + QStringLiteral("^.OnUpPtr()") << QStringLiteral("        end if")
            << QStringLiteral("        if PressedObject = ") + Cast(g, e) + QStringLiteral(" then");
        // Both branches leave the if on the pressed object open; the end if after them closes it,
        // so the clearing of PressedObject runs whether or not it was a click.
        if (check)
            out << QStringLiteral("          if exec_checkbox^.Checked <> 0 then") << QStringLiteral("            exec_checkbox^.Checked = 0")
                << QStringLiteral("          else") << QStringLiteral("            exec_checkbox^.Checked = 1")
                << QStringLiteral("          end if") << QStringLiteral("          DrawCheckBox(exec_checkbox)")
                << QStringLiteral("          if (exec_checkbox^.OnClickPtr <> 0) then")
                << QStringLiteral("            exec_checkbox^.OnClickPtr^()") << QStringLiteral("          end if");
        else
            out << QStringLiteral("          if (") + e + QStringLiteral("^.OnClickPtr <> 0) then")
                << QStringLiteral("            ") + e + QStringLiteral("^.OnClickPtr^()") << QStringLiteral("          end if");
        out << QStringLiteral("        end if") << QStringLiteral("        PressedObject = 0") << QStringLiteral("        PressedObjectType = -1")
            << QStringLiteral("        exit") << QStringLiteral("      end if") << QStringLiteral("    end if") << QString();
    }
}

} // namespace

bool UsesTPointer(const TClassicGen& g)
{
    // False only when the project has variable objects and no constant ones. A project with
    // neither kind gets true.
    return g.Env.Gen.ConstantObjectsUsed || !g.Env.Gen.VariableObjectsUsed;
}

// Declares the variables through which the generated routines work together. The progress bar is
// added here and not in UsedKinds, so it gets its three variables but no search loop and no
// blocks.
void WriteTouchGlobals(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    std::vector<TKindText> kinds = UsedKinds(g);
    if (g.Used().Contains(23))
        kinds.emplace_back(ProgressBarTouch);
    if (d.C()) {
        // The counter and the order variables are signed, since -1 stands for "no object" in them.
        out << QStringLiteral("int _object_count;") << QStringLiteral("unsigned short object_pressed;");
        for (const TKindText& k : kinds)
            out << k.Type + QStringLiteral(" *") + k.Local + u';' << k.Type + QStringLiteral(" *") + k.Exec + u';'
                << QStringLiteral("int ") + k.Order + u';';
        return;
    }
    if (!d.Pascal() && !d.Basic())
        return;
    const QString separator = d.Pick({.C = "", .Pascal = " : ", .Basic = " as "});
    // Writes one declaration line in Pascal's "name : type;" or Basic's "name as type" form. All
    // of them belong to the single var or dim line written just below.
    auto declare = [&](const QString& name, const QString& type) { out << QStringLiteral("    ") + name + separator + type + d.End(); };
    out << d.Pick({.C = "", .Pascal = "var", .Basic = "dim"});
    declare(QStringLiteral("_object_count"), QStringLiteral("integer"));
    declare(QStringLiteral("object_pressed"), QStringLiteral("byte"));
    for (const TKindText& k : kinds) {
        // Both pointers are typed with the kind's record: local_ walks through the list in
        // Get_Object, and exec_ keeps the hit for the routines that called it.
        declare(k.Local, u'^' + k.Type);
        declare(k.Exec, u'^' + k.Type);
        declare(k.Order, QStringLiteral("integer"));
    }
}

// The generated routine has no return value. It leaves the highest order value among the hits in
// _object_count, or -1, and the hit of each kind in that kind's order variable and exec_ pointer.
// Its callers compare the two to find the kind that won.
void WriteGetObject(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    const TTok t(d);
    const std::vector<TKindText> kinds = UsedKinds(g);
    out << QString() << Head(d, "Get_Object", false);
    // counter is declared for Pascal and Basic only, whose loops take their upper bound from it;
    // the C loop reads the count directly.
    if (d.Pascal())
        out << QStringLiteral("var counter : integer;") << QStringLiteral("  begin");
    else if (d.Basic())
        out << QStringLiteral("dim counter as integer");
    // All order variables go to -1 before the first search, so that a kind without a hit cannot
    // win with a value from an earlier touch.
    for (const TKindText& k : kinds)
        out << t.Set(k.Order, "-1");
    for (const TKindText& k : kinds)
        WriteSearchLoop(g, k, out);
    // The search loops used _object_count as their index, so it has to be set back to -1 before it
    // can collect the maximum.
    out << t.Ind + QStringLiteral("_object_count ") + t.Assign + QStringLiteral(" -1") + t.Term;
    const QString then = d.C() ? QString() : QStringLiteral(" then");
    // Picks the largest order value, one if for each kind. With box_order 2, button_order 5 and
    // circle_order -1, the result is 5 and the button wins over the box beneath the same point.
    // Equal values change nothing, as the test is for greater.
    for (const TKindText& k : kinds) {
        out << t.Ind + QStringLiteral("if (") + k.Order + QStringLiteral(" >  _object_count )") + then
            << t.Ind + QStringLiteral("  _object_count ") + t.Assign + u' ' + k.Order + t.Term;
        // Basic needs the closing line even for a single statement; C and Pascal do not.
        if (d.Basic())
            out << QStringLiteral("  end if");
    }
    out << d.Pick({.C = "}", .Pascal = "  end;", .Basic = "end sub"}) << QString();
}

namespace {

// Process_TP_Press and Process_TP_Down: the resets, Get_Object and one block per used kind.
void WriteDispatch(TClassicGen& g, TLineFile& out, bool down)
{
    const TClassicDialect& d = g.D;
    // Only Down clears object_pressed. Press runs on each poll while the pen is down and leaves
    // the flag alone.
    if (down)
        out << Head(d, "Process_TP_Down", true) << d.Pick({.C = "", .Pascal = "  begin", .Basic = ""}) << TTok(d).Set(QStringLiteral("object_pressed"), "0");
    else if (d.C())
        out << QString() << Head(d, "Process_TP_Press", true);
    else
        out << QString() << Head(d, "Process_TP_Press", true) << d.Pick({.C = "", .Pascal = "  begin", .Basic = ""});
    // The resets have to come before the Get_Object call, which would otherwise have its fresh
    // hits wiped out.
    WriteExecResets(g, out);
    WriteGetObjectCall(g, out, false);
    // The blocks follow each other in table order inside the if that WriteGetObjectCall opened,
    // and WriteDispatchEnd closes it.
    for (const TKindText& k : UsedKinds(g)) {
        if (down)
            WriteOnDownBlock(g, k, out);
        else
            WriteOnPressBlock(d, k, out);
    }
    WriteDispatchEnd(d, out);
}

} // namespace

// Process_TP_Press runs on each poll with valid coordinates and only calls OnPressPtr; it neither
// draws nor changes the pressed object.
void WriteProcessTPPress(TClassicGen& g, TLineFile& out)
{
    WriteDispatch(g, out, false);
}

// Process_TP_Down runs once for each touch and is the routine that records the pressed object for
// the release.
void WriteProcessTPDown(TClassicGen& g, TLineFile& out)
{
    WriteDispatch(g, out, true);
}

void WriteProcessTPUp(TClassicGen& g, TLineFile& out)
{
    // The generated routine works in two parts: first the pressed object gets its normal look
    // back, wherever the pen is now, and then the object under the point gets its events.
    const TClassicDialect& d = g.D;
    const TTok t(d);
    const std::vector<TKindText> kinds = UsedKinds(g);
    out << Head(d, "Process_TP_Up", true) << d.Pick({.C = "", .Pascal = "  begin", .Basic = ""});
    // The switch is left out when no used kind repaints on a press. It comes before Get_Object
    // because it goes by PressedObject, not by the point, and so also covers a pen that slid off
    // the object before it was lifted.
    if (UsedKindsRepaintOnPress(g.Used())) {
        out << d.Pick({.C = "  switch (PressedObjectType) {", .Pascal = "    case PressedObjectType of", .Basic = "  select case PressedObjectType"});
        // Labels and images get no case; their type codes pass through the switch without effect.
        for (const TKindText& k : kinds)
            if (!k.Label)
                WriteRepaintCase(g, k, out);
        out << d.Pick({.C = "  }", .Pascal = "    end;", .Basic = "  end select"}) << QString();
    }
    // The constant label and image names are one blank longer.
    for (const TKindText& k : kinds)
        if (k.Label)
            out << t.Ind + PadRight(k.Exec + u' ', k.T.Kind % 2 == 0 ? 21 : 20) + t.Assign + QStringLiteral(" 0") + t.Term;
    // Get_Object runs after the switch, so a hit replaces the exec_ pointer that the switch may
    // have loaded for the same kind.
    WriteGetObjectCall(g, out, true);
    for (const TKindText& k : kinds)
        WriteReleaseBlock(g, k, out);
    // Reached when no release block has returned, for example with the pen lifted over an empty
    // place. The pressed object is forgotten here too, so it cannot turn a later release into a
    // click.
    out << d.Pick({.C = "  }", .Pascal = "      end;", .Basic = "  end if"}) << t.Ind + QStringLiteral("PressedObject ") + t.Assign + QStringLiteral(" 0") + t.Term
        << t.Ind + QStringLiteral("PressedObjectType ") + t.Assign + QStringLiteral(" -1") + t.Term
        << d.Pick({.C = "}", .Pascal = "  end;", .Basic = "end sub"}) << QString();
}

void WriteCheckTP(TClassicGen& g, TLineFile& out)
{
    // PenDown turns the polled contact into events. The first poll with contact and valid
    // coordinates calls Press and then Down, each later one only Press, and the first poll without
    // contact calls Up once. If reading the coordinates fails, nothing is called and PenDown stays
    // as it is.
    const TClassicDialect& d = g.D;
    const int controller = g.Env.Settings.TouchControllerKind();
    const QString& p = g.TouchLibPrefix;
    // The touch library's names differ with the controller: kind 1 has Press_Detect and
    // Get_Coordinates, kind 2 has PressDetect and GetLastCoordinates, and the others PressDetect
    // and GetCoordinates. The prefix goes in front of each.
    const QString detect = p + (controller == 1 ? QStringLiteral("Press_Detect") : QStringLiteral("PressDetect")) + QStringLiteral("()");
    const QString coordinates = p + (controller == 1   ? QStringLiteral("Get_Coordinates")
                                     : controller == 2 ? QStringLiteral("GetLastCoordinates")
                                                       : QStringLiteral("GetCoordinates"));
    // Process_TP_Up gets the Xcoord and Ycoord of the last successful reading, as there is no
    // position to read once the pen is up. In all three languages PenDown changes before Down or
    // Up is called, so the new state already holds while their handlers run.
    if (d.C())
        out << QStringLiteral("void Check_TP() {") << QStringLiteral("  if (") + detect + QStringLiteral(") {")
            << QStringLiteral("    if (") + coordinates + QStringLiteral("(&Xcoord, &Ycoord) == 0) {")
            << QStringLiteral("    // After a PRESS is detected read X-Y and convert it to Display dimensions space")
            << QStringLiteral("      Process_TP_Press(Xcoord, Ycoord);") << QStringLiteral("      if (PenDown == 0) {")
            << QStringLiteral("        PenDown = 1;") << QStringLiteral("        Process_TP_Down(Xcoord, Ycoord);")
            << QStringLiteral("      }") << QStringLiteral("    }") << QStringLiteral("  }")
            << QStringLiteral("  else if (PenDown == 1) {") << QStringLiteral("    PenDown = 0;")
            << QStringLiteral("    Process_TP_Up(Xcoord, Ycoord);") << QStringLiteral("  }") << QStringLiteral("}");
    else if (d.Pascal())
        out << QStringLiteral("procedure Check_TP();") << QStringLiteral("  begin")
            << QStringLiteral("    if (") + detect + QStringLiteral(") then") << QStringLiteral("      begin")
            << QStringLiteral("        if (") + coordinates + QStringLiteral("(@Xcoord, @Ycoord) = 0) then")
            << QStringLiteral("            // After a PRESS is detected read X-Y and convert it to Display dimensions space")
            << QStringLiteral("          begin") << QStringLiteral("            Process_TP_Press(Xcoord, Ycoord);")
            << QStringLiteral("            if PenDown = 0 then") << QStringLiteral("              begin")
            << QStringLiteral("                PenDown := 1;") << QStringLiteral("                Process_TP_Down(Xcoord, Ycoord);")
            << QStringLiteral("              end;") << QStringLiteral("          end;") << QStringLiteral("      end")
            << QStringLiteral("    else if PenDown = 1 then") << QStringLiteral("      begin")
            << QStringLiteral("        PenDown := 0;") << QStringLiteral("        Process_TP_Up(Xcoord, Ycoord);")
            << QStringLiteral("      end;") << QStringLiteral("  end;");
    else if (d.Basic())
        out << QStringLiteral("sub procedure Check_TP()") << QStringLiteral("  if (") + detect + QStringLiteral(") then")
            << QStringLiteral("    if (") + coordinates + QStringLiteral("(@Xcoord, @Ycoord) = 0) then")
            << QStringLiteral("    ' After a PRESS is detected read X-Y and convert it to Display dimensions space")
            << QStringLiteral("      Process_TP_Press(Xcoord, Ycoord)") << QStringLiteral("      if PenDown = 0 then")
            << QStringLiteral("        PenDown = 1") << QStringLiteral("        Process_TP_Down(Xcoord, Ycoord)")
            << QStringLiteral("      end if") << QStringLiteral("    end if") << QStringLiteral("  else")
            << QStringLiteral("    if PenDown = 1 then") << QStringLiteral("      PenDown = 0")
            << QStringLiteral("      Process_TP_Up(Xcoord, Ycoord)") << QStringLiteral("    end if") << QStringLiteral("  end if")
            << QStringLiteral("end sub");
}
