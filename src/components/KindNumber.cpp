// Row of the kind table for TDgrEveNumber.
#include "components/EveAnchored.h"
#include "components/EveKindCommon.h"
#include "components/EveNumberFormat.h"
#include "components/EveTextPaint.h"

namespace {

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
    k.Layout = NumberLayout;
    k.Create = CreateEveAnchored;
}
