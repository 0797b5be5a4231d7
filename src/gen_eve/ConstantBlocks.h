#pragma once
// The constant blocks and tables of the emitted run time (object type, event type and stack flag constants, the
// draw-handler table, the table of animations), each in its definition and external form, and the per-kind
// locals of the emitted routines that walk a screen's objects kind by kind.
#include "emit/ObjectKindSet.h"

#include <QString>

class TCodeGeneratorAbstract;
class TLineFile;

void EmitObjectTypeConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
void EmitEventTypeConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
void EmitStackFlagConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
void EmitDrawHandlerTable(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
void EmitAnimationTable(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);

// Kinds with no draw routine in the run time: their table entry is 0.
bool HasDrawHandler(int kind);

void EmitObjectPointerLocals(TCodeGeneratorAbstract& gen, TLineFile& file, TObjectKindSet kinds, bool withScreenSaver);
void EmitKindCountLocals(TCodeGeneratorAbstract& gen, TLineFile& file, TObjectKindSet kinds);
void EmitKindArrayPointerLocals(TCodeGeneratorAbstract& gen, TLineFile& file, TObjectKindSet kinds);
void EmitKindCountInits(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& prefix, TObjectKindSet kinds);
void EmitKindArrayPointerInits(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& prefix, TObjectKindSet kinds);
