// Instructions per key: the painter on a pseudo-terminal under callgrind beside ncursesw
// showing the same screens (key_cost_curses replays what the painter showed, recorded
// in-process first), for a typed key, a cursor move, a drawing move, Enter on an
// unchanged design and the menu opened and closed. Each session runs with N and with 2N
// of its keys, so that start-up and the way out cancel out:
// per key = (cost(2N) - cost(N)) / N. Then the cost to the first frame, the console
// driver beside libvterm, and the figures beside their targets.
//   key_cost [N]      (valgrind must be installed; a run takes a few minutes)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "key_cost_session.h"
#include "pty_terminal.h"

namespace {

using bench::SessionKey;

// The setup keys are sent once in both the N and the 2N run, so their cost drops out of the
// difference; a step may be several keys, and the figures are then per step, not per key.
struct Scenario {
    const char* name;
    std::vector<SessionKey> setup;  // after the title, before the steps
    std::vector<SessionKey> step;   // one step: the keys measured
};

// The order is relied on elsewhere: main reads results 0, 1 and 3 for its table of targets, and
// the start-up measurements use the first entry. Insert new scenarios at the end, or adjust those
// places.
const std::vector<Scenario>& scenarios() {
    using bench::plain_key;
    static const std::vector<Scenario> s = {
        {"typed key", {}, {plain_key('a')}},
        {"cursor move (Tab)", {}, {bench::kTabKey}},
        {"drawing move (Right, SINGLE lines)", {bench::kEscKey, plain_key('G'), bench::kEnterKey, plain_key('S'), bench::kEnterKey},
         {bench::kRightKey}},
        {"Enter on an unchanged design", {}, {bench::kEnterKey}},
        {"menu open and close (Esc, E, Enter)", {}, {bench::kEscKey, plain_key('E'), bench::kEnterKey}},
    };
    return s;
}

// Builds the full key sequence of one run. The opening key and the four closing ones are the same
// for any number of steps: the menu scenario with 2 steps gives 1 + 0 + 6 + 4 = 11 keys.
std::vector<SessionKey> session(const Scenario& s, int steps) {
    std::vector<SessionKey> keys = {bench::plain_key('x')};  // past the title
    keys.insert(keys.end(), s.setup.begin(), s.setup.end());
    for (int i = 0; i < steps; ++i) keys.insert(keys.end(), s.step.begin(), s.step.end());
    // Quit through the menu and confirm.
    for (const SessionKey& k : {bench::kEscKey, bench::plain_key('Q'), bench::kEnterKey, bench::kEscKey}) keys.push_back(k);
    return keys;
}

// A temporary working folder holding a fresh copy of the sample design, so that no run sees files
// changed by an earlier one. It is removed with the object, hence no copying: two owners would
// delete the same folder.
class Folder {
public:
    explicit Folder(const std::string& data) {
        // The process id keeps simultaneous benchmarks apart, and the counter keeps apart the
        // folders made within one process.
        path_ = std::filesystem::temp_directory_path() / ("key_cost." + std::to_string(getpid()) + "." + std::to_string(++count_));
        std::filesystem::create_directories(path_);
        for (const char* suffix : {".vrm", ".scr", ".dfd"})
            std::filesystem::copy_file(data + "/samples/SAMPLE" + suffix, path_ / (std::string("SAMPLE") + suffix));
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
    static inline int count_ = 0;
};

enum class Program { painter, curses_changed, curses_every };

// Runs one session under callgrind. For ncursesw the same keys are first played to the painter in
// this process and the screens written to a file, which the replay program then shows. The folder
// must outlive the measured program, so it is a local that goes only after the result is there. If
// the frames cannot be written, a default result comes back; callers check ok before using the
// numbers.
bench::RunCost run(Program p, const Scenario& s, int steps, const std::string& dump_before = "") {
    const std::vector<SessionKey> keys = session(s, steps);
    Folder folder(KEY_COST_DATA);
    std::vector<std::string> argv;
    if (p == Program::painter) {
        argv = {KEY_COST_PAINTER, "SAMPLE"};
    } else {
        const std::string frames = folder.path() + "/frames";
        if (!bench::write_frames(frames, bench::record_painter(KEY_COST_DATA, keys))) return {};
        argv = {KEY_COST_CURSES, frames, p == Program::curses_changed ? "changed" : "every"};
    }
    return bench::run_under_callgrind(argv, folder.path(), keys, dump_before);
}

// Negative values mean that no figure was obtained; thousands prints such an instruction count as
// "failed".
struct PerStep {
    double instructions = -1;
    double bytes = -1;
};

// Subtracts the short run from the long one. With n = 10, costs of 1,500,000 and 1,700,000
// instructions give 20,000 per step, whatever start-up and exit took. Both runs must have
// succeeded, or the difference would be meaningless.
PerStep per_step(Program p, const Scenario& s, int n) {
    const bench::RunCost a = run(p, s, n), b = run(p, s, 2 * n);
    if (!a.ok || !b.ok) return {};
    return {static_cast<double>(b.instructions - a.instructions) / n, static_cast<double>(b.bytes - a.bytes) / n};
}

std::string thousands(double v) {
    if (v < 0) return "failed";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1fk", v / 1000);
    return buf;
}

// Instructions per byte of console_throughput's stream, counted inside its feed function.
double console_per_byte(const char* which) {
    const std::string out = std::filesystem::temp_directory_path() / ("key_cost_console." + std::to_string(getpid()));
    // Collection is off at the start and toggled on entering and leaving the feed function, so
    // building the stream and setting up the consoles are not counted. The single quotes keep the
    // shell from expanding the asterisks.
    const std::string cmd = std::string("valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*feed_") + which +
                            "*' --callgrind-out-file=" + out + " " + KEY_COST_CONSOLE + " --once " + which +
                            " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return -1;
    long long bytes = 0;
    char line[256];
    while (std::fgets(line, sizeof line, p) != nullptr) std::sscanf(line, "bytes %lld", &bytes);
    // Waits for valgrind to end, so that its output file is complete before it is opened below.
    pclose(p);
    long long ir = -1;
    if (FILE* f = std::fopen(out.c_str(), "r")) {
        // Either line carries the total, so the first one that yields a number ends the search.
        while (std::fgets(line, sizeof line, f) != nullptr)
            if (std::sscanf(line, "summary: %lld", &ir) == 1 || std::sscanf(line, "totals: %lld", &ir) == 1) break;
        std::fclose(f);
    }
    std::filesystem::remove(out);
    // Both numbers must be positive, which also rules out a division by zero when the program
    // printed no byte count.
    return ir > 0 && bytes > 0 ? static_cast<double>(ir) / static_cast<double>(bytes) : -1;
}

// Milliseconds from the start to the last byte of the first frame, natively, best of five.
double first_frame_ms(Program p) {
    double best = 1e9;
    const Scenario& s = scenarios().front();
    for (int i = 0; i < 5; ++i) {
        Folder folder(KEY_COST_DATA);
        std::vector<std::string> argv = {KEY_COST_PAINTER, "SAMPLE"};
        if (p != Program::painter) {
            const std::string frames = folder.path() + "/frames";
            // Recording happens before the clock starts, so the replay is not charged for it. Zero
            // steps suffice, as only the first screen is timed.
            bench::write_frames(frames, bench::record_painter(KEY_COST_DATA, session(s, 0)));
            argv = {KEY_COST_CURSES, frames, "changed"};
        }
        using clock = std::chrono::steady_clock;
        const auto start = clock::now();
        tp::PtyTerminal t(tp::PtyOptions{argv, {"LANG=C.UTF-8"}, folder.path(), 25, 80});
        std::size_t seen = 0;
        auto last = start;
        // The frame counts as finished after 300 ms without new bytes. The time kept is that of
        // the last growth seen, so the quiet spell is left out: last bytes at 40 ms give 40 ms,
        // though the wait lasts until about 340.
        t.wait_until(
            [&] {
                if (t.output().size() != seen) {
                    seen = t.output().size();
                    last = clock::now();
                }
                return clock::now() - last > std::chrono::milliseconds(300);
            },
            std::chrono::seconds(10));
        t.settle(std::chrono::milliseconds(10));
        best = std::min(best, std::chrono::duration<double, std::milli>(last - start).count());
        // The program is not sent its quit keys here, so it is killed. The terminal is declared
        // after the folder and is therefore destroyed before the folder is deleted.
        t.kill(SIGKILL);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    setenv("TEXTPAINTER_SCREENS", KEY_COST_DATA, 1);
    if (std::system("valgrind --version >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "valgrind is not installed\n");
        return 1;
    }
    std::printf("Instructions per key under callgrind, keys sent one by one on an 80 x 25 pty, TERM=xterm-256color;\n"
                "per key = (cost with %d steps - cost with %d) / %d. ncursesw shows the same screens, drawing the\n"
                "cells that changed (changed) or all of them (every), one refresh per key.\n\n",
                2 * n, n, n);
    std::printf("%-38s %10s %10s %10s %8s %8s\n", "step", "painter", "changed", "every", "bytes", "ncurses");
    std::vector<PerStep> ours, theirs;
    for (const Scenario& s : scenarios()) {
        const PerStep a = per_step(Program::painter, s, n);
        const PerStep b = per_step(Program::curses_changed, s, n);
        const PerStep c = per_step(Program::curses_every, s, n);
        ours.push_back(a);
        // Only the "changed" variant is kept for the byte comparison below; "every" appears in the
        // instruction column alone.
        theirs.push_back(b);
        std::printf("%-38s %10s %10s %10s %8.1f %8.1f\n", s.name, thousands(a.instructions).c_str(),
                    thousands(b.instructions).c_str(), thousands(c.instructions).c_str(), a.bytes, b.bytes);
        std::fflush(stdout);
    }

    const Scenario& first = scenarios().front();
    // With no steps, the count is wanted only up to the first wait for a key, so each program
    // names the function where that wait begins. In ncurses getch is a macro for wgetch, hence
    // that name.
    const bench::RunCost start_ours = run(Program::painter, first, 0, "*wait_for_keys*");
    const bench::RunCost start_theirs = run(Program::curses_changed, first, 0, "wgetch");
    std::printf("\nStart to first frame: painter %s instructions, %.1f ms; ncursesw replaying it %s instructions, %.1f ms\n",
                thousands(static_cast<double>(start_ours.ok ? start_ours.instructions : -1)).c_str(),
                first_frame_ms(Program::painter),
                thousands(static_cast<double>(start_theirs.ok ? start_theirs.instructions : -1)).c_str(),
                first_frame_ms(Program::curses_changed));

    const double console = console_per_byte("console"), vterm = console_per_byte("vterm");
    std::printf("Console driver %.1f instructions per byte, libvterm %.1f: %.2f x\n\n", console, vterm, vterm / console);

    double worst_bytes = 0;
    // Steps where ncurses sent nothing or its run failed are passed over, as they give no usable
    // ratio. The largest ratio is kept: 30 bytes against 40 gives 0.75, and a step at 1.2 would
    // replace it.
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (theirs[i].bytes > 0) worst_bytes = std::max(worst_bytes, ours[i].bytes / theirs[i].bytes);
    std::printf("%-48s %12s %12s\n", "figure", "measured", "target");
    // Measured values and targets are only printed side by side; missing a target does not change
    // the exit status.
    std::printf("%-48s %12s %12s\n", "instructions per typed key", thousands(ours[0].instructions).c_str(), "<= 5k");
    std::printf("%-48s %12s %12s\n", "instructions per cursor move", thousands(ours[1].instructions).c_str(), "<= 3k");
    std::printf("%-48s %12s %12s\n", "instructions for Enter on an unchanged design", thousands(ours[3].instructions).c_str(),
                "<= 60k");
    std::printf("%-48s %11.2fx %12s\n", "console driver vs libvterm", vterm / console, ">= 5x");
    std::printf("%-48s %12.2f %12s\n", "bytes per step vs ncurses (worst step)", worst_bytes, "<= 1.0");
    return 0;
}
