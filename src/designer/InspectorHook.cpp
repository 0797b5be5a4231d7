/*
 * Supplies one shared do-nothing hook, created on the first call.
 */
#include "designer/InspectorHook.h"

IInspectorHook& NoInspector()
{
    static IInspectorHook none;
    return none;
}
