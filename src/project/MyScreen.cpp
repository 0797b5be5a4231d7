/*
 * Sets up a screen's diagram from its creation values, keeps the two in step and takes the diagram
 * apart again. Colour and orientation are held both in the screen and in the diagram, so they
 * should be changed through the setters. The nested page passes the project settings' requests on
 * to the same diagram, and to the view through two optional callbacks.
 */
#include "project/MyScreen.h"

namespace {
// Pixels of the page for each display pixel, as well as the grid's step.
constexpr int GridStep = 5;
constexpr int InitialZoom = 200;
constexpr uint64_t InitialActiveLayers = 4; // layer number 2; layer 0 is always shown

// A resolution of 0 or less counts as 96: 480 pixels then give 480 / 96 * 25.4 = 127 mm.
double PixelsToMm(double pixels, double ppi)
{
    return pixels / (ppi > 0 ? ppi : 96.0) * 25.4;
}
} // namespace

TMyScreen::TMyScreen(const TScreenCreation& creation)
    : Name(creation.Name), FDiagram(std::make_unique<TDiagram>()), FPixelsPerInch(creation.PixelsPerInch)
{
    // Reads FPixelsPerInch, Color and GridColor, which are all initialised before this body runs.
    ConfigureDiagram(creation);
}

TMyScreen::~TMyScreen()
{
    if (FDiagram) {
        FDiagram->Enabled = false;
        FDiagram->OnModified = nullptr;
        FDiagram->OnInsertDControl = nullptr;
        FDiagram->OnRemoveDControl = nullptr;
        FDiagram->OnSelectionChanged = nullptr;
        FDiagram->OnSelectDControl = nullptr;
        FDiagram->OnUnselectDControl = nullptr;
        FDiagram->OnDrawBlock = nullptr;
        FDiagram.reset();
    }
}

void TMyScreen::ConfigureDiagram(const TScreenCreation& creation)
{
    TDiagram& d = *FDiagram;
    d.Name = creation.DiagramName;
    if (creation.Factory)
        d.SetControlFactory(creation.Factory);

    d.SnapGrid.Active = false;
    d.SnapGrid.Force = false;
    d.SnapGrid.Visible = false;
    d.SnapGrid.SizeX = GridStep;
    d.SnapGrid.SizeY = GridStep;
    d.SnapGrid.PenWidth = 1;
    d.SnapGrid.Lines = true;
    d.SnapGrid.PenColor = GridColor;

    for (TRuler* ruler : {&d.LeftRuler, &d.TopRuler}) {
        ruler->AutoFactor = false;
        ruler->Visible = false;
        ruler->Color = clSilver;
    }
    // Taken from the snap grid, so the grid's sizes must be set first.
    d.LeftRuler.Divisions = d.SnapGrid.SizeX;
    d.TopRuler.Divisions = d.SnapGrid.SizeY;

    d.Zoom = InitialZoom;
    d.ActiveLayers = InitialActiveLayers;

    const int w = creation.DisplayWidth;
    const int h = creation.DisplayHeight;
    d.Page.PaperName = QString::number(w) + u'x' + QString::number(h);
    d.Page.PaperId = 1;
    // A display 320 wide gives 320 * 5 = 1600 pixels, about 423.3 mm at 96 per inch.
    d.Page.PaperWidthMM = PixelsToMm(double(w) * d.SnapGrid.SizeX, FPixelsPerInch);
    d.Page.PaperHeightMM = PixelsToMm(double(h) * d.SnapGrid.SizeY, FPixelsPerInch);
    d.Page.Orientation = TPageOrientation::poLandscape;

    d.Color = Color;
}

void TMyScreen::SetPortrait(int32_t value)
{
    FPortrait = value;
    FDiagram->Page.Orientation = value == 0 ? TPageOrientation::poLandscape : TPageOrientation::poPortrait;
}

void TMyScreen::SetColor(TColor color)
{
    Color = color;
    FDiagram->Color = color;
}

void TMyScreen::TPage::PushUndo(const QString& name)
{
    FScreen.FDiagram->PushUndoStack(name);
}

// Changes only the diagram's page; the screen's own FPortrait stays as it was.
void TMyScreen::TPage::SetPaper(double widthMm, double heightMm, bool portraitOrientation)
{
    TDiagramPage& page = FScreen.FDiagram->Page;
    page.PaperWidthMM = widthMm;
    page.PaperHeightMM = heightMm;
    page.Orientation = portraitOrientation ? TPageOrientation::poPortrait : TPageOrientation::poLandscape;
}

void TMyScreen::TPage::Refresh()
{
    // Without a view the callback is empty, and calling an empty std::function throws.
    if (FScreen.OnRefresh)
        FScreen.OnRefresh();
}

void TMyScreen::TPage::PlaceScreenTabs()
{
    if (FScreen.OnPlaceScreenTabs)
        FScreen.OnPlaceScreenTabs();
}
