// Screen and object declarations in both forms, the handler declarations, externals and empty bodies.
#include "EveFixture.h"

#include "gen_eve/Declarations.h"
#include "gen_eve/ScreenTables.h"

#include <QRegularExpression>

namespace {

struct TGenFor {
    TProjectSnapshot Snap;
    TEmitEnv Env;
    std::unique_ptr<TCodeGeneratorAbstract> Gen;
    TGenFor(TEveProject& p, int language, int architecture = 1) : Env(p.Env())
    {
        p.Context.DisplayWidth = 480;
        p.Context.DisplayHeight = 272;
        p.Settings.FArchitecture = uint8_t(architecture);
        Snap = p.Snapshot();
        FillUsedObjectsTypes(Snap, p.Values);
        Gen = CreateEveGenerator(Env, Snap, LanguageOfNumber(language).value());
        Gen->FControllerKind = 18;
        Gen->FArchitecture = architecture;
        Gen->SetLibraryPrefix();
        Gen->CountScreens();
    }
};

// A static screen Main (a constant button with a click handler, a constant text whose caption holds CR LF, a toggle)
// and a dynamic screen Settings (two buttons, a label "Text" without maximum length, a progress bar, a number),
// with a screen event on each.
void TwoScreens(TEveProject& p)
{
    TMyScreen* main = p.Screen(QStringLiteral("Main"), true, true);
    main->OnPress = QStringLiteral("MainPress");
    TDiagramControl* ok = p.Add(main, "TDgrButton", QStringLiteral("OkButton"), true);
    Kv<IKvTextProperty>(ok)->SetText(QStringLiteral("OK"));
    Kv<IKvEvents>(ok)->SetOnClick(QStringLiteral("OkClick"));
    TDiagramControl* label = p.Add(main, "TDgrEveText", QStringLiteral("Title"), true);
    Kv<IKvTextProperty>(label)->SetText(QStringLiteral("Line 1\r\nLine \"2\""));
    p.Add(main, "TDgrEveToggle", QStringLiteral("Toggle1"));
    TMyScreen* settings = p.Screen(QStringLiteral("Settings"));
    settings->OnUp = QStringLiteral("SettingsUp");
    p.Add(settings, "TDgrButton", QStringLiteral("Button1"));
    Kv<IKvEvents>(p.Add(settings, "TDgrButton", QStringLiteral("Button2")))->SetOnPress(QStringLiteral("OkClick"));
    TDiagramControl* text = p.Add(settings, "TDgrLabel", QStringLiteral("Label1"));
    Kv<IKvTextProperty>(text)->SetText(QStringLiteral("Text"));
    Kv<IKvTextProperty>(text)->SetMaxLength(0);
    TDiagramControl* bar = p.Add(settings, "TDgrProgressBar", QStringLiteral("Bar1"));
    Kv<IKvTextProperty>(bar)->SetText(QStringLiteral("50%"));
    p.Add(settings, "TDgrEveNumber", QStringLiteral("Number1"));
    p.Project.EventHandlerNames = {QStringLiteral("OkClick"), QStringLiteral("MainPress"), QStringLiteral("SettingsUp"),
                                   QStringLiteral("OkClick")};
}

} // namespace

TEST(EveDeclarations, ScreensObjectsAndHandlersMatchTheirGoldenFiles)
{
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        TEveProject p(language);
        TwoScreens(p);
        TGenFor g(p, language);
        TLineFile f(QStringLiteral("x"));
        f << QStringLiteral("==== definitions");
        EmitScreensAndObjects(*g.Gen, f, false);
        f << QStringLiteral("==== external");
        EmitScreensAndObjects(*g.Gen, f, true);
        f << QStringLiteral("==== handler declarations");
        EmitUserHandlerDeclarations(*g.Gen, f);
        EmitHandlerExternals(*g.Gen, f);
        f << QStringLiteral("==== empty handlers");
        EmitEmptyHandler(*g.Gen, f);
        ExpectGolden(QStringLiteral("declarations"), language, QStringLiteral("declarations.txt"), CrLf(f.Lines()));
    }
}

