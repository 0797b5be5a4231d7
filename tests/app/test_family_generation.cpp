// The generation of a save goes to the generator of the project's controller family.
#include <gtest/gtest.h>

#include "app/FamilyGeneration.h"
#include "emit/CompilerProject.h"
#include "gen_classic/ClassicGen.h"
#include "gen_eve/EveProjectGeneration.h"
#include "platform/Dialogs.h"
#include "emit/OutputSet.h"
#include "project/ProjectState.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

#include <stdexcept>

namespace {

// Both instances in a test write to one shared Log, so the list shows which generator was called
// and in what order. Log has to be set before either method runs, because both write through it.
struct TRecordingGeneration : IProjectGeneration {
    QString Name;
    QStringList* Log = nullptr;
    bool Fail = false;
    void Generate(const TProjectState&, const TGenerationContext&, TOutputSet&) override
    {
        *Log << Name + QStringLiteral(".Generate");
        // The call is logged before the throw, so a failing generation still leaves its
        // ".Generate" entry, which the failure test below relies on.
        if (Fail)
            throw std::runtime_error("failed");
    }
    void Written() override { *Log << Name + QStringLiteral(".Written"); }
};

} // namespace

TEST(FamilyGeneration, TheControllerFamilyChoosesTheGenerator)
{
    struct TCase {
        const char* Controller;
        const char* Expected;
    };
    // "FT800" and "ft811" both expect "eve", so letter case must not matter. An empty controller
    // name expects "classic", like the names outside the FT8xx ones.
    const TCase cases[] = {{"FT800", "eve"}, {"ft811", "eve"}, {"HX8347-D", "classic"}, {"TIVA", "classic"}, {"", "classic"}};
    for (const TCase& c : cases) {
        QStringList log;
        TRecordingGeneration classic, eve;
        classic.Name = QStringLiteral("classic");
        eve.Name = QStringLiteral("eve");
        classic.Log = eve.Log = &log;
        TFamilyProjectGeneration family(classic, eve);
        TProjectSettings settings;
        settings.SetControllerName(QLatin1String(c.Controller));
        TProjectState project(settings);
        TGenerationContext context;
        TOutputSet output;
        family.Generate(project, context, output);
        // Written takes no project, so the family object has to pass it to the generator that the
        // preceding Generate chose. The order of these two calls matters.
        family.Written();
        const QString e = QLatin1String(c.Expected);
        // Comparing the whole list also catches a call that reaches the other generator: for
        // "FT800" it must be exactly eve.Generate, eve.Written.
        EXPECT_EQ(log, (QStringList{e + ".Generate", e + ".Written"})) << c.Controller;
    }
}

TEST(FamilyGeneration, AFailedGenerationHasNothingToReport)
{
    QStringList log;
    TRecordingGeneration classic, eve;
    classic.Name = QStringLiteral("classic");
    eve.Name = QStringLiteral("eve");
    classic.Log = eve.Log = &log;
    eve.Fail = true;
    TFamilyProjectGeneration family(classic, eve);
    TProjectSettings settings;
    settings.SetControllerName(QStringLiteral("FT810"));
    TProjectState project(settings);
    TGenerationContext context;
    TOutputSet output;
    EXPECT_THROW(family.Generate(project, context, output), std::runtime_error);
    // After the throw Written must reach neither generator, so the log keeps the single entry made
    // before the exception.
    family.Written();
    EXPECT_EQ(log, QStringList{QStringLiteral("eve.Generate")});
}

// After the files are written the changed libraries come first, then the other messages. (Connections left
// unset never get this far: they stop the generation.)
TEST(FamilyGeneration, TheChangedLibrariesComeBeforeTheOtherMessages)
{
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    TGenerationReport report;
    report.LibrariesChanged = true;
    report.Messages << QStringLiteral("Not generated (no code for its kind): S.X (TDgrEveGauge)");
    ShowClassicGenerationReport(report);
    // An assertion that stops the test, because the next lines index the first two dialogs.
    ASSERT_EQ(dialogs.Shown.size(), 2u);
    EXPECT_EQ(dialogs.Shown[0].Content, QString::fromLatin1(LibrariesChangedText));
    EXPECT_EQ(dialogs.Shown[1].Instruction, QStringLiteral("Code generated"));

    // Nothing to tell, nothing shown.
    dialogs.Clear();
    ShowClassicGenerationReport(TGenerationReport());
    ShowEveGenerationReport(TEveGenerationReport());
    EXPECT_TRUE(dialogs.Shown.empty());
}
