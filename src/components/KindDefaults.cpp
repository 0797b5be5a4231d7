/*
 * Supplies the starting values of a new component, looked up by class name, and writes them onto
 * it. The values are layered sets of optionals: a base shared by several kinds is overlaid with
 * the kind's own values, and the lookup overlays the EVE part on the common part to get the full
 * set for an EVE project. ApplyKindDefaults picks one of the two finished sets and writes only
 * what is set, so an unset value leaves the component as it was. Its steps run in a fixed order,
 * because later ones override or read what earlier ones wrote.
 */
#include "components/KindDefaults.h"

#include "components/DgrComponent.h"
#include "components/DgrImage.h"
#include "components/FactoryContext.h"
#include "platform/Rounding.h"
#include "platform/picture/Picture.h"

#include <QDir>

// A row names only the values it sets (designated initialisers); every other value stays unset on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

TPropDefault DefBool(const char* name, bool value)
{
    return TPropDefault{QLatin1String(name), value};
}

// Also carries colours and enum ordinals. The type held in the variant later picks the setter, so
// a floating-point property has to use DefFloat even for a whole number such as Value 0.
TPropDefault DefInt(const char* name, int64_t value)
{
    return TPropDefault{QLatin1String(name), value};
}

TPropDefault DefFloat(const char* name, double value)
{
    return TPropDefault{QLatin1String(name), value};
}

TPropDefault DefStr(const char* name, const QString& value)
{
    return TPropDefault{QLatin1String(name), value};
}

namespace {

// Tests whether a value is present, not what it is: an upper layer's false or 0 is a real setting
// and replaces the lower one.
template <class T>
void Take(std::optional<T>& to, const std::optional<T>& from)
{
    if (from)
        to = from;
}

// The two types are deduced separately and the value is cast, so a default may have another type
// than the field it goes to.
template <class T, class U>
void Put(T& to, const std::optional<U>& from)
{
    if (from)
        to = static_cast<T>(*from);
}

} // namespace

// Returns a copy of this set with p laid on top; neither operand changes. Every optional field
// needs its line here: one that is left out would silently lose the upper layer's value. For
// TDgrImage the common Restrictions are NoResize | NoRotation and the EVE layer holds 0, so the
// merged set has 0.
TKindDefaults TKindDefaults::Over(const TKindDefaults& p) const
{
    TKindDefaults d = *this;
    Take(d.CellCount, p.CellCount);
    // The cell is merged field by field, so a layer can change one value alone: TDgrEveButton lays
    // only FontSize 8 over the white, centred cell of KeyWidget.
    Take(d.Cell.Text, p.Cell.Text);
    Take(d.Cell.FontSize, p.Cell.FontSize);
    Take(d.Cell.FontColor, p.Cell.FontColor);
    Take(d.Cell.FontStyle, p.Cell.FontStyle);
    Take(d.Cell.Alignment, p.Cell.Alignment);
    Take(d.Cell.VertAlign, p.Cell.VertAlign);
    Take(d.Cell.WordWrap, p.Cell.WordWrap);
    Take(d.Cell.Clip, p.Cell.Clip);
    Take(d.Cell.BlockFont, p.Cell.BlockFont);
    Take(d.Cell.AutoFrame, p.Cell.AutoFrame);
    Take(d.FontFromCell, p.FontFromCell);
    Take(d.DiagramFont, p.DiagramFont);
    Take(d.EveFont, p.EveFont);
    Take(d.Shape, p.Shape);
    Take(d.Restrictions, p.Restrictions);
    Take(d.Size, p.Size);
    Take(d.SizeWithoutScreen, p.SizeWithoutScreen);
    Take(d.MinSize, p.MinSize);
    Take(d.Color, p.Color);
    Take(d.SelColor, p.SelColor);
    Take(d.PressColor, p.PressColor);
    Take(d.GradientVisible, p.GradientVisible);
    Take(d.GradientDirection, p.GradientDirection);
    Take(d.GradientStart, p.GradientStart);
    Take(d.GradientEnd, p.GradientEnd);
    Take(d.Tag, p.Tag);
    Take(d.MaxLength, p.MaxLength);
    Take(d.Visible, p.Visible);
    Take(d.PictureRatio, p.PictureRatio);
    Take(d.Transparency, p.Transparency);
    Take(d.Transparent, p.Transparent);
    Take(d.PenColor, p.PenColor);
    Take(d.PenStyle, p.PenStyle);
    Take(d.PenWidth, p.PenWidth);
    Take(d.RotationStep, p.RotationStep);
    Take(d.Hint, p.Hint);
    Take(d.HiddenHandles, p.HiddenHandles);
    Take(d.RotateHandle, p.RotateHandle);
    // Properties are appended, not matched by name, so a name can occur twice. They are applied in
    // list order and the upper layer's value comes last: TDgrPolygon gets PressColorEnabled true
    // from ClassicShape, then its own false.
    d.Props.insert(d.Props.end(), p.Props.begin(), p.Props.end());
    Take(d.Sounds, p.Sounds);
    Take(d.PropertySet, p.PropertySet);
    // Only one function is kept: an upper layer's replaces the lower one, the two are not chained.
    if (p.Computed)
        d.Computed = p.Computed;
    return d;
}

