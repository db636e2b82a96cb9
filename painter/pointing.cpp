#include "painter/pointing.h"

#include "screen/screen_ops.h"

namespace painter {

int point(screen::Position& p, const Pointing& how, const std::function<void()>& moved) {
    constexpr pc::Key kEnter = pc::ordinary_key(pc::key::kEnter);
    constexpr pc::Key kEsc = pc::ordinary_key(pc::key::kEsc);
    for (;;) {
        const pc::Key key = screen::read_key();
        if (key == kEnter) return 0;
        if (key == kEsc || (how.extended_esc && key == pc::extended_key(pc::key::kEsc))) return -1;
        const auto next = screen::cursor_step(p, key, how.keys);
        if (!next) {
            screen::beep();
            continue;
        }
        p = *next;
        screen::ansi_goto(p.row, p.col);
        if (moved) moved();
    }
}

}  // namespace painter
