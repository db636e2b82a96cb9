/*
 * Runs a program on a forked pseudo-terminal and passes what it prints both to a byte log and to
 * an in-memory terminal emulator. Output moves only when pump reads it; settle, wait_until and
 * wait_exit call it in a loop, and send does so when the child's input is full, so the screen is
 * as fresh as the last of these calls. Once pump finds the terminal closed it stays closed, which
 * ends the waits. The wait status is kept when collected, so that the child is not waited for or
 * killed after it has been reaped.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

// Without a '=' the find gives npos and the whole entry is the name, so "NAME=x" and a bare "NAME"
// both give "NAME".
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
    // Added before the overrides are applied, so that "TERM=vt100" replaces it and a bare "TERM"
    // removes it.
    env.emplace_back("TERM=xterm-256color");
    for (const std::string& o : overrides) {
        const std::string name = name_of(o);
        // Erasing first leaves one entry per name; of two overrides for the same name the later
        // one wins.
        std::erase_if(env, [&](const std::string& entry) { return name_of(entry) == name; });
        if (o.find('=') != std::string::npos) env.push_back(o);
    }
    return env;
}

}  // namespace

PtyTerminal::PtyTerminal(const PtyOptions& options) : screen_(options.rows, options.cols) {
    if (options.argv.empty()) throw std::invalid_argument("PtyTerminal: no program");
    std::vector<std::string> env = child_environment(options.env);
    // These hold pointers into the strings of env and args, which must stay unchanged until the
    // exec; both arrays end in a null pointer, as execvp needs.
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = options.argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(options.rows);
    ws.ws_col = static_cast<unsigned short>(options.cols);
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
        // A blocked signal mask and ignored signals survive an exec, so the child resets both lest
        // the program inherit the test runner's.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
        // Set before execvp, which searches the PATH of the current environment, here the
        // overridden one.
        environ = envp.data();
        execvp(argv[0], argv.data());
        // The child's stderr is the terminal, so this message arrives in output().
        std::fprintf(stderr, "cannot run %s: %s\n", argv[0], std::strerror(errno));
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Keeps programs started later from inheriting the master side and holding the terminal open.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
}

PtyTerminal::~PtyTerminal() {
    // An empty status_ means the child has not been reaped, so its pid cannot have passed to
    // another process.
    if (!status_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int st = 0;
        while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
        }
    }
    if (master_ >= 0) close(master_);
}

void PtyTerminal::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Until the child has read enough for the buffer to take more, reading what it
            // writes meanwhile, so that it can go on.
            pollfd p{master_, POLLIN | POLLOUT, 0};
            if (poll(&p, 1, 10) > 0 && (p.revents & POLLIN) != 0) pump(milliseconds(0));
            continue;
        }
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

PtyTerminal::Read PtyTerminal::pump(milliseconds wait) {
    if (closed_) return Read::closed;
    pollfd p{master_, POLLIN, 0};
    // A negative time would make poll wait without end, so it is raised to 0.
    const int r = poll(&p, 1, static_cast<int>(std::max<long long>(0, wait.count())));
    if (r <= 0) return Read::idle;
    char buf[65536];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
        output_.append(buf, static_cast<std::size_t>(n));
        screen_.feed(std::string_view(buf, static_cast<std::size_t>(n)));
        // The emulator's answers to the program's queries go back through the terminal.
        const std::string replies = screen_.take_replies();
        if (!replies.empty() && ::write(master_, replies.data(), replies.size()) < 0) {
        }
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
        // Each arrival restarts the quiet period: with quiet at 300 ms and the last data at 200
        // ms, the result comes at about 500 ms.
        if (r == Read::data) last = Clock::now();
    }
}

bool PtyTerminal::wait_until(const std::function<bool()>& pred, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (pred()) return true;
        const auto now = Clock::now();
        if (closed_ || now >= deadline) return pred();
        // Slices of at most 50 ms let pred be asked again even when no output comes, for
        // conditions that don't depend on the screen.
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
            // Output written just before the exit may still be in the terminal, so it is read
            // until 50 ms pass without data.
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
    // The emulator changes size first, so that what the program redraws on SIGWINCH is read at the
    // new size.
    screen_.resize(rows, cols);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
}

void PtyTerminal::kill(int sig) { ::kill(pid_, sig); }

bool PtyTerminal::screen_contains(std::string_view text) const {
    return screen_.screen_text().find(text) != std::string::npos;
}

std::vector<pid_t> child_pids(pid_t pid) {
    std::vector<pid_t> pids;
    // Lists the children started by the main thread of pid; if the file cannot be opened, the
    // result is empty.
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    long p = 0;
    while (in >> p) pids.push_back(static_cast<pid_t>(p));
    return pids;
}

}  // namespace tp
