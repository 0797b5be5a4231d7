#pragma once
// A lifecycle with both generator families, the User Code editor, a recording compare list and the inspector, set
// up as the main window wires them: the fixture of the tests that follow the user's code through saves.
#include "LifecycleFixture.h"

#include "app/FamilyGeneration.h"
#include "app/MainInspector.h"
#include "components/ComponentKinds.h"
#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "editor/CompareList.h"
#include "editor/UserCodeDocument.h"
#include "emit/FontEngine.h"
#include "gen_classic/ClassicProjectGeneration.h"
#include "gen_classic/ClassicFixture.h"
#include "gen_eve/EveFixture.h"
#include "gen_eve/EveProjectGeneration.h"
#include "platform/TextCodec.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"

#include <QFileInfo>

struct TUserCodeFixture : TLifecycleTest {
    TClassicProjectGeneration Classic;
    TEveProjectGeneration Eve;
    TFamilyProjectGeneration Family{Classic, Eve};
    TUserCodeDocument Doc;
    TMainInspector Inspector{State};
    TRecordingCompareList Compare;
    TFakeFontEngine Fonts;
    TFontEngineScope FontScope{Fonts};
    QStringList Reported;

    void SetUp() override
    {
        TLifecycleTest::SetUp();
        Life.Generation = &Family;
        Life.UserCode = &Doc;
        Life.CompareList = &Compare;
        Inspector.UserCodeLines = [this]() -> IUserCodeLines* { return &Doc; };
        // As the main window: after a generation the editor loads the events-code file.
        Life.Views.LoadGeneratedCodeView = [this] {
            const QString file = EventsFile();
            if (QFileInfo(file).isFile())
                Doc.LoadFromFile(file);
        };
        Life.Views.ClearGeneratedCodeView = [this] { Doc.Clear(); };
        Classic.ShowReport = [this](const TGenerationReport& r) { Reported << r.Messages; };
        Eve.ShowReport = [this](const TEveGenerationReport& r) { Reported << r.Messages; };
    }
    void TearDown() override
    {
        Life.UserCode = nullptr;
        Life.CompareList = nullptr;
    }
    QString EventsFile() const
    {
        const TGenerationContext& c = State.Project.Context();
        return c.OutputFolder + c.ProjectName + QStringLiteral("_events_code") + c.SourceFileExt;
    }
    static QStringList FileLines(const QString& path)
    {
        QStringList lines;
        ReadTextFileLines(path, lines);
        return lines;
    }
    // A new project of the controller and compiler, as the new-project command leaves it.
    void NewProject(const QString& name, const char* controller, const char* compiler)
    {
        TProjectSettings& settings = State.Project.Settings();
        ASSERT_TRUE(Life.CreateNewProject(Folder.File(name)));
        settings.SetControllerName(QLatin1String(controller));
        if (settings.IsFT800Project())
            FillFt800Fields(settings);
        else {
            FillClassicTouchFields(settings);
            FillPlaceholders(settings);
        }
        settings.CompilerCB.SetText(QLatin1String(compiler));
        settings.FLanguage = 0;
        settings.FArchitecture = 0;
        settings.DeriveLanguageAndArchitecture();
        settings.UpdateSourceFileExt();
    }
    TDiagramControl* AddButton(const QString& name)
    {
        TFactoryContext context;
        auto c = CreateComponent(QStringLiteral("TDgrButton"), context);
        c->Name = name;
        Kv<IKvTextProperty>(c.get())->SetText(name);
        return State.CurrentScreen->Diagram()->AddControl(std::move(c));
    }
    // The "Action" item of an event of the selected component, rebuilt.
    TInspectorItem* Action(TDiagramControl* control, const char* event)
    {
        TDiagram& d = *State.CurrentScreen->Diagram();
        d.ClearSelection();
        d.Select(control, true);
        Inspector.Object.RebuildInspector();
        TInspectorItem* e = Inspector.Form.EventsInspector.FindItem(QLatin1String(event));
        TInspectorItem* action = e ? e->FindChild("Action") : nullptr;
        if (action)
            Inspector.Form.EventsInspector.SelectItem(action);
        return action;
    }
};
