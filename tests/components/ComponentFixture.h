#pragma once
// Creating components of a family for the component tests, and reading what a painting recorded.
#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "platform/diagram/CanvasBackends.h"

#include <gtest/gtest.h>

inline TFactoryContext FamilyContext(bool eve, bool currentScreen = true)
{
    TFactoryContext c;
    c.IsEveProject = eve;
    c.HasCurrentScreen = currentScreen;
    return c;
}

inline std::unique_ptr<TDgrComponent> MakeBlock(const char* className, bool eve = false, bool currentScreen = true)
{
    auto control = CreateComponent(QLatin1String(className), FamilyContext(eve, currentScreen));
    auto* c = dynamic_cast<TDgrComponent*>(control.release());
    EXPECT_NE(c, nullptr) << className;
    return std::unique_ptr<TDgrComponent>(c);
}

// The recorded painting of a component (content and text).
inline TRecordingCanvas PaintOf(const TDgrComponent& c)
{
    TRecordingCanvas canvas;
    c.Paint(canvas);
    return canvas;
}

// The rectangle of a recorded figure (polygon bounds, ellipse or rounded rectangle).
inline QRectF FigureRect(const TCanvasOp& op)
{
    const TPathFigure& f = op.Path.Figures.at(0);
    return f.Kind == TPathFigure::Polygon || f.Kind == TPathFigure::Polyline ? f.Points.boundingRect() : f.Rect;
}
