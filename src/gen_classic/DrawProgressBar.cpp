// The progress bar's routines: GetColorFromGradientRange, Update_Percentage, Update_Sector and
// UpdatePBPosition (the helpers, for the user's code to move a bar), then DrawProgressBar. A bar is drawn as
// its background frame, the part filled up to the position with its share of the gradient, gaps of 3 pixels
// after every 10 when it is not smooth, and the position or percentage centred on it. Both DrawProgressBar and
// UpdatePBPosition compute with the position held in Min..Max, a bar without a range as empty, and take their
// products in 32 bits.
#include "gen_classic/DrawRoutines.h"

#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"

namespace {

// Blends two 16-bit colours for a point that lies distance steps into range. The two ends are
// answered first and hand back the given colour unchanged, with no splitting or rounding; because
// distance 0 is tested before the division, a zero range does not reach the divisor in that case.
// Between the ends both colours are split into red, green and blue, the three channels move by
// their proportional share, and the result is packed again. Red going from 0 to 30 at distance 25
// of 100 gives 0 + 25 * 30 / 100 = 7, the fraction dropped. The formula expects distance not to
// exceed range.
const char* const GradientC = R"tpl(

unsigned int GetColorFromGradientRange(unsigned int start_color, unsigned int end_color,
  unsigned int distance, unsigned int range) {

  char red_start, red_end, red_current;
  char green_start, green_end, green_current;
  char blue_start, blue_end, blue_current;

  if (distance == 0)
    return start_color;
  else if (distance == range)
    return end_color;
  else {
    ${P}Color16bitToRGB(start_color, &red_start, &green_start, &blue_start);
    ${P}Color16bitToRGB(end_color, &red_end, &green_end, &blue_end);

    red_current   = red_start   + (long)distance * ((int)red_end   - red_start)   / range;
    green_current = green_start + (long)distance * ((int)green_end - green_start) / range;
    blue_current  = blue_start  + (long)distance * ((int)blue_end  - blue_start)  / range;
    return ${P}RGBToColor16bit(red_current, green_current, blue_current);
  }
}
)tpl";

// Pascal form of the colour blend. Assigning result does not leave the function, so the two end
// cases need their Exit. The longint cast on the end channel makes the difference signed, which a
// channel that falls along the gradient depends on: red from 200 to 100 at distance 50 of 200
// gives 200 + 50 * (-100) div 200 = 175, where an unsigned difference would wrap. The
// multiplication stands before div on purpose, since dividing distance by range first would give 0
// for a point between the ends. Keep the arithmetic in step with the C and Basic forms.
const char* const GradientPascal = R"tpl(

function GetColorFromGradientRange(start_color, end_color,
                                   distance, range : word) : word ;
var
  red_start,   red_end,   red_current,
  green_start, green_end, green_current,
  blue_start,  blue_end,  blue_current : byte;
begin
  if (distance = 0) then
    begin
      result := start_color;
      Exit;
    end
  else if (distance = range) then
    begin
      result := end_color;
      Exit;
    end
  else
    begin
      ${P}Color16bitToRGB(start_color, @red_start, @green_start, @blue_start);
      ${P}Color16bitToRGB(end_color,   @red_end,   @green_end,   @blue_end);
      red_current   := red_start   + distance * (longint(red_end)   - red_start)   div range;
      green_current := green_start + distance * (longint(green_end) - green_start) div range;
      blue_current  := blue_start  + distance * (longint(blue_end)  - blue_start)  div range;
      result := ${P}RGBToColor16bit(red_current, green_current, blue_current);
    end;
end;
)tpl";

// Basic form of the colour blend. The second test is an if nested in the else of the first, so the
// chain closes with two end if lines, and a further branch would need one more. The longint cast
// also widens the product: distance 300 times a channel difference of 200 is 60000, more than a
// signed 16-bit number can hold. For a distance between 0 and range the result lies between the
// two end channels, so it fits the byte variables it is stored in.
const char* const GradientBasic = R"tpl(

sub function GetColorFromGradientRange(dim start_color, end_color,
                                   distance, range as word) as word
dim
  red_start,   red_end,   red_current,
  green_start, green_end, green_current,
  blue_start,  blue_end,  blue_current as byte

  if (distance = 0) then
    Result = start_color
    Exit
  else if (distance = range) then
    Result = end_color
    Exit
  else
    ${P}Color16bitToRGB(start_color, @red_start, @green_start, @blue_start)
    ${P}Color16bitToRGB(end_color,   @red_end,   @green_end,   @blue_end)
    red_current   = red_start   + distance * (longint(red_end)   - red_start)   div range
    green_current = green_start + distance * (longint(green_end) - green_start) div range
    blue_current  = blue_start  + distance * (longint(blue_end)  - blue_start)  div range
    result = ${P}RGBToColor16bit(red_current, green_current, blue_current)
  end if
  end if
end sub
)tpl";

// Writes the bar's caption and draws it centred; with Show_Position at 0 it does nothing and
// Caption keeps its old text. With Show_Percentage set, the text is locPosition, a percentage the
// caller has already worked out, followed by a percent sign. Otherwise it is the raw Position,
// which is not limited to Min..Max here, so a Position of 120 with a Max of 100 is shown as 120
// beside a full bar. Centring halves the space left over: Left 10, Width 200 and a text 24 wide
// start at 10 + (200 - 24) / 2 = 98.
const char* const PercentageC = R"tpl(

void Update_Percentage(TProgressBar *AProgressBar, unsigned int locPosition) {
char tmpStr[8];
@tiva:unsigned int caption_length, caption_height;
  // Clear caption first
  if (AProgressBar->Show_Position != 0) {
    if (AProgressBar->Show_Percentage != 0) {
      WordToStr(locPosition , tmpStr);
      Ltrim(tmpStr);
      strcpy(AProgressBar->Caption, tmpStr);
      strcat(AProgressBar->Caption, "\%");
    } else {
      WordToStr(AProgressBar->Position , tmpStr);
      Ltrim(tmpStr);
      strcpy(AProgressBar->Caption, tmpStr);
    }
    ${F}(AProgressBar->FontName, AProgressBar->Font_Color, FO_HORIZONTAL${S});
@!tiva:    ${P}Write_Text_Return_Pos(AProgressBar->Caption, AProgressBar->Left, AProgressBar->Top);
@tiva:    ${CL} = 0;
@tiva:    ${CH} = 0;
@tiva:    ${P}Write_Text_Return_Pos(AProgressBar->Caption, &${CL}, &${CH});
    ${P}Write_Text(AProgressBar->Caption, AProgressBar->Left + (AProgressBar->Width - ${CL}) / 2, AProgressBar->Top + (AProgressBar->Height - ${CH}) / 2);
  }
}
)tpl";

// Pascal form of the caption routine. The order of steps matters: Caption is built first, then the
// font is selected, then the text is measured, then drawn, because the measured size depends on
// both the text and the font. The @tiva: lines pass the addresses of two locals to
// Write_Text_Return_Pos, while the @!tiva: line passes a position and the size is then read
// through ${CL} and ${CH}. Those locals are declared here by their full names, caption_length and
// caption_height, so the values put in for ${CL} and ${CH} have to match them on tiva.
const char* const PercentagePascal = R"tpl(

procedure Update_Percentage(AProgressBar : ^TProgressBar; locPosition : word);
var
  tmpStr : string[8];
