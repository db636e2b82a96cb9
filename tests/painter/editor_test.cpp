// The key loop: cursor moves, typing, and the moves of cells and rows.
#include <gtest/gtest.h>

#include "painter_harness.h"
#include "pc/key_codes.h"

namespace {

using namespace painter_test;
namespace k = pc::key;

// The flag picks the host call in press, so one number can stand for two keys: ext(59) is queued
// as an extended key, ord(59) would be a typed semicolon.
struct Key {
    bool extended;
    std::uint8_t code;
};
constexpr Key ext(std::uint8_t c) { return {true, c}; }
constexpr Key ord(std::uint8_t c) { return {false, c}; }

// Positions count from 1, rows to 24 and columns to 80, both at the start and in what is wanted.
struct MoveCase {
    const char* name;
    int row, col;  // start
    std::vector<Key> keys;
    int want_row, want_col;
};

class Editor : public PainterTest, public ::testing::Test {
protected:
    // The whole list is queued before keys() runs once, so a test sees the state after the last
    // key and nothing of the steps between.
    void press(const std::vector<Key>& ks) {
        for (const Key& key : ks) {
            if (key.extended) host.ext(key.code);
            else host.key(key.code);
        }
        keys();
    }
};

TEST_F(Editor, CursorMovesWrapAtEveryEdge) {
    // Left, Right and typing wrap inside their own row, while Tab goes on to the next: from 5,71
    // ten columns more would be 81, so it lands on 6,1, and from row 24 on 1,1. Shift-Tab from 1,5
    // would reach column -5 and goes to 24,80, not to a column ten back. PgUp and PgDn go to
    // column 1 of the row.
    const MoveCase cases[] = {
        {"right at column 80", 3, 80, {ext(k::kRight)}, 3, 1},
        {"left at column 1", 3, 1, {ext(k::kLeft)}, 3, 80},
        {"down on row 24", 24, 7, {ext(k::kDown)}, 1, 7},
        {"up on row 1", 1, 7, {ext(k::kUp)}, 24, 7},
        {"tab from 24,75", 24, 75, {ord(k::kTab)}, 1, 1},
        {"tab inside a row", 5, 60, {ord(k::kTab)}, 5, 70},
        {"tab from column 71", 5, 71, {ord(k::kTab)}, 6, 1},
        {"shift-tab from 1,5", 1, 5, {ext(k::kShiftTab)}, 24, 80},
        {"shift-tab inside a row", 9, 15, {ext(k::kShiftTab)}, 9, 5},
        {"home", 12, 40, {ext(k::kHome)}, 1, 1},
        {"pgdn on row 24", 24, 30, {ext(k::kPgDn)}, 1, 1},
        {"pgup on row 1", 1, 30, {ext(k::kPgUp)}, 24, 1},
        {"pgup", 8, 30, {ext(k::kPgUp)}, 7, 1},
        {"typing in column 80", 4, 80, {ord('x')}, 4, 1},
        {"ctrl-l in column 80", 4, 80, {ord(k::kCtrlL)}, 4, 1},
        {"enter does not move", 6, 33, {ord(k::kEnter)}, 6, 33},
    };
    for (const auto& c : cases) {
        start_editing();
        // The cursor is put into the state directly, so the first key handled is the one under
        // test. The casts match the narrow type compared with the int table.
        st.cursor_row = static_cast<std::int16_t>(c.row);
        st.cursor_col = static_cast<std::int16_t>(c.col);
        press(c.keys);
        EXPECT_EQ(st.cursor_row, c.want_row) << c.name;
        EXPECT_EQ(st.cursor_col, c.want_col) << c.name;
        // The painter's own position and the one shown on the screen are two values; a wrap that
        // changed just one of them would pass the two checks above.
        EXPECT_EQ(cursor_row(), c.want_row) << c.name << ": the screen cursor follows";
        EXPECT_EQ(cursor_col(), c.want_col) << c.name << ": the screen cursor follows";
    }
}

TEST_F(Editor, OtherExtendedKeysOnlyBeep) {
    start_editing();
    host.type("A");
    keys();
    // The count is taken after the A has been handled, so exactly one bell for each of the three
    // keys must be added, and column 2 below is where the A left the cursor.
    const int bells = host.bells;
    press({ext(59), ext(20), ext(100)});
    EXPECT_EQ(host.bells, bells + 3);
    EXPECT_EQ(st.cursor_col, 2);
    EXPECT_EQ(row_text(1, 1, 3), "A  ");
}

TEST_F(Editor, TypingStoresEveryOtherByte) {
    start_editing();
    host.type("a");
    // Here kBackspace is the plain byte 08h, not the extended kBackspaceKey that erases. With the
    // a, the six bytes fill columns 1 to 6 of row 1.
    host.key(k::kBackspace).key(3).key(0x1A).key(0xC9).key(0x7F);
    keys();
    EXPECT_EQ(row_text(1, 1, 6), std::string("a\x08\x03\x1a\xc9\x7f"));
    EXPECT_EQ(canvas.chars[screen::at(1, 2)], 0x08);
    EXPECT_EQ(st.direction, 1);
}

TEST_F(Editor, TypingKeepsOrTakesTheColour) {
    start_editing();
    // Both cells start in 1Eh, so each half of the test has a known colour to keep or to replace:
    // x goes into column 1 and leaves 1Eh, the cursor steps to column 2, and y puts 4Ah over the
    // 1Eh there.
    paint(2, 1, "  ", 0x1E);
    st.cursor_row = 2;
    st.cursor_col = 1;
    host.type("x");
    keys();
    EXPECT_EQ(canvas.attrs[screen::at(2, 1)], 0x1E) << "colour off keeps the cell's own Attribute";
    st.colour_on = 1;
    st.attribute = 0x4A;
    host.type("y");
    keys();
    EXPECT_EQ(cell(2, 2), (pc::Cell{'y', 0x4A}));
    EXPECT_EQ(canvas.attrs[screen::at(2, 2)], 0x4A);
}

struct RowEditCase {
    const char* name;
    int row, col;
    bool colour_on;
    std::vector<Key> keys;
    // expected text of rows 22..24, columns 75..80
    std::array<const char*, 3> rows;
    // Read at the starting row and column, which is still the cursor's cell since these keys do
    // not move it. 1Fh means painted text stands there, 07h a plain blank, 1Eh a blank in the
    // current colour.
    std::uint8_t attr_at_cursor;
};

// Ins at 22,77 leaves a and b at 75 and 76, blanks 77, moves c, d and e to 78..80 and drops the f.
// With colour on, the blank of Ins takes the current 1Eh, while the blanks of Del and End stay
// 07h.
TEST_F(Editor, CellAndRowMoves) {
    // Rows 22..24 end in "abcdef", "ghijkl", "mnopqr" at columns 75..80, in 1Fh.
    const RowEditCase cases[] = {
        {"ins at column 80 blanks only that cell", 22, 80, false, {ext(k::kIns)}, {"abcde ", "ghijkl", "mnopqr"}, 0x07},
        {"ins mid-row shifts right", 22, 77, false, {ext(k::kIns)}, {"ab cde", "ghijkl", "mnopqr"}, 0x07},
        {"ins with colour on", 22, 77, true, {ext(k::kIns)}, {"ab cde", "ghijkl", "mnopqr"}, 0x1E},
        {"del at column 80", 22, 80, true, {ext(k::kDel)}, {"abcde ", "ghijkl", "mnopqr"}, 0x07},
        {"del mid-row shifts left", 22, 76, false, {ext(k::kDel)}, {"acdef ", "ghijkl", "mnopqr"}, 0x1F},
        {"end erases to the end", 23, 78, true, {ext(k::kEnd)}, {"abcdef", "ghi   ", "mnopqr"}, 0x07},
        {"ctrl-a inserts a line", 22, 1, false, {ord(k::kCtrlA)}, {"      ", "abcdef", "ghijkl"}, 0x07},
        {"ctrl-a on row 24 blanks it", 24, 1, false, {ord(k::kCtrlA)}, {"abcdef", "ghijkl", "      "}, 0x07},
        {"ctrl-r repeats the line", 22, 1, false, {ord(k::kCtrlR)}, {"abcdef", "abcdef", "ghijkl"}, 0x1F},
        {"ctrl-r on row 24 changes nothing", 24, 1, false, {ord(k::kCtrlR)}, {"abcdef", "ghijkl", "mnopqr"}, 0x1F},
        {"ctrl-d deletes a line", 22, 1, false, {ord(k::kCtrlD)}, {"ghijkl", "mnopqr", "      "}, 0x1F},
        {"ctrl-d on row 24 blanks it", 24, 1, false, {ord(k::kCtrlD)}, {"abcdef", "ghijkl", "      "}, 0x07},
    };
    for (const auto& c : cases) {
        start_editing();
        // 74 blanks and six letters make 80 cells, so column 1 is painted in 1Fh too; the Ctrl-key
        // cases, which start there, need that to tell a moved row from a blanked one.
        paint(22, 1, std::string(74, ' ') + "abcdef", 0x1F);
        paint(23, 1, std::string(74, ' ') + "ghijkl", 0x1F);
        paint(24, 1, std::string(74, ' ') + "mnopqr", 0x1F);
        st.colour_on = c.colour_on ? 1 : 0;
        st.attribute = 0x1E;
        st.cursor_row = static_cast<std::int16_t>(c.row);
        st.cursor_col = static_cast<std::int16_t>(c.col);
        press(c.keys);
        // All three rows are read in every case, so an edit of one row that spills into the next
        // shows up.
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(row_text(22 + r, 75, 80), c.rows[r]) << c.name << ", row " << 22 + r;
            for (int col = 75; col <= 80; ++col)
                EXPECT_EQ(canvas.chars[screen::at(22 + r, col)], cell(22 + r, col).ch) << c.name << ": Canvas and screen agree";
        }
        EXPECT_EQ(cell(c.row, c.col).attr, c.attr_at_cursor) << c.name;
        EXPECT_EQ(st.cursor_row, c.row) << c.name << ": the cursor does not move";
        EXPECT_EQ(st.cursor_col, c.col) << c.name << ": the cursor does not move";
    }
}

