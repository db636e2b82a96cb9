// The ansi and text formats byte for byte, and the ansi output read back by a terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/ansi.h"
#include "export/text.h"
#include "export_support.h"
#include "pc/charset.h"
#include "vterm_screen.h"

namespace {

using exporter::ScreenCells;
using host::ColourDepth;

// A run of text in one attribute, from a column counted from 1. The text is a std::string because
// some designs hold 00h.
struct Put {
    int col;
    std::string cp437;
    std::uint8_t attr;
};

// One design and what both formats make of its first row. The depth matters for ansi only, as the
// text format has no colours.
struct Case {
    const char* what;
    std::vector<Put> row1;
    ColourDepth depth;
    std::string ansi;  // row 1, without its ESC[0m and new line
    std::string text;  // row 1, without its new line
};

// Row 1 of each design; the 23 rows under it are blank in 07h.
const std::vector<Case> kCases = {
    {"low foreground", {{1, "A", 0x01}}, ColourDepth::true_colour, "\x1b[0;38;2;0;0;170;48;2;0;0;0mA", "A"},
    {"bright foreground", {{1, "A", 0x0C}}, ColourDepth::true_colour, "\x1b[0;38;2;255;85;85;48;2;0;0;0mA", "A"},
    {"background", {{1, "A", 0x27}}, ColourDepth::true_colour, "\x1b[0;38;2;170;170;170;48;2;0;170;0mA", "A"},
    {"brown foreground", {{1, "A", 0x06}}, ColourDepth::true_colour, "\x1b[0;38;2;170;85;0;48;2;0;0;0mA", "A"},
    {"brown background", {{1, "A", 0x60}}, ColourDepth::true_colour, "\x1b[0;38;2;0;0;0;48;2;170;85;0mA", "A"},
    {"blink on, then off", {{1, "A", 0x8F}, {2, "B", 0x0F}}, ColourDepth::true_colour,
     "\x1b[0;38;2;255;255;255;48;2;0;0;0;5mA\x1b[25mB", "AB"},
    {"256: grey, brown, dark grey, blue", {{1, "A", 0x07}, {2, "B", 0x06}, {3, "C", 0x08}, {4, "D", 0x1F}},
     ColourDepth::c256, "\x1b[0;38;5;248;48;5;16mA\x1b[38;5;130mB\x1b[38;5;240mC\x1b[38;5;231;48;5;19mD", "ABCD"},
    {"16: brown is dark yellow, bright is 90..97", {{1, "A", 0x06}, {2, "B", 0x0E}, {3, "C", 0x1F}, {4, "D", 0x8C}},
     ColourDepth::c16, "\x1b[0;33;40mA\x1b[93mB\x1b[97;44mC\x1b[91;40;5mD", "ABCD"},
    {"16: brown background", {{1, "A", 0x61}}, ColourDepth::c16, "\x1b[0;34;43mA", "A"},
    {"a glyph from every range of code page 437",
     {{1, std::string("\x00\x01\x0A\x0D\x1B\x1F !~\x7F\x80\x9B\xAF\xB0\xB3\xC9\xDB\xDF\xE0\xFE\xFF", 22), 0x07}},
     ColourDepth::true_colour,
     "\x1b[0;38;2;170;170;170;48;2;0;0;0m"
     " \u263A\u25D9\u266A\u2190\u25BC !~\u2302\u00C7\u00A2\u00BB\u2591\u2502\u2554\u2588\u2580\u03B1\u25A0\u00A0",
     " \u263A\u25D9\u266A\u2190\u25BC !~\u2302\u00C7\u00A2\u00BB\u2591\u2502\u2554\u2588\u2580\u03B1\u25A0\u00A0"},
    {"a run in one colour gets one sequence", {{1, "AB", 0x1F}, {3, "CD  ", 0x1E}}, ColourDepth::true_colour,
     "\x1b[0;38;2;255;255;255;48;2;0;0;170mAB\x1b[38;2;255;255;85mCD  ", "ABCD"},
    {"blanks in 07h inside a row stay, at its end they go", {{1, "A", 0x07}, {5, "B", 0x07}},
     ColourDepth::true_colour, "\x1b[0;38;2;170;170;170;48;2;0;0;0mA   B", "A   B"},
    {"00h at the end is a blank too", {{1, std::string("Hi\0\0", 4), 0x07}}, ColourDepth::true_colour,
     "\x1b[0;38;2;170;170;170;48;2;0;0;0mHi", "Hi"},
    {"trailing blanks in another colour stay", {{1, "Hi ", 0x07}, {4, "  ", 0x17}}, ColourDepth::true_colour,
     "\x1b[0;38;2;170;170;170;48;2;0;0;0mHi \x1b[48;2;0;0;170m  ", "Hi"},
    {"a row that ends at column 80", {{80, "Z", 0x07}}, ColourDepth::true_colour,
     "\x1b[0;38;2;170;170;170;48;2;0;0;0m" + std::string(79, ' ') + "Z", std::string(79, ' ') + "Z"},
    {"an empty row", {}, ColourDepth::true_colour, "", ""},
};

TEST(AnsiAndText, ExactBytesOfSmallDesigns) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ScreenCells s = export_test::blank_screen();
        // Later runs are put over earlier ones, and columns that no run reaches keep the blank in
        // 07h.
        for (const Put& p : c.row1) export_test::put(s, 1, p.col, p.cp437, p.attr);
        std::string ansi = c.ansi + "\x1b[0m\n", text = c.text + "\n";
        // Blank rows are not left out: in ansi they are a reset and a new line, in text a new
        // line, so both outputs have 24 lines.
        for (int r = 2; r <= 24; ++r) {
            ansi += "\x1b[0m\n";
            text += "\n";
        }
        // An attribute splits into foreground (bits 0 to 3), background (bits 4 to 6) and blink
        // (bit 7): 27h is colour 7 on colour 2, so 170;170;170 on 0;170;0.
        EXPECT_EQ(exporter::to_ansi(s, c.depth), ansi);
        // The text format drops trailing blanks of any colour, where ansi keeps those that show a
        // background: "Hi" followed by blanks in 17h is just "Hi" here.
        EXPECT_EQ(exporter::to_text(s), text);
    }
}

