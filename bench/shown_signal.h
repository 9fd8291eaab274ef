#pragma once
// For the yardstick programs of the start-up benchmark: the same report the
// clock gives, one byte on the descriptor HORALUX_SHOWN_FD names once a widget's
// first paint has been flushed to the window system; then the program quits,
// unless asked to stay.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>
#include <unistd.h>

class ShownSignal : public QObject {
  public:
    explicit ShownSignal(QWidget* widget, bool quit = true) : QObject(widget), quit_(quit) {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: runs once the whole frame has been painted and flushed.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (const char* fd = std::getenv("HORALUX_SHOWN_FD")) {
                        const char byte = 'p';
                        if (write(std::atoi(fd), &byte, 1) != 1)
                            std::_Exit(3);
                        close(std::atoi(fd));
                    }
                    if (quit_)
                        QApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    bool quit_;
};
