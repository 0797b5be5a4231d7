/*
 * Copies the settings and generation values that resource emission needs into one plain struct, so
 * later changes to the project do not reach it.
 */
#include "emit/EmitContext.h"

#include "emit/EmitEnv.h"
#include "emit/ProjectSnapshot.h"

TEmitContext EmitContextOf(const TEmitEnv& env, bool isFT800Project)
{
    TEmitContext c;
    c.Language = GenerationLanguage(env.Settings);
    c.Architecture = env.Settings.FArchitecture;
    c.IsFT800Project = isFT800Project;
    // A check box missing from the store reads as unchecked, which leaves its option off.
    c.Jpeg2Bmp = FieldChecked(env, QStringLiteral("Jpeg2BmpCHB"));
    c.FileSystem = FieldChecked(env, QStringLiteral("FileSystemCHB"));
    c.ExternalResources = FieldChecked(env, QStringLiteral("BinaryRB"));
    c.ProjectName = env.Context.ProjectName;
    c.OutputFolder = env.Context.OutputFolder;
    c.SourceFileExt = env.Context.SourceFileExt;
    return c;
}
