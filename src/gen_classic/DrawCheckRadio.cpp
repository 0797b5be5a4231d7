// The draw routines of check boxes and radio buttons (no constant forms). A check box draws its box at the
// left or right end (rounded or square), the mark when checked and the caption beside it; it always consumes
// the press mark. A radio button draws its circle at the left (or else at the right), the dot when checked
// (the only time it consumes the press mark) and the caption. The internal controller measures captions into
// local sizes by address.
#include "gen_classic/DrawRoutines.h"

#include "gen_classic/ClassicGen.h"

namespace {

// The box is a square based on Height, at the Left end or at Left + Width - Height, while Width
// covers box and caption together. The tick is two lines scaled from Height by integer division.
// With Left 10, Top 20 and Height 40, the pen is 40 / 8 = 5 wide and the first stroke runs from
// (10 + 8 + 1, 20 + 20 + 1) = (19, 41) to (10 + 20 - 1, 20 + 40 - 8 - 1) = (29, 51). The wide pen
// is set after the box has been outlined, since setting it earlier would thicken the outline; it
// is not restored, as each draw routine sets its own pen.
const char* const CheckBoxC = R"tpl(

void DrawCheckBox(TCheckBox *ACheckBox) {
@tiva:unsigned int caption_length, caption_height;
  if (ACheckBox->Visible != 0) {
    if (object_pressed == 1) {
      object_pressed = 0;
      ${P}Set_Brush(ACheckBox->Transparent, ACheckBox->Press_Color, ACheckBox->Gradient, ACheckBox->Gradient_Orientation, ACheckBox->Gradient_End_Color, ACheckBox->Gradient_Start_Color);
    }
    else {
      ${P}Set_Brush(ACheckBox->Transparent, ACheckBox->Color, ACheckBox->Gradient, ACheckBox->Gradient_Orientation, ACheckBox->Gradient_Start_Color, ACheckBox->Gradient_End_Color);
    }
    ${P}Set_Pen(ACheckBox->Pen_Color, ACheckBox->Pen_Width);
    ${F}(ACheckBox->FontName, ACheckBox->Font_Color, FO_HORIZONTAL${S});
    if (ACheckBox->TextAlign == _taLeft) {
      if (ACheckBox->Rounded != 0)
        ${P}Rectangle_Round_Edges(ACheckBox->Left, ACheckBox->Top, ACheckBox->Left + ACheckBox->Height, ACheckBox->Top + ACheckBox->Height - 1, ACheckBox->Corner_Radius);
      else
        ${P}Rectangle(ACheckBox->Left, ACheckBox->Top, ACheckBox->Left + ACheckBox->Height, ACheckBox->Top + ACheckBox->Height - 1);
      if (ACheckBox->Checked != 0) {
        ${P}Set_Pen(ACheckBox->Pen_Color, ACheckBox->Height / 8);
        ${P}Line(ACheckBox->Left  + ACheckBox->Height / 5 + 1,
                               ACheckBox->Top   + ACheckBox->Height / 2 + 1,
                               ACheckBox->Left  + ACheckBox->Height / 2 - 1,
                               ACheckBox->Top   + ACheckBox->Height - ACheckBox->Height / 5 - 1);
        ${P}Line(ACheckBox->Left  + ACheckBox->Height / 2 - ACheckBox->Pen_Width + 1,
                               ACheckBox->Top   + ACheckBox->Height -  ACheckBox->Height / 5 - 1,
                               ACheckBox->Left  + ACheckBox->Height - ACheckBox->Height / 5 - 1,
                               ACheckBox->Top   + ACheckBox->Height / 5 + 1);
      }
@!tiva:      ${P}Write_Text_Return_Pos(ACheckBox->Caption, ACheckBox->Left + ACheckBox->Width / 4 + 3, ACheckBox->Top);
@tiva:      ${CL} = 0;
@tiva:      ${CH} = 0;
@tiva:      ${P}Write_Text_Return_Pos(ACheckBox->Caption, &${CL}, &${CH});
      ${P}Write_Text(ACheckBox->Caption, ACheckBox->Left + ACheckBox->Height + 3, (ACheckBox->Top + ((ACheckBox->Height - ${CH}) / 2)));
    }
    else if (ACheckBox->TextAlign == _taRight) {
      if (ACheckBox->Rounded != 0)
        ${P}Rectangle_Round_Edges(ACheckBox->Left + ACheckBox->Width - ACheckBox->Height  , ACheckBox->Top, ACheckBox->Left + ACheckBox->Width, ACheckBox->Top + ACheckBox->Height - 1, ACheckBox->Corner_Radius);
      else
        ${P}Rectangle(ACheckBox->Left + ACheckBox->Width - ACheckBox->Height  , ACheckBox->Top, ACheckBox->Left + ACheckBox->Width, ACheckBox->Top + ACheckBox->Height - 1);
      if (ACheckBox->Checked != 0) {
        ${P}Set_Pen(ACheckBox->Pen_Color, ACheckBox->Height / 8);
        ${P}Line(ACheckBox->Left  + ACheckBox->Width - ACheckBox->Height + ACheckBox->Height / 5 + 1,
                               ACheckBox->Top +  ACheckBox->Height / 2 + 1,
                               ACheckBox->Left + ACheckBox->Width  - ACheckBox->Height /2 - 1,
                               ACheckBox->Top   + ACheckBox->Height - ACheckBox->Height / 5 - 1);
        ${P}Line(ACheckBox->Left + ACheckBox->Width  - ACheckBox->Height /2 + 1,
                               ACheckBox->Top   + ACheckBox->Height -  ACheckBox->Height / 5 - 1,
                               ACheckBox->Left + ACheckBox->Width  - ACheckBox->Height / 5 - 1,
                               ACheckBox->Top   + ACheckBox->Height / 5 + 1);
      }
@!tiva:      ${P}Write_Text_Return_Pos(ACheckBox->Caption, ACheckBox->Left + 3, ACheckBox->Top);
@tiva:      ${CL} = 0;
@tiva:      ${CH} = 0;
@tiva:      ${P}Write_Text_Return_Pos(ACheckBox->Caption, &${CL}, &${CH});
      ${P}Write_Text(ACheckBox->Caption, ACheckBox->Left + 3, ACheckBox->Top + (ACheckBox->Height - ${CH}) / 2);
    }
  }
}
)tpl";

