#include "pc/rescue_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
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
        if (s.empty()) return true;  // an empty view may have no data to copy from
        std::memcpy(bytes + size, s.data(), s.size());
        size += s.size();
        bytes[size] = '\0';
        return true;
    }
    std::string_view view() const noexcept { return {bytes, size}; }
};

constexpr std::string_view kStateFolderName = "textpainter";

enum class Result : sig_atomic_t { none, saved, all_taken, failed, no_folder };

// One place tried: beside the work, or the state folder.
struct Attempt {
    volatile Result result = Result::none;
    int error = 0;             // errno of a failure
    Text<PATH_MAX> path;       // the name written, or the file or folder that failed
    Text<PATH_MAX> companion;  // the companion's name, when one was written beside it
};

struct ArmedCopy {
    Text<PATH_MAX - 8> stem;
    Text<PATH_MAX - 8> state_stem;  // the stem's base name in the state folder; empty: no such folder
    std::size_t state_folder_size = 0;  // the folder's part of state_stem
    Text<32> suffix;
    Text<128> what;
    RescueFill fill = nullptr;
    Text<32> companion_suffix;
    RescueCompanion companion = nullptr;
};

ArmedCopy g_kept;
volatile sig_atomic_t g_armed = 0;  // g_kept holds a copy to write
volatile sig_atomic_t g_done = 0;   // write_rescue_copy has run
volatile sig_atomic_t g_said = 0;   // report_rescue_copy has said it
Attempt g_beside, g_state;
Text<PATH_MAX> g_name;  // a name put together for a message
std::array<std::uint8_t, kRescueBytesMax> g_bytes;

// The i-th name of a stem: STEM.SUFFIX, then STEM.1.SUFFIX and on.
void name_of(Text<PATH_MAX>& out, std::string_view stem, int i, std::string_view suffix) noexcept {
    out.size = 0;
    out.add(stem);
    if (i > 0) {
        const char number[] = {'.', static_cast<char>('0' + i)};
        out.add(std::string_view(number, sizeof number));
    }
    out.add(suffix);
}
void name_of(Text<PATH_MAX>& out, std::string_view stem, int i) noexcept {
    name_of(out, stem, i, g_kept.suffix.view());
}

// O_EXCL: an existing file, or a link by that name, is never written through.
int create_new(const char* path) noexcept { return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); }

// 0, or the errno of the first failure of writing, syncing and closing.
int write_and_close(int fd, std::span<const std::uint8_t> bytes) noexcept {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    int error = write_whole(fd, text) ? 0 : (errno != 0 ? errno : EIO);
    if (::fsync(fd) != 0 && error == 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

void failed(Attempt& a, int error) noexcept {
    a.error = error;
    a.result = Result::failed;
}

// Makes the first free name of the stem (free for the companion too, when there is one)
// and writes the bytes there, and the companion's beside them.
void write_first_free(Attempt& a, std::string_view stem, std::size_t n) noexcept {
    const std::span<const std::uint8_t> extra =
        g_kept.companion != nullptr ? g_kept.companion() : std::span<const std::uint8_t>{};
    for (int i = 0; i <= kNumberedNames; ++i) {
        name_of(a.path, stem, i);
        const int fd = create_new(a.path.bytes);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return failed(a, errno);
        }
        int extra_fd = -1;
        a.companion.size = 0;
        if (!extra.empty()) {
            name_of(a.companion, stem, i, g_kept.companion_suffix.view());
            extra_fd = create_new(a.companion.bytes);
            if (extra_fd < 0) {
                const int error = errno;
                ::close(fd);
                ::unlink(a.path.bytes);
                a.companion.size = 0;
                if (error == EEXIST) continue;
                return failed(a, error);
            }
        }
        int error = write_and_close(fd, std::span(g_bytes.data(), n));
        if (extra_fd >= 0) {
            const int extra_error = write_and_close(extra_fd, extra);
            if (error == 0) error = extra_error;
        }
        if (error == 0) {
            a.result = Result::saved;
            return;
        }
        ::unlink(a.path.bytes);
        if (extra_fd >= 0) ::unlink(a.companion.bytes);
        a.companion.size = 0;
        return failed(a, error);
    }
    a.result = Result::all_taken;
}

// The state folder and every folder above it that is missing, made as XDG asks: for
// the user alone.
bool make_state_folder(Attempt& a) noexcept {
    const std::string_view folder = g_kept.state_stem.view().substr(0, g_kept.state_folder_size);
    for (std::size_t end = 1; end <= folder.size(); ++end) {
        if (end < folder.size() && folder[end] != '/') continue;
        a.path.size = 0;
        a.path.add(folder.substr(0, end));
        if (::mkdir(a.path.bytes, 0700) != 0 && errno != EEXIST) {
            failed(a, errno);
            return false;
        }
    }
    return true;
}

void say(int fd, std::string_view s) noexcept { write_whole(fd, s); }

// Why a place did not take the copy.
void say_why(int fd, const Attempt& a, std::string_view stem) noexcept {
    switch (a.result) {
    case Result::failed: {
        say(fd, a.path.view());
        say(fd, ": ");
        const char* text = ::strerrordesc_np(a.error);
        say(fd, text != nullptr ? std::string_view(text) : std::string_view("error"));
        break;
    }
    case Result::all_taken:
        for (const auto& [i, then] : {std::pair{0, " and "}, std::pair{1, " to "}, std::pair{kNumberedNames, " all exist"}}) {
            name_of(g_name, stem, i);
            say(fd, g_name.view());
            say(fd, then);
        }
        break;
    case Result::no_folder: say(fd, "no state folder, as neither XDG_STATE_HOME nor HOME is set"); break;
    case Result::none:
    case Result::saved: break;
    }
}

}  // namespace

