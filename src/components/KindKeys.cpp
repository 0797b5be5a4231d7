// Rows of the kind table for TDgrEveKeys.
#include "components/EveKeyed.h"
#include "components/EveKindCommon.h"
#include "components/EveTextPaint.h"
#include "components/TextMeasure.h"

namespace {

// Passes everything on to the writer, the block's "Width" stored as "width".
class TLowerWidthWriter final : public TPropertyWriter {
public:
    // Keeps only a reference, so the target writer must outlive this object.
    explicit TLowerWidthWriter(TPropertyWriter& out) : FOut(out) {}
    void AddInt(QAnyStringView name, int64_t value) override { FOut.AddInt(name, value); }
    void AddFloat(QAnyStringView name, double value) override
    {
        // Only the first float named exactly "Width" is renamed; a later one, such as one inside a
        // collection, goes through unchanged.
        const bool width = !FRenamed && name == QLatin1StringView("Width");
        FRenamed = FRenamed || width;
        FOut.AddFloat(width ? QAnyStringView("width") : name, value);
    }
    void AddIdent(QAnyStringView name, QStringView identifier) override { FOut.AddIdent(name, identifier); }
    void AddString(QAnyStringView name, QStringView value) override { FOut.AddString(name, value); }
    void AddColor(QAnyStringView name, uint32_t color) override { FOut.AddColor(name, color); }
    void AddSet(QAnyStringView name, const QStringList& items) override { FOut.AddSet(name, items); }
    void AddBinary(QAnyStringView name, const QByteArray& bytes) override { FOut.AddBinary(name, bytes); }
    void BeginCollection(QAnyStringView name) override { FOut.BeginCollection(name); }
    void BeginItem() override { FOut.BeginItem(); }
    void EndItem() override { FOut.EndItem(); }
    void EndCollection() override { FOut.EndCollection(); }

private:
    TPropertyWriter& FOut;
    // Never reset, so each streamed component needs a writer of its own.
    bool FRenamed = false;
};

} // namespace

void TDgrEveKeyed::StreamProperties(TPropertyWriter& writer) const
{
    // A fresh wrapper per call starts with the rename still to be done.
    TLowerWidthWriter lower(writer);
    TDgrComponent::StreamProperties(lower);
}

// Shared by the keys and button rows, so both kinds store their width under the lower-case name.
std::unique_ptr<TDiagramControl> CreateEveKeyed(const TComponentKind& kind)
{
    return std::make_unique<TDgrEveKeyed>(kind);
}

// Splits the block into count equal keys with gaps of 3 between them. A width of 100 and 4 keys
// give (100 - 9) / 4 = 22.75 each: the first spans 0 to 22.75, the second 25.75 to 48.5, and the
// last ends at 100.
TKeyLayout LayoutKeys(const QRectF& block, int count)
{
    TKeyLayout layout;
    if (count <= 0)
        return layout;
    const double w = (block.width() - 3.0 * (count - 1)) / count;
    layout.KeyWidth = w;
    // Gaps can use up the whole block: width 10 with 5 keys gives -0.4. KeyWidth then still holds
    // that value but there are no keys, so callers should test Keys.
    if (!(w > 0))
        return layout;
    for (int i = 0; i < count; ++i) {
        const double xl = block.left() + i * w + 3.0 * i;
        const double xr = block.left() + (i + 1) * w + 3.0 * i;
        layout.Keys.append(QRectF(QPointF(xl, block.top()), QPointF(xr, block.bottom())));
        layout.CharIndex.append(i);
    }
    return layout;
}

namespace {

void PaintKeys(const TDgrComponent& c, TCanvas& canvas)
{
    // One key per UTF-16 unit of the caption, the same count the text painter uses, so bodies and
    // characters line up.
    const TKeyLayout layout = LayoutKeys(c.BoundsRect(), static_cast<int>(c.StrProp("Caption").size()));
    for (const QRectF& key : layout.Keys)
        PaintKey3D(canvas, key, c.Color, c.ColorProp("ColorTo"), c.BoolProp("Flat"), c.Transparency);
}

void PaintKeysText(const TDgrComponent& c, TCanvas& canvas)
{
    const QString caption = c.StrProp("Caption");
    const TKeyLayout layout = LayoutKeys(c.BoundsRect(), static_cast<int>(caption.size()));
    // An empty caption or a block too narrow gives no keys, and without a text cell there is no
    // font.
    if (layout.Keys.isEmpty() || c.TextCells.isEmpty())
        return;
    const TFontSpec& font = c.TextCells.first().Font;
    // The height is measured once on the whole caption, so all characters are placed with the same
    // height whatever their own shape.
    const int captionHeight = TextMeasurer().TextExtent(caption, font).height();
    for (qsizetype i = 0; i < layout.Keys.size(); ++i) {
        const QRectF& key = layout.Keys[i];
        const QString ch = caption.mid(layout.CharIndex[i], 1);
        // Here the shadow box keeps the key's size and only shifts by half a unit, unlike the
        // button's, which grows.
        const QRectF shadow = key.translated(-0.5, -0.5);
        const QSizeF plain(TextMeasurer().TextExtent(ch, font).width(), captionHeight);
        PaintKeyCaption(canvas, key, shadow, ch, font, c.BoolProp("Flat"), c.Transparency, plain);
    }
}

} // namespace

void FillKeysKind(std::vector<TComponentKind>& kinds)
{
    TComponentKind& k = KindRow(kinds, "TDgrEveKeys");
    k.ClassicSet = TPropertyIdSet(0x9FF840DB, 0x07821806, 0x04000004);
    k.EveSet = k.ClassicSet;
    k.Stored = StoredHandlers();
    // The stored order is handlers, colours and text settings, sounds, then Caption, Flat and
    // AutoSize.
    EveKind::Append(k.Stored, {StoredProp("GradientBackup", TPropType::Bool), StoredProp("ColorTo", TPropType::Color),
                               StoredProp("PressColor", TPropType::Color), StoredProp("PressColorTo", TPropType::Color),
                               StoredProp("PressColorEnabled", TPropType::Bool), StoredProp("Static_", TPropType::Bool),
                               StoredProp("StartChar", TPropType::Byte), StoredProp("EndChar", TPropType::Byte),
                               StoredEnum("TextAlign", TextAlignmentNames()), StoredProp("SystemFont", TPropType::Bool)});
    EveKind::Append(k.Stored, StoredSounds());
    EveKind::Append(k.Stored, {StoredProp("Caption", TPropType::String), StoredProp("Flat", TPropType::Bool),
                               StoredProp("AutoSize", TPropType::Bool)});
    k.Painter.Outline = TOutline::BlockShape;
    k.Painter.Background = false;
    k.Painter.Content = PaintKeys;
    k.Painter.Text = PaintKeysText;
    k.Create = CreateEveKeyed;
}
