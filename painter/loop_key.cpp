#include "painter/loop_key.h"

#include "screen/keys.h"
#include "screen/screen_ops.h"

namespace painter {

LoopKey read_loop_key() {
    for (;;) {
        const std::uint8_t b = screen::read_key_byte();
        if (b == screen::key::kEnter) return {LoopKey::enter};
        if (b == screen::key::kEsc) return {LoopKey::esc};
        if (b == 0) return {LoopKey::extended, screen::read_key_byte()};
        screen::beep();
    }
}

}  // namespace painter
