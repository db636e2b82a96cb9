/*
 * Feeds byte strings to the PC's console driver and compares what they leave behind: the cells
 * with their attributes, the cursor, the bells and the attribute in force. Most cases live in
 * tables, each row naming an input and the whole screen it should give. check_cases runs a row on
 * a fresh Rig, and mismatch compares that Rig with the screen expected_screen builds from the same
 * row. The split test runs the same tables again with the input cut into pieces, so a row added to
 * a table is tested both ways. The remaining tests cover single bytes, stopping before a scroll,
 * and colours.
 */
#include "pc/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "common/escaped.h"
#include "pc/control_bytes.h"
#include "screen/colours.h"
#include "tests/pc/ignored_sequences.h"

namespace {

using testsupport::escaped;

// Byte strings in the tables are written with '~' for ESC.
std::string esc(std::string s) {
    // Every '~' is replaced, so a table entry passed through here cannot contain a literal tilde.
    for (char& c : s)
        if (c == '~') c = '\x1b';
    return s;
}

// A console on its own video adapter, counting bells.
struct Rig {
    // The video has to stay ahead of the console, which is given it on construction, since members
    // are built in declaration order. The bell callback captures this, so a copied or moved Rig
    // would go on counting in the old one.
    pc::Video video;
    int bells = 0;
    pc::Console console{video, [this] { ++bells; }};
};

// Text drawn from (row, col) on, all in one attribute.
struct Span {
    // Row and column count from 1, as on the screen. A span has to fit on its row, because
    // expected_screen does not wrap it.
    int row;
    int col;
    std::string text;
    std::uint8_t attr;
};

// One attribute in blank covers all the cells no span names. A row cleared in another colour
// therefore needs a span of spaces of its own, such as the 80 spaces in 0x27 that a green scroll
// leaves on row 25.
struct Case {
    const char* name;
    std::string input;
    int row;  // cursor afterwards
    int col;
    std::vector<Span> spans;  // everything drawn; all other cells are blanks in `blank`
    std::uint8_t blank = 0x07;
    int bells = 0;
};

pc::Video expected_screen(const Case& c) {
    pc::Video v;
    // All cells are set first, so the expected screen does not depend on what a new Video holds.
    for (int r = 1; r <= pc::kRows; ++r)
        for (int col = 1; col <= pc::kCols; ++col) v.set_cell(r, col, pc::Cell{0x20, c.blank});
    // Spans are laid down in order and a later one overwrites an earlier one. The case with wrap
    // off uses this: a full row of A, then a B over column 78. The cast keeps bytes such as 0xB0
    // from being taken as negative where char is signed.
    for (const Span& s : c.spans)
        for (std::size_t i = 0; i < s.text.size(); ++i)
            v.set_cell(s.row, s.col + static_cast<int>(i), pc::Cell{static_cast<std::uint8_t>(s.text[i]), s.attr});
    return v;
}

// Empty when the screen, cursor and bells are as the case says; else the first difference.
std::string mismatch(const Rig& got, const Case& c) {
    char buf[160];
    // The cursor is compared before the cells, so a misplaced cursor is reported as such and not
    // as the wrong cells it often causes.
    if (got.video.cursor_row != c.row || got.video.cursor_col != c.col) {
        std::snprintf(buf, sizeof buf, "cursor at %d,%d, wanted %d,%d", got.video.cursor_row, got.video.cursor_col,
                      c.row, c.col);
        return buf;
    }
    if (got.bells != c.bells) return "bells: " + std::to_string(got.bells) + ", wanted " + std::to_string(c.bells);
    const pc::Video want = expected_screen(c);
    for (int r = 1; r <= pc::kRows; ++r) {
        for (int col = 1; col <= pc::kCols; ++col) {
            const pc::Cell g = got.video.cell(r, col);
            const pc::Cell w = want.cell(r, col);
            // The comparison takes in the attribute, so a blank in the wrong colour is a
            // difference too. Returning at the first one keeps the report of a failed case to one
            // line.
            if (g != w) {
                std::snprintf(buf, sizeof buf, "cell %d,%d is %02X/%02X, wanted %02X/%02X", r, col, g.ch, g.attr, w.ch,
                              w.attr);
                return buf;
            }
        }
    }
    return "";
}

// Apart from one case these draw nothing, so they also show that moving the cursor leaves the
// cells alone. Restoring does not use up the saved place: after a save at 4,4 the first restore
// returns there, a move forward goes to 4,6, and the second restore gives 4,4 again. Without a
// save, a restore goes to 1,1. The twenty-digit count is far beyond an int and still has to end at
// row 1, not overflow into some other move.
std::vector<Case> cursor_cases() {
    return {
        {"place with H", esc("~[5;10H"), 5, 10, {}},
        {"place with f", esc("~[5;10f"), 5, 10, {}},
        {"no parameters mean 1;1", esc("~[5;5H~[H"), 1, 1, {}},
        {"missing row", esc("~[;10H"), 1, 10, {}},
        {"missing column", esc("~[7H"), 7, 1, {}},
        {"missing column after ;", esc("~[7;f"), 7, 1, {}},
        {"0 means 1", esc("~[9;9H~[0;0H"), 1, 1, {}},
        {"leading zeros", esc("~[007;0012H"), 7, 12, {}},
        {"clamped to the screen", esc("~[99;200H"), 25, 80, {}},
        {"text at the new place", esc("~[5;10HAB"), 5, 12, {{5, 10, "AB", 0x07}}},
        {"up", esc("~[10;10H~[3A"), 7, 10, {}},
        {"up, no count", esc("~[10;10H~[A"), 9, 10, {}},
        {"up, count 0 moves 1", esc("~[10;10H~[0A"), 9, 10, {}},
        {"up stops at row 1", esc("~[3;10H~[9A"), 1, 10, {}},
        {"down", esc("~[10;10H~[2B"), 12, 10, {}},
        {"down stops at row 25", esc("~[20;10H~[9B"), 25, 10, {}},
        {"forward", esc("~[10;10H~[3C"), 10, 13, {}},
        {"forward stops at column 80", esc("~[10;75H~[9C"), 10, 80, {}},
        {"back", esc("~[10;10H~[D"), 10, 9, {}},
        {"back stops at column 1", esc("~[10;5H~[9D"), 10, 1, {}},
        {"huge count clamps", esc("~[10;10H~[99999999999999999999A"), 1, 10, {}},
        {"save and restore", esc("~[5;6H~[s~[20;30H~[u"), 5, 6, {}},
        {"restore without a save", esc("~[9;9H~[u"), 1, 1, {}},
        {"restore twice", esc("~[4;4H~[s~[9;9H~[u~[2C~[u"), 4, 4, {}},
    };
}

std::vector<Case> drawing_cases() {
    // Erasing from column 3 through column 80 clears 80 - 3 + 1 = 78 cells.
    const std::string line78(78, ' ');
    const std::string line80(80, ' ');
    // Blanks made by a clear, an erase or a scroll take the current attribute: after 44 a clear
    // leaves 0x17 everywhere. With wrap off, ABC from column 79 puts A in 79 and B in 80, then C
    // overwrites B, giving "AC" with the cursor still at 80. The string holding a NUL is built
    // with an explicit length, because a plain literal would end at that byte.
    return {
        {"plain text", "ABC", 1, 4, {{1, 1, "ABC", 0x07}}},
        {"text in colour", esc("~[1;33;44mAB"), 1, 3, {{1, 1, "AB", 0x1E}}},
        {"clear in the current colour", esc("XY~[5;5H~[44m~[2J"), 1, 1, {}, 0x17},
        {"text after a clear", esc("~[41m~[2JA"), 1, 2, {{1, 1, "A", 0x47}}, 0x47},
        {"J without 2 clears nothing", esc("X~[J~[0J~[1J"), 1, 2, {{1, 1, "X", 0x07}}},
        {"erase to end of line", esc("~[3;1HABCDEF~[3;3H~[41m~[K"), 3, 3,
         {{3, 1, "AB", 0x07}, {3, 3, line78, 0x47}}},
        {"erase at column 80", esc("~[2;79HAB~[2;80H~[K"), 2, 80, {{2, 79, "A ", 0x07}}},
        {"bell", "A\aB", 1, 3, {{1, 1, "AB", 0x07}}, 0x07, 1},
        {"backspace erases nothing", "ABC\b\b", 1, 2, {{1, 1, "ABC", 0x07}}},
        {"backspace then text", "AB\bX", 1, 3, {{1, 1, "AX", 0x07}}},
        {"backspace stops at column 1", "\b\bA", 1, 2, {{1, 1, "A", 0x07}}},
        {"backspace does not go up", esc("~[3;1H\bA"), 3, 2, {{3, 1, "A", 0x07}}},
        {"carriage return", "ABC\rX", 1, 2, {{1, 1, "XBC", 0x07}}},
        {"line feed keeps the column", "AB\nC", 2, 4, {{1, 1, "AB", 0x07}, {2, 3, "C", 0x07}}},
        {"CR LF", "AB\r\nC", 2, 2, {{1, 1, "AB", 0x07}, {2, 1, "C", 0x07}}},
        {"control bytes are glyphs", "\x01\x02\t\x0b\x0c\x0e\x1a\x1f\x7f", 1, 10,
         {{1, 1, "\x01\x02\t\x0b\x0c\x0e\x1a\x1f\x7f", 0x07}}},
        {"NUL is a glyph", std::string("A\0B", 3), 1, 4, {{1, 1, std::string("A\0B", 3), 0x07}}},
        {"high bytes are glyphs", "\xb0\xc9\xcd\xff", 1, 5, {{1, 1, "\xb0\xc9\xcd\xff", 0x07}}},
        {"wrap past column 80", esc("~[3;79HABC"), 4, 2, {{3, 79, "AB", 0x07}, {4, 1, "C", 0x07}}},
        {"wrap off", esc("~[=7l~[3;79HABC"), 3, 80, {{3, 79, "AC", 0x07}}},
        {"wrap off, ? form", esc("~[?7l~[3;79HABC"), 3, 80, {{3, 79, "AC", 0x07}}},
        {"wrap on again", esc("~[=7l~[=7h~[3;79HABC"), 4, 2, {{3, 79, "AB", 0x07}, {4, 1, "C", 0x07}}},
        {"other modes leave wrap alone", esc("~[=3l~[=25l~[3;80HAB"), 4, 2, {{3, 80, "A", 0x07}, {4, 1, "B", 0x07}}},
        {"scroll on line feed at row 25", esc("TOP~[2;1HSECOND~[25;1HBOT~[42m\n"), 25, 4,
         {{1, 1, "SECOND", 0x07}, {24, 1, "BOT", 0x07}, {25, 1, line80, 0x27}}},
        {"scroll on wrap at row 25, column 80", esc("~[25;80HXY"), 25, 2, {{24, 80, "X", 0x07}, {25, 1, "Y", 0x07}}},
        {"two scrolls", esc("A~[25;1H\n\nB"), 25, 2, {{25, 1, "B", 0x07}}},
        // The wrap waits for the next character: a full line then CR LF takes one row.
        {"a full line waits in column 80", esc("~[3;1H") + std::string(80, 'x'), 3, 80, {{3, 1, std::string(80, 'x'), 0x07}}},
        {"a full line then CR LF", esc("~[3;1H") + std::string(80, 'x') + "\r\nY", 4, 2,
         {{3, 1, std::string(80, 'x'), 0x07}, {4, 1, "Y", 0x07}}},
        {"a full row 25 then CR LF scrolls once", esc("~[24;1HA~[25;1H") + std::string(80, 'z') + "\r\n", 25, 1,
         {{23, 1, "A", 0x07}, {24, 1, std::string(80, 'z'), 0x07}}},
        {"a cursor placement drops the wrap", esc("~[3;80HX~[3;80HY"), 3, 80, {{3, 80, "Y", 0x07}}},
        {"an ignored sequence keeps the wrap waiting", esc("~[3;1H") + std::string(80, 'A') + esc("~[6n~[?25l~[0;68;\"dir\";13pB"),
         4, 2, {{3, 1, std::string(80, 'A'), 0x07}, {4, 1, "B", 0x07}}},
        {"a colour keeps the wrap waiting", esc("~[3;80HA~[1;31mB"), 4, 2, {{3, 80, "A", 0x07}, {4, 1, "B", 0x0C}}},
        {"a backspace drops the wrap", esc("~[3;79HAB\bC"), 3, 80, {{3, 79, "CB", 0x07}}},
    };
}

// After a character in column 80 the wrap waits. What comes next either carries it out
// first (a character, a relative cursor move, an erase to the end of the line: they act
// on the next row, as on a PC console, which has moved there already; at row 25 that
// scrolls) or drops it (CR, LF, BS, a cursor placement).
std::vector<Case> waiting_wrap_cases() {
    // Eighty characters from column 1 end with the cursor still reported in column 80 and the wrap
    // waiting, which is the starting point of these cases.
    const std::string full(80, 'A');
    const std::string row3 = esc("~[3;1H") + full;
    const std::string row25 = esc("~[25;1H") + full;
    // Carrying out the wrap puts the cursor in column 1 of the next row before the move is
    // applied. From row 3, up therefore goes to 4,1 and back to 3,1, where the B replaces the
    // first A; down goes to row 4 and then row 5. In the erase case ZZ is drawn on row 4
    // beforehand, so that there is something to clear, and the A at 3;80 sets the wrap waiting
    // again.
    return {
        {"a character goes to the next row", row3 + "B", 4, 2, {{3, 1, full, 0x07}, {4, 1, "B", 0x07}}},
        {"forward moves on from the next row", row3 + esc("~[5CB"), 4, 7, {{3, 1, full, 0x07}, {4, 6, "B", 0x07}}},
        {"forward without a count", row3 + esc("~[CB"), 4, 3, {{3, 1, full, 0x07}, {4, 2, "B", 0x07}}},
        {"back stops at column 1 of the next row", row3 + esc("~[2DB"), 4, 2, {{3, 1, full, 0x07}, {4, 1, "B", 0x07}}},
        {"up lands on the full row's first column", row3 + esc("~[AB"), 3, 2, {{3, 1, "B" + full.substr(1), 0x07}}},
        {"down goes two rows below", row3 + esc("~[BB"), 5, 2, {{3, 1, full, 0x07}, {5, 1, "B", 0x07}}},
        {"erase to the end of the line clears the next row", row3 + esc("~[4;1HZZ~[3;80HA~[41m~[K"), 4, 1,
         {{3, 1, full, 0x07}, {4, 1, std::string(80, ' '), 0x47}}},
        {"a colour keeps the wrap waiting", row3 + esc("~[31mB"), 4, 2, {{3, 1, full, 0x07}, {4, 1, "B", 0x04}}},
        {"CR drops the wrap", row3 + "\rB", 3, 2, {{3, 1, "B" + full.substr(1), 0x07}}},
        {"LF drops the wrap and keeps column 80", row3 + "\nB", 4, 80, {{3, 1, full, 0x07}, {4, 80, "B", 0x07}}},
        {"a placement drops the wrap", row3 + esc("~[5;5HB"), 5, 6, {{3, 1, full, 0x07}, {5, 5, "B", 0x07}}},
        {"a restore drops the wrap", esc("~[7;7H~[s") + row3 + esc("~[uB"), 7, 8, {{3, 1, full, 0x07}, {7, 7, "B", 0x07}}},
        {"a clear drops the wrap", row3 + esc("~[2JB"), 1, 2, {{1, 1, "B", 0x07}}},
        {"with wrap off a move stays on the row", esc("~[=7l") + row3 + esc("~[2DB"), 3, 79,
         {{3, 1, full.substr(1) + "A", 0x07}, {3, 78, "B", 0x07}}},
        // At row 25 carrying the wrap out scrolls, as writing the next character would.
        {"row 25, a character scrolls", row25 + "B", 25, 2, {{24, 1, full, 0x07}, {25, 1, "B", 0x07}}},
        {"row 25, forward scrolls", row25 + esc("~[3CB"), 25, 5, {{24, 1, full, 0x07}, {25, 4, "B", 0x07}}},
        {"row 25, up scrolls then goes to the full row", row25 + esc("~[AB"), 24, 2, {{24, 1, "B" + full.substr(1), 0x07}}},
        {"row 25, down scrolls and stays", row25 + esc("~[BB"), 25, 2, {{24, 1, full, 0x07}, {25, 1, "B", 0x07}}},
        {"row 25, erase scrolls and clears the new row", row25 + esc("~[44m~[K"), 25, 1,
         {{24, 1, full, 0x07}, {25, 1, std::string(80, ' '), 0x17}}},
        {"row 25, CR LF scrolls once", row25 + "\r\nB", 25, 2, {{24, 1, full, 0x07}, {25, 1, "B", 0x07}}},
        {"row 25, a placement does not scroll", row25 + esc("~[25;1HB"), 25, 2, {{25, 1, "B" + full.substr(1), 0x07}}},
    };
}

// Unknown, malformed, oversized, refused and broken-off sequences: consumed, nothing of
// them drawn, and the byte after them is ordinary text again (the host's echo reads
// the same table).
std::vector<Case> ignored_cases() {
    std::vector<Case> out;
    for (const ignored_sequences::Case& c : ignored_sequences::cases()) {
        // Both the blanks and the drawn pieces are expected in 0x07, so an ignored sequence that
        // changed the colour would show up as soon as something is drawn after it.
        Case k{c.name, c.input, c.row, c.col, {}, 0x07, c.bells};
        for (const ignored_sequences::Drawn& d : c.drawn) k.spans.push_back({d.row, d.col, d.text, 0x07});
        out.push_back(k);
    }
    return out;
}

void check_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // Each case gets a new Rig, because the attribute, the wrap mode, a waiting wrap and the
        // saved cursor would otherwise carry over into the next one.
        Rig rig;
        rig.console.write(c.input);
        EXPECT_EQ(mismatch(rig, c), "") << c.name << ": " << escaped(c.input);
    }
}

