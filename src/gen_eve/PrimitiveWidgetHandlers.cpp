// The check box, the radio button and the progress bar drawn with primitives: positions computed by the emitted
// code, then boxes, circles, lines and positioned text.
#include "emit/ObjectKinds.h"
#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/DrawHandlerFrame.h"

using namespace eve_handlers;

namespace {

// The lines the three bodies write themselves, in the language's form.
class TBodyWriter {
public:
    // Generator and statement writer are held by reference, so a writer must not outlive the body
    // call that made it; A is a copy.
    TBodyWriter(TCodeGeneratorAbstract& gen, TEveStatements& s, const QString& a) : G(gen), D(gen.D), S(s), A(a) {}

    QString F(const char* field) const { return S.Field(A, QLatin1String(field)); }
    // Integer division as the language writes it in a field expression.
    QString Div() const { return D.Basic() ? QStringLiteral(" div ") : QStringLiteral("/"); }
    // "lhs = rhs;", Basic without ";", Pascal ":=". The left side carries its own padding.
    void Set(const QString& lhs, const QString& rhs) { S.Line(lhs + D.Assign() + u' ' + rhs + D.StatementEnd()); }
    // "if (cond)" in C, "if (cond) then" in Basic and Pascal.
    QString If(const QString& cond) const
    {
        // Callers pass the condition without its outer brackets, since both the opening and the
        // closing one are added here.
        return QStringLiteral("if (") + cond + (D.C() ? QStringLiteral(")") : QStringLiteral(") then"));
    }
    // A statement with a block: "if (cond) {", Basic "if (cond) then", Pascal "if (cond) then" and "begin".
    void Open(const QString& head)
    {
        // The head is written at the current depth and the indentation rises after it, so an Open
        // needs a later Close, with or without an Else between them, to bring the depth back.
        // Basic gets no opening line because its head already starts the block.
        if (D.C()) {
            S.Line(head + QStringLiteral(" {"));
        } else {
            S.Line(head);
            if (D.Pascal())
                S.Line(QStringLiteral("begin"));
        }
        G.Indent();
    }
    // The end of a block: "}", Basic `basic`, Pascal `pascal` ("end" before an else, "end;" otherwise).
    void Close(const QString& basic = QStringLiteral("end if"), const QString& pascal = QStringLiteral("end;"))
    {
        // The depth drops before the closing line goes out, so that it lines up with its head. The
        // defaults fit an if; a loop has to pass "wend" for Basic.
        G.Outdent();
        S.Line(D.Pick({.C = QStringLiteral("}"), .Pascal = pascal, .Basic = basic}));
    }
    // Between the two branches of an if with blocks: C "}" and "else {", Basic "else", Pascal "end", "else",
    // "begin".
    void Else(const QString& basicElse = QStringLiteral("else"))
    {
        // Pascal's "end" has no semicolon here, because one would finish the if statement and
        // leave the else without an if. The depth goes down for the lines between the branches and
        // up again, so one Close still ends the whole construct.
        G.Outdent();
        if (D.C()) {
            S.Line(QStringLiteral("}"));
            S.Line(QStringLiteral("else {"));
        } else if (D.Basic()) {
            S.Line(basicElse);
        } else {
            S.Line(QStringLiteral("end"));
            S.Line(QStringLiteral("else"));
            S.Line(QStringLiteral("begin"));
        }
        G.Indent();
    }
    // Of the operators only "==" is translated, through Equals of the dialect. Another operator
    // goes out as it stands, so it must be spelled alike in C, Pascal and Basic, as > and >= are.
    QString Test(const QString& field, const char* op, const QString& value) const
    {
        return S.Field(A, field) + u' ' + (QLatin1String(op) == QLatin1String("==") ? D.Equals() : QLatin1String(op)) + u' ' + value;
    }

