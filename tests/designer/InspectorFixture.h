/*
 * Sets up an object inspector over a screen whose host is a set of plain fields. Make builds the
 * screen, points the host at it and then creates the inspector, so a test calls it before using
 * the diagram or adding components. Add creates a component the way the screen's factory would and
 * selects it on request, and Rows turns the inspector's grid into a list of strings to compare.
 */
#pragma once
// A screen with components and the object inspector over it, with a fake host.
#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "designer/InspectorHost.h"
#include "designer/InspectorSupport.h"
#include "project/MyScreen.h"
#include "designer/ObjectInspector.h"
#include "platform/diagram/Diagram.h"

#include <gtest/gtest.h>

#include <memory>

struct TFakeInspectorHost : IInspectorHost {
    TMyScreen* Screen = nullptr;
    bool Eve = false;
    bool Updating = false;
    int Modified = 0;
    bool Busy = false;
    bool ResourceOpen = false;
    QStringList Handlers;
    QStringList Installed{"DejaVu Sans", "Tahoma", "Verdana"};
    TInspectorFontSettings Fonts;

    TMyScreen* CurrentScreen() override { return Screen; }
    bool IsFT800Project() override { return Eve; }
    // Returned by reference, so the inspector and the test share one flag and either can set it.
    bool& InspectorUpdating() override { return Updating; }
    void SetModified() override { ++Modified; }
    QStringList EventHandlerNames() override { return Handlers; }
    bool ResourceCollectionOpen() override { return ResourceOpen; }
    TInspectorFontSettings FontSettings() override { return Fonts; }
    QStringList InstalledFonts() override { return Installed; }
    bool SurfaceBusy() override { return Busy; }
    int PageW = 320, PageH = 240;
    int Language = 1;
    QStringList OtherNames; // names used on other screens
    QStringList Renames;
    int PageWidth() override { return PageW; }
    int PageHeight() override { return PageH; }
    int ProjectLanguage() override { return Language; }
    bool IsNameUsed(const QString& name) override
    {
        // Names from other screens are compared without regard to case; the current screen is
        // searched only when there is one.
        return OtherNames.contains(name, Qt::CaseInsensitive) || (Screen && IsNameUsedOnScreen(name, Screen));
    }
    bool IsTagUsed(int tag, const TDiagramControl* except) override
    {
        // Tags 0 and 255 can be shared by several controls, so they are never reported as used.
        if (!Screen || tag == 0 || tag == 255)
            return false;
        for (int i = 0; i < Screen->Diagram()->ControlCount(); ++i)
            if (Screen->Diagram()->Control(i) != except && Screen->Diagram()->Control(i)->Tag == tag)
                return true;
        return false;
    }
    // A rename from Box1 to Box2 is kept as "Box1>Box2", in call order.
    void ComponentRenamed(const QString& oldName, const QString& newName) override { Renames << oldName + ">" + newName; }
};

struct TInspectorFixture : ::testing::Test {
    TFakeInspectorHost Host;
    TInspectorForm Form;
    std::unique_ptr<TMyScreen> Screen;
    // Declared last, so it is destroyed first, while the form, host and screen it works with still
    // exist.
    std::unique_ptr<TObjectInspector> Inspector;

    TFactoryContext Context(bool eve) const
    {
        TFactoryContext c;
        c.IsEveProject = eve;
        c.HasCurrentScreen = true;
        return c;
    }

    void Make(bool eve)
    {
        Inspector.reset(); // the old inspector detaches its handlers from the form
        TScreenCreation creation;
        creation.Name = "Screen1";
        creation.DiagramName = "Diagram1";
        creation.DisplayWidth = 320;
        creation.DisplayHeight = 240;
        const TFactoryContext ctx = Context(eve);
        // The context is captured by value, so the screen's factory keeps the Eve setting given to
        // Make even if the host's flag changes later. Add reads the host's flag at each call
        // instead.
        creation.Factory = [ctx](const QString& cls) { return CreateComponent(cls, ctx); };
        Screen = std::make_unique<TMyScreen>(creation);
        Host.Screen = Screen.get();
        Host.Eve = eve;
        Inspector = std::make_unique<TObjectInspector>(Form, Host);
    }

    TDiagram& D() { return *Screen->Diagram(); }

    template <class T = TDgrComponent>
    T* Add(const char* className, const char* name, bool select = true)
    {
        auto c = CreateComponent(QLatin1String(className), Context(Host.Eve));
        EXPECT_TRUE(c) << className;
        c->Name = QLatin1String(name);
        // Ownership passes to the diagram here, so only the returned pointer may be used from now
        // on.
        TDiagramControl* added = D().AddControl(std::move(c));
        if (select)
            D().Select(added, true);
        return dynamic_cast<T*>(added);
    }

    // The shown rows of the property page in page order, as "Caption" or "Parent/Caption".
    QStringList Rows(const TInspectorGrid& grid)
    {
        QStringList out;
        for (TInspectorItem* item : grid.Items()) {
            if (!item->Parent() || item->Parent() == &grid.Root())
                continue; // hidden top level
            const TInspectorItem* p = item->Parent();
            // A row right below the hidden top level gives its caption alone. One level deeper the
            // direct parent is put in front, so Size under Font becomes "Font/Size"; higher
            // ancestors are not named.
            const bool inCategory = p->Parent() && p->Parent() != &grid.Root();
            out << (inCategory ? p->Caption() + "/" + item->Caption() : item->Caption());
        }
        return out;
    }
    QStringList Rows() { return Rows(Form.ObjInspector); }
    TInspectorItem* Row(const char* caption) { return Form.ObjInspector.FindItem(QLatin1String(caption)); }
};
