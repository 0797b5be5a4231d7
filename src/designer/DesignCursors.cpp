/*
 * Holds the fixed list of placement cursors that DesignCursorTable hands out. Numbers run from 100
 * to 127 without a gap and in order, so number 113 sits at index 13. Marks are not unique: Btn and
 * Prg each stand on two rows, so identify a cursor by its number.
 */
#include "designer/DesignCursors.h"

const std::vector<TDesignCursor>& DesignCursorTable()
{
    // Built on the first call and kept until the program ends.
    static const std::vector<TDesignCursor> table{
        {100, "BUTTON_CUR", "Btn"},          {101, "BUTTON_ROUND_CUR", "RBt"},   {102, "CIRCLE_CUR", "Cir"},
        {103, "CIRCLE_BUTTON_CUR", "CBt"},   {104, "IMAGE_CUR", "Img"},          {105, "LABEL_CUR", "Lbl"},
        {106, "BOX_CUR", "Box"},             {107, "BOX_ROUND_CUR", "RBx"},      {108, "LINE_CUR", "Lin"},
        {109, "CHECK_BOX_CURSOR", "Chk"},    {110, "RADIO_BUTTON_CURSOR", "Rad"}, {111, "PROGRESS_BAR_CURSOR", "Prg"},
        {112, "SOUND_CUR", "Snd"},           {113, "CLOCK_CUR", "Clk"},          {114, "GAUGE_CUR", "Gau"},
        {115, "DIAL_CUR", "Dia"},            {116, "TOGGLE_CUR", "Tgl"},         {117, "PROGRESS_BAR_FT800_CUR", "Prg"},
        {118, "SLIDER_CUR", "Sld"},          {119, "SCROLL_BAR_CUR", "Scr"},     {120, "KEYS_CUR", "Key"},
        {121, "SPINNER_CUR", "Spn"},         {122, "SCR_SAVER_CUR", "Sav"},      {123, "SCATCH_CUR", "Skt"},
        {124, "BUTTON_FT800_CUR", "Btn"},    {125, "GRADIENT_CUR", "Grd"},       {126, "TEXT_CUR", "Txt"},
        {127, "NUMBER_CUR", "Num"},
    };
    return table;
}
