// The draw routines of labels, images, circles, boxes, rounded boxes and lines, ordinary and constant (${C}
// "C"). Circles, boxes and rounded boxes paint once in their press colours after a press (gradient colours
// exchanged) and consume the press mark; labels, images and lines neither read nor clear it.
#include "gen_classic/DrawRoutines.h"

#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"

#include "emit/EmitEnv.h"

namespace {

// --------------------------------------------------------------------------------------------------- Label

const char* const LabelC = R"tpl(

void Draw${C}Label(T${C}Label *ALabel) {
  if (ALabel->Visible != 0) {
    if (ALabel->VerticalText != 0)
      ${F}(ALabel->FontName, ALabel->Font_Color, FO_VERTICAL_COLUMN${S});
    else
      ${F}(ALabel->FontName, ALabel->Font_Color, FO_HORIZONTAL${S});
    ${P}Write_${K}Text(ALabel->Caption, ALabel->Left, ALabel->Top);
  }
}
)tpl";

// The font call comes before the write because the text routine draws with the font, colour and
// direction set last. The first branch of the if ends without a semicolon, as Pascal requires
// before else.
const char* const LabelPascal = R"tpl(

procedure Draw${C}Label(ALabel : ^T${C}Label);
  begin
    if (ALabel^.Visible <> 0) then
      begin
        if (ALabel^.VerticalText <> 0) then
          ${F}(ALabel^.FontName, ALabel^.Font_Color, FO_VERTICAL_COLUMN${S})
        else
          ${F}(ALabel^.FontName, ALabel^.Font_Color, FO_HORIZONTAL${S});
        ${P}Write_${K}Text(ALabel^.Caption, ALabel^.Left, ALabel^.Top);
      end;
  end;
)tpl";

// The Basic texts name the left edge Left_ where C and Pascal use Left, so the record declared for
// Basic must use that name too. An invisible label returns before the font call and leaves the
// current font as it was.
const char* const LabelBasic = R"tpl(

sub procedure Draw${C}Label(dim ALabel as ^T${C}Label)
  if (ALabel^.Visible <> 0) then
    if (ALabel^.VerticalText <> 0) then
      ${F}(ALabel^.FontName, ALabel^.Font_Color, FO_VERTICAL_COLUMN${S})
    else
      ${F}(ALabel^.FontName, ALabel^.Font_Color, FO_HORIZONTAL${S})
    end if
    ${P}Write_${K}Text(ALabel^.Caption, ALabel^.Left_, ALabel^.Top)
  end if
end sub
)tpl";

// --------------------------------------------------------------------------------------------------- Image
// Flags: ext (resources in external memory), bmp and jpeg (the kinds of pictures written as resources),
// typed (both kinds: each call under its type test, ${X} two blanks deeper), none (no picture at all).

const char* const ImageC = R"tpl(

void Draw${C}Image(T${C}Image *AImage) {
  if (AImage->Visible != 0) {
@ext:    ${P}Ext_Image(AImage->Left, AImage->Top, AImage->Picture_Name, AImage->Picture_Ratio);
@typed:    if (AImage->Picture_Type == 0)
@bmp:    ${X}${I}(AImage->Left, AImage->Top, AImage->Picture_Name, AImage->Picture_Ratio);
@typed:    if (AImage->Picture_Type == 1)
@jpeg:    ${X}${I}_Jpeg(AImage->Left, AImage->Top, AImage->Picture_Name);
@none:    // No images found in Project
  }
}
)tpl";

// Each type test governs only the single call after it, without begin and end. It may therefore be
// written only together with that call; alone it would take the next statement as its body.
const char* const ImagePascal = R"tpl(

procedure Draw${C}Image(AImage : ^T${C}Image);
  begin
    if (AImage^.Visible <> 0) then
      begin
@ext:        ${P}Ext_Image(AImage^.Left, AImage^.Top, AImage^.Picture_Name, AImage^.Picture_Ratio);
@typed:        if (AImage^.Picture_Type = 0) then
@bmp:        ${X}${I}(AImage^.Left, AImage^.Top, AImage^.Picture_Name, AImage^.Picture_Ratio);
@typed:        if (AImage^.Picture_Type = 1) then
@jpeg:        ${X}${I}_Jpeg(AImage^.Left, AImage^.Top, AImage^.Picture_Name);
@none:    // No images found in Project
      end;
  end;
)tpl";

