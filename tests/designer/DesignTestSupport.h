/*
 * Gives the designer tests a screen to work on and a host that answers the surface from plain
 * fields. The surface asks the host for the current screen, the display size and the selected
 * layer row, and reports status, commands and the cursor back into fields that a test can read.
 * The fixture builds the screen through a component factory, binds the surface to it and drops
 * components on it. Change the display size in the host before building a screen, because the size
 * is copied then.
 */
#pragma once
// A screen with the program's components and a recording host, for the design surface, layers panel and
// palette tests.
#include <gtest/gtest.h>

#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "components/TextMeasure.h"
#include "designer/DesignHost.h"
#include "designer/DesignSurface.h"
#include "project/MyScreen.h"
#include "platform/Dialogs.h"
#include "platform/diagram/Diagram.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>

struct TRecordingHost : IDesignHost {
    TMyScreen* Screen = nullptr;
    bool Eve = false;
    bool Placing = false;
    bool PastingNow = false;
    int ModifiedCount = 0;
    int Width = 320;
    int Height = 240;
    QStringList Items;
    QString Text;
    std::vector<TLayerRow> Rows;
    int RowSelected = -1;
    QString Status;
    QString Coordinates;
    QList<TDesignCommand> Commands;
    int Cursor = -1;
    int PaletteCleared = 0;
    bool ClipboardControls = false;

    TMyScreen* CurrentScreen() const override { return Screen; }
    bool IsFT800Project() const override { return Eve; }
    bool Pasting() const override { return PastingNow; }
    bool PlacingComponent() const override { return Placing; }
    void SetPlacingComponent(bool on) override { Placing = on; }
    void SetModified() override { ++ModifiedCount; }
    void DisplaySize(int& w, int& h) const override
    {
        // Reads the fields at each call, so a test can change the display size for the surface
        // without rebuilding the screen.
        w = Width;
        h = Height;
    }
    QStringList& ComponentsItems() override { return Items; }
    QString& ComponentsText() override { return Text; }
    std::vector<TLayerRow>& LayerRows() override { return Rows; }
    int& LayerRowSelected() override { return RowSelected; }
    void UpdateStatusBar(const QString& first, const QString& screen, const QString&) override
    {
        // The third argument is dropped; tests compare the first two joined, as in "No object
        // selected | Screen1".
        Status = first + " | " + screen;
    }
    void SetCoordinates(const QString& text) override { Coordinates = text; }
    std::function<void(TDesignCommand)> OnCommand; // runs each command after it is recorded
    void RunCommand(TDesignCommand command) override
    {
        Commands << command;
        if (OnCommand)
            OnCommand(command);
    }
    bool ClipboardHasControls() const override { return ClipboardControls; }
    void SetScreenCursor(int number) override { Cursor = number; }
    void ClearPaletteDrag() override { ++PaletteCleared; }
};

struct TDesignFixture : ::testing::Test {
    TTempProgramFolder Folder;
    TScriptedDialogs Dialogs;
    // Declared after the dialogs it points to, so it is destroyed before them; the measurer and
    // its scope follow the same order.
    TDialogsScope Scope{&Dialogs};
    TFixedTextMeasurer Measurer;
    TTextMeasurerScope MeasurerScope{Measurer};
    TRecordingHost Host;
    std::unique_ptr<TMyScreen> Screen;
    TDesignSurface Surface{Host};

    void SetUp() override { MakeScreen(false); }

    void MakeScreen(bool eve)
    {
        Host.Eve = eve;
        TScreenCreation creation;
        creation.Name = "Screen1";
        creation.DiagramName = "Diagram1";
        creation.DisplayWidth = Host.Width;
        creation.DisplayHeight = Host.Height;
        TRecordingHost* host = &Host;
        creation.Factory = [host](const QString& className) {
            TFactoryContext context;
            // Read when a component is created, while the callback below reads the host again at
            // each call. A test can therefore create classic components and then switch the host
            // to Eve.
            context.IsEveProject = host->Eve;
            context.HasCurrentScreen = true;
            context.IsEveProjectNow = [host] { return host->Eve; };
            return CreateComponent(className, context);
        };
        // Assigning the new screen destroys the old one, so the host must not hand out the old
        // pointer in the meantime.
        Host.Screen = nullptr;
        Screen = std::make_unique<TMyScreen>(creation);
        if (D().Layers.isEmpty())
            D().AddLayer("Layer0");
        D().SyncActiveLayers();
        // The host's rows are not linked to the diagram's layers, so a test that adds a layer must
        // also add its row.
        Host.Rows = {{"1", "Layer0", "3"}};
        Host.RowSelected = 0;
        Host.Screen = Screen.get();
        Surface.BindScreen(*Screen);
    }
    TDiagram& D() const { return *Screen->Diagram(); }
    template <class T = TDgrComponent>
    T* Find(const QString& name) const
    {
        return dynamic_cast<T*>(D().FindControl(name));
    }
    // The last control of the diagram, as T.
    template <class T = TDgrComponent>
    T* Last() const
    {
        return D().ControlCount() ? dynamic_cast<T*>(D().Control(D().ControlCount() - 1)) : nullptr;
    }
    // Drops a palette caption at a display point (zoom 100, no rulers).
    TDgrComponent* Drop(const QString& caption, double x = 10, double y = 10)
    {
        // The drop point is given in display pixels, so the test's own zoom is set aside and put
        // back afterwards.
        const int zoom = D().Zoom;
        D().Zoom = 100;
        Surface.DragDrop(caption, x, y);
        D().Zoom = zoom;
        return Last();
    }
};
