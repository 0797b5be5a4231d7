// Writes a shipped example ("Thermostat.lmdk" unless named) grown to a large project, for the timings of
// startup_time.sh and window_generate_time.sh.
// Usage: tool_bench_project PROGRAM_FOLDER OUT.lmdk SCREENS COMPONENTS [EXAMPLE]
// PROGRAM_FOLDER holds the program files (the build's bin folder): the example is read with its boards.
// EXAMPLE is the name of an example project without its extension (EveDemo for the EVE example).
#include "BenchProject.h"

#include "platform/ProgramFolder.h"
#include "project/MyScreen.h"
#include "project/ProjectFile.h"
#include "project_settings/ProjectSettings.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER OUT.lmdk SCREENS COMPONENTS [EXAMPLE]\n", argv[0]);
        return 2;
    }
    const auto app = MakeOffscreenApplication<QGuiApplication>();
    const QString folder = QFile::decodeName(argv[1]);
    const QString out = QFile::decodeName(argv[2]);
    const QString example = argc == 6 ? QFile::decodeName(argv[5]) : QStringLiteral("Thermostat");
    TProgramFolder::SetPath(folder);
    TProjectSettings settings;
    TProjectState project(settings);
    QString error;
    if (!LoadProjectFile(project, folder + QStringLiteral("/Projects/") + example + QStringLiteral(".lmdk"), &error)) {
        std::fprintf(stderr, "cannot read the example: %s\n", qPrintable(error));
        return 1;
    }
    const size_t shipped = project.Screens.size();
    FillBenchProject(project, std::atoi(argv[3]), std::atoi(argv[4]));
    for (size_t i = shipped; i < project.Screens.size(); ++i)
        project.Screens[i]->StartScreen = false; // the example's start screen stays the only one

    if (!SaveProject(project, out, &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(out), qPrintable(error));
        return 1;
    }
    return 0;
}
