/*
 * Forks and executes a program with a changed environment, its standard output and error each
 * going to a file that can be read back as text. The process id and the stored wait status
 * together tell the state: an id above zero with no status means a child not yet collected. Wait
 * stores the status, and Stop and the destructor signal only while none is stored, since a
 * collected id may be given to another process.
 */
#pragma once
// Starting the real program (or a script) as a child process with an environment
// of the test's choosing, and collecting its exit and its output.

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

class ChildProcess {
  public:
    // `set` adds or replaces variables of this process's environment; `unset`
    // removes some. Output goes to files in `outputDir`.
    ChildProcess(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& set,
                 const std::vector<std::string>& unset, const std::string& outputDir,
                 const std::string& tag)
        : outPath_(outputDir + "/" + tag + ".out"), errPath_(outputDir + "/" + tag + ".err") {
        // Built before the fork from the inherited entries that are neither replaced nor removed,
        // followed by the new ones, so a replaced variable appears just once.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            bool drop = set.count(name) > 0;
            for (const std::string& u : unset)
                drop = drop || u == name;
            if (!drop)
                env.push_back(entry);
        }
        for (const auto& [name, value] : set)
            env.push_back(name + "=" + value);
        pid_ = fork();
        if (pid_ == 0) {
            int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> args, envp;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            for (const std::string& e : env)
                envp.push_back(const_cast<char*>(e.c_str()));
            envp.push_back(nullptr);
            // Does not search PATH, so the first argument must be a usable path, and argv must not
            // be empty.
            execve(args[0], args.data(), envp.data());
            // Reached only when execve fails. The caller sees exit code 127, as from a shell, and
            // _exit skips the exit handlers and stream buffers copied from the test process.
            _exit(127);
        }
    }
    // A child still uncollected is killed and then waited for, so that no zombie remains.
    ~ChildProcess() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            int ignored;
            waitpid(pid_, &ignored, 0);
        }
    }
    // A copy would kill and collect the same child a second time.
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // The wait status once the child has ended within `seconds`; nothing if it
    // is still running then.
    std::optional<int> Wait(double seconds) {
        // A child can be collected only once, so later calls answer from the stored status.
        if (status_)
            return status_;
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            int status = 0;
            pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                status_ = status;
                return status_;
            }
            // Checked after the poll, so even a wait of zero seconds looks once.
            if (std::chrono::steady_clock::now() > end)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Ends a child that runs on (it is ours: by its pid).
    void Stop() {
        // Asks politely first and gives the child up to ten seconds before killing it.
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGTERM);
            if (!Wait(10)) {
                kill(pid_, SIGKILL);
                Wait(10);
            }
        }
    }
    bool Running() { return pid_ > 0 && !status_ && waitpid(pid_, nullptr, WNOHANG) == 0; }

    std::string Out() const { return ReadAll(outPath_); }
    std::string Err() const { return ReadAll(errPath_); }

  private:
    static std::string ReadAll(const std::string& path) {
        std::string text;
        int fd = open(path.c_str(), O_RDONLY);
        // A file that cannot be opened reads as empty text.
        if (fd < 0)
            return text;
        char buffer[4096];
        ssize_t n;
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        return text;
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string outPath_;
    std::string errPath_;
};
