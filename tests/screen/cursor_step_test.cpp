// The one cursor step, on the two grids the loops use: the design (24 x 80, tab 10)
// and the palette (16 x 16, tab 1, so a tab is the next cell in reading order).
#include "screen/cursor_step.h"

#include <gtest/gtest.h>

#include "screen/canvas.h"

namespace {

using screen::Position;
using screen::Step;

// The fields are rows, columns and tab width.
constexpr screen::Grid kPalette{16, 16, 1};

// Left, right, up and down wrap within their own row or column. The tabs instead carry into the
// next or previous row, and the page steps change row and always land in column 1.
TEST(CursorStep, EveryStepWrapsAtEveryEdge) {
    struct Case {
        const char* name;
        screen::Grid grid;
        Position from;
        Step step;
        Position want;
    };
    const screen::Grid design = screen::kDesignGrid;
    // A tab that overshoots does not keep the remainder. From column 75 the sum is 85, past 80, so
    // the cursor goes to column 1 of the next row; from column 70 it is exactly 80 and stays in
    // the row. Going back, 5 - 10 falls below 1 and gives column 80 of the row before, while 11 -
    // 10 = 1 is still in the row.
    const Case cases[] = {
        {"up", design, {5, 9}, Step::up, {4, 9}},
        {"up from row 1", design, {1, 9}, Step::up, {24, 9}},
        {"down", design, {5, 9}, Step::down, {6, 9}},
        {"down from row 24", design, {24, 9}, Step::down, {1, 9}},
        {"left", design, {5, 9}, Step::left, {5, 8}},
        {"left from column 1", design, {5, 1}, Step::left, {5, 80}},
        {"right", design, {5, 9}, Step::right, {5, 10}},
        {"right from column 80", design, {5, 80}, Step::right, {5, 1}},
        {"tab", design, {5, 9}, Step::tab, {5, 19}},
        {"tab to column 80", design, {5, 70}, Step::tab, {5, 80}},
        {"tab past column 80: column 1, not 5", design, {5, 75}, Step::tab, {6, 1}},
        {"tab from row 24, column 75", design, {24, 75}, Step::tab, {1, 1}},
        {"back tab", design, {5, 19}, Step::back_tab, {5, 9}},
        {"back tab to column 1", design, {5, 11}, Step::back_tab, {5, 1}},
        {"back tab before column 1: column 80", design, {5, 5}, Step::back_tab, {4, 80}},
        {"back tab from row 1, column 5", design, {1, 5}, Step::back_tab, {24, 80}},
        {"page up", design, {5, 9}, Step::page_up, {4, 1}},
        {"page up from row 1", design, {1, 9}, Step::page_up, {24, 1}},
        {"page down", design, {5, 9}, Step::page_down, {6, 1}},
        {"page down from row 24", design, {24, 9}, Step::page_down, {1, 1}},
        {"home", design, {17, 33}, Step::home, {1, 1}},
        {"palette up from row 1", kPalette, {1, 2}, Step::up, {16, 2}},
        {"palette down from row 16", kPalette, {16, 2}, Step::down, {1, 2}},
        {"palette left from column 1", kPalette, {3, 1}, Step::left, {3, 16}},
        {"palette right from column 16", kPalette, {3, 16}, Step::right, {3, 1}},
        {"palette tab: the next cell", kPalette, {3, 5}, Step::tab, {3, 6}},
        {"palette tab at a row's end", kPalette, {3, 16}, Step::tab, {4, 1}},
        {"palette tab at the last cell", kPalette, {16, 16}, Step::tab, {1, 1}},
        {"palette back tab: the cell before", kPalette, {3, 5}, Step::back_tab, {3, 4}},
        {"palette back tab at a row's start", kPalette, {3, 1}, Step::back_tab, {2, 16}},
        {"palette back tab at the first cell", kPalette, {1, 1}, Step::back_tab, {16, 16}},
        {"palette page up from row 1", kPalette, {1, 7}, Step::page_up, {16, 1}},
        {"palette page down from row 16", kPalette, {16, 7}, Step::page_down, {1, 1}},
        {"palette home", kPalette, {9, 9}, Step::home, {1, 1}},
    };
    for (const Case& c : cases) {
        const Position got = screen::step(c.from, c.step, c.grid);
        // Row and column are compared apart, so a failure tells which of the two went wrong, and
        // the name tells for which case.
        EXPECT_EQ(got.row, c.want.row) << c.name;
        EXPECT_EQ(got.col, c.want.col) << c.name;
    }
}

TEST(CursorStep, OnlyTheLoopsOwnKeysMove) {
    // A loop that takes the arrows and Alt-T: Tab, Ctrl-T and End are not its keys.
    static constexpr screen::KeyStep kKeys[] = {
        {pc::extended_key(pc::key::kUp), Step::up},
        {pc::extended_key(pc::key::kAltT), Step::tab},
    };
    // The grid and the key table travel together, so one cursor_step serves loops with different
    // keys and sizes.
    const screen::CursorKeys keys{screen::kDesignGrid, kKeys};
    EXPECT_EQ(screen::cursor_step({1, 1}, pc::extended_key(pc::key::kUp), keys), (Position{24, 1}));
    // The key is first looked up to find its step, and the step is then taken on the grid: column
    // 75 plus 10 passes 80, so the cursor lands on row 2, column 1.
    EXPECT_EQ(screen::cursor_step({1, 75}, pc::extended_key(pc::key::kAltT), keys), (Position{2, 1}));
    // The table does hold Step::tab, but under Alt-T. The lookup goes by key, and a key without an
    // entry gives nullopt rather than an unmoved position, so a caller can tell the two apart.
    EXPECT_EQ(screen::cursor_step({1, 1}, pc::ordinary_key(pc::key::kTab), keys), std::nullopt);
    // An ordinary and an extended key may share a code, so the lookup must compare the extended
    // flag as well as the code.
    EXPECT_EQ(screen::cursor_step({1, 1}, pc::ordinary_key(pc::key::kAltT), keys), std::nullopt) << "Ctrl-T";
    EXPECT_EQ(screen::cursor_step({1, 1}, pc::extended_key(pc::key::kEnd), keys), std::nullopt);
    EXPECT_EQ(screen::cursor_step({1, 1}, pc::ordinary_key(pc::key::kUp), keys), std::nullopt) << "the byte 72, H";
}

}  // namespace
