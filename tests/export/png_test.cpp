// The picture, decoded back with libpng and checked cell by cell: the VGA colours of
// every Attribute, the glyphs against the font, VGA's ninth column, the border.
#include <gtest/gtest.h>

#include "export/cell_font.h"
#include "export/png.h"
#include "export/psf_font.h"
#include "export/raster.h"
#include "export_support.h"
#include "pc/charset.h"

namespace {

using export_test::Decoded;
using export_test::kVga;
using export_test::Rgb;
using exporter::ScreenCells;

// Loaded on the first call and then shared by the tests, which get it by const reference. No font
// file is named, and the warnings are dropped.
const exporter::CellFont& default_font() {
    static const exporter::CellFont font = [] {
        std::vector<std::string> warnings;
        return exporter::load_cell_font(std::nullopt, warnings);
    }();
    return font;
}

// Takes the screen through rasterising, encoding and decoding, so the tests look at what a reader
// of the PNG gets. The default cell width of 0 gives cells 8 pixels wide. A failed decode is
// recorded with EXPECT, because ASSERT cannot be used in a function that returns a value.
Decoded picture(const ScreenCells& s, int cell_width = 0, bool border = false) {
    const std::string png = exporter::encode_png(exporter::rasterise(s, default_font(), {cell_width, border}));
    auto d = export_test::decode_png(png);
    EXPECT_TRUE(d.has_value());
    return d.value_or(Decoded{});
}

// Every Attribute twice: a full block (all foreground) and a blank (all background).
TEST(Png, EveryAttributeInTheVgaPalette) {
    ScreenCells s = export_test::blank_screen();
    for (int a = 0; a < 256; ++a) {
        // Attribute a takes cells 2a and 2a + 1. Rows have an even number of cells, so a pair is
        // never split: a = 40 gives i = 80, which is row 2, columns 1 and 2.
        const int i = 2 * a;
        s.set(i / 80 + 1, i % 80 + 1, pc::Cell{0xDB, static_cast<std::uint8_t>(a)});
        s.set((i + 1) / 80 + 1, (i + 1) % 80 + 1, pc::Cell{0x20, static_cast<std::uint8_t>(a)});
    }
    const Decoded d = picture(s);
    // 80 cells of 8 pixels by 24 cells of 16.
    ASSERT_EQ(d.width, 640);
    ASSERT_EQ(d.height, 384);
    for (int r = 1; r <= 24; ++r) {
        for (int c = 1; c <= 80; ++c) {
            const pc::Cell cell = s.at(r, c);
            // Cells without the full block are blank, so only their background shows. It is taken
            // from three bits: the blink bit must not turn it into a bright colour.
            const Rgb want = cell.ch == 0xDB ? kVga[cell.attr & 0x0F] : kVga[(cell.attr >> 4) & 0x07];
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x) {
                    const Rgb got = d.at((c - 1) * 8 + x, (r - 1) * 16 + y);
                    ASSERT_EQ(got, want) << "row " << r << " col " << c << " attr " << int(cell.attr) << " pixel " << x
                                         << "," << y << ": " << export_test::describe(got);
                }
        }
    }
}

// The picture of a cell in two colours: 1 where it has the foreground.
std::vector<int> cell_bits(const Decoded& d, int row, int col, int cw, Rgb fg, Rgb bg) {
    // Bits go row by row, left to right, the order in which the glyph test builds its expected
    // list. A pixel of a third colour fails the test and counts as 0.
    std::vector<int> bits;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < cw; ++x) {
            const Rgb p = d.at((col - 1) * cw + x, (row - 1) * 16 + y);
            EXPECT_TRUE(p == fg || p == bg) << "row " << row << " col " << col << " holds " << export_test::describe(p);
            bits.push_back(p == fg ? 1 : 0);
        }
    return bits;
}

TEST(Png, GlyphsAreTheFontsForTheirCharacter) {
    // Looked up here by code point in the font file itself.
    const exporter::PsfFont font = exporter::load_psf(TP_CONSOLE_FONTS "/FullGreek-VGA16.psf.gz");
    // A hex escape takes in all hex digits that follow, so the plain letter after B1h must not be
    // one from a to f.
    const std::string chars = "A\x01\xC9\xE1\xB1g\x7F";
    ScreenCells s = export_test::blank_screen();
    export_test::put(s, 3, 5, chars, 0x1E);
    const Decoded d = picture(s);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // char may be signed, and C9h would then be a negative index into the table.
        const auto b = static_cast<std::uint8_t>(chars[i]);
        SCOPED_TRACE(int(b));
        const auto glyph = font.find(pc::kCp437[b]);
        ASSERT_TRUE(glyph.has_value());
        std::vector<int> want;
        // Same order as cell_bits, so the two vectors can be compared directly.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) want.push_back(font.pixel(*glyph, x, y) ? 1 : 0);
        EXPECT_EQ(cell_bits(d, 3, 5 + static_cast<int>(i), 8, kVga[14], kVga[1]), want);
    }
}

