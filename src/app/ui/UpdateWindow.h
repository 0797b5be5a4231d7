#pragma once
// The update window: a small frameless window that slides in above the task bar at the bottom right of the
// screen with the outcome of the update check, and the tray icon while the check runs. A view over
// TUpdateWindowState; the check is TUpdateChecker.
#include <QColor>
#include <QWidget>

#include "app/UpdateCheck.h"

class QLabel;
class QPushButton;
class QSystemTrayIcon;
class QTimer;

class TfrmUpdate : public QWidget {
    Q_OBJECT
public:
    // infoUrl: the main window's update location.
    TfrmUpdate(const QString& infoUrl, bool autoMode, QWidget* owner = nullptr);
    ~TfrmUpdate() override;

    TUpdateWindowState State;
    TUpdateChecker Checker;
    const QColor ColorDark{255, 134, 21};
    const QColor ColorLight{255, 174, 20};
    QString ApplicationName;
    QString AppVersion;

    QLabel* TitleLabel = nullptr;
    QPushButton* CloseBtn = nullptr; // "X"
    QLabel* updateInfoLabel = nullptr;
    QPushButton* glowYesBtn = nullptr;
    QPushButton* glowNoBtn = nullptr;
    QTimer* Timer1 = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;

    void glowYesBtnClick();
    void glowNoBtnClick();
    void Timer1Timer();

private:
    // The widgets, the timer and the tray icon take the state's values.
    void Apply();
    void RestoreCursor();
    bool FCursorShown = false;
};
