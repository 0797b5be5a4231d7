/*
 * Turns drawing steps into source lines of the generated program, in C, Pascal or Basic. The Emit
 * methods build arguments from an object's fields and pass them to the Write methods, which name
 * the library routine and leave prefix, commas and closing to Call or Call3. The lines end up in F
 * through Line, at the indent level kept in G, so the order of the method calls is the order of
 * the generated statements. Tests on the object are written out as text and are decided when the
 * generated program runs. Pascal allows no semicolon before "else", which is why a flag for ending
 * the statement travels through many of the calls.
 */
#include "gen_eve/DrawingStatements.h"

#include "emit/ObjectKinds.h"
#include "emit/TextHelpers.h"
#include "gen_eve/CodeGeneratorAbstract.h"

// Basic spells the field Left as "Left_"; other names pass unchanged. Code that builds a field
// access without this method has to do the same.
QString TEveStatements::Field(const QString& obj, const QString& field) const
{
    const QString name = G.D.Basic() && field == QLatin1String("Left") ? QStringLiteral("Left_") : field;
    return obj + G.D.Deref() + name;
}

// Keeps the order of the names, which becomes the argument order of the generated call.
QStringList TEveStatements::Fields(const QString& obj, std::initializer_list<const char*> names) const
{
    QStringList list;
    for (const char* n : names)
        list << Field(obj, QLatin1String(n));
    return list;
}

// Just Pascal looks at the flag: C ends the call with a semicolon in either case, and Basic with
// none. Pass false for a call directly before a Pascal "else", where a semicolon would end the
// whole if statement.
QString TEveStatements::Close(bool terminated) const
{
    return G.D.Pick({.C = QStringLiteral(");"), .Pascal = terminated ? QStringLiteral(");") : QStringLiteral(")"), .Basic = QStringLiteral(")")});
}

// The name part must bring its own leading underscore, since just the one before the prefix is
// added here.
QString TEveStatements::Constant(const char* namePart) const
{
    return u'_' + G.FLibraryPrefix + QLatin1String(namePart);
}

// Lets steps defined outside this class build constant names, as the progress bar's row in the
// widget table does.
const QString& TEveStatements::Prefix() const { return G.FLibraryPrefix; }

// The brushes written by the Emit methods here share this one style.
QString TEveStatements::Style() const { return Constant("_BRUSH_STYLE_SOLID"); }

// The single point in these methods where text reaches the file; indenting is left to the
// generator.
void TEveStatements::Line(const QString& text) { G.WriteLine(F, text); }

// For a branch of one statement; the level is the same afterwards as before.
void TEveStatements::Deeper(const QString& text)
{
    G.Indent();
    Line(text);
    G.Outdent();
}

// `callText` starts after the library prefix and includes the opening parenthesis. In C,
// "_Canvas_Tag(" with the argument "x" gives the prefix followed by "_Canvas_Tag(x);".
void TEveStatements::Call(const QString& callText, const QStringList& args, bool terminated)
{
    Line(G.FLibraryPrefix + callText + args.join(QStringLiteral(", ")) + Close(terminated));
}

// Spreads three arguments over three lines. `blanks` is a fixed count given by the caller, the
// length of `callText` plus 3: "_Screen_ClockCp(" has 16 characters and gets 19, "_Screen_Circle("
// has 15 and gets 18. It does not follow the length of the prefix. A list that is too short yields
// empty arguments instead of failing, and entries after the third are dropped. The statement is
// ended, so the call cannot stand before a Pascal "else".
void TEveStatements::Call3(const QString& callText, int blanks, const QStringList& args)
{
    const QString run(blanks, u' ');
    Line(G.FLibraryPrefix + callText + args.value(0) + QStringLiteral(", "));
    Line(run + args.value(1) + QStringLiteral(", "));
    Line(run + args.value(2) + Close(true));
}

// C and Pascal need no closing line here because the branches are written without braces or begin
// and end. That holds as long as such a branch is exactly one statement; a second one would run
// regardless of the test.
void TEveStatements::EndIf()
{
    if (G.D.Basic())
        Line(QStringLiteral("end if"));
}

// Call writers.

