/*
 * Keeps the values a screen component has beyond its diagram block, and answers interface calls,
 * streaming and painting from them and from the block's own fields. A named access looks up an
 * index in the kind's row and uses the value at the same index in the bag, so row and bag must
 * stay in the same order. A component starts with zero values, and InitDefaults then lays the base
 * block and the kind's defaults over them. Where kinds differ, the quirk flags and painter
 * pointers of the row choose the branch. Saving and loading both take the block's properties first
 * and the bag's second.
 */
#include "components/DgrComponent.h"

#include "components/KindDefaults.h"
#include "platform/AtomicFile.h"
#include "platform/Rounding.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

// Starts an empty matrix of the new size: old cells are dropped, not carried over, and every new
// cell is 0.
void TPixelMatrix::Resize(int width, int height)
{
    // A negative size counts as 0, which leaves no cells and makes ClearPixelMatrix return at
    // once.
    Width = std::max(0, width);
    Height = std::max(0, height);
    // The product is formed in qsizetype, because two large int sizes could overflow: 50000 by
    // 50000 is 2,500,000,000 cells.
    Cells = QByteArray(static_cast<qsizetype>(Width) * Height, '\0');
}

// ---------------------------------------------------------------------------------------------------------
// Property bag

TKvPropertyBag::TKvPropertyBag(const TComponentKind& kind) : FKind(&kind)
{
    // One value per stored property, each starting as 0, 0.0 and an empty text. Values are found
    // by index, so the row's Stored list must not change its length or order while a bag uses it.
    FValues.resize(static_cast<qsizetype>(kind.Stored.size()));
}

// True for any number other than 0, so it also answers for whole-number properties.
bool TKvPropertyBag::BoolProp(QAnyStringView name) const
{
    return IntProp(name) != 0;
}

// Reads the whole-number part of a value. A Double property keeps its number in Float, so it has
// to be read with FloatProp; an unknown name gives 0.
int64_t TKvPropertyBag::IntProp(QAnyStringView name) const
{
    const int i = FKind->StoredIndex(name);
    return i < 0 ? 0 : FValues[i].Int;
}

// Reads the Float part, which only Double properties fill; an unknown name gives 0.0.
double TKvPropertyBag::FloatProp(QAnyStringView name) const
{
    const int i = FKind->StoredIndex(name);
    return i < 0 ? 0.0 : FValues[i].Float;
}

// An unknown name gives a null QString, which compares equal to an empty one.
QString TKvPropertyBag::StrProp(QAnyStringView name) const
{
    const int i = FKind->StoredIndex(name);
    return i < 0 ? QString() : FValues[i].Text;
}

void TKvPropertyBag::SetBoolProp(QAnyStringView name, bool value)
{
    SetIntProp(name, value ? 1 : 0);
}

// Fits a number to the property's type before keeping it. It never fails: bytes, words and
// integers wrap, while enum values are clamped.
void TKvPropertyBag::SetIntProp(QAnyStringView name, int64_t value)
{
    const int i = FKind->StoredIndex(name);
    if (i < 0)
        return;
    switch (FKind->Stored[i].Type) {
    // Keeps the low 8 bits, so 300 becomes 44 and -1 becomes 255.
    case TPropType::Byte: value = value & 0xFF; break;
    case TPropType::Word: value = value & 0xFFFF; break;
    case TPropType::Bool: value = value ? 1 : 0; break;
    // Goes through 32 bits, so the bag never holds an Integer that ReadBag would refuse as out of
    // range.
    case TPropType::Integer: value = static_cast<int32_t>(value); break;
    // A negative colour is kept as its unsigned 32-bit pattern; ColorProp casts it back to TColor
    // when reading.
    case TPropType::Color: value = static_cast<uint32_t>(value); break;
    case TPropType::Enum:
        // With three names, 7 becomes 2 and -1 becomes 0. The inner max keeps the upper bound at 0
        // or more when the list of names is empty, because std::clamp needs bounds in order.
        value = std::clamp<int64_t>(value, 0, std::max<int64_t>(0, FKind->Stored[i].EnumNames.size() - 1));
        break;
    // Returns at once, since the number belongs in Float and Int stays unused for this type.
    case TPropType::Double: FValues[i].Float = static_cast<double>(value); return;
    default: break;
    }
    FValues[i].Int = value;
}