// Tracing the right-hand form with Left 10, Top 20, Width 120 and Height 40: the box spans columns
// 10 + 120 - 40 = 90 to 130 and rows 20 to 59. The first stroke of the tick goes from (99, 41)
// down to (109, 51), and the second from (10 + 120 - 20 + 1, 51) = (111, 51) up to (10 + 120 - 8 -
// 1, 20 + 8 + 1) = (121, 29). The caption starts at column 13, and if it is 12 high its row is 20
// + (40 - 12) div 2 = 34. The rounded and square outlines use the same corners, so Rounded does
// not affect the tick or the caption.
const char* const CheckBoxPascal = R"tpl(

procedure DrawCheckBox(ACheckBox : ^TCheckBox);
@tiva:var caption_length, caption_height : word;
begin
  if (ACheckBox^.Visible <> 0) then
    begin
      if object_pressed = 1 then
        begin
          object_pressed := 0;
          ${P}Set_Brush(ACheckBox^.Transparent, ACheckBox^.Press_Color, ACheckBox^.Gradient, ACheckBox^.Gradient_Orientation, ACheckBox^.Gradient_End_Color, ACheckBox^.Gradient_Start_Color);
        end
      else${Blank}
        ${P}Set_Brush(ACheckBox^.Transparent, ACheckBox^.Color, ACheckBox^.Gradient, ACheckBox^.Gradient_Orientation, ACheckBox^.Gradient_Start_Color, ACheckBox^.Gradient_End_Color);
      ${P}Set_Pen(ACheckBox^.Pen_Color, ACheckBox^.Pen_Width);
      ${F}(ACheckBox^.FontName, ACheckBox^.Font_Color, FO_HORIZONTAL${S});
      if (ACheckBox^.TextAlign = _taLeft) then
        begin
          if (ACheckBox^.Rounded <> 0) then
            ${P}Rectangle_Round_Edges(ACheckBox^.Left, ACheckBox^.Top, ACheckBox^.Left + ACheckBox^.Height, ACheckBox^.Top + ACheckBox^.Height - 1, ACheckBox^.Corner_Radius)
          else
            ${P}Rectangle(ACheckBox^.Left, ACheckBox^.Top, ACheckBox^.Left + ACheckBox^.Height, ACheckBox^.Top + ACheckBox^.Height - 1);
          if (ACheckBox^.Checked <> 0) then
            begin
              ${P}Set_Pen(ACheckBox^.Pen_Color, ACheckBox^.Height div 8);
              ${P}Line(ACheckBox^.Left  + ACheckBox^.Height div 5 + 1 ,
                                     ACheckBox^.Top   + ACheckBox^.Height div 2 + 1,
                                     ACheckBox^.Left  + ACheckBox^.Height div 2 - 1,
                                     ACheckBox^.Top   + ACheckBox^.Height - ACheckBox^.Height div 5 - 1);
              ${P}Line(ACheckBox^.Left  + ACheckBox^.Height div 2 + 1,
                                     ACheckBox^.Top   + ACheckBox^.Height -  ACheckBox^.Height div 5 - 1,
                                     ACheckBox^.Left  + ACheckBox^.Height - ACheckBox^.Height div 5 - 1,
                                     ACheckBox^.Top   + ACheckBox^.Height div 5 + 1);
            end;
