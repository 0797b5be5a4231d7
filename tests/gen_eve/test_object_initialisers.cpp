// The object initialisers and event descriptors: the collector's line forms, the value forms and widths of both
// forms, the dialect exceptions, and a golden file with every generated class once in each form.
#include "EveFixture.h"

#include "components/DgrComponent.h"
#include "emit/ComponentKindsOfObjects.h"
#include "gen_eve/ObjectInitialisers.h"
#include "platform/Rounding.h"

namespace {

// Sets up a generator by hand, so a single emitter can be called without writing a whole output
// folder. The snapshot is taken in the constructor: controls must be added to the project before a
// TGen is made, or Control() does not find them.
struct TGen {
    TProjectSnapshot Snap;
    TEmitEnv Env;
    std::unique_ptr<TCodeGeneratorAbstract> Gen;
    TGen(TEveProject& p, int language) : Env(p.Env())
    {
        Snap = p.Snapshot();
        // The used object types go into the project's values before the generator is created from
        // the snapshot. The controller kind, the library prefix and the screen counts are set
        // afterwards, because the emitters are called directly here.
        FillUsedObjectsTypes(Snap, p.Values);
        Gen = CreateEveGenerator(Env, Snap, LanguageOfNumber(language).value());
        Gen->FControllerKind = 16;
        Gen->SetLibraryPrefix();
        Gen->CountScreens();
    }
    // Returns a reference into Snap, so it holds only while this TGen lives. The first control
    // with the name wins, whichever screen it is on, and an unknown name throws, which ends the
    // test at once.
    const TControlSnapshot& Control(const QString& name) const
    {
        for (const TScreenSnapshot& s : Snap.Screens)
            for (const TControlSnapshot& c : s.Controls)
                if (c.Name == name)
                    return c;
        throw std::runtime_error("no control");
    }
    // Collects the field lines of one control in a throwaway line file. With isConst false they
    // are assignments, with true they are bare values with the field's name in a trailing comment.
    // The form follows this argument, not how the control was added to the project.
    QStringList Fields(const QString& screen, const QString& name, bool isConst)
    {
        TLineFile f(QStringLiteral("x"));
        EmitObjectFieldLines(*Gen, f, screen, Control(name), isConst);
        return f.Lines();
    }
};

} // namespace

