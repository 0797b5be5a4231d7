/*
 * Shows the outcome of an update check in a frameless window that moves in small timed steps. Each
 * checker event, button click and timer tick first changes State, then Apply copies State to the
 * label, buttons, tray icon, position and timer, so the decisions stay in State and the widgets
 * only follow it. The constructor connects the events, reads the name and version, places the
 * window and starts the check last. The busy cursor is set once there and given back by Finished
 * or by the destructor, whichever comes first.
 */
#include "app/ui/UpdateWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include "app/WebAddresses.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

namespace {
// Builds a style sheet gradient running from top to bottom; name() writes a colour as hex, so
// ColorLight (255, 174, 20) becomes #ffae14.
QString Gradient(const QColor& from, const QColor& to)
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(from.name(), to.name());
}
} // namespace

TfrmUpdate::TfrmUpdate(const QString& infoUrl, bool autoMode, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), State(autoMode)
{
    setObjectName(QStringLiteral("frmUpdate"));
    // The window appears on its own, so it must not take the keyboard focus from the window the
    // user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(TUpdateWindowState::Width, TUpdateWindowState::Height);
    setAccessibleName(QStringLiteral("Lumidesk update"));
    ApplicationName = QStringLiteral("Lumidesk");
    setStyleSheet(QStringLiteral("QWidget#frmUpdate { background: #2b2b2b; border: 1px solid %1; }"
                                 "QWidget#TitlePanel { background: %2; }"
                                 "QPushButton { background: %2; color: black; border: 1px solid %1; border-radius: 3px;"
                                 " padding: 3px 14px; font-weight: bold; }"
                                 "QPushButton:hover { background: %3; }")
                      .arg(ColorDark.name(), Gradient(ColorLight, ColorDark), ColorLight.lighter(120).name()));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the dark fill and the border would be missing.
    setAttribute(Qt::WA_StyledBackground);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 8);
    auto* title = new QWidget;
    title->setObjectName(QStringLiteral("TitlePanel"));
    title->setAttribute(Qt::WA_StyledBackground);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(8, 2, 2, 2);
    TitleLabel = new QLabel(ApplicationName);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    titleRow->addWidget(TitleLabel, 1);
    CloseBtn = new QPushButton(QStringLiteral("X"));
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setAccessibleName(QStringLiteral("Close"));
    CloseBtn->setStyleSheet(QStringLiteral("padding: 0px 6px;"));
    titleRow->addWidget(CloseBtn);
    layout->addWidget(title);

    updateInfoLabel = new QLabel;
    updateInfoLabel->setObjectName(QStringLiteral("updateInfoLabel"));
    updateInfoLabel->setAlignment(Qt::AlignCenter);
    updateInfoLabel->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(ColorLight.name()));
    layout->addWidget(updateInfoLabel, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    glowYesBtn = new QPushButton(QStringLiteral("Yes"));
    glowYesBtn->setObjectName(QStringLiteral("glowYesBtn"));
    glowNoBtn = new QPushButton(QStringLiteral("No"));
    glowNoBtn->setObjectName(QStringLiteral("glowNoBtn"));
    buttons->addWidget(glowYesBtn);
    buttons->addWidget(glowNoBtn);
    buttons->addStretch();
    layout->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    // One shot per start: each tick runs Timer1Timer, whose Apply starts the timer again for as
    // long as State.TimerRunning holds.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TfrmUpdate::Timer1Timer);
    connect(glowYesBtn, &QPushButton::clicked, this, &TfrmUpdate::glowYesBtnClick);
    connect(glowNoBtn, &QPushButton::clicked, this, &TfrmUpdate::glowNoBtnClick);
    // The close button shares the No handler, so both end the check and the window in the same
    // way.
    connect(CloseBtn, &QPushButton::clicked, this, &TfrmUpdate::glowNoBtnClick);

    // The check's events, in order, on this thread.
    connect(&Checker, &TUpdateChecker::Available, this,
            [this](const QString& version, const QString& page) {
                State.OnAvailable(version, page);
                Apply();
            });
    connect(&Checker, &TUpdateChecker::NoUpdate, this, [this] {
        State.OnNoUpdate();
        Apply();
    });
    connect(&Checker, &TUpdateChecker::NotOnline, this, [this] {
        State.OnNotOnline();
        Apply();
    });
    connect(&Checker, &TUpdateChecker::DownloadError, this, [this] {
        State.OnDownloadError();
        Apply();
    });
    connect(&Checker, &TUpdateChecker::UpdateError, this, [this] {
        State.OnUpdateError();
        Apply();
    });
    connect(&Checker, &TUpdateChecker::Finished, this, [this] {
        State.OnFinished();
        RestoreCursor();
        Apply();
    });

    // FormCreate: the names from "UpdateVersion.ini", out of view below the screen, the tray icon, the check.
    const TUpdateVersionIni ini = ReadUpdateVersionIni(TProgramFolder::File(QStringLiteral("UpdateVersion.ini")));
    // Without the file the name set above stays and AppVersion stays empty.
    if (ini.Exists) {
        ApplicationName = ini.Name;
        AppVersion = ini.Version;
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        State.Place(screen->geometry(), screen->availableGeometry());
    // TrayIcon stays null where the desktop has no tray. State records the icon either way, so
    // Apply and the destructor test the pointer.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon = new QSystemTrayIcon(QApplication::windowIcon(), this);
        TrayIcon->setToolTip(UpdateTexts::TrayTip());
    }
    State.AddTrayIcon();
    // Override cursors form a stack for the whole application, so this push needs exactly one
    // matching restore; FCursorShown remembers that it is still due.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    FCursorShown = true;
    Apply();
    // Started last, when the events are connected and AppVersion has been read.
    Checker.Start(infoUrl, AppVersion);
}

