#pragma once
// The objects file and the driver file of a classic project: their frames, in the three dialects, calling the
// emitters of the other routines at their places.
struct TClassicGen;
class TLineFile;

void WriteObjectsFile(TClassicGen& gen, TLineFile& out);
void WriteDriverFile(TClassicGen& gen, TLineFile& out);
void WriteDriverBody(TClassicGen& gen, TLineFile& out);
// The screen identifier constants ("  const Screen1ScreenID        = 0;").
void WriteScreenIdConstants(const TClassicGen& gen, TLineFile& out);