struct BackspaceCase {
    const char* name;
    int col;  // on row 22, which ends in "abcdef" at columns 75..80, in 1Fh
    bool colour_on;
    std::vector<Key> keys;
    const char* want;  // columns 75..80
    // The cell whose colour and Canvas copy are checked. After two Backspaces it is the last one
    // erased; for Ctrl-H it is the cell that was typed into.
    int erased_col;
    std::uint8_t erased_attr;
    int want_col;  // the cursor afterwards
};

// Backspace erases the cell before the cursor, in the colour of Ins's blank and of the
// block menu's Erase; Ctrl-H is still a byte that types its glyph.
TEST_F(Editor, BackspaceErasesBeforeTheCursorAndCtrlHTypesItsGlyph) {
    // The second Backspace starts from where the first left the cursor: 79 to 78 to 77, which
    // clears d and then c. The text wanted for Ctrl-H is split in two literals because a hex
    // escape runs on over hex digits and would swallow "def".
    const BackspaceCase cases[] = {
        {"mid-row", 78, false, {ext(k::kBackspaceKey)}, "ab def", 77, 0x07, 77},
        {"with colour on, in the current Attribute", 78, true, {ext(k::kBackspaceKey)}, "ab def", 77, 0x1E, 77},
        {"twice", 79, false, {ext(k::kBackspaceKey), ext(k::kBackspaceKey)}, "ab  ef", 77, 0x07, 77},
        {"in column 1 it steps back to column 80, as Left does", 1, false, {ext(k::kBackspaceKey)}, "abcde ", 80, 0x07, 80},
        {"after typing, it takes the character back", 77, false, {ord('X'), ext(k::kBackspaceKey)}, "ab def", 77, 0x07, 77},
        {"Ctrl-H types 08h", 77, false, {ord(k::kBackspace)}, "ab\x08" "def", 77, 0x1F, 78},
    };
    for (const auto& c : cases) {
        start_editing();
        paint(22, 1, std::string(74, ' ') + "abcdef", 0x1F);
        st.colour_on = c.colour_on ? 1 : 0;
        st.attribute = 0x1E;
        st.cursor_row = 22;
        st.cursor_col = static_cast<std::int16_t>(c.col);
        press(c.keys);
        EXPECT_EQ(row_text(22, 75, 80), c.want) << c.name;
        EXPECT_EQ(cell(22, c.erased_col).attr, c.erased_attr) << c.name;
        EXPECT_EQ(canvas.chars[screen::at(22, c.erased_col)], cell(22, c.erased_col).ch) << c.name;
        EXPECT_EQ(canvas.attrs[screen::at(22, c.erased_col)], c.erased_attr) << c.name;
        EXPECT_EQ(st.cursor_row, 22) << c.name;
        EXPECT_EQ(st.cursor_col, c.want_col) << c.name;
        EXPECT_EQ(cursor_col(), c.want_col) << c.name << ": the screen's cursor too";
        // Neither the step back from column 1 nor the byte 08h counts as a wrong key.
        EXPECT_EQ(host.bells, 0) << c.name;
    }
}

TEST_F(Editor, CopyRightKeepsItsAttributeAfterARedraw) {
    start_editing();
    st.cursor_row = 3;
    st.cursor_col = 80;
    st.colour_on = 1;
    st.attribute = 0x2C;
    host.type("Z");
    keys();  // Z in 2Ch at (3,80), cursor to (3,1)
    // Typing Z wrapped the cursor to column 1, so it is put back on the Z. Colour is now off, and
    // the copy must still carry the 2Ch of its source cell.
    st.cursor_col = 80;
    st.colour_on = 0;
    // Enter follows the copy to force a redraw: a colour that had reached only the screen and not
    // the Canvas would be lost by it.
    host.key(k::kCtrlL).key(k::kEnter);
    keys();
    EXPECT_EQ(cell(3, 1), (pc::Cell{'Z', 0x2C}));
    EXPECT_EQ(canvas.attrs[screen::at(3, 1)], 0x2C);
    EXPECT_EQ(st.cursor_col, 1);
}

}  // namespace
