/*
 * Turns one control into the generated text of its object, either as a constant record or as a
 * series of run-time assignments. Each form has a table of rows per kind, which fixes the fields
 * and their order. The two public writers pick the table, build a TObjectValues for the control
 * and ask it for the value of each row; a null value drops the line. Owner, caption text and
 * events are handled apart by the writers. The dialect in TClassicGen decides reference tokens,
 * assignment signs, comment marks and column widths.
 */
#include "gen_classic/ObjectInit.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"

#include "components/DgrComponent.h"
#include "components/KvInterfaces.h"
#include "emit/ImageList.h"
#include "emit/PictureCode.h"
#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"
#include "platform/Rounding.h"
#include "platform/diagram/DiagramControl.h"

namespace {

// The indent that opens every line of a constant record, braces and event lines included.
const QString Nine = QStringLiteral("         ");

// Identifies a field independently of how either form spells it. A new entry needs a case in
// TObjectValues::Value, or its line is silently left out, since the fallback there is a null
// value.
enum class F {
    Owner, Order, Left, Top, Width, Height, Radius, PenWidth, PenColor, Visible, Active, Transparent, Caption,
    CaptionText, TextAlign, TextAlignVertical, FontName, FontColor, VerticalText, Gradient, GradientOrientation,
    GradientStart, GradientEnd, Color, CornerRadius, PressColEnabled, PressColor, PictureName, PictureType,
    PictureRatio, FirstX, FirstY, SecondX, SecondY, LineColor, Checked, Rounded, BackgroundColor, Min, Max, Position,
    PrevPosition, ShowPosition, ShowPercentage, Smooth, Events
};

// One value line of a constant record: the field and its comment label (the second label when the colours
// are exchanged or the picture is a JPEG).
struct TConstRow {
    // Selects the value and also the special cases: Owner takes its label from OwnerLabel, and
    // Events expands to four lines.
    F Field;
    // Written as it stands directly after the control's name, trailing spaces included, so a
    // change in spacing changes the generated file.
    const char* Label;
    // Null for the rows that have a single label.
    const char* OtherLabel = nullptr;
};

// One assignment of the run-time form: the field and its member text (none for the owner, the caption's text
// and the events, which have their own forms).
struct TRunRow {
    // Owner, CaptionText and Events are caught by the writer before Value is asked.
    F Field;
    // Includes the leading dot and is counted with it when the assignment sign is aligned.
    const char* Member = nullptr;
};

// ---- Constant records, one table per kind (labels as the reader of the generated file sees them).

const TConstRow ConstBox[] = {
    {F::Owner, ""}, {F::Order, ".Order           "}, {F::Left, ".Left           "}, {F::Top, ".Top             "},
    {F::Width, ".Width           "}, {F::Height, ".Height          "}, {F::PenWidth, ".Pen_Width       "},
    {F::PenColor, ".Pen_Color       "}, {F::Visible, ".Visible         "}, {F::Active, ".Active          "},
    {F::Transparent, ".Transparent     "}, {F::Gradient, ".Gradient        "},
    {F::GradientOrientation, ".Gradient_Orientation    "}, {F::GradientStart, ".Gradient_Start_Color    "},
    {F::GradientEnd, ".Gradient_End_Color      ", ".Gradient_End_Color    "}, {F::Color, ".Color           "},
    {F::CornerRadius, ".CornerRadius           "}, {F::PressColEnabled, ".PressColEnabled "},
    {F::PressColor, ".Press_Color     "}, {F::Events, ""},
};

// Serves kinds 1 and 3. The CornerRadius row gives a null value for kind 1, so its line disappears
// there and one table is enough. The values of a record are matched by position in the generated
// code, so moving a row changes which member receives the value.
const TConstRow ConstButton[] = {
    {F::Owner, ""}, {F::Order, ".Order           "}, {F::Left, ".Left            "}, {F::Top, ".Top              "},
    {F::Width, ".Width            "}, {F::Height, ".Height        "}, {F::PenWidth, ".Pen_Width          "},
    {F::PenColor, ".Pen_Color       "}, {F::Visible, ".Visible         "}, {F::Active, ".Active           "},
    {F::Transparent, ".Transparent     "}, {F::Caption, ".Caption        "}, {F::TextAlign, ".TextAlign        "},
    {F::TextAlignVertical, ".TextAlignVertical        "}, {F::FontName, ".FontName        "},
    {F::FontColor, ".FontColor       "}, {F::VerticalText, ".VerticalText       "}, {F::Gradient, ".Gradient        "},
    {F::GradientOrientation, ".Gradient_Orientation    "}, {F::GradientStart, ".Gradient_Start_Color    "},
    {F::GradientEnd, ".Gradient_End_Color    "}, {F::Color, ".Color           "},
    {F::CornerRadius, ".CornerRadius           "}, {F::PressColEnabled, ".PressColEnabled "},
    {F::PressColor, ".Press_Color     "}, {F::Events, ""},
};

// Has no Events row, so LineColor is the last value of the record and WriteConstObjectInit itself
// must leave out the comma after it.
const TConstRow ConstLine[] = {
    {F::Owner, ""}, {F::Order, ".Order"}, {F::FirstX, ".First_Point_X  "}, {F::FirstY, ".First_Point_Y  "},
    {F::SecondX, ".Second_Point_X "}, {F::SecondY, ".Second_Point_Y "}, {F::PenWidth, ".Pen_Width      "},
    {F::Visible, ".Visible        "}, {F::LineColor, ".Color         "},
};

// Visible and Active stand near the end here, while RunLabel has them before the caption.
// Assignments by name can be in another order, record values cannot.
const TConstRow ConstLabel[] = {
    {F::Owner, ""}, {F::Order, ".Order          "}, {F::Left, ".Left           "}, {F::Top, ".Top             "},
    {F::Width, ".Width         "}, {F::Height, ".Height       "}, {F::Caption, ".Caption        "},
    {F::FontName, ".FontName       "}, {F::FontColor, ".Font_Color     "}, {F::VerticalText, ".VerticalText   "},
    {F::Visible, ".Visible        "}, {F::Active, ".Active        "}, {F::Events, ""},
};

// A circle has one Radius row in place of Width and Height; Value derives it from the width of the
// block.
const TConstRow ConstCircle[] = {
    {F::Owner, ""}, {F::Order, ".Order           "}, {F::Left, ".Left            "}, {F::Top, ".Top             "},
    {F::Radius, ".Radius          "}, {F::PenWidth, ".Pen_Width       "}, {F::PenColor, ".Pen_Color       "},
    {F::Visible, ".Visible         "}, {F::Active, ".Active          "}, {F::Transparent, ".Transparent     "},
    {F::Gradient, ".Gradient        "}, {F::GradientOrientation, ".Gradient_Orientation    "},
    {F::GradientStart, ".Gradient_Start_Color"}, {F::GradientEnd, ".Gradient_End_Color"},
    {F::Color, ".Color           "}, {F::PressColEnabled, ".PressColEnabled "}, {F::PressColor, ".Press_Color     "},
    {F::Events, ""},
};

// The second label of GradientEnd differs from the first in its spacing alone and is taken when
// the gradient colours are exchanged.
const TConstRow ConstCircleButton[] = {
    {F::Owner, ""}, {F::Order, ".Order           "}, {F::Left, ".Left           "}, {F::Top, ".Top            "},
    {F::Radius, ".Radius         "}, {F::PenWidth, ".Pen_Width      "}, {F::PenColor, ".Pen_Color     "},
    {F::Visible, ".Visible        "}, {F::Active, ".Active         "}, {F::Transparent, ".Transparent    "},
    {F::Caption, ".Caption        "}, {F::TextAlign, ".TextAlign        "},
    {F::TextAlignVertical, ".TextAlignVertical "}, {F::FontName, ".FontName       "},
    {F::FontColor, ".Font_Color     "}, {F::VerticalText, ".VerticalText   "}, {F::Gradient, ".Gradient       "},
    {F::GradientOrientation, ".Gradient_Orientation      "}, {F::GradientStart, ".Gradient_Start_Color    "},
    {F::GradientEnd, ".Gradient_End_Color      ", ".Gradient_End_Color    "}, {F::Color, ".Color          "},
    {F::PressColEnabled, ".PressColEnabled "}, {F::PressColor, ".Press_Color    "}, {F::Events, ""},
};

// The second label of PictureType is taken for a JPEG picture.
const TConstRow ConstImage[] = {
    {F::Owner, ""}, {F::Order, ".Order          "}, {F::Left, ".Left           "}, {F::Top, ".Top            "},
    {F::Width, ".Width          "}, {F::Height, ".Height         "}, {F::PictureName, ".Picture_Name  "},
    {F::Visible, ".Visible      "}, {F::Active, ".Active         "},
    {F::PictureType, ".Picture_Type        ", ".Picture_Type   "}, {F::PictureRatio, ".Picture_Ratio       "},
    {F::Events, ""},
};

// ---- Run-time assignments, one list per kind.

const TRunRow RunBox[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::Left, ".Left"}, {F::Top, ".Top"}, {F::Width, ".Width"},
    {F::Height, ".Height"}, {F::PenWidth, ".Pen_Width"}, {F::PenColor, ".Pen_Color"}, {F::Visible, ".Visible"},
    {F::Active, ".Active"}, {F::Transparent, ".Transparent"}, {F::Gradient, ".Gradient"},
    {F::GradientOrientation, ".Gradient_Orientation "}, {F::GradientStart, ".Gradient_Start_Color "},
    {F::GradientEnd, ".Gradient_End_Color "}, {F::Color, ".Color"}, {F::PressColEnabled, ".PressColEnabled"},
    {F::PressColor, ".Press_Color"}, {F::CornerRadius, ".Corner_Radius"}, {F::Events},
};

