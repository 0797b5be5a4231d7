// Row of the kind table for TDgrEveNumber.
#include "components/EveAnchored.h"
#include "components/EveKindCommon.h"
#include "components/EveNumberFormat.h"
#include "components/EveTextPaint.h"

namespace {

void NumberDefaults(TDgrComponent& c, const TFactoryContext& ctx)
{
    EveKind::TextCell(c, QStringLiteral("0"), 0x472901, 10);
    c.Tag = 255;
    EveKind::RobotoFont(c, 57);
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
    c.SetIntProp("Length", 0);
    c.SetBoolProp("Signed", false);
    c.SetFloatProp("Value", 0);
    KindDefaults::EveSounds(c);
    c.PropertySet = c.Kind().EveSet;
}

// The text is made from the value, and the box takes the text's size; left and top stay.
void NumberLayout(TDgrComponent& c)
{
    TTextCell& cell = c.EnsureTextCell();
    cell.Text = FormatEveNumber(c.FloatProp("Value"), static_cast<int>(c.IntProp("Length")));
    const QSizeF size = MeasureCellText(cell.Text, cell.Font);
    c.Height = size.height();
    c.Width = size.width();
}

} // namespace

void FillNumberKind(std::vector<TComponentKind>& kinds)
{
    TComponentKind& k = KindRow(kinds, "TDgrEveNumber");
    k.ClassicSet = TPropertyIdSet(0x9FF8B803, 0x07800006, 0x10000004);
    k.EveSet = k.ClassicSet;
    k.Stored = EveKind::EveTextTail();
    k.Stored.push_back(StoredProp("Value", TPropType::Double));
    k.Stored.push_back(StoredProp("Length", TPropType::Byte));
    k.Stored.push_back(StoredProp("Signed", TPropType::Bool));
    k.Painter.Outline = TOutline::BlockShape;
    k.Painter.Text = PaintEveCellText;
    k.Defaults = NumberDefaults;
    k.Layout = NumberLayout;
    k.Create = CreateEveAnchored;
}
