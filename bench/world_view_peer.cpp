// The peer of the World View benchmark through X: a Qt program with a line and a
// line edit whose F4 opens a dialog of World View's controls (the window menu,
// the header, 24 rows of place, time, day, difference, night mark and sun, the
// time field with its two step buttons, the day box, Now, Unpin and Close) at
// the size World View takes for the same places: the same font and dialog units,
// the rows' columns as wide as their widest texts, the window widened to show
// them whole and kept on the screen. Escape closes it again. Reports its first
// window's first paint on HORALUX_SHOWN_FD and stays. Not part of Horalux; built
// with the benchmarks only.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "shown_signal.h"

namespace {

// The rows of the benchmark's 24 places at its test clock: place, time, day,
// difference, night mark, sunrise and sunset.
const char* const kRows[][6] = {
    {"Adelaide, Austl.", "7:30PM", "Today", "+9:30 h", "night", "sunrise 7:24AM, sunset 5:16PM"},
    {"Anaheim, CA", "3:00AM", "Today", "-7 h", "night", "sunrise 5:46AM, sunset 8:06PM"},
    {"Austin, TX", "5:00AM", "Today", "-5 h", "night", "sunrise 6:34AM, sunset 8:37PM"},
    {"Benin, Benin", "11:00AM", "Today", "+1 h", "", ""},
    {"Bridgeport, CT", "6:00AM", "Today", "-4 h", "", "sunrise 5:25AM, sunset 8:29PM"},
    {"Chattanooga, TN", "6:00AM", "Today", "-4 h", "night", "sunrise 6:32AM, sunset 8:59PM"},
    {"Council Bluffs, IA", "5:00AM", "Today", "-5 h", "night", "sunrise 5:56AM, sunset 9:00PM"},
    {"District of Columbia, (All Locations)", "6:00AM", "Today", "-4 h", "night", ""},
    {"El Salvador, El Salvador", "4:00AM", "Today", "-6 h", "night",
     "sunrise 5:34AM, sunset 6:29PM"},
    {"Fond du Lac, WI", "5:00AM", "Today", "-5 h", "night", "sunrise 5:17AM, sunset 8:39PM"},
    {"Greely, CO", "4:00AM", "Today", "-6 h", "night", ""},
    {"Indiana, (Mtn.)", "5:00AM", "Today", "-5 h", "night", ""},
    {"Kansas City, MO", "5:00AM", "Today", "-5 h", "night", "sunrise 5:57AM, sunset 8:48PM"},
    {"Las Vegas, NV", "3:00AM", "Today", "-7 h", "night", "sunrise 5:28AM, sunset 8:01PM"},
    {"Madeira Is., Port.", "11:00AM", "Today", "+1 h", "", "sunrise 7:05AM, sunset 9:19PM"},
    {"Minnesota, Minnesota", "5:00AM", "Today", "-5 h", "night", ""},
    {"New Brunswick, Canada", "7:00AM", "Today", "-3 h", "", ""},
    {"Northern Territory, Austl.", "7:30PM", "Today", "+9:30 h", "", ""},
    {"Pennsylvania, Pennsylvania", "6:00AM", "Today", "-4 h", "night", ""},
    {"Raleigh, NC", "6:00AM", "Today", "-4 h", "night", "sunrise 6:03AM, sunset 8:34PM"},
    {"San Marino, San Marino", "12:00PM", "Today", "+2 h", "", "sunrise 5:33AM, sunset 8:56PM"},
    {"Sioux Falls, SD", "5:00AM", "Today", "-5 h", "night", "sunrise 5:51AM, sunset 9:11PM"},
    {"Syracuse, NY", "6:00AM", "Today", "-4 h", "", "sunrise 5:31AM, sunset 8:47PM"},
    {"Tulsa, OK", "5:00AM", "Today", "-5 h", "night", "sunrise 6:12AM, sunset 8:45PM"},
};
constexpr int kColumns = 6;
// The least left edges of the columns after the first, in dialog units, and the
// pixels a column keeps free before the next, and beyond the last.
constexpr int kTabStops[kColumns - 1] = {104, 142, 182, 220, 248};
constexpr int kColumnGap = 6;
constexpr int kRowMargins = 6;
// Where the benchmark has the clock's World View open.
constexpr int kViewLeft = 1000, kViewTop = 600;

QFont DialogFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

// Dialog units in pixels: a quarter of the font's average letter width across, an
// eighth of its line pitch down, rounded to the nearest pixel.
struct Units {
    int baseX = 1, baseY = 1;
    explicit Units(const QFont& font) {
        const int letters = QFontMetrics(font).horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        baseX = std::max(1, (letters / 26 + 1) / 2);
        baseY = std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font).lineSpacing())));
    }
    int X(int units) const { return static_cast<int>(std::lround(units * baseX / 4.0)); }
    int Y(int units) const { return static_cast<int>(std::lround(units * baseY / 8.0)); }
    QRect operator()(int x, int y, int w, int h) const {
        return QRect(X(x), Y(y), X(x + w) - X(x), Y(y + h) - Y(y));
    }
};