// Takes a number for any type: Double keeps it as it is, other types get it rounded and then
// fitted by SetIntProp, so 300.0 given to a Byte ends as 44.
void TKvPropertyBag::SetFloatProp(QAnyStringView name, double value)
{
    const int i = FKind->StoredIndex(name);
    if (i < 0)
        return;
    // Infinity and NaN are replaced by 0.0 here, so this setter never puts one into the bag.
    if (FKind->Stored[i].Type == TPropType::Double)
        FValues[i].Float = std::isfinite(value) ? value : 0.0;
    else
        SetIntProp(name, RoundHalfEven64(value));
}

// Changes only the text part; a numeric property would keep its number, and WriteBag would not
// write the text.
void TKvPropertyBag::SetStrProp(QAnyStringView name, const QString& value)
{
    const int i = FKind->StoredIndex(name);
    if (i < 0)
        return;
    FValues[i].Text = FKind->Stored[i].Type == TPropType::ShortString ? value.left(255) : value;
}

// Writes the values in the order of the row, which is therefore the order in the stream.
// Reordering Stored changes what is saved.
void TKvPropertyBag::WriteBag(TPropertyWriter& l) const
{
    for (size_t i = 0; i < FKind->Stored.size(); ++i) {
        const TStoredProperty& p = FKind->Stored[i];
        const TValue& v = FValues[static_cast<qsizetype>(i)];
        // A value that is not streamed still takes its place in the bag, so the indexes of the
        // later ones do not shift.
        if (!p.Streamed)
            continue;
        switch (p.Type) {
        case TPropType::Bool: l.AddBool(p.Name, v.Int != 0); break;
        case TPropType::Integer:
        case TPropType::Word:
        case TPropType::Byte: l.AddInt(p.Name, v.Int); break;
        case TPropType::Double: l.AddFloat(p.Name, v.Float); break;
        case TPropType::Color: l.AddColor(p.Name, static_cast<uint32_t>(v.Int)); break;
        case TPropType::String:
        case TPropType::ShortString: l.AddString(p.Name, v.Text); break;
        // An enum is written by its identifier, not its number, so EnumNames must be in the order
        // of the values.
        case TPropType::Enum: l.AddIdent(p.Name, p.EnumNames.value(static_cast<int>(v.Int))); break;
        }
    }
}

