#pragma once
// The EVE generator for korvaPascal: its dialect and its files in order (types, objects, driver, events code, main).
#include "gen_eve/CodeGeneratorAbstract.h"

class TCodeGeneratorFT800_Pascal : public TCodeGeneratorAbstract {
public:
    TCodeGeneratorFT800_Pascal(const TEmitEnv& env, const TProjectSnapshot& snapshot)
        : TCodeGeneratorAbstract(env, snapshot, TLanguage::Pascal) {}
    void Generate() override
    {
        RunGenerate({&TCodeGeneratorAbstract::WriteTypesFile, &TCodeGeneratorAbstract::WriteObjectsFile,
                 &TCodeGeneratorAbstract::WriteDriverFile, &TCodeGeneratorAbstract::WriteEventsCodeFile,
                 &TCodeGeneratorAbstract::WriteMainFile});
    }
    // The terminator of Pascal statements; emptied for the statement before an else.
    QString FStatementEnd = QStringLiteral(";");
};
