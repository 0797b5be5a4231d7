#pragma once
// A lifecycle with both generators, the user-code editor's document, the events page and a recording compare
// list, set up as the main window wires them: after a generation the editor loads the events-code file.
#include "LifecycleFixture.h"

#include "app/FamilyGeneration.h"
#include "app/MainInspector.h"
#include "editor/CompareList.h"
#include "editor/UserCodeDocument.h"
#include "emit/FontEngine.h"
#include "gen_classic/ClassicProjectGeneration.h"
#include "gen_eve/EveProjectGeneration.h"
#include "platform/TextCodec.h"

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
};
