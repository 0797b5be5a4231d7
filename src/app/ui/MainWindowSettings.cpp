/*
 * Creates the settings window, owned by the main window, and the action that opens it modally from
 * a tool bar and, if found, the Options menu.
 */
#include "app/ui/MainWindow.h"
#include "app/ui/SettingsForm.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

void TfrmMain::CreateSettingsWindow()
{
    frmSettings = new TfrmSettings(this);
    actSettings = new QAction(QStringLiteral("Settings ..."), this);
    actSettings->setObjectName(QStringLiteral("actSettings"));
    connect(actSettings, &QAction::triggered, this, [this] { frmSettings->exec(); });
    ToolBars[3]->addAction(actSettings);
    if (QMenu* options = MenuTitled(QStringLiteral("&Options")))
        options->addAction(actSettings);
}