// Each column's width in pixels: up to the next tab stop that leaves the widest
// text of the column and the gap free; the last as wide as its widest text and
// the margins.
std::vector<int> ColumnWidths(const QFontMetrics& metrics, const Units& units) {
    int widest[kColumns] = {};
    for (const auto& row : kRows)
        for (int c = 0; c < kColumns; ++c)
            widest[c] = std::max(widest[c], metrics.horizontalAdvance(QString::fromUtf8(row[c])));
    std::vector<int> widths;
    int at = 0;
    for (int c = 0; c < kColumns - 1; ++c) {
        const int fits = at + widest[c] + kColumnGap;
        const int stop = std::max(kTabStops[c], (fits * 4 + units.baseX - 1) / units.baseX);
        const int next = stop * units.baseX / 4;
        widths.push_back(next - at);
        at = next;
    }
    widths.push_back(widest[kColumns - 1] + kRowMargins);
    return widths;
}

void OpenWorldView(QWidget* owner) {
    auto* view = new QDialog(owner);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle("World View");
    auto* bar = new QMenuBar(view);
    bar->setNativeMenuBar(false);
    QMenu* menu = bar->addMenu("&Window");
    menu->addAction("&Restore")->setEnabled(false);
    menu->addAction("Mi&nimize");
    menu->addSeparator();
    QObject::connect(menu->addAction("&Close"), &QAction::triggered, view, &QDialog::reject);
    const int top = bar->sizeHint().height();

    const Units u(view->font());
    auto* rows = new QTreeWidget(view);
    rows->setColumnCount(kColumns);
    rows->setHeaderHidden(true);
    rows->setRootIsDecorated(false);
    rows->setUniformRowHeights(true);
    rows->setIndentation(0);
    rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    rows->setTextElideMode(Qt::ElideNone);
    const std::vector<int> widths = ColumnWidths(QFontMetrics(view->font()), u);
    int rowWidth = 0;
    for (int c = 0; c < kColumns; ++c) {
        rows->setColumnWidth(c, widths[c]);
        rowWidth += widths[c];
    }
    QList<QTreeWidgetItem*> items;
    for (const auto& row : kRows) {
        QStringList texts;
        for (const char* text : row)
            texts << QString::fromUtf8(text);
        items << new QTreeWidgetItem(texts);
    }
    rows->addTopLevelItems(items);
    rows->setCurrentItem(items.front());

    // Wider than the template by what the rows need beyond its row width.
    const QRect list = u(7, 33, 244, 88);
    const int shownRow = list.width() - 2 * rows->frameWidth() -
                         view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, rows);
    const int wider = std::max(0, rowWidth - shownRow);
    const auto place = [top, wider](QWidget* w, QRect r, bool right = false, bool grow = false) {
        r.translate(right ? wider : 0, top);
        if (grow)
            r.setWidth(r.width() + wider);
        w->setGeometry(r);
    };

    auto* header = new QLabel("Now", view);
    header->setAlignment(Qt::AlignCenter);
    header->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    place(header, u(7, 7, 244, 10), false, true);
    const auto label = [view](const char* text, QWidget* buddy) {
        auto* l = new QLabel(text, view);
        l->setBuddy(buddy);
        return l;
    };
    place(label("&Places:", rows), u(7, 23, 30, 8));
    place(rows, list, false, true);
    auto* time = new QLineEdit("10:00AM", view);
    place(label("Time &here:", time), u(7, 128, 38, 8));
    time->setMaxLength(12);
    place(time, u(46, 126, 40, 12));
    place(new QPushButton("+", view), u(87, 126, 10, 6));
    place(new QPushButton("-", view), u(87, 132, 10, 6));
    auto* day = new QComboBox(view);
    place(label("&Day:", day), u(100, 128, 21, 8));
    // The week before today and today, as World View's first picture holds them.
    const QDate today(1995, 7, 4);
    for (int i = -7; i <= 0; ++i)
        day->addItem(QLocale::c().toString(today.addDays(i), "ddd d MMM yyyy") +
                     (i == 0 ? " (today)" : ""));
    day->setCurrentIndex(7);
    place(day, u(122, 126, 94, 12));
    place(new QPushButton("&Now", view), u(220, 125, 31, 14), true);
    place(new QPushButton("&Unpin", view), u(148, 147, 50, 14), true);
    auto* close = new QPushButton("&Close", view);
    place(close, u(201, 147, 50, 14), true);
    QObject::connect(close, &QPushButton::clicked, view, &QDialog::reject);

    const QSize size(u.X(258) + wider, top + u.Y(168));
    bar->setGeometry(0, 0, size.width(), top);
    view->setFixedSize(size);
    rows->setFocus();
    // Kept whole on the screen, as World View keeps itself.
    const QRect screen = view->screen()->geometry();
    view->move(std::max(screen.left(), std::min(kViewLeft, screen.right() + 1 - size.width())),
               std::max(screen.top(), std::min(kViewTop, screen.bottom() + 1 - size.height())));
    view->show();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setFont(DialogFont());
    // The grey of a classic desktop, rows included.
    QPalette grey = QApplication::palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        grey.setColor(role, QColor(192, 192, 192));
    QApplication::setPalette(grey);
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
