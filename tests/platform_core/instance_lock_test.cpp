// The instance lock's directory where the runtime places cannot be written: a
// read-only horalux directory gives way to a private one beside it, a read-only
// runtime directory to the temporary directory, as places that are not ours do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/instance_lock.h"
#include "tests/support/scratch_dir.h"

namespace {

// Run as a user that the modes bind (root is not refused a write), in a child
// process: its directory and whether it could claim a class, one a line.
TEST(InstanceLock, ReadOnlyRuntimeDirectoryFallsBackToAPrivateOne) {
    ScratchDir temp;
    ASSERT_EQ(chmod(temp.Path().c_str(), 0711), 0); // the other user passes through
    const std::string base = temp.Path() + "/user";
    const uid_t user = geteuid() == 0 ? 65534 : geteuid();
    struct Case {
        const char* what;
        const char* readOnly; // made 0500, below base
        const char* expectedStart;
    } cases[] = {
        {"horalux directory read-only", "run/horalux", "run/horalux-"},
        {"runtime directory read-only", "run", "tmp/horalux-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(base);
        for (const char* d : {"", "/run", "/run/horalux", "/tmp"}) {
            const std::string path = base + d;
            ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
            ASSERT_EQ(chown(path.c_str(), user, user), 0) << path;
        }
        if (std::string(c.readOnly) == "run")
            std::filesystem::remove(base + "/run/horalux");
        ASSERT_EQ(chmod((base + "/" + c.readOnly).c_str(), 0500), 0);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            if (geteuid() == 0 && (setgid(user) != 0 || setuid(user) != 0))
                _exit(2);
            setenv("XDG_RUNTIME_DIR", (base + "/run").c_str(), 1);
            setenv("TMPDIR", (base + "/tmp").c_str(), 1);
            std::string dir = InstanceSocketDirectory();
            InstanceClaim claim = ClaimInstanceClass("SVCREADONLY", 1000);
            dir += claim.state == ClaimState::Ours ? "\nours" : "\nrefused";
            _exit(write(fds[1], dir.data(), dir.size()) == static_cast<ssize_t>(dir.size()) ? 0
                                                                                            : 3);
        }
        close(fds[1]);
        std::string answer;
        char buffer[512];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<std::size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_EQ(answer.rfind(base + "/" + c.expectedStart, 0), 0u) << answer;
        EXPECT_EQ(answer.substr(answer.find('\n') + 1), "ours") << answer;
        chmod((base + "/" + c.readOnly).c_str(), 0700);
    }
}

} // namespace
