// Fonts, images and the graphics-RAM layout: ROM handles, the font engine's arguments, merged ranges and
// identifiers, wrapping, resources as source and as the external file, picture and font sizes, addresses,
// handles and DynResStart, and the errors and warnings that replace silent faults.
#include "EveFixture.h"

#include "../emit/PictureMaker.h"

#include "emit/EmitContext.h"
#include "emit/FontEngine.h"
#include "emit/PictureComponents.h"
#include "emit/FreeTypeFontEngine.h"
#include "gen_eve/GramLayout.h"
#include "platform/TextCodec.h"
#include "platform/picture/BmpCodec.h"

namespace {

// Adds a control and fills in its text properties. The range goes through uint8_t, so first and
// last must lie within 0 to 255 or they wrap. With rom set the font is marked as a system font,
// which keeps it away from the font engine.
TDiagramControl* Text(TEveProject& p, TMyScreen* s, const char* cls, const QString& name, const char* font, int size,
                      int first = 32, int last = 127, bool isStatic = false, TFontStyles style = 0, bool rom = false)
{
    TDiagramControl* c = p.Add(s, cls, name, isStatic);
    IKvTextProperty* t = Kv<IKvTextProperty>(c);
    t->SetFontName(QLatin1String(font));
    t->SetFontSize(size);
    t->SetFontStyle(style);
    t->SetStartChar(uint8_t(first));
    t->SetEndChar(uint8_t(last));
    t->SetSystemFont(rom);
    return c;
}

// Makes a 100 by 50 bitmap file in memory. Up to 8 bits the columns alternate between palette
// entries 0 and 1; at 24 bits the red value rises with x.
QByteArray Bitmap(int depth, bool coloured = false)
{
    QList<QRgb> palette;
    if (depth == 1)
        palette = {Black, White};
    else if (depth <= 8)
        for (int i = 0; i < (1 << depth); ++i)
            palette << qRgb(i, i, i);
    // Entry 1 is used by every second column, so the picture really contains the colour. There is
    // no palette above 8 bits, so coloured may only be asked for at depths up to 8.
    if (coloured)
        palette[1] = qRgb(200, 10, 10);
    return MakeBitmap(100, 50, depth, [&](int x, int) { return depth <= 8 ? palette[x % 2] : qRgb(x, 0, 0); }, palette)
        .OriginalBytes();
}

// Adds an image control that is static unless told otherwise. The original size is fixed at 100 by
// 50 to match what Bitmap makes.
TDiagramControl* Image(TEveProject& p, TMyScreen* s, const QString& name, const QString& path, const QByteArray& bytes,
                       bool isStatic = true)
{
    TDiagramControl* c = p.Add(s, "TDgrImage", name, isStatic);
    IKvPicture* pic = Kv<IKvPicture>(c);
    pic->SetPicturePath(path);
    // The format follows the leading bytes, not the path: anything that does not begin with "BM"
    // is labelled JPEG. Tests use this to give a path and contents that disagree.
    pic->SetPicture(TPictureData{bytes.startsWith("BM") ? TPictureFormat::pfBitmap : TPictureFormat::pfJpeg, bytes});
    pic->SetOriginalWidth(100);
    pic->SetOriginalHeight(50);
    return c;
}

// Runs the resource step and the layout of a generator of the language.
struct TPrepared {
    TProjectSnapshot Snap;
    std::unique_ptr<TEmitEnv> Env;
    std::unique_ptr<TCodeGeneratorAbstract> Gen;
};

// Goes through the first part of a generation by hand and stops after PrepareResources, so a test
// can look at fonts, layout, warnings and pending write-back steps. Files written on the way end
// up in the project's output set.
TPrepared Prepare(TEveProject& p, int language = 1)
{
    TPrepared r{p.Snapshot(), nullptr, nullptr};
    // Has to come before the generator is made and PrepareResources runs, since it fills the
    // project's values from the snapshot.
    FillUsedObjectsTypes(r.Snap, p.Values);
    r.Env = std::make_unique<TEmitEnv>(p.Env());
    r.Gen = CreateEveGenerator(*r.Env, r.Snap, LanguageOfNumber(language).value());
    // These fields are copied here because Generate is not called. A setting that PrepareResources
    // starts to depend on has to be added to this list, or the tests will run with its default.
    r.Gen->FArchitecture = p.Settings.FArchitecture;
    r.Gen->FControllerKind = int(p.Settings.ControllerKind());
    // Only CodeRB is read: resources count as external as soon as it is unchecked, whatever
    // BinaryRB says.
    r.Gen->FExternalResources = !p.Settings.Field(QStringLiteral("CodeRB")).Checked();
    r.Gen->FOnePixelSpace = p.Settings.Field(QStringLiteral("onePixelSpaceCB")).Checked();
    r.Gen->FOutputFolder = p.Context.OutputFolder;
    r.Gen->FProjectName = p.Context.ProjectName;
    r.Gen->CountScreens();
    r.Gen->PrepareResources();
    return r;
}

// A font engine answering a given identifier and extra data lines.
class TScriptedEngine : public TFakeFontEngine {
public:
    QString Identifier;
    QStringList DataLines;
    int FontEngineImport_FT800_2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size, int style, int firstChar,
                                 int lastChar, int reserved, int onePixelSpace, int eveLayout) override
    {
        // The base is called first so that the call is still recorded and Result stays in effect.
        // Its text is then thrown away and replaced.
        TFakeFontEngine::FontEngineImport_FT800_2(text, dialect, fontName, size, style, firstChar, lastChar, reserved,
                                                  onePixelSpace, eveLayout);
        QStringList lines = FontEngineText(dialect, Identifier, {}, QByteArray(4, '\0'));
        lines[8] = QStringLiteral("const unsigned short ") + Identifier + QStringLiteral("[4] = {");
        // Each line goes in directly below the declaration, so several lines would come out in
        // reverse order. The present test gives one.
        for (const QString& l : DataLines)
            lines.insert(9, l);
        text = lines.join(QStringLiteral("\r\n"));
        return Result;
    }
};

} // namespace

