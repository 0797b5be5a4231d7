#pragma once
// The record types of the objects file: one per object kind used in the project, and the screen records.
#include "emit/ObjectKindSet.h"

#include <QString>

struct TClassicGen;
class TLineFile;

// The record types of every used kind 1..23 in kind order, geometry fields of the given coordinate type.
void WriteObjectTypes(const TClassicGen& gen, TLineFile& out, const QString& coordinateType);
// The fields and the tail of one screen record whose head the caller wrote; codeMemory chooses the code-memory
// tail of Pascal and Basic.
void WriteScreenType(const TClassicGen& gen, TLineFile& out, TObjectKindSet kinds, bool codeMemory);
