#include "components/EveKindCommon.h"

#include "components/DgrComponent.h"

namespace EveKind {

void Append(std::vector<TStoredProperty>& to, const std::vector<TStoredProperty>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

std::vector<TStoredProperty> PressTail()
{
    return {StoredProp("ColorTo", TPropType::Color), StoredProp("PressColor", TPropType::Color),
            StoredProp("PressColorTo", TPropType::Color), StoredProp("PressColorEnabled", TPropType::Bool)};
}

void RoundWidget(TDgrComponent& c)
{
    c.Shadow.VOffset = 1;
    c.SetActive(true);
    c.Restrictions = Restrict(TRestriction::crNoRotation) | Restrict(TRestriction::crKeepRatio);
    c.SetBoolProp("Static_", false);
    c.Pen.Color = clBlack;
    c.Width = 70;
    c.Height = 70;
    c.MinWidth = 30;
    c.MinHeight = 30;
    c.SetBoolProp("PressColorEnabled", true);
    for (int h : {1, 3, 5, 7})
        c.Handles[h].Visible = false;
}

void TextCell(TDgrComponent& c, const QString& text, TColor color, int size)
{
    TTextCell& cell = c.EnsureTextCell();
    cell.Text = text;
    cell.Font.Style = 0;
    cell.Font.Color = color;
    cell.Font.Size = size;
    cell.WordWrap = false;
    cell.BlockFont = false;
    cell.Alignment = THorzAlign::taCenter;
    cell.VertAlign = TVertAlign::vaCenter;
    c.Font = cell.Font;
}

void RobotoFont(TDgrComponent& c, int endChar)
{
    c.Font.Name = QStringLiteral("Roboto");
    c.EnsureTextCell().Font.Name = c.Font.Name;
    c.SetIntProp("StartChar", 0);
    c.SetIntProp("EndChar", endChar);
    c.SetBoolProp("SystemFont", true);
    c.EnsureTextCell().Font.Size = 10;
}

} // namespace EveKind
