// bench_startup's yardstick: the least a program with a main window and a
// menu bar does before that window is on the screen.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Datei"))->addAction(QStringLiteral("Beenden"), &app, &QApplication::quit);
    window.resize(600, 400);
    window.show();
    return app.exec();
}
