// The peer of the keystroke benchmark through X: a Qt program with a line above
// a line edit over a list of 49,140 rows (the largest search list), sorted without
// regard to case. A typed text makes the list jump to its first row that begins
// with it and the line name that row; an empty field empties the line and leaves
// the list as it is. Reports the line's first paint like the clock (on
// HORALUX_SHOWN_FD) and stays. Not part of Horalux; built with the benchmarks only.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "shown_signal.h"

namespace {

// Three rows a place (name first, region first, code first), as the search list.
QStringList Rows() {
    static const char* const kRegions[] = {"California", "Ontario", "New South Wales", "Bavaria",
                                           "Hokkaido",   "Texas",   "Queensland",      "Brittany"};
    QStringList rows;
    rows.reserve(49140);
    for (int i = 0; i < 16380; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "%c%c%s #%d", 'A' + (i * 7) % 26, 'a' + (i * 11) % 26,
                      (i % 3) ? "ville" : "burg", i / 26);
        const QString n = name, r = kRegions[i % 8], c = QString::number(200 + (i * 37) % 800);
        rows << n + ", " + r + " (" + c + ")" << r + ", " + n + " (" + c + ")"
             << c + " " + n + ", " + r;
    }
    rows.sort(Qt::CaseInsensitive);
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.resize(330, 260);
    auto* line = new QLabel("The time in Albany, NY is 2:00PM", &dialog);
    line->setGeometry(10, 10, 310, 24);
    auto* edit = new QLineEdit(&dialog);
    edit->setGeometry(10, 40, 310, 24);
    auto* list = new QListWidget(&dialog);
    list->setGeometry(10, 70, 310, 180);
    list->setUniformItemSizes(true);
    const QStringList rows = Rows();
    list->addItems(rows);
    std::vector<QString> folded;
    folded.reserve(static_cast<std::size_t>(rows.size()));
    for (const QString& r : rows)
        folded.push_back(r.toCaseFolded());
    QObject::connect(edit, &QLineEdit::textEdited, line, [&](const QString& text) {
        if (text.isEmpty()) {
            line->clear();
            return;
        }
        const QString key = text.toCaseFolded();
        auto at = std::lower_bound(folded.begin(), folded.end(), key);
        if (at == folded.end() || !at->startsWith(key))
            return;
        const int row = static_cast<int>(at - folded.begin());
        list->setCurrentRow(row);
        list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
        line->setText("The time in " + rows[row] + " is 10:00AM");
    });
    new ShownSignal(line, false);
    dialog.show();
    return app.exec();
}
