#pragma once
// The EVE generator for korvaC: its dialect and its files in order (objects header, driver, events code, main).
#include "gen_eve/CodeGeneratorAbstract.h"

class TCodeGeneratorFT800_C : public TCodeGeneratorAbstract {
public:
    TCodeGeneratorFT800_C(const TEmitEnv& env, const TProjectSnapshot& snapshot)
        : TCodeGeneratorAbstract(env, snapshot, TLanguage::C) {}
    void Generate() override
    {
        RunGenerate({&TCodeGeneratorAbstract::WriteObjectsHeader, &TCodeGeneratorAbstract::WriteDriverFile,
                 &TCodeGeneratorAbstract::WriteEventsCodeFile, &TCodeGeneratorAbstract::WriteMainFile});
    }
};
