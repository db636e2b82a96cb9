#include "host/terminal_input.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "host/mouse_report.h"
#include "host/paste_decoder.h"

// Last: its macros would clash with names above.
#include <curses.h>

namespace host {

namespace {

// A terminal sends a mouse report, and a character's bytes, in one piece: after this
// long there is no more of it.
constexpr int kPieceWaitMs = 100;
// A paste whose end marker does not come within this long of its last byte ends there.
constexpr int kPasteWaitMs = 1000;

// Terminfo's keys have the codes up to KEY_MAX and the extended ones just above; those
// of host/key_map.h stand higher, the last of them the paste's end.
std::vector<KeySequence> ncurses_key_sequences() {
    std::vector<KeySequence> table;
    for (int code = KEY_MIN; code <= kPasteEndKey; ++code) {
        for (int i = 0;; ++i) {
            char* s = keybound(code, i);
            if (s == nullptr) break;
            table.push_back(KeySequence{s, code});
            std::free(s);
        }
    }
    return table;
}

// Bytes the terminal has sent that nobody has read yet.
int bytes_waiting(int fd) {
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

bool readable_within(int fd, int wait_ms) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int r = poll(&p, 1, wait_ms);
        if (r < 0 && errno == EINTR) continue;
        return r > 0 && (p.revents & POLLIN) != 0;
    }
}

}  // namespace

TerminalInput::TerminalInput(int fd, bool mouse, std::string_view kmous, bool paste)
    : fd_(fd), keys_(newpad(1, 1)), escape_delay_ms_(get_escdelay()) {
    keypad(keys_, TRUE);
    // Reads never wait: the wait is the host's own poll, which a resize cannot slip past.
    nodelay(keys_, TRUE);
    for (const ExtraKeySequence& k : extra_key_sequences())
        if (key_defined(k.sequence) == 0) define_key(k.sequence, k.code);
    if (mouse) {
        if (key_defined(kSgrMousePrefix.data()) == 0) define_key(kSgrMousePrefix.data(), kSgrMouseKey);
        sgr_mouse_key_ = std::max(0, key_defined(kSgrMousePrefix.data()));
        if (kmous == "\x1b[M") old_mouse_key_ = KEY_MOUSE;
    }
    if (paste) {
        const std::string start(kPasteStart), end(kPasteEnd);
        if (key_defined(start.c_str()) == 0) define_key(start.c_str(), kPasteStartKey);
        if (key_defined(end.c_str()) == 0) define_key(end.c_str(), kPasteEndKey);
        paste_start_key_ = std::max(0, key_defined(start.c_str()));
        paste_end_key_ = std::max(0, key_defined(end.c_str()));
    }
}

TerminalInput::~TerminalInput() { delwin(keys_); }

bool TerminalInput::gone() const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

std::optional<TerminalEvent> TerminalInput::next() {
    for (;;) {
        const std::optional<int> u = unit(0);
        if (!u) return std::nullopt;
        const int c = *u;
        if (c < 0x100) {
            if (const std::optional<KeyEvent> k = character(c)) return *k;
            continue;
        }
        if (sgr_mouse_key_ != 0 && c == sgr_mouse_key_) return mouse_report(true);
        if (old_mouse_key_ != 0 && c == old_mouse_key_) return mouse_report(false);
        if (paste_start_key_ != 0 && c == paste_start_key_) return read_paste();
        if (paste_end_key_ != 0 && c == paste_end_key_) continue;  // an end without a start
        return KeyEvent{true, static_cast<std::uint32_t>(c)};
    }
}

std::optional<int> TerminalInput::unit(int wait_ms) {
    if (held_) {
        const int u = *held_;
        held_.reset();
        return u;
    }
    if (queued_at_ < queued_.size()) return queued_unit();
    return ncurses_unit(wait_ms);
}

std::optional<int> TerminalInput::queued_unit() {
    if (sequences_.empty()) sequences_ = ncurses_key_sequences();
    FirstKey k = first_key(std::string_view(queued_).substr(queued_at_), sequences_, false);
    // A sequence begun at the end of what we hold: its rest may still be on its way, as
    // ncurses would wait for it.
    while (k.kind == FirstKey::Kind::need_more) {
        const bool more = top_up(escape_delay_ms_);
        k = first_key(std::string_view(queued_).substr(queued_at_), sequences_, !more);
    }
    int u = static_cast<unsigned char>(queued_[queued_at_]);
    if (k.kind == FirstKey::Kind::key) u = k.code;
    queued_at_ += k.kind == FirstKey::Kind::key ? k.length : 1;
    if (queued_at_ == queued_.size()) {
        queued_.clear();
        queued_at_ = 0;
    }
    return u;
}

