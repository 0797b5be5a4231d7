// Generates the C code of a project of 100 screens with 50 components each into memory, and reports the peak
// resident memory of the program.
#include "project/ProjectState.h"
#include "emit/BoardQuirks.h"
#include "emit/FontEngine.h"
#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"
#include "gen_classic/ClassicGenerator.h"
#include "platform/ProgramFolder.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

#include "BenchMain.h"
#include "BenchMemory.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int ScreenCount = 100;
constexpr int ComponentsPerScreen = 50;

// BenchShared builds this on the benchmark's first call, before its loop, so filling the project
// is not timed. The constructor body runs after all the members below are made.
struct TEnv {
    TEnv()
    {
        TProgramFolder::SetPath(Dir.path());
        Settings.FLanguage = 1;
        Settings.FArchitecture = 1;
        Settings.SetControllerName(QStringLiteral("SSD1963"));
        Settings.SetPageWidth(480);
        Settings.SetPageHeight(272);
        // The resistive panel's lines, as a board gives them: a placeholder would stop the generation.
        const char* const touch[][2] = {
            {"DRIVEX_LEFT", "LATB0_bit"},           {"DRIVEX_RIGHT", "LATB1_bit"},
            {"DRIVEY_UP", "LATB2_bit"},             {"DRIVEY_DOWN", "LATB3_bit"},
            {"DRIVEX_LEFT_DIRECTION", "TRISB0_bit"}, {"DRIVEX_RIGHT_DIRECTION", "TRISB1_bit"},
            {"DRIVEY_UP_DIRECTION", "TRISB2_bit"},   {"DRIVEY_DOWN_DIRECTION", "TRISB3_bit"},
            {"ADC_THRESHOLD", "900"}};
        // Each pair is a field's name and the text put in it, so a further line of the panel needs
        // only another row.
        for (const auto& pin : touch)
            Settings.Field(QLatin1String(pin[0])).SetText(QLatin1String(pin[1]));
        // Ten kinds taken by c % 10 give five controls of each kind on a screen, 500 of each in
        // the project.
        const char* classes[] = {"TDgrBox", "TDgrLabel", "TDgrCircle", "TDgrBoxRound", "TDgrLine",
                                 "TDgrButton", "TDgrButtonRound", "TDgrCheckBox", "TDgrRadioButton", "TDgrProgressBar"};
        for (int s = 0; s < ScreenCount; ++s) {
            TMyScreen* screen = Project.AddScreen(Project.CreateScreen());
            screen->StartScreen = s == 0;
            // Screens 3, 7, 11 and so on up to 99 are static, 25 of the 100; the start screen 0 is
            // not.
            screen->Static = s % 4 == 3;
            for (int c = 0; c < ComponentsPerScreen; ++c) {
                auto control = screen->Diagram()->CreateControl(QLatin1String(classes[c % 10]));
                // The underscore keeps the names apart across screens: screen 1 with component 12
                // gives C1_12, screen 11 with component 2 gives C11_2.
                control->Name = QStringLiteral("C%1_%2").arg(s).arg(c);
                screen->Diagram()->AddControl(std::move(control));
            }
        }
        Context.ProjectName = QStringLiteral("Big");
        // QTemporaryDir gives its path without a closing slash, so one is added here.
        Context.OutputFolder = Dir.path() + u'/';
    }
    // The order of the members matters. Fonts comes before the scope that refers to it, and both
    // come before Project, so the engine outlives the project's controls. Settings must stand
    // before Project, which is constructed from it.
    TFakeFontEngine Fonts;
    TFontEngineScope FontScope{Fonts};
    QTemporaryDir Dir;
    TProjectSettings Settings;
    TProjectState Project{Settings};
    TGenerationContext Context;
    TBoardQuirks Quirks;
};

void BM_GenerateClassicC(benchmark::State& state)
{
    TEnv& env = BenchShared<TEnv>();
    qint64 bytes = 0;
    for (auto _ : state) {
        TOutputSet output;
        TGenerationReport report;
        try {
            GenerateClassic(TakeProjectSnapshot(env.Project.Screens, env.Project.EventHandlerNames, IsGeneratedClassicKind),
                            env.Settings, env.Context, output, report, &env.Quirks);
        } catch (const TGenerationError& e) {
            state.SkipWithError(e.Message.toLocal8Bit().constData()); // a setting the checks refuse, say
            return;
        }
        // Set back on each pass, so the counter shows the size of one generation and not the sum
        // over the iterations.
        bytes = 0;
        for (const QString& path : output.Paths())
            bytes += output.Bytes(path).size();
    }
    state.counters["output_kB"] = double(bytes) / 1024.0;
    // VmHWM is the highest resident size since the process started, so building the project counts
    // in it too.
    state.counters["peak_rss_MB"] = StatusMb("VmHWM:");
}

} // namespace

BENCHMARK(BM_GenerateClassicC)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
