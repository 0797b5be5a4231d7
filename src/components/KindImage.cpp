// The row of the kind table for TDgrImage.
#include "components/DgrImage.h"
#include "components/KindRows.h"
#include "platform/Rounding.h"
#include "platform/picture/Picture.h"

#include <QDir>

// ---------------------------------------------------------------------------------------------------------
// TDgrImage

void TDgrImage::StreamProperties(TPropertyWriter& list) const
{
    // The base writes first, so the two centre values follow everything else. ImageProperties
    // lists them with false, which leaves writing them to this method.
    TDgrComponent::StreamProperties(list);
    // The rotation centre is stored as it is computed now (the last stored properties of the image).
    const QPointF centre = RotationCentre();
    list.AddInt("RotationCenterLeft", RoundHalfEven(centre.x()));
    list.AddInt("RotationCenterTop", RoundHalfEven(centre.y()));
}

void TDgrImage::ReadProperties(TPropertyReader& reader)
{
    // The block must be read before the centre: the setters turn a position into a percentage
    // using Left, Top, the size and the restrictions.
    TDgrComponent::ReadProperties(reader);
    // The stored rotation centre is written back through its setters.
    int value = 0;
    // A centre value the reader doesn't find leaves that percentage as it was.
    if (reader.Int(QStringLiteral("RotationCenterLeft"), value))
        SetRotationCenterLeft(value);
    if (reader.Int(QStringLiteral("RotationCenterTop"), value))
        SetRotationCenterTop(value);
}

QImage TDgrImage::DisplayImage() const
{
    if (Picture.IsEmpty())
        return {};
    // Bytes that give no picture fall back to the base's display image, while a component with no
    // picture at all returns a null image.
    const TPicture picture = TPicture::FromBytes(Picture.Format, Picture.Bytes);
    return picture.IsNull() ? TDgrComponent::DisplayImage() : picture.Image();
}

// The centre is kept as percentages of the block, so it moves and scales with it: Left 20, Width
// 200 and 50 percent give 120.
QPointF TDgrImage::RotationCentre() const
{
    return QPointF(Left + Width * RotationCenterX / 100.0, Top + Height * RotationCenterY / 100.0);
}

int TDgrImage::GetRotationCenterLeft()
{
    return RoundHalfEven(RotationCentre().x());
}

int TDgrImage::GetRotationCenterTop()
{
    return RoundHalfEven(RotationCentre().y());
}

// Ignored when rotation is restricted, and for a zero width, which the division below could not
// take.
void TDgrImage::SetRotationCenterLeft(int value)
{
    if (HasRestriction(Restrictions, TRestriction::crNoRotation) || Width == 0)
        return;
    // Works by the difference from the rounded position, so writing back the value just read
    // changes nothing and the fraction in the percentage survives a save and load. With Left 0,
    // Width 200 and 50 percent, setting 120 gives a delta of 20 and a new value of 60 percent.
    const double delta = value - GetRotationCenterLeft();
    RotationCenterX += delta / Width * 100.0;
}

// The vertical counterpart, with Top and Height: Top 10, Height 50 and 50 percent put the centre
// at 35, and setting 45 moves it to 70 percent.
void TDgrImage::SetRotationCenterTop(int value)
{
    if (HasRestriction(Restrictions, TRestriction::crNoRotation) || Height == 0)
        return;
    const double delta = value - GetRotationCenterTop();
    RotationCenterY += delta / Height * 100.0;
}

// Builds the picture from its stored bytes on every call, so keep the result when it is needed
// repeatedly. No picture counts as 0.
int TDgrImage::GetPictureWidth()
{
    return Picture.IsEmpty() ? 0 : TPicture::FromBytes(Picture.Format, Picture.Bytes).Width();
}

int TDgrImage::GetPictureHeight()
{
    return Picture.IsEmpty() ? 0 : TPicture::FromBytes(Picture.Format, Picture.Bytes).Height();
}

bool TDgrImage::LoadPictureFromFile(const QString& fileName)
{
    const TPicture picture = TPicture::FromFile(fileName);
    // The file is loaded into a local first, so a failed load leaves the present picture
    // untouched.
    if (picture.IsNull())
        return false;
    Picture = TPictureData{picture.Format(), picture.OriginalBytes()};
    return true;
}

