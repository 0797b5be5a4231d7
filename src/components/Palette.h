#pragma once
// Registration of the component classes on the palette for a controller kind, and the factory that lets a
// diagram stream every component class.
#include "components/FactoryContext.h"
#include "platform/diagram/ControlRegistry.h"
#include "platform/diagram/Diagram.h"

#include <cstdint>

// Clears the registry, then registers the fifteen EVE classes when the controller kind is 16..19, then always
// the "Basic" and "Common" classes.
void RegisterPaletteComponents(uint8_t controllerKind, TControlRegistry& registry = ControlRegistry());

// A control factory for a diagram: every component class, created with its defaults for the context.
TDiagram::TControlFactory ComponentControlFactory(const TFactoryContext& context);
