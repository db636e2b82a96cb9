/*
 * Checks the arithmetic that centres an 80 by 25 screen in a terminal, and the text shown instead
 * when the terminal is too small.
 */
#include "host/layout.h"

#include <gtest/gtest.h>

namespace {

TEST(Layout, ScreenIsCentredWhenThereIsRoom) {
    struct Case {
        int rows, cols;
        bool fits;
        int top, left;
        bool border;
    };
    // Spare cells are halved, rounding down: 40 by 120 gives (40 - 25) / 2 = 7 and (120 - 80) / 2
    // = 20. One spare row or column already brings the border, though the offset stays 0.
    const Case cases[] = {
        {25, 80, true, 0, 0, false}, {40, 120, true, 7, 20, true}, {26, 80, true, 0, 0, true},
        {25, 81, true, 0, 0, true},  {27, 83, true, 1, 1, true},   {24, 80, false, 0, 0, false},
        {25, 79, false, 0, 0, false}, {0, 0, false, 0, 0, false},  {200, 300, true, 87, 110, true},
    };
    for (const Case& c : cases) {
        const host::Layout l = host::screen_layout(c.rows, c.cols);
        EXPECT_EQ(l.fits, c.fits) << c.rows << "x" << c.cols;
        if (!c.fits) continue;
        EXPECT_EQ(l.top, c.top) << c.rows << "x" << c.cols;
        EXPECT_EQ(l.left, c.left) << c.rows << "x" << c.cols;
        EXPECT_EQ(l.border, c.border) << c.rows << "x" << c.cols;
    }
}

TEST(Layout, NoticeNamesBothSizesAndFitsTheWidth) {
    const std::string wide = host::small_terminal_notice(20, 70);
    EXPECT_NE(wide.find("70x20"), std::string::npos) << wide;
    EXPECT_NE(wide.find("80x25"), std::string::npos) << wide;
    EXPECT_LE(wide.size(), 70u);
    for (const int cols : {0, 1, 10, 30}) EXPECT_LE(host::small_terminal_notice(10, cols).size(), static_cast<std::size_t>(cols));
    // Kept out of the loop above, where -3 cast to size_t would be a huge limit that nothing
    // exceeds.
    EXPECT_EQ(host::small_terminal_notice(10, -3), "");
}

}  // namespace
