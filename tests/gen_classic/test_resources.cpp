// Fonts of a classic generation (one array per font and style, merged ranges written back after the commit,
// engine failures), the external resource file's failure, and caption lengths of the declarations.
#include "ClassicFixture.h"

#include "emit/FreeTypeFontEngine.h"
#include "gen_classic/ClassicProjectGeneration.h"

#include <gtest/gtest.h>

namespace {

// Puts a Verdana 12 label on the screen with the character range first to last. The casts to
// uint8_t keep just the low eight bits, so both bounds must lie in 0 to 255. The control is
// returned so that a test can change its font name or read its range back later.
TDiagramControl* AddLabel(TClassicProject& p, TMyScreen* s, const QString& name, int first, int last, bool bold = false)
{
    TDiagramControl* c = p.Add(s, "TDgrLabel", name);
    IKvTextProperty* t = Kv<IKvTextProperty>(c);
    t->SetFontName(QStringLiteral("Verdana"));
    t->SetFontSize(12);
    t->SetStartChar(uint8_t(first));
    t->SetEndChar(uint8_t(last));
    if (bold)
        t->SetFontStyle(FontStyle(TFontStyle::fsBold));
    return c;
}

// Compares whole lines, case and blanks included, so an expected line must repeat the padding
// before "=" exactly as the driver writes it.
bool HasLine(const QStringList& lines, const QString& line)
{
    return lines.contains(line);
}

} // namespace

// Four labels use Verdana 12. Label1 (32 to 90), Label2 (48 to 126) and Label4 (127 alone) are
// regular and merge to 32 to 127; Label3 is bold and keeps its own range, 65 to 70. The test
// follows that merge through the engine calls, the header, the driver and finally the project
// itself.
TEST(ClassicFonts, ObjectsSharingAFontShareOneArrayWithTheMergedRangeWrittenBackAfterTheCommit)
{
    TClassicProject p;
    // This setting has to reach the engine: the recorded call is checked for OnePixelSpace 1
    // below.
    p.Settings.Field(QStringLiteral("onePixelSpaceCB")).SetChecked(true);
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    TDiagramControl* first = AddLabel(p, s, QStringLiteral("Label1"), 32, 90);
    TDiagramControl* second = AddLabel(p, s, QStringLiteral("Label2"), 48, 126);
    AddLabel(p, s, QStringLiteral("Label3"), 65, 70, true);
    // A name spelt in another case is the same font: it shares the array and widens its range.
    Kv<IKvTextProperty>(AddLabel(p, s, QStringLiteral("Label4"), 127, 127))->SetFontName(QStringLiteral("verdana"));

    // The generation is a local object here, where other tests call p.Generate(), because
    // Written() has to be called on the same object after the project has been checked in its
    // unchanged state.
    TClassicProjectGeneration generation;
    p.Project.Context() = p.Context;
    generation.Generate(p.Project, p.Context, p.Output);

    // A fatal check, since both entries are read by index next. Four labels must lead to two
    // conversions, regular first and bold second.
    ASSERT_EQ(p.Fonts.Calls.size(), 2);
    const TFakeFontEngine::TCall& regular = p.Fonts.Calls[0];
    EXPECT_EQ(regular.Dialect, TFontEngineDialect::C);
    EXPECT_EQ(regular.FontName, QStringLiteral("Verdana"));
    EXPECT_EQ(regular.Size, 12);
    EXPECT_EQ(regular.Style, 0);
    EXPECT_EQ(regular.FirstChar, 32);
    // The upper bound comes from Label4, whose font name is spelt "verdana"; without the match in
    // any case it would be 126, from Label2.
    EXPECT_EQ(regular.LastChar, 127);
    EXPECT_EQ(regular.OnePixelSpace, 1);
    EXPECT_EQ(p.Fonts.Calls[1].Style, 2); // bold
    EXPECT_EQ(p.Fonts.Calls[1].FirstChar, 65);

    const QStringList header = p.Lines(QStringLiteral("_resources.h"));
    // With the fake engine the declared sizes equal the number of characters: 127 - 32 + 1 = 96
    // for the regular array and 70 - 65 + 1 = 6 for the bold one.
    EXPECT_EQ(header, (QStringList{QStringLiteral("const code char Verdana10x11_Regular[96];"),
                                   QStringLiteral("const code char Verdana10x11_Bold[6];")}));
    const QStringList driver = p.Lines(QStringLiteral("_driver.c"));
    EXPECT_TRUE(HasLine(driver, QStringLiteral("  Label1.FontName        = Verdana10x11_Regular;")));
    EXPECT_TRUE(HasLine(driver, QStringLiteral("  Label2.FontName        = Verdana10x11_Regular;")));
    EXPECT_TRUE(HasLine(driver, QStringLiteral("  Label3.FontName        = Verdana10x11_Bold;")));
    EXPECT_TRUE(HasLine(driver, QStringLiteral("  Label4.FontName        = Verdana10x11_Regular;")));

    // Nothing changes on the project while it generates; the representative takes the merged range once
    // the files are written.
    EXPECT_EQ(Kv<IKvTextProperty>(first)->GetEndChar(), 90);
    generation.Written();
    EXPECT_EQ(Kv<IKvTextProperty>(first)->GetStartChar(), 32);
    EXPECT_EQ(Kv<IKvTextProperty>(first)->GetEndChar(), 127);
    // The merged range goes to Label1 alone. Label2 shares the array but keeps its own start, 48
    // and not 32.
    EXPECT_EQ(Kv<IKvTextProperty>(second)->GetStartChar(), 48);
}

