/*
 * Builds the start page: link texts, nested tabs with link panels and news, and a side panel with
 * buttons and recent projects. The constructor makes the widgets and ties the check box to the
 * settings; Bind must follow to connect the program's actions and the recent list, and until then
 * those controls do nothing. Link clicks meet in LinkActivated, which tells addresses from command
 * words. Clicks on recent projects go through Recent, whose answer decides the look of the list
 * and which menu commands are enabled. An event filter moves the panel highlight with the mouse.
 */
#include "app/ui/WelcomeForm.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/MainState.h"
#include "app/ProjectLifecycle.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

namespace {
QString Title()
{
    return TMainState::ProductName();
}

// The text is escaped, so a "<" or "&" in it shows as itself instead of being read as markup.
QString Heading(const QString& text)
{
    return QStringLiteral("<span style=\"font-family:Tahoma; font-size:11pt; font-weight:bold\">") + text.toHtmlEscaped()
        + QStringLiteral("</span>");
}

// The news entries are written for a list that reads font sizes in points; Qt's rich text reads them as
// HTML sizes 1 to 7, so the view turns them into point sizes.
QString NewsHtml(const QStringList& entries)
{
    // Matches only a quoted size of one or two digits: size="9" becomes style="font-size:9pt",
    // while size=9 stays as it is.
    static const QRegularExpression size(QStringLiteral(R"re(\bsize="(\d{1,2})")re"), QRegularExpression::CaseInsensitiveOption);
    // Qt's rich text takes the font family from "face", so NAME="Tahoma" becomes face="Tahoma".
    // The match is not tied to a tag: any "name=" in an entry is changed.
    static const QRegularExpression name(QStringLiteral(R"re(\bname\s*=)re"), QRegularExpression::CaseInsensitiveOption);
    QString html;
    // Each entry is taken by value, so the edits leave the caller's list as it was.
    for (QString entry : entries) {
        entry.replace(size, QStringLiteral("style=\"font-size:\\1pt\""));
        entry.replace(name, QStringLiteral("face="));
        // The added end tag closes a font tag that the entry leaves open, so its font does not run
        // on into the next entry.
        html += QStringLiteral("<div>") + entry + QStringLiteral("</FONT></div>");
    }
    return html;
}

// The area takes ownership of content; the area itself has no parent until the caller puts it in a
// tab. Because the content is resized with the area, its labels wrap to the width, which is why
// the horizontal bar can stay off.
QScrollArea* Scrolled(QWidget* content, const QString& name)
{
    auto* area = new QScrollArea;
    area->setObjectName(name);
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}
} // namespace

