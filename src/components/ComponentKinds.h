#pragma once
// The table of component kinds: one row per component class (29 rows), read by the factory, the palette, the
// streaming, the interfaces and the painters.
//
// How to add or fill a kind
//   0. Every class already has a row (ComponentKinds.cpp) with its class name, unit, base block, palette entry,
//      object kinds, the interfaces it has (from the table of interfaces there) and its quirk flags.
//   1. Fill the rest of the row in the kind's own file (KindButtons.cpp, KindEveText.cpp, ..., declared in
//      KindRows.h; take the row with KindRow(kinds, "TDgr...")): its classic and EVE property-id sets, its own
//      stored properties in their stored order (StoredShapeTail, StoredHandlers and StoredSounds give the
//      common tails; StoredProp(..., false) keeps a value without storing it), and its painter (outline,
//      background, own content and text drawing; painters live beside KindPainters.cpp).
//   2. Give its defaults a row in the table of KindDefaults.cpp: the values a new component holds in every
//      project, and the values an EVE project sets over them (results, not steps: where one value follows
//      another, e.g. SelColor := Color, the row gives the value it ends with).
//   3. Only where an interface member behaves differently from the common mapping (and no quirk flag covers
//      it), derive a small class from TDgrComponent, override that member, and point the row's Create at it.
//   4. Painting is read-only: values that depend on layout (fitted sizes, swapped bars) are computed by the
//      row's Layout step, which TDiagram::UpdateLayout runs before painting and saving, never in a painter.
#include "components/FactoryContext.h"
#include "components/KindDefaults.h"
#include "components/KvInterfaces.h"
#include "components/PropertyIdSet.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TCanvas;
class TDiagramControl;
class TDgrComponent;

// The diagram pack's block class a component class derives from.
enum class TBaseBlockKind : uint8_t { FlowchartBlock, UMLStateBlock, TextBlock, CustomDiagramBlock, DiagramLine };

// Types of the stored (published) own properties.
enum class TPropType : uint8_t { Bool, Integer, Word, Byte, Double, Color, String, ShortString, Enum };

struct TStoredProperty {
    QString Name;
    TPropType Type = TPropType::Integer;
    QStringList EnumNames; // Enum: the stored identifiers, index = value
    bool Streamed = true;  // false: a value the class keeps without storing it
};

// Interface members whose behaviour differs from the common mapping, flagged per kind.
enum TKindQuirk : uint32_t {
    kqColorLinksGradientInEve = 1u << 0,    // SetColor also sets the gradient start colour in EVE projects
    kqColorToLinksGradientInEve = 1u << 1,  // SetColorTo also sets the gradient end colour in EVE projects
    kqPressColorEnabledFalse = 1u << 2,     // GetPressColorEnabled always answers False
    kqRoundedAlwaysTrue = 1u << 3,          // GetRounded answers True, SetRounded does nothing
    kqTextAlignFixed = 1u << 4,             // GetTextAlign answers 3 and 3 is stored whatever is set
    kqTextSplitVertically = 1u << 5,        // SetText passes the text through SplitTextVertically
    kqSetWidthIgnored = 1u << 6,            // SetWidth of IKvBounds does nothing
    kqSetHeightIgnored = 1u << 7,           // SetHeight of IKvBounds does nothing
    kqNoVerticalAlign = 1u << 8,            // SetTextAlignVertical does nothing
    kqBackColorIsColor = 1u << 9,           // IKvBackColor is the block colour
    kqPressColorSetsPressColorTo = 1u << 10,// SetPressColor also sets PressColorTo
    kqMaxLengthFixed5 = 1u << 11,           // GetMaxLength answers 5
    kqTextInCaption = 1u << 12,             // the text is the Caption property, not the first text cell
    kqGradientBackupFalse = 1u << 13,       // GetGradientBackup answers False, SetGradientBackup does nothing
};

// The outline a kind paints (the block's unit square 0..100 unless said otherwise).
enum class TOutline : uint8_t {
    BlockShape,   // the pack's block shape only
    Rectangle,    // winding rectangle (0,0) (100,0) (100,100) (0,100) added after the block shape
    RoundRect,    // rounded rectangle over the block in pixels, corner radius CornerRadius (replaces the outline)
    Ellipse,      // the outline cleared, one ellipse filling the unit square
    Octagon,      // the octagon added after the block shape
    WidgetRect,   // the block rectangle (widgets without an outline polygon of their own)
};

struct TKindPainter {
    TOutline Outline = TOutline::BlockShape;
    bool Background = true;                                   // false: DrawShape paints nothing
    void (*Content)(const TDgrComponent&, TCanvas&) = nullptr; // own look over the shape (after the inherited)
    void (*Text)(const TDgrComponent&, TCanvas&) = nullptr;    // own text drawing in place of the text cells
};

struct TComponentKind;
using TCreateFn = std::unique_ptr<TDiagramControl> (*)(const TComponentKind&);
using TLayoutFn = void (*)(TDgrComponent&);

struct TComponentKind {
    QString ClassName;
    QString Unit;
    TBaseBlockKind Base = TBaseBlockKind::FlowchartBlock;
    QString PaletteCaption;      // empty: never registered on the palette
    QString PaletteCategory;
    TKvSet Interfaces = 0;
    TPropertyIdSet ClassicSet;
    TPropertyIdSet EveSet;
    std::vector<TStoredProperty> Stored;
    uint8_t ObjectKind = 0;      // the generated object's kind
    uint8_t ConstObjectKind = 0; // its constant variant (0: none)
    uint32_t Quirks = 0;
    TKindPainter Painter;
    TKindDefaultsRow Defaults;      // what a new component holds (KindDefaults.cpp)
    TCreateFn Create = nullptr;     // null: the generic TDgrComponent
    TLayoutFn Layout = nullptr;     // the layout step (values painting and saving depend on), or none

    bool Has(TKvId id) const { return (Interfaces & KvBit(id)) != 0; }
    bool HasQuirk(TKindQuirk q) const { return (Quirks & q) != 0; }
    // The index of a stored property by name without regard to case, or -1. A name may be a literal of the
    // code ("Static_"): it is read where it stands, never copied.
    int StoredIndex(QAnyStringView name) const;
};

const std::vector<TComponentKind>& ComponentKinds();
// The row of a class name (exact, as class names are compared), or null.
const TComponentKind* FindComponentKind(const QString& className);

// Creates a component of a class with its defaults for the context; null for an unknown class.
std::unique_ptr<TDiagramControl> CreateComponent(const QString& className, const TFactoryContext& context);

// Removes every CR LF pair; when vertical, puts each remaining character on its own line.
QString SplitTextVertically(const QString& text, bool vertical);

// Common stored tails (see ComponentKinds.cpp), for rows of other units.
std::vector<TStoredProperty> StoredHandlers();                  // OnUp, OnDown, OnClick, OnPress
std::vector<TStoredProperty> StoredSounds();                    // tones Up Down Press Click, pitches, volumes, sounds
const QStringList& TextAlignmentNames();
const QStringList& TextAlignmentVerticalNames();
