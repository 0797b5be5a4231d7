#pragma once
// The generation steps of a save: the generation values, the project's snapshot, the generator of its
// controller family, and the commit of every file together. Installed as the lifecycle's generation.
#include "app/ProjectLifecycle.h"
#include "gen_classic/ClassicGen.h"

#include <functional>

class TProjectGeneration : public IProjectGeneration {
public:
    // Throws TGenerationError (a std::exception) with a text naming the file, screen or component; on any
    // failure no file in the output folder has changed.
    void Generate(TMainState& state) override;

    // The resource collection (its diagram is read for images); may be null.
    IResourceCollection* Resources = nullptr;
    // Shown after a successful commit (files, libraries-changed flag, messages).
    std::function<void(const TGenerationReport&)> ShowReport;
    TGenerationReport LastReport;
};