// Basic closes each type test with its own "end if", so these lines carry the typed flag as well
// and vanish with the test. The JPEG call passes no Picture_Ratio, unlike the bitmap and external
// calls.
const char* const ImageBasic = R"tpl(

sub procedure Draw${C}Image(dim AImage as ^T${C}Image)
  if (AImage^.Visible <> 0) then
@ext:    ${P}Ext_Image(AImage^.Left_, AImage^.Top, AImage^.Picture_Name, AImage^.Picture_Ratio)
@typed:    if (AImage^.Picture_Type = 0) then
@bmp:    ${X}${I}(AImage^.Left_, AImage^.Top, AImage^.Picture_Name, AImage^.Picture_Ratio)
@typed:    end if
@typed:    if (AImage^.Picture_Type = 1) then
@jpeg:    ${X}${I}_Jpeg(AImage^.Left_, AImage^.Top, AImage^.Picture_Name)
@typed:    end if
@none:    ' No images found in Project
  end if
end sub
)tpl";

// -------------------------------------------------------------------------------------------------- Circle

const char* const CircleC = R"tpl(

void Draw${C}Circle(T${C}Circle *ACircle) {
  if (ACircle->Visible != 0) {
    if (object_pressed == 1) {
      object_pressed = 0;
      ${P}Set_Brush(ACircle->Transparent, ACircle->Press_Color, ACircle->Gradient, ACircle->Gradient_Orientation,
                    ACircle->Gradient_End_Color, ACircle->Gradient_Start_Color);
    }
    else {
      ${P}Set_Brush(ACircle->Transparent, ACircle->Color, ACircle->Gradient, ACircle->Gradient_Orientation,
                    ACircle->Gradient_Start_Color, ACircle->Gradient_End_Color);
    }
    ${P}Set_Pen(ACircle->Pen_Color, ACircle->Pen_Width);
    ${P}Circle(ACircle->Left + ACircle->Radius,
               ACircle->Top + ACircle->Radius,
               ACircle->Radius);
  }
}
)tpl";

// The record stores the corner of the enclosing square, while the library wants the centre: Left
// 10 and Radius 20 give a centre at 30. Brush and pen are set before the shape because the library
// paints with the ones set last.
const char* const CirclePascal = R"tpl(

procedure Draw${C}Circle(ACircle : ^T${C}Circle);
  begin
    if (ACircle^.Visible <> 0) then
      begin
        if object_pressed = 1 then
          begin
            object_pressed := 0;
            ${P}Set_Brush(ACircle^.Transparent, ACircle^.Press_Color, ACircle^.Gradient, ACircle^.Gradient_Orientation,
                          ACircle^.Gradient_End_Color, ACircle^.Gradient_Start_Color);
          end
        else
          ${P}Set_Brush(ACircle^.Transparent, ACircle^.Color, ACircle^.Gradient, ACircle^.Gradient_Orientation,
                        ACircle^.Gradient_Start_Color, ACircle^.Gradient_End_Color);
        ${P}Set_Pen(ACircle^.Pen_Color, ACircle^.Pen_Width);
        ${P}Circle(ACircle^.Left + ACircle^.Radius,
                   ACircle^.Top + ACircle^.Radius,
                   ACircle^.Radius);
      end;
  end;
)tpl";

// object_pressed is one mark shared by all objects. It is cleared as soon as it is read, so that
// the next shape drawn gets its normal colours. The test lies inside the Visible check, so an
// invisible circle leaves the mark standing.
const char* const CircleBasic = R"tpl(

sub procedure Draw${C}Circle(dim ACircle as ^T${C}Circle)
  if (ACircle^.Visible <> 0) then
    if object_pressed = 1 then
      object_pressed = 0
      ${P}Set_Brush(ACircle^.Transparent, ACircle^.Press_Color, ACircle^.Gradient, ACircle^.Gradient_Orientation,
                    ACircle^.Gradient_End_Color, ACircle^.Gradient_Start_Color)
    else
      ${P}Set_Brush(ACircle^.Transparent, ACircle^.Color, ACircle^.Gradient, ACircle^.Gradient_Orientation,
                    ACircle^.Gradient_Start_Color, ACircle^.Gradient_End_Color)
    end if
    ${P}Set_Pen(ACircle^.Pen_Color, ACircle^.Pen_Width)
    ${P}Circle(ACircle^.Left_ + ACircle^.Radius,
               ACircle^.Top + ACircle^.Radius,
               ACircle^.Radius)
  end if
