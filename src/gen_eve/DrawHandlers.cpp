/*
 * Writes the routine that draws one object of a given kind, in C, Pascal or Basic. EmitDrawHandler
 * picks a body by kind number and passes it as a callback to Frame, which renders it into a
 * separate list of lines and then fills the language's template with signature, locals and body. A
 * body emits its calls in the order the generated program runs them: brush, pen, font and tag
 * first, the shape or text after them. Kinds without a body of their own go to a table of
 * co-processor widgets and then to two further emitters. The indent level is state of the
 * generator shared by everything that writes, so code that changes it has to put it back.
 */
#include "gen_eve/DrawHandlers.h"

#include "emit/ObjectKinds.h"
#include "emit/RoutineTemplate.h"
#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/DrawHandlerFrame.h"
#include "gen_eve/DrawingStatements.h"

#include <functional>

namespace eve_handlers {

// A plain linear search; an empty list gives false.
bool Among(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

// Runs the callbacks at once and in order, so callers may capture locals by reference. The empty
// line is written before each statement but the first: three statements give two empty lines, with
// none at the start or the end, and an empty list writes nothing.
void Statements(TLineFile& file, const std::vector<std::function<void()>>& statements)
{
    for (size_t i = 0; i < statements.size(); ++i) {
        if (i > 0)
            file.Empty();
        statements[i]();
    }
}

// Collects the lines in a TLineFile of its own instead of the driver file, so that Frame can hand
// them to the template as a block. The level must be set before `write` runs, because lines take
// their indent when they are written.
QStringList StatementLines(TCodeGeneratorAbstract& gen, const QString& path, int level,
                           const std::function<void(TEveStatements&)>& write)
{
    TLineFile lines(path);
    TEveStatements s(gen, lines);
    gen.SetIndentLevel(level);
    write(s);
    // The level goes back to 0 and not to its former value; a caller that was indented has to set
    // its level again.
    gen.SetIndentLevel(0);
    return lines.Lines();
}

} // namespace eve_handlers

using namespace eve_handlers;

namespace {

// Kinds 1, 2, 13 and 14 get a brush that tests the object's Gradient field when the generated
// program runs; the other box kinds get a single-colour brush that depends on the press state.
// Brush, pen and tag come before the shape because the shape call passes coordinates and takes the
// rest from the canvas state.
void BoxBody(TEveStatements& s, const QString& a, int kind)
{
    Statements(s.File(), {[&] {
                              if (Among(kind, {1, 2, 13, 14}))
                                  s.EmitPressGradientBrush(a, kind);
                              else
                                  s.EmitPressBrush(a, kind);
                          },
                          [&] { s.EmitPen(a); }, [&] { s.EmitTag(a); }, [&] { s.EmitBoxShape(a, kind); }});
}

// The same order as for a box, but with no gradient choice: a round kind has one colour for
// pressed and one for normal.
void CircleBody(TEveStatements& s, const QString& a, int kind)
{
    Statements(s.File(), {[&] { s.EmitPressBrush(a, kind); }, [&] { s.EmitPen(a); }, [&] { s.EmitTag(a); },
                          [&] { s.EmitCircleShape(a); }});
}

// The caption of a button kind: only left, centred and right alignment are drawn.
void TextPlacement(TCodeGeneratorAbstract& gen, TEveStatements& s, const QString& a, int kind)
{
    const TEveDialect& d = gen.D;
    // The font comes first because the measuring calls below receive no font: TextWidth gets just
    // the caption and TextHeight nothing, so both depend on the font selected on the canvas.
    s.EmitFont(a);
    s.Line(QString());
    const QString sfx = s.ConstSuffix(kind);
    const QString p = gen.FLibraryPrefix;
    const QString assign = d.Pascal() ? QStringLiteral(" := ") : QStringLiteral(" = ");
    const QString end = d.StatementEnd();
    // The extra blank after "textWidth" lines its assignment up with the one of textHeight. The
    // suffix picks the library routine that fits a constant or a variable caption, and the text
    // call below must use the same one.
    s.Line(QStringLiteral("textWidth ") + assign + p + QStringLiteral("_Canvas_TextWidth") + sfx + u'(' + s.Field(a, QStringLiteral("Caption")) + u')' + end);
    s.Line(QStringLiteral("textHeight") + assign + p + QStringLiteral("_Canvas_TextHeight()") + end);
    const QString div = d.Basic() ? QStringLiteral(" div ") : QStringLiteral("/");
    auto f = [&](const char* field) { return s.Field(a, QLatin1String(field)); };
    QString xl, xc, xr, y;
    // A round kind is placed by Left, Top and Radius, its width being twice the radius. With Left
    // 10, Radius 20 and a text 16 wide, the centred text starts at 10+20-8 = 22 and the
    // right-aligned one at 10+40-16-1 = 33.
    if (IsRoundKind(kind)) {
        xl = f("Left") + u'+' + f("Pen_Width") + QStringLiteral("+1");
        xc = f("Left") + u'+' + f("Radius") + QStringLiteral("-textWidth") + div + u'2';
        xr = f("Left") + u'+' + f("Radius") + QStringLiteral("*2-textWidth-1");
        y = f("Top") + u'+' + f("Radius") + QStringLiteral("-textHeight") + div + u'2';
    } else {
        // With Left 10, Width 100 and a text 40 wide, the centred text starts at 10+(100-40)/2 =
        // 40 and the right-aligned one at 10+100-40-1 = 69. That one covers 69 to 108, one pixel
        // short of the box's last column 109.
        xl = f("Left") + QStringLiteral("+(") + f("Pen_Width") + QStringLiteral(")+1");
        xc = f("Left") + QStringLiteral("+(") + f("Width") + QStringLiteral("-textWidth)") + div + u'2';
        xr = f("Left") + u'+' + f("Width") + QStringLiteral("-textWidth-1");
        y = f("Top") + QStringLiteral("+(") + f("Height") + QStringLiteral("-textHeight)") + div + u'2';
    }
    const char* aligns[] = {"taLeft", "taCenter", "taRight"};
    const QString xs[] = {xl, xc, xr};
    // Kept because the Basic chain below moves one level deeper with each test after the first.
    const int level = gen.FIndentLevel;
    for (int i = 0; i < 3; ++i) {
        const QString test = u'(' + f("TextAlign") + u' ' + d.Equals() + u' ' + QLatin1String(aligns[i]) + u')';
        // Basic gets nested tests, each inside the else branch of the one before, while C and
        // Pascal get a flat "else if" chain. An alignment that matches none of the three names
        // draws no caption.
        if (d.Basic()) {
            if (i > 0) {
                s.Line(QStringLiteral("else"));
                gen.Indent();
            }
            s.Line(QStringLiteral("if ") + test + QStringLiteral(" then"));
        } else {
            s.Line((i == 0 ? QStringLiteral("if ") : QStringLiteral("else if ")) + test + (d.Pascal() ? QStringLiteral(" then") : QString()));
        }
        gen.Indent();
        s.WriteScreenTextPos(sfx, {xs[i], y, f("Caption")}, i == 2); // Pascal ends only the last call
        gen.Outdent();
    }
    // Closes the nested Basic tests from the inside out. If the chain starts at level 2, its tests
    // stand at levels 2, 3 and 4, and the "end if" lines follow at 4, 3 and 2.
    if (d.Basic())
        for (int i = 2; i >= 0; --i) {
            gen.SetIndentLevel(level + i);
            s.Line(QStringLiteral("end if"));
        }
    gen.SetIndentLevel(level);
}

// The caption comes after the shape so that it is drawn on top of it. IsRoundKind decides here on
// the shape and in TextPlacement on the formulas, so the two agree. No empty line separates the
// shape call from the font test that follows.
void ButtonBody(TCodeGeneratorAbstract& gen, TEveStatements& s, const QString& a, int kind)
{
    if (IsRoundKind(kind))
        CircleBody(s, a, kind);
    else
        BoxBody(s, a, kind);
    TextPlacement(gen, s, a, kind);
}

// The image body: a JPEG gets only its tag; any other format is drawn through the transform of its rotation
// and scale.
void ImageBody(TCodeGeneratorAbstract& gen, TEveStatements& s, const QString& a)
{
    const TEveDialect& d = gen.D;
    const QString p = gen.FLibraryPrefix;
    const QString at = d.C() ? QStringLiteral("&") : QStringLiteral("@");
    // Basic's spellings with a trailing underscore have to match the local that ImageLocals
    // declares and the field name that TEveStatements::Field writes.
    const QString format = d.Basic() ? QStringLiteral("format_") : QStringLiteral("format");
    const QString left = d.Basic() ? QStringLiteral("Left_") : QStringLiteral("Left");
    const QString close = d.Basic() ? QStringLiteral(")") : QStringLiteral(");");
    const QString assign = d.Pascal() ? QStringLiteral(" := ") : QStringLiteral(" = ");
    auto f = [&](const char* field) { return s.Field(a, QLatin1String(field)); };
    // `text` holds the routine name without the library prefix, the opening parenthesis and the
    // arguments; the closing one is added here.
    auto call = [&](const QString& text) { s.Line(p + text + close); };
    auto to12p4 = [&](const QString& v) { return p + QStringLiteral("_Canvas_IntTo12p4(") + v + u')'; };
    // The tag stands before the format test, so a JPEG image gets it as well.
    s.EmitTag(a);
    s.File().Empty();
    if (d.C()) {
        s.Line(QStringLiteral("if (") + f("Picture_Type") + QStringLiteral(" != _") + p + QStringLiteral("_BITMAP_FORMAT_JPEG) {"));
    } else {
        s.Line(QStringLiteral("if (") + f("Picture_Type") + QStringLiteral(" <> _") + p + QStringLiteral("_BITMAP_FORMAT_JPEG) then"));
        if (d.Pascal())
            s.Line(QStringLiteral("begin"));
    }
    gen.Indent();
    // BmpGetInfo fills format, width and height through their addresses, and the next call turns
    // them into bmpCfg. Both must run before the bitmap is selected. The "Ext" variant is used
    // when the project keeps its resources outside the program.
    s.WriteBmpGetInfo(gen.FExternalResources ? QStringLiteral("Ext") : QString(),
                      {f("Picture_Name"), at + format, at + QStringLiteral("width"), at + QStringLiteral("height")});
    s.WriteBmpParamsToCfg({f("Source"), QStringLiteral("width"), QStringLiteral("height"), format, at + QStringLiteral("bmpCfg")});
    s.WriteCanvasBitmap(QStringLiteral("0"), QStringLiteral("bmpCfg"), f("Blend_Color"), f("Opacity"));
    // From here the coordinates are passed in the 12p4 format, so plain pixel values go through
    // to12p4. The format stays in force until the PixelFormatInt call at the end of the block.
    call(QStringLiteral("_Canvas_PixelFormat12p4("));
    call(QStringLiteral("_Canvas_CurrRectSet(") + to12p4(a + d.Deref() + left) + QStringLiteral(", ") + to12p4(f("Top")) + QStringLiteral(", ")
         + to12p4(QStringLiteral("width")) + QStringLiteral(", ") + to12p4(QStringLiteral("height")));
    // Starts from the identity so that no earlier transform mixes into this image's rotation and
    // scale.
    call(QStringLiteral("_Canvas_Transform_Identity("));
    s.Line(QStringLiteral("rotationCenter.X") + assign + to12p4(f("RotationCenterLeft")) + d.StatementEnd());
    s.Line(QStringLiteral("rotationCenter.Y") + assign + to12p4(f("RotationCenterTop")) + d.StatementEnd());
    // The scale factors are multiplied by 65536: a factor of 1 is passed as 65536 and a factor of
    // 2 as 131072.
    call(QStringLiteral("_Canvas_Transform_RotateAndScale(") + f("RotationAngle") + QStringLiteral(", ") + at + QStringLiteral("rotationCenter, ") + f("ScaleX")
         + QStringLiteral(" * 65536, ") + f("ScaleY") + QStringLiteral(" * 65536"));
    call(QStringLiteral("_Canvas_Transform_Set("));
    // The rectangle is read back after the transform has been set, since its position and size are
    // used below in place of the image's own.
    call(QStringLiteral("_Canvas_CurrRectGet(") + at + QStringLiteral("currRect.") + left + QStringLiteral(", ") + at + QStringLiteral("currRect.Top, ") + at
         + QStringLiteral("currRect.Width, ") + at + QStringLiteral("currRect.Height"));
    s.File().Empty();
    // The configuration takes over the size read back, converted to whole pixels, and the bitmap
    // is selected a second time so that the new size takes effect. The drawing position is passed
    // as read, without conversion, because the 12p4 format is still active.
    s.Line(QStringLiteral("bmpCfg.Size.Width ") + assign + p + QStringLiteral("_Canvas_12p4ToInt(currRect.Width)") + d.StatementEnd());
    s.Line(QStringLiteral("bmpCfg.Size.Height") + assign + p + QStringLiteral("_Canvas_12p4ToInt(currRect.Height)") + d.StatementEnd());
    s.WriteCanvasBitmap(QStringLiteral("0"), QStringLiteral("bmpCfg"), f("Blend_Color"), f("Opacity"));
    s.WriteScreenBitmap({QStringLiteral("currRect.") + left, QStringLiteral("currRect.Top")});
    // Puts the identity transform and the integer pixel format back. Without these calls the
    // objects drawn next would inherit this image's rotation, scale and coordinate format.
    call(QStringLiteral("_Canvas_Transform_Identity("));
    call(QStringLiteral("_Canvas_Transform_Set("));
    call(QStringLiteral("_Canvas_PixelFormatInt("));
    gen.Outdent();
    s.Line(d.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end if")}));
}

} // namespace

namespace {

// The frame of an ordinary handler: ${K} the kind's name, ${T} its type, ${A} the object parameter; the locals
// (@@Locals) and the body (@@Body, two levels in) between. Basic: ${Open} and ${End} around the parameter, the
// flag "image" for the image's "dim" and "var" lines.
const char* const FrameC = R"tpl(

void Draw${K}(${T} *${A}) {
@@Locals
  if (${A}->Visible) {
@@Body
  }
}
)tpl";

// The "var" line appears just for the image, whose locals come without the keyword; the locals of
// the other handlers carry their own "var".
const char* const FramePascal = R"tpl(

procedure Draw${K}(${A}: ${T}Ptr);
@image:var
@@Locals
begin
  if (${A}^.Visible) then
  begin
@@Body
  end;
end;
)tpl";

// The opening parenthesis belongs to ${Open} and the closing one to the template. With both blanks
// set the signature reads "( dim A as TPtr) ", with neither "(dim A as TPtr)".
const char* const FrameBasic = R"tpl(

sub procedure Draw${K}${Open}${A} as ${T}Ptr)${End}
@image:dim
@@Locals
  if (${A}^.Visible) then
