#include "pc/keyboard.h"

#include "pc/machine.h"

namespace pc {

std::uint8_t Keyboard::pop() {
    const std::uint8_t b = queue_.front();
    queue_.pop_front();
    return b;
}

std::uint8_t Keyboard::read_byte() {
    if (queue_.empty()) {
        machine_.host().present(machine_);
        while (queue_.empty()) machine_.host().wait_for_keys(machine_, queue_);
    }
    machine_.mouse().clear();
    return pop();
}

Key Keyboard::read_key() {
    const std::uint8_t b = read_byte();
    if (b != 0) return ordinary_key(b);
    return extended_key(read_byte());
}

Input Keyboard::read_input() {
    Mouse& mouse = machine_.mouse();
    if (queue_.empty() && mouse.empty()) {
        machine_.host().present(machine_);
        while (queue_.empty() && mouse.empty()) machine_.host().wait_for_keys(machine_, queue_);
    }
    if (queue_.empty()) return mouse.pop();
    const std::uint8_t b = pop();
    if (b != 0) return ordinary_key(b);
    return extended_key(read_byte());
}

}  // namespace pc
