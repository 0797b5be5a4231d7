// Rows of the kind table for TDgrButton, TDgrButtonRound and TDgrCircleButton: one caption model, one text
// drawing and one alignment rule; the outline and a few defaults differ.
#include "components/CaptionPainter.h"
#include "components/DgrComponent.h"
#include "components/KindRows.h"
#include "components/KindText.h"

using namespace KindDefaults;

namespace {

enum class TButtonKind { Button, Round, Circle };

std::vector<TStoredProperty> ButtonProperties(bool cornerRadius)
{
    std::vector<TStoredProperty> v = StoredCommonHead();
    for (const TStoredProperty& p :
         {StoredProp("StartChar", TPropType::Byte), StoredProp("EndChar", TPropType::Byte),
          StoredEnum("TextAlign", TextAlignmentNames()), StoredEnum("TextAlignVertical", TextAlignmentVerticalNames()),
          StoredProp("VerticalText", TPropType::Bool)})
        v.push_back(p);
    if (cornerRadius)
        v.push_back(StoredProp("CornerRadius", TPropType::Integer));
    v.push_back(StoredProp("SystemFont", TPropType::Bool));
    for (const TStoredProperty& p : StoredSounds())
        v.push_back(p);
    return v;
}

void ButtonDefaults(TDgrComponent& c, const TFactoryContext& ctx, TButtonKind kind)
{
    // 1. The rounded and the circle button hold a second, unused text cell.
    if (kind != TButtonKind::Button) {
        c.EnsureTextCell();
        c.TextCells.append(TTextCell());
    }
    // 2. The caption cell.
    TTextCell& cell = c.EnsureTextCell();
    InitCaptionCell(cell, QStringLiteral("Text"), THorzAlign::taCenter);
    c.DiagramFont = false;
    c.Font = cell.Font;
    // 3., 4.
    c.Tag = 255;
    c.Gradient.Visible = true;
    c.Gradient.StartColor = clWhite;
    c.Gradient.EndColor = clSilver;
    c.Color = clSilver;
    c.Shadow.Color = 0xE2E2E2;
    if (kind == TButtonKind::Button)
        c.Shape = TBlockShape::bsRectangle;
    c.SetIntProp("StartChar", 32);
    c.SetIntProp("EndChar", 127);
    c.SetBoolProp("VerticalText", false);
    c.SetBoolProp("SystemFont", kind != TButtonKind::Button);
    // 5.
    if (ctx.IsEveProject)
        EveCaptionFont(c);
    // 6.
    c.SetBoolProp("PressColorEnabled", true);
    c.SelColor = c.Color;
    c.SetActive(true);
    c.SetBoolProp("Static_", false);
    switch (kind) {
    case TButtonKind::Button:
        c.Restrictions = Restrict(TRestriction::crNoRotation);
        if (ctx.HasCurrentScreen) {
            c.Width = 50;
            c.Height = 25;
        } else {
            c.Width = 100; // the flowchart block's own size
            c.Height = 50;
        }
        c.MinWidth = 10;
        c.MinHeight = 10;
        break;
    case TButtonKind::Round:
        c.Restrictions = Restrict(TRestriction::crNoRotation);
        c.Width = 50;
        c.Height = 25;
        c.MinWidth = 10;
        c.MinHeight = 10;
        c.SetIntProp("CornerRadius", 3);
        c.SetTransparency(0);
        break;
    case TButtonKind::Circle:
        c.Restrictions = Restrict(TRestriction::crNoRotation) | Restrict(TRestriction::crKeepRatio);
        for (int h : {1, 3, 5, 7})
            c.Handles[h].Visible = false;
        c.Width = 50;
        c.Height = 50;
        c.MinWidth = 40; // the flowchart block's minimum size
        c.MinHeight = 40;
        break;
    }
    c.Shadow.HOffset = 0;
    c.Shadow.VOffset = 1;
    // 7.
    c.SetIntProp("TextAlign", static_cast<int>(TTextAlignment::_taCenter));
    c.SetIntProp("TextAlignVertical", static_cast<int>(TTextAlignmentVertical::_tavMiddle));
    // 8.
    c.PropertySet = c.Kind().ClassicSet;
    if (ctx.IsEveProject) {
        c.PropertySet = c.Kind().EveSet;
        if (kind == TButtonKind::Button)
            EveColours(c);
        else
            c.Gradient.Visible = false;
        EveSounds(c);
    }
}

void PlainButtonDefaults(TDgrComponent& c, const TFactoryContext& ctx) { ButtonDefaults(c, ctx, TButtonKind::Button); }
void RoundButtonDefaults(TDgrComponent& c, const TFactoryContext& ctx) { ButtonDefaults(c, ctx, TButtonKind::Round); }
void CircleButtonDefaults(TDgrComponent& c, const TFactoryContext& ctx) { ButtonDefaults(c, ctx, TButtonKind::Circle); }

// The caption cell takes the alignments of TextAlign and TextAlignVertical (other values leave it as it was).
TCaptionLook ButtonLook(const TDgrComponent& c)
{
    TCaptionLook look;
    look.Alignment = HorzAlignOf(static_cast<int>(c.IntProp("TextAlign")));
    look.VertAlign = VertAlignOf(static_cast<int>(c.IntProp("TextAlignVertical")));
    return look;
}

void ButtonLayout(TDgrComponent& c)
{
    if (c.TextCells.isEmpty())
        return;
    const TCaptionLook look = ButtonLook(c);
    if (look.Alignment)
        c.TextCells.first().Alignment = *look.Alignment;
    if (look.VertAlign)
        c.TextCells.first().VertAlign = *look.VertAlign;
}

void PaintButtonCaption(const TDgrComponent& c, TCanvas& canvas)
{
    PaintCaptionCells(c, canvas, ButtonLook(c));
}

void FillRow(TComponentKind& k, TPropertyIdSet classic, TPropertyIdSet eve, bool cornerRadius, TOutline outline,
             TDefaultsFn defaults)
{
    k.ClassicSet = classic;
    k.EveSet = eve;
    k.Stored = ButtonProperties(cornerRadius);
    k.Painter.Outline = outline;
    k.Painter.Text = PaintButtonCaption;
    k.Defaults = defaults;
    k.Layout = ButtonLayout;
}

} // namespace

void FillClassicButtonKinds(std::vector<TComponentKind>& kinds)
{
    FillRow(KindRow(kinds, "TDgrButton"), TPropertyIdSet(0xFFFBC05B, 0x07830E06, 0x10000004),
            TPropertyIdSet(0xFFF8C05B, 0x07861C06, 0x10000004), false, TOutline::Rectangle, PlainButtonDefaults);
    FillRow(KindRow(kinds, "TDgrButtonRound"), TPropertyIdSet(0xFFFBC07B, 0x07830E06, 0x10000004),
            TPropertyIdSet(0xFFF8C07B, 0x07830806, 0x10000004), true, TOutline::RoundRect, RoundButtonDefaults);
    FillRow(KindRow(kinds, "TDgrCircleButton"), TPropertyIdSet(0xFFFBC047, 0x07830E06, 0x10000004),
            TPropertyIdSet(0xFFF8C047, 0x07830806, 0x10000004), false, TOutline::Ellipse, CircleButtonDefaults);
}