// The same lines whether the collector gathers them as a list or as text.
TEST(EveObjectInitialisers, CollectorLineForms)
{
    TEveProject p;
    p.Screen(QStringLiteral("Screen1"), false, true);
    for (int language : {1, 2, 3}) {
        for (bool asText : {false, true}) {
            SCOPED_TRACE(testing::Message() << language << (asText ? " text" : " list"));
            TGen g(p, language);
            QStringList lines;
            QString text;
            TInitElementBasicInfo& info = g.Gen->FInitInfo;
            // Neither FText nor FLines is set yet, so this call must leave no trace: the expected
            // list below has no entry for it.
            AddInitElementLine(*g.Gen, QStringLiteral("Order"), QStringLiteral("1")); // collecting off
            if (asText)
                info.FText = &text;
            else
                info.FLines = &lines;
            info.FIndentText = QStringLiteral("  ");
            // A sink is set now, but the negative field width still suppresses the line. The empty
            // name and value after it do give a blank line at the same width, which is the first
            // expected entry.
            AddInitElementLine(*g.Gen, QStringLiteral("Order"), QStringLiteral("1")); // width negative
            AddInitElementLine(*g.Gen, QString(), QString());
            info.FObjectName = QStringLiteral("Button1");
            // In the constant form the value and its comma fill 17 columns, the width of 16 plus
            // one: "&Screen1," has 9 characters and is followed by 8 spaces before the comment
            // sign.
            info.FFieldWidth = 16;
            info.FIsConst = true;
            AddInitElementLine(*g.Gen, QStringLiteral("OwnerScreen"), QStringLiteral("&Screen1"));
            info.FIsConst = false;
            // In the run-time form the width pads the field's name: Order, 5 characters, is filled
            // up to 11, the length of OwnerScreen, and one space follows before the assignment
            // sign.
            info.FFieldWidth = 11;
            AddInitElementLine(*g.Gen, QStringLiteral("Order"), QStringLiteral("3"));
            const qsizetype lastLine = info.FLastLine;
            info.Reset();
            const char* comment = language == 3 ? "'" : "//";
            const char* runtime = language == 1 ? "  Button1.Order       = 3;"
                                  : language == 3 ? "  Button1.Order       = 3"
                                                  : "  Button1.Order       := 3;";
            const QStringList expected = {QString(), QStringLiteral("  &Screen1,        %1 Button1.OwnerScreen").arg(QLatin1String(comment)),
                                          QLatin1String(runtime)};
            if (asText) {
                EXPECT_EQ(text, expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
                EXPECT_EQ(lastLine, text.size() - 2 - qsizetype(strlen(runtime)));
            } else {
                EXPECT_EQ(lines, expected);
            }
            // Both sinks point to locals of this loop turn, so Reset() has to drop them; otherwise
            // a later line would go to a list or string that is gone.
            EXPECT_EQ(info.FLines, nullptr);
            EXPECT_EQ(info.FText, nullptr);
        }
    }
}

TEST(EveObjectInitialisers, RunTimeLabelAndConstantButtonInC)
{
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
    // Three boxes ahead of the label give it Order 3, counted from zero. The constant button after
    // it gets 4, so constant and run-time controls share one count.
    p.Add(s, "TDgrBox", QStringLiteral("Box1"));
    p.Add(s, "TDgrBox", QStringLiteral("Box2"));
    p.Add(s, "TDgrBox", QStringLiteral("Box3"));
    p.Add(s, "TDgrLabel", QStringLiteral("Label1"));
    p.Add(s, "TDgrEveButton", QStringLiteral("Button1"), true);
    TGen g(p, 1);
    const QStringList label = g.Fields(QStringLiteral("Screen1"), QStringLiteral("Label1"), false);
    EXPECT_EQ(label.first(), QStringLiteral("  Label1.OwnerScreen = &Screen1;"));
    EXPECT_TRUE(label.contains(QStringLiteral("  Label1.Order       = 3;")));
    EXPECT_TRUE(label.contains(QStringLiteral("  Label1.Caption     = Label1_Caption;")));
    EXPECT_EQ(label.last(), QStringLiteral("  Label1.OnPress     = 0;"));
    const QStringList button = g.Fields(QStringLiteral("Screen1"), QStringLiteral("Button1"), true);
    EXPECT_EQ(button.first(), QStringLiteral("  &Screen1,        // Button1.OwnerScreen"));
    // The last value of a constant initialiser has no comma; a space takes its place, so the
    // comment stays in its column.
    EXPECT_EQ(button.last(), QStringLiteral("  0                // Button1.OnPress"));
    EXPECT_TRUE(button.contains(QStringLiteral("  4,               // Button1.Order")));
}

TEST(EveObjectInitialisers, ValueFormsAndDialectExceptions)
{
    TEveProject p(2);
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), true, true);
    TDiagramControl* spinner = p.Add(s, "TDgrEveSpinner", QStringLiteral("Spinner1"));
    Kv<IKvBounds>(spinner)->SetLeft(10);
    Kv<IKvBounds>(spinner)->SetWidth(45);
    Kv<IKvBounds>(spinner)->SetTop(20);
    Kv<IKvBounds>(spinner)->SetHeight(50);
    TDiagramControl* toggle = p.Add(s, "TDgrEveToggle", QStringLiteral("Toggle1"));
    dynamic_cast<TKvPropertyBag*>(toggle)->SetBoolProp(QStringLiteral("State"), true);
    TDiagramControl* button = p.Add(s, "TDgrButton", QStringLiteral("Button1"));
    Kv<IKvTextProperty>(button)->SetText(QStringLiteral("O'K"));
    if (IKvOpacity* o = Kv<IKvOpacity>(button))
        o->SetOpacity(50);
    TGen g(p, 2);
    const QStringList sp = g.Fields(QStringLiteral("Screen1"), QStringLiteral("Spinner1"), false);
    // On a static screen the owner is given as a number instead of an address: 32768 plus the
    // screen's index among the static ones, here 0.
    EXPECT_EQ(sp.first(), QStringLiteral("  Spinner1.OwnerScreenID := 32768;"));
    const auto has = [](const QStringList& lines, const QString& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(text); });
    };
    // The centre: each term rounded by itself.
    IKvBounds* b = Kv<IKvBounds>(spinner);
    // The expected numbers are built from the control's own getters. With a left of 10 and a width
    // of 45 the result is 10 + 22 = 32, as 22.5 rounds to the even 22; top 20 and height 50 give
    // 45.
    EXPECT_TRUE(has(sp, QStringLiteral(".Left          := %1;").arg(RoundHalfEven(b->GetLeft()) + RoundHalfEven(b->GetWidth() / 2))));
    EXPECT_TRUE(has(sp, QStringLiteral(".Top           := %1;").arg(RoundHalfEven(b->GetTop()) + RoundHalfEven(b->GetHeight() / 2))));
    EXPECT_FALSE(has(sp, QStringLiteral(".Order")));
    const QStringList tg = g.Fields(QStringLiteral("Screen1"), QStringLiteral("Toggle1"), false);
    EXPECT_TRUE(has(tg, QStringLiteral("State")) && has(tg, QStringLiteral(":= 65535;")));
    EXPECT_TRUE(has(tg, QStringLiteral("@Toggle1_StateOFF_Caption;")));
    const QStringList bt = g.Fields(QStringLiteral("Screen1"), QStringLiteral("Button1"), false);
    // The caption text goes through the language's quoting: a quote in it cannot end the literal.
    EXPECT_TRUE(has(bt, QStringLiteral("  Button1_Caption       := 'O' + Chr(39) + 'K';")));
    EXPECT_TRUE(has(bt, QStringLiteral("@Button1_Caption;")));
    if (Kv<IKvOpacity>(button)) {
        // Half of 255 is 127.5 and is cut down to 127; rounding half to even would give 128.
        EXPECT_TRUE(has(bt, QStringLiteral(":= 127;")));
    }
}

