// Fuzzes the update information reader: any answer of the update server gives a checked result or none.
#include "app/UpdateCheck.h"
#include "app/WebAddresses.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<TUpdateInfo> info = ParseUpdateInfo(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (info && (!VersionParts(info->Version) || !TWebAddresses::IsWebAddress(info->Page)))
        std::abort();
    if (info)
        CompareVersions(*VersionParts(info->Version), {4, 1, 0, 123});
    return 0;
}
