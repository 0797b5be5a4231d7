#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumidesk"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral(" Korvanta Lumidesk v.") + QStringLiteral(LUMIDESK_VERSION));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
