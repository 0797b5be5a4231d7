#pragma once
// The design surface's form: the diagram view of the current screen over the screen tab set. It owns the
// surface's handlers (TDesignSurface) once the main window attaches its host.
#include <QTabBar>
#include <QWidget>
#include <memory>

#include "designer/DesignSurface.h"

class QLabel;
class TDiagramView;
class TMyScreen;

// The screen tab set. A tab bar lays all its tabs out anew for each tab added; tabs added in a row here are laid
// out once, at the end, so that a project of a hundred screens opens without a hundred layouts of its tabs.
class TScreenTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    // Gives the tabs these captions: the tabs there are renamed, only the missing or surplus ones added or removed.
    void SetCaptions(const QStringList& captions);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    bool FAdding = false; // tabs being added in a row: sizes are worked out after the last one
};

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

    TScreenTabBar* advOfficeTabSet1; // one tab per screen

private:
    std::unique_ptr<TDesignSurface> FSurface;
    TDiagramView* FView = nullptr;
    QLabel* FNote = nullptr;
};
