#pragma once
// Text drawing shared by the EVE text components and the 3D keys (EVE button and keys).
#include "platform/diagram/Canvas.h"

#include <QSizeF>

class TDgrComponent;

// The text's width and height as the fitting rules measure them, with the measurer in use.
QSizeF MeasureCellText(const QString& text, const TFontSpec& font);

// EVE text and number: the first text cell centred in the box, in the cell's own font (on the plain path when
// the font is not TrueType).
void PaintEveCellText(const TDgrComponent& c, TCanvas& canvas);

// The 3D key shape (EVE button and keys) over the corners (x1, y1)-(x2, y2), rounded rectangles with 4 x 4
// corner ellipses. Flat: one fill in color. 3D: a white rim up-left, a black rim down-right, the gradient from
// colorTo at the top to color at the bottom, then a layer of color at the overlay transparency.
void PaintKey3D(TCanvas& canvas, const QRectF& key, TColor color, TColor colorTo, bool flat, int transparency);

// A key's caption: in the 3D look first a black shadow in shadowRect, then the text in its font's colour in
// key, both centred. With a font that is not TrueType the text is written at its top-left point instead:
// (key centre x - plainSize.width / 2, key centre y - plainSize.height / 2), 0.5 less on both for the shadow.
void PaintKeyCaption(TCanvas& canvas, const QRectF& key, const QRectF& shadowRect, const QString& text,
                     const TFontSpec& font, bool flat, int transparency, const QSizeF& plainSize);
