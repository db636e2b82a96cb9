#include "pc/end_message.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "pc/signals_held.h"

namespace pc {

namespace {

// The text is the caller's; only where it is and whether it was said are kept here.
const char* volatile g_text = nullptr;
volatile std::size_t g_size = 0;
volatile sig_atomic_t g_said = 1;

}  // namespace

void keep_end_message(std::string_view text) noexcept {
    const SignalsHeld held;
    g_text = text.data();
    g_size = text.size();
    g_said = 0;
}

void say_end_message(int fd) noexcept {
    const SignalsHeld held;
    if (g_said != 0) return;
    g_said = 1;
    const char* p = g_text;
    std::size_t n = g_size;
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

}  // namespace pc
