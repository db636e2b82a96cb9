// The keyboard: a queue of DOS key bytes. An extended key is two bytes, 0 and the
// scan code. Reading from an empty queue lets the host show the screen first, then
// waits for the host's next keys. Nothing is echoed.
#pragma once

#include <cstdint>
#include <deque>

#include "pc/key_codes.h"

namespace pc {

class Machine;

class Keyboard {
public:
    explicit Keyboard(Machine& machine) : machine_(machine) {}

    // One byte, as DOS's console input gives it: an extended key takes two reads.
    std::uint8_t read_byte();

    // One whole key: for a 0 the scan code that follows is read at once.
    Key read_key();

    // A key whose meaning does not matter ("any key to continue"), read whole.
    void wait_any_key() { read_key(); }

private:
    Machine& machine_;
    std::deque<std::uint8_t> queue_;
};

}  // namespace pc
