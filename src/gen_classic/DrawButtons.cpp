// The draw routines of buttons, rounded buttons and circle buttons, ordinary and constant (${C} "C"): skip an
// invisible object, brush in the press colours once after a press (gradient colours exchanged) or in the
// normal ones, outline, caption font by writing direction, measure the caption, place it by the alignments and
// write it. The internal controller measures into local caption sizes by address.
#include "gen_classic/DrawRoutines.h"

#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"

namespace {

// ---------------------------------------------------------------------------------------------------- Button

const char* const ButtonC = R"tpl(
void Draw${C}Button(T${C}Button *Abutton) {
unsigned int ALeft, ATop;
@tiva:unsigned int caption_length, caption_height;
  if (Abutton->Visible != 0) {
    if (object_pressed == 1) {
      object_pressed = 0;
      ${P}Set_Brush(Abutton->Transparent, Abutton->Press_Color, Abutton->Gradient, Abutton->Gradient_Orientation, Abutton->Gradient_End_Color, Abutton->Gradient_Start_Color);
    }
    else {
      ${P}Set_Brush(Abutton->Transparent, Abutton->Color, Abutton->Gradient, Abutton->Gradient_Orientation, Abutton->Gradient_Start_Color, Abutton->Gradient_End_Color);
    }
    ${P}Set_Pen(Abutton->Pen_Color, Abutton->Pen_Width);
    ${P}Rectangle(Abutton->Left, Abutton->Top, Abutton->Left + Abutton->Width - 1, Abutton->Top + Abutton->Height - 1);
    if (Abutton->VerticalText != 0)
      ${F}(Abutton->FontName, Abutton->Font_Color, FO_VERTICAL_COLUMN${S});
    else
      ${F}(Abutton->FontName, Abutton->Font_Color, FO_HORIZONTAL${S});
@!tiva:    ${P}Write_${K}Text_Return_Pos(Abutton->Caption, Abutton->Left, Abutton->Top);
@tiva:    ${CL} = 0;
@tiva:    ${CH} = 0;
@tiva:    ${P}Write_${K}Text_Return_Pos(Abutton->Caption, &${CL}, &${CH});
    if (Abutton->TextAlign == _taLeft)
      ALeft = Abutton->Left + 4;
    else if (Abutton->TextAlign == _taCenter)
      ALeft = Abutton->Left + (Abutton->Width - ${CL}) / 2;
    else if (Abutton->TextAlign == _taRight)
      ALeft = Abutton->Left + Abutton->Width - ${CL} - 4;

    if (Abutton->TextAlignVertical == _tavTop)
      ATop = Abutton->Top + 4;
    else if (Abutton->TextAlignVertical == _tavMiddle)
      ATop = Abutton->Top + ((Abutton->Height - ${CH}) / 2);
    else if (Abutton->TextAlignVertical == _tavBottom)
      ATop = Abutton->Top + (Abutton->Height - ${CH} - 4);

    ${P}Write_${K}Text(Abutton->Caption, ALeft, ATop);
  }
}
)tpl";

