#include "host/ending_signals.h"

#include <unistd.h>

#include <cstddef>

#include "host/tty_guard.h"
#include "pc/end_message.h"
#include "pc/rescue_copy.h"
#include "pc/temp_files.h"

namespace host {

namespace {

// The handler's own stack: room for it and the system calls it makes, with the
// sanitizers' own frames in the test builds.
constexpr std::size_t kHandlerStack = 256 * 1024;
alignas(16) char g_handler_stack[kHandlerStack];

void on_ending(int sig) {
    pc::remove_temp_files();
    pc::write_rescue_copy();
    TtyGuard::restore_at_end();
    pc::say_end_message(STDERR_FILENO);
    pc::report_rescue_copy(STDERR_FILENO);
    signal(sig, SIG_DFL);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sig);
    sigprocmask(SIG_UNBLOCK, &s, nullptr);
    raise(sig);
}

}  // namespace

EndingSignals::EndingSignals() {
    stack_t stack{};
    stack.ss_sp = g_handler_stack;
    stack.ss_size = sizeof g_handler_stack;
    stack_installed_ = sigaltstack(&stack, &saved_stack_) == 0;
    struct sigaction sa {};
    sa.sa_handler = on_ending;
    sa.sa_flags = SA_ONSTACK;
    // One ending at a time: a second signal waits, and the process is gone by then.
    sigemptyset(&sa.sa_mask);
    for (const int sig : kEndingSignals) sigaddset(&sa.sa_mask, sig);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (sigaction(kEndingSignals[i], nullptr, &saved_[i]) != 0) continue;
        if (saved_[i].sa_handler == SIG_IGN) continue;
        installed_[i] = sigaction(kEndingSignals[i], &sa, nullptr) == 0;
    }
}

EndingSignals::~EndingSignals() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        if (installed_[i]) sigaction(kEndingSignals[i], &saved_[i], nullptr);
    if (stack_installed_) sigaltstack(&saved_stack_, nullptr);
}

}  // namespace host
