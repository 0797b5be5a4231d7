#include "app/ui/RunProgram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QScreen>
#include <QTimer>

#include "app/InstanceChannel.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/TaskDialog.h"
#include "platform/Dialogs.h"

namespace {
// Tahoma, the default font of text components, comes with Wine's fonts outside fontconfig's folders.
void AddWineFonts()
{
    const QDir wine(QStringLiteral("/usr/share/wine/fonts"));
    for (const QString& name : wine.entryList({QStringLiteral("tahoma*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(wine.filePath(name));
}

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
    // Names of files are made absolute here: the running instance has a working folder of its own.
    const QStringList params = ResolveExistingFiles(CommandLineParameters(argc, argv));
    {
        // A running instance takes the command line over: this process ends before any window of its own.
        TLocalInstanceFinder finder;
        if (ActivateRunningInstance(finder, InstanceClassName, params))
            return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumidesk"));
    QApplication::setApplicationDisplayName(QString());
    AddWineFonts();
    TQtDialogs dialogs;
    TDialogsScope dialogsScope(&dialogs);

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
