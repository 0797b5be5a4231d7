#pragma once
// A main window test on the design surface: the window shown and active on a writable copy of the Thermostat
// example, its first screen at 100% without rulers or snapping and scrolled to the origin.
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <memory>

#include "MainWindowFixture.h"
#include "app/ui/MainWindow.h"
#include "designer/ui/DiagramView.h"
#include "designer/ui/DisplayForm.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"

class TDesignWindowFixture : public TMainWindowFixture {
protected:
    void TearDown() override
    {
        FWindow.reset();
        TMainWindowFixture::TearDown();
    }
    TfrmMain& OpenTheExample()
    {
        const QString file = FFolder.File(QStringLiteral("Thermostat.lmdk"));
        QFile::copy(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/Thermostat.lmdk"), file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        FWindow = std::make_unique<TfrmMain>();
        TfrmMain& w = *FWindow;
        w.resize(1400, 900);
        w.show();
        QApplication::setActiveWindow(&w);
        Settle();
        EXPECT_TRUE(w.Lifecycle.OpenProject(file));
        Settle();
        TDiagram& d = Diagram();
        d.SetZoom(100);
        d.LeftRuler.Visible = false;
        d.TopRuler.Visible = false;
        d.SnapGrid.Active = false;
        View()->Refresh();
        View()->horizontalScrollBar()->setValue(0);
        View()->verticalScrollBar()->setValue(0);
        Settle();
        return w;
    }
    TDiagram& Diagram() const { return *FWindow->State.CurrentScreen->Diagram(); }
    TDiagramView* View() const { return FWindow->DisplayForm->View(); }

    std::unique_ptr<TfrmMain> FWindow;
};
