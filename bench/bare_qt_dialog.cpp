// The yardstick for start-up measurements: a bare Qt program that shows one empty
// dialog, reports its first paint and quits. Not part of Horalux; built with the
// benchmarks only.
#include <QApplication>
#include <QDialog>

#include "shown_signal.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.resize(330, 210);
    new ShownSignal(&dialog);
    dialog.show();
    return app.exec();
}
