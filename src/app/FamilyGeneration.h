#pragma once
// The generation of a save chooses the generator by the project's controller family: the EVE generator for
// the FT800 family, the classic one for every other controller.
#include "emit/ProjectGeneration.h"

class TFamilyProjectGeneration : public IProjectGeneration {
public:
    TFamilyProjectGeneration(IProjectGeneration& classic, IProjectGeneration& eve) : FClassic(classic), FEve(eve) {}
    void Generate(const TProjectState& project, const TGenerationContext& context, TOutputSet& output) override;
    void Written() override;

private:
    IProjectGeneration& FClassic;
    IProjectGeneration& FEve;
    IProjectGeneration* FLast = nullptr;
};
