#include "host/process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "host/handled_signals.h"

namespace host {

namespace {

// In the child, every signal still held: each that the program handles or ignores of
// its own accord back to its default, so that no handler of the program runs in the
// child, however soon a signal comes. One ignored since the program started (nohup's
// hang-up) stays ignored for the command too.
void default_dispositions(const struct sigaction& int_before, const struct sigaction& quit_before) {
    sigaction(SIGINT, &int_before, nullptr);
    sigaction(SIGQUIT, &quit_before, nullptr);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (const int sig : kHandledSignals) {
        struct sigaction now {};
        if (sigaction(sig, nullptr, &now) != 0) continue;
        bool ignored_by_us = false;
        for (const int s : kWriteErrorSignals) ignored_by_us = ignored_by_us || s == sig;
        if (now.sa_handler == SIG_IGN && !ignored_by_us) continue;
        sigaction(sig, &dfl, nullptr);
    }
}

}  // namespace

int spawn_and_wait(const std::string& interpreter, const std::string& line) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction old_int {}, old_quit {};
    sigaction(SIGINT, &ignore, &old_int);
    sigaction(SIGQUIT, &ignore, &old_quit);
    // Everything held across the fork: the child changes its dispositions before any
    // signal reaches it. The parent takes them again at once, all but the child's end.
    sigset_t all, old_mask;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old_mask);
    const pid_t pid = fork();
    if (pid == 0) {
        default_dispositions(old_int, old_quit);
        sigprocmask(SIG_SETMASK, &old_mask, nullptr);
        execl(interpreter.c_str(), interpreter.c_str(), "-c", line.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    sigset_t chld = old_mask;
    sigaddset(&chld, SIGCHLD);
    sigprocmask(SIG_SETMASK, &chld, nullptr);
    int status = -1;
    if (pid > 0) {
        int ws = 0;
        pid_t r;
        do r = waitpid(pid, &ws, 0);
        while (r < 0 && errno == EINTR);
        if (r == pid) status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + (WIFSIGNALED(ws) ? WTERMSIG(ws) : 0);
    }
    sigaction(SIGINT, &old_int, nullptr);
    sigaction(SIGQUIT, &old_quit, nullptr);
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    return status;
}

}  // namespace host