@tiva:  caption_length, caption_height : word;
begin
  // Clear caption first
  if (AProgressBar^.Show_Position <> 0) then
    begin
      if (AProgressBar^.Show_Percentage <> 0) then
        begin
          WordToStr(locPosition , tmpStr);
          Ltrim(tmpStr);
          strcpy(AProgressBar^.Caption, tmpStr);
          strcat(AProgressBar^.Caption, '%');
        end
      else
        begin
          WordToStr(AProgressBar^.Position , tmpStr);
          Ltrim(tmpStr);
          strcpy(AProgressBar^.Caption, tmpStr);
        end;
      ${F}(AProgressBar^.FontName, AProgressBar^.Font_Color, FO_HORIZONTAL${S});
@!tiva:      ${P}Write_Text_Return_Pos(AProgressBar^.Caption, AProgressBar^.Left, AProgressBar^.Top);
@tiva:      ${CL} := 0;
@tiva:      ${CH} := 0;
@tiva:      ${P}Write_Text_Return_Pos(AProgressBar^.Caption, @${CL}, @${CH});
      ${P}Write_Text(AProgressBar^.Caption, AProgressBar^.Left + (AProgressBar^.Width - ${CL}) div 2, AProgressBar^.Top + (AProgressBar^.Height - ${CH}) div 2);
    end;
end;
)tpl";

// Basic form of the caption routine, where the bar's left edge is the field Left_ instead of Left.
// Ltrim is needed because WordToStr right-aligns the digits behind leading blanks, which would
// push the centred text to the right. Caption is overwritten in place, so its buffer must have
// room for the longest text: 100% takes 5 characters with the terminator, and a five-digit
// Position takes 6. Nothing is erased here; the callers repaint the bar beneath the old text
// first, or old and new digits would overlap.
const char* const PercentageBasic = R"tpl(

sub procedure Update_Percentage(dim AProgressBar as ^TProgressBar, dim locPosition as word)
dim
  tmpStr as string[8]
@tiva:  caption_length, caption_height as word

  ' Clear caption first
  if (AProgressBar^.Show_Position <> 0) then
    if (AProgressBar^.Show_Percentage <> 0) then
      WordToStr(locPosition, tmpStr)
      Ltrim(tmpStr)
      strcpy(AProgressBar^.Caption, tmpStr)
      strcat(AProgressBar^.Caption, "%")
    else
      WordToStr(AProgressBar^.Position , tmpStr)
      Ltrim(tmpStr)
      strcpy(AProgressBar^.Caption, tmpStr)
    end if
    ${F}(AProgressBar^.FontName, AProgressBar^.Font_Color, FO_HORIZONTAL${S})
@!tiva:    ${P}Write_Text_Return_Pos(AProgressBar^.Caption, AProgressBar^.Left_, AProgressBar^.Top)
@tiva:    ${CL} = 0
@tiva:    ${CH} = 0
@tiva:    ${P}Write_Text_Return_Pos(AProgressBar^.Caption, @${CL}, @${CH})
    ${P}Write_Text(AProgressBar^.Caption, AProgressBar^.Left_ + (AProgressBar^.Width - ${CL}) div 2, AProgressBar^.Top + (AProgressBar^.Height - ${CH}) div 2)
  end if
end sub
)tpl";

// Repaints the strip of the bar between two x positions, either as filled or as background. Equal
// positions return at once. A start at or left of the bar's edge and an end at or past its right
// edge are pulled inward, which spares the frame: on a square bar with Left 10 and Width 100, a
// request for 10..110 becomes 11..109. UpdatePBPosition can ask for that when the caption is as
// wide as the bar. The strip is painted with a pen of width 0 so that it gets no outline of its
// own, which would show as a seam inside the bar.
const char* const SectorC = R"tpl(

void Update_Sector(TProgressBar *AProgressBar, unsigned int AStartPos, unsigned int AEndPos, TProgressBarSector ASectorAction) {
unsigned int tmpWidth = 0;
unsigned int tmpRound = 0;
unsigned cnt = 0;
unsigned int startcolor, endcolor;
int move_offset;
unsigned int locPosition = 0;
  // Update sector range is 0, nothing to update
  if (AStartPos == AEndPos)
    return;

  // Counting in corner radius offset, if any
  if (AStartPos <= AProgressBar->Left) {
    if (AProgressBar->Rounded != 0)
      AStartPos = AProgressBar->Left + AProgressBar->Corner_Radius;
    else
      AStartPos = AProgressBar->Left + 1;
  }
  // Counting in corner radius offset, if any
  if (AEndPos >= AProgressBar->Left + AProgressBar->Width) {
    if (AProgressBar->Rounded != 0)
      AEndPos = AProgressBar->Left + AProgressBar->Width - (AProgressBar->Corner_Radius*2);
    else
      AEndPos = AProgressBar->Left + AProgressBar->Width - 1;
  }

  if (AProgressBar->Rounded != 0) {
    tmpRound = AProgressBar->Corner_Radius;
    tmpWidth = AProgressBar->Width - AProgressBar->Corner_Radius * 2;
  }
  else {
    tmpRound = 0;
    tmpWidth = AProgressBar->Width;
  }

  // If gradient progression is horizontal, calculate the correct start and end color values for sector
  ${P}Set_Pen(0, 0);
  if (ASectorAction == _pbsFillSector) {
    if ((AProgressBar->Gradient != 0) && (AProgressBar->Gradient_Orientation != 0)) {
      startcolor = GetColorFromGradientRange(AProgressBar->Gradient_Start_Color, AProgressBar->Gradient_End_Color, AStartPos, AProgressBar->Left + tmpWidth + tmpRound);
      endcolor   = GetColorFromGradientRange(AProgressBar->Gradient_Start_Color, AProgressBar->Gradient_End_Color, AEndPos, AProgressBar->Left + tmpWidth + tmpRound);
      ${P}Set_Brush(AProgressBar->Transparent, AProgressBar->Color, AProgressBar->Gradient, AProgressBar->Gradient_Orientation, startcolor, endcolor);
    } else
      ${P}Set_Brush(AProgressBar->Transparent, AProgressBar->Color, AProgressBar->Gradient, AProgressBar->Gradient_Orientation, AProgressBar->Gradient_Start_Color, AProgressBar->Gradient_End_Color);
  } else {
    ${P}Set_Brush(AProgressBar->Transparent, AProgressBar->Background_Color, 0,0,0,0);
    AEndPos += 1;
  }
  ${P}Rectangle(AStartPos, AProgressBar->Top + 1, AEndPos, AProgressBar->Top + 1 + AProgressBar->Height - 1);

  // Draw not smoothed position rect
  if ((AProgressBar->Smooth == 0) && (ASectorAction == _pbsFillSector)) {
    move_offset = 10;
    ${P}Set_Pen(AProgressBar->Pen_Color, AProgressBar->Pen_Width);
    ${P}Set_Brush(AProgressBar->Transparent, AProgressBar->Background_Color, 0,0,0,0);
    locPosition = AStartPos;
    while (locPosition < AEndPos) {
      if (((locPosition - AProgressBar->Left - tmpRound)%(move_offset + 3) == 0) && (locPosition - 3 > AProgressBar->Left + tmpRound)) {
        if (locPosition + 3 >= AProgressBar->Left + tmpWidth + tmpRound)
          ${P}Rectangle(locPosition - 3, AProgressBar->Top, AProgressBar->Left + tmpWidth + tmpRound, AProgressBar->Top + AProgressBar->Height);
        else
          ${P}Rectangle(locPosition - 3, AProgressBar->Top, locPosition, AProgressBar->Top + AProgressBar->Height);
        locPosition += move_offset + 3;
      } else
      locPosition++;
    }
  }
}
)tpl";

