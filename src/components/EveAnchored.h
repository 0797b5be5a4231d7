#pragma once
// The EVE text and the EVE number: their left and top, read and written through IKvBounds, are the anchor
// point that their text alignment selects; changing the alignment keeps the anchor where it was.
#include "components/DgrComponent.h"

class TDgrEveAnchored : public TDgrComponent {
public:
    using TDgrComponent::TDgrComponent;

    // The anchor point of the box (left, top, width, height) under an alignment.
    static QPointF AnchorOf(const QRectF& box, TTextAlignment align);
    TTextAlignment Align() const { return static_cast<TTextAlignment>(IntProp("TextAlign")); }

    double GetLeft() override;
    double GetTop() override;
    void SetLeft(double x) override;
    void SetTop(double y) override;
    void SetTextAlign(TTextAlignment value) override;
};

std::unique_ptr<TDiagramControl> CreateEveAnchored(const TComponentKind& kind);
