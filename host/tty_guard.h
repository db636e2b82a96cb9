// Gives the real terminal back in a usable state on every way out, signals and crashes
// included. The byte strings that restore it and take it again are worked out once at
// start-up, so that the signal handlers only write() them and tcsetattr() the saved
// modes, both async-signal-safe. The ending signals restore it through
// restore_at_end() (host/ending_signals.h).
// A stop gives the terminal to the shell; it is taken back only when the program's job
// is the terminal's foreground job again (continued in the background, it stops again).
// One terminal per process: the state the handlers read is process-wide.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

namespace host {

class TtyGuard {
public:
    // The room for the strings, in the storage the handlers read.
    static constexpr std::size_t kRestoreMax = 512;
    static constexpr std::size_t kTakeBackMax = 256;

    // Records the terminal's modes on fd and the job-control signal dispositions as
    // they are before ncurses changes either.
    explicit TtyGuard(int fd);
    // Puts the terminal back (if still ours) and the signal dispositions as they were.
    ~TtyGuard();
    TtyGuard(const TtyGuard&) = delete;
    TtyGuard& operator=(const TtyGuard&) = delete;

    // Once terminfo is loaded and before anything on the terminal changes (ncurses's
    // set-up changes its modes at once): the strings that leave (sgr0, cnorm, rmkx,
    // rmcup, ...) and re-enter (smcup, smkx, ...) the full-screen mode. From here on
    // every way out restores the terminal. Throws std::length_error, with nothing
    // armed, when a string does not fit its room.
    void arm(std::string_view restore, std::string_view take_back);
    // The set-up failed before the terminal was taken: only its modes are given back.
    void restore_modes_only();

    // After ncurses's set-up: the terminal modes now in force are the program's.
    // Installs the handlers of stop and continue.
    void activate();

    // Leaves the full-screen mode: restore string and the shell's modes.
    void release();
    // A command's output stays on the normal screen, but keys are read raw there.
    void raw_on_normal_screen();
    // Back to full screen (take-back string, program modes).
    void take_back();

    // True once after the program was stopped and continued: whatever was on the
    // terminal is gone and must be painted again.
    static bool consume_repaint();

    // Async-signal-safe: the terminal given back if a guard holds it; nothing otherwise.
    static void restore_at_end() noexcept;
};

}  // namespace host