// The failure has to surface as a TGenerationError wherever the font would go, so three languages
// are combined with resources in the code and in an external file, six runs in all.
TEST(ClassicFonts, AFontTheEngineCannotConvertStopsTheGenerationNamingIt)
{
    for (int language = 1; language <= 3; ++language) {
        for (bool external : {false, true}) {
            TClassicProject p(language);
            // The two radio fields are set to opposite values, so exactly one place for the
            // resources is chosen in each run.
            p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(!external);
            p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(external);
            AddLabel(p, p.Screen(QStringLiteral("Screen1")), QStringLiteral("Label1"), 32, 127, true);
            // A result of 2 makes the fake engine report a failed conversion; the label itself is
            // valid.
            p.Fonts.Result = 2;
            try {
                p.Generate();
                // ADD_FAILURE records the problem and lets the loops go on, whereas FAIL would
                // return and leave the remaining combinations untried.
                ADD_FAILURE() << "no error in language " << language;
            } catch (const TGenerationError& e) {
                // The message has to identify the font by name, size and style, as one name may be
                // used in several sizes and styles within a project.
                EXPECT_TRUE(e.Message.contains(QLatin1String("Verdana"))) << e.Message.toStdString();
                EXPECT_TRUE(e.Message.contains(QLatin1String("12"))) << e.Message.toStdString();
                EXPECT_TRUE(e.Message.contains(QLatin1String("Bold"))) << e.Message.toStdString();
            }
        }
    }
}

