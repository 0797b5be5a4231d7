#pragma once
// The generation steps of a save for an EVE (FT800-family) project: the project's snapshot, the generator of
// its language, and what the generation leaves on the project, applied once its files are written.
#include "emit/ProjectGeneration.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class IResourceCollection;
class TOutputSet;
class TProjectSettings;
class TProjectState;
struct TEmitGeneration;
struct TGenerationContext;
struct TProjectSnapshot;

// What the user is told after the files are written.
struct TEveGenerationReport {
    QStringList Files;
    bool LibrariesChanged = false;
    int ControllerKind = 0;
    QStringList Messages;
    std::vector<std::function<void()>> WriteBack; // applied after a successful commit only
};

// The snapshot of an EVE project: every object kind is generated; the screens' own handler names are checked
// like the components'; a project without a start screen stops. Throws TGenerationError naming the item.
TProjectSnapshot TakeEveSnapshot(const TProjectState& project);

// Builds every file of an EVE project into output (nothing reaches the disk). Throws TGenerationError.
void GenerateEve(const TProjectSnapshot& snapshot, const TProjectSettings& settings, const TGenerationContext& context,
                 TOutputSet& output, TEveGenerationReport& report, const QString& projectFile = QString());

class TEveProjectGeneration : public IProjectGeneration {
public:
    void Generate(const TProjectState& project, const TGenerationContext& context, TOutputSet& output) override;
    // Applies the write-back list and shows the report.
    void Written() override;
    QStringList ReportMessages() const override { return LastReport.Messages; }

    IResourceCollection* Resources = nullptr;
    // Whether the "Recursive Build" action is visible (no message about changed libraries then).
    std::function<bool()> RecursiveBuildVisible;
    std::function<void(const TEveGenerationReport&)> ShowReport;
    TEveGenerationReport LastReport;
};