// Pascal form of the strip repaint. On a bar that is not smooth, a filled strip gets its gaps
// afterwards. The loop looks for positions whose offset from the start of the fill is a multiple
// of 13 and paints the 3 pixels before them. With Left 0, no rounding and a strip 20..40, it steps
// to 26, paints 23..26, jumps to 39, paints 36..39 and stops at 52. These are the places
// DrawProgressBar uses, so partial updates line up with a full draw. The test on locPosition - 3
// keeps offset 0 from producing a gap before the first block.
const char* const SectorPascal = R"tpl(

procedure Update_Sector(AProgressBar : ^TProgressBar; AStartPos, AEndPos : word; ASectorAction : byte);
var
  tmpWidth, tmpRound, cnt, startcolor, endcolor, locPosition : word;
  move_offset : byte;
begin
  // Update sector range is 0, nothing to update
  if (AStartPos = AEndPos) then
    Exit;

  // Counting in corner radius offset, if any
  if (AStartPos <= AProgressBar^.Left) then
    begin
      if (AProgressBar^.Rounded <> 0) then
        AStartPos := AProgressBar^.Left + AProgressBar^.Corner_Radius
      else
        AStartPos := AProgressBar^.Left + 1;
    end;
  // Counting in corner radius offset, if any
  if (AEndPos >= AProgressBar^.Left + AProgressBar^.Width) then
    begin
      if (AProgressBar^.Rounded <> 0) then
        AEndPos := AProgressBar^.Left + AProgressBar^.Width - (AProgressBar^.Corner_Radius*2)
      else
        AEndPos := AProgressBar^.Left + AProgressBar^.Width - 1;
    end;

  if (AProgressBar^.Rounded <> 0) then
    begin
      tmpRound := AProgressBar^.Corner_Radius;
      tmpWidth := AProgressBar^.Width - AProgressBar^.Corner_Radius * 2;
    end
  else
    begin
      tmpRound := 0;
      tmpWidth := AProgressBar^.Width;
    end;

  // If gradient progression is horizontal, calculate the correct start and end color values for sector
  ${P}Set_Pen(0, 0);
  if (ASectorAction = _pbsFillSector) then
    begin
      if ((AProgressBar^.Gradient <> 0) and (AProgressBar^.Gradient_Orientation <> 0)) then
        begin
          startcolor := GetColorFromGradientRange(AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color, AStartPos, AProgressBar^.Left + tmpWidth + tmpRound);
          endcolor   := GetColorFromGradientRange(AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color, AEndPos, AProgressBar^.Left + tmpWidth + tmpRound);
          ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Color, AProgressBar^.Gradient, AProgressBar^.Gradient_Orientation, startcolor, endcolor);
        end
      else
        ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Color, AProgressBar^.Gradient, AProgressBar^.Gradient_Orientation, AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color);
    end
  else
    begin
      ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Background_Color, 0,0,0,0);
      Inc(AEndPos);
    end;
  ${P}Rectangle(AStartPos, AProgressBar^.Top + 1, AEndPos, AProgressBar^.Top + 1 + AProgressBar^.Height - 1);

  // Draw not smoothed position rect
  if ((AProgressBar^.Smooth = 0) and (ASectorAction = _pbsFillSector)) then
    begin
      move_offset := 10;
      ${P}Set_Pen(AProgressBar^.Pen_Color, AProgressBar^.Pen_Width);
      ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Background_Color, 0,0,0,0);
      locPosition := AStartPos;
      while (locPosition < AEndPos) do
        begin
          if (((locPosition - AProgressBar^.Left - tmpRound)mod(move_offset + 3) = 0) and (locPosition - 3 > AProgressBar^.Left + tmpRound)) then
            begin
              if (locPosition + 3 >= AProgressBar^.Left + tmpWidth + tmpRound) then
                ${P}Rectangle(locPosition - 3, AProgressBar^.Top, AProgressBar^.Left + tmpWidth + tmpRound, AProgressBar^.Top + AProgressBar^.Height)
              else
                ${P}Rectangle(locPosition - 3, AProgressBar^.Top, locPosition, AProgressBar^.Top + AProgressBar^.Height);
              locPosition := locPosition + move_offset + 3;
            end
          else
          Inc(locPosition);
        end;
    end;
end;
)tpl";

// Basic form of the strip repaint. For a horizontal gradient the strip gets two colours of its own
// from GetColorFromGradientRange, since the brush spreads its colours over the rectangle being
// drawn; with the full pair, a narrow strip would show the whole gradient. For other orientations
// the full pair is right, as the strip has the height of the bar. A strip being cleared is widened
// by one pixel, so the column at its end goes too, and needs no gaps because it is background
// already. The positions are changed in the routine's own copies, so the caller's values stay as
// they were.
const char* const SectorBasic = R"tpl(

sub procedure Update_Sector(dim AProgressBar as ^TProgressBar, dim AStartPos, AEndPos as word, dim ASectorAction as byte)
dim
  tmpWidth, tmpRound, cnt, startcolor, endcolor, locPosition as word
  move_offset as byte

  ' Update sector range is 0, nothing to update
  if (AStartPos = AEndPos) then
    Exit
  end if

  ' Counting in corner radius offset, if any
  if (AStartPos <= AProgressBar^.Left_) then
    if (AProgressBar^.Rounded <> 0) then
      AStartPos = AProgressBar^.Left_ + AProgressBar^.Corner_Radius
    else
      AStartPos = AProgressBar^.Left_ + 1
    end if
  end if
  ' Counting in corner radius offset, if any
  if (AEndPos >= AProgressBar^.Left_ + AProgressBar^.Width) then
    if (AProgressBar^.Rounded <> 0) then
      AEndPos = AProgressBar^.Left_ + AProgressBar^.Width - (AProgressBar^.Corner_Radius*2)
    else
      AEndPos = AProgressBar^.Left_ + AProgressBar^.Width - 1
    end if
  end if

  if (AProgressBar^.Rounded <> 0) then
    tmpRound = AProgressBar^.Corner_Radius
    tmpWidth = AProgressBar^.Width - AProgressBar^.Corner_Radius * 2
  else
    tmpRound = 0
    tmpWidth = AProgressBar^.Width
  end if

  ' If gradient progression is horizontal, calculate the correct start and end color values for sector
  ${P}Set_Pen(0, 0)
  if (ASectorAction = _pbsFillSector) then
    if ((AProgressBar^.Gradient <> 0) and (AProgressBar^.Gradient_Orientation <> 0)) then
      startcolor = GetColorFromGradientRange(AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color, AStartPos, AProgressBar^.Left_ + tmpWidth + tmpRound)
      endcolor   = GetColorFromGradientRange(AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color, AEndPos, AProgressBar^.Left_ + tmpWidth + tmpRound)
      ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Color, AProgressBar^.Gradient, AProgressBar^.Gradient_Orientation, startcolor, endcolor)
    else
      ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Color, AProgressBar^.Gradient, AProgressBar^.Gradient_Orientation, AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color)
    end if
  else
    ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Background_Color, 0,0,0,0)
    Inc(AEndPos)
  end if
  ${P}Rectangle(AStartPos, AProgressBar^.Top + 1, AEndPos, AProgressBar^.Top + 1 + AProgressBar^.Height - 1)

  ' Draw not smoothed position rect
  if ((AProgressBar^.Smooth = 0) and (ASectorAction = _pbsFillSector)) then
    move_offset = 10
    ${P}Set_Pen(AProgressBar^.Pen_Color, AProgressBar^.Pen_Width)
    ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Background_Color, 0,0,0,0)
    locPosition = AStartPos
    while (locPosition < AEndPos)
      if (((locPosition - AProgressBar^.Left_ - tmpRound)mod(move_offset + 3) = 0) and (locPosition - 3 > AProgressBar^.Left_ + tmpRound)) then
        if (locPosition + 3 >= AProgressBar^.Left_ + tmpWidth + tmpRound) then
          ${P}Rectangle(locPosition - 3, AProgressBar^.Top, AProgressBar^.Left_ + tmpWidth + tmpRound, AProgressBar^.Top + AProgressBar^.Height)
        else
          ${P}Rectangle(locPosition - 3, AProgressBar^.Top, locPosition, AProgressBar^.Top + AProgressBar^.Height)
        end if
        locPosition = locPosition + move_offset + 3
      else
        Inc(locPosition)
      end if
    wend
  end if
