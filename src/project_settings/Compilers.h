#pragma once
// The installed compilers (found through the registry) and the device lists of each MCU family.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class TRegistry;

// The install folder of a compiler: the default value of "Software\Korvanta\" + name under the user's keys,
// else the machine's; only a value naming an existing folder counts. Empty when not installed.
QString GetCompilerPath(const TRegistry& registry, const QString& compilerName);

// Appends the full path of every file below the folder matching the mask (files of a folder first, then its
// sub-folders depth first; sub-folders whose names begin with "." are skipped). Directory links are not
// followed.
void FindFilesRecursive(QStringList& list, const QString& folder, const QString& mask);

// The device name of a device file: its file name up to the first ".".
QString DeviceNameOfFile(const QString& path);

// The families with a device list, in list order: architectures 1..6 and 8.
constexpr std::array<int, 7> DeviceListArchitectures{1, 2, 3, 4, 5, 6, 8};
// The family word of an architecture as compiler names write it in the device search ("PIC", "dsPIC", ...).
QString FamilyWord(int architecture);
// Built-in devices of a family, used when no compiler of that family is installed.
QStringList BuiltInDevices(int architecture);

// The ARM devices with a built-in TFT controller, from the ARM compiler's device files (full paths).
// Files whose name holds "STM32" are skipped, and so are files that cannot be read as XML.
QStringList ReadDeviceLibraries(const QStringList& armDeviceFiles);

struct TDeviceLists {
    // Index by architecture 1..8 (7 stays empty: ARM with an STM device uses the ARM list).
    std::array<QStringList, 9> Lists;
    // Null while no ARM compiler is installed.
    std::optional<QStringList> InternalTftDevices;

    const QStringList& List(int architecture) const;
};

// Builds every family's list from the installed compilers, or the built-in lists.
TDeviceLists FillDevLists(const TRegistry& registry);