TfrmUpdate::~TfrmUpdate()
{
    // FormDestroy: the tray icon goes; a check that has not started never will.
    Checker.Stop();
    State.RemoveTrayIcon();
    if (TrayIcon)
        TrayIcon->hide();
    RestoreCursor();
}

// Both Finished and the destructor call this; the flag turns a second call into nothing, so that
// it cannot pop a cursor which other code has pushed.
void TfrmUpdate::RestoreCursor()
{
    if (FCursorShown) {
        FCursorShown = false;
        QApplication::restoreOverrideCursor();
    }
}

void TfrmUpdate::Apply()
{
    // The replacement works on a copy, so State.Message keeps its CR LF line ends.
    updateInfoLabel->setText(QString(State.Message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    glowYesBtn->setVisible(State.ButtonsVisible);
    glowYesBtn->setEnabled(State.ButtonsVisible);
    glowNoBtn->setVisible(State.ButtonsVisible);
    glowNoBtn->setEnabled(State.ButtonsVisible);
    CloseBtn->setVisible(State.CloseVisible);
    if (TrayIcon)
        TrayIcon->setVisible(State.TrayIconShown);
    move(State.Left, State.Top);
    // Apply runs on each timer tick, so the window is shown or hidden only when its state differs
    // from the one wanted.
    if (State.Visible && isHidden())
        show();
    else if (!State.Visible && !isHidden())
        hide();
    // A single-shot timer is already inactive inside its own timeout, so this starts the next
    // step. A timer still waiting is left alone, because a restart would delay its tick.
    if (State.TimerRunning && !Timer1->isActive())
        Timer1->start();
    else if (!State.TimerRunning)
        Timer1->stop();
    // Closing comes last, after the widgets, tray icon and timer have taken the final state.
    if (State.Closed)
        close();
}

void TfrmUpdate::Timer1Timer()
{
    State.Timer1Timer();
    Apply();
}

void TfrmUpdate::glowYesBtnClick()
{
    // No installer is downloaded or run: the download page opens in the browser.
    const QString page = State.glowYesBtnClick();
    // The page comes from the update check, so it reaches the shell only when it is a web address;
    // the window takes its new state in either case.
    if (TWebAddresses::IsWebAddress(page))
        Shell().OpenUrl(page);
    Apply();
}

void TfrmUpdate::glowNoBtnClick()
{
    State.glowNoBtnClick();
    Checker.Stop();
    Apply();
}
