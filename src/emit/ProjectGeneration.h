#pragma once
// The generation steps of a save (output folder, kinds used, images, the generator of the project's family and
// language, position file, device configuration file). The code generators implement it; without one a save
// writes the project file and the resource list only.
#include <QStringList>

class TOutputSet;
class TProjectState;
struct TGenerationContext;

class IProjectGeneration {
public:
    virtual ~IProjectGeneration() = default;
    // Runs after the project file is written. Reads the project (its settings store is project.Settings())
    // and the generation values, and puts every file into output; the caller writes the set when the
    // generation ran to its end. Errors reach the save as exceptions (std::exception).
    virtual void Generate(const TProjectState& project, const TGenerationContext& context, TOutputSet& output) = 0;
    // Runs once the caller has written the whole output set of the last Generate (a report may be shown).
    virtual void Written() {}
    // The messages of the last Generate's report (Written shows them with the rest of the report).
    virtual QStringList ReportMessages() const { return {}; }
};
