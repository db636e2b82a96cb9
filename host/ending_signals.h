// The one way a signal that ends the program ends it, in every program and on either
// host: the registered temporary files removed (pc/temp_files.h), the rescue copy
// written (pc/rescue_copy.h), the terminal given back where the program holds it
// (host/tty_guard.h), the end's message (pc/end_message.h) and the line about the
// rescue copy on the standard error output, then the signal's own default action.
// Everything the handler does is async-signal-safe, and it runs on a stack of its
// own, so that a stack overflow still leaves the copy. A signal ignored when the
// program started (nohup's hang-up, the interrupt and quit of a background job) stays
// ignored.
#pragma once

#include <signal.h>

#include <array>

#include "host/handled_signals.h"

namespace host {

class EndingSignals {
public:
    // Before the program changes the terminal or makes a file.
    EndingSignals();
    // The dispositions as they were.
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

private:
    std::array<struct sigaction, kEndingSignals.size()> saved_{};
    std::array<bool, kEndingSignals.size()> installed_{};
    stack_t saved_stack_{};
    bool stack_installed_ = false;
};

}  // namespace host
