#pragma once
// The components palette: a categorised list of buttons (categories fold and unfold), one per registered
// component class and custom library object. A click starts a placement by click; dragging a button onto
// the display drops the component there.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "designer/ToolsPalette.h"

class QMimeData;
class QToolButton;
class QVBoxLayout;
class TControlRegistry;

class TfrmTools : public QWidget, public IToolsPanel {
    Q_OBJECT
public:
    explicit TfrmTools(QWidget* parent = nullptr);
    ~TfrmTools() override;

    void Attach(IDesignHost& host);
    TToolsPalette* Palette() const { return FPalette.get(); }

    bool IsDragging() const override { return FPalette && FPalette->Dragging; }
    void EndDrag() override;

    // Rebuilds categories, images and buttons from the registry.
    void RebuildPalette(const TControlRegistry& registry);
    // The button of a caption (null when there is none).
    QToolButton* Button(const QString& caption) const;

    // Runs a drag with the palette item's data (the program: QDrag::exec; tests drop it themselves).
    std::function<void(QMimeData* data)> RunDrag;
    // Whether the display panel is shown (a drag over a hidden display ends).
    std::function<bool()> DisplayVisible;
    // Gives the display the focus (a placement started from the keyboard is ended there).
    std::function<void()> FocusDisplay;
    // The height that shows the categories and buttons given without scrolling.
    int RoomFor(int categories, int buttons) const;
    // An entry toggled by its keys or its accessibility action: the placement starts as on a mouse click.
    void StartPlacement(const QString& caption);
    // Shows the entry whose placement waits for the display as pressed, and no other.
    void ShowArmed();
    // The row the keys are on (a category or an entry): the palette's one stop of Tab.
    QToolButton* CurrentRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The rows the arrow keys walk: each category, then its entries while it is open.
    QList<QToolButton*> Rows() const;
    QList<QToolButton*> Entries() const;
    void SetCurrentRow(QToolButton* row, bool focus);
    // The arrows, Home and End, Enter and Space on a row; false for other keys.
    bool RowKey(QToolButton* row, int key);

    std::unique_ptr<TToolsPalette> FPalette;
    QWidget* FList = nullptr;
    QVBoxLayout* FListLayout = nullptr;
    QString FPressed;
    bool FPressAccepted = false;
    QPointer<QToolButton> FCurrent;
};
