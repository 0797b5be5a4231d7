#pragma once
// What the project settings need of the current screen's design page: its orientation, its undo stack and
// its paper. The screen model provides it; without a current screen there is none.
#include <QString>

class IDesignPage {
public:
    virtual ~IDesignPage() = default;
    virtual bool Portrait() const = 0;                // the screen is in portrait orientation
    virtual void PushUndo(const QString& name) = 0;   // one undo snapshot on the screen's diagram
    virtual double BevelWidth() const = 0;            // the diagram's bevel width in pixels
    virtual double PixelsPerInch() const = 0;         // the diagram's screen resolution
    // Paper size in millimetres and the page orientation (true: portrait).
    virtual void SetPaper(double widthMm, double heightMm, bool portraitOrientation) = 0;
    virtual void Refresh() = 0;
    // The display panel's screen tabs take the diagram's width, 6 pixels below its bottom edge.
    virtual void PlaceScreenTabs() = 0;
};

class IDesignPageHost {
public:
    virtual ~IDesignPageHost() = default;
    // The current screen's page, or null when no screen is current.
    virtual IDesignPage* CurrentDesignPage() = 0;
};
