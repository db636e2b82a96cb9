/*
 * Runs a command line in a forked child and waits for it, with the parent's signal handling
 * changed before the fork and restored after the wait, whether or not the fork worked.
 */
#include "host/process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace host {

int spawn_and_wait(const std::string& interpreter, const std::string& line) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction old_int {}, old_quit {};
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    // With SIGCHLD held back, a handler for it cannot collect the child before waitpid does.
    sigset_t block_chld, old_mask;
    sigemptyset(&block_chld);
    sigaddset(&block_chld, SIGCHLD);
    sigprocmask(SIG_BLOCK, &block_chld, &old_mask);

    const pid_t pid = fork();
    if (pid == 0) {
        sigaction(SIGINT, &old_int, nullptr);
        sigaction(SIGQUIT, &old_quit, nullptr);
        // Ignored signals and the blocked mask survive exec, so both are reset before the command
        // starts.
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        for (int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH, SIGPIPE, SIGXFSZ, SIGHUP, SIGTERM})
            sigaction(sig, &dfl, nullptr);
        sigprocmask(SIG_SETMASK, &old_mask, nullptr);
        execl(interpreter.c_str(), interpreter.c_str(), "-c", line.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec failed; _exit keeps the child from flushing the parent's copied
        // buffers or running its exit handlers.
        _exit(127);
    }
    int status = -1;
    if (pid > 0) {
        int ws = 0;
        pid_t r;
        do r = waitpid(pid, &ws, 0);
        while (r < 0 && errno == EINTR);
        // A command that exits with 3 gives 3; one ended by SIGKILL (9) gives 137.
        if (r == pid) status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + (WIFSIGNALED(ws) ? WTERMSIG(ws) : 0);
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    return status;
}

}  // namespace host
