/*
 * Runs one loop that moves a position by keys or mouse until it is accepted or cancelled. point
 * reads an input, asks the loop's mouse rule or cursor_step for an answer, and passes moves
 * through move_to; click_to_choose is such a rule and judges the event without changing anything
 * itself.
 */
#include "painter/pointing.h"

#include <variant>

#include "screen/screen_ops.h"

namespace painter {

MouseAnswer click_to_choose(const pc::MouseEvent& e, screen::Grid grid) {
    using Kind = MouseAnswer::Kind;
    if (e.is(pc::MouseAction::press, pc::MouseButton::right)) return {Kind::esc, {}};
    const bool on_grid = e.row >= 1 && e.row <= grid.rows && e.col >= 1 && e.col <= grid.cols;
    if (on_grid && e.is(pc::MouseAction::press, pc::MouseButton::left)) return {Kind::enter, {e.row, e.col}};
    return {};
}

int point(screen::Position& p, const Pointing& how, const std::function<void()>& moved) {
    constexpr pc::Key kEnter = pc::ordinary_key(pc::key::kEnter);
    constexpr pc::Key kEsc = pc::ordinary_key(pc::key::kEsc);
    const auto move_to = [&](screen::Position to) {
        p = to;
        screen::ansi_goto(p.row, p.col);
        if (moved) moved();
    };
    for (;;) {
        // An empty rule makes the loop read keys alone, so how.mouse is not called when it holds
        // no function.
        const pc::Input input = how.mouse ? screen::read_input() : pc::Input{screen::read_key()};
        if (const auto* e = std::get_if<pc::MouseEvent>(&input)) {
            const MouseAnswer a = how.mouse(*e, p);
            if (a.kind == MouseAnswer::Kind::nothing) continue;
            if (a.kind == MouseAnswer::Kind::esc) return -1;
            // A click on the current cell runs neither the cursor placement nor moved, yet enter
            // still ends the loop.
            if (a.to != p) move_to(a.to);
            if (a.kind == MouseAnswer::Kind::enter) return 0;
            continue;
        }
        const pc::Key key = std::get<pc::Key>(input);
        if (key == kEnter) return 0;
        if (key == kEsc || (how.extended_esc && key == pc::extended_key(pc::key::kEsc))) return -1;
        const auto next = screen::cursor_step(p, key, how.keys);
        if (!next) {
            screen::beep();
            continue;
        }
        move_to(*next);
    }
}

}  // namespace painter
