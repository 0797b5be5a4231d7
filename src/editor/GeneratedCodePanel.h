#pragma once
// What the main window asks of the generated-code panel.
class IGeneratedCodePanel {
public:
    virtual ~IGeneratedCodePanel() = default;
    virtual void SetPagesVisible(bool visible) = 0;
};
