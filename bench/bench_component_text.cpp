// Reads the component text of the diagrams of a project of 100 screens with 50 components each: the parsing
// alone, each control's block handed on and dropped as a diagram's read hands it on to be built.
#include "platform/ProgramFolder.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ComponentText.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "project_settings/ProjectSettings.h"

#include "BenchProject.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ScreenCount = 100;
constexpr int ComponentsPerScreen = 50;

// BENCHMARK_MAIN supplies main here, so the application is made by this constructor, before the
// project's diagrams need it. App is also the first member and so is destroyed last.
struct TEnv {
    TEnv()
    {
        App = MakeOffscreenApplication<QGuiApplication>();
        TProgramFolder::SetPath(Dir.path());
        // Settings and project are locals: they end with the constructor, while the application
        // still lives, and only Text is kept for the benchmark.
        TProjectSettings settings;
        settings.SetPageWidth(480);
        settings.SetPageHeight(272);
        TProjectState project(settings);
        FillBenchProject(project, ScreenCount, ComponentsPerScreen);
        const QString file = Dir.filePath(QStringLiteral("big.lmdk"));
        QString error;
        // qFatal ends the program, so a project that could not be saved or read back is never
        // measured.
        if (!SaveProject(project, file, &error))
            qFatal("%s", qPrintable(error));
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read the project");
        Text = DecodeWin1252(f.readAll());
        // The diagrams stand first, before the screen section.
        const qsizetype section = Text.indexOf(QLatin1String("\r\nSCREEN_SECTION\r\n"));
        if (section < 0)
            qFatal("no screen section");
        // The match starts at the line break before the section's name; the 2 keeps that CR and LF
        // as the end of the last diagram. With a match at 1000, the first 1002 characters stay.
        Text.truncate(section + 2);
    }
    std::unique_ptr<QGuiApplication> App;
    QTemporaryDir Dir;
    QString Text;
};

TEnv& Env()
{
    // Built on the first call, which BM_ParseDiagrams makes before its loop, so saving and
    // decoding are not timed.
    static TEnv env;
    return env;
}

void BM_ParseDiagrams(benchmark::State& state)
{
    const TEnv& env = Env();
    qsizetype controls = 0;
    // The handler takes each child by rvalue reference but keeps nothing of it; it only counts,
    // through a reference to controls.
    const TChildObjectHandler onChild = [&](const TStreamObject&, TStreamObject&&) { ++controls; };
    for (auto _ : state) {
        controls = 0;
        // One position serves all 100 reads of a pass, each starting where the one before left it;
        // it goes back to 0 for the next pass.
        qsizetype pos = 0;
        for (int n = 0; n < ScreenCount; ++n) {
            TStreamObject diagram;
            QString error;
            if (!ReadComponentText(env.Text, pos, diagram, &error, TComponentTextLimits(), onChild)) {
                state.SkipWithError(qPrintable(error));
                break;
            }
        }
        // 100 screens of 50 make 5000 calls of the handler; another count means the text was not
        // read whole.
        if (controls != ScreenCount * ComponentsPerScreen)
            state.SkipWithError("not every control was read");
    }
    state.counters["text_kchars"] = double(env.Text.size()) / 1000.0;
}

} // namespace

BENCHMARK(BM_ParseDiagrams)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