@@Body
  end if
end sub
)tpl";

} // namespace

// The name made here, "A" and the kind's name, serves both as the parameter in the signature and
// as the object in the body, so the two cannot drift apart. `body` runs once, before this function
// returns, so callbacks may capture by reference. Its lines arrive already indented two levels, as
// deep as the templates' visibility test needs.
void eve_handlers::Frame(TCodeGeneratorAbstract& gen, TLineFile& file, int kind, bool image, const QStringList& locals,
           const std::function<void(TEveStatements&, const QString&)>& body, TBasicSignature basic)
{
    const TEveDialect& d = gen.D;
    const QString a = u'A' + ObjectKindName(kind);
    // The locals one level in, then an indent-only line (the image: an empty line); Pascal's without the image's
    // "var" stand at the margin.
    QStringList localLines;
    const QString in = d.Pascal() && !image ? QString() : QStringLiteral("  ");
    for (const QString& l : locals)
        localLines << in + l;
    // A handler without locals gets no separating line, unless it is the image's.
    if (image)
        localLines << QString();
    else if (!locals.isEmpty() && !d.Pascal())
        localLines << in;
    TTemplateValues v;
    v.Set(QStringLiteral("K"), ObjectKindName(kind))
        .Set(QStringLiteral("T"), ObjectTypeName(kind))
        .Set(QStringLiteral("A"), a)
        .Set(QStringLiteral("Open"), basic.BlankAfterParen ? QStringLiteral("( dim ") : QStringLiteral("(dim "))
        .Set(QStringLiteral("End"), basic.BlankAtEnd ? QStringLiteral(" ") : QString())
        .Flag(QStringLiteral("image"), image)
        .Block(QStringLiteral("Locals"), localLines)
        .Block(QStringLiteral("Body"), StatementLines(gen, file.Path(), 2, [&](TEveStatements& s) { body(s, a); }));
    WriteTemplate(file, d, {.C = FrameC, .Pascal = FramePascal, .Basic = FrameBasic}, v);
}

