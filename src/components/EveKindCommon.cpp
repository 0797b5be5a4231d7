/*
 * Builds and joins the stored property lists of the EVE widget rows, keeping their order.
 */
#include "components/EveKindCommon.h"

#include "components/DgrComponent.h"

namespace EveKind {

void Append(std::vector<TStoredProperty>& to, const std::vector<TStoredProperty>& from)
{
    // The two arguments must be different vectors, as insert may not take a range from the vector
    // it grows.
    to.insert(to.end(), from.begin(), from.end());
}

std::vector<TStoredProperty> PressTail()
{
    return {StoredProp("ColorTo", TPropType::Color), StoredProp("PressColor", TPropType::Color),
            StoredProp("PressColorTo", TPropType::Color), StoredProp("PressColorEnabled", TPropType::Bool)};
}

} // namespace EveKind
