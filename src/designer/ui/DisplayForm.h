#pragma once
// The design surface's form: the diagram view of the current screen over the screen tab set. It owns the
// surface's handlers (TDesignSurface) once the main window attaches its host.
#include <QWidget>
#include <memory>

#include "designer/DesignSurface.h"

class QLabel;
class QTabBar;
class TDiagramView;
class TMyScreen;

class TfrmDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDisplay(QWidget* parent = nullptr);
    ~TfrmDisplay() override;

    // Creates the surface over the main window's host.
    void Attach(IDesignHost& host);
    TDesignSurface* Surface() const { return FSurface.get(); }
    TDiagramView* View() const { return FView; }

    bool ShowHints() const { return FSurface ? FSurface->ShowHints : true; }
    void SetShowHints(bool on);
    // Binds a screen's diagram to the surface and its refresh to the view.
    void BindScreen(TMyScreen& screen);
    // Shows a screen (null: none).
    void ShowScreen(TMyScreen* screen);
    // Fits, lays out and repaints the shown screen.
    void Refresh();

    QTabBar* advOfficeTabSet1; // one tab per screen

private:
    std::unique_ptr<TDesignSurface> FSurface;
    TDiagramView* FView = nullptr;
    QLabel* FNote = nullptr;
};
