#include "pc/keyboard.h"

#include "pc/machine.h"

namespace pc {

std::uint8_t Keyboard::read_byte() {
    if (queue_.empty()) {
        machine_.host().present(machine_);
        while (queue_.empty()) machine_.host().wait_for_keys(machine_, queue_);
    }
    const std::uint8_t b = queue_.front();
    queue_.pop_front();
    return b;
}

Key Keyboard::read_key() {
    const std::uint8_t b = read_byte();
    if (b != 0) return ordinary_key(b);
    return extended_key(read_byte());
}

}  // namespace pc
