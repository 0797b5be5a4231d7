#include "components/KvInterfaces.h"

#include "platform/diagram/DiagramControl.h"

#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

// The cross cast from a control to its interface root is the same displacement for every object of one most
// derived class, so it is worked out by dynamic_cast once per class and thread; the generators ask for
// interfaces a few hundred thousand times per generation.
IKvUnknown* KvObject(TDiagramControl* control)
{
    if (!control)
        return nullptr;
    struct TEntry {
        const std::type_info* Type;
        bool Has;
        std::ptrdiff_t Offset;
    };
    thread_local std::vector<TEntry> known;
    const std::type_info* type = &typeid(*control);
    for (const TEntry& e : known)
        if (e.Type == type)
            return e.Has ? reinterpret_cast<IKvUnknown*>(reinterpret_cast<char*>(control) + e.Offset) : nullptr;
    IKvUnknown* o = dynamic_cast<IKvUnknown*>(control);
    known.push_back({type, o != nullptr, o ? reinterpret_cast<char*>(o) - reinterpret_cast<char*>(control) : 0});
    return o;
}