// CaptionText follows Caption: the first assigns the reference to the caption, the second the text
// itself, which the C form skips. Serves kinds 1 and 3, like ConstButton.
const TRunRow RunButton[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::Left, ".Left"}, {F::Top, ".Top"}, {F::Width, ".Width"},
    {F::Height, ".Height"}, {F::PenWidth, ".Pen_Width"}, {F::PenColor, ".Pen_Color"}, {F::Visible, ".Visible"},
    {F::Active, ".Active"}, {F::Transparent, ".Transparent"}, {F::Caption, ".Caption"}, {F::CaptionText},
    {F::TextAlign, ".TextAlign"}, {F::TextAlignVertical, ".TextAlignVertical"}, {F::FontName, ".FontName"},
    {F::PressColEnabled, ".PressColEnabled"}, {F::FontColor, ".Font_Color"}, {F::VerticalText, ".VerticalText"},
    {F::Gradient, ".Gradient"}, {F::GradientOrientation, ".Gradient_Orientation "},
    {F::GradientStart, ".Gradient_Start_Color "}, {F::GradientEnd, ".Gradient_End_Color "}, {F::Color, ".Color"},
    {F::PressColor, ".Press_Color"}, {F::CornerRadius, ".Corner_Radius"}, {F::Events},
};

// Lines have neither a block geometry nor events, so the two end points take the place of Left,
// Top, Width and Height.
const TRunRow RunLine[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::FirstX, ".First_Point_X"}, {F::FirstY, ".First_Point_Y"},
    {F::SecondX, ".Second_Point_X"}, {F::SecondY, ".Second_Point_Y"}, {F::Visible, ".Visible"},
    {F::PenWidth, ".Pen_Width"}, {F::LineColor, ".Color"},
};

