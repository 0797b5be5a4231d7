#pragma once
// SetCurrentMyScreenByIndex (with static screens) and DrawScreen of the driver file.
struct TClassicGen;
class TLineFile;

void WriteSetCurrentScreen(TClassicGen& g, TLineFile& out);
void WriteDrawScreen(TClassicGen& g, TLineFile& out);
