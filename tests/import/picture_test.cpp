// A file read as a terminal shows it: every case's window against exact cells.
#include "import/picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/escaped.h"
#include "import_support.h"

namespace {

using importer::Encoding;
using importer::ReadOptions;
using import_test::esc;
using import_test::Span;
using testsupport::escaped;

// Feeds short byte strings to read_picture and compares the 24 by 80 window it returns with exact
// cells. The tests on colours, cursor moves, erasing and encodings are tables handed to check,
// which asks window_mismatch for the first cell that differs. The tests on extents and on files
// that are not text call read_picture directly, since they look at row and column counts or at an
// exception.
struct Case {
    const char* name;
    std::string input;
    std::vector<Span> spans;  // all other cells are blanks in `blank`
    ReadOptions options = {};
    std::uint8_t blank = 0x07;
};

// window_mismatch answers with an empty string on a match, so a failure prints the first differing
// cell beside the case's name and input. EXPECT rather than ASSERT lets the cases after a failed
// one still run.
void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const importer::Picture p = importer::read_picture(c.input, c.options);
        EXPECT_EQ(import_test::window_mismatch(p, c.spans, c.blank), "") << c.name << ": " << escaped(c.input);
    }
}

// The fields are encoding, ice, first row and first column of the window, in that order; rows and
// columns count from 1.
ReadOptions ice() { return ReadOptions{Encoding::automatic, true, 1, 1}; }
ReadOptions encoding(Encoding e) { return ReadOptions{e, false, 1, 1}; }

// An attribute holds the foreground in bits 0-2, intensity in bit 3, the background in bits 4-6
// and blink in bit 7. ANSI red, yellow and blue (1, 3, 4) are 4, 6 and 1 on a PC, so ~[1;33;44m
// gives foreground 6 plus 8 for bold on background 1: 0x1E.
TEST(ImportedPicture, SelectGraphicRendition) {
    // Where spans overlap, the later one counts: the reset case lays A in 0x0C over ABC in 0x07.
    // Grey 244 has level 128, which is 42 from the PC's 170 and 43 from its 85, hence 0x07. A
    // colour cut short leaves the one before it in force.
    check({
        {"plain text", "AB", {{1, 1, "AB", 0x07}}},
        {"bold and the eight colours", esc("~[1;33;44mA~[0;31mB~[37;40mC"), {{1, 1, "A", 0x1E}, {1, 2, "B", 0x04}, {1, 3, "C", 0x07}}},
        {"reset, with and without its 0", esc("~[1;31mA~[mB~[1;31m~[0mC"), {{1, 1, "ABC", 0x07}, {1, 1, "A", 0x0C}}},
        {"normal intensity: 22, and 2 (a PC has no faint)", esc("~[1;31mA~[22mB~[1m~[2mC"),
         {{1, 1, "A", 0x0C}, {1, 2, "BC", 0x04}}},
        {"blink on and off", esc("~[5mA~[25mB"), {{1, 1, "A", 0x87}, {1, 2, "B", 0x07}}},
        {"reverse on and off", esc("~[34;43m~[7mA~[27mB"), {{1, 1, "A", 0x16}, {1, 2, "B", 0x61}}},
        {"bright foregrounds stay bright after 22", esc("~[90mA~[91mB~[97mC~[22mD~[1;92mE"),
         {{1, 1, "A", 0x08}, {1, 2, "B", 0x0C}, {1, 3, "CD", 0x0F}, {1, 5, "E", 0x0A}}},
        {"bright backgrounds become their colours without intensity", esc("~[100mA~[101mB~[104mC~[103mD~[107mE"),
         {{1, 1, "A", 0x07}, {1, 2, "B", 0x47}, {1, 3, "C", 0x17}, {1, 4, "D", 0x67}, {1, 5, "E", 0x77}}},
        {"with --ice a bright background is the blink bit", esc("~[100mA~[101mB~[104mC~[103mD~[107mE"),
         {{1, 1, "A", 0x87}, {1, 2, "B", 0xC7}, {1, 3, "C", 0x97}, {1, 4, "D", 0xE7}, {1, 5, "E", 0xF7}}, ice()},
        {"the first 16 of 256 colours are the ANSI ones", esc("~[38;5;1mA~[38;5;9mB~[48;5;4mC~[48;5;12mD"),
         {{1, 1, "A", 0x04}, {1, 2, "B", 0x0C}, {1, 3, "CD", 0x1C}}},
        {"the cube and the greys, nearest", esc("~[38;5;196mA~[38;5;21mB~[38;5;244mC~[38;5;16mD~[48;5;231mE"),
         {{1, 1, "A", 0x04}, {1, 2, "B", 0x01}, {1, 3, "C", 0x07}, {1, 4, "D", 0x00}, {1, 5, "E", 0x70}}},
        {"true colour, nearest", esc("~[38;2;255;255;85mA~[48;2;0;0;170mB~[38;2;170;85;0mC~[48;2;250;250;250mD"),
         {{1, 1, "A", 0x0E}, {1, 2, "B", 0x1E}, {1, 3, "C", 0x16}, {1, 4, "D", 0x76}}},
        {"a bright true-colour background with --ice", esc("~[48;2;255;85;85mA~[48;2;0;0;0mB"),
         {{1, 1, "A", 0xC7}, {1, 2, "B", 0x07}}, ice()},
        {"colours cut short or out of range are none", esc("~[31m~[38;5mA~[38;2;1;2mB~[38;5;256mC~[38;2;300;0;0mD~[48;5;mE"),
         {{1, 1, "ABCDE", 0x04}}},
        {"codes after a colour are read on", esc("~[38;5;2;1mA~[48;2;0;170;0;5mB"), {{1, 1, "A", 0x0A}, {1, 2, "B", 0xAA}}},
        {"huge and missing parameters", esc("~[99999;31mA~[;1mB"), {{1, 1, "A", 0x04}, {1, 2, "B", 0x0F}}},
        {"default colours 39 and 49", esc("~[31;44mA~[39mB~[49mC"), {{1, 1, "A", 0x14}, {1, 2, "B", 0x17}, {1, 3, "C", 0x07}}},
        {"underline shows blue, concealed text nothing, as on a PC", esc("~[4mA~[0;8mB~[28mC"),
         {{1, 1, "A", 0x01}, {1, 2, "B", 0x00}, {1, 3, "C", 0x07}}},
        {"a private SGR is none", esc("~[31m~[>4;2mA"), {{1, 1, "A", 0x04}}},
    });
}

