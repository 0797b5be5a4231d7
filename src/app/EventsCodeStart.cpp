// The events code of a project's new language: right after a change of compiler the User Code editor shows the
// file the next generation works on, written as that generation would write it.
#include "app/ProjectLifecycle.h"

#include "app/MainState.h"
#include "editor/UserCodeDocument.h"
#include "emit/EventsCode.h"
#include "emit/OutputSet.h"
#include "emit/ProjectGeneration.h"
#include "emit/ProjectSnapshot.h"
#include "platform/DmDialogs.h"
#include "project/ProjectFile.h"
#include "project_settings/CompilerLookup.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"
#include "platform/Registry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <exception>

void TProjectLifecycle::SetGenerationValues(const QString& fileName)
{
    TProjectSettings& settings = FState.Project.Settings();
    FState.Project.Context().CompilerNewEnough =
        CompilerIsRecent(ReadCompilerFileVersion(TRegistry(), settings.CompilerCB.Text()), settings.FArchitecture);
    // Set here, not only by the write of the screen section: a generation of an unchanged project writes no file.
    SetStartScreenDisplayValues(FState.Project);
    FState.Project.Context().SetProject(fileName, settings.CompilerCB.Text());
}

bool TProjectLifecycle::EditorTakesEventsCode(const QString& eventsFile, bool fileExisted) const
{
    // The editor's lines when it holds this project's file. An EVE project whose events-code file is not there yet
    // (a new language) takes the blocks from the file the editor holds, the language's before.
    return UserCode
           && (UserCode->HoldsEventsCode(eventsFile)
               || (!UserCode->FileName.isEmpty() && FState.Project.Settings().IsFT800Project() && !fileExisted));
}

bool TProjectLifecycle::StartEventsCodeFile()
{
    // Only over a generation that ran (the editor holds its file) and with nothing unsaved in the editor: text
    // typed before the first generation stays in the editor, and the first generation starts the file with it.
    if (!Generation || !UserCode || UserCode->FileName.isEmpty() || UserCode->Modified() || Busy()
        || !QFileInfo(FState.ProjectFileName).isFile())
        return false;
    TOperation operation(*this);
    TProjectSettings& settings = FState.Project.Settings();
    TGenerationContext& context = FState.Project.Context();
    SetGenerationValues(FState.ProjectFileName);
    const QString eventsFile = context.OutputFolder + context.ProjectName + QStringLiteral("_events_code") + context.SourceFileExt;
    if (QFileInfo::exists(eventsFile))
        return false;
    context.EventsFileExisted = false;
    settings.DeriveLanguageAndArchitecture();
    StampGenerationTime(context, QDateTime::currentDateTime());
    FState.Project.UserCodeLines = nullptr;
    if (EditorTakesEventsCode(eventsFile, false))
        FState.Project.UserCodeLines = [this] { return UserCode->Lines(); };
    const auto noLines = qScopeGuard([this] { FState.Project.UserCodeLines = nullptr; });
    // The whole generation in memory, of which only the events code is written: the other files are the save's.
    TOutputSet output;
    try {
        Generation->Generate(FState.Project, context, output);
    } catch (const std::exception&) {
        return false; // the save that generates says why
    }
    if (!output.Contains(eventsFile))
        return false;
    TOutputSet events;
    events.SetBytes(eventsFile, output.Bytes(eventsFile));
    QString error;
    if (!QDir().mkpath(context.OutputFolder))
        error = QStringLiteral("The folder \"%1\" cannot be made.").arg(QDir::toNativeSeparators(context.OutputFolder));
    else
        events.WriteAll(&error);
    if (!error.isEmpty() || !QFileInfo::exists(eventsFile)) {
        dmDialogs().ShowError(QStringLiteral("Cannot save the events code"), error, FState.ProjectFileName);
        return false;
    }
    // What the generation would have said about the events code is said now: the next one finds the file written.
    QStringList notes;
    for (const QString& message : Generation->ReportMessages())
        if (IsEventsCodeNote(message))
            notes << message;
    if (!notes.isEmpty())
        dmDialogs().ShowInformation(QStringLiteral("Events code written"), notes.join(QStringLiteral("\n")),
                                    QDir::toNativeSeparators(eventsFile));
    return true;
}