TfrmWelcome::TfrmWelcome(QWidget* parent) : QWidget(parent), FAddresses(TWebAddresses::Program())
{
    setObjectName(QStringLiteral("frmWelcome"));
    NewsFeedUrl = FAddresses.NewsFeed;
    // Most widgets below are made without a parent. They get one when their layout is installed on
    // a widget or they are added to a tab, and are then deleted with the page.
    auto* root = new QHBoxLayout(this);

    // The first steps.
    auto* steps = new QVBoxLayout;
    // These last arguments are command words, not addresses; LinkActivated compares them
    // literally, so a change here needs the same change there.
    Open = MakeLink(QStringLiteral("Open"), QStringLiteral("Open default examples"), QStringLiteral("examples"));
    HTMLabel3 = MakeLink(QStringLiteral("HTMLabel3"), QStringLiteral("Open existing project"), QStringLiteral("open"));
    HTMLabel1 = MakeLink(QStringLiteral("HTMLabel1"), QStringLiteral("Create new project"), QStringLiteral("new"));
    HTMLabel1->setToolTip(QStringLiteral("Create a new package"));
    HTMLabel9 = MakeLink(QStringLiteral("HTMLabel9"), QStringLiteral("Help"), QStringLiteral("help"));
    for (QLabel* label : {Open, HTMLabel3, HTMLabel1, HTMLabel9}) {
        label->setWordWrap(false);
        steps->addWidget(label);
    }
    steps->addStretch();
    root->addLayout(steps);

    // The pages.
    AdvOfficePager1 = new QTabWidget;
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    AdvOfficePager2 = new QTabWidget;
    AdvOfficePager2->setObjectName(QStringLiteral("AdvOfficePager2"));

    auto* welcome = new QWidget;
    auto* welcomeLayout = new QVBoxLayout(welcome);
    auto* startPanel = new QFrame;
    startPanel->setObjectName(QStringLiteral("AdvPanel1"));
    auto* startLayout = new QVBoxLayout(startPanel);
    getStartedWith = new QLabel(Heading(QStringLiteral("Get started with ") + Title()));
    getStartedWith->setObjectName(QStringLiteral("getStartedWith"));
    getStartedWith->setWordWrap(true);
    startLayout->addWidget(getStartedWith);
    firstProjLab = MakeLink(QStringLiteral("firstProjLab"), QStringLiteral("Make a first project"), FAddresses.FirstProject);
    startLayout->addWidget(firstProjLab);
    startLayout->addWidget(MakeLink(QStringLiteral("videoLab1"), QStringLiteral("Video: draw a first screen"), FAddresses.Video1));
    startLayout->addWidget(MakeLink(QStringLiteral("videoLab2"), QStringLiteral("Video: EVE widgets"), FAddresses.Video2));
    startLayout->addWidget(MakeLink(QStringLiteral("videoLab3"), QStringLiteral("Video: generate and compile the code"), FAddresses.Video3));
    welcomeLayout->addWidget(startPanel);
    auto* aboutPanel = new QFrame;
    aboutPanel->setObjectName(QStringLiteral("AdvPanel2"));
    auto* aboutLayout = new QVBoxLayout(aboutPanel);
    welcomeLabel = new QLabel(Heading(QStringLiteral("Welcome to ") + Title()));
    welcomeLabel->setObjectName(QStringLiteral("welcomeLabel"));
    welcomeLabel->setWordWrap(true);
    aboutLayout->addWidget(welcomeLabel);
    compURLLab = MakeLink(QStringLiteral("compURLLab"), Title() + QStringLiteral(" web page"), FAddresses.WebPage);
    aboutLayout->addWidget(compURLLab);
    // The help link's address is no web address, so a click reaches the help.
    helpLabel = MakeLink(QStringLiteral("helpLabel"), Title() + QStringLiteral(" Help"), QStringLiteral("help"));
    aboutLayout->addWidget(helpLabel);
    welcomeLayout->addWidget(aboutPanel);
    welcomeLayout->addStretch();
    // The list that HighlightPanel works from. The panels of the "Links" tab join it below, and
    // the event filter is installed on its members later, so a new panel must be added before that
    // loop.
    LinkPanels = {startPanel, aboutPanel};
    WelcomeScrollBox = Scrolled(welcome, QStringLiteral("WelcomeScrollBox"));
    WelcomeScrollBox->setAccessibleName(QStringLiteral("Welcome"));
    AdvOfficePager2->addTab(WelcomeScrollBox, QStringLiteral("Welcome"));

    auto* links = new QWidget;
    auto* linksLayout = new QVBoxLayout(links);
    // The rows appear in the tab in this order. The texts are read as Latin-1, so characters
    // outside it would come out wrong.
    const struct {
        const char* Heading;
        const char* Description;
        const char* LinkText;
        QString Address;
    } panels[] = {
        {"Korvanta", "News, products and support from the makers of Lumidesk.", "Visit the official site", FAddresses.WebPage},
        {"Shop", "Development boards, displays and programmers for your designs.", "Open the shop", FAddresses.Shop},
        {"Compilers", "C, Pascal and Basic compilers for the code Lumidesk generates.", "See the compilers", FAddresses.Compilers},
        {"Visual Designer", "The sibling designer for user interfaces on other displays.", "Discover the designer", FAddresses.Designer},
        {"Libraries", "Share your code and find libraries and examples of other users.", "Browse the libraries", FAddresses.Libraries},
        {"Package Manager", "Install libraries and packages into your compilers.", "Get the package manager", FAddresses.Packages},
    };
    for (const auto& p : panels) {
        QFrame* panel = MakeLinkPanel(QLatin1String(p.Heading), QLatin1String(p.Description), QLatin1String(p.LinkText), p.Address);
        linksLayout->addWidget(panel);
        LinkPanels.push_back(panel);
    }
    linksLayout->addStretch();
    LinksScrollBox = Scrolled(links, QStringLiteral("LinksScrollBox"));
    LinksScrollBox->setAccessibleName(QStringLiteral("Links"));
    AdvOfficePager2->addTab(LinksScrollBox, QStringLiteral("Links"));
    AdvOfficePager1->addTab(AdvOfficePager2, QStringLiteral("Get Started"));

    rssListBox = new QTextBrowser;
    rssListBox->setObjectName(QStringLiteral("rssListBox"));
    rssListBox->setAccessibleName(QStringLiteral("Latest News"));
    rssListBox->setToolTip(QStringLiteral("Click on the link to see a ful content"));
    // The browser would otherwise load a clicked link into itself and replace the news; now it
    // only reports the click.
    rssListBox->setOpenLinks(false);
    // A link that is not a web address is ignored.
    connect(rssListBox, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        const QString address = url.toString();
        if (TWebAddresses::IsWebAddress(address))
            Shell().OpenUrl(address);
    });
    AdvOfficePager1->addTab(rssListBox, QStringLiteral("Latest News"));
    // Compares the page itself, not its position, so the tabs can be reordered. The news is
    // requested whenever this tab becomes the current one, not when the page is built.
    connect(AdvOfficePager1, &QTabWidget::currentChanged, this, [this](int index) {
        if (AdvOfficePager1->widget(index) == rssListBox)
            AdvOfficePager12Show();
    });
    connect(&News, &TNewsList::Changed, this, &TfrmWelcome::ShowNews);
    // Takes back the wait cursor that AdvOfficePager12Show set; the two must stay paired.
    connect(&News, &TNewsList::Done, this, [] { QApplication::restoreOverrideCursor(); });
    root->addWidget(AdvOfficePager1, 1);

    // The side panel.
    auto* side = new QVBoxLayout;
    OpenProjectBtn = new QPushButton(QStringLiteral("Open Project"));
    OpenProjectBtn->setObjectName(QStringLiteral("OpenProjectBtn"));
    NewProjectBtn = new QPushButton(QStringLiteral("Create New Project"));
    NewProjectBtn->setObjectName(QStringLiteral("NewProjectBtn"));
    ExamplesBtn = new QPushButton(QStringLiteral("Open Examples Folder"));
    ExamplesBtn->setObjectName(QStringLiteral("ExamplesBtn"));
    for (QPushButton* b : {OpenProjectBtn, NewProjectBtn, ExamplesBtn})
        side->addWidget(b);
    show_on_startup_cb = new QCheckBox(QStringLiteral("Show Page On Startup"));
    show_on_startup_cb->setObjectName(QStringLiteral("show_on_startup_cb"));
    side->addWidget(show_on_startup_cb);
    auto* header = new QLabel(QStringLiteral("Recent Projects: "));
    header->setObjectName(QStringLiteral("RecentHeader"));
    side->addWidget(header);
    AdvSmoothImageListBox1 = new QListWidget;
    AdvSmoothImageListBox1->setObjectName(QStringLiteral("AdvSmoothImageListBox1"));
    AdvSmoothImageListBox1->setAccessibleName(QStringLiteral("Recent Projects"));
    AdvSmoothImageListBox1->setIconSize(QSize(32, 32));
    AdvSmoothImageListBox1->setMouseTracking(true);
    // The mouse events of a list arrive at its viewport, so a filter on the list widget itself
    // would miss them.
    AdvSmoothImageListBox1->viewport()->installEventFilter(this);
    side->addWidget(AdvSmoothImageListBox1, 1);
    auto* sideWidget = new QWidget;
    sideWidget->setObjectName(QStringLiteral("SidePanel"));
    sideWidget->setLayout(side);
    sideWidget->setFixedWidth(230);
    root->addWidget(sideWidget);

    // The page backgrounds clear the highlighted link panel.
    for (QWidget* w : {welcome, links, sideWidget, static_cast<QWidget*>(OpenProjectBtn),
                       static_cast<QWidget*>(NewProjectBtn), static_cast<QWidget*>(ExamplesBtn)}) {
        // Without tracking, Qt sends mouse moves only while a button is held, and the highlight
        // would stay after the pointer has left a panel.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    for (QFrame* panel : LinkPanels)
        panel->installEventFilter(this);

    // The page's menu on a recent item.
    ppmWelcome = new QMenu(this);
    ppmWelcome->setObjectName(QStringLiteral("ppmWelcome"));
    actopenRecentProject = ppmWelcome->addAction(QStringLiteral("Open Recent Project"));
    actopenRecentProject->setObjectName(QStringLiteral("actopenRecentProject"));
    actRemoveRecentProject = ppmWelcome->addAction(QStringLiteral("Remove Recent Project"));
    actRemoveRecentProject->setObjectName(QStringLiteral("actRemoveRecentProject"));
    actOpenContainingFolder = ppmWelcome->addAction(QStringLiteral("Open Containing Folder"));
    actOpenContainingFolder->setObjectName(QStringLiteral("actOpenContainingFolder"));
    // Recent is still null here, so the three menu commands start disabled.
    UpdateRecentCommands();

    // The settings: the box mirrors ShowWelcomePageOnStartup and writes it at once (no commit).
    ProgramSettings().AttachObserver(this);
    show_on_startup_cb->setChecked(ProgramSettings().GetShowWelcomePageOnStartup());
    // Uses clicked, which setChecked does not emit: a change that arrives through SettingsChanged
    // updates the box without being written back to the settings.
    connect(show_on_startup_cb, &QCheckBox::clicked, this,
            [](bool on) { ProgramSettings().SetShowWelcomePageOnStartup(on); });
}

