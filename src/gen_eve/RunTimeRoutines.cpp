/*
 * Finds the emitter of a run-time routine by its name and runs it. A hash, built once and then
 * only read, ties each name to a function taking the generator and the output file;
 * EmitRunTimeRoutine looks the name up, calls the function on the given file and reports whether
 * the name was known.
 */
#include "gen_eve/RunTimeRoutines.h"

#include "gen_eve/ObjectLookup.h"
#include "gen_eve/ScreenDrawing.h"
#include "gen_eve/StackInit.h"
#include "gen_eve/TouchRunTime.h"

#include <QHash>

namespace {

using TEmitter = void (*)(TCodeGeneratorAbstract&, TLineFile&);

const QHash<QString, TEmitter>& Emitters()
{
    // The static table is built on the first call. A new routine needs an entry here and an
    // emitter of the TEmitter signature; a name listed twice would keep its later entry.
    static const QHash<QString, TEmitter> table = {
        {QStringLiteral("IsInsideObject"), EmitIsInsideObject},
        {QStringLiteral("SetCurrentMyScreenByIndex"), EmitSetCurrentScreen},
        {QStringLiteral("DisableEveAnimation"), EmitDisableEveAnimation},
        {QStringLiteral("EnableEveAnimation"), EmitEnableEveAnimation},
        {QStringLiteral("ClearDynObjSource"), EmitClearDynObjSource},
        {QStringLiteral("DrawObject"), EmitDrawObject},
        {QStringLiteral("DrawScreen"), EmitDrawScreen},
        {QStringLiteral("GetActiveObjectByXY"), EmitGetActiveObjectByXY},
        {QStringLiteral("GetActiveObjectByTag"), EmitGetActiveObjectByTag},
        {QStringLiteral("ProcessEvent"), EmitProcessEvent},
        {QStringLiteral("ProcessCEvent"), EmitProcessCEvent},
        {QStringLiteral("OnEvent"), EmitOnEvent},
        {QStringLiteral("ProcessIntrinsicClickEffects"), EmitIntrinsicClickEffects},
        {QStringLiteral("Process_TP_Press"), EmitProcessTPPress},
        {QStringLiteral("Process_TP_Up"), EmitProcessTPUp},
        {QStringLiteral("Process_TP_Down"), EmitProcessTPDown},
        {QStringLiteral("Process_TP_TagChange"), EmitProcessTPTagChange},
        {QStringLiteral("ProcessLMDKStack"), EmitProcessStack},
        {QStringLiteral("InitLMDKStack"), EmitInitStack},
    };
    return table;
}

} // namespace

bool EmitRunTimeRoutine(TCodeGeneratorAbstract& gen, const QString& name, TLineFile& file)
{
    // value() with a default adds no entry for an unknown name; it gives nullptr, and the function
    // returns before anything reaches the file.
    const TEmitter routine = Emitters().value(name, nullptr);
    if (!routine)
        return false;
    routine(gen, file);
    return true;
}
