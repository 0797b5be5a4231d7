#pragma once
// The draw routines of the driver file, one per used object kind, and the values their texts share.
#include "emit/RoutineTemplate.h"

struct TClassicGen;
class TLineFile;

// The slots every draw routine text may use: P (display library prefix), S (its suffix for the font
// orientation constants), F (font routine), I (image routine), K (the constant prefix of the text routines:
// empty for the ordinary form), C ("C" in the constant form's names, else empty), CL and CH (caption size
// names), Blank (a blank that ends a line, kept visible in the texts); the flag "tiva" for the internal
// controller, which measures captions into local variables.
TTemplateValues DrawRoutineValues(const TClassicGen& g, bool constant);

// One kind's draw routine (the emitter table's DrawRoutine).
void WriteDrawRoutine(TClassicGen& g, TLineFile& out, int kind);

// Buttons, rounded buttons and circle buttons.
void WriteDrawButton(const TClassicGen& g, TLineFile& out, bool constant);
void WriteDrawRoundButton(const TClassicGen& g, TLineFile& out, bool constant);
void WriteDrawCircleButton(const TClassicGen& g, TLineFile& out, bool constant);
// Labels, images and shapes.
void WriteDrawLabel(const TClassicGen& g, TLineFile& out, bool constant);
void WriteDrawImage(const TClassicGen& g, TLineFile& out, bool constant);
void WriteDrawCircle(const TClassicGen& g, TLineFile& out, bool constant);
void WriteDrawBox(const TClassicGen& g, TLineFile& out, bool constant);
void WriteDrawRoundBox(const TClassicGen& g, TLineFile& out, bool constant);
void WriteDrawLine(const TClassicGen& g, TLineFile& out, bool constant);
// Check boxes and radio buttons.
void WriteDrawCheckBox(const TClassicGen& g, TLineFile& out);
void WriteDrawRadioButton(const TClassicGen& g, TLineFile& out);
// Progress bars: GetColorFromGradientRange, Update_Percentage, Update_Sector and UpdatePBPosition, then
// DrawProgressBar.
void WriteProgressBarHelpers(const TClassicGen& g, TLineFile& out);
void WriteDrawProgressBar(const TClassicGen& g, TLineFile& out);