end sub
)tpl";

// Moves a drawn bar by repainting only what changed between Prev_Position and Position. Both
// become percentages, then x positions. With Min 0, Max 200, Left 10, Width 102, no rounding and a
// move from 50 to 100, they are 25 and 50 percent, the usable width is 100 and the origin 11, so
// 36..61 is filled. The way back swaps the ends and clears 36..61. The limits are applied before
// an empty range is raised to 1: with Min and Max 0 and Position 5, the other order would give 1
// of 1, a full bar instead of an empty one.
const char* const UpdateC = R"tpl(

void UpdatePBPosition(TProgressBar *AProgressBar) {
TProgressBarSector sector_action;
@tiva:unsigned int caption_length, caption_height;
unsigned long locPosition = 0;
unsigned int _temp, _tempII;
unsigned int locStartPos = 0;
unsigned int locEndPos   = 0;
  // Previous current position are the same, nothing to update
  if (AProgressBar->Prev_Position == AProgressBar->Position)
    return;

  // Positions outside Min..Max count as the nearer end, a bar whose Max is not above its Min as empty; the
  // products are taken in 32 bits.
  _tempII = 0;
  if (AProgressBar->Max > AProgressBar->Min)
    _tempII = AProgressBar->Max - AProgressBar->Min;
  locEndPos = 0;
  if (AProgressBar->Position > AProgressBar->Min)
    locEndPos = AProgressBar->Position - AProgressBar->Min;
  if (locEndPos > _tempII)
    locEndPos = _tempII;
  locStartPos = 0;
  if (AProgressBar->Prev_Position > AProgressBar->Min)
    locStartPos = AProgressBar->Prev_Position - AProgressBar->Min;
  if (locStartPos > _tempII)
    locStartPos = _tempII;
  if (_tempII == 0)
    _tempII = 1;
  locPosition = (unsigned long)locEndPos * 100 / _tempII;
  if (AProgressBar->Visible != 0) {
    // Calculate start and end position of update sector
    locEndPos = (unsigned long)locEndPos * 100 / _tempII;
    locStartPos = (unsigned long)locStartPos * 100 / _tempII;
    if (AProgressBar->Rounded != 0) {
      _temp = AProgressBar->Width - (AProgressBar->Corner_Radius * 2);
      _tempII = AProgressBar->Left + AProgressBar->Corner_Radius;
    } else {
      _temp = (AProgressBar->Width - 2);
      _tempII = AProgressBar->Left + 1;
    }
    locStartPos = _tempII + (unsigned long)locStartPos * _temp / 100;
    locEndPos   = _tempII + (unsigned long)locEndPos * _temp / 100;
    // We are incrementing position, fill sector
    if (locStartPos < locEndPos)
      sector_action = _pbsFillSector;
    else {     // We are decrementing position, clearing sector
      sector_action = _pbsClearSector;
      _temp = locStartPos;
      locStartPos = locEndPos;
      locEndPos = _temp;
    }
    Update_Sector(AProgressBar, locStartPos, locEndPos, sector_action);

    if (AProgressBar->Show_Position == 0) {
      AProgressBar->Prev_Position = AProgressBar->Position;
      return;
    }

    // Calculate update sector range around percentage text
    ${F}(AProgressBar->FontName, AProgressBar->Font_Color, FO_HORIZONTAL${S});
@!tiva:    ${P}Write_Text_Return_Pos(AProgressBar->Caption, AProgressBar->Left, AProgressBar->Top);
@tiva:    ${CL} = 0;
@tiva:    ${CH} = 0;
@tiva:    ${P}Write_Text_Return_Pos(AProgressBar->Caption, &${CL}, &${CH});
    if (${CL} >  AProgressBar->Width)
      ${CL} =  AProgressBar->Width;
    _temp   = AProgressBar->Left + (AProgressBar->Width - ${CL}) / 2;
    _tempII = AProgressBar->Left + (AProgressBar->Width - ${CL}) / 2 + ${CL};

    // Cover sectors overlapping possibilities
    if ((locEndPos <= _tempII) && (locStartPos <= _temp) && (locStartPos <= _tempII) && (locEndPos <= _temp))
      Update_Sector(AProgressBar, _temp, _tempII, _pbsClearSector);
    else if ((_tempII <= locEndPos) && (_temp <= locStartPos) && (_tempII <= locStartPos) && (_temp <= locEndPos))
      Update_Sector(AProgressBar, _temp, _tempII, _pbsFillSector);
    else if ((locEndPos <= _tempII) && (locStartPos <= _temp) && (locStartPos <= _tempII) && (_temp <= locEndPos))
      Update_Sector(AProgressBar, locEndPos, _tempII, _pbsClearSector);
    else if ((_tempII <= locEndPos) && (_temp <= locStartPos) && (locStartPos <= _tempII) && (_temp <= locEndPos))
      Update_Sector(AProgressBar, _temp, locStartPos, _pbsFillSector);
    else if ((locEndPos <= _tempII) && (_temp <= locStartPos) && (locStartPos <= _tempII) && (_temp <= locEndPos)) {
      Update_Sector(AProgressBar, _temp, locStartPos, _pbsFillSector);
      Update_Sector(AProgressBar, locEndPos, _tempII, _pbsClearSector);
    }

    // Update percentage text
    Update_Percentage(AProgressBar, locPosition);
    AProgressBar->Prev_Position = AProgressBar->Position;
  }
}
)tpl";

// Pascal form of the move. The caption is measured before Update_Percentage rewrites it, so the
// area repaired is that of the old text. The five cases compare the changed strip with the text: a
// strip left of the text means the text area is background, right of it means filled, and a
// partial overlap repaints the remainder. After filling 36..61 with text at 50..72, the third case
// clears 61..72. When the strip reaches past the text on both sides no case applies, as the first
// Update_Sector has repainted that area. _temp and _tempII are reused here, so the percentages
// must be ready earlier.
const char* const UpdatePascal = R"tpl(

