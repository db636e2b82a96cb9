/*
 * Forks a child that sets the limit on itself and runs the program, then sends the error text back
 * through a pipe. The exit status comes from waitpid. When the pipe or the fork fails, the outcome
 * keeps its defaults, exited false and status -1.
 */
#include "common/file_limit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace testsupport {

ChildOutcome run_with_file_limit(std::size_t max_bytes, const std::function<pc::Outcome()>& program) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::close(fds[0]);
        // Ignored, the signal no longer kills the child: a write past the limit fails with an
        // error the program can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{max_bytes, max_bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const pc::Outcome out = program();
        const auto written = ::write(fds[1], out.stderr_text.data(), out.stderr_text.size());
        ::_exit(written < 0 ? 254 : out.status);
    }
    ::close(fds[1]);
    ChildOutcome result;
    char buf[256];
    // Read to the end before waitpid: a child with more text than the pipe holds would otherwise
    // block in its write while the parent waited for it.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) result.stderr_text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int ws = 0;
    if (::waitpid(child, &ws, 0) == child && WIFEXITED(ws)) {
        result.exited = true;
        result.status = WEXITSTATUS(ws);
    }
    return result;
}

}  // namespace testsupport