// Handle 16 is the answer when nothing matches: a size the font does not have (Helvetica 9),
// another letter case (roboto), a font not in ROM (Tahoma), or a control like the box that is
// given no font. For Nouveau IBM the first character matters too: at size 10, first character 0
// gives 16 and 1 gives 17.
TEST(EveFonts, RomFontHandles)
{
    struct TCase {
        const char* Font;
        int Size, First, Handle;
    };
    const TCase cases[] = {{"Roboto", 18, 32, 30},     {"Nouveau IBM", 12, 128, 19}, {"Nouveau IBM", 10, 0, 16},
                           {"Nouveau IBM", 10, 1, 17}, {"Helvetica", 8, 32, 20},     {"Helvetica", 9, 32, 16},
                           {"roboto", 18, 32, 16},     {"Tahoma", 12, 32, 16}};
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("S"), false, true);
    for (const TCase& c : cases)
        EXPECT_EQ(TCodeGeneratorAbstract::RomFontHandle(Text(p, s, "TDgrLabel", QStringLiteral("L"), c.Font, c.Size, c.First)),
                  c.Handle)
            << c.Font << " " << c.Size;
    EXPECT_EQ(TCodeGeneratorAbstract::RomFontHandle(p.Add(s, "TDgrBox", QStringLiteral("B"))), 16);
}