// Walks the row as WriteBag does. The value already held is the starting point, and numbers,
// colours and enums replace it only when the reader reports success.
void TKvPropertyBag::ReadBag(TPropertyReader& r)
{
    for (size_t i = 0; i < FKind->Stored.size(); ++i) {
        const TStoredProperty& p = FKind->Stored[i];
        TValue& v = FValues[static_cast<qsizetype>(i)];
        if (!p.Streamed)
            continue;
        switch (p.Type) {
        case TPropType::Bool: {
            bool b = v.Int != 0;
            if (r.Bool(p.Name, b))
                v.Int = b ? 1 : 0;
            break;
        }
        case TPropType::Integer:
        case TPropType::Word:
        case TPropType::Byte: {
            int64_t n = v.Int;
            if (!r.Int64(p.Name, n))
                break;
            // Reading checks the range instead of wrapping as SetIntProp does: 300 for a Byte is
            // reported through Fail and the old value stays. The limits are 0 to 255 for Byte, 0
            // to 65535 for Word and the signed 32-bit range for Integer.
            const int64_t lo = p.Type == TPropType::Integer ? INT32_MIN : 0;
            const int64_t hi = p.Type == TPropType::Integer ? INT32_MAX : (p.Type == TPropType::Word ? 0xFFFF : 0xFF);
            if (n < lo || n > hi)
                r.Fail(QStringLiteral("Property %1 is out of range.").arg(p.Name));
            else
                v.Int = n;
            break;
        }
        case TPropType::Double:
            r.Float(p.Name, v.Float);
            break;
        case TPropType::Color: {
            uint32_t c = static_cast<uint32_t>(v.Int);
            if (r.Color(p.Name, c))
                v.Int = c;
            break;
        }
        case TPropType::String:
            r.String(p.Name, v.Text);
            break;
        case TPropType::ShortString:
            // The same cut as in SetStrProp, so a longer text in the stream cannot get past the
            // limit.
            if (r.String(p.Name, v.Text))
                v.Text = v.Text.left(255);
            break;
        case TPropType::Enum: {
            // Read into a local int first, because the bag keeps an int64_t and the reader works
            // on an int.
            int e = static_cast<int>(v.Int);
            if (r.Enum(p.Name, p.EnumNames, e))
                v.Int = e;
            break;
        }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Component

TDgrComponent::TDgrComponent(const TComponentKind& kind) : TKvPropertyBag(kind) {}

// Goes from general to special: the base block's look first, then the kind's row over it. In the
// other order BaseBlock would reset the pens, colours and shape the row had given.
void TDgrComponent::InitDefaults(const TFactoryContext& context)
{
    // Stored before anything else, so that IsEve answers for this context while the defaults are
    // applied.
    Context = context;
    KindDefaults::BaseBlock(*this);
    ApplyKindDefaults(*this, Kind().Defaults, context);
}

void TDgrComponent::StreamProperties(TPropertyWriter& list) const
{
    TDiagramBlock::StreamProperties(list);
    WriteBag(list);
}

void TDgrComponent::ReadProperties(TPropertyReader& reader)
{
    TDiagramBlock::ReadProperties(reader);
    ReadBag(reader);
}

// The class implements every interface handed out here, but the row decides which ones a kind
// shows; for the rest the answer is null. The caller must cast the result back to exactly the
// interface that belongs to the id.
void* TDgrComponent::QueryKv(TKvId id)
{
    if (!Kind().Has(id))
        return nullptr;
    switch (id) {
    // Each interface base lies at its own address inside the object, so the cast has to come
    // before the pointer turns into void*. Returning plain this would give callers a wrong
    // address.
    case TKvId::Bounds: return static_cast<IKvBounds*>(this);
    case TKvId::CircleBounds: return static_cast<IKvCircleBounds*>(this);
    case TKvId::PropertySet: return static_cast<IKvPropertySet*>(this);
    case TKvId::Visible: return static_cast<IKvVisible*>(this);
    case TKvId::Opacity: return static_cast<IKvOpacity*>(this);
    case TKvId::Static: return static_cast<IKvStatic*>(this);
    case TKvId::Events: return static_cast<IKvEvents*>(this);
    case TKvId::Colors: return static_cast<IKvColors*>(this);
    case TKvId::Pen: return static_cast<IKvPen*>(this);
    case TKvId::BackColor: return static_cast<IKvBackColor*>(this);
    case TKvId::TextProperty: return static_cast<IKvTextProperty*>(this);
    case TKvId::VerticalText: return static_cast<IKvVerticalText*>(this);
    case TKvId::CornerRadius: return static_cast<IKvCornerRadius*>(this);
    case TKvId::Checked: return static_cast<IKvChecked*>(this);
    case TKvId::Enabled: return static_cast<IKvEnabled*>(this);
    case TKvId::Flat: return static_cast<IKvFlat*>(this);
    case TKvId::Value: return static_cast<IKvValue*>(this);
    case TKvId::Range: return static_cast<IKvRange*>(this);
    case TKvId::Size: return static_cast<IKvSize*>(this);
    case TKvId::Picture: return static_cast<IKvPicture*>(this);
    case TKvId::BlendColor: return static_cast<IKvBlendColor*>(this);
    case TKvId::Transform: return static_cast<IKvTransform*>(this);
    case TKvId::NoBackground: return static_cast<IKvNoBackground*>(this);
    case TKvId::TicksVisible: return static_cast<IKvTicksVisible*>(this);
    case TKvId::SecondVisible: return static_cast<IKvSecondVisible*>(this);
    case TKvId::HourMinuteVisible: return static_cast<IKvHourMinuteVisible*>(this);
    case TKvId::Time: return static_cast<IKvTime*>(this);
    case TKvId::Ticks: return static_cast<IKvTicks*>(this);
    case TKvId::NoPointer: return static_cast<IKvNoPointer*>(this);
    case TKvId::AutoSize: return static_cast<IKvAutoSize*>(this);
    case TKvId::Clear: return static_cast<IKvClear*>(this);
    case TKvId::ColorFormat: return static_cast<IKvColorFormat*>(this);
    case TKvId::DrawColor: return static_cast<IKvDrawColor*>(this);
    case TKvId::Count: break;
    }
    return nullptr;
}

void TDgrComponent::SetHandlesVisible(bool visible)
{
    for (THandle& h : Handles)
        h.Visible = visible;
}

// --- painting

void TDgrComponent::AddOutlinePath(TShapePath& path, QTransform& map) const
{
    // This outline is built in pixels with the local map, so the corners stay round on a block
    // that is not square; in the unit square they would be stretched with it. A kind without
    // CornerRadius gets radius 0.
    if (Kind().Painter.Outline == TOutline::RoundRect) {
        const double r = static_cast<double>(IntProp("CornerRadius"));
        map = LocalMap();
        path.AddRoundRect(QRectF(0, 0, Width, Height), r, r);
        return;
    }
    // Drawn in the 0 to 100 square, so the unit map must go with it; path and map always have to
    // use the same units.
    if (Kind().Painter.Outline == TOutline::WidgetRect) {
        map = UnitMap();
        path.AddPolygon(QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)}));
        return;
    }
    // The remaining outlines start from the block's own path, and AddPolygonPath gives the shapes
    // for Rectangle, Ellipse and Octagon.
    TDiagramBlock::AddOutlinePath(path, map);
}

