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

void TextCell(TDgrComponent& c, const QString& text, TColor color, int size, bool copyToBlock)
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
    if (copyToBlock)
        c.Font = cell.Font;
}

void RobotoFont(TDgrComponent& c, int endChar, bool onBlock)
{
    if (onBlock)
        c.Font.Name = QStringLiteral("Roboto");
    c.EnsureTextCell().Font.Name = QStringLiteral("Roboto");
    c.SetIntProp("StartChar", 0);
    c.SetIntProp("EndChar", endChar);
    c.SetBoolProp("SystemFont", true);
    c.EnsureTextCell().Font.Size = 10;
}

void KeyBlock(TDgrComponent& c)
{
    c.SetBoolProp("PressColorEnabled", true);
    c.SelColor = c.Color;
    c.Shape = TBlockShape::bsRectangle;
    c.Restrictions = Restrict(TRestriction::crNoRotation);
    c.SetActive(true);
    c.SetBoolProp("Static_", false);
    c.Width = 100;
    c.Height = 15;
    c.Shadow.HOffset = 0;
    c.Shadow.VOffset = 1;
    c.MinWidth = 10;
    c.MinHeight = 3;
}

void TrackWidget(TDgrComponent& c, TColor color)
{
    c.Color = color;
    c.SetColorProp("BackColor", 0xD17802);
    c.Tag = 255;
    c.Shape = TBlockShape::bsNoShape;
    c.SelColor = c.Color;
    c.Shadow.VOffset = 1;
    c.SetActive(true);
    c.Restrictions = Restrict(TRestriction::crNoRotation);
    c.SetBoolProp("Static_", false);
    c.Pen.Color = clBlack;
    c.Width = 100;
    c.Height = 8;
    c.SetIntProp("Range", 100);
    c.SetFloatProp("Value", 0);
    c.SetBoolProp("Flat", false);
    c.PropertySet = c.Kind().EveSet;
}

void KeyColours(TDgrComponent& c)
{
    c.Gradient.Visible = true;
    c.Gradient.Direction = TGradientDirection::grBottomTop;
    c.Gradient.StartColor = clWhite;
    c.Gradient.EndColor = clSilver;
    c.Color = 0xD17802;
    c.SetColorProp("ColorTo", 0xFEC67A);
    c.Shadow.Color = 0xFEC67A;
    c.SetColorProp("PressColorTo", 0xD17802);
    c.SelColor = c.Color;
    KindDefaults::EveSounds(c);
}

void AnchoredText(TDgrComponent& c, const TFactoryContext& ctx, const QString& text, int endChar)
{
    TextCell(c, text, 0x472901, 10);
    c.Tag = 255;
    RobotoFont(c, endChar);
    c.SelColor = c.Color;
    c.Shape = TBlockShape::bsNoShape;
    c.Restrictions = Restrict(TRestriction::crNoResize) | Restrict(TRestriction::crNoRotation);
    c.SetActive(true);
    c.SetBoolProp("Static_", false);
    if (ctx.HasCurrentScreen) {
        c.Width = 50;
        c.Height = 25;
    }
    c.Shadow.HOffset = 0;
    c.Shadow.VOffset = 1;
    c.MinWidth = 10;
    c.MinHeight = 10;
    c.SetHandlesVisible(false);
    c.SetIntProp("TextAlign", static_cast<int>(TTextAlignment::_taNone));
}

} // namespace EveKind