// Writing a character moves the cursor one to the right, which the relative moves must count in.
// From 10,10, A lands on 8,10; three rows down B lands on 11,11; four columns on C lands on 11,16;
// eight back from column 17 D lands on 11,9.
TEST(ImportedPicture, CursorMovesAndWrap) {
    const std::string x80(80, 'x');
    std::string long_line;
    // Since 26 does not divide 80, the wrapped rows begin with different letters (a, c and e), and
    // a row wrapped at the wrong column shows as a mismatch.
    for (int i = 0; i < 200; ++i) long_line += static_cast<char>('a' + i % 26);
    // The 80th character of a row leaves the wrap waiting: the next character carries it out,
    // while CR LF goes to the next row with no blank one between. In the clamping case the window
    // begins at row 2, so its row 24 is row 25, the screen's last. A tab from column 9, itself a
    // stop, goes on to 17.
    check({
        {"placement", esc("~[5;10HA~[2;3fB"), {{5, 10, "A", 0x07}, {2, 3, "B", 0x07}}},
        {"up, down, forward, back", esc("~[10;10H~[2AA~[3BB~[4CC~[8DD"),
         {{8, 10, "A", 0x07}, {11, 11, "B", 0x07}, {11, 16, "C", 0x07}, {11, 9, "D", 0x07}}},
        {"next and previous line, column, row", esc("~[5;5H~[2EA~[FB~[20GC~[3dD~[`E"),
         {{7, 1, "A", 0x07}, {6, 1, "B", 0x07}, {6, 20, "C", 0x07}, {3, 21, "D", 0x07}, {3, 1, "E", 0x07}}},
        {"save and restore, both ways", esc("~[3;3H~[sA~[10;10HB~[uC~7~[12;12HD~8E"),
         {{3, 3, "CE", 0x07}, {10, 10, "B", 0x07}, {12, 12, "D", 0x07}}},
        {"placement clamps at the screen's edge", esc("~[99;99HA"), {{24, 80, "A", 0x07}}, ReadOptions{Encoding::automatic, false, 2, 1}},
        {"wrap past column 80", esc("~[1;79HABC"), {{1, 79, "AB", 0x07}, {2, 1, "C", 0x07}}},
        {"a full line then CR LF takes one row", x80 + "\r\nY", {{1, 1, x80, 0x07}, {2, 1, "Y", 0x07}}},
        {"a line longer than 80", long_line,
         {{1, 1, long_line.substr(0, 80), 0x07}, {2, 1, long_line.substr(80, 80), 0x07}, {3, 1, long_line.substr(160), 0x07}}},
        {"a line feed alone begins a line, as a text file is printed", "AB\nC\r\nD\rE",
         {{1, 1, "AB", 0x07}, {2, 1, "C", 0x07}, {3, 1, "E", 0x07}}},
        {"wrap off", esc("~[?7l") + x80 + "yz", {{1, 1, std::string(79, 'x') + "z", 0x07}}},
        {"backspace", "AB\bC", {{1, 1, "AC", 0x07}}},
        {"tabs to every eighth column", "A\tB\tC\r\n12345678\tX\r\n" + esc("~[3;78H\tY"),
         {{1, 1, "A", 0x07}, {1, 9, "B", 0x07}, {1, 17, "C", 0x07}, {2, 1, "12345678", 0x07}, {2, 17, "X", 0x07}, {3, 80, "Y", 0x07}}},
    });
}

