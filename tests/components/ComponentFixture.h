#pragma once
// Creating components of a family for the component tests, and reading what a painting recorded.
#include "ComponentMaking.h"

inline std::unique_ptr<TDgrComponent> MakeBlock(const char* className, bool eve = false, bool currentScreen = true)
{
    return MakeKind(className, FamilyContext(eve, currentScreen));
}

// The rectangle of a recorded figure (polygon bounds, ellipse or rounded rectangle).
inline QRectF FigureRect(const TCanvasOp& op)
{
    const TPathFigure& f = op.Path.Figures.at(0);
    return f.Kind == TPathFigure::Polygon || f.Kind == TPathFigure::Polyline ? f.Points.boundingRect() : f.Rect;
}
