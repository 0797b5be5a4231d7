#pragma once
// The driver file's hit test IsInsideObject and one accessor per used object kind.
#include <QString>

struct TClassicGen;
class TLineFile;

void WriteIsInsideObject(const TClassicGen& gen, TLineFile& out);
// The accessor of one kind; the kind name ("Button", "Box_Round", ...) is compared without case.
void WriteObjectAccessors(const TClassicGen& gen, TLineFile& out, const QString& kindName);
