#pragma once
// The draw handlers of the EVE run time: one routine per used object kind that draws one object of it. Each
// handler is a frame (signature, locals, visibility test) around a body of drawing statements.
#include <QString>

class TCodeGeneratorAbstract;
class TLineFile;

// Writes the handler of an object kind into the driver file; false when this version has no handler for it.
bool EmitDrawHandler(TCodeGeneratorAbstract& gen, TLineFile& file, int kind);
// The sketch's configuration routine, written directly before the sketch's handler: the top-left corner of the
// drawing area inside the sketch's frame and its bitmap configuration. `a` names the sketch parameter, `config`
// the configuration parameter.
void EmitGetEveSketchBmpCfg(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& a = QStringLiteral("AEveSketch"),
                            const QString& config = QStringLiteral("bmpCfg"));