// Tries the file in the program folder, then the built-in copy, and returns empty data if neither
// gives a picture. An empty folder name skips the file, so no path relative to the working
// directory is tried.
TPictureData PlaceholderPictureData(const QString& programFolder)
{
    TPicture picture;
    if (!programFolder.isEmpty())
        picture = TPicture::FromFile(QDir(programFolder).filePath(QStringLiteral("Images/no_image_TFT.bmp")));
    if (picture.IsNull())
        picture = PlaceholderPicture(); // the program's file, else the built-in copy
    if (picture.IsNull())
        return {};
    return TPictureData{picture.Format(), picture.OriginalBytes()};
}

// ---------------------------------------------------------------------------------------------------------
// The row

namespace {

// The order of this list matters: handlers, picture and colour properties, sounds, then the
// remaining ones.
std::vector<TStoredProperty> ImageProperties()
{
    std::vector<TStoredProperty> v = StoredHandlers();
    for (const TStoredProperty& p :
         {StoredProp("PictureName", TPropType::ShortString), StoredProp("ColorTo", TPropType::Color),
          StoredProp("PressColor", TPropType::Color), StoredProp("PressColorTo", TPropType::Color),
          StoredProp("Ratio", TPropType::Byte), StoredProp("PicturePath", TPropType::String),
          StoredProp("Static_", TPropType::Bool), StoredProp("PictureWidth", TPropType::Integer),
          StoredProp("PictureHeight", TPropType::Integer)})
        v.push_back(p);
    for (const TStoredProperty& p : StoredSounds())
        v.push_back(p);
    for (const TStoredProperty& p :
         {StoredProp("BlendColor", TPropType::Color), StoredProp("OriginalWidth", TPropType::Integer),
          StoredProp("OriginalHeight", TPropType::Integer), // the rotation centre is computed from the block and written by the image itself, last
          StoredProp("RotationCenterLeft", TPropType::Integer, false),
          StoredProp("RotationCenterTop", TPropType::Integer, false),
          // the scale factors the load-image command applies; kept, not stored
          StoredProp("ScaleFactorX", TPropType::Double, false), StoredProp("ScaleFactorY", TPropType::Double, false)})
        v.push_back(p);
    return v;
}

std::unique_ptr<TDiagramControl> CreateImage(const TComponentKind& kind)
{
    return std::make_unique<TDgrImage>(kind);
}

// EVE projects: a wash of the blend colour over the picture (none for white), at most half opaque and fading
// with the image's opacity.
void PaintBlendWash(const TDgrComponent& c, TCanvas& canvas)
{
    if (!c.IsEve())
        return;
    const TColor blend = c.ColorProp("BlendColor");
    // White stands for no wash, so the picture stays as it is.
    if (blend == clWhite)
        return;
    TShapePath path;
    path.FillMode = TFillMode::fmWinding;
    path.AddPolygon(QPolygonF({QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)}));
    TCanvasBrush brush;
    brush.Color = blend;
    // Maps transparency 0 to 50, 50 to 75 and 100 to 100, so the wash vanishes together with the
    // image.
    brush.Transparency = 50 + (c.Transparency * 50) / 100;
    canvas.FillPath(path, c.UnitMap(), brush);
}

} // namespace

void FillImageKind(std::vector<TComponentKind>& kinds)
{
    TComponentKind& k = KindRow(kinds, "TDgrImage");
    k.ClassicSet = TPropertyIdSet(0x80000003, 0x87800106, 0x10000005);
    // The two project types have different property sets here, so a change to one has to be
    // considered for the other.
    k.EveSet = TPropertyIdSet(0x80000003, 0x878001FE, 0x10000004);
    k.Stored = ImageProperties();
    k.Painter.Outline = TOutline::Rectangle;
    k.Painter.Content = PaintBlendWash;
    // The row needs its own factory because the rotation centre is written and read by TDgrImage's
    // overrides.
    k.Create = CreateImage;
}
