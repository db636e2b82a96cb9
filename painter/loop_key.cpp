/*
 * Blocks until a key arrives that a loop can act on, and sorts it into a LoopKey.
 */
#include "painter/loop_key.h"

#include "pc/key_codes.h"
#include "screen/screen_ops.h"

namespace painter {

LoopKey read_loop_key() {
    for (;;) {
        const pc::Key k = screen::read_key();
        // Tested first: a scan code may equal an ordinary key's code.
        if (k.extended) return {LoopKey::extended, k.code};
        if (k.code == pc::key::kEnter) return {LoopKey::enter};
        if (k.code == pc::key::kEsc) return {LoopKey::esc};
        screen::beep();
    }
}

}  // namespace painter
