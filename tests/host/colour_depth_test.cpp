/*
 * Checks how the PC's sixteen colours become terminal codes. The path runs from COLORTERM and the
 * terminfo count to a depth, and from the depth to a set of codes indexed by PC colour, 0 to 15.
 * The two palettes are checked on single entries, since the 256-colour numbers come from matching
 * one against the other. The tests share no state and can run in any order.
 */
#include "host/colour_depth.h"

#include <gtest/gtest.h>

namespace {

using host::ColourDepth;

TEST(ColourDepth, DecidedFromColortermThenTerminfo) {
    struct Case {
        const char* colorterm;
        int colours;
        ColourDepth expected;
    };
    // A recognised COLORTERM wins over the count, so truecolor with 8 colours is still true
    // colour. Unset, empty or unknown values such as yes leave the count to decide, and a count
    // between two depths rounds down: 88 gives sixteen colours, 2 gives none.
    const Case cases[] = {
        {"truecolor", 8, ColourDepth::true_colour}, {"24bit", 256, ColourDepth::true_colour},
        {nullptr, 256, ColourDepth::c256},          {"", 256, ColourDepth::c256},
        {"yes", 0x10000, ColourDepth::c256},        {nullptr, 88, ColourDepth::c16},
        {nullptr, 16, ColourDepth::c16},            {nullptr, 8, ColourDepth::c8},
        {nullptr, 2, ColourDepth::none},            {nullptr, -1, ColourDepth::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::decide_colour_depth(c.colorterm, c.colours), c.expected)
            << (c.colorterm ? c.colorterm : "(unset)") << " " << c.colours;
}

TEST(ColourDepth, VgaPaletteHasBrownAndTheGreys) {
    EXPECT_EQ(host::kVgaPalette[6], (host::Rgb{0xAA, 0x55, 0x00}));
    EXPECT_EQ(host::kVgaPalette[7], (host::Rgb{0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(host::kVgaPalette[8], (host::Rgb{0x55, 0x55, 0x55}));
    EXPECT_EQ(host::kVgaPalette[14], (host::Rgb{0xFF, 0xFF, 0x55}));
}

TEST(ColourDepth, XtermPaletteEntries) {
    // A cube entry is 16 + 36r + 6g + b with levels 0 to 5: 130 is r 3, g 1, b 0. Greys start at
    // 232 with 08 and rise by ten, so 255 is 8 + 23 * 10 = 238, or EE.
    EXPECT_EQ(host::xterm256_rgb(16), (host::Rgb{0, 0, 0}));
    EXPECT_EQ(host::xterm256_rgb(130), (host::Rgb{0xAF, 0x5F, 0x00}));
    EXPECT_EQ(host::xterm256_rgb(231), (host::Rgb{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(host::xterm256_rgb(232), (host::Rgb{0x08, 0x08, 0x08}));
    EXPECT_EQ(host::xterm256_rgb(255), (host::Rgb{0xEE, 0xEE, 0xEE}));
}

// The numbers every writer that names colours by number takes: VGA's nearest among
// xterm's 256, and the ANSI colours (red and blue swapped from the PC's order), bright
// from 8 on.
TEST(ColourDepth, TheTerminalsNumbersForEachPcColour) {
    EXPECT_EQ(host::terminal_colours_256(),
              (std::array<int, 16>{16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231}));
    EXPECT_EQ(host::terminal_colours_16(), (std::array<int, 16>{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15}));
}

TEST(ColourDepth, CodesPerDepth) {
    struct Case {
        ColourDepth depth;
        int colour;
        const char* fg;
        const char* bg;
        bool bold;
    };
    // Sixteen colours use 30 or 90 plus the ANSI colour's low three bits, and ten more for a
    // background: PC 14 is ANSI 11, so 93 and 103. Eight colours move the bright bit into bold,
    // and without colours only the bold is left.
    const Case cases[] = {
        {ColourDepth::true_colour, 6, "38;2;170;85;0", "48;2;170;85;0", false},
        {ColourDepth::true_colour, 15, "38;2;255;255;255", "48;2;255;255;255", false},
        {ColourDepth::c256, 6, "38;5;130", "48;5;130", false},
        {ColourDepth::c256, 9, "38;5;63", "48;5;63", false},
        {ColourDepth::c16, 1, "34", "44", false},   // blue: PC 1 is ANSI 4
        {ColourDepth::c16, 4, "31", "41", false},   // red
        {ColourDepth::c16, 6, "33", "43", false},   // brown as dark yellow
        {ColourDepth::c16, 8, "90", "100", false},  // dark grey
        {ColourDepth::c16, 14, "93", "103", false},
        {ColourDepth::c8, 3, "36", "46", false},
        {ColourDepth::c8, 14, "33", "43", true},  // bright only through bold
        {ColourDepth::c8, 9, "34", "44", true},
        {ColourDepth::none, 12, "", "", true},
        {ColourDepth::none, 2, "", "", false},
    };
    for (const Case& c : cases) {
        const host::ColourCodes codes = host::colour_codes(c.depth);
        EXPECT_EQ(codes.fg[c.colour], c.fg) << static_cast<int>(c.depth) << " " << c.colour;
        EXPECT_EQ(codes.bg[c.colour], c.bg) << static_cast<int>(c.depth) << " " << c.colour;
        EXPECT_EQ(codes.fg_bold[c.colour], c.bold) << static_cast<int>(c.depth) << " " << c.colour;
    }
}

TEST(ColourDepth, OnlyEightColoursUseBold) {
    // These depths have separate codes for the bright colours, so bold would add nothing.
    for (const ColourDepth d : {ColourDepth::true_colour, ColourDepth::c256, ColourDepth::c16}) {
        const host::ColourCodes codes = host::colour_codes(d);
        for (int i = 0; i < 16; ++i) EXPECT_FALSE(codes.fg_bold[i]) << static_cast<int>(d) << " " << i;
    }
}

// Without colours every background but black is reverse video (of the border's colours
// dark grey is black, as the bright ones fall back to the low); with colours none is.
TEST(ColourDepth, OnlyATerminalWithoutColoursReverses) {
    for (const ColourDepth d : {ColourDepth::true_colour, ColourDepth::c256, ColourDepth::c16, ColourDepth::c8, ColourDepth::none}) {
        const host::ColourCodes codes = host::colour_codes(d);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(codes.bg_reverse[i], d == ColourDepth::none && i != 0 && i != 8) << static_cast<int>(d) << " " << i;
    }
}

}  // namespace
