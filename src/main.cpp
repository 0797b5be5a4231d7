/*
 * Starts the Qt application, hands the dialogs and the progress window to the rest of the program,
 * and runs the event loop until it ends. The objects live on the stack of main, so they go in
 * reverse order, the application last.
 */
#include "app/HelpViewer.h"
#include "app/Progress.h"
#include "app/Settings.h"
#include "app/ui/ProgressWindow.h"
#include "app/ui/TaskDialog.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMainWindow>

namespace {
// Tahoma, the default font of text components, comes with Wine's fonts outside fontconfig's folders.
void AddWineFonts()
{
    const QDir wine(QStringLiteral("/usr/share/wine/fonts"));
    for (const QString& name : wine.entryList({QStringLiteral("tahoma*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(wine.filePath(name));
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumidesk"));
    // Needs the QApplication above, since fonts can only be registered once it exists.
    AddWineFonts();

    TQtDialogs dialogs;
    TDialogsScope dialogsScope(&dialogs);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral(" Korvanta Lumidesk v.") + QStringLiteral(LUMIDESK_VERSION));
    window.resize(1024, 700);

    TfrmProgress progress(&window);
    SetProgressWindow(&progress);

    auto* help = new QAction(QStringLiteral("Help"), &window);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(help, &QAction::triggered, [] { THelpViewer::ShowTableOfContents(); });
    // The action sits in no menu, so F1 works only because the window itself holds it.
    window.addAction(help);

    window.show();
    const int result = app.exec();
    // Cleared while progress still exists, so no pointer to a destroyed window remains.
    SetProgressWindow(nullptr);
    FreeProgramSettings();
    return result;
}
