/*
 * Turns a font request into the text of a bitmap font. Both import methods call Render, which asks
 * FindFont for a font file, opens it with FreeType and fills a TRendered with one cell of ink
 * flags per character. The import method then packs those cells through AppendGlyphRows into its
 * own byte layout and passes the bytes to FontEngineText. The FreeType library handle lives as
 * long as the engine, while a face lives only for one Render call.
 */
#include "emit/FreeTypeFontEngine.h"

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <vector>

namespace {

constexpr int Dpi = 96;
constexpr int MaxPoints = 200;

// What FindFont reports about the matched font. HasBold and HasItalic describe the face itself, so
// Render can tell which requested styles it still has to synthesise.
struct TFontFile {
    QByteArray Path;
    int Index = 0;
    bool HasBold = false;
    bool HasItalic = false;
    QString Family;
};

// fontconfig's best match for a family and style.
bool FindFont(const QString& family, bool bold, bool italic, TFontFile& found)
{
    // One lock for all callers, held until return, so the fontconfig calls of this function never
    // overlap.
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    if (!FcInit())
        return false;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch: they add the configured aliases and the
    // default values that the match relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The match is the nearest font, not necessarily the requested family, so an unknown name
    // normally still yields a font.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcChar8* matchedFamily = nullptr;
    const bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        // The strings belong to the match pattern. Path and Family are copies, made before
        // FcPatternDestroy frees the originals.
        found.Path = QByteArray(reinterpret_cast<const char*>(file));
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch)
            found.Family = QString::fromUtf8(reinterpret_cast<const char*>(matchedFamily));
        found.Index = index;
        // Demi-bold already counts as bold, and any slant other than roman, oblique included, as
        // italic. Such faces are not emboldened or sheared a second time.
        found.HasBold = weight >= FC_WEIGHT_DEMIBOLD;
        found.HasItalic = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return ok;
}

// Closes the face on every return path of Render. As a local there, it is gone before the engine's
// destructor frees the library that owns it.
struct TFace {
    FT_Face Face = nullptr;
    ~TFace()
    {
        if (Face)
            FT_Done_Face(Face);
    }
};

} // namespace

// The result of one Render call. Widths and Ink are both indexed by character code minus the first
// code, and pixel (x, y) of a glyph is at y * CellWidth + x.
struct TFreeTypeFontEngine::TRendered {
    int CellWidth = 0;
    int CellHeight = 0;
    std::vector<int> Widths;                  // per character of the range
    std::vector<std::vector<uint8_t>> Ink;    // per character: CellHeight x CellWidth, 1 = ink
    QString Family;                           // of the font that stood in
};

// When FreeType fails to start, FLibrary stays null and Render answers RenderFailed for otherwise
// valid arguments.
TFreeTypeFontEngine::TFreeTypeFontEngine()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0)
        FLibrary = library;
}

TFreeTypeFontEngine::~TFreeTypeFontEngine()
{
    if (FLibrary)
        FT_Done_FreeType(static_cast<FT_Library>(FLibrary));
}

