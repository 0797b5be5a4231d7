// Writes and reads a project of 100 screens with 50 components each, and reports the resident memory of the
// program with the project loaded.
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "project_settings/ProjectSettings.h"

#include "BenchMemory.h"
#include "BenchProject.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

constexpr int ScreenCount = 100;
constexpr int ComponentsPerScreen = 50;

struct TEnv {
    TEnv()
    {
        App = MakeOffscreenApplication<QGuiApplication>();
        TProgramFolder::SetPath(Dir.path());
        Settings.SetPageWidth(480);
        Settings.SetPageHeight(272);
        FillBenchProject(Project, ScreenCount, ComponentsPerScreen);
        File = Dir.filePath(QStringLiteral("big.lmdk"));
        QString error;
        if (!SaveProject(Project, File, &error))
            qFatal("%s", qPrintable(error));
    }
    std::unique_ptr<QGuiApplication> App;
    QTemporaryDir Dir;
    TProjectSettings Settings;
    TProjectState Project{Settings};
    QString File;
};

TEnv& Env()
{
    static TEnv env;
    return env;
}

void BM_WriteProject(benchmark::State& state)
{
    TEnv& env = Env();
    for (auto _ : state) {
        QString error;
        if (!SaveProject(env.Project, env.File, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["file_kB"] = double(QFile(env.File).size()) / 1024.0;
}

void BM_ReadProject(benchmark::State& state)
{
    TEnv& env = Env();
    // Only the loaded project stays in memory: the written one is freed first.
    env.Project.Clear();
    malloc_trim(0);
    double rssLoaded = 0;
    const double rssBefore = StatusMb("VmRSS:");
    for (auto _ : state) {
        TProjectSettings settings;
        TProjectState project(settings);
        QString error;
        if (!LoadProjectFile(project, env.File, &error) || project.Screens.size() != ScreenCount)
            state.SkipWithError(qPrintable(error));
        rssLoaded = StatusMb("VmRSS:");
    }
    state.counters["rss_before_MB"] = rssBefore;
    state.counters["rss_loaded_MB"] = rssLoaded;
    state.counters["peak_rss_MB"] = StatusMb("VmHWM:");
}

} // namespace

BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
