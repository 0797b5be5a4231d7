#pragma once
// The touch handling of the generated program: its global variables, the search for the touched object
// (Get_Object), the press, down and up dispatch to the objects' event routines and the polling of the touch
// library (Check_TP). Every per-kind block is one template looped over the kinds the project uses.
struct TClassicGen;
class TLineFile;

// The touch globals: written into every project (the draw routines need object_pressed).
void WriteTouchGlobals(TClassicGen& gen, TLineFile& out);
void WriteGetObject(TClassicGen& gen, TLineFile& out);
void WriteProcessTPPress(TClassicGen& gen, TLineFile& out);
void WriteProcessTPUp(TClassicGen& gen, TLineFile& out);
void WriteProcessTPDown(TClassicGen& gen, TLineFile& out);
void WriteCheckTP(TClassicGen& gen, TLineFile& out);

// The pointer form of PressedObject: TPointer when the project has a constant object or no variable one.
bool UsesTPointer(const TClassicGen& gen);
