#pragma once
// The EVE generator for korvaBasic: its dialect and its files in order (types, objects, driver, events code, main).
#include "gen_eve/CodeGeneratorAbstract.h"

class TCodeGeneratorFT800_Basic : public TCodeGeneratorAbstract {
public:
    TCodeGeneratorFT800_Basic(const TEmitEnv& env, const TProjectSnapshot& snapshot)
        : TCodeGeneratorAbstract(env, snapshot, TLanguage::Basic) {}
    void Generate() override
    {
        RunGenerate({&TCodeGeneratorAbstract::WriteTypesFile, &TCodeGeneratorAbstract::WriteObjectsFile,
                 &TCodeGeneratorAbstract::WriteDriverFile, &TCodeGeneratorAbstract::WriteEventsCodeFile,
                 &TCodeGeneratorAbstract::WriteMainFile});
    }
};
