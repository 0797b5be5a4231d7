#include "app/ui/RunProgram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLockFile>
#include <QScreen>
#include <QTimer>
#include <memory>

#include <memory>

#include "app/InstanceChannel.h"
#include "app/StartUp.h"
#include "app/ui/MainWindow.h"
#include "app/ui/SplashWindow.h"
#include "app/ui/TaskDialog.h"
#include "platform/Dialogs.h"
#include "project_settings/CatalogueReport.h"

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
    // One designer per user: the lock is taken before the socket is made, and held until the process ends. A
    // running instance takes the command line over: this process ends before any window of its own.
    const QString lockName = InstanceLockName(InstanceClassName);
    std::unique_ptr<QLockFile> lock = lockName.isEmpty() ? nullptr : std::make_unique<QLockFile>(lockName);
    TInstanceStart start = TInstanceStart::Designer;
    {
        TLocalInstanceFinder finder;
        start = StartSingleInstance(lock.get(), finder, InstanceClassName, params, 60000);
        if (start == TInstanceStart::HandedOver)
            return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumidesk"));
    QApplication::setApplicationDisplayName(QString());
    AddWineFonts();
    TQtDialogs dialogs;
    TDialogsScope dialogsScope(&dialogs);
    if (start == TInstanceStart::TimedOut || start == TInstanceStart::LockBlocked) {
        TTaskDialogSpec spec;
        spec.Title = QStringLiteral("Lumidesk");
        if (start == TInstanceStart::TimedOut) {
            spec.Instruction = QStringLiteral("Lumidesk is already starting");
            spec.Content = QStringLiteral("Another start of Lumidesk has not come up within a minute. Wait until its "
                                          "window shows, then try again.");
        } else {
            // The lock names no program, and yet something keeps it: no other designer can be said to start.
            spec.Instruction = QStringLiteral("Lumidesk cannot take its lock file");
            spec.Content = QStringLiteral("The file that keeps Lumidesk to one window names no running program and "
                                          "could not be replaced. Delete it, then start Lumidesk again.");
            spec.ExpandedText = lockName;
        }
        spec.MainIcon = TTaskIcon::Error;
        dialogs.ShowTaskDialog(spec);
        return 1;
    }

    auto* splash = new TfrmSplash;
    splash->Execute();
    int result = 0;
    {
        // The windows and lists read the controller catalogue many times as they come up: one message at most
        // says it is missing.
        auto catalogueOnce = std::make_unique<TCatalogueReportedOnce>();
        TfrmMain window(params);
        QObject::connect(&window, &TfrmMain::FirstShown, &window, [&catalogueOnce] { catalogueOnce.reset(); });
        window.show();
        delete splash;
        ArrangeTestScreenshot(window);
        result = app.exec();
    }
    return result;
}
