// Row of the kind table for TDgrEveText.
#include "components/EveAnchored.h"
#include "components/EveKindCommon.h"
#include "components/EveTextPaint.h"

namespace {

} // namespace

// Builds the stored property list of the text kind and fills its row with it: handlers first, then
// the text settings, then the sounds. The row paints through the cell text painter alone and sets
// no content painter.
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
    // Copied from the set above, so it must stay after that assignment.
    k.EveSet = k.ClassicSet;
    k.Stored = EveKind::EveTextTail();
    k.Painter.Outline = TOutline::BlockShape;
    k.Painter.Text = PaintEveCellText;
    k.Create = CreateEveAnchored;
}
