#pragma once
// InitLMDKStack, the last routine of the EVE driver: MCU code, SPI, run-time objects, controller core and
// clock, the default configuration records, touch and calibration, the external-data reader and the start
// screen.
class TCodeGeneratorAbstract;
class TLineFile;

// Throws TGenerationError when no screen is the start screen.
void EmitInitStack(TCodeGeneratorAbstract& gen, TLineFile& file);
