#include "components/KindText.h"

#include "components/DgrComponent.h"

void InitCaptionCell(TTextCell& cell, const QString& text, THorzAlign alignment)
{
    cell.Font.Size = 8;
    cell.Font.Style = 0;
    cell.BlockFont = false;
    cell.WordWrap = false;
    cell.Alignment = alignment;
    cell.VertAlign = TVertAlign::vaCenter;
    cell.Text = text;
}

void EveCaptionFont(TDgrComponent& c)
{
    c.Font.Name = QStringLiteral("Roboto");
    TTextCell& cell = c.EnsureTextCell();
    cell.Font.Name = c.Font.Name;
    c.SetIntProp("StartChar", 0);
    c.SetIntProp("EndChar", 127);
    c.SetBoolProp("SystemFont", true);
    cell.Font.Size = 10;
}

std::optional<THorzAlign> HorzAlignOf(int textAlign)
{
    switch (textAlign) {
    case 0: return THorzAlign::taLeftJustify;
    case 1: return THorzAlign::taCenter;
    case 2: return THorzAlign::taRightJustify;
    default: return std::nullopt;
    }
}

std::optional<TVertAlign> VertAlignOf(int textAlignVertical)
{
    switch (textAlignVertical) {
    case 0: return TVertAlign::vaTop;
    case 1: return TVertAlign::vaCenter;
    case 2: return TVertAlign::vaBottom;
    default: return std::nullopt;
    }
}
