// What screendemo's tables look like on the terminal: glyphs, colours, the cursor, the
// border, and the screen on terminals larger and smaller than 80 x 25.
#include <algorithm>
#include <array>

#include "demo_terminal.h"

namespace {

using e2e::DemoTerminal;

// Positions count from 1 within the demo's own 80 x 25 screen, not the terminal; cell() adds the
// origin where that screen sits. Both tables hold 16 rows of 16 entries two columns apart, so they
// fill rows 4 to 19, the glyphs from column 4 and the attributes from column 44 up to column 75.
constexpr int kGlyphTop = 4, kGlyphLeft = 4, kColourLeft = 44;

// The high four bits of the byte choose the row and the low four the column: 0xC9 is row 4 + 12 =
// 16, column 4 + 2 * 9 = 22. The byte must be 0 to 255, or the cell falls outside the table.
tp::CellView glyph_cell(const DemoTerminal& d, int byte) {
    return d.cell(kGlyphTop + byte / 16, kGlyphLeft + 2 * (byte % 16));
}

// The VGA text palette, written out here on its own as the reference.
constexpr std::array<tp::Colour, 16> kVga = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// The nearest entries of the xterm 256-colour palette (cube and grey ramp).
constexpr std::array<int, 16> kXterm = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

TEST(DemoScreen, GlyphsOfTheControlBytesBoxesAndShades) {
    // Indexed by the byte itself. Bytes such as 7, 10 and 27 must show as pictures instead of
    // acting as bell, line feed or escape; byte 0 shows as a blank.
    const char32_t control[32] = {U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
                                  U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
                                  U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
    DemoTerminal demo;
    ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
    for (int b = 0; b < 32; ++b) EXPECT_EQ(glyph_cell(demo, b).glyph, control[b]) << b;
    struct G {
        int byte;
        char32_t glyph;
    };
    // A sample of the bytes above the control range: the shades, line and block characters, two
    // accented or foreign letters and one plain ASCII letter, which must map to itself.
    for (const G g : {G{0x7F, U'⌂'}, G{0xB0, U'░'}, G{0xB1, U'▒'}, G{0xB2, U'▓'}, G{0xB3, U'│'}, G{0xC4, U'─'},
                      G{0xDA, U'┌'}, G{0xBF, U'┐'}, G{0xC0, U'└'}, G{0xD9, U'┘'}, G{0xC5, U'┼'}, G{0xC9, U'╔'},
                      G{0xCD, U'═'}, G{0xBA, U'║'}, G{0xBC, U'╝'}, G{0xCE, U'╬'}, G{0xDB, U'█'}, G{0xDC, U'▄'},
                      G{0xDF, U'▀'}, G{0xDD, U'▌'}, G{0xDE, U'▐'}, G{0xFE, U'■'}, G{0x82, U'é'}, G{0xE1, U'ß'},
                      G{0x41, U'A'}})
        EXPECT_EQ(glyph_cell(demo, g.byte).glyph, g.glyph) << std::hex << g.byte;
}

TEST(DemoScreen, AllAttributesInVgaColoursOnATrueColourTerminal) {
    DemoTerminal demo({"COLORTERM=truecolor"});
    ASSERT_TRUE(demo.wait_for_demo());
    // Bits 0 to 3 are the foreground, bits 4 to 6 the background and bit 7 blink, so only eight
    // backgrounds exist. Attribute 0x9E sits in row 13, columns 72 and 73: foreground 14,
    // background 1, blinking.
    for (int a = 0; a < 256; ++a) {
        // Each attribute is painted on two adjacent cells, and both must carry it.
        for (int half = 0; half < 2; ++half) {
            const tp::CellView v = demo.cell(kGlyphTop + a / 16, kColourLeft + 2 * (a % 16) + half);
            EXPECT_EQ(v.fg, kVga[a & 15]) << "attribute " << a;
            EXPECT_EQ(v.bg, kVga[(a >> 4) & 7]) << "attribute " << a;
            EXPECT_EQ(v.blink, (a & 0x80) != 0) << "attribute " << a;
            // The bright foregrounds 8 to 15 have exact colours of their own here, so bold must
            // not be used to brighten them.
            EXPECT_FALSE(v.bold) << "attribute " << a;
        }
    }
    // Brown, not dark yellow.
    EXPECT_EQ(demo.cell(kGlyphTop + 0, kColourLeft + 2 * 6).fg, (tp::Colour{0xAA, 0x55, 0x00}));
}

TEST(DemoScreen, AllAttributesInTheNearest256Colours) {
    DemoTerminal demo;
    ASSERT_TRUE(demo.wait_for_demo());
    for (int a = 0; a < 256; ++a) {
        const tp::CellView v = demo.cell(kGlyphTop + a / 16, kColourLeft + 2 * (a % 16));
        // The same split of the attribute, compared by palette index: 0x1E expects foreground 227
        // and background 19.
        EXPECT_EQ(v.fg_index, kXterm[a & 15]) << "attribute " << a;
        EXPECT_EQ(v.bg_index, kXterm[(a >> 4) & 7]) << "attribute " << a;
        EXPECT_EQ(v.blink, (a & 0x80) != 0) << "attribute " << a;
    }
}

TEST(DemoScreen, CursorFollowsTheConsoleAndHides) {
    DemoTerminal demo;
    ASSERT_TRUE(demo.wait_for_demo());
    demo.term().settle();
    // The cursor rests just after the text on the key line: " Key bytes:" is 11 characters, so
    // column 12.
    EXPECT_EQ(demo.screen().cursor(), (tp::CursorView{e2e::kKeyRow, 12, true}));
    EXPECT_EQ(demo.key_bytes("\x1bOA"), " Key bytes: 0 72");
    demo.term().settle();
    // " 0 72" adds five characters, which moves the cursor from column 12 to 17.
    EXPECT_EQ(demo.screen().cursor(), (tp::CursorView{e2e::kKeyRow, 17, true}));
    demo.term().send("*");
    // The asterisk toggles the cursor, and is also shown as a key: " Key bytes: 42" is 14
    // characters, hence column 15 once the cursor is back.
    ASSERT_TRUE(demo.term().wait_until([&] { return !demo.screen().cursor().visible; }));
    demo.term().send("*");
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.screen().cursor().visible; }));
    EXPECT_EQ(demo.screen().cursor(), (tp::CursorView{e2e::kKeyRow, 15, true}));
}

