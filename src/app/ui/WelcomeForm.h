#pragma once
// The welcome page: first steps, links to the maker's pages, the news list and the recent projects. A view
// over TWelcomeRecentList and TNewsList; the main window binds its actions and lifecycle to it.
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "app/NewsFeed.h"
#include "app/WebAddresses.h"
#include "app/WelcomePage.h"
#include "platform/Settings.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextBrowser;
class TProjectLifecycle;

// What the main window gives the page.
struct TWelcomeBindings {
    TProjectLifecycle* Lifecycle = nullptr;
    QAction* actOpenProject = nullptr;
    QAction* actNewProject = nullptr;
    QAction* actExamplesProject = nullptr;
    QAction* actHelp = nullptr;
    QPixmap ProjectIcon;
};

class TfrmWelcome : public QWidget, public ISettingsObserver {
    Q_OBJECT
public:
    explicit TfrmWelcome(QWidget* parent = nullptr);
    ~TfrmWelcome() override;

    void Bind(const TWelcomeBindings& bindings);

    // The four link labels.
    QLabel* Open = nullptr;      // "Open default examples"
    QLabel* HTMLabel3 = nullptr; // "Open existing project"
    QLabel* HTMLabel1 = nullptr; // "Create new project"
    QLabel* HTMLabel9 = nullptr; // "Help"
    QTabWidget* AdvOfficePager1 = nullptr;  // "Get Started", "Latest News"
    QTabWidget* AdvOfficePager2 = nullptr;  // "Welcome", "Links"
    QLabel* getStartedWith = nullptr;
    QLabel* firstProjLab = nullptr;
    QLabel* welcomeLabel = nullptr;
    QLabel* compURLLab = nullptr;
    QLabel* helpLabel = nullptr;
    QTextBrowser* rssListBox = nullptr;
    QScrollArea* WelcomeScrollBox = nullptr; // the "Welcome" page
    QScrollArea* LinksScrollBox = nullptr;   // the "Links" page
    QPushButton* OpenProjectBtn = nullptr;
    QPushButton* NewProjectBtn = nullptr;
    QPushButton* ExamplesBtn = nullptr;
    QCheckBox* show_on_startup_cb = nullptr;
    QListWidget* AdvSmoothImageListBox1 = nullptr;
    QMenu* ppmWelcome = nullptr;
    QAction* actopenRecentProject = nullptr;
    QAction* actRemoveRecentProject = nullptr;
    QAction* actOpenContainingFolder = nullptr;
    std::vector<QFrame*> LinkPanels;
    QFrame* CurrentPanel = nullptr; // the highlighted link panel

    // The model behind the recent list (after Bind) and the news list.
    std::unique_ptr<TWelcomeRecentList> Recent;
    TNewsList News;
    // The feed address (from the program's web addresses).
    QString NewsFeedUrl;

    void RefreshProjectlist();
    void SettingsChanged(TSettings& settings) override;
    // "Latest News" shown: the feed is downloaded again.
    void AdvOfficePager12Show();
    void ClearCurrentPanel();
    void OpenDblClick();
    // A recent item clicked with the left (false) or right button.
    void projectItemClicked(int index, bool rightButton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // FormShow: the recent list is rebuilt.
    void showEvent(QShowEvent* event) override;

private:
    QLabel* MakeLink(const QString& name, const QString& text, const QString& address);
    QFrame* MakeLinkPanel(const QString& heading, const QString& description, const QString& linkText,
                          const QString& address);
    void LinkActivated(const QString& address);
    void ShowNews();
    void HighlightPanel(QFrame* panel);
    void UpdateRecentCommands();
    TWelcomeBindings FBindings;
    TWebAddresses FAddresses;
};
