/*
 * Implements the small always-on-top progress window, whose bar and label are set by the code that
 * reports progress.
 */
#include "app/ui/ProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmProgress::TfrmProgress(QWidget* mainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , FMainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmProgress"));
    setFixedSize(248, 60);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    FBar = new QProgressBar(this);
    FBar->setRange(0, 100);
    FBar->setTextVisible(false);
    FLabel = new QLabel(this);
    layout->addWidget(FBar);
    layout->addWidget(FLabel);
}

// Without a sender the main window is used. A sender that is no widget, or no main window, gives
// an empty rectangle.
QRect TfrmProgress::SenderFrame(QObject* sender) const
{
    QWidget* w = sender ? qobject_cast<QWidget*>(sender) : FMainWindow;
    if (!w)
        return {};
    return w->window()->frameGeometry();
}

// The label is repainted at once, because a long task may not return to the event loop to paint
// it.
void TfrmProgress::SetText(const QString& text)
{
    FLabel->setText(text);
    FLabel->repaint();
}

int TfrmProgress::Minimum() const
{
    return FBar->minimum();
}

int TfrmProgress::Maximum() const
{
    return FBar->maximum();
}

void TfrmProgress::SetPosition(int position)
{
    FBar->setValue(position);
}
