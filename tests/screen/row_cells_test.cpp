// A row of cells and a row of each plane, by the scalar form and, where it is built,
// the SSE2 form, on the same rows.
#include "screen/row_cells.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

namespace rc = screen::row_cells;

struct PlaneRows {
    std::array<std::uint8_t, pc::kCols> chars{}, attrs{};
};

std::array<std::uint8_t, pc::kRowBytes> interleaved(const PlaneRows& p) {
    std::array<std::uint8_t, pc::kRowBytes> cells{};
    for (std::size_t c = 0; c < p.chars.size(); ++c) {
        cells[2 * c] = p.chars[c];
        cells[2 * c + 1] = p.attrs[c];
    }
    return cells;
}

// Rows that put every byte value in every lane of a sixteen-cell block, in characters
// and in attributes, and random ones.
std::vector<PlaneRows> sample_rows() {
    std::vector<PlaneRows> rows;
    for (int shift = 0; shift < 256; shift += 5) {
        PlaneRows p;
        for (std::size_t c = 0; c < p.chars.size(); ++c) {
            p.chars[c] = static_cast<std::uint8_t>(c * 3 + static_cast<std::size_t>(shift));
            p.attrs[c] = static_cast<std::uint8_t>(255 - c * 7 - static_cast<std::size_t>(shift));
        }
        rows.push_back(p);
    }
    std::mt19937 rng(20);
    for (int i = 0; i < 50; ++i) {
        PlaneRows p;
        for (auto& b : p.chars) b = static_cast<std::uint8_t>(rng());
        for (auto& b : p.attrs) b = static_cast<std::uint8_t>(rng());
        rows.push_back(p);
    }
    return rows;
}

TEST(RowCells, SplitGivesBackThePlaneRowsTheCellsWereMadeOf) {
    for (const PlaneRows& want : sample_rows()) {
        const auto cells = interleaved(want);
        PlaneRows scalar;
        scalar.chars.fill(0xAA);
        rc::split_scalar(cells, scalar.chars, scalar.attrs);
        EXPECT_EQ(scalar.chars, want.chars);
        EXPECT_EQ(scalar.attrs, want.attrs);
#if defined(__SSE2__)
        PlaneRows sse2;
        sse2.chars.fill(0x55);
        rc::split_sse2(cells, sse2.chars, sse2.attrs);
        EXPECT_EQ(sse2.chars, want.chars);
        EXPECT_EQ(sse2.attrs, want.attrs);
#endif
    }
}

// Equal rows, then every one of the row's bytes changed alone, by its lowest bit, its
// highest, or all of them.
TEST(RowCells, SameFindsAnyOneByteThatDiffers) {
    for (const PlaneRows& p : sample_rows()) {
        auto cells = interleaved(p);
        EXPECT_TRUE(rc::same_scalar(cells, p.chars, p.attrs));
#if defined(__SSE2__)
        EXPECT_TRUE(rc::same_sse2(cells, p.chars, p.attrs));
#endif
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
                cells[i] ^= flip;
                EXPECT_FALSE(rc::same_scalar(cells, p.chars, p.attrs)) << "byte " << i << " ^ " << int(flip);
#if defined(__SSE2__)
                EXPECT_FALSE(rc::same_sse2(cells, p.chars, p.attrs)) << "byte " << i << " ^ " << int(flip);
#endif
                cells[i] ^= flip;
            }
    }
}

}  // namespace