TfrmWelcome::~TfrmWelcome()
{
    // The settings outlive this page, so they must stop notifying it before it goes.
    ProgramSettings().DetachObserver(this);
}

// Connects the page to the rest of the program. Call it once: another call would add a second set
// of connections, and one click would then act twice. Parts of the bindings may be null; a button
// without an action stays idle, and without a Lifecycle no recent list is made here.
void TfrmWelcome::Bind(const TWelcomeBindings& bindings)
{
    FBindings = bindings;
    if (bindings.Lifecycle)
        Recent = std::make_unique<TWelcomeRecentList>(*bindings.Lifecycle);
    const auto bindButton = [](QPushButton* button, QAction* action) {
        if (action)
            connect(button, &QPushButton::clicked, action, &QAction::trigger);
    };
    bindButton(OpenProjectBtn, bindings.actOpenProject);
    bindButton(NewProjectBtn, bindings.actNewProject);
    bindButton(ExamplesBtn, bindings.actExamplesProject);
    connect(AdvSmoothImageListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        projectItemClicked(AdvSmoothImageListBox1->row(item), false);
    });
    AdvSmoothImageListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AdvSmoothImageListBox1, &QListWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QListWidgetItem* item = AdvSmoothImageListBox1->itemAt(pos)) {
            // A right click chooses the item before the menu opens: projectItemClicked tells
            // Recent which row is meant and updates the commands, so the menu appears with the
            // right ones enabled. Over an empty part of the list itemAt gives null and no menu
            // opens.
            AdvSmoothImageListBox1->setCurrentItem(item);
            projectItemClicked(AdvSmoothImageListBox1->row(item), true);
            ppmWelcome->popup(AdvSmoothImageListBox1->viewport()->mapToGlobal(pos));
        }
    });
    connect(actopenRecentProject, &QAction::triggered, this, [this] {
        if (Recent)
            Recent->actOpenRecentProjectExecute();
        UpdateRecentCommands();
    });
    connect(actRemoveRecentProject, &QAction::triggered, this, [this] {
        if (Recent)
            Recent->actRemoveRecentProjectExecute(); // the lifecycle's RecentChanged refreshes the list
        RefreshProjectlist();
    });
    connect(actOpenContainingFolder, &QAction::triggered, this, [this] {
        if (Recent)
            Recent->actOpenContainingFolderExecute(Shell());
        AdvSmoothImageListBox1->clearSelection();
        UpdateRecentCommands();
    });
    // The first fill comes after FBindings is stored, because the items take their icon from it.
    RefreshProjectlist();
}