// No alignment rows here, as in ConstLabel, so an alignment set on the control does not reach the
// generated code.
const TRunRow RunLabel[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::Left, ".Left"}, {F::Top, ".Top"}, {F::Width, ".Width"},
    {F::Height, ".Height"}, {F::Visible, ".Visible"}, {F::Active, ".Active"}, {F::Caption, ".Caption"},
    {F::CaptionText}, {F::FontName, ".FontName"}, {F::FontColor, ".Font_Color"}, {F::VerticalText, ".VerticalText"},
    {F::Events},
};

// The gradient members carry a trailing space. ".Gradient_Start_Color " has 22 characters, more
// than the assignment column of 17 or 21, so this space is what separates the name from the sign.
const TRunRow RunCircle[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::Left, ".Left"}, {F::Top, ".Top"}, {F::Radius, ".Radius"},
    {F::PenWidth, ".Pen_Width"}, {F::PenColor, ".Pen_Color"}, {F::Visible, ".Visible"}, {F::Active, ".Active"},
    {F::Transparent, ".Transparent"}, {F::Gradient, ".Gradient"}, {F::GradientOrientation, ".Gradient_Orientation "},
    {F::GradientStart, ".Gradient_Start_Color "}, {F::GradientEnd, ".Gradient_End_Color "}, {F::Color, ".Color"},
    {F::PressColEnabled, ".PressColEnabled"}, {F::PressColor, ".Press_Color"}, {F::Events},
};

const TRunRow RunCircleButton[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::Left, ".Left"}, {F::Top, ".Top"}, {F::Radius, ".Radius"},
    {F::PenWidth, ".Pen_Width"}, {F::PenColor, ".Pen_Color"}, {F::Visible, ".Visible"}, {F::Active, ".Active"},
    {F::Transparent, ".Transparent"}, {F::Caption, ".Caption"}, {F::CaptionText}, {F::TextAlign, ".TextAlign"},
    {F::TextAlignVertical, ".TextAlignVertical"}, {F::FontName, ".FontName"},
    {F::PressColEnabled, ".PressColEnabled"}, {F::FontColor, ".Font_Color"}, {F::VerticalText, ".VerticalText"},
    {F::Gradient, ".Gradient"}, {F::GradientOrientation, ".Gradient_Orientation "},
    {F::GradientStart, ".Gradient_Start_Color "}, {F::GradientEnd, ".Gradient_End_Color "}, {F::Color, ".Color "},
    {F::PressColor, ".Press_Color "}, {F::Events},
};

// Type and ratio can both be missing from the output: for a picture that is neither BMP nor JPEG,
// Value gives null for them in the run-time form.
const TRunRow RunImage[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::Left, ".Left"}, {F::Top, ".Top"}, {F::Width, ".Width"},
    {F::Height, ".Height"}, {F::PictureType, ".Picture_Type"}, {F::PictureRatio, ".Picture_Ratio"},
    {F::PictureName, ".Picture_Name"}, {F::Visible, ".Visible"}, {F::Active, ".Active"}, {F::Events},
};

// Kind 21 has a run-time table but no constant one. It has no TextAlignVertical or VerticalText
// row, and TextAlign leaves out a centred caption.
const TRunRow RunCheckBox[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::Left, ".Left"}, {F::Top, ".Top"}, {F::Width, ".Width"},
    {F::Height, ".Height"}, {F::PenWidth, ".Pen_Width"}, {F::PenColor, ".Pen_Color"}, {F::Visible, ".Visible"},
    {F::Active, ".Active"}, {F::Checked, ".Checked"}, {F::Transparent, ".Transparent"}, {F::Caption, ".Caption"},
    {F::CaptionText}, {F::TextAlign, ".TextAlign"}, {F::FontName, ".FontName"},
    {F::PressColEnabled, ".PressColEnabled"}, {F::FontColor, ".Font_Color"}, {F::Gradient, ".Gradient"},
    {F::GradientOrientation, ".Gradient_Orientation "}, {F::GradientStart, ".Gradient_Start_Color "},
    {F::GradientEnd, ".Gradient_End_Color "}, {F::Color, ".Color"}, {F::PressColor, ".Press_Color"},
    {F::Rounded, ".Rounded"}, {F::CornerRadius, ".Corner_Radius"}, {F::Events},
};

// Like the check box, but with a background colour in place of Rounded and CornerRadius.
const TRunRow RunRadioButton[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::Left, ".Left"}, {F::Top, ".Top"}, {F::Width, ".Width"},
    {F::Height, ".Height"}, {F::PenWidth, ".Pen_Width"}, {F::PenColor, ".Pen_Color"}, {F::Visible, ".Visible"},
    {F::Active, ".Active"}, {F::Checked, ".Checked"}, {F::Transparent, ".Transparent"}, {F::Caption, ".Caption"},
    {F::CaptionText}, {F::TextAlign, ".TextAlign"}, {F::FontName, ".FontName"},
    {F::PressColEnabled, ".PressColEnabled"}, {F::FontColor, ".Font_Color"}, {F::Gradient, ".Gradient"},
    {F::GradientOrientation, ".Gradient_Orientation "}, {F::GradientStart, ".Gradient_Start_Color "},
    {F::GradientEnd, ".Gradient_End_Color "}, {F::Color, ".Color"}, {F::PressColor, ".Press_Color"},
    {F::BackgroundColor, ".Background_Color "}, {F::Events},
};

