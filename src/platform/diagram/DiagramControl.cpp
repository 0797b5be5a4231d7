/*
 * Saves, loads and draws the blocks, lines and groups of a diagram, and limits what the mouse may
 * do to them. Enum values travel as names: a value is its index in a name list, or its bit number
 * in a set, so list order is part of the format. StreamProperties and ReadProperties work in pairs
 * on the same keys, and each derived class calls its base class for the shared ones. Loading
 * reports a bad value through Fail and carries on with the remaining properties. A block is
 * painted from an outline path plus the transform that places it, first filled, then stroked, with
 * its text last.
 */
#include "platform/diagram/DiagramControl.h"
#include "platform/LoadCorrections.h"

#include "platform/diagram/Diagram.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------------
// Enumeration names

const QStringList& RestrictionNames()
{
    // The position in this list is the bit number in TRestrictions: crNoResize at index 2 is bit
    // value 4. Inserting or reordering names would change what the bits mean to both conversion
    // functions below.
    static const QStringList n = {"crNoRotation", "crKeepRatio", "crNoResize", "crNoLink", "crNoSelect", "crNoEdit"};
    return n;
}

const QStringList& GradientDirectionNames()
{
    // EnumName and ReadEnum cast between the enum and an index into this list, so the order has to
    // follow the enum's declaration. The same holds for the other enum lists here.
    static const QStringList n = {"grTopBottom", "grBottomTop", "grLeftRight", "grRightLeft", "grLeftTop",
                                  "grRightTop", "grLeftBottom", "grRightBottom", "grInOut", "grOutIn",
                                  "grHorzInOut", "grHorzOutIn", "grVertInOut", "grVertOutIn"};
    return n;
}

const QStringList& PenStyleNames()
{
    static const QStringList n = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                                  "psInsideFrame"};
    return n;
}

const QStringList& BrushStyleNames()
{
    static const QStringList n = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                  "bsBDiagonal", "bsCross", "bsDiagCross"};
    return n;
}

const QStringList& FontStyleNames()
{
    // WriteFont walks exactly four bits and indexes this list with them, so a fifth style needs
    // that loop changed as well.
    static const QStringList n = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
    return n;
}

const QStringList& BlockShapeNames()
{
    static const QStringList n = {"bsNoShape", "bsRectangle", "bsEllipse", "bsRoundRect", "bsDiamond",
                                  "bsRoundSquare"};
    return n;
}

const QStringList& PictureFormatNames()
{
    static const QStringList n = {"pfNone", "pfBitmap", "pfJpeg"};
    return n;
}

namespace {

const QStringList& HorzAlignNames()
{
    // taCenter comes last here, at index 2, whereas vaCenter sits in the middle of its own list.
    // Both lists follow their enum values, not the visual order.
    static const QStringList n = {"taLeftJustify", "taRightJustify", "taCenter"};
    return n;
}

const QStringList& VertAlignNames()
{
    static const QStringList n = {"vaTop", "vaCenter", "vaBottom"};
    return n;
}

const QStringList& HandleStyleNames()
{
    static const QStringList n = {"hsSize", "hsRotate", "hsRotCenter", "hsMove", "hsCustom"};
    return n;
}

// Works on an int copy, so the caller's value changes only when the reader reports success.
// Otherwise it keeps what it held before, which serves as the default.
template <class E>
void ReadEnum(TPropertyReader& r, QAnyStringView name, const QStringList& names, E& value)
{
    int v = static_cast<int>(value);
    if (r.Enum(name, names, v))
        value = static_cast<E>(v);
}

// Uses QStringList::value, which yields an empty string for an index outside the list where
// operator[] would not tolerate it.
template <class E>
QString EnumName(const QStringList& names, E value)
{
    return names.value(static_cast<int>(value));
}

} // namespace

// Turns each set bit into its name, in list order: 5 is binary 101 and gives crNoRotation and
// crNoResize. Bits beyond the end of the list produce nothing.
QStringList RestrictionsToNames(TRestrictions set)
{
    QStringList out;
    for (int i = 0; i < RestrictionNames().size(); ++i)
        if (set & (1u << i))
            out << RestrictionNames()[i];
    return out;
}