TEST(ConsoleDriver, CursorPlacementAndMovement) { check_cases(cursor_cases()); }
TEST(ConsoleDriver, DrawingClearingAndControlBytes) { check_cases(drawing_cases()); }
TEST(ConsoleDriver, IgnoredSequencesLeaveNoTrace) { check_cases(ignored_cases()); }
TEST(ConsoleDriver, AWaitingWrapIsCarriedOutOrDropped) { check_cases(waiting_wrap_cases()); }

// BEL, BS, LF, CR and ESC act; every other byte is drawn, and only those five are
// named as the driver's.
TEST(ConsoleDriver, EveryByteButTheFiveItActsOnIsDrawnAsItsGlyph) {
    const std::set<int> acting = {0x07, 0x08, 0x0A, 0x0D, 0x1B};
    // The counter is an int because a std::uint8_t could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        Rig rig;
        rig.console.write(esc("~[1;32m") + static_cast<char>(b));
        // Drawn means that the glyph is in 1,1 and the cursor has moved on. Bright green, 0x0A,
        // sets the cell apart from the untouched 0x07 blanks, which matters for byte 0x20: a drawn
        // space has the same character as a blank.
        const bool drawn = rig.video.cell(1, 1) == pc::Cell{static_cast<std::uint8_t>(b), 0x0A} &&
                           rig.video.cursor_row == 1 && rig.video.cursor_col == 2;
        EXPECT_EQ(drawn, !acting.contains(b)) << "byte " << b;
        EXPECT_EQ(pc::console_driver_acts(static_cast<std::uint8_t>(b)), acting.contains(b)) << "byte " << b;
    }
}

