#pragma once
// The device configuration file of the devices with fixed configuration words: a small XML text the compiler's
// IDE reads, written after either controller family's generation.
#include <QStringList>

struct TEmitEnv;

// The configuration file's lines for the selected device; empty for a device without a template.
QStringList DeviceConfigLines(const TEmitEnv& env);
// Puts <output folder><project name>".cfg" into the generation's output set when the program setting asks for
// it and the device has a template; otherwise nothing (an old file stays).
void WriteDeviceConfigFile(const TEmitEnv& env);
