#pragma once
// The routines of the EVE run time written by name: screen drawing, object lookups, touch and events, the
// animation switches, the source clearing and the stack initialisation.
#include <QString>

class TCodeGeneratorAbstract;
class TLineFile;

// Writes the routine of that name (a routine that only some projects need writes nothing when not needed);
// false when the name is none of these routines.
bool EmitRunTimeRoutine(TCodeGeneratorAbstract& gen, const QString& name, TLineFile& file);
