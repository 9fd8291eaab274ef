#include "platform/window/instance_link.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSet>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/core/ascii_case.h"

namespace {

constexpr int kAnswerWaitMs = 2000;  // a live window answers at once
constexpr int kRequestWaitMs = 3000; // a peer that sends no line is dropped
constexpr qsizetype kMaxLine = 64;

// A directory that exists, is no link, belongs to this user and that nobody
// else may enter.
bool PrivateDirectory(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

std::string SocketPath(const std::string& className) {
    std::string dir = InstanceSocketDirectory();
    if (dir.empty())
        return {};
    std::string name = "win-";
    for (char byte : className) {
        const unsigned char c = static_cast<unsigned char>(AsciiFold(byte));
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            name += static_cast<char>(c);
        else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            name += hex;
        }
    }
    std::string path = dir + "/" + name;
    // Room for the ".lock" beside it and for the socket address limit (108).
    return path.size() < 100 ? path : std::string();
}

std::string Ask(const std::string& path, const QByteArray& request) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path));
    if (!socket.waitForConnected(kAnswerWaitMs))
        return {};
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(kAnswerWaitMs))
        return {};
    QByteArray answer;
    QDeadlineTimer deadline(kAnswerWaitMs);
    while (!answer.contains('\n') && answer.size() <= kMaxLine) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.readAll();
    }
    socket.abort();
    qsizetype end = answer.indexOf('\n');
    return end < 0 ? std::string() : answer.left(end).toStdString();
}

// Sockets this process listens on: asking one of them would wait for ourselves.
QSet<QString>& OwnSockets() {
    static QSet<QString> own;
    return own;
}

class Listener : public InstanceListener {
  public:
    Listener(int lockFd, InstanceLinkActions actions)
        : lockFd_(lockFd), actions_(std::move(actions)) {}

    ~Listener() override {
        OwnSockets().remove(server_.fullServerName());
        server_.close(); // removes the socket
        ::close(lockFd_);
    }

    bool Listen(const QString& path) {
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        // The lock is ours, so a socket already there was left by a dead process.
        QLocalServer::removeServer(path);
        if (!server_.listen(path))
            return false;
        OwnSockets().insert(server_.fullServerName());
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
            while (QLocalSocket* peer = server_.nextPendingConnection())
                Serve(peer);
        });
        return true;
    }

  private:
    void Serve(QLocalSocket* peer) {
        auto* timeout = new QTimer(peer);
        timeout->setSingleShot(true);
        QObject::connect(timeout, &QTimer::timeout, peer, [peer] { peer->abort(); });
        QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
            QByteArray& line = pending_[peer];
            line += peer->read(kMaxLine + 1 - line.size());
            qsizetype end = line.indexOf('\n');
            if (end < 0 && line.size() <= kMaxLine)
                return;
            QByteArray answer = end < 0 ? QByteArray("?") : Answer(line.left(end));
            pending_.remove(peer);
            peer->write(answer + '\n');
            peer->disconnectFromServer(); // after the answer has gone out
        });
        QObject::connect(peer, &QObject::destroyed, &server_,
                         [this, peer] { pending_.remove(peer); });
        timeout->start(kRequestWaitMs);
    }

    QByteArray Answer(const QByteArray& request) {
        QList<QByteArray> words = request.trimmed().split(' ');
        const QByteArray& verb = words.front();
        if (verb == "ping" && words.size() == 1)
            return "ok";
        if (verb == "iconic" && words.size() == 1)
            return actions_.isIconic && actions_.isIconic() ? "yes" : "no";
        if (verb == "raise" && words.size() == 1) {
            if (actions_.bringToTop)
                actions_.bringToTop();
            return "ok";
        }
        if (verb == "show" && words.size() == 2) {
            bool ok = false;
            int command = words[1].toInt(&ok);
            if (ok && command >= 0 && command <= 11) {
                if (actions_.show)
                    actions_.show(command);
                return "ok";
            }
        }
        return "?";
    }

    int lockFd_;
    InstanceLinkActions actions_;
    QHash<QLocalSocket*, QByteArray> pending_; // lines being read, per peer
    QLocalServer server_;
};

} // namespace

std::string InstanceSocketDirectory() {
    std::string base;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && PrivateDirectory(runtime))
        base = std::string(runtime) + "/horalux";
    else
        base = "/tmp/horalux-" + std::to_string(::getuid());
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return PrivateDirectory(base) ? base : std::string();
}

std::unique_ptr<InstanceListener> ListenForInstances(const std::string& className,
                                                     InstanceLinkActions actions) {
    std::string path = SocketPath(className);
    if (path.empty())
        return nullptr;
    std::string lockPath = path + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    // Held until the listener ends; the system lets go of it when a process dies.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    auto listener = std::make_unique<Listener>(fd, std::move(actions));
    if (!listener->Listen(QString::fromStdString(path)))
        return nullptr;
    return listener;
}

std::unique_ptr<InstanceRemote> FindInstance(const std::string& className) {
    std::string path = SocketPath(className);
    struct stat st;
    if (path.empty() || OwnSockets().contains(QString::fromStdString(path)) ||
        ::lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
        return nullptr;
    auto remote = std::make_unique<InstanceRemote>(path);
    return remote->Alive() ? std::move(remote) : nullptr;
}

bool InstanceRemote::Alive() const {
    return Ask(path_, "ping") == "ok";
}
bool InstanceRemote::IsIconic() const {
    return Ask(path_, "iconic") == "yes";
}
bool InstanceRemote::Show(int showCommand) const {
    return Ask(path_, "show " + QByteArray::number(showCommand)) == "ok";
}
bool InstanceRemote::BringToTop() const {
    return Ask(path_, "raise") == "ok";
}
