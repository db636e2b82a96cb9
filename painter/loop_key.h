// The start of the painter's own key loops (palette, corners): Enter and Esc end them,
// an ordinary key beeps and is passed over, an extended key gives its scan code.
#pragma once

#include <cstdint>

namespace painter {

struct LoopKey {
    enum Kind { enter, esc, extended } kind;
    std::uint8_t scan = 0;
};

LoopKey read_loop_key();

}  // namespace painter