// Uses of one font, size and style share a single conversion over the union of their ranges. L1
// asks for 32 to 90 and L2 for 48 to 127, with the name in another letter case, so the engine is
// called once for 32 to 127. Bold is a key of its own, and the ROM font never reaches the engine.
TEST(EveFonts, MergedRangesOneFontPerKeyAndTheEngineArguments)
{
    for (int language = 1; language <= 3; ++language) {
        TFakeFontEngine engine;
        engine.CellWidth = 11;
        engine.CellHeight = 13;
        // Puts the fake engine in place for as long as the scope object lives, so it has to be
        // declared before Prepare is called and after the engine itself.
        TFontEngineScope scope(engine);
        TEveProject p(language);
        p.Settings.Field(QStringLiteral("onePixelSpaceCB")).SetChecked(true);
        TMyScreen* s = p.Screen(QStringLiteral("S"), false, true);
        TDiagramControl* a = Text(p, s, "TDgrLabel", QStringLiteral("L1"), "Tahoma", 12, 32, 90);
        Text(p, s, "TDgrEveText", QStringLiteral("L2"), "tahoma", 12, 48, 127);
        Text(p, s, "TDgrLabel", QStringLiteral("L3"), "Tahoma", 12, 32, 64, false, FontStyle(TFontStyle::fsBold));
        Text(p, s, "TDgrLabel", QStringLiteral("R1"), "Roboto", 18, 32, 127, false, 0, true);
        TPrepared r = Prepare(p, language);
        ASSERT_EQ(engine.Calls.size(), 2); // Tahoma 12 and Tahoma 12 Bold; no ROM font
        const TFakeFontEngine::TCall regular = engine.Calls[0], bold = engine.Calls[1]; // sorted: "Tahoma,12," first
        EXPECT_EQ(regular.Dialect, language == 1   ? TFontEngineDialect::C
                                   : language == 2 ? TFontEngineDialect::Pascal
                                                   : TFontEngineDialect::Basic);
        // The engine is given the character before the first one wanted, so a range from 32 is
        // passed as 31. The last character is passed as it is.
        EXPECT_EQ(regular.FirstChar, 31);
        EXPECT_EQ(regular.LastChar, 127);
        EXPECT_EQ(regular.Style, 0);
        EXPECT_EQ(bold.Style, 2);
        EXPECT_EQ(regular.Reserved, 0);
        EXPECT_EQ(regular.OnePixelSpace, 1);
        EXPECT_EQ(regular.EveLayout, 1);
        // One entry per text control, the control's name first. Converted fonts continue with the
        // identifier, in which 11x13 is the cell size set on the fake engine; a ROM font keeps its
        // name and size.
        EXPECT_EQ(r.Gen->FFonts,
                  (QStringList{"L1,Tahoma11x13_Regular", "L2,Tahoma11x13_Regular", "L3,Tahoma11x13_Bold", "R1,Roboto,18,"}));
        // The representative's range is widened only once the files are written.
        EXPECT_EQ(Kv<IKvTextProperty>(a)->GetEndChar(), 90);
        for (const auto& step : r.Gen->WriteBack)
            step();
        EXPECT_EQ(Kv<IKvTextProperty>(a)->GetEndChar(), 127);
    }
}

// An identifier must be usable in source code: a leading digit gets an underscore in front and
// dots are dropped. The style is then appended, so ".Ta.homa11x13" becomes "Tahoma11x13_Regular".
TEST(EveFonts, EngineIdentifiersAreMadeValidAndLongLinesWrapped)
{
    struct TCase {
        const char* Engine;
        const char* Identifier;
    };
    const TCase cases[] = {{"3Tahoma11x13", "_3Tahoma11x13_Regular"}, {".Ta.homa11x13", "Tahoma11x13_Regular"}};
    for (const TCase& c : cases) {
        TScriptedEngine engine;
        engine.Identifier = QLatin1String(c.Engine);
        QString longLine;
        // The loop stops at 305 characters, 61 items of five, and the cut leaves 301, one more
        // than fits. Character 300 is then a comma, so the break falls behind a whole item and
        // only "0" is left for the next line.
        while (longLine.size() < 301)
            longLine += QStringLiteral("0x00,");
        longLine.truncate(301);
        engine.DataLines = {longLine};
        TFontEngineScope scope(engine);
        TEveProject p;
        Text(p, p.Screen(QStringLiteral("S"), false, true), "TDgrLabel", QStringLiteral("L1"), "Tahoma", 12);
        TPrepared r = Prepare(p);
        EXPECT_EQ(r.Gen->FFonts.first(), QStringLiteral("L1,") + QLatin1String(c.Identifier));
        const QStringList lines = p.Lines(QStringLiteral("_resources.c"));
        ASSERT_GE(lines.size(), 3);
        // The engine's own heading lines are gone, and unsigned short has become code char. The
        // element count is carried over unchanged.
        EXPECT_EQ(lines[0], QStringLiteral("const code char ") + QLatin1String(c.Identifier) + QStringLiteral("[4] = {"));
        EXPECT_EQ(lines[1].size(), 300);
        EXPECT_TRUE(lines[1].endsWith(u','));
        // The rest of a wrapped line goes on a new line behind three blanks.
        EXPECT_EQ(lines[2], QStringLiteral("   ") + longLine.mid(300));
    }
}

