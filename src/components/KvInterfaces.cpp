#include "components/KvInterfaces.h"

#include "platform/diagram/DiagramControl.h"

IKvUnknown* KvObject(TDiagramControl* control)
{
    return dynamic_cast<IKvUnknown*>(control);
}