std::string rescue_state_folder(const char* xdg_state_home, const char* home) {
    // Relative folders are to be passed over, as the XDG directories say.
    if (xdg_state_home != nullptr && xdg_state_home[0] == '/')
        return std::string(xdg_state_home) + "/" + std::string(kStateFolderName);
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/state/" + std::string(kStateFolderName);
    return "";
}

bool keep_rescue_copy(std::string_view stem, std::string_view suffix, std::string_view what, RescueFill fill,
                      std::string_view companion_suffix, RescueCompanion companion) {
    const std::string folder = rescue_state_folder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    const auto slash = stem.rfind('/');
    const std::string_view base = slash == std::string_view::npos ? stem : stem.substr(slash + 1);
    const SignalsHeld held;
    g_armed = 0;
    g_kept = ArmedCopy{};
    if (!g_kept.stem.add(stem) || !g_kept.suffix.add(suffix) || !g_kept.what.add(what) || fill == nullptr ||
        !g_kept.companion_suffix.add(companion_suffix))
        return false;
    // A state folder too long for the room is as none: the copy beside the work stays.
    if (!folder.empty() && g_kept.state_stem.add(folder) && g_kept.state_stem.add("/") && g_kept.state_stem.add(base))
        g_kept.state_folder_size = folder.size();
    else
        g_kept.state_stem = {};
    g_kept.fill = fill;
    g_kept.companion = companion;
    g_done = 0;
    g_said = 0;
    g_beside = {};
    g_state = {};
    g_armed = 1;
    return true;
}

void drop_rescue_copy() {
    const SignalsHeld held;
    g_armed = 0;
    g_done = 0;
    g_said = 0;
    g_beside = {};
    g_state = {};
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
    write_first_free(g_beside, g_kept.stem.view(), n);
    if (g_beside.result == Result::saved) return;
    // Where the work is cannot take it (a folder without the right to write, a full
    // disk, every name taken): the user's own state folder.
    if (g_kept.state_stem.size == 0) g_state.result = Result::no_folder;
    else if (make_state_folder(g_state)) write_first_free(g_state, g_kept.state_stem.view(), n);
}

void report_rescue_copy(int fd) noexcept {
    const SignalsHeld held;
    if (g_said != 0) return;
    g_said = 1;
    if (g_beside.result == Result::none) return;
    say(fd, g_kept.what.view());
    const auto saved_in = [fd](const Attempt& a) noexcept {
        say(fd, " was saved in ");
        say(fd, a.path.view());
        if (a.companion.size > 0) {
            say(fd, " and ");
            say(fd, a.companion.view());
        }
    };
    if (g_beside.result == Result::saved) {
        saved_in(g_beside);
    } else if (g_state.result == Result::saved) {
        saved_in(g_state);
        say(fd, " (");
        say_why(fd, g_beside, g_kept.stem.view());
        say(fd, ")");
    } else {
        say(fd, " could not be saved: ");
        say_why(fd, g_beside, g_kept.stem.view());
        say(fd, "; ");
        say_why(fd, g_state, g_kept.state_stem.view());
    }
    say(fd, "\n");
}

std::string rescue_copy_written() {
    if (g_beside.result == Result::saved) return std::string(g_beside.path.view());
    if (g_state.result == Result::saved) return std::string(g_state.path.view());
    return std::string();
}

std::string rescue_companion_written() {
    for (const Attempt* a : {&g_beside, &g_state})
        if (a->result == Result::saved) return std::string(a->companion.view());
    return std::string();
}

}  // namespace pc
