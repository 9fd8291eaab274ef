// The yardstick for start-up measurements: a bare Qt program that shows one empty
// dialog, lets it paint once, and quits. Not part of Horalux; built with the
// benchmarks only.
#include <QApplication>
#include <QDialog>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.resize(330, 210);
    dialog.show();
    QTimer::singleShot(0, &app, [&] {
        dialog.repaint();
        app.quit();
    });
    return app.exec();
}
