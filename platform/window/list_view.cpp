#include "platform/window/list_view.h"
#include "platform/window/accessibility_internal.h"
#include "platform/window/gdi_internal.h"
#include "platform/window/text_boundary_internal.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

ListView::ListView(QWidget* parent, const EntryList& entries, Host* host, WindowObject* window)
    : QAbstractScrollArea(parent), entries_(entries), host_(host), window_(window) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
}

// At least 1, because the row height is a divisor below.
int ListView::RowHeight() const {
    return std::max(1, fontMetrics().height());
}

// Whole rows only: a viewport of 100 pixels with rows of 15 gives 6, though part of a seventh
// shows.
int ListView::VisibleRows() const {
    return std::max(1, viewport()->height() / RowHeight());
}

int ListView::Top() const {
    return verticalScrollBar()->value();
}

// The bar clamps to its range, which may still be the old one while an update is queued, so
// Refresh comes first. With 50 entries and 10 visible, asking for row 45 gives 40.
void ListView::SetTop(int row) {
    Refresh();
    verticalScrollBar()->setValue(std::max(0, row));
}

void ListView::SetSelection(int row) {
    if (row < -1 || row >= entries_.Count())
        row = -1;
    if (row == selection_)
        return;
    const int old = selection_;
    selection_ = row;
    // Only the rows whose look changes are drawn again: the one left, the one
    // chosen, and with the focus and no selection the first row in view, which
    // then shows the focus.
    for (const int changed : {old, row, hasFocus() && (old < 0 || row < 0) ? Top() : -1})
        if (changed >= 0)
            viewport()->update(RowRect(changed));
    wl::AnnounceListSelection(this);
}

// Moves no further than needed. With rows 10 to 14 in view, row 12 changes nothing, row 9 becomes
// the top, and row 15 makes the top 11.
void ListView::ScrollTo(int row, bool toTop) {
    if (row < 0)
        return;
    Refresh();
    int top = Top();
    int visible = VisibleRows();
    if (toTop)
        SetTop(row);
    else if (row < top)
        SetTop(row);
    else if (row >= top + visible)
        SetTop(row - visible + 1);
}

QRect ListView::RowRect(int row) const {
    int h = RowHeight();
    return QRect(0, (row - Top()) * h, viewport()->width(), h);
}

QRect ListView::SizedRowRect(int row) const {
    const int frame = frameWidth();
    const int h = RowHeight();
    int width = this->width() - 2 * frame;
    if (entries_.Count() * h > this->height() - 2 * frame)
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return QRect(frame, frame + (row - Top()) * h, std::max(0, width), h);
}

// With top row 10 and rows of 15 pixels, y = 35 is row 12. The empty space below the last entry
// gives -1.
int ListView::RowAt(int y) const {
    int row = Top() + y / RowHeight();
    return row < entries_.Count() ? row : -1;
}

// An entry inserted at the selected row pushes that row down, so equality counts: selection 3 with
// an insertion at 3 becomes 4.
void ListView::InsertedAt(int position) {
    if (selection_ >= position)
        ++selection_;
    Changed();
}

// Removing the selected entry leaves nothing selected and does not pass the selection to a
// neighbour. Selection 5 with a removal at 2 becomes 4.
void ListView::RemovedAt(int position) {
    if (selection_ == position)
        selection_ = -1;
    else if (selection_ > position)
        --selection_;
    Changed();
}

void ListView::Cleared() {
    selection_ = -1;
    Changed();
    verticalScrollBar()->setValue(0);
}

void ListView::Replaced(int selection) {
    selection_ = selection;
    Changed();
}

void ListView::Changed() {
    // Tens of thousands of additions in a row ask for one refresh.
    if (pending_)
        return;
    // The queued call is bound to this view, so Qt drops it if the view is destroyed first. A
    // direct Refresh clears the flag, after which a further change may queue a second call; that
    // one merely repeats the work.
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            Refresh();
            wl::AnnounceListRows(this);
        },
        Qt::QueuedConnection);
}

void ListView::Refresh() {
    pending_ = false;
    // The last top row that still fills the view: 50 entries with 10 visible give 40. A list that
    // fits gives 0, and the bar is then not needed.
    int maxTop = std::max(0, entries_.Count() - VisibleRows());
    QScrollBar* bar = verticalScrollBar();
    if (bar->maximum() != maxTop)
        bar->setRange(0, maxTop);
    bar->setPageStep(VisibleRows());
    viewport()->update();
}

void ListView::SetTabStops(std::vector<int> pixels) {
    tabStops_ = std::move(pixels);
    viewport()->update();
}

// Falls back to the entry's text when there are no names, the names are fewer than the rows, or
// this one is empty.
QString ListView::SpokenRow(int row) const {
    if (names_ && row >= 0 && row < static_cast<int>(names_->size()) && !(*names_)[row].empty())
        return wl::ToQ((*names_)[row]);
    return wl::ToQ(entries_.Text(row));
}

namespace {

// The laid-out column texts of every list, by font, text and width: a list whose
// rows change every minute (a time among texts that stay) lays out only what
// changed, and a list opened again (World View) finds its rows laid out.
// Emptied when the application object goes, before the fonts the texts hold.
QHash<QString, QStaticText> keptParts;
bool partsKept = false;

QHash<QString, QStaticText>& Parts() {
    if (!partsKept) {
        partsKept = true;
        qAddPostRoutine([] {
            keptParts.clear();
            partsKept = false;
        });
    }
    return keptParts;
}

} // namespace

