#include "pc/end_message.h"

#include <signal.h>

#include "pc/signals_held.h"
#include "pc/write_whole.h"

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
    write_whole(fd, std::string_view(g_text, g_size));
}

}  // namespace pc
