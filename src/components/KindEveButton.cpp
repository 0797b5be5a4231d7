// Row of the kind table for TDgrEveButton.
#include "components/EveKeyed.h"
#include "components/EveKindCommon.h"
#include "components/EveTextPaint.h"
#include "components/TextMeasure.h"

namespace {

// Paints a button as one key and registers its row in the kind table. The body fills the block's
// bounds in a blend set by Color and ColorTo; the caption comes from the Caption property, while
// its font comes from the first text cell. Both painters read Flat and Transparency from the
// component at paint time and keep no state.
void PaintEveButton(const TDgrComponent& c, TCanvas& canvas)
{
    PaintKey3D(canvas, c.BoundsRect(), c.Color, c.ColorProp("ColorTo"), c.BoolProp("Flat"), c.Transparency);
}

void PaintEveButtonText(const TDgrComponent& c, TCanvas& canvas)
{
    if (c.TextCells.isEmpty())
        return;
    const QString caption = c.StrProp("Caption");
    const TFontSpec& font = c.TextCells.first().Font;
    const QRectF box = c.BoundsRect();
    // The shadow box grows one unit to the left and top but keeps the bottom right corner, so a
    // 100 by 40 block gives 101 by 41.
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
    // Inserting invalidates the iterator, so it must not be used again; the later properties are
    // simply appended.
    k.Stored.insert(at, {StoredProp("StartChar", TPropType::Byte), StoredProp("EndChar", TPropType::Byte),
                         StoredEnum("TextAlign", TextAlignmentNames()), StoredProp("SystemFont", TPropType::Bool)});
    k.Stored.push_back(StoredProp("Caption", TPropType::String));
    k.Stored.push_back(StoredProp("Flat", TPropType::Bool));
    k.Painter.Outline = TOutline::BlockShape;
    k.Painter.Background = false;
    k.Painter.Content = PaintEveButton;
    k.Painter.Text = PaintEveButtonText;
    k.Create = CreateEveKeyed;
}