TEST(EveFonts, AFontTheEngineCannotConvertStopsTheGenerationNamingIt)
{
    TFakeFontEngine engine;
    // Any result other than 0 from the engine means it could not convert the font.
    engine.Result = 1;
    TFontEngineScope scope(engine);
    TEveProject p;
    Text(p, p.Screen(QStringLiteral("S"), false, true), "TDgrLabel", QStringLiteral("Label7"), "Tahoma", 12);
    try {
        p.Generate();
        FAIL() << "no error";
    } catch (const TGenerationError& e) {
        // The user needs both the font with its size and a control that uses it, so the message
        // must have the two together.
        EXPECT_TRUE(e.Message.contains(QLatin1String("Tahoma 12"))) << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QLatin1String("Label7")));
    }
    EXPECT_EQ(p.Output.Count(), 0);
}

// A range beyond 127 is allowed but leads to exactly one warning, which names the control and only
// the part that lies above: 32 to 200 is reported as 128 to 200.
TEST(EveFonts, CharactersAbove127AreWarnedAbout)
{
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    TEveProject p;
    Text(p, p.Screen(QStringLiteral("S"), false, true), "TDgrLabel", QStringLiteral("Label1"), "Tahoma", 12, 32, 200);
    TPrepared r = Prepare(p);
    ASSERT_EQ(r.Gen->Warnings.size(), 1);
    EXPECT_TRUE(r.Gen->Warnings[0].contains(QLatin1String("Label1")));
    EXPECT_TRUE(r.Gen->Warnings[0].contains(QLatin1String("128 to 200")));
}

namespace {

// Resources in code on a PIC and on a dsPIC.
struct TResourcesCase {
    const char* Name;
    int Architecture;
};
const TResourcesCase ResourcesCases[] = {{"resources_in_code", 1}, {"resources_in_code_dspic", 2}};

// The parameter pairs a case with a language and holds the case by pointer, so the case table has
// to stay at namespace scope where it outlives the tests.
class EveResourcesGolden : public testing::TestWithParam<TGoldenRow<TResourcesCase>> {};

} // namespace

TEST_P(EveResourcesGolden, SourceFilesMatchTheirGoldenFiles)
{
    const TResourcesCase& c = *GetParam().Case;
    const int language = GetParam().Language;
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    TEveProject p(language, c.Architecture);
    TMyScreen* s = p.Screen(QStringLiteral("S"), false, true);
    Text(p, s, "TDgrLabel", QStringLiteral("L1"), "Tahoma", 12);
    Text(p, s, "TDgrLabel", QStringLiteral("L2"), "Roboto", 18, 32, 127, false, 0, true);
    const QByteArray bw = Bitmap(1);
    // Three controls use one picture, the third with its path in other letter case, so the golden
    // files show how shared pictures are written.
    Image(p, s, QStringLiteral("I1"), QStringLiteral("pics/logo.bmp"), bw);
    Image(p, s, QStringLiteral("I2"), QStringLiteral("pics/logo.bmp"), bw);
    Image(p, s, QStringLiteral("I3"), QStringLiteral("PICS/LOGO.BMP"), bw);
    // The returned object is dropped at once. What counts here is the text already in the
    // project's output set.
    Prepare(p, language);
    const QStringList files = language == 1 ? QStringList{"_resources.c", "_resources.h"}
                              : language == 2 ? QStringList{"_resources.kpas", "_resources.inc"}
                                              : QStringList{"_resources.kbas", "_resources.inc"};
    for (const QString& suffix : files) {
        const QString path = p.Context.OutputFolder + p.Context.ProjectName + suffix;
        ASSERT_TRUE(p.Output.Contains(path)) << suffix.toStdString();
        ExpectGolden(QLatin1String(c.Name), language, QStringLiteral("Demo") + suffix, p.Output.Bytes(path));
    }
}

INSTANTIATE_TEST_SUITE_P(CasesAndLanguages, EveResourcesGolden, testing::ValuesIn(GoldenRows(ResourcesCases)),
                         TGoldenRowName());

// With external resources the font and picture data go into a .RES file, and the header may still
// exist but must not define any array.
TEST(EveResources, ExternalResourcesWriteTheResourceFileAndNoArrays)
{
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    TEveProject p;
    p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(false);
    p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(true);
    TMyScreen* s = p.Screen(QStringLiteral("S"), false, true);
    Text(p, s, "TDgrLabel", QStringLiteral("L1"), "Tahoma", 12);
    Image(p, s, QStringLiteral("I1"), QStringLiteral("pics/logo.bmp"), Bitmap(1));
    TPrepared r = Prepare(p);
    EXPECT_EQ(r.Gen->FResourceFileName, QStringLiteral("Demo_res.RES"));
    bool res = false;
    // Goes through all paths because two things are checked at once: that some .RES file exists,
    // and that no resource header contains an initialiser.
    for (const QString& path : p.Output.Paths()) {
        res = res || path.endsWith(QLatin1String(".RES"));
        EXPECT_FALSE(path.endsWith(QLatin1String("_resources.h")) && p.Output.Lines(path).join(u' ').contains(QLatin1String("= {")));
    }
    EXPECT_TRUE(res) << p.Output.Paths().join(u' ').toStdString();
}