TEST(EveDeclarations, CaptionBuffersHoldTheWholeText)
{
    TEveProject p(1);
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
    TDiagramControl* label = p.Add(s, "TDgrLabel", QStringLiteral("Label1"));
    Kv<IKvTextProperty>(label)->SetText(QStringLiteral("Text"));
    Kv<IKvTextProperty>(label)->SetMaxLength(0);
    EXPECT_EQ(CaptionBufferLength(label, QStringLiteral("Text")), 4);
    // A maximum shorter than the text would cut its terminating zero off: the text's length wins.
    Kv<IKvTextProperty>(label)->SetMaxLength(2);
    EXPECT_EQ(CaptionBufferLength(label, QStringLiteral("Text")), 4);
    Kv<IKvTextProperty>(label)->SetMaxLength(10);
    EXPECT_EQ(CaptionBufferLength(label, QStringLiteral("Text")), 10);
    // A progress bar's buffer: at least 4, the digits of its maximum, and its maximum length (always 5).
    TDiagramControl* bar = p.Add(s, "TDgrProgressBar", QStringLiteral("Bar1"));
    EXPECT_EQ(CaptionBufferLength(bar, QStringLiteral("50%")), std::max(4, Kv<IKvTextProperty>(bar)->GetMaxLength()));
    TGenFor g(p, 1);
    EXPECT_EQ(CaptionLiteral(*g.Gen, bar, QStringLiteral("50%")).toStdString(), "\"50\\%\"");
    EXPECT_EQ(CaptionLiteral(*g.Gen, label, QStringLiteral("50%")).toStdString(), "\"50%\"");
}

TEST(EveDeclarations, DescriptorExternsFollowTheirDefinitionsType)
{
    for (int architecture : {1, 2}) {
        TEveProject p(1);
        TwoScreens(p);
        TGenFor g(p, 1, architecture);
        TLineFile f(QStringLiteral("x"));
        EmitUserHandlerDeclarations(*g.Gen, f);
        const QStringList lines = f.Lines();
        // A constant owner's descriptor is a TCEvent wherever it is declared; a run-time owner's a TEvent.
        EXPECT_TRUE(lines.contains(QStringLiteral("extern TCEvent OkButton_OnClick;")));
        EXPECT_TRUE(lines.contains(QStringLiteral("extern TCEvent Main_OnPress;")));
        EXPECT_TRUE(lines.contains(QStringLiteral("extern TEvent Button2_OnPress;")));
        EXPECT_TRUE(lines.contains(QStringLiteral("extern TEvent Settings_OnUp;")));
        EXPECT_TRUE(lines.contains(QStringLiteral("// Event Descriptors ")));
        EXPECT_TRUE(lines.contains(architecture == 2 ? QStringLiteral("extern const code far char OkButton_Caption[];")
                                                     : QStringLiteral("extern const code char OkButton_Caption[];")));
        EXPECT_EQ(lines.count(QStringLiteral("void OkClick();")), 2);
    }
}

TEST(EveDeclarations, ConstantAndRunTimeObjectsShareOneOrder)
{
    // [group, constant button A, button B]: A draws as object 0 and B as object 1, whatever the group's place.
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        TEveProject p(language);
        TMyScreen* s = p.Screen(QStringLiteral("Screen1"), true, true);
        s->Diagram()->AddControl(std::make_unique<TGroupBlock>());
        p.Add(s, "TDgrButton", QStringLiteral("A"), true);
        p.Add(s, "TDgrButton", QStringLiteral("B"));
        TGenFor g(p, language);
        TLineFile definitions(QStringLiteral("x"));
        EmitScreensAndObjects(*g.Gen, definitions, false);
        const QString comment = language == 3 ? QStringLiteral("'") : QStringLiteral("//");
        EXPECT_TRUE(definitions.Lines().filter(QRegularExpression(QStringLiteral("^  0, +") + comment + QStringLiteral(" A\\.Order$"))).size() == 1)
            << Joined(definitions.Lines()).toStdString();
        TLineFile init(QStringLiteral("x"));
        EmitInitObjects(*g.Gen, init);
        EXPECT_EQ(init.Lines().filter(QRegularExpression(QStringLiteral("^  B\\.Order +:?= 1;?$"))).size(), 1)
            << Joined(init.Lines()).toStdString();
    }
}
