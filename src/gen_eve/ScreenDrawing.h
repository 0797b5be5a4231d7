#pragma once
// The screen drawing of the EVE run time: DrawScreen (with DrawScreenO, which draws the current screen in
// drawing order with resource loading and backlight effects), DrawObject through the table of draw handlers,
// and SetCurrentMyScreenByIndex, which makes a screen the current one by its identifier.
class TCodeGeneratorAbstract;
class TLineFile;

// Writes DrawScreenO, then DrawScreen.
void EmitDrawScreen(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitDrawScreenO(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitDrawObject(TCodeGeneratorAbstract& gen, TLineFile& file);
void EmitSetCurrentScreen(TCodeGeneratorAbstract& gen, TLineFile& file);
