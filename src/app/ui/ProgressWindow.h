#pragma once
// The progress window: borderless, 248 x 60, a bar (0 to 100) and a label below it. Shown without being
// modal by ReportProgress and painted at once on every report.
#include "app/Progress.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmProgress : public QWidget, public IProgressWindow {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* mainWindow = nullptr);

    QRect SenderFrame(QObject* sender) const override;
    QRect Frame() const override { return frameGeometry(); }
    void MoveTo(const QPoint& topLeft) override { move(topLeft); }
    void SetText(const QString& text) override;
    int Minimum() const override;
    int Maximum() const override;
    void SetPosition(int position) override;
    bool Showing() const override { return isVisible(); }
    void BringToFront() override { raise(); }
    void ShowNonModal() override { show(); }
    void CloseWindow() override { hide(); }
    void RepaintNow() override { repaint(); }

    QLabel* Label() const { return FLabel; }
    QProgressBar* Bar() const { return FBar; }

private:
    QWidget* FMainWindow;
    QProgressBar* FBar;
    QLabel* FLabel;
};
