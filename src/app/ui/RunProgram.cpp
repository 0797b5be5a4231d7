#include "app/ui/RunProgram.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTimer>

#include "app/InstanceChannel.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashWindow.h"

namespace {
QStringList CommandLineParameters(int argc, char** argv)
{
    QStringList params;
    for (int i = 1; i < argc; ++i)
        params << QFile::decodeName(argv[i]);
    return params;
}

// For the window checks of the test suite: a picture of the screen once the main window is up, then the end.
void ArrangeTestScreenshot(TfrmMain& window)
{
    QString target = qEnvironmentVariable("LUMIDESK_TEST_SCREENSHOT");
    if (target.isEmpty())
        return;
    QObject::connect(&window, &TfrmMain::FirstShown, &window, [&window, target] {
        QTimer::singleShot(500, &window, [&window, target] {
            QScreen* screen = window.screen();
            QPixmap shot = screen ? screen->grabWindow(0) : window.grab();
            if (shot.isNull())
                shot = window.grab();
            shot.save(target, "PNG");
            QCoreApplication::exit(0);
        });
    });
}
} // namespace

int RunProgram(int& argc, char** argv)
{
    const QStringList params = CommandLineParameters(argc, argv);
    {
        // A running instance takes the command line over: this process ends before any window of its own.
        TLocalInstanceFinder finder;
        if (ActivateRunningInstance(finder, InstanceClassName, params))
            return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumidesk"));
    QApplication::setApplicationDisplayName(QString());

    auto* splash = new TfrmSplash;
    splash->Execute();
    int result = 0;
    {
        TfrmMain window(params);
        window.show();
        delete splash;
        ArrangeTestScreenshot(window);
        result = app.exec();
    }
    return result;
}