@!tiva:            ${P}Write_Text_Return_Pos(ACheckBox^.Caption, ACheckBox^.Left + ACheckBox^.Height + 4, ACheckBox^.Top);
@tiva:            ${CL} := 0;
@tiva:            ${CH} := 0;
@tiva:            ${P}Write_Text_Return_Pos(ACheckBox^.Caption, @${CL}, @${CH});
            ${P}Write_Text(ACheckBox^.Caption, ACheckBox^.Left + ACheckBox^.Height + 3, (ACheckBox^.Top + ((ACheckBox^.Height - ${CH}) div 2)));
        end
      else if (ACheckBox^.TextAlign = _taRight) then
        begin
          if (ACheckBox^.Rounded <> 0) then
            ${P}Rectangle_Round_Edges(ACheckBox^.Left + ACheckBox^.Width - ACheckBox^.Height  , ACheckBox^.Top, ACheckBox^.Left + ACheckBox^.Width, ACheckBox^.Top + ACheckBox^.Height - 1, ACheckBox^.Corner_Radius)
          else
            ${P}Rectangle(ACheckBox^.Left + ACheckBox^.Width - ACheckBox^.Height  , ACheckBox^.Top, ACheckBox^.Left + ACheckBox^.Width, ACheckBox^.Top + ACheckBox^.Height - 1);
          if (ACheckBox^.Checked <> 0) then
            begin
              ${P}Set_Pen(ACheckBox^.Pen_Color, ACheckBox^.Height div 8);
              ${P}Line(ACheckBox^.Left  + ACheckBox^.Width - ACheckBox^.Height + ACheckBox^.Height div 5 + 1,
                                     ACheckBox^.Top +  ACheckBox^.Height div 2 + 1,
                                     ACheckBox^.Left + ACheckBox^.Width  - ACheckBox^.Height div 2 - 1,
                                     ACheckBox^.Top   + ACheckBox^.Height - ACheckBox^.Height div 5 - 1);
              ${P}Line(ACheckBox^.Left + ACheckBox^.Width  - ACheckBox^.Height div 2 + 1,
                                     ACheckBox^.Top   + ACheckBox^.Height -  ACheckBox^.Height div 5 - 1,
                                     ACheckBox^.Left + ACheckBox^.Width  - ACheckBox^.Height div 5 - 1,
                                     ACheckBox^.Top   + ACheckBox^.Height div 5 + 1);
            end;
@!tiva:          ${P}Write_Text_Return_Pos(ACheckBox^.Caption, ACheckBox^.Left + 3, ACheckBox^.Top);
@tiva:          ${CL} := 0;
@tiva:          ${CH} := 0;
@tiva:          ${P}Write_Text_Return_Pos(ACheckBox^.Caption, @${CL}, @${CH});
          ${P}Write_Text(ACheckBox^.Caption, ACheckBox^.Left + 3, ACheckBox^.Top + (ACheckBox^.Height - ${CH}) div 2);
        end;
    end;
end;
)tpl";

// The two alignments are tested by separate ifs where the C and Pascal texts use else if. The
// result is the same, because TextAlign cannot equal both values and the first block does not
// change it. Any other alignment draws neither box nor caption, although brush, pen and font have
// been set and a press mark has been cleared by then. In the left-hand form the caption starts at
// Left_ + Height + 3, so Left_ 10 and Height 40 give 53, three columns past the box edge at 50.
// Only the measured height is used, for centring; the width is taken because the measuring call
// delivers both.
const char* const CheckBoxBasic = R"tpl(