// Pascal counterpart of ButtonC, with the same drawing order and the same arithmetic through div.
// The caption is placed inside the button's own box: with Left 10, Width 100 and a caption 40
// wide, left alignment gives 14, centre gives 10 + (100 - 40) div 2 = 40 and right gives 10 + 100
// - 40 - 4 = 66. The outline ends at 10 + 100 - 1 = 109, the last column of the button. Within
// each if chain just the closing branch carries a semicolon, because Pascal does not accept one in
// front of else.
const char* const ButtonPascal = R"tpl(
procedure Draw${C}Button(Abutton : ^T${C}Button);
var ALeft, ATop : word;
@tiva:var caption_length, caption_height : word;
  begin
    if (Abutton^.Visible <> 0) then
      begin
        if object_pressed = 1 then
          begin
            object_pressed := 0;
            ${P}Set_Brush(Abutton^.Transparent, Abutton^.Press_Color, Abutton^.Gradient, Abutton^.Gradient_Orientation, Abutton^.Gradient_End_Color, Abutton^.Gradient_Start_Color);
          end
        else
          ${P}Set_Brush(Abutton^.Transparent, Abutton^.Color, Abutton^.Gradient, Abutton^.Gradient_Orientation, Abutton^.Gradient_Start_Color, Abutton^.Gradient_End_Color);
        ${P}Set_Pen(Abutton^.Pen_Color, Abutton^.Pen_Width);
        ${P}Rectangle(Abutton^.Left, Abutton^.Top, Abutton^.Left + Abutton^.Width - 1, Abutton^.Top + Abutton^.Height - 1);
        if (Abutton^.VerticalText <> 0) then
          ${F}(Abutton^.FontName, Abutton^.Font_Color, FO_VERTICAL_COLUMN${S})
        else
          ${F}(Abutton^.FontName, Abutton^.Font_Color, FO_HORIZONTAL${S});
@!tiva:        ${P}Write_${K}Text_Return_Pos(Abutton^.Caption, Abutton^.Left, Abutton^.Top);
@tiva:        ${CL} := 0;
@tiva:        ${CH} := 0;
@tiva:        ${P}Write_${K}Text_Return_Pos(Abutton^.Caption, @${CL}, @${CH});
        if (Abutton^.TextAlign = _taLeft) then
          ALeft := Abutton^.Left + 4
        else if (Abutton^.TextAlign = _taCenter) then
          ALeft := Abutton^.Left + (Abutton^.Width - ${CL}) div 2
        else if (Abutton^.TextAlign = _taRight) then
          ALeft := Abutton^.Left + Abutton^.Width - ${CL} - 4;

        if (Abutton^.TextAlignVertical = _tavTop) then
          ATop := Abutton^.Top + 4
        else if (Abutton^.TextAlignVertical = _tavMiddle) then
          ATop := Abutton^.Top + ((Abutton^.Height - ${CH}) div 2)
        else if (Abutton^.TextAlignVertical = _tavBottom) then
          ATop := Abutton^.Top + Abutton^.Height - ${CH} - 4;

        ${P}Write_${K}Text(Abutton^.Caption, ALeft, ATop);
      end;
  end;
)tpl";

// Basic has no semicolons or braces, so each alignment chain is a set of nested ifs, and its three
// tests need three end if lines; a fourth alignment would need a fourth. The record field is
// spelled Left_ here but Left in the C and Pascal texts, so expressions cannot be copied between
// them unchanged. Vertical placement with Top 20, Height 30 and a caption 12 high: top gives 24,
// middle gives 20 + (30 - 12) div 2 = 29 and bottom gives 20 + 30 - 12 - 4 = 34.
const char* const ButtonBasic = R"tpl(
sub procedure Draw${C}Button(dim Abutton as ^T${C}Button)
dim ALeft, ATop as word
@tiva:dim caption_length, caption_height as word
  if (Abutton^.Visible <> 0) then
    if object_pressed = 1 then
      object_pressed = 0
      ${P}Set_Brush(Abutton^.Transparent, Abutton^.Press_Color, Abutton^.Gradient, Abutton^.Gradient_Orientation, Abutton^.Gradient_End_Color, Abutton^.Gradient_Start_Color)
    else
      ${P}Set_Brush(Abutton^.Transparent, Abutton^.Color, Abutton^.Gradient, Abutton^.Gradient_Orientation, Abutton^.Gradient_Start_Color, Abutton^.Gradient_End_Color)
    end if
    ${P}Set_Pen(Abutton^.Pen_Color, Abutton^.Pen_Width)
    ${P}Rectangle(Abutton^.Left_, Abutton^.Top, Abutton^.Left_ + Abutton^.Width - 1, Abutton^.Top + Abutton^.Height - 1)
    if (Abutton^.VerticalText <> 0) then
      ${F}(Abutton^.FontName, Abutton^.Font_Color, FO_VERTICAL_COLUMN${S})
    else
      ${F}(Abutton^.FontName, Abutton^.Font_Color, FO_HORIZONTAL${S})
    end if
