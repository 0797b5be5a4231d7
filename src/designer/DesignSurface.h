#pragma once
// The design surface without its window: the handlers of every screen diagram's events (selection, keys,
// hints, moving and resizing, minimum sizes of text components), the creation of components by drop and by
// insertion, and their adaptation to the controller family. The view in ui/ feeds it mouse, key and drop
// input; the main window reaches it through IDesignHost.
#include "designer/DesignHost.h"

#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDiagram;
class TDiagramControl;
class TDiagramBlock;
class TMyScreen;

// Key numbers the handlers use (the platform's virtual key codes).
namespace DesignKeys {
constexpr int Escape = 27;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int F12 = 123;
constexpr int Plus = 187;  // the "=" and "+" key
constexpr int Minus = 189; // the "-" key
} // namespace DesignKeys

// Modifier bits of key and mouse input.
enum TShiftState : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// Maps a Qt key (Qt::Key) to the key number the handlers use (letters upper case 65..90, digits 48..57);
// 0 for keys without one.
int DesignKeyNumber(int qtKey);

// The palette caption's component class ("Label" -> "TDgrLabel"); empty for a caption that names no class.
QString ClassOfCaption(const QString& caption);

// Minimum-size growth of one block by the last fitting pass.
struct TBlockGrowth {
    double Width = 0;
    double Height = 0;
};

class TDesignSurface {
public:
    explicit TDesignSurface(IDesignHost& host);

    IDesignHost& Host() const { return FHost; }

    // State that other parts read.
    bool JpegWarningShown = false; // the JPEG warning was shown during the current drop, insertion or adaptation
    bool ControlMouseDown = false;
    bool Resizing = false;
    bool ShowHints = true;
    // A change of the surface's own is under way (a drag, a resize, an arrow key): the inspector rows it refreshes
    // push no undo step of their own.
    bool Busy() const { return ControlMouseDown || Resizing || FKeyStep; }
    QStringList RomFontNames;
    QStringList PitchNames;
    QStringList SoundEffectNames;

    // Binds a screen diagram's model events to this surface (the model raises insertion, removal, selection,
    // unselection, selection change, modification and draw-block).
    void BindScreen(TMyScreen& screen);

    // --- selection
    void SelectDControl(TDiagram& diagram, TDiagramControl& control);
    void SelectionChanged(TDiagram* diagram);
    void UnselectDControl(TDiagramControl* control);
    // The status bar from the current screen's selection: "No object selected", the one selected control's
    // name, or the count of selected controls when more than one is selected not counting members of selected
    // groups. Run after a command changed the controls or the selection as a whole (undo, redo, delete).
    void ShowSelectionStatus();
    void RemoveDControl(TDiagramControl& control);
    void DiagramModified();

    // --- mouse on components and the diagram
    void DControlMouseDown();
    void DControlMouseUp(TDiagramControl* control);
    void DControlClick(TDiagramControl& control);
    void DControlDblClick(TDiagram& diagram, TDiagramControl& control);
    void DiagramMouseDown();
    // Status panel 4 for the mouse at client (x, y) with the rulers' sizes and the scroll offsets.
    void MouseMove(double x, double y, int rulerLeft, int rulerTop, int scrollX, int scrollY);
    // The hint of the control under the mouse (empty: none); hintTarget is the control that shows it.
    QString HintText(TDiagram& diagram, TDiagramControl& control, TDiagramControl** hintTarget = nullptr) const;

    // --- moving and resizing
    void DControlResizing(TDiagram& diagram);
    // After a mouse or key resize; pushes the undo step "Resize".
    void AfterResize(TDiagram& diagram);
    // After a mouse or key move; pushes the undo step "Move".
    void AfterMove(TDiagram& diagram);
    void RefreshPositionItems(TDiagramControl& control);
    void RefreshSizeItems(TDiagramControl& control);

    // --- keys (key numbers, TShiftState bits); true when the key was used
    bool KeyDown(TDiagram& diagram, int key, unsigned shift);
    // Escape on the form: cancels the insertion in progress and resets the cursors.
    void FormEscape();

    // --- minimum sizes: fits every shown block of the diagram to its text (run before painting, never in it)
    void FitBlocks(TDiagram& diagram);
    // Fits one block; true when it grew.
    bool FitBlock(TDiagramBlock& block);
    TBlockGrowth GrowthOf(const QString& blockName) const { return FGrowth.value(blockName); }

    // Moves every spinner to the end of the drawing order, keeping their order.
    static void KeepSpinnerOnTop(TDiagram* diagram);

    // --- creation
    // A drop of the palette caption at client (x, y) of the diagram window with the rulers' sizes and the
    // scroll offsets; true when a component was made. The palette's drag state is cleared on every path by
    // the caller's clearDrag.
    bool DragDrop(const QString& caption, double x, double y, int rulerLeft = 0, int rulerTop = 0,
                  int scrollX = 0, int scrollY = 0);
    // Makes the component of a built-in caption for the current screen (null for any other caption).
    std::unique_ptr<TDiagramControl> CreateComponent(TDiagram& diagram, const QString& caption);
    // A library object ("LIB_" + caption) made from its kept component text on the diagram: every control of
    // the text is added (names made unique, group members following), the object (the first control, or its
    // outermost group) is moved with the rest so that its top-left corner is at the display point, and it is the
    // selection. Null, with the reason, when the text does not load.
    TDiagramControl* CreateControlFromText(TDiagram& diagram, const QString& text, const QPointF& at,
                                           QString* error = nullptr);
    void InsertDControl(TDiagram& diagram, TDiagramControl& control);
    // A click on the diagram in insertion mode: makes the class (or "LIB_" object) at the display point,
    // selects it and pushes "addComponent"; keepInserting (Shift held) leaves the insertion mode on.
    bool InsertAt(TDiagram& diagram, const QPointF& at, bool keepInserting);
    void CenterIfOutsideDisplay(TDiagramControl* control);
    void AdaptComponentToController(TDiagramControl& control, bool skip, bool newComponent);
    void AdaptScreenToController(TMyScreen& screen);
    void FillFontNameItem(TDiagramControl& control) { FHost.Inspector().FillFontNameItem(control); }

    // Registered library objects: the registry name ("LIB_" + caption) and the object's component text.
    QHash<QString, QString> LibraryObjects;

    // Told after the surface changed what the view must show again (a repaint).
    std::function<void()> OnRepaint;

private:
    void Repaint();
    void ShowWarning(const QString& text);
    TMyScreen* Screen() const { return FHost.CurrentScreen(); }
    bool CurrentLayerUnlocked(const TDiagram& diagram) const;
    QString StatusCount(int count) const;
    // The kept text of a library caption (none for a built-in kind or an unknown caption).
    const QString* LibraryText(const QString& caption) const;
    // Places a library object at a display point on the current layer and pushes "addComponent"; an object
    // that cannot be made is reported.
    TDiagramControl* PlaceLibraryObject(TDiagram& diagram, const QString& caption, const QPointF& at);

    IDesignHost& FHost;
    QHash<QString, TBlockGrowth> FGrowth;
    bool FInsertingNew = false; // the insertion event comes from a drop or a placement, not a paste
    bool FKeyStep = false; // an arrow key's move or resize is being recorded
};