// Brings its own "var" or "dim", because the frame writes that keyword just for the image.
// EmitDrawingOptions uses the variable by this name.
QString eve_handlers::DrawOptionsLocal(const TEveDialect& d)
{
    return d.Pick({.C = QStringLiteral("unsigned long drawOptions;"), .Pascal = QStringLiteral("var drawOptions: dword;"), .Basic = QStringLiteral("dim drawOptions as longword")});
}

namespace {

// TextPlacement assigns to these two names; a change has to be made in both places.
QStringList ButtonLocals(const TEveDialect& d)
{
    return {d.Pick({.C = QStringLiteral("int textWidth;"), .Pascal = QStringLiteral("var textWidth:  integer;"), .Basic = QStringLiteral("dim textWidth  as integer")}),
            d.Pick({.C = QStringLiteral("int textHeight;"), .Pascal = QStringLiteral("var textHeight: integer;"), .Basic = QStringLiteral("dim textHeight as integer")})};
}

// ImageBody uses these names and passes most of them by address. The Pascal and Basic lines leave
// out "var" and "dim", which the frame writes once above them.
QStringList ImageLocals(const TEveDialect& d, const QString& p)
{
    if (d.C())
        return {u'T' + p + QStringLiteral("BmpConfig bmpCfg;"), u'T' + p + QStringLiteral("Rect currRect;"),
                u'T' + p + QStringLiteral("Point rotationCenter;"), QStringLiteral("char format;"), QStringLiteral("unsigned int width, height;")};
    const QString sep = d.Basic() ? QStringLiteral(" as ") : QStringLiteral(" : ");
    const QString end = d.StatementEnd();
    return {QStringLiteral("bmpCfg") + sep + u'T' + p + QStringLiteral("BmpConfig") + end, QStringLiteral("currRect") + sep + u'T' + p + QStringLiteral("Rect") + end,
            QStringLiteral("rotationCenter") + sep + u'T' + p + QStringLiteral("Point") + end,
            (d.Basic() ? QStringLiteral("format_") : QStringLiteral("format")) + sep + QStringLiteral("byte") + end,
            QStringLiteral("width, height") + sep + QStringLiteral("word") + end};
}

// The co-processor widgets: one statement sequence each, drawn by the controller's co-processor.
bool EmitCoprocessorHandler(TCodeGeneratorAbstract& gen, TLineFile& file, int kind)
{
    using S = TEveStatements;
    using TStep = void (*)(S&, const QString&, int);
    // Lambdas without captures, so they convert to plain function pointers and fit the table
    // below. A step that needs no kind leaves that parameter unnamed.
    static const TStep widgetBrush = [](S& s, const QString& a, int k) { s.EmitWidgetBrush(a, k); };
    static const TStep pressBrush = [](S& s, const QString& a, int k) { s.EmitPressBrush(a, k); };
    static const TStep font = [](S& s, const QString& a, int) { s.EmitFont(a); };
    static const TStep tag = [](S& s, const QString& a, int) { s.EmitTag(a); };
    static const TStep options = [](S& s, const QString& a, int k) { s.EmitDrawingOptions(a, k); };
    static const TStep pen = [](S& s, const QString& a, int) { s.EmitPen(a); };
    static const TStep range = [](S& s, const QString& a, int) { s.EmitRange(a); };
    static const TStep value = [](S& s, const QString& a, int) { s.EmitValue(a); };
    // One row describes the handler of one widget.
    struct TWidget {
        // The kind numbers that share the row; the second is 0 when there is just one.
        int Kinds[2];
        // Whether drawOptions is declared; has to be true when the steps contain `options`, which
        // writes to that variable.
        bool Locals;
        TBasicSignature Basic;
        // Run in this order; the last step is the call that draws, and the ones before it prepare
        // its state.
        std::vector<TStep> Steps;
    };
    static const std::vector<TWidget> widgets = {
        {{37, 38}, true, {false, true}, {widgetBrush, font, tag, options, [](S& s, const QString& a, int k) { s.EmitButtonCP(a, k); }}},
        {{39, 40}, false, {true, false}, {widgetBrush, tag, [](S& s, const QString& a, int) { s.EmitGradientCP(a); }}},
        {{41, 42}, true, {false, false}, {font, tag, options, [](S& s, const QString& a, int k) { s.EmitTextCP(a, k); }}},
        {{43, 44}, true, {true, true}, {font, tag, options, [](S& s, const QString& a, int) { s.EmitNumberCP(a); }}},
        {{28, 29}, true, {true, false}, {widgetBrush, font, tag, options, [](S& s, const QString& a, int k) { s.EmitKeysCP(a, k); }}},
        {{25, 0}, true, {false, false},
         {pressBrush, pen, [](S& s, const QString& a, int) { s.EmitClockTime(a); }, tag, options, [](S& s, const QString& a, int) { s.EmitClockCP(a); }}},
        {{27, 0}, true, {true, false}, {pressBrush, pen, value, tag, options, [](S& s, const QString& a, int) { s.EmitDialCP(a); }}},
        {{26, 0}, true, {false, false},
         {pressBrush, pen, [](S& s, const QString& a, int) { s.EmitMajorMinor(a); }, range, value, tag, options,
          [](S& s, const QString& a, int) { s.EmitGaugeCP(a); }}},
        {{30, 0}, true, {true, false},
         {[](S& s, const QString& a, int) {
              // The progress bar has no press test: its background colour fills the brush, and its
              // Color goes to a pen of fixed width 1.
              s.WriteBrushSingleColor({u'_' + s.Prefix() + QStringLiteral("_BRUSH_STYLE_SOLID"), s.Field(a, QStringLiteral("Background_Color")),
                                       s.Field(a, QStringLiteral("Opacity"))});
          },
          [](S& s, const QString& a, int) { s.WritePen({QStringLiteral("1"), s.Field(a, QStringLiteral("Color")), s.Field(a, QStringLiteral("Opacity"))}); },
          range, value, tag, options, [](S& s, const QString& a, int) { s.EmitProgressBarCP(a); }}},
    };
    const TEveDialect& d = gen.D;
    for (const TWidget& w : widgets) {
        // Without the test for 0, a kind of 0 would match the empty second slot of the first
        // single-kind row and write that widget's handler.
        if (kind == 0 || (w.Kinds[0] != kind && w.Kinds[1] != kind)) // a kind without a constant variant holds 0
            continue;
        QStringList locals;
        if (w.Locals)
            locals << DrawOptionsLocal(d);
        Frame(gen, file, kind, false, locals, [&](TEveStatements& s, const QString& a) {
            std::vector<std::function<void()>> statements;
            // The step is captured by value because the loop variable is gone by the time
            // Statements runs the closures; `s` and `a` outlive that call and may be captured by
            // reference.
            for (TStep step : w.Steps)
                statements.push_back([&s, &a, step, kind] { step(s, a, kind); });
            Statements(s.File(), statements);
        }, w.Basic);
        return true;
    }
    // Nothing has been written at this point, so the caller can try the next emitter.
    return false;
}

} // namespace

