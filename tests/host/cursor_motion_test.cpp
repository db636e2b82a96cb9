/*
 * Checks the cursor moves the host picks, as exact bytes and by their effect on an emulated
 * terminal. A helper collects what append_cursor_move writes for a 25-row screen, and the tests
 * compare that string with a table, with the length predicted by cursor_move_length, or with the
 * place where the emulator's cursor ends. Positions given to the host count from 0, while escape
 * sequences and the emulator count from 1.
 */
#include "host/cursor_motion.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/escaped.h"
#include "vterm_screen.h"

namespace {

using testsupport::escaped;

using host::TermCursor;

std::string move(TermCursor from, int row, int col, bool glyph = false) {
    std::string out;
    host::append_cursor_move(out, from, row, col, glyph, 25);
    return out;
}

TEST(CursorMotion, CheapestWayToEachCell) {
    struct Case {
        TermCursor from;
        int row, col;
        const char* expected;
    };
    const TermCursor unknown{};
    // Where two ways compete, the shorter wins: from 19,9 to 11,39 the relative steps ESC[8A and
    // ESC[30C take 9 bytes, the absolute ESC[12;40H takes 8.
    const Case cases[] = {
        {{true, 4, 9, false}, 4, 9, ""},               // already there
        {unknown, 4, 9, "\x1b[5;10H"},                 // only absolute is safe
        {unknown, 0, 0, "\x1b[H"},
        {unknown, 6, 0, "\x1b[7H"},
        {unknown, 0, 11, "\x1b[;12H"},
        {{true, 4, 9, false}, 4, 10, "\x1b[C"},
        {{true, 4, 9, false}, 4, 8, "\b"},
        {{true, 4, 9, false}, 4, 0, "\r"},
        {{true, 4, 9, false}, 5, 0, "\r\n"},
        {{true, 4, 9, false}, 5, 9, "\x1b[B"},
        {{true, 4, 9, false}, 3, 9, "\x1b[A"},
        {{true, 4, 9, false}, 4, 40, "\x1b[31C"},
        {{true, 4, 9, false}, 4, 2, "\x1b[7D"},
        {{true, 20, 70, false}, 2, 5, "\x1b[3;6H"},
        {{true, 19, 9, false}, 11, 39, "\x1b[12;40H"},
        {{true, 4, 79, true}, 4, 79, "\x1b[80G"},      // a pending wrap needs the column set
        {{true, 4, 79, true}, 6, 0, "\x1b[7H"},
        {{true, 4, 79, true}, 5, 0, "\r\n"},
        {{true, 4, 79, true}, 4, 0, "\r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(escaped(move(c.from, c.row, c.col)), escaped(c.expected))
            << "from " << c.from.row << "," << c.from.col << (c.from.known ? "" : " (unknown)") << " to " << c.row << "," << c.col;
}

TEST(CursorMotion, PendingWrapOntoTheNextRowNeedsNoMoveBeforeAGlyph) {
    // The glyph that follows wraps to row 5, column 0 by itself, so the move may be empty.
    const TermCursor pending{true, 4, 79, true};
    EXPECT_EQ(move(pending, 5, 0, true), "");
    EXPECT_NE(move(pending, 5, 0, false), "");   // no glyph follows: nothing would wrap
    EXPECT_NE(move({true, 24, 79, true}, 25, 0, true), "");  // the last row would scroll
}

TEST(CursorMotion, TheLengthOfAMoveIsTheLengthWritten) {
    std::mt19937 rng(11);
    for (int i = 0; i < 5000; ++i) {
        const bool known = rng() % 8 != 0, pending = rng() % 4 == 0, glyph = rng() % 2 == 0;
        // A wrap can be pending only after a write in the last column, so pending forces column
        // 79.
        const TermCursor from{known, static_cast<int>(rng() % 25), pending ? 79 : static_cast<int>(rng() % 80), pending};
        const int row = static_cast<int>(rng() % 25), col = static_cast<int>(rng() % 80);
        const std::string m = move(from, row, col, glyph);
        // The predicted length has to agree with the bytes written even for an unknown start, a
        // pending wrap or an empty move.
        ASSERT_EQ(host::cursor_move_length(from, row, col, glyph, 25), static_cast<int>(m.size()))
            << "from " << from.row << "," << from.col << " to " << row << "," << col << ": " << escaped(m);
    }
}

// Whatever the move chosen, a terminal ends with the cursor at the target.
TEST(CursorMotion, RandomMovesLandOnTheirTarget) {
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        tp::VtermScreen term(25, 80);
        const int fr = static_cast<int>(rng() % 25), fc = static_cast<int>(rng() % 80);
        const int tr = static_cast<int>(rng() % 25), tc = static_cast<int>(rng() % 80);
        const bool pending = rng() % 4 == 0;
        TermCursor from{true, fr, pending ? 79 : fc, pending};
        // The absolute move counts from 1, so row 4, column 9 becomes ESC[5;10H.
        std::string setup = "\x1b[" + std::to_string(fr + 1) + ";" + std::to_string(pending ? 80 : fc + 1) + "H";
        if (pending) setup += "x";  // writing the last column leaves the wrap pending
        term.feed(setup);
        const std::string m = move(from, tr, tc);
        term.feed(m);
        ASSERT_EQ(term.cursor().row, tr + 1) << escaped(setup) << " then " << escaped(m);
        ASSERT_EQ(term.cursor().col, tc + 1) << escaped(setup) << " then " << escaped(m);
        // And a glyph written next lands there too (no pending wrap left over).
        term.feed("#");
        // The reported position alone can't reveal a leftover wrap; the glyph would then land on
        // the next row.
        ASSERT_EQ(term.cell(tr + 1, tc + 1).glyph, U'#') << escaped(setup) << " then " << escaped(m);
    }
}

}  // namespace
