#pragma once
// The diagram: the screen's controls in z-order, its layers, the ordered selection, groups, the counted update
// bracket, named undo snapshots, clipboard text, view settings (zoom, snap grid, rulers, page) and the
// model-side events. No widgets: the view in ui/ shows it and feeds it mouse and key input.
//
// Nothing may keep a control pointer across Undo, Redo, Paste or LoadFromText: they rebuild controls, so code
// finds controls again by name (FindControl).
#include "platform/diagram/DiagramControl.h"

#include <QImage>
#include <algorithm>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct TDiagramLayer {
    QString Name;
    bool Visible = true;
    bool Editable = true;
};

struct TSnapGrid {
    bool Active = false;
    bool Force = false;
    bool Visible = false;
    int SizeX = 5;
    int SizeY = 5;
    TColor PenColor = clBlack;
    int PenWidth = 1;
    bool Lines = true;             // drawn as lines, else as dots
};

struct TRuler {
    bool Visible = false;
    bool AutoFactor = false;
    int Divisions = 5;
    TColor Color = clSilver;
};

enum class TPageOrientation : uint8_t { poPortrait, poLandscape };

struct TDiagramPage {
    QString PaperName;
    int PaperId = 1;
    double PaperWidthMM = 0;
    double PaperHeightMM = 0;
    TPageOrientation Orientation = TPageOrientation::poLandscape;
};

enum class TInsertionMode : uint8_t { imNone, imClass, imRegisteredName };

// A control as the undo steps recorded it.
struct TUndoControl {
    QString Name;
    QString ClassName;
    TPropertyList Properties;
};

// A control that a step changed, at the same place with the same name and class before and after: the values of
// its changed properties (by their place in its list), or its whole list when properties came or went.
struct TUndoControlChange {
    struct TProperty {
        int Index = 0;
        TStreamValue Before;
        TStreamValue After;
    };
    int Index = 0;
    QList<TProperty> Properties;
    bool Whole = false;
    TPropertyList Before;
    TPropertyList After;
};

// One undo step: its name, the diagram's own recorded properties after it (layers, active layers, the last
// selected control) and what it changed in the controls: the changed properties of the changed controls, or both
// whole lists of controls when controls came, went, were renamed or reordered.
struct TUndoStep {
    QString Name;
    QString LastSelected;
    TPropertyList Head;
    QList<TUndoControlChange> Changes;
    bool Rebuilt = false;
    QList<TUndoControl> Before;
    QList<TUndoControl> After;
};

class TDiagram {
public:
    using TControlFactory = std::function<std::unique_ptr<TDiagramControl>(const QString& className)>;

    TDiagram();
    ~TDiagram();
    TDiagram(const TDiagram&) = delete;
    TDiagram& operator=(const TDiagram&) = delete;

    static constexpr int MaxLayers = 64;
    static constexpr int MaxUndoSteps = 20;
    static QString ClassName() { return QStringLiteral("TatDiagram"); }
    // The private clipboard format of copied controls.
    static QString ClipboardMimeType() { return QStringLiteral("application/x-lumidesk-controls"); }

    // Makes the controls of stored classes; the diagram's own classes (TDiagramBlock, TDiagramLine,
    // TGroupBlock) are known without it.
    void SetControlFactory(TControlFactory factory) { FFactory = std::move(factory); }
    std::unique_ptr<TDiagramControl> CreateControl(const QString& className) const;

    // --- controls (z-order: index 0 at the back)
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TDiagramControl* Control(int index) const;
    int IndexOf(const TDiagramControl* control) const;
    TDiagramControl* FindControl(const QString& name) const;
    // Adds a control on top; the diagram owns it. Raises the insert event.
    TDiagramControl* AddControl(std::unique_ptr<TDiagramControl> control);
    // Removes and frees a control (it leaves the selection and its groups first). Raises the remove event.
    void RemoveControl(TDiagramControl* control);
    // Removes and frees the selected controls.
    void DeleteSelected();
    void Clear();
    void BringToFront(TDiagramControl* control);
    void SendToBack(TDiagramControl* control);
    // A name not used by any control: base followed by the first free number from 1.
    QString UniqueName(const QString& base) const;

