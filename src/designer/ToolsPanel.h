#pragma once
// What the main window asks of the components palette: its buttons may be dragged onto a screen.
class IToolsPanel {
public:
    virtual ~IToolsPanel() = default;
    virtual bool IsDragging() const = 0;
    // Ends a drag of the palette buttons without a drop and cancels a pending insertion.
    virtual void EndDrag() = 0;
};
