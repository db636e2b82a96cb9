// Row 25, the dimming outside the working region, and what a capture takes back.
#include <gtest/gtest.h>

#include "painter/display.h"
#include "painter_harness.h"
#include "pc/key_codes.h"
#include "screenfiles/screen_image.h"

namespace {

using namespace painter_test;

class Display : public PainterTest, public ::testing::Test {};

TEST_F(Display, StatusLineOfTheInitialState) {
    start_editing();
    EXPECT_EQ(row_text(25), "ESC for MENU, FILE:DEMO GRAPH:OFF     COLOR:OFF COL 1-80 ROW 1-24" + std::string(15, ' '));
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(cell(25, c).attr, 0x4F) << c;
}

TEST_F(Display, StatusLineShowsOnInTheCurrentAttribute) {
    st.colour_on = 1;
    st.attribute = 0x1E;
    start_editing();
    EXPECT_EQ(row_text(25, 39, 46), "COLOR:ON");
    for (int c = 1; c <= 80; ++c) {
        const std::uint8_t want = (c >= 45 && c <= 47) ? 0x1E : 0x4F;
        EXPECT_EQ(cell(25, c).attr, want) << "column " << c;
    }
    EXPECT_EQ(cell(25, 47).ch, ' ');
}

TEST_F(Display, StatusLineStopsAtColumn80) {
    name = std::string(69, 'N');
    start_editing();
    EXPECT_EQ(row_text(25, 1, 19), "ESC for MENU, FILE:");
    EXPECT_EQ(row_text(25, 20, 80), std::string(61, 'N'));
}

TEST_F(Display, RegionIsDimmedAroundAndShownOnTheStatusLine) {
    st.region = screen::Region{10, 20, 5, 10};
    start_editing();
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) {
            const bool inside = r >= 5 && r <= 10 && c >= 10 && c <= 20;
            ASSERT_EQ(cell(r, c).attr, inside ? 0x07 : 0x7F) << r << "," << c;
        }
    EXPECT_NE(row_text(25).find("COL 10-20 ROW 5-10"), std::string::npos);
}

TEST_F(Display, CaptureKeepsTheColoursOfDimmedCells) {
    // A region set, then Enter: the cells outside it must not take the dimming's 7Fh
    // into the design.
    start_editing();
    paint(2, 1, "outside", 0x1E);
    paint(6, 12, "inside", 0x2F);
    st.region = screen::Region{10, 20, 5, 10};
    host.key(pc::key::kEnter);
    keys();  // the redraw pass dims outside
    ASSERT_EQ(cell(2, 1).attr, 0x7F);
    host.key(pc::key::kEnter).key(pc::key::kEnter);
    keys();
    EXPECT_EQ(canvas.attrs[screen::at(2, 1)], 0x1E);
    EXPECT_EQ(canvas.attrs[screen::at(6, 12)], 0x2F);
    // Typing over a dimmed cell gives it its own colour again, and that is captured.
    st.cursor_row = 2;
    st.cursor_col = 3;
    st.colour_on = 1;
    st.attribute = 0x7F;
    host.type("T").key(pc::key::kEnter);
    keys();
    EXPECT_EQ(canvas.attrs[screen::at(2, 3)], 0x7F) << "a typed 7Fh is the design's own colour";
    EXPECT_EQ(canvas.attrs[screen::at(2, 4)], 0x1E);
    // Back to the whole screen: everything shows its own colours.
    st.region = screen::Region{};
    host.key(pc::key::kEnter);
    keys();
    EXPECT_EQ(cell(2, 1), (pc::Cell{'o', 0x1E}));
    EXPECT_EQ(cell(2, 3), (pc::Cell{'T', 0x7F}));
}

TEST_F(Display, AReadTakesTheLoadedColoursEvenWhereTheyLookLikeTheDimming) {
    write_test_menus(folder);
    st.region = screen::Region{1, 80, 5, 10};
    start_editing();
    ASSERT_EQ(cell(1, 1).attr, 0x7F);
    // The design on disk: every cell a blank in 7Fh, which is what the dimming shows.
    screen::Canvas cv;
    for (int r = 1; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) cv.chars[screen::at(r, c)] = ' ', cv.attrs[screen::at(r, c)] = 0x7F;
    folder.write("DEMO.vrm", screenfiles::encode_screen_image(cv, screen::Region{}, 7));
    host.key(pc::key::kEsc).key('W').key(pc::key::kEnter);  // read
    keys();
    EXPECT_EQ(canvas.attrs[screen::at(1, 1)], 0x7F);
    EXPECT_EQ(canvas.attrs[screen::at(7, 1)], 0x7F);
    host.key(pc::key::kEnter);
    keys();
    EXPECT_EQ(cell(1, 1).attr, 0x7F);
}

}  // namespace
