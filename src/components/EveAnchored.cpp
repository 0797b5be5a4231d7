/*
 * Presents the block's position as an anchor point while Left and Top go on holding the box
 * corner. AnchorOf turns the corner into the anchor for the getters and the setters apply the
 * inverse, so both sides must treat an alignment alike. Changing Width alone therefore moves the
 * anchor of a centred or right-aligned block.
 */
#include "components/EveAnchored.h"

QPointF TDgrEveAnchored::AnchorOf(const QRectF& box, TTextAlignment align)
{
    using A = TTextAlignment;
    double x = box.left();
    double y = box.top();
    if (align == A::_taCenter || align == A::_taCenterX)
        x += box.width() / 2;
    else if (align == A::_taRightX)
        x += box.width();
    if (align == A::_taCenter || align == A::_taCenterY)
        y += box.height() / 2;
    return QPointF(x, y);
}

double TDgrEveAnchored::GetLeft()
{
    return AnchorOf(QRectF(Left, Top, Width, Height), Align()).x();
}

double TDgrEveAnchored::GetTop()
{
    return AnchorOf(QRectF(Left, Top, Width, Height), Align()).y();
}

void TDgrEveAnchored::SetLeft(double x)
{
    using A = TTextAlignment;
    const A a = Align();
    if (a == A::_taCenter || a == A::_taCenterX)
        Left = x - Width / 2;
    else if (a == A::_taRightX)
        Left = x - Width;
    else
        Left = x;
}

void TDgrEveAnchored::SetTop(double y)
{
    using A = TTextAlignment;
    const A a = Align();
    Top = (a == A::_taCenter || a == A::_taCenterY) ? y - Height / 2 : y;
}

void TDgrEveAnchored::SetTextAlign(TTextAlignment value)
{
    // The anchor is read under the old alignment, before it changes: Left 10 and Width 40 going
    // from _taCenterX to _taRightX keep x at 30 and put Left at -10.
    const double x = GetLeft();
    const double y = GetTop();
    TDgrComponent::SetTextAlign(value);
    SetLeft(x);
    SetTop(y);
}

std::unique_ptr<TDiagramControl> CreateEveAnchored(const TComponentKind& kind)
{
    return std::make_unique<TDgrEveAnchored>(kind);
}