// A program's output reaches the driver in pieces of any size.
TEST(ConsoleDriver, SequencesSplitAcrossWritesAtEveryPosition) {
    std::vector<Case> all = cursor_cases();
    for (auto more : {drawing_cases(), ignored_cases(), waiting_wrap_cases()}) all.insert(all.end(), more.begin(), more.end());
    for (const Case& c : all) {
        if (c.input.size() > 200) continue;  // the oversized ones: one split each below
        // The cut falls after each byte in turn: between ESC and the bracket, between two digits
        // of a number, and between a full line and whatever settles its wrap. The state has to
        // survive the gap, as a second write goes on where the first stopped.
        for (std::size_t k = 1; k < c.input.size(); ++k) {
            Rig rig;
            rig.console.write(std::string_view(c.input).substr(0, k));
            rig.console.write(std::string_view(c.input).substr(k));
            EXPECT_EQ(mismatch(rig, c), "") << c.name << ", split at " << k << ": " << escaped(c.input);
        }
        Rig rig;
        // The view is given a length of one, so a NUL in the input is written like any other byte.
        for (char ch : c.input) rig.console.write(std::string_view(&ch, 1));
        EXPECT_EQ(mismatch(rig, c), "") << c.name << ", byte by byte: " << escaped(c.input);
    }
    // Inputs of more than 200 bytes occur only among the ignored cases; the other tables stay well
    // below that. A longer input added to one of those would have to be looked for here as well.
    for (const Case& c : ignored_cases()) {
        if (c.input.size() <= 200) continue;
        Rig rig;
        const std::size_t k = c.input.size() / 2;
        rig.console.write(std::string_view(c.input).substr(0, k));
        rig.console.write(std::string_view(c.input).substr(k));
        EXPECT_EQ(mismatch(rig, c), "") << c.name << ", split in the middle";
    }
}