procedure UpdatePBPosition(AProgressBar : ^TProgressBar);
var
  sector_action : byte;
  locPosition : dword;
  _temp, _tempII, locStartPos, locEndPos : word;
@tiva:  caption_length, caption_height : word;
begin
  // Previous current position are the same, nothing to update
  if (AProgressBar^.Prev_Position = AProgressBar^.Position) then
    Exit;

  // Positions outside Min..Max count as the nearer end, a bar whose Max is not above its Min as empty; the
  // products are taken in 32 bits.
  _tempII := 0;
  if (AProgressBar^.Max > AProgressBar^.Min) then
    _tempII := AProgressBar^.Max - AProgressBar^.Min;
  locEndPos := 0;
  if (AProgressBar^.Position > AProgressBar^.Min) then
    locEndPos := AProgressBar^.Position - AProgressBar^.Min;
  if (locEndPos > _tempII) then
    locEndPos := _tempII;
  locStartPos := 0;
  if (AProgressBar^.Prev_Position > AProgressBar^.Min) then
    locStartPos := AProgressBar^.Prev_Position - AProgressBar^.Min;
  if (locStartPos > _tempII) then
    locStartPos := _tempII;
  if (_tempII = 0) then
    _tempII := 1;
  locPosition := dword(locEndPos) * 100 div _tempII;
  if (AProgressBar^.Visible <> 0) then
    begin
      // Calculate start and end position of update sector
      locEndPos := dword(locEndPos) * 100 div _tempII;
      locStartPos := dword(locStartPos) * 100 div _tempII;
      if (AProgressBar^.Rounded <> 0) then
        begin
          _temp := AProgressBar^.Width - (AProgressBar^.Corner_Radius * 2);
          _tempII := AProgressBar^.Left + AProgressBar^.Corner_Radius;
        end
      else
        begin
          _temp := (AProgressBar^.Width - 2);
          _tempII := AProgressBar^.Left + 1;
        end;
      locStartPos := _tempII + dword(locStartPos) * _temp div 100;
      locEndPos   := _tempII + dword(locEndPos) * _temp div 100;
      // We are incrementing position, fill sector
      if (locStartPos < locEndPos) then
        sector_action := _pbsFillSector
      else      // We are decrementing position, clearing sector
        begin
          sector_action := _pbsClearSector;
          _temp := locStartPos;
          locStartPos := locEndPos;
          locEndPos := _temp;
        end;
      Update_Sector(AProgressBar, locStartPos, locEndPos, sector_action);

      if (AProgressBar^.Show_Position = 0) then
        begin
          AProgressBar^.Prev_Position := AProgressBar^.Position;
          Exit;
        end;

      // Calculate update sector range around percentage text
      ${F}(AProgressBar^.FontName, AProgressBar^.Font_Color, FO_HORIZONTAL${S});
@!tiva:      ${P}Write_Text_Return_Pos(AProgressBar^.Caption, AProgressBar^.Left, AProgressBar^.Top);
@tiva:      ${CL} := 0;
@tiva:      ${CH} := 0;
@tiva:      ${P}Write_Text_Return_Pos(AProgressBar^.Caption, @${CL}, @${CH});
      if (${CL} >  AProgressBar^.Width) then
        ${CL} := AProgressBar^.Width;
      _temp   := AProgressBar^.Left + (AProgressBar^.Width - ${CL}) div 2;
      _tempII := AProgressBar^.Left + (AProgressBar^.Width - ${CL}) div 2 + ${CL};

      // Cover sectors overlapping possibilities
      if ((locEndPos <= _tempII) and (locStartPos <= _temp) and (locStartPos <= _tempII) and (locEndPos <= _temp)) then
        Update_Sector(AProgressBar, _temp, _tempII, _pbsClearSector)
      else if ((_tempII <= locEndPos) and (_temp <= locStartPos) and (_tempII <= locStartPos) and (_temp <= locEndPos)) then
        Update_Sector(AProgressBar, _temp, _tempII, _pbsFillSector)
      else if ((locEndPos <= _tempII) and (locStartPos <= _temp) and (locStartPos <= _tempII) and (_temp <= locEndPos)) then
        Update_Sector(AProgressBar, locEndPos, _tempII, _pbsClearSector)
      else if ((_tempII <= locEndPos) and (_temp <= locStartPos) and (locStartPos <= _tempII) and (_temp <= locEndPos)) then
        Update_Sector(AProgressBar, _temp, locStartPos, _pbsFillSector)
      else if ((locEndPos <= _tempII) and (_temp <= locStartPos) and (locStartPos <= _tempII) and (_temp <= locEndPos)) then
        begin
          Update_Sector(AProgressBar, _temp, locStartPos, _pbsFillSector);
          Update_Sector(AProgressBar, locEndPos, _tempII, _pbsClearSector);
        end;

      // Update percentage text
      Update_Percentage(AProgressBar, locPosition);
      AProgressBar^.Prev_Position := AProgressBar^.Position;
    end;
end;
)tpl";

// Basic form of the move. Since equal positions return at once, a change to Min, Max or a colour
// alone is not drawn here and needs DrawProgressBar. Prev_Position is brought up to date on both
// ways out of the visible branch; if one missed it, the next call would start from a stale strip.
// A hidden bar leaves it alone. A move too small to change the percentage, such as 500 to 505 of
// 1000, gives equal ends, and Update_Sector returns without painting, but the caption is still
// renewed. The overlap chain nests five ifs, hence its five end if lines.
const char* const UpdateBasic = R"tpl(

sub procedure UpdatePBPosition(dim AProgressBar as ^TProgressBar)
dim
  sector_action as byte
  locPosition as longword
  _temp, _tempII, locStartPos, locEndPos as word
@tiva:  caption_length, caption_height as word

  ' Previous current position are the same, nothing to update
  if (AProgressBar^.Prev_Position = AProgressBar^.Position) then
    Exit
  end if

  ' Positions outside Min..Max count as the nearer end, a bar whose Max is not above its Min as empty; the
  ' products are taken in 32 bits.
  _tempII = 0
  if (AProgressBar^.Max > AProgressBar^.Min) then
    _tempII = AProgressBar^.Max - AProgressBar^.Min
  end if
  locEndPos = 0
  if (AProgressBar^.Position > AProgressBar^.Min) then
    locEndPos = AProgressBar^.Position - AProgressBar^.Min
  end if
  if (locEndPos > _tempII) then
    locEndPos = _tempII
  end if
  locStartPos = 0
  if (AProgressBar^.Prev_Position > AProgressBar^.Min) then
    locStartPos = AProgressBar^.Prev_Position - AProgressBar^.Min
  end if
  if (locStartPos > _tempII) then
    locStartPos = _tempII
  end if
  if (_tempII = 0) then
    _tempII = 1
  end if
  locPosition = longword(locEndPos) * 100 div _tempII
  if (AProgressBar^.Visible <> 0) then
    ' Calculate start and end position of update sector
    locEndPos = longword(locEndPos) * 100 div _tempII
    locStartPos = longword(locStartPos) * 100 div _tempII
    if (AProgressBar^.Rounded <> 0) then
      _temp = AProgressBar^.Width - (AProgressBar^.Corner_Radius * 2)
      _tempII = AProgressBar^.Left_ + AProgressBar^.Corner_Radius
    else
      _temp = (AProgressBar^.Width - 2)
      _tempII = AProgressBar^.Left_ + 1
    end if
    locStartPos = _tempII + longword(locStartPos) * _temp div 100
    locEndPos   = _tempII + longword(locEndPos) * _temp div 100
    ' We are incrementing position, fill sector
    if (locStartPos < locEndPos) then
      sector_action = _pbsFillSector
    else     ' We are decrementing position, clearing sector
      sector_action = _pbsClearSector
      _temp = locStartPos
      locStartPos = locEndPos
      locEndPos = _temp
    end if
    Update_Sector(AProgressBar, locStartPos, locEndPos, sector_action)

    if (AProgressBar^.Show_Position = 0) then
      AProgressBar^.Prev_Position = AProgressBar^.Position
      Exit
    end if

    ' Calculate update sector range around percentage text
    ${F}(AProgressBar^.FontName, AProgressBar^.Font_Color, FO_HORIZONTAL${S})
