#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace tp {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct PtyCallbacks {
    static int settermprop(VTermProp prop, VTermValue* val, void* user) {
        auto* t = static_cast<PtyTerminal*>(user);
        if (prop == VTERM_PROP_ALTSCREEN) t->alt_screen_ = val->boolean != 0;
        if (prop == VTERM_PROP_CURSORVISIBLE) t->cursor_visible_ = val->boolean != 0;
        return 1;
    }
    static int bell(void* user) {
        ++static_cast<PtyTerminal*>(user)->bells_;
        return 1;
    }
    static void output(const char* s, std::size_t len, void* user) {
        // The emulator's answers to the program's queries go back through the terminal.
        auto* t = static_cast<PtyTerminal*>(user);
        while (len > 0) {
            const ssize_t n = ::write(t->master_, s, len);
            if (n <= 0) return;
            s += n;
            len -= static_cast<std::size_t>(n);
        }
    }
};

namespace {

VTermScreenCallbacks screen_callbacks() {
    VTermScreenCallbacks cb{};
    cb.settermprop = PtyCallbacks::settermprop;
    cb.bell = PtyCallbacks::bell;
    return cb;
}
const VTermScreenCallbacks kScreenCallbacks = screen_callbacks();

std::string name_of(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> child_environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    const auto dropped = [](const std::string& name) {
        return name == "LINES" || name == "COLUMNS" || name == "COLORTERM" || name == "ESCDELAY" || name == "TERM";
    };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (!dropped(name_of(entry))) env.push_back(entry);
    }
    env.emplace_back("TERM=xterm-256color");
    for (const std::string& o : overrides) {
        const std::string name = name_of(o);
        std::erase_if(env, [&](const std::string& entry) { return name_of(entry) == name; });
        if (o.find('=') != std::string::npos) env.push_back(o);
    }
    return env;
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

PtyTerminal::PtyTerminal(const PtyOptions& options) : rows_(options.rows), cols_(options.cols) {
    if (options.argv.empty()) throw std::invalid_argument("PtyTerminal: no program");
    std::vector<std::string> env = child_environment(options.env);
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = options.argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows_);
    ws.ws_col = static_cast<unsigned short>(cols_);
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        environ = envp.data();
        execvp(argv[0], argv.data());
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);

    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, PtyCallbacks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
    vterm_screen_reset(screen_, 1);
}

PtyTerminal::~PtyTerminal() {
    if (!status_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int st = 0;
        while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
        }
    }
    if (master_ >= 0) close(master_);
    if (vt_ != nullptr) vterm_free(vt_);
}

void PtyTerminal::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pump(milliseconds(10));  // let the child read before the buffer takes more
            continue;
        }
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

PtyTerminal::Read PtyTerminal::pump(milliseconds wait) {
    if (closed_) return Read::closed;
    pollfd p{master_, POLLIN, 0};
    const int r = poll(&p, 1, static_cast<int>(std::max<long long>(0, wait.count())));
    if (r <= 0) return Read::idle;
    char buf[65536];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
        output_.append(buf, static_cast<std::size_t>(n));
        vterm_input_write(vt_, buf, static_cast<std::size_t>(n));
        return Read::data;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return Read::idle;
    closed_ = true;  // EIO: every holder of the terminal's other side has closed it
    return Read::closed;
}

bool PtyTerminal::settle(milliseconds quiet, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    auto last = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        const auto left = quiet - std::chrono::duration_cast<milliseconds>(now - last);
        if (left.count() <= 0) return true;
        if (now >= deadline) return false;
        const Read r = pump(std::min(left, std::chrono::duration_cast<milliseconds>(deadline - now)));
        if (r == Read::closed) return true;
        if (r == Read::data) last = Clock::now();
    }
}

bool PtyTerminal::wait_until(const std::function<bool()>& pred, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (pred()) return true;
        const auto now = Clock::now();
        if (closed_ || now >= deadline) return pred();
        pump(std::min(milliseconds(50), std::chrono::duration_cast<milliseconds>(deadline - now)));
    }
}

std::optional<int> PtyTerminal::wait_exit(milliseconds timeout) {
    if (status_) return status_;
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        int st = 0;
        const pid_t r = waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            status_ = st;
            while (pump(milliseconds(50)) == Read::data) {
            }
            return status_;
        }
        if (pump(milliseconds(20)) == Read::closed) {
            // The terminal is closed; the exit itself follows at once.
            if (waitpid(pid_, &st, 0) == pid_) status_ = st;
            return status_;
        }
    }
    return std::nullopt;
}

void PtyTerminal::resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyTerminal::kill(int sig) { ::kill(pid_, sig); }

CellView PtyTerminal::cell(int row, int col) const {
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &c);
    CellView v;
    v.glyph = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
    v.default_fg = VTERM_COLOR_IS_DEFAULT_FG(&c.fg);
    v.default_bg = VTERM_COLOR_IS_DEFAULT_BG(&c.bg);
    vterm_screen_convert_color_to_rgb(screen_, &c.fg);
    vterm_screen_convert_color_to_rgb(screen_, &c.bg);
    v.fg = Colour{c.fg.rgb.red, c.fg.rgb.green, c.fg.rgb.blue};
    v.bg = Colour{c.bg.rgb.red, c.bg.rgb.green, c.bg.rgb.blue};
    v.blink = c.attrs.blink != 0;
    v.bold = c.attrs.bold != 0;
    return v;
}

std::string PtyTerminal::row_text(int row) const {
    std::string s;
    for (int col = 1; col <= cols_; ++col) s += utf8(cell(row, col).glyph);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string PtyTerminal::screen_text() const {
    std::string s;
    for (int row = 1; row <= rows_; ++row) s += row_text(row) + "\n";
    return s;
}

bool PtyTerminal::screen_contains(std::string_view text) const {
    return screen_text().find(text) != std::string::npos;
}

CursorView PtyTerminal::cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return CursorView{pos.row + 1, pos.col + 1, cursor_visible_};
}

std::vector<pid_t> child_pids(pid_t pid) {
    std::vector<pid_t> pids;
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    long p = 0;
    while (in >> p) pids.push_back(static_cast<pid_t>(p));
    return pids;
}

}  // namespace tp