void TEveStatements::WriteBrushSingleColor(const QStringList& a, bool t) { Call(QStringLiteral("_Canvas_BrushSingleColor("), a, t); }
// The brush writers take the flag `t` because they stand in both branches of an if/else; the
// writers without it use the default of Call.
void TEveStatements::WriteBrushDualColor(const QStringList& a, bool t) { Call(QStringLiteral("_Canvas_BrushDualColor("), a, t); }
void TEveStatements::WriteBrush(const QStringList& a, bool t) { Call(QStringLiteral("_Canvas_Brush("), a, t); }
void TEveStatements::WriteBrushGradient(const QStringList& a, bool t) { Call(QStringLiteral("_Canvas_BrushGradient("), a, t); }
void TEveStatements::WriteCanvasTag(const QString& tag) { Call(QStringLiteral("_Canvas_Tag("), {tag}); }
void TEveStatements::WriteDrawingOptions(const QString& o) { Call(QStringLiteral("_Canvas_CPGraphics_DrawingOptions("), {o}); }
void TEveStatements::WritePen(const QStringList& a) { Call(QStringLiteral("_Canvas_Pen("), a); }
void TEveStatements::WriteCPGraphicsTime(const QStringList& a) { Call(QStringLiteral("_Canvas_CPGraphics_Time("), a); }
// Writes two statements, so it must not be used as the unbraced branch of a test.
void TEveStatements::WriteCPGraphicsMajorMinor(const QString& major, const QString& minor)
{
    Call(QStringLiteral("_Canvas_CPGraphics_Major("), {major});
    Call(QStringLiteral("_Canvas_CPGraphics_Minor("), {minor});
}
void TEveStatements::WriteCPGraphicsRange(const QString& r) { Call(QStringLiteral("_Canvas_CPGraphics_Range("), {r}); }
void TEveStatements::WriteCPGraphicsValue(const QString& v) { Call(QStringLiteral("_Canvas_CPGraphics_Value("), {v}); }
void TEveStatements::WriteCPGraphicsSize(const QString& s) { Call(QStringLiteral("_Canvas_CPGraphics_Size("), {s}); }
// Takes the external variant from the generator's setting, with the same arguments in both cases.
// The system font below has no such variant.
void TEveStatements::WriteFont(const QStringList& a, bool t)
{
    Call(G.FExternalResources ? QStringLiteral("_Canvas_FontExt(") : QStringLiteral("_Canvas_Font("), a, t);
}
void TEveStatements::WriteFontSystem(const QStringList& a, bool t) { Call(QStringLiteral("_Canvas_FontSystem("), a, t); }
// The suffix `s` goes between the routine's name and its parenthesis; an empty one gives the plain
// routine.
void TEveStatements::WriteBitmapFullSize(const QString& s, const QStringList& a) { Call(QStringLiteral("_Canvas_BitmapFullSize") + s + u'(', a); }
void TEveStatements::WriteScreenBox(const QStringList& a) { Call(QStringLiteral("_Screen_Box("), a); }
void TEveStatements::WriteScreenRectangleRound(const QStringList& a) { Call(QStringLiteral("_Screen_RectangleRound("), a); }
void TEveStatements::WriteScreenBoxRound(const QStringList& a) { Call(QStringLiteral("_Screen_BoxRound("), a); }
void TEveStatements::WriteScreenButtonCP(const QString& s, const QStringList& a) { Call(QStringLiteral("_Screen_ButtonCP") + s + u'(', a); }
void TEveStatements::WriteScreenTextCP(const QString& s, const QStringList& a) { Call(QStringLiteral("_Screen_TextCP") + s + u'(', a); }
void TEveStatements::WriteScreenNumberCP(const QStringList& a) { Call(QStringLiteral("_Screen_NumberCP("), a); }
void TEveStatements::WriteScreenGradientCP(const QStringList& a) { Call(QStringLiteral("_Screen_GradientCP("), a); }
void TEveStatements::WriteScreenKeysCP(const QString& s, const QStringList& a) { Call(QStringLiteral("_Screen_KeysCP") + s + u'(', a); }
void TEveStatements::WriteScreenClockCP(const QStringList& a) { Call3(QStringLiteral("_Screen_ClockCp("), 19, a); }
void TEveStatements::WriteScreenDialCP(const QStringList& a) { Call3(QStringLiteral("_Screen_DialCp("), 18, a); }
void TEveStatements::WriteScreenGaugeCP(const QStringList& a) { Call3(QStringLiteral("_Screen_GaugeCp("), 19, a); }
void TEveStatements::WriteScreenProgressBarCP(const QStringList& a) { Call(QStringLiteral("_Screen_ProgressBarCP("), a); }
void TEveStatements::WriteScreenScrollBarCP(const QStringList& a) { Call(QStringLiteral("_Screen_ScrollBarCP("), a); }
void TEveStatements::WriteScreenSliderCP(const QStringList& a) { Call(QStringLiteral("_Screen_SliderCP("), a); }
void TEveStatements::WriteScreenToggleCP(const QStringList& a) { Call(QStringLiteral("_Screen_ToggleCP("), a); }
void TEveStatements::WriteScreenCircle(const QStringList& a) { Call3(QStringLiteral("_Screen_Circle("), 18, a); }
void TEveStatements::WriteScreenLine(const QStringList& a) { Call(QStringLiteral("_Screen_Line("), a); }
// Has the flag `t` because the alignment chain of the button captions places this call directly
// before an "else".
void TEveStatements::WriteScreenTextPos(const QString& s, const QStringList& a, bool t) { Call(QStringLiteral("_Screen_TextPos") + s + u'(', a, t); }

