#pragma once
// The main window's editing commands on the current screen's diagram: clipboard, delete, undo and redo, select
// all, z-order, grouping, the alignment family, snapping and zoom. Each command has its enabling rule; the
// windows only bind actions and the zoom controls to these.
#include "designer/AlignEngine.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDiagram;
class TDiagramControl;
class TMainState;
class TMyScreen;
class TScreenCommands;

class TEditCommands {
public:
    TEditCommands(TMainState& state, TScreenCommands& screens);

    // --- bounds of one control (blocks, groups, lines); -1 for other controls
    static double GetControlBound(TDiagramControl* control, TBoundKind kind);
    static void SetControlBound(TDiagramControl* control, TBoundKind kind, double value);

    // --- shared rules
    // Selected controls that are not members of a selected group.
    int UngroupedSelectedCount() const;
    bool SelectionHasLockedLayer(int n) const;
    bool SelectionHasFixedSize(int n) const;
    bool CanReorderSelection() const;
    // Rule A with a minimum count (two, or three for Space Equally).
    bool RuleA(int minimum = 2) const;

    // --- enabling
    bool actCopyUpdate() const;
    bool actPasteUpdate() const;
    bool actDeleteSelectedUpdate() const;
    bool actUndoUpdate() const;
    bool actRedoUpdate() const;
    bool actSelectAllUpdate() const;
    bool actGroupSelectedsUpdate() const;
    bool actUngroupSelectedsUpdate() const;
    bool actForceSnapingUpdate() const;
    bool AlignUpdate(TAlignCommand command) const;
    bool actZoomUpdate() const;
    bool actFitToScreenUpdate() const;
    bool actPrintUpdate() const { return actZoomUpdate(); }

    // --- commands
    // The clipboard (the system's unless replaced): the controls' text under the diagram's own format.
    std::function<QString()> ReadClipboard;
    std::function<void(const QString&)> WriteClipboard;
    void actCopyExecute();
    void actCutExecute();
    // False when nothing was pasted (hidden layer, bad clipboard text: both reported).
    bool actPasteExecute();
    void actDeleteSelectedExecute();
    void actUndoExecute();
    void actRedoExecute();
    void actSelectAllExecute();
    void actBringToFrontExecute();
    void actSendToBackExecute();
    void actGroupSelectedsExecute();
    void actUngroupSelectedsExecute();
    void actForceSnapingExecute();
    void AlignExecute(TAlignCommand command);

    // --- zoom
    static constexpr int MaxZoomEntry = 999;
    static QStringList ZoomBoxItems();
    int PreviousZoom = 100;
    QString ZoomText;   // the zoom box's text
    int SliderPosition = 100;
    bool ScrollBarsVisible = false;
    void actZoomInExecute();
    void actZoomOutExecute();
    // A choice in the zoom box (its text); pushes "Zoom" when the text reads as a number.
    void DgrZoomSelector1Change(const QString& text);
    // Enter in the zoom box with its text; the box's new text.
    QString DgrZoomSelector1Enter(const QString& text);
    void JvxSlider1Change(int position);
    // Fits the controls into the visible area (display pixels).
    void actFitToScreenExecute(double areaWidth, double areaHeight);
    // The zoom views from the current screen's diagram.
    void SyncZoomViews();
    // Told after the zoom changed (the view repaints and the controls show ZoomText and SliderPosition).
    std::function<void()> OnZoomChanged;
    // Told after the diagram was changed by a command (the view repaints).
    std::function<void()> OnDiagramChanged;

    // Moves every spinner of the diagram to the end of the drawing order.
    static void KeepSpinnerOnTop(TDiagram& diagram);

private:
    TDiagram* Diagram() const;
    // Bring to Front (the spinners stay on top) or Send to Back, for every selected control in selection order.
    void ReorderSelection(bool toFront);
    void SetZoom(int zoom);
    void Changed();
    void AfterUndoRedo();
    TMainState& FState;
    TScreenCommands& FScreens;
};
