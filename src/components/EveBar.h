#pragma once
// The drawing frame of the EVE slider and scroll bar: a bar higher than wide (strictly) is vertical and is
// drawn as the horizontal bar of length Height and thickness Width, turned onto the block by Map. The block
// itself is never changed.
#include <QTransform>

class TDiagramBlock;

struct TBarFrame {
    double X0 = 0, Y0 = 0;
    double Length = 0;     // L
    double Thickness = 0;  // T
    bool Vertical = false;
    QTransform Map;        // identity for a horizontal bar
};

TBarFrame BarFrame(const TDiagramBlock& block);