TEST(EveObjectInitialisers, EventDescriptors)
{
    TEveProject p;
    p.Screen(QStringLiteral("Screen1"), false, true);
    EXPECT_EQ(SoundEffectValue(QStringLiteral("DTMF_#"), QStringLiteral("FT800")), QStringLiteral("_FT800_SOUND_DTMF_HASH"));
    EXPECT_EQ(SoundPitchValue(QStringLiteral("C#4"), QStringLiteral("FT810")), QStringLiteral("_FT810_SOUND_PITCH_C_HASH_4"));
    // Start and Play give the same action. The names are matched with their case, so "stop" falls
    // through to LMDK_SNDACT_NONE.
    EXPECT_EQ(SoundActionValue(QStringLiteral("Start")), QStringLiteral("LMDK_SNDACT_PLAY"));
    EXPECT_EQ(SoundActionValue(QStringLiteral("Play")), QStringLiteral("LMDK_SNDACT_PLAY"));
    EXPECT_EQ(SoundActionValue(QStringLiteral("Stop")), QStringLiteral("LMDK_SNDACT_STOP"));
    EXPECT_EQ(SoundActionValue(QStringLiteral("stop")), QStringLiteral("LMDK_SNDACT_NONE"));
    {
        TGen g(p, 1);
        TLineFile f(QStringLiteral("x"));
        // Without a sound action, the effect and the pitch are 0, but the volume is still scaled
        // from percent: 99 * 255 / 100 = 252.45, cut to 252.
        EmitEventDescriptor(*g.Gen, f, QStringLiteral("Button1_OnClick"), QStringLiteral("Button1OnClick"), {}, {}, {}, 99, false);
        EXPECT_EQ(f.Lines(), QStringList({QString(), QStringLiteral("  Button1_OnClick.Action       = Button1OnClick;"),
                                          QStringLiteral("  Button1_OnClick.Sound.SndAct = LMDK_SNDACT_NONE;"),
                                          QStringLiteral("  Button1_OnClick.Sound.Effect = 0;"),
                                          QStringLiteral("  Button1_OnClick.Sound.Pitch  = 0;"),
                                          QStringLiteral("  Button1_OnClick.Sound.Volume = 252;")}));
        TLineFile k(QStringLiteral("x"));
        EmitEventDescriptor(*g.Gen, k, QStringLiteral("Button1_OnClick"), QString(), QStringLiteral("Play"), QStringLiteral("CLICK"), {}, 100, true);
        EXPECT_EQ(k.Lines().at(0), QString());
        EXPECT_EQ(k.Lines().at(1), QStringLiteral("  (void *)0,          // Button1_OnClick.Action"));
        EXPECT_EQ(k.Lines().last(), QStringLiteral("  255                 // Button1_OnClick.Sound.Volume"));
        // The collector belongs to the generator and is shared by the emitters, so a descriptor
        // has to release it when done: f and k are locals of this block.
        EXPECT_EQ(g.Gen->FInitInfo.FLines, nullptr);
        // A tone or pitch that is no name of the lists stops the generation.
        for (const char* bad : {"CLICK;x", "A9", "c4"}) {
            // The semicolon decides which argument gets the bad text: "CLICK;x" goes in as the
            // tone, "A9" and "c4" as the pitch. The last one is lower case, unlike the accepted
            // "C#4" above.
            TLineFile b(QStringLiteral("x"));
            EXPECT_THROW(EmitEventDescriptor(*g.Gen, b, QStringLiteral("B_OnUp"), {}, {}, QString(bad).contains(u';') ? QString(bad) : QString(),
                                             QString(bad).contains(u';') ? QString() : QString(bad), 0, false),
                         TGenerationError) << bad;
        }
    }
    {
        TGen g(p, 3);
        TLineFile k(QStringLiteral("x"));
        // Basic puts the sound fields in parentheses of their own. The volume is therefore the
        // second to last line, without a comma, and the closing parenthesis ends the list.
        EmitEventDescriptor(*g.Gen, k, QStringLiteral("B_OnUp"), QStringLiteral("Up"), {}, {}, {}, 0, true);
        EXPECT_EQ(k.Lines().at(0), QStringLiteral("  @Up,              ' B_OnUp.Action"));
        EXPECT_EQ(k.Lines().at(1), QStringLiteral("  ("));
        EXPECT_EQ(k.Lines().last(), QStringLiteral("  )"));
        EXPECT_EQ(k.Lines().at(k.Lines().size() - 2), QStringLiteral("  0                 ' B_OnUp.Sound.Volume"));
    }
}

