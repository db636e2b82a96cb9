/*
 * Checks the steps from Unicode text to code page 437 cells: UTF-8 is decoded one character at a
 * time from the front of a view, marks that take no cell are told apart, and a character is turned
 * into the nearest byte.
 */
#include "pc/charset.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(NearestGlyph, CharactersCodePage437LacksTakeTheNearest) {
    struct Case {
        char32_t cp;
        std::uint8_t byte;
    };
    // A character without a glyph of its own falls back to a look-alike: the rounded corner U+256D
    // gives 0xDA, the square one, and U+0150 loses its accent to become O. With nothing near, as
    // for U+4E2D, the result is '?'.
    const Case cases[] = {
        {U'A', 'A'},      {U' ', ' '},      {U'\u2554', 0xC9}, {U'\u2591', 0xB0},  // exact
        {U'\u00E9', 0x82}, {U'\u00A0', 0xFF}, {U'\u2192', 0x1A}, {U'\u263A', 0x01},
        {U'\u256D', 0xDA}, {U'\u256F', 0xD9}, {U'\u250F', 0xDA}, {U'\u2501', 0xC4},  // box lines
        {U'\u2503', 0xB3}, {U'\u254B', 0xC5}, {U'\u2508', 0xC4}, {U'\u2577', 0xB3},
        {U'\u2573', 'X'},
        {U'\u201C', '"'}, {U'\u201D', '"'}, {U'\u2018', '\''}, {U'\u2019', '\''},  // quotes
        {U'\u2013', '-'}, {U'\u2014', '-'}, {U'\u2212', '-'}, {U'\u2026', '.'},   // dashes
        {U'\u00C3', 'A'}, {U'\u00F5', 'o'}, {U'\u0150', 'O'}, {U'\u0142', 'l'},   // letters
        {U'\u00D8', 'O'}, {U'\u1EBF', 'e'}, {U'\u0219', 's'}, {U'\u00D7', 'x'},
        {U'\u2003', ' '}, {U'\uFF21', 'A'}, {U'\u25B6', 0x10}, {U'\u2713', 0xFB},
        {U'\u4E2D', '?'}, {U'\u0416', '?'}, {U'\U0001F600', '?'},                  // none
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(pc::unicode_to_cp437_nearest(c.cp)), int(c.byte)) << std::hex << int(c.cp);
}

TEST(NearestGlyph, MarksThatTakeNoCell) {
    for (const char32_t cp : {U'\u0301', U'\u200B', U'\u200D', U'\uFEFF', U'\uFE0F'})
        EXPECT_TRUE(pc::takes_no_cell(cp)) << std::hex << int(cp);
    // U+00E9 has its accent built in, so unlike the bare accent U+0301 it takes a cell.
    for (const char32_t cp : {U'a', U' ', U'\u00E9', U'\u2500', U'?'})
        EXPECT_FALSE(pc::takes_no_cell(cp)) << std::hex << int(cp);
}

TEST(Utf8Decode, MalformedFormsRemoveOneByte) {
    struct Case {
        std::string_view in;
        bool valid;
    };
    const Case cases[] = {
        {"\xC3\xA9", true},          {"\xE2\x94\x80", true},   {"\xF0\x9F\x98\x80", true},
        {"\xC0\xAF", false},         {"\xE0\x80\xAF", false},  // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\x80", false},             {"\xC3", false},          {"\xC3(", false},
    };
    // The decoder shortens the view it is given. E0 80 AF fails and leaves two bytes; after C3
    // fails, the bracket behind it is still there to be read. Because even a failure removes a
    // byte, a loop over bad input comes to an end.
    for (const Case& c : cases) {
        std::string_view s = c.in;
        const auto cp = pc::utf8_decode_front(s);
        EXPECT_EQ(cp.has_value(), c.valid) << testing::PrintToString(std::string(c.in));
        EXPECT_EQ(s.size(), c.valid ? 0 : c.in.size() - 1);
    }
}

}  // namespace
