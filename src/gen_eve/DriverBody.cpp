/*
 * Decides which run-time routines end the driver file, and in what order. MakeSteps builds the
 * table once; EmitDriverBody walks it from front to back, asks DriverStepWanted about each row and
 * hands the wanted ones to the writer it was given. WriteDriverRoutine is one such writer: it
 * offers a row to the handler and run-time emitters first and dispatches by name only when they
 * decline. The position of a row in the vector sets the output order; the Step number is not read
 * here.
 */
#include "gen_eve/DriverBody.h"

#include "emit/EmitEnv.h"
#include "emit/ObjectKinds.h"
#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/DrawHandlers.h"
#include "gen_eve/ResourceRoutines.h"
#include "gen_eve/RunTimeRoutines.h"
#include "gen_eve/ScreenTables.h"

namespace {

using G = TDriverGate;

// The draw handlers are not in kind order: toggle before the EVE progress bar, slider before the scroll bar,
// keys after it. Polygon (19, 20) and Audio (24) have none.
std::vector<TDriverStep> MakeSteps()
{
    std::vector<TDriverStep> steps{{1, "IsInsideObject", 0, G::Always}};
    // Each entry is a step number and one or two object kinds, 0 meaning no second one: {2, 1, 2}
    // becomes two rows of step 2, for kinds 1 and 2, while {11, 21, 0} becomes one.
    const int pairs[][3] = {{2, 1, 2},   {3, 3, 4},   {4, 5, 6},   {5, 7, 8},   {6, 9, 10},  {7, 11, 12}, {8, 13, 14},
                            {9, 15, 16}, {10, 17, 18}, {11, 21, 0}, {12, 22, 0}, {13, 23, 0}, {14, 25, 0}, {15, 26, 0},
                            {16, 27, 0}, {17, 32, 0}, {18, 30, 0}, {19, 33, 0}, {20, 31, 0}, {21, 28, 29}, {22, 34, 0},
                            {23, 35, 0}, {24, 36, 0}, {25, 37, 38}, {26, 39, 40}, {27, 41, 42}, {28, 43, 44}};
    for (const auto& p : pairs)
        for (int i = 1; i <= 2; ++i)
            if (p[i]) {
                // Both rows for kind 36 carry the KindUsed gate, so the configuration routine and
                // the handler after it are written or left out together.
                if (p[i] == 36)
                    steps.push_back({p[0], "GetEveSketchBmpCfg", 36, G::KindUsed});
                steps.push_back({p[0], nullptr, p[i], G::KindUsed});
            }
    const TDriverStep rest[] = {
        {29, "SetCurrentMyScreenByIndex", 0, G::StaticScreens},
        {30, "DisableEveAnimation", 0, G::Animation},
        {30, "EnableEveAnimation", 0, G::Animation},
        {31, "SetIdenticalImageSources", 0, G::OwnGate},
        {32, "SetIdenticalFontSources", 0, G::OwnGate},
        {33, "ClearDynObjSource", 0, G::OwnGate},
        {34, "LoadCurrentScreenResToGRAM", 0, G::OwnGate},
        {35, "DrawObject", 0, G::Always},
        {36, "DrawScreen", 0, G::Always}, // writes DrawScreenO first
        {37, "GetActiveObjectByXY", 0, G::Touch},
        {37, "GetActiveObjectByTag", 0, G::Touch},
        {38, "ProcessEvent", 0, G::Touch},
        {38, "ProcessCEvent", 0, G::Touch},
        {38, "OnEvent", 0, G::Touch},
        {38, "ProcessIntrinsicClickEffects", 0, G::Touch},
        {38, "Process_TP_Press", 0, G::Touch},
        {38, "Process_TP_Up", 0, G::Touch},
        {38, "Process_TP_Down", 0, G::Touch},
        {38, "Process_TP_TagChange", 0, G::Touch},
        {38, "ProcessLMDKStack", 0, G::Touch},
        {39, "InitObjects", 0, G::Always},
        {40, "InitMcuCode", 0, G::OwnGate},
        {40, "ExtMemReadCode", 0, G::External},
        {40, "ExtMemInitCode", 0, G::External},
        {41, "InitLMDKStack", 0, G::Always},
    };
    steps.insert(steps.end(), std::begin(rest), std::end(rest));
    return steps;
}

} // namespace

const std::vector<TDriverStep>& DriverBodySteps()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<TDriverStep> steps = MakeSteps();
    return steps;
}

QString DrawHandlerName(int kind) { return QStringLiteral("Draw") + ObjectKindName(kind); }

// An OwnGate row passes here just like an Always row; the decision is left to its emitter.
bool DriverStepWanted(const TCodeGeneratorAbstract& gen, const TDriverStep& step)
{
    switch (step.Gate) {
    case G::Always:
    case G::OwnGate: return true;
    case G::KindUsed: return gen.Env.Gen.UsedObjectsTypes.Contains(step.Kind);
    case G::StaticScreens: return gen.FHasStaticScreens;
    case G::Animation: return UsesEveAnimationKinds(gen.Env);
    case G::Touch: return FieldChecked(gen.Env, QStringLiteral("EnableTPCheckBox_FT800"));
    case G::External: return gen.FExternalResources;
    }
    return false;
}

void EmitDriverBody(TCodeGeneratorAbstract& gen, TLineFile& file, const TDriverRoutineWriter& write)
{
    for (const TDriverStep& step : DriverBodySteps())
        if (DriverStepWanted(gen, step))
            write(step, file);
}

void WriteDriverRoutine(TCodeGeneratorAbstract& gen, const TDriverStep& step, TLineFile& file)
{
    if (step.Routine && step.Kind == 36) { // the sketch's configuration routine, directly before its handler
        EmitGetEveSketchBmpCfg(gen, file);
        return;
    }
    // A null Routine marks a draw handler. When EmitDrawHandler returns false the row goes on
    // under its "Draw" name, and so can end up in NotYetWritten.
    if (!step.Routine && EmitDrawHandler(gen, file, step.Kind))
        return;
    const QString name = step.Routine ? QLatin1String(step.Routine) : DrawHandlerName(step.Kind);
    if (EmitRunTimeRoutine(gen, name, file))
        return;
    // Reached only by names EmitRunTimeRoutine did not take. A new named row needs a branch here
    // or support there; otherwise it is just recorded, once per name because of the contains test.
    if (name == QLatin1String("SetIdenticalImageSources"))
        EmitSetIdenticalImageSources(gen, file);
    else if (name == QLatin1String("SetIdenticalFontSources"))
        EmitSetIdenticalFontSources(gen, file);
    else if (name == QLatin1String("LoadCurrentScreenResToGRAM"))
        EmitLoadScreenResToGram(gen, file);
    else if (name == QLatin1String("InitObjects"))
        EmitInitObjects(gen, file);
    else if (name == QLatin1String("InitMcuCode"))
        gen.EmitInitMcuCode(file);
    else if (name == QLatin1String("ExtMemReadCode"))
        gen.EmitExtMemReadCode(file);
    else if (name == QLatin1String("ExtMemInitCode"))
        gen.EmitExtMemInitCode(file);
    else if (!gen.NotYetWritten.contains(name))
        gen.NotYetWritten << name;
}