void TDgrComponent::AddPolygonPath(TShapePath& path) const
{
    switch (Kind().Painter.Outline) {
    case TOutline::Rectangle:
        // Under the winding rule an area covered twice in the same direction stays filled, while
        // an even-odd rule would leave it open.
        path.FillMode = TFillMode::fmWinding;
        path.AddPolygon(QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)}));
        break;
    case TOutline::Ellipse:
        // Drops what the path held before, so that the ellipse stands alone.
        path.Clear();
        path.AddEllipse(QRectF(0, 0, 100, 100));
        break;
    case TOutline::Octagon: {
        // With these bounds the points fall at 25 and 75 on each side, (75,100), (100,75),
        // (100,25), (75,0) and so on, which cuts 25 units off every corner.
        const double l = 0, t = 0, r = 100, b = 100;
        path.AddPolygon(QPolygonF({QPointF(3 * (l + r) / 4, b), QPointF(r, 3 * (t + b) / 4),
                                   QPointF(r, (t + b) / 4), QPointF(3 * (l + r) / 4, t), QPointF((l + r) / 4, t),
                                   QPointF(l, (t + b) / 4), QPointF(l, 3 * (t + b) / 4),
                                   QPointF((l + r) / 4, b)}));
        break;
    }
    default:
        break;
    }
}

void TDgrComponent::DrawShape(TCanvas& canvas, TPaintPass pass) const
{
    if (!Kind().Painter.Background)
        return;
    TDiagramBlock::DrawShape(canvas, pass);
}

// The inherited content comes first, so the kind's own content lies over it.
void TDgrComponent::DrawContent(TCanvas& canvas) const
{
    TDiagramBlock::DrawContent(canvas);
    if (Kind().Painter.Content)
        Kind().Painter.Content(*this, canvas);
}

// A kind's text painter replaces the cell drawing entirely. To draw the cells itself it must call
// DrawCellsInherited, because DrawTextCells is virtual and would call the painter again without
// end.
void TDgrComponent::DrawTextCells(TCanvas& canvas) const
{
    if (Kind().Painter.Text)
        Kind().Painter.Text(*this, canvas);
    else
        TDiagramBlock::DrawTextCells(canvas);
}

// --- bounds

void TDgrComponent::SetWidth(double value)
{
    if (!Kind().HasQuirk(kqSetWidthIgnored))
        Width = value;
}

void TDgrComponent::SetHeight(double value)
{
    if (!Kind().HasQuirk(kqSetHeightIgnored))
        Height = value;
}

// Makes the block square: radius 30 gives 60 by 60. GetRadius reads back half of the width alone.
void TDgrComponent::SetRadius(double value)
{
    Width = 2 * value;
    Height = 2 * value;
}

// --- events

bool TDgrComponent::GetActive()
{
    return TextCells.isEmpty() ? true : TextCells.first().RotateFont;
}

void TDgrComponent::SetActive(bool value)
{
    EnsureTextCell().RotateFont = value;
}

// --- colours

bool TDgrComponent::GetPressColorEnabled()
{
    return Kind().HasQuirk(kqPressColorEnabledFalse) ? false : BoolProp("PressColorEnabled");
}

bool TDgrComponent::GetGradientBackup()
{
    return Kind().HasQuirk(kqGradientBackupFalse) ? false : BoolProp("GradientBackup");
}