// No Active and no Events rows, so a progress bar gets no handler assignments. Position and
// PrevPosition are both read from the property Position and so start out equal.
const TRunRow RunProgressBar[] = {
    {F::Owner}, {F::Order, ".Order"}, {F::Left, ".Left"}, {F::Top, ".Top"}, {F::Width, ".Width"},
    {F::Height, ".Height"}, {F::PenWidth, ".Pen_Width"}, {F::PenColor, ".Pen_Color"}, {F::Visible, ".Visible"},
    {F::Transparent, ".Transparent"}, {F::Caption, ".Caption"}, {F::CaptionText}, {F::FontName, ".FontName"},
    {F::FontColor, ".Font_Color"}, {F::Gradient, ".Gradient"}, {F::GradientOrientation, ".Gradient_Orientation "},
    {F::GradientStart, ".Gradient_Start_Color "}, {F::GradientEnd, ".Gradient_End_Color "}, {F::Color, ".Color"},
    {F::BackgroundColor, ".Background_Color "}, {F::Min, ".Min"}, {F::Max, ".Max"}, {F::Position, ".Position"},
    {F::PrevPosition, ".Prev_Position"}, {F::ShowPosition, ".Show_Position"},
    {F::ShowPercentage, ".Show_Percentage"}, {F::Smooth, ".Smooth"}, {F::Rounded, ".Rounded"},
    {F::CornerRadius, ".Corner_Radius"},
};

// Takes the array by reference so that its length is deduced and travels with the pointer; a table
// can grow without a count to update elsewhere.
template <size_t N>
std::pair<const TConstRow*, size_t> Rows(const TConstRow (&rows)[N])
{
    return {rows, N};
}
template <size_t N>
std::pair<const TRunRow*, size_t> Rows(const TRunRow (&rows)[N])
{
    return {rows, N};
}

// Maps a constant kind to the ordinary kind before it, so both share one table: 2 gives 1 and 16
// gives 15, while 15 and 22 stay as they are.
int OrdinaryKind(int kind)
{
    return kind <= 20 && kind % 2 == 0 ? kind - 1 : kind;
}

// Expects a kind already passed through OrdinaryKind. A null pointer means that the kind has no
// constant form, and the caller then writes nothing.
std::pair<const TConstRow*, size_t> ConstRowsOf(int ordinary)
{
    switch (ordinary) {
    case 1: case 3: return Rows(ConstButton);
    case 5: return Rows(ConstLabel);
    case 7: return Rows(ConstImage);
    case 9: return Rows(ConstCircle);
    case 11: return Rows(ConstCircleButton);
    case 13: case 15: return Rows(ConstBox);
    case 17: return Rows(ConstLine);
    default: return {nullptr, 0};
    }
}

// Covers the same kinds as ConstRowsOf and in addition 21 to 23, which exist in the run-time form
// alone.
std::pair<const TRunRow*, size_t> RunRowsOf(int ordinary)
{
    switch (ordinary) {
    case 1: case 3: return Rows(RunButton);
    case 5: return Rows(RunLabel);
    case 7: return Rows(RunImage);
    case 9: return Rows(RunCircle);
    case 11: return Rows(RunCircleButton);
    case 13: case 15: return Rows(RunBox);
    case 17: return Rows(RunLine);
    case 21: return Rows(RunCheckBox);
    case 22: return Rows(RunRadioButton);
    case 23: return Rows(RunProgressBar);
    default: return {nullptr, 0};
    }
}

// Boolean fields are written as the digits 1 and 0 in all three languages.
QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString Number(qint64 value)
{
    return QString::number(value);
}

// A field's value. Numbers and colours are kept in place, without a string of their own: the run-time form
// writes them straight into the file. Null: the line is left out.
class TFieldValue {
public:
    // Leaves FSize at -1 and FText null, which together make the null value.
    TFieldValue() = default;
    // Implicit on purpose of use: the cases of Value return plain strings. A null QString stays
    // null and drops the line, whereas an empty string that is not null would keep it.
    TFieldValue(QString text) : FText(std::move(text)) {}
    TFieldValue(QLatin1String text) : FText(text) {}
    static TFieldValue Number(qint64 value)
    {
        TFieldValue v;
        char16_t digits[20];
        int n = 0;
        // Subtracting in unsigned arithmetic also gives the right magnitude for the smallest
        // qint64, whose negation would overflow as a signed number.
        quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
        do {
            // Digits come out lowest first and are copied back in reverse below: -120 is collected
            // as 0, 2, 1, then stored as a minus sign and 1, 2, 0, with FSize 4.
            digits[n++] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        v.FSize = 0;
        if (value < 0)
            v.FChars[v.FSize++] = u'-';
        while (n > 0)
            v.FChars[v.FSize++] = digits[--n];
        return v;
    }
    // "0x" and the four hexadecimal digits of the colour in RGB565.
    static TFieldValue Color(TColor colour)
    {
        static const char digits[] = "0123456789ABCDEF";
        const uint16_t value = ColorToRGB565(colour);
        TFieldValue v;
        // Each group of four bits picks one digit, from the highest down: 0xF81F gives F, 8, 1, F.
        // Leading zeros are kept, so the text is always six characters long.
        const char16_t text[] = {u'0', u'x', char16_t(digits[value >> 12]), char16_t(digits[(value >> 8) & 15]),
                                 char16_t(digits[(value >> 4) & 15]), char16_t(digits[value & 15])};
        std::copy(std::begin(text), std::end(text), v.FChars);
        v.FSize = 6;
        return v;
    }
    // A number or colour has FSize of at least 1 and is therefore never null; for text the null
    // state of the string decides.
    bool isNull() const { return FSize < 0 && FText.isNull(); }
    // Points into this object, so the value must outlive the view. WriteRunTimeObjectInit keeps it
    // in a named variable for that reason.
    QStringView View() const { return FSize >= 0 ? QStringView(FChars, FSize) : QStringView(FText); }
    QString Text() const { return FSize >= 0 ? View().toString() : FText; }

private:
    QString FText;
    // Room for the longest number, which is a minus sign and 19 digits, or 20 digits without a
    // sign.
    char16_t FChars[24];
    // The length used in FChars; -1 means that the value is in FText instead.
    qsizetype FSize = -1;
};

// The values of one object, in the form (constant or run-time) being written.
class TObjectValues {
public:
    // Looks up the control's interfaces once, for all the rows. A pointer stays null when the
    // control does not offer that interface, so every use tests it and falls back to a default
    // such as 0.
    TObjectValues(TClassicGen& gen, const QString& screenName, const TControlSnapshot& control, int order, bool constant)
        : G(gen), Screen(screenName), C(control), Order(order), Constant(constant), Ordinary(OrdinaryKind(control.Kind))
    {
        Control = control.Control;
        Colors = Kv<IKvColors>(Control);
        Pen = Kv<IKvPen>(Control);
        Text = Kv<IKvTextProperty>(Control);
        Vertical = Kv<IKvVerticalText>(Control);
        Picture = Kv<IKvPicture>(Control);
        Bag = ControlCast<TKvPropertyBag>(Control);
        Block = ControlCast<TDiagramBlock>(Control);
        const TGradientDirection dir = Colors ? Colors->GetGradientDirection() : TGradientDirection::grTopBottom;
        // The generated object knows only an orientation flag, with no direction along it. Bottom
        // to top and right to left are therefore expressed by swapping the two colours: right to
        // left from red to blue becomes horizontal, start blue, end red.
        Exchanged = dir == TGradientDirection::grBottomTop || dir == TGradientDirection::grRightLeft;
        Horizontal = dir == TGradientDirection::grLeftRight || dir == TGradientDirection::grRightLeft;
    }