    // --- layers
    QList<TDiagramLayer> Layers;
    uint64_t ActiveLayers = 1;
    bool IsLayerActive(int number) const;
    // Adds or removes a layer number from the active set; removing deselects the layer's controls.
    void SetLayerActive(int number, bool active);
    // Shows or hides a layer: its visible flag and its number in the active set (hiding deselects its
    // controls). A control shows exactly when its layer is visible and active.
    void SetLayerVisible(int number, bool visible);
    // The active set from the layers' visible flags.
    void SyncActiveLayers();
    // Adds a layer at the end; false when there are already MaxLayers.
    bool AddLayer(const QString& name);

    // --- selection (ordered)
    int SelectedCount() const { return static_cast<int>(FSelection.size()); }
    TDiagramControl* Selected(int index) const;
    bool IsSelected(const TDiagramControl* control) const;
    // Selects a control (adding to the selection or replacing it); a control with crNoSelect, on an inactive
    // layer or invisible is not selected.
    bool Select(TDiagramControl* control, bool addToSelection = true);
    void Unselect(TDiagramControl* control);
    void ClearSelection();
    void SelectAll();

    // --- groups
    // Groups the selected controls (at least two) into a new group block named name (a free "GroupBlock" name
    // when empty), selected afterwards; pushes its own undo step "Group".
    TGroupBlock* GroupSelected(const QString& name = QString());
    void Ungroup(TGroupBlock* group);
    // Ungroups every selected group block and clears the selection.
    void UngroupSelected();
    TGroupBlock* GroupOf(const TDiagramControl* control) const;
    // Moves a control (with a group's members).
    void MoveControl(TDiagramControl* control, double dx, double dy);

    // --- update bracket and modification
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }
    // Tells that the diagram changed (raises OnModified, at once or at the end of the update bracket).
    void Modified();

    // --- undo (a step keeps only what changed since the step before it)
    // Records the diagram after a named change: every control is compared with the recorded state.
    void PushUndoStack(const QString& name);
    // The same after a change of the given controls alone (say a move or an edit of the selection): they and the
    // controls moved or resized since the last step are compared; every other control must be as that step left
    // it. Controls that came, went, were renamed or reordered are noticed, and then every control is compared.
    void PushUndoStack(const QString& name, const QList<TDiagramControl*>& changed);
    bool CanUndo() const { return FUndoIndex > 0; }
    bool CanRedo() const { return FUndoIndex + 1 < static_cast<int>(FUndo.size()); }
    QString UndoActionName() const;
    QString RedoActionName() const;
    void Undo();
    void Redo();
    // Forgets every step; the current state becomes the base.
    void ClearUndoStack();
    int UndoStepCount() const { return static_cast<int>(FUndo.size()); }

    // --- clipboard text
    QString CopySelectionText() const;
    // Adds the controls of a copied text (renamed where their names are taken) and selects them; false with an
    // error for bad text. The pasted names are returned.
    bool PasteText(const QString& text, QStringList* pastedNames = nullptr, QString* error = nullptr);

    // --- streaming
    // The whole diagram as component text (its name left empty when writeName is false).
    QString SaveToText(bool writeName = false) const;
    TStreamObject ToStreamObject(bool writeName = false, bool controlsOnly = false) const;
    // Writes the whole diagram as component text (as SaveToText gives it) into the writer.
    void WriteText(TComponentTextWriter& writer, bool writeName = false, bool controlsOnly = false) const;
    // Replaces the diagram's contents from component text; on failure the diagram is left as it was.
    bool LoadFromText(const QString& text, QString* error = nullptr);
    bool LoadFromStreamObject(const TStreamObject& object, QString* error = nullptr, bool controlsOnly = false);
    // Reads the diagram block at pos of a text (pos moves past it), building each control as its block is read;
    // on failure the diagram is left as it was and result says what was wrong, as LoadFromStreamObject would
    // after ReadComponentText (bad text first, then the class, then the values).
    struct TDiagramTextRead {
        enum { None, BadText, OtherClass, BadValue } Fault = None;
        QString Error;     // BadText: the reader's error; BadValue: the load error
        QString ClassName; // the block's class
    };
    // names: kept from one diagram's text to the next when several are read one after the other.
    bool LoadFromComponentText(const QString& text, qsizetype& pos, TDiagramTextRead& result,
                               TComponentTextNames* names = nullptr);

    // --- painting
    // The layout step of every control (before painting and saving; no modified notification).
    void UpdateLayout();
    // Paints the background and every shown control in z-order, in diagram units (no zoom).
    void Paint(TCanvas& canvas) const;
    // The same, leaving out controls that lie wholly outside the area (display pixels; null: paint all).
    void Paint(TCanvas& canvas, const QRectF& area) const;
    // Renders the diagram area (0, 0, width, height) at the given scale to an image.
    QImage RenderToImage(int width, int height, double scale = 1.0) const;

    // --- view settings
    QString Name;
    TColor Color = clWhite;
    TFontSpec Font;
    int Zoom = 100;                // percent, 1..1000
    void SetZoom(int percent) { Zoom = std::clamp(percent, 1, 1000); }
    // The united rectangle of the shown controls (empty when there are none).
    QRectF ControlsBounds() const;
    // The zoom that fits the shown controls into an area of that size (display pixels); the zoom in force when
    // there is nothing to fit.
    int FitZoom(const QSizeF& area) const;
    TSnapGrid SnapGrid;
    TRuler LeftRuler;
    TRuler TopRuler;
    TDiagramPage Page;
    TInsertionMode InsertionMode = TInsertionMode::imNone;
    QString InsertClassName;
    bool Enabled = true;

    // --- events (model side)
    std::function<void()> OnModified;
    std::function<void(TDiagramControl&)> OnInsertDControl;
    std::function<void(TDiagramControl&)> OnRemoveDControl;
    std::function<void()> OnSelectionChanged;
    std::function<void(TDiagramControl&)> OnSelectDControl;
    std::function<void(TDiagramControl&)> OnUnselectDControl;
    // Lets the owner paint a block itself; setting handled skips the block's own content (not its text).
    std::function<void(const TDiagramBlock&, TCanvas&, bool& handled)> OnDrawBlock;

    QString LastSelectedName() const;
    // The selected controls with the members of the selected groups: what a move or resize of the selection
    // changes.
    QList<TDiagramControl*> SelectionWithMembers() const;
    // For a diagram that lives in no view (a hidden or scratch screen): disabled, and none of its events reach
    // anyone.
    void DetachFromViews();