TEST(EveResources, PicturesThatCannotBeHadStopTheGeneration)
{
    struct TCase {
        const char* Path;
        QByteArray Bytes;
    };
    // The first case has good bitmap bytes under a .png path, the second a fitting path whose
    // bytes only begin like a bitmap. Both must be refused, with the path and the control in the
    // message.
    const TCase cases[] = {{"pics/logo.png", Bitmap(1)}, {"pics/broken.bmp", QByteArray("BMxx")}};
    for (const TCase& c : cases) {
        TEveProject p;
        Image(p, p.Screen(QStringLiteral("S"), false, true), QStringLiteral("Image9"), QLatin1String(c.Path), c.Bytes);
        try {
            p.Generate();
            ADD_FAILURE() << "no error for " << c.Path;
        } catch (const TGenerationError& e) {
            EXPECT_TRUE(e.Message.contains(QLatin1String(c.Path))) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(QLatin1String("Image9")));
        }
        EXPECT_EQ(p.Output.Count(), 0);
    }
}

// The size is worked out from the cell size inside the identifier. The values fit 152 bytes plus
// characters times bytes per row times height: Tahoma11x13 with 96 characters takes 96 * 2 * 13 +
// 152 = 2648, and with 10 characters 260 + 152 = 412. An identifier without a cell size leaves
// just the 152.
TEST(EveGramLayout, FontSizesFromTheIdentifier)
{
    struct TCase {
        const char* Id;
        int First, Last;
        quint32 Size;
    };
    const TCase cases[] = {{"Tahoma11x13_Regular", 32, 127, 2648}, {"Arial24x29_Bold", 32, 127, 8504},
                           {"Tahoma_Regular", 32, 127, 152},       {"Tahoma11x13", 48, 57, 412}};
    for (const TCase& c : cases)
        EXPECT_EQ(TFT800GRamInfoList::FontGramSize(QLatin1String(c.Id), c.First, c.Last), c.Size) << c.Id;
}

// All pictures have 5000 pixels. One bit gives 625 bytes, so rows are not padded to whole bytes
// (that would be 13 * 50 = 650). A grey 8-bit palette keeps one byte per pixel, while a single
// coloured entry doubles it to 10000, the same as 24 bits.
TEST(EveGramLayout, PictureSizesByDepthAndPalette)
{
    struct TCase {
        int Depth;
        bool Coloured;
        quint64 Size;
    };
    const TCase cases[] = {{1, false, 625}, {4, false, 2500}, {8, false, 5000}, {8, true, 10000}, {24, false, 10000}};
    for (const TCase& c : cases) {
        TEveProject p;
        TDiagramControl* img = Image(p, p.Screen(QStringLiteral("S"), false, true), QStringLiteral("I"),
                                     QStringLiteral("a.bmp"), Bitmap(c.Depth, c.Coloured));
        TEmitContext context;
        context.IsFT800Project = true;
        // Empty lists and fixed callbacks are enough, because only PictureGramSize is asked and
        // nothing is laid out.
        TFT800GRamInfoList list({}, {}, context, [](TDiagramControl*) { return qMakePair(0, 0); },
                                [](TDiagramControl*) { return true; });
        EXPECT_EQ(list.PictureGramSize(img), c.Size) << c.Depth << c.Coloured;
    }
    TEveProject p;
    // The length is given explicitly: four marker bytes and sixteen of text. The blank after \xE0
    // also ends the escape, which would otherwise take in any hex digits that follow.
    const QByteArray jpeg("\xFF\xD8\xFF\xE0 some jpeg bytes", 20);
    TDiagramControl* img = Image(p, p.Screen(QStringLiteral("S"), false, true), QStringLiteral("J"), QStringLiteral("a.jpg"), jpeg);
    TEmitContext context;
    TFT800GRamInfoList list({}, {}, context, [](TDiagramControl*) { return qMakePair(0, 0); },
                                [](TDiagramControl*) { return true; });
    // The bytes are not a complete JPEG, so the size is compared only if the control yields a
    // picture at all. A JPEG takes its file length, here 20, and not a size worked out from its
    // pixels.
    if (!PictureOfComponent(img).IsNull()) {
        EXPECT_EQ(list.PictureGramSize(img), 20u);
    }
}

