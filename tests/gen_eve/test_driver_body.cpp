// The order and the gates of the run time at the end of the driver file, through a recording routine writer.
#include "EveFixture.h"

#include "gen_eve/DriverBody.h"

namespace {

// The routines EmitDriverBody asks for, by name, for a project built by `build`.
QStringList Recorded(TEveProject& p, bool touch = false, bool external = false)
{
    // The touch option is set before the snapshot and the environment are taken from the project,
    // so both are made with the wanted setting.
    p.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).SetChecked(touch);
    const TProjectSnapshot snap = p.Snapshot();
    // Fills the project's sets of used object kinds from the snapshot, which has to happen before
    // the driver body is requested.
    FillUsedObjectsTypes(snap, p.Values);
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, TLanguage::C);
    gen->FExternalResources = external;
    gen->CountScreens();
    QStringList names;
    TLineFile file(QStringLiteral("driver"));
    // The callback stands in for the real writer and ignores the file it is given, so only the
    // choice and order of steps are tested. A step with no routine name is a draw handler, and its
    // name is derived from the kind.
    EmitDriverBody(*gen, file, [&](const TDriverStep& step, TLineFile&) {
        names << (step.Routine ? QLatin1String(step.Routine) : DrawHandlerName(step.Kind));
    });
    return names;
}

std::string J(const QStringList& l) { return l.join(u' ').toStdString(); }

// One dynamic screen without controls gives ten routines. Each option is then switched on by
// itself, so its additions can be located by position.
TEST(EveDriverBody, EmptyProjectGetsOnlyTheAlwaysRoutines)
{
    TEveProject p;
    p.Screen(QStringLiteral("Screen1"), false, true);
    const char* always = "IsInsideObject SetIdenticalImageSources SetIdenticalFontSources ClearDynObjSource "
                         "LoadCurrentScreenResToGRAM DrawObject DrawScreen InitObjects InitMcuCode InitLMDKStack";
    EXPECT_EQ(J(Recorded(p)), always);
    const QStringList touch = Recorded(p, true);
    // The touch routines form one block after DrawScreen, which is at index 6, and before
    // InitObjects. Eleven of them on top of the ten give the 21 checked next.
    EXPECT_EQ(J(touch.mid(7, 11)), "GetActiveObjectByXY GetActiveObjectByTag ProcessEvent ProcessCEvent OnEvent "
                                   "ProcessIntrinsicClickEffects Process_TP_Press Process_TP_Up Process_TP_Down "
                                   "Process_TP_TagChange ProcessLMDKStack");
    EXPECT_EQ(touch.size(), 21);
    // Without touch InitMcuCode is at index 8, and the two external memory routines must follow it
    // directly.
    const QStringList external = Recorded(p, false, true);
    EXPECT_EQ(J(external.mid(8, 3)), "InitMcuCode ExtMemReadCode ExtMemInitCode");
}

TEST(EveDriverBody, DrawHandlersFollowTheirOwnOrderAndGates)
{
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
    // The first five controls are added in the reverse of the order expected below, which proves
    // that the order comes from the step table and not from the project. Polygon and audio are
    // there to show that they get no handler. mid(4) drops "TDgr", so "TDgrEveKeys" becomes the
    // name "EveKeys1".
    for (const char* cls : {"TDgrEveKeys", "TDgrEveScrollBar", "TDgrEveSlider", "TDgrEveProgressBar", "TDgrEveToggle",
                            "TDgrPolygon", "TDgrAudio", "TDgrEveSketch"})
        p.Add(s, cls, QLatin1String(cls).mid(4) + u'1');
    // Added as a constant object only, so DrawCButton is expected and DrawButton is not.
    p.Add(s, "TDgrButton", QStringLiteral("CButton1"), true);
    const QStringList names = Recorded(p);
    QStringList draws;
    for (const QString& n : names)
        if (n.startsWith(QLatin1String("Draw")) || n == QLatin1String("GetEveSketchBmpCfg"))
            draws << n;
    EXPECT_EQ(J(draws), "DrawCButton DrawEveToggle DrawEveProgressBar DrawEveSlider DrawEveScrollBar DrawEveKeys "
                        "GetEveSketchBmpCfg DrawEveSketch DrawObject DrawScreen");
    // Needed beside the index check: a missing name has index -1, and -1 + 1 would match an
    // EnableEveAnimation at index 0.
    EXPECT_TRUE(names.contains(QStringLiteral("DisableEveAnimation")));
    EXPECT_EQ(names.indexOf(QStringLiteral("EnableEveAnimation")), names.indexOf(QStringLiteral("DisableEveAnimation")) + 1);
    EXPECT_FALSE(names.contains(QStringLiteral("SetCurrentMyScreenByIndex")));
}

