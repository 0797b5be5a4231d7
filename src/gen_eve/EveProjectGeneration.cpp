/*
 * Turns an EVE project into generated files held in memory, then applies the effects on the
 * project once those files are written. Generate takes a checked snapshot, adds the user code and
 * the resource collection, lets GenerateEve fill the output set, and stores the report in
 * LastReport as its last step. Written belongs after a successful Generate, because it runs the
 * write-back steps kept in that report. A generation that throws leaves LastReport as it was.
 */
#include "gen_eve/EveProjectGeneration.h"

#include "gen_eve/CodeGeneratorAbstract.h"

#include "emit/CompilerProject.h"
#include "emit/DeviceConfig.h"
#include "emit/ImageList.h"
#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"
#include "emit/ResourceCollection.h"
#include "platform/Identifiers.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"
#include "project/ProjectState.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

TProjectSnapshot TakeEveSnapshot(const TProjectState& project)
{
    // The values the generator reads are those the layout step leaves.
    for (const auto& screen : project.Screens)
        if (screen->Diagram())
            screen->Diagram()->UpdateLayout();
    TProjectSnapshot snapshot =
        TakeProjectSnapshot(project.Screens, project.EventHandlerNames, [](int kind) { return kind != 0; });
    bool start = false;
    for (const TScreenSnapshot& s : snapshot.Screens) {
        start = start || s.StartScreen;
        const TMyScreen* screen = s.Screen;
        for (const QString& handler : {screen->OnUp, screen->OnDown, screen->OnPress, screen->OnTagChange})
            if (!handler.isEmpty() && !IsIdentifier(handler))
                throw TGenerationError(QStringLiteral("The event handler \"%1\" of screen \"%2\" is not a valid identifier.")
                                           .arg(handler, s.Name));
    }
    // A project without any screen passes this test; otherwise one screen with the flag is enough,
    // and several are not refused.
    if (!snapshot.Screens.empty() && !start)
        throw TGenerationError(QStringLiteral("No screen is the start screen. Set the start screen in the screen "
                                              "inspector, then generate again."));
    return snapshot;
}

void GenerateEve(const TProjectSnapshot& taken, const TProjectSettings& settings, const TGenerationContext& context,
                 TOutputSet& output, TEveGenerationReport& report, const QString& projectFile)
{
    const TLanguage language = GenerationLanguage(settings);
    const TProjectSnapshot snapshot = WithDesignHandlerNames(taken, language, true);
    const int architecture = settings.FArchitecture;
    if (architecture < 1 || architecture > 8)
        throw TGenerationError(QStringLiteral("The compiler \"%1\" gives no MCU architecture; choose a compiler in the "
                                              "project settings.")
                                   .arg(settings.CompilerCB.Text()));
    TEmitGeneration values;
    values.Output = &output;
    FillUsedObjectsTypes(snapshot, values);
    // The values hold only the address of this local list, so it has to outlive the generator and
    // the device config step below, which both work through env.
    TMyImageList images;
    values.ProjectImages = &images;
    CollectProjectImages(snapshot, values, &images);
    const TEmitEnv env{settings, context, values};

    std::unique_ptr<TCodeGeneratorAbstract> gen = CreateEveGenerator(env, snapshot, language);
    gen->FArchitecture = architecture;
    gen->FControllerKind = int(settings.ControllerKind());
    // The setting is stored the other way round: a checked CodeRB means resources as source code,
    // so external resources are its negation.
    gen->FExternalResources = !FieldChecked(env, QStringLiteral("CodeRB"));
    gen->FOnePixelSpace = FieldChecked(env, QStringLiteral("onePixelSpaceCB"));
    gen->SetProjectFile(projectFile.isEmpty() ? context.ProjectName : projectFile);
    gen->FProjectName = context.ProjectName; // the process-wide name wins, as the output files are named by it
    gen->FOutputFolder = context.OutputFolder;
    gen->Generate();
    WriteDeviceConfigFile(env);

    report.Files = output.Paths();
    report.LibrariesChanged = gen->LibrariesChanged;
    report.ControllerKind = gen->FControllerKind;
    // Moved out because the generator dies with this function while the steps run later, in
    // Written. The steps hold plain pointers to components and screens, so the project must stay
    // alive until then.
    report.WriteBack = std::move(gen->WriteBack);
    report.Messages << gen->Warnings;
    for (const QString& skipped : snapshot.SkippedControls)
        report.Messages << QStringLiteral("Not generated (no code for its kind): %1").arg(skipped);
    if (!gen->NotYetWritten.isEmpty())
        report.Messages << QStringLiteral("Not yet written by this version: %1.").arg(gen->NotYetWritten.join(QStringLiteral(", ")));
}

void TEveProjectGeneration::Generate(const TProjectState& project, const TGenerationContext& context, TOutputSet& output)
{
    TProjectSnapshot snapshot = TakeEveSnapshot(project);
    snapshot.UserCodeLines = project.UserCodeLines;
    snapshot.Collection = CollectionOfGeneration(Resources);
    TEveGenerationReport report;
    GenerateEve(snapshot, project.Settings(), context, output, report, project.ProjectFileName);
    // Checked only after everything was generated, so a project that fails to generate does not
    // cause the folder to be created.
    if (!ForceFolder(context.OutputFolder))
        throw TGenerationError(QStringLiteral("Cannot create the folder \"%1\".").arg(context.OutputFolder));
    LastReport = std::move(report);
}

void TEveProjectGeneration::Written()
{
    // The steps run once: the list is cleared afterwards, so a second call of Written applies
    // nothing again and no pointers into the project are kept.
    for (const auto& step : LastReport.WriteBack)
        step();
    LastReport.WriteBack.clear();
    // Has to be settled before ShowReport, which receives the report with this flag in it.
    if (RecursiveBuildVisible && RecursiveBuildVisible())
        LastReport.LibrariesChanged = false;
    if (ShowReport)
        ShowReport(LastReport);
}
