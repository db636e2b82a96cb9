#include "host/terminal_host.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/clipboard.h"
#include "host/key_map.h"
#include "host/layout.h"
#include "host/mouse_report.h"
#include "host/paste_decoder.h"
#include "host/process.h"
#include "host/terminal_input.h"
#include "host/terminal_modes.h"
#include "host/terminal_type.h"
#include "host/terminfo_string.h"
#include "pc/key_codes.h"
#include "pc/machine.h"

// Last: its macros would clash with names above.
#include <curses.h>

namespace host {

namespace {

// Typed characters are decoded by the locale's character set; a plain C or POSIX
// locale names none, so UTF-8 is taken then, as the picture is sent in UTF-8 too.
void choose_locale() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return;
    const char* name = std::setlocale(LC_CTYPE, nullptr);
    if (name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

std::unique_ptr<TerminalHost> TerminalHost::open(bool mouse, bool paste) {
    choose_locale();
    std::unique_ptr<TerminalHost> t(new TerminalHost);
    FILE* keys = stdin;
    if (isatty(STDIN_FILENO) == 0) {
        // The standard input carries the program's lines; the keys come from the
        // terminal itself.
        t->stdin_is_console_ = false;
        t->stdin_lines_ = std::make_unique<FdReader>(STDIN_FILENO);
        const int fd = ::open("/dev/tty", O_RDONLY | O_CLOEXEC);
        t->key_file_ = fd >= 0 ? fdopen(fd, "r") : nullptr;
        if (t->key_file_ == nullptr && fd >= 0) close(fd);
        keys = t->key_file_;
    }
    t->key_fd_ = keys != nullptr ? fileno(keys) : -1;

    t->guard_ = std::make_unique<TtyGuard>(t->out_fd_);
    const std::string type = terminal_type(std::getenv("TERM"), t->out_fd_);
    // Terminfo alone first: what gives the terminal back is worked out, and found to
    // fit, before ncurses changes its modes or queues its set-up.
    if (!load_terminfo(type, t->out_fd_)) return nullptr;
    const std::string kmous = terminfo_string("kmous");
    mouse = mouse && keys != nullptr && mouse_wanted(std::getenv("TEXTPAINTER_MOUSE"), std::getenv("TERM"), kmous);
    paste = paste && keys != nullptr && paste_wanted(std::getenv("TERM"), terminfo_string("BE"));
    t->clipboard_ = clipboard_wanted(std::getenv("TEXTPAINTER_CLIPBOARD"), std::getenv("TERM"), terminfo_string("Ms"));
    TermCaps caps;
    caps.depth = decide_colour_depth(std::getenv("COLORTERM"), tigetnum("colors"));
    caps.bce = tigetflag("bce") > 0;
    caps.civis = terminfo_string("civis");
    caps.cnorm = terminfo_string("cnorm");
    TerminfoModes modes;
    modes.sgr0 = terminfo_string("sgr0");
    modes.op = terminfo_string("op");
    modes.cnorm = caps.cnorm;
    modes.smkx = terminfo_string("smkx");
    modes.rmkx = terminfo_string("rmkx");
    modes.smcup = terminfo_string("smcup");
    modes.rmcup = terminfo_string("rmcup");
    const ModeStrings strings = mode_strings(modes, mouse, paste);
    std::string clear = terminfo_string("clear");
    unload_terminfo();
    t->guard_->arm(strings.restore, strings.take_back);
    t->clear_ = clear.empty() ? "\x1b[H\x1b[2J" : clear;

    t->screen_ = newterm(type.c_str(), stdout, keys != nullptr ? keys : stdin);
    if (t->screen_ == nullptr) {
        t->guard_->restore_modes_only();
        return nullptr;
    }

    raw();
    noecho();
    nonl();
    set_escdelay(escape_delay_ms(std::getenv("ESCDELAY")));
    if (keys != nullptr) t->input_ = std::make_unique<TerminalInput>(t->key_fd_, mouse, kmous, paste);
    // ncurses queues its own set-up (the alternate screen, keypad mode); the one
    // update it ever makes sends that out before our first frame.
    doupdate();
    write_all(t->out_fd_, strings.own_modes_on);
    t->writer_ = std::make_unique<FrameWriter>(caps);
    int rows = 0, cols = 0;
    t->terminal_size(rows, cols);
    t->shown_fits_ = screen_layout(rows, cols).fits;  // until the first frame
    t->guard_->activate();
    return t;
}

TerminalHost::~TerminalHost() {
    if (screen_ != nullptr) {
        input_.reset();
        guard_->release();
        delscreen(screen_);
    }
    guard_.reset();
    if (key_file_ != nullptr) fclose(key_file_);
}

void TerminalHost::terminal_size(int& rows, int& cols) const {
    winsize ws{};
    if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        rows = ws.ws_row;
        cols = ws.ws_col;
    } else {
        rows = LINES;
        cols = COLS;
    }
}

void TerminalHost::present(const pc::Machine& machine) {
    if (TtyGuard::consume_repaint()) writer_->invalidate();
    if (handed_over_) return;  // the command's output stays until the next key
    const pc::Video& v = machine.video();
    Frame f{v.text()};
    f.damage = &v.damage();
    f.cursor_row = v.cursor_row;
    f.cursor_col = v.cursor_col;
    f.cursor_hidden = v.cursor_hidden();
    f.border = v.border;
    terminal_size(f.term_rows, f.term_cols);
    shown_rows_ = f.term_rows;
    shown_cols_ = f.term_cols;
    shown_fits_ = screen_layout(f.term_rows, f.term_cols).fits;
    f.bell = pending_bell_;
    pending_bell_ = false;
    f.after = clipboard_sequence_;
    write_all(out_fd_, writer_->render(f));
    clipboard_sequence_.clear();
}

void TerminalHost::copy_to_clipboard(const std::vector<std::string>& rows) {
    if (clipboard_) clipboard_sequence_ = clipboard_sequence(rows);
}

void TerminalHost::bell() {
    // While a command's output is shown, the BEL goes out with the echoed text.
    if (!handed_over_) pending_bell_ = true;
}

bool TerminalHost::needs_repaint() const {
    if (TtyGuard::consume_repaint()) return true;
    if (handed_over_) return false;
    int rows = 0, cols = 0;
    terminal_size(rows, cols);
    return rows != shown_rows_ || cols != shown_cols_;
}

TerminalHost::Wait TerminalHost::wait_readable() const {
    // ncurses learns of a resize from a flag that its SIGWINCH handler sets; one that
    // comes between its look at the flag and its read is seen only at the next key. So
    // the size is compared here with the signals held, and ppoll lets them in atomically.
    sigset_t held, old;
    sigemptyset(&held);
    sigaddset(&held, SIGWINCH);
    sigaddset(&held, SIGCONT);
    sigprocmask(SIG_BLOCK, &held, &old);
    Wait w = Wait::kInterrupted;
    if (needs_repaint()) {
        w = Wait::kRepaint;
    } else {
        pollfd p{key_fd_, POLLIN, 0};
        if (ppoll(&p, 1, nullptr, &old) > 0) w = Wait::kReadable;
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return w;
}

void TerminalHost::wait_for_keys(pc::Machine& machine, std::deque<std::uint8_t>& queue) {
    if (input_ == nullptr) throw pc::InputExhausted{};
    int failures = 0;
    bool readable = false;
    for (;;) {
        std::optional<TerminalEvent> event = input_->next();
        if (!event) {
            // Readable and still no key, again and again: the input has ended.
            if (readable && (input_->gone() || ++failures > 10)) throw pc::InputExhausted{};
            const Wait w = wait_readable();
            readable = w == Wait::kReadable;
            if (w == Wait::kRepaint && !handed_over_) {
                writer_->invalidate();
                present(machine);
            }
            continue;
        }
        failures = 0;
        readable = false;
        if (take(machine, *event, queue)) return;
    }
}

bool TerminalHost::take(pc::Machine& machine, TerminalEvent& event, std::deque<std::uint8_t>& queue) {
    // While a command's output is on the terminal (reporting is off then), a mouse
    // report or a paste is dropped.
    if (const auto* report = std::get_if<MouseReport>(&event)) {
        if (handed_over_ || report->sgr.empty()) return false;
        int rows = 0, cols = 0;
        terminal_size(rows, cols);
        const auto e = decode_sgr_mouse(report->sgr, screen_layout(rows, cols));
        if (e) machine.mouse().push(*e);
        return e.has_value();
    }
    if (auto* paste = std::get_if<pc::Paste>(&event)) {
        if (handed_over_) return false;
        // As a key, while only the notice of a terminal too small shows: dropped, with the bell.
        if (!shown_fits_) {
            write_all(out_fd_, "\a");
            return false;
        }
        machine.pastes().push_back(std::move(*paste));
        return true;
    }
    const KeyEvent key_event = std::get<KeyEvent>(event);
    if (key_event.function_key && key_event.code == KEY_RESIZE) {
        if (!handed_over_) {
            writer_->invalidate();
            present(machine);
        }
        return false;
    }
    if (handed_over_) take_back(machine);
    const DosKey key = key_to_dos(key_event);
    if (key.bell) write_all(out_fd_, "\a");
    if (key.count == 0) return false;
    if (!shown_fits_) {
        // Only the notice shows: a key would edit a screen no one sees. Ctrl-C ends the
        // program here as it ends others, the way out of a terminal too small.
        if (key.count == 1 && key.bytes[0] == pc::key::kCtrlC) raise(SIGINT);
        write_all(out_fd_, "\a");
        return false;
    }
    for (int i = 0; i < key.count; ++i) queue.push_back(key.bytes[i]);
    return true;
}

void TerminalHost::stdout_written(std::span<const std::uint8_t> bytes) {
    if (!handed_over_) return;  // the console driver drew it; the next frame shows it
    std::string text;
    echo_.translate(bytes, text);
    write_all(out_fd_, text);
}

std::optional<pc::StdinLine> TerminalHost::read_stdin_line() {
    if (stdin_lines_ == nullptr) return std::nullopt;
    return stdin_lines_->read_line();
}

int TerminalHost::run_command(pc::Machine&, const std::string& interpreter, const std::string& line) {
    guard_->release();
    // The program cleared its screen for the command: so does the terminal, and the
    // command's output starts at the top, as it did on the PC.
    write_all(out_fd_, clear_);
    const int status = spawn_and_wait(interpreter, line);
    guard_->raw_on_normal_screen();
    handed_over_ = true;
    echo_.reset();
    return status;
}

void TerminalHost::take_back(const pc::Machine& machine) {
    // A new line first, so that what comes on the normal screen at the end starts
    // under the command's output instead of on its last line.
    write_all(out_fd_, "\r\n");
    guard_->take_back();
    handed_over_ = false;
    writer_->invalidate();
    present(machine);
}

}  // namespace host
