// Line and box drawing through the editor loop, modes chosen in the graphics menu
// (test letters "SDBLMNHAPO": SINGLE, DOUBLE, BOLD, SOLID, SHADEL, SHADEM, SHADEH,
// ARROWS, POINTER, OFF).
#include <gtest/gtest.h>

#include "painter/line_drawing.h"
#include "painter_harness.h"
#include "pc/key_codes.h"

namespace {

using namespace painter_test;
namespace k = pc::key;

struct Expect {
    int row, col;
    int ch;
};

struct DrawCase {
    const char* name;
    std::string script;
    std::vector<Expect> cells;
};

TEST(Drawing, ThroughTheEditorLoop) {
    const DrawCase cases[] = {
        {"closed single box from 5,5 ends in a tee",
         "at:5,5 g:S > > > v v < < < ^ ^",
         {{5, 5, 0xC2}, {5, 6, 0xC4}, {5, 7, 0xC4}, {5, 8, 0xBF}, {6, 8, 0xB3}, {7, 8, 0xD9},
          {7, 7, 0xC4}, {7, 6, 0xC4}, {7, 5, 0xC0}, {6, 5, 0xB3}}},
        {"single down across a single line", "at:3,1 x:C4 x:C4 x:C4 at:2,2 g:O g:S v v",
         {{2, 2, 0xB3}, {3, 2, 0xC5}, {3, 1, 0xC4}, {3, 3, 0xC4}}},
        {"single down across a double line", "at:3,1 x:CD x:CD x:CD at:2,2 g:O g:S v v", {{3, 2, 0xD8}}},
        {"double down across a single line", "at:3,1 x:C4 x:C4 x:C4 at:2,2 g:O g:D v v", {{2, 2, 0xBA}, {3, 2, 0xD7}}},
        {"double right then single down turns into a mixed corner", "at:4,4 g:D > > > g:S v v",
         {{4, 4, 0xCD}, {4, 6, 0xCD}, {4, 7, 0xB8}, {5, 7, 0xB3}}},
        {"single right then double down", "at:4,4 g:S > > g:D v", {{4, 5, 0xC4}, {4, 6, 0xB7}}},
        {"the direction outlives home", "at:2,2 g:S > > home v", {{2, 2, 0xC4}, {2, 3, 0xC4}, {1, 1, 0xBF}}},
        {"off then single starts straight", "at:2,2 g:S > > g:O home g:S v", {{1, 1, 0xB3}}},
        {"bold lays half blocks by direction", "at:6,6 g:B > ^ < v",
         {{6, 6, 0xDC}, {6, 7, 0xDD}, {5, 7, 0xDF}, {5, 6, 0xDE}}},
        {"bold arriving in a single vertical line", "at:3,5 x:B3 at:3,4 g:B >", {{3, 4, 0xDC}, {3, 5, 0xB5}}},
        {"bold leaves its half block over the join", "at:3,5 x:B3 at:3,4 g:B > >", {{3, 5, 0xDC}}},
        {"solid and shades", "at:8,1 g:L > g:M > g:N > g:H >", {{8, 1, 0xDB}, {8, 2, 0xB0}, {8, 3, 0xB1}, {8, 4, 0xB2}}},
        {"arrows wrap at column 1", "at:9,1 g:A < <", {{9, 1, 0x1B}, {9, 80, 0x1B}}},
        {"arrows by direction", "at:9,5 g:A > v < ^", {{9, 5, 0x1A}, {9, 6, 0x19}, {10, 6, 0x1B}, {10, 5, 0x18}}},
        {"pointer left and right, and up keeps the character", "at:9,5 x:41 at:9,5 g:P ^ > <",
         {{9, 5, 'A'}, {8, 5, 0x10}, {8, 6, 0x11}}},
        {"typing sets the direction to right", "at:2,2 g:S > x:41 v", {{2, 3, 'A'}, {2, 4, 0xBF}}},
        {"a corner right after the mode changed keeps the other weight", "at:2,2 g:S x:41 v", {{2, 3, 0xB8}}},
        {"drawing is off at the start", "> > v", {{1, 1, ' '}, {1, 2, ' '}, {1, 3, ' '}}},
    };
    for (const auto& c : cases) {
        PainterTest t;
        write_test_menus(t.folder);
        t.host.type(" ");
        play(t.host, c.script);
        EXPECT_TRUE(t.run().input_ran_out) << c.name;
        for (const Expect& e : c.cells) {
            EXPECT_EQ(t.cell(e.row, e.col).ch, e.ch) << c.name << " at " << e.row << "," << e.col;
            EXPECT_EQ(t.canvas.chars[screen::at(e.row, e.col)], 0) << "(the run uses its own Canvas)";
        }
    }
}

TEST(Drawing, ColourOnGivesDrawnCellsTheCurrentAttribute) {
    PainterTest t;
    write_test_menus(t.folder);
    t.host.type(" ");
    // Palette: start at 01h, three times right gives 04h; colour on; pointer up keeps
    // the character but takes the colour.
    play(t.host, "at:5,5 x:41 pal:3 colour at:5,5 g:P ^ g:O g:S > >");
    t.run();
    EXPECT_EQ(t.cell(5, 5), (pc::Cell{'A', 0x04}));
    EXPECT_EQ(t.cell(4, 5), (pc::Cell{0xC4, 0x04}));
    EXPECT_EQ(t.cell(4, 7), (pc::Cell{' ', 0x04})) << "the enter step colours the cell it arrives in";
}

TEST(LineDrawing, EnterAndLeaveGlyphsOfTheFourSets) {
    using painter::enter_glyph;
    using painter::leave_glyph;
    // The axis of the stroke takes the mode's weight, the other axis keeps its own.
    EXPECT_EQ(enter_glyph(0, 0, 0xBA), 0xC7);  // single from the right into ║: ╟
    EXPECT_EQ(enter_glyph(1, 1, 0xB3), 0xB5);  // double from the left into │: ╡
    EXPECT_EQ(enter_glyph(1, 2, 0xC4), 0xD2);  // double from below into ─: ╥
    EXPECT_EQ(enter_glyph(0, 3, 0xCE), 0xD8);  // single from above into ╬: ╪
    EXPECT_EQ(enter_glyph(0, 0, 'x'), 'x');
    EXPECT_EQ(enter_glyph(0, 0, 0x00), 0x00);
    EXPECT_EQ(leave_glyph(0, 0, 2, 2, 0xCD), 0xCF);  // single up out of ═: ╧
    EXPECT_EQ(leave_glyph(1, 1, 1, 1, 0xB3), 0xC6);  // double right out of │: ╞
    EXPECT_EQ(leave_glyph(0, 0, 1, 1, 0x00), 0xC4);  // 00h is no line and is overwritten
    EXPECT_EQ(leave_glyph(1, 0, 3, 1, ' '), 0xB7);   // double turns down after single: ╖
    EXPECT_EQ(leave_glyph(1, 1, 3, 1, ' '), 0xBB);   // within double: ╗
    EXPECT_EQ(leave_glyph(0, 1, 1, 1, ' '), 0xC4);   // a straight line takes the mode's own set
}

}  // namespace
