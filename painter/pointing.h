// The painter's pointing loops (the palette, the corners of a block): a position moved
// by the loop's own cursor keys until Enter or Esc. Every move places the cursor on
// the new position; every other key beeps and changes nothing. A loop may take the
// mouse too, by a rule of its own.
#pragma once

#include <functional>

#include "pc/key_codes.h"
#include "pc/mouse.h"
#include "screen/cursor_step.h"

namespace painter {

// The keys of the first corner and of the palette: the arrows, Alt-T and Shift-Tab
// for a tab step on and back, PgUp, PgDn and Home. Tab and End are not among them.
inline constexpr screen::KeyStep kPointingKeys[] = {
    {pc::extended_key(pc::key::kUp), screen::Step::up},
    {pc::extended_key(pc::key::kDown), screen::Step::down},
    {pc::extended_key(pc::key::kLeft), screen::Step::left},
    {pc::extended_key(pc::key::kRight), screen::Step::right},
    {pc::extended_key(pc::key::kAltT), screen::Step::tab},
    {pc::extended_key(pc::key::kShiftTab), screen::Step::back_tab},
    {pc::extended_key(pc::key::kPgUp), screen::Step::page_up},
    {pc::extended_key(pc::key::kPgDn), screen::Step::page_down},
    {pc::extended_key(pc::key::kHome), screen::Step::home},
};

// What a mouse event does in a pointing loop: nothing, a move of the position, a move
// and then what Enter does, or what Esc does.
struct MouseAnswer {
    enum class Kind { nothing, move, enter, esc } kind = Kind::nothing;
    screen::Position to;  // for move and enter
};
using MouseRule = std::function<MouseAnswer(const pc::MouseEvent&, screen::Position current)>;

// The rule of the loops that end on a click: a left press on a cell of the grid moves
// there and ends as Enter, a right press ends as Esc.
MouseAnswer click_to_choose(const pc::MouseEvent& e, screen::Grid grid);

struct Pointing {
    screen::CursorKeys keys;
    bool extended_esc = false;  // the extended code 27 cancels as Esc does
    MouseRule mouse;            // none: the loop reads keys only
};

// 0 on Enter, -1 on Esc; the position stays where the user left it, also on Esc.
// moved runs after each move, once the cursor stands on the new position.
int point(screen::Position& p, const Pointing& how, const std::function<void()>& moved = {});

}  // namespace painter
