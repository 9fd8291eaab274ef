// The peer of the World View benchmark through X: a Qt program with a line and a
// line edit whose F4 opens a dialog of World View's controls (header, 24 rows of
// place, time, day and difference, the time field with its two step buttons, the
// day box, Now, the status line, Unpin and Close); Escape closes it again. Reports
// its first window's first paint on HORALUX_SHOWN_FD and stays. Not part of
// Horalux; built with the benchmarks only.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTime>

#include "shown_signal.h"

namespace {

// Dialog units of World View's template in pixels, at the dialog font's base
// units (about 6 x 14 pixels).
QRect Units(int x, int y, int w, int h) {
    return QRect(x * 6 / 4, y * 14 / 8, w * 6 / 4, h * 14 / 8);
}

void OpenWorldView(QWidget* owner) {
    auto* view = new QDialog(owner);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle("World View");
    view->resize(Units(0, 0, 258, 168).size());
    (new QLabel("Now", view))->setGeometry(Units(7, 7, 244, 10));
    (new QLabel("&Places:", view))->setGeometry(Units(7, 23, 30, 8));
    auto* rows = new QListWidget(view);
    rows->setGeometry(Units(7, 33, 244, 88));
    const QTime now = QTime::currentTime();
    for (int i = 0; i < 24; ++i)
        rows->addItem(QString("Place %1\t%2\t%3\t%4 h")
                          .arg(i + 1)
                          .arg(now.addSecs(i * 3600).toString("h:mmAP"))
                          .arg(i < 14 ? "Today" : "Tomorrow")
                          .arg(i - 8));
    (new QLabel("Time &here:", view))->setGeometry(Units(7, 128, 38, 8));
    (new QLineEdit(view))->setGeometry(Units(46, 126, 40, 12));
    (new QPushButton("+", view))->setGeometry(Units(87, 126, 10, 6));
    (new QPushButton("-", view))->setGeometry(Units(87, 132, 10, 6));
    (new QLabel("&Day:", view))->setGeometry(Units(103, 128, 18, 8));
    auto* day = new QComboBox(view);
    day->addItems({"Yesterday", "Today", "Tomorrow"});
    day->setCurrentIndex(1);
    day->setGeometry(Units(122, 126, 94, 12));
    (new QPushButton("&Now", view))->setGeometry(Units(220, 125, 31, 14));
    (new QLabel("", view))->setGeometry(Units(7, 148, 136, 16));
    (new QPushButton("&Unpin", view))->setGeometry(Units(148, 147, 50, 14));
    auto* close = new QPushButton("&Close", view);
    close->setGeometry(Units(201, 147, 50, 14));
    QObject::connect(close, &QPushButton::clicked, view, &QDialog::reject);
    rows->setFocus();
    // Where the benchmark has the clock's World View open.
    view->move(1000, 600);
    view->show();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog clock;
    clock.resize(330, 210);
    auto* edit = new QLineEdit(&clock);
    edit->setGeometry(10, 40, 300, 24);
    auto* line = new QLabel("The time in Albany, NY is 2:00PM", &clock);
    line->setGeometry(10, 120, 300, 24);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), &clock);
    QObject::connect(f4, &QShortcut::activated, &clock, [&clock] { OpenWorldView(&clock); });
    new ShownSignal(line, false);
    clock.show();
    return app.exec();
}
