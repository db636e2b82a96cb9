#include "host/tty_guard.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/handled_signals.h"
#include "pc/write_whole.h"

namespace host {

namespace {

// kRawNormalScreen: only the modes are the program's (a command runs, or ncurses sets up).
enum Mode : int { kReleased = 0, kFullScreen = 1, kRawNormalScreen = 2 };

// Everything the handlers touch.
struct State {
    int fd = -1;
    termios shell{};
    termios program{};
    char restore[TtyGuard::kRestoreMax] = {};
    std::size_t restore_len = 0;
    char take_back[TtyGuard::kTakeBackMax] = {};
    std::size_t take_back_len = 0;
    volatile sig_atomic_t mode = kReleased;
    volatile sig_atomic_t stopped_from = kReleased;  // the mode a SIGTSTP left
    volatile sig_atomic_t repaint = 0;
    struct sigaction saved[NSIG] = {};
    bool saved_valid[NSIG] = {};
};

State g_tty;

void write_all(const char* p, std::size_t n) { pc::write_whole(g_tty.fd, std::string_view(p, n)); }

void set_modes(const termios& t) {
    while (tcsetattr(g_tty.fd, TCSANOW, &t) < 0 && errno == EINTR) {
    }
}

// Async-signal-safe.
void restore_for(int mode) {
    if (mode == kFullScreen) write_all(g_tty.restore, g_tty.restore_len);
    if (mode != kReleased) set_modes(g_tty.shell);
}

// The mode the terminal is in now: while a stop has handed it to the shell, it is no
// longer the program's to restore, even though the program's mode is kept for later.
int held_mode() { return g_tty.stopped_from == kReleased ? g_tty.mode : kReleased; }

void unblock(int sig) {
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sig);
    sigprocmask(SIG_UNBLOCK, &s, nullptr);
}

// Whether the terminal may be taken: the process group is its foreground job, or it is
// no job-control terminal of ours at all.
bool owns_terminal() {
    const pid_t foreground = tcgetpgrp(g_tty.fd);
    return foreground < 0 || foreground == getpgrp();
}

// Waits stopped as a background job does that wants its terminal (the shell shows it
// as stopped for terminal output), until the next SIGCONT. For an orphaned process
// group the system discards the stop and this returns at once.
void stop_for_terminal() {
    struct sigaction dfl {}, old {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTTOU, &dfl, &old);
    unblock(SIGTTOU);
    raise(SIGTTOU);
    sigaction(SIGTTOU, &old, nullptr);
}

// After a stop: the terminal back in the mode the stop left, if it is ours to take.
void take_back_after_stop() {
    if (g_tty.stopped_from == kReleased || !owns_terminal()) return;
    if (g_tty.stopped_from == kFullScreen) write_all(g_tty.take_back, g_tty.take_back_len);
    set_modes(g_tty.program);
    g_tty.stopped_from = kReleased;
    g_tty.repaint = 1;
}

void on_tstp(int) {
    const int saved_errno = errno;
    const int mode = held_mode();
    restore_for(mode);
    if (g_tty.stopped_from == kReleased) g_tty.stopped_from = mode;
    signal(SIGTSTP, SIG_DFL);
    unblock(SIGTSTP);
    raise(SIGTSTP);  // stops here until SIGCONT
    // Still released: no SIGCONT came, as the stop was discarded (an orphaned process
    // group cannot be stopped from the keyboard's signals), so go on with the terminal.
    take_back_after_stop();
    struct sigaction sa {};
    sa.sa_handler = on_tstp;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    errno = saved_errno;
}

// A SIGCONT after `bg` or `kill -CONT` finds the terminal with the shell: the program
// must not draw there, so it stops again until `fg` makes its job the foreground one;
// that SIGCONT, blocked while this handler runs, comes back here at once.
void on_cont(int) {
    const int saved_errno = errno;
    if (g_tty.mode != kReleased && !owns_terminal()) {
        stop_for_terminal();
    } else if (g_tty.stopped_from != kReleased) {
        take_back_after_stop();
    } else {
        // After a SIGSTOP the shell may have set its own modes as well.
        if (g_tty.mode != kReleased) set_modes(g_tty.program);
        g_tty.repaint = 1;
    }
    errno = saved_errno;
}

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a key wait that a signal interrupts returns, so the caller can
    // repaint.
    sigaction(sig, &sa, nullptr);
}

}  // namespace

TtyGuard::TtyGuard(int fd) {
    g_tty.fd = fd;
    tcgetattr(fd, &g_tty.shell);
    g_tty.program = g_tty.shell;
    for (int sig : kJobSignals) g_tty.saved_valid[sig] = sigaction(sig, nullptr, &g_tty.saved[sig]) == 0;
}

TtyGuard::~TtyGuard() {
    restore_for(held_mode());
    g_tty.mode = kReleased;
    for (int sig = 1; sig < NSIG; ++sig)
        if (g_tty.saved_valid[sig]) sigaction(sig, &g_tty.saved[sig], nullptr);
}

void TtyGuard::restore_modes_only() { g_tty.mode = kRawNormalScreen; }

void TtyGuard::arm(std::string_view restore, std::string_view take_back) {
    // A string cut short would leave the terminal half restored, and nobody would know.
    const auto check = [](std::string_view what, std::string_view s, std::size_t room) {
        if (s.size() > room)
            throw std::length_error("the terminal's strings that " + std::string(what) + " take " +
                                    std::to_string(s.size()) + " bytes, more than the " + std::to_string(room) +
                                    " kept for them");
    };
    check("restore it", restore, sizeof g_tty.restore);
    check("take it back", take_back, sizeof g_tty.take_back);
    std::memcpy(g_tty.restore, restore.data(), restore.size());
    g_tty.restore_len = restore.size();
    std::memcpy(g_tty.take_back, take_back.data(), take_back.size());
    g_tty.take_back_len = take_back.size();
    g_tty.mode = kFullScreen;
}

void TtyGuard::activate() {
    tcgetattr(g_tty.fd, &g_tty.program);
    if (!(g_tty.saved_valid[SIGTSTP] && g_tty.saved[SIGTSTP].sa_handler == SIG_IGN)) install(SIGTSTP, on_tstp);
    install(SIGCONT, on_cont);
}

void TtyGuard::release() {
    restore_for(held_mode());
    g_tty.mode = kReleased;
    g_tty.stopped_from = kReleased;
}

void TtyGuard::raw_on_normal_screen() {
    set_modes(g_tty.program);
    g_tty.mode = kRawNormalScreen;
    g_tty.stopped_from = kReleased;
}

void TtyGuard::take_back() {
    write_all(g_tty.take_back, g_tty.take_back_len);
    set_modes(g_tty.program);
    g_tty.mode = kFullScreen;
    g_tty.stopped_from = kReleased;
}

void TtyGuard::restore_at_end() noexcept {
    restore_for(held_mode());
    g_tty.mode = kReleased;
}

bool TtyGuard::consume_repaint() {
    if (g_tty.repaint == 0) return false;
    g_tty.repaint = 0;
    return true;
}

}  // namespace host
