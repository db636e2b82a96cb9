// Marked blocks, the working region, and the colour palette.
#include <gtest/gtest.h>

#include "painter/blocks.h"
#include "painter/palette.h"
#include "painter_harness.h"
#include "pc/key_codes.h"
#include "screen/screen_ops.h"

namespace {

using namespace painter_test;
namespace k = pc::key;

// Queues keystrokes on a test host, plays them through the painter, then checks the cells, the
// cursor, row 25 and the count of bells. The keys are read only during run() or pc::run_program,
// so their order is the whole script, and a loop that gets no Enter or Esc ends when they run out.
// Some tests go through the menu; others call pick_position, colour_palette and the previews
// directly. Table tests build a new PainterTest for each case, so no screen or bell count carries
// over.
class Blocks : public PainterTest, public ::testing::Test {
protected:
    void SetUp() override {
        write_test_menus(folder);
        host.type(" ");
    }
    // Home gives a known start at (1,1), so go(6, 7) queues Home, five Downs and six Rights. Use
    // it before block() or region(), whose corner loops would take these moves for the corner.
    void go(int row, int col) {
        host.ext(k::kHome);
        for (int i = 1; i < row; ++i) host.ext(k::kDown);
        for (int i = 1; i < col; ++i) host.ext(k::kRight);
    }
    // The palette from its start at 01h, n steps right, Enter; then colour on.
    void pick_colour(int steps) {
        // The palette opens on row 1, column 2, which is 01h; n steps give n + 1, so 3 gives 04h
        // and 14 gives 0Fh. A fifteenth step would wrap to column 1 and 00h.
        host.key(k::kEsc).key('P').key(k::kEnter);
        for (int i = 0; i < steps; ++i) host.ext(k::kRight);
        host.key(k::kEnter);
    }
    // Ends inside the first-corner loop, which starts at the editing cursor; the next Enter a test
    // queues fixes that corner, and the one after it the second.
    void block() { host.key(k::kEsc).key('B').key(k::kEnter); }
    void region() { host.key(k::kEsc).key('R').key(k::kEnter); }
    // Each row gets its own letter, from 'b' in row 1 to 'y' in row 24. The 80th character wraps
    // the cursor to column 1 of the same row, hence the go() each time.
    void fill_rows() {
        for (int r = 1; r <= 24; ++r) {
            go(r, 1);
            host.type(std::string(80, static_cast<char>('a' + r % 26)));
        }
    }
};

TEST_F(Blocks, OneCellBlockTakesTheCurrentAttributeWithColourOff) {
    fill_rows();
    pick_colour(3);  // 04h
    go(6, 7);
    block();
    // Both corners are taken without a move, so the block is the single cell (6,7).
    host.key(k::kEnter).key(k::kEnter);
    host.type("");
    run();
    EXPECT_EQ(cell(6, 7).attr, 0x04);
    EXPECT_EQ(cell(6, 6).attr, 0x07);
    EXPECT_EQ(cell(6, 8).attr, 0x07);
    EXPECT_EQ(cell(6, 7).ch, 'a' + 6);
}

TEST_F(Blocks, CornersInAnyOrderAndTheCursorEndsOnTheSecond) {
    fill_rows();
    pick_colour(14);  // 0Fh
    go(5, 10);
    block();
    // From (5,10) two Ups and three Lefts lead to (3,7), so the corners have to be sorted into
    // rows 3-5 and columns 7-10.
    host.key(k::kEnter).ext(k::kUp).ext(k::kUp).ext(k::kLeft).ext(k::kLeft).ext(k::kLeft).key(k::kEnter);
    host.key(k::kEnter);  // a redraw: the colours are in the design now
    run();
    // The scan is one cell wider than the rectangle on each side, to catch a border that is off by
    // one.
    for (int r = 2; r <= 6; ++r)
        for (int c = 6; c <= 11; ++c) {
            const bool inside = r >= 3 && r <= 5 && c >= 7 && c <= 10;
            EXPECT_EQ(cell(r, c).attr, inside ? 0x0F : 0x07) << r << "," << c;
        }
    EXPECT_EQ(cursor_row(), 3);
    EXPECT_EQ(cursor_col(), 7);
}

TEST_F(Blocks, EscInEitherLoopLeavesTheDesign) {
    struct Case {
        const char* name;
        bool extended_esc;
        bool in_second;
    };
    for (const Case c : {Case{"esc at the first corner", false, false}, Case{"esc at the second corner", false, true},
                         Case{"extended 27 at the second corner", true, true}}) {
        PainterTest t;
        write_test_menus(t.folder);
        t.host.type(" ").ext(k::kDown).ext(k::kDown).type("design");
        t.host.key(k::kEsc).key('P').key(k::kEnter).ext(k::kRight).key(k::kEnter);  // 02h
        t.host.ext(k::kHome).ext(k::kDown).ext(k::kDown).ext(k::kRight);            // (3,2)
        t.host.key(k::kEsc).key('B').key(k::kEnter);
        t.host.ext(k::kRight);  // first corner (3,3)
        // Down and Right move the second corner to (4,4), so a preview of rows 3-4, columns 3-4
        // has been shown before Esc has to take it back.
        if (c.in_second) t.host.key(k::kEnter).ext(k::kDown).ext(k::kRight);
        // Code 27 sent as an extended key has to cancel just as the ordinary Esc does.
        if (c.extended_esc) t.host.ext(k::kEsc);
        else t.host.key(k::kEsc);
        t.run();
        EXPECT_EQ(t.row_text(3, 1, 6), "design") << c.name;
        for (int col = 1; col <= 8; ++col) EXPECT_EQ(t.cell(3, col).attr, 0x07) << c.name << " column " << col;
        EXPECT_EQ(t.cell(4, 4).attr, 0x07) << c.name;
        EXPECT_EQ(t.cursor_row(), 3) << c.name;
        EXPECT_EQ(t.cursor_col(), 3) << c.name << ": the cursor stands on the first corner";
    }
}

TEST_F(Blocks, RegionWrapsFromRow1ToRow24AndDimsAgain) {
    fill_rows();
    go(10, 40);
    region();
    host.key(k::kEnter);
    // Nine Ups bring the corner to row 1 and the tenth wraps it to row 24, so the rectangle turns
    // from rows 1-10 into rows 10-24 and rows 1-9 must be dimmed again.
    for (int i = 0; i < 10; ++i) host.ext(k::kUp);
    run();  // the keys run out inside the second-corner loop
    EXPECT_EQ(cursor_row(), 24) << "the screen cursor follows the second corner";
    for (int r = 1; r <= 24; ++r) {
        EXPECT_EQ(cell(r, 40).attr, r >= 10 ? 0x07 : 0x7F) << "row " << r;
        EXPECT_EQ(cell(r, 41).attr, 0x7F) << "row " << r;
    }
}

TEST_F(Blocks, RegionFromTwoCornersAndTheCursorStaysOnTheFirst) {
    fill_rows();
    go(12, 30);
    region();
    host.ext(k::kDown).key(k::kEnter);  // first corner (13,30)
    host.ext(k::kUp).ext(k::kUp).ext(k::kUp).ext(k::kLeft).ext(k::kLeft).key(k::kEnter);
    run();
    EXPECT_NE(row_text(25).find("COL 28-30 ROW 10-13"), std::string::npos);
    // A region leaves the cursor on its first corner, whereas a block leaves it on the second.
    EXPECT_EQ(cursor_row(), 13);
    EXPECT_EQ(cursor_col(), 30);
    EXPECT_EQ(cell(10, 28).attr, 0x07);
    EXPECT_EQ(cell(9, 28).attr, 0x7F);
    EXPECT_EQ(cell(10, 31).attr, 0x7F);
}

TEST_F(Blocks, OneCellRegion) {
    go(4, 4);
    region();
    host.key(k::kEnter).key(k::kEnter);
    run();
    EXPECT_NE(row_text(25).find("COL 4-4 ROW 4-4"), std::string::npos);
    EXPECT_EQ(cell(4, 4).attr, 0x07);
    EXPECT_EQ(cell(4, 5).attr, 0x7F);
}

TEST_F(Blocks, PickPositionKeys) {
    struct Case {
        const char* name;
        int row, col;
        std::uint8_t scan;  // 0: the ordinary key in `ordinary`
        std::uint8_t ordinary;
        int want_row, want_col;
        int bells;
    };
    // Alt-T moves ten columns right if they fit: 70 + 10 = 80 does, but 75 + 10 = 85 does not, so
    // the corner goes to column 1 of the next row, and from row 24 that is row 1. The keys that
    // beep leave the position alone.
    const Case cases[] = {
        {"up", 5, 9, k::kUp, 0, 4, 9, 0},
        {"up from row 1 wraps", 1, 9, k::kUp, 0, 24, 9, 0},
        {"down from row 24 wraps", 24, 9, k::kDown, 0, 1, 9, 0},
        {"left", 5, 9, k::kLeft, 0, 5, 8, 0},
        {"left from column 1 wraps", 5, 1, k::kLeft, 0, 5, 80, 0},
        {"right from column 80 wraps", 5, 80, k::kRight, 0, 5, 1, 0},
        {"alt-t from column 75 goes to the next row", 5, 75, k::kAltT, 0, 6, 1, 0},
        {"alt-t from column 70 goes to column 80", 5, 70, k::kAltT, 0, 5, 80, 0},
        {"alt-t from row 24 column 75 wraps", 24, 75, k::kAltT, 0, 1, 1, 0},
        {"shift-tab from column 5", 5, 5, k::kShiftTab, 0, 4, 80, 0},
        {"pgdn", 24, 9, k::kPgDn, 0, 1, 1, 0},
        {"pgup", 1, 9, k::kPgUp, 0, 24, 1, 0},
        {"home", 9, 9, k::kHome, 0, 1, 1, 0},
        {"end beeps", 9, 9, k::kEnd, 0, 9, 9, 1},
        {"tab beeps", 9, 9, 0, k::kTab, 9, 9, 1},
        {"a letter beeps", 9, 9, 0, 'x', 9, 9, 1},
    };
    for (const auto& c : cases) {
        PainterTest t;
        if (c.scan) t.host.ext(c.scan);
        else t.host.key(c.ordinary);
        t.host.key(k::kEnter);
        std::int16_t row = static_cast<std::int16_t>(c.row), col = static_cast<std::int16_t>(c.col);
        int result = -2;
        pc::run_program(t.machine, [&] { result = painter::pick_position(row, col); });
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(row, c.want_row) << c.name;
        EXPECT_EQ(col, c.want_col) << c.name;
        EXPECT_EQ(t.host.bells, c.bells) << c.name;
    }
}

// The previews after one step of the second corner: the rectangle, and the strips it
// gave up since the previous corner (whole rows when it lost rows, the rectangle's rows
// when it lost columns). Everything else is left as it was.
TEST(Preview, ShowsTheRectangleAndWritesBackWhatItGaveUp) {
    struct Rect {
        int top, bottom, left, right;
        bool holds(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
    };
    struct Case {
        const char* name;
        painter::Corner first, previous, second;
        std::vector<Rect> given_up;
    };
    // In "up and left at once" rows 5-8, columns 10-20 shrink to rows 5-7, columns 10-19. Row 8 is
    // given up over all 80 columns, but column 20 only in rows 5-7, the rows still shown. Wraps
    // follow the same rule: rows 10-24 become rows 1-10, so rows 11-24 are given up.
    const Case cases[] = {
        {"growing gives nothing up", {5, 10}, {5, 10}, {6, 10}, {}},
        {"up from below the first corner gives up the row below", {5, 10}, {8, 20}, {7, 20}, {{8, 8, 1, 80}}},
        {"down from above the first corner gives up the row above", {10, 10}, {6, 20}, {7, 20}, {{6, 6, 1, 80}}},
        {"left from its right gives up a column", {5, 10}, {8, 20}, {8, 19}, {{5, 8, 20, 20}}},
        {"right from its left gives up a column", {5, 30}, {8, 20}, {8, 21}, {{5, 8, 20, 20}}},
        {"up and left at once", {5, 10}, {8, 20}, {7, 19}, {{8, 8, 1, 80}, {5, 7, 20, 20}}},
        {"down from row 24 wraps to row 1", {10, 40}, {24, 40}, {1, 40}, {{11, 24, 1, 80}}},
        {"up from row 1 wraps to row 24", {10, 40}, {1, 40}, {24, 40}, {{1, 9, 1, 80}}},
        {"right from column 80 wraps to column 1", {5, 40}, {5, 80}, {5, 1}, {{5, 5, 41, 80}}},
        {"left from column 1 wraps to column 80", {5, 40}, {5, 1}, {5, 80}, {{5, 5, 1, 39}}},
    };
    constexpr std::uint8_t kColour = 0x4E;  // the block's Attribute
    // Matches neither the Canvas nor a preview: '#' is no letter, and 02h lies below the Canvas
    // colours of 10h to 6Fh, so a cell written by mistake stands out.
    constexpr pc::Cell kUntouched{'#', 0x02};
    screen::Canvas cv;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            cv.chars[screen::at(r, c)] = static_cast<std::uint8_t>('a' + (r + c) % 26);
            cv.attrs[screen::at(r, c)] = static_cast<std::uint8_t>(0x10 + (r * 7 + c) % 0x60);
        }
    for (const bool region : {true, false}) {
        for (const Case& k : cases) {
            PainterTest t;
            // The previews and screen_put_cell take no machine argument, so the scope has to stay
            // open while they run.
            pc::MachineScope scope(t.machine);
            for (std::int16_t r = 1; r <= 25; ++r)
                for (std::int16_t c = 1; c <= 80; ++c) screen::screen_put_cell(r, c, kUntouched.ch, kUntouched.attr);
            (region ? painter::preview_region : painter::preview_block)(k.first, k.second, cv, kColour, k.previous);
            const Rect shown{std::min(k.first.row, k.second.row), std::max(k.first.row, k.second.row),
                             std::min(k.first.col, k.second.col), std::max(k.first.col, k.second.col)};
            const std::string name = std::string(region ? "region: " : "block: ") + k.name;
            for (int r = 1; r <= 25; ++r)
                for (int c = 1; c <= 80; ++c) {
                    const pc::Cell own{cv.chars[screen::at(r, c)], cv.attrs[screen::at(r, c)]};
                    pc::Cell want = kUntouched;
                    if (shown.holds(r, c)) {
                        // A region shows the design in its own colours, a block the design's
                        // characters in the new colour.
                        want = region ? own : pc::Cell{own.ch, kColour};
                    } else {
                        // What was given up goes back to how it looked outside: dimmed to 7Fh for
                        // a region, in the design's own colours for a block.
                        for (const Rect& g : k.given_up)
                            if (g.holds(r, c)) want = region ? pc::Cell{own.ch, 0x7F} : own;
                    }
                    ASSERT_EQ(t.cell(r, c), want) << name << " at " << r << "," << c;
                }
        }
    }
}

class Palette : public PainterTest, public ::testing::Test {
protected:
    // Runs the palette on the queued keys; returns its result and the attribute.
    std::pair<int, int> pick() {
        std::uint8_t attr = 0x5A;
        int result = -2;
        pc::run_program(machine, [&] { result = painter::colour_palette(&attr); });
        return {result, attr};
    }
};

TEST_F(Palette, KeysAndTheValueReadBack) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> scans;  // extended keys before Enter
        int want;
    };
    // The value is (row - 1) * 16 + column - 1, and the cursor starts at (1,2). Up wraps to row
    // 16, so 15 * 16 + 1 = F1h. In the last case eight PgUps end on row 9, column 1, and Right
    // makes it column 2: 8 * 16 + 1 = 81h.
    const Case cases[] = {
        {"enter at once", {}, 0x01},
        {"home", {k::kHome}, 0x00},
        {"up from row 1 wraps", {k::kUp}, 0xF1},
        {"down", {k::kDown}, 0x11},
        {"left twice wraps to column 16", {k::kLeft, k::kLeft}, 0x0F},
        {"right from column 16 wraps", {k::kLeft, k::kLeft, k::kRight}, 0x00},
        {"shift-tab at 1,1 goes to 16,16", {k::kHome, k::kShiftTab}, 0xFF},
        {"alt-t at 16,16 goes to 1,1", {k::kHome, k::kShiftTab, k::kAltT}, 0x00},
        {"alt-t at the end of a row", {k::kHome, k::kLeft, k::kAltT}, 0x10},
        {"pgup on row 1", {k::kPgUp}, 0xF0},
        {"pgdn on row 16", {k::kUp, k::kPgDn}, 0x00},
        {"a blink attribute from row 9", {k::kPgUp, k::kPgUp, k::kPgUp, k::kPgUp, k::kPgUp, k::kPgUp, k::kPgUp, k::kPgUp, k::kRight}, 0x81},
    };
    for (const auto& c : cases) {
        PainterTest t;
        for (auto s : c.scans) t.host.ext(s);
        t.host.key(k::kEnter);
        std::uint8_t attr = 0x5A;
        int result = -2;
        pc::run_program(t.machine, [&] { result = painter::colour_palette(&attr); });
        EXPECT_EQ(result, 0) << c.name;
        EXPECT_EQ(attr, c.want) << c.name;
    }
}