// Follows one screen's layout with numbers. I1 takes 625 bytes from 0, and the next address is
// rounded up to a multiple of four, 628. I2 adds 2500, which puts the font of L1 at 3128; its 2648
// bytes end at 5776, where the run-time resources of S1 may start.
TEST(EveGramLayout, AddressesHandlesAndDynResStart)
{
    TFakeFontEngine engine;
    engine.CellWidth = 11;
    engine.CellHeight = 13;
    TFontEngineScope scope(engine);
    TEveProject p;
    TMyScreen* s1 = p.Screen(QStringLiteral("S1"), false, true);
    TDiagramControl* i1 = Image(p, s1, QStringLiteral("I1"), QStringLiteral("bw.bmp"), Bitmap(1));
    TDiagramControl* i2 = Image(p, s1, QStringLiteral("I2"), QStringLiteral("grey.bmp"), Bitmap(4));
    TDiagramControl* i3 = Image(p, s1, QStringLiteral("I3"), QStringLiteral("BW.bmp"), Bitmap(1));
    TDiagramControl* l1 = Text(p, s1, "TDgrLabel", QStringLiteral("L1"), "Tahoma", 12, 32, 127, true);
    TDiagramControl* l2 = Text(p, s1, "TDgrLabel", QStringLiteral("L2"), "Tahoma", 12, 32, 127, false);
    TMyScreen* s2 = p.Screen(QStringLiteral("S2"));
    // The second screen uses a picture S1 has already placed. It is placed again from 0, since
    // every screen has the memory to itself, and so S2 ends at 2500.
    TDiagramControl* j1 = Image(p, s2, QStringLiteral("J1"), QStringLiteral("grey.bmp"), Bitmap(4));
    TPrepared r = Prepare(p);
    // Refers into the generator held by r, so r must stay alive as long as layout is used.
    const TFT800GRamInfoList& layout = *r.Gen->FGRamLayout;
    EXPECT_EQ(layout.FindByObject(i1)->FAddress, 0u);
    EXPECT_EQ(layout.FindByObject(i2)->FAddress, 628u);
    EXPECT_EQ(layout.FindByObject(i3)->FAddress, 0u); // the same picture shares its address
    EXPECT_EQ(layout.FindFontByObject(l1)->FAddress, 3128u);
    EXPECT_EQ(layout.FindFontByObject(l1)->FHandle, 1u);
    EXPECT_EQ(layout.FindFontByObject(l2)->FHandle, 1u); // one handle, the run-time use not placed
    EXPECT_EQ(layout.FindFontByObject(l2)->FAddress, 0u);
    EXPECT_EQ(layout.FindByObject(j1)->FAddress, 0u); // each screen from 0
    EXPECT_EQ(r.Gen->DynResStart, (std::vector<quint32>{5776, 2500}));
    EXPECT_FALSE(r.Gen->FNoCustomFonts);
    EXPECT_EQ(s1->DynResStart, 0u); // written back after the commit only
    for (const auto& step : r.Gen->WriteBack)
        step();
    EXPECT_EQ(s1->DynResStart, 5776u);
}

