/*
 * Shows a translucent picture window and fades it in while the caller waits. ShowLayeredSplash
 * loads the picture, draws the texts, premultiplies the alpha, hands the result to SetPicture and
 * then raises the opacity until alpha reaches 255. TfrmSplash starts its timer on construction;
 * FFading makes the ticks do nothing during the fade, and the first tick after it closes the
 * window.
 */
#include "app/ui/SplashWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "app/Splash.h"
#include "platform/ProgramFolder.h"

TLayeredForm::TLayeredForm(const QString& formClassName, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen),
      FFormClassName(formClassName)
{
    setObjectName(formClassName);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(570, 270);
}

void TLayeredForm::SetPicture(const QImage& picture)
{
    FPicture = picture;
    resize(picture.size());
    // The resize must come first, because rect() is used here: a 570x270 picture on a free area of
    // 1920x1040 at 0,0 goes to 959-284, 519-134, that is 675, 385.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    update();
}

void TLayeredForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode overwrites the pixels with transparency; in the usual mode a transparent fill
    // would change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, FPicture);
}

void TAlphaBlendForm::ShowLayeredSplash(TLayeredForm& form, const QString& resourceName)
{
    QImage picture = LoadPictureResource(resourceName);
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.depth() == 32 && picture.hasAlphaChannel() ? picture.convertToFormat(QImage::Format_ARGB32) : QImage();
    DrawSplashTexts(form.FormClassName(), picture);
    if (!PremultiplyAlpha(picture))
        qFatal("Wrong bitmap format - must be 32 bits/pixel");
    form.SetPicture(picture);
    form.setWindowOpacity(0.0);
    form.show();
    // Fade in: one step per tick of the clock.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = -1;
    int alpha = 0;
    bool first = true;
    while (alpha < 255) {
        if (!first) {
            // Later steps wait for a new 10 ms slot: after a step at 57 ms (slot 5) the next waits
            // for 60 ms or later.
            while (clock.elapsed() / 10 == lastTick)
                QThread::msleep(10);
        }
        first = false;
        lastTick = clock.elapsed() / 10;
        alpha = NextSplashAlpha(alpha);
        form.setWindowOpacity(alpha / 255.0);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

TfrmSplash::TfrmSplash(QWidget* parent) : TLayeredForm(QStringLiteral("TfrmSplash"), parent), Timer1(new QTimer(this))
{
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TfrmSplash::Timer1Timer);
    Timer1->start();
}

void TfrmSplash::Execute()
{
    ProgramVersionText() = ReadProgramVersionText(TProgramFolder::File(QStringLiteral("UpdateVersion.ini")));
    // The timer waits while the picture fades in.
    FFading = true;
    TAlphaBlendForm blend;
    blend.ShowLayeredSplash(*this, QStringLiteral("SPLASH_SCREEN"));
    FFading = false;
}

void TfrmSplash::Timer1Timer()
{
    if (FFading)
        return;
    Timer1->stop();
    close();
}