    QString Reference() const { return G.D.C() ? QStringLiteral("&") : QStringLiteral("@"); }
    // True when the field CodeRB is not checked; resource names are then written without a
    // reference token.
    bool External() const { return !FieldChecked(G.Env, QStringLiteral("CodeRB")); }
    // Kinds 3 and 15 share their tables with 1 and 13 but keep their corner radius line.
    bool Round() const { return Ordinary == 3 || Ordinary == 15; }
    bool IsJpeg() const { return Extension() == QLatin1String("jpg") || Extension() == QLatin1String("jpeg"); }
    bool IsBmp() const { return Extension() == QLatin1String("bmp"); }
    QString Extension() const
    {
        const QString path = Picture ? Picture->GetPicturePath() : QString();
        const qsizetype dot = path.lastIndexOf(u'.');
        const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
        // The dot must come after the last slash, otherwise it belongs to a folder: "a.b/pic"
        // gives an empty extension, "img/Logo.JPG" gives "jpg". Without any dot both positions can
        // be -1, and the result is empty as well.
        return dot > slash ? path.mid(dot + 1).toLower() : QString();
    }

    QString Owner() const
    {
        // Once the project has static screens, every object names its owner by number instead of
        // by reference. OwnerLabel and OwnerMember test the same flag, so value and member name
        // agree.
        if (G.HasStaticScreens)
            return Number(G.ScreenIdOf(Screen));
        return Reference() + Screen;
    }
    QString OwnerLabel() const { return G.HasStaticScreens ? QStringLiteral(".OwnerScreenID") : QStringLiteral(".OwnerScreen"); }
    QLatin1String OwnerMember() const
    {
        if (G.HasStaticScreens)
            return QLatin1String(".OwnerScreenID");
        // The run-time member name differs between C and the other two languages; the comment
        // label of a constant record does not.
        return G.D.C() ? QLatin1String(".OwnerScreen") : QLatin1String(".OwnerScreenAddress");
    }

    // The font identifier from the object's line of the font list; empty when it has none.
    QString FontIdentifier() const
    {
        // The map is filled from the font list at the first lookup and kept in the generator for
        // later objects. The list has to be complete by then, as entries added afterwards are not
        // seen once the map holds something.
        if (G.FontIdentifiers.isEmpty())
            for (const QString& entry : G.ObjectFontList) {
                const qsizetype comma = entry.indexOf(u',');
                // An entry is the object name, a comma and the identifier: "Label1, Font9" maps
                // Label1 to Font9. Entries without a comma or without a name before it are
                // skipped.
                if (comma > 0)
                    G.FontIdentifiers.insert(entry.left(comma), entry.mid(comma + 1).trimmed());
            }
        return MapDefaultFontName(G.Env, G.FontIdentifiers.value(C.Name));
    }
    // A resource name as a value: without reference token on external media or, in C, at run time.
    QString ResourceValue(const QString& identifier) const
    {
        // No font or picture is written as a zero pointer, because an empty value would break the
        // generated statement.
        if (identifier.isEmpty())
            return QStringLiteral("0");
        // So for an identifier Font9, C gives "&Font9" in a constant record and "Font9" at run
        // time, while Pascal and Basic give "@Font9" in both; on external media it is "Font9"
        // throughout.
        if (External() || (!Constant && G.D.C()))
            return identifier;
        return Reference() + identifier;
    }
    QString ImageIdentifier() const
    {
        // An empty result is turned into 0 by ResourceValue.
        if (!Picture || !G.Env.Gen.ProjectImages || Picture->GetPicturePath().isEmpty())
            return {};
        return G.Env.Gen.ProjectImages->IdentifierOf(Picture->GetPicturePath());
    }

    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    qint64 Rounded(double value) const { return RoundHalfEven64(value); }
    double Geometry(F f) const
    {
        // A line is no diagram block and has no geometry here; its position comes from LinePoint.
        if (!Block)
            return 0;
        switch (f) {
        case F::Left: return Block->Left;
        case F::Top: return Block->Top;
        case F::Width: return Block->Width;
        // Any field other than the three above ends up as the height, so callers must pass one of
        // the four geometry fields.
        default: return Block->Height;
        }
    }
    QPointF LinePoint(int index) const
    {
        const auto* line = ControlCast<TDiagramLine>(Control);
        // A missing point counts as 0, 0, so a line with fewer than two points still gets all its
        // coordinates.
        return line && line->Points.size() > index ? line->Points.at(index) : QPointF();
    }

