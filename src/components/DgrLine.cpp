/*
 * Joins the diagram's own line to a property bag and exposes the pair through the IKv interfaces.
 * Streaming writes the diagram part first and the bag second, and reading follows the same order.
 * The width and colour setters write Pen and SelPen together, so the two pens stay alike.
 */
#include "components/DgrLine.h"

TDgrLine::TDgrLine(const TComponentKind& kind) : TKvPropertyBag(kind) {}

void TDgrLine::InitDefaults(const TFactoryContext& context)
{
    Context = context;
    Pen.Width = 1;
    Restrictions = Restrict(TRestriction::crNoLink);
    Tag = 255;
    Pen.Color = clBlack;
    SelPen.Color = clBlack;
    PropertySet = context.IsEveProject ? Kind().EveSet : Kind().ClassicSet;
    SetBoolProp("Static_", false);
    Points = {QPointF(100, 100), QPointF(150, 150)};
    // The cell that carries Visible.
    TTextCell& cell = EnsureTextCell();
    cell.DControlAngle = true;
}

void TDgrLine::StreamProperties(TPropertyWriter& list) const
{
    TDiagramLine::StreamProperties(list);
    WriteBag(list);
}

void TDgrLine::ReadProperties(TPropertyReader& reader)
{
    TDiagramLine::ReadProperties(reader);
    ReadBag(reader);
}

void* TDgrLine::QueryKv(TKvId id)
{
    if (!Kind().Has(id))
        return nullptr;
    switch (id) {
    // Each cast selects that interface's own base subobject. Once it is a void*, the caller must
    // cast it back to the same interface, not to TDgrLine.
    case TKvId::Opacity: return static_cast<IKvOpacity*>(this);
    case TKvId::Static: return static_cast<IKvStatic*>(this);
    case TKvId::Pen: return static_cast<IKvPen*>(this);
    case TKvId::PropertySet: return static_cast<IKvPropertySet*>(this);
    case TKvId::Visible: return static_cast<IKvVisible*>(this);
    default: return nullptr;
    }
}

TColor TDgrLine::GetPenColor()
{
    SelPen.Color = Pen.Color;
    return Pen.Color;
}

void TDgrLine::SetPenWidth(int value)
{
    Pen.Width = value;
    SelPen.Width = value;
}

void TDgrLine::SetPenColor(TColor value)
{
    Pen.Color = value;
    SelPen.Color = value;
}

int TDgrLine::GetVisible()
{
    return !TextCells.isEmpty() && TextCells.first().DControlAngle ? 1 : 0;
}

void TDgrLine::SetVisible(int value)
{
    // Only 1 sets the flag; 2 or -1 clears it and reads back as 0.
    EnsureTextCell().DControlAngle = value == 1;
}