end sub
)tpl";

// ----------------------------------------------------------------------------------------------------- Box

const char* const BoxC = R"tpl(

void Draw${C}Box(T${C}Box *ABox) {
  if (ABox->Visible != 0) {
    if (object_pressed == 1) {
      object_pressed = 0;
      ${P}Set_Brush(ABox->Transparent, ABox->Press_Color, ABox->Gradient, ABox->Gradient_Orientation, ABox->Gradient_End_Color, ABox->Gradient_Start_Color);
    }
    else {
      ${P}Set_Brush(ABox->Transparent, ABox->Color, ABox->Gradient, ABox->Gradient_Orientation, ABox->Gradient_Start_Color, ABox->Gradient_End_Color);
    }
    ${P}Set_Pen(ABox->Pen_Color, ABox->Pen_Width);
    ${P}Rectangle(ABox->Left, ABox->Top, ABox->Left + ABox->Width - 1, ABox->Top + ABox->Height - 1);
  }
}
)tpl";

// Rectangle takes corner points that belong to the shape, hence the - 1: Left 10 and Width 50 give
// a right edge of 59, which is 50 pixels counted from 10. The same holds for Top and Height.
const char* const BoxPascal = R"tpl(

procedure Draw${C}Box(ABox : ^T${C}Box);
  begin
    if (ABox^.Visible <> 0) then
      begin
        if object_pressed = 1 then
          begin
            object_pressed := 0;
            ${P}Set_Brush(ABox^.Transparent, ABox^.Press_Color, ABox^.Gradient, ABox^.Gradient_Orientation, ABox^.Gradient_End_Color, ABox^.Gradient_Start_Color);
          end
        else
          ${P}Set_Brush(ABox^.Transparent, ABox^.Color, ABox^.Gradient, ABox^.Gradient_Orientation, ABox^.Gradient_Start_Color, ABox^.Gradient_End_Color);
        ${P}Set_Pen(ABox^.Pen_Color, ABox^.Pen_Width);
        ${P}Rectangle(ABox^.Left, ABox^.Top, ABox^.Left + ABox^.Width - 1, ABox^.Top + ABox^.Height - 1);
      end;
  end;
)tpl";

// In the pressed branch the end colour is passed in the place of the start colour and the other
// way round, so the gradient runs reversed. Press_Color replaces only the plain Color;
// Transparent, the orientation and the pen are the same in both states.
const char* const BoxBasic = R"tpl(

sub procedure Draw${C}Box(dim ABox as ^T${C}Box)
  if (ABox^.Visible <> 0) then
    if object_pressed = 1 then
      object_pressed = 0
      ${P}Set_Brush(ABox^.Transparent, ABox^.Press_Color, ABox^.Gradient, ABox^.Gradient_Orientation, ABox^.Gradient_End_Color, ABox^.Gradient_Start_Color)
    else
      ${P}Set_Brush(ABox^.Transparent, ABox^.Color, ABox^.Gradient, ABox^.Gradient_Orientation, ABox^.Gradient_Start_Color, ABox^.Gradient_End_Color)
    end if
    ${P}Set_Pen(ABox^.Pen_Color, ABox^.Pen_Width)
    ${P}Rectangle(ABox^.Left_, ABox^.Top, ABox^.Left_ + ABox^.Width - 1, ABox^.Top + ABox^.Height - 1)
  end if
end sub
)tpl";

// --------------------------------------------------------------------------------------------- Rounded box

const char* const RoundBoxC = R"tpl(

