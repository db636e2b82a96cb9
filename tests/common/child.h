// Running part of a test in a child process, so that a file-size limit or a change of
// user dies with the child and never reaches the other tests.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include "pc/run.h"

namespace testsupport {

// The text that body returns in the child; nullopt when the child did not get that far
// (it crashed, or body threw).
inline std::optional<std::string> in_child(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        int status = 1;
        try {
            const std::string text = body();
            status = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1;
        } catch (...) {
        }
        ::_exit(status);  // no destructors: the parent's folder belongs to the parent
    }
    ::close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

// The user nobody, for permissions: root ignores them. True when the process runs as
// a user without root's rights afterwards.
inline bool become_unprivileged() {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() == kNobody;
}

// Files may grow to bytes; a write beyond fails instead of raising SIGXFSZ.
inline void limit_file_size(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

struct ChildOutcome {
    bool exited = false;  // the child got to the end
    int status = -1;      // the program's exit status
    std::string stderr_text;
};

// A whole program run under a file-size limit (a full disk, as the program meets it).
inline ChildOutcome run_with_file_limit(rlim_t bytes, const std::function<pc::Outcome()>& program) {
    const auto text = in_child([&] {
        limit_file_size(bytes);
        const pc::Outcome out = program();
        return std::to_string(out.status) + "\n" + out.stderr_text;
    });
    if (!text) return {};
    const auto nl = text->find('\n');
    return {true, std::stoi(text->substr(0, nl)), text->substr(nl + 1)};
}

}  // namespace testsupport