    // The value of a field; null when the line is left out.
    TFieldValue Value(F f) const
    {
        // Reads the control without changing it. Constant matters in the cases where the two forms
        // differ, mostly because a record needs a value in each position while an assignment can
        // simply be left out.
        switch (f) {
        case F::Owner: return Owner();
        case F::Order: return TFieldValue::Number(Order);
        case F::Left: case F::Top: case F::Width: case F::Height: return TFieldValue::Number(Rounded(Geometry(f)));
        case F::Radius:
            // The constant form halves first and then rounds, the run-time form rounds first and
            // then divides as integers. A width of 47 gives 23.5 and so 24 in a record, but 47 / 2
            // = 23 at run time.
            return Constant ? TFieldValue::Number(Rounded(Geometry(F::Width) / 2)) : TFieldValue::Number(Rounded(Geometry(F::Width)) / 2);
        case F::PenWidth: return TFieldValue::Number(Pen ? Pen->GetPenWidth() : 0);
        case F::PenColor: return TFieldValue::Color(Pen ? Pen->GetPenColor() : 0);
        case F::LineColor: return TFieldValue::Color(Pen ? Pen->GetPenColor() : 0);
        case F::Visible: {
            IKvVisible* v = Kv<IKvVisible>(Control);
            // Any visibility value other than 1 is written as 0, and so is a control without the
            // interface.
            return Flag(v && v->GetVisible() == 1);
        }
        case F::Active: {
            IKvEvents* e = Kv<IKvEvents>(Control);
            // The default is the reverse of Visible: a control without events counts as active.
            return Flag(!e || e->GetActive());
        }
        // Written inverted: a control marked transparent gives 0, and one that is not, or that has
        // no colours, gives 1.
        case F::Transparent: return Flag(!(Colors && Colors->GetTransparent()));
        case F::Caption:
            // Label1 gives "&Label1_Caption" in a C record, "Label1_Caption" in a C assignment and
            // "@Label1_Caption" in the other languages.
            return (Constant ? Reference() : G.D.C() ? QString() : QStringLiteral("@")) + C.Name + QStringLiteral("_Caption");
        case F::TextAlign: return TextAlign();
        case F::TextAlignVertical: {
            if (!Vertical)
                return {};
            const int v = int(Vertical->GetTextAlignVertical());
            // Guards the array index below. A record keeps its position with the top alignment,
            // while the assignment is dropped.
            if (v < 0 || v > 2)
                return Constant ? QStringLiteral("_tavTop") : QString();
            static const char* const names[] = {"_tavTop", "_tavMiddle", "_tavBottom"};
            return QLatin1String(names[v]);
        }
        case F::FontName: return ResourceValue(FontIdentifier());
        case F::FontColor: return TFieldValue::Color(Text ? Text->GetFontColor() : 0);
        case F::VerticalText: return Vertical ? Flag(Vertical->GetVerticalText()) : QString();
        case F::Gradient: return Flag(Colors && Colors->GetGradientVisible());
        case F::GradientOrientation: return Flag(Horizontal);
        case F::GradientStart:
            // Together with the next case this swaps the colours when the direction is reversed,
            // to match the orientation flag.
            return TFieldValue::Color(!Colors ? 0 : Exchanged ? Colors->GetGradientEndColor() : Colors->GetGradientStartColor());
        case F::GradientEnd:
            return TFieldValue::Color(!Colors ? 0 : Exchanged ? Colors->GetGradientStartColor() : Colors->GetGradientEndColor());
        case F::Color: return TFieldValue::Color(Colors ? Colors->GetColor() : 0);
        case F::CornerRadius: {
            // Kinds 1 and 13 use the tables of 3 and 15, and this null removes the row they do not
            // have.
            if (Ordinary == 1 || Ordinary == 13)
                return {};
            IKvCornerRadius* r = Kv<IKvCornerRadius>(Control);
            return TFieldValue::Number(r ? r->GetCornerRadius() : 0);
        }
        case F::Rounded: {
            IKvCornerRadius* r = Kv<IKvCornerRadius>(Control);
            return Flag(r && r->GetRounded());
        }
        case F::PressColEnabled: return Flag(Colors && Colors->GetPressColorEnabled());
        case F::PressColor: return TFieldValue::Color(Colors ? Colors->GetPressColor() : 0);
        case F::PictureName: return ResourceValue(ImageIdentifier());
        case F::PictureType:
            if (IsJpeg())
                return QStringLiteral("1");
            // Neither JPEG nor BMP: a record holds 0, the assignment is left out.
            return IsBmp() || Constant ? QStringLiteral("0") : QString();
        case F::PictureRatio:
            // A JPEG gets ratio 1 at run time whatever the control says, whereas a record takes
            // the ratio of the control.
            if (!Constant && IsJpeg())
                return QStringLiteral("1");
            return IsBmp() || IsJpeg() || Constant ? TFieldValue::Number(Picture ? Picture->GetPictureRatio() : 1) : QString();
        case F::FirstX: return TFieldValue::Number(Rounded(LinePoint(0).x()));
        case F::FirstY: return TFieldValue::Number(Rounded(LinePoint(0).y()));
        case F::SecondX: return TFieldValue::Number(Rounded(LinePoint(1).x()));
        case F::SecondY: return TFieldValue::Number(Rounded(LinePoint(1).y()));
        case F::Checked: {
            IKvChecked* c = Kv<IKvChecked>(Control);
            return Flag(c && c->GetChecked());
        }
        case F::BackgroundColor: {
            IKvBackColor* b = Kv<IKvBackColor>(Control);
            return TFieldValue::Color(b ? b->GetBackColor() : 0);
        }
        case F::Min: return TFieldValue::Number(Bag ? Bag->IntProp(QStringLiteral("MinPos")) : 0);
        case F::Max: return TFieldValue::Number(Bag ? Bag->IntProp(QStringLiteral("MaxPos")) : 0);
        // One source for both fields, so the previous position starts equal to the current one.
        case F::Position: case F::PrevPosition: return TFieldValue::Number(Bag ? Bag->IntProp(QStringLiteral("Position")) : 0);
        case F::ShowPosition: return Flag(Bag && Bag->BoolProp(QStringLiteral("ShowPosition")));
        case F::ShowPercentage: return Flag(Bag && Bag->BoolProp(QStringLiteral("ShowPercentage")));
        case F::Smooth: return Flag(Bag && Bag->BoolProp(QStringLiteral("Smooth")));
        // These two never yield a value here; the writers handle them before asking.
        case F::CaptionText: case F::Events: return {};
        }
        return {};
    }