@!tiva:    ${P}Write_${K}Text_Return_Pos(Abutton^.Caption, Abutton^.Left_, Abutton^.Top)
@tiva:    ${CL} = 0
@tiva:    ${CH} = 0
@tiva:    ${P}Write_${K}Text_Return_Pos(Abutton^.Caption, @${CL}, @${CH})
    if (Abutton^.TextAlign = _taLeft) then
      ALeft = Abutton^.Left_ + 4
      else if (Abutton^.TextAlign = _taCenter) then
        ALeft = Abutton^.Left_ + (Abutton^.Width - ${CL}) div 2
        else if (Abutton^.TextAlign = _taRight) then
          ALeft = Abutton^.Left_ + Abutton^.Width - ${CL} - 4
        end if
      end if
    end if

    if (Abutton^.TextAlignVertical = _tavTop) then
      ATop = Abutton^.Top + 4
      else if (Abutton^.TextAlignVertical = _tavMiddle) then
        ATop = Abutton^.Top + ((Abutton^.Height - ${CH}) div 2)
        else if (Abutton^.TextAlignVertical = _tavBottom) then
          ATop = Abutton^.Top + Abutton^.Height - ${CH} - 4
        end if
      end if
    end if

    ${P}Write_${K}Text(Abutton^.Caption, ALeft, ATop)
  end if
end sub
)tpl";

// ------------------------------------------------------------------------------------------- Rounded button

const char* const RoundButtonC = R"tpl(

void Draw${C}RoundButton(T${C}Button_Round *Around_button) {
unsigned int ALeft, ATop;
@tiva:unsigned int caption_length, caption_height;
  if (Around_button->Visible != 0) {
    if (object_pressed == 1) {
      object_pressed = 0;
      ${P}Set_Brush(Around_button->Transparent, Around_button->Press_Color, Around_button->Gradient, Around_button->Gradient_Orientation,
                    Around_button->Gradient_End_Color, Around_button->Gradient_Start_Color);
    }
    else {
      ${P}Set_Brush(Around_button->Transparent, Around_button->Color, Around_button->Gradient, Around_button->Gradient_Orientation,
                    Around_button->Gradient_Start_Color, Around_button->Gradient_End_Color);
    }
    ${P}Set_Pen(Around_button->Pen_Color, Around_button->Pen_Width);
    ${P}Rectangle_Round_Edges(Around_button->Left + 1, Around_button->Top + 1,
      Around_button->Left + Around_button->Width - 2,
      Around_button->Top + Around_button->Height - 2, Around_button->Corner_Radius);
    if (Around_button->VerticalText != 0)
      ${F}(Around_button->FontName, Around_button->Font_Color, FO_VERTICAL_COLUMN${S});
    else
      ${F}(Around_button->FontName, Around_button->Font_Color, FO_HORIZONTAL${S});
@!tiva:    ${P}Write_${K}Text_Return_Pos(Around_button->Caption, Around_button->Left, Around_button->Top);
@tiva:    ${CL} = 0;
@tiva:    ${CH} = 0;
@tiva:    ${P}Write_${K}Text_Return_Pos(Around_button->Caption, &${CL}, &${CH});
    if (Around_button->TextAlign == _taLeft)
      ALeft = Around_button->Left + 4;
    else if (Around_button->TextAlign == _taCenter)
      ALeft = Around_button->Left + (Around_button->Width - ${CL}) / 2;
    else if (Around_button->TextAlign == _taRight)
      ALeft = Around_button->Left + Around_button->Width - ${CL} - 4;

    if (Around_button->TextAlignVertical == _tavTop)
      ATop = Around_button->Top + 3;
    else if (Around_button->TextAlignVertical == _tavMiddle)
      ATop = Around_button->Top + (Around_button->Height - ${CH}) / 2;
    else if (Around_button->TextAlignVertical == _tavBottom)
      ATop  = Around_button->Top + Around_button->Height - ${CH} - 4;

    ${P}Write_${K}Text(Around_button->Caption, ALeft, ATop);
  }
}
)tpl";

