/*
 * Each report drives the installed window through its interface: centre over the sender's frame,
 * set text and bar, show or raise, then repaint or close. The recording window updates its own
 * state as it logs, so these decisions work without a screen.
 */
#include "app/Progress.h"

#include <algorithm>

namespace {
// Returns a reference so the setter can write the pointer; nothing here deletes the window, so it
// must outlive its installation.
IProgressWindow*& Installed()
{
    static IProgressWindow* window = nullptr;
    return window;
}
} // namespace

IProgressWindow* ProgressWindow()
{
    return Installed();
}

void SetProgressWindow(IProgressWindow* window)
{
    Installed() = window;
}

void CenterOverForm(IProgressWindow& window, const QRect& form)
{
    if (form.isEmpty())
        return;
    // With a form at left 100, 800 wide, and a window 248 wide, left becomes 100 + 552 / 2 = 376.
    QRect own = window.Frame();
    QPoint topLeft = own.topLeft();
    // Integer division toward zero, as C++ divides.
    if (form.width() > own.width())
        topLeft.setX(form.left() + (form.width() - own.width()) / 2);
    if (form.height() > own.height())
        topLeft.setY(form.top() + (form.height() - own.height()) / 2);
    if (topLeft != own.topLeft())
        window.MoveTo(topLeft);
}

void ReportProgress(const QString& text, int percent, QObject* sender)
{
    IProgressWindow* window = ProgressWindow();
    if (!window)
        return;
    percent = std::clamp(percent, 0, 100);
    CenterOverForm(*window, window->SenderFrame(sender));
    window->SetText(text);
    // Multiplying before dividing keeps the fraction: 55 percent of 0 to 200 gives 11000 / 100 =
    // 110.
    window->SetPosition(window->Minimum() + percent * (window->Maximum() - window->Minimum()) / 100);
    if (window->Showing())
        window->BringToFront();
    else
        window->ShowNonModal();
    // Asked again because the window may have just been shown: a first report of 100 shows it,
    // then closes it.
    if (window->Showing() && percent == 100)
        window->CloseWindow();
    else
        window->RepaintNow();
}

void TRecordingProgressWindow::MoveTo(const QPoint& p)
{
    Bounds.moveTopLeft(p);
    Steps << QStringLiteral("move:%1,%2").arg(p.x()).arg(p.y());
}

void TRecordingProgressWindow::SetText(const QString& text)
{
    Text = text;
    Steps << QStringLiteral("text:") + text;
}

void TRecordingProgressWindow::SetPosition(int position)
{
    Position = position;
    Steps << QStringLiteral("position:%1").arg(position);
}

void TRecordingProgressWindow::ShowNonModal()
{
    IsShowing = true;
    Steps << QStringLiteral("show");
}

void TRecordingProgressWindow::CloseWindow()
{
    IsShowing = false;
    Steps << QStringLiteral("close");
}
