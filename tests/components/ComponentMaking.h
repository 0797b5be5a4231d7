#pragma once
// Making components of a project family for the component tests, and recording their painting.
#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "platform/diagram/CanvasBackends.h"

#include <gtest/gtest.h>

#include <memory>

inline TFactoryContext FamilyContext(bool eve, bool currentScreen = true)
{
    TFactoryContext c;
    c.IsEveProject = eve;
    c.HasCurrentScreen = currentScreen;
    return c;
}

// A new component of the class, as T (a failed test where it is not one).
template <class T = TDgrComponent>
std::unique_ptr<T> MakeKind(const char* className, const TFactoryContext& context)
{
    auto control = CreateComponent(QLatin1String(className), context);
    auto* typed = dynamic_cast<T*>(control.release());
    EXPECT_NE(typed, nullptr) << className;
    return std::unique_ptr<T>(typed);
}

// The recorded painting of a component (content and text).
inline TRecordingCanvas PaintOf(const TDgrComponent& c)
{
    TRecordingCanvas canvas;
    c.Paint(canvas);
    return canvas;
}
