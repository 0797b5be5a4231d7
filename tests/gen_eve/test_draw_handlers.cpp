// The draw handlers of shapes, buttons, labels, lines and images: golden files per language (each line ends in
// "|" so trailing blanks and indent-only lines stay visible), and the text placement checked line by line.
#include "EveFixture.h"

#include "gen_eve/DrawHandlers.h"

namespace {

QStringList Handlers(int language, int architecture, int controllerKind, bool external, std::initializer_list<int> kinds)
{
    TEveProject p(language, architecture);
    const TProjectSnapshot snap = p.Snapshot();
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, language);
    gen->FArchitecture = architecture;
    gen->FControllerKind = controllerKind;
    gen->FExternalResources = external;
    gen->SetLibraryPrefix();
    TLineFile file(QStringLiteral("driver"));
    for (int kind : kinds) {
        EXPECT_TRUE(EmitDrawHandler(*gen, file, kind)) << kind;
        EXPECT_EQ(gen->FIndentLevel, 0) << kind;
    }
    return file.Lines();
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
                QStringList lines = Handlers(language, c.Architecture, c.ControllerKind, c.External, kinds);
                for (QString& l : lines)
                    l += u'|';
                ExpectGolden(QLatin1String(c.Name), language, QLatin1String(file), CrLf(lines));
            };
            golden("handlers.txt", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
            golden("widgets.txt", {25, 26, 27, 28, 29, 30, 37, 38, 39, 40, 41, 42, 43, 44});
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