void TDgrComponent::SetGradientBackup(bool value)
{
    if (!Kind().HasQuirk(kqGradientBackupFalse))
        SetBoolProp("GradientBackup", value);
}

// The selected colour follows, so selecting the block does not bring back the old colour. The
// gradient start follows only for flagged kinds in an EVE project.
void TDgrComponent::SetColor(TColor value)
{
    Color = value;
    SelColor = value;
    if (Kind().HasQuirk(kqColorLinksGradientInEve) && IsEve())
        Gradient.StartColor = value;
}

// The gradient end is set even when the kind stores no ColorTo, because the bag then just ignores
// its part.
void TDgrComponent::SetColorTo(TColor value)
{
    SetColorProp("ColorTo", value);
    if (Kind().HasQuirk(kqColorToLinksGradientInEve) && IsEve())
        Gradient.EndColor = value;
}

// The block's shadow colour holds the press colour, so changing one changes the other.
void TDgrComponent::SetPressColor(TColor value)
{
    Shadow.Color = value;
    if (Kind().HasQuirk(kqPressColorSetsPressColorTo))
        SetColorProp("PressColorTo", value);
}

TColor TDgrComponent::GetBackColor()
{
    return Kind().HasQuirk(kqBackColorIsColor) ? Color : ColorProp("BackColor");
}

// For a kind whose background is the block colour, SelColor is set along with it as in SetColor,
// but the gradient is left alone.
void TDgrComponent::SetBackColor(TColor value)
{
    if (Kind().HasQuirk(kqBackColorIsColor)) {
        Color = value;
        SelColor = value;
    } else {
        SetColorProp("BackColor", value);
    }
}

// --- text

QString TDgrComponent::GetText()
{
    if (Kind().HasQuirk(kqTextInCaption))
        return StrProp("Caption");
    return EnsureTextCell().Text;
}

// Keeps a caption in the bag and other text in the cell. With the vertical flag on, AB is stored
// with A and B on separate lines, and GetText returns that split form.
void TDgrComponent::SetText(const QString& value)
{
    if (Kind().HasQuirk(kqTextInCaption)) {
        SetStrProp("Caption", value);
        return;
    }
    EnsureTextCell().Text =
        Kind().HasQuirk(kqTextSplitVertically) ? SplitTextVertically(value, BoolProp("VerticalText")) : value;
}

int TDgrComponent::GetMaxLength()
{
    return Kind().HasQuirk(kqMaxLengthFixed5) ? 5 : Shadow.HOffset;
}

TTextAlignment TDgrComponent::GetTextAlign()
{
    if (Kind().HasQuirk(kqTextAlignFixed))
        return TTextAlignment::_taNoAlignmentObject;
    return static_cast<TTextAlignment>(IntProp("TextAlign"));
}

// The fixed value is also put into the bag, so what is saved agrees with what GetTextAlign
// answers.
void TDgrComponent::SetTextAlign(TTextAlignment value)
{
    if (Kind().HasQuirk(kqTextAlignFixed))
        value = TTextAlignment::_taNoAlignmentObject;
    SetIntProp("TextAlign", static_cast<int>(value));
}

TTextAlignmentVertical TDgrComponent::GetTextAlignVertical()
{
    // A kind without a vertical alignment answers "none".
    if (!HasProp("TextAlignVertical"))
        return TTextAlignmentVertical::_tavNone;
    // Reached only when the property exists; IntProp would otherwise answer 0, which could not be
    // told from a stored 0.
    return static_cast<TTextAlignmentVertical>(IntProp("TextAlignVertical"));
}

// The flag has to be set first, because SetText reads it to decide on splitting. Passing the text
// through again splits it when the flag goes on and joins it when it goes off, for kinds with that
// quirk.
void TDgrComponent::SetVerticalText(bool value)
{
    SetBoolProp("VerticalText", value);
    // A copy, since SetText takes a reference and assigns to the Text of the cell.
    const QString current = EnsureTextCell().Text;
    SetText(current);
}

void TDgrComponent::SetTextAlignVertical(TTextAlignmentVertical value)
{
    if (!Kind().HasQuirk(kqNoVerticalAlign))
        SetIntProp("TextAlignVertical", static_cast<int>(value));
}

bool TDgrComponent::GetRounded()
{
    return Kind().HasQuirk(kqRoundedAlwaysTrue) ? true : BoolProp("Rounded");
}

