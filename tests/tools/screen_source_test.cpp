#include "tools/screen_source.h"

#include <gtest/gtest.h>

namespace {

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
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    const auto& s = r.source;
    EXPECT_EQ(s.name, "BOX");
    EXPECT_EQ(s.rect, (screen::Region{10, 13, 2, 4}));
    EXPECT_EQ(s.border, 3);
    EXPECT_TRUE(s.want_vrm && s.want_dfd && !s.want_scr);
    const auto ch = [&](int row, int col) { return s.canvas.chars[screen::at(row, col)]; };
    const auto attr = [&](int row, int col) { return s.canvas.attrs[screen::at(row, col)]; };
    EXPECT_EQ(ch(2, 10), 0xC9);
    EXPECT_EQ(ch(2, 11), 0xCD);
    EXPECT_EQ(ch(3, 11), '@');
    EXPECT_EQ(ch(3, 12), ' ') << "short rows are padded with blanks";
    EXPECT_EQ(ch(4, 10), ' ') << "missing rows are blank";
    EXPECT_EQ(attr(2, 11), 0x4E);
    EXPECT_EQ(attr(2, 13), 0x1F);
    EXPECT_EQ(attr(3, 13), 0x4E) << "a short colour row repeats its last key";
    EXPECT_EQ(attr(4, 10), 0x1F) << "missing colour rows repeat the last row";
    EXPECT_EQ(attr(1, 1), 0x07) << "outside the rectangle";
}

TEST(ScreenSource, Mistakes) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  // a part of the first error
    };
    const Case cases[] = {
        {"no name", "rect 1 2 1 1\n", "no screen name"},
        {"no rect", "screen X\n", "no rect"},
        {"rect off the screen", "screen X\nrect 1 81 1 1\n", "rect outside the screen"},
        {"text without end", "screen X\nrect 1 2 1 1\ntext\nab\n", "no end for text"},
        {"row too wide", "screen X\nrect 1 2 1 1\ntext\nabc\nend\n", "wider than the rect"},
        {"too many rows", "screen X\nrect 1 2 1 1\ntext\na\nb\nend\n", "more text rows"},
        {"a key without colour", "screen X\nrect 1 2 1 1\ncolours\nz\nend\n", "no colour for key 'z'"},
        {"not code page 437", "screen X\nrect 1 2 1 1\ntext\n\xe2\x82\xac\nend\n", "code page 437"},
        {"unknown line", "screen X\nrect 1 2 1 1\nfoo bar\n", "not understood"},
    };
    for (const auto& c : cases) {
        const auto r = tools::parse_screen_source(c.text);
        ASSERT_FALSE(r.errors.empty()) << c.name;
        EXPECT_NE(r.errors.front().find(c.error), std::string::npos) << c.name << ": " << r.errors.front();
    }
}

}  // namespace