TEST(EveDriverBody, AStaticScreenAddsTheScreenByIndexRoutine)
{
    TEveProject p;
    p.Screen(QStringLiteral("Screen1"), false, true);
    p.Screen(QStringLiteral("Screen2"), true);
    const QStringList names = Recorded(p);
    // Index 1 is directly after IsInsideObject. One static screen is enough, even next to a
    // dynamic one.
    EXPECT_EQ(names.indexOf(QStringLiteral("SetCurrentMyScreenByIndex")), 1);
}

// Several rows may share a step number, so the numbers need only not decrease, and the set counts
// distinct steps, not rows. Kinds 19, 20 and 24 must have no row of their own.
TEST(EveDriverBody, TheTableHoldsFortyOneStepsInOrder)
{
    int last = 0;
    QSet<int> seen;
    for (const TDriverStep& s : DriverBodySteps()) {
        EXPECT_GE(s.Step, last);
        last = s.Step;
        seen.insert(s.Step);
        EXPECT_FALSE(s.Kind == 19 || s.Kind == 20 || s.Kind == 24);
    }
    EXPECT_EQ(seen.size(), 41);
}

// Through the generation's routine writer the sketch's configuration routine comes directly before the
// sketch's handler, and no draw handler is left unwritten.
TEST(EveDriverBody, TheSketchConfigurationPrecedesTheSketchHandler)
{
    TEveProject p;
    TMyScreen* s = p.Screen(QStringLiteral("Screen1"), false, true);
    for (const char* cls : {"TDgrEveSketch", "TDgrEveSpinner", "TDgrCheckBox", "TDgrProgressBar", "TDgrEveToggle"})
        p.Add(s, cls, QLatin1String(cls).mid(4) + u'1');
    const TProjectSnapshot snap = p.Snapshot();
    FillUsedObjectsTypes(snap, p.Values);
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, TLanguage::C);
    gen->CountScreens();
    gen->FControllerKind = 16;
    gen->SetLibraryPrefix();
    TLineFile file(QStringLiteral("driver"));
    // Unlike Recorded, this passes each step to the real writer, which needs the controller kind
    // and library prefix set above.
    EmitDriverBody(*gen, file, [&](const TDriverStep& step, TLineFile& f) { WriteDriverRoutine(*gen, step, f); });
    const QStringList lines = file.Lines();
    const qsizetype config = lines.indexOf(QStringLiteral("void GetEveSketchBmpCfg(TEveSketch *AEveSketch, int *xPos, int *yPos, TFT800BmpConfig *bmpCfg) {"));
    const qsizetype sketch = lines.indexOf(QStringLiteral("void DrawEveSketch(TEveSketch *AEveSketch) {"));
    ASSERT_GT(config, 0);
    // The configuration routine's closing brace and one separating line come just before the
    // handler's heading.
    EXPECT_EQ(lines[sketch - 2], QStringLiteral("}"));
    // The only "void " heading in the range is the configuration routine's own, so no other
    // routine has slipped in between.
    EXPECT_EQ(lines.mid(config, sketch - config).filter(QStringLiteral("void ")).size(), 1);
    // NotYetWritten lists routines the writer had no text for. DrawObject and DrawScreen are
    // exempt because they are not handlers of a single kind.
    for (const QString& name : gen->NotYetWritten)
        EXPECT_FALSE(name.startsWith(QLatin1String("Draw")) && name != QLatin1String("DrawObject") && name != QLatin1String("DrawScreen"))
            << name.toStdString();
    EXPECT_FALSE(gen->NotYetWritten.contains(QStringLiteral("GetEveSketchBmpCfg")));
}

} // namespace