// The rounded outline is drawn one pixel inside the button's box on every side: Left 10 and Width
// 100 give columns 11 to 10 + 100 - 2 = 108, where the plain button uses 10 to 109. The caption is
// still placed from the full Left, Top, Width and Height, so the inset does not shift it. The top
// margin is 3 and the bottom margin 4: with Top 20, Height 40 and a caption 12 high, top gives 23,
// middle 34 and bottom 20 + 40 - 12 - 4 = 44.
const char* const RoundButtonPascal = R"tpl(

procedure Draw${C}RoundButton(Around_button : ^T${C}Button_Round);
var ALeft, ATop : word;
@tiva:var caption_length, caption_height : word;
  begin
    if (Around_button^.Visible <> 0) then
      begin
        if (object_pressed = 1) then
          begin
            object_pressed := 0;
            ${P}Set_Brush(Around_button^.Transparent, Around_button^.Press_Color, Around_button^.Gradient, Around_button^.Gradient_Orientation,
                          Around_button^.Gradient_End_Color, Around_button^.Gradient_Start_Color);
          end
        else
          ${P}Set_Brush(Around_button^.Transparent, Around_button^.Color, Around_button^.Gradient, Around_button^.Gradient_Orientation,
                        Around_button^.Gradient_Start_Color, Around_button^.Gradient_End_Color);
        ${P}Set_Pen(Around_button^.Pen_Color, Around_button^.Pen_Width);
        ${P}Rectangle_Round_Edges(Around_button^.Left + 1, Around_button^.Top + 1,
                                  Around_button^.Left + Around_button^.Width - 2,
                                  Around_button^.Top + Around_button^.Height - 2, Around_button^.Corner_Radius);
        if (Around_button^.VerticalText <> 0) then
          ${F}(Around_button^.FontName, Around_button^.Font_Color, FO_VERTICAL_COLUMN${S})
        else
          ${F}(Around_button^.FontName, Around_button^.Font_Color, FO_HORIZONTAL${S});
@!tiva:        ${P}Write_${K}Text_Return_Pos(Around_button^.Caption, Around_button^.Left, Around_button^.Top);
@tiva:        ${CL} := 0;
@tiva:        ${CH} := 0;
@tiva:        ${P}Write_${K}Text_Return_Pos(Around_button^.Caption, @${CL}, @${CH});
        if (Around_button^.TextAlign = _taLeft) then
          ALeft := Around_button^.Left + 4
        else if (Around_button^.TextAlign = _taCenter) then
          ALeft := Around_button^.Left + (Around_button^.Width - ${CL}) div 2
        else if (Around_button^.TextAlign = _taRight) then
          ALeft := Around_button^.Left + Around_button^.Width - ${CL} - 4;

        if (Around_button^.TextAlignVertical = _tavTop) then
          ATop := Around_button^.Top + 3
        else if (Around_button^.TextAlignVertical = _tavMiddle) then
          ATop := Around_button^.Top + (Around_button^.Height - ${CH}) div 2
        else if (Around_button^.TextAlignVertical = _tavBottom) then
          ATop := Around_button^.Top + Around_button^.Height - ${CH} - 4;

        ${P}Write_${K}Text(Around_button^.Caption, ALeft, ATop);
      end;
  end;
)tpl";

// The order of steps matters. The Visible test encloses everything, so a hidden button leaves
// object_pressed as it was. A visible one resets it before choosing the brush, so the press
// colours apply to one drawing and the next object gets its normal ones. The font is set before
// the caption is measured, since its size depends on font and direction, and the measured size
// must be known before ALeft and ATop are worked out. On the @tiva path both sizes are zeroed
// first and then passed by address to the measuring call.
const char* const RoundButtonBasic = R"tpl(

