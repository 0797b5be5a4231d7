#pragma once
// The EVE button and the EVE keys store their width as "width" (in lower case) in the component text.
#include "components/DgrComponent.h"

class TDgrEveKeyed : public TDgrComponent {
public:
    using TDgrComponent::TDgrComponent;
    void StreamProperties(TPropertyWriter& writer) const override;
};

std::unique_ptr<TDiagramControl> CreateEveKeyed(const TComponentKind& kind);

// The keys of the EVE keys component: one per character of the caption, 3 pixels apart, each key
// (width - 3 (n - 1)) / n wide. Keys without a positive width are left out.
struct TKeyLayout {
    double KeyWidth = 1;        // 1 for an empty caption
    QList<QRectF> Keys;         // corners of each drawn key, in caption order
    QList<int> CharIndex;       // the caption character of each drawn key
};
TKeyLayout LayoutKeys(const QRectF& block, int count);
