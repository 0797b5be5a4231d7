// Writes and reads a project of 100 screens with 50 components each, and reports the resident memory of the
// program with the project loaded. Its diagrams are also read alone from their component text (each control built
// as soon as its block is read, the screen's previous controls freed) and only parsed: the difference is what
// building the controls costs. Cutting the file's diagrams apart (their blocks found in the bytes, the lines after
// them decoded and split) is measured alone as well.
#include "platform/diagram/ComponentText.h"
#include "project/MyScreen.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "project_settings/ProjectSettings.h"

#include "BenchMain.h"
#include "BenchMemory.h"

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
        TProgramFolder::SetPath(Dir.path());
        Settings.SetPageWidth(480);
        Settings.SetPageHeight(272);
        FillBenchProject(Project, ScreenCount, ComponentsPerScreen);
        File = Dir.filePath(QStringLiteral("big.lmdk"));
        QString error;
        if (!SaveProject(Project, File, &error))
            qFatal("%s", qPrintable(error));
        for (const auto& screen : Project.Screens) {
            DiagramTexts.append(screen->Diagram()->SaveToText());
            Readers.push_back(Project.CreateScreen());
        }
    }
    QTemporaryDir Dir;
    TProjectSettings Settings;
    TProjectState Project{Settings};
    QString File;
    QStringList DiagramTexts;                       // each screen's diagram
    std::vector<std::unique_ptr<TMyScreen>> Readers; // screens outside the project that read them
};

TEnv& Env()
{
    return BenchShared<TEnv>();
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

// The file's bytes cut for the readers: the diagrams' bytes apart with where their blocks begin, the lines after
// them decoded and split.
void BM_SplitProjectFile(benchmark::State& state)
{
    TEnv& env = Env();
    QFile file(env.File);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(env.File));
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        // The reader hands over the bytes it has just read, shared with nothing.
        state.PauseTiming();
        QByteArray read(bytes.constData(), bytes.size());
        state.ResumeTiming();
        const TProjectFileText text = SplitProjectFileText(std::move(read));
        if (!text.Cut)
            state.SkipWithError("the diagrams were not cut apart");
    }
}

void BM_ReadDiagrams(benchmark::State& state)
{
    TEnv& env = Env();
    for (auto _ : state) {
        TComponentTextNames names;
        for (qsizetype i = 0; i < env.DiagramTexts.size(); ++i) {
            qsizetype pos = 0;
            TDiagram::TDiagramTextRead result;
            if (!env.Readers[size_t(i)]->Diagram()->LoadFromComponentText(env.DiagramTexts[i], pos, result, &names))
                state.SkipWithError(qPrintable(result.Error));
        }
    }
}

void BM_ParseDiagramsOnly(benchmark::State& state)
{
    TEnv& env = Env();
    const auto dropChild = [](const TStreamObject&, const TRawObject& child) { benchmark::DoNotOptimize(child); };
    for (auto _ : state) {
        TComponentTextNames names;
        for (const QString& text : env.DiagramTexts) {
            qsizetype pos = 0;
            TStreamObject head;
            QString error;
            if (!ReadComponentText(text, pos, head, &error, TComponentTextLimits(), dropChild, &names))
                state.SkipWithError(qPrintable(error));
        }
    }
}

} // namespace

// The diagrams are written several at once, and the file is synced to the disk: the time is the time waited, the
// CPU time that of all threads.
BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
// The file is scanned and its diagrams read on several threads: the time is the time waited, the CPU time that of
// all threads.
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SplitProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_ReadDiagrams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseDiagramsOnly)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