TEST(DemoScreen, LargerTerminalCentresTheScreenInTheBorderColour) {
    DemoTerminal demo({}, 40, 120);
    ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
    EXPECT_NE(demo.row_text(1).find("textpainter screen demo"), std::string::npos);
    EXPECT_EQ(demo.screen().row_text(1), "");  // above the screen: only the border
    EXPECT_EQ(glyph_cell(demo, 0xC9).glyph, U'╔');
    // The spare 40 columns split into 20 on each side, so columns 5 and 110 lie outside the
    // screen, as do the two corners. Of the 15 spare rows 7 go above, which makes row 33 the first
    // one below the screen.
    for (const auto& [r, c] : {std::pair{1, 1}, std::pair{40, 120}, std::pair{20, 5}, std::pair{20, 110}, std::pair{33, 60}})
        EXPECT_EQ(demo.screen().cell(r, c).bg_index, kXterm[1]) << r << "," << c;  // blue
    demo.term().send("+");
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.screen().cell(1, 1).bg_index == kXterm[2]; }));
    EXPECT_EQ(demo.screen().cell(40, 120).bg_index, kXterm[2]);
    EXPECT_EQ(demo.cell(1, 1).bg_index, kXterm[1]);  // the title bar keeps its colour
}

TEST(DemoScreen, SmallerTerminalShowsTheNoticeThenTheScreenOnceResized) {
    DemoTerminal demo({}, 20, 60);
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.screen().row_text(1).find("80x25") != std::string::npos; }))
        << demo.screen().screen_text();
    // The notice gives width before height, the reverse of the rows and columns passed to
    // DemoTerminal.
    EXPECT_NE(demo.screen().row_text(1).find("60x20"), std::string::npos);
    // A key would act on a screen no one sees: it is dropped with the bell.
    const auto bells = [&] { return std::count(demo.term().output().begin(), demo.term().output().end(), '\a'); };
    // Counted before the key is sent, so that the wait below sees exactly one bell more.
    const auto before = bells();
    demo.term().send("b");
    ASSERT_TRUE(demo.term().wait_until([&] { return bells() == before + 1; }));

    demo.term().resize(25, 80);
    // Every resize needs the origin set again before the demo's rows or cells are read, since
    // row_text(), cell() and key_line() would otherwise look where the screen used to be.
    demo.set_origin(e2e::centred(25, 80));
    ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
    EXPECT_NE(demo.row_text(1).find("textpainter screen demo"), std::string::npos);
    // 98 is the code of the dropped "b".
    EXPECT_EQ(demo.key_line().find("98"), std::string::npos) << "the key never reached the program";
    demo.term().send("a");  // keys reach it again
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.key_line() == " Key bytes: 97"; })) << demo.screen().screen_text();

    demo.term().resize(30, 100);
    demo.set_origin(e2e::centred(30, 100));
    // No key is sent after this resize, so the line can only appear at its new place if the
    // screen's contents were kept and drawn again.
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.key_line() == " Key bytes: 97"; })) << demo.screen().screen_text();
    EXPECT_EQ(glyph_cell(demo, 0xB2).glyph, U'▓');

    demo.term().resize(10, 30);  // and small once more: no crash
    ASSERT_TRUE(demo.term().wait_until([&] { return demo.screen().row_text(1).find("30x10") != std::string::npos; }));
    demo.term().resize(25, 80);
    demo.set_origin(e2e::centred(25, 80));
    ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
    demo.term().send("q");
    const auto status = demo.term().wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

TEST(DemoScreen, UnknownTerminalTypeIsDrawnAsAPlainAnsiTerminal) {
    DemoTerminal demo({"TERM=no-such-terminal"});
    ASSERT_TRUE(demo.wait_for_demo()) << demo.screen().screen_text();
    EXPECT_EQ(glyph_cell(demo, 0xC9).glyph, U'╔');
    // Eight colours: brown as ANSI yellow, yellow as the same and bold.
    const tp::CellView brown = demo.cell(kGlyphTop, kColourLeft + 2 * 6);
    const tp::CellView yellow = demo.cell(kGlyphTop, kColourLeft + 2 * 14);
    // The VGA palette counts blue as 1 and red as 4, ANSI the other way round, so brown, 6 (red
    // and green), becomes 3. Yellow, 14, is the same colour plus the intensity bit, which eight
    // colours can show only as bold.
    EXPECT_EQ(brown.fg_index, 3);
    EXPECT_FALSE(brown.bold);
    EXPECT_EQ(yellow.fg_index, 3);
    EXPECT_TRUE(yellow.bold);
    // The arrow is sent in its normal cursor mode form, and must still give the DOS bytes for Up.
    EXPECT_EQ(demo.key_bytes("\x1b[A"), " Key bytes: 0 72");
    demo.term().send("q");
    const auto status = demo.term().wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