void TEveStatements::WriteBmpParamsToCfg(const QStringList& a) { Call(QStringLiteral("_Canvas_BmpParamsToCfg("), a); }
// Here the caller supplies the suffix for external resources, unlike WriteFont, which looks the
// setting up itself.
void TEveStatements::WriteBmpGetInfo(const QString& s, const QStringList& a) { Call(QStringLiteral("_Canvas_BmpGetInfo") + s + u'(', a); }
// Written through Line and not Call, because this routine belongs to the generated driver and
// carries no library prefix. The configuration goes by address so that the routine can fill it.
void TEveStatements::WriteGetEveSketchBmpCfgCall(const QString& sketch, const QString& x, const QString& y, const QString& config)
{
    Line(QStringLiteral("GetEveSketchBmpCfg(") + sketch + QStringLiteral(", ") + x + QStringLiteral(", ") + y + QStringLiteral(", ") + G.D.AddrOf()
         + config + Close(true));
}
// Expects the bare name of the configuration variable and adds the address operator itself; a
// caller that adds one too would double it.
void TEveStatements::WriteCanvasBitmap(const QString& first, const QString& config, const QString& colour, const QString& opacity)
{
    Call(QStringLiteral("_Canvas_Bitmap("), {first, G.D.AddrOf() + config, colour, opacity});
}
void TEveStatements::WriteScreenSketchCP(const QStringList& a) { Call(QStringLiteral("_Screen_SketchCP("), a); }
void TEveStatements::WriteCPGraphicsSpinner(const QStringList& a) { Call(QStringLiteral("_Canvas_CPGraphics_Spinner("), a); }
void TEveStatements::WriteScreenSpinnerCP(const QStringList& a) { Call(QStringLiteral("_Screen_SpinnerCP("), a); }
void TEveStatements::WriteScreenBitmap(const QStringList& a) { Call(QStringLiteral("_Screen_Bitmap("), a); }

// Conditions.

QString TEveStatements::PressTest(const QString& obj, int kind, bool brace) const
{
    // The generated test asks whether this object is the one recorded in TouchS as active. Unless
    // the target is a 32-bit one, the recorded type must match as well as the address.
    const QString type = ObjectTypeName(kind);
    const QString constant = ObjectTypeConstantName(kind);
    if (G.D.C()) {
        // The text already holds the closing parenthesis of the comparison. In the short form it
        // closes "if (", in the long form the inner group, which is why just the long form adds
        // another one.
        const QString cast = obj + QStringLiteral(" == (") + type + QStringLiteral(" *)TouchS.ActObjInfo.Obj)");
        const QString test = G.Is32BitArchitecture()
                                 ? QStringLiteral("if (") + cast
                                 : QStringLiteral("if ((") + constant + QStringLiteral(" == TouchS.ActObjInfo.Type) && (") + cast + u')';
        return brace ? test + QStringLiteral(" {") : test;
    }
    // The same rule as in C: the last parenthesis closes the comparison, the one before it the
    // cast. The brace flag has no effect in Pascal and Basic, where the caller writes "begin"
    // itself if it needs a block.
    const QString cast = obj + QStringLiteral(" = ") + type + QStringLiteral("Ptr(TouchS.ActObjInfo.Obj))");
    if (G.Is32BitArchitecture())
        return QStringLiteral("if (") + cast + QStringLiteral(" then");
    // "type" is a reserved word in Pascal, hence the field name with an underscore.
    const QString typeField = G.D.Pascal() ? QStringLiteral("Type_") : QStringLiteral("Type");
    return QStringLiteral("if ((") + constant + QStringLiteral(" = TouchS.ActObjInfo.") + typeField + QStringLiteral(") and (")
           + cast + QStringLiteral(") then");
}

