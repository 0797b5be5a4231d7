#pragma once
// Helpers of the EVE widget tests: components made for a project family, recorded paintings, rectangles and
// angles of what was drawn.
#include <gtest/gtest.h>

#include "ComponentMaking.h"
#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "components/EveAnchored.h"
#include "components/EveBar.h"
#include "components/EveFitting.h"
#include "components/EveKeyed.h"
#include "components/EveNumberFormat.h"
#include "components/EveSpinner.h"
#include "components/GaugeTicks.h"
#include "components/TextMeasure.h"
#include "platform/diagram/CanvasBackends.h"

#include <QPainter>
#include <cmath>


namespace eve_test {

inline TFactoryContext Ctx(bool eve = true, bool screen = true)
{
    return FamilyContext(eve, screen);
}

template <class T = TDgrComponent>
std::unique_ptr<T> Make(const char* className, const TFactoryContext& ctx = Ctx())
{
    return MakeKind<T>(className, ctx);
}

inline TRecordingCanvas Paint(const TDgrComponent& c)
{
    return PaintOf(c);
}

// The recorded operations of one kind of a painting, kept with the canvas that holds them.
struct TOps {
    std::shared_ptr<TRecordingCanvas> Canvas;
    std::vector<const TCanvasOp*> List;
    size_t size() const { return List.size(); }
    bool empty() const { return List.empty(); }
    const TCanvasOp* operator[](size_t i) const { return List[i]; }
    const TCanvasOp* back() const { return List.back(); }
    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }
};

inline TOps OpsOf(const TDgrComponent& c, TCanvasOp::TKind kind)
{
    TOps ops;
    ops.Canvas = std::make_shared<TRecordingCanvas>();
    c.Paint(*ops.Canvas);
    ops.List = ops.Canvas->OfKind(kind);
    return ops;
}

inline std::vector<const TCanvasOp*> Fills(const TRecordingCanvas& canvas)
{
    return canvas.OfKind(TCanvasOp::OpFill);
}

// The figure of a recorded fill, mapped onto the display.
inline QRectF FigureRect(const TCanvasOp& op)
{
    return op.Map.mapRect(op.Path.Figures.at(0).Rect);
}

inline void ExpectRect(const QRectF& actual, double x1, double y1, double x2, double y2, const char* what = "")
{
    EXPECT_NEAR(actual.left(), x1, 1e-9) << what;
    EXPECT_NEAR(actual.top(), y1, 1e-9) << what;
    EXPECT_NEAR(actual.right(), x2, 1e-9) << what;
    EXPECT_NEAR(actual.bottom(), y2, 1e-9) << what;
}

// Degrees clockwise from twelve o'clock of a point seen from a centre, in 0..360.
inline double AngleOf(const QPointF& centre, const QPointF& p)
{
    double a = std::atan2(p.x() - centre.x(), centre.y() - p.y()) * 180.0 / M_PI;
    return a < 0 ? a + 360 : a;
}

} // namespace eve_test

using namespace eve_test;