// Works in two passes: the first loads all glyphs and finds the widest, the second draws them into
// cells of that common size. Returns 0 or one of the error values; out counts only when the result
// is 0.
int TFreeTypeFontEngine::Render(const QString& fontName, int size, int style, int first, int last,
                                bool onePixelSpace, TRendered& out)
{
    if (size <= 0 || size > MaxPoints || first < 0 || last > 255 || first > last || fontName.trimmed().isEmpty())
        return BadArguments;
    if (!FLibrary)
        return RenderFailed;
    // The style is a bit set: 5, for example, means italic and underline.
    const bool italic = style & 1, bold = style & 2, underline = style & 4, strike = style & 8;
    TFontFile file;
    if (!FindFont(fontName, bold, italic, file))
        return NoFont;
    TFace face;
    // The library opens the file itself: a pipe or device named by the font configuration would hold it.
    if (!IsRegularFile(QFile::decodeName(file.Path)))
        return NoFont;
    if (FT_New_Face(static_cast<FT_Library>(FLibrary), file.Path.constData(), file.Index, &face.Face) != 0)
        return NoFont;
    // Sizes are in 1/64 point, and a width of 0 means the same as the height. At 96 DPI, 12 points
    // make 16 pixels to the em.
    if (FT_Set_Char_Size(face.Face, 0, FT_F26Dot6(size) * 64, Dpi, Dpi) != 0)
        return RenderFailed;
    out.Family = file.Family;
    const bool synthBold = bold && !file.HasBold;
    const bool synthItalic = italic && !file.HasItalic;
    if (synthItalic) {
        // 16.16 fixed point: 0x366A / 0x10000 is about 0.21, so a point 10 pixels above the
        // baseline moves about 2 pixels to the right. FT_Load_Glyph applies the matrix to each
        // glyph loaded afterwards.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
        FT_Set_Transform(face.Face, &shear, nullptr);
    }
    const FT_Size_Metrics& metrics = face.Face->size->metrics;
    const int ascent = int(std::ceil(metrics.ascender / 64.0));
    // FreeType gives the descender as a negative number in 1/64 pixel. Negated and rounded up,
    // -150 becomes 3 rows.
    const int descent = int(std::ceil(-metrics.descender / 64.0));
    int cellHeight = std::max(1, ascent + descent);

    // One glyph as FreeType rendered it, before it is placed in a cell. A character skipped in the
    // loop below keeps these zeros and ends up with width 0 and no ink.
    struct TGlyph {
        int Left = 0, Top = 0, Width = 0, Rows = 0, Pitch = 0, Advance = 0;
        std::vector<uint8_t> Bits;
    };
    const int count = last - first + 1;
    std::vector<TGlyph> glyphs(static_cast<size_t>(count));
    int cellWidth = 1;
    for (int i = 0; i < count; ++i) {
        const int code = first + i;
        TGlyph& g = glyphs[size_t(i)];
        if (code < 32)
            continue;  // control characters have no glyph
        const QString text = DecodeWin1252(QByteArray(1, char(code)));
        const FT_UInt index = text.isEmpty() ? 0 : FT_Get_Char_Index(face.Face, text[0].unicode());
        if (index == 0 && code != 32)
            continue;
        // Embedded bitmaps are refused because emboldening needs an outline.
        if (FT_Load_Glyph(face.Face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0)
            continue;
        FT_GlyphSlot slot = face.Face->glyph;
        // Thickens horizontally only, so the cell height still fits. The strength is in 1/64
        // pixel: size 12 gives 32 + 32 = 64, one pixel. The advance below grows by whole pixels to
        // make room, here by max(1, 12 / 24) = 1.
        if (synthBold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_EmboldenXY(&slot->outline, FT_Pos(size * 64 / 24 + 32), 0);
        g.Advance = int(std::lround(slot->advance.x / 64.0)) + (synthBold ? std::max(1, size / 24) : 0);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            g.Left = slot->bitmap_left;
            g.Top = slot->bitmap_top;
            g.Width = int(slot->bitmap.width);
            g.Rows = int(slot->bitmap.rows);
            g.Pitch = std::abs(slot->bitmap.pitch);
            // The slot's buffer is reused by the next glyph, so the bits are copied out now. Pitch
            // is the number of bytes in a row and may exceed what Width needs.
            const uint8_t* buffer = slot->bitmap.buffer;
            if (buffer && g.Pitch > 0)
                g.Bits.assign(buffer, buffer + size_t(g.Pitch) * size_t(g.Rows));
        }
        // With one-pixel spacing, Left 2 and Width 5 give 8: two blank columns, five of ink, one
        // blank. A glyph without ink, such as the blank, keeps its advance.
        int width = g.Advance;
        if (onePixelSpace && g.Width > 0)
            width = std::max(0, g.Left) + g.Width + 1;
        // The upper limit lets each width fit the single byte both layouts give it.
        g.Advance = std::clamp(width, 0, 255);
        cellWidth = std::max(cellWidth, g.Advance);
    }
    // The library's default font: Tahoma 8 points without style has the cell 10 x 11.
    if (fontName.compare(u"Tahoma", Qt::CaseInsensitive) == 0 && size == 8 && style == 0) {
        // Must be set before the cells are allocated below. Wider or taller glyphs are then
        // clipped by the checks in the second pass.
        cellWidth = 10;
        cellHeight = 11;
    }
    // The index of the first row below the baseline. The minimum keeps it inside the cell: with
    // ascent 11 and a height of 11 it is 10.
    const int baseline = std::min(ascent, cellHeight - 1);

    out.CellWidth = cellWidth;
    out.CellHeight = cellHeight;
    out.Widths.assign(size_t(count), 0);
    out.Ink.assign(size_t(count), std::vector<uint8_t>(size_t(cellWidth) * size_t(cellHeight), 0));
    for (int i = 0; i < count; ++i) {
        const TGlyph& g = glyphs[size_t(i)];
        const int width = std::min(g.Advance, cellWidth);
        out.Widths[size_t(i)] = width;
        std::vector<uint8_t>& ink = out.Ink[size_t(i)];
        for (int r = 0; r < g.Rows && !g.Bits.empty(); ++r) {
            // Top counts rows from the baseline up to the first bitmap row: baseline 12 and Top 9
            // put that row at y = 3.
            const int y = baseline - g.Top + r;
            if (y < 0 || y >= cellHeight)
                continue;
            for (int c = 0; c < g.Width; ++c) {
                // Ink that would begin left of the cell is shifted right as a whole, not cut off.
                const int x = std::max(0, g.Left) + c;
                if (x >= cellWidth)
                    break;
                // The leftmost pixel is the highest bit: column 10 is tested in byte 1 with 0x80
                // >> 2 = 0x20.
                if (g.Bits[size_t(r) * size_t(g.Pitch) + size_t(c / 8)] & (0x80 >> (c % 8)))
                    ink[size_t(y) * size_t(cellWidth) + size_t(x)] = 1;
            }
        }
        // Spans the glyph's own width, not the cell, so the lines of neighbouring characters join
        // without running past them.
        auto line = [&](int y) {
            if (y < 0 || y >= cellHeight)
                return;
            for (int x = 0; x < width; ++x)
                ink[size_t(y) * size_t(cellWidth) + size_t(x)] = 1;
        };
        if (underline)
            line(std::min(baseline + 1, cellHeight - 1));
        // A third of the ascent above the baseline: ascent 12 with baseline 12 gives row 8.
        if (strike)
            line(baseline - std::max(1, ascent / 3));
    }
    return 0;
}

// Appends the rows of glyph i, top to bottom, rowBytes a row: its first width pixels, the leftmost in the most
// significant bit, the rest of the row 0 bits.
void TFreeTypeFontEngine::AppendGlyphRows(QByteArray& bytes, const TRendered& r, size_t i, int width, int rowBytes)
{
    for (int y = 0; y < r.CellHeight; ++y)
        for (int b = 0; b < rowBytes; ++b) {
            int value = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = b * 8 + bit;
                // The width test must come first: it keeps x inside the row when the last byte is
                // only partly used. Width 10 with 2 bytes a row fills just the top two bits of the
                // second byte. Callers pass a width no greater than CellWidth.
                if (x < width && r.Ink[i][size_t(y) * size_t(r.CellWidth) + size_t(x)])
                    value |= 0x80 >> bit;
            }
            bytes.append(char(value));
        }
}