QString TEveStatements::ConstSuffix(int kind) const
{
    // An empty prefix gives no suffix at all, so that the plain library routine is called without
    // a stray underscore.
    const QString prefix = ConstPrefix(G.Env, IsConstKind(kind));
    return prefix.isEmpty() ? QString() : u'_' + prefix;
}

// C negates with "!", the other two by comparing with 0: a negated test of SecsVisible is "if
// (!A->SecsVisible)" in C and ends in "SecsVisible = 0) then" in Pascal and Basic.
QString TEveStatements::FlagTest(const QString& obj, const QString& name, bool negated) const
{
    if (G.D.C())
        return QStringLiteral("if (") + (negated ? QStringLiteral("!") : QString()) + Field(obj, name) + u')';
    return QStringLiteral("if (") + Field(obj, name) + (negated ? QStringLiteral(" = 0") : QString()) + QStringLiteral(") then");
}

// Combines with "or", so options add up and their order does not matter, provided that drawOptions
// was set to 0 first.
QString TEveStatements::OptionLine(const QString& value, bool terminated) const
{
    return G.D.Pick({.C = QStringLiteral("drawOptions |= ") + value + u';', .Pascal = QStringLiteral("drawOptions := drawOptions or ") + value + (terminated ? QStringLiteral(";") : QString()),
                    .Basic = QStringLiteral("drawOptions = drawOptions or ") + value});
}

// One test with one statement below it, which is what EndIf relies on.
void TEveStatements::Option(const QString& test, const QString& value)
{
    Line(test);
    Deeper(OptionLine(value));
    EndIf();
}

// Calls back twice, with false for the branch before the else and true for the one after it. The
// callback can therefore use its argument both to choose the values and as the flag that ends the
// statement. It must write exactly one statement each time, since no block is opened. The else
// texts come from the caller because they differ in a trailing blank.
void TEveStatements::TwoWay(const QString& test, const std::function<void(bool)>& call, const QString& cElse,
                            const QString& basicElse, const QString& pascalElse)
{
    Line(test);
    G.Indent();
    call(false);
    G.Outdent();
    Line(G.D.Pick({.C = cElse, .Pascal = pascalElse, .Basic = basicElse}));
    G.Indent();
    call(true);
    G.Outdent();
    EndIf();
}

// Argument builders.

void TEveStatements::PressBrush(const QString& obj, int kind, const QString& pressed, const QString& normal,
                                const QString& pascalElse)
{
    TwoWay(
        PressTest(obj, kind, false),
        [&](bool second) {
            // The first branch is the pressed one, so `second` selects the normal colour and ends
            // the statement in Pascal.
            WriteBrushSingleColor({Style(), Field(obj, second ? normal : pressed), Field(obj, QStringLiteral("Opacity"))}, second);
        },
        QStringLiteral("else "), QStringLiteral("else "), pascalElse);
}

// For callers that name the two colour fields themselves; the Pascal "else" has no trailing blank
// here, while EmitPressBrush writes one.
void TEveStatements::EmitPressBrushOf(const QString& obj, int kind, const QString& pressed, const QString& normal)
{
    PressBrush(obj, kind, pressed, normal, QStringLiteral("else"));
}

void TEveStatements::EmitPressBrush(const QString& obj, int kind)
{
    PressBrush(obj, kind, QStringLiteral("Press_Color"), QStringLiteral("Color"), QStringLiteral("else "));
}

