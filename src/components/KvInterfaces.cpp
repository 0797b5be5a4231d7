/*
 * Finds a control's interface root by a dynamic cast whose results, failures included, are kept
 * per dynamic type in a small ring.
 */
#include "components/KvInterfaces.h"

#include "platform/diagram/DiagramControl.h"

#include <typeinfo>

void* CachedControlCast(TControlCastCache& cache, TDiagramControl* control, void* (*cast)(TDiagramControl*))
{
    if (!control)
        return nullptr;
    const void* type = &typeid(*control);
    for (int i = 0; i < TControlCastCache::Size; ++i)
        if (cache.Types[i] == type)
            return cache.None[i] ? nullptr : reinterpret_cast<char*>(control) + cache.Offsets[i];
    void* o = cast(control);
    // The oldest entry is overwritten in turn; all three arrays must be set together, as a hit
    // reads them at one index.
    const int slot = cache.Next;
    cache.Next = (slot + 1) % TControlCastCache::Size;
    cache.Types[slot] = type;
    cache.None[slot] = !o;
    cache.Offsets[slot] = o ? reinterpret_cast<const char*>(o) - reinterpret_cast<const char*>(control) : 0;
    return o;
}

IKvUnknown* KvObject(TDiagramControl* control)
{
    return ControlCast<IKvUnknown>(control);
}
