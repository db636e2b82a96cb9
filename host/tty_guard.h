// Gives the real terminal back in a usable state on every way out, signals and crashes
// included. The byte strings that restore it and take it again are worked out once at
// start-up, so that the signal handlers only write() them and tcsetattr() the saved
// modes, both async-signal-safe; a fatal signal also removes the temporary files of
// the moment (pc/temp_files.h), then goes on with its default action.
// A stop gives the terminal to the shell; it is taken back only when the program's job
// is the terminal's foreground job again (continued in the background, it stops again).
// One terminal per process: the state the handlers read is process-wide.
#pragma once

#include <termios.h>

#include <string_view>

namespace host {

class TtyGuard {
public:
    // Records the terminal's modes on fd and the signal dispositions as they are
    // before ncurses changes either.
    explicit TtyGuard(int fd);
    // Puts the terminal back (if still ours) and the signal dispositions as they were.
    ~TtyGuard();
    TtyGuard(const TtyGuard&) = delete;
    TtyGuard& operator=(const TtyGuard&) = delete;

    // After ncurses's set-up: the terminal modes now in force are the program's, the
    // strings are those that leave (sgr0, cnorm, rmkx, rmcup) and re-enter (smcup,
    // smkx) the full-screen mode. Installs the handlers.
    void activate(std::string_view restore, std::string_view take_back);

    // Leaves the full-screen mode: restore string and the shell's modes.
    void release();
    // A command's output stays on the normal screen, but keys are read raw there.
    void raw_on_normal_screen();
    // Back to full screen (take-back string, program modes).
    void take_back();

    // True once after the program was stopped and continued: whatever was on the
    // terminal is gone and must be painted again.
    static bool consume_repaint();
};

}  // namespace host
