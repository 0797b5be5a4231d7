#pragma once
// The two object lookups of the EVE touch run time: GetActiveObjectByTag finds the active object carrying the
// touch tag, GetActiveObjectByXY the active object of highest drawing order under the touch point. Both are
// unrolled per used object kind, each kind's list walked from its end.
class TCodeGeneratorAbstract;
class TLineFile;

void EmitGetActiveObjectByTag(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitGetActiveObjectByXY(TCodeGeneratorAbstract& gen, TLineFile& file);
// Whether a kind takes part in the lookups (lines, progress bars, audio, spinners and screen savers do not).
bool KindTakesPartInLookup(int kind);
