/*
 * Turns control sizes into positions with integer arithmetic, keeping no state and touching no
 * control. The functions are independent: two place connection edits in columns, one stretches a
 * memo over its neighbours, one picks the tops of the touch groups.
 */
#include "project_settings/ProjectSettingsLayout.h"

TBoardConnLayout BoardConnectionLayout(const TBoardConnInput& in)
{
    TBoardConnLayout out;
    const int n = in.PlainCount;
    const int h = in.EditHeight;
    // The column is n edits with n - 1 gaps of 3. With GroupHeight 200, LabelHeight 15, four edits
    // of 21: column 93, a = 87 / 3 = 29, LabelTop 34, EditsTop 78. When a is not positive the
    // label stays hidden and its room goes to the edits.
    const int column = n * h + 3 * (n > 0 ? n - 1 : 0);
    int a = (in.GroupHeight - in.LabelHeight - column - 5) / 3;
    if (a > 0) {
        out.LabelShown = true;
        out.LabelTop = a + 5;
        out.EditsTop = 2 * a + in.LabelHeight + 5;
    } else {
        a = (in.GroupHeight - column - 5) / 2;
        out.EditsTop = a + 5;
    }
    out.Step = h + 3;
    const int g = (in.GroupWidth - in.W2 - in.W1) / 3;
    out.PlainRight = in.W1 + g;
    out.DirectionRight = in.W1 + 2 * g + in.W2;
    return out;
}

TCustomConnLayout CustomConnectionLayout(int groupWidth, int groupHeight, int w, int h)
{
    TCustomConnLayout out;
    // 14 edits per column leave 13 gaps of 3, hence 39.
    out.Top = (groupHeight - 14 * h - 39) / 2;
    out.Gap = (groupWidth - 2 * w) / 3;
    out.PlainRight = w + out.Gap;
    out.DirectionRight = 2 * w + 2 * out.Gap;
    out.Step = h + 3;
    return out;
}

TRectI EnlargedMemoBounds(int kind, const TRectI& memo, const TMemoNeighbours& n)
{
    TRectI r = memo;
    switch (kind) {
    case 0:
        r.Top = n.MediaCB.Top;
        r.Left = n.InitCodeMEMO.Left;
        r.Width = n.ReadCodeMEMO.Right() - r.Left;
        r.Height = n.InitCodeMEMO.Bottom() - r.Top;
        break;
    case 1:
        r.Top = n.READ_X_CH_NO.Top;
        r.Height = n.ADC_THRESHOLD.Bottom() - r.Top;
        break;
    case 2:
        r.Top = n.SelectMcuLabel.Top;
        r.Width = memo.Right() - n.DeviceClock.Left;
        r.Left = n.SetIndexLabel.Left;
        r.Height = n.DeviceClock.Bottom() - r.Top;
        break;
    case 3:
        r.Top = n.SetIndexLabel.Top;
        r.Left = n.SetIndexLabel.Left;
        r.Width = n.SetActiveGroup.Width - 2 * r.Left;
        r.Height = n.SetActiveGroup.Height - r.Top - 10;
        break;
    default:
        break;
    }
    return r;
}

TFt800TouchTops Ft800TouchGroupTops(bool resistive)
{
    return resistive ? TFt800TouchTops{true, 17, 223} : TFt800TouchTops{false, 50, 190};
}