TEST(Png, LinesJoinAcrossCellsAndBlocksFillThem) {
    ScreenCells s = export_test::blank_screen();
    // In pixels: the two lines cover x 0 to 15, the full block 16 to 23, the lower half 24 to 31
    // and the upper half 32 to 39.
    export_test::put(s, 1, 1, "\xC4\xC4\xDB\xDC\xDF", 0x07);
    export_test::put(s, 2, 1, "\xB3", 0x07);
    export_test::put(s, 3, 1, "\xB3", 0x07);
    const Decoded d = picture(s);
    const auto on = [&](int x, int y) { return d.at(x, y) == kVga[7]; };
    // A horizontal line runs through both cells without a gap at a row of its own.
    int line_row = -1;
    // Which pixel row the line uses is left to the font; the search takes the first one that is
    // lit across both cells.
    for (int y = 0; y < 16 && line_row < 0; ++y) {
        bool all = true;
        for (int x = 0; x < 16; ++x) all = all && on(x, y);
        if (all) line_row = y;
    }
    EXPECT_GE(line_row, 0) << "no unbroken row of pixels across two C4h";
    // A vertical line runs through rows 2 and 3 in one column from top to bottom.
    int line_col = -1;
    for (int x = 0; x < 8 && line_col < 0; ++x) {
        bool all = true;
        // Pixel rows 16 to 47 are screen rows 2 and 3.
        for (int y = 16; y < 48; ++y) all = all && on(x, y);
        if (all) line_col = x;
    }
    EXPECT_GE(line_col, 0) << "no unbroken column of pixels down two B3h";
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            EXPECT_TRUE(on(16 + x, y)) << "full block";
            EXPECT_EQ(on(24 + x, y), y >= 8) << "lower half block, pixel " << x << "," << y;
            // The font's upper half is seven rows high; the eighth is its own business.
            if (y != 7) {
                EXPECT_EQ(on(32 + x, y), y < 7) << "upper half block, pixel " << x << "," << y;
            }
        }
}

TEST(Png, NineDotCellsRepeatTheEighthColumnOnlyForC0ToDF) {
    ScreenCells s = export_test::blank_screen();
    // Four characters from C0h to DFh, then three outside that range, in columns 1 to 7 of the
    // first row.
    export_test::put(s, 1, 1, "\xC4\xDB\xC5\xDF\xB3\xE0\xB0", 0x0F);
    const Decoded d = picture(s, 9);
    ASSERT_EQ(d.width, 720);
    ASSERT_EQ(d.height, 384);
    // Within a 9-pixel cell, offset 7 is the eighth column and offset 8 the ninth.
    const auto ninth_is_eighth = [&](int col) {
        for (int y = 0; y < 16; ++y) {
            const Rgb eighth = d.at((col - 1) * 9 + 7, y), ninth = d.at((col - 1) * 9 + 8, y);
            if (ninth != eighth) return false;
        }
        return true;
    };
    const auto ninth_is_blank = [&](int col) {
        for (int y = 0; y < 16; ++y)
            if (d.at((col - 1) * 9 + 8, y) != kVga[0]) return false;
        return true;
    };
    EXPECT_TRUE(ninth_is_eighth(1)) << "C4h";
    EXPECT_TRUE(ninth_is_eighth(2)) << "DBh";
    EXPECT_TRUE(ninth_is_eighth(3)) << "C5h";
    EXPECT_TRUE(ninth_is_eighth(4)) << "DFh";
    EXPECT_TRUE(ninth_is_blank(5)) << "B3h is below C0h";
    EXPECT_TRUE(ninth_is_blank(6)) << "E0h is above DFh";
    EXPECT_TRUE(ninth_is_blank(7)) << "B0h, whose eighth column has pixels";
    // Two blank columns would also be equal, so this shows that the full block's ninth column
    // really has pixels.
    EXPECT_FALSE(ninth_is_blank(2));
    // If B0h had an empty eighth column, copying it would also leave the ninth blank and the check
    // above would prove nothing. 6 * 9 + 7 is that column in the seventh cell.
    bool eighth_has_pixels = false;
    for (int y = 0; y < 16; ++y) eighth_has_pixels = eighth_has_pixels || d.at(6 * 9 + 7, y) != kVga[0];
    EXPECT_TRUE(eighth_has_pixels) << "B0h should test the rule";
}

TEST(Png, TheBorderSurroundsTheScreenInTheBorderColour) {
    ScreenCells s = export_test::blank_screen();
    s.border = 4;
    // Blocks in opposite corners, each in its own colour, show that the screen is neither shifted
    // nor cut off by the border.
    export_test::put(s, 1, 1, "\xDB", 0x0A);
    export_test::put(s, 24, 80, "\xDB", 0x0B);
    const Decoded d = picture(s, 0, true);
    const int m = exporter::kBorderPixels;
    ASSERT_EQ(d.width, 640 + 2 * m);
    ASSERT_EQ(d.height, 384 + 2 * m);
    // Runs over the full width, corners included. Row m - 1 is the last border row above the
    // screen.
    for (int x = 0; x < d.width; ++x) {
        ASSERT_EQ(d.at(x, 0), kVga[4]);
        ASSERT_EQ(d.at(x, m - 1), kVga[4]);
        ASSERT_EQ(d.at(x, d.height - 1), kVga[4]);
    }
    // m - 1 and d.width - m are the border columns that touch the screen on its left and right.
    for (int y = 0; y < d.height; ++y) {
        ASSERT_EQ(d.at(m - 1, y), kVga[4]);
        ASSERT_EQ(d.at(d.width - m, y), kVga[4]);
    }
    // The first screen pixel lies m in from the top left, the last one m + 1 in from the far
    // edges, because coordinates start at 0.
    EXPECT_EQ(d.at(m, m), kVga[10]);
    EXPECT_EQ(d.at(d.width - m - 1, d.height - m - 1), kVga[11]);
}

TEST(Png, BlinkingCellsShowTheirGlyph) {
    ScreenCells s = export_test::blank_screen();
    // 9Eh is foreground 14 on background 1 with blink set. A still picture has to show the glyph,
    // so a pixel inside the block must have the foreground colour.
    export_test::put(s, 1, 1, "\xDB", 0x9E);
    const Decoded d = picture(s);
    EXPECT_EQ(d.at(3, 3), kVga[14]);
}

}  // namespace