sub procedure DrawCheckBox(dim ACheckBox as ^TCheckBox)
@tiva:dim caption_length, caption_height as word
  if (ACheckBox^.Visible <> 0) then
    if object_pressed = 1 then
      object_pressed = 0
      ${P}Set_Brush(ACheckBox^.Transparent, ACheckBox^.Press_Color, ACheckBox^.Gradient, ACheckBox^.Gradient_Orientation, ACheckBox^.Gradient_End_Color, ACheckBox^.Gradient_Start_Color)
    else${Blank}
      ${P}Set_Brush(ACheckBox^.Transparent, ACheckBox^.Color, ACheckBox^.Gradient, ACheckBox^.Gradient_Orientation, ACheckBox^.Gradient_Start_Color, ACheckBox^.Gradient_End_Color)
    end if
    ${P}Set_Pen(ACheckBox^.Pen_Color, ACheckBox^.Pen_Width)
    ${F}(ACheckBox^.FontName, ACheckBox^.Font_Color, FO_HORIZONTAL${S})
    if (ACheckBox^.TextAlign = _taLeft) then
      if (ACheckBox^.Rounded <> 0) then
        ${P}Rectangle_Round_Edges(ACheckBox^.Left_, ACheckBox^.Top, ACheckBox^.Left_ + ACheckBox^.Height, ACheckBox^.Top + ACheckBox^.Height - 1, ACheckBox^.Corner_Radius)
      else
        ${P}Rectangle(ACheckBox^.Left_, ACheckBox^.Top, ACheckBox^.Left_ + ACheckBox^.Height, ACheckBox^.Top + ACheckBox^.Height - 1)
      end if
      if (ACheckBox^.Checked <> 0) then
        ${P}Set_Pen(ACheckBox^.Pen_Color, ACheckBox^.Height div 8)
        ${P}Line(ACheckBox^.Left_  + ACheckBox^.Height div 5 + 1,
                               ACheckBox^.Top   + ACheckBox^.Height div 2 + 1,
                               ACheckBox^.Left_  + ACheckBox^.Height div 2 - 1,
                               ACheckBox^.Top   + ACheckBox^.Height - ACheckBox^.Height div 5 - 1)
        ${P}Line(ACheckBox^.Left_  + ACheckBox^.Height div 2 + 1 ,
                               ACheckBox^.Top   + ACheckBox^.Height -  ACheckBox^.Height div 5 - 1,
                               ACheckBox^.Left_  + ACheckBox^.Height - ACheckBox^.Height div 5 - 1,
                               ACheckBox^.Top   + ACheckBox^.Height div 5 + 1)
      end if
@!tiva:      ${P}Write_Text_Return_Pos(ACheckBox^.Caption, ACheckBox^.Left_ + ACheckBox^.Height + 4, ACheckBox^.Top)
@tiva:      ${CL} = 0
@tiva:      ${CH} = 0
@tiva:      ${P}Write_Text_Return_Pos(ACheckBox^.Caption, @${CL}, @${CH})
      ${P}Write_Text(ACheckBox^.Caption, ACheckBox^.Left_ + ACheckBox^.Height + 3, (ACheckBox^.Top + ((ACheckBox^.Height - ${CH}) div 2)))
    end if
    if (ACheckBox^.TextAlign = _taRight) then
      if (ACheckBox^.Rounded <> 0) then
        ${P}Rectangle_Round_Edges(ACheckBox^.Left_ + ACheckBox^.Width - ACheckBox^.Height  , ACheckBox^.Top, ACheckBox^.Left_ + ACheckBox^.Width, ACheckBox^.Top + ACheckBox^.Height - 1, ACheckBox^.Corner_Radius)
      else
        ${P}Rectangle(ACheckBox^.Left_ + ACheckBox^.Width - ACheckBox^.Height  , ACheckBox^.Top, ACheckBox^.Left_ + ACheckBox^.Width, ACheckBox^.Top + ACheckBox^.Height - 1)
      end if
      if (ACheckBox^.Checked <> 0) then
        ${P}Set_Pen(ACheckBox^.Pen_Color, ACheckBox^.Height div 8)
        ${P}Line(ACheckBox^.Left_  + ACheckBox^.Width - ACheckBox^.Height + ACheckBox^.Height div 5 + 1,
                               ACheckBox^.Top +  ACheckBox^.Height div 2 + 1 ,
                               ACheckBox^.Left_ + ACheckBox^.Width  - ACheckBox^.Height div 2 - 1,
                               ACheckBox^.Top   + ACheckBox^.Height - ACheckBox^.Height div 5 - 1)
        ${P}Line(ACheckBox^.Left_ + ACheckBox^.Width  - ACheckBox^.Height div 2 + 1,
                               ACheckBox^.Top   + ACheckBox^.Height -  ACheckBox^.Height div 5 - 1,
                               ACheckBox^.Left_ + ACheckBox^.Width  - ACheckBox^.Height div 5 - 1,
                               ACheckBox^.Top   + ACheckBox^.Height div 5 + 1)
      end if
