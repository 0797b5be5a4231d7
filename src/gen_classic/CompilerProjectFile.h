#pragma once
// The compiler's project file of a classic project (written new from a template, or an existing one brought up
// to date: device, clock, libraries, programmer interface) and the device configuration file of the devices
// with fixed configuration words.
#include <QStringList>

struct TClassicGen;

// The library flags of the generated code (numbers 0..17 as bits).
unsigned ComputeCompilerLibraries(const TClassicGen& gen);
// Completes the "[Useses]" section; true when an existing text's selection changed.
bool MergeCompilerLibraries(const TClassicGen& gen, unsigned flags, QStringList& lines, bool existing);
void WriteCompilerProject(TClassicGen& gen);
// The device configuration file (emit/DeviceConfig.h) as the classic generation's last writer.
void WriteClassicDeviceConfigFile(TClassicGen& gen);
