// Every signal whose disposition the programs change, in one list: a child that a host
// starts (host/process.h) sets each of them back to its default before it runs the
// command, so that nothing of the program's own handling reaches it.
#pragma once

#include <signal.h>

#include <array>

namespace host {

// Those that end the program through its one handler (host/ending_signals.h).
inline constexpr std::array<int, 13> kEndingSignals = {SIGHUP,  SIGTERM, SIGINT,  SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2,
                                                       SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,  SIGILL,  SIGXCPU};
// Stop, continue and resize, which the terminal's guard (host/tty_guard.h) and ncurses
// take.
inline constexpr std::array<int, 3> kJobSignals = {SIGTSTP, SIGCONT, SIGWINCH};
// Ignored, so that a closed pipe or a file-size limit gives a write error the program
// reports instead of ending it.
inline constexpr std::array<int, 2> kWriteErrorSignals = {SIGPIPE, SIGXFSZ};

inline constexpr std::array<int, kEndingSignals.size() + kJobSignals.size() + kWriteErrorSignals.size()>
    kHandledSignals = [] {
        std::array<int, kEndingSignals.size() + kJobSignals.size() + kWriteErrorSignals.size()> all{};
        std::size_t i = 0;
        for (const int s : kEndingSignals) all[i++] = s;
        for (const int s : kJobSignals) all[i++] = s;
        for (const int s : kWriteErrorSignals) all[i++] = s;
        return all;
    }();

}  // namespace host