// Written up to the first byte that would scroll: the screen stays as it was drawn and
// the count says where it stopped.
TEST(ConsoleDriver, WriteUntilScrollStopsBeforeAScroll) {
    // taken counts bytes of input alone, not those of before, and is the offset at which the
    // driver stopped reading. The cursor is the one left at that point.
    struct Case {
        const char* name;
        std::string before;  // written as usual first
        std::string input;
        std::size_t taken;
        bool stopped;
        int row, col;
    };
    const std::string x80(80, 'x');
    // On row 25, "ab", CR are three bytes taken, and the LF is refused with the cursor already
    // back in column 1. The refused move differs: its four bytes count as read although it has no
    // effect, so going on from taken starts at the y. In the colour case the placement drops the
    // wrap before any character needs it, so all 5 + 6 + 2 = 13 bytes are taken.
    const Case cases[] = {
        {"nothing scrolls above row 25", esc("~[24;1H"), "ab\r\ncd", 6, false, 25, 3},
        {"a line feed on row 25", esc("~[25;1H"), "ab\r\ncd", 3, true, 25, 1},
        {"a wrap on row 25, inside a run", esc("~[25;1H"), x80 + "yz", 80, true, 25, 80},
        {"a wrap waiting from before", esc("~[25;1H") + x80, "yz", 0, true, 25, 80},
        {"a move that would carry the wrap out is read and dropped", esc("~[25;1H") + x80, esc("~[3Cyz"), 4, true,
         25, 80},
        {"a colour and a placement do not scroll", esc("~[25;1H") + x80, esc("~[31m~[2;1Hyz"), 13, false, 2, 3},
        {"row 25 without a wrap", esc("~[25;1H"), std::string(79, 'x') + esc("~[K"), 82, false, 25, 80},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.console.write(c.before);
        const pc::Console::Taken t = rig.console.write_until_scroll(c.input);
        EXPECT_EQ(t.bytes, c.taken) << c.name;
        EXPECT_EQ(t.stopped, c.stopped) << c.name;
        EXPECT_EQ(rig.video.cursor_row, c.row) << c.name;
        EXPECT_EQ(rig.video.cursor_col, c.col) << c.name;
        EXPECT_EQ(rig.video.cell(1, 1).ch, ' ') << c.name << ": nothing scrolled up";
    }
    // Only that write stops; the next one scrolls as ever.
    Rig rig;
    // The stopped write takes the CR and leaves the LF unread. The next write then scrolls exactly
    // once, which puts A on row 24; had the refused line feed been kept for later, A would be on
    // row 23.
    rig.console.write(esc("~[25;1HA"));
    rig.console.write_until_scroll("\r\n");
    rig.console.write("\r\nB");
    EXPECT_EQ(rig.video.cell(24, 1).ch, 'A');
    EXPECT_EQ(rig.video.cell(25, 1).ch, 'B');
}

