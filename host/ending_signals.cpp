/*
 * Installs one handler for the whole list of signals and puts the former dispositions back on
 * destruction. The handler cleans up, then lets the same signal end the process, so a parent sees
 * the true cause of death.
 */
#include "host/ending_signals.h"

#include <unistd.h>

#include "host/tty_guard.h"
#include "pc/rescue_copy.h"
#include "pc/temp_files.h"

namespace host {

namespace {

void on_ending(int sig) {
    pc::remove_temp_files();
    pc::write_rescue_copy();
    TtyGuard::restore_at_end();
    pc::report_rescue_copy(STDERR_FILENO);
    signal(sig, SIG_DFL);
    // The signal is blocked while its handler runs, so without this raise would only leave it
    // pending. The default action has to be in place before.
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sig);
    sigprocmask(SIG_UNBLOCK, &s, nullptr);
    raise(sig);
}

}  // namespace

EndingSignals::EndingSignals() {
    struct sigaction sa {};
    sa.sa_handler = on_ending;
    // One ending at a time: a second signal waits, and the process is gone by then.
    sigemptyset(&sa.sa_mask);
    for (const int sig : kEndingSignals) sigaddset(&sa.sa_mask, sig);
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
        if (sigaction(kEndingSignals[i], nullptr, &saved_[i]) != 0) continue;
        // installed_ stays false here, so the destructor leaves the signal alone.
        if (saved_[i].sa_handler == SIG_IGN) continue;
        installed_[i] = sigaction(kEndingSignals[i], &sa, nullptr) == 0;
    }
}

EndingSignals::~EndingSignals() {
    for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
        if (installed_[i]) sigaction(kEndingSignals[i], &saved_[i], nullptr);
}

}  // namespace host
