#pragma once
// The touch and event run time of the EVE driver: the poll ProcessLMDKStack, the four touch phases with the
// screen events, the hit test IsInsideObject, the event dispatch (OnEvent, ProcessEvent, ProcessCEvent), the
// built-in click reactions of check boxes, radio buttons and toggles, the animation switches and the clearing
// of the dynamic resource sources. Each emitter writes one routine, nothing when the project does not need it.
#include "emit/ObjectKindSet.h"

class TCodeGeneratorAbstract;
class TLineFile;

void EmitProcessStack(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitProcessTPDown(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitProcessTPPress(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitProcessTPUp(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitProcessTPTagChange(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitIsInsideObject(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitProcessEvent(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitProcessCEvent(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitOnEvent(TCodeGeneratorAbstract& gen, TLineFile& file);
// Only when a check box, radio button or toggle is used.
void EmitIntrinsicClickEffects(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitDisableEveAnimation(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitEnableEveAnimation(TCodeGeneratorAbstract& gen, TLineFile& file);
// Only when some used kind can carry a dynamic resource.
void EmitClearDynObjSource(TCodeGeneratorAbstract& gen, TLineFile& file);
// The kinds whose sources ClearDynObjSource clears.
TObjectKindSet ClearSourceKinds(const TCodeGeneratorAbstract& gen);