@!tiva:    ${P}Write_Text_Return_Pos(AProgressBar^.Caption, AProgressBar^.Left_, AProgressBar^.Top)
@tiva:    ${CL} = 0
@tiva:    ${CH} = 0
@tiva:    ${P}Write_Text_Return_Pos(AProgressBar^.Caption, @${CL}, @${CH})
    if (${CL} >  AProgressBar^.Width) then
      ${CL} = AProgressBar^.Width
    end if
    _temp   = AProgressBar^.Left_ + (AProgressBar^.Width - ${CL}) div 2
    _tempII = AProgressBar^.Left_ + (AProgressBar^.Width - ${CL}) div 2 + ${CL}

    ' Cover sectors overlapping possibilities
    if ((locEndPos <= _tempII) and (locStartPos <= _temp) and (locStartPos <= _tempII) and (locEndPos <= _temp)) then
      Update_Sector(AProgressBar, _temp, _tempII, _pbsClearSector)
    else if ((_tempII <= locEndPos) and (_temp <= locStartPos) and (_tempII <= locStartPos) and (_temp <= locEndPos)) then
      Update_Sector(AProgressBar, _temp, _tempII, _pbsFillSector)
    else if ((locEndPos <= _tempII) and (locStartPos <= _temp) and (locStartPos <= _tempII) and (_temp <= locEndPos)) then
      Update_Sector(AProgressBar, locEndPos, _tempII, _pbsClearSector)
    else if ((_tempII <= locEndPos) and (_temp <= locStartPos) and (locStartPos <= _tempII) and (_temp <= locEndPos)) then
      Update_Sector(AProgressBar, _temp, locStartPos, _pbsFillSector)
    else if ((locEndPos <= _tempII) and (_temp <= locStartPos) and (locStartPos <= _tempII) and (_temp <= locEndPos)) then
      Update_Sector(AProgressBar, _temp, locStartPos, _pbsFillSector)
      Update_Sector(AProgressBar, locEndPos, _tempII, _pbsClearSector)
    end if
    end if
    end if
    end if
    end if

    ' Update percentage text
    Update_Percentage(AProgressBar, locPosition)
    AProgressBar^.Prev_Position = AProgressBar^.Position
  end if
end sub
)tpl";

// Draws the whole bar afresh, whatever Prev_Position holds. The order is that of the layers: frame
// and background, fill, gaps, caption, with later ones painted over earlier ones. The fill is
// placed through the whole percentage, so Width 200 at 37 percent is filled for 74 pixels, and a
// position below one percent, such as 1 of 200, draws no fill at all. An empty range is raised to
// 1 after the position has been limited, so the division has a divisor and still yields 0. A
// rounded bar is filled between its corners, which leaves Width less twice Corner_Radius to share
// out.
const char* const DrawC = R"tpl(

void DrawProgressBar(TProgressBar *AProgressBar) {
unsigned long locPosition = 0;
int move_offset = 0;
unsigned cnt = 0;
unsigned int tmpWidth = 0;
unsigned int tmpRound = 0;
@tiva:unsigned int ${CL}, ${CH};
unsigned int startcolor, endcolor;
unsigned int _tmpI, _tmpII;
  move_offset = 10;
  // A position outside Min..Max counts as the nearer end; a bar whose Max is not above its Min as empty.
  _tmpI = 0;
  if (AProgressBar->Position > AProgressBar->Min)
    _tmpI = AProgressBar->Position - AProgressBar->Min;
  _tmpII = 0;
  if (AProgressBar->Max > AProgressBar->Min)
    _tmpII = AProgressBar->Max - AProgressBar->Min;
  if (_tmpI > _tmpII)
    _tmpI = _tmpII;
  if (_tmpII == 0)
    _tmpII = 1;
  locPosition = (unsigned long)_tmpI * 100 / _tmpII;
  if (AProgressBar->Visible != 0) {
    ${P}Set_Brush(AProgressBar->Transparent, AProgressBar->Background_Color, 0,0,0,0);
    ${P}Set_Pen(AProgressBar->Pen_Color, AProgressBar->Pen_Width);

    if (AProgressBar->Rounded != 0) {
      tmpRound = AProgressBar->Corner_Radius;
      cnt = move_offset + tmpRound;
      tmpWidth = AProgressBar->Width - AProgressBar->Corner_Radius * 2;
    } else {
      tmpRound = 0;
      cnt = move_offset;
      tmpWidth = AProgressBar->Width;
    }

    if ((AProgressBar->Gradient != 0) && (AProgressBar->Gradient_Orientation != 0)) {
      startcolor = GetColorFromGradientRange(AProgressBar->Gradient_Start_Color, AProgressBar->Gradient_End_Color,
                                             0, _tmpII);
      endcolor   = GetColorFromGradientRange(AProgressBar->Gradient_Start_Color, AProgressBar->Gradient_End_Color,
                                             _tmpI, _tmpII);
    } else {
      startcolor = AProgressBar->Gradient_Start_Color;
      endcolor   = AProgressBar->Gradient_End_Color;
    }

    // First draw background
    if (AProgressBar->Rounded != 0)
      ${P}Rectangle_Round_Edges(AProgressBar->Left, AProgressBar->Top, AProgressBar->Left + AProgressBar->Width,
                                AProgressBar->Top + AProgressBar->Height, AProgressBar->Corner_Radius);
    else
      ${P}Rectangle(AProgressBar->Left, AProgressBar->Top, AProgressBar->Left + AProgressBar->Width,
                    AProgressBar->Top + AProgressBar->Height);

    if (locPosition > 0) {
      if (AProgressBar->Rounded != 0) {
        ${P}Set_Brush(AProgressBar->Transparent, AProgressBar->Color, AProgressBar->Gradient,
                      AProgressBar->Gradient_Orientation, startcolor, endcolor);
        ${P}Rectangle(AProgressBar->Left + AProgressBar->Corner_Radius, AProgressBar->Top,
                      AProgressBar->Left + AProgressBar->Corner_Radius + locPosition * (AProgressBar->Width-AProgressBar->Corner_Radius*2) / 100,
                      AProgressBar->Top + AProgressBar->Height);
      } else {
        ${P}Set_Brush(AProgressBar->Transparent, AProgressBar->Color, AProgressBar->Gradient,
                      AProgressBar->Gradient_Orientation, startcolor, endcolor);
        ${P}Rectangle(AProgressBar->Left, AProgressBar->Top,  AProgressBar->Left + (locPosition * AProgressBar->Width) / 100,
                      AProgressBar->Top + AProgressBar->Height);
      }
      // Draw not smooth position rect
      if (AProgressBar->Smooth == 0) {
        ${P}Set_Brush(AProgressBar->Transparent, AProgressBar->Background_Color, 0,0,0,0);
        while (cnt-tmpRound < (locPosition * tmpWidth) / 100) {
          if  (cnt - tmpRound + 3 >=  (locPosition * tmpWidth) / 100)
            ${P}Rectangle(AProgressBar->Left + cnt, AProgressBar->Top, AProgressBar->Left + tmpRound  + (locPosition * tmpWidth) / 100 , AProgressBar->Top + AProgressBar->Height);
          else
            ${P}Rectangle(AProgressBar->Left + cnt, AProgressBar->Top,  AProgressBar->Left + cnt + 3, AProgressBar->Top + AProgressBar->Height);
          cnt = cnt + move_offset + 3;
        }
      }
    }
    // Update percentage text
    Update_Percentage(AProgressBar, locPosition);
    AProgressBar->Prev_Position = AProgressBar->Position;
  }
}
)tpl";

