#pragma once
// The EVE spinner's size: d from the display height and the scale (0 quarter, 1 half, 2 whole display
// height, otherwise 0), and the block's width and height for d and the style (0 circle dots, 1 line dots,
// 2 rotating clock, 3 orbiting dots). A display height outside 0..65535 counts as 0 or 65535.
#include <QSizeF>

double SpinnerDiameter(double dispHeight, int scale);
QSizeF SpinnerSize(double d, int style);
