// The block menu through the editor loop, with the test menus (BLOCK "CTEFLUP": copy,
// take out (cut), erase, fill, left-right flip, upside-down flip, paint): a block of box
// corners, half blocks and arrows, each cell in an Attribute of its own, and what each
// line makes of it, cell for cell; Esc at each point; undo and redo of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "painter/flip.h"
#include "painter_harness.h"

namespace {

using namespace painter_test;

// The block at rows 3..5, columns 10..14, and the Attributes of its cells.
const std::vector<std::string> kChars = {
    "\xDA\xC4\x10\xDF\xBF",  // ┌ ─ ► ▀ ┐
    "\xDD(A)\xDE",           // ▌ ( A ) ▐
    "\xC0\x18\x1A\xDC\xD9",  // └ ↑ → ▄ ┘
};
// The high digit is the row and the low digit the column within the block, so 24h came from the
// second row, fourth column. No two cells share a value, which lets a flipped or pasted cell be
// traced to where it started.
const std::vector<std::string> kAttrs = {"\x11\x12\x13\x14\x15", "\x21\x22\x23\x24\x25", "\x31\x32\x33\x34\x35"};

// Home, then down and right to the first corner; Alt-B, the corners, the menu line.
std::string mark(int r1, int c1, int r2, int c2) {
    // The script starts without a space, while choose() starts with one, so choose() can be
    // appended directly but anything put before a mark has to end in a space.
    std::string s = "at:" + std::to_string(r1) + "," + std::to_string(c1) + " alt-b enter";
    // The step takes its sign from the order of the corners, so the loop meets c2 from either
    // side: from 14 to 10 it adds four " <", and equal columns add nothing. The rows work the same
    // way.
    for (int c = c1; c != c2; c += c2 > c1 ? 1 : -1) s += c2 > c1 ? " >" : " <";
    for (int r = r1; r != r2; r += r2 > r1 ? 1 : -1) s += r2 > r1 ? " v" : " ^";
    // This Enter fixes the second corner and leaves the menu open, waiting for choose() or for
    // Esc.
    return s + " enter";
}
std::string choose(char letter) { return std::string(" k:") + letter + " enter"; }

// Characters and Attributes are kept as parallel rows, one byte per cell, and the defaulted
// comparison needs both to match.
struct Shown {
    std::vector<std::string> chars, attrs;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Writes the bytes as hex so that a failed comparison can be read although the rows hold control
// codes and line glyphs. DAh C4h becomes "DA C4 " on a line of its own.
std::string hex(const std::vector<std::string>& rows) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (const std::string& r : rows) {
        s += "\n  ";
        for (const char c : r) {
            // Plain char may be signed, and DAh would then be negative and b >> 4 an index before
            // the digits; as an unsigned byte it gives 13 and 10, "DA".
            const auto b = static_cast<std::uint8_t>(c);
            s += digits[b >> 4];
            s += digits[b & 15];
            s += ' ';
        }
    }
    return s;
}

// An editor already running with the coloured block on its screen. Tests build a new one for each
// case, so that clipboard, undo steps, bell count and cursor start afresh.
struct BlockSession : PainterTest {
    BlockSession() {
        write_test_menus(folder);
        start_editing();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                paint(3 + r, 10 + c, kChars[r].substr(c, 1), static_cast<std::uint8_t>(kAttrs[r][c]));
    }
    // play() queues the script on the host and keys() lets the editor work through it. State
    // carries over from one press() to the next, so a test can check between steps.
    void press(const std::string& script) {
        play(host, script);
        keys();
    }
    // Cells as the screen shows them.
    Shown shown(int top, int left, int rows, int cols) const {
        Shown s;
        for (int r = top; r < top + rows; ++r) {
            std::string ch, at;
            for (int c = left; c < left + cols; ++c) {
                ch += static_cast<char>(cell(r, c).ch);
                at += static_cast<char>(cell(r, c).attr);
            }
            s.chars.push_back(ch);
            s.attrs.push_back(at);
        }
        return s;
    }
    // The first cell of rows 1..24 in which the Canvas is not what the screen shows.
    std::string canvas_difference() const {
        // Row 25 is left out because it holds the status line, which is not part of the design. An
        // empty result means that characters and Attributes agree in all 24 rows.
        for (int r = 1; r <= 24; ++r)
            for (int c = 1; c <= 80; ++c)
                if (canvas.chars[screen::at(r, c)] != cell(r, c).ch || canvas.attrs[screen::at(r, c)] != cell(r, c).attr)
                    return std::to_string(r) + "," + std::to_string(c);
        return "";
    }
    Shown block() const { return shown(3, 10, 3, 5); }
};

// Has to stay below kChars and kAttrs: globals in one source file are initialised in the order
// they are defined, and this one copies both.
const Shown kOriginal{kChars, kAttrs};
// The default of 3 is the height of the block, so one row of five bytes describes a uniform block.
std::vector<std::string> same(const std::string& row, int n = 3) { return std::vector<std::string>(n, row); }

TEST(BlockMenu, EachLineOnTheBlock) {
    struct Case {
        const char* name;
        std::string script;  // after the block is painted; the cursor stands at 1,1
        Shown want;          // rows 3..5, columns 10..14
        int row, col;        // the cursor afterwards
    };
    // Worked example for the left-right flip: the top row DA C4 10 DF BF reversed is BF DF 10 C4
    // DA, and with each glyph mirrored DA DF 11 C4 BF; its colours are merely reversed. Upside
    // down, the bottom row C0 18 1A DC D9 moves to the top as DA 19 1A DF BF. The cursor ends on
    // the corner marked first, whichever that is, except after paint. Paint uses the current
    // Attribute even with colour off, while erase and fill look at the colour switch.
    const Case cases[] = {
        {"copy leaves the block", mark(3, 10, 5, 14) + choose('C'), kOriginal, 3, 10},
        {"cut erases it", mark(3, 10, 5, 14) + choose('T'), {same("     "), same("\x07\x07\x07\x07\x07")}, 3, 10},
        {"erase with colour off gives blanks in 07h", mark(3, 10, 5, 14) + choose('E'),
         {same("     "), same("\x07\x07\x07\x07\x07")}, 3, 10},
        {"erase with colour on gives blanks in the current Attribute", "pal:3 colour " + mark(3, 10, 5, 14) + choose('E'),
         {same("     "), same("\x04\x04\x04\x04\x04")}, 3, 10},
        {"fill with colour off: each cell keeps its own colour", mark(3, 10, 5, 14) + choose('F') + " k:x",
         {same("xxxxx"), kAttrs}, 3, 10},
        {"fill with colour on", "pal:3 colour " + mark(3, 10, 5, 14) + choose('F') + " k:#",
         {same("#####"), same("\x04\x04\x04\x04\x04")}, 3, 10},
        {"fill skips a key that types nothing (with the bell)", mark(3, 10, 5, 14) + choose('F') + " enter tab > k:\x08",
         {same("\x08\x08\x08\x08\x08"), kAttrs}, 3, 10},
        {"left-right flip: columns reversed, glyphs mirrored, colours kept", mark(3, 10, 5, 14) + choose('L'),
         {{"\xDA\xDF\x11\xC4\xBF", "\xDD(A)\xDE", "\xC0\xDC\x1B\x18\xD9"},
          {"\x15\x14\x13\x12\x11", "\x25\x24\x23\x22\x21", "\x35\x34\x33\x32\x31"}},
         3, 10},
        {"upside-down flip: rows reversed, glyphs mirrored, colours kept", mark(3, 10, 5, 14) + choose('U'),
         {{"\xDA\x19\x1A\xDF\xBF", "\xDD(A)\xDE", "\xC0\xC4\x10\xDC\xD9"},
          {"\x31\x32\x33\x34\x35", "\x21\x22\x23\x24\x25", "\x11\x12\x13\x14\x15"}},
         3, 10},
        {"paint: the block in the current Attribute, the cursor on the second corner",
         "pal:3 " + mark(3, 10, 5, 14) + choose('P'), {kChars, same("\x04\x04\x04\x04\x04")}, 5, 14},
        {"corners in the other order", mark(5, 14, 3, 10) + choose('L'),
         {{"\xDA\xDF\x11\xC4\xBF", "\xDD(A)\xDE", "\xC0\xDC\x1B\x18\xD9"},
          {"\x15\x14\x13\x12\x11", "\x25\x24\x23\x22\x21", "\x35\x34\x33\x32\x31"}},
         5, 14},
        {"a part of it", mark(4, 11, 5, 12) + choose('U'),
         {{kChars[0], "\xDD\x19\x1A)\xDE", "\xC0(A\xDC\xD9"}, {kAttrs[0], "\x21\x32\x33\x24\x25", "\x31\x22\x23\x34\x35"}},
         4, 11},
        {"a drag marks it while the graphics mode is OFF", "press:3,10 drag:4,12 drag:5,14 release:5,14" + choose('L'),
         {{"\xDA\xDF\x11\xC4\xBF", "\xDD(A)\xDE", "\xC0\xDC\x1B\x18\xD9"},
          {"\x15\x14\x13\x12\x11", "\x25\x24\x23\x22\x21", "\x35\x34\x33\x32\x31"}},
         3, 10},
        {"a drag let go on the status line marks up to where it was", "press:5,14 drag:3,10 drag:25,10 release:25,10" + choose('E'),
         {same("     "), same("\x07\x07\x07\x07\x07")}, 5, 14},
        {"a drag back to its first cell marks nothing", "press:3,10 drag:4,12 drag:3,10 release:3,10 k:z",
         {{"z\xC4\x10\xDF\xBF", kChars[1], kChars[2]}, kAttrs}, 3, 11},
        {"a press and a release elsewhere without a move marks nothing", "press:4,10 release:5,14 k:z",
         {{kChars[0], "z(A)\xDE", kChars[2]}, kAttrs}, 4, 11},
    };
    for (const Case& c : cases) {
        BlockSession t;
        t.press(c.script);
        // Keys left over would mean the editor stopped before the script was done, and the checks
        // below would be looking at a half-finished case.
        EXPECT_EQ(t.host.keys_left(), 0u) << c.name;
        const Shown got = t.block();
        EXPECT_EQ(hex(got.chars), hex(c.want.chars)) << c.name;
        EXPECT_EQ(hex(got.attrs), hex(c.want.attrs)) << c.name;
        EXPECT_EQ(t.st.cursor_row, c.row) << c.name;
        EXPECT_EQ(t.st.cursor_col, c.col) << c.name;
        EXPECT_EQ(t.canvas_difference(), "") << c.name;
        // The menu has to be closed again, and this prompt on row 25 is the sign of it.
        EXPECT_NE(t.row_text(25).find("ESC for MENU"), std::string::npos) << c.name << ": back in the editor";
        // Outside the block nothing changed.
        EXPECT_EQ(t.row_text(2), std::string(80, ' ')) << c.name;
        EXPECT_EQ(t.row_text(6), std::string(80, ' ')) << c.name;
        EXPECT_EQ(t.row_text(4, 1, 9), std::string(9, ' ')) << c.name;
        // Columns 15 to 80 are 66 cells, the part of row 4 to the right of the block.
        EXPECT_EQ(t.row_text(4, 15), std::string(66, ' ')) << c.name;
    }
}

TEST(BlockMenu, CopyAndCutFillTheClipboards) {
    BlockSession t;
    t.press(mark(3, 10, 4, 12) + choose('C'));
    // An ASSERT, since the next line indexes the entry and must not run on an empty clipboard.
    ASSERT_EQ(t.host.clipboard.size(), 1u);
    // The host's clipboard receives characters without Attributes, yet the paste below brings the
    // colours back, so those must come from what the editor itself remembers.
    EXPECT_EQ(t.host.clipboard[0], (std::vector<std::string>{"\xDA\xC4\x10", "\xDD(A"}));
    // Pasted elsewhere with their colours; the cursor stays.
    t.press("at:10,20 alt-v");
    EXPECT_EQ(t.shown(10, 20, 2, 3), (Shown{{"\xDA\xC4\x10", "\xDD(A"}, {"\x11\x12\x13", "\x21\x22\x23"}}));
    EXPECT_EQ(t.st.cursor_row, 10);
    EXPECT_EQ(t.st.cursor_col, 20);
    // Cut: the next copy, and the block erased.
    t.press(mark(5, 13, 5, 14) + choose('T'));
    ASSERT_EQ(t.host.clipboard.size(), 2u);
    EXPECT_EQ(t.host.clipboard[1], (std::vector<std::string>{"\xDC\xD9"}));
    EXPECT_EQ(t.shown(5, 13, 1, 2), (Shown{{"  "}, {"\x07\x07"}}));
    // A middle click pastes there, and the cursor stays.
    t.press("middle:12,40");
    // 34h and 35h are the colours that row 5 had in columns 13 and 14 before the cut blanked them.
    EXPECT_EQ(t.shown(12, 40, 1, 2), (Shown{{"\xDC\xD9"}, {"\x34\x35"}}));
    // 5,13 is the first corner of the cut; the click at 12,40 has not moved the cursor there.
    EXPECT_EQ(t.st.cursor_row, 5);
    EXPECT_EQ(t.st.cursor_col, 13);
    EXPECT_EQ(t.host.bells, 0);
}

TEST(BlockMenu, PastesAtTheEdgesDropWhatFallsOff) {
    BlockSession t;
    // From 23,78 there is room for rows 23 and 24 and columns 78 to 80, so 2 by 3 of the 3 by 5
    // cells land and the other nine are dropped.
    t.press(mark(3, 10, 5, 14) + choose('C') + " at:23,78 alt-v");
    EXPECT_EQ(t.shown(23, 78, 2, 3), (Shown{{"\xDA\xC4\x10", "\xDD(A"}, {"\x11\x12\x13", "\x21\x22\x23"}}));
    EXPECT_EQ(t.shown(25, 78, 1, 3), (Shown{{"  *"}, {"\x4F\x4F\x4F"}}))
        << "row 25 is the status line's, with the mark of unsaved changes";
    EXPECT_EQ(t.row_text(1), std::string(80, ' ')) << "nothing wraps round to row 1";
    EXPECT_EQ(t.row_text(23, 1, 3), "   ") << "nor to column 1";
    t.press("middle:24,80");
    EXPECT_EQ(t.shown(24, 80, 1, 1), (Shown{{"\xDA"}, {"\x11"}}));
    t.press("middle:25,1");  // the status line takes no paste
    EXPECT_NE(t.row_text(25).find("ESC for MENU"), std::string::npos);
}

TEST(BlockMenu, BlocksAtTheEdges) {
    BlockSession t;
    // Row 22 becomes /[> and row 24 \]<, right against the last column and the last design row.
    // These glyphs show direction, so a cell that moved without being mirrored, or the reverse,
    // gives a wrong string.
    t.press("at:22,78 k:/ k:[ k:> at:24,78 k:\\ k:] k:<");
    t.press(mark(22, 78, 24, 80) + choose('L'));
    EXPECT_EQ(t.row_text(22, 78), "<]\\");
    EXPECT_EQ(t.row_text(24, 78), ">[/");
    t.press(mark(24, 80, 22, 78) + choose('U'));
    EXPECT_EQ(t.row_text(22, 78), ">[\\");
    EXPECT_EQ(t.row_text(23, 78), "   ");
    EXPECT_EQ(t.row_text(24, 78), "<]/");
    // The block was marked from its lower right corner, and the cursor returns there, not to the
    // top left.
    EXPECT_EQ(t.st.cursor_row, 24);
    EXPECT_EQ(t.st.cursor_col, 80);
    // From 1,1 the second corner wraps to 24,80: the whole design, erased.
    t.press("at:1,1 k:\x1e at:1,1 alt-b enter < ^ enter k:E enter");
    // Besides the rows just flipped, this covers the block painted by the constructor and the
    // glyph typed at 1,1, so both ends of the wrapped block had something to erase.
    for (int r = 1; r <= 24; ++r) EXPECT_EQ(t.row_text(r), std::string(80, ' ')) << r;
    EXPECT_EQ(t.canvas_difference(), "");
}

TEST(BlockMenu, EscAtEachPointChangesNothing) {
    struct Case {
        const char* name;
        std::string script;
        // Bells rung by the script itself. While Fill waits, the arrow key types nothing and rings
        // once; the other ways out are silent.
        int bells;
    };
    const Case cases[] = {
        {"at the first corner", "at:3,10 alt-b > v esc", 0},
        {"at the second corner", "at:3,10 alt-b enter > v esc", 0},
        {"in the menu", mark(3, 10, 5, 14) + " v esc", 0},
        {"a right click in the menu", mark(3, 10, 5, 14) + " right:5,60", 0},
        {"waiting for the fill character", mark(3, 10, 5, 14) + choose('F') + " > esc", 1},
        {"in the menu opened by a drag", "press:3,10 drag:5,14 release:5,14 esc", 0},
    };
    for (const Case& c : cases) {
        BlockSession t;
        t.press(c.script);
        EXPECT_EQ(t.host.keys_left(), 0u) << c.name;
        EXPECT_EQ(t.block(), kOriginal) << c.name;
        // A newly built session is the reference, so a stray change anywhere in rows 1 to 24 shows
        // up, not just one inside the block.
        EXPECT_EQ(t.shown(1, 1, 24, 80), BlockSession().shown(1, 1, 24, 80)) << c.name;
        EXPECT_EQ(t.canvas_difference(), "") << c.name;
        EXPECT_EQ(t.host.bells, c.bells) << c.name;
        EXPECT_TRUE(t.host.clipboard.empty()) << c.name;
        EXPECT_NE(t.row_text(25).find("ESC for MENU"), std::string::npos) << c.name;
        // Nothing to undo: the bell.
        t.press("undo");
        // An abandoned command must not leave an empty step behind: undo would then succeed
        // silently and the count would stay the same.
        EXPECT_EQ(t.host.bells, c.bells + 1) << c.name;
    }
    BlockSession t;
    t.press("alt-v");
    EXPECT_EQ(t.host.bells, 1) << "Alt-V with nothing copied";
    t.press("middle:8,8");
    EXPECT_EQ(t.host.bells, 2) << "a middle click with nothing copied";
    EXPECT_EQ(t.block(), kOriginal);
}

TEST(BlockMenu, EachChangeIsOneStepToUndoAndRedo) {
    // Copying leaves the design as it was, so this can run as preparation without adding an undo
    // step. The trailing space separates it from words that follow.
    const std::string copied = mark(3, 10, 4, 11) + choose('C') + " at:10,10 ";
    struct Case {
        const char* name;
        // before prepares colour, clipboard and cursor without touching the design; step makes the
        // single change under test.
        std::string before, step;
    };
    const Case cases[] = {
        {"cut", "", mark(3, 10, 5, 14) + choose('T')},
        {"erase", "pal:3 colour ", mark(3, 10, 5, 14) + choose('E')},
        {"fill", "pal:3 colour ", mark(3, 10, 5, 14) + choose('F') + " k:x"},
        {"left-right flip", "", mark(3, 10, 5, 14) + choose('L')},
        {"upside-down flip", "", mark(3, 10, 5, 14) + choose('U')},
        {"paint", "pal:3 ", mark(3, 10, 5, 14) + choose('P')},
        {"by a drag", "", "press:3,10 drag:5,14 release:5,14" + choose('L')},
        {"Alt-V", copied, "alt-v"},
        {"Alt-V over the block", mark(4, 10, 5, 11) + choose('C') + " at:3,13 ", "alt-v"},
        {"a middle click", copied, "middle:4,12"},
    };
    for (const Case& c : cases) {
        BlockSession t;
        t.press(c.before);
        // Taken after the preparation, so that undo is measured against the state right before the
        // step.
        const Shown before = t.shown(1, 1, 24, 80);
        t.press(c.step);
        const Shown after = t.shown(1, 1, 24, 80);
        // If the step did nothing, the comparisons after undo and redo would pass without proving
        // anything.
        ASSERT_NE(after, before) << c.name << ": the step changed nothing";
        const int after_row = t.st.cursor_row, after_col = t.st.cursor_col;
        t.press("undo");
        EXPECT_EQ(t.shown(1, 1, 24, 80), before) << c.name << ": undone";
        EXPECT_EQ(t.canvas_difference(), "") << c.name;
        t.press("redo");
        EXPECT_EQ(t.shown(1, 1, 24, 80), after) << c.name << ": redone";
        EXPECT_EQ(t.st.cursor_row, after_row) << c.name;
        EXPECT_EQ(t.st.cursor_col, after_col) << c.name;
        // The first undo takes back the redone step and the second finds nothing, hence exactly
        // one bell. A step recorded in two parts would use up both and ring none.
        t.press("undo undo");  // nothing before it changed the design
        EXPECT_EQ(t.host.bells, 1) << c.name << ": one step";
        EXPECT_EQ(t.shown(1, 1, 24, 80), before) << c.name;
    }
}

// What Fill waits for may come as a paste: its first character fills, even one whose
// byte a key shares (Esc's, Enter's, Tab's); a paste without any rings the bell and
// Fill goes on waiting.
TEST(BlockMenu, FillTakesAPastedCharacter) {
    const auto paste = [](std::vector<pc::PasteLine> lines) { return pc::Paste{std::move(lines)}; };
    // An item with its flag set stands for a tab and carries no character, so Fill has to pass
    // over it.
    const pc::PasteItem tab{0, true};
    struct Case {
        const char* name;
        pc::Paste pasted;
        std::string after;  // script words after the paste
        std::uint8_t want;
        int bells;
    };
    // The outer braces list lines and the inner ones their items. {{}, {}} is two empty lines, a
    // line end with no character in it, so the bell rings and the # typed afterwards fills.
    const Case cases[] = {
        {"a shade", paste({{{0xB1}}}), "", 0xB1, 0},
        {"the first of several", paste({{{'x'}, {'y'}}, {{'z'}}}), "", 'x', 0},
        {"the arrow that shares Esc's byte", paste({{{0x1B}}}), "", 0x1B, 0},
        {"the note that shares Enter's byte", paste({{{0x0D}}}), "", 0x0D, 0},
        {"the circle that shares Tab's byte", paste({{{0x09}}}), "", 0x09, 0},
        {"a tab before it is no character", paste({{tab, {'q'}}}), "", 'q', 0},
        {"a line end alone: the bell, then a key", paste({{}, {}}), " k:#", '#', 1},
    };
    for (const Case& c : cases) {
        BlockSession t;
        // The script is split so that the paste is queued between the menu choice and any later
        // keys; keys() runs only once all of it is waiting.
        play(t.host, mark(3, 10, 5, 14) + choose('F'));
        t.host.paste(c.pasted);
        play(t.host, c.after);
        t.keys();
        // Colour is off here, so the fill replaces the fifteen characters and leaves their
        // Attributes alone.
        EXPECT_EQ(t.block(), (Shown{same(std::string(5, static_cast<char>(c.want))), kAttrs})) << c.name;
        EXPECT_EQ(t.host.bells, c.bells) << c.name;
        EXPECT_EQ(t.canvas_difference(), "") << c.name;
    }
}

// The glyphs that have a mirror image in the code page turn into it and back; every
// other glyph stays, so that a flip done twice gives the block back.
TEST(Flip, MirrorPairsTurnBothWays) {
    struct Case {
        const char* name;
        std::uint8_t (*mirror)(std::uint8_t);
        std::uint8_t from, to;
    };
    const Case cases[] = {
        {"upside down: the integral's top and bottom halves", painter::mirror_top_bottom, 0xF4, 0xF5},  // ⌠ ⌡
        {"upside down: single corners", painter::mirror_top_bottom, 0xDA, 0xC0},                        // ┌ └
        {"upside down: half blocks", painter::mirror_top_bottom, 0xDF, 0xDC},                           // ▀ ▄
        {"upside down: a letter stays", painter::mirror_top_bottom, 'A', 'A'},
        {"left-right: pointers", painter::mirror_left_right, 0x10, 0x11},  // ► ◄
        {"left-right: the integral halves stay", painter::mirror_left_right, 0xF4, 0xF4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.mirror(c.from), c.to) << c.name;
        // The reverse direction is checked from the same entry; where from and to are equal it
        // repeats the first check.
        EXPECT_EQ(c.mirror(c.to), c.from) << c.name;
    }
    // The counter is an int because a std::uint8_t would go from 255 back to 0 and the loop would
    // never end. All 256 codes are tried, those without a mirror image included.
    for (int b = 0; b < 256; ++b) {
        const auto ch = static_cast<std::uint8_t>(b);
        EXPECT_EQ(painter::mirror_top_bottom(painter::mirror_top_bottom(ch)), ch) << b;
        EXPECT_EQ(painter::mirror_left_right(painter::mirror_left_right(ch)), ch) << b;
    }
}

}  // namespace
