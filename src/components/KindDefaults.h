#pragma once
// What a new component holds: one row of values per kind, read by one routine (ApplyKindDefaults).
//
// A row gives the values a component of the kind has after creation, not the steps that led there: where one
// value follows another (SelColor := Color, the block font copied from the caption cell), the row gives the
// result. Each row has the values of every project and the values an EVE project sets over them. Unset fields
// keep what the base block's own constructor gave (KindDefaults::BaseBlock).
#include "platform/diagram/DiagramTypes.h"

#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

class TDgrComponent;
struct TFactoryContext;

// One stored own property and its value (the type picks the setter: Bool, Int, Float or Str).
struct TPropDefault {
    QString Name;
    std::variant<bool, int64_t, double, QString> Value;
};
TPropDefault DefBool(const char* name, bool value);
TPropDefault DefInt(const char* name, int64_t value);
TPropDefault DefFloat(const char* name, double value);
TPropDefault DefStr(const char* name, const QString& value);

// The first text cell (the caption, or the cell that carries Active and the font).
struct TCellDefaults {
    std::optional<QString> Text;
    std::optional<int> FontSize;
    std::optional<TColor> FontColor;
    std::optional<TFontStyles> FontStyle;
    std::optional<THorzAlign> Alignment;
    std::optional<TVertAlign> VertAlign;
    std::optional<bool> WordWrap;
    std::optional<bool> Clip;
    std::optional<bool> BlockFont;
    std::optional<bool> AutoFrame;
};

// The font of the EVE projects: "Roboto" on the cell (and the block), the cell at size 10, characters 0..EndChar
// and SystemFont True (set after the stored properties of the row).
struct TEveFontDefaults {
    int EndChar = 127;
    bool OnBlock = true;
};

enum class TPropertySetChoice : uint8_t { Classic, Eve };

using TComputedDefaultsFn = void (*)(TDgrComponent&, const TFactoryContext&);

struct TKindDefaults {
    // Text: the number of cells (a second one is kept unused), the first cell, the block font taken from it.
    std::optional<int> CellCount;
    TCellDefaults Cell;
    std::optional<bool> FontFromCell; // the block font is the cell's font (before the EVE font)
    std::optional<bool> DiagramFont;
    std::optional<TEveFontDefaults> EveFont;
    // The block.
    std::optional<TBlockShape> Shape;
    std::optional<TRestrictions> Restrictions;
    std::optional<QSizeF> Size;               // with a current screen
    std::optional<QSizeF> SizeWithoutScreen;  // without one (unset: Size)
    std::optional<QSizeF> MinSize;
    std::optional<TColor> Color;
    std::optional<TColor> SelColor;
    std::optional<TColor> PressColor;         // kept in the shadow colour
    std::optional<bool> GradientVisible;
    std::optional<TGradientDirection> GradientDirection;
    std::optional<TColor> GradientStart;
    std::optional<TColor> GradientEnd;
    std::optional<int> Tag;
    std::optional<int> MaxLength;             // kept in the shadow's horizontal offset
    std::optional<int> Visible;               // kept in the shadow's vertical offset
    std::optional<int> PictureRatio;          // kept in the shadow's transparency
    std::optional<int> Transparency;
    std::optional<bool> Transparent;
    std::optional<TColor> PenColor;
    std::optional<TPenStyle> PenStyle;
    std::optional<int> PenWidth;
    std::optional<double> RotationStep;
    std::optional<QString> Hint;
    std::optional<uint16_t> HiddenHandles;    // bit per handle (0..8); the others are shown
    std::optional<int> RotateHandle;          // the handle that rotates
    // The stored own properties, set in this order.
    std::vector<TPropDefault> Props;
    std::optional<bool> Sounds;               // the EVE sounds: volumes 100, tones "XYLOPHONE", pitches "A5"
    std::optional<TPropertySetChoice> PropertySet;
    // Values computed from the context (the program folder's placeholder picture), set last.
    TComputedDefaultsFn Computed = nullptr;

    // These values with the patch's set over them (stored properties: the patch's after these).
    TKindDefaults Over(const TKindDefaults& patch) const;
};

struct TKindDefaultsRow {
    TKindDefaults Common; // every project
    TKindDefaults Eve;    // set over Common in EVE projects
    TKindDefaults EveProject; // Common with Eve set over it (filled by KindDefaultsRowOf)
};

constexpr uint16_t AllHandles = 0x1FF;
constexpr uint16_t SideHandles = (1u << 1) | (1u << 3) | (1u << 5) | (1u << 7);

// The row of a class (an empty row for a class without one), its EVE project's values made.
TKindDefaultsRow KindDefaultsRowOf(const QString& className);
// Sets the kind's defaults for the context on a component that holds its base block's defaults.
void ApplyKindDefaults(TDgrComponent& c, const TKindDefaultsRow& row, const TFactoryContext& ctx);