// Makes a label holding a single link and sends its clicks to LinkActivated. Both values are
// escaped for HTML, and the rich text decodes them again, so the slot receives the address as it
// was passed in. They go into one arg call on purpose: with two chained calls, a "%2F" inside the
// address would be taken for the place of the text.
QLabel* TfrmWelcome::MakeLink(const QString& name, const QString& text, const QString& address)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0080FF; font-size:9pt\">%2</a>")
                                 .arg(address.toHtmlEscaped(), text.toHtmlEscaped()));
    label->setObjectName(name);
    label->setAccessibleName(text);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // Lets the link be reached and activated from the keyboard as well as with the mouse.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    connect(label, &QLabel::linkActivated, this, &TfrmWelcome::LinkActivated);
    return label;
}

QFrame* TfrmWelcome::MakeLinkPanel(const QString& heading, const QString& description, const QString& linkText,
                                   const QString& address)
{
    auto* panel = new QFrame;
    // The panels made here share this name; HighlightPanel can still style one alone, because it
    // sets the style sheet on that panel.
    panel->setObjectName(QStringLiteral("LinkPanel"));
    panel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel(Heading(heading));
    title->setWordWrap(true);
    layout->addWidget(title);
    auto* text = new QLabel(description);
    text->setWordWrap(true);
    layout->addWidget(text);
    // The link's object name is the heading without spaces: "Package Manager" gives
    // "LinkPackageManager".
    layout->addWidget(MakeLink(QStringLiteral("Link") + QString(heading).remove(u' '), linkText, address));
    return panel;
}

