// Timers: WM_TIMER for a window (or a timer procedure) from Qt's timers, which
// keep running in every event loop, modal ones included.
#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <map>

#include "platform/window/timers_internal.h"
#include "platform/window/window_internal.h"

namespace {

struct Timer {
    HWND window;
    unsigned id;
    TIMERPROC proc;
};

class TimerHost : public QObject {
  public:
    std::map<int, Timer> timers; // by Qt's timer id

    // 0 can mean "not found" because Qt never gives a running timer that id.
    int Find(HWND window, unsigned id) const {
        for (const auto& [qtId, t] : timers)
            if (t.window == window && t.id == id)
                return qtId;
        return 0;
    }
    // The id is taken by value: KillAllTimers passes the map's own key, which the erase destroys.
    void Stop(int qtId) {
        killTimer(qtId);
        timers.erase(qtId);
    }

  protected:
    void timerEvent(QTimerEvent* event) override {
        auto it = timers.find(event->timerId());
        if (it == timers.end())
            return;
        Timer t = it->second; // the procedure may kill or restart the timer
        // A timer that outlived its window ends itself here; one without a window passes on to its
        // procedure.
        if (t.window && !wl::Live(t.window)) {
            Stop(event->timerId());
            return;
        }
        // Only the low 32 bits of the clock are kept, so the value wraps about every 49.7 days.
        auto now = static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
        if (t.proc)
            t.proc(t.window, WM_TIMER, t.id, now);
        else
            SendMessage(t.window, WM_TIMER, t.id, 0);
    }
};

TimerHost* Host() {
    // The application owns the host and deletes it; the QPointer then turns null, so a later
    // application gets a new host.
    static QPointer<TimerHost> host;
    if (!host && QCoreApplication::instance()) {
        host = new TimerHost;
        host->setParent(QCoreApplication::instance());
    }
    return host;
}

unsigned g_nextFreeId = 0x7F00; // ids for timers without a window

} // namespace

unsigned SetTimer(HWND window, unsigned id, unsigned milliseconds, TIMERPROC proc) {
    TimerHost* host = Host();
    if (!host || (window && !wl::Live(window)) || (!window && !proc))
        return 0;
    // The caller's id is ignored, so each call without a window starts a separate timer, which
    // KillTimer finds by the returned id.
    if (!window)
        id = ++g_nextFreeId;
    // Stopping the old timer first keeps one entry for each window and id.
    if (int old = host->Find(window, id))
        host->Stop(old);
    int qtId = host->startTimer(static_cast<int>(std::max(1u, milliseconds)));
    if (!qtId)
        return 0;
    host->timers[qtId] = Timer{window, id, proc};
    // Id 0 is answered with 1 to signal success, but stays 0 in WM_TIMER and for KillTimer.
    return id ? id : 1;
}

bool KillTimer(HWND window, unsigned id) {
    TimerHost* host = Host();
    if (!host)
        return false;
    int qtId = host->Find(window, id);
    if (!qtId)
        return false;
    host->Stop(qtId);
    return true;
}

namespace wl {

void KillWindowTimers(WindowObject* window) {
    TimerHost* host = Host();
    if (!host)
        return;
    // The ids are collected first because Stop erases from the map being walked.
    std::vector<int> ids;
    for (const auto& [qtId, t] : host->timers)
        if (t.window == window)
            ids.push_back(qtId);
    for (int qtId : ids)
        host->Stop(qtId);
}

void KillAllTimers() {
    TimerHost* host = Host();
    if (!host)
        return;
    while (!host->timers.empty())
        host->Stop(host->timers.begin()->first);
}

} // namespace wl
