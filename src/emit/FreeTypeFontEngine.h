#pragma once
// The stand-in font engine: fontconfig finds the installed font that best matches the requested family and
// style, FreeType renders it monochrome at 96 DPI (pixels = points x 96 / 72). Bold and italic come from the
// face when it has them, else they are synthesised (emboldened outline, sheared outline); underline and
// strike-out are drawn into the glyphs. The identifier keeps the requested family even when another font
// stands in for it. Same input, same text.
//
// Character codes are Windows-1252 bytes. The cell height is the face's ascent plus descent; the cell width
// is the widest glyph of the range. A glyph's width is its advance, or with the one-pixel-space flag its
// ink's right edge plus one blank column. "Tahoma" at 8 points without style reports the cell 10 x 11 (the
// library's default font), whatever font stands in for it; glyphs are clipped to the cell.
//
// Classic layout (FontEngineImport2; a font whose cell is more than 255 pixels high is refused), bytes in order:
//   first character, last character, cell height,
//   the width of every character of the range (one byte each),
//   the glyph of every character of the range: cell-height rows, top to bottom, each row width/8 bytes
//   rounded up, the leftmost pixel in the most significant bit.
//
// EVE layout (FontEngineImport_FT800_2), the controller's published font format:
//   148-byte metric block: the widths of characters 0 to 127 (one byte each, 0 outside the range written),
//   bitmap format (32-bit, 1 = L1), line stride (32-bit, cell width / 8 rounded up), cell width (32-bit),
//   cell height (32-bit), glyph data address (32-bit: the glyph data's offset from the block's start less
//   first x stride x height, two's complement; the loader adds the font's graphics-RAM address);
//   then the glyphs of the characters written, stride x height bytes each, 1 bit a pixel.
//   Characters written: from the first-character argument + 1 (0 when the argument is 0) to the last
//   character, at most 127.
#include "emit/FontEngine.h"

#include <QByteArray>

class TFreeTypeFontEngine : public IFontEngine {
public:
    TFreeTypeFontEngine();
    ~TFreeTypeFontEngine() override;
    TFreeTypeFontEngine(const TFreeTypeFontEngine&) = delete;
    TFreeTypeFontEngine& operator=(const TFreeTypeFontEngine&) = delete;

    int FontEngineImport2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size, int style, int firstChar,
                          int lastChar, int reserved, int onePixelSpace) override;
    int FontEngineImport_FT800_2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size, int style,
                                 int firstChar, int lastChar, int reserved, int onePixelSpace, int eveLayout) override;

    // Results other than 0.
    enum { BadArguments = 1, NoFont = 2, RenderFailed = 3 };

private:
    struct TRendered;
    int Render(const QString& fontName, int size, int style, int first, int last, bool onePixelSpace,
               TRendered& out);
    static void AppendGlyphRows(QByteArray& bytes, const TRendered& r, size_t i, int width, int rowBytes);
    void* FLibrary = nullptr;  // FT_Library
};