TEST_F(Palette, GridFramePromptAndBells) {
    // Without Enter or Esc the palette is still open when the keys end, so its grid and frame can
    // be read off the screen.
    host.key(k::kTab).key(20).ext(k::kEnd);  // then the keys run out
    pick();
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 16; ++c) ASSERT_EQ(cell(r, c), (pc::Cell{0xFE, static_cast<std::uint8_t>((r - 1) * 16 + c - 1)}));
    EXPECT_EQ(cell(1, 17), (pc::Cell{0xBA, 0x07}));
    EXPECT_EQ(cell(17, 1), (pc::Cell{0xCD, 0x07}));
    EXPECT_EQ(cell(17, 17), (pc::Cell{0xBC, 0x07}));
    EXPECT_EQ(row_text(25, 1, 58), "COLOR PALETTE - CURSOR positions, ENTER selects, ESC quits");
    EXPECT_EQ(cell(25, 80), (pc::Cell{' ', 0x4F}));
    EXPECT_EQ(host.bells, 3) << "Tab, Ctrl-T and End";
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 2);
}

TEST_F(Palette, EscKeepsTheAttribute) {
    host.ext(k::kDown).key(k::kEsc);
    const auto [result, attr] = pick();
    EXPECT_EQ(result, -1);
    EXPECT_EQ(attr, 0x5A);
}

TEST_F(Palette, FromTheMenuEscMovesTheCursorHomeAndReopeningStartsAt1_2) {
    write_test_menus(folder);
    host.type(" ").ext(k::kDown).ext(k::kDown).ext(k::kRight);
    host.key(k::kEsc).key('P').key(k::kEnter).ext(k::kDown).key(k::kEsc);  // cursor to 1,1
    host.key(k::kEsc).key('C').key(k::kEnter);                             // colour on
    // The first visit ended on row 2; an Enter at once gives 01h only if the palette starts over.
    host.key(k::kEsc).key('P').key(k::kEnter).key(k::kEnter);              // 01h again
    host.type("q");
    run();
    EXPECT_EQ(cell(1, 1), (pc::Cell{'q', 0x01}));
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 2);
    // The palette would show 2 * 16 + 1 = 21h here.
    EXPECT_EQ(cell(3, 2).attr, 0x07) << "the palette is gone";
}

}  // namespace