    // Horizontal alignment: 0..2 by name; a check box or radio button writes left and right only. A constant
    // record keeps its line with "_taLeft" for any other value.
    QString TextAlign() const
    {
        const int v = Text ? int(Text->GetTextAlign()) : 0;
        static const char* const names[] = {"_taLeft", "_taCenter", "_taRight"};
        // For these kinds a centred caption is treated like a value out of range, which at run
        // time means no line at all.
        const bool checkKind = Ordinary == 21 || Ordinary == 22;
        if (v < 0 || v > 2 || (checkKind && v == 1))
            return Constant ? QStringLiteral("_taLeft") : QString();
        return QLatin1String(names[v]);
    }

    QStringList HandlerValues() const
    {
        IKvEvents* e = Kv<IKvEvents>(Control);
        QStringList values;
        // The order up, down, click, press has to match EventFields, since both are read with the
        // same index. An unset handler, or a control without events, becomes "0".
        for (const QString& v : {e ? e->GetOnUp() : QString(), e ? e->GetOnDown() : QString(),
                                 e ? e->GetOnClick() : QString(), e ? e->GetOnPress() : QString()})
            values << (v.isEmpty() ? QStringLiteral("0") : v);
        return values;
    }

    // A reference, as is C below, so the generator and the control snapshot must outlive this
    // object. FontIdentifier fills the generator's font map through it, even from const methods.
    TClassicGen& G;
    QString Screen;
    const TControlSnapshot& C;
    // Passed in by the caller and written as it is; it need not equal the order stored in the
    // snapshot.
    int Order;
    // True for a constant record, false for run-time assignments.
    bool Constant;
    // The kind after OrdinaryKind, so comparisons with 1, 3, 13 or 15 cover the constant kinds 2,
    // 4, 14 and 16 too.
    int Ordinary;
    TDiagramControl* Control = nullptr;
    IKvColors* Colors = nullptr;
    IKvPen* Pen = nullptr;
    IKvTextProperty* Text = nullptr;
    IKvVerticalText* Vertical = nullptr;
    IKvPicture* Picture = nullptr;
    // Gives the progress bar's values by property name; null for controls that are no property
    // bag.
    TKvPropertyBag* Bag = nullptr;
    TDiagramBlock* Block = nullptr;
    // Both are derived from the gradient direction: Exchanged swaps start and end colour,
    // Horizontal gives the orientation flag.
    bool Exchanged = false, Horizontal = false;
};

// Parallel to the list from HandlerValues. The names have no leading dot, which the two writers
// below add themselves.
const char* const EventFields[] = {"OnUpPtr", "OnDownPtr", "OnClickPtr", "OnPressPtr"};

// The four event-pointer lines that end a constant record.
void WriteConstEventPointers(const TObjectValues& v, TLineFile& out)
{
    const TClassicDialect& d = v.G.D;
    const QStringList values = v.HandlerValues();
    const QString comment = d.Basic() ? QStringLiteral("'") : QStringLiteral("//");
    // The separator loses its space for kinds 3 and 15 in Basic, so the comment starts one column
    // earlier there.
    const QString comma = d.Basic() && v.Round() ? QStringLiteral(",") : QStringLiteral(", ");
    const QString gap = d.Pick({.C = "   ", .Pascal = "    ", .Basic = "  "});
    for (int i = 0; i < 4; ++i) {
        QString value = values[i];
        // Pascal and Basic need the address operator before a handler name, but not before the
        // zero of an unset one.
        if (!d.C() && value != QLatin1String("0"))
            value.prepend(u'@');
        QString separator = comma + comment;
        // The record ends here, so no comma may follow. Replacing it by a space keeps the comment
        // in its column: ", //" becomes two spaces and "//".
        if (i == 3)
            separator.replace(u',', u' ');
        out << Nine + PadRight22(value) + separator + gap + v.C.Name + u'.' + QLatin1String(EventFields[i]);
    }
}

// The four event-pointer assignments of a run-time object.
void WriteEventAssignments(const TObjectValues& v, TLineFile& out)
{
    const TClassicDialect& d = v.G.D;
    const QStringList values = v.HandlerValues();
    const QLatin1String indent(d.Pascal() ? "    " : "  ");
    const QLatin1String assign(d.Pascal() ? ":=" : "=");
    const QLatin1String end(d.Basic() ? "" : ";");
    // One less than the widths in WriteRunTimeObjectInit, because the dot is written apart from
    // the field. In C, OnUpPtr has 7 characters and gets 9 spaces, and with the dot that makes 17
    // again.
    const int width = d.C() ? 16 : 20;
    for (int i = 0; i < 4; ++i) {
        const QString& value = values[i];
        const QLatin1String field(EventFields[i]);
        out.Add(indent, v.C.Name, u'.', field);
        out.Pad(width - field.size());
        out.Line(assign, u' ', QLatin1String(d.C() || value == QLatin1String("0") ? "" : "@"), value, end);
    }
}

} // namespace

