// Rows of the kind table for TDgrEveClock.
#include "components/KindRows.h"

// Not filled yet: until then the row keeps its class name, palette entry, interfaces and object kinds, and
// the component gets the base block's defaults only.
void FillClockKind(std::vector<TComponentKind>&) {}
