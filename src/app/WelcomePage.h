#pragma once
// The welcome page's recent-project list and its commands, without a window: the items come from the
// lifecycle's recent projects (existing files only, in order); a click opens the entry's project, the
// right button asks for the page's menu, whose commands work on the selected entry.
#include <QString>
#include <vector>

struct TRecentProject;
class IShellService;
class TProjectLifecycle;

// The hint of a recent item: "Location: " + path + line break + "Date: " + the file date.
QString RecentProjectHint(const TRecentProject& project);

struct TWelcomeRecentItem {
    QString Caption;     // the file name
    QString Hint;
    QString FullPath;
    int RecentIndex = -1; // index into the lifecycle's RecentProjects
    bool Missing = false; // clicked after its file went: shown as its file name in red
};

class TWelcomeRecentList {
public:
    explicit TWelcomeRecentList(TProjectLifecycle& lifecycle) : FLifecycle(lifecycle) {}

    std::vector<TWelcomeRecentItem> Items;
    int Selected = -1; // index into Items, -1 for none

    // Rebuilds the items from the lifecycle's recent projects; nothing is selected afterwards.
    void RefreshProjectlist();

    enum class TClick { Nothing, Opened, Missing, ShowMenu };
    // A click on an item (rightButton false: the left button). The left button opens an existing project and
    // clears the selection, or marks the entry missing; the right button selects it and asks for the menu.
    TClick ItemClicked(int index, bool rightButton);

    // The menu's commands; each is enabled while an entry is selected.
    bool CommandsEnabled() const { return Selected >= 0 && Selected < int(Items.size()); }
    bool actOpenRecentProjectExecute();
    void actRemoveRecentProjectExecute();
    bool actOpenContainingFolderExecute(IShellService& shell);

private:
    TProjectLifecycle& FLifecycle;
};