// The text is written only on success; every error return leaves it as it was.
int TFreeTypeFontEngine::FontEngineImport2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size, int style,
                                           int firstChar, int lastChar, int, int onePixelSpace)
{
    TRendered r;
    if (const int result = Render(fontName, size, style, firstChar, lastChar, onePixelSpace != 0, r))
        return result;
    // The classic layout keeps the cell height in one byte.
    if (r.CellHeight > 255)
        return BadArguments;
    QByteArray bytes;
    bytes.append(char(firstChar));
    bytes.append(char(lastChar));
    bytes.append(char(r.CellHeight));
    for (int w : r.Widths)
        bytes.append(char(w));
    // Row length varies by glyph: width 9 takes 2 bytes a row, width 0 none. A reader finds a
    // glyph by adding up the sizes of those before it, so the order must match Widths.
    for (size_t i = 0; i < r.Ink.size(); ++i)
        AppendGlyphRows(bytes, r, i, r.Widths[i], (r.Widths[i] + 7) / 8);
    const QString id = FontEngineIdentifier(fontName, r.CellWidth, r.CellHeight);
    const QStringList notes = {
        QStringLiteral("Lumidesk font engine"),
        QStringLiteral("Font %1, %2 points, style %3").arg(fontName).arg(size).arg(style),
        QStringLiteral("Rendered from %1").arg(r.Family),
        QStringLiteral("Characters %1 to %2, cell %3 x %4 pixels").arg(firstChar).arg(lastChar).arg(r.CellWidth).arg(r.CellHeight),
        QStringLiteral("Layout first, last, height, widths, glyph rows"),
        QString(),
        QString()};
    text = FontEngineText(dialect, id, notes, bytes).join(QStringLiteral("\r\n"));
    return 0;
}

