// Text pasted from the terminal: the bytes between the bracketed-paste markers, decoded
// as the terminal host decodes them, written by the editor loop at the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/paste_decoder.h"
#include "painter_harness.h"

namespace {

using namespace painter_test;

// The body of a paste after its start marker, as the terminal host takes it in.
pc::Paste decoded(const std::string& body) {
    host::PasteDecoder d;
    // The end marker is added here, so a caller gives only the body; take() returning true ends
    // the loop and finish() hands over the paste. The cast keeps UTF-8 bytes above 0x7F from going
    // in as negative values where char is signed.
    for (const char c : body + std::string(host::kPasteEnd))
        if (d.take(static_cast<std::uint8_t>(c))) break;
    return d.finish();
}

// press() and paste() each hand their input to the host and run it through keys() before they
// return, so a test can look at the screen between two steps.
struct PasteSession : PainterTest {
    PasteSession() {
        write_test_menus(folder);
        start_editing();
        // Dots where nothing is pasted, to tell a cell left alone from a blank written.
        for (int r = 1; r <= 24; ++r) paint(r, 1, std::string(80, '.'), 0x07);
    }
    void press(const std::string& script) {
        play(host, script);
        keys();
    }
    void paste(const std::string& body) {
        host.paste(decoded(body));
        keys();
    }
};

TEST(Paste, TextWrittenAtTheCursor) {
    struct Case {
        const char* name;
        int row, col;  // the cursor when the paste comes
        std::string body;
        std::vector<std::string> want;  // rows from the cursor's row, columns from 1
        int end_row, end_col;           // the cursor afterwards
    };
    const std::string dots(80, '.');
    // Lays s over a row of dots from column col and keeps the row 80 long: from(75, "012345") is
    // 74 dots and the six characters. Text that would pass column 80 makes the last substr throw,
    // so the wanted text must already be cut to the row.
    const auto from = [&](int col, const std::string& s) { return dots.substr(0, col - 1) + s + dots.substr(col - 1 + s.size()); };
    // The cursor ends one past the last character written, whatever follows it. In the tab case
    // "a" lands in column 3, the tabs lead to 9 and 17, "c" in 17 leaves the cursor in 18, and the
    // closing tab does not move it.
    const Case cases[] = {
        {"box lines, each line from the column the paste began", 2, 5, "┌──┐\r\n│ab│\r\n└──┘",
         {from(5, "\xDA\xC4\xC4\xBF"), from(5, "\xB3" "ab\xB3"), from(5, "\xC0\xC4\xC4\xD9")}, 4, 9},
        {"heavy and rounded lines as the light ones", 1, 1, "┏━╮", {from(1, "\xDA\xC4\xBF")}, 1, 4},
        {"Latin letters code page 437 has, and those it lacks", 1, 1, "Größe ăŁř", {from(1, "Gr\x94\xE1" "e aLr")}, 1, 10},
        {"curly quotes and dashes", 1, 1, "“Hi” it’s — ok – no", {from(1, "\"Hi\" it's - ok - no")}, 1, 20},
        {"a tab goes on to the next column 8k+1, leaving the cells between", 1, 3, "a\tb\tc\t",
         {from(3, "a") .substr(0, 8) + "b" + dots.substr(9, 7) + "c" + dots.substr(17)}, 1, 18},
        {"CR LF, CR and LF each go on to the next row", 3, 70, "ab\r\ncd\ref\ngh",
         {from(70, "ab"), from(70, "cd"), from(70, "ef"), from(70, "gh")}, 6, 72},
        {"an ESC in the paste is dropped, the rest written", 1, 1, "a\x1b[1mb\x1b", {from(1, "a[1mb")}, 1, 6},
        {"an over-long line is dropped up to its line end", 2, 75, "0123456789\r\nxy",
         {from(75, "012345"), from(75, "xy")}, 3, 77},
        {"a tab past column 80 drops the rest of the line", 1, 75, "a\tb\nc", {from(75, "a"), from(75, "c")}, 2, 76},
        {"the last character in column 80: the cursor to column 1, as after typing", 1, 78, "xyz",
         {from(78, "xyz")}, 1, 1},
        {"nothing to write: the cursor stays", 7, 7, "\x01\r\n\t", {dots, dots}, 7, 7},
    };
    for (const Case& c : cases) {
        // A new session for each case, so that neither cells, cursor nor bell count carry over
        // from the one before.
        PasteSession t;
        t.press("at:" + std::to_string(c.row) + "," + std::to_string(c.col));
        t.paste(c.body);
        for (std::size_t i = 0; i < c.want.size(); ++i)
            EXPECT_EQ(t.row_text(c.row + static_cast<int>(i)), c.want[i]) << c.name << ", row " << c.row + i;
        // Row 1 has no row above it to look at.
        if (c.row > 1) {
            EXPECT_EQ(t.row_text(c.row - 1), dots) << c.name;
        }
        EXPECT_EQ(t.row_text(c.row + static_cast<int>(c.want.size())), dots) << c.name;
        // The editor's own cursor and the one on the screen are checked apart, as one could move
        // without the other.
        EXPECT_EQ(t.st.cursor_row, c.end_row) << c.name;
        EXPECT_EQ(t.st.cursor_col, c.end_col) << c.name;
        EXPECT_EQ(t.cursor_row(), c.end_row) << c.name << ": the screen cursor";
        EXPECT_EQ(t.cursor_col(), c.end_col) << c.name << ": the screen cursor";
        EXPECT_TRUE(t.row_text(25).starts_with("ESC for MENU")) << c.name << ": no key of it opened a menu";
        EXPECT_EQ(t.host.bells, 0) << c.name;
    }
}

TEST(Paste, ThirtyRowsStopAtRow24) {
    std::string body;
    for (int i = 1; i <= 30; ++i) body += "L" + std::to_string(100 + i) + "\r\n";
    PasteSession t;
    t.press("at:20,2");
    t.paste(body);
    // Line i of the paste reads L(100+i) and row 20 takes the first, so row r holds L(81+r): L101
    // on row 20, L105 on row 24. The dots in columns 1 and 6 show that nothing was written on
    // either side.
    for (int r = 20; r <= 24; ++r) EXPECT_EQ(t.row_text(r, 1, 6), "." + ("L" + std::to_string(81 + r)) + ".") << r;
    EXPECT_EQ(t.row_text(1), std::string(80, '.')) << "nothing wraps round to row 1";
    EXPECT_TRUE(t.row_text(25).starts_with("ESC for MENU"));
    EXPECT_EQ(t.st.cursor_row, 24);
    // "L105" fills columns 2 to 5; the 25 lines dropped after it leave the cursor where that line
    // ended.
    EXPECT_EQ(t.st.cursor_col, 6);
}

TEST(Paste, ColouredAsTypingColoursAndOneStepToUndo) {
    PasteSession t;
    t.paint(4, 1, "abc", 0x1E);
    t.press("at:4,2");
    t.paste("XY");
    EXPECT_EQ(t.row_text(4, 1, 4), "aXY.");
    EXPECT_EQ(t.cell(4, 2).attr, 0x1E) << "colour off: the cell keeps its own";
    EXPECT_EQ(t.cell(4, 3).attr, 0x1E);
    EXPECT_EQ(t.cell(4, 4).attr, 0x07);
    // Choosing the palette entry, switching colour on and moving the cursor must take no undo
    // step, or the counts of "undo" below would no longer fit.
    t.press("pal:3 colour at:6,1");
    t.paste("pq\nrs");
    EXPECT_EQ(t.cell(6, 1).attr, 0x04) << "colour on: the current Attribute";
    EXPECT_EQ(t.cell(7, 2).attr, 0x04);
    EXPECT_EQ(t.cell(6, 3).attr, 0x07);
    // One step takes back both rows of the paste, their colours and the cursor, which returns to
    // where the paste began.
    t.press("undo");
    EXPECT_EQ(t.row_text(6, 1, 3), "...");
    EXPECT_EQ(t.row_text(7, 1, 3), "...");
    EXPECT_EQ(t.cell(6, 1).attr, 0x07);
    EXPECT_EQ(t.st.cursor_row, 6);
    EXPECT_EQ(t.st.cursor_col, 1);
    t.press("redo");
    EXPECT_EQ(t.row_text(6, 1, 3), "pq.");
    EXPECT_EQ(t.row_text(7, 1, 3), "rs.");
    // The redone second paste goes first, then the first one, which brings back the "b" and "c" it
    // had written over.
    t.press("undo undo");
    EXPECT_EQ(t.row_text(4, 1, 4), "abc.") << "the first paste, a step of its own";
    EXPECT_EQ(t.host.bells, 0);
}

TEST(Paste, OutsideTheEditorAPasteIsDropped) {
    PasteSession t;
    // In the main menu a paste is neither a letter nor Enter; the menu stays until Enter.
    t.host.key(pc::key::kEsc).paste(decoded("Q\r")).key('E').key(pc::key::kEnter);
    // Queued after the E and Enter that leave the menu, so this one reaches the editor. It lands
    // in row 1, column 1, as the dropped paste moved nothing.
    t.host.paste(decoded("ok"));
    t.keys();
    EXPECT_EQ(t.row_text(1, 1, 3), "ok.");
    EXPECT_TRUE(t.row_text(25).starts_with("ESC for MENU"));
}

}  // namespace
