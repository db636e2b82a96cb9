#include "pc/rescue_copy.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "pc/signals_held.h"

namespace pc {

namespace {

constexpr int kNumberedNames = 9;

// A text of fixed room, filled piece by piece without taking memory.
template <std::size_t N>
struct Text {
    char bytes[N] = {};
    std::size_t size = 0;

    bool add(std::string_view s) noexcept {
        if (s.size() > N - 1 - size) return false;
        if (s.empty()) return true;  // an empty view may have no data to copy from
        std::memcpy(bytes + size, s.data(), s.size());
        size += s.size();
        bytes[size] = '\0';
        return true;
    }
    std::string_view view() const noexcept { return {bytes, size}; }
};

enum class Result : sig_atomic_t { none, saved, all_taken, failed };

struct Kept {
    Text<PATH_MAX - 8> stem;
    Text<32> suffix;
    Text<128> what;
    RescueFill fill = nullptr;
    Text<32> companion_suffix;
    RescueCompanion companion = nullptr;
};

Kept g_kept;
volatile sig_atomic_t g_armed = 0;  // g_kept holds a copy to write
volatile sig_atomic_t g_done = 0;   // write_rescue_copy has run
volatile sig_atomic_t g_said = 0;   // report_rescue_copy has said it
volatile Result g_result = Result::none;
Text<PATH_MAX> g_path;            // the name written, or the one that failed
Text<PATH_MAX> g_companion_path;  // its companion's
volatile sig_atomic_t g_companion_written = 0;
std::array<std::uint8_t, kRescueBytesMax> g_bytes;

// The i-th name: STEM.SUFFIX, then STEM.1.SUFFIX and on.
void name_of(int i, Text<PATH_MAX>& path, std::string_view suffix) noexcept {
    path.size = 0;
    path.add(g_kept.stem.view());
    if (i > 0) {
        const char number[] = {'.', static_cast<char>('0' + i)};
        path.add(std::string_view(number, sizeof number));
    }
    path.add(suffix);
}
void name_of(int i) noexcept { name_of(i, g_path, g_kept.suffix.view()); }

// O_EXCL: an existing file, or a link by that name, is never written through.
int create_new(const char* path) noexcept { return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }

bool write_whole(int fd, const std::uint8_t* p, std::size_t n) noexcept {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool write_and_close(int fd, const std::uint8_t* p, std::size_t n) noexcept {
    bool ok = write_whole(fd, p, n);
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// Makes the first free name (free for the companion too, when there is one) and writes
// the bytes there.
Result write_first_free(std::size_t n) noexcept {
    const std::span<const std::uint8_t> extra =
        g_kept.companion != nullptr ? g_kept.companion() : std::span<const std::uint8_t>{};
    for (int i = 0; i <= kNumberedNames; ++i) {
        name_of(i);
        const int fd = create_new(g_path.bytes);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Result::failed;
        }
        int extra_fd = -1;
        if (!extra.empty()) {
            name_of(i, g_companion_path, g_kept.companion_suffix.view());
            extra_fd = create_new(g_companion_path.bytes);
            if (extra_fd < 0) {
                const bool taken = errno == EEXIST;
                ::close(fd);
                ::unlink(g_path.bytes);
                if (taken) continue;
                return Result::failed;
            }
        }
        bool ok = write_and_close(fd, g_bytes.data(), n);
        if (extra_fd >= 0) ok = write_and_close(extra_fd, extra.data(), extra.size()) && ok;
        if (ok) {
            g_companion_written = extra_fd >= 0 ? 1 : 0;
            return Result::saved;
        }
        ::unlink(g_path.bytes);
        if (extra_fd >= 0) ::unlink(g_companion_path.bytes);
        return Result::failed;
    }
    return Result::all_taken;
}

void say(int fd, std::string_view s) noexcept {
    while (!s.empty()) {
        const ssize_t w = ::write(fd, s.data(), s.size());
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        s.remove_prefix(static_cast<std::size_t>(w));
    }
}

}  // namespace

bool keep_rescue_copy(std::string_view stem, std::string_view suffix, std::string_view what, RescueFill fill,
                      std::string_view companion_suffix, RescueCompanion companion) {
    const SignalsHeld held;
    g_armed = 0;
    g_kept = Kept{};
    if (!g_kept.stem.add(stem) || !g_kept.suffix.add(suffix) || !g_kept.what.add(what) || fill == nullptr ||
        !g_kept.companion_suffix.add(companion_suffix))
        return false;
    g_kept.fill = fill;
    g_kept.companion = companion;
    g_companion_written = 0;
    g_done = 0;
    g_said = 0;
    g_result = Result::none;
    g_armed = 1;
    return true;
}

void drop_rescue_copy() {
    const SignalsHeld held;
    g_armed = 0;
    g_done = 0;
    g_said = 0;
    g_result = Result::none;
    g_companion_written = 0;
}

void write_rescue_copy() noexcept {
    // An ending signal while the end of the program writes waits for the copy to be
    // whole; its handler then finds the work done.
    const SignalsHeld held;
    if (g_done != 0) return;
    g_done = 1;
    if (g_armed == 0) return;
    g_armed = 0;
    const std::size_t n = g_kept.fill(g_bytes);
    if (n == 0 || n > g_bytes.size()) return;
    g_result = write_first_free(n);
}

void report_rescue_copy(int fd) noexcept {
    const SignalsHeld held;
    if (g_said != 0) return;
    g_said = 1;
    const std::string_view what = g_kept.what.view();
    switch (g_result) {
    case Result::none: return;
    case Result::saved:
        say(fd, what);
        say(fd, " was saved in ");
        say(fd, g_path.view());
        if (g_companion_written != 0) {
            say(fd, " and ");
            say(fd, g_companion_path.view());
        }
        break;
    case Result::failed:
        say(fd, what);
        say(fd, " could not be saved in ");
        say(fd, g_path.view());
        break;
    case Result::all_taken:
        say(fd, what);
        say(fd, " could not be saved: ");
        for (const auto& [i, then] : {std::pair{0, " and "}, std::pair{1, " to "}, std::pair{kNumberedNames, " all exist"}}) {
            name_of(i);
            say(fd, g_path.view());
            say(fd, then);
        }
        break;
    }
    say(fd, "\n");
}

std::string rescue_copy_written() { return g_result == Result::saved ? std::string(g_path.view()) : std::string(); }

std::string rescue_companion_written() {
    return g_result == Result::saved && g_companion_written != 0 ? std::string(g_companion_path.view()) : std::string();
}

}  // namespace pc