int TFreeTypeFontEngine::FontEngineImport_FT800_2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size,
                                                  int style, int firstChar, int lastChar, int, int onePixelSpace,
                                                  int)
{
    // An argument of 32 therefore starts at 33 and leaves width 0 for code 32. If the start passes
    // the capped end, Render refuses the range with BadArguments.
    const int first = firstChar > 0 ? firstChar + 1 : 0;
    const int last = std::min(lastChar, 127);
    TRendered r;
    if (const int result = Render(fontName, size, style, first, last, onePixelSpace != 0, r))
        return result;
    const int stride = (r.CellWidth + 7) / 8;
    // 128 width bytes and five 32-bit fields; zeros stay for codes outside the range.
    QByteArray bytes(148, '\0');
    for (int c = first; c <= last; ++c)
        bytes[c] = char(r.Widths[size_t(c - first)]);
    // Writes the lowest byte first, whatever the byte order of the host.
    auto put32 = [&bytes](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    put32(128, 1);  // L1
    put32(132, quint32(stride));
    put32(136, quint32(r.CellWidth));
    put32(140, quint32(r.CellHeight));
    // Lets a reader add code * stride * height directly. With first 33, stride 2 and height 13 it
    // is 148 - 858 = -710, and adding 33 * 26 gives 148, where the first glyph begins. The 64-bit
    // value may be negative and wraps on conversion.
    put32(144, quint32(148 - qint64(first) * stride * r.CellHeight));
    // Every glyph takes the full cell width, unlike in the classic layout, because that address
    // calculation needs equal glyph sizes.
    for (size_t i = 0; i < r.Ink.size(); ++i)
        AppendGlyphRows(bytes, r, i, r.CellWidth, stride);
    const QString id = FontEngineIdentifier(fontName, r.CellWidth, r.CellHeight);
    const QStringList notes = {
        QStringLiteral("Lumidesk font engine, EVE layout"),
        QStringLiteral("Font %1, %2 points, style %3").arg(fontName).arg(size).arg(style),
        QStringLiteral("Rendered from %1").arg(r.Family),
        QStringLiteral("Characters %1 to %2, cell %3 x %4 pixels").arg(first).arg(last).arg(r.CellWidth).arg(r.CellHeight),
        QStringLiteral("Metric block of 148 bytes, then L1 glyphs of stride %1").arg(stride),
        QString(),
        QString()};
    text = FontEngineText(dialect, id, notes, bytes).join(QStringLiteral("\r\n"));
    return 0;
}
