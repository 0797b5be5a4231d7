#pragma once
// The generation steps of a save for the classic controller families: the project's snapshot and the generator
// of its language into the output set. Installed as the lifecycle's generation.
#include "emit/ProjectGeneration.h"
#include "gen_classic/ClassicGen.h"

#include <functional>

class IResourceCollection;

class TClassicProjectGeneration : public IProjectGeneration {
public:
    // Throws TGenerationError (a std::exception) with a text naming the file, screen or component; nothing
    // reaches the disk here.
    void Generate(const TProjectState& project, const TGenerationContext& context, TOutputSet& output) override;
    // Shows the report of the generation whose files were written.
    void Written() override;
    QStringList ReportMessages() const override { return LastReport.Messages; }

    // The resource collection (its diagram is read for images); may be null.
    IResourceCollection* Resources = nullptr;
    // Shown after a successful commit (files, libraries-changed flag, messages).
    std::function<void(const TGenerationReport&)> ShowReport;
    TGenerationReport LastReport;
};
