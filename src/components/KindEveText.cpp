// Row of the kind table for TDgrEveText.
#include "components/EveAnchored.h"
#include "components/EveKindCommon.h"
#include "components/EveTextPaint.h"

namespace {

void EveTextDefaults(TDgrComponent& c, const TFactoryContext& ctx)
{
    EveKind::TextCell(c, QStringLiteral("Text"), 0x472901, 10);
    c.Tag = 255;
    EveKind::RobotoFont(c, 127);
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
    KindDefaults::EveSounds(c);
    c.PropertySet = c.Kind().EveSet;
}

} // namespace

std::vector<TStoredProperty> EveKind::EveTextTail()
{
    std::vector<TStoredProperty> v = StoredHandlers();
    EveKind::Append(v, {StoredProp("Static_", TPropType::Bool), StoredProp("StartChar", TPropType::Byte),
                        StoredProp("EndChar", TPropType::Byte), StoredEnum("TextAlign", TextAlignmentNames()),
                        StoredProp("SystemFont", TPropType::Bool)});
    EveKind::Append(v, StoredSounds());
    return v;
}

void FillEveTextKind(std::vector<TComponentKind>& kinds)
{
    TComponentKind& k = KindRow(kinds, "TDgrEveText");
    k.ClassicSet = TPropertyIdSet(0x9FF8C043, 0x07800006, 0x10000004);
    k.EveSet = k.ClassicSet;
    k.Stored = EveKind::EveTextTail();
    k.Painter.Outline = TOutline::BlockShape;
    k.Painter.Text = PaintEveCellText;
    k.Defaults = EveTextDefaults;
    k.Create = CreateEveAnchored;
}
