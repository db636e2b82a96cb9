/*
 * Checks how one line of text becomes a field definition and how a whole list of such lines is
 * read from disk. The text helpers are tested by themselves too, because the numbers of a line are
 * taken one after another from the front of a string that shrinks with each call. The file tests
 * write raw bytes to a temporary folder and read them back in text mode, so line ends and the 1Ah
 * mark are covered as well.
 */
#include "formrun/field_list.h"

#include <gtest/gtest.h>

#include "pc/dosfile.h"
#include "screen/text_util.h"
#include "common/temp_folder.h"

namespace {

struct LineCase {
    const char* name;
    std::string line;
    int row, column, length, attribute;
};

// A number is cut at a blank or after four characters, whichever comes first. "12345 6 7 8" gives
// 1234, then the left-over "5" becomes the column, 6 the length and 7 the attribute; the 8 is not
// used. In "5\t10 8 30" the first four characters are "5\t10", which read as 5, so the 10 is lost
// and the attribute is 0.
TEST(FieldLine, NumbersAreTakenFromAtMostFourCharacters) {
    const LineCase cases[] = {
        {"as the painter writes it", "5 10 8 30 \x1b[1;33;44m", 5, 10, 8, 30},
        {"several blanks", "5   10    8  30", 5, 10, 8, 30},
        {"a leading blank reads 0 first", " 5 10 8 30", 0, 5, 10, 8},
        {"a tab is no separator", "5\t10 8 30", 5, 8, 30, 0},
        {"a tab before a number is skipped", "\t7 1 2 3", 7, 1, 2, 3},
        {"five digits are cut after four", "12345 6 7 8", 1234, 5, 6, 7},
        {"a colour text after the numbers", "24 73 8 143 \x1b[1;5;37;40m", 24, 73, 8, 143},
        {"the colour text shifts when a number is missing", "5 10 8", 5, 10, 8, 0},
        {"an empty line", "", 0, 0, 0, 0},
        {"signs", "-3 +7 -0 +1", -3, 7, 0, 1},
        {"the attribute keeps its low 8 bits", "1 1 1 999", 1, 1, 1, 999 & 0xFF},
        {"garbage", "row col len at", 0, 0, 0, 0},
        {"digits then letters", "5x 9y9 10 7", 5, 9, 10, 7},
    };
    for (const auto& c : cases) {
        const formrun::FieldDef f = formrun::parse_field_line(c.line);
        EXPECT_EQ(f.row, c.row) << c.name;
        EXPECT_EQ(f.column, c.column) << c.name;
        EXPECT_EQ(f.length, c.length) << c.name;
        EXPECT_EQ(f.attribute, c.attribute) << c.name;
    }
}

// The low four bits pick the foreground, the next three the background, and 80h blinks. 30 is 1Eh:
// bright yellow (bold, 33) on blue (44). 129 is 81h: foreground 1 comes out as underline plus
// blue.
TEST(FieldLine, ColourIsTheSeparateStyleTextOfTheAttribute) {
    EXPECT_EQ(formrun::parse_field_line("5 10 8 30").colour, "\x1b[1m\x1b[33m\x1b[44m");
    EXPECT_EQ(formrun::parse_field_line("1 1 1 7").colour, "\x1b[0m\x1b[37m\x1b[40m");
    EXPECT_EQ(formrun::parse_field_line("1 1 1 129").colour, "\x1b[0m\x1b[4m\x1b[5m\x1b[34m\x1b[40m");
    EXPECT_EQ(formrun::parse_field_line("").colour, "\x1b[0m\x1b[30m\x1b[40m");
}

TEST(TextUtil, StripLeadingBlanksRemovesBlanksOnly) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"   ", ""}, {"  a b ", "a b "}, {"\t x", "\t x"}, {"x  ", "x  "},
    };
    for (const auto& [in, out] : cases) {
        std::string s = in;
        screen::strip_leading_blanks(s);
        EXPECT_EQ(s, out) << '"' << in << '"';
    }
}