// Erased cells take the current attribute, which is why columns 4-80 of the third row (77 cells)
// come out as 0x47 after ~[41m. Erasing up to the cursor takes in the cursor's own cell: from
// column 4, A to D go and EFGH stays.
TEST(ImportedPicture, ErasingAndSkippedSequences) {
    // Clearing the whole display also sends the cursor home, so A lands on 1,1 though the cursor
    // stood at 5,5.
    check({
        {"erase in line 1, 2 and 0",
         esc("ABCDEFGH~[1;4H~[1K~[2;1HABCDEFGH~[2;4H~[2K~[3;1HABCDEFGH~[3;4H~[41m~[0K"),
         {{1, 5, "EFGH", 0x07}, {3, 1, "ABC", 0x07}, {3, 4, std::string(77, ' '), 0x47}}},
        {"erase in display 1", esc("AAAA~[2;1HBBBB~[3;1HCCCC~[2;3H~[1J"), {{2, 4, "B", 0x07}, {3, 1, "CCCC", 0x07}}},
        {"erase in display 0", esc("AAAA~[2;1HBBBB~[3;1HCCCC~[2;3H~[J"), {{1, 1, "AAAA", 0x07}, {2, 1, "BB", 0x07}}},
        {"erase characters", esc("ABCDEFGH~[1;3H~[2X"), {{1, 1, "AB  EFGH", 0x07}}},
        {"clear in the current colour", esc("XYZ~[5;5H~[44m~[2JA"), {{1, 1, "A", 0x17}}, {}, 0x17},
        {"strings, charsets, modes and unknown sequences are skipped whole",
         esc("A~]0;title~\\B~]8;;http://example.com~\\C~[?25lD~(BE~[>4;2mF~[1 qG~[6nH~P1$r~\\I~[5;6r ~[2;3;4tJ~[12zK"),
         {{1, 1, "ABCDEFGHI JK", 0x07}}},
        {"a string ended by BEL", esc("~]2;x\aY"), {{1, 1, "Y", 0x07}}},
        {"a string broken off by a line end", esc("~]0;never closed\nZ"), {{2, 1, "Z", 0x07}}},
    });
}