private:
    void SelectionChanged();
    void RecordStep(const QString& name, const QList<TDiagramControl*>* changed);
    // The layers, the active layers and the last selected control's name: what the control text holds besides
    // the view settings and the controls, and what an undo step records of the diagram itself.
    void WriteLayerProperties(TPropertyList& list) const;
    TUndoControl RecordedControl(const TDiagramControl& control) const;
    // Whether the controls are those recorded, in the same order, with the same names and classes.
    bool SameControlsAsRecorded() const;
    void KeepRecordedSerials();  // and bounds
    // Moves the recorded controls over a step, forwards or back.
    void ApplyStep(const TUndoStep& step, bool forward);
    // Rebuilds the controls from the recorded state of the current step.
    void RestoreRecorded();
    bool ReadControls(const QList<TStreamObject>& children, std::vector<std::unique_ptr<TDiagramControl>>& out,
                      QString* error) const;
    // A control from its block, read whole (TStreamObject) or raw (TRawObject).
    template <class Object>
    bool ReadControl(const Object& child, std::unique_ptr<TDiagramControl>& out, QString* error) const;
    // The stored properties of the diagram itself: its head unless controlsOnly, layers, active layers, last
    // selected control.
    void WriteOwnProperties(TPropertyWriter& writer, bool controlsOnly) const;
    // Layers, active layers and the last selected control (what an undo step keeps of the diagram itself).
    void WriteLayers(TPropertyWriter& writer) const;
    // Reads the diagram's own properties and puts them and the read controls in place; false (the diagram as
    // it was) when a value is bad.
    bool LoadParts(const TPropertyList& own, std::vector<std::unique_ptr<TDiagramControl>>& controls, QString* error,
                   bool controlsOnly);

    std::vector<std::unique_ptr<TDiagramControl>> FControls;
    QList<TDiagramControl*> FSelection;
    TControlFactory FFactory;
    int FUpdateCount = 0;
    int FLoadingControls = 0;
    bool FModifiedPending = false;
    std::vector<TUndoStep> FUndo;
    int FUndoIndex = -1;
    // The controls as the current step has them, with the serials and the bounds of the controls they were taken
    // from (a control moved or resized since is compared even when a step is not told of it).
    QList<TUndoControl> FRecorded;
    std::vector<uint64_t> FRecordedSerials;
    std::vector<QRectF> FRecordedBounds;
    uint64_t FLastSerial = 0;
    QString FLastSelected;
};
