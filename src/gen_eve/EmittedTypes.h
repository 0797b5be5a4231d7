#pragma once
// The record types of the emitted run time: core, run-time and rectangle types, one record per object kind
// used, and the members of the three screen records. The member table is data, walked once for all three
// languages with the kind table's interfaces as the capability matrix.
#include "emit/ObjectKindSet.h"

#include <QString>
#include <QStringList>

class TCodeGeneratorAbstract;
class TLineFile;

// The members (C names, without the star) of the record of a kind, in order; empty for a kind without a class.
QStringList RecordMemberNames(const TCodeGeneratorAbstract& gen, int kind);

void EmitCoreTypes(TCodeGeneratorAbstract& gen, const QString& coordinateType, TLineFile& file);
void EmitRuntimeTypes(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitRectTypes(TCodeGeneratorAbstract& gen, const QString& coordinateType, TLineFile& file);
void EmitObjectRecordType(TCodeGeneratorAbstract& gen, int kind, const QString& coordinateType, TLineFile& file);
void EmitScreenStructFields(TCodeGeneratorAbstract& gen, TLineFile& file, TObjectKindSet kinds, bool withStatic,
                            bool constantEvents);

// The C texts the objects header places: the screen forward declarations and the alignment enumeration.
QStringList CScreenForwardDeclarations(const TCodeGeneratorAbstract& gen);
QString CTextAlignEnumeration();

// The code-memory qualifier of the generator's language without semicolons: C "const code" or "far const code",
// Basic and Pascal "code" or "code far".
QString CodeQualifier(const TCodeGeneratorAbstract& gen);
