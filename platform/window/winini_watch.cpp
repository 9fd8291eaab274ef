// Watching WIN.INI with QFileSystemWatcher. Editors and our own profile writer
// replace the file (write a new one, rename it over the old), which drops a watch
// on the file itself, so the directory is watched too and the file's watch is
// renewed after every event. Events are gathered for a moment, because one save
// may arrive as several (truncate, write, rename), and only then is the file
// compared section by section with the last state seen.
#include "platform/window/winini_watch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

#include "platform/core/profile.h"
#include "platform/core/winini_sections.h"
#include "platform/window/application_internal.h"
#include "platform/window/window_internal.h"

namespace {

constexpr int kSettleMs = 60;
// Read as the profile reader reads it: never waiting on a FIFO, bounded in size.
std::vector<ProfileSection> ReadSections(const QString& path) {
    const ResultOf<std::string> text = ReadProfileFile(path.toStdString());
    return text.HasError() ? std::vector<ProfileSection>{} : ParseProfileSections(text.value());
}

class WinIniWatch;
QPointer<WinIniWatch>& Current();

class WinIniWatch : public QObject {
  public:
    explicit WinIniWatch(QString path) : QObject(QCoreApplication::instance()), path_(path) {
        QFileInfo info(path_);
        dir_ = info.absolutePath();
        parent_ = QFileInfo(dir_).absolutePath();
        settle_.setSingleShot(true);
        settle_.setInterval(kSettleMs);
        connect(&settle_, &QTimer::timeout, this, [this] { Compare(); });
        connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
        connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
        state_ = ReadSections(path_);
        Arm();
    }

    bool Notifying() const { return notifying_; }

  private:
    // Watches what exists of file, directory and (while the directory is
    // missing) its parent, so that a profile directory made later is noticed.
    void Arm() {
        QStringList wanted;
        if (QFileInfo::exists(path_))
            wanted << path_;
        if (QFileInfo(dir_).isDir())
            wanted << dir_;
        else if (QFileInfo(parent_).isDir())
            wanted << parent_;
        QStringList have = watcher_.files() + watcher_.directories();
        for (const QString& p : have)
            if (!wanted.contains(p))
                watcher_.removePath(p);
        for (const QString& p : wanted)
            if (!have.contains(p))
                watcher_.addPath(p);
    }

    void Changed() {
        Arm();
        settle_.start();
    }

    void Compare() {
        Arm();
        std::vector<ProfileSection> now = ReadSections(path_);
        std::vector<std::string> changed = ChangedProfileSections(state_, now);
        state_ = std::move(now);
        // A window's response may stop or restart the watch; this one then says no more.
        notifying_ = true;
        for (const std::string& name : changed) {
            wl::SendWinIniChangeToTopLevelWindows(name.c_str());
            if (Current() != this)
                break;
        }
        notifying_ = false;
    }

    bool notifying_ = false;
    QString path_, dir_, parent_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    std::vector<ProfileSection> state_;
};

QPointer<WinIniWatch>& Current() {
    static QPointer<WinIniWatch> watch;
    return watch;
}

} // namespace

void StartWinIniWatch() {
    StopWinIniWatch();
    if (!QCoreApplication::instance())
        return;
    std::string path = ProfilePath("WIN.INI");
    Current() = new WinIniWatch(QString::fromStdString(path));
}

void StopWinIniWatch() {
    WinIniWatch* watch = Current();
    Current() = nullptr;
    if (watch && watch->Notifying())
        watch->deleteLater(); // called from a window's response, inside the watch
    else
        delete watch;
}