@!tiva:      ${P}Write_Text_Return_Pos(ACheckBox^.Caption, ACheckBox^.Left_ + 3, ACheckBox^.Top)
@tiva:      ${CL} = 0
@tiva:      ${CH} = 0
@tiva:      ${P}Write_Text_Return_Pos(ACheckBox^.Caption, @${CL}, @${CH})
      ${P}Write_Text(ACheckBox^.Caption, ACheckBox^.Left_ + 3, ACheckBox^.Top + (ACheckBox^.Height - ${CH}) div 2)
    end if
  end if
end sub
)tpl";

// A radio button is two concentric circles. The ring comes first, filled with Background_Color and
// with its gradient arguments set to 0; the dot is painted over it, so swapping them would hide
// the dot. With Left 10, Top 20 and Height 40 the centre is (30, 40), the ring radius is 20,
// circleOffset is 40 / 5 = 8 and the dot radius is 20 - 8 = 12. The object's own colours and
// gradient go to the dot alone, which is why the press test sits inside the Checked branch. An
// unchecked button needs no second brush, because its ring has already covered the place of an
// earlier dot.
const char* const RadioButtonC = R"tpl(

void DrawRadioButton(TRadioButton *ARadioButton) {
int circleOffset = 0;
@tiva:unsigned int caption_length, caption_height;
  if (ARadioButton->Visible != 0) {
    circleOffset = ARadioButton->Height / 5;
    ${P}Set_Pen(ARadioButton->Pen_Color, ARadioButton->Pen_Width);
    ${F}(ARadioButton->FontName, ARadioButton->Font_Color, FO_HORIZONTAL${S});
    if (ARadioButton->TextAlign == _taLeft) {
      ${P}Set_Brush(ARadioButton->Transparent,ARadioButton->Background_Color,0,0,0,0);
      ${P}Circle(ARadioButton->Left + ARadioButton->Height / 2, ARadioButton->Top + ARadioButton->Height / 2, ARadioButton->Height / 2);
      if (ARadioButton->Checked != 0) {
        if (object_pressed == 1) {
          object_pressed = 0;
          ${P}Set_Brush(ARadioButton->Transparent, ARadioButton->Press_Color, ARadioButton->Gradient, ARadioButton->Gradient_Orientation, ARadioButton->Gradient_End_Color, ARadioButton->Gradient_Start_Color);
        } else
          ${P}Set_Brush(ARadioButton->Transparent, ARadioButton->Color, ARadioButton->Gradient, ARadioButton->Gradient_Orientation, ARadioButton->Gradient_Start_Color, ARadioButton->Gradient_End_Color);
        ${P}Circle(ARadioButton->Left + ARadioButton->Height / 2 , ARadioButton->Top + ARadioButton->Height / 2, ARadioButton->Height / 2 - circleOffset);
      }
@!tiva:      ${P}Write_Text_Return_Pos(ARadioButton->Caption, ARadioButton->Left + ARadioButton->Height + 4, ARadioButton->Top);
@tiva:      ${CL} = 0;
@tiva:      ${CH} = 0;
@tiva:      ${P}Write_Text_Return_Pos(ARadioButton->Caption, &${CL}, &${CH});
      ${P}Write_Text(ARadioButton->Caption, ARadioButton->Left + ARadioButton->Height + 4, (ARadioButton->Top + ((ARadioButton->Height - ${CH}) / 2)));
    } else {
      ${P}Set_Brush(ARadioButton->Transparent,ARadioButton->Background_Color,0,0,0,0);
      ${P}Circle(ARadioButton->Left  + ARadioButton->Width - ARadioButton->Height / 2, ARadioButton->Top + ARadioButton->Height / 2, ARadioButton->Height / 2);
      if (ARadioButton->Checked != 0) {
        if (object_pressed == 1) {
          object_pressed = 0;
          ${P}Set_Brush(ARadioButton->Transparent, ARadioButton->Press_Color, ARadioButton->Gradient, ARadioButton->Gradient_Orientation, ARadioButton->Gradient_End_Color, ARadioButton->Gradient_Start_Color);
        } else
          ${P}Set_Brush(ARadioButton->Transparent, ARadioButton->Color, ARadioButton->Gradient, ARadioButton->Gradient_Orientation, ARadioButton->Gradient_Start_Color, ARadioButton->Gradient_End_Color);
        ${P}Circle(ARadioButton->Left  + ARadioButton->Width - ARadioButton->Height / 2, ARadioButton->Top + ARadioButton->Height / 2, ARadioButton->Height / 2 - circleOffset);
      }
@!tiva:      ${P}Write_Text_Return_Pos(ARadioButton->Caption, ARadioButton->Left + 3, ARadioButton->Top);
@tiva:      ${CL} = 0;
@tiva:      ${CH} = 0;
@tiva:      ${P}Write_Text_Return_Pos(ARadioButton->Caption, &${CL}, &${CH});
      ${P}Write_Text(ARadioButton->Caption, ARadioButton->Left + 3, ARadioButton->Top + (ARadioButton->Height - ${CH}) / 2);
    }
  }
}
)tpl";

