// The snapshot an EVE generation takes of a project of 100 screens with 50 EVE components each (layout step,
// name checks, kind sets).
#include "project/ProjectState.h"
#include "emit/EmitEnv.h"
#include "emit/ProjectSnapshot.h"
#include "gen_eve/EveProjectGeneration.h"
#include "platform/ProgramFolder.h"
#include "project/MyScreen.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

#include "BenchMemory.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ScreenCount = 100;
constexpr int ComponentsPerScreen = 50;

struct TEnv {
    TEnv()
    {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        App = std::make_unique<QGuiApplication>(argc, argv);
        TProgramFolder::SetPath(Dir.path());
        Settings.FLanguage = 1;
        Settings.FArchitecture = 1;
        Settings.SetControllerName(QStringLiteral("FT800"));
        Settings.SetPageWidth(480);
        Settings.SetPageHeight(272);
        const char* classes[] = {"TDgrEveButton", "TDgrEveText", "TDgrLabel", "TDgrEveGauge", "TDgrEveSlider",
                                 "TDgrEveToggle", "TDgrEveNumber", "TDgrImage", "TDgrEveProgressBar", "TDgrBox"};
        for (int s = 0; s < ScreenCount; ++s) {
            TMyScreen* screen = Project.AddScreen(Project.CreateScreen());
            screen->StartScreen = s == 0;
            screen->Static = s % 4 == 3;
            for (int c = 0; c < ComponentsPerScreen; ++c) {
                auto control = screen->Diagram()->CreateControl(QLatin1String(classes[c % 10]));
                control->Name = QStringLiteral("C%1_%2").arg(s).arg(c);
                screen->Diagram()->AddControl(std::move(control));
            }
        }
    }
    std::unique_ptr<QGuiApplication> App;
    QTemporaryDir Dir;
    TProjectSettings Settings;
    TProjectState Project{Settings};
};

void BM_EveSnapshot(benchmark::State& state)
{
    static TEnv env;
    int objects = 0;
    for (auto _ : state) {
        const TProjectSnapshot snapshot = TakeEveSnapshot(env.Project);
        TEmitGeneration values;
        FillUsedObjectsTypes(snapshot, values);
        objects = 0;
        for (const TScreenSnapshot& s : snapshot.Screens)
            objects += s.ObjectsCount;
        benchmark::DoNotOptimize(values);
    }
    state.counters["objects"] = objects;
    state.counters["peak_rss_MB"] = StatusMb("VmHWM:");
}

} // namespace

BENCHMARK(BM_EveSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