// Runs the FreeType engine in place of a prepared result and checks that header, driver and source
// agree on one identifier. The glyph sizes depend on the font found, so the expected text is taken
// from the header line and not written out.
TEST(ClassicFonts, TheStandInEngineGivesArraysTheHeaderDeclares)
{
    TFreeTypeFontEngine engine;
    // The engine is declared before the scope that uses it, so it is destroyed after the scope has
    // ended.
    TFontEngineScope scope(engine);
    TClassicProject p;
    TDiagramControl* label = AddLabel(p, p.Screen(QStringLiteral("Screen1")), QStringLiteral("Label1"), 48, 57);
    // The blank in the font name cannot stand in an identifier; the header is expected to start
    // the array name with DejaVuSans.
    Kv<IKvTextProperty>(label)->SetFontName(QStringLiteral("DejaVu Sans"));
    p.Generate();
    const QStringList header = p.Lines(QStringLiteral("_resources.h"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_TRUE(header[0].startsWith(QLatin1String("const code char DejaVuSans"))) << header[0].toStdString();
    // The text between the brackets is turned into a number and printed again, so the ending
    // matches just when the size is a plain decimal number, whatever its value.
    EXPECT_TRUE(header[0].endsWith(QLatin1String("_Regular[") + QString::number(header[0].section(u'[', 1).section(u']', 0, 0).toInt()) + QLatin1String("];")));
    // Split at blanks, "const code char NAME[n];" has "NAME[n];" as its field 3, and the part
    // before the bracket is the bare identifier that the driver must assign.
    const QString identifier = header[0].section(u' ', 3).section(u'[', 0, 0);
    EXPECT_TRUE(HasLine(p.Lines(QStringLiteral("_driver.c")), QStringLiteral("  Label1.FontName        = ") + identifier + u';'));
    const QStringList source = p.Lines(QStringLiteral("_resources.c"));
    ASSERT_FALSE(source.isEmpty());
    // Dropping the final semicolon turns the declaration into the head of the definition, so type,
    // name and size must be the same in both files.
    EXPECT_EQ(source.first(), header[0].chopped(1) + QStringLiteral(" = {"));
}

TEST(ClassicResources, AResourceFileThatCannotBeBuiltStopsTheGeneration)
{
    TClassicProject p;
    p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(false);
    p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(true);
    TDiagramControl* image = p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrImage", QStringLiteral("Image1"));
    Kv<IKvPicture>(image)->SetPicturePath(QStringLiteral("missing.bmp"));
    // With empty picture data and a path to a file the test does not create, there is nothing from
    // which to build the image's entry in the resource file.
    Kv<IKvPicture>(image)->SetPicture(TPictureData{});
    try {
        p.Generate();
        FAIL() << "no error";
    } catch (const TGenerationError& e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String("resource file"))) << e.Message.toStdString();
    }
}

// An image whose picture file is gone and not held in the project stops a generation that keeps resources in the
// code, naming the component and the file: the driver would name an array the resources file lacks.
TEST(ClassicResources, AnImageWithoutItsPictureStopsTheGenerationNamingIt)
{
    for (int language : {1, 2, 3}) {
        SCOPED_TRACE(language);
        TClassicProject p(language);
        TDiagramControl* image = p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrImage", QStringLiteral("Arrow"));
        Kv<IKvPicture>(image)->SetPicturePath(QStringLiteral("arrow.bmp"));
        Kv<IKvPicture>(image)->SetPicture(TPictureData{});
        try {
            p.Generate();
            ADD_FAILURE() << "no error";
        } catch (const TGenerationError& e) {
            // The component is looked for with its quotes and in its own case, so the file name
            // arrow.bmp in the same message cannot satisfy that half of the check.
            EXPECT_TRUE(e.Message.contains(QLatin1String("\"Arrow\"")) && e.Message.contains(QLatin1String("arrow.bmp")))
                << e.Message.toStdString();
        }
    }
}