// Just the first colour depends on the press state; the second, from `secondField`, is the same in
// both branches.
void TEveStatements::EmitPressDualBrushOf(const QString& obj, int kind, const QString& pressed, const QString& normal,
                                          const QString& secondField)
{
    TwoWay(
        PressTest(obj, kind, false),
        [&](bool second) {
            WriteBrushDualColor({Style(), Field(obj, second ? normal : pressed), Field(obj, secondField),
                                 Field(obj, QStringLiteral("Opacity"))},
                                second);
        },
        QStringLiteral("else "), QStringLiteral("else "), QStringLiteral("else"));
}

// Pressing replaces the background colour, while Color stays as the second colour.
void TEveStatements::EmitPressDualBrush(const QString& obj, int kind)
{
    EmitPressDualBrushOf(obj, kind, QStringLiteral("Press_Color"), QStringLiteral("Background_Color"), QStringLiteral("Color"));
}

// Writes a test within a test: the outer one asks for the press state, the inner one for the
// gradient, which gives four brush calls. Without a gradient the brush becomes solid in the start
// colour, Color or Press_Color.
void TEveStatements::EmitPressGradientBrush(const QString& obj, int kind)
{
    const QString opacity = Field(obj, QStringLiteral("Opacity"));
    const QString gradient = Field(obj, QStringLiteral("Gradient"));
    // The gradient test of one branch, one level deeper than the press test.
    auto inner = [&](bool pressed) {
        const QString color = Field(obj, pressed ? QStringLiteral("Press_Color") : QStringLiteral("Color"));
        const QString colorTo = Field(obj, pressed ? QStringLiteral("Press_ColorTo") : QStringLiteral("ColorTo"));
        G.Indent();
        if (G.D.C())
            Line(QStringLiteral("if (") + gradient + QStringLiteral(" != ") + Constant("_BRUSH_GR_NONE") + QStringLiteral(") {"));
        else
            Line(QStringLiteral("if (") + gradient + QStringLiteral(" <> ") + Constant("_BRUSH_GR_NONE") + QStringLiteral(") then"));
        G.Indent();
        // An "else" follows, so Pascal must not get a semicolon here; the solid brush after it
        // does end the statement.
        WriteBrushGradient({Style(), gradient, color, colorTo, opacity}, false);
        G.Outdent();
        if (G.D.C()) {
            Line(QStringLiteral("}"));
            Line(QStringLiteral("else {"));
        } else {
            // Basic writes the blank after the first inner else, Pascal after the second.
            Line(pressed == G.D.Basic() ? QStringLiteral("else ") : QStringLiteral("else"));
        }
        G.Indent();
        WriteBrushSingleColor({Style(), color, opacity}, true);
        G.Outdent();
        if (!G.D.Pascal()) // a Pascal if/else ends with its last statement
            Line(G.D.C() ? QStringLiteral("}") : QStringLiteral("end if"));
        G.Outdent();
    };
    // Asks for the brace in C, because the branch holds a whole if/else.
    Line(PressTest(obj, kind, true));
    // Pascal needs begin and end here: the inner if/else ends with a semicolon, which would
    // otherwise cut off the outer "else". For the same reason the first "end" has no semicolon and
    // the last one has.
    if (G.D.Pascal()) {
        Line(QStringLiteral("begin"));
        inner(true);
        Line(QStringLiteral("end"));
        Line(QStringLiteral("else "));
        Line(QStringLiteral("begin"));
        inner(false);
        Line(QStringLiteral("end;"));
        return;
    }
    inner(true);
    if (G.D.C()) {
        Line(QStringLiteral("}"));
        Line(QStringLiteral("else {"));
    } else {
        Line(QStringLiteral("else"));
    }
    inner(false);
    Line(G.D.C() ? QStringLiteral("}") : QStringLiteral("end if"));
}