    TCodeGeneratorAbstract& G;
    const TEveDialect& D;
    TEveStatements& S;
    const QString A;
};

// Builds the name of the solid brush constant from the library prefix: a prefix ABC gives
// _ABC_BRUSH_STYLE_SOLID.
QString Solid(TEveStatements& s) { return u'_' + s.Prefix() + QStringLiteral("_BRUSH_STYLE_SOLID"); }

// The caption beside the box of a check box or radio button: with left alignment the box at the object's left
// edge and the caption 4 pixels right of it; with any other alignment the caption at the left edge and the box
// at the right edge, as the design surface draws them.
void AlignmentBranches(TBodyWriter& w, const QString& textLeft, const QString& shapeName, const QString& leftShape,
                       const QString& otherShape)
{
    // Height doubles as the width of the box, which is square. With Left 10 and Height 20 a
    // left-aligned caption starts at 10+20+4 = 34. The two names come with their padding and have
    // to be locals that Locals declares for the kind.
    w.Open(w.If(w.Test(QStringLiteral("TextAlign"), "==", QStringLiteral("taLeft"))));
    w.Set(textLeft, w.F("Left") + u'+' + w.F("Height") + QStringLiteral("+4"));
    w.Set(shapeName, leftShape);
    w.Else();
    w.Set(textLeft, w.F("Left"));
    w.Set(shapeName, otherShape);
    w.Close();
    w.S.File().Empty();
}

// The font is set before the text height is asked for, because _Canvas_TextHeight takes no
// argument and so depends on the font in effect. Box, tick and caption follow in drawing order.
void CheckBoxBody(TCodeGeneratorAbstract& gen, TEveStatements& s, const QString& a, int kind)
{
    TBodyWriter w(gen, s, a);
    Statements(s.File(), {[&] { s.EmitPressBrush(a, kind); }, [&] { s.EmitPen(a); }, [&] { s.EmitFont(a); }, [&] { s.EmitTag(a); }});
    s.File().Empty();
    w.Set(QStringLiteral("textHeight  "), s.Prefix() + QStringLiteral("_Canvas_TextHeight()"));
    // Centres the caption vertically by halving the space left over: a Height of 30 and a text
    // height of 16 put it 7 pixels below Top.
    w.Set(QStringLiteral("textTop     "), w.F("Top") + QStringLiteral("+(") + w.F("Height") + QStringLiteral("-textHeight)") + w.Div() + u'2');
    w.Set(QStringLiteral("rectTop     "), w.F("Top"));
    // The tick keeps a fifth of the height free at the box edges, 8 pixels for a Height of 40.
    w.Set(QStringLiteral("checkOffset "), w.F("Height") + w.Div() + u'5');
    s.File().Empty();
    AlignmentBranches(w, QStringLiteral("textLeft "), QStringLiteral("rectLeft "), w.F("Left"),
                      w.F("Left") + u'+' + w.F("Width") + u'-' + w.F("Height"));
    // The box corners are inclusive, hence the -1: with rectLeft 10 and Height 20 the box covers
    // columns 10 to 29, which is 20 pixels.
    const QString height = w.F("Height");
    s.WriteScreenBoxRound({QStringLiteral("rectLeft"), QStringLiteral("rectTop"), QStringLiteral("rectLeft+") + height + QStringLiteral("-1"),
                           QStringLiteral("rectTop+") + height + QStringLiteral("-1"), w.F("Corner_Radius")});
    // The pen for the tick is set after the box is drawn, so the box keeps the object's own pen
    // width. The tick's width grows with the box, Height/8, so a Height of 40 gives 5.
    w.Open(w.If(w.F("Checked")));
    s.WritePen({height + w.Div() + u'8', w.F("Pen_Color"), w.F("Opacity")});
    const QString half = height + w.Div() + u'2';
    // Two lines that share their lowest point form the tick. For a box at 0,0 with Height 40 and
    // checkOffset 8 the first runs from 9,20 to 20,31 and the second from there to 31,9.
    s.WriteScreenLine({QStringLiteral("rectLeft+checkOffset+1"), QStringLiteral("rectTop+") + half, QStringLiteral("rectLeft+") + half,
                       QStringLiteral("rectTop+") + height + QStringLiteral("-checkOffset-1")});
    s.WriteScreenLine({QStringLiteral("rectLeft+") + half, QStringLiteral("rectTop+") + height + QStringLiteral("-checkOffset-1"),
                       QStringLiteral("rectLeft+") + height + QStringLiteral("-checkOffset-1"), QStringLiteral("rectTop+checkOffset+1")});
    w.Close();
    s.File().Empty();
    s.WriteScreenTextPos(s.ConstSuffix(kind), {QStringLiteral("textLeft"), QStringLiteral("textTop"), w.F("Caption")});
}

// The outer circle takes its brush from Press_Color or Background_Color, which leaves the Color
// field free for the inner dot of a checked button.
void RadioButtonBody(TCodeGeneratorAbstract& gen, TEveStatements& s, const QString& a, int kind)
{
    TBodyWriter w(gen, s, a);
    Statements(s.File(), {[&] { s.EmitPressBrushOf(a, kind, QStringLiteral("Press_Color"), QStringLiteral("Background_Color")); },
                          [&] { s.EmitPen(a); }, [&] { s.EmitFont(a); }, [&] { s.EmitTag(a); }});
    s.File().Empty();
    const QString height = w.F("Height");
    w.Set(QStringLiteral("textHeight    "), s.Prefix() + QStringLiteral("_Canvas_TextHeight()"));
    w.Set(QStringLiteral("textTop       "), w.F("Top") + QStringLiteral("+(") + height + QStringLiteral("-textHeight)") + w.Div() + u'2');
    // These lines have an order: the centre, and later its left position, read cOuterRadius, so
    // the radius must be computed first. The dot's radius is half the height less a fifth of it: a
    // Height of 40 gives 20 for the ring and 20-8 = 12 for the dot.
    w.Set(QStringLiteral("cOuterRadius  "), height + w.Div() + u'2');
    w.Set(QStringLiteral("cInnerRadius  "), height + w.Div() + QStringLiteral("2-") + height + w.Div() + u'5');
    w.Set(QStringLiteral("cCenterTop    "), w.F("Top") + QStringLiteral("+cOuterRadius"));
    s.File().Empty();
    // The shape passed here is a centre and not a left edge, so it is moved inward by the radius.
    // With Left 10, Width 100 and Height 40 it is 30 for a left-aligned caption and 90 otherwise.
    AlignmentBranches(w, QStringLiteral("textLeft     "), QStringLiteral("cCenterLeft  "), w.F("Left") + QStringLiteral("+cOuterRadius"),
                      w.F("Left") + u'+' + w.F("Width") + QStringLiteral("-cOuterRadius"));
    s.WriteScreenCircle({QStringLiteral("cCenterLeft"), QStringLiteral("cCenterTop"), QStringLiteral("cOuterRadius")});
    // The brush changes only after the outer circle is drawn; set earlier, it would fill the ring
    // with the dot's colour. Both circles use the same centre.
    w.Open(w.If(w.F("Checked")));
    s.WriteBrushSingleColor({Solid(s), w.F("Color"), w.F("Opacity")});
    s.WriteScreenCircle({QStringLiteral("cCenterLeft"), QStringLiteral("cCenterTop"), QStringLiteral("cInnerRadius")});
    w.Close();
    s.File().Empty();
    s.WriteScreenTextPos(s.ConstSuffix(kind), {QStringLiteral("textLeft"), QStringLiteral("textTop"), w.F("Caption")});
}

// The bar's share in percent. A range of Max <= Min leaves it 0 (no division by zero); a position at or below
// Min gives 0 and one at or above Max 100, so the difference never wraps in unsigned arithmetic and the
// quotient always fits the 16-bit relPos of the small targets.
void RelativePosition(TBodyWriter& w)
{
    const TEveDialect& d = w.D;
    TEveStatements& s = w.S;
    // Each field is widened to 32 bits before the arithmetic, because the difference times 100
    // soon passes 16 bits: a difference of 2000 already gives 200000.
    auto asLong = [&](const char* field) {
        return d.C() ? QStringLiteral("(long)") + w.F(field) : QStringLiteral("longint(") + w.F(field) + u')';
    };
    // Multiplying before dividing keeps the fraction that integer division would lose. Min 20, Max
    // 70 and Position 30 give (10*100)/50 = 20.
    const QString share = QStringLiteral("((") + asLong("Position") + u'-' + asLong("Min") + QStringLiteral(")*100)") + (d.Basic() ? QStringLiteral(" div ") : QStringLiteral("/"))
                          + u'(' + asLong("Max") + u'-' + asLong("Min") + u')';
    const QString position = QStringLiteral("Position");
    // The starting value is also the result for the cases without a branch below: an empty range,
    // and a position not above Min.
    w.Set(QStringLiteral("relPos "), QStringLiteral("0"));
    w.Open(w.If(w.Test(QStringLiteral("Max"), ">", w.F("Min"))));
    s.Line(w.If(w.Test(position, ">=", w.F("Max"))));
    // Pascal gets no semicolon after the 100, because an else follows directly.
    s.Deeper(QStringLiteral("relPos ") + d.Assign() + (d.C() ? QStringLiteral(" 100;") : QStringLiteral(" 100")));
    const QString above = w.If(w.Test(position, ">", w.F("Min")));
    // Basic gets a nested if inside the else branch, so two "end if" lines are needed: the first
    // ends the inner test, the second the outer one. C and Pascal chain the second test onto the
    // else line.
    if (d.Basic()) {
        s.Line(QStringLiteral("else"));
        w.G.Indent();
        s.Line(above);
        s.Deeper(QStringLiteral("relPos = ") + share);
        s.Line(QStringLiteral("end if"));
        w.G.Outdent();
        s.Line(QStringLiteral("end if"));
    } else {
        s.Line(QStringLiteral("else ") + above);
        s.Deeper(QStringLiteral("relPos ") + d.Assign() + u' ' + share + u';');
    }
    w.Close();
}

// Paints the whole bar in the background colour first, then the filled share over it, then the
// optional text on top. The share computed by RelativePosition drives both the filled width and
// the percentage text.
void ProgressBarBody(TCodeGeneratorAbstract& gen, TEveStatements& s, const QString& a)
{
    TBodyWriter w(gen, s, a);
    const TEveDialect& d = gen.D;
    // The TRect member is spelled Left_ in Basic, so each emitted use of it has to go through this
    // name or write the Basic form itself.
    const QString left = d.Basic() ? QStringLiteral("Left_") : QStringLiteral("Left");
    const QString rectLeft = QStringLiteral("rect.") + left;
    Statements(s.File(), {[&] { s.WriteBrushSingleColor({Solid(s), w.F("Background_Color"), w.F("Opacity")}); }, [&] { s.EmitPen(a); },
                          [&] { s.EmitTag(a); }, [&] {
                              s.WriteScreenBoxRound({w.F("Left"), w.F("Top"), w.F("Left") + u'+' + w.F("Width") + QStringLiteral("-1"),
                                                     w.F("Top") + u'+' + w.F("Height") + QStringLiteral("-1"), w.F("Corner_Radius")});
                          }});
    s.File().Empty();
    RelativePosition(w);
    // At 0 percent the filled part is skipped altogether. The text below lies outside this block
    // and is therefore still drawn.
    w.Open(w.If(QStringLiteral("relPos > 0")));
    s.WriteBrushSingleColor({Solid(s), w.F("Color"), w.F("Opacity")});
    s.File().Empty();
    // Half the pen width, rounded up by the next test, keeps the filled part clear of the border:
    // Pen_Width 3 gives 1 and then 2, Pen_Width 4 gives 2.
    w.Set(QStringLiteral("offset "), w.F("Pen_Width") + w.Div() + u'2');
    s.Line(w.If(w.F("Pen_Width") + (d.C() ? QStringLiteral("%2") : QStringLiteral(" mod 2"))));
    s.Deeper(d.Pick({.C = QStringLiteral("offset++;"), .Pascal = QStringLiteral("Inc(offset);"), .Basic = QStringLiteral("inc(offset)")}));
    s.EndIf();
    s.File().Empty();
    // The filled part starts after the rounded corner as well as the border, so its own nearly
    // square corners do not reach into the curve. Top and Height need the border offset alone.
    w.Set(rectLeft + QStringLiteral("   "), w.F("Left") + u'+' + w.F("Corner_Radius") + QStringLiteral("+offset"));
    w.Set(QStringLiteral("rect.Top    "), w.F("Top") + QStringLiteral("+offset"));
    w.Set(QStringLiteral("rect.Height "), w.F("Height") + QStringLiteral("-2*offset"));
    s.File().Empty();
    // This text ends with one closing bracket more than it opens; the extra one closes the cast
    // put in front of it below. With Width 200, Corner_Radius 5 and offset 2 the full inner width
    // is 200-2*7 = 186, so relPos 50 gives 93.
    const QString inner = QStringLiteral("relPos*(") + w.F("Width") + QStringLiteral("-2*(") + w.F("Corner_Radius") + QStringLiteral("+offset)))");
    w.Set(QStringLiteral("rect.Width  "), d.C() ? QStringLiteral("(long)(") + inner + QStringLiteral("/100")
                                                : QStringLiteral("longint(") + inner + w.Div() + QStringLiteral("100"));
    s.File().Empty();
    // The list holds expressions and not values, so the same text draws the whole share in the
    // smooth case and each block in the loop, where the emitted code changes rect between the
    // draws.
    const QStringList segment{rectLeft, QStringLiteral("rect.Top"), rectLeft + QStringLiteral("+rect.Width-1"), QStringLiteral("rect.Top+rect.Height-1"),
                              QStringLiteral("1")};
    w.Open(w.If(w.F("Smooth")));
    s.WriteScreenRectangleRound(segment);
    w.Else(QStringLiteral("else "));
    // The share's width must be saved in cntPos before rect.Width is overwritten with the width of
    // one block.
    w.Set(QStringLiteral("cntPos     "), QStringLiteral("rect.Width"));
    w.Set(QStringLiteral("rect.Width "), QStringLiteral("RECTWIDTH"));
    s.File().Empty();
    // Blocks of 8 pixels with gaps of 2 are drawn until the share is used up. A width of 25 gives
    // blocks of 8, 8 and 5, with cntPos going 25, 15, 5, -2. It has to be signed, as the last step
    // can go below zero.
    w.Open(d.Pick({.C = QStringLiteral("while (cntPos > 0)"), .Pascal = QStringLiteral("while (cntPos > 0) do"), .Basic = QStringLiteral("while (cntPos > 0)")}));
    // The last block is cut to the pixels that remain, so the fill does not run past the share.
    if (d.Pascal()) {
        s.Line(QStringLiteral("if (cntPos < rect.Width) then"));
        s.Deeper(QStringLiteral("rect.Width := cntPos;"));
    } else {
        w.Open(w.If(QStringLiteral("cntPos < rect.Width")));
        w.Set(QStringLiteral("rect.Width "), QStringLiteral("cntPos"));
        w.Close();
    }
    s.WriteScreenRectangleRound(segment);
    s.Line(d.Pick({.C = QStringLiteral("cntPos    -= rect.Width+RECTSPACING;"), .Pascal = QStringLiteral("cntPos    := cntPos - (rect.Width+RECTSPACING);"),
                  .Basic = QStringLiteral("cntPos     = cntPos - (rect.Width+RECTSPACING)")}));
    s.Line(d.Pick({.C = QStringLiteral("rect.Left += rect.Width+RECTSPACING;"), .Pascal = QStringLiteral("rect.Left := rect.Left + (rect.Width+RECTSPACING);"),
                  .Basic = QStringLiteral("rect.Left_ = rect.Left_ + rect.Width+RECTSPACING")}));
    // These three calls end the loop, the branch for separate blocks and the test of relPos, in
    // that order. Pascal can leave out the semicolon after the first two because another "end"
    // follows each.
    w.Close(QStringLiteral("wend"), QStringLiteral("end"));
    w.Close(QStringLiteral("end if "), QStringLiteral("end"));
    w.Close();
    s.File().Empty();
    // The font is set in this branch since only the text needs it, and before the text is measured
    // further down.
    w.Open(w.If(w.F("Show_Position")));
    s.EmitFont(a);
    w.Open(w.If(w.F("Show_Percentage")));
    s.Line(QStringLiteral("IntToStr(relPos, str)") + d.StatementEnd());
    s.Line(d.Pick({.C = QStringLiteral("strcat(str, \"\\%\");"), .Pascal = QStringLiteral("strcat(str, '%');"), .Basic = QStringLiteral("strcat(str, \"%\")")}));
    // C gets "} else {" on one line here, so the depth is changed by hand instead of through Else,
    // which would write two lines.
    if (d.C()) {
        gen.Outdent();
        s.Line(QStringLiteral("} else {"));
        gen.Indent();
    } else {
        w.Else();
    }
    s.Line(QStringLiteral("IntToStr(") + w.F("Position") + QStringLiteral(", str)") + d.StatementEnd());
    w.Close();
    // Leading blanks go before the text is measured; otherwise they would count in its width and
    // push the visible digits off centre.
    s.Line(QStringLiteral("Ltrim(str)") + d.StatementEnd());
    s.File().Empty();
    const QString str = d.C() ? QStringLiteral("str") : QStringLiteral("@str");
    // Width and height must be known before Top and Left, which use them for centring: a bar Width
    // of 100 and a text of 30 start the text at Left+35.
    w.Set(QStringLiteral("text.Width  "), s.Prefix() + QStringLiteral("_Canvas_TextWidth(") + str + u')');
    w.Set(QStringLiteral("text.Height "), s.Prefix() + QStringLiteral("_Canvas_TextHeight()"));
    w.Set(QStringLiteral("text.Top    "), w.F("Top") + QStringLiteral("+(") + w.F("Height") + QStringLiteral("-text.Height)") + w.Div() + u'2');
    w.Set(QStringLiteral("text.") + left + QStringLiteral("   "), w.F("Left") + QStringLiteral("+(") + w.F("Width") + QStringLiteral("-text.Width)") + w.Div() + u'2');
    s.WriteScreenTextPos(QString(), {QStringLiteral("text.") + left, QStringLiteral("text.Top"), str});
    w.Close();
}

// The names declared here must match those the body functions write into their statements, so a
// local renamed or added there needs the same change in all three languages.
QStringList Locals(const TEveDialect& d, int kind)
{
    using TLocals = TByLanguage<QStringList>;
    static const TLocals checkBox{
        .C = {"unsigned char textHeight;", "unsigned int  textLeft;", "unsigned int  textTop;", "unsigned int  rectLeft;",
              "unsigned int  rectTop;", "unsigned int  checkOffset;"},
        .Pascal = {"var textHeight:  byte;", "var textLeft:    word;", "var textTop:     word;", "var rectLeft:    word;",
                   "var rectTop:     word;", "var checkOffset: word;"},
        .Basic = {"dim textHeight as byte", "dim textLeft as word", "dim textTop as word", "dim rectLeft as word",
                  "dim rectTop as word", "dim checkOffset as word"}};
    static const TLocals radio{
        .C = {"unsigned char textHeight;", "unsigned int  textLeft;", "unsigned int  textTop;", "unsigned int  cCenterLeft;",
              "unsigned int  cCenterTop;", "unsigned int  cOuterRadius;", "unsigned int  cInnerRadius;"},
        .Pascal = {"var textHeight:   byte;", "var textLeft:     word;", "var textTop:      word;", "var cCenterLeft:  word;",
                   "var cCenterTop:   word;", "var cOuterRadius: word;", "var cInnerRadius: word;"},
        .Basic = {"dim textHeight as byte", "dim textLeft as word", "dim textTop as word", "dim cCenterLeft as word",
                  "dim cCenterTop as word", "dim cOuterRadius as word", "dim cInnerRadius as word"}};
    // relPos and cntPos are signed while offset is not. The block width and gap used by the loop
    // of separate blocks are declared here too, as constants of the emitted handler.
    static const TLocals bar{
        .C = {"signed   int  relPos;", "signed   int  cntPos;", "unsigned int  offset;", "TRect         text;",
              "TRect         rect;", "unsigned char str[10];", "const    char RECTWIDTH   = 8;",
              "const    char RECTSPACING = 2;"},
        .Pascal = {"var relPos: integer;", "var cntPos: integer;", "var offset: word;", "var text:   TRect;",
                   "var rect:   TRect;", "var str:    array[10] of char;", "const RECTWIDTH:   byte = 8;",
                   "const RECTSPACING: byte = 2;"},
        .Basic = {"dim relPos as integer", "dim cntPos as integer", "dim offset as word", "dim text   as TRect",
                  "dim rect   as TRect", "dim str    as char[10]", "const RECTWIDTH   = 8", "const RECTSPACING = 2"}};
    // A kind other than 21 or 22 gets the progress bar's locals, so the caller has to filter the
    // kinds first.
    return d.Of(kind == 21 ? checkBox : kind == 22 ? radio : bar);
}

} // namespace

bool eve_handlers::EmitPrimitiveWidgetHandler(TCodeGeneratorAbstract& gen, TLineFile& file, int kind)
{
    // For another kind nothing is written, and false tells the caller that the handler is still to
    // be emitted.
    if (!Among(kind, {21, 22, 23}))
        return false;
    const QStringList locals = Locals(gen.D, kind);
    if (kind == 21)
        Frame(gen, file, kind, false, locals, [&](TEveStatements& s, const QString& a) { CheckBoxBody(gen, s, a, kind); }, {false, false});
    else if (kind == 22)
        Frame(gen, file, kind, false, locals, [&](TEveStatements& s, const QString& a) { RadioButtonBody(gen, s, a, kind); }, {true, false});
    else
        Frame(gen, file, kind, false, locals, [&](TEveStatements& s, const QString& a) { ProgressBarBody(gen, s, a); }, {false, true});
    return true;
}
