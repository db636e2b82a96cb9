// The design state undo keeps up to date a row at a time is the state read whole, after
// any run of keys, mouse strokes, undos and writes on the screen alone.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "painter/undo.h"
#include "painter/undo_state.h"
#include "painter_harness.h"
#include "screen/screen_ops.h"

namespace {

using namespace painter_test;

// The first field in which the kept state differs from the one read whole, or "".
std::string difference(const painter::DesignState& kept, const painter::DesignState& whole) {
    if (kept.canvas != whole.canvas) return "Canvas";
    if (kept.dimmed != whole.dimmed) return "dimming";
    if (kept.shown_otherwise != whole.shown_otherwise)
        return "cells shown otherwise: " + std::to_string(kept.shown_otherwise.size()) + " against " +
               std::to_string(whole.shown_otherwise.size());
    if (kept.cursor != whole.cursor) return "cursor";
    if (kept.previous_graph_mode != whole.previous_graph_mode || kept.direction != whole.direction) return "bookkeeping";
    if (!(kept.region == whole.region)) return "region";
    return "";
}

struct Kept : PainterTest {
    Kept() { write_test_menus(folder); }
    void draw_on_screen(int row, int col, std::string_view s) {
        pc::MachineScope scope(machine);
        for (char ch : s) screen::screen_put_cell(static_cast<std::int16_t>(row), static_cast<std::int16_t>(col++),
                                                  static_cast<std::uint8_t>(ch), 0x5E);
    }
    // The kept state as the next key starts from it, against the state read whole.
    std::string checked() {
        pc::MachineScope scope(machine);
        if (!st.history.now.taken) return "";
        painter::start_step(st, canvas);
        return difference(st.history.now.state, painter::design_state(st, canvas));
    }
};

// Each one a key or a few that belong together (a menu command).
const char* const kMoves[] = {
    "x:41", "x:42", "x:B3", "x:20", ">", "<", "^", "v", "home", "pgdn", "tab", "enter", "undo", "undo-bs", "redo",
    "g:S", "g:D", "g:B", "g:A", "g:P", "g:O", "colour", "pal:3", "x:01", "x:12", "x:04", "x:0C",
    "press:5,5 drag:5,12 drag:9,12 release:9,12", "click:12,30",
};

TEST(KeptState, EqualsTheStateReadWholeAfterEveryKey) {
    namespace k = pc::key;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Kept t;
        std::mt19937 rng(seed);
        t.start_editing();
        std::string done;
        for (int i = 0; i < 150; ++i) {
            const int pick = static_cast<int>(rng() % (std::size(kMoves) + 4));
            if (pick == static_cast<int>(std::size(kMoves))) {
                t.draw_on_screen(static_cast<int>(rng() % 24) + 1, static_cast<int>(rng() % 70) + 1, "drawn");
                done += " [drawn]";
                continue;
            }
            if (pick == static_cast<int>(std::size(kMoves)) + 1) {
                // The region command: a corner here, the other a few cells down and right.
                t.host.key(k::kEsc).key('R').key(k::kEnter).key(k::kEnter).ext(k::kDown).ext(k::kDown).ext(k::kRight).key(k::kEnter);
                done += " [region]";
            } else if (pick == static_cast<int>(std::size(kMoves)) + 2) {
                t.host.ext(k::kIns).ext(k::kDel);
                done += " [ins del]";
            } else if (pick == static_cast<int>(std::size(kMoves)) + 3) {
                t.host.ext(k::kEnd);
                done += " [end]";
            } else {
                play(t.host, kMoves[pick]);
                done += std::string(" ") + kMoves[pick];
            }
            t.keys();
            const std::string d = t.checked();
            ASSERT_EQ(d, "") << "seed " << seed << " after" << done;
        }
    }
}

}  // namespace
