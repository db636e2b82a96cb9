// The keyboard: a queue of DOS key bytes. An extended key is two bytes, 0 and the
// scan code. Reading from an empty queue lets the host show the screen first, then
// waits for the host's next keys. Nothing is echoed.
#pragma once

#include <cstdint>
#include <deque>

namespace pc {

class Machine;

class Keyboard {
public:
    explicit Keyboard(Machine& machine) : machine_(machine) {}

    std::uint8_t read_byte();
    void push(std::uint8_t b) { queue_.push_back(b); }
    bool empty() const { return queue_.empty(); }

private:
    Machine& machine_;
    std::deque<std::uint8_t> queue_;
};

}  // namespace pc
