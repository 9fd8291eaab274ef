#include "platform/window/first_paint.h"

#include <QEvent>
#include <QObject>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/window/window_internal.h"

namespace {

// Watches the widget for its first paint event. The report waits until the
// event loop is back, that is until the whole frame has been painted and
// flushed; if the widget goes first (the window closed while painting), the
// report goes with it.
class FirstPaintReport : public QObject {
  public:
    FirstPaintReport(QWidget* widget, int descriptor) : QObject(widget), descriptor_(descriptor) {
        widget->installEventFilter(this);
    }
    ~FirstPaintReport() override {
        if (painted_)
            Report();
        else if (descriptor_ >= 0)
            close(descriptor_);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QMetaObject::invokeMethod(
                this, [this] { Report(); }, Qt::QueuedConnection);
        }
        return false;
    }

  private:
    void Report() {
        if (descriptor_ < 0)
            return;
        const char byte = 'p';
        while (write(descriptor_, &byte, 1) < 0 && errno == EINTR) {
        }
        close(descriptor_);
        descriptor_ = -1;
    }

    int descriptor_;
    bool painted_ = false;
};

} // namespace

void ReportFirstPaint(HWND window) {
    static bool watching = false;
    const char* value = std::getenv("HORALUX_SHOWN_FD");
    if (watching || !value || !*value || !wl::Live(window) || !window->control)
        return;
    char* end = nullptr;
    long descriptor = std::strtol(value, &end, 10);
    if (*end != '\0' || descriptor < 3 || descriptor > 1024)
        return;
    if (fcntl(static_cast<int>(descriptor), F_SETFD, FD_CLOEXEC) < 0)
        return; // not an open descriptor
    watching = true;
    new FirstPaintReport(window->control->Widget(), static_cast<int>(descriptor));
}