// The right-hand form is a plain else, so each alignment other than _taLeft, centre included, puts
// the circle at the right end; the check box in contrast tests for _taRight. With Left 10, Top 20,
// Width 120 and Height 40, the centre is (10 + 120 - 20, 20 + 20) = (110, 40) and the ring reaches
// from column 90 to 130. The caption starts at 13, and with a height of 12 its row is 20 + (40 -
// 12) div 2 = 34. Ring and dot repeat the same centre expressions, so moving one means moving the
// other, in both branches.
const char* const RadioButtonPascal = R"tpl(

procedure DrawRadioButton(ARadioButton : ^TRadioButton);
var circleOffset : integer;
@tiva:var caption_length, caption_height : word;
begin
  if (ARadioButton^.Visible <> 0) then
    begin
      circleOffset := ARadioButton^.Height / 5;
      ${P}Set_Pen(ARadioButton^.Pen_Color, ARadioButton^.Pen_Width);
      ${F}(ARadioButton^.FontName, ARadioButton^.Font_Color, FO_HORIZONTAL${S});
      if (ARadioButton^.TextAlign = _taLeft) then
        begin
          ${P}Set_Brush(ARadioButton^.Transparent,ARadioButton^.Background_Color,0,0,0,0);
          ${P}Circle(ARadioButton^.Left + ARadioButton^.Height div 2, ARadioButton^.Top + ARadioButton^.Height div 2, ARadioButton^.Height div 2);
          if (ARadioButton^.Checked <> 0) then
            begin
              if (object_pressed = 1) then
                begin
                  object_pressed := 0;
                  ${P}Set_Brush(ARadioButton^.Transparent, ARadioButton^.Press_Color, ARadioButton^.Gradient, ARadioButton^.Gradient_Orientation, ARadioButton^.Gradient_End_Color, ARadioButton^.Gradient_Start_Color);
                end
              else
                ${P}Set_Brush(ARadioButton^.Transparent, ARadioButton^.Color, ARadioButton^.Gradient, ARadioButton^.Gradient_Orientation, ARadioButton^.Gradient_Start_Color, ARadioButton^.Gradient_End_Color);
              ${P}Circle(ARadioButton^.Left + ARadioButton^.Height div 2 , ARadioButton^.Top + ARadioButton^.Height div 2, ARadioButton^.Height div 2 - circleOffset);
            end;
