#pragma once
// The line component: the diagram's line with its handler names, Static_ and a property-id set. Its Visible
// value lives in its first text cell's flag that lets the diagram control the text angle; a new line gets that
// cell at creation, so Visible reads 1.
#include "components/DgrComponent.h"
#include "platform/diagram/DiagramControl.h"

class TDgrLine : public TDiagramLine, public TKvPropertyBag,
                 public IKvOpacity, public IKvStatic, public IKvPen, public IKvPropertySet, public IKvVisible {
public:
    explicit TDgrLine(const TComponentKind& kind);
    void InitDefaults(const TFactoryContext& context);

    QString ClassName() const override { return Kind().ClassName; }
    void StreamProperties(TPropertyWriter& writer) const override;
    void ReadProperties(TPropertyReader& reader) override;
    void* QueryKv(TKvId id) override;

    int GetOpacity() override { return 100 - Transparency; }
    void SetOpacity(int value) override { SetTransparency(100 - value); }
    bool GetStatic() override { return BoolProp("Static_"); }
    void SetStatic(bool value) override { SetBoolProp("Static_", value); }
    int GetPenWidth() override { return Pen.Width; }
    TColor GetPenColor() override;
    void SetPenWidth(int value) override;
    void SetPenColor(TColor value) override;
    void SetPenStyle(TPenStyle value) override { Pen.Style = value; }
    TPropertyIdSet GetPropertySet() override { return PropertySet; }
    void SetPropertySet(const TPropertyIdSet& value) override { PropertySet = value; }
    int GetVisible() override;
    void SetVisible(int value) override;
};