// Expects a row from KindDefaultsRowOf, which fills in EveProject; the row builders below leave
// that member empty. The row is only read, so the same one can serve many components.
void ApplyKindDefaults(TDgrComponent& c, const TKindDefaultsRow& row, const TFactoryContext& ctx)
{
    // EveProject already contains the common values, so one set is enough and row.Eve is not read
    // here.
    const TKindDefaults& d = ctx.IsEveProject ? row.EveProject : row.Common;
    // Text: the first cell always exists (it carries Active).
    TTextCell& cell = c.EnsureTextCell();
    const TCellDefaults& cd = d.Cell;
    Put(cell.Text, cd.Text);
    Put(cell.Font.Size, cd.FontSize);
    Put(cell.Font.Color, cd.FontColor);
    Put(cell.Font.Style, cd.FontStyle);
    Put(cell.Alignment, cd.Alignment);
    Put(cell.VertAlign, cd.VertAlign);
    Put(cell.WordWrap, cd.WordWrap);
    Put(cell.Clip, cd.Clip);
    Put(cell.BlockFont, cd.BlockFont);
    Put(cell.AutoFrame, cd.AutoFrame);
    // Has to follow the cell's values and precede the EVE font step. An EVE button thus gives its
    // block font size 8, while the cell's own font goes to 10 further down.
    if (d.FontFromCell.value_or(false))
        c.Font = cell.Font;
    Put(c.DiagramFont, d.DiagramFont);
    // The block.
    Put(c.Shape, d.Shape);
    Put(c.Restrictions, d.Restrictions);
    // The alternative size counts only when there is no current screen and the row names one.
    // TDgrProgressBar starts at 100 x 12.5 on a screen and at 100 x 50 without; a kind with no
    // size at all keeps the component's own.
    const std::optional<QSizeF> size = ctx.HasCurrentScreen || !d.SizeWithoutScreen ? d.Size : d.SizeWithoutScreen;
    if (size) {
        c.Width = size->width();
        c.Height = size->height();
    }
    // Size and minimum are written independently, with no clamping between them, so a row has to
    // give a size that is not below its own minimum.
    if (d.MinSize) {
        c.MinWidth = d.MinSize->width();
        c.MinHeight = d.MinSize->height();
    }
    Put(c.Color, d.Color);
    Put(c.SelColor, d.SelColor);
    // The press colour is kept in the shadow's colour. In the same way HOffset, VOffset and
    // Transparency of the shadow hold MaxLength, Visible and PictureRatio below, so changing the
    // shadow elsewhere changes these values.
    Put(c.Shadow.Color, d.PressColor);
    Put(c.Gradient.Visible, d.GradientVisible);
    Put(c.Gradient.Direction, d.GradientDirection);
    Put(c.Gradient.StartColor, d.GradientStart);
    Put(c.Gradient.EndColor, d.GradientEnd);
    Put(c.Tag, d.Tag);
    Put(c.Shadow.HOffset, d.MaxLength);
    Put(c.Shadow.VOffset, d.Visible);
    Put(c.Shadow.Transparency, d.PictureRatio);
    if (d.Transparency)
        c.SetTransparency(*d.Transparency);
    Put(c.Transparent, d.Transparent);
    Put(c.Pen.Color, d.PenColor);
    Put(c.Pen.Style, d.PenStyle);
    Put(c.Pen.Width, d.PenWidth);
    Put(c.RotationStep, d.RotationStep);
    Put(c.Hint, d.Hint);
    // Bit h hides handle h and a clear bit shows it, so a set mask decides the visibility of all
    // handles. The toggle's mask leaves out bits 3 and 7 and shows just those two; a mask of 0
    // shows every handle, while an unset one changes nothing.
    if (d.HiddenHandles)
        for (int h = 0; h < BlockHandleCount; ++h)
            c.Handles[size_t(h)].Visible = (*d.HiddenHandles & (1u << h)) == 0;
    // An index, not a mask, and it is not range-checked: a row must name a handle below
    // BlockHandleCount.
    if (d.RotateHandle)
        c.Handles[size_t(*d.RotateHandle)].Style = THandleStyle::hsRotate;
    // The stored own properties.
    for (const TPropDefault& p : d.Props) {
        // The final branch assumes a QString; std::get would throw if the variant gained another
        // type without a branch here.
        if (const bool* b = std::get_if<bool>(&p.Value))
            c.SetBoolProp(p.Name, *b);
        else if (const int64_t* i = std::get_if<int64_t>(&p.Value))
            c.SetIntProp(p.Name, *i);
        else if (const double* f = std::get_if<double>(&p.Value))
            c.SetFloatProp(p.Name, *f);
        else
            c.SetStrProp(p.Name, std::get<QString>(p.Value));
    }
    // Comes after the stored properties because it overrides some of them: a classic row sets
    // StartChar 32 and, for the plain button, SystemFont false, and an EVE project turns these
    // into 0 and true. The size 10 goes to the cell only; the block font gets at most the new
    // name.
    if (d.EveFont) {
        if (d.EveFont->OnBlock)
            c.Font.Name = QStringLiteral("Roboto");
        cell.Font.Name = QStringLiteral("Roboto");
        cell.Font.Size = 10;
        c.SetIntProp("StartChar", 0);
        c.SetIntProp("EndChar", d.EveFont->EndChar);
        c.SetBoolProp("SystemFont", true);
    }
    // Writes twelve properties, a volume, a tone and a pitch for each of the four events, with
    // names joined from two parts such as Volume and Up.
    if (d.Sounds.value_or(false))
        for (const char* e : {"Up", "Down", "Click", "Press"}) {
            c.SetIntProp(TJoinedKey(QLatin1StringView("Volume"), QLatin1StringView(e)), 100);
            c.SetStrProp(TJoinedKey(QLatin1StringView("Tone"), QLatin1StringView(e)), QStringLiteral("XYLOPHONE"));
            c.SetStrProp(TJoinedKey(QLatin1StringView("Pitch"), QLatin1StringView(e)), QStringLiteral("A5"));
        }
    // The sets come from the component's kind, so the kind table must have been filled before. A
    // row without a choice, such as TDgrPolygon, leaves PropertySet untouched.
    if (d.PropertySet)
        c.PropertySet = *d.PropertySet == TPropertySetChoice::Eve ? c.Kind().EveSet : c.Kind().ClassicSet;
    // Counts from 1 because the first cell exists already: CellCount 2 appends one cell, and 1 or
    // an unset count appends none.
    for (int i = 1; i < d.CellCount.value_or(1); ++i)
        c.TextCells.append(TTextCell()); // after the last use of the first cell's reference
    // Runs last so that it sees the finished block; ImagePicture reads the width and height set
    // above.
    if (d.Computed)
        d.Computed(c, ctx);
}