// Pascal form of the full draw. The gap loop runs cnt over offsets from Left, starting one block
// in, and compares cnt - tmpRound with the filled width, so the corner offset does not count as
// filled. On a square bar filled for 74 pixels the gaps are 10..13, 23..26, 36..39, 49..52 and
// 62..65, and cnt stops at 75. Filled for 64 pixels, the last gap would run past the fill, so the
// first branch cuts it to 62..64. With a radius of 8, cnt starts at 18 and the test still sees 10.
// Change the block or gap size together with Update_Sector.
const char* const DrawPascal = R"tpl(

procedure DrawProgressBar(AProgressBar : ^TProgressBar);
var
  locPosition : dword;
  move_offset : integer;
  cnt : integer;
  tmpWidth, tmpRound, _tmpI,
  _tmpII, startcolor, endcolor : word;
@tiva:  ${CL}, ${CH} : word;
begin
  move_offset := 10;
  // A position outside Min..Max counts as the nearer end; a bar whose Max is not above its Min as empty.
  _tmpI := 0;
  if (AProgressBar^.Position > AProgressBar^.Min) then
    _tmpI := AProgressBar^.Position - AProgressBar^.Min;
  _tmpII := 0;
  if (AProgressBar^.Max > AProgressBar^.Min) then
    _tmpII := AProgressBar^.Max - AProgressBar^.Min;
  if (_tmpI > _tmpII) then
    _tmpI := _tmpII;
  if (_tmpII = 0) then
    _tmpII := 1;
  locPosition := dword(_tmpI) * 100 div _tmpII;
  if (AProgressBar^.Visible <> 0) then
    begin
      ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Background_Color, 0,0,0,0);
      ${P}Set_Pen(AProgressBar^.Pen_Color, AProgressBar^.Pen_Width);

      if (AProgressBar^.Rounded <> 0) then
        begin
          tmpRound := AProgressBar^.Corner_Radius;
          cnt := move_offset + tmpRound;
          tmpWidth := AProgressBar^.Width - AProgressBar^.Corner_Radius * 2;
        end
      else
        begin
          tmpRound := 0;
          cnt := move_offset;
          tmpWidth := AProgressBar^.Width;
        end;

      if ((AProgressBar^.Gradient <> 0) and (AProgressBar^.Gradient_Orientation <> 0)) then
        begin
          startcolor := GetColorFromGradientRange(AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color,
                                                 0, _tmpII);
          endcolor   := GetColorFromGradientRange(AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color,
                                                 _tmpI, _tmpII);
        end
      else
        begin
          startcolor := AProgressBar^.Gradient_Start_Color;
          endcolor   := AProgressBar^.Gradient_End_Color;
        end;

      // First draw background
      if (AProgressBar^.Rounded <> 0) then
        ${P}Rectangle_Round_Edges(AProgressBar^.Left, AProgressBar^.Top, AProgressBar^.Left + AProgressBar^.Width,
                                  AProgressBar^.Top + AProgressBar^.Height, AProgressBar^.Corner_Radius)
      else
        ${P}Rectangle(AProgressBar^.Left, AProgressBar^.Top, AProgressBar^.Left + AProgressBar^.Width,
                      AProgressBar^.Top + AProgressBar^.Height);

    if (locPosition > 0) then
      begin
        if (AProgressBar^.Rounded <> 0) then
          begin
            ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Color, AProgressBar^.Gradient,
                          AProgressBar^.Gradient_Orientation, startcolor, endcolor);
            ${P}Rectangle(AProgressBar^.Left + AProgressBar^.Corner_Radius, AProgressBar^.Top,
                          AProgressBar^.Left + AProgressBar^.Corner_Radius + locPosition * (AProgressBar^.Width-AProgressBar^.Corner_Radius*2) div 100,
                          AProgressBar^.Top + AProgressBar^.Height);
          end
        else
          begin
            ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Color, AProgressBar^.Gradient,
                          AProgressBar^.Gradient_Orientation, startcolor, endcolor);
            ${P}Rectangle(AProgressBar^.Left, AProgressBar^.Top,  AProgressBar^.Left + (locPosition * AProgressBar^.Width) div 100,
                          AProgressBar^.Top + AProgressBar^.Height);
          end;
        // Draw not smooth position rect
        if (AProgressBar^.Smooth = 0) then
        begin
          ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Background_Color, 0,0,0,0);
          while (cnt-tmpRound < (locPosition * tmpWidth) div 100) do
            begin
              if  (cnt - tmpRound + 3 >=  (locPosition * tmpWidth) div 100) then
                ${P}Rectangle(AProgressBar^.Left + cnt, AProgressBar^.Top, AProgressBar^.Left + tmpRound  + (locPosition * tmpWidth) div 100 , AProgressBar^.Top + AProgressBar^.Height)
              else
                ${P}Rectangle(AProgressBar^.Left + cnt, AProgressBar^.Top,  AProgressBar^.Left + cnt + 3, AProgressBar^.Top + AProgressBar^.Height);
              cnt := cnt + move_offset + 3;
            end;
        end;
      end;
      // Update percentage text
      Update_Percentage(AProgressBar, locPosition);
      AProgressBar^.Prev_Position := AProgressBar^.Position;
    end;
end;
)tpl";

// Basic form of the full draw. With a horizontal gradient the end colour is taken at the present
// position, measured in units of Min..Max: position 50 of 0..200 ends a quarter of the way from
// start to end colour. The start call passes distance 0 and so returns Gradient_Start_Color
// itself. Other orientations use the full pair, since the fill then spans the gradient's whole
// direction. Prev_Position is set last, which gives UpdatePBPosition its starting point, so a bar
// should be drawn here before it is moved there. A bar that is not visible is neither drawn nor
// given a new Prev_Position.
const char* const DrawBasic = R"tpl(

sub procedure DrawProgressBar(dim AProgressBar as ^TProgressBar)
  dim locPosition as longword
  dim move_offset as integer
  dim cnt as integer
  tmpWidth, tmpRound, _tmpI,
  _tmpII, startcolor, endcolor as word
