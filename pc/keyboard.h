// The keyboard: a queue of DOS key bytes. An extended key is two bytes, 0 and the
// scan code. Reading from an empty queue lets the host show the screen first, then
// waits for the host's next keys. Nothing is echoed. Mouse events and pastes wait
// beside the keys (pc/mouse.h, pc/paste.h) for the loops that read them too.
#pragma once

#include <cstdint>
#include <deque>
#include <variant>

#include "pc/key_codes.h"
#include "pc/mouse.h"
#include "pc/paste.h"

namespace pc {

class Machine;

// What a loop that takes the mouse too reads: a whole key or a mouse event.
using Input = std::variant<Key, MouseEvent>;
// What the editor reads: a paste from the terminal as well.
using InputOrPaste = std::variant<Key, MouseEvent, Paste>;

class Keyboard {
public:
    explicit Keyboard(Machine& machine) : machine_(machine) {}

    // One byte, as DOS's console input gives it: an extended key takes two reads.
    // Mouse events and pastes that came before the key are dropped.
    std::uint8_t read_byte();

    // One whole key: for a 0 the scan code that follows is read at once.
    Key read_key();

    // A key whose meaning does not matter ("any key to continue"), read whole.
    void wait_any_key() { read_key(); }

    // The next key or mouse event, whichever the host gave first; pastes are dropped.
    Input read_input();
    // The next key, mouse event or paste.
    InputOrPaste read_input_or_paste();

private:
    std::uint8_t pop();
    // Until a key, a mouse event or (when taken) a paste is there.
    void wait(bool take_pastes);
    Machine& machine_;
    std::deque<std::uint8_t> queue_;
};

}  // namespace pc
