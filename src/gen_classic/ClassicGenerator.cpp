#include "gen_classic/ClassicGenerator.h"

#include "gen_classic/ClassicEmitters.h"
#include "gen_classic/FileFrames.h"
#include "emit/LineFile.h"

#include "emit/ImageList.h"
#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"
#include "project/ProjectState.h"

QString ObjectsFileSuffix(int language)
{
    switch (language) {
    case 1: return QStringLiteral("_objects.h");
    case 2: return QStringLiteral("_objects.kpas");
    case 3: return QStringLiteral("_objects.kbas");
    default: return {};
    }
}

QString DriverFileSuffix(int language)
{
    switch (language) {
    case 1: return QStringLiteral("_driver.c");
    case 2: return QStringLiteral("_driver.kpas");
    case 3: return QStringLiteral("_driver.kbas");
    default: return {};
    }
}

void GenerateClassic(const TProjectSnapshot& taken, const TProjectSettings& settings,
                     const TGenerationContext& context, TOutputSet& output, TGenerationReport& report,
                     const TBoardQuirks* quirks)
{
    const TProjectSnapshot snapshot = WithDesignHandlerNames(taken, TLanguage(settings.FLanguage), false);
    TEmitGeneration values;
    values.Output = &output;
    FillUsedObjectsTypes(snapshot, values);
    TMyImageList images;
    values.ProjectImages = &images;
    CollectProjectImages(snapshot, values, &images);
    const TEmitEnv env{settings, context, values, quirks};

    TClassicGen gen(env, snapshot, report);
    gen.SetLibraryNames();
    const int language = gen.D.Language;
    if (language < 1 || language > 3)
        return;
    // The device and its clock head every file and fill the compiler project.
    SettingText(gen, QStringLiteral("DeviceCB"));
    SettingText(gen, QStringLiteral("deviceClock"));
    const TClassicEmitters& e = ClassicEmitters();
    TLineFile none{QString()};
    auto writeFile = [&](TClassicFileWriter writer, const char* place) {
        if (writer)
            writer(gen);
        else
            gen.Call(static_cast<TClassicEmitter>(nullptr), place, none);
    };
    const QString base = context.OutputFolder + context.ProjectName;
    writeFile(e.GenerateResources, "resources");
    TLineFile objects(base + ObjectsFileSuffix(language));
    WriteObjectsFile(gen, objects);
    objects.Commit(output);
    TLineFile driver(base + DriverFileSuffix(language));
    WriteDriverFile(gen, driver);
    driver.Commit(output);
    writeFile(e.EventsCodeFile, "events code file");
    writeFile(e.MainFile, "main file");
    writeFile(e.CompilerProject, "compiler project");
    writeFile(e.DeviceConfigFile, "device configuration file");
    if (!gen.RefusedSettings.IsEmpty())
        throw TGenerationError(gen.RefusedSettings.Message());

    report.Files = output.Paths();
    for (const QString& skipped : snapshot.SkippedControls)
        report.Messages << QStringLiteral("Not generated (no code for its kind): %1").arg(skipped);
    if (!gen.NotYetWritten.isEmpty())
        report.Messages << QStringLiteral("Not yet written by this version: %1.").arg(gen.NotYetWritten.join(QStringLiteral(", ")));
}

void GenerateClassic(const TProjectState& project, const TProjectSettings& settings, const TGenerationContext& context,
                     TOutputSet& output, TGenerationReport& report, const TBoardQuirks* quirks)
{
    GenerateClassic(TakeProjectSnapshot(project.Screens, project.EventHandlerNames, IsGeneratedClassicKind), settings,
                    context, output, report, quirks);
}