struct SgrCase {
    const char* input;
    int attribute;
};

TEST(ConsoleDriver, SelectGraphicRendition) {
    // The order of codes counts for 4, which sets the foreground to 1: 32;4 gives 0x01 but 4;32
    // gives 0x02. Reverse and concealed are modes instead, applied to whatever colours are in
    // force, so 34;43;7 and 7;34;43 both give 0x16, and a second 7 does not swap back. Concealed
    // shows the background colour as foreground and hides the bright bit: 1;33;44;8 gives 0x11. A
    // missing parameter counts as 0, so "1;" sets bright and then resets it to 0x07, while ";1"
    // ends at 0x0F.
    const SgrCase cases[] = {
        {"", 0x07},
        {"~[m", 0x07},
        {"~[1;33;44m~[m", 0x07},
        {"~[1;33;44m~[0m", 0x07},
        {"~[1;33;44m", 0x1E},
        {"~[1m", 0x0F},
        {"~[1m~[1m", 0x0F},
        {"~[4m", 0x01},
        {"~[1;4m", 0x09},
        {"~[32;4m", 0x01},
        {"~[4;32m", 0x02},
        {"~[5m", 0x87},
        {"~[1;5;36;41m", 0xCB},
        {"~[7m", 0x70},
        {"~[7m~[7m", 0x70},
        {"~[1;7m", 0x78},
        {"~[34;43;7m", 0x16},
        {"~[7;34;43m", 0x16},
        {"~[7;8m", 0x77},
        {"~[8m", 0x00},
        {"~[1;33;44;8m", 0x11},
        {"~[8;31m", 0x00},
        {"~[8;31;45m", 0x55},
        {"~[5;8m", 0x80},
        {"~[7;8m~[0;36m", 0x03},
        {"~[1;5;37;47m~[0m", 0x07},
        {"~[;1m", 0x0F},
        {"~[1;m", 0x07},
        {"~[44m~[31m", 0x14},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.console.write(esc(c.input));
        EXPECT_EQ(rig.console.attribute(), c.attribute) << escaped(esc(c.input));
    }
}