// Static fonts are placed by the kind of control and not by the order in the diagram. Whichever
// control is added first, the label's font comes at 0 with handle 1 and the text's font behind it
// at 2648 with handle 2.
TEST(EveGramLayout, ConstantFontsInKindOrderAndTheFifteenthFontWithoutHandle)
{
    for (bool textFirst : {false, true}) {
        TFakeFontEngine engine;
        TFontEngineScope scope(engine);
        TEveProject p;
        TMyScreen* s = p.Screen(QStringLiteral("S"), false, true);
        // Distinct cells per family through the fake engine's identifiers.
        engine.CellWidth = 11;
        engine.CellHeight = 13;
        TDiagramControl *label = nullptr, *text = nullptr;
        if (textFirst)
            text = Text(p, s, "TDgrEveText", QStringLiteral("T1"), "Arial", 24, 32, 127, true, FontStyle(TFontStyle::fsBold));
        label = Text(p, s, "TDgrLabel", QStringLiteral("L1"), "Tahoma", 12, 32, 127, true);
        if (!textFirst)
            text = Text(p, s, "TDgrEveText", QStringLiteral("T1"), "Arial", 24, 32, 127, true, FontStyle(TFontStyle::fsBold));
        TPrepared r = Prepare(p);
        const TFT800GRamInfoList& layout = *r.Gen->FGRamLayout;
        EXPECT_EQ(layout.FindFontByObject(label)->FAddress, 0u);
        EXPECT_EQ(layout.FindFontByObject(text)->FAddress, 2648u);
        EXPECT_EQ(layout.FindFontByObject(label)->FHandle, 1u);
        EXPECT_EQ(layout.FindFontByObject(text)->FHandle, 2u);
    }
    TFakeFontEngine engine;
    TFontEngineScope scope(engine);
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("S"), false, true);
    TDiagramControl* last = nullptr;
    // Fifteen font names make fifteen keys. Handles start at 1 and run out after fourteen, so the
    // last font gets 0 together with a warning instead of an error.
    for (int i = 0; i < 15; ++i)
        last = Text(p, s, "TDgrLabel", QStringLiteral("L%1").arg(i), QStringLiteral("F%1").arg(i).toLatin1().constData(), 12);
    TPrepared r = Prepare(p);
    EXPECT_EQ(r.Gen->FGRamLayout->FindFontByObject(last)->FHandle, 0u);
    EXPECT_FALSE(r.Gen->Warnings.isEmpty());
}

// A ROM font takes no graphics memory even on a static control, so the run-time resources may
// start at 0. No fake engine is set up, as no font is to be converted.
TEST(EveGramLayout, OnlyRomFontsPlaceNoFont)
{
    TEveProject p;
    Text(p, p.Screen(QStringLiteral("S"), false, true), "TDgrLabel", QStringLiteral("R1"), "Roboto", 18, 32, 127, true, 0, true);
    TPrepared r = Prepare(p);
    EXPECT_TRUE(r.Gen->FNoCustomFonts);
    EXPECT_EQ(r.Gen->DynResStart, (std::vector<quint32>{0}));
}

#include "gen_eve/ResourceRoutines.h"

namespace {

// Collects the text of the loading routine and the two sharing routines in one list, in that
// order.
QStringList Routines(TPrepared& r)
{
    TCodeGeneratorAbstract& gen = *r.Gen;
    // Prepare does not set this accessor, yet the routines need it to reach the current screen.
    // Static screens decide first; only without them does the language matter, with an arrow for C
    // and a caret for the others.
    gen.FScreenAccessor = gen.FHasStaticScreens ? QStringLiteral("CurrentMyScreen.")
                          : gen.D.C()          ? QStringLiteral("CurrentScreen->")
                                               : QStringLiteral("CurrentScreen^.");
    TLineFile f(QStringLiteral("routines"));
    EmitLoadScreenResToGram(gen, f);
    EmitSetIdenticalFontSources(gen, f);
    EmitSetIdenticalImageSources(gen, f);
    return f.Lines();
}

} // namespace

TEST(EveResourceRoutines, LoadingAndSharingRoutinesMatchTheirGoldenFiles)
{
    struct TCase {
        const char* Name;
        int Architecture;
        bool External;
        bool Sketch;
    };
    // The two cases differ in several ways at once: resources in code with a sketch control on
    // architecture 1, and external resources on architecture 6, which is one of the 32-bit ones.
    const TCase cases[] = {{"routines_in_code", 1, false, true}, {"routines_external_arm", 6, true, false}};
    for (const TCase& c : cases) {
        for (int language = 1; language <= 3; ++language) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(language));
            TFakeFontEngine engine;
            TFontEngineScope scope(engine);
            TEveProject p(language, c.Architecture, "FT810");
            p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(!c.External);
            p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(c.External);
            TMyScreen* s = p.Screen(QStringLiteral("S"), false, true);
            // Static and run-time controls are mixed for both pictures and fonts, and a second
            // font family is used by a button, so the golden files cover both ways of placing a
            // resource.
            Image(p, s, QStringLiteral("CI1"), QStringLiteral("a.bmp"), Bitmap(1), true);
            Image(p, s, QStringLiteral("I1"), QStringLiteral("b.bmp"), Bitmap(4), false);
            Text(p, s, "TDgrLabel", QStringLiteral("CL1"), "Tahoma", 12, 32, 127, true);
            Text(p, s, "TDgrLabel", QStringLiteral("L1"), "Tahoma", 12, 32, 127, false);
            Text(p, s, "TDgrEveButton", QStringLiteral("B1"), "Arial", 12, 32, 127, false);
            if (c.Sketch)
                p.Add(s, "TDgrEveSketch", QStringLiteral("Sketch1"));
            TPrepared r = Prepare(p, language);
            ExpectGolden(QLatin1String(c.Name), language, QStringLiteral("routines.txt"), CrLf(Routines(r)));
        }
    }
}