// Handles clicks from the labels of MakeLink. Text with "://" or "mailto:" counts as an address
// and ends here, opened or not, so it is not compared with the command words.
void TfrmWelcome::LinkActivated(const QString& address)
{
    if (address.contains(QLatin1String("://")) || address.contains(QLatin1String("mailto:"))) {
        if (TWebAddresses::IsWebAddress(address) || address.startsWith(QLatin1String("mailto:")))
            Shell().OpenUrl(address);
        return;
    }
    // A command whose action is not bound falls through the remaining comparisons, none of which
    // match, and nothing happens. "examples" has its own method because it also sets the start
    // folder.
    if (address == QLatin1String("examples"))
        OpenDblClick();
    else if (address == QLatin1String("open") && FBindings.actOpenProject)
        FBindings.actOpenProject->trigger();
    else if (address == QLatin1String("new") && FBindings.actNewProject)
        FBindings.actNewProject->trigger();
    else if (address == QLatin1String("help") && FBindings.actHelp)
        FBindings.actHelp->trigger();
}

void TfrmWelcome::OpenDblClick()
{
    // The examples: the open-project dialog starts in the program's "Projects" folder.
    if (FBindings.Lifecycle)
        FBindings.Lifecycle->OpenDialogFolder = TProgramFolder::File(QStringLiteral("Projects"));
    // The folder is set before the trigger, so that it is in place when the dialog opens.
    if (FBindings.actOpenProject)
        FBindings.actOpenProject->trigger();
}

