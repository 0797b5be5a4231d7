// The co-processor scroll bar, toggle and slider, and the animated kinds: spinner, screen saver and sketch. A
// screen runs at most one co-processor animation, named by its EveAnimation entry; an animated kind draws its
// animated part only while it is that animation.
#include "emit/ObjectKinds.h"
#include "emit/RoutineTemplate.h"
#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/DrawHandlerFrame.h"
#include "gen_eve/DrawHandlers.h"

using namespace eve_handlers;

namespace {

// Builds the name of a constant in the generated program: a prefix of XY gives
// "_XY_BRUSH_STYLE_SOLID". The constant has to exist in the library that the generated code is
// built against.
QString Solid(TEveStatements& s) { return u'_' + s.Prefix() + QStringLiteral("_BRUSH_STYLE_SOLID"); }

// Lists the statement groups with the drawing command last, since brush, range, value, size, tag
// and options are the state that command draws with. A new group belongs before EmitScrollBarCP.
void ScrollBarBody(TEveStatements& s, const QString& a, int kind)
{
    Statements(s.File(), {[&] { s.EmitPressDualBrush(a, kind); }, [&] { s.EmitRange(a); }, [&] { s.EmitValue(a); }, [&] { s.EmitSize(a); },
                          [&] { s.EmitTag(a); }, [&] { s.EmitDrawingOptions(a, kind); }, [&] { s.EmitScrollBarCP(a); }});
}

// Differs from the scroll bar in naming its three colour fields explicitly and in writing a pen of
// width 1 from Color and Opacity. It emits no size group, so range and value alone place the
// thumb.
void SliderBody(TEveStatements& s, const QString& a, int kind)
{
    Statements(s.File(), {[&] {
                              s.EmitPressDualBrushOf(a, kind, QStringLiteral("Press_Color"), QStringLiteral("Background_Color"),
                                                     QStringLiteral("Thumb_Color"));
                          },
                          [&] { s.WritePen({QStringLiteral("1"), s.Field(a, QStringLiteral("Color")), s.Field(a, QStringLiteral("Opacity"))}); },
                          [&] { s.EmitRange(a); }, [&] { s.EmitValue(a); }, [&] { s.EmitTag(a); }, [&] { s.EmitDrawingOptions(a, kind); },
                          [&] { s.EmitSliderCP(a); }});
}

// Has a font group in place of the range and value groups of the other two, because a toggle
// carries text and no numeric position.
void ToggleBody(TEveStatements& s, const QString& a, int kind)
{
    Statements(s.File(), {[&] { s.EmitPressDualBrush(a, kind); }, [&] { s.EmitFont(a); }, [&] { s.EmitTag(a); },
                          [&] { s.EmitDrawingOptions(a, kind); }, [&] { s.EmitToggleCP(a); }});
}

// C: the test whether the object is the screen's animation ("if (*" or, the spinner, "if(*").
QString AnimationTest(const TCodeGeneratorAbstract& gen, const QString& a, bool blank)
{
    // EveAnimation is dereferenced once and the result compared with the object's address, so the
    // generated test is about identity, not contents. The text ends with an open brace that the
    // caller must close. `blank` changes only the spacing of the output.
    return (blank ? QStringLiteral("if (*") : QStringLiteral("if(*")) + gen.FScreenAccessor + QStringLiteral("EveAnimation == (unsigned short*)") + a
           + QStringLiteral(") {");
}

// The test that the object is the screen's animation (Basic and Pascal with the animation pointer's local), then
// the object's tag and an empty line; the caller continues two levels in.
void EmitAnimationCheck(TCodeGeneratorAbstract& gen, TEveStatements& s, const QString& a, bool cBlank)
{
    // Expects indent level 0, as Head leaves it, and ends at level 2 in all three languages: one
    // level for the routine body, one for the test. The caller must therefore outdent twice and
    // write both closings itself.
    if (gen.D.C()) {
        gen.Indent();
        s.Line(AnimationTest(gen, a, cBlank));
    } else if (gen.D.Basic()) {
        // The local is declared at level 0, directly under the routine's head, before the body is
        // indented.
        s.Line(QStringLiteral("dim animationPtr as ^TBytePtr"));
        gen.Indent();
        s.File().Empty();
        s.Line(QStringLiteral("animationPtr = ") + gen.FScreenAccessor + QStringLiteral("EveAnimation"));
        s.Line(QStringLiteral("if (animationPtr^ = TBytePtr(") + a + QStringLiteral(")) then"));
    } else {
        s.Line(QStringLiteral("var animationPtr : ^TBytePtr;"));
        s.Line(QStringLiteral("begin"));
        gen.Indent();
        s.Line(QStringLiteral("animationPtr := ") + gen.FScreenAccessor + QStringLiteral("EveAnimation;"));
        s.Line(QStringLiteral("if(animationPtr^ = TBytePtr(") + a + QStringLiteral(")) then"));
        // This begin is needed because several statements follow under the test; each Pascal
        // caller writes the matching end.
        s.Line(QStringLiteral("begin"));
    }
    gen.Indent();
    // The tag is written inside the test, so an object that is not the current animation emits no
    // tag when its routine runs.
    s.EmitTag(a);
    s.File().Empty();
}

// The head of a handler without the ordinary frame: C "<result> Draw<K>(<T> *A) {", Basic "sub <what> Draw<K>( dim
// A as <T>Ptr)<after>", Pascal "<what> Draw<K>(A: <T>Ptr)<after>;".
void Head(TCodeGeneratorAbstract& gen, TEveStatements& s, int kind, const QString& cResult, const QString& what, const QString& after)
{
    // For a kind named Foo the parameter becomes AFoo. Callers rebuild the same name from
    // ObjectKindName to address fields, so both places must keep the same rule.
    const QString k = ObjectKindName(kind), t = ObjectTypeName(kind), a = u'A' + k;
    // The level is reset rather than outdented, so a routine starts in the first column whatever
    // the preceding output left behind.
    gen.SetIndentLevel(0);
    s.File().Empty();
    // C uses only `cResult`, while Pascal and Basic use `what` and `after`. A function's return
    // type travels in `after`, for instance " : byte", and Pascal's semicolon is added here, so
    // callers must not include one.
    s.Line(gen.D.Pick({.C = cResult + QStringLiteral(" Draw") + k + u'(' + t + QStringLiteral(" *") + a + QStringLiteral(") {"),
                      .Pascal = what + QStringLiteral(" Draw") + k + u'(' + a + QStringLiteral(": ") + t + QStringLiteral("Ptr)") + after + u';',
                      .Basic = QStringLiteral("sub ") + what + QStringLiteral(" Draw") + k + QStringLiteral("( dim ") + a + QStringLiteral(" as ") + t
                          + QStringLiteral("Ptr)") + after}));
}

// The screen saver: drawn only while it is the screen's animation, and then only a picture other than a JPEG.
void EmitDrawEveScreenSaver(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const TEveDialect& d = gen.D;
    const int kind = 35;
    const QString a = u'A' + ObjectKindName(kind), p = gen.FLibraryPrefix;
    TEveStatements s(gen, file);
    Head(gen, s, kind, QStringLiteral("void"), QStringLiteral("procedure"), QString());
    EmitAnimationCheck(gen, s, a, true);
    // The opening of the condition is shared; only the comparison operator and the block opening
    // differ, C taking != and a brace, the others <> and then.
    const QString picture = QStringLiteral("if (") + s.Field(a, QStringLiteral("Picture_Type"));
    if (d.C()) {
        s.Line(picture + QStringLiteral(" != _") + p + QStringLiteral("_BITMAP_FORMAT_JPEG) {"));
    } else {
        s.Line(picture + QStringLiteral(" <> _") + p + QStringLiteral("_BITMAP_FORMAT_JPEG) then"));
        // Two statements depend on the picture test, so Pascal needs a block here; without it the
        // screen saver command would also run for a JPEG.
        if (d.Pascal())
            s.Line(QStringLiteral("begin"));
    }
    gen.Indent();
    // The first argument selects the variant for pictures held in external resources; an empty
    // string selects the ordinary one.
    s.WriteBitmapFullSize(gen.FExternalResources ? QStringLiteral("Ext") : QString(),
                          {QStringLiteral("0"), s.Field(a, QStringLiteral("Picture_Name")), s.Field(a, QStringLiteral("Source")),
                           s.Field(a, QStringLiteral("Blend_Color")), s.Field(a, QStringLiteral("Opacity"))});
    s.Line(p + QStringLiteral("_Screen_ScreenSaverCP()") + d.StatementEnd());
    gen.Outdent();
    // Unwinds from level 3 to 0: picture test, animation test, routine. Pascal's first end needs
    // no semicolon because another end follows it directly.
    s.Line(d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end"), .Basic = QStringLiteral("end if")}));
    gen.Outdent();
    s.Line(d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end if")}));
    gen.Outdent();
    s.Line(d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end sub")}));
}

// The spinner: drawn only while it is the screen's animation; then it answers 1, else 0.
void EmitDrawEveSpinner(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const TEveDialect& d = gen.D;
    const int kind = 34;
    const QString a = u'A' + ObjectKindName(kind);
    TEveStatements s(gen, file);
    Head(gen, s, kind, QStringLiteral("char"), QStringLiteral("function"), d.Basic() ? QStringLiteral(" as byte") : QStringLiteral(" : byte"));
    EmitAnimationCheck(gen, s, a, false);
    // Passes a fixed 255 in the position where the sketch passes its Opacity field, so the
    // spinner's brush does not follow an object setting.
    s.WriteBrushSingleColor({Solid(s), s.Field(a, QStringLiteral("Color")), QStringLiteral("255")});
    if (!d.Pascal())
        file.Empty();
    s.WriteCPGraphicsSpinner({s.Field(a, QStringLiteral("Style")), s.Field(a, QStringLiteral("Scale"))});
    s.WriteScreenSpinnerCP({s.Field(a, QStringLiteral("Left")), s.Field(a, QStringLiteral("Top"))});
    // C can leave from inside the test, so it returns 1 there and reaches "return 0;" only when
    // the test fails. No else is generated, and the rest of this method serves Pascal and Basic
    // only.
    if (d.C()) {
        s.Line(QStringLiteral("return 1;"));
        gen.Outdent();
        s.Line(QStringLiteral("}"));
        s.Line(QStringLiteral("return 0;"));
        gen.Outdent();
        s.Line(QStringLiteral("}"));
        return;
    }
    // Pascal and Basic assign Result instead of returning, so both outcomes need a branch of their
    // own.
    s.Line(QStringLiteral("Result ") + d.Assign() + QStringLiteral(" 1") + d.StatementEnd());
    gen.Outdent();
    // The end carries no semicolon: in Pascal one before else would terminate the if and leave the
    // else without a partner.
    if (d.Pascal())
        s.Line(QStringLiteral("end"));
    s.Line(QStringLiteral("else"));
    s.Deeper(QStringLiteral("Result ") + d.Assign() + QStringLiteral(" 0") + d.StatementEnd());
    if (d.Basic())
        s.Line(QStringLiteral("end if"));
    gen.Outdent();
    s.Line(d.Basic() ? QStringLiteral("end sub") : QStringLiteral("end;"));
}

// An "if" whose block the language closes: C "if(cond) {", Basic "if(cond) then", Pascal "if(cond) then" and,
// with `begin`, "begin".
void OpenIf(TCodeGeneratorAbstract& gen, TEveStatements& s, const QString& cond, bool begin)
{
    // Leaves the indent one level deeper; the caller outdents and writes the closing. Passing
    // false for `begin` is valid only when the body is a single statement, since Pascal would
    // otherwise run the later statements unconditionally.
    s.Line(QStringLiteral("if(") + cond + (gen.D.C() ? QStringLiteral(") {") : QStringLiteral(") then")));
    if (begin && gen.D.Pascal())
        s.Line(QStringLiteral("begin"));
    gen.Indent();
}

// The sketch: clears its bitmap memory when asked, draws its background with a border or only a border, shows
// its bitmap in the drawing area and, while it is the screen's animation, runs the co-processor's sketch
// command over that area.
void EmitDrawEveSketch(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    const TEveDialect& d = gen.D;
    const int kind = 36;
    const QString a = u'A' + ObjectKindName(kind), p = gen.FLibraryPrefix;
    TEveStatements s(gen, file);
    auto f = [&](const char* field) { return s.Field(a, QLatin1String(field)); };
    Head(gen, s, kind, QStringLiteral("void"), QStringLiteral("procedure"), QString());
    const QString config = u'T' + p + QStringLiteral("BmpConfig");
    // The three languages place their locals differently, but each path leaves the indent at level
    // 1, which the statements after this branch rely on.
    if (d.C()) {
        gen.Indent();
        s.Line(config + QStringLiteral(" bmpCfg;"));
        s.Line(QStringLiteral("int sketchBmpX, sketchBmpY;"));
        s.Line(QString());
    } else {
        s.Line(d.Basic() ? QStringLiteral("dim") : QStringLiteral("var"));
        gen.Indent();
        const QString sep = d.Basic() ? QStringLiteral(" as ") : QStringLiteral(" : ");
        s.Line(QStringLiteral("bmpCfg") + sep + config + d.StatementEnd());
        s.Line(QStringLiteral("sketchBmpX, sketchBmpY") + sep + QStringLiteral("integer") + d.StatementEnd());
        // Declared only for Pascal and Basic, which copy the screen's animation pointer before
        // comparing it; C dereferences it within the condition.
        s.Line(QStringLiteral("animationPtr") + sep + QStringLiteral("^TBytePtr") + d.StatementEnd());
        if (d.Basic()) {
            s.Line(QString());
        } else {
            gen.Outdent();
            s.Line(QStringLiteral("begin"));
            gen.Indent();
        }
    }
    const QString at = d.AddrOf();
    // Has to come first: the clearing below takes its size from bmpCfg, and the drawing takes its
    // position from sketchBmpX and sketchBmpY.
    s.WriteGetEveSketchBmpCfgCall(a, at + QStringLiteral("sketchBmpX"), at + QStringLiteral("sketchBmpY"), QStringLiteral("bmpCfg"));
    file.Empty();
    const QString ne = d.C() ? QStringLiteral(" != 0") : QStringLiteral(" <> 0");
    // Stands before the Visible test, so a hidden sketch is cleared too. Basic spells the field
    // Clear_, and the single statement inside lets Pascal do without begin and end.
    OpenIf(gen, s, a + d.Deref() + (d.Basic() ? QStringLiteral("Clear_") : QStringLiteral("Clear")) + ne, false);
    // The byte count is line stride times height. The stride is widened before multiplying because
    // the product can exceed 16 bits: a stride of 480 and a height of 272 give 130560, above
    // 65535.
    s.Line(p + QStringLiteral("_CP_CmdMemZero(") + f("Source") + QStringLiteral(", ")
           + d.Pick({.C = QStringLiteral("(unsigned long)bmpCfg.Layout.LineStride"), .Pascal = QStringLiteral("dword(bmpCfg.Layout.LineStride)"),
                    .Basic = QStringLiteral("longword(bmpCfg.Layout.LineStride)")})
           + QStringLiteral(" * bmpCfg.Layout.Height)") + d.StatementEnd());
    gen.Outdent();
    if (!d.Pascal())
        s.Line(d.C() ? QStringLiteral("}") : QStringLiteral("end if"));
    file.Empty();
    // Everything from the tag to the final bitmap lies in this block, so a hidden sketch draws
    // nothing and writes no tag.
    OpenIf(gen, s, f("Visible") + ne, true);
    s.EmitTag(a);
    file.Empty();
    const QString right = f("Left") + QStringLiteral(" + ") + f("Width"), bottom = f("Top") + QStringLiteral(" + ") + f("Height");
    const QStringList pen{f("Pen_Width"), f("Pen_Color"), f("Opacity")};
    // An opaque sketch gets a filled box with the pen as its outline. A transparent one falls to
    // the else branch, which sets no brush and draws border lines only when the pen has a width.
    OpenIf(gen, s, f("Transparent") + (d.C() ? QStringLiteral(" == 0") : QStringLiteral(" = 0")), true);
    s.WriteBrushSingleColor({Solid(s), f("Background_Color"), f("Opacity")});
    s.WritePen(pen);
    // The box ends on the last column and row inside the object: Left 10 and Width 100 give a
    // right edge of 109.
    s.WriteScreenBox({f("Left"), f("Top"), right + QStringLiteral(" - 1"), bottom + QStringLiteral("-1")});
    gen.Outdent();
    // Basic writes nothing here because its if stays open for the else that follows; Pascal's end
    // again omits the semicolon before else.
    if (d.C())
        s.Line(QStringLiteral("}"));
    else if (d.Pascal())
        s.Line(QStringLiteral("end"));
    const QString penTest = QStringLiteral("else if(") + f("Pen_Width") + QStringLiteral(" > 0)");
    s.Line(penTest + (d.C() ? QStringLiteral(" {") : QStringLiteral(" then")));
    if (d.Pascal())
        s.Line(QStringLiteral("begin"));
    // Basic's else-if is an if inside the else branch, its lines one level deeper still.
    const int borderLevel = d.Basic() ? 2 : 1;
    gen.SetIndentLevel(gen.FIndentLevel + borderLevel);
    s.WritePen(pen);
    // Top, right, bottom and left edges are separate lines, which keeps the interior untouched for
    // a transparent sketch.
    s.WriteScreenLine({f("Left"), f("Top"), right, f("Top")});
    s.WriteScreenLine({right, f("Top"), right, bottom});
    s.WriteScreenLine({f("Left"), bottom, right, bottom});
    s.WriteScreenLine({f("Left"), f("Top"), f("Left"), bottom});
    gen.SetIndentLevel(gen.FIndentLevel - borderLevel);
    if (d.Basic()) {
        // Basic needs two closings, the deeper one for the if nested in the else branch and the
        // outer one for the Transparent test.
        s.Deeper(QStringLiteral("end if"));
        s.Line(QStringLiteral("end if"));
    } else {
        s.Line(d.C() ? QStringLiteral("}") : QStringLiteral("end;"));
    }
    file.Empty();
    s.WriteCanvasBitmap(QStringLiteral("0"), QStringLiteral("bmpCfg"), f("Draw_Color"), f("Opacity"));
    const QStringList sketchArea{QStringLiteral("sketchBmpX"), QStringLiteral("sketchBmpY"), QStringLiteral("bmpCfg.Size.Width"),
                                 QStringLiteral("bmpCfg.Size.Height")};
    // Only the sketch command depends on this test. The canvas set-up before it and the bitmap
    // after it are emitted outside, so a finished drawing stays visible when another object holds
    // the animation.
    if (d.C()) {
        s.Line(AnimationTest(gen, a, true));
    } else {
        s.Line(QStringLiteral("animationPtr ") + d.Assign() + u' ' + gen.FScreenAccessor + QStringLiteral("EveAnimation") + d.StatementEnd());
        s.Line(QStringLiteral("if (animationPtr^ = TBytePtr(") + a + QStringLiteral(")) then"));
    }
    gen.Indent();
    // The one statement under the test, which is why Pascal has no begin here; a second one would
    // need a block in that language.
    s.WriteScreenSketchCP(sketchArea);
    gen.Outdent();
    if (!d.Pascal())
        s.Line(d.C() ? QStringLiteral("}") : QStringLiteral("end if"));
    // Uses the position returned by the configuration call, not Left and Top, so the bitmap sits
    // inside the border.
    s.WriteScreenBitmap({QStringLiteral("sketchBmpX"), QStringLiteral("sketchBmpY")});
    gen.Outdent();
    s.Line(d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end if")}));
    gen.Outdent();
    s.Line(d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end sub")}));
}

// The sketch's configuration routine: ${A} the sketch parameter, ${Cfg} the configuration parameter of type
// ${CfgT}; @@ParamsToCfg fills it from the sketch's bitmap.
const char* const SketchBmpCfgC = R"tpl(

void GetEveSketchBmpCfg(TEveSketch *${A}, int *xPos, int *yPos, ${CfgT} *${Cfg}) {
  unsigned int tmpPenW;

  tmpPenW = (${A}->Pen_Width / 2) + 1;

  if(xPos != 0) {
    *xPos = ${A}->Left + tmpPenW;
  }
  if(yPos != 0) {
    *yPos = ${A}->Top + tmpPenW;
  }

  if(${Cfg} != 0) {
@@ParamsToCfg
  }
}
)tpl";

// Each output is skipped when its pointer is zero, so a caller may ask for the position or the
// configuration alone. With Pen_Width 3 the inset is 3 div 2 + 1 = 2, moving Left 10 to 12. No
// begin follows the last test, so @@ParamsToCfg must expand to a single statement.
const char* const SketchBmpCfgPascal = R"tpl(

procedure GetEveSketchBmpCfg(${A} : ^TEveSketch; xPos, yPos : ^integer; ${Cfg} : ^${CfgT});
var
  tmpPenW : word;
begin
  tmpPenW := (${A}^.Pen_Width div 2) + 1;

  if (xPos <> 0) then
    xPos^ := ${A}^.Left + tmpPenW;
  if (yPos <> 0) then
    yPos^ := ${A}^.Top + tmpPenW;

  if (${Cfg} <> 0) then
@@ParamsToCfg
end;
)tpl";

// Follows the same steps as the Pascal text, but each test is closed by its own end if, and Left
// is spelled Left_ in this language.
const char* const SketchBmpCfgBasic = R"tpl(

sub procedure GetEveSketchBmpCfg(dim ${A} as ^TEveSketch, dim xPos, yPos as ^integer, dim ${Cfg} as ^${CfgT})
dim
  tmpPenW as word
  tmpPenW = (${A}^.Pen_Width div 2) + 1

  if (xPos <> 0) then
    xPos^ = ${A}^.Left_ + tmpPenW
  end if
  if (yPos <> 0) then
    yPos^ = ${A}^.Top + tmpPenW
  end if

  if (${Cfg} <> 0) then
@@ParamsToCfg
  end if
end sub
)tpl";

} // namespace

// `a` and `config` become the parameter names of the generated routine. The same strings are used
// for the template's placeholders and for the inserted statement, so the two cannot disagree.
void EmitGetEveSketchBmpCfg(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& a, const QString& config)
{
    TTemplateValues v;
    v.Set(QStringLiteral("A"), a)
        .Set(QStringLiteral("Cfg"), config)
        .Set(QStringLiteral("CfgT"), u'T' + gen.FLibraryPrefix + QStringLiteral("BmpConfig"))
        .Block(QStringLiteral("ParamsToCfg"), StatementLines(gen, file.Path(), 2, [&](TEveStatements& s) {
                   auto f = [&](const char* field) { return s.Field(a, QLatin1String(field)); };
                   // The inset is taken off both sides: Pen_Width 4 gives tmpPenW 3, so a Width of
                   // 100 leaves a bitmap 94 wide. The text refers to the local tmpPenW declared in
                   // all three templates, so renaming it there means changing it here.
                   s.WriteBmpParamsToCfg({f("Source"), f("Width") + QStringLiteral(" - (2 * tmpPenW)"), f("Height") + QStringLiteral(" - (2 * tmpPenW)"),
                                          f("ColorFormat"), config});
               }));
    WriteTemplate(file, gen.D, {.C = SketchBmpCfgC, .Pascal = SketchBmpCfgPascal, .Basic = SketchBmpCfgBasic}, v);
}

// Answers whether the kind belongs to this group; for another kind it writes nothing and returns
// false.
bool eve_handlers::EmitAnimatedWidgetHandler(TCodeGeneratorAbstract& gen, TLineFile& file, int kind)
{
    // Passed only to the three framed kinds, whose bodies write drawing options and need the local
    // declared in the frame.
    const QStringList options{DrawOptionsLocal(gen.D)};
    switch (kind) {
    case 31: Frame(gen, file, kind, false, options, [&](TEveStatements& s, const QString& a) { ScrollBarBody(s, a, kind); }); return true;
    case 32: Frame(gen, file, kind, false, options, [&](TEveStatements& s, const QString& a) { ToggleBody(s, a, kind); }); return true;
    case 33: Frame(gen, file, kind, false, options, [&](TEveStatements& s, const QString& a) { SliderBody(s, a, kind); }); return true;
    // This kind and the next two write their own heads and locals instead of using Frame. Each
    // emitter also holds its kind number as a constant, which must match its case label here.
    case 34: EmitDrawEveSpinner(gen, file); return true;
    case 35: EmitDrawEveScreenSaver(gen, file); return true;
    case 36: EmitDrawEveSketch(gen, file); return true;
    default: return false;
    }
}