sub procedure Draw${C}RoundButton(dim Around_button as ^T${C}Button_Round)
dim ALeft, ATop as word
@tiva:dim caption_length, caption_height as word
  if (Around_button^.Visible <> 0) then
    if (object_pressed = 1) then
      object_pressed = 0
      ${P}Set_Brush(Around_button^.Transparent, Around_button^.Press_Color, Around_button^.Gradient, Around_button^.Gradient_Orientation,
                    Around_button^.Gradient_End_Color, Around_button^.Gradient_Start_Color)
    else
      ${P}Set_Brush(Around_button^.Transparent, Around_button^.Color, Around_button^.Gradient, Around_button^.Gradient_Orientation,
                    Around_button^.Gradient_Start_Color, Around_button^.Gradient_End_Color)
    end if
    ${P}Set_Pen(Around_button^.Pen_Color, Around_button^.Pen_Width)
    ${P}Rectangle_Round_Edges(Around_button^.Left_ + 1, Around_button^.Top + 1,
                              Around_button^.Left_ + Around_button^.Width - 2,
                              Around_button^.Top + Around_button^.Height - 2, Around_button^.Corner_Radius)
    if (Around_button^.VerticalText <> 0) then
      ${F}(Around_button^.FontName, Around_button^.Font_Color, FO_VERTICAL_COLUMN${S})
    else
      ${F}(Around_button^.FontName, Around_button^.Font_Color, FO_HORIZONTAL${S})
    end if
@!tiva:    ${P}Write_${K}Text_Return_Pos(Around_button^.Caption, Around_button^.Left_, Around_button^.Top)
@tiva:    ${CL} = 0
@tiva:    ${CH} = 0
@tiva:    ${P}Write_${K}Text_Return_Pos(Around_button^.Caption, @${CL}, @${CH})
    if (Around_button^.TextAlign = _taLeft) then
      ALeft = Around_button^.Left_ + 4
      else if (Around_button^.TextAlign = _taCenter) then
        ALeft = Around_button^.Left_ + (Around_button^.Width - ${CL}) div 2
        else if (Around_button^.TextAlign = _taRight) then
          ALeft = Around_button^.Left_ + Around_button^.Width - ${CL} - 4
        end if
      end if
    end if

    if (Around_button^.TextAlignVertical = _tavTop) then
      ATop = Around_button^.Top + 3
      else if (Around_button^.TextAlignVertical = _tavMiddle) then
        ATop = Around_button^.Top + (Around_button^.Height - ${CH}) div 2
        else if (Around_button^.TextAlignVertical = _tavBottom) then
          ATop = Around_button^.Top + Around_button^.Height - ${CH} - 4
        end if
      end if
    end if

    ${P}Write_${K}Text(Around_button^.Caption, ALeft, ATop)
  end if
end sub
)tpl";

// -------------------------------------------------------------------------------------------- Circle button

const char* const CircleButtonC = R"tpl(