// `kind` decides between one brush without a test and a pair of gradient brushes chosen by the
// press state.
void TEveStatements::EmitWidgetBrush(const QString& obj, int kind)
{
    const QString opacity = Field(obj, QStringLiteral("Opacity"));
    const QString bottomToTop = Constant("_BRUSH_GR_BOTTOM_TO_TOP");
    // The keys get their three colours in one call and no press test; which key is down reaches
    // the co-processor through the option word that EmitDrawingOptions builds.
    if (kind == 28 || kind == 29) {
        WriteBrush({Style(), bottomToTop, Field(obj, QStringLiteral("Color")), Field(obj, QStringLiteral("ColorTo")),
                    Field(obj, QStringLiteral("Press_Color")), opacity});
        return;
    }
    // The button kinds have a fixed gradient direction and their own opacity. The other kinds take
    // the direction from their Gradient field and pass 255 as opacity.
    const bool button = kind == 37 || kind == 38;
    // `normal` is also the flag that ends the statement, since the normal colours stand in the
    // branch after the else.
    auto call = [&](bool normal) {
        WriteBrushGradient({Style(), button ? bottomToTop : Field(obj, QStringLiteral("Gradient")),
                            Field(obj, normal ? QStringLiteral("Color") : QStringLiteral("Press_Color")),
                            Field(obj, normal ? QStringLiteral("ColorTo") : QStringLiteral("Press_ColorTo")),
                            button ? opacity : QStringLiteral("255")},
                           normal);
    };
    Line(PressTest(obj, kind, true));
    G.Indent();
    call(false);
    G.Outdent();
    if (G.D.C()) {
        Line(QStringLiteral("}"));
        Line(QStringLiteral("else {"));
    } else {
        Line(QStringLiteral("else"));
    }
    G.Indent();
    call(true);
    G.Outdent();
    // Pascal needs no closing line: each branch is a single call, and the second one ends the
    // statement.
    if (!G.D.Pascal())
        Line(G.D.C() ? QStringLiteral("}") : QStringLiteral("end if"));
}

// A tag of 0 makes no call, so the canvas keeps whatever tag was set before.
void TEveStatements::EmitTag(const QString& obj)
{
    Line(FlagTest(obj, QStringLiteral("Tag")));
    G.Indent();
    WriteCanvasTag(Field(obj, QStringLiteral("Tag")));
    G.Outdent();
    EndIf();
}

void TEveStatements::EmitDrawingOptions(const QString& obj, int kind)
{
    // Must come first, since the lines below just add to the variable. The handler has to declare
    // drawOptions among its locals.
    Line(G.D.Pick({.C = QStringLiteral("drawOptions = 0;"), .Pascal = QStringLiteral("drawOptions := 0;"), .Basic = QStringLiteral("drawOptions = 0")}));
    // Kinds 41 to 44 get no test for Flat and get the alignment chain below instead.
    const bool textOrNumber = kind >= 41 && kind <= 44;
    if (!textOrNumber)
        Option(FlagTest(obj, QStringLiteral("Flat")), Constant("_CP_DRAW_OPT_FLAT"));
    // While a key of this object is pressed, the touched tag itself is or-ed into the options,
    // which tells the co-processor the key to show as pressed.
    if (kind == 28 || kind == 29) {
        Option(PressTest(obj, kind, false), QStringLiteral("TouchS.Tag"));
        Option(FlagTest(obj, QStringLiteral("AutoSize")), Constant("_CP_DRAW_OPT_CENTER"));
    }
    // The object says what is visible but the option says what is hidden, so TicksVisible is
    // tested negated: a value of 0 adds the NOTICKS option. The same goes for the hands and
    // seconds further down.
    if (kind == 25 || kind == 26) {
        Option(FlagTest(obj, QStringLiteral("NoBackground")), Constant("_CP_DRAW_OPT_NOBACK"));
        Option(FlagTest(obj, QStringLiteral("TicksVisible"), true), Constant("_CP_DRAW_OPT_NOTICKS"));
    }
    if (kind == 26)
        Option(FlagTest(obj, QStringLiteral("NoPointer")), Constant("_CP_DRAW_OPT_NOPTR"));
    if (kind == 25) {
        Option(FlagTest(obj, QStringLiteral("HandsVisible"), true), Constant("_CP_DRAW_OPT_NOHANDS"));
        Option(FlagTest(obj, QStringLiteral("SecsVisible"), true), Constant("_CP_DRAW_OPT_NOSECS"));
    }
    if (textOrNumber) {
        // The two arrays belong together by index: "taCenterY" at index 2 leads to the CENTERY
        // option at index 2. An alignment found in neither adds nothing.
        static const char* const aligns[] = {"taCenter", "taCenterX", "taCenterY", "taRightX"};
        static const char* const options[] = {"_CP_DRAW_OPT_CENTER", "_CP_DRAW_OPT_CENTERX", "_CP_DRAW_OPT_CENTERY",
                                              "_CP_DRAW_OPT_RIGHTX"};
        const QString align = Field(obj, QStringLiteral("TextAlign"));
        // Remembered because the Basic branch of the loop leaves the level three deeper than it
        // found it.
        const int level = G.FIndentLevel;
        for (int i = 0; i < 4; ++i) {
            const QString test = QStringLiteral("(") + align + u' ' + G.D.Equals() + u' ' + QLatin1String(aligns[i]) + u')';
            if (G.D.Basic()) {
                // Basic nests the chain: each test in the else branch of the one before.
                if (i > 0) {
                    Line(QStringLiteral("else"));
                    G.Indent();
                }
                Line(QStringLiteral("if ") + test + QStringLiteral(" then"));
                Deeper(OptionLine(Constant(options[i])));
                continue;
            }
            const QString head = i == 0 ? QStringLiteral("if ") : QStringLiteral("else if ");
            Line(head + test + (G.D.Pascal() ? QStringLiteral(" then") : QString()));
            // In Pascal only the last option line of the chain ends the statement.
            Deeper(OptionLine(Constant(options[i]), i == 3));
        }
        // Closes the four nested Basic tests, innermost first. A chain that begins at level 2 has
        // its tests at levels 2 to 5 and its "end if" lines at 5, 4, 3 and 2.
        if (G.D.Basic())
            for (int i = 3; i >= 0; --i) {
                G.SetIndentLevel(level + i);
                Line(QStringLiteral("end if"));
            }
        G.SetIndentLevel(level);
    }
    if (kind == 43 || kind == 44) {
        Option(FlagTest(obj, QStringLiteral("Signed")), Constant("_CP_DRAW_OPT_SIGNED"));
        // The length is or-ed in without a test, as a plain number among the option bits: 5 adds
        // the value 5.
        Line(OptionLine(Field(obj, QStringLiteral("Text_Length"))));
    }
    // Stands last so that the call sees the complete option word; the widget's drawing call has to
    // follow it.
    WriteDrawingOptions(QStringLiteral("drawOptions"));
}