void TDgrComponent::SetRounded(bool value)
{
    if (!Kind().HasQuirk(kqRoundedAlwaysTrue))
        SetBoolProp("Rounded", value);
}

// --- transform and picture

int TDgrComponent::GetAngle()
{
    return RoundHalfEven(Angle);
}

// The scale is not stored but worked out from the current size: a width of 150 over an original of
// 100 gives 1.5. Anything that changes Width changes the scale too.
double TDgrComponent::GetScaleX()
{
    const int64_t w = IntProp("OriginalWidth");
    return w == 0 ? 1.0 : Width / static_cast<double>(w);
}

double TDgrComponent::GetScaleY()
{
    const int64_t h = IntProp("OriginalHeight");
    return h == 0 ? 1.0 : Height / static_cast<double>(h);
}

// Sets the width from the original, not from the current width, so repeated calls do not add up:
// original 200 at 0.5 gives 100 each time. NaN and infinity are ignored.
void TDgrComponent::SetScaleX(double value)
{
    const int64_t w = IntProp("OriginalWidth");
    if (w != 0 && std::isfinite(value))
        Width = static_cast<double>(w) * value;
}

void TDgrComponent::SetScaleY(double value)
{
    const int64_t h = IntProp("OriginalHeight");
    if (h != 0 && std::isfinite(value))
        Height = static_cast<double>(h) * value;
}

int TDgrComponent::GetPictureWidth()
{
    return DisplayImage().width();
}

int TDgrComponent::GetPictureHeight()
{
    return DisplayImage().height();
}

// Tells the format by the first bytes, not by the file name: BM is a bitmap and FF D8 a JPEG.
// Picture is replaced only once the format is known, so a failed load keeps the old one. Path,
// name and original size are not touched.
bool TDgrComponent::LoadPictureFromFile(const QString& fileName)
{
    QByteArray bytes;
    if (!ReadFileBytes(fileName, bytes, nullptr, 64ll * 1024 * 1024))
        return false;
    TPictureData data;
    data.Bytes = bytes;
    if (bytes.startsWith("BM"))
        data.Format = TPictureFormat::pfBitmap;
    else if (bytes.startsWith("\xFF\xD8"))
        data.Format = TPictureFormat::pfJpeg;
    else
        return false;
    Picture = data;
    return true;
}

// Sets cells back to 0 without changing the size of the matrix. The loops follow the rounded size
// of the block, so cells beyond it keep their values.
void TDgrComponent::ClearPixelMatrix()
{
    if (PixelMatrix.Width == 0)
        return;
    const int w = RoundHalfEven(Width);
    // The block can be larger than the matrix, which is why each cell is checked with Has before
    // it is written.
    const int h = RoundHalfEven(Height);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (PixelMatrix.Has(x, y))
                PixelMatrix.Cells[x * PixelMatrix.Height + y] = 0;
}

// Ignores positions outside the matrix. Cells lie column by column: with a height of 10, x 2 and y
// 3 is cell 23.
void TDgrComponent::SetPixel(int x, int y, uint8_t value)
{
    if (PixelMatrix.Has(x, y))
        PixelMatrix.Cells[x * PixelMatrix.Height + y] = static_cast<char>(value);
}

// ---------------------------------------------------------------------------------------------------------
// Common defaults

namespace KindDefaults {

// Sets shape, pens and colours by assignment, so an earlier look does not remain. It runs before
// the kind's own row, which may change any of it.
void BaseBlock(TDgrComponent& c)
{
    c.Pen = TPen();
    c.SelPen = TPen();
    c.Color = clWhite;
    c.SelColor = clWhite;
    // Must follow the pen reset above, or the clear pen style of the text block would be lost.
    switch (c.Kind().Base) {
    case TBaseBlockKind::FlowchartBlock:
        c.Shape = TBlockShape::bsRectangle;
        break;
    case TBaseBlockKind::UMLStateBlock:
        c.Shape = TBlockShape::bsRoundRect;
        break;
    // A text block shows only its text: no shape, no fill and no border line.
    case TBaseBlockKind::TextBlock:
        c.Shape = TBlockShape::bsNoShape;
        c.Transparent = true;
        c.Pen.Style = TPenStyle::psClear;
        break;
    case TBaseBlockKind::CustomDiagramBlock:
    case TBaseBlockKind::DiagramLine:
        c.Shape = TBlockShape::bsRectangle;
        break;
    }
}

} // namespace KindDefaults