@!tiva:          ${P}Write_Text_Return_Pos(ARadioButton^.Caption, ARadioButton^.Left + ARadioButton^.Height + 4, ARadioButton^.Top);
@tiva:          ${CL} := 0;
@tiva:          ${CH} := 0;
@tiva:          ${P}Write_Text_Return_Pos(ARadioButton^.Caption, @${CL}, @${CH});
          ${P}Write_Text(ARadioButton^.Caption, ARadioButton^.Left + ARadioButton^.Height + 4, (ARadioButton^.Top + ((ARadioButton^.Height - ${CH}) div 2)));
        end
      else
        begin
          ${P}Set_Brush(ARadioButton^.Transparent,ARadioButton^.Background_Color,0,0,0,0);
          ${P}Circle(ARadioButton^.Left  + ARadioButton^.Width - ARadioButton^.Height div 2, ARadioButton^.Top + ARadioButton^.Height div 2, ARadioButton^.Height div 2);
          if (ARadioButton^.Checked <> 0) then
            begin
              if (object_pressed = 1) then
                begin
                  object_pressed := 0;
                  ${P}Set_Brush(ARadioButton^.Transparent, ARadioButton^.Press_Color, ARadioButton^.Gradient, ARadioButton^.Gradient_Orientation, ARadioButton^.Gradient_End_Color, ARadioButton^.Gradient_Start_Color);
                end
              else${Blank}
                ${P}Set_Brush(ARadioButton^.Transparent, ARadioButton^.Color, ARadioButton^.Gradient, ARadioButton^.Gradient_Orientation, ARadioButton^.Gradient_Start_Color, ARadioButton^.Gradient_End_Color);
              ${P}Circle(ARadioButton^.Left  + ARadioButton^.Width - ARadioButton^.Height div 2, ARadioButton^.Top + ARadioButton^.Height div 2, ARadioButton^.Height div 2 - circleOffset);
            end;
@!tiva:          ${P}Write_Text_Return_Pos(ARadioButton^.Caption, ARadioButton^.Left + 3, ARadioButton^.Top);
@tiva:          ${CL} := 0;
@tiva:          ${CH} := 0;
@tiva:          ${P}Write_Text_Return_Pos(ARadioButton^.Caption, @${CL}, @${CH});
          ${P}Write_Text(ARadioButton^.Caption, ARadioButton^.Left + 3, ARadioButton^.Top + (ARadioButton^.Height - ${CH}) div 2);
        end;
    end;
end;
)tpl";

// In the left-hand form the caption starts at Left_ + Height + 4, so Left_ 10 and Height 40 give
// 54, one column further than for a check box of that size. Pen and font are set once ahead of the
// alignment test because both branches need them, while the brush is set inside, as it changes
// between ring and dot. ${Blank} closes the else lines of the press test, so whatever it yields
// affects just the tail of those lines. Each if has its own end if, and the inner one must close
// before the dot's Circle call, which belongs to pressed and normal drawing alike.
const char* const RadioButtonBasic = R"tpl(

sub procedure DrawRadioButton(dim ARadioButton as ^TRadioButton)
dim circleOffset as integer
@tiva:dim caption_length, caption_height as word
  if (ARadioButton^.Visible <> 0) then
    circleOffset = ARadioButton^.Height / 5
    ${P}Set_Pen(ARadioButton^.Pen_Color, ARadioButton^.Pen_Width)
    ${F}(ARadioButton^.FontName, ARadioButton^.Font_Color, FO_HORIZONTAL${S})
    if (ARadioButton^.TextAlign = _taLeft) then
      ${P}Set_Brush(ARadioButton^.Transparent,ARadioButton^.Background_Color,0,0,0,0)
      ${P}Circle(ARadioButton^.Left_ + ARadioButton^.Height div 2, ARadioButton^.Top + ARadioButton^.Height div 2, ARadioButton^.Height div 2)
      if (ARadioButton^.Checked <> 0) then
        if (object_pressed = 1) then
          object_pressed = 0
          ${P}Set_Brush(ARadioButton^.Transparent, ARadioButton^.Press_Color, ARadioButton^.Gradient, ARadioButton^.Gradient_Orientation, ARadioButton^.Gradient_End_Color, ARadioButton^.Gradient_Start_Color)
        else${Blank}
          ${P}Set_Brush(ARadioButton^.Transparent, ARadioButton^.Color, ARadioButton^.Gradient, ARadioButton^.Gradient_Orientation, ARadioButton^.Gradient_Start_Color, ARadioButton^.Gradient_End_Color)
        end if
        ${P}Circle(ARadioButton^.Left_ + ARadioButton^.Height div 2 , ARadioButton^.Top + ARadioButton^.Height div 2, ARadioButton^.Height div 2 - circleOffset)
      end if
