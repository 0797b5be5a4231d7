#pragma once
// Where a control may draw on its diagram.
#include <QRectF>

class TDiagramControl;

// Its bounds grown by the pen and shadow, and by the whole extent when the block is turned (display pixels).
QRectF PaintExtent(const TDiagramControl& control);