// The string is changed in place, so each check depends on the calls before it. The blank that
// ends a number goes with it, which is why "78" and not " 78" is left after 56.
TEST(TextUtil, TakeFieldNumberLeavesTheRestAtTheStart) {
    std::string line = "123456 78";
    EXPECT_EQ(screen::take_field_number(line), 1234);
    EXPECT_EQ(line, "56 78");
    EXPECT_EQ(screen::take_field_number(line), 56);
    EXPECT_EQ(line, "78");
    EXPECT_EQ(screen::take_field_number(line), 78);
    EXPECT_EQ(line, "");
    EXPECT_EQ(screen::take_field_number(line), 0);
}

struct CellsCase {
    int row, column, length;
    std::size_t cells;
};

// A field is clipped on the right only: from column 75 a length of 200 leaves 80 - 75 + 1 = 6
// cells. One that starts left of column 1 gets none, even where its tail would reach the form.
TEST(FieldCells, OnlyTheCellsOnTheFormCount) {
    const CellsCase cases[] = {
        {5, 10, 8, 8},     {24, 80, 1, 1},  {1, 1, 80, 80},  {1, 75, 200, 6}, {3, 1, 81, 80},
        {0, 5, 10, 0},     {25, 1, 5, 0},   {-2, 1, 5, 0},   {9999, 1, 5, 0}, {5, 0, 5, 0},
        {5, 81, 5, 0},     {5, -1, 5, 0},   {5, 10, 0, 0},   {5, 10, -4, 0},
    };
    for (const auto& c : cases) {
        formrun::FieldDef f;
        f.row = static_cast<std::int16_t>(c.row);
        f.column = static_cast<std::int16_t>(c.column);
        f.length = static_cast<std::int16_t>(c.length);
        EXPECT_EQ(formrun::field_cells(f), c.cells) << c.row << ' ' << c.column << ' ' << c.length;
    }
}

class FieldListFile : public ::testing::Test {
protected:
    std::vector<formrun::FieldDef> read(std::string_view bytes) {
        folder.write("F.dfd", bytes);
        auto file = pc::DosFile::open_read("F.dfd", pc::FileMode::text);
        EXPECT_TRUE(file.has_value());
        return formrun::read_field_list(*file);
    }
    testsupport::TempFolder folder;
};

TEST_F(FieldListFile, AHundredLinesAtMost) {
    std::string text;
    for (int i = 1; i <= 101; ++i) text += std::to_string(i % 24 + 1) + " " + std::to_string(i % 80 + 1) + " 1 7\r\n";
    const auto fields = read(text);
    ASSERT_EQ(fields.size(), 100U);
    EXPECT_EQ(fields[99].row, 100 % 24 + 1);
    EXPECT_EQ(fields[99].column, 100 % 80 + 1);
}

// The literal is split after \x1a because the 8 would otherwise be read as part of the hex escape.
TEST_F(FieldListFile, LineEndsAndTheEndOfTheFile) {
    // An empty line still counts; CR LF is one line end; 1Ah ends the file; the last
    // line needs no line end.
    const auto fields = read("5 10 8 30\r\n\r\n6 1 2 3\n7 2 3 4\x1a" "8 1 1 1\r\n");
    ASSERT_EQ(fields.size(), 4U);
    EXPECT_EQ(fields[0].length, 8);
    EXPECT_EQ(fields[1].row, 0);
    EXPECT_EQ(fields[2].row, 6);
    EXPECT_EQ(fields[3].attribute, 4);
}

TEST_F(FieldListFile, ALongLineIsTakenInPortions) {
    std::string first = "1 2 3 4";
    // Blanks fill the first portion to exactly 1024 characters, so "9 8 7 6" opens the second one
    // and counts as a line of its own.
    first.resize(1024, ' ');
    const auto fields = read(first + "9 8 7 6\r\n");
    ASSERT_EQ(fields.size(), 2U);
    EXPECT_EQ(fields[0].attribute, 4);
    EXPECT_EQ(fields[1].row, 9);
    EXPECT_EQ(fields[1].attribute, 6);
}

TEST_F(FieldListFile, AnEmptyFileHasNoFields) { EXPECT_TRUE(read("").empty()); }

}  // namespace
