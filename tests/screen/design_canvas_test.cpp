// The design's planes record every row written into them, until the rows are taken.
#include "screen/design_canvas.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignCanvas, RecordsTheRowsWrittenUntilTaken) {
    screen::DesignCanvas cv;
    EXPECT_TRUE(cv.written().empty());
    cv.set(3, 1, {'a', 0x1E});
    cv.set(3, 80, {'b', 0x1E});
    cv.set(24, 40, {' ', 0x07});  // as it was: still a write
    EXPECT_EQ(cv.chars[screen::at(3, 1)], 'a');
    EXPECT_EQ(cv.attrs[screen::at(3, 80)], 0x1E);
    // Three writes leave two rows, because the record is a set of rows and not a list of writes.
    EXPECT_EQ(cv.take_written(), pc::RowSet::range(3, 3) | pc::RowSet::range(24, 24));
    EXPECT_TRUE(cv.written().empty()) << "taken rows are no longer recorded";

    cv.set(1, 1, {'c', 0x07});
    EXPECT_EQ(cv.written(), pc::RowSet::range(1, 1)) << "looked at, not taken";
    EXPECT_EQ(cv.take_written(), pc::RowSet::range(1, 1));
}

TEST(DesignCanvas, AWholeWriteRecordsEveryRowAndShowsAsTheCanvas) {
    screen::DesignCanvas cv;
    screen::Canvas image;
    image.chars[screen::at(12, 5)] = 'x';
    image.attrs[screen::at(25, 80)] = 0x4F;
    // The callback gets the planes themselves, and write_whole hands back what it returns. Which
    // cells it touched is not worked out: the image differs from a fresh canvas in two cells, yet
    // all plane rows are recorded.
    const int result = cv.write_whole([&](screen::Canvas& planes) {
        planes = image;
        return 7;
    });
    EXPECT_EQ(result, 7);
    EXPECT_EQ(cv.take_written(), screen::kPlaneRowSet);
    // Reading goes through a const Canvas reference, which leaves the record of written rows out
    // of the comparison.
    const screen::Canvas& read = cv;
    EXPECT_EQ(read, image);
}

}  // namespace
