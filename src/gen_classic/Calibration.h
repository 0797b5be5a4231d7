#pragma once
// The Calibrate routine of a manually calibrated touch panel: four corner markers for the STMPE610 and TSC2006
// chips, two arrows and the minimum and maximum readings for the resistive panel.
struct TClassicGen;
class TLineFile;

void WriteCalibrateHeader(TClassicGen& gen, TLineFile& out);
void WriteCalibrateFooter(TClassicGen& gen, TLineFile& out);
void WriteControllerCalibrate(TClassicGen& gen, TLineFile& out);
void WriteResistiveCalibrate(TClassicGen& gen, TLineFile& out);
// The routine of the chosen touch controller, when the panel is enabled and preset calibration is not chosen.
void WriteCalibrate(TClassicGen& gen, TLineFile& out);
