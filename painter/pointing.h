// The painter's pointing loops (the palette, the corners of a block): a position moved
// by the loop's own cursor keys until Enter or Esc. Every move places the cursor on
// the new position; every other key beeps and changes nothing.
#pragma once

#include <functional>

#include "screen/cursor_step.h"

namespace painter {

struct Pointing {
    screen::CursorKeys keys;
    bool extended_esc = false;  // the extended code 27 cancels as Esc does
};

// 0 on Enter, -1 on Esc; the position stays where the user left it, also on Esc.
// moved runs after each move, once the cursor stands on the new position.
int point(screen::Position& p, const Pointing& how, const std::function<void()>& moved = {});

}  // namespace painter
