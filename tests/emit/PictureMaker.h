#pragma once
// Pictures made by the tests with our bitmap writer.
#include "platform/picture/BmpCodec.h"
#include "platform/picture/Picture.h"

#include <functional>

// A bitmap whose pixels are given by colour; for depths up to 8 the palette is given and color(x, y) must
// name one of its entries.
inline TPicture MakeBitmap(int w, int h, int depth, const std::function<QRgb(int, int)>& color,
                           const QList<QRgb>& palette = {}, bool topDown = false)
{
    TBmpContent s;
    s.Width = w;
    s.Height = h;
    s.Depth = depth;
    s.TopDown = topDown;
    s.Palette = palette;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = color(x, y);
            if (depth <= 8)
                s.Indices.push_back(uint8_t(std::max<qsizetype>(0, palette.indexOf(c))));
            else
                s.Colors.push_back(c);
        }
    return TPicture::FromBytes(EncodeBmp(s));
}

inline const QRgb White = qRgb(255, 255, 255);
inline const QRgb Black = qRgb(0, 0, 0);
