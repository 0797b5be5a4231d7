// Fuzzes the receiving side of the single-instance hand-over: any bytes from a peer are either refused,
// awaited or taken as one message whose block the receiver reads; nothing crashes and no block above the cap
// is taken.
#include "app/InstanceChannel.h"
#include "app/StartUp.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray received(reinterpret_cast<const char*>(data), qsizetype(size));
    const TInstanceMessage m = ParseInstanceMessage(received);
    if (m.State != TInstanceMessage::Complete)
        return 0;
    if (m.Block.size() > MaxHandOverBlock)
        std::abort();
    int opened = 0;
    const int answer = ReceiveHandOver(m.Tag, m.Block, [&](const QString&) { ++opened; });
    if (answer != (m.Tag == HandOverTag ? 1 : 0) || opened > 1)
        std::abort();
    return 0;
}
