// A set of screen rows: ranges, rows added, and each row handed on once, lowest first.
#include "pc/row_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The rows go into a vector and not a set, so a row handed on twice or out of order makes the
// comparison fail.
std::vector<int> rows_of(pc::RowSet s) {
    std::vector<int> rows;
    s.each([&](int r) { rows.push_back(r); });
    return rows;
}

TEST(RowSet, RangesAndAddedRowsHandOnEachRowOnceLowestFirst) {
    struct Case {
        const char* name;
        pc::RowSet set;
        std::vector<int> rows;
    };
    pc::RowSet added;
    // Row 3 is added twice and must come out once; row 0, the margin row, is a valid member like
    // the others.
    for (int r : {25, 3, 0, 3, 17}) added.add(r);
    const Case cases[] = {
        {"none", {}, {}},
        {"one row", pc::RowSet::range(7, 7), {7}},
        {"the screen's rows", pc::kScreenRows,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {"from the margin row", pc::RowSet::range(0, 2), {0, 1, 2}},
        {"added out of order, one twice", added, {0, 3, 17, 25}},
        {"joined", pc::RowSet::range(2, 3) | pc::RowSet::range(24, 25), {2, 3, 24, 25}},
        {"in both", pc::RowSet::range(2, 10) & pc::RowSet::range(9, 25), {9, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rows_of(c.set), c.rows) << c.name;
        EXPECT_EQ(c.set.empty(), c.rows.empty()) << c.name;
        // Every row from 0 to kRows is asked for, so `has` is checked for the rows that must be
        // missing as well as for those in the set.
        for (int r = 0; r <= pc::kRows; ++r)
            EXPECT_EQ(c.set.has(r), std::find(c.rows.begin(), c.rows.end(), r) != c.rows.end()) << c.name << " row " << r;
    }
}

}  // namespace