// Gives the same text as TFieldValue::Color, but as a string of its own for callers outside this
// file. A change of format has to be made in both.
QString Hex565(TColor colour)
{
    static const char digits[] = "0123456789ABCDEF";
    const uint16_t value = ColorToRGB565(colour);
    const char16_t text[] = {u'0', u'x', char16_t(digits[value >> 12]), char16_t(digits[(value >> 8) & 15]),
                             char16_t(digits[(value >> 4) & 15]), char16_t(digits[value & 15])};
    // The explicit length is needed because the array has no terminating zero. The string takes a
    // copy, so the local array may go.
    return QString(reinterpret_cast<const QChar*>(text), 6);
}

QString PadMemberName(const TClassicGen& gen, const QString& member)
{
    // The same columns as the run-time assignments, 17 in C and 21 otherwise, so lines written
    // elsewhere can line up with them.
    return PadRight(member, gen.D.C() ? 17 : 21);
}

QString CaptionText(const TControlSnapshot& control)
{
    IKvTextProperty* t = Kv<IKvTextProperty>(control.Control);
    // Pairs of carriage return and line feed are removed, joining the lines without a space. A
    // single line feed stays in the text. A control without text gives a null string.
    return t ? QString(t->GetText()).remove(QStringLiteral("\r\n")) : QString();
}

int CaptionLength(const TClassicGen& gen, const TControlSnapshot& control)
{
    IKvTextProperty* t = Kv<IKvTextProperty>(control.Control);
    // The longer of the declared maximum and the actual text, so the caption always fits: "Start"
    // with a maximum of 0 gives 5, with a maximum of 10 it gives 10.
    const int n = std::max(t ? t->GetMaxLength() : 0, int(CaptionText(control).size()));
    // Outside C the length is at least 1, while C keeps 0 for an empty caption.
    return !gen.D.C() && n == 0 ? 1 : n;
}

void WriteConstObjectInit(TClassicGen& g, TLineFile& out, const QString& screenName, const TControlSnapshot& control,
                          int order)
{
    const TObjectValues v(g, screenName, control, order, true);
    const auto [rows, count] = ConstRowsOf(v.Ordinary);
    // Leaves before the opening bracket, so a kind without a constant form adds no text at all.
    if (!rows)
        return;
    const TClassicDialect& d = g.D;
    const QString comment = d.Basic() ? QStringLiteral("'") : QStringLiteral("//");
    out << Nine + d.Pick({.C = "{", .Pascal = "(", .Basic = "("});
    for (size_t i = 0; i < count; ++i) {
        const TConstRow& row = rows[i];
        if (row.Field == F::Events) {
            // Supplies its own separators and ends the record without a comma, which is why Events
            // has to be the last row of a table that has it.
            WriteConstEventPointers(v, out);
            continue;
        }
        const TFieldValue value = v.Value(row.Field);
        // The row vanishes together with its comma, and the values after it move up one position.
        // This fits kinds whose record lacks the member.
        if (value.isNull())
            continue;
        QString label = QLatin1String(row.Label);
        if (row.Field == F::Owner)
            label = v.OwnerLabel();
        else if (row.OtherLabel && ((row.Field == F::GradientEnd && v.Exchanged) || (row.Field == F::PictureType && v.IsJpeg())))
            label = QLatin1String(row.OtherLabel);
        // Matters for the line table, the only constant one that does not end in Events. Two
        // spaces replace the comma and its space, so the comments stay aligned.
        const QString comma = i + 1 == count ? QStringLiteral("  ") : QStringLiteral(", ");
        out << Nine + PadRight22(value.Text()) + comma + comment + QStringLiteral("   ") + control.Name + label;
    }
    if (d.C())
        out << Nine + QStringLiteral("};");
    else if (d.Pascal())
        out << Nine + (g.Far ? QStringLiteral("); code; far;") : QStringLiteral("); code;"));
    else
        out << Nine + (g.Far ? QStringLiteral(") code far") : QStringLiteral(") code"));
}

void WriteRunTimeObjectInit(TClassicGen& g, TLineFile& out, const QString& screenName, const TControlSnapshot& control,
                            int order)
{
    const TObjectValues v(g, screenName, control, order, false);
    const auto [rows, count] = RunRowsOf(v.Ordinary);
    if (!rows)
        return;
    const TClassicDialect& d = g.D;
    const QLatin1String indent(d.Pascal() ? "    " : "  ");
    const QLatin1String assign(d.Pascal() ? ":=" : "=");
    // The column is counted from the end of the control's name: in C, ".Left" has 5 characters and
    // is followed by 12 spaces. The signs of one object line up, but those of objects with names
    // of different length do not.
    const int width = d.C() ? 17 : 21;
    const QLatin1String end(d.Basic() ? "" : ";");
    // One assignment, written in place: the body of InitializeObjects is most of a large driver file.
    auto line = [&](QLatin1String member, QStringView value) {
        out.Add(indent, control.Name, member);
        out.Pad(width - member.size());
        out.Line(assign, u' ', value, end);
    };
    // Comes after the check for a table, so an unsupported kind leaves no stray blank line.
    out.Empty();
    for (size_t i = 0; i < count; ++i) {
        const TRunRow& row = rows[i];
        switch (row.Field) {
        case F::Events: WriteEventAssignments(v, out); break;
        case F::Owner: line(v.OwnerMember(), v.Owner()); break;
        case F::CaptionText:
            // Pascal and Basic assign the text to the caption variable as a quoted literal of the
            // language. In C nothing is written here, and only the reference from the Caption row
            // remains.
            if (!d.C())
                line(QLatin1String("_Caption"), QuoteStringLiteralFor(d.Language, CaptionText(control)));
            break;
        default: {
            const TFieldValue value = v.Value(row.Field);
            if (value.isNull())
                break;
            // Basic uses the member name ".Left_" for the left edge, while the other languages
            // take it from the table. The extra character is included in the padding, so the
            // column holds.
            line(QLatin1String(row.Field == F::Left && d.Basic() ? ".Left_" : row.Member), value.View());
        }
        }
    }
}