void TEveStatements::EmitPen(const QString& obj) { WritePen(Fields(obj, {"Pen_Width", "Pen_Color", "Opacity"})); }
// The fourth argument of the time call is a literal 0, not a field of the object.
void TEveStatements::EmitClockTime(const QString& obj) { WriteCPGraphicsTime(Fields(obj, {"Hour", "Min", "Sec"}) << QStringLiteral("0")); }
void TEveStatements::EmitMajorMinor(const QString& obj)
{
    WriteCPGraphicsMajorMinor(Field(obj, QStringLiteral("Major")), Field(obj, QStringLiteral("Minor")));
}
void TEveStatements::EmitRange(const QString& obj) { WriteCPGraphicsRange(Field(obj, QStringLiteral("Range"))); }
void TEveStatements::EmitValue(const QString& obj) { WriteCPGraphicsValue(Field(obj, QStringLiteral("Value"))); }
void TEveStatements::EmitSize(const QString& obj) { WriteCPGraphicsSize(Field(obj, QStringLiteral("Size"))); }

void TEveStatements::EmitFont(const QString& obj)
{
    // Handles from 16 up are the controller's built-in fonts and need no font data. Handle 26, for
    // example, takes the system call, while handle 5 takes the one that also passes FontName and
    // Source.
    const QString test = G.D.C() ? QStringLiteral("if (") + Field(obj, QStringLiteral("FontHandle")) + QStringLiteral(" >= 16)")
                                 : QStringLiteral("if (") + Field(obj, QStringLiteral("FontHandle")) + QStringLiteral(" >= 16) then");
    TwoWay(
        test,
        [&](bool custom) {
            // The argument is TwoWay's flag for the second branch, which here is the one for
            // handles below 16.
            if (custom)
                WriteFont(Fields(obj, {"FontHandle", "FontName", "Source", "Font_Color", "Opacity"}), true);
            else
                WriteFontSystem(Fields(obj, {"FontHandle", "Font_Color", "Opacity"}), false);
        },
        QStringLiteral("else"), QStringLiteral("else"), QStringLiteral("else"));
}