void Draw${C}RoundBox(T${C}Box_Round *Around_box) {
  if (Around_box->Visible != 0) {
    if (object_pressed == 1) {
      object_pressed = 0;
      ${P}Set_Brush(Around_box->Transparent, Around_box->Press_Color, Around_box->Gradient, Around_box->Gradient_Orientation,
                    Around_box->Gradient_End_Color, Around_box->Gradient_Start_Color);
    }
    else {
      ${P}Set_Brush(Around_box->Transparent, Around_box->Color, Around_box->Gradient, Around_box->Gradient_Orientation,
                    Around_box->Gradient_Start_Color, Around_box->Gradient_End_Color);
    }
    ${P}Set_Pen(Around_box->Pen_Color, Around_box->Pen_Width);
    ${P}Rectangle_Round_Edges(Around_box->Left + 1, Around_box->Top + 1,
      Around_box->Left + Around_box->Width - 2,
      Around_box->Top + Around_box->Height - 2, Around_box->Corner_Radius);
  }
}
)tpl";

// The rounded box is drawn one pixel inside its bounds on each side: Left 10 and Width 50 give
// edges at 11 and 58, where a plain box would reach from 10 to 59. The last call needs no
// semicolon, since Pascal only separates statements and an end follows.
const char* const RoundBoxPascal = R"tpl(

procedure Draw${C}RoundBox(Around_box : ^T${C}Box_Round);
  begin
    if (Around_box^.Visible <> 0) then
      begin
        if object_pressed = 1 then
          begin
            object_pressed := 0;
            ${P}Set_Brush(Around_box^.Transparent, Around_box^.Press_Color, Around_box^.Gradient, Around_box^.Gradient_Orientation,
                          Around_box^.Gradient_End_Color, Around_box^.Gradient_Start_Color);
          end
        else
          ${P}Set_Brush(Around_box^.Transparent, Around_box^.Color, Around_box^.Gradient, Around_box^.Gradient_Orientation,
                        Around_box^.Gradient_Start_Color, Around_box^.Gradient_End_Color);
        ${P}Set_Pen(Around_box^.Pen_Color, Around_box^.Pen_Width);
        ${P}Rectangle_Round_Edges(Around_box^.Left + 1, Around_box^.Top + 1,
                                  Around_box^.Left + Around_box^.Width - 2,
                                  Around_box^.Top + Around_box^.Height - 2, Around_box^.Corner_Radius)
      end;
  end;
)tpl";

// The record type is named Box_Round but the routine RoundBox, so both orders of the words are
// right here. The draw-step table in DrawScreen.cpp builds its call from the second form, and the
// two must stay in step.
const char* const RoundBoxBasic = R"tpl(

sub procedure Draw${C}RoundBox(dim Around_box as ^T${C}Box_Round)
  if (Around_box^.Visible <> 0) then
    if object_pressed = 1 then
      object_pressed = 0
      ${P}Set_Brush(Around_box^.Transparent, Around_box^.Press_Color, Around_box^.Gradient, Around_box^.Gradient_Orientation,
                    Around_box^.Gradient_End_Color, Around_box^.Gradient_Start_Color)
    else
      ${P}Set_Brush(Around_box^.Transparent, Around_box^.Color, Around_box^.Gradient, Around_box^.Gradient_Orientation,
                    Around_box^.Gradient_Start_Color, Around_box^.Gradient_End_Color)
    end if
    ${P}Set_Pen(Around_box^.Pen_Color, Around_box^.Pen_Width)
    ${P}Rectangle_Round_Edges(Around_box^.Left_ + 1, Around_box^.Top + 1,
                              Around_box^.Left_ + Around_box^.Width - 2,
                              Around_box^.Top + Around_box^.Height - 2, Around_box^.Corner_Radius)
  end if
end sub
)tpl";

// ---------------------------------------------------------------------------------------------------- Line

const char* const LineC = R"tpl(

void Draw${C}Line(T${C}Line *Aline) {
  if (Aline->Visible != 0) {
    ${P}Set_Pen(Aline->Color, Aline->Pen_Width);
    ${P}Line(Aline->First_Point_X, Aline->First_Point_Y, Aline->Second_Point_X, Aline->Second_Point_Y);
  }
}
)tpl";

// Both end points are stored as display coordinates, so nothing is computed from a width or
// height. Only the pen is set, as a line has no area for a brush to fill.
const char* const LinePascal = R"tpl(

procedure Draw${C}Line(Aline : ^T${C}Line);
  begin
    if (Aline^.Visible <> 0) then
      begin
        ${P}Set_Pen(Aline^.Color, Aline^.Pen_Width);
        ${P}Line(Aline^.First_Point_X, Aline^.First_Point_Y, Aline^.Second_Point_X, Aline^.Second_Point_Y);
      end;
  end;
)tpl";