// ANSI colour order to PC colour numbers, foreground and background.
TEST(ConsoleDriver, AnsiColourCodesGivePcColourNumbers) {
    // Indexed by the last digit of the code. The two orders have the red and blue bits exchanged:
    // red is 1 in ANSI and 4 on the PC, blue the other way round.
    const int pc_colour[8] = {0 /*black*/, 4 /*red*/, 2 /*green*/, 6 /*yellow*/,
                              1 /*blue*/,  5 /*magenta*/, 3 /*cyan*/, 7 /*white*/};
    for (int i = 0; i < 8; ++i) {
        Rig fg;
        // 7 - i never equals i, so foreground and background always differ and mixing them up
        // would be noticed. For i = 1 the codes are 46 and 31, cyan behind red, which gives 3 << 4
        // | 4 = 0x34.
        fg.console.write(esc("~[4" + std::to_string(7 - i) + ";3" + std::to_string(i) + "mZ"));
        EXPECT_EQ(fg.video.cell(1, 1), (pc::Cell{'Z', static_cast<std::uint8_t>(pc_colour[7 - i] << 4 | pc_colour[i])}))
            << "codes 3" << i << " and 4" << 7 - i;
    }
}

// The painter's screen files carry each colour as the escape text of its Attribute;
// shown through the driver they must give that Attribute back, whatever came before
// a reset.
TEST(ConsoleDriver, EscapeTextOfEveryAttributeGivesItBack) {
    struct Before {
        const char* text;
        bool modes_on;  // blink, reverse or concealed: only a reset undoes them
    };
    const Before before[] = {{"", false}, {"~[0;32;41m", false}, {"~[1;5;7;8;33;44m", true}};
    for (int a = 0; a < 256; ++a) {
        const std::string text = screen::attribute_to_ansi(static_cast<std::uint8_t>(a), screen::AnsiStyle::combined);
        const bool resets = (a & 0x08) == 0;  // the escape text of a "high" attribute has no 0
        for (const auto& [b, modes_on] : before) {
            // Without a 0 in the text, blink, reverse or concealed from the earlier sequence would
            // stay in force and change the result, so for bright attributes only the beginnings
            // without modes are tried.
            if (modes_on && !resets) continue;
            Rig rig;
            rig.console.write(esc(b));
            // The text is written as attribute_to_ansi returns it; only the table's own strings go
            // through esc().
            rig.console.write(text + "X");
            EXPECT_EQ(rig.console.attribute(), a) << escaped(esc(b) + text);
            EXPECT_EQ(rig.video.cell(1, 1), (pc::Cell{'X', static_cast<std::uint8_t>(a)})) << escaped(esc(b) + text);
        }
    }
}

}  // namespace
