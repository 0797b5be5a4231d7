#pragma once
// The draw handlers of the EVE run time: one routine per used object kind that draws one object of it. Each
// handler is a frame (signature, locals, visibility test) around a body of drawing statements.
class TCodeGeneratorAbstract;
class TLineFile;

// Writes the handler of an object kind into the driver file; false when this version has no handler for it.
bool EmitDrawHandler(TCodeGeneratorAbstract& gen, TLineFile& file, int kind);
