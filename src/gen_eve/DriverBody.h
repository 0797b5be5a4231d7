#pragma once
// The run time at the end of the EVE driver file, as a table: each row one routine, in the order the file holds
// them, with the condition under which the project needs it. EmitDriverBody walks the table and hands every
// wanted row to a routine writer; the generation's writer dispatches to the emitters of the routines, tests
// pass a recording one.
#include <QString>
#include <functional>
#include <vector>

class TCodeGeneratorAbstract;
class TLineFile;

// When a row is written.
enum class TDriverGate {
    Always,
    KindUsed,       // the row's object kind is used on some screen
    StaticScreens,  // the project has a static screen
    Animation,      // a spinner, screen saver or sketch is used
    Touch,          // "Enable Touch Panel" is checked
    External,       // the resources live in external memory
    OwnGate,        // always called; its emitter writes nothing when the project does not need it
};

struct TDriverStep {
    int Step;            // the row's place in the order (several rows may share one)
    const char* Routine; // the routine's name; for a draw handler "Draw" + the kind name
    int Kind;            // the object kind of a draw handler, else 0
    TDriverGate Gate;
};

const std::vector<TDriverStep>& DriverBodySteps();
// The name of the draw handler of a kind: "Draw" followed by the kind name.
QString DrawHandlerName(int kind);
bool DriverStepWanted(const TCodeGeneratorAbstract& gen, const TDriverStep& step);

using TDriverRoutineWriter = std::function<void(const TDriverStep&, TLineFile&)>;
void EmitDriverBody(TCodeGeneratorAbstract& gen, TLineFile& file, const TDriverRoutineWriter& write);
// The generation's routine writer: the routines this version writes; any other is noted as not yet written.
void WriteDriverRoutine(TCodeGeneratorAbstract& gen, const TDriverStep& step, TLineFile& file);
