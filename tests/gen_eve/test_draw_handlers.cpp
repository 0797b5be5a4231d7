// The draw handlers of shapes, buttons, labels, lines and images: golden files per language (each line ends in
// "|" so trailing blanks and indent-only lines stay visible), and the text placement checked line by line.
#include "EveFixture.h"

#include "gen_eve/DrawHandlers.h"
#include "gen_eve/DriverBody.h"

#include <functional>

namespace {

using TWriter = std::function<void(TCodeGeneratorAbstract&, TLineFile&)>;

// What `write` leaves in a driver file of a generator set up for the language, MCU architecture, controller and
// resource place; with static screens the run time reaches the current screen through "CurrentMyScreen.".
QStringList Written(int language, int architecture, int controllerKind, bool external, const TWriter& write, bool staticScreens = false)
{
    TEveProject p(language, architecture);
    const TProjectSnapshot snap = p.Snapshot();
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, language);
    gen->FArchitecture = architecture;
    gen->FControllerKind = controllerKind;
    gen->FExternalResources = external;
    gen->FHasStaticScreens = staticScreens;
    gen->FScreenAccessor = staticScreens ? QStringLiteral("CurrentMyScreen.") : language == 1 ? QStringLiteral("CurrentScreen->") : QStringLiteral("CurrentScreen^.");
    gen->SetLibraryPrefix();
    TLineFile file(QStringLiteral("driver"));
    write(*gen, file);
    EXPECT_EQ(gen->FIndentLevel, 0);
    return file.Lines();
}

QStringList Handlers(int language, int architecture, int controllerKind, bool external, std::initializer_list<int> kinds, bool staticScreens = false)
{
    return Written(
        language, architecture, controllerKind, external,
        [&](TCodeGeneratorAbstract& gen, TLineFile& file) {
            for (int kind : kinds) {
                EXPECT_TRUE(EmitDrawHandler(gen, file, kind)) << kind;
                EXPECT_EQ(gen.FIndentLevel, 0) << kind;
            }
        },
        staticScreens);
}

// Each line ends in "|", so trailing blanks and indent-only lines stay visible.
QByteArray Visible(QStringList lines)
{
    for (QString& l : lines)
        l += u'|';
    return CrLf(lines);
}

TEST(EveDrawHandlers, ShapesButtonsLabelsLinesImagesAndWidgetsMatchTheirGoldenFiles)
{
    struct {
        const char* Name;
        int Architecture, ControllerKind;
        bool External;
    } cases[] = {{"handlers_pic_ft800_code", 1, 16, false}, {"handlers_arm_ft810_external", 6, 18, true}};
    for (const auto& c : cases)
        for (int language : {1, 2, 3}) {
            auto golden = [&](const char* file, std::initializer_list<int> kinds) {
                ExpectGolden(QLatin1String(c.Name), language, QLatin1String(file), Visible(Handlers(language, c.Architecture, c.ControllerKind, c.External, kinds)));
            };
            golden("handlers.txt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
            golden("widgets.txt", {25, 26, 27, 28, 29, 30, 37, 38, 39, 40, 41, 42, 43, 44});
        }
}

// One golden file per handler and language: the check box, radio button and primitive progress bar, the
// co-processor scroll bar, toggle and slider, the animated kinds and the sketch's configuration routine; on PIC
// with an FT800, resources in code and dynamic screens, and on ARM with an FT810, external resources and a
// static screen.
TEST(EveDrawHandlers, PrimitiveAndAnimatedWidgetsMatchTheirGoldenFiles)
{
    struct {
        const char* Name;
        int Architecture, ControllerKind;
        bool External, Static;
    } cases[] = {{"handlers_pic_ft800_code", 1, 16, false, false}, {"handlers_arm_ft810_external", 6, 18, true, true}};
    for (const auto& c : cases)
        for (int language : {1, 2, 3}) {
            for (int kind : {21, 22, 23, 31, 32, 33, 34, 35, 36})
                ExpectGolden(QLatin1String(c.Name), language, DrawHandlerName(kind) + QStringLiteral(".txt"),
                             Visible(Handlers(language, c.Architecture, c.ControllerKind, c.External, {kind}, c.Static)));
            ExpectGolden(QLatin1String(c.Name), language, QStringLiteral("GetEveSketchBmpCfg.txt"),
                         Visible(Written(language, c.Architecture, c.ControllerKind, c.External,
                                         [](TCodeGeneratorAbstract& gen, TLineFile& file) { EmitGetEveSketchBmpCfg(gen, file); })));
        }
}

TEST(EveDrawHandlers, ConstantButtonPlacesItsCaptionWithTheConstantRoutines)
{
    const QString text = Handlers(1, 1, 16, false, {2}).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("\nvoid DrawCButton(TCButton *ACButton) {\n  int textWidth;\n  int textHeight;\n  \n  if (ACButton->Visible) {\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("    textWidth  = FT800_Canvas_TextWidth_Const(ACButton->Caption);\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("    if (ACButton->TextAlign == taLeft)\n      FT800_Screen_TextPos_Const(ACButton->Left+(ACButton->Pen_Width)+1, "
                                             "ACButton->Top+(ACButton->Height-textHeight)/2, ACButton->Caption);\n")));
    const QString arm = Handlers(1, 6, 16, false, {2}).join(u'\n');
    EXPECT_TRUE(arm.contains(QStringLiteral("textWidth  = FT800_Canvas_TextWidth(ACButton->Caption);")));
    const QString pascal = Handlers(2, 1, 16, false, {11}).join(u'\n');
    EXPECT_TRUE(pascal.contains(QStringLiteral("ACircleButton^.Left+ACircleButton^.Radius-textWidth/2, ACircleButton^.Top+ACircleButton^.Radius-textHeight/2, ACircleButton^.Caption)\n")));
    EXPECT_TRUE(pascal.contains(QStringLiteral("ACircleButton^.Caption);\n  end;\nend;")));
}

} // namespace