// The kind lists do not overlap, so their order does not matter. The last branch asks three
// emitters in turn and stops at the first that returns true; when none does, the result is false.
// In Basic, the handlers of kinds 1 and 2 open with "(dim " and the other button kinds with "( dim
// ".
bool EmitDrawHandler(TCodeGeneratorAbstract& gen, TLineFile& file, int kind)
{
    const TEveDialect& d = gen.D;
    if (Among(kind, {13, 14, 15, 16}))
        Frame(gen, file, kind, false, {}, [&](TEveStatements& s, const QString& a) { BoxBody(s, a, kind); });
    else if (Among(kind, {9, 10}))
        Frame(gen, file, kind, false, {}, [&](TEveStatements& s, const QString& a) { CircleBody(s, a, kind); });
    else if (Among(kind, {1, 2, 3, 4, 11, 12}))
        Frame(gen, file, kind, false, ButtonLocals(d), [&](TEveStatements& s, const QString& a) { ButtonBody(gen, s, a, kind); },
              {!(kind == 1 || kind == 2), false});
    else if (Among(kind, {5, 6}))
        Frame(gen, file, kind, false, {}, [&](TEveStatements& s, const QString& a) {
            // A text has neither brush nor pen: its colour and opacity travel with the font call.
            Statements(s.File(), {[&] { s.EmitFont(a); }, [&] { s.EmitTag(a); }, [&] { s.EmitTextPos(a, kind); }});
        });
    else if (Among(kind, {17, 18}))
        Frame(gen, file, kind, false, {}, [&](TEveStatements& s, const QString& a) {
            Statements(s.File(), {[&] { s.EmitPen(a); }, [&] { s.EmitTag(a); }, [&] { s.EmitLineShape(a); }});
        });
    else if (Among(kind, {7, 8}))
        Frame(gen, file, kind, true, ImageLocals(d, gen.FLibraryPrefix), [&](TEveStatements& s, const QString& a) { ImageBody(gen, s, a); });
    else
        return EmitCoprocessorHandler(gen, file, kind) || EmitPrimitiveWidgetHandler(gen, file, kind)
               || EmitAnimatedWidgetHandler(gen, file, kind);
    return true;
}