// Rebuilds the visible list from Recent. Rows and Recent->Items must keep the same order and
// length, because projectItemClicked passes the row number on as the index. Before Bind there is
// no Recent and the call does nothing.
void TfrmWelcome::RefreshProjectlist()
{
    if (!Recent)
        return;
    Recent->RefreshProjectlist();
    // Painting is held back while the list is emptied and refilled, so it does not flicker.
    AdvSmoothImageListBox1->setUpdatesEnabled(false);
    AdvSmoothImageListBox1->clear();
    for (const TWelcomeRecentItem& entry : Recent->Items) {
        auto* item = new QListWidgetItem(QIcon(FBindings.ProjectIcon), entry.Caption);
        item->setToolTip(QString(entry.Hint).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        item->setData(Qt::AccessibleTextRole, entry.Caption);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        AdvSmoothImageListBox1->addItem(item);
    }
    AdvSmoothImageListBox1->setUpdatesEnabled(true);
    AdvSmoothImageListBox1->clearSelection();
    UpdateRecentCommands();
}

// Passes the click to Recent and shows the result. A missing file's row stays red until the next
// RefreshProjectlist makes new items; an opened project's row loses its selection; other results
// leave the list as it is.
void TfrmWelcome::projectItemClicked(int index, bool rightButton)
{
    if (!Recent)
        return;
    const TWelcomeRecentList::TClick click = Recent->ItemClicked(index, rightButton);
    if (click == TWelcomeRecentList::TClick::Missing) {
        // The file went since the list was made: its name shows in red.
        if (QListWidgetItem* item = AdvSmoothImageListBox1->item(index))
            item->setForeground(QColor(0xFF, 0, 0));
    } else if (click == TWelcomeRecentList::TClick::Opened) {
        AdvSmoothImageListBox1->clearSelection();
    }
    // Comes after ItemClicked, because the click can change what CommandsEnabled answers.
    UpdateRecentCommands();
}

void TfrmWelcome::UpdateRecentCommands()
{
    const bool enabled = Recent && Recent->CommandsEnabled();
    for (QAction* a : {actopenRecentProject, actRemoveRecentProject, actOpenContainingFolder})
        a->setEnabled(enabled);
}

// Follows a change of the setting made elsewhere, reading the value again from ProgramSettings()
// rather than from the argument.
void TfrmWelcome::SettingsChanged(TSettings&)
{
    show_on_startup_cb->setChecked(ProgramSettings().GetShowWelcomePageOnStartup());
}

// Asks Busy before Start, so that choosing the tab again during a download does not push a second
// wait cursor, for which no Done would come.
void TfrmWelcome::AdvOfficePager12Show()
{
    // The download runs in the background; the hourglass shows until it ends.
    if (!News.Busy())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    News.Start(NewsFeedUrl);
}

void TfrmWelcome::ShowNews()
{
    rssListBox->setHtml(NewsHtml(News.Entries));
}

// Keeps at most one panel highlighted: the former one is reset before the new one is styled, and
// null only resets. CurrentPanel is the panel that carries the style and the shadow now.
void TfrmWelcome::HighlightPanel(QFrame* panel)
{
    if (CurrentPanel && CurrentPanel != panel) {
        CurrentPanel->setStyleSheet(QString());
        CurrentPanel->setGraphicsEffect(nullptr);
    }
    if (!panel) {
        CurrentPanel = nullptr;
        return;
    }
    // lighter(170) multiplies the colour's brightness by 1.7, so 100 becomes 170; what would go
    // past 255 is taken off the saturation instead.
    const QColor hot = palette().color(QPalette::Highlight).lighter(170);
    // The selector needs the object name: QLabel derives from QFrame, so a plain "QFrame" rule
    // would also draw a border round each label inside the panel.
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid black; }")
                             .arg(panel->objectName(), hot.name()));
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setBlurRadius(8);
    shadow->setOffset(3, 3);
    // The panel owns its effect and deletes the earlier one, so highlighting the same panel again
    // does not pile up shadows.
    panel->setGraphicsEffect(shadow);
    CurrentPanel = panel;
}

// Called for mouse moves, so the focus follows the pointer onto a page background, a button or the
// recent list without a click.
void TfrmWelcome::ClearCurrentPanel()
{
    HighlightPanel(nullptr);
    // The focus goes in turn to the "Links" box, the "Welcome" box and the news list, each when it can take it:
    // the one of the page shown keeps it, so that its keys scroll the page the user looks at.
    for (QWidget* box : {static_cast<QWidget*>(LinksScrollBox), static_cast<QWidget*>(WelcomeScrollBox),
                         static_cast<QWidget*>(rssListBox)})
        if (box->isVisible() && box->isEnabled() && box->focusPolicy() != Qt::NoFocus)
            box->setFocus(Qt::MouseFocusReason);
}

// Refreshes on each show, so changes to the recent projects made while the page was hidden appear.
void TfrmWelcome::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    RefreshProjectlist();
}

// Watches the page backgrounds, the side buttons, the link panels and the viewport of the recent
// list. Entering a panel highlights it, and moving over anything else watched clears the
// highlight.
bool TfrmWelcome::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        for (QFrame* panel : LinkPanels)
            if (watched == panel)
                HighlightPanel(panel);
    } else if (event->type() == QEvent::MouseMove) {
        // The mouse over a page background, a button or the recent list (not over a link panel).
        if (std::find(LinkPanels.begin(), LinkPanels.end(), watched) == LinkPanels.end())
            ClearCurrentPanel();
    } else if (event->type() == QEvent::MouseButtonPress && watched == AdvSmoothImageListBox1->viewport()) {
        // A press on the recent list clears its selection; the click then chooses the item.
        AdvSmoothImageListBox1->clearSelection();
    }
    // The event is passed on in each case, so the buttons, links and list still react to it. The
    // filter runs before the list sees a press, so clearing the selection there does not undo the
    // choice that follows.
    return QWidget::eventFilter(watched, event);
}