TEST(ImportedPicture, Encodings) {
    const std::string both = "\xe2\x96\x88\xe2\x96\x88";  // UTF-8 "██", or code page 437 "Γûê" twice
    // Some literals are split because a hex escape would swallow a following letter such as c or d
    // as one more digit. A combining mark changes the letter already drawn: after 79 x's the e
    // fills column 80, the mark must turn that cell into 0x82 without wrapping, and f is what
    // wraps.
    check({
        {"UTF-8 box lines, rounded and heavy ones as the light", "┌─┐╭━╮\n│é│┃x┃\n└─┘╰━╯",
         {{1, 1, "\xda\xc4\xbf\xda\xc4\xbf", 0x07}, {2, 1, "\xb3\x82\xb3\xb3x\xb3", 0x07}, {3, 1, "\xc0\xc4\xd9\xc0\xc4\xd9", 0x07}}},
        {"UTF-8 Latin text", "Ünïcödé — “quotes” ½ ß ñ", {{1, 1, "\x9an\x8b" "c\x94" "d\x82 - \"quotes\" \xab \xe1 \xa4", 0x07}}},
        {"wide characters take two cells", "日本X", {{1, 1, "? ? X", 0x07}}},
        {"marks and the byte order mark take none", "\xef\xbb\xbf" "q\xcc\x81X\xcc\x88", {{1, 1, "qX", 0x07}}},
        {"decomposed letters as those of code page 437", "e\xcc\x81" "A\xcc\x8a" "n\xcc\x83" "e\xcc\x81\xcc\x81 u\xcc\x88",
         {{1, 1, "\x82\x8f\xa4\x82 \x81", 0x07}}},
        {"and in the last column, a wrap waiting", std::string(79, 'x') + "e\xcc\x81" "f",
         {{1, 1, std::string(79, 'x') + "\x82", 0x07}, {2, 1, "f", 0x07}}},
        {"control characters take no cell in UTF-8, BEL none either", "é\x01\x7f" "X\xc2\x9bY\x0c\x07Z", {{1, 1, "\x82XYZ", 0x07}}},
        {"code page 437 control bytes are glyphs, BEL too", "\x01\x02\x07\x0c\x19X", {{1, 1, "\x01\x02\x07\x0c\x19X", 0x07}}},
        {"valid UTF-8 with multi-byte characters reads as UTF-8", both, {{1, 1, "\xdb\xdb", 0x07}}},
        {"the same bytes read as code page 437 when asked", both, {{1, 1, both, 0x07}}, encoding(Encoding::cp437)},
        {"bytes that are no UTF-8 read as code page 437", "\xb0\xb1\xb2\xdb", {{1, 1, "\xb0\xb1\xb2\xdb", 0x07}}},
        {"UTF-8 asked for: what is no UTF-8 is ?", "A\xb0" "B", {{1, 1, "A?B", 0x07}}, encoding(Encoding::utf8)},
        {"a character cut off at the end: one ?", "A\xe2\x96", {{1, 1, "A?", 0x07}}, encoding(Encoding::utf8)},
        {"a character broken off by a sequence", esc("A\xe2\x96~[1;31mB"), {{1, 1, "A?", 0x07}, {1, 3, "B", 0x0C}},
         encoding(Encoding::utf8)},
        {"1Ah ends the text", "AB\x1a" "CD", {{1, 1, "AB", 0x07}}},
    });
}

TEST(ImportedPicture, TheWindowAndTheExtents) {
    std::string thirty;
    for (int i = 1; i <= 30; ++i) thirty += "line " + std::to_string(i) + "\r\n";
    const importer::Picture p = importer::read_picture(thirty, ReadOptions{Encoding::automatic, false, 7, 1});
    std::vector<Span> lines;
    for (int r = 1; r <= 24; ++r) lines.push_back({r, 1, "line " + std::to_string(r + 6), 0x07});
    EXPECT_EQ(import_test::window_mismatch(p, lines), "");
    EXPECT_EQ(p.rows, 30);
    EXPECT_EQ(p.drawn_cols, 7);

    // The text ends on a row of its own; what a new line scrolled in, blank, is none.
    EXPECT_EQ(importer::read_picture(esc("~[44mA\r\n~[30;40m\r\n\r\n"), {}).rows, 1);
    EXPECT_EQ(importer::read_picture(esc("A\r\n~[44m \r\n"), {}).rows, 2) << "a blue blank is drawn";
    EXPECT_EQ(importer::read_picture("", {}).rows, 0);
    // Rows that scrolled away count, drawn on or not.
    EXPECT_EQ(importer::read_picture(std::string(40, '\n') + "x", {}).rows, 41);

    // Seventy blanks and sixteen characters make 86 cells. The digits fill columns 71-80, which a
    // window from column 61 shows at its columns 11-20; abcdef wraps to columns 1-6 of row 2.
    const importer::Picture wide = importer::read_picture(std::string(70, ' ') + "0123456789abcdef", ReadOptions{Encoding::automatic, false, 1, 61});
    EXPECT_EQ(import_test::window_mismatch(wide, {{1, 11, "0123456789", 0x07}}), "")
        << "80 columns: the line wraps, its end left of the window";
    // The extents are those of the whole picture, not of the window.
    EXPECT_EQ(wide.drawn_cols, 80);
    EXPECT_EQ(importer::read_picture("@ @@", {}).at_signs, 3);
}

TEST(ImportedPicture, NotText) {
    EXPECT_THROW(importer::read_picture(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {}), importer::ImportError);
    // This NUL is at index 4095, the last of the first 4096 bytes; the one in the next case is at
    // index 4096, just past them.
    EXPECT_THROW(importer::read_picture(std::string(4095, 'a') + '\0', {}), importer::ImportError);
    EXPECT_NO_THROW(importer::read_picture(std::string(4096, 'a') + '\0', {})) << "past the first 4 KB a NUL is a glyph";
}

}  // namespace
