/*
 * Checks parse_screen_source on sources written as strings: first the settings and canvas made
 * from a sound source, then the errors reported for faulty ones. The error cases compare the whole
 * list, so an extra error, a missing one or a changed order fails as well.
 */
#include "tools/screen_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rect gives first column, last column, first row, last row, so 10 13 2 4 is four columns by
// three rows. Text and colours give only two rows each, and their second rows are short, so every
// kind of filling shows up.
TEST(ScreenSource, CharactersColoursAndRectangle) {
    const auto r = tools::parse_screen_source(
        "# a comment\n"
        "screen BOX\n"
        "rect 10 13 2 4\n"
        "border 3\n"
        "outputs vrm dfd\n"
        "colour a 1F frame\n"
        "colour b 4E\n"
        "text\n"
        "╔══╗\n"
        "║@\n"
        "end\n"
        "colours\n"
        "abba\n"
        "ab\n"
        "end\n");
    // Stops the test here on an error, because the canvas is then left without the rows. The
    // message is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    const auto& s = r.source;
    EXPECT_EQ(s.name, "BOX");
    EXPECT_EQ(s.rect, (screen::Region{10, 13, 2, 4}));
    EXPECT_EQ(s.border, 3);
    // scr is not named on the outputs line, so it must be off.
    EXPECT_TRUE(s.want_vrm && s.want_dfd && !s.want_scr);
    const auto ch = [&](int row, int col) { return s.canvas.chars[screen::at(row, col)]; };
    const auto attr = [&](int row, int col) { return s.canvas.attrs[screen::at(row, col)]; };
    // The corner takes three bytes in UTF-8 but one cell, so the next character must land in
    // column 11.
    EXPECT_EQ(ch(2, 10), 0xC9);
    EXPECT_EQ(ch(2, 11), 0xCD);
    EXPECT_EQ(ch(3, 11), '@');
    EXPECT_EQ(ch(3, 12), ' ') << "short rows are padded with blanks";
    EXPECT_EQ(ch(4, 10), ' ') << "missing rows are blank";
    // The keys abba fall on columns 10 to 13: column 11 is b and column 13 is a.
    EXPECT_EQ(attr(2, 11), 0x4E);
    EXPECT_EQ(attr(2, 13), 0x1F);
    EXPECT_EQ(attr(3, 13), 0x4E) << "a short colour row repeats its last key";
    // Row 4 starts again at the beginning of "ab", so column 10 gets the colour of a, not the b
    // that filled the end of row 3.
    EXPECT_EQ(attr(4, 10), 0x1F) << "missing colour rows repeat the last row";
    EXPECT_EQ(attr(1, 1), 0x07) << "outside the rectangle";
}

// Every error names its line: the directive's own, the row's in a block, the last line
// for what the source never gave.
TEST(ScreenSource, EveryErrorNamesItsLine) {
    struct Case {
        const char* name;
        std::string text;
        // In the order the parser reports them: those found while reading lines come in line
        // order, and a missing screen or rect is named after them.
        std::vector<std::string> errors;
    };
    const std::string head = "screen X\nrect 1 2 1 2\n";  // lines 1 and 2
    const Case cases[] = {
        {"empty", "", {"line 1: the source ends without a screen line", "line 1: the source ends without a rect line"}},
        {"no name", "# a comment\nrect 1 2 1 1\n\n", {"line 3: the source ends without a screen line"}},
        {"no rect", "screen X\nborder 1\n", {"line 2: the source ends without a rect line"}},
        {"screen of two names", "screen X Y\nrect 1 2 1 1\n", {"line 1: screen takes one name"}},
        {"rect off the screen", "screen X\n\nrect 1 81 1 1\n", {"line 3: rect outside the screen"}},
        {"rect upside down", "screen X\nrect 1 2 5 4\n", {"line 2: rect outside the screen"}},
        {"rect below row 25", "screen X\nrect 1 2 1 26\n", {"line 2: rect outside the screen"}},
        {"rect of three numbers", "screen X\nrect 1 2 1\n",
         {"line 2: rect takes four numbers: first column, last column, first row, last row"}},
        {"rect of a word", "screen X\nrect 1 2 one 1\n", {"line 2: rect: 'one' is not a number"}},
        {"rect of a number with a tail", "screen X\nrect 1 2x 1 1\n", {"line 2: rect: '2x' is not a number"}},
        {"rect of a number too long", "screen X\nrect 1 99999999999 1 1\n",
         {"line 2: rect: '99999999999' is not a number"}},
        {"border out of range", head + "border 256\n", {"line 3: border takes one number, 0 to 255"}},
        {"border negative", head + "border -1\n", {"line 3: border takes one number, 0 to 255"}},
        {"border of a word", head + "border blue\n", {"line 3: border takes one number, 0 to 255"}},
        {"unknown outputs", head + "outputs vrm pdf png\n",
         {"line 3: unknown output pdf", "line 3: unknown output png"}},
        {"scr of another word", head + "scr keep\n", {"line 3: scr takes one word, clear"}},
        {"colour without an Attribute", head + "colour a\n",
         {"line 3: colour takes a key character and an Attribute in hex"}},
        {"colour of a long key", head + "colour ab 1F\n",
         {"line 3: colour takes a key character and an Attribute in hex"}},
        {"colour not in hex", head + "colour a 1G\n", {"line 3: colour a: '1G' is not an Attribute in hex, 00 to FF"}},
        {"colour too big", head + "colour a 100\n", {"line 3: colour a: '100' is not an Attribute in hex, 00 to FF"}},
        {"text without end", head + "text\nab\n", {"line 3: no end for text"}},
        {"text with a word", head + "text rows\nab\nend\n", {"line 3: text takes no words; its rows follow, up to end"}},
        {"not code page 437", head + "text\nab\n\xe2\x82\xac\nend\n", {"line 5: a character that code page 437 does not have"}},
        {"unknown line", head + "\nfoo bar\nborder 2\nbaz\n", {"line 4: not understood: foo bar", "line 6: not understood: baz"}},
        {"row too wide", head + "text\nab\nabc\nend\n", {"line 5: the text row is wider than the rect"}},
        {"too many rows", head + "text\na\n\nb\nend\n", {"line 6: more text rows than the rect has"}},
        {"too many colour rows", head + "colour a 1F\ncolours\na\na\na\nend\n", {"line 7: more colour rows than the rect has"}},
        {"keys without colour, once a line",
         head + "colour a 1F\ncolours\naz\nyz\nend\n",
         {"line 5: no colour for key 'z'", "line 6: no colour for key 'y'", "line 6: no colour for key 'z'"}},
        {"a missing row repeats the last, and its error",
         "screen X\nrect 1 2 1 3\ncolours\n\nz\nend\n", {"line 5: no colour for key 'z'"}},
        {"CR LF line ends count as one", "screen X\r\nrect 1 2 1 1\r\nborder x\r\n", {"line 3: border takes one number, 0 to 255"}},
    };
    for (const auto& c : cases) {
        const auto r = tools::parse_screen_source(c.text);
        // EXPECT lets the remaining cases run after a failure, and the name tells which one
        // failed.
        EXPECT_EQ(r.errors, c.errors) << c.name;
    }
}

}  // namespace
