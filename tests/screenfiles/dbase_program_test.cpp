// The dBASE program: colour lines, say lines and their strings, and the format file.
#include <gtest/gtest.h>

#include <filesystem>

#include "../painter/painter_harness.h"
#include "common/escaped.h"
#include "common/read_error.h"
#include "design.h"
#include "screenfiles/dbase_program.h"

namespace {

using namespace writetest;
using testsupport::escaped;
using namespace std::string_literals;

TEST(DbaseProgram, ColourLines) {
    struct Case {
        std::uint8_t attr;
        const char* want;
    };
    const Case cases[] = {
        {0x07, "set color to 7/0\n"},  {0x1F, "set color to 7+/1\n"},  {0x4F, "set color to 7+/4\n"},
        {0x70, "set color to 0/7\n"},  {0x8F, "set color to 7+*/0\n"}, {0x9E, "set color to 6+*/1\n"},
        {0x00, "set color to 0/0\n"},  {0xFF, "set color to 7+*/7\n"}, {0x80, "set color to 0*/0\n"},
        {0x08, "set color to 0+/0\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(screenfiles::set_color_line(c.attr), c.want) << int{c.attr};
}

TEST(DbaseProgram, Bodies) {
    struct Case {
        const char* name;
        screen::Canvas canvas;
        // The region's numbers are first column, last column, first row, last row.
        screen::Region region;
        std::uint8_t border;
        std::string want;
    };
    // Canvas places count from 1 and say places from 0, so row 24, column 80 becomes 23,79. An
    // empty say one row below the region, at its left column, ends each program. When the colour
    // changes at the start of a row, as in AB/CD, an empty say at that row comes before the new
    // colour line; a change within a row has none. The "\0"s literal keeps its length of one,
    // where a plain "\0" would make an empty text.
    const Case cases[] = {
        {"AB/CD", design({{1, 1, "AB ", 0x07}, {2, 1, "CD ", 0x1F}}), {1, 3, 1, 2}, 7,
         "set color  to ,,7 \n"
         "set color to 7/0\n"
         "@ 0,0 say \"AB \"\n"
         "@ 1,0 say \"\"\n"
         "set color to 7+/1\n"
         "@ 1,0 say \"CD \"\n"
         "@ 2,0 say \"\"\n"},
        {"one colour: one say a row and an empty one below", design({{3, 5, "ab", 0x1E}, {4, 5, "cd", 0x1E}}),
         {5, 6, 3, 4}, 1,
         "set color  to ,,1 \n"
         "set color to 6+/1\n"
         "@ 2,4 say \"ab\"\n"
         "@ 3,4 say \"cd\"\n"
         "@ 4,4 say \"\"\n"},
        {"a colour change in the middle of a row", design({{1, 1, "ab", 0x07}, {1, 3, "cd", 0x8F}}), {1, 4, 1, 1}, 0,
         "set color  to ,,0 \n"
         "set color to 7/0\n"
         "@ 0,0 say \"ab\"\n"
         "set color to 7+*/0\n"
         "@ 0,2 say \"cd\"\n"
         "@ 1,0 say \"\"\n"},
        {"one cell", design({{24, 80, "z", 0x70}}), {80, 80, 24, 24}, 15,
         "set color  to ,,15 \n"
         "set color to 0/7\n"
         "@ 23,79 say \"z\"\n"
         "@ 24,79 say \"\"\n"},
        {"a character 00h is said as the blank it shows",
         design({{1, 1, "a", 0x07}, {1, 3, "b", 0x07}, {1, 2, "\0"s, 0x07}}), {1, 3, 1, 1}, 7,
         "set color  to ,,7 \n"
         "set color to 7/0\n"
         "@ 0,0 say \"a b\"\n"
         "@ 1,0 say \"\"\n"},
        {"a double quote, a line feed and 1Ah in a say",
         design({{1, 1, "\"\n\x1a    !", 0x07}, {2, 1, "it's \"x\"", 0x07}}), {1, 8, 1, 2}, 7,
         "set color  to ,,7 \n"
         "set color to 7/0\n"
         "@ 0,0 say '\"'+chr(10)+chr(26)+\"    !\"\n"
         "@ 1,0 say \"it's \"+'\"x\"'\n"
         "@ 2,0 say \"\"\n"},
        {"box characters go as they are", design({{1, 1, "\xDA\xC4\xBF", 0x07}}), {1, 3, 1, 1}, 7,
         "set color  to ,,7 \n"
         "set color to 7/0\n"
         "@ 0,0 say \"\xDA\xC4\xBF\"\n"
         "@ 1,0 say \"\"\n"},
    };
    // Both sides are escaped, so control and box characters can be read in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ(escaped(screenfiles::encode_dbase_program(c.canvas, c.region, c.border)), escaped(c.want))
            << c.name;
}

// Only quotes delimit: a text holding both goes in pieces, each in the quote it does
// not hold; brackets are text like any other.
TEST(DbaseProgram, SayStringsReadBackAsTheDesign) {
    struct Case {
        std::string text;
        std::string want;
    };
    // A piece takes the quote that it does not hold, and double quotes if it holds neither. It
    // ends where the other kind of quote turns up: \"it's\" starts with a double quote, runs in
    // single quotes up to the apostrophe, goes on in double quotes as 's, and closes with the last
    // double quote as a third piece. CR, LF and 1Ah stand outside the quotes as chr() calls, and
    // an empty text still gives a pair of quotes.
    const Case cases[] = {
        {"", "\"\""},
        {"plain text", "\"plain text\""},
        {"it's [so]", "\"it's [so]\""},
        {"[so]", "\"[so]\""},
        {"say \"hi\"", "'say \"hi\"'"},
        {"[\"x\"]", "'[\"x\"]'"},
        {"['x']", "\"['x']\""},
        {"'", "\"'\""},
        {"\"", "'\"'"},
        {"'\"", "\"'\"+'\"'"},
        {"\"'", "'\"'+\"'\""},
        {"\"it's\"", "'\"it'+\"'s\"+'\"'"},
        {"\"it's\" [x]", "'\"it'+\"'s\"+'\" [x]'"},
        {"[\"it's\"]", "'[\"it'+\"'s\"+'\"]'"},
        {"\"'[]", "'\"'+\"'[]\""},
        {"a\nb", "\"a\"+chr(10)+\"b\""},
        {"a\r\nb", "\"a\"+chr(13)+chr(10)+\"b\""},
        {"\x1a", "chr(26)"},
        {"\x1a[x]", "chr(26)+\"[x]\""},
        {"x\r", "\"x\"+chr(13)"},
        {"\"\n'", "'\"'+chr(10)+\"'\""},
        {"[]\"'\n", "'[]\"'+\"'\"+chr(10)"},
        {"\n\n", "chr(10)+chr(10)"},
        {"\xB3\"\xC4'", "'\xB3\"\xC4'+\"'\""},
    };
    for (const auto& c : cases) EXPECT_EQ(screenfiles::dbase_string(c.text), c.want) << escaped(c.text);
    // say_line prints the row and column it is given without shifting them.
    EXPECT_EQ(screenfiles::say_line(4, 9, "a\"b"), "@ 4,9 say 'a\"b'\n");
}

class FormatFile : public painter_test::PainterTest, public ::testing::Test {
protected:
    const screen::Canvas cv = design({{1, 1, "AB", 0x07}});
    const screen::Region one_row{1, 2, 1, 1};
    // What the program holds before any format is appended, with the line ends it has on disk. The
    // tests compare whole files against it, so it must agree with cv, one_row and the border 7
    // passed in write.
    const std::string body = crlf("set color  to ,,7 \nset color to 7/0\n@ 0,0 say \"AB\"\n@ 1,0 say \"\"\n");

    int write(std::string_view name = "FORM") {
        // The machine is current only during the write; the checks afterwards go to the fixture's
        // members directly.
        pc::MachineScope scope(machine);
        return screenfiles::write_dbase_program(cv, name, one_row, 7);
    }
};

TEST_F(FormatFile, AppendedWhateverItsCaseAndThenGone) {
    const std::string format = "use PEOPLE index A.NDX \r\nset color to 7+/1,7+/1\r\n@4,9 say CITY \r\nread\r\n";
    folder.write("FORM.FMT", format);
    ASSERT_EQ(write(), 0);
    EXPECT_EQ(escaped(folder.read("FORM.prg")), escaped(body + format));
    EXPECT_FALSE(folder.exists("FORM.FMT"));
    // The second write replaces the program instead of adding to it, and finds no format because
    // the first one removed it.
    ASSERT_EQ(write(), 0);
    EXPECT_EQ(folder.read("FORM.prg"), body) << "consumed: a second program holds no format";
}

TEST_F(FormatFile, TextLinesAsATextReaderGivesThem) {
    // A lone line feed gains its CR; the text ends at 1Ah.
    folder.write("form.fmt", "use X\nread\r\n\x1a" "after the end\r\n");
    ASSERT_EQ(write(), 0);
    // The line feed after X gains a CR, while the pair after read is not doubled. In the input,
    // 1Ah stands in a literal of its own because the letters a and f that follow would be read as
    // more hex digits.
    EXPECT_EQ(folder.read("FORM.prg"), body + "use X\r\nread\r\n");
    EXPECT_FALSE(folder.exists("form.fmt"));
}

TEST_F(FormatFile, AnExistingProgramKeepsItsSpellingAndIsReplaced) {
    folder.write("form.PRG", "old program\r\n");
    ASSERT_EQ(write(), 0);
    EXPECT_EQ(folder.read("form.PRG"), body);
    // Asks for the other spelling too, as a file system that tells case apart could hold both
    // names.
    EXPECT_FALSE(folder.exists("FORM.prg"));
}

TEST_F(FormatFile, AProgramThatCannotBeMadeLeavesTheFormat) {
    std::filesystem::create_directory("FORM.prg");  // in the way of the program
    folder.write("FORM.FMT", "read\r\n");
    // The key must be queued before the write, which waits for it with the message on screen; the
    // empty queue afterwards shows that it was taken.
    host.type(" ");  // the message stays until a key
    EXPECT_EQ(write(), -1);
    EXPECT_EQ(host.keys_left(), 0u);
    // The message has 21 characters, and the 59 blanks fill the row to 80, so nothing of an
    // earlier text may remain.
    EXPECT_EQ(row_text(25), "CAN'T CREATE PRG FILE" + std::string(59, ' '));
    EXPECT_EQ(cell(25, 1).attr, 0x4F);
    // The format is deleted only once the program has been made, so a failure here leaves its text
    // as it was.
    EXPECT_EQ(folder.read("FORM.FMT"), "read\r\n");
}

// A format that cannot be read to its end must be neither half appended nor deleted.
TEST_F(FormatFile, AFormatThatCannotBeReadIsKept) {
    // The case needs a file that opens but fails while being read, which not every system offers.
    if (!testsupport::read_errors_available()) GTEST_SKIP() << "no file here fails to read";
    std::filesystem::create_symlink(testsupport::kUnreadableFile, "FORM.fmt");
    host.type(" ");
    EXPECT_EQ(write(), -1);
    EXPECT_EQ(row_text(25, 1, 19), "CAN'T READ FMT FILE");
    // No program is left behind either, so a failed read cannot be taken for a finished write.
    EXPECT_FALSE(folder.exists("FORM.prg"));
    // Looks at the link itself and not at its target, since the link is what a deletion would
    // remove.
    EXPECT_TRUE(std::filesystem::is_symlink("FORM.fmt"));
}

}  // namespace