@tiva:  dim ${CL}, ${CH} as word
  move_offset = 10
  ' A position outside Min..Max counts as the nearer end; a bar whose Max is not above its Min as empty.
  _tmpI = 0
  if (AProgressBar^.Position > AProgressBar^.Min) then
    _tmpI = AProgressBar^.Position - AProgressBar^.Min
  end if
  _tmpII = 0
  if (AProgressBar^.Max > AProgressBar^.Min) then
    _tmpII = AProgressBar^.Max - AProgressBar^.Min
  end if
  if (_tmpI > _tmpII) then
    _tmpI = _tmpII
  end if
  if (_tmpII = 0) then
    _tmpII = 1
  end if
  locPosition = longword(_tmpI) * 100 div _tmpII
  if (AProgressBar^.Visible <> 0) then
    ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Background_Color, 0,0,0,0)
    ${P}Set_Pen(AProgressBar^.Pen_Color, AProgressBar^.Pen_Width)

    if (AProgressBar^.Rounded <> 0) then
      tmpRound = AProgressBar^.Corner_Radius
      cnt = move_offset + tmpRound
      tmpWidth = AProgressBar^.Width - AProgressBar^.Corner_Radius * 2
    else
      tmpRound = 0
      cnt = move_offset
      tmpWidth = AProgressBar^.Width
    end if

    if ((AProgressBar^.Gradient <> 0) and (AProgressBar^.Gradient_Orientation <> 0)) then
      startcolor = GetColorFromGradientRange(AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color,
                                             0, _tmpII)
      endcolor   = GetColorFromGradientRange(AProgressBar^.Gradient_Start_Color, AProgressBar^.Gradient_End_Color,
                                             _tmpI, _tmpII)
    else
      startcolor = AProgressBar^.Gradient_Start_Color
      endcolor   = AProgressBar^.Gradient_End_Color
    end if

    ' First draw background
    if (AProgressBar^.Rounded <> 0) then
      ${P}Rectangle_Round_Edges(AProgressBar^.Left_, AProgressBar^.Top, AProgressBar^.Left_ + AProgressBar^.Width,
                                AProgressBar^.Top + AProgressBar^.Height, AProgressBar^.Corner_Radius)
    else
      ${P}Rectangle(AProgressBar^.Left_, AProgressBar^.Top, AProgressBar^.Left_ + AProgressBar^.Width,
                    AProgressBar^.Top + AProgressBar^.Height)
    end if

    if (locPosition > 0) then
      if (AProgressBar^.Rounded <> 0) then
        ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Color, AProgressBar^.Gradient,
                      AProgressBar^.Gradient_Orientation, startcolor, endcolor)
        ${P}Rectangle(AProgressBar^.Left_ + AProgressBar^.Corner_Radius, AProgressBar^.Top,
                      AProgressBar^.Left_ + AProgressBar^.Corner_Radius + locPosition * (AProgressBar^.Width-AProgressBar^.Corner_Radius*2) div 100,
                      AProgressBar^.Top + AProgressBar^.Height)
      else
        ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Color, AProgressBar^.Gradient,
                      AProgressBar^.Gradient_Orientation, startcolor, endcolor)
        ${P}Rectangle(AProgressBar^.Left_, AProgressBar^.Top,  AProgressBar^.Left_ + (locPosition * AProgressBar^.Width) div 100,
                      AProgressBar^.Top + AProgressBar^.Height)
      end if
      ' Draw not smooth position rect
      if (AProgressBar^.Smooth = 0) then
        ${P}Set_Brush(AProgressBar^.Transparent, AProgressBar^.Background_Color, 0,0,0,0)
        while (cnt-tmpRound < (locPosition * tmpWidth) div 100)
          if  (cnt - tmpRound + 3 >=  (locPosition * tmpWidth) div 100) then
            ${P}Rectangle(AProgressBar^.Left_ + cnt, AProgressBar^.Top, AProgressBar^.Left_ + tmpRound  + (locPosition * tmpWidth) div 100 , AProgressBar^.Top + AProgressBar^.Height)
          else
            ${P}Rectangle(AProgressBar^.Left_ + cnt, AProgressBar^.Top,  AProgressBar^.Left_ + cnt + 3, AProgressBar^.Top + AProgressBar^.Height)
          end if
          cnt = cnt + move_offset + 3
        wend
      end if
    end if
    ' Update percentage text
    Update_Percentage(AProgressBar, locPosition)
    AProgressBar^.Prev_Position = AProgressBar^.Position
  end if
end sub
)tpl";

} // namespace

// Writes the four helper routines to out, callees before callers: the templates hold no forward
// declarations, so a routine has to appear above the code that calls it. DrawProgressBar calls
// GetColorFromGradientRange and Update_Percentage as well, so this output belongs ahead of that of
// WriteDrawProgressBar. The generated DrawProgressBar does not call UpdatePBPosition or
// Update_Sector; they serve code that changes Position and wants the bar moved without a full
// redraw.
void WriteProgressBarHelpers(const TClassicGen& g, TLineFile& out)
{
    // One set of values serves the four templates, so the ${P} prefix, the font call ${F} with its
    // ${S} ending and the size names ${CL} and ${CH} come out alike in routines that work
    // together. UpdatePBPosition and Update_Percentage, for instance, both select the font and
    // measure Caption, and the area repaired fits the text only if they do so the same way.
    const TTemplateValues v = DrawRoutineValues(g, false);
    // Comes first because Update_Sector below and DrawProgressBar both call
    // GetColorFromGradientRange, while this routine itself calls none of the other three. The
    // three language forms are handed over together, so a change to the blend has to be made in
    // each of them.
    WriteTemplate(out, g.D, {.C = GradientC, .Pascal = GradientPascal, .Basic = GradientBasic}, v);
    // Has to precede UpdatePBPosition, which ends by calling Update_Percentage. It does not depend
    // on the gradient or sector routines, so its place between them is free.
    WriteTemplate(out, g.D, {.C = PercentageC, .Pascal = PercentagePascal, .Basic = PercentageBasic}, v);
    // Needs GetColorFromGradientRange above it and has to stand before UpdatePBPosition, which
    // calls Update_Sector up to three times in one move: once for the changed strip and up to
    // twice to repair the area of the old caption.
    WriteTemplate(out, g.D, {.C = SectorC, .Pascal = SectorPascal, .Basic = SectorBasic}, v);
    // Goes last of the four, as it calls both Update_Sector and Update_Percentage. Nothing in the
    // other templates calls it, so its only callers are in the user's code.
    WriteTemplate(out, g.D, {.C = UpdateC, .Pascal = UpdatePascal, .Basic = UpdateBasic}, v);
}

// Writes the full draw routine by itself, apart from its helpers. The text it produces relies on
// GetColorFromGradientRange and Update_Percentage, the first for a bar with a horizontal gradient
// and the second for the caption, so WriteProgressBarHelpers has to supply them for the same
// output, ahead of this routine.
void WriteDrawProgressBar(const TClassicGen& g, TLineFile& out)
{
    // The values are built with the same arguments as in WriteProgressBarHelpers. That keeps the
    // prefix and the size names in DrawProgressBar in agreement with those in the helpers it
    // calls; a change to the arguments here should be made there too.
    WriteTemplate(out, g.D, {.C = DrawC, .Pascal = DrawPascal, .Basic = DrawBasic}, DrawRoutineValues(g, false));
}