// ---------------------------------------------------------------------------------------------------------
// The values several kinds share

namespace {

using P = TPropertySetChoice;
// The restrictions are flags, combined with |. A layer's value replaces the lower one as a whole,
// so it must repeat the flags it wants to keep.
constexpr TRestrictions NoRotation = Restrict(TRestriction::crNoRotation);
constexpr TRestrictions NoResize = Restrict(TRestriction::crNoResize);
constexpr TRestrictions KeepRatio = Restrict(TRestriction::crKeepRatio);
// The blue byte comes first in these colours: 0xD17802 is blue D1, green 78, red 02.
constexpr TColor EveBlue = 0xD17802;
constexpr TColor EveLightBlue = 0xFEC67A;
constexpr TColor EveDarkBlue = 0x472901;
constexpr TColor ClassicPress = 0xE2E2E2;

// The classic shapes and buttons: gradient white to silver, silver, press colour $E2E2E2, Tag 255, visible,
// the press colour on, not static.
TKindDefaults ClassicShape()
{
    // A base to lay a kind's own values over; it sets neither size nor property set. Here and in
    // the other lists the designators have to follow the order in which the struct declares its
    // fields, or the code does not compile.
    return {.Color = clSilver, .SelColor = clSilver, .PressColor = ClassicPress, .GradientVisible = true,
            .GradientStart = clWhite, .GradientEnd = clSilver, .Tag = 255, .Visible = 1,
            .Props = {DefBool("PressColorEnabled", true), DefBool("Static_", false)}};
}

// The EVE colours of the box, the button and the sketch area: gradient off (white to silver), silver, ColorTo
// white, press colour white, PressColorTo $C0C0C0.
TKindDefaults EveColours()
{
    // Sets no Tag and no Visible. As the EVE layer of the box and the button it lets the common
    // values show through; TDgrEveSketch uses it as its base and so adds both itself.
    return {.Color = clSilver, .SelColor = clSilver, .PressColor = clWhite, .GradientVisible = false,
            .GradientStart = clWhite, .GradientEnd = clSilver,
            .Props = {DefInt("ColorTo", clWhite), DefInt("PressColorTo", 0xC0C0C0)}};
}

// The caption cell of the classic kinds: 8 points, plain, in its own font, one line, centred vertically.
TCellDefaults CaptionCell(const QString& text, THorzAlign alignment)
{
    // The font colour is left unset, so the cell keeps the one it was created with.
    return {.Text = text, .FontSize = 8, .FontStyle = 0, .Alignment = alignment, .VertAlign = TVertAlign::vaCenter,
            .WordWrap = false, .BlockFont = false};
}

// The text cell of the EVE kinds: plain, in the colour, one line, centred both ways, in its own font.
TCellDefaults EveCell(const QString& text, TColor color)
{
    // The font size is left unset: AnchoredText and TDgrEveButton add their own, and the EVE font
    // step writes 10 in any case for the kinds that have it.
    return {.Text = text, .FontColor = color, .FontStyle = 0, .Alignment = THorzAlign::taCenter,
            .VertAlign = TVertAlign::vaCenter, .WordWrap = false, .BlockFont = false};
}

// The audio, the spinner and the screen saver: no outline, neither resized nor rotated, ratio kept, no handle.
TKindDefaults AnimationBlock(bool transparent)
{
    // Has no size: the audio and the screen saver add theirs, while the spinner keeps the size the
    // component was created with.
    return {.Shape = TBlockShape::bsNoShape, .Restrictions = NoResize | NoRotation | KeepRatio, .PictureRatio = 1,
            .Transparent = transparent, .PenStyle = TPenStyle::psClear, .PenWidth = 0, .HiddenHandles = AllHandles};
}

// The clock, the gauge and the dial: 70 x 70 (at least 30 x 30), ratio kept, the side handles hidden.
TKindDefaults RoundWidget()
{
    // Leaves the colours to the caller. The clock sets Color but no SelColor, the gauge and the
    // dial set both.
    return {.Shape = TBlockShape::bsNoShape, .Restrictions = NoRotation | KeepRatio, .Size = QSizeF(70, 70),
            .MinSize = QSizeF(30, 30), .PressColor = EveLightBlue, .Tag = 255, .Visible = 1, .PenColor = clBlack,
            .HiddenHandles = SideHandles, .Props = {DefBool("Static_", false), DefBool("PressColorEnabled", true)},
            .Sounds = true, .PropertySet = P::Eve};
}

// The slider, the scroll bar and the EVE progress bar: 100 x 8, Range 100, Value 0, not flat.
TKindDefaults TrackWidget(TColor color)
{
    // The one colour argument serves as both Color and SelColor; the other part of the track takes
    // its colour from the BackColor property.
    return {.Shape = TBlockShape::bsNoShape, .Restrictions = NoRotation, .Size = QSizeF(100, 8), .Color = color,
            .SelColor = color, .Tag = 255, .Visible = 1, .PenColor = clBlack,
            .Props = {DefInt("BackColor", EveBlue), DefBool("Static_", false), DefInt("Range", 100),
                      DefFloat("Value", 0), DefBool("Flat", false)},
            .PropertySet = P::Eve};
}

// Adds what the slider and the scroll bar have beyond the EVE progress bar: a press colour,
// rotation in steps of 90, and sounds. The smaller minimum of 5 x 5 allows either direction.
TKindDefaults BarWidget(TColor color)
{
    return TrackWidget(color).Over({.MinSize = QSizeF(5, 5), .PressColor = EveLightBlue, .RotationStep = 90,
                                    .Props = {DefBool("PressColorEnabled", true)}, .Sounds = true});
}

// The EVE button and the EVE keys: 100 x 15 (at least 10 x 3), blue with a gradient bottom to top.
TKindDefaults KeyWidget()
{
    // The cell's text is set to an empty string because these kinds keep their text in the Caption
    // property, which each caller adds.
    return {.Cell = EveCell(QString(), clWhite), .Shape = TBlockShape::bsRectangle, .Restrictions = NoRotation,
            .Size = QSizeF(100, 15), .MinSize = QSizeF(10, 3), .Color = EveBlue, .SelColor = EveBlue,
            .PressColor = EveLightBlue, .GradientVisible = true,
            .GradientDirection = TGradientDirection::grBottomTop, .GradientStart = clWhite, .GradientEnd = clSilver,
            .Tag = 255, .MaxLength = 0, .Visible = 1,
            .Props = {DefBool("PressColorEnabled", true), DefBool("Static_", false),
                      DefInt("TextAlign", static_cast<int>(TTextAlignment::_taNoAlignmentObject)),
                      DefInt("ColorTo", EveLightBlue), DefInt("PressColorTo", EveBlue)},
            .Sounds = true, .PropertySet = P::Eve};
}

// The EVE text and the EVE number: the text in $472901 Roboto 10, 50 x 25 on a current screen (else the block's
// own 50 x 50), at least 10 x 10, neither resized nor rotated, no handle.
TKindDefaults AnchoredText(const QString& text, int endChar)
{
    // The size is set here, although the EVE font step writes 10 to the cell as well, because
    // FontFromCell copies the cell's font to the block before that step. The caller's endChar
    // limits the character range: the number passes 57, the code of the digit 9, and the text 127.
    TCellDefaults cell = EveCell(text, EveDarkBlue);
    cell.FontSize = 10;
    return {.Cell = cell, .FontFromCell = true, .EveFont = TEveFontDefaults{endChar}, .Shape = TBlockShape::bsNoShape,
            .Restrictions = NoResize | NoRotation, .Size = QSizeF(50, 25), .SizeWithoutScreen = QSizeF(50, 50),
            .MinSize = QSizeF(10, 10), .Tag = 255, .MaxLength = 0, .Visible = 1, .HiddenHandles = AllHandles,
            .Props = {DefBool("Static_", false), DefInt("TextAlign", static_cast<int>(TTextAlignment::_taNone))},
            .Sounds = true, .PropertySet = P::Eve};
}

// --- values computed from the program folder

// The image's placeholder picture (the program folder's file, else the copy built into the program) and its
// original size.
void ImagePicture(TDgrComponent& c, const TFactoryContext& ctx)
{
    // With no program folder the path property names the built-in copy, otherwise the file below
    // that folder. The path is only composed here, without a check that the file exists; the
    // picture data are fetched separately by PlaceholderPictureData.
    const QString& folder = ctx.ProgramFolder;
    c.SetStrProp("PicturePath", folder.isEmpty() ? PlaceholderPicturePath()
                                                 : QDir(folder).filePath(QStringLiteral("Images/no_image_TFT.bmp")));
    c.SetStrProp("PictureName", QStringLiteral("no image"));
    c.Picture = PlaceholderPictureData(folder);
    // Takes the size the block has by now: 89 x 89 when created on a screen, 100 wide and 50 high
    // without one.
    c.SetIntProp("OriginalHeight", RoundHalfEven(c.Height));
    c.SetIntProp("OriginalWidth", RoundHalfEven(c.Width));
}

// The screen saver's placeholder picture (the copy built into the program when the file is missing).
void ScreenSaverPicture(TDgrComponent& c, const TFactoryContext&)
{
    // Unlike ImagePicture it ignores the context, so the path property does not depend on the
    // program folder, and it records no original size.
    const TPicture placeholder = PlaceholderPicture();
    c.Picture.Format = placeholder.Format();
    c.Picture.Bytes = placeholder.OriginalBytes();
    c.SetStrProp("PictureName", QStringLiteral("no image"));
    c.SetStrProp("PicturePath", PlaceholderPicturePath());
}

// --- the rows of the classic buttons and marks

enum class TButtonKind { Button, Round, Circle };

TKindDefaultsRow ButtonRow(TButtonKind kind)
{
    // Holds the values common to the three buttons; the switch then changes single fields before
    // the set is laid over ClassicShape. The shape stays unset here and only the plain button
    // fills it in.
    TKindDefaults own{.Cell = CaptionCell(QStringLiteral("Text"), THorzAlign::taCenter), .FontFromCell = true,
                      .DiagramFont = false, .Restrictions = NoRotation, .Size = QSizeF(50, 25),
                      .MinSize = QSizeF(10, 10), .MaxLength = 0,
                      .Props = {DefInt("StartChar", 32), DefInt("EndChar", 127), DefBool("VerticalText", false),
                                DefBool("SystemFont", kind != TButtonKind::Button),
                                DefInt("TextAlign", static_cast<int>(TTextAlignment::_taCenter)),
                                DefInt("TextAlignVertical", static_cast<int>(TTextAlignmentVertical::_tavMiddle))},
                      .PropertySet = P::Classic};
    // Just the differences of an EVE project. The round and the circle button keep their classic
    // colours there, with the gradient switched off.
    TKindDefaults eve{.EveFont = TEveFontDefaults{}, .GradientVisible = false, .Sounds = true, .PropertySet = P::Eve};
    switch (kind) {
    case TButtonKind::Button:
        own.Shape = TBlockShape::bsRectangle;
        own.SizeWithoutScreen = QSizeF(100, 50); // the flowchart block's own size
        // EveColours goes underneath, so the values already in eve win, while the colours and the
        // two extra properties are added.
        eve = EveColours().Over(eve);
        break;
    case TButtonKind::Round:
        own.CellCount = 2; // a second, unused cell
        own.Transparency = 0;
        own.Props.push_back(DefInt("CornerRadius", 3));
        break;
    case TButtonKind::Circle:
        own.CellCount = 2;
        // Assigning replaces the flags set above, so NoRotation is named again beside KeepRatio.
        own.Restrictions = NoRotation | KeepRatio;
        own.Size = QSizeF(50, 50);
        own.MinSize = QSizeF(40, 40); // the flowchart block's minimum size
        own.HiddenHandles = SideHandles;
        break;
    }
    // Fills Common and Eve only; KindDefaultsRowOf builds the third member from these two.
    return {ClassicShape().Over(own), eve};
}

// The check box (a square mark, the caption beside it on the right) and the radio button (a round mark).
TKindDefaultsRow CheckRow(bool checkBox)
{
    // A starting value only. TextAlign is set to _taLeft below, and for that CheckLayout in
    // KindCheck.cpp changes the cell to left-justified for the check box and right-justified for
    // the radio button.
    TCellDefaults cell =
        CaptionCell(QStringLiteral("Text"), checkBox ? THorzAlign::taRightJustify : THorzAlign::taLeftJustify);
    cell.AutoFrame = checkBox;
    // The mark is a square of the block's height at the left end: at 50 x 16 it takes 16 and
    // leaves 34 for the caption.
    TKindDefaults own{.Cell = cell, .Shape = checkBox ? TBlockShape::bsRectangle : TBlockShape::bsEllipse,
                      .Restrictions = NoRotation | KeepRatio, .Size = QSizeF(50, 16),
                      .MinSize = QSizeF(checkBox ? 50 : 10, 8), .MaxLength = 0, .HiddenHandles = SideHandles,
                      .Props = {DefInt("StartChar", 32), DefInt("EndChar", 127),
                                DefInt("TextAlign", static_cast<int>(TTextAlignment::_taLeft)),
                                DefBool("Checked", true), DefBool("SystemFont", true)},
                      .PropertySet = P::Classic};
    // The properties differ in step with CheckProperties in KindCheck.cpp, which stores
    // CornerRadius and Rounded for the check box alone.
    if (checkBox) {
        own.SelColor = clWhite; // the block's own colour, taken before the colours were set
        own.PenColor = clBlack;
        own.Props.push_back(DefInt("CornerRadius", 3));
        own.Props.push_back(DefBool("Rounded", true));
    } else {
        own.Props.push_back(DefInt("BackColor", clGray));
        own.Props.push_back(DefBool("GradientBackup", true));
    }
    return {ClassicShape().Over(own),
            {.EveFont = TEveFontDefaults{}, .GradientVisible = false, .Sounds = true, .PropertySet = P::Eve}};
}

// --- the table

struct TNamedRow {
    // Compared as it stands with the name asked for, so the spelling, including upper and lower
    // case, must match the component's class name exactly.
    const char* ClassName;
    TKindDefaultsRow Row;
};

// Each entry is a class name with its common and its EVE layer. An empty second layer means that
// the kind starts out the same in both sorts of project.
std::vector<TNamedRow> BuildRows()
{
    // Shared by the round box and the circle. It names no colours, so both keep those of
    // ClassicShape in an EVE project.
    const TKindDefaults eveRound{.GradientVisible = false, .Sounds = true, .PropertySet = P::Eve};
    std::vector<TNamedRow> rows = {
        {"TDgrBox",
         {ClassicShape().Over({.Shape = TBlockShape::bsNoShape, .Restrictions = NoRotation, .Size = QSizeF(50, 25),
                               .MinSize = QSizeF(1, 1), .Props = {DefInt("ColorTo", 0)}, .PropertySet = P::Classic}),
          EveColours().Over({.Sounds = true, .PropertySet = P::Eve})}},
        // The minimum size follows the corner radius (2 x 3) at creation only.
        {"TDgrBoxRound",
         {ClassicShape().Over({.Restrictions = NoRotation, .Size = QSizeF(50, 25), .MinSize = QSizeF(6, 6),
                               .Props = {DefInt("CornerRadius", 3)}, .PropertySet = P::Classic}),
          eveRound}},
        {"TDgrCircle",
         {ClassicShape().Over({.Restrictions = NoRotation | KeepRatio, .Size = QSizeF(37, 37), .MinSize = QSizeF(1, 1),
                               .HiddenHandles = SideHandles, .RotateHandle = 1, .PropertySet = P::Classic}),
          eveRound}},
        // No property-id set, no press colour flag, no sounds, the pack's minimum size.
        {"TDgrPolygon",
         {ClassicShape().Over({.Shape = TBlockShape::bsDiamond, .Restrictions = NoRotation, .Size = QSizeF(100, 100),
                               .Props = {DefBool("PressColorEnabled", false)}}),
          {.GradientVisible = false}}},
        {"TDgrLabel",
         {{.Cell = [] {
               // A lambda, because Clip has to be set on top of what CaptionCell returns, and that
               // cannot be written inside the initialiser list.
               TCellDefaults cell = CaptionCell(QStringLiteral("Text"), THorzAlign::taCenter);
               cell.Clip = false;
               return cell;
           }(),
           .FontFromCell = true, .DiagramFont = false, .Restrictions = NoResize | NoRotation,
           .PressColor = ClassicPress, .Tag = 255, .MaxLength = 0, .Visible = 1, .HiddenHandles = AllHandles,
           .Props = {DefInt("StartChar", 32), DefInt("EndChar", 127), DefBool("VerticalText", false),
                     DefBool("Static_", false), DefInt("TextAlign", static_cast<int>(TTextAlignment::_taNoAlignmentObject)),
                     DefBool("SystemFont", true)},
           .PropertySet = P::Classic},
          {.EveFont = TEveFontDefaults{}, .Sounds = true, .PropertySet = P::Eve}}},
        {"TDgrAudio",
         {AnimationBlock(false).Over({.Size = QSizeF(30, 30), .Visible = 1, .Props = {DefInt("BufferSize", 5000)},
                                      .PropertySet = P::Classic}),
          {}}},
        // The EVE colours in every project.
        {"TDgrEveSketch",
         {EveColours().Over({.Shape = TBlockShape::bsNoShape, .Restrictions = NoRotation, .Size = QSizeF(50, 25),
                             .MinSize = QSizeF(1, 1), .Tag = 255, .Visible = 1,
                             .Props = {DefInt("DrawColor", 0x0000FF), DefBool("PressColorEnabled", true)},
                             .PropertySet = P::Classic}),
          {}}},
        {"TDgrButton", ButtonRow(TButtonKind::Button)},
        {"TDgrButtonRound", ButtonRow(TButtonKind::Round)},
        {"TDgrCircleButton", ButtonRow(TButtonKind::Circle)},
        {"TDgrEveButton",
         {KeyWidget().Over({.Cell = {.FontSize = 8}, .FontFromCell = true, .EveFont = TEveFontDefaults{},
                            .PenColor = clWhite, .Props = {DefStr("Caption", QStringLiteral("Button"))}}),
          {}}},
        {"TDgrEveText", {AnchoredText(QStringLiteral("Text"), 127), {}}},
        {"TDgrCheckBox", CheckRow(true)},
        {"TDgrRadioButton", CheckRow(false)},
        // The caption cell shows the position; a second cell is kept unused.
        {"TDgrProgressBar",
         {{.CellCount = 2, .Cell = CaptionCell(QStringLiteral("50"), THorzAlign::taCenter), .FontFromCell = true,
           .DiagramFont = false, .Restrictions = NoRotation, .Size = QSizeF(100, 12.5),
           .SizeWithoutScreen = QSizeF(100, 50), .MinSize = QSizeF(10, 10), .Color = 0xF0CAA6, .SelColor = 0xF0CAA6,
           .PressColor = ClassicPress, .GradientVisible = true, .GradientStart = clWhite, .GradientEnd = clLime,
           .Tag = 255, .MaxLength = 0, .Visible = 1,
           .Props = {DefBool("SystemFont", true), DefInt("BackColor", clGray), DefBool("PressColorEnabled", true),
                     DefInt("Orientation", 0), DefInt("Position", 50), DefInt("MinPos", 0), DefInt("MaxPos", 100),
                     DefBool("Rounded", true), DefBool("ShowPercentage", true), DefBool("ShowPosition", true),
                     DefBool("Smooth", true), DefInt("CornerRadius", 1), DefBool("Static_", false),
                     DefInt("StartChar", 32), DefInt("EndChar", 127),
                     DefInt("TextAlign", static_cast<int>(TTextAlignment::_taNoAlignmentObject))},
           .PropertySet = P::Classic},
          {.EveFont = TEveFontDefaults{}, .GradientVisible = false, .PropertySet = P::Eve}}},
        {"TDgrEveProgressBar", {TrackWidget(EveDarkBlue).Over({.MinSize = QSizeF(15, 2)}), {}}},
        {"TDgrImage",
         {{.Shape = TBlockShape::bsRectangle, .Restrictions = NoResize | NoRotation, .Size = QSizeF(89, 89),
           .SizeWithoutScreen = QSizeF(100, 50), // the flowchart block's own size
           .MinSize = QSizeF(1, 1), .Color = clSilver, .PressColor = ClassicPress, .Tag = 255, .Visible = 1,
           .PictureRatio = 1, .Transparent = true, .PenStyle = TPenStyle::psClear, .PenWidth = 0,
           .HiddenHandles = AllHandles, .Props = {DefBool("Static_", false)}, .PropertySet = P::Classic,
           .Computed = ImagePicture},
          {.Restrictions = 0, .RotationStep = 1, .HiddenHandles = 0,
           .Props = {DefInt("BlendColor", clWhite), DefFloat("ScaleFactorX", 1.0), DefFloat("ScaleFactorY", 1.0)},
           .Sounds = true, .PropertySet = P::Eve}}},
        {"TDgrEveSlider",
         {BarWidget(EveDarkBlue).Over({.RotateHandle = 1, .Props = {DefInt("ThumbColor", clWhite)}}), {}}},
        {"TDgrEveScrollBar", {BarWidget(clWhite).Over({.Props = {DefInt("Size", 40)}}), {}}},
        // Handles 3 and 7 (the ends) only.
        {"TDgrEveToggle",
         {{.Cell = {.FontColor = clWhite, .BlockFont = false}, .EveFont = TEveFontDefaults{},
           .Shape = TBlockShape::bsRectangle, .Restrictions = NoRotation, .Size = QSizeF(50, 15),
           .MinSize = QSizeF(10, 10), .Color = clWhite, .SelColor = clWhite, .PressColor = EveLightBlue,
           .GradientVisible = false, .GradientStart = clWhite, .GradientEnd = clSilver, .Tag = 255, .MaxLength = 0,
           .Visible = 1, .HiddenHandles = AllHandles & ~((1u << 3) | (1u << 7)),
           .Props = {DefStr("StateOffCaption", QStringLiteral("Off")), DefStr("StateOnCaption", QStringLiteral("On")),
                     DefInt("BackColor", EveBlue), DefBool("PressColorEnabled", true), DefBool("State", false),
                     DefInt("TextAlign", static_cast<int>(TTextAlignment::_taNoAlignmentObject))},
           .Sounds = true, .PropertySet = P::Eve},
          {}}},
        {"TDgrEveGradient",
         {{.Shape = TBlockShape::bsNoShape, .Restrictions = NoRotation, .Size = QSizeF(50, 25), .MinSize = QSizeF(1, 1),
           .Color = EveBlue, .SelColor = EveBlue, .PressColor = EveDarkBlue, .GradientVisible = true,
           .GradientDirection = TGradientDirection::grRightBottom, .GradientStart = EveBlue,
           .GradientEnd = EveDarkBlue, .Tag = 255, .Visible = 1,
           .Props = {DefBool("Static_", false), DefBool("PressColorEnabled", true), DefInt("ColorTo", EveDarkBlue),
                     DefInt("PressColorTo", EveBlue)},
           .Sounds = true, .PropertySet = P::Eve},
          {}}},
        {"TDgrEveSpinner",
         {AnimationBlock(true).Over({.Color = EveBlue, .Visible = 1, .Props = {DefInt("Scale", 0), DefInt("Style", 0)},
                                     .PropertySet = P::Eve}),
          {}}},
        {"TDgrEveScreenSaver",
         {AnimationBlock(false).Over({.Size = QSizeF(89, 89), .Props = {DefInt("BlendColor", clWhite)},
                                      .PropertySet = P::Eve, .Computed = ScreenSaverPicture}),
          {}}},
        // The clock's selection colour is the block's own (white).
        {"TDgrEveClock",
         {RoundWidget().Over({.Color = EveBlue,
                              .Props = {DefInt("hh", 1), DefInt("mm", 15), DefInt("ss", 30),
                                        DefBool("HourMinuteVisible", true), DefBool("SecondVisible", true),
                                        DefBool("TicksVisible", true), DefBool("Flat", false)}}),
          {}}},
        {"TDgrEveGauge",
         {RoundWidget().Over({.Color = EveBlue, .SelColor = EveBlue,
                              .Props = {DefFloat("Value", 0), DefBool("Flat", false), DefInt("MajorTick", 10),
                                        DefInt("MinorTick", 5), DefInt("Range", 100), DefBool("NoPTR", false),
                                        DefBool("NoBG", false), DefBool("TicksVisible", true)}}),
          {}}},
        {"TDgrEveDial",
         {RoundWidget().Over({.Color = EveBlue, .SelColor = EveBlue,
                              .Props = {DefFloat("Value", 0), DefBool("Flat", false)}}),
          {}}},
        // The cell serves only for the characters' font; the block font stays as it is.
        {"TDgrEveKeys",
         {KeyWidget().Over({.EveFont = TEveFontDefaults{127, false}, .Hint = QStringLiteral("These are Keys"),
                            .Props = {DefStr("Caption", QStringLiteral("12345"))}}),
          {}}},
        {"TDgrEveNumber",
         {AnchoredText(QStringLiteral("0"), 57)
              .Over({.Props = {DefInt("Length", 0), DefBool("Signed", false), DefFloat("Value", 0)}}),
          {}}},
    };
    return rows;
}

} // namespace

// An unknown class name is no error: it yields an empty row, with which ApplyKindDefaults does no
// more than make sure that the first text cell exists.
TKindDefaultsRow KindDefaultsRowOf(const QString& className)
{
    // Built on the first call and kept for the life of the program; later calls only search it.
    static const std::vector<TNamedRow> rows = BuildRows();
    TKindDefaultsRow row;
    for (const TNamedRow& r : rows)
        if (className == QLatin1String(r.ClassName)) {
            // Copied, so the merge below works on the caller's row and leaves the shared table
            // unchanged.
            row = r.Row;
            break;
        }
    // With an empty EVE layer this is the same as Common, so ApplyKindDefaults can use EveProject
    // for every kind without asking whether it has EVE values.
    row.EveProject = row.Common.Over(row.Eve);
    return row;
}
