/*
 * Connects the project settings rules to the main state and to the window's view hooks. Project
 * data comes straight from the state, view requests go to hooks that may be unset, and the code
 * history is switched according to the compiler chosen in the settings.
 */
#include "app/MainProjectSettingsHost.h"

#include "app/MainInspector.h"
#include "app/MainState.h"
#include "editor/CodeFolders.h"
#include "editor/CompilerHistory.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>

QString TMainProjectSettingsHost::ProjectDimensions() const
{
    return FState.ProjectDimensions;
}

void TMainProjectSettingsHost::SetModified()
{
    FState.Modified = true;
}

// Skipped while a project is being read, when it has no file name yet, or when code merging is
// switched off.
void TMainProjectSettingsHost::BackupCodeHistory()
{
    if (FState.LoadingProject || FState.ProjectFileName.isEmpty() || !ProgramSettings().GetCodeMergeEnabled())
        return;
    const QFileInfo project(FState.ProjectFileName);
    const QString codeFolder = QDir(project.absolutePath()).filePath(project.completeBaseName() + QStringLiteral("_Code"));
    // The history is the compiler's whose output folder the project last used, unless a change moved it since.
    QString from = HistoryOwner(codeFolder);
    // With no recorded owner, the last part of the output folder's path serves as the name:
    // "Out/ARM" gives "ARM".
    if (from.isEmpty())
        from = QDir(FState.Project.Context().OutputFolder).dirName();
    // The compiler box already holds the new choice here, which is why the earlier owner has to be
    // found separately above.
    SwitchCodeHistory(codeFolder, from, FState.Project.Settings().CompilerCB.Text());
}

void TMainProjectSettingsHost::SetEditorsLanguage(uint8_t language)
{
    if (OnEditorsLanguage)
        OnEditorsLanguage(language);
}

QString TMainProjectSettingsHost::ProjectFileName() const
{
    return FState.ProjectFileName;
}

bool TMainProjectSettingsHost::ResourcePanelShown() const
{
    return OnResourcePanelShown && OnResourcePanelShown();
}

void TMainProjectSettingsHost::ShowResourcePanel(bool shown)
{
    if (OnShowResourcePanel)
        OnShowResourcePanel(shown);
}

void TMainProjectSettingsHost::EnableLocateResource(bool enabled)
{
    if (OnEnableLocateResource)
        OnEnableLocateResource(enabled);
}

void TMainProjectSettingsHost::UpdateLocateResource(const QString& outputFolder)
{
    // Only a regular file enables the button, not a folder of that name; with the panel hidden the
    // button is left as it was.
    if (ResourcePanelShown())
        EnableLocateResource(QFileInfo(TMainInspector::ResourceFilePath(outputFolder, FState.ProjectFileName)).isFile());
}