TEST(AnsiAndText, EveryRowStandsAlone) {
    // A row begins from a reset and gives its colours again, so `head -n`, grep or a
    // row shown alone keeps them.
    ScreenCells s = export_test::blank_screen();
    export_test::put(s, 1, 1, "ab", 0x1E);
    // The same attribute as in row 1, so a writer that carried the colours over the line end would
    // leave out the second sequence and fail.
    export_test::put(s, 2, 1, "cd", 0x1E);
    const std::string ansi = exporter::to_ansi(s, ColourDepth::c16);
    // A row is 17 bytes: 10 for the colours, 2 for the letters, 4 for the reset and the new line.
    // Two rows make 34.
    EXPECT_EQ(ansi.substr(0, 34), "\x1b[0;93;44mab\x1b[0m\n\x1b[0;93;44mcd\x1b[0m\n");
}

// A design of every character and every Attribute, all over the screen.
ScreenCells everything() {
    ScreenCells s;
    for (int i = 0; i < 24 * 80; ++i) {
        const int row = i / 80 + 1, col = i % 80 + 1;
        // The casts keep the low 8 bits. As 7 is odd, i * 7 + 3 goes through all 256 characters in
        // 256 cells, and i through all 256 attributes; the 1920 cells hold seven and a half such
        // rounds.
        s.set(row, col, pc::Cell{static_cast<std::uint8_t>(i * 7 + 3), static_cast<std::uint8_t>(i)});
    }
    // Rows that end in blanks of the default colour, which are left out.
    export_test::put(s, 5, 70, std::string(11, ' '), 0x07);
    // Row 9 becomes blank throughout. Apart from it and row 5, the cell in column 80 has Fh as its
    // low four bits, so no other row ends in blanks of 07h and the number of dropped cells is
    // known.
    export_test::put(s, 9, 1, std::string(80, ' '), 0x07);
    return s;
}

std::string as_the_tty_sends_it(const std::string& out) {
    // The terminal driver turns each new line into CR LF (onlcr).
    std::string s;
    for (const char ch : out) {
        // Without the CR a line feed would only move down, and the next row would start in the
        // column where this one ended.
        if (ch == '\n') s += '\r';
        s += ch;
    }
    return s;
}

// Indexed by PC colour. Brown, colour 6, is 130, as in the 256-colour design above.
constexpr std::array<int, 16> kNearest256 = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
// The PC has blue in bit 0 and red in bit 2, ANSI the other way round, so the two bits change
// places: 1 becomes 4, 3 becomes 6, and 2 and 5 stay.
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

