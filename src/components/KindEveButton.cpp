// Row of the kind table for TDgrEveButton.
#include "components/EveKeyed.h"
#include "components/EveKindCommon.h"
#include "components/EveTextPaint.h"
#include "components/TextMeasure.h"

namespace {

void EveButtonDefaults(TDgrComponent& c, const TFactoryContext&)
{
    EveKind::TextCell(c, QString(), clWhite, 8);
    c.SetStrProp("Caption", QStringLiteral("Button"));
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
    c.SetIntProp("TextAlign", static_cast<int>(TTextAlignment::_taNoAlignmentObject));
    c.Tag = 255;
    c.Pen.Color = clWhite;
    EveKind::RobotoFont(c, 127);
    c.PropertySet = c.Kind().EveSet;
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

QRectF Box(const TDgrComponent& c)
{
    return QRectF(c.Left, c.Top, c.Width, c.Height);
}

void PaintEveButton(const TDgrComponent& c, TCanvas& canvas)
{
    PaintKey3D(canvas, Box(c), c.Color, c.ColorProp("ColorTo"), c.BoolProp("Flat"), c.Transparency);
}

void PaintEveButtonText(const TDgrComponent& c, TCanvas& canvas)
{
    if (c.TextCells.isEmpty())
        return;
    const QString caption = c.StrProp("Caption");
    const TFontSpec& font = c.TextCells.first().Font;
    const QRectF box = Box(c);
    const QRectF shadow(QPointF(box.left() - 1, box.top() - 1), box.bottomRight());
    PaintKeyCaption(canvas, box, shadow, caption, font, c.BoolProp("Flat"), c.Transparency,
                    QSizeF(TextMeasurer().TextExtent(caption, font)));
}

} // namespace

void FillEveButtonKind(std::vector<TComponentKind>& kinds)
{
    TComponentKind& k = KindRow(kinds, "TDgrEveButton");
    k.ClassicSet = TPropertyIdSet(0x9FF8405B, 0x07861806, 0x14000004);
    k.EveSet = k.ClassicSet;
    k.Stored = StoredShapeTail(false);
    // StartChar .. SystemFont come between Static_ and the sounds.
    auto at = k.Stored.begin() + k.StoredIndex(QStringLiteral("Static_")) + 1;
    k.Stored.insert(at, {StoredProp("StartChar", TPropType::Byte), StoredProp("EndChar", TPropType::Byte),
                         StoredEnum("TextAlign", TextAlignmentNames()), StoredProp("SystemFont", TPropType::Bool)});
    k.Stored.push_back(StoredProp("Caption", TPropType::String));
    k.Stored.push_back(StoredProp("Flat", TPropType::Bool));
    k.Painter.Outline = TOutline::BlockShape;
    k.Painter.Background = false;
    k.Painter.Content = PaintEveButton;
    k.Painter.Text = PaintEveButtonText;
    k.Defaults = EveButtonDefaults;
    k.Create = CreateEveKeyed;
}
