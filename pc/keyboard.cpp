/*
 * Turns the host's queue of key bytes, the mouse events and the pastes into single inputs for the
 * program. Keys are served first, then mouse events, then pastes.
 */
#include "pc/keyboard.h"

#include "pc/machine.h"

namespace pc {

std::uint8_t Keyboard::pop() {
    const std::uint8_t b = queue_.front();
    queue_.pop_front();
    return b;
}

// The screen is presented once, and just when nothing is ready. Without take_pastes, pastes that
// arrive during the wait are dropped.
void Keyboard::wait(bool take_pastes) {
    Mouse& mouse = machine_.mouse();
    auto& pastes = machine_.pastes();
    const auto ready = [&] { return !queue_.empty() || !mouse.empty() || (take_pastes && !pastes.empty()); };
    if (ready()) return;
    machine_.host().present(machine_);
    while (!ready()) {
        machine_.host().wait_for_keys(machine_, queue_);
        if (!take_pastes) pastes.clear();
    }
}

std::uint8_t Keyboard::read_byte() {
    if (queue_.empty()) {
        machine_.host().present(machine_);
        while (queue_.empty()) machine_.host().wait_for_keys(machine_, queue_);
    }
    // A caller that reads bare bytes takes no mouse events or pastes, so those pending are
    // discarded.
    machine_.mouse().clear();
    machine_.pastes().clear();
    return pop();
}

Key Keyboard::read_key() {
    const std::uint8_t b = read_byte();
    if (b != 0) return ordinary_key(b);
    return extended_key(read_byte());
}

Input Keyboard::read_input() {
    wait(false);
    if (queue_.empty()) return machine_.mouse().pop();
    const std::uint8_t b = pop();
    if (b != 0) return ordinary_key(b);
    // A 0 byte promises a scan code; read_byte waits for it if it has not arrived yet.
    return extended_key(read_byte());
}

InputOrPaste Keyboard::read_input_or_paste() {
    wait(true);
    if (queue_.empty()) {
        if (!machine_.mouse().empty()) return machine_.mouse().pop();
        Paste p = std::move(machine_.pastes().front());
        machine_.pastes().pop_front();
        return p;
    }
    const std::uint8_t b = pop();
    if (b != 0) return ordinary_key(b);
    return extended_key(read_byte());
}

}  // namespace pc
