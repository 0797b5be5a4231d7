// Writes the shipped example "Thermostat.lmdk" grown to a large project, for the start-up timing of
// startup_time.sh. Usage: tool_bench_project PROGRAM_FOLDER OUT.lmdk SCREENS COMPONENTS
// PROGRAM_FOLDER holds the program files (the build's bin folder): the example is read with its boards.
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
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER OUT.lmdk SCREENS COMPONENTS\n", argv[0]);
        return 2;
    }
    const auto app = MakeOffscreenApplication<QGuiApplication>();
    const QString folder = QFile::decodeName(argv[1]);
    const QString out = QFile::decodeName(argv[2]);
    TProgramFolder::SetPath(folder);
    TProjectSettings settings;
    TProjectState project(settings);
    QString error;
    if (!LoadProjectFile(project, folder + QStringLiteral("/Projects/Thermostat.lmdk"), &error)) {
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
