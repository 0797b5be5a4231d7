// The main window's update check and web-page commands (Help menu).
#include "app/ui/MainWindow.h"

#include <QAction>
#include <QMenu>

#include "app/UpdateCheck.h"
#include "app/WebAddresses.h"
#include "app/ui/UpdateWindow.h"
#include "platform/DmDialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

// Connects the two update commands to methods of the window, while the two web commands need no
// window state and only read the address when triggered.
void TfrmMain::CreateUpdateActions()
{
    // The window owns each action and the object name repeats the member's name, so an action can
    // be found by name even when no Help menu takes it in.
    const auto command = [this](const char* name, const char* caption) {
        auto* action = new QAction(QLatin1String(caption), this);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    actCheckForUpdates = command("actCheckForUpdates", "Check For Updates");
    connect(actCheckForUpdates, &QAction::triggered, this, &TfrmMain::actCheckForUpdatesExecute);
    actUnBackup = command("actUnBackup", "Roll back to prevous version");
    connect(actUnBackup, &QAction::triggered, this, &TfrmMain::actUnBackupExecute);
    actKorvantaSupportForums = command("actKorvantaSupportForums", "Korvanta Support Forums");
    connect(actKorvantaSupportForums, &QAction::triggered, this, [] { Shell().OpenUrl(TWebAddresses::Program().Forum); });
    actKorvantaWebPage = command("actKorvantaWebPage", "Korvanta Web Page");
    connect(actKorvantaWebPage, &QAction::triggered, this, [] { Shell().OpenUrl(TWebAddresses::Program().WebPage); });
    if (QMenu* help = MenuTitled(QStringLiteral("&Help"))) {
        help->addSeparator();
        help->addAction(actCheckForUpdates);
        help->addAction(actUnBackup);
        help->addSeparator();
        help->addAction(actKorvantaSupportForums);
        help->addAction(actKorvantaWebPage);
        // Refreshing at each opening of the menu lets the roll-back entry follow a program that
        // appears or goes away while the window is open.
        connect(help, &QMenu::aboutToShow, this, &TfrmMain::actUnBackupUpdate);
    }
    actUnBackupUpdate();
    if (!UpdateForm && ProgramSettings().GetEnableAutoUpdate())
        StartUpdateCheck(true);
}

// At most one update window is held: the old one is deleted first, which does nothing for null.
// autoMode is true at start-up and false from the menu.
void TfrmMain::StartUpdateCheck(bool autoMode)
{
    delete UpdateForm;
    UpdateForm = new TfrmUpdate(State.UpdateUrl, autoMode, this);
}

void TfrmMain::actCheckForUpdatesExecute()
{
    StartUpdateCheck(false);
}

bool TfrmMain::actUnBackupUpdate()
{
    const bool present = !RollBackProgram(TProgramFolder::InstalledPath()).isEmpty();
    actUnBackup->setEnabled(present);
    actUnBackup->setVisible(present);
    return present;
}

// The path is looked up again because the file may have gone since the menu was drawn. An empty
// path and a failed start end in the same message.
void TfrmMain::actUnBackupExecute()
{
    const QString program = RollBackProgram(TProgramFolder::InstalledPath());
    if (program.isEmpty() || !Shell().StartProgram(program, {}))
        dmDialogs().ShowError(QStringLiteral("Cannot roll back"),
                              QStringLiteral("The roll-back program could not be started."), program);
}
