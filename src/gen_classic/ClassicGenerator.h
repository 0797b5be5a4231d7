#pragma once
// The classic code generator's entry: builds every file of a project for a classic TFT controller in the
// project's language into the output set. It reads the snapshot of the project, the settings store and the
// generation context and changes none of them; nothing reaches the disk here.
#include "gen_classic/ClassicGen.h"

class TBoardQuirks;
class TOutputSet;
class TProjectSettings;
class TProjectState;
struct TGenerationContext;
struct TProjectSnapshot;

// The objects and driver file names of a language: project name + suffix.
QString ObjectsFileSuffix(TLanguage language);
QString DriverFileSuffix(TLanguage language);

// Throws TGenerationError; on return the output set holds every file and the report names them.
void GenerateClassic(const TProjectSnapshot& snapshot, const TProjectSettings& settings,
                     const TGenerationContext& context, TOutputSet& output, TGenerationReport& report,
                     const TBoardQuirks* quirks = nullptr);

// The same for a project: its snapshot taken first (which checks its names).
void GenerateClassic(const TProjectState& project, const TProjectSettings& settings, const TGenerationContext& context,
                     TOutputSet& output, TGenerationReport& report, const TBoardQuirks* quirks = nullptr);