// Reverse of RestrictionsToNames: crKeepRatio and crNoLink give 2 | 8 = 10. An unknown name clears
// the flag behind ok but does not stop the loop, so the known names still count. Duplicates are
// harmless because the bits are ORed, and ok may be null.
TRestrictions NamesToRestrictions(const QStringList& names, bool* ok)
{
    TRestrictions set = 0;
    bool good = true;
    for (const QString& n : names) {
        int index = -1;
        const QStringList& known = RestrictionNames();
        for (int i = 0; i < known.size(); ++i)
            if (SameName(known[i], QStringView(n)))
                index = i;
        if (index < 0)
            good = false;
        else
            set |= 1u << index;
    }
    if (ok)
        *ok = good;
    return set;
}

// The prefix lets one object hold several fonts or pens under separate keys: "Font" leads to
// Font.Name, Font.Size and so on. ReadFont must build the same keys.
void WriteFont(TPropertyWriter& list, const char* prefix, const TFontSpec& font)
{
    list.AddString(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Name")), font.Name);
    list.AddInt(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Size")), font.Size);
    list.AddColor(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Color")), font.Color);
    QStringList styles;
    for (int i = 0; i < 4; ++i)
        if (font.Style & (1u << i))
            styles << FontStyleNames()[i];
    list.AddSet(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Style")), styles);
}

// The size is brought into range only when one was actually read, and where is handed on to
// identify the owner of the font. The style set is rebuilt from zero only if the property is
// present, so a missing one keeps the current styles. Example: fsBold and fsUnderline give 1 | 4 =
// 5.
void ReadFont(TPropertyReader& r, const char* prefix, TFontSpec& font, const QString& where)
{
    r.String(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Name")), font.Name);
    if (r.Int(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Size")), font.Size))
        font.Size = BringIntoRange(QStringLiteral("Font.Size"), font.Size, where);
    r.Color(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Color")), font.Color);
    QStringList styles;
    if (r.Set(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Style")), styles)) {
        font.Style = 0;
        for (const QString& s : styles) {
            const int i = FontStyleNames().indexOf(s);
            // An unknown style is reported, and the loop goes on to the other names.
            if (i < 0)
                r.Fail(QStringLiteral("Unknown font style %1.").arg(s));
            else
                font.Style |= static_cast<TFontStyles>(1u << i);
        }
    }
}

void WritePen(TPropertyWriter& list, const char* prefix, const TPen& pen)
{
    list.AddColor(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Color")), pen.Color);
    list.AddInt(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Width")), pen.Width);
    list.AddIdent(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Style")), EnumName(PenStyleNames(), pen.Style));
}

// As with fonts, only a width that was read is brought into range. An unreadable style leaves the
// pen's current one in place through ReadEnum.
void ReadPen(TPropertyReader& r, const char* prefix, TPen& pen, const QString& where)
{
    r.Color(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Color")), pen.Color);
    if (r.Int(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Width")), pen.Width))
        pen.Width = BringIntoRange(QStringLiteral("Pen.Width"), pen.Width, where);
    ReadEnum(r, TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Style")), PenStyleNames(), pen.Style);
}

namespace {

void WriteBrush(TPropertyWriter& list, const char* prefix, const TBrush& brush)
{
    list.AddColor(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Color")), brush.Color);
    list.AddIdent(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Style")), EnumName(BrushStyleNames(), brush.Style));
}

void ReadBrush(TPropertyReader& r, const char* prefix, TBrush& brush)
{
    r.Color(TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Color")), brush.Color);
    ReadEnum(r, TJoinedKey(QLatin1StringView(prefix), QLatin1StringView(".Style")), BrushStyleNames(), brush.Style);
}

// Each cell becomes one collection item, and the items keep the list order. The CellFrame values
// are percentages of the text area, as TextCellRect applies them.
void WriteTextCells(TPropertyWriter& w, const QList<TTextCell>& cells)
{
    w.BeginCollection("TextCells");
    for (const TTextCell& c : cells) {
        w.BeginItem();
        w.AddString("Text", c.Text);
        WriteFont(w, "Font", c.Font);
        w.AddBool("BlockFont", c.BlockFont);
        w.AddIdent("Alignment", EnumName(HorzAlignNames(), c.Alignment));
        w.AddIdent("VertAlign", EnumName(VertAlignNames(), c.VertAlign));
        w.AddBool("WordWrap", c.WordWrap);
        w.AddBool("Clip", c.Clip);
        w.AddBool("RotateFont", c.RotateFont);
        w.AddBool("DControlAngle", c.DControlAngle);
        w.AddFloat("CellFrame.Left", c.FrameLeft);
        w.AddFloat("CellFrame.Top", c.FrameTop);
        w.AddFloat("CellFrame.Right", c.FrameRight);
        w.AddFloat("CellFrame.Bottom", c.FrameBottom);
        w.AddBool("CellFrame.AutoFrame", c.AutoFrame);
        w.EndItem();
    }
    w.EndCollection();
}

// A missing collection leaves the cells untouched, while one that is present replaces them all,
// even when it has no items. Each item starts from a fresh TTextCell, so values do not carry over
// from the cells being replaced.
void ReadTextCells(TPropertyReader& r, QList<TTextCell>& cells, const QString& where)
{
    const std::optional<TCollectionItems> items = r.Collection("TextCells");
    if (!items)
        return;
    cells.clear();
    for (qsizetype i = 0; i < items->size(); ++i) {
        TTextCell c;
        TPropertyReader ir = items->Item(i);
        ir.String("Text", c.Text);
        ReadFont(ir, "Font", c.Font, where);
        ir.Bool("BlockFont", c.BlockFont);
        ReadEnum(ir, "Alignment", HorzAlignNames(), c.Alignment);
        ReadEnum(ir, "VertAlign", VertAlignNames(), c.VertAlign);
        ir.Bool("WordWrap", c.WordWrap);
        ir.Bool("Clip", c.Clip);
        ir.Bool("RotateFont", c.RotateFont);
        ir.Bool("DControlAngle", c.DControlAngle);
        ir.Float("CellFrame.Left", c.FrameLeft);
        ir.Float("CellFrame.Top", c.FrameTop);
        ir.Float("CellFrame.Right", c.FrameRight);
        ir.Float("CellFrame.Bottom", c.FrameBottom);
        ir.Bool("CellFrame.AutoFrame", c.AutoFrame);
        // Each item has its own reader, so its error must be handed to the outer one or the caller
        // would not learn of it. The cell is still appended, which keeps the later cells at their
        // positions.
        if (!ir.Ok())
            r.Fail(ir.Error());
        cells.append(std::move(c));
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Control

TTextCell& TDiagramControl::EnsureTextCell()
{
    // Adds a default cell on first use, so there is something to return. The reference points into
    // the list: do not keep it across calls that add or remove cells.
    if (TextCells.isEmpty())
        TextCells.append(TTextCell());
    return TextCells.first();
}

// Clamps to a percentage: 130 becomes 100 and -5 becomes 0.
void TDiagramControl::SetTransparency(int value)
{
    Transparency = std::clamp(value, 0, 100);
}

// Wraps the list in a writer, so that StreamProperties remains the one place that names the
// properties.
void TDiagramControl::WriteProperties(TPropertyList& list) const
{
    TPropertyListWriter writer(list);
    StreamProperties(writer);
}

// A property added here needs a matching line in ReadProperties under the same key, or it is lost
// when loaded.
void TDiagramControl::StreamProperties(TPropertyWriter& l) const
{
    l.AddInt("Tag", Tag);
    l.AddInt("LayerNumber", LayerNumber);
    l.AddString("LayerName", LayerName);
    l.AddBool("Visible", Visible);
    l.AddSet("Restrictions", RestrictionsToNames(Restrictions));
    l.AddString("Hint", Hint);
    l.AddBool("ShowHint", ShowHint);
    WritePen(l, "Pen", Pen);
    WritePen(l, "SelPen", SelPen);
    l.AddInt("Transparency", Transparency);
    WriteTextCells(l, TextCells);
}

void TDiagramControl::ReadProperties(TPropertyReader& r)
{
    r.Int("Tag", Tag);
    r.Int("LayerNumber", LayerNumber);
    // Layers run from 0 to 63. After the failure is reported the number falls back to 0, so the
    // control does not keep an index outside that range.
    if (LayerNumber < 0 || LayerNumber >= 64) {
        r.Fail(QStringLiteral("Layer number %1 is out of range.").arg(LayerNumber));
        LayerNumber = 0;
    }
    r.String("LayerName", LayerName);
    r.Bool("Visible", Visible);
    QStringList restrictions;
    // Present restrictions replace the old set completely. With an unknown name among them, the
    // recognised ones stay in force and the failure is reported.
    if (r.Set("Restrictions", restrictions)) {
        bool ok = true;
        Restrictions = NamesToRestrictions(restrictions, &ok);
        if (!ok)
            r.Fail(QStringLiteral("Unknown restriction."));
    }
    r.String("Hint", Hint);
    r.Bool("ShowHint", ShowHint);
    ReadPen(r, "Pen", Pen, Name);
    ReadPen(r, "SelPen", SelPen, Name);
    // The reader has already stored the raw number in the field; passing it through the setter
    // clamps it in place without reporting an error.
    if (r.Int("Transparency", Transparency))
        SetTransparency(Transparency);
    ReadTextCells(r, TextCells, Name);
}

// ---------------------------------------------------------------------------------------------------------
// Block

TDiagramBlock::TDiagramBlock() = default;

// Writes the block's own values, then those of the base class, then the handles; ReadProperties
// goes through them in the same order.
void TDiagramBlock::StreamProperties(TPropertyWriter& l) const
{
    l.AddFloat("Left", Left);
    l.AddFloat("Top", Top);
    l.AddFloat("Width", Width);
    l.AddFloat("Height", Height);
    l.AddFloat("MinWidth", MinWidth);
    l.AddFloat("MinHeight", MinHeight);
    l.AddFloat("Angle", Angle);
    l.AddFloat("RotationStep", RotationStep);
    l.AddFloat("RotationCenter.X", RotationCenterX);
    l.AddFloat("RotationCenter.Y", RotationCenterY);
    l.AddIdent("Shape", EnumName(BlockShapeNames(), Shape));
    l.AddColor("Color", Color);
    l.AddColor("SelColor", SelColor);
    WriteBrush(l, "Brush", Brush);
    WriteBrush(l, "SelBrush", SelBrush);
    l.AddBool("Transparent", Transparent);
    l.AddBool("Shadow.Visible", Shadow.Visible);
    l.AddColor("Shadow.Color", Shadow.Color);
    l.AddInt("Shadow.HOffset", Shadow.HOffset);
    l.AddInt("Shadow.VOffset", Shadow.VOffset);
    l.AddInt("Shadow.Transparency", Shadow.Transparency);
    l.AddBool("Gradient.Visible", Gradient.Visible);
    l.AddIdent("Gradient.Direction", EnumName(GradientDirectionNames(), Gradient.Direction));
    l.AddColor("Gradient.StartColor", Gradient.StartColor);
    l.AddColor("Gradient.EndColor", Gradient.EndColor);
    l.AddIdent("Picture.Format", EnumName(PictureFormatNames(), Picture.Format));
    // Leaves the key out when there is no picture, which ReadProperties relies on clearing the
    // bytes to represent.
    if (!Picture.Bytes.isEmpty())
        l.AddBinary("Picture.Data", Picture.Bytes);
    WriteFont(l, "Font", Font);
    l.AddBool("DiagramFont", DiagramFont);
    TDiagramControl::StreamProperties(l);
    // Always written: a class's constructor may hide handles, so leaving out the plain defaults would lose
    // handles shown again after creation.
    l.BeginCollection("Handles");
    for (const THandle& h : Handles) {
        l.BeginItem();
        l.AddBool("Visible", h.Visible);
        l.AddIdent("Style", EnumName(HandleStyleNames(), h.Style));
        l.EndItem();
    }
    l.EndCollection();
}

void TDiagramBlock::ReadProperties(TPropertyReader& r)
{
    r.Float("Left", Left);
    r.Float("Top", Top);
    r.Float("Width", Width);
    r.Float("Height", Height);
    r.Float("MinWidth", MinWidth);
    r.Float("MinHeight", MinHeight);
    r.Float("Angle", Angle);
    r.Float("RotationStep", RotationStep);
    r.Float("RotationCenter.X", RotationCenterX);
    r.Float("RotationCenter.Y", RotationCenterY);
    ReadEnum(r, "Shape", BlockShapeNames(), Shape);
    r.Color("Color", Color);
    r.Color("SelColor", SelColor);
    ReadBrush(r, "Brush", Brush);
    ReadBrush(r, "SelBrush", SelBrush);
    r.Bool("Transparent", Transparent);
    r.Bool("Shadow.Visible", Shadow.Visible);
    r.Color("Shadow.Color", Shadow.Color);
    r.Int("Shadow.HOffset", Shadow.HOffset);
    r.Int("Shadow.VOffset", Shadow.VOffset);
    r.Int("Shadow.Transparency", Shadow.Transparency);
    r.Bool("Gradient.Visible", Gradient.Visible);
    ReadEnum(r, "Gradient.Direction", GradientDirectionNames(), Gradient.Direction);
    r.Color("Gradient.StartColor", Gradient.StartColor);
    r.Color("Gradient.EndColor", Gradient.EndColor);
    ReadEnum(r, "Picture.Format", PictureFormatNames(), Picture.Format);
    // An empty picture has no Picture.Data key. Without this clear, loading into a block that
    // already shows a picture could keep the old bytes.
    Picture.Bytes.clear();
    r.Binary("Picture.Data", Picture.Bytes);
    ReadFont(r, "Font", Font, Name);
    r.Bool("DiagramFont", DiagramFont);
    TDiagramControl::ReadProperties(r);
    if (const std::optional<TCollectionItems> items = r.Collection("Handles")) {
        // Bounded by both counts: surplus items are ignored, and handles without an item keep the
        // state they had before loading.
        for (int i = 0; i < BlockHandleCount && i < items->size(); ++i) {
            TPropertyReader hr = items->Item(i);
            hr.Bool("Visible", Handles[i].Visible);
            ReadEnum(hr, "Style", HandleStyleNames(), Handles[i].Style);
            if (!hr.Ok())
                r.Fail(hr.Error());
        }
    }
    // The test is written as a negated "all good" condition because comparisons with NaN are
    // false: a NaN size or position therefore fails too, which a plain check for bad ranges would
    // miss.
    if (!(Width >= 0 && Height >= 0 && Width < 1e6 && Height < 1e6 && std::abs(Left) < 1e7 && std::abs(Top) < 1e7))
        r.Fail(QStringLiteral("Block %1 has an invalid size or position.").arg(Name));
    // A block without width or height can be neither seen nor picked: it gets one pixel.
    for (auto [side, value] : {std::pair{"Width", &Width}, std::pair{"Height", &Height}})
        if (*value >= 0 && *value < 1) {
            // value points at the Width or Height field, so the assignment below changes the block
            // itself. A width of 0.4 becomes 1 and leaves a note; negative sides are not touched
            // here, since the check above has already reported them.
            TLoadCorrections::Note(QStringLiteral("%1: %2 %3 changed to 1").arg(Name, QLatin1String(side)).arg(*value));
            *value = 1;
        }
}

// Maps block pixels, with the origin at the unrotated top left corner, to diagram coordinates. Qt
// applies the last added step first: shift the rotation centre to the origin, rotate, shift back,
// then move to Left, Top. Example: a 200 by 100 block at (10, 20), centre 50/50 percent, angle 90:
// corner (0, 0) goes to (-100, -50), (50, -100), (150, -50) and ends at (160, -30).
QTransform TDiagramBlock::LocalMap() const
{
    QTransform t;
    t.translate(Left, Top);
    if (Angle != 0) {
        const double cx = Width * RotationCenterX / 100.0;
        const double cy = Height * RotationCenterY / 100.0;
        t.translate(cx, cy);
        t.rotate(Angle);
        t.translate(-cx, -cy);
    }
    return t;
}

// Maps the 0 to 100 square used by the standard shapes to the diagram. In a QTransform product the
// left factor acts first, so scaling comes before rotation; swapped, a rotated block would be
// skewed. On a width of 200, unit 50 is pixel 100.
QTransform TDiagramBlock::UnitMap() const
{
    QTransform scale;
    scale.scale(Width / 100.0, Height / 100.0);
    return scale * LocalMap();
}

// The path and map belong together: the map tells which coordinates the path is in. Callers must
// use the returned map and not assume UnitMap.
void TDiagramBlock::AddOutlinePath(TShapePath& path, QTransform& map) const
{
    map = UnitMap();
    AddRoundRectPath(path);
}

// Draws in a 100 by 100 square and leaves the real size to UnitMap. Corners therefore stretch with
// the sides: 10 units cover 20 pixels along a side of 200 but 5 along a side of 50.
void TDiagramBlock::AddRoundRectPath(TShapePath& path) const
{
    const QRectF unit(0, 0, 100, 100);
    switch (Shape) {
    case TBlockShape::bsNoShape:
        break;
    case TBlockShape::bsRectangle:
        path.AddPolygon(QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)}));
        break;
    case TBlockShape::bsEllipse:
        path.AddEllipse(unit);
        break;
    case TBlockShape::bsRoundRect:
        path.AddRoundRect(unit, 10, 10);
        break;
    case TBlockShape::bsDiamond:
        path.AddPolygon(QPolygonF({QPointF(50, 0), QPointF(100, 50), QPointF(50, 100), QPointF(0, 50)}));
        break;
    case TBlockShape::bsRoundSquare:
        path.AddRoundRect(unit, 50, 50);
        break;
    }
    // Runs for every shape, bsNoShape included, so a class can add its own outline to a standard
    // one or use it alone.
    AddPolygonPath(path);
}

void TDiagramBlock::AddPolygonPath(TShapePath&) const {}

// Transparent overrides both the brush style and the gradient. The gradient rectangle is in the 0
// to 100 units of UnitMap; DrawShape replaces it when the outline uses another map.
TCanvasBrush TDiagramBlock::FillBrush() const
{
    TCanvasBrush b;
    b.Color = Color;
    b.Style = Transparent ? TBrushStyle::bsClear : Brush.Style;
    b.Transparency = Transparency;
    if (Gradient.Visible && !Transparent) {
        b.HasGradient = true;
        b.Gradient = Gradient;
        b.GradientRect = QRectF(0, 0, 100, 100);
    }
    return b;
}

TCanvasPen TDiagramBlock::OutlinePen() const
{
    TCanvasPen p;
    p.Color = Pen.Color;
    p.Width = Pen.Width;
    p.Style = Pen.Style;
    p.Transparency = Transparency;
    return p;
}

void TDiagramBlock::DrawShape(TCanvas& canvas, TPaintPass pass) const
{
    TShapePath path;
    QTransform map;
    AddOutlinePath(path, map);
    if (path.IsEmpty())
        return;
    if (pass == TPaintPass::Background) {
        TCanvasBrush brush = FillBrush();
        // With the unit rectangle on a path in pixels, a block 300 wide would have its gradient
        // span only the first 100 pixels.
        if (brush.HasGradient && map != UnitMap()) {
            // Paths in block pixels carry the gradient over the block's own rectangle.
            brush.GradientRect = QRectF(0, 0, Width, Height);
        }
        canvas.FillPath(path, map, brush);
    } else {
        canvas.StrokePath(path, map, OutlinePen());
    }
}

// Decodes the stored bytes on each call, and DrawContent calls it on each paint. The stored format
// is only a first try: pfJpeg is read as JPG and the rest as BMP. If the fallback fails as well,
// the result is a null image, which DrawContent skips.
QImage TDiagramBlock::DisplayImage() const
{
    if (Picture.IsEmpty())
        return {};
    QImage image;
    image.loadFromData(Picture.Bytes, Picture.Format == TPictureFormat::pfJpeg ? "JPG" : "BMP");
    if (image.isNull())
        image.loadFromData(Picture.Bytes); // PNG or another form the data itself names
    return image;
}

// The order sets what covers what: shadow, fill, picture, then outline. The outline comes after
// the picture because the picture fills the whole block rectangle and would hide the inner part of
// the border.
void TDiagramBlock::DrawContent(TCanvas& canvas) const
{
    if (Shadow.Visible) {
        TShapePath path;
        QTransform map;
        AddOutlinePath(path, map);
        TCanvasBrush shadow;
        shadow.Color = Shadow.Color;
        shadow.Transparency = Shadow.Transparency;
        // The offset is the right factor, so it acts after scaling and rotation. The shadow thus
        // falls by the same distance and direction in the diagram whatever the block's size or
        // angle.
        canvas.FillPath(path, map * QTransform::fromTranslate(Shadow.HOffset, Shadow.VOffset), shadow);
    }
    DrawShape(canvas, TPaintPass::Background);
    const QImage image = DisplayImage();
    if (!image.isNull())
        canvas.DrawImage(QRectF(0, 0, Width, Height), image, LocalMap(), Transparency);
    DrawShape(canvas, TPaintPass::Outline);
}

// The frame holds edges in percent, not sizes. In an area of 200 by 100 at the origin, edges 25,
// 10, 75 and 90 give left 50, top 10, width 100 and height 80.
QRectF TextCellRect(const TTextCell& cell, const QRectF& area)
{
    return QRectF(area.left() + area.width() * cell.FrameLeft / 100.0,
                  area.top() + area.height() * cell.FrameTop / 100.0,
                  area.width() * (cell.FrameRight - cell.FrameLeft) / 100.0,
                  area.height() * (cell.FrameBottom - cell.FrameTop) / 100.0);
}

void TDiagramBlock::DrawTextCells(TCanvas& canvas) const
{
    const QRectF area = GetTextRect();
    for (const TTextCell& cell : TextCells) {
        if (cell.Text.isEmpty())
            continue;
        const QRectF r = TextCellRect(cell, area);
        TTextOptions o;
        o.Alignment = cell.Alignment;
        o.VertAlign = cell.VertAlign;
        o.WordWrap = cell.WordWrap;
        o.Clip = cell.Clip;
        // The text follows the block's rotation only if the cell asks for it; otherwise it is
        // drawn at angle 0.
        o.Angle = cell.RotateFont ? Angle : 0;
        o.Transparency = Transparency;
        // The font is chosen in steps: the cell's own, or the block's if BlockFont is set, and
        // then the diagram's if DiagramFont is set too. A block outside a diagram falls back to
        // its own font.
        TFontSpec font = cell.BlockFont ? Font : cell.Font;
        if (cell.BlockFont && DiagramFont && Diagram())
            font = Diagram()->Font;
        canvas.DrawText(r, cell.Text, font, o);
    }
}

// A handler that sets handled takes over the shadow, fill, picture and outline. The text cells are
// drawn in either case, on top of whatever the handler painted.
void TDiagramBlock::Paint(TCanvas& canvas) const
{
    bool handled = false;
    if (Diagram() && Diagram()->OnDrawBlock)
        Diagram()->OnDrawBlock(*this, canvas, handled);
    if (!handled)
        DrawContent(canvas);
    DrawTextCells(canvas);
}

// ---------------------------------------------------------------------------------------------------------
// Line

TDiagramLine::TDiagramLine()
{
    // Starts with two points, the fewest that ReadProperties accepts for a line.
    Points = {QPointF(0, 0), QPointF(100, 100)};
}

void TDiagramLine::StreamProperties(TPropertyWriter& l) const
{
    TDiagramControl::StreamProperties(l);
    l.BeginCollection("Points");
    for (const QPointF& p : Points) {
        l.BeginItem();
        l.AddFloat("X", p.x());
        l.AddFloat("Y", p.y());
        l.EndItem();
    }
    l.EndCollection();
}

// A stored Points collection replaces the current points; without one they stay as they are. A
// coordinate that could not be read counts as 0, and its point is still added so the sequence
// stays complete.
void TDiagramLine::ReadProperties(TPropertyReader& r)
{
    TDiagramControl::ReadProperties(r);
    if (const std::optional<TCollectionItems> items = r.Collection("Points")) {
        Points.clear();
        for (qsizetype i = 0; i < items->size(); ++i) {
            TPropertyReader pr = items->Item(i);
            double x = 0, y = 0;
            pr.Float("X", x);
            pr.Float("Y", y);
            if (!pr.Ok())
                r.Fail(pr.Error());
            Points.append(QPointF(x, y));
        }
        // The count has to be checked before the padding below, which would otherwise hide the
        // shortage. Padding with (0, 0) then leaves the line with two points despite the failure.
        if (Points.size() < 2)
            r.Fail(QStringLiteral("Line %1 needs two points.").arg(Name));
        while (Points.size() < 2)
            Points.append(QPointF(0, 0));
    }
}

// Encloses the points alone, without the pen width. Points (10, 40) and (60, 5) give left 10, top
// 5, width 50 and height 35; a horizontal line has height 0.
QRectF TDiagramLine::BoundsRect() const
{
    if (Points.isEmpty())
        return {};
    double l = Points[0].x(), t = Points[0].y(), r = l, b = t;
    for (const QPointF& p : Points) {
        l = std::min(l, p.x());
        t = std::min(t, p.y());
        r = std::max(r, p.x());
        b = std::max(b, p.y());
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

void TDiagramLine::MoveBy(double dx, double dy)
{
    for (QPointF& p : Points)
        p += QPointF(dx, dy);
}

void TDiagramLine::Paint(TCanvas& canvas) const
{
    TCanvasPen pen;
    pen.Color = Pen.Color;
    pen.Width = Pen.Width;
    pen.Style = Pen.Style;
    pen.Transparency = Transparency;
    // Starts at 1 because each step joins a point to the one before it: three points make two
    // segments, and fewer than two draw nothing.
    for (qsizetype i = 1; i < Points.size(); ++i)
        canvas.DrawLine(Points[i - 1], Points[i], pen);
}

// ---------------------------------------------------------------------------------------------------------
// Group block

TGroupBlock::TGroupBlock()
{
    // A group has no standard outline of its own, so unless a class adds one, DrawShape finds an
    // empty path and returns.
    Shape = TBlockShape::bsNoShape;
}

void TGroupBlock::StreamProperties(TPropertyWriter& l) const
{
    TDiagramBlock::StreamProperties(l);
    l.BeginCollection("Members");
    for (const QString& m : Members) {
        l.BeginItem();
        // Members holds bare names; the owner prefix exists only in the stored form. Block1 is
        // written as __DSOwner___.Block1, and ReadProperties removes the prefix again.
        l.AddIdent("DControl", QStringLiteral("__DSOwner___.") + m);
        l.EndItem();
    }
    l.EndCollection();
}

void TGroupBlock::ReadProperties(TPropertyReader& r)
{
    TDiagramBlock::ReadProperties(r);
    if (const std::optional<TCollectionItems> items = r.Collection("Members")) {
        Members.clear();
        for (qsizetype i = 0; i < items->size(); ++i) {
            TPropertyReader mr = items->Item(i);
            QString ref;
            mr.Ident("DControl", ref);
            const QString prefix = QStringLiteral("__DSOwner___.");
            // An entry that is unreadable or lacks the prefix is reported and dropped, and the
            // remaining members still load. The names are stored as text and not looked up here.
            if (!mr.Ok() || !ref.startsWith(prefix)) {
                r.Fail(QStringLiteral("Bad group member in %1.").arg(Name));
                continue;
            }
            Members.append(ref.mid(prefix.size()));
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Mouse editing rules

QRectF ConstrainMouseResize(const TDiagramBlock& block, const QRectF& proposed)
{
    // Returns the current bounds, so a drag that would only shift an edge is refused as well.
    if (HasRestriction(block.Restrictions, TRestriction::crNoResize))
        return block.BoundsRect();
    // Dragging one edge past the opposite one gives a negative width or height. Normalizing swaps
    // the edges, so the minimum sizes below compare against positive values.
    QRectF r = proposed.normalized();
    double w = std::max(r.width(), block.MinWidth);
    double h = std::max(r.height(), block.MinHeight);
    // The width leads and the height follows from the block's ratio; sides of zero are excluded
    // because they would divide by zero. Example: a 200 by 100 block with MinHeight 40, dragged to
    // 60 by 90, first gets height 30, then 40, and so width 80. This correction only enlarges the
    // width, so MinWidth still holds.
    if (HasRestriction(block.Restrictions, TRestriction::crKeepRatio) && block.Width > 0 && block.Height > 0) {
        h = w * block.Height / block.Width;
        if (h < block.MinHeight) {
            h = block.MinHeight;
            w = h * block.Width / block.Height;
        }
    }
    // The left and top edges stay where they were proposed, so any enlargement goes to the right
    // and downward.
    return QRectF(r.left(), r.top(), w, h);
}

// Covers rotation by mouse only; reading the Angle property does not consult this restriction.
bool CanRotateByMouse(const TDiagramControl& control)
{
    return !HasRestriction(control.Restrictions, TRestriction::crNoRotation);
}

bool CanLinkByMouse(const TDiagramControl& control)
{
    return !HasRestriction(control.Restrictions, TRestriction::crNoLink);
}
