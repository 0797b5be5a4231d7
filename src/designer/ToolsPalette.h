#pragma once
// The components palette without its window: categories and buttons from the control registry, the
// placement by click (the diagram's insertion mode) and by drag, the refusals on locked or hidden layers,
// and one audio component per screen.
#include "designer/DesignHost.h"

#include <QList>
#include <QString>
#include <QStringList>

class TControlRegistry;
class TDiagram;
class TMyScreen;

// What the main window asks of the palette: its buttons may be dragged onto a screen.
class IToolsPanel {
public:
    virtual ~IToolsPanel() = default;
    virtual bool IsDragging() const = 0;
    // Ends a drag of the palette buttons without a drop, cancels a pending insertion and resets the cursors.
    virtual void EndDrag() = 0;
};

struct TPaletteButton {
    QString Caption;
    QString ImageName; // empty: no image of that caption
};

struct TPaletteCategory {
    QString Caption;
    QList<TPaletteButton> Buttons;
};

// The 28 palette image names, in their order.
const QStringList& PaletteImageNames();
// The placement cursor of a caption (100..127; 0 the default cursor).
int PaletteCursor(const QString& caption);

class TToolsPalette {
public:
    explicit TToolsPalette(IDesignHost& host);

    QList<TPaletteCategory> Categories;
    QStringList ImageNames;      // the palette's images: the 28, then the library objects' glyphs
    QString DraggedItem;         // the caption of the button under a drag (empty: none)
    QString SelectedButton;      // the button last clicked
    bool Dragging = false;

    // Library objects: caption and category, registered as "LIB_" + caption.
    struct TLibraryItem {
        QString Caption;
        QString Category;
    };
    QList<TLibraryItem> LibraryItems;

    void RebuildPalette(const TControlRegistry& registry);
    static int CountComponents(const TMyScreen& screen, const QString& className);
    void WarnOnePerScreen(const QString& caption);
    // Switches the current diagram into insertion mode for a class or registered name.
    void StartInserting(const QString& className);
    // A click on a button (after its mouse-down).
    void ButtonClicked(const QString& caption);
    // The left button pressed alone on the list: caption of the button under it (empty: none); false when
    // the press was refused (locked or hidden layer).
    bool MouseDown(const QString& caption);
    // The mouse moves over the list with the primary button held over a button: true when a drag starts.
    bool StartDrag(const QString& caption);
    // Ends a drag or placement: the drag item, the insertion mode, both cursors and the placing flag.
    void EndDrag();
    // The caption of the button whose placement waits for a click or Enter on the display (empty: none).
    QString ArmedCaption() const;

private:
    TMyScreen* Screen() const { return FHost.CurrentScreen(); }
    // Refuses on a locked or hidden current layer (with its warning); true when placing may go on.
    bool LayerAcceptsObjects();
    void Warn(const QString& text);
    IDesignHost& FHost;
};