// Caption buffers hold the longer of Max Length and the caption; Pascal and Basic never declare string[0].
TEST(ClassicDeclarations, CaptionLengthFollowsTheLongerOfMaxLengthAndCaption)
{
    struct TRow {
        int Language;
        const char* Caption;
        int MaxLength;
        const char* Line;
    };
    // In C the size is the larger of caption length and Max Length plus one for the terminating
    // zero: "Hello" gives 5 + 1 = 6 with Max Length 0 or 3, and 10 + 1 = 11 with 10. The line
    // break in "a\r\nb" is dropped, which leaves "ab" and a size of 3. Pascal and Basic count no
    // terminator, so "Hello" gives 5, and an empty caption is raised to 1.
    const TRow rows[] = {
        {1, "Hello", 0, "char Button1_Caption[6] = \"Hello\";"},
        {1, "Hello", 3, "char Button1_Caption[6] = \"Hello\";"},
        {1, "Hello", 10, "char Button1_Caption[11] = \"Hello\";"},
        {1, "a\r\nb", 0, "char Button1_Caption[3] = \"ab\";"},
        {2, "Hello", 0, "    Button1_Caption : string[5];"},
        {2, "", 0, "    Button1_Caption : string[1];"},
        {3, "", 0, "    Button1_Caption as string[1]"},
    };
    for (const TRow& r : rows) {
        TClassicProject p(r.Language);
        TDiagramControl* b = p.Add(p.Screen(QStringLiteral("Screen1")), "TDgrButton", QStringLiteral("Button1"));
        Kv<IKvTextProperty>(b)->SetText(QLatin1String(r.Caption));
        Kv<IKvTextProperty>(b)->SetMaxLength(r.MaxLength);
        p.Generate();
        // The driver's file suffix depends on the language, so it is looked up from the row's
        // number.
        EXPECT_TRUE(HasLine(p.Lines(DriverFileSuffix(LanguageOfNumber(r.Language).value())), QLatin1String(r.Line))) << r.Line;
    }
}

namespace {

// The value lines of a constant record in the C driver: from the line after the head to the closing "};".
QStringList RecordOf(const QStringList& driver, const QString& head)
{
    // The head is matched as a whole line, trailing blank included. If it is not found the result
    // is empty, and the size check of the caller fails.
    const qsizetype start = driver.indexOf(head);
    if (start < 0)
        return {};
    // Searching from the head on passes over the closing lines of earlier records.
    const qsizetype end = driver.indexOf(QStringLiteral("         };"), start);
    // Skips the head and the line after it, and stops before the closing line. With the head at 10
    // and the close at 39, it takes 39 - 10 - 2 = 27 lines, 12 to 38.
    return driver.mid(start + 2, end - start - 2);
}

} // namespace

// Values the record layout leaves open still give a line, so a constant record is never a value short.
TEST(ClassicInitialisers, ConstantRecordsKeepEveryValueLine)
{
    TClassicProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"));
    // The last argument makes the component static, which is what gives it a constant record in
    // the driver.
    TDiagramControl* cb = p.Add(s, "TDgrCircleButton", QStringLiteral("CircleButton1"), true);
    // Neither alignment has a value of its own here; the record is expected to fall back to
    // _taLeft and _tavTop.
    Kv<IKvTextProperty>(cb)->SetTextAlign(TTextAlignment::_taNone);
    Kv<IKvVerticalText>(cb)->SetTextAlignVertical(TTextAlignmentVertical::_tavNone);
    TDiagramControl* image = p.Add(s, "TDgrImage", QStringLiteral("Image1"), true);
    // Without a picture path there is no array to name, so both Picture_Name and Picture_Type are
    // expected as 0.
    Kv<IKvPicture>(image)->SetPicturePath(QString());
    p.Generate();
    const QStringList driver = p.Lines(QStringLiteral("_driver.c"));

    const QStringList button = RecordOf(driver, QStringLiteral("  TCCircleButton          CircleButton1 = "));
    // The values of a constant record are matched to fields by position, so one line too few would
    // shift all that follow. The count guards against that, and the lines below check the fallback
    // values.
    EXPECT_EQ(button.size(), 27);
    EXPECT_TRUE(button.contains(QStringLiteral("         _taLeft               , //   CircleButton1.TextAlign        ")));
    EXPECT_TRUE(button.contains(QStringLiteral("         _tavTop               , //   CircleButton1.TextAlignVertical ")));

    const QStringList picture = RecordOf(driver, QStringLiteral("  TCImage               Image1 = "));
    EXPECT_EQ(picture.size(), 15);
    EXPECT_TRUE(picture.contains(QStringLiteral("         0                     , //   Image1.Picture_Name  ")));
    EXPECT_TRUE(picture.contains(QStringLiteral("         0                     , //   Image1.Picture_Type        ")));
}
