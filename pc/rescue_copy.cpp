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
#include "pc/write_whole.h"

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
};

Kept g_kept;
volatile sig_atomic_t g_armed = 0;  // g_kept holds a copy to write
volatile sig_atomic_t g_done = 0;   // write_rescue_copy has run
volatile sig_atomic_t g_said = 0;   // report_rescue_copy has said it
volatile Result g_result = Result::none;
Text<PATH_MAX> g_path;  // the name written, or the one that failed
std::array<std::uint8_t, kRescueBytesMax> g_bytes;

// The i-th name: STEM.SUFFIX, then STEM.1.SUFFIX and on.
void name_of(int i) noexcept {
    g_path.size = 0;
    g_path.add(g_kept.stem.view());
    if (i > 0) {
        const char number[] = {'.', static_cast<char>('0' + i)};
        g_path.add(std::string_view(number, sizeof number));
    }
    g_path.add(g_kept.suffix.view());
}

// Makes the first free name and writes the bytes there.
Result write_first_free(std::size_t n) noexcept {
    for (int i = 0; i <= kNumberedNames; ++i) {
        name_of(i);
        // O_EXCL: an existing file, or a link by that name, is never written through.
        const int fd = ::open(g_path.bytes, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Result::failed;
        }
        bool ok = write_whole(fd, std::string_view(reinterpret_cast<const char*>(g_bytes.data()), n));
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        if (ok) return Result::saved;
        ::unlink(g_path.bytes);
        return Result::failed;
    }
    return Result::all_taken;
}

void say(int fd, std::string_view s) noexcept { write_whole(fd, s); }

}  // namespace

bool keep_rescue_copy(std::string_view stem, std::string_view suffix, std::string_view what, RescueFill fill) {
    const SignalsHeld held;
    g_armed = 0;
    g_kept = Kept{};
    if (!g_kept.stem.add(stem) || !g_kept.suffix.add(suffix) || !g_kept.what.add(what) || fill == nullptr) return false;
    g_kept.fill = fill;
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

}  // namespace pc