void Draw${C}CircleButton(T${C}CircleButton *ACircle_button) {
unsigned int ALeft, ATop;
@tiva:unsigned int caption_length, caption_height;
  if (ACircle_button->Visible != 0) {
    if (object_pressed == 1) {
      object_pressed = 0;
      ${P}Set_Brush(ACircle_button->Transparent, ACircle_button->Press_Color, ACircle_button->Gradient, ACircle_button->Gradient_Orientation,
                    ACircle_button->Gradient_End_Color, ACircle_button->Gradient_Start_Color);
    }
    else {
      ${P}Set_Brush(ACircle_button->Transparent, ACircle_button->Color, ACircle_button->Gradient, ACircle_button->Gradient_Orientation,
                    ACircle_button->Gradient_Start_Color, ACircle_button->Gradient_End_Color);
    }
    ${P}Set_Pen(ACircle_button->Pen_Color, ACircle_button->Pen_Width);
    ${P}Circle(ACircle_button->Left + ACircle_button->Radius,
               ACircle_button->Top + ACircle_button->Radius,
               ACircle_button->Radius);
    if (ACircle_button->VerticalText != 0)
      ${F}(ACircle_button->FontName, ACircle_button->Font_Color, FO_VERTICAL_COLUMN${S});
    else
      ${F}(ACircle_button->FontName, ACircle_button->Font_Color, FO_HORIZONTAL${S});
@!tiva:    ${P}Write_${K}Text_Return_Pos(ACircle_button->Caption, ACircle_button->Left, ACircle_button->Top);
@tiva:    ${CL} = 0;
@tiva:    ${CH} = 0;
@tiva:    ${P}Write_${K}Text_Return_Pos(ACircle_button->Caption, &${CL}, &${CH});

    if (ACircle_button->TextAlign == _taLeft)
      ALeft = ACircle_button->Left + 4;
    else if (ACircle_button->TextAlign == _taCenter)
      ALeft = ACircle_button->Left + (ACircle_button->Radius*2 - ${CL}) / 2;
    else if (ACircle_button->TextAlign == _taRight)
      ALeft = ACircle_button->Left + ACircle_button->Radius*2 - ${CL} - 4;

    if (ACircle_button->TextAlignVertical == _tavTop)
      ATop = ACircle_button->Top + 3;
    else if (ACircle_button->TextAlignVertical == _tavMiddle)
      ATop = ACircle_button->Top + ACircle_button->Radius - ${CH} / 2;
    else if (ACircle_button->TextAlignVertical == _tavBottom)
      ATop = ACircle_button->Top + (ACircle_button->Radius * 2) - ${CH} - 4;

    ${P}Write_${K}Text(ACircle_button->Caption, ALeft, ATop);
  }
}
)tpl";

// A circle button is sized by Radius alone, so Radius*2 takes the place of both width and height.
// With Left 10, Radius 25 and a caption 30 wide, the centre column is 35, a centred caption starts
// at 10 + (50 - 30) div 2 = 20 and a right-aligned one at 10 + 50 - 30 - 4 = 26. For the vertical
// middle, div binds tighter than minus, so half the caption height is taken from the centre row:
// Top 20 and height 13 give 20 + 25 - 6 = 39, while halving the difference as the other buttons do
// would give 38.
const char* const CircleButtonPascal = R"tpl(

procedure Draw${C}CircleButton(ACircle_button : ^T${C}CircleButton);
var ALeft, ATop : word;
@tiva:var caption_length, caption_height : word;
  begin
    if (ACircle_button^.Visible <> 0) then
      begin
        if (object_pressed = 1) then
          begin
            object_pressed := 0;
            ${P}Set_Brush(ACircle_button^.Transparent, ACircle_button^.Press_Color, ACircle_button^.Gradient, ACircle_button^.Gradient_Orientation,
                          ACircle_button^.Gradient_End_Color, ACircle_button^.Gradient_Start_Color);
          end
        else
          ${P}Set_Brush(ACircle_button^.Transparent, ACircle_button^.Color, ACircle_button^.Gradient, ACircle_button^.Gradient_Orientation,
                        ACircle_button^.Gradient_Start_Color, ACircle_button^.Gradient_End_Color);
        ${P}Set_Pen(ACircle_button^.Pen_Color, ACircle_button^.Pen_Width);
          ${P}Circle(ACircle_button^.Left + ACircle_button^.Radius,
                     ACircle_button^.Top + ACircle_button^.Radius,
                     ACircle_button^.Radius);
        if (ACircle_button^.VerticalText <> 0) then
          ${F}(ACircle_button^.FontName, ACircle_button^.Font_Color, FO_VERTICAL_COLUMN${S})
        else
          ${F}(ACircle_button^.FontName, ACircle_button^.Font_Color, FO_HORIZONTAL${S});
