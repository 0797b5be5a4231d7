/*
 * Hands each generation to the EVE or the classic generator, chosen by the project's settings, and
 * remembers which one finished so that Written reaches the same one. The report functions below
 * show changed libraries first, then the remaining messages.
 */
#include "app/FamilyGeneration.h"

#include "emit/CompilerProject.h"
#include "gen_classic/ClassicGen.h"
#include "gen_eve/EveProjectGeneration.h"
#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"
#include "project/ProjectState.h"
#include "project_settings/ProjectSettings.h"

void TFamilyProjectGeneration::Generate(const TProjectState& project, const TGenerationContext& context,
                                        TOutputSet& output)
{
    // Cleared first and set only after Generate returns: if it throws, a later Written reaches no
    // generator.
    FLast = nullptr;
    IProjectGeneration& generation = project.Settings().IsFT800Project() ? FEve : FClassic;
    generation.Generate(project, context, output);
    FLast = &generation;
}

void TFamilyProjectGeneration::Written()
{
    if (FLast)
        FLast->Written();
}

namespace {

void ShowOtherMessages(const QStringList& messages, const QStringList& files)
{
    // Without messages nothing is shown, even when files were written.
    if (!messages.isEmpty())
        dmDialogs().ShowInformation(QStringLiteral("Code generated"), messages.join(QStringLiteral("\n")),
                                    files.join(QStringLiteral("\n")));
}

} // namespace

void ShowClassicGenerationReport(const TGenerationReport& report)
{
    ShowLibrariesChangedMessage(0, report.LibrariesChanged);
    ShowOtherMessages(report.Messages, report.Files);
}

void ShowEveGenerationReport(const TEveGenerationReport& report)
{
    ShowLibrariesChangedMessage(report.ControllerKind, report.LibrariesChanged);
    ShowOtherMessages(report.Messages, report.Files);
}
