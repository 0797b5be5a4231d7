#include "app/FamilyGeneration.h"

#include "project/ProjectState.h"
#include "project_settings/ProjectSettings.h"

void TFamilyProjectGeneration::Generate(const TProjectState& project, const TGenerationContext& context,
                                        TOutputSet& output)
{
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
