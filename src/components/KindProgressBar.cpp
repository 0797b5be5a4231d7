// Rows of the kind table for TDgrProgressBar and TDgrEveProgressBar.
#include "components/KindRows.h"

// Not filled yet: until then the row keeps its class name, palette entry, interfaces and object kinds, and
// the component gets the base block's defaults only.
void FillProgressBarKinds(std::vector<TComponentKind>&) {}
