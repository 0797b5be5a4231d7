/*
 * Builds the files of one classic project in memory and reports what was made. The project
 * overload takes a snapshot and passes it to the main one, which gathers the object kinds and
 * images in use, wraps them in a TClassicGen and runs the writers one after another. That
 * TClassicGen is the shared state: writers note refused settings and unfilled places in it, and
 * those notes are read after the last writer has run. Refused settings end in an exception,
 * unfilled places in a message.
 */
#include "gen_classic/ClassicGenerator.h"

#include "gen_classic/ClassicEmitters.h"
#include "gen_classic/FileFrames.h"
#include "emit/LineFile.h"

#include "emit/ImageList.h"
#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"
#include "project/ProjectState.h"

QString ObjectsFileSuffix(TLanguage language)
{
    return TLanguageTexts{.C = "_objects.h", .Pascal = "_objects.kpas", .Basic = "_objects.kbas"}.Of(language).toString();
}

QString DriverFileSuffix(TLanguage language)
{
    return TLanguageTexts{.C = "_driver.c", .Pascal = "_driver.kpas", .Basic = "_driver.kbas"}.Of(language).toString();
}

void GenerateClassic(const TProjectSnapshot& taken, const TProjectSettings& settings,
                     const TGenerationContext& context, TOutputSet& output, TGenerationReport& report,
                     const TBoardQuirks* quirks)
{
    // A language other than the three writes no file.
    const std::optional<TLanguage> language = LanguageOfNumber(settings.FLanguage);
    if (!language)
        return;
    const TProjectSnapshot snapshot = WithDesignHandlerNames(taken, *language, false);
    TEmitGeneration values;
    values.Output = &output;
    FillUsedObjectsTypes(snapshot, values);
    TMyImageList images;
    values.ProjectImages = &images;
    CollectProjectImages(snapshot, values, &images);
    const TEmitEnv env{settings, context, values, quirks};

    TClassicGen gen(env, snapshot, report);
    gen.SetLibraryNames();
    // The device and its clock head every file and fill the compiler project.
    SettingText(gen, QStringLiteral("DeviceCB"));
    // The returned text is dropped: the call is made so that a bad value lands in RefusedSettings
    // even if no writer reads the field.
    SettingText(gen, QStringLiteral("deviceClock"));
    const TClassicEmitters& e = ClassicEmitters();
    TLineFile none{QString()};
    // A null writer goes through Call with a null emitter, which adds the place to NotYetWritten;
    // nothing is written to none, it just fills the parameter.
    auto writeFile = [&](TClassicFileWriter writer, const char* place) {
        if (writer)
            writer(gen);
        else
            gen.Call(static_cast<TClassicEmitter>(nullptr), place, none);
    };
    // No separator is added, so OutputFolder has to end with one: "out/" and "Demo" give
    // "out/Demo_objects.h" in C.
    const QString base = context.OutputFolder + context.ProjectName;
    writeFile(e.GenerateResources, "resources");
    TLineFile objects(base + ObjectsFileSuffix(*language));
    WriteObjectsFile(gen, objects);
    objects.Commit(output);
    TLineFile driver(base + DriverFileSuffix(*language));
    WriteDriverFile(gen, driver);
    driver.Commit(output);
    writeFile(e.EventsCodeFile, "events code file");
    writeFile(e.MainFile, "main file");
    writeFile(e.CompilerProject, "compiler project");
    writeFile(e.DeviceConfigFile, "device configuration file");
    // By now output already holds the objects and driver files, so a caller that catches this must
    // not save the set.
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