@!tiva:        ${P}Write_${K}Text_Return_Pos(ACircle_button^.Caption, ACircle_button^.Left, ACircle_button^.Top);
@tiva:        ${CL} := 0;
@tiva:        ${CH} := 0;
@tiva:        ${P}Write_${K}Text_Return_Pos(ACircle_button^.Caption, @${CL}, @${CH});

        if (ACircle_button^.TextAlign = _taLeft) then
          ALeft := ACircle_button^.Left + 4
        else if (ACircle_button^.TextAlign = _taCenter) then
          ALeft := ACircle_button^.Left + (ACircle_button^.Radius*2 - ${CL}) div 2
        else if (ACircle_button^.TextAlign = _taRight) then
          ALeft := ACircle_button^.Left + ACircle_button^.Radius*2 - ${CL} - 4;

        if (ACircle_button^.TextAlignVertical = _tavTop) then
          ATop := ACircle_button^.Top + 3
        else if (ACircle_button^.TextAlignVertical = _tavMiddle) then
          ATop := ACircle_button^.Top + ACircle_button^.Radius - ${CH} div 2
        else if (ACircle_button^.TextAlignVertical = _tavBottom) then
          ATop := ACircle_button^.Top + (ACircle_button^.Radius * 2) - ${CH} - 4;

    ${P}Write_${K}Text(ACircle_button^.Caption, ALeft, ATop);
      end;
  end;
)tpl";

// Alignment refers to the square around the circle, not to its curve. With Top 20, Radius 25 and a
// caption 12 high, top gives 23, middle gives 20 + 25 - 6 = 39 and bottom gives 20 + 50 - 12 - 4 =
// 54. ${CL} and ${CH} stand for the measured width and height: on the @tiva path their addresses
// are passed, so they must name variables there, and on the other path they must name the place
// where the measuring call leaves its result. ${S} follows the direction constant with no comma
// between, so a value that adds an argument has to bring its own comma.
const char* const CircleButtonBasic = R"tpl(

sub procedure Draw${C}CircleButton(dim ACircle_button as ^T${C}CircleButton)
dim ALeft, ATop as word
@tiva:dim caption_length, caption_height as word
  if (ACircle_button^.Visible <> 0) then
    if object_pressed = 1 then
      object_pressed = 0
      ${P}Set_Brush(ACircle_button^.Transparent, ACircle_button^.Press_Color, ACircle_button^.Gradient, ACircle_button^.Gradient_Orientation,
                  ACircle_button^.Gradient_End_Color, ACircle_button^.Gradient_Start_Color)
    else
      ${P}Set_Brush(ACircle_button^.Transparent, ACircle_button^.Color, ACircle_button^.Gradient, ACircle_button^.Gradient_Orientation,
                  ACircle_button^.Gradient_Start_Color, ACircle_button^.Gradient_End_Color)
    end if
    ${P}Set_Pen(ACircle_button^.Pen_Color, ACircle_button^.Pen_Width)
    ${P}Circle(ACircle_button^.Left_ + ACircle_button^.Radius,
               ACircle_button^.Top + ACircle_button^.Radius,
               ACircle_button^.Radius)
    if (ACircle_button^.VerticalText <> 0) then
      ${F}(ACircle_button^.FontName, ACircle_button^.Font_Color, FO_VERTICAL_COLUMN${S})
    else
      ${F}(ACircle_button^.FontName, ACircle_button^.Font_Color, FO_HORIZONTAL${S})
    end if
