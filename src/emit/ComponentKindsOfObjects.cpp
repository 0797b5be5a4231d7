/*
 * Turns diagram controls into object kind numbers through the component kind table, and kind
 * numbers back into table rows. CountObjectsOfKind builds on this to tally a diagram in one pass,
 * and CountScreenObjects then sums that tally over the kinds in use without walking the diagram
 * again. The questions about record fields and text look at a control's class name or the
 * interfaces it offers instead of its kind.
 */
#include "emit/ComponentKindsOfObjects.h"

#include "emit/ObjectKindTable.h"

#include "components/ComponentKinds.h"
#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "platform/ProgramFolder.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"

namespace {

// Null for a null control or for a class the table does not list, so callers test the row and need
// no null check of their own.
const TComponentKind* RowOf(TDiagramControl* control)
{
    return control ? FindComponentKind(control->ClassName()) : nullptr;
}

bool IsClass(TDiagramControl* control, const char* className)
{
    return control && control->ClassName() == QLatin1String(className);
}

} // namespace

int ObjectKindOf(TDiagramControl* control)
{
    const TComponentKind* row = RowOf(control);
    if (!row)
        return 0;
    // A ConstObjectKind of 0 marks a class without a constant variant. Otherwise the static flag
    // decides, and a control that lacks the interface or has the flag off falls through to the
    // ordinary kind.
    if (row->ConstObjectKind != 0) {
        if (IKvStatic* s = Kv<IKvStatic>(control); s && s->GetStatic())
            return row->ConstObjectKind;
    }
    return row->ObjectKind;
}

bool IsStaticObject(TDiagramControl* control)
{
    const TComponentKind* row = RowOf(control);
    if (!row || row->ConstObjectKind == 0)
        return false;
    IKvStatic* s = Kv<IKvStatic>(control);
    return s && s->GetStatic();
}

const TComponentKind* KindComponentClass(int kind)
{
    // The mask drops the bits above the low seven before the lookup: kind 135 (0x87) is looked up
    // as 7.
    const TObjectKindInfo* info = ObjectKindInfo(kind & 0x7F);
    return info ? info->Row : nullptr;
}

TFactoryContext EmitFactoryContext(const TEmitEnv& env)
{
    TFactoryContext context;
    const int controller = env.Settings.ControllerKind();
    context.IsEveProject = controller >= 16 && controller <= 19;
    context.HasCurrentScreen = false;
    context.ProgramFolder = TProgramFolder::Path();
    return context;
}

TObjectKindSet UsedResourceKinds(const TEmitEnv& env, const TFactoryContext& context)
{
    TObjectKindSet result;
    const TObjectKindSet used = env.Gen.UsedObjectsTypes;
    for (int k = 0; k <= TObjectKindSet::MaxMember; ++k) {
        if (!used.Contains(k))
            continue;
        const TComponentKind* row = KindComponentClass(k);
        if (!row)
            continue;
        // The interface can be asked only of a live object, so a component of the class is created
        // for the test and destroyed at the end of the pass.
        const std::unique_ptr<TDiagramControl> probe = CreateComponent(row->ClassName, context);
        if (probe && Kv<IKvTextProperty>(probe.get()))
            result.Include(k);
    }
    for (int k : {7, 8, 35, 36})
        if (used.Contains(k))
            result.Include(k);
    return result;
}

TObjectKindCounts CountObjectsOfKind(const TDiagram* diagram)
{
    TObjectKindCounts counts{};
    if (!diagram)
        return counts;
    for (int i = 0; i < diagram->ControlCount(); ++i) {
        const int kind = ObjectKindOf(diagram->Control(i));
        // Slot 0 also collects the controls without a table row, because ObjectKindOf gives 0 for
        // them. The range check keeps any other kind from writing outside the array.
        if (kind >= 0 && kind <= TObjectKindSet::MaxMember)
            ++counts[size_t(kind)];
    }
    return counts;
}

int CountScreenObjects(const TEmitEnv& env, const TObjectKindCounts& counts)
{
    int count = 0;
    // With counts of 3 for kind 2 and 5 for kind 7, and only kind 7 in the used set, the result is
    // 5.
    for (int k = 0; k <= TObjectKindSet::MaxMember; ++k)
        if (env.Gen.UsedObjectsTypes.Contains(k))
            count += counts[size_t(k)];
    return count;
}

QString FirstActiveAnimationName(const TDiagram* diagram)
{
    if (diagram)
        for (int i = 0; i < diagram->ControlCount(); ++i) {
            TDiagramControl* control = diagram->Control(i);
            if (IKvEnabled* e = Kv<IKvEnabled>(control); e && e->GetEnabled())
                return control->Name;
        }
    return QStringLiteral("0");
}

bool HasOrderField(TDiagramControl* control)
{
    // Tests for the one exception, so a null control or an unknown class answers true.
    return !IsClass(control, "TDgrEveSpinner");
}

bool HasSizeFields(TDiagramControl* control)
{
    return !IsClass(control, "TDgrEveSpinner");
}

bool HasPositionFields(TDiagramControl* control)
{
    return !IsClass(control, "TDgrEveScreenSaver");
}

bool IsTextEdgeAligned(TDiagramControl* control)
{
    IKvTextProperty* text = Kv<IKvTextProperty>(control);
    IKvVerticalText* vertical = Kv<IKvVerticalText>(control);
    if (!text || !vertical)
        return false;
    const TTextAlignment align = text->GetTextAlign();
    const TTextAlignmentVertical valign = vertical->GetTextAlignVertical();
    // Both axes must sit on an edge: left with top is true, while centring on either axis makes
    // the answer false.
    return (align == TTextAlignment::_taLeft || align == TTextAlignment::_taRight) &&
           (valign == TTextAlignmentVertical::_tavTop || valign == TTextAlignmentVertical::_tavBottom);
}

bool HasVerticalText(TDiagramControl* control)
{
    IKvTextProperty* text = Kv<IKvTextProperty>(control);
    IKvVerticalText* vertical = Kv<IKvVerticalText>(control);
    return text && vertical && vertical->GetVerticalText();
}
