// The main window's Export Project and About commands.
#include "app/ui/MainWindow.h"

#include "app/ui/AboutWindow.h"
#include "app/ui/ExportProjectWindow.h"

void TfrmMain::actExportProjectExecute()
{
    if (!Lifecycle.ProjectOpen())
        return;
    frmExportProject->exec();
    UpdateProjectActions();
}

void TfrmMain::actAboutExecute()
{
    if (frmAbout)
        return;
    frmAbout = new TfrmAbout;
    frmAbout->ShowAboutScreen();
}
