#pragma once
// The declarations of the generated user interface: each screen's variable or constant record, each object
// with its caption, the object pointer arrays of every screen, the screen pointer arrays and the current
// screen; the event handler declarations with the caption externs (C header) and the handlers' externals
// (Pascal and Basic).
#include <QString>

struct TClassicGen;
class TLineFile;

// The whole pass; in C with "extern " into the header and with an empty prefix into the driver, in Pascal and
// Basic once into the driver (where it also ends the interface part).
void WriteScreensAndObjects(TClassicGen& gen, TLineFile& out, const QString& prefix);
// The initialiser list of DScreens (static false) or CScreens (static true).
void WriteScreenIdsAndArrays(TClassicGen& gen, TLineFile& out, bool staticScreens);
// C objects header only: the event handler declarations and the caption externs.
void WriteEventAndCaptionDeclarations(TClassicGen& gen, TLineFile& out);
// Pascal and Basic: one declaration per event handler; external in the driver, plain in the events code.
void WriteEventExternals(TClassicGen& gen, TLineFile& out, bool external);