@!tiva:      ${P}Write_Text_Return_Pos(ARadioButton^.Caption, ARadioButton^.Left_ + ARadioButton^.Height + 4, ARadioButton^.Top)
@tiva:      ${CL} = 0
@tiva:      ${CH} = 0
@tiva:      ${P}Write_Text_Return_Pos(ARadioButton^.Caption, @${CL}, @${CH})
      ${P}Write_Text(ARadioButton^.Caption, ARadioButton^.Left_ + ARadioButton^.Height + 4, (ARadioButton^.Top + ((ARadioButton^.Height - ${CH}) div 2)))
    else
      ${P}Set_Brush(ARadioButton^.Transparent,ARadioButton^.Background_Color,0,0,0,0)
      ${P}Circle(ARadioButton^.Left_  + ARadioButton^.Width - ARadioButton^.Height div 2, ARadioButton^.Top + ARadioButton^.Height div 2, ARadioButton^.Height div 2)
      if (ARadioButton^.Checked <> 0) then
        if (object_pressed = 1) then
          object_pressed = 0
          ${P}Set_Brush(ARadioButton^.Transparent, ARadioButton^.Press_Color, ARadioButton^.Gradient, ARadioButton^.Gradient_Orientation, ARadioButton^.Gradient_End_Color, ARadioButton^.Gradient_Start_Color)
        else${Blank}
          ${P}Set_Brush(ARadioButton^.Transparent, ARadioButton^.Color, ARadioButton^.Gradient, ARadioButton^.Gradient_Orientation, ARadioButton^.Gradient_Start_Color, ARadioButton^.Gradient_End_Color)
        end if
        ${P}Circle(ARadioButton^.Left_  + ARadioButton^.Width - ARadioButton^.Height div 2, ARadioButton^.Top + ARadioButton^.Height div 2, ARadioButton^.Height div 2 - circleOffset)
      end if
@!tiva:      ${P}Write_Text_Return_Pos(ARadioButton^.Caption, ARadioButton^.Left_ + 3, ARadioButton^.Top)
@tiva:      ${CL} = 0
@tiva:      ${CH} = 0
@tiva:      ${P}Write_Text_Return_Pos(ARadioButton^.Caption, @${CL}, @${CH})
      ${P}Write_Text(ARadioButton^.Caption, ARadioButton^.Left_ + 3, ARadioButton^.Top + (ARadioButton^.Height - ${CH}) div 2)
    end if
  end if
end sub
)tpl";

} // namespace

// Unlike the button writers this one takes no constant flag: the templates name DrawCheckBox and
// TCheckBox outright, without ${C}, so there is one routine for all check boxes and one call per
// output is enough. A second call would define the routine twice in the generated program. The
// routine expects an object with Rounded, Corner_Radius and Checked besides the usual position,
// caption, font and colour fields, and it reads and clears object_pressed, so the generated code
// must declare both the record and that variable before this text. Giving check boxes a constant
// form would mean adding ${C} to all three templates first.
void WriteDrawCheckBox(const TClassicGen& g, TLineFile& out)
{
    // Passing false asks for the values of ordinary objects, which fits templates that work on
    // TCheckBox. Of those values the texts use ${P}, ${F}, ${S}, ${CL} and ${CH}, and the Pascal
    // and Basic ones also ${Blank}. They write the caption through plain Write_Text and
    // Write_Text_Return_Pos, without the ${K} that the button templates place in these names, so a
    // change to that value does not reach check boxes. The three texts are separate copies of one
    // layout: a change to the tick's fractions, such as Height / 5 for its margin, has to be
    // carried into each language and into both alignment branches.
    WriteTemplate(out, g.D, {.C = CheckBoxC, .Pascal = CheckBoxPascal, .Basic = CheckBoxBasic}, DrawRoutineValues(g, false));
}

// One call writes the single routine that serves every radio button, whatever its alignment or
// state, since these are tested when the generated program runs and not while it is generated. The
// routine paints one object and knows nothing of the others: it reads Checked but does not change
// it, so clearing the previously selected button and redrawing it is up to the code that calls it.
// It also relies on Background_Color, which the check box and button routines do not read, so the
// generated radio button record has to include that field as well as Color and Press_Color.
void WriteDrawRadioButton(const TClassicGen& g, TLineFile& out)
{
    // As for check boxes, false selects the ordinary values and there is no constant counterpart
    // to request. The radio templates use the same placeholders as the check box ones, so both
    // depend on the same entries from DrawRoutineValues, and removing one there affects the two
    // alike. In the templates circleOffset is declared on an unmarked line, so it exists for each
    // controller, while the caption sizes are declared under @tiva: alone. It is computed once
    // before the alignment test because both branches subtract it from the ring radius; a changed
    // dot size therefore needs one edit per language, not one per branch.
    WriteTemplate(out, g.D, {.C = RadioButtonC, .Pascal = RadioButtonPascal, .Basic = RadioButtonBasic}, DrawRoutineValues(g, false));
}
