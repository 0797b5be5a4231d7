#pragma once
// Progress of long work (importing and removing resources, loading): ReportProgress shows the progress
// window over the window that works, sets its text and bar, and closes it at 100. The window itself (a
// borderless 248 x 60 window with a bar and a label) lives in the window library and is installed with
// SetProgressWindow; tests install TRecordingProgressWindow.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;
    // Frame (left, top, width, height) of the window that works; sender nullptr means the main window.
    // An empty rectangle when the sender is no window.
    virtual QRect SenderFrame(QObject* sender) const = 0;
    virtual QRect Frame() const = 0;
    virtual void MoveTo(const QPoint& topLeft) = 0;
    // The label's text, repainted at once.
    virtual void SetText(const QString& text) = 0;
    virtual int Minimum() const { return 0; }
    virtual int Maximum() const { return 100; }
    virtual void SetPosition(int position) = 0;
    virtual bool Showing() const = 0;
    virtual void BringToFront() = 0;
    virtual void ShowNonModal() = 0;
    virtual void CloseWindow() = 0;
    virtual void RepaintNow() = 0;
};

// The installed progress window; nullptr (reports do nothing) until one is set.
IProgressWindow* ProgressWindow();
void SetProgressWindow(IProgressWindow* window);

// Places the window over the form: centred on each side on which the form is larger, else unmoved.
void CenterOverForm(IProgressWindow& window, const QRect& form);

// Text, percent (0 to 100) and the window that works (nullptr: the main window).
void ReportProgress(const QString& text, int percent, QObject* sender = nullptr);

// A progress window without a screen, for tests: records every step.
class TRecordingProgressWindow : public IProgressWindow {
public:
    QRect Bounds{0, 0, 248, 60};
    QRect MainFrame;   // what SenderFrame gives for nullptr
    QRect OtherFrame;  // what it gives for any other sender
    QString Text;
    int Position = 0;
    bool IsShowing = false;
    QStringList Steps; // "text:..", "position:n", "front", "show", "close", "repaint", "move:x,y"

    QRect SenderFrame(QObject* sender) const override { return sender ? OtherFrame : MainFrame; }
    QRect Frame() const override { return Bounds; }
    void MoveTo(const QPoint& p) override;
    void SetText(const QString& text) override;
    void SetPosition(int position) override;
    bool Showing() const override { return IsShowing; }
    void BringToFront() override { Steps << QStringLiteral("front"); }
    void ShowNonModal() override;
    void CloseWindow() override;
    void RepaintNow() override { Steps << QStringLiteral("repaint"); }
};
