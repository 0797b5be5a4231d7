#pragma once
// The generation of a save chooses the generator by the project's controller family: the EVE generator for
// the FT800 family, the classic one for every other controller.
#include "emit/ProjectGeneration.h"

struct TEveGenerationReport;
struct TGenerationReport;

class TFamilyProjectGeneration : public IProjectGeneration {
public:
    TFamilyProjectGeneration(IProjectGeneration& classic, IProjectGeneration& eve) : FClassic(classic), FEve(eve) {}
    void Generate(const TProjectState& project, const TGenerationContext& context, TOutputSet& output) override;
    void Written() override;
    QStringList ReportMessages() const override { return FLast ? FLast->ReportMessages() : QStringList(); }

private:
    IProjectGeneration& FClassic;
    IProjectGeneration& FEve;
    IProjectGeneration* FLast = nullptr;
};

// What the user is told once a generation's files are written, in this order: the board connections left unset
// (classic; a message box of its own with the program's title), the changed library selection, then the
// report's other messages under "Code generated".
void ShowClassicGenerationReport(const TGenerationReport& report);
void ShowEveGenerationReport(const TEveGenerationReport& report);
