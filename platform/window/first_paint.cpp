/*
 * Tells a caller once that a window's widget has been painted, or that it went before that. Both
 * public functions go through Watch, which hangs a FirstPaintWatch on the widget; the watch is the
 * widget's child and is deleted with it. ReportFirstPaint uses both outcomes to settle a
 * descriptor, WhenFirstPainted just the first.
 */
#include "platform/window/first_paint.h"

#include <QEvent>
#include <QObject>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/window/window_internal.h"

namespace {

// Watches a widget for its first paint event. The call waits until the event
// loop is back, that is until the whole frame has been painted and flushed.
class FirstPaintWatch : public QObject {
  public:
    FirstPaintWatch(QWidget* widget, std::function<void()> painted, std::function<void()> gone)
        : QObject(widget), painted_(std::move(painted)), gone_(std::move(gone)) {
        widget->installEventFilter(this);
    }
    // Still set when the queued call has not run, even if the paint event came: Qt drops calls
    // queued for a deleted object, so the loss is reported here.
    ~FirstPaintWatch() override {
        if (gone_)
            gone_();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && painted_) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    auto painted = std::move(painted_);
                    // Cleared before the call, so that painted_ and gone_ never both run.
                    gone_ = nullptr;
                    painted();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> painted_;
    std::function<void()> gone_;
};

void Watch(HWND window, std::function<void()> painted, std::function<void()> gone) {
    if (!wl::Live(window) || !window->control || !window->control->Widget()) {
        if (gone)
            gone();
        return;
    }
    new FirstPaintWatch(window->control->Widget(), std::move(painted), std::move(gone));
}

} // namespace

void WhenFirstPainted(HWND window, std::function<void()> painted) {
    Watch(window, std::move(painted), nullptr);
}

void ReportFirstPaint(HWND window) {
    static bool watching = false;
    const char* value = std::getenv("HORALUX_SHOWN_FD");
    if (watching || !value || !*value)
        return;
    char* end = nullptr;
    long number = std::strtol(value, &end, 10);
    // Rejects trailing text such as "5x"; an overflowing number comes back as LONG_MAX and fails
    // the range.
    if (*end != '\0' || number < 3 || number > 1024)
        return;
    const int descriptor = static_cast<int>(number);
    if (fcntl(descriptor, F_SETFD, FD_CLOEXEC) < 0)
        return; // not an open descriptor
    watching = true;
    // Either callback closes the descriptor, so the reader gets 'p' and then end of file, or end
    // of file alone.
    Watch(
        window,
        [descriptor] {
            const char byte = 'p';
            while (write(descriptor, &byte, 1) < 0 && errno == EINTR) {
            }
            close(descriptor);
        },
        [descriptor] { close(descriptor); });
}