TEST(AnsiAndText, ATerminalShowsTheDesignsGlyphsAndColours) {
    const ScreenCells s = everything();
    for (const ColourDepth depth : {ColourDepth::true_colour, ColourDepth::c256, ColourDepth::c16}) {
        SCOPED_TRACE(static_cast<int>(depth));
        // One row more than the design: the new line after row 24 would scroll a terminal of 24
        // rows and push row 1 out before it is read.
        tp::VtermScreen term(25, 80);
        term.feed(as_the_tty_sends_it(exporter::to_ansi(s, depth)));
        // Also shows that full rows did not wrap: an extra line after column 80 would scroll the
        // terminal and shift the glyphs.
        EXPECT_EQ(term.cursor().row, 25) << "24 rows, each ended by a new line";
        EXPECT_EQ(term.cursor().col, 1);
        int checked = 0;
        for (int r = 1; r <= 24; ++r) {
            for (int c = 1; c <= 80; ++c) {
                const pc::Cell cell = s.at(r, c);
                const tp::CellView v = term.cell(r, c);
                // Must match the blanks that everything() puts in: 11 cells at the end of row 5
                // and the whole of row 9. They were not written, so the terminal still has its own
                // background there.
                const bool dropped = (r == 5 && c >= 70) || r == 9;
                SCOPED_TRACE("row " + std::to_string(r) + " col " + std::to_string(c));
                if (dropped) {
                    EXPECT_TRUE(v.default_bg && v.glyph == U' ');
                    continue;
                }
                // Character 00h is expected as a space, the blank that it shows as.
                const char32_t glyph = cell.ch == 0 ? U' ' : pc::kCp437[cell.ch];
                ASSERT_EQ(v.glyph, glyph);
                const int fg = cell.attr & 0x0F, bg = (cell.attr >> 4) & 0x07;
                ASSERT_EQ(v.blink, (cell.attr & 0x80) != 0);
                // Bright colours have codes of their own here. Bold would change the weight of the
                // glyph as well.
                ASSERT_FALSE(v.bold);
                if (depth == ColourDepth::true_colour) {
                    ASSERT_EQ(v.fg, (tp::Colour{export_test::kVga[fg].r, export_test::kVga[fg].g, export_test::kVga[fg].b}));
                    ASSERT_EQ(v.bg, (tp::Colour{export_test::kVga[bg].r, export_test::kVga[bg].g, export_test::kVga[bg].b}));
                } else if (depth == ColourDepth::c256) {
                    ASSERT_EQ(v.fg_index, kNearest256[fg]);
                    ASSERT_EQ(v.bg_index, kNearest256[bg]);
                } else {
                    // The bright half is 8 further on: 0Eh gives kAnsiOfPc[6] + 8 = 11, which
                    // ESC[93m selects. Backgrounds have three bits and stay below 8.
                    ASSERT_EQ(v.fg_index, kAnsiOfPc[fg & 7] + (fg >= 8 ? 8 : 0));
                    ASSERT_EQ(v.bg_index, kAnsiOfPc[bg]);
                }
                ++checked;
            }
        }
        // 1829 cells, so the loop cannot pass by having skipped more than the blanks that were
        // dropped.
        EXPECT_EQ(checked, 24 * 80 - 11 - 80);
    }
}

TEST(AnsiAndText, NoCursorMovementOnlyColours) {
    const std::string out = exporter::to_ansi(everything(), ColourDepth::true_colour);
    // From an ESC on, only '[', digits or semicolons and a final 'm' are let through; a cursor
    // movement ends in another letter and fails.
    for (std::size_t i = out.find('\x1b'); i != std::string::npos; i = out.find('\x1b', i + 1)) {
        ASSERT_LT(i + 1, out.size());
        ASSERT_EQ(out[i + 1], '[') << "at byte " << i;
        std::size_t j = i + 2;
        while (j < out.size() && (std::isdigit(static_cast<unsigned char>(out[j])) || out[j] == ';')) ++j;
        ASSERT_LT(j, out.size());
        ASSERT_EQ(out[j], 'm') << "a sequence other than a colour at byte " << i;
    }
    for (const char ch : out) {
        // As a signed char the bytes of UTF-8 glyphs would be negative and count as below 20h.
        const auto b = static_cast<unsigned char>(ch);
        ASSERT_FALSE(b < 0x20 && b != '\n' && b != 0x1B) << "a control byte " << int(b) << " in the output";
    }
}

}  // namespace
