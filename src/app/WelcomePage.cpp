/*
 * Builds the list of recent projects whose files still exist and carries out clicks and menu
 * commands on it. RefreshProjectlist copies the lifecycle's entries into Items; clicks and
 * commands address them by index and leave the opening and removing of projects to the lifecycle.
 * Selected joins the two: a right click sets it, and a command copies the path of that item,
 * clears the selection and then acts on the copy.
 */
#include "app/WelcomePage.h"

#include <QFileInfo>
#include <QLocale>

#include "app/ProjectLifecycle.h"
#include "platform/Shell.h"

QString RecentProjectHint(const TRecentProject& project)
{
    // "dddd, mmmm d,  yyyy hh:nn:ss": day and month by name, two blanks before the year.
    const QString date = QLocale(QLocale::English, QLocale::UnitedStates)
                             .toString(project.FileAge, QStringLiteral("dddd, MMMM d,  yyyy HH:mm:ss"));
    return QStringLiteral("Location: ") + project.FullPath + QStringLiteral("\r\nDate: ") + date;
}

void TWelcomeRecentList::RefreshProjectlist()
{
    Items.clear();
    Selected = -1;
    const std::vector<TRecentProject>& recent = FLifecycle.RecentProjects;
    for (size_t i = 0; i < recent.size(); ++i) {
        if (!QFileInfo(recent[i].FullPath).isFile())
            continue;
        // The index is the position in the full list, not in Items: with the second of three files
        // gone, the two items carry 0 and 2.
        Items.push_back({recent[i].FileName, RecentProjectHint(recent[i]), recent[i].FullPath, int(i), false});
    }
}

TWelcomeRecentList::TClick TWelcomeRecentList::ItemClicked(int index, bool rightButton)
{
    if (index < 0 || index >= int(Items.size()))
        return TClick::Nothing;
    Selected = index;
    if (rightButton)
        return TClick::ShowMenu;
    TWelcomeRecentItem& item = Items[size_t(index)];
    // Tested again, since the file may have gone after the refresh. A missing entry stays
    // selected, so the menu's commands can still remove it.
    if (!QFileInfo(item.FullPath).isFile()) {
        item.Missing = true;
        return TClick::Missing;
    }
    Selected = -1;
    // The lifecycle refreshes the list when the project is open; the item may be gone afterwards.
    const QString path = item.FullPath;
    FLifecycle.OpenProject(path);
    return TClick::Opened;
}

bool TWelcomeRecentList::actOpenRecentProjectExecute()
{
    if (!CommandsEnabled())
        return false;
    const QString path = Items[size_t(Selected)].FullPath;
    Selected = -1;
    return QFileInfo(path).isFile() && FLifecycle.OpenProject(path);
}

void TWelcomeRecentList::actRemoveRecentProjectExecute()
{
    if (!CommandsEnabled())
        return;
    const QString path = Items[size_t(Selected)].FullPath;
    Selected = -1;
    // The lifecycle's index of the path now (the list may have changed since the refresh).
    const std::vector<TRecentProject>& recent = FLifecycle.RecentProjects;
    for (size_t i = 0; i < recent.size(); ++i) {
        if (recent[i].FullPath == path) {
            FLifecycle.RemoveRecentProject(int(i));
            return;
        }
    }
}

bool TWelcomeRecentList::actOpenContainingFolderExecute(IShellService& shell)
{
    if (!CommandsEnabled())
        return false;
    const QString folder = QFileInfo(Items[size_t(Selected)].FullPath).absolutePath();
    Selected = -1;
    if (folder.isEmpty())
        return false;
    return shell.OpenDocument(folder);
}
