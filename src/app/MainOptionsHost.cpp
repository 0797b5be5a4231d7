/*
 * Answers questions about the open project from the main state and forwards view changes to hooks.
 * An unset hook is passed over, and an unset panel query reads as not shown.
 */
#include "app/MainOptionsHost.h"

#include "app/MainInspector.h"
#include "app/MainState.h"
#include "editor/CodeFolders.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>

QString TMainOptionsHost::ProjectDimensions() const
{
    return FState.ProjectDimensions;
}

void TMainOptionsHost::SetModified()
{
    FState.Modified = true;
}

void TMainOptionsHost::BackupCodeHistory()
{
    // Does nothing while a project is being read, when none has a file name, or when code merging
    // is switched off.
    if (FState.LoadingProject || FState.ProjectFileName.isEmpty() || !ProgramSettings().GetCodeMergeEnabled())
        return;
    // Only the last extension is dropped: "Clock.v2.ext" leads to the folder "Clock.v2_Code"
    // beside the project.
    const QFileInfo project(FState.ProjectFileName);
    ::BackupCodeHistory(QDir(project.absolutePath()).filePath(project.completeBaseName() + QStringLiteral("_Code")));
}

void TMainOptionsHost::SetEditorsLanguage(uint8_t language)
{
    if (OnEditorsLanguage)
        OnEditorsLanguage(language);
}

QString TMainOptionsHost::ProjectFileName() const
{
    return FState.ProjectFileName;
}

bool TMainOptionsHost::ResourcePanelShown() const
{
    return OnResourcePanelShown && OnResourcePanelShown();
}

void TMainOptionsHost::ShowResourcePanel(bool shown)
{
    if (OnShowResourcePanel)
        OnShowResourcePanel(shown);
}

void TMainOptionsHost::EnableLocateResource(bool enabled)
{
    if (OnEnableLocateResource)
        OnEnableLocateResource(enabled);
}

void TMainOptionsHost::UpdateLocateResource(const QString& outputFolder)
{
    // While the panel is hidden, the button keeps its previous state.
    if (ResourcePanelShown())
        EnableLocateResource(QFileInfo(TMainInspector::ResourceFilePath(outputFolder, FState.ProjectFileName)).isFile());
}