// The end points have the same names in all three languages, so this text has no field with a
// trailing underscore. The line's own Color goes to the pen, where the other shapes use Pen_Color.
const char* const LineBasic = R"tpl(

sub procedure Draw${C}Line(dim Aline as ^T${C}Line)
  if (Aline^.Visible <> 0) then
    ${P}Set_Pen(Aline^.Color, Aline^.Pen_Width)
    ${P}Line(Aline^.First_Point_X, Aline^.First_Point_Y, Aline^.Second_Point_X, Aline^.Second_Point_Y)
  end if
end sub
)tpl";


} // namespace

// Writes DrawLabel or, with constant set, DrawCLabel for the TCLabel record. The shared values
// supply everything the text needs, including the text routine's prefix, so the two forms cannot
// drift apart.
void WriteDrawLabel(const TClassicGen& g, TLineFile& out, bool constant)
{
    WriteTemplate(out, g.D, {.C = LabelC, .Pascal = LabelPascal, .Basic = LabelBasic}, DrawRoutineValues(g, constant));
}

// Writes the image routine in one of five forms: an external call, bitmaps only, JPEGs only, both
// under type tests, or just a remark when there are no pictures. The project's pictures decide,
// not the single image object.
void WriteDrawImage(const TClassicGen& g, TLineFile& out, bool constant)
{
    // A copy that can be changed, because the picture flags and X belong to this text alone and
    // are not among the shared values.
    TTemplateValues values = DrawRoutineValues(g, constant);
    // With resources in external memory one call serves all pictures, so bmp and jpeg are forced
    // off below, even if the project holds both kinds.
    const bool external = FieldChecked(g.Env, QStringLiteral("BinaryRB"));
    const bool bmp = !external && g.HasBmpImages;
    const bool jpeg = !external && g.HasJpegImages;
    // At least one of ext, bmp, jpeg and none is set, so the visible branch never comes out
    // without a line. Bitmaps alone give bmp only, and the call then stands without a test of
    // Picture_Type. Bitmaps and JPEGs together also set typed, and X indents both calls by two
    // blanks under their tests.
    values.Flag(QStringLiteral("ext"), external)
        .Flag(QStringLiteral("bmp"), bmp)
        .Flag(QStringLiteral("jpeg"), jpeg)
        .Flag(QStringLiteral("typed"), bmp && jpeg)
        .Flag(QStringLiteral("none"), !external && !bmp && !jpeg)
        .Set(QStringLiteral("X"), bmp && jpeg ? QStringLiteral("  ") : QString());
    WriteTemplate(out, g.D, {.C = ImageC, .Pascal = ImagePascal, .Basic = ImageBasic}, values);
}

// The constant flag changes the routine and record names through ${C}; the press handling and the
// geometry are the same in both forms.
void WriteDrawCircle(const TClassicGen& g, TLineFile& out, bool constant)
{
    WriteTemplate(out, g.D, {.C = CircleC, .Pascal = CirclePascal, .Basic = CircleBasic}, DrawRoutineValues(g, constant));
}

// The three language texts must be changed together: the project's language picks one of them, so
// a change made in only one would make the same project behave differently in another language.
void WriteDrawBox(const TClassicGen& g, TLineFile& out, bool constant)
{
    WriteTemplate(out, g.D, {.C = BoxC, .Pascal = BoxPascal, .Basic = BoxBasic}, DrawRoutineValues(g, constant));
}

// Takes the corner radius straight from the record; nothing here or in the text limits it to half
// of the width or height.
void WriteDrawRoundBox(const TClassicGen& g, TLineFile& out, bool constant)
{
    WriteTemplate(out, g.D, {.C = RoundBoxC, .Pascal = RoundBoxPascal, .Basic = RoundBoxBasic}, DrawRoutineValues(g, constant));
}

// Needs only the library prefix and ${C} from the shared values; the font and image slots have no
// place in its text.
void WriteDrawLine(const TClassicGen& g, TLineFile& out, bool constant)
{
    WriteTemplate(out, g.D, {.C = LineC, .Pascal = LinePascal, .Basic = LineBasic}, DrawRoutineValues(g, constant));
}
