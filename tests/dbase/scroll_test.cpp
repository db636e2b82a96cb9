// Scrolling a window of the screen, as the BIOS does it.
#include <gtest/gtest.h>

#include "dbase_harness.h"
#include "screen/screen_ops.h"
#include "screen/scroll.h"

namespace {

using dbase_test::DbaseTest;

// Fills a small block of the emulated screen with known letters and attributes, scrolls a window
// over it and reads whole columns back as strings. scroll_window counts rows and columns from 0,
// while cell, column and fill count from 1. Column 3 shows what happened inside the window, column
// 6 that its neighbours stayed put.
class Scroll : public DbaseTest, public ::testing::Test {
protected:
    // Rows 1..5 hold "a".."e" across columns 1..6, each in its own Attribute.
    void fill() {
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 6; ++c) machine.video().set_cell(r, c, {static_cast<std::uint8_t>('a' + r - 1), static_cast<std::uint8_t>(0x10 + r)});
    }
    std::string column(int c) const {
        std::string s;
        for (int r = 1; r <= 5; ++r) s += static_cast<char>(cell(r, c).ch);
        return s;
    }
};

TEST_F(Scroll, WindowMovesAndFreedLinesAreBlankIn07) {
    struct Case {
        const char* name;
        int top, bottom, left, right, n;
        std::string inside, outside;  // column 3 (in the window) and column 6 (not)
    };
    // For "up one", rows 1..3 from 0 are screen rows 2..4, so "bcd" becomes "cd " between the
    // untouched a and e: "acd e".
    const Case cases[] = {
        {"up one", 1, 3, 1, 4, 1, "acd e", "abcde"},
        {"down one", 1, 3, 1, 4, -1, "a bce", "abcde"},
        {"up two", 0, 4, 0, 3, 2, "cde  ", "abcde"},
        {"zero blanks the window", 1, 2, 1, 4, 0, "a  de", "abcde"},
        {"more than the height blanks it", 1, 2, 1, 4, 5, "a  de", "abcde"},
        {"a window past the screen's edge", 23, 30, 78, 90, 1, "abcde", "abcde"},
    };
    for (const Case& c : cases) {
        // Refilled for each case, since the last scroll changed the letters.
        fill();
        pc::MachineScope scope(machine);
        screen::scroll_window(c.top, c.bottom, c.left, c.right, c.n);
        EXPECT_EQ(column(3), c.inside) << c.name;
        EXPECT_EQ(column(6), c.outside) << c.name;
    }
}

TEST_F(Scroll, CellsKeepTheirAttributesAndBlanksAre07) {
    fill();
    pc::MachineScope scope(machine);
    screen::scroll_window(0, 2, 0, 79, 1);
    // Row 2's letter arrives with its own attribute, 0x10 + 2.
    EXPECT_EQ(cell(1, 1), (pc::Cell{'b', 0x12}));
    EXPECT_EQ(cell(3, 1), (pc::Cell{' ', 0x07}));
    screen::scroll_window(24, 24, 0, 79, -1);  // row 25 alone: the edge of the screen
    EXPECT_EQ(cell(25, 80), (pc::Cell{' ', 0x07}));
}

}  // namespace