void TEveStatements::EmitBoxShape(const QString& obj, int kind)
{
    QStringList args = Fields(obj, {"Left", "Top"});
    // The call takes two corners, and the second is the last pixel inside the box: Left 10 and
    // Width 100 give 10+100-1 = 109.
    args << Field(obj, QStringLiteral("Left")) + u'+' + Field(obj, QStringLiteral("Width")) + QStringLiteral("-1")
         << Field(obj, QStringLiteral("Top")) + u'+' + Field(obj, QStringLiteral("Height")) + QStringLiteral("-1");
    // These kinds have rounded corners and pass the radius as a fifth argument.
    if (kind == 3 || kind == 4 || kind == 15 || kind == 16)
        WriteScreenBoxRound(args << Field(obj, QStringLiteral("Corner_Radius")));
    else
        WriteScreenBox(args);
}

// Passes width and height as they are, unlike EmitBoxShape, which converts them to a second
// corner.
void TEveStatements::EmitButtonCP(const QString& obj, int kind)
{
    WriteScreenButtonCP(ConstSuffix(kind), Fields(obj, {"Left", "Top", "Width", "Height", "Caption"}));
}
// The suffix matters for calls that pass a caption; the number and gradient calls below have none
// and use one routine for both variants of their kind.
void TEveStatements::EmitTextCP(const QString& obj, int kind) { WriteScreenTextCP(ConstSuffix(kind), Fields(obj, {"Left", "Top", "Caption"})); }
void TEveStatements::EmitNumberCP(const QString& obj) { WriteScreenNumberCP(Fields(obj, {"Left", "Top", "Value"})); }
void TEveStatements::EmitGradientCP(const QString& obj) { WriteScreenGradientCP(Fields(obj, {"Left", "Top", "Width", "Height"})); }
void TEveStatements::EmitKeysCP(const QString& obj, int kind)
{
    WriteScreenKeysCP(ConstSuffix(kind), Fields(obj, {"Left", "Top", "Width", "Height", "Caption"}));
}

// The centre and radius of a round object: "OBJ->Left+OBJ->Radius", "OBJ->Top+OBJ->Radius", "OBJ->Radius".
static QStringList RoundArgs(const TEveStatements& s, const QString& obj)
{
    // The object stores the corner of its enclosing square, the calls want the centre. Left 10,
    // Top 20 and Radius 30 give the centre 40, 50. The list has exactly the three entries that
    // Call3 writes.
    const QString radius = s.Field(obj, QStringLiteral("Radius"));
    return {s.Field(obj, QStringLiteral("Left")) + u'+' + radius, s.Field(obj, QStringLiteral("Top")) + u'+' + radius, radius};
}

void TEveStatements::EmitClockCP(const QString& obj) { WriteScreenClockCP(RoundArgs(*this, obj)); }
void TEveStatements::EmitDialCP(const QString& obj) { WriteScreenDialCP(RoundArgs(*this, obj)); }
void TEveStatements::EmitGaugeCP(const QString& obj) { WriteScreenGaugeCP(RoundArgs(*this, obj)); }
void TEveStatements::EmitCircleShape(const QString& obj) { WriteScreenCircle(RoundArgs(*this, obj)); }
void TEveStatements::EmitProgressBarCP(const QString& obj) { WriteScreenProgressBarCP(Fields(obj, {"Left", "Top", "Width", "Height"})); }
void TEveStatements::EmitScrollBarCP(const QString& obj) { WriteScreenScrollBarCP(Fields(obj, {"Left", "Top", "Width", "Height"})); }
void TEveStatements::EmitSliderCP(const QString& obj) { WriteScreenSliderCP(Fields(obj, {"Left", "Top", "Width", "Height"})); }
// The call gets a width but no height, and the caption for the OFF state comes before the one for
// ON.
void TEveStatements::EmitToggleCP(const QString& obj)
{
    WriteScreenToggleCP(Fields(obj, {"Left", "Top", "Width", "State", "StateOFF_Caption", "StateON_Caption"}));
}
// The end points are passed as stored, without the subtraction of 1 that a box needs.
void TEveStatements::EmitLineShape(const QString& obj)
{
    WriteScreenLine(Fields(obj, {"First_Point_X", "First_Point_Y", "Second_Point_X", "Second_Point_Y"}));
}
// Places the text directly at Left and Top; the button captions use the same writer with computed
// positions.
void TEveStatements::EmitTextPos(const QString& obj, int kind) { WriteScreenTextPos(ConstSuffix(kind), Fields(obj, {"Left", "Top", "Caption"})); }
