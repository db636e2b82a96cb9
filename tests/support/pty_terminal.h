// A program run on a pseudo-terminal, its output read through a terminal emulator in
// memory (VtermScreen), for end-to-end tests and benchmarks. Rows and columns count
// from 1, as everywhere in the system. Waiting never decides a test by itself: every
// wait has a generous time-out as a safety net, and the caller checks what it sees
// afterwards.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vterm_screen.h"

namespace tp {

struct PtyOptions {
    std::vector<std::string> argv;  // argv[0] is the program to run (a path, or found on PATH)
    // Set in the child's environment after the parent's is copied; "NAME" alone removes
    // NAME. TERM=xterm-256color is set unless overridden; LINES, COLUMNS, COLORTERM and
    // ESCDELAY are removed first.
    std::vector<std::string> env;
    std::string cwd;  // empty: the parent's
    int rows = 25;
    int cols = 80;
};

class PtyTerminal {
public:
    explicit PtyTerminal(const PtyOptions& options);
    ~PtyTerminal();  // kills the child if it still runs
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    pid_t pid() const { return pid_; }

    void send(std::string_view bytes);

    // Reads output until none has come for `quiet` (or the child closed the terminal);
    // false if the output never stopped within `timeout`.
    bool settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Reads output until pred() holds; false on the time-out, or at the end of the
    // output, without it.
    bool wait_until(const std::function<bool()>& pred, std::chrono::milliseconds timeout = std::chrono::seconds(30));

    // Reads output until the child has ended, then returns its wait status (as waitpid
    // gives it), or nullopt on the time-out.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(30));

    void resize(int rows, int cols);
    void kill(int sig);

    const VtermScreen& screen() const { return screen_; }
    bool screen_contains(std::string_view utf8) const;

    // Every byte the program sent, from the start.
    const std::string& output() const { return output_; }

private:
    enum class Read { data, idle, closed };
    Read pump(std::chrono::milliseconds wait);

    pid_t pid_ = -1;
    int master_ = -1;
    VtermScreen screen_;
    std::string output_;
    bool closed_ = false;
    std::optional<int> status_;
};

// The pids of the child processes of pid (from /proc), for programs run under a
// wrapper shell.
std::vector<pid_t> child_pids(pid_t pid);

}  // namespace tp