TEST(EveObjectInitialisers, EveryClassInBothFormsMatchesItsGoldenFile)
{
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE(language);
        TEveProject p(language);
        TMyScreen* dyn = p.Screen(QStringLiteral("Screen1"), false, true);
        p.Screen(QStringLiteral("Main"), true);
        QStringList names;
        for (int kind = 1; kind <= 64; ++kind) {
            const TComponentKind* row = KindComponentClass(kind);
            if (!row)
                continue;
            // Drops the first four characters of the class name and appends the kind, so TDgrLabel
            // becomes Label with its number. The name also heads the control's block in the golden
            // file, so changing this rule changes every golden file.
            const QString name = row->ClassName.mid(4) + QString::number(kind);
            if (names.contains(name))
                continue;
            p.Add(dyn, row->ClassName.toLatin1().constData(), name);
            names << name;
        }
        TGen g(p, language);
        QStringList all;
        // Each block is a heading, the run-time lines and then the constant lines, in the order of
        // the kinds. A new kind up to 64 that has a class therefore adds a block and needs new
        // golden files.
        for (const QString& n : names) {
            all << QStringLiteral("==== ") + n;
            all << g.Fields(QStringLiteral("Screen1"), n, false);
            all << g.Fields(QStringLiteral("Screen1"), n, true);
        }
        ExpectGolden(QStringLiteral("initialisers"), language, QStringLiteral("fields.txt"), CrLf(all));
    }
}
