#pragma once
// One row of the layers grid: "1"/"0" visible, the layer's name, "3" editable / "2" locked.
#include <QString>

struct TLayerRow {
    QString Visible;
    QString Name;
    QString Lock;
    bool operator==(const TLayerRow&) const = default;
};