// Without a picture or a converted font there is nothing to load, and no routine may be written at
// all. Once a picture is added the loading routine appears, but still without any font part.
TEST(EveResourceRoutines, RomFontsOnlyLoadNoFontsAndWithoutPicturesNothing)
{
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("S"), false, true);
    Text(p, s, "TDgrLabel", QStringLiteral("R1"), "Roboto", 18, 32, 127, false, 0, true);
    {
        // Kept in a block of its own so the first generator and its snapshot are gone before the
        // project is changed and prepared again.
        TPrepared r = Prepare(p);
        EXPECT_TRUE(Routines(r).isEmpty());
    }
    Image(p, s, QStringLiteral("I1"), QStringLiteral("b.bmp"), Bitmap(1), false);
    // Clears what the first Prepare left in the shared values, which would otherwise carry over
    // into the second. The fresh object has lost its link to the output set, so that is put back
    // at once.
    p.Values = TEmitGeneration{};
    p.Values.Output = &p.Output;
    TPrepared r = Prepare(p);
    const QString text = Routines(r).join(u'\n');
    EXPECT_TRUE(text.contains(QLatin1String("LoadCurrentScreenResToGRAM")));
    EXPECT_FALSE(text.contains(QLatin1String("LoadFont")));
    EXPECT_FALSE(text.contains(QLatin1String("SetIdenticalFontSources")));
    EXPECT_TRUE(text.contains(QLatin1String("void SetIdenticalImageSources(const code char *APictureName, unsigned long ASource) {")));
}

#include <QRegularExpression>

// Runs the FreeType engine directly, not the fake one, and compares its real array sizes with the
// sizes the layout plans. It takes in several families, styles and ranges, down to a single
// character.
TEST(EveGramLayout, TheStandInEnginesFontsFitTheirPlannedSize)
{
    struct TCase {
        const char* Font;
        int Size, Style, First, Last;
    };
    const TCase cases[] = {{"Tahoma", 8, 0, 32, 127},   {"DejaVu Sans", 12, 2, 32, 127}, {"DejaVu Serif", 24, 1, 48, 57},
                           {"Tahoma", 12, 0, 32, 200},  {"Roboto", 18, 2, 0, 127},       {"DejaVu Sans Mono", 10, 0, 65, 65}};
    TFreeTypeFontEngine engine;
    for (const TCase& c : cases) {
        QString text;
        // The range start goes through the helper because the engine expects its own form of the
        // first character, the one the merged range test sees as 31 for 32.
        ASSERT_EQ(engine.FontEngineImport_FT800_2(text, TFontEngineDialect::C, QLatin1String(c.Font), c.Size, c.Style,
                                                  Ft800FirstCharArgument(c.First), c.Last, 0, 0, 1),
                  0)
            << c.Font;
        const QStringList lines = SplitTextLines(text);
        ASSERT_GT(lines.size(), 8);
        const QString identifier = lines[5].section(u':', 1).trimmed();
        // The number in square brackets on the declaration line is the length of the array, which
        // is taken as the font's real size in bytes.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\[(\\d+)\\]")).match(lines[8]);
        ASSERT_TRUE(m.hasMatch()) << lines[8].toStdString();
        const quint32 bytes = m.captured(1).toUInt();
        // Planning too much only wastes memory, but a font larger than planned would run into the
        // resource placed behind it, so the real size may at most equal the plan. The suffix is
        // the same for all styles, as the size depends on the cell and not on the style's name.
        EXPECT_LE(bytes, TFT800GRamInfoList::FontGramSize(identifier + QStringLiteral("_Regular"), c.First, c.Last))
            << c.Font << " " << c.Size << " " << identifier.toStdString();
    }
}