@!tiva:    ${P}Write_${K}Text_Return_Pos(ACircle_button^.Caption, ACircle_button^.Left_, ACircle_button^.Top)
@tiva:    ${CL} = 0
@tiva:    ${CH} = 0
@tiva:    ${P}Write_${K}Text_Return_Pos(ACircle_button^.Caption, @${CL}, @${CH})

    if (ACircle_button^.TextAlign = _taLeft) then
      ALeft = ACircle_button^.Left_ + 4
      else if (ACircle_button^.TextAlign = _taCenter) then
        ALeft = ACircle_button^.Left_ + (ACircle_button^.Radius*2 - ${CL}) div 2
        else if (ACircle_button^.TextAlign = _taRight) then
          ALeft = ACircle_button^.Left_ + ACircle_button^.Radius*2 - ${CL} - 4
        end if
      end if
    end if

    if (ACircle_button^.TextAlignVertical = _tavTop) then
      ATop = ACircle_button^.Top + 3
      else if (ACircle_button^.TextAlignVertical = _tavMiddle) then
        ATop = ACircle_button^.Top + ACircle_button^.Radius - ${CH} div 2
        else if (ACircle_button^.TextAlignVertical = _tavBottom) then
          ATop = ACircle_button^.Top + (ACircle_button^.Radius * 2) - ${CH} - 4
        end if
      end if
    end if

    ${P}Write_${K}Text(ACircle_button^.Caption, ALeft, ATop)
  end if
end sub
)tpl";


} // namespace

// The same templates serve both forms of the button. The constant flag goes into the placeholder
// values alone, where ${C} turns DrawButton(TButton) into DrawCButton(TCButton), so an output that
// holds ordinary and constant buttons needs one call with each value. The routine written works on
// any object passed to it by pointer and contains no data of a particular button, which is why a
// single copy per form is enough however many buttons the screens have; calling twice with the
// same value would define the same routine twice.
void WriteDrawButton(const TClassicGen& g, TLineFile& out, bool constant)
{
    // All three language texts are handed over together and the choice among them is left to
    // WriteTemplate, so this function has no language branch of its own. C++ requires designated
    // initialisers to follow the order in which the members are declared; reordering the members
    // of that struct would stop these calls from compiling. The values must cover each placeholder
    // that occurs in the templates, so a new ${...} in a button text also needs an entry from
    // DrawRoutineValues.
    WriteTemplate(out, g.D, {.C = ButtonC, .Pascal = ButtonPascal, .Basic = ButtonBasic}, DrawRoutineValues(g, constant));
}

// Routine and type build their names differently: the templates write Draw${C}RoundButton but
// T${C}Button_Round, giving DrawRoundButton with TButton_Round and DrawCRoundButton with
// TCButton_Round. The record declarations and the calls in the generated program have to use
// exactly these spellings, or the generated code will not compile. As with the plain button, one
// call per form is needed, and the two forms differ just in what the placeholders yield.
void WriteDrawRoundButton(const TClassicGen& g, TLineFile& out, bool constant)
{
    // The three texts describe one layout and have to be kept in step by hand, since nothing here
    // compares them. A margin or inset changed in RoundButtonC alone would make the same screen
    // look different when generated as Pascal or Basic. The literals open with two line breaks
    // where those of the plain button open with one, which leaves an additional empty line at the
    // head of the text to set the routine apart from what precedes it.
    WriteTemplate(out, g.D, {.C = RoundButtonC, .Pascal = RoundButtonPascal, .Basic = RoundButtonBasic}, DrawRoutineValues(g, constant));
}

// Circle buttons follow the same scheme, giving DrawCircleButton for TCircleButton and
// DrawCCircleButton for TCCircleButton. The routine reads Radius and has no use for Width or
// Height, so the generated circle record must offer Radius along with the caption, font, colour,
// gradient and alignment fields that the other buttons have. It shares the object_pressed variable
// with them, which must therefore be declared ahead of this routine in the generated output.
void WriteDrawCircleButton(const TClassicGen& g, TLineFile& out, bool constant)
{
    // Lines marked @tiva: and @!tiva: are alternatives: one set declares local sizes and measures
    // into them by address, the other passes a position to the measuring call. An edit to the
    // measuring step has to be made under both marks and in all three languages. Unmarked lines
    // are common to both, so they may use the measured sizes through ${CL} and ${CH} but must not
    // mention caption_length or caption_height directly, as the @tiva: line is the one that
    // declares those locals.
    WriteTemplate(out, g.D, {.C = CircleButtonC, .Pascal = CircleButtonPascal, .Basic = CircleButtonBasic}, DrawRoutineValues(g, constant));
}