// The tab-separated parts of a row of `width` pixels: each part, the offset of
// its tab stop and the width it has before the next column begins.
std::vector<ListView::Column> ListView::Columns(const QString& label, int width) const {
    std::vector<Column> out;
    const int columns = static_cast<int>(tabStops_.size());
    int column = 0;
    qsizetype from = 0;
    while (from <= label.size()) {
        qsizetype tab = label.indexOf(QLatin1Char('\t'), from);
        if (tab < 0)
            tab = label.size();
        const int left = column == 0 ? 0 : tabStops_[column - 1];
        const int right = column < columns ? tabStops_[column] - 4 : width;
        if (tab > from && left < right)
            out.push_back({label.mid(from, tab - from), left, right - left});
        from = tab + 1;
        if (column < columns)
            ++column;
    }
    return out;
}

// Each part at its tab stop, cut short where the next column begins. The parts
// are laid out once and kept: a list whose rows change every minute (a time among
// texts that stay) lays out only what changed.
void ListView::DrawColumns(QPainter& painter, const QRect& r, const QString& label) {
    const QFontMetrics metrics = fontMetrics();
    const int top = r.top() + (r.height() - metrics.height()) / 2;
    for (const Column& c : Columns(label, r.width()))
        painter.drawStaticText(QPoint(r.left() + c.left, top), Part(c.text, c.width));
}

std::vector<QString> ListView::ShownColumns(int row) const {
    std::vector<QString> shown;
    if (row < 0 || row >= entries_.Count())
        return shown;
    const QString label = wl::ToQ(entries_.Text(row));
    const int width = RowRect(row).adjusted(2, 0, -2, 0).width();
    for (const Column& c : Columns(label, width))
        shown.push_back(fontMetrics().elidedText(c.text, Qt::ElideRight, c.width));
    return shown;
}

const QStaticText& ListView::Part(const QString& text, int width) {
    QHash<QString, QStaticText>& parts = Parts();
    const QString key = wl::FontKey(font()) + QChar(0) + text + QChar(0) + QString::number(width);
    auto it = parts.constFind(key);
    if (it != parts.constEnd())
        return *it;
    if (parts.size() > 4096)
        parts.clear();
    QStaticText part(fontMetrics().elidedText(text, Qt::ElideRight, width));
    part.setTextFormat(Qt::PlainText);
    part.prepare(QTransform(), font());
    return *parts.insert(key, part);
}

void ListView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // Only the rows the region to draw touches.
    const QRect area = event->rect() & viewport()->rect();
    HDC dc = wl::CreatePaintDC(window_, &painter, QPoint(0, 0));
    HBRUSH answer = host_->Background(dc);
    QBrush background;
    if (!answer || !wl::BrushToQBrush(answer, background))
        background = palette().base();
    painter.fillRect(area, background);
    painter.setFont(font());
    const int h = RowHeight();
    const int first = Top();
    const int last = std::min(entries_.Count(), first + area.bottom() / h + 1);
    for (int row = first + std::max(0, area.top()) / h; row < last; ++row) {
        QRect r = RowRect(row);
        std::string_view text = entries_.Text(row);
        const QString label = wl::ToQ(text);
        if (row == selection_) {
            painter.fillRect(r, palette().highlight());
            painter.setPen(palette().highlightedText().color());
        } else {
            painter.setPen(palette().text().color());
        }
        if (tabStops_.empty()) {
            painter.drawText(r.adjusted(2, 0, -2, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, label);
        } else {
            DrawColumns(painter, r.adjusted(2, 0, -2, 0), label);
        }
    }
    // A list with the focus shows it on its current row (the first one in view
    // while nothing is selected).
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = RowRect(selection_ >= 0 ? selection_ : first);
        focus.backgroundColor =
            selection_ >= 0 ? palette().highlight().color() : background.color();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    wl::FreeDC(dc);
}

// The focus shows on one row only (the current one, else the first in view):
// only that row is drawn again when it comes or goes.
void ListView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update(RowRect(selection_ >= 0 ? selection_ : Top()));
}

void ListView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update(RowRect(selection_ >= 0 ? selection_ : Top()));
}

void ListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    int row = RowAt(static_cast<int>(event->position().y()));
    if (row >= 0)
        host_->RowClicked(row, false);
}

// Qt delivers the first press of a double click as an ordinary press, so the host has already
// heard RowClicked with false.
void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    int row = RowAt(static_cast<int>(event->position().y()));
    if (row >= 0)
        host_->RowClicked(row, true);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    const int count = entries_.Count();
    if (count == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // May be -1, with nothing selected: Up and Down then both lead to row 0.
    int row = selection_;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(count - 1, row + 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(0, row - VisibleRows());
        break;
    case Qt::Key_PageDown:
        // Counts from row 0 when nothing is selected, so with 5 visible rows the first Page Down
        // goes to row 5, not 4.
        row = std::min(count - 1, std::max(0, row) + VisibleRows());
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = count - 1;
        break;
    default: {
        // A character moves to the next entry that begins with it.
        QString text = event->text();
        if (text.size() == 1 && text[0].isPrint() && wl::FirstUnstorable(text) == 0) {
            // The search starts after the selected row, so the same letter typed again moves on
            // from it. With nothing found, the key goes to the base class.
            int found = entries_.FindPrefix(wl::FromQ(text), selection_ + 1);
            if (found >= 0) {
                row = found;
                break;
            }
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    }
    // Reported even if the row is the one already selected, such as Up on row 0. The view neither
    // selects nor scrolls here; that is up to the host.
    host_->RowChosenByKey(row);
}

void ListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A taller view has a lower last top row: with 50 entries, going from 10 to 20 visible rows
    // moves it from 40 to 30.
    Refresh();
}

// Rows are placed from the bar's value at paint time, so a repaint is all that scrolling takes.
void ListView::scrollContentsBy(int, int) {
    viewport()->update();
}
