#pragma once
// Value types of the diagram model: colours, pens, brushes, fonts, gradients, shadow, pictures, text cells
// and handles. Plain data with public fields; the model never draws through them itself.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// A colour as the designer keeps it: 32 bits, red in the low byte, then green, then blue ($00BBGGRR).
// Values with a high byte are special (clNone, clDefault, system colours).
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// Restrictions of a control; they limit what the mouse may do, never what a setter does. crNoEdit keeps the
// control's text from being edited in place.
enum class TRestriction : uint8_t { crNoRotation, crKeepRatio, crNoResize, crNoLink, crNoSelect, crNoEdit };
using TRestrictions = uint32_t; // bit per TRestriction
constexpr TRestrictions Restrict(TRestriction r) { return 1u << static_cast<unsigned>(r); }
constexpr bool HasRestriction(TRestrictions set, TRestriction r) { return (set & Restrict(r)) != 0; }

// Built-in outline of a block before a class adds its own polygon.
enum class TBlockShape : uint8_t { bsNoShape, bsRectangle, bsEllipse, bsRoundRect, bsDiamond, bsRoundSquare };

// The 14 gradient directions, in their stored order.
enum class TGradientDirection : uint8_t {
    grTopBottom, grBottomTop, grLeftRight, grRightLeft, grLeftTop, grRightTop, grLeftBottom, grRightBottom,
    grInOut, grOutIn, grHorzInOut, grHorzOutIn, grVertInOut, grVertOutIn
};
constexpr int GradientDirectionCount = 14;

enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
                                   bsDiagCross };

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = uint8_t; // bit per TFontStyle
constexpr TFontStyles FontStyle(TFontStyle s) { return static_cast<TFontStyles>(1u << static_cast<unsigned>(s)); }

enum class THorzAlign : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum class TVertAlign : uint8_t { vaTop, vaCenter, vaBottom };

enum class TPictureFormat : uint8_t { pfNone, pfBitmap, pfJpeg };

enum class THandleStyle : uint8_t { hsSize, hsRotate, hsRotCenter, hsMove, hsCustom };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    bool operator==(const TBrush&) const = default;
};

struct TFontSpec {
    QString Name = QStringLiteral("Tahoma");
    int Size = 8;
    TColor Color = clBlack;
    TFontStyles Style = 0;
    bool operator==(const TFontSpec&) const = default;
};

struct TGradient {
    bool Visible = false;
    TGradientDirection Direction = TGradientDirection::grTopBottom;
    TColor StartColor = clWhite;
    TColor EndColor = clSilver;
    bool operator==(const TGradient&) const = default;
};

// The block's shadow record. Components keep unrelated values in it (visible flag in the vertical offset,
// press colour in the colour, ...); it is streamed whole and drawn only when Visible is set.
struct TShadow {
    bool Visible = false;
    TColor Color = clGray;
    int HOffset = 2;
    int VOffset = 2;
    int Transparency = 0;
    bool operator==(const TShadow&) const = default;
};

// A picture kept as it was read: its format and its original bytes. Decoding is for display only.
struct TPictureData {
    TPictureFormat Format = TPictureFormat::pfNone;
    QByteArray Bytes;
    bool IsEmpty() const { return Format == TPictureFormat::pfNone || Bytes.isEmpty(); }
    bool operator==(const TPictureData&) const = default;
};

// One text cell of a block (or a line); the frame is in percent of the block's text rectangle.
struct TTextCell {
    QString Text;
    TFontSpec Font;
    bool BlockFont = true;            // uses the block's font instead of its own
    THorzAlign Alignment = THorzAlign::taCenter;
    TVertAlign VertAlign = TVertAlign::vaCenter;
    bool WordWrap = true;
    bool Clip = true;
    bool RotateFont = true;           // the text turns with the block
    bool DControlAngle = false;       // the diagram controls the text angle
    double FrameLeft = 0, FrameTop = 0, FrameRight = 100, FrameBottom = 100;
    bool AutoFrame = false;           // the cell frame's automatic flag (kept and stored)
    bool operator==(const TTextCell&) const = default;
};

// One of the nine handles of a block (0..7 around the block, 8 the rotation handle) or a line point.
struct THandle {
    bool Visible = true;
    THandleStyle Style = THandleStyle::hsSize;
    bool operator==(const THandle&) const = default;
};

constexpr int BlockHandleCount = 9;
