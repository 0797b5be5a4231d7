#pragma once
// Object kinds of screen components: the kind of a component, the class of a kind, the kinds that need a font
// or picture resource, counts over a screen's diagram, and the record-field and text questions the generators
// ask per component.
#include "emit/EmitEnv.h"
#include "emit/ObjectKindSet.h"

#include <QString>
#include <array>

class TDiagram;
class TDiagramControl;
struct TComponentKind;
struct TFactoryContext;

// The kind of a component: its class's kind, the constant kind when its Static_ flag is set and the class has a
// constant variant; 0 for any other control (group blocks, plain blocks, null).
int ObjectKindOf(TDiagramControl* control);
// The Static_ flag for the classes with a constant variant; false for every other control.
bool IsStaticObject(TDiagramControl* control);
// The component class (its row of the kind table) of a kind's low seven bits; null for 0 and 45..127.
const TComponentKind* KindComponentClass(int kind);

// The kinds of UsedObjectsTypes whose objects need a font or a picture: those whose class, made as a temporary
// component through the factory, has the text-property interface, and 7, 8, 35, 36 whenever used.
TObjectKindSet UsedResourceKinds(const TEmitEnv& env, const TFactoryContext& context);
// The factory context of the project the settings describe (no current screen).
TFactoryContext EmitFactoryContext(const TEmitEnv& env);

// Counts over a screen's diagram (no diagram: 0). The components of every kind, counted in one pass; the
// count of the kinds in UsedObjectsTypes.
using TObjectKindCounts = std::array<int, TObjectKindSet::MaxMember + 1>;
TObjectKindCounts CountObjectsOfKind(const TDiagram* diagram);
int CountScreenObjects(const TEmitEnv& env, const TObjectKindCounts& counts);
// The name of the first control in diagram order that has the enabled interface and reports enabled; "0" when
// there is none or no diagram is given.
QString FirstActiveAnimationName(const TDiagram* diagram);

// Record fields: a spinner has no order and size fields, a screen saver no position fields.
bool HasOrderField(TDiagramControl* control);
bool HasSizeFields(TDiagramControl* control);
bool HasPositionFields(TDiagramControl* control);

// Text questions: both the text-property and the vertical-text interface are needed.
bool IsTextEdgeAligned(TDiagramControl* control);
bool HasVerticalText(TDiagramControl* control);