std::optional<int> TerminalInput::ncurses_unit(int wait_ms) {
    if (wait_ms > 0) wtimeout(keys_, wait_ms);
    const int c = wgetch(keys_);
    if (wait_ms > 0) nodelay(keys_, TRUE);  // back to reads that never wait
    if (c == ERR) return std::nullopt;
    return c;
}

bool TerminalInput::top_up(int wait_ms) {
    if (!readable_within(fd_, wait_ms)) return false;
    char buf[4096];
    ssize_t n;
    do n = ::read(fd_, buf, sizeof buf);
    while (n < 0 && errno == EINTR);
    if (n <= 0) return false;
    queued_.append(buf, static_cast<std::size_t>(n));
    return true;
}

// A typed character from its first byte: ASCII at once, others through the locale's
// character set, their further bytes read as they come. What is no character of it
// comes as U+FFFD, which the PC cannot type: it rings.
std::optional<KeyEvent> TerminalInput::character(int first_byte) {
    if (first_byte < 0x80 && std::mbsinit(&shift_) != 0) return KeyEvent{false, static_cast<std::uint32_t>(first_byte)};
    char b = static_cast<char>(first_byte);
    for (int i = 0; i < MB_LEN_MAX; ++i) {
        wchar_t wc = 0;
        const std::size_t r = std::mbrtowc(&wc, &b, 1, &shift_);
        if (r == static_cast<std::size_t>(-2)) {
            const std::optional<int> more = unit(kPieceWaitMs);
            if (!more) break;
            if (*more >= 0x100) {
                held_ = more;  // a key cut the character short
                break;
            }
            b = static_cast<char>(*more);
            continue;
        }
        if (r == static_cast<std::size_t>(-1)) {
            // A byte that continues nothing may begin what comes next.
            if (i > 0) held_ = static_cast<unsigned char>(b);
            break;
        }
        return KeyEvent{false, static_cast<std::uint32_t>(wc)};
    }
    shift_ = std::mbstate_t{};
    return KeyEvent{false, 0xFFFD};
}

// The next unit of a mouse report. A function key (read whole by ncurses) is none: it
// is kept to be read next.
std::optional<int> TerminalInput::report_unit() {
    const std::optional<int> u = unit(kPieceWaitMs);
    if (u && *u >= 0x100) {
        held_ = u;
        return std::nullopt;
    }
    return u;
}

MouseReport TerminalInput::mouse_report(bool sgr) {
    if (!sgr) {
        // Button, column and row as three bytes: not a report the decoder takes.
        for (int i = 0; i < 3 && report_unit().has_value(); ++i) {
        }
        return {};
    }
    MouseReport report{std::string(kSgrMousePrefix)};
    constexpr std::size_t kLongest = 32;
    while (report.sgr.size() < kLongest) {
        const std::optional<int> c = report_unit();
        if (!c) break;
        if ((*c >= '0' && *c <= '9') || *c == ';') {
            report.sgr += static_cast<char>(*c);
            continue;
        }
        // A key typed after a report cut short is a key.
        if (*c == 'M' || *c == 'm') report.sgr += static_cast<char>(*c);
        else held_ = c;
        break;
    }
    return report;
}

// After the start marker every byte up to the end marker is the paste's, keys and
// escape sequences alike. The bytes are read straight from the terminal, not through
// ncurses (which reads every key byte alone, so none of the paste waits in ncurses):
// first what waits in our queue, then of what the terminal holds all but the last few
// dozen bytes at once, those one at a time, so that little after the end marker is
// read unless more than that came right behind it. Whatever is read past the marker
// goes into the queue.
pc::Paste TerminalInput::read_paste() {
    constexpr int kTail = 64;
    PasteDecoder decoder;
    std::string rest;
    bool ended = false;
    const auto take = [&](const char* bytes, std::size_t n) {
        for (std::size_t i = 0; i < n && !ended; ++i) {
            if (decoder.take(static_cast<std::uint8_t>(bytes[i]))) {
                rest.assign(bytes + i + 1, bytes + n);
                ended = true;
            }
        }
    };
    const std::string first = queued_.substr(queued_at_);
    queued_.clear();
    queued_at_ = 0;
    take(first.data(), first.size());
    std::vector<char> buf(16 * 1024);
    while (!ended) {
        const int waiting = bytes_waiting(fd_);
        if (waiting == 0) {
            if (!readable_within(fd_, kPasteWaitMs)) break;
            continue;
        }
        const std::size_t want = waiting > kTail ? std::min(buf.size(), static_cast<std::size_t>(waiting - kTail)) : 1;
        const ssize_t n = ::read(fd_, buf.data(), want);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        take(buf.data(), static_cast<std::size_t>(n));
    }
    queued_ = std::move(rest);
    return decoder.finish();
}

}  // namespace host
