#pragma once
// One screen of a project: its own settings (start and static flags, colour, orientation, the EVE screen
// events with their sounds, a unique name) and the diagram on which its components live. The screen is the
// design page that the project settings size.
#include "platform/diagram/Diagram.h"
#include "project_settings/DesignPage.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// What a new screen is made with: its names (unique in the project), the display size that gives its first
// page, and the factory of the components its diagram holds.
struct TScreenCreation {
    QString Name;          // "Screen" + the first free number
    QString DiagramName;   // "Diagram" + the first free number
    int DisplayWidth = 0;  // the project's display size (the page is five times it until it is sized)
    int DisplayHeight = 0;
    double PixelsPerInch = 96.0;
    TDiagram::TControlFactory Factory;
};

class TMyScreen {
public:
    static QString ClassName() { return QStringLiteral("TMyScreen"); }
    static constexpr int MaxTextLength = 255;
    static constexpr TColor DefaultColor = 0x5C5C5C;

    explicit TMyScreen(const TScreenCreation& creation);
    // Disables the diagram first, so that nothing it raises reaches a view while its controls are freed.
    ~TMyScreen();
    TMyScreen(const TMyScreen&) = delete;
    TMyScreen& operator=(const TMyScreen&) = delete;

    bool StartScreen = false;
    TColor Color = DefaultColor;
    int32_t CurrentLayer = 0;
    bool Static = false;
    bool ShowGrid = false;
    TColor GridColor = clBlack;
    bool Active = true;
    bool SniffObjectEvents = false;
    QString OnUp, OnDown, OnPress, OnTagChange;
    QString ToneUp, ToneDown, ToneTagChange, TonePress;
    QString PitchUp, PitchDown, PitchTagChange, PitchPress;
    int32_t VolumeUp = 0, VolumeDown = 0, VolumeTagChange = 0, VolumePress = 0;
    QString SoundUp, SoundDown, SoundTagChange, SoundPress;
    QString Name;
    uint32_t DynResStart = 0;
    // Whether the diagram shows a hint with a component's name and position when the mouse rests on it.
    bool ShowHints = true;

    TDiagram* Diagram() const { return FDiagram.get(); }
    int32_t Portrait() const { return FPortrait; }
    // Stores the orientation (0 landscape, any other value portrait) and sets the page orientation.
    void SetPortrait(int32_t value);
    // Sets the screen's colour and the diagram's background with it.
    void SetColor(TColor color);

    // The design page that the project settings size and read.
    IDesignPage& DesignPage() { return FPage; }
    double PixelsPerInch() const { return FPixelsPerInch; }

    // The view's part of a page refresh and of placing the screen tabs (set by the design surface).
    std::function<void()> OnRefresh;
    std::function<void()> OnPlaceScreenTabs;

private:
    class TPage : public IDesignPage {
    public:
        explicit TPage(TMyScreen& screen) : FScreen(screen) {}
        bool Portrait() const override { return FScreen.FPortrait != 0; }
        void PushUndo(const QString& name) override;
        double BevelWidth() const override { return 0; }
        double PixelsPerInch() const override { return FScreen.FPixelsPerInch; }
        void SetPaper(double widthMm, double heightMm, bool portraitOrientation) override;
        void Refresh() override;
        void PlaceScreenTabs() override;

    private:
        TMyScreen& FScreen;
    };

    void ConfigureDiagram(const TScreenCreation& creation);

    std::unique_ptr<TDiagram> FDiagram;
    int32_t FPortrait = 0;
    double FPixelsPerInch = 96.0;
    TPage FPage{*this};
};
