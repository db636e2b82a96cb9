// The bytes of the screen file, the field list and the screen image for small designs.
#include <gtest/gtest.h>

#include <set>

#include "common/escaped.h"
#include "design.h"
#include "pc/control_bytes.h"
#include "screenfiles/field_list.h"
#include "screenfiles/screen_image.h"
#include "screenfiles/screen_text.h"

namespace {

using namespace writetest;
using testsupport::escaped;
using screenfiles::TextMode;

// Columns 1 to 3 of rows 1 and 2.
const screen::Region kABCD{1, 3, 1, 2};

screen::Canvas abcd() { return design({{1, 1, "AB ", 0x07}, {2, 1, "CD ", 0x1F}}); }

// A single and a double box, shades and a block, and other characters from 80h.
screen::Canvas boxes() {
    // Built on blanks, so the gaps between the shapes come out as spaces and not as 00h.
    return blank_design({{1, 1, "\xDA\xC4\xBF", 0x07}, {2, 1, "\xB3 \xB3", 0x07}, {3, 1, "\xC0\xC4\xD9", 0x07},
                   {1, 5, "\xB0\xB1\xB2\xDB", 0x07}, {1, 10, "\xC9\xCD\xBB", 0x07}, {2, 10, "\xBA\xCE\xBA", 0x07},
                   {3, 10, "\xC8\xCD\xBC", 0x07}, {1, 14, "\x80\xE1\x7F~", 0x07}});
}

TEST(ScreenText, Cases) {
    struct Case {
        const char* name;
        screen::Canvas canvas;
        screen::Region region;
        TextMode mode;
        bool clear;
        std::string want;
    };
    // In ANSI mode each row starts by placing the cursor, and a colour is sent only where the
    // attribute differs from the last one sent, even across rows: the second row of 1Fh cells has
    // no colour of its own. No colour counts as sent at the start, so leading 00h cells get
    // theirs. Going from 8Fh to 0Fh puts out a reset first, because the codes 1;37;40 would not
    // switch blink off. The plain and ASCII modes write rows and line feeds alone.
    const Case cases[] = {
        {"AB/CD in ANSI", abcd(), kABCD, TextMode::ansi, false,
         "\x1b[1;1f\x1b[0;37;40mAB \n\x1b[2;1f\x1b[1;37;44mCD \n"},
        {"AB/CD plain", abcd(), kABCD, TextMode::plain, false, "AB \nCD \n"},
        {"AB/CD in ASCII", abcd(), kABCD, TextMode::ascii, false, "AB \nCD \n"},
        {"clear first", abcd(), kABCD, TextMode::ansi, true,
         "\x1b[2J\x1b[1;1f\x1b[0;37;40mAB \n\x1b[2;1f\x1b[1;37;44mCD \n"},
        {"clearing belongs to the ANSI mode only", abcd(), kABCD, TextMode::plain, true, "AB \nCD \n"},
        {"blink to no blink resets first", design({{1, 1, "a", 0x8F}, {1, 2, "b", 0x0F}}), {1, 2, 1, 1},
         TextMode::ansi, false, "\x1b[1;1f\x1b[1;5;37;40ma\x1b[0m\x1b[1;37;40mb\n"},
        {"no blink to blink does not", design({{1, 1, "a", 0x0F}, {1, 2, "b", 0x8F}}), {1, 2, 1, 1},
         TextMode::ansi, false, "\x1b[1;1f\x1b[1;37;40ma\x1b[1;5;37;40mb\n"},
        {"blink to blink needs no reset", design({{1, 1, "a", 0x8F}, {1, 2, "b", 0x9E}}), {1, 2, 1, 1},
         TextMode::ansi, false, "\x1b[1;1f\x1b[1;5;37;40ma\x1b[1;5;33;44mb\n"},
        {"leading cells in 00h get their colour too", design({{1, 1, "xy", 0x00}, {1, 3, "z", 0x07}}), {1, 3, 1, 1},
         TextMode::ansi, false, "\x1b[1;1f\x1b[0;30;40mxy\x1b[0;37;40mz\n"},
        {"a first cell in blink", design({{1, 1, "x", 0x8F}}), {1, 1, 1, 1}, TextMode::ansi, false,
         "\x1b[1;1f\x1b[1;5;37;40mx\n"},
        {"the last colour carries across rows", design({{1, 4, "ab", 0x1F}, {2, 4, "cd", 0x1F}, {3, 4, "ef", 0x07}}),
         {4, 5, 1, 3}, TextMode::ansi, false,
         "\x1b[1;4f\x1b[1;37;44mab\n\x1b[2;4fcd\n\x1b[3;4f\x1b[0;37;40mef\n"},
        {"a region away from the corner", design({{7, 30, "Q", 0x4E}}), {30, 30, 7, 7}, TextMode::ansi, false,
         "\x1b[7;30f\x1b[1;33;41mQ\n"},
        {"box characters in ASCII", boxes(), {1, 17, 1, 3}, TextMode::ascii, false,
         "+-+ " "    " " +-+ " "  \x7F~\n"
         "| | " "    " " |+| " "    \n"
         "+-+ " "    " " +-+ " "    \n"},
        {"box characters plain", boxes(), {1, 3, 1, 3}, TextMode::plain, false,
         "\xDA\xC4\xBF\n\xB3 \xB3\n\xC0\xC4\xD9\n"},
    };
    for (const auto& c : cases) {
        const std::string got = screenfiles::encode_screen_text(c.canvas, c.region, c.mode, c.clear);
        EXPECT_EQ(escaped(got), escaped(c.want)) << c.name;
    }
}

TEST(ScreenText, AsciiReplacementsAtTheEdgesOfTheirRanges) {
    struct Case {
        std::uint8_t ch, want;
    };
    // Neighbouring values pin the borders: 7Fh stays while 80h turns blank, B2h is blank, B3h a
    // bar and B4h a plus, and DAh is a plus while DBh is blank again. The single values BAh, C4h
    // and CDh are bars and dashes with pluses beside them.
    const Case cases[] = {
        {0x00, 0x00}, {'A', 'A'}, {0x7F, 0x7F}, {0x80, ' '}, {0xB0, ' '}, {0xB2, ' '}, {0xB3, '|'},
        {0xB4, '+'},  {0xB9, '+'}, {0xBA, '|'}, {0xBB, '+'}, {0xC3, '+'}, {0xC4, '-'}, {0xC5, '+'},
        {0xCC, '+'},  {0xCD, '-'}, {0xCE, '+'}, {0xDA, '+'}, {0xDB, ' '}, {0xDF, ' '}, {0xFF, ' '},
    };
    for (const auto& c : cases)
        EXPECT_EQ(screenfiles::ascii_replacement(c.ch), c.want) << std::hex << int{c.ch};
}

// The bytes that act in a console stream, as named, are the console driver's five and
// the text file's end; each has a stand-in that does not act, and no other byte has one.
TEST(ScreenText, ConsoleStandInsForTheActingBytesAlone) {
    const std::set<int> acting = {0x07, 0x08, 0x0A, 0x0D, 0x1A, 0x1B};
    for (int b = 0; b < 256; ++b) {
        const auto ch = static_cast<std::uint8_t>(b);
        EXPECT_EQ(pc::acts_in_console_stream(ch), acting.contains(b)) << std::hex << b;
        const std::uint8_t stand_in = screenfiles::console_stand_in(ch);
        // A byte that does not act maps to itself, so ordinary text passes through unchanged.
        EXPECT_EQ(stand_in != ch, acting.contains(b)) << std::hex << b;
        EXPECT_FALSE(acting.contains(stand_in)) << std::hex << b;
    }
}

TEST(FieldList, Cases) {
    struct Case {
        const char* name;
        screen::Canvas canvas;
        std::string want;
    };
    // Each line gives row, column, length, attribute in decimal and the ANSI colour; 1Fh is
    // written as 31. A run of @ is cut by another character or the end of the row, but not by a
    // change of attribute: 8Eh followed by two cells in 07h is one field of length 3 with
    // attribute 142.
    const Case cases[] = {
        {"eight in 1Fh", design({{5, 10, "@@@@@@@@", 0x1F}}), "5 10 8 31 \x1b[1;37;44m\n"},
        {"a run ends at column 80; the next row's is another field",
         design({{3, 78, "@@@", 0x07}, {4, 1, "@@", 0x4F}}),
         "3 78 3 7 \x1b[0;37;40m\n4 1 2 79 \x1b[1;37;41m\n"},
        {"two runs in a row", design({{1, 1, "@@ @@@", 0x70}}), "1 1 2 112 \x1b[0;30;47m\n1 4 3 112 \x1b[0;30;47m\n"},
        {"no @", blank_design({{2, 2, "no fields here", 0x07}}), ""},
        {"the first cell's colour", design({{9, 40, "@", 0x8E}, {9, 41, "@@", 0x07}}),
         "9 40 3 142 \x1b[1;5;33;40m\n"},
        {"rows 1 and 24 count, row 25 does not", design({{1, 80, "@", 0x07}, {24, 80, "@", 0x07}, {25, 1, "@@", 0x07}}),
         "1 80 1 7 \x1b[0;37;40m\n24 80 1 7 \x1b[0;37;40m\n"},
        {"a whole row", design({{12, 1, std::string(80, '@'), 0x01}}), "12 1 80 1 \x1b[0;4;34;40m\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escaped(screenfiles::encode_field_list(c.canvas)), escaped(c.want)) << c.name;
}

TEST(ScreenImage, HeaderThenTheRegionsCells) {
    const screen::Canvas cv = design({{2, 3, "ab", 0x1E}, {3, 3, "c@", 0x70}});
    const std::string got = screenfiles::encode_screen_image(cv, {3, 4, 2, 3}, 9);
    // Six header bytes come first: a zero, columns 3 and 4, rows 2 and 3, and the border 9. Four
    // cells of two bytes follow, 14 in all. The length is passed because the text starts with a
    // zero byte, and the literal is split where a letter such as b would be read as part of the
    // hex escape before it.
    EXPECT_EQ(got, std::string("\x00\x03\x04\x02\x03\x09" "a\x1E" "b\x1E" "c\x70" "@\x70", 14));
    const std::string full = screenfiles::encode_screen_image(blank_design(), {}, 7);
    // An empty initialiser for the region means the whole design, columns 1 to 80 (50h) and rows 1
    // to 24 (18h), so the size is 6 + 80 * 24 * 2 = 3846.
    ASSERT_EQ(full.size(), 3846u);
    EXPECT_EQ(full.substr(0, 6), std::string("\x00\x01\x50\x01\x18\x07", 6));
}

}  // namespace
