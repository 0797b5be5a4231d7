#include "components/KvInterfaces.h"

#include "platform/diagram/DiagramControl.h"

#include <typeinfo>

IKvUnknown* KvObject(TDiagramControl* control)
{
    if (!control)
        return nullptr;
    // The cross cast (through a virtual base) is slow, and the generators ask it tens of times per object. Its
    // result lies at an offset that depends only on the control's dynamic type: remember it for the type met last.
    struct TLast {
        const std::type_info* Type = nullptr;
        std::ptrdiff_t Offset = 0;
        bool None = false;
    };
    thread_local TLast last;
    const std::type_info* type = &typeid(*control);
    if (type != last.Type) {
        IKvUnknown* o = dynamic_cast<IKvUnknown*>(control);
        last.Type = type;
        last.None = !o;
        last.Offset = o ? reinterpret_cast<const char*>(o) - reinterpret_cast<const char*>(control) : 0;
        return o;
    }
    return last.None ? nullptr : reinterpret_cast<IKvUnknown*>(reinterpret_cast<char*>(control) + last.Offset);
}
