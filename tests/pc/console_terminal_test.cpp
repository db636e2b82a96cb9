// The console driver reading as a terminal does, on a screen of its own: the width it
// is given, the rows that scroll off its top, UTF-8 and sequences cut anywhere between
// writes. (What it draws for each sequence: tests/import, against exact cells.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/escaped.h"
#include "pc/console.h"
#include "pc/terminal_console.h"
#include "pc/text_buffer.h"
#include "tests/pc/ignored_sequences.h"

namespace {

using ignored_sequences::esc;
using testsupport::escaped;

struct Rig {
    explicit Rig(int width, pc::TerminalReading reading = {true, false})
        : screen(width), console(screen, reading, [this](std::span<const std::uint8_t> row) {
              std::string text;
              for (std::size_t i = 0; i < row.size(); i += 2) text += static_cast<char>(row[i]);
              scrolled.push_back(text);
          }) {}
    std::string row_text(int r) const {
        std::string text;
        for (int c = 1; c <= screen.cols; ++c) text += static_cast<char>(screen.cell(r, c).ch);
        return text;
    }
    pc::TextBuffer screen;
    std::vector<std::string> scrolled;
    pc::TerminalConsole console;
};

TEST(TerminalReading, PiecesOfAnySizeReadAsOne) {
    const std::string inputs[] = {
        esc("caf\xc3\xa9 \xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90 \xe6\x97\xa5 e\xcc\x81~[38;5;196mr~[48;2;0;0;170mb~[0m\tt\r\n"),
        esc("~]0;a title~\\x~(By~[>4;2mz~7~[5;5H~8w~[1 q\xf0\x9f\x98\x80!"),
        esc("\xe2\x96~[31m\xe2\x96\x88\xc3"),
        std::string(78, 'x') + "a\xcc\x88" "e\xcc\x81\xcc\x81" "f",  // the letter in the last column, a wrap waiting
    };
    for (const std::string& input : inputs) {
        Rig whole(80);
        whole.console.write(input);
        whole.console.finish();
        for (std::size_t k = 1; k < input.size(); ++k) {
            Rig split(80);
            split.console.write(std::string_view(input).substr(0, k));
            split.console.write(std::string_view(input).substr(k));
            split.console.finish();
            EXPECT_TRUE(std::ranges::equal(split.screen.cells(), whole.screen.cells())) << "split at " << k << ": " << escaped(input);
            EXPECT_EQ(split.screen.cursor_col, whole.screen.cursor_col) << k;
            EXPECT_EQ(split.console.attribute(), whole.console.attribute()) << k;
        }
    }
}

// A mark in a later write than its letter joins it also where the letter wrapped and
// scrolled into the very cell the cursor was on: the last row of a screen one column
// wide.
TEST(TerminalReading, AMarkJoinsItsLetterAfterAWrapInPlace) {
    for (const int rows : {1, 24, 30}) {
        const std::string input = std::string(static_cast<std::size_t>(rows), 'x') + "e\xcc\x81";
        Rig whole(1), bytes(1);
        whole.console.write(input);
        for (const char c : input) bytes.console.write(std::string_view(&c, 1));
        EXPECT_EQ(whole.screen.cell(std::min(rows + 1, 25), 1).ch, 0x82) << rows << " rows before it: e and U+0301 are \u00e9";
        EXPECT_TRUE(std::ranges::equal(bytes.screen.cells(), whole.screen.cells())) << rows;
        EXPECT_EQ(bytes.scrolled, whole.scrolled) << rows;
    }
}

TEST(TerminalReading, TheScreensWidth) {
    Rig narrow(40);
    // The 45 letters fill row 1 and put five on row 2. From column 38 the next eight-column tab
    // stop would be 41, beyond the screen, so the tab ends at 40. The placement at 99;99 is
    // clamped to 25,40.
    narrow.console.write(std::string(45, 'a') + esc("~[3;38H\tT~[99;99HZ"));
    EXPECT_EQ(narrow.row_text(1), std::string(40, 'a'));
    EXPECT_EQ(narrow.row_text(2), "aaaaa" + std::string(35, ' '));
    EXPECT_EQ(narrow.screen.cell(3, 40).ch, 'T') << "the last tab stop is the last column";
    EXPECT_EQ(narrow.screen.cell(25, 40).ch, 'Z');

    Rig wide(132);
    // Column 132 can be addressed without being clamped to 80. The 100 letters leave columns 101
    // to 131 blank, which are the 31 spaces before the X.
    wide.console.write(std::string(100, 'b') + esc("~[1;132HX"));
    EXPECT_EQ(wide.row_text(1), std::string(100, 'b') + std::string(31, ' ') + "X");
    EXPECT_EQ(wide.screen.cursor_row, 1) << "a wrap waits in column 132";
}

TEST(TerminalReading, RowsThatScrollOffTheTop) {
    Rig rig(10);
    std::string lines;
    for (int i = 1; i <= 27; ++i) lines += "line " + std::to_string(i) + "\r\n";
    rig.console.write(lines);
    // Of the 27 line feeds, the first 24 bring the cursor to row 25 and the last three scroll, so
    // three rows leave. Each is handed over at the full width of 10, blanks included.
    EXPECT_EQ(rig.scrolled, (std::vector<std::string>{"line 1    ", "line 2    ", "line 3    "}));
    EXPECT_EQ(rig.row_text(1), "line 4    ");
    EXPECT_EQ(rig.row_text(24), "line 27   ");
}

// Far more rows than the screen's store holds at once, in colours and with the cursor
// moved up and back: each row scrolls off whole and once, in its order.
TEST(TerminalReading, RowsScrollOffPastTheEndOfTheStore) {
    for (const int width : {10, 80, 1024}) {
        Rig rig(width);
        // Enough to pass the end of a store of 256 KiB of rows twice and more.
        const int kLines = std::max(3000, 3 * (256 << 10) / (2 * width));
        const std::string mark = "~[5A~[" + std::to_string(width - 1) + "GX~[5B";
        std::string lines;
        for (int i = 1; i <= kLines; ++i)
            lines += esc(i % 3 == 0 ? "~[44m" : "~[0m") + std::to_string(i) + esc(i > 25 && i % 7 == 0 ? mark : "") + "\r\n";
        rig.console.write(lines);
        ASSERT_EQ(rig.scrolled.size(), static_cast<std::size_t>(kLines - 24)) << width;
        int wrong = 0;
        for (int j = 1; j <= kLines - 24; ++j) {
            // Line j + 5 marked line j five rows above it.
            std::string want = std::to_string(j);
            want += std::string(static_cast<std::size_t>(width - 1) - want.size() - 1, ' ');
            want += (j + 5) > 25 && (j + 5) % 7 == 0 ? "X " : "  ";
            if (rig.scrolled[static_cast<std::size_t>(j - 1)] != want && ++wrong < 5)
                ADD_FAILURE() << width << ": row " << j << " scrolled off as '" << rig.scrolled[static_cast<std::size_t>(j - 1)] << "'";
        }
        EXPECT_EQ(wrong, 0) << width;
        const auto colour = [](int line) { return line % 3 == 0 ? 0x17 : 0x07; };
        EXPECT_EQ(rig.row_text(24).substr(0, std::to_string(kLines).size()), std::to_string(kLines)) << width;
        EXPECT_EQ(rig.screen.cell(24, 1).attr, colour(kLines)) << width;
        EXPECT_EQ(rig.screen.cell(23, 1).attr, colour(kLines - 1)) << width;
        EXPECT_EQ(rig.screen.cell(25, width), (pc::Cell{' ', static_cast<std::uint8_t>(colour(kLines))}))
            << width << ": blank in the colour of the line feed";
    }
}

// What both readings know they read alike: a code page 437 stream of the PC driver's
// own bytes and sequences gives the terminal's reading the cells and cursor of the PC's.
TEST(TerminalReading, ThePCsOwnStreamReadsAsThePCReadsIt) {
    std::string all_glyphs;
    for (int b = 0x20; b < 0x100; ++b) all_glyphs += static_cast<char>(b);
    const std::string input = esc("A\x01\x02\x19" "B~[1;44mC~[5;5H\xdb\xb0~[0;7m~[KD~[2;3HE\r\nF\bG~[3A~[10C~[sH~[u~[1;33;41mI") +
                              all_glyphs + esc("~[24;1H") + std::string(81, 'w') + "\r\n" + "last";
    Rig terminal(80, pc::TerminalReading{false, false});
    terminal.console.write(input);
    pc::Video video;
    pc::Console pc_console(video, {});
    pc_console.write(input);
    for (int r = 1; r <= pc::kRows; ++r)
        for (int c = 1; c <= pc::kCols; ++c) ASSERT_EQ(terminal.screen.cell(r, c), video.cell(r, c)) << r << "," << c;
    EXPECT_EQ(terminal.screen.cursor_row, video.cursor_row);
    EXPECT_EQ(terminal.screen.cursor_col, video.cursor_col);
    EXPECT_EQ(terminal.console.attribute(), pc_console.attribute());
}

}  // namespace
