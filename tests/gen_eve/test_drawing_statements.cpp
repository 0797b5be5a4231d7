// The drawing statements of the EVE draw handlers: the examples the handlers rely on checked line by line, and
// every builder once per language in golden files (each line ends in "|" so trailing blanks stay visible).
#include "EveFixture.h"

#include "gen_eve/DrawingStatements.h"

namespace {

// Everything one builder call needs, wired together. The members are declared in the order they
// depend on each other: Snap and Env come from P, Gen is created from Env and Snap, and S writes
// through Gen into File. Destruction runs the other way round, so S goes first and Gen is gone
// before the Env it refers to. Moving a member would upset both orders.
struct TStatementsRun {
    TEveProject P;
    TProjectSnapshot Snap;
    TEmitEnv Env; // the generator keeps a reference to it
    std::unique_ptr<TCodeGeneratorAbstract> Gen;
    TLineFile File{QStringLiteral("driver")};
    std::unique_ptr<TEveStatements> S;

    // Language numbers are 1 for C, 2 for Pascal and 3 for Basic. The tests that spell out FT800_
    // names in this file leave the controller kind at its default of 16.
    TStatementsRun(int language, int architecture, int controllerKind = 16, bool external = false)
        : P(language, architecture), Snap(P.Snapshot()), Env(P.Env())
    {
        Gen = CreateEveGenerator(Env, Snap, LanguageOfNumber(language).value());
        // These fields are assigned before SetLibraryPrefix runs and before S exists, so both
        // start from the final architecture, controller kind and resource mode.
        Gen->FArchitecture = architecture;
        Gen->FControllerKind = controllerKind;
        Gen->FExternalResources = external;
        Gen->SetLibraryPrefix();
        S = std::make_unique<TEveStatements>(*Gen, File);
    }
    // The lines written (two blanks per indent level in front), one per text line.
    std::string Text() { return Take().join(u'\n').toStdString(); }
    // Hands over the lines and empties the file, so a run can be used for several checks in a row.
    // A second call without a builder in between returns nothing, and Text() drains the file in
    // the same way.
    QStringList Take()
    {
        QStringList lines = File.Lines();
        // The new value is assigned into the same object. S was built on File and goes on writing
        // to it, so File must not be replaced by another object.
        File = TLineFile(QStringLiteral("driver"));
        return lines;
    }
};

// Joins the expected lines exactly as Text() joins the written ones. Comparing two std::string
// values also lets the test framework print a readable line difference.
std::string T(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

// One list entry per literal, read as Latin-1. Literals with no comma between them merge into one
// entry, which the tests use to split a long expected line.
QStringList L(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* l : lines)
        list << QString::fromLatin1(l);
    return list;
}

// The outer test picks the pressed or the normal colours, and the inner one picks a gradient or a
// single colour, so four brush calls are written. Kind 13 supplies the TBox type name in the
// pointer cast.
TEST(EveDrawingStatements, PressGradientBrushInTheThreeLanguages)
{
    // Architecture 6 gives the short press test, on the address alone. The Pascal run further down
    // uses architecture 1 and therefore also compares the object type.
    TStatementsRun c(1, 6);
    c.S->EmitPressGradientBrush(QStringLiteral("ABox"), 13);
    EXPECT_EQ(c.Text(),
              T(L({"if (ABox == (TBox *)TouchS.ActObjInfo.Obj) {",
                 "  if (ABox->Gradient != _FT800_BRUSH_GR_NONE) {",
                 "    FT800_Canvas_BrushGradient(_FT800_BRUSH_STYLE_SOLID, ABox->Gradient, ABox->Press_Color, ABox->Press_ColorTo, ABox->Opacity);",
                 "  }", "  else {",
                 "    FT800_Canvas_BrushSingleColor(_FT800_BRUSH_STYLE_SOLID, ABox->Press_Color, ABox->Opacity);",
                 "  }", "}", "else {",
                 "  if (ABox->Gradient != _FT800_BRUSH_GR_NONE) {",
                 "    FT800_Canvas_BrushGradient(_FT800_BRUSH_STYLE_SOLID, ABox->Gradient, ABox->Color, ABox->ColorTo, ABox->Opacity);",
                 "  }", "  else {",
                 "    FT800_Canvas_BrushSingleColor(_FT800_BRUSH_STYLE_SOLID, ABox->Color, ABox->Opacity);",
                 "  }", "}"})));

    // The blanks at line ends are part of the expected text: in Basic the first inner "else "
    // carries one and the second does not. Trimming these literals makes the comparison fail.
    TStatementsRun basic(3, 6);
    basic.S->EmitPressGradientBrush(QStringLiteral("ABox"), 13);
    EXPECT_EQ(basic.Text(),
              T(L({"if (ABox = TBoxPtr(TouchS.ActObjInfo.Obj)) then",
                 "  if (ABox^.Gradient <> _FT800_BRUSH_GR_NONE) then",
                 "    FT800_Canvas_BrushGradient(_FT800_BRUSH_STYLE_SOLID, ABox^.Gradient, ABox^.Press_Color, ABox^.Press_ColorTo, ABox^.Opacity)",
                 "  else ", "    FT800_Canvas_BrushSingleColor(_FT800_BRUSH_STYLE_SOLID, ABox^.Press_Color, ABox^.Opacity)",
                 "  end if", "else",
                 "  if (ABox^.Gradient <> _FT800_BRUSH_GR_NONE) then",
                 "    FT800_Canvas_BrushGradient(_FT800_BRUSH_STYLE_SOLID, ABox^.Gradient, ABox^.Color, ABox^.ColorTo, ABox^.Opacity)",
                 "  else", "    FT800_Canvas_BrushSingleColor(_FT800_BRUSH_STYLE_SOLID, ABox^.Color, ABox^.Opacity)",
                 "  end if", "end if"})));

    // Pascal allows no semicolon before an else, so the gradient call and the first "end" go
    // without one, while the single colour call and the last "end;" have it. The blanks after else
    // fall differently from Basic: here the outer one and the second inner one carry them.
    TStatementsRun pascal(2, 1);
    pascal.S->EmitPressGradientBrush(QStringLiteral("ABox"), 13);
    EXPECT_EQ(pascal.Text(),
              T(L({"if ((LMDK_OT_BOX = TouchS.ActObjInfo.Type_) and (ABox = TBoxPtr(TouchS.ActObjInfo.Obj))) then", "begin",
                 "  if (ABox^.Gradient <> _FT800_BRUSH_GR_NONE) then",
                 "    FT800_Canvas_BrushGradient(_FT800_BRUSH_STYLE_SOLID, ABox^.Gradient, ABox^.Press_Color, ABox^.Press_ColorTo, ABox^.Opacity)",
                 "  else", "    FT800_Canvas_BrushSingleColor(_FT800_BRUSH_STYLE_SOLID, ABox^.Press_Color, ABox^.Opacity);",
                 "end", "else ", "begin",
                 "  if (ABox^.Gradient <> _FT800_BRUSH_GR_NONE) then",
                 "    FT800_Canvas_BrushGradient(_FT800_BRUSH_STYLE_SOLID, ABox^.Gradient, ABox^.Color, ABox^.ColorTo, ABox^.Opacity)",
                 "  else ", "    FT800_Canvas_BrushSingleColor(_FT800_BRUSH_STYLE_SOLID, ABox^.Color, ABox^.Opacity);",
                 "end;"})));
}

// The press test by architecture and language: the address alone on PIC32 and ARM, with the type elsewhere.
TEST(EveDrawingStatements, PressTestByArchitecture)
{
    // Rows pair a language and an architecture with the whole condition. Architectures 5, 6 and 7
    // compare only the address, while 1 and 8 put the object type in front. The type field is
    // spelled Type_ in Pascal, where "type" is a reserved word, and Type in C and Basic.
    struct {
        int Language, Architecture;
        const char* Expected;
    } cases[] = {
        {1, 5, "if (ABox == (TBox *)TouchS.ActObjInfo.Obj)"},
        {1, 7, "if (ABox == (TBox *)TouchS.ActObjInfo.Obj)"},
        {1, 1, "if ((LMDK_OT_BOX == TouchS.ActObjInfo.Type) && (ABox == (TBox *)TouchS.ActObjInfo.Obj))"},
        {1, 8, "if ((LMDK_OT_BOX == TouchS.ActObjInfo.Type) && (ABox == (TBox *)TouchS.ActObjInfo.Obj))"},
        {3, 6, "if (ABox = TBoxPtr(TouchS.ActObjInfo.Obj)) then"},
        {3, 1, "if ((LMDK_OT_BOX = TouchS.ActObjInfo.Type) and (ABox = TBoxPtr(TouchS.ActObjInfo.Obj))) then"},
        {2, 1, "if ((LMDK_OT_BOX = TouchS.ActObjInfo.Type_) and (ABox = TBoxPtr(TouchS.ActObjInfo.Obj))) then"},
    };
    for (const auto& c : cases) {
        // Each row gets its own run because language and architecture are fixed at construction.
        // PressTest returns the condition as a string, so there is no file to read back.
        TStatementsRun r(c.Language, c.Architecture);
        EXPECT_EQ(r.S->PressTest(QStringLiteral("ABox"), 13, false).toStdString(), c.Expected)
            << c.Language << " " << c.Architecture;
    }
}

// The "_Const" suffix: constant kinds only, and not where the library reads constants like variables.
TEST(EveDrawingStatements, ConstantSuffixOnlyForConstantKindsOffThe32BitMcus)
{
    // On architecture 1 kind 38 yields ButtonCP_Const and kind 37 plain ButtonCP. The suffix
    // follows the kind number passed in, not the object's name: EmitNumberCP receives no kind and
    // writes plain NumberCP even for ACEveNumber.
    TStatementsRun pic(1, 1);
    pic.S->EmitButtonCP(QStringLiteral("ACEveButton"), 38);
    pic.S->EmitButtonCP(QStringLiteral("AEveButton"), 37);
    pic.S->EmitNumberCP(QStringLiteral("ACEveNumber"));
    EXPECT_EQ(pic.Text(), T(L({"FT800_Screen_ButtonCP_Const(ACEveButton->Left, ACEveButton->Top, ACEveButton->Width, "
                             "ACEveButton->Height, ACEveButton->Caption);",
                             "FT800_Screen_ButtonCP(AEveButton->Left, AEveButton->Top, AEveButton->Width, "
                             "AEveButton->Height, AEveButton->Caption);",
                             "FT800_Screen_NumberCP(ACEveNumber->Left, ACEveNumber->Top, ACEveNumber->Value);"})));
    // The same constant kind 38 that gets the suffix on architecture 1 must get an empty one on
    // these three.
    for (int arch : {5, 6, 7}) {
        TStatementsRun r(1, arch);
        EXPECT_TRUE(r.S->ConstSuffix(38).isEmpty()) << arch;
    }
}

TEST(EveDrawingStatements, ThreeLineCallsKeepTheirRunOfBlanks)
{
    TStatementsRun c(1, 1);
    // One level of indent puts two blanks in front of each line, including the continuation lines,
    // ahead of their own run of blanks.
    c.Gen->Indent();
    c.S->EmitClockCP(QStringLiteral("AEveClock"));
    c.S->EmitDialCP(QStringLiteral("AEveDial"));
    // The runs are fixed widths and do not reach the opening bracket: "FT800_Screen_ClockCp(" is
    // 21 characters long but its run is 19, and "FT800_Screen_DialCp(" is 20 with a run of 18.
    // Continuation arguments thus start two columns left of the first one.
    const QString r19(19, u' '), r18(18, u' ');
    EXPECT_EQ(c.Text(), T(QStringList{QStringLiteral("  FT800_Screen_ClockCp(AEveClock->Left+AEveClock->Radius, "),
                                     QStringLiteral("  ") + r19 + QStringLiteral("AEveClock->Top+AEveClock->Radius, "),
                                     QStringLiteral("  ") + r19 + QStringLiteral("AEveClock->Radius);"),
                                     QStringLiteral("  FT800_Screen_DialCp(AEveDial->Left+AEveDial->Radius, "),
                                     QStringLiteral("  ") + r18 + QStringLiteral("AEveDial->Top+AEveDial->Radius, "),
                                     QStringLiteral("  ") + r18 + QStringLiteral("AEveDial->Radius);")}));
    // A builder must leave the level as it found it, or the statements after it would shift.
    EXPECT_EQ(c.Gen->FIndentLevel, 1);
}

// Every builder once, under a heading naming it, for golden comparison.
QStringList EveryBuilder(TStatementsRun& r)
{
    TEveStatements& s = *r.S;
    // Headings go straight to the file, not through the generator, so they stay at the left margin
    // while the builders' lines are indented.
    auto head = [&](const char* name) { r.File << QStringLiteral("==== ") + QLatin1String(name); };
    const QString box = QStringLiteral("ABox"), cbox = QStringLiteral("ACBoxRound");
    // The comma operator keeps a heading and its builders in one statement and guarantees left to
    // right order, so the heading always lands above its lines.
    head("EmitPressBrush"), s.EmitPressBrush(QStringLiteral("ACircle"), 9);
    head("EmitPressGradientBrush"), s.EmitPressGradientBrush(cbox, 16);
    head("EmitWidgetBrush keys"), s.EmitWidgetBrush(QStringLiteral("AEveKeys"), 28);
    head("EmitWidgetBrush button"), s.EmitWidgetBrush(QStringLiteral("ACEveButton"), 38);
    head("EmitWidgetBrush gradient"), s.EmitWidgetBrush(QStringLiteral("AEveGradient"), 39);
    // The colour fields are passed by name here, whereas EmitPressBrush is given only the object
    // and its kind.
    head("EmitPressBrushOf"), s.EmitPressBrushOf(QStringLiteral("ARadioButton"), 22, QStringLiteral("Press_Color"), QStringLiteral("Background_Color"));
    head("EmitPressDualBrush"), s.EmitPressDualBrush(QStringLiteral("AEveToggle"), 32);
    head("EmitPressDualBrushOf"), s.EmitPressDualBrushOf(QStringLiteral("AEveSlider"), 33, QStringLiteral("Press_Color"), QStringLiteral("Background_Color"), QStringLiteral("Thumb_Color"));
    head("EmitTag"), s.EmitTag(box);
    head("EmitDrawingOptions keys"), s.EmitDrawingOptions(QStringLiteral("ACEveKeys"), 29);
    head("EmitDrawingOptions clock"), s.EmitDrawingOptions(QStringLiteral("AEveClock"), 25);
    head("EmitDrawingOptions gauge"), s.EmitDrawingOptions(QStringLiteral("AEveGauge"), 26);
    head("EmitDrawingOptions dial"), s.EmitDrawingOptions(QStringLiteral("AEveDial"), 27);
    head("EmitDrawingOptions text"), s.EmitDrawingOptions(QStringLiteral("AEveText"), 41);
    head("EmitDrawingOptions number"), s.EmitDrawingOptions(QStringLiteral("ACEveNumber"), 44);
    head("EmitPen"), s.EmitPen(box);
    head("EmitClockTime"), s.EmitClockTime(QStringLiteral("AEveClock"));
    head("EmitMajorMinor"), s.EmitMajorMinor(QStringLiteral("AEveClock"));
    head("EmitRange / EmitValue / EmitSize"), s.EmitRange(QStringLiteral("AEveGauge")), s.EmitValue(QStringLiteral("AEveGauge")), s.EmitSize(QStringLiteral("AEveScrollBar"));
    head("EmitFont"), s.EmitFont(QStringLiteral("ALabel"));
    head("EmitBoxShape"), s.EmitBoxShape(box, 13), s.EmitBoxShape(cbox, 16);
    head("EmitButtonCP / EmitTextCP / EmitKeysCP / EmitTextPos"), s.EmitButtonCP(QStringLiteral("ACEveButton"), 38),
        s.EmitTextCP(QStringLiteral("ACEveText"), 42), s.EmitKeysCP(QStringLiteral("AEveKeys"), 28),
        s.EmitTextPos(QStringLiteral("ACLabel"), 6);
    head("EmitNumberCP / EmitGradientCP"), s.EmitNumberCP(QStringLiteral("AEveNumber")), s.EmitGradientCP(QStringLiteral("AEveGradient"));
    head("EmitClockCP / EmitDialCP / EmitGaugeCP / EmitCircleShape"), s.EmitClockCP(QStringLiteral("AEveClock")),
        s.EmitDialCP(QStringLiteral("AEveDial")), s.EmitGaugeCP(QStringLiteral("AEveGauge")), s.EmitCircleShape(QStringLiteral("ACircle"));
    head("EmitProgressBarCP / EmitScrollBarCP / EmitSliderCP / EmitToggleCP / EmitLineShape"),
        s.EmitProgressBarCP(QStringLiteral("AEveProgressBar")), s.EmitScrollBarCP(QStringLiteral("AEveScrollBar")),
        s.EmitSliderCP(QStringLiteral("AEveSlider")), s.EmitToggleCP(QStringLiteral("AEveToggle")), s.EmitLineShape(QStringLiteral("ALine"));
    head("WriteBitmapFullSize / WriteScreenRectangleRound"),
        s.WriteBitmapFullSize(QStringLiteral("_Const"), L({"left", "top", "width", "height", "bmp"})),
        s.WriteScreenRectangleRound(L({"l", "t", "r", "b", "radius"}));
    // Taking the lines also clears the file, so a second call on the same run would not repeat the
    // first one's output.
    QStringList lines = r.Take();
    // The end mark is added to headings and empty lines too; an empty line becomes a lone "|".
    for (QString& l : lines)
        l += u'|';
    return lines;
}

// One golden scenario. Name is handed to ExpectGolden as the case name, so renaming a case also
// means renaming its expected output.
struct TStatementsCase {
    const char* Name;
    int Architecture, ControllerKind;
    bool External;
};
// The two rows differ in architecture, controller kind and resource mode at once. Between them
// they cover both forms of the press test: with the type on architecture 1 and by address alone on
// 6.
const TStatementsCase StatementsCases[] = {{"statements_pic_ft800_code", 1, 16, false},
                                           {"statements_arm_ft810_external", 6, 18, true}};

class EveDrawingStatementsGolden : public testing::TestWithParam<TGoldenRow<TStatementsCase>> {};

TEST_P(EveDrawingStatementsGolden, EveryBuilderMatchesItsGoldenFile)
{
    // The row holds a pointer into the case table, so the table must outlive the tests; at
    // namespace scope it does.
    const TStatementsCase& c = *GetParam().Case;
    const int language = GetParam().Language;
    TStatementsRun r(language, c.Architecture, c.ControllerKind, c.External);
    r.Gen->Indent(); // builders work relative to the level they are called at
    const QByteArray text = CrLf(EveryBuilder(r));
    // Checked over the whole sequence: one builder that leaves a level open shows up here even if
    // the golden text was regenerated with the shifted lines.
    EXPECT_EQ(r.Gen->FIndentLevel, 1);
    ExpectGolden(QLatin1String(c.Name), language, QStringLiteral("statements.txt"), text);
}

// A further row in StatementsCases is enough to get its comparison in every language.
INSTANTIATE_TEST_SUITE_P(CasesAndLanguages, EveDrawingStatementsGolden, testing::ValuesIn(GoldenRows(StatementsCases)),
                         TGoldenRowName());

} // namespace
