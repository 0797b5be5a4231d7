#pragma once
// The run-time constants of the EVE generator (sound actions, resource loading, display effects, the Basic and
// Pascal text alignments), the default controller configuration taken from the FT8xx settings, and the module
// connections. Each emitter writes the definition form or, with external set, the external declarations.
class TCodeGeneratorAbstract;
class TLineFile;

void EmitSoundActionConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
void EmitResourceLoadingConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
void EmitDisplayEffectConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
void EmitTextAlignConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
// Throws TGenerationError naming every setting the generation pastes into code whose text breaks its rule (a
// connection pin not filled in or no pin name, a number outside its field's range, a name that is none), page by
// page as the "Project Settings" window shows them.
void CheckEveSettings(const TCodeGeneratorAbstract& gen);
// Throws TGenerationError naming the setting whose text is not of its form (a number, the display size).
void EmitDefaultConfiguration(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
// The control pins; first CheckEveSettings.
void EmitModuleConnections(TCodeGeneratorAbstract& gen, TLineFile& file);
// The constant blocks of the run time in their order (object, event and sound-action types, resource loading,
// display effects, stack flags, the draw-handler table), each followed by an empty line.
void EmitRunTimeConstantBlocks(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
// The module connections; C goes on with the constant blocks, the default configuration and the globals.
void EmitConnectionsAndGlobals(TCodeGeneratorAbstract& gen, TLineFile& file);
